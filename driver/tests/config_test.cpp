// The installation configuration and the installation queries, by direct calls and through the
// built drivers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "driver/tests/program_run.h"
#include "driver/vyq_config.h"
#include "support/koi8.h"
#include "support/scr.h"
#include "support/ui_message.h"
#include "support/ui_real.h"

namespace {

const std::string kHome = VYQ_DEFAULT_HOME_DIR;
const std::string kBinutils = VYQ_DEFAULT_BINUTILS_DIR;
const std::string kSysroot = VYQ_DEFAULT_SYSROOT;
const std::string kRelease = VYQ_RELEASE_VERSION;
const std::string kInternal = kHome + "/" + kRelease + "/p43-tavel-linux";
const std::string kFullVersion =
    std::string("vyq:") + VYQ_RELEASE_VERSION + ":" + VYQ_BUILD_DATE + ":p43-tavel-linux";

// ---- Running the built drivers -----------------------------------------------------------------

struct DriverRun {
    int status;
    std::string out;
    std::string err;
};

// Runs a driver of this build tree in English with no colours; env adds "NAME=value" settings.
DriverRun RunDriver(const char* program, const std::vector<std::string>& args,
                    const std::vector<std::string>& env = {})
{
    std::vector<std::string> words{std::string(VYQ_BINARY_DIR "/driver/") + program};
    words.insert(words.end(), args.begin(), args.end());
    char out_name[] = "/tmp/vyq_config_out_XXXXXX";
    char err_name[] = "/tmp/vyq_config_err_XXXXXX";
    close(mkstemp(out_name));
    close(mkstemp(err_name));
    int status = test_RunProgram(words, "", out_name, err_name, [&] {
        unsetenv("GCC_COLORS");
        unsetenv("TUVO_CFLAGS_FILE");
        unsetenv("LIBRARY_PATH");
        for (const std::string& e : env)
            putenv(strdup(e.c_str()));
    });
    DriverRun r{status, test_ReadFile(out_name), test_ReadFile(err_name)};
    unlink(out_name);
    unlink(err_name);
    return r;
}

// Errors are wrapped at the message width; the words are what matters.
std::string Unwrap(const std::string& text)
{
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (c == ' ' || c == '\n') {
            blank = true;
            continue;
        }
        if (blank && !out.empty()) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

TEST(ConfigQuery, PrintConfigListsEveryRow)
{
    DriverRun r = RunDriver("vyq", {"-print-config"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "target-arch: p43\n"
                     "target-os: linux\n"
                     "target-distrib: halvik32\n"
                     "target-build: p43-tavel-linux\n"
                     "cross-compiler: no\n"
                     "version: " +
                         kRelease +
                         "\n"
                         "version-marker: \n"
                         "gcc-version: 9.3.0\n"
                         "build-date: " VYQ_BUILD_DATE "::" VYQ_BUILD_TIME "\n"
                         "fs-mode: sysroot\n"
                         "home-dir: " +
                         kHome +
                         "\n"
                         "binutils-dir: " +
                         kBinutils +
                         "\n"
                         "fs-dir: " +
                         kSysroot +
                         "\n"
                         "rfs-dir: \n");
    // "all" is the same as the form without '='.
    EXPECT_EQ(RunDriver("vyq", {"-print-config=all"}).out, r.out);
}

TEST(ConfigQuery, SingleAnswers)
{
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    const Case cases[] = {
        {{"-print-version"}, kRelease + "\n"},
        {{"-print-config=target-build"}, "p43-tavel-linux\n"},
        {{"-print-config=rfs-dir"}, "\n"},
        {{"-print-home-dir"}, kHome + "\n"},
        {{"-set-home-dir", "/opt/vyq-x", "-print-home-dir"}, "/opt/vyq-x\n"},
        {{"-set-home-dir", "/opt/vyq-x", "-print-internal-dir=base"},
         "/opt/vyq-x/" + kRelease + "/p43-tavel-linux\n"},
        {{"-print-binutils-dir"}, kBinutils + "\n"},
        {{"-set-binutils-dir", "/opt/bu", "-print-binutils-dir"}, "/opt/bu\n"},
        // The root: the build's own, one given, or none for "/" and the empty value.
        {{"-print-sysroot"}, kSysroot + "\n"},
        {{"--sysroot=/opt/sr", "-print-sysroot"}, "/opt/sr\n"},
        {{"--sysroot", "/opt/sr", "-print-sysroot"}, "/opt/sr\n"},
        {{"--sysroot=/", "-print-sysroot"}, "\n"},
        {{"--sysroot=", "-print-sysroot"}, "\n"},
        {{"--sysroot", "", "-print-sysroot"}, "\n"},
        {{"--sysroot", "/", "-print-config=fs-dir"}, "\n"},
        {{"--sysroot=/", "-print-config=rfs-dir"}, "\n"},
        // Pointer mode: 32-bit unless -m64 is the last word.
        {{"-print-mode=ptr"}, "32\n"},
        {{"-m64", "-print-mode=ptr"}, "64\n"},
        {{"-m64", "-m32", "-print-mode=ptr"}, "32\n"},
        {{"-print-mode"}, "cpu: tavel\nptr: 32\nlibc: glibc\n"},
        {{"-mcpu=v9", "-m64", "-print-mode=all"}, "cpu: ultrasparc3\nptr: 64\nlibc: glibc\n"},
        {{"-print-internal-dir=lib"}, kInternal + "/lib32\n"},
        {{"-m64", "-print-internal-dir=lib"}, kInternal + "/lib64\n"},
        {{"-print-internal-dir=lib-in-sys"}, "/usr/lib\n"},
        {{"-m64", "-print-internal-dir=lib-in-sys"}, "/usr/lib64\n"},
        {{"-print-internal-dir"},
         "base: " + kInternal + "\nbin: " + kInternal + "/bin\nlib: " + kInternal +
             "/lib32\ninclude: " + kInternal + "/include\ninclude-c++: " + kInternal +
             "/include/c++/include\ninclude-c++-stl: " + kInternal +
             "/include/c++/g++-v3\nffe-mod: " + kInternal + "/mod\nil: " + kInternal +
             "/il\nlib-in-sys: /usr/lib\n"},
        {{"-dumpversion"}, "9.3.0\n"},
        {{"-gcc-version", "730", "-dumpversion"}, "7.3.0\n"},
        {{"-dumpmachine"}, "sparc64-linux-gnu\n"},
        {{"-m32", "-dumpmachine"}, "sparc64-linux-gnu\n"},
        {{"-print-multiarch"}, "sparc-linux-gnu\n"},
        {{"-m64", "--print-multiarch"}, "sparc64-linux-gnu\n"},
        {{"-print-prog-name=vyq-no-such-tool"}, "vyq-no-such-tool\n"},
        {{"-print-file-name=libvyq-no-such.a"}, "libvyq-no-such.a\n"},
        // Every query asked is answered, in the fixed order, and nothing is compiled (the
        // input does not even exist).
        {{"vyq-no-such-input.c", "-dumpmachine", "-dumpversion", "-print-config=version"},
         kRelease + "\n9.3.0\nsparc64-linux-gnu\n"},
    };
    for (const Case& c : cases) {
        DriverRun r = RunDriver("vyq", c.args);
        std::string what = testing::PrintToString(c.args);
        EXPECT_EQ(r.status, 0) << what;
        EXPECT_EQ(r.out, c.out) << what;
        EXPECT_EQ(r.err, "") << what;
    }
}

TEST(ConfigQuery, VersionFollowsTheDriverLanguage)
{
    struct Case {
        const char* program;
        std::vector<std::string> args;
        std::string second_line;
    };
    const Case cases[] = {
        {"vyq", {"--version"}, "gcc (GCC) 9.3.0 compatible"},
        {"vyq", {"-gcc-version", "730", "--version"}, "gcc (GCC) 7.3.0 compatible"},
        {"vyq++", {"--version"}, "g++ (GCC) 9.3.0 compatible"},
        {"vyqfortran", {"--version"}, "GNU Fortran 95 (GCC) 10.3.0 compatible"},
        {"vyqfortran",
         {"-gcc-version", "550", "--version"},
         "GNU Fortran 95 (GCC) 10.3.0 compatible"},
    };
    for (const Case& c : cases) {
        DriverRun r = RunDriver(c.program, c.args);
        EXPECT_EQ(r.status, 0) << c.program;
        EXPECT_EQ(r.out, kFullVersion + "\n" + c.second_line + "\n") << c.program;
        EXPECT_EQ(r.err, "") << c.program;
    }
}

TEST(ConfigQuery, UnknownParameterIsFatal)
{
    for (const char* option : {"-print-config", "-print-mode", "-print-internal-dir"}) {
        DriverRun r = RunDriver("vyq", {std::string(option) + "=bogus"});
        EXPECT_EQ(r.status, 1) << option;
        EXPECT_EQ(r.out, "") << option;
        // Russian only, converted to UTF-8 for this locale.
        EXPECT_EQ(Unwrap(r.err),
                  Unwrap("vyq: error: неизвестный параметр опции " + std::string(option) +
                         ": \"bogus\". Для просмотра полного списка подайте "
                         "опцию " +
                         option + "=all"))
            << option;
    }
}

// A scratch directory for -B prefixes.
struct ScratchDir {
    std::string path;
    ScratchDir()
    {
        char tmpl[] = "/tmp/vyq_config_XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~ScratchDir()
    {
        std::string cmd = "rm -rf '" + path + "'";
        if (system(cmd.c_str()) != 0) ADD_FAILURE() << cmd;
    }
    std::string Make(const std::string& name, mode_t mode) const
    {
        std::string p = path + "/" + name;
        int fd = open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) close(fd);
        chmod(p.c_str(), mode);
        return p;
    }
};

TEST(ConfigQuery, SearchDirsAndLookups)
{
    ScratchDir b;
    b.Make("libgcc.a", 0644);
    b.Make("libfoo.a", 0644);
    b.Make("as", 0755);
    b.Make("frimo", 0644); // not executable: skipped when looking for the program
    const std::string cross = "/nonexistent/vyq/cross-";
    const std::string sys32 =
        kSysroot + "/usr/local/lib/:" + kSysroot + "/lib/:" + kSysroot + "/usr/lib/:";
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    const Case cases[] = {
        {{"-B" + b.path, "-B", cross, "-print-search-dirs"},
         "install: " + kInternal + "\nprograms: " + b.path + "/:" + cross + ":" + kInternal +
             "/bin/:" + kBinutils + "/bin/:\nlibraries: " + b.path + "/:" + cross + ":" +
             kInternal + "/:" + kInternal + "/lib32/:" + sys32 + "\n"},
        {{"-m64", "--sysroot=/", "-print-search-dirs"},
         "install: " + kInternal + "\nprograms: " + kInternal + "/bin/:" + kBinutils +
             "/bin/:\nlibraries: " + kInternal + "/:" + kInternal +
             "/lib64/:/usr/local/lib64/:/lib64/:/usr/lib64/:\n"},
        {{"-B" + b.path + "/", "-print-libgcc-file-name"}, b.path + "/libgcc.a\n"},
        {{"-B" + b.path, "-print-file-name=libfoo.a"}, b.path + "/libfoo.a\n"},
        {{"-B" + b.path, "-print-file-name=frimo"}, b.path + "/frimo\n"},
        {{"-B" + b.path, "-print-prog-name=as"}, b.path + "/as\n"},
    };
    for (const Case& c : cases) {
        DriverRun r = RunDriver("vyq", c.args);
        std::string what = testing::PrintToString(c.args);
        EXPECT_EQ(r.status, 0) << what;
        EXPECT_EQ(r.out, c.out) << what;
        EXPECT_EQ(r.err, "") << what;
    }

    // A non-executable file of the name does not stand in for the program.
    DriverRun r = RunDriver("vyq", {"-B" + b.path, "-print-prog-name=frimo"});
    EXPECT_NE(r.out, b.path + "/frimo\n");

    // Without -B, "as" is the binutils one when the installation has it.
    std::string as = kBinutils + "/bin/as";
    r = RunDriver("vyq", {"-print-prog-name=as"});
    EXPECT_EQ(r.out, (access(as.c_str(), X_OK) == 0 ? as : std::string("as")) + "\n");
}

TEST(ConfigQuery, RecognizedEnvironmentGoesToStandardError)
{
    DriverRun r = RunDriver("vyq", {"-print-recognized-environment"}, {"TMPDIR=/tmp/vyq-env-test"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("TMPDIR=\"/tmp/vyq-env-test\"\n"), std::string::npos) << r.err;
}

// ---- Direct calls ------------------------------------------------------------------------------

class ConfigTest : public testing::Test {
protected:
    bool saved_english = false;
    bool saved_convert = false;
    unsigned saved_width = 0;
    void SetUp() override
    {
        saved_english = ui_IsLangEnglish;
        saved_convert = ui_OptionConvertKOI8ToUTF8;
        saved_width = ui_MessageMaxWidth;
        ui_IsLangEnglish = true;
        ui_OptionConvertKOI8ToUTF8 = false;
        ui_MessageMaxWidth = 0;
    }
    void TearDown() override
    {
        ui_IsLangEnglish = saved_english;
        ui_OptionConvertKOI8ToUTF8 = saved_convert;
        ui_MessageMaxWidth = saved_width;
        for (const char* key : {"set_target_build", "set_home_dir", "set_binutils_dir",
                                "set_sysroot", "set_isysroot"}) {
            scr_DeleteOption(key);
        }
        vyq_SetBaseConfig();
    }
};

const char* TestGetterA()
{
    return "alpha";
}
const char* TestGetterB()
{
    return "";
}
const vyq_ParamDescr_r kTestTable[] = {{"a", TestGetterA}, {"b", TestGetterB}, {nullptr, nullptr}};

TEST_F(ConfigTest, PrintParamTable)
{
    struct Case {
        const char* name;
        std::string out;
    };
    const Case cases[] = {{"all", "a: alpha\nb: \n"}, {"a", "alpha\n"}, {"b", "\n"}};
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        vyq_PrintParamTable(kTestTable, c.name, "-opt");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.out) << c.name;
    }
    // Russian in both language modes.
    EXPECT_EXIT(vyq_PrintParamTable(kTestTable, "al", "-opt"), testing::ExitedWithCode(1),
                "vyq: error: неизвестный параметр опции -opt: \"al\"\\. Для просмотра полного "
                "списка подайте опцию -opt=all\n"_koi8);
}

TEST_F(ConfigTest, BaseConfigRoots)
{
    const std::string marker = "#set_fs_dir.empty_value";
    struct Case {
        const char* sysroot;  // null: not given
        const char* isysroot; // null: not given
        std::string fs_dir;
        std::string to_compiler;
    };
    const Case cases[] = {
        {nullptr, nullptr, kSysroot, kSysroot},
        {"/", nullptr, "", ""},
        {marker.c_str(), nullptr, "", ""},
        {"/opt/sr", nullptr, "/opt/sr", "/opt/sr"},
        {"/opt/sr/", nullptr, "/opt/sr/", "/opt/sr/"},
        {nullptr, "/opt/isr", kSysroot, "/opt/isr"},
        {"/opt/sr", "/", "/opt/sr", ""},
        {"/opt/sr", marker.c_str(), "/opt/sr", ""},
        {"/", "/opt/isr", "", "/opt/isr"},
    };
    for (const Case& c : cases) {
        scr_DeleteOption("set_sysroot");
        scr_DeleteOption("set_isysroot");
        if (c.sysroot) scr_SetStringOption("set_sysroot", c.sysroot);
        if (c.isysroot) scr_SetStringOption("set_isysroot", c.isysroot);
        vyq_SetBaseConfig();
        std::string what =
            std::string(c.sysroot ? c.sysroot : "-") + " " + (c.isysroot ? c.isysroot : "-");
        EXPECT_EQ(ui_GetSysFSDir(), c.fs_dir) << what;
        EXPECT_EQ(vyq_FsDirToPassToCompiler, c.to_compiler) << what;
        EXPECT_EQ(ui_GetSysRunTimeFSDir(), std::string()) << what;
    }
    EXPECT_TRUE(scr_GetBoolOptionWithDefault("check.set_base_config_done", 0));
    std::string path = ui_GetFullRunTimeFSPath("/lib/ld-linux.so.2");
    EXPECT_EQ(path, "/lib/ld-linux.so.2");
}

TEST_F(ConfigTest, BaseConfigDirectories)
{
    vyq_SetBaseConfig();
    EXPECT_EQ(ui_GetTargetBuild(), std::string("p43-tavel-linux"));
    EXPECT_EQ(ui_GetHomeDir(), kHome);
    EXPECT_EQ(ui_GetSysBinutilsDir(), kBinutils);
    EXPECT_EQ(ui_GetInternalDir(), kInternal);
    EXPECT_EQ(ui_GetBinutilsFilePrefix(), std::string());

    scr_SetStringOption("set_target_build", "sparc-tavel-linux");
    scr_SetStringOption("set_home_dir", "/h");
    scr_SetStringOption("set_binutils_dir", "/bu");
    vyq_SetBaseConfig();
    EXPECT_EQ(ui_GetHomeDir(), std::string("/h"));
    EXPECT_EQ(ui_GetSysBinutilsDir(), std::string("/bu"));
    EXPECT_EQ(ui_GetInternalDir(), "/h/" + kRelease + "/sparc-tavel-linux");
    EXPECT_EQ(vyq_GetConfigTargetArch(), std::string("sparc"));

    scr_SetStringOption("set_target_build", "x86-tavel-linux");
    vyq_SetBaseConfig();
    EXPECT_EXIT(vyq_GetConfigTargetArch(), testing::ExitedWithCode(1),
                "vyq: error: incorrect target-arch\n");
}

TEST_F(ConfigTest, VersionLines)
{
    EXPECT_EQ(ui_GetVYQVersionFull(), kFullVersion);
    // Blanks of the parts become '-'.
    scr_SetStringOption("set_target_build", "p43-tavel linux x");
    vyq_SetBaseConfig();
    EXPECT_EQ(ui_GetVYQVersionFull(), std::string("vyq:") + VYQ_RELEASE_VERSION + ":" +
                                          VYQ_BUILD_DATE + ":p43-tavel-linux-x");
    scr_DeleteOption("set_target_build");
    vyq_SetBaseConfig();

    struct Case {
        bool c, cxx, fortran, cpp;
        std::string second_line;
    };
    const Case cases[] = {
        {true, false, false, false, "gcc (GCC) 9.3.0 compatible\n"},
        {false, true, false, false, "g++ (GCC) 9.3.0 compatible\n"},
        {false, false, true, false, "GNU Fortran 95 (GCC) 10.3.0 compatible\n"},
        {false, false, false, true, "cpp (GCC) 9.3.0 compatible\n"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        ui_DumpCompilerVersionGNU(c.c, c.cxx, c.fortran, c.cpp);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), kFullVersion + "\n" + c.second_line);
    }
    EXPECT_EXIT(ui_DumpCompilerVersionGNU(false, false, false, false), testing::ExitedWithCode(1),
                "internal compiler error: GNU version dump for no kind of driver");

    struct Dump {
        void (*dump)();
        std::string out;
    };
    const Dump dumps[] = {
        {ui_DumpVersion, "9.3.0\n"},
        {ui_DumpMachine, "sparc64-linux-gnu\n"},
        {[] { ui_DumpMultiarch(ui_CreateSubArchDescr(UI_MODE_PTR_32)); }, "sparc-linux-gnu\n"},
        {[] { ui_DumpMultiarch(ui_CreateSubArchDescr(UI_MODE_PTR_64)); }, "sparc64-linux-gnu\n"},
    };
    for (const Dump& d : dumps) {
        testing::internal::CaptureStdout();
        d.dump();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), d.out);
    }
}

} // namespace
