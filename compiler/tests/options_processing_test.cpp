// The compiler proper's command line: the driver's command lines for C, C++ and Fortran at every
// level, mapped to the options store, the cached booleans and the messages and exit statuses.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "compiler/vusko_options.h"
#include "qvt/control/qvt_be_options.h"
#include "support/scr.h"
#include "support/ui_message.h"
#include "support/ui_real.h"

namespace {

using Strings = std::vector<std::string>;
using KeyValues = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kInternalDir = "/opt/vyq/int";

// What the driver passes for one compile (monitor_AddCompilerOptions and the compiler file hook):
// the internal and file-system directories, the processor, the user's options, the aux names,
// the source and the output.
Strings DriverLine(const char* cpu, Strings opts, const char* file = "a.c",
                   const char* out = "/tmp/cc0.s")
{
    Strings words = {"frimo64",    "--set-internal-dir",
                     kInternalDir, "--set-sysfs-dir",
                     "",           std::string("--mcpu-internal=") + cpu};
    words.insert(words.end(), opts.begin(), opts.end());
    std::string base = file;
    base = base.substr(0, base.rfind('.'));
    Strings tail = {"-dumpbase", file, "-auxbase-strip", base + ".o", file};
    words.insert(words.end(), tail.begin(), tail.end());
    if (out != nullptr) {
        words.push_back("-o");
        words.push_back(out);
    }
    return words;
}

// ---- Running one command line in a child ----------------------------------------------------

// A key's value as the case's expectation is written: "b:1", "s:text", "i:5", "l:a|b|#1" (an
// element "#n" is an integer), "-" for a key not set.  Keys starting with '@' name state outside
// the store.
std::string RenderValue(const std::string& key, const std::string& expected)
{
    if (key == "@bool") {
        std::string s;
        for (int i = 0; i < VUSKO_BOOL_OPTION_COUNT; i++)
            s += std::to_string(vusko_BoolOptions[i]);
        return s;
    }
    if (key.rfind("@disabled:", 0) == 0) {
        // Through the list, and through the fast table of an optimising compilation.
        const char* name = key.c_str() + 10;
        std::string s = vusko_IsOptDisabled(name) ? "1" : "0";
        vusko_InitFastListOptions();
        s += vusko_IsOptDisabled(name) ? "/1" : "/0";
        vusko_DoneFastListOptions();
        return s;
    }
    if (key == "@messages")
        return std::to_string(ui_OptionNoWarnings) + std::to_string(ui_OptionNoWarningsFileLine) +
               std::to_string(ui_OptionOrphanWarningsFileLineAsErrors) +
               std::to_string(ui_OptionWarningsFileLineInSystemHeaders);
    if (key == "@dirs") return std::string(ui_GetInternalDir()) + "|" + ui_GetSysFSDir();
    if (key.rfind("@hook:", 0) == 0) {
        // The hook answers from the table that the -W options build, as in the main flow.
        ui_InitWTags();
        qvt_BuildFrontendWOptionsList(0);
        const char* tag = key.c_str() + 6;
        return std::string(ui_ScrOptionToUserOptionHook(tag, 0)) + "|" +
               ui_ScrOptionToUserOptionHook(tag, 1);
    }
    const char* name = key.c_str();
    if (expected == "-" || !scr_IsOptionExists(name)) return scr_IsOptionExists(name) ? "set" : "-";
    switch (expected[0]) {
    case 'b':
        return "b:" + std::to_string(scr_GetBoolOptionWithDefault(name, 0));
    case 'i':
        return "i:" + std::to_string(scr_GetIntOption(name));
    case 's':
        return std::string("s:") + scr_GetStringOption(name);
    case 'l': {
        // The expectation tells which elements are integers.
        Strings want;
        for (size_t pos = 2; pos <= expected.size();) {
            size_t bar = expected.find('|', pos);
            if (bar == std::string::npos) bar = expected.size();
            want.push_back(expected.substr(pos, bar - pos));
            pos = bar + 1;
        }
        std::string s = "l:";
        size_t i = 0;
        for (list_Unit_r* u = scr_GetFirstListUnit(name); u != nullptr; u = u->prev, i++) {
            if (i != 0) s += "|";
            if (i < want.size() && !want[i].empty() && want[i][0] == '#')
                s += "#" + std::to_string(scr_GetListUnitInt(u));
            else
                s += scr_GetListUnitString(u);
        }
        return s;
    }
    default:
        return "?";
    }
}

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
    KeyValues values;
};

std::string ReadAll(FILE* f)
{
    std::string s;
    fflush(f);
    rewind(f);
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        s.append(buf, n);
    return s;
}

