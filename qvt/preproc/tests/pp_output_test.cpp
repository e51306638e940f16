// The preprocessed output: lines as read with comments left out, the lines that write nothing
// kept as empty lines or replaced by a marker, and markers at every change of file.
#include <gtest/gtest.h>

#include <cstdio>

#include "qvt/preproc/tests/pp_fixture.h"

namespace pp_test {
namespace {

class PpOutput : public Preproc {
protected:
    // The output of -E with line markers.
    std::string preprocess(const std::string& bytes, const char* name = "t.c")
    {
        gen_line_info_in_pp_output = 1;
        return Preproc::preprocess(bytes, name);
    }
};

struct an_output_case {
    const char* name;
    const char* source;
    const char* output; // after the first marker
};

const an_output_case output_cases[] = {
    {"plain_lines", "a\n  b c\n", "a\n  b c\n"},
    {"block_comment", "a /* c */ b\n", "a  b\n"},
    {"comment_between_names_keeps_them_apart", "x/**/y\nx/**/+/**/+y\n", "x y\nx+ +y\n"},
    {"line_comment", "a // c\nb\n", "a \nb\n"},
    {"comment_over_lines", "a /* c\n c\n d */ b\nc\n", "a \n\n b\nc\n"},
    {"splice", "a \\\nb\nc\n", "a b\n\nc\n"},
    {"directive_lines_are_empty", "#if 1\na\n#endif\nb\n", "\na\n\nb\n"},
    {"five_lines_that_write_nothing", "#if 0\nx\nx\nx\n#endif\na\n", "\n\n\n\n\na\n"},
    {"six_lines_that_write_nothing", "#if 0\nx\nx\nx\nx\n#endif\na\n", "# 7 \"D/t.c\"\na\n"},
    {"pragma_passes", "#pragma weak f\na\n", "#pragma weak f\na\n"},
    {"ident_passes", "#ident \"v1\"\n", "#ident \"v1\"\n"},
    {"line_directive", "a\n#line 40 \"n.c\"\nb\n", "a\n# 40 \"n.c\"\nb\n"},
    {"invocation_over_lines", "#define F(a, b) [a|b]\nF (x,\n  y) z\nF(1,2)\n", "\n\n[x|y] z\n[1|2]\n"},
    {"deleted_argument_text", "#define E(a, b)\nE(x,\ny)E(1, 2)w\n", "\n\nw\n"},
    {"line_name_escaped", "#line 7 \"x\\\\y\\\".c\"\nb\n", "# 7 \"x\\\\y\\\".c\"\nb\n"},
};

class OutputCases : public PpOutput, public ::testing::WithParamInterface<an_output_case> {};

TEST_P(OutputCases, WriteTheLinesInPlace)
{
    const an_output_case& c = GetParam();
    gnu_mode = 1;
    std::string out = preprocess(c.source);
    std::string marker = "# 1 \"D/t.c\"\n";
    ASSERT_EQ(out.substr(0, marker.size()), marker) << out;
    EXPECT_EQ(out.substr(marker.size()), c.output);
    EXPECT_EQ(codes(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, OutputCases, ::testing::ValuesIn(output_cases),
                         [](const ::testing::TestParamInfo<an_output_case>& info) { return info.param.name; });

TEST_F(PpOutput, IncludesAreMarkedOnEntryAndReturn)
{
    gnu_mode = 1;
    file("h.h", "b\n");
    EXPECT_EQ(preprocess("a\n#include \"h.h\"\nc\n"),
              "# 1 \"D/t.c\"\na\n# 1 \"D/h.h\"\nb\n# 3 \"D/t.c\"\nc\n");
}

TEST_F(PpOutput, MarkersOutsideGnuModeAreLineDirectives)
{
    EXPECT_EQ(preprocess("a\n"), "#line 1 \"D/t.c\"\na\n");
}

// A quote, backslash or newline in a file name would end the marker early or break it: the
// name is escaped in every mode, the traditional one too.
TEST_F(PpOutput, FileNamesInMarkersAreEscaped)
{
    gnu_mode = 1;
    EXPECT_EQ(preprocess("a\n", "q\"x\\g.c"), "# 1 \"D/q\\\"x\\\\g.c\"\na\n");
}

TEST_F(PpOutput, FileNamesInMarkersAreEscapedInTraditionalMode)
{
    pcc_preprocessing_mode = 1;
    EXPECT_EQ(preprocess("a\n", "q\"x\\p.c"), "# 1 \"D/q\\\"x\\\\p.c\"\na\n");
}

TEST_F(Preproc, WithoutMarkersNothingButTheTextIsWritten)
{
    EXPECT_EQ(preprocess("#if 0\nx\nx\nx\nx\nx\nx\n#endif\na\n#line 9\nb\n"), "a\nb\n");
}

} // namespace
} // namespace pp_test

namespace pp_test {
namespace {

class RawListing : public Preproc {
protected:
    void TearDown() override
    {
        if (f_raw_listing != nullptr) {
            fclose(f_raw_listing);
            f_raw_listing = nullptr;
        }
        Preproc::TearDown();
    }

    // The raw listing of the source, the scratch directory spelled "D".
    std::string listing(const std::string& bytes)
    {
        f_raw_listing = tmpfile();
        run(bytes);
        finish_raw_listing_file();
        return contents(f_raw_listing);
    }
};

TEST_F(RawListing, ListsEachLineAsReadWithItsCode)
{
    EXPECT_EQ(listing("a /* c */ b\n#if 0\nx\n#endif\nc\n"),
              "L 1 \"D/t.c\"\nNa /* c */ b\nN#if 0\nSx\nN#endif\nNc\n");
}

TEST_F(RawListing, ChangedLinesAreFollowedByTheirExpandedForm)
{
    trigraphs_allowed = 1;
    EXPECT_EQ(listing("a ??- b\nc \\\nd\n"), "L 1 \"D/t.c\"\nNa ??- b\nXa ~ b\nNc \\\nNd\nXc d\n");
}

TEST_F(RawListing, IncludedFilesAndLineDirectivesGetLineRecords)
{
    file("h.h", "b\n");
    EXPECT_EQ(listing("#include \"h.h\"\n#line 9 \"n.c\"\nc\n"),
              "L 1 \"D/t.c\"\nN#include \"h.h\"\nL 1 \"D/h.h\" 1\nNb\nL 9 \"n.c\"\nN#line 9 \"n.c\"\nNc\n");
}

} // namespace
} // namespace pp_test

namespace pp_test {
namespace {

// A macro pre-include is read for its definitions: none of its text reaches the output.
TEST_F(PpOutput, MacroPreincludesWriteNothing)
{
    gnu_mode = 1;
    // Named by full path: pre-includes are looked for from where the compiler runs.
    a_preinclude_file second = {nullptr, keep(file("m2.h", "m2_text\n"))};
    a_preinclude_file first = {&second, keep(file("m1.h", "m1_text\n"))};
    macro_preinclude_file_list = &first;
    next_preinclude_file = &first;
    processing_macro_preincludes = 1;
    do_preprocessing_only = 1;
    generate_pp_output = 1;
    gen_line_info_in_pp_output = 1;
    f_pp_output = tmpfile();
    open_primary(file("t.c", "a\n"));
    push_next_preinclude_file();
    cpp_driver();
    std::string out = contents(f_pp_output);
    macro_preinclude_file_list = nullptr;
    next_preinclude_file = nullptr;
    processing_macro_preincludes = 0;
    EXPECT_EQ(out.find("_text"), std::string::npos) << out;
    EXPECT_NE(out.find("a\n"), std::string::npos) << out;
}

} // namespace
} // namespace pp_test
