// Index-expression canonicalisation and splitting nodes after calls.
#include "wuq/wuq_index.h"

#include "cfg/cfg_split.h"
#include "support/scr.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_const.h"
#include "wuq/wuq_object.h"
#include "wuq/wuq_objname.h"
#include "wuq/wuq_oper.h"
#include "wuq/wuq_operctor.h"
#include "wuq/wuq_struct.h"
#include "wuq/wuq_xform.h"

unsigned int wuq_IsCanonIndexExprRule6 = 1;

// Argument slots still holding an operation that has a replacement.
static int CanonPendingCnt = 0;

static wuq_Oper_r* Mark(wuq_Oper_r* o, int slot)
{
    return (wuq_Oper_r*)o->temp_attr[slot];
}

static void SetMark(wuq_Oper_r* o, int slot, wuq_Oper_r* repl)
{
    o->temp_attr[slot] = repl;
    if (repl != nullptr) CanonPendingCnt += o->use_count;
}

// The class a pointer class points to; null for any other class.
static void* Pointee(const void* cls)
{
    if (cls == nullptr || wuq_GetClassName(cls) != WUQ_CLASS_PTR) return nullptr;
    return wuq_GetPointerClassBaseClass(cls);
}

static bool IsArrayClass(const void* cls)
{
    return cls != nullptr && wuq_GetClassName(cls) == WUQ_CLASS_ARRAY;
}

// The element class of the array that a pointer class points to; null when it points elsewhere.
static void* PointeeArrayElem(const void* ptr_cls)
{
    void* arr = Pointee(ptr_cls);
    return IsArrayClass(arr) ? wuq_GetArrayClassElemClass(arr) : nullptr;
}

static wuq_Oper_r* OperArg1(wuq_Oper_r* o)
{
    return wuq_IsOperArg1Oper(o) ? wuq_AsOper(o->arg1) : nullptr;
}

static bool IsConstIntZeroOper(const wuq_Oper_r* o)
{
    if (o == nullptr || o->name != WUQ_OPER_CONST || o->arg1 == nullptr) return false;
    return wuq_GetConstKind(o->arg1) == WUQ_CONST_INT && wuq_IsConstZero(o->arg1);
}

// An N2ND on an operation base with exactly one index, the integer constant zero.
static bool IsN2NDOfZero(wuq_Oper_r* x)
{
    if (x->name != WUQ_OPER_N2ND || OperArg1(x) == nullptr) return false;
    wuq_ArgEntry_r* e = (wuq_ArgEntry_r*)x->arg2;
    return e != nullptr && e->next == nullptr && IsConstIntZeroOper(e->arg);
}

// The constructors append after their prev; this moves the fresh operation in before anchor.
static wuq_Oper_r* MoveBefore(wuq_Oper_r* made, wuq_Oper_r* anchor, wuq_Oper_r* anchor_next)
{
    anchor->next = anchor_next;
    made->prev = made->next = nullptr;
    wuq_InsertOperBefore(made, anchor);
    return made;
}

static void Unlink(wuq_Oper_r* o)
{
    if (o->prev != nullptr) o->prev->next = o->next;
    if (o->next != nullptr) o->next->prev = o->prev;
    o->prev = o->next = nullptr;
}

// A new N2ND with the given base and array class and one index, linked in before anchor.
static wuq_Oper_r* MakeIndexBefore(void* base, unsigned is_object, void* arr_class, void* index,
                                   wuq_Oper_r* anchor, int slot)
{
    wuq_Oper_r* saved = anchor->next;
    wuq_Oper_r* n = wuq_AsOper(wuq_MakeOperArrDecomp(base, is_object, arr_class, anchor));
    MoveBefore(n, anchor, saved);
    wuq_AddOperArrDecompIndex(n, nullptr, index);
    n->temp_attr[slot] = nullptr;
    return n;
}

static unsigned RuleN2NDOfN2ND(wuq_Oper_r* x, int slot)
{
    if (!IsN2NDOfZero(x)) return 0;
    wuq_Oper_r* base = wuq_AsOper(x->arg1);
    if (base->name != WUQ_OPER_N2ND) return 0;
    void* pointee = Pointee(base->cls);
    if (pointee == nullptr || IsArrayClass(pointee)) return 0;
    SetMark(x, slot, base);
    return 1;
}

static unsigned RuleReadPointer(wuq_Oper_r* x, int slot)
{
    if (x->name != WUQ_OPER_ADD_P) return 0;
    wuq_Oper_r* a = OperArg1(x);
    if (a == nullptr) return 0;
    bool read = a->name == WUQ_OPER_READ;
    if (!read && wuq_IsOperNameConv(wuq_GetOperName(a))) {
        wuq_Oper_r* inner = OperArg1(a);
        read = inner != nullptr && inner->name == WUQ_OPER_READ;
    }
    if (!read) return 0;
    void* arr = Pointee(a->cls);
    if (!IsArrayClass(arr)) return 0;
    wuq_Oper_r* n = MakeIndexBefore(a, 0, wuq_GetArrayClass(arr), x->arg2, x, slot);
    SetMark(x, slot, n);
    return 1;
}

