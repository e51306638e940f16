// Universal character names and multibyte characters through get_token: which code points an
// identifier may hold (and begin with) by language standard, the canonical spelling that makes
// the two ways of writing a letter one identifier, and their target bytes in literals under a
// pinned locale.
#include "qvt/lexer/tests/token_fixture.h"

#include <clocale>
#include <string>

#include "qvt/lexer/universal_chars.h"

namespace {

using namespace lexer_test;

const a_mode c89 = {0, 199409, 0, 0};
const a_mode c99 = {0, 199901, 0, 0};

struct a_ucn_case {
    const char* name;
    const a_mode* mode;
    std::string bytes;
    std::string tokens;
    const char* diagnostic; // a piece of the diagnostics, or "" for none
};

void PrintTo(const a_ucn_case& c, std::ostream* os)
{
    *os << c.name;
}

const a_ucn_case ucn_cases[] = {
    {"basic letter in a C++98 identifier", &cpp98, "a\\u0041\n", "identifier:a\\u0041@1:1 end of source@1:7",
     "error #967"},
    {"basic letter in a C++98 string", &cpp98, "\"\\u0041\"\n", "string literal=2B@1:1 end of source@1:8",
     "error #967"},
    {"basic letter in a C++11 string", &cpp11, "\"\\u0041\"\n", "string literal=2B@1:1 end of source@1:8", ""},
    {"basic letter in a C++11 identifier", &cpp11, "\\u0041\n", "identifier:\\u0041@1:1 end of source@1:6",
     "error #967"},
    {"control character in C++98", &cpp98, "\"\\u0085\"\n", "string literal=2B@1:1 end of source@1:8",
     "error #966"},
    {"Latin capital A grave begins a C99 identifier", &c99, "\\u00C0x\n",
     "identifier:\\u00c0x@1:1 end of source@1:7", ""},
    {"C99 digit inside an identifier", &c99, "x\\u0660\n", "identifier:x\\u0660@1:1 end of source@1:7", ""},
    {"C99 digit at an identifier's start", &c99, "\\u0660x\n", "identifier:\\u0660x@1:1 end of source@1:7",
     "error #1037"},
    {"combining mark at a C11 identifier's start", &c11, "\\u0300x\n",
     "identifier:\\u0300x@1:1 end of source@1:7", "error #1037"},
    {"diaeresis is on the C11 list only", &c11, "x\\u00A8\n", "identifier:x\\u00a8@1:1 end of source@1:7", ""},
    {"diaeresis in a C99 identifier", &c99, "x\\u00A8\n", "identifier:x\\u00a8@1:1 end of source@1:7",
     "error #968"},
    {"diaeresis in a C++98 identifier", &cpp98, "x\\u00A8\n", "identifier:x\\u00a8@1:1 end of source@1:7",
     "error #968"},
    {"Hangul is on the C++98 list", &cpp98, "x\\u1100\n", "identifier:x\\u1100@1:1 end of source@1:7", ""},
    {"beyond the BMP in C11", &c11, "x\\U0001F600\n", "identifier:x\\U0001f600@1:1 end of source@1:11", ""},
    {"surrogate in C11", &c11, "x\\uD800\n", "identifier:x\\ud800@1:1 end of source@1:7", "error #1661"},
    {"beyond Unicode in C++11", &cpp11, "\"\\U00110000\"\n", "string literal=2B@1:1 end of source@1:12",
     "error #2215"},
    {"too few digits", &c11, "x\\u12 y\n", "identifier:x\\u0012@1:1 identifier:y@1:7 end of source@1:7",
     "error #965"},
    {"dollar sign is allowed in a C string", &c89, "\"\\u0024\"\n", "string literal=2B@1:1 end of source@1:8", ""},
    {"backslash not naming a character", &c11, "a \\x\n",
     "identifier:a@1:1 error:\\@1:3 identifier:x@1:4 end of source@1:4", "error #7"},
};

class UcnDump : public GetToken, public ::testing::WithParamInterface<a_ucn_case> {};

TEST_P(UcnDump, IdentifiersAndDiagnosticsByStandard)
{
    const a_ucn_case& c = GetParam();
    universal_character_names_allowed = 1;
    // Unicode literals bring C++11's rules to C++98.
    uliterals_enabled = c.mode != &cpp98;
    strict_ansi_error_severity = es_error;
    EXPECT_EQ(dump(*c.mode, c.bytes), c.tokens);
    expect_diagnostic(c.diagnostic);
    strict_ansi_error_severity = es_warning;
}

INSTANTIATE_TEST_SUITE_P(Tables, UcnDump, ::testing::ValuesIn(ucn_cases));

// The locale the test asks for, given back afterwards.
class PinnedLocale {
public:
    explicit PinnedLocale(const char* name)
    {
        saved_ = setlocale(LC_CTYPE, nullptr);
        ok_ = setlocale(LC_CTYPE, name) != nullptr;
    }
    ~PinnedLocale() { setlocale(LC_CTYPE, saved_.c_str()); }
    bool ok() const { return ok_; }

private:
    std::string saved_;
    bool ok_;
};

class Multibyte : public GetToken {
protected:
    void TearDown() override
    {
        multibyte_chars = 0;
        GetToken::TearDown();
    }
};

TEST_F(Multibyte, UcnAndUtf8SpellingsAreOneIdentifier)
{
    PinnedLocale utf8("C.UTF-8");
    ASSERT_TRUE(utf8.ok());
    multibyte_chars = 1;
    universal_character_names_allowed = 1;
    set_mode(c11);
    open("caf\xc3\xa9 caf\\u00e9 x\n");
    get_token();
    a_symbol_header* first = locator_for_curr_id.header;
    EXPECT_EQ(describe(), "identifier:caf\\u00e9@1:1");
    get_token();
    EXPECT_EQ(locator_for_curr_id.header, first);
    // The two bytes of the letter are one column.
    EXPECT_EQ(describe(), "identifier:caf\\u00e9@1:6");
    EXPECT_EQ((get_token(), describe()), "identifier:x@1:16");
    EXPECT_EQ(diagnostics(), "");
}

struct a_literal_bytes_case {
    const char* locale;
    int gnu;
    std::string literal;
    const char* bytes;      // of the constant, terminator included
    const char* diagnostic; // a piece of the diagnostics, or ""
};

void PrintTo(const a_literal_bytes_case& c, std::ostream* os)
{
    *os << c.locale << (c.gnu ? " GNU " : " ") << c.literal;
}

const a_literal_bytes_case literal_bytes_cases[] = {
    // A plain literal keeps the source's bytes; a wide one holds the decoded character in the
    // target's order.
    {"C.UTF-8", 0, "\"\xc3\xa9\"", "c3a900", ""},
    {"C.UTF-8", 0, "L\"\xc3\xa9\"", "000000e900000000", ""},
    {"C.UTF-8", 0, "u\"\xe2\x82\xac\"", "20ac0000", ""},
    {"C.UTF-8", 0, "U\"\xf0\x9f\x98\x80\"", "0001f60000000000", ""},
    {"C.UTF-8", 0, "u\"\xf0\x9f\x98\x80\"", "d83dde000000", ""},
    {"C.UTF-8", 0, "u8\"\xc3\xa9\"", "c3a900", ""},
    {"C.UTF-8", 0, "L\"\xff\"", "0000003f00000000", "#870"},
    {"C.UTF-8", 0, "\"a\xff\"", "613f00", "#870"},
    // Outside GNU mode no code page of this system holds a universal character name.
    {"C", 0, "\"\\u00e9\"", "3f00", "warning #2219"},
    {"C", 1, "\"\\u00e9\"", "c3a900", ""},
    {"C", 0, "u8\"\\u00e9\"", "c3a900", ""},
    // The C locale decodes no byte above 127.
    {"C", 0, "L\"\xc3\"", "0000003f00000000", "#870"},
};

class LiteralBytes : public Multibyte, public ::testing::WithParamInterface<a_literal_bytes_case> {};

TEST_P(LiteralBytes, TargetBytesUnderThePinnedLocale)
{
    const a_literal_bytes_case& c = GetParam();
    PinnedLocale pinned(c.locale);
    ASSERT_TRUE(pinned.ok());
    multibyte_chars = 1;
    universal_character_names_allowed = 1;
    set_mode(c.gnu ? gnu_c : c11);
    open(c.literal + " ;\n");
    ASSERT_EQ(get_token(), tok_string_literal);
    EXPECT_EQ(string_constant_hex(), c.bytes);
    // The literal ended where it should.
    EXPECT_EQ(get_token(), tok_semicolon);
    expect_diagnostic(c.diagnostic);
}

INSTANTIATE_TEST_SUITE_P(Cases, LiteralBytes, ::testing::ValuesIn(literal_bytes_cases));

TEST_F(Multibyte, ColumnsCountCharactersAfterAMultibyteString)
{
    PinnedLocale utf8("C.UTF-8");
    ASSERT_TRUE(utf8.ok());
    multibyte_chars = 1;
    set_mode(c11);
    open("\"\xc3\xa9\xe2\x82\xac\" x\n");
    get_token();
    EXPECT_EQ((get_token(), describe()), "identifier:x@1:6");
}

} // namespace
