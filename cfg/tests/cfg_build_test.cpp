// Building control-flow graphs from wuq procedures, the node content questions, the collection of
// unreachable nodes and the fictitious exits of infinite loops.
#include <gtest/gtest.h>

#include <vector>

#include "cfg/cfg_build.h"
#include "cfg/cfg_content.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_loop.h"
#include "cfg/cfg_unreach.h"
#include "cfg/cfo_infloop.h"
#include "cfg/tests/cfg_test_fixture.h"
#include "support/graph.h"
#include "support/scr.h"
#include "wuq/wuq_landpad.h"
#include "wuq/wuq_objname.h"

namespace {

class CfgBuildTest : public CfgTest {
protected:
    unsigned State(int s) const { return wuq_GetProcState(proc, s); }

    // Every node reaches the stop node.
    bool AllReachStop() const
    {
        std::vector<void*> work{cfg_GetGraphStop(graph)};
        std::vector<void*> seen = work;
        while (!work.empty()) {
            void* n = work.back();
            work.pop_back();
            for (void* e : Preds(n)) {
                void* s = cfg_GetEdgeSource(e);
                if (std::find(seen.begin(), seen.end(), s) == seen.end()) {
                    seen.push_back(s);
                    work.push_back(s);
                }
            }
        }
        return (int)seen.size() == graph_GetNodesNumber(graph);
    }

    void* NewCallee(const char* name)
    {
        void* fn_cls = wuq_NewClassFunc(wuq_SInt32Class, WUQ_FUNC_SIMPLE);
        return wuq_NewStaticObj(name, fn_cls, module, WUQ_SCOPE_GLOBAL, 0);
    }
    wuq_Oper_r* CallOf(void* obj) { return Add(wuq_MakeOperCall(obj, 1, last)); }
    // The least body, start -> l1 (return); answers l1.
    wuq_Oper_r* ReturnBlock()
    {
        auto* l1 = Label();
        End(l1);
        Place(l1);
        Ret(nullptr);
        return l1;
    }
    // Ends the body with the exit block when no return leads there.
    void CloseChain()
    {
        wuq_LinkOpers(last, proc->exit_enter);
        wuq_AsOper(proc->exit_enter)->partner = wuq_AsOper(proc->stop_oper);
        wuq_AsOper(proc->stop_oper)->partner = wuq_AsOper(proc->exit_enter);
        last = proc->stop_oper;
    }
};

// ---- Building -----------------------------------------------------------------------------------

TEST_F(CfgBuildTest, StraightLineBindsNodesEdgesAndOperations)
{
    auto* l1 = Label();
    auto* start_end = End(l1);
    Place(l1);
    auto* ret = Ret(Read(Var("x")));
    ASSERT_NE(Build(), nullptr);

    EXPECT_EQ(graph_GetNodesNumber(graph), 3);
    void* start = cfg_GetGraphStart(graph);
    void* body = NodeOf(l1);
    void* stop = cfg_GetGraphStop(graph);
    EXPECT_EQ(start, NodeOf(proc->start_oper));
    EXPECT_EQ(stop, NodeOf(proc->exit_enter));
    EXPECT_EQ(cfg_GetNodeType(start), CFG_NODE_START);
    EXPECT_EQ(cfg_GetNodeType(body), CFG_NODE_RETURN);
    EXPECT_EQ(cfg_GetNodeType(stop), CFG_NODE_STOP);
    EXPECT_EQ(cfg_GetNodeFirstOper(body), l1);
    EXPECT_EQ(cfg_GetNodeLastOper(body), ret);

    ASSERT_EQ(Succs(start).size(), 1u);
    void* e1 = Succs(start)[0];
    EXPECT_EQ(cfg_GetEdgeTarget(e1), body);
    EXPECT_EQ(cfg_GetEdgeType(e1), CFG_EDGE_SIMPLE);
    EXPECT_EQ(cfg_GetEdgeOper(e1), start_end);
    EXPECT_EQ(start_end->arg3, e1);
    ASSERT_EQ(Succs(body).size(), 1u);
    void* e2 = Succs(body)[0];
    EXPECT_EQ(cfg_GetEdgeTarget(e2), stop);
    EXPECT_EQ(cfg_GetEdgeType(e2), CFG_EDGE_RETURN);
    EXPECT_EQ(ret->arg3, e2);
    EXPECT_TRUE(Succs(stop).empty());

    // Blocks are cut apart, and the sequence must be relinked from the graph.
    EXPECT_EQ(start_end->next, nullptr);
    EXPECT_EQ(l1->prev, nullptr);
    EXPECT_EQ(State(CFG_PROC_STATE_CFG_BUILT), 1u);
    EXPECT_EQ(State(CFG_PROC_STATE_RELINK), 1u);
    EXPECT_EQ(State(CFG_PROC_STATE_LANDING_PADS), 0u);
    EXPECT_EQ(State(CFG_PROC_STATE_GLOBAL_ENTRIES), 0u);
    EXPECT_EQ(proc->cfg, graph);
    EXPECT_EQ(cfg_GetGraphProc(graph), proc);
}

TEST_F(CfgBuildTest, BlocksAreMadeFirstWhenTheBodyHasNone)
{
    Write(Var("x"), Const(5));
    Ret(nullptr);
    ASSERT_EQ(State(CFG_PROC_STATE_BLOCKS), 0u);
    graph = cfg_MakeProcCFG(proc);
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(State(CFG_PROC_STATE_BLOCKS), 1u);
    void* start = cfg_GetGraphStart(graph);
    EXPECT_EQ(cfg_GetNodeFirstOper(start), proc->start_oper);
    EXPECT_TRUE(AllReachStop());
    for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n))
        EXPECT_EQ(wuq_AsOper(cfg_GetNodeLastOper(n))->partner, cfg_GetNodeFirstOper(n));
}