// vusko_InitOptions runs once per process: every command line gets a child of its own, with the
// environment variables given (empty value: unset) and English messages without wrapping.
RunResult RunCompilerOptions(const Strings& words, const KeyValues& expect,
                             const KeyValues& env = {}, bool english = true)
{
    FILE* out = tmpfile();
    FILE* err = tmpfile();
    FILE* res = tmpfile();
    fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fileno(out), 1);
        dup2(fileno(err), 2);
        unsetenv("DEPENDENCIES_OUTPUT");
        unsetenv("SUNPRO_DEPENDENCIES");
        unsetenv("GCC_COLORS");
        for (const auto& [name, value] : env)
            setenv(name.c_str(), value.c_str(), 1);
        ui_IsLangEnglish = english;
        ui_OptionConvertKOI8ToUTF8 = true;
        ui_SetMessageMaxWidth(0);
        std::vector<char*> argv;
        for (const std::string& w : words)
            argv.push_back(const_cast<char*>(w.c_str()));
        argv.push_back(nullptr);
        vusko_InitOptions((int)words.size(), argv.data());
        for (const auto& [key, want] : expect) {
            std::string value = RenderValue(key, want);
            fprintf(res, "%s\n", value.c_str());
        }
        fflush(nullptr);
        _exit(0);
    }
    RunResult r;
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    r.out = ReadAll(out);
    r.err = ReadAll(err);
    std::string values = ReadAll(res);
    size_t pos = 0;
    for (const auto& kv : expect) {
        size_t nl = values.find('\n', pos);
        if (nl == std::string::npos) break;
        r.values.push_back({kv.first, values.substr(pos, nl - pos)});
        pos = nl + 1;
    }
    fclose(out);
    fclose(err);
    fclose(res);
    return r;
}

std::string Join(const Strings& words)
{
    std::string s;
    for (const std::string& w : words)
        s += (s.empty() ? "" : " ") + (w.empty() ? std::string("''") : w);
    return s;
}

struct OptCase {
    const char* title;
    Strings words;
    KeyValues expect; // checked when the run ends with status 0
    int status = 0;
    // The whole standard error; "~text": it holds text; "*": not checked.
    std::string err = "";
    KeyValues env = {};
    bool english = true;
};

void RunCases(const std::vector<OptCase>& cases)
{
    for (const OptCase& c : cases) {
        SCOPED_TRACE(std::string(c.title) + ": " + Join(c.words));
        RunResult r = RunCompilerOptions(c.words, c.expect, c.env, c.english);
        EXPECT_EQ(r.status, c.status);
        if (c.err.rfind("~", 0) == 0) {
            EXPECT_NE(r.err.find(c.err.substr(1)), std::string::npos) << r.err;
        } else if (c.err != "*") {
            EXPECT_EQ(r.err, c.err);
        }
        if (r.status != 0) continue;
        ASSERT_EQ(r.values.size(), c.expect.size());
        for (size_t i = 0; i < c.expect.size(); i++)
            EXPECT_EQ(r.values[i].second, c.expect[i].second) << c.expect[i].first;
    }
}

#ifdef VYQ_FRIMO32
#define VUSKO_IL(name64, name32) name32
#else
#define VUSKO_IL(name64, name32) name64
#endif
const std::string kLibmIL =
    std::string(kInternalDir) + "/il/" + VUSKO_IL("libm.v9b.il", "libm.v8plusb.il");
const std::string kVisTavelIL =
    std::string(kInternalDir) + "/il/" + VUSKO_IL("vis.v9-tavel.il", "vis.v8plus-tavel.il");
const std::string kVisSorinIL =
    std::string(kInternalDir) + "/il/" + VUSKO_IL("vis.v9-sorin.il", "vis.v8plus-sorin.il");
const std::string kVisSorinPlusIL =
    std::string(kInternalDir) + "/il/" + VUSKO_IL("vis.v9-sorinplus.il", "vis.v8plus-sorinplus.il");
const std::string kNotInline = std::string("l:__vis_read_bmask|__vis_read_gsr32|") +
                               "__vis_write_gsr32|__vis_read_gsr64|__vis_write_gsr64" +
                               VUSKO_IL("", "|__vis_array8|__vis_array16|__vis_array32|"
                                            "__vis_lzcnt_sorin|__vis_xmulx_sorinplus|"
                                            "__vis_xmulxhi_sorinplus|__vis_movxtod_sorin|"
                                            "__vis_movdtox_sorin");

// ---- Levels, languages and the derived settings -----------------------------------------------

