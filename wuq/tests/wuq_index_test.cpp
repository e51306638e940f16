// Index-expression canonicalisation: chains of address arithmetic, the chain and the stored
// address expected afterwards; and the node splits after calls.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cfg/cfg_build.h"
#include "cfg/cfg_graph.h"
#include "wuq/tests/wuq_cfg_fixture.h"
#include "wuq/tests/wuq_core_fixture.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_const.h"
#include "wuq/wuq_index.h"
#include "wuq/wuq_objname.h"
#include "wuq/wuq_operctor.h"
#include "wuq/wuq_procoper.h"

namespace {

// The chain under test is built by appending; the last operation stores the address computed.
struct Chain {
    wuq_Proc_r* proc;
    void* prev;
    void* Add(void* oper) { return prev = oper; }
    void* Obj(const char* name, void* cls) { return wuq_NewUserAutoObj(name, cls, proc); }
    void* Index(const char* name)
    {
        return Add(wuq_MakeOperRead(Obj(name, wuq_PtrOffsetClass), 1, prev));
    }
    void* Ptr(void* oper, void* cls)
    {
        return Add(wuq_MakeOperConvWithTest(oper, cls, prev, nullptr));
    }
    void* AddP(void* p, void* i) { return Add(wuq_MakeOperArith2(WUQ_OPER_ADD_P, p, i, prev)); }
    void* Elem(void* base, bool is_obj, void* arr, std::initializer_list<void*> idx)
    {
        void* n = Add(wuq_MakeOperArrDecomp(base, is_obj, arr, prev));
        void* last = nullptr;
        for (void* i : idx)
            last = wuq_AddOperArrDecompIndex(n, last, i);
        return n;
    }
    void* Zero() { return Add(wuq_MakeOperConst(wuq_MakeConstZero(wuq_PtrOffsetClass), prev)); }
    void Store(void* value)
    {
        void* sink = Obj("sink", wuq_AsOper(value)->cls);
        Add(wuq_MakeOperWrite(sink, 1, value, prev));
    }
};

// "READ N2ND WRITE": the names after START.
std::string Names(wuq_Proc_r* proc)
{
    std::string s;
    for (wuq_Oper_r* o = wuq_AsOper(proc->start_oper)->next; o != nullptr; o = o->next) {
        if (!s.empty()) s += ' ';
        s += wuq_GetOperNameText(wuq_GetOperName(o));
    }
    return s;
}

// The tree of an address: object arguments as &name, index lists after a semicolon.
std::string Tree(wuq_Oper_r* o)
{
    std::string s = wuq_GetOperNameText(wuq_GetOperName(o));
    if (o->name == WUQ_OPER_READ || o->name == WUQ_OPER_CONST) return s;
    s += '(';
    if (wuq_IsOperArg1Obj(o))
        s += std::string("&") + wuq_GetObjSymbolNameString(o->arg1);
    else if (wuq_IsOperArg1Oper(o))
        s += Tree(wuq_AsOper(o->arg1));
    if (o->name == WUQ_OPER_N2ND) {
        s += ';';
        for (wuq_ArgEntry_r* e = (wuq_ArgEntry_r*)o->arg2; e != nullptr; e = e->next)
            s += Tree(e->arg) + (e->next ? "," : "");
    } else if (wuq_IsOperArg2Oper(o) && o->arg2 != nullptr) {
        s += ',' + Tree(wuq_AsOper(o->arg2));
    }
    return s + ')';
}

struct CanonCase {
    const char* name; // of the test
    const char* what;
    std::function<void(Chain&)> build;
    const char* chain;  // after the pass
    const char* stored; // the tree the last WRITE stores
};

void PrintTo(const CanonCase& c, std::ostream* os)
{
    *os << c.what;
}

class WuqIndex : public WuqCoreTest, public testing::WithParamInterface<CanonCase> {
protected:
    void SetUp() override
    {
        WuqCoreTest::SetUp();
        void* module = wuq_NewModule("a.c", WUQ_LANG_C);
        proc = NewTestProc(module, "f");
        start = wuq_AsOper(wuq_InitProcOper(proc));
    }
    wuq_Proc_r* proc = nullptr;
    wuq_Oper_r* start = nullptr;
};

void* Int()
{
    return wuq_SInt32Class;
}
void* Arr(void* elem, uint64_t n)
{
    return wuq_NewClassArray(elem, n);
}

const CanonCase kCanonCases[] = {
    {"element_pointer_plus_index",
     "array address converted to element pointer plus index becomes one N2ND",
     [](Chain& c) {
         void* a = c.Obj("a", Arr(Int(), 10));
         void* p = c.Add(wuq_MakeOperObjPtr(a, c.prev));
         void* e = c.Ptr(p, wuq_GetPointerClass(Int()));
         c.Store(c.AddP(e, c.Index("i")));
     },
     "READ N2ND WRITE", "N2ND(&a;READ)"},
    {"open_array", "open array length: no known size, no rewrite",
     [](Chain& c) {
         void* a = c.Obj("a", wuq_GetArrayClass(Int()));
         void* p = c.Add(wuq_MakeOperObjPtr(a, c.prev));
         void* e = c.Ptr(p, wuq_GetPointerClass(Int()));
         c.Store(c.AddP(e, c.Index("i")));
     },
     "OBJ_PTR P2P READ ADD_P WRITE", "ADD_P(P2P(OBJ_PTR(&a)),READ)"},
    {"other_element_class", "element class differs from the pointed class: no rewrite",
     [](Chain& c) {
         void* a = c.Obj("a", Arr(wuq_SInt64Class, 10));
         void* p = c.Add(wuq_MakeOperObjPtr(a, c.prev));
         void* e = c.Ptr(p, wuq_GetPointerClass(Int()));
         c.Store(c.AddP(e, c.Index("i")));
     },
     "OBJ_PTR P2P READ ADD_P WRITE", "ADD_P(P2P(OBJ_PTR(&a)),READ)"},
    {"pointer_read_from_memory",
     "pointer read from memory to an array: indexed through an open array of it",
     [](Chain& c) {
         void* pp = c.Obj("pp", wuq_GetPointerClass(Arr(Int(), 10)));
         void* r = c.Add(wuq_MakeOperRead(pp, 1, c.prev));
         c.Store(c.AddP(r, c.Index("i")));
     },
     "READ READ N2ND WRITE", "N2ND(READ;READ)"},
    {"row_of_two_dimensional_array",
     "row of a two-dimensional array converted and offset: the index joins the inner N2ND",
     [](Chain& c) {
         void* b = c.Obj("b", Arr(Arr(Int(), 5), 4));
         void* q = c.Elem(b, true, nullptr, {c.Index("j")});
         void* p = c.Ptr(q, wuq_GetPointerClass(Int()));
         c.Store(c.AddP(p, c.Index("i")));
     },
     "READ READ N2ND WRITE", "N2ND(&b;READ,READ)"},
    {"inner_n2nd_used_twice", "inner N2ND used twice: the ADD_P stays",
     [](Chain& c) {
         void* b = c.Obj("b", Arr(Arr(Int(), 5), 4));
         void* q = c.Elem(b, true, nullptr, {c.Index("j")});
         c.Store(q);
         void* p = c.Ptr(q, wuq_GetPointerClass(Int()));
         c.Store(c.AddP(p, c.Index("i")));
     },
     "READ N2ND WRITE P2P READ ADD_P WRITE", "ADD_P(P2P(N2ND(&b;READ)),READ)"},
    {"index0_on_scalar_n2nd", "index 0 on an N2ND pointing to a scalar is that N2ND",
     [](Chain& c) {
         void* inner = c.Elem(c.Obj("a", Arr(Int(), 10)), true, nullptr, {c.Index("i")});
         c.Store(c.Elem(inner, false, wuq_AsOper(inner)->cls, {c.Zero()}));
     },
     "READ N2ND WRITE", "N2ND(&a;READ)"},
    {"index0_on_add_p",
     "index 0 on an ADD_P of an array address: the ADD_P's offset becomes the index",
     [](Chain& c) {
         void* p = c.Add(wuq_MakeOperObjPtr(c.Obj("a", Arr(Int(), 10)), c.prev));
         void* q = c.AddP(p, c.Index("i"));
         c.Store(c.Elem(q, false, wuq_AsOper(q)->cls, {c.Zero()}));
     },
     "OBJ_PTR READ N2ND WRITE", "N2ND(OBJ_PTR(&a);READ)"},
    {"plain_pointer_arithmetic", "plain pointer arithmetic is left alone",
     [](Chain& c) {
         void* pp = c.Obj("pp", wuq_GetPointerClass(Int()));
         void* r = c.Add(wuq_MakeOperRead(pp, 1, c.prev));
         c.Store(c.AddP(r, c.Index("i")));
     },
     "READ READ ADD_P WRITE", "ADD_P(READ,READ)"},
};

TEST_P(WuqIndex, CanonicalisesAddressArithmetic)
{
    const CanonCase& k = GetParam();
    Chain c{proc, start};
    k.build(c);
    wuq_Oper_r* write = wuq_AsOper(c.prev);
    wuq_Oper_r* stop = wuq_AsOper(proc->exit_enter);
    wuq_LinkOpers(write, stop);
    wuq_CanonOpersIndexExpr(start, 0);
    std::string names = Names(proc);
    EXPECT_EQ(names, std::string(k.chain) + " ENTER STOP") << k.what;
    EXPECT_EQ(Tree(wuq_AsOper(write->arg2)), k.stored) << k.what;
    // No operation of the chain keeps a replacement mark or a dead value.
    for (wuq_Oper_r* o = start->next; o != stop; o = o->next) {
        EXPECT_EQ(o->temp_attr[0], nullptr) << k.what;
        if (o->name != WUQ_OPER_WRITE) {
            EXPECT_GT(o->use_count, 0) << k.what << " " << Tree(o);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WuqIndex, testing::ValuesIn(kCanonCases),
                         [](const testing::TestParamInfo<CanonCase>& i) { return i.param.name; });

// Node splits after calls, on procedures with a control-flow graph. The graph build already ends
// a block after every call that is not harmless; a builtin that is harmless to the optimiser
// stays inside its block, and the split after calls is what moves it to the end of a node.
struct SplitCase {
    const char* what;
    std::function<void(class WuqSplitByCall*)> body; // the first block, up to its END
    std::vector<std::string> nodes;                  // that block's nodes afterwards, in flow order
};

class WuqSplitByCall : public WuqCfgTest, public testing::WithParamInterface<SplitCase> {
public:
    void SetUp() override
    {
        WuqCfgTest::SetUp();
        void* fn_cls = wuq_NewClassFunc(wuq_SInt32Class, WUQ_FUNC_SIMPLE);
        builtin = wuq_NewStaticObj("__builtin_prefetch", fn_cls, module, WUQ_SCOPE_GLOBAL, 0);
        wuq_SetObjAsmKind(builtin, WUQ_ASM_BUILTIN);
        asm_insert = wuq_NewStaticObj("#asm_simple.1", fn_cls, module, WUQ_SCOPE_GLOBAL, 0);
        wuq_SetObjAsmKind(asm_insert, WUQ_ASM_STATEMENT);
        r = Var("r");
        x = Var("x");
        y = Var("y");
        next = Label();
    }
    void TestBody() override {}
    using WuqBlockTest::Write;

    wuq_Oper_r* CallTo(void* fn) { return Add(wuq_MakeOperCall(fn, 1, last)); }
    void Work() { Write(y, Read(x)); }
    void EndBlock() { End(next); }

    void* builtin = nullptr;
    void* asm_insert = nullptr;
    void *r = nullptr, *x = nullptr, *y = nullptr;
    wuq_Oper_r* next = nullptr;
};

const SplitCase kSplitCases[] = {
    {"call_before_end",
     [](WuqSplitByCall* t) {
         t->CallTo(t->builtin);
         t->EndBlock();
     },
     {"ENTER CALL END"}},
    {"stored_then_end",
     [](WuqSplitByCall* t) {
         t->Write(t->r, t->CallTo(t->builtin));
         t->EndBlock();
     },
     {"ENTER CALL WRITE END"}},
    {"stored_then_work",
     [](WuqSplitByCall* t) {
         t->Write(t->r, t->CallTo(t->builtin));
         t->Work();
         t->EndBlock();
     },
     {"ENTER CALL WRITE END", "ENTER READ WRITE END"}},
    {"two_calls",
     [](WuqSplitByCall* t) {
         t->CallTo(t->builtin);
         t->Work();
         t->CallTo(t->builtin);
         t->Work();
         t->EndBlock();
     },
     {"ENTER CALL END", "ENTER READ WRITE CALL END", "ENTER READ WRITE END"}},
    {"assembly_insert",
     [](WuqSplitByCall* t) {
         t->CallTo(t->asm_insert);
         t->Work();
         t->EndBlock();
     },
     {"ENTER CALL READ WRITE END"}},
};

TEST_P(WuqSplitByCall, EveryCallEndsItsNode)
{
    Work();
    wuq_Oper_r* first_call_block_end = End(Label());
    wuq_Oper_r* block = wuq_AsOper(first_call_block_end->arg2);
    Place(block);
    GetParam().body(this);
    Place(next);
    Ret(Read(y));
    void* graph = cfg_MakeProcCFG(proc);
    ASSERT_NE(graph, nullptr);
    void* node = block->cls;
    void* after = next->cls;
    wuq_SplitNodeByCallRecur(block);
    std::vector<std::string> got;
    for (void* n = node; n != after && got.size() < 10;) {
        got.push_back(Names(n));
        void* e = cfg_GetNodeFirstSucc(n);
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(cfg_GetNextSucc(e), nullptr);
        n = cfg_GetEdgeTarget(e);
    }
    EXPECT_EQ(got, GetParam().nodes);
}

INSTANTIATE_TEST_SUITE_P(Table, WuqSplitByCall, testing::ValuesIn(kSplitCases),
                         [](const testing::TestParamInfo<SplitCase>& i) { return i.param.what; });

} // namespace
