// Logical lines read from real files: splices (GNU and strict), trigraphs, CR/LF, NUL bytes,
// incomplete last lines and long lines, and the positions of places after every kind of change.
#include "qvt/lexer/tests/lexer_fixture.h"

#include <string>
#include <vector>

namespace {

using namespace lexer_test;

struct a_lines_case {
    const char* name;
    std::string bytes;
    int gnu;
    int trigraphs;
    std::vector<std::string> lines;
    std::vector<std::string> diagnostics; // each appears exactly once, in this order
};

const std::string nul(1, '\0');

void PrintTo(const a_lines_case& c, std::ostream* os)
{
    *os << c.name;
}

const a_lines_case lines_cases[] = {
    {"splice", "a\\\nb\nc\n", 0, 0, {"ab", "c"}, {}},
    {"splice_white_gnu", "a\\  \nb\n", 1, 0, {"ab"}, {"line 1 (col. 2): warning #1396: white space between backslash"}},
    {"splice_white_strict", "a\\ \t\nb\n", 0, 0, {"a\\ \t", "b"}, {"line 1 (col. 2): warning #1750: backslash-newline is not a line"}},
    {"double_splice", "a\\\n\\\nb\n", 0, 0, {"ab"}, {}},
    {"trigraphs", "??=define X ??/\n1 ??( ??) ??< ??> ??! ??' ??-\n", 0, 1, {"#define X 1 [ ] { } | ^ ~"}, {}},
    {"three_question_marks", "???=\n", 0, 1, {"?#"}, {}},
    {"trigraphs_off_warned_once", "a??=b\n??(\n", 0, 0, {"a??=b", "??("}, {"line 1 (col. 2): warning #1406: trigraph sequence ignored"}},
    {"crlf", "a\r\nb\r\r\n", 0, 0, {"a", "b"}, {}},
    {"lone_cr", "a\rb\n", 0, 0, {"a\rb"}, {}},
    {"splice_crlf", "a\\\r\nb\r\n", 0, 0, {"ab"}, {}},
    {"nul_bytes", "a" + nul + "b" + nul + "\n", 0, 0, {"a<NUL>b<NUL>"}, {}},
    {"no_final_newline", "a\nb", 0, 0, {"a", "b"}, {"line 2 (col. 2): warning #1: last line of file ends without a newline"}},
    {"backslash_at_end_strict", "a\\\n", 0, 0, {"a"}, {"line 1 (col. 2): error #2: last line of file ends with a backslash"}},
    {"backslash_at_end_gnu", "a\\\n", 1, 0, {"a"}, {"line 1 (col. 2): warning #2: last line of file ends with a backslash"}},
    {"empty_lines", "\n\n", 0, 0, {"", ""}, {}},
};

class LogicalLines : public Lexer, public ::testing::WithParamInterface<a_lines_case> {};

TEST_P(LogicalLines, ReadsTheLinesWithTheirDiagnostics)
{
    const a_lines_case& c = GetParam();
    gnu_mode = c.gnu;
    trigraphs_allowed = c.trigraphs;
    open_primary(file("a.c", c.bytes));
    EXPECT_EQ(read_all_lines(), c.lines);
    std::string text = diagnostics();
    size_t from = 0;
    for (const std::string& d : c.diagnostics) {
        size_t at = text.find(d, from);
        ASSERT_NE(at, std::string::npos) << d << " in\n" << text;
        EXPECT_EQ(text.find(d, at + 1), std::string::npos) << d << " twice in\n" << text;
        from = at + 1;
    }
    if (c.diagnostics.empty()) {
        EXPECT_EQ(text, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LogicalLines, ::testing::ValuesIn(lines_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LogicalLines, OldCKeepsTrigraphs)
{
    C_dialect = C_dialect_old_c;
    trigraphs_allowed = 1;
    open_primary(file("a.c", "??=\n"));
    EXPECT_EQ(read_all_lines(), std::vector<std::string>{"??="});
}

TEST_F(LogicalLines, PlacesAfterSplicesTrigraphsAndNulBytes)
{
    trigraphs_allowed = 1;
    open_primary(file("a.c", "x\nint a\\\n  = b\\\n;\n??=x y" + nul + "z w\nlast\r\n"));
    read_logical_source_line(1, 0);
    EXPECT_EQ(place_of("x"), (a_place{"a.c", 1, 1}));
    read_logical_source_line(1, 0);
    EXPECT_EQ(line_text(), "int a  = b;");
    EXPECT_EQ(place_of("int"), (a_place{"a.c", 2, 1}));
    EXPECT_EQ(place_of("a "), (a_place{"a.c", 2, 5}));
    // The continued parts count their columns from their own physical line.
    EXPECT_EQ(place_of("= b"), (a_place{"a.c", 3, 3}));
    EXPECT_EQ(place_of(";"), (a_place{"a.c", 4, 1}));
    read_logical_source_line(1, 0);
    // A trigraph takes three columns, a NUL byte one.
    EXPECT_EQ(place_of("#"), (a_place{"a.c", 5, 1}));
    EXPECT_EQ(place_of("x"), (a_place{"a.c", 5, 4}));
    EXPECT_EQ(place_of("y"), (a_place{"a.c", 5, 6}));
    EXPECT_EQ(place_of("z"), (a_place{"a.c", 5, 8}));
    EXPECT_EQ(place_of("w"), (a_place{"a.c", 5, 10}));
    read_logical_source_line(1, 0);
    EXPECT_EQ(place_of("t"), (a_place{"a.c", 6, 4}));
    // The end-of-line pair of a spliced line belongs to the last physical line.
    EXPECT_EQ(diagnostics(), "");
}

TEST_F(LogicalLines, ColumnsCountMultibyteCharactersOnce)
{
    open_primary(file("a.c", "\xc3\xa9\xc3\xa9 x \xe2\x82\xac y\n"));
    read_logical_source_line(1, 0);
    // The scanner records continuation bytes as it passes them.
    record_logical_char_info(curr_source_line + 1);
    record_logical_char_info(curr_source_line + 3);
    record_logical_char_info(curr_source_line + 8);
    record_logical_char_info(curr_source_line + 9);
    EXPECT_EQ(place_of("x"), (a_place{"a.c", 1, 4}));
    EXPECT_EQ(place_of("y"), (a_place{"a.c", 1, 8}));
    EXPECT_EQ(place_of("x"), (a_place{"a.c", 1, 4})); // again, from the remembered count
    EXPECT_EQ(f_logical_column_offset(curr_source_line + 1), 0u);
    EXPECT_EQ(f_logical_column_offset(curr_source_line + 2), 1u);
    EXPECT_EQ(f_logical_column_offset(curr_source_line + 100), 4u);
}

TEST_F(LogicalLines, LongLinesGrowTheBufferAndKeepTheirPlaces)
{
    // 10,000 characters with a splice and a trigraph near the end: the buffer doubles twice and
    // the recorded places move with it.
    trigraphs_allowed = 1;
    std::string long_line(9990, 'a');
    open_primary(file("a.c", long_line + "\\\nb??=c\nnext\n"));
    read_logical_source_line(1, 0);
    EXPECT_EQ(line_text(), long_line + "b#c");
    EXPECT_EQ((size_t)(after_end_of_curr_source_line - curr_source_line), 4 * initial_source_line_length);
    EXPECT_EQ(curr_source_line[-1], ' ');
    EXPECT_EQ(place_of("b"), (a_place{"a.c", 2, 1}));
    EXPECT_EQ(place_of("c"), (a_place{"a.c", 2, 5}));
    read_logical_source_line(1, 0);
    EXPECT_EQ(line_text(), "next");
    EXPECT_EQ(place_of("next"), (a_place{"a.c", 3, 1}));
}

TEST_F(LogicalLines, AppendingContinuesTheLineWithTheNextPhysicalLine)
{
    open_primary(file("a.c", "R\"(a\nb)\"\nc\n"));
    read_logical_source_line(1, 0);
    // The string scanner stands at the end of the first line and asks for the next one.
    curr_char_loc = curr_source_line + 4;
    add_orig_line_modif(olmk_raw_string_line_end, curr_char_loc)->value = seq_number_last_read + 1;
    curr_char_loc[0] = '\\';
    curr_char_loc[1] = 'n';
    curr_char_loc += 2;
    EXPECT_EQ(read_logical_source_line(0, 1), 0);
    EXPECT_EQ(line_text(), "R\"(a\\nb)\"");
    EXPECT_EQ(place_of("b)"), (a_place{"a.c", 2, 1}));
    read_logical_source_line(1, 0);
    EXPECT_EQ(line_text(), "c");
    EXPECT_EQ(place_of("c"), (a_place{"a.c", 3, 1}));
}

} // namespace