TEST(CompilerOptions, LevelsAndLanguages)
{
    RunCases({
        {"C at -O0: defaults, no level, no exceptions, the math templates",
         DriverLine("tavel", {"-O0"}),
         {{"fe.lang.c", "b:1"},
          {"lang_src_file", "s:a.c"},
          {"preprocess_src_file", "s:a.c"},
          {"any_O", "-"},
          {"gos_line", "-"},
          {"O1", "-"},
          {"output_file", "s:/tmp/cc0.s"},
          {"dumpbase", "s:a.c"},
          {"auxbase_strip", "s:a.o"},
          {"cpu_internal", "s:tavel"},
          {"fe.input_charset", "s:utf-8"},
          {"fe.exec_charset", "s:utf-8"},
          {"use_builtin", "b:1"},
          {"prefetch", "b:1"},
          {"getva_signed_curptr", "b:1"},
          {"debug.format64", "b:1"},
          {"check.parse_options_done", "b:1"},
          {"fe.tune.no_exceptions", "b:1"},
          {"qvt.macro.exceptions", "b:0"},
          {"cfi", "b:0"},
          {"vla_heap", "-"},
          {"cx_fortran_rules", "-"},
          {"il_src_list", "l:" + kLibmIL},
          {"il_functions_not_inline", "-"},
          {"@bool", "000001000"},
          {"@dirs", std::string(kInternalDir) + "|"},
          {"@messages", "0000"}}},
        {"C at -O1: the minimal line and no interprocedural analysis",
         DriverLine("tavel", {"-O1"}),
         {{"O1", "b:1"},
          {"any_O", "b:1"},
          {"gos_line", "s:minimalLine"},
          {"ipa_analysis", "b:0"},
          {"struct_to_int", "b:1"},
          {"inline", "-"}}},
        {"C++ at -O2: the O2 line, exceptions and unwind information on",
         DriverLine("tavel", {"-O2"}, "a.cpp"),
         {{"fe.lang.cxx", "b:1"},
          {"fe.lang.c", "-"},
          {"lang_src_file", "s:a.cpp"},
          {"O2", "b:1"},
          {"any_O", "b:1"},
          {"gos_line", "s:O2Line"},
          {"ipa_analysis", "b:1"},
          {"ipo_const_prop", "b:0"},
          {"inline", "b:1"},
          {"align_functions", "b:1"},
          {"delete_null_pointer_checks", "b:1"},
          {"fe.tune.no_exceptions", "b:0"},
          {"qvt.macro.exceptions", "b:1"},
          {"cfi", "b:1"}}},
        {"C at -O3: the default line",
         DriverLine("tavel", {"-O3"}),
         {{"O3", "b:1"},
          {"O2", "-"},
          {"gos_line", "s:defaultLine"},
          {"ipo_const_prop", "b:1"},
          {"inline_aggr", "b:1"},
          {"part_inline", "b:1"},
          {"vectorization", "b:1"},
          {"any_O", "b:1"}}},
        {"C at -O4: -O3 and O4 without the solver",
         DriverLine("tavel", {"-fgos-solver", "-O4"}),
         {{"O3", "b:1"}, {"O4", "b:1"}, {"gos_line", "s:defaultLine"}, {"gos_solver", "b:0"}}},
        {"the last level names the line, the level flags accumulate",
         DriverLine("tavel", {"-O3", "-O1"}),
         {{"O3", "b:1"}, {"O1", "b:1"}, {"gos_line", "s:minimalLine"}}},
        {"-Os is -O2, -Og is -O0",
         DriverLine("tavel", {"-Og", "-Os"}),
         {{"O2", "b:1"}, {"gos_line", "s:O2Line"}}},
        {"-Og alone sets no level", DriverLine("tavel", {"-Og"}), {{"any_O", "-"}}},
        {"C at -Ofast: -O3, fast math and arrays on the stack",
         DriverLine("tavel", {"-Ofast"}),
         {{"O3", "b:1"},
          {"maybe_stack_arrays", "b:1"},
          {"stack_arrays.option_on", "b:1"},
          {"vla_heap", "-"},
          {"gen_fma", "b:1"},
          {"associative_math", "b:1"},
          {"no_infs_nsnans", "b:1"},
          {"ignore_errno", "b:1"},
          {"qvt.macro.fast_math", "b:1"}}},
        {"Fortran at -O2: forced delinearisation, complex rules, arrays on the heap",
         DriverLine("tavel", {"-O2"}, "a.f90"),
         {{"fe.lang.fortran", "b:1"},
          {"lang_src_file", "s:a.f90"},
          {"force_delin", "b:1"},
          {"cx_fortran_rules", "b:1"},
          {"vla_heap", "b:1"},
          {"fe.tune.no_exceptions", "b:1"},
          {"gos_line", "s:O2Line"}}},
        {"Fortran at -Ofast with a stack variable limit keeps arrays on the heap",
         DriverLine("tavel", {"-Ofast", "-fmax-stack-var-size=100", "-fno-cx-fortran-rules"},
                    "a.f"),
         {{"have_max_stack_var_size", "b:1"},
          {"stack_arrays.option_on", "-"},
          {"vla_heap", "b:1"},
          {"cx_fortran_rules", "-"},
          {"fe.ffe.user_options",
           "l:-fno-signed-zeros|-ffinite-math-only|-fmax-stack-var-size=100"}}},
        {"C with -fno-stack-arrays puts arrays on the heap",
         DriverLine("tavel", {"-fno-stack-arrays", "-fexceptions"}),
         {{"vla_heap", "b:1"}, {"qvt.macro.exceptions", "b:1"}, {"cfi", "b:1"}}},
        {"C++ with -fno-exceptions takes unwind tables for cfi",
         DriverLine("tavel", {"-fno-exceptions", "-funwind-tables"}, "a.cc"),
         {{"fe.tune.no_exceptions", "b:1"}, {"cfi", "b:1"}}},
        {"-x applies to the file after it",
         DriverLine("tavel", {"-x", "c++"}),
         {{"fe.lang.cxx", "b:1"}, {"fe.lang.c", "-"}, {"lang_src_file", "s:a.c"}}},
        {"-x after the file changes nothing",
         {"frimo64", "--set-internal-dir", kInternalDir, "--set-sysfs-dir", "/fs",
          "--mcpu-internal=tavel", "-dumpbase", "a.c", "-auxbase-strip", "a.o", "a.c", "-xc++"},
         {{"fe.lang.c", "b:1"},
          {"fe.lang.cxx", "-"},
          {"@dirs", std::string(kInternalDir) + "|/fs"},
          {"output_file", "s:a.s"}}},
    });
}

