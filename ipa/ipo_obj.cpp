// Access attributes of objects (address used, fake address, read, written) and the context
// object and offset of every operation, as later phases read them to decide what they may do.
#include "ipa/ipo_obj.h"

#include "ipa/ipo_dlt.h"
#include "support/ice.h"
#include "support/scr.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_fold.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"
#include "wuq/wuq_objname.h"
#include "wuq/wuq_oper.h"

static unsigned ipo_IsObjAttrsWarningsMode = 0;

void ipo_SetObjAttrsWarningsMode(unsigned mode)
{
    ipo_IsObjAttrsWarningsMode = mode;
}

// The context object lives in the operation's first spare word, the offset in the second.
void* ipo_GetOperContextObj(const void* oper)
{
    return (void*)(uintptr_t)wuq_AsOper(oper)->spare0;
}

int64_t ipo_GetOperContextOffset(const void* oper)
{
    return wuq_AsOper(oper)->spare1;
}

static void SetContext(wuq_Oper_r* o, void* obj, int64_t offset)
{
    o->spare0 = (uint64_t)(uintptr_t)obj;
    o->spare1 = offset;
}

static bool IsOnObj(const wuq_Oper_r* o)
{
    return (o->flags & WUQ_OPER_FLAG_OBJ_ARG) != 0;
}

// A scalar is the context of an access only when the access provably stays inside it.
static bool IsScalarAccessInside(const wuq_Oper_r* o, const wuq_Obj_r* x, int64_t offset)
{
    if (IsOnObj(o)) return true;
    const wuq_Oper_r* addr = wuq_AsOper(o->arg1);
    if (addr == nullptr || addr->cls == nullptr || wuq_GetClassName(addr->cls) != WUQ_CLASS_PTR)
        return false;
    const void* b = wuq_GetPointerClassBaseClass(addr->cls);
    if (b == nullptr || wuq_IsClassVLA(b) || wuq_IsClassVLA(x->cls)) return false;
    uint64_t size_b = wuq_GetClassDataSize(b);
    uint64_t size_x = wuq_GetClassDataSize(x->cls);
    uint64_t off = (uint64_t)offset;
    return size_b <= size_x && off <= size_x && size_b <= size_x - off;
}

static void SetOperObj(wuq_Oper_r* o)
{
    void* found = nullptr;
    int known = 0;
    int64_t offset = 0;
    switch (o->name) {
    case WUQ_OPER_READ:
    case WUQ_OPER_RD_FIELD:
    case WUQ_OPER_WRITE:
    case WUQ_OPER_WR_FIELD:
        wuq_ParseContextOper(o, &found, &known, &offset);
        break;
    default: {
        const wuq_Oper_r* a = o;
        for (;;) {
            bool through = a->name == WUQ_OPER_P2P || a->name == WUQ_OPER_ADD_P ||
                           a->name == WUQ_OPER_SUB_P ||
                           ((a->name == WUQ_OPER_N2ND || a->name == WUQ_OPER_N2NS) && !IsOnObj(a));
            if (!through || a->arg1 == nullptr) break;
            a = wuq_AsOper(a->arg1);
        }
        if (IsOnObj(a) &&
            (a->name == WUQ_OPER_OBJ_PTR || a->name == WUQ_OPER_N2ND || a->name == WUQ_OPER_N2NS))
            found = a->arg1;
        break;
    }
    }
    wuq_Obj_r* x = wuq_AsObj(found);
    if (x != nullptr && (x->marks_a & WUQ_OBJA_PROC) != 0) x = nullptr;
    if (x != nullptr && x->cls != nullptr && wuq_IsClassScalar(x->cls) &&
        !(known && offset >= 0 && IsScalarAccessInside(o, x, offset)))
        x = nullptr;
    SetContext(o, x, known ? offset : -1);
}

static void MarkRead(void* obj)
{
    if (obj != nullptr) wuq_AsObj(obj)->marks_d |= WUQ_OBJD_READ;
}

