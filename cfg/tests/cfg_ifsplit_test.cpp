// Conditional paths made by splitting an irv7n node after an operation: where each edge leads,
// which one its branch takes under which pattern, the counters and probabilities, and that the
// dominator trees the edits keep equal a fresh build. The graph checker runs after every edit.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include <gtest/gtest.h>

#include <vector>

#include "cfg/cfg_branchv7n.h"
#include "cfg/cfg_dom.h"
#include "cfg/cfg_ifsplit.h"
#include "cfg/cfg_tree.h"
#include "cfg/tests/cfg_v7n_edit_fixture.h"
#include "irv7n/irv7nopt_regtbl.h"

namespace {

class CfgIfSplitTest : public CfgV7nEditTest {
protected:
    // start -> n -> d -> stop, n holding a compare (its result a predicate) and a plain operation;
    // the start is laid first, n right after it, d right after n.
    struct Line {
        void *start, *n, *d;
        irv7n_Oper_r* cmp;
    };
    Line MakeLine(double counter)
    {
        Line l;
        irv7n_Oper_r* s = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
        irv7n_Oper_r* b = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP, IRV7N_OP_ADDs});
        irv7n_Oper_r* d = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
        l.cmp = b->next;
        irv7n_Reg_r p = irv7nopt_AllocReg(ir, IRV7N_OPND_VIRT_PRED, 18);
        irv7n_Operand_r res = irv7nopt_InitPredctOperand(p, 1);
        l.cmp->resultsList = irv7n_NewOperand(ir, &res);
        l.start = Node(s);
        l.n = Node(b);
        l.d = Node(d);
        cfg_SetGraphStart(graph, l.start);
        cfg_MakeEdgeByIRSource(l.start, l.n, End(l.start), nullptr);
        void* e = cfg_MakeEdgeByIRSource(l.n, l.d, End(l.n), nullptr);
        cfg_MakeEdgeByIRSource(l.d, stop, End(l.d), nullptr);
        SetProcState(CFG_PROC_STATE_PROFILE, 1);
        cfg_SetNodeCounter(l.n, counter);
        cfg_SetEdgeCounter(e, counter);
        cfg_SetEdgeProb(e, 1.0);
        EXPECT_EQ(CheckV7n(), "");
        return l;
    }
    static unsigned Patn(void* edge)
    {
        auto* br = (irv7n_Oper_r*)cfg_GetEdgeOper(edge);
        return irv7n_GetOperandPredctPatn(irv7n_GetOperArg(br, irv7n_GetOperPredctPos(br)));
    }
};

TEST_F(CfgIfSplitTest, GuardedEmptyBlockOrTargetAfterTheOperation)
{
    for (bool to_target : {false, true}) {
        for (int pattern : {1, 0}) {
            SCOPED_TRACE(testing::Message() << to_target << pattern);
            Line l = MakeLine(100.0);
            irv7n_Oper_r* add = l.cmp->next;
            void* result = to_target ? cfg_SplitNodeAndTransformToIf(l.cmp, pattern, l.d)
                                     : cfg_SplitNodeAndInsertIfThen(l.cmp, pattern);
            EXPECT_EQ(CheckV7n(), "");
            void* fall = nullptr;
            void* y = cfg_ParseIRV7nIfNode(l.n, &fall);
            ASSERT_NE(y, nullptr);
            ASSERT_NE(fall, nullptr);
            void* r = cfg_GetEdgeTarget(fall);
            EXPECT_EQ(((irv7n_Oper_r*)cfg_GetNodeFirstOper(r))->next, add) << "the second half";
            EXPECT_EQ(to_target ? r : cfg_GetEdgeTarget(y), result);
            EXPECT_EQ(cfg_GetEdgeTarget(y), to_target ? l.d : result);
            if (!to_target) EXPECT_EQ(cfg_GetEdgeTarget(cfg_GetNodeFirstSucc(result)), r);
            EXPECT_EQ(Patn(y), (unsigned)pattern) << "taken when the predicate matches";
            irv7n_Oper_r* br = (irv7n_Oper_r*)cfg_GetEdgeOper(y);
            const irv7n_Operand_r* p = irv7n_GetOperArg(br, irv7n_GetOperPredctPos(br));
            EXPECT_EQ(irv7nopt_GetEdgeDefOper(p), l.cmp);
            EXPECT_DOUBLE_EQ(cfg_GetEdgeProb(y), 0.0);
            EXPECT_DOUBLE_EQ(cfg_GetEdgeCounter(y), 0.0);
            EXPECT_DOUBLE_EQ(cfg_GetEdgeProb(fall), 1.0);
            EXPECT_DOUBLE_EQ(cfg_GetEdgeCounter(fall), 100.0);
            Fresh();
        }
    }
}