// ---- Debugging, code model, warnings, dialect, preprocessor -----------------------------------

TEST(CompilerOptions, CodeAndDiagnosticsOptions)
{
    RunCases({
        {"-g fills the cached debug flag",
         DriverLine("tavel", {"-O2", "-g"}),
         {{"debug", "b:1"}, {"debug_level1", "-"}, {"@bool", "010001000"}}},
        {"-gcall keeps its first debugging level",
         DriverLine("tavel", {"-gcall"}),
         {{"debug", "b:1"}, {"debug_level1", "b:1"}}},
        {"-g0 after -gcall clears debugging and with it debug_level1",
         DriverLine("tavel", {"-gcall", "-g0"}),
         {{"debug", "b:0"}, {"debug_level1", "b:0"}, {"@bool", "000001000"}}},
        {"-fPIC",
         DriverLine("tavel", {"-fPIC", "-fno-builtin", "-fstdlib", "-fverbose-asm"}),
         {{"pic", "b:1"},
          {"pie", "b:0"},
          {"pic_pie_BIG", "b:1"},
          {"il_src_list", "-"},
          {"@bool", "001010100"}}},
        {"-fpie",
         DriverLine("tavel", {"-fpie"}),
         {{"pic", "b:1"}, {"pie", "b:1"}, {"pic_pie_BIG", "b:0"}}},
        {"-fkernel caches the non-standard global registers",
         DriverLine("tavel", {"-fkernel"}),
         {{"@bool", "000001010"},
          {"@disabled:LPO_VECT", "1/1"},
          {"@disabled:MCO_PEELING", "1/1"},
          {"@disabled:LPO_UNROLL", "0/0"}}},
        {"-W options go to the front end's list in order",
         DriverLine("tavel", {"-Wall", "-Wno-unused", "-W", "-Werror", "-Wsystem-headers",
                              "-pedantic", "-Wfatal-errors"}),
         {{"fe.woptions_list", "l:-Wall|-Wno-unused|-Wextra|-Werror|-Wsystem-headers|-pedantic"},
          {"fe.fatal_errors", "b:1"},
          {"warnings_in_system_headers", "b:1"},
          {"@messages", "0001"},
          {"@hook:tuvo_declared_but_not_referenced_variable_no_static_const",
           "-Wunused-variable|-Werror=unused-variable"},
          {"@hook:no_named_fields", "-pedantic|-pedantic-errors"}}},
        {"-w, -ww and -Werrror set the message switches",
         DriverLine("tavel", {"-w", "-ww", "-Werrror", "-fmessage-length=0"}),
         {{"fe.no_warnings", "b:1"},
          {"fe.no_cmdline_warnings", "b:1"},
          {"fe.no_wrap_diagnostics", "b:1"},
          {"asm.no_wrap_diagnostics", "b:1"},
          {"@messages", "1110"}}},
        {"-std and -ansi go to the dialect list",
         DriverLine("tavel", {"-std=c++17", "-ansi", "--std=gnu11"}, "a.cpp"),
         {{"fe.dialect_options_list", "l:-std=c++17|-ansi|--std=gnu11"}}},
        {"-D and -U keep their order, -I and -isystem their lists",
         DriverLine("tavel", {"-DFOO=1", "-D", "BAR", "-UBAZ", "-U", "QUX", "-I", "inc", "-Iinc2",
                              "-isystem", "/sys/include", "-include", "pre.h"}),
         {{"fe.define_undefine_list", "l:DFOO=1|DBAR|UBAZ|UQUX"},
          {"fe.include_list_I", "l:inc|inc2"},
          {"fe.ffe.user_options", "l:-I|inc|-Iinc2"},
          {"fe.include_list_isystem", "l:/sys/include"},
          {"fe.preinclude_list", "l:pre.h"}}},
        {"charsets by any accepted spelling",
         DriverLine("tavel",
                    {"-finput-charset=KOI8R", "-fexec-charset=ASCII", "-fwide-exec-charset=UTF-32",
                     "-ffp-contract=on", "-fvisibility=hidden", "-ftls-model=initial-exec",
                     "-fdiagnostics-color=never"}),
         {{"fe.input_charset", "s:koi8-r"},
          {"fe.exec_charset", "s:ascii"},
          {"gen_fma", "b:0"},
          {"default_visibility", "s:hidden"},
          {"default_tls_model", "s:initial-exec"},
          {"diagnostics_color", "s:never"}}},
        {"the last -ffp-contract= wins",
         DriverLine("tavel", {"-ffp-contract=off", "-ffp-contract=fast", "-finput-charset=utf8"}),
         {{"gen_fma", "b:1"}, {"fe.input_charset", "s:utf-8"}}},
        {"-frounding-math clears associative math",
         DriverLine("tavel", {"-fassociative-math", "-frounding-math"}),
         {{"associative_math", "b:0"}, {"rounding_math", "b:1"}}},
        {"-fno-vect and -fno-loop-ivrm switch off five phases",
         DriverLine("tavel", {"-O3", "-fno-vect", "-fno-loop-ivrm"}),
         {{"exclude_opt_list", "l:LPO_MAW|LPO_VECT|VECT_ALIGNOPT|LPO_INDVARSRM|LPO_PINDVARSRM"},
          {"@disabled:VECT_ALIGNOPT", "1/1"},
          {"@disabled:LPO_PINDVARSRM", "1/1"},
          {"@disabled:LPO_SR", "0/0"}}},
        {"nothing switched off",
         DriverLine("tavel", {"-O3"}),
         {{"exclude_opt_list", "-"}, {"@disabled:LPO_VECT", "0/0"}}},
    });
}

