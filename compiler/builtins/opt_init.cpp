// The optimiser support package: start, procedure deletion, loop pragmas and the small
// per-procedure clean-ups run before the lines.
#include "compiler/builtins/opt_init.h"

#include "cfg/cfg_build.h"
#include "irv7n/irv7n_ir.h"
#include "support/pending.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"

void opt_Init() {}

void opt_DeleteProc(void* proc, unsigned int delete_obj)
{
    wuq_Proc_r* p = wuq_AsProc(proc);
    // VYQ_PENDING("dfa_DeleteProcAnalysisResults"): optional, no analysis keeps per-procedure
    // results yet; the slot is dropped with the procedure.
    p->analysis_results = nullptr;
    if (p->cfg != nullptr) cfg_DeleteProcCFG(p);
    if (p->irv7n != nullptr) {
        irv7n_DeleteIR(p->irv7n);
        p->irv7n = nullptr;
    }
    // VYQ_PENDING("ipa_DeleteProcResults"): optional, no interprocedural analysis keeps results
    // per procedure yet.
    wuq_Obj_r* obj = wuq_AsObj(p->proc_obj);
    wuq_DeleteProc(p);
    if (obj == nullptr) return;
    // The object stays a definition of this unit (its code may have been printed) but no longer
    // leads to a body: no walk over procedures with bodies meets it again.
    obj->def.ref = nullptr;
    obj->marks_a = (obj->marks_a & ~WUQ_OBJA_DEF_MASK) | (WUQ_OBJ_DEFINED << WUQ_OBJA_DEF_SHIFT);
    if (delete_obj) wuq_DeleteStaticObj(obj);
}

// VYQ_PENDING("opt_SetNoEnvInProc"): optional, the calls then stay and ask the environment at run
// time.
void opt_SetNoEnvInProc(void*) {}

// VYQ_PENDING("opt_MinMaxRecognition"): optional, no option sets "mmr_opt", so the phase changes
// nothing anyway.
void opt_MinMaxRecognition(void*) {}

// VYQ_PENDING("opt_Bool2Int"): optional, the computations stay boolean, as with "OPT_B2I"
// excluded.
void opt_Bool2Int(void*) {}
