// Fast int sets: linear probing over 2^k slots with deleted marks; the slot arrays of each size
// come from their own pool and are counted in a running byte total.
#include "support/fset.h"

#include <cstring>

mem_Pool_r* fset_SetPool = nullptr;
mem_Pool_r* fset_ArrayPools[FSET_NUM_POOLS];
// Blocks of up to 16 KB of slots.
const unsigned fset_PoolThreshold[FSET_NUM_POOLS] = {
    1024, 1024, 1024, 512, 256, 128, 64, 32, 16, 8, 4, 4, 4, 4, 4,
    4,    4,    4,    4,   4,   4,   4,  4,  4,  4, 4, 4, 4, 4, 4};
long fset_MemorySize = 0;

// A new or cleared set has 4 slots.
static constexpr int fset_InitLog = 2;
// Probe runs longer than this make the set grow earlier.
static constexpr int fset_LongRun = 64;

static inline int fset_Count(const fset_Set_r* set)
{
    return (int)(set->info & FSET_COUNT_MASK);
}

static inline void fset_SetInfo(fset_Set_r* set, int k, int count)
{
    set->info = ((uint32_t)k << FSET_LOG_SHIFT) | ((uint32_t)count & FSET_COUNT_MASK);
}

static inline size_t fset_Bytes(int k)
{
    return (size_t)4 << k;
}

// The first slot probed for x: x folded onto itself k bits at a time. k >= 2 always.
static inline unsigned fset_StartSlot(int x, int k)
{
    unsigned mask = (1u << k) - 1;
    unsigned h = (unsigned)x, f = (unsigned)x;
    while (f > mask) {
        f >>= k;
        h ^= f;
    }
    return h & mask;
}

// A zeroed slot array of 2^k slots.
static int32_t* fset_NewArray(int k)
{
    mem_Pool_r*& pool = fset_ArrayPools[k];
    if (!pool) pool = mem_NewPoolFixed(fset_Bytes(k), fset_PoolThreshold[k]);
    int32_t* slots = (int32_t*)mem_NewEntry(pool);
    std::memset(slots, 0, fset_Bytes(k));
    fset_MemorySize += (long)fset_Bytes(k);
    return slots;
}

static void fset_FreeArray(int32_t* slots, int k)
{
    mem_FreeEntry(slots);
    fset_MemorySize -= (long)fset_Bytes(k);
}

static mem_Pool_r* fset_GetSetPool()
{
    if (!fset_SetPool) fset_SetPool = mem_NewPoolFixed(sizeof(fset_Set_r), 32);
    return fset_SetPool;
}

// Moves the elements into a new array of 2^k2 slots; deleted marks are dropped.
static void fset_Resize(fset_Set_r* set, int k2)
{
    int k = fset_GetLog(set);
    int32_t* old = set->slots;
    int32_t* slots = fset_NewArray(k2);
    unsigned mask = (1u << k2) - 1;
    for (unsigned i = 0, size = 1u << k; i < size; i++) {
        int32_t x = old[i];
        if (x == FSET_EMPTY || x == FSET_DELETED) continue;
        unsigned s = fset_StartSlot(x, k2);
        while (slots[s] != FSET_EMPTY)
            s = (s + 1) & mask;
        slots[s] = x;
    }
    fset_FreeArray(old, k);
    set->slots = slots;
    fset_SetInfo(set, k2, fset_Count(set));
}

fset_Set_r* fset_New()
{
    fset_Set_r* set = (fset_Set_r*)mem_NewEntry(fset_GetSetPool());
    fset_NewP(set);
    return set;
}

void fset_NewP(fset_Set_r* set)
{
    set->slots = fset_NewArray(fset_InitLog);
    fset_SetInfo(set, fset_InitLog, 0);
}

void fset_DeleteP(fset_Set_r* set)
{
    if (!set->slots) return;
    fset_FreeArray(set->slots, fset_GetLog(set));
    set->slots = nullptr;
    fset_SetInfo(set, fset_InitLog, 0);
}

fset_Set_r* fset_ClearP(fset_Set_r* set)
{
    if (fset_Count(set) == 0) return set;
    int k = fset_GetLog(set);
    if (k > fset_InitLog) {
        fset_FreeArray(set->slots, k);
        set->slots = fset_NewArray(fset_InitLog);
    } else {
        std::memset(set->slots, 0, fset_Bytes(k));
    }
    fset_SetInfo(set, fset_InitLog, 0);
    return set;
}

void fset_Finish()
{
    for (mem_Pool_r*& pool : fset_ArrayPools) {
        if (pool) mem_DeletePool(pool);
        pool = nullptr;
    }
    if (fset_SetPool) mem_DeletePool(fset_SetPool);
    fset_SetPool = nullptr;
    fset_MemorySize = 0;
}

long fset_GetMemSize(unsigned)
{
    return fset_MemorySize;
}

