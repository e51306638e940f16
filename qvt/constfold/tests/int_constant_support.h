// Integer constants for the tests of the operations on constants: the value fitted to the
// kind's type, as a constant of that type holds it (an unsigned -1 is all ones).
#ifndef VYQ_QVT_CONSTFOLD_TESTS_INT_CONSTANT_SUPPORT_H
#define VYQ_QVT_CONSTFOLD_TESTS_INT_CONSTANT_SUPPORT_H

#include "qvt/constfold/const_ints.h"
#include "qvt/il/il_constant.h"
#include "qvt/il/il_type.h"

inline a_constant* integer_constant(long value, an_integer_kind kind)
{
    a_constant* c = alloc_constant(ck_integer);
    c->type = integer_type(kind);
    set_integer_value(&c->variant.integer_value, value);
    if (!int_kind_is_signed[kind]) {
        an_integer_value mask;
        make_integer_value_mask(&mask, int(c->type->size) * 8);
        and_integer_values(&c->variant.integer_value, &mask);
    }
    return c;
}

#endif
