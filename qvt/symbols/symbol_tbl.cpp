// The symbol table's records and start-up: the identifier hash table of headers, symbols and
// their per-kind slots, locators, list entries, scope numbers, and names entered as strings.
#include "qvt/symbols/symbol_tbl.h"

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_init.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/il/il_decl.h"
#include "qvt/il/il_entry.h"
#include "qvt/scopes/scope_entry.h"
#include "qvt/symbols/sym_enter.h"
#include "qvt/transunit/mem_manage.h"
#include "qvt/transunit/pch_state.h"
#include "qvt/transunit/trans_units.h"
#include "support/ice.h"

const char* const symbol_kind_names[sk_last + 1] = {
#define SYMBOL_KIND(e, name) name,
#include "qvt/symbols/symbol_kinds.def"
};
a_name_space_t name_space_for_symbol_kind[sk_last + 1];

a_symbol_header* symbol_table[symbol_table_size];
a_symbol_header* opname_symbol_table[opname_symbol_table_size];

a_symbol cleared_symbol;
a_symbol_locator cleared_locator;
a_symbol_header* error_symbol_header;
a_symbol_header* unnamed_tag_symbol_header;
a_symbol_header* unnamed_namespace_symbol_header;
a_symbol_header* unnamed_field_symbol_header;
a_symbol_header* unnamed_virtual_function_symbol_header;
a_symbol_header* template_param_object_symbol_header;
a_symbol_header* anonymous_parent_object_symbol_header;
a_symbol* dummy_undefined_symbol;

a_symbol_list_entry* avail_symbol_list_entries;
a_type_list_entry* avail_type_list_entries;
a_namespace_list_entry* avail_namespace_list_entries;

a_symbol* symbols_with_no_scope;
a_symbol* symbols_with_no_scope_tail;
int file_scope_symbols_are_on_inactive_list;
int decl_seq_counter;

int next_scope_number;
int file_scope_number;
a_translation_unit** trans_unit_for_scope;
size_t size_of_trans_unit_for_scope;

a_namespace_list_entry* global_namespace_list_entry;
a_symbol* symbol_for_namespace_std;
int symbol_for_namespace_std_entered;
a_symbol* symbol_for_namespace_abi;
a_symbol* symbol_for_make_integer_seq;
a_symbol* symbol_for_make_integer_seq_alias;
a_symbol* symbol_for_type_pack_element;
a_symbol* symbol_for_type_pack_element_alias;
int va_list_global_alias_has_been_created;
a_namespace* namespace_for_coroutine_types;
a_symbol* symbol_for_std_initializer_list;
a_type* builtin_va_list_type;
a_type* type_underlying_va_list;
a_symbol_header* conversion_header_list;
a_symbol_header* literal_operator_header_list;
a_symbol* error_class_template_symbol;
a_symbol_locator locator_for_curr_id;

// Between symbol_tbl_init and symbol_tbl_cleanup.
static int symbol_table_ready;

// The names whose headers carry is_intrinsic_name.
static const char* const intrinsic_names[] = {
    "is_constant_evaluated", "allocator", "allocate", "deallocate", "construct_at",
    "destroy_at", "__report_constexpr_value", "__is_signed", "main",
};

// Scope numbers are handed out in steps of this many table entries.
constexpr size_t trans_unit_for_scope_growth = 16384;

static bool is_cplusplus()
{
    return C_dialect == C_dialect_cplusplus;
}

// ---- Start-up ------------------------------------------------------------------------------

static void fill_name_spaces()
{
    bool cplusplus = is_cplusplus();
    for (int k = 0; k <= sk_last; k++) {
        a_name_space_t ns = nsp_ordinary;
        switch (k) {
        case sk_label:
            ns = nsp_labels;
            break;
        case sk_class_or_struct_tag:
        case sk_union_tag:
        case sk_enum_tag:
            ns = cplusplus ? nsp_ordinary : nsp_tags;
            break;
        case sk_field:
        case sk_static_data_member:
        case sk_member_function:
            ns = cplusplus ? nsp_ordinary : nsp_members;
            break;
        case sk_macro:
            ns = nsp_macros;
            break;
        case sk_keyword:
            ns = nsp_keywords;
            break;
        case sk_extern_variable:
        case sk_extern_routine:
            ns = nsp_block_scope_externs;
            break;
        case sk_last:
            ns = nsp_none;
            break;
        default:
            break;
        }
        name_space_for_symbol_kind[k] = ns;
    }
}

