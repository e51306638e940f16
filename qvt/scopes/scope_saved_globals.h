// The one table of the scope globals a push saves in its entry and the pop restores from it,
// so that the push and the pop of every scope kind save and restore the same globals.
#ifndef VYQ_QVT_SCOPES_SCOPE_SAVED_GLOBALS_H
#define VYQ_QVT_SCOPES_SCOPE_SAVED_GLOBALS_H

struct a_scope_stack_entry;

// At the push, before the scope changes anything: the values the pop gives back.
void save_scope_globals(a_scope_stack_entry* e);
// At the end of the push: the values in effect inside the scope, which the pop of an entry
// above it restores.
void record_scope_globals_in_effect(a_scope_stack_entry* e);
// At the pop; new_top is null when the stack becomes empty.
void restore_scope_globals(const a_scope_stack_entry* popped, const a_scope_stack_entry* new_top);

// The free lists and stacks of the closing of scopes, once per compilation.
void scope_pop_init();

#endif
