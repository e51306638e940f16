// Objects: constructors of every scope and kind, the combined automatic sequence, deletion,
// parameter editing, scope conversions and the optimiser's queries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/vusko_options.h"
#include "support/scr.h"
#include "wuq/tests/wuq_core_fixture.h"
#include "wuq/wuq_const.h"
#include "wuq/wuq_objname.h"

class WuqObject : public WuqCoreTest {
public:
    void* module = nullptr;
    wuq_Proc_r* proc = nullptr;

    void SetUp() override
    {
        WuqCoreTest::SetUp();
        module = wuq_NewModule("a.c", WUQ_LANG_C);
        proc = NewProc("f", WUQ_FUNC_SIMPLE);
    }

protected:
    wuq_Proc_r* NewProc(const char* name, wuq_FuncType_r kind)
    {
        void* func = wuq_NewClassFunc(wuq_VoidClass, kind);
        void* obj = wuq_NewStaticObj(name, func, module, WUQ_SCOPE_GLOBAL, 0);
        return (wuq_Proc_r*)wuq_NewProc(obj, 0, 0);
    }

    // Names along the next links from the first parameter, virtual objects as "#n".
    std::vector<std::string> Forward() const
    {
        std::vector<std::string> out;
        for (wuq_Obj_r* o = (wuq_Obj_r*)proc->first_param; o != nullptr; o = (wuq_Obj_r*)o->next)
            out.push_back(o->sym_name ? o->sym_name : "#" + std::to_string(o->def.num));
        return out;
    }
    std::vector<std::string> Backward() const
    {
        void* last = proc->last_virt_obj   ? proc->last_virt_obj
                     : proc->last_user_obj ? proc->last_user_obj
                                           : proc->last_param;
        std::vector<std::string> out;
        for (wuq_Obj_r* o = (wuq_Obj_r*)last; o != nullptr; o = (wuq_Obj_r*)o->prev)
            out.insert(out.begin(), o->sym_name ? o->sym_name : "#" + std::to_string(o->def.num));
        return out;
    }
    static wuq_Obj_r* O(void* obj) { return (wuq_Obj_r*)obj; }
};

