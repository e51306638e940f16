// Operation constructors and argument edits: every operation kind built with its arguments, the
// name-choosing rules, use counts through edits and the order of data-flow edges through edits.
#include <gtest/gtest.h>

#include <vector>

#include "support/graph.h"
#include "support/list.h"
#include "wuq/tests/wuq_core_fixture.h"
#include "wuq/wuq_operctor.h"
#include "wuq/wuq_procoper.h"

namespace {

struct Env {
    wuq_Proc_r* proc = nullptr;
    void* prev = nullptr; // the chain is built from its end
    void* i32 = nullptr;  // operations yielding signed int, double, int*, bool
    void* f64 = nullptr;
    void* ptr = nullptr;
    void* cond = nullptr;
    void* obj = nullptr; // an int object
    void* st_obj = nullptr;
    void* decomp = nullptr;
    void* arr_obj = nullptr;
    void* fn_obj = nullptr;  // int f(void)
    void* fn_ptr = nullptr;  // an operation yielding a pointer to int f(void)
    void* label_a = nullptr; // free-standing ENTERs
    void* label_b = nullptr;
};

class WuqOperCtor : public WuqCoreTest {
protected:
    Env env;

    void SetUp() override
    {
        WuqCoreTest::SetUp();
        void* module = wuq_NewModule("a.c", WUQ_LANG_C);
        env.proc = NewTestProc(module, "f");
        env.prev = wuq_InitProcOper(env.proc);
    }

    void* Keep(void* oper) { return env.prev = oper; }

    void* NewObj(const char* name, void* cls) { return wuq_NewUserAutoObj(name, cls, env.proc); }

    // Operands of every class the operation set needs, made before the operation under test.
    void MakeOperands()
    {
        env.obj = NewObj("x", wuq_SInt32Class);
        env.i32 = Keep(wuq_MakeOperRead(env.obj, 1, env.prev));
        env.f64 = Keep(wuq_MakeOperRead(NewObj("d", wuq_Float64Class), 1, env.prev));
        env.ptr = Keep(wuq_MakeOperObjPtr(env.obj, env.prev));
        env.cond = Keep(wuq_MakeOperCmp(WUQ_OPER_EQ_I, env.i32, env.i32, env.prev));
        void* st = wuq_NewClassStruct("S", 0, 8);
        void* fa = wuq_NewField("a", st, wuq_SInt32Class, 0);
        void* fb = wuq_NewField("b", st, wuq_Float32Class, 4);
        void* fields[] = {fa, fb};
        wuq_SetClassStructBody(st, fields, 2);
        env.st_obj = NewObj("s", st);
        env.decomp = wuq_NewStrDecomp1(fb);
        env.arr_obj = NewObj("a", wuq_NewClassArray(wuq_SInt32Class, 10));
        void* fn_cls = wuq_NewClassFunc(wuq_SInt32Class, WUQ_FUNC_SIMPLE);
        env.fn_obj =
            wuq_NewStaticObj("g", fn_cls, wuq_GetProcModule(env.proc), WUQ_SCOPE_GLOBAL, 0);
        env.fn_ptr = Keep(wuq_MakeOperObjPtr(env.fn_obj, env.prev));
        env.label_a = wuq_MakeOperEnter(env.prev, nullptr);
        env.label_b = wuq_MakeOperEnter(env.prev, nullptr);
    }
};

// The incoming data-flow edges of an operation as (source, kind, number or entry).
struct EdgeView {
    void* from;
    int32_t kind;
    int32_t num;
    void* entry;
    bool operator==(const EdgeView&) const = default;
};

std::vector<EdgeView> InEdges(void* oper)
{
    std::vector<EdgeView> v;
    for (void* e = graph_GetNodeFirstEdgeInSpace(oper, GRAPH_DIR_PRED, 0); e != nullptr;
         e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED)) {
        wuq_DFEdgeData_r* d = wuq_GetDFEdgeData(e);
        v.push_back({graph_GetEdgeNode(e, GRAPH_DIR_PRED), d->kind,
                     d->kind == WUQ_DF_EDGE_FIXED ? d->arg_num : 0, d->entry});
    }
    return v;
}

EdgeView Fixed(void* from, int n)
{
    return {from, WUQ_DF_EDGE_FIXED, n, nullptr};
}

EdgeView Entry(void* entry)
{
    return {((wuq_ArgEntry_r*)entry)->arg, WUQ_DF_EDGE_LIST, 0, entry};
}

int ListLength(const void* list)
{
    int n = 0;
    for (const wuq_ArgEntry_r* e = (const wuq_ArgEntry_r*)list; e != nullptr; e = e->next)
        n++;
    return n;
}

// ---- Every operation kind ----------------------------------------------------------------------

bool IsCmpName(wuq_OperName_t n)
{
    return (n >= WUQ_OPER_EQ_I && n <= WUQ_OPER_ULE_I) ||
           (n >= WUQ_OPER_EQ_F && n <= WUQ_OPER_LE_F) || (n >= WUQ_OPER_EQ_P && n <= WUQ_OPER_LE_P);
}

