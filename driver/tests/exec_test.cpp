// Child processes (exec records, spawning, status and reports) and the start-up argument
// vectors (@file expansion and appending).
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "driver/ui_argv.h"
#include "driver/ui_exec.h"
#include "support/koi8.h"
#include "support/ui_message.h"

namespace {

class ExecTest : public testing::Test {
protected:
    bool saved_english = false;
    bool saved_convert = false;
    unsigned saved_width = 0;
    void SetUp() override
    {
        saved_width = ui_MessageMaxWidth;
        ui_MessageMaxWidth = 0; // one line per message
        saved_english = ui_IsLangEnglish;
        saved_convert = ui_OptionConvertKOI8ToUTF8;
        ui_IsLangEnglish = true;
        ui_OptionConvertKOI8ToUTF8 = false;
    }
    void TearDown() override
    {
        ui_IsLangEnglish = saved_english;
        ui_OptionConvertKOI8ToUTF8 = saved_convert;
        ui_MessageMaxWidth = saved_width;
    }
};

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// ui_Spawn of a shell command, with what it and the spawning side wrote.
Outcome SpawnShell(const char* script, bool verbose)
{
    char* argv[] = {(char*)"/bin/sh", (char*)"-c", (char*)script, nullptr};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int status = ui_Spawn(argv, verbose);
    std::string out = testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    return {status, out, err};
}

TEST_F(ExecTest, SpawnPassesOnTheChildsEnd)
{
    struct Case {
        const char* script;
        bool verbose;
        int status;
        std::string out;
        std::string err;
    };
    const std::string segv = strsignal(SIGSEGV);
    const std::string term = strsignal(SIGTERM);
    const Case cases[] = {
        {"exit 0", true, 0, "", ""},
        {"echo child; exit 0", false, 0, "child\n", ""},
        {"exit 4", false, 4, "", ""},
        {"exit 4", true, 4, "", "Execution of /bin/sh completed with error (return code 4)\n"},
        {"exit 255", true, 255, "",
         "Execution of /bin/sh completed with error (return code 255)\n"},
        // A killed child is reported on standard output whether or not verbose.
        {"kill -SEGV $$", false, 139,
         "Execution of /bin/sh terminated by signal \"" + segv + "\" (11)\n", ""},
        {"kill -TERM $$", true, 128 + SIGTERM,
         "Execution of /bin/sh terminated by signal \"" + term + "\" (" + std::to_string(SIGTERM) +
             ")\n",
         ""},
    };
    for (const Case& c : cases) {
        Outcome o = SpawnShell(c.script, c.verbose);
        EXPECT_EQ(o.status, c.status) << c.script;
        EXPECT_EQ(o.out, c.out) << c.script;
        EXPECT_EQ(o.err, c.err) << c.script;
    }
}

TEST_F(ExecTest, SpawnReportsInRussian)
{
    ui_IsLangEnglish = false;
    Outcome o = SpawnShell("kill -SEGV $$", false);
    EXPECT_EQ(o.status, 139);
    EXPECT_EQ(o.out, "Выполнение /bin/sh прервано сигналом \""_koi8 +
                         std::string(strsignal(SIGSEGV)) + "\" (11)\n");
    o = SpawnShell("exit 4", true);
    EXPECT_EQ(o.err, "Выполнение /bin/sh завершилось с ошибкой (код возврата 4)\n"_koi8);
}

TEST_F(ExecTest, ProgramThatCannotRunEndsTheChildWithStatusOne)
{
    char tmpl[] = "/tmp/vyq_exec_XXXXXX";
    int fd = mkstemp(tmpl);
    ASSERT_GE(fd, 0);
    close(fd);
    chmod(tmpl, 0644); // exists, but cannot be executed
    struct Case {
        const char* program;
        std::string err;
    };
    const Case cases[] = {
        {"/nonexistent/vyq-prog", "vyq: error: component /nonexistent/vyq-prog not found\n"},
        {"vyq-no-such-program-anywhere",
         "vyq: error: component vyq-no-such-program-anywhere not found\n"},
        {tmpl, "vyq: error: execve() call error (" + std::string(strerror(EACCES)) + ")\n"},
    };
    for (const Case& c : cases) {
        char* argv[] = {(char*)c.program, nullptr};
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int status = ui_Spawn(argv, false);
        std::string out = testing::internal::GetCapturedStdout();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 1) << c.program;
        EXPECT_EQ(out, "") << c.program;
        EXPECT_EQ(err, c.err) << c.program;
    }
    unlink(tmpl);
}

