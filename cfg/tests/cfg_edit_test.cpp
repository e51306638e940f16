// Graph edits over wuq procedures: edge redirection, empty nodes, node splitting, deletion,
// isolation, empty-node removal, joining, the clean-up sweeps and the if/simple conversions.
// Graphs are built from real wuq bodies, and where the body stays runnable the edited body must
// still compute what it computed before.
#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "cfg/cfg_build.h"
#include "cfg/cfg_content.h"
#include "cfg/cfg_convert.h"
#include "cfg/cfg_corrector.h"
#include "cfg/cfg_delete.h"
#include "cfg/cfo_phases.h"
#include "cfg/cfg_edge.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_dom.h"
#include "cfg/cfg_loop.h"
#include "cfg/cfg_loopborder.h"
#include "cfg/cfg_looplist.h"
#include "cfg/cfg_looptree.h"
#include "cfg/cfg_order.h"
#include "cfg/cfg_loopnest.h"
#include "cfg/cfg_operquery.h"
#include "cfg/cfg_sizelimit.h"
#include "cfg/cfg_split.h"
#include "cfg/cfg_ucf.h"
#include "cfg/tests/cfg_test_fixture.h"
#include "support/graph.h"
#include "support/hash.h"
#include "wuq/wuq_landpad.h"
#include "wuq/wuq_procoper.h"
#include "wuq/wuq_objname.h"

namespace {

// What the correctors were told, kind by kind.
struct Told {
    int kind;
    void* first;
    void* second;
};
std::vector<Told> g_told;
template <int K>
void Record(void* a, void* b)
{
    g_told.push_back({K, a, b});
}

class CfgEditTest : public CfgTest {
protected:
    void SetUp() override
    {
        CfgTest::SetUp();
        cfg_SetCurrentProcWUQ(1);
        g_told.clear();
    }
    void TearDown() override
    {
        if (check_after && graph != nullptr) {
            EXPECT_EQ(CheckNodes(), "") << "after the edit";
        }
        CfgTest::TearDown();
    }
    // Cleared by the few edits that leave mending the body to their caller.
    bool check_after = true;

    void Watch(cfg_TransformType_t kind, cfg_TransformCorrector_t f)
    {
        cfg_SetTransformCorrector(graph, kind, f);
    }
    int CountTold(int kind) const
    {
        int n = 0;
        for (const Told& t : g_told)
            n += t.kind == kind;
        return n;
    }

    // Empty when every node's block is well formed (see irck_CheckBody). Building the graph
    // cuts the chain into blocks, so the check walks the graph.
    std::string CheckNodes() const { return irck_CheckBody(proc, graph); }
    // Lays the blocks out again in the given order (block starts, the start block first, the
    // exit block last), as a procedure whose chain is kept whole.
    void RelinkChain(std::vector<void*> starts)
    {
        for (size_t i = 0; i + 1 < starts.size(); i++)
            wuq_LinkOpers(wuq_AsOper(starts[i])->partner, starts[i + 1]);
        SetProcState(CFG_PROC_STATE_RELINK, 0);
    }

    static void SetCounts(void* e, double counter, double prob)
    {
        cfg_SetEdgeCounter(e, counter);
        cfg_SetEdgeProb(e, prob);
    }

    // start -> l1 -> l2 -> l3 (return): l1 reads x and calls g, l2 adds one to y.
    struct Chain {
        wuq_Oper_r *l1, *l2, *l3, *call, *write, *add, *end1, *end2;
        void *n1, *n2, *n3;
    };
    Chain BuildChain()
    {
        Chain c{};
        void* y = Var("y");
        c.l1 = Label();
        c.l2 = Label();
        c.l3 = Label();
        End(c.l1);
        Place(c.l1);
        c.call = Call({Read(Var("x"))});
        c.write = Write(y, c.call);
        c.end1 = End(c.l2);
        Place(c.l2);
        c.add = Arith(WUQ_OPER_ADD_I, Read(y), Const(1));
        Write(y, c.add);
        c.end2 = End(c.l3);
        Place(c.l3);
        Ret(Read(y));
        EXPECT_NE(Build(), nullptr);
        c.n1 = NodeOf(c.l1);
        c.n2 = NodeOf(c.l2);
        c.n3 = NodeOf(c.l3);
        return c;
    }

    // start -> l1 (INVOKE g, result stored) -> next, exception edge to the landing pad lpad.
    struct Invoke {
        wuq_Oper_r *l1, *next, *lpad, *inv, *end;
        void *n, *normal, *exc;
    };
    Invoke BuildInvoke()
    {
        Invoke v{};
        void* y = Var("y");
        v.l1 = Label();
        v.next = Label();
        v.lpad = Label();
        wuq_SetOperLabelLandingPad(v.lpad, 1);
        End(v.l1);
        Place(v.l1);
        v.inv = Add(wuq_MakeOperInvoke(callee, 1, v.lpad, last));
        Write(y, v.inv);
        v.end = End(v.next);
        Place(v.lpad);
        End(v.next);
        Place(v.next);
        Ret(nullptr);
        EXPECT_NE(Build(), nullptr);
        v.n = NodeOf(v.l1);
        v.normal = EdgeTo(v.n, NodeOf(v.next));
        v.exc = EdgeTo(v.n, NodeOf(v.lpad));
        return v;
    }

