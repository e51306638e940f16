// Process exits: plain and fatal exits by the delayed-error flags, exit hooks, the internal-error
// report in both languages, and the phase boundary.
#include "support/vusko_message.h"
#include "support/ice.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "support/mem_manager.h"
#include "support/tests/ui_test_state.h"
#include "support/ui_message.h"

namespace {

class VuskoMessageTest : public UiMessageTest {};

struct VuskoTestRec {
    long word;
};
static void* __AutoPool__VuskoTestRec = nullptr;

void ReportHookAtExit()
{
    fprintf(stderr, "hook ran\n");
}

void ReportAutoPoolAtExit()
{
    fprintf(stderr, "pool %s\n", __AutoPool__VuskoTestRec != nullptr ? "kept" : "released");
}

TEST_F(VuskoMessageTest, PlainExitFollowsTheDelayedFlags)
{
    UI_EXPECT_EXIT_OUTPUT(
        {
            ui_UserWarning("only a warning");
            vusko_PlainExit();
        },
        0, "vyq: warning: only a warning\n");
    UI_EXPECT_EXIT_OUTPUT(
        {
            ui_HasWarningToError = true;
            vusko_PlainExit();
        },
        1, "");
    UI_EXPECT_EXIT_OUTPUT(
        {
            ui_HasNonFatalError = true;
            vusko_PlainExit();
        },
        1, "");
}

TEST_F(VuskoMessageTest, FatalExitRunsTheExitHooks)
{
    UI_EXPECT_EXIT_OUTPUT(
        {
            atexit(ReportHookAtExit);
            vusko_FatalExit();
        },
        1, "hook ran\n");
}

TEST_F(VuskoMessageTest, FatalExitIfDelayedErrors)
{
    vusko_FatalExitIfDelayedErrors(); // returns: nothing is delayed
    UI_EXPECT_EXIT_OUTPUT(
        {
            ui_SetMessageOptionOrphanWarningsFileLineAsErrors(1);
            ui_UserWarningWithFileLine("a.c", 1, false, "w");
            vusko_FatalExitIfDelayedErrors();
            fprintf(stderr, "went on\n");
            exit(0);
        },
        1, "vyq: \"a.c\", line 1: error: w [-Werrror]\n\n");
}

TEST_F(VuskoMessageTest, InternalErrorIsEnglishInBothLanguages)
{
    // The place is where the macro stands, relative to the source tree. Unwrapped, so that the
    // whole report is compared as one line.
    ui_MessageMaxWidth = 0;
    const int line = __LINE__ + 1;
    auto ice = [] { VYQ_ICE("no such kind"); };
    const std::string place = ", at support/tests/vusko_message_test.cpp:" + std::to_string(line);
    UI_EXPECT_EXIT_OUTPUT(ice(), 1, "vyq: error: internal compiler error: no such kind" + place + "\n");
    UI_EXPECT_EXIT_OUTPUT(
        {
            ui_IsLangEnglish = false;
            ui_OptionConvertKOI8ToUTF8 = true;
            ice();
        },
        1, "vyq: ошибка: internal compiler error: no such kind" + place + "\n");
}

TEST_F(VuskoMessageTest, CheckReportsOnlyAFailedCondition)
{
    int n = 3;
    VYQ_CHECK(n == 3, "n is three");
    ui_MessageMaxWidth = 0;
    const int line = __LINE__ + 1;
    auto check = [&n] { VYQ_CHECK(n == 4, "n is four"); };
    UI_EXPECT_EXIT_OUTPUT(check(), 1,
                          "vyq: error: internal compiler error: n is four, at "
                          "support/tests/vusko_message_test.cpp:" + std::to_string(line) + "\n");
}

TEST_F(VuskoMessageTest, PhaseBoundary)
{
    // Not a phase: neither exits nor releases, even with a delayed error.
    ui_HasWarningToError = true;
    MEM_NEW_AUTO_ENTRY(VuskoTestRec)->word = 1;
    vusko_DonePhaseInternal(0, "not a phase");
    EXPECT_NE(__AutoPool__VuskoTestRec, nullptr);

    // A delayed error stops the process before the pools are released.
    UI_EXPECT_EXIT_OUTPUT(
        {
            atexit(ReportAutoPoolAtExit);
            vusko_DonePhaseInternal(1, nullptr);
            fprintf(stderr, "went on\n");
            exit(0);
        },
        1, "pool kept\n");

    // A clean phase releases every automatic pool and goes on.
    ui_HasWarningToError = false;
    vusko_DonePhaseInternal(1, nullptr);
    EXPECT_EQ(__AutoPool__VuskoTestRec, nullptr);
    MEM_NEW_AUTO_ENTRY(VuskoTestRec)->word = 2;
    EXPECT_NE(__AutoPool__VuskoTestRec, nullptr);
    vusko_DonePhaseInternal(1, "end");
    EXPECT_EQ(__AutoPool__VuskoTestRec, nullptr);
}

} // namespace
