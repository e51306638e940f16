// The steps of the built driver in order, with recording stand-ins for the compilers, the
// assembler and the linker found through -B: which programs run, with which words, and where a
// failing step stops the driver.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "vyq_build_config.h"

namespace {

using Strings = std::vector<std::string>;

const std::string kInternal =
    std::string(VYQ_DEFAULT_HOME_DIR) + "/" + VYQ_RELEASE_VERSION + "/p43-tavel-linux";

class DriverProgram : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        char tmpl[] = "/tmp/vyq_monitor_run_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        ASSERT_EQ(mkdir((dir_ + "/bin").c_str(), 0755), 0);
        for (const char* tool : {"gurvet", "gurvet64", "frimo", "frimo64", "as", "ld"}) {
            std::string path = dir_ + "/bin/" + tool;
            std::ofstream script(path);
            script
                << "#!/bin/sh\n"
                   "{ printf '%s' \"${0##*/}\"; for a in \"$@\"; do printf ' %s' \"$a\"; done; "
                   "printf '\\n'; } >> \"$REC_LOG\"\n"
                   "for a in \"$@\"; do [ -n \"$REC_FAIL_ON\" ] && [ \"$a\" = \"$REC_FAIL_ON\" ] "
                   "&& exit 3; done\n"
                   "exit 0\n";
            script.close();
            chmod(path.c_str(), 0755);
        }
        for (const char* name : {"a.c", "b.c", "h.h", "x.S", "a.F90", "foo.o"})
            std::ofstream(dir_ + "/" + name).close();
    }

    static void TearDownTestSuite()
    {
        std::string cmd = "rm -rf '" + dir_ + "'";
        if (system(cmd.c_str()) != 0) ADD_FAILURE() << "cannot remove " << dir_;
    }

    struct Result {
        int status;
        std::string err;
        Strings runs; // one line per program run: its name and words
    };

    // Runs the built vyq in the scratch directory with the stand-ins first on the search path.
    static Result Run(const Strings& args, const char* fail_on = nullptr)
    {
        std::string log = dir_ + "/run.log";
        std::string err = dir_ + "/run.err";
        unlink(log.c_str());
        std::string program = VYQ_BINARY_DIR "/driver/vyq";
        std::string b = "-B" + dir_ + "/bin/";
        fflush(nullptr);
        pid_t pid = fork();
        if (pid == 0) {
            int fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(fd, 2);
            if (chdir(dir_.c_str()) != 0) _exit(126);
            setenv("LC_ALL", "C", 1);
            setenv("TMPDIR", dir_.c_str(), 1);
            setenv("REC_LOG", log.c_str(), 1);
            if (fail_on)
                setenv("REC_FAIL_ON", fail_on, 1);
            else
                unsetenv("REC_FAIL_ON");
            unsetenv("GCC_COLORS");
            unsetenv("TUVO_CFLAGS_FILE");
            unsetenv("LIBRARY_PATH");
            unsetenv("TUVO_PROF_DIR");
            std::vector<char*> argv{program.data(), b.data()};
            for (const std::string& a : args)
                argv.push_back(strdup(a.c_str()));
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        int wstatus = 0;
        waitpid(pid, &wstatus, 0);
        Result r{
            WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus), Read(err), {}};
        std::istringstream lines(Read(log));
        for (std::string line; std::getline(lines, line);)
            r.runs.push_back(Canon(line));
        return r;
    }

    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Temporaries become TMP, the installation's directories short names.
    static std::string Canon(std::string line)
    {
        line = std::regex_replace(line, std::regex(dir_ + "/vyq_[A-Za-z0-9]{6}"), "TMP");
        line = std::regex_replace(line, std::regex(kInternal), "INTERNAL");
        line = std::regex_replace(line, std::regex(dir_), "DIR");
        return line;
    }

    // The words every compiler-proper run starts with, with the optimisation level if any.
    static std::string Common(const std::string& opt = "")
    {
        return std::string(" --set-internal-dir INTERNAL --set-sysfs-dir ") + VYQ_DEFAULT_SYSROOT +
               " --mcpu-internal=tavel" + (opt.empty() ? "" : " " + opt) +
               " -isystem DIR/bin/include";
    }

    inline static std::string dir_;
};

