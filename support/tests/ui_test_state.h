// Test helpers of the message module: a fixture that gives every test the same message settings and
// puts the process-wide ones back, and a check of what a process end writes to stderr.
#ifndef VYQ_SUPPORT_TESTS_UI_TEST_STATE_H
#define VYQ_SUPPORT_TESTS_UI_TEST_STATE_H

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "support/ui_message.h"

// Plain English, no conversion, no colour, the default layout, no flags.
class UiMessageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = Settings{ui_IsLangEnglish,
                          ui_OptionConvertKOI8ToUTF8,
                          ui_IsColorizeMessages,
                          ui_OptionAnnotation,
                          ui_MessageMargin,
                          ui_MessageMaxWidth,
                          ui_OptionNoWarnings,
                          ui_OptionNoWarningsFileLine,
                          ui_OptionWarningsFileLineInSystemHeaders,
                          ui_OptionOrphanWarningsFileLineAsErrors,
                          ui_ScrOptionToUserOptionHook,
                          ui_HasWarningToError,
                          ui_HasNonFatalError,
                          ui_IsNoteNeedPrint};
        Apply(Settings{true, false, false, false, 10, 80, false, false, false, false, nullptr,
                       false, false, false});
    }
    void TearDown() override { Apply(saved_); }

private:
    struct Settings {
        bool english, convert, colorize, annotation;
        unsigned int margin, width;
        bool no_warnings, no_warnings_file_line, in_system_headers, orphans_as_errors;
        ui_ScrOptionToUserOptionHook_t hook;
        bool warning_to_error, non_fatal_error, note_need_print;
    };
    static void Apply(const Settings& s)
    {
        ui_IsLangEnglish = s.english;
        ui_OptionConvertKOI8ToUTF8 = s.convert;
        ui_IsColorizeMessages = s.colorize;
        ui_OptionAnnotation = s.annotation;
        ui_MessageMargin = s.margin;
        ui_MessageMaxWidth = s.width;
        ui_OptionNoWarnings = s.no_warnings;
        ui_OptionNoWarningsFileLine = s.no_warnings_file_line;
        ui_OptionWarningsFileLineInSystemHeaders = s.in_system_headers;
        ui_OptionOrphanWarningsFileLineAsErrors = s.orphans_as_errors;
        ui_ScrOptionToUserOptionHook = s.hook;
        ui_HasWarningToError = s.warning_to_error;
        ui_HasNonFatalError = s.non_fatal_error;
        ui_IsNoteNeedPrint = s.note_need_print;
    }
    Settings saved_{};
};

inline std::string UiTestOutputPath()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string("/tmp/vyq_ui_test_") + std::to_string(getpid()) + "_" + info->name() +
           ".txt";
}

inline void UiRedirectStderr(const char* path)
{
    int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0 || dup2(fd, 2) < 0) {
        _exit(99);
    }
    close(fd);
}

inline std::string UiReadFile(const char* path)
{
    std::string text;
    if (FILE* f = fopen(path, "rb")) {
        char chunk[4096];
        size_t n;
        while ((n = fread(chunk, 1, sizeof(chunk), f)) > 0) {
            text.append(chunk, n);
        }
        fclose(f);
    }
    return text;
}

// Runs stmt in a child whose stderr goes to a file, expects the exit status, then compares the
// whole of what the child wrote with expected.
#define UI_EXPECT_EXIT_OUTPUT(stmt, status, expected)                                              \
    do {                                                                                           \
        std::string ui_path_ = UiTestOutputPath();                                                 \
        EXPECT_EXIT(                                                                               \
            {                                                                                      \
                UiRedirectStderr(ui_path_.c_str());                                                \
                stmt;                                                                              \
            },                                                                                     \
            ::testing::ExitedWithCode(status), "");                                                \
        EXPECT_EQ(UiReadFile(ui_path_.c_str()), std::string(expected));                            \
        unlink(ui_path_.c_str());                                                                  \
    } while (0)

// Whether text is `before` followed by the one unwrapped line of an internal error with `reason`,
// raised in `file`; the line number is not compared, so that editing the source does not break
// the test.
inline ::testing::AssertionResult UiIsIceReport(const std::string& text, const std::string& before,
                                                const std::string& reason, const std::string& file)
{
    std::string start =
        before + "vyq: error: internal compiler error: " + reason + ", at " + file + ":";
    size_t digits = start.size();
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
        digits++;
    }
    if (text.compare(0, start.size(), start) == 0 && digits > start.size() &&
        text.compare(digits, std::string::npos, "\n") == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "wrote \"" << text << "\", not \"" << start << "<line>\\n\"";
}

// Runs stmt as UI_EXPECT_EXIT_OUTPUT does, unwrapped, and expects the internal-error exit and a
// report as UiIsIceReport describes.
#define UI_EXPECT_EXIT_ICE(stmt, before, reason, file)                                             \
    do {                                                                                           \
        std::string ui_path_ = UiTestOutputPath();                                                 \
        EXPECT_EXIT(                                                                               \
            {                                                                                      \
                UiRedirectStderr(ui_path_.c_str());                                                \
                ui_MessageMaxWidth = 0;                                                            \
                stmt;                                                                              \
            },                                                                                     \
            ::testing::ExitedWithCode(1), "");                                                     \
        EXPECT_TRUE(UiIsIceReport(UiReadFile(ui_path_.c_str()), before, reason, file));            \
        unlink(ui_path_.c_str());                                                                  \
    } while (0)

#endif
