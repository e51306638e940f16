// Hash tables: maps and sets keyed by references, pointers, integers, strings, packed vectors,
// fixed-size records or arrays, with their entries kept in insertion order.
#ifndef VYQ_SUPPORT_HASH_H
#define VYQ_SUPPORT_HASH_H

#include <cstddef>
#include <cstdint>

#include "support/mem_manager.h"

// The key kind, fixed when a table is made (the key length argument is used by kinds 6-8 only).
enum hash_KeyKind_t : unsigned int {
    HASH_KEY_REF = 0,       // an object address, mixed before hashing; also user-hashed references
    HASH_KEY_PTR = 1,       // a pointer, hashed as it is
    HASH_KEY_INT = 2,       // a 32-bit signed integer
    HASH_KEY_INT64 = 3,     // a 64-bit integer
    HASH_KEY_STRING = 4,    // a NUL-terminated string, copied
    HASH_KEY_VECTOR = 5,    // a packed vector (count word and words), copied
    HASH_KEY_STRUCT = 6,    // a record of length bytes, copied; also user-hashed records
    HASH_KEY_INT_ARRAY = 7, // length 32-bit integers, copied
    HASH_KEY_REF_ARRAY = 8, // length references, copied
};

// A 3-bit tag (0-6) telling the table's users what the value words hold; the package never reads
// it. The users' common meanings: 0 no value (a set), 2 an integer, 6 a pointer.
enum hash_ValKind_t : unsigned int {
    HASH_VAL_NONE = 0,
    HASH_VAL_INT = 2,
    HASH_VAL_PTR = 6,
};

// Every hash ends with a multiplication by this constant; references are mixed with the other.
#define HASH_MULT 1103515245UL
#define HASH_REF_MIX 0xdeadbeefdeadbeefUL

struct hash_Table_r;

// One word: the user's value, or a scalar key.
union hash_Word_u {
    void* ref;
    long num;
};

// An entry. Keys of kinds 4-8 are copied from `key` on, past the end of the record.
struct hash_Entry_r {
    hash_Entry_r* next; // insertion order
    hash_Entry_r* prev;
    hash_Entry_r* chain; // next entry of the same bucket
    hash_Table_r* table;
    unsigned long hash; // the full stored hash
    hash_Word_u val;    // the user's
    hash_Word_u key;
};
static_assert(sizeof(unsigned long) == 8 && sizeof(void*) == 8, "a 64-bit host");
static_assert(offsetof(hash_Entry_r, val) == 40 && offsetof(hash_Entry_r, key) == 48 &&
                  sizeof(hash_Entry_r) == 56,
              "six words, then the key");

// User functions of user-hashed tables: the hash (used as it is, so it must be well mixed) and
// the equality of a stored key with a looked-up key (non-zero when equal).
typedef unsigned long (*hash_UsrRefHash_t)(void* key);
typedef unsigned int (*hash_UsrRefEq_t)(void* stored, void* key);
typedef unsigned long (*hash_UsrStructHash_t)(const void* key);
typedef unsigned int (*hash_UsrStructEq_t)(const void* stored, const void* key);

union hash_UsrHash_u {
    hash_UsrRefHash_t ref;
    hash_UsrStructHash_t rec;
};
union hash_UsrEq_u {
    hash_UsrRefEq_t ref;
    hash_UsrStructEq_t rec;
};

// Layout word of a table: log2 of the bucket count, the bucket-array size class (0-3 standard
// pools, above that a private pool), the key kind, the value kind, and whether the table owns its
// entry pool.
#define HASH_LAYOUT_LOG2_SHIFT 24
#define HASH_LAYOUT_CLASS_SHIFT 16
#define HASH_LAYOUT_KEY_SHIFT 12
#define HASH_LAYOUT_VAL_SHIFT 9
#define HASH_LAYOUT_OWNS_POOL (1u << 8)

struct hash_Table_r {
    hash_Entry_r* first; // insertion order
    hash_Entry_r* last;
    hash_Entry_r** buckets;
    mem_Pool_r* bucket_pool; // where the bucket array came from
    mem_Pool_r* entry_pool;
    hash_UsrHash_u usr_hash; // user-hashed tables only
    hash_UsrEq_u usr_eq;
    uint32_t bucket_count;
    uint32_t count;
    uint32_t key_length;
    uint32_t layout;
};
static_assert(offsetof(hash_Table_r, bucket_count) == 56 && sizeof(hash_Table_r) == 72,
              "seven words, then four 32-bit fields");