TEST_F(CfgBuildTest, DiamondGivesConditionalEdgesInReverseLabelOrder)
{
    auto* l1 = Label();
    auto* l2 = Label();
    auto* l3 = Label();
    auto* l4 = Label();
    End(l1);
    Place(l1);
    auto* br = Branch(Cmp(Read(Var("x")), Const(3)), l2, l3);
    Place(l2);
    End(l4);
    Place(l3);
    End(l4);
    Place(l4);
    Ret(nullptr);
    ASSERT_NE(Build(), nullptr);

    EXPECT_EQ(graph_GetNodesNumber(graph), 6);
    void* cond = NodeOf(l1);
    EXPECT_EQ(cfg_GetNodeType(cond), CFG_NODE_IF);
    EXPECT_EQ(cfg_GetNodeType(NodeOf(l2)), CFG_NODE_SIMPLE);
    EXPECT_EQ(cfg_GetNodeType(NodeOf(l4)), CFG_NODE_RETURN);
    // Edges are made in label order and each goes to the front: the false edge leads the list.
    auto s = Succs(cond);
    ASSERT_EQ(s.size(), 2u);
    wuq_LabelEntry_r* labels = wuq_GetOperLabelList(br);
    EXPECT_EQ(cfg_GetEdgeTarget(s[0]), NodeOf(l3));
    EXPECT_EQ(cfg_GetEdgeTarget(s[1]), NodeOf(l2));
    EXPECT_EQ(cfg_GetEdgeOper(s[1]), labels);
    EXPECT_EQ(cfg_GetEdgeOper(s[0]), labels->next);
    EXPECT_EQ(labels->cfg_edge, s[1]);
    EXPECT_EQ(labels->next->cfg_edge, s[0]);
    for (void* e : s)
        EXPECT_EQ(cfg_GetEdgeType(e), CFG_EDGE_IF);
    EXPECT_EQ(Preds(NodeOf(l4)).size(), 2u);
    EXPECT_EQ(cfg_GetOperFirstCFGSucc(br), s[1]);
    EXPECT_EQ(cfg_GetOperNextCFGSucc(br, s[0]), s[1]);
}

TEST_F(CfgBuildTest, LoopClosesWithAnEdgeBackToItsHead)
{
    auto* head = Label();
    auto* body = Label();
    auto* out = Label();
    End(head);
    Place(head);
    Branch(Cmp(Read(Var("i")), Const(10)), body, out);
    Place(body);
    auto* back = End(head);
    Place(out);
    Ret(nullptr);
    ASSERT_NE(Build(), nullptr);

    EXPECT_EQ(graph_GetNodesNumber(graph), 5);
    void* h = NodeOf(head);
    ASSERT_EQ(Preds(h).size(), 2u);
    void* latch = cfg_GetEdgeSource(back->arg3);
    EXPECT_EQ(latch, NodeOf(body));
    EXPECT_EQ(cfg_GetEdgeTarget(back->arg3), h);
    // The edge made last (the back edge, in sequence order) stands first among the predecessors.
    EXPECT_EQ(Preds(h)[0], back->arg3);
}

TEST_F(CfgBuildTest, SwitchWithALabelListedTwiceGetsTwoEdges)
{
    auto* l1 = Label();
    auto* la = Label();
    auto* lb = Label();
    End(l1);
    Place(l1);
    auto* sw = Switch({{1, la}, {2, la}}, lb);
    Place(la);
    End(lb);
    Place(lb);
    Ret(nullptr);
    ASSERT_NE(Build(), nullptr);

    void* n = NodeOf(l1);
    EXPECT_EQ(cfg_GetNodeType(n), CFG_NODE_SWITCH);
    auto s = Succs(n);
    ASSERT_EQ(s.size(), 3u);
    int to_a = 0;
    for (void* x : s) {
        EXPECT_EQ(cfg_GetEdgeType(x), CFG_EDGE_SWITCH);
        to_a += cfg_GetEdgeTarget(x) == NodeOf(la);
    }
    EXPECT_EQ(to_a, 2);
    EXPECT_EQ(Preds(NodeOf(la)).size(), 2u);
    int units = 0;
    for (wuq_LabelEntry_r* u = wuq_GetOperLabelList(sw); u != nullptr; u = u->next, units++)
        EXPECT_EQ(cfg_GetEdgeOper(u->cfg_edge), u);
    EXPECT_EQ(units, 3);
    // Each edge went to the front as its unit came: the successors run against the label list.
    std::vector<void*> from_units;
    for (wuq_LabelEntry_r* u = wuq_GetOperLabelList(sw); u != nullptr; u = u->next)
        from_units.insert(from_units.begin(), u->cfg_edge);
    EXPECT_EQ(s, from_units);
}

