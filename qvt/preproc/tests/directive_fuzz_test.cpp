// Random sources of directives, comments, splices, markers and includes, preprocessed with
// output and listing written: whatever their diagnostics, none may stop at an internal check
// or (under the sanitizers) touch memory it should not.
#include <gtest/gtest.h>

#include <random>

#include "qvt/preproc/tests/pp_fixture.h"

namespace pp_test {
namespace {

const char* const fuzz_lines[] = {
    "#if 0", "#if 1", "#ifdef M", "#ifndef M", "#elif 1", "#elif 0", "#else", "#endif", "x y",
    "/* c", "*/ z", "// c", "# 3 \"m.c\" 1", "# 7 \"t.c\" 2", "# 9 \"n.c\"", "#line 5", "a \\",
    "??= q", "#pragma once", "#pragma foo", "#warning w", "", "#", "#bad", "'x", "\"s\"",
    "#if 1 +", "#ifdef", "#undef M", "# if defined ( M )", "%:else",
};

std::string random_source(std::mt19937& rng, int lines, bool includes)
{
    std::string text;
    std::uniform_int_distribution<size_t> pick(0, std::size(fuzz_lines) - (includes ? 0 : 1));
    for (int i = 0; i < lines; ++i) {
        size_t k = pick(rng);
        text += k == std::size(fuzz_lines) ? (rng() % 2 ? "#include <a.h>" : "#include \"a.h\"") : fuzz_lines[k];
        text += "\n";
    }
    return text;
}

class RandomDirectives : public Preproc, public ::testing::WithParamInterface<int> {};

TEST_P(RandomDirectives, RunClean)
{
    std::mt19937 rng((unsigned)GetParam());
    symbol_tbl_init();
    sys_incl_search_path = incl_search_path; // <a.h> is found in the scratch directory too
    file("a.h", random_source(rng, 20, false));
    do_preprocessing_only = 1;
    generate_pp_output = 1;
    gen_line_info_in_pp_output = 1;
    trigraphs_allowed = 1;
    f_pp_output = tmpfile();
    f_raw_listing = tmpfile();
    open_primary(file("f.c", random_source(rng, 60, true)));
    cpp_driver();
    finish_raw_listing_file();
    fclose(f_raw_listing);
    f_raw_listing = nullptr;
    EXPECT_EQ(depth_input_stack, -1);
    std::string text = diagnostics();
    EXPECT_EQ(text.find("catastrophic"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomDirectives, ::testing::Range(0, 150));

} // namespace
} // namespace pp_test
