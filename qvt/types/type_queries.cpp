// The type queries the IL core uses, over the type entries' layout.
#include "qvt/types/type_queries.h"

#include "qvt/constfold/const_ints.h"
#include "qvt/il/il_companion.h"
#include "qvt/il/il_constant.h"
#include "qvt/il/il_decl.h"
#include "qvt/types/target_config.h"
#include "qvt/types/type_compat.h"
#include "support/ice.h"
#include "support/pending.h"

a_type* skip_typerefs_not_dependent_decltypes(a_type* t)
{
    while (t != nullptr && type_kind(t) == tk_typeref)
        t = t->part.typeref.type;
    return t;
}

a_type* skip_typedefs(a_type* t)
{
    while (t != nullptr && type_kind(t) == tk_typeref && !(t->part.typeref.flags4a & tq_all))
        t = t->part.typeref.type;
    return t;
}

unsigned f_get_type_qualifiers(const a_type* t, int not_through_arrays)
{
    unsigned q = 0;
    while (t != nullptr) {
        if (type_kind(t) == tk_typeref) {
            q |= t->part.typeref.flags4a & tq_all;
            t = t->part.typeref.type;
        } else if (type_kind(t) == tk_array && !not_through_arrays) {
            t = t->part.array.element_type;
        } else {
            break;
        }
    }
    return q;
}

unsigned long array_element_count(const a_type* t)
{
    if (t->part.array.flags & (atf_expression_bound | atf_unknown_bound))
        return 0;
    auto* bound = static_cast<const a_constant*>(t->part.array.bound);
    if (bound == nullptr || bound->kind != ck_integer)
        return 0;
    int overflow = 0;
    return unsigned_value_of_integer_value(&bound->variant.integer_value, 0, &overflow);
}

unsigned long num_array_elements(a_type* t)
{
    unsigned long count = 1;
    for (t = skip_typerefs_not_dependent_decltypes(t); type_kind(t) == tk_array;
         t = skip_typerefs_not_dependent_decltypes(t->part.array.element_type)) {
        VYQ_CHECK(!(t->part.array.flags & (atf_expression_bound | atf_unknown_bound)) && t->part.array.bound != nullptr,
                  "num_array_elements: array with unknown bound");
        count *= array_element_count(t);
    }
    return count;
}

static void float_size(a_float_kind kind, unsigned long* size, unsigned* alignment)
{
    switch (kind) {
    case fk_float:
        *size = targ_sizeof_float;
        *alignment = unsigned(targ_alignof_float);
        return;
    case fk_double:
        *size = targ_sizeof_double;
        *alignment = unsigned(targ_alignof_double);
        return;
    case fk_float80:
        *size = targ_sizeof_float80;
        *alignment = unsigned(targ_alignof_float80);
        return;
    case fk_float128:
        *size = targ_sizeof_float128;
        *alignment = unsigned(targ_alignof_float128);
        return;
    default:
        *size = targ_sizeof_long_double;
        *alignment = unsigned(targ_alignof_long_double);
        return;
    }
}

void set_type_size(a_type* t)
{
    if (t->size != 0)
        return;
    unsigned long size = 0;
    unsigned alignment = 1;
    switch (type_kind(t)) {
    case tk_integer:
        get_integer_size_and_alignment(static_cast<unsigned char>(t->part.integer.word >> itf_kind_shift), &size,
                                       &alignment);
        break;
    case tk_float:
    case tk_imaginary:
    case tk_complex:
        float_size(static_cast<a_float_kind>(t->part.floating.word >> 24), &size, &alignment);
        if (type_kind(t) == tk_complex)
            size *= 2;
        break;
    case tk_pointer:
    case tk_nullptr:
        size = targ_sizeof_pointer;
        alignment = unsigned(targ_alignof_pointer);
        break;
    case tk_ptr_to_member: {
        a_type* member = skip_typerefs_not_dependent_decltypes(t->part.ptr_to_member.member_type);
        // A member function pointer holds the function and the adjustment of this.
        size = targ_sizeof_pointer * (member != nullptr && type_kind(member) == tk_routine ? 2 : 1);
        alignment = unsigned(targ_alignof_pointer);
        break;
    }
    case tk_array: {
        a_type* element = t->part.array.element_type;
        set_type_size(element);
        size = element->size * array_element_count(t);
        alignment = element->alignment;
        break;
    }
    case tk_typeref: {
        a_type* under = t->part.typeref.type;
        set_type_size(under);
        size = under->size;
        alignment = under->alignment;
        break;
    }
    case tk_class:
    case tk_struct:
    case tk_union:
        // A class only declared (type_info before its definition) has no size yet; the
        // qualified and pointer types made of it take theirs when it is defined.
        if (t->kind_and_flags & tf_incomplete)
            return;
        VYQ_PENDING("class layout");
    default:
        return; // void, routine, error and template types have no size
    }
    t->size = size;
    t->alignment = alignment;
}

