// Shared set-up of the operation tests: a procedure with its operations, and operations built
// at record level so that the tests do not lean on the constructors.
#ifndef VYQ_WUQ_TESTS_WUQ_OPER_FIXTURE_H
#define VYQ_WUQ_TESTS_WUQ_OPER_FIXTURE_H

#include <initializer_list>
#include <utility>
#include <vector>

#include "support/graph.h"
#include "support/state_register.h"
#include "wuq/tests/wuq_core_fixture.h"
#include "wuq/wuq_landpad.h"
#include "wuq/wuq_oper.h"
#include "wuq/wuq_procoper.h"

class WuqOperTest : public WuqCoreTest {
protected:
    void SetUp() override
    {
        WuqCoreTest::SetUp();
        module = wuq_NewModule("m.c", WUQ_LANG_C);
        proc = NewTestProc(module, "f");
        wuq_InitProcOper(proc);
    }

    // An operation appended after prev (when given) with its fixed arguments; arguments that are
    // operations count a use, and the edges are made while the procedure keeps them.
    wuq_Oper_r* Op(wuq_OperName_t name, void* a1 = nullptr, void* a2 = nullptr,
                   wuq_Oper_r* prev = nullptr, bool a1_obj = false)
    {
        wuq_Oper_r* o = wuq_InitOper(proc->oper_pool);
        o->name = (uint8_t)name;
        o->arg1 = a1;
        o->arg2 = a2;
        if (a1_obj) o->flags |= WUQ_OPER_FLAG_OBJ_ARG;
        int fixed = wuq_GetOperNameFixedArgs(name);
        if (fixed >= 1 && a1 != nullptr && !a1_obj) wuq_IncOperUse(a1);
        if (fixed == 2 && a2 != nullptr) wuq_IncOperUse(a2);
        if (prev != nullptr) wuq_LinkOpers(prev, o);
        if (wuq_IsProcOperDFEdges(proc)) wuq_MakeOperDFEdges(o);
        return o;
    }

    // A CALL or N2ND with an argument list (the edges made after the list is complete).
    wuq_Oper_r* ListOp(wuq_OperName_t name, void* callee, bool callee_obj,
                       std::initializer_list<wuq_Oper_r*> args)
    {
        bool edges = wuq_IsProcOperDFEdges(proc);
        state_SetStateValue(proc->states, WUQ_PROC_STATE_OPER_EDGES, 0);
        wuq_Oper_r* o = Op(name, callee, nullptr, nullptr, callee_obj);
        wuq_ArgEntry_r** tail = (wuq_ArgEntry_r**)&o->arg2;
        for (wuq_Oper_r* a : args) {
            wuq_ArgEntry_r* e = (wuq_ArgEntry_r*)mem_NewEntry(proc->arg_list_pool);
            *e = wuq_ArgEntry_r{nullptr, a, nullptr, nullptr};
            wuq_IncOperUse(a);
            *tail = e;
            tail = &e->next;
        }
        state_SetStateValue(proc->states, WUQ_PROC_STATE_OPER_EDGES, edges ? 1 : 0);
        if (edges) wuq_MakeOperDFEdges(o);
        return o;
    }

    wuq_LabelEntry_r* Label(wuq_Oper_r* target, void* case_value, wuq_LabelEntry_r* next = nullptr)
    {
        wuq_LabelEntry_r* e = (wuq_LabelEntry_r*)mem_NewEntry(proc->arg_list_pool);
        *e = wuq_LabelEntry_r{next, target, case_value, nullptr};
        return e;
    }

    // Sources of the incoming data-flow edges in list order, with their argument numbers
    // (0 for a list entry, checked to name the entry holding the source).
    static std::vector<std::pair<void*, int>> Preds(wuq_Oper_r* o)
    {
        std::vector<std::pair<void*, int>> r;
        for (void* e = graph_GetFirstEdgeByPattern(o, GRAPH_DIR_PRED, 1u); e != nullptr;
             e = graph_GetNextPred(e)) {
            wuq_DFEdgeData_r* d = wuq_GetDFEdgeData(e);
            void* src = graph_GetEdgeNode(e, GRAPH_DIR_PRED);
            if (d->kind == WUQ_DF_EDGE_LIST) {
                EXPECT_EQ(d->entry->arg, src);
                EXPECT_EQ(d->entry->df_edge, e);
            }
            r.push_back({src, d->kind == WUQ_DF_EDGE_FIXED ? d->arg_num : 0});
        }
        return r;
    }

    void* module = nullptr;
    wuq_Proc_r* proc = nullptr;
};

#endif
