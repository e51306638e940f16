// Constant tables: keys of each kind of constant, the five sub-tables, lookups, walks and the
// module's two pools, which live exactly as long as some constant table does.
#include "support/arith/const_table.h"

#include <cstring>

#include "support/arith/const.h"
#include "support/arith/float.h"
#include "support/ice.h"
#include "support/mem_manager.h"

static mem_Pool_r* const_ConstHashPool = nullptr; // constant table records
static mem_Pool_r* const_HashPool = nullptr;      // every sub-table's record

#define CONST_ADDR_KEY_LENGTH 27
// An address key's first byte past the two base types: the base is itself an address constant.
#define CONST_ADDR_KEY_BASE_ADDR 2
// Marks the width word of an integer key kept in the floating sub-table (no float is that wide).
#define CONST_WIDE_INT_MARK 0x80000000u

// A key and the sub-table it belongs to.
struct const_TableKey_r {
    unsigned int sub;
    long scalar; // integer sub-tables
    union {
        float_HashKey_t float_key;
        unsigned char addr_key[CONST_ADDR_KEY_LENGTH];
    } rec;
};

// The 32-bit key n * 65536 + value names one integer only while the value fits 16 bits and
// cannot reach into the size's bits, so it serves sizes 2 to 16 (size 1 would meet the boolean
// keys). Any other size keeps its whole value and size under a width word no float can have.
static void const_CalcIntKey(uint64_t value, unsigned int size, const_TableKey_r* key)
{
    if (size == 32) {
        key->sub = CONST_HASH_SUB_INT32;
        key->scalar = (int)(uint32_t)value;
    } else if (size == 64) {
        key->sub = CONST_HASH_SUB_INT64;
        key->scalar = (long)value;
    } else if (size >= 2 && size <= 16) {
        key->sub = CONST_HASH_SUB_OTHER;
        key->scalar = (int)(size * 65536u + (uint32_t)(value & ((1u << size) - 1)));
    } else {
        key->sub = CONST_HASH_SUB_FLOAT;
        std::memset(&key->rec.float_key, 0, sizeof key->rec.float_key);
        uint64_t v = const_TruncateIntVal(value, (int)size);
        key->rec.float_key.words[0] = CONST_WIDE_INT_MARK | size;
        key->rec.float_key.words[1] = (uint32_t)(v >> 32);
        key->rec.float_key.words[2] = (uint32_t)v;
    }
}

static void const_PutBigEndian(unsigned char* bytes, uint64_t v)
{
    for (int i = 7; i >= 0; i--, v >>= 8)
        bytes[i] = (unsigned char)v;
}

static void const_PutLittleEndian32(unsigned char* bytes, uint64_t v)
{
    for (int i = 0; i < 4; i++, v >>= 8)
        bytes[i] = (unsigned char)v;
}

// The buffer comes cleared.
static void const_CalcAddrConstKey(const void* c, unsigned char* key)
{
    const_AddrBaseType_t baseType = const_GetAddrBaseType(c);
    const void* base = const_GetAddrBase(c);
    key[0] = (unsigned char)baseType;
    if (baseType == const_ADDR_BASE_OBJ) {
        key[1] = (unsigned char)const_GetSize(c);
        const_PutBigEndian(key + 2, (uint64_t)(uintptr_t)base);
    } else if (const_GetType(base) == const_TYPE_ADDR) {
        // The binary words of an address base leave out its own offset (and its high words do
        // not exist), so it is named by its handle, unique for constant-based addresses.
        key[0] = CONST_ADDR_KEY_BASE_ADDR;
        key[1] = (unsigned char)const_GetSize(base);
        const_PutBigEndian(key + 2, (uint64_t)(uintptr_t)base);
    } else {
        key[1] = (unsigned char)const_GetSize(base);
        const_PutLittleEndian32(key + 2, const_GetBinaryLowLow32(base));
        const_PutLittleEndian32(key + 6, const_GetBinaryLowHi32(base));
        const_PutLittleEndian32(key + 10, const_GetBinaryHiLow32(base));
        const_PutLittleEndian32(key + 14, const_GetBinaryHiHi32(base));
    }
    const void* offset = const_GetAddrOffset(c);
    key[18] = (unsigned char)const_GetSize(offset);
    const_PutBigEndian(key + 19, const_GetIntVal(offset));
}

