// The assembly output file of the compiler proper: a failed compilation leaves no partial file
// behind, a good one keeps its file, and "-" is standard output.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "compiler/vusko_main.h"
#include "support/ice.h"
#include "support/ui_message.h"
#include "support/ui_tmp.h"
#include "support/vusko_message.h"

namespace {

std::string TempPath(const char* name)
{
    return std::string(testing::TempDir()) + "vusko_main_" + name + "_" +
           std::to_string(getpid()) + ".s";
}

bool Exists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}

// The child opens the output, writes to it, and ends the way `end` says.
enum End {
    FAIL_BEFORE_CLOSE,
    FAIL_AFTER_CLOSE,
    SIGNAL_BEFORE_CLOSE,
    DONE,
    DONE_WITH_DELAYED_ERROR,
};

[[noreturn]] void Compile(const std::string& path, End end)
{
    ui_InitSignal();
    FILE* stream = vusko_OpenOutputFile(path.c_str());
    fputs("\t.section\t\".text\"\n", stream);
    switch (end) {
    case FAIL_BEFORE_CLOSE:
        VYQ_ICE("failed before the output was closed");
    case SIGNAL_BEFORE_CLOSE:
        raise(SIGTERM);
        break;
    case FAIL_AFTER_CLOSE:
        vusko_CloseOutputFile(stream);
        VYQ_ICE("failed after the output was closed");
    case DONE:
        vusko_CloseOutputFile(stream);
        vusko_KeepOutputFile();
        break;
    case DONE_WITH_DELAYED_ERROR:
        vusko_CloseOutputFile(stream);
        ui_UserErrorNoExit("an error reported late");
        vusko_KeepOutputFile();
        break;
    }
    vusko_PlainExit();
}

TEST(VuskoOutputDeathTest, FailedCompilationRemovesItsOutputFile)
{
    std::string path = TempPath("fail");
    EXPECT_EXIT(Compile(path, FAIL_BEFORE_CLOSE), testing::ExitedWithCode(1),
                "internal compiler error: failed before the output was closed");
    EXPECT_FALSE(Exists(path));

    // The finishing steps after the file was written can still fail the compilation.
    path = TempPath("closed");
    EXPECT_EXIT(Compile(path, FAIL_AFTER_CLOSE), testing::ExitedWithCode(1),
                "internal compiler error: failed after the output was closed");
    EXPECT_FALSE(Exists(path));

    path = TempPath("delayed");
    EXPECT_EXIT(Compile(path, DONE_WITH_DELAYED_ERROR), testing::ExitedWithCode(1),
                "an error reported late");
    EXPECT_FALSE(Exists(path));

    path = TempPath("signal");
    EXPECT_EXIT(Compile(path, SIGNAL_BEFORE_CLOSE), testing::KilledBySignal(SIGTERM), "");
    EXPECT_FALSE(Exists(path));
}

TEST(VuskoOutputDeathTest, GoodCompilationKeepsItsOutputFile)
{
    std::string path = TempPath("good");
    EXPECT_EXIT(Compile(path, DONE), testing::ExitedWithCode(0), "");
    ASSERT_TRUE(Exists(path));
    unlink(path.c_str());
}

TEST(VuskoOutputDeathTest, DashIsStandardOutputAndOnlyExactly)
{
    EXPECT_EXIT(
        {
            FILE* stream = vusko_OpenOutputFile("-");
            vusko_CloseOutputFile(stream);
            // Still open: this reaches the parent.
            fprintf(stderr, "%s\n", stream == stdout && fflush(stdout) == 0 ? "stdout" : "?");
            VYQ_ICE("test failure after standard output");
        },
        testing::ExitedWithCode(1), "stdout");
    // "-x" is a file name like any other, and a failure removes it.
    std::string dir = testing::TempDir();
    std::string path = dir + "-x";
    EXPECT_EXIT(
        {
            if (chdir(dir.c_str()) != 0) _exit(3);
            FILE* stream = vusko_OpenOutputFile("-x");
            fprintf(stderr, "%s\n", stream != stdout && access("-x", F_OK) == 0 ? "file" : "?");
            VYQ_ICE("test failure after a file named -x");
        },
        testing::ExitedWithCode(1), "file");
    EXPECT_FALSE(Exists(path));
}

} // namespace
