// The lexical blocks of a procedure's operations and objects.
#include "wuq/wuq_lexblock.h"

#include "support/state_register.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"

static inline wuq_Obj_r* Obj(const void* obj)
{
    return (wuq_Obj_r*)obj;
}

// The outermost block of a procedure is the block of its procedure object.
static void* wuq_GetProcOuterLexBlock(const wuq_Proc_r* proc)
{
    return proc->proc_obj != nullptr ? Obj(proc->proc_obj)->lex_block : nullptr;
}

static bool wuq_IsObjScopeProc(const void* obj)
{
    return ((Obj(obj)->marks_a & WUQ_OBJA_SCOPE_MASK) >> WUQ_OBJA_SCOPE_SHIFT) == WUQ_SCOPE_PROC;
}

void wuq_InheritProcObjLexBlock(void* target, void* source)
{
    wuq_Proc_r* t = (wuq_Proc_r*)target;
    const wuq_Proc_r* s = (const wuq_Proc_r*)source;
    if (!wuq_GetProcState(s, WUQ_PROC_STATE_LEX_BLOCKS)) return;
    state_SetStateValue(t->states, WUQ_PROC_STATE_LEX_BLOCKS, 1);
    // The block may still belong to the source; the import correction replaces it by a copy.
    if (t->proc_obj != nullptr && Obj(t->proc_obj)->lex_block == nullptr)
        Obj(t->proc_obj)->lex_block = wuq_GetProcOuterLexBlock(s);
}

void wuq_SetObjMaxLexBlock(void* obj)
{
    const wuq_Proc_r* proc = (const wuq_Proc_r*)wuq_GetObjProc(obj);
    if (proc != nullptr && wuq_GetProcState(proc, WUQ_PROC_STATE_LEX_BLOCKS))
        Obj(obj)->lex_block = wuq_GetProcOuterLexBlock(proc);
}

void wuq_InheritObjLexBlock(void* obj, const void* from)
{
    if (!wuq_IsObjScopeProc(obj)) return;
    const wuq_Proc_r* proc = (const wuq_Proc_r*)wuq_GetObjProc(obj);
    if (proc == nullptr || !wuq_GetProcState(proc, WUQ_PROC_STATE_LEX_BLOCKS)) return;
    Obj(obj)->lex_block =
        wuq_IsObjScopeProc(from) ? Obj(from)->lex_block : wuq_GetProcOuterLexBlock(proc);
}
