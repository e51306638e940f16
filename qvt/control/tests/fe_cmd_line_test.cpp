// The front end's command line applied to its settings: order of options, dialects, numbers,
// diagnostic overrides, include paths, module maps, the source file and the outputs, and the
// combinations a user can reach that are command-line errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvt/control/fe_cmd_line.h"
#include "qvt/control/fe_cmd_options.h"
#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_diag_severity.h"
#include "qvt/control/fe_host_exit.h"
#include "qvt/control/fe_host_names.h"
#include "qvt/control/tests/fe_diag_fixture.h"
#include "qvt/lexer/input_stack.h"
#include "qvt/transunit/pch_state.h"

namespace {

class CmdLine : public fe_diag_test::FeDiag {
protected:
    void SetUp() override
    {
        FeDiag::SetUp();
        // Recorded options go to the precompiled-header event list, in memory each test frees.
        pch_early_init();
        reset_directory_lists();
        cmd_line_early_init();
        C_dialect = C_dialect_c;
        put_dir_of_each_opened_source_file_on_incl_search_path = 0;
    }
    void TearDown() override
    {
        C_dialect = C_dialect_c;
        cmd_line_early_init();
        reset_directory_lists();
        primary_source_file_name = nullptr;
        pch_early_init(); // the recorded options' events live in the memory that goes next
        FeDiag::TearDown();
    }

    // The words after the program name.
    void Run(std::vector<const char*> words)
    {
        words.insert(words.begin(), "qvtcpfe");
        argv_.assign(words.begin(), words.end());
        argv_.push_back(nullptr);
        proc_command_line((int)words.size(), const_cast<char**>(argv_.data()));
    }

