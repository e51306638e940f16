// Bit-vector algebra, comparison, counting and search over 100k-bit vectors, with
// std::bitset doing the same work; fast int sets against std::unordered_set.
#include <benchmark/benchmark.h>

#include <bitset>
#include <random>
#include <unordered_set>
#include <vector>

#include "support/bitv.h"
#include "support/fset.h"

namespace {

constexpr int kBits = 100000;
// 64-bit storage words of a kBits vector: the unit of the per-word figures.
constexpr int kWords = (kBits + 63) / 64;

bitv_Vect_r* RandomVect(unsigned seed, int percent)
{
    std::mt19937 rng(seed);
    bitv_Vect_r* v = bitv_NewInit(kBits);
    for (int i = 0; i < kBits; i++)
        if ((int)(rng() % 100) < percent) bitv_SetBit_1(v, i);
    return v;
}

// Reports the time per 64-bit word as the inverse of the "words" rate.
void PerWord(benchmark::State& state)
{
    state.counters["words"] = benchmark::Counter((double)kWords * (double)state.iterations(),
                                                 benchmark::Counter::kIsRate);
}

template <bitv_Vect_r* (*Op)(const bitv_Vect_r*, const bitv_Vect_r*, bitv_Vect_r*)>
void BM_Binary(benchmark::State& state)
{
    bitv_Vect_r* a = RandomVect(1, 50);
    bitv_Vect_r* b = RandomVect(2, 50);
    bitv_Vect_r* c = bitv_NewInit(kBits);
    for (auto _ : state) {
        Op(a, b, c);
        benchmark::ClobberMemory();
    }
    PerWord(state);
    bitv_Delete(a);
    bitv_Delete(b);
    bitv_Delete(c);
}
BENCHMARK(BM_Binary<bitv_Disjunct>)->Name("bitv_Disjunct");
BENCHMARK(BM_Binary<bitv_Conjunct>)->Name("bitv_Conjunct");
BENCHMARK(BM_Binary<bitv_Sub>)->Name("bitv_Sub");

void BM_DisjunctInPlace(benchmark::State& state)
{
    bitv_Vect_r* a = RandomVect(1, 50);
    bitv_Vect_r* b = RandomVect(2, 50);
    for (auto _ : state) {
        bitv_Disjunct(a, b, a);
        benchmark::ClobberMemory();
    }
    PerWord(state);
    bitv_Delete(a);
    bitv_Delete(b);
}
BENCHMARK(BM_DisjunctInPlace)->Name("bitv_Disjunct_in_place");

void BM_DisjunctWithCheck(benchmark::State& state)
{
    bitv_Vect_r* a = RandomVect(1, 50);
    bitv_Vect_r* b = RandomVect(2, 50);
    bitv_Vect_r* c = bitv_NewInit(kBits);
    for (auto _ : state)
        benchmark::DoNotOptimize(bitv_DisjunctWithCheckNewBit(a, b, c));
    PerWord(state);
    bitv_Delete(a);
    bitv_Delete(b);
    bitv_Delete(c);
}
BENCHMARK(BM_DisjunctWithCheck)->Name("bitv_DisjunctWithCheckNewBit");

// Comparisons that scan the whole vector: equal vectors, disjoint ones, a subset.
void BM_Compare(benchmark::State& state)
{
    bitv_Vect_r* a = RandomVect(1, 50);
    bitv_Vect_r* b = bitv_GetVectCopy(a);
    bitv_Vect_r* z = bitv_NewInit(kBits);
    for (auto _ : state) {
        benchmark::DoNotOptimize(bitv_IsEqual(a, b));
        benchmark::DoNotOptimize(bitv_IsConjunct(a, z));
        benchmark::DoNotOptimize(bitv_IsLess(a, b));
        benchmark::DoNotOptimize(bitv_IsZero(z));
    }
    state.counters["words"] =
        benchmark::Counter(4.0 * kWords * (double)state.iterations(), benchmark::Counter::kIsRate);
    bitv_Delete(a);
    bitv_Delete(b);
    bitv_Delete(z);
}
BENCHMARK(BM_Compare)->Name("bitv_IsEqual+IsConjunct+IsLess+IsZero");

void BM_Count(benchmark::State& state)
{
    bitv_Vect_r* a = RandomVect(1, 50);
    for (auto _ : state)
        benchmark::DoNotOptimize(bitv_GetVectNumBits_1(a));
    PerWord(state);
    bitv_Delete(a);
}
BENCHMARK(BM_Count)->Name("bitv_GetVectNumBits_1");

// The usual walk over the members, sparse (1%) and dense (50%).
void BM_Walk(benchmark::State& state)
{
    bitv_Vect_r* a = RandomVect(1, (int)state.range(0));
    for (auto _ : state) {
        long sum = 0;
        for (int i = bitv_FindFirstNonZeroBitNum(a); i >= 0; i = bitv_FindNextNonZeroBitNum(a, i))
            sum += i;
        benchmark::DoNotOptimize(sum);
    }
    PerWord(state);
    state.counters["members"] = bitv_GetVectNumBits_1(a);
    bitv_Delete(a);
}
BENCHMARK(BM_Walk)->Name("bitv_FindNext_walk")->Arg(1)->Arg(50);

// std::bitset doing the union and the count, for scale.
void BM_StdBitsetOr(benchmark::State& state)
{
    auto* a = new std::bitset<kBits>();
    auto* b = new std::bitset<kBits>();
    auto* c = new std::bitset<kBits>();
    std::mt19937 rng(1);
    for (int i = 0; i < kBits; i++)
        a->set(i, rng() % 2), b->set(i, rng() % 2);
    for (auto _ : state) {
        *c = *a;
        *c |= *b;
        benchmark::ClobberMemory();
    }
    PerWord(state);
    delete a;
    delete b;
    delete c;
}
BENCHMARK(BM_StdBitsetOr)->Name("std::bitset_copy_or");

void BM_StdBitsetCount(benchmark::State& state)
{
    auto* a = new std::bitset<kBits>();
    std::mt19937 rng(1);
    for (int i = 0; i < kBits; i++)
        a->set(i, rng() % 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(a->count());
    PerWord(state);
    delete a;
}
BENCHMARK(BM_StdBitsetCount)->Name("std::bitset_count");

std::vector<int> SetKeys(int n)
{
    std::mt19937 rng(77);
    std::vector<int> keys(n);
    for (int& k : keys)
        k = (int)(rng() % 1000000) + 1;
    return keys;
}

// Building a set of n node numbers and probing it once per key.
void BM_FsetBuild(benchmark::State& state)
{
    std::vector<int> keys = SetKeys((int)state.range(0));
    for (auto _ : state) {
        fset_Set_r set;
        fset_NewP(&set);
        for (int k : keys)
            fset_AddElemP(&set, k);
        int found = 0;
        for (int k : keys)
            found += fset_IsElemInSetP(&set, k);
        benchmark::DoNotOptimize(found);
        fset_DeleteP(&set);
    }
    state.SetItemsProcessed((int64_t)state.iterations() * state.range(0));
}
BENCHMARK(BM_FsetBuild)->Name("fset_Add+IsElem")->Arg(4)->Arg(64)->Arg(10000);

void BM_UnorderedSetBuild(benchmark::State& state)
{
    std::vector<int> keys = SetKeys((int)state.range(0));
    for (auto _ : state) {
        std::unordered_set<int> set;
        for (int k : keys)
            set.insert(k);
        int found = 0;
        for (int k : keys)
            found += (int)set.count(k);
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed((int64_t)state.iterations() * state.range(0));
}
BENCHMARK(BM_UnorderedSetBuild)
    ->Name("std::unordered_set_insert+count")
    ->Arg(4)
    ->Arg(64)
    ->Arg(10000);

} // namespace

int main(int argc, char** argv)
{
    mem_Init();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
