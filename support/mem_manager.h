// Memory pools: fixed-unit pools with inline take/return and optional attribute records,
// variable-size bump pools, automatic per-phase pools and the checked system allocator wrappers.
#ifndef VYQ_SUPPORT_MEM_MANAGER_H
#define VYQ_SUPPORT_MEM_MANAGER_H

#include <cstddef>
#include <cstdint>
#include <cstring>

// A pool record.  Records come from meta pools sized by the attribute slot count, so only the
// first (slot count) entries of `attr` exist in memory.
struct mem_Pool_r {
    void* blocks;    // first block / chunk; chained through their first word, newest first
    void* free;      // first free unit (fixed-unit pools); chained through the data's first word
    void* owner;     // the user's, never read here
    size_t live;     // units in use (variable-size: units handed out since the last clear)
    size_t stride;   // fixed: bytes per unit with its hidden words; variable: the unit size
    size_t size;     // unit size asked for
    uint32_t layout; // see MEM_LAYOUT_*
    uint32_t flags;  // see MEM_FLAG_*
    mem_Pool_r* attr[2]; // pools of attribute records 1 and 2
};

static_assert(offsetof(mem_Pool_r, blocks) == 0 && offsetof(mem_Pool_r, free) == 8 &&
                  offsetof(mem_Pool_r, owner) == 16 && offsetof(mem_Pool_r, live) == 24 &&
                  offsetof(mem_Pool_r, stride) == 32 && offsetof(mem_Pool_r, size) == 40 &&
                  offsetof(mem_Pool_r, layout) == 48 && offsetof(mem_Pool_r, flags) == 52 &&
                  offsetof(mem_Pool_r, attr) == 56,
              "pool record layout");

// Layout word: units per block (variable-size pool: chunk size in bytes), offset of the first
// unit's data in a block, and the retention limit of clearing.
#define MEM_LAYOUT_PER_BLOCK_SHIFT 16
#define MEM_LAYOUT_DATA_START_SHIFT 8
#define MEM_LAYOUT_DATA_START_MASK 0xffu
#define MEM_LAYOUT_LIMIT_MASK 0xffu

// Flags word.
#define MEM_FLAG_SLOTS_SHIFT 30
#define MEM_FLAG_FIXED (1u << 29)
#define MEM_FLAG_META (1u << 28)

// The pool word of a unit while it is free (2 while its block is being released).
#define MEM_FREE_MARK ((uintptr_t)1)
#define MEM_RELEASE_MARK ((uintptr_t)2)

// Creation record.
struct mem_InitPool_t {
    int fixed;           // 1 fixed-unit pool, 0 variable-size pool
    size_t size;         // unit size in bytes
    unsigned per_block;  // units per block (variable-size: units per chunk)
    unsigned attr_count; // attribute slots, 0-2
    size_t attr1_size;   // 0 for none
    size_t attr2_size;   // 0 for none
    unsigned initial;    // units of a first block made at once, 0 for none
    void* owner;
};

// Walk over the live units of a fixed-unit pool.
struct mem_Search_t {
    void* block;
    mem_Pool_r* pool;
    size_t index;
};

// Store keys of the pool switches and their values (read once by mem_InitOptions).
enum mem_BoolOption_t : int {
    MEM_OPT_CLEAR_POOL = 0,
    MEM_OPT_CLEAR_FREE = 1,
    MEM_OPT_NO_REUSE = 2,
    MEM_OPT_COUNT = 3,
};
extern const char* const mem_BoolOptionStrings[MEM_OPT_COUNT];
extern bool mem_BoolOptions[MEM_OPT_COUNT];
extern bool mem_IsBoolOptionsInit;

// ---- Package -----------------------------------------------------------------------------------
void mem_Init();
void mem_Finish();
void mem_InitOptions();

