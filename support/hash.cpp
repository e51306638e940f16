// Hash tables: entries in insertion order, chained buckets of 16 * 4^n pointers, pooled storage.
#include "support/hash.h"

#include <cstdlib>
#include <cstring>

#include "support/ice.h"

// The standard pools, made once by hash_Init.
#define HASH_BUCKET_CLASSES 4
struct hash_InitInfo_s {
    bool done;
    mem_Pool_r* tables;
    mem_Pool_r* scalar_entries;
    mem_Pool_r* buckets[HASH_BUCKET_CLASSES]; // 16, 64, 256 and 1024 pointers
};
static hash_InitInfo_s hash_InitInfo;

// Recorded for the callers that set it; no table operation reads it.
static unsigned int hash_DefaultLiveRange = 2;

#define HASH_INITIAL_LOG2 4
// Bytes of an entry before its key.
#define HASH_ENTRY_HEAD offsetof(hash_Entry_r, key)

static inline uint32_t hash_Rotl32(uint32_t x, unsigned r)
{
    return (x << r) | (x >> (32 - r));
}
static inline unsigned long hash_Rotl64(unsigned long x, unsigned r)
{
    return (x << r) | (x >> (64 - r));
}

static inline unsigned hash_GetLog2(const hash_Table_r* table)
{
    return table->layout >> HASH_LAYOUT_LOG2_SHIFT;
}
static inline unsigned hash_GetClass(const hash_Table_r* table)
{
    return (table->layout >> HASH_LAYOUT_CLASS_SHIFT) & 0xff;
}
static inline bool hash_OwnsEntryPool(const hash_Table_r* table)
{
    return (table->layout & HASH_LAYOUT_OWNS_POOL) != 0;
}

// ---- Raw hashes (before the multiplication) ----------------------------------------------------

// Also measures the string, which every caller needs next.
static inline uint32_t hash_StringRaw(const char* str, size_t* length)
{
    uint32_t h = 0;
    const char* p = str;
    for (; *p != '\0'; p++)
        h = (uint32_t)(int32_t)(signed char)*p ^ hash_Rotl32(h, 7);
    *length = (size_t)(p - str);
    return h;
}

static inline uint32_t hash_ByteArrayRaw(const unsigned char* bytes, unsigned long length)
{
    uint32_t h = 0;
    if (((uintptr_t)bytes & 3) == 0) {
        for (; length >= 4; length -= 4, bytes += 4) {
            uint32_t word;
            std::memcpy(&word, bytes, sizeof word);
            h = word ^ hash_Rotl32(h, 17);
        }
    }
    for (; length > 0; length--, bytes++)
        h = hash_Rotl32(h, 7) ^ *bytes;
    return h;
}

// The words may sit at any 4-aligned place (vector keys inside byte buffers).
static inline uint32_t hash_IntArrayRaw(const void* ints, unsigned long count)
{
    const unsigned char* p = (const unsigned char*)ints;
    uint32_t h = 0;
    for (unsigned long i = 0; i < count; i++) {
        uint32_t v;
        std::memcpy(&v, p + 4 * i, sizeof v);
        h = v ^ hash_Rotl32(h, 17);
    }
    return h;
}

static inline unsigned long hash_RefArrayRaw(void* const* refs, unsigned long count)
{
    unsigned long h = 0;
    for (unsigned long i = 0; i < count; i++)
        h = hash_Rotl64(h, 17) ^ HASH_REF_MIX ^ (unsigned long)refs[i];
    return h;
}

unsigned long hash_HashString(const char* str)
{
    size_t length;
    return (unsigned long)hash_StringRaw(str, &length) * HASH_MULT;
}

unsigned long hash_HashByteArray(const unsigned char* bytes, unsigned long length)
{
    return (unsigned long)hash_ByteArrayRaw(bytes, length) * HASH_MULT;
}

