// Corrections of the def-use graph after control-flow edits: each corrected graph is checked
// against the independent checker and, where the edit leaves nothing to simplify, against the
// graph rebuilt from scratch on the edited procedure.
#include "dataflow/dfa_dugcorrect.h"

#include <gtest/gtest.h>

#include "cfg/cfg_delete.h"
#include "cfg/cfg_edge.h"
#include "cfg/cfg_loopborder.h"
#include "cfg/cfg_looptree.h"
#include "cfg/cfg_split.h"
#include "dataflow/dfa_cfgcorrect.h"
#include "dataflow/dfa_cfgnodes.h"
#include "dataflow/dfa_dugutils.h"
#include "dataflow/dfa_joinedges.h"
#include "dataflow/tests/dfa_shape_fixture.h"

namespace {

class DfaCorrect : public DfaShapeTest {
protected:
    // The graph rebuilt from scratch on the procedure as it is now.
    std::string Rebuilt()
    {
        dfa_DestroyDUGraphForProc(proc);
        dfa_ConstrDUGraphForProc(proc);
        return Dump();
    }
    void* EdgeBetween(int a, int b) const { return EdgeTo(CfgNode(a), CfgNode(b)); }
    // Moves the edges from the nodes given into a new empty node in front of node 5.
    void* IncludeFrom(std::initializer_list<int> from)
    {
        hash_Table_r* set = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_INT, nullptr);
        for (int f : from)
            hash_SetEntryIntVal(hash_AddRef(set, EdgeBetween(f, 5), nullptr), 1);
        void* n = cfg_IncludeEmptyNode(CfgNode(5), set, 0, nullptr);
        hash_DeleteTable(set);
        return n;
    }
};

const DfaShape kDiamond = {"diamond",
                           5,
                           {{0, 1}, {1, 2}, {1, 3}, {2, 4}, {3, 4}},
                           {{}, {"w x", "w y"}, {"w x"}, {"w x", "w y"}, {"r x", "r y"}},
                           {"4:x", "4:y"}};
// Three edges into node 5, from 2 (defines x), 3 (does not) and 4 (defines x).
const DfaShape kSwitch = {"switch join",
                          6,
                          {{0, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}, {3, 5}, {4, 5}},
                          {{"w x"}, {}, {"w x"}, {}, {"w x"}, {"r x"}},
                          {"5:x"}};
// A loop at node 3 entered from 1 and from 2, with its back edge from 4.
const DfaShape kTwoEntryLoop = {"two-entry loop",
                                6,
                                {{0, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 4}, {4, 3}, {4, 5}},
                                {{"w i"}, {}, {"w i"}, {"r i"}, {"w i"}, {"r i"}},
                                {"3:i"}};
const DfaShape kLoop = {"loop", 4, {{0, 1}, {1, 2}, {2, 1}, {2, 3}}, {{"w i"}, {"r i"}, {"w i"}, {"r i"}}, {"1:i"}};

TEST_F(DfaCorrect, NodeOnAnEdgeRenamesTheEnteringEdgesOnly)
{
    Lay(kDiamond);
    dfa_ConstrDUGraphForProc(proc);
    void* e = EdgeBetween(2, 4);
    void* n = cfg_InsertNewNodeOnEdge(e);
    ASSERT_NE(n, e);
    dfa_CorrectDUGAfterInsertNodeOnEdge(e, nullptr);
    EXPECT_EQ(Phis(), kDiamond.phis);
    EXPECT_STREQ(dfa_CheckDUGraph(Dug()), "");
    std::string corrected = Dump();
    EXPECT_EQ(Rebuilt(), corrected);
    ExpectBalanced();
}

TEST_F(DfaCorrect, NodeOnAnEdgeThroughTheIncludeCorrection)
{
    Lay(kDiamond);
    dfa_ConstrDUGraphForProc(proc);
    void* e = EdgeBetween(3, 4);
    cfg_InsertNewNodeOnEdge(e);
    dfa_CorrectDUGAfterINNOE(e, Dug(), 0);
    EXPECT_STREQ(dfa_CheckDUGraph(Dug()), "");
    std::string corrected = Dump();
    EXPECT_EQ(Rebuilt(), corrected);
}

TEST_F(DfaCorrect, IncludedNodeMergesTheMovedInputs)
{
    Lay(kSwitch);
    dfa_ConstrDUGraphForProc(proc);
    void* n = IncludeFrom({2, 4});
    dfa_CorrectDUGAfterIEN(CfgNode(5), nullptr, n, Dug(), 0);
    EXPECT_STREQ(dfa_CheckDUGraph(Dug()), "");
    // A phi at the new node merges the two definitions; the join keeps its own.
    EXPECT_EQ(Phis().size(), 2u);
    std::string corrected = Dump();
    EXPECT_EQ(Rebuilt(), corrected);
    ExpectBalanced();
}