    // start -> l1 (i += 1) -> l2 (i < 10 ? l1 : l3) -> l3 (return i); l2 -> l1 is the back edge.
    struct LoopBody {
        wuq_Oper_r *l1, *l2, *l3, *branch;
        void *n1, *n2, *n3, *back;
    };
    LoopBody BuildLoop()
    {
        LoopBody b{};
        void* i = Var("i");
        b.l1 = Label();
        b.l2 = Label();
        b.l3 = Label();
        End(b.l1);
        Place(b.l1);
        Write(i, Arith(WUQ_OPER_ADD_I, Read(i), Const(1)));
        End(b.l2);
        Place(b.l2);
        b.branch = Branch(Cmp(Read(i), Const(10)), b.l1, b.l3);
        Place(b.l3);
        Ret(Read(i));
        EXPECT_NE(Build(), nullptr);
        b.n1 = NodeOf(b.l1);
        b.n2 = NodeOf(b.l2);
        b.n3 = NodeOf(b.l3);
        b.back = EdgeTo(b.n2, b.n1);
        cfg_SetEdgeFlag(b.back, CFG_EDGE_FLAG_BACK, 1);
        return b;
    }
};

// ---- Redirection -------------------------------------------------------------------------------

TEST_F(CfgEditTest, RedirectionRenamesTheLabelOfTheOperationThatRealisesTheEdge)
{
    LoopBody b = BuildLoop();
    Run_r before = Exec();
    void* start = cfg_GetGraphStart(graph);
    void* e_start = cfg_GetNodeFirstSucc(start);
    void* e_exit = EdgeTo(b.n2, b.n3);
    SetCounts(e_exit, 7, 0.25);

    // A BRANCH label, then an END, each moved and moved back.
    EXPECT_EQ(cfg_ChangeEdgeSucc(e_exit, b.n1), b.n3);
    EXPECT_EQ(wuq_GetOperLabelList(b.branch)->next->label, b.l1);
    EXPECT_EQ(cfg_GetEdgeTarget(e_exit), b.n1);
    EXPECT_EQ(cfg_GetEdgeCounter(e_exit), 7);
    EXPECT_EQ(cfg_GetEdgeProb(e_exit), 0.25);
    cfg_ChangeEdgeSucc(e_exit, b.n3);
    EXPECT_EQ(cfg_ChangeEdgeSucc(e_start, b.n2), b.n1);
    EXPECT_EQ(wuq_AsOper(cfg_GetNodeLastOper(start))->arg2, b.l2);
    cfg_ChangeEdgeSucc(e_start, b.n1);
    EXPECT_EQ(Exec(), before);

    // A UCF edge has no operation: nothing in the body changes.
    void* ucf = cfg_MakeUCFEdge(b.n2, nullptr);
    std::vector<unsigned> names = Names();
    cfg_ChangeEdgeSucc(ucf, b.n3);
    EXPECT_EQ(cfg_GetEdgeTarget(ucf), b.n3);
    EXPECT_EQ(wuq_AsOper(cfg_GetNodeLastOper(start))->arg2, b.l1);
    EXPECT_EQ(Names(), names);

    // A list of edges: the first one's former successor answers, and the list is consumed.
    list_Unit_r* list = list_New(nullptr);
    list_InsRefDir(list, 0, e_start);
    list_InsRefDir(list, 0, ucf);
    EXPECT_EQ(cfg_ChangeEdgeListSucc(list, b.n2, nullptr), b.n1);
    EXPECT_EQ(cfg_GetEdgeTarget(ucf), b.n2);
    EXPECT_EQ(wuq_AsOper(cfg_GetNodeLastOper(start))->arg2, b.l2);
    EXPECT_EQ(cfg_ChangeEdgeListSucc(nullptr, b.n2, nullptr), nullptr);
}

TEST_F(CfgEditTest, RedirectingAnExceptionEdgeChangesTheLandingPadNotTheJump)
{
    Invoke v = BuildInvoke();
    cfg_ChangeEdgeSucc(v.exc, NodeOf(v.next));
    EXPECT_EQ(wuq_GetOperInvokeLpadLabel(v.inv), v.next);
    EXPECT_EQ(v.end->arg2, v.next);
    cfg_ChangeEdgeSucc(v.normal, NodeOf(v.lpad));
    EXPECT_EQ(v.end->arg2, v.lpad);
    EXPECT_EQ(wuq_GetOperInvokeLpadLabel(v.inv), v.next);
}

TEST_F(CfgEditTest, MovePredsRoutesEveryPredecessorToTheTarget)
{
    LoopBody b = BuildLoop();
    EXPECT_EQ(cfg_MovePreds(b.n1, b.n3, nullptr), b.n1);
    EXPECT_TRUE(Preds(b.n1).empty());
    EXPECT_EQ(Preds(b.n3).size(), 3u);
    EXPECT_EQ(wuq_AsOper(cfg_GetNodeLastOper(cfg_GetGraphStart(graph)))->arg2, b.l3);
    EXPECT_EQ(wuq_GetOperLabelList(b.branch)->label, b.l3);
}

// ---- Empty nodes and nodes on edges -------------------------------------------------------------

TEST_F(CfgEditTest, EmptyNodeInFrontTakesCountsByTheProfileState)
{
    struct Case {
        bool profile;
        double counter;
        double node, edge, prob;
    } cases[] = {
        {true, -1.0, -1.0, -1.0, -1.0},
        {true, 50.0, 0.0, 0.0, 1.0},
        {false, 50.0, -1.0, -1.0, 1.0},
    };
    Chain c = BuildChain();
    cfg_SetNodeTemperature(c.n2, CFG_NODE_T_HOT);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.counter);
        SetProcState(CFG_PROC_STATE_PROFILE, k.profile);
        cfg_SetNodeCounter(c.n2, k.counter);
        void* p = cfg_AppendEmptyNodeWithEdge(c.n2, nullptr);
        void* e = cfg_GetNodeFirstSucc(p);
        EXPECT_EQ(cfg_GetEdgeTarget(e), c.n2);
        EXPECT_EQ(cfg_GetNodeType(p), CFG_NODE_SIMPLE);
        EXPECT_EQ(wuq_AsOper(cfg_GetNodeLastOper(p))->arg2, c.l2);
        EXPECT_EQ(cfg_GetNodeCounter(p), k.node);
        EXPECT_EQ(cfg_GetEdgeCounter(e), k.edge);
        EXPECT_EQ(cfg_GetEdgeProb(e), k.prob);
        EXPECT_EQ(cfg_GetNodeTemperature(p), CFG_NODE_T_HOT);
        EXPECT_EQ(cfg_GetNodeLoop(p), nullptr);
    }
}

TEST_F(CfgEditTest, NewReturnNodeLeadsToTheStopWithProbabilityZero)
{
    BuildChain();
    NewTree();
    void* r = cfg_NewReturnNode(graph, nullptr);
    EXPECT_EQ(cfg_GetNodeType(r), CFG_NODE_RETURN);
    void* e = cfg_GetNodeFirstSucc(r);
    EXPECT_EQ(cfg_GetEdgeTarget(e), cfg_GetGraphStop(graph));
    EXPECT_EQ(cfg_GetEdgeType(e), CFG_EDGE_RETURN);
    EXPECT_EQ(cfg_GetEdgeProb(e), 0.0);
    EXPECT_FALSE(cfg_IsEdgeBack(e));
    EXPECT_EQ(cfg_GetNodeLoop(r), root);
}

TEST_F(CfgEditTest, NodeOnABackEdgeTakesTheBackEdgeBitAndTheEdgeCounts)
{
    LoopBody b = BuildLoop();
    NewTree();
    void* loop = Loop(root, b.n1, {b.n1, b.n2});
    Run_r before = Exec();
    Watch(CFG_TRANSFORM_INSERT_NODE_ON_EDGE, Record<CFG_TRANSFORM_INSERT_NODE_ON_EDGE>);
    SetCounts(b.back, 9, 0.9);
    cfg_SetEdgeFlag(b.back, CFG_EDGE_FLAG_REGION_BREAK, 1);
    cfg_SetNodeTemperature(b.n1, CFG_NODE_T_HOT);

    void* p = cfg_InsertNewNodeOnEdge(b.back);
    void* out = cfg_GetNodeFirstSucc(p);
    EXPECT_EQ(cfg_GetEdgeTarget(b.back), p);
    EXPECT_EQ(cfg_GetEdgeTarget(out), b.n1);
    EXPECT_EQ(wuq_GetOperLabelList(b.branch)->label, cfg_GetNodeFirstOper(p));
    EXPECT_FALSE(cfg_IsEdgeBack(b.back));
    EXPECT_TRUE(cfg_IsEdgeBack(out));
    EXPECT_TRUE(cfg_IsEdgeRegionBreak(out));
    EXPECT_EQ(cfg_GetNodeLoop(p), loop);
    EXPECT_EQ(cfg_GetNodeCounter(p), 9);
    EXPECT_EQ(cfg_GetEdgeCounter(out), 9);
    EXPECT_EQ(cfg_GetEdgeProb(out), 1.0);
    EXPECT_EQ(cfg_GetEdgeProb(b.back), 0.9);
    EXPECT_EQ(cfg_GetNodeTemperature(p), CFG_NODE_T_HOT);
    ASSERT_EQ(g_told.size(), 1u);
    EXPECT_EQ(g_told[0].first, b.back);
    EXPECT_EQ(Exec(), before);
}

TEST_F(CfgEditTest, EditsThatCannotBeRealisedAreInternalErrors)
{
    Invoke v = BuildInvoke();
    void* pad = NodeOf(v.lpad);
    EXPECT_DEATH(cfg_AppendEmptyNodeWithEdge(pad, nullptr),
                 "internal compiler error: empty node put before a landing pad");
    EXPECT_DEATH(cfg_SplitNodeByOper(pad, wuq_AsOper(cfg_GetNodeLastOper(pad)), nullptr, nullptr),
                 "internal compiler error: landing pad split");
    void* ucf = cfg_InitEdge(v.n, cfg_GetGraphStop(graph), CFG_SPACE_CONTROL);
    cfg_SetEdgeType(ucf, CFG_EDGE_UCF);
    EXPECT_DEATH(cfg_InsertNewNodeOnEdge(ucf),
                 "internal compiler error: edge into stop cannot take a new node");
    // A landing pad reached by a BRANCH cannot be cut loose: a label-list element is no INVOKE,
    // whatever its words hold.
    void* start = cfg_GetGraphStart(graph);
    wuq_Oper_r* start_end = wuq_AsOper(cfg_GetNodeLastOper(start));
    void* cond = wuq_MakeOperRead(Var("c"), 1, start_end->prev);
    wuq_LinkOpers(cond, start_end);
    void* br = cfg_Simple2If(start, pad, cond, 1, cond, -1.0);
    ((wuq_LabelEntry_r*)cfg_GetEdgeOper(br))->cfg_edge = (void*)((uintptr_t)WUQ_OPER_INVOKE << 16);
    EXPECT_DEATH(cfg_IsolateNode(pad, nullptr),
                 "internal compiler error: landing pad reached not by an INVOKE");
    // Nor by a plain jump.
    cfg_ConvertNode2Simple(start, br, 0, nullptr);
    EXPECT_DEATH(cfg_IsolateNode(pad, nullptr),
                 "internal compiler error: landing pad reached not by an INVOKE");
}

