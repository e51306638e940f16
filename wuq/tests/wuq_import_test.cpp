// Import between procedures: a callee's body copied into a caller keeps block locality, use counts
// and the lexical-block tree; objects map once; names, variable-length classes and static scopes.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/graph.h"
#include "support/scr.h"
#include "support/state_register.h"
#include "wuq/tests/wuq_block_fixture.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_const.h"
#include "wuq/wuq_import.h"
#include "wuq/wuq_lexblock.h"
#include "wuq/wuq_object.h"

namespace {

const int kSlot = 0;

class WuqImportTest : public WuqBlockTest {
protected:
    static void Pair(wuq_Oper_r* s, wuq_Oper_r* e)
    {
        s->partner = e;
        e->partner = s;
    }
    static void* MapOf(hash_Table_r* map, void* obj)
    {
        hash_Entry_r* e = hash_FindRef(map, obj);
        return e != nullptr ? hash_GetEntryVal(e) : nullptr;
    }
    // A procedure with a body and a function class.
    wuq_Proc_r* NewProc(const char* name)
    {
        wuq_Proc_r* p = NewTestProc(module, name);
        ((wuq_Obj_r*)p->proc_obj)->cls = wuq_NewClassFunc(wuq_SInt32Class, WUQ_FUNC_SIMPLE);
        wuq_InitProcOper(p);
        return p;
    }
    static std::string Name(void* obj) { return wuq_GetObjSymbolNameString(obj); }
    // Drops the copy links the import left in the source operations.
    static void ClearSlots(wuq_Proc_r* p)
    {
        for (wuq_Oper_r* x = wuq_AsOper(p->start_oper); x != nullptr; x = x->next)
            x->temp_attr[kSlot] = nullptr;
    }
};

// The callee f (p < 0 ? (x = 7) : p) is inlined into g, which passes a and returns the result.
// The copy must keep block locality and use counts, compute what f computes, leave f untouched,
// and end with every lexical block of g's operations and objects owned by g, nested as in f.
TEST_F(WuqImportTest, InlinedBodyKeepsBlocksUsesAndLexicalTree)
{
    const struct {
        uint64_t arg;
        long ret;
    } cases[] = {{3, 3}, {(uint64_t)-5, 7}};
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.ret);
        consts.clear();
        init.clear();
        // Callee.
        wuq_Proc_r* f = NewProc(tc.ret == 3 ? "f1" : "f2");
        proc = f;
        last = f->start_oper;
        void* p = wuq_NewParamObj("p", wuq_SInt32Class, f);
        void* x = Var("x");
        void* f_root = wuq_NewLexicalBlock(nullptr, f);
        void* f_inner = wuq_NewLexicalBlock(f_root, f);
        state_SetStateValue(f->states, WUQ_PROC_STATE_LEX_BLOCKS, 1);
        ((wuq_Obj_r*)x)->lex_block = f_inner;
        wuq_Oper_r* fs = wuq_AsOper(f->start_oper);
        wuq_Oper_r* r = Read(p);
        r->lex_block = f_root;
        wuq_Oper_r* cmp = Cmp(r, Const(0));
        wuq_Oper_r* l1 = Label();
        wuq_Oper_r* l2 = Label();
        wuq_Oper_r* br = Branch(cmp, l1, l2);
        Pair(fs, br);
        Place(l1);
        wuq_Oper_r* c7 = Const(7);
        Write(x, c7)->lex_block = f_inner;
        wuq_Oper_r* ret1 = Add(wuq_MakeOperReturn(c7, last));
        ret1->lex_block = f_inner;
        Pair(l1, ret1);
        Place(l2);
        wuq_Oper_r* rp = Read(p);
        rp->lex_block = f_root;
        wuq_Oper_r* ret2 = Ret(rp);
        ret2->lex_block = f_root;
        Pair(l2, ret2);
        ASSERT_EQ(CheckBlocks(), "");
        std::vector<unsigned> f_names = Names();
        std::vector<int> f_uses;
        for (wuq_Oper_r* o = fs; o != nullptr; o = o->next)
            f_uses.push_back(o->use_count);