// Marks read the length objects of the variable-length arrays met stepping from cls through
// array classes, and through pointer and function classes when through_ptr_func is set.
static void MarkDimObjsRead(const void* cls, bool through_ptr_func)
{
    while (cls != nullptr) {
        switch (wuq_GetClassName(cls)) {
        case WUQ_CLASS_PTR:
            if (!through_ptr_func) return;
            cls = wuq_GetPointerClassBaseClass(cls);
            break;
        case WUQ_CLASS_FUNC:
            if (!through_ptr_func) return;
            cls = wuq_GetFunctionClassReturnClass(cls);
            break;
        case WUQ_CLASS_ARRAY:
            if (!wuq_IsArrayClassLengthKnown(cls)) MarkRead(wuq_GetArrayClassLengthObj(cls));
            cls = wuq_GetArrayClassElemClass(cls);
            break;
        default:
            return;
        }
    }
}

static bool IsArgOf(const wuq_Oper_r* q, const wuq_Oper_r* a)
{
    if (wuq_IsOperNameHasArgList(wuq_GetOperName(q))) {
        for (const wuq_ArgEntry_r* e = (const wuq_ArgEntry_r*)q->arg2; e != nullptr; e = e->next)
            if (e->arg == a) return true;
        return false;
    }
    return q->arg2 == a;
}

static bool IsPtrStep(wuq_OperName_t name)
{
    return name == WUQ_OPER_N2ND || name == WUQ_OPER_N2NS || name == WUQ_OPER_ADD_P ||
           name == WUQ_OPER_SUB_P || name == WUQ_OPER_P2P;
}

// Whether the address operation a of x serves only accesses of x itself. A walk that ends with
// uses of a still unaccounted for refuses: those uses lie outside the sequence and may let the
// address escape.
static bool IsObjPtrUsedOnlyInContextOpers(const wuq_Oper_r* a, const void* x, bool* rd, bool* wr)
{
    *rd = false;
    *wr = false;
    bool accepted_kind =
        a->name == WUQ_OPER_N2ND || (ipo_IsObjAttrsWarningsMode && IsPtrStep(wuq_GetOperName(a)));
    if (!accepted_kind) return false;
    unsigned n = a->use_count;
    if (n == 0) return true;
    const wuq_Oper_r* cur = a;
    for (const wuq_Oper_r* q = a->next; q != nullptr; q = q->next) {
        switch (q->name) {
        case WUQ_OPER_READ:
        case WUQ_OPER_RD_FIELD:
            if (!IsOnObj(q) && q->arg1 == cur) {
                *rd = true;
                if (ipo_GetOperContextObj(q) != x) return false;
                if (--n == 0) return true;
                continue;
            }
            break;
        case WUQ_OPER_WRITE:
        case WUQ_OPER_WR_FIELD:
            if (q->arg2 == cur) return false;
            if (!IsOnObj(q) && q->arg1 == cur) {
                *wr = true;
                if (ipo_GetOperContextObj(q) != x) return false;
                if (--n == 0) return true;
                continue;
            }
            break;
        default:
            break;
        }
        if (!IsOnObj(q) && q->arg1 == cur) {
            if (ipo_IsObjAttrsWarningsMode && n == 1 && IsPtrStep(wuq_GetOperName(q)) &&
                q->use_count == 1) {
                cur = q;
                continue;
            }
            return false;
        }
        if (IsArgOf(q, cur)) return false;
    }
    return n == 0;
}

