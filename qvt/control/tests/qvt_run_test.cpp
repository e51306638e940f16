// The front end's argument vector as the compiler builds it from its options store, and its echo.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "qvt/control/fe_catalogue.h"
#include "qvt/control/fe_cmd_line.h"
#include "qvt/control/fe_cmd_options.h"
#include "qvt/control/fe_cmd_settings.h"
#include "qvt/control/fe_diag_output.h"
#include "qvt/control/fe_errors.h"
#include "qvt/control/fe_host_exit.h"
#include "qvt/control/fe_host_names.h"
#include "qvt/control/fe_init.h"
#include "qvt/control/tests/qvt_run_fixture.h"
#include "qvt/transunit/mem_manage.h"

namespace {

using namespace qvt_run_test;

class RunArgs : public RunFixture {};

const Strings kSystemDirs = {
    "--sys_include", "/opt/vyq/include",   "--sys_include", "/usr/local/include/sparc-linux-gnu",
    "--sys_include", "/usr/local/include", "--sys_include", "/usr/include/sparc-linux-gnu",
    "--sys_include", "/usr/include"};

TEST_F(RunArgs, DefaultCAndCxxCompilationsGiveTheWholeLine)
{
    Language('c');
    scr_SetStringOption("lang_src_file", "a.c");
    Strings expected = {"qvtcpfe",
                        "--no_colors",
                        "--unicode_source_kind=UTF-8",
                        "--tuvo_omit_multibyte_in_ordinary_literals",
                        "--c",
                        "--gcc",
                        "--c18",
                        "--gnu_version",
                        "90300",
                        "--uliterals"};
    expected.insert(expected.end(), kSystemDirs.begin(), kSystemDirs.end());
    expected.insert(expected.end(), {"--diag_suppress=incl_dir_both_sys_and_nonsys",
                                     "--set_flag=preload_builtin_functions", "a.c"});
    EXPECT_EQ(Skeleton(Vector()), expected);
    EXPECT_EQ(qvt_LocaleForInput, nullptr);
    EXPECT_EQ(qvt_Makedep, 0);

    Clear();
    Language('x');
    scr_SetStringOption("lang_src_file", "a.cc");
    Strings cxx = Skeleton(Vector());
    EXPECT_TRUE(HasRun(cxx, {"--c++", "--g++", "--c++14", "--gnu_version", "90300", "--uliterals",
                             "--no_restrict", "--const_string_literals"}));
    EXPECT_TRUE(HasRun(cxx, {"--sys_include", "/opt/vyq/include/c++/g++-v3", "--sys_include",
#ifdef VYQ_FRIMO32
                             "/opt/vyq/include/c++/g++-v3/tdep.ptr32",
#else
                             "/opt/vyq/include/c++/g++-v3/tdep.ptr64",
#endif
                             "--sys_include", "/opt/vyq/include/c++/g++-v3/backward",
                             "--sys_include", "/opt/vyq/include"}));
}

// One case: the options set, runs the vector must hold and items it must not.
struct ArgCase {
    const char* name;
    std::function<void()> set;
    std::vector<Strings> runs;
    Strings absent;
};

class RunArgCases : public RunFixture, public testing::WithParamInterface<ArgCase> {};

TEST_P(RunArgCases, GiveTheirOptionsInOrder)
{
    const ArgCase& c = GetParam();
    Language('c');
    scr_SetStringOption("lang_src_file", "a.c");
    c.set();
    Strings v = Vector();
    std::string all;
    for (const std::string& s : v) {
        all += s + " ";
    }
    for (const Strings& run : c.runs) {
        EXPECT_TRUE(HasRun(v, run)) << "missing " << run[0] << "... in " << all;
    }
    for (const std::string& item : c.absent) {
        EXPECT_FALSE(Has(v, item)) << item << " in " << all;
    }
}

void On(std::initializer_list<const char*> names)
{
    for (const char* n : names) {
        scr_SetBoolOption(n, 1);
    }
}

void Add(const char* list, std::initializer_list<const char*> texts)
{
    for (const char* t : texts) {
        scr_AddStringToList(list, t);
    }
}

const ArgCase kArgCases[] = {
    {"c99",
     [] { Add("fe.dialect_options_list", {"-std=c99"}); },
     {{"--c", "--gcc", "--c99", "--gnu_version", "90300", "--trigraphs", "--tuvo_no_gnu_keywords"},
      {"--define_macro", "__STRICT_ANSI__"}},
     {"--uliterals", "--no_restrict", "unix"}},
    {"ansi",
     [] { Add("fe.dialect_options_list", {"-ansi"}); },
     {{"--c89", "--gnu_version", "90300", "--no_restrict", "--trigraphs"}},
     {"--uliterals"}},
    {"cxx20",
     [] {
         Language('x');
         Add("fe.dialect_options_list", {"-std=c++20"});
     },
     {{"--c++20"}, {"--define_macro", "__GCC_ATOMIC_CHAR8_T_LOCK_FREE=2"}},
     {"--char8_t", "--no_char8_t"}},
    {"cxx20_no_char8_t",
     [] {
         Language('x');
         Add("fe.dialect_options_list", {"-std=c++20"});
         On({"fe.tune.char8_t.option_off"});
     },
     {{"--c++20"}, {"--no_char8_t", "-U__cpp_char8_t"}},
     {"__GCC_ATOMIC_CHAR8_T_LOCK_FREE=2"}},
    {"gcc_version_730",
     [] { ui_SetGCCVersion("-gcc-version", "730"); },
     {{"--gnu_version", "70300"}},
     {"90300"}},
    {"E_P_C_dI",
     [] {
         On({"preprocess", "fe.cpp.no_line", "fe.cpp.save_comments", "fe.cpp.keep_include"});
         scr_SetStringOption("output_file", "a.i");
     },
     {{"qvtcpfe", "--preprocess"},
      {"--no_line_commands", "--comments", "--tuvo_keep_include_directives_in_pp_output", "-o",
       "a.i"}},
     {"--unicode_source_kind=UTF-8"}},
    {"E_to_stdout",
     [] {
         On({"preprocess"});
         scr_SetStringOption("output_file", "-");
     },
     {{"--preprocess"}},
     {"-o"}},
    {"dM",
     [] {
         On({"preprocess", "fe.cpp.dump_macros"});
     },
     {{"qvtcpfe", "--list_macros"}},
     {"--preprocess"}},
    {"M",
     [] {
         On({"preprocess", "make_depends_no_compile"});
     },
     {{"qvtcpfe", "--dependencies", "--no_colors"}},
     {"--tuvo_dependencies_omit_system", "--preprocess"}},
    {"MM_dM",
     [] {
         On({"preprocess", "make_depends_no_compile", "make_depends_omit_system",
             "fe.cpp.dump_macros"});
     },
     {{"--dependencies", "--tuvo_dependencies_omit_system", "--list_macros"}},
     {}},
    {"MD_MF_MP",
     [] {
         On({"make_depends_to_file", "make_depends_phony"});
         scr_SetStringOption("make_depends_filename", "deps.d");
     },
     {{"--set_flag=preload_builtin_functions", "a.c"}},
     {"--dependencies"}},
    {"syntax_only", [] { On({"syntax_only"}); }, {{"qvtcpfe", "--no_code_gen"}}, {}},
    {"dEE",
     [] {
         On({"preprocess", "fe.cpp.list"});
     },
     {{"qvtcpfe", "--no_code_gen", "--tuvo_list2"}},
     {}},
    {"D_U_after_predefined",
     [] {
         Add("fe.define_undefine_list", {"DX=1", "UY"});
     },
     {{"--define_macro", "__sparc_v9__"},
      {"--define_macro", "X=1", "--undefine_macro", "Y", "--sys_include"}},
     {}},
    {"include_paths",
     [] {
         setenv("CPATH", ":/a::/b:", 1);
         setenv("C_INCLUDE_PATH", "/c", 1);
         setenv("CPLUS_INCLUDE_PATH", "/cxx", 1);
         Add("fe.include_list_iquote", {"q1", "q2"});
         Add("fe.include_list_I", {"i1", "-", "i2"});
         Add("fe.include_list_isystem", {"s1"});
         Add("fe.include_list_idirafter", {"after"});
     },
     {{"--include_directory",
       "q1",
       "--include_directory",
       "q2",
       "-I-",
       "--include_directory",
       "i1",
       "--include_directory",
       "-",
       "--include_directory",
       "i2",
       "--include_directory",
       "/a",
       "--include_directory",
       "/b",
       "--sys_include",
       "s1",
       "--sys_include",
       "/c",
       "--sys_include",
       "/opt/vyq/include"},
      {"--sys_include", "/usr/include", "--sys_include", "after",
       "--diag_suppress=incl_dir_both_sys_and_nonsys"}},
     {"/cxx", ""}},
    {"nostdinc_cxx",
     [] {
         Language('x');
         setenv("CPLUS_INCLUDE_PATH", "/cxx", 1);
         On({"fe.no_std_include_path"});
         Add("fe.include_list_isystem", {"s1"});
         Add("fe.include_list_idirafter", {"after"});
     },
     {{"--sys_include", "s1", "--sys_include", "/cxx", "--sys_include", "after"}},
     {"/opt/vyq/include", "/usr/include", "/opt/vyq/include/c++/g++-v3"}},
    {"w_wins_over_remarks",
     [] {
         On({"fe.no_warnings", "fe.remarks", "fe.no_cmdline_warnings"});
     },
     {{"--no_warnings", "--tuvo_no_cmdline_warnings"}},
     {"--remarks"}},
    {"Wremarks", [] { On({"fe.remarks"}); }, {{"--remarks"}}, {"--no_warnings"}},
    {"koi8_input",
     [] {
         scr_SetStringOption("fe.input_charset", "koi8-r");
         scr_SetStringOption("fe.exec_charset", "koi8-r");
     },
     {{"--no_colors", "--unicode_source_kind=none", "--multibyte_chars", "--c"}},
     {"--tuvo_omit_multibyte_in_ordinary_literals"}},
    {"koi8_preprocessed",
     [] {
         On({"preprocess"});
         scr_SetStringOption("fe.input_charset", "koi8-r");
         scr_SetStringOption("fe.exec_charset", "koi8-r");
     },
     {{"--no_colors", "--c"}},
     {"--unicode_source_kind=none", "--multibyte_chars"}},
    {"honest_utf8_ushort_wchar_short_enums",
     [] {
         On({"fe.qvt.honest_utf8", "fe.qvt.ushort_wchar", "fe.qvt.short_enums"});
     },
     {{"--unicode_source_kind=UTF-8", "--c"},
      {"--tuvo_target_ushort_wchar", "--short_enums"},
      {"--define_macro", "__WCHAR_TYPE__=short unsigned int"}},
     {"--tuvo_omit_multibyte_in_ordinary_literals"}},
    {"other_language_preprocessed",
     [] {
         Language('n');
         On({"preprocess"});
     },
     {{"--c", "--c89", "--gcc", "--gnu_version"},
      {"--no_token_separators_in_pp_output", "--no_check_concatenations"}},
     {}},
    {"preincludes_H_wrap_rounding_extra",
     [] {
         Add("fe.preinclude_list", {"p.h"});
         Add("fe.preinclude_macro_list", {"m.h"});
         On({"fe.print_h_files", "fe.no_wrap_diagnostics", "rounding_math",
             "fe.qvt.verbose_include_duplicate_sys_nonsys"});
         Add("fe.qvt.extra_options", {"--timing"});
     },
     {{"--preinclude", "p.h", "--preinclude_macros", "m.h", "-H", "--no_wrap_diagnostics",
       "--tuvo_forbid_fp_folding", "--timing", "--set_flag=preload_builtin_functions"}},
     {"--diag_suppress=incl_dir_both_sys_and_nonsys"}},
};

INSTANTIATE_TEST_SUITE_P(Options, RunArgCases, testing::ValuesIn(kArgCases),
                         [](const testing::TestParamInfo<ArgCase>& i) { return i.param.name; });

TEST_F(RunArgs, GCCVersionIsPutBack)
{
    // The case above changed the process-wide version; later cases expect the default.
    ui_SetGCCVersion("-gcc-version", "930");
    EXPECT_STREQ(ui_GetGCCVersion(), "9.3.0");
}

TEST_F(RunArgs, DependencyFlagsFollowTheModes)
{
    const struct {
        std::initializer_list<const char*> on;
        int makedep, omit_system;
    } cases[] = {
        {{"preprocess", "make_depends_no_compile"}, 1, 0},
        {{"preprocess", "make_depends_no_compile", "make_depends_omit_system"}, 1, 1},
        {{"make_depends_to_file"}, 1, 0},
        {{"make_depends_to_file", "make_depends_omit_system"}, 1, 1},
        {{"preprocess"}, 0, 0},
    };
    for (const auto& c : cases) {
        Clear();
        Language('c');
        scr_SetStringOption("lang_src_file", "a.c");
        scr_SetStringOption("auxbase_strip", "out/a.o");
        On(c.on);
        Vector();
        EXPECT_EQ(qvt_Makedep, c.makedep) << *c.on.begin();
        EXPECT_EQ(qvt_MakedepOmitSystem, c.omit_system) << *c.on.begin();
        if (scr_GetBoolOptionWithDefault("make_depends_to_file", 0)) {
            // -MD without -MF names the file after the object.
            EXPECT_STREQ(scr_GetStringOption("make_depends_filename"), "out/a.d");
        }
    }
}

TEST_F(RunArgs, KoiInputSetsTheLocaleOnlyWhenCompiled)
{
    Language('c');
    scr_SetStringOption("fe.input_charset", "koi8-r");
    scr_SetStringOption("fe.exec_charset", "koi8-r");
    Vector();
    EXPECT_STREQ(qvt_LocaleForInput, "ru_RU.KOI8-R");
    EXPECT_STREQ(qvt_callback_GetLocaleForInput(), "ru_RU.KOI8-R");
    On({"preprocess"});
    Vector();
    EXPECT_EQ(qvt_LocaleForInput, nullptr);
}

using RunArgsDeathTest = RunArgs;

TEST_F(RunArgsDeathTest, CharsetsThatDifferAreTheUsersError)
{
    const struct {
        const char* input;
        const char* exec;
        bool preprocess;
    } cases[] = {{"utf-8", "koi8-r", false}, {"koi8-r", "utf-8", true}, {nullptr, "ascii", false}};
    for (const auto& c : cases) {
        EXPECT_EXIT(
            {
                Language('c');
                if (c.input != nullptr) {
                    scr_SetStringOption("fe.input_charset", c.input);
                }
                scr_SetStringOption("fe.exec_charset", c.exec);
                scr_SetBoolOption("preprocess", c.preprocess);
                Vector();
            },
            testing::ExitedWithCode(1), "-finput-charset");
    }
}

TEST_F(RunArgsDeathTest, DependencyOptionsWithoutAModeAreTheUsersError)
{
    EXPECT_EXIT(
        {
            Language('c');
            scr_SetStringOption("make_depends_target", "t");
            Vector();
        },
        testing::ExitedWithCode(1), "-MT, -MQ, -MF");
}

TEST_F(RunArgs, SeventyThousandDefinitionsFitTheVector)
{
    Language('c');
    scr_SetStringOption("lang_src_file", "a.c");
    for (int i = 0; i < 70000; i++) {
        scr_AddStringToList("fe.define_undefine_list", ("DM" + std::to_string(i)).c_str());
    }
    Strings v = Vector();
    ASSERT_GT(v.size(), 140000u);
    EXPECT_TRUE(HasRun(v, {"--define_macro", "M0", "--define_macro", "M1"}));
    EXPECT_TRUE(HasRun(v, {"--define_macro", "M69999", "--sys_include"}));
    EXPECT_EQ(v.back(), "a.c");
}

TEST_F(RunArgs, EchoKeepsAnOptionWithItsValue)
{
    qvt_ArgVector_r args{};
    const char* items[] = {"qvtcpfe", "--c", "--gnu_version", "90300", "-o",
                           "a.i",     "--x", "a.c",           nullptr};
    args.items = items;
    args.count = 8;
    std::string echo = CaptureStderr([&] { qvt_EchoFrontEndArgs(&args); });
    // An option before the source keeps it on its line too.
    EXPECT_EQ(echo, "--> qvtcpfe \\\n\t--c \\\n\t--gnu_version 90300 \\\n\t-o a.i \\\n\t--x a.c\n");
}

TEST_F(RunArgs, VerboseIncludePathsListTheSearchOrder)
{
    Language('c');
    On({"fe.qvt.verbose_include_paths"});
    Add("fe.include_list_iquote", {"q"});
    Add("fe.include_list_I", {"i"});
    std::string out = CaptureStderr([] { Vector(); });
    EXPECT_EQ(out, "#include \"...\" search starts here:\n q\n#include <...> search starts "
                   "here:\n i\n /opt/vyq/include\n /usr/local/include/sparc-linux-gnu\n "
                   "/usr/local/include\n /usr/include/sparc-linux-gnu\n /usr/include\nEnd of "
                   "search list.\n");
}

TEST_F(RunArgs, EachDashIDashWarnsOnce)
{
    Language('c');
    Add("fe.include_list_I", {"-", "a", "-"});
    std::string out = CaptureStderr([] { Vector(); });
    size_t first = out.find("-I-");
    ASSERT_NE(first, std::string::npos) << out;
    EXPECT_NE(out.find("-I-", first + 3), std::string::npos) << out;
}

} // namespace