TEST_F(DfaCorrect, IncludedNodeWithOneDefinitionLeavesNoMergingPhi)
{
    Lay(kSwitch);
    dfa_ConstrDUGraphForProc(proc);
    // One moved edge: the new node passes its value on and no phi is made there.
    void* n = IncludeFrom({3});
    dfa_CorrectDUGAfterIEN(CfgNode(5), nullptr, n, Dug(), 0);
    EXPECT_EQ(Phis(), (std::vector<std::string>{"5:x"}));
    EXPECT_STREQ(dfa_CheckDUGraph(Dug()), "");
}

TEST_F(DfaCorrect, IncludingEveryEdgeMovesThePhiToTheNewNode)
{
    Lay(kSwitch);
    dfa_ConstrDUGraphForProc(proc);
    void* n = IncludeFrom({2, 3, 4});
    dfa_CorrectDUGAfterIEN(CfgNode(5), nullptr, n, Dug(), 0);
    // The join's phi had only the new phi as input and is gone; its read takes the new one.
    EXPECT_EQ(Phis(), (std::vector<std::string>{"-1:x"}));
    EXPECT_STREQ(dfa_CheckDUGraph(Dug()), "");
    std::string corrected = Dump();
    EXPECT_EQ(Rebuilt(), corrected);
}

TEST_F(DfaCorrect, RemovedEdgeDropsItsInputsButKeepsThePhi)
{
    Lay(kDiamond);
    dfa_ConstrDUGraphForProc(proc);
    void* e = EdgeBetween(3, 4);
    dfa_CorrectDUGBeforeRemoveEdge(e);
    graph_DeleteEdge(e);
    EXPECT_EQ(Phis(), kDiamond.phis);
    for (void* r = cfg_GetNodeRec(CfgNode(4))->phi_list; r != nullptr; r = dfa_GetDUNodeRec(r)->next)
        EXPECT_EQ(dfa_GetNodeDUPredsNum(r), 1);
    EXPECT_STREQ(dfa_CheckDUGraph(Dug()), "");
}

TEST_F(DfaCorrect, JoinedEdgesMeetInADetachedPhi)
{
    Lay(kDiamond);
    dfa_ConstrDUGraphForProc(proc);
    void* p = EdgeBetween(2, 4);
    void* q = EdgeBetween(3, 4);
    dfa_CorrectDUGBeforeJoinEdges(p, q);
    for (void* r = cfg_GetNodeRec(CfgNode(4))->phi_list; r != nullptr; r = dfa_GetDUNodeRec(r)->next) {
        ASSERT_EQ(dfa_GetNodeDUPredsNum(r), 1);
        void* in = graph_GetNodeFirstEdgeInSpace(r, GRAPH_DIR_PRED, 1);
        EXPECT_EQ(dfa_GetDUEdgeRec(in)->cfgEdge, p);
        void* m = graph_GetEdgeNode(in, GRAPH_DIR_PRED);
        EXPECT_EQ(dfa_GetDUNodeRec(m)->cfgNode, nullptr);
        EXPECT_FALSE(dfa_GetDUNodeRec(m)->inList);
        EXPECT_EQ(dfa_GetNodeDUPredsNum(m), 2);
        EXPECT_EQ(dfa_GetDUNodeRec(m)->obj, dfa_GetDUNodeRec(r)->obj);
    }
}

TEST_F(DfaCorrect, PreloopOfAOneEntryLoopRenamesItsInput)
{
    Lay(kLoop);
    dfa_ConstrDUGraphForProc(proc);
    SetProcState(CFG_PROC_STATE_LOOP_TREE, 0);
    cfa_MakeLoopTreeHavlak(graph);
    cfa_DominFast(graph);
    void* pre = cfg_MakeLoopPreloopForced(cfg_GetNodeLoop(CfgNode(1)), 1);
    ASSERT_NE(pre, nullptr);
    int before = graph_GetNodesNumber(Dug()->graph);
    dfa_CorrectDUGAfterPreloopCreate(Dug(), pre);
    EXPECT_EQ(graph_GetNodesNumber(Dug()->graph), before);
    EXPECT_STREQ(dfa_CheckDUGraph(Dug()), "");
    std::string corrected = Dump();
    EXPECT_EQ(Rebuilt(), corrected);
}

