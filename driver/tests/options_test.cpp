// The driver's command line: the option table, the options store and lists it fills, the input
// file list, the modes, the processor choice, sanitizer names and the consistency checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "driver/tests/monitor_test_util.h"
#include "driver/vyq_monitor.h"
#include "driver/vyq_steps.h"
#include "support/koi8.h"
#include "support/scr.h"
#include "support/ui_options.h"
#include "support/ui_real.h"
#include "vyq_build_config.h"

namespace {

using Strings = std::vector<std::string>;

// ---- The table ---------------------------------------------------------------------------------

TEST(DriverOptionTable, RowsAreWellFormed)
{
    int sections = 0;
    for (int i = 0; i < VYQ_OPT_DESCRS_COUNT; i++) {
        const ui_OptDescr_t& row = vyq_OptDescrs[i];
        SCOPED_TRACE(std::to_string(i) + " " + row.name);
        if (strcmp(row.name, "#") == 0) {
            sections++;
            EXPECT_EQ(row.kind, 0);
            EXPECT_NE(row.help, nullptr);
            continue;
        }
        ASSERT_NE(strchr("-=sSiI", row.kind), nullptr);
        if (strchr("=SI", row.kind))
            EXPECT_NE(row.action.routine, nullptr);
        else
            EXPECT_NE(row.action.list, nullptr);
        // A printed row has a help text; an unprinted one has none.
        if (row.group) {
            EXPECT_NE(row.help, nullptr);
        }
        // An exact row must come before the joined row of the same name, or it never matches.
        if (row.kind == 'i' || row.kind == 'I') {
            for (int j = i + 1; j < VYQ_OPT_DESCRS_COUNT; j++) {
                EXPECT_FALSE(strcmp(vyq_OptDescrs[j].name, row.name) == 0 &&
                             strchr("-=sS", vyq_OptDescrs[j].kind))
                    << "exact row " << j << " hidden by joined row";
            }
        }
    }
    EXPECT_EQ(sections, 8);
    EXPECT_STREQ(vyq_OptDescrs[0].name, "#");
    EXPECT_STREQ(vyq_OptDescrs[VYQ_OPT_DESCRS_COUNT - 1].name, "-fmessage-length=");
}

// ---- Store keys and lists ----------------------------------------------------------------------

struct ParseCase {
    const char* title;
    Strings args;
    std::vector<std::pair<const char*, const char*>> strings; // key, value ("(unset)" for none)
    Strings on;
    Strings off;
    std::vector<std::pair<const char*, Strings>> lists;
};

class DriverParse : public MonitorTest {};

TEST_F(DriverParse, StoreKeysAndLists)
{
    const ParseCase cases[] = {
        {"-o separate",
         {"-o", "x.o", "-c", "a.c"},
         {{"output_name", "x.o"}},
         {"to_obj_only"},
         {},
         {}},
        {"-o joined", {"-ox.o", "-c", "a.c"}, {{"output_name", "x.o"}}, {}, {}, {}},
        {"last -o wins", {"-o", "p", "-o", "q", "a.c"}, {{"output_name", "q"}}, {}, {}, {}},
        {"include paths and macros",
         {"-Ifoo", "-I", "bar", "-DX", "-D", "Y", "-UZ", "-c", "a.c"},
         {},
         {},
         {},
         {{"CompilerOptions", {"-Ifoo", "-I", "bar", "-DX", "-D", "Y", "-UZ"}}}},
        {"joined search options become two words",
         {"-iquoteq", "-isystems", "-idirafterd", "-includef.h", "-imacrosm.h", "--include", "g.h",
          "-isystem", "t", "-c", "a.c"},
         {},
         {},
         {},
         {{"CompilerOptions",
           {"-iquote", "q", "-isystem", "s", "-idirafter", "d", "-include", "f.h", "-imacros",
            "m.h", "-include", "g.h", "-isystem", "t"}}}},
        {"-W passes",
         {"-Wp,-MD,deps.d", "-Wc,-fa,-MMD,m.d", "-Wa,-K,PIC", "-Wl2,x,y", "-c", "a.c"},
         {},
         {},
         {},
         {{"CompilerOptions", {"-MD", "-MF", "deps.d", "-fa", "-MMD", "-MF", "m.d"}},
          {"AsmOptions", {"-K", "PIC"}},
          {"Linker2Options_Independent", {"x", "y"}}}},
        {"unknown options go to the compiler proper",
         {"-fno-foo", "-Wall", "-g", "-std=c99", "-c", "a.c"},
         {},
         {},
         {},
         {{"CompilerOptions", {"-fno-foo", "-Wall", "-g", "-std=c99"}}}},
        {"dependency options",
         {"-MD", "-MF", "d", "-MT", "t", "-c", "a.c"},
         {},
         {},
         {},
         {{"CompilerOptions_Depend", {"-MD", "-MF", "d", "-MT", "t"}}}},
        {"-O3", {"-O3", "a.c"}, {{"opt_level", "-O3"}}, {"is_opt"}, {}, {}},
        {"-O is -O2", {"-O", "a.c"}, {{"opt_level", "-O2"}}, {"is_opt"}, {}, {}},
        {"-Os is -O2", {"-Os", "a.c"}, {{"opt_level", "-O2"}}, {"is_opt"}, {}, {}},
        {"-O4 then -Og", {"-O4", "-Og", "a.c"}, {{"opt_level", "-fake"}}, {}, {"is_opt"}, {}},
        {"-Ofast", {"-Ofast", "a.c"}, {{"opt_level", "-Ofast"}}, {"is_opt"}, {}, {}},
        {"-m64", {"-m64", "a.c"}, {{"ptr", "64"}}, {}, {}, {}},
        {"-m64 -m32", {"-m64", "-m32", "a.c"}, {{"ptr", "32"}}, {}, {}, {}},
        {"--coverage",
         {"--coverage", "a.c"},
         {},
         {"gcov_mode", "need_libgcov"},
         {},
         {{"CompilerOptions", {"-fprofile-arcs", "-ftest-coverage"}}}},
        {"-fprofile-generate=",
         {"-fprofile-generate=dir", "a.c"},
         {{"profile_name", "dir"}},
         {"gen_profile"},
         {"prof_atomic_add", "kgen_profile"},
         {}},
        {"-fprofile-generate-kernel",
         {"-fprofile-generate-kernel", "-fkernel", "a.c"},
         {},
         {"gen_profile", "kgen_profile", "prof_atomic_add", "kernel"},
         {},
         {{"CompilerOptions", {"-fkernel"}}}},
        {"-pie then -shared",
         {"-pie", "-shared", "a.c"},
         {},
         {"link_type.shared"},
         {"link_type.pie", "link_type.no_pie", "link_type.static_pie"},
         {}},
        {"--shared then -no-pie",
         {"--shared", "-no-pie", "a.c"},
         {},
         {"link_type.no_pie"},
         {"link_type.shared", "link_type.pie"},
         {}},
        {"linker options",
         {"-symbolic", "-L", "d1", "-Ld2", "-R", "r", "-Wl,x", "-T", "s.ld", "-e", "main", "-zdefs",
          "-s", "a.c"},
         {},
         {},
         {},
         {{"LinkerOptions_Independent", {"-Bsymbolic", "-e", "main", "-zdefs", "-s"}},
          {"LinkerOptions_UserPaths", {"-L", "d1", "-Ld2", "-R", "r"}},
          {"LinkerOptions_Finish", {"-T", "s.ld"}}}},
        {"-v", {"-v", "a.c"}, {}, {"verbose", "verbose_exec"}, {}, {}},
        {"--verbose", {"--verbose", "a.c"}, {}, {"verbose", "verbose_exec"}, {}, {}},
        {"-vs", {"-v", "-vs", "a.c"}, {}, {"verbose_exec"}, {"verbose"}, {}},
        {"OpenMP turns threads on", {"-fopenmp", "a.c"}, {}, {"omp", "pthreads"}, {}, {}},
        {"-fno-openmp", {"-fopenmp", "-fno-openmp", "a.c"}, {}, {}, {"omp", "pthreads"}, {}},
        {"-gcc-version",
         {"-gcc-version", "730", "a.c"},
         {},
         {},
         {},
         {{"CompilerOptions", {"-gcc-version", "730"}}}},
        {"-ww", {"-ww", "a.c"}, {}, {"no_process_warnings"}, {}, {{"CompilerOptions", {"-ww"}}}},
        {"-B", {"-B", "/p1", "-B/p2/", "a.c"}, {}, {}, {}, {{"prefixes_B", {"/p1", "/p2/"}}}},
        {"-cpp then -nocpp",
         {"-cpp", "-nocpp", "a.c"},
         {},
         {"cpp.option_off"},
         {"cpp.option_on"},
         {}},
        {"ignored options",
         {"-pipe", "--pipe", "-F", "fw", "-Ffw", "a.c"},
         {},
         {},
         {},
         {{"CompilerOptions", {}}}},
        {"-fsanitize accepted without effect",
         {"-fsanitize=undefined,shift,vptr", "a.c"},
         {},
         {},
         {"address_sanitizer"},
         {{"CompilerOptions", {}}}},
        {"--sysroot empty",
         {"--sysroot", "", "a.c"},
         {{"set_sysroot", "#set_fs_dir.empty_value"}},
         {},
         {},
         {}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.title);
        vyq_Done();
        vyq_Init();
        Parse(c.args);
        for (auto& [key, value] : c.strings)
            EXPECT_EQ(Str(key), value) << key;
        for (const std::string& key : c.on)
            EXPECT_TRUE(On(key.c_str())) << key;
        for (const std::string& key : c.off)
            EXPECT_FALSE(On(key.c_str())) << key;
        for (auto& [key, words] : c.lists)
            EXPECT_EQ(ListOption(key), words) << key;
    }
}

TEST_F(DriverParse, MessageLengthZeroTurnsWrappingOff)
{
    ui_MessageMaxWidth = 80;
    Parse({"-fmessage-length=0", "a.c"});
    EXPECT_EQ(scr_GetIntOption("message_width"), 0);
    EXPECT_EQ(ui_MessageMaxWidth, 0u);
    EXPECT_EQ(ListOption("CompilerOptions"), Strings{"-fmessage-length=0"});
}

TEST_F(DriverParse, NoSanitizeAllClearsTheSanitizerFlags)
{
    scr_SetBoolOption("address_sanitizer", 1);
    scr_SetBoolOption("leak_sanitizer", 1);
    scr_SetBoolOption("memory_sanitizer", 1);
    Parse({"-fno-sanitize=all", "a.c"});
    EXPECT_FALSE(On("address_sanitizer"));
    EXPECT_FALSE(On("leak_sanitizer"));
    EXPECT_FALSE(On("memory_sanitizer"));
    // The temporary split list is released.
    EXPECT_FALSE(scr_IsOptionExists("split_tmp_list.0"));
}

// ---- The input file list -----------------------------------------------------------------------

struct InputCase {
    const char* title;
    Strings args;
    const char* lang_flag;
    Strings all; // vyq_AllFiles
};

TEST_F(DriverParse, InputsKeepTheirPlaceAndType)
{
    const InputCase cases[] = {
        {"linker words among inputs",
         {"a.c", "-lm", "-Wl,-z,now", "foo.o", "-l", "pthread", "-Xlinker", "--gc-sections",
          "libz.a", "libz.so.1", "noext"},
         "run_as_vyq",
         {"a.c:1:1", "-lm:13:13", "-z:17:17", "now:17:17", "foo.o:12:12", "-l:13:13",
          "pthread:13:13", "--gc-sections:17:17", "libz.a:13:13", "libz.so.1:14:14", "noext:0:0"}},
        {"C build",
         {"a.c", "h.h", "a.i", "a.cpp"},
         "run_as_vyq",
         {"a.c:1:1", "h.h:2:2", "a.i:3:3", "a.cpp:4:4"}},
        {"C++ build takes C as C++",
         {"a.c", "h.h", "a.i", "-c"},
         "run_as_vyqxx",
         {"a.c:4:4", "h.h:5:5", "a.i:6:6"}},
        {"-x c in the C++ build keeps C",
         {"-x", "c", "a.c", "-xnone", "b.c", "-c"},
         "run_as_vyqxx",
         {"a.c:1:1", "b.c:4:4"}},
        {"-x applies to later inputs only",
         {"a.c", "-x", "c++", "b.c", "-x", "none", "a.f90"},
         "run_as_vyq",
         {"a.c:1:1", "b.c:4:4", "a.f90:10:10"}},
        {"assembler types", {"x.S", "x.s", "-c"}, "run_as_vyq", {"x.S:15:15", "x.s:16:16"}},
        {"Fortran types",
         {"a.f", "a.F", "a.f90", "a.F90", "-c"},
         "run_as_vyqfortran",
         {"a.f:8:8", "a.F:9:9", "a.f90:10:10", "a.F90:11:11"}},
    };
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.title);
        vyq_Done();
        vyq_Init();
        Parse(c.args, c.lang_flag);
        EXPECT_EQ(Entries(vyq_AllFiles), c.all);
        EXPECT_TRUE(On(c.lang_flag));
    }
}