TEST_F(CfgBuildTest, InvokeNodeHasNormalEdgeFirstAndLandingPadSecond)
{
    void* y = Var("y");
    auto* l1 = Label();
    auto* next = Label();
    auto* lpad = Label();
    wuq_SetOperLabelLandingPad(lpad, 1);
    End(l1);
    Place(l1);
    auto* inv = Add(wuq_MakeOperInvoke(callee, 1, lpad, last));
    Write(y, inv);
    auto* end = End(next);
    Place(lpad);
    End(next);
    Place(next);
    Ret(nullptr);
    ASSERT_NE(Build(), nullptr);

    void* n = NodeOf(l1);
    EXPECT_EQ(cfg_GetNodeType(n), CFG_NODE_IF);
    auto s = Succs(n);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(cfg_GetEdgeTarget(s[0]), NodeOf(next));
    EXPECT_EQ(cfg_GetEdgeOper(s[0]), end);
    EXPECT_EQ(cfg_GetEdgeTarget(s[1]), NodeOf(lpad));
    EXPECT_EQ(cfg_GetEdgeOper(s[1]), inv);
    EXPECT_EQ(inv->arg3, s[1]);
    EXPECT_EQ(cfg_GetEdgeType(s[0]), CFG_EDGE_IF);
    EXPECT_EQ(cfg_GetEdgeType(s[1]), CFG_EDGE_IF);
    void* pad = NodeOf(lpad);
    EXPECT_TRUE(cfg_IsNodeLandingPad(pad));
    EXPECT_EQ(cfg_GetNodeJoinAttr(pad), CFG_JOIN_ATTR_NEVER);
    EXPECT_EQ(State(CFG_PROC_STATE_LANDING_PADS), 1u);
    EXPECT_EQ(cfg_FindNodeInvoke(n), inv);
    EXPECT_EQ(cfg_FindNodeCall(n), inv);
    EXPECT_EQ(cfg_FindNodeInvoke(pad), nullptr);
}

TEST_F(CfgBuildTest, UnreachableBlockIsCollectedWhileBuilding)
{
    auto* l1 = Label();
    auto* dead = Label();
    End(l1);
    Place(dead);
    Write(Var("z"), Const(1));
    End(l1);
    Place(l1);
    Ret(nullptr);
    ASSERT_NE(Build(), nullptr);

    EXPECT_EQ(graph_GetNodesNumber(graph), 3);
    EXPECT_EQ(Preds(NodeOf(l1)).size(), 1u);
    for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n))
        EXPECT_NE(cfg_GetNodeFirstOper(n), dead);
    EXPECT_EQ(cfg_NonGarbageNodeNumber, 3);
}

TEST_F(CfgBuildTest, DebugLabelForbidsJoining)
{
    auto* l1 = Label();
    wuq_SetOperLabelAttr(l1, WUQ_LABEL_DEBUG_STOP);
    End(l1);
    Place(l1);
    Ret(nullptr);
    ASSERT_NE(Build(), nullptr);
    EXPECT_EQ(cfg_GetNodeJoinAttr(NodeOf(l1)), CFG_JOIN_ATTR_NEVER);
    EXPECT_EQ(cfg_GetNodeJoinAttr(cfg_GetGraphStart(graph)), CFG_JOIN_ATTR_NONE);
}

TEST_F(CfgBuildTest, CallReturningTwiceGetsAGlobalEntryNode)
{
    void* sj = NewCallee("setjmp");
    wuq_SetInduceGlobalEntry(sj, 1);
    auto* l1 = Label();
    auto* l2 = Label();
    End(l1);
    Place(l1);
    CallOf(sj);
    End(l2);
    Place(l2);
    Ret(nullptr);
    ASSERT_NE(Build(), nullptr);

    void* call = NodeOf(l1);
    EXPECT_TRUE(cfg_IsNodeCallMark(call));
    auto s = Succs(call);
    ASSERT_EQ(s.size(), 1u);
    void* entry = cfg_GetEdgeTarget(s[0]);
    EXPECT_NE(entry, NodeOf(l2));
    EXPECT_TRUE(cfg_IsNodeGlobalEntry(entry));
    EXPECT_TRUE(cfg_IsNodeIREmpty(entry));
    EXPECT_EQ(cfg_GetEdgeTarget(Succs(entry)[0]), NodeOf(l2));
    EXPECT_EQ(State(CFG_PROC_STATE_GLOBAL_ENTRIES), 1u);
}

TEST_F(CfgBuildTest, OrdinaryCallsClearTheGlobalEntryState)
{
    SetProcState(CFG_PROC_STATE_GLOBAL_ENTRIES, 1);
    auto* l1 = Label();
    End(l1);
    Place(l1);
    CallOf(NewCallee("h"));
    Ret(nullptr);
    ASSERT_NE(Build(), nullptr);
    EXPECT_EQ(State(CFG_PROC_STATE_GLOBAL_ENTRIES), 0u);
}

