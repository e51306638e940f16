// Modules and procedures: creation, list order, walks, deletion and the list-option check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/graph.h"
#include "support/scr.h"
#include "support/state_register.h"
#include "wuq/tests/wuq_core_fixture.h"
#include "wuq/wuq_procoper.h"

class WuqModule : public WuqCoreTest {};

static std::vector<std::string> ProcNames(void* module)
{
    std::vector<std::string> names;
    list_Unit_r* list = ((wuq_Module_r*)module)->proc_list;
    for (list_Unit_r* u = list_First(list); u != nullptr; u = u->next)
        names.push_back(wuq_GetProcNameString(list_GetRef(u)));
    return names;
}

TEST_F(WuqModule, NewModuleCopiesTheNameAndAppends)
{
    const char* names[] = {nullptr, "", "dir/b.c"};
    void* mods[3];
    for (int i = 0; i < 3; i++) {
        std::string keep = names[i] != nullptr ? names[i] : "";
        mods[i] = wuq_NewModule(names[i], WUQ_LANG_CXX);
        wuq_Module_r* m = (wuq_Module_r*)mods[i];
        EXPECT_EQ(m->lang, WUQ_LANG_CXX);
        EXPECT_EQ(m->pack_num, -2);
        EXPECT_EQ(m->proc_pool->owner, m);
        EXPECT_EQ(m->obj_pool->owner, m);
        if (keep.empty()) {
            EXPECT_EQ(m->name, nullptr);
        } else {
            EXPECT_STREQ(m->name, keep.c_str());
            EXPECT_NE(m->name, names[i]);
        }
    }
    EXPECT_EQ(wuq_GetModuleRef(), mods[0]);
    EXPECT_EQ(wuq_CurrentModule, mods[2]);
    int n = 0;
    for (list_Unit_r* u = list_First(wuq_ContextInfo.module_list); u != nullptr; u = u->next)
        EXPECT_EQ(list_GetRef(u), mods[n++]);
    EXPECT_EQ(n, 3);
}

TEST_F(WuqModule, NewProcStartsWithTheDefaultsAndLinksTheObject)
{
    void* m = wuq_NewModule("f.f90", WUQ_LANG_FORTRAN);
    wuq_Obj_r* obj = NewModuleObj(m, "main_", true);
    obj->marks_d |= WUQ_OBJD_MAIN;
    wuq_Proc_r* p = (wuq_Proc_r*)wuq_NewProc(obj, 3, 2);

    EXPECT_EQ(wuq_GetProcModule(p), m);
    EXPECT_STREQ(p->name, "main_");
    EXPECT_STREQ(p->src_module_name, "f.f90");
    EXPECT_EQ(p->proc_obj, obj);
    EXPECT_EQ(p->pack_num, -2);
    EXPECT_EQ(wuq_GetProcLang(p), WUQ_LANG_FORTRAN);
    EXPECT_EQ(wuq_GetProcIRLevel(p), 0u);
    EXPECT_EQ(p->auto_obj_pool->owner, p);
    EXPECT_NE(p->auto_obj_pool->blocks, nullptr) << "the hinted first block is made at once";
    EXPECT_EQ(NewTestProc(m, "nohint")->auto_obj_pool->blocks, nullptr);
    EXPECT_EQ((obj->marks_a & WUQ_OBJA_DEF_MASK) >> WUQ_OBJA_DEF_SHIFT, WUQ_OBJ_DEFINED_PROC);
    EXPECT_EQ(obj->def.ref, p);
    EXPECT_EQ(wuq_ContextInfo.main_proc_obj, obj);
    EXPECT_EQ(wuq_GetProcMain(), p);
    EXPECT_EQ(list_GetRef(p->module_unit), p);
}

TEST_F(WuqModule, ProcedureSplitByAutoparallelisationKeepsItsCopiesNextToIt)
{
    void* m = wuq_NewModule("p.c", WUQ_LANG_C);
    wuq_Proc_r* first = NewTestProc(m, "f");
    NewTestProc(m, "g");
    EXPECT_EQ(ProcNames(m), (std::vector<std::string>{"f", "g"}));

    state_SetStateValue(first->states, WUQ_PROC_STATE_AUTOPAR_SPLIT, 1);
    NewTestProc(m, "f_par1");
    NewTestProc(m, "f_par2");
    EXPECT_EQ(ProcNames(m), (std::vector<std::string>{"f", "f_par2", "f_par1", "g"}));
}