// A packed vector: a count word of the 32-bit words that follow, then the items, each aligned to
// its size. The buffer is heap memory.
struct hash_Vector_t {
    unsigned char* buf;
    uint32_t used;      // bytes
    uint32_t allocated; // bytes
};

// The packed-reference walk: byte position of the next reference.
struct hash_VectorSearch_t {
    uint32_t pos;
};

// ---- Package -----------------------------------------------------------------------------------
void hash_Init(void);
void hash_Finish(void);
// Returns the blocks of the standard pools that hold no live unit (between phases).
void hash_ClearStdPools(void);
void hash_SetDefaultLiveRange(unsigned int range);

// ---- Tables ------------------------------------------------------------------------------------
// table_pool null: the standard pool of table records.
hash_Table_r* hash_NewTable(hash_KeyKind_t kind, int length, hash_ValKind_t val_kind,
                            mem_Pool_r* table_pool);
// Several tables of one kind and length may share an entry pool, which none of them owns.
hash_Table_r* hash_NewTableInPool(hash_KeyKind_t kind, int length, hash_ValKind_t val_kind,
                                  mem_Pool_r* table_pool, mem_Pool_r* entry_pool);
hash_Table_r* hash_NewUsrRefTable(hash_ValKind_t val_kind, hash_UsrRefHash_t hash_func,
                                  hash_UsrRefEq_t eq_func, mem_Pool_r* table_pool);
hash_Table_r* hash_NewUsrStructTable(int length, hash_ValKind_t val_kind,
                                     hash_UsrStructHash_t hash_func, hash_UsrStructEq_t eq_func,
                                     mem_Pool_r* table_pool);
// An entry pool for tables of kinds 0-3, 6, 7 or 8 of the given length.
mem_Pool_r* hash_NewEntryPool(hash_KeyKind_t kind, int length, unsigned per_block);
mem_Pool_r* hash_GetTableEntryPool(hash_Table_r* table, unsigned int* owned);

// Appends a filled entry (hash and key set) to the insertion order and to the front of its
// bucket's chain, growing the table when the entries exceed twice the buckets.
void hash_InsertEntry(hash_Table_r* table, hash_Entry_r* entry);
// Unlinks and frees the entry; returns the next one in insertion order.
hash_Entry_r* hash_DeleteEntry(hash_Entry_r* entry);
void hash_ClearTable(hash_Table_r* table);
void hash_DeleteTable(hash_Table_r* table);
void hash_DeleteTableCheck(hash_Table_r* table);
void hash_MutateValKind(hash_Table_r* table, hash_ValKind_t val_kind);

mem_Pool_r* hash_NewTablePool(void* owner);
// Deletes every table still in the pool; the pool stays.
void hash_ClearTablePool(mem_Pool_r* pool);
void hash_DeleteTablePool(mem_Pool_r* pool);

// ---- Hash functions for user hash functions (all multiplied) -----------------------------------
unsigned long hash_HashString(const char* str);
// Reads whole words when the bytes are 4-aligned: a key must be hashed at the same alignment
// every time.
unsigned long hash_HashByteArray(const unsigned char* bytes, unsigned long length);
unsigned long hash_HashIntArray(const int* ints, unsigned long count);
unsigned long hash_HashRefArray(void* const* refs, unsigned long count);

// ---- Adding and finding by key kind ------------------------------------------------------------
// Each add returns the existing entry or a new one at the end of the insertion order (its value
// word 0), and stores 1 (new) or 0 (existing) through created when that is not null.
hash_Entry_r* hash_AddUsrRef(hash_Table_r* table, void* key, unsigned int* created);
hash_Entry_r* hash_FindUsrRef(hash_Table_r* table, void* key);
hash_Entry_r* hash_AddPtr(hash_Table_r* table, void* key, unsigned int* created);
hash_Entry_r* hash_FindPtr(hash_Table_r* table, void* key);
hash_Entry_r* hash_AddString(hash_Table_r* table, const char* key, unsigned int* created);
hash_Entry_r* hash_FindString(hash_Table_r* table, const char* key);
// key: a packed vector's buffer (count word and words).
hash_Entry_r* hash_AddVector(hash_Table_r* table, const void* key, unsigned int* created);
hash_Entry_r* hash_FindVector(hash_Table_r* table, const void* key);
hash_Entry_r* hash_AddStruct(hash_Table_r* table, const void* key, unsigned int* created);
hash_Entry_r* hash_FindStruct(hash_Table_r* table, const void* key);
hash_Entry_r* hash_AddUsrStruct(hash_Table_r* table, const void* key, unsigned int* created);
hash_Entry_r* hash_FindUsrStruct(hash_Table_r* table, const void* key);
hash_Entry_r* hash_AddIntArray(hash_Table_r* table, const int* key, unsigned int* created);
hash_Entry_r* hash_FindIntArray(hash_Table_r* table, const int* key);
hash_Entry_r* hash_AddRefArray(hash_Table_r* table, void* const* key, unsigned int* created);
hash_Entry_r* hash_FindRefArray(hash_Table_r* table, void* const* key);