static unsigned wuq_CanonIndexExprRule3(wuq_Oper_r* x, int slot)
{
    if (x->name != WUQ_OPER_ADD_P) return 0;
    wuq_Oper_r* a = OperArg1(x);
    if (a == nullptr) return 0;
    void* elem = Pointee(a->cls);
    wuq_Oper_r* b = a;
    while (b->name == WUQ_OPER_P2P) {
        wuq_Oper_r* from = OperArg1(b);
        if (from == nullptr || wuq_GetClassDataSize(from->cls) != wuq_GetClassDataSize(b->cls))
            return 0;
        b = from;
    }
    void* s = nullptr;
    if (b->name == WUQ_OPER_OBJ_PTR) {
        s = b->arg1;
    } else if (b->name == WUQ_OPER_CONST && b->arg1 != nullptr &&
               wuq_GetConstKind(b->arg1) == WUQ_CONST_ADDR &&
               wuq_GetConstAddrKind(b->arg1) == WUQ_CONST_ADDR_OBJ) {
        void* off = wuq_GetConstAddrOffset(b->arg1);
        if (off != nullptr && !(wuq_GetConstKind(off) == WUQ_CONST_INT && wuq_IsConstZero(off)))
            return 0;
        s = wuq_GetConstAddrBase(b->arg1);
    }
    if (s == nullptr) return 0;
    void* s_cls = ((wuq_Obj_r*)s)->cls;
    if (!IsArrayClass(s_cls) || elem == nullptr || wuq_GetArrayClassElemClass(s_cls) != elem ||
        !wuq_IsClassSizeKnownDynamic(s_cls))
        return 0;
    wuq_Oper_r* n = MakeIndexBefore(s, 1, nullptr, x->arg2, x, slot);
    SetMark(x, slot, n);
    return 1;
}

static unsigned wuq_CanonIndexExprRule4(wuq_Oper_r* x, int slot)
{
    if (x->name != WUQ_OPER_ADD_P) return 0;
    wuq_Oper_r* p = OperArg1(x);
    if (p == nullptr || p->name != WUQ_OPER_P2P || p->use_count != 1) return 0;
    wuq_Oper_r* q = OperArg1(p);
    if (q == nullptr || q->name != WUQ_OPER_N2ND || q->use_count != 1 || Mark(q, slot) != nullptr)
        return 0;
    void* elem = PointeeArrayElem(q->cls);
    if (elem == nullptr || elem != Pointee(p->cls)) return 0;
    void* index = x->arg2;
    Unlink(q);
    wuq_InsertOperAfter(q, x);
    wuq_ArgEntry_r* last = (wuq_ArgEntry_r*)q->arg2;
    while (last != nullptr && last->next != nullptr)
        last = last->next;
    wuq_AddOperArrDecompIndex(q, last, index);
    Unlink(p);
    wuq_InsertOperAfter(p, x);
    wuq_Oper_r* saved = x->next;
    wuq_Oper_r* zero = wuq_AsOper(wuq_MakeOperConst(wuq_MakeConstZero(wuq_PtrOffsetClass), x));
    MoveBefore(zero, x, saved);
    zero->temp_attr[slot] = nullptr;
    wuq_SetOperArg2(x, zero);
    SetMark(x, slot, q);
    return 1;
}

static unsigned wuq_CanonIndexExprRule5(wuq_Oper_r* x, int slot)
{
    if (x->name != WUQ_OPER_ADD_P) return 0;
    wuq_Oper_r* a = OperArg1(x);
    if (a == nullptr || !wuq_IsOperNameConv(wuq_GetOperName(a))) return 0;
    wuq_Oper_r* n = a;
    while (n != nullptr && wuq_IsOperNameConv(wuq_GetOperName(n)))
        n = OperArg1(n);
    if (n == nullptr || n->name != WUQ_OPER_N2NS) return 0;
    void* arr = Pointee(n->cls);
    if (!IsArrayClass(arr) || wuq_GetArrayClassElemClass(arr) != Pointee(a->cls)) return 0;
    wuq_Oper_r* d = MakeIndexBefore(n, 0, arr, x->arg2, x, slot);
    SetMark(x, slot, d);
    return 1;
}

static unsigned wuq_CanonIndexExprRule6(wuq_Oper_r* x, int slot)
{
    if (!IsN2NDOfZero(x)) return 0;
    wuq_Oper_r* q = wuq_AsOper(x->arg1);
    if (q->name != WUQ_OPER_ADD_P) return 0;
    wuq_Oper_r* p = OperArg1(q);
    void* r = x->arg3;
    void* q_to = Pointee(q->cls);
    if (p == nullptr || !IsArrayClass(r) || q_to == nullptr) return 0;
    void* r_elem = wuq_GetArrayClassElemClass(r);
    if (IsArrayClass(q_to) && wuq_IsClassVLA(q_to)) return 0;
    if (IsArrayClass(r_elem) && wuq_IsClassVLA(r_elem)) return 0;
    if (!wuq_IsClassesEQ1(q_to, r_elem)) return 0;
    wuq_Oper_r* n = MakeIndexBefore(p, 0, r, q->arg2, q, slot);
    SetMark(x, slot, n);
    return 1;
}

