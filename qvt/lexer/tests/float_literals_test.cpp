// Floating literals through get_token: the bytes of float and double values agree with the
// cross compiler (recorded once in data/), suffixes give the kinds, and values out of range or
// without exponent digits are diagnosed.
#include "qvt/lexer/tests/token_fixture.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "qvt/il/il_type.h"

namespace {

using namespace lexer_test;

class FloatLiterals : public GetToken {
protected:
    void SetUp() override
    {
        GetToken::SetUp();
        set_mode(c11);
        hex_floating_point_constants_allowed = 1;
    }

    void TearDown() override
    {
        hex_floating_point_constants_allowed = 0;
        GetToken::TearDown();
    }

    // The target's big-endian pattern of the current token's value (4 bytes for float).
    static std::string target_hex()
    {
        const unsigned char* b = const_for_curr_token.variant.float_value.bytes;
        bool is_float = const_for_curr_token.type == float_type(fk_float);
        char text[17];
        if (is_float) {
            uint32_t v;
            memcpy(&v, b, 4);
            snprintf(text, sizeof text, "%08x", v);
        } else {
            uint64_t v;
            memcpy(&v, b, 8);
            snprintf(text, sizeof text, "%016llx", (unsigned long long)v);
        }
        return text;
    }
};

TEST_F(FloatLiterals, BytesAgreeWithTheCrossCompiler)
{
    auto rows = read_literal_rows("float_literals_sparc64.txt", ' ');
    std::string text;
    for (const auto& row : rows) {
        text += row.first + "\n";
    }
    ASSERT_GE(rows.size(), 16u);
    open(text);
    for (const auto& [literal, hex] : rows) {
        ASSERT_EQ(get_token(), tok_float_constant) << literal;
        ASSERT_EQ(const_for_curr_token.kind, ck_float) << literal;
        EXPECT_EQ(target_hex(), hex) << literal;
    }
    EXPECT_EQ(get_token(), tok_end_of_source);
    EXPECT_EQ(diagnostics(), "");
}

TEST_F(FloatLiterals, SuffixesRangeAndMissingExponentDigits)
{
    struct a_case {
        const char* text;
        a_float_kind kind; // fk_none: the error constant
        const char* diagnostic;
    } cases[] = {
        {"1.5f", fk_float, ""},
        {"1.5L", fk_long_double, ""},
        {"1.5", fk_double, ""},
        {"1'0.5", fk_double, ""},
        {"1e400", fk_none, "error #30"},
        {"1e40f", fk_none, "error #30"},
        {"0x1.8", fk_none, "error #166"},
        {"1e", fk_none, "error #166"},
    };
    std::string text;
    for (const a_case& c : cases) {
        text += std::string(c.text) + "\n";
    }
    digit_separators_enabled = 1;
    open(text);
    for (const a_case& c : cases) {
        ASSERT_EQ(get_token(), tok_float_constant) << c.text;
        std::string out = diagnostics();
        if (c.kind == fk_none) {
            EXPECT_EQ(const_for_curr_token.kind, ck_error) << c.text;
        } else {
            EXPECT_EQ(const_for_curr_token.type, float_type(c.kind)) << c.text;
        }
        if (*c.diagnostic != '\0') {
            EXPECT_NE(out.find(c.diagnostic), std::string::npos) << c.text << out;
        } else {
            EXPECT_EQ(out, "") << c.text;
        }
    }
    digit_separators_enabled = 0;
}

// GNU suffixes: an imaginary letter on either side of the kind letter, once; w and q only while
// the 80-bit and 128-bit types exist, otherwise the letter is extra text on the number.
TEST_F(FloatLiterals, GnuImaginaryAndExtendedKindSuffixes)
{
    struct a_case {
        const char* text;
        int float80;
        int float128;
        a_float_kind kind; // fk_none: the error constant
        int imaginary;
    } cases[] = {
        {"1.0if", 0, 0, fk_float, 1},
        {"1.0fi", 0, 0, fk_float, 1},
        {"2.5j", 0, 0, fk_double, 1},
        {"2.5JL", 0, 0, fk_long_double, 1},
        {"1.5q", 0, 1, fk_float128, 0},
        {"1.5Qi", 0, 1, fk_float128, 1},
        {"1.5w", 1, 0, fk_float80, 0},
        {"1.5q", 0, 0, fk_none, 0},
        {"1.5w", 0, 0, fk_none, 0},
        {"1.0ifi", 0, 0, fk_none, 0},
        {"1.0ii", 0, 0, fk_none, 0},
    };
    gnu_imaginary_literals_allowed = 1;
    int saved80 = float80_enabled;
    int saved128 = float128_enabled;
    std::string text;
    for (const a_case& c : cases) {
        text += std::string(c.text) + "\n";
    }
    open(text);
    for (const a_case& c : cases) {
        float80_enabled = c.float80;
        float128_enabled = c.float128;
        ASSERT_EQ(get_token(), tok_float_constant) << c.text;
        std::string out = diagnostics();
        if (c.kind == fk_none) {
            EXPECT_EQ(const_for_curr_token.kind, ck_error) << c.text;
            EXPECT_NE(out.find("error"), std::string::npos) << c.text;
        } else if (c.imaginary) {
            ASSERT_EQ(const_for_curr_token.kind, ck_complex) << c.text;
            EXPECT_EQ(const_for_curr_token.type, complex_type(c.kind)) << c.text;
            EXPECT_EQ(out, "") << c.text;
        } else {
            EXPECT_EQ(const_for_curr_token.type, float_type(c.kind)) << c.text;
            EXPECT_EQ(out, "") << c.text;
        }
    }
    EXPECT_EQ(get_token(), tok_end_of_source);
    float80_enabled = saved80;
    float128_enabled = saved128;
    gnu_imaginary_literals_allowed = 0;
}

// GNU imaginary integers: discretionary error 1441 and the imaginary double of the digits in
// their radix (the integer suffix ignored); a letter that goes on as an identifier is extra text.
TEST_F(FloatLiterals, GnuImaginaryIntegersBecomeImaginaryDoubles)
{
    struct a_case {
        const char* text;
        const char* same_as; // the imaginary floating literal of equal value, or "" for an error
    } cases[] = {
        {"7i", "7.0i"}, {"0x10j", "16.0i"}, {"010i", "8.0i"}, {"0b11i", "3.0i"}, {"7ui", "7.0i"},
        {"9007199254740993i", "9007199254740993.0i"}, {"7ix", ""},
    };
    gnu_imaginary_literals_allowed = 1;
    binary_literals_allowed = 1;
    std::string text;
    for (const a_case& c : cases) {
        text += std::string(c.text) + " " + c.same_as + "\n";
    }
    open(text + "7i\n");
    for (const a_case& c : cases) {
        get_token();
        std::string out = diagnostics();
        if (*c.same_as == '\0') {
            EXPECT_EQ(const_for_curr_token.kind, ck_error) << c.text;
            EXPECT_NE(out.find("error #19"), std::string::npos) << c.text << out;
            continue;
        }
        ASSERT_EQ(curr_token, tok_float_constant) << c.text;
        ASSERT_EQ(const_for_curr_token.kind, ck_complex) << c.text;
        EXPECT_EQ(const_for_curr_token.type, complex_type(fk_double)) << c.text;
        EXPECT_NE(out.find("#1441"), std::string::npos) << c.text << out;
        an_internal_float_value imag = const_for_curr_token.variant.complex_value->imag;
        ASSERT_EQ(get_token(), tok_float_constant) << c.same_as;
        EXPECT_EQ(memcmp(&imag, &const_for_curr_token.variant.complex_value->imag, sizeof imag), 0) << c.text;
    }
    // Without GNU imaginary literals the letter is extra text.
    gnu_imaginary_literals_allowed = 0;
    EXPECT_EQ(get_token(), tok_int_constant);
    EXPECT_EQ(const_for_curr_token.kind, ck_error);
    EXPECT_NE(diagnostics().find("error #19"), std::string::npos);
    EXPECT_EQ(get_token(), tok_end_of_source);
    binary_literals_allowed = 0;
}

} // namespace
