// The token stream as the parsers see it: every token's kind, spelling and place through
// get_token (splices, trigraphs, CR/LF, NUL bytes, long lines, digraphs, literals with types and
// values), look-ahead and unget, "::" and ">>" split in two, and caches read again.
#include "qvt/lexer/tests/token_fixture.h"

#include <clocale>
#include <cstring>
#include <string>

#include "qvt/lexer/token_lookahead.h"

namespace {

using namespace lexer_test;

struct a_dump_case {
    const char* name;
    const a_mode* mode;
    std::string bytes;
    std::string tokens;
    const char* diagnostic; // a piece of the diagnostics, or ""
};

void PrintTo(const a_dump_case& c, std::ostream* os)
{
    *os << c.name;
}

const a_dump_case dump_cases[] = {
    {"splice", &c11, "in\\\nt x;\n", "int@1:1 identifier:x@2:3 ;@2:4 end of source@2:4", ""},
    {"splice with blanks in GNU mode", &gnu_c, "a\\  \nb\n", "identifier:ab@1:1 end of source@2:1",
     "warning"},
    {"trigraphs", &c_trigraphs, "a ??( 1 ??) ??!??! b\n",
     "identifier:a@1:1 [@1:3 int constant:1=1/ik5@1:7 ]@1:9 ||@1:13 identifier:b@1:20 end of source@1:20", ""},
    {"trigraphs off", &c11, "a ??( b\n", "identifier:a@1:1 ?@1:3 ?@1:4 (@1:5 identifier:b@1:7 end of source@1:7",
     "warning #1406"},
    {"CR/LF", &c11, "a\r\nb\r\n", "identifier:a@1:1 identifier:b@2:1 end of source@2:1", ""},
    {"NUL byte", &c11, std::string("a\0b\n", 4), "identifier:a@1:1 identifier:b@1:3 end of source@1:3",
     "#"},
    {"long line", &c11, std::string(10000, 'x') + " + 12\n",
     ("identifier:" + std::string(10000, 'x') + "@1:1 +@1:10002 int constant:12=12/ik5@1:10004 end of source@1:10005"),
     ""},
    {"digraphs", &c11, "<: :> <% %> a\n", "[@1:1 ]@1:4 {@1:7 }@1:10 identifier:a@1:13 end of source@1:13", ""},
    {"<:: in C++11", &cpp11, "a<::b>\n",
     "identifier:a@1:1 <@1:2 ::@1:3 identifier:b@1:5 >@1:6 end of source@1:6", ""},
    {"<:: in C++98", &cpp98, "a<::b>\n",
     "identifier:a@1:1 [@1:2 :@1:4 identifier:b@1:5 >@1:6 end of source@1:6", "warning #722"},
    {"integers", &c11, "0 7 017 0x1fu 1l 08\n",
     "int constant:0=0/ik5@1:1 int constant:7=7/ik5@1:3 int constant:017=15/ik5@1:5 "
     "int constant:0x1fu=31/ik6@1:9 int constant:1l=1/ik7@1:15 int constant:08=8/ik5@1:18 end of source@1:19",
     "error #24"},
    {"characters and strings", &c11, "'a' L'b' \"xy\", u8\"z\", L\"w\"\n",
     "char constant:'a'=97/ik5@1:1 char constant:L'b'=98/ik5@1:5 string literal=3B@1:10 ,@1:14 "
     "string literal=2B@1:16 ,@1:21 string literal=8B@1:23 end of source@1:26",
     ""},
    {"adjacent strings", &c11, "\"ab\" \"cd\";\n", "string literal=5B@1:1 ;@1:10 end of source@1:10", ""},
    {"adjacent strings over lines", &c11, "x \"ab\"\n\n  \"c\" y\n",
     "identifier:x@1:1 string literal=4B@1:3 identifier:y@3:7 end of source@3:7", ""},
    {"string at the end of source", &c11, "\"ab\"\n", "string literal=3B@1:1 end of source@1:4", ""},
    {"wide after plain without mixed joining", &c11, "\"ab\" L\"cd\" x\n",
     "string literal@1:1 identifier:x@1:12 end of source@1:12", "error #1282"},
    {"UTF-8 after UTF-16", &c11, "u\"ab\" u8\"cd\"\n", "string literal@1:1 end of source@1:12", "error #1282"},
    {"sharp mid-line", &c11, "a # b\n", "identifier:a@1:1 error:#@1:3 identifier:b@1:5 end of source@1:5",
     "error #10"},
    {"sharp after a number", &c11, "1 %: b\n", "int constant:1=1/ik5@1:1 error:%:@1:3 identifier:b@1:6 end of source@1:6",
     "error #10"},
    {"sharp first on its line: a null directive", &c11, "a\n #\n", "identifier:a@1:1 end of source@2:2", ""},
    {"unrecognised character", &c11, "a ` b\n", "identifier:a@1:1 error:`@1:3 identifier:b@1:5 end of source@1:5",
     "error #7"},
    {"comments", &c11, "a /* x\n y */ b // z\nc\n",
     "identifier:a@1:1 identifier:b@2:7 identifier:c@3:1 end of source@3:1", ""},
};

class TokenDump : public GetToken, public ::testing::WithParamInterface<a_dump_case> {};

TEST_P(TokenDump, KindSpellingAndPlaceOfEveryToken)
{
    const a_dump_case& c = GetParam();
    EXPECT_EQ(dump(*c.mode, c.bytes), c.tokens);
    std::string out = diagnostics();
    if (*c.diagnostic != '\0') {
        EXPECT_NE(out.find(c.diagnostic), std::string::npos) << out;
    } else {
        EXPECT_EQ(out, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, TokenDump, ::testing::ValuesIn(dump_cases));

TEST_F(GetToken, SequenceNumbersStepByTwo)
{
    set_mode(c11);
    open("a b c\n");
    unsigned first = (get_token(), curr_token_sequence_number);
    EXPECT_EQ((get_token(), curr_token_sequence_number), first + 2);
    EXPECT_EQ(last_token_sequence_number_of_token, first + 2);
    EXPECT_EQ((get_token(), curr_token_sequence_number), first + 4);
}

TEST_F(GetToken, LookAheadLeavesTheCurrentTokenAlone)
{
    set_mode(c11);
    open("a 1 c d\n");
    get_token();
    a_source_position pos = pos_curr_token;
    unsigned seq = curr_token_sequence_number;
    error_position = pos;
    unsigned next_seq = 0;
    a_symbol_header* header = nullptr;
    EXPECT_EQ(next_token_full(&next_seq, &header), tok_int_constant);
    EXPECT_EQ(next_seq, seq + 2);
    EXPECT_EQ(header, nullptr);
    a_token_kind second = tok_error;
    EXPECT_EQ(next_two_tokens(tok_int_constant, &second), tok_int_constant);
    EXPECT_EQ(second, tok_identifier);
    EXPECT_EQ(curr_token, tok_identifier);
    EXPECT_EQ(curr_token_sequence_number, seq);
    EXPECT_EQ(memcmp(&pos_curr_token, &pos, sizeof pos), 0);
    EXPECT_EQ(memcmp(&error_position, &pos, sizeof pos), 0);
    // The tokens read ahead come once, with the numbers they were scanned with; nothing twice.
    EXPECT_EQ((get_token(), describe()), "int constant=1/ik5@1:3");
    EXPECT_EQ(curr_token_sequence_number, seq + 2);
    EXPECT_EQ(next_token_full(nullptr, &header), tok_identifier);
    EXPECT_STREQ(header->identifier, "c");
    EXPECT_EQ((get_token(), describe()), "identifier:c@1:5");
    EXPECT_EQ(curr_token_sequence_number, seq + 4);
    EXPECT_EQ((get_token(), describe()), "identifier:d@1:7");
    EXPECT_EQ(curr_token_sequence_number, seq + 6);
    EXPECT_EQ(get_token(), tok_end_of_source);
}

TEST_F(GetToken, NewlineOfADirectiveIsNotReadPast)
{
    set_mode(c11);
    open("a\nb\n");
    in_preprocessing_directive = 1;
    get_token();
    EXPECT_EQ(get_token(), tok_newline);
    unsigned seq = 0;
    EXPECT_EQ(next_token_full(&seq, nullptr), tok_newline);
    EXPECT_EQ(seq, curr_token_sequence_number);
    a_token_kind second = tok_error;
    EXPECT_EQ(next_two_tokens(tok_newline, &second), tok_newline);
    EXPECT_EQ(second, (a_token_kind)0);
}

TEST_F(GetToken, UngetReturnsTheSameTokenAgain)
{
    set_mode(c11);
    open("x = 5;\n");
    get_token();
    get_token();
    std::string eq = describe();
    unsigned seq = curr_token_sequence_number;
    unget_token();
    EXPECT_EQ(describe(), "=@1:3");
    EXPECT_EQ(curr_token_sequence_number, seq);
    EXPECT_EQ((get_token(), describe()), eq);
    EXPECT_EQ(curr_token_sequence_number, seq);
    EXPECT_EQ((get_token(), describe()), "int constant:5=5/ik5@1:5");
    EXPECT_EQ((get_token(), describe()), ";@1:6");
}

TEST_F(GetToken, ColonColonSplitsInC_PlusPlus)
{
    set_mode(cpp11);
    open("a::b\n");
    int pending = 0;
    get_token_with_colon_separation(&pending);
    EXPECT_EQ(get_token_with_colon_separation(&pending), tok_colon);
    unsigned seq = curr_token_sequence_number;
    EXPECT_EQ(pos_curr_token.column, 2);
    EXPECT_EQ(get_token_with_colon_separation(&pending), tok_colon);
    EXPECT_EQ(curr_token_sequence_number, seq + 1);
    EXPECT_EQ(pos_curr_token.column, 3);
    EXPECT_EQ(get_token_with_colon_separation(&pending), tok_identifier);
    EXPECT_EQ(curr_token_sequence_number, seq + 2);
}

TEST_F(GetToken, RightShiftSplitsIntoTwoClosingAngles)
{
    set_mode(cpp11);
    open("a>>b\n");
    get_token();
    EXPECT_EQ(get_token(), tok_rshift);
    unsigned seq = curr_token_sequence_number;
    replace_right_shift_by_two_closing_angle_brackets();
    EXPECT_EQ(describe(), ">@1:2");
    EXPECT_EQ(curr_token_sequence_number, seq);
    EXPECT_EQ((get_token(), describe()), ">@1:2");
    EXPECT_EQ(curr_token_sequence_number, seq + 1);
    EXPECT_EQ((get_token(), describe()), "identifier:b@1:4");
    EXPECT_EQ(curr_token_sequence_number, seq + 2);
}

TEST_F(GetToken, ReusableCacheReadsTheSameTokensEveryTime)
{
    set_mode(c11);
    open("f ( 1 , x ) ; after\n");
    a_token_cache cache;
    clear_token_cache(&cache, 1);
    get_token();
    while (get_token() != tok_semicolon) {
        cache_curr_token(&cache);
    }
    terminate_token_cache(&cache);
    std::string semicolon = describe();
    for (int pass = 0; pass < 3; ++pass) {
        rescan_reusable_cache(&cache);
        std::string seen = describe();
        while (get_token() != tok_end_of_source) {
            seen += " " + describe();
        }
        EXPECT_EQ(seen, "(@1:3 int constant=1/ik5@1:5 ,@1:7 identifier:x@1:9 )@1:11") << pass;
        EXPECT_EQ((get_token(), describe()), semicolon) << pass;
    }
    // Consumable copies come next, then the token that was current, then the source goes on.
    rescan_copy_of_cache(&cache);
    std::string seen = describe();
    while (get_token() != tok_identifier || std::string(locator_for_curr_id.header->identifier) != "after") {
        seen += " " + describe();
    }
    EXPECT_EQ(seen, "(@1:3 int constant=1/ik5@1:5 ,@1:7 identifier:x@1:9 )@1:11 ;@1:13");
    EXPECT_NE(cache.first, nullptr);
    discard_token_cache(&cache);
}

TEST_F(GetToken, CopiedStretchEndsWithTheFirstHalfOfARightShift)
{
    set_mode(cpp11);
    open("A<B<int>> x\n");
    a_token_cache cache;
    clear_token_cache(&cache, 0);
    unsigned shift_seq = 0;
    while (get_token() != tok_end_of_source) {
        if (curr_token == tok_rshift) {
            shift_seq = curr_token_sequence_number;
        }
        cache_curr_token(&cache);
    }
    a_token_cache copy;
    clear_token_cache(&copy, 0);
    copy_tokens_from_cache(&cache, cache.first->next->next->seq, shift_seq + 1, 1, &copy);
    std::string kinds;
    for (a_cached_token* t = copy.first; t != nullptr; t = t->next) {
        kinds += std::string(kinds.empty() ? "" : " ") + token_names[t->kind];
    }
    EXPECT_EQ(kinds, "identifier < int >");
    discard_token_cache(&copy);
    discard_token_cache(&cache);
}

TEST_F(GetToken, RemovingTheLastTokenKeepsTheCacheAppendable)
{
    set_mode(c11);
    open("a b c\n");
    a_token_cache cache;
    clear_token_cache(&cache, 0);
    for (int i = 0; i < 2; ++i) {
        get_token();
        cache_curr_token(&cache);
    }
    remove_token_from_cache(cache.last, &cache.first->next, &cache);
    EXPECT_EQ(cache.last, cache.first);
    get_token();
    cache_curr_token(&cache);
    EXPECT_EQ(cache.first->next, cache.last);
    EXPECT_STREQ(cache.last->extra.locator.header->identifier, "c");
    remove_token_from_cache(cache.first->next, &cache.first->next, &cache);
    remove_token_from_cache(cache.first, &cache.first, &cache);
    EXPECT_EQ(cache.first, nullptr);
    EXPECT_EQ(cache.last, nullptr);
}

} // namespace

namespace {

using namespace lexer_test;

// Seeded random sources made of the pieces that stress the line reader and the scanner: every
// source ends in an end of source after at most one token per byte, and no token lies before
// the previous one.
TEST_F(GetToken, RandomSourcesEndAndKeepTheirTokensInOrder)
{
    static const char* const pieces[] = {
        "a",    "1",   " ",     "\\\n", "\\ \n", "??/\n", "??=",  "??(", "\r",   "\r\n", "\n",   "\"",
        "'",    "/*",  "*/",    "//",   "<:",    "%:",    "#",    "0x",  "1e",   ".",    "u8\"", "R\"(",
        ")\"",  "L'",  "\\",    "`",    "$",     "<::",   ">>",   "...", "1'0",  "0x1p", "\t",   "\f",
        "\\u00e9", "\\U0001F6", "\xc3\xa9", "\xe2\x82", "u\"", "L\"", "7i",
    };
    constexpr size_t piece_count = sizeof pieces / sizeof pieces[0];
    unsigned seed = 2909;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    long saved_error_limit = error_limit;
    error_limit = 1L << 40; // random text is mostly errors
    for (int round = 0; round < 40; ++round) {
        std::string bytes;
        size_t pieces_wanted = 20 + next() % 200;
        for (size_t i = 0; i < pieces_wanted; ++i) {
            unsigned pick = next() % (piece_count + 3);
            if (pick == piece_count) {
                bytes += std::string(1, '\0');
            } else if (pick == piece_count + 1) {
                bytes += std::string(3000 + next() % 8000, 'x');
            } else if (pick == piece_count + 2) {
                bytes += std::string(1, (char)(0x80 + next() % 0x80));
            } else {
                bytes += pieces[pick];
            }
        }
        set_mode(round % 2 ? c_trigraphs : gnu_c);
        raw_string_literals_enabled = round % 3 == 0;
        universal_character_names_allowed = round % 5 != 0;
        gnu_imaginary_literals_allowed = round % 2;
        // Multibyte characters decoded by UTF-8, or refused by the C locale.
        multibyte_chars = round % 3 != 2;
        setlocale(LC_CTYPE, round % 3 == 1 ? "C.UTF-8" : "C");
        digit_separators_enabled = round % 4 == 0;
        hex_floating_point_constants_allowed = 1;
        open_primary(file("r" + std::to_string(round) + ".c", bytes));
        read_logical_source_line(1, 0);
        size_t tokens = 0;
        a_place last{"", 0, 0};
        while (get_token() != tok_end_of_source) {
            ASSERT_LE(++tokens, bytes.size() + 1) << "round " << round;
            a_place p = place_at_position(pos_curr_token);
            EXPECT_TRUE(p.line > last.line || (p.line == last.line && p.column > last.column))
                << "round " << round << " token " << tokens << " at " << p << " after " << last;
            last = p;
        }
        diagnostics();
        // Every round is a unit of its own: its line numbers start again, so the records of the
        // rounds before must not answer for them.
        il_header.source_files = nullptr;
        il_header.primary_source_file = nullptr;
        il_header.seq_number_lookup_entries = nullptr;
        il_header.num_seq_number_lookup_entries = 0;
        il_seq_init();
        il_seq_trans_unit_init();
        input_stack_cleanup();
        source_lines_cleanup();
        source_lines_one_time_init();
        input_stack_trans_unit_init();
        source_lines_trans_unit_init(1);
    }
    error_limit = saved_error_limit;
    setlocale(LC_CTYPE, "C");
    multibyte_chars = 0;
    gnu_imaginary_literals_allowed = 0;
    raw_string_literals_enabled = 0;
    digit_separators_enabled = 0;
    hex_floating_point_constants_allowed = 0;
}

} // namespace

namespace {

using namespace lexer_test;

TEST_F(GetToken, JoinedStringsAgreeWithTheCrossCompiler)
{
    universal_character_names_allowed = 1;
    mixed_string_concat_enabled = 1;
    auto rows = read_literal_rows("joined_strings_sparc64.txt", '\t');
    ASSERT_GE(rows.size(), 6u);
    std::string text;
    for (const auto& row : rows) {
        text += row.first + " ;\n";
    }
    set_mode(gnu_c);
    open(text);
    for (const auto& [run, bytes] : rows) {
        ASSERT_EQ(get_token(), tok_string_literal) << run;
        EXPECT_EQ(string_constant_hex(), bytes) << run;
        EXPECT_EQ(get_token(), tok_semicolon) << run;
    }
    EXPECT_EQ(get_token(), tok_end_of_source);
    EXPECT_EQ(diagnostics(), "");
}

// The strings read ahead to be joined are recorded once, as the one joined string, and the
// token after them in its place.
TEST_F(GetToken, RecordingStateHoldsTheJoinedStringOnce)
{
    set_mode(c11);
    open("a \"b\" \"c\" d e\n");
    push_lexical_state_stack();
    begin_caching_fetched_tokens(0);
    while (get_token() != tok_end_of_source) {
    }
    end_caching_fetched_tokens();
    std::string kinds;
    unsigned last_seq = 0;
    for (const a_cached_token* t = curr_lexical_state_stack_entry->fetched_tokens.first; t != nullptr; t = t->next) {
        kinds += std::string(kinds.empty() ? "" : " ") + token_names[t->kind];
        EXPECT_GT(t->seq, last_seq);
        last_seq = t->seq;
        if (t->kind == tok_string_literal) {
            EXPECT_EQ(t->extra.constant->variant.string.length, 3u);
        }
    }
    EXPECT_EQ(kinds, "identifier string literal identifier identifier end of source");
    pop_lexical_state_stack();
}

// Look-ahead past a string sees the joined string and then the token after the run.
TEST_F(GetToken, LookAheadOverAJoinedString)
{
    set_mode(c11);
    open("a \"b\"\n\"c\" d\n");
    get_token();
    unsigned seq = 0;
    a_symbol_header* header = nullptr;
    EXPECT_EQ(next_token_full(&seq, &header), tok_string_literal);
    EXPECT_EQ((get_token(), describe()), "string literal=3B@1:3");
    EXPECT_EQ(next_token_full(&seq, &header), tok_identifier);
    EXPECT_EQ((get_token(), describe()), "identifier:d@2:5");
}

// Texts the random sources found converting to more than the scan counted: a trigraph
// backslash ending a line inside a raw string ("??/" and the newline are the raw text, the next
// line's first character kept) with more splices at its place, and a backslash before a NUL
// byte (the NUL character).
TEST_F(GetToken, RawTrigraphSpliceAndEscapedNulConvertWithinTheirCount)
{
    set_mode(c_trigraphs);
    raw_string_literals_enabled = 1;
    // Further splices at the same place follow the trigraph's.
    open("R\"(a??/\n\\\n\\\n\\\nbc)\" ;\n\"\\" + std::string(1, '\0') + "u\" ;\n");
    ASSERT_EQ(get_token(), tok_string_literal);
    EXPECT_EQ(string_constant_hex(), "613f3f2f0a5c0a5c0a5c0a626300");
    EXPECT_EQ(get_token(), tok_semicolon);
    ASSERT_EQ(get_token(), tok_string_literal);
    EXPECT_EQ(string_constant_hex(), "007500");
    EXPECT_EQ(get_token(), tok_semicolon);
    EXPECT_EQ(get_token(), tok_end_of_source);
    expect_diagnostic("#192");
    raw_string_literals_enabled = 0;
}

} // namespace