// ---- Modes -------------------------------------------------------------------------------------

struct ModeCase {
    Strings args;
    int execute;
    int ptr;
    bool opt;
};

TEST_F(DriverParse, ExecutePointerAndOptimisingModes)
{
    const ModeCase cases[] = {
        {{"a.c"}, 5, 1, false},
        {{"-c", "a.c"}, 4, 1, false},
        {{"-S", "-c", "a.c"}, 3, 1, false},
        {{"-fsyntax-only", "-S", "a.c"}, 2, 1, false},
        {{"-E", "-fsyntax-only", "-S", "a.c"}, 1, 1, false},
        {{"-M", "a.c"}, 1, 1, false},
        {{"-MM", "a.c"}, 1, 1, false},
        {{"--dump-builtin-prototypes"}, 2, 1, false},
        {{"-m64", "a.c"}, 5, 2, false},
        {{"-m64", "-m32", "a.c"}, 5, 1, false},
        {{"-O2", "a.c"}, 5, 1, true},
        {{"-O2", "-O0", "a.c"}, 5, 1, false},
        {{"-fprofile-generate", "a.c"}, 5, 1, true},
        {{"-fwhole", "-O1", "a.c"}, 5, 1, true},
        {{"-ftest-coverage", "a.c"}, 5, 1, true},
        {{"-pg", "a.c"}, 5, 1, true},
        {{"-fopenmp", "a.c"}, 5, 1, true},
        {{"-fopenmp-simd", "a.c"}, 5, 1, true},
        {{"-fprofile-use", "a.c"}, 5, 1, false},
    };
    for (const ModeCase& c : cases) {
        std::string title;
        for (const std::string& a : c.args)
            title += a + " ";
        SCOPED_TRACE(title);
        vyq_Done();
        vyq_Init();
        Parse(c.args);
        EXPECT_EQ(monitor_GetExecuteMode(), c.execute);
        EXPECT_EQ(monitor_GetPtrMode(), c.ptr);
        EXPECT_EQ(monitor_IsOptCompile(), c.opt);
    }
}