unsigned long hash_HashIntArray(const int* ints, unsigned long count)
{
    return (unsigned long)hash_IntArrayRaw(ints, count) * HASH_MULT;
}

unsigned long hash_HashRefArray(void* const* refs, unsigned long count)
{
    return hash_RefArrayRaw(refs, count) * HASH_MULT;
}

// ---- Package -----------------------------------------------------------------------------------

void hash_Init(void)
{
    if (hash_InitInfo.done) return;
    hash_InitInfo.tables = mem_NewPoolFixed(sizeof(hash_Table_r), 32);
    hash_InitInfo.scalar_entries = mem_NewPoolFixed(sizeof(hash_Entry_r), 256);
    for (unsigned c = 0; c < HASH_BUCKET_CLASSES; c++)
        hash_InitInfo.buckets[c] =
            mem_NewPoolFixed(sizeof(hash_Entry_r*) << (HASH_INITIAL_LOG2 + 2 * c), 32);
    hash_InitInfo.done = true;
}

void hash_Finish(void)
{
    if (!hash_InitInfo.done) return;
    mem_DeletePool(hash_InitInfo.tables);
    mem_DeletePool(hash_InitInfo.scalar_entries);
    for (unsigned c = 0; c < HASH_BUCKET_CLASSES; c++)
        mem_DeletePool(hash_InitInfo.buckets[c]);
    hash_InitInfo = hash_InitInfo_s{};
}

void hash_ClearStdPools(void)
{
    if (!hash_InitInfo.done) return;
    mem_Pool_r* pools[] = {hash_InitInfo.tables,     hash_InitInfo.scalar_entries,
                           hash_InitInfo.buckets[0], hash_InitInfo.buckets[1],
                           hash_InitInfo.buckets[2], hash_InitInfo.buckets[3]};
    for (mem_Pool_r* pool : pools)
        if (pool->live == 0) mem_ClearPool(pool);
}

void hash_SetDefaultLiveRange(unsigned int range)
{
    hash_DefaultLiveRange = range;
}

// ---- Tables ------------------------------------------------------------------------------------

// Bytes of a copied key of a fixed-length kind (6-8).
static size_t hash_FixedKeyBytes(hash_KeyKind_t kind, int length)
{
    size_t n = length > 0 ? (size_t)length : 0;
    switch (kind) {
    case HASH_KEY_STRUCT:
        return n;
    case HASH_KEY_INT_ARRAY:
        return 4 * n;
    case HASH_KEY_REF_ARRAY:
        return 8 * n;
    default:
        return sizeof(hash_Word_u);
    }
}

// Six words plus the key, never less than seven words.
static size_t hash_FixedEntrySize(hash_KeyKind_t kind, int length)
{
    size_t size = HASH_ENTRY_HEAD + hash_FixedKeyBytes(kind, length);
    return size < sizeof(hash_Entry_r) ? sizeof(hash_Entry_r) : size;
}

static hash_Entry_r** hash_NewBucketArray(mem_Pool_r* pool, uint32_t count)
{
    hash_Entry_r** buckets = (hash_Entry_r**)mem_NewEntry(pool);
    std::memset(buckets, 0, count * sizeof *buckets);
    return buckets;
}

// Arrays of 4096 buckets and more get a pool of their own, dropped with the array.
static mem_Pool_r* hash_NewTablePoolInternal(uint32_t count)
{
    mem_InitPool_t init = {};
    init.fixed = 1;
    init.size = count * sizeof(hash_Entry_r*);
    init.per_block = 4;
    init.initial = 1;
    return mem_NewPoolS(&init);
}

static void hash_FreeBucketArray(hash_Table_r* table)
{
    if (hash_GetClass(table) >= HASH_BUCKET_CLASSES)
        mem_DeletePool(table->bucket_pool);
    else
        mem_FreeEntry(table->buckets);
}

