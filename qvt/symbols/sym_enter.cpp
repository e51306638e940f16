// Entering, linking and removing symbols. A header's active chain is kept grouped by scope,
// innermost first, so the innermost declaration of a spelling is its first symbol; linking walks
// only the groups of scopes above the target and then the target's own group.
#include "qvt/symbols/sym_enter.h"

#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_init.h"
#include "qvt/control/fe_lang_settings.h"
#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_settings.h"
#include "qvt/il/il_body.h"
#include "qvt/il/il_constant.h"
#include "qvt/il/il_decl.h"
#include "qvt/il/il_type.h"
#include "qvt/il/il_util.h"
#include "qvt/scopes/scope_stack.h"
#include "qvt/symbols/lookup.h"
#include "qvt/symbols/template_decl_info.h"
#include "qvt/transunit/mem_manage.h"
#include "qvt/types/type_predicates.h"
#include "qvt/types/type_queries.h"
#include "support/ice.h"
#include "support/pending.h"

static bool is_cplusplus()
{
    return C_dialect == C_dialect_cplusplus;
}

static bool is_tag_kind(a_symbol_kind_t kind)
{
    return kind == sk_class_or_struct_tag || kind == sk_union_tag || kind == sk_enum_tag;
}

// A type name: a typedef, or in C++ also a tag.
static bool is_type_name(const a_symbol* s)
{
    return s->kind == sk_type || (is_cplusplus() && is_tag_kind(s->kind));
}

static bool is_injected_class_name(const a_symbol* s)
{
    return s->kind == sk_type && s->is_injected_class_name;
}

static a_namespace* skip_namespace_aliases(a_namespace* ns)
{
    return ns != nullptr ? f_skip_namespace_aliases(ns) : nullptr;
}

static a_variable* variable_of(const a_symbol* s)
{
    return s->kind == sk_variable ? static_cast<a_variable*>(s->entity) : nullptr;
}

static bool variable_has_flag(const a_symbol* s, unsigned flag)
{
    a_variable* v = variable_of(s);
    return v != nullptr && (v->flags2 & flag) != 0;
}

void sym_enter_init()
{
    symbols_with_no_scope = nullptr;
    symbols_with_no_scope_tail = nullptr;
}

// ---- Making and entering ---------------------------------------------------------------------

void copy_locator_parent_to_sym(a_symbol_locator* locator, a_symbol* symbol)
{
    if ((locator->flags & slf_is_class_qualified) == 0) {
        symbol->parent = locator->qualifier;
        return;
    }
    a_type* cls = skip_typerefs_not_dependent_decltypes(static_cast<a_type*>(locator->qualifier));
    if (cls != nullptr && type_kind(cls) == tk_template_param) {
        VYQ_PENDING("proxy_class_for_template_param");
    }
    if (cls == nullptr || (type_kind(cls) != tk_class && type_kind(cls) != tk_struct &&
                           type_kind(cls) != tk_union)) {
        record_expected_error(__FILE__, __LINE__, "copy_locator_parent_to_sym", "qualifier is not a class",
                              nullptr);
        return;
    }
    symbol->parent = cls;
    symbol->is_class_member = 1;
}

a_symbol* make_symbol(a_symbol_kind_t kind, a_symbol_locator* locator)
{
    a_symbol* symbol = alloc_symbol(kind, locator->header, &locator->position);
    if (locator->flags & slf_is_error_locator) {
        symbol->is_error_symbol = 1;
        copy_locator_parent_to_sym(locator, symbol);
    }
    locator->symbol = symbol;
    locator->flags &= ~slf_is_qualified;
    return symbol;
}

a_symbol* enter_symbol(a_symbol_kind_t kind, a_symbol_locator* locator, int depth, int no_diag)
{
    a_symbol* symbol = make_symbol(kind, locator);
    add_symbol_to_scope_list(symbol, depth, &no_diag);
    link_symbol_into_symbol_table(symbol, depth, no_diag);
    return symbol;
}

void add_symbol_to_symbol_table(a_symbol* symbol, int depth, int no_diag)
{
    add_symbol_to_scope_list(symbol, depth, &no_diag);
    link_symbol_into_symbol_table(symbol, depth, no_diag);
}

void reenter_symbol(a_symbol* symbol, int depth, int no_diag)
{
    add_symbol_to_symbol_table(symbol, depth, no_diag);
}