TEST_F(DfaCorrect, PreloopOfATwoEntryLoopMergesTheEntries)
{
    Lay(kTwoEntryLoop);
    dfa_ConstrDUGraphForProc(proc);
    SetProcState(CFG_PROC_STATE_LOOP_TREE, 0);
    cfa_MakeLoopTreeHavlak(graph);
    cfa_DominFast(graph);
    void* pre = cfg_MakeLoopPreloopForced(cfg_GetNodeLoop(CfgNode(3)), 1);
    ASSERT_NE(pre, nullptr);
    dfa_CorrectDUGAfterPreloopCreate(Dug(), pre);
    EXPECT_EQ(Phis(), (std::vector<std::string>{"-1:i", "3:i"}));
    EXPECT_STREQ(dfa_CheckDUGraph(Dug()), "");
    std::string corrected = Dump();
    EXPECT_EQ(Rebuilt(), corrected);
    ExpectBalanced();
}

TEST_F(DfaCorrect, SplitNodeKeepsAWuqGraphSound)
{
    Lay(kDiamond);
    dfa_ConstrDUGraphForProc(proc);
    // Split node 3 after its first write.
    void* node = CfgNode(3);
    wuq_Oper_r* at = wuq_AsOper(cfg_GetNodeFirstOper(node))->next->next->next;
    cfg_SplitNodeByOper(node, at, nullptr, nullptr);
    dfa_CorrectDUGAfterSplitNode(node, nullptr);
    EXPECT_STREQ(dfa_CheckDUGraph(Dug()), "");
    std::string corrected = Dump();
    EXPECT_EQ(Rebuilt(), corrected);
}

TEST_F(DfaCorrect, UnlinkedPhiKeepsItsEdges)
{
    Lay(kDiamond);
    dfa_ConstrDUGraphForProc(proc);
    void* r = cfg_GetNodeRec(CfgNode(4))->phi_list;
    int ins = dfa_GetNodeDUPredsNum(r);
    dfa_UnlinkPhiNode(r);
    EXPECT_EQ(dfa_GetDUNodeRec(r)->cfgNode, nullptr);
    EXPECT_FALSE(dfa_GetDUNodeRec(r)->inList);
    EXPECT_EQ(dfa_GetNodeDUPredsNum(r), ins);
    for (void* e = graph_GetNodeFirstEdgeInSpace(r, GRAPH_DIR_PRED, 1); e != nullptr;
         e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED))
        EXPECT_EQ(dfa_GetDUEdgeRec(e)->cfgEdge, nullptr);
    EXPECT_EQ(Phis().size(), 1u);
    dfa_UnlinkPhiNode(r); // detached already: unchanged
}

TEST_F(DfaCorrect, CanonKeepsTheFirstInputOfEachObject)
{
    Lay(kDiamond);
    dfa_ConstrDUGraphForProc(proc);
    void* a = VarOf("x");
    void* b = VarOf("y");
    void* n = dfa_NewDUNode(Dug(), nullptr, nullptr, nullptr);
    void* e1 = dfa_MakeDUEdge(Dug(), Dug()->entryNode, n, a);
    dfa_MakeDUEdge(Dug(), Dug()->entryNode, n, b);
    dfa_MakeDUEdge(Dug(), Dug()->entryNode, n, a);
    dfa_MakeDUEdge(Dug(), Dug()->entryNode, n, nullptr);
    dfa_MakeDUEdge(Dug(), Dug()->entryNode, n, nullptr);
    dfa_CanonDUNodePreds(n);
    EXPECT_EQ(dfa_GetNodeDUPredsNum(n), 4); // one a, one b, both without object
    EXPECT_EQ(dfa_IsDUEdgeExists(Dug()->entryNode, n, a), 1);
    EXPECT_EQ(dfa_IsDUEdgeExists(n, Dug()->entryNode, a), 0);
    EXPECT_EQ(dfa_MakeDUEdgeByDFEdge(Dug(), Dug()->entryNode, n, a) != nullptr, true);
    EXPECT_EQ(dfa_GetNodeDUPredsNum(n), 4);
    (void)e1;
    dfa_DeleteDUNode(n);
}

TEST_F(DfaCorrect, EmptySetIsNoWork)
{
    Lay(kDiamond);
    dfa_ConstrDUGraphForProc(proc);
    dfa_DugObjs_r* empty = dfa_NewDugObjs(nullptr);
    dfa_CorrectDUGForObjSet(Dug(), empty, 1);
    EXPECT_EQ(cfg_GetGraphState(graph, CFG_GRAPH_STATE_DOM), 0u);
    dfa_DeleteDugObjs(empty);
}

TEST_F(DfaCorrect, RebuildingASetRestoresItsPart)
{
    Lay(kDiamond);
    dfa_ConstrDUGraphForProc(proc);
    std::string first = Dump();
    dfa_DugObjs_r* ys = Set({"y"});
    dfa_CorrectDUGForObjSet(Dug(), ys, 1);
    EXPECT_EQ(Dump(), first);
    EXPECT_EQ(cfg_GetGraphState(graph, CFG_GRAPH_STATE_DOM), 0u);
    dfa_DeleteDugObjs(ys);
    ExpectBalanced();
}

} // namespace
