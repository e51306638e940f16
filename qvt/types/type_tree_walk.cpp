// A walk over a type and the types it is built of.
#include "qvt/types/type_tree_walk.h"

#include "qvt/il/il_companion.h"

int traverse_type_tree(a_type* t, a_type_tree_visitor visitor, unsigned flags)
{
    // A chain of pointers or arrays is walked in the loop; only the branching kinds recurse.
    while (t != nullptr) {
        if (int r = visitor(t))
            return r;
        switch (type_kind(t)) {
        case tk_pointer:
            t = t->part.pointer.type;
            break;
        case tk_array:
            t = t->part.array.element_type;
            break;
        case tk_vector:
            t = t->part.vector.element_type;
            break;
        case tk_typeref:
            t = (flags & ttt_follow_typedefs) != 0 ? t->part.typeref.type : nullptr;
            break;
        case tk_ptr_to_member:
            if (int r = traverse_type_tree(t->part.ptr_to_member.class_type, visitor, flags))
                return r;
            t = t->part.ptr_to_member.member_type;
            break;
        case tk_routine:
            if ((flags & ttt_enter_parameters) != 0 && t->part.routine.supplement != nullptr)
                for (a_param_type* p = t->part.routine.supplement->param_types; p != nullptr; p = p->next)
                    if (int r = traverse_type_tree(p->type, visitor, flags))
                        return r;
            t = t->part.routine.return_type;
            break;
        default:
            t = nullptr;
            break;
        }
    }
    return 0;
}