TEST_F(WuqObject, ConstructorsOfEveryScopeAndKind)
{
    wuq_Module_r* m = (wuq_Module_r*)module;
    struct Case {
        const char* what;
        void* (*make)(WuqObject* t, const char* name);
        mem_Pool_r* (*pool)(WuqObject* t);
        uint32_t marks_a; // scope and kind marks expected
        bool named;
        void* (*owner)(WuqObject* t);
        void* (*proc_of)(WuqObject* t);
    } cases[] = {
        {"global",
         [](WuqObject* t, const char* n) {
             return wuq_NewStaticObj(n, wuq_SInt32Class, t->module, WUQ_SCOPE_GLOBAL, 0);
         },
         [](WuqObject* t) { return ((wuq_Module_r*)t->module)->obj_pool; }, 0, true,
         [](WuqObject* t) { return t->module; }, [](WuqObject*) -> void* { return nullptr; }},
        {"extern",
         [](WuqObject* t, const char* n) {
             return wuq_NewStaticObj(n, wuq_SInt32Class, t->module, WUQ_SCOPE_GLOBAL, 1);
         },
         [](WuqObject* t) { return ((wuq_Module_r*)t->module)->obj_pool; }, WUQ_OBJA_EXTERN, true,
         [](WuqObject* t) { return t->module; }, [](WuqObject*) -> void* { return nullptr; }},
        {"module static",
         [](WuqObject* t, const char* n) {
             return wuq_NewStaticObj(n, wuq_SInt32Class, t->module, WUQ_SCOPE_MODULE, 0);
         },
         [](WuqObject* t) { return ((wuq_Module_r*)t->module)->obj_pool; }, 1u << 28, true,
         [](WuqObject* t) { return t->module; }, [](WuqObject*) -> void* { return nullptr; }},
        {"procedure static",
         [](WuqObject* t, const char* n) {
             return wuq_NewStaticObj(n, wuq_SInt32Class, t->proc, WUQ_SCOPE_PROC, 0);
         },
         [](WuqObject* t) { return ((wuq_Module_r*)t->module)->obj_pool; }, 2u << 28, true,
         [](WuqObject* t) -> void* { return t->proc; },
         [](WuqObject* t) -> void* { return t->proc; }},
        {"user",
         [](WuqObject* t, const char* n) {
             return wuq_NewUserAutoObj(n, wuq_SInt32Class, t->proc);
         },
         [](WuqObject* t) { return t->proc->auto_obj_pool; }, (2u << 28) | WUQ_OBJA_AUTO, true,
         [](WuqObject* t) -> void* { return t->proc; },
         [](WuqObject* t) -> void* { return t->proc; }},
        {"parameter",
         [](WuqObject* t, const char* n) { return wuq_NewParamObj(n, wuq_SInt32Class, t->proc); },
         [](WuqObject* t) { return t->proc->auto_obj_pool; },
         (2u << 28) | WUQ_OBJA_AUTO | WUQ_OBJA_PARAM, true,
         [](WuqObject* t) -> void* { return t->proc; },
         [](WuqObject* t) -> void* { return t->proc; }},
        {"virtual",
         [](WuqObject* t, const char* n) {
             return wuq_NewAutoObj(n, wuq_SInt32Class, t->proc, WUQ_AUTO_OBJ_VIRT);
         },
         [](WuqObject* t) { return t->proc->auto_obj_pool; },
         (2u << 28) | WUQ_OBJA_AUTO | WUQ_OBJA_VIRT, false,
         [](WuqObject* t) -> void* { return t->proc; },
         [](WuqObject* t) -> void* { return t->proc; }},
        {"static virtual",
         [](WuqObject* t, const char* n) {
             return wuq_NewStaticVirtObj(n, wuq_SInt32Class, t->module, WUQ_SCOPE_MODULE);
         },
         [](WuqObject* t) { return ((wuq_Module_r*)t->module)->obj_pool; },
         (1u << 28) | WUQ_OBJA_VIRT, true, [](WuqObject* t) { return t->module; },
         [](WuqObject*) -> void* { return nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        char name[] = "v";
        int32_t id = wuq_GetObjMaxIdentNumber();
        wuq_Obj_r* o = O(c.make(this, name));
        EXPECT_EQ(mem_GetEntryPool(o), c.pool(this));
        EXPECT_EQ(o->marks_a, c.marks_a);
        EXPECT_EQ(o->ident, id);
        EXPECT_EQ(wuq_GetObjMaxIdentNumber(), id + 1);
        if (c.named) {
            EXPECT_STREQ(o->sym_name, "v");
            EXPECT_NE(o->sym_name, name);
        } else {
            EXPECT_EQ(o->sym_name, nullptr);
            EXPECT_STREQ(wuq_GetObjSymbolNameString(o), "");
        }
        EXPECT_EQ(o->cls, wuq_SInt32Class);
        EXPECT_EQ(o->align, 4);
        EXPECT_EQ(o->owner, c.owner(this));
        EXPECT_EQ(wuq_GetObjProc(o), c.proc_of(this));
        EXPECT_EQ(wuq_GetObjModule(o), module);
        EXPECT_EQ((o->marks_b >> 22) & 0xf, 15u);
        EXPECT_EQ(o->marks_c | o->marks_d | o->seq, 0u);
        EXPECT_EQ(o->pack_num, -2);
    }
    // Statics went to their chains: the module's (after the procedure object), the procedure's.
    EXPECT_STREQ(O(proc->first_static_obj)->sym_name, "v");
    EXPECT_EQ(proc->first_static_obj, proc->last_static_obj);
    int n = 0;
    for (wuq_Obj_r* o = O(m->first_obj); o != nullptr; o = O(o->next))
        n++;
    EXPECT_EQ(n, 5); // f, global, extern, module static, static virtual
    EXPECT_EQ(proc->param_count, 1u);
    EXPECT_EQ(proc->user_obj_count, 1u);
    EXPECT_EQ(proc->virt_obj_count, 1u);

    // A function class makes a static of the module a procedure object.
    EXPECT_TRUE(O(proc->proc_obj)->marks_a & WUQ_OBJA_PROC);
    // A null owner is the first module.
    void* late = wuq_NewModule("b.c", WUQ_LANG_C);
    EXPECT_EQ(O(wuq_NewStaticObj("g", wuq_SInt32Class, nullptr, WUQ_SCOPE_GLOBAL, 0))->owner,
              module);
    EXPECT_NE(module, late);
}

TEST_F(WuqObject, AutomaticChainsFormOneSequence)
{
    wuq_NewUserAutoObj("u1", wuq_SInt32Class, proc);
    wuq_NewVirtObj(wuq_SInt32Class, proc);
    wuq_NewParamObj("p1", wuq_SInt32Class, proc);
    wuq_NewUserAutoObj("u2", wuq_SInt32Class, proc);
    wuq_NewParamObj("p2", wuq_SInt32Class, proc);
    wuq_NewVirtObj(wuq_SInt32Class, proc);
    wuq_NewParamObj("p3", wuq_SInt32Class, proc);
    std::vector<std::string> expect = {"p1", "p2", "p3", "u1", "u2", "#0", "#1"};
    EXPECT_EQ(Forward(), expect);
    EXPECT_EQ(Backward(), expect);
    EXPECT_EQ(wuq_GetProcFormalParam(proc, 3), proc->last_param);
    EXPECT_EQ(O(proc->last_param)->def.num, 3u);
    EXPECT_EQ(proc->next_virt_obj_num, 2u);

    // Deleting the only user object in the middle joins its neighbours' chains.
    wuq_Proc_r* g = NewProc("g", WUQ_FUNC_SIMPLE);
    void* gp = wuq_NewParamObj("p", wuq_SInt32Class, g);
    void* gu = wuq_NewUserAutoObj("u", wuq_SInt32Class, g);
    void* gv = wuq_NewVirtObj(wuq_SInt32Class, g);
    wuq_DeleteUserObj(gu);
    EXPECT_EQ(O(gp)->next, gv);
    EXPECT_EQ(O(gv)->prev, gp);
    EXPECT_EQ(g->first_user_obj, nullptr);
    EXPECT_EQ(g->last_user_obj, nullptr);
    EXPECT_EQ(g->user_obj_count, 0u);
    // A new user object goes back between them.
    void* gu2 = wuq_NewUserAutoObj("u", wuq_SInt32Class, g);
    EXPECT_EQ(O(gp)->next, gu2);
    EXPECT_EQ(O(gv)->prev, gu2);
    wuq_DeleteAutoVirtObj(gv);
    EXPECT_EQ(O(gu2)->next, nullptr);
    EXPECT_EQ(g->virt_obj_count, 0u);
    EXPECT_EQ(g->next_virt_obj_num, 1u); // numbers are never reused
    EXPECT_EQ(O(wuq_NewVirtObj(wuq_SInt32Class, g))->def.num, 1u);
}

TEST_F(WuqObject, DeletingReturnsPoolUnits)
{
    wuq_Module_r* m = (wuq_Module_r*)module;
    size_t static_live = m->obj_pool->live;
    size_t auto_live = proc->auto_obj_pool->live;
    void* a = wuq_NewStaticObj("a", wuq_SInt32Class, module, WUQ_SCOPE_GLOBAL, 0);
    void* b = wuq_NewStaticObj("b", wuq_SInt32Class, module, WUQ_SCOPE_MODULE, 0);
    void* c = wuq_NewStaticObj("c", wuq_SInt32Class, proc, WUQ_SCOPE_PROC, 0);
    void* u = wuq_NewUserAutoObj("u", wuq_SInt32Class, proc);
    void* v = wuq_NewVirtObj(wuq_SInt32Class, proc);
    void* p = wuq_NewParamObj("p", wuq_SInt32Class, proc);
    EXPECT_EQ(m->obj_pool->live, static_live + 3);
    EXPECT_EQ(proc->auto_obj_pool->live, auto_live + 3);

    wuq_DeleteGlobalObj(a);
    wuq_DeleteStaticObj(b);
    wuq_DeleteStaticObj(c);
    EXPECT_EQ(m->obj_pool->live, static_live);
    EXPECT_EQ(proc->first_static_obj, nullptr);
    EXPECT_EQ(m->last_obj, proc->proc_obj);
    EXPECT_EQ(O(m->last_obj)->next, nullptr);
    wuq_DeleteUserObj(u);
    wuq_DeleteAutoVirtObj(v);
    wuq_DeleteParamObj(p, proc, 0);
    EXPECT_EQ(proc->auto_obj_pool->live, auto_live);
    EXPECT_EQ(proc->first_param, nullptr);
    EXPECT_EQ(proc->param_count, 0u);
    // The freed unit is taken again.
    EXPECT_EQ(wuq_NewVirtObj(wuq_SInt32Class, proc), p);
}

TEST_F(WuqObject, AggregateLocalsAreAlignedBySize)
{
    void* vla = wuq_NewClassVLA(wuq_SInt8Class, wuq_NewVirtObj(wuq_SInt64Class, proc));
    struct Case {
        void* cls;
        int kind; // 0 user, 1 parameter, 2 extern static, 3 module static
        int32_t align;
    } cases[] = {
        {wuq_NewClassArray(wuq_SInt8Class, 3), 0, 4},
        {wuq_NewClassArray(wuq_SInt8Class, 12), 0, 8},
        {wuq_NewClassArray(wuq_SInt8Class, 1), 0, 1},
        {wuq_NewClassArray(wuq_SInt8Class, 0), 0, 1},
        {wuq_NewClassArray(wuq_Float64Class, 16), 0, 8},
        {wuq_NewClassArray(wuq_Float80Class, 2), 0, 16},
        {vla, 0, 8},
        {wuq_NewClassStruct("s", 0, 2), 3, 2},
        {wuq_NewClassArray(wuq_SInt8Class, 3), 1, 1},
        {wuq_NewClassArray(wuq_SInt8Class, 3), 2, 1},
        {wuq_SInt16Class, 0, 2},
    };
    for (const Case& c : cases) {
        void* o = c.kind == 0 ? wuq_NewUserAutoObj("x", c.cls, proc)
                  : c.kind == 1
                      ? wuq_NewParamObj("x", c.cls, proc)
                      : wuq_NewStaticObj("x", c.cls, module, WUQ_SCOPE_MODULE, c.kind == 2);
        EXPECT_EQ(O(o)->align, c.align) << wuq_GetClassDataSize(c.cls) << " kind " << c.kind;
    }
}

TEST_F(WuqObject, GeneratedNames)
{
    uint32_t counter = wuq_ContextInfo.static_virt_obj_counter;
    void* a = wuq_NewStaticVirtObj("", wuq_SInt32Class, module, WUQ_SCOPE_MODULE);
    void* b = wuq_NewStaticVirtObj(nullptr, wuq_SInt32Class, module, WUQ_SCOPE_MODULE);
    void* c = wuq_NewStaticVirtObj("named", wuq_SInt32Class, module, WUQ_SCOPE_MODULE);
    EXPECT_EQ(std::string(O(a)->sym_name), "__wuq_static_virt_obj" + std::to_string(counter));
    EXPECT_EQ(std::string(O(b)->sym_name), "__wuq_static_virt_obj" + std::to_string(counter + 1));
    EXPECT_STREQ(O(c)->sym_name, "named");
    EXPECT_TRUE(O(c)->marks_a & WUQ_OBJA_VIRT);

    EXPECT_STREQ(
        O(wuq_NewStaticObjInt("#wuqobjtest_s", wuq_SInt32Class, module, WUQ_SCOPE_MODULE, 0))
            ->sym_name,
        ".wuqobjtest_s");
    EXPECT_STREQ(
        O(wuq_NewStaticObjInt("wuqobjtest_s", wuq_SInt32Class, module, WUQ_SCOPE_MODULE, 0))
            ->sym_name,
        ".wuqobjtest_s.2");
    std::string base =
        O(wuq_NewStaticObjInt(nullptr, wuq_SInt32Class, module, WUQ_SCOPE_MODULE, 0))->sym_name;
    EXPECT_EQ(base.rfind(".wuq_static_obj", 0), 0u);
    std::string pbase =
        O(wuq_NewProcObjInt("", wuq_VoidFuncClass, module, WUQ_SCOPE_MODULE, 0))->sym_name;
    EXPECT_EQ(pbase.rfind(".proc_obj", 0), 0u);
}

TEST_F(WuqObject, ParameterObjectsRebuildTheProcedureClass)
{
    void* old_cls = O(proc->proc_obj)->cls;
    wuq_NewAutoObj("a", wuq_SInt32Class, proc, WUQ_AUTO_OBJ_PARAM);
    wuq_NewAutoObj("b", wuq_Float64Class, proc, WUQ_AUTO_OBJ_PARAM);
    void* cls = O(proc->proc_obj)->cls;
    EXPECT_NE(cls, old_cls);
    ASSERT_EQ(wuq_GetClassFuncNumParams(cls), 2u);
    void* p = wuq_GetClassFuncFirstParam(cls);
    EXPECT_EQ(wuq_GetParamClass(p), wuq_SInt32Class);
    EXPECT_EQ(wuq_GetParamClass(wuq_GetClassFuncNextParam(p)), wuq_Float64Class);
    // wuq_NewParamObj leaves the class alone.
    wuq_NewParamObj("c", wuq_SInt8Class, proc);
    EXPECT_EQ(O(proc->proc_obj)->cls, cls);
    EXPECT_EQ(wuq_GetProcNumArgs(proc), 3u);

    // Old-style classes are never rebuilt.
    wuq_Proc_r* kr = NewProc("kr", WUQ_FUNC_KR);
    void* kr_cls = O(kr->proc_obj)->cls;
    wuq_NewAutoObj("a", wuq_SInt32Class, kr, WUQ_AUTO_OBJ_PARAM);
    EXPECT_EQ(O(kr->proc_obj)->cls, kr_cls);
    EXPECT_EQ(wuq_CorrectProcObjClassByParamsObjsClasses(kr), nullptr);
}

TEST_F(WuqObject, ReplacingAndDeletingParameters)
{
    void* p1 = wuq_NewParamObj("p1", wuq_SInt32Class, proc);
    void* p2 = wuq_NewParamObj("p2", wuq_SInt32Class, proc);
    void* p3 = wuq_NewParamObj("p3", wuq_SInt32Class, proc);
    wuq_NewUserAutoObj("u", wuq_SInt32Class, proc);

    void* n2 = wuq_ReplaceParamObj(p2, wuq_Float64Class, proc, 1);
    EXPECT_EQ(O(n2)->def.num, 2u);
    EXPECT_EQ(O(n2)->cls, wuq_Float64Class);
    EXPECT_EQ(O(n2)->align, 8);
    EXPECT_TRUE(O(n2)->marks_a & WUQ_OBJA_PARAM);
    EXPECT_EQ(O(p1)->next, n2);
    EXPECT_EQ(O(p3)->prev, n2);
    std::vector<std::string> expect = {"p1", "p2", "p3", "u"};
    EXPECT_EQ(Forward(), expect);
    EXPECT_EQ(Backward(), expect);

    // The ends of the parameter chain follow a replacement.
    void* n3 = wuq_ReplaceParamObj(p3, wuq_SInt32Class, proc, 0);
    EXPECT_EQ(proc->last_param, n3);
    wuq_DeleteReplacedParamObj(p3);
    void* n1 = wuq_ReplaceParamObj(p1, wuq_SInt32Class, proc, 1);
    EXPECT_EQ(proc->first_param, n1);
    EXPECT_EQ(Forward(), expect);
    EXPECT_EQ(Backward(), expect);

    wuq_DeleteParamObj(n2, proc, 0);
    EXPECT_EQ(O(n3)->def.num, 2u);
    EXPECT_EQ(O(n1)->next, n3);
    EXPECT_EQ(O(n3)->prev, n1);
    EXPECT_EQ(proc->param_count, 2u);
    expect = {"p1", "p3", "u"};
    EXPECT_EQ(Forward(), expect);
    EXPECT_EQ(Backward(), expect);
    wuq_DeleteParamObj(n1, proc, 0);
    EXPECT_EQ(proc->first_param, n3);
    EXPECT_EQ(O(n3)->def.num, 1u);
}

TEST_F(WuqObject, DeletingTheLastNamedParameterOfAVarargProcedure)
{
    struct Case {
        wuq_FuncType_r kind;
        wuq_FuncType_r after;
    } cases[] = {{WUQ_FUNC_VARARG, WUQ_FUNC_SIMPLE}, {WUQ_FUNC_KR_VARARG, WUQ_FUNC_KR}};
    for (const Case& c : cases) {
        wuq_Proc_r* p = NewProc("v", c.kind);
        void* a = wuq_NewParamObj("a", wuq_SInt32Class, p);
        void* b = wuq_NewParamObj("b", wuq_SInt32Class, p);
        EXPECT_FALSE(wuq_IsObjParamBeforeEllipsis(a));
        EXPECT_TRUE(wuq_IsObjParamBeforeEllipsis(b));
        void* before = O(p->proc_obj)->cls;
        wuq_DeleteParamObj(a, p, 1); // not the last: the class stays
        EXPECT_EQ(O(p->proc_obj)->cls, before);
        wuq_DeleteParamObj(b, p, 1);
        EXPECT_EQ(wuq_GetClassFuncType(O(p->proc_obj)->cls), c.after);
        EXPECT_EQ(wuq_GetClassFuncNumParams(O(p->proc_obj)->cls), 0u);
    }
    EXPECT_FALSE(wuq_IsObjParamBeforeEllipsis(wuq_NewParamObj("x", wuq_SInt32Class, proc)));
}

TEST_F(WuqObject, AdjustedParameterSwapsNamesClassesAndMarks)
{
    wuq_Obj_r* prm = O(wuq_NewParamObj("n", wuq_SInt8Class, proc));
    prm->marks_d |= WUQ_OBJD_ADDR_TAKEN | WUQ_OBJD_WRITTEN;
    prm->marks_a |= WUQ_OBJA_SRC_NAME;
    prm->seq = 42;
    wuq_Obj_r* obj = O(wuq_NewObjForAdjustedParamObj(prm, wuq_SInt32Class));
    EXPECT_STREQ(prm->sym_name, "n.adj");
    EXPECT_STREQ(obj->sym_name, "n");
    EXPECT_EQ(prm->cls, wuq_SInt32Class);
    EXPECT_EQ(obj->cls, wuq_SInt8Class);
    EXPECT_EQ(prm->align, 4);
    EXPECT_EQ(obj->align, 1);
    EXPECT_EQ(obj->marks_d & (WUQ_OBJD_ADDR_TAKEN | WUQ_OBJD_WRITTEN | WUQ_OBJD_READ),
              WUQ_OBJD_ADDR_TAKEN | WUQ_OBJD_WRITTEN);
    EXPECT_TRUE(obj->marks_a & WUQ_OBJA_SRC_NAME);
    EXPECT_EQ(prm->marks_d & (WUQ_OBJD_ADDR_TAKEN | WUQ_OBJD_WRITTEN | WUQ_OBJD_READ),
              WUQ_OBJD_READ);
    EXPECT_FALSE(prm->marks_a & WUQ_OBJA_SRC_NAME);
    EXPECT_EQ(obj->seq, 42u);
    EXPECT_EQ(prm->seq, 0u);
    EXPECT_TRUE(obj->marks_b & (1u << 14));
    EXPECT_EQ(proc->first_user_obj, obj);
}

TEST_F(WuqObject, ScopeConversions)
{
    wuq_Obj_r* o = O(wuq_NewStaticObj("s", wuq_SInt32Class, proc, WUQ_SCOPE_PROC, 0));
    wuq_ExpandObjBindStaticProcToStatic(o);
    EXPECT_EQ(o->marks_a, 1u << 28);
    wuq_ConvertObjStaticToExtern(o);
    EXPECT_EQ(o->marks_a, WUQ_OBJA_EXTERN);
    wuq_ConvertObjExternToGlobal(o);
    EXPECT_EQ(o->marks_a, 0u);
    wuq_ConvertObjGlobalToExtern(o);
    EXPECT_EQ(o->marks_a, WUQ_OBJA_EXTERN);
    wuq_ReduceObjBindWholeToStatic(o);
    EXPECT_EQ(o->marks_a, WUQ_OBJA_EXTERN | (1u << 28));
    EXPECT_EQ(proc->first_static_obj, o); // no chain moves
}

TEST_F(WuqObject, MainDetection)
{
    struct Case {
        wuq_ScopeType_t scope;
        int is_extern;
        bool main;
    } cases[] = {
        {WUQ_SCOPE_GLOBAL, 0, true}, {WUQ_SCOPE_GLOBAL, 1, false}, {WUQ_SCOPE_MODULE, 0, false}};
    for (const Case& c : cases) {
        wuq_ContextInfo.main_proc_obj = nullptr;
        void* o = wuq_NewStaticObj("main", wuq_VoidFuncClass, module, c.scope, c.is_extern);
        wuq_DetectObjProcMain(o);
        EXPECT_EQ(wuq_ContextInfo.main_proc_obj == o, c.main);
        EXPECT_EQ((O(o)->marks_d & WUQ_OBJD_MAIN) != 0, c.main);
    }
    EXPECT_TRUE(wuq_IsFuncMain("main"));
    EXPECT_FALSE(wuq_IsFuncMain("main_"));
    EXPECT_FALSE(wuq_IsFuncMain(nullptr));
}

TEST_F(WuqObject, SizesAndAddressComparability)
{
    void* empty = wuq_NewClassStruct("e", 0, 0);
    void* arr = wuq_NewClassArray(wuq_SInt32Class, 0);
    struct Case {
        void* cls;
        int is_extern;
        unsigned weak, asm_kind;
        bool comparable;
    } cases[] = {
        {wuq_SInt32Class, 0, 0, 0, true},
        {empty, 0, 0, 0, false},
        {wuq_SInt32Class, 1, 0, 0, false},
        {wuq_SInt32Class, 0, 1, 0, false},
        {wuq_SInt32Class, 0, 0, WUQ_ASM_ALIAS, false},
        {wuq_SInt32Class, 0, 0, WUQ_ASM_ALIAS_LIKE2, false},
        {wuq_SInt32Class, 0, 0, WUQ_ASM_NAMED_REGISTER, true},
        {wuq_NewClassVLA(wuq_SInt32Class, wuq_NewVirtObj(wuq_SInt64Class, proc)), 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        void* o = wuq_NewStaticObj("x", c.cls, module, WUQ_SCOPE_GLOBAL, c.is_extern);
        if (c.weak) O(o)->marks_a |= WUQ_OBJA_WEAK;
        wuq_SetObjAsmKind(o, (wuq_AsmKind_t)c.asm_kind);
        EXPECT_EQ(wuq_IsObjAddrComparable(o) != 0, c.comparable);
    }

    // A flexible array member's initialiser extends the object.
    wuq_Obj_r* flex = O(wuq_NewStaticObj("f", arr, module, WUQ_SCOPE_GLOBAL, 0));
    flex->marks_b |= WUQ_OBJB_FLEX_INIT;
    EXPECT_TRUE(wuq_IsObjAddrComparable(flex));
    EXPECT_EQ(wuq_GetObjSize(flex), 0u);
    void* st = wuq_NewClassStruct("s", 0, 4);
    void* elems[] = {wuq_MakeConstIntHost(wuq_SInt32Class, 1),
                     wuq_MakeConstAggrZero(wuq_NewClassArray(wuq_SInt32Class, 3))};
    flex->cls = st;
    flex->def.ref = wuq_MakeConstAggr(st, elems, 2);
    flex->marks_a |= WUQ_OBJ_DEFINED_INIT << WUQ_OBJA_DEF_SHIFT;
    EXPECT_EQ(wuq_GetObjSize(flex), 16u);
    EXPECT_EQ(wuq_GetObjInitData(flex), flex->def.ref);
    EXPECT_EQ(wuq_GetObjSize(wuq_NewStaticObj("l", wuq_Float80Class, module, WUQ_SCOPE_GLOBAL, 0)),
              16u);
    EXPECT_TRUE(wuq_IsObjClassLongDouble(wuq_NewUserAutoObj("l", wuq_Float128Class, proc)));
    EXPECT_FALSE(wuq_IsObjClassLongDouble(wuq_NewUserAutoObj("d", wuq_Float64Class, proc)));
}

TEST_F(WuqObject, RegisterCandidates)
{
    struct Case {
        void* cls;
        bool is_auto;
        uint32_t a, b, d;
        unsigned asm_kind;
        bool reg;
    } cases[] = {
        {wuq_SInt32Class, true, 0, 0, 0, 0, true},
        {wuq_VoidPtrClass, true, 0, 0, 0, 0, true},
        {wuq_SInt32Class, false, 0, 0, 0, 0, false},
        {wuq_NewClassArray(wuq_SInt32Class, 1), true, 0, 0, 0, 0, false},
        {wuq_SInt32Class, true, 0, 0, WUQ_OBJD_ADDR_TAKEN, 0, false},
        {wuq_SInt32Class, true, WUQ_OBJA_VOLATILE, 0, 0, 0, false},
        {wuq_SInt32Class, true, 0, WUQ_OBJB_EXT_REFERENCED, 0, 0, false},
        {wuq_SInt32Class, true, 0, WUQ_OBJB_COMDAT, 0, 0, false},
        {wuq_SInt32Class, true, 0, 0, 0, WUQ_ASM_REDEFINE, false},
        {wuq_SInt32Class, true, 0, 0, WUQ_OBJD_READ | WUQ_OBJD_WRITTEN, WUQ_ASM_NAMED_REGISTER,
         true},
    };
    for (const Case& c : cases) {
        wuq_Obj_r* o = O(c.is_auto ? wuq_NewUserAutoObj("x", c.cls, proc)
                                   : wuq_NewStaticObj("x", c.cls, proc, WUQ_SCOPE_PROC, 0));
        o->marks_a |= c.a;
        o->marks_b |= c.b;
        o->marks_d |= c.d;
        wuq_SetObjAsmKind(o, (wuq_AsmKind_t)c.asm_kind);
        EXPECT_EQ(wuq_IsObjRegister(o) != 0, c.reg);
    }
}

TEST_F(WuqObject, InterpositionAndThreadLocalModels)
{
    int saved_pic = vusko_BoolOptions[VUSKO_BOOL_OPTION_PIC];
    wuq_Obj_r* g = O(wuq_NewStaticObj("g", wuq_VoidFuncClass, module, WUQ_SCOPE_GLOBAL, 0));
    wuq_Obj_r* s = O(wuq_NewStaticObj("s", wuq_VoidFuncClass, module, WUQ_SCOPE_MODULE, 0));
    wuq_Obj_r* w = O(wuq_NewStaticObj("w", wuq_VoidFuncClass, module, WUQ_SCOPE_GLOBAL, 0));
    w->marks_a |= WUQ_OBJA_WEAK;
    wuq_Obj_r* t = O(wuq_NewStaticObj("t", wuq_SInt32Class, module, WUQ_SCOPE_GLOBAL, 0));
    t->marks_c |= WUQ_OBJC_TLS;

    vusko_BoolOptions[VUSKO_BOOL_OPTION_PIC] = 0;
    EXPECT_TRUE(wuq_IsObjProcRedefinable(w));
    EXPECT_FALSE(wuq_IsObjProcRedefinable(g));
    EXPECT_FALSE(wuq_IsObjTlsGD(t));
    vusko_BoolOptions[VUSKO_BOOL_OPTION_PIC] = 1;
    EXPECT_TRUE(wuq_IsObjProcRedefinable(g));
    EXPECT_FALSE(wuq_IsObjProcRedefinable(s));
    EXPECT_TRUE(wuq_IsObjTlsGD(t));
    wuq_SetObjAsmIsInline(g, 1);
    EXPECT_FALSE(wuq_IsObjProcRedefinable(g));
    wuq_SetObjAsmIsInline(g, 0);
    EXPECT_TRUE(wuq_IsObjProcRedefinable(g));
    g->marks_b |= 2u << WUQ_OBJB_VIS_SHIFT;
    EXPECT_FALSE(wuq_IsObjProcRedefinable(g));
    g->marks_b &= ~WUQ_OBJB_VIS_MASK;
    w->marks_b |= WUQ_OBJB_COMDAT; // a weak comdat member goes by the pic rules
    EXPECT_TRUE(wuq_IsObjProcRedefinable(w));
    scr_SetBoolOption("pie", 1);
    EXPECT_FALSE(wuq_IsObjProcRedefinable(g));
    EXPECT_FALSE(wuq_IsObjTlsGD(t));
    t->marks_c |= WUQ_TLS_LOCAL_DYNAMIC << WUQ_OBJC_TLS_MODEL_SHIFT;
    EXPECT_TRUE(wuq_IsObjTlsGD(t));
    scr_SetBoolOption("pie", 0);
    scr_SetBoolOption("no_semantic_interposition", 1);
    EXPECT_FALSE(wuq_IsObjProcRedefinable(g));
    scr_SetBoolOption("no_semantic_interposition", 0);
    vusko_BoolOptions[VUSKO_BOOL_OPTION_PIC] = saved_pic;
}

TEST_F(WuqObject, FindingByName)
{
    void* m2 = wuq_NewModule("b.c", WUQ_LANG_C);
    void* d1 = wuq_NewStaticObj("x", wuq_SInt32Class, module, WUQ_SCOPE_GLOBAL, 0);
    void* p2 = wuq_NewStaticObj("y", wuq_VoidFuncClass, m2, WUQ_SCOPE_GLOBAL, 0);
    void* d2 = wuq_NewStaticObj("y", wuq_SInt32Class, m2, WUQ_SCOPE_GLOBAL, 0);
    void* anon = wuq_NewStaticObj(nullptr, wuq_SInt32Class, m2, WUQ_SCOPE_GLOBAL, 0);
    EXPECT_EQ(wuq_FindObjByStringName("x", 1, 1), d1);
    EXPECT_EQ(wuq_FindObjByStringName("y", 1, 1), d2);
    EXPECT_EQ(wuq_FindObjByStringName("y", 0, 1), p2);
    EXPECT_EQ(wuq_FindObjByStringName("x", 0, 1), nullptr);
    EXPECT_EQ(wuq_FindObjInModuleByStringName("x", m2, 1, 1), nullptr);
    EXPECT_EQ(wuq_FindObjInModuleByStringName("", m2, 1, 0), anon);
    EXPECT_EQ(wuq_FindObjByStringName("f", 0, 1), proc->proc_obj);
}

TEST_F(WuqObject, GlobalEntryAndStdio)
{
    void* sj = wuq_NewStaticObj("setjmp", wuq_VoidFuncClass, module, WUQ_SCOPE_GLOBAL, 1);
    void* h = wuq_NewStaticObj("h", wuq_VoidFuncClass, module, WUQ_SCOPE_GLOBAL, 1);
    EXPECT_TRUE(wuq_IsFunctionInduceGlobalEntry(sj));
    EXPECT_FALSE(wuq_IsFunctionInduceGlobalEntry(h));
    wuq_SetInduceGlobalEntry(h, 1);
    EXPECT_TRUE(wuq_IsFunctionInduceGlobalEntry(h));
    wuq_SetInduceGlobalEntry(h, 0);
    EXPECT_FALSE(wuq_IsFunctionInduceGlobalEntry(h));
    EXPECT_TRUE(wuq_IsFunctionUseStdin("getchar"));
    EXPECT_TRUE(wuq_IsFunctionUseStdout("printf"));
    EXPECT_FALSE(wuq_IsFunctionUseStdout("getchar"));
}
