// Relinking irv7n procedures from their graphs: blocks chained in link order with the stop block
// last, every fall-through into the block that follows, the other exits turned into branches (or
// inverted, or routed through a new node for an invoke), and switch tables filled from their cases.
#define VYQ_FRIMO32_PER_BUILD // operation names and table entries are this build's
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cfg/cfg_branchv7n.h"
#include "cfg/cfg_djgraph.h"
#include "cfg/cfg_dom.h"
#include "cfg/cfg_link.h"
#include "cfg/cfg_loopedit.h"
#include "cfg/cfg_nodecopy.h"
#include "cfg/cfg_set.h"
#include "cfg/cfg_switchv7n.h"
#include "cfg/cfo_infloop.h"

#include "cfg/cfo_link.h"
#include "cfg/cfo_phases.h"
#include "cfg/cfg_operquery.h"
#include "cfg/tests/cfg_v7n_fixture.h"
#include "irv7n/irv7n_label.h"
#include "irv7n/irv7n_layout.h"
#include "irv7n/irv7n_switch.h"
#include "irv7n/irv7nopt_regtbl.h"
#include "irv7n/irv7nopt_spaces.h"
#include "irv7n/metair_construct.h"
#include "target/mdes_opers.h"
#include "target/symtab_syms.h"

namespace {

using CfgLinkV7nTest = CfgV7nGraphTest;

// The sequence holds the blocks scrambled, the stop block in the middle; relinking gives the
// depth-first layout: the condition's fall side, its branch side, the join, the stop block.
TEST_F(CfgLinkV7nTest, DiamondFallsThroughWhereItCanAndBranchesElsewhere)
{
    irv7n_Oper_r* entry = Entry();
    Stop();
    irv7n_Oper_r* join = Return();
    irv7n_Oper_r* else_ = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    irv7n_Oper_r* then_ = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    irv7n_Oper_r* to_join = BranchIn(else_, Const(join->identNum));
    irv7n_Oper_r* cond = Cond(else_, then_);
    Edge(NodeOf(else_), join, to_join);
    Edge(NodeOf(then_), join, EndOf(then_));
    Edge(NodeOf(entry), cond, EndOf(entry));
    Relink();

    std::vector<void*> want{NodeOf(entry), NodeOf(cond), NodeOf(then_),
                            NodeOf(else_), NodeOf(join), stop};
    EXPECT_EQ(ChainOrder(), want);
    // then_ no longer stands before the join: its fall-through became a branch; else_ now does,
    // so its branch went.
    EXPECT_EQ(LastName(NodeOf(then_)), IRV7N_OP_BRANCH);
    EXPECT_EQ(cfg_GetIRV7NOperCFGRef(EndOf(then_)), nullptr);
    EXPECT_EQ(LastName(NodeOf(else_)), IRV7N_OP_NULL_OP);
    EXPECT_TRUE(cfg_IsNodeIRV7NFall(NodeOf(else_)));
    void* fall = nullptr;
    cfg_ParseIRV7nIfNode(NodeOf(cond), &fall);
    EXPECT_EQ(cfg_GetEdgeTarget(fall), NodeOf(then_)) << "the condition keeps its form";
}

// A latch whose fall edge goes back to the loop head prefers its exit next: the condition is
// inverted so that the exit falls through and the back edge is the branch.
TEST_F(CfgLinkV7nTest, LatchIsInvertedSoThatItsExitFallsThrough)
{
    irv7n_Oper_r* entry = Entry();
    irv7n_Oper_r* body = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    Stop();
    irv7n_Oper_r* exit = Return();
    irv7n_Oper_r* latch = Cond(exit, body);
    irv7n_Oper_r* branch = EndOf(latch)->prev;
    Edge(NodeOf(entry), body, EndOf(entry));
    Edge(NodeOf(body), latch, EndOf(body));
    Relink();

    std::vector<void*> want{NodeOf(entry), NodeOf(body), NodeOf(latch), NodeOf(exit), stop};
    EXPECT_EQ(ChainOrder(), want);
    void* fall = nullptr;
    void* taken = cfg_ParseIRV7nIfNode(NodeOf(latch), &fall);
    EXPECT_EQ(cfg_GetEdgeTarget(fall), NodeOf(exit));
    EXPECT_EQ(cfg_GetEdgeTarget(taken), NodeOf(body));
    EXPECT_EQ(cfg_GetEdgeOper(taken), branch);
    EXPECT_EQ(irv7n_GetOperandPredctPatn(irv7n_GetOperArg(branch, irv7n_GetOperPredctPos(branch))),
              0u);
}

// An invoke keeps its landing-pad edge, so a fall edge that cannot lead to the next block goes
// through a new node of its own placed right after the invoke's block.
TEST_F(CfgLinkV7nTest, InvokeFallsIntoANewNodeWhenItsSuccessorIsElsewhere)
{
    irv7n_Oper_r* entry = Entry();
    irv7n_Oper_r* body = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    Stop();
    irv7n_Oper_r* pad = Return();
    irv7n_Oper_r* inv = Block(IRV7N_OP_ENTER, {IRV7N_OP_INVOKE, IRV7N_OP_NULL_OP});
    void* n_body = Node(body);
    void* n_inv = Node(inv);
    ASSERT_EQ(cfg_GetNodeType(n_inv), CFG_NODE_IF);
    Edge(n_inv, pad, inv->next);
    void* back = Edge(n_inv, body, EndOf(inv));
    Edge(NodeOf(entry), body, EndOf(entry));
    Edge(n_body, inv, EndOf(body));
    Relink();

    std::vector<void*> order = ChainOrder();
    ASSERT_EQ(order.size(), 6u);
    void* x = order[3];
    std::vector<void*> want{NodeOf(entry), n_body, n_inv, x, NodeOf(pad), stop};
    EXPECT_EQ(order, want);
    EXPECT_EQ(cfg_GetEdgeTarget(back), x);
    EXPECT_EQ(cfg_GetIRV7NOperCFGRef(EndOf(inv)), back) << "the invoke still falls through";
    void* out = cfg_GetNodeFirstSucc(x);
    EXPECT_EQ(cfg_GetEdgeTarget(out), n_body);
    EXPECT_EQ(irv7n_GetOperName((irv7n_Oper_r*)cfg_GetEdgeOper(out)), IRV7N_OP_BRANCH);
}

// The linking phase gives back what was valid when it began, also where the relinking's own edits
// dropped it: the node put after an invoke leaves no DJ graph to correct, and the phase builds one.
TEST_F(CfgLinkV7nTest, LinkingPhaseRebuildsTheDJGraphItsEditsDropped)
{
    irv7n_Oper_r* entry = Entry();
    irv7n_Oper_r* body = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    Stop();
    irv7n_Oper_r* pad = Return();
    irv7n_Oper_r* inv = Block(IRV7N_OP_ENTER, {IRV7N_OP_INVOKE, IRV7N_OP_NULL_OP});
    void* n_body = Node(body);
    void* n_inv = Node(inv);
    Edge(n_inv, pad, inv->next);
    void* back = Edge(n_inv, body, EndOf(inv));
    Edge(NodeOf(entry), body, EndOf(entry));
    Edge(n_body, inv, EndOf(body));
    cfa_DominFast(graph);
    cfa_BuildDJGraph(graph, CFG_DJ_GRAPH);
    int nodes = graph_GetNodesNumber(graph);
    cfo_LinkGraph(graph, nullptr);
    EXPECT_EQ(CheckV7n(), "");
    ASSERT_EQ(graph_GetNodesNumber(graph), nodes + 1) << "a node after the invoke";
    EXPECT_TRUE(cfg_GetGraphState(graph, CFG_GRAPH_STATE_DOM));
    EXPECT_TRUE(cfg_GetGraphState(graph, CFG_GRAPH_STATE_DJ));
    void* x = cfg_GetEdgeTarget(back);
    void* d = cfa_GetDJFirstEdge(x, CFG_DJ_GRAPH, GRAPH_DIR_PRED);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(graph_GetEdgeNode(d, GRAPH_DIR_PRED), n_inv) << "its tree edge from the invoke's node";
}

// Relinking needs fresh link numbers: with no loop tree and an unreachable block it builds the
// tree and drops the block first instead of relinking by whatever numbers the nodes held.
TEST_F(CfgLinkV7nTest, StaleNumbersAreNeverUsed)
{
    irv7n_Oper_r* entry = Entry();
    Stop();
    irv7n_Oper_r* ret = Return();
    irv7n_Oper_r* dead = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    Edge(Node(dead), ret, EndOf(dead));
    Edge(NodeOf(entry), ret, EndOf(entry));
    for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n))
        graph_SetNodeNumber(n, GRAPH_NUM_RPO, 0);
    ASSERT_EQ(cfg_GetGraphLoopTree(graph), nullptr);
    Relink();
    std::vector<void*> want{NodeOf(entry), NodeOf(ret), stop};
    EXPECT_EQ(ChainOrder(), want);
    EXPECT_NE(cfg_GetGraphLoopTree(graph), nullptr);
}

