// Profile options of the compiling step: the options the compiler proper gets, the profile tool
// runs (clean and sum) they need, and the same through the built driver with stand-in tools.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/tests/fake_tools.h"
#include "driver/ui_component.h"
#include "driver/vyq_profile.h"
#include "driver/vyq_steps.h"
#include "support/buff.h"
#include "support/scr.h"
#include "support/ui_real.h"
#include "support/ui_tmp.h"

namespace {

const char* const kProfileKeys[] = {"gen_profile", "prof_atomic_add", "kgen_profile",
                                    "use_profile", "profile_name",    "verbose"};

TEST(ProfilePathTest, SummedFileOfADirectory)
{
    struct {
        const char* dir;
        const char* expected;
    } cases[] = {
        {"prof", "prof/dranvo.sum"},
        {"prof/", "prof/dranvo.sum"},
        {"/", "/dranvo.sum"},
        {"a/b//", "a/b//dranvo.sum"},
    };
    for (auto& c : cases) {
        buff_Buffer_t* path = monitor_MakePathToProf(c.dir);
        EXPECT_STREQ(buff_GetStrUnsafe(path), c.expected) << c.dir;
        buff_Delete(path);
    }
}

TEST(ProfileToolTest, ArgumentsOfCleanAndSum)
{
    struct {
        const char* name;
        bool verbose;
        bool clean;
        const char* dir;
        const char* output;
        Words expected;
    } cases[] = {
        {"clean the current directory",
         false,
         true,
         nullptr,
         nullptr,
         {"--vyqmsg", "-c", "-d", "."}},
        {"clean a directory, verbose",
         true,
         true,
         "/p",
         nullptr,
         {"-v", "--vyqmsg", "-c", "-d", "/p"}},
        {"sum", false, false, "d/", "out.sum", {"--vyqmsg", "-d", "d/", "-s", "out.sum"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        scr_DeleteOption("verbose");
        if (c.verbose) scr_SetBoolOption("verbose", 1);
        vyq_Component_r args;
        vyq_InitComponent(&args);
        monitor_AddProfilerOptions(&args, c.clean, c.dir, c.output);
        Words got;
        for (int i = 1; i < args.count; i++)
            got.push_back(args.argv[i]);
        EXPECT_EQ(Join(got), Join(c.expected));
        vyq_DoneComponent(&args);
    }
    scr_DeleteOption("verbose");
}

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* key : kProfileKeys)
            scr_DeleteOption(key);
        char tmpl[] = "/tmp/vyq_profile_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        tmp_ = dir_ + "/tmp";
        std::filesystem::create_directory(tmp_);
        old_cwd_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        ui_SetOptionTmpDir(tmp_.c_str());
        ui_SetOptionFixedNameTmpFiles(0);
        ui_SetOptionSaveRandomNameTmpFiles(0);

        const char* env = getenv("TUVO_PROF_DIR");
        had_env_ = env != nullptr;
        if (env) old_env_ = env;
        unsetenv("TUVO_PROF_DIR");
        setenv("FAKE_LOG", (dir_ + "/log").c_str(), 1);

        if (!ui_GetInternalDir()) ui_SetInternalDir("/opt/test/vyq-home/1.0.0/p43-tavel-linux");
        // The last, empty search prefix finds the stand-in in the current directory unless the
        // installation has a profile tool of its own.
        WriteFakeTool(dir_ + "/dranvo");
        if (strcmp(monitor_Find("dranvo", true, false), "./dranvo") != 0)
            GTEST_SKIP() << "the installation has its own profile tool";
    }

    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::current_path(old_cwd_, ec);
        std::filesystem::remove_all(dir_, ec);
        ui_SetOptionTmpDir("/tmp");
        for (const char* key : kProfileKeys)
            scr_DeleteOption(key);
        if (had_env_)
            setenv("TUVO_PROF_DIR", old_env_.c_str(), 1);
        else
            unsetenv("TUVO_PROF_DIR");
        unsetenv("FAKE_LOG");
        unsetenv("FAKE_STATUS");
    }

    std::string dir_, tmp_, old_env_;
    bool had_env_ = false;
    std::filesystem::path old_cwd_;
};

struct ProfileCase {
    const char* name;
    Words settings;     // "b:key" or "s:key=value"
    const char* env;    // TUVO_PROF_DIR, or null
    Words files;        // made before the call; a name ending in '/' is a directory
    const char* status; // of the tool
    int result;
    Words options; // "{T}" is the temporary summed file
    std::vector<Words> tool_runs;
    const char* profile_name_after; // null: not checked
};

