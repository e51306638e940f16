// The control-flow graph records: what a new graph, node and edge hold, temporary slots, the
// node and edge queries, and extension records.
#include <gtest/gtest.h>

#include <cstring>

#include "cfg/cfg_corrector.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_loop.h"
#include "cfg/cfg_lpad.h"
#include "cfg/tests/cfg_test_fixture.h"

namespace {

int GraphSpaces(void* g)
{
    return (int)(graph_GetGraphRec(g)->flags >> GRAPH_FLAG_SPACES_SHIFT);
}

struct KindCase {
    cfg_GraphType_t asked;
    cfg_GraphType_t kind;
    int spaces;
};

TEST_F(CfgTest, NewGraphHasTheSpacesAndDefaultsOfItsKind)
{
    const KindCase cases[] = {
        {CFG_GRAPH_CONTROL, CFG_GRAPH_CONTROL, 5},
        {CFG_GRAPH_LOOP_TREE, CFG_GRAPH_LOOP_TREE, 1},
        {(cfg_GraphType_t)0, CFG_GRAPH_LOOP_TREE, 1},
        {(cfg_GraphType_t)3, CFG_GRAPH_LOOP_TREE, 1},
    };
    for (const KindCase& c : cases) {
        void* g = cfg_InitGraph(c.asked, 77);
        cfg_Graph_r* r = cfg_GetGraphRec(g);
        EXPECT_EQ(cfg_GetGraphType(g), c.kind) << c.asked;
        EXPECT_EQ(GraphSpaces(g), c.spaces) << c.asked;
        EXPECT_EQ(cfg_GetCallOperJoinWeight(g), 30u);
        EXPECT_EQ(cfg_GetGraphIRType(g), CFG_IR_WUQ);
        for (uint16_t limit : r->size_limits)
            EXPECT_EQ(limit, 65535u);
        EXPECT_EQ(r->kept_block_size_limit, 77u);
        EXPECT_EQ(r->states[0], 0u);
        EXPECT_EQ(r->temp_taken[0] | r->temp_taken[1], 0u);
        EXPECT_EQ(r->proc, nullptr);
        for (list_Unit_r* l : r->correctors)
            EXPECT_EQ(l, nullptr);
        cfg_DeleteIsolatedGraph(g);
    }
    EXPECT_STREQ(cfg_SpaceNameArray[CFG_SPACE_CONTROL], "CONTROL");
    EXPECT_STREQ(cfg_SpaceNameArray[CFG_SPACE_DOM], "DOM");
    EXPECT_STREQ(cfg_SpaceNameArray[CFG_SPACE_PDOM], "PDOM");
    EXPECT_STREQ(cfg_SpaceNameArray[CFG_SPACE_DJ], "DJ");
    EXPECT_STREQ(cfg_SpaceNameArray[CFG_SPACE_RDJ], "RDJ");
    EXPECT_STREQ(cfg_LoopSpaceNameArray[CFG_SPACE_LOOP], "LOOP");
}

TEST_F(CfgTest, JoinWeightAndGraphFlagsKeepTheirNeighbours)
{
    NewGraph();
    cfg_SetGraphIRType(graph, CFG_IR_IRV7N);
    cfg_SetLLCEnabled(graph, 1);
    cfg_SetCallOperJoinWeight(graph, 0x12345); // only 16 bits fit
    EXPECT_EQ(cfg_GetCallOperJoinWeight(graph), 0x2345u);
    EXPECT_EQ(cfg_GetGraphType(graph), CFG_GRAPH_CONTROL);
    EXPECT_EQ(cfg_GetGraphIRType(graph), CFG_IR_IRV7N);
    EXPECT_EQ(cfg_IsLLCEnabled(graph), 1u);
    cfg_SetLLCEnabled(graph, 0);
    EXPECT_EQ(cfg_IsLLCEnabled(graph), 0u);
    EXPECT_EQ(cfg_GetCallOperJoinWeight(graph), 0x2345u);
}

TEST_F(CfgTest, NewNodeAndEdgeStartUnknownAndClear)
{
    NewGraph();
    void* a = Bare();
    void* b = Bare();
    EXPECT_EQ(cfg_GetNodeCounter(a), -1.0);
    EXPECT_EQ(cfg_GetNodeExt(a), nullptr) << "wuq procedures have no extension records";
    void* e = cfg_InitEdge(a, b, CFG_SPACE_CONTROL);
    cfg_Edge_r* r = cfg_GetEdgeRec(e);
    EXPECT_EQ(r->counter, -1.0);
    EXPECT_EQ(r->prob, -1.0);
    EXPECT_EQ(r->oper, nullptr);
    EXPECT_EQ(r->work_num, -1);
    EXPECT_EQ(r->temp[0].num | r->temp[1].num, 0);
    EXPECT_EQ(cfg_GetNodeFirstSucc(a), e);
    EXPECT_EQ(cfg_GetNodeFirstPred(b), e);
    EXPECT_EQ(graph_GetEdgeSpace(e), CFG_SPACE_CONTROL);
}

// A freed edge unit comes back from the pool with its old bytes; the new edge must not inherit
// the old kind or marks.
TEST_F(CfgTest, ReusedEdgeUnitStartsWithoutTheOldKindAndMarks)
{
    NewGraph();
    void* a = Bare();
    void* b = Bare();
    void* old = cfg_InitEdge(a, b, CFG_SPACE_CONTROL);
    cfg_SetEdgeType(old, CFG_EDGE_UCF);
    cfg_GetEdgeRec(old)->flags |= 0x7Fu | CFG_EDGE_FLAG_BACK | CFG_EDGE_FLAG_DEAD;
    cfg_GetEdgeRec(old)->temp[1].num = 99;
    graph_DeleteEdge(old);
    void* e = cfg_InitEdge(b, a, CFG_SPACE_CONTROL);
    EXPECT_EQ(e, old) << "the pool hands the unit back";
    EXPECT_EQ(cfg_GetEdgeRec(e)->flags, 0u);
    EXPECT_EQ(cfg_GetEdgeRec(e)->temp[1].num, 0);
}

TEST_F(CfgTest, EdgeInAnotherSpaceIsAnInternalError)
{
    NewGraph();
    void* a = Bare();
    void* b = Bare();
    EXPECT_EXIT(cfg_InitEdge(a, b, CFG_SPACE_DOM), testing::ExitedWithCode(1),
                "internal compiler error: control-flow edge in another space");
}

TEST_F(CfgTest, NewNodeTellsTheNodeCreationCorrectors)
{
    static void* seen[4];
    static int calls;
    calls = 0;
    auto corr = [](void* first, void* second) {
        seen[calls++] = first;
        EXPECT_EQ(second, nullptr);
    };
    NewGraph();
    cfg_SetTransformCorrector(graph, CFG_TRANSFORM_NEW_NODE, corr);
    void* n = Bare();
    cfg_DeleteTransformCorrector(graph, CFG_TRANSFORM_NEW_NODE, corr);
    Bare();
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(seen[0], n);
}

TEST_F(CfgTest, TemporarySlotsAreHandedOutUntilBothAreTaken)
{
    NewGraph();
    EXPECT_EQ(cfg_AllocNewTempAttr(graph), CFG_TEMP_ATTR_0);
    EXPECT_EQ(cfg_AllocNewTempAttr(graph), CFG_TEMP_ATTR_1);
    EXPECT_EQ(cfg_AllocNewTempAttr(graph), CFG_TEMP_ATTR_NONE);
    cfg_FreeTempAttr(graph, CFG_TEMP_ATTR_NONE); // "none" gives nothing back
    EXPECT_EQ(cfg_AllocNewTempAttr(graph), CFG_TEMP_ATTR_NONE);
    cfg_FreeTempAttr(graph, CFG_TEMP_ATTR_0);
    EXPECT_EQ(cfg_AllocNewTempAttr(graph), CFG_TEMP_ATTR_0);
    void* a = Bare();
    void* e = cfg_InitEdge(a, a, CFG_SPACE_CONTROL);
    cfg_GetEdgeRec(e)->temp[0].ref = e;
    cfg_GetEdgeRec(e)->temp[1].num = -5;
    cfg_InitEdgeTempAttrs(e);
    EXPECT_EQ(cfg_GetEdgeRec(e)->temp[0].ref, nullptr);
    EXPECT_EQ(cfg_GetEdgeRec(e)->temp[1].num, 0);
}

TEST_F(CfgTest, LabelTypeOfNodes)
{
    struct Case {
        cfg_NodeType_t kind;
        bool global;
        int label;
    };
    const Case cases[] = {
        {CFG_NODE_SIMPLE, false, 1}, {CFG_NODE_SIMPLE, true, 2}, {CFG_NODE_STOP, false, 0},
        {CFG_NODE_STOP, true, 0},    {CFG_NODE_TMP, true, 0},    {CFG_NODE_IF, false, 1},
    };
    NewGraph();
    for (const Case& c : cases) {
        void* n = Bare(c.kind);
        cfg_SetNodeFlag(n, CFG_NODE_FLAG_GLOBAL_ENTRY, c.global);
        EXPECT_EQ(cfg_GetNodeLabelType(n), c.label) << c.kind << " " << c.global;
    }
}

TEST_F(CfgTest, NodeFieldsKeepTheirNeighbours)
{
    NewGraph();
    void* n = Bare(CFG_NODE_SWITCH);
    cfg_SetNodeJoinAttr(n, 7);
    cfg_SetNodeTemperature(n, CFG_NODE_T_HOT);
    cfg_SetNodeIPAClass(n, 0xF);
    cfg_SetNodeFlag(n, CFG_NODE_FLAG_LANDING_PAD, 1);
    cfg_SetNodeSwitchAltsNum(n, 2047);
    EXPECT_EQ(cfg_GetNodeRec(n)->flags,
              (6u << 28) | (0xFu << 24) | (7u << 18) | (2u << 9) | (1u << 1));
    EXPECT_EQ(cfg_GetNodeRec(n)->switch_word, 2047u << 21);
    cfg_SetNodeJoinAttr(n, 3);
    cfg_SetNodeType(n, CFG_NODE_KIND9);
    EXPECT_EQ(cfg_GetNodeJoinAttr(n), 3u);
    EXPECT_EQ(cfg_GetNodeType(n), CFG_NODE_KIND9);
    EXPECT_EQ(cfg_GetNodeTemperature(n), CFG_NODE_T_HOT);
    EXPECT_EQ(cfg_GetNodeIPAClass(n), 0xFu);

    void* e = cfg_InitEdge(n, n, CFG_SPACE_CONTROL);
    cfg_SetEdgeType(e, CFG_EDGE_KIND8);
    cfg_SetEdgeSwitchNum(e, CFG_EDGE_SWITCH_DEFAULT);
    cfg_SetEdgeFlag(e, CFG_EDGE_FLAG_BACK, 1);
    EXPECT_EQ(cfg_GetEdgeRec(e)->flags, (8u << 24) | (1u << 23) | (1024u << 7));
    EXPECT_EQ(cfg_IsNotEdgeBackFunc(e), 0);
    cfg_SetEdgeFlag(e, CFG_EDGE_FLAG_BACK, 0);
    EXPECT_EQ(cfg_IsNotEdgeBackFunc(e), 1);
    EXPECT_EQ(cfg_GetEdgeSwitchNum(e), 1024u);
}

// A landing-pad block start gives its node the landing-pad mark and keeps it from being joined.
TEST_F(CfgTest, LandingPadStartMarksItsNode)
{
    NewGraph();
    auto* pad = Label();
    wuq_SetOperLabelAttr(pad, WUQ_LABEL_LANDING_PAD);
    auto* plain = Label();
    void* p = Node(pad, nullptr, CFG_NODE_SIMPLE);
    void* q = Node(plain, nullptr, CFG_NODE_SIMPLE);
    EXPECT_EQ(cfg_IsNodeLandingPad(p), 1u);
    EXPECT_EQ(cfg_GetNodeJoinAttr(p), CFG_JOIN_ATTR_NEVER);
    EXPECT_EQ(cfg_GetNodeType(p), CFG_NODE_SIMPLE);
    EXPECT_EQ(cfg_IsNodeLandingPad(q), 0u);
    EXPECT_EQ(cfg_GetNodeJoinAttr(q), 0u);
}

TEST_F(CfgTest, UCFEdgesAreSkipped)
{
    NewGraph();
    void* a = Bare();
    void* b = Bare();
    void* c = Bare();
    Edge(a, b, CFG_EDGE_UCF);
    Edge(a, c, CFG_EDGE_UCF);
    EXPECT_EQ(cfg_GetFirstSuccExUCF(a), nullptr);
    EXPECT_EQ(cfg_GetFirstPredExUCF(b), nullptr);
    EXPECT_EQ(cfg_GetNodePredsNumberExUCF(b), 0);
    // Successors stand newest first: simple, UCF, simple, UCF, UCF.
    void* s1 = Edge(a, b, CFG_EDGE_SIMPLE);
    Edge(a, b, CFG_EDGE_UCF);
    void* s2 = Edge(a, c, CFG_EDGE_IF);
    EXPECT_EQ(cfg_GetFirstSuccExUCF(a), s2);
    EXPECT_EQ(cfg_GetNextSuccExUCF(s2), s1);
    EXPECT_EQ(cfg_GetNextSuccExUCF(s1), nullptr);
    EXPECT_EQ(cfg_GetFirstPredExUCF(b), s1);
    EXPECT_EQ(cfg_GetNodePredsNumberExUCF(b), 1);
}

TEST_F(CfgTest, ReturnNodesAreThePredecessorsOfTheStopNode)
{
    NewGraph();
    EXPECT_EQ(cfg_GetGraphFirstReturnNode(graph), nullptr) << "no stop node";
    void* stop = Bare(CFG_NODE_STOP);
    cfg_SetGraphStop(graph, stop);
    EXPECT_EQ(cfg_GetGraphFirstReturnNode(graph), nullptr);
    void* r1 = Bare(CFG_NODE_RETURN);
    void* r2 = Bare(CFG_NODE_RETURN);
    Edge(r1, stop, CFG_EDGE_RETURN);
    Edge(r2, stop, CFG_EDGE_RETURN);
    void* first = cfg_GetGraphFirstReturnNode(graph);
    EXPECT_EQ(first, r2);
    EXPECT_EQ(cfg_GetGraphNextReturnNode(first), r1);
    EXPECT_EQ(cfg_GetGraphNextReturnNode(r1), nullptr);
}

TEST_F(CfgTest, EdgeNeverTaken)
{
    NewGraph();
    void* a = Bare();
    void* b = Bare();
    void* e = Edge(a, b, CFG_EDGE_SIMPLE);
    EXPECT_EQ(cfg_IsEdgeAlwaysZero(e), 0);
    cfg_SetEdgeFlag(e, CFG_EDGE_FLAG_DEAD, 1);
    EXPECT_EQ(cfg_IsEdgeAlwaysZero(e), 1);
    SetProcState(CFG_PROC_STATE_DEAD_ALLOWED, 1);
    EXPECT_EQ(cfg_IsEdgeAlwaysZero(e), 0) << "dead edges are allowed to run";
    cfg_SetNodeFlag(b, CFG_NODE_FLAG_NEVER_EXEC, 1);
    EXPECT_EQ(cfg_IsEdgeAlwaysZero(e), 1);
}

TEST_F(CfgTest, ExtensionRecordsOfLowLevelProcedures)
{
    NewGraph();
    void* before = Bare();
    SetProcState(CFG_PROC_STATE_IRV7N, 1);
    void* n = Bare();
    cfg_NodeExt_r* ext = cfg_GetNodeExt(n);
    ASSERT_NE(ext, nullptr);
    EXPECT_EQ(ext->items, nullptr);
    EXPECT_EQ(ext->switch_table, nullptr);
    EXPECT_EQ(cfg_GetNodeExt(before), nullptr);

    static int table;
    ext->switch_table = &table;
    ext->items = list_New(nullptr);
    list_InsRefDir(ext->items, 0, n);
    cfg_SetNodeFlag(n, CFG_NODE_FLAG_EXT_LIST, 1);
    cfg_NodeExt_r* copy = cfg_GetNodeExtCopy(n, graph);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, ext);
    EXPECT_EQ(copy->switch_table, &table);
    EXPECT_EQ(copy->items, nullptr) << "the list stays with the original";
    EXPECT_EQ(cfg_GetNodeExtCopy(before, graph), nullptr);