// A hyper node whose exits are all branches places next the destination most of its
// fall-candidate exits lead to; without candidates its exits are laid out as any others.
TEST_F(CfgLinkV7nTest, HyperNodeWithoutFallEdgePrefersItsCandidatesDestination)
{
    for (bool marked : {false, true}) {
        SCOPED_TRACE(marked);
        irv7n_Oper_r* entry = Entry();
        Stop();
        irv7n_Oper_r* p = Return();
        irv7n_Oper_r* q = Return();
        irv7n_Operand_r pred = Pred();
        irv7n_Oper_r* h = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
        irv7n_Oper_r* b1 = BranchIn(h, Const(p->identNum), &pred);
        irv7n_Oper_r* b2 = BranchIn(h, Const(q->identNum), &pred);
        irv7n_Oper_r* b3 = BranchIn(h, Const(p->identNum), &pred);
        void* n = Node(h);
        cfg_SetNodeType(n, CFG_NODE_HYPER);
        for (irv7n_Oper_r* b : {b1, b2, b3})
            cfg_SetEdgeFlag(Edge(n, b == b2 ? q : p, b), CFG_EDGE_FLAG_FALL_CANDIDATE, marked);
        cfg_SetIRV7NOperCFGRef(EndOf(h), nullptr);
        Edge(NodeOf(entry), h, EndOf(entry));
        Relink();
        std::vector<void*> want{NodeOf(entry), n, NodeOf(marked ? p : q), NodeOf(marked ? q : p),
                                stop};
        EXPECT_EQ(ChainOrder(), want);
        Again();
    }
}

