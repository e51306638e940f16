// Link order and the linking phase on wuq: the blocks come back in a depth-first layout that keeps
// each loop together with its exit targets after it and the stop block last; the phase gives back
// exactly the slots it took and rebuilds exactly the dominator structures that were valid.
#include <gtest/gtest.h>

#include <vector>

#include "cfg/cfg_djgraph.h"
#include "cfg/cfg_dom.h"
#include "cfg/cfg_link.h"
#include "cfg/cfg_looptree.h"
#include "cfg/cfo_link.h"
#include "cfg/cfo_phases.h"
#include "cfg/tests/cfg_test_fixture.h"

namespace {

class CfgLinkTest : public CfgTest {
protected:
    // The nodes of the block starts in the order the operation chain now holds them; the chain
    // itself must be a well-formed body.
    std::vector<void*> ChainOrder()
    {
        EXPECT_EQ(irck_CheckBody(proc, nullptr), "");
        std::vector<void*> v;
        for (wuq_Oper_r* x = wuq_AsOper(proc->start_oper); x != nullptr; x = x->next)
            if (IsStart(x->name)) v.push_back(NodeOf(x));
        return v;
    }
    void* Start() const { return cfg_GetGraphStart(graph); }
    // A diamond whose else block stands before its then block in the sequence.
    struct Diamond {
        wuq_Oper_r *cond, *then_, *else_, *join;
    };
    Diamond LayDiamond()
    {
        Diamond d{Label(), Label(), Label(), Label()};
        End(d.cond);
        Place(d.cond);
        Branch(Cmp(Read(Var("x")), Const(3)), d.then_, d.else_);
        Place(d.else_);
        End(d.join);
        Place(d.then_);
        End(d.join);
        Place(d.join);
        Ret(nullptr);
        return d;
    }
    void* Stop() const { return cfg_GetGraphStop(graph); }
};

// The preferred (condition-true) successor follows its condition, whatever the sequence said.
TEST_F(CfgLinkTest, DiamondIsLaidOutConditionThenElseJoin)
{
    auto [l1, then_, else_, join] = LayDiamond();
    ASSERT_NE(Build(), nullptr);
    EXPECT_TRUE(wuq_GetProcState(proc, CFG_PROC_STATE_RELINK));
    cfg_LinkGraph(graph, nullptr);
    EXPECT_FALSE(wuq_GetProcState(proc, CFG_PROC_STATE_RELINK));
    std::vector<void*> want{Start(), NodeOf(l1), NodeOf(then_), NodeOf(else_), NodeOf(join), Stop()};
    EXPECT_EQ(ChainOrder(), want);
    EXPECT_EQ(irck_CheckBody(proc, graph), "");
}

// A loop's nodes stand together; the target of an exit from its head comes after all of them,
// though it is the head's preferred successor.
TEST_F(CfgLinkTest, ExitTargetsFollowTheWholeLoop)
{
    auto* head = Label();
    auto* b1 = Label();
    auto* b2 = Label();
    auto* out = Label();
    End(head);
    Place(head);
    Branch(Cmp(Read(Var("i")), Const(10)), out, b1);
    Place(b2);
    End(head);
    Place(b1);
    End(b2);
    Place(out);
    Ret(nullptr);
    ASSERT_NE(Build(), nullptr);
    cfg_LinkGraph(graph, nullptr);
    // The loop tree the layout needs was built for it.
    EXPECT_TRUE(wuq_GetProcState(proc, CFG_PROC_STATE_LOOP_TREE));
    std::vector<void*> want{Start(), NodeOf(head), NodeOf(b1), NodeOf(b2), NodeOf(out), Stop()};
    EXPECT_EQ(ChainOrder(), want);
}

// The layout may place the stop node early (here before a loop that never ends); the stop block
// still ends the sequence.
TEST_F(CfgLinkTest, StopBlockEndsTheSequence)
{
    auto* l1 = Label();
    auto* ret = Label();
    auto* spin = Label();
    End(l1);
    Place(l1);
    Branch(Cmp(Read(Var("x")), Const(0)), ret, spin);
    Place(spin);
    End(spin);
    Place(ret);
    Ret(nullptr);
    ASSERT_NE(Build(), nullptr);
    cfa_MakeLoopTreeHavlak(graph);
    int n = cfg_MakeLinkNumbering(graph);
    EXPECT_EQ(n, graph_GetNodesNumber(graph));
    EXPECT_LT(graph_GetNodeNumber(Stop(), GRAPH_NUM_RPO), graph_GetNodeNumber(NodeOf(spin), GRAPH_NUM_RPO));
    cfg_LinkGraph(graph, nullptr);
    std::vector<void*> want{Start(), NodeOf(l1), NodeOf(ret), NodeOf(spin), Stop()};
    EXPECT_EQ(ChainOrder(), want);
}

// A node the start does not reach has no fresh link number: relinking by it directly is an
// internal error, and the relinking through cfg_LinkGraph collects it first.
TEST_F(CfgLinkTest, NodesWithoutFreshNumbersAreNeverLinkedByOldOnes)
{
    auto* l1 = Label();
    End(l1);
    Place(l1);
    Ret(nullptr);
    ASSERT_NE(Build(), nullptr);
    cfa_MakeLoopTreeHavlak(graph);
    void* stray = Bare();
    graph_SetNodeNumber(stray, GRAPH_NUM_RPO, 1); // an old number
    EXPECT_DEATH(cfg_LinkWUQGraph(graph, nullptr), "relinking a node without link number");
    cfg_LinkGraph(graph, nullptr);
    EXPECT_EQ(graph_GetNodesNumber(graph), 3);
    std::vector<void*> want{Start(), NodeOf(l1), Stop()};
    EXPECT_EQ(ChainOrder(), want);
}

TEST_F(CfgLinkTest, LinkingPhaseGivesBackExactlyItsSlots)
{
    auto* l1 = Label();
    End(l1);
    Place(l1);
    Ret(nullptr);
    ASSERT_NE(Build(), nullptr);
    cfg_TempAttr_t mine = cfg_AllocNewTempAttr(graph);
    EXPECT_EQ(mine, CFG_TEMP_ATTR_0);
    // With one slot held by the caller the phase finds only one for itself.
    EXPECT_DEATH(cfo_LinkGraph(graph, nullptr), "no free temporary slot");
    cfg_FreeTempAttr(graph, mine);
    cfo_LinkGraph(graph, nullptr);
    EXPECT_EQ(cfg_AllocNewTempAttr(graph), CFG_TEMP_ATTR_0);
    EXPECT_EQ(cfg_AllocNewTempAttr(graph), CFG_TEMP_ATTR_1);
    cfg_FreeTempAttr(graph, CFG_TEMP_ATTR_0);
    cfg_FreeTempAttr(graph, CFG_TEMP_ATTR_1);
}

// The phase rebuilds what was valid and nothing else: a DJ graph valid over a dominator tree that
// was not leaves no dominator tree behind.
TEST_F(CfgLinkTest, LinkingPhaseRebuildsExactlyWhatWasValid)
{
    auto [l1, then_, else_, join] = LayDiamond();
    ASSERT_NE(Build(), nullptr);
    cfa_DominFast(graph);
    cfa_BuildDJGraph(graph, CFG_DJ_GRAPH);
    cfg_ClearTree(graph, CFG_TREE_DOM);
    cfa_PDominFast(graph);
    cfo_LinkGraph(graph, nullptr);
    EXPECT_FALSE(cfg_GetGraphState(graph, CFG_GRAPH_STATE_DOM));
    EXPECT_TRUE(cfg_GetGraphState(graph, CFG_GRAPH_STATE_PDOM));
    EXPECT_TRUE(cfg_GetGraphState(graph, CFG_GRAPH_STATE_DJ));
    EXPECT_FALSE(cfg_GetGraphState(graph, CFG_GRAPH_STATE_RDJ));
    EXPECT_EQ(graph_CountGraphEdgeNumberInSpace(graph, CFG_SPACE_DOM), 0);
    // Tree edges from each node's dominator, join edges into the join.
    EXPECT_EQ(graph_CountGraphEdgeNumberInSpace(graph, CFG_SPACE_DJ), 5 + 2);
    EXPECT_EQ(irck_CheckBody(proc, graph), "");
    // The checker compares a valid DJ graph with a fresh build.
    graph_DeleteEdge(cfa_GetDJFirstEdge(NodeOf(join), CFG_DJ_GRAPH, GRAPH_DIR_PRED));
    EXPECT_EQ(irck_CheckBody(proc, graph), "DJ graph differs from a fresh build");
}

// Loops nested in an overlap-marked loop are not visited, and an overlap-marked loop whose head
// is no hyper node is left alone.
TEST_F(CfgLinkTest, OverlapWalkStopsAtMarkedLoops)
{
    NewGraph();
    void* s = Bare(CFG_NODE_START);
    void* h1 = Bare();
    void* h2 = Bare(CFG_NODE_HYPER);
    void* stop = Bare(CFG_NODE_STOP);
    cfg_SetGraphStart(graph, s);
    cfg_SetGraphStop(graph, stop);
    Edge(s, h1, CFG_EDGE_SIMPLE);
    Edge(h1, h2, CFG_EDGE_SIMPLE);
    Edge(h2, stop, CFG_EDGE_HYPER);
    NewTree();
    void* outer = Loop(root, h1, {h1});
    void* inner = Loop(outer, h2, {h2});
    cfg_SetLoopMarkedForOverlap(outer, 1);
    cfg_SetLoopMarkedForOverlap(inner, 1);
    cfo_ElimLoopsOverlapedRednBranchesRec(root);
    EXPECT_EQ(cfg_GetNodeType(h2), CFG_NODE_HYPER);
    EXPECT_EQ(Succs(h2).size(), 1u);
}

} // namespace
