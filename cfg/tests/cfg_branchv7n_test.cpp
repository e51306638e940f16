// The two forms of an irv7n edge: which edges fall through from their block's END, which may be
// made branches, which edge a conditional node's transfer takes in either successor order, and
// branches that follow their edges to a new block while other edge kinds keep their operations.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "cfg/cfg_branchv7n.h"
#include "cfg/cfg_convert.h"
#include "cfg/cfg_corrector.h"
#include "cfg/cfg_delete.h"
#include "cfg/cfg_edge.h"
#include "cfg/tests/cfg_v7n_fixture.h"
#include "irv7n/irv7nopt_regtbl.h"
#include "irv7n/metair_construct.h"

namespace {

class CfgBranchV7nTest : public CfgV7nTest {
protected:
    void* stop_ = nullptr;

    void SetUp() override
    {
        CfgV7nTest::SetUp();
        NewGraph();
        cfg_GetGraphRec(graph)->ir_data = ir;
    }
    void* Node(irv7n_Oper_r* start) { return cfg_MakeNodeByIRSource(graph, start, nullptr); }
    // The node of a plain block falling into the procedure's stop block, made with the first.
    void* Leaf(irv7n_Oper_r* b)
    {
        if (stop_ == nullptr) stop_ = Node(Block(IRV7N_OP_ENTER, {}, IRV7N_OP_STOP));
        void* n = Node(b);
        cfg_MakeEdgeByIRSource(n, stop_, irv7nopt_GetBlockPair(b), nullptr);
        return n;
    }
    // Two plain blocks with nodes, for a conditional node's two sides.
    std::pair<irv7n_Oper_r*, irv7n_Oper_r*> Targets()
    {
        irv7n_Oper_r* t = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
        irv7n_Oper_r* f = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
        Leaf(t);
        Leaf(f);
        return {t, f};
    }
    static int32_t Target(const irv7n_Oper_r* branch)
    {
        return (int32_t)const_GetBinaryLow32(irv7n_GetOperArg(branch, 0)->value.constant);
    }
    // A conditional block branching to `to` under a predicate, with its fall edge to `fall`;
    // the edges are made in the order asked for.
    struct Cond {
        void* node;
        irv7n_Oper_r* branch;
        void* taken;
        void* fall;
    };
    Cond MakeCond(irv7n_Oper_r* to, irv7n_Oper_r* fall, bool branch_first)
    {
        irv7n_Reg_r p = irv7nopt_AllocReg(ir, IRV7N_OPND_VIRT_PRED, 18);
        irv7n_Operand_r pred = irv7nopt_InitPredctOperand(p, 1);
        irv7n_Oper_r* b = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
        Cond c;
        c.branch = BranchIn(b, Const(to->identNum), &pred);
        c.node = Node(b);
        EXPECT_EQ(cfg_GetNodeType(c.node), CFG_NODE_IF);
        irv7n_Oper_r* end = irv7nopt_GetBlockPair(b);
        if (branch_first) {
            c.taken = cfg_MakeEdgeByIRSource(c.node, to->block, c.branch, nullptr);
            c.fall = cfg_MakeEdgeByIRSource(c.node, fall->block, end, nullptr);
        } else {
            c.fall = cfg_MakeEdgeByIRSource(c.node, fall->block, end, nullptr);
            c.taken = cfg_MakeEdgeByIRSource(c.node, to->block, c.branch, nullptr);
        }
        return c;
    }
};

TEST_F(CfgBranchV7nTest, ConditionalTransferIsFoundInEitherSuccessorOrder)
{
    auto [t, f] = Targets();
    for (bool branch_first : {true, false}) {
        SCOPED_TRACE(branch_first);
        Cond c = MakeCond(t, f, branch_first);
        void* fall = nullptr;
        EXPECT_EQ(cfg_ParseIRV7nIfNode(c.node, &fall), c.taken);
        EXPECT_EQ(fall, c.fall);
        EXPECT_EQ(cfg_ParseIRV7nIfNode(c.node, nullptr), c.taken);
        EXPECT_TRUE(cfg_IsEdgeSourceIRV7NFall(c.fall));
        EXPECT_FALSE(cfg_IsEdgeSourceIRV7NFall(c.taken));
        // Both orders of the successor list occur over the two rounds.
        EXPECT_EQ(cfg_IsNodeIRV7NFall(c.node), cfg_GetNodeFirstSucc(c.node) == c.fall);
        EXPECT_EQ(cfg_GetEdgeType(c.taken), CFG_EDGE_IF);
    }
}

TEST_F(CfgBranchV7nTest, FallFormAndConvertibilityOfEdges)
{
    irv7n_Oper_r* to = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    irv7n_Oper_r* s = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    irv7n_Oper_r* inv = Block(IRV7N_OP_ENTER, {IRV7N_OP_INVOKE, IRV7N_OP_NULL_OP});
    void* n_to = Node(to);
    void* n_s = Node(s);
    void* n_inv = Node(inv);
    // A temporary edge in front does not hide the fall edge behind it.
    void* tmp = cfg_InitEdge(n_s, n_to, CFG_SPACE_CONTROL);
    cfg_SetEdgeType(tmp, CFG_EDGE_TMP);
    void* fall = cfg_MakeEdgeByIRSource(n_s, n_to, irv7nopt_GetBlockPair(s), nullptr);
    EXPECT_TRUE(cfg_IsNodeIRV7NFall(n_s));
    EXPECT_FALSE(cfg_IsEdgeSourceIRV7NFall(tmp));

    void* pad = cfg_MakeEdgeByIRSource(n_inv, n_to, inv->next, nullptr);
    struct Case {
        void* edge;
        cfg_EdgeType_t kind;
        bool convertible;
    };
    const Case cases[] = {
        {fall, CFG_EDGE_SIMPLE, true},
        {pad, CFG_EDGE_IF, false},  // an invoke's landing pad stays with the invoke
        {pad, CFG_EDGE_SWITCH, true}, // a case edge is always some table's entry
    };
    for (const Case& c : cases) {
        cfg_SetEdgeType(c.edge, c.kind);
        EXPECT_EQ(cfg_IsIRV7NEdgeConvertible(c.edge), c.convertible) << c.kind;
    }
}

TEST_F(CfgBranchV7nTest, RedirectedEdgesRetargetTheirBranchesOnly)
{
    irv7n_Oper_r* t = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    irv7n_Oper_r* f = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    irv7n_Oper_r* x = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    Node(t);
    Node(f);
    void* n_x = Node(x);
    Cond c = MakeCond(t, f, true);
    irv7n_Oper_r* end = irv7nopt_GetBlockPair((irv7n_Oper_r*)cfg_GetNodeFirstOper(c.node));

    // One edge at a time: the branch names the new block, the END has nothing to name.
    cfg_ChangeEdgeSucc(c.taken, n_x);
    EXPECT_EQ(cfg_GetEdgeTarget(c.taken), n_x);
    EXPECT_EQ(Target(c.branch), x->identNum);
    cfg_ChangeEdgeSucc(c.fall, n_x);
    EXPECT_EQ(cfg_GetEdgeTarget(c.fall), n_x);
    EXPECT_EQ(cfg_GetIRV7NOperCFGRef(end), c.fall);

    // A list without moving: only the branches follow; a case edge's branch is the table's.
    list_Unit_r* list = list_New(nullptr);
    list_InsRefDir(list, 0, c.taken);
    cfg_ChangeIRV7NEdgeListSucc(list, t->block, 0, nullptr);
    EXPECT_EQ(cfg_GetEdgeTarget(c.taken), n_x);
    EXPECT_EQ(Target(c.branch), t->identNum);
    cfg_SetEdgeType(c.taken, CFG_EDGE_SWITCH);
    list = list_New(nullptr);
    list_InsRefDir(list, 0, c.taken);
    list_InsRefDir(list, 0, c.fall);
    cfg_ChangeIRV7NEdgeListSucc(list, f->block, 1, nullptr);
    EXPECT_EQ(cfg_GetEdgeTarget(c.taken), f->block);
    EXPECT_EQ(cfg_GetEdgeTarget(c.fall), f->block);
    EXPECT_EQ(Target(c.branch), t->identNum);
    cfg_SetEdgeType(c.taken, CFG_EDGE_IF);

    // The list form of the generic redirection answers the first edge's former successor.
    list = list_New(nullptr);
    list_InsRefDir(list, 0, c.taken);
    EXPECT_EQ(cfg_ChangeEdgeListSucc(list, n_x, nullptr), f->block);
    EXPECT_EQ(Target(c.branch), x->identNum);
}

TEST_F(CfgBranchV7nTest, OnlyBranchTakenKindsMayMoveAsAList)
{
    auto [t, f] = Targets();
    Cond c = MakeCond(t, f, false);
    EXPECT_TRUE(cfg_IsItPossToMoveEdgesList(nullptr));
    list_Unit_r* list = list_New(nullptr);
    EXPECT_TRUE(cfg_IsItPossToMoveEdgesList(list));
    list_InsRefDir(list, 0, c.taken);
    list_InsRefDir(list, 0, c.fall);
    EXPECT_TRUE(cfg_IsItPossToMoveEdgesList(list));
    for (cfg_EdgeType_t k : {CFG_EDGE_RETURN, CFG_EDGE_SWITCH, CFG_EDGE_UCF, CFG_EDGE_TMP, CFG_EDGE_KIND8}) {
        cfg_SetEdgeType(c.fall, k);
        EXPECT_FALSE(cfg_IsItPossToMoveEdgesList(list)) << k;
    }
    cfg_SetEdgeType(c.fall, CFG_EDGE_HYPER);
    EXPECT_TRUE(cfg_IsItPossToMoveEdgesList(list));
    list_DeleteDir(list, 0);
}

TEST_F(CfgBranchV7nTest, TwoWayNodeKeepsEitherEdgeAsItsFallThrough)
{
    auto [t, f] = Targets();
    struct Case {
        bool keep_fall;
        bool dead; // the kept edge is known never to be taken
        double prob; // the kept edge's probability afterwards
    };
    const Case cases[] = {{true, false, 1.0}, {true, true, 0.0}, {false, false, 0.25}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.keep_fall << k.dead);
        Cond c = MakeCond(t, f, true);
        cfg_SetEdgeProb(c.taken, 0.25);
        cfg_SetEdgeProb(c.fall, 0.75);
        void* keep = k.keep_fall ? c.fall : c.taken;
        void* to = cfg_GetEdgeTarget(keep);
        cfg_SetEdgeFlag(keep, CFG_EDGE_FLAG_DEAD, k.dead);
        irv7n_Oper_r* end = irv7nopt_GetBlockPair((irv7n_Oper_r*)cfg_GetNodeFirstOper(c.node));
        irv7n_Oper_r* before = c.branch->prev;
        EXPECT_EQ(cfg_ConvertNode2Simple(c.node, keep, 1, nullptr), c.node);
        EXPECT_EQ(cfg_GetNodeType(c.node), CFG_NODE_SIMPLE);
        ASSERT_EQ(cfg_GetNodeFirstSucc(c.node), keep);
        EXPECT_EQ(cfg_GetNextSucc(keep), nullptr);
        EXPECT_EQ(cfg_GetEdgeType(keep), CFG_EDGE_SIMPLE);
        EXPECT_EQ(cfg_GetEdgeTarget(keep), to);
        EXPECT_EQ(cfg_GetEdgeOper(keep), end);
        EXPECT_EQ(cfg_GetIRV7NOperCFGRef(end), keep);
        EXPECT_EQ(end->prev, before) << "the branch is gone";
        EXPECT_DOUBLE_EQ(cfg_GetEdgeProb(keep), k.prob);
    }
}

