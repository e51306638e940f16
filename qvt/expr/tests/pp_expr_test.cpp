// The #if evaluator: every operator in intmax_t and uintmax_t, the usual conversions, operands
// that are not evaluated, and the error constant after an error.
#include <gtest/gtest.h>

#include "qvt/constfold/const_ints.h"
#include "qvt/expr/pp_expr.h"
#include "qvt/il/il_constant.h"
#include "qvt/preproc/tests/pp_fixture.h"

namespace pp_test {
namespace {

struct an_expr_case {
    const char* expression;
    const char* value; // signed decimal, "u" after an unsigned value, or "error"
    const char* codes;
};

const an_expr_case expr_cases[] = {
    {"1 + 2 * 3", "7", ""},
    {"(1 + 2) * 3", "9", ""},
    {"7 / 2 + 7 % 2 - -1", "5", ""},
    {"-7 / 2", "-3", ""},
    {"-7 % 2", "-1", ""},
    {"1 << 4 | 1 >> 1 ^ 3 & 6", "18", ""},
    {"~0", "-1", ""},
    {"~0u", "18446744073709551615u", ""},
    {"-1 >> 63", "-1", ""},
    {"0xffffffffffffffff >> 63", "1u", ""},
    {"!0 + !5", "1", ""},
    {"1 < 2 && 2 <= 2 && 3 > 2 && 3 >= 3 && 1 == 1 && 1 != 2", "1", ""},
    {"-1 < 0", "1", ""},
    {"-1 < 0u", "0", ""},
    {"0xffffffffffffffff == -1", "1", ""},
    {"0xffffffffffffffff / 2", "9223372036854775807u", ""},
    {"(1 ? -1 : 0u) > 0", "1", ""},
    {"1 ? 2 : 3", "2", ""},
    {"0 ? 2 : 0 ? 3 : 4", "4", ""},
    {"(1, 2)", "2", ""},
    {"2 || 3", "1", ""},
    {"'a'", "97", ""},
    {"'\\377' < 0", "1", ""},
    {"undefined_name + 1", "1", ""},
    {"defined M + defined(M) + defined N", "2", ""},
    {"9223372036854775807 + 1 < 0", "1", "#61"},
    {"0x7fffffffffffffff * 2", "-2", "#61"},
    {"-9223372036854775807 - 1 == 0x8000000000000000", "1", ""},
    {"0 && 1 / 0", "0", ""},
    {"1 || 1 / 0", "1", ""},
    {"0 ? 1 / 0 : 5", "5", ""},
    {"1 ? 5 : 9223372036854775807 + 1", "5", ""},
    {"1 / 0", "error", "#39"},
    {"1 % 0", "error", "#39"},
    {"", "error", "#29"},
    {"1 +", "error", "#29"},
    {"(1", "error", "#18"},
    {"1 2", "error", "#297"},
    {"1 ? 2", "error", "#53"},
    {"x = 1", "error", "#58"},
    {"x++", "error", "#58"},
    {"x += 1", "error", "#58"},
    {"1.0", "error", "#29"},
    {"\"s\"", "error", "#29"},
    {"defined", "error", "#40"},
    {"defined(M", "error", "#18"},
};

class PpExpressions : public Preproc, public ::testing::WithParamInterface<an_expr_case> {};

TEST_P(PpExpressions, TakeTheValueOfTheTarget)
{
    const an_expr_case& c = GetParam();
    // The expression follows a marker, read once M is defined, as a directive's line.
    open("#define M\n;" + std::string(c.expression) + "\n");
    while (get_token() != tok_semicolon && curr_token != tok_end_of_source) {
    }
    in_preprocessing_directive = 1;
    in_pp_if_expression = 1;
    get_token();
    a_constant* result = local_constant();
    scan_pp_expression(result);
    in_pp_if_expression = 0;
    EXPECT_EQ(curr_token, tok_newline);
    std::string value = "error";
    if (result->kind == ck_integer) {
        an_integer_text text;
        int is_signed = int_constant_is_signed(result);
        value = str_for_integer_value(&result->variant.integer_value, is_signed, 0, 8, &text);
        if (!is_signed) {
            value += "u";
        }
    }
    release_local_constant(&result);
    EXPECT_EQ(value, c.value) << c.expression;
    EXPECT_EQ(codes(), c.codes) << c.expression;
}

INSTANTIATE_TEST_SUITE_P(Cases, PpExpressions, ::testing::ValuesIn(expr_cases));

} // namespace
} // namespace pp_test