a_symbol* enter_extern_symbol(a_symbol_kind_t kind, a_symbol_locator* locator)
{
    a_symbol* symbol = alloc_symbol(kind, locator->header, &locator->position);
    symbol->scope_number = file_scope_number;
    if (locator->flags & slf_is_error_locator) {
        symbol->is_error_symbol = 1;
    } else {
        symbol->next = symbol->header->special_symbols;
        symbol->header->special_symbols = symbol;
    }
    if (is_cplusplus()) {
        a_namespace* ns = nullptr;
        if ((locator->flags & slf_is_class_qualified) == 0 && locator->qualifier != nullptr)
            ns = static_cast<a_namespace*>(locator->qualifier);
        else if (depth_innermost_namespace_scope > 0)
            ns = scope_stack[depth_innermost_namespace_scope].assoc_namespace;
        symbol->parent = skip_namespace_aliases(ns);
        symbol->is_class_member = 0;
    }
    int no_diag = 0;
    add_symbol_to_scope_list(symbol, -1, &no_diag);
    return symbol;
}

void enter_symbol_into_completed_class(a_symbol* symbol)
{
    VYQ_CHECK(symbol->is_class_member, "enter_symbol_into_completed_class");
    int no_diag = 0;
    add_symbol_to_scope_list(symbol, -1, &no_diag);
    if (symbol->is_error_symbol)
        return;
    VYQ_CHECK(symbol->header != nullptr && symbol->header != error_symbol_header,
              "link_symbol: NULL or error header");
    add_symbol_to_inactive_list(symbol);
}

a_symbol* enter_enumerator_into_completed_class(a_symbol_locator* locator, a_type* class_type, int scope_number)
{
    if ((locator->flags & slf_is_specific_symbol) == 0) {
        locator->symbol = nullptr;
        locator->flags &= ~slf_lookup_result;
    }
    // Only a class name may share the enumerator's name.
    a_symbol* found = class_qualified_id_lookup(locator, class_type, lookup_opt_own_members_only);
    if (found != nullptr && !is_tag_kind(found->kind) && !is_injected_class_name(found))
        pos_sy_error(ec_enumerator_already_declared, &locator->position, found);
    a_symbol* symbol = make_symbol(sk_constant, locator);
    symbol->scope_number = scope_number;
    symbol->parent = class_type;
    symbol->is_class_member = 1;
    int no_diag = 0;
    add_symbol_to_scope_list(symbol, -1, &no_diag);
    link_symbol_into_symbol_table(symbol, -1, 0);
    return symbol;
}

void reenter_block_scope_symbol(a_symbol* symbol)
{
    link_symbol_into_symbol_table(symbol, depth_scope_stack, 0);
}

a_symbol* enter_copy_of_symbol(a_symbol* symbol, int depth, int no_diag)
{
    auto* copy = static_cast<a_symbol*>(alloc_fe(sizeof(a_symbol)));
    *copy = *symbol;
    copy->next = nullptr;
    copy->next_in_scope = nullptr;
    copy->prev_in_scope = nullptr;
    add_symbol_to_symbol_table(copy, depth, no_diag);
    return copy;
}

void reactivate_prototype_scope_symbols(a_symbol* first)
{
    for (a_symbol* s = first; s != nullptr;) {
        a_symbol* next = s->next_in_scope;
        int no_diag = 1;
        add_symbol_to_scope_list(s, depth_scope_stack, &no_diag);
        link_symbol_into_symbol_table(s, depth_scope_stack, 1);
        s->is_reactivated_prototype_symbol = 1;
        s = next;
    }
}

void relink_unnamed_tag_symbol(a_symbol* symbol, a_symbol_locator* locator)
{
    VYQ_CHECK(symbol->header == unnamed_tag_symbol_header, "relink_unnamed_tag_symbol: header");
    VYQ_CHECK(decl_scope_level >= 0 && symbol->scope_number == scope_stack[decl_scope_level].number,
              "relink_unnamed_tag_symbol: bad scope");
    symbol->header = locator->header;
    link_symbol_into_symbol_table(symbol, decl_scope_level, 0);
}

void enter_undefined_symbol(a_symbol* symbol)
{
    add_symbol_to_symbol_table(symbol, decl_scope_level, 1);
}

a_symbol* enter_undefined_member_symbol(a_symbol_locator* locator)
{
    for (a_symbol* s = locator->header->inactive_symbols; s != nullptr; s = s->next) {
        if (s->kind == sk_undefined && s->scope_number == -1)
            return s;
    }
    a_symbol* s = alloc_symbol(sk_undefined, locator->header, &locator->position);
    s->is_error_symbol = 1;
    s->next = locator->header->inactive_symbols;
    locator->header->inactive_symbols = s;
    return s;
}

// ---- Scope lists and lookup tables -----------------------------------------------------------