TEST_F(CfgBranchV7nTest, InterchangingTwiceRestoresEdgesTargetAndPattern)
{
    auto [t, f] = Targets();
    Cond c = MakeCond(t, f, false);
    irv7n_Oper_r* end = irv7nopt_GetBlockPair((irv7n_Oper_r*)cfg_GetNodeFirstOper(c.node));
    const irv7n_Operand_r* pred = irv7n_GetOperArg(c.branch, irv7n_GetOperPredctPos(c.branch));
    struct Round {
        void* taken; // the branch's edge after the round
        int32_t target;
        unsigned patn;
    };
    const Round rounds[] = {{c.fall, f->identNum, 0}, {c.taken, t->identNum, 1}};
    for (const Round& r : rounds) {
        cfg_InterchangeCond(c.node, nullptr);
        void* other = r.taken == c.fall ? c.taken : c.fall;
        void* fall = nullptr;
        EXPECT_EQ(cfg_ParseIRV7nIfNode(c.node, &fall), r.taken);
        EXPECT_EQ(fall, other);
        EXPECT_EQ(cfg_GetEdgeOper(r.taken), c.branch);
        EXPECT_EQ(cfg_GetIRV7NOperCFGRef(c.branch), r.taken);
        EXPECT_EQ(cfg_GetEdgeOper(other), end);
        EXPECT_EQ(cfg_GetIRV7NOperCFGRef(end), other);
        EXPECT_EQ(Target(c.branch), r.target);
        EXPECT_EQ(irv7n_GetOperandPredctPatn(pred), r.patn);
        // The edges keep their destinations; only who takes them changes.
        EXPECT_EQ(cfg_GetEdgeTarget(c.taken), t->block);
        EXPECT_EQ(cfg_GetEdgeTarget(c.fall), f->block);
    }
}

