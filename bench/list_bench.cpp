// The hottest list paths (building a list with list_InsRef and dropping it, unlinking units one by
// one, the merge sort) against std::list doing the same work.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <list>
#include <utility>
#include <vector>

#include "support/list.h"

namespace {

void BM_ListInsRefDelete(benchmark::State& state)
{
    int n = (int)state.range(0);
    for (auto _ : state) {
        list_Unit_r* h = list_New(nullptr);
        for (int i = 0; i < n; i++)
            list_InsRef(h, &n);
        benchmark::DoNotOptimize(h->next);
        list_DeleteDir(h, 0);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_StdListPushClear(benchmark::State& state)
{
    int n = (int)state.range(0);
    for (auto _ : state) {
        std::list<void*> l;
        for (int i = 0; i < n; i++)
            l.push_front(&n);
        benchmark::DoNotOptimize(l.front());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_ListRemoveDir(benchmark::State& state)
{
    int n = (int)state.range(0);
    for (auto _ : state) {
        list_Unit_r* h = list_New(nullptr);
        for (int i = 0; i < n; i++)
            list_InsRefDir(h, 0, &n);
        for (list_Unit_r* u = h->next; u != nullptr;)
            u = list_RemoveDir(u, 0);
        list_DeleteDir(h, 0);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_StdListErase(benchmark::State& state)
{
    int n = (int)state.range(0);
    for (auto _ : state) {
        std::list<void*> l;
        for (int i = 0; i < n; i++)
            l.push_back(&n);
        for (auto it = l.begin(); it != l.end();)
            it = l.erase(it);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

std::vector<std::pair<int, int>> RandomKeys(int n)
{
    std::vector<std::pair<int, int>> keys((size_t)n);
    uint32_t x = 12345;
    for (auto& k : keys) {
        x = x * 1103515245u + 12345u;
        k.first = (int)(x >> 8);
        x = x * 1103515245u + 12345u;
        k.second = (int)(x >> 8);
    }
    return keys;
}

// Each round sorts by one word, which leaves the list unsorted by the other for the next round.
void BM_ListSort(benchmark::State& state)
{
    int n = (int)state.range(0);
    list_Unit_r* h = list_New(nullptr);
    for (const auto& k : RandomKeys(n)) {
        list_Unit_r* u = list_InsIntDir(h, 0, k.first);
        list_SetInt2(u, k.second);
    }
    bool second = false;
    for (auto _ : state) {
        list_SortInternal(h, 0, second ? list_CmpUnitInt2 : list_CmpUnitInt, "");
        second = !second;
    }
    list_DeleteDir(h, 0);
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_StdListSort(benchmark::State& state)
{
    int n = (int)state.range(0);
    std::vector<std::pair<int, int>> keys = RandomKeys(n);
    std::list<std::pair<int, int>> l(keys.begin(), keys.end());
    bool second = false;
    for (auto _ : state) {
        if (second)
            l.sort([](const auto& a, const auto& b) { return a.second < b.second; });
        else
            l.sort([](const auto& a, const auto& b) { return a.first < b.first; });
        second = !second;
    }
    state.SetItemsProcessed(state.iterations() * n);
}

} // namespace

BENCHMARK(BM_ListInsRefDelete)->Arg(8)->Arg(1000);
BENCHMARK(BM_StdListPushClear)->Arg(8)->Arg(1000);
BENCHMARK(BM_ListRemoveDir)->Arg(1000);
BENCHMARK(BM_StdListErase)->Arg(1000);
BENCHMARK(BM_ListSort)->Arg(1000)->Arg(100000);
BENCHMARK(BM_StdListSort)->Arg(1000)->Arg(100000);

// The pool package and the standard list pool must exist before any list is made.
int main(int argc, char** argv)
{
    mem_Init();
    list_Init();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