int is_scope_kind_with_lookup_table(unsigned char scope_kind)
{
    switch (scope_kind) {
    case skind_file:
    case skind_namespace:
    case skind_namespace_extension:
    case skind_class:
    case skind_class_reactivation:
        return 1;
    case skind_function_prototype:
    case skind_block:
    case skind_template_declaration:
    case skind_template_instantiation:
    case skind_module_context:
    case skind_pragma_rescan:
    case skind_condition:
    case skind_enum:
    case skind_function:
        return 0;
    default:
        VYQ_ICE("is_scope_kind_with_lookup_table");
    }
}

// The size a scope's first symbol asks its table for.
static unsigned lookup_table_request(unsigned char scope_kind)
{
    switch (scope_kind) {
    case skind_class:
        return 30;
    case skind_class_reactivation:
        return 5;
    default:
        return 100;
    }
}

void add_symbol_to_lookup_table(a_symbol* symbol, a_scope_pointers_block* block)
{
    if (block->lookup_table == nullptr)
        return;
    a_symbol_header_lookup_entry key{symbol->header, nullptr};
    void** slot = hash_find(block->lookup_table, &key, 1);
    if (*slot == nullptr) {
        auto* entry = static_cast<a_symbol_header_lookup_entry*>(
            alloc_general_or_in_region(block->lookup_table->region_number, sizeof(a_symbol_header_lookup_entry)));
        *entry = key;
        *slot = entry;
    }
    auto* entry = static_cast<a_symbol_header_lookup_entry*>(*slot);
    symbol->next_in_lookup_entry = entry->symbols;
    entry->symbols = symbol;
}

a_symbol* find_symbol_list_in_table(a_scope_pointers_block* block, a_symbol_header* header)
{
    if (block->lookup_table == nullptr)
        return nullptr;
    a_symbol_header_lookup_entry key{header, nullptr};
    void** slot = hash_find(block->lookup_table, &key, 0);
    return slot != nullptr ? static_cast<a_symbol_header_lookup_entry*>(*slot)->symbols : nullptr;
}

void remove_symbol_from_lookup_table(a_symbol* symbol, a_scope_pointers_block* block)
{
    if (block->lookup_table == nullptr)
        return;
    a_symbol_header_lookup_entry key{symbol->header, nullptr};
    void** slot = hash_find(block->lookup_table, &key, 0);
    VYQ_CHECK(slot != nullptr, "remove_symbol_from_lookup_table: no entry");
    auto* entry = static_cast<a_symbol_header_lookup_entry*>(*slot);
    a_symbol** link = &entry->symbols;
    while (*link != nullptr && *link != symbol)
        link = &(*link)->next_in_lookup_entry;
    VYQ_CHECK(*link == symbol, "remove_symbol_from_lookup_table: missing");
    *link = symbol->next_in_lookup_entry;
    symbol->next_in_lookup_entry = nullptr;
}

static void append_to_list(a_symbol* symbol, a_symbol*& first, a_symbol*& last)
{
    symbol->prev_in_scope = last;
    if (last != nullptr)
        last->next_in_scope = symbol;
    else
        first = symbol;
    last = symbol;
}

static void unlink_from_list(a_symbol* symbol, a_symbol*& first, a_symbol*& last)
{
    if (symbol->prev_in_scope != nullptr)
        symbol->prev_in_scope->next_in_scope = symbol->next_in_scope;
    else if (first == symbol)
        first = symbol->next_in_scope;
    if (symbol->next_in_scope != nullptr)
        symbol->next_in_scope->prev_in_scope = symbol->prev_in_scope;
    else if (last == symbol)
        last = symbol->prev_in_scope;
}