TEST_F(CfgBranchV7nTest, ReturnNodeFallsThroughFromItsEnd)
{
    irv7n_Oper_r* r = Block(IRV7N_OP_ENTER, {IRV7N_OP_RETURN});
    irv7n_Oper_r* t = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    void* n = Node(r);
    ASSERT_EQ(cfg_GetNodeType(n), CFG_NODE_RETURN);
    irv7n_Oper_r* end = irv7nopt_GetBlockPair(r);
    void* e = cfg_MakeEdgeByIRSource(n, Node(t), end->prev, nullptr);
    EXPECT_EQ(cfg_GetEdgeType(e), CFG_EDGE_RETURN);
    cfg_ConvertReturnNode2Simple(n, nullptr);
    EXPECT_EQ(cfg_GetNodeType(n), CFG_NODE_SIMPLE);
    EXPECT_EQ(cfg_GetEdgeType(e), CFG_EDGE_SIMPLE);
    EXPECT_EQ(cfg_GetEdgeOper(e), end);
    EXPECT_EQ(cfg_GetIRV7NOperCFGRef(end), e);
    EXPECT_EQ(end->prev, r) << "the return is gone";
    EXPECT_TRUE(cfg_IsNodeIRV7NFall(n));
}

TEST_F(CfgBranchV7nTest, ExplicitAndNormalFormsOfASimpleNodeRoundTrip)
{
    irv7n_Oper_r* s = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    irv7n_Oper_r* t = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    void* n = Node(s);
    void* e = cfg_MakeEdgeByIRSource(n, Node(t), irv7nopt_GetBlockPair(s), nullptr);
    irv7n_Oper_r* end = irv7nopt_GetBlockPair(s);
    EXPECT_FALSE(cfg_ConvertNodeOutEdgesToNormalForm(n)) << "already falls through";
    ASSERT_TRUE(cfg_ConvertNodeOutEdgesToExplicitForm(n));
    irv7n_Oper_r* branch = end->prev;
    EXPECT_EQ(irv7n_GetOperName(branch), IRV7N_OP_BRANCH);
    EXPECT_EQ(branch->block, n);
    EXPECT_EQ(cfg_GetEdgeOper(e), branch);
    EXPECT_EQ(cfg_GetIRV7NOperCFGRef(branch), e);
    EXPECT_EQ(cfg_GetIRV7NOperCFGRef(end), nullptr);
    EXPECT_EQ(Target(branch), t->identNum);
    EXPECT_FALSE(cfg_ConvertNodeOutEdgesToExplicitForm(n)) << "already explicit";

    // A no-fall mark keeps the branch; without it the branch goes again.
    cfg_SetEdgeFlag(e, CFG_EDGE_FLAG_NO_FALL, 1);
    EXPECT_FALSE(cfg_ConvertNodeOutEdgesToNormalForm(n));
    cfg_SetEdgeFlag(e, CFG_EDGE_FLAG_NO_FALL, 0);
    ASSERT_TRUE(cfg_ConvertNodeOutEdgesToNormalForm(n));
    EXPECT_EQ(end->prev, s->next);
    EXPECT_EQ(cfg_GetEdgeOper(e), end);
    EXPECT_EQ(cfg_GetIRV7NOperCFGRef(end), e);
}

