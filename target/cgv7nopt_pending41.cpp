// Least versions of the code generator's neighbours that later work builds: whether allocation
// runs with scheduling, the procedure-size estimate and the erratum flags the set-up reads.
#include "target/cgv7nopt_pending41.h"

#include <initializer_list>

#include "cfg/cfg_graph.h"
#include "irv7n/irv7n_ir.h"
#include "support/graph.h"
#include "support/pending.h"
#include "support/scr.h"
#include "irv7n/irv7nopt_spaces.h"
#include "target/cda_edges.h"
#include "target/cgv7nopt_sch.h"
#include "wuq/wuq_module.h"

// VYQ_PENDING("cgv7nopt_IsSchedRalAppliedForProc"): the allocator is not built, so scheduling
// runs on the operands as they are.
int cgv7nopt_IsSchedRalAppliedForProc(void*)
{
    return 0;
}

int cgv7nopt_GetLongBranchFactor()
{
    return scr_GetBoolOptionWithDefault("pic", 0) ? 60 : 20;
}

// VYQ_PENDING("cgv7nopt_GetProcSize"): four bytes for every operation of every node, without
// the larger counts of branches and inline assembly that the long-branch rebuilding refines.
long cgv7nopt_GetProcSize(void* proc)
{
    void* cfg = ((wuq_Proc_r*)proc)->cfg;
    long ops = 0;
    if (cfg == nullptr) return 0;
    for (void* node = graph_GetFirstNode(cfg); node != nullptr; node = graph_GetNextNode(node)) {
        auto* last = (irv7n_Oper_r*)cfg_GetNodeLastOper(node);
        for (auto* o = (irv7n_Oper_r*)cfg_GetNodeFirstOper(node); o != nullptr; o = o->next) {
            ops++;
            if (o == last) break;
        }
    }
    return 4 * ops;
}

// The erratum's work-around is never active in this build.
void* cgv7nopt_InitHWBug75842Flags(void* proc, int* flag1, int* flag2, int* flag3)
{
    for (int* f : {flag1, flag2, flag3})
        if (f != nullptr) *f = 0;
    return proc;
}

// VYQ_PENDING("cgv7nopt_InitUnits"): optional until the placement rules exist.
void cgv7nopt_InitUnits() {}

// VYQ_PENDING("cgv7nopt_IsOperSchedAllowedByUnit"): every unit admits every operation; the block
// scheduler still closes a group at two machine operations.
int cgv7nopt_IsOperSchedAllowedByUnit(const irv7n_Oper_r*, const cgv7nopt_WI_t*)
{
    return 1;
}

// VYQ_PENDING("cgv7nopt_IsOperToPostponeByTypeForCurWI"): no operation type waits.
int cgv7nopt_IsOperToPostponeByTypeForCurWI(const irv7n_Oper_r*, const cgv7nopt_WI_t*)
{
    return 0;
}

// VYQ_PENDING("cgv7nopt_SchedOper"): the first unit, no sub-unit; a borrowing phase counts its
// successors' unscheduled predecessors down as the placement rules do.
int cgv7nopt_SchedOper(irv7n_Oper_r* oper, void*)
{
    cgv7nopt_OperSchedAttr_t* s = cgv7nopt_GetOperSchedAttr(oper);
    s->unit = 0;
    s->subunit = CGV7NOPT_NO_UNIT;
    if (!cgv7nopt_IsFinalSched())
        for (void* e = irv7nopt_GetOperFirstCFSucc(oper); e != nullptr; e = irv7nopt_GetOperNextCFSucc(e))
            cgv7nopt_GetOperSchedAttr(cda_GetDepDest(e))->pending--;
    return 1;
}

irv7n_Oper_r* cgv7nopt_DelaySlotOp = nullptr;

// VYQ_PENDING("cgv7nopt_FindOperForDelaySlot"): optional, no filler is chosen, so the delay slot
// stays for final code generation to fill with a nop.
void cgv7nopt_FindOperForDelaySlot(void*) {}

// VYQ_PENDING("cgv7nopt_IsBackDelayCorrect"): the def-use delay table it reads is never filled,
// and the loop-carried test waits for the def-use walk.
int cgv7nopt_IsBackDelayCorrect(const irv7n_Oper_r*)
{
    return 1;
}

// VYQ_PENDING("cgv7nopt_PrepareOperArgs"): without allocation the operands are already physical.
int cgv7nopt_PrepareOperArgs(irv7n_Oper_r*)
{
    return 1;
}