static unsigned hash_symbol_header_lookup_entry(const void* entry);
static int compare_symbol_header_lookup_entry(const void* stored, const void* key);

static void register_pch_variables()
{
    // VYQ_PENDING("symbol table precompiled-header variables"): precompiled headers are not
    // built; the table below names what a header will save, as far as it exists yet.
    static a_pch_saved_variable saved[] = {
        {&conversion_header_list, sizeof(conversion_header_list), 0},
        {&literal_operator_header_list, sizeof(literal_operator_header_list), 0},
        {&decl_seq_counter, sizeof(decl_seq_counter), 0},
        {opname_symbol_table, sizeof(opname_symbol_table), 0},
        {&next_scope_number, sizeof(next_scope_number), 0},
        {symbol_table, sizeof(symbol_table), 0},
        {&avail_symbol_list_entries, sizeof(avail_symbol_list_entries), 0},
        {&avail_type_list_entries, sizeof(avail_type_list_entries), 0},
        {&avail_namespace_list_entries, sizeof(avail_namespace_list_entries), 0},
        {&error_symbol_header, sizeof(error_symbol_header), 0},
        {&file_scope_number, sizeof(file_scope_number), 0},
        {nullptr, 0, 0},
    };
    register_pch_saved_variables(saved);
}

#define REGISTER_UNIT_VARIABLE(v) f_register_trans_unit_variable(&(v), sizeof(v), 0)

void symbol_tbl_one_time_init()
{
    fill_name_spaces();
    if (strcmp(symbol_kind_names[sk_last], "last") != 0)
        internal_error("sym_tbl_init: incorrect initialization of symbol_kind_names");
    cleared_symbol = a_symbol{};
    cleared_symbol.scope_number = -1;
    cleared_symbol.decl_position = null_source_position;
    cleared_locator = a_symbol_locator{};
    cleared_locator.position = null_source_position;
    dummy_undefined_symbol = nullptr;
    trans_unit_for_scope = nullptr;
    size_of_trans_unit_for_scope = 0;
    function_pointers[fpi_hash_source_string] = reinterpret_cast<a_generic_function>(hash_source_string);
    function_pointers[fpi_hash_symbol_header_lookup_entry] =
        reinterpret_cast<a_generic_function>(hash_symbol_header_lookup_entry);
    function_pointers[fpi_compare_symbol_header_lookup_entry] =
        reinterpret_cast<a_generic_function>(compare_symbol_header_lookup_entry);
    if (precompiled_header_processing_required)
        register_pch_variables();
    REGISTER_UNIT_VARIABLE(global_namespace_list_entry);
    REGISTER_UNIT_VARIABLE(symbol_for_namespace_std);
    REGISTER_UNIT_VARIABLE(symbol_for_namespace_std_entered);
    REGISTER_UNIT_VARIABLE(symbol_for_make_integer_seq);
    REGISTER_UNIT_VARIABLE(symbol_for_make_integer_seq_alias);
    REGISTER_UNIT_VARIABLE(symbol_for_type_pack_element);
    REGISTER_UNIT_VARIABLE(symbol_for_type_pack_element_alias);
    REGISTER_UNIT_VARIABLE(va_list_global_alias_has_been_created);
    REGISTER_UNIT_VARIABLE(symbol_for_namespace_abi);
    REGISTER_UNIT_VARIABLE(symbol_for_std_initializer_list);
    REGISTER_UNIT_VARIABLE(builtin_va_list_type);
    REGISTER_UNIT_VARIABLE(type_underlying_va_list);
    REGISTER_UNIT_VARIABLE(symbols_with_no_scope);
    REGISTER_UNIT_VARIABLE(symbols_with_no_scope_tail);
    REGISTER_UNIT_VARIABLE(file_scope_symbols_are_on_inactive_list);
    REGISTER_UNIT_VARIABLE(conversion_header_list);
    REGISTER_UNIT_VARIABLE(decl_seq_counter);
    REGISTER_UNIT_VARIABLE(error_class_template_symbol);
    REGISTER_UNIT_VARIABLE(file_scope_number);
    REGISTER_UNIT_VARIABLE(locator_for_curr_id);
}

