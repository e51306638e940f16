// Node size limits and the irv7n facts sizes rest on: the three limits by kept limit, level and
// "long_blocks"; the moves that cost nothing; switch and hyper nodes whose control operations
// follow the order of their edges.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include <gtest/gtest.h>

#include <vector>

#include "cfg/cfg_nodesizev7n.h"
#include "cfg/cfg_sizelimit.h"
#include "cfg/cfo_phases.h"
#include "cfg/cfg_djgraph.h"
#include "cfg/cfg_dom.h"
#include "cfg/tests/cfg_v7n_fixture.h"
#include "irv7n/metair_construct.h"
#include "irv7n/tests/irv7n_test_operand.h"
#include "support/scr.h"

namespace {

using CfgNodeSizeTest = CfgV7nGraphTest;

TEST_F(CfgNodeSizeTest, LimitsByKeptLimitLevelAndLongBlocks)
{
    struct Case {
        const char* what;
        unsigned kept, unlimited, use_kept;
        bool wuq, long_blocks;
        uint16_t n, m, g;
    };
    const Case cases[] = {
        {"a kept limit below 8", 5, 0, 1, false, false, 8, 8, 8},
        {"a kept limit", 100, 1, 1, false, false, 100, 100, 100},
        {"the kept limit not asked for", 100, 0, 0, false, false, 290, 1000, 2000},
        {"unlimited", 0, 1, 1, false, false, 65535, 65535, 65535},
        {"irv7n, long blocks", 0, 0, 1, false, true, 290, 1024, 4096},
        {"wuq, long blocks", 0, 0, 1, true, true, 290, 1000, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cfg_GetGraphRec(graph)->kept_block_size_limit = (uint16_t)c.kept;
        cfg_SetCallOperJoinWeight(graph, 0);
        scr_SetBoolOption("long_blocks", c.long_blocks);
        metair_IRType = c.wuq ? VUSKO_IR_TYPE_WUQ : VUSKO_IR_TYPE_IRV7N;
        cfg_SetNodeSizeLimits(graph, c.unlimited, c.use_kept);
        metair_IRType = VUSKO_IR_TYPE_IRV7N;
        const uint16_t* l = cfg_GetGraphRec(graph)->size_limits;
        EXPECT_EQ(l[0], c.n);
        EXPECT_EQ(l[1], c.m);
        EXPECT_EQ(l[2], c.g);
        EXPECT_EQ(cfg_IsLongBlocks != 0, c.long_blocks);
        EXPECT_EQ(cfg_GetCallOperJoinWeight(graph), 30u);
    }
    scr_DeleteOption("long_blocks");
    cfg_SetCallOperJoinWeight(graph, 7);
    cfg_SetNodeSizeLimits(graph, 0, 1);
    EXPECT_EQ(cfg_GetCallOperJoinWeight(graph), 7u) << "a weight set stays";
}

TEST_F(CfgNodeSizeTest, MovesThatRegisterAssignmentFoldsAway)
{
    auto reg = [this](unsigned kind) {
        return irv7n_TestOperand(kind, 4, irv7nopt_GetRegNumber(irv7nopt_AllocReg(ir, kind, 4)));
    };
    irv7n_Operand_r k = Const(7);
    irv7n_Operand_r r[6];
    for (irv7n_Operand_r& x : r)
        x = reg(IRV7N_OPND_VIRT_INT);
    // Made with their result whatever the machine description loaded says, and counted.
    auto op = [this](irv7n_OperName_t name, irv7n_Operand_r* arg, irv7n_Operand_r* res) {
        irv7n_Oper_r* x = irv7n_NewOperInternal(ir, name, arg, 1, nullptr, res, 1, nullptr);
        irv7nopt_IncrOperandNumDef(x->resultsList);
        if (!irv7n_IsOperandConst(x->argsList)) irv7nopt_IncrOperandNumUse(x->argsList);
        return x;
    };
    irv7n_Oper_r* twice_def = op(IRV7N_OP_MOVs, &k, &r[0]); // r0 = 7, and r0 = r0 + 7 below
    op(IRV7N_OP_ADDs, &r[0], &r[0]);
    irv7n_Oper_r* from_const = op(IRV7N_OP_MOVs, &k, &r[1]);    // r1 = 7
    irv7n_Oper_r* copy = op(IRV7N_OP_MOVd, &r[1], &r[2]);       // r2 = r1, each used once
    op(IRV7N_OP_ADDs, &r[2], &r[3]);                            // r3 = r2 + ...
    irv7n_Oper_r* used_twice = op(IRV7N_OP_MOVd, &r[3], &r[4]); // r4 = r3, r4 used twice
    op(IRV7N_OP_ADDs, &r[4], &r[5]);
    op(IRV7N_OP_ADDs, &r[4], &r[5]);
    irv7n_Oper_r* not_move = op(IRV7N_OP_ADDs, &k, &r[5]);
    struct Case {
        const char* what;
        irv7n_Oper_r* x;
        bool simple;
    };
    const Case cases[] = {
        {"a constant into a register defined twice", twice_def, false},
        {"a constant into a register defined once", from_const, true},
        {"a register into a register, each defined and used once", copy, true},
        {"a result used twice", used_twice, false},
        {"no move", not_move, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cfg_IsOperSimpleMov(c.x), c.simple) << c.what;
}

TEST_F(CfgNodeSizeTest, ControlOperationsReferToTheirFirstEdge)
{
    Stop();
    irv7n_Oper_r* a = Return();
    irv7n_Oper_r* b = Return();
    irv7n_Operand_r p = Pred();
    irv7n_Oper_r* h = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    irv7n_Oper_r* b1 = BranchIn(h, Const(a->identNum), &p);
    irv7n_Oper_r* ib = metair_MakeOperIBranch(ir, EndOf(h), nullptr, 0);
    void* n = Node(h);
    cfg_SetNodeType(n, CFG_NODE_HYPER);
    void* e_ib2 = Edge(n, b, ib);
    void* e_ib1 = Edge(n, a, ib);
    void* e_b1 = Edge(n, a, b1);
    // Successors now stand b1, ib (to a), ib (to b): each operation refers to the last made.
    EXPECT_EQ(cfg_GetIRV7NOperCFGRef(ib), e_ib1);
    cfg_SetIRV7NOperCFGRef(ib, e_ib2);
    cfg_SortNodeSuccs(n);
    EXPECT_EQ(cfg_GetIRV7NOperCFGRef(b1), e_b1);
    EXPECT_EQ(cfg_GetIRV7NOperCFGRef(ib), e_ib1) << "the first of the branch's edges";
    cfg_SetNodeType(n, CFG_NODE_SWITCH);
    cfg_SetIRV7NOperCFGRef(b1, nullptr);
    cfg_SortGraphNodesSuccs(graph);
    EXPECT_EQ(cfg_GetIRV7NOperCFGRef(b1), e_b1) << "a switch's first edge";
    metair_IRType = VUSKO_IR_TYPE_WUQ;
    cfg_SetIRV7NOperCFGRef(b1, nullptr);
    cfg_SortNodeSuccs(n);
    metair_IRType = VUSKO_IR_TYPE_IRV7N;
    EXPECT_EQ(cfg_GetIRV7NOperCFGRef(b1), nullptr) << "nothing at the wuq level";
}

// Where a node over its limit is cut, with the limits 290/1000/2000 of a graph of more than five
// nodes (slack 72) unless the case says otherwise.
TEST_F(CfgNodeSizeTest, NodesOverTheirLimitAreCutWhereTheRestIsWorthAPiece)
{
    struct Case {
        const char* what;
        std::vector<irv7n_OperName_t> body;
        int cut;       // index in body of the first operation of the second piece, -1 whole
        int nodes = 7; // the graph's node count the limits are taken for
        bool calls_weigh = false;
        bool landing_pad = false;
    };
    auto run = [](irv7n_OperName_t a, int n, std::vector<irv7n_OperName_t> v = {}) {
        v.insert(v.end(), (size_t)n, a);
        return v;
    };
    std::vector<irv7n_OperName_t> calls = run(IRV7N_OP_CALL, 10);
    calls = run(IRV7N_OP_NULL_OP, 100, calls);
    std::vector<irv7n_OperName_t> mixed;
    for (int i = 0; i < 40; i++) {
        mixed.push_back(IRV7N_OP_LDGDW);
        mixed.push_back(IRV7N_OP_STGDW);
    }
    const Case cases[] = {
        {"300 operations stay whole, 10 follow the 290th", run(IRV7N_OP_NULL_OP, 300), -1},
        {"400 operations are cut after the 290th", run(IRV7N_OP_NULL_OP, 400), 290},
        {"a graph of three nodes allows 2000", run(IRV7N_OP_NULL_OP, 400), -1, 3},
        {"32 loads in a row end a piece", run(IRV7N_OP_LDGDW, 40), 32},
        {"loads with stores between them do not", mixed, -1},
        {"calls weigh 30 each", calls, 10, 7, true},
        {"a call weighs 1 without the switch", calls, -1},
        {"a landing pad is never cut", run(IRV7N_OP_NULL_OP, 400), -1, 7, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        irv7n_Oper_r* b = Block(IRV7N_OP_ENTER, c.body);
        void* n = Node(b);
        cfg_SetNodeFlag(n, CFG_NODE_FLAG_LANDING_PAD, c.landing_pad);
        cfg_SetGraphCallWeightOn(graph, c.calls_weigh);
        cfg_SetCallOperJoinWeight(graph, 30);
        cfg_SetNodeSizeLimits(graph, 0, 0);
        irv7n_Oper_r* want = nullptr;
        if (c.cut >= 0) {
            want = b->next;
            for (int i = 0; i < c.cut; i++)
                want = want->next;
        }
        EXPECT_EQ(cfg_FindNodeSizeSplitPoint(n, c.nodes), want);
    }
}

// Operations strictly inside the node's block.
static int BodySize(void* node)
{
    int k = 0;
    auto* end = (irv7n_Oper_r*)cfg_GetNodeLastOper(node);
    for (auto* x = ((irv7n_Oper_r*)cfg_GetNodeFirstOper(node))->next; x != end; x = x->next)
        k++;
    return k;
}

// The node-size phase: two small nodes in a row become one, a node of 400 operations is cut after
// its 290th; the dominator and post-dominator trees and the DJ graph valid before are valid and
// fresh after, the reverse DJ graph is dropped.
TEST_F(CfgNodeSizeTest, PhaseJoinsSmallNodesThenCutsLargeOnes)
{
    irv7n_Oper_r* entry = Entry();
    Stop();
    irv7n_Oper_r* ret = Return();
    irv7n_Oper_r* s1 = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP, IRV7N_OP_NULL_OP});
    irv7n_Oper_r* s2 = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP, IRV7N_OP_NULL_OP});
    irv7n_Oper_r* big = Block(IRV7N_OP_ENTER, std::vector<irv7n_OperName_t>(400, IRV7N_OP_NULL_OP));
    Edge(NodeOf(entry), s1, EndOf(entry));
    Edge(NodeOf(s1), s2, EndOf(s1));
    Edge(NodeOf(s2), big, EndOf(s2));
    Edge(NodeOf(big), ret, EndOf(big));
    cfa_DominFast(graph);
    cfa_PDominFast(graph);
    cfa_BuildDJGraph(graph, CFG_DJ_GRAPH);
    cfa_BuildDJGraph(graph, CFG_RDJ_GRAPH);
    ASSERT_EQ(CheckV7n(), "");
    EXPECT_EQ(cfg_CorrectGraphNodesSize(proc), 1u);
    EXPECT_TRUE(cfg_GetGraphState(graph, CFG_GRAPH_STATE_DJ)) << "rebuilt";
    EXPECT_FALSE(cfg_GetGraphState(graph, CFG_GRAPH_STATE_RDJ)) << "only dropped";
    // Every node of the cut graph has its DJ edges: the piece's tree edge from its dominator.
    void* piece_dj = cfa_GetDJFirstEdge(
        cfg_GetEdgeTarget(cfg_GetNodeFirstSucc(NodeOf(big))), CFG_DJ_GRAPH, GRAPH_DIR_PRED);
    ASSERT_NE(piece_dj, nullptr);
    EXPECT_EQ(graph_GetEdgeNode(piece_dj, GRAPH_DIR_PRED), NodeOf(big));
    EXPECT_EQ(CheckV7n(), "");
    EXPECT_EQ(graph_GetNodesNumber(graph), 6) << "entry, s1 with s2, two pieces, return, stop";
    void* a = NodeOf(s1);
    EXPECT_EQ(BodySize(a), 4);
    ASSERT_EQ(Succs(a), 1);
    EXPECT_EQ(cfg_GetEdgeTarget(cfg_GetNodeFirstSucc(a)), NodeOf(big));
    EXPECT_EQ(BodySize(NodeOf(big)), 290);
    ASSERT_EQ(Succs(NodeOf(big)), 1);
    void* piece = cfg_GetEdgeTarget(cfg_GetNodeFirstSucc(NodeOf(big)));
    EXPECT_EQ(BodySize(piece), 110);
    ASSERT_EQ(Succs(piece), 1);
    EXPECT_EQ(cfg_GetEdgeTarget(cfg_GetNodeFirstSucc(piece)), NodeOf(ret));
    EXPECT_TRUE(cfgck_IsTreesAsFresh(graph));
}

