// Graphs built straight from hand-made irv7n procedures: the node kind of every block end, edges
// bound both ways to the operations they come from, the state bits, and the faults of a branch
// whose block number is no block.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "cfg/cfg_build.h"
#include "cfg/cfg_edge.h"
#include "cfg/tests/cfg_v7n_fixture.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7n_label.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_pending23.h"
#include "irv7n/irv7nopt_blocks.h"
#include "irv7n/irv7nopt_init.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/irv7nopt_regtbl.h"
#include "irv7n/metair_level.h"
#include "support/arith/const.h"

namespace {

using CfgBuildV7nTest = CfgV7nTest;

TEST_F(CfgBuildV7nTest, BlockEndsGiveNodeKindsAndEdgesBoundBothWays)
{
    irv7n_Oper_r* entry = Block(IRV7N_OP_BEGPROC, {});
    irv7n_Oper_r* jump = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    irv7n_Oper_r* fall = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    irv7n_Oper_r* ret = Block(IRV7N_OP_ENTER, {IRV7N_OP_RETURN});
    irv7n_Oper_r* out = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    irv7n_Oper_r* to_ret = BranchIn(jump, Const(ret->identNum));
    // An in or local register as the target: a computed exit, bound to the stop node.
    irv7n_Operand_r reg = Const(0);
    irv7n_SetOperandType(&reg, IRV7N_OPND_IN_LOCAL);
    reg.value.reg.regNum = 0;
    reg.value.reg.regAttrs = 0;
    irv7n_Oper_r* to_stop = BranchIn(out, reg);
    const irv7n_Oper_r* fall_end = irv7nopt_GetBlockPair(fall);

    // The builder alone: the unreachable-node collection would take the fall-through block.
    void* g = cfg_MakeProcCFGIRV7N(proc);
    ASSERT_NE(g, nullptr);
    void* stop = cfg_GetGraphStop(g);
    EXPECT_EQ(cfg_GetGraphStart(g), NodeOf(entry));
    EXPECT_EQ(cfg_GetNodeType(stop), CFG_NODE_STOP);
    EXPECT_EQ(irv7n_GetOperName(cfg_GetNodeLastOper(stop)), IRV7N_OP_STOP);

    struct Case {
        irv7n_Oper_r* start;
        cfg_NodeType_t kind;
        const void* source; // the operation the single edge comes from
        void* to;
        cfg_EdgeType_t edge;
    };
    const Case cases[] = {
        {entry, CFG_NODE_START, irv7nopt_GetBlockPair(entry), NodeOf(jump), CFG_EDGE_SIMPLE},
        {jump, CFG_NODE_SIMPLE, to_ret, NodeOf(ret), CFG_EDGE_SIMPLE},
        {fall, CFG_NODE_SIMPLE, fall_end, NodeOf(ret), CFG_EDGE_SIMPLE},
        {ret, CFG_NODE_RETURN, irv7nopt_GetBlockPair(ret)->prev, stop, CFG_EDGE_RETURN},
        {out, CFG_NODE_SIMPLE, to_stop, stop, CFG_EDGE_SIMPLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start->identNum);
        void* n = NodeOf(c.start);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(cfg_GetNodeType(n), c.kind);
        EXPECT_EQ(cfg_GetNodeFirstOper(n), c.start);
        EXPECT_EQ(cfg_GetIRV7NOperCFGRef(c.start), n);
        for (irv7n_Oper_r* x = c.start; x != nullptr; x = x->next)
            EXPECT_EQ(x->block, n);
        ASSERT_EQ(Succs(n), 1);
        void* e = cfg_GetNodeFirstSucc(n);
        EXPECT_EQ(cfg_GetEdgeOper(e), c.source);
        EXPECT_EQ(cfg_GetIRV7NOperCFGRef(c.source), e);
        EXPECT_EQ(cfg_GetEdgeTarget(e), c.to);
        EXPECT_EQ(cfg_GetEdgeType(e), c.edge);
        // Blocks are cut apart: the graph gives their order now.
        EXPECT_EQ(((irv7n_Oper_r*)cfg_GetNodeLastOper(n))->next, nullptr);
        EXPECT_EQ(c.start->prev, nullptr);
    }
    // A BRANCH block's END no longer leaves the block by itself.
    EXPECT_EQ(cfg_GetIRV7NOperCFGRef(irv7nopt_GetBlockPair(jump)), nullptr);
    for (int bit : {CFG_PROC_STATE_CFG_BUILT, CFG_PROC_STATE_RELINK, CFG_PROC_STATE_IRV7N_BOUND,
                    CFG_PROC_STATE_UCF_EDGES})
        EXPECT_TRUE(wuq_GetProcState(proc, bit)) << bit;
    EXPECT_FALSE(wuq_GetProcState(proc, CFG_PROC_STATE_GLOBAL_ENTRIES));
    EXPECT_EQ(cfg_MakeProcCFG(proc), g) << "building twice gives the same graph";
    EXPECT_EQ(cfg_GetNodeFirstOper(cfg_GetGraphStop(g)), cfg_GetNodeFirstOper(stop));
}

TEST_F(CfgBuildV7nTest, NodeBindingDerivesKindsFromTheBlockEnd)
{
    irv7n_Reg_r p = irv7nopt_AllocReg(ir, IRV7N_OPND_VIRT_PRED, 18);
    irv7n_Operand_r pred = irv7nopt_InitPredctOperand(p, 1);
    irv7n_Oper_r* cond = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    BranchIn(cond, Const(0), &pred);
    irv7n_Oper_r* invoke = Block(IRV7N_OP_ENTER, {IRV7N_OP_INVOKE, IRV7N_OP_NULL_OP});
    irv7n_Oper_r* empty = Block(IRV7N_OP_ENTER, {});
    irv7n_Oper_r* stop = Block(IRV7N_OP_ENTER, {}, IRV7N_OP_STOP);
    irv7n_Oper_r* debug = Block(IRV7N_OP_ENTER, {});
    irv7n_AddLabelToENTER(debug, 4);
    NewGraph();
    struct Case {
        irv7n_Oper_r* start;
        cfg_NodeType_t kind;
    };
    for (const Case& c : {Case{cond, CFG_NODE_IF}, Case{invoke, CFG_NODE_IF}, Case{empty, CFG_NODE_SIMPLE},
                          Case{stop, CFG_NODE_STOP}}) {
        void* n = cfg_MakeNodeByIRSource(graph, c.start, nullptr);
        EXPECT_EQ(cfg_GetNodeType(n), c.kind) << c.start->identNum;
        EXPECT_EQ(cfg_GetNodeLastOper(n), irv7nopt_GetBlockPair(c.start));
        EXPECT_EQ(cfg_GetNodeJoinAttr(n), 0u);
    }
    // A statement's debug position keeps a node of its own.
    EXPECT_EQ(cfg_GetNodeJoinAttr(cfg_MakeNodeByIRSource(graph, debug, nullptr)), (unsigned)CFG_JOIN_ATTR_NEVER);
    void* forced = cfg_LinkNodeWithIRSourceByType(cfg_InitNode(graph), empty, nullptr, CFG_NODE_SWITCH);
    EXPECT_EQ(cfg_GetNodeType(forced), CFG_NODE_SWITCH);
    EXPECT_EQ(empty->block, forced);
    EXPECT_EQ(irv7nopt_GetBlockPair(empty)->block, forced);
}

using CfgBuildV7nDeathTest = CfgBuildV7nTest;

TEST_F(CfgBuildV7nDeathTest, BranchToNoBlockOrConditionalBlockIsAnInternalError)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Block(IRV7N_OP_BEGPROC, {});
    irv7n_Oper_r* b = Block(IRV7N_OP_ENTER, {});
    irv7n_Oper_r* c = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    // One past the greatest block number, and far below the least: neither may index the table.
    for (int32_t target : {c->identNum + 1, -1000000}) {
        irv7n_Oper_r* x = BranchIn(b, Const(target));
        EXPECT_DEATH(cfg_MakeProcCFG(proc), "irv7n branch to no block: BRANCH") << target;
        irv7nopt_DeleteOper(x);
    }
}

