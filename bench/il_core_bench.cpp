// The front end's IL core: making an existing shareable constant again against the bare hash it
// needs (one chain lookup, nothing allocated), and sequence-number lookups at 1,000 and 100,000
// file changes: a cache hit costs the same at both sizes, a miss grows with the log of the runs.
#include <benchmark/benchmark.h>

#include <vector>

#include "qvt/il/il_const_compare.h"
#include "qvt/il/il_const_copy.h"
#include "qvt/il/il_seq.h"
#include "qvt/il/il_type.h"
#include "qvt/il/tests/il_unit_setup.h"

namespace {

a_translation_unit unit;

// A primary unit in the front end with its file-scope region current.
void start_il()
{
    il_test::start_primary_unit_il();
    unit = a_translation_unit{};
    translation_units = curr_translation_unit = &unit;
    in_front_end = 1;
}

void stop_il()
{
    in_front_end = 0;
    translation_units = curr_translation_unit = nullptr;
    il_test::stop_primary_unit_il();
}

a_constant* scratch_integer(long value)
{
    a_constant* c = local_constant();
    clear_constant(c, ck_integer);
    c->type = integer_type(ik_int);
    set_integer_value(&c->variant.integer_value, value);
    return c;
}

void BM_HashConstant(benchmark::State& state)
{
    start_il();
    a_constant* c = scratch_integer(42);
    for (auto _ : state)
        benchmark::DoNotOptimize(hash_constant(c));
    release_local_constant(&c);
    stop_il();
}

void BM_ShareExistingConstant(benchmark::State& state)
{
    start_il();
    // A table with some occupancy, then the constant looked for.
    for (long v = 0; v < 4000; ++v) {
        a_constant* other = scratch_integer(v * 7 + 1);
        alloc_shareable_constant(other);
        release_local_constant(&other);
    }
    a_constant* c = scratch_integer(42);
    a_constant* shared = alloc_shareable_constant(c);
    char* avail = mem_region_table[file_scope_region_number]->avail;
    for (auto _ : state)
        benchmark::DoNotOptimize(alloc_shareable_constant(c));
    if (alloc_shareable_constant(c) != shared)
        state.SkipWithError("not the shared entry");
    state.counters["bytes_allocated"] = double(mem_region_table[file_scope_region_number]->avail - avail);
    release_local_constant(&c);
    stop_il();
}

// One primary file with n two-line includes: 2n + 1 runs of sequence numbers.
std::vector<unsigned> read_file_changes(unsigned includes)
{
    a_source_file* a = nullptr;
    record_start_of_source_file(nullptr, 1, 1, "a.c", "a.c", "a.c", &a, 0, 0, 0, 0, 0, 0);
    std::vector<unsigned> seqs;
    unsigned seq = 2;
    for (unsigned i = 0; i < includes; ++i) {
        a_source_file* h = nullptr;
        record_start_of_source_file(a, seq, 1, "h.h", "h.h", "h.h", &h, 1, 0, 0, 0, 0, 0);
        record_end_of_source_file(h, seq + 1);
        record_resumption_of_source_file(a, seq + 2, i + 2);
        seqs.push_back(seq + 1);
        seq += 3;
    }
    record_end_of_source_file(a, seq - 1);
    return seqs;
}

void BM_SeqLookupCacheHit(benchmark::State& state)
{
    start_il();
    std::vector<unsigned> seqs = read_file_changes(unsigned(state.range(0)));
    unsigned seq = seqs[seqs.size() / 2];
    unsigned long line;
    int at_end;
    source_file_for_seq(seq, &line, &at_end, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(source_file_for_seq(seq, &line, &at_end, 0));
    stop_il();
}

// A miss: the cache forgotten before each lookup. Scattered lookups (stride 7919) leave the
// processor's caches at 100,000 changes; neighbouring ones (stride 1) show the search alone.
void BM_SeqLookupMiss(benchmark::State& state)
{
    start_il();
    std::vector<unsigned> seqs = read_file_changes(unsigned(state.range(0)));
    size_t stride = size_t(state.range(1));
    unsigned long line;
    int at_end;
    size_t i = 0;
    for (auto _ : state) {
        seq_cache = a_seq_cache{};
        benchmark::DoNotOptimize(source_file_for_seq(seqs[i], &line, &at_end, 0));
        i = (i + stride) % seqs.size();
    }
    stop_il();
}

BENCHMARK(BM_HashConstant);
BENCHMARK(BM_ShareExistingConstant);
BENCHMARK(BM_SeqLookupCacheHit)->Arg(1000)->Arg(100000);
BENCHMARK(BM_SeqLookupMiss)->Args({1000, 7919})->Args({100000, 7919})->Args({1000, 1})->Args({100000, 1});

} // namespace

BENCHMARK_MAIN();
