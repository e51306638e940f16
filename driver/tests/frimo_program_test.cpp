// The compiler proper as a program: frimo64 and frimo of the staged installation run on their
// own and through the driver.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "driver/tests/program_run.h"
#include "vyq_build_config.h"

// The staged installation's internal directory: home, release, target build.
#define FRIMO_TEST_INTERNAL_DIR VYQ_DEFAULT_HOME_DIR "/" VYQ_RELEASE_VERSION "/p43-tavel-linux"

namespace {

struct RunResult {
    int status; // exit status, or 128 plus the signal
    std::string out;
    std::string err;
};

class FrimoProgram : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        char tmpl[] = "/tmp/vyqtest_frimo_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        std::ofstream(dir_ + "/a.c") << "int main(void) { return 0; }\n";
    }
    static void TearDownTestSuite() { std::system(("rm -rf '" + dir_ + "'").c_str()); }

    // Runs program (a path) with args in the scratch directory, in the C locale.
    static RunResult Exec(const std::string& program, const std::vector<std::string>& args)
    {
        std::string out = dir_ + "/run.out";
        std::string err = dir_ + "/run.err";
        std::vector<std::string> words{program};
        words.insert(words.end(), args.begin(), args.end());
        int status = test_RunProgram(words, dir_, out, err);
        return {status, test_ReadFile(out), test_ReadFile(err)};
    }

    static std::string Compiler(const char* name)
    {
        return std::string(FRIMO_TEST_INTERNAL_DIR "/bin/") + name;
    }

    // The internal options that the driver adds for every compilation.
    static std::vector<std::string> Internal(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--set-internal-dir", FRIMO_TEST_INTERNAL_DIR, "--set-sysfs-dir",
                                   VYQ_DEFAULT_SYSROOT, "--mcpu-internal=ultrasparc3"});
        return args;
    }

    static bool Exists(const char* name) { return access((dir_ + "/" + name).c_str(), F_OK) == 0; }

    static std::string dir_;
};

std::string FrimoProgram::dir_;

struct Case {
    const char* what;
    std::vector<std::string> args;
    int status;
    const char* out; // a part of standard output, or null for none at all
    const char* err; // a part of standard error, or null for none at all
};

TEST_F(FrimoProgram, CommandLineAloneInBothPointerSizes)
{
    const Case cases[] = {
        {"help", {"--help"}, 0, "-std=<standard>", nullptr},
        {"version without input", Internal({"-v"}), 0, nullptr,
         "vyq:" VYQ_RELEASE_VERSION ":"},
        {"no input", Internal({}), 1, nullptr, "error: no input files"},
        {"unknown option", Internal({"--no-such-option", "a.c"}), 1, nullptr,
         "error: unrecognized command line option \"--no-such-option\""},
        {"no internal directory", {"-O2", "a.c", "-o", "a.s"}, 1, nullptr, "internal_dir"},
    };
    for (const char* program : {"frimo64", "frimo"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(program) + ": " + c.what);
            RunResult r = Exec(Compiler(program), c.args);
            EXPECT_EQ(r.status, c.status);
            if (c.out)
                EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
            else
                EXPECT_EQ(r.out, "");
            if (c.err)
                EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
            else
                EXPECT_EQ(r.err, "");
            EXPECT_FALSE(Exists("a.s"));
        }
    }
}

