// The front end's symbol table: one header per identifier spelling, one symbol per declaration,
// locators for lookups, the start-up of the table and scope numbers with their units.
#ifndef VYQ_QVT_SYMBOLS_SYMBOL_TBL_H
#define VYQ_QVT_SYMBOLS_SYMBOL_TBL_H

#include <cstddef>

#include "qvt/il/il_seq.h"
// The lexer's token kinds (qvt/lexer/token_kinds.h).
enum a_token_kind : unsigned;
#include "qvt/symbols/fe_hash.h"

struct a_type;
struct a_namespace;
struct a_routine;
struct a_template_arg;
struct a_name_qualifier;
struct a_translation_unit;
struct a_source_correspondence;

enum a_symbol_kind_t : unsigned char {
#define SYMBOL_KIND(e, name) e,
#include "qvt/symbols/symbol_kinds.def"
};
extern const char* const symbol_kind_names[sk_last + 1];

// The name spaces in which symbols of one name space can clash.
enum a_name_space_t : unsigned char {
    nsp_labels,
    nsp_tags,                // C only
    nsp_ordinary,
    nsp_macros,
    nsp_keywords,
    nsp_block_scope_externs,
    nsp_members, // C only
    nsp_none,    // the end marker of the kind table
};
extern a_name_space_t name_space_for_symbol_kind[sk_last + 1];

struct a_symbol;
struct a_symbol_header;

// The lists of one scope: its symbols in declaration order, its synthesized projections, the
// lists of its IL entities and its lookup table.
struct a_scope_pointers_block {
    a_symbol* first_symbol;
    a_symbol* first_synthesized_symbol;
    a_symbol* last_symbol;
    void* entity_lists[13];
    a_hash_table* lookup_table;
    unsigned flags;
};
constexpr unsigned spb_is_closed = 1u << 31;

// The entity slot of a keyword symbol.
struct a_keyword_value {
    unsigned short token;
    unsigned char in_directives : 1; // also a keyword inside preprocessing directives
    unsigned char dropped : 1;       // the scanner treats it as an identifier from now on
    unsigned char operator_name : 1; // an alternative spelling of an operator token
    unsigned char reserved : 1;      // an identifier reserved for future use as a keyword
    unsigned value;                  // a diagnostic code a use reports, or 0
};
static_assert(sizeof(a_keyword_value) == sizeof(void*));

// flags2 of a symbol.
enum : unsigned {
    sf2_is_unknown_entity = 1u << 31,
    sf2_is_nonreal_type = 1u << 30,
    sf2_defer_overload_resolution = 1u << 29,
    sf2_keep_ref_corresp = 1u << 28,
    sf2_has_value_set = 1u << 27,
};

// The extra slot's flag word of member functions and routines, and of modules.
enum : unsigned {
    sxf_has_pending_requires_clause = 1u << 31,
    sxf_exception_spec_pending = 1u << 30,
    sxf_is_interface_unit = 1u << 31,
};

// The projection flag word (supplement of kinds 16 and 24).
enum : unsigned {
    pjf_access_shift = 30,
    pjf_made_by_using_declaration = 1u << 29,
    pjf_from_using_declaration_projection = 1u << 28,
    pjf_through_nonreal_base = 1u << 27,
    pjf_injected_names_of_one_template = 1u << 26,
};

struct a_symbol {
    a_symbol_header* header;
    a_symbol* next; // in the header chain that holds it, or an overload set's members
    a_symbol* next_in_scope;
    a_symbol* prev_in_scope;
    a_symbol* next_in_lookup_entry;
    int scope_number; // -1: on symbols_with_no_scope
    unsigned decl_seq_number;
    a_source_position decl_position;
    void* parent; // the class type when is_class_member, else the namespace or null
    a_symbol* nonreal_counterpart;
    a_symbol_kind_t kind;
    unsigned is_referenced : 1;
    unsigned is_defined : 1;
    unsigned has_explicit_linkage : 1;
    unsigned is_reactivated_prototype_symbol : 1;
    unsigned is_class_member : 1;
    unsigned is_error_symbol : 1;
    unsigned is_template_param : 1;
    unsigned is_nonreal : 1;
    unsigned binding_pending : 1;
    unsigned is_ambiguous : 1;
    unsigned is_synthesized : 1;
    unsigned synthesis_options : 7;
    unsigned not_on_header_chain : 1;
    unsigned is_overload_member : 1;
    unsigned visible_late : 1;
    unsigned hidden_under_old_for_init : 1;
    unsigned visible_to_member_lookup : 1;
    unsigned hidden_in_own_instantiation : 1;
    unsigned flags2;
    union {
        void* entity;
        a_keyword_value keyword;
    };
    union {
        void* supplement;
        unsigned projection_flags; // kinds 16 and 24: the pjf_ bits
    };
    union {
        void* extra;
        unsigned extra_flags;
        unsigned char is_injected_class_name; // kind 3
    };
};

