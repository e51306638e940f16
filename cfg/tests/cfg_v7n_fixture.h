// A fixture of hand-made irv7n procedures: blocks laid out in one chain, BRANCHes put before a
// block's END, and the graph built or made node by node over them.
#ifndef VYQ_CFG_TESTS_CFG_V7N_FIXTURE_H
#define VYQ_CFG_TESTS_CFG_V7N_FIXTURE_H

#include <string>
#include <vector>

#include "cfg/cfg_build.h"
#include "cfg/cfg_link.h"
#include "cfg/tests/cfg_test_fixture.h"
#include "cfg/tests/cfg_v7n_check.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7nopt_blocks.h"
#include "irv7n/irv7nopt_init.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/irv7nopt_regtbl.h"
#include "irv7n/metair_level.h"
#include "support/arith/const.h"

class CfgV7nTest : public CfgTest {
protected:
    void* ir = nullptr;
    irv7n_Oper_r* last = nullptr;

    void SetUp() override
    {
        CfgTest::SetUp();
        irv7nopt_Init();
        ir = irv7nopt_CreateIR(1, proc);
        proc->irv7n = ir;
        metair_IRType = VUSKO_IR_TYPE_IRV7N;
        // A wuq graph built by an earlier test leaves the graph edits on wuq.
        cfg_IsCurrentProcWUQ = 0;
        // The blocks are laid out by hand, so the builder must not cut them again.
        SetProcState(CFG_PROC_STATE_BLOCKS, 1);
    }
    void TearDown() override
    {
        if (proc->cfg != nullptr) {
            cfg_DeleteProcCFG(proc);
            graph = nullptr;
        }
        metair_IRType = VUSKO_IR_TYPE_WUQ;
        proc->irv7n = nullptr;
        irv7nopt_DeleteIR(ir);
        CfgTest::TearDown();
    }
    // A procedure of its own for the next round of a table of cases.
    void Again()
    {
        TearDown();
        last = nullptr;
        SetUp();
    }
    irv7n_Oper_r* Op(irv7n_OperName_t name, const irv7n_Operand_r* arg = nullptr,
                     const irv7n_Operand_r* pred = nullptr)
    {
        irv7n_Oper_r* x = irv7n_NewOperInternal(ir, name, arg, arg != nullptr ? 1 : 0, pred, nullptr, 0, last);
        if (last == nullptr) irv7n_GetIRRec(ir)->firstOper = x;
        last = x;
        return x;
    }
    // A block: its start (BEGPROC or ENTER), the operations named, END (or STOP).
    irv7n_Oper_r* Block(irv7n_OperName_t start, std::vector<irv7n_OperName_t> body,
                        irv7n_OperName_t end = IRV7N_OP_END)
    {
        irv7n_Oper_r* b = Op(start);
        for (irv7n_OperName_t n : body)
            Op(n);
        irv7nopt_SetBlockPair(b, Op(end));
        return b;
    }
    static irv7n_Operand_r Const(int32_t v)
    {
        irv7n_Operand_r a;
        irv7nopt_InitOperandByConst(&a, const_MakeIntConst(32, (uint64_t)(uint32_t)v), 4);
        return a;
    }
    // A BRANCH with the argument put just before the block's END.
    irv7n_Oper_r* BranchIn(irv7n_Oper_r* block, const irv7n_Operand_r& arg, const irv7n_Operand_r* pred = nullptr)
    {
        // Through the optimiser's maker, so that a register target is counted.
        irv7n_Operand_r a = arg;
        irv7n_Oper_r* x = irv7nopt_NewOper(ir, IRV7N_OP_BRANCH, &a, 1, pred, nullptr, 0, nullptr);
        irv7n_InsOper(x, irv7nopt_GetBlockPair(block));
        return x;
    }
    static void* NodeOf(irv7n_Oper_r* start) { return start->block; }
    // Empty when the graph and its irv7n blocks agree, else what is wrong (cfg_v7n_check.h).
    std::string CheckV7n() const { return cfgck_CheckV7nGraph(graph); }
    static int Succs(void* n)
    {
        int k = 0;
        for (void* e = cfg_GetNodeFirstSucc(n); e != nullptr; e = cfg_GetNextSucc(e))
            k++;
        return k;
    }
};

// A graph over hand-made irv7n blocks, node by node, with the helpers of relinking and
// control-splitting tests: entry, stop and return blocks, conditional blocks, and the chain order.
class CfgV7nGraphTest : public CfgV7nTest {
protected:
    void* stop = nullptr;
    irv7n_Oper_r* stop_start = nullptr;

