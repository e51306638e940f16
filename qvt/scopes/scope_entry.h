// The scope entry points the parsers use, one per situation (file, block, namespace, new
// top-level declaration, module context), the linkage-specification stack and scope queries.
#ifndef VYQ_QVT_SCOPES_SCOPE_ENTRY_H
#define VYQ_QVT_SCOPES_SCOPE_ENTRY_H

#include "qvt/scopes/scope_stack.h"

a_scope* push_scope(a_scope_kind_t kind, int number, a_type* assoc_type, a_routine* assoc_routine);
void push_file_scope(int reactivating);
a_scope_pointers_block* push_block_scope(a_scope_pointers_block* block);
void push_block_scope_with_lifetime(an_object_lifetime* lifetime);
a_scope* push_for_init_scope(a_scope_pointers_block* block);
void push_block_reactivation_scope(a_scope* scope, a_scope_pointers_block* block);
void pop_block_scope(int normal);
a_scope* push_namespace_scope(a_scope_kind_t kind, a_namespace* ns);
a_scope* push_namespace_scope_full(a_scope_kind_t kind, a_namespace* ns, int lookup_link);
void pop_namespace_scope();
void push_new_top_level_declaration();
int push_module_declaration_context(a_scope* scope);
void pop_module_declaration_context(int pushed);
void push_name_linkage(unsigned linkage);
void pop_name_linkage();

void clear_scope_pointers_block(a_scope_pointers_block* block);
a_scope_pointers_block* get_pointers_block_for_scope(a_scope* scope);
// The depth of the entry that declares the symbol, or -1; *in_function becomes 1 when that
// entry lies in a function (it is never cleared).
int scope_depth_of_symbol(a_symbol* symbol, int* in_function);
int namespace_is_enclosed_by_scope(a_symbol* symbol, a_scope_stack_entry* entry);
int scope_of_class_is_active(a_type* class_type);
int in_deprecated_definition();
int in_ms_nonreal_class_instantiation();
a_scope* get_innermost_function_scope();
int get_depth_innermost_function_scope();

// Empties the linkage-specification stack and its free list, once per compilation.
void scope_entry_init();

// The file scope's lists (per translation unit).
extern a_scope_pointers_block file_scope_pointers_block;

#endif