struct a_symbol_header {
    a_symbol_header* next_in_hash_chain;
    const char* identifier; // NUL-terminated, in the primary file scope's IL memory
    unsigned long length;
    a_symbol* symbols;          // the active chain, innermost scope first
    a_symbol* inactive_symbols; // closed scopes and completed classes
    a_symbol* special_symbols;  // extern symbols and synthesized projections
    void* pushed_macros;
    unsigned hash_value;
    void* lazy_definitions;
    unsigned char operator_kind;
    unsigned is_generated_name : 1;
    unsigned is_intrinsic_name : 1;
    unsigned has_inactive_nested_type : 1;
    unsigned has_prototype_instantiation_flag : 1;
    unsigned is_builtin_name : 1;
    unsigned builtin_declared : 1;
    unsigned builtin_in_user_table : 1;
    unsigned short builtin_index;
};

// Flags of a locator.
enum : unsigned {
    slf_is_qualified = 1u << 31,
    slf_qualifier_bit_1 = 1u << 30,
    slf_qualifier_bit_2 = 1u << 29,
    slf_is_class_qualified = 1u << 28,
    slf_has_template_args = 1u << 27,
    slf_is_specific_symbol = 1u << 26,
    slf_lookup_suppressed = 1u << 25, // class lookup finds nothing through this locator
    slf_lookup_result = 1u << 24, // cleared with the symbol before a fresh lookup
    slf_is_destructor_name = 1u << 23,
    slf_is_conversion_name = 1u << 22,
    slf_is_operator_name = 1u << 21,
    slf_is_error_locator = 1u << 18,
};

struct a_symbol_locator {
    a_symbol_header* header;
    a_source_position position;
    unsigned flags;
    unsigned flags_low;
    a_symbol* symbol;
    void* qualifier; // a class type when slf_is_class_qualified, else a namespace or null
    a_template_arg* template_args;
    a_name_qualifier* name_qualifier;
    void* special_name;
};

// ---- Supplements made with a symbol ---------------------------------------------------------
struct a_class_symbol_supplement {
    void* class_word_1;
    a_symbol* constructors;
    void* class_word_3;
    a_symbol* destructor;
    a_symbol* copy_assignment_operators;
    void* class_words_6_to_9[4];
    a_symbol* class_template;
    a_type* prev_in_types_list; // the class type before this one on its scope's types list
    a_source_position position;
    int scope_number; // of the class scope's entry, -1 before its first push
    int value;
    a_symbol* prototype_symbol;
    void* member_words_2_to_4[3];
    void* operator_lookup_namespaces;
    a_symbol* friend_functions;
    void* member_words_7_to_9[3];
    unsigned flags;
    unsigned flags_2;
    a_scope_pointers_block pointers_block;
};
constexpr unsigned csf_not_cplusplus = 1u << 31;    // flags: made outside C++
constexpr unsigned csf2_initial = 1u << 31;         // flags_2 at creation
constexpr unsigned csf2_closure_type = 0x4000000u; // flags_2: a lambda's closure class

struct an_enum_symbol_supplement {
    void* words[5];
    a_source_position position;
    unsigned flag : 1;
};

struct a_field_symbol_supplement {
    int value_1;
    void* words[2];
    int value_2;
    unsigned flags : 4;
};

struct a_static_data_member_supplement {
    int value;
    void* words[2];
};

struct an_extern_symbol_record {
    void* words[2];
    unsigned char flag;
};

struct a_projection_record {
    a_symbol* projected;
    void* words[2];
};

struct a_namespace_symbol_supplement {
    a_scope_pointers_block pointers_block;
    void* word;
    a_symbol* namespace_symbol;
    int value;
    void* words[3];
    unsigned flags;
    // The counters of unnamed entities and closure types that every extension continues.
    long unnamed_entity_count;
    long closure_type_count;
};

// The supplement of class, function and variable templates and concepts; the template
// symbols' own services fill it.
struct a_template_symbol_supplement {
    void* words[8];
    unsigned flags;
};

// ---- List entries ---------------------------------------------------------------------------
struct a_symbol_list_entry {
    a_symbol_list_entry* next;
    a_symbol* symbol;
};
struct a_type_list_entry {
    a_type_list_entry* next;
    a_type* type;
};
struct a_namespace_list_entry {
    a_namespace_list_entry* next;
    a_namespace* namespace_;
};
struct a_substituted_type_list_entry {
    void* first;
    void* second;
    int value;
    void* third;
};