// The machine description's option errors stop both compilers with their exact text, before
// anything is written.
TEST_F(FrimoProgram, MachineDescriptionOptionErrors)
{
    struct ErrorCase {
        std::vector<std::string> args; // after the internal and file-system directories
        const char* err64;             // the whole error line; null: accepted
        const char* err32;
    };
    const ErrorCase cases[] = {
        {{"a.c"}, "не задан параметр --mcpu-internal", "не задан параметр --mcpu-internal"},
        {{"--mcpu-internal=v9", "a.c"}, "неизвестный параметр опции --mcpu-internal: v9",
         "неизвестный параметр опции --mcpu-internal: v9"},
        {{"--mcpu-internal=sorin+", "-ffixed-icc", "a.c"},
         "регистр \"icc\" нельзя использовать в опции \"-ffixed-\"",
         "регистр \"icc\" нельзя использовать в опции \"-ffixed-\""},
        {{"--mcpu-internal=sorin", "-ffixed-g5", "-ffixed-q7", "a.c"},
         "неизвестный регистр \"q7\" в опции \"-ffixed-\"",
         "неизвестный регистр \"q7\" в опции \"-ffixed-\""},
        {{"--mcpu-internal=tavel", "-fcall-used-y", "a.c"},
         "регистр \"y\" нельзя использовать в опции \"-fcall-used-\"",
         "регистр \"y\" нельзя использовать в опции \"-fcall-used-\""},
        {{"--mcpu-internal=tavel", "-fcall-used-%o6", "a.c"},
         "неизвестный регистр \"%o6\" в опции \"-fcall-used-\"",
         "неизвестный регистр \"%o6\" в опции \"-fcall-used-\""},
        {{"--mcpu-internal=tavel", "-mcmodel=medmid", "a.c"},
         "модель памяти \"medmid\" пока не поддерживается",
         "опция -mcmodel= допустима только в режиме 64"},
        {{"--mcpu-internal=tavel", "-mcmodel=embmedany", "a.c"},
         "модель памяти \"embmedany\" пока не поддерживается",
         "опция -mcmodel= допустима только в режиме 64"},
        {{"--mcpu-internal=tavel", "-mcmodel=large", "a.c"},
         // wrapped at 80 columns
         "неизвестный тип модели памяти: large. Допустимые значения: medlow,\n"
         "          medmid, medany, embmedany",
         "опция -mcmodel= допустима только в режиме 64"},
        {{"--mcpu-internal=tavel", "-mcmodel=medlow", "a.c"}, nullptr,
         "опция -mcmodel= допустима только в режиме 64"},
    };
    for (const char* program : {"frimo64", "frimo"}) {
        bool is64 = std::string(program) == "frimo64";
        for (const ErrorCase& c : cases) {
            std::vector<std::string> args = {"--set-internal-dir", FRIMO_TEST_INTERNAL_DIR,
                                             "--set-sysfs-dir", VYQ_DEFAULT_SYSROOT};
            args.insert(args.end(), c.args.begin(), c.args.end());
            args.insert(args.end(), {"-dumpbase", "a.c", "-auxbase-strip", "a.o", "-o", "a.s"});
            const char* err = is64 ? c.err64 : c.err32;
            SCOPED_TRACE(std::string(program) + " " + c.args[0] + " " + (err ? err : "accepted"));
            RunResult r = Exec(Compiler(program), args);
            if (err == nullptr) { // the compilation goes on past the machine description
                EXPECT_EQ(r.err.find("mcmodel"), std::string::npos) << r.err;
                EXPECT_EQ(r.err.find("модель памяти"), std::string::npos) << r.err;
                continue;
            }
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, std::string("vyq: error: ") + err + "\n");
            EXPECT_FALSE(Exists("a.s"));
        }
    }
}

TEST_F(FrimoProgram, DriverRunsTheCompilerOfThePointerSizeUpToTheFrontEnd)
{
    struct DriverCase {
        std::vector<std::string> args;
        const char* compiler;
        const char* templates;
    };
    const DriverCase cases[] = {
        {{"-m64", "-O2", "-v", "-S", "a.c"}, "frimo64", "libm.v9b.il"},
        {{"-O2", "-v", "-S", "a.c"}, "frimo", "libm.v8plusb.il"},
    };
    for (const DriverCase& c : cases) {
        SCOPED_TRACE(c.compiler);
        RunResult r = Exec(VYQ_BINARY_DIR "/driver/vyq", c.args);
        EXPECT_EQ(r.status, 1);
        std::string line = std::string("-> " FRIMO_TEST_INTERNAL_DIR "/bin/") + c.compiler + " ";
        EXPECT_NE(r.err.find(line), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.templates), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("internal compiler error: service 'translation_unit'"),
                  std::string::npos)
            << r.err;
        EXPECT_FALSE(Exists("a.s"));
    }
}

// -vvv echoes the front end's command line, one option and its value a line; -v lists the
// include search path. The front end's start-up is not complete yet, so the run stops there.
TEST_F(FrimoProgram, FrontEndCommandLineEchoAndSearchList)
{
    for (const char* program : {"frimo64", "frimo"}) {
        SCOPED_TRACE(program);
        RunResult r =
            Exec(Compiler(program), Internal({"-vvv", "-v", "-Iinc", "-DX=1", "-dumpbase", "a.c",
                                              "-auxbase-strip", "a.o", "a.c", "-o", "a.s"}));
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("--> qvtcpfe \\\n\t"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("\t--gnu_version 90300 \\\n"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("\t--define_macro X=1 \\\n\t--include_directory inc \\\n"),
                  std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find("\t--set_flag=preload_builtin_functions a.c\n"), std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find("#include <...> search starts here:\n inc\n"), std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find(program == std::string("frimo64") ? "__arch64__" : "__ptr32__"),
                  std::string::npos);
        EXPECT_NE(r.err.find("service 'translation_unit'"), std::string::npos) << r.err;
    }
}

// The user's -D list has no fixed bound in the front end's argument vector.
TEST_F(FrimoProgram, SeventyThousandDefinitionsReachTheFrontEnd)
{
    std::vector<std::string> args = {"-vvv"};
    for (int i = 0; i < 70000; i++) {
        args.push_back("-DM" + std::to_string(i));
    }
    args.insert(args.end(), {"-dumpbase", "a.c", "-auxbase-strip", "a.o", "a.c", "-o", "a.s"});
    RunResult r = Exec(Compiler("frimo64"), Internal(args));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("\t--define_macro M69999 \\\n"), std::string::npos);
    EXPECT_NE(r.err.find("service 'translation_unit'"), std::string::npos);
}

} // namespace