// Only calls of inline assembly (a basic or extended asm statement, an inline template) keep a
// node that nothing enters; a builtin or an ordinary call does not.
TEST_F(CfgBuildTest, AsmNodeNothingEntersSurvivesThroughAColdUCFEdge)
{
    struct Case {
        const char* callee;
        unsigned asm_kind;
        bool kept;
    } const cases[] = {{"#asm_simple.1", 1, true},
                       {"#asm_gnu.1", 2, true},
                       {"#ias.f", WUQ_ASM_INLINE_TEMPLATE, true},
                       {"__builtin_trap", WUQ_ASM_BUILTIN, false},
                       {"g", 0, false}};
    for (const Case& c : cases) {
        void* asm_obj = NewCallee(c.callee);
        wuq_SetObjAsmKind(asm_obj, (wuq_AsmKind_t)c.asm_kind);
        auto* l1 = Label();
        auto* la = Label();
        auto* start_end = End(l1);
        Place(la);
        CallOf(asm_obj);
        End(l1);
        Place(l1);
        Ret(nullptr);
        ASSERT_NE(Build(), nullptr) << c.callee;

        EXPECT_EQ(graph_GetNodesNumber(graph), c.kept ? 4 : 3) << c.callee;
        if (c.kept) {
            void* a = NodeOf(la);
            auto p = Preds(a);
            ASSERT_EQ(p.size(), 1u) << c.callee;
            EXPECT_EQ(cfg_GetEdgeSource(p[0]), cfg_GetGraphStart(graph));
            EXPECT_EQ(cfg_GetEdgeType(p[0]), CFG_EDGE_UCF);
            EXPECT_EQ(cfg_GetEdgeProb(p[0]), 0.0);
            EXPECT_EQ(cfg_GetEdgeCounter(p[0]), 0.0);
            // The real successor stays first.
            EXPECT_EQ(Succs(cfg_GetGraphStart(graph))[0], start_end->arg3);
        }
        DropGraph();
        proc = NewTestProc(module, "next");
        last = wuq_InitProcOper(proc);
    }
}

TEST_F(CfgBuildTest, BuildingTwiceGivesTheSameGraphAndDeletingForgetsIt)
{
    auto* l1 = Label();
    auto* start_end = End(l1);
    Place(l1);
    auto* ret = Ret(nullptr);
    void* g = Build();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(cfg_MakeProcCFG(proc), g);
    EXPECT_EQ(graph_GetNodesNumber(g), 3);
    cfg_DeleteProcCFG(proc);
    graph = nullptr;
    EXPECT_EQ(proc->cfg, nullptr);
    EXPECT_EQ(State(CFG_PROC_STATE_CFG_BUILT), 0u);
    cfg_DeleteProcCFG(proc); // no graph: nothing

    // With the cut blocks linked again (the relinking's part), a new graph is built.
    wuq_LinkOpers(start_end, l1);
    wuq_LinkOpers(ret, proc->exit_enter);
    graph = cfg_MakeProcCFG(proc);
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(proc->cfg, graph);
    EXPECT_EQ(State(CFG_PROC_STATE_CFG_BUILT), 1u);
    EXPECT_EQ(graph_GetNodesNumber(graph), 3);
    EXPECT_EQ(cfg_GetNodeGraph(NodeOf(l1)), graph);
    EXPECT_EQ(cfg_GetGraphStop(graph), NodeOf(proc->exit_enter));
}

TEST_F(CfgBuildTest, OmpCorrectorHearsOfUnreachableNodesOnlyWhileBuilding)
{
    auto* l1 = Label();
    auto* dead = Label();
    End(l1);
    Place(dead);
    End(l1);
    Place(l1);
    Ret(nullptr);
    PairBlocks();
    for (const char* opt : {"omp", "omp_simd_only"}) {
        // OpenMP lowering is not there yet: reaching its corrector is the proof it was asked.
        EXPECT_DEATH(
            {
                scr_SetBoolOption(opt, 1);
                cfg_MakeProcCFG(proc);
            },
            "ipo_OMPPragmaProcessing")
            << opt;
    }
    ASSERT_NE(Build(), nullptr);
    for (int k = 0; k < CFG_TRANSFORM_COUNT; k++)
        EXPECT_EQ(cfg_TestTransformCorrectors(graph, (cfg_TransformType_t)k), 0u) << k;

    // With either option, and nothing to collect, the corrector is gone again after the build.
    for (const char* opt : {"omp", "omp_simd_only"}) {
        DropGraph();
        proc = NewTestProc(module, "next");
        last = wuq_InitProcOper(proc);
        ReturnBlock();
        PairBlocks();
        scr_SetBoolOption(opt, 1);
        graph = cfg_MakeProcCFG(proc);
        scr_SetBoolOption(opt, 0);
        ASSERT_NE(graph, nullptr) << opt;
        EXPECT_EQ(cfg_TestTransformCorrectors(graph, CFG_TRANSFORM_DELETE_UNREACH_NODE), 0u) << opt;
    }
}

// ---- Content questions --------------------------------------------------------------------------