// A procedure that never ends: the stop node is unreached, and still closes the sequence.
TEST_F(CfgLinkV7nTest, EndlessProcedureStillEndsWithTheStopBlock)
{
    irv7n_Oper_r* entry = Entry();
    Stop();
    irv7n_Oper_r* spin = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    Edge(NodeOf(entry), spin, EndOf(entry));
    Edge(NodeOf(spin), spin, EndOf(spin));
    Relink();
    std::vector<void*> want{NodeOf(entry), NodeOf(spin), stop};
    EXPECT_EQ(ChainOrder(), want);
    EXPECT_EQ(LastName(NodeOf(spin)), IRV7N_OP_BRANCH) << "the block branches back to itself";
}

// The hyper head of an overlap-marked loop whose fall-through is not its first exit exchanges
// the roles of its branch and fall-through; a head already falling to its first exit stays.
TEST_F(CfgLinkV7nTest, OverlapMarkedHyperHeadFallsToItsFirstExit)
{
    for (bool fall_first : {false, true}) {
        SCOPED_TRACE(fall_first);
        irv7n_Oper_r* entry = Entry();
        Stop();
        irv7n_Oper_r* exit = Return();
        irv7n_Oper_r* body = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
        irv7n_Operand_r p = Pred();
        irv7n_Oper_r* h = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
        irv7n_Oper_r* br = BranchIn(h, Const(exit->identNum), &p);
        irv7n_Oper_r* latch = BranchIn(body, Const(h->identNum));
        void* n = Node(h);
        cfg_SetNodeType(n, CFG_NODE_HYPER);
        // New edges go to the front: the edge made last is the first exit.
        void *to_exit, *to_body;
        if (fall_first) {
            to_exit = Edge(n, exit, br);
            to_body = Edge(n, body, EndOf(h));
        } else {
            to_body = Edge(n, body, EndOf(h));
            to_exit = Edge(n, exit, br);
        }
        void* back = Edge(NodeOf(body), h, latch);
        Edge(NodeOf(entry), h, EndOf(entry));
        NewTree();
        void* loop = Loop(root, n, {n, NodeOf(body)});
        cfg_SetEdgeFlag(back, CFG_EDGE_FLAG_BACK, 1);
        cfg_SetLoopMarkedForOverlap(loop, 1);
        ASSERT_EQ(CheckV7n(), "");
        cfo_ElimLoopsOverlapedRednBranchesRec(root);
        EXPECT_EQ(CheckV7n(), "");
        EXPECT_EQ(cfg_GetNodeType(n), CFG_NODE_HYPER);
        void* fall = cfg_GetIRV7NOperCFGRef(EndOf(h));
        EXPECT_EQ(fall, fall_first ? to_body : to_exit) << "the END falls along the first exit";
        EXPECT_EQ(cfg_GetEdgeOper(fall_first ? to_exit : to_body), br);
        Again();
    }
}

// The guard a branch is taken under.
static const irv7n_Operand_r* GuardOf(const irv7n_Oper_r* op)
{
    int pos = irv7n_GetOperPredctPos(op);
    return pos != -1 ? irv7n_GetOperArg(op, pos) : nullptr;
}