// ---- Profiles, OpenMP, whole program, preprocessing, VIS --------------------------------------

TEST(CompilerOptions, ModesAndTargets)
{
    RunCases({
        {"-fprofile-generate= with -pthread counts atomically",
         DriverLine("tavel", {"-pthread", "-O2", "-fprofile-generate=/prof"}),
         {{"gen_profile", "b:1"}, {"profiles_dir", "s:/prof"}, {"prof_atomic_add", "b:1"}}},
        {"-fprofile-generate alone",
         DriverLine("tavel", {"-fprofile-generate"}),
         {{"gen_profile", "b:1"}, {"prof_atomic_add", "-"}}},
        {"-fprofile-use= and -fprofile-subst=",
         DriverLine("tavel", {"-fprofile-use=/prof/a.prof", "-fprofile-subst=a:b,c:d:e"}),
         {{"load_profile", "b:1"},
          {"pd_file", "s:/prof/a.prof"},
          {"fprofile_subst", "b:1"},
          {"fprofile_subst_list", "l:a|b|#1|c|d:e|#1"}}},
        {"-fopenmp wins over -fopenmp-simd",
         DriverLine("tavel", {"-fopenmp", "-fopenmp-simd", "-O3"}),
         {{"omp", "b:1"},
          {"omp_simd_only", "b:0"},
          {"array_padding", "b:0"},
          {"@disabled:IPO_MEMOPT", "1/1"}}},
        {"-fopenmp with -fautopar warns and drops the automatic parallelisation",
         DriverLine("tavel", {"-fopenmp", "-fautopar"}),
         {{"parallel_nests", "b:0"}, {"parallel_useful", "b:0"}, {"ipa_attrs", "b:1"}},
         0,
         "vyq: warning: автоматическое распараллеливание и OpenMP одновременно не "
         "поддерживаются, игнорируем опцию -fautopar\n"},
        {"-fwhole on a source writes the module out unoptimised",
         DriverLine("tavel", {"-O3", "-fwhole", "-ffunction-sections"}),
         {{"whole_option", "b:1"},
          {"sort_proc_list", "b:1"},
          {"save_wuq", "b:1"},
          {"save_wuq_early", "b:1"},
          {"whole", "b:0"},
          {"whole_program", "b:0"},
          {"function_sections", "b:0"}}},
        {"--fwhole-shared on a wuq module is position independent",
         DriverLine("tavel", {"-O3", "--fwhole-shared"}, "whole.wuq", "/tmp/whole.s"),
         {{"fe.lang.wuq", "b:1"},
          {"wuq_src_file", "s:whole.wuq"},
          {"whole", "b:1"},
          {"whole_program", "-"},
          {"pic", "b:1"},
          {"@bool", "001001000"}}},
        {"-fwhole on a wuq module is the whole program",
         DriverLine("tavel", {"-O2", "-fwhole"}, "whole.wuq", "/tmp/whole.s"),
         {{"whole", "b:1"}, {"whole_program", "b:1"}, {"pic", "-"}}},
        {"-E of a Fortran file goes through the C preprocessor",
         {"frimo64", "-E", "--set-internal-dir", kInternalDir, "--set-sysfs-dir", "",
          "--mcpu-internal=tavel", "--lang-fortran", "-dumpbase", "a.F90", "-auxbase-strip", "a.o",
          "a.F90"},
         {{"preprocess", "b:1"},
          {"frontend_only", "b:1"},
          {"lang_src_file", "s:a.F90"},
          {"fe.lang.fortran", "b:0"},
          {"fe.lang.unknown", "b:1"},
          {"force_delin", "-"},
          {"fe.macro.vyqfortran", "b:1"},
          {"output_file", "-"},
          {"il_src_list", "-"}}},
        {"-M of an unknown file",
         DriverLine("tavel", {"-M"}, "a.xyz", nullptr),
         {{"lang_src_file", "s:a.xyz"},
          {"unknown_src_file", "s:a.xyz"},
          {"make_depends_no_compile", "b:1"}}},
        {"-mvis on ultrasparc3: VIS 2 and only the tavel templates",
         DriverLine("ultrasparc3", {"-mvis"}),
         {{"vis2", "b:1"},
          {"vis3", "-"},
          {"il_src_list", "l:" + kVisTavelIL},
          {"il_functions_not_inline", kNotInline}}},
        {"-mvis on tavel: VIS 3",
         DriverLine("tavel", {"-mvis"}),
         {{"vis3", "b:1"}, {"il_src_list", "l:" + kVisTavelIL}}},
        {"-mvis on sorin: VIS 3 and the sorin templates",
         DriverLine("sorin", {"-mvis"}),
         {{"vis3", "b:1"}, {"il_src_list", "l:" + kVisTavelIL + "|" + kVisSorinIL}}},
        {"-mvis on sorin+: VIS 4 and all three templates",
         DriverLine("sorin+", {"-mvis", "-fbuiltin"}),
         {{"vis4", "b:1"},
          {"vis3", "-"},
          {"il_src_list", "l:" + kVisTavelIL + "|" + kVisSorinIL + "|" + kVisSorinPlusIL}}},
        {"-mno-vis keeps the math templates",
         DriverLine("sorin+", {"-mvis", "-mno-vis"}),
         {{"vis4", "-"}, {"il_src_list", "l:" + kLibmIL}}},
        {"-v names every template file it takes",
         DriverLine("sorin", {"-v", "-mvis"}),
         {{"verbose", "b:1"}},
         0,
         "~Using file \"" + kVisSorinIL + "\"\n"},
    });
}

