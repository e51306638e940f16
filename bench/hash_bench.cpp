// Filling and searching hash tables with integer and string keys, against std::unordered_map
// doing the same work on the same keys.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "support/hash.h"

namespace {

// Distinct integers in a random order, the same for every container.
std::vector<int> IntKeys(size_t n)
{
    std::vector<int> keys(n);
    std::mt19937 rng(12345);
    for (size_t i = 0; i < n; i++)
        keys[i] = (int)(rng() & 0x7fffffff);
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    while (keys.size() < n)
        keys.push_back((int)keys.size() * -3 - 1);
    std::shuffle(keys.begin(), keys.end(), rng);
    return keys;
}

// Identifier-like names of 6 to 20 characters.
std::vector<std::string> StrKeys(size_t n)
{
    std::vector<std::string> keys;
    keys.reserve(n);
    std::mt19937 rng(54321);
    for (size_t i = 0; i < n; i++) {
        std::string s = "v";
        s += std::to_string(i);
        s += '_';
        size_t len = 6 + rng() % 15;
        while (s.size() < len)
            s += (char)('a' + rng() % 26);
        keys.push_back(s);
    }
    std::shuffle(keys.begin(), keys.end(), rng);
    return keys;
}

// Lookups visit the keys in another order than they were added in.
template <typename T>
std::vector<T> Reordered(std::vector<T> keys)
{
    std::mt19937 rng(777);
    std::shuffle(keys.begin(), keys.end(), rng);
    return keys;
}

void BM_HashIntInsert(benchmark::State& state)
{
    std::vector<int> keys = IntKeys((size_t)state.range(0));
    for (auto _ : state) {
        hash_Table_r* t = hash_NewTable(HASH_KEY_INT, 0, HASH_VAL_INT, nullptr);
        long v = 0;
        for (int k : keys)
            hash_SetEntryIntVal(hash_AddInt(t, k, nullptr), v++);
        benchmark::DoNotOptimize(hash_GetLastEntry(t));
        hash_DeleteTable(t);
    }
    state.SetItemsProcessed(state.iterations() * (int64_t)keys.size());
}

void BM_StdIntInsert(benchmark::State& state)
{
    std::vector<int> keys = IntKeys((size_t)state.range(0));
    for (auto _ : state) {
        std::unordered_map<int, long> m;
        long v = 0;
        for (int k : keys)
            m.emplace(k, v++);
        benchmark::DoNotOptimize(m.size());
    }
    state.SetItemsProcessed(state.iterations() * (int64_t)keys.size());
}

void BM_HashIntFind(benchmark::State& state)
{
    std::vector<int> keys = IntKeys((size_t)state.range(0));
    hash_Table_r* t = hash_NewTable(HASH_KEY_INT, 0, HASH_VAL_INT, nullptr);
    for (int k : keys)
        hash_SetEntryIntVal(hash_AddInt(t, k, nullptr), k);
    std::vector<int> probe = Reordered(keys);
    for (auto _ : state) {
        long sum = 0;
        for (int k : probe)
            sum += hash_GetEntryIntVal(hash_FindInt(t, k));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * (int64_t)probe.size());
    hash_DeleteTable(t);
}

void BM_StdIntFind(benchmark::State& state)
{
    std::vector<int> keys = IntKeys((size_t)state.range(0));
    std::unordered_map<int, long> m;
    for (int k : keys)
        m.emplace(k, k);
    std::vector<int> probe = Reordered(keys);
    for (auto _ : state) {
        long sum = 0;
        for (int k : probe)
            sum += m.find(k)->second;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * (int64_t)probe.size());
}

void BM_HashStrInsert(benchmark::State& state)
{
    std::vector<std::string> keys = StrKeys((size_t)state.range(0));
    for (auto _ : state) {
        hash_Table_r* t = hash_NewTable(HASH_KEY_STRING, 0, HASH_VAL_INT, nullptr);
        long v = 0;
        for (const std::string& k : keys)
            hash_SetEntryIntVal(hash_AddString(t, k.c_str(), nullptr), v++);
        benchmark::DoNotOptimize(hash_GetLastEntry(t));
        hash_DeleteTable(t);
    }
    state.SetItemsProcessed(state.iterations() * (int64_t)keys.size());
}

void BM_StdStrInsert(benchmark::State& state)
{
    std::vector<std::string> keys = StrKeys((size_t)state.range(0));
    for (auto _ : state) {
        std::unordered_map<std::string, long> m;
        long v = 0;
        for (const std::string& k : keys)
            m.emplace(k, v++);
        benchmark::DoNotOptimize(m.size());
    }
    state.SetItemsProcessed(state.iterations() * (int64_t)keys.size());
}

void BM_HashStrFind(benchmark::State& state)
{
    std::vector<std::string> keys = StrKeys((size_t)state.range(0));
    hash_Table_r* t = hash_NewTable(HASH_KEY_STRING, 0, HASH_VAL_INT, nullptr);
    long v = 0;
    for (const std::string& k : keys)
        hash_SetEntryIntVal(hash_AddString(t, k.c_str(), nullptr), v++);
    std::vector<std::string> probe = Reordered(keys);
    for (auto _ : state) {
        long sum = 0;
        for (const std::string& k : probe)
            sum += hash_GetEntryIntVal(hash_FindString(t, k.c_str()));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * (int64_t)probe.size());
    hash_DeleteTable(t);
}

void BM_StdStrFind(benchmark::State& state)
{
    std::vector<std::string> keys = StrKeys((size_t)state.range(0));
    std::unordered_map<std::string, long> m;
    long v = 0;
    for (const std::string& k : keys)
        m.emplace(k, v++);
    std::vector<std::string> probe = Reordered(keys);
    for (auto _ : state) {
        long sum = 0;
        for (const std::string& k : probe)
            sum += m.find(k)->second;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * (int64_t)probe.size());
}

BENCHMARK(BM_HashIntInsert)->Arg(1000)->Arg(100000);
BENCHMARK(BM_StdIntInsert)->Arg(1000)->Arg(100000);
BENCHMARK(BM_HashIntFind)->Arg(1000)->Arg(100000);
BENCHMARK(BM_StdIntFind)->Arg(1000)->Arg(100000);
BENCHMARK(BM_HashStrInsert)->Arg(1000)->Arg(100000);
BENCHMARK(BM_StdStrInsert)->Arg(1000)->Arg(100000);
BENCHMARK(BM_HashStrFind)->Arg(1000)->Arg(100000);
BENCHMARK(BM_StdStrFind)->Arg(1000)->Arg(100000);

} // namespace

int main(int argc, char** argv)
{
    mem_Init();
    hash_Init();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
