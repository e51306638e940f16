// INVOKE handling.  The parts that walk or edit the control-flow graph wait for the graph.
#include "wuq/wuq_invoke.h"

#include "ipa/ipa_funcattr.h"
#include "support/list.h"
#include "support/mem_manager.h"
#include "support/pending.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"
#include "wuq/wuq_oper.h"

int wuq_LpadMarker = -32;
int wuq_LpadCnt = 0;
void* wuq_InlNodesSet = nullptr;

static void* __AutoPool__wuq_InlineInvokeInfo_r = nullptr;

bool wuq_RunInvokeOptForModule()
{
    list_Unit_r* procs = wuq_CreateProcsList(0);
    if (procs == nullptr) return false;
    for (list_Unit_r* u = list_First(procs); u != nullptr; u = u->next) {
        void* obj = list_GetRef(u);
        const char* name = wuq_GetObjSymbolNameString(obj);
        if (ipa_IsFunctionExist(name) && ipa_IsFunctionNoThrow(name)) wuq_SetObjNoThrow(obj, 1);
    }
    bool changed = false;
    for (list_Unit_r* u = list_First(procs); u != nullptr; u = u->next) {
        void* obj = list_GetRef(u);
        if (((((wuq_Obj_r*)obj)->marks_a & WUQ_OBJA_DEF_MASK) >> WUQ_OBJA_DEF_SHIFT) !=
            WUQ_OBJ_DEFINED_PROC)
            continue;
        if (wuq_RunInvokeOpt(wuq_GetObjProc(obj))) changed = true;
    }
    list_DeleteDir(procs, 0);
    return changed;
}

bool wuq_RunInvokeOpt(void*)
{
    VYQ_PENDING("cfg_FindNodeCall");
}

void wuq_SplitInvokeWrites(void*)
{
    VYQ_PENDING("cfg_FindNodeInvoke");
}

void wuq_SplitInvokesNodesForProfile(void*)
{
    VYQ_PENDING("cfg_FindNodeInvoke");
}

wuq_InlineInvokeInfo_t* wuq_PrepareInvokeBeforeInline(void* invoke)
{
    wuq_InlineInvokeInfo_t* info = MEM_NEW_AUTO_ENTRY(wuq_InlineInvokeInfo_r);
    info->lpad_label = wuq_GetOperInvokeLpadLabel(invoke);
    info->lpad_edge = wuq_GetOperCFGEdgeWithCheck(invoke);
    return info;
}

void* wuq_CorrectInvokeInline(void*, wuq_InlineInvokeInfo_t*, void*)
{
    VYQ_PENDING("cfg_DeleteEdgeSimple");
}

void wuq_DeleteInvokeInfoInline(wuq_InlineInvokeInfo_t* info)
{
    // Automatic pools are fixed-size pools, which keep a free list.
    if (info != nullptr) mem_FreeEntry(info);
}
