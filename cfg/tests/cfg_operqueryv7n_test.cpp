// Operation-level questions on irv7n nodes: the branch of a two-way node, the pattern under
// which each of its edges is taken (also after the two exchange roles), order and dominance of
// operations inside a node, and the edge an operation takes.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include <gtest/gtest.h>

#include "cfg/cfg_branchv7n.h"
#include "cfg/cfg_content.h"
#include "cfg/cfg_operquery.h"
#include "cfg/tests/cfg_v7n_fixture.h"
#include "target/mdes_opers.h"

namespace {

using CfgOperQueryV7nTest = CfgV7nGraphTest;

TEST_F(CfgOperQueryV7nTest, ConditionalEdgesAreTakenUnderTheBranchsPatternAndItsInverse)
{
    Stop();
    irv7n_Oper_r* t = Return();
    irv7n_Oper_r* f = Return();
    irv7n_Oper_r* c = Cond(t, f);
    void* n = NodeOf(c);
    irv7n_Oper_r* branch = EndOf(c)->prev;
    void* fall = nullptr;
    void* taken = cfg_ParseIRV7nIfNode(n, &fall);
    EXPECT_EQ(cfg_GetNodeBranchOper(n), branch);
    EXPECT_EQ(cfg_GetNodeBranchOper(NodeOf(t)), nullptr) << "a return node has no two-way branch";
    struct Round {
        const char* what;
        void* on_true; // the edge taken when the guard holds
    };
    // The exchange inverts the guard: the edge taken when it holds is then the END's.
    for (const Round& r : {Round{"as built", taken}, Round{"exchanged", taken}}) {
        SCOPED_TRACE(r.what);
        void* other = r.on_true == taken ? fall : taken;
        EXPECT_EQ(cfg_GetEdgePredctPatn(r.on_true), VUSKO_PREDCT_PATN_TRUE);
        EXPECT_EQ(cfg_GetEdgePredctPatn(other), VUSKO_PREDCT_PATN_FALSE);
        EXPECT_EQ(cfg_FindSuccByPredctPatn(n, VUSKO_PREDCT_PATN_TRUE), r.on_true);
        EXPECT_EQ(cfg_FindSuccByPredctPatn(n, VUSKO_PREDCT_PATN_FALSE), other);
        EXPECT_EQ(cfg_FindSuccByPredctPatn(n, VUSKO_PREDCT_PATN_ALWAYS), nullptr);
        cfg_InterchangeIRV7NCond(n, nullptr);
    }
    // A plain edge is taken always.
    EXPECT_EQ(cfg_GetEdgePredctPatn(cfg_GetNodeFirstSucc(NodeOf(t))), VUSKO_PREDCT_PATN_ALWAYS);
    EXPECT_EQ(cfg_GetOperFirstCFGSucc(branch), cfg_ParseIRV7nIfNode(n, nullptr));
    EXPECT_EQ(cfg_GetOperFirstCFGSucc(EndOf(c)), fall) << "exchanged twice, the END falls again";
}

TEST_F(CfgOperQueryV7nTest, OrderAndDominanceInsideANode)
{
    irv7n_Oper_r* b = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP, IRV7N_OP_NULL_OP});
    void* n = Node(b);
    irv7n_Oper_r* x = b->next;
    irv7n_Oper_r* y = x->next;
    EXPECT_EQ(cfg_IsOperBeforeOperInSameNode(x, y), 1);
    EXPECT_EQ(cfg_IsOperBeforeOperInSameNode(y, x), 0);
    EXPECT_EQ(cfg_IsOperDom(x, y, CFG_TREE_DOM), 1);
    EXPECT_EQ(cfg_IsOperDom(y, x, CFG_TREE_DOM), 0);
    EXPECT_EQ(cfg_IsOperDom(y, x, CFG_TREE_PDOM), 1);
    EXPECT_EQ(cfg_IsOperSDom(x, x, CFG_TREE_DOM), 0);
    // The walks visit the block from either end to the other.
    cfg_Walk_t w;
    std::vector<void*> fwd, bwd;
    for (void* o = cfg_FirstOper(n, GRAPH_DIR_SUCC, &w); o != nullptr; o = cfg_NextOper(o, &w))
        fwd.push_back(o);
    for (void* o = cfg_FirstOper(n, GRAPH_DIR_PRED, &w); o != nullptr; o = cfg_NextOper(o, &w))
        bwd.push_back(o);
    std::vector<void*> want{b, x, y, EndOf(b)};
    EXPECT_EQ(fwd, want);
    EXPECT_EQ(bwd, std::vector<void*>(want.rbegin(), want.rend()));
}

// The compare that never holds: 0 == 1 into a fresh predicate register, in front of the run of
// control operations that ends the node. With the machine description in place the maker loads
// its constants first; whatever it puts into the block belongs to the node.
TEST_F(CfgOperQueryV7nTest, NeverTrueCompareStandsBeforeTheClosingControlRun)
{
    mdes_sparc_InitOperTable();
    Stop();
    irv7n_Oper_r* t = Return();
    for (bool with_branch : {false, true}) {
        SCOPED_TRACE(with_branch);
        irv7n_Oper_r* b = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
        irv7n_Oper_r* work = b->next;
        irv7n_Oper_r* run = with_branch ? BranchIn(b, Const(t->identNum)) : EndOf(b);
        void* n = Node(b);
        Edge(n, t, run);
        ASSERT_EQ(CheckV7n(), "");
        irv7n_Oper_r* cmp = (irv7n_Oper_r*)cfg_MakeNeverCmp(n);
        irv7n_Oper_r* again = (irv7n_Oper_r*)cfg_MakeNeverCmp(n);
        EXPECT_EQ(irv7n_GetOperName(cmp), IRV7N_OP_CMPEQs);
        EXPECT_EQ(again->next, run) << "the run of control operations stays together";
        bool seen = false;
        for (irv7n_Oper_r* x = work->next; x != run; x = x->next) {
            seen |= x == cmp;
            EXPECT_EQ(x->block, n) << irv7n_OperNameAttrTable[irv7n_GetOperName(x)].name;
        }
        EXPECT_TRUE(seen) << "the compare lies between the work and the run";
        const irv7n_Operand_r* r1 = irv7n_GetOperRes(cmp, 0);
        const irv7n_Operand_r* r2 = irv7n_GetOperRes(again, 0);
        ASSERT_NE(r1, nullptr);
        ASSERT_NE(r2, nullptr);
        EXPECT_TRUE(irv7n_IsOperandPredct(r1));
        EXPECT_NE(irv7n_GetOperandReg(r1), irv7n_GetOperandReg(r2)) << "a fresh result each time";
        EXPECT_EQ(CheckV7n(), "");
    }
}

} // namespace