#undef REGISTER_UNIT_VARIABLE

static void grow_trans_unit_for_scope()
{
    size_t old_size = size_of_trans_unit_for_scope;
    size_t new_size = old_size + trans_unit_for_scope_growth;
    trans_unit_for_scope = static_cast<a_translation_unit**>(
        realloc_buffer(trans_unit_for_scope, old_size * sizeof(a_translation_unit*),
                       new_size * sizeof(a_translation_unit*)));
    memset(trans_unit_for_scope + old_size, 0, (new_size - old_size) * sizeof(a_translation_unit*));
    size_of_trans_unit_for_scope = new_size;
}

void symbol_tbl_init()
{
    memset(symbol_table, 0, sizeof(symbol_table));
    memset(opname_symbol_table, 0, sizeof(opname_symbol_table));
    next_scope_number = 1;
    if (size_of_trans_unit_for_scope == 0)
        grow_trans_unit_for_scope();
    // Nothing of an earlier compilation's numbering may answer for this one's.
    memset(trans_unit_for_scope, 0, size_of_trans_unit_for_scope * sizeof(a_translation_unit*));
    trans_unit_for_scope[0] = curr_translation_unit;
    file_scope_number = 0;
    avail_symbol_list_entries = nullptr;
    avail_type_list_entries = nullptr;
    avail_namespace_list_entries = nullptr;
    error_symbol_header = nullptr;
    template_param_object_symbol_header = nullptr;
    unnamed_tag_symbol_header = nullptr;
    anonymous_parent_object_symbol_header = nullptr;
    unnamed_field_symbol_header = nullptr;
    unnamed_virtual_function_symbol_header = nullptr;
    unnamed_namespace_symbol_header = nullptr;
    dummy_undefined_symbol = nullptr;
    sym_enter_init();
    for (const char* name : intrinsic_names) {
        a_symbol_locator locator = cleared_locator;
        find_symbol(name, strlen(name), &locator);
        locator.header->is_intrinsic_name = 1;
    }
    symbol_table_ready = 1;
}

void symbol_tbl_cleanup()
{
    symbol_table_ready = 0;
    // The scope-number table lives in front-end memory, which goes with the compilation.
    trans_unit_for_scope = nullptr;
    size_of_trans_unit_for_scope = 0;
}

void symbol_tbl_trans_unit_init()
{
    global_namespace_list_entry = nullptr;
    symbol_for_namespace_std = nullptr;
    symbol_for_namespace_std_entered = 0;
    symbol_for_make_integer_seq = nullptr;
    symbol_for_make_integer_seq_alias = nullptr;
    symbol_for_type_pack_element = nullptr;
    symbol_for_type_pack_element_alias = nullptr;
    va_list_global_alias_has_been_created = 0;
    symbol_for_namespace_abi = nullptr;
    namespace_for_coroutine_types = nullptr;
    symbol_for_std_initializer_list = nullptr;
    builtin_va_list_type = nullptr;
    type_underlying_va_list = nullptr;
    symbols_with_no_scope = nullptr;
    symbols_with_no_scope_tail = nullptr;
    file_scope_symbols_are_on_inactive_list = 0;
    conversion_header_list = nullptr;
    literal_operator_header_list = nullptr;
    error_class_template_symbol = nullptr;
    decl_seq_counter = 1;
    if (is_primary_translation_unit)
        trans_unit_for_scope[file_scope_number] = curr_translation_unit;
    else
        file_scope_number = take_next_scope_number();
}

// ---- Scope numbers -------------------------------------------------------------------------

int take_next_scope_number()
{
    int n = next_scope_number;
    if (n == 2147483647)
        catastrophe(ec_program_too_large);
    next_scope_number = n + 1;
    if ((size_t)n >= size_of_trans_unit_for_scope)
        grow_trans_unit_for_scope();
    trans_unit_for_scope[n] = curr_translation_unit;
    return n;
}