void add_symbol_to_scope_list(a_symbol* symbol, int depth, int* no_diag)
{
    a_scope_pointers_block* block = nullptr;
    unsigned char kind = skind_file;
    if (depth == -1) {
        if (symbol->is_class_member) {
            a_type* cls = skip_typerefs_not_dependent_decltypes(static_cast<a_type*>(symbol->parent));
            a_symbol* cls_symbol = cls != nullptr ? cls->source_corresp.symbol : nullptr;
            VYQ_CHECK(cls_symbol != nullptr && cls_symbol->supplement != nullptr,
                      "add_symbol_to_scope_list: no class");
            block = &static_cast<a_class_symbol_supplement*>(cls_symbol->supplement)->pointers_block;
            kind = skind_class;
        } else if (symbol->parent != nullptr) {
            a_namespace* ns = skip_namespace_aliases(static_cast<a_namespace*>(symbol->parent));
            a_symbol* ns_symbol = ns->source_corresp.symbol;
            VYQ_CHECK(ns_symbol != nullptr && ns->u.scope != nullptr, "add_symbol_to_scope_list: namespace");
            symbol->scope_number = ns->u.scope->number;
            block = &static_cast<a_namespace_symbol_supplement*>(ns_symbol->supplement)->pointers_block;
            kind = skind_namespace;
        } else {
            symbol->scope_number = -1;
        }
    } else {
        VYQ_CHECK(depth >= 0 && depth <= depth_scope_stack, "add_symbol_to_scope_list: bad depth");
        a_scope_stack_entry* e = &scope_stack[depth];
        symbol->scope_number = e->number;
        kind = e->kind;
        block = entry_pointers_block(e);
        if (is_cplusplus() && !symbol->is_error_symbol && kind == skind_class &&
            member_name_conflicts_with_class_name(e->assoc_type, symbol)) {
            *no_diag = 1;
        }
    }
    symbol->next_in_scope = nullptr;
    symbol->prev_in_scope = nullptr;
    if (symbol->is_error_symbol)
        return;
    if (block == nullptr) {
        append_to_list(symbol, symbols_with_no_scope, symbols_with_no_scope_tail);
        return;
    }
    append_to_list(symbol, block->first_symbol, block->last_symbol);
    if (is_scope_kind_with_lookup_table(kind)) {
        if (block->lookup_table == nullptr) {
            block->lookup_table = alloc_hash_table(fe_memory_region, lookup_table_request(kind),
                                                   fpi_hash_symbol_header_lookup_entry,
                                                   fpi_compare_symbol_header_lookup_entry);
        }
        add_symbol_to_lookup_table(symbol, block);
    }
}

// ---- Header chains ---------------------------------------------------------------------------

void add_symbol_to_inactive_list(a_symbol* symbol)
{
    VYQ_CHECK(symbol->kind != sk_extern_variable && symbol->kind != sk_extern_routine,
              "add_symbol_to_inactive_list: kind");
    symbol->next = symbol->header->inactive_symbols;
    symbol->header->inactive_symbols = symbol;
}

static bool unlink_from_chain(a_symbol* symbol, a_symbol** chain)
{
    for (a_symbol** link = chain; *link != nullptr; link = &(*link)->next) {
        if (*link == symbol) {
            *link = symbol->next;
            return true;
        }
    }
    return false;
}

void unlink_symbol_from_symbol_table(a_symbol* symbol)
{
    if (!symbol->is_error_symbol && symbol->kind != sk_extern_variable && symbol->kind != sk_extern_routine) {
        a_symbol_header* h = symbol->header;
        VYQ_CHECK(unlink_from_chain(symbol, &h->symbols) || unlink_from_chain(symbol, &h->inactive_symbols),
                  "unlink_symbol: cannot find symbol");
    }
    symbol->next = nullptr;
}

void remove_symbol_from_scope_list(a_symbol* symbol)
{
    if (!symbol->is_error_symbol) {
        if (symbol->scope_number == -1) {
            unlink_from_list(symbol, symbols_with_no_scope, symbols_with_no_scope_tail);
        } else {
            VYQ_CHECK(depth_scope_stack >= 0, "remove_symbol_from_scope_list: empty");
            int depth = depth_scope_stack;
            while (depth >= 0 && scope_stack[depth].number != symbol->scope_number)
                depth--;
            VYQ_CHECK(depth >= 0, "remove_symbol_from_scope_list: bad scope");
            a_scope_stack_entry* e = &scope_stack[depth];
            a_scope_pointers_block* block = entry_pointers_block(e);
            unlink_from_list(symbol, block->first_symbol, block->last_symbol);
            if (is_scope_kind_with_lookup_table(e->kind))
                remove_symbol_from_lookup_table(symbol, block);
        }
    }
    symbol->next_in_scope = nullptr;
    symbol->prev_in_scope = nullptr;
}

void remove_symbol(a_symbol* symbol)
{
    unlink_symbol_from_symbol_table(symbol);
    remove_symbol_from_scope_list(symbol);
}

void remove_anonymous_union_member_from_inactive_symbols_list(a_symbol* symbol)
{
    VYQ_CHECK(unlink_from_chain(symbol, &symbol->header->inactive_symbols),
              "remove_anonymous_union: not found");
    symbol->next = nullptr;
}

// ---- Checks ----------------------------------------------------------------------------------

int member_name_conflicts_with_class_name(a_type* class_type, a_symbol* symbol)
{
    a_symbol* cls_symbol = class_type != nullptr ? class_type->source_corresp.symbol : nullptr;
    if (cls_symbol == nullptr || symbol->header != cls_symbol->header ||
        (unnamed_tag_symbol_header != nullptr && symbol->header == unnamed_tag_symbol_header) ||
        is_injected_class_name(symbol))
        return 0;
    if (symbol->kind == sk_projection &&
        (symbol->projection_flags & pjf_made_by_using_declaration) == 0)
        return 0;
    if (symbol->kind == sk_field) {
        auto* cs = static_cast<a_class_symbol_supplement*>(cls_symbol->supplement);
        auto* field = static_cast<a_field*>(symbol->entity);
        a_scope* parent_scope = field != nullptr ? field->source_corresp.parent_scope : nullptr;
        if (cs->constructors == nullptr && parent_scope != nullptr && parent_scope->assoc == symbol->parent)
            return 0;
    }
    bool function = symbol->kind == sk_routine || symbol->kind == sk_member_function ||
                    symbol->kind == sk_overloaded_function;
    pos_error(function ? ec_class_and_member_function_name_conflict : ec_class_and_member_name_conflict,
              &symbol->decl_position);
    symbol->is_error_symbol = 1;
    return 1;
}