        // Caller.
        wuq_Proc_r* g = NewProc(tc.ret == 3 ? "g1" : "g2");
        proc = g;
        last = g->start_oper;
        void* g_root = wuq_NewLexicalBlock(nullptr, g);
        state_SetStateValue(g->states, WUQ_PROC_STATE_LEX_BLOCKS, 1);
        void* res = Var("res");
        hash_Table_r* map = wuq_ImportProcAutoObjs(f, g, nullptr, 1, 1);
        ASSERT_EQ(hash_GetTableCount(map), 2u); // p and x, each once
        void* p2 = MapOf(map, p);
        void* x2 = MapOf(map, x);
        ASSERT_NE(p2, nullptr);
        ASSERT_NE(x2, nullptr);
        init[x2] = 0;
        wuq_Oper_r* gs = wuq_AsOper(g->start_oper);
        Write(p2, Const(tc.arg))->lex_block = g_root;
        wuq_Oper_r* pre = wuq_AsOper(last);
        wuq_Oper_r* cont = Label();
        wuq_Oper_r* b0 = wuq_AsOper(wuq_ImportBlock(fs, g, map, 1, res, cont, kSlot));
        wuq_Oper_r* b1 = wuq_AsOper(wuq_ImportBlock(l1, g, map, 1, res, cont, kSlot));
        wuq_Oper_r* b2 = wuq_AsOper(wuq_ImportBlock(l2, g, map, 1, res, cont, kSlot));
        EXPECT_EQ(b0->name, WUQ_OPER_ENTER);
        EXPECT_EQ(fs->temp_attr[kSlot], b0);
        // The inliner points the copied branch at the copied blocks.
        for (wuq_LabelEntry_r* e = wuq_GetOperLabelList(b0->partner); e != nullptr; e = e->next)
            e->label = wuq_AsOper(e->label->temp_attr[kSlot]);
        last = pre;
        wuq_Oper_r* jump = End(b0);
        Pair(gs, jump);
        wuq_LinkOpers(jump, b0);
        wuq_LinkOpers(b0->partner, b1);
        wuq_LinkOpers(b1->partner, b2);
        last = b2->partner;
        EXPECT_EQ(b1->partner->name, WUQ_OPER_END);
        EXPECT_EQ(b1->partner->arg2, cont);
        EXPECT_EQ(b1->partner->prev->name, WUQ_OPER_WRITE);
        EXPECT_EQ(b1->partner->prev->arg1, res);
        Place(cont);
        wuq_Oper_r* rr = Read(res);
        rr->lex_block = g_root;
        wuq_Oper_r* gret = Ret(rr);
        gret->lex_block = g_root;
        Pair(cont, gret);
        wuq_CorrectProcLexBlocksAfterImport(g, nullptr, nullptr, map, 0);

        EXPECT_EQ(CheckBlocks(), "");
        EXPECT_EQ(Exec().ret, tc.ret);
        for (wuq_Oper_r* o = wuq_AsOper(g->start_oper); o != nullptr; o = o->next) {
            EXPECT_EQ(wuq_GetOperProc(o), g);
            if (o->lex_block != nullptr) {
                EXPECT_EQ(wuq_GetLexBlockProc(o->lex_block), g);
            }
            if (wuq_IsOperArg1Obj(o)) {
                EXPECT_EQ(((wuq_Obj_r*)o->arg1)->owner, g);
            }
        }
        void* x_blk = ((wuq_Obj_r*)x2)->lex_block;
        ASSERT_NE(x_blk, nullptr);
        EXPECT_EQ(wuq_GetLexBlockProc(x_blk), g);
        void* r_blk = wuq_AsOper(r->temp_attr[kSlot])->lex_block;
        EXPECT_EQ(wuq_GetLexBlockParent(x_blk), r_blk); // nesting of f kept
        EXPECT_EQ(wuq_GetLexBlockParent(r_blk), nullptr);