// A condition whose fall edge may not fall through though its target comes next: the node turns
// hyper and the fall edge gets a branch under the inverted guard, put in front of the old branch
// when the fall edge is the likelier one.
TEST_F(CfgLinkV7nTest, ConditionThatMayNotFallBecomesAHyperNodeWithTwoBranches)
{
    for (double fall_prob : {0.3, 0.7}) {
        SCOPED_TRACE(fall_prob);
        irv7n_Oper_r* entry = Entry();
        Stop();
        irv7n_Oper_r* join = Return();
        irv7n_Oper_r* then_ = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
        Edge(Node(then_), join, EndOf(then_));
        irv7n_Oper_r* cond = Cond(join, then_);
        void* n = NodeOf(cond);
        irv7n_Oper_r* old = EndOf(cond)->prev;
        void* fall = nullptr;
        void* taken = cfg_ParseIRV7nIfNode(n, &fall);
        cfg_SetEdgeFlag(fall, CFG_EDGE_FLAG_NO_FALL, 1);
        cfg_SetEdgeProb(fall, fall_prob);
        cfg_SetEdgeProb(taken, 1.0 - fall_prob);
        Edge(NodeOf(entry), cond, EndOf(entry));
        Relink();
        std::vector<void*> want{NodeOf(entry), n, NodeOf(then_), NodeOf(join), stop};
        EXPECT_EQ(ChainOrder(), want);
        EXPECT_EQ(cfg_GetNodeType(n), CFG_NODE_HYPER);
        EXPECT_EQ(cfg_GetEdgeType(fall), CFG_EDGE_HYPER);
        EXPECT_EQ(cfg_GetEdgeType(taken), CFG_EDGE_HYPER);
        EXPECT_EQ(cfg_GetIRV7NOperCFGRef(EndOf(cond)), nullptr) << "nothing falls through";
        auto* br = (irv7n_Oper_r*)cfg_GetEdgeOper(fall);
        ASSERT_EQ(irv7n_GetOperName(br), IRV7N_OP_BRANCH);
        EXPECT_EQ(cfg_GetEdgeOper(taken), old);
        ASSERT_NE(GuardOf(br), nullptr);
        EXPECT_EQ(irv7n_GetOperandReg(GuardOf(br)), irv7n_GetOperandReg(GuardOf(old)));
        EXPECT_EQ(irv7n_GetOperandPredctPatn(GuardOf(br)), 0u);
        EXPECT_EQ(fall_prob > 0.5 ? br->next : br->prev, old);
        Again();
    }
}

// A hyper node's fall edge that cannot fall into the next block gets a plain branch: its target
// comes next but may not be fallen into, or it loops back to the node itself with no plain branch
// among the node's exits.
TEST_F(CfgLinkV7nTest, HyperFallEdgeThatCannotFallGetsAPlainBranch)
{
    for (bool to_itself : {false, true}) {
        SCOPED_TRACE(to_itself);
        irv7n_Oper_r* entry = Entry();
        Stop();
        irv7n_Oper_r* p = Return();
        irv7n_Oper_r* q = Return();
        irv7n_Operand_r pred = Pred();
        irv7n_Oper_r* h = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
        irv7n_Oper_r* b1 = BranchIn(h, Const(p->identNum), &pred);
        void* n = Node(h);
        cfg_SetNodeType(n, CFG_NODE_HYPER);
        void* fall = Edge(n, to_itself ? h : q, EndOf(h));
        void* to_p = Edge(n, p, b1);
        if (!to_itself) cfg_SetEdgeFlag(fall, CFG_EDGE_FLAG_NO_FALL, 1);
        Edge(NodeOf(entry), h, EndOf(entry));
        Relink();
        std::vector<void*> order = ChainOrder();
        ASSERT_GE(order.size(), 3u);
        EXPECT_EQ(order[1], n);
        if (!to_itself) EXPECT_EQ(order[2], NodeOf(q)) << "the fall edge's target comes next";
        auto* br = (irv7n_Oper_r*)cfg_GetEdgeOper(fall);
        ASSERT_EQ(irv7n_GetOperName(br), IRV7N_OP_BRANCH);
        EXPECT_EQ(GuardOf(br), nullptr);
        EXPECT_EQ(br->next, EndOf(h));
        EXPECT_EQ(cfg_GetIRV7NOperCFGRef(EndOf(h)), nullptr);
        EXPECT_EQ(cfg_GetEdgeOper(to_p), b1);
        EXPECT_EQ(cfg_GetNodeType(n), CFG_NODE_HYPER);
        Again();
    }
}