static a_symbol* underlying_symbol(a_symbol* s)
{
    if (s->kind == sk_projection)
        return static_cast<a_projection_record*>(s->entity)->projected;
    if (s->kind == sk_namespace_projection)
        return static_cast<a_symbol*>(s->entity);
    return s;
}

static bool made_by_using_declaration(const a_symbol* s)
{
    return (s->kind == sk_projection || s->kind == sk_namespace_projection) &&
           (s->projection_flags & pjf_made_by_using_declaration) != 0;
}

static bool is_tag_like(const a_symbol* s)
{
    return is_tag_kind(s->kind) || is_injected_class_name(s);
}

// A type name whose type is a pointer to a function type.
static bool names_pointer_to_function(const a_symbol* s)
{
    auto* t = static_cast<a_type*>(s->entity);
    return t != nullptr && is_pointer_type(t) && is_function_type(type_pointed_to(t));
}

static bool is_template_param_constant_symbol(const a_symbol* s)
{
    return s->kind == sk_constant && s->entity != nullptr &&
           static_cast<const a_constant*>(s->entity)->kind == ck_template_param;
}

int is_using_decl_to_same_type(a_symbol* a, a_symbol* b)
{
    if (a->kind != sk_namespace_projection && b->kind != sk_namespace_projection)
        return 0;
    a = underlying_symbol(a);
    b = underlying_symbol(b);
    if (is_type_name(a) && is_type_name(b)) {
        auto* ta = static_cast<a_type*>(a->entity);
        auto* tb = static_cast<a_type*>(b->entity);
        return ta != nullptr && tb != nullptr && (ta == tb || f_identical_types(ta, tb, 0));
    }
    if (a->kind == sk_class_template && b->kind == sk_class_template) {
        VYQ_PENDING("template symbol supplements");
    }
    return 0;
}

