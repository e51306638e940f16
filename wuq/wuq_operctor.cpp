// Operation constructors of wuq and the edits of existing operations' arguments.
#include "wuq/wuq_operctor.h"

#include "support/graph.h"
#include "support/graph_utils.h"
#include "support/ice.h"
#include "support/state_register.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_const.h"
#include "wuq/wuq_decomp.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"
#include "wuq/wuq_procoper.h"
#include "wuq/wuq_struct.h"
#include "wuq/wuq_xform.h"

// The procedure object's cannot-throw mark (mark word B); only invoke handling sets it.
static constexpr uint32_t kObjNoThrow = 1u << 11;
// Procedure state: the procedure has a SWITCH.
static constexpr int kProcStateHasSwitch = 46;

// ---- Common steps ------------------------------------------------------------------------------

static inline bool ProcKeepsEdges(const void* proc)
{
    return wuq_GetProcState(proc, WUQ_PROC_STATE_OPER_EDGES) != 0;
}

static inline void* OperClass(const void* oper)
{
    return ((const wuq_Oper_r*)oper)->cls;
}

// Step 1: a fresh record of the pool that holds pool_of, with its name. A request for the name
// none would index past the operation set, so it stops the compilation instead.
static wuq_Oper_r* NewOper(const void* pool_of, wuq_OperName_t name)
{
    VYQ_CHECK(name < WUQ_OPER_LAST && pool_of != nullptr, "operation without a name or a pool");
    wuq_Oper_r* o = wuq_InitOper(mem_GetEntryPool(pool_of));
    o->name = (uint8_t)name;
    return o;
}

static void Append(wuq_Oper_r* o, void* prev)
{
    if (prev == nullptr) return;
    wuq_Oper_r* p = wuq_AsOper(prev);
    o->prev = p;
    p->next = o;
    o->src_pos = p->src_pos;
}

static void* MakeFixedEdge(void* from, wuq_Oper_r* to, int32_t number)
{
    void* e = graph_MakeEdgeInStdSpace(from, to, 0);
    wuq_DFEdgeData_r* d = wuq_GetDFEdgeData(e);
    d->kind = WUQ_DF_EDGE_FIXED;
    d->arg_num = number;
    d->entry = nullptr;
    return e;
}

// A list edge for the entry, placed in o's incoming edges right after `after` (at the head
// without one), so that incoming edges keep argument order.
static void MakeListEdge(wuq_Oper_r* o, wuq_ArgEntry_r* entry, void* after)
{
    void* e = graph_MakeOrderedEdgeInSpace(nullptr, entry->arg, o, 0, nullptr, GRAPH_LIST_FORWARD,
                                           after, GRAPH_LIST_FORWARD);
    wuq_DFEdgeData_r* d = wuq_GetDFEdgeData(e);
    d->kind = WUQ_DF_EDGE_LIST;
    d->arg_num = 0;
    d->entry = entry;
    entry->df_edge = e;
}

// Steps 3-6: append, count the fixed arguments' uses, make their edges, call the hook.
static wuq_Oper_r* Finish(wuq_Oper_r* o, void* prev)
{
    Append(o, prev);
    int fixed = wuq_GetOperNameFixedArgs(wuq_GetOperName(o));
    bool arg1_oper = fixed >= 1 && o->arg1 != nullptr && !wuq_IsOperArg1Obj(o);
    bool arg2_oper = fixed == 2 && o->arg2 != nullptr;
    if (arg1_oper) wuq_IncOperUse(o->arg1);
    if (arg2_oper) wuq_IncOperUse(o->arg2);
    if (ProcKeepsEdges(wuq_GetOperProc(o))) {
        // Each new edge goes to the head: the second first, so the first argument's leads.
        if (arg2_oper) MakeFixedEdge(o->arg2, o, 2);
        if (arg1_oper) MakeFixedEdge(o->arg1, o, 1);
    }
    wuq_CallMakeOperHook(o);
    return o;
}

static wuq_ArgEntry_r* NewArgEntry(void* oper)
{
    wuq_Proc_r* proc = (wuq_Proc_r*)wuq_GetOperProc(oper);
    wuq_ArgEntry_r* e = (wuq_ArgEntry_r*)mem_NewEntry(proc->arg_list_pool);
    e->next = nullptr;
    e->arg = nullptr;
    e->df_edge = nullptr;
    e->spare = nullptr;
    return e;
}