// ---- Splitting ---------------------------------------------------------------------------------

TEST_F(CfgEditTest, SplitMovesTheLaterOperationsAndTheEdgesToTheNewNode)
{
    // The call mark goes with the call.
    struct Case {
        bool at_call;
        bool mark_moves;
    } cases[] = {{true, true}, {false, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.at_call);
        TearDown();
        SetUp();
        Chain c = BuildChain();
        Run_r before = Exec();
        SetProcState(CFG_PROC_STATE_PROFILE, 1);
        cfg_SetNodeCounter(c.n1, 40);
        cfg_SetNodeFlag(c.n1, CFG_NODE_FLAG_CALL, 1);
        cfg_SetNodeFlag(c.n1, CFG_NODE_FLAG_MARK3, 1);
        void* old_edge = cfg_GetNodeFirstSucc(c.n1);

        void* m = cfg_SplitNodeByOper(c.n1, k.at_call ? c.call : c.write, nullptr, nullptr);
        EXPECT_EQ(CheckNodes(), "");
        EXPECT_EQ(Exec(), before);
        auto s = Succs(c.n1);
        ASSERT_EQ(s.size(), 1u);
        EXPECT_EQ(cfg_GetEdgeTarget(s[0]), m);
        EXPECT_EQ(wuq_AsOper(cfg_GetNodeLastOper(c.n1))->arg2, cfg_GetNodeFirstOper(m));
        EXPECT_EQ(cfg_GetNodeLastOper(m), c.end1);
        EXPECT_EQ(cfg_GetEdgeSource(old_edge), m);
        EXPECT_EQ(cfg_GetEdgeOper(old_edge), c.end1);
        EXPECT_EQ(c.end1->arg3, old_edge);
        EXPECT_EQ(cfg_GetNodeCounter(m), 40);
        EXPECT_EQ(cfg_GetEdgeCounter(s[0]), 40);
        EXPECT_EQ(cfg_GetEdgeProb(s[0]), 1.0);
        EXPECT_TRUE(cfg_GetNodeFlag(m, CFG_NODE_FLAG_MARK3));
        EXPECT_EQ(cfg_IsNodeCallMark(m) != 0, k.mark_moves);
        EXPECT_EQ(cfg_IsNodeCallMark(c.n1) != 0, !k.mark_moves);
    }
}

TEST_F(CfgEditTest, SplitWithAnUnknownCounterLeavesEverythingUnknown)
{
    Chain c = BuildChain();
    SetProcState(CFG_PROC_STATE_PROFILE, 1);
    void* m = cfg_SplitWUQNodeByOper(c.n2, c.add, nullptr);
    void* e = cfg_GetNodeFirstSucc(c.n2);
    EXPECT_EQ(cfg_GetNodeCounter(c.n2), -1.0);
    EXPECT_EQ(cfg_GetNodeCounter(m), -1.0);
    EXPECT_EQ(cfg_GetEdgeCounter(e), -1.0);
    EXPECT_EQ(cfg_GetEdgeProb(e), -1.0);
}

TEST_F(CfgEditTest, SplitAfterAnInvokeKeepsTheExceptionEdgeOnTheFirstPart)
{
    // The general split hands the normal edge's share to the new edge; the wuq form does not.
    for (bool wuq_form : {false, true}) {
        SCOPED_TRACE(wuq_form);
        TearDown();
        SetUp();
        Invoke v = BuildInvoke();
        cfg_SetNodeCounter(v.n, 100);
        SetCounts(v.normal, 90, 0.9);
        SetCounts(v.exc, 10, 0.1);
        void* m = wuq_form ? cfg_SplitWUQNodeByOper(v.n, v.end, nullptr)
                           : cfg_SplitNodeByOper(v.n, v.end, nullptr, nullptr);
        EXPECT_EQ(cfg_GetNodeType(v.n), CFG_NODE_IF);
        EXPECT_EQ(cfg_GetNodeType(m), CFG_NODE_SIMPLE);
        auto s = Succs(v.n);
        ASSERT_EQ(s.size(), 2u);
        EXPECT_EQ(cfg_GetEdgeTarget(s[0]), m);
        EXPECT_EQ(s[1], v.exc);
        EXPECT_EQ(cfg_GetEdgeSource(v.normal), m);
        EXPECT_EQ(cfg_GetEdgeType(v.normal), CFG_EDGE_SIMPLE);
        EXPECT_EQ(cfg_GetEdgeCounter(s[0]), wuq_form ? 100 : 90);
        EXPECT_EQ(cfg_GetEdgeProb(s[0]), wuq_form ? 1.0 : 0.9);
        EXPECT_EQ(cfg_GetNodeCounter(m), wuq_form ? 100 : 90);
        EXPECT_EQ(cfg_GetEdgeProb(v.normal), wuq_form ? 0.9 : 1.0);
    }
}

TEST_F(CfgEditTest, SplitAfterTheBlockStartMovesEveryOperationAndTheMarks)
{
    Chain c = BuildChain();
    Run_r before = Exec();
    cfg_SetNodeFlag(c.n1, CFG_NODE_FLAG_GLOBAL_ENTRY, 1);
    void* m = cfg_SplitNodeByBeg(c.n1, 1);
    EXPECT_EQ(wuq_AsOper(cfg_GetNodeFirstOper(c.n1))->next, cfg_GetNodeLastOper(c.n1));
    EXPECT_TRUE(cfg_IsNodeGlobalEntry(m));
    EXPECT_FALSE(cfg_IsNodeGlobalEntry(c.n1));
    EXPECT_EQ(CheckNodes(), "");
    EXPECT_EQ(Exec(), before);
}

// ---- Deletion and isolation --------------------------------------------------------------------

TEST_F(CfgEditTest, DeletingALoopHeadTellsTheCorrectorsAndFreesTheLoop)
{
    LoopBody b = BuildLoop();
    NewTree();
    void* loop = Loop(root, b.n1, {b.n1, b.n2});
    Watch(CFG_TRANSFORM_DELETE_LOOP, Record<CFG_TRANSFORM_DELETE_LOOP>);
    Watch(CFG_TRANSFORM_DELETE_NODE, Record<CFG_TRANSFORM_DELETE_NODE>);
    Watch(CFG_TRANSFORM_DELETE_EDGE, Record<CFG_TRANSFORM_DELETE_EDGE>);
    int nodes = graph_GetNodesNumber(graph);
    // The predecessors' ENDs keep naming the deleted block: redirecting them is the caller's.
    check_after = false;
    cfg_DeleteNode(b.n1, nullptr);
    EXPECT_EQ(graph_GetNodesNumber(graph), nodes - 1);
    EXPECT_EQ(cfg_GetLoopHead(loop), nullptr);
    ASSERT_GE(g_told.size(), 2u);
    EXPECT_EQ(g_told[0].kind, CFG_TRANSFORM_DELETE_LOOP);
    EXPECT_EQ(g_told[0].first, loop);
    EXPECT_EQ(g_told[1].kind, CFG_TRANSFORM_DELETE_NODE);
    EXPECT_EQ(CountTold(CFG_TRANSFORM_DELETE_EDGE), 3); // start and back edge in, one out
    EXPECT_TRUE(Preds(b.n2).empty());
    EXPECT_EQ(Succs(cfg_GetGraphStart(graph)).size(), 0u);
}

