// Loop questions on a built graph: invariance of def-use edges, connection through the graph
// without following values around back edges, and a node put on an edge.
#include "dataflow/dfa_loopinv.h"

#include <gtest/gtest.h>

#include "cfg/cfg_looptree.h"
#include "dataflow/dfa_dugutils.h"
#include "dataflow/tests/dfa_shape_fixture.h"
#include "support/graph_utils.h"

namespace {

class DfaLoopInv : public DfaShapeTest {
protected:
    void* loop = nullptr;
    void* phi = nullptr;
    wuq_Oper_r* readIn = nullptr;  // node 1's read of i
    wuq_Oper_r* write0 = nullptr;  // node 0's write of i
    wuq_Oper_r* write2 = nullptr;  // node 2's write of i

    void Build()
    {
        const DfaShape loopShape = {
            "loop", 4, {{0, 1}, {1, 2}, {2, 1}, {2, 3}}, {{"w i"}, {"r i"}, {"w i"}, {"r i"}}, {"1:i"}};
        Lay(loopShape);
        SetProcState(CFG_PROC_STATE_LOOP_TREE, 0);
        cfa_MakeLoopTreeHavlak(graph);
        dfa_ConstrDUGraphForProc(proc);
        loop = cfg_GetNodeLoop(CfgNode(1));
        phi = dfa_FindCFGNodeDUNodeByObj(CfgNode(1), VarOf("i"));
        readIn = wuq_AsOper(firsts[1])->next;
        write0 = wuq_AsOper(firsts[0])->next->next;
        write2 = wuq_AsOper(firsts[2])->next->next;
    }
    void* InputFrom(void* node, void* src)
    {
        for (void* e = graph_GetNodeFirstEdgeInSpace(node, GRAPH_DIR_PRED, 1); e != nullptr;
             e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED))
            if (graph_GetEdgeNode(e, GRAPH_DIR_PRED) == src) return e;
        return nullptr;
    }
};

TEST_F(DfaLoopInv, HeadPhiIsInvariantOnlyWhenItsBackInputIsItself)
{
    Build();
    ASSERT_NE(phi, nullptr);
    ASSERT_NE(loop, cfg_GetLoopTreeRoot(cfg_GetGraphLoopTree(graph)));
    void* use = InputFrom(readIn, phi);
    ASSERT_NE(use, nullptr);
    EXPECT_EQ(dfa_IsDUEdgeInvUpInLoop(loop, use, Dug()), 0);
    // A value from outside the loop, and the entry value, are invariant; a definition inside not.
    EXPECT_EQ(dfa_IsDUEdgeInvUpInLoop(loop, InputFrom(phi, write0), Dug()), 1);
    EXPECT_EQ(dfa_IsDUEdgeInvUpInLoop(loop, InputFrom(phi, write2), Dug()), 0);
    void* k = graph_GetNodeFirstEdgeInSpace(Dug()->entryNode, GRAPH_DIR_SUCC, 1);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(dfa_IsDUEdgeInvUpInLoop(loop, k, Dug()), 1);
    // The back input now comes from the phi itself: the value is the same on every iteration.
    graph_ChangeEdgeNode(InputFrom(phi, write2), GRAPH_DIR_PRED, phi);
    EXPECT_EQ(dfa_IsDUEdgeInvUpInLoop(loop, use, Dug()), 1);
    EXPECT_EQ(dfa_IsDUEdgeInvUpInLoop(loop, nullptr, Dug()), 0);
}

TEST_F(DfaLoopInv, ConnectionDoesNotGoAroundTheBackEdge)
{
    Build();
    EXPECT_EQ(dfa_IsOpersConnectedDUF(write0, readIn), 1);
    EXPECT_EQ(dfa_IsOpersConnectedDUF(write2, readIn), 0);
    EXPECT_EQ(dfa_IsOpersConnectedDUFInLoop(write0, readIn), 1);
    // At wuq the argument edges are the data-flow graph: no argument chain joins the two.
    EXPECT_EQ(dfa_IsOpersConnectedDF(write2, readIn), 0);
    // Without a data-flow graph the data-flow question cannot say no.
    SetProcState(15, 0);
    EXPECT_EQ(dfa_IsOpersConnectedDF(write2, readIn), 1);
    SetProcState(15, 1);
    ExpectBalanced();
}

TEST_F(DfaLoopInv, NodeOnTheEntryEdgeKeepsTheGraphSound)
{
    Build();
    void* e = EdgeTo(CfgNode(0), CfgNode(1));
    void* n = dfa_InsertNewNodeOnEdge(e);
    ASSERT_NE(n, e);
    EXPECT_EQ(dfa_GetDUEdgeRec(InputFrom(phi, write0))->cfgEdge, cfg_GetNodeFirstSucc(n));
    EXPECT_STREQ(dfa_CheckDUGraph(Dug()), "");
    EXPECT_EQ(dfa_IsOperSingleDFSucc(write0), 0);
}

} // namespace