static wuq_LabelEntry_r* NewLabelEntry(void* oper, void* label, void* case_value)
{
    wuq_LabelEntry_r* e = (wuq_LabelEntry_r*)NewArgEntry(oper);
    e->label = wuq_AsOper(label);
    e->case_value = case_value;
    return e;
}

// The n-th (0-based) incoming data-flow edge of the operation, or null.
static void* NthPredEdge(void* oper, int n)
{
    void* e = graph_GetNodeFirstEdgeInSpace(oper, GRAPH_DIR_PRED, 0);
    while (e != nullptr && n-- > 0)
        e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED);
    return e;
}

// ---- Name choice -------------------------------------------------------------------------------

wuq_OperName_t wuq_GetOperConvName(void* from, void* to)
{
    wuq_ClassName_t fk = wuq_GetClassName(from);
    wuq_ClassName_t tk = wuq_GetClassName(to);
    switch (fk) {
    case WUQ_CLASS_BOOL:
        return WUQ_OPER_B2I;
    case WUQ_CLASS_INT:
        if (tk == WUQ_CLASS_INT) {
            if (wuq_GetClassDataSize(to) < wuq_GetClassDataSize(from)) return WUQ_OPER_TRUNC;
            return wuq_IsClassSigned(from) ? WUQ_OPER_SEXT : WUQ_OPER_ZEXT;
        }
        if (tk == WUQ_CLASS_FLOAT) return wuq_IsClassSigned(from) ? WUQ_OPER_SI2F : WUQ_OPER_UI2F;
        if (tk == WUQ_CLASS_PTR) return WUQ_OPER_I2P;
        return WUQ_OPER_LAST;
    case WUQ_CLASS_FLOAT:
        if (tk == WUQ_CLASS_INT) return wuq_IsClassSigned(to) ? WUQ_OPER_F2SI : WUQ_OPER_F2UI;
        if (tk == WUQ_CLASS_FLOAT) return WUQ_OPER_F2F;
        return WUQ_OPER_LAST;
    case WUQ_CLASS_PTR:
        if (tk == WUQ_CLASS_INT) return WUQ_OPER_P2I;
        if (tk == WUQ_CLASS_PTR) return WUQ_OPER_P2P;
        return WUQ_OPER_LAST;
    default:
        return WUQ_OPER_LAST;
    }
}

// ---- Conversions, arithmetic, comparisons ------------------------------------------------------

static void* MakeValue(wuq_OperName_t name, void* first, void* second, void* cls, void* prev)
{
    wuq_Oper_r* o = NewOper(first, name);
    o->arg1 = first;
    o->arg2 = second;
    o->cls = cls;
    o->flags |= WUQ_OPER_FLAG_VALUE;
    return Finish(o, prev);
}

void* wuq_MakeOperConvByName(wuq_OperName_t name, void* operand, void* cls, void* prev)
{
    return MakeValue(name, operand, nullptr, cls, prev);
}

void* wuq_MakeOperConv(void* operand, void* cls, void* prev)
{
    return MakeValue(wuq_GetOperConvName(OperClass(operand), cls), operand, nullptr, cls, prev);
}

void* wuq_MakeOperConvWithTest(void* operand, void* cls, void* prev, unsigned int* made)
{
    if (wuq_IsClassesEQ3(OperClass(operand), cls)) {
        if (made != nullptr) *made = 0;
        return operand;
    }
    if (made != nullptr) *made = 1;
    return wuq_MakeOperConv(operand, cls, prev);
}

void* wuq_MakeOperIntConv(void* operand, void* cls, unsigned int is_signed, void* prev)
{
    wuq_OperName_t name;
    if (wuq_GetClassDataBitSize(cls) < wuq_GetClassDataBitSize(OperClass(operand)))
        name = WUQ_OPER_TRUNC;
    else
        name = is_signed ? WUQ_OPER_SEXT : WUQ_OPER_ZEXT;
    return MakeValue(name, operand, nullptr, cls, prev);
}

