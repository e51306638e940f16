// Closing scopes: the one pop of the scope stack, the per-scope symbol pass shared with the end
// of the translation unit, and the old for-init scoping records.
#ifndef VYQ_QVT_SCOPES_SCOPE_POP_H
#define VYQ_QVT_SCOPES_SCOPE_POP_H

#include "qvt/scopes/scope_stack.h"

// Options of pop_scope_full.
enum : unsigned {
    spop_unchecked_block = 0x8000,
    spop_keep_pack_expansion_stack = 0x800000,
};

// One name that a for-init declaration would have hidden under the old scoping rule.
struct a_name_hidden_by_old_for_init {
    a_name_hidden_by_old_for_init* next;
    a_symbol* hidden_symbol;
    a_symbol* hiding_symbol;
    unsigned char saved_hidden_flag;
};
extern a_name_hidden_by_old_for_init* avail_names_hidden_by_old_for_init;

void pop_scope_full(unsigned options);
void pop_scope();
void wrapup_scope(a_scope* scope, a_scope_kind_t kind, a_scope_pointers_block* block, int namespace_wrapup,
                  int keep_symbol_list, unsigned options);
void wrapup_namespace_scopes(a_scope* scope);
void report_for_init_difference(a_symbol* symbol, const a_source_position* position);
// Signature substitution recursed too deeply: error 2824 once for the chain of transparent
// instantiations, which stop rescanning.
void report_excessive_rescan_depth();

#endif