// Operands suiting names 0-62 (arithmetic, comparisons, conversions).
void* FirstOperandFor(const Env& e, wuq_OperName_t n)
{
    switch (n) {
    case WUQ_OPER_SI2F:
    case WUQ_OPER_UI2F:
    case WUQ_OPER_I2P:
        return e.i32;
    case WUQ_OPER_B2I:
        return e.cond;
    default:
        break;
    }
    if (n >= WUQ_OPER_ADD_P) return e.ptr;
    if (wuq_GetOperNameAttrs(n)[WUQ_OPER_ATTR_FLOAT]) return e.f64;
    return e.i32;
}

void* SecondOperandFor(const Env& e, wuq_OperName_t n)
{
    if (n == WUQ_OPER_ADD_P || n == WUQ_OPER_SUB_P) return e.i32;
    return FirstOperandFor(e, n);
}

void* ConvTargetFor(wuq_OperName_t n)
{
    switch (n) {
    case WUQ_OPER_SEXT:
    case WUQ_OPER_ZEXT:
    case WUQ_OPER_B2I:
    case WUQ_OPER_F2SI:
    case WUQ_OPER_P2I:
        return wuq_SInt64Class;
    case WUQ_OPER_TRUNC:
        return wuq_SInt8Class;
    case WUQ_OPER_F2UI:
        return wuq_UInt32Class;
    case WUQ_OPER_F2F:
        return wuq_Float32Class;
    case WUQ_OPER_SI2F:
    case WUQ_OPER_UI2F:
        return wuq_Float64Class;
    default:
        return wuq_VoidPtrClass;
    }
}

bool IsConvName(wuq_OperName_t n)
{
    return (n >= WUQ_OPER_SEXT && n <= WUQ_OPER_B2I) || (n >= WUQ_OPER_F2F && n <= WUQ_OPER_UI2F) ||
           (n >= WUQ_OPER_P2P && n <= WUQ_OPER_I2P);
}

// What a built operation must look like.
struct Expect {
    void* arg1;
    void* arg2; // for list names: null, the list is checked by its length
    int list_len;
    void* cls;
    bool obj_arg;
};

int g_hook_calls = 0;
void CountHook(void*)
{
    g_hook_calls++;
}

