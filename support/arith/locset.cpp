// Location sets: their pools and their making.
#include "support/arith/locset.h"

// Made on first use and kept for the whole run.
static mem_Pool_r* locset_StdPool = nullptr;

mem_Pool_r* locset_CreatePool(void* owner)
{
    mem_InitPool_t init = {};
    init.fixed = 1;
    init.size = sizeof(locset_LocSet_r);
    init.per_block = 32;
    init.owner = owner;
    return mem_NewPoolS(&init);
}

void locset_DestroyPool(mem_Pool_r* pool)
{
    mem_DeletePool(pool);
}

locset_LocSet_r* locset_New(int64_t offset, uint64_t stride, mem_Pool_r* pool)
{
    if (pool == nullptr) {
        if (locset_StdPool == nullptr) locset_StdPool = locset_CreatePool(nullptr);
        pool = locset_StdPool;
    }
    locset_LocSet_r* set = (locset_LocSet_r*)mem_NewEntry(pool);
    set->offset = (int16_t)(uint16_t)offset;
    set->stride = (int16_t)(uint16_t)stride;
    return set;
}