// The linking phase: an overlap-marked loop's hyper head whose END takes no edge, or falls to
// where its first exit leads, makes that exit its fall-through (merged into the fall edge in the
// second case, which then carries both counts); the procedure is relinked afterwards.
TEST_F(CfgLinkV7nTest, LinkingPhaseMakesTheHyperHeadsFirstExitItsFallThrough)
{
    for (bool merged : {false, true}) {
        SCOPED_TRACE(merged);
        irv7n_Oper_r* entry = Entry();
        Stop();
        irv7n_Oper_r* exit = Return();
        irv7n_Oper_r* body = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
        irv7n_Operand_r p = Pred();
        irv7n_Oper_r* h = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
        irv7n_Oper_r* to_body_br = BranchIn(h, Const(body->identNum), &p);
        irv7n_Oper_r* br = BranchIn(h, Const(exit->identNum), &p);
        irv7n_Oper_r* latch = BranchIn(body, Const(h->identNum));
        void* n = Node(h);
        cfg_SetNodeType(n, CFG_NODE_HYPER);
        void* fall = merged ? Edge(n, exit, EndOf(h)) : nullptr;
        void* to_body = Edge(n, body, to_body_br);
        void* to_exit = Edge(n, exit, br); // made last, so first
        cfg_SetEdgeCounter(to_exit, 30.0);
        cfg_SetEdgeProb(to_exit, 0.3);
        if (merged) {
            cfg_SetEdgeCounter(fall, 20.0);
            cfg_SetEdgeProb(fall, 0.2);
        }
        void* back = Edge(NodeOf(body), h, latch);
        Edge(NodeOf(entry), h, EndOf(entry));
        NewTree();
        void* loop = Loop(root, n, {n, NodeOf(body)});
        cfg_SetEdgeFlag(back, CFG_EDGE_FLAG_BACK, 1);
        cfg_SetLoopMarkedForOverlap(loop, 1);
        ASSERT_EQ(CheckV7n(), "");
        cfo_LinkGraph(graph, nullptr);
        EXPECT_EQ(CheckV7n(), "");
        EXPECT_EQ(CheckFalls(), "");
        // The relinking that follows may give the exit a branch again, a plain one.
        void* now = merged ? fall : to_exit;
        EXPECT_EQ(Succs(n), 2) << "the body edge and one edge to the exit";
                EXPECT_EQ(cfg_GetEdgeTarget(now), NodeOf(exit));
        auto* op = (irv7n_Oper_r*)cfg_GetEdgeOper(now);
        EXPECT_TRUE(op == EndOf(h) || GuardOf(op) == nullptr) << "the guarded exit branch is gone";
        EXPECT_EQ(cfg_GetEdgeOper(to_body), to_body_br);
        EXPECT_DOUBLE_EQ(cfg_GetEdgeCounter(now), merged ? 50.0 : 30.0);
        int guarded = 0;
        for (irv7n_Oper_r* x = h; x != EndOf(h); x = x->next)
            guarded += irv7n_GetOperName(x) == IRV7N_OP_BRANCH && GuardOf(x) != nullptr;
        EXPECT_EQ(guarded, 1) << "only the body's branch keeps its guard";
        Again();
    }
}

// An endless loop on irv7n, whose latch falls or branches back to its head: the loop gets a
// fictitious exit from a new node on its back edge, a branch guarded by a never-true compare to a
// new return node, and stays a loop; every node then reaches the stop node and the procedure
// relinks with the stop block last.
TEST_F(CfgLinkV7nTest, EndlessLoopGetsAFictitiousExitAndStaysALoop)
{
    for (bool latch_branches : {false, true}) {
        SCOPED_TRACE(latch_branches);
        mdes_sparc_InitOperTable();
        irv7n_Oper_r* entry = Entry();
        Stop();
        irv7n_Oper_r* h = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
        irv7n_Oper_r* body = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
        irv7n_Oper_r* latch = latch_branches ? BranchIn(body, Const(h->identNum)) : EndOf(body);
        Edge(NodeOf(entry), h, EndOf(entry));
        Edge(NodeOf(h), body, EndOf(h));
        void* back = Edge(NodeOf(body), h, latch);
        ASSERT_EQ(CheckV7n(), "");
        int before = graph_GetNodesNumber(graph);
        EXPECT_EQ(cfo_EliminateInfiniteLoops(graph), 1);
        EXPECT_EQ(CheckV7n(), "");
        EXPECT_EQ(graph_GetNodesNumber(graph), before + 2) << "a node on the back edge, a return node";
        void* x = cfg_GetEdgeTarget(back);
        ASSERT_NE(x, NodeOf(h));
        EXPECT_EQ(cfg_GetNodeType(x), CFG_NODE_IF);
        void* fall = nullptr;
        void* taken = cfg_ParseIRV7nIfNode(x, &fall);
        ASSERT_NE(taken, nullptr);
        ASSERT_NE(fall, nullptr);
        void* fict = cfg_IsEdgeFict(taken) ? taken : fall;
        void* loop_edge = fict == taken ? fall : taken;
        EXPECT_TRUE(cfg_IsEdgeFict(fict));
        EXPECT_FALSE(cfg_IsEdgeFict(loop_edge));
        EXPECT_EQ(cfg_GetEdgeTarget(loop_edge), NodeOf(h)) << "the loop is kept";
        void* ret = cfg_GetEdgeTarget(fict);
        EXPECT_EQ(cfg_GetNodeType(ret), CFG_NODE_RETURN);
        EXPECT_EQ(cfg_GetEdgeTarget(cfg_GetNodeFirstSucc(ret)), stop);
        // The condition is the never-true compare's result, in front of the node's branch.
        auto* br = (irv7n_Oper_r*)cfg_GetNodeBranchOper(x);
        ASSERT_NE(br, nullptr);
        EXPECT_EQ(irv7n_GetOperName(br->prev), IRV7N_OP_CMPEQs);
        EXPECT_EQ(cfo_EliminateInfiniteLoops(graph), 0) << "every node reaches the stop node now";
        cfg_LinkGraph(graph, nullptr);
        EXPECT_EQ(CheckV7n(), "");
        EXPECT_EQ(CheckFalls(), "");
        EXPECT_EQ(ChainOrder().back(), stop);
        Again();
    }
}

