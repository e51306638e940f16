// Liveness of single operations for dead-code elimination: the services other subsystems call.
#include "dataflow/dfo_live.h"

#include "dataflow/dfa_dug.h"
#include "dataflow/dfo_pending36.h"
#include "ipa/ipa_funcattr.h"
#include "support/hash.h"
#include "wuq/wuq_fold.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"
#include "wuq/wuq_oper.h"

unsigned int dfo_IsOperRemovableWUQ(const void* oper)
{
    const wuq_Oper_r* o = wuq_AsOper(oper);
    if ((o->flags & WUQ_OPER_FLAG_VOLATILE) != 0) return 0;
    if (wuq_GetOperNameAttrs(wuq_GetOperName(o))[WUQ_OPER_ATTR_WRITES_MEM] != 0) return 0;
    return o->name < WUQ_OPER_RETVAL || o->name > WUQ_OPER_STOP ? 1 : 0;
}

unsigned int dfo_IsCallRemovableByAttrs(void* calleeObj)
{
    const char* name = wuq_GetObjSymbolNameString(calleeObj);
    if (name == nullptr || !ipa_IsFunctionExist(name)) return 0;
    // The table keeps no lists of pointer arguments written or called through; a function that
    // writes through one is recorded as writing global memory.
    if (ipa_IsFunctionWriteGlobal(name) || ipa_IsFunctionAllocateMem(name) ||
        ipa_IsFunctionWriteErrno(name))
        return 0;
    return ipa_IsObjProcAlwaysReturns(calleeObj);
}

// Only a variable of this procedure's own frame can lose a write unseen: the removable-writes
// mark of the object model is its being automatic; nothing sets a keep-writes or keep-stores mark.
static bool IsObjWriteRemovable(const wuq_Obj_r* o)
{
    if ((o->marks_a & (WUQ_OBJA_AUTO | WUQ_OBJA_VIRT)) == 0) return false;
    if ((o->marks_a & WUQ_OBJA_VOLATILE) != 0) return false;
    return (o->marks_d & (WUQ_OBJD_ADDR_TAKEN | WUQ_OBJD_FAKE_ADDR)) == 0;
}

unsigned int dfo_IsOperLiveWUQ(void* dug, void* oper)
{
    wuq_Oper_r* o = wuq_AsOper(oper);
    if ((o->flags & WUQ_OPER_FLAG_VOLATILE) != 0) return 1;
    switch (o->name) {
    case WUQ_OPER_WRITE:
    case WUQ_OPER_WR_FIELD: {
        // Without a graph nobody can tell whether the value is read later.
        if (dug == nullptr) return 1;
        void* obj = wuq_GetObjParseContextOper(o);
        if (obj == nullptr) return 1;
        if (hash_FindRef(((dfa_DUGraph_r*)dug)->objs->table, obj) == nullptr) return 1;
        return IsObjWriteRemovable(wuq_AsObj(obj)) ? 0 : 1;
    }
    case WUQ_OPER_CALL:
    case WUQ_OPER_INVOKE:
        if (!wuq_IsOperArg1Obj(o)) return 1;
        return dfo_IsCallRemovableByAttrs(o->arg1) ? 0 : 1;
    default:
        return dfo_IsOperRemovableWUQ(o) ? 0 : 1;
    }
}