void* wuq_MakeOperArith1(wuq_OperName_t name, void* operand, void* prev)
{
    return MakeValue(name, operand, nullptr, OperClass(operand), prev);
}

void* wuq_MakeOperArith2(wuq_OperName_t name, void* first, void* second, void* prev)
{
    return MakeValue(name, first, second, OperClass(first), prev);
}

void* wuq_MakeOperCmp(wuq_OperName_t name, void* first, void* second, void* prev)
{
    return MakeValue(name, first, second, wuq_BoolClass, prev);
}

// ---- Constants, memory, addresses --------------------------------------------------------------

void* wuq_MakeOperConst(void* constant, void* prev)
{
    wuq_Oper_r* o = NewOper(prev, WUQ_OPER_CONST);
    void* cls = wuq_GetConstClass(constant);
    int32_t align = wuq_GetClassAlign(cls);
    wuq_ClassName_t k = wuq_GetClassName(cls);
    if (align < 8 && (k == WUQ_CLASS_ARRAY || k == WUQ_CLASS_STRUCT)) align = 8;
    o->arg1 = constant;
    o->cls = cls;
    o->align = (uint8_t)align;
    o->flags |= WUQ_OPER_FLAG_VALUE;
    return Finish(o, prev);
}

static uint32_t ObjVolatileFlag(const void* obj)
{
    return (((const wuq_Obj_r*)obj)->marks_a & WUQ_OBJA_VOLATILE) ? WUQ_OPER_FLAG_VOLATILE : 0u;
}

static void* PointedClass(void* addr_oper)
{
    return wuq_GetPointerClassBaseClass(OperClass(addr_oper));
}

void* wuq_MakeOperRead(void* source, unsigned int is_object, void* prev)
{
    wuq_Oper_r* o = NewOper(prev, WUQ_OPER_READ);
    o->arg1 = source;
    o->flags |= WUQ_OPER_FLAG_VALUE;
    if (is_object) {
        const wuq_Obj_r* obj = (const wuq_Obj_r*)source;
        o->cls = obj->cls;
        o->align = (uint8_t)obj->align;
        o->flags |= WUQ_OPER_FLAG_OBJ_ARG | ObjVolatileFlag(obj);
    } else {
        o->cls = PointedClass(source);
        o->align = (uint8_t)wuq_GetClassAlign(o->cls);
    }
    return Finish(o, prev);
}

// Field accesses: the smaller of the field's alignment and the object's (object base) or the
// field class's (address base); volatile from an object base.
static void FillFieldAccess(wuq_Oper_r* o, void* base, unsigned int is_object, void* decomp)
{
    void* field = wuq_GetStrDecompLastField(decomp);
    int32_t align = wuq_GetFieldAlign(field);
    int32_t other;
    if (is_object) {
        other = ((const wuq_Obj_r*)base)->align;
        o->flags |= WUQ_OPER_FLAG_OBJ_ARG | ObjVolatileFlag(base);
    } else {
        other = wuq_GetClassAlign(wuq_GetFieldClass(field));
    }
    o->align = (uint8_t)(other < align ? other : align);
    o->arg1 = base;
    o->arg3 = decomp;
    // Later phases take the address of the outermost structure; the pointer class must exist.
    wuq_GetPointerClass(wuq_GetStrDecompUpClass(decomp));
}

void* wuq_MakeOperReadField(void* source, unsigned int is_object, void* decomp, void* prev)
{
    wuq_Oper_r* o = NewOper(prev, WUQ_OPER_RD_FIELD);
    FillFieldAccess(o, source, is_object, decomp);
    o->cls = wuq_GetFieldClass(wuq_GetStrDecompLastField(decomp));
    o->flags |= WUQ_OPER_FLAG_VALUE;
    return Finish(o, prev);
}

void* wuq_MakeOperWrite(void* target, unsigned int is_object, void* value, void* prev)
{
    wuq_Oper_r* o = NewOper(value, WUQ_OPER_WRITE);
    o->arg1 = target;
    o->arg2 = value;
    if (is_object) {
        const wuq_Obj_r* obj = (const wuq_Obj_r*)target;
        o->align = (uint8_t)obj->align;
        o->flags |= WUQ_OPER_FLAG_OBJ_ARG | ObjVolatileFlag(obj);
    } else {
        o->align = (uint8_t)wuq_GetClassAlign(PointedClass(target));
    }
    return Finish(o, prev);
}

