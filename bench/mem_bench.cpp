// Taking and returning small pool units against the system allocator, in steady churn over a
// working set and in bulk take-all-then-return-all rounds.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "support/mem_manager.h"

namespace {

struct Small {
    uint64_t words[4]; // a typical 32-byte record
};

// The same pseudo-random slot sequence for every allocator.
std::vector<uint32_t> ChurnSlots(size_t working_set)
{
    std::vector<uint32_t> slots(1 << 16);
    uint32_t x = 12345;
    for (uint32_t& s : slots) {
        x = x * 1103515245u + 12345u;
        s = (x >> 8) % working_set;
    }
    return slots;
}

template <typename Take, typename Give>
void Churn(benchmark::State& state, Take take, Give give)
{
    // A working set of live records; each round returns one at random and takes a new one.
    size_t working_set = (size_t)state.range(0);
    std::vector<uint32_t> slots = ChurnSlots(working_set);
    std::vector<Small*> live(working_set);
    for (Small*& p : live)
        p = take();
    size_t i = 0;
    for (auto _ : state) {
        uint32_t s = slots[i++ & (slots.size() - 1)];
        give(live[s]);
        Small* p = take();
        p->words[0] = i;
        benchmark::DoNotOptimize(p);
        live[s] = p;
    }
    for (Small* p : live)
        give(p);
    state.SetItemsProcessed(state.iterations());
}

template <typename Take, typename Give>
void Bulk(benchmark::State& state, Take take, Give give)
{
    size_t n = (size_t)state.range(0);
    std::vector<Small*> units(n);
    for (auto _ : state) {
        for (size_t i = 0; i < n; i++) {
            Small* p = take();
            p->words[0] = i;
            units[i] = p;
        }
        benchmark::DoNotOptimize(units.data());
        benchmark::ClobberMemory();
        for (size_t i = 0; i < n; i++)
            give(units[i]);
    }
    state.SetItemsProcessed(state.iterations() * (int64_t)n);
}

mem_Pool_r* NewPool()
{
    return mem_NewPoolFixed(sizeof(Small), 256);
}

void BM_ChurnPool(benchmark::State& state)
{
    mem_Pool_r* pool = NewPool();
    Churn(
        state, [pool] { return (Small*)mem_NewEntry(pool); }, [](Small* p) { mem_FreeEntry(p); });
    mem_DeletePool(pool);
}

void BM_ChurnMalloc(benchmark::State& state)
{
    Churn(
        state, [] { return (Small*)std::malloc(sizeof(Small)); }, [](Small* p) { std::free(p); });
}

void BM_ChurnNew(benchmark::State& state)
{
    Churn(
        state, [] { return new Small; }, [](Small* p) { delete p; });
}

void BM_BulkPool(benchmark::State& state)
{
    mem_Pool_r* pool = NewPool();
    Bulk(
        state, [pool] { return (Small*)mem_NewEntry(pool); }, [](Small* p) { mem_FreeEntry(p); });
    mem_DeletePool(pool);
}

// A fresh pool every round: blocks come from the system allocator each time.
void BM_BulkPoolFresh(benchmark::State& state)
{
    size_t n = (size_t)state.range(0);
    std::vector<Small*> units(n);
    for (auto _ : state) {
        mem_Pool_r* pool = NewPool();
        for (size_t i = 0; i < n; i++) {
            Small* p = (Small*)mem_NewEntry(pool);
            p->words[0] = i;
            units[i] = p;
        }
        benchmark::DoNotOptimize(units.data());
        benchmark::ClobberMemory();
        for (size_t i = 0; i < n; i++)
            mem_FreeEntry(units[i]);
        mem_DeletePool(pool);
    }
    state.SetItemsProcessed(state.iterations() * (int64_t)n);
}

void BM_BulkMalloc(benchmark::State& state)
{
    Bulk(
        state, [] { return (Small*)std::malloc(sizeof(Small)); }, [](Small* p) { std::free(p); });
}

void BM_BulkNew(benchmark::State& state)
{
    Bulk(
        state, [] { return new Small; }, [](Small* p) { delete p; });
}

} // namespace

BENCHMARK(BM_ChurnPool)->Arg(64)->Arg(4096);
BENCHMARK(BM_ChurnMalloc)->Arg(64)->Arg(4096);
BENCHMARK(BM_ChurnNew)->Arg(64)->Arg(4096);
BENCHMARK(BM_BulkPool)->Arg(1000)->Arg(100000);
BENCHMARK(BM_BulkPoolFresh)->Arg(1000)->Arg(100000);
BENCHMARK(BM_BulkMalloc)->Arg(1000)->Arg(100000);
BENCHMARK(BM_BulkNew)->Arg(1000)->Arg(100000);

// The pool package must be started before any pool is made.
int main(int argc, char** argv)
{
    mem_Init();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