TEST_F(DriverParse, ProfileUseIsDroppedWithoutOptimisingCompile)
{
    Parse({"-fprofile-use", "a.c"});
    EXPECT_FALSE(On("use_profile"));
    vyq_Done();
    vyq_Init();
    Parse({"-fprofile-use=p", "-O2", "a.c"});
    EXPECT_TRUE(On("use_profile"));
}

// ---- Processor choice --------------------------------------------------------------------------

TEST_F(DriverParse, ProcessorChoice)
{
    const std::pair<Strings, const char*> cases[] = {
        {{}, "tavel"},
        {{"-mcpu=v9"}, "ultrasparc3"},
        {{"-mcpu=v8"}, "ultrasparc3"},
        {{"-mcpu=ultrasparc"}, "ultrasparc3"},
        {{"-mcpu=ultrasparc3"}, "ultrasparc3"},
        {{"-mcpu=sorin+"}, "sorin+"},
        {{"-mcpu=native"}, "tavel"},
        {{"-mtune=tavel", "-mcpu=bogus"}, "tavel"},
        {{"-mcpu=v9", "-mtune=sorin"}, "sorin"},
        {{"-set-target-build", "p43-sorin-linux"}, "sorin"},
        {{"-set-target-build", "p43-sorin+-linux", "-mcpu=native"}, "sorin+"},
    };
    for (auto& [args, cpu] : cases) {
        Strings words = args;
        words.push_back("a.c");
        SCOPED_TRACE(words[0]);
        vyq_Done();
        vyq_Init();
        Parse(words);
        EXPECT_EQ(Str("cpu_internal"), cpu);
    }
}