// entry_pool null: the kind's own entry pool (shared for scalar keys, owned otherwise).
static hash_Table_r* hash_NewTableInternal(hash_KeyKind_t kind, int length, hash_ValKind_t val_kind,
                                           mem_Pool_r* table_pool, mem_Pool_r* entry_pool)
{
    VYQ_CHECK(kind <= HASH_KEY_REF_ARRAY, "hash table key kind out of range");
    uint32_t owns = 0;
    if (entry_pool == nullptr) {
        if (kind <= HASH_KEY_INT64) {
            entry_pool = hash_InitInfo.scalar_entries;
        } else if (kind == HASH_KEY_STRING || kind == HASH_KEY_VECTOR) {
            entry_pool = mem_NewPoolFloatSize(8, 256);
            owns = HASH_LAYOUT_OWNS_POOL;
        } else {
            entry_pool = mem_NewPoolFixed(hash_FixedEntrySize(kind, length), 32);
            owns = HASH_LAYOUT_OWNS_POOL;
        }
    }
    hash_Table_r* table =
        (hash_Table_r*)mem_NewEntry(table_pool != nullptr ? table_pool : hash_InitInfo.tables);
    table->first = nullptr;
    table->last = nullptr;
    table->bucket_pool = hash_InitInfo.buckets[0];
    table->bucket_count = 1u << HASH_INITIAL_LOG2;
    table->buckets = hash_NewBucketArray(table->bucket_pool, table->bucket_count);
    table->entry_pool = entry_pool;
    table->usr_hash.ref = nullptr;
    table->usr_eq.ref = nullptr;
    table->count = 0;
    table->key_length = (uint32_t)length;
    table->layout = (HASH_INITIAL_LOG2 << HASH_LAYOUT_LOG2_SHIFT) |
                    (kind << HASH_LAYOUT_KEY_SHIFT) | ((val_kind & 7) << HASH_LAYOUT_VAL_SHIFT) |
                    owns;
    return table;
}

hash_Table_r* hash_NewTable(hash_KeyKind_t kind, int length, hash_ValKind_t val_kind,
                            mem_Pool_r* table_pool)
{
    return hash_NewTableInternal(kind, length, val_kind, table_pool, nullptr);
}

hash_Table_r* hash_NewTableInPool(hash_KeyKind_t kind, int length, hash_ValKind_t val_kind,
                                  mem_Pool_r* table_pool, mem_Pool_r* entry_pool)
{
    return hash_NewTableInternal(kind, length, val_kind, table_pool, entry_pool);
}

hash_Table_r* hash_NewUsrRefTable(hash_ValKind_t val_kind, hash_UsrRefHash_t hash_func,
                                  hash_UsrRefEq_t eq_func, mem_Pool_r* table_pool)
{
    hash_Table_r* table = hash_NewTableInternal(HASH_KEY_REF, 0, val_kind, table_pool, nullptr);
    table->usr_hash.ref = hash_func;
    table->usr_eq.ref = eq_func;
    return table;
}

hash_Table_r* hash_NewUsrStructTable(int length, hash_ValKind_t val_kind,
                                     hash_UsrStructHash_t hash_func, hash_UsrStructEq_t eq_func,
                                     mem_Pool_r* table_pool)
{
    hash_Table_r* table =
        hash_NewTableInternal(HASH_KEY_STRUCT, length, val_kind, table_pool, nullptr);
    table->usr_hash.rec = hash_func;
    table->usr_eq.rec = eq_func;
    return table;
}

mem_Pool_r* hash_NewEntryPool(hash_KeyKind_t kind, int length, unsigned per_block)
{
    VYQ_CHECK(kind != HASH_KEY_STRING && kind != HASH_KEY_VECTOR && kind <= HASH_KEY_REF_ARRAY,
              "hash key kind has no fixed entry size");
    return mem_NewPoolFixed(hash_FixedEntrySize(kind, length), per_block);
}

