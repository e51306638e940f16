// Sparse sets: the sparse array maps a value to its dense position; membership is confirmed by
// the dense array pointing back, so neither array needs clearing.
#include "support/sparseset.h"

#include <cstdlib>

mem_Pool_r* sparseset_InternalPool = nullptr;

static inline int sparseset_IsMember(const sparseset_Set_r* set, unsigned x)
{
    uint32_t i = set->sparse[x];
    return i < set->count && set->dense[i] == x;
}

void sparseset_Init()
{
    if (!sparseset_InternalPool)
        sparseset_InternalPool = mem_NewPoolFixed(sizeof(sparseset_Set_r), 4);
}

void* sparseset_Create(unsigned capacity, mem_Pool_r* pool, const char*)
{
    if (!pool) {
        sparseset_Init();
        pool = sparseset_InternalPool;
    }
    sparseset_Set_r* set = (sparseset_Set_r*)mem_NewEntry(pool);
    set->capacity = capacity;
    set->sparse = (uint32_t*)mem_Calloc(capacity, sizeof(uint32_t));
    set->dense = (uint32_t*)mem_Calloc(capacity, sizeof(uint32_t));
    set->count = 0;
    return set;
}

void sparseset_Delete(void* handle, const char*)
{
    sparseset_Set_r* set = (sparseset_Set_r*)handle;
    free(set->sparse);
    free(set->dense);
    mem_FreeEntry(set);
}

void sparseset_Clear(void* handle)
{
    ((sparseset_Set_r*)handle)->count = 0;
}

void sparseset_AddMember(void* handle, unsigned x)
{
    sparseset_Set_r* set = (sparseset_Set_r*)handle;
    if (sparseset_IsMember(set, x)) return;
    set->sparse[x] = set->count;
    set->dense[set->count++] = x;
}

void sparseset_DeleteMember(void* handle, unsigned x)
{
    sparseset_Set_r* set = (sparseset_Set_r*)handle;
    if (!sparseset_IsMember(set, x)) return;
    uint32_t i = set->sparse[x];
    uint32_t last = set->dense[--set->count];
    set->dense[i] = last;
    set->sparse[last] = i;
}
