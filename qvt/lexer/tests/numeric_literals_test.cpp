// Integer literals: the type each language gives a value, suffixes and radixes, digit
// separators, octal and binary digit errors, and values too large for any type; the target's
// long is 64 bits in frimo64 and 32 in frimo.
#include "qvt/lexer/tests/lexer_fixture.h"

#include <cstring>

#include "qvt/constfold/const_ints.h"
#include "qvt/il/il_const_value.h"
#include "qvt/lexer/lexer_lifecycle.h"
#include "qvt/lexer/numeric_literals.h"
#include "qvt/lexer/token_state.h"

namespace {

using namespace lexer_test;

#ifdef VYQ_FRIMO32
constexpr bool long_is_64 = false;
#else
constexpr bool long_is_64 = true;
#endif

struct an_int_case {
    const char* text;
    int radix;
    int cplusplus;
    int std;
    int strict;
    int promotion;
    an_integer_kind kind; // ik_none: the error constant
    an_integer_kind kind32;
    const char* hex;     // the value, read unsigned
    an_error_code error; // left for the caller
};

const an_int_case int_cases[] = {
    {"0", 8, 0, 201112, 0, 0, ik_int, ik_int, "0x0", ec_no_error},
    {"2147483647", 10, 0, 201112, 0, 0, ik_int, ik_int, "0x7fffffff", ec_no_error},
    // A 32-bit long lets a decimal value past it take unsigned long, or long long with promotion.
    {"2147483648", 10, 0, 201112, 0, 0, ik_long, ik_unsigned_long, "0x80000000", ec_no_error},
    {"2147483648", 10, 0, 201112, 0, 1, ik_long, ik_long_long, "0x80000000", ec_no_error},
    {"0x80000000", 16, 0, 201112, 0, 0, ik_unsigned_int, ik_unsigned_int, "0x80000000", ec_no_error},
    {"4294967296", 10, 1, 201703, 0, 0, ik_long, ik_long_long, "0x100000000", ec_no_error},
    {"1u", 10, 0, 201112, 0, 0, ik_unsigned_int, ik_unsigned_int, "0x1", ec_no_error},
    {"1l", 10, 0, 201112, 0, 0, ik_long, ik_long, "0x1", ec_no_error},
    {"1lul", 10, 0, 201112, 0, 0, ik_unsigned_long_long, ik_unsigned_long_long, "0x1", ec_no_error},
    {"1ULL", 10, 1, 201703, 0, 0, ik_unsigned_long_long, ik_unsigned_long_long, "0x1", ec_no_error},
    {"1lL", 10, 0, 201112, 0, 0, ik_long_long, ik_long_long, "0x1", ec_no_error},
    {"1lL", 10, 0, 201112, 1, 0, ik_long_long, ik_long_long, "0x1", ec_bad_suffix},
    {"017", 8, 0, 201112, 0, 0, ik_int, ik_int, "0xf", ec_no_error},
    {"08", 8, 0, 201112, 0, 0, ik_int, ik_int, "0x8", ec_bad_octal_digit},
    {"0b101", 2, 1, 201402, 0, 0, ik_int, ik_int, "0x5", ec_no_error},
    {"0b121", 2, 1, 201402, 0, 0, ik_int, ik_int, "0x9", ec_bad_binary_digit},
    {"1'000'000", 10, 1, 201402, 0, 0, ik_int, ik_int, "0xf4240", ec_no_error},
    {"0xffffffffffffffff", 16, 0, 201112, 0, 0, ik_unsigned_long, ik_unsigned_long_long, "0xffffffffffffffff",
     ec_no_error},
    // Decimal beyond long long: unsigned long long in C++ (and C89), with warning 1297 in C99.
    {"18446744073709551615", 10, 1, 201703, 0, 1, ik_unsigned_long_long, ik_unsigned_long_long,
     "0xffffffffffffffff", ec_no_error},
    {"18446744073709551615", 10, 0, 199901, 0, 1, ik_unsigned_long_long, ik_unsigned_long_long,
     "0xffffffffffffffff", ec_no_error},
    // Without promotion a decimal value too large for long takes unsigned long first.
    {"18446744073709551615", 10, 0, 199901, 0, 0, ik_unsigned_long, ik_unsigned_long_long, "0xffffffffffffffff",
     ec_no_error},
    {"18446744073709551616", 10, 1, 201703, 0, 0, ik_none, ik_none, nullptr, ec_integer_too_large},
    {"340282366920938463463374607431768211456", 10, 1, 201703, 0, 0, ik_none, ik_none, nullptr,
     ec_integer_too_large},
    // Strict C without long long standard: no long long without the suffix.
    {"9223372036854775808", 10, 0, 199000, 1, 0, long_is_64 ? ik_unsigned_long : ik_none, ik_none,
     long_is_64 ? "0x8000000000000000" : nullptr, long_is_64 ? ec_no_error : ec_integer_too_large},
};

void PrintTo(const an_int_case& c, std::ostream* os)
{
    *os << c.text;
}

class IntegerLiterals : public Lexer, public ::testing::WithParamInterface<an_int_case> {
protected:
    void TearDown() override
    {
        strict_ansi_mode = 0;
        long_long_promotion_allowed = 0;
        std_version = 0;
        C_dialect = C_dialect_c;
        Lexer::TearDown();
    }
};

TEST_P(IntegerLiterals, TypeValueAndError)
{
    const an_int_case& c = GetParam();
    const_ints_init();
    C_dialect = c.cplusplus ? C_dialect_cplusplus : C_dialect_c;
    std_version = c.std;
    strict_ansi_mode = c.strict;
    long_long_promotion_allowed = c.promotion;
    char text[64];
    strcpy(text, c.text);
    start_of_curr_token = text;
    end_of_curr_token = text + strlen(text) - 1;
    an_error_code error;
    char* place;
    conv_integer_literal(c.radix, &error, &place);
    EXPECT_EQ(error, c.error);
    an_integer_kind expected = long_is_64 ? c.kind : c.kind32;
    if (expected == ik_none) {
        EXPECT_EQ(const_for_curr_token.kind, ck_error);
        return;
    }
    ASSERT_EQ(const_for_curr_token.kind, ck_integer);
    unsigned char kind;
    int is_signed;
    int bits;
    get_integer_attributes(&const_for_curr_token, &kind, &is_signed, &bits);
    EXPECT_EQ(kind, expected);
    an_integer_text hex;
    EXPECT_STREQ(str_for_integer_value(&const_for_curr_token.variant.integer_value, 0, 1, 16, &hex), c.hex);
    EXPECT_EQ((const_for_curr_token.flags & cf_non_decimal) != 0, c.radix != 10);
    std::string out = diagnostics();
    // A decimal C99 literal that only unsigned long long holds is given it with a warning.
    bool c99_warning = !c.cplusplus && c.std >= 199901 && c.radix == 10 && expected == ik_unsigned_long_long &&
                       strpbrk(c.text, "uU") == nullptr;
    EXPECT_EQ(out.find("arning #1297") != std::string::npos, c99_warning) << out;
}

INSTANTIATE_TEST_SUITE_P(Cases, IntegerLiterals, ::testing::ValuesIn(int_cases));

TEST_F(IntegerLiterals, TheErrorPlaceIsTheOffendingDigit)
{
    const_ints_init();
    char text[] = "01289";
    start_of_curr_token = text;
    end_of_curr_token = text + 4;
    an_error_code error;
    char* place;
    conv_integer_literal(8, &error, &place);
    EXPECT_EQ(error, ec_bad_octal_digit);
    EXPECT_EQ(place, text + 3);
    // Old C takes 8 and 9 with their values.
    C_dialect = C_dialect_old_c;
    conv_integer_literal(8, &error, &place);
    EXPECT_EQ(error, ec_no_error);
    int overflow = 0;
    EXPECT_EQ(value_of_integer_constant(&const_for_curr_token, &overflow), 01000 + 0200 + 8 * 8 + 9);
    char zero[] = "0";
    start_of_curr_token = zero;
    end_of_curr_token = zero;
    conv_integer_literal(8, &error, &place);
    EXPECT_TRUE(const_for_curr_token.flags & cf_single_digit_zero);
}

TEST_F(IntegerLiterals, KeywordsAreTheKindsNamedByIdentifiers)
{
    lexical_one_time_init();
    struct {
        a_token_kind kind;
        int keyword;
    } cases[] = {{tok_identifier, 0}, {tok_unimplemented, 0}, {tok_last, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(is_keyword_token(c.kind), c.keyword) << token_names[c.kind];
    }
    int keywords = 0;
    int punctuators = 0;
    for (unsigned k = tok_unimplemented + 1; k < tok_last; ++k) {
        (is_keyword_token((a_token_kind)k) ? keywords : punctuators)++;
    }
    // 20 to 70 and "::", ".*", "->*" are punctuators.
    EXPECT_EQ(punctuators, 54);
    EXPECT_EQ(keywords, 299 - 54);
    EXPECT_TRUE(same_string_ignoring_underscores("format", "__format__"));
    EXPECT_TRUE(same_string_ignoring_underscores("format", "format"));
    EXPECT_FALSE(same_string_ignoring_underscores("format", "__format"));
    EXPECT_FALSE(same_string_ignoring_underscores("format", "_format_"));
}

} // namespace