void* wuq_MakeOperWriteField(void* target, unsigned int is_object, void* value, void* decomp,
                             void* prev)
{
    wuq_Oper_r* o = NewOper(prev, WUQ_OPER_WR_FIELD);
    FillFieldAccess(o, target, is_object, decomp);
    o->arg2 = value;
    return Finish(o, prev);
}

static void TakeObjAddress(void* obj)
{
    ((wuq_Obj_r*)obj)->marks_d |= WUQ_OBJD_ADDR_TAKEN;
}

void* wuq_MakeOperStrDecomp(void* base, unsigned int is_object, void* decomp, void* prev)
{
    wuq_Oper_r* o = NewOper(prev, WUQ_OPER_N2NS);
    o->arg1 = base;
    o->arg3 = decomp;
    o->cls = wuq_GetPointerClass(wuq_GetFieldClass(wuq_GetStrDecompLastField(decomp)));
    o->flags |= WUQ_OPER_FLAG_VALUE;
    if (is_object) {
        o->flags |= WUQ_OPER_FLAG_OBJ_ARG;
        TakeObjAddress(base);
    }
    return Finish(o, prev);
}

void* wuq_MakeOperArrDecomp(void* base, unsigned int is_object, void* array_class, void* prev)
{
    if (array_class == nullptr) {
        VYQ_CHECK(is_object, "array address without its array class");
        array_class = ((wuq_Obj_r*)base)->cls;
    }
    if (wuq_GetClassName(array_class) != WUQ_CLASS_ARRAY)
        array_class = wuq_GetArrayClass(wuq_GetPointerClassBaseClass(array_class));
    wuq_Oper_r* o = NewOper(prev, WUQ_OPER_N2ND);
    o->arg1 = base;
    o->arg3 = array_class;
    o->cls = wuq_GetPointerClass(array_class);
    o->flags |= WUQ_OPER_FLAG_VALUE;
    if (is_object) {
        o->flags |= WUQ_OPER_FLAG_OBJ_ARG;
        TakeObjAddress(base);
    }
    return Finish(o, prev);
}

static wuq_Oper_r* MakeObjPtr(void* obj, unsigned kind, void* prev)
{
    wuq_Oper_r* o = NewOper(prev, WUQ_OPER_OBJ_PTR);
    o->arg1 = obj;
    o->cls = wuq_GetPointerClass(((wuq_Obj_r*)obj)->cls);
    o->flags |= WUQ_OPER_FLAG_VALUE | WUQ_OPER_FLAG_OBJ_ARG | (kind << WUQ_OPER_FLAG_KIND_SHIFT);
    ((wuq_Obj_r*)obj)->marks_d |= kind ? WUQ_OBJD_FAKE_ADDR : WUQ_OBJD_ADDR_TAKEN;
    return Finish(o, prev);
}

void* wuq_MakeOperObjPtr(void* obj, void* prev)
{
    return MakeObjPtr(obj, 0, prev);
}

void* wuq_MakeOperObjPtrFake(void* obj, void* prev)
{
    return MakeObjPtr(obj, 1, prev);
}

// ---- Block starts and ends ---------------------------------------------------------------------

void* wuq_MakeOperEnter(void* pool_hint, void* prev)
{
    wuq_Oper_r* o = NewOper(pool_hint != nullptr ? pool_hint : prev, WUQ_OPER_ENTER);
    return Finish(o, prev);
}

void* wuq_MakeOperEndInternal(wuq_OperName_t name, void* next_block, void* prev)
{
    VYQ_CHECK(prev != nullptr, "block end with no operation before it");
    wuq_Oper_r* o = NewOper(prev, name);
    o->arg2 = next_block;
    return Finish(o, prev);
}

void* wuq_MakeOperEnd(void* next_block, void* prev)
{
    return wuq_MakeOperEndInternal(WUQ_OPER_END, next_block, prev);
}

void* wuq_MakeOperReturn(void* value, void* prev)
{
    wuq_Oper_r* o = NewOper(prev, value != nullptr ? WUQ_OPER_RETVAL : WUQ_OPER_RET);
    o->arg1 = value;
    o->arg2 = ((wuq_Proc_r*)wuq_GetOperProc(prev))->exit_enter;
    return Finish(o, prev);
}