TEST_F(WuqOperCtor, EveryKindIsBuiltWithItsArgumentsAndResult)
{
    MakeOperands();
    Env& e = env;
    for (unsigned i = 0; i < WUQ_OPER_LAST; i++) {
        wuq_OperName_t n = (wuq_OperName_t)i;
        SCOPED_TRACE(wuq_GetOperNameText(n));
        void* before = e.prev;
        wuq_AsOper(before)->src_pos = 1000 + n;
        g_hook_calls = 0;
        wuq_SetMakeOperHook(CountHook);
        void* op = nullptr;
        Expect x = {};
        if (n < WUQ_OPER_CONST) {
            void* a = FirstOperandFor(e, n);
            if (wuq_GetOperNameFixedArgs(n) == 2) {
                void* b = SecondOperandFor(e, n);
                op = IsCmpName(n) ? wuq_MakeOperCmp(n, a, b, e.prev)
                                  : wuq_MakeOperArith2(n, a, b, e.prev);
                x = {a, b, 0, IsCmpName(n) ? wuq_BoolClass : wuq_AsOper(a)->cls, false};
            } else if (IsConvName(n)) {
                op = wuq_MakeOperConvByName(n, a, ConvTargetFor(n), e.prev);
                x = {a, nullptr, 0, ConvTargetFor(n), false};
            } else {
                op = wuq_MakeOperArith1(n, a, e.prev);
                x = {a, nullptr, 0, wuq_AsOper(a)->cls, false};
            }
        } else {
            switch (n) {
            case WUQ_OPER_CONST: {
                void* c = wuq_MakeConstIntHost(wuq_SInt32Class, 7);
                op = wuq_MakeOperConst(c, e.prev);
                x = {c, nullptr, 0, wuq_SInt32Class, false};
                break;
            }
            case WUQ_OPER_OBJ_PTR:
                op = wuq_MakeOperObjPtr(e.obj, e.prev);
                x = {e.obj, nullptr, 0, wuq_GetPointerClass(wuq_SInt32Class), true};
                break;
            case WUQ_OPER_READ:
                op = wuq_MakeOperRead(e.ptr, 0, e.prev);
                x = {e.ptr, nullptr, 0, wuq_SInt32Class, false};
                break;
            case WUQ_OPER_WRITE:
                op = wuq_MakeOperWrite(e.obj, 1, e.i32, e.prev);
                x = {e.obj, e.i32, 0, nullptr, true};
                break;
            case WUQ_OPER_N2NS:
                op = wuq_MakeOperStrDecomp(e.st_obj, 1, e.decomp, e.prev);
                x = {e.st_obj, nullptr, 0, wuq_GetPointerClass(wuq_Float32Class), true};
                break;
            case WUQ_OPER_RD_FIELD:
                op = wuq_MakeOperReadField(e.st_obj, 1, e.decomp, e.prev);
                x = {e.st_obj, nullptr, 0, wuq_Float32Class, true};
                break;
            case WUQ_OPER_WR_FIELD:
                op = wuq_MakeOperWriteField(e.st_obj, 1, e.f64, e.decomp, e.prev);
                x = {e.st_obj, e.f64, 0, nullptr, true};
                break;
            case WUQ_OPER_N2ND: {
                op = wuq_MakeOperArrDecomp(e.arr_obj, 1, nullptr, e.prev);
                wuq_AddOperArrDecompIndex(op, nullptr, e.i32);
                x = {e.arr_obj, nullptr, 1, wuq_GetPointerClass(wuq_SInt32Class), true};
                break;
            }
            case WUQ_OPER_CALL:
            case WUQ_OPER_INVOKE: {
                list_Unit_r* args = list_New(nullptr);
                list_InsRefDir(args, 0, e.i32);
                list_InsRefDir(args, 0, e.f64);
                op = n == WUQ_OPER_CALL
                         ? wuq_MakeOperCallWithArgs(e.fn_ptr, 0, args, e.prev)
                         : wuq_MakeOperInvokeWithArgs(e.fn_obj, 1, args, e.label_a, e.prev);
                list_DeleteDir(args, 0);
                x = {n == WUQ_OPER_CALL ? e.fn_ptr : e.fn_obj, nullptr, 2, wuq_SInt32Class,
                     n == WUQ_OPER_INVOKE};
                if (n == WUQ_OPER_INVOKE) {
                    EXPECT_EQ(wuq_AsOper(op)->partner, e.label_a);
                }
                break;
            }
            case WUQ_OPER_RETVAL:
            case WUQ_OPER_RET: {
                void* v = n == WUQ_OPER_RETVAL ? e.i32 : nullptr;
                op = wuq_MakeOperReturn(v, e.prev);
                x = {v, e.proc->exit_enter, 0, nullptr, false};
                break;
            }
            case WUQ_OPER_ENTER:
                op = wuq_MakeOperEnter(nullptr, e.prev);
                break;
            case WUQ_OPER_END:
                op = wuq_MakeOperEnd(e.label_a, e.prev);
                x = {nullptr, e.label_a, 0, nullptr, false};
                break;
            case WUQ_OPER_BRANCH: {
                op = wuq_MakeOperBranch(e.cond, e.label_a, e.label_b, e.prev);
                x = {e.cond, nullptr, 2, nullptr, false};
                break;
            }
            case WUQ_OPER_SWITCH:
                op = wuq_MakeOperSwitch(e.i32, e.prev);
                wuq_AddOperSwitchLabel(op, nullptr, e.label_a, nullptr);
                x = {e.i32, nullptr, 1, nullptr, false};
                break;
            case WUQ_OPER_START:
                op = e.proc->start_oper;
                break;
            case WUQ_OPER_STOP:
                op = e.proc->stop_oper;
                x = {};
                break;
            default: // the arithmetic and conversions above
                break;
            }
        }
        wuq_SetMakeOperHook(nullptr);
        ASSERT_NE(op, nullptr);
        wuq_Oper_r* o = wuq_AsOper(op);
        // One hook call per constructor; START and STOP come with the procedure.
        EXPECT_EQ(g_hook_calls, n >= WUQ_OPER_START ? 0 : 1);
        EXPECT_EQ(o->name, n);
        EXPECT_EQ(o->arg1, x.arg1);
        if (n == WUQ_OPER_N2ND || n == WUQ_OPER_CALL || n == WUQ_OPER_INVOKE ||
            n == WUQ_OPER_BRANCH || n == WUQ_OPER_SWITCH)
            EXPECT_EQ(ListLength(o->arg2), x.list_len);
        else
            EXPECT_EQ(o->arg2, x.arg2);
        EXPECT_EQ(o->cls, x.cls);
        EXPECT_EQ(wuq_IsOperArg1Obj(o), x.obj_arg);
        EXPECT_EQ((o->flags & WUQ_OPER_FLAG_VALUE) != 0,
                  wuq_GetOperNameAttrs(n)[WUQ_OPER_ATTR_HAS_VALUE] != 0);
        EXPECT_EQ(o->use_count, 0);
        if (n < WUQ_OPER_START) {
            EXPECT_EQ(o->prev, before);
            EXPECT_EQ(wuq_AsOper(before)->next, o);
            EXPECT_EQ(o->next, nullptr);
            EXPECT_EQ(o->src_pos, 1000 + n);
            Keep(op);
        }
    }
    // Every argument slot holding an operation counts once: i32 is held by many operations above,
    // so compare with a recount over the chain.
    std::vector<int> uses(4, 0);
    void* tracked[4] = {e.i32, e.f64, e.ptr, e.cond};
    for (wuq_Oper_r* o = wuq_AsOper(e.proc->start_oper); o != nullptr; o = o->next) {
        auto count = [&](void* a) {
            for (int i = 0; i < 4; i++)
                if (a == tracked[i]) uses[i]++;
        };
        int fixed = wuq_GetOperNameFixedArgs(wuq_GetOperName(o));
        if (fixed >= 1 && !wuq_IsOperArg1Obj(o)) count(o->arg1);
        if (fixed == 2) count(o->arg2);
        if (wuq_IsOperNameHasArgList(wuq_GetOperName(o)))
            for (wuq_ArgEntry_r* a = (wuq_ArgEntry_r*)o->arg2; a != nullptr; a = a->next)
                count(a->arg);
    }
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(wuq_AsOper(tracked[i])->use_count, uses[i]) << i;
}

