// Colours: the colouring decision from GCC_COLORS, "diagnostics_color" and the terminal, the scheme
// items of GCC_COLORS, and a coloured message.  The decision reads the environment and is made once
// per process, so every case runs in a child.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "support/scr.h"
#include "support/tests/ui_test_state.h"
#include "support/ui_message.h"

namespace {

class UiColorizeTest : public UiMessageTest {};

enum Stderr { TO_PIPE, TO_TERMINAL };

struct ColorCase {
    const char* name;
    const char* gcc_colors; // null: unset
    const char* choice;     // "diagnostics_color", null: unset
    Stderr err;
    const char* term; // null: unset
    bool on;
    // Expected sequences when on, by annotation kind 1..6 (end, error, warning, note, locus,
    // quote).
    const char* sgr[6];
};

#define DEFAULT_SGR "\x1b[0m", "\x1b[01;31m", "\x1b[01;35m", "\x1b[01;36m", "\x1b[01m", "\x1b[01m"

const ColorCase kColorCases[] = {
    {"empty GCC_COLORS wins over always", "", "always", TO_PIPE, nullptr, false, {}},
    {"empty GCC_COLORS wins over a terminal", "", nullptr, TO_TERMINAL, "xterm", false, {}},
    {"always gives the default scheme", nullptr, "always", TO_PIPE, nullptr, true, {DEFAULT_SGR}},
    {"never", nullptr, "never", TO_TERMINAL, "xterm", false, {}},
    {"auto without a terminal", nullptr, nullptr, TO_PIPE, "xterm", false, {}},
    {"auto on a terminal", nullptr, "auto", TO_TERMINAL, "xterm", true, {DEFAULT_SGR}},
    {"auto is the default", nullptr, nullptr, TO_TERMINAL, nullptr, true, {DEFAULT_SGR}},
    {"auto on a dumb terminal", nullptr, nullptr, TO_TERMINAL, "dumb", false, {}},
    {"only an exact dumb is dumb", nullptr, nullptr, TO_TERMINAL, "dumber", true, {DEFAULT_SGR}},
    {"one item changes one colour",
     "warning=01;32",
     "always",
     TO_PIPE,
     nullptr,
     true,
     {"\x1b[0m", "\x1b[01;31m", "\x1b[01;32m", "\x1b[01;36m", "\x1b[01m", "\x1b[01m"}},
    {"bad items are skipped, prefixes select",
     "error=1x:error=:w=01;33:=5:note:quote=4:errorx=7:l=",
     "always",
     TO_PIPE,
     nullptr,
     true,
     {"\x1b[0m", "\x1b[01;31m", "\x1b[01;33m", "\x1b[01;36m", "\x1b[01m", "\x1b[4m"}},
    {"empty items and later items win",
     "::locus=32;1::locus=33:e=35",
     "always",
     TO_PIPE,
     nullptr,
     true,
     {"\x1b[0m", "\x1b[35m", "\x1b[01;35m", "\x1b[01;36m", "\x1b[33m", "\x1b[01m"}},
};

// Puts a terminal on fd 2 so that "auto" sees one.
void PutTerminalOnStderr()
{
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        _exit(98);
    }
    int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    if (slave < 0 || dup2(slave, 2) < 0) {
        _exit(98);
    }
}

void SetOrUnset(const char* name, const char* value)
{
    if (value != nullptr) {
        setenv(name, value, 1);
    } else {
        unsetenv(name);
    }
}

