// Chain edits shared by the phases that edit a procedure body.
#include "wuq/wuq_xform.h"

#include "support/graph.h"
#include "support/scr.h"
#include "target/dbgn.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_lexblock.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"
#include "wuq/wuq_operctor.h"
#include "wuq/wuq_procoper.h"

wuq_RmOperHook_t wuq_RmOperHook = nullptr;
void* wuq_RmOperHookData = nullptr;
wuq_InsDupOperAttr_r wuq_InsDupOperAttr = {nullptr, 0, nullptr};

// ---- Linking -----------------------------------------------------------------------------------

void wuq_InsertOperBefore(void* x, void* b)
{
    wuq_Oper_r* o = wuq_AsOper(x);
    wuq_Oper_r* before = wuq_AsOper(b);
    o->next = before;
    o->prev = before->prev;
    if (before->prev != nullptr) before->prev->next = o;
    before->prev = o;
}

void* wuq_InsertOperAfter(void* x, void* a)
{
    wuq_Oper_r* o = wuq_AsOper(x);
    wuq_Oper_r* after = wuq_AsOper(a);
    o->prev = after;
    o->next = after->next;
    if (after->next != nullptr) after->next->prev = o;
    after->next = o;
    return x;
}

static void wuq_UnlinkOperNeighbours(wuq_Oper_r* o)
{
    if (o->prev != nullptr) o->prev->next = o->next;
    if (o->next != nullptr) o->next->prev = o->prev;
}

void wuq_SetRmOperHook(wuq_RmOperHook_t func, void* data)
{
    wuq_RmOperHook = func;
    wuq_RmOperHookData = func != nullptr ? data : nullptr;
}

// ---- Removal -----------------------------------------------------------------------------------

static bool wuq_IsOperRemovable(const wuq_Oper_r* o)
{
    if (o->use_count != 0 || (o->flags & WUQ_OPER_FLAG_VOLATILE)) return false;
    if (wuq_GetOperNameAttrs(wuq_GetOperName(o))[WUQ_OPER_ATTR_WRITES_MEM] != 0) return false;
    return o->name < WUQ_OPER_RETVAL || o->name > WUQ_OPER_STOP;
}

static bool wuq_IsOperHasLabelList(const wuq_Oper_r* o)
{
    return o->name == WUQ_OPER_BRANCH || o->name == WUQ_OPER_SWITCH;
}

static void wuq_CallRmOperHook(wuq_Oper_r* o)
{
    if (wuq_RmOperHook != nullptr) wuq_RmOperHook(wuq_RmOperHookData, o);
}

// Label entries go back to the argument pool; their target blocks are not touched.
static void wuq_FreeOperLabels(wuq_Oper_r* o)
{
    if (!wuq_IsOperHasLabelList(o)) return;
    wuq_LabelEntry_r* e = (wuq_LabelEntry_r*)o->arg2;
    while (e != nullptr) {
        wuq_LabelEntry_r* next = e->next;
        mem_FreeEntry(e);
        e = next;
    }
    o->arg2 = nullptr;
}

// The unit goes back to the operation pool. While the procedure keeps an operation graph the
// unit is also a node of that graph, which must let go of it first.
static void wuq_FreeOperRecord(wuq_Oper_r* o)
{
    void* proc = wuq_GetOperProc(o);
    if (wuq_GetProcState(proc, WUQ_PROC_STATE_OPER_GRAPH) ||
        wuq_GetProcState(proc, WUQ_PROC_STATE_OPER_EDGES))
        graph_ExcludeNode(o);
    mem_FreeEntry(o);
}

static void* wuq_RmOperInternal(wuq_Oper_r* o, bool relink)
{
    if (wuq_IsOperLexBlockRequired(o) && scr_GetBoolOptionWithDefault("bug143138_48", 0))
        dbgn_RemoveWuqRef(o);
    wuq_CallRmOperHook(o);
    int fixed = wuq_GetOperNameFixedArgs(wuq_GetOperName(o));
    if (fixed >= 1 && o->arg1 != nullptr && !wuq_IsOperArg1Obj(o)) wuq_DecOperUse(o->arg1);
    if (fixed >= 2 && o->arg2 != nullptr) wuq_DecOperUse(o->arg2);
    if (wuq_IsOperNameHasArgList(wuq_GetOperName(o))) {
        wuq_ArgEntry_r* e = (wuq_ArgEntry_r*)o->arg2;
        while (e != nullptr) {
            wuq_ArgEntry_r* next = e->next;
            wuq_Oper_r* arg = e->arg;
            mem_FreeEntry(e);
            if (arg != nullptr) wuq_DecOperUse(arg);
            e = next;
        }
        o->arg2 = nullptr;
    }
    wuq_FreeOperLabels(o);
    if (relink) wuq_UnlinkOperNeighbours(o);
    wuq_FreeOperRecord(o);
    return o;
}