TEST_F(CfgEditTest, IsolationTurnsPlainEdgesIntoSelfLoopsAndDropsUCFEdges)
{
    Chain c = BuildChain();
    void* ucf = cfg_MakeUCFEdge(c.n2, nullptr);
    Watch(CFG_TRANSFORM_DELETE_EDGE, Record<CFG_TRANSFORM_DELETE_EDGE>);
    void* e = cfg_GetNodeFirstSucc(c.n1);
    EXPECT_EQ(cfg_IsolateNode(c.n2, nullptr), c.n2);
    EXPECT_TRUE(Preds(c.n2).empty());
    EXPECT_EQ(Succs(c.n2).size(), 1u);
    EXPECT_EQ(cfg_GetEdgeTarget(e), c.n1);
    EXPECT_EQ(c.end1->arg2, c.l1);
    ASSERT_EQ(g_told.size(), 1u);
    EXPECT_EQ(g_told[0].first, ucf);
}

TEST_F(CfgEditTest, IsolatingALandingPadDropsTheExceptionEdges)
{
    Invoke v = BuildInvoke();
    void* pad = NodeOf(v.lpad);
    cfg_IsolateNode(pad, nullptr);
    EXPECT_TRUE(Preds(pad).empty());
    EXPECT_EQ(Succs(v.n).size(), 1u);
    EXPECT_EQ(wuq_GetOperInvokeLpadLabel(v.inv), v.lpad);
}

TEST_F(CfgEditTest, DeletingASwitchEdgeTakesItsLabelAway)
{
    auto* l1 = Label();
    auto* la = Label();
    auto* lb = Label();
    End(l1);
    Place(l1);
    auto* sw = Switch({{1, la}}, lb);
    Place(la);
    End(lb);
    Place(lb);
    Ret(nullptr);
    ASSERT_NE(Build(), nullptr);
    Watch(CFG_TRANSFORM_DELETE_EDGE, Record<CFG_TRANSFORM_DELETE_EDGE>);
    void* to_a = EdgeTo(NodeOf(l1), NodeOf(la));
    cfg_DeleteEdge(to_a, nullptr);
    EXPECT_EQ(wuq_GetOperLabelList(sw)->label, lb);
    EXPECT_EQ(wuq_GetOperLabelList(sw)->next, nullptr);
    EXPECT_EQ(Succs(NodeOf(l1)).size(), 1u);
    EXPECT_EQ(g_told.size(), 1u);
    EXPECT_EQ(CheckNodes(), "");

    // The plain deletion leaves the label list alone, and mending it to its caller.
    check_after = false;
    cfg_DeleteEdgeSimple(EdgeTo(NodeOf(l1), NodeOf(lb)), nullptr);
    EXPECT_EQ(wuq_GetOperLabelList(sw)->label, lb);
    EXPECT_EQ(g_told.size(), 2u);
}

// ---- Empty-node removal ------------------------------------------------------------------------

// start -> l1 -> le (empty) -> l2 -> l3 (return).
struct EmptyBody {
    wuq_Oper_r *l1, *le, *l2, *end1;
    void *n1, *ne, *n2;
};

class CfgEmptyTest : public CfgEditTest {
protected:
    EmptyBody BuildEmpty()
    {
        EmptyBody b{};
        void* y = Var("y");
        b.l1 = Label();
        b.le = Label();
        b.l2 = Label();
        auto* l3 = Label();
        End(b.l1);
        Place(b.l1);
        Write(y, Arith(WUQ_OPER_ADD_I, Read(y), Const(2)));
        b.end1 = End(b.le);
        Place(b.le);
        End(b.l2);
        Place(b.l2);
        Write(y, Arith(WUQ_OPER_ADD_I, Read(y), Const(5)));
        End(l3);
        Place(l3);
        Ret(Read(y));
        EXPECT_NE(Build(), nullptr);
        b.n1 = NodeOf(b.l1);
        b.ne = NodeOf(b.le);
        b.n2 = NodeOf(b.l2);
        return b;
    }
};

TEST_F(CfgEmptyTest, RemovingAnEmptyNodeScalesItsIncomingCountsByItsOutgoingProbability)
{
    EmptyBody b = BuildEmpty();
    Run_r before = Exec();
    SetProcState(CFG_PROC_STATE_PROFILE, 1);
    void* in = cfg_GetNodeFirstPred(b.ne);
    SetCounts(in, 80, 1.0);
    void* out = cfg_GetNodeFirstSucc(b.ne);
    SetCounts(out, 40, 0.5);
    Watch(CFG_TRANSFORM_DELETE_NODE, Record<CFG_TRANSFORM_DELETE_NODE>);
    Watch(CFG_TRANSFORM_DELETE_EDGE, Record<CFG_TRANSFORM_DELETE_EDGE>);
    int nodes = graph_GetNodesNumber(graph);
    ASSERT_TRUE(cfg_IsNodeEmpty(b.ne));
    EXPECT_EQ(cfg_ExcludeEmptyNode(b.ne, nullptr), b.n2);
    // The incoming edges moved on before the node went: only its outgoing edge is deleted.
    ASSERT_EQ(g_told.size(), 2u);
    EXPECT_EQ(g_told[0].kind, CFG_TRANSFORM_DELETE_NODE);
    EXPECT_EQ(g_told[0].first, b.ne);
    EXPECT_EQ(g_told[1].kind, CFG_TRANSFORM_DELETE_EDGE);
    EXPECT_EQ(g_told[1].first, out);
    EXPECT_EQ(graph_GetNodesNumber(graph), nodes - 1);
    EXPECT_EQ(cfg_GetEdgeTarget(in), b.n2);
    EXPECT_EQ(b.end1->arg2, b.l2);
    EXPECT_EQ(cfg_GetEdgeCounter(in), 40);
    EXPECT_EQ(cfg_GetEdgeProb(in), 0.5);
    EXPECT_EQ(CheckNodes(), "");
    EXPECT_EQ(Exec(), before);
}

TEST_F(CfgEmptyTest, AnUnknownOutgoingProbabilityLeavesTheIncomingCountsAlone)
{
    EmptyBody b = BuildEmpty();
    SetProcState(CFG_PROC_STATE_PROFILE, 1);
    void* in = cfg_GetNodeFirstPred(b.ne);
    SetCounts(in, 80, -1.0);
    cfg_ExcludeEmptyNode(b.ne, nullptr);
    EXPECT_EQ(cfg_GetEdgeCounter(in), 80);
    EXPECT_EQ(cfg_GetEdgeProb(in), -1.0);
}

TEST_F(CfgEmptyTest, RemovingAnEmptyLatchMarksTheLoopsOwnEdgesAsBackEdges)
{
    // l2 heads a loop; the empty node le closes it from l2 itself and is entered from l1 too.
    EmptyBody b = BuildEmpty();
    void* from_l2 = cfg_InitEdge(b.n2, b.ne, CFG_SPACE_CONTROL);
    cfg_SetEdgeType(from_l2, CFG_EDGE_UCF);
    NewTree();
    Loop(root, b.n2, {b.n2, b.ne});
    cfg_SetEdgeFlag(cfg_GetNodeFirstSucc(b.ne), CFG_EDGE_FLAG_BACK, 1);
    void* from_l1 = EdgeTo(b.n1, b.ne);
    int changed = 0;
    cfg_ExcludeEmptyNodeWithIrredTest(b.ne, &changed);
    EXPECT_TRUE(cfg_IsEdgeBack(from_l2));
    EXPECT_FALSE(cfg_IsEdgeBack(from_l1));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(cfg_GetEdgeTarget(from_l1), b.n2);

    // The flag outlives the question until the next one clears it.
    EXPECT_EQ(cfg_IsLoopReducibilityMayChangeAfterEEN, 1);
}