// ---- Pools -------------------------------------------------------------------------------------
mem_Pool_r* mem_NewPoolS(const mem_InitPool_t* init);
mem_Pool_r* mem_NewPoolFixed(size_t unit_size, unsigned per_block);
mem_Pool_r* mem_NewPoolFloatSize(size_t unit_size, unsigned count);
void mem_ClearPool(mem_Pool_r* pool);
void mem_FreePoolUnits(mem_Pool_r* pool);
void mem_DeletePool(mem_Pool_r* pool);
void mem_DeleteEmptyPool(mem_Pool_r* pool);

// Adds a block to a fixed-unit pool and returns the new first free unit (still on the chain).
void* mem_AddFixedUnit(mem_Pool_r* pool);
// An entry of count units from a variable-size pool; its data is not cleared.
void* mem_NewFloatEntry(mem_Pool_r* pool, size_t count);
// Copies the source unit's data (its pool's unit size) into the target.
void mem_Copy(void* source, void* target);

// Walks the live units of a fixed-unit pool: newest block first, address order inside a block.
void* mem_FirstEntry(mem_Pool_r* pool, mem_Search_t* search);
void* mem_NextEntry(mem_Search_t* search);

// Attribute records 1 and 2 for every unit of a pool made with enough slots.
void mem_AllocAttr1(mem_Pool_r* pool, size_t size);
void mem_AllocAttr2(mem_Pool_r* pool, size_t size);
void mem_DeleteAttr1(mem_Pool_r* pool);
void mem_DeleteAttr2(mem_Pool_r* pool);

// Automatic pools: one file-local `static void* __AutoPool__T = nullptr;` per record type T,
// released with all the others by mem_DeleteAutoPools(0) after every phase.
void* mem_NewAutoEntryInternal(void** pool_var, size_t size);
void mem_DeleteAutoPools(unsigned int unused);
#define MEM_NEW_AUTO_ENTRY(T) ((T*)mem_NewAutoEntryInternal((void**)&__AutoPool__##T, sizeof(T)))

// ---- System allocator, fatal "not enough memory" on failure -------------------------------------
void* mem_Malloc(size_t size);
void* mem_Calloc(size_t count, size_t size);
void* mem_Realloc(void* ptr, size_t size);

// ---- Inline fast paths -------------------------------------------------------------------------
// Hidden words sit just before a unit's data: the pool word, then attribute 1, then attribute 2.
// They are read and written through memcpy so that clients' typed stores to the same bytes are
// never reordered against them.
inline uintptr_t mem_GetHiddenWord(const void* unit, unsigned index)
{
    uintptr_t w;
    std::memcpy(&w, (const char*)unit - 8 * (index + 1), sizeof w);
    return w;
}

inline void mem_SetHiddenWord(void* unit, unsigned index, uintptr_t w)
{
    std::memcpy((char*)unit - 8 * (index + 1), &w, sizeof w);
}

// The pool a unit belongs to; null while the unit is free.
inline mem_Pool_r* mem_GetEntryPool(const void* unit)
{
    uintptr_t w = mem_GetHiddenWord(unit, 0);
    return w <= MEM_RELEASE_MARK ? nullptr : (mem_Pool_r*)w;
}

// A unit's attribute records.
inline void* mem_GetAttr1(const void* unit)
{
    return (void*)mem_GetHiddenWord(unit, 1);
}
inline void* mem_GetAttr2(const void* unit)
{
    return (void*)mem_GetHiddenWord(unit, 2);
}

inline void* mem_NewEntry(mem_Pool_r* pool)
{
    void* unit = pool->free;
    if (__builtin_expect(unit == nullptr, 0)) unit = mem_AddFixedUnit(pool);
    void* next;
    std::memcpy(&next, unit, sizeof next);
    pool->free = next;
    mem_SetHiddenWord(unit, 0, (uintptr_t)pool);
    pool->live++;
    return unit;
}

inline void mem_FreeEntry(void* unit)
{
    mem_Pool_r* pool = (mem_Pool_r*)mem_GetHiddenWord(unit, 0);
    if (pool->flags & MEM_FLAG_FIXED) {
        void* next = pool->free;
        std::memcpy(unit, &next, sizeof next);
        pool->free = unit;
        mem_SetHiddenWord(unit, 0, MEM_FREE_MARK);
        pool->live--;
    }
}

#endif
