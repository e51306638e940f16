// The def-use graph's records: object entry, nodes and their phi-node lists, copies, moves, the
// garbage-node clean-up and the correctors.
#include "dataflow/dfa_dug.h"

#include <gtest/gtest.h>

#include "dataflow/dfa_dugraph.h"
#include "dataflow/tests/dfa_dug_fixture.h"

namespace {

using DfaDugRecords = DfaDugTest;

TEST_F(DfaDugRecords, ObjectsAreEnteredOnceAndNullNever)
{
    void* y = d.then_write->arg1;
    void* phi = Phi(d.join, y);
    DU(d.then_write, phi, y);
    DU(entry, phi, y);
    DU(phi, d.join_ret, nullptr);
    dfa_NewDUNode(dug, nullptr, nullptr, nullptr);
    EXPECT_EQ(hash_GetTableCount(dug->objs->table), 1u);
    EXPECT_NE(hash_FindRef(dug->objs->table, y), nullptr);
}

TEST_F(DfaDugRecords, NodesAreNumberedAndPlacedAtTheHead)
{
    void* y = d.then_write->arg1;
    cfg_SetNodeLoop(d.then_, nullptr);
    void* loose = dfa_MakeDUNode(dug, nullptr, root, y);
    EXPECT_FALSE(dfa_GetDUNodeRec(loose)->inList);
    EXPECT_EQ(dfa_GetDUNodeRec(loose)->loop, root);
    void* a = Phi(d.join, y);
    void* b = Phi(d.join, nullptr);
    EXPECT_EQ(List(d.join), (std::vector<void*>{b, a}));
    EXPECT_EQ(dfa_GetDUNodeRec(a)->loop, root);
    EXPECT_TRUE(dfa_GetDUNodeRec(a)->isDUNode && dfa_GetDUNodeRec(a)->inList);
    EXPECT_EQ(dfa_GetDUNodeRec(entry)->number, 0u);
    EXPECT_EQ(dfa_GetDUNodeRec(a)->number, 2u);
    EXPECT_EQ(dug->nodeCounter, 4);

    // A node without a loop keeps the node's old one.
    dfa_MoveDUNode(a, d.then_);
    EXPECT_EQ(List(d.join), (std::vector<void*>{b}));
    EXPECT_EQ(List(d.then_), (std::vector<void*>{a}));
    EXPECT_EQ(dfa_GetDUNodeRec(a)->cfgNode, d.then_);
    EXPECT_EQ(dfa_GetDUNodeRec(a)->loop, root);
}

TEST_F(DfaDugRecords, UnlinkingTouchesOnlyLinkedNodes)
{
    void* a = Phi(d.join, nullptr);
    void* b = Phi(d.join, nullptr);
    void* c = Phi(d.join, nullptr);
    dfa_DeleteDUNodeFromCFGNodeList(b);
    EXPECT_EQ(List(d.join), (std::vector<void*>{c, a}));
    EXPECT_EQ(dfa_GetDUNodeRec(b)->cfgNode, d.join);
    // Twice, and on a detached node: nothing changes.
    dfa_DeleteDUNodeFromCFGNodeList(b);
    dfa_GetDUNodeRec(c)->cfgNode = nullptr;
    dfa_DeleteDUNodeFromCFGNodeList(c);
    EXPECT_EQ(List(d.join), (std::vector<void*>{c, a}));
}

TEST_F(DfaDugRecords, CopyTakesEdgesAndANewNumberButNoList)
{
    void* y = d.then_write->arg1;
    void* phi = Phi(d.join, y);
    dfa_GetDUNodeRec(phi)->link = phi;
    DU(d.then_write, phi, y, d.e_then_join);
    DU(phi, d.join_ret, y);
    void* copy = dfa_CopyDUNode(dug, phi, 1, 0);
    dfa_DUNode_r* r = dfa_GetDUNodeRec(copy);
    EXPECT_EQ(r->number, dfa_GetDUNodeRec(phi)->number + 1);
    EXPECT_FALSE(r->inList);
    EXPECT_TRUE(r->isDUNode);
    EXPECT_EQ(r->link, nullptr);
    EXPECT_EQ(r->obj, y);
    EXPECT_EQ(List(d.join), (std::vector<void*>{phi}));
    EXPECT_EQ(DUPreds(copy), 1);
    EXPECT_EQ(DUSuccs(copy), 0);
    void* in = graph_GetNodeFirstEdgeInSpace(copy, GRAPH_DIR_PRED, 1);
    EXPECT_EQ(dfa_GetDUEdgeRec(in)->cfgEdge, d.e_then_join);
}

TEST_F(DfaDugRecords, AtEndInsertionKeepsOneConstructionTogether)
{
    std::vector<void*> placed(16, nullptr);
    graph_EnableCompactNumbering(graph, GRAPH_NUM_NODE, 0);
    dfa_DUGConstrFirstPlaced = placed.data();
    void* old = Phi(d.join, nullptr);
    void* a = dfa_NewDUNode(dug, d.join, root, nullptr);
    dfa_InsertDUNodeToCFGNodeList(d.join, a, 1);
    void* b = dfa_NewDUNode(dug, d.join, root, nullptr);
    dfa_InsertDUNodeToCFGNodeList(d.join, b, 1);
    void* front = Phi(d.join, nullptr);
    EXPECT_EQ(List(d.join), (std::vector<void*>{front, old, a, b}));
    // The first node of the construction stays the anchor: later ones follow it directly.
    void* e = dfa_NewDUNode(dug, d.join, root, nullptr);
    dfa_InsertDUNodeToCFGNodeList(d.join, e, 1);
    EXPECT_EQ(List(d.join), (std::vector<void*>{front, old, a, e, b}));
    void* c = dfa_NewDUNode(dug, d.then_, root, nullptr);
    dfa_InsertDUNodeToCFGNodeList(d.then_, c, 1);
    dfa_DUGConstrFirstPlaced = nullptr;
    graph_DisableCompactNumbering(graph);
    EXPECT_EQ(List(d.then_), (std::vector<void*>{c}));
}

TEST_F(DfaDugRecords, GarbageNodeHandsItsUsesToTheEntryNode)
{
    void* y = d.then_write->arg1;
    void* x = Var("x9");
    void* phi = Phi(d.join, y);
    void* phi2 = Phi(d.join, x);
    void* later = Phi(d.stop, y);
    void* detached = dfa_NewDUNode(dug, nullptr, nullptr, y);
    DU(d.then_write, phi, y, d.e_then_join);
    DU(phi, d.join_ret, y);
    DU(phi, later, y, d.e_ret);
    DU(phi, detached, y);
    DU(phi2, phi, x);
    dfa_DeleteDUForGarbageCFGNode(d.join);
    EXPECT_TRUE(List(d.join).empty());
    EXPECT_EQ(FirstPred(d.join_ret), entry);
    EXPECT_EQ(FirstPred(later), entry);
    EXPECT_EQ(DUPreds(detached), 0);
    EXPECT_EQ(DUSuccs(d.then_write), 0);
    // The moved edges keep their objects and entering edges.
    void* in = graph_GetNodeFirstEdgeInSpace(later, GRAPH_DIR_PRED, 1);
    EXPECT_EQ(dfa_GetDUEdgeRec(in)->obj, y);
    EXPECT_EQ(dfa_GetDUEdgeRec(in)->cfgEdge, d.e_ret);
}

TEST_F(DfaDugRecords, DeletedControlFlowNodeLeavesDetachedPhis)
{
    void* y = d.then_write->arg1;
    void* a = Phi(d.join, y);
    void* b = Phi(d.join, y);
    DU(d.then_write, a, y, d.e_then_join);
    DU(a, b, y, d.e_else_join);
    DU(b, d.join_ret, y);
    dfa_DeleteCFGNodeCorrector(d.join, nullptr);
    EXPECT_EQ(cfg_GetNodeRec(d.join)->phi_list, nullptr);
    for (void* n : {a, b}) {
        dfa_DUNode_r* r = dfa_GetDUNodeRec(n);
        EXPECT_EQ(r->cfgNode, nullptr);
        EXPECT_FALSE(r->inList);
        EXPECT_EQ(r->next, nullptr);
        EXPECT_EQ(r->prev, nullptr);
        void* in = graph_GetNodeFirstEdgeInSpace(n, GRAPH_DIR_PRED, 1);
        ASSERT_NE(in, nullptr);
        EXPECT_EQ(dfa_GetDUEdgeRec(in)->cfgEdge, nullptr);
    }
    EXPECT_EQ(FirstPred(d.join_ret), b);
}

TEST_F(DfaDugRecords, DeletedObjectLeavesTheTable)
{
    void* y = d.then_write->arg1;
    void* x = Var("x9");
    Phi(d.join, y);
    Phi(d.join, x);
    dfa_DeleteObjCorrector(y, proc);
    dfa_DeleteObjCorrector(y, proc);
    EXPECT_EQ(hash_FindRef(dug->objs->table, y), nullptr);
    EXPECT_EQ(hash_GetTableCount(dug->objs->table), 1u);
}

TEST_F(DfaDugRecords, DeletingTheGraphClearsStateListsAndAttachment)
{
    void* phi = Phi(d.join, nullptr);
    DU(phi, d.join_ret, nullptr);
    EXPECT_EQ(dfa_GetProcDUGraph(proc), dug);
    int opers = (int)proc->oper_pool->live;
    dfa_DeleteDUGraph(dug);
    dug = nullptr;
    EXPECT_EQ(dfa_GetProcDUGraph(proc), nullptr);
    EXPECT_EQ(wuq_GetProcState(proc, WUQ_PROC_STATE_DU_GRAPH), 0u);
    EXPECT_EQ(cfg_GetNodeRec(d.start)->phi_list, nullptr);
    EXPECT_EQ(cfg_GetNodeRec(d.join)->phi_list, nullptr);
    EXPECT_EQ(graph_GetNodesNumber(proc->proc_graph), opers);
}

TEST(DfaDugObjs, LastSetTakesItsPoolAlong)
{
    // The fixture-free case: no other set may be alive here.
    ASSERT_EQ(dfa_ObjTblPool, nullptr);
    dfa_DugObjs_r* a = dfa_NewDugObjs(nullptr);
    dfa_DugObjs_r* b = dfa_NewDugObjs(nullptr);
    mem_Pool_r* pool = dfa_ObjTblPool;
    dfa_DeleteDugObjs(a);
    EXPECT_EQ(dfa_ObjTblPool, pool);
    dfa_DeleteDugObjs(b);
    EXPECT_EQ(dfa_ObjTblPool, nullptr);
    dfa_DugObjs_r* c = dfa_NewDugObjs(nullptr);
    EXPECT_NE(dfa_ObjTblPool, nullptr);
    dfa_DeleteDugObjs(c);
}

} // namespace
