// A procedure's irv7n form for the def-use graph tests at the low level: the optimiser-base
// fixture's operations over a wuq procedure, the global IR level set to irv7n, and a def-use
// layer with its entry node whose markers are checked free at the end.
#ifndef VYQ_DATAFLOW_TESTS_DFA_V7N_FIXTURE_H
#define VYQ_DATAFLOW_TESTS_DFA_V7N_FIXTURE_H

#include <gtest/gtest.h>

#include "dataflow/dfa_dug.h"
#include "irv7n/metair_level.h"
#include "irv7n/tests/irv7nopt_fixture.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_init.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"

class DfaV7nTest : public OptFixture {
protected:
    void SetUp() override
    {
        OptFixture::SetUp();
        wuq_Init();
        module_ = wuq_NewModule("c.c", WUQ_LANG_C);
        void* f = wuq_NewStaticObj("f", wuq_NewClassFunc(wuq_VoidClass, 0), module_, (wuq_ScopeType_t)0, 0);
        proc_ = (wuq_Proc_r*)wuq_NewProc(f, 0, 0);
        proc_->irv7n = ir_;
        irv7n_GetIRRec(ir_)->proc = proc_;
        saved_ = metair_IRType;
        metair_IRType = VUSKO_IR_TYPE_IRV7N;
        dug_ = dfa_NewDUGraph(proc_);
        dug_->objs = dfa_NewDugObjs(nullptr);
        dfa_SetProcDUGraph(proc_, dug_);
        dug_->entryNode = dfa_NewDUNode(dug_, nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        EXPECT_TRUE(graph_IsAllMarkersFree(dug_->graph));
        dfa_DeleteDUGraph(dug_);
        metair_IRType = saved_;
        OptFixture::TearDown();
    }
    // A virtual register with its variables.
    irv7n_Operand_r Tracked(unsigned format, unsigned kind = IRV7N_OPND_VIRT_INT)
    {
        irv7n_Operand_r r = VReg(format, kind);
        irv7nopt_AllocRegObjs(ir_, irv7n_GetOperandReg(&r));
        return r;
    }
    static irv7n_Operand_r* Arg(irv7n_Oper_r* op, int n) { return irv7n_GetOperArg(op, n); }
    static void* Obj(irv7n_Oper_r* op, int n) { return irv7nopt_GetOperandObj(irv7n_GetOperArg(op, n)); }

    void* module_ = nullptr;
    wuq_Proc_r* proc_ = nullptr;
    dfa_DUGraph_r* dug_ = nullptr;
    vusko_IRType_t saved_ = VUSKO_IR_TYPE_WUQ;
};

#endif
