// C compatibility and composite types.
#include "qvt/types/type_compat.h"

#include "qvt/il/il_routine_type.h"
#include "qvt/types/type_promotion.h"
#include "qvt/types/type_queries.h"
#include "support/ice.h"

static a_type* bare(a_type* t)
{
    return skip_typerefs_not_dependent_decltypes(t);
}

static unsigned qualifiers_of(a_type* t)
{
    return f_get_type_qualifiers(t, 1);
}

static bool has_constant_bound(const a_type* t)
{
    return !(t->part.array.flags & (atf_expression_bound | atf_unknown_bound)) && t->part.array.bound != nullptr;
}

static unsigned routine_flags(const a_type* t)
{
    return t->part.routine.supplement->flags;
}

// A parameter's type as the routine type sees it: its top-level qualifiers do not count.
static int params_compatible(a_type* a, a_type* b)
{
    return types_are_c_compatible(make_unqualified_type(a), make_unqualified_type(b));
}

// A prototype against an old-style declaration: no "...", and each parameter of the old-style
// definition (when it lists them) compatible with its promoted type.
static int prototype_matches_old_style(a_type* prototype, a_type* old_style)
{
    if (routine_flags(prototype) & rtsf_has_ellipsis)
        return 0;
    a_param_type* p = prototype->part.routine.supplement->param_types;
    a_param_type* q = old_style->part.routine.supplement->param_types;
    if (q == nullptr) { // a declaration without parameters: promotion must leave each unchanged
        for (; p != nullptr; p = p->next) {
            a_type* t = make_unqualified_type(p->type);
            if (!types_are_c_compatible(t, default_argument_promotion(t)))
                return 0;
        }
        return 1;
    }
    for (; p != nullptr && q != nullptr; p = p->next, q = q->next)
        if (!params_compatible(p->type, default_argument_promotion(q->type)))
            return 0;
    return p == q;
}

static int routines_compatible(a_type* a, a_type* b)
{
    if (!types_are_c_compatible(a->part.routine.return_type, b->part.routine.return_type))
        return 0;
    bool pa = routine_flags(a) & rtsf_prototyped, pb = routine_flags(b) & rtsf_prototyped;
    if (!pa && !pb)
        return 1;
    if (pa != pb)
        return pa ? prototype_matches_old_style(a, b) : prototype_matches_old_style(b, a);
    if ((routine_flags(a) & rtsf_has_ellipsis) != (routine_flags(b) & rtsf_has_ellipsis))
        return 0;
    a_param_type* p = a->part.routine.supplement->param_types;
    a_param_type* q = b->part.routine.supplement->param_types;
    for (; p != nullptr && q != nullptr; p = p->next, q = q->next)
        if (!params_compatible(p->type, q->type))
            return 0;
    return p == q;
}

// An enumeration is compatible with the (plain) integer type of its kind.
static int integers_compatible(const a_type* a, const a_type* b)
{
    const unsigned kind_and_bool = 0xffu << itf_kind_shift | itf_bool;
    unsigned wa = a->part.integer.word, wb = b->part.integer.word;
    if ((wa & kind_and_bool) != (wb & kind_and_bool))
        return 0;
    // Two distinct enumerations are distinct types.
    return !((wa & itf_enum) && (wb & itf_enum));
}

int types_are_c_compatible(a_type* a, a_type* b)
{
    int decided = compare_type_heads(&a, &b);
    if (decided >= 0)
        return decided;
    switch (type_kind(a)) {
    case tk_error:
    case tk_void:
        return 1;
    case tk_integer:
        return integers_compatible(a, b);
    case tk_float:
    case tk_imaginary:
    case tk_complex:
        return a->part.floating.word >> 24 == b->part.floating.word >> 24;
    case tk_pointer:
        return types_are_c_compatible(a->part.pointer.type, b->part.pointer.type);
    case tk_array:
        if (has_constant_bound(a) && has_constant_bound(b) && array_element_count(a) != array_element_count(b))
            return 0;
        return types_are_c_compatible(a->part.array.element_type, b->part.array.element_type);
    case tk_routine:
        return routines_compatible(a, b);
    case tk_vector:
        return a->size == b->size && types_are_c_compatible(a->part.vector.element_type, b->part.vector.element_type);
    default: // a structure or union is compatible only with itself
        return 0;
    }
}

static a_type* composite_array(a_type* a, a_type* b)
{
    a_type* element = composite_type(a->part.array.element_type, b->part.array.element_type);
    // The known bound wins over a variable one, and a variable one over none.
    a_type* bounded = has_constant_bound(a)                            ? a
                      : has_constant_bound(b)                          ? b
                      : (a->part.array.flags & atf_expression_bound)   ? a
                      : (b->part.array.flags & atf_expression_bound)   ? b
                                                                       : a;
    if (bounded == a && element == a->part.array.element_type)
        return a;
    if (bounded == b && element == b->part.array.element_type)
        return b;
    a_type* t = alloc_type(tk_array);
    t->part.array.element_type = element;
    t->part.array.flags = bounded->part.array.flags;
    t->part.array.bound = bounded->part.array.bound;
    set_type_size(t);
    return t;
}

static a_type* composite_routine(a_type* a, a_type* b)
{
    bool pa = routine_flags(a) & rtsf_prototyped, pb = routine_flags(b) & rtsf_prototyped;
    a_type* ret = composite_type(a->part.routine.return_type, b->part.routine.return_type);
    a_type* model = pa || !pb ? a : b; // the prototype, when one of them has it
    if (!(pa && pb) && ret == model->part.routine.return_type)
        return model;
    a_type* t = alloc_type(tk_routine);
    t->part.routine.return_type = ret;
    t->part.routine.supplement->flags |= routine_flags(model) & (rtsf_prototyped | rtsf_has_ellipsis);
    a_param_type* p = model->part.routine.supplement->param_types;
    a_param_type* q = pa && pb ? b->part.routine.supplement->param_types : nullptr;
    for (; p != nullptr; p = p->next, q = q != nullptr ? q->next : nullptr) {
        a_type* pt = q != nullptr ? composite_type(make_unqualified_type(p->type), make_unqualified_type(q->type))
                                  : p->type;
        add_param_type(t, pt);
    }
    return t;
}

a_type* composite_type(a_type* a, a_type* b)
{
    a_type* x = bare(a);
    a_type* y = bare(b);
    if (x == y)
        return a;
    a_type* c;
    switch (type_kind(x)) {
    case tk_array:
        c = composite_array(x, y);
        break;
    case tk_routine:
        c = composite_routine(x, y);
        break;
    case tk_pointer: {
        a_type* to = composite_type(x->part.pointer.type, y->part.pointer.type);
        c = to == x->part.pointer.type ? x : make_pointer_type_full(to);
        break;
    }
    default:
        return a;
    }
    if (c == x)
        return a;
    unsigned q = qualifiers_of(a);
    return q != 0 ? f_make_qualified_type(c, q) : c;
}