// ---- Packed vectors ----------------------------------------------------------------------------
void hash_InitVector(hash_Vector_t* vec);
void hash_ClearVector(hash_Vector_t* vec);
void hash_DestroyVector(hash_Vector_t* vec);
void hash_PackInt(hash_Vector_t* vec, int value);
void hash_PackChar(hash_Vector_t* vec, int ch);
void hash_PackRef(hash_Vector_t* vec, void* ref);
void hash_PackInt64(hash_Vector_t* vec, unsigned long value);
hash_Entry_r* hash_CreatePackedVector(hash_Table_r* table, hash_Vector_t* vec,
                                      unsigned int* created);
hash_Entry_r* hash_FindPackedVector(hash_Table_r* table, hash_Vector_t* vec);
// Gives vec a new heap copy of a vector entry's key; returns its length in bytes.
long hash_GetKeyVectorCopy(hash_Entry_r* entry, hash_Vector_t* vec);
// Walk over a vector that holds only references.
void* hash_GetFirstPackedRef(hash_Vector_t* vec, hash_VectorSearch_t* search, unsigned int* found);
void* hash_GetNextPackedRef(hash_Vector_t* vec, hash_VectorSearch_t* search, unsigned int* found);

// ---- Inline: walks, fields, scalar keys --------------------------------------------------------
static inline hash_Entry_r* hash_GetFirstEntry(const hash_Table_r* table)
{
    return table->first;
}
static inline hash_Entry_r* hash_GetLastEntry(const hash_Table_r* table)
{
    return table->last;
}
static inline hash_Entry_r* hash_GetNextEntry(const hash_Entry_r* entry)
{
    return entry->next;
}
static inline hash_Entry_r* hash_GetPrevEntry(const hash_Entry_r* entry)
{
    return entry->prev;
}
static inline unsigned int hash_GetTableCount(const hash_Table_r* table)
{
    return table->count;
}
static inline unsigned int hash_GetTableBucketCount(const hash_Table_r* table)
{
    return table->bucket_count;
}
static inline hash_KeyKind_t hash_GetTableKeyKind(const hash_Table_r* table)
{
    return (hash_KeyKind_t)((table->layout >> HASH_LAYOUT_KEY_SHIFT) & 0xf);
}
static inline hash_ValKind_t hash_GetTableValKind(const hash_Table_r* table)
{
    return (hash_ValKind_t)((table->layout >> HASH_LAYOUT_VAL_SHIFT) & 0x7);
}
static inline int hash_GetTableKeyLength(const hash_Table_r* table)
{
    return (int)table->key_length;
}

