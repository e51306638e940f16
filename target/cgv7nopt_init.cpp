// The code generator as the main flow starts it: its options, the per-procedure set-up and
// close of its own pipeline, the lighter set-up for borrowed schedulers, and its shared flags.
#include "target/cgv7nopt_init.h"

#include <cstring>

#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_regtbl.h"
#include "support/hash.h"
#include "support/scr.h"
#include "support/state_register.h"
#include "target/cgv7nopt_pending41.h"
#include "target/cgv7nopt_phases.h"
#include "target/cgv7nopt_sch.h"
#include "wuq/wuq_module.h"

uint32_t cgv7nopt_Options = 0;
int cgv7nopt_IsLastFinalSched = 0;
int cgv7nopt_IsSchedRalWillBeEnabled = 0;
int cgv7nopt_MaxRegsNumUsedInProlog = -1;
int cgv7nopt_NeedSPForCall = 0;
int cgv7nopt_NeedFPForLocals = 0;
hash_Table_r* cgv7nopt_CFGNodeIrv7nWITable = nullptr;

// Transform type of operation creation.
static constexpr unsigned kCorrOperCreated = 6;

void cgv7nopt_Init()
{
    cgv7nopt_InitUnits();
}

void cgv7nopt_ResetProcDumpPrintOptions(void*)
{
    cgv7nopt_Options &= ~((1u << 31) | (1u << 30));
}

static wuq_Proc_r* IRProc(void* ir)
{
    return (wuq_Proc_r*)irv7n_GetIRRec(ir)->proc;
}

void cgv7nopt_InitData(void* ir)
{
    cgv7nopt_OperShedAttr =
        irv7n_AllocOperTempAttrWithPool(ir, sizeof(cgv7nopt_OperSchedAttr_t), false);
    irv7n_CreateIROpersTempAttrEntries(ir, cgv7nopt_OperShedAttr);
    // Entries come from the pool uncleared; every record starts at zero.
    for (irv7n_Oper_r* o = irv7n_GetIRRec(ir)->firstOper; o != nullptr; o = o->next)
        std::memset(irv7n_GetOperTempAttrEntry(o, cgv7nopt_OperShedAttr), 0,
                    sizeof(cgv7nopt_OperSchedAttr_t));
}

void cgv7nopt_FreeData()
{
    if (cgv7nopt_OperShedAttr != CGV7NOPT_NO_SLOT) irv7n_FreeOperTempAttr(cgv7nopt_IR, cgv7nopt_OperShedAttr);
    cgv7nopt_OperShedAttr = CGV7NOPT_NO_SLOT;
}

void cgv7nopt_CreateOperSchedAttrCorr(void* oper, void*)
{
    void* proc = IRProc(irv7n_GetEntryIR(oper));
    if (proc != nullptr && state_GetStateValue(((wuq_Proc_r*)proc)->states, CGV7NOPT_PROC_SCHED_ATTRS))
        cgv7nopt_CreateOperSchedAttr((irv7n_Oper_r*)oper);
}

void cgv7nopt_InitBackEnd(void* ir)
{
    wuq_Proc_r* proc = IRProc(ir);
    int bug = 0;
    cgv7nopt_InitHWBug75842Flags(proc, nullptr, nullptr, &bug);
    // VYQ_PENDING("cgv7nopt_RmNodePredctDepsSparc"): optional, the control dependences between
    // operations on floating condition codes stay as the graph made them, which only constrains
    // the schedule more.
    // The product is taken in 64 bits: a large procedure must not wrap into a small one.
    int64_t size = (int64_t)cgv7nopt_GetLongBranchFactor() * (int64_t)cgv7nopt_GetProcSize(proc);
    if (size >= scr_GetIntOptionWithDefault("long_branch_threshold", 0x100000))
        state_SetStateValue(proc->states, CGV7NOPT_PROC_LARGE, 1);
    cgv7nopt_IsSchedRalWillBeEnabled = cgv7nopt_IsSchedRalAppliedForProc(proc);
    cgv7nopt_IR = ir;
    cgv7nopt_InitData(ir);
    cgv7nopt_SetFinalSched(1);
    state_SetStateValue(proc->states, CGV7NOPT_PROC_SCHED_ATTRS, 1);
    cgv7nopt_InitScheduling(ir);
    irv7nopt_SetTransformCorrector(ir, kCorrOperCreated, cgv7nopt_CreateOperSchedAttrCorr);
    cgv7nopt_NeedSPForCall = 0;
    cgv7nopt_NeedFPForLocals = 0;
    cgv7nopt_MaxRegsNumUsedInProlog = -1;
    irv7nopt_SetIRConservMultFmt(ir, 1);
}

void cgv7nopt_CloseBackEnd(void* ir)
{
    irv7nopt_DeleteTransformCorrector(ir, kCorrOperCreated, cgv7nopt_CreateOperSchedAttrCorr);
    if (cgv7nopt_CFGNodeIrv7nWITable != nullptr) hash_DeleteTable(cgv7nopt_CFGNodeIrv7nWITable);
    cgv7nopt_CFGNodeIrv7nWITable = nullptr;
    cgv7nopt_DoneScheduling(ir);
    cgv7nopt_SetFinalSched(0);
    cgv7nopt_FreeData();
    state_SetStateValue(IRProc(ir)->states, CGV7NOPT_PROC_CLOSED, 1);
}