void* wuq_MakeOperBranch(void* cond, void* true_label, void* false_label, void* prev)
{
    wuq_Oper_r* o = NewOper(cond, WUQ_OPER_BRANCH);
    o->arg1 = cond;
    wuq_LabelEntry_r* t = NewLabelEntry(o, true_label, nullptr);
    t->next = NewLabelEntry(o, false_label, nullptr);
    o->arg2 = t;
    return Finish(o, prev);
}

void* wuq_MakeOperSwitch(void* value, void* prev)
{
    wuq_Oper_r* o = NewOper(value, WUQ_OPER_SWITCH);
    o->arg1 = value;
    state_SetStateValue(((wuq_Proc_r*)wuq_GetOperProc(o))->states, kProcStateHasSwitch, 1);
    return Finish(o, prev);
}

// ---- Calls -------------------------------------------------------------------------------------

static wuq_Oper_r* MakeCallLike(wuq_OperName_t name, void* callee, unsigned int is_object,
                                void* prev)
{
    wuq_Oper_r* o = NewOper(prev, name);
    o->arg1 = callee;
    void* func;
    if (is_object) {
        o->flags |= WUQ_OPER_FLAG_OBJ_ARG;
        func = ((wuq_Obj_r*)callee)->cls;
        if (name == WUQ_OPER_CALL && (((wuq_Obj_r*)callee)->marks_b & kObjNoThrow))
            o->flags |= WUQ_OPER_FLAG_NOTHROW;
    } else {
        func = PointedClass(callee);
    }
    void* ret = wuq_GetFunctionClassReturnClass(func);
    if (ret != nullptr && wuq_GetClassName(ret) != WUQ_CLASS_VOID) {
        o->cls = ret;
        o->align = (uint8_t)wuq_GetClassAlign(ret);
        o->flags |= WUQ_OPER_FLAG_VALUE;
    }
    return o;
}

static void AddArgs(wuq_Oper_r* o, list_Unit_r* args)
{
    void* last = nullptr;
    for (list_Unit_r* u = list_First(args); u != nullptr; u = u->next)
        last = wuq_AddOperCallArg(o, last, list_GetRef(u));
}

void* wuq_MakeOperCall(void* callee, unsigned int is_object, void* prev)
{
    return Finish(MakeCallLike(WUQ_OPER_CALL, callee, is_object, prev), prev);
}

void* wuq_MakeOperCallWithArgs(void* callee, unsigned int is_object, list_Unit_r* args, void* prev)
{
    wuq_Oper_r* o = Finish(MakeCallLike(WUQ_OPER_CALL, callee, is_object, prev), prev);
    AddArgs(o, args);
    return o;
}

void* wuq_MakeOperInvoke(void* callee, unsigned int is_object, void* landing_pad, void* prev)
{
    wuq_Oper_r* o = MakeCallLike(WUQ_OPER_INVOKE, callee, is_object, prev);
    o->partner = wuq_AsOper(landing_pad);
    return Finish(o, prev);
}

void* wuq_MakeOperInvokeWithArgs(void* callee, unsigned int is_object, list_Unit_r* args,
                                 void* landing_pad, void* prev)
{
    wuq_Oper_r* o = (wuq_Oper_r*)wuq_MakeOperInvoke(callee, is_object, landing_pad, prev);
    AddArgs(o, args);
    return o;
}

// ---- Shorthands --------------------------------------------------------------------------------

// Names by class of the first operand: signed integer, unsigned integer, floating, pointer.
struct NameRow {
    wuq_OperName_t s, u, f, p;
};

static wuq_OperName_t ChooseName(const NameRow& r, void* first)
{
    void* cls = OperClass(first);
    switch (wuq_GetClassName(cls)) {
    case WUQ_CLASS_INT:
        return wuq_IsClassSigned(cls) ? r.s : r.u;
    case WUQ_CLASS_FLOAT:
        return r.f;
    case WUQ_CLASS_PTR:
        return r.p;
    default:
        return WUQ_OPER_LAST;
    }
}

static constexpr wuq_OperName_t kNone = WUQ_OPER_LAST;

