// Reference sets are hash tables of key kind 0 with no values; the set algebra walks one table
// in insertion order and looks each key up in the other.
#include "support/refset.h"

#include "support/hash.h"

static inline hash_Table_r* set_Table(void* set)
{
    return (hash_Table_r*)set;
}

// Keys taken from another set are unique, so a fresh set takes them without a lookup.
static inline void set_AppendNewRef(hash_Table_r* table, void* r)
{
    hash_Entry_r* e = hash_NewEntry(table);
    hash_SetEntryHash(e, hash_HashRef(r));
    hash_SetEntryRef(e, r);
    hash_SetEntryVal(e, nullptr);
    hash_InsertEntry(table, e);
}

void set_Init() {}

void* set_NewSetInPool(mem_Pool_r* tablePool, mem_Pool_r* entryPool)
{
    return hash_NewTableInPool(HASH_KEY_REF, 0, HASH_VAL_NONE, tablePool, entryPool);
}

void* set_NewIntSet()
{
    return hash_NewTable(HASH_KEY_INT, 0, HASH_VAL_NONE, nullptr);
}

void set_DeleteRef(void* set, void* r)
{
    hash_Entry_r* e = hash_FindRef(set_Table(set), r);
    if (e != nullptr) hash_DeleteEntry(e);
}

void* set_GetFirstRef(void* set, void** pos)
{
    hash_Entry_r* e = hash_GetFirstEntry(set_Table(set));
    if (e == nullptr) {
        *pos = nullptr;
        return nullptr;
    }
    *pos = hash_GetNextEntry(e);
    return hash_GetEntryRef(e);
}

void* set_GetNextRef(void** pos)
{
    hash_Entry_r* e = (hash_Entry_r*)*pos;
    if (e == nullptr) return nullptr;
    *pos = hash_GetNextEntry(e);
    return hash_GetEntryRef(e);
}

void* set_UniteRefSets(void* a, void* b)
{
    // A set united with itself gains nothing, and the walk must not meet its own additions.
    if (a == b) return a;
    for (hash_Entry_r* e = hash_GetFirstEntry(set_Table(b)); e != nullptr; e = hash_GetNextEntry(e))
        hash_AddRef(set_Table(a), hash_GetEntryRef(e), nullptr);
    return a;
}

void* set_IntersectRefSets(void* a, void* b)
{
    if (a == b) return a;
    hash_Entry_r* e = hash_GetFirstEntry(set_Table(a));
    while (e != nullptr) {
        if (hash_FindRef(set_Table(b), hash_GetEntryRef(e)) == nullptr)
            e = hash_DeleteEntry(e);
        else
            e = hash_GetNextEntry(e);
    }
    return a;
}

void set_SubtractRefSets(void* a, void* b)
{
    hash_Entry_r* e = hash_GetFirstEntry(set_Table(b));
    while (e != nullptr) {
        // Taken first: when a is b the entry itself goes.
        hash_Entry_r* next = hash_GetNextEntry(e);
        hash_Entry_r* found = hash_FindRef(set_Table(a), hash_GetEntryRef(e));
        if (found != nullptr) hash_DeleteEntry(found);
        e = next;
    }
}

void* set_GetSubtractionRefSets(void* a, void* b)
{
    hash_Table_r* result = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_NONE, nullptr);
    for (hash_Entry_r* e = hash_GetFirstEntry(set_Table(a)); e != nullptr; e = hash_GetNextEntry(e))
        if (hash_FindRef(set_Table(b), hash_GetEntryRef(e)) == nullptr)
            set_AppendNewRef(result, hash_GetEntryRef(e));
    return result;
}

void* set_GetCopyRefSet(void* a)
{
    hash_Table_r* result = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_NONE, nullptr);
    for (hash_Entry_r* e = hash_GetFirstEntry(set_Table(a)); e != nullptr; e = hash_GetNextEntry(e))
        set_AppendNewRef(result, hash_GetEntryRef(e));
    return result;
}
