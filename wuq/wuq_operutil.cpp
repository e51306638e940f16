// Shared utilities on wuq operations and objects.
#include "wuq/wuq_operutil.h"

#include <cstring>
#include <vector>

#include "support/hash.h"
#include "support/names.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_const.h"
#include "wuq/wuq_context.h"
#include "wuq/wuq_decomp.h"
#include "wuq/wuq_lexblock.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_objname.h"
#include "wuq/wuq_struct.h"

// Operations that mark a read of a virtual object as the start of an array address computation.
#define WUQ_OPER_FLAG_ARR_BASE_READ (1u << 15)

// ---- Context-argument tests --------------------------------------------------------------------

static bool wuq_IsClassOf(const void* cls, wuq_ClassName_t name)
{
    return cls != nullptr && wuq_GetClassName(cls) == name;
}

// Same shape: both or neither arrays, both or neither structures.
static bool wuq_IsClassesSameShape(const void* a, const void* b)
{
    return wuq_IsClassOf(a, WUQ_CLASS_ARRAY) == wuq_IsClassOf(b, WUQ_CLASS_ARRAY) &&
           wuq_IsClassOf(a, WUQ_CLASS_STRUCT) == wuq_IsClassOf(b, WUQ_CLASS_STRUCT);
}

static bool wuq_IsCallWithValue(const wuq_Oper_r* o)
{
    return o->cls != nullptr && wuq_GetClassName(o->cls) != WUQ_CLASS_VOID;
}

// The class of the access: the value's for reads, the stored value's for writes.
static void* wuq_GetAccessClass(const wuq_Oper_r* o)
{
    if (o->name == WUQ_OPER_WRITE || o->name == WUQ_OPER_WR_FIELD)
        return o->arg2 != nullptr ? ((const wuq_Oper_r*)o->arg2)->cls : nullptr;
    return o->cls;
}

unsigned int wuq_IsObjCanBeUsedAsContextArgExt(void* obj, void* oper)
{
    const wuq_Obj_r* ob = (const wuq_Obj_r*)obj;
    const wuq_Oper_r* o = (const wuq_Oper_r*)oper;
    switch (o->name) {
    case WUQ_OPER_READ:
    case WUQ_OPER_WRITE:
    case WUQ_OPER_RD_FIELD:
    case WUQ_OPER_WR_FIELD:
        if ((o->flags & WUQ_OPER_FLAG_VOLATILE) && !(ob->marks_a & WUQ_OBJA_VOLATILE)) return 0;
        if ((o->name == WUQ_OPER_WRITE || o->name == WUQ_OPER_WR_FIELD) &&
            !(ob->marks_a & WUQ_OBJA_AUTO) && (ob->marks_a & WUQ_OBJA_CONST))
            return 0;
        return 1;
    default:
        return 1;
    }
}

static unsigned int wuq_IsObjContextArg(void* obj, void* oper, bool strict)
{
    const wuq_Obj_r* ob = (const wuq_Obj_r*)obj;
    const wuq_Oper_r* o = (const wuq_Oper_r*)oper;
    bool ok;
    switch (o->name) {
    case WUQ_OPER_OBJ_PTR:
        ok = o->arg1 == obj;
        break;
    case WUQ_OPER_READ:
    case WUQ_OPER_WRITE: {
        void* cls = wuq_GetAccessClass(o);
        if (cls == nullptr || ob->cls == nullptr) return 0;
        ok = strict ? wuq_IsClassesEQ3(ob->cls, cls) != 0
                    : wuq_IsClassesEQ1(ob->cls, cls) && wuq_IsClassesSameShape(ob->cls, cls);
        break;
    }
    case WUQ_OPER_N2NS:
    case WUQ_OPER_RD_FIELD:
    case WUQ_OPER_WR_FIELD: {
        if (o->arg3 == nullptr || ob->cls == nullptr) return 0;
        void* up = wuq_GetStrDecompUpClass(o->arg3);
        if (strict ||
            (wuq_IsClassOf(up, WUQ_CLASS_STRUCT) && wuq_IsClassOf(ob->cls, WUQ_CLASS_STRUCT)))
            ok = wuq_IsClassesEQ3(ob->cls, up) != 0;
        else
            ok = ob->cls == up;
        break;
    }
    case WUQ_OPER_N2ND: {
        void* arr = o->arg3;
        if (arr == nullptr || !wuq_IsClassOf(ob->cls, WUQ_CLASS_ARRAY)) return 0;
        if (strict) {
            ok = wuq_IsClassesEQ3(ob->cls, arr) != 0;
            break;
        }
        void* oc = ob->cls;
        void* ac = arr;
        ok = true;
        wuq_Search_t s;
        for (void* ix = wuq_GetOperArrDecompFirstIndex(oper, &s); ix != nullptr && ok;
             ix = wuq_GetOperArrDecompNextIndex(&s)) {
            if (!wuq_IsClassOf(oc, WUQ_CLASS_ARRAY) || !wuq_IsClassOf(ac, WUQ_CLASS_ARRAY)) {
                ok = false;
                break;
            }
            oc = wuq_GetArrayClassElemClass(oc);
            ac = wuq_GetArrayClassElemClass(ac);
            ok = oc != nullptr && ac != nullptr && wuq_IsClassesEQ1(oc, ac);
        }
        break;
    }
    case WUQ_OPER_CALL:
    case WUQ_OPER_INVOKE: {
        if (!(ob->marks_a & WUQ_OBJA_PROC)) return 0;
        if (!wuq_IsCallWithValue(o)) {
            ok = true;
            break;
        }
        void* ret = wuq_IsClassOf(ob->cls, WUQ_CLASS_FUNC)
                        ? wuq_GetFunctionClassReturnClass(ob->cls)
                        : nullptr;
        if (ret == nullptr || wuq_GetClassName(ret) == WUQ_CLASS_VOID) return 0;
        ok = strict ? wuq_IsClassesEQ3(ret, o->cls) != 0
                    : wuq_GetClassDataSize(ret) == wuq_GetClassDataSize(o->cls) &&
                          wuq_IsClassOf(ret, WUQ_CLASS_STRUCT) ==
                              wuq_IsClassOf(o->cls, WUQ_CLASS_STRUCT);
        break;
    }
    default:
        return 0;
    }
    return ok ? wuq_IsObjCanBeUsedAsContextArgExt(obj, oper) : 0;
}