TEST_F(CfgEmptyTest, IncludedEmptyNodeTakesTheChosenEdgesAndTheirCounts)
{
    EmptyBody b = BuildEmpty();
    void* from_n1 = EdgeTo(b.n1, b.ne);
    void* ucf = cfg_MakeUCFEdge(b.ne, nullptr);
    void* from_n2 = cfg_InitEdge(b.n2, b.ne, CFG_SPACE_CONTROL);
    cfg_SetEdgeType(from_n2, CFG_EDGE_UCF);
    cfg_SetEdgeFlag(from_n2, CFG_EDGE_FLAG_BACK, 1);
    SetCounts(from_n1, 10, 1.0);
    SetCounts(from_n2, 90, 0.5);
    SetCounts(ucf, 1, 1.0);
    cfg_SetNodeCounter(b.ne, 101);
    // Move the edge from l1 and the back edge from l2 (losing its bit); the UCF edge stays.
    hash_Table_r* set = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_INT, nullptr);
    hash_AddRef(set, from_n1, nullptr)->val.num = 1;
    hash_AddRef(set, from_n2, nullptr)->val.num = 1;
    hash_AddRef(set, ucf, nullptr)->val.num = 4;
    void* p = cfg_IncludeEmptyNode(b.ne, set, 1, nullptr);
    hash_DeleteTable(set);
    void* out = cfg_GetNodeFirstSucc(p);
    EXPECT_EQ(cfg_GetEdgeTarget(from_n1), p);
    EXPECT_EQ(cfg_GetEdgeTarget(from_n2), p);
    EXPECT_EQ(cfg_GetEdgeTarget(ucf), b.ne);
    EXPECT_TRUE(cfg_IsEdgeBack(ucf));
    EXPECT_EQ(b.end1->arg2, cfg_GetNodeFirstOper(p));
    EXPECT_FALSE(cfg_IsEdgeBack(from_n2));
    EXPECT_TRUE(cfg_IsEdgeBack(out));
    EXPECT_EQ(cfg_GetNodeCounter(p), 100);
    EXPECT_EQ(cfg_GetEdgeCounter(out), 100);
    EXPECT_EQ(cfg_GetNodeLoop(p), nullptr);
}

// ---- Joining -----------------------------------------------------------------------------------

TEST_F(CfgEditTest, JoinMergesTheSuccessorAndRaisesTheCounter)
{
    Chain c = BuildChain();
    Run_r before = Exec();
    Watch(CFG_TRANSFORM_JOIN_NODE, Record<CFG_TRANSFORM_JOIN_NODE>);
    Watch(CFG_TRANSFORM_DELETE_EDGE, Record<CFG_TRANSFORM_DELETE_EDGE>);
    cfg_SetNodeCounter(c.n1, 50);
    cfg_SetNodeCounter(c.n2, 80);
    void* joining = cfg_GetNodeFirstSucc(c.n1);
    void* out = cfg_GetNodeFirstSucc(c.n2);
    SetCounts(out, 80, 1.0);
    int nodes = graph_GetNodesNumber(graph);
    ASSERT_TRUE(cfg_IsNodeJoinable(c.n1, 0));
    EXPECT_EQ(cfg_JoinNode(c.n1), c.n1);
    EXPECT_EQ(graph_GetNodesNumber(graph), nodes - 1);
    EXPECT_EQ(cfg_GetNodeLastOper(c.n1), c.end2);
    EXPECT_EQ(c.end2->arg3, out);
    EXPECT_EQ(cfg_GetEdgeSource(out), c.n1);
    EXPECT_EQ(cfg_GetEdgeTarget(out), c.n3);
    EXPECT_EQ(cfg_GetNodeCounter(c.n1), 80);
    EXPECT_EQ(cfg_GetEdgeCounter(out), 50);
    // The join first, then the only edge that goes: the moved edges stay.
    ASSERT_EQ(g_told.size(), 2u);
    EXPECT_EQ(g_told[0].kind, CFG_TRANSFORM_JOIN_NODE);
    EXPECT_EQ(g_told[0].first, c.n1);
    EXPECT_EQ(g_told[0].second, c.n2);
    EXPECT_EQ(g_told[1].kind, CFG_TRANSFORM_DELETE_EDGE);
    EXPECT_EQ(g_told[1].first, joining);
    EXPECT_EQ(CheckNodes(), "");
    EXPECT_EQ(Exec(), before);
}

TEST_F(CfgEditTest, JoinOfABlockLaidElsewhereKeepsTheChainWhole)
{
    // Chain order l1, l3, l2, l4; l1 absorbs l2.
    void* y = Var("y");
    auto* l1 = Label();
    auto* l2 = Label();
    auto* l3 = Label();
    auto* l4 = Label();
    End(l1);
    Place(l1);
    Write(y, Arith(WUQ_OPER_ADD_I, Read(y), Const(2)));
    End(l2);
    Place(l3);
    Write(y, Arith(WUQ_OPER_MUL_I, Read(y), Const(3)));
    End(l4);
    Place(l2);
    Write(y, Arith(WUQ_OPER_ADD_I, Read(y), Const(7)));
    End(l3);
    Place(l4);
    Ret(Read(y));
    ASSERT_NE(Build(), nullptr);
    RelinkChain({proc->start_oper, l1, l3, l2, l4, proc->exit_enter});
    ASSERT_EQ(CheckBlocks(), "");
    Run_r before = Exec();
    ASSERT_TRUE(cfg_JoinNodeWithTest(NodeOf(l1), 1));
    EXPECT_EQ(CheckBlocks(), "");
    EXPECT_EQ(CheckNodes(), "");
    EXPECT_EQ(Exec(), before);
    EXPECT_EQ(wuq_AsOper(cfg_GetNodeLastOper(NodeOf(l1)))->arg2, l3);
}

TEST_F(CfgEditTest, JoinabilityRejectsEachSpoiler)
{
    enum Spoiler { NONE, LOOP_HEAD, NEVER_JOIN, GLOBAL_ENTRY, SECOND_PRED, OTHER_LOOP, REGION_BREAK,
                   TOO_BIG, REAL_CALL, REAL_CALL_NOT_ASKED, HARMLESS_CALL, DEBUG_LABEL };
    struct Case {
        Spoiler s;
        int joinable;
    } cases[] = {
        {NONE, 1},         {LOOP_HEAD, 0}, {NEVER_JOIN, 0},          {GLOBAL_ENTRY, 0},
        {SECOND_PRED, 0},  {OTHER_LOOP, 0}, {REGION_BREAK, 0},       {TOO_BIG, 0},
        {REAL_CALL, 0},    {REAL_CALL_NOT_ASKED, 1}, {HARMLESS_CALL, 1}, {DEBUG_LABEL, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.s);
        TearDown();
        SetUp();
        void* y = Var("y");
        auto* l1 = Label();
        auto* l2 = Label();
        auto* l3 = Label();
        if (k.s == DEBUG_LABEL) wuq_SetOperLabelAttr(l2, WUQ_LABEL_DEBUG_STOP);
        End(l1);
        Place(l1);
        if (k.s == REAL_CALL || k.s == REAL_CALL_NOT_ASKED) {
            Call({});
        } else if (k.s == HARMLESS_CALL) {
            wuq_SetObjAsmKind(callee, WUQ_ASM_STATEMENT);
            Call({});
        } else {
            Write(y, Const(1));
        }
        End(l2);
        Place(l2);
        Write(y, Const(2));
        End(l3);
        Place(l3);
        Ret(nullptr);
        ASSERT_NE(Build(), nullptr);
        void* a = NodeOf(l1);
        void* b = NodeOf(l2);
        switch (k.s) {
        case LOOP_HEAD: cfg_SetNodeFlag(b, CFG_NODE_FLAG_LOOP_HEAD, 1); break;
        case NEVER_JOIN: cfg_SetNodeJoinAttr(a, CFG_JOIN_ATTR_NEVER); break;
        case GLOBAL_ENTRY: cfg_SetNodeFlag(b, CFG_NODE_FLAG_GLOBAL_ENTRY, 1); break;
        case SECOND_PRED: cfg_MakeUCFEdge(b, nullptr); break;
        case OTHER_LOOP: NewTree(); Loop(root, b, {b}); break;
        case REGION_BREAK: cfg_SetEdgeFlag(cfg_GetNodeFirstSucc(a), CFG_EDGE_FLAG_REGION_BREAK, 1); break;
        case TOO_BIG: {
            cfg_Graph_r* g = cfg_GetGraphRec(graph);
            g->size_limits[0] = g->size_limits[1] = g->size_limits[2] = 3;
            break;
        }
        default: break;
        }
        EXPECT_EQ(cfg_IsNodeJoinable(a, k.s != REAL_CALL_NOT_ASKED), k.joinable);
    }
}

