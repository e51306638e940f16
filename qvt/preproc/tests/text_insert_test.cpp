// Text inserted into the token stream: where its tokens go relative to the current token and
// to tokens already waiting to be rescanned, and the position they carry.
#include <gtest/gtest.h>

#include "qvt/preproc/tests/pp_fixture.h"
#include "qvt/preproc/text_insert.h"

namespace pp_test {
namespace {

class TextInsert : public Preproc {
protected:
    a_source_position at{};

    void SetUp() override
    {
        Preproc::SetUp();
        at.seq = 1;
        at.column = 40;
    }

    // The current token and every later one, blank-separated (a cached literal by its kind),
    // each marked with "@" when it carries the insertion's position.
    std::string rest()
    {
        std::string out;
        for (int guard = 0; guard < 100 && curr_token != tok_end_of_source; ++guard) {
            out += (out.empty() ? "" : " ") + spelling();
            if (pos_curr_token.column == at.column) {
                out += "@";
            }
            get_token();
        }
        return out;
    }
};

struct an_insert_case {
    const char* name;
    const char* text;
    int after;
    const char* tokens;
};

const an_insert_case insert_cases[] = {
    {"before", "a + 1", 0, "a@ +@ int constant@ X Y"},
    {"after", "a + 1", 1, "X a@ +@ int constant@ Y"},
    {"empty_before", "", 0, "X Y"},
    {"empty_after", "  ", 1, "X Y"},
    {"strings_and_numbers", "\"s\" 0x1f", 0, "string literal@ int constant@ X Y"},
};

class Inserts : public TextInsert, public ::testing::WithParamInterface<an_insert_case> {};

TEST_P(Inserts, PlaceTheTextsTokensByTheCurrentToken)
{
    const an_insert_case& c = GetParam();
    open("X Y\n");
    get_token();
    insert_string_into_token_stream(c.text, c.after, 0, 0, at);
    EXPECT_EQ(rest(), c.tokens);
    EXPECT_EQ(codes(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, Inserts, ::testing::ValuesIn(insert_cases),
                         [](const ::testing::TestParamInfo<an_insert_case>& info) { return info.param.name; });

TEST_F(TextInsert, TokensWaitingToBeRescannedComeAfterTheNextToken)
{
    open("X Y Z\n");
    get_token();
    a_token_cache waiting;
    clear_token_cache(&waiting, 0);
    get_token(); // Y
    cache_curr_token(&waiting);
    get_token(); // Z
    cache_curr_token(&waiting);
    get_token(); // end of source
    rescan_cached_tokens(&waiting); // Y Z, then the end of source
    insert_string_into_token_stream("a", 0, 0, 0, at);
    EXPECT_EQ(rest(), "a@ Y Z");
}

TEST_F(TextInsert, ASharpInTheTextIsNoDirective)
{
    open("X\n");
    get_token();
    insert_string_into_token_stream("#if", 0, 0, 0, at);
    EXPECT_EQ(rest(), "error@ if@ X");
    EXPECT_EQ(codes(), "#10");
}

TEST_F(TextInsert, CachingLeavesTheStreamAsItWas)
{
    open("X Y\n");
    get_token();
    a_token_cache* cache = alloc_token_cache();
    clear_token_cache(cache, 0);
    cache_tokens_from_string("p ( q )", cache, at);
    int count = 0;
    for (a_cached_token* t = cache->first; t != nullptr; t = t->next) {
        ++count;
        EXPECT_EQ(t->position.column, at.column);
    }
    EXPECT_EQ(count, 4);
    EXPECT_EQ(rest(), "X Y");
    discard_token_cache(cache);
    free_token_cache(cache);
}

} // namespace
} // namespace pp_test