a_translation_unit* get_trans_unit_for_scope(int scope_number)
{
    VYQ_CHECK(scope_number != -1, "get_trans_unit_for_scope: no scope");
    VYQ_CHECK(scope_number >= 0 && (size_t)scope_number < size_of_trans_unit_for_scope &&
                  trans_unit_for_scope[scope_number] != nullptr,
              "get_trans_unit_for_scope: no unit");
    return trans_unit_for_scope[scope_number];
}

a_translation_unit* trans_unit_for_symbol(const a_symbol* symbol)
{
    VYQ_CHECK(symbol != nullptr, "trans_unit_for_symbol: no symbol");
    VYQ_CHECK(symbol->scope_number != -1, "trans_unit_for_symbol: no scope");
    return get_trans_unit_for_scope(symbol->scope_number);
}

int symbol_is_from_trans_unit(const a_symbol* symbol, const a_translation_unit* unit)
{
    return symbol->scope_number == -1 || get_trans_unit_for_scope(symbol->scope_number) == unit;
}

// ---- Headers -------------------------------------------------------------------------------

// At most nine characters: all of a short spelling, else three at each end and the middle.
static unsigned hash_spelling(const char* text, size_t length)
{
    unsigned h = 0;
    auto add = [&h, text](size_t i) { h = h * 73 + (unsigned char)text[i]; };
    if (length <= 9) {
        for (size_t i = 0; i < length; i++)
            add(i);
    } else {
        size_t half = length / 2;
        for (size_t i : {(size_t)0, (size_t)1, (size_t)2, half - 1, half, half + 1, length - 3,
                         length - 2, length - 1})
            add(i);
    }
    return h;
}

a_symbol_header* alloc_symbol_header()
{
    auto* h = static_cast<a_symbol_header*>(alloc_fe(sizeof(a_symbol_header)));
    *h = a_symbol_header{};
    return h;
}

a_symbol* find_symbol(const char* text, size_t length, a_symbol_locator* locator)
{
    unsigned h = hash_spelling(text, length);
    a_symbol_header** chain = &symbol_table[h % symbol_table_size];
    for (a_symbol_header** link = chain; *link != nullptr; link = &(*link)->next_in_hash_chain) {
        a_symbol_header* header = *link;
        if (header->length != length || memcmp(header->identifier, text, length) != 0)
            continue;
        if (link != chain) {
            *link = header->next_in_hash_chain;
            header->next_in_hash_chain = *chain;
            *chain = header;
        }
        locator->header = header;
        return header->symbols;
    }
    a_symbol_header* header = alloc_symbol_header();
    auto* spelling = static_cast<char*>(alloc_primary_file_scope_il(length + 1));
    memcpy(spelling, text, length);
    spelling[length] = '\0';
    header->identifier = spelling;
    header->length = length;
    header->hash_value = h;
    header->next_in_hash_chain = *chain;
    *chain = header;
    locator->header = header;
    return nullptr;
}

// A header of the spelling that no lookup finds (it is never in symbol_table).
template <size_t N>
static a_symbol_header* make_unlisted_header(const char (&spelling)[N])
{
    a_symbol_header* h = alloc_symbol_header();
    auto* text = static_cast<char*>(alloc_primary_file_scope_il(N));
    memcpy(text, spelling, N);
    h->identifier = text;
    h->length = N - 1;
    return h;
}

static a_symbol_header* make_error_symbol_header()
{
    if (error_symbol_header == nullptr)
        error_symbol_header = make_unlisted_header("<error>");
    return error_symbol_header;
}

// ---- Symbols -------------------------------------------------------------------------------

template <typename T>
static T* new_supplement()
{
    auto* s = static_cast<T*>(alloc_fe(sizeof(T)));
    *s = T{};
    return s;
}