TEST_F(ProfileTest, OptionsAndToolRuns)
{
    const ProfileCase cases[] = {
        {"generate", {"b:gen_profile"}, nullptr, {}, "0", 0, {"-fprofile-generate"}, {}, nullptr},
        {"generate, parallel",
         {"b:gen_profile", "b:prof_atomic_add"},
         nullptr,
         {},
         "0",
         0,
         {"-fprofile-generate-parallel"},
         {},
         nullptr},
        {"generate into a directory cleans it",
         {"b:gen_profile", "s:profile_name=/tmp/prof"},
         nullptr,
         {},
         "0",
         0,
         {"-fprofile-generate=/tmp/prof"},
         {{"--vyqmsg", "-c", "-d", "/tmp/prof"}},
         nullptr},
        {"TUVO_PROF_DIR wins over the option",
         {"b:gen_profile", "s:profile_name=optdir"},
         "envdir",
         {},
         "0",
         0,
         {"-fprofile-generate=envdir"},
         {{"--vyqmsg", "-c", "-d", "envdir"}},
         nullptr},
        {"an empty TUVO_PROF_DIR names no directory",
         {"b:gen_profile", "s:profile_name=optdir"},
         "",
         {},
         "0",
         0,
         {"-fprofile-generate=optdir"},
         {{"--vyqmsg", "-c", "-d", "optdir"}},
         nullptr},
        {"parallel into a directory, verbose",
         {"b:gen_profile", "b:prof_atomic_add", "b:verbose", "s:profile_name=p"},
         nullptr,
         {},
         "0",
         0,
         {"-fprofile-generate-parallel=p"},
         {{"-v", "--vyqmsg", "-c", "-d", "p"}},
         nullptr},
        {"kernel",
         {"b:gen_profile", "b:prof_atomic_add", "b:kgen_profile"},
         nullptr,
         {},
         "0",
         0,
         {"-fprofile-generate-parallel", "-fprofile-generate-kernel"},
         {},
         nullptr},
        {"a failing clean fails the step",
         {"b:gen_profile", "s:profile_name=p"},
         nullptr,
         {},
         "2",
         1,
         {"-fprofile-generate=p"},
         {{"--vyqmsg", "-c", "-d", "p"}},
         nullptr},
        {"use ./dranvo.sum",
         {"b:use_profile"},
         nullptr,
         {"dranvo.sum"},
         "0",
         0,
         {"-fprofile-use=./dranvo.sum"},
         {},
         nullptr},
        {"use: sum the current directory",
         {"b:use_profile"},
         nullptr,
         {},
         "0",
         0,
         {"-fprofile-use={T}"},
         {{"--vyqmsg", "-d", ".", "-s", "{T}"}},
         nullptr},
        {"use: a failing sum fails the step",
         {"b:use_profile"},
         nullptr,
         {},
         "4",
         1,
         {},
         {{"--vyqmsg", "-d", ".", "-s", "{T}"}},
         nullptr},
        {"use a file",
         {"b:use_profile", "s:profile_name=p.sum"},
         nullptr,
         {"p.sum", "dranvo.sum"},
         "0",
         0,
         {"-fprofile-use=p.sum"},
         {},
         "p.sum"},
        {"use a directory's sum",
         {"b:use_profile", "s:profile_name=pdir"},
         nullptr,
         {"pdir/", "pdir/dranvo.sum"},
         "0",
         0,
         {"-fprofile-use=pdir/dranvo.sum"},
         {},
         "pdir/dranvo.sum"},
        {"use: sum a directory without one",
         {"b:use_profile", "s:profile_name=pdir/"},
         nullptr,
         {"pdir/"},
         "0",
         0,
         {"-fprofile-use={T}"},
         {{"--vyqmsg", "-d", "pdir/", "-s", "{T}"}},
         "pdir/"},
        {"use: an existing directory named without '/'",
         {"b:use_profile", "s:profile_name=pdir"},
         nullptr,
         {"pdir/"},
         "0",
         0,
         {"-fprofile-use={T}"},
         {{"--vyqmsg", "-d", "pdir", "-s", "{T}"}},
         nullptr},
        {"use: TUVO_PROF_DIR wins over the option",
         {"b:use_profile", "s:profile_name=other.sum"},
         "pdir",
         {"pdir/", "pdir/dranvo.sum", "other.sum"},
         "0",
         0,
         {"-fprofile-use=pdir/dranvo.sum"},
         {},
         "pdir/dranvo.sum"},
        {"use: a name that is nothing yet",
         {"b:use_profile", "s:profile_name=later.sum"},
         nullptr,
         {},
         "0",
         0,
         {"-fprofile-use=later.sum"},
         {},
         "later.sum"},
        {"neither", {"b:kgen_profile"}, nullptr, {}, "0", 0, {}, {}, nullptr},
    };
    for (const ProfileCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* key : kProfileKeys)
            scr_DeleteOption(key);
        for (const std::string& s : c.settings) {
            std::string body = s.substr(2);
            size_t eq = body.find('=');
            if (s[0] == 'b')
                scr_SetBoolOption(body.c_str(), 1);
            else
                scr_SetStringOption(body.substr(0, eq).c_str(), body.substr(eq + 1).c_str());
        }
        if (c.env)
            setenv("TUVO_PROF_DIR", c.env, 1);
        else
            unsetenv("TUVO_PROF_DIR");
        setenv("FAKE_STATUS", c.status, 1);
        for (const char* f : {"dranvo.sum", "p.sum", "other.sum", "pdir", "log"})
            std::filesystem::remove_all(dir_ + "/" + f);
        for (const std::string& f : c.files) {
            if (f.back() == '/')
                std::filesystem::create_directory(dir_ + "/" + f);
            else
                WriteFile(dir_ + "/" + f, "");
        }

        vyq_Component_r args;
        vyq_InitComponent(&args);
        EXPECT_EQ(monitor_AddCompilerOptionsProfiler(&args), c.result);
        Words got;
        for (int i = 1; i < args.count; i++)
            got.push_back(args.argv[i]);
        vyq_DoneComponent(&args);

        Runs runs = ParseLog(ReadFile(dir_ + "/log"));
        ASSERT_EQ(runs.size(), c.tool_runs.size());
        std::string tmp_sum;
        for (size_t i = 0; i < runs.size(); i++) {
            EXPECT_EQ(runs[i].first, "dranvo");
            const Words& w = runs[i].second;
            if (w.size() >= 2 && w[w.size() - 2] == "-s") tmp_sum = w.back();
        }
        if (!tmp_sum.empty()) {
            EXPECT_EQ(tmp_sum.rfind(tmp_ + "/vyq_", 0), 0u) << tmp_sum;
            EXPECT_EQ(tmp_sum.substr(tmp_sum.size() - 4), ".sum");
        }
        for (size_t i = 0; i < runs.size(); i++) {
            Words expected = c.tool_runs[i];
            for (std::string& w : expected)
                ReplaceAll(w, "{T}", tmp_sum);
            EXPECT_EQ(Join(runs[i].second), Join(expected));
        }
        Words expected = c.options;
        for (std::string& w : expected)
            ReplaceAll(w, "{T}", tmp_sum);
        EXPECT_EQ(Join(got), Join(expected));
        if (c.profile_name_after) {
            EXPECT_STREQ(scr_GetStringOption("profile_name"), c.profile_name_after);
        }
    }
}

