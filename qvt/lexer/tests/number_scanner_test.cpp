// Where numbers end and what they are: radixes, suffixes, separators, preprocessing numbers, and
// the diagnostics of malformed ones at their place.
#include "qvt/lexer/tests/lexer_fixture.h"

#include <string>

#include "qvt/constfold/const_ints.h"
#include "qvt/lexer/lexer_lifecycle.h"
#include "qvt/lexer/number_scanner.h"
#include "qvt/lexer/token_state.h"
#include "qvt/preproc/pp_state.h"

namespace {

using namespace lexer_test;

struct a_number_case {
    const char* text; // the number, a blank and what follows
    int cplusplus;
    int separators;
    int pp;
    a_token_kind kind;
    long value; // of an integer without error
    const char* spelling;
    const char* diagnostic; // or ""
};

const a_number_case number_cases[] = {
    {"123 x", 0, 0, 0, tok_int_constant, 123, "123", ""},
    {"0x1fUL+1", 0, 0, 0, tok_int_constant, 31, "0x1fUL", ""},
    {"017;", 0, 0, 0, tok_int_constant, 15, "017", ""},
    {"08 ", 0, 0, 0, tok_int_constant, 8, "08", "(col. 2): error #24"},
    {"0x ", 0, 0, 0, tok_int_constant, 0, "0x", "(col. 1): error #22"},
    {"0b101 ", 1, 0, 0, tok_int_constant, 5, "0b101", ""},
    {"0b102 ", 1, 0, 0, tok_int_constant, 0, "0b102", "(col. 5): error #2424"},
    {"1'000'000 ", 1, 1, 0, tok_int_constant, 1000000, "1'000'000", ""},
    {"1'000 ", 1, 0, 0, tok_int_constant, 1, "1", "(col. 2): warning #2628"},
    // The misplaced separator is skipped; the next one follows no digit and ends the number.
    {"1''0 ", 1, 1, 0, tok_int_constant, 0, "1'", "(col. 2): error #2629"},
    {"1lL ", 0, 0, 0, tok_int_constant, 1, "1lL", ""},
    {"12abc ", 0, 0, 0, tok_int_constant, 0, "12", "(col. 1): error #19"},
    {"12abc+1 ", 0, 0, 1, tok_pp_number, 0, "12abc", ""},
    {"1e+5x ", 0, 0, 1, tok_pp_number, 0, "1e+5x", ""},
    {"0x1.p ", 0, 0, 1, tok_pp_number, 0, "0x1.p", ""},
};

void PrintTo(const a_number_case& c, std::ostream* os)
{
    *os << c.text;
}

class Numbers : public Lexer, public ::testing::WithParamInterface<a_number_case> {
protected:
    void TearDown() override
    {
        fetch_pp_tokens = 0;
        digit_separators_enabled = 0;
        binary_literals_allowed = 0;
        C_dialect = C_dialect_c;
        Lexer::TearDown();
    }
};

TEST_P(Numbers, KindSpellingValueAndDiagnostic)
{
    const a_number_case& c = GetParam();
    lexical_one_time_init();
    const_ints_init();
    C_dialect = c.cplusplus ? C_dialect_cplusplus : C_dialect_c;
    std_version = c.cplusplus ? 201703 : 201112;
    digit_separators_enabled = c.separators;
    binary_literals_allowed = 1;
    fetch_pp_tokens = c.pp;
    open_primary(file("n.c", std::string(c.text) + "\n"));
    read_logical_source_line(1, 0);
    curr_char_loc = curr_source_line;
    EXPECT_EQ(scan_number(), c.kind);
    EXPECT_EQ(std::string(start_of_curr_token, end_of_curr_token + 1), c.spelling);
    std::string out = diagnostics();
    if (*c.diagnostic != '\0') {
        EXPECT_NE(out.find(c.diagnostic), std::string::npos) << out;
    } else {
        EXPECT_EQ(out, "");
    }
    if (c.kind == tok_int_constant && *c.diagnostic == '\0') {
        int overflow = 0;
        EXPECT_EQ(value_of_integer_constant(&const_for_curr_token, &overflow), c.value);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Numbers, ::testing::ValuesIn(number_cases));

} // namespace