// The slots of a fresh symbol of the kind.
static void set_kind_slots(a_symbol* symbol, a_symbol_kind_t kind)
{
    unsigned keep_extra = 0;
    if ((kind == sk_member_function || kind == sk_routine) &&
        (symbol->kind == sk_member_function || symbol->kind == sk_routine))
        keep_extra = symbol->extra_flags & ~sxf_has_pending_requires_clause;
    symbol->kind = kind;
    symbol->entity = nullptr;
    symbol->supplement = nullptr;
    symbol->extra = nullptr;
    switch (kind) {
    case sk_class_or_struct_tag:
    case sk_union_tag: {
        auto* s = new_supplement<a_class_symbol_supplement>();
        s->position = null_source_position;
        s->scope_number = -1;
        s->flags = is_cplusplus() ? 0 : csf_not_cplusplus;
        s->flags_2 = csf2_initial;
        symbol->supplement = s;
        break;
    }
    case sk_enum_tag: {
        auto* s = new_supplement<an_enum_symbol_supplement>();
        s->position = null_source_position;
        symbol->supplement = s;
        break;
    }
    case sk_field:
        symbol->extra = new_supplement<a_field_symbol_supplement>();
        break;
    case sk_member_function:
    case sk_routine:
        symbol->extra_flags = keep_extra;
        break;
    case sk_extern_variable:
    case sk_extern_routine:
        symbol->entity = new_supplement<an_extern_symbol_record>();
        break;
    case sk_projection:
        symbol->entity = new_supplement<a_projection_record>();
        break;
    case sk_class_template:
    case sk_function_template:
    case sk_variable_template:
    case sk_concept:
        symbol->entity = new_supplement<a_template_symbol_supplement>();
        break;
    case sk_namespace: {
        auto* s = new_supplement<a_namespace_symbol_supplement>();
        s->namespace_symbol = symbol;
        symbol->supplement = s;
        break;
    }
    default:
        if (kind > sk_module)
            VYQ_ICE("set_symbol_kind: bad symbol kind");
        break;
    }
}

void init_symbol(a_symbol* symbol, a_symbol_kind_t kind, a_symbol_header* header,
                 const a_source_position* position)
{
    *symbol = cleared_symbol;
    set_kind_slots(symbol, kind);
    symbol->header = header != nullptr ? header : make_error_symbol_header();
    symbol->decl_position = *position;
}

void set_symbol_kind(a_symbol* symbol, a_symbol_kind_t kind)
{
    set_kind_slots(symbol, kind);
}

a_symbol* alloc_symbol(a_symbol_kind_t kind, a_symbol_header* header, const a_source_position* position)
{
    auto* symbol = static_cast<a_symbol*>(alloc_fe(sizeof(a_symbol)));
    init_symbol(symbol, kind, header, position);
    return symbol;
}

a_symbol* make_unnamed_symbol(a_symbol_kind_t kind, const a_source_position* position)
{
    a_symbol_header* h = make_unlisted_header("<unnamed>");
    h->is_generated_name = 1;
    a_symbol* symbol = alloc_symbol(kind, h, position);
    symbol->scope_number = decl_scope_level >= 0 ? scope_stack[decl_scope_level].number : -1;
    return symbol;
}

a_symbol* make_dummy_undefined_symbol(a_symbol_header* header, const a_source_position* position)
{
    if (dummy_undefined_symbol == nullptr)
        dummy_undefined_symbol = static_cast<a_symbol*>(alloc_fe(sizeof(a_symbol)));
    init_symbol(dummy_undefined_symbol, sk_undefined, header, position);
    return dummy_undefined_symbol;
}

a_static_data_member_supplement* alloc_static_data_member_supplement(a_symbol* symbol)
{
    auto* s = new_supplement<a_static_data_member_supplement>();
    symbol->extra = s;
    return s;
}

// ---- List entries --------------------------------------------------------------------------

template <typename T>
static T* take_entry(T*& avail)
{
    T* e = avail;
    if (e != nullptr)
        avail = e->next;
    else
        e = static_cast<T*>(alloc_fe(sizeof(T)));
    *e = T{};
    return e;
}

template <typename T>
static void give_back_list(T* list, T*& avail)
{
    if (list == nullptr)
        return;
    T* last = list;
    while (last->next != nullptr)
        last = last->next;
    last->next = avail;
    avail = list;
}