    std::vector<const char*> argv_;
};

TEST_F(CmdLine, OptionsApplyInOrder)
{
    Run({"--c", "--c++", "a.c"});
    EXPECT_EQ(C_dialect, (unsigned)C_dialect_cplusplus);
    EXPECT_STREQ(primary_source_file_name, "a.c");

    cmd_line_early_init();
    Run({"--c++11", "--c++14", "a.cc"});
    EXPECT_EQ(std_version, 201402);
    cmd_line_early_init();
    Run({"--no_c++11", "a.cc"});
    EXPECT_EQ(std_version, 199711);

    cmd_line_early_init();
    Run({"--gnu_version=30200", "--c", "a.c"});
    EXPECT_EQ(gnu_mode, 1);
    EXPECT_EQ(gcc_mode, 1);
}

TEST_F(CmdLine, PreincludesKeepCommandLineOrderInTheirTwoLists)
{
    preinclude_file_list = nullptr;
    macro_preinclude_file_list = nullptr;
    Run({"--preinclude", "a.h", "--preinclude_macros", "m.h", "--preinclude", "b.h", "x.c"});
    std::vector<std::string> files, macros;
    for (a_preinclude_file* p = preinclude_file_list; p != nullptr; p = p->next)
        files.push_back(p->file_name);
    for (a_preinclude_file* p = macro_preinclude_file_list; p != nullptr; p = p->next)
        macros.push_back(p->file_name);
    EXPECT_EQ(files, (std::vector<std::string>{"a.h", "b.h"}));
    EXPECT_EQ(macros, (std::vector<std::string>{"m.h"}));
    preinclude_file_list = nullptr;
    macro_preinclude_file_list = nullptr;
}

TEST_F(CmdLine, NumbersOfTheirOwn)
{
    const struct {
        const char* option;
        int context;
    } contexts[] = {{"--context_limit=1", 2}, {"--context_limit=7", 6}, {"--context_limit=0", 0}};
    for (const auto& c : contexts) {
        cmd_line_early_init();
        Run({c.option, "a.c"});
        EXPECT_EQ(context_limit, c.context) << c.option;
    }
    cmd_line_early_init();
    Run({"--pending_instantiations=0", "--c++", "a.cc"});
    EXPECT_EQ(max_pending_instantiations, ~0ULL);
    context_limit = 10;
}

TEST_F(CmdLine, DiagnosticOverridesAndSystemIncludes)
{
    Run({"--diag_error= 12 , 34", "-Ia", "-I-", "-Ib", "a.c"});
    for (int code : {12, 34}) {
        an_error_severity severity = es_warning;
        check_for_overridden_severity((an_error_code)code, &severity, &cmd_line_position);
        EXPECT_EQ(severity, es_discretionary_error) << code;
    }
    ASSERT_NE(sys_incl_search_path, nullptr);
    EXPECT_STREQ(sys_incl_search_path->name, "b");
    ASSERT_NE(incl_search_path, nullptr);
    EXPECT_STREQ(incl_search_path->name, "a");

    cmd_line_early_init();
    reset_directory_lists();
    Run({"-Ia", "a.c"});
    EXPECT_EQ(sys_incl_search_path, incl_search_path);
}

TEST_F(CmdLine, PreprocessingTakesTheOutput)
{
    Run({"--preprocess", "--output=x.i", "a.c"});
    EXPECT_STREQ(pp_file_name, "x.i");
    EXPECT_EQ(pp_output_file_needed, 1);
    EXPECT_EQ(suppress_back_end, 1);
    EXPECT_EQ(gen_line_info_in_pp_output, 1);
}

TEST_F(CmdLine, PointerMapsGrowAndFindTheirKeys)
{
    a_ptr_map map;
    ptr_map_construct(&map, 4, 0);
    std::vector<std::string> keys;
    for (int i = 0; i < 40; i++) {
        keys.push_back("m" + std::to_string(i));
    }
    for (const std::string& k : keys) {
        ASSERT_EQ(ptr_map_get(&map, k.c_str()), nullptr);
        ptr_map_map(&map, k.c_str(), k.c_str());
    }
    EXPECT_GT(map.mask, 15u);
    for (const std::string& k : keys) {
        EXPECT_EQ(ptr_map_get(&map, k.c_str()), k.c_str());
    }
}

// The message may wrap at any blank.
std::string Wrapped(const char* message)
{
    std::string out;
    for (const char* p = message; *p != '\0'; p++) {
        out += *p == ' ' ? std::string("\\s+") : std::string(1, *p);
    }
    return out;
}

using CmdLineDeathTest = CmdLine;

TEST_F(CmdLineDeathTest, CommandLineErrors)
{
    const struct {
        std::vector<const char*> words;
        const char* message;
    } cases[] = {
        {{"--c++", "--c", "a.c"}, "option \"c\" is incompatible with the chosen language"},
        {{"--gnu_version=30199", "a.c"}, "invalid GNU version number: 30199"},
        {{"--gnu_version=1000000", "a.c"}, "invalid GNU version number: 1000000"},
        {{"--diag_warning=3352", "a.c"}, "invalid error number in diagnostic control option: 3352"},
        {{"--diag_warning=0", "a.c"}, "invalid error number in diagnostic control option: 0"},
        {{"--diag_warning=12a", "a.c"}, "invalid number: 12a"},
        {{"--ms_header_unit=foo.h", "a.c"}, "no module file mapping was given for header"},
        {{"--ms_mod_file_map=m=a.ifc", "--ms_mod_file_map=m=b.ifc", "a.c"},
         "module \"m\" is mapped to more than one module file"},
        {{"--output=x", "a.c"}, "an output file was specified, but none is needed"},
        {{}, "missing source file name"},
        {{"a.c", "b.c"}, "too many arguments on command line"},
        // Reachable through the compiler's pass-through options: the user's errors.
        {{"--c++11", "--no_namespaces", "a.cc"}, "option \"no_namespaces\" is"},
        {{"--tuvo_list2", "--list=l", "a.c"}, "option \"list\" is"},
        {{"--tuvo_dependencies_omit_system", "--dependencies", "a.c"},
         "option \"tuvo_dependencies_omit_system\" is"},
    };
    for (const auto& c : cases) {
        EXPECT_EXIT(
            {
                f_error = stderr;
                Run(c.words);
            },
            testing::ExitedWithCode(4), Wrapped(c.message) + ".*Compilation terminated")
            << (c.words.empty() ? "(none)" : c.words[0]);
    }
}

TEST_F(CmdLineDeathTest, InformationalOptionsWithoutASourceSucceed)
{
    EXPECT_EXIT(
        {
            f_error = stderr;
            Run({"--version"});
        },
        testing::ExitedWithCode(0), "Front end version 6.3");
    // The dump goes to the standard error even with --error_output, which is opened only
    // after the last option; given twice it is written twice.
    EXPECT_EXIT(
        {
            f_error = stderr;
            Run({"--dump_configuration", "--error_output=/nonexistent/e", "--dump_configuration"});
        },
        testing::ExitedWithCode(0),
        "Configuration data for the C/C\\+\\+ front end.*#define.*"
        "Configuration data for the C/C\\+\\+ front end");
}

} // namespace
