// Control inside a translated irv7n node: inline-assembly branches, predicated runs, copy loops
// and calls that induce a global entry each become basic blocks with the kinds, probabilities and
// loops they call for; branches out of the node's own labels and broken copy sequences are refused
// by name.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include <gtest/gtest.h>

#include <vector>

#include "cfg/cfg_asmnode.h"
#include "cfg/cfg_branchv7n.h"
#include "cfg/cfg_ucf.h"
#include "cfg/tests/cfg_v7n_fixture.h"
#include "irv7n/irv7n_pending23.h"
#include "irv7n/irv7nopt_utils.h"
#include "support/arith/fpa.h"

namespace {

class CfgAsmNodeTest : public CfgV7nGraphTest {
protected:
    irv7n_Oper_r* ret = nullptr; // the block the node under test falls into

    void SetUp() override
    {
        CfgV7nGraphTest::SetUp();
        Entry();
        Stop();
        ret = Return();
    }
    // The node under test: the block from start on, falling into the return block.
    void* Close(irv7n_Oper_r* start, irv7n_Oper_r* end)
    {
        irv7nopt_SetBlockPair(start, end);
        void* n = Node(start);
        Edge(n, ret, end);
        Edge(cfg_GetGraphStart(graph), start,
             EndOf((irv7n_Oper_r*)cfg_GetNodeFirstOper(cfg_GetGraphStart(graph))));
        EXPECT_EQ(CheckV7n(), "");
        return n;
    }
    irv7n_Oper_r* Branch(irv7n_Oper_r* to, const irv7n_Operand_r* pred = nullptr, unsigned cls = 0)
    {
        irv7n_Operand_r a = Const(to != nullptr ? to->identNum : 999999);
        irv7n_Oper_r* b = Op(IRV7N_OP_BRANCH, &a, pred);
        irv7n_SetOperBranchProbClass(b, cls);
        return b;
    }
    // An operation of two arguments: a register and a constant.
    irv7n_Oper_r* Op2(irv7n_OperName_t name, int32_t k)
    {
        irv7n_Operand_r args[2] = {Const(0), Const(k)};
        args[0] = irv7nopt_InitPredctOperand(irv7nopt_AllocReg(ir, IRV7N_OPND_VIRT_INT, 18), 0);
        irv7n_SetOperandType(&args[0], IRV7N_OPND_VIRT_INT);
        irv7n_Oper_r* x = irv7n_NewOperInternal(ir, name, args, 2, nullptr, nullptr, 0, last);
        last = x;
        return x;
    }
    // A guarded operation whose guard counts as a use of its register, as the optimiser's
    // makers count it.
    irv7n_Oper_r* Guarded(irv7n_Oper_r* x)
    {
        irv7nopt_IncrOperandNumUse(irv7n_GetOperArg(x, irv7n_GetOperPredctPos(x)));
        return x;
    }
    static void* Only(void* n)
    {
        void* e = cfg_GetNodeFirstSucc(n);
        EXPECT_NE(e, nullptr);
        EXPECT_EQ(e != nullptr ? cfg_GetNextSucc(e) : nullptr, nullptr);
        return e;
    }
};

// A branch inside the node ends its piece and takes the edge to its label's piece; the piece
// after an unconditional branch is reached from nowhere.
TEST_F(CfgAsmNodeTest, BranchesCutTheNodeAtTheirLabels)
{
    irv7n_Oper_r* s = Op(IRV7N_OP_ENTER);
    Op(IRV7N_OP_NULL_OP);
    irv7n_Oper_r* label_op = nullptr;
    irv7n_Oper_r* jump = Branch(nullptr);
    irv7n_Oper_r* dead = Op(IRV7N_OP_NULL_OP);
    irv7n_Operand_r pred = Pred();
    irv7n_Oper_r* cond = Branch(nullptr, &pred, 3);
    Op(IRV7N_OP_NULL_OP);
    label_op = Op(IRV7N_OP_ENTER);
    Op(IRV7N_OP_NULL_OP);
    irv7n_Oper_r* end = Op(IRV7N_OP_END);
    for (irv7n_Oper_r* b : {jump, cond})
        irv7nopt_SetOperBranchLabel(ir, b, label_op->identNum);
    void* n = Close(s, end);

    cfg_ProcessNodeWithControl(n, nullptr);
    EXPECT_EQ(CheckV7n(), "");
    void* label = label_op->block;
    void* e = Only(n);
    EXPECT_EQ(cfg_GetNodeType(n), CFG_NODE_SIMPLE);
    EXPECT_EQ(cfg_GetEdgeOper(e), jump);
    EXPECT_EQ(cfg_GetEdgeTarget(e), label);
    void* after = dead->block;
    EXPECT_EQ(cfg_GetNodeFirstPred(after), nullptr) << "nothing falls past an unconditional branch";
    EXPECT_EQ(cfg_GetNodeType(after), CFG_NODE_IF);
    void* fall = nullptr;
    void* taken = cfg_ParseIRV7nIfNode(after, &fall);
    EXPECT_EQ(cfg_GetEdgeOper(taken), cond);
    EXPECT_EQ(cfg_GetEdgeTarget(taken), label);
    EXPECT_NEAR(cfg_GetEdgeProb(taken), 0.9, 1e-9);
    EXPECT_NEAR(cfg_GetEdgeProb(fall), 0.1, 1e-9);
    EXPECT_EQ(cfg_GetEdgeTarget(Only(label)), ret->block) << "the last piece keeps the node's exit";
    EXPECT_EQ(cfg_GetIRV7NOperCFGRef(end), cfg_GetNodeFirstSucc(label));
}

// p-guarded operations, then not-p ones: the node branches under p to the first run and falls
// to the second; both go on to the rest. An operation with a result is a piece of its own.
TEST_F(CfgAsmNodeTest, PredicatedRunsBecomeConditionalPieces)
{
    irv7n_Oper_r* s = Op(IRV7N_OP_ENTER);
    irv7n_Operand_r p = Pred();
    irv7n_Operand_r not_p = p;
    irv7n_SetOperandPredctPatn(&not_p, 0);
    irv7n_Oper_r* a1 = Guarded(Op(IRV7N_OP_NULL_OP, nullptr, &p));
    irv7n_Oper_r* a2 = Guarded(Op(IRV7N_OP_NULL_OP, nullptr, &p));
    irv7n_Oper_r* b1 = Guarded(Op(IRV7N_OP_NULL_OP, nullptr, &not_p));
    irv7n_Oper_r* rest = Op(IRV7N_OP_NULL_OP);
    irv7n_Oper_r* end = Op(IRV7N_OP_END);
    void* n = Close(s, end);
    cfg_SetNodeCounter(n, 8.0);

    cfg_ProcessNodeWithControl(n, nullptr);
    EXPECT_EQ(CheckV7n(), "");
    void *q = a1->block, *sn = b1->block, *a = rest->block;
    EXPECT_EQ(a2->block, q);
    EXPECT_EQ(cfg_GetNodeType(n), CFG_NODE_IF);
    void* fall = nullptr;
    void* taken = cfg_ParseIRV7nIfNode(n, &fall);
    EXPECT_EQ(cfg_GetEdgeTarget(taken), q);
    EXPECT_EQ(cfg_GetEdgeTarget(fall), sn);
    irv7n_Oper_r* br = (irv7n_Oper_r*)cfg_GetEdgeOper(taken);
    EXPECT_EQ(irv7n_GetOperandReg(irv7n_GetOperArg(br, irv7n_GetOperPredctPos(br))),
              irv7n_GetOperandReg(&p));
    EXPECT_EQ(irv7n_GetOperandPredctPatn(irv7n_GetOperArg(br, irv7n_GetOperPredctPos(br))), 1u);
    for (void* e : {taken, fall}) {
        EXPECT_DOUBLE_EQ(cfg_GetEdgeProb(e), 0.5);
        EXPECT_DOUBLE_EQ(cfg_GetEdgeCounter(e), 4.0);
    }
    EXPECT_EQ(cfg_GetEdgeTarget(Only(q)), a) << "the first run skips the second";
    EXPECT_EQ(cfg_GetEdgeTarget(Only(sn)), a);
    for (irv7n_Oper_r* x : {a1, a2, b1})
        EXPECT_EQ(irv7n_GetOperPredctPos(x), -1) << "the guard is the branch's now";
    EXPECT_EQ(cfg_GetEdgeTarget(Only(a)), ret->block);
    // The pieces stand apart until the sequence is relinked from the graph.
    Relink();
    std::vector<void*> order = ChainOrder();
    EXPECT_EQ(order.size(), 7u);
}

TEST_F(CfgAsmNodeTest, PredicatedOperationWithAResultIsAPieceOfItsOwn)
{
    irv7n_Oper_r* s = Op(IRV7N_OP_ENTER);
    irv7n_Operand_r p = Pred();
    irv7n_Operand_r res =
        irv7nopt_InitPredctOperand(irv7nopt_AllocReg(ir, IRV7N_OPND_VIRT_INT, 18), 0);
    irv7n_SetOperandType(&res, IRV7N_OPND_VIRT_INT);
    irv7n_Oper_r* def = irv7n_NewOperInternal(ir, IRV7N_OP_NULL_OP, nullptr, 0, &p, &res, 1, last);
    last = def;
    Guarded(def);
    irv7n_Oper_r* also = Guarded(Op(IRV7N_OP_NULL_OP, nullptr, &p));
    irv7n_Oper_r* end = Op(IRV7N_OP_END);
    void* n = Close(s, end);

    cfg_ProcessNodeWithControl(n, nullptr);
    EXPECT_EQ(CheckV7n(), "");
    void* q = def->block;
    EXPECT_EQ(cfg_GetNodeFirstOper(q), def->prev);
    EXPECT_EQ(cfg_GetNodeLastOper(q), def->next) << "alone between its ENTER and END";
    EXPECT_EQ(cfg_GetNodeType(n), CFG_NODE_IF);
    EXPECT_EQ(cfg_GetEdgeSource(cfg_GetNodeFirstPred(q)), n);
    EXPECT_EQ(irv7n_GetOperPredctPos(def), -1);
    // The next guarded operation starts a conditional piece of its own in turn.
    void* r = also->block;
    EXPECT_NE(r, q);
    EXPECT_EQ(cfg_GetNodeType(cfg_GetEdgeSource(cfg_GetNodeFirstPred(r))), CFG_NODE_IF);
}

// The copy loop of 64 bytes by 8: a loop of its own whose back edge is taken 7 times in 8.
TEST_F(CfgAsmNodeTest, CopyLoopBecomesALoopWithItsTripCountsProbability)
{
    NewTree();
    irv7n_Oper_r* s = Op(IRV7N_OP_ENTER);
    irv7n_Oper_r* mark = Op(IRV7N_OP_FAKE_STRCOPY_LOOP_START);
    irv7n_Oper_r* head = Op(IRV7N_OP_ENTER);
    Op(IRV7N_OP_LDGDW);
    Op(IRV7N_OP_STGDW);
    Op2(IRV7N_OP_ADDd, 8);
    Op2(IRV7N_OP_CMPOs, 64);
    irv7n_Operand_r p = Pred();
    irv7n_Oper_r* back = Branch(head, &p, 2);
    irv7n_Oper_r* finish = Op(IRV7N_OP_FAKE_STRCOPY_LOOP_FINISH);
    irv7n_Oper_r* rest = Op(IRV7N_OP_NULL_OP);
    irv7n_Oper_r* end = Op(IRV7N_OP_END);
    (void)finish;
    void* n = Close(s, end);
    for (void* x = graph_GetFirstNode(graph); x != nullptr; x = graph_GetNextNode(x))
        cfg_SetNodeLoop(x, root);

    cfg_ProcessNodeWithControl(n, nullptr);
    EXPECT_EQ(CheckV7n(), "");
    void* h = head->block;
    void* loop = cfg_GetNodeLoop(h);
    ASSERT_NE(loop, root);
    EXPECT_EQ(cfg_GetLoopHead(loop), h);
    EXPECT_EQ(cfg_GetLoopOuterLoop(loop), root);
    EXPECT_EQ(cfg_GetNodeType(h), CFG_NODE_IF);
    void* fall = nullptr;
    void* taken = cfg_ParseIRV7nIfNode(h, &fall);
    EXPECT_EQ(cfg_GetEdgeOper(taken), back);
    EXPECT_EQ(cfg_GetEdgeTarget(taken), h);
    EXPECT_TRUE(cfg_IsEdgeBack(taken));
    EXPECT_NEAR(cfg_GetEdgeProb(taken), 7.0 / 8.0, 1e-6);
    EXPECT_EQ(cfg_GetEdgeTarget(fall), rest->block);
    for (irv7n_Oper_r* x = (irv7n_Oper_r*)cfg_GetNodeFirstOper(n); x != nullptr; x = x->next)
        EXPECT_NE(irv7n_GetOperName(x), IRV7N_OP_FAKE_STRCOPY_LOOP_START) << "the markers go";
    (void)mark;
}

// A call after which control may come back again: the piece after it is a global entry.
TEST_F(CfgAsmNodeTest, CallInducingAGlobalEntryEndsItsPiece)
{
    irv7n_Oper_r* s = Op(IRV7N_OP_ENTER);
    irv7n_Oper_r* call = Op(IRV7N_OP_CALL);
    call->specAttrs[5] |= 1ull << 51;
    irv7n_Oper_r* after = Op(IRV7N_OP_NULL_OP);
    irv7n_Oper_r* end = Op(IRV7N_OP_END);
    void* n = Close(s, end);
    cfg_SetNodeFlag(ret->block, CFG_NODE_FLAG_GLOBAL_ENTRY, 1);

    cfg_ProcessNodeWithControl(n, nullptr);
    EXPECT_EQ(CheckV7n(), "");
    void* m = after->block;
    EXPECT_NE(m, n);
    EXPECT_TRUE(cfg_GetNodeFlag(n, CFG_NODE_FLAG_CALL));
    EXPECT_TRUE(cfg_GetNodeFlag(m, CFG_NODE_FLAG_GLOBAL_ENTRY));
    EXPECT_FALSE(cfg_GetNodeFlag(m, CFG_NODE_FLAG_CALL));
    EXPECT_FALSE(cfg_GetNodeFlag(ret->block, CFG_NODE_FLAG_GLOBAL_ENTRY))
        << "the entry is the piece after the call";
    EXPECT_EQ(cfg_GetEdgeTarget(Only(n)), m);
}

// A label inside the node that is a global entry gets a UCF edge from the start node once.
TEST_F(CfgAsmNodeTest, GlobalEntryLabelGetsAUCFEdgeAndMayNotBeJoined)
{
    irv7n_Oper_r* s = Op(IRV7N_OP_ENTER);
    Op(IRV7N_OP_NULL_OP);
    irv7n_Oper_r* label = Op(IRV7N_OP_ENTER);
    irv7n_SetOperGlobalEntry(label, true);
    irv7n_Oper_r* end = Op(IRV7N_OP_END);
    void* n = Close(s, end);
    cfg_ProcessNodeWithControl(n, nullptr);
    EXPECT_EQ(CheckV7n(), "");
    void* l = label->block;
    int ucf = 0;
    for (void* e = cfg_GetNodeFirstPred(l); e != nullptr; e = cfg_GetNextPred(e))
        if (cfg_GetEdgeType(e) == CFG_EDGE_UCF) {
            ucf++;
            EXPECT_EQ(cfg_GetEdgeSource(e), cfg_GetGraphStart(graph));
            EXPECT_DOUBLE_EQ(cfg_GetEdgeProb(e), 0.0);
        }
    EXPECT_EQ(ucf, 1);
    EXPECT_EQ(cfg_GetNodeJoinAttr(l), (unsigned)CFG_JOIN_ATTR_ASM);
    cfg_CorrectAsmNodeAttrs(l);
    ucf = 0;
    for (void* e = cfg_GetNodeFirstPred(l); e != nullptr; e = cfg_GetNextPred(e))
        ucf += cfg_GetEdgeType(e) == CFG_EDGE_UCF;
    EXPECT_EQ(ucf, 1) << "one UCF edge is enough";
}

TEST_F(CfgAsmNodeTest, EmptyStartNodeIsNotCutButLosesItsUCFEdges)
{
    void* start = cfg_GetGraphStart(graph);
    irv7n_Oper_r* s = Op(IRV7N_OP_ENTER);
    irv7n_Oper_r* end = Op(IRV7N_OP_END);
    Close(s, end);
    cfg_MakeUCFEdge(s->block, nullptr);
    int nodes = graph_GetNodesNumber(graph);
    cfg_ProcessNodeWithControl(start, nullptr);
    EXPECT_EQ(graph_GetNodesNumber(graph), nodes);
    for (void* e = cfg_GetNodeFirstSucc(start); e != nullptr; e = cfg_GetNextSucc(e))
        EXPECT_NE(cfg_GetEdgeType(e), CFG_EDGE_UCF);
    EXPECT_EQ(CheckV7n(), "");
}

using CfgAsmNodeDeathTest = CfgAsmNodeTest;

TEST_F(CfgAsmNodeDeathTest, BranchToNoLabelOfTheNodeNamesTheBranch)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    irv7n_Oper_r* s = Op(IRV7N_OP_ENTER);
    irv7n_Oper_r* b = Branch(nullptr);
    Op(IRV7N_OP_NULL_OP);
    irv7n_Oper_r* end = Op(IRV7N_OP_END);
    void* n = Close(s, end);
    EXPECT_DEATH(cfg_ProcessNodeWithControl(n, nullptr),
                 "branch to a foreign label: BRANCH #" + std::to_string(b->identNum));
}

TEST_F(CfgAsmNodeDeathTest, CopyLoopWithoutItsBackBranchNamesItsMarker)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    NewTree();
    irv7n_Oper_r* s = Op(IRV7N_OP_ENTER);
    irv7n_Oper_r* mark = Op(IRV7N_OP_FAKE_STRCOPY_LOOP_START);
    Op(IRV7N_OP_ENTER);
    Op2(IRV7N_OP_ADDd, 8);
    Op2(IRV7N_OP_CMPOs, 64);
    Op(IRV7N_OP_FAKE_STRCOPY_LOOP_FINISH);
    irv7n_Oper_r* end = Op(IRV7N_OP_END);
    void* n = Close(s, end);
    EXPECT_DEATH(cfg_ProcessNodeWithControl(n, nullptr),
                 "copy loop lacks its test:[[:space:]]+FAKE_STRCOPY_LOOP_START #" +
                     std::to_string(mark->identNum));
}

} // namespace
