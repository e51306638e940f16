// The lexer's start-up: character tables from the locale in force (C and a one-byte Cyrillic
// locale), and the opening of a translation unit's source with its pre-include files.
#include "qvt/lexer/tests/lexer_fixture.h"

#include <clocale>

#include "qvt/control/fe_init.h"
#include "qvt/lexer/lexer_lifecycle.h"
#include "qvt/transunit/pch_state.h"
#include "qvt/transunit/trans_units.h"

namespace {

using namespace lexer_test;

class LexerStart : public Lexer {
protected:
    void TearDown() override
    {
        setlocale(LC_ALL, "C");
        allow_dollar_in_id_chars = 0;
        multibyte_chars_in_source_enabled = 0;
        C_dialect = C_dialect_c;
        macro_preinclude_file_list = nullptr;
        preinclude_file_list = nullptr;
        next_preinclude_file = nullptr;
        curr_translation_unit = nullptr;
        Lexer::TearDown();
    }

    static int id(int byte) { return is_id_char[char_table_index((char)byte)]; }
};

TEST_F(LexerStart, IdentifierTablesFollowTheLocaleAndTheSettings)
{
    struct {
        const char* locale;
        int dollar;
        int multibyte;
        int cyrillic_a; // 0xC1 in KOI8-R
        int dollar_sign;
    } cases[] = {
        {"C", 0, 0, 0, 0},
        {"C", 1, 0, 0, 1},
        {"ru_RU.KOI8-R", 0, 0, 1, 0},
        {"ru_RU.KOI8-R", 0, 1, 0, 0},
        {"C.UTF-8", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        ASSERT_NE(setlocale(LC_ALL, c.locale), nullptr) << c.locale;
        allow_dollar_in_id_chars = c.dollar;
        multibyte_chars_in_source_enabled = c.multibyte;
        lexical_one_time_init();
        EXPECT_EQ(id(0xC1), c.cyrillic_a) << c.locale << c.multibyte;
        EXPECT_EQ(id('$'), c.dollar_sign) << c.locale;
        EXPECT_EQ(id('a'), 1);
        EXPECT_EQ(id('_'), 1);
        EXPECT_EQ(id('9'), 1);
        EXPECT_EQ(id('['), 0);
        // Latin-1 letters for universal names and Unicode files, whatever the locale.
        EXPECT_EQ(is_id_char_no_mbc[char_table_index((char)0xC1)], 1);
        EXPECT_EQ(is_id_char_no_mbc[char_table_index((char)0xD7)], 0); // the multiplication sign
        EXPECT_EQ(is_id_char_no_mbc[char_table_index((char)0xA0)], 0);
        EXPECT_EQ(is_id_char_no_mbc[char_table_index('$')], c.dollar);
    }
}

TEST_F(LexerStart, EndsOfIdentifiersNumbersAndRawDelimiters)
{
    C_dialect = C_dialect_c;
    lexical_one_time_init();
    auto ends_id = [](char c) { return char_ends_id[char_table_index(c)]; };
    auto ends_number = [](char c) { return char_ends_number[char_table_index(c)]; };
    auto raw = [](char c) { return is_raw_string_delimiter_char[char_table_index(c)]; };
    for (char c : std::string(" \"#$%&'()*+,-./:;<=>?[]^{|}~", 28)) {
        EXPECT_EQ(ends_id(c), 1) << c;
    }
    EXPECT_EQ(ends_id('\0'), 1);
    EXPECT_EQ(ends_id('a'), 0);
    EXPECT_EQ(ends_id('@'), 0);
    EXPECT_EQ(ends_number('.'), 0);
    EXPECT_EQ(ends_number('\''), 0);
    EXPECT_EQ(ends_number('+'), 1);
    for (char c : std::string("az09_{}[]#<>%:;.?*+-/^&|~!=,\"'")) {
        EXPECT_EQ(raw(c), 1) << c;
    }
    for (char c : std::string(" ()\\\t$@")) {
        EXPECT_EQ(raw(c), 0) << c;
    }
    EXPECT_EQ(pp_lexical_category[char_table_index(':')], 1);
    EXPECT_EQ(pp_lexical_category[char_table_index('x')], 2);
    EXPECT_EQ(pp_lexical_category[char_table_index('.')], 2);
    EXPECT_EQ(pp_lexical_category[char_table_index(';')], 1);
    EXPECT_EQ(pp_lexical_category[char_table_index('+')], 3);
    C_dialect = C_dialect_cplusplus;
    lexical_one_time_init();
    EXPECT_EQ(pp_lexical_category[char_table_index(':')], 3);
}

TEST_F(LexerStart, TheUnitsSourceOpensAfterItsPreincludes)
{
    lexical_one_time_init();
    lexical_init();
    lexical_trans_unit_init();
    add_to_include_search_path(keep(directory), 0);
    file("m.h", "macro line\n");
    file("p.h", "pre line\n");
    std::string primary = file("a.c", "primary line\n");
    a_translation_unit unit{};
    unit.source_file_name = keep(primary);
    curr_translation_unit = &unit;
    a_preinclude_file* m = alloc_preinclude_file();
    m->file_name = "m.h";
    a_preinclude_file* p = alloc_preinclude_file();
    p->file_name = "p.h";
    macro_preinclude_file_list = m;
    preinclude_file_list = p;
    using_a_pch_file = 0;
    // Pre-includes are looked for where the compiler runs: here, beside the source.
    const char* saved_current_directory = current_directory_name;
    current_directory_name = keep(directory);
    fe_init_part_2();
    ASSERT_NE(il_header.primary_source_file, nullptr);
    EXPECT_STREQ(il_header.primary_source_file->file_name, primary.c_str());
    EXPECT_EQ(line_text(), "macro line");
    EXPECT_TRUE(curr_ise->flags & ise_is_macro_preinclude);
    // The end of a macro pre-include is left to the preprocessor, which pops it.
    EXPECT_EQ(read_logical_source_line(1, 0), 1);
    EXPECT_EQ(depth_input_stack, 1);
    pop_input_stack();
    read_logical_source_line(1, 0);
    EXPECT_EQ(line_text(), "pre line");
    EXPECT_TRUE(curr_ise->flags & ise_is_preinclude);
    EXPECT_FALSE(curr_ise->flags & ise_is_macro_preinclude);
    read_logical_source_line(1, 0);
    EXPECT_EQ(line_text(), "primary line");
    EXPECT_EQ(place_of("primary"), (a_place{"a.c", 1, 1}));
    EXPECT_EQ(diagnostics(), "");
    current_directory_name = saved_current_directory;
}

TEST_F(LexerStart, APrecompiledHeaderPrefixScanOpensTheSourceOnly)
{
    lexical_one_time_init();
    lexical_trans_unit_init();
    std::string primary = file("a.c", "first\n");
    a_translation_unit unit{};
    unit.source_file_name = keep(primary);
    curr_translation_unit = &unit;
    fe_init_for_pch_prefix_scan();
    EXPECT_EQ(depth_input_stack, 0);
    EXPECT_EQ(line_text(), "first");
    lexical_cleanup();
    EXPECT_EQ(curr_ise, nullptr);
}

} // namespace