void wuq_RmOper(void* oper)
{
    wuq_RmOperInternal(wuq_AsOper(oper), true);
}

void* wuq_RmOperUnsafe(void* oper)
{
    return wuq_RmOperInternal(wuq_AsOper(oper), false);
}

static bool wuq_RmOperArgsTreeRec(wuq_Oper_r* o, bool force)
{
    if (!force && !wuq_IsOperRemovable(o)) return false;
    wuq_CallRmOperHook(o);
    int fixed = wuq_GetOperNameFixedArgs(wuq_GetOperName(o));
    if (fixed >= 1 && o->arg1 != nullptr && !wuq_IsOperArg1Obj(o)) {
        wuq_Oper_r* arg = wuq_AsOper(o->arg1);
        wuq_DecOperUse(arg);
        wuq_RmOperArgsTreeRec(arg, false);
    }
    if (fixed >= 2 && o->arg2 != nullptr) {
        wuq_Oper_r* arg = wuq_AsOper(o->arg2);
        wuq_DecOperUse(arg);
        wuq_RmOperArgsTreeRec(arg, false);
    }
    if (wuq_IsOperNameHasArgList(wuq_GetOperName(o))) {
        wuq_ArgEntry_r* e = (wuq_ArgEntry_r*)o->arg2;
        o->arg2 = nullptr;
        while (e != nullptr) {
            wuq_ArgEntry_r* next = e->next;
            wuq_Oper_r* arg = e->arg;
            mem_FreeEntry(e);
            if (arg != nullptr) {
                wuq_DecOperUse(arg);
                wuq_RmOperArgsTreeRec(arg, false);
            }
            e = next;
        }
    }
    wuq_FreeOperLabels(o);
    wuq_UnlinkOperNeighbours(o);
    wuq_FreeOperRecord(o);
    return true;
}

void* wuq_RmOperArgsTree(void* oper)
{
    wuq_RmOperArgsTreeRec(wuq_AsOper(oper), true);
    return oper;
}

unsigned int wuq_RmOperArgsTreeWithTest(void* oper)
{
    return wuq_RmOperArgsTreeRec(wuq_AsOper(oper), false) ? 1 : 0;
}

unsigned int wuq_IsOperAllowClear(void* oper, void** out)
{
    if (out != nullptr) *out = nullptr;
    return wuq_IsOperRemovable(wuq_AsOper(oper)) ? 1 : 0;
}

void* wuq_DeleteOperSwitchLabel(void* oper, void* entry)
{
    wuq_Oper_r* o = wuq_AsOper(oper);
    wuq_LabelEntry_r* e = (wuq_LabelEntry_r*)entry;
    wuq_LabelEntry_r* next = e->next;
    for (wuq_LabelEntry_r** link = (wuq_LabelEntry_r**)&o->arg2; *link != nullptr;
         link = &(*link)->next) {
        if (*link == e) {
            *link = next;
            mem_FreeEntry(e);
            break;
        }
    }
    return next;
}

// ---- Duplication -------------------------------------------------------------------------------

static wuq_Oper_r* wuq_InsDupOperRec(wuq_Oper_r* o, unsigned int* out);

// The duplicates of an N2ND's indices, one per frame of DupIndicesThenCopy, chained in list order.
struct IndexDup_r {
    wuq_Oper_r* dup;
    IndexDup_r* next;
};

// Duplicates the indices from entry e on, then copies o with its base and index duplicates.
// The indices go first: a copy made earlier would name the original indices, whose use counts
// would then look shared to the duplication and make it record them for nothing.
static wuq_Oper_r* DupIndicesThenCopy(wuq_Oper_r* o, wuq_Oper_r* base, wuq_ArgEntry_r* e,
                                      IndexDup_r** first, IndexDup_r** link)
{
    if (e != nullptr) {
        IndexDup_r d = {e->arg != nullptr ? wuq_InsDupOperRec(e->arg, nullptr) : nullptr, nullptr};
        *link = &d;
        return DupIndicesThenCopy(o, base, e->next, first, &d.next);
    }
    wuq_Oper_r* copy = wuq_AsOper(wuq_CopyOper(o));
    if (base != nullptr) wuq_SetOperArg1Oper(copy, base);
    IndexDup_r* d = *first;
    for (wuq_ArgEntry_r* c = (wuq_ArgEntry_r*)copy->arg2; c != nullptr; c = c->next, d = d->next)
        if (d->dup != nullptr) wuq_ReplaceOperArg(c, d->dup);
    return copy;
}

