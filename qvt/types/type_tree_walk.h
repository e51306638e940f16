// A walk over a type and the types it is built of, asking a visitor about each until one
// answers non-zero.
#ifndef VYQ_QVT_TYPES_TYPE_TREE_WALK_H
#define VYQ_QVT_TYPES_TYPE_TREE_WALK_H

#include "qvt/il/il_type.h"

// Walk flags. A typedef layer is always visited; with ttt_follow_typedefs the type it names is
// walked too. Parameter types of routine types are walked with ttt_enter_parameters. The
// other bits callers pass (0x10, 0x80) select C++ and lowering walks not built yet and are
// accepted without effect.
enum : unsigned {
    ttt_follow_typedefs = 0x1,
    ttt_enter_parameters = 0x2,
};

using a_type_tree_visitor = int (*)(a_type*);

// Pre-order: a type before its components (pointed-to, element, member types; a member
// pointer's class before its member type, a routine's parameters before its return type); the
// first non-zero answer stops the walk and is returned, else 0.
int traverse_type_tree(a_type* type, a_type_tree_visitor visitor, unsigned flags);

#endif