TEST_F(CfgBuildV7nDeathTest, ConditionalBlockBeforeBuildingIsAnInternalError)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    irv7n_Reg_r p = irv7nopt_AllocReg(ir, IRV7N_OPND_VIRT_PRED, 18);
    irv7n_Operand_r pred = irv7nopt_InitPredctOperand(p, 1);
    Block(IRV7N_OP_BEGPROC, {});
    irv7n_Oper_r* b = Block(IRV7N_OP_ENTER, {});
    BranchIn(b, Const(b->identNum), &pred);
    EXPECT_DEATH(cfg_MakeProcCFG(proc), "irv7n block of an unbuildable kind: END");
}

TEST_F(CfgBuildV7nTest, UnreachableBlocksGoWithTheirOperations)
{
    irv7n_Oper_r* entry = Block(IRV7N_OP_BEGPROC, {});
    irv7n_Oper_r* jump = Block(IRV7N_OP_ENTER, {});
    Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP, IRV7N_OP_NULL_OP});
    irv7n_Oper_r* ret = Block(IRV7N_OP_ENTER, {IRV7N_OP_RETURN});
    BranchIn(jump, Const(ret->identNum));
    void* g = cfg_MakeProcCFG(proc);
    ASSERT_NE(g, nullptr);
    std::vector<void*> nodes;
    for (void* n = graph_GetFirstNode(g); n != nullptr; n = graph_GetNextNode(n))
        nodes.push_back(n);
    std::vector<void*> kept{NodeOf(entry), NodeOf(jump), NodeOf(ret), cfg_GetGraphStop(g)};
    std::sort(nodes.begin(), nodes.end());
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(nodes, kept);
    EXPECT_EQ(cfg_GetNodeFirstPred(NodeOf(ret)) != nullptr, true);
    EXPECT_EQ(cfg_GetNextPred(cfg_GetNodeFirstPred(NodeOf(ret))), nullptr) << "the dead block's edge went";
}

