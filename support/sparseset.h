// Sparse sets: sets of indices below a fixed capacity with constant-time insertion, removal and
// clearing, whose members are read directly as the dense array.
#ifndef VYQ_SUPPORT_SPARSESET_H
#define VYQ_SUPPORT_SPARSESET_H

#include <cstddef>
#include <cstdint>

#include "support/mem_manager.h"

// x is a member when sparse[x] < count and dense[sparse[x]] == x; the members are dense[0] to
// dense[count - 1], in insertion order until a removal moves the last one into the gap.
struct sparseset_Set_r {
    uint32_t capacity;
    uint32_t* sparse;
    uint32_t* dense;
    uint32_t count;
};
static_assert(offsetof(sparseset_Set_r, capacity) == 0 && offsetof(sparseset_Set_r, sparse) == 8 &&
                  offsetof(sparseset_Set_r, dense) == 16 && offsetof(sparseset_Set_r, count) == 24,
              "sparse set record layout");

// The module's own record pool, 4 records per block.
extern mem_Pool_r* sparseset_InternalPool;

void sparseset_Init();
// Values 0 to capacity - 1; the record comes from pool, or the module's pool when pool is null.
// name is not used.
void* sparseset_Create(unsigned capacity, mem_Pool_r* pool, const char* name);
void sparseset_Delete(void* set, const char* name);
void sparseset_Clear(void* set);
void sparseset_AddMember(void* set, unsigned x);
void sparseset_DeleteMember(void* set, unsigned x);

#endif