// ---- Name choice -------------------------------------------------------------------------------

TEST_F(WuqOperCtor, ConversionRuleByClassKinds)
{
    void* ptr = wuq_VoidPtrClass;
    struct Case {
        void* from;
        void* to;
        wuq_OperName_t name;
    } cases[] = {
        {wuq_UInt32Class, wuq_SInt32Class, WUQ_OPER_ZEXT},
        {wuq_SInt32Class, wuq_UInt32Class, WUQ_OPER_SEXT},
        {wuq_SInt64Class, wuq_SInt32Class, WUQ_OPER_TRUNC},
        {wuq_UInt8Class, wuq_SInt64Class, WUQ_OPER_ZEXT},
        {wuq_BoolClass, ptr, WUQ_OPER_B2I},
        {wuq_BoolClass, wuq_Float64Class, WUQ_OPER_B2I},
        {wuq_SInt32Class, wuq_Float64Class, WUQ_OPER_SI2F},
        {wuq_UInt32Class, wuq_Float32Class, WUQ_OPER_UI2F},
        {wuq_UInt64Class, ptr, WUQ_OPER_I2P},
        {wuq_Float64Class, wuq_UInt32Class, WUQ_OPER_F2UI},
        {wuq_Float64Class, wuq_SInt8Class, WUQ_OPER_F2SI},
        {wuq_Float32Class, wuq_Float64Class, WUQ_OPER_F2F},
        {wuq_Float64Class, ptr, WUQ_OPER_LAST},
        {ptr, wuq_UInt64Class, WUQ_OPER_P2I},
        {ptr, wuq_BytePtrClass, WUQ_OPER_P2P},
        {ptr, wuq_Float64Class, WUQ_OPER_LAST},
        {wuq_SInt32Class, wuq_VoidClass, WUQ_OPER_LAST},
        {wuq_VoidClass, wuq_SInt32Class, WUQ_OPER_LAST},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wuq_GetOperConvName(c.from, c.to), c.name)
            << wuq_GetClassNameString(c.from) << " -> " << wuq_GetClassNameString(c.to);
}

TEST_F(WuqOperCtor, ShorthandsChooseNameByFirstOperandClass)
{
    MakeOperands();
    void* u32 = Keep(wuq_MakeOperRead(NewObj("u", wuq_UInt32Class), 1, env.prev));
    typedef void* (*Make)(void*, void*, void*);
    struct Case {
        Make make;
        wuq_OperName_t s, u, f, p; // LAST: not made
    } cases[] = {
        {wuq_MakeOperAdd, WUQ_OPER_ADD_I, WUQ_OPER_ADD_I, WUQ_OPER_ADD_F, WUQ_OPER_ADD_P},
        {wuq_MakeOperSub, WUQ_OPER_SUB_I, WUQ_OPER_SUB_I, WUQ_OPER_SUB_F, WUQ_OPER_SUB_P},
        {wuq_MakeOperMul, WUQ_OPER_MUL_I, WUQ_OPER_MUL_I, WUQ_OPER_MUL_F, WUQ_OPER_LAST},
        {wuq_MakeOperDiv, WUQ_OPER_DIV_I, WUQ_OPER_DIV_U, WUQ_OPER_DIV_F, WUQ_OPER_LAST},
        {wuq_MakeOperMod, WUQ_OPER_MOD_I, WUQ_OPER_MOD_U, WUQ_OPER_LAST, WUQ_OPER_LAST},
        {wuq_MakeOperEq, WUQ_OPER_EQ_I, WUQ_OPER_EQ_I, WUQ_OPER_EQ_F, WUQ_OPER_EQ_P},
        {wuq_MakeOperNeq, WUQ_OPER_NE_I, WUQ_OPER_NE_I, WUQ_OPER_NE_F, WUQ_OPER_NE_P},
        {wuq_MakeOperLes, WUQ_OPER_SLT_I, WUQ_OPER_ULT_I, WUQ_OPER_LT_F, WUQ_OPER_LT_P},
        {wuq_MakeOperLeq, WUQ_OPER_SLE_I, WUQ_OPER_ULE_I, WUQ_OPER_LE_F, WUQ_OPER_LE_P},
        {wuq_MakeOperGrt, WUQ_OPER_SGT_I, WUQ_OPER_UGT_I, WUQ_OPER_GT_F, WUQ_OPER_GT_P},
        {wuq_MakeOperGeq, WUQ_OPER_SGE_I, WUQ_OPER_UGE_I, WUQ_OPER_GE_F, WUQ_OPER_GE_P},
    };
    for (const Case& c : cases) {
        void* firsts[4] = {env.i32, u32, env.f64, env.ptr};
        wuq_OperName_t names[4] = {c.s, c.u, c.f, c.p};
        for (int k = 0; k < 4; k++) {
            if (names[k] == WUQ_OPER_LAST) continue;
            void* op = Keep(c.make(firsts[k], firsts[k], env.prev));
            EXPECT_EQ(wuq_AsOper(op)->name, names[k]) << wuq_GetOperNameText(names[k]);
            EXPECT_EQ(wuq_AsOper(op)->cls,
                      IsCmpName(names[k]) ? wuq_BoolClass : wuq_AsOper(firsts[k])->cls);
        }
    }
}