void* wuq_MakeOperAdd(void* first, void* second, void* prev)
{
    static constexpr NameRow r = {WUQ_OPER_ADD_I, WUQ_OPER_ADD_I, WUQ_OPER_ADD_F, WUQ_OPER_ADD_P};
    return wuq_MakeOperArith2(ChooseName(r, first), first, second, prev);
}
void* wuq_MakeOperSub(void* first, void* second, void* prev)
{
    static constexpr NameRow r = {WUQ_OPER_SUB_I, WUQ_OPER_SUB_I, WUQ_OPER_SUB_F, WUQ_OPER_SUB_P};
    return wuq_MakeOperArith2(ChooseName(r, first), first, second, prev);
}
void* wuq_MakeOperMul(void* first, void* second, void* prev)
{
    static constexpr NameRow r = {WUQ_OPER_MUL_I, WUQ_OPER_MUL_I, WUQ_OPER_MUL_F, kNone};
    return wuq_MakeOperArith2(ChooseName(r, first), first, second, prev);
}
void* wuq_MakeOperDiv(void* first, void* second, void* prev)
{
    static constexpr NameRow r = {WUQ_OPER_DIV_I, WUQ_OPER_DIV_U, WUQ_OPER_DIV_F, kNone};
    return wuq_MakeOperArith2(ChooseName(r, first), first, second, prev);
}
void* wuq_MakeOperMod(void* first, void* second, void* prev)
{
    static constexpr NameRow r = {WUQ_OPER_MOD_I, WUQ_OPER_MOD_U, kNone, kNone};
    return wuq_MakeOperArith2(ChooseName(r, first), first, second, prev);
}
void* wuq_MakeOperEq(void* first, void* second, void* prev)
{
    static constexpr NameRow r = {WUQ_OPER_EQ_I, WUQ_OPER_EQ_I, WUQ_OPER_EQ_F, WUQ_OPER_EQ_P};
    return wuq_MakeOperCmp(ChooseName(r, first), first, second, prev);
}
void* wuq_MakeOperNeq(void* first, void* second, void* prev)
{
    static constexpr NameRow r = {WUQ_OPER_NE_I, WUQ_OPER_NE_I, WUQ_OPER_NE_F, WUQ_OPER_NE_P};
    return wuq_MakeOperCmp(ChooseName(r, first), first, second, prev);
}
void* wuq_MakeOperLes(void* first, void* second, void* prev)
{
    static constexpr NameRow r = {WUQ_OPER_SLT_I, WUQ_OPER_ULT_I, WUQ_OPER_LT_F, WUQ_OPER_LT_P};
    return wuq_MakeOperCmp(ChooseName(r, first), first, second, prev);
}
void* wuq_MakeOperLeq(void* first, void* second, void* prev)
{
    static constexpr NameRow r = {WUQ_OPER_SLE_I, WUQ_OPER_ULE_I, WUQ_OPER_LE_F, WUQ_OPER_LE_P};
    return wuq_MakeOperCmp(ChooseName(r, first), first, second, prev);
}
void* wuq_MakeOperGrt(void* first, void* second, void* prev)
{
    static constexpr NameRow r = {WUQ_OPER_SGT_I, WUQ_OPER_UGT_I, WUQ_OPER_GT_F, WUQ_OPER_GT_P};
    return wuq_MakeOperCmp(ChooseName(r, first), first, second, prev);
}
void* wuq_MakeOperGeq(void* first, void* second, void* prev)
{
    static constexpr NameRow r = {WUQ_OPER_SGE_I, WUQ_OPER_UGE_I, WUQ_OPER_GE_F, WUQ_OPER_GE_P};
    return wuq_MakeOperCmp(ChooseName(r, first), first, second, prev);
}

// ---- Argument edits ----------------------------------------------------------------------------

// Stores arg in the slot, moving one use from the old argument to the new one.
static void SwapUse(void** slot, void* arg)
{
    void* old = *slot;
    *slot = arg;
    if (arg != nullptr) wuq_IncOperUse(arg);
    if (old != nullptr) wuq_DecOperUse(old);
}

