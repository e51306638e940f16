// The irv7n forms beyond a plain fall-through: explicit branches for both sides of a two-way
// node, hyper nodes whose fall-through becomes a branch and whose exits fall through again, the
// numbering of a node's operations, recovery-node deletion, simple nodes made two-way or a
// two-way node forced to one side, nodes joined with their successor, and nodes split at an
// operation or after an invoke. Every edit is followed by the graph checker.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "cfg/cfg_branchv7n.h"
#include "cfg/cfg_convert.h"
#include "cfg/cfg_corrector.h"
#include "cfg/cfg_delete.h"
#include "cfg/cfg_joinv7n.h"
#include "cfg/cfg_dom.h"
#include "cfg/cfg_tree.h"
#include "cfg/cfg_edge.h"
#include "cfg/cfg_fallv7n.h"
#include "cfg/cfg_region.h"
#include "cfg/cfg_split.h"
#include "cfg/tests/cfg_v7n_edit_fixture.h"
#include "dataflow/predicates/pca_ppgindex.h"
#include "irv7n/irv7n_label.h"
#include "irv7n/irv7nopt_regtbl.h"
#include "irv7n/irv7nopt_spaces.h"
#include "target/cda_edges.h"

namespace {

std::vector<std::tuple<int, void*, void*>> g_calls;
template <int K>
void Record(void* a, void* b)
{
    g_calls.emplace_back(K, a, b);
}

class CfgFallV7nTest : public CfgV7nEditTest {
protected:
    void SetUp() override
    {
        CfgV7nEditTest::SetUp();
        g_calls.clear();
    }
    irv7n_Oper_r* Plain()
    {
        irv7n_Oper_r* b = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
        void* n = Node(b);
        cfg_MakeEdgeByIRSource(n, stop, End(n), nullptr);
        return b;
    }
    static int32_t Target(const irv7n_Oper_r* branch)
    {
        return (int32_t)const_GetBinaryLow32(irv7n_GetOperArg(branch, 0)->value.constant);
    }
    static const irv7n_Operand_r* Pred(const irv7n_Oper_r* op)
    {
        int pos = irv7n_GetOperPredctPos(op);
        return pos != -1 ? irv7n_GetOperArg(op, pos) : nullptr;
    }
    // A two-way block: a guarded BRANCH to `to` (its predicate defined in the block by `def` when
    // asked) and the END's fall edge to `fall`.
    struct Cond {
        void* node;
        irv7n_Oper_r* branch;
        irv7n_Oper_r* def;
        void* taken;
        void* fall;
    };
    Cond MakeCond(irv7n_Oper_r* to, irv7n_Oper_r* fall, bool with_def = false)
    {
        irv7n_Reg_r p = irv7nopt_AllocReg(ir, IRV7N_OPND_VIRT_PRED, 18);
        irv7n_Operand_r pred = irv7nopt_InitPredctOperand(p, 1);
        irv7n_Oper_r* b = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
        Cond c;
        c.def = with_def ? b->next : nullptr;
        c.branch = BranchIn(b, Const(to->identNum), &pred);
        if (with_def) irv7nopt_MakeDFEdge(c.def, c.branch, (irv7n_Operand_r*)Pred(c.branch));
        c.node = Node(b);
        c.taken = cfg_MakeEdgeByIRSource(c.node, to->block, c.branch, nullptr);
        c.fall = cfg_MakeEdgeByIRSource(c.node, fall->block, End(c.node), nullptr);
        return c;
    }
};

TEST_F(CfgFallV7nTest, OnlyTheSevenBranchesAreBranchSources)
{
    irv7n_Oper_r* b = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    irv7n_Oper_r* t = Plain();
    void* n = Node(b);
    void* e = cfg_MakeEdgeByIRSource(n, t->block, End(n), nullptr);
    const std::pair<irv7n_OperName_t, bool> cases[] = {
        {IRV7N_OP_BRANCH, true},  {IRV7N_OP_LBRANCH, true}, {IRV7N_OP_ILBRANCH, true},
        {IRV7N_OP_IBRANCH, true}, {IRV7N_OP_IBRANCHDd, true}, {IRV7N_OP_IBRANCHDq, true},
        {IRV7N_OP_RBRANCH, true}, {IRV7N_OP_END, false},    {IRV7N_OP_RETURN, false},
        {IRV7N_OP_INVOKE, false}, {IRV7N_OP_CALL, false},
    };
    for (auto [name, is] : cases) {
        irv7n_Oper_r* op = irv7n_NewOperInternal(ir, name, nullptr, 0, nullptr, nullptr, 0, nullptr);
        cfg_SetEdgeOper(e, op);
        EXPECT_EQ(cfg_IsEdgeSourceIRV7NBranch(e), is) << irv7n_OperNameAttrTable[name].name;
    }
    cfg_SetEdgeOper(e, nullptr);
    EXPECT_FALSE(cfg_IsEdgeSourceIRV7NBranch(e));
}

TEST_F(CfgFallV7nTest, TwoWayNodeGetsAnInvertedBranchForItsFallThrough)
{
    irv7n_Oper_r* t = Plain();
    irv7n_Oper_r* f = Plain();
    for (bool with_def : {false, true}) {
        SCOPED_TRACE(with_def);
        Cond c = MakeCond(t, f, with_def);
        SetProcState(17, 1);
        End(c.node)->ppgIndex = 5;
        ASSERT_EQ(CheckV7n(), "");
        ASSERT_TRUE(cfg_IRV7NIf2ExplicitBranches(c.node));
        EXPECT_EQ(CheckV7n(), "");
        irv7n_Oper_r* end = End(c.node);
        irv7n_Oper_r* br = end->prev;
        ASSERT_NE(br, c.branch);
        EXPECT_EQ(br->prev, c.branch);
        EXPECT_EQ(irv7n_GetOperName(br), IRV7N_OP_BRANCH);
        EXPECT_EQ(cfg_GetEdgeOper(c.fall), br);
        EXPECT_EQ(cfg_GetIRV7NOperCFGRef(end), nullptr);
        EXPECT_EQ(Target(br), f->identNum);
        ASSERT_NE(Pred(br), nullptr);
        EXPECT_EQ(irv7n_GetOperandPredctPatn(Pred(br)), 0u) << "taken when the old branch is not";
        EXPECT_EQ(irv7n_GetOperandPredctPatn(Pred(c.branch)), 1u);
        // The branch inherits the END's predicate-path index in its own field.
        EXPECT_EQ(br->ppgIndex, 5);
        EXPECT_EQ(pca_GetOperPPGIndex(br), 5);
        EXPECT_EQ(br->indexExpr, nullptr);
        // The predicate's definer feeds the new branch as well.
        const irv7n_Operand_r* p = Pred(br);
        EXPECT_EQ((p->descr >> 31) != 0, with_def);
        if (with_def) EXPECT_EQ(irv7nopt_GetEdgeDefOper(p), c.def);
        // Nothing falls through any more.
        EXPECT_FALSE(cfg_IRV7NIf2ExplicitBranches(c.node));
        EXPECT_EQ(End(c.node)->prev, br);
    }
}

TEST_F(CfgFallV7nTest, ExplicitBranchTakesTheOldBranchsPlaceInTheDependenceGraph)
{
    irv7nopt_CreateCFDepSpace(ir, sizeof(cda_Dep_r));
    irv7n_Oper_r* t = Plain();
    irv7n_Oper_r* f = Plain();
    Cond c = MakeCond(t, f);
    irv7n_Oper_r* start = (irv7n_Oper_r*)cfg_GetNodeFirstOper(c.node);
    irv7n_Oper_r* work = start->next;
    cda_MakeDepControl(start, work);
    cda_MakeDepControl(work, c.branch);
    cda_MakeDepControl(c.branch, End(c.node));
    ASSERT_TRUE(cfg_IRV7NIf2ExplicitBranches(c.node));
    irv7n_Oper_r* br = End(c.node)->prev;
    EXPECT_TRUE(cda_IsOpersCFDepExistSimple(work, br));
    EXPECT_TRUE(cda_IsOpersCFDepExistSimple(br, End(c.node)));
    EXPECT_EQ(CheckV7n(), "");
}

TEST_F(CfgFallV7nTest, FallThroughOfATwoWayNodeBecomesAHyperExit)
{
    irv7n_Oper_r* t = Plain();
    irv7n_Oper_r* f = Plain();
    for (bool move : {false, true}) {
        SCOPED_TRACE(move);
        Cond c = MakeCond(t, f, true);
        irv7n_Oper_r* br = (irv7n_Oper_r*)cfg_IRV7NIfNodeFall2Branch(c.node, c.taken, c.fall, move);
        EXPECT_EQ(CheckV7n(), "");
        EXPECT_EQ(cfg_GetNodeType(c.node), CFG_NODE_HYPER);
        EXPECT_EQ(cfg_GetEdgeType(c.taken), CFG_EDGE_HYPER);
        EXPECT_EQ(cfg_GetEdgeType(c.fall), CFG_EDGE_HYPER);
        EXPECT_EQ(cfg_GetEdgeOper(c.fall), br);
        EXPECT_EQ(cfg_GetIRV7NOperCFGRef(End(c.node)), nullptr);
        EXPECT_EQ(Target(br), f->identNum);
        EXPECT_EQ(irv7n_GetOperandPredctPatn(Pred(br)), 0u);
        EXPECT_EQ(irv7nopt_GetEdgeDefOper(Pred(br)), c.def);
        EXPECT_EQ(move ? br->next : br->prev, c.branch);
    }
}

TEST_F(CfgFallV7nTest, HyperExitFallsThroughOrMergesWithTheFallEdge)
{
    struct Case {
        const char* what;
        bool end_falls; // the END already falls through along another edge
        bool elsewhere; // ... to another node than the exit's
        double exit_count;
        bool exit_dead;
        double fall_count, fall_prob; // the remaining fall edge afterwards
        bool fall_dead;
        int succs; // the node's successors afterwards
    };
    const Case cases[] = {
        {"no fall edge", false, false, 30.0, false, 0, 0, false, 2},
        {"merged", true, false, 30.0, false, 100.0, 1.0, false, 1},
        {"both dead", true, false, 30.0, true, 100.0, 1.0, true, 1},
        {"unknown exit counter", true, false, -1.0, false, 70.0, 0.7, true, 1},
        {"fall edge elsewhere", true, true, 30.0, false, 70.0, 0.7, true, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        irv7n_Oper_r* t = Plain();
        irv7n_Oper_r* u = Plain();
        Cond c = MakeCond(t, u);
        cfg_ConvNodeToHyperNode(c.node);
        void* exit = c.taken;
        void* other = c.fall;
        if (!k.end_falls) {
            cfg_IRV7NHyperFall2Branch(c.node, c.fall);
        } else if (!k.elsewhere) {
            cfg_ChangeEdgeSucc(exit, u->block);
        }
        ASSERT_EQ(CheckV7n(), "");
        cfg_SetEdgeCounter(exit, k.exit_count);
        cfg_SetEdgeProb(exit, k.exit_count < 0 ? -1.0 : 0.3);
        cfg_SetEdgeFlag(exit, CFG_EDGE_FLAG_DEAD, k.exit_dead);
        cfg_SetEdgeCounter(other, 70.0);
        cfg_SetEdgeProb(other, 0.7);
        cfg_SetEdgeFlag(other, CFG_EDGE_FLAG_DEAD, 1);
        g_calls.clear();
        cfg_SetTransformCorrector(graph, CFG_TRANSFORM_MERGE_EDGES, Record<8>);
        cfg_SetTransformCorrector(graph, CFG_TRANSFORM_DELETE_EDGE, Record<12>);
        cfg_IRV7NHyperExit2Fall(exit);
        cfg_DeleteTransformCorrector(graph, CFG_TRANSFORM_MERGE_EDGES, Record<8>);
        cfg_DeleteTransformCorrector(graph, CFG_TRANSFORM_DELETE_EDGE, Record<12>);
        EXPECT_EQ(CheckV7n(), "");
        EXPECT_EQ(Succs(c.node), k.succs);
        int branches = 0;
        for (irv7n_Oper_r* x = (irv7n_Oper_r*)cfg_GetNodeFirstOper(c.node); x != End(c.node); x = x->next)
            branches += irv7n_GetOperName(x) == IRV7N_OP_BRANCH;
        EXPECT_EQ(branches, k.end_falls && !k.elsewhere ? 0 : 1) << "the exit's branch is gone";
        if (k.elsewhere) {
            EXPECT_EQ(cfg_GetEdgeOper(exit), End(c.node));
            EXPECT_EQ(cfg_GetEdgeTarget(exit), t->block);
            EXPECT_TRUE(cfg_IsEdgeSourceIRV7NBranch(other));
            EXPECT_EQ(cfg_GetEdgeTarget(other), u->block);
            EXPECT_DOUBLE_EQ(cfg_GetEdgeCounter(other), k.fall_count);
            EXPECT_TRUE(g_calls.empty());
            continue;
        }
        if (!k.end_falls) {
            EXPECT_EQ(cfg_GetEdgeOper(exit), End(c.node));
            EXPECT_EQ(cfg_GetNodeType(c.node), CFG_NODE_HYPER);
            EXPECT_TRUE(g_calls.empty());
            continue;
        }
        EXPECT_EQ(cfg_GetNodeFirstSucc(c.node), other);
        EXPECT_EQ(cfg_GetEdgeOper(other), End(c.node));
        EXPECT_DOUBLE_EQ(cfg_GetEdgeCounter(other), k.fall_count);
        EXPECT_DOUBLE_EQ(cfg_GetEdgeProb(other), k.fall_prob);
        EXPECT_EQ(cfg_IsEdgeDead(other) != 0, k.fall_dead);
        // One successor left: a simple node with a simple edge.
        EXPECT_EQ(cfg_GetNodeType(c.node), CFG_NODE_SIMPLE);
        EXPECT_EQ(cfg_GetEdgeType(other), CFG_EDGE_SIMPLE);
        using Call = std::tuple<int, void*, void*>;
        const std::vector<Call> want = {Call{8, k.exit_count < 0 ? nullptr : other, exit}, Call{12, exit, nullptr}};
        EXPECT_EQ(g_calls, want);
    }
}

TEST_F(CfgFallV7nTest, HyperFallThroughGetsAPlainBranchAndTellsTheDependenceGraph)
{
    irv7nopt_CreateCFDepSpace(ir, sizeof(cda_Dep_r));
    irv7n_Oper_r* t = Plain();
    irv7n_Oper_r* u = Plain();
    for (bool deps : {false, true}) {
        SCOPED_TRACE(deps);
        Cond c = MakeCond(t, u);
        cfg_ConvNodeToHyperNode(c.node);
        irv7n_Oper_r* start = (irv7n_Oper_r*)cfg_GetNodeFirstOper(c.node);
        if (deps) cda_MakeDepControl(start, start->next);
        g_calls.clear();
        cfg_SetTransformCorrector(graph, CFG_TRANSFORM_MAKE_BRANCH_DG, Record<5>);
        irv7n_Oper_r* br = (irv7n_Oper_r*)cfg_IRV7NHyperFall2Branch(c.node, c.fall);
        cfg_DeleteTransformCorrector(graph, CFG_TRANSFORM_MAKE_BRANCH_DG, Record<5>);
        EXPECT_EQ(CheckV7n(), "");
        EXPECT_EQ(Pred(br), nullptr);
        EXPECT_EQ(br->next, End(c.node));
        EXPECT_EQ(cfg_GetEdgeOper(c.fall), br);
        EXPECT_EQ(Target(br), u->identNum);
        using Call = std::tuple<int, void*, void*>;
        std::vector<Call> want;
        if (deps) want.emplace_back(5, br, End(c.node));
        EXPECT_EQ(g_calls, want);
    }
}

// A plain node's fall edge made a branch and back: with path indices kept the branch inherits the
// END's list and the END takes the branch's index again; a block with a dependence graph has its
// correctors told of the new branch.
TEST_F(CfgFallV7nTest, PlainFallEdgeToBranchAndBackKeepsPathIndicesAndDependences)
{
    irv7nopt_CreateCFDepSpace(ir, sizeof(cda_Dep_r));
    irv7n_Oper_r* t = Plain();
    for (int round = 0; round < 4; round++) {
        bool ppg = (round & 1) != 0, deps = (round & 2) != 0;
        SCOPED_TRACE(std::to_string(ppg) + " " + std::to_string(deps));
        SetProcState(17, ppg);
        irv7n_Oper_r* b = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
        void* n = Node(b);
        void* e = cfg_MakeEdgeByIRSource(n, t->block, End(n), nullptr);
        End(n)->ppgIndex = 5;
        if (deps) cda_MakeDepControl(b, b->next);
        g_calls.clear();
        cfg_SetTransformCorrector(graph, CFG_TRANSFORM_MAKE_BRANCH_DG, Record<5>);
        EXPECT_EQ(cfg_IRV7NFall2Branch(n, nullptr), n);
        cfg_DeleteTransformCorrector(graph, CFG_TRANSFORM_MAKE_BRANCH_DG, Record<5>);
        EXPECT_EQ(CheckV7n(), "");
        irv7n_Oper_r* br = End(n)->prev;
        ASSERT_EQ(irv7n_GetOperName(br), IRV7N_OP_BRANCH);
        EXPECT_EQ(cfg_GetEdgeOper(e), br);
        EXPECT_EQ(Pred(br), nullptr);
        EXPECT_EQ(Target(br), t->identNum);
        EXPECT_EQ(br->ppgIndex, ppg ? 5 : (pca_OperPpg_t)PCA_PPG_NONE);
        using Call = std::tuple<int, void*, void*>;
        std::vector<Call> want;
        if (deps) want.emplace_back(5, br, End(n));
        EXPECT_EQ(g_calls, want);

        // Back: the END takes the branch's index (as the path index service sets one).
        br->ppgIndex = 7;
        irv7n_Oper_r* probe = Op(IRV7N_OP_NULL_OP);
        probe->ppgIndex = End(n)->ppgIndex;
        pca_SetOperPPGIndex(probe, 7);
        pca_OperPpg_t was = End(n)->ppgIndex;
        EXPECT_EQ(cfg_IRV7NBranch2Fall(n, nullptr), n);
        EXPECT_EQ(CheckV7n(), "");
        EXPECT_EQ(cfg_GetEdgeOper(e), End(n));
        EXPECT_EQ(End(n)->prev, b->next) << "the branch is gone";
        EXPECT_EQ(End(n)->ppgIndex, ppg ? probe->ppgIndex : was);
    }
}

TEST_F(CfgFallV7nTest, NodeOperationsAreNumberedFromZero)
{
    for (int body : {0, 3}) {
        std::vector<irv7n_OperName_t> ops((size_t)body, IRV7N_OP_NULL_OP);
        irv7n_Oper_r* b = Block(IRV7N_OP_ENTER, ops);
        void* n = Node(b);
        cfg_SetNodeCompactNum(n);
        int k = 0;
        for (irv7n_Oper_r* x = b;; x = x->next, k++) {
            EXPECT_EQ(graph_GetNodeNumber(x, GRAPH_NUM_COMPACT), k);
            if (x == End(n)) break;
        }
        EXPECT_EQ(k, body + 1);
    }
}

// A recovery node reached from the start beside a plain path: once it goes, the stop node's
// dominator and the start node's post-dominator are the plain path's node, as a fresh build says.
TEST_F(CfgFallV7nTest, DeletedRecoveryNodeLeavesTreesAsAFreshBuild)
{
    for (bool relink : {false, true}) {
        SCOPED_TRACE(relink);
        Fresh();
        SetProcState(CFG_PROC_STATE_RELINK, relink);
        irv7n_Oper_r* r = Plain();
        irv7n_Oper_r* a = Plain();
        Cond s = MakeCond(r, a);
        cfg_SetGraphStart(graph, s.node);
        void* n_r = r->block;
        void* n_a = a->block;
        irv7n_Oper_r* before = r->prev;
        irv7n_Oper_r* after = irv7nopt_GetBlockPair(r)->next;
        cfa_DominFast(graph);
        cfa_PDominFast(graph);
        ASSERT_EQ(cfg_GetNodeTreePred(stop, CFG_TREE_DOM), s.node);
        cfg_DeleteRecovNode(n_r);
        EXPECT_EQ(CheckV7n(), "");
        EXPECT_TRUE(cfg_GetGraphState(graph, CFG_GRAPH_STATE_DOM));
        EXPECT_TRUE(cfg_GetGraphState(graph, CFG_GRAPH_STATE_PDOM));
        EXPECT_EQ(cfg_GetNodeTreePred(stop, CFG_TREE_DOM), n_a);
        EXPECT_EQ(cfg_GetNodeTreeLevel(stop, CFG_TREE_DOM), cfg_GetNodeTreeLevel(n_a, CFG_TREE_DOM) + 1);
        EXPECT_EQ(cfg_GetNodeTreePred(s.node, CFG_TREE_PDOM), n_a);
        if (relink) EXPECT_EQ(before->next, after) << "the block left the operation chain";
        EXPECT_TRUE(cfgck_IsTreesAsFresh(graph));
    }
}

TEST_F(CfgFallV7nTest, SimpleNodeBecomesTwoWayWithItsOldBranchGuarded)
{
    struct Case {
        bool explicit_branch; // the node ends in a BRANCH rather than falling through
        int pattern;
        bool to_self; // no target: both edges lead to the old successor
        unsigned old_patn;
    };
    const Case cases[] = {
        {false, 1, false, 0}, {true, 1, false, 0}, {false, 0, false, 1},
        {true, 2, false, 2},  {false, 1, true, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.explicit_branch << k.pattern << k.to_self);
        irv7n_Oper_r* d = Plain();
        irv7n_Oper_r* t = Plain();
        irv7n_Oper_r* b = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
        void* n = Node(b);
        void* old = k.explicit_branch ? cfg_MakeEdgeByIRSource(n, d->block, BranchIn(b, Const(d->identNum)), nullptr)
                                      : cfg_MakeEdgeByIRSource(n, d->block, End(n), nullptr);
        if (k.explicit_branch) ((irv7n_Oper_r*)cfg_GetEdgeOper(old))->block = n;
        ASSERT_EQ(CheckV7n(), "");
        irv7n_Reg_r r = irv7nopt_AllocReg(ir, IRV7N_OPND_VIRT_PRED, 18);
        irv7n_Operand_r cond = irv7nopt_InitPredctOperand(r, 1);
        irv7n_Oper_r* def = b->next;
        void* e = cfg_Simple2IfUnsafe(n, k.to_self ? nullptr : t->block, &cond, k.pattern, def);
        EXPECT_EQ(CheckV7n(), "");
        EXPECT_EQ(cfg_GetNodeType(n), CFG_NODE_IF);
        EXPECT_EQ(cfg_GetEdgeType(old), CFG_EDGE_IF);
        EXPECT_EQ(cfg_GetEdgeType(e), CFG_EDGE_IF);
        EXPECT_EQ(cfg_GetEdgeTarget(e), k.to_self ? d->block : t->block);
        EXPECT_EQ(cfg_GetEdgeOper(e), End(n));
        irv7n_Oper_r* br = (irv7n_Oper_r*)cfg_GetEdgeOper(old);
        ASSERT_EQ(irv7n_GetOperName(br), IRV7N_OP_BRANCH);
        ASSERT_NE(Pred(br), nullptr);
        EXPECT_EQ(irv7n_GetOperandPredctPatn(Pred(br)), k.old_patn);
        EXPECT_EQ(irv7nopt_GetEdgeDefOper(Pred(br)), def);
        void* fall = nullptr;
        EXPECT_EQ(cfg_ParseIRV7nIfNode(n, &fall), old);
        EXPECT_EQ(fall, e);
    }
}

TEST_F(CfgFallV7nTest, SimpleNodeSplitsItsCounterByProbability)
{
    SetProcState(CFG_PROC_STATE_PROFILE, 1);
    irv7n_Oper_r* d = Plain();
    irv7n_Oper_r* t = Plain();
    irv7n_Oper_r* b = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    void* n = Node(b);
    void* old = cfg_MakeEdgeByIRSource(n, d->block, End(n), nullptr);
    cfg_SetNodeCounter(n, 100.0);
    irv7n_Operand_r cond = irv7nopt_InitPredctOperand(irv7nopt_AllocReg(ir, IRV7N_OPND_VIRT_PRED, 18), 1);
    void* e = cfg_Simple2IfProb(n, t->block, &cond, 1, nullptr, 0.25);
    EXPECT_EQ(CheckV7n(), "");
    EXPECT_DOUBLE_EQ(cfg_GetEdgeCounter(old), 75.0);
    EXPECT_DOUBLE_EQ(cfg_GetEdgeProb(old), 0.75);
    EXPECT_DOUBLE_EQ(cfg_GetEdgeCounter(e), 25.0);
    EXPECT_DOUBLE_EQ(cfg_GetEdgeProb(e), 0.25);
}

TEST_F(CfgFallV7nTest, TwoWayNodeForcedToEitherSideByAConstantCompare)
{
    irv7n_Oper_r* t = Plain();
    irv7n_Oper_r* f = Plain();
    for (bool keep_fall : {false, true}) {
        SCOPED_TRACE(keep_fall);
        Cond c = MakeCond(t, f, true);
        irv7n_Oper_r* work = c.def;
        cfg_RealizeIfEdgeByConstCmp(c.node, keep_fall ? c.fall : c.taken);
        EXPECT_EQ(CheckV7n(), "");
        // The compare (with whatever loads its zeros) follows the node's work and precedes the
        // closing run.
        irv7n_Oper_r* cmp = c.branch->prev;
        ASSERT_EQ(irv7n_GetOperName(cmp), IRV7N_OP_CMPEQs);
        bool after_work = false;
        for (irv7n_Oper_r* x = work; x != c.branch; x = x->next) {
            EXPECT_EQ(x->block, c.node);
            after_work = after_work || x->next == cmp;
        }
        EXPECT_TRUE(after_work);
        const irv7n_Operand_r* zero = irv7n_GetOperArg(cmp, 2);
        ASSERT_TRUE(irv7n_IsOperandConst(zero));
        EXPECT_EQ(const_GetBinaryLow32(zero->value.constant), 0u);
        const irv7n_Operand_r* p = Pred(c.branch);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(irv7nopt_GetEdgeDefOper(p), cmp);
        EXPECT_EQ(irv7n_GetOperandPredctPatn(p), keep_fall ? 0u : 1u);
        EXPECT_EQ(irv7nopt_GetOperDFSuccsNum(c.def), 0) << "the old predicate's definer lost its use";
        EXPECT_EQ(cfg_GetEdgeOper(c.taken), c.branch);
        EXPECT_EQ(cfg_GetEdgeOper(c.fall), End(c.node));
    }
}

// Operations that may not share a node: a call and inline assembly meeting across the two nodes
// in either order, or a SETWD facing a node with flag bit 12.
TEST_F(CfgFallV7nTest, OperationsThatMayNotShareANode)
{
    using N = std::vector<irv7n_OperName_t>;
    struct Case {
        const char* what;
        N a, b;
        bool a_bit12, b_bit12;
        int answer;
    };
    const Case cases[] = {
        {"call then assembly", {IRV7N_OP_CALL}, {IRV7N_OP_ASM_GNU}, false, false, 1},
        {"assembly then call", {IRV7N_OP_ASM_GNU}, {IRV7N_OP_ICALL}, false, false, 1},
        {"both in the second only", {IRV7N_OP_NULL_OP}, {IRV7N_OP_ASM_GNU, IRV7N_OP_CALL}, false, false, 0},
        {"both in the first", {IRV7N_OP_IINVOKE, IRV7N_OP_ASM_GNU}, {}, false, false, 1},
        {"two calls", {IRV7N_OP_CALL}, {IRV7N_OP_CALL}, false, false, 0},
        {"SETWD first, bit 12 second", {IRV7N_OP_SETWD}, {}, false, true, 1},
        {"SETWD second, bit 12 first, call first", {IRV7N_OP_CALL}, {IRV7N_OP_SETWD}, true, false, 1},
        {"SETWD second, bit 12 first, nothing else", {IRV7N_OP_NULL_OP}, {IRV7N_OP_SETWD}, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        void* a = Node(Block(IRV7N_OP_ENTER, c.a));
        void* b = Node(Block(IRV7N_OP_ENTER, c.b));
        cfg_SetNodeFlag(a, 1u << 12, c.a_bit12);
        cfg_SetNodeFlag(b, 1u << 12, c.b_bit12);
        EXPECT_EQ(cfg_IsNodesContainsNotCompOpersIRV7N(a, b), c.answer);
    }
}

TEST_F(CfgFallV7nTest, NodeWeightCountsCallsByTheJoinWeight)
{
    using N = std::vector<irv7n_OperName_t>;
    cfg_SetCallOperJoinWeight(graph, 5);
    struct Case {
        const char* what;
        N body;
        bool weight_on;
        int limit, stop;
        int fits, weight;
    };
    const Case cases[] = {
        {"plain", {IRV7N_OP_ADDs, IRV7N_OP_ADDs}, true, 10, 0, 1, 2},
        {"call weighs the join weight", {IRV7N_OP_ADDs, IRV7N_OP_CALL}, true, 10, 0, 1, 6},
        {"call weighs 1 without it", {IRV7N_OP_ADDs, IRV7N_OP_CALL}, false, 10, 0, 1, 2},
        {"over the limit", {IRV7N_OP_ADDs, IRV7N_OP_CALL}, true, 5, 0, 0, 6},
        {"no limit", {IRV7N_OP_CALL, IRV7N_OP_CALL}, true, -1, 0, 1, 10},
        {"stopped at a call", {IRV7N_OP_ADDs, IRV7N_OP_CALL, IRV7N_OP_ADDs}, true, 10, 1, 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cfg_SetGraphCallWeightOn(graph, c.weight_on);
        void* n = Node(Block(IRV7N_OP_ENTER, c.body));
        int w = 0;
        EXPECT_EQ(cfg_EstimateNodeWeightIRV7N(n, c.limit, c.stop, &w), c.fits);
        EXPECT_EQ(w, c.weight);
    }
}

// A joined with its successor B: B's block runs on from A's work, B's edges leave A, and A takes
// B's kind; a branch to B first becomes the fall-through, and a B laid elsewhere leaves the chain
// closed behind it.
TEST_F(CfgFallV7nTest, JoinedNodeRunsOnIntoItsSuccessor)
{
    struct Case {
        const char* what;
        bool branch;     // A reaches B by a BRANCH
        bool laid_apart; // another block lies between A's and B's
    };
    const Case cases[] = {{"falls into B", false, false}, {"branch to B", true, false}, {"laid apart", false, true}};
    irv7n_Oper_r* t = Plain();
    irv7n_Oper_r* f = Plain();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        irv7n_Oper_r* ab = Block(IRV7N_OP_ENTER, {IRV7N_OP_ADDs});
        irv7n_Oper_r* gap = k.laid_apart ? Plain() : nullptr;
        void* a = Node(ab);
        Cond b = MakeCond(t, f);
        // Laid apart, B may not bring a fall-through along.
        if (k.laid_apart) cfg_IRV7NIf2ExplicitBranches(b.node);
        irv7n_Oper_r* b_start = (irv7n_Oper_r*)cfg_GetNodeFirstOper(b.node);
        irv7n_Oper_r* b_end = End(b.node);
        irv7n_Oper_r* b_work = b_start->next;
        irv7n_Oper_r* after_b = b_end->next;
        irv7n_Oper_r* src = k.branch ? BranchIn(ab, Const(b_start->identNum)) : End(a);
        if (k.branch) src->block = a;
        cfg_MakeEdgeByIRSource(a, b.node, src, nullptr);
        ASSERT_EQ(CheckV7n(), "");
        ASSERT_TRUE(cfg_IsNodeJoinable(a, 0));
        int nodes = graph_GetNodesNumber(graph);
        EXPECT_EQ(cfg_JoinNode(a), a);
        EXPECT_EQ(CheckV7n(), "");
        EXPECT_EQ(graph_GetNodesNumber(graph), nodes - 1);
        EXPECT_EQ(cfg_GetNodeType(a), CFG_NODE_IF);
        EXPECT_EQ(End(a), b_end);
        EXPECT_EQ(ab->next->next, b_work) << "A's work runs on into B's";
        // Laid apart, both of B's edges were branches and either may be found first.
        if (!k.laid_apart) EXPECT_EQ(cfg_ParseIRV7nIfNode(a, nullptr), b.taken);
        EXPECT_EQ(cfg_GetEdgeSource(b.taken), a);
        EXPECT_EQ(cfg_GetEdgeSource(b.fall), a);
        if (k.laid_apart) {
            EXPECT_EQ(End(gap->block)->next, after_b) << "the chain closes where B was";
            EXPECT_EQ(b_end->next, gap);
        }
    }
}

// A hyper node joins along its first exit not into the stop node; an END falling elsewhere gets
// its own branch first, so no edge loses its target.
TEST_F(CfgFallV7nTest, HyperNodeJoinsAlongItsExit)
{
    irv7n_Oper_r* c = Plain();
    irv7n_Oper_r* ab = Block(IRV7N_OP_ENTER, {IRV7N_OP_ADDs});
    irv7n_Oper_r* bb = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    void* a = Node(ab);
    void* b = Node(bb);
    void* b_out = cfg_MakeEdgeByIRSource(b, stop, End(b), nullptr);
    irv7n_Operand_r pred = irv7nopt_InitPredctOperand(irv7nopt_AllocReg(ir, IRV7N_OPND_VIRT_PRED, 18), 1);
    irv7n_Oper_r* br = BranchIn(ab, Const(bb->identNum), &pred);
    br->block = a;
    void* other = cfg_MakeEdgeByIRSource(a, c->block, End(a), nullptr);
    void* x = cfg_MakeEdgeByIRSource(a, b, br, nullptr);
    cfg_ConvNodeToHyperNode(a);
    ASSERT_EQ(CheckV7n(), "");
    cfg_JoinNode(a);
    EXPECT_EQ(CheckV7n(), "");
    EXPECT_EQ(cfg_GetNodeType(a), CFG_NODE_HYPER);
    EXPECT_EQ(cfg_GetEdgeTarget(other), c->block);
    EXPECT_TRUE(cfg_IsEdgeSourceIRV7NBranch(other));
    EXPECT_EQ(cfg_GetEdgeSource(b_out), a);
    EXPECT_EQ(cfg_GetEdgeType(b_out), CFG_EDGE_HYPER);
    EXPECT_EQ(cfg_GetEdgeOper(b_out), End(a));
    (void)x;
}

TEST_F(CfgFallV7nTest, Irv7nJoinabilityConditions)
{
    struct Case {
        const char* what;
        void (*spoil)(void* a, void* b);
    };
    const Case cases[] = {
        {"never executed", [](void*, void* b) { cfg_SetNodeFlag(b, CFG_NODE_FLAG_NEVER_EXEC, 1); }},
        {"other section", [](void* a, void*) { cfg_SetNodeFlag(a, CFG_NODE_FLAG_SECTION, 1); }},
        {"debug position", [](void*, void* b) { irv7n_AddLabelToENTER((irv7n_Oper_r*)cfg_GetNodeFirstOper(b), 4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        irv7n_Oper_r* ab = Block(IRV7N_OP_ENTER, {IRV7N_OP_ADDs});
        irv7n_Oper_r* bb = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
        void* a = Node(ab);
        void* b = Node(bb);
        cfg_MakeEdgeByIRSource(a, b, End(a), nullptr);
        cfg_MakeEdgeByIRSource(b, stop, End(b), nullptr);
        EXPECT_TRUE(cfg_IsNodeJoinable(a, 0));
        c.spoil(a, b);
        EXPECT_FALSE(cfg_IsNodeJoinable(a, 0));
    }
    // B laid elsewhere may not take its fall-through with it.
    irv7n_Oper_r* ab = Block(IRV7N_OP_ENTER, {IRV7N_OP_ADDs});
    irv7n_Oper_r* gap = Plain();
    irv7n_Oper_r* bb = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    void* a = Node(ab);
    void* b = Node(bb);
    cfg_MakeEdgeByIRSource(a, b, BranchIn(ab, Const(bb->identNum)), nullptr);
    ((irv7n_Oper_r*)cfg_GetEdgeOper(cfg_GetNodeFirstSucc(a)))->block = a;
    void* out = cfg_MakeEdgeByIRSource(b, stop, End(b), nullptr);
    EXPECT_FALSE(cfg_IsNodeJoinable(a, 0));
    cfg_IRV7NFall2Branch(b, nullptr);
    EXPECT_TRUE(cfg_IsNodeJoinable(a, 0));
    (void)gap;
    (void)out;
}

// A two-way node split before its work: the first part keeps its start under a new END that
// falls into the second, which takes the branch, the old END with its edge, and the counts.
TEST_F(CfgFallV7nTest, NodeSplitAtAnOperationKeepsEachEdgeOnItsOperation)
{
    irv7n_Oper_r* t = Plain();
    irv7n_Oper_r* f = Plain();
    for (bool at_beg : {false, true}) {
        SCOPED_TRACE(at_beg);
        Cond c = MakeCond(t, f);
        irv7n_Oper_r* start = (irv7n_Oper_r*)cfg_GetNodeFirstOper(c.node);
        irv7n_Oper_r* work = start->next;
        irv7n_Oper_r* old_end = End(c.node);
        cfg_SetNodeCounter(c.node, 100.0);
        cfg_SetEdgeCounter(c.fall, 30.0);
        void* m = at_beg ? cfg_SplitNodeByBeg(c.node, 0) : cfg_SplitNodeByOper(c.node, work, nullptr, nullptr);
        EXPECT_EQ(CheckV7n(), "");
        EXPECT_EQ(cfg_GetNodeType(c.node), CFG_NODE_SIMPLE);
        EXPECT_EQ(cfg_GetNodeType(m), CFG_NODE_IF);
        EXPECT_EQ(start->next, End(c.node)) << "only the start stays";
        EXPECT_EQ(((irv7n_Oper_r*)cfg_GetNodeFirstOper(m))->next, work);
        EXPECT_EQ(End(m), old_end);
        EXPECT_EQ(cfg_GetIRV7NOperCFGRef(old_end), c.fall);
        EXPECT_EQ(cfg_GetEdgeSource(c.taken), m);
        EXPECT_EQ(cfg_GetEdgeSource(c.fall), m);
        void* e = cfg_GetNodeFirstSucc(c.node);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(cfg_GetEdgeTarget(e), m);
        EXPECT_EQ(cfg_GetEdgeOper(e), End(c.node));
        EXPECT_DOUBLE_EQ(cfg_GetNodeCounter(m), 100.0);
        EXPECT_DOUBLE_EQ(cfg_GetEdgeProb(e), 1.0);
    }
}

// What follows an invoke moves to a new node on its normal edge; the exception edge stays.
TEST_F(CfgFallV7nTest, InvokeSplitMovesTheRestOntoTheNormalEdge)
{
    irv7n_Oper_r* pad = Plain();
    irv7n_Oper_r* b = Block(IRV7N_OP_ENTER, {IRV7N_OP_INVOKE, IRV7N_OP_ADDs, IRV7N_OP_NULL_OP});
    void* n = Node(b);
    irv7n_Oper_r* d = Plain(); // laid right after: the normal edge falls into it
    ASSERT_EQ(cfg_GetNodeType(n), CFG_NODE_IF);
    irv7n_Oper_r* inv = b->next;
    void* exc = cfg_MakeEdgeByIRSource(n, pad->block, inv, nullptr);
    void* normal = cfg_MakeEdgeByIRSource(n, d->block, End(n), nullptr);
    ASSERT_EQ(CheckV7n(), "");
    irv7n_Oper_r* add = inv->next;
    irv7n_Oper_r* nop = add->next;
    void* p = cfg_SplitNodeByIRV7NInvoke(inv);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(CheckV7n(), "");
    EXPECT_EQ(cfg_GetEdgeTarget(normal), p);
    EXPECT_EQ(cfg_GetEdgeSource(exc), n);
    EXPECT_EQ(inv->next, End(n));
    EXPECT_EQ(add->block, p);
    EXPECT_EQ(nop->block, p);
    auto* p_start = (irv7n_Oper_r*)cfg_GetNodeFirstOper(p);
    EXPECT_EQ(p_start->next, add);
    EXPECT_EQ(nop->next, End(p));
    EXPECT_EQ(End(n)->next, p_start);
    EXPECT_EQ(End(p)->next, d);
    void* out = cfg_GetNodeFirstSucc(p);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(cfg_GetEdgeTarget(out), d->block);
    // Right before the END there is nothing to move.
    EXPECT_EQ(cfg_SplitNodeByIRV7NInvoke(inv), nullptr);
}

// With dependence graphs in place, a new empty block keeps its operations in order.
TEST_F(CfgFallV7nTest, EmptyNodeOrdersItsOperationsUnderDependenceGraphs)
{
    irv7nopt_CreateCFDepSpace(ir, sizeof(cda_Dep_r));
    irv7n_Oper_r* t = Plain();
    for (bool deps : {false, true}) {
        SCOPED_TRACE(deps);
        SetProcState(13, deps);
        void* p = cfg_AppendEmptyNodeWithEdge(t->block, nullptr);
        EXPECT_EQ(CheckV7n(), "");
        auto* start = (irv7n_Oper_r*)cfg_GetNodeFirstOper(p);
        EXPECT_EQ(start->next, End(p));
        EXPECT_EQ(cda_IsOpersCFDepExistSimple(start, End(p)) != 0, deps);
    }
}

// The operations of an empty node put in front of a node inherit the predicate-path index of
// the node's start, in their own field.
TEST_F(CfgFallV7nTest, EmptyNodeInFrontInheritsThePathIndex)
{
    irv7n_Oper_r* t = Plain();
    SetProcState(17, 1);
    t->ppgIndex = 9;
    void* p = cfg_IncludeEmptyNode(t->block, nullptr, 0, nullptr);
    EXPECT_EQ(CheckV7n(), "");
    auto* start = (irv7n_Oper_r*)cfg_GetNodeFirstOper(p);
    EXPECT_EQ(start->ppgIndex, 9);
    EXPECT_EQ(End(p)->ppgIndex, 9);
    EXPECT_EQ(start->indexExpr, nullptr);
    EXPECT_EQ(cfg_GetEdgeTarget(cfg_GetNodeFirstSucc(p)), t->block);
}

// A never-taken edge: a compare of 0 with 1 made in front of the node's closing run guards the
// old branch (taken when the compare is false, that is always), the new edge falls through.
TEST_F(CfgFallV7nTest, NeverTakenEdgeFromACompareInFrontOfTheBranch)
{
    SetProcState(CFG_PROC_STATE_PROFILE, 1);
    for (bool explicit_branch : {false, true}) {
        SCOPED_TRACE(explicit_branch);
        irv7n_Oper_r* d = Plain();
        irv7n_Oper_r* t = Plain();
        irv7n_Oper_r* b = Block(IRV7N_OP_ENTER, {IRV7N_OP_ADDs});
        void* n = Node(b);
        irv7n_Oper_r* src = explicit_branch ? BranchIn(b, Const(d->identNum)) : End(n);
        if (explicit_branch) src->block = n;
        void* old = cfg_MakeEdgeByIRSource(n, d->block, src, nullptr);
        cfg_SetNodeCounter(n, 40.0);
        cfg_SetEdgeCounter(old, 40.0);
        cfg_SetEdgeProb(old, 1.0);
        void* e = cfg_Simple2IfWithNeverCmp(n, t->block, nullptr);
        EXPECT_EQ(CheckV7n(), "");
        EXPECT_EQ(cfg_GetEdgeOper(e), End(n));
        EXPECT_DOUBLE_EQ(cfg_GetEdgeCounter(e), 0.0);
        EXPECT_DOUBLE_EQ(cfg_GetEdgeProb(e), 0.0);
        auto* br = (irv7n_Oper_r*)cfg_GetEdgeOper(old);
        ASSERT_EQ(irv7n_GetOperName(br), IRV7N_OP_BRANCH);
        irv7n_Oper_r* cmp = irv7nopt_GetEdgeDefOper(Pred(br));
        ASSERT_NE(cmp, nullptr);
        EXPECT_EQ(irv7n_GetOperName(cmp), IRV7N_OP_CMPEQs);
        EXPECT_EQ(const_GetBinaryLow32(irv7n_GetOperArg(cmp, 2)->value.constant), 1u);
        EXPECT_EQ(irv7n_GetOperandPredctPatn(Pred(br)), 0u);
        bool before = false;
        for (irv7n_Oper_r* x = cmp; x != nullptr && x != End(n); x = x->next)
            before = before || x == br;
        EXPECT_TRUE(before) << "the compare comes before the branch it guards";
    }
}

// Joining keeps the dominator and post-dominator trees as a fresh build has them: what the
// absorbed node dominated, the joined node dominates, and it takes its place below the join.
TEST_F(CfgFallV7nTest, JoinKeepsTheTreesAsAFreshBuild)
{
    irv7n_Oper_r* sb = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    irv7n_Oper_r* ab = Block(IRV7N_OP_ENTER, {IRV7N_OP_ADDs});
    void* s = Node(sb);
    void* a = Node(ab);
    irv7n_Oper_r* t = Plain();
    irv7n_Oper_r* f = Plain();
    Cond b = MakeCond(t, f);
    cfg_IRV7NIf2ExplicitBranches(b.node); // laid apart from A, B may not bring a fall-through
    cfg_SetGraphStart(graph, s);
    cfg_MakeEdgeByIRSource(s, a, End(s), nullptr);
    cfg_MakeEdgeByIRSource(a, b.node, BranchIn(ab, Const(((irv7n_Oper_r*)cfg_GetNodeFirstOper(b.node))->identNum)), nullptr);
    End(a)->prev->block = a;
    ASSERT_EQ(CheckV7n(), "");
    cfa_DominFast(graph);
    cfa_PDominFast(graph);
    ASSERT_TRUE(cfg_IsNodeJoinable(a, 0));
    cfg_JoinNode(a);
    EXPECT_EQ(CheckV7n(), "");
    EXPECT_EQ(cfg_GetNodeTreePred(t->block, CFG_TREE_DOM), a);
    EXPECT_TRUE(cfgck_IsTreesAsFresh(graph));
}

// Removing an empty node keeps both trees as a fresh build has them, whether it dominated its
// successor (a chain) or not (one side of a diamond).
TEST_F(CfgFallV7nTest, EmptyNodeRemovalKeepsTheTreesAsAFreshBuild)
{
    for (bool diamond : {false, true}) {
        SCOPED_TRACE(diamond);
        Fresh();
        irv7n_Oper_r* d = Plain();
        irv7n_Oper_r* x = Block(IRV7N_OP_ENTER, {IRV7N_OP_ADDs});
        irv7n_Oper_r* e = Block(IRV7N_OP_ENTER, {});
        void* n_x = Node(x);
        void* n_e = Node(e);
        cfg_MakeEdgeByIRSource(n_x, d->block, End(n_x), nullptr);
        cfg_MakeEdgeByIRSource(n_e, d->block, End(n_e), nullptr);
        void* s;
        if (diamond) {
            s = MakeCond(e, x).node;
        } else {
            irv7n_Oper_r* sb = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
            s = Node(sb);
            cfg_MakeEdgeByIRSource(s, n_e, BranchIn(sb, Const(e->identNum)), nullptr);
            End(s)->prev->block = s;
            // x stays unreachable from the start: only the post-dominator tree has it.
        }
        cfg_SetGraphStart(graph, s);
        ASSERT_EQ(CheckV7n(), "");
        cfa_DominFast(graph);
        cfa_PDominFast(graph);
        EXPECT_EQ(cfg_ExcludeEmptyNode(n_e, nullptr), d->block);
        EXPECT_EQ(CheckV7n(), "");
        EXPECT_TRUE(cfgck_IsTreesAsFresh(graph));
    }
}

using CfgBuiltV7nTest = CfgV7nTest;

// In a graph the builder made, every block stands alone in the chain: a join merges the two
// blocks without chain neighbours to close up, and the merged node ends as the successor did.
TEST_F(CfgBuiltV7nTest, JoinInABuiltGraph)
{
    irv7n_Oper_r* entry = Block(IRV7N_OP_BEGPROC, {});
    irv7n_Oper_r* a = Block(IRV7N_OP_ENTER, {IRV7N_OP_ADDs});
    irv7n_Oper_r* b = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP, IRV7N_OP_RETURN});
    void* g = cfg_MakeProcCFGIRV7N(proc);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(cfgck_CheckV7nGraph(g), "");
    void* na = NodeOf(a);
    irv7n_Oper_r* b_end = irv7nopt_GetBlockPair(b);
    ASSERT_TRUE(cfg_IsNodeJoinable(na, 0));
    cfg_JoinNode(na);
    EXPECT_EQ(cfgck_CheckV7nGraph(g), "");
    EXPECT_EQ(cfg_GetNodeType(na), CFG_NODE_RETURN);
    EXPECT_EQ(cfg_GetNodeLastOper(na), b_end);
    EXPECT_EQ(a->next->next, b->next) << "A's work runs on into B's";
    EXPECT_EQ(cfg_GetEdgeTarget(cfg_GetNodeFirstSucc(na)), cfg_GetGraphStop(g));
    EXPECT_EQ(cfg_GetEdgeTarget(cfg_GetNodeFirstSucc(NodeOf(entry))), na);
}

using CfgFallV7nDeathTest = CfgFallV7nTest;

TEST_F(CfgFallV7nDeathTest, SwitchConstructionIsWuqOnly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    irv7n_Oper_r* t = Plain();
    void* n = t->block;
    EXPECT_DEATH(cfg_Simple2Switch(n, nullptr, nullptr), "cfg_Simple2Switch: wuq only");
    cfg_SetNodeType(n, CFG_NODE_SWITCH);
    EXPECT_DEATH(cfg_AddSwEdge(n, stop, nullptr, nullptr, -1.0, nullptr), "cfg_AddSwEdge: wuq only");
}

} // namespace