TEST_F(WuqModule, ProcedureListsAndObjectWalks)
{
    EXPECT_EQ(wuq_CreateProcsList(0), nullptr);
    EXPECT_EQ(wuq_CreateProcsList(1), nullptr);
    wuq_ObjWalk_t walk;
    EXPECT_EQ(wuq_GetProgFirstStaticObj(&walk), nullptr);

    void* m1 = wuq_NewModule("1.c", WUQ_LANG_C);
    void* m2 = wuq_NewModule("2.c", WUQ_LANG_C);
    list_Unit_r* empty = wuq_CreateProcsList(1);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(list_First(empty), nullptr);
    list_DeleteDir(empty, 0);

    wuq_Obj_r* data1 = NewModuleObj(m1, "d1", false);
    wuq_Proc_r* a = NewTestProc(m1, "a");
    wuq_Obj_r* decl = NewModuleObj(m1, "printf", true); // declared only
    wuq_Proc_r* b = NewTestProc(m2, "b");
    wuq_Obj_r* data2 = NewModuleObj(m2, "d2", false);
    wuq_Proc_r* nobody = NewTestProc(m2, "c"); // no START yet
    int start_a = 0, start_b = 0;
    a->start_oper = &start_a;
    b->start_oper = &start_b;

    EXPECT_EQ(wuq_GetModuleFirstProcObj(m1), a->proc_obj);
    EXPECT_EQ(wuq_GetModuleNextProcObj(a->proc_obj), decl);
    EXPECT_EQ(wuq_GetModuleNextProcObj(decl), nullptr);
    EXPECT_EQ(wuq_GetModuleFirstNonProcObj(m2), data2);
    EXPECT_EQ(wuq_GetModuleNextNonProcObj(data2), nullptr);
    EXPECT_EQ(wuq_GetModuleFirstNonProcObj(m1), data1);

    list_Unit_r* objs = wuq_CreateProcsList(0);
    std::vector<void*> got;
    for (list_Unit_r* u = list_First(objs); u != nullptr; u = u->next)
        got.push_back(list_GetRef(u));
    EXPECT_EQ(got, (std::vector<void*>{a->proc_obj, decl, b->proc_obj, nobody->proc_obj}));
    list_DeleteDir(objs, 0);

    list_Unit_r* bodies = wuq_CreateProcsList(1);
    got.clear();
    for (list_Unit_r* u = list_First(bodies); u != nullptr; u = u->next) {
        got.push_back(list_GetRef(u));
        EXPECT_EQ(list_GetRef2(u), ((wuq_Proc_r*)list_GetRef(u))->proc_obj);
    }
    EXPECT_EQ(got, (std::vector<void*>{a, b}));
    list_DeleteDir(bodies, 0);

    // Every live unit of every module's object pool, module by module.
    size_t count = 0, in_m1 = 0;
    for (void* o = wuq_GetProgFirstStaticObj(&walk); o != nullptr;
         o = wuq_GetProgNextStaticObj(&walk)) {
        count++;
        if (mem_GetEntryPool(o)->owner == m1) {
            EXPECT_EQ(count, ++in_m1) << "objects of the first module come first";
        }
    }
    EXPECT_EQ(count, 6u);
    EXPECT_EQ(in_m1, 3u);
    a->start_oper = b->start_oper = nullptr;
}

TEST_F(WuqModule, DeletingProceduresAndModulesReturnsTheirUnits)
{
    wuq_Module_r* m = (wuq_Module_r*)wuq_NewModule("d.c", WUQ_LANG_C);
    wuq_Proc_r* p = NewTestProc(m, "p");
    wuq_Proc_r* q = NewTestProc(m, "q");
    EXPECT_EQ(m->proc_pool->live, 2u);

    // Automatic objects, procedure statics and on-demand pools all go with the procedure.
    mem_NewEntry(p->auto_obj_pool);
    wuq_Obj_r* st1 = NewModuleObj(m, nullptr, false);
    wuq_Obj_r* st2 = NewModuleObj(m, nullptr, false);
    p->first_static_obj = st1;
    p->last_static_obj = st2;
    wuq_GetProcLoopProfPool(p);
    EXPECT_NE(p->prof_pools[0], nullptr);
    EXPECT_NE(p->prof_pools[3], nullptr);
    list_New(wuq_GetProcDUGListPool(p));
    wuq_GetProcDUGHashPool(p);
    wuq_GetProcLandingPadListPool(p);
    size_t objs_before = m->obj_pool->live;

    wuq_DeleteProc(p);
    EXPECT_EQ(m->proc_pool->live, 1u);
    EXPECT_EQ(m->obj_pool->live, objs_before - 2);
    EXPECT_EQ(ProcNames(m), (std::vector<std::string>{"q"}));

    // With the option set the debug reference is dropped first; nothing else changes.
    scr_SetBoolOption("bug143138_48", 1);
    wuq_DeleteProc(q);
    scr_DeleteOption("bug143138_48");
    EXPECT_EQ(m->proc_pool->live, 0u);
    EXPECT_EQ(list_First(m->proc_list), nullptr);

    // Modules go back with the context; procedures still in them are deleted with them.
    wuq_Module_r* m2 = (wuq_Module_r*)wuq_NewModule("e.c", WUQ_LANG_C);
    NewTestProc(m2, "r");
    EXPECT_EQ(wuq_ContextInfo.module_pool->live, 2u);
    wuq_Finish();
    wuq_Init();
    EXPECT_EQ(wuq_ContextInfo.module_pool->live, 0u);
}