// Moves the source end of the given fixed edge to arg; where the slot held nothing there was no
// edge, so one is made at its place in argument order.
static void MoveFixedEdge(wuq_Oper_r* o, void* edge, bool had_old, int number, void* arg)
{
    if (!ProcKeepsEdges(wuq_GetOperProc(o))) return;
    if (had_old && edge != nullptr) {
        if (arg != nullptr)
            graph_ChangeEdgeNode(edge, GRAPH_DIR_PRED, arg);
        else
            graph_DeleteEdge(edge);
        return;
    }
    if (arg == nullptr) return;
    void* after = (number == 2 && !wuq_IsOperArg1Obj(o) && o->arg1 != nullptr)
                      ? graph_GetNodeFirstEdgeInSpace(o, GRAPH_DIR_PRED, 0)
                      : nullptr;
    void* e = graph_MakeOrderedEdgeInSpace(nullptr, arg, o, 0, nullptr, GRAPH_LIST_FORWARD, after,
                                           GRAPH_LIST_FORWARD);
    wuq_DFEdgeData_r* d = wuq_GetDFEdgeData(e);
    d->kind = WUQ_DF_EDGE_FIXED;
    d->arg_num = number;
    d->entry = nullptr;
}

void wuq_SetOperArg1Oper(void* oper, void* arg)
{
    wuq_Oper_r* o = wuq_AsOper(oper);
    bool had_old = o->arg1 != nullptr;
    void* edge = nullptr;
    if (had_old && ProcKeepsEdges(wuq_GetOperProc(o))) edge = NthPredEdge(o, 0);
    SwapUse(&o->arg1, arg);
    MoveFixedEdge(o, edge, had_old, 1, arg);
}

void wuq_SetOperArg1(void* oper, void* arg)
{
    if (wuq_IsOperArg1Obj(oper))
        wuq_AsOper(oper)->arg1 = arg;
    else
        wuq_SetOperArg1Oper(oper, arg);
}

void wuq_SetOperArg2(void* oper, void* arg)
{
    wuq_Oper_r* o = wuq_AsOper(oper);
    bool had_old = o->arg2 != nullptr;
    void* edge = nullptr;
    if (had_old && ProcKeepsEdges(wuq_GetOperProc(o)))
        edge = NthPredEdge(o, (wuq_IsOperArg1Obj(o) || o->arg1 == nullptr) ? 0 : 1);
    SwapUse(&o->arg2, arg);
    MoveFixedEdge(o, edge, had_old, 2, arg);
}

void wuq_SetOperFixArgOper(void* oper, int number, void* arg)
{
    if (number == 1)
        wuq_SetOperArg1Oper(oper, arg);
    else
        wuq_SetOperArg2(oper, arg);
}

void wuq_SetOperContextArg(void* oper, void* obj)
{
    wuq_Oper_r* o = wuq_AsOper(oper);
    if (wuq_IsOperArg1Obj(o)) {
        o->arg1 = obj;
        return;
    }
    void* old = o->arg1;
    o->arg1 = obj;
    o->flags |= WUQ_OPER_FLAG_OBJ_ARG;
    if (old == nullptr) return;
    if (ProcKeepsEdges(wuq_GetOperProc(o))) {
        void* e = NthPredEdge(o, 0);
        if (e != nullptr) graph_DeleteEdge(e);
    }
    wuq_DecOperUse(old);
}

void wuq_ReplaceOperContextArgByOper(void* oper, void* arg)
{
    wuq_Oper_r* o = wuq_AsOper(oper);
    if (!wuq_IsOperArg1Obj(o)) {
        // Already an operation: an ordinary replacement keeps the counts and edges right.
        wuq_SetOperArg1Oper(o, arg);
        return;
    }
    o->arg1 = arg;
    o->flags &= ~WUQ_OPER_FLAG_OBJ_ARG;
    wuq_IncOperUse(arg);
    if (ProcKeepsEdges(wuq_GetOperProc(o))) MakeFixedEdge(arg, o, 1);
}

void wuq_ReplaceOperArg(void* entry, void* arg)
{
    wuq_ArgEntry_r* e = (wuq_ArgEntry_r*)entry;
    void* old = e->arg;
    e->arg = wuq_AsOper(arg);
    wuq_IncOperUse(arg);
    if (old != nullptr) wuq_DecOperUse(old);
    if (e->df_edge != nullptr) graph_ChangeEdgeNode(e->df_edge, GRAPH_DIR_PRED, arg);
}

