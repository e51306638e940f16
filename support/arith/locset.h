// Location sets: which bytes of an object an access or a name refers to, as an offset and the
// stride with which it repeats (stride 0: that one offset).
#ifndef VYQ_SUPPORT_ARITH_LOCSET_H
#define VYQ_SUPPORT_ARITH_LOCSET_H

#include <cstdint>

#include "support/mem_manager.h"

// A pool unit, never changed after creation.
struct locset_LocSet_r {
    int16_t offset; // bytes from the start of the object
    int16_t stride; // distance between repeated offsets; 0 for a single offset
};
static_assert(sizeof(locset_LocSet_r) == 4, "two 16-bit fields");

// A pool of location sets with the owner recorded in it.
mem_Pool_r* locset_CreatePool(void* owner);
// Frees every location set of the pool with it.
void locset_DestroyPool(mem_Pool_r* pool);
// A new location set in the pool, or in the standard pool when it is null; each value keeps
// only its low 16 bits.
locset_LocSet_r* locset_New(int64_t offset, uint64_t stride, mem_Pool_r* pool);
static inline unsigned int locset_IsLocSetOffset(const locset_LocSet_r* set)
{
    return set->stride == 0;
}

#endif
