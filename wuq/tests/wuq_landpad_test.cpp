// Landing-pad clauses: kinds, order, filters copied, and inheritance between landing pads.
#include "wuq/tests/wuq_oper_fixture.h"

namespace {

class WuqLandPadTest : public WuqOperTest {};

TEST_F(WuqLandPadTest, ClausesKeepKindOrderAndTheirOwnFilterLists)
{
    wuq_Obj_r* t1 = NewModuleObj(module, "t1", false);
    wuq_Obj_r* t2 = NewModuleObj(module, "t2", false);
    wuq_Oper_r* lp = Op(WUQ_OPER_ENTER);
    wuq_SetOperLabelLandingPad(lp, 1);
    EXPECT_EQ(wuq_GetOperLabelAttr(lp), WUQ_LABEL_LANDING_PAD);
    EXPECT_EQ(wuq_GetLandingPadFirstClause(lp), nullptr);
    EXPECT_FALSE(wuq_IsLandingPadCleanup(lp));
    list_Unit_r* filter = list_New(nullptr);
    list_InsRefDir(filter, 0, t1);
    list_InsRefDir(filter, 0, t2);
    wuq_AddLandingPadCatchClause(lp, t1);
    wuq_AddLandingPadFilterClause(lp, filter);
    wuq_AddLandingPadTerminateClause(lp);
    list_DeleteDir(filter, 0); // the clause keeps its own copy

    list_Unit_r* c = wuq_GetLandingPadFirstClause(lp);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(wuq_IsLandingPadCatchClause(c));
    EXPECT_EQ(wuq_GetLandingPadCatchClauseObj(c), t1);
    c = wuq_GetLandingPadNextClause(c);
    EXPECT_EQ(wuq_IsLandingPadFilterClause(c), 1);
    EXPECT_FALSE(wuq_IsLandingPadCatchClause(c));
    list_Unit_r* fl = list_First(wuq_GetLandingPadFilterClauseObjList(c));
    ASSERT_NE(fl, nullptr);
    EXPECT_EQ(list_GetRef(fl), t1);
    EXPECT_EQ(list_GetRef(fl->next), t2);
    c = wuq_GetLandingPadNextClause(c);
    EXPECT_TRUE(wuq_IsLandingPadCatchClause(c)); // terminate reads as catch of nothing
    EXPECT_EQ(wuq_GetLandingPadCatchClauseObj(c), nullptr);
    wuq_SetLandingPadCatchClauseObj(c, t2);
    EXPECT_EQ(wuq_GetLandingPadCatchClauseObj(c), t2);
    EXPECT_EQ(wuq_GetLandingPadNextClause(c), nullptr);
    wuq_SetOperLabelLandingPad(lp, 0);
    EXPECT_EQ(wuq_GetOperLabelAttr(lp), WUQ_LABEL_NONE);
}

TEST_F(WuqLandPadTest, InheritAppendsAndNeverClearsCleanup)
{
    wuq_Obj_r* t1 = NewModuleObj(module, "t1", false);
    wuq_Obj_r* t2 = NewModuleObj(module, "t2", false);
    wuq_Oper_r* from = Op(WUQ_OPER_ENTER);
    wuq_Oper_r* to = Op(WUQ_OPER_ENTER);
    list_Unit_r* filter = list_New(nullptr);
    list_InsRefDir(filter, 0, t2);
    wuq_AddLandingPadFilterClause(from, filter);
    wuq_AddLandingPadCatchClause(from, t1);
    wuq_AddLandingPadCatchClause(to, t2);
    wuq_SetLandingPadCleanup(to, 1);
    wuq_InheritOperLabelLandingPad(to, from); // a non-cleanup source leaves the mark
    EXPECT_TRUE(wuq_IsLandingPadCleanup(to));
    EXPECT_EQ(wuq_GetOperLabelAttr(to), WUQ_LABEL_NONE);
    list_Unit_r* c = wuq_GetLandingPadFirstClause(to);
    EXPECT_EQ(wuq_GetLandingPadCatchClauseObj(c), t2);
    c = c->next;
    ASSERT_EQ(wuq_IsLandingPadFilterClause(c), 1);
    list_Unit_r* own = wuq_GetLandingPadFilterClauseObjList(c);
    EXPECT_NE(own, wuq_GetLandingPadFilterClauseObjList(wuq_GetLandingPadFirstClause(from)));
    EXPECT_EQ(list_GetRef(list_First(own)), t2);
    c = c->next;
    EXPECT_EQ(wuq_GetLandingPadCatchClauseObj(c), t1);
    EXPECT_EQ(c->next, nullptr);
    list_DeleteDir(filter, 0);
}

} // namespace
