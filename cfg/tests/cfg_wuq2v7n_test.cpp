// A wuq graph switched to irv7n node by node as the translation does it: every node bound to its
// irv7n block and its exits to the operations that take them, then relinked on irv7n; switch
// nodes with their case values, the default edge dropped when the cases fill the table, and case
// values the edge's field cannot hold refused by name.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cfg/cfg_branchv7n.h"
#include "cfg/cfg_link.h"
#include "cfg/cfg_operquery.h"
#include "cfg/cfg_switchv7n.h"
#include "cfg/cfg_wuq2v7n.h"
#include "cfg/tests/cfg_v7n_fixture.h"
#include "irv7n/irv7nopt_regtbl.h"
#include "irv7n/metair_construct.h"
#include "wuq/wuq_const.h"

namespace {

class CfgWuq2V7nTest : public CfgV7nTest {
protected:
    // The wuq side is made at the wuq level, as the phases before the translation see it.
    void OnWuq(bool on)
    {
        metair_IRType = on ? VUSKO_IR_TYPE_WUQ : VUSKO_IR_TYPE_IRV7N;
        cfg_IsCurrentProcWUQ = on ? 1 : 0;
    }
    irv7n_Oper_r* EndOf(irv7n_Oper_r* start) { return irv7nopt_GetBlockPair(start); }
    // A wuq switch on k over two cases and a default, each case with a block of its own; the
    // graph is built over it. Returns the switch node.
    void* BuildSwitch(uint64_t v0, uint64_t v1)
    {
        OnWuq(true);
        wuq_Oper_r* ls = Label();
        End(ls);
        Place(ls);
        wuq_Oper_r* l0 = Label();
        wuq_Oper_r* l1 = Label();
        wuq_Oper_r* ld = Label();
        Switch({{v0, l0}, {v1, l1}}, ld);
        for (wuq_Oper_r* l : {l0, l1, ld}) {
            Place(l);
            Ret(nullptr);
        }
        EXPECT_NE(Build(), nullptr);
        OnWuq(false);
        // As the flow does just before the translation.
        SetProcState(CFG_PROC_STATE_IRV7N, 1);
        cfg_InitNodesExtendedPart(proc);
        return CfgTest::NodeOf(ls);
    }
    // The switch node's irv7n block: an indirect branch before its END.
    void* ConvertSwitch(void* node, unsigned entries, int table)
    {
        irv7n_Oper_r* b = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
        metair_MakeOperIBranch(ir, EndOf(b), nullptr, 0);
        return cfg_ConvertSwitchWUQNode2IRV7N(node, b, EndOf(b), entries, table);
    }
    // The case values of the node's exits, least first.
    static std::vector<unsigned> CaseValues(void* node)
    {
        std::vector<unsigned> v;
        for (void* e = cfg_GetNodeFirstSucc(node); e != nullptr; e = cfg_GetNextSucc(e))
            v.push_back(cfg_GetEdgeSwitchNum(e));
        std::sort(v.begin(), v.end());
        return v;
    }
    // Before the conversion: the exit of the case value (the default for none).
    static void* ExitOf(void* node, const uint64_t* value)
    {
        for (void* e = cfg_GetNodeFirstSucc(node); e != nullptr; e = cfg_GetNextSucc(e)) {
            const void* c = ((wuq_LabelEntry_r*)cfg_GetEdgeOper(e))->case_value;
            if (value == nullptr ? c == nullptr
                                 : c != nullptr && wuq_GetConstIntZExtValue(c) == *value)
                return e;
        }
        return nullptr;
    }
    static void* FirstCase(void* node)
    {
        for (void* e = cfg_GetNodeFirstSucc(node); e != nullptr; e = cfg_GetNextSucc(e))
            if (((wuq_LabelEntry_r*)cfg_GetEdgeOper(e))->case_value != nullptr) return e;
        return nullptr;
    }
};

TEST_F(CfgWuq2V7nTest, SwitchKeepsItsDefaultOnlyWhileSomeEntryIsNoCase)
{
    struct Case {
        const char* what;
        unsigned entries;
        std::vector<unsigned> values; // the successors' case values afterwards
    };
    const Case cases[] = {
        {"an entry left for the default", 3, {0, 1, CFG_EDGE_SWITCH_DEFAULT}},
        {"every entry a case", 2, {0, 1}},
        {"the greatest value that fits", 1024, {0, 1023, CFG_EDGE_SWITCH_DEFAULT}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        void* n = BuildSwitch(0, c.values[1]);
        ASSERT_EQ(cfg_GetNodeType(n), CFG_NODE_SWITCH);
        void* first = FirstCase(n);
        EXPECT_EQ(ConvertSwitch(n, c.entries, 7), n);
        EXPECT_EQ(CaseValues(n), c.values);
        EXPECT_EQ(cfg_GetNodeSwitchAltsNum(n), c.entries);
        EXPECT_EQ(cfg_GetNodeSwitchTable(n), 7);
        irv7n_Oper_r* end = (irv7n_Oper_r*)cfg_GetNodeLastOper(n);
        irv7n_Oper_r* ib = end->prev;
        EXPECT_EQ(cfg_GetIRV7NOperCFGRef(ib), first) << "the first case in successor order";
        EXPECT_EQ(cfg_GetIRV7NOperCFGRef(end), nullptr);
        for (void* e = cfg_GetNodeFirstSucc(n); e != nullptr; e = cfg_GetNextSucc(e))
            EXPECT_EQ(cfg_GetEdgeOper(e), ib);
        Again();
    }
}

TEST_F(CfgWuq2V7nTest, WithAProfileTheLikeliestCaseTakesTheDefaultsShare)
{
    struct Case {
        double p0, p1; // of the cases 0 and 1; the default has the rest
        int taker;     // the case that takes the default's share, -1 the first in successor order
    };
    for (const Case& c : {Case{0.2, 0.5, 1}, Case{0.5, 0.2, 0}, Case{0.35, 0.35, -1}}) {
        SCOPED_TRACE(c.taker);
        void* n = BuildSwitch(0, 1);
        SetProcState(CFG_PROC_STATE_PROFILE, 1);
        cfg_SetNodeCounter(n, 10.0);
        const uint64_t v0 = 0, v1 = 1;
        void* e0 = ExitOf(n, &v0);
        void* e1 = ExitOf(n, &v1);
        void* dflt = ExitOf(n, nullptr);
        ASSERT_TRUE(e0 != nullptr && e1 != nullptr && dflt != nullptr);
        cfg_SetEdgeProb(e0, c.p0);
        cfg_SetEdgeProb(e1, c.p1);
        cfg_SetEdgeProb(dflt, 1.0 - c.p0 - c.p1);
        void* taker = c.taker == 0 ? e0 : c.taker == 1 ? e1 : FirstCase(n);
        void* other = taker == e0 ? e1 : e0;
        double before = cfg_GetEdgeProb(other);
        ConvertSwitch(n, 2, 3);
        ASSERT_EQ(Succs(n), 2);
        EXPECT_NEAR(cfg_GetEdgeProb(taker), 1.0 - before, 1e-9);
        EXPECT_NEAR(cfg_GetEdgeCounter(taker), 10.0 * (1.0 - before), 1e-9);
        EXPECT_DOUBLE_EQ(cfg_GetEdgeProb(other), before);
        Again();
    }
}

// Without its default edge a switch node stays in its loop only when another exit stays in it;
// otherwise it goes to the loop its exits and its own loop share.
TEST_F(CfgWuq2V7nTest, DroppingTheDefaultMayTakeTheSwitchOutOfItsLoop)
{
    for (bool case_inside : {false, true}) {
        SCOPED_TRACE(case_inside);
        void* n = BuildSwitch(0, 1);
        const uint64_t v0 = 0;
        void* e0 = ExitOf(n, &v0);
        void* dflt = ExitOf(n, nullptr);
        NewTree();
        std::vector<void*> members{n, cfg_GetEdgeTarget(dflt)};
        if (case_inside) members.push_back(cfg_GetEdgeTarget(e0));
        void* loop = Loop(root, n, members);
        SetProcState(CFG_PROC_STATE_LOOP_TREE, 1);
        ConvertSwitch(n, 2, 3);
        EXPECT_EQ(cfg_GetNodeLoop(n), case_inside ? loop : root);
        Again();
    }
}

using CfgWuq2V7nDeathTest = CfgWuq2V7nTest;

TEST_F(CfgWuq2V7nDeathTest, ACaseValueTheEdgeCannotHoldNamesTheProcedure)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    void* n = BuildSwitch(0, 1024);
    std::string name = wuq_GetProcNameString(proc);
    EXPECT_DEATH(ConvertSwitch(n, 1025, 7), "switch case too large: 1024 in " + name);
}

// The diamond of the wuq tests, translated node by node and switched: the graph is then bound
// to irv7n exactly as if built from it, and relinks on irv7n.
TEST_F(CfgWuq2V7nTest, DiamondSwitchedNodeByNodeRelinksOnIrv7n)
{
    OnWuq(true);
    Diamond d = BuildDiamond();
    SetProcState(CFG_PROC_STATE_RELINK, 1);
    void* on_true = cfg_FindSuccByPredctPatn(d.cond, VUSKO_PREDCT_PATN_TRUE);
    ASSERT_EQ(on_true, d.e_then);
    OnWuq(false);

    irv7n_Oper_r* start = Block(IRV7N_OP_BEGPROC, {});
    irv7n_Oper_r* stop = Block(IRV7N_OP_ENTER, {}, IRV7N_OP_STOP);
    irv7n_Oper_r* join = Block(IRV7N_OP_ENTER, {IRV7N_OP_RETURN});
    irv7n_Oper_r* else_ = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    irv7n_Oper_r* then_ = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    irv7n_Oper_r* cond = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
    irv7n_Operand_r pred =
        irv7nopt_InitPredctOperand(irv7nopt_AllocReg(ir, IRV7N_OPND_VIRT_PRED, 18), 1);
    irv7n_Oper_r* br = BranchIn(cond, Const(then_->identNum), &pred);
    irv7n_Oper_r* to_join = BranchIn(else_, Const(join->identNum));

    cfg_ConvertStartWUQNode2IRV7N(d.start, start, EndOf(start));
    cfg_ConvertIfWUQNode2IRV7N(d.cond, cond, EndOf(cond), br, on_true);
    cfg_ConvertSimpleWUQNode2IRV7N(d.then_, then_, EndOf(then_), nullptr);
    cfg_ConvertSimpleWUQNode2IRV7N(d.else_, else_, EndOf(else_), to_join);
    cfg_ConvertReturnWUQNode2IRV7N(d.join, join, EndOf(join));
    cfg_ConvertStopWUQNode2IRV7N(d.stop, stop, EndOf(stop));
    cfg_ConvertWUQGraph2IRV7N(graph, VUSKO_IR_TYPE_IRV7N, ir);
    EXPECT_EQ(cfg_GetGraphIRType(graph), (unsigned)VUSKO_IR_TYPE_IRV7N);
    EXPECT_TRUE(wuq_GetProcState(proc, CFG_PROC_STATE_IRV7N_BOUND));
    ASSERT_EQ(CheckV7n(), "");
    EXPECT_EQ(cfg_GetEdgeOper(d.e_then), br);
    EXPECT_EQ(cfg_GetEdgeOper(d.e_else), EndOf(cond));
    EXPECT_EQ(cfg_GetEdgeOper(d.e_ret), join->next);
    EXPECT_EQ(cfg_GetIRV7NOperCFGRef(EndOf(join)), nullptr);
    EXPECT_EQ(cfg_GetIRV7NOperCFGRef(EndOf(else_)), nullptr);

    cfg_LinkGraph(graph, nullptr);
    EXPECT_EQ(CheckV7n(), "");
    std::vector<void*> order;
    for (irv7n_Oper_r* x = irv7n_GetIRRec(ir)->firstOper; x != nullptr; x = x->next)
        if (cfg_GetNodeFirstOper(x->block) == x) order.push_back(x->block);
    // The condition's fall side (else) follows it; then branches on to the join.
    std::vector<void*> want{d.start, d.cond, d.else_, d.then_, d.join, d.stop};
    EXPECT_EQ(order, want);
    for (void* n : want) {
        void* e = cfg_GetIRV7NOperCFGRef(cfg_GetNodeLastOper(n));
        irv7n_Oper_r* end = (irv7n_Oper_r*)cfg_GetNodeLastOper(n);
        if (e != nullptr)
            EXPECT_EQ(cfg_GetEdgeTarget(e), end->next->block)
                << "a fall-through into the next block";
    }
}

} // namespace