// The joining phase on wuq: a chain of blocks runs into its first block, the program computing
// what it did; a second run finds nothing more to join.
TEST_F(CfgEditTest, JoiningPhaseRunsChainsTogetherOnWuq)
{
    void* y = Var("y");
    auto* l1 = Label();
    auto* l2 = Label();
    auto* l3 = Label();
    End(l1);
    Place(l1);
    Write(y, Arith(WUQ_OPER_ADD_I, Read(y), Const(2)));
    End(l2);
    Place(l2);
    Write(y, Arith(WUQ_OPER_MUL_I, Read(y), Const(3)));
    End(l3);
    Place(l3);
    Write(y, Arith(WUQ_OPER_ADD_I, Read(y), Const(7)));
    Ret(Read(y));
    ASSERT_NE(Build(), nullptr);
    RelinkChain({proc->start_oper, l1, l2, l3, proc->exit_enter});
    ASSERT_EQ(CheckBlocks(), "");
    Run_r before = Exec();
    int nodes = graph_GetNodesNumber(graph);
    EXPECT_EQ(cfg_JoinNodesInProc(proc), 1u);
    EXPECT_EQ(graph_GetNodesNumber(graph), nodes - 2) << "l1 takes l2 and l3";
    EXPECT_EQ(CheckBlocks(), "");
    EXPECT_EQ(CheckNodes(), "");
    EXPECT_EQ(Exec(), before);
    EXPECT_EQ(cfg_JoinNodesInProc(proc), 0u);
}

TEST_F(CfgEditTest, SweepsRemoveEmptyNodesAndJoinChains)
{
    for (bool all_redundant : {false, true}) {
        SCOPED_TRACE(all_redundant);
        TearDown();
        SetUp();
        void* y = Var("y");
        auto* l1 = Label();
        auto* le = Label();
        auto* l2 = Label();
        End(l1);
        Place(l1);
        Write(y, Arith(WUQ_OPER_ADD_I, Read(y), Const(2)));
        End(le);
        Place(le);
        End(l2);
        Place(l2);
        Ret(Read(y));
        ASSERT_NE(Build(), nullptr);
        Run_r before = Exec();
        int nodes = graph_GetNodesNumber(graph);
        if (all_redundant) {
            EXPECT_EQ(cfg_ExcludeAllRedundantNodes(graph, nullptr), 1);
            // start, one merged return node, stop.
            EXPECT_EQ(graph_GetNodesNumber(graph), 3);
            EXPECT_EQ(cfg_ExcludeAllRedundantNodes(graph, nullptr), 0);
        } else {
            cfg_ExcludeAllEmptyNodes(graph, nullptr);
            EXPECT_EQ(graph_GetNodesNumber(graph), nodes - 1);
        }
        EXPECT_EQ(Exec(), before);
    }
}

TEST_F(CfgEditTest, LoopSweepJoinsTheLoopBody)
{
    LoopBody b = BuildLoop();
    NewTree();
    void* loop = Loop(root, b.n1, {b.n1, b.n2});
    cfg_SetEdgeFlag(b.back, CFG_EDGE_FLAG_BACK, 1);
    Run_r before = Exec();
    int nodes = graph_GetNodesNumber(graph);
    EXPECT_EQ(cfg_ExcludeLoopAllRedundantNodes(loop), 1);
    EXPECT_EQ(graph_GetNodesNumber(graph), nodes - 1);
    EXPECT_EQ(cfg_GetNodeType(b.n1), CFG_NODE_IF);
    EXPECT_EQ(cfg_GetEdgeTarget(b.back), b.n1);
    EXPECT_EQ(cfg_GetEdgeSource(b.back), b.n1);
    EXPECT_EQ(CheckNodes(), "");
    EXPECT_EQ(Exec(), before);
    EXPECT_EQ(cfg_ExcludeLoopAllRedundantNodes(loop), 0);
}

// ---- Conversions -------------------------------------------------------------------------------

TEST_F(CfgEditTest, Simple2IfSplitsTheCountAndPlacesTheTargetByThePattern)
{
    struct Case {
        int pattern;
        bool to_self; // null target: both edges lead to the old successor
        bool profile;
        double count;
        double new_counter, new_prob, old_counter, old_prob;
    } cases[] = {
        {1, false, true, 25, 25, 0.25, 75, 0.75},
        {0, false, true, -1.0, 0.0, 0.0, 100, 1.0},
        {1, true, true, 0.0, 0.0, 0.0, 100, 1.0},
        {1, false, true, 100, 100, 1.0, 0, 0.0},
        {0, true, false, 25, -1.0, -1.0, 100, 1.0},
        {2, false, true, 25, 25, 0.25, 75, 0.75},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.pattern << " " << k.count);
        TearDown();
        SetUp();
        Chain c = BuildChain();
        SetProcState(CFG_PROC_STATE_PROFILE, k.profile);
        cfg_SetNodeCounter(c.n2, 100);
        void* old = cfg_GetNodeFirstSucc(c.n2);
        SetCounts(old, 100, 1.0);
        void* target = k.to_self ? nullptr : c.n1;
        void* cond = wuq_MakeOperRead(Var("c"), 1, c.end2->prev);
        wuq_LinkOpers(cond, c.end2);
        void* e = cfg_Simple2If(c.n2, target, cond, k.pattern, cond, k.count);

        EXPECT_EQ(cfg_GetNodeType(c.n2), CFG_NODE_IF);
        wuq_Oper_r* br = wuq_AsOper(cfg_GetNodeLastOper(c.n2));
        ASSERT_EQ(br->name, WUQ_OPER_BRANCH);
        EXPECT_EQ(br->arg1, cond);
        // Only pattern 1 puts the target on the true side.
        wuq_LabelEntry_r* taken = wuq_GetOperLabelList(br);
        if (k.pattern != 1) taken = taken->next;
        EXPECT_EQ(cfg_GetEdgeOper(e), taken);
        EXPECT_EQ(taken->label, k.to_self ? c.l3 : c.l1);
        EXPECT_EQ(cfg_GetEdgeTarget(e), k.to_self ? c.n3 : c.n1);
        EXPECT_EQ(cfg_GetEdgeTarget(old), c.n3);
        EXPECT_EQ(cfg_GetEdgeType(e), CFG_EDGE_IF);
        EXPECT_EQ(cfg_GetEdgeType(old), CFG_EDGE_IF);
        EXPECT_EQ(cfg_GetEdgeCounter(e), k.new_counter);
        EXPECT_EQ(cfg_GetEdgeProb(e), k.new_prob);
        EXPECT_EQ(cfg_GetEdgeCounter(old), k.old_counter);
        EXPECT_EQ(cfg_GetEdgeProb(old), k.old_prob);
    }
}

