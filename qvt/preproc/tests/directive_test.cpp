// Directive dispatch and conditional compilation: which text a chain of groups keeps, the
// diagnostics of misplaced and malformed directives, and include-guard recognition.
#include <gtest/gtest.h>

#include "qvt/lexer/include_search.h"
#include "qvt/preproc/tests/pp_fixture.h"

namespace pp_test {
namespace {

struct a_group_case {
    const char* name;
    const char* defined; // a macro defined for the case, or ""
    const char* source;
    const char* tokens;
    const char* codes;
};

const a_group_case group_cases[] = {
    {"if_else", "", "#if 1\na\n#else\nb\n#endif\nc\n", "a c", ""},
    {"elif_chain", "", "#if 0\na\n#elif 2 > 1\nb\n#elif 1\nc\n#else\nd\n#endif\n", "b", ""},
    {"else_of_false_chain", "", "#if 0\na\n#elif 0\nb\n#else\nc\n#endif\n", "c", ""},
    {"nested_groups_skipped_whole", "", "#if 0\n#if 1\na\n#else\nb\n#endif\nc\n#endif\nd\n", "d", ""},
    {"nested_active", "", "#if 1\n#if 0\na\n#elif 1\nb\n#endif\n#endif\n", "b", ""},
    {"ifdef_ifndef", "M", "#ifdef M\na\n#endif\n#ifndef M\nb\n#else\nc\n#endif\n", "a c", ""},
    {"defined_in_if", "M", "#if defined(M) && !defined N\na\n#endif\n", "a", ""},
    {"null_directive", "", "#\na\n # \nb\n", "a b", ""},
    {"digraph_directives", "", "%:if 0\na\n%:else\nb\n  %:  endif\n", "b", ""},
    {"skipped_text_is_not_scanned_for_errors", "", "#if 0\n`x\n#foo\n@\n#endif\na\n", "a", ""},
    {"elif_after_else_in_active_group", "", "#if 0\n#else\na\n#elif 1\nb\n#endif\n", "a b", "#38"},
    {"elif_after_else_while_skipping", "", "#if 1\na\n#else\n#elif 1\nb\n#endif\nc\n", "a c", "#38"},
    {"ifdef_of_number_warns_and_skips", "", "#ifdef 3x\na\n#endif\nb\n", "b", "#40"},
    {"ifdef_of_operator", "", "#ifdef +\na\n#endif\nb\n", "b", "#40"},
    {"ifdef_extra_text", "M", "#ifdef M N\na\n#endif\n", "a", "#14"},
    {"endif_extra_text", "", "#if 1\n#endif x\n", "", "#14"},
    {"bad_expression_takes_the_group_as_false", "", "#if 1 +\na\n#else\nb\n#endif\n", "b", "#29"},
    {"else_without_if", "", "#else\na\n", "a", "#36"},
    {"endif_without_if", "", "a\n#endif\n", "a", "#36"},
    {"elif_without_if", "", "#elif 1\na\n", "a", "#36"},
    {"two_elses", "", "#if 1\n#else\n#else\n#endif\na\n", "a", "#38"},
    {"unrecognized", "", "#foo bar\na\n", "a", "#11"},
    {"unterminated_groups", "", "#if 1\na\n#ifdef Q\n#else\n", "a", "#37 #37"},
    {"warning", "", "#warning look here\na\n", "a", "#1105"},
    {"extra_text_after_null_directive_kind", "", "#if 1\n#else junk\n#endif\na\n", "a", "#14"},
};

class Groups : public Preproc, public ::testing::WithParamInterface<a_group_case> {};

TEST_P(Groups, KeepTheTextOfTheTakenBranch)
{
    const a_group_case& c = GetParam();
    std::string definition = c.defined[0] != '\0' ? "#define " + std::string(c.defined) + "\n" : "";
    EXPECT_EQ(run(definition + c.source), c.tokens);
    EXPECT_EQ(codes(), c.codes);
}

INSTANTIATE_TEST_SUITE_P(Cases, Groups, ::testing::ValuesIn(group_cases),
                         [](const ::testing::TestParamInfo<a_group_case>& info) { return info.param.name; });

TEST_F(Preproc, AnUnterminatedGroupIsReportedAtItsDirective)
{
    EXPECT_EQ(run("a\n\n #  ifndef X\nb\n"), "a b");
    std::string text = diagnostics();
    EXPECT_NE(text.find("t.c\", line 3"), std::string::npos) << text;
    EXPECT_NE(text.find("the #endif for this directive is missing"), std::string::npos) << text;
}

// Preprocessing Fortran, a "#" begins a directive only in the line's first column.
TEST_F(Preproc, FortranDirectivesStartInTheFirstColumn)
{
    tuvo_preprocess_fortran = 1;
    do_preprocessing_only = 1;
    generate_pp_output = 1;
    std::string tokens = run("#if 0\nx\n#endif\n #if 0\ny\n");
    tuvo_preprocess_fortran = 0;
    EXPECT_EQ(tokens, "if 0 y");
    EXPECT_EQ(codes(), "");
}

TEST_F(Preproc, WarningIsAnUnrecognizedDirectiveInStrictMode)
{
    strict_ansi_mode = 1;
    EXPECT_EQ(run("#warning x\na\n"), "a");
    EXPECT_EQ(codes(), "#11");
}

TEST_F(Preproc, DeepNestingGrowsTheGroupStack)
{
    std::string source;
    for (int i = 0; i < 100; ++i) {
        source += i == 50 ? "#if 0\n" : "#if 1\n";
    }
    source += "a\n";
    for (int i = 0; i < 100; ++i) {
        source += "#endif\n";
        if (i == 49) {
            source += "b\n";
        }
    }
    EXPECT_EQ(run(source + "c\n"), "b c");
    EXPECT_EQ(pp_if_stack_depth, -1);
    EXPECT_GE(size_pp_if_stack, 90);
}

// Include guards: what the header's directives leave in its history once it has been read.
struct a_guard_case {
    const char* name;
    const char* header;
    unsigned flags; // ifh_* bits of the history
    const char* guard;
};

const a_guard_case guard_cases[] = {
    {"ifndef", "#ifndef G\nx\n#endif\n", ifh_guard_confirmed | ifh_skip_if_defined, "G"},
    {"ifdef", "#ifdef G\nx\n#endif\n", ifh_guard_confirmed | ifh_skip_unless_defined, "G"},
    {"if_not_defined_spaced", "#if ! defined ( G )\nx\n#endif\n", ifh_guard_confirmed | ifh_skip_if_defined, "G"},
    {"if_defined", "#if defined(G)\n#endif\n", ifh_guard_confirmed | ifh_skip_unless_defined, "G"},
    {"defined_without_parentheses", "#if !defined G\nx\n#endif\n", 0, nullptr},
    {"token_after_endif", "#ifndef G\n#endif\nx\n", ifh_skip_if_defined, "G"},
    {"directive_after_endif", "#ifndef G\n#endif\n#if 1\n#endif\n", ifh_skip_if_defined, "G"},
    {"token_before", "x\n#ifndef G\n#endif\n", 0, nullptr},
    {"include_before", "#include \"e.h\"\n#ifndef G\n#endif\n", 0, nullptr},
    {"else_in_guard", "#ifndef G\n#else\n#endif\n", ifh_skip_if_defined, "G"},
    {"else_reached_while_skipping", "#ifdef G\n#else\n#endif\n", ifh_skip_unless_defined, "G"},
    {"nested_groups_keep_it", "#ifndef G\n#if 1\n#else\n#endif\n#endif\n", ifh_guard_confirmed | ifh_skip_if_defined, "G"},
};

class Guards : public Preproc, public ::testing::WithParamInterface<a_guard_case> {};

TEST_P(Guards, AreRecognisedFromTheFirstAndLastDirectives)
{
    const a_guard_case& c = GetParam();
    file("e.h", "\n");
    std::string header = file("g.h", c.header);
    run("#include \"g.h\"\n");
    an_include_file_history* h = nullptr;
    ASSERT_EQ(find_include_history(header.c_str(), &h, 0, 1), 1);
    EXPECT_EQ(h->flags & (ifh_guard_confirmed | ifh_skip_if_defined | ifh_skip_unless_defined), c.flags);
    if (c.guard != nullptr) {
        ASSERT_NE(h->guard_macro_name, nullptr);
        EXPECT_STREQ(h->guard_macro_name, c.guard);
    }
    EXPECT_EQ(codes(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, Guards, ::testing::ValuesIn(guard_cases),
                         [](const ::testing::TestParamInfo<a_guard_case>& info) { return info.param.name; });

} // namespace
} // namespace pp_test

namespace pp_test {
namespace {

// A file whose guard is in the state that empties it is not read again.
struct a_reinclusion_case {
    const char* name;
    const char* header;
    const char* defined;
    const char* tokens;
};

const a_reinclusion_case reinclusion_cases[] = {
    {"ifndef_defined", "#ifndef G\nx\n#endif\n", "G", "a"},
    {"ifndef_undefined", "#ifndef G\nx\n#endif\n", "", "a x x"},
    {"ifdef_undefined", "#ifdef G\nx\n#endif\n", "", "a"},
    {"ifdef_defined", "#ifdef G\nx\n#endif\n", "G", "a x x"},
    {"not_guarded", "x\n", "G", "a x x"},
};

class Reinclusions : public Preproc, public ::testing::WithParamInterface<a_reinclusion_case> {};

TEST_P(Reinclusions, SkipAFileItsGuardEmpties)
{
    const a_reinclusion_case& c = GetParam();
    file("g.h", c.header);
    std::string definition = c.defined[0] != '\0' ? "#define " + std::string(c.defined) + "\n" : "";
    // The first inclusion is read whatever the guard says: its history is made then.
    std::string tokens = run(definition + "a\n#include \"g.h\"\n#include \"g.h\"\n");
    EXPECT_EQ(tokens, c.tokens);
    EXPECT_EQ(codes(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, Reinclusions, ::testing::ValuesIn(reinclusion_cases),
                         [](const ::testing::TestParamInfo<a_reinclusion_case>& info) { return info.param.name; });

} // namespace
} // namespace pp_test

namespace pp_test {
namespace {

// A file included inside a group begins at that group's depth: its own groups close in it, and
// it can neither close nor leave open the includer's.
TEST_F(Preproc, AnIncludedFileHasItsOwnGroups)
{
    file("h.h", "#ifndef H\n#define H\n#if 1\nh\n#endif\n#endif\n");
    file("open.h", "#if 1\no\n");
    file("close.h", "#endif\nc\n");
    EXPECT_EQ(run("#if 1\n#include \"h.h\"\n#endif\nz\n"), "h z");
    EXPECT_EQ(codes(), "");
    EXPECT_EQ(pp_if_stack_depth, -1);
    reopen();
    EXPECT_EQ(run("#if 1\n#include \"open.h\"\n#include \"close.h\"\n#endif\nz\n"), "o c z");
    EXPECT_EQ(codes(), "#37 #36");
    EXPECT_EQ(pp_if_stack_depth, -1);
}

// Groups nested in a skipped group are counted, not recursed into: no depth exhausts the stack.
TEST_F(Preproc, DeeplyNestedSkippedGroups)
{
    constexpr int depth = 50000;
    std::string source = "#if 0\n";
    for (int i = 0; i < depth; ++i) {
        source += i % 2 ? "#ifdef X\n" : "#if 1\n#else\n";
    }
    for (int i = 0; i < depth; ++i) {
        source += "#endif\n";
    }
    source += "#else\nok\n#endif\n";
    EXPECT_EQ(run(source), "ok");
    EXPECT_EQ(codes(), "");
    EXPECT_EQ(pp_if_stack_depth, -1);
}

} // namespace
} // namespace pp_test

namespace pp_test {
namespace {

// A diagnostic on the line being scanned echoes that line as it was read.
struct an_echo_case {
    const char* name;
    const char* source;
    const char* echo; // the two lines after the message
};

const an_echo_case echo_cases[] = {
    {"directive", "#warning look here\n", "  #warning look here\n   ^\n"},
    {"second_physical_line", "a \\\n  ` b\n", "    ` b\n    ^\n"},
    {"trigraph_as_written", "??= foo\n", "  ??= foo\n      ^\n"},
};

class Echoes : public Preproc, public ::testing::WithParamInterface<an_echo_case> {};

TEST_P(Echoes, ShowTheLineAsRead)
{
    const an_echo_case& c = GetParam();
    brief_diagnostics = 0;
    trigraphs_allowed = 1;
    run(c.source);
    std::string text = diagnostics();
    brief_diagnostics = 1;
    EXPECT_NE(text.find(c.echo), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Cases, Echoes, ::testing::ValuesIn(echo_cases),
                         [](const ::testing::TestParamInfo<an_echo_case>& info) { return info.param.name; });

} // namespace
} // namespace pp_test