TEST_F(CfgBuildTest, CallBeforeTheEndIsFoundAcrossOneResultStoreOnly)
{
    void* y = Var("y");
    auto* l1 = Label();
    auto* l2 = Label();
    End(l1);
    Place(l1);
    auto* c1 = Call({});
    Write(y, c1);
    End(l2);
    Place(l2);
    auto* c2 = Call({});
    Write(y, c2);
    Write(y, c2);
    Ret(nullptr);
    ASSERT_NE(Build(), nullptr);
    EXPECT_EQ(cfg_FindNodeCall(NodeOf(l1)), c1);
    EXPECT_EQ(cfg_FindNodeCall(NodeOf(l2)), nullptr);
    EXPECT_EQ(cfg_FindNodeInvoke(NodeOf(l1)), nullptr);
    EXPECT_TRUE(cfg_IsNodeContainsCall(NodeOf(l2)));
    EXPECT_FALSE(cfg_IsNodeContainsCall(cfg_GetGraphStart(graph)));
}

TEST_F(CfgBuildTest, EmptinessOfNodes)
{
    auto* l1 = Label();
    auto* spin = Label();
    auto* l2 = Label();
    auto* l3 = Label();
    End(l1);
    Place(l1);
    Branch(Cmp(Read(Var("x")), Const(0)), spin, l2);
    Place(spin);
    End(spin);
    Place(l2);
    End(l3);
    Place(l3);
    Ret(nullptr);
    ASSERT_NE(Build(), nullptr);

    void* self = NodeOf(spin);
    EXPECT_FALSE(cfg_IsNodeIREmpty(self)) << "a block that only jumps to itself";
    void* plain = NodeOf(l2);
    EXPECT_TRUE(cfg_IsNodeIREmpty(plain));
    EXPECT_TRUE(cfg_IsNodeEmpty(plain));
    struct {
        uint32_t flag;
        const char* what;
    } const marks[] = {{CFG_NODE_FLAG_GLOBAL_ENTRY, "global entry"},
                       {CFG_NODE_FLAG_LANDING_PAD, "landing pad"},
                       {CFG_NODE_FLAG_LOOP_HEAD, "loop head"}};
    for (auto& m : marks) {
        cfg_SetNodeFlag(plain, m.flag, 1);
        EXPECT_FALSE(cfg_IsNodeEmpty(plain)) << m.what;
        cfg_SetNodeFlag(plain, m.flag, 0);
    }
    cfg_SetNodeType(self, CFG_NODE_TMP);
    EXPECT_TRUE(cfg_IsNodeEmpty(self)) << "a temporary node";
    EXPECT_FALSE(cfg_IsNodeIREmpty(cfg_GetGraphStart(graph))) << "START is no ENTER";
    EXPECT_FALSE(cfg_IsNodeIREmpty(NodeOf(l3))) << "a return";
}

TEST_F(CfgBuildTest, CaseLabelWithADebugPositionKeepsTheNodeInFront)
{
    auto* l1 = Label();
    auto* lcase = Label();
    auto* stmt = Label();
    auto* ldef = Label();
    wuq_SetOperLabelAttr(stmt, WUQ_LABEL_DEBUG_STOP);
    End(l1);
    Place(l1);
    Switch({{1, lcase}}, ldef);
    Place(lcase);
    End(stmt);
    Place(ldef);
    End(stmt);
    Place(stmt);
    Ret(nullptr);
    ASSERT_NE(Build(), nullptr);

    void* c = NodeOf(lcase);
    EXPECT_TRUE(cfg_IsNodeIREmpty(c));
    EXPECT_TRUE(cfg_DoesNodeContainDbgInfo(c));
    EXPECT_FALSE(cfg_IsNodeEmpty(c));
    EXPECT_TRUE(cfg_DoesNodeContainDbgInfo(NodeOf(stmt)));
    EXPECT_TRUE(cfg_IsOperEnterDbgLabel(stmt));
    EXPECT_FALSE(cfg_IsOperEnterDbgLabel(lcase));
}

// ---- Garbage collection -------------------------------------------------------------------------

TEST_F(CfgBuildTest, CollectingAFullyReachableGraphChangesNothing)
{
    ReturnBlock();
    ASSERT_NE(Build(), nullptr);
    EXPECT_EQ(cfg_CollectGarbage(graph, nullptr), 0);
    EXPECT_EQ(graph_GetNodesNumber(graph), 3);
}

TEST_F(CfgBuildTest, NodeReachedOnlyByUCFEdgeIsGarbageUnlessMarked)
{
    struct Case {
        uint32_t mark;
        int nodes_left;
    } const cases[] = {{0, 3}, {CFG_NODE_FLAG_KEEP_FORM, 5}, {CFG_NODE_FLAG_KEEP_UCF, 5}};
    for (const Case& c : cases) {
        auto* l1 = ReturnBlock();
        ASSERT_NE(Build(), nullptr);
        // A cycle of two nodes that only a UCF edge enters: the redirect path for their edges.
        void* a = Bare();
        void* b = Bare();
        Edge(a, b, CFG_EDGE_SIMPLE);
        Edge(b, a, CFG_EDGE_SIMPLE);
        Edge(b, NodeOf(l1), CFG_EDGE_SIMPLE);
        cfg_SetNodeFlag(a, c.mark, 1);
        void* ucf = Edge(cfg_GetGraphStart(graph), a, CFG_EDGE_UCF);
        (void)ucf;
        EXPECT_EQ(cfg_CollectGarbage(graph, nullptr), c.mark == 0 ? 1 : 0) << c.mark;
        EXPECT_EQ(graph_GetNodesNumber(graph), c.nodes_left) << c.mark;
        EXPECT_EQ(Preds(NodeOf(l1)).size(), c.mark == 0 ? 1u : 2u) << c.mark;
        DropGraph();
        proc = NewTestProc(module, "next");
        last = wuq_InitProcOper(proc);
    }
}