// ---- Constructors' edge cases ------------------------------------------------------------------

TEST_F(WuqOperCtor, ConversionsAndTheirTest)
{
    MakeOperands();
    unsigned made = 7;
    EXPECT_EQ(wuq_MakeOperConvWithTest(env.i32, wuq_SInt32Class, env.prev, &made), env.i32);
    EXPECT_EQ(made, 0u);
    EXPECT_EQ(wuq_AsOper(env.prev)->next, nullptr);
    void* c = Keep(wuq_MakeOperConvWithTest(env.i32, wuq_Float64Class, env.prev, &made));
    EXPECT_EQ(made, 1u);
    EXPECT_EQ(wuq_AsOper(c)->name, WUQ_OPER_SI2F);
    EXPECT_EQ(wuq_AsOper(c)->cls, wuq_Float64Class);
    // made may be left out.
    c = Keep(wuq_MakeOperConvWithTest(env.i32, wuq_UInt64Class, env.prev, nullptr));
    EXPECT_EQ(wuq_AsOper(c)->name, WUQ_OPER_SEXT);

    struct Case {
        void* cls;
        unsigned is_signed;
        wuq_OperName_t name;
    } ints[] = {{wuq_SInt8Class, 1, WUQ_OPER_TRUNC},
                {wuq_UInt32Class, 1, WUQ_OPER_SEXT},
                {wuq_SInt64Class, 0, WUQ_OPER_ZEXT}};
    for (const Case& k : ints) {
        void* op = Keep(wuq_MakeOperIntConv(env.i32, k.cls, k.is_signed, env.prev));
        EXPECT_EQ(wuq_AsOper(op)->name, k.name);
        EXPECT_EQ(wuq_AsOper(op)->cls, k.cls);
    }
}

TEST_F(WuqOperCtor, CallOfProcedureReturningNothing)
{
    MakeOperands();
    void* fn = wuq_NewStaticObj("v", wuq_NewClassFunc(wuq_VoidClass, WUQ_FUNC_SIMPLE),
                                wuq_GetProcModule(env.proc), WUQ_SCOPE_GLOBAL, 0);
    ((wuq_Obj_r*)fn)->marks_b |= 1u << 11; // cannot throw
    wuq_Oper_r* call = wuq_AsOper(Keep(wuq_MakeOperCall(fn, 1, env.prev)));
    EXPECT_EQ(call->flags & WUQ_OPER_FLAG_VALUE, 0u);
    EXPECT_EQ(call->align, 1);
    EXPECT_EQ(call->cls, nullptr);
    EXPECT_EQ(call->use_count, 0);
    EXPECT_NE(call->flags & WUQ_OPER_FLAG_NOTHROW, 0u);
    wuq_Oper_r* inv = wuq_AsOper(Keep(wuq_MakeOperInvoke(fn, 1, env.label_a, env.prev)));
    EXPECT_EQ(inv->flags & WUQ_OPER_FLAG_NOTHROW, 0u);
    wuq_Oper_r* val = wuq_AsOper(Keep(wuq_MakeOperCall(env.fn_obj, 1, env.prev)));
    EXPECT_EQ(val->align, wuq_GetClassAlign(wuq_SInt32Class));
    EXPECT_EQ(val->flags & WUQ_OPER_FLAG_NOTHROW, 0u);
}

TEST_F(WuqOperCtor, VolatileOnlyFromObjects)
{
    MakeOperands();
    void* v = NewObj("v", wuq_SInt32Class);
    ((wuq_Obj_r*)v)->marks_a |= WUQ_OBJA_VOLATILE;
    ((wuq_Obj_r*)v)->align = 4;
    wuq_Oper_r* rd = wuq_AsOper(Keep(wuq_MakeOperRead(v, 1, env.prev)));
    EXPECT_NE(rd->flags & WUQ_OPER_FLAG_VOLATILE, 0u);
    EXPECT_EQ(rd->align, 4);
    void* p = Keep(wuq_MakeOperObjPtr(v, env.prev));
    wuq_Oper_r* rp = wuq_AsOper(Keep(wuq_MakeOperRead(p, 0, env.prev)));
    EXPECT_EQ(rp->flags & WUQ_OPER_FLAG_VOLATILE, 0u);
    wuq_Oper_r* wr = wuq_AsOper(Keep(wuq_MakeOperWrite(v, 1, rd, env.prev)));
    EXPECT_NE(wr->flags & WUQ_OPER_FLAG_VOLATILE, 0u);
    EXPECT_NE(((wuq_Obj_r*)v)->marks_d & WUQ_OBJD_ADDR_TAKEN, 0u);
}