int fset_GetNumEntriesP(const fset_Set_r* set)
{
    return fset_Count(set);
}

int fset_IsElemInSetP(const fset_Set_r* set, int x)
{
    if (fset_Count(set) == 0) return 0;
    int k = fset_GetLog(set);
    unsigned mask = (1u << k) - 1;
    unsigned s = fset_StartSlot(x, k);
    const int32_t* slots = set->slots;
    for (unsigned j = 0; j <= mask; j++) {
        int32_t y = slots[(s + j) & mask];
        if (y == x) return 1;
        if (y == FSET_EMPTY) return 0;
    }
    return 0;
}

int fset_AddElemP(fset_Set_r* set, int x)
{
    int k = fset_GetLog(set);
    unsigned size = 1u << k, mask = size - 1;
    unsigned s = fset_StartSlot(x, k);
    int32_t* slots = set->slots;
    int32_t* deleted = nullptr;
    int32_t* place = nullptr;
    unsigned j = 0;
    for (; j < size; j++) {
        int32_t* p = &slots[(s + j) & mask];
        if (*p == x) return 0;
        if (*p == FSET_EMPTY) {
            place = p;
            break;
        }
        if (*p == FSET_DELETED && !deleted) deleted = p;
    }
    if (deleted) place = deleted;
    *place = x;
    int c = fset_Count(set) + 1;
    fset_SetInfo(set, k, c);
    unsigned limit = size / 2 + size / 4;
    if ((unsigned)c > limit || (j > (unsigned)fset_LongRun && 2 * (unsigned)c > limit))
        fset_Resize(set, k + 1);
    return 1;
}

int fset_DeleteElemP(fset_Set_r* set, int x)
{
    int c = fset_Count(set);
    if (c == 0) return 0;
    int k = fset_GetLog(set);
    unsigned mask = (1u << k) - 1;
    unsigned s = fset_StartSlot(x, k);
    int32_t* slots = set->slots;
    for (unsigned j = 0; j <= mask; j++) {
        int32_t* p = &slots[(s + j) & mask];
        if (*p == x) {
            *p = FSET_DELETED;
            fset_SetInfo(set, k, c - 1);
            return 1;
        }
        if (*p == FSET_EMPTY) return 0;
    }
    return 0;
}

void fset_OptimizeP(fset_Set_r* set)
{
    unsigned c = (unsigned)fset_Count(set);
    int k2;
    if (c <= 3)
        k2 = 2;
    else if (c <= 6)
        k2 = 3;
    else
        for (k2 = 4; c > (1u << k2) / 2 + (1u << k2) / 4; k2++) {
        }
    if (k2 != fset_GetLog(set)) fset_Resize(set, k2);
}

// The first element in a slot at or after i, with its slot index; -1 when none.
static inline int fset_NextSlot(const int32_t* slots, int count, int i)
{
    for (; i < count; i++)
        if (slots[i] != FSET_EMPTY && slots[i] != FSET_DELETED) return i;
    return -1;
}

int fset_GetSingleElem(void* handle)
{
    const fset_Set_r* set = (const fset_Set_r*)handle;
    int i = fset_NextSlot(set->slots, 1 << fset_GetLog(set), 0);
    return i < 0 ? 0 : set->slots[i];
}

int fset_FirstEntryP(const fset_Set_r* set, fset_Iter_t* it)
{
    it->slots = set->slots;
    it->count = 1 << fset_GetLog(set);
    it->index = fset_NextSlot(it->slots, it->count, 0);
    return it->index < 0 ? 0 : it->slots[it->index];
}

int fset_NextEntryP(fset_Iter_t* it)
{
    if (it->index < 0) return 0;
    it->index = fset_NextSlot(it->slots, it->count, it->index + 1);
    return it->index < 0 ? 0 : it->slots[it->index];
}

void* fset_MergeSets(void* a, void* b)
{
    const fset_Set_r* from = (const fset_Set_r*)a;
    fset_Set_r* to = (fset_Set_r*)b;
    if (from == to) return a;
    const int32_t* slots = from->slots;
    for (int i = 0, size = 1 << fset_GetLog(from); i < size; i++)
        if (slots[i] != FSET_EMPTY && slots[i] != FSET_DELETED) fset_AddElemP(to, slots[i]);
    return a;
}

void fset_MoveEntriesP(fset_Set_r* a, fset_Set_r* b)
{
    // Moving a set into itself must keep its elements, not clear them.
    if (a == b) return;
    fset_MergeSets(a, b);
    fset_ClearP(a);
}

fset_Set_r* fset_Copy(void* handle)
{
    const fset_Set_r* set = (const fset_Set_r*)handle;
    fset_Set_r* copy = (fset_Set_r*)mem_NewEntry(fset_GetSetPool());
    int k = fset_GetLog(set);
    copy->slots = fset_NewArray(k);
    std::memcpy(copy->slots, set->slots, fset_Bytes(k));
    copy->info = set->info;
    return copy;
}