// ---- Errors ------------------------------------------------------------------------------------

struct ErrorCase {
    Strings args;
    std::string message; // the whole text after "vyq: error: "
};

// Russian-only texts, as the driver prints them in either language.
const std::string kWholeTogether =
    "опции -fwhole и -fwhole-shared нельзя использовать одновременно"_koi8;
const std::string kWholePic =
    "в режиме -fwhole нельзя использовать опции -fPIC, -fPIE, -shared"_koi8;
const std::string kWholeOpt =
    "в режиме -fwhole требуется задать уровень оптимизаций -O1 или выше"_koi8;
const std::string kGenUse =
    "опции -fprofile-generate и -fprofile-use нельзя задавать одновременно"_koi8;
const std::string kGenParallelUse =
    "опции -fprofile-generate-parallel и -fprofile-use нельзя задавать "
    "одновременно"_koi8;
const std::string kKernel =
    "опция -fprofile-generate-kernel должна использоваться вместе с -fkernel"_koi8;
const std::string kStdin = "для использования стандартного ввода (файл \"-\") требуется либо "
                           "опция -E, либо задание типа файла по опции -x"_koi8;
const std::string kWholeHeader =
    "заголовочные файлы нельзя подавать в компиляцию в режиме -fwhole"_koi8;

TEST_F(DriverParse, ErrorsEndWithStatusOne)
{
    const ErrorCase cases[] = {
        {{"--set-internal-dir", "x", "a.c"},
         "unrecognized command line option \"--set-internal-dir\""},
        {{"-dumpbase", "a.c"}, "unrecognized command line option \"-dumpbase\""},
        {{"--output-pch=x", "a.c"}, "unrecognized command line option \"--output-pch=x\""},
        {{"--mcpu-internal=v9", "a.c"}, "unrecognized command line option \"--mcpu-internal=v9\""},
        {{"--fsanitize-x", "a.c"}, "unrecognized command line option \"--fsanitize-x\""},
        {{"-mcpu=bogus", "a.c"},
         "incorrect argument for \"-mcpu\" switch. Valid arguments are: native, v8, v9, "
         "ultrasparc, ultrasparc3, tavel, sorin, sorin+"},
        {{"-mcpu=v9", "-mtune=v99", "a.c"},
         "incorrect argument for \"-mtune\" switch. Valid arguments are: native, v8, v9, "
         "ultrasparc, ultrasparc3, tavel, sorin, sorin+"},
        {{"-set-target-build", "x86-linux", "a.c"},
         "incorrect default cpu for target_build=x86-linux"},
        {{"-fsanitize=all", "a.c"}, "cannot swich on all sanitizers at the same time"},
        {{"-fsanitize=undefined,address", "a.c"},
         "incorrect argument for \"-fsanitize=\" switch. Valid arguments are: address, leak, "
         "memory, all"},
        {{"-fno-sanitize=bogus", "a.c"},
         "incorrect argument for \"-fno-sanitize=\" switch. Valid arguments are: address, leak, "
         "memory, all"},
        {{"-c", "-o", "x.o", "a.c", "b.c"},
         "cannot specify -o with multiple files without linking"},
        {{"-S", "-o", "x.s", "a.c", "x.S"},
         "cannot specify -o with multiple files without linking"},
        {{"-c", "a.c", "-o", "a.c"},
         "input file \"a.c\" matches the output file given by -o option"},
        {{"foo.o", "-o", "./foo.o"},
         "input file \"foo.o\" matches the output file given by -o option"},
        {{"-fwhole", "-fwhole-shared", "-O2", "a.c"}, kWholeTogether},
        {{"-fwhole", "-fPIC", "-O2", "a.c"}, kWholePic},
        {{"-fwhole", "-shared", "-O2", "a.c"}, kWholePic},
        {{"-fwhole", "-fpie", "-O2", "a.c"}, kWholePic},
        {{"-fwhole", "a.c"}, kWholeOpt},
        {{"-fwhole-shared", "-fPIC", "a.c"}, kWholeOpt},
        {{"-fprofile-generate", "-fprofile-use", "a.c"}, kGenUse},
        {{"-fprofile-generate-parallel", "-fprofile-use", "a.c"}, kGenParallelUse},
        {{"-fprofile-generate-kernel", "a.c"}, kKernel},
        {{"-c", "-"}, kStdin},
        {{"-fwhole", "-O2", "h.h"}, kWholeHeader},
        {{"-E", "a.f"}, "to preprocess files of this type, option \"-cpp\" is required"},
        {{"-c", "nosuch.c"},
         "file or directory 'nosuch.c' is absent or inaccesable (No such file or directory)"},
        {{"-c", "x.h.gch"}, "precompiled header \"x.h.gch\" cannot be used as an input file"},
        {{"-o"}, "missing argument for \"-o\" switch"},
        {{"@nosuch.opts", "a.c"},
         "cannot read options file \"nosuch.opts\" (No such file or directory)"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.message);
        EXPECT_EXIT(Parse(c.args), testing::ExitedWithCode(1),
                    "^vyq: error: " + Literal(c.message) + "\n$");
    }
}