TEST_F(CfgBuildTest, DeletingTheLastGlobalEntryClearsItsState)
{
    auto* l1 = ReturnBlock();
    ASSERT_NE(Build(), nullptr);
    void* orphan = Bare();
    cfg_SetNodeFlag(orphan, CFG_NODE_FLAG_GLOBAL_ENTRY, 1);
    Edge(orphan, NodeOf(l1), CFG_EDGE_SIMPLE);
    SetProcState(CFG_PROC_STATE_GLOBAL_ENTRIES, 1);
    // A live landing-pad node does not set a state that was clear.
    cfg_SetNodeFlag(NodeOf(l1), CFG_NODE_FLAG_LANDING_PAD, 1);
    SetProcState(CFG_PROC_STATE_LANDING_PADS, 0);
    EXPECT_EQ(cfg_CollectGarbage(graph, nullptr), 1);
    EXPECT_EQ(State(CFG_PROC_STATE_GLOBAL_ENTRIES), 0u);
    EXPECT_EQ(State(CFG_PROC_STATE_LANDING_PADS), 0u);
}

TEST_F(CfgBuildTest, UnreachableNodesAreToldToTheCorrectors)
{
    static std::vector<void*> told_nodes;
    static std::vector<void*> told_edges;
    told_nodes.clear();
    told_edges.clear();
    auto* l1 = ReturnBlock();
    ASSERT_NE(Build(), nullptr);
    void* orphan = Bare();
    void* e = Edge(orphan, NodeOf(l1), CFG_EDGE_SIMPLE);
    cfg_SetTransformCorrector(graph, CFG_TRANSFORM_DELETE_UNREACH_NODE,
                              [](void* n, void*) { told_nodes.push_back(n); });
    cfg_SetTransformCorrector(graph, CFG_TRANSFORM_DELETE_UNREACH_EDGE,
                              [](void* x, void*) { told_edges.push_back(x); });
    EXPECT_EQ(cfg_CollectGarbage(graph, nullptr), 1);
    EXPECT_EQ(told_nodes, std::vector<void*>{orphan});
    EXPECT_EQ(told_edges, std::vector<void*>{e});
}

TEST_F(CfgBuildTest, CallingNodesGiveTheirSuccessorsGlobalEntries)
{
    auto* l1 = Label();
    auto* l2 = Label();
    End(l1);
    Place(l1);
    CallOf(NewCallee("h"));
    End(l2);
    Place(l2);
    Ret(nullptr);
    ASSERT_NE(Build(), nullptr);
    void* succ = NodeOf(l2);
    cfg_AddGlobEntersForCalls(graph);
    EXPECT_FALSE(cfg_IsNodeGlobalEntry(succ)) << "without global entries nothing changes";

    SetProcState(CFG_PROC_STATE_GLOBAL_ENTRIES, 1);
    cfg_AddGlobEntersForCalls(graph);
    EXPECT_TRUE(cfg_IsNodeGlobalEntry(succ));
    auto p = Preds(succ);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(cfg_GetEdgeType(p[0]), CFG_EDGE_UCF);
    EXPECT_EQ(cfg_GetEdgeSource(p[0]), cfg_GetGraphStart(graph));
    // Marked once: a second pass adds no edge.
    cfg_AddGlobEntersForCalls(graph);
    EXPECT_EQ(Preds(succ).size(), 2u);
}

// A loop h -> a -> h with an exit h -> out, in a hand-made loop tree.
class CfgLoopGcTest : public CfgBuildTest {
protected:
    void* loop = nullptr;
    void *h = nullptr, *a = nullptr, *out = nullptr, *back = nullptr;

    void BuildLoop()
    {
        auto* lh = Label();
        auto* la = Label();
        auto* lo = Label();
        End(lh);
        Place(lh);
        Branch(Cmp(Read(Var("i")), Const(4)), la, lo);
        Place(la);
        auto* end = End(lh);
        Place(lo);
        Ret(nullptr);
        ASSERT_NE(Build(), nullptr);
        h = NodeOf(lh);
        a = NodeOf(la);
        out = NodeOf(lo);
        back = end->arg3;
        tree = cfg_InitLoopTree(graph);
        root = cfg_NewLoop(tree);
        cfg_SetLoopTreeRoot(tree, root);
        for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n))
            cfg_SetNodeLoop(n, root);
        loop = cfg_NewLoop(tree);
        graph_MakeEdgeInStdSpace(root, loop, CFG_SPACE_LOOP);
        cfg_LinkLoopWithSource(loop, h);
        cfg_SetNodeLoop(a, loop);
        cfg_SetEdgeFlag(back, CFG_EDGE_FLAG_BACK, 1);
    }
};

TEST_F(CfgLoopGcTest, LoopWithItsCycleStays)
{
    BuildLoop();
    cfg_SetLoopReducible(loop, 1);
    EXPECT_EQ(cfg_CollectGarbage(graph, nullptr), 0);
    EXPECT_EQ(cfg_GetLoopHead(loop), h);
    EXPECT_TRUE(cfg_IsNodeLoopHead(h));
    EXPECT_TRUE(cfg_IsEdgeBack(back));
}