TEST_F(CfgBranchV7nTest, EdgesConvertibleToFallThrough)
{
    irv7n_Oper_r* s = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    irv7n_Oper_r* t = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    irv7n_Oper_r* inv = Block(IRV7N_OP_ENTER, {IRV7N_OP_INVOKE, IRV7N_OP_NULL_OP});
    void* n_s = Node(s);
    void* n_t = Node(t);
    irv7n_Oper_r* branch = BranchIn(s, Const(t->identNum));
    void* e = cfg_MakeEdgeByIRSource(n_s, n_t, branch, nullptr);
    void* pad = cfg_MakeEdgeByIRSource(Node(inv), n_t, inv->next, nullptr);
    EXPECT_TRUE(cfg_IsIRV7NEdgeConvertibleToFall(e));
    EXPECT_FALSE(cfg_IsIRV7NEdgeConvertibleToFall(pad)) << "a landing pad";
    struct Case {
        const char* what;
        void (*set)(void* edge, void* from, unsigned on);
    };
    const Case cases[] = {
        {"no-fall mark", [](void* x, void*, unsigned on) { cfg_SetEdgeFlag(x, CFG_EDGE_FLAG_NO_FALL, on); }},
        {"case edge", [](void* x, void*, unsigned on) { cfg_SetEdgeType(x, on ? CFG_EDGE_SWITCH : CFG_EDGE_SIMPLE); }},
        {"other section", [](void*, void* from, unsigned on) { cfg_SetNodeFlag(from, CFG_NODE_FLAG_SECTION, on); }},
    };
    for (const Case& c : cases) {
        c.set(e, n_s, 1);
        EXPECT_FALSE(cfg_IsIRV7NEdgeConvertibleToFall(e)) << c.what;
        c.set(e, n_s, 0);
        EXPECT_TRUE(cfg_IsIRV7NEdgeConvertibleToFall(e)) << c.what;
    }
    irv7n_Oper_r* tail = Block(IRV7N_OP_ENTER, {IRV7N_OP_TAIL_RETURN});
    void* te = cfg_MakeEdgeByIRSource(Node(tail), n_t, tail->next, nullptr);
    EXPECT_FALSE(cfg_IsIRV7NEdgeConvertibleToFall(te)) << "a tail return";
}

