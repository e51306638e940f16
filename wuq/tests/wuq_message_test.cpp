// Messages by operation and object: each reports at the source position of its operation or
// object, and tagged warnings follow the tag's state and the system-header rule.
#include "wuq/wuq_message.h"

#include <gtest/gtest.h>

#include <string>

#include "support/tests/ui_test_state.h"
#include "wuq/tests/wuq_oper_fixture.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_srcfile.h"

namespace {

const char* TagOption(const char* tag, unsigned int as_error)
{
    static std::string text;
    text = std::string(as_error ? "-Werror=" : "-W") + (tag + sizeof "warning." - 1);
    return text.c_str();
}

class WuqMessage : public WuqOperTest {
protected:
    void SetUp() override
    {
        WuqOperTest::SetUp();
        saved_english_ = ui_IsLangEnglish;
        saved_colour_ = ui_IsColorizeMessages;
        saved_width_ = ui_MessageMaxWidth;
        saved_sys_ = ui_OptionWarningsFileLineInSystemHeaders;
        saved_hook_ = ui_ScrOptionToUserOptionHook;
        saved_w2e_ = ui_HasWarningToError;
        ui_IsLangEnglish = true;
        ui_IsColorizeMessages = false;
        ui_MessageMaxWidth = 0;
        ui_OptionWarningsFileLineInSystemHeaders = false;
        ui_SetScrOptionToUserOptionHook(TagOption);
        ui_InitWTags();
        ui_SetWTagState("warning.inline", UI_WTAG_WARNING);
        ui_SetWTagState("warning.quiet", UI_WTAG_OFF);
        ui_SetWTagState("warning.strict", UI_WTAG_ERROR);
        // m.c covers numbers 1-100 from line 1; sys.h, a system header included from it, 50-59.
        wuq_SrcFile_r* main_c = wuq_AddFileInfo("m.c", nullptr, 1, 100, 1, 0, 0);
        wuq_AddFileInfo("sys.h", main_c, 50, 59, 5, 1, 0);
        oper = Op(WUQ_OPER_CONST, nullptr, nullptr, (wuq_Oper_r*)proc->start_oper);
        obj = (wuq_Obj_r*)wuq_NewVirtObj(wuq_SInt32Class, proc);
    }
    void TearDown() override
    {
        ui_FinishWTags();
        ui_IsLangEnglish = saved_english_;
        ui_IsColorizeMessages = saved_colour_;
        ui_MessageMaxWidth = saved_width_;
        ui_OptionWarningsFileLineInSystemHeaders = saved_sys_;
        ui_ScrOptionToUserOptionHook = saved_hook_;
        ui_HasWarningToError = saved_w2e_;
        WuqOperTest::TearDown();
    }
    // Places the operation and the object at the sequence number.
    void At(uint32_t seq)
    {
        oper->src_pos = seq;
        obj->seq = seq;
    }
    template <class F>
    static std::string Err(F f)
    {
        testing::internal::CaptureStderr();
        f();
        return testing::internal::GetCapturedStderr();
    }

    wuq_Oper_r* oper = nullptr;
    wuq_Obj_r* obj = nullptr;

private:
    bool saved_english_, saved_colour_, saved_sys_, saved_w2e_;
    unsigned int saved_width_;
    ui_ScrOptionToUserOptionHook_t saved_hook_;
};

TEST_F(WuqMessage, WarningsReportAtTheOperationOrObject)
{
    struct Case {
        const char* what;
        uint32_t seq;
        const char* tag; // null: the plain form
        const char* expected;
    };
    const Case cases[] = {
        {"plain", 12, nullptr, "vyq: \"m.c\", line 12: warning: cannot inline f\n\n"},
        {"tag on", 12, "warning.inline",
         "vyq: \"m.c\", line 12: warning: cannot inline f [-Winline]\n\n"},
        {"tag off", 12, "warning.quiet", ""},
        {"empty tag", 12, "", "vyq: \"m.c\", line 12: warning: cannot inline f\n\n"},
        {"no position", 0, nullptr, "vyq: warning: cannot inline f\n\n"},
        {"system header", 52, nullptr, ""},
        {"system header, tag on", 52, "warning.inline", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        At(c.seq);
        if (c.tag == nullptr) {
            EXPECT_EQ(
                Err([&] { EXPECT_EQ(wuq_UserWarningByOper(oper, "cannot inline %s", "f"), oper); }),
                c.expected);
            EXPECT_EQ(
                Err([&] { EXPECT_EQ(wuq_UserWarningByObj(obj, "cannot inline %s", "f"), obj); }),
                c.expected);
        } else {
            EXPECT_EQ(Err([&] {
                          EXPECT_EQ(
                              wuq_UserWarningByOperAndOptions(oper, c.tag, "cannot inline %s", "f"),
                              oper);
                      }),
                      c.expected);
            EXPECT_EQ(Err([&] {
                          EXPECT_EQ(
                              wuq_UserWarningByObjAndOptions(obj, c.tag, "cannot inline %s", "f"),
                              obj);
                      }),
                      c.expected);
        }
    }
}

TEST_F(WuqMessage, SystemHeaderWarningsWhenEnabled)
{
    ui_OptionWarningsFileLineInSystemHeaders = true;
    At(52);
    EXPECT_EQ(Err([&] { wuq_UserWarningByOperAndOptions(oper, "warning.inline", "w"); }),
              "vyq: \"sys.h\", line 7: warning: w [-Winline]\n\n");
    EXPECT_EQ(Err([&] { wuq_UserWarningByObjAndOptions(obj, "warning.strict", "w"); }),
              "vyq: \"sys.h\", line 7: error: w [-Werror=strict]\n\n");
}

TEST_F(WuqMessage, ErrorsReportAtThePositionAndFail)
{
    At(12);
    UI_EXPECT_EXIT_OUTPUT(wuq_UserErrorByOper(oper, "bad %s", "omp"), 1,
                          "vyq: \"m.c\", line 12: error: bad omp\n\n");
    At(0);
    UI_EXPECT_EXIT_OUTPUT(wuq_UserErrorByObj(obj, "bad %d", 3), 1, "vyq: error: bad 3\n\n");
}

} // namespace