// ---- The table and its special headers ------------------------------------------------------
constexpr int symbol_table_size = 16381;
constexpr int opname_symbol_table_size = 48;
extern a_symbol_header* symbol_table[symbol_table_size];
extern a_symbol_header* opname_symbol_table[opname_symbol_table_size];

extern a_symbol cleared_symbol;
extern a_symbol_locator cleared_locator;
extern a_symbol_header* error_symbol_header;
extern a_symbol_header* unnamed_tag_symbol_header;
extern a_symbol_header* unnamed_namespace_symbol_header;
extern a_symbol_header* unnamed_field_symbol_header;
extern a_symbol_header* unnamed_virtual_function_symbol_header;
extern a_symbol_header* template_param_object_symbol_header;
extern a_symbol_header* anonymous_parent_object_symbol_header;
extern a_symbol* dummy_undefined_symbol;

extern a_symbol_list_entry* avail_symbol_list_entries;
extern a_type_list_entry* avail_type_list_entries;
extern a_namespace_list_entry* avail_namespace_list_entries;

// Symbols whose scope_number is -1, linked like a scope list.
extern a_symbol* symbols_with_no_scope;
extern a_symbol* symbols_with_no_scope_tail;
// Set when the file scope has been popped: file-level symbols are then inactive.
extern int file_scope_symbols_are_on_inactive_list;
// The declaration sequence counter of fresh contexts.
extern int decl_seq_counter;

// ---- Scope numbers --------------------------------------------------------------------------
extern int next_scope_number;
extern int file_scope_number; // of the current unit's file scope
extern a_translation_unit** trans_unit_for_scope;
extern size_t size_of_trans_unit_for_scope;
int take_next_scope_number();
a_translation_unit* get_trans_unit_for_scope(int scope_number);
a_translation_unit* trans_unit_for_symbol(const a_symbol* symbol);
int symbol_is_from_trans_unit(const a_symbol* symbol, const a_translation_unit* unit);

// ---- Per-unit predeclared entities (set by the services that make them) ---------------------
extern a_namespace_list_entry* global_namespace_list_entry;
extern a_symbol* symbol_for_namespace_std;
extern int symbol_for_namespace_std_entered;
extern a_symbol* symbol_for_namespace_abi;
extern a_symbol* symbol_for_make_integer_seq;
extern a_symbol* symbol_for_make_integer_seq_alias;
extern a_symbol* symbol_for_type_pack_element;
extern a_symbol* symbol_for_type_pack_element_alias;
extern int va_list_global_alias_has_been_created;
extern a_namespace* namespace_for_coroutine_types;
extern a_symbol* symbol_for_std_initializer_list;
extern a_type* builtin_va_list_type;
extern a_type* type_underlying_va_list;
extern a_symbol_header* conversion_header_list;
extern a_symbol_header* literal_operator_header_list;
extern a_symbol* error_class_template_symbol;
extern a_symbol_locator locator_for_curr_id;

// ---- Start-up -------------------------------------------------------------------------------
void symbol_tbl_one_time_init();
void symbol_tbl_init();
void symbol_tbl_trans_unit_init();
// The compilation's table is gone with its memory: names are only recorded (keywords) or
// refused until the next symbol_tbl_init.
void symbol_tbl_cleanup();

// ---- Headers and symbols --------------------------------------------------------------------
// The header of the spelling (made when new) into the locator; the first active symbol.
a_symbol* find_symbol(const char* text, size_t length, a_symbol_locator* locator);
a_symbol_header* alloc_symbol_header();
a_symbol* alloc_symbol(a_symbol_kind_t kind, a_symbol_header* header, const a_source_position* position);
void init_symbol(a_symbol* symbol, a_symbol_kind_t kind, a_symbol_header* header,
                 const a_source_position* position);
void set_symbol_kind(a_symbol* symbol, a_symbol_kind_t kind);
// A symbol of the kind with an "<unnamed>" header of its own, in the declaration scope.
a_symbol* make_unnamed_symbol(a_symbol_kind_t kind, const a_source_position* position);
// One reused undefined symbol; callers must not keep it across calls.
a_symbol* make_dummy_undefined_symbol(a_symbol_header* header, const a_source_position* position);
a_static_data_member_supplement* alloc_static_data_member_supplement(a_symbol* symbol);