mem_Pool_r* hash_GetTableEntryPool(hash_Table_r* table, unsigned int* owned)
{
    if (owned != nullptr) *owned = hash_OwnsEntryPool(table) ? 1 : 0;
    return table->entry_pool;
}

void hash_MutateValKind(hash_Table_r* table, hash_ValKind_t val_kind)
{
    table->layout = (table->layout & ~(7u << HASH_LAYOUT_VAL_SHIFT)) |
                    ((val_kind & 7) << HASH_LAYOUT_VAL_SHIFT);
}

// Four times the buckets, every entry re-linked by its stored hash. Walking the insertion order
// and pushing on the chains' fronts leaves each chain newest first, as direct insertion would.
static void hash_ResizeTable(hash_Table_r* table)
{
    unsigned log2 = hash_GetLog2(table) + 2;
    if (log2 > 30) return; // the bucket index is taken from 30 bits of the hash
    unsigned size_class = hash_GetClass(table) + 1;
    uint32_t count = 1u << log2;
    mem_Pool_r* pool = size_class < HASH_BUCKET_CLASSES ? hash_InitInfo.buckets[size_class]
                                                        : hash_NewTablePoolInternal(count);
    hash_Entry_r** buckets = hash_NewBucketArray(pool, count);
    hash_FreeBucketArray(table);
    table->buckets = buckets;
    table->bucket_pool = pool;
    table->bucket_count = count;
    table->layout = (table->layout & 0xffffu) | (log2 << HASH_LAYOUT_LOG2_SHIFT) |
                    (size_class << HASH_LAYOUT_CLASS_SHIFT);
    unsigned shift = 30 - log2;
    for (hash_Entry_r* e = table->first; e != nullptr; e = e->next) {
        hash_Entry_r** head = &buckets[(e->hash & 0x3fffffffUL) >> shift];
        e->chain = *head;
        *head = e;
    }
}

void hash_InsertEntry(hash_Table_r* table, hash_Entry_r* entry)
{
    entry->table = table;
    entry->next = nullptr;
    entry->prev = table->last;
    if (table->last != nullptr)
        table->last->next = entry;
    else
        table->first = entry;
    table->last = entry;
    hash_Entry_r** head = hash_GetBucket(table, entry->hash);
    entry->chain = *head;
    *head = entry;
    if (++table->count > 2 * table->bucket_count) hash_ResizeTable(table);
}

hash_Entry_r* hash_DeleteEntry(hash_Entry_r* entry)
{
    hash_Table_r* table = entry->table;
    hash_Entry_r** link = hash_GetBucket(table, entry->hash);
    while (*link != entry)
        link = &(*link)->chain;
    *link = entry->chain;
    hash_Entry_r* next = entry->next;
    if (entry->prev != nullptr)
        entry->prev->next = next;
    else
        table->first = next;
    if (next != nullptr)
        next->prev = entry->prev;
    else
        table->last = entry->prev;
    table->count--;
    // Entries of a variable-size pool stay where they are until the pool is cleared.
    mem_FreeEntry(entry);
    return next;
}

static void hash_FreeEntries(hash_Table_r* table)
{
    hash_Entry_r* e = table->first;
    while (e != nullptr) {
        hash_Entry_r* next = e->next;
        mem_FreeEntry(e);
        e = next;
    }
}

void hash_ClearTable(hash_Table_r* table)
{
    if (table->count == 0) return;
    std::memset(table->buckets, 0, table->bucket_count * sizeof *table->buckets);
    if (hash_OwnsEntryPool(table))
        mem_ClearPool(table->entry_pool);
    else
        hash_FreeEntries(table);
    table->first = nullptr;
    table->last = nullptr;
    table->count = 0;
}

void hash_DeleteTable(hash_Table_r* table)
{
    hash_FreeBucketArray(table);
    if (hash_OwnsEntryPool(table))
        mem_DeletePool(table->entry_pool);
    else
        hash_FreeEntries(table);
    mem_FreeEntry(table);
}

