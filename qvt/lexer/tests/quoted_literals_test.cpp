// Where quoted literals end: encoding prefixes by setting, empty and cut character literals,
// raw strings with their delimiters and over several lines, header names, and unterminated
// strings as error tokens while preprocessing tokens are fetched.
#include "qvt/lexer/tests/lexer_fixture.h"

#include <string>

#include "qvt/constfold/const_ints.h"
#include "qvt/lexer/char_literals.h"
#include "qvt/lexer/lexer_lifecycle.h"
#include "qvt/lexer/quoted_literals.h"
#include "qvt/lexer/token_state.h"
#include "qvt/preproc/pp_state.h"

namespace {

using namespace lexer_test;

class QuotedLiterals : public Lexer {
protected:
    void SetUp() override
    {
        Lexer::SetUp();
        lexical_one_time_init();
        const_ints_init();
        uliterals_enabled = 1;
        raw_string_literals_enabled = 1;
    }

    void TearDown() override
    {
        uliterals_enabled = 0;
        raw_string_literals_enabled = 0;
        utf8_char_literals_enabled = 0;
        fetch_pp_tokens = 0;
        Lexer::TearDown();
    }

    // Opens a file of the text and scans the literal at its start.
    a_token_kind scan(const std::string& text)
    {
        static int files;
        open_primary(file("q" + std::to_string(files++) + ".c", text));
        read_logical_source_line(1, 0);
        curr_char_loc = curr_source_line;
        if (*curr_char_loc == '<') {
            return scan_header_name();
        }
        int flags = scan_encoding_prefix(curr_char_loc);
        EXPECT_GE(flags, 0) << text;
        return (flags & lef_string) ? scan_string_literal(flags) : scan_char_constant(flags);
    }

    static std::string bytes()
    {
        return std::string(const_for_curr_token.variant.string.text, const_for_curr_token.variant.string.length);
    }

