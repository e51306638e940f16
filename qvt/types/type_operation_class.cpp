// The class of a binary operation on two operand types.
#include "qvt/types/type_operation_class.h"

#include <initializer_list>

#include "qvt/il/il_expr_make.h"
#include "qvt/types/type_queries.h"
#include "support/ice.h"

static a_type_kind class_kind(a_type_kind k)
{
    return k == tk_struct || k == tk_union ? tk_class : k;
}

static bool either(a_type_kind k1, a_type_kind k2, a_type_kind k)
{
    return k1 == k || k2 == k;
}

a_type_kind binary_operation_type_kind(unsigned char op, a_type* t1, a_type* t2)
{
    if (op == eok_land || op == eok_lor)
        return tk_integer;
    a_type_kind k1 = class_kind(type_kind(skip_typerefs_not_dependent_decltypes(t1)));
    a_type_kind k2 = class_kind(type_kind(skip_typerefs_not_dependent_decltypes(t2)));
    if (k1 == k2) {
        // Two imaginary operands give a real result unless multiplied (the product of the
        // imaginary parts keeps its own class).
        if (k1 == tk_imaginary && op != eok_multiply && op != eok_jmultiply)
            return tk_float;
        return k1;
    }
    if (either(k1, k2, tk_template_param) || either(k1, k2, tk_unknown))
        return tk_template_param;
    for (a_type_kind k : {tk_pointer, tk_ptr_to_member, tk_vector, tk_nullptr, tk_complex})
        if (either(k1, k2, k))
            return k;
    if (either(k1, k2, tk_float) && either(k1, k2, tk_imaginary)) {
        if (op >= eok_real_imag_add && op <= eok_imag_real_subtract)
            return tk_complex;
        return op == eok_jdivide ? tk_imaginary : tk_float;
    }
    VYQ_ICE("binary_operation_type_kind: bad mix");
}