// In the child: 0 when everything matched, else the number of the first mismatch (reported on
// stdout, which the parent shows).
int CheckColorCase(const ColorCase& c)
{
    SetOrUnset("GCC_COLORS", c.gcc_colors);
    SetOrUnset("TERM", c.term);
    if (c.choice != nullptr) {
        scr_SetStringOption("diagnostics_color", c.choice);
    } else {
        scr_DeleteOption("diagnostics_color");
    }
    if (c.err == TO_TERMINAL) {
        PutTerminalOnStderr();
    }
    ui_IsColorizeMessages = false;
    ui_OptionAnnotation = false;
    ui_InitColorize();
    if (ui_IsColorizeMessages != c.on) {
        printf("colouring is %d\n", ui_IsColorizeMessages);
        return 1;
    }
    if (!c.on) {
        return 0;
    }
    if (!ui_OptionAnnotation) {
        printf("annotation is off\n");
        return 2;
    }
    for (int k = 1; k <= 6; k++) {
        if (strcmp(ui_GetAnnotationSGR((ui_Annotation_t)k), c.sgr[k - 1]) != 0) {
            printf("kind %d: got \\e%s\n", k, ui_GetAnnotationSGR((ui_Annotation_t)k) + 1);
            return 10 + k;
        }
    }
    return 0;
}

TEST_F(UiColorizeTest, ColouringDecisionAndScheme)
{
    for (const ColorCase& c : kColorCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                int status = CheckColorCase(c);
                fflush(stdout);
                _exit(status);
            },
            testing::ExitedWithCode(0), "");
    }
}

TEST_F(UiColorizeTest, UnknownChoiceIsAnInternalError)
{
    UI_EXPECT_EXIT_ICE(
        {
            unsetenv("GCC_COLORS");
            scr_SetStringOption("diagnostics_color", "sometimes");
            ui_InitColorize();
        },
        "", "unknown diagnostics_color choice", "support/ui_colorize.cpp");
}

TEST_F(UiColorizeTest, ColouredMessages)
{
    UI_EXPECT_EXIT_OUTPUT(
        {
            setenv("GCC_COLORS", "quote=07", 1);
            scr_SetStringOption("diagnostics_color", "always");
            ui_InitColorize();
            ui_UserWarningWithFileLine("a.c", 3, false, "text %s%s%s",
                                       ui_GetAnnotationString(UI_ANNOTATION_QUOTE), "q",
                                       ui_GetAnnotationString(UI_ANNOTATION_END));
            ui_UserErrorNoExit("e");
            ui_UserVerbose("v\n");
            exit(0);
        },
        0,
        "vyq: \x1b[01m\"a.c\", line 3:\x1b[0m \x1b[01;35mwarning\x1b[0m: text \x1b[07mq\x1b[0m\n\n"
        "vyq: \x1b[01;31merror\x1b[0m: e\n"
        "v\n");
}

TEST_F(UiColorizeTest, ColouredBreakLeavesTheMarginPlain)
{
    UI_EXPECT_EXIT_OUTPUT(
        {
            unsetenv("GCC_COLORS");
            scr_SetStringOption("diagnostics_color", "always");
            ui_InitColorize();
            ui_MessageMaxWidth = 20;
            ui_MessageMargin = 2;
            ui_UserWarning("%saaaa bbbb cccc%s", ui_GetAnnotationString(UI_ANNOTATION_QUOTE),
                           ui_GetAnnotationString(UI_ANNOTATION_END));
            exit(0);
        },
        0, "vyq: \x1b[01;35mwarning\x1b[0m: \x1b[01maaaa\x1b[0m\n  \x1b[01mbbbb cccc\x1b[0m\n");
}

TEST_F(UiColorizeTest, MarkersOnlyWithAnnotation)
{
    ui_OptionAnnotation = false;
    EXPECT_STREQ(ui_GetAnnotationString(UI_ANNOTATION_ERROR), "");
    ui_OptionAnnotation = true;
    EXPECT_STREQ(ui_GetAnnotationString(UI_ANNOTATION_ERROR), "\x1b\x02");
    EXPECT_STREQ(ui_GetAnnotationString(UI_ANNOTATION_END), "\x1b\x01");
    EXPECT_STREQ(ui_GetAnnotationString(UI_ANNOTATION_NONE), "");
}

} // namespace