TEST_F(ExecTest, RunExecPassesTheWordsInOrderAndPrintsThemQuoted)
{
    ui_Exec_r* exec = ui_CreateExec("/bin/false");
    ui_ChangeExecProg(exec, "/bin/sh");
    const char* words[] = {
        "-c", "printf '%s|' \"$@\"", "sh", "-DX=\"a b\"", "", "plain", "f(x)", "a\"b", "-O2"};
    for (const char* w : words)
        ui_AddExecParam(exec, w);
    EXPECT_EQ(exec->param_count, (int)(sizeof words / sizeof words[0]));

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int status = ui_RunExec(exec, true);
    std::string out = testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0);
    // The child got every word as one argument, the empty one included.
    EXPECT_EQ(out, "-DX=\"a b\"||plain|f(x)|a\"b|-O2|");
    EXPECT_EQ(err, "-> /bin/sh -c 'printf '%s|' \"$@\"' sh '-DX=\"a b\"' '' plain 'f(x)' "
                   "'a\"b' -O2\n");
    EXPECT_EQ(exec->program, nullptr);
    ui_DeleteExec(exec);

    // Not verbose: nothing but the child's own output.
    exec = ui_CreateExec("/bin/sh");
    ui_AddExecParam(exec, "-c");
    ui_AddExecParam(exec, "exit 3");
    testing::internal::CaptureStderr();
    EXPECT_EQ(ui_RunExec(exec, false), 3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ui_DeleteExec(exec);

    exec = ui_CreateExec(nullptr);
    EXPECT_EQ(exec->program, nullptr);
    EXPECT_EQ(exec->param_count, 0);
    ui_DeleteExec(exec);
}

// What a failing step does to the driver: its status becomes the driver's, and a killed one is
// reported on standard output.
TEST_F(ExecTest, DriverPassesOnAFailingStep)
{
    char tmpl[] = "/tmp/vyq_exec_step_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    const std::string source = dir + "/a.c";
    FILE* f = fopen(source.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("int main(void) { return 0; }\n", f);
    fclose(f);
    const std::string compiler = dir + "/gurvet"; // the non-optimising compiler of -m32
    std::string driver = VYQ_BINARY_DIR "/driver/vyq";
    std::string prefix = "-B" + dir + "/";
    const std::string segv = strsignal(SIGSEGV);
    struct Case {
        const char* script;
        bool verbose;
        int status;
        std::string out;
        std::string err_part;
    };
    const Case cases[] = {
        {"kill -SEGV $$", false, 139,
         "Execution of " + compiler + " terminated by signal \"" + segv + "\" (11)\n", ""},
        {"exit 4", false, 4, "", ""},
        {"exit 4", true, 4, "",
         "Execution of " + compiler + " completed with error (return code 4)\n"},
    };
    const char* saved_lc = getenv("LC_ALL");
    std::string saved = saved_lc ? saved_lc : "";
    setenv("LC_ALL", "C", 1);
    for (const Case& c : cases) {
        std::string text = std::string("#!/bin/sh\n") + c.script + "\n";
        f = fopen(compiler.c_str(), "w");
        ASSERT_NE(f, nullptr);
        fputs(text.c_str(), f);
        fclose(f);
        chmod(compiler.c_str(), 0755);
        std::string object = dir + "/a.o";
        std::vector<char*> argv = {driver.data(),         prefix.data(), (char*)"-m32", (char*)"-c",
                                   (char*)source.c_str(), (char*)"-o",   object.data()};
        if (c.verbose) argv.push_back((char*)"-v");
        argv.push_back(nullptr);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int status = ui_Spawn(argv.data(), false);
        std::string out = testing::internal::GetCapturedStdout();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, c.status) << c.script;
        EXPECT_EQ(out, c.out) << c.script;
        EXPECT_NE(err.find(c.err_part), std::string::npos) << c.script << "\n" << err;
    }
    if (saved_lc) {
        setenv("LC_ALL", saved.c_str(), 1);
    } else {
        unsetenv("LC_ALL");
    }
    std::string cmd = "rm -rf '" + dir + "'";
    ASSERT_EQ(system(cmd.c_str()), 0);
}