        // The callee is unchanged.
        ClearSlots(f);
        proc = f;
        EXPECT_EQ(CheckBlocks(), "");
        EXPECT_EQ(Names(), f_names);
        std::vector<int> uses_after;
        for (wuq_Oper_r* o = fs; o != nullptr; o = o->next)
            uses_after.push_back(o->use_count);
        EXPECT_EQ(uses_after, f_uses);
        EXPECT_EQ(((wuq_Obj_r*)x)->lex_block, f_inner);
        hash_DeleteTable(map);
    }
}

// Copies of CALL keep every argument, each copied argument counted once per slot; when both
// procedures keep operation graphs, the copies get their data-flow edges and node cross links.
TEST_F(WuqImportTest, CallArgumentsUseCountsAndGraphLinksAreCopied)
{
    for (bool graphs : {false, true}) {
        SCOPED_TRACE(graphs);
        wuq_Proc_r* f = NewProc(graphs ? "f1" : "f2");
        proc = f;
        last = f->start_oper;
        wuq_Oper_r* fs = wuq_AsOper(f->start_oper);
        wuq_Oper_r* a = Const(1);
        wuq_Oper_r* b = Const(2);
        wuq_Oper_r* call = Call({a, b, a});
        wuq_Oper_r* ret = Ret(call);
        Pair(fs, ret);
        wuq_Proc_r* g = NewProc(graphs ? "g1" : "g2");
        if (graphs) {
            wuq_CreateProcGraph(f);
            wuq_CreateProcGraph(g);
        }
        hash_Table_r* map = wuq_ImportProcAutoObjs(f, g, nullptr, 0, 0);
        wuq_Oper_r* cs = wuq_AsOper(wuq_ImportBlock(fs, g, map, 0, nullptr, nullptr, kSlot));
        wuq_Oper_r* a2 = wuq_AsOper(a->temp_attr[kSlot]);
        wuq_Oper_r* b2 = wuq_AsOper(b->temp_attr[kSlot]);
        wuq_Oper_r* call2 = wuq_AsOper(call->temp_attr[kSlot]);
        EXPECT_EQ(cs->name, WUQ_OPER_START);
        EXPECT_EQ(cs->partner->name, WUQ_OPER_RETVAL);
        EXPECT_EQ(cs->partner->arg1, call2);
        EXPECT_EQ(a2->use_count, 2);
        EXPECT_EQ(b2->use_count, 1);
        EXPECT_EQ(call2->use_count, 1);
        EXPECT_EQ(call2->arg1, callee);
        EXPECT_NE(call2->ident_num, call->ident_num);
        std::vector<wuq_Oper_r*> args;
        for (auto* e = (wuq_ArgEntry_r*)call2->arg2; e != nullptr; e = e->next) {
            EXPECT_EQ(mem_GetEntryPool(e), g->arg_list_pool);
            EXPECT_EQ(e->df_edge != nullptr, graphs);
            if (e->df_edge != nullptr) {
                EXPECT_EQ(graph_GetEdgeNode(e->df_edge, GRAPH_DIR_PRED), e->arg);
                EXPECT_EQ(graph_GetEdgeNode(e->df_edge, GRAPH_DIR_SUCC), call2);
            }
            args.push_back(e->arg);
        }
        EXPECT_EQ(args, (std::vector<wuq_Oper_r*>{a2, b2, a2}));
        EXPECT_EQ(a->use_count, 2);
        if (graphs) {
            EXPECT_EQ(graph_GetNodeCopy(call2), call);
            EXPECT_EQ(graph_GetNodeCopy(call), call2);
            wuq_DeleteProcGraph(g);
            wuq_DeleteProcGraph(f);
        }
        hash_DeleteTable(map);
        ClearSlots(f);
    }
}

