// Name tables of the alias analysis.
#include "wuq/wuq_names.h"

#include <cstdio>
#include <cstring>

#include "wuq/wuq_context.h"
#include "wuq/wuq_object.h"

static const unsigned NameUnitsPerBlock = 256;

wuq_NameTable_r* wuq_NewNameTable(wuq_NameCmpFunc_t cmp, int n)
{
    (void)n;
    wuq_NameTable_r* t = (wuq_NameTable_r*)mem_NewEntry(wuq_ContextInfo.name_table_pool);
    t->block_pool = wuq_CreateNameBlockPool(t);
    t->locset_pool = locset_CreatePool(t);
    t->name_pool = wuq_NewPoolInternal(sizeof(wuq_Name_r), NameUnitsPerBlock, 0, t);
    t->cmp = cmp;
    return t;
}

void wuq_ClearNameTable(wuq_NameTable_r* table)
{
    if (table == nullptr) table = wuq_ContextInfo.global_name_table;
    mem_ClearPool(table->name_pool);
    mem_ClearPool(table->locset_pool);
    mem_ClearPool(table->block_pool);
}

void wuq_DeleteNameTable(wuq_NameTable_r* table)
{
    mem_DeletePool(table->name_pool);
    mem_DeletePool(table->block_pool);
    locset_DestroyPool(table->locset_pool);
    mem_FreeEntry(table);
}

mem_Pool_r* wuq_CreateNameBlockPool(void* owner)
{
    return wuq_NewPoolInternal(sizeof(wuq_NameBlock_r), NameUnitsPerBlock, 0, owner);
}

static mem_Pool_r* BlockPool(mem_Pool_r* pool)
{
    return pool != nullptr ? pool : wuq_ContextInfo.global_name_table->block_pool;
}

static wuq_NameBlock_r* NewBlock(mem_Pool_r* pool, wuq_NameBlockKind_t kind, void* obj)
{
    wuq_NameBlock_r* b = (wuq_NameBlock_r*)mem_NewEntry(BlockPool(pool));
    b->kind = kind;
    b->reserved = 0;
    b->obj = obj;
    return b;
}

wuq_NameBlock_r* wuq_NewNameBlock(mem_Pool_r* pool)
{
    return NewBlock(pool, WUQ_NAME_BLOCK_NEW, nullptr);
}

// By binding: module-visible storage is global, a parameter is a parameter, the rest local
// (a procedure-scope static included).
static wuq_NameBlockKind_t KindByScope(const wuq_Obj_r* o)
{
    unsigned scope = (o->marks_a & WUQ_OBJA_SCOPE_MASK) >> WUQ_OBJA_SCOPE_SHIFT;
    if (scope == WUQ_SCOPE_GLOBAL || scope == WUQ_SCOPE_MODULE) return WUQ_NAME_BLOCK_GLOBAL;
    return (o->marks_a & WUQ_OBJA_PARAM) ? WUQ_NAME_BLOCK_PARAM : WUQ_NAME_BLOCK_LOCAL;
}

// By storage: anything not automatic is global (a procedure-scope static included).
static wuq_NameBlockKind_t KindByStorage(const wuq_Obj_r* o)
{
    if (!(o->marks_a & WUQ_OBJA_AUTO)) return WUQ_NAME_BLOCK_GLOBAL;
    return (o->marks_a & WUQ_OBJA_PARAM) ? WUQ_NAME_BLOCK_PARAM : WUQ_NAME_BLOCK_LOCAL;
}

wuq_NameBlock_r* wuq_CreateNameBlockByObjScope(mem_Pool_r* pool, void* obj)
{
    return NewBlock(pool, KindByScope((const wuq_Obj_r*)obj), obj);
}

static wuq_NameTable_r* Table(wuq_NameTable_r* table)
{
    return table != nullptr ? table : wuq_ContextInfo.global_name_table;
}

static wuq_Name_r* NewName(wuq_NameTable_r* t, wuq_NameBlock_r* block, const locset_LocSet_r* loc)
{
    wuq_Name_r* n = (wuq_Name_r*)mem_NewEntry(t->name_pool);
    n->block = block;
    n->loc = locset_New(loc->offset, (uint16_t)loc->stride, t->locset_pool);
    return n;
}

wuq_Name_r* wuq_CreateName(wuq_NameTable_r* table, const wuq_NameBlock_r* key,
                           const locset_LocSet_r* loc)
{
    wuq_NameTable_r* t = Table(table);
    wuq_NameBlock_r* b = (wuq_NameBlock_r*)mem_NewEntry(BlockPool(t->block_pool));
    std::memcpy(b, key, sizeof *b);
    return NewName(t, b, loc);
}

wuq_Name_r* wuq_CreateNameByObj(wuq_NameTable_r* table, void* obj, const locset_LocSet_r* loc)
{
    wuq_NameTable_r* t = Table(table);
    return NewName(t, NewBlock(t->block_pool, KindByStorage((const wuq_Obj_r*)obj), obj), loc);
}

wuq_Name_r* wuq_CreateNameByObjScope(wuq_NameTable_r* table, void* obj, const locset_LocSet_r* loc)
{
    wuq_NameTable_r* t = Table(table);
    return NewName(t, NewBlock(t->block_pool, KindByScope((const wuq_Obj_r*)obj), obj), loc);
}

void wuq_PrintLocSet(const locset_LocSet_r* loc)
{
    // Both numbers are read as signed 16-bit; the second is shown through unsigned long.
    long offset = loc->offset;
    long stride = loc->stride;
    std::printf("lockset <%li,%lu>", offset, (unsigned long)stride);
}