unsigned int wuq_IsObjCanBeUsedAsContextArg(void* obj, void* oper)
{
    return wuq_IsObjContextArg(obj, oper, false);
}

unsigned int wuq_IsObjStrictlyCanBeUsedAsContextArg(void* obj, void* oper)
{
    return wuq_IsObjContextArg(obj, oper, true);
}

// ---- Address computations ----------------------------------------------------------------------

void* wuq_FindArrDecompReadObj(void* oper)
{
    const wuq_Oper_r* o = (const wuq_Oper_r*)oper;
    while (o != nullptr) {
        switch (o->name) {
        case WUQ_OPER_ADD_P:
        case WUQ_OPER_SUB_P:
        case WUQ_OPER_P2P:
            o = (const wuq_Oper_r*)o->arg1;
            break;
        case WUQ_OPER_N2NS:
        case WUQ_OPER_N2ND:
            if (wuq_IsOperArg1Obj(o)) return nullptr;
            o = (const wuq_Oper_r*)o->arg1;
            break;
        case WUQ_OPER_CONST: {
            const void* c = o->arg1;
            if (c != nullptr && wuq_GetConstKind(c) == WUQ_CONST_ADDR &&
                wuq_GetConstAddrKind(c) == WUQ_CONST_ADDR_OBJ)
                return wuq_GetConstAddrBase(c);
            return nullptr;
        }
        case WUQ_OPER_READ:
        case WUQ_OPER_RD_FIELD:
            if ((o->flags & WUQ_OPER_FLAG_ARR_BASE_READ) && wuq_IsOperArg1Obj(o) &&
                (((const wuq_Obj_r*)o->arg1)->marks_a & WUQ_OBJA_VIRT))
                return o->arg1;
            return nullptr;
        default:
            return nullptr;
        }
    }
    return nullptr;
}

// ---- Unused automatic objects ------------------------------------------------------------------

static void wuq_RemoveUnusedObjChain(void* first)
{
    const uint32_t used = WUQ_OBJD_READ | WUQ_OBJD_WRITTEN | WUQ_OBJD_ADDR_TAKEN;
    for (void* obj = first; obj != nullptr;) {
        wuq_Obj_r* ob = (wuq_Obj_r*)obj;
        void* next = ob->next; // the deletion unlinks the object
        if (!(ob->marks_d & used)) {
            if (ob->marks_a & WUQ_OBJA_VIRT) {
                if (ob->marks_a & WUQ_OBJA_AUTO) wuq_DeleteAutoVirtObj(obj);
            } else {
                wuq_DeleteUserObj(obj);
            }
        }
        obj = next;
    }
}

void wuq_RemoveRedundantProcObjs(void* proc)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    // One chain holds the user objects and, behind them, the virtual ones.
    wuq_RemoveUnusedObjChain(p->first_user_obj != nullptr ? p->first_user_obj : p->first_virt_obj);
}

// ---- String literal objects --------------------------------------------------------------------