// The names of imported user objects: by call site, by source procedure, and on a clash.
TEST_F(WuqImportTest, ImportedUserObjectsAreNamedByCallSiteOrProcedure)
{
    obj_copy_num = 0;
    wuq_Proc_r* f = proc;
    void* x = wuq_NewUserAutoObj("x", wuq_SInt32Class, f);
    void* v = wuq_NewVirtObj(wuq_SInt32Class, f);
    wuq_Proc_r* g = NewProc("g");
    wuq_Oper_r* site = wuq_AsOper(g->start_oper);
    const struct {
        int site; // -1: no call site
        const char* want;
    } cases[] = {
        {12, "x_inline12"}, {13, "x_inline13"}, {-1, "x_f"}, {12, "x_inline12_0"}, {-1, "x_f_1"},
    };
    for (size_t i = 0; i < std::size(cases); i++) {
        SCOPED_TRACE(i);
        if (i == 3) wuq_NewUserAutoObj("x", wuq_SInt32Class, g); // clashes from now on
        if (cases[i].site >= 0) wuq_SetOperIdentNum(site, cases[i].site);
        hash_Table_r* map = wuq_ImportProcAutoObjs(f, g, cases[i].site >= 0 ? site : nullptr, 0, 0);
        EXPECT_EQ(hash_GetTableCount(map), 2u);
        EXPECT_EQ(Name(MapOf(map, x)), cases[i].want);
        void* v2 = MapOf(map, v);
        ASSERT_NE(v2, nullptr);
        EXPECT_NE(((wuq_Obj_r*)v2)->marks_a & WUQ_OBJA_VIRT, 0u);
        EXPECT_EQ(((wuq_Obj_r*)v2)->owner, g);
        hash_DeleteTable(map);
    }
    EXPECT_EQ(obj_copy_num, 2);
}

// Parameters become parameters of the target (or user objects), with marks and procedure class.
TEST_F(WuqImportTest, ParametersAndMarksAreCopied)
{
    wuq_Proc_r* f = proc;
    wuq_Obj_r* p = (wuq_Obj_r*)wuq_NewParamObj("p", wuq_SInt32Class, f);
    p->marks_a |= WUQ_OBJA_VOLATILE | WUQ_OBJA_CONST | WUQ_OBJA_SRC_NAME;
    p->marks_d |= WUQ_OBJD_ADDR_TAKEN | WUQ_OBJD_IMPORT_MARK27;
    p->align = 8;
    for (int as_user : {0, 1}) {
        for (int copy_marks : {0, 1}) {
            SCOPED_TRACE(as_user * 2 + copy_marks);
            wuq_Proc_r* g = NewProc("g");
            hash_Table_r* map = wuq_ImportProcAutoObjs(f, g, nullptr, as_user, copy_marks);
            wuq_Obj_r* q = (wuq_Obj_r*)MapOf(map, p);
            ASSERT_NE(q, nullptr);
            EXPECT_EQ(Name(q), "p");
            EXPECT_EQ((q->marks_a & WUQ_OBJA_PARAM) != 0, !as_user);
            EXPECT_EQ(g->param_count, as_user ? 0u : 1u);
            EXPECT_NE(q->marks_a & WUQ_OBJA_VOLATILE, 0u);
            EXPECT_EQ((q->marks_a & WUQ_OBJA_CONST) != 0, !copy_marks);
            EXPECT_EQ((q->marks_d & WUQ_OBJD_IMPORT_MARK29) != 0, copy_marks != 0);
            EXPECT_EQ((q->marks_d & WUQ_OBJD_IMPORT_MARK31) != 0, copy_marks != 0);
            EXPECT_NE(q->marks_d & WUQ_OBJD_ADDR_TAKEN, 0u);
            EXPECT_NE(q->marks_d & WUQ_OBJD_IMPORT_MARK27, 0u);
            EXPECT_EQ(q->align, 8);
            hash_DeleteTable(map);
        }
    }
    wuq_ObjLangInfo_r info;
    wuq_FillObjLangInfo(&info, p);
    void* o = wuq_NewUserAutoObj("o", wuq_SInt32Class, f);
    wuq_CopyObjLangInfo(o, &info);
    EXPECT_EQ(((wuq_Obj_r*)o)->marks_a, p->marks_a);
    EXPECT_EQ(((wuq_Obj_r*)o)->marks_c, p->marks_c);
    EXPECT_EQ(wuq_ImportAutoObj(p, f, 1), nullptr);
    EXPECT_EQ(Name(wuq_ImportAutoObj(wuq_NewVirtObj(wuq_SInt32Class, f), f, 2)), "VIRT");
}

