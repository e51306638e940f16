// Reopening scopes that were closed: a namespace extended again (with the namespaces around
// it) for a declaration that belongs to it, and closing what that push opened.
#ifndef VYQ_QVT_SCOPES_SCOPE_REACTIVATE_H
#define VYQ_QVT_SCOPES_SCOPE_REACTIVATE_H

#include "qvt/scopes/scope_stack.h"

// Pushes namespace-extension entries for the namespace and the enclosing namespaces not on top
// already; without force, a namespace on top only counts one push more.
void f_push_namespace_extension_scope(a_namespace* ns, int force);
// Closes what f_push_namespace_extension_scope opened.
void pop_namespace_extension_scope();

#endif
