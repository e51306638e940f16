// Unique automatic names per procedure, and main's address-used locals made static in
// whole-program compilation only when main cannot be re-entered.
#include <gtest/gtest.h>

#include <string>

#include "ipa/ipo_aobjsrename.h"
#include "ipa/ipo_mainloc2glob.h"
#include "ipa/ipo_obj.h"
#include "support/scr.h"
#include "wuq/tests/wuq_oper_fixture.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_context.h"
#include "wuq/wuq_operctor.h"

namespace {

class IpoAutoObjsTest : public WuqOperTest {
protected:
    void TearDown() override
    {
        ipo_DeleteMl2GTable();
        scr_SetBoolOption("whole_program", 0);
        WuqOperTest::TearDown();
    }
    static std::string Name(void* obj) { return wuq_GetObjSymbolNameString(obj); }
};

TEST_F(IpoAutoObjsTest, RepeatedNamesGetSuffixesPerProcedure)
{
    void* i1 = wuq_NewUserAutoObj("i", wuq_SInt32Class, proc);
    void* j = wuq_NewUserAutoObj("j", wuq_SInt32Class, proc);
    void* i2 = wuq_NewUserAutoObj("i", wuq_SInt32Class, proc);
    void* i3 = wuq_NewUserAutoObj("i", wuq_SInt32Class, proc);
    void* t1 = wuq_NewVirtObj(wuq_SInt32Class, proc);
    void* t2 = wuq_NewVirtObj(wuq_SInt32Class, proc);
    wuq_ChangeObjName(t1, "t");
    wuq_ChangeObjName(t2, "t");
    wuq_Proc_r* g = NewTestProc(module, "g");
    wuq_InitProcOper(g);
    void* gi = wuq_NewUserAutoObj("i", wuq_SInt32Class, g);

    ipo_SupportAutoObjNamesUniqueness();
    EXPECT_EQ(Name(i1), "i.1");
    EXPECT_EQ(Name(i2), "i.2");
    EXPECT_EQ(Name(i3), "i.3");
    EXPECT_EQ(Name(j), "j");
    EXPECT_EQ(Name(t1), "t");
    EXPECT_EQ(Name(t2), "t");
    EXPECT_EQ(Name(gi), "i");
}

TEST_F(IpoAutoObjsTest, ManyRepeatsPassTheSixteenBitCount)
{
    const int n = 40000;
    void* last = nullptr;
    for (int k = 0; k < n; k++)
        last = wuq_NewUserAutoObj("v", wuq_SInt32Class, proc);
    ipo_SupportAutoObjNamesUniqueness();
    EXPECT_EQ(Name(last), "v." + std::to_string(n));
}

enum MainUse_t : unsigned { MAIN_PLAIN, MAIN_CALLED, MAIN_ADDRESS_TAKEN };

TEST_F(IpoAutoObjsTest, MainLocalsBecomeStaticOnlyInWholeProgramWithoutReentry)
{
    const struct {
        bool whole;
        MainUse_t use;
        bool converted;
    } cases[] = {
        {false, MAIN_PLAIN, false},
        {true, MAIN_PLAIN, true},
        {true, MAIN_CALLED, false},
        {true, MAIN_ADDRESS_TAKEN, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.whole << " " << c.use);
        TearDown();
        SetUp();
        wuq_Proc_r* main = NewTestProc(module, "main");
        wuq_InitProcOper(main);
        wuq_DetectObjProcMain(main->proc_obj);
        wuq_AsObj(main->proc_obj)->cls = wuq_NewClassFunc(wuq_SInt32Class, WUQ_FUNC_SIMPLE);
        void* a = wuq_NewUserAutoObj("a", wuq_SInt32Class, main);
        void* b = wuq_NewUserAutoObj("b", wuq_SInt32Class, main);
        void* ptr_a = wuq_MakeOperObjPtr(a, main->start_oper);
        void* read_b = wuq_MakeOperRead(b, 1, ptr_a);
        if (c.use == MAIN_CALLED) {
            wuq_Oper_r* call = ListOp(WUQ_OPER_CALL, main->proc_obj, true, {});
            wuq_LinkOpers(proc->start_oper, call);
        } else if (c.use == MAIN_ADDRESS_TAKEN) {
            wuq_MakeOperObjPtr(main->proc_obj, proc->start_oper);
        }
        scr_SetBoolOption("whole_program", c.whole ? 1 : 0);
        ipo_SetObjsAddrUsed();
        ipo_ConvMainLocals2Globals();

        void* now = wuq_AsOper(ptr_a)->arg1;
        EXPECT_EQ(wuq_AsOper(read_b)->arg1, b);
        EXPECT_EQ(main->first_user_obj, c.converted ? b : a);
        if (!c.converted) {
            EXPECT_EQ(now, a);
            EXPECT_EQ(ipo_IsObjFromML2G(a), 0);
            continue;
        }
        // wuq_NewStaticObjInt makes the name unique in its own way around the text.
        EXPECT_NE(Name(now).find("a_was_main_local"), std::string::npos) << Name(now);
        EXPECT_NE(now, a);
        EXPECT_EQ(wuq_GetObjModule(now), module);
        EXPECT_EQ(ipo_IsObjFromML2G(now), 1);
        EXPECT_EQ(ipo_IsObjFromML2G(b), 0);
        ipo_DeleteMl2GTable();
        EXPECT_EQ(ipo_IsObjFromML2G(now), 0);
    }
}

} // namespace