// ---- Dependency output from the environment ---------------------------------------------------

TEST(CompilerOptions, DependenciesFromEnvironment)
{
    RunCases({
        {"DEPENDENCIES_OUTPUT with a target",
         DriverLine("tavel", {}),
         {{"make_depends_to_file", "b:1"},
          {"make_depends_append", "b:1"},
          {"make_depends_omit_system", "b:1"},
          {"make_depends_omit_filename", "-"},
          {"make_depends_filename", "s:deps.d"},
          {"make_depends_target", "s:obj/a.o b.o"}},
         0,
         "",
         {{"DEPENDENCIES_OUTPUT", "deps.d obj/a.o b.o"}, {"SUNPRO_DEPENDENCIES", "x"}}},
        {"SUNPRO_DEPENDENCIES without one",
         DriverLine("tavel", {}),
         {{"make_depends_omit_filename", "b:1"},
          {"make_depends_omit_system", "-"},
          {"make_depends_filename", "s:sun.d"},
          {"make_depends_target", "-"}},
         0,
         "",
         {{"SUNPRO_DEPENDENCIES", "sun.d"}}},
        {"-MD wins over the environment",
         DriverLine("tavel", {"-MD", "-MF", "own.d"}),
         {{"make_depends_filename", "s:own.d"}, {"make_depends_append", "-"}},
         0,
         "",
         {{"DEPENDENCIES_OUTPUT", "deps.d"}}},
    });
}

// ---- Errors and warnings ---------------------------------------------------------------------