    ext->switch_table = nullptr;
    cfg_DeleteNodeExt(n);
    EXPECT_EQ(cfg_GetNodeExt(n), nullptr);
    EXPECT_EQ(cfg_GetNodeFlag(n, CFG_NODE_FLAG_EXT_LIST), 0u);
    cfg_DeleteNodeExt(n); // nothing left to delete

    // Moving the procedure to the low level gives every node a record.
    SetProcState(CFG_PROC_STATE_IRV7N, 0);
    void* late = Bare();
    cfg_InitNodesExtendedPart(proc);
    for (void* x : {before, n, late})
        EXPECT_NE(cfg_GetNodeExt(x), nullptr);
}

TEST_F(CfgTest, EdgeNumbersCanBeGivenBack)
{
    NewGraph();
    void* a = Bare();
    Edge(a, a, CFG_EDGE_SIMPLE);
    int saved = cfg_SaveCurEdgeNum(graph);
    void* tmp = Edge(a, a, CFG_EDGE_TMP);
    EXPECT_EQ(graph_GetEdgeNum(tmp), saved);
    graph_DeleteEdge(tmp);
    cfg_RestoreCurEdgeNum(graph, saved);
    EXPECT_EQ(graph_GetEdgeNum(Edge(a, a, CFG_EDGE_SIMPLE)), saved);
}

