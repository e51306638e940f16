// The non-optimising flow's def-use steps on a hand-built irv7n procedure: the data-flow graph,
// the context, construction and redundant-phi removal, then destruction leaving no unit of the
// def-use pools in use. The graph is checked by the independent checker.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include <gtest/gtest.h>

#include "cfg/cfg_build.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_tree.h"
#include "dataflow/dfa_dugcheck.h"
#include "dataflow/dfa_dugconstr.h"
#include "dataflow/dfa_dugraph.h"
#include "dataflow/dfa_dugutils.h"
#include "dataflow/dfo_phases.h"
#include "dataflow/tests/dfa_v7n_fixture.h"
#include "irv7n/irv7nopt_blocks.h"
#include "irv7n/irv7nopt_spaces.h"
#include "wuq/wuq_duhandle.h"
#include "support/state_register.h"

namespace {

class DfaV7nFlow : public DfaV7nTest {
protected:
    void SetUp() override
    {
        DfaV7nTest::SetUp();
        // The flow makes its own graph: the fixture's empty one goes.
        dfa_DeleteDUGraph(dug_);
        dug_ = nullptr;
        cfg_Init();
    }
    void TearDown() override
    {
        dfa_DestroyDUGraphForProc(proc_);
        if (proc_->cfg != nullptr) {
        cfg_DeleteIsolatedGraph(proc_->cfg);
        proc_->cfg = nullptr;
    }
        metair_IRType = saved_;
        OptFixture::TearDown();
    }
    irv7n_Oper_r* tail = nullptr;
    irv7n_Oper_r* At(irv7n_Oper_r* op) { return tail = op; }
    irv7n_Oper_r* Begin(unsigned name)
    {
        irv7n_Oper_r* b = irv7nopt_MakeOper0(ir_, name, tail);
        if (tail == nullptr) irv7n_GetIRRec(ir_)->firstOper = b;
        return At(b);
    }
    void EndBlock(irv7n_Oper_r* begin, unsigned name = IRV7N_OP_END)
    {
        irv7nopt_SetBlockPair(begin, At(irv7nopt_MakeOper0(ir_, name, tail)));
    }
    // A control-flow node over the block that begin opens; its operations record it.
    void* Node(void* graph, irv7n_Oper_r* begin, cfg_NodeType_t kind)
    {
        void* n = cfg_InitNode(graph);
        irv7n_Oper_r* end = irv7nopt_GetBlockPair(begin);
        cfg_GetNodeRec(n)->first_oper = begin;
        cfg_GetNodeRec(n)->last_oper = end;
        cfg_SetNodeType(n, kind);
        for (irv7n_Oper_r* x = begin;; x = x->next) {
            x->block = n;
            if (x == end) break;
        }
        return n;
    }
    irv7n_Oper_r* Put(unsigned name, std::vector<irv7n_Operand_r> args, std::vector<irv7n_Operand_r> res,
                      const irv7n_Operand_r* pred = nullptr)
    {
        return At(irv7nopt_NewOper(ir_, name, args.data(), (int)args.size(), pred,
                                   res.empty() ? nullptr : res.data(), (int)res.size(), tail));
    }
};

// if (x == 0) x = 1; else x = 2; return x + 1, with x in a virtual register.
TEST_F(DfaV7nFlow, DiamondGetsItsPhiAndEverythingGoesAgain)
{
    irv7n_Operand_r x = Tracked(4);
    irv7n_Operand_r p = VReg(18, IRV7N_OPND_VIRT_PRED);
    irv7n_Oper_r* b0 = Begin(IRV7N_OP_BEGPROC);
    Put(IRV7N_OP_MOVs, {Const(5)}, {x});
    EndBlock(b0);
    irv7n_Oper_r* b1 = Begin(IRV7N_OP_ENTER);
    Put(IRV7N_OP_CMPEs, {x, Const(0)}, {p});
    irv7n_Oper_r* toB3 = Put(IRV7N_OP_BRANCH, {Const(0)}, {}, &p);
    EndBlock(b1);
    irv7n_Oper_r* b2 = Begin(IRV7N_OP_ENTER);
    Put(IRV7N_OP_MOVs, {Const(1)}, {x});
    irv7n_Oper_r* toB4 = Put(IRV7N_OP_BRANCH, {Const(0)}, {});
    EndBlock(b2);
    irv7n_Oper_r* b3 = Begin(IRV7N_OP_ENTER);
    Put(IRV7N_OP_MOVs, {Const(2)}, {x});
    EndBlock(b3);
    irv7n_Oper_r* b4 = Begin(IRV7N_OP_ENTER);
    irv7n_Oper_r* use = Put(IRV7N_OP_ADDs, {x, Const(1)}, {VReg(4)});
    Put(IRV7N_OP_RETURN, {}, {});
    EndBlock(b4);
    irv7n_Oper_r* stop = Begin(IRV7N_OP_ENTER);
    EndBlock(stop, IRV7N_OP_STOP);
    irv7n_GetOperArg(toB3, 1)->value.constant = const_MakeIntConst(32, (uint64_t)b3->identNum);
    irv7n_GetOperArg(toB4, 1)->value.constant = const_MakeIntConst(32, (uint64_t)b4->identNum);
    // The graph is laid by hand: the irv7n builder does not make two-way nodes yet.
    void* g = cfg_InitGraph(CFG_GRAPH_CONTROL, 0);
    cfg_SetGraphProc(g, proc_);
    proc_->cfg = g;
    void* n0 = Node(g, b0, CFG_NODE_START);
    void* n1 = Node(g, b1, CFG_NODE_IF);
    void* n2 = Node(g, b2, CFG_NODE_SIMPLE);
    void* n3 = Node(g, b3, CFG_NODE_SIMPLE);
    void* n4 = Node(g, b4, CFG_NODE_RETURN);
    void* ns = Node(g, stop, CFG_NODE_STOP);
    cfg_SetGraphStart(g, n0);
    cfg_SetGraphStop(g, ns);
    for (auto [a, b] : {std::pair<void*, void*>{n0, n1}, {n1, n2}, {n1, n3}, {n2, n4}, {n3, n4}, {n4, ns}})
        cfg_InitEdge(a, b, CFG_SPACE_CONTROL);

    // Steps 7 and 8 of the non-optimising flow.
    dfa_CreateProcDFGraph(proc_);
    dfa_PrepareProcDUGraphContext(proc_);
    dfa_ConstrDUGraphForProc(proc_);
    dfa_ElimDUGraphRednPhiNodes(proc_);
    dfa_DUGraph_r* dug = dfa_GetProcDUGraph(proc_);
    ASSERT_NE(dug, nullptr);
    void* obj = irv7nopt_GetOperandObj(irv7n_GetOperArg(use, 1));
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(dfa_IsDUGraphBuildForObj(dug, obj), 1);
    void* phi = dfa_FindCFGNodeDUNodeByObj(b4->block, obj);
    ASSERT_NE(phi, nullptr);
    EXPECT_EQ(dfa_FindDUPredByObjIfExists(use, obj), phi);
    EXPECT_STREQ(dfa_CheckDUGraph(dug), "");
    EXPECT_TRUE(graph_IsAllMarkersFree(dug->graph));
    EXPECT_TRUE(graph_IsAllMarkersFree(proc_->cfg));

    // Step 23: the graph goes with its pools.
    dfa_DeleteProcDUGraphContext(proc_);
    dfa_DestroyDUGraphForProc(proc_);
    EXPECT_EQ(dfa_GetProcDUGraph(proc_), nullptr);
    EXPECT_EQ(irv7nopt_GetDUGraphNodesPool(ir_), nullptr);
    EXPECT_EQ(irv7nopt_GetDUGraphEdgesPool(ir_), nullptr);
    EXPECT_EQ(wuq_GetProcState(proc_, WUQ_PROC_STATE_DU_GRAPH), 0u);
}

} // namespace