TEST(CompilerOptions, ErrorsAndWarnings)
{
    auto BadArg = [](const std::string& word, const std::string& valid) {
        return "vyq: error: incorrect argument for \"" + word +
               "\" switch. Valid arguments are: " + valid + "\n";
    };
    RunCases({
        {"no argument at all", {"frimo64"}, {}, 1, "vyq: error: no input files\n"},
        {"only options",
         {"frimo64", "--set-internal-dir", kInternalDir, "--set-sysfs-dir", "",
          "--mcpu-internal=tavel", "-O2", "-dumpbase", "a.c", "-auxbase-strip", "a.o"},
         {},
         1,
         "vyq: error: no input files\n"},
        {"-v without input prints the version",
         {"frimo64", "--set-internal-dir", kInternalDir, "--set-sysfs-dir", "",
          "--mcpu-internal=tavel", "-v"},
         {},
         0,
         "*"},
        {"an unknown option",
         DriverLine("tavel", {"-fno-such-thing"}),
         {},
         1,
         "vyq: error: unrecognized command line option \"-fno-such-thing\"\n"},
        {"a second input file, even the same one",
         DriverLine("tavel", {"a.c"}),
         {},
         1,
         "vyq: error: several input files in compiler input\n"},
        {"a lone - is an input of unknown type",
         DriverLine("tavel", {}, "-"),
         {},
         1,
         "vyq: error: unknown extension of file \"-\"\n"},
        {"an object file is no compiler input",
         DriverLine("tavel", {}, "a.o"),
         {},
         1,
         "vyq: error: unknown extension of file \"a.o\"\n"},
        {"no internal directory",
         {"frimo64", "--set-sysfs-dir", "", "-dumpbase", "a.c", "-auxbase-strip", "a.o", "a.c"},
         {},
         1,
         "vyq: error: не задан путь до internal_dir\n"},
        {"no file-system directory",
         {"frimo64", "--set-internal-dir", kInternalDir, "-dumpbase", "a.c", "-auxbase-strip",
          "a.o", "a.c"},
         {},
         1,
         "vyq: error: не задан путь sysfs_dir\n"},
        {"no dumpbase",
         {"frimo64", "--set-internal-dir", kInternalDir, "--set-sysfs-dir", "",
          "--mcpu-internal=tavel", "-auxbase-strip", "a.o", "a.c"},
         {},
         1,
         "vyq: error: не задано значение dumpbase\n"},
        {"no auxbase",
         {"frimo64", "--set-internal-dir", kInternalDir, "--set-sysfs-dir", "",
          "--mcpu-internal=tavel", "-dumpbase", "a.c", "a.c"},
         {},
         1,
         "vyq: error: не задано значение auxbase\n"},
        {"a separate option without its argument",
         {"frimo64", "a.c", "-dumpbase"},
         {},
         1,
         "vyq: error: missing argument for \"-dumpbase\" switch\n"},
        {"-ffp-contract=",
         DriverLine("tavel", {"-ffp-contract=maybe"}),
         {},
         1,
         BadArg("-ffp-contract=", "on, off, fast")},
        {"-finput-charset=",
         DriverLine("tavel", {"-finput-charset=latin1"}),
         {},
         1,
         BadArg("-finput-charset=",
                "ascii, ASCII, koi8r, koi8-r, KOI8R, KOI8-R, utf8, utf-8, UTF8, UTF-8")},
        {"-fexec-charset= is case-exact",
         DriverLine("tavel", {"-fexec-charset=Utf-8"}),
         {},
         1,
         BadArg("-fexec-charset=",
                "ascii, ASCII, koi8r, koi8-r, KOI8R, KOI8-R, utf8, utf-8, UTF8, UTF-8")},
        {"-fwide-exec-charset=",
         DriverLine("tavel", {"-fwide-exec-charset=utf-8"}),
         {},
         1,
         BadArg("-fwide-exec-charset=", "utf32, utf-32, UTF32, UTF-32")},
        {"-fvisibility=",
         DriverLine("tavel", {"-fvisibility=public"}),
         {},
         1,
         BadArg("-fvisibility=", "default, hidden, protected, internal")},
        {"-ftls-model=",
         DriverLine("tavel", {"-ftls-model=dynamic"}),
         {},
         1,
         BadArg("-ftls-model=", "global-dynamic, local-dynamic, initial-exec, local-exec")},
        {"-fdiagnostics-color=",
         DriverLine("tavel", {"-fdiagnostics-color=sometimes"}),
         {},
         1,
         BadArg("-fdiagnostics-color=", "never, always, auto")},
        {"-fprofile-subst= piece without a colon",
         DriverLine("tavel", {"-fprofile-subst=a:b,c"}),
         {},
         1,
         "vyq: error: incorrect argument for \"-fprofile-subst=\" switch\n"},
        {"-fwhole with debugging information",
         DriverLine("tavel", {"-fwhole", "-g"}),
         {},
         1,
         "vyq: error: в режиме -fwhole нельзя формировать отладочную информацию\n"},
        {"-fwhole writing over its wuq input",
         DriverLine("tavel", {"-fwhole"}, "whole.wuq", "whole.wuq"),
         {},
         1,
         "~vyq: error: internal compiler error: -fwhole output missing or the same as its wuq "
         "input, at compiler/vusko_options.cpp:"},
        {"profile generation with GNU coverage",
         DriverLine("tavel", {"-fprofile-generate", "--coverage"}),
         {},
         1,
         "vyq: error: нельзя одновременно использовать режим -fprofile-generate и "
         "gnu-покрытие\n"},
        {"coverage of Fortran is dropped",
         DriverLine("tavel", {"-fprofile-arcs"}, "a.f"),
         {{"gnu_profile_arcs", "b:0"}, {"gnu_test_coverage", "b:0"}},
         0,
         "vyq: warning: coverage is not supported for Fortran\n"},
        {"-fshort-wchar and -fshort-enums outside C and C++",
         DriverLine("tavel", {"-fshort-wchar", "-fshort-enums"}, "a.f95"),
         {{"fe.qvt.ushort_wchar", "b:0"}, {"fe.qvt.short_enums", "b:0"}},
         0,
         "vyq: warning: опция -fshort-wchar имеет смысл только для языков C/C++\n"
         "vyq: warning: опция -fshort-enums имеет смысл только для языков C/C++\n"},
        {"-fshort-wchar in C++",
         DriverLine("tavel", {"-fshort-wchar"}, "a.cpp"),
         {{"fe.qvt.ushort_wchar", "b:1"}}},
        {"a deprecated option",
         DriverLine("tavel", {"-fipo-cprop-arrays"}),
         {{"deprecated_warning", "l:-fipo-cprop-arrays"}},
         0,
         "vyq: warning: option \"-fipo-cprop-arrays\" is deprecated and will be removed in "
         "future, it can be removed from the command line\n"},
    });
}