void hash_DeleteTableCheck(hash_Table_r* table)
{
    if (table != nullptr) hash_DeleteTable(table);
}

mem_Pool_r* hash_NewTablePool(void* owner)
{
    mem_InitPool_t init = {};
    init.fixed = 1;
    init.size = sizeof(hash_Table_r);
    init.per_block = 32;
    init.owner = owner;
    return mem_NewPoolS(&init);
}

void hash_ClearTablePool(mem_Pool_r* pool)
{
    // Step past a table before deleting it, so the walk never stands on a freed unit.
    mem_Search_t search;
    void* unit = mem_FirstEntry(pool, &search);
    while (unit != nullptr) {
        void* next = mem_NextEntry(&search);
        hash_DeleteTable((hash_Table_r*)unit);
        unit = next;
    }
}

void hash_DeleteTablePool(mem_Pool_r* pool)
{
    hash_ClearTablePool(pool);
    mem_DeletePool(pool);
}

// ---- Keyed operations --------------------------------------------------------------------------

static inline hash_Entry_r* hash_Found(hash_Entry_r* entry, unsigned int* created)
{
    if (created != nullptr) *created = 0;
    return entry;
}

// Sets the hash, clears the value word and links the entry in.
static inline hash_Entry_r* hash_Added(hash_Table_r* table, hash_Entry_r* entry, unsigned long hash,
                                       unsigned int* created)
{
    entry->hash = hash;
    entry->val.ref = nullptr;
    hash_InsertEntry(table, entry);
    if (created != nullptr) *created = 1;
    return entry;
}

// An entry with key_bytes of copied key from a variable-size pool of 8-byte units.
static inline hash_Entry_r* hash_NewFloatEntry(hash_Table_r* table, size_t key_bytes)
{
    hash_Entry_r* entry =
        (hash_Entry_r*)mem_NewFloatEntry(table->entry_pool, (HASH_ENTRY_HEAD + key_bytes + 7) / 8);
    entry->table = table;
    return entry;
}

// Kind 0 with user functions.
hash_Entry_r* hash_FindUsrRef(hash_Table_r* table, void* key)
{
    unsigned long hash = table->usr_hash.ref(key);
    for (hash_Entry_r* e = *hash_GetBucket(table, hash); e != nullptr; e = e->chain)
        if (e->hash == hash && table->usr_eq.ref(e->key.ref, key) != 0) return e;
    return nullptr;
}

hash_Entry_r* hash_AddUsrRef(hash_Table_r* table, void* key, unsigned int* created)
{
    unsigned long hash = table->usr_hash.ref(key);
    for (hash_Entry_r* e = *hash_GetBucket(table, hash); e != nullptr; e = e->chain)
        if (e->hash == hash && table->usr_eq.ref(e->key.ref, key) != 0)
            return hash_Found(e, created);
    hash_Entry_r* entry = hash_NewEntry(table);
    entry->key.ref = key;
    return hash_Added(table, entry, hash, created);
}

// Kind 1.
hash_Entry_r* hash_FindPtr(hash_Table_r* table, void* key)
{
    return hash_FindScalarInline(table, hash_HashPtr(key), (long)key);
}

hash_Entry_r* hash_AddPtr(hash_Table_r* table, void* key, unsigned int* created)
{
    return hash_AddScalarInline(table, hash_HashPtr(key), (long)key, created);
}

// Kind 4.
static inline hash_Entry_r* hash_FindStringInternal(hash_Table_r* table, const char* key,
                                                    unsigned long* hash, size_t* length)
{
    *hash = (unsigned long)hash_StringRaw(key, length) * HASH_MULT;
    for (hash_Entry_r* e = *hash_GetBucket(table, *hash); e != nullptr; e = e->chain)
        if (e->hash == *hash && std::strcmp(hash_GetEntryString(e), key) == 0) return e;
    return nullptr;
}