TEST_F(DriverParse, NoArgumentsPrintsTheShortHelp)
{
    testing::internal::CaptureStdout();
    EXPECT_EXIT(Parse({}), testing::ExitedWithCode(1), "^$");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Usage: vyq [options] files\nRun \"vyq --help\" for more information\n");
}

TEST_F(DriverParse, IdentLabelNamesTheDriversFamily)
{
    std::string expected =
        std::string("halvik_compiler_v") + VYQ_RELEASE_VERSION + "_" + VYQ_BUILD_DATE;
    std::replace(expected.begin(), expected.end(), '-', '_');
    std::replace(expected.begin(), expected.end(), ' ', '_');
    EXPECT_EQ(ui_GetCompilerIdentLabelName(), expected);
}

TEST_F(DriverParse, ConsistencyCasesThatPass)
{
    // -o with linking and several sources, -o /dev/null, and -fwhole-shared alone.
    Parse({"-o", "prog", "a.c", "b.c"});
    EXPECT_EQ(Str("output_name"), "prog");
    vyq_Done();
    vyq_Init();
    Parse({"-c", "-o", "/dev/null", "a.c"});
    EXPECT_EQ(Str("output_name"), "/dev/null");
    vyq_Done();
    vyq_Init();
    Parse({"-fwhole-shared", "a.c"});
    EXPECT_FALSE(On("whole_mode"));
    EXPECT_FALSE(On("whole_shared"));
    vyq_Done();
    vyq_Init();
    Parse({"-fwhole-shared", "-fPIC", "-O2", "a.c"});
    EXPECT_TRUE(On("whole_mode"));
    EXPECT_TRUE(On("whole_shared"));
    vyq_Done();
    vyq_Init();
    // Linker words do not count as compiled inputs for -o without linking.
    Parse({"-c", "-o", "x.o", "a.c", "-lm", "-Wl,-z,now", "foo.o"});
    EXPECT_EQ(Str("output_name"), "x.o");
}

} // namespace
