// Character literals: values agree with the cross gcc's (recorded in data/), and the diagnostics
// and types of escapes, multi-character constants and prefixes by language mode.
#include "qvt/lexer/tests/lexer_fixture.h"

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "qvt/constfold/const_ints.h"
#include "qvt/il/il_const_value.h"
#include "qvt/lexer/char_literals.h"
#include "qvt/lexer/token_state.h"

namespace {

using namespace lexer_test;

class CharLiterals : public Lexer {
protected:
    void SetUp() override
    {
        Lexer::SetUp();
        const_ints_init();
        universal_character_names_allowed = 1;
    }

    void TearDown() override
    {
        universal_character_names_allowed = 0;
        multibyte_chars = 0;
        trigraphs_allowed = 0;
        gnu_mode = 0;
        C_dialect = C_dialect_c;
        Lexer::TearDown();
    }

    // Reads the next line of the open file as one literal and converts it.
    an_error_code convert_next(long* value)
    {
        read_logical_source_line(1, 0);
        start_of_curr_token = curr_source_line;
        end_of_curr_token = curr_source_line;
        while (end_of_curr_token[1] != '\0') {
            ++end_of_curr_token;
        }
        conv_line_loc_to_source_pos(start_of_curr_token, &pos_curr_token);
        long units = (long)(end_of_curr_token - start_of_curr_token) - 1;
        an_error_code error;
        char* place;
        conv_char_literal(units, &error, &place);
        int overflow = 0;
        *value = const_for_curr_token.kind == ck_integer ? value_of_integer_constant(&const_for_curr_token, &overflow)
                                                         : 0;
        return error;
    }
};

TEST_F(CharLiterals, ValuesAgreeWithTheCrossCompiler)
{
    gnu_mode = 1;
    std::ifstream in(std::string(VYQ_SOURCE_DIR) + "/qvt/lexer/tests/data/char_literals_sparc64.txt");
    ASSERT_TRUE(in.good());
    std::vector<std::pair<std::string, long>> rows;
    std::string text;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        size_t blank = line.rfind(' ');
        rows.push_back({line.substr(0, blank), std::stol(line.substr(blank + 1))});
        text += rows.back().first + "\n";
    }
    ASSERT_GE(rows.size(), 16u);
    open_primary(file("lits.c", text));
    for (const auto& [literal, expected] : rows) {
        long value = 0;
        EXPECT_EQ(convert_next(&value), ec_no_error) << literal;
        EXPECT_EQ(value, expected) << literal;
    }
}

struct a_char_case {
    const char* literal;
    int cplusplus;
    int gnu;
    long value;          // when no error
    an_error_code error; // left for the caller
    const char* warning; // issued at once, or ""
    an_integer_kind kind;
};

const a_char_case char_cases[] = {
    {"'\\x'", 0, 0, 'x', ec_bad_hex_digit, "", ik_int},
    {"'\\q'", 0, 0, 'q', ec_no_error, "warning #192", ik_int},
    {"'\\e'", 0, 0, 'e', ec_no_error, "warning #192", ik_int},
    {"'\\400'", 0, 0, 0, ec_no_error, "warning #27", ik_int},
    {"'ab'", 0, 0, 0x6162, ec_no_error, "warning #1422", ik_int},
    {"'abcde'", 0, 0, 0, ec_too_many_characters, "", ik_int},
    {"'abcde'", 0, 1, 0x62636465, ec_no_error, "warning #1654", ik_int},
    // A wide literal keeps its first character.
    {"L'ab'", 0, 0, 'a', ec_no_error, "warning #26", ik_int},
    {"u'ab'", 0, 0, 'b', ec_no_error, "warning #26", ik_unsigned_short},
    {"u'ab'", 1, 0, 0, ec_too_many_characters, "", ik_none},
    {"u'ab'", 1, 1, 'b', ec_no_error, "warning #26", ik_unsigned_short},
    {"'a'", 1, 0, 'a', ec_no_error, "", ik_char},
    {"'\\xff'", 1, 0, -1, ec_no_error, "", ik_char},
    {"'ab'", 1, 0, 0x6162, ec_no_error, "warning #1422", ik_int},
    {"u8'ab'", 1, 0, 0, ec_utf8_char_lit_too_long, "", ik_none},
};