a_symbol_list_entry* alloc_symbol_list_entry()
{
    return take_entry(avail_symbol_list_entries);
}
a_type_list_entry* alloc_type_list_entry()
{
    return take_entry(avail_type_list_entries);
}
a_namespace_list_entry* alloc_namespace_list_entry()
{
    return take_entry(avail_namespace_list_entries);
}
void free_list_of_symbol_list_entries(a_symbol_list_entry* list)
{
    give_back_list(list, avail_symbol_list_entries);
}
void free_list_of_type_list_entries(a_type_list_entry* list)
{
    give_back_list(list, avail_type_list_entries);
}
void free_list_of_namespace_list_entries(a_namespace_list_entry* list)
{
    give_back_list(list, avail_namespace_list_entries);
}
a_substituted_type_list_entry* alloc_substituted_type_list_entry()
{
    return new_supplement<a_substituted_type_list_entry>();
}

// ---- Locators ------------------------------------------------------------------------------

void make_locator_for_symbol(a_symbol* symbol, a_symbol_locator* locator)
{
    *locator = cleared_locator;
    locator->header = symbol->header;
    locator->position = symbol->decl_position;
    locator->symbol = symbol;
    locator->qualifier = symbol->parent;
    if (symbol->is_class_member)
        locator->flags |= slf_is_class_qualified;
    if (symbol->is_error_symbol)
        locator->flags |= slf_is_error_locator;
}

void make_specific_symbol_error_locator(a_symbol_locator* locator)
{
    a_symbol_header* header = locator->header;
    void* qualifier = locator->qualifier;
    unsigned class_qualified = locator->flags & slf_is_class_qualified;
    *locator = cleared_locator;
    locator->header = header;
    locator->position = error_position;
    locator->flags = slf_is_specific_symbol | slf_is_error_locator;
    a_symbol* symbol = alloc_symbol(sk_undefined, header, &error_position);
    symbol->is_error_symbol = 1;
    // The qualifier as the failed lookup left it.
    a_symbol_locator qualified = *locator;
    qualified.qualifier = qualifier;
    qualified.flags |= class_qualified;
    copy_locator_parent_to_sym(&qualified, symbol);
    locator->symbol = symbol;
    locator->flags &= ~slf_is_qualified;
    int no_diag = 0;
    add_symbol_to_scope_list(symbol, 0, &no_diag);
    link_symbol_into_symbol_table(symbol, 0, no_diag);
}

void clear_qualifier_from_locator(a_symbol_locator* locator)
{
    locator->qualifier = nullptr;
    locator->flags &= ~(slf_is_qualified | slf_qualifier_bit_1 | slf_qualifier_bit_2 | slf_is_class_qualified);
}

// ---- Source correspondences ----------------------------------------------------------------

void set_source_corresp_name(a_source_correspondence* corresp, a_symbol_header* header)
{
    if (corresp->flags & scf_use_second_name) {
        VYQ_CHECK(corresp->second_name == header->identifier ||
                      (corresp->second_name != nullptr &&
                       strcmp(corresp->second_name, header->identifier) == 0),
                  "set_source_corresp_name: names differ");
        return;
    }
    corresp->name = header->identifier;
}

void clear_source_corresp_name(a_source_correspondence* corresp)
{
    corresp->name = nullptr;
}

void set_source_corresp(a_source_correspondence* corresp, a_symbol* symbol)
{
    corresp->symbol = symbol;
    if (unnamed_tag_symbol_header == nullptr || symbol->header != unnamed_tag_symbol_header)
        set_source_corresp_name(corresp, symbol->header);
    if (corresp->position.seq == 0)
        corresp->position = symbol->decl_position;
    corresp->flags &= ~scf_referenced;
    int in_function = 0;
    scope_depth_of_symbol(symbol, &in_function);
    if (in_function)
        corresp->flags |= scf_function_scope;
    else
        corresp->flags &= ~scf_function_scope;
}

void set_source_corresp_with_scope_depth(a_source_correspondence* corresp, a_symbol* symbol,
                                         int scope_number)
{
    int saved = symbol->scope_number;
    symbol->scope_number = scope_number;
    set_source_corresp(corresp, symbol);
    symbol->scope_number = saved;
}

// ---- Names given as strings ----------------------------------------------------------------

