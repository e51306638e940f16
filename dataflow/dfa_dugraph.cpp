// The def-use graph of a procedure: the services other subsystems call.
#include "dataflow/dfa_dugraph.h"

#include "cfg/cfg_corrector.h"
#include "dataflow/dfa_dug.h"
#include "dataflow/dfa_dugconstr.h"
#include "irv7n/irv7nopt_regtbl.h"
#include "irv7n/metair_level.h"
#include "support/state_register.h"
#include "wuq/wuq_corrector.h"
#include "wuq/wuq_duhandle.h"
#include "wuq/wuq_module.h"

// Procedure state: the graph also covers memory objects.
static const int kProcStateDUGMem = 24;

void dfa_MakeDUGraph(void* proc)
{
    dfa_ConstrDUGraphForProc(proc);
}

void dfa_DestroyDUGraphForProc(void* proc)
{
    wuq_Proc_r* p = wuq_AsProc(proc);
    if (!wuq_GetProcState(p, WUQ_PROC_STATE_DU_GRAPH)) return;
    dfa_DUGraph_r* dug = dfa_GetProcDUGraph(proc);
    if (metair_IsLevelIrv7n()) irv7nopt_DeleteAllDeadObjs(p->irv7n);
    state_SetStateValue(p->states, kProcStateDUGMem, 0);
    if (dug != nullptr) {
        if (wuq_IsTransformCorrectorSet(proc, WUQ_TRANSFORM_OBJ_DELETE, dfa_DeleteObjCorrector))
            wuq_DeleteTransformCorrector(proc, WUQ_TRANSFORM_OBJ_DELETE, dfa_DeleteObjCorrector);
        void* cfg = dug->cfg != nullptr ? dug->cfg : p->cfg;
        if (cfg != nullptr &&
            cfg_IsTransformCorrectorSet(cfg, CFG_TRANSFORM_DELETE_NODE, dfa_DeleteCFGNodeCorrector))
            cfg_DeleteTransformCorrector(cfg, CFG_TRANSFORM_DELETE_NODE, dfa_DeleteCFGNodeCorrector);
        // Deleting the record clears every phi-node list head and detaches it.
        dfa_DeleteDUGraph(dug);
    }
    state_SetStateValue(p->states, WUQ_PROC_STATE_DU_GRAPH, 0);
    wuq_DeleteProcDUGPools(proc);
}

void dfa_DeleteObjCorrector(void* obj, void* proc)
{
    dfa_DUGraph_r* dug = dfa_GetProcDUGraph(proc);
    if (dug == nullptr || dug->objs == nullptr) return;
    if (hash_Entry_r* e = hash_FindRef(dug->objs->table, obj)) hash_DeleteEntry(e);
}