TEST_F(CfgEditTest, Simple2IfKeepsAnUnknownOldCounterUnknown)
{
    Chain c = BuildChain();
    SetProcState(CFG_PROC_STATE_PROFILE, 1);
    void* old = cfg_GetNodeFirstSucc(c.n2);
    void* e = cfg_Simple2IfWithNeverCmp(c.n2, c.n1, nullptr);
    EXPECT_EQ(cfg_GetEdgeCounter(old), -1.0);
    EXPECT_EQ(cfg_GetEdgeCounter(e), -1.0);
    cfg_SetNodeCounter(c.n1, 30);
    void* old1 = cfg_GetNodeFirstSucc(c.n1);
    void* e1 = cfg_Simple2If(c.n1, c.n3, cfg_MakeNeverCmp(c.n1), 1, nullptr, 10);
    EXPECT_EQ(cfg_GetEdgeCounter(old1), -1.0);
    EXPECT_EQ(cfg_GetEdgeCounter(e1), 10);
}

TEST_F(CfgEditTest, NeverTakenEdgeGetsZeroCountsAndANeverTrueCondition)
{
    Chain c = BuildChain();
    SetProcState(CFG_PROC_STATE_PROFILE, 1);
    cfg_SetNodeCounter(c.n2, 100);
    void* old = cfg_GetNodeFirstSucc(c.n2);
    SetCounts(old, 100, 1.0);
    void* e = cfg_Simple2IfWithNeverCmp(c.n2, c.n1, nullptr);
    EXPECT_EQ(cfg_GetEdgeTarget(e), c.n1);
    EXPECT_EQ(cfg_GetEdgeCounter(e), 0.0);
    EXPECT_EQ(cfg_GetEdgeProb(e), 0.0);
    EXPECT_EQ(cfg_GetEdgeCounter(old), 100);
    wuq_Oper_r* cond = wuq_AsOper(wuq_AsOper(cfg_GetNodeLastOper(c.n2))->arg1);
    EXPECT_EQ(cond->name, WUQ_OPER_NE_I);
    EXPECT_EQ(cond->arg1, cond->arg2);
}

TEST_F(CfgEditTest, ConvertToSimpleKeepsOneEdgeAndTakesTheNodeCounter)
{
    for (bool never : {false, true}) {
        SCOPED_TRACE(never);
        TearDown();
        SetUp();
        LoopBody b = BuildLoop();
        Watch(CFG_TRANSFORM_DELETE_EDGE, Record<CFG_TRANSFORM_DELETE_EDGE>);
        cfg_SetNodeCounter(b.n2, 100);
        void* exit = EdgeTo(b.n2, b.n3);
        SetCounts(exit, 10, 0.1);
        if (never) cfg_SetNodeFlag(b.n3, CFG_NODE_FLAG_NEVER_EXEC, 1);
        EXPECT_EQ(cfg_ConvertNode2Simple(b.n2, exit, 0, nullptr), b.n2);
        EXPECT_EQ(cfg_GetNodeType(b.n2), CFG_NODE_SIMPLE);
        wuq_Oper_r* end = wuq_AsOper(cfg_GetNodeLastOper(b.n2));
        EXPECT_EQ(end->name, WUQ_OPER_END);
        EXPECT_EQ(end->arg2, b.l3);
        EXPECT_EQ(cfg_GetEdgeOper(exit), end);
        EXPECT_EQ(cfg_GetEdgeType(exit), CFG_EDGE_SIMPLE);
        auto s = Succs(b.n2);
        ASSERT_EQ(s.size(), 1u);
        ASSERT_EQ(g_told.size(), 1u);
        EXPECT_EQ(cfg_GetEdgeCounter(exit), never ? 0.0 : 100);
        EXPECT_EQ(cfg_GetEdgeProb(exit), never ? 0.0 : 1.0);
        EXPECT_EQ(CheckNodes(), "");
    }
}

// ---- Loop nesting and size limits ----------------------------------------------------------------

TEST_F(CfgEditTest, LoopNestingQuestions)
{
    BuildChain();
    NewTree();
    void* outer = Loop(root, nullptr, {});
    void* a = Loop(outer, nullptr, {});
    void* b = Loop(outer, nullptr, {});
    void* inner = Loop(a, nullptr, {});
    EXPECT_EQ(cfg_IsLoopContainsLoop(a, a), 1);
    EXPECT_EQ(cfg_IsLoopContainsLoop(root, inner), 1);
    EXPECT_EQ(cfg_IsLoopContainsLoop(inner, outer), 0);
    EXPECT_EQ(cfg_IsLoopContainsLoop(nullptr, nullptr), 1);
    EXPECT_EQ(cfg_IsLoopContainsLoop(a, nullptr), 0);
    EXPECT_EQ(cfg_FindCommonOuterLoop(inner, b), outer);
    EXPECT_EQ(cfg_FindCommonOuterLoop(b, inner), outer);
    EXPECT_EQ(cfg_FindCommonOuterLoop(a, inner), a);
    EXPECT_EQ(cfg_FindCommonOuterLoop(inner, inner), inner);
    EXPECT_EQ(cfg_FindCommonOuterLoop(inner, root), root);
}

TEST_F(CfgEditTest, SizeLimitFollowsTheNodeCountAndInnermostLoops)
{
    Chain c = BuildChain(); // five nodes
    NewTree();
    void* outer = Loop(root, nullptr, {c.n1});
    Loop(outer, nullptr, {c.n2});
    cfg_Graph_r* g = cfg_GetGraphRec(graph);
    g->size_limits[0] = 290;
    g->size_limits[1] = 1000;
    g->size_limits[2] = 2000;
    struct Case {
        void* node;
        int count;
        int limit, hard;
    } cases[] = {
        {c.n1, 3, 2000, 2500}, {c.n2, 5, 1000, 1250}, {c.n1, 5, 290, 362},
        {c.n2, 6, 290, 362},   {c.n3, 0, 290, 362},
    };
    for (const Case& k : cases) {
        int limit = -1, hard = -1;
        cfg_GetNodeSizeLimit(k.node, k.count, &limit, &hard);
        EXPECT_EQ(limit, k.limit);
        EXPECT_EQ(hard, k.hard);
    }
    g->size_limits[0] = g->size_limits[1] = g->size_limits[2] = 10;
    int limit = 0, hard = 0;
    cfg_GetNodeSizeLimit(c.n1, 0, &limit, &hard);
    EXPECT_EQ(limit, 10);
    EXPECT_EQ(hard, 18);
}

// ---- Pre-loop nodes ----------------------------------------------------------------------------