static void const_CalcKey(const const_ConstHash_r* table, const void* c, const_TableKey_r* key)
{
    switch (const_GetType(c)) {
    case const_TYPE_INT:
        const_CalcIntKey(const_GetIntVal(c), const_GetSize(c), key);
        return;
    case const_TYPE_BOOL:
        key->sub = CONST_HASH_SUB_OTHER;
        key->scalar = const_GetBoolConstValue(c) != 0 ? 65536 : 0;
        return;
    case const_TYPE_FLOAT: {
        uint64_t bits;
        if (table->separate_floats == 0 && const_GetFloatAsInt64(c, &bits) != 0) {
            const_CalcIntKey(bits, const_GetSize(c), key);
            return;
        }
        key->sub = CONST_HASH_SUB_FLOAT;
        float_InitHashKey(const_GetFloatConstValue(c), &key->rec.float_key);
        return;
    }
    case const_TYPE_ADDR:
        key->sub = CONST_HASH_SUB_ADDR;
        std::memset(key->rec.addr_key, 0, sizeof key->rec.addr_key);
        const_CalcAddrConstKey(c, key->rec.addr_key);
        return;
    default:
        VYQ_ICE("constant table key of an unknown constant kind");
    }
}

static hash_Table_r* const_NewSubTable(unsigned int sub)
{
    switch (sub) {
    case CONST_HASH_SUB_OTHER:
    case CONST_HASH_SUB_INT32:
        return hash_NewTable(HASH_KEY_INT, 0, HASH_VAL_PTR, const_HashPool);
    case CONST_HASH_SUB_INT64:
        return hash_NewTable(HASH_KEY_INT64, 0, HASH_VAL_PTR, const_HashPool);
    case CONST_HASH_SUB_FLOAT:
        return hash_NewTable(HASH_KEY_STRUCT, sizeof(float_HashKey_t), HASH_VAL_PTR,
                             const_HashPool);
    default:
        return hash_NewTable(HASH_KEY_STRUCT, CONST_ADDR_KEY_LENGTH, HASH_VAL_PTR, const_HashPool);
    }
}

static hash_Entry_r* const_AddKey(const_ConstHash_r* table, const const_TableKey_r* key,
                                  unsigned int* isNew)
{
    hash_Table_r* t = table->sub[key->sub];
    if (t == nullptr) t = table->sub[key->sub] = const_NewSubTable(key->sub);
    switch (key->sub) {
    case CONST_HASH_SUB_OTHER:
    case CONST_HASH_SUB_INT32:
        return hash_AddInt(t, (int)key->scalar, isNew);
    case CONST_HASH_SUB_INT64:
        return hash_AddInt64(t, key->scalar, isNew);
    default:
        return hash_AddStruct(t, &key->rec, isNew);
    }
}

static hash_Entry_r* const_FindKey(const const_ConstHash_r* table, const const_TableKey_r* key)
{
    hash_Table_r* t = table->sub[key->sub];
    if (t == nullptr) return nullptr;
    switch (key->sub) {
    case CONST_HASH_SUB_OTHER:
    case CONST_HASH_SUB_INT32:
        return hash_FindInt(t, (int)key->scalar);
    case CONST_HASH_SUB_INT64:
        return hash_FindScalarInline(t, hash_HashInt64(key->scalar), key->scalar);
    default:
        return hash_FindStruct(t, &key->rec);
    }
}

// ---- Tables ------------------------------------------------------------------------------------

