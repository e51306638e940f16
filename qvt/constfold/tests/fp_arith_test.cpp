// Floating and complex constant arithmetic: binary128 results against the SPARC run-time's,
// the range-error and not-foldable flags, -frounding-math, and the complex formulas.
#include <cstring>

#include "qvt/constfold/fp_arith.h"
#include "qvt/constfold/tests/float_test_support.h"
#include "qvt/control/fe_settings.h"

namespace {

typedef void a_binary_operation_t(a_float_kind, const an_internal_float_value*, const an_internal_float_value*,
                                  an_internal_float_value*, int*, int*);

// "a,b" of a recorded line.
void operands(const a_reference_r& r, a_float_kind kind, an_internal_float_value* a, an_internal_float_value* b)
{
    size_t comma = r.text.find(',');
    *a = float_value(kind, r.text.substr(0, comma).c_str());
    *b = float_value(kind, r.text.substr(comma + 1).c_str());
}

TEST_F(FloatTest, OperationsAreTheSparcRunTimes)
{
    const struct {
        const char* what;
        a_float_kind kind;
        a_binary_operation_t* operation;
    } operations[] = {
        {"add", fk_long_double, fp_add},  {"sub", fk_long_double, fp_subtract}, {"mul", fk_long_double, fp_multiply},
        {"div", fk_long_double, fp_divide}, {"fadd", fk_float, fp_add},        {"fmul", fk_float, fp_multiply},
        {"fdiv", fk_float, fp_divide},
    };
    gnu_mode = 1; // GCC's float results overflow to infinities without a word
    for (const auto& o : operations) {
        for (const a_reference_r& r : reference_values(o.what)) {
            an_internal_float_value a, b, result;
            operands(r, o.kind, &a, &b);
            int range_error = -1, not_foldable = -1;
            o.operation(o.kind, &a, &b, &result, &range_error, &not_foldable);
            EXPECT_EQ(hex_of(o.kind, result), r.value) << o.what << " " << r.text;
            EXPECT_EQ(range_error, 0);
        }
    }
}

TEST_F(FloatTest, RangeAndNotFoldableFlags)
{
    an_internal_float_value flt_max = float_value(fk_float, "3.4028234663852886e38"), result;
    int range_error, not_foldable;
    fp_add(fk_float, &flt_max, &flt_max, &result, &range_error, &not_foldable);
    EXPECT_EQ(range_error, 1);
    EXPECT_EQ(not_foldable, 0);
    EXPECT_TRUE(all_zero(result));
    gnu_mode = 1;
    fp_add(fk_float, &flt_max, &flt_max, &result, &range_error, &not_foldable);
    EXPECT_EQ(range_error, 0);
    EXPECT_EQ(hex_of(fk_float, result), "7f800000");
    gnu_mode = 0;

    an_internal_float_value ldbl_max = float_value(fk_long_double, "1.18973149535723176508575932662800702e4932");
    an_internal_float_value two = float_value(fk_long_double, "2"), one = float_value(fk_long_double, "1");
    fp_multiply(fk_long_double, &ldbl_max, &two, &result, &range_error, &not_foldable);
    EXPECT_TRUE(fp_is_infinity(&result, fk_long_double));
    EXPECT_EQ(range_error + not_foldable, 0);

    an_internal_float_value inf, zero = float_value(fk_double, "0"), minus_zero = float_value(fk_double, "-0.0");
    an_internal_float_value d_one = float_value(fk_double, "1");
    make_fp_infinity(&inf, fk_double);
    fp_add(fk_double, &inf, &d_one, &result, &range_error, &not_foldable);
    EXPECT_TRUE(fp_is_infinity(&result, fk_double));
    EXPECT_EQ(not_foldable, 1);
    EXPECT_EQ(range_error, 0);
    fp_divide(fk_double, &d_one, &zero, &result, &range_error, &not_foldable);
    EXPECT_EQ(hex_of(fk_double, result), "7ff0000000000000");
    EXPECT_EQ(not_foldable, 1);
    EXPECT_EQ(range_error, 0);
    fp_divide(fk_double, &zero, &zero, &result, &range_error, &not_foldable);
    EXPECT_TRUE(fp_is_nan(&result, fk_double));
    EXPECT_EQ(not_foldable, 1);
    fp_divide(fk_double, &d_one, &minus_zero, &result, &range_error, &not_foldable);
    EXPECT_EQ(hex_of(fk_double, result), "fff0000000000000");

    tuvo_forbid_fp_folding = 1;
    fp_add(fk_long_double, &one, &two, &result, &range_error, &not_foldable);
    EXPECT_EQ(hex_of(fk_long_double, result), hex_of(fk_long_double, float_value(fk_long_double, "3")));
    EXPECT_EQ(not_foldable, 1);
    fp_negate(fk_long_double, &one, &result, &range_error, &not_foldable);
    EXPECT_EQ(not_foldable, 0);
    tuvo_forbid_fp_folding = 0;

    fp_negate(fk_double, &zero, &result, &range_error, &not_foldable);
    EXPECT_EQ(hex_of(fk_double, result), "8000000000000000");
    an_internal_float_value nan;
    make_fp_nan(&nan, fk_float, 0, 0);
    fp_negate(fk_float, &nan, &result, &range_error, &not_foldable);
    EXPECT_TRUE(fp_is_nan(&result, fk_float));
    EXPECT_EQ(not_foldable, 1);

    int unordered;
    an_internal_float_value f_one = float_value(fk_float, "1");
    EXPECT_EQ(fp_compare(fk_float, &nan, &f_one, &unordered), 0);
    EXPECT_EQ(unordered, 1);
    EXPECT_EQ(fp_compare(fk_double, &minus_zero, &zero, &unordered), 0);
    EXPECT_EQ(unordered, 0);
    EXPECT_EQ(fp_compare(fk_double, &d_one, &zero, &unordered), 1);
    EXPECT_EQ(fp_compare(fk_double, &minus_zero, &d_one, &unordered), -1);
}

an_internal_complex_value complex_value(a_float_kind kind, const char* real, const char* imag)
{
    return {float_value(kind, real), float_value(kind, imag)};
}

TEST_F(FloatTest, ComplexArithmetic)
{
    int range_error, not_foldable;
    an_internal_complex_value a = complex_value(fk_double, "1", "2"), b = complex_value(fk_double, "3", "4"), r;
    cx_divide(fk_double, &a, &b, &r, &range_error, &not_foldable);
    EXPECT_EQ(hex_of(fk_double, r.real_part), hex_of(fk_double, float_value(fk_double, "0.44")));
    EXPECT_EQ(hex_of(fk_double, r.imag_part), hex_of(fk_double, float_value(fk_double, "0.08")));
    EXPECT_EQ(range_error + not_foldable, 0);

    cx_multiply(fk_double, &a, &b, &r, &range_error, &not_foldable);
    EXPECT_EQ(hex_of(fk_double, r.real_part), hex_of(fk_double, float_value(fk_double, "-5")));
    EXPECT_EQ(hex_of(fk_double, r.imag_part), hex_of(fk_double, float_value(fk_double, "10")));
    cx_add(fk_double, &a, &b, &r, &range_error, &not_foldable);
    EXPECT_EQ(hex_of(fk_double, r.imag_part), hex_of(fk_double, float_value(fk_double, "6")));
    cx_subtract(fk_double, &a, &b, &r, &range_error, &not_foldable);
    EXPECT_EQ(hex_of(fk_double, r.real_part), hex_of(fk_double, float_value(fk_double, "-2")));
    cx_negate(fk_double, &a, &r, &range_error, &not_foldable);
    EXPECT_EQ(hex_of(fk_double, r.imag_part), hex_of(fk_double, float_value(fk_double, "-2")));

    an_internal_complex_value one = complex_value(fk_double, "1", "0"), zero = complex_value(fk_double, "0", "0");
    cx_divide(fk_double, &one, &zero, &r, &range_error, &not_foldable);
    EXPECT_TRUE(fp_is_nan(&r.real_part, fk_double));
    EXPECT_TRUE(fp_is_nan(&r.imag_part, fk_double));
    EXPECT_EQ(not_foldable, 1);
    EXPECT_EQ(range_error, 0);

    // The divisor's squared modulus underflows in float: a range error and a zero divisor.
    an_internal_complex_value f_a = complex_value(fk_float, "1", "1"), f_b = complex_value(fk_float, "1e-30", "0");
    cx_divide(fk_float, &f_a, &f_b, &r, &range_error, &not_foldable);
    EXPECT_EQ(range_error, 1);
    EXPECT_EQ(not_foldable, 1);

    // A range error in one part leaves the other part's value.
    an_internal_complex_value big = complex_value(fk_float, "3e38", "1");
    cx_add(fk_float, &big, &big, &r, &range_error, &not_foldable);
    EXPECT_EQ(range_error, 1);
    EXPECT_TRUE(all_zero(r.real_part));
    EXPECT_EQ(hex_of(fk_float, r.imag_part), "40000000");

    an_internal_complex_value with_nan = a;
    make_fp_nan(&with_nan.imag_part, fk_double, 0, 0);
    EXPECT_EQ(cx_equal(fk_double, &with_nan, &with_nan), 0);
    EXPECT_EQ(cx_equal(fk_double, &a, &a), 1);
    EXPECT_EQ(cx_equal(fk_double, &a, &b), 0);
}

} // namespace