static inline hash_Table_r* hash_GetEntryTable(const hash_Entry_r* entry)
{
    return entry->table;
}
static inline unsigned long hash_GetEntryHash(const hash_Entry_r* entry)
{
    return entry->hash;
}
static inline void hash_SetEntryHash(hash_Entry_r* entry, unsigned long hash)
{
    entry->hash = hash;
}
// The value word, as a pointer or as an integer.
static inline void* hash_GetEntryVal(const hash_Entry_r* entry)
{
    return entry->val.ref;
}
static inline void hash_SetEntryVal(hash_Entry_r* entry, void* val)
{
    entry->val.ref = val;
}
static inline long hash_GetEntryIntVal(const hash_Entry_r* entry)
{
    return entry->val.num;
}
static inline void hash_SetEntryIntVal(hash_Entry_r* entry, long val)
{
    entry->val.num = val;
}
static inline void** hash_GetEntryValAddr(hash_Entry_r* entry)
{
    return &entry->val.ref;
}
// Scalar keys (kinds 0-3).
static inline void* hash_GetEntryRef(const hash_Entry_r* entry)
{
    return entry->key.ref;
}
static inline void hash_SetEntryRef(hash_Entry_r* entry, void* key)
{
    entry->key.ref = key;
}
static inline int hash_GetEntryInt(const hash_Entry_r* entry)
{
    return (int)entry->key.num;
}
static inline void hash_SetEntryInt(hash_Entry_r* entry, int key)
{
    entry->key.num = key;
}
static inline long hash_GetEntryInt64(const hash_Entry_r* entry)
{
    return entry->key.num;
}
static inline void hash_SetEntryInt64(hash_Entry_r* entry, long key)
{
    entry->key.num = key;
}
// Copied keys (kinds 4-8): the key's bytes inside the entry.
static inline void* hash_GetEntryKey(hash_Entry_r* entry)
{
    return (char*)entry + offsetof(hash_Entry_r, key);
}
static inline const char* hash_GetEntryString(const hash_Entry_r* entry)
{
    return (const char*)entry + offsetof(hash_Entry_r, key);
}

// The stored hashes of the scalar kinds.
static inline unsigned long hash_HashRef(const void* key)
{
    return ((unsigned long)key ^ HASH_REF_MIX) * HASH_MULT;
}
static inline unsigned long hash_HashPtr(const void* key)
{
    return (unsigned long)key * HASH_MULT;
}
static inline unsigned long hash_HashInt(int key)
{
    return (unsigned long)(long)key * HASH_MULT;
}
static inline unsigned long hash_HashInt64(long key)
{
    unsigned long v = (unsigned long)key;
    return (unsigned long)(uint32_t)(v ^ (v >> 32)) * HASH_MULT;
}

// The chain of the bucket that holds a stored hash: bits 29 down to 30-k of it for 2^k buckets.
static inline hash_Entry_r** hash_GetBucket(const hash_Table_r* table, unsigned long hash)
{
    unsigned shift = 30 - (table->layout >> HASH_LAYOUT_LOG2_SHIFT);
    return &table->buckets[(hash & 0x3fffffffUL) >> shift];
}

// An entry from the table's (fixed-unit) entry pool, its table set; the caller sets hash and key.
static inline hash_Entry_r* hash_NewEntry(hash_Table_r* table)
{
    hash_Entry_r* entry = (hash_Entry_r*)mem_NewEntry(table->entry_pool);
    entry->table = table;
    return entry;
}

// Scalar keys are equal exactly when their key words are.
static inline hash_Entry_r* hash_FindScalarInline(const hash_Table_r* table, unsigned long hash,
                                                  long key)
{
    for (hash_Entry_r* e = *hash_GetBucket(table, hash); e != nullptr; e = e->chain)
        if (e->key.num == key) return e;
    return nullptr;
}

static inline hash_Entry_r* hash_AddScalarInline(hash_Table_r* table, unsigned long hash, long key,
                                                 unsigned int* created)
{
    hash_Entry_r* e = hash_FindScalarInline(table, hash, key);
    if (e != nullptr) {
        if (created != nullptr) *created = 0;
        return e;
    }
    e = hash_NewEntry(table);
    e->hash = hash;
    e->key.num = key;
    e->val.ref = nullptr;
    hash_InsertEntry(table, e);
    if (created != nullptr) *created = 1;
    return e;
}

static inline hash_Entry_r* hash_AddRef(hash_Table_r* table, void* key, unsigned int* created)
{
    return hash_AddScalarInline(table, hash_HashRef(key), (long)key, created);
}
static inline hash_Entry_r* hash_FindRef(hash_Table_r* table, void* key)
{
    return hash_FindScalarInline(table, hash_HashRef(key), (long)key);
}
static inline hash_Entry_r* hash_AddInt(hash_Table_r* table, int key, unsigned int* created)
{
    return hash_AddScalarInline(table, hash_HashInt(key), key, created);
}
static inline hash_Entry_r* hash_FindInt(hash_Table_r* table, int key)
{
    return hash_FindScalarInline(table, hash_HashInt(key), key);
}
static inline hash_Entry_r* hash_AddInt64(hash_Table_r* table, long key, unsigned int* created)
{
    return hash_AddScalarInline(table, hash_HashInt64(key), key, created);
}

#endif
