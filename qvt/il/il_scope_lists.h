// IL scopes made on demand for scope-stack entries, class scopes, and the lists of what each
// scope declares, appended in constant time through the tails kept in the scope pointers blocks.
#ifndef VYQ_QVT_IL_IL_SCOPE_LISTS_H
#define VYQ_QVT_IL_IL_SCOPE_LISTS_H

#include "qvt/il/il_body.h"
#include "qvt/il/il_constant.h"
#include "qvt/il/il_decl.h"
#include "qvt/il/il_type.h"

struct a_scope_stack_entry;
struct a_scope_pointers_block;
struct an_asm_entry;

// The list tails a scope pointers block keeps (its entity_lists slots).
enum a_scope_list_tail_t : unsigned {
    slt_constants,
    slt_types,
    slt_namespaces,
    slt_using_declarations,
    slt_using_directives,
    slt_variables,           // of static storage
    slt_automatic_variables, // the others
    slt_routines,
    slt_labels,
    slt_asm_entries,
    slt_parameters,
    slt_count
};

// A type declared among the parameters of a prototype (its source correspondence's lower flags):
// in C it may be listed only in a prototype scope.
constexpr unsigned scl_declared_in_prototype = 1u << 1;
// A symbol flag (flags2): the type it declares is never put on a types list.
constexpr unsigned sf2_not_on_types_list = 1u << 26;

// Every depth below is a scope-stack depth: -1 the scope derived from the entity (its class, its
// namespace or the file scope), 0 the file scope, 1 and up that stack entry. Callers meaning the
// current scope pass its depth.
a_scope* ensure_il_scope_exists(a_scope_stack_entry* entry);
void add_scope_to_class_type(a_type* type);
a_namespace* namespace_enclosing_class(a_type* type);

void add_to_constants_list(a_constant* c, int at_file_scope);
void add_to_namespaces_list(a_namespace* ns);
void add_to_using_declarations_list(a_using_decl* d, int depth);
void add_to_using_directives_list(a_using_decl* d, int depth);

int may_be_added_to_types_list(a_type* type, int depth);
void set_parent_scope_for_type(a_type* type, int depth);
void add_to_types_list(a_type* type, int depth);
void move_to_end_of_types_list(a_type* type, int depth);
// A lambda's closure type to the types list of the scope that encloses the lambda: a class
// still being defined when the entry is a class's (sf2_class_incomplete), the reactivated class
// or namespace for their entries. Depth -1 is an internal error.
void add_lambda_closure_to_types_list(a_type* type, int depth);

// A variable of static storage (storage classes 0 to 2) goes to the scope's variables list, any
// other to its list of automatic variables (a_scope::variables_2).
void add_to_variables_list(a_variable* v, int depth);
// A variable of the type and storage class, in file-scope memory when of static storage; listed
// at the depth unless that is -1 (no scope).
a_variable* make_variable(a_type* type, unsigned char storage_class, int depth);
void add_to_routines_list(a_routine* r, int depth);
// To the parameter list of the current scope (a function scope keeps it in its first function
// word); the scope becomes the parameter's parent when it has none.
void add_to_parameters_list(a_variable* v);
inline a_variable* scope_parameters(const a_scope* s)
{
    return static_cast<a_variable*>(s->function_words[0]);
}
// Unlinks the entity from its parent scope's list (keeping the list's tail right).
void remove_from_variables_list(a_variable* v);
void remove_from_routines_list(a_routine* r);

// A label declared with __label__ belongs to its block, not to the whole function.
constexpr unsigned lbf_local_label = 1u << 29;
// To the innermost function's labels (a local label: the declaration scope's).
void add_to_labels_list(a_label* label);
// To the asm entries of the declaration scope.
void add_to_asm_entries_list(an_asm_entry* a);

#endif