TEST_F(DriverProgram, CompileAndAssemble)
{
    Result r = Run({"-c", "a.c"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.runs,
              (Strings{"gurvet" + Common() + " -dumpbase a.c -auxbase-strip a.o a.c -o TMP.s",
                       "as -32 -Atavel TMP.s -o a.o"}));
}

TEST_F(DriverProgram, StopAtAssembly)
{
    Result r = Run({"-S", "-O2", "-m64", "-Wa,-Q", "a.c"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.runs, (Strings{"frimo64" + Common("-O2") +
                               " -dumpbase a.c -auxbase-strip a.o a.c -o a.s"}));
}

TEST_F(DriverProgram, FortranPreprocessedSeparately)
{
    Result r = Run({"-c", "-O1", "-Wa,-Q", "a.F90"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.runs, (Strings{"frimo -E" + Common("-O1") +
                                   " --lang-fortran -dumpbase a.F90 -auxbase-strip a.o a.F90 "
                                   "-o TMP.F90",
                               "frimo" + Common("-O1") +
                                   " --preprocessed-source -dumpbase a.F90 -auxbase-strip a.o "
                                   "-x f95 TMP.F90 -o TMP.s",
                               "as -32 -Atavel -Q TMP.s -o a.o"}));
}

TEST_F(DriverProgram, PreprocessOnlyEachFile)
{
    Result r = Run({"-E", "a.c", "b.c"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.runs, (Strings{"gurvet -E" + Common() + " -dumpbase a.c -auxbase-strip a.o a.c",
                               "gurvet -E" + Common() + " -dumpbase b.c -auxbase-strip b.o b.c"}));
}

TEST_F(DriverProgram, HeadersOnlyArePrecompiled)
{
    Result r = Run({"h.h"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.runs, (Strings{"gurvet -fsyntax-only" + Common() +
                               " -dumpbase h.h -auxbase-strip h.o h.h --output-pch=h.h.gch"}));
}

TEST_F(DriverProgram, AssemblerSourcesAreIgnoredWithoutObjects)
{
    Result r = Run({"-fsyntax-only", "x.S"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.runs, Strings{});
}

TEST_F(DriverProgram, BuiltinPrototypesWithoutInput)
{
    Result r = Run({"--dump-builtin-prototypes"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.runs, (Strings{"gurvet" + Common() + " --dump-builtin-prototypes"}));
}

TEST_F(DriverProgram, FailingCompileStopsTheDriver)
{
    Result r = Run({"-c", "a.c", "b.c"}, "a.c");
    EXPECT_EQ(r.status, 3);
    ASSERT_EQ(r.runs.size(), 1u);
    EXPECT_EQ(r.runs[0].substr(0, 7), "gurvet ");
}

TEST_F(DriverProgram, LinkRunsLast)
{
    Result r = Run({"-nostdlib", "-o", "prog", "a.c", "x.S", "foo.o"});
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.runs.size(), 5u);
    EXPECT_EQ(r.runs[0],
              "gurvet -E" + Common() + " --lang-asm -dumpbase x.S -auxbase-strip x.o x.S -o TMP.s");
    EXPECT_EQ(r.runs[1], "gurvet" + Common() + " -dumpbase a.c -auxbase-strip a.o a.c -o TMP.s");
    EXPECT_EQ(r.runs[2].substr(0, 26), "as -32 -Atavel TMP.s -o TM");
    EXPECT_EQ(r.runs[3].substr(0, 26), "as -32 -Atavel TMP.s -o TM");
    EXPECT_EQ(r.runs[4].substr(0, 3), "ld ");
    EXPECT_NE(r.runs[4].find(" TMP.o TMP.o foo.o"), std::string::npos) << r.runs[4];
}

} // namespace