void* wuq_CreateStringObj(void* scope_ref, wuq_ScopeType_t scope_type, const char* text,
                          uint64_t length, unsigned int share)
{
    // The table is keyed by NUL-terminated text: a literal with an inner NUL would meet another
    // literal that is only its prefix, so such literals are never shared.
    bool shareable = share && std::memchr(text, 0, length) == nullptr;
    hash_Table_r* table = wuq_ContextInfo.string_obj_table;
    // The caller's text need not be NUL-terminated: key and data come from a terminated copy.
    std::vector<char> bytes(text, text + length);
    bytes.push_back('\0');
    if (shareable) {
        hash_Entry_r* hit = hash_FindString(table, bytes.data());
        if (hit != nullptr) return hit->val.ref;
    }
    void* cls = wuq_NewClassArray(wuq_SInt8Class, length + 1);
    void* c = wuq_MakeConstString(cls, bytes.data());
    ((unsigned char*)wuq_GetConstStringData(c))[length] = 0;
    void* obj = wuq_NewStaticVirtObj(names_GenUniqName(".LC."), cls, scope_ref, scope_type);
    wuq_Obj_r* ob = (wuq_Obj_r*)obj;
    ob->def.ref = c;
    ob->marks_a = (ob->marks_a & ~WUQ_OBJA_DEF_MASK) | (2u << WUQ_OBJA_DEF_SHIFT) | WUQ_OBJA_CONST |
                  WUQ_OBJA_STRING_LITERAL;
    if (scope_type == WUQ_SCOPE_PROC) wuq_SetObjMaxLexBlock(obj);
    if (shareable) hash_AddString(table, bytes.data(), nullptr)->val.ref = obj;
    return obj;
}

static bool wuq_IsStringLiteralObj(const void* obj)
{
    const wuq_Obj_r* ob = (const wuq_Obj_r*)obj;
    return ob != nullptr && (ob->marks_a & WUQ_OBJA_STRING_LITERAL) &&
           !(ob->marks_a & WUQ_OBJA_PROC);
}

void* wuq_GetStringObj(void* oper)
{
    const wuq_Oper_r* o = (const wuq_Oper_r*)oper;
    while (o != nullptr && o->name == WUQ_OPER_P2P)
        o = (const wuq_Oper_r*)o->arg1;
    if (o == nullptr) return nullptr;
    if (o->name == WUQ_OPER_OBJ_PTR) return wuq_IsStringLiteralObj(o->arg1) ? o->arg1 : nullptr;
    if (o->name == WUQ_OPER_CONST) {
        const void* c = o->arg1;
        if (c == nullptr || wuq_GetConstKind(c) != WUQ_CONST_ADDR ||
            wuq_GetConstAddrKind(c) != WUQ_CONST_ADDR_OBJ)
            return nullptr;
        const void* off = wuq_GetConstAddrOffset(c);
        if (off != nullptr && !(wuq_GetConstKind(off) == WUQ_CONST_INT && wuq_IsConstIntZero(off)))
            return nullptr;
        void* base = wuq_GetConstAddrBase(c);
        return wuq_IsStringLiteralObj(base) ? base : nullptr;
    }
    return nullptr;
}

// ---- Inline assembly ---------------------------------------------------------------------------

void wuq_GetAsmPtrInfo(void* asm_call, void* arg_oper, unsigned int* read, unsigned int* written,
                       unsigned int* escapes)
{
    *read = *written = *escapes = 1;
    const wuq_Oper_r* call = (const wuq_Oper_r*)asm_call;
    if (!wuq_IsOperArg1Obj(call) || call->arg1 == nullptr) return;
    const char* text = wuq_GetObjAsmTextString(call->arg1);
    const char* bang = text != nullptr ? std::strrchr(text, '!') : nullptr;
    if (bang == nullptr) return;
    long k = -1;
    long i = 0;
    for (const wuq_ArgEntry_r* e = (const wuq_ArgEntry_r*)call->arg2; e != nullptr;
         e = e->next, i++) {
        if (e->arg == arg_oper) {
            k = i;
            break;
        }
    }
    const char* p = bang + 1;
    for (long q = 0; q < 2 * k + 1; q++) {
        p = std::strchr(p, '`');
        if (p == nullptr) return; // no constraint: nothing is known of the operand
        p++;
    }
    bool memory = false;
    bool changed = false;
    char last = 0;
    for (; *p != '\0' && *p != '`'; p++) {
        if (*p == '+' || *p == '=') {
            changed = true;
            last = *p;
        } else if (*p == 'm') {
            memory = true;
        }
    }
    if (!memory && !changed) return;
    *read = last == '=' ? 0 : 1;
    *written = changed ? 1 : 0;
    *escapes = 0;
}

// ---- Order -------------------------------------------------------------------------------------

unsigned int wuq_IsOperAboveOper(void* first, void* second)
{
    for (const wuq_Oper_r* o = ((const wuq_Oper_r*)first)->next; o != nullptr; o = o->next)
        if (o == second) return 1;
    return 0;
}