class CfgSwitchV7nTest : public CfgLinkV7nTest {
protected:
    void SetUp() override
    {
        CfgLinkV7nTest::SetUp();
        static int n = 0;
        std::string name = "sw" + std::to_string(n++);
        uint32_t summary[IRV7N_LP_WORDS] = {};
        summary[IRV7N_LP_SYM] = (uint32_t)symtab_CreateSymFunc(
            name.c_str(), symtab_GetBaseSectionByCat(SYMTAB_SEC_TEXT), 1, 0);
        irv7n_SetIRLayoutProc(ir, summary);
    }
    // A switch block over `entries` table entries: a case edge per (value, target), then the
    // default edge when one is given; the table's branch takes the first case.
    void* Switch(irv7n_Oper_r* b, unsigned entries,
                 std::vector<std::pair<unsigned, irv7n_Oper_r*>> cases, irv7n_Oper_r* dflt)
    {
        irv7n_Oper_r* ib = metair_MakeOperIBranch(ir, EndOf(b), nullptr, 0);
        void* n = Node(b);
        cfg_SetNodeType(n, CFG_NODE_SWITCH);
        cfg_SetNodeSwitchAltsNum(n, entries);
        cfg_SetNodeSwitchTable(
            n, irv7n_CreateSwitchTable(ir, (int)entries, irv7n_GetSwitchTableMode()));
        void* first = nullptr;
        for (auto [v, to] : cases) {
            void* e = Edge(n, to, ib);
            cfg_SetEdgeSwitchNum(e, v);
            if (first == nullptr) first = e;
        }
        if (dflt != nullptr) cfg_SetEdgeSwitchNum(Edge(n, dflt, ib), CFG_EDGE_SWITCH_DEFAULT);
        cfg_SetIRV7NOperCFGRef(ib, first);
        return n;
    }
    static int LabelSym(irv7n_Oper_r* start, unsigned kind)
    {
        irv7n_Label_r* l = irv7n_FindLabelInOperByLabelKind(start, kind);
        return l != nullptr ? irv7n_GetLabelSymbolEntry(l) : -1;
    }
};

// Relinking fills the table: entries no case fills lead to the default, or stay for the filler
// when every entry is a case and the default is gone.
TEST_F(CfgSwitchV7nTest, RelinkingFillsTheTableFromTheCaseEdges)
{
    struct Case {
        const char* what;
        bool with_default;
    };
    for (const Case& c : {Case{"with a default", true}, Case{"every entry a case", false}}) {
        SCOPED_TRACE(c.what);
        irv7n_Oper_r* entry = Entry();
        Stop();
        irv7n_Oper_r* a = Return();
        irv7n_Oper_r* b = Return();
        irv7n_Oper_r* d = Return();
        irv7n_Oper_r* sb = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
        void* n = c.with_default ? Switch(sb, 5, {{0, a}, {3, b}, {1, a}}, d)
                                 : Switch(sb, 2, {{1, b}, {0, a}}, nullptr);
        Edge(NodeOf(entry), sb, EndOf(entry));
        Relink();
        std::vector<void*> order = ChainOrder();
        EXPECT_EQ(order.back(), stop);
        const auto& relocs = symtab_GetSymRelocs(cfg_GetNodeSwitchTable(n));
        int sa = LabelSym(a, IRV7N_LABEL_SWITCH_CASE), sbb = LabelSym(b, IRV7N_LABEL_SWITCH_CASE);
        int sd = LabelSym(d, IRV7N_LABEL_SWITCH_DEFAULT);
        std::vector<int> want =
            c.with_default ? std::vector<int>{sa, sa, sd, sbb, sd} : std::vector<int>{sa, sbb};
        ASSERT_EQ(relocs.size(), want.size());
        for (size_t i = 0; i < want.size(); i++)
            EXPECT_EQ(relocs[i].target, want[i]) << i;
        EXPECT_EQ(sd != -1, c.with_default) << "no default, no default label";
        Again();
    }
}

