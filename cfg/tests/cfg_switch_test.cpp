// Switch construction and the other wuq constructions of a node: SWITCH label lists against the
// case edges, counts and shares, forcing a two-way node to one side, return nodes made simple,
// and the kind checks on entry. The body checker runs before and after every edit.
#include <gtest/gtest.h>

#include <vector>

#include "cfg/cfg_convert.h"
#include "cfg/tests/cfg_test_fixture.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_const.h"
#include "wuq/wuq_operctor.h"

namespace {

class CfgSwitchTest : public CfgTest {
protected:
    wuq_Oper_r *l1 = nullptr, *l2 = nullptr, *l3 = nullptr, *end2 = nullptr;
    void *n1 = nullptr, *n2 = nullptr, *n3 = nullptr;

    void SetUp() override
    {
        CfgTest::SetUp();
        cfg_SetCurrentProcWUQ(1);
    }
    void TearDown() override
    {
        if (graph != nullptr) EXPECT_EQ(irck_CheckBody(proc, graph), "") << "after the edit";
        CfgTest::TearDown();
    }
    // start -> l1 -> l2 -> l3 (return y).
    void BuildChain()
    {
        void* y = Var("y");
        l1 = Label();
        l2 = Label();
        l3 = Label();
        End(l1);
        Place(l1);
        Write(y, Const(1));
        End(l2);
        Place(l2);
        Write(y, Arith(WUQ_OPER_ADD_I, Read(y), Const(1)));
        end2 = End(l3);
        Place(l3);
        Ret(Read(y));
        ASSERT_NE(Build(), nullptr);
        n1 = NodeOf(l1);
        n2 = NodeOf(l2);
        n3 = NodeOf(l3);
    }
    // An operation placed just before n2's block end.
    void* BeforeEnd2(void* oper)
    {
        wuq_LinkOpers(oper, cfg_GetNodeLastOper(n2));
        return oper;
    }
    void* ReadBeforeEnd2(const char* name)
    {
        wuq_Oper_r* end = wuq_AsOper(cfg_GetNodeLastOper(n2));
        return BeforeEnd2(wuq_MakeOperRead(Var(name), 1, end->prev));
    }
    static void* Case(int v) { return wuq_MakeConstIntHost(wuq_SInt32Class, (uint64_t)v); }
};

TEST_F(CfgSwitchTest, SwitchLabelListsMatchTheCaseEdges)
{
    BuildChain();
    SetProcState(CFG_PROC_STATE_PROFILE, 1);
    cfg_SetNodeCounter(n2, 100);
    void* k = ReadBeforeEnd2("k");
    cfg_Simple2Switch(n2, k, nullptr);
    EXPECT_EQ(cfg_GetNodeType(n2), CFG_NODE_SWITCH);
    EXPECT_EQ(cfg_GetNodeFirstSucc(n2), nullptr);
    wuq_Oper_r* sw = wuq_AsOper(cfg_GetNodeLastOper(n2));
    ASSERT_EQ(sw->name, WUQ_OPER_SWITCH);
    void* e1 = cfg_AddSwEdge(n2, n3, nullptr, Case(1), 30, nullptr);
    void* e2 = cfg_AddSwEdge(n2, n1, cfg_GetEdgeOper(e1), Case(2), 0.0, nullptr);
    void* e3 = cfg_AddSwEdge(n2, n3, cfg_GetEdgeOper(e2), nullptr, -1.0, nullptr);
    // A case added at the head goes in front of the others.
    void* e0 = cfg_AddSwEdge(n2, n1, nullptr, Case(7), 70, nullptr);
    EXPECT_EQ(irck_CheckBody(proc, graph), "");
    std::vector<void*> want{e0, e1, e2, e3};
    std::vector<void*> listed;
    for (wuq_LabelEntry_r* e = wuq_GetOperLabelList(sw); e != nullptr; e = e->next) {
        listed.push_back(e->cfg_edge);
        EXPECT_EQ(cfg_GetEdgeOper(e->cfg_edge), e);
        EXPECT_EQ(e->label, cfg_GetNodeFirstOper(cfg_GetEdgeTarget(e->cfg_edge)));
    }
    EXPECT_EQ(listed, want);
    EXPECT_EQ(wuq_GetOperLabelList(sw)->next->next->next->case_value, nullptr)
        << "the default last";
    EXPECT_EQ(cfg_GetEdgeCounter(e1), 30);
    EXPECT_DOUBLE_EQ(cfg_GetEdgeProb(e1), 0.3);
    EXPECT_EQ(cfg_GetEdgeCounter(e2), 0.0);
    EXPECT_EQ(cfg_GetEdgeProb(e2), 0.0);
    EXPECT_EQ(cfg_GetEdgeCounter(e3), -1.0);
    cfg_DeleteSwitchEdge(e2, nullptr);
    EXPECT_EQ(irck_CheckBody(proc, graph), "");
    int n = 0;
    for (wuq_LabelEntry_r* e = wuq_GetOperLabelList(sw); e != nullptr; e = e->next)
        n++;
    EXPECT_EQ(n, 3);
}

TEST_F(CfgSwitchTest, ForcingATwoWayNodeToOneSide)
{
    for (int side : {1, 0}) {
        SCOPED_TRACE(side);
        TearDown();
        SetUp();
        BuildChain();
        void* cond = ReadBeforeEnd2("c");
        void* old = cfg_GetNodeFirstSucc(n2);
        void* taken = cfg_Simple2IfUnsafe(n2, n1, cond, 1, cond);
        EXPECT_EQ(cfg_GetIfNodeComplementEdge(n2, taken), old);
        EXPECT_EQ(cfg_GetIfNodeComplementEdge(n2, old), taken);
        cfg_RealizeIfEdgeByConstCmp(n2, side == 1 ? taken : old);
        wuq_Oper_r* br = wuq_AsOper(cfg_GetNodeLastOper(n2));
        wuq_Oper_r* cmp = wuq_AsOper(br->arg1);
        EXPECT_EQ(cmp->name, side == 1 ? WUQ_OPER_EQ_I : WUQ_OPER_NE_I);
        EXPECT_EQ(cmp->next, br);
        for (void* a : {cmp->arg1, cmp->arg2})
            EXPECT_EQ(wuq_AsOper(a)->name, WUQ_OPER_CONST);
        EXPECT_NE(cmp->arg1, cmp->arg2);
    }
}

TEST_F(CfgSwitchTest, ProbabilitySplitsAndReturnNodesMadeSimple)
{
    BuildChain();
    SetProcState(CFG_PROC_STATE_PROFILE, 1);
    cfg_SetNodeCounter(n2, 100);
    void* old = cfg_GetNodeFirstSucc(n2);
    void* e = cfg_Simple2IfProb(n2, n1, ReadBeforeEnd2("c"), 1, nullptr, 0.25);
    EXPECT_EQ(cfg_GetEdgeCounter(old), 75);
    EXPECT_EQ(cfg_GetEdgeProb(old), 0.75);
    EXPECT_EQ(cfg_GetEdgeCounter(e), 25);
    EXPECT_EQ(cfg_GetEdgeProb(e), 0.25);

    cfg_SetNodeCounter(n3, 40);
    ASSERT_EQ(cfg_GetNodeType(n3), CFG_NODE_RETURN);
    void* x = cfg_GetNodeFirstSucc(n3);
    EXPECT_EQ(cfg_ConvertReturnNode2Simple(n3, nullptr), n3);
    EXPECT_EQ(cfg_GetNodeType(n3), CFG_NODE_SIMPLE);
    EXPECT_EQ(cfg_GetEdgeType(x), CFG_EDGE_SIMPLE);
    EXPECT_EQ(cfg_GetEdgeCounter(x), 40);
    EXPECT_EQ(cfg_GetEdgeProb(x), 1.0);
    EXPECT_EQ(wuq_AsOper(cfg_GetNodeLastOper(n3))->name, WUQ_OPER_END);
}

TEST_F(CfgSwitchTest, ConstructionsCheckTheNodeKindOnEntry)
{
    BuildChain();
    void* cond = ReadBeforeEnd2("c");
    EXPECT_DEATH(cfg_AddSwEdge(n2, n3, nullptr, Case(1), -1.0, nullptr),
                 "cfg_AddSwEdge: node not a switch");
    EXPECT_DEATH(cfg_GetIfNodeComplementEdge(n2, cfg_GetNodeFirstSucc(n2)),
                 "cfg_GetIfNodeComplementEdge: not two-way");
    EXPECT_DEATH(cfg_RealizeIfEdgeByConstCmp(n2, cfg_GetNodeFirstSucc(n2)),
                 "cfg_RealizeIfEdgeByConstCmp: not two-way");
    cfg_Simple2IfUnsafe(n2, n1, cond, 1, cond);
    EXPECT_DEATH(cfg_Simple2If(n2, n1, cond, 1, cond, -1.0), "cfg_Simple2If: node not simple");
    EXPECT_DEATH(cfg_Simple2IfProb(n2, n1, cond, 1, cond, 0.5),
                 "cfg_Simple2IfProb: node not simple");
    EXPECT_DEATH(cfg_Simple2IfUnsafe(n2, n1, cond, 1, cond),
                 "cfg_Simple2IfUnsafe: node not simple");
    EXPECT_DEATH(cfg_Simple2IfWithNeverCmp(n2, n1, nullptr),
                 "cfg_Simple2IfWithNeverCmp: not simple");
    EXPECT_DEATH(cfg_Simple2If(n3, n1, cond, 1, cond, -1.0), "cfg_Simple2If: node not simple");
}

} // namespace