TEST_F(CfgBranchV7nTest, TwoExplicitBranchesLoseTheSecondToTheEnd)
{
    auto [t, f] = Targets();
    Cond c = MakeCond(t, f, true);
    EXPECT_FALSE(cfg_ConvertNodeOutEdgesToNormalForm(c.node)) << "the END still falls through";
    irv7n_Oper_r* end = irv7nopt_GetBlockPair((irv7n_Oper_r*)cfg_GetNodeFirstOper(c.node));
    // The fall edge made explicit by hand: a second BRANCH just before the END.
    irv7n_Oper_r* second = BranchIn((irv7n_Oper_r*)cfg_GetNodeFirstOper(c.node), Const(f->identNum));
    second->block = c.node;
    cfg_SetEdgeOper(c.fall, second);
    cfg_SetIRV7NOperCFGRef(second, c.fall);
    cfg_SetIRV7NOperCFGRef(end, nullptr);
    ASSERT_TRUE(cfg_ConvertNodeOutEdgesToNormalForm(c.node));
    EXPECT_EQ(end->prev, c.branch);
    EXPECT_EQ(cfg_GetEdgeOper(c.fall), end);
    EXPECT_EQ(cfg_GetIRV7NOperCFGRef(end), c.fall);
    EXPECT_EQ(cfg_GetEdgeOper(c.taken), c.branch);
}

// The explicit form of a two-way node gives its fall edge a branch under the inverted guard; the
// normal form takes that branch away again, whichever order the node's edges were made in.
TEST_F(CfgBranchV7nTest, ExplicitAndNormalFormsOfATwoWayNodeRoundTrip)
{
    auto [t, f] = Targets();
    for (bool branch_first : {true, false}) {
        SCOPED_TRACE(branch_first);
        Cond c = MakeCond(t, f, branch_first);
        irv7n_Oper_r* end = irv7nopt_GetBlockPair((irv7n_Oper_r*)cfg_GetNodeFirstOper(c.node));
        ASSERT_EQ(CheckV7n(), "");
        ASSERT_TRUE(cfg_ConvertNodeOutEdgesToExplicitForm(c.node));
        EXPECT_EQ(CheckV7n(), "");
        irv7n_Oper_r* second = end->prev;
        ASSERT_NE(second, c.branch);
        EXPECT_EQ(irv7n_GetOperName(second), IRV7N_OP_BRANCH);
        EXPECT_EQ(cfg_GetEdgeOper(c.fall), second);
        EXPECT_EQ(cfg_GetIRV7NOperCFGRef(end), nullptr);
        EXPECT_EQ(Target(second), f->identNum);
        int pos = irv7n_GetOperPredctPos(second);
        ASSERT_NE(pos, -1);
        EXPECT_EQ(irv7n_GetOperandPredctPatn(irv7n_GetOperArg(second, pos)), 0u);
        EXPECT_EQ(cfg_GetNodeType(c.node), CFG_NODE_IF) << "still two-way";
        EXPECT_FALSE(cfg_ConvertNodeOutEdgesToExplicitForm(c.node)) << "already explicit";

        ASSERT_TRUE(cfg_ConvertNodeOutEdgesToNormalForm(c.node));
        EXPECT_EQ(CheckV7n(), "");
        EXPECT_EQ(end->prev, c.branch);
        EXPECT_EQ(cfg_GetEdgeOper(c.fall), end);
        EXPECT_EQ(cfg_GetEdgeOper(c.taken), c.branch);
    }
}

TEST_F(CfgBranchV7nTest, NodeOnAFallEdgeKeepsTheSourceSection)
{
    struct Case {
        bool fall;
        unsigned section; // the new node's section mark
    };
    for (const Case& k : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(k.fall);
        irv7n_Oper_r* s = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
        irv7n_Oper_r* t = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
        void* n_s = Node(s);
        void* n_t = Node(t);
        cfg_SetNodeFlag(n_s, CFG_NODE_FLAG_SECTION, 1);
        void* src = k.fall ? (void*)irv7nopt_GetBlockPair(s) : (void*)BranchIn(s, Const(t->identNum));
        void* e = cfg_MakeEdgeByIRSource(n_s, n_t, src, nullptr);
        void* p = cfg_InsertNewNodeOnEdge(e);
        EXPECT_EQ(cfg_GetEdgeTarget(e), p);
        EXPECT_EQ(cfg_GetNodeFlag(p, CFG_NODE_FLAG_SECTION) != 0, k.section != 0);
        EXPECT_EQ(cfg_GetEdgeTarget(cfg_GetNodeFirstSucc(p)), n_t);
        if (!k.fall) EXPECT_EQ(Target((irv7n_Oper_r*)src), ((irv7n_Oper_r*)cfg_GetNodeFirstOper(p))->identNum);
    }
}