TEST_F(WuqOperCtor, ConstAlignmentOfAggregates)
{
    struct Case {
        int32_t class_align;
        bool aggregate;
        int expect;
    } cases[] = {{4, true, 8}, {16, true, 16}, {4, false, 4}};
    for (const Case& c : cases) {
        void* cls = c.aggregate ? wuq_NewClassStruct(nullptr, 0, 4) : wuq_SInt32Class;
        int32_t saved = wuq_GetClassAlign(cls);
        wuq_SetClassAlign(cls, c.class_align);
        void* k = wuq_MakeConstIntHost(wuq_SInt32Class, 1);
        wuq_MutateConstClass(k, cls);
        wuq_Oper_r* o = wuq_AsOper(Keep(wuq_MakeOperConst(k, env.prev)));
        EXPECT_EQ(o->align, c.expect);
        EXPECT_EQ(o->cls, cls);
        wuq_SetClassAlign(cls, saved);
    }
}

TEST_F(WuqOperCtor, LabelListsInTheirOrder)
{
    MakeOperands();
    wuq_Oper_r* br =
        wuq_AsOper(Keep(wuq_MakeOperBranch(env.cond, env.label_a, env.label_b, env.prev)));
    wuq_LabelEntry_r* l = (wuq_LabelEntry_r*)br->arg2;
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->label, env.label_a); // taken when the condition is true
    ASSERT_NE(l->next, nullptr);
    EXPECT_EQ(l->next->label, env.label_b);
    EXPECT_EQ(l->next->next, nullptr);
    EXPECT_EQ(wuq_AsOper(env.cond)->use_count, 1);

    wuq_Oper_r* sw = wuq_AsOper(Keep(wuq_MakeOperSwitch(env.i32, env.prev)));
    EXPECT_NE(wuq_GetProcState(env.proc, 46), 0u);
    void* k1 = wuq_MakeConstIntHost(wuq_SInt32Class, 1);
    void* k2 = wuq_MakeConstIntHost(wuq_SInt32Class, 2);
    void* e1 = wuq_AddOperSwitchLabel(sw, k1, env.label_a, nullptr);
    void* e2 = wuq_AddOperSwitchLabel(sw, nullptr, env.label_b, nullptr); // in front
    void* e3 = wuq_AddOperSwitchLabel(sw, k2, env.label_b, e1);           // at the end
    std::vector<void*> order;
    for (wuq_LabelEntry_r* x = (wuq_LabelEntry_r*)sw->arg2; x != nullptr; x = x->next)
        order.push_back(x);
    EXPECT_EQ(order, (std::vector<void*>{e2, e1, e3}));
    EXPECT_EQ(((wuq_LabelEntry_r*)e2)->case_value, nullptr);
}

TEST_F(WuqOperCtor, ArrayIndexesWalkDownTheClass)
{
    MakeOperands();
    void* inner = wuq_NewClassArray(wuq_SInt16Class, 4);
    void* outer = wuq_NewClassArray(inner, 3);
    void* a = NewObj("m", outer);
    wuq_Oper_r* nd = wuq_AsOper(Keep(wuq_MakeOperArrDecomp(a, 1, nullptr, env.prev)));
    EXPECT_EQ(nd->arg3, outer);
    EXPECT_EQ(nd->cls, wuq_GetPointerClass(outer));
    void* i1 = wuq_AddOperArrDecompIndex(nd, nullptr, env.i32);
    EXPECT_EQ(nd->cls, wuq_GetPointerClass(inner));
    wuq_AddOperArrDecompIndex(nd, i1, env.i32);
    EXPECT_EQ(nd->cls, wuq_GetPointerClass(wuq_SInt16Class));
    EXPECT_EQ(wuq_AsOper(env.i32)->use_count,
              2 + 2); // the comparison in the operands, and two indexes
    // A pointer class given as the array class stands for the unknown-length array of what it
    // points to.
    wuq_Oper_r* np =
        wuq_AsOper(Keep(wuq_MakeOperArrDecomp(env.ptr, 0, wuq_AsOper(env.ptr)->cls, env.prev)));
    EXPECT_EQ(np->arg3, wuq_GetArrayClass(wuq_SInt32Class));
}

TEST_F(WuqOperCtor, RequestsWithoutAnOperationStop)
{
    MakeOperands();
    // An array address over an operation needs the array class.
    EXPECT_EXIT(wuq_MakeOperArrDecomp(env.ptr, 0, nullptr, env.prev), testing::ExitedWithCode(1),
                "internal compiler error: array address without its array class");
    // A shorthand with no name for the class must not make an operation.
    EXPECT_EXIT(wuq_MakeOperMul(env.ptr, env.ptr, env.prev), testing::ExitedWithCode(1),
                "internal compiler error: operation without a name or a pool");
    EXPECT_EXIT(wuq_MakeOperConv(env.f64, wuq_VoidPtrClass, env.prev), testing::ExitedWithCode(1),
                "internal compiler error: operation without a name or a pool");
}