hash_Entry_r* hash_FindString(hash_Table_r* table, const char* key)
{
    unsigned long hash;
    size_t length;
    return hash_FindStringInternal(table, key, &hash, &length);
}

hash_Entry_r* hash_AddString(hash_Table_r* table, const char* key, unsigned int* created)
{
    unsigned long hash;
    size_t length;
    hash_Entry_r* found = hash_FindStringInternal(table, key, &hash, &length);
    if (found != nullptr) return hash_Found(found, created);
    hash_Entry_r* entry = hash_NewFloatEntry(table, length + 1);
    std::memcpy(hash_GetEntryKey(entry), key, length + 1);
    return hash_Added(table, entry, hash, created);
}

// Kind 5: the count word, then that many words.
static inline uint32_t hash_VectorCount(const void* key)
{
    uint32_t count;
    std::memcpy(&count, key, sizeof count);
    return count;
}

static hash_Entry_r* hash_FindVectorInternal(hash_Table_r* table, const void* key,
                                             unsigned long* hash)
{
    uint32_t count = hash_VectorCount(key);
    *hash = (unsigned long)hash_IntArrayRaw(key, (unsigned long)count + 1) * HASH_MULT;
    for (hash_Entry_r* e = *hash_GetBucket(table, *hash); e != nullptr; e = e->chain) {
        const unsigned char* stored = (const unsigned char*)hash_GetEntryKey(e);
        if (e->hash == *hash && hash_VectorCount(stored) == count &&
            std::memcmp(stored + 4, (const unsigned char*)key + 4, 4 * (size_t)count) == 0)
            return e;
    }
    return nullptr;
}

hash_Entry_r* hash_FindVector(hash_Table_r* table, const void* key)
{
    unsigned long hash;
    return hash_FindVectorInternal(table, key, &hash);
}

hash_Entry_r* hash_AddVector(hash_Table_r* table, const void* key, unsigned int* created)
{
    unsigned long hash;
    hash_Entry_r* found = hash_FindVectorInternal(table, key, &hash);
    if (found != nullptr) return hash_Found(found, created);
    size_t bytes = 4 + 4 * (size_t)hash_VectorCount(key);
    hash_Entry_r* entry = hash_NewFloatEntry(table, bytes);
    std::memcpy(hash_GetEntryKey(entry), key, bytes);
    return hash_Added(table, entry, hash, created);
}

// Kinds 6-8: keys of the table's fixed length, copied into fixed-size entries.
static inline hash_Entry_r* hash_FindBytes(hash_Table_r* table, const void* key, size_t bytes,
                                           unsigned long hash)
{
    for (hash_Entry_r* e = *hash_GetBucket(table, hash); e != nullptr; e = e->chain)
        if (e->hash == hash && std::memcmp(hash_GetEntryKey(e), key, bytes) == 0) return e;
    return nullptr;
}

static inline hash_Entry_r* hash_AddBytes(hash_Table_r* table, const void* key, size_t bytes,
                                          unsigned long hash, unsigned int* created)
{
    hash_Entry_r* found = hash_FindBytes(table, key, bytes, hash);
    if (found != nullptr) return hash_Found(found, created);
    hash_Entry_r* entry = hash_NewEntry(table);
    std::memcpy(hash_GetEntryKey(entry), key, bytes);
    return hash_Added(table, entry, hash, created);
}

hash_Entry_r* hash_FindStruct(hash_Table_r* table, const void* key)
{
    unsigned long hash =
        (unsigned long)hash_ByteArrayRaw((const unsigned char*)key, table->key_length) * HASH_MULT;
    return hash_FindBytes(table, key, table->key_length, hash);
}

hash_Entry_r* hash_AddStruct(hash_Table_r* table, const void* key, unsigned int* created)
{
    unsigned long hash =
        (unsigned long)hash_ByteArrayRaw((const unsigned char*)key, table->key_length) * HASH_MULT;
    return hash_AddBytes(table, key, table->key_length, hash, created);
}