// Closing a procedure's operations releases the operation model's pools and graph and forgets
// START, STOP and the exit block; a procedure never given operations is left alone.
TEST_F(WuqModule, ClosingOperationsReleasesTheOperationModel)
{
    wuq_Module_r* m = (wuq_Module_r*)wuq_NewModule("o.c", WUQ_LANG_C);
    wuq_Proc_r* p = NewTestProc(m, "p");
    wuq_CloseProcOper(p); // no START: nothing to do

    p->oper_pool = mem_NewPoolFixed(64, 32);
    p->arg_list_pool = mem_NewPoolFixed(32, 32);
    p->start_oper = mem_NewEntry(p->oper_pool);
    p->stop_oper = mem_NewEntry(p->oper_pool);
    p->exit_enter = p->stop_oper;
    p->temp_attr[1].pool = mem_NewPoolFixed(16, 32);
    p->temp_attr[1].flags = 1;
    p->proc_graph = graph_NewGraph(nullptr, 2, 1, 1, 0, 8, 8, 0, 0);
    state_SetStateValue(p->states, 14, 1);
    state_SetStateValue(p->states, 15, 1);

    wuq_CloseProcOper(p);
    EXPECT_EQ(p->start_oper, nullptr);
    EXPECT_EQ(p->stop_oper, nullptr);
    EXPECT_EQ(p->exit_enter, nullptr);
    EXPECT_EQ(p->oper_pool, nullptr);
    EXPECT_EQ(p->arg_list_pool, nullptr);
    EXPECT_EQ(p->proc_graph, nullptr);
    EXPECT_EQ(p->temp_attr[1].pool, nullptr);
    EXPECT_EQ(p->temp_attr[1].flags & 1u, 0u);
    EXPECT_EQ(wuq_GetProcState(p, 14), 0u);
    EXPECT_EQ(wuq_GetProcState(p, 15), 0u);
    wuq_DeleteProc(p);
}

TEST_F(WuqModule, DeleteProcAutoObjsKeepsOrDropsThePool)
{
    void* m = wuq_NewModule("k.c", WUQ_LANG_C);
    wuq_Proc_r* p = NewTestProc(m, "k");
    for (int keep = 1; keep >= 0; keep--) {
        mem_NewEntry(p->auto_obj_pool);
        p->first_param = p->last_param = p;
        p->virt_obj_count = 4;
        p->next_virt_obj_num = 9;
        p->param_count = 1;
        p->user_obj_count = 2;
        mem_Pool_r* pool = p->auto_obj_pool;
        wuq_DeleteProcAutoObjs(p, keep);
        EXPECT_EQ(p->first_param, nullptr);
        EXPECT_EQ(p->virt_obj_count + p->next_virt_obj_num + p->param_count + p->user_obj_count,
                  0u);
        if (keep) {
            EXPECT_EQ(p->auto_obj_pool, pool);
            EXPECT_EQ(pool->live, 0u);
        } else {
            EXPECT_EQ(p->auto_obj_pool, nullptr);
        }
    }
    p->auto_obj_pool = wuq_NewPoolInternal(sizeof(wuq_Obj_r), 16, 2, p);
}