static a_type* skipped_of_kind(a_type* t, a_type_kind kind)
{
    t = skip_typerefs_not_dependent_decltypes(t);
    return t != nullptr && type_kind(t) == kind ? t : nullptr;
}

int is_pointer_type(a_type* t)
{
    a_type* p = skipped_of_kind(t, tk_pointer);
    return p != nullptr && !(p->part.pointer.flags & ptf_reference);
}

a_type* type_pointed_to(a_type* t)
{
    return skip_typerefs_not_dependent_decltypes(t)->part.pointer.type;
}

int is_array_type(a_type* t)
{
    return skipped_of_kind(t, tk_array) != nullptr;
}

a_type* underlying_array_element_type(a_type* t)
{
    a_type* a;
    while ((a = skipped_of_kind(t, tk_array)) != nullptr)
        t = a->part.array.element_type;
    return t;
}

a_type* type_after_array_to_pointer_transformation(a_type* t)
{
    return make_pointer_type_full(skip_typerefs_not_dependent_decltypes(t)->part.array.element_type, 0);
}

int is_class_struct_union_type(a_type* t)
{
    t = skip_typerefs_not_dependent_decltypes(t);
    return t != nullptr && type_kind(t) >= tk_class && type_kind(t) <= tk_union;
}

int is_incomplete_type(a_type* t)
{
    t = skip_typerefs_not_dependent_decltypes(t);
    if (type_kind(t) == tk_array && !(t->kind_and_flags & tf_incomplete))
        return is_incomplete_type(t->part.array.element_type);
    return (t->kind_and_flags & tf_incomplete) != 0;
}

int is_scalar_type(a_type* t)
{
    t = skip_typerefs_not_dependent_decltypes(t);
    switch (type_kind(t)) {
    case tk_integer:
    case tk_float:
    case tk_imaginary:
    case tk_complex:
    case tk_ptr_to_member:
    case tk_nullptr:
        return 1;
    case tk_pointer:
        return !(t->part.pointer.flags & ptf_reference);
    default:
        return 0;
    }
}

int is_aggregate_type(a_type* t)
{
    t = skip_typerefs_not_dependent_decltypes(t);
    return type_kind(t) == tk_array || is_class_struct_union_type(t);
}

int is_vector_type(a_type* t)
{
    return skipped_of_kind(t, tk_vector) != nullptr;
}

int is_any_reference_type(a_type* t)
{
    a_type* p = skipped_of_kind(t, tk_pointer);
    return p != nullptr && (p->part.pointer.flags & ptf_reference) != 0;
}

// Whether the type, or a type it is built of, satisfies is.
static int any_type_in(a_type* t, int (*is)(a_type*))
{
    t = skip_typerefs_not_dependent_decltypes(t);
    if (t == nullptr)
        return 0;
    if (is(t))
        return 1;
    switch (type_kind(t)) {
    case tk_pointer:
        return any_type_in(t->part.pointer.type, is);
    case tk_array:
        return any_type_in(t->part.array.element_type, is);
    case tk_vector:
        return any_type_in(t->part.vector.element_type, is);
    case tk_ptr_to_member:
        return any_type_in(t->part.ptr_to_member.member_type, is) || any_type_in(t->part.ptr_to_member.class_type, is);
    case tk_routine:
        if (any_type_in(t->part.routine.return_type, is))
            return 1;
        for (a_param_type* p = t->part.routine.supplement->param_types; p != nullptr; p = p->next)
            if (any_type_in(p->type, is))
                return 1;
        return 0;
    default:
        return 0;
    }
}

int is_or_contains_error_type(a_type* t)
{
    return any_type_in(t, [](a_type* x) { return int(type_kind(x) == tk_error); });
}

int is_template_param_type(a_type* t)
{
    return skipped_of_kind(t, tk_template_param) != nullptr;
}

int is_floating_type(a_type* t)
{
    t = skip_typerefs_not_dependent_decltypes(t);
    return type_kind(t) >= tk_float && type_kind(t) <= tk_complex;
}

int is_enum_type(a_type* t)
{
    a_type* i = skipped_of_kind(t, tk_integer);
    return i != nullptr && (i->part.integer.word & itf_enum) != 0;
}

int is_scoped_enum_type(a_type* t)
{
    a_type* i = skipped_of_kind(t, tk_integer);
    return i != nullptr && (i->part.integer.word & (itf_enum | itf_scoped_enum)) == (itf_enum | itf_scoped_enum);
}

int is_template_dependent_type(a_type* t)
{
    return any_type_in(t, [](a_type* x) {
        return int(type_kind(x) == tk_template_param ||
                   (is_class_struct_union_type(x) && (x->part.class_type.flags3a & ctf_template_class) != 0));
    });
}