static inline hash_Entry_r* hash_FindUsrStructInternal(hash_Table_r* table, const void* key,
                                                       unsigned long* hash)
{
    *hash = table->usr_hash.rec(key);
    for (hash_Entry_r* e = *hash_GetBucket(table, *hash); e != nullptr; e = e->chain)
        if (e->hash == *hash && table->usr_eq.rec(hash_GetEntryKey(e), key) != 0) return e;
    return nullptr;
}

hash_Entry_r* hash_FindUsrStruct(hash_Table_r* table, const void* key)
{
    unsigned long hash;
    return hash_FindUsrStructInternal(table, key, &hash);
}

hash_Entry_r* hash_AddUsrStruct(hash_Table_r* table, const void* key, unsigned int* created)
{
    unsigned long hash;
    hash_Entry_r* found = hash_FindUsrStructInternal(table, key, &hash);
    if (found != nullptr) return hash_Found(found, created);
    hash_Entry_r* entry = hash_NewEntry(table);
    std::memcpy(hash_GetEntryKey(entry), key, table->key_length);
    return hash_Added(table, entry, hash, created);
}

static hash_Entry_r* hash_FindIntArrayInternal(hash_Table_r* table, const int* key,
                                               unsigned long* hash)
{
    *hash = (unsigned long)hash_IntArrayRaw(key, table->key_length) * HASH_MULT;
    return hash_FindBytes(table, key, 4 * (size_t)table->key_length, *hash);
}

hash_Entry_r* hash_FindIntArray(hash_Table_r* table, const int* key)
{
    unsigned long hash;
    return hash_FindIntArrayInternal(table, key, &hash);
}

hash_Entry_r* hash_AddIntArray(hash_Table_r* table, const int* key, unsigned int* created)
{
    unsigned long hash;
    hash_Entry_r* found = hash_FindIntArrayInternal(table, key, &hash);
    if (found != nullptr) return hash_Found(found, created);
    hash_Entry_r* entry = hash_NewEntry(table);
    std::memcpy(hash_GetEntryKey(entry), key, 4 * (size_t)table->key_length);
    return hash_Added(table, entry, hash, created);
}

static hash_Entry_r* hash_FindRefArrayInternal(hash_Table_r* table, void* const* key,
                                               unsigned long* hash)
{
    *hash = hash_RefArrayRaw(key, table->key_length) * HASH_MULT;
    return hash_FindBytes(table, key, 8 * (size_t)table->key_length, *hash);
}

hash_Entry_r* hash_FindRefArray(hash_Table_r* table, void* const* key)
{
    unsigned long hash;
    return hash_FindRefArrayInternal(table, key, &hash);
}

hash_Entry_r* hash_AddRefArray(hash_Table_r* table, void* const* key, unsigned int* created)
{
    unsigned long hash;
    hash_Entry_r* found = hash_FindRefArrayInternal(table, key, &hash);
    if (found != nullptr) return hash_Found(found, created);
    hash_Entry_r* entry = hash_NewEntry(table);
    std::memcpy(hash_GetEntryKey(entry), key, 8 * (size_t)table->key_length);
    return hash_Added(table, entry, hash, created);
}

// ---- Packed vectors ----------------------------------------------------------------------------

#define hash_VECTOR_STEP 128u

void hash_InitVector(hash_Vector_t* vec)
{
    vec->buf = (unsigned char*)mem_Malloc(hash_VECTOR_STEP);
    vec->allocated = hash_VECTOR_STEP;
    hash_ClearVector(vec);
}

void hash_ClearVector(hash_Vector_t* vec)
{
    uint32_t zero = 0;
    std::memcpy(vec->buf, &zero, sizeof zero);
    vec->used = 4;
}

