// Macro-expansion modifications of the current line: the character they replace, nesting and
// parents, lookups that survive a growth of the line buffer, text maps, and positions of places
// in expanded text.
#include "qvt/lexer/tests/lexer_fixture.h"

#include <cstring>

namespace {

using namespace lexer_test;

class LineModifs : public Lexer {
protected:
    char outer_text[16] = "1 + g(2)";
    char inner_text[16] = "(2*2)";

    void SetUp() override
    {
        Lexer::SetUp();
        open_primary(file("a.c", "int v = f(x) ;\n"));
        read_logical_source_line(1, 0);
    }

    char* in_line(const char* text) { return strstr(curr_source_line, text); }
};

TEST_F(LineModifs, AModificationReplacesItsCharacterUntilRemoved)
{
    char* place = in_line("f(x)");
    a_source_line_modif* m = add_source_line_modif(place, 4, outer_text, outer_text + 7);
    EXPECT_EQ(*place, '\n');
    EXPECT_TRUE(has_nested_source_line_modif(place));
    EXPECT_EQ(nested_source_line_modif(place), m);
    EXPECT_FALSE(has_nested_source_line_modif(place + 1));
    EXPECT_EQ(source_line_modif_list, m);
    rem_source_line_modif(m);
    EXPECT_EQ(*place, 'f');
    EXPECT_FALSE(has_nested_source_line_modif(place));
    EXPECT_EQ(source_line_modif_list, nullptr);
    free_source_line_modif(&m);
    EXPECT_EQ(m, nullptr);
    // The record is reused with every field set again.
    a_source_line_modif* again = add_source_line_modif(place, 4, outer_text, outer_text + 7);
    EXPECT_EQ(again->parent, nullptr);
    EXPECT_EQ(again->concatenations, nullptr);
    EXPECT_EQ(again->sequence_id, 2);
}

TEST_F(LineModifs, NestedExpansionsKnowTheirParents)
{
    a_source_line_modif* outer = add_source_line_modif(in_line("f(x)"), 4, outer_text, outer_text + 7);
    char* inner_place = strstr(outer_text, "(2)");
    a_source_line_modif* inner = add_source_line_modif(inner_place, 3, inner_text, inner_text + 4);
    EXPECT_EQ(f_parent_source_line_modif(inner), outer);
    EXPECT_EQ(f_parent_source_line_modif(outer), nullptr);
    EXPECT_TRUE(inner->flags & slm_parent_known);
    // A lookup moves what it finds to the front, unless it is fixed in place.
    EXPECT_EQ(assoc_source_line_modif_full(outer_text + 2, 0), outer);
    EXPECT_EQ(source_line_modif_list, outer);
    inner->flags |= slm_fixed_in_list;
    EXPECT_EQ(assoc_source_line_modif_full(inner_text + 4, 0), inner);
    EXPECT_EQ(source_line_modif_list, outer);
    EXPECT_EQ(assoc_source_line_modif_full(inner_text + 5, 1), nullptr);
    EXPECT_IL_ICE(assoc_source_line_modif_full(inner_text + 5, 0), "assoc_source_line_modif");
    a_concatenation_record* tail = nullptr;
    add_concatenation_record(&inner->concatenations, &tail, inner_text + 1, nullptr);
    add_concatenation_record(&inner->concatenations, &tail, inner_text + 3, nullptr);
    ASSERT_NE(inner->concatenations->next, nullptr);
    EXPECT_EQ(inner->concatenations->next->place, inner_text + 3);
    // A new line releases them all and writes the replaced characters back.
    read_logical_source_line(1, 0);
    EXPECT_EQ(source_line_modif_list, nullptr);
    EXPECT_EQ(outer_text[5], '(');
}

TEST_F(LineModifs, OneLineStartModificationExceptAtTheEndOfAFile)
{
    a_source_line_modif* m = add_source_line_modif(nullptr, 0, outer_text, outer_text + 7);
    EXPECT_EQ(line_start_source_line_modif, m);
    EXPECT_IL_ICE(add_source_line_modif(nullptr, 0, inner_text, inner_text + 4), "add_source_line_modif: two line starts");
    at_end_of_source_file = 1;
    a_source_line_modif* second = add_source_line_modif(nullptr, 0, inner_text, inner_text + 4);
    at_end_of_source_file = 0;
    EXPECT_EQ(line_start_source_line_modif, second);
    rem_source_line_modif(second);
    EXPECT_EQ(line_start_source_line_modif, nullptr);
    rem_source_line_modif(m);
    EXPECT_EQ(source_line_modif_list, nullptr);
}

TEST_F(LineModifs, TheHashTableFollowsTheLineBufferWhenItGrows)
{
    char* place = in_line("f(x)");
    size_t offset = (size_t)(place - curr_source_line);
    a_source_line_modif* m = add_source_line_modif(place, 4, outer_text, outer_text + 7);
    expand_curr_source_line();
    char* moved = curr_source_line + offset;
    EXPECT_EQ(m->place, moved);
    EXPECT_EQ(nested_source_line_modif(moved), m);
    rem_source_line_modif(m);
    EXPECT_EQ(*moved, 'f');
}

TEST_F(LineModifs, TextMapLookups)
{
    a_source_line_modif* m = add_source_line_modif(in_line("f(x)"), 4, outer_text, outer_text + 7);
    a_macro_text_map_entry entries[] = {{0, 5, 10, 1}, {3, 6, 1, 2}, {6, 0, 40, 3}};
    m->text_map = a_macro_text_map{3, 3, 0, entries};
    struct {
        int offset;
        unsigned seq;
        unsigned short column;
        unsigned invocation;
    } cases[] = {{0, 5, 10, 1}, {2, 5, 12, 1}, {3, 6, 1, 2}, {5, 6, 3, 2},
                 // An offset equal to that of an entry with no position belongs to the one before.
                 {6, 6, 4, 2}};
    for (const auto& c : cases) {
        unsigned seq = 0;
        unsigned short column = 0;
        unsigned invocation = 0;
        get_source_pos_from_macro_text_map(m, outer_text + c.offset, &seq, &column, &invocation);
        EXPECT_EQ(seq, c.seq) << c.offset;
        EXPECT_EQ(column, c.column) << c.offset;
        EXPECT_EQ(invocation, c.invocation) << c.offset;
    }
    EXPECT_IL_ICE(
        {
            unsigned seq;
            unsigned short column;
            unsigned invocation;
            get_source_pos_from_macro_text_map(m, outer_text + 7, &seq, &column, &invocation);
        },
        "get_source_pos_from_macro_text_map: offset not found");
}

TEST_F(LineModifs, PlacesInExpandedTextTakeTheInvocationsPosition)
{
    a_source_line_modif* outer = add_source_line_modif(in_line("f(x)"), 4, outer_text, outer_text + 7);
    a_macro_text_map_entry outer_map[] = {{0, 99, 7, 1}, {8, 0, 0, 0}};
    outer->text_map = a_macro_text_map{2, 2, 0, outer_map};
    a_source_line_modif* inner = add_source_line_modif(strstr(outer_text, "(2)"), 3, inner_text, inner_text + 4);
    a_macro_text_map_entry inner_map[] = {{0, 98, 3, 2}, {5, 0, 0, 0}};
    inner->text_map = a_macro_text_map{2, 2, 0, inner_map};
    a_source_position pos;
    conv_line_loc_to_source_pos(inner_text + 2, &pos);
    // The outermost invocation, f(x) at column 9 of the line; the text came from 98:5.
    EXPECT_EQ(pos.seq, curr_seq_number);
    EXPECT_EQ(pos.column, 9);
    EXPECT_EQ(pos.alt_seq, 98u);
    EXPECT_EQ(pos.alt_column, 5);
    EXPECT_EQ(pos.macro_invocation, 2u);
    // A computed position answers for its text's first and last characters.
    inner->flags |= slm_has_computed_position;
    inner->computed_position = a_source_position{curr_seq_number, 20, 0, 0, 0};
    inner->place = nullptr; // no place in the line: the last character counts on from the first
    conv_line_loc_to_source_pos(inner_text, &pos);
    EXPECT_EQ(pos.column, 20);
    conv_line_loc_to_source_pos(inner_text + 4, &pos);
    EXPECT_EQ(pos.column, 24);
    EXPECT_IL_ICE(conv_line_loc_to_source_pos(inner_text + 2, &pos), "place inside a computed-position text");
}

} // namespace
