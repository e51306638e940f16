// The type queries of the constant conversions: interpreter compatibility and related classes.
#include "qvt/types/type_queries.h"

#include "support/pending.h"

int types_are_interpreter_compatible(a_type* a, a_type* b)
{
    a = skip_typerefs_not_dependent_decltypes(a);
    b = skip_typerefs_not_dependent_decltypes(b);
    // VYQ_PENDING("interpreter"): its own rules (integers of one size, qualification conversions
    // of pointers) come with it; until then only identical types count, so a conversion is
    // marked as one it cannot follow more often, never less.
    return a == b || f_identical_types(a, b, 0);
}

int f_related_class_pointers(a_type* a, a_type* b)
{
    a = skip_typerefs_not_dependent_decltypes(a);
    b = skip_typerefs_not_dependent_decltypes(b);
    if (type_kind(a) != tk_pointer || type_kind(b) != tk_pointer)
        return 0;
    a_type* ca = skip_typerefs_not_dependent_decltypes(a->part.pointer.type);
    a_type* cb = skip_typerefs_not_dependent_decltypes(b->part.pointer.type);
    if (ca == cb || !is_class_struct_union_type(ca) || !is_class_struct_union_type(cb))
        return 0;
    return find_base_class_of(ca, cb) != nullptr || find_base_class_of(cb, ca) != nullptr;
}
