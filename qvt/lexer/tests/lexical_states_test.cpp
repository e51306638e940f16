// Error recovery over the token stream: flushes to the matching token or a stop token, the
// warning where parsing restarts, required tokens, the lexical-state stack with its recorder of
// fetched tokens, and unbalanced pops.
#include "qvt/lexer/tests/token_fixture.h"

#include <string>

#include "qvt/lexer/lexical_states.h"
#include "qvt/lexer/token_lookahead.h"

namespace {

using namespace lexer_test;

class LexicalStates : public GetToken {
protected:
    // Sets the mode, opens bytes and reads up to the first token of kind.
    void open_at(const std::string& bytes, a_token_kind kind)
    {
        set_mode(c11);
        open(bytes);
        while (get_token() != kind && curr_token != tok_end_of_source) {
        }
    }
};

TEST_F(LexicalStates, FlushStopsAtTheMatchingParenthesisWithoutConsumingIt)
{
    open_at("f ( a , ( b ) , c ) ;\n", tok_lparen);
    flush_until_matching_token();
    EXPECT_EQ(describe(), ")@1:19");
    EXPECT_EQ(get_token(), tok_semicolon);
}

struct a_flush_case {
    const char* text;
    const char* stop_at;
    bool warning;
};

const a_flush_case flush_cases[] = {
    {"x ( ; ) y ; z\n", ";@1:11", false},
    {"x y\n z ; w\n", ";@2:4", false},
    {"x\n y\n z\n w ; v\n", ";@4:4", true},
};

class Flush : public LexicalStates, public ::testing::WithParamInterface<a_flush_case> {};

TEST_P(Flush, ToAStopTokenOverBracketsWarningAfterMoreThanTwoLines)
{
    const a_flush_case& c = GetParam();
    open_at(c.text, tok_identifier);
    ++curr_stop_token_stack_entry->stop[tok_semicolon];
    flush_tokens();
    --curr_stop_token_stack_entry->stop[tok_semicolon];
    EXPECT_EQ(describe(), c.stop_at);
    std::string out = diagnostics();
    EXPECT_EQ(out.find("warning #12") != std::string::npos, c.warning) << out;
}

INSTANTIATE_TEST_SUITE_P(Tables, Flush, ::testing::ValuesIn(flush_cases));

TEST_F(LexicalStates, RequiredTokenReportsFlushesAndTakesTheTokenItFinds)
{
    open_at("x ) y z ; w\n", tok_rparen);
    EXPECT_TRUE(required_token(tok_semicolon, ec_exp_semicolon, ec_exp_semicolon, nullptr));
    EXPECT_EQ(describe(), "identifier:w@1:11");
    std::string out = diagnostics();
    EXPECT_NE(out.find("col. 3): error #65"), std::string::npos) << out;
    EXPECT_EQ(curr_stop_token_stack_entry->stop[tok_semicolon], 0);
    check_all_stop_token_entries_are_reset(curr_stop_token_stack_entry->stop);
    // Nothing to find: false, and the end of source stays current.
    EXPECT_FALSE(required_token_no_advance(tok_rparen, ec_exp_rparen, ec_exp_rparen, nullptr));
    EXPECT_EQ(curr_token, tok_end_of_source);
    EXPECT_FALSE(loop_token(tok_comma));
    EXPECT_TRUE(loop_token(tok_end_of_source));
}

TEST_F(LexicalStates, MissingDelimiterNotesTheOpeningToken)
{
    open_at("( a\nb ;\n", tok_lparen);
    a_source_position opening = pos_curr_token;
    while (get_token() != tok_semicolon) {
    }
    error_position = pos_curr_token;
    report_missing_closing_delimiter(ec_exp_rparen, ec_exp_rparen, &opening);
    std::string out = diagnostics();
    EXPECT_NE(out.find("line 2 (col. 3): error #18"), std::string::npos) << out;
    EXPECT_NE(out.find("line 1 (col. 1): note #18"), std::string::npos) << out;
}

TEST_F(LexicalStates, RecorderKeepsEachFetchedTokenOnceAndIsFreedWithItsState)
{
    open_at("a b c d\n", tok_identifier);
    push_lexical_state_stack();
    begin_caching_fetched_tokens(1);
    get_token();
    a_token_kind second;
    next_two_tokens(tok_identifier, &second); // read ahead: recorded when scanned, not again
    unget_token();
    get_token();
    get_token();
    end_caching_fetched_tokens();
    std::string recorded;
    for (a_cached_token* t = curr_lexical_state_stack_entry->fetched_tokens.first; t != nullptr; t = t->next) {
        recorded += std::string(recorded.empty() ? "" : " ") + t->extra.locator.header->identifier;
    }
    EXPECT_EQ(recorded, "a b c d");
    pop_lexical_state_stack();
    EXPECT_NE(curr_lexical_state_stack_entry, nullptr);
}

TEST_F(LexicalStates, RightShiftSplitWhileRecordingRecordsTwoClosingAngles)
{
    set_mode(cpp11);
    open("a>>b\n");
    get_token();
    begin_caching_fetched_tokens(1);
    get_token();
    replace_right_shift_by_two_closing_angle_brackets();
    get_token();
    get_token();
    end_caching_fetched_tokens();
    std::string recorded;
    for (a_cached_token* t = curr_lexical_state_stack_entry->fetched_tokens.first; t != nullptr; t = t->next) {
        recorded += std::string(recorded.empty() ? "" : " ") + token_names[t->kind] + std::to_string(t->seq % 2);
    }
    EXPECT_EQ(recorded, "identifier0 >0 >1 identifier0");
}

TEST_F(LexicalStates, UnbalancedPopsAreInternalErrors)
{
    EXPECT_DEATH((f_error = stderr, pop_lexical_state_stack()), "wrong number of lexical state pops");
    push_lexical_state_stack();
    begin_caching_fetched_tokens(0);
    EXPECT_DEATH((f_error = stderr, pop_lexical_state_stack()), "state popped while recording tokens");
    end_caching_fetched_tokens();
    pop_lexical_state_stack();
}

TEST_F(LexicalStates, IfAndElseStatementsAreFlushedWhole)
{
    set_mode(c11);
    open("if (x) { a; { b; } } else c; after\n");
    get_token();
    flush_if_or_else_statement();
    EXPECT_EQ(describe(), "identifier:after@1:30");
    EXPECT_EQ(diagnostics(), "");
}

} // namespace