namespace {

// The front end's run ended from inside its start, once its diagnostics are set up.
int run_severity;
bool run_fired;

void end_run(const char* step)
{
    if (run_fired || std::string(step) != "pch_early_init") {
        return;
    }
    run_fired = true;
    if (run_severity == es_command_line_error) {
        str_command_line_error(ec_cl_invalid_option, "--nosuch");
    }
    exit_compilation(run_severity);
}

class RunFrontEnd : public RunFixture {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        Language('c');
        scr_SetStringOption("lang_src_file", "a.c");
        fe_phase_step_hook = end_run;
        run_fired = false;
    }
    void TearDown() override
    {
        fe_phase_step_hook = nullptr;
        RunFixture::TearDown();
    }
};

TEST_F(RunFrontEnd, SuccessWritesTheSubstitutePrecompiledHeader)
{
    char dir[] = "/tmp/vyq_pch_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string path = std::string(dir) + "/a.h.gch";
    scr_SetBoolOption("precompiled_header", 1);
    scr_SetStringOption("precompiled_header_file", path.c_str());
    run_severity = es_warning;
    qvt_RunFrontEnd();
    EXPECT_TRUE(run_fired);
    FILE* f = fopen(path.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char text[64] = {};
    size_t n = fread(text, 1, sizeof text, f);
    fclose(f);
    EXPECT_EQ(n, 41u);
    EXPECT_STREQ(text, "fake precompiled header generated by vyq\n");
    remove(path.c_str());
    rmdir(dir);
}

using RunFrontEndDeathTest = RunFrontEnd;

TEST_F(RunFrontEndDeathTest, FailedFrontEndEndsTheCompilerWithStatusOne)
{
    for (int severity : {(int)es_error, (int)es_command_line_error}) {
        run_severity = severity;
        EXPECT_EXIT(qvt_RunFrontEnd(), testing::ExitedWithCode(1),
                    severity == es_error ? ""
                                         : "invalid option: --nosuch\n.*Compilation terminated");
    }
}

} // namespace