// A local array of variable length gets a class whose length is the copied length object, in
// objects and in the operations that use it.
TEST_F(WuqImportTest, VariableLengthClassesFollowTheCopiedLength)
{
    wuq_Proc_r* f = proc;
    void* n = wuq_NewUserAutoObj("n", wuq_SInt32Class, f);
    void* vla = wuq_NewClassVLA(wuq_SInt32Class, n);
    void* arr = wuq_NewUserAutoObj("arr", vla, f);
    void* ptr = wuq_NewUserAutoObj("ptr", wuq_GetPointerClass(vla), f);
    void* fixed = wuq_NewUserAutoObj("k", wuq_NewClassArray(wuq_SInt32Class, 4), f);
    wuq_Oper_r* fs = wuq_AsOper(f->start_oper);
    wuq_Oper_r* rd = Read(ptr);
    Pair(fs, Ret(Const(0)));

    hash_Table_r* set = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_NONE, nullptr);
    wuq_GetVLAClassObjs(rd, set);
    EXPECT_EQ(hash_GetTableCount(set), 1u);
    EXPECT_NE(hash_FindRef(set, n), nullptr);
    hash_DeleteTable(set);

    wuq_Proc_r* g = NewProc("g");
    hash_Table_r* map = wuq_ImportProcAutoObjs(f, g, nullptr, 0, 0);
    void* n2 = MapOf(map, n);
    void* arr_cls = ((wuq_Obj_r*)MapOf(map, arr))->cls;
    EXPECT_NE(arr_cls, vla);
    EXPECT_EQ(wuq_GetArrayClassLengthObj(arr_cls), n2);
    EXPECT_EQ(wuq_GetArrayClassElemClass(arr_cls), wuq_SInt32Class);
    void* ptr_cls = ((wuq_Obj_r*)MapOf(map, ptr))->cls;
    EXPECT_EQ(wuq_GetArrayClassLengthObj(wuq_GetPointerClassBaseClass(ptr_cls)), n2);
    EXPECT_EQ(wuq_GetPointerClassBaseClass(ptr_cls), arr_cls); // one class per length object
    EXPECT_EQ(((wuq_Obj_r*)n2)->vla_class, arr_cls);
    EXPECT_EQ(((wuq_Obj_r*)MapOf(map, fixed))->cls, ((wuq_Obj_r*)fixed)->cls);
    wuq_Oper_r* cs = wuq_AsOper(wuq_ImportBlock(fs, g, map, 0, nullptr, nullptr, kSlot));
    wuq_Oper_r* rd2 = wuq_AsOper(rd->temp_attr[kSlot]);
    EXPECT_EQ(cs->next, rd2);
    EXPECT_EQ(rd2->arg1, MapOf(map, ptr));
    EXPECT_EQ(wuq_GetArrayClassLengthObj(wuq_GetPointerClassBaseClass(rd2->cls)), n2);
    EXPECT_EQ(wuq_GetArrayClassLengthObj(wuq_GetPointerClassBaseClass(rd->cls)), n);
    hash_DeleteTable(map);
    ClearSlots(f);
}

