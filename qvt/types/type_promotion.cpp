// Integral and default argument promotions.
#include "qvt/types/type_promotion.h"

#include "qvt/control/fe_lang_settings.h"
#include "qvt/types/target_config.h"
#include "qvt/types/type_queries.h"
#include "support/ice.h"

static a_type* int_or_unsigned(int is_signed)
{
    return integer_type(is_signed ? ik_int : ik_unsigned_int);
}

a_type* type_after_integral_promotion(a_type* type)
{
    a_type* t = skip_typerefs_not_dependent_decltypes(type);
    if (type_kind(t) != tk_integer || (t->part.integer.word & itf_scoped_enum))
        return type;
    if (t->part.integer.word & itf_bool)
        return integer_type(ik_int);
    unsigned kind = t->part.integer.word >> itf_kind_shift;
    VYQ_CHECK(kind <= ik_unsigned_int128, "type_after_integral_promotion: bad int kind");
    int cplusplus = C_dialect == C_dialect_cplusplus;
    int kr = C_dialect == C_dialect_old_c;
    // C++ gives an enumeration a kind of its own; where long is no wider than int, int does.
    int own_kind = cplusplus && (t->part.integer.word & itf_enum);
    if (own_kind && (kind == ik_long || kind == ik_unsigned_long) && targ_sizeof_int == targ_sizeof_long)
        return int_or_unsigned(kind == ik_long);
    switch (kind) {
    case ik_signed_char:
    case ik_short:
        return integer_type(ik_int);
    case ik_char:
        if (targ_has_signed_chars)
            return integer_type(ik_int);
        [[fallthrough]];
    case ik_unsigned_char:
        return int_or_unsigned(!kr && targ_sizeof_int >= 2);
    case ik_unsigned_short:
        return int_or_unsigned(!kr && targ_sizeof_short < targ_sizeof_int);
    default: // int and wider keep their type; in C++ an enumeration its kind's plain type
        return own_kind ? integer_type(an_integer_kind(kind)) : type;
    }
}

a_type* default_argument_promotion(a_type* type)
{
    a_type* t = skip_typerefs_not_dependent_decltypes(type);
    switch (type_kind(t)) {
    case tk_integer:
        return type_after_integral_promotion(type);
    case tk_float:
        return (t->part.floating.word >> 24) == fk_float ? float_type(fk_double) : type;
    case tk_imaginary:
        return (t->part.floating.word >> 24) == fk_float ? imaginary_type(fk_double) : type;
    default:
        return type;
    }
}