TEST_F(WuqOperCtor, ObjectAddressMarks)
{
    void* x = NewObj("x", wuq_SInt32Class);
    void* y = NewObj("y", wuq_SInt32Class);
    wuq_Oper_r* real = wuq_AsOper(Keep(wuq_MakeOperObjPtr(x, env.prev)));
    wuq_Oper_r* fake = wuq_AsOper(Keep(wuq_MakeOperObjPtrFake(y, env.prev)));
    EXPECT_EQ((real->flags & WUQ_OPER_FLAG_KIND_MASK) >> WUQ_OPER_FLAG_KIND_SHIFT, 0u);
    EXPECT_EQ((fake->flags & WUQ_OPER_FLAG_KIND_MASK) >> WUQ_OPER_FLAG_KIND_SHIFT, 1u);
    EXPECT_NE(((wuq_Obj_r*)x)->marks_d & WUQ_OBJD_ADDR_TAKEN, 0u);
    EXPECT_EQ(((wuq_Obj_r*)y)->marks_d & WUQ_OBJD_ADDR_TAKEN, 0u);
    EXPECT_NE(((wuq_Obj_r*)y)->marks_d & WUQ_OBJD_FAKE_ADDR, 0u);
    wuq_SetOperObjPtrFake(fake, 6);
    EXPECT_EQ((fake->flags & WUQ_OPER_FLAG_KIND_MASK) >> WUQ_OPER_FLAG_KIND_SHIFT, 6u);
    EXPECT_EQ(((wuq_Obj_r*)y)->marks_d & WUQ_OBJD_FAKE_ADDR, 0u);
}

// ---- Argument edits: use counts and edge order, with and without data-flow edges ----------------

class WuqOperEdit : public WuqOperCtor, public testing::WithParamInterface<bool> {
protected:
    bool edges = false;
    void SetUp() override
    {
        WuqOperCtor::SetUp();
        edges = GetParam();
        MakeOperands();
        if (edges) wuq_CreateProcGraph(env.proc);
    }
    void ExpectEdges(void* oper, const std::vector<EdgeView>& want)
    {
        if (edges) {
            EXPECT_EQ(InEdges(oper), want);
        }
    }
};

TEST_P(WuqOperEdit, CallArgumentsKeepCountsAndOrder)
{
    // Each argument is also stored elsewhere, so that it outlives its entries.
    void* a = env.i32;
    void* b = env.f64;
    void* c = env.cond;
    for (void* v : {a, b, c})
        Keep(wuq_MakeOperWrite(NewObj("keep", wuq_AsOper(v)->cls), 1, v, env.prev));
    unsigned ua = wuq_AsOper(a)->use_count, ub = wuq_AsOper(b)->use_count,
             uc = wuq_AsOper(c)->use_count;
    list_Unit_r* args = list_New(nullptr);
    list_InsRefDir(args, 0, a);
    list_InsRefDir(args, 0, b);
    wuq_Oper_r* call = wuq_AsOper(Keep(wuq_MakeOperCallWithArgs(env.fn_ptr, 0, args, env.prev)));
    list_DeleteDir(args, 0);
    wuq_ArgEntry_r* e1 = (wuq_ArgEntry_r*)call->arg2;
    wuq_ArgEntry_r* e2 = e1->next;
    EXPECT_EQ(wuq_AsOper(env.fn_ptr)->use_count, 1);
    EXPECT_EQ(wuq_AsOper(a)->use_count, ua + 1);
    ExpectEdges(call, {Fixed(env.fn_ptr, 1), Entry(e1), Entry(e2)});

    wuq_ReplaceOperCallArg(e1, c);
    EXPECT_EQ(wuq_AsOper(a)->use_count, ua);
    EXPECT_EQ(wuq_AsOper(c)->use_count, uc + 1);
    ExpectEdges(call, {Fixed(env.fn_ptr, 1), Entry(e1), Entry(e2)});

    void* e3 = wuq_AddOperCallArg(call, e2, a);
    EXPECT_EQ(wuq_AsOper(a)->use_count, ua + 1);
    ExpectEdges(call, {Fixed(env.fn_ptr, 1), Entry(e1), Entry(e2), Entry(e3)});

    // The middle argument goes; b stays in use elsewhere, so it survives.
    wuq_DeleteOperCallNextArg(call, e1);
    EXPECT_EQ(wuq_AsOper(b)->use_count, ub);
    EXPECT_EQ(ListLength(call->arg2), 2);
    ExpectEdges(call, {Fixed(env.fn_ptr, 1), Entry(e1), Entry(e3)});

    // The callee becomes a procedure object and back an operation.
    wuq_SetOperContextArg(call, env.fn_obj);
    EXPECT_EQ(wuq_AsOper(env.fn_ptr)->use_count, 0);
    EXPECT_TRUE(wuq_IsOperArg1Obj(call));
    ExpectEdges(call, {Entry(e1), Entry(e3)});
    wuq_ReplaceOperContextArgByOper(call, env.fn_ptr);
    EXPECT_EQ(wuq_AsOper(env.fn_ptr)->use_count, 1);
    EXPECT_FALSE(wuq_IsOperArg1Obj(call));
    ExpectEdges(call, {Fixed(env.fn_ptr, 1), Entry(e1), Entry(e3)});

    // A first argument added while the callee is an object heads the incoming edges.
    wuq_DeleteOperCallNextArg(call, nullptr);
    wuq_DeleteOperCallNextArg(call, nullptr);
    EXPECT_EQ(call->arg2, nullptr);
    EXPECT_EQ(wuq_AsOper(a)->use_count, ua);
    EXPECT_EQ(wuq_AsOper(c)->use_count, uc);
    wuq_SetOperContextArg(call, env.fn_obj);
    void* f1 = wuq_AddOperCallArg(call, nullptr, b);
    ExpectEdges(call, {Entry(f1)});

    // An argument whose last use goes is removed with the arguments only it used.
    void* only = Keep(wuq_MakeOperCmp(WUQ_OPER_EQ_I, a, a, env.prev));
    void* f2 = wuq_AddOperCallArg(call, f1, only);
    ExpectEdges(call, {Entry(f1), Entry(f2)});
    EXPECT_EQ(wuq_AsOper(a)->use_count, ua + 2);
    wuq_DeleteOperCallNextArg(call, f1);
    EXPECT_EQ(mem_GetEntryPool(only), nullptr);
    EXPECT_EQ(wuq_AsOper(a)->use_count, ua);
    ExpectEdges(call, {Entry(f1)});
}