    void SetUp() override
    {
        CfgV7nTest::SetUp();
        // Nodes of an irv7n procedure carry extension records (the switch tables).
        SetProcState(CFG_PROC_STATE_IRV7N, 1);
        SetProcState(CFG_PROC_STATE_RELINK, 1);
        NewGraph();
        cfg_GetGraphRec(graph)->ir_data = ir;
    }
    void* Node(irv7n_Oper_r* start) { return cfg_MakeNodeByIRSource(graph, start, nullptr); }
    // An edge into the block `to`, whose node is made when it has none yet.
    void* Edge(void* from, irv7n_Oper_r* to, irv7n_Oper_r* oper)
    {
        if (to->block == nullptr) Node(to);
        return cfg_MakeEdgeByIRSource(from, to->block, oper, nullptr);
    }
    static irv7n_Oper_r* EndOf(irv7n_Oper_r* start) { return irv7nopt_GetBlockPair(start); }
    // The procedure's entry block, falling into `first` once that exists.
    irv7n_Oper_r* Entry()
    {
        irv7n_Oper_r* b = Block(IRV7N_OP_BEGPROC, {});
        cfg_SetGraphStart(graph, Node(b));
        return b;
    }
    // The stop block, made where the test wants it in the sequence.
    void Stop()
    {
        stop_start = Block(IRV7N_OP_ENTER, {}, IRV7N_OP_STOP);
        stop = Node(stop_start);
        cfg_SetGraphStop(graph, stop);
    }
    // A block returning to the stop node.
    irv7n_Oper_r* Return()
    {
        irv7n_Oper_r* b = Block(IRV7N_OP_ENTER, {IRV7N_OP_RETURN});
        Edge(Node(b), stop_start, EndOf(b)->prev);
        return b;
    }
    irv7n_Operand_r Pred()
    {
        return irv7nopt_InitPredctOperand(irv7nopt_AllocReg(ir, IRV7N_OPND_VIRT_PRED, 18), 1);
    }
    // A conditional block: a guarded BRANCH to `to`, falling through to `fall`.
    irv7n_Oper_r* Cond(irv7n_Oper_r* to, irv7n_Oper_r* fall)
    {
        irv7n_Operand_r p = Pred();
        irv7n_Oper_r* b = Block(IRV7N_OP_ENTER, {IRV7N_OP_NULL_OP});
        irv7n_Oper_r* br = BranchIn(b, Const(to->identNum), &p);
        void* n = Node(b);
        Edge(n, to, br);
        Edge(n, fall, EndOf(b));
        return b;
    }
    // The nodes of the block starts in chain order; the chain must be linked both ways, begin at
    // the IR's first operation and end with the STOP.
    std::vector<void*> ChainOrder()
    {
        std::vector<void*> v;
        irv7n_Oper_r* first = irv7n_GetIRRec(ir)->firstOper;
        EXPECT_EQ(first->prev, nullptr);
        irv7n_Oper_r* x = first;
        for (int guard = 0; x != nullptr && guard < 10000; x = x->next, guard++) {
            if (x->next != nullptr) EXPECT_EQ(x->next->prev, x);
            if (x->block != nullptr && cfg_GetNodeFirstOper(x->block) == x) v.push_back(x->block);
            if (x->next == nullptr) EXPECT_EQ(irv7n_GetOperName(x), IRV7N_OP_STOP);
        }
        return v;
    }
    // Empty when every END that falls through falls into the block that follows it.
    std::string CheckFalls()
    {
        for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n)) {
            irv7n_Oper_r* end = (irv7n_Oper_r*)cfg_GetNodeLastOper(n);
            void* e = cfg_GetIRV7NOperCFGRef(end);
            if (e == nullptr) continue;
            if (end->next == nullptr || cfg_GetEdgeTarget(e) != end->next->block)
                return "node " + std::to_string(graph_GetNodeNumber(n, GRAPH_NUM_NODE)) +
                       " falls away";
        }
        return "";
    }
    void Relink()
    {
        ASSERT_EQ(CheckV7n(), "");
        cfg_LinkGraph(graph, nullptr);
        EXPECT_FALSE(wuq_GetProcState(proc, CFG_PROC_STATE_RELINK));
        EXPECT_TRUE(wuq_GetProcState(proc, 89)) << "the sequence follows the graph";
        EXPECT_EQ(CheckV7n(), "");
        EXPECT_EQ(CheckFalls(), "");
    }
    static irv7n_OperName_t LastName(void* node)
    {
        return (irv7n_OperName_t)irv7n_GetOperName(
            ((irv7n_Oper_r*)cfg_GetNodeLastOper(node))->prev);
    }
};

#endif