int symbols_may_coexist_in_curr_scope(a_symbol* old, a_symbol* new_symbol, a_symbol** insertion,
                                      int depth, int no_diag)
{
    if (old->kind == sk_undefined)
        return 1;
    if (cfront_2_1_mode || C_dialect == C_dialect_old_c || (gcc_mode && gnu_version < 30400)) {
        if (variable_has_flag(old, vf2_is_function_parameter) &&
            !variable_has_flag(new_symbol, vf2_is_function_parameter)) {
            if (!no_diag)
                pos_st_warning(ec_decl_hides_function_parameter, &new_symbol->decl_position,
                               new_symbol->header->identifier);
            return 1;
        }
    }
    if (old->kind == sk_field && new_symbol->kind == sk_field) {
        auto* f = static_cast<a_field*>(old->entity);
        if (f == nullptr || (f->flags & (1u << 22)) == 0) {
            if (!gcc_mode)
                return 0;
            if (old->supplement != nullptr || no_diag) {
                if (!new_symbol->visible_late)
                    pos_sy_warning(ec_hidden_anonymous_union_field, &new_symbol->decl_position, old);
                new_symbol->visible_late = 1;
                if (insertion != nullptr)
                    *insertion = old;
                return 1;
            }
            return 0;
        }
    }
    if (gnu_mode && gnu_version < 40600 && is_type_name(old) && is_type_name(new_symbol) &&
        names_pointer_to_function(old) && names_pointer_to_function(new_symbol) &&
        seq_is_in_system_header(new_symbol->decl_position.seq)) {
        // The message names a declaration: the one redeclared, whose spelling is new's.
        if (!no_diag)
            pos_sy_warning(ec_bad_type_name_redeclaration, &new_symbol->decl_position, old);
        return 1;
    }
    if (!is_cplusplus())
        return 0;
    if (old->kind == sk_namespace || new_symbol->kind == sk_namespace)
        return gnu_namespace_and_class_in_same_scope;
    a_scope_stack_entry* target = &scope_stack[depth];
    if ((target->f1 & sf1_in_prototype_instantiation) && target->kind == skind_template_instantiation)
        return 1;
    if (is_injected_class_name(old))
        return 1;
    if (is_using_decl_to_same_type(new_symbol, old))
        return 1;
    if (gpp_mode && variable_has_flag(old, vf2_is_handler_parameter)) {
        if (!no_diag)
            pos_st_warning(ec_decl_hides_catch_parameter, &new_symbol->decl_position,
                           new_symbol->header->identifier);
        return 1;
    }
    a_symbol* u_new = underlying_symbol(new_symbol);
    a_symbol* u_old = underlying_symbol(old);
    auto is_template_kind = [](const a_symbol* s) {
        return s->kind == sk_class_template || s->kind == sk_function_template ||
               s->kind == sk_variable_template || s->kind == sk_concept;
    };
    if (strict_ansi_mode) {
        if (is_template_kind(u_new) || is_template_kind(u_old))
            return 0;
        if (u_old->kind == sk_overloaded_function && overload_set_contains_template(u_old))
            return 0;
    } else if ((u_new->kind == sk_concept || u_old->kind == sk_concept) && !(gpp_mode && !clang_mode)) {
        return 0;
    }
    auto tag_or_type = [](const a_symbol* s) {
        return s->kind == sk_type || is_tag_kind(s->kind) || s->kind == sk_class_template;
    };
    if (is_tag_like(u_new) && !tag_or_type(u_old)) {
        if (old->kind == sk_namespace)
            return 1;
        if (insertion != nullptr)
            *insertion = old;
        return 1;
    }
    if (is_tag_like(u_old) && !tag_or_type(u_new)) {
        if (new_symbol->kind != sk_namespace)
            return 1;
        if (insertion != nullptr)
            *insertion = old;
        return 1;
    }
    if (gpp_mode && new_symbol->kind == sk_namespace_projection && made_by_using_declaration(new_symbol) &&
        is_tag_like(u_new) && u_old->kind == sk_type) {
        if (insertion != nullptr)
            *insertion = old;
        return 1;
    }
    if (!strict_ansi_mode && old->kind == sk_projection && !made_by_using_declaration(old) &&
        new_symbol->kind != sk_projection) {
        remove_symbol(old);
        return 1;
    }
    if ((target->f1 & sf1_in_prototype_instantiation) == 0 || target->kind != skind_class)
        return 0;
    // A using-declaration naming a member of a dependent base stands for what instantiation
    // will find: overload resolution between it and the class's own functions waits until then.
    auto is_function_like = [](const a_symbol* s) {
        return s->kind == sk_routine || s->kind == sk_member_function || s->kind == sk_overloaded_function ||
               s->kind == sk_function_template;
    };
    if (made_by_using_declaration(old) && is_template_param_constant_symbol(u_old) &&
        (is_function_like(u_new) || is_template_param_constant_symbol(u_new))) {
        new_symbol->flags2 |= sf2_defer_overload_resolution;
        return 1;
    }
    if (made_by_using_declaration(new_symbol) && is_template_param_constant_symbol(u_new) &&
        is_function_like(old)) {
        old->flags2 |= sf2_defer_overload_resolution;
        if (insertion != nullptr)
            *insertion = old;
        return 1;
    }
    return 0;
}

int is_redeclaration_of_enhanced_for_iterator(a_symbol_header* header, int depth, int is_tag)
{
    a_scope_stack_entry* e = &scope_stack[depth];
    if ((e->f1 & sf1_for_init_in_condition) == 0)
        return 0;
    a_symbol* first = header->symbols;
    if (first == nullptr || !variable_has_flag(first, vf2_is_range_for_iterator))
        return 0;
    if (e->next_lookup_depth < 0 || first->scope_number != scope_stack[e->next_lookup_depth].number)
        return 0;
    return !is_tag || strict_ansi_mode;
}

// Whether the variable's record belongs to a file or namespace scope.
static bool variable_at_namespace_level(const a_symbol* s)
{
    a_variable* v = variable_of(s);
    if (v == nullptr || v->source_corresp.parent_scope == nullptr)
        return false;
    unsigned char k = scope_kind(v->source_corresp.parent_scope);
    return k == sck_file || k == sck_namespace;
}

a_symbol* check_for_hidden_declaration(a_symbol* symbol)
{
    a_symbol_locator locator;
    make_locator_for_symbol(symbol, &locator);
    locator.symbol = nullptr;
    locator.flags &= ~(slf_is_specific_symbol | slf_lookup_result);
    a_symbol* found = normal_id_lookup(&locator, 0x80000008u);
    if (found == nullptr ||
        (found->kind != sk_variable && found->kind != sk_field && found->kind != sk_static_data_member))
        return nullptr;
    if (variable_at_namespace_level(symbol) && found->kind == sk_variable && variable_at_namespace_level(found))
        return nullptr;
    a_symbol* left = locator.symbol;
    if (left == nullptr || left->is_synthesized || (left->kind == sk_projection && !made_by_using_declaration(left)))
        return found;
    return left;
}

