// Fast int sets: small open-addressing hash sets of non-zero ints whose slot arrays double as
// they fill, recycled through one pool per array size.
#ifndef VYQ_SUPPORT_FSET_H
#define VYQ_SUPPORT_FSET_H

#include <cstddef>
#include <cstdint>

#include "support/mem_manager.h"

// A set: 2^k slots, each 0 (empty), -1 (deleted) or an element; the info word holds k in bits
// 27-31 and the element count in bits 0-26. Elements are ints other than 0 and -1.
struct fset_Set_r {
    int32_t* slots;
    uint32_t info;
};
static_assert(offsetof(fset_Set_r, slots) == 0 && offsetof(fset_Set_r, info) == 8,
              "fast int set record layout");

#define FSET_LOG_SHIFT 27
#define FSET_COUNT_MASK ((1u << FSET_LOG_SHIFT) - 1)
#define FSET_EMPTY 0
#define FSET_DELETED (-1)
// Slot array sizes 2^0 to 2^29 each have their own pool.
#define FSET_NUM_POOLS 30

// The position of a walk in slot order; index -1 once the walk is over.
struct fset_Iter_t {
    int32_t* slots;
    int count;
    int index;
};

// The set-record pool, the slot-array pools by log2 of the slot count, their units per block,
// and the bytes held by slot arrays in use.
extern mem_Pool_r* fset_SetPool;
extern mem_Pool_r* fset_ArrayPools[FSET_NUM_POOLS];
extern const unsigned fset_PoolThreshold[FSET_NUM_POOLS];
extern long fset_MemorySize;

// The untyped handles below are fset_Set_r addresses.
fset_Set_r* fset_New();
void fset_NewP(fset_Set_r* set);
// Releases the slot array; the record stays with its owner.
void fset_DeleteP(fset_Set_r* set);
fset_Set_r* fset_ClearP(fset_Set_r* set);
void fset_Finish();
long fset_GetMemSize(unsigned unused);

int fset_GetNumEntriesP(const fset_Set_r* set);
int fset_IsElemInSetP(const fset_Set_r* set, int x);
// 1 when added, 0 when already there.
int fset_AddElemP(fset_Set_r* set, int x);
// 1 when removed, 0 when absent.
int fset_DeleteElemP(fset_Set_r* set, int x);
// Resizes the slot array to suit the element count, shrinking as well as growing.
void fset_OptimizeP(fset_Set_r* set);
// The element in the lowest occupied slot, 0 for an empty set.
int fset_GetSingleElem(void* set);

// Walks in slot order; 0 when no element is left.
int fset_FirstEntryP(const fset_Set_r* set, fset_Iter_t* it);
int fset_NextEntryP(fset_Iter_t* it);

// Adds every element of a to b.
void* fset_MergeSets(void* a, void* b);
// Adds every element of a to b, then clears a.
void fset_MoveEntriesP(fset_Set_r* a, fset_Set_r* b);
// A new record with the same slots (deleted marks included).
fset_Set_r* fset_Copy(void* set);

inline int fset_GetLog(const fset_Set_r* set)
{
    return (int)(set->info >> FSET_LOG_SHIFT);
}

#endif