// ---- Argument vectors --------------------------------------------------------------------------

class ArgvTest : public testing::Test {
protected:
    std::string dir;
    void SetUp() override
    {
        char tmpl[] = "/tmp/vyq_argv_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override
    {
        std::string cmd = "rm -rf '" + dir + "'";
        ASSERT_EQ(system(cmd.c_str()), 0);
    }
    std::string Write(const std::string& name, const std::string& text) const
    {
        std::string path = dir + "/" + name;
        FILE* f = fopen(path.c_str(), "w");
        EXPECT_NE(f, nullptr);
        fputs(text.c_str(), f);
        fclose(f);
        return path;
    }
};

std::vector<std::string> Words(int argc, char** argv)
{
    std::vector<std::string> out;
    for (int i = 0; i < argc; i++)
        out.push_back(argv[i]);
    EXPECT_EQ(argv[argc], nullptr);
    return out;
}

// A vector the way main gets it.
struct Argv {
    std::vector<std::string> words;
    std::vector<char*> ptrs;
    explicit Argv(std::vector<std::string> w) : words(std::move(w))
    {
        for (std::string& s : words)
            ptrs.push_back(s.data());
        ptrs.push_back(nullptr);
    }
};

TEST_F(ArgvTest, ExpandArgvReplacesFilesByTheirWords)
{
    std::string inner = Write("inner", "-O2 'two words'\n\"-DX=1\"\n");
    std::string outer = Write("outer", "-c @" + inner + " a\\ b.c\n");
    std::string empty = Write("empty", "");
    struct Case {
        std::vector<std::string> in;
        std::vector<std::string> out;
    };
    const Case cases[] = {
        {{"vyq", "x.c"}, {"vyq", "x.c"}},
        {{"vyq", "@" + inner, "x.c"}, {"vyq", "-O2", "two words", "-DX=1", "x.c"}},
        // Nested files are expanded in place.
        {{"vyq", "@" + outer, "-o", "y"},
         {"vyq", "-c", "-O2", "two words", "-DX=1", "a b.c", "-o", "y"}},
        {{"vyq", "@" + empty, "x.c"}, {"vyq", "x.c"}},
        // A file that cannot be read stays as written, for the option parser to report.
        {{"vyq", "@" + dir + "/missing", "x.c"}, {"vyq", "@" + dir + "/missing", "x.c"}},
        {{"vyq", "@"}, {"vyq", "@"}},
        {{"vyq", "@" + inner, "@" + dir + "/missing"},
         {"vyq", "-O2", "two words", "-DX=1", "@" + dir + "/missing"}},
    };
    for (const Case& c : cases) {
        Argv a(c.in);
        int argc = (int)c.in.size();
        char** argv = a.ptrs.data();
        ui_ExpandArgv(&argc, &argv);
        EXPECT_EQ(Words(argc, argv), c.out) << c.in[1];
    }
}

TEST_F(ArgvTest, ExpandArgvStopsEndlessNesting)
{
    std::string self = dir + "/self";
    Write("self", "-c @" + self + "\n");
    Argv a({"vyq", "@" + self});
    int argc = 2;
    char** argv = a.ptrs.data();
    EXPECT_EXIT(ui_ExpandArgv(&argc, &argv), testing::ExitedWithCode(1),
                "vyq: error: too many @-files encountered");
}

TEST_F(ArgvTest, AppendDogFileAddsOneLastArgument)
{
    Argv a({"vyq", "-c", "x.c"});
    int argc = 3;
    char** argv = a.ptrs.data();
    ui_AppendDogFileToArgv(&argc, &argv, "flags.txt");
    EXPECT_EQ(argc, 4);
    EXPECT_EQ(Words(argc, argv), (std::vector<std::string>{"vyq", "-c", "x.c", "@flags.txt"}));
    // The old vector is untouched.
    EXPECT_EQ(a.ptrs[3], nullptr);

    // Appended, then expanded: the file's words come last.
    std::string flags = Write("flags", "-O3 -g\n");
    Argv b({"vyq", "x.c"});
    argc = 2;
    argv = b.ptrs.data();
    ui_AppendDogFileToArgv(&argc, &argv, flags.c_str());
    ui_ExpandArgv(&argc, &argv);
    EXPECT_EQ(Words(argc, argv), (std::vector<std::string>{"vyq", "x.c", "-O3", "-g"}));
}

} // namespace