// Procedure statics move to module scope, following initialisers that hold addresses of other
// statics; a cycle of two statics moves without looping.
TEST_F(WuqImportTest, ProcedureStaticsMoveToModuleScope)
{
    wuq_Module_r* m = (wuq_Module_r*)module;
    void* pcls = wuq_GetPointerClass(wuq_SInt32Class);
    wuq_Obj_r* a = (wuq_Obj_r*)wuq_NewStaticObj("a", pcls, proc, WUQ_SCOPE_PROC, 0);
    wuq_Obj_r* b = (wuq_Obj_r*)wuq_NewStaticObj("b", pcls, proc, WUQ_SCOPE_PROC, 0);
    wuq_Obj_r* c = (wuq_Obj_r*)wuq_NewStaticObj("c", pcls, proc, WUQ_SCOPE_PROC, 0);
    auto init_with = [&](wuq_Obj_r* o, wuq_Obj_r* to) {
        o->def.ref = wuq_MakeConstAddrObj(to, pcls);
        o->marks_a =
            (o->marks_a & ~WUQ_OBJA_DEF_MASK) | (WUQ_OBJ_DEFINED_INIT << WUQ_OBJA_DEF_SHIFT);
    };
    init_with(a, b);
    init_with(b, a);
    auto scope = [](wuq_Obj_r* o) {
        return (o->marks_a & WUQ_OBJA_SCOPE_MASK) >> WUQ_OBJA_SCOPE_SHIFT;
    };
    wuq_ExpandProcStaticObjScope(a);
    EXPECT_EQ(scope(a), WUQ_SCOPE_MODULE);
    EXPECT_EQ(scope(b), WUQ_SCOPE_MODULE);
    EXPECT_EQ(a->owner, m);
    EXPECT_EQ(m->last_obj, b);
    EXPECT_EQ(proc->first_static_obj, c);
    EXPECT_EQ(proc->last_static_obj, c);
    EXPECT_EQ(c->prev, nullptr);
    wuq_ExpandProcStaticObjsScope(proc);
    EXPECT_EQ(proc->first_static_obj, nullptr);
    EXPECT_EQ(m->last_obj, c);
    EXPECT_EQ(scope(c), WUQ_SCOPE_MODULE);
    EXPECT_EQ(c->prev, b);
}

} // namespace

