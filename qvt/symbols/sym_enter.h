// Entering, linking and removing symbols: the scope lists and lookup tables that say what a
// scope declares, the header chains that say what a spelling denotes, and the redeclaration
// checks made when a symbol is linked.
#ifndef VYQ_QVT_SYMBOLS_SYM_ENTER_H
#define VYQ_QVT_SYMBOLS_SYM_ENTER_H

#include "qvt/symbols/symbol_tbl.h"

// One spelling's entry in a scope lookup table: the scope's symbols of it, newest first.
struct a_symbol_header_lookup_entry {
    a_symbol_header* header;
    a_symbol* symbols; // through next_in_lookup_entry
};

// The variable-record flags (flags2 of a_variable) that the linking checks read; the
// declaration parsers set them.
enum : unsigned {
    vf2_is_function_parameter = 1u << 31,
    vf2_is_handler_parameter = 1u << 30,
    vf2_is_range_for_iterator = 1u << 29,
};

// ---- Making and entering ---------------------------------------------------------------------
a_symbol* make_symbol(a_symbol_kind_t kind, a_symbol_locator* locator);
// depth -1: the scope of the symbol's parent, or none.
a_symbol* enter_symbol(a_symbol_kind_t kind, a_symbol_locator* locator, int depth, int no_diag);
void add_symbol_to_symbol_table(a_symbol* symbol, int depth, int no_diag);
void reenter_symbol(a_symbol* symbol, int depth, int no_diag);
a_symbol* enter_extern_symbol(a_symbol_kind_t kind, a_symbol_locator* locator);
void enter_symbol_into_completed_class(a_symbol* symbol);
// A constant symbol for the enumerator, a member of the class whose scope has the number;
// error 2774 when the class has a member of that name other than a class.
a_symbol* enter_enumerator_into_completed_class(a_symbol_locator* locator, a_type* class_type, int scope_number);
void reenter_block_scope_symbol(a_symbol* symbol);
a_symbol* enter_copy_of_symbol(a_symbol* symbol, int depth, int no_diag);
void reactivate_prototype_scope_symbols(a_symbol* first);
void relink_unnamed_tag_symbol(a_symbol* symbol, a_symbol_locator* locator);
void enter_undefined_symbol(a_symbol* symbol);
a_symbol* enter_undefined_member_symbol(a_symbol_locator* locator);
void copy_locator_parent_to_sym(a_symbol_locator* locator, a_symbol* symbol);

// ---- Scope lists and lookup tables -----------------------------------------------------------
void add_symbol_to_scope_list(a_symbol* symbol, int depth, int* no_diag);
void add_symbol_to_lookup_table(a_symbol* symbol, a_scope_pointers_block* block);
a_symbol* find_symbol_list_in_table(a_scope_pointers_block* block, a_symbol_header* header);
void remove_symbol_from_lookup_table(a_symbol* symbol, a_scope_pointers_block* block);
// Whether scopes of the kind keep a lookup table (kinds without an answer are an internal error).
int is_scope_kind_with_lookup_table(unsigned char scope_kind);

// ---- Header chains ---------------------------------------------------------------------------
void link_symbol_into_symbol_table(a_symbol* symbol, int depth, int no_diag);
void add_symbol_to_inactive_list(a_symbol* symbol);
void unlink_symbol_from_symbol_table(a_symbol* symbol);
void remove_symbol(a_symbol* symbol);
void remove_symbol_from_scope_list(a_symbol* symbol);
void remove_anonymous_union_member_from_inactive_symbols_list(a_symbol* symbol);

// ---- Checks ----------------------------------------------------------------------------------
// 1 when old and new_symbol may both be declared in the scope at depth; may make old the
// insertion point behind which new_symbol is linked.
int symbols_may_coexist_in_curr_scope(a_symbol* old, a_symbol* new_symbol, a_symbol** insertion,
                                      int depth, int no_diag);
int is_using_decl_to_same_type(a_symbol* a, a_symbol* b);
int is_redeclaration_of_enhanced_for_iterator(a_symbol_header* header, int depth, int is_tag);
a_symbol* check_for_hidden_declaration(a_symbol* symbol);
int member_name_conflicts_with_class_name(a_type* class_type, a_symbol* symbol);

// Empties the module's lists for a new compilation.
void sym_enter_init();

#endif