TEST(CompilerOptions, CharsetSpellings)
{
    const std::pair<const char*, const char*> spellings[] = {
        {"ascii", "ascii"},  {"ASCII", "ascii"},   {"koi8r", "koi8-r"}, {"koi8-r", "koi8-r"},
        {"KOI8R", "koi8-r"}, {"KOI8-R", "koi8-r"}, {"utf8", "utf-8"},   {"utf-8", "utf-8"},
        {"UTF8", "utf-8"},   {"UTF-8", "utf-8"}};
    std::vector<OptCase> cases;
    for (const auto& [given, canonical] : spellings) {
        // Input and execution charsets are independent: the other one keeps its default.
        cases.push_back({given,
                         DriverLine("tavel", {std::string("-finput-charset=") + given}),
                         {{"fe.input_charset", std::string("s:") + canonical},
                          {"fe.exec_charset", "s:utf-8"}}});
        cases.push_back({given,
                         DriverLine("tavel", {std::string("-fexec-charset=") + given}),
                         {{"fe.exec_charset", std::string("s:") + canonical},
                          {"fe.input_charset", "s:utf-8"}}});
    }
    RunCases(cases);
}

// Russian messages: every text that has an English one has its twin.
TEST(CompilerOptions, RussianMessages)
{
    OptCase ru = {};
    ru.english = false;
    std::vector<OptCase> cases;
    auto Add = [&](const char* title, Strings words, int status, std::string err) {
        OptCase c = ru;
        c.title = title;
        c.words = std::move(words);
        c.status = status;
        c.err = std::move(err);
        cases.push_back(c);
    };
    Add("no argument", {"frimo64"}, 1, "~не заданы входные файлы\n");
    Add("unknown option", DriverLine("tavel", {"-fno-such"}), 1,
        "~нераспознанная опция командной строки \"-fno-such\"\n");
    Add("unknown extension", DriverLine("tavel", {}, "a.o"), 1,
        "~неизвестное расширение файла \"a.o\"\n");
    Add("incorrect argument", DriverLine("tavel", {"-ffp-contract=x"}), 1,
        "~неправильный аргумент опции \"-ffp-contract=\". Допустимые значения: on, off, fast\n");
    Add("incorrect pair", DriverLine("tavel", {"-fprofile-subst=a"}), 1,
        "~неправильный аргумент опции \"-fprofile-subst=\"\n");
    Add("deprecated option", DriverLine("tavel", {"-fipo-cprop-arrays"}), 0,
        "~опция \"-fipo-cprop-arrays\" устарела и будет удалена в будущем, её можно убрать из "
        "командной строки\n");
    Add("Fortran coverage", DriverLine("tavel", {"--coverage"}, "a.f"), 0,
        "~покрытие не поддерживается для языка Fortran\n");
    Add("verbose templates", DriverLine("tavel", {"-v"}), 0,
        "~Используется файл \"" + kLibmIL + "\"\n");
    RunCases(cases);
}

// ---- Help
// ----------------------------------------------------------------------------------------

TEST(CompilerOptions, HelpByGroups)
{
    RunResult r = RunCompilerOptions({"frimo64", "--help=2"}, {});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("-fprofile-generate"), std::string::npos);
    EXPECT_EQ(r.out.find("-fopenmp"), std::string::npos); // a group '1' row

    RunResult raw = RunCompilerOptions({"frimo64", "--help-raw=1"}, {});
    EXPECT_EQ(raw.status, 0);
    EXPECT_NE(raw.out.find("-fopenmp"), std::string::npos);
    EXPECT_NE(raw.out, r.out);
}

// ---- Switched-off optimisations without a command line ----------------------------------------

TEST(CompilerOptions, IsOptDisabledFollowsTheList)
{
    // In a child: the list is process state.
    EXPECT_EXIT(
        {
            if (vusko_IsOptDisabled("LPO_UNROLL")) _exit(2);
            vusko_InitFastListOptions();
            if (vusko_IsOptDisabled("LPO_UNROLL")) _exit(3);
            vusko_DoneFastListOptions();
            scr_AddStringToList("exclude_opt_list", "LPO_UNROLL");
            if (!vusko_IsOptDisabled("LPO_UNROLL") || vusko_IsOptDisabled("LPO_UNROL")) _exit(4);
            vusko_InitFastListOptions();
            if (!vusko_IsOptDisabled("LPO_UNROLL") || vusko_IsOptDisabled("LPO_UNROLLX")) _exit(5);
            // The table is a snapshot of the list while the optimising flow runs.
            scr_AddStringToList("exclude_opt_list", "LPO_SR");
            if (vusko_IsOptDisabled("LPO_SR")) _exit(6);
            vusko_DoneFastListOptions();
            if (!vusko_IsOptDisabled("LPO_SR") || vusko_ExcludeOptListTable != nullptr) _exit(7);
            _exit(0);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