// start -> l0 (i < 5 ? l1 : la); la (i += 100) -> l1; l1 (i += 1) -> l2 (i < 10 ? l1 : l3);
// l3 returns i. The loop at l1 is entered from l0 and la: making its pre-loop node moves both
// entries onto a new empty node in the root loop, in front of l1 in the chain and under l0 in the
// dominator tree (the checker compares the tree with a fresh build), and the body still computes
// the same.
TEST_F(CfgEditTest, AForcedPreloopNodeTakesEveryEntryOfTheHead)
{
    void* i = Var("i");
    auto* l0 = Label();
    auto* la = Label();
    auto* l1 = Label();
    auto* l2 = Label();
    auto* l3 = Label();
    End(l0);
    Place(l0);
    Branch(Cmp(Read(i), Const(5)), l1, la);
    Place(la);
    Write(i, Arith(WUQ_OPER_ADD_I, Read(i), Const(100)));
    End(l1);
    Place(l1);
    Write(i, Arith(WUQ_OPER_ADD_I, Read(i), Const(1)));
    End(l2);
    Place(l2);
    Branch(Cmp(Read(i), Const(10)), l1, l3);
    Place(l3);
    Ret(Read(i));
    ASSERT_NE(Build(), nullptr);
    RelinkChain({proc->start_oper, l0, la, l1, l2, l3, proc->exit_enter});
    ASSERT_EQ(CheckBlocks(), "");
    Run_r before = Exec();
    SetProcState(CFG_PROC_STATE_LOOP_TREE, 0);
    void* tree = cfa_MakeLoopTreeHavlak(graph);
    cfa_DominFast(graph);
    void* head = NodeOf(l1);
    void* loop = cfg_GetNodeLoop(head);
    ASSERT_NE(loop, cfg_GetLoopTreeRoot(tree));
    void* from_l0 = EdgeTo(NodeOf(l0), head);
    void* from_la = EdgeTo(NodeOf(la), head);
    cfg_SetEdgeFlag(from_la, CFG_EDGE_FLAG_REGION_BREAK, 1);
    cfg_SetNodeFlag(head, CFG_NODE_FLAG_MARK11, 1);
    EXPECT_EQ(cfg_FindLoopPreloop(loop, 0), nullptr);

    void* pre = cfg_MakeLoopPreloop(loop, 0, 1);
    ASSERT_NE(pre, nullptr);
    EXPECT_EQ(cfg_GetEdgeTarget(from_l0), pre);
    EXPECT_EQ(cfg_GetEdgeTarget(from_la), pre);
    void* out = cfg_GetNodeFirstSucc(pre);
    EXPECT_EQ(cfg_GetEdgeTarget(out), head);
    EXPECT_TRUE(cfg_GetEdgeFlag(out, CFG_EDGE_FLAG_REGION_BREAK));
    EXPECT_FALSE(cfg_IsEdgeBack(out));
    EXPECT_TRUE(cfg_GetNodeFlag(pre, CFG_NODE_FLAG_MARK11));
    EXPECT_EQ(cfg_GetNodeLoop(pre), cfg_GetLoopTreeRoot(tree));
    EXPECT_EQ(cfg_FindLoopSingleEnter(loop), out);
    EXPECT_EQ(cfg_FindLoopPreloop(loop, 1), pre);
    EXPECT_EQ(cfg_MakeLoopPreloop(loop, 1, 1), pre); // found, not made again
    EXPECT_EQ(cfg_GetNodeTreePred(head, CFG_TREE_DOM), pre);
    EXPECT_EQ(cfg_GetNodeTreePred(pre, CFG_TREE_DOM), NodeOf(l0));
    EXPECT_EQ(wuq_AsOper(cfg_GetNodeLastOper(pre))->next, l1);
    EXPECT_EQ(wuq_AsOper(cfg_GetNodeFirstOper(pre))->prev, wuq_AsOper(la)->partner);
    EXPECT_EQ(cfg_MakeNodeOpersList(pre), nullptr); // its block start and end only
    EXPECT_EQ(cfg_GetNodeOpersCount(pre, 0), 0);
    EXPECT_EQ(cfg_GetNodeOpersCount(pre, 1), 2);
    EXPECT_EQ(CheckNodes(), "");
    EXPECT_EQ(Exec(), before);
}

// The operations of a loop and of its nodes against the chain read forwards: l1 (i += 1) heads
// the loop, l2 tests and closes it, l3 returns.
TEST_F(CfgEditTest, OperationListsOfALoopFollowTheChain)
{
    LoopBody b = BuildLoop();
    SetProcState(CFG_PROC_STATE_LOOP_TREE, 0);
    void* tree = cfa_MakeLoopTreeHavlak(graph);
    void* root = cfg_GetLoopTreeRoot(tree);
    void* loop = cfg_GetNodeLoop(b.n1);
    ASSERT_NE(loop, root);
    auto chain = [](wuq_Oper_r* start) {
        std::vector<void*> v;
        for (wuq_Oper_r* x = start;; x = x->next) {
            v.push_back(x);
            if (x == start->partner) break;
        }
        return v;
    };
    auto take = [](list_Unit_r* l) {
        std::vector<void*> v;
        for (list_Unit_r* u = l; u != nullptr; u = u->next)
            v.push_back(list_GetRef(u));
        list_DeleteDir(l, 0);
        return v;
    };
    std::vector<void*> ops1 = chain(b.l1), ops2 = chain(b.l2);
    ASSERT_GT(ops1.size(), 2u);
    EXPECT_EQ(take(cfg_MakeNodeOpersList(b.n1)), std::vector<void*>(ops1.begin() + 1, ops1.end() - 1));
    EXPECT_EQ(cfg_GetNodeOpersCount(b.n1, 0), (int)ops1.size() - 2);
    EXPECT_EQ(cfg_GetNodeOpersCount(b.n1, 1), (int)ops1.size());
    std::vector<void*> all = ops1;
    all.insert(all.end(), ops2.begin(), ops2.end());
    EXPECT_EQ(take(cfg_MakeLoopOpersList(loop)), all);
    EXPECT_EQ(cfg_GetLoopOpersCount(loop, 1), (int)all.size());
    EXPECT_EQ(cfg_GetLoopOpersCount(loop, 0), (int)all.size() - 4);
    list_Unit_r* tail = list_InsRef(nullptr, b.l3);
    std::vector<void*> with = ops2;
    with.push_back(b.l3);
    EXPECT_EQ(take(cfg_AddNodeOpersToList(b.n2, tail)), with);

    EXPECT_EQ(cfg_IsOperBelongsToLoop(ops1[1], loop), 1);
    EXPECT_EQ(cfg_IsOperBelongsToLoop(b.branch, loop), 1);
    EXPECT_EQ(cfg_IsOperBelongsToLoop(b.l3, loop), 0);
    EXPECT_EQ(cfg_IsOperBelongsToLoop(b.l3, root), 1);
}

// Compact numbers of the operations, and order within a block: l1 calls g and stores the result.
TEST_F(CfgEditTest, OperationNumbersAndOrderWithinABlock)
{
    Chain c = BuildChain();
    EXPECT_DEATH(cfg_EnableProcCompactNumbering(proc, 0), "operation numbers without oper graph");
    wuq_CreateProcGraph(proc);
    int total = 0;
    for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n))
        total += cfg_GetNodeOpersCount(n, 1);
    EXPECT_EQ(cfg_EnableProcCompactNumbering(proc, 10), 10 + total);
    EXPECT_EQ(state_GetStateValue(proc->states, CFG_PROC_STATE_OPER_NUMBERING), 1u);
    EXPECT_EQ(proc->next_compact_num, 10u + total);
    // Node by node in the graph's node list, each from its block start to its block end.
    int expect = 10;
    for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n))
        for (wuq_Oper_r* x = wuq_AsOper(cfg_GetNodeFirstOper(n));; x = x->next) {
            EXPECT_EQ(wuq_GetOperCompactNum(x), expect++);
            if (x == cfg_GetNodeLastOper(n)) break;
        }
    cfg_DisableProcCompactNumbering(proc);
    EXPECT_EQ(state_GetStateValue(proc->states, CFG_PROC_STATE_OPER_NUMBERING), 0u);
    EXPECT_EQ(proc->next_compact_num, 0u);
    EXPECT_EQ(cfg_EnableNodeCompactNumbering(c.n2, 0), cfg_GetNodeOpersCount(c.n2, 1));
    EXPECT_EQ(wuq_GetOperCompactNum(c.l2), 0);
    EXPECT_EQ(wuq_GetOperCompactNum(c.end2), cfg_GetNodeOpersCount(c.n2, 1) - 1);
    EXPECT_EQ(state_GetStateValue(proc->states, CFG_PROC_STATE_NODE_OPER_NUMBERING), 1u);
    cfg_DisableNodeCompactNumbering(c.n2);
    EXPECT_EQ(state_GetStateValue(proc->states, CFG_PROC_STATE_NODE_OPER_NUMBERING), 0u);

    struct Case {
        void *a, *b;
        int earlier;
    };
    const Case cases[] = {
        {c.call, c.write, 1}, {c.write, c.call, 0}, {c.write, c.write, 1},
        {c.write, c.end1, 1}, {c.end1, c.end1, 0},  {c.write, c.l2, 0},
        {c.l1, c.end1, 1},    {c.end1, c.l2, 0},
    };
    for (const Case& k : cases)
        EXPECT_EQ(cfg_IsOperEarlierInNode(k.a, k.b), k.earlier)
            << wuq_GetOperName(k.a) << " " << wuq_GetOperName(k.b);
}

} // namespace