static wuq_Oper_r* wuq_InsDupOperRec(wuq_Oper_r* o, unsigned int* out)
{
    wuq_InsDupOperAttr_r* st = &wuq_InsDupOperAttr;
    if (st->table != nullptr) {
        hash_Entry_r* e = hash_FindRef(st->table, o);
        if (e != nullptr) {
            if (out != nullptr) *out = 0;
            return wuq_AsOper(e->val.ref);
        }
    }
    bool record;
    if (st->table != nullptr) {
        record = st->is_user || o->use_count >= 2;
    } else {
        record = o->use_count >= 2;
        if (record) st->table = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_PTR, nullptr);
    }
    wuq_Oper_r* copy;
    if (o->name == WUQ_OPER_N2ND) {
        wuq_Oper_r* base = nullptr;
        if (!wuq_IsOperArg1Obj(o) && o->arg1 != nullptr)
            base = wuq_InsDupOperRec(wuq_AsOper(o->arg1), nullptr);
        IndexDup_r* first = nullptr;
        copy = DupIndicesThenCopy(o, base, (wuq_ArgEntry_r*)o->arg2, &first, &first);
    } else {
        int fixed = wuq_GetOperNameFixedArgs(wuq_GetOperName(o));
        if (fixed == 0 || (fixed == 1 && wuq_IsOperArg1Obj(o))) {
            copy = wuq_AsOper(wuq_CopyOper0(o));
        } else if (fixed == 1) {
            wuq_Oper_r* a1 =
                o->arg1 != nullptr ? wuq_InsDupOperRec(wuq_AsOper(o->arg1), nullptr) : nullptr;
            copy = wuq_AsOper(wuq_CopyOper(o));
            if (a1 != nullptr) wuq_SetOperArg1Oper(copy, a1);
        } else if (wuq_IsOperArg1Obj(o)) {
            wuq_Oper_r* a2 = wuq_InsDupOperRec(wuq_AsOper(o->arg2), nullptr);
            copy = wuq_AsOper(wuq_CopyOper(o));
            wuq_SetOperArg2(copy, a2);
        } else {
            wuq_Oper_r* a1 = wuq_InsDupOperRec(wuq_AsOper(o->arg1), nullptr);
            wuq_Oper_r* a2 = wuq_InsDupOperRec(wuq_AsOper(o->arg2), nullptr);
            copy = wuq_AsOper(wuq_CopyOper(o));
            wuq_SetOperArg1Oper(copy, a1);
            wuq_SetOperArg2(copy, a2);
        }
    }
    wuq_InsertOperBefore(copy, st->anchor);
    if (record) {
        unsigned created;
        hash_AddRef(st->table, o, &created)->val.ref = copy;
    }
    if (out != nullptr) *out = 1;
    return copy;
}

void* wuq_InsDupOper(void* oper, void* anchor, hash_Table_r* table, unsigned int* out)
{
    wuq_InsDupOperAttr_r* st = &wuq_InsDupOperAttr;
    st->anchor = anchor;
    st->is_user = table != nullptr;
    st->table = table;
    unsigned int made = 0;
    wuq_Oper_r* copy = wuq_InsDupOperRec(wuq_AsOper(oper), &made);
    if (out != nullptr) *out = made;
    if (!st->is_user && st->table != nullptr) hash_DeleteTable(st->table);
    st->anchor = nullptr;
    st->table = nullptr;
    st->is_user = 0;
    return copy;
}

// ---- Moving uses and copying -------------------------------------------------------------------

void* wuq_ReplaceOperUses(void* x, void* y)
{
    wuq_Oper_r* ox = wuq_AsOper(x);
    int n = ox->use_count;
    if (n == 0) return x;
    for (wuq_Oper_r* o = ox->next; o != nullptr && n >= 1; o = o->next) {
        if (o == y) continue;
        int fixed = wuq_GetOperNameFixedArgs(wuq_GetOperName(o));
        if (fixed >= 1 && !wuq_IsOperArg1Obj(o) && o->arg1 == x) {
            wuq_SetOperArg1Oper(o, y);
            n--;
        }
        if (fixed >= 2 && o->arg2 == x) {
            wuq_SetOperArg2(o, y);
            n--;
        }
        if (wuq_IsOperNameHasArgList(wuq_GetOperName(o))) {
            for (wuq_ArgEntry_r* e = (wuq_ArgEntry_r*)o->arg2; e != nullptr; e = e->next) {
                if (e->arg == x) {
                    wuq_ReplaceOperArg(e, y);
                    n--;
                }
            }
        }
    }
    return x;
}