void wuq_ReplaceOperCallArg(void* entry, void* arg)
{
    wuq_ReplaceOperArg(entry, arg);
}

// Entries are linked in after the given one; whatever followed it stays behind the new entry
// rather than being lost with its counted uses.
void* wuq_AddOperCallArg(void* oper, void* last_entry, void* arg)
{
    wuq_Oper_r* o = wuq_AsOper(oper);
    wuq_ArgEntry_r* last = (wuq_ArgEntry_r*)last_entry;
    wuq_ArgEntry_r* e = NewArgEntry(o);
    e->arg = wuq_AsOper(arg);
    if (last != nullptr) {
        e->next = last->next;
        last->next = e;
    } else {
        e->next = (wuq_ArgEntry_r*)o->arg2;
        o->arg2 = e;
    }
    wuq_IncOperUse(arg);
    if (ProcKeepsEdges(wuq_GetOperProc(o))) {
        void* after;
        if (last != nullptr)
            after = last->df_edge;
        else
            after = (wuq_IsOperArg1Obj(o) || o->arg1 == nullptr)
                        ? nullptr
                        : graph_GetNodeFirstEdgeInSpace(o, GRAPH_DIR_PRED, 0);
        MakeListEdge(o, e, after);
    }
    return e;
}

void* wuq_AddOperArrDecompIndex(void* oper, void* last_entry, void* index)
{
    wuq_Oper_r* o = wuq_AsOper(oper);
    void* e = wuq_AddOperCallArg(o, last_entry, index);
    void* array = wuq_GetPointerClassBaseClass(o->cls);
    o->cls = wuq_GetPointerClass(wuq_GetArrayClassElemClass(array));
    return e;
}

void wuq_DeleteOperCallNextArg(void* oper, void* entry)
{
    wuq_Oper_r* o = wuq_AsOper(oper);
    wuq_ArgEntry_r** link =
        entry != nullptr ? &((wuq_ArgEntry_r*)entry)->next : (wuq_ArgEntry_r**)&o->arg2;
    wuq_ArgEntry_r* victim = *link;
    if (victim == nullptr) return;
    *link = victim->next;
    // The argument no longer feeds this call: its edge goes with the entry, so no edge is left
    // naming a freed entry.
    if (victim->df_edge != nullptr) graph_DeleteEdge(victim->df_edge);
    wuq_Oper_r* arg = victim->arg;
    mem_FreeEntry(victim);
    if (arg == nullptr) return;
    wuq_DecOperUse(arg);
    if (arg->use_count == 0) wuq_RmOperArgsTreeWithTest(arg);
}

void* wuq_AddOperSwitchLabel(void* oper, void* case_value, void* label, void* last_entry)
{
    wuq_Oper_r* o = wuq_AsOper(oper);
    wuq_LabelEntry_r* e = NewLabelEntry(o, label, case_value);
    wuq_LabelEntry_r* last = (wuq_LabelEntry_r*)last_entry;
    if (last != nullptr) {
        e->next = last->next;
        last->next = e;
    } else {
        e->next = (wuq_LabelEntry_r*)o->arg2;
        o->arg2 = e;
    }
    return e;
}

void wuq_OperRet2Retval(void* oper, void* value)
{
    wuq_Oper_r* o = wuq_AsOper(oper);
    o->name = WUQ_OPER_RETVAL;
    o->arg1 = value;
    wuq_IncOperUse(value);
    if (ProcKeepsEdges(wuq_GetOperProc(o))) MakeFixedEdge(value, o, 1);
}

void wuq_SetOperObjPtrFake(void* oper, unsigned int kind)
{
    wuq_Oper_r* o = wuq_AsOper(oper);
    o->flags = (o->flags & ~WUQ_OPER_FLAG_KIND_MASK) | ((kind & 7u) << WUQ_OPER_FLAG_KIND_SHIFT);
    wuq_Obj_r* obj = (wuq_Obj_r*)o->arg1;
    if (kind & 1u)
        obj->marks_d |= WUQ_OBJD_FAKE_ADDR;
    else
        obj->marks_d &= ~WUQ_OBJD_FAKE_ADDR;
}