int is_invalid_template_arg_type(a_type* t, int* unnamed, int* local, int* vla, int* no_linkage)
{
    *unnamed = *local = *vla = *no_linkage = 0;
    a_type* s = skip_typerefs_not_dependent_decltypes(t);
    if (type_kind(s) == tk_array && (s->part.array.flags & atf_expression_bound)) {
        *vla = 1;
        return 1;
    }
    if (!is_class_struct_union_type(s) && !is_enum_type(s))
        return 0;
    if (s->source_corresp.name == nullptr) {
        *unnamed = 1;
        return 1;
    }
    if (s->source_corresp.flags & scf_function_scope) {
        *local = 1;
        return 1;
    }
    return 0;
}

int* min_template_arguments_for_type(a_type* t)
{
    return &skip_typerefs_not_dependent_decltypes(t)->part.class_type.supplement->s32_28;
}

int compare_type_heads(a_type** a, a_type** b)
{
    if (*a == *b)
        return 1;
    if (*a == nullptr || *b == nullptr || f_get_type_qualifiers(*a, 1) != f_get_type_qualifiers(*b, 1))
        return 0;
    *a = skip_typerefs_not_dependent_decltypes(*a);
    *b = skip_typerefs_not_dependent_decltypes(*b);
    if (*a == *b)
        return 1;
    return type_kind(*a) != type_kind(*b) ? 0 : -1;
}

int f_identical_types(a_type* a, a_type* b, int flags)
{
    int decided = compare_type_heads(&a, &b);
    if (decided >= 0)
        return decided;
    switch (type_kind(a)) {
    case tk_error:
    case tk_void:
    case tk_nullptr:
        return 1;
    case tk_integer: {
        // Enumerations are distinct types; so is bool from the unsigned char it is made of.
        const unsigned same = 0xffu << itf_kind_shift | itf_bool;
        return !(a->part.integer.word & itf_enum) && !(b->part.integer.word & itf_enum) &&
               (a->part.integer.word & same) == (b->part.integer.word & same);
    }
    case tk_float:
    case tk_imaginary:
    case tk_complex:
        return a->part.floating.word >> 24 == b->part.floating.word >> 24;
    case tk_pointer:
        return (a->part.pointer.flags & (ptf_reference | ptf_rvalue_reference)) ==
                   (b->part.pointer.flags & (ptf_reference | ptf_rvalue_reference)) &&
               f_identical_types(a->part.pointer.type, b->part.pointer.type, flags);
    case tk_array:
        return (a->part.array.flags & (atf_expression_bound | atf_unknown_bound)) ==
                   (b->part.array.flags & (atf_expression_bound | atf_unknown_bound)) &&
               array_element_count(a) == array_element_count(b) &&
               f_identical_types(a->part.array.element_type, b->part.array.element_type, flags);
    case tk_ptr_to_member:
        return f_identical_types(a->part.ptr_to_member.member_type, b->part.ptr_to_member.member_type, flags) &&
               f_identical_types(a->part.ptr_to_member.class_type, b->part.ptr_to_member.class_type, flags);
    case tk_vector:
        return f_identical_types(a->part.vector.element_type, b->part.vector.element_type, flags) &&
               a->size == b->size;
    case tk_routine: {
        if (!f_identical_types(a->part.routine.return_type, b->part.routine.return_type, flags))
            return 0;
        a_param_type* p = a->part.routine.supplement->param_types;
        a_param_type* q = b->part.routine.supplement->param_types;
        for (; p != nullptr && q != nullptr; p = p->next, q = q->next)
            if (!f_identical_types(p->type, q->type, flags))
                return 0;
        return p == q;
    }
    default: // classes and template parameters are their own entry
        return 0;
    }
}

int f_types_are_compatible(a_type* a, a_type* b, int option)
{
    if (option & tcf_c_compatibility)
        return types_are_c_compatible(a, b);
    return f_identical_types(a, b, 0);
}

int check_gpp_template_redecl_match(a_type* a, a_type* b)
{
    return f_identical_types(a, b, 0);
}

a_base_class* find_base_class_of(a_type* derived, a_type* base)
{
    derived = skip_typerefs_not_dependent_decltypes(derived);
    base = skip_typerefs_not_dependent_decltypes(base);
    if (!is_class_struct_union_type(derived))
        return nullptr;
    for (a_base_class* b = derived->part.class_type.supplement->base_classes; b != nullptr; b = b->next) {
        a_type* direct = skip_typerefs_not_dependent_decltypes(b->type);
        if (direct == base || find_base_class_of(direct, base) != nullptr)
            return b;
    }
    return nullptr;
}

void set_force_external_linkage_flag(a_type* class_type)
{
    skip_typerefs_not_dependent_decltypes(class_type)->part.class_type.flags3a |= ctf_force_external_linkage;
}
