// Building and deleting a procedure body of 100,000 and 1,000,000 operations: the chain alone,
// with its operation graph and data-flow edges, and copying every operation. Per-item times that
// stay flat from one size to the other show that each stage is linear in the body's size.
#include <benchmark/benchmark.h>

#include "bench/bench_wuq.h"
#include "support/list.h"
#include "support/mem_manager.h"
#include "support/names.h"
#include "support/scr.h"
#include "wuq/wuq.h"

namespace {

// A body of n operations after START: constants and sums of the two values before them, with a
// call every eighth operation taking three earlier values.
void BuildBody(wuq_Proc_r* p, int n)
{
    wuq_Oper_r* prev = (wuq_Oper_r*)p->start_oper;
    wuq_Oper_r* v[2] = {nullptr, nullptr};
    bool edges = wuq_IsProcOperDFEdges(p);
    for (int i = 0; i < n; i++) {
        wuq_Oper_r* o = wuq_InitOper(p->oper_pool);
        if (v[0] == nullptr || i % 4 == 0) {
            o->name = WUQ_OPER_CONST;
        } else if (i % 8 == 7) {
            o->name = WUQ_OPER_CALL;
            o->arg1 = v[0];
            wuq_IncOperUse(v[0]);
            wuq_ArgEntry_r** tail = (wuq_ArgEntry_r**)&o->arg2;
            for (wuq_Oper_r* a : {v[0], v[1], prev}) {
                wuq_ArgEntry_r* e = (wuq_ArgEntry_r*)mem_NewEntry(p->arg_list_pool);
                *e = wuq_ArgEntry_r{nullptr, a, nullptr, nullptr};
                wuq_IncOperUse(a);
                *tail = e;
                tail = &e->next;
            }
        } else {
            o->name = WUQ_OPER_ADD_I;
            o->arg1 = v[0];
            o->arg2 = v[1];
            wuq_IncOperUse(v[0]);
            wuq_IncOperUse(v[1]);
        }
        wuq_LinkOpers(prev, o);
        if (edges) wuq_MakeOperDFEdges(o);
        v[0] = v[1];
        v[1] = o;
        prev = o;
    }
    wuq_LinkOpers(prev, p->exit_enter);
}

// stage 0: build and close; 1: also graph and edges made and deleted; 2: also a copy of each.
void BM_ProcBody(benchmark::State& state)
{
    int n = (int)state.range(0);
    int stage = (int)state.range(1);
    wuq_Init();
    void* module = wuq_NewModule("m.c", WUQ_LANG_C);
    wuq_Proc_r* p = (wuq_Proc_r*)wuq_NewProc(bench_NewProcObj(module), 0, 0);
    for (auto _ : state) {
        wuq_InitProcOper(p);
        BuildBody(p, n);
        if (stage >= 1) wuq_CreateProcGraph(p);
        if (stage >= 2)
            for (wuq_Oper_r* o = ((wuq_Oper_r*)p->start_oper)->next; o->name != WUQ_OPER_ENTER;
                 o = o->next)
                benchmark::DoNotOptimize(wuq_CopyOper(o));
        if (stage >= 1) wuq_DeleteProcGraph(p);
        wuq_CloseProcOper(p);
    }
    wuq_Finish();
    state.SetItemsProcessed(state.iterations() * (int64_t)n);
}
BENCHMARK(BM_ProcBody)
    ->ArgNames({"opers", "stage"})
    ->ArgsProduct({{100000, 1000000}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    mem_Init();
    scr_Init();
    names_Init();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