namespace {

// Whether a callee may be imported at a call: variadic and argument-count checks under strict,
// the returned value, and argument against parameter classes.
TEST_F(WuqImportTest, CalleesAreAcceptedOnlyWhenTheCallFits)
{
    void* st8 = wuq_NewClassStruct("s8", 0, 8);
    wuq_NewField("a", st8, wuq_SInt64Class, 0);
    void* i32 = wuq_SInt32Class;
    void* i64 = wuq_SInt64Class;
    const struct {
        const char* what;
        wuq_FuncType_r kind;
        void* ret;
        std::vector<void*> params;
        std::vector<void*> args;
        bool used;
        void* call_cls; // null: the callee's return class
        int strict, type_control;
        unsigned want;
        int state;             // a procedure state of the callee to set, or 0
        unsigned inline_state; // of the called procedure object
    } cases[] = {
        // clang-format off
        {"plain", WUQ_FUNC_SIMPLE, i32, {i32}, {i32}, true, nullptr, 1, 0, 1, 0, 0},
        {"variadic strict", WUQ_FUNC_VARARG, i32, {i32}, {i32}, false, nullptr, 1, 0, 0, 0, 0},
        {"variadic", WUQ_FUNC_VARARG, i32, {i32}, {i32}, false, nullptr, 0, 0, 1, 0, 0},
        {"2 args for 3 strict", WUQ_FUNC_SIMPLE, i32, {i32, i32, i32}, {i32, i32}, false, nullptr, 1, 0, 0, 0, 0},
        {"2 args for 3", WUQ_FUNC_SIMPLE, i32, {i32, i32, i32}, {i32, i32}, false, nullptr, 0, 0, 1, 0, 0},
        {"void used", WUQ_FUNC_SIMPLE, wuq_VoidClass, {}, {}, true, i32, 0, 0, 0, 0, 0},
        {"void unused", WUQ_FUNC_SIMPLE, wuq_VoidClass, {}, {}, false, nullptr, 0, 0, 1, 0, 0},
        {"struct into long", WUQ_FUNC_SIMPLE, st8, {}, {}, true, i64, 0, 0, 0, 0, 0},
        {"int for long, type control", WUQ_FUNC_KR, i32, {i64}, {i32}, false, nullptr, 0, 1, 0, 0, 0},
        {"int for long, prototyped pair", WUQ_FUNC_SIMPLE, i32, {i64, i32}, {i32, i32}, false, nullptr, 0, 0, 0, 0, 0},
        {"int for long, old style pair", WUQ_FUNC_KR, i32, {i64, i32}, {i32, i32}, false, nullptr, 0, 0, 1, 0, 0},
        {"marked 2, inline 3", WUQ_FUNC_SIMPLE, i32, {}, {}, false, nullptr, 0, 0, 1, 2, 3},
        {"marked 2, inline 1", WUQ_FUNC_SIMPLE, i32, {}, {}, false, nullptr, 0, 0, 0, 2, 1},
        {"marked 2 strict", WUQ_FUNC_SIMPLE, i32, {}, {}, false, nullptr, 1, 0, 0, 2, 3},
        {"marked 4", WUQ_FUNC_SIMPLE, i32, {}, {}, false, nullptr, 0, 0, 1, 4, 0},
        {"marked 4 strict", WUQ_FUNC_SIMPLE, i32, {}, {}, false, nullptr, 1, 0, 0, 4, 0},
        {"marked 34", WUQ_FUNC_SIMPLE, i32, {}, {}, false, nullptr, 0, 0, 0, 34, 0},
        // clang-format on
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        scr_SetBoolOption("inline_type_control", (unsigned)tc.type_control);
        wuq_Proc_r* f = NewProc(tc.what);
        wuq_Obj_r* fo = (wuq_Obj_r*)f->proc_obj;
        fo->cls = wuq_NewClassFunc(tc.ret, tc.kind);
        for (void* pc : tc.params)
            wuq_NewParamObj("p", pc, f);
        fo->def.ref = f;
        if (tc.state != 0) state_SetStateValue(f->states, tc.state, 1);
        fo->marks_b |= tc.inline_state << WUQ_OBJB_INLINE_SHIFT;
        fo->marks_a =
            (fo->marks_a & ~WUQ_OBJA_DEF_MASK) | (WUQ_OBJ_DEFINED_PROC << WUQ_OBJA_DEF_SHIFT);
        list_Unit_r* l = list_New(nullptr);
        for (void* ac : tc.args)
            list_InsRefDir(l, 0, Add(wuq_MakeOperConst(wuq_MakeConstIntHost(ac, 1), last)));
        wuq_Oper_r* call = Add(wuq_MakeOperCallWithArgs(fo, 1, l, last));
        list_DeleteDir(l, 0);
        if (tc.call_cls != nullptr) call->cls = tc.call_cls;
        if (tc.used) call->use_count = 1;
        EXPECT_EQ(wuq_IsProcCanBeImported(call, nullptr, 0, tc.strict), tc.want);
        EXPECT_EQ(wuq_IsProcCanBeImported(call, f, 0, tc.strict), tc.want);
        call->use_count = 0;
    }
    scr_SetBoolOption("inline_type_control", 0);

    // A call through a pointer, or of a procedure object without a body, names no callee.
    wuq_Proc_r* f = NewProc("h");
    wuq_Obj_r* fo = (wuq_Obj_r*)f->proc_obj;
    wuq_Oper_r* call = Add(wuq_MakeOperCallWithArgs(fo, 1, nullptr, last));
    fo->marks_a &= ~WUQ_OBJA_DEF_MASK; // declared only
    EXPECT_EQ(wuq_IsProcCanBeImported(call, nullptr, 0, 0), 0u);
    fo->def.ref = f;
    fo->marks_a |= WUQ_OBJ_DEFINED_PROC << WUQ_OBJA_DEF_SHIFT;
    EXPECT_EQ(wuq_IsProcCanBeImported(call, nullptr, 0, 0), 1u);
    wuq_Oper_r* ptr = Add(wuq_MakeOperObjPtr(fo, last));
    wuq_Oper_r* icall = Add(wuq_MakeOperCallWithArgs(ptr, 0, nullptr, last));
    EXPECT_EQ(wuq_IsProcCanBeImported(icall, nullptr, 0, 0), 0u);
    EXPECT_EQ(wuq_IsProcCanBeImported(icall, f, 0, 0), 1u);
}

} // namespace