static void SetObjsAccessAttrsByOper(wuq_Oper_r* p, unsigned fake_as_write)
{
    switch (p->name) {
    case WUQ_OPER_P2P:
    case WUQ_OPER_READ:
    case WUQ_OPER_RD_FIELD:
    case WUQ_OPER_CONST:
        MarkDimObjsRead(p->cls, true);
        break;
    case WUQ_OPER_N2ND:
        MarkDimObjsRead(p->arg3, false);
        break;
    default:
        break;
    }
    if (p->name == WUQ_OPER_CONST) ipo_EvalArrConstAddrUsedRec(p->arg1, 1);
    if ((p->flags & WUQ_OPER_FLAG_VALUE) != 0 && p->cls != nullptr) {
        const void* cls = p->cls;
        while (wuq_GetClassName(cls) == WUQ_CLASS_PTR && wuq_GetPointerClassBaseClass(cls))
            cls = wuq_GetPointerClassBaseClass(cls);
        MarkDimObjsRead(cls, false);
    }
    if (!IsOnObj(p)) return;
    wuq_Obj_r* x = wuq_AsObj(p->arg1);
    if ((p->flags & WUQ_OPER_FLAG_VOLATILE) != 0) x->marks_d |= WUQ_OBJD_READ | WUQ_OBJD_WRITTEN;
    switch (p->name) {
    case WUQ_OPER_READ:
    case WUQ_OPER_RD_FIELD:
        x->marks_d |= WUQ_OBJD_READ;
        return;
    case WUQ_OPER_WRITE:
    case WUQ_OPER_WR_FIELD:
        x->marks_d |= WUQ_OBJD_WRITTEN;
        return;
    case WUQ_OPER_CALL:
    case WUQ_OPER_INVOKE:
        return;
    case WUQ_OPER_OBJ_PTR:
    case WUQ_OPER_N2NS:
    case WUQ_OPER_N2ND: {
        unsigned fake = (p->flags & WUQ_OPER_FLAG_KIND_MASK) >> WUQ_OPER_FLAG_KIND_SHIFT;
        if (p->name == WUQ_OPER_OBJ_PTR && fake != 0 &&
            (fake_as_write || wuq_GetObjAsmKind(x) == WUQ_ASM_NAMED_REGISTER)) {
            x->marks_d |= WUQ_OBJD_WRITTEN | WUQ_OBJD_FAKE_ADDR;
            return;
        }
        if ((x->marks_d & WUQ_OBJD_ADDR_TAKEN) != 0) return;
        bool rd = false, wr = false;
        if (IsObjPtrUsedOnlyInContextOpers(p, x, &rd, &wr)) {
            if (rd) x->marks_d |= WUQ_OBJD_READ;
            if (wr) x->marks_d |= WUQ_OBJD_WRITTEN;
            if (!rd && !wr) x->marks_d |= WUQ_OBJD_ADDR_TAKEN;
            return;
        }
        x->marks_d |= WUQ_OBJD_ADDR_TAKEN | WUQ_OBJD_READ | WUQ_OBJD_WRITTEN;
        return;
    }
    default:
        VYQ_ICE("object argument on an unexpected kind");
    }
}

static unsigned DefState(const wuq_Obj_r* o)
{
    return (o->marks_a & WUQ_OBJA_DEF_MASK) >> WUQ_OBJA_DEF_SHIFT;
}

static void MarkInitDataAddrs(const wuq_Obj_r* o)
{
    if (DefState(o) == WUQ_OBJ_DEFINED_INIT) ipo_EvalArrConstAddrUsedRec(o->def.ref, 1);
}

static void* FirstAutoObj(const wuq_Proc_r* p)
{
    if (p->first_param != nullptr) return p->first_param;
    if (p->first_user_obj != nullptr) return p->first_user_obj;
    return p->first_virt_obj;
}

static bool HasOpers(const wuq_Proc_r* p)
{
    return p->oper_pool != nullptr && p->oper_pool->live != 0;
}