void PrintTo(const a_char_case& c, std::ostream* os)
{
    *os << c.literal << (c.cplusplus ? " C++" : " C") << (c.gnu ? " GNU" : "");
}

class CharLiteralCases : public CharLiterals, public ::testing::WithParamInterface<a_char_case> {};

TEST_P(CharLiteralCases, DiagnosticsAndTypes)
{
    const a_char_case& c = GetParam();
    C_dialect = c.cplusplus ? C_dialect_cplusplus : C_dialect_c;
    gnu_mode = c.gnu;
    open_primary(file("a.c", std::string(c.literal) + "\n"));
    long value = 0;
    EXPECT_EQ(convert_next(&value), c.error);
    std::string out = diagnostics();
    if (*c.warning != '\0') {
        EXPECT_NE(out.find(std::string("line 1 (col. ") ), std::string::npos) << out;
        EXPECT_NE(out.find(c.warning), std::string::npos) << out;
    } else {
        EXPECT_EQ(out, "");
    }
    if (c.error == ec_too_many_characters || c.error == ec_utf8_char_lit_too_long) {
        EXPECT_EQ(const_for_curr_token.kind, ck_error);
        return;
    }
    EXPECT_EQ(value, c.value);
    unsigned char kind;
    int is_signed;
    int bits;
    get_integer_attributes(&const_for_curr_token, &kind, &is_signed, &bits);
    EXPECT_EQ(kind, c.kind);
}

INSTANTIATE_TEST_SUITE_P(Cases, CharLiteralCases, ::testing::ValuesIn(char_cases));

// Converts the literal standing alone on the current line (prefix, R and delimiters read here
// as the scanner would).
void convert_string_on_line()
{
    char* p = curr_source_line;
    int flags = lef_string | lef_plain;
    if (p[0] == 'L') {
        flags = lef_string | lef_L;
        ++p;
    } else if (p[0] == 'u' && p[1] == '8') {
        flags = lef_string | lef_u8;
        p += 2;
    } else if (p[0] == 'u') {
        flags = lef_string | lef_u;
        ++p;
    } else if (p[0] == 'U') {
        flags = lef_string | lef_U;
        ++p;
    }
    char* start = p + 1;
    char* end = strrchr(curr_source_line, '"');
    if (*p == 'R') {
        flags |= lef_raw;
        start = p + 3; // R"(
        end -= 1;      // )"
    }
    an_error_code error;
    char* place;
    conv_string_literal(start, end, flags, 4 * (end - start) + 4, &error, &place, 0);
    EXPECT_EQ(error, ec_no_error);
}

TEST_F(CharLiterals, StringBytesAgreeWithTheCrossCompiler)
{
    gnu_mode = 1;
    auto rows = read_literal_rows("string_literals_sparc64.txt", '\t');
    std::string text;
    for (const auto& row : rows) {
        text += row.first + "\n";
    }
    ASSERT_GE(rows.size(), 9u);
    open_primary(file("lits.c", text));
    for (const auto& [literal, bytes] : rows) {
        read_logical_source_line(1, 0);
        convert_string_on_line();
        EXPECT_EQ(string_constant_hex(), bytes) << literal;
    }
}

TEST_F(CharLiterals, RawStringsGetBackTheirSourceText)
{
    trigraphs_allowed = 1;
    open_primary(file("a.c", "R\"(x??=y\\\nz)\"\n"));
    read_logical_source_line(1, 0);
    EXPECT_EQ(line_text(), "R\"(x#yz)\"");
    convert_string_on_line();
    EXPECT_EQ(string_constant_hex(), "783f3f3d795c0a7a00"); // x??=y, backslash, newline, z
    // An ordinary string takes the replaced characters.
    open_primary(file("b.c", "\"x??=y\"\n"));
    read_logical_source_line(1, 0);
    convert_string_on_line();
    EXPECT_EQ(string_constant_hex(), "78237900");
    EXPECT_EQ(const_for_curr_token.variant.string.length, 4u);
}

} // namespace