// ---- The built driver with stand-in tools ------------------------------------------------------

class ProfileProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/vyq_profile_prog_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        std::filesystem::create_directory(dir_ + "/tools");
        std::filesystem::create_directory(dir_ + "/tmp");
        for (const char* t : {"ld", "as", "frimo", "frimo64", "gurvet", "gurvet64", "dranvo"})
            WriteFakeTool(dir_ + "/tools/" + t);
        WriteFile(dir_ + "/a.c", "int main(void) { return 0; }\n");
    }

    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Runs the C driver in the test directory with the stand-ins first; its exit status.
    int Run(const Words& words, const std::string& env_extra = "")
    {
        std::filesystem::remove(dir_ + "/log");
        return RunDriver("vyq", dir_, words, dir_ + "/log", "0", env_extra);
    }

    std::string dir_;
};

TEST_F(ProfileProgramTest, GenerateCleansTheDirectoryBeforeCompiling)
{
    ASSERT_EQ(Run({"-c", "-fprofile-generate=/tmp/prof", "a.c"}), 0) << ReadFile(dir_ + "/stderr");
    Runs runs = ParseLog(ReadFile(dir_ + "/log"));
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].first, "dranvo");
    EXPECT_EQ(Join(runs[0].second), "--vyqmsg -c -d /tmp/prof");
    EXPECT_EQ(runs[1].first, "frimo");
    EXPECT_NE(Join(runs[1].second).find(" -fprofile-generate=/tmp/prof "), std::string::npos);
    EXPECT_EQ(runs[2].first, "as");
}

TEST_F(ProfileProgramTest, UseSumsADirectoryIntoATemporaryFile)
{
    std::filesystem::create_directory(dir_ + "/pdir");
    ASSERT_EQ(Run({"-c", "-O2", "-fprofile-use=pdir/", "a.c"}), 0) << ReadFile(dir_ + "/stderr");
    Runs runs = ParseLog(ReadFile(dir_ + "/log"));
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].first, "dranvo");
    const Words& tool = runs[0].second;
    ASSERT_EQ(tool.size(), 5u);
    std::string sum = tool[4];
    EXPECT_EQ(Join(tool), "--vyqmsg -d pdir/ -s " + sum);
    EXPECT_EQ(sum.rfind(dir_ + "/tmp/vyq_", 0), 0u) << sum;
    EXPECT_EQ(runs[1].first, "frimo");
    EXPECT_NE(Join(runs[1].second).find(" -fprofile-use=" + sum + " "), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(sum)) << "the temporary sum outlived the driver";
}

TEST_F(ProfileProgramTest, UseWithoutOptimisationIsDropped)
{
    ASSERT_EQ(Run({"-c", "-fprofile-use", "a.c"}), 0) << ReadFile(dir_ + "/stderr");
    Runs runs = ParseLog(ReadFile(dir_ + "/log"));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].first, "gurvet");
    EXPECT_EQ(Join(runs[0].second).find("-fprofile"), std::string::npos);
    EXPECT_EQ(runs[1].first, "as");
}

TEST_F(ProfileProgramTest, FailingToolEndsTheDriverWithStatusOne)
{
    ASSERT_EQ(Run({"-c", "-O2", "-fprofile-use", "a.c"}, "FAKE_STATUS=6"), 1);
    Runs runs = ParseLog(ReadFile(dir_ + "/log"));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].first, "dranvo");
}

} // namespace