using CfgBranchV7nDeathTest = CfgBranchV7nTest;

TEST_F(CfgBranchV7nDeathTest, InvokeEdgeIntoStopTakesNoNode)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    irv7n_Oper_r* inv = Block(IRV7N_OP_ENTER, {IRV7N_OP_INVOKE, IRV7N_OP_NULL_OP});
    irv7n_Oper_r* stop = Block(IRV7N_OP_ENTER, {}, IRV7N_OP_STOP);
    void* n_stop = Node(stop);
    cfg_SetGraphStop(graph, n_stop);
    void* pad = cfg_MakeEdgeByIRSource(Node(inv), n_stop, inv->next, nullptr);
    EXPECT_DEATH(cfg_InsertNewNodeOnEdge(pad), "edge into stop cannot take a new node");
}

std::vector<void*> g_removed;
void RecordRemoved(void* op, void*)
{
    g_removed.push_back(op);
}

TEST_F(CfgBranchV7nTest, DeletingAnEdgeTakesItsBranchButNeverAnEndOrACaseBranch)
{
    auto [t, f] = Targets();
    cfg_SetTransformCorrector(graph, CFG_TRANSFORM_DELETE_OPER, RecordRemoved);
    g_removed.clear();

    // A case edge's branch belongs to the whole table.
    Cond sw = MakeCond(t, f, true);
    cfg_SetEdgeType(sw.taken, CFG_EDGE_SWITCH);
    cfg_DeleteEdge(sw.taken, nullptr);
    EXPECT_TRUE(g_removed.empty());
    EXPECT_EQ(irv7nopt_GetBlockPair((irv7n_Oper_r*)cfg_GetNodeFirstOper(sw.node))->prev, sw.branch);

    Cond c = MakeCond(t, f, true);
    irv7n_Oper_r* end = irv7nopt_GetBlockPair((irv7n_Oper_r*)cfg_GetNodeFirstOper(c.node));
    irv7n_Oper_r* before = c.branch->prev;
    cfg_DeleteEdge(c.taken, nullptr);
    ASSERT_EQ(g_removed.size(), 1u);
    EXPECT_EQ(g_removed[0], c.branch);
    EXPECT_EQ(end->prev, before);
    EXPECT_EQ(before->next, end);
    EXPECT_EQ(cfg_GetNodeFirstSucc(c.node), c.fall);
    EXPECT_EQ(cfg_GetNextSucc(c.fall), nullptr);

    // The fall edge goes alone: its END still closes the block.
    cfg_DeleteEdge(c.fall, nullptr);
    EXPECT_EQ(g_removed.size(), 1u);
    EXPECT_EQ(cfg_GetNodeLastOper(c.node), end);
    EXPECT_EQ(cfg_GetNodeFirstSucc(c.node), nullptr);
    cfg_DeleteTransformCorrector(graph, CFG_TRANSFORM_DELETE_OPER, RecordRemoved);
}

} // namespace

