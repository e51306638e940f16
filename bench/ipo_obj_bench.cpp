// Access attributes of a module whose one procedure has 10^4, 10^5 and 10^6 operations: element
// reads of local arrays, plain reads and writes of locals, and some taken addresses. Per-item
// times that stay flat across the sizes show the computation is linear in the body's size.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_wuq.h"
#include "ipa/ipo_obj.h"
#include "support/mem_manager.h"
#include "support/names.h"
#include "support/scr.h"
#include "wuq/wuq.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_const.h"
#include "wuq/wuq_operctor.h"

namespace {

// Groups of five operations: an index, an element address of one of 64 arrays, a read through
// it, a write of one of 64 scalars and, every fourth group, the address of a scalar.
void BuildBody(wuq_Proc_r* p, int n)
{
    std::vector<void*> arrays, scalars;
    void* arr_cls = wuq_NewClassArray(wuq_SInt32Class, 16);
    for (int i = 0; i < 64; i++) {
        arrays.push_back(wuq_NewUserAutoObj("a", arr_cls, p));
        scalars.push_back(wuq_NewUserAutoObj("s", wuq_SInt32Class, p));
    }
    void* idx_const = wuq_MakeConstIntHost(wuq_SInt32Class, 3);
    void* last = p->start_oper;
    for (int g = 0; 5 * g < n; g++) {
        void* idx = last = wuq_MakeOperConst(idx_const, last);
        void* elem = last = wuq_MakeOperArrDecomp(arrays[g % 64], 1, nullptr, last);
        wuq_AddOperArrDecompIndex(elem, nullptr, idx);
        void* value = last = wuq_MakeOperRead(elem, 0, last);
        last = wuq_MakeOperWrite(scalars[(g * 7) % 64], 1, value, last);
        if (g % 4 == 3) last = wuq_MakeOperObjPtr(scalars[g % 64], last);
    }
    wuq_LinkOpers((wuq_Oper_r*)last, (wuq_Oper_r*)p->exit_enter);
}

// A fresh wuq context holding one procedure with a body of n operations.
wuq_Proc_r* NewBody(int n)
{
    wuq_Init();
    void* module = wuq_NewModule("m.c", WUQ_LANG_C);
    wuq_Proc_r* p = (wuq_Proc_r*)wuq_NewProc(bench_NewProcObj(module), 0, 0);
    wuq_InitProcOper(p);
    BuildBody(p, n);
    return p;
}

void BM_SetObjsAddrUsed(benchmark::State& state)
{
    wuq_Proc_r* p = NewBody((int)state.range(0));
    int64_t opers = (int64_t)p->oper_pool->live;
    for (auto _ : state)
        ipo_SetObjsAddrUsed();
    wuq_Finish();
    state.SetItemsProcessed(state.iterations() * opers);
}
// The floor: one walk over the operation store reading each operation's first argument, the
// least any computation over every operation pays at each size.
void BM_WalkStore(benchmark::State& state)
{
    wuq_Proc_r* p = NewBody((int)state.range(0));
    int64_t opers = (int64_t)p->oper_pool->live;
    for (auto _ : state) {
        mem_Search_t search;
        uintptr_t sum = 0;
        for (void* o = mem_FirstEntry(p->oper_pool, &search); o != nullptr;
             o = mem_NextEntry(&search))
            sum += (uintptr_t)wuq_AsOper(o)->arg1;
        benchmark::DoNotOptimize(sum);
    }
    wuq_Finish();
    state.SetItemsProcessed(state.iterations() * opers);
}
BENCHMARK(BM_WalkStore)
    ->ArgNames({"opers"})
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_SetObjsAddrUsed)
    ->ArgNames({"opers"})
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);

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