    // What follows the literal on its line.
    static std::string rest()
    {
        std::string text;
        for (const char* p = curr_char_loc; *p != '\0'; ++p) {
            text += *p;
        }
        return text;
    }
};

TEST_F(QuotedLiterals, EncodingPrefixesFollowTheirSettings)
{
    struct {
        const char* text;
        int uliterals;
        int raw;
        int u8_chars;
        int flags;
    } cases[] = {
        {"\"x\"", 0, 0, 0, lef_plain | lef_string}, {"'x'", 0, 0, 0, lef_plain},
        {"L'x'", 0, 0, 0, lef_L},                   {"u\"x\"", 0, 0, 0, -1},
        {"u\"x\"", 1, 0, 0, lef_u | lef_string},    {"U'x'", 1, 0, 0, lef_U},
        {"u8\"x\"", 1, 0, 0, lef_u8 | lef_string},  {"u8'x'", 1, 0, 0, -1},
        {"u8'x'", 1, 0, 1, lef_u8},                 {"R\"(x)\"", 1, 0, 0, -1},
        {"R\"(x)\"", 0, 1, 0, lef_plain | lef_raw | lef_string},
        {"LR\"(x)\"", 0, 1, 0, lef_L | lef_raw | lef_string},
        {"R'x'", 0, 1, 0, -1},                      {"Lx", 1, 1, 1, -1},
    };
    for (const auto& c : cases) {
        uliterals_enabled = c.uliterals;
        raw_string_literals_enabled = c.raw;
        utf8_char_literals_enabled = c.u8_chars;
        EXPECT_EQ(scan_encoding_prefix(c.text), c.flags) << c.text << c.uliterals << c.raw << c.u8_chars;
    }
}

TEST_F(QuotedLiterals, CharacterLiteralsEmptyOrCut)
{
    EXPECT_EQ(scan("'' x\n"), tok_char_constant);
    EXPECT_EQ(const_for_curr_token.kind, ck_error);
    EXPECT_EQ(rest(), " x");
    EXPECT_NE(diagnostics().find("line 1 (col. 1): error #25: quoted string should contain"), std::string::npos);
    EXPECT_EQ(scan("'ab\n"), tok_char_constant);
    EXPECT_NE(diagnostics().find("line 1 (col. 1): error #8: missing closing quote"), std::string::npos);
    fetch_pp_tokens = 1;
    EXPECT_EQ(scan("'ab\n"), tok_error);
    EXPECT_EQ(err_code_for_error_token, ec_unclosed_string);
    fetch_pp_tokens = 0;
    EXPECT_EQ(scan("'\\'' y\n"), tok_char_constant);
    EXPECT_EQ(const_for_curr_token.kind, ck_integer);
    EXPECT_EQ(rest(), " y");
    diagnostics();
    // A conversion error is reported at its place.
    EXPECT_EQ(scan("'a\\x'\n"), tok_char_constant);
    EXPECT_NE(diagnostics().find("line 1 (col. 3): error #22"), std::string::npos);
}

TEST_F(QuotedLiterals, RawStringsAndTheirDelimiters)
{
    EXPECT_EQ(scan("R\"abc(te\"xt)abc\" z\n"), tok_string_literal);
    EXPECT_EQ(bytes(), std::string("te\"xt\0", 6));
    EXPECT_EQ(rest(), " z");
    // Two blanks in the delimiter: one error, and the string is read with them.
    EXPECT_EQ(scan("R\"  (x)  \"\n"), tok_string_literal);
    EXPECT_EQ(bytes(), std::string("x\0", 2));
    std::string text = diagnostics();
    EXPECT_NE(text.find("error #2450"), std::string::npos) << text;
    EXPECT_EQ(text.find("error #2450", text.find("error #2450") + 1), std::string::npos) << text;
    // Seventeen characters: no delimiter, an ordinary string.
    EXPECT_EQ(scan("R\"aaaaaaaaaaaaaaaaa(x)aaaaaaaaaaaaaaaaa\"\n"), tok_string_literal);
    EXPECT_NE(diagnostics().find("line 1 (col. 1): error #2451"), std::string::npos);
    EXPECT_EQ(bytes(), std::string("aaaaaaaaaaaaaaaaa(x)aaaaaaaaaaaaaaaaa\0", 38));
    // Over three lines: two newlines; the position after it is on the third line.
    EXPECT_EQ(scan("R\"(a\nb\nc)\" w\n"), tok_string_literal);
    EXPECT_EQ(bytes(), std::string("a\nb\nc\0", 6));
    EXPECT_EQ(rest(), " w");
    EXPECT_EQ(place_at(curr_char_loc + 1).line, 3u);
    EXPECT_EQ(place_at(curr_char_loc + 1).column, 5u);
    // No end: error 2452 at the start.
    EXPECT_EQ(scan("R\"(a\nb\n"), tok_string_literal);
    EXPECT_NE(diagnostics().find("line 1 (col. 1): error #2452"), std::string::npos);
    EXPECT_EQ(const_for_curr_token.kind, ck_error);
}

TEST_F(QuotedLiterals, OrdinaryStringsAndHeaderNames)
{
    EXPECT_EQ(scan("\"a\\\"b\\n\" q\n"), tok_string_literal);
    EXPECT_EQ(bytes(), std::string("a\"b\n\0", 5));
    EXPECT_EQ(rest(), " q");
    EXPECT_EQ(scan("u\"ab\"\n"), tok_string_literal);
    EXPECT_EQ(bytes(), std::string("\0a\0b\0\0", 6));
    EXPECT_EQ(scan("\"abc\n"), tok_string_literal);
    EXPECT_EQ(const_for_curr_token.kind, ck_error);
    EXPECT_NE(diagnostics().find("line 1 (col. 1): error #8: missing closing quote"), std::string::npos);
    // Header names take no escapes.
    EXPECT_EQ(scan("<sys\\x.h> t\n"), tok_header_name);
    EXPECT_EQ(std::string(start_of_curr_token, end_of_curr_token + 1), "<sys\\x.h>");
    EXPECT_EQ(rest(), " t");
    EXPECT_EQ(scan("<abc\n"), tok_header_name);
    EXPECT_NE(diagnostics().find("error #8"), std::string::npos);
    fetch_pp_tokens = 1;
    EXPECT_EQ(scan("\"abc\n"), tok_error);
    EXPECT_EQ(err_code_for_error_token, ec_unclosed_string);
}

} // namespace