namespace {

TEST_F(CfgBranchV7nTest, FallEdgeLeavesThroughAnIndirectBranchOrANewNode)
{
    irv7n_Oper_r* s = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    irv7n_Oper_r* t = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    irv7n_Oper_r* u = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    void* n_s = Node(s);
    void* n_t = Leaf(t);
    void* n_u = Leaf(u);
    irv7n_Oper_r* end = irv7nopt_GetBlockPair(s);
    void* e = cfg_MakeEdgeByIRSource(n_s, n_t, end, nullptr);
    ASSERT_EQ(CheckV7n(), "");

    EXPECT_EQ(cfg_IRV7NFall2IBranch(n_s, nullptr), n_s);
    irv7n_Oper_r* ib = end->prev;
    EXPECT_EQ(irv7n_GetOperName(ib), IRV7N_OP_IBRANCH);
    EXPECT_EQ(ib->prev, s->next) << "the indirect branch is the block's last operation";
    EXPECT_EQ(cfg_GetEdgeOper(e), ib);
    EXPECT_EQ(cfg_GetIRV7NOperCFGRef(ib), e);
    EXPECT_EQ(cfg_GetIRV7NOperCFGRef(end), nullptr);
    EXPECT_EQ(Target(ib), t->identNum) << "through the address of the destination block";
    EXPECT_FALSE(cfg_IsNodeIRV7NFall(n_s));
    EXPECT_EQ(CheckV7n(), "");

    // A node on a fall edge leaves through a BRANCH to where the edge went.
    irv7n_Oper_r* tend = irv7nopt_GetBlockPair(t);
    cfg_SetIRV7NOperCFGRef(tend, nullptr);
    graph_DeleteEdge(cfg_GetNodeFirstSucc(n_t));
    void* f = cfg_MakeEdgeByIRSource(n_t, n_u, tend, nullptr);
    void* x = cfg_IRV7NFall2Node(f, nullptr);
    EXPECT_EQ(cfg_GetEdgeTarget(f), x);
    EXPECT_EQ(cfg_GetIRV7NOperCFGRef(tend), f)
        << "the old node still falls through, now into the new one";
    void* out = cfg_GetNodeFirstSucc(x);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(cfg_GetEdgeTarget(out), n_u);
    irv7n_Oper_r* xb = (irv7n_Oper_r*)cfg_GetEdgeOper(out);
    EXPECT_EQ(irv7n_GetOperName(xb), IRV7N_OP_BRANCH);
    EXPECT_EQ(Target(xb), u->identNum);
    EXPECT_EQ(CheckV7n(), "");
}

// A block ending in an indirect branch through a table: a switch node with one case edge per
// target, the branch taking the first.
struct SwitchNode {
    void* node;
    irv7n_Oper_r* ib;
    std::vector<void*> cases;
};

class CfgHyperExitTest : public CfgBranchV7nTest {
protected:
    SwitchNode MakeSwitch(const std::vector<irv7n_Oper_r*>& targets)
    {
        irv7n_Oper_r* b = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
        SwitchNode sw;
        sw.ib = metair_MakeOperIBranch(ir, irv7nopt_GetBlockPair(b), nullptr, 0);
        sw.node = Node(b);
        cfg_SetNodeType(sw.node, CFG_NODE_SWITCH);
        cfg_SetNodeSwitchAltsNum(sw.node, (unsigned)targets.size());
        for (size_t i = 0; i < targets.size(); i++) {
            void* e = cfg_MakeEdgeByIRSource(sw.node, targets[i]->block, sw.ib, nullptr);
            cfg_SetEdgeSwitchNum(e, (unsigned)i);
            sw.cases.push_back(e);
        }
        cfg_SetIRV7NOperCFGRef(sw.ib, sw.cases[0]);
        return sw;
    }
};

TEST_F(CfgHyperExitTest, DeletingOneCaseExitDeletesTheWholeTable)
{
    auto [t, f] = Targets();
    SwitchNode sw = MakeSwitch({t, f, t});
    irv7n_Oper_r* end = irv7nopt_GetBlockPair((irv7n_Oper_r*)cfg_GetNodeFirstOper(sw.node));
    ASSERT_EQ(CheckV7n(), "");
    cfg_SetTransformCorrector(graph, CFG_TRANSFORM_DELETE_OPER, RecordRemoved);
    g_removed.clear();
    cfg_DeleteHyperExit(sw.cases[1], nullptr, 0, nullptr);
    EXPECT_EQ(Succs(sw.node), 0);
    ASSERT_EQ(g_removed.size(), 1u);
    EXPECT_EQ(g_removed[0], sw.ib);
    EXPECT_EQ(irv7n_GetOperName(end->prev), IRV7N_OP_NULL_OP);
    EXPECT_EQ(cfg_GetNodeSwitchAltsNum(sw.node), 0u);
    EXPECT_EQ(cfg_GetNodeFirstPred(t->block), nullptr);
    EXPECT_EQ(CheckV7n(), "");
    cfg_DeleteTransformCorrector(graph, CFG_TRANSFORM_DELETE_OPER, RecordRemoved);
}

// A hyper node: two guarded branches to t and f, then a fall edge to u.
struct HyperNode {
    void* node;
    irv7n_Oper_r *b1, *b2, *end;
    void *e1, *e2, *fall;
};

class CfgHyperTest : public CfgHyperExitTest {
protected:
    HyperNode MakeHyper(irv7n_Oper_r* t, irv7n_Oper_r* f, irv7n_Oper_r* u)
    {
        irv7n_Reg_r p = irv7nopt_AllocReg(ir, IRV7N_OPND_VIRT_PRED, 18);
        irv7n_Operand_r pred = irv7nopt_InitPredctOperand(p, 1);
        irv7n_Oper_r* b = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
        HyperNode h;
        h.b1 = BranchIn(b, Const(t->identNum), &pred);
        h.b2 = BranchIn(b, Const(f->identNum), &pred);
        h.node = Node(b);
        cfg_SetNodeType(h.node, CFG_NODE_HYPER);
        h.end = irv7nopt_GetBlockPair(b);
        h.e1 = cfg_MakeEdgeByIRSource(h.node, t->block, h.b1, nullptr);
        h.e2 = cfg_MakeEdgeByIRSource(h.node, f->block, h.b2, nullptr);
        h.fall = cfg_MakeEdgeByIRSource(h.node, u->block, h.end, nullptr);
        EXPECT_EQ(cfg_GetEdgeType(h.e1), CFG_EDGE_HYPER);
        return h;
    }
};

TEST_F(CfgHyperTest, HyperExitsGoWithTheirBranchesTheFallExitAlone)
{
    auto [t, f] = Targets();
    irv7n_Oper_r* u = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    Leaf(u);
    HyperNode h = MakeHyper(t, f, u);
    void *n = h.node, *e1 = h.e1, *e2 = h.e2, *fall = h.fall;
    irv7n_Oper_r *b1 = h.b1, *b2 = h.b2, *end = h.end, *b = (irv7n_Oper_r*)cfg_GetNodeFirstOper(n);
    ASSERT_EQ(CheckV7n(), "");

    // The guard goes; the branch stays and is always taken.
    cfg_DeleteHyperExitCond(e2, nullptr);
    EXPECT_EQ(irv7n_GetOperPredctPos(b2), -1);
    EXPECT_EQ(cfg_GetEdgeOper(e2), b2);
    EXPECT_NE(irv7n_GetOperPredctPos(b1), -1) << "the other exit keeps its guard";

    cfg_DeleteHyperExit(e1, nullptr, 1, nullptr);
    EXPECT_EQ(Succs(n), 2);
    EXPECT_EQ(end->prev, b2);
    EXPECT_EQ(b2->prev, b->next) << "the first branch is gone";
    EXPECT_EQ(CheckV7n(), "");

    cfg_DeleteHyperExit(fall, nullptr, 1, nullptr);
    EXPECT_EQ(cfg_GetNodeFirstSucc(n), e2);
    EXPECT_EQ(cfg_GetNextSucc(e2), nullptr);
    EXPECT_EQ(cfg_GetIRV7NOperCFGRef(end), nullptr);
    EXPECT_EQ(end->prev, b2) << "the END closes the block still";
    EXPECT_EQ(CheckV7n(), "");
}

TEST_F(CfgHyperTest, SwitchAndHyperNodesKeepOneExitAsTheirFallThrough)
{
    auto [t, f] = Targets();
    irv7n_Oper_r* u = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    Leaf(u);
    struct Case {
        const char* what;
        int keep; // index of the kept exit
        bool hyper;
    };
    const Case cases[] = {{"switch, middle case", 1, false},
                          {"switch, first case", 0, false},
                          {"hyper, a branch", 1, true},
                          {"hyper, its fall edge", 2, true}};
    // Through the irv7n form itself and through the kind-independent conversion, which also
    // gives the kept edge the node's whole count.
    for (size_t round = 0; round < 2 * std::size(cases); round++) {
        const Case& c = cases[round % std::size(cases)];
        bool generic = round >= std::size(cases);
        SCOPED_TRACE(c.what);
        SCOPED_TRACE(generic ? "cfg_ConvertNode2Simple" : "cfg_IRV7NIf2Fall");
        void* n;
        void* keep;
        if (c.hyper) {
            HyperNode h = MakeHyper(t, f, u);
            n = h.node;
            keep = c.keep == 0 ? h.e1 : c.keep == 1 ? h.e2 : h.fall;
        } else {
            SwitchNode sw = MakeSwitch({t, f, u});
            n = sw.node;
            keep = sw.cases[(size_t)c.keep];
        }
        void* to = cfg_GetEdgeTarget(keep);
        irv7n_Oper_r* start = (irv7n_Oper_r*)cfg_GetNodeFirstOper(n);
        irv7n_Oper_r* end = irv7nopt_GetBlockPair(start);
        ASSERT_EQ(CheckV7n(), "");
        cfg_SetNodeCounter(n, 40.0);
        cfg_SetEdgeCounter(keep, 10.0);
        EXPECT_EQ(generic ? cfg_ConvertNode2Simple(n, keep, 0, nullptr) : cfg_IRV7NIf2Fall(n, keep, 0, nullptr), n);
        if (generic) EXPECT_DOUBLE_EQ(cfg_GetEdgeCounter(keep), 40.0);
        EXPECT_EQ(cfg_GetNodeType(n), CFG_NODE_SIMPLE);
        ASSERT_EQ(cfg_GetNodeFirstSucc(n), keep);
        EXPECT_EQ(cfg_GetNextSucc(keep), nullptr);
        EXPECT_EQ(cfg_GetEdgeTarget(keep), to);
        EXPECT_EQ(cfg_GetEdgeType(keep), CFG_EDGE_SIMPLE);
        EXPECT_EQ(cfg_GetEdgeOper(keep), end);
        EXPECT_EQ(cfg_GetIRV7NOperCFGRef(end), keep);
        EXPECT_EQ(end->prev, start->next) << "every branch is gone";
        EXPECT_EQ(cfg_GetNodeSwitchAltsNum(n), 0u);
        EXPECT_DOUBLE_EQ(cfg_GetEdgeProb(keep), 1.0);
        EXPECT_EQ(CheckV7n(), "");
    }
}

} // namespace