const_ConstHash_r* const_CreateConstHash(unsigned int separateFloats)
{
    if (const_ConstHashPool == nullptr)
        const_ConstHashPool = mem_NewPoolFixed(sizeof(const_ConstHash_r), 32);
    if (const_HashPool == nullptr) const_HashPool = hash_NewTablePool(nullptr);
    const_ConstHash_r* table = (const_ConstHash_r*)mem_NewEntry(const_ConstHashPool);
    std::memset(table, 0, sizeof *table);
    table->separate_floats = separateFloats;
    table->sub[CONST_HASH_SUB_INT32] = const_NewSubTable(CONST_HASH_SUB_INT32);
    table->sub[CONST_HASH_SUB_INT64] = const_NewSubTable(CONST_HASH_SUB_INT64);
    return table;
}

void const_DeleteConstHash(const_ConstHash_r* table)
{
    for (hash_Table_r* t : table->sub)
        if (t != nullptr) hash_DeleteTable(t);
    mem_FreeEntry(table);
    if (const_ConstHashPool->live == 0) {
        mem_DeletePool(const_ConstHashPool);
        const_ConstHashPool = nullptr;
    }
    if (const_HashPool->live == 0) {
        mem_DeletePool(const_HashPool);
        const_HashPool = nullptr;
    }
}

void const_ClearConstHash(const_ConstHash_r* table)
{
    for (hash_Table_r* t : table->sub)
        if (t != nullptr) hash_ClearTable(t);
}

// ---- Entries -----------------------------------------------------------------------------------

hash_Entry_r* const_CreateConstEntry(const_ConstHash_r* table, void* c, unsigned int* isNew)
{
    const_TableKey_r key;
    const_CalcKey(table, c, &key);
    return const_AddKey(table, &key, isNew);
}

hash_Entry_r* const_CreateConstEntryByIntVal(const_ConstHash_r* table, const uint64_t* value,
                                             unsigned int size, unsigned int* isNew)
{
    const_TableKey_r key;
    const_CalcIntKey(*value, size, &key);
    return const_AddKey(table, &key, isNew);
}

hash_Entry_r* const_FindConstEntry(const_ConstHash_r* table, void* c)
{
    const_TableKey_r key;
    const_CalcKey(table, c, &key);
    return const_FindKey(table, &key);
}

hash_Entry_r* const_FindConstEntryByIntVal(const_ConstHash_r* table, const uint64_t* value,
                                           unsigned int size)
{
    const_TableKey_r key;
    const_CalcIntKey(*value, size, &key);
    return const_FindKey(table, &key);
}

unsigned int const_GetConstHashNumEntries(const const_ConstHash_r* table)
{
    unsigned int n = 0;
    for (const hash_Table_r* t : table->sub)
        if (t != nullptr) n += hash_GetTableCount(t);
    return n;
}

// ---- Walks -------------------------------------------------------------------------------------

// The first entry of the first non-empty sub-table from search->sub on.
static hash_Entry_r* const_EnterSubTable(const_ConstHashSearch_t* search)
{
    for (; search->sub < CONST_HASH_SUB_COUNT; search->sub++) {
        hash_Table_r* t = search->table->sub[search->sub];
        if (t != nullptr && hash_GetFirstEntry(t) != nullptr) {
            search->entry = hash_GetFirstEntry(t);
            return search->entry;
        }
    }
    search->entry = nullptr;
    return nullptr;
}

hash_Entry_r* const_FirstConstEntry(const_ConstHash_r* table, const_ConstHashSearch_t* search)
{
    search->table = table;
    search->sub = 0;
    return const_EnterSubTable(search);
}

hash_Entry_r* const_NextConstEntry(const_ConstHashSearch_t* search)
{
    if (search->entry == nullptr) return nullptr;
    hash_Entry_r* next = hash_GetNextEntry(search->entry);
    if (next != nullptr) {
        search->entry = next;
        return next;
    }
    search->sub++;
    return const_EnterSubTable(search);
}