void* wuq_CopyOperWithArg(void* x, void* a)
{
    int nargs = wuq_GetOperNumArgs(x);
    if (nargs == 0 || (nargs == 1 && wuq_IsOperArg1Obj(x)))
        return wuq_InsertOperAfter(wuq_CopyOper0(x), a);
    void* arg_copy = wuq_CopyOper0(wuq_AsOper(x)->arg1);
    void* copy = wuq_CopyOper(x);
    wuq_SetOperArg1Oper(copy, arg_copy);
    wuq_InsertOperAfter(arg_copy, a);
    return wuq_InsertOperAfter(copy, arg_copy);
}

static bool wuq_IsOperCheapToRemake(const wuq_Oper_r* o)
{
    switch (o->name) {
    case WUQ_OPER_CONST:
    case WUQ_OPER_OBJ_PTR:
        return true;
    case WUQ_OPER_N2NS:
        return wuq_IsOperArg1Obj(o);
    case WUQ_OPER_P2P:
        return !wuq_IsOperArg1Obj(o) && o->arg1 != nullptr &&
               wuq_AsOper(o->arg1)->name == WUQ_OPER_OBJ_PTR;
    default:
        return false;
    }
}

// An address computed from a local array and kept in a temporary lets the array escape.
static void wuq_MarkVirtCoupleAddrEscape(wuq_Oper_r* x)
{
    wuq_Oper_r* o = x;
    while (o->name != WUQ_OPER_N2ND) {
        if (wuq_GetOperNameFixedArgs(wuq_GetOperName(o)) == 0 || wuq_IsOperArg1Obj(o) ||
            o->arg1 == nullptr)
            return;
        wuq_Oper_r* a = wuq_AsOper(o->arg1);
        if (wuq_GetOperNumArgs(a) == 0) return;
        o = a;
    }
    void* base_oper = nullptr;
    wuq_Obj_r* obj = (wuq_Obj_r*)wuq_GetOperContextArgByChain(o, &base_oper);
    if (obj != nullptr && (obj->cls == nullptr || wuq_GetClassName(obj->cls) != WUQ_CLASS_PTR))
        obj->marks_d |= WUQ_OBJD_ADDR_TAKEN;
}

void* wuq_InsNewOperVirtCouple(void* x, void* anchor, void* proc, void** out_write)
{
    wuq_Oper_r* o = wuq_AsOper(x);
    if (wuq_IsOperCheapToRemake(o)) {
        wuq_Oper_r* place = wuq_AsOper(anchor != nullptr ? anchor : x);
        if ((place->name == WUQ_OPER_CALL || place->name == WUQ_OPER_INVOKE) &&
            place->prev != nullptr)
            place = place->prev;
        if (out_write != nullptr) *out_write = nullptr;
        return wuq_CopyOperWithArg(o, place);
    }
    void* p = proc != nullptr ? proc : wuq_GetOperProc(o);
    wuq_Obj_r* tmp = (wuq_Obj_r*)wuq_NewVirtObj(o->cls, p);
    // The constructors append at prev as at a chain's end: what followed is linked back after.
    wuq_Oper_r* after_x = o->next;
    wuq_Oper_r* write = wuq_AsOper(wuq_MakeOperWrite(tmp, 1, o, o));
    wuq_LinkOpers(write, after_x);
    wuq_Oper_r* place = anchor != nullptr ? wuq_AsOper(anchor) : write;
    wuq_Oper_r* after_place = place->next;
    wuq_Oper_r* read = wuq_AsOper(wuq_MakeOperRead(tmp, 1, place));
    wuq_LinkOpers(read, after_place);
    tmp->marks_d |= WUQ_OBJD_READ;
    wuq_CorrectNewOperLexBlock(write);
    wuq_CorrectNewOperLexBlock(read);
    wuq_MarkVirtCoupleAddrEscape(o);
    if (out_write != nullptr) *out_write = write;
    return read;
}

void* wuq_AddOperArgsList(void* x, list_Unit_r* list, int marker)
{
    wuq_ArgWalk_t walk;
    for (void* a = wuq_FirstArg(x, &walk); a != nullptr; a = wuq_NextArg(&walk)) {
        if (graph_IsNodeMarked(a, (unsigned)marker)) continue;
        graph_MarkNode(a, (unsigned)marker);
        list_InsRefDir(list, 0, a);
        wuq_AddOperArgsList(a, list, marker);
    }
    return x;
}