// Puts the replacement of an operand into its slot and drops the operand when it became dead.
static void SwitchArgs(wuq_Oper_r* x, int slot)
{
    if (wuq_IsOperArg1Oper(x)) {
        wuq_Oper_r* old = wuq_AsOper(x->arg1);
        wuq_Oper_r* repl = Mark(old, slot);
        if (repl != nullptr) {
            wuq_SetOperArg1Oper(x, repl);
            CanonPendingCnt--;
            wuq_RmOperArgsTreeWithTest(old);
        }
    }
    if (wuq_IsOperArg2Oper(x)) {
        wuq_Oper_r* old = wuq_AsOper(x->arg2);
        wuq_Oper_r* repl = Mark(old, slot);
        if (repl != nullptr) {
            wuq_SetOperArg2(x, repl);
            CanonPendingCnt--;
            wuq_RmOperArgsTreeWithTest(old);
        }
    }
    if (x->name == WUQ_OPER_N2ND || x->name == WUQ_OPER_CALL || x->name == WUQ_OPER_INVOKE) {
        for (wuq_ArgEntry_r* e = (wuq_ArgEntry_r*)x->arg2; e != nullptr; e = e->next) {
            wuq_Oper_r* old = e->arg;
            wuq_Oper_r* repl = old != nullptr ? Mark(old, slot) : nullptr;
            if (repl == nullptr) continue;
            wuq_ReplaceOperArg(e, repl);
            CanonPendingCnt--;
            wuq_RmOperArgsTreeWithTest(old);
        }
    }
}

void wuq_CanonOpersIndexExpr(void* first, int slot)
{
    // The option is read so that a dump of the settings shows it; rule 6 is sound either way.
    wuq_IsCanonIndexExprRule6 = scr_GetBoolOptionWithDefault("bug63002", 1);
    CanonPendingCnt = 0;
    for (wuq_Oper_r *x = wuq_AsOper(first), *next = nullptr; x != nullptr; x = next) {
        next = x->next;
        x->temp_attr[slot] = nullptr;
        if (CanonPendingCnt > 0) SwitchArgs(x, slot);
        if (x->use_count == 0 && wuq_RmOperArgsTreeWithTest(x)) continue;
        if (x->name != WUQ_OPER_N2ND && x->name != WUQ_OPER_ADD_P) continue;
        if (RuleN2NDOfN2ND(x, slot) || RuleReadPointer(x, slot) ||
            wuq_CanonIndexExprRule3(x, slot) || wuq_CanonIndexExprRule4(x, slot) ||
            wuq_CanonIndexExprRule5(x, slot))
            continue;
        wuq_CanonIndexExprRule6(x, slot);
    }
    CanonPendingCnt = 0;
}

// A call through a pointer, or of a procedure that is not an assembly insert or is a builtin.
static bool IsSplittingCall(const wuq_Oper_r* o)
{
    if (o->name != WUQ_OPER_CALL) return false;
    if (!wuq_IsOperArg1Obj(o)) return true;
    wuq_AsmKind_t kind = wuq_GetObjAsmKind(o->arg1);
    return kind == 0 || kind == 3;
}

static bool IsBlockEnd(unsigned name)
{
    return name == WUQ_OPER_END || name == WUQ_OPER_BRANCH || name == WUQ_OPER_SWITCH ||
           name == WUQ_OPER_RET || name == WUQ_OPER_RETVAL || name == WUQ_OPER_STOP;
}

static bool IsStoreOf(const wuq_Oper_r* o, const wuq_Oper_r* call)
{
    return (o->name == WUQ_OPER_WRITE || o->name == WUQ_OPER_WR_FIELD) && o->arg2 == call;
}

// The control-flow node holding o: the one recorded in the ENTER that starts o's block.
static void* NodeOf(wuq_Oper_r* o)
{
    while (o != nullptr && o->name != WUQ_OPER_ENTER)
        o = o->prev;
    return o != nullptr ? o->cls : nullptr;
}

void wuq_SplitNodeByCallRecur(void* block_start)
{
    wuq_Oper_r* b = wuq_AsOper(block_start);
    wuq_Oper_r* pending = IsSplittingCall(b) ? b : nullptr;
    for (wuq_Oper_r* o = b->next; o != nullptr && !IsBlockEnd(o->name); o = o->next) {
        if (pending != nullptr && !IsStoreOf(o, pending)) {
            // The new node starts with a fresh ENTER before o; the walk goes on from it.
            cfg_SplitNodeByOper(NodeOf(b), o, nullptr, nullptr);
            b = o->prev;
            pending = nullptr;
        }
        if (IsSplittingCall(o)) pending = o;
    }
}
