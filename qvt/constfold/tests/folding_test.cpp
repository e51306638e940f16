// The conversion of floating values to integer values in both builds (VYQ_FRIMO32: 64-bit
// values, which never take the decimal-text path): truncation, what fits, and saturation.
#include "qvt/constfold/folding.h"
#include "qvt/constfold/tests/float_test_support.h"

namespace {

TEST_F(FloatTest, FloatingValuesToIntegerValues)
{
    const struct {
        const char* text;
        int is_signed;
        const char* value; // null: does not fit
    } cases[] = {
        {"-2.7", 1, "-2"},
        {"2.7", 0, "2"},
        {"-1.0", 0, nullptr},
        {"-0.5", 0, "0"}, // the integer part 0 fits any unsigned type
        {"-0.0", 0, "0"},
        {"1e10", 1, "10000000000"},
        {"1e19", 0, "10000000000000000000"},
        {"-9223372036854775808", 1, "-9223372036854775808"},
#ifdef VYQ_FRIMO32
        {"1e19", 1, nullptr},
        {"1e30", 0, nullptr},
#else
        {"1e19", 1, "10000000000000000000"},
        {"1e30", 0, "1000000000000000019884624838656"},
        {"-1.7014118346046923173168730371588410572e38", 1, "-170141183460469231731687303715884105728"},
        {"3.4e38", 1, nullptr},
        {"-1e30", 0, nullptr},
#endif
    };
    for (const auto& c : cases) {
        // The long double holds the text's value; 1e30 is the double nearest to it.
        a_float_kind kind = std::string(c.text) == "1e30" ? fk_double : fk_long_double;
        an_internal_float_value v = float_value(kind, c.text);
        an_integer_value result;
        int second_status = -1;
        int fits = conv_float_value_to_int_value(&v, kind, &result, c.is_signed, &second_status);
        EXPECT_EQ(fits, c.value != nullptr) << c.text;
        EXPECT_EQ(second_status, 0);
        an_integer_text text;
        if (c.value) {
            EXPECT_STREQ(str_for_integer_value(&result, c.is_signed, 0, 16, &text), c.value) << c.text;
        }
    }
    an_internal_float_value nan, inf;
    make_fp_nan(&nan, fk_double, 0, 0);
    make_fp_infinity(&inf, fk_float);
    an_integer_value result;
    int second_status;
    EXPECT_EQ(conv_float_value_to_int_value(&nan, fk_double, &result, 1, &second_status), 0);
    EXPECT_EQ(conv_float_value_to_int_value(&inf, fk_float, &result, 0, &second_status), 0);
}

} // namespace
