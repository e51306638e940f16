// Unreachable nodes of irv7n graphs: blocks the start does not reach go with their operations and
// their edges into live blocks, a block reached only through a UCF edge goes unless it must keep
// its form, and a loop whose back edge went with a dead block is dissolved.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include <gtest/gtest.h>

#include "cfg/cfg_looptree.h"
#include "cfg/cfg_ucf.h"
#include "cfg/cfg_unreach.h"
#include "cfg/tests/cfg_v7n_fixture.h"

namespace {

using CfgUnreachV7nTest = CfgV7nGraphTest;

TEST_F(CfgUnreachV7nTest, DeadBlocksGoWithTheirBranchesIntoLiveOnes)
{
    struct Case {
        const char* what;
        bool ucf;       // the block is reached through a UCF edge from the start
        bool keep_form; // and must keep its form
        bool survives;
    };
    const Case cases[] = {
        {"reached from nowhere", false, false, false},
        {"reached through a UCF edge only", true, false, false},
        {"a UCF edge into a block that keeps its form", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        irv7n_Oper_r* entry = Entry();
        Stop();
        irv7n_Oper_r* live = Return();
        irv7n_Oper_r* dead = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
        irv7n_Oper_r* to_live = BranchIn(dead, Const(live->identNum));
        Edge(Node(dead), live, to_live);
        Edge(NodeOf(entry), live, EndOf(entry));
        void* d = NodeOf(dead);
        if (c.ucf) cfg_MakeUCFEdge(d, nullptr);
        if (c.keep_form) cfg_SetNodeFlag(d, CFG_NODE_FLAG_KEEP_FORM, 1);
        int nodes = graph_GetNodesNumber(graph);
        ASSERT_EQ(CheckV7n(), "");

        EXPECT_EQ(cfg_CollectGarbage(graph, nullptr), c.survives ? 0 : 1);
        EXPECT_EQ(graph_GetNodesNumber(graph), c.survives ? nodes : nodes - 1);
        EXPECT_EQ(CheckV7n(), "");
        int preds = 0;
        for (void* e = cfg_GetNodeFirstPred(NodeOf(live)); e != nullptr; e = cfg_GetNextPred(e))
            preds++;
        EXPECT_EQ(preds, c.survives ? 2 : 1);
        Again();
    }
}

// A loop whose latch is unreachable loses its cycle: the loop is dissolved and its head's
// nodes go back to the root.
TEST_F(CfgUnreachV7nTest, LoopClosedOnlyByADeadLatchIsDissolved)
{
    irv7n_Oper_r* entry = Entry();
    Stop();
    irv7n_Oper_r* exit = Return();
    irv7n_Oper_r* head = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    irv7n_Oper_r* latch = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    irv7n_Oper_r* back = BranchIn(latch, Const(head->identNum));
    Edge(NodeOf(entry), head, EndOf(entry));
    Edge(NodeOf(head), exit, EndOf(head));
    void* b = Edge(Node(latch), head, back);
    NewTree();
    void* loop = Loop(root, NodeOf(head), {NodeOf(head), NodeOf(latch)});
    cfg_SetEdgeFlag(b, CFG_EDGE_FLAG_BACK, 1);
    ASSERT_EQ(CheckV7n(), "");

    EXPECT_EQ(cfg_CollectGarbage(graph, nullptr), 1);
    EXPECT_EQ(CheckV7n(), "");
    EXPECT_EQ(cfg_GetNodeLoop(NodeOf(head)), root);
    EXPECT_FALSE(cfg_IsNodeLoopHead(NodeOf(head)));
    EXPECT_EQ(cfg_GetNodeFirstPred(NodeOf(head)) != nullptr, true);
    (void)loop;
}

} // namespace
