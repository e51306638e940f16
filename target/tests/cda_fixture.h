// A procedure for the dependence-graph tests: the optimiser's form with operand descriptions for
// every name the tests build, a procedure record and one control-flow node per block, the
// implicit system registers of the target, and the edges between two operations as text.
#ifndef VYQ_TARGET_TESTS_CDA_FIXTURE_H
#define VYQ_TARGET_TESTS_CDA_FIXTURE_H

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "cfg/cfg_graph.h"
#include "irv7n/irv7n_asm.h"
#include "irv7n/irv7n_classify.h"
#include "irv7n/irv7nopt_spaces.h"
#include "irv7n/metair_level.h"
#include "irv7n/tests/irv7nopt_fixture.h"
#include "support/scr.h"
#include "support/state_register.h"
#include "target/cda_constr.h"
#include "target/cda_rules.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_procflags.h"

class CdaFixture : public OptFixture {
protected:
    // An option store of its own: other suites of this executable close the one the program
    // started with, and options a test sets must not reach the next test.
    void SetUp() override
    {
        scr_Init();
        // Names the tests do not describe have no operands, as in a program that has not loaded
        // the machine description: an earlier suite's real indices overrun the small table.
        std::memcpy(rowsBefore_, mdes_sparc_OperNameAttrTable, sizeof rowsBefore_);
        for (mdes_OperNameAttr_r& row : mdes_sparc_OperNameAttrTable)
            row.operandsDescr = 0;
        OptFixture::SetUp();
        for (irv7n_OperName_t n :
             {IRV7N_OP_UMULX, IRV7N_OP_ADDCCs, IRV7N_OP_EDGEB, IRV7N_OP_ALIGN_ADDR,
              IRV7N_OP_ALIGN_DATA, IRV7N_OP_SDIVs, IRV7N_OP_FADDs, IRV7N_OP_FDIVs})
            mdes_sparc_OperNameAttrTable[n].operandsDescr = 1;
        for (irv7n_OperName_t n : {IRV7N_OP_FADDd, IRV7N_OP_LDW, IRV7N_OP_LDX, IRV7N_OP_LDXAA})
            mdes_sparc_OperNameAttrTable[n].operandsDescr = 2;
        for (irv7n_OperName_t n : {IRV7N_OP_MOVNEs, IRV7N_OP_MOVFUs, IRV7N_OP_RD, IRV7N_OP_WR})
            mdes_sparc_OperNameAttrTable[n].operandsDescr = 3;
        mdes_sparc_OperNameAttrTable[IRV7N_OP_FCMPs].operandsDescr = 5;
        mdes_sparc_OperNameAttrTable[IRV7N_OP_STX].operandsDescr = 6;
        mdes_sparc_InitImplicitSysRegTable(nullptr);
        metair_IRType = VUSKO_IR_TYPE_IRV7N;
        cfg_Init();
        proc_ = new wuq_Proc_r{};
        proc_->irv7n = ir_;
        wuq_SetProcToBeOptimized(proc_, 1);
        cfg_ = cfg_InitGraph(CFG_GRAPH_CONTROL, 0);
        cfg_SetGraphProc(cfg_, proc_);
        proc_->cfg = cfg_;
    }
    void TearDown() override
    {
        cfg_DeleteIsolatedGraph(cfg_);
        delete proc_;
        mdes_FinishReg();
        metair_IRType = VUSKO_IR_TYPE_WUQ;
        OptFixture::TearDown();
        std::memcpy(mdes_sparc_OperNameAttrTable, rowsBefore_, sizeof rowsBefore_);
        scr_Close();
    }

    // Closes the block begun after `first` with an END and gives it a node of its own.
    void* Close(irv7n_Oper_r* first)
    {
        irv7n_Oper_r* end = irv7nopt_MakeOper0(ir_, IRV7N_OP_END, Last());
        void* node = cfg_InitNode(cfg_);
        cfg_GetNodeRec(node)->first_oper = first;
        cfg_GetNodeRec(node)->last_oper = end;
        for (irv7n_Oper_r* x = first; x != nullptr; x = x->next) {
            x->block = node;
            if (x == end) break;
        }
        return node;
    }
    // Operations of the in and local registers, which have room for every number the tests use.
    static irv7n_Operand_r R(int n) { return Reg(IRV7N_OPND_IN_LOCAL, n, 4); }
    irv7n_Oper_r* Add(int res, int a, int b) { return Op(IRV7N_OP_ADDs, {R(a), R(b)}, {R(res)}); }
    irv7n_Oper_r* Load(int res, int base) { return Op(IRV7N_OP_LDX, {R(base), R(14)}, {R(res)}); }
    irv7n_Oper_r* Store(int val, int base)
    {
        return Op(IRV7N_OP_STX, {R(val), R(base), R(14)}, {});
    }
    irv7n_Oper_r* Begin() { return irv7nopt_MakeOper0(ir_, IRV7N_OP_ENTER, Last()); }
    // An inline-assembly statement with its clobbers: registers, and memory when asked.
    irv7n_Oper_r* Asm(bool clobbersMemory, std::vector<irv7n_Operand_r> clobbers = {})
    {
        irv7n_Oper_r* op = Op(IRV7N_OP_ASM_GNU, {}, {});
        irv7n_SetOperAsmDescr(op, irv7n_CreateAsmDescr(ir_, 1, 0, 0, "", 0, nullptr, 0, clobbers.data(),
                                                       (uint32_t)clobbers.size(), clobbersMemory ? 1 : 0, 0, -1));
        return op;
    }
    static irv7n_Oper_r* Tail(void* node) { return (irv7n_Oper_r*)cfg_GetNodeLastOper(node); }

    // "class/resource" of every edge a -> b, sorted.
    static std::string Deps(irv7n_Oper_r* a, irv7n_Oper_r* b)
    {
        std::vector<std::string> v;
        for (void* e = irv7nopt_GetOperFirstCFSucc(a); e != nullptr;
             e = irv7nopt_GetOperNextCFSucc(e))
            if (cda_GetDepDest(e) == b)
                v.push_back(std::to_string(cda_GetDepClass(e)) + "/" +
                            std::to_string(cda_GetDepResource(e)));
        std::sort(v.begin(), v.end());
        std::string s;
        for (const std::string& x : v)
            s += (s.empty() ? "" : " ") + x;
        return s;
    }
    static int CountSuccs(irv7n_Oper_r* a)
    {
        int n = 0;
        for (void* e = irv7nopt_GetOperFirstCFSucc(a); e != nullptr;
             e = irv7nopt_GetOperNextCFSucc(e))
            n++;
        return n;
    }
    int CountAllEdges() { return graph_CountGraphEdgeNumberInSpace(ir_, 0); }
    void SetState(int bit, unsigned v) { state_SetStateValue(proc_->states, bit, v); }

    wuq_Proc_r* proc_ = nullptr;
    void* cfg_ = nullptr;

private:
    mdes_OperNameAttr_r rowsBefore_[MDES_OPER_NAMES];
};

#endif
