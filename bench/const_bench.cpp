// Making integer constants: again (one lookup of the unique-constant table, nothing allocated)
// and for the first time (a lookup, a record and an entry), with the handle compare that
// replaces value comparisons.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "support/arith/const.h"
#include "support/mem_manager.h"
#include "support/names.h"
#include "support/scr.h"

namespace {

void Start()
{
    static bool started = false;
    if (started) return;
    mem_Init();
    scr_Init();
    names_Init();
    const_Init();
    started = true;
}

struct Value {
    unsigned int size;
    uint64_t value;
};

// Values of the usual sizes, most of them small, in a random order.
std::vector<Value> Values(size_t n, uint32_t seed)
{
    static const unsigned int sizes[] = {8, 16, 32, 32, 32, 64, 64};
    std::mt19937_64 rng(seed);
    std::vector<Value> values(n);
    for (Value& v : values) {
        v.size = sizes[rng() % 7];
        v.value = rng() % 4 == 0 ? rng() : rng() % 4096;
    }
    return values;
}

void BM_MakeExistingIntConst(benchmark::State& state)
{
    Start();
    std::vector<Value> values = Values((size_t)state.range(0), 1);
    for (const Value& v : values)
        const_MakeIntConst(v.size, v.value);
    mem_Pool_r* records = mem_GetEntryPool(const_MakeIntConst(32, 0));
    size_t live = records->live;
    size_t i = 0;
    for (auto _ : state) {
        const Value& v = values[i];
        benchmark::DoNotOptimize(const_MakeIntConst(v.size, v.value));
        if (++i == values.size()) i = 0;
    }
    if (records->live != live) state.SkipWithError("making an existing constant allocated");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MakeExistingIntConst)->Arg(64)->Arg(4096)->Arg(262144);

void BM_MakeNewIntConst(benchmark::State& state)
{
    Start();
    uint64_t next = 1ull << 40;
    for (auto _ : state)
        benchmark::DoNotOptimize(const_MakeIntConst(64, next++));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MakeNewIntConst);

// Equality of two integer constants is the equality of their handles.
void BM_CompareIntConsts(benchmark::State& state)
{
    Start();
    std::vector<Value> values = Values(4096, 2);
    std::vector<void*> handles;
    for (const Value& v : values)
        handles.push_back(const_MakeIntConst(v.size, v.value));
    size_t i = 0;
    unsigned int equal = 0;
    for (auto _ : state) {
        equal += handles[i] == handles[(i * 7 + 1) & 4095];
        i = (i + 1) & 4095;
    }
    benchmark::DoNotOptimize(equal);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CompareIntConsts);

} // namespace

BENCHMARK_MAIN();