a_symbol_list_entry* alloc_symbol_list_entry();
a_type_list_entry* alloc_type_list_entry();
a_namespace_list_entry* alloc_namespace_list_entry();
void free_list_of_symbol_list_entries(a_symbol_list_entry* list);
void free_list_of_type_list_entries(a_type_list_entry* list);
void free_list_of_namespace_list_entries(a_namespace_list_entry* list);
a_substituted_type_list_entry* alloc_substituted_type_list_entry();

// ---- Locators -------------------------------------------------------------------------------
void make_locator_for_symbol(a_symbol* symbol, a_symbol_locator* locator);
void make_specific_symbol_error_locator(a_symbol_locator* locator);
void clear_qualifier_from_locator(a_symbol_locator* locator);

// ---- Source correspondences -----------------------------------------------------------------
void set_source_corresp_name(a_source_correspondence* corresp, a_symbol_header* header);
void clear_source_corresp_name(a_source_correspondence* corresp);
void set_source_corresp(a_source_correspondence* corresp, a_symbol* symbol);
void set_source_corresp_with_scope_depth(a_source_correspondence* corresp, a_symbol* symbol,
                                         int scope_number);

// The class or namespace a declaration is a member of, in the symbol, the correspondence or both
// (either may be null); a null namespace is the one being declared in, if any.
void set_class_membership(a_symbol* symbol, a_source_correspondence* corresp, a_type* class_type);
void set_namespace_membership(a_symbol* symbol, a_source_correspondence* corresp, a_namespace* ns);
void set_membership_in_source_corresp(a_source_correspondence* corresp, a_symbol* symbol);

// ---- Names in messages (sym_names.cpp) -----------------------------------------------------
struct an_il_to_str_output_control_block;
// The symbol's name through the block: its entity's name when the entity's correspondence
// agrees with the symbol's membership, else the symbol's qualifier (C++) and spelling. With
// unqualified set no class or namespace qualifier is written.
void form_symbol_name(a_symbol* symbol, an_il_to_str_output_control_block* block);
void form_optionally_qualified_symbol_name(a_symbol* symbol, an_il_to_str_output_control_block* block,
                                           int unqualified);

// ---- Questions (sym_queries.cpp) ------------------------------------------------------------
// The qualified name of its own class, or a name beginning with "~".
int looks_like_ctor_or_dtor(const a_symbol_locator* locator);
// The routine's special-function kind; an overload set's is its first member's.
unsigned char special_function_kind_for_symbol(const a_symbol* symbol);
// The function type the declared entity has or points to, or null.
a_type* underlying_function_type(const a_symbol* symbol);
// Whether a member of the overload set, seen through projections, is a function template.
int overload_set_contains_template(const a_symbol* symbol);
// Whether the name (through projections; any member of an overload set) may denote a
// non-static member function, a nonreal member of a template parameter's class included.
int sym_may_include_nonstatic_member_function(const a_symbol* symbol);
// A constant member that a proxy class made for a template parameter.
int is_proxy_member_symbol(const a_symbol* symbol);
// Whether the symbol declares a pack.
int f_symbol_is_pack(const a_symbol* symbol);

// ---- Keywords and names given as strings ----------------------------------------------------
// A new symbol of the kind for the name, entered at the depth (-1: no scope).
a_symbol* full_enter_symbol(const char* name, size_t length, a_symbol_kind_t kind, int depth);
void enter_keyword(a_token_kind token, const char* spelling);
void enter_builtin_keyword(a_token_kind token, const char* spelling);
void enter_operator_name_symbol(a_token_kind token, const char* spelling);
void enter_reserved_keyword(a_token_kind token, const char* spelling);
a_symbol_header* find_symbol_header(const char* text, size_t length, a_symbol_locator* locator);
a_symbol* find_macro_symbol(a_symbol_header* header);
a_symbol* find_macro_symbol_by_name(const char* text, size_t length, a_symbol_locator* locator);
// A qualified name whose namespace only projects the name: error 742 naming the namespace, or
// 2550 when the qualifier is the global namespace.
void namespace_has_no_actual_member_error(const a_symbol_locator* locator);

// The keyword initialisation's entries in order, so that the keyword table of every language
// mode can be checked; kept until cleared.
enum a_keyword_form_t : unsigned {
    kwf_keyword,       // enter_keyword
    kwf_builtin,       // enter_builtin_keyword
    kwf_operator_name, // an identifier carrying an operator token and the operator-name mark
    kwf_reserved,      // an identifier whose use reports "reserved for future use as a keyword"
};
struct a_keyword_entry {
    a_token_kind token;
    const char* spelling;
    a_keyword_form_t form;
};
extern const a_keyword_entry* entered_keywords;
extern unsigned long entered_keyword_count;
void clear_entered_keywords();

#endif