TEST_F(CfgLoopGcTest, IrreducibleLoopKeepsOnlyBackEdgesItsHeadReaches)
{
    BuildLoop();
    // A second latch in the loop that the head does not reach inside the loop.
    void* b = Bare();
    cfg_SetNodeLoop(b, loop);
    Edge(cfg_GetGraphStart(graph), b, CFG_EDGE_SIMPLE);
    void* other = Edge(b, h, CFG_EDGE_SIMPLE);
    cfg_SetEdgeFlag(other, CFG_EDGE_FLAG_BACK, 1);
    EXPECT_EQ(cfg_CollectGarbage(graph, nullptr), 0);
    EXPECT_TRUE(cfg_IsEdgeBack(back));
    EXPECT_FALSE(cfg_IsEdgeBack(other));
    EXPECT_EQ(cfg_GetLoopHead(loop), h);

    unsigned m = graph_NewMarker(graph);
    cfg_MarkLoopBody(loop, m);
    EXPECT_TRUE(graph_IsNodeMarked(h, m));
    EXPECT_TRUE(graph_IsNodeMarked(a, m));
    EXPECT_FALSE(graph_IsNodeMarked(b, m));
    EXPECT_FALSE(graph_IsNodeMarked(out, m));
    graph_FreeMarker(graph, m);
}

TEST_F(CfgLoopGcTest, LoopThatLostItsBackEdgeIsDissolved)
{
    BuildLoop();
    cfg_SetLoopReducible(loop, 1);
    cfg_SetEdgeFlag(back, CFG_EDGE_FLAG_BACK, 0);
    cfg_CollectGarbage(graph, nullptr);
    EXPECT_EQ(graph_GetNodesNumber(tree), 1) << "only the root is left";
    for (void* n : {h, a, out})
        EXPECT_EQ(cfg_GetNodeLoop(n), root);
    EXPECT_FALSE(cfg_IsNodeLoopHead(h));
    EXPECT_DEATH(cfg_GetLoopHead(loop), "stale loop reference");
}

TEST_F(CfgLoopGcTest, LoopNodesTableListsEachLoopsOwnNodesHeadFirst)
{
    BuildLoop();
    mem_Pool_r* pool = list_NewPool(0);
    hash_Table_r* table = cfg_MakeProcLoopNodesTable(graph, root, pool);
    EXPECT_EQ(hash_FindRef(table, root), nullptr);
    hash_Entry_r* e = hash_FindRef(table, loop);
    ASSERT_NE(e, nullptr);
    std::vector<void*> nodes;
    for (list_Unit_r* u = list_First((list_Unit_r*)e->val.ref); u != nullptr; u = u->next)
        nodes.push_back(list_GetRef(u));
    EXPECT_EQ(nodes, (std::vector<void*>{h, a}));
    hash_DeleteTable(table);
    list_DeletePool(pool);
}

// ---- Infinite loops -----------------------------------------------------------------------------

class CfgInfLoopTest : public CfgBuildTest {
protected:
    static void MarkBack(void* from, void* to)
    {
        for (void* e = cfg_GetNodeFirstSucc(from); e != nullptr; e = cfg_GetNextSucc(e))
            if (cfg_GetEdgeTarget(e) == to) cfg_SetEdgeFlag(e, CFG_EDGE_FLAG_BACK, 1);
    }
    // The node of a block that only jumps to itself, made a loop of its own under the root.
    void* SpinLoop(void* spin)
    {
        void* s = NodeOf(spin);
        Loop(root, s, {s});
        MarkBack(s, s);
        return s;
    }
};

TEST_F(CfgInfLoopTest, GraphWhoseNodesAllReachTheStopIsLeftAlone)
{
    ReturnBlock();
    ASSERT_NE(Build(), nullptr);
    int nodes = graph_GetNodesNumber(graph);
    EXPECT_EQ(cfo_EliminateInfiniteLoops(graph), 0);
    EXPECT_EQ(graph_GetNodesNumber(graph), nodes);
}

