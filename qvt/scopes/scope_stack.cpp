// The scope stack's state before the scopes subsystem fills it.
#include "qvt/scopes/scope_stack.h"

a_scope_stack_entry* scope_stack = nullptr;
int depth_scope_stack = -1;
int depth_innermost_function_scope = -1;
