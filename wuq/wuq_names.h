// Name tables of the alias analysis: abstract memory locations as a name block (kind of storage
// and object) with a location set, their tables, constructors and printer.
#ifndef VYQ_WUQ_WUQ_NAMES_H
#define VYQ_WUQ_WUQ_NAMES_H

#include <cstddef>
#include <cstdint>

#include "support/arith/locset.h"
#include "support/mem_manager.h"

typedef unsigned int (*wuq_NameCmpFunc_t)(void* first, void* second);

struct wuq_NameTable_r {
    mem_Pool_r* block_pool;  // name blocks
    mem_Pool_r* locset_pool; // location sets
    mem_Pool_r* name_pool;   // names
    wuq_NameCmpFunc_t cmp;   // kept for the table's users
};
static_assert(offsetof(wuq_NameTable_r, cmp) == 24, "name-table fields in their fixed order");

enum wuq_NameBlockKind_t : unsigned int {
    WUQ_NAME_BLOCK_LOCAL = 0,
    WUQ_NAME_BLOCK_GLOBAL = 1,
    WUQ_NAME_BLOCK_PARAM = 2,
    WUQ_NAME_BLOCK_NEW = 3, // not yet classified by an object
};

struct wuq_NameBlock_r {
    uint32_t kind; // wuq_NameBlockKind_t
    uint32_t reserved;
    void* obj;
};
static_assert(sizeof(wuq_NameBlock_r) == 16, "a name block is 16 bytes");

struct wuq_Name_r {
    wuq_NameBlock_r* block;
    locset_LocSet_r* loc;
};
static_assert(sizeof(wuq_Name_r) == 16, "a name is 16 bytes");

wuq_NameTable_r* wuq_NewNameTable(wuq_NameCmpFunc_t cmp, int n);
// Empties the three pools (null: the global table).
void wuq_ClearNameTable(wuq_NameTable_r* table);
void wuq_DeleteNameTable(wuq_NameTable_r* table);
mem_Pool_r* wuq_CreateNameBlockPool(void* owner);
// From the pool, or the global table's block pool when it is null.
wuq_NameBlock_r* wuq_NewNameBlock(mem_Pool_r* pool);
wuq_NameBlock_r* wuq_CreateNameBlockByObjScope(mem_Pool_r* pool, void* obj);
// Names in the table (null: the global table).
wuq_Name_r* wuq_CreateName(wuq_NameTable_r* table, const wuq_NameBlock_r* key,
                           const locset_LocSet_r* loc);
wuq_Name_r* wuq_CreateNameByObj(wuq_NameTable_r* table, void* obj, const locset_LocSet_r* loc);
wuq_Name_r* wuq_CreateNameByObjScope(wuq_NameTable_r* table, void* obj, const locset_LocSet_r* loc);
void wuq_PrintLocSet(const locset_LocSet_r* loc);

#endif
