// #pragma: the kinds each language mode knows, #pragma once, and which pragma lines reach the
// preprocessed output.
#include <gtest/gtest.h>

#include <cstdio>

#include "qvt/preproc/tests/pp_fixture.h"

namespace pp_test {
namespace {

class Pragmas : public Preproc {
protected:
    // The kind the name after "#pragma" looks up to, in the current modes.
    a_pragma_kind kind_of(const std::string& text)
    {
        pragma_init();
        input_stack_cleanup(); // each name is a new primary file
        open(text + "\n");
        in_preprocessing_directive = 1;
        fetch_pp_tokens = 1;
        a_source_position name;
        a_pragma_kind_description* d = look_up_pragma_id(&name);
        in_preprocessing_directive = 0;
        fetch_pp_tokens = 0;
        return d != nullptr ? d->kind : pk_none;
    }
};

TEST_F(Pragmas, KindsDependOnTheLanguageModes)
{
    EXPECT_EQ(kind_of("once"), pk_once);
    EXPECT_EQ(kind_of("ARGSUSED"), pk_none); // made by the scanner, never by name
    int saved_pack = pragma_pack_enabled;
    pragma_pack_enabled = 0;
    EXPECT_EQ(kind_of("pack"), pk_none);
    pragma_pack_enabled = 1;
    EXPECT_EQ(kind_of("pack"), pk_pack);
    pragma_pack_enabled = saved_pack;
    EXPECT_EQ(kind_of("STDC FP_CONTRACT ON"), pk_stdc); // C11
    std_version = 199409;
    EXPECT_EQ(kind_of("STDC FP_CONTRACT ON"), pk_none);
    fixed_point_enabled = 1;
    EXPECT_EQ(kind_of("STDC FP_CONTRACT ON"), pk_stdc);
    fixed_point_enabled = 0;
    EXPECT_EQ(kind_of("GCC poison x"), pk_none);
    EXPECT_EQ(kind_of("push_macro(\"X\")"), pk_none);
    gnu_mode = 1;
    EXPECT_EQ(kind_of("GCC poison x"), pk_gcc);
    EXPECT_EQ(kind_of("GCC  diagnostic push"), pk_gcc_diagnostic);
    EXPECT_EQ(kind_of("push_macro(\"X\")"), pk_push_macro);
    gnu_version = 40402;
    EXPECT_EQ(kind_of("push_macro(\"X\")"), pk_none);
    gnu_version = 80100;
    EXPECT_EQ(kind_of("instantiate"), pk_none);
    C_dialect = C_dialect_cplusplus;
    EXPECT_EQ(kind_of("instantiate"), pk_instantiate);
    C_dialect = C_dialect_c;
    EXPECT_EQ(kind_of("\"once\""), pk_none);
}

TEST_F(Pragmas, OnceSkipsLaterInclusions)
{
    file("o.h", "#pragma once\nb\n");
    EXPECT_EQ(run("#include \"o.h\"\n#include \"o.h\"\na\n"), "b a");
    EXPECT_EQ(codes(), "");
}

TEST_F(Pragmas, UnrecognizedPragmasWarnWhenCompiling)
{
    EXPECT_EQ(run("#pragma nothing_known(1)\na\n#pragma\n#pragma once\n"), "a");
    EXPECT_EQ(codes(), "#161 #161");
}

TEST_F(Pragmas, OutputCopiesAllButOnceAndSystemHeader)
{
    gnu_mode = 1;
    pragma_init();
    file("o.h", "#pragma once\n#pragma GCC system_header\n#pragma GCC system_header x\nb\n");
    EXPECT_EQ(preprocess("#include \"o.h\"\n#include \"o.h\"\n#pragma GCC poison q\n#pragma weak f\n#pragma foo bar\n"
                         "#pragma STDC FP_CONTRACT ON\n#pragma once\n"),
              "#pragma GCC system_header x\nb\n#pragma GCC poison q\n#pragma weak f\n#pragma foo bar\n"
              "#pragma STDC FP_CONTRACT ON\n");
    EXPECT_EQ(codes(), "");
}

// What a pragma operator hands over: the name looked up, the rest of its tokens.
TEST_F(Pragmas, RecordedPragmasAreEnteredOrReportedAndSkipped)
{
    for (int preprocessing_only : {0, 1}) {
        SCOPED_TRACE(preprocessing_only);
        do_preprocessing_only = preprocessing_only;
        input_stack_cleanup();
        open("unknown_name (1, 2) x\nnext\n");
        in_preprocessing_directive = 1;
        fetch_pp_tokens = 1;
        a_source_position name;
        a_pragma_kind_description* d = look_up_pragma_id(&name);
        EXPECT_EQ(d, nullptr);
        a_source_position hash = name;
        record_pragma(d, &hash, &name, 0, 1);
        EXPECT_EQ(curr_token, tok_newline);
        in_preprocessing_directive = 0;
        fetch_pp_tokens = 0;
        EXPECT_EQ(codes(), preprocessing_only ? "" : "#161");
    }
}

} // namespace
} // namespace pp_test
