// How diagnostics print: the primary line in its forms, subordinate entries, wrapping, the
// source echo with its caret, the three message languages and the colours.
#include <cstdlib>
#include <string>
#include <vector>

#include "qvt/control/tests/fe_diag_fixture.h"
#include "qvt/il/il_decl.h"
#include "qvt/preproc/macro_buffers.h"
#include "support/koi8.h"

namespace {

using fe_diag_test::at;
using fe_diag_test::FeDiag;
using fe_diag_test::seq_lines;

class FeDiagOutput : public FeDiag {};

TEST_F(FeDiagOutput, PrimaryLineInEachPositionForm)
{
    brief_diagnostics = 1; // no source echo here: the lines alone
    struct {
        a_source_position position;
        an_error_severity severity;
        int number;
        const char* expected;
    } cases[] = {
        {*at(2), es_error, 0,
         "vyq: \"a.c\", line 2: error: first argument must have integral "
         "type\n"},
        {*at(0), es_error, 0, "vyq: Error: first argument must have integral type\n"},
        {*at(0), es_warning, 0, "vyq: Warning: first argument must have integral type\n"},
        {*at(5), es_error, 0,
         "vyq: At end of source: error: first argument must have integral "
         "type\n"},
        {*at(1, 4), es_warning, 1,
         "vyq: \"a.c\", line 1 (col. 4): warning #3321: first argument "
         "must have integral type\n"},
    };
    for (const auto& c : cases) {
        display_error_number = c.number;
        pos_diagnostic(c.severity, (an_error_code)3321, &c.position);
        EXPECT_EQ(output(), c.expected);
    }
    EXPECT_EQ(total_errors, 3u);
    EXPECT_EQ(total_warnings, 2u);
}

TEST_F(FeDiagOutput, PromotionThresholdPrintsAndCountsWarningsAsErrors)
{
    brief_diagnostics = 1;
    error_promotion_threshold = 5;
    pos_warning((an_error_code)3331, at(0));
    EXPECT_EQ(output(), "vyq: Error: conversion from pointer to larger integer\n");
    EXPECT_EQ(total_errors, 1u);
    EXPECT_EQ(total_warnings, 0u);
}

TEST_F(FeDiagOutput, FillInsQuotesPositionsAndPercent)
{
    brief_diagnostics = 1;
    a_diagnostic* d = pos_st2_start_error(ec_cannot_open_file, at(0), "source", "my file.c");
    end_diagnostic(d);
    EXPECT_EQ(output(), "vyq: Error: cannot open source file \"my file.c\"\n");

    // A position in another file names it; in the same file only the line.
    seq_lines.push_back({&file_h, 9, 0, 0});
    a_diagnostic* e = pos_start_error(ec_cannot_open_file, at(1));
    add_string_fill_in(e, "x");
    add_string_fill_in(e, "y");
    a_diagnostic* m =
        create_diagnostic_entry(e, dk_macro_context, ec_in_macro_expansion, nullptr, es_suppressed);
    add_string_fill_in(m, "M");
    add_position_fill_in(m, at(6));
    a_diagnostic* n =
        create_diagnostic_entry(e, dk_macro_context, ec_in_macro_expansion, nullptr, es_suppressed);
    add_string_fill_in(n, "N");
    add_position_fill_in(n, at(3));
    end_diagnostic(e);
    EXPECT_EQ(output(), "vyq: \"a.c\", line 1: error: cannot open x file \"y\"\n"
                        " in expansion of macro \"M\" at line 9 of \"sys.h\"\n"
                        " in expansion of macro \"N\" at line 3\n");
}

TEST_F(FeDiagOutput, SubordinateEntriesAreIndented)
{
    brief_diagnostics = 0;
    a_diagnostic* d = pos_start_error((an_error_code)3321, at(0));
    str_add_diag_info(d, ec_warning_directive, "first");
    str_add_diag_info(d, ec_warning_directive, "second");
    add_number_context_diag(d, dk_context, ec_contexts_not_shown, 3);
    add_number_context_diag(d, dk_context, ec_macros_not_shown, 4);
    end_diagnostic(d);
    EXPECT_EQ(output(), "vyq: Error: first argument must have integral type\n"
                        "            #warning directive: first\n"
                        "            #warning directive: second\n"
                        "          [ 3 instantiation contexts not shown ]\n"
                        "            [ 4 macro expansions not shown ]\n"
                        "\n");
}

TEST_F(FeDiagOutput, LongMessagesWrapAtWordsAndKeepQuotedTextWhole)
{
    brief_diagnostics = 0;
    pos_st2_diagnostic(es_error, ec_cannot_open_file, at(0),
                       "precompiled header precompiled header precompiled",
                       "some quoted name with spaces in it");
    EXPECT_EQ(output(), "vyq: Error: cannot open precompiled header precompiled header "
                        "precompiled file\n"
                        "          \"some quoted name with spaces in it\"\n"
                        "\n");
    // A word wider than the line stays whole on its own line.
    std::string wide(90, 'x');
    pos_st_diagnostic(es_error, ec_warning_directive, at(0), wide.c_str());
    EXPECT_EQ(output(), "vyq: Error: #warning directive:\n          " + wide + "\n\n");
}

TEST_F(FeDiagOutput, SourceLineIsReReadWithItsCaretUnderTheColumn)
{
    char path[] = "/tmp/fe_diag_src_XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    FILE* src = fdopen(fd, "w");
    fputs("int a;\r\n\tint\tb;\nint c;\n", src);
    fclose(src);
    a_source_file file = fe_diag_test::named_file("s.c", path);
    seq_lines = {{&file, 1, 0, 0}, {&file, 2, 0, 0}, {&file, 3, 0, 0}};
    initialize_file_index(&file);
    update_file_index(&file, 2, 8);

    pos_error((an_error_code)3321, at(2, 6));
    pos_error((an_error_code)3321, at(1, 0));
    EXPECT_EQ(output(), "vyq: \"s.c\", line 2: error: first argument must have integral type\n"
                        "  \tint\tb;\n"
                        "  \t   \t^\n"
                        "\n"
                        "vyq: \"s.c\", line 1: error: first argument must have integral type\n"
                        "  int a;\n"
                        "  \n"
                        "\n");
    // A line that cannot be re-read shows its column in the prefix instead.
    remove(path);
    pos_error((an_error_code)3321, at(3, 2));
    EXPECT_EQ(output(), "vyq: \"s.c\", line 3 (col. 2): error: first argument must have integral "
                        "type\n\n");
}

TEST_F(FeDiagOutput, SeverityWordsInEachLanguage)
{
    brief_diagnostics = 1;
    struct {
        void (*set)();
        const char* expected;
    } cases[] = {
        {tuvo_set_lang_eng, "vyq: Warning: #warning directive: x\n"},
        {tuvo_set_lang_rus_koi8, "vyq: "
                                 "Предупреждение: директива #warning: x\n"_koi8},
        {tuvo_set_lang_rus_utf8, "vyq: Предупреждение: директива #warning: x\n"},
    };
    for (const auto& c : cases) {
        c.set();
        pos_st_warning(ec_warning_directive, at(0), "x");
        EXPECT_EQ(output(), c.expected);
    }
}

TEST_F(FeDiagOutput, Utf8CharactersCountOneColumnWhenWrapping)
{
    brief_diagnostics = 0;
    tuvo_set_lang_rus_utf8();
    // 40 two-byte letters fit in 79 columns with the prefix; counted as bytes they would not.
    std::string word;
    for (int i = 0; i < 20; i++) {
        word += "ж";
    }
    pos_st_diagnostic(es_error, ec_warning_directive, at(0), (word + " " + word).c_str());
    std::string text = output();
    EXPECT_EQ(text.find("\n          "), std::string::npos) << text;
}

TEST_F(FeDiagOutput, ColoursFromTheDefaultsAndFromGccColors)
{
    brief_diagnostics = 1;
    colorize_diagnostics = 1;
    unsetenv("GCC_COLORS");
    init_colorization();
    pos_st_warning(ec_warning_directive, at(1), "x");
    EXPECT_EQ(output(), "vyq: \033[01m\"a.c\", line 1\033[0m: \033[01;35mwarning\033[0m: "
                        "#warning directive: x\n");
    // Named entries change; the others keep their defaults.
    setenv("GCC_COLORS", "error=01;32:warning=4x", 1);
    init_colorization();
    auto value = [](a_diagnostic_annotation_kind kind) {
        unsigned long length;
        const char* text = sgr_value(kind, &length);
        return text != nullptr ? std::string(text, length) : std::string("(none)");
    };
    EXPECT_EQ(value(dak_error), "01;32");
    EXPECT_EQ(value(dak_warning), "(none)");
    EXPECT_EQ(value(dak_note), "01;36");
    EXPECT_EQ(value(dak_range1), "32");
    pos_st_warning(ec_warning_directive, at(0), "x");
    EXPECT_EQ(output(), "vyq: Warning\033[0m: #warning directive: x\n");
    unsetenv("GCC_COLORS");
    colorize_diagnostics = 0;
}

TEST_F(FeDiagOutput, ColourSpanClosesBeforeALineBreakAndReopensAfter)
{
    colorize_diagnostics = 1;
    unsetenv("GCC_COLORS");
    init_colorization();
    seq_lines.push_back({&file_h, 9, 0, 0});
    std::string name(30, 'M');
    a_diagnostic* d = pos_start_error(ec_in_macro_expansion, at(0));
    add_string_fill_in(d, name.c_str());
    add_position_fill_in(d, at(6));
    end_diagnostic(d);
    EXPECT_EQ(output(),
              "vyq: \033[01;31mError\033[0m: in expansion of macro \"" + name +
                  "\" \033[32mat line 9 of\033[0m\n          \033[32m\"sys.h\"\033[0m\n\n");
    colorize_diagnostics = 0;
}

TEST_F(FeDiagOutput, FileIndexStepGrowsAsCheckpointsAreThinned)
{
    a_source_file file = fe_diag_test::named_file("big.c", "big.c");
    EXPECT_EQ(initialize_file_index(&file), 100u);
    unsigned long line = 100;
    for (int i = 0; i < 10; i++, line += 100) {
        EXPECT_EQ(update_file_index(&file, line, (long long)line * 10), line + 100);
    }
    EXPECT_EQ(update_file_index(&file, line, (long long)line * 10), line + 200);
    a_source_file other = fe_diag_test::named_file("other.c", "other.c");
    EXPECT_EXIT((f_error = stderr, update_file_index(&other, 1, 0)), ::testing::ExitedWithCode(4),
                "update_file_index: missing file index");
}

TEST_F(FeDiagOutput, MacroContextKeepsTheEndsOfALongChain)
{
    // Invocation i (1 to 12) of macro Mi on line i, enclosed by invocation i + 1; the records
    // stand in one block as the invocation code keeps them.
    a_macro_invocation_record_block block{};
    std::vector<a_macro> macros(13);
    std::vector<std::string> names(13);
    seq_lines.clear();
    for (unsigned int i = 1; i <= 12; i++) {
        names[i] = "M" + std::to_string(i);
        macros[i].source_corresp.name = names[i].c_str();
        block.records[i] = {i < 12 ? (int)i + 1 : 0, &macros[i], i, 1};
        seq_lines.push_back({&file_a, i, 0, 0});
    }
    block.records[12].macro = nullptr;
    last_macro_invocation_record_block = &block;
    num_macro_invocation_records = 13;
    a_source_position inner = {1, 0, 0, 0, 1};
    pos_error((an_error_code)3321, &inner);
    std::string expected = "vyq: \"a.c\", line 1: error: first argument must have integral type\n";
    for (int i = 1; i <= 12; i++) {
        if (i == 6) {
            expected += " [ 2 macro expansions not shown ]\n";
        }
        if (i == 6 || i == 7) {
            continue;
        }
        expected += " in expansion of macro \"" + (i < 12 ? names[i] : "<UNKNOWN>") +
                    "\" at line " + std::to_string(i) + "\n";
    }
    EXPECT_EQ(output(), expected + "\n");
    // One macro gives one line; with macro positions off, none.
    inner.macro_invocation = 12;
    pos_error((an_error_code)3321, &inner);
    macro_positions_in_diagnostics = 0;
    pos_error((an_error_code)3321, &inner);
    EXPECT_EQ(output(), "vyq: \"a.c\", line 1: error: first argument must have integral type\n"
                        " in expansion of macro \"<UNKNOWN>\" at line 12\n\n"
                        "vyq: \"a.c\", line 1: error: first argument must have integral type\n\n");
    last_macro_invocation_record_block = nullptr;
    num_macro_invocation_records = 0;
}

} // namespace
