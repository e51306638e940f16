// Predicates on a type's kind.
#include "qvt/types/type_predicates.h"

#include "qvt/constfold/int_kinds.h"
#include "qvt/types/target_config.h"
#include "qvt/types/type_queries.h"

static a_type* bare(a_type* t)
{
    return skip_typerefs_not_dependent_decltypes(t);
}

static int is_kind(a_type* t, a_type_kind kind)
{
    t = bare(t);
    return t != nullptr && type_kind(t) == kind;
}

static unsigned integer_word(a_type* t)
{
    return bare(t)->part.integer.word;
}

int is_void_type(a_type* t)
{
    return is_kind(t, tk_void);
}

int is_bool_type(a_type* t)
{
    return is_kind(t, tk_integer) && (integer_word(t) & itf_bool) != 0;
}

int is_integral_or_enum_type(a_type* t)
{
    return is_kind(t, tk_integer);
}

int is_integral_type(a_type* t)
{
    return is_kind(t, tk_integer) && (!(integer_word(t) & itf_enum) || enum_type_is_integral);
}

int is_integral_or_unscoped_enum_type(a_type* t)
{
    return is_kind(t, tk_integer) && !(integer_word(t) & itf_scoped_enum);
}

int is_signed_integral_type(a_type* t)
{
    return is_integral_type(t) && !(integer_word(t) & itf_bool) &&
           int_kind_is_signed[integer_word(t) >> itf_kind_shift] != 0;
}

int is_character_type(a_type* t)
{
    if (!is_kind(t, tk_integer) || (integer_word(t) & (itf_enum | itf_bool)))
        return 0;
    unsigned kind = integer_word(t) >> itf_kind_shift;
    return kind == ik_char || kind == ik_signed_char || kind == ik_unsigned_char;
}

int is_nonreal_floating_type(a_type* t)
{
    return is_kind(t, tk_complex);
}

int is_function_type(a_type* t)
{
    return is_kind(t, tk_routine);
}

int is_ptr_or_ref_type(a_type* t)
{
    return is_kind(t, tk_pointer);
}

int is_reference_type(a_type* t)
{
    return is_any_reference_type(t);
}

int is_lvalue_reference_type(a_type* t)
{
    return is_any_reference_type(t) && !(bare(t)->part.pointer.flags & ptf_rvalue_reference);
}

int is_ptr_to_member_type(a_type* t)
{
    return is_kind(t, tk_ptr_to_member);
}

int is_pointer_to_void_type(a_type* t)
{
    return is_pointer_type(t) && is_void_type(bare(t)->part.pointer.type);
}

int is_class_struct_type(a_type* t)
{
    return is_kind(t, tk_class) || is_kind(t, tk_struct);
}

int is_union_type(a_type* t)
{
    return is_kind(t, tk_union);
}

int is_vla_type(a_type* t)
{
    return is_kind(t, tk_array) && (bare(t)->part.array.flags & atf_expression_bound) != 0;
}

int is_variably_modified_type(a_type* t)
{
    for (t = bare(t); t != nullptr; t = bare(t)) {
        switch (type_kind(t)) {
        case tk_array:
            if (t->part.array.flags & atf_expression_bound)
                return 1;
            t = t->part.array.element_type;
            break;
        case tk_pointer:
            t = t->part.pointer.type;
            break;
        case tk_routine: // its parameters are declarators of their own
            t = t->part.routine.return_type;
            break;
        default:
            return 0;
        }
    }
    return 0;
}
