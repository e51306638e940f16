// Constant tables: one client entry per distinct typed-constant value (same kind, size and bits),
// found or created by constant or by raw integer value, counted, walked and cleared.
#ifndef VYQ_SUPPORT_ARITH_CONST_TABLE_H
#define VYQ_SUPPORT_ARITH_CONST_TABLE_H

#include <cstdint>

#include "support/hash.h"

// The sub-tables, in the order of a walk; CONST_HASH_SUB_COUNT ends a walk.
enum : unsigned int {
    CONST_HASH_SUB_OTHER = 0, // integers of sizes other than 32 and 64, booleans (32-bit keys)
    CONST_HASH_SUB_INT32 = 1, // made with the table
    CONST_HASH_SUB_INT64 = 2, // made with the table
    CONST_HASH_SUB_FLOAT = 3, // float_HashKey_t keys
    CONST_HASH_SUB_ADDR = 4,  // 27-byte keys
    CONST_HASH_SUB_COUNT = 5,
};

// A constant table; sub-tables other than the two integer ones appear with their first key.
struct const_ConstHash_r {
    hash_Table_r* sub[CONST_HASH_SUB_COUNT];
    // 0: 32- and 64-bit floating constants share the integer entries of their bits.
    uint32_t separate_floats;
};

// The state of a walk over all entries.
struct const_ConstHashSearch_t {
    hash_Entry_r* entry;
    const_ConstHash_r* table;
    unsigned int sub; // the sub-table being walked, CONST_HASH_SUB_COUNT when over
};

const_ConstHash_r* const_CreateConstHash(unsigned int separateFloats);
void const_DeleteConstHash(const_ConstHash_r* table);
// Removes every entry; the table and its sub-tables stay.
void const_ClearConstHash(const_ConstHash_r* table);

// The entry of the constant's value, created when absent; *isNew 1 for a new entry, else 0
// (isNew may be null).
hash_Entry_r* const_CreateConstEntry(const_ConstHash_r* table, void* c, unsigned int* isNew);
hash_Entry_r* const_CreateConstEntryByIntVal(const_ConstHash_r* table, const uint64_t* value,
                                             unsigned int size, unsigned int* isNew);
// The entry, or null; never creates a sub-table.
hash_Entry_r* const_FindConstEntry(const_ConstHash_r* table, void* c);
hash_Entry_r* const_FindConstEntryByIntVal(const_ConstHash_r* table, const uint64_t* value,
                                           unsigned int size);

unsigned int const_GetConstHashNumEntries(const const_ConstHash_r* table);
// A walk in sub-table order, each sub-table in insertion order; null when over. No insertion or
// clearing may happen during a walk.
hash_Entry_r* const_FirstConstEntry(const_ConstHash_r* table, const_ConstHashSearch_t* search);
hash_Entry_r* const_NextConstEntry(const_ConstHashSearch_t* search);

#endif