// Steps 2-4 of the per-procedure computation, on a procedure that has operations.
static void SetProcAttrs(wuq_Proc_r* p, unsigned fake_as_write)
{
    const uint32_t cleared = WUQ_OBJD_ADDR_TAKEN | WUQ_OBJD_READ | WUQ_OBJD_WRITTEN;
    for (wuq_Obj_r* o = wuq_AsObj(FirstAutoObj(p)); o != nullptr; o = wuq_AsObj(o->next))
        o->marks_d &= ~cleared;
    for (wuq_Obj_r* o = wuq_AsObj(p->first_static_obj); o != nullptr; o = wuq_AsObj(o->next))
        o->marks_d &= ~cleared;
    for (wuq_Obj_r* o = wuq_AsObj(p->first_static_obj); o != nullptr; o = wuq_AsObj(o->next))
        MarkInitDataAddrs(o);
    mem_Search_t search;
    for (void* o = mem_FirstEntry(p->oper_pool, &search); o != nullptr; o = mem_NextEntry(&search))
        SetObjsAccessAttrsByOper(wuq_AsOper(o), fake_as_write);
}

void ipo_SetProcObjsAccessAttrs(void* proc, unsigned fake_as_write)
{
    wuq_Proc_r* p = wuq_AsProc(proc);
    if (!HasOpers(p)) return;
    SetProcAttrs(p, fake_as_write);
}

void ipo_SetProcContextOpersObj(void* proc)
{
    wuq_Proc_r* p = wuq_AsProc(proc);
    if (p->oper_pool == nullptr) return;
    mem_Search_t search;
    for (void* o = mem_FirstEntry(p->oper_pool, &search); o != nullptr; o = mem_NextEntry(&search))
        SetOperObj(wuq_AsOper(o));
}

void ipo_ClearProcContextOpersObj(void* proc)
{
    wuq_Proc_r* p = wuq_AsProc(proc);
    if (p->oper_pool == nullptr) return;
    mem_Search_t search;
    for (void* o = mem_FirstEntry(p->oper_pool, &search); o != nullptr; o = mem_NextEntry(&search))
        SetContext(wuq_AsOper(o), nullptr, -1);
}

// Code outside the unit may take the address of an object it can name.
static bool IsVisibleOutside(const wuq_Obj_r* o)
{
    unsigned scope = (o->marks_a & WUQ_OBJA_SCOPE_MASK) >> WUQ_OBJA_SCOPE_SHIFT;
    return (o->marks_a & WUQ_OBJA_AUTO) == 0 && scope == WUQ_SCOPE_GLOBAL &&
           wuq_GetObjAsmKind(o) != WUQ_ASM_NAMED_REGISTER && (o->marks_b & WUQ_OBJB_COMDAT) == 0;
}

void ipo_SetObjsAddrUsed()
{
    list_Unit_r* modules = wuq_ContextInfo.module_list;
    if (modules == nullptr || list_First(modules) == nullptr) return;
    for (list_Unit_r* u = list_First(modules); u != nullptr; u = u->next) {
        wuq_Module_r* m = (wuq_Module_r*)list_GetRef(u);
        for (wuq_Obj_r* o = wuq_AsObj(m->first_obj); o != nullptr; o = wuq_AsObj(o->next))
            o->marks_d &= ~WUQ_OBJD_ADDR_TAKEN;
        for (wuq_Obj_r* o = wuq_AsObj(m->first_obj); o != nullptr; o = wuq_AsObj(o->next))
            MarkInitDataAddrs(o);
    }
    list_Unit_r* procs = wuq_CreateProcsList(1);
    for (list_Unit_r* u = procs != nullptr ? list_First(procs) : nullptr; u != nullptr;
         u = u->next) {
        wuq_Proc_r* p = wuq_AsProc(list_GetRef(u));
        ipo_SetProcContextOpersObj(p);
        if (HasOpers(p)) SetProcAttrs(p, 0);
    }
    if (procs != nullptr) list_DeleteDir(procs, 0);
    if (scr_GetBoolOptionWithDefault("whole_program", 0) != 0) return;
    for (list_Unit_r* u = list_First(modules); u != nullptr; u = u->next) {
        wuq_Module_r* m = (wuq_Module_r*)list_GetRef(u);
        for (wuq_Obj_r* o = wuq_AsObj(m->first_obj); o != nullptr; o = wuq_AsObj(o->next))
            if (IsVisibleOutside(o)) o->marks_d |= WUQ_OBJD_ADDR_TAKEN;
    }
}