TEST_F(WuqModule, FormalParametersAndCounts)
{
    void* m = wuq_NewModule("fp.c", WUQ_LANG_C);
    wuq_Proc_r* p = NewTestProc(m, "fp");
    EXPECT_EQ(wuq_GetProcFormalParam(p, 1), nullptr);
    wuq_Obj_r chain[3] = {};
    chain[0].marks_a = WUQ_OBJA_AUTO | WUQ_OBJA_PARAM;
    chain[1].marks_a = WUQ_OBJA_AUTO | WUQ_OBJA_PARAM;
    chain[2].marks_a = WUQ_OBJA_AUTO; // a user object follows the parameters
    chain[0].next = &chain[1];
    chain[1].next = &chain[2];
    p->first_param = &chain[0];
    p->last_param = &chain[1];
    struct Case {
        int n;
        void* want;
    };
    const Case cases[] = {{-1, &chain[0]}, {0, &chain[0]}, {1, &chain[0]},
                          {2, &chain[1]},  {3, nullptr},   {9, nullptr}};
    for (const Case& c : cases)
        EXPECT_EQ(wuq_GetProcFormalParam(p, c.n), c.want) << c.n;

    p->virt_obj_count = 5;
    p->user_obj_count = 6;
    p->param_count = 2;
    EXPECT_EQ(wuq_GetProcObjNumber(p, WUQ_AUTO_OBJ_VIRT), 5u);
    EXPECT_EQ(wuq_GetProcObjNumber(p, WUQ_AUTO_OBJ_USER), 6u);
    EXPECT_EQ(wuq_GetProcObjNumber(p, WUQ_AUTO_OBJ_PARAM), 2u);
    EXPECT_DEATH(wuq_GetProcObjNumber(p, WUQ_AUTO_OBJ_STATIC),
                 "internal compiler error: unknown automatic object kind");
    p->first_param = p->last_param = nullptr;
}

TEST_F(WuqModule, ModuleNamesAndTheListOptionCheck)
{
    void* c_mod = wuq_NewModule("/src/dir/x.c", WUQ_LANG_C);
    wuq_Proc_r* c_proc = NewTestProc(c_mod, "Foo");
    EXPECT_STREQ(wuq_GetProcSrcShortModuleNameString(c_proc), "x.c");
    void* f_mod = wuq_NewModule("y.f", WUQ_LANG_FORTRAN);
    wuq_Obj_r* f_obj = NewModuleObj(f_mod, "solve_", true);
    wuq_Proc_r* f_proc = (wuq_Proc_r*)wuq_NewProc(f_obj, 0, 0);
    wuq_SetObjSrcNameStr(f_obj, "solve");
    EXPECT_STREQ(wuq_GetProcSrcShortModuleNameString(f_proc), "y.f");

    const char* opt = "wuqcore_test_procs";
    EXPECT_EQ(wuq_IsProcInOption(c_proc, opt, 7), 7u);
    scr_AddStringToList(opt, "other");
    EXPECT_EQ(wuq_IsProcInOption(c_proc, opt, 1), 0u);
    scr_AddStringToList(opt, "SOLVE");
    EXPECT_EQ(wuq_IsProcInOption(f_proc, opt, 0), 1u) << "Fortran source names ignore case";
    scr_AddStringToList(opt, "FOO");
    EXPECT_EQ(wuq_IsProcInOption(c_proc, opt, 0), 0u) << "symbol names match exactly";
    scr_AddStringToList(opt, "Foo");
    EXPECT_EQ(wuq_IsProcInOption(c_proc, opt, 0), 1u);
    scr_DeleteOption(opt);
}

TEST_F(WuqModule, AttributeSlotsReachEveryUnit)
{
    wuq_Module_r* m = (wuq_Module_r*)wuq_NewModule("at.c", WUQ_LANG_C);
    wuq_Proc_r* p = NewTestProc(m, "at");
    wuq_AllocModuleObjAttr(m, 24, 0);
    wuq_AllocModuleObjAttr2(m, 0, 16);
    wuq_Proc_r* later = NewTestProc(m, "later");
    EXPECT_NE(mem_GetAttr1(p), nullptr);
    EXPECT_NE(mem_GetAttr1(later), nullptr);
    EXPECT_NE(mem_GetAttr2(later->proc_obj), nullptr);
    wuq_DeleteModuleObjAttr(m);
    wuq_DeleteModuleObjAttr2(m);
    wuq_DeleteModuleObjAttr(m); // nothing left to delete

    wuq_AllocProcObjAttr(p, 8);
    EXPECT_NE(mem_GetAttr1(mem_NewEntry(p->auto_obj_pool)), nullptr);
    wuq_DeleteProcObjAttr(p);
    wuq_AllocClassesAttr(0);
    wuq_DeleteClassesAttr();
    wuq_AllocClassesAttr(8);
    wuq_DeleteClassesAttr();
}