// Joining alone: a chain of simple nodes runs into the first of them up to the node that may not
// be joined (the return node here takes the chain's tail); nothing joins twice.
TEST_F(CfgNodeSizeTest, JoiningRunsEveryJoinableChainIntoItsFirstNode)
{
    irv7n_Oper_r* entry = Entry();
    Stop();
    irv7n_Oper_r* ret = Return();
    irv7n_Oper_r* head = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    irv7n_Oper_r* prev = head;
    Edge(NodeOf(entry), head, EndOf(entry));
    for (int i = 0; i < 4; i++) {
        irv7n_Oper_r* b = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
        Edge(NodeOf(prev), b, EndOf(prev));
        prev = b;
    }
    Edge(NodeOf(prev), ret, EndOf(prev));
    cfg_SetNodeSizeLimits(graph, 0, 0);
    ASSERT_EQ(graph_GetNodesNumber(graph), 8);
    EXPECT_EQ(cfg_JoinNodesInProc(proc), 1u);
    EXPECT_EQ(CheckV7n(), "");
    EXPECT_EQ(graph_GetNodesNumber(graph), 3) << "entry, the joined chain, stop";
    EXPECT_EQ(BodySize(NodeOf(head)), 6) << "five plain operations and the return";
    EXPECT_EQ(cfg_JoinNodesInProc(proc), 0u);
}

} // namespace
