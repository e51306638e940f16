// The front end's memory against the system allocator for the same sizes: bump allocation in a
// region freed whole, alloc_fe with exact-size reuse in steady churn, and the cost of freeing a
// region, which depends on its blocks and not on how many entries they hold.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "qvt/transunit/mem_manage.h"

namespace {

// Typical IL entry sizes.
const size_t entry_sizes[] = {24, 40, 64, 16, 112, 32, 48, 80};
constexpr size_t num_sizes = sizeof entry_sizes / sizeof entry_sizes[0];

void BM_AllocInRegionThenFree(benchmark::State& state)
{
    mem_manage_early_init();
    size_t n = (size_t)state.range(0);
    for (auto _ : state) {
        int r = new_memory_region();
        for (size_t i = 0; i < n; i++)
            benchmark::DoNotOptimize(alloc_in_region(r, entry_sizes[i % num_sizes]));
        free_memory_region(r);
    }
    state.SetItemsProcessed(state.iterations() * n);
    mem_manage_wrapup();
}

void BM_MallocThenFreeEach(benchmark::State& state)
{
    size_t n = (size_t)state.range(0);
    std::vector<void*> live(n);
    for (auto _ : state) {
        for (size_t i = 0; i < n; i++) {
            live[i] = malloc(entry_sizes[i % num_sizes]);
            benchmark::DoNotOptimize(live[i]);
        }
        for (void* p : live)
            free(p);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// A working set of live entries; each round gives one back and takes one of the same size.
template <typename Take, typename Give>
void Churn(benchmark::State& state, Take take, Give give)
{
    size_t working_set = 4096;
    std::vector<void*> live(working_set);
    for (size_t i = 0; i < working_set; i++)
        live[i] = take(entry_sizes[i % num_sizes]);
    uint32_t x = 12345;
    for (auto _ : state) {
        x = x * 1103515245u + 12345u;
        size_t s = (x >> 8) % working_set;
        size_t size = entry_sizes[s % num_sizes];
        give(live[s], size);
        live[s] = take(size);
        benchmark::DoNotOptimize(live[s]);
    }
    for (size_t i = 0; i < working_set; i++)
        give(live[i], entry_sizes[i % num_sizes]);
    state.SetItemsProcessed(state.iterations());
}

void BM_AllocFeReuse(benchmark::State& state)
{
    mem_manage_early_init();
    Churn(state, [](size_t n) { return alloc_fe(n); }, [](void* p, size_t n) { free_fe(p, n); });
    mem_manage_wrapup();
}

void BM_MallocFreeChurn(benchmark::State& state)
{
    Churn(state, [](size_t n) { return malloc(n); }, [](void* p, size_t) { free(p); });
}

// Only the freeing is timed: 4 MiB of entries of range(0) bytes each.
void BM_FreeRegion(benchmark::State& state)
{
    mem_manage_early_init();
    size_t entry = (size_t)state.range(0);
    size_t n = (4u << 20) / entry;
    for (auto _ : state) {
        int r = new_memory_region();
        for (size_t i = 0; i < n; i++)
            benchmark::DoNotOptimize(alloc_in_region(r, entry));
        auto start = std::chrono::steady_clock::now();
        free_memory_region(r);
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["entries"] = (double)n;
    mem_manage_wrapup();
}

} // namespace

BENCHMARK(BM_AllocInRegionThenFree)->Arg(1000)->Arg(100000);
BENCHMARK(BM_MallocThenFreeEach)->Arg(1000)->Arg(100000);
BENCHMARK(BM_AllocFeReuse);
BENCHMARK(BM_MallocFreeChurn);
BENCHMARK(BM_FreeRegion)->Arg(8)->Arg(64)->Arg(4096)->UseManualTime()->Iterations(200);

BENCHMARK_MAIN();