// The operand of an operation taking a table's address.
static irv7n_Operand_r TableAddr(int table)
{
    irv7n_Operand_r a;
    void* c = const_MakeAddrConst(64, const_MakeIntConst(32, (uint64_t)table),
                                  const_MakeIntConst(64, 16), const_ADDR_BASE_CONST);
    irv7nopt_InitOperandByConst(&a, c, 8);
    return a;
}

static int TableOf(const irv7n_Oper_r* op)
{
    const void* c = irv7n_GetOperArg(op, 0)->value.constant;
    EXPECT_EQ(const_GetIntConstZExtValue(const_GetAddrOffset(c)), 16u) << "the offset stays";
    return (int)const_GetIntConstZExtValue(const_GetAddrBaseConst(c));
}

// The table's address reaches the indirect branch along two def-use paths; another table's
// address reaches it too. Only the first is found, once; a copied switch node gets a table of
// its own, which the copied address operation then takes.
TEST_F(CfgSwitchV7nTest, TableAddressIsFoundOnceAndFollowsACopy)
{
    Stop();
    irv7n_Oper_r* a = Return();
    irv7n_Oper_r* sb = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    void* n = Switch(sb, 2, {{0, a}, {1, a}}, nullptr);
    irv7n_Oper_r* sb2 = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    void* n2 = Switch(sb2, 2, {{0, a}, {1, a}}, nullptr);
    int table = cfg_GetNodeSwitchTable(n);
    irv7n_Operand_r mine = TableAddr(table), other = TableAddr(cfg_GetNodeSwitchTable(n2));
    irv7n_Oper_r* take = Op(IRV7N_OP_NULL_OP, &mine);
    irv7n_Oper_r* foreign = Op(IRV7N_OP_NULL_OP, &other);
    irv7n_Oper_r* left = Op(IRV7N_OP_NULL_OP);
    irv7n_Oper_r* right = Op(IRV7N_OP_NULL_OP);
    irv7n_Oper_r* dup = Op(IRV7N_OP_NULL_OP, &mine);
    irv7n_Oper_r* ib = EndOf(sb)->prev;
    irv7nopt_CreateDUGraph(ir, 16, 16);
    for (auto [from, to] :
         {std::pair{take, left}, {take, right}, {left, ib}, {right, ib}, {foreign, right}})
        irv7nopt_MakeDUEdge(ir, from, to);

    list_Unit_r* found = cfg_FindSwitchAddrOpers(n, table);
    ASSERT_TRUE(list_IsLength1(found));
    EXPECT_EQ(list_First(found)->data[0].ref, take);
    EXPECT_EQ(list_First(found)->data[1].num, 1);
    list_DeleteDir(found, 0);

    graph_GetNodeRec(take)->copy = dup;
    cfg_CopyIRV7NSwitchTable(n, n2);
    int fresh = cfg_GetNodeSwitchTable(n2);
    EXPECT_NE(fresh, table);
    EXPECT_EQ(symtab_GetSymSize(fresh), 2u * irv7n_GetSwitchTableEntrySize());
    EXPECT_EQ(TableOf(dup), fresh);
    EXPECT_EQ(TableOf(take), table) << "the original keeps its table";
    irv7nopt_DeleteDUGraph(ir);
}

