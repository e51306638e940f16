// The class of binary operations: equal kinds, the kind that wins a mix, the real and imaginary
// mixes by operator, and mixes no operation has.
#include "qvt/il/tests/il_fixture.h"

#include "qvt/il/il_expr_make.h"
#include "qvt/types/type_operation_class.h"

namespace {

using namespace il_test;

constexpr unsigned char add = 39;
constexpr unsigned char divide = 42;
constexpr unsigned char shift_left = 53;

TEST_F(IlCore, TheClassOfABinaryOperation)
{
    a_type* i = integer_type(ik_int);
    a_type* l = integer_type(ik_long);
    a_type* d = float_type(fk_double);
    a_type* j = imaginary_type(fk_double);
    a_type* x = complex_type(fk_double);
    a_type* p = make_pointer_type_full(i);
    a_type* s = alloc_type(tk_struct);
    a_type* u = alloc_type(tk_union);
    a_type* tp = alloc_type(tk_template_param);
    a_type* named_int = alloc_type(tk_typeref);
    named_int->part.typeref.type = i;
    struct {
        const char* what;
        unsigned char op;
        a_type* t1;
        a_type* t2;
        a_type_kind expected;
    } cases[] = {
        {"int << long", shift_left, i, l, tk_integer},
        {"typedef int + int", add, named_int, i, tk_integer},
        {"double / double", divide, d, d, tk_float},
        {"imaginary + imaginary", add, j, j, tk_float},
        {"imaginary * imaginary", eok_jmultiply, j, j, tk_imaginary},
        {"struct, union", eok_assign, s, u, tk_class},
        {"pointer + int", add, p, i, tk_pointer},
        {"int + pointer", add, i, p, tk_pointer},
        {"T + pointer", add, tp, p, tk_template_param},
        {"complex + double", add, x, d, tk_complex},
        {"double + imaginary", eok_real_imag_add, d, j, tk_complex},
        {"imaginary - double", eok_imag_real_subtract, j, d, tk_complex},
        {"double / imaginary", eok_jdivide, d, j, tk_imaginary},
        {"double * imaginary", eok_multiply, d, j, tk_float},
        {"pointer && double", eok_land, p, d, tk_integer},
        {"complex || pointer", eok_lor, x, p, tk_integer},
    };
    for (auto& c : cases)
        EXPECT_EQ(binary_operation_type_kind(c.op, c.t1, c.t2), c.expected) << c.what;
    EXPECT_IL_ICE(binary_operation_type_kind(add, i, d), "binary_operation_type_kind: bad mix");
}

} // namespace