TEST_F(CfgIfSplitTest, ThenAndElseNodesShareTheSplitsCounter)
{
    struct Case {
        const char* what;
        double prob;
        bool else_node;
        double then_count, else_prob;
    };
    const Case cases[] = {
        {"ninety percent", 0.9, true, 90.0, 0.1},
        {"then only", 0.25, false, 25.0, 0.75},
        {"too small to count", 1e-12, true, 0.0, 1.0},
        {"too close to all", 1.0 - 1e-12, false, 100.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Line l = MakeLine(100.0);
        cfa_DominFast(graph);
        cfa_PDominFast(graph);
        void *s = nullptr, *t = nullptr, *e = nullptr;
        EXPECT_EQ(cfg_SplitNodeByCondNodes(l.cmp, l.cmp->resultsList, 1, c.else_node, 1, c.prob, &s, &t, &e, nullptr),
                  l.cmp);
        EXPECT_EQ(CheckV7n(), "");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(e != nullptr, c.else_node);
        void* then_in = cfg_GetNodeFirstPred(t);
        void* then_out = cfg_GetNodeFirstSucc(t);
        EXPECT_EQ(cfg_GetEdgeSource(then_in), l.n);
        EXPECT_EQ(cfg_GetEdgeTarget(then_out), s);
        EXPECT_DOUBLE_EQ(cfg_GetNodeCounter(t), c.then_count);
        EXPECT_DOUBLE_EQ(cfg_GetEdgeCounter(then_in), c.then_count);
        EXPECT_DOUBLE_EQ(cfg_GetEdgeCounter(then_out), c.then_count);
        EXPECT_DOUBLE_EQ(cfg_GetEdgeProb(then_out), 1.0);
        void* other = nullptr;
        for (void* x = cfg_GetNodeFirstSucc(l.n); x != nullptr; x = cfg_GetNextSucc(x))
            if (x != then_in) other = x;
        ASSERT_NE(other, nullptr);
        EXPECT_DOUBLE_EQ(cfg_GetEdgeProb(other), c.else_prob);
        EXPECT_DOUBLE_EQ(cfg_GetEdgeCounter(other), 100.0 - c.then_count);
        EXPECT_EQ(cfg_GetEdgeTarget(other), c.else_node ? e : s);
        // The branch that leaves the node is guarded by the compare's result as a data-flow edge.
        void* y = cfg_ParseIRV7nIfNode(l.n, nullptr);
        irv7n_Oper_r* br = (irv7n_Oper_r*)cfg_GetEdgeOper(y);
        EXPECT_EQ(irv7nopt_GetEdgeDefOper(irv7n_GetOperArg(br, irv7n_GetOperPredctPos(br))), l.cmp);
        EXPECT_TRUE(cfgck_IsTreesAsFresh(graph));
        Fresh();
    }
}

TEST_F(CfgIfSplitTest, ForkedNodeMeetsAgainInFrontOfItsSuccessor)
{
    Line l = MakeLine(100.0);
    cfa_DominFast(graph);
    cfa_PDominFast(graph);
    void *p = nullptr, *q = nullptr;
    void* f = cfg_ForkSimpleNode(l.n, l.cmp, 0.25, &p, &q, 0);
    EXPECT_EQ(CheckV7n(), "");
    EXPECT_EQ(cfg_GetEdgeTarget(cfg_GetNodeFirstSucc(f)), l.d);
    EXPECT_EQ(cfg_GetEdgeTarget(cfg_GetNodeFirstSucc(p)), f);
    EXPECT_EQ(cfg_GetEdgeTarget(cfg_GetNodeFirstSucc(q)), f);
    void* fall = nullptr;
    void* y = cfg_ParseIRV7nIfNode(l.n, &fall);
    EXPECT_EQ(cfg_GetEdgeTarget(fall), p) << "the new path is taken when the result is false";
    EXPECT_EQ(cfg_GetEdgeTarget(y), q);
    EXPECT_EQ(Patn(y), 1u);
    EXPECT_DOUBLE_EQ(cfg_GetEdgeCounter(fall), 25.0);
    // The chain runs n, q, p, f, then what followed n.
    EXPECT_EQ(End(l.n)->next, cfg_GetNodeFirstOper(q));
    EXPECT_EQ(End(q)->next, cfg_GetNodeFirstOper(p));
    EXPECT_EQ(End(p)->next, cfg_GetNodeFirstOper(f));
    EXPECT_EQ(End(f)->next, cfg_GetNodeFirstOper(l.d));
    EXPECT_TRUE(cfgck_IsTreesAsFresh(graph));
}

using CfgIfSplitDeathTest = CfgIfSplitTest;

TEST_F(CfgIfSplitDeathTest, ForkingNeedsASimpleNode)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Line l = MakeLine(-1.0);
    cfg_SetNodeType(l.n, CFG_NODE_IF);
    EXPECT_DEATH(cfg_ForkSimpleNode(l.n, l.cmp, 0.5, nullptr, nullptr, 0), "cfg_ForkSimpleNode: node not simple");
}

} // namespace