TEST_F(CfgTest, RealLoopOfANodeAndTheLoopTreeOfAProcedure)
{
    NewGraph();
    EXPECT_EQ(cfg_GetProcLoopTree(proc), nullptr);
    void* tree = cfg_InitLoopTree(graph);
    EXPECT_EQ(cfg_GetProcLoopTree(proc), tree);
    EXPECT_EQ(cfg_GetGraphLoopTree(tree), graph);
    EXPECT_EQ(cfg_GetGraphProc(tree), proc);
    void* root = cfg_NewLoop(tree);
    void* inner = cfg_NewLoop(tree);
    cfg_SetLoopTreeRoot(tree, root);
    graph_MakeEdgeInStdSpace(root, inner, CFG_SPACE_LOOP);
    void* outside = Bare();
    void* head = Bare();
    cfg_SetNodeLoop(outside, root);
    cfg_LinkLoopWithSource(root, outside);
    cfg_LinkLoopWithSource(inner, head);
    EXPECT_EQ(cfg_GetNodeRealLoop(outside), nullptr);
    EXPECT_EQ(cfg_GetNodeRealLoop(head), inner);
    EXPECT_EQ(cfg_GetNodeRealLoop(Bare()), nullptr) << "no loop at all";

    // A black-hole head answers without walking the loop.
    cfg_SetNodeFlag(head, CFG_NODE_FLAG_BLACK_HOLE, 1);
    EXPECT_EQ(cfg_IsLoopInBlackhole(inner, 1), 1);

    int moved;
    cfg_CorrectionProcRefLoopTree(proc, &moved);
    EXPECT_EQ(cfg_GetGraphProc(tree), (void*)&moved);
    EXPECT_EQ(cfg_GetGraphProc(graph), (void*)proc);
}

TEST_F(CfgTest, GraphFollowsAMovedProcedureRecord)
{
    NewGraph();
    cfg_Init(); // a second start-up registers nothing twice
    list_Unit_r* refs = wuq_ContextInfo.proc_copy_correctors;
    int found = 0;
    for (list_Unit_r* u = list_First(refs); u != nullptr; u = u->next)
        found += list_GetFunc(u) == (list_Func_t)&cfg_CorrectionProcRefCFGraph;
    EXPECT_EQ(found, 1);
    wuq_Proc_r* other = NewTestProc(module, "g");
    cfg_CorrectionProcRefCFGraph(proc, other);
    EXPECT_EQ(cfg_GetGraphProc(graph), (void*)other);
    EXPECT_EQ(other->cfg, graph);
    other->cfg = nullptr;
}

} // namespace
