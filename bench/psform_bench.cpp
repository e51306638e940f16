// Symbolic forms kept unique in a table: finding a form that is already there, building one of
// them again and finding it, and adding forms, with the heap calls each costs.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "support/arith/psform.h"
#include "support/arith/psform_div.h"
#include "support/hash.h"
#include "support/mem_manager.h"

// Heap calls of the whole program, counted (not under the sanitizers, which own the allocator).
static size_t g_heapCalls = 0;
#ifndef __SANITIZE_ADDRESS__
extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);
extern "C" void* malloc(size_t n)
{
    g_heapCalls++;
    return __libc_malloc(n);
}
extern "C" void* calloc(size_t n, size_t size)
{
    g_heapCalls++;
    return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, size_t n)
{
    g_heapCalls++;
    return __libc_realloc(p, n);
}
#endif

namespace {

// Interned containers, as value numbering's congruence classes: a copy is the same record.
struct Class {
    const psf_ContFuncs_t* funcs;
    int id;
};
void* ClassCopy(void* c)
{
    return c;
}
void ClassDelete(void*) {}
unsigned int ClassEqual(void* a, void* b)
{
    return a == b;
}
unsigned int ClassLess(void* a, void* b)
{
    return ((Class*)a)->id < ((Class*)b)->id;
}
void ClassHash(void* c, psf_ContHashCode_t* code)
{
    code->kind = PSF_CONT_KEY_REF;
    __builtin_memcpy(code->key, &c, sizeof c);
}
const psf_ContFuncs_t g_classFuncs = {ClassCopy, ClassDelete, ClassEqual,
                                      ClassLess, ClassHash,   nullptr};
Class g_classes[16];

void* ClassForm(int id)
{
    g_classes[id] = {&g_classFuncs, id};
    void* f = psf_CreateZeroPSF(64);
    psf_InsertPSFContToPSF(f, &g_classes[id], 64);
    return f;
}

// i-th of a family of address-like forms: base + i*4 + stride*x + (i%7)*y*x + z.
void* MakeForm(int i, void** parts)
{
    void* f = psf_CreatePSFByConst(64 + 4 * i, 64);
    for (int p = 0; p < 3; p++) {
        void* scaled = psf_MulPSFByInt(parts[p], 1 + (i >> (3 * p)) % 7);
        void* s = psf_AddSubPSFs(f, scaled, PSF_OPER_ADD);
        psf_Delete(f);
        psf_Delete(scaled);
        f = s;
    }
    return f;
}

struct Family {
    void* parts[3];
    std::vector<void*> forms;
    hash_Table_r* table;

    explicit Family(int n)
    {
        void* x = ClassForm(1);
        void* y = ClassForm(2);
        void* z = ClassForm(3);
        parts[0] = psf_GetCopyPSF(x);
        parts[1] = psf_MulPSFs(y, x);
        parts[2] = psf_AddSubPSFs(z, y, PSF_OPER_SUB);
        psf_Delete(x);
        psf_Delete(y);
        psf_Delete(z);
        table = psf_CreatePSFHash(HASH_VAL_PTR);
        for (int i = 0; i < n; i++) {
            forms.push_back(MakeForm(i, parts));
            unsigned int isNew;
            hash_SetEntryVal(psf_CreatePSFEntry(table, forms.back(), &isNew), forms.back());
        }
    }
    ~Family()
    {
        for (void* f : forms)
            psf_Delete(f);
        for (void* p : parts)
            psf_Delete(p);
        psf_DeletePSFHash(table);
    }
};

void Report(benchmark::State& state, size_t heapCalls)
{
#ifndef __SANITIZE_ADDRESS__
    state.counters["heap_calls"] =
        benchmark::Counter((double)heapCalls, benchmark::Counter::kAvgIterations);
#else
    (void)state;
    (void)heapCalls;
#endif
}

// Finding a form already in the table: pack its key, one lookup.
void BM_PsfFindExisting(benchmark::State& state)
{
    Family fam((int)state.range(0));
    size_t i = 0;
    size_t calls0 = g_heapCalls;
    for (auto _ : state) {
        unsigned int isNew;
        hash_Entry_r* e = psf_CreatePSFEntry(fam.table, fam.forms[i], &isNew);
        benchmark::DoNotOptimize(e);
        if (++i == fam.forms.size()) i = 0;
    }
    Report(state, g_heapCalls - calls0);
}
BENCHMARK(BM_PsfFindExisting)->Arg(64)->Arg(4096);

// Building one of the forms again from its parts (three scalings, three additions), finding its
// entry and dropping the new copy: all records come from and go back to the pools.
void BM_PsfRebuildAndFind(benchmark::State& state)
{
    Family fam((int)state.range(0));
    int i = 0;
    size_t calls0 = g_heapCalls;
    for (auto _ : state) {
        void* f = MakeForm(i, fam.parts);
        unsigned int isNew;
        hash_Entry_r* e = psf_CreatePSFEntry(fam.table, f, &isNew);
        benchmark::DoNotOptimize(e);
        psf_Delete(f);
        if (++i == (int)fam.forms.size()) i = 0;
    }
    Report(state, g_heapCalls - calls0);
}
BENCHMARK(BM_PsfRebuildAndFind)->Arg(64)->Arg(4096);

// Adding two forms of n addends each, half of them shared: one merge walk.
void BM_PsfAddForms(benchmark::State& state)
{
    int n = (int)state.range(0);
    void* a = psf_CreateZeroPSF(64);
    void* b = psf_CreateZeroPSF(64);
    for (int k = 0; k < n; k++) {
        void* ta = ClassForm(k % 16);
        void* tb = ClassForm((k + n / 2) % 16);
        void* ua = psf_MulPSFByInt(ta, k + 1);
        void* sa = psf_AddSubPSFs(a, ua, PSF_OPER_ADD);
        void* sb = psf_AddSubPSFs(b, tb, PSF_OPER_ADD);
        for (void* p : {a, b, ta, tb, ua})
            psf_Delete(p);
        a = sa;
        b = sb;
    }
    size_t calls0 = g_heapCalls;
    for (auto _ : state) {
        void* s = psf_AddSubPSFs(a, b, PSF_OPER_ADD);
        benchmark::DoNotOptimize(s);
        psf_Delete(s);
    }
    Report(state, g_heapCalls - calls0);
    psf_Delete(a);
    psf_Delete(b);
}
BENCHMARK(BM_PsfAddForms)->Arg(4)->Arg(16);

} // namespace

int main(int argc, char** argv)
{
    mem_Init();
    hash_Init();
    psf_Init();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