TEST_F(CfgInfLoopTest, TwoEndlessLoopsShareOneReturnNode)
{
    auto* l1 = Label();
    auto* spin1 = Label();
    auto* l2 = Label();
    auto* spin2 = Label();
    auto* out = Label();
    End(l1);
    Place(l1);
    Branch(Cmp(Read(Var("x")), Const(0)), spin1, l2);
    Place(l2);
    Branch(Cmp(Read(Var("y")), Const(0)), spin2, out);
    Place(spin1);
    End(spin1);
    Place(spin2);
    End(spin2);
    Place(out);
    Ret(nullptr);
    ASSERT_NE(Build(), nullptr);
    NewTree();
    void* s1 = SpinLoop(spin1);
    void* s2 = SpinLoop(spin2);
    int nodes = graph_GetNodesNumber(graph);
    ASSERT_FALSE(AllReachStop());

    EXPECT_EQ(cfo_EliminateInfiniteLoops(graph), 1);
    EXPECT_TRUE(AllReachStop());
    // One new node per loop and one shared return node.
    EXPECT_EQ(graph_GetNodesNumber(graph), nodes + 3);
    void* rets[2];
    int i = 0;
    for (void* s : {s1, s2}) {
        auto succ = Succs(s);
        ASSERT_EQ(succ.size(), 1u);
        void* latch = cfg_GetEdgeTarget(succ[0]);
        EXPECT_FALSE(cfg_IsEdgeBack(succ[0]));
        EXPECT_EQ(cfg_GetNodeType(latch), CFG_NODE_IF);
        void* fict = nullptr;
        for (void* e : Succs(latch)) {
            if (cfg_GetEdgeTarget(e) == s)
                EXPECT_TRUE(cfg_IsEdgeBack(e));
            else
                fict = e;
        }
        ASSERT_NE(fict, nullptr);
        EXPECT_TRUE(cfg_IsEdgeFict(fict));
        rets[i++] = cfg_GetEdgeTarget(fict);
    }
    EXPECT_EQ(rets[0], rets[1]);
    EXPECT_EQ(cfg_GetNodeType(rets[0]), CFG_NODE_RETURN);
    EXPECT_EQ(cfg_GetEdgeTarget(Succs(rets[0])[0]), cfg_GetGraphStop(graph));
    // The loops now have exits: nothing more to do.
    EXPECT_EQ(cfo_EliminateInfiniteLoops(graph), 0);
}

TEST_F(CfgInfLoopTest, BlackHoleExitsGetAReturnNodeOfTheirOwn)
{
    auto* l1 = Label();
    auto* spin1 = Label();
    auto* spin2 = Label();
    End(l1);
    Place(l1);
    Branch(Cmp(Read(Var("x")), Const(0)), spin1, spin2);
    Place(spin1);
    End(spin1);
    Place(spin2);
    End(spin2);
    CloseChain();
    ASSERT_NE(Build(), nullptr);
    NewTree();
    void* s1 = SpinLoop(spin1);
    void* s2 = SpinLoop(spin2);
    cfg_SetNodeFlag(s1, CFG_NODE_FLAG_BLACK_HOLE, 1);
    SetProcState(65, 1);

    EXPECT_EQ(cfo_EliminateInfiniteLoops(graph), 1);
    EXPECT_TRUE(AllReachStop());
    auto exit_of = [&](void* spin) -> void* {
        void* latch = cfg_GetEdgeTarget(Succs(spin)[0]);
        for (void* e : Succs(latch))
            if (cfg_IsEdgeFict(e)) return cfg_GetEdgeTarget(e);
        return nullptr;
    };
    void* r1 = exit_of(s1);
    void* r2 = exit_of(s2);
    ASSERT_NE(r1, nullptr);
    ASSERT_NE(r2, nullptr);
    EXPECT_NE(r1, r2);
    EXPECT_TRUE(cfg_IsNodeBlackHole(r1));
    EXPECT_FALSE(cfg_IsNodeBlackHole(r2));
    EXPECT_EQ(cfg_GetNodeType(r1), CFG_NODE_RETURN);
}

TEST_F(CfgInfLoopTest, EndlessLoopWithoutALoopTreeGetsOneBuilt)
{
    auto* spin = Label();
    End(spin);
    Place(spin);
    End(spin);
    CloseChain();
    ASSERT_NE(Build(), nullptr);
    void* s = NodeOf(spin);
    ASSERT_EQ(cfg_GetGraphLoopTree(graph), nullptr);
    EXPECT_EQ(cfo_EliminateInfiniteLoops(graph), 1);
    EXPECT_TRUE(AllReachStop());
    void* tree = cfg_GetGraphLoopTree(graph);
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(cfg_IsNodeLoopHead(s));
    EXPECT_NE(cfg_GetNodeLoop(s), cfg_GetLoopTreeRoot(tree));
    EXPECT_EQ(irck_CheckBody(proc, graph), "");
}

TEST_F(CfgInfLoopTest, InnerEndlessLoopGetsTheExitAndItsOuterLoopNone)
{
    auto* outer = Label();
    auto* latch = Label();
    auto* inner = Label();
    End(outer);
    Place(outer);
    Branch(Cmp(Read(Var("x")), Const(0)), inner, latch);
    Place(latch);
    End(outer);
    Place(inner);
    End(inner);
    CloseChain();
    ASSERT_NE(Build(), nullptr);
    NewTree();
    void* o = NodeOf(outer);
    void* x = NodeOf(latch);
    void* in = NodeOf(inner);
    void* lo = Loop(root, o, {o, x});
    void* li = Loop(lo, in, {in});
    MarkBack(x, o);
    MarkBack(in, in);
    int nodes = graph_GetNodesNumber(graph);

    EXPECT_EQ(cfo_EliminateInfiniteLoops(graph), 1);
    EXPECT_TRUE(AllReachStop());
    // One node on the inner back edge, one return node; the outer loop keeps its back edge as is.
    EXPECT_EQ(graph_GetNodesNumber(graph), nodes + 2);
    void* split = cfg_GetEdgeTarget(Succs(in)[0]);
    EXPECT_EQ(cfg_GetNodeLoop(split), li);
    EXPECT_EQ(Succs(x).size(), 1u);
    EXPECT_EQ(cfg_GetEdgeTarget(Succs(x)[0]), o);
}

} // namespace
