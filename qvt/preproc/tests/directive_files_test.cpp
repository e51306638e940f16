// #include, #line and its marker form, #error and #undef.
#include <gtest/gtest.h>

#include <clocale>

#include "qvt/preproc/pp_predef.h"
#include "qvt/preproc/tests/pp_fixture.h"

namespace pp_test {
namespace {

struct a_line_case {
    const char* name;
    const char* source;
    const char* tokens; // with their places
    const char* codes;
};

const a_line_case line_cases[] = {
    {"line", "#line 10\na\nb\n", "a@t.c:10 b@t.c:11", ""},
    {"line_and_name", "a\n#line 20 \"f.c\"\nb\n", "a@t.c:1 b@f.c:20", ""},
    {"name_escapes", "#line 7 \"x\\\\y\\\".c\"\nb\n", "b@x\\y\".c:7", ""},
    {"number_and_name_from_macros", "#define L 30\n#define F \"g.c\"\n#line L F\nb\n", "b@g.c:30", ""},
    {"largest", "#line 4294967295\nb\n", "b@t.c:4294967295", ""},
    {"zero", "#line 0\nb\n", "b@t.c:2", "#34"},
    {"too_large", "#line 4294967296\nb\n", "b@t.c:2", "#34"},
    {"not_a_number", "#line x\nb\n", "b@t.c:2", "#33"},
    {"not_decimal", "#line 0x10\nb\n", "b@t.c:2", "#33"},
    {"wide_name", "#line 3 L\"w.c\"\nb\n", "b@t.c:2", "#13"},
    {"marker", "# 5 \"m.c\" 1 3\nb\n", "b@m.c:5", ""},
    {"marker_line_zero", "# 0 \"m.c\"\nb\n", "b@m.c:1", ""},
    {"marker_back", "# 5 \"m.c\" 1\na\n# 9 \"t.c\" 2\nb\n", "a@m.c:5 b@t.c:9", ""},
    {"markers_nested", "# 1 \"m.c\" 1\na\n# 1 \"n.c\" 1\nb\n# 2 \"m.c\" 2\nc\n# 9 \"t.c\" 2\nd\n",
     "a@m.c:1 b@n.c:1 c@m.c:2 d@t.c:9", ""},
    {"marker_same_file_again", "# 5 \"m.c\"\na\n# 20 \"m.c\"\nb\n", "a@m.c:5 b@m.c:20", ""},
    {"leaving_what_was_not_entered", "# 5 \"m.c\" 2\na\n# 9 \"t.c\" 2\nb\n", "a@m.c:5 b@t.c:9", ""},
    {"extra_text", "#line 4 \"f.c\" x\nb\n", "b@f.c:4", "#14"},
};

class Lines : public Preproc, public ::testing::WithParamInterface<a_line_case> {};

TEST_P(Lines, NameTheLinesThatFollow)
{
    const a_line_case& c = GetParam();
    EXPECT_EQ(run(c.source, true), c.tokens);
    EXPECT_EQ(codes(), c.codes);
}

INSTANTIATE_TEST_SUITE_P(Cases, Lines, ::testing::ValuesIn(line_cases),
                         [](const ::testing::TestParamInfo<a_line_case>& info) { return info.param.name; });

// Markers of a preprocessed file rebuild its inclusions: the records nest as the files did.
TEST_F(Preproc, LineMarkersNestTheFilesTheyEnter)
{
    run("# 1 \"m.c\" 1\na\n# 1 \"n.c\" 1\nb\n# 2 \"m.c\" 2\nc\n# 9 \"t.c\" 2\nd\n");
    const a_source_file* primary = il_header.primary_source_file;
    ASSERT_NE(primary->first_included, nullptr);
    EXPECT_STREQ(primary->first_included->file_name, "m.c");
    ASSERT_NE(primary->first_included->first_included, nullptr);
    EXPECT_STREQ(primary->first_included->first_included->file_name, "n.c");
    EXPECT_EQ(depth_input_stack, -1); // the clones went with the file
}

TEST_F(Preproc, IncludeReadsTheFileInPlace)
{
    file("h.h", "b\n#include \"i.h\"\n");
    file("i.h", "c\n");
    EXPECT_EQ(run("a\n#include \"h.h\"\nd\n", true), "a@t.c:1 b@h.h:1 c@i.h:1 d@t.c:3");
    EXPECT_EQ(codes(), "");
}

// Header names are file names, UTF-8 whatever the locale's multibyte encoding of the source: a
// name the locale cannot read is reported.
TEST_F(Preproc, HeaderNamesTheLocaleCannotReadAreReported)
{
    setlocale(LC_CTYPE, "C");
    do_preprocessing_only = 1;
    run("#include \"\xc3\xa9.h\"\n");
    EXPECT_EQ(codes(), "#1725 #1696"); // not representable, so not found
}

TEST_F(Preproc, IncludeNextInThePrimaryFileActsAsInclude)
{
    file("h.h", "b\n");
    EXPECT_EQ(run("#include_next \"h.h\"\n", true), "b@h.h:1");
    EXPECT_EQ(codes(), "#1662");
}

TEST_F(Preproc, AMissingHeaderIsAnErrorWhenOnlyPreprocessing)
{
    do_preprocessing_only = 1;
    EXPECT_EQ(run("#include \"nope.h\"\na\n"), "a");
    EXPECT_EQ(codes(), "#1696");
}

TEST_F(Preproc, UndefOfANameThatIsNoMacroIsSilent)
{
    symbol_tbl_init();
    EXPECT_EQ(run("#undef X\na\n#undef 3\n"), "a");
    EXPECT_EQ(codes(), "#40");
}

TEST_F(Preproc, UndefRemovesAMacroButAPredefinedOneOnlyInGnuMode)
{
    enter_predef_macro("1", "P", 0, 0);
    EXPECT_EQ(run("#define M 2\n#undef M\nM\n#undef P\nP\n"), "M 1");
    EXPECT_EQ(codes(), "#45");
    gnu_mode = 1;
    reopen();
    EXPECT_EQ(run("#undef P\nP\n"), "P");
    gnu_mode = 0;
    EXPECT_EQ(codes(), "");
}

using PreprocDeath = Preproc;

TEST_F(PreprocDeath, ErrorDirectiveEndsTheCompilation)
{
    f_error = stderr;
    EXPECT_EXIT(run("#error stop  here\n"), ::testing::ExitedWithCode(4), "#error directive: stop  here");
}

TEST_F(PreprocDeath, EmptyHeaderNamesEndTheCompilation)
{
    f_error = stderr;
    EXPECT_EXIT(run("#include <>\n"), ::testing::ExitedWithCode(4), "expected a file name");
    EXPECT_EXIT(run("#include \"\"\n"), ::testing::ExitedWithCode(4), "expected a file name");
    EXPECT_EXIT(run("#include\n"), ::testing::ExitedWithCode(4), "expected a file name");
}

TEST_F(PreprocDeath, AMissingHeaderEndsACompilation)
{
    f_error = stderr;
    EXPECT_EXIT(run("#include <nope.h>\n"), ::testing::ExitedWithCode(4), "could not open source file \"nope.h\"");
}

} // namespace
} // namespace pp_test
