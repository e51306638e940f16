// The scope stack as far as the IL core reads it: each entry's IL scope, the memory region of
// its entities and its free list of object lifetimes. Pushing and popping come with the scopes.
#ifndef VYQ_QVT_SCOPES_SCOPE_STACK_H
#define VYQ_QVT_SCOPES_SCOPE_STACK_H

struct a_scope;
struct an_object_lifetime;
struct a_function_shareable_constants_table;

// The least entry until the scopes subsystem exists (VYQ_PENDING("scope stack") marks what
// needs its push and pop).
struct a_scope_stack_entry {
    a_scope* il_scope;
    int region_number;
    an_object_lifetime* avail_object_lifetimes; // linked through each lifetime's next word
    int function_scope_depth; // of the enclosing function scope's entry, -1 none
    a_function_shareable_constants_table* shareable_constants; // function scopes, on first use
};

// Entries 0 (the file scope) to depth_scope_stack; null and -1 while there is none.
extern a_scope_stack_entry* scope_stack;
extern int depth_scope_stack;
// The innermost function scope's entry, -1 outside functions.
extern int depth_innermost_function_scope;

#endif