void hash_DestroyVector(hash_Vector_t* vec)
{
    std::free(vec->buf);
    vec->buf = nullptr;
    vec->used = 0;
    vec->allocated = 0;
}

// Room for an item of size bytes at pos and one more word.
static inline void hash_VectorReserve(hash_Vector_t* vec, uint32_t pos, uint32_t size)
{
    if (pos + size + 4 <= vec->allocated) return;
    while (pos + size + 4 > vec->allocated)
        vec->allocated += hash_VECTOR_STEP;
    vec->buf = (unsigned char*)mem_Realloc(vec->buf, vec->allocated);
}

static inline void hash_VectorAddWords(hash_Vector_t* vec, uint32_t words)
{
    uint32_t count = hash_VectorCount(vec->buf) + words;
    std::memcpy(vec->buf, &count, sizeof count);
}

void hash_PackInt(hash_Vector_t* vec, int value)
{
    // A partly filled character word is already zero-filled, so the padding needs no store.
    uint32_t pos = (vec->used + 3) & ~3u;
    hash_VectorReserve(vec, pos, 4);
    std::memcpy(vec->buf + pos, &value, sizeof value);
    vec->used = pos + 4;
    hash_VectorAddWords(vec, 1);
}

void hash_PackChar(hash_Vector_t* vec, int ch)
{
    if ((vec->used & 3) == 0) {
        hash_VectorReserve(vec, vec->used, 4);
        std::memset(vec->buf + vec->used, 0, 4);
        hash_VectorAddWords(vec, 1);
    }
    vec->buf[vec->used++] = (unsigned char)ch;
}

// A two-word item at an 8-byte position; a skipped word is zeroed and counted.
static void hash_PackWord64(hash_Vector_t* vec, unsigned long value)
{
    uint32_t pos = (vec->used + 3) & ~3u;
    uint32_t skipped = pos & 4u;
    hash_VectorReserve(vec, pos, skipped + 8);
    if (skipped != 0) {
        std::memset(vec->buf + pos, 0, 4);
        pos += 4;
    }
    std::memcpy(vec->buf + pos, &value, sizeof value);
    vec->used = pos + 8;
    hash_VectorAddWords(vec, skipped != 0 ? 3 : 2);
}

void hash_PackRef(hash_Vector_t* vec, void* ref)
{
    hash_PackWord64(vec, (unsigned long)ref);
}

void hash_PackInt64(hash_Vector_t* vec, unsigned long value)
{
    hash_PackWord64(vec, value);
}

hash_Entry_r* hash_CreatePackedVector(hash_Table_r* table, hash_Vector_t* vec,
                                      unsigned int* created)
{
    return hash_AddVector(table, vec->buf, created);
}

hash_Entry_r* hash_FindPackedVector(hash_Table_r* table, hash_Vector_t* vec)
{
    return hash_FindVector(table, vec->buf);
}

long hash_GetKeyVectorCopy(hash_Entry_r* entry, hash_Vector_t* vec)
{
    const void* key = hash_GetEntryKey(entry);
    uint32_t bytes = 4 + 4 * hash_VectorCount(key);
    vec->buf = (unsigned char*)mem_Malloc(bytes);
    std::memcpy(vec->buf, key, bytes);
    vec->used = bytes;
    vec->allocated = bytes;
    return bytes;
}

void* hash_GetFirstPackedRef(hash_Vector_t* vec, hash_VectorSearch_t* search, unsigned int* found)
{
    // The first reference follows the count word and its padding word.
    search->pos = 8;
    return hash_GetNextPackedRef(vec, search, found);
}

void* hash_GetNextPackedRef(hash_Vector_t* vec, hash_VectorSearch_t* search, unsigned int* found)
{
    if (search->pos + 8 > vec->used) {
        *found = 0;
        return nullptr;
    }
    void* ref;
    std::memcpy(&ref, vec->buf + search->pos, sizeof ref);
    search->pos += 8;
    *found = 1;
    return ref;
}
