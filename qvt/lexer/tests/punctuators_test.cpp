// Punctuators dumped token by token (identifiers and numbers stand as "id"): every spelling, the
// digraphs, "<::" by language and version, "%::", and the spellings of some modes only.
#include "qvt/lexer/tests/lexer_fixture.h"

#include <cctype>
#include <string>

#include "qvt/lexer/lexer_lifecycle.h"
#include "qvt/lexer/punctuators.h"
#include "qvt/lexer/token_state.h"
#include "qvt/lexer/white_space.h"
#include "qvt/preproc/pp_state.h"

namespace {

using namespace lexer_test;

struct a_punct_case {
    const char* text;
    int cplusplus;
    int std;
    const char* tokens; // kind names with their columns, blank-separated
    const char* warning;
};

const a_punct_case punct_cases[] = {
    {"!= ! %= % && &= & ( ) , ; ? [ ] { } ~ *= * ++ += + -- -> -= - ... . /= / : = == >>= >> >= > ^= ^ || |= | <<= << <= <",
     0, 201112,
     "!=@1 !@4 %=@6 %@9 &&@11 &=@14 &@17 (@19 )@21 ,@23 ;@25 ?@27 [@29 ]@31 {@33 }@35 ~@37 *=@39 *@42 ++@44 +=@47 "
     "+@50 --@52 ->@55 -=@58 -@61 ...@63 .@67 /=@69 /@72 :@74 =@76 ==@78 >>=@81 >>@85 >=@88 >@91 ^=@93 ^@96 ||@98 "
     "|=@101 |@104 <<=@106 <<@110 <=@113 <@116",
     ""},
    {"a::b .* ->* <=>", 1, 201703, "id@1 ::@2 id@4 .*@6 ->*@9 <=@13 >@15", ""},
    {"a::b .* ->*", 0, 201112, "id@1 :@2 :@3 id@4 .@6 *@7 ->@9 *@11", ""},
    {"<: :> <% %> %:", 0, 201112, "[@1 ]@4 {@7 }@10 #@13", ""},
    {"a<::b>", 1, 201103, "id@1 <@2 ::@3 id@5 >@6", ""},
    {"a<::b>", 1, 199711, "id@1 [@2 :@4 id@5 >@6", "warning #722"},
    {"a<::b>", 0, 201112, "id@1 [@2 :@4 id@5 >@6", ""},
    {"a<:::b", 1, 201703, "id@1 [@2 ::@4 id@6", ""},
    {"a<::>", 1, 201703, "id@1 [@2 ]@4", ""},
    {"x%::y", 1, 201703, "id@1 #@2 :@4 id@5", "warning #723"},
    {"x%:::y", 1, 201703, "id@1 #@2 ::@4 id@6", ""},
    {"a>>b .5", 1, 201703, "id@1 >>@2 id@4 number@6", ""},
};

void PrintTo(const a_punct_case& c, std::ostream* os)
{
    *os << c.text;
}

class Punctuators : public Lexer, public ::testing::WithParamInterface<a_punct_case> {
protected:
    void TearDown() override
    {
        in_preprocessing_directive = 0;
        spaceship_enabled = 0;
        gpp_mode = 0;
        std_version = 0;
        C_dialect = C_dialect_c;
        Lexer::TearDown();
    }

    static std::string scan_one()
    {
        if (isalnum((unsigned char)*curr_char_loc) || *curr_char_loc == '_') {
            while (isalnum((unsigned char)*curr_char_loc) || *curr_char_loc == '_') {
                ++curr_char_loc;
            }
            return "id";
        }
        a_token_kind kind = scan_punctuator();
        if (kind == tok_error) {
            curr_char_loc += 2; // ".5"
            return "number";
        }
        return token_names[kind];
    }

    std::string dump(const std::string& text) { return dump_line("p.c", text, scan_one); }
};

TEST_P(Punctuators, TokensAndTheirColumns)
{
    const a_punct_case& c = GetParam();
    C_dialect = c.cplusplus ? C_dialect_cplusplus : C_dialect_c;
    std_version = c.std;
    EXPECT_EQ(dump(c.text), c.tokens);
    std::string out = diagnostics();
    if (*c.warning != '\0') {
        EXPECT_NE(out.find(c.warning), std::string::npos) << out;
    } else {
        EXPECT_EQ(out, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Punctuators, ::testing::ValuesIn(punct_cases));

TEST_F(Punctuators, ModeDependentSpellings)
{
    C_dialect = C_dialect_cplusplus;
    std_version = 202002;
    spaceship_enabled = 1;
    gpp_mode = 1;
    EXPECT_EQ(dump("a<=>b <? >?"), "id@1 <=>@2 id@5 <?@7 >?@10");
    // An old GNU version keeps the digraph reading with the warning.
    gnu_mode = 1;
    gnu_version = 40700;
    EXPECT_EQ(dump("a<::b"), "id@1 [@2 :@4 id@5");
    EXPECT_NE(diagnostics().find("warning #722"), std::string::npos);
    gnu_mode = 0;
    gnu_version = 0;
    // "##" only inside a directive, from either spelling; a mixed pair is two "#".
    in_preprocessing_directive = 1;
    EXPECT_EQ(dump("a ## b %:%: c #%:"), "id@1 ##@3 id@6 ##@8 id@13 #@15 #@16");
    in_preprocessing_directive = 0;
    EXPECT_EQ(dump("##"), "#@1 #@2");
}

} // namespace
