// Skipping between tokens over real files: blanks, line and block comments across lines and
// files, NUL bytes, carriage returns, the end of a line inside a directive, and bad escapes.
#include "qvt/lexer/tests/lexer_fixture.h"

#include <string>
#include <vector>

#include "qvt/lexer/token_state.h"
#include "qvt/lexer/white_space.h"
#include "qvt/preproc/pp_state.h"

namespace {

using namespace lexer_test;

struct a_word {
    std::string text;
    a_place place;
    int skipped; // what was skipped before it (wsk_* bits)
    bool operator==(const a_word&) const = default;
};

std::ostream& operator<<(std::ostream& os, const a_word& w)
{
    return os << w.text << "@" << w.place << "/" << w.skipped;
}

class WhiteSpace : public Lexer {
protected:
    void TearDown() override
    {
        in_preprocessing_directive = 0;
        null_chars_allowed_in_source = 0;
        Lexer::TearDown();
    }

    // The runs of characters between skips, to the end of all source.
    std::vector<a_word> words()
    {
        std::vector<a_word> out;
        read_logical_source_line(1, 0);
        for (;;) {
            skip_white_space();
            if (after_end_of_all_source) {
                return out;
            }
            char* start = curr_char_loc;
            std::string text;
            while (*curr_char_loc != ' ' && *curr_char_loc != '\0' && *curr_char_loc != '/' &&
                   *curr_char_loc != '\r') {
                text += *curr_char_loc++;
            }
            if (text.empty()) {
                text += *curr_char_loc++;
            }
            out.push_back({text, place_at(start), kind_of_white_space_skipped});
        }
    }
};

TEST_F(WhiteSpace, CommentsAndBlanksBetweenWords)
{
    file("inc.h", "in /* never closed\nstill comment\n");
    open_primary(file("a.c", "a /* c */ b // x\n  c/**/d\ne /* two\nlines */ f\ng\n"));
    std::vector<a_word> expected = {
        {"a", {"a.c", 1, 1}, 0},
        {"b", {"a.c", 1, 11}, wsk_comment | wsk_white_space},
        {"c", {"a.c", 2, 3}, wsk_comment | wsk_white_space},
        {"d", {"a.c", 2, 8}, wsk_comment},
        {"e", {"a.c", 3, 1}, wsk_white_space},
        {"f", {"a.c", 4, 10}, wsk_comment | wsk_white_space},
        {"g", {"a.c", 5, 1}, wsk_white_space},
    };
    EXPECT_EQ(words(), expected);
    EXPECT_EQ(diagnostics(), "");
}

TEST_F(WhiteSpace, AnUnclosedCommentEndsItsFileNormally)
{
    add_to_include_search_path(keep(directory), 0);
    file("inc.h", "in /* never\nclosed\n");
    open_primary(file("a.c", "before\nafter\n"));
    read_logical_source_line(1, 0);
    skip_white_space();
    ASSERT_EQ(open_file_and_push_input_stack("inc.h", 1, 1, 0, 0, 0, 0, 0, 0, nullptr), 1);
    curr_char_loc += 6; // past "before"
    std::vector<std::string> seen;
    for (;;) {
        skip_white_space();
        if (after_end_of_all_source) {
            break;
        }
        seen.push_back(std::string(1, *curr_char_loc) + "@" + place_at(curr_char_loc).file);
        while (*curr_char_loc != ' ' && *curr_char_loc != '\0') {
            ++curr_char_loc;
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"i@inc.h", "a@a.c"}));
    std::string text = diagnostics();
    EXPECT_NE(text.find("inc.h\", line 1 (col. 4): error #6: comment unclosed at end of file"), std::string::npos)
        << text;
}

TEST_F(WhiteSpace, NestedCommentsNulBytesAndCarriageReturns)
{
    open_primary(file("a.c", std::string("a /* /* */ b\0c d\re\n", 19)));
    std::vector<a_word> got = words();
    ASSERT_EQ(got.size(), 5u) << ::testing::PrintToString(got);
    EXPECT_EQ(got[2], (a_word{"c", {"a.c", 1, 14}, wsk_white_space}));
    EXPECT_EQ(got[4].text, "e");
    std::string text = diagnostics();
    EXPECT_NE(text.find("line 1 (col. 6): warning #9: \"/*\" within comment"), std::string::npos) << text;
    EXPECT_NE(text.find("line 1 (col. 13): error #861: invalid character in input line"), std::string::npos)
        << text;
    null_chars_allowed_in_source = 1;
    source_lines_trans_unit_init(0); // a second unit
    open_primary(file("b.c", std::string("x\0y\n", 4)));
    words();
    text = diagnostics();
    EXPECT_NE(text.find("line 1 (col. 2): warning #1192: null (zero) character in input line ignored"),
              std::string::npos)
        << text;
}

TEST_F(WhiteSpace, TheEndOfALineStopsTheSkipInADirective)
{
    open_primary(file("a.c", "# define x  \nnext\n"));
    read_logical_source_line(1, 0);
    in_preprocessing_directive = 1;
    curr_char_loc = strstr(curr_source_line, "x") + 1;
    skip_white_space();
    EXPECT_EQ(curr_char_loc[0], '\0');
    EXPECT_EQ(curr_char_loc[1], (char)lec_end_of_line);
    in_preprocessing_directive = 0;
    skip_white_space();
    EXPECT_EQ(line_text(), "next");
    EXPECT_EQ(curr_char_loc, curr_source_line);
}

TEST_F(WhiteSpace, ReservedEscapesArePassedAndOthersAreInternalErrors)
{
    open_primary(file("a.c", "......x\n"));
    read_logical_source_line(1, 0);
    curr_source_line[0] = '\0';
    curr_source_line[1] = 7;
    curr_source_line[2] = '\0';
    curr_source_line[3] = (char)lec_token_boundary;
    curr_source_line[4] = ' ';
    curr_source_line[5] = '\t';
    curr_source_line[6] = 'x';
    skip_white_space();
    EXPECT_EQ(curr_char_loc, curr_source_line + 6);
    curr_source_line[0] = '\0';
    curr_source_line[1] = 9;
    curr_char_loc = curr_source_line;
    EXPECT_IL_ICE(skip_white_space(), "skip_white_space: bad lexical escape");
}

} // namespace