// A switch node may be copied with a loop or a node set only when every operation taking its
// table's address is copied along, since the copies of those operations take the copy's table.
TEST_F(CfgSwitchV7nTest, SwitchIsCopiedOnlyWithTheOperationsTakingItsTableAddress)
{
    for (bool addr_in_loop : {true, false}) {
        SCOPED_TRACE(addr_in_loop);
        int table = irv7n_CreateSwitchTable(ir, 2, irv7n_GetSwitchTableMode());
        irv7n_Operand_r addr = TableAddr(table);
        // entry -> h -> sw; sw's cases lead back to h and out to a. The address is taken in h or
        // in the entry block.
        irv7n_Oper_r* eb = Op(IRV7N_OP_BEGPROC);
        irv7n_Oper_r* take_out = Op(IRV7N_OP_NULL_OP, addr_in_loop ? nullptr : &addr);
        irv7nopt_SetBlockPair(eb, Op(IRV7N_OP_END));
        void* entry = Node(eb);
        cfg_SetGraphStart(graph, entry);
        Stop();
        irv7n_Oper_r* a = Return();
        irv7n_Oper_r* hb = Op(IRV7N_OP_ENTER);
        irv7n_Oper_r* take_in = Op(IRV7N_OP_NULL_OP, addr_in_loop ? &addr : nullptr);
        irv7nopt_SetBlockPair(hb, Op(IRV7N_OP_END));
        irv7n_Oper_r* sb = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
        void* n = Switch(sb, 2, {{0, hb}, {1, a}}, nullptr);
        Edge(entry, hb, EndOf(eb));
        Edge(NodeOf(hb), sb, EndOf(hb));
        cfg_SetNodeSwitchTable(n, table);
        NewTree();
        void* loop = Loop(root, NodeOf(hb), {NodeOf(hb), n});
        EXPECT_EQ(cfg_IsLoopCanBeCopied(loop, 0), 0) << "without def-use graph no user is known";
        irv7nopt_CreateDUGraph(ir, 16, 16);
        irv7nopt_MakeDUEdge(ir, addr_in_loop ? take_in : take_out, EndOf(sb)->prev);

        EXPECT_EQ(cfg_IsLoopCanBeCopied(loop, 0), addr_in_loop ? 1 : 0);
        hash_Table_r* set = cfg_NewSet();
        hash_AddRef(set, n, nullptr);
        EXPECT_EQ(cfg_IsNodeSetCanBeCopied(set, graph, 0), 0) << "the switch alone never is";
        hash_AddRef(set, NodeOf(hb), nullptr);
        EXPECT_EQ(cfg_IsNodeSetCanBeCopied(set, graph, 0), addr_in_loop ? 1 : 0);
        cfg_DeleteSet(set);
        EXPECT_TRUE(graph_IsAllMarkersFree(graph));
        irv7nopt_DeleteDUGraph(ir);
        Again();
    }
}

// A node's table goes with its extension record; a node without one leaves the symbols alone.
TEST_F(CfgSwitchV7nTest, DeletingTheExtensionDeletesTheTable)
{
    Stop();
    irv7n_Oper_r* a = Return();
    irv7n_Oper_r* sb = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    void* n = Switch(sb, 2, {{0, a}, {1, a}}, nullptr);
    int table = cfg_GetNodeSwitchTable(n);
    ASSERT_FALSE(symtab_IsSymDeleted(table));
    cfg_DeleteNodeExt(stop);
    EXPECT_FALSE(symtab_IsSymDeleted(table));
    cfg_DeleteNodeExt(n);
    EXPECT_TRUE(symtab_IsSymDeleted(table));
    EXPECT_EQ(cfg_GetNodeSwitchTable(n), -1);
}

// A switch node that loses its cases, or all but one exit, loses its table with them: entries
// naming blocks about to go must not outlive the node's use of the table.
TEST_F(CfgSwitchV7nTest, ASwitchLosingItsCasesDeletesItsTable)
{
    for (bool one_exit : {false, true}) {
        SCOPED_TRACE(one_exit);
        Stop();
        irv7n_Oper_r* a = Return();
        irv7n_Oper_r* b = Return();
        irv7n_Oper_r* sb = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
        void* n = Switch(sb, 2, {{0, a}, {1, b}}, nullptr);
        int table = cfg_GetNodeSwitchTable(n);
        cfg_SetUpIRV7NSwitchTable(n);
        void* first = cfg_GetNodeFirstSucc(n);
        if (one_exit)
            cfg_IRV7NIf2Fall(n, first, 0, nullptr);
        else
            cfg_DeleteHyperExit(first, nullptr, 0, nullptr);
        EXPECT_TRUE(symtab_IsSymDeleted(table));
        EXPECT_EQ(cfg_GetNodeSwitchTable(n), -1);
        EXPECT_EQ(cfg_GetNodeSwitchAltsNum(n), 0u);
        EXPECT_EQ(CheckV7n(), "");
        Again();
    }
}

using CfgSwitchV7nDeathTest = CfgSwitchV7nTest;

TEST_F(CfgSwitchV7nDeathTest, ACaseOutsideItsTableIsAnInternalError)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Stop();
    irv7n_Oper_r* a = Return();
    irv7n_Oper_r* sb = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    void* n = Switch(sb, 2, {{0, a}, {2, a}}, nullptr);
    EXPECT_DEATH(cfg_SetUpIRV7NSwitchTable(n), "case value outside its jump table");
}

} // namespace