// Whether the scope list of the entry holds a symbol of the header (tags only as asked).
static a_symbol* scope_list_holds(a_scope_stack_entry* e, a_symbol_header* header, int want_tag, bool any)
{
    for (a_symbol* s = entry_pointers_block(e)->first_symbol; s != nullptr; s = s->next_in_scope) {
        if (s->header == header && (any || is_tag_kind(s->kind) == (want_tag != 0)))
            return s;
    }
    return nullptr;
}

// Step 5 of linking: names of conditions, for-init statements, range-for iterators and the
// parameters a handler may not redeclare. True when a diagnostic makes further checks moot.
static bool check_function_local_redeclaration(a_symbol* symbol, int depth, int no_diag)
{
    a_scope_stack_entry* target = &scope_stack[depth];
    const char* spelling = symbol->header->identifier;
    int is_tag = is_tag_kind(symbol->kind);
    bool reported = false;
    if (target->kind == skind_block && depth > 0 && scope_stack[depth - 1].kind == skind_condition &&
        (scope_stack[depth - 1].f1 & sf1_condition_names_reusable) == 0 &&
        scope_list_holds(&scope_stack[depth - 1], symbol->header, is_tag, strict_ansi_mode != 0)) {
        if (!no_diag)
            pos_st_error(ec_redeclaration_of_condition_decl_name, &symbol->decl_position, spelling);
        reported = true;
    }
    bool old_for_rules = use_nonstandard_for_init_scope || (gpp_mode && !clang_mode && gnu_version < 40700);
    if (!reported && !old_for_rules) {
        int candidate = -1;
        if (target->kind == skind_block && (target->f1 & sf1_for_init_in_condition)) {
            candidate = depth >= 2 && scope_stack[depth - 2].kind == skind_condition ? depth - 2 : depth - 1;
        } else if (target->kind == skind_condition) {
            candidate = depth - 1;
        }
        if (candidate >= 0 && (scope_stack[candidate].f2 & sf2_for_init_scope) &&
            (scope_stack[candidate].f1 & sf1_condition_names_reusable) == 0 &&
            scope_list_holds(&scope_stack[candidate], symbol->header, 0, true)) {
            if (!no_diag)
                pos_st_error(ec_redeclaration_of_for_init_decl_name, &symbol->decl_position, spelling);
            reported = true;
        }
    }
    if (!reported && is_redeclaration_of_enhanced_for_iterator(symbol->header, depth, is_tag) && !no_diag)
        pos_st_diagnostic(es_discretionary_error, ec_redeclaration_of_range_iterator, &symbol->decl_position,
                          spelling);
    if (!no_diag && (scope_stack[depth_scope_stack].f1 & sf1_handler_block)) {
        for (a_symbol* s = entry_pointers_block(&scope_stack[depth_innermost_function_scope])->first_symbol;
             s != nullptr; s = s->next_in_scope) {
            if (s->header == symbol->header && variable_has_flag(s, vf2_is_function_parameter)) {
                pos_st_diagnostic((an_error_severity)strict_ansi_discretionary_severity,
                                  ec_handler_redeclares_parameter, &symbol->decl_position, spelling);
                break;
            }
        }
    }
    return reported;
}

// The parameter of the template of a declaration or instantiation entry that the header names.
static bool entry_has_template_parameter(const a_scope_stack_entry* e, a_symbol_header* header)
{
    if (e->template_decl_info == nullptr)
        return false;
    for (a_symbol_list_entry* p = e->template_decl_info->parameter_symbols; p != nullptr; p = p->next) {
        if (p->symbol != nullptr && p->symbol->header == header)
            return true;
    }
    return false;
}