TEST_P(WuqOperEdit, FixedArgumentsKeepCountsAndOrder)
{
    void* x = env.i32;
    void* y = Keep(wuq_MakeOperRead(NewObj("y", wuq_SInt32Class), 1, env.prev));
    void* z = Keep(wuq_MakeOperRead(NewObj("z", wuq_SInt32Class), 1, env.prev));
    unsigned ux = wuq_AsOper(x)->use_count;
    wuq_Oper_r* add = wuq_AsOper(Keep(wuq_MakeOperArith2(WUQ_OPER_ADD_I, x, y, env.prev)));
    EXPECT_EQ(wuq_AsOper(y)->use_count, 1);
    ExpectEdges(add, {Fixed(x, 1), Fixed(y, 2)});

    struct Step {
        int number;
        void* arg;
        void* want1;
        void* want2;
    } steps[] = {{2, z, x, z}, {1, y, y, z}, {1, z, z, z}, {2, x, z, x}};
    for (const Step& s : steps) {
        wuq_SetOperFixArgOper(add, s.number, s.arg);
        EXPECT_EQ(add->arg1, s.want1);
        EXPECT_EQ(add->arg2, s.want2);
        ExpectEdges(add, {Fixed(s.want1, 1), Fixed(s.want2, 2)});
    }
    // add holds z and x now.
    EXPECT_EQ(wuq_AsOper(x)->use_count, ux + 1);
    EXPECT_EQ(wuq_AsOper(y)->use_count, 0);
    EXPECT_EQ(wuq_AsOper(z)->use_count, 1);

    // With an object as first argument the second argument's edge is the first one.
    void* obj = NewObj("w", wuq_SInt32Class);
    wuq_Oper_r* wr = wuq_AsOper(Keep(wuq_MakeOperWrite(obj, 1, y, env.prev)));
    ExpectEdges(wr, {Fixed(y, 2)});
    wuq_SetOperArg2(wr, z);
    EXPECT_EQ(wuq_AsOper(y)->use_count, 0);
    EXPECT_EQ(wuq_AsOper(z)->use_count, 2);
    ExpectEdges(wr, {Fixed(z, 2)});
    // The object argument is replaced without counting.
    void* obj2 = NewObj("w2", wuq_SInt32Class);
    wuq_SetOperArg1(wr, obj2);
    EXPECT_EQ(wr->arg1, obj2);
    ExpectEdges(wr, {Fixed(z, 2)});
    // The address becomes an operation: its edge heads the list.
    wuq_ReplaceOperContextArgByOper(wr, env.ptr);
    EXPECT_EQ(wuq_AsOper(env.ptr)->use_count, 1);
    ExpectEdges(wr, {Fixed(env.ptr, 1), Fixed(z, 2)});

    // RET becomes RETVAL with the value counted.
    wuq_Oper_r* ret = wuq_AsOper(Keep(wuq_MakeOperReturn(nullptr, env.prev)));
    EXPECT_EQ(ret->name, WUQ_OPER_RET);
    wuq_OperRet2Retval(ret, y);
    EXPECT_EQ(ret->name, WUQ_OPER_RETVAL);
    EXPECT_EQ(ret->arg1, y);
    EXPECT_EQ(wuq_AsOper(y)->use_count, 1);
    ExpectEdges(ret, {Fixed(y, 1)});
}

TEST_P(WuqOperEdit, ArrayIndexEdgesFollowTheBase)
{
    unsigned uc = wuq_AsOper(env.cond)->use_count;
    wuq_Oper_r* nd =
        wuq_AsOper(Keep(wuq_MakeOperArrDecomp(env.ptr, 0, wuq_AsOper(env.ptr)->cls, env.prev)));
    void* i1 = wuq_AddOperArrDecompIndex(nd, nullptr, env.i32);
    ExpectEdges(nd, {Fixed(env.ptr, 1), Entry(i1)});
    wuq_ReplaceOperArg(i1, env.cond);
    ExpectEdges(nd, {Fixed(env.ptr, 1), Entry(i1)});
    EXPECT_EQ(wuq_AsOper(env.cond)->use_count, uc + 1);
}

INSTANTIATE_TEST_SUITE_P(Edges, WuqOperEdit, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) {
                             return i.param ? "WithEdges" : "WithoutEdges";
                         });

} // namespace