a_symbol* full_enter_symbol(const char* name, size_t length, a_symbol_kind_t kind, int depth)
{
    a_symbol_locator locator = cleared_locator;
    find_symbol(name, length, &locator);
    a_symbol* symbol = alloc_symbol(kind, locator.header, &null_source_position);
    if (locator.flags & slf_is_error_locator) {
        symbol->is_error_symbol = 1;
        copy_locator_parent_to_sym(&locator, symbol);
    }
    locator.symbol = symbol;
    locator.flags &= ~slf_is_qualified;
    int no_diag = 0;
    add_symbol_to_scope_list(symbol, depth, &no_diag);
    link_symbol_into_symbol_table(symbol, depth, no_diag);
    return symbol;
}

// The trail of the keyword initialisation.
static std::vector<a_keyword_entry> recorded_keywords;
static std::deque<std::string> recorded_spellings;
const a_keyword_entry* entered_keywords = nullptr;
unsigned long entered_keyword_count = 0;

static a_symbol* enter_keyword_symbol(a_token_kind token, const char* spelling, a_keyword_form_t form)
{
    recorded_spellings.emplace_back(spelling);
    recorded_keywords.push_back({token, recorded_spellings.back().c_str(), form});
    entered_keywords = recorded_keywords.data();
    entered_keyword_count = recorded_keywords.size();
    if (!symbol_table_ready) {
        // VYQ_PENDING("symbol_tbl_init in the front end's start-up"): until the start-up runs
        // the symbol table's initialisation, keywords are only recorded.
        return nullptr;
    }
    a_symbol* symbol = full_enter_symbol(spelling, strlen(spelling), sk_keyword, -1);
    symbol->keyword = a_keyword_value{};
    symbol->keyword.token = (unsigned short)token;
    symbol->keyword.operator_name = form == kwf_operator_name;
    symbol->keyword.reserved = form == kwf_reserved;
    return symbol;
}

void enter_keyword(a_token_kind token, const char* spelling)
{
    enter_keyword_symbol(token, spelling, kwf_keyword);
}

void enter_builtin_keyword(a_token_kind token, const char* spelling)
{
    a_symbol* symbol = enter_keyword_symbol(token, spelling, kwf_builtin);
    if (symbol != nullptr)
        symbol->header->is_builtin_name = 1;
}

void enter_operator_name_symbol(a_token_kind token, const char* spelling)
{
    enter_keyword_symbol(token, spelling, kwf_operator_name);
}

void enter_reserved_keyword(a_token_kind token, const char* spelling)
{
    enter_keyword_symbol(token, spelling, kwf_reserved);
}

void clear_entered_keywords()
{
    recorded_keywords.clear();
    recorded_spellings.clear();
    entered_keywords = nullptr;
    entered_keyword_count = 0;
}

void namespace_has_no_actual_member_error(const a_symbol_locator* locator)
{
    const char* identifier = locator->header != nullptr ? locator->header->identifier : "";
    if (!(locator->flags & slf_is_class_qualified) && locator->qualifier != nullptr) {
        a_symbol* ns = static_cast<a_namespace*>(locator->qualifier)->source_corresp.symbol;
        general_diagnostic(es_error, ec_not_an_actual_member, &locator->position, identifier, nullptr, ns,
                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        return;
    }
    pos_st_diagnostic(es_error, ec_global_ns_has_no_actual_member, &locator->position, identifier);
}

a_symbol_header* find_symbol_header(const char* text, size_t length, a_symbol_locator* locator)
{
    find_symbol(text, length, locator);
    return locator->header;
}

a_symbol* find_macro_symbol(a_symbol_header* header)
{
    a_symbol* s = file_scope_symbols_are_on_inactive_list ? header->inactive_symbols : header->symbols;
    for (; s != nullptr; s = s->next) {
        if (s->kind == sk_macro)
            return s;
    }
    return nullptr;
}

a_symbol* find_macro_symbol_by_name(const char* text, size_t length, a_symbol_locator* locator)
{
    find_symbol(text, length, locator);
    return find_macro_symbol(locator->header);
}

// ---- Scope lookup tables -------------------------------------------------------------------

static unsigned hash_symbol_header_lookup_entry(const void* entry)
{
    return static_cast<const a_symbol_header_lookup_entry*>(entry)->header->hash_value;
}

static int compare_symbol_header_lookup_entry(const void* stored, const void* key)
{
    return static_cast<const a_symbol_header_lookup_entry*>(stored)->header ==
           static_cast<const a_symbol_header_lookup_entry*>(key)->header;
}