TEST_F(CfgBuildV7nTest, EmptyAndReturnNodesGetIrv7nBlocks)
{
    irv7n_Oper_r* entry = Block(IRV7N_OP_BEGPROC, {});
    irv7n_Oper_r* body = Block(IRV7N_OP_ENTER, {IRV7N_OP_RETURN});
    body->srcSeq = 77;
    void* g = cfg_MakeProcCFG(proc);
    ASSERT_NE(g, nullptr);
    void* target = NodeOf(body);
    struct Case {
        void* made;
        void* to;
        cfg_NodeType_t kind;
        irv7n_OperName_t source; // what realises the new edge
    };
    const Case cases[] = {
        {cfg_AppendEmptyNodeWithEdge(target, "test"), target, CFG_NODE_SIMPLE, IRV7N_OP_END},
        {cfg_NewReturnNode(g, "test"), cfg_GetGraphStop(g), CFG_NODE_RETURN, IRV7N_OP_RETURN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(cfg_GetNodeType(c.made), c.kind);
        ASSERT_EQ(Succs(c.made), 1);
        void* e = cfg_GetNodeFirstSucc(c.made);
        EXPECT_EQ(cfg_GetEdgeTarget(e), c.to);
        EXPECT_EQ(irv7n_GetOperName(cfg_GetEdgeOper(e)), c.source);
        EXPECT_EQ(cfg_GetIRV7NOperCFGRef(cfg_GetEdgeOper(e)), e);
        irv7n_Oper_r* start = (irv7n_Oper_r*)cfg_GetNodeFirstOper(c.made);
        EXPECT_EQ(cfg_GetIRV7NOperCFGRef(start), c.made);
        for (irv7n_Oper_r* x = start; x != nullptr; x = x->next)
            EXPECT_EQ(x->block, c.made);
    }
    EXPECT_EQ(((irv7n_Oper_r*)cfg_GetNodeFirstOper(cases[0].made))->srcSeq, 77u);
    (void)entry;
}

TEST_F(CfgBuildV7nTest, ProcedureWithoutOperationsHasNoGraph)
{
    EXPECT_EQ(cfg_MakeProcCFG(proc), nullptr);
}

} // namespace

namespace {

// A block start flagged as a global entry (control comes back there after a call that returns
// twice): its node gets the mark, a UCF edge from the start node and the procedure's state bit;
// the node of the call before it gets the call mark; the successors of calls become entries too.
TEST_F(CfgBuildV7nTest, GlobalEntryBlocksGetUCFEdgesAndTheirCallsTheCallMark)
{
    for (bool flagged : {false, true}) {
        SCOPED_TRACE(flagged);
        irv7n_Oper_r* entry = Block(IRV7N_OP_BEGPROC, {});
        irv7n_Oper_r* call = Block(IRV7N_OP_ENTER, {IRV7N_OP_CALL});
        irv7n_Oper_r* back = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
        irv7n_Oper_r* ret = Block(IRV7N_OP_ENTER, {IRV7N_OP_RETURN});
        irv7n_SetOperGlobalEntry(back, flagged);
        void* g = cfg_MakeProcCFGIRV7N(proc);
        ASSERT_NE(g, nullptr);
        graph = g;
        EXPECT_EQ(CheckV7n(), "");
        EXPECT_EQ(wuq_GetProcState(proc, CFG_PROC_STATE_GLOBAL_ENTRIES), flagged ? 1u : 0u);
        EXPECT_EQ(cfg_IsNodeGlobalEntry(NodeOf(back)) != 0, flagged);
        EXPECT_EQ(cfg_GetNodeFlag(NodeOf(call), CFG_NODE_FLAG_CALL) != 0, flagged);
        int ucf = 0;
        for (void* e = cfg_GetNodeFirstPred(NodeOf(back)); e != nullptr; e = cfg_GetNextPred(e))
            if (cfg_GetEdgeType(e) == CFG_EDGE_UCF) {
                ucf++;
                EXPECT_EQ(cfg_GetEdgeSource(e), NodeOf(entry));
            }
        EXPECT_EQ(ucf, flagged ? 1 : 0) << "one edge, the call's successor being an entry already";
        EXPECT_FALSE(cfg_IsNodeGlobalEntry(NodeOf(ret))) << "no call before the return block";
        Again();
    }
}

} // namespace