namespace {

class RunToCommandLine : public RunFixture {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        mem_manage_early_init();
        error_early_init();
        error_init();
        f_error = stderr;
        reset_directory_lists();
        cmd_line_early_init();
        put_dir_of_each_opened_source_file_on_incl_search_path = 0;
    }
    void TearDown() override
    {
        C_dialect = C_dialect_c;
        cmd_line_early_init();
        reset_directory_lists();
        primary_source_file_name = nullptr;
        error_cleanup();
        mem_manage_wrapup();
        RunFixture::TearDown();
    }

    // The vector the compiler builds, processed by the front end's command line.
    static void Process()
    {
        qvt_ArgVector_r args;
        qvt_BuildFrontEndArgs(&args);
        proc_command_line((int)args.count, const_cast<char**>(args.items));
        qvt_FreeFrontEndArgs(&args);
    }
};

TEST_F(RunToCommandLine, TheCompilersVectorGivesTheFrontEndsModes)
{
    const struct {
        char lang;
        const char* std;
        unsigned dialect;
        int version;
        int gcc, gpp, iso;
    } cases[] = {
        {'c', nullptr, C_dialect_c, 201710, 1, 0, 0},
        {'x', nullptr, C_dialect_cplusplus, 201402, 0, 1, 0},
        // ISO modes keep the GNU mode: the compiler always passes --gcc or --g++.
        {'c', "-std=c99", C_dialect_c, 199901, 1, 0, 1},
        {'x', "-std=c++20", C_dialect_cplusplus, 202002, 0, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.std != nullptr ? c.std : "default");
        Clear();
        cmd_line_early_init();
        reset_directory_lists();
        Language(c.lang);
        scr_SetStringOption("lang_src_file", c.lang == 'c' ? "a.c" : "a.cc");
        if (c.std != nullptr) {
            scr_AddStringToList("fe.dialect_options_list", c.std);
        }
        Process();
        EXPECT_EQ(C_dialect, c.dialect);
        EXPECT_EQ(std_version, c.version);
        EXPECT_EQ(gnu_version, 90300u);
        EXPECT_EQ(gcc_mode, c.gcc);
        EXPECT_EQ(gpp_mode, c.gpp);
        EXPECT_STREQ(primary_source_file_name, c.lang == 'c' ? "a.c" : "a.cc");
        EXPECT_EQ(preload_builtin_functions, 1);
        ASSERT_NE(defs_from_cmd_line, nullptr);
        EXPECT_STREQ(defs_from_cmd_line->text, c.iso ? "__unix" : "unix");
        EXPECT_EQ(trigraphs_allowed, c.iso);
        ASSERT_NE(sys_incl_search_path, nullptr);
        EXPECT_STREQ(sys_incl_search_path->name,
                     c.lang == 'c' ? "/opt/vyq/include" : "/opt/vyq/include/c++/g++-v3");
    }
}

} // namespace