// Step 6 of linking: a declaration that hides a template parameter. True when reported as an
// error.
static bool check_template_parameter_hiding(a_symbol* symbol, int no_diag)
{
    bool dependent_instantiation = depth_innermost_instantiation_scope != -1 &&
                                   (scope_stack[depth_innermost_instantiation_scope].f2 & sf2_dependent_instantiation);
    if (!dependent_instantiation && depth_template_declaration_scope == -1)
        return false;
    if (name_space_for_symbol_kind[symbol->kind] != nsp_ordinary || symbol->kind == sk_undefined || no_diag ||
        is_injected_class_name(symbol))
        return false;
    bool strict_top = (scope_stack[depth_scope_stack].f1 & sf1_hides_template_params_strictly) != 0;
    int severity = strict_top ? es_error : strict_ansi_error_severity;
    int start = dependent_instantiation ? depth_innermost_instantiation_scope : -1;
    if (depth_template_declaration_scope > start) {
        start = depth_template_declaration_scope;
        severity = es_error;
    }
    if (clang_mode && !strict_top)
        severity = es_warning;
    else if (gpp_mode && symbol->kind == sk_parameter)
        severity = es_warning;
    bool found = false;
    for (int d = start; d != -1 && !found; d = scope_stack[d].next_lookup_depth) {
        const a_scope_stack_entry* e = &scope_stack[d];
        if (e->kind != skind_template_declaration && e->kind != skind_template_instantiation)
            continue;
        found = entry_has_template_parameter(e, symbol->header);
        if (!found)
            severity = strict_ansi_error_severity;
    }
    if (!found)
        return false;
    if (severity == es_error) {
        pos_st_error(ec_redeclaration_of_template_param_name, &symbol->decl_position, symbol->header->identifier);
        return true;
    }
    pos_st_warning(ec_decl_hides_template_parameter, &symbol->decl_position, symbol->header->identifier);
    return false;
}

void link_symbol_into_symbol_table(a_symbol* symbol, int depth, int no_diag)
{
    if (symbol->is_error_symbol)
        return;
    a_symbol_header* header = symbol->header;
    VYQ_CHECK(header != nullptr && header != error_symbol_header, "link_symbol: NULL or error header");
    VYQ_CHECK(symbol->kind != sk_extern_variable && symbol->kind != sk_extern_routine,
              "link_symbol: bad symbol kind");
    // 2
    if (depth == -1) {
        if (symbol->is_class_member || file_scope_symbols_are_on_inactive_list) {
            add_symbol_to_inactive_list(symbol);
        } else {
            symbol->next = header->symbols;
            header->symbols = symbol;
        }
        return;
    }
    VYQ_CHECK(depth >= 0 && depth <= depth_scope_stack, "link_symbol: bad scope depth");
    a_scope_stack_entry* target = &scope_stack[depth];
    VYQ_CHECK(target->kind != skind_pragma_rescan, "link_symbol: symbol in pragma scope");
    // 3
    bool inactive = (target->kind == skind_file || target->kind == skind_namespace_extension) &&
                    (entry_pointers_block(target)->flags & spb_is_closed) != 0;
    a_symbol* insertion = nullptr;
    a_symbol* candidate;
    if (inactive) {
        candidate = header->inactive_symbols;
    } else {
        candidate = header->symbols;
        for (int d = depth_scope_stack; candidate != nullptr && d > depth;) {
            if (candidate->scope_number == scope_stack[d].number) {
                insertion = candidate;
                candidate = candidate->next;
            } else {
                d--;
            }
        }
    }
    // 4
    a_symbol* hidden = nullptr;
    if (depth == depth_scope_stack && symbol->kind == sk_variable && depth_innermost_function_scope != -1)
        hidden = check_for_hidden_declaration(symbol);
    // 5, 6
    bool reported = false;
    if (is_cplusplus() && depth_innermost_function_scope != -1)
        reported = check_function_local_redeclaration(symbol, depth, no_diag);
    if (is_cplusplus() && !reported)
        reported = check_template_parameter_hiding(symbol, no_diag);
    // 7
    if (!reported) {
        bool pass_insertion = true;
        a_name_space_t ns = name_space_for_symbol_kind[symbol->kind];
        for (a_symbol* old = candidate; old != nullptr; old = old->next) {
            if (old->scope_number != target->number) {
                if (inactive)
                    continue;
                break;
            }
            if (name_space_for_symbol_kind[old->kind] != ns)
                continue;
            int coexist = symbols_may_coexist_in_curr_scope(old, symbol, pass_insertion ? &insertion : nullptr,
                                                            depth, no_diag);
            if (coexist) {
                pass_insertion = false;
                continue;
            }
            if (!no_diag) {
                if (is_type_name(symbol) && is_type_name(old))
                    pos_sy_error(ec_bad_type_name_redeclaration, &symbol->decl_position, old);
                else
                    pos_st_error(ec_id_already_declared, &symbol->decl_position, header->identifier);
            }
            reported = true;
            break;
        }
    }
    // 8
    if (hidden != nullptr && !reported) {
        a_variable* v = variable_of(hidden);
        bool local = v != nullptr && (v->source_corresp.flags & scf_function_scope) != 0;
        pos_sy_remark(local ? ec_local_variable_hidden : ec_variable_hides_entity, &symbol->decl_position, hidden);
    }
    // 9
    if (inactive) {
        add_symbol_to_inactive_list(symbol);
    } else if (insertion != nullptr) {
        symbol->next = insertion->next;
        insertion->next = symbol;
    } else {
        symbol->next = header->symbols;
        header->symbols = symbol;
    }
}
