// Hash tables: every key kind, growth and bucket choice, deletion during walks, clearing, hash
// values, packed vectors, user-hashed tables, table pools and entry pools.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "support/hash.h"

namespace {

const unsigned long M = 1103515245UL;

// Objects whose addresses serve as reference keys.
long g_objects[4096];

// ---- Per-kind key makers: key number i gives one distinct key ----------------------------------

struct Rec12 {
    int a, b, c;
};

Rec12 RecKey(int i)
{
    return Rec12{i, -i, i * 3};
}

unsigned long WeakRecHash(const void* key)
{
    // Few distinct values, so equal hashes of unequal keys happen all the time.
    int a;
    std::memcpy(&a, key, sizeof a);
    return (unsigned long)(a % 5) * M;
}
unsigned int RecEq(const void* stored, const void* key)
{
    return std::memcmp(stored, key, sizeof(Rec12)) == 0;
}

// User references compare by the pointed-to value, not the address.
long g_usr_values[4096];
unsigned long WeakRefHash(void* key)
{
    return (unsigned long)(*(long*)key % 7) * M;
}
unsigned int ValueEq(void* stored, void* key)
{
    return *(long*)stored == *(long*)key;
}
void* UsrRefKey(int i)
{
    g_usr_values[i] = i * 11;
    return &g_usr_values[i];
}

// Kind 3: odd numbers get a high half equal to the low one, so their hashes all fold to zero.
long Int64Key(int i)
{
    return (i & 1) ? (long)(((unsigned long)i << 32) | (unsigned)i) : i;
}

std::string StrKey(int i)
{
    return "key-" + std::to_string(i);
}

// char, int, reference: mixed alignment inside the vector.
void VecKey(hash_Vector_t* v, int i)
{
    hash_InitVector(v);
    hash_PackChar(v, 'v');
    hash_PackInt(v, i);
    hash_PackRef(v, &g_objects[i % 7]);
}

struct KindCase {
    const char* name;
    hash_Table_r* (*make)();
    hash_Entry_r* (*add)(hash_Table_r*, int, unsigned int*);
    hash_Entry_r* (*find)(hash_Table_r*, int); // null: the kind has no find
};

const KindCase kKindCases[] = {
    {"Ref", [] { return hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_PTR, nullptr); },
     [](hash_Table_r* t, int i, unsigned* c) { return hash_AddRef(t, &g_objects[i], c); },
     [](hash_Table_r* t, int i) { return hash_FindRef(t, &g_objects[i]); }},
    {"Ptr", [] { return hash_NewTable(HASH_KEY_PTR, 0, HASH_VAL_PTR, nullptr); },
     [](hash_Table_r* t, int i, unsigned* c) { return hash_AddPtr(t, &g_objects[i], c); },
     [](hash_Table_r* t, int i) { return hash_FindPtr(t, &g_objects[i]); }},
    {"Int", [] { return hash_NewTable(HASH_KEY_INT, 0, HASH_VAL_INT, nullptr); },
     [](hash_Table_r* t, int i, unsigned* c) { return hash_AddInt(t, i * 7919 - 100000, c); },
     [](hash_Table_r* t, int i) { return hash_FindInt(t, i * 7919 - 100000); }},
    {"Int64", [] { return hash_NewTable(HASH_KEY_INT64, 0, HASH_VAL_INT, nullptr); },
     [](hash_Table_r* t, int i, unsigned* c) { return hash_AddInt64(t, Int64Key(i), c); }, nullptr},
    {"String", [] { return hash_NewTable(HASH_KEY_STRING, 0, HASH_VAL_PTR, nullptr); },
     [](hash_Table_r* t, int i, unsigned* c) { return hash_AddString(t, StrKey(i).c_str(), c); },
     [](hash_Table_r* t, int i) { return hash_FindString(t, StrKey(i).c_str()); }},
    {"Vector", [] { return hash_NewTable(HASH_KEY_VECTOR, 0, HASH_VAL_PTR, nullptr); },
     [](hash_Table_r* t, int i, unsigned* c) {
         hash_Vector_t v;
         VecKey(&v, i);
         hash_Entry_r* e = hash_CreatePackedVector(t, &v, c);
         hash_DestroyVector(&v);
         return e;
     },
     [](hash_Table_r* t, int i) {
         hash_Vector_t v;
         VecKey(&v, i);
         hash_Entry_r* e = hash_FindVector(t, v.buf);
         hash_DestroyVector(&v);
         return e;
     }},
    {"Struct", [] { return hash_NewTable(HASH_KEY_STRUCT, sizeof(Rec12), HASH_VAL_PTR, nullptr); },
     [](hash_Table_r* t, int i, unsigned* c) {
         Rec12 k = RecKey(i);
         return hash_AddStruct(t, &k, c);
     },
     [](hash_Table_r* t, int i) {
         Rec12 k = RecKey(i);
         return hash_FindStruct(t, &k);
     }},
    {"IntArray", [] { return hash_NewTable(HASH_KEY_INT_ARRAY, 3, HASH_VAL_PTR, nullptr); },
     [](hash_Table_r* t, int i, unsigned* c) {
         int k[3] = {i, 0, -i};
         return hash_AddIntArray(t, k, c);
     },
     [](hash_Table_r* t, int i) {
         int k[3] = {i, 0, -i};
         return hash_FindIntArray(t, k);
     }},
    {"RefArray", [] { return hash_NewTable(HASH_KEY_REF_ARRAY, 2, HASH_VAL_PTR, nullptr); },
     [](hash_Table_r* t, int i, unsigned* c) {
         void* k[2] = {&g_objects[i], &g_objects[i / 2]};
         return hash_AddRefArray(t, k, c);
     },
     [](hash_Table_r* t, int i) {
         void* k[2] = {&g_objects[i], &g_objects[i / 2]};
         return hash_FindRefArray(t, k);
     }},
    {"UsrRef", [] { return hash_NewUsrRefTable(HASH_VAL_PTR, WeakRefHash, ValueEq, nullptr); },
     [](hash_Table_r* t, int i, unsigned* c) { return hash_AddUsrRef(t, UsrRefKey(i), c); },
     [](hash_Table_r* t, int i) { return hash_FindUsrRef(t, UsrRefKey(i)); }},
    {"UsrStruct",
     [] {
         return hash_NewUsrStructTable(sizeof(Rec12), HASH_VAL_PTR, WeakRecHash, RecEq, nullptr);
     },
     [](hash_Table_r* t, int i, unsigned* c) {
         Rec12 k = RecKey(i);
         return hash_AddUsrStruct(t, &k, c);
     },
     [](hash_Table_r* t, int i) {
         Rec12 k = RecKey(i);
         return hash_FindUsrStruct(t, &k);
     }},
};

// The entries in insertion order, checking the backward links and the count on the way.
std::vector<hash_Entry_r*> Walk(const hash_Table_r* t)
{
    std::vector<hash_Entry_r*> order;
    hash_Entry_r* prev = nullptr;
    for (hash_Entry_r* e = hash_GetFirstEntry(t); e != nullptr; e = hash_GetNextEntry(e)) {
        EXPECT_EQ(hash_GetPrevEntry(e), prev);
        EXPECT_EQ(hash_GetEntryTable(e), t);
        order.push_back(e);
        prev = e;
    }
    EXPECT_EQ(hash_GetLastEntry(t), prev);
    EXPECT_EQ(order.size(), (size_t)hash_GetTableCount(t));
    return order;
}

// Every entry sits in the chain of the bucket its stored hash selects.
void ExpectInOwnBuckets(const hash_Table_r* t)
{
    unsigned log2 = 0;
    while ((1u << log2) < hash_GetTableBucketCount(t))
        log2++;
    for (hash_Entry_r* e = hash_GetFirstEntry(t); e != nullptr; e = hash_GetNextEntry(e)) {
        unsigned long index = (hash_GetEntryHash(e) & 0x3fffffffUL) >> (30 - log2);
        ASSERT_LT(index, (unsigned long)hash_GetTableBucketCount(t));
        bool seen = false;
        for (hash_Entry_r* c = t->buckets[index]; c != nullptr && !seen; c = c->chain)
            seen = c == e;
        ASSERT_TRUE(seen) << "entry missing from bucket " << index;
    }
}

class HashKinds : public testing::TestWithParam<KindCase> {};

TEST_P(HashKinds, AddFindDeleteReAdd)
{
    const KindCase& k = GetParam();
    const int n = 600; // grows through 64, 256 and 1024 buckets
    hash_Table_r* t = k.make();
    std::vector<hash_Entry_r*> added;
    for (int i = 0; i < n; i++) {
        unsigned created = 7;
        hash_Entry_r* e = k.add(t, i, &created);
        ASSERT_EQ(created, 1u) << i;
        EXPECT_EQ(hash_GetEntryVal(e), nullptr);
        hash_SetEntryIntVal(e, 1000 + i);
        added.push_back(e);
    }
    EXPECT_EQ(hash_GetTableBucketCount(t), 1024u);
    EXPECT_EQ(Walk(t), added);
    ExpectInOwnBuckets(t);

    for (int i = 0; i < n; i++) {
        unsigned created = 7;
        ASSERT_EQ(k.add(t, i, &created), added[i]) << i;
        EXPECT_EQ(created, 0u);
        EXPECT_EQ(hash_GetEntryIntVal(added[i]), 1000 + i);
        EXPECT_EQ(k.add(t, i, nullptr), added[i]);
        if (k.find != nullptr) {
            EXPECT_EQ(k.find(t, i), added[i]) << i;
        }
    }
    if (k.find != nullptr) {
        EXPECT_EQ(k.find(t, n + 5), nullptr);
    }

    // Delete a few, including the first and the last, then add them back: new entries at the end.
    const int gone[] = {0, 17, 301, n - 1};
    for (int i : gone) {
        hash_Entry_r* next = hash_DeleteEntry(added[i]);
        EXPECT_EQ(next, i == n - 1 ? nullptr : added[i + 1]);
        if (k.find != nullptr) {
            EXPECT_EQ(k.find(t, i), nullptr);
        }
    }
    EXPECT_EQ(hash_GetTableCount(t), (unsigned)(n - 4));
    EXPECT_EQ(hash_GetFirstEntry(t), added[1]);
    EXPECT_EQ(hash_GetLastEntry(t), added[n - 2]);
    for (int i : gone) {
        unsigned created = 0;
        hash_Entry_r* e = k.add(t, i, &created);
        EXPECT_EQ(created, 1u);
        EXPECT_EQ(hash_GetLastEntry(t), e);
        if (k.find != nullptr) {
            EXPECT_EQ(k.find(t, i), e);
        }
    }
    std::vector<hash_Entry_r*> order = Walk(t);
    ASSERT_EQ(order.size(), (size_t)n);
    for (int j = 0; j < 4; j++) {
        unsigned created = 7;
        EXPECT_EQ(order[n - 4 + j], k.add(t, gone[j], &created));
        EXPECT_EQ(created, 0u);
    }
    ExpectInOwnBuckets(t);
    hash_DeleteTable(t);
}

INSTANTIATE_TEST_SUITE_P(AllKeyKinds, HashKinds, testing::ValuesIn(kKindCases),
                         [](const testing::TestParamInfo<KindCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- Growth ------------------------------------------------------------------------------------

struct GrowthCase {
    unsigned entries;
    unsigned buckets;
};

TEST(HashGrowth, GrowsFourfoldPastTwiceTheBuckets)
{
    const GrowthCase steps[] = {{32, 16},     {33, 64},      {128, 64},     {129, 256},
                                {512, 256},   {513, 1024},   {2048, 1024},  {2049, 4096},
                                {8192, 4096}, {8193, 16384}, {32769, 65536}};
    for (hash_KeyKind_t kind : {HASH_KEY_INT, HASH_KEY_STRING}) {
        hash_Table_r* t = hash_NewTable(kind, 0, HASH_VAL_INT, nullptr);
        EXPECT_EQ(hash_GetTableBucketCount(t), 16u);
        unsigned n = 0;
        for (const GrowthCase& s : steps) {
            for (; n < s.entries; n++) {
                hash_Entry_r* e = kind == HASH_KEY_INT
                                      ? hash_AddInt(t, (int)n * 3, nullptr)
                                      : hash_AddString(t, StrKey((int)n).c_str(), nullptr);
                hash_SetEntryIntVal(e, n);
            }
            ASSERT_EQ(hash_GetTableBucketCount(t), s.buckets) << s.entries;
            ASSERT_EQ(hash_GetTableCount(t), s.entries);
            unsigned i = 0;
            for (hash_Entry_r* e = hash_GetFirstEntry(t); e; e = hash_GetNextEntry(e), i++)
                ASSERT_EQ(hash_GetEntryIntVal(e), (long)i);
            ASSERT_EQ(i, s.entries);
            for (unsigned j = 0; j < s.entries; j++) {
                hash_Entry_r* e = kind == HASH_KEY_INT ? hash_FindInt(t, (int)j * 3)
                                                       : hash_FindString(t, StrKey((int)j).c_str());
                ASSERT_NE(e, nullptr) << j;
                ASSERT_EQ(hash_GetEntryIntVal(e), (long)j);
            }
        }
        ExpectInOwnBuckets(t);
        hash_DeleteTable(t);
    }
}

// Arrays of 4096 buckets and more have a private pool that dies with the table.
TEST(HashGrowth, LargeBucketArraysUsePrivatePools)
{
    hash_Table_r* t = hash_NewTable(HASH_KEY_INT, 0, HASH_VAL_NONE, nullptr);
    for (int i = 0; i < 2049; i++)
        hash_AddInt(t, i, nullptr);
    mem_Pool_r* first_private = t->bucket_pool;
    EXPECT_EQ(first_private->live, 1u);
    EXPECT_EQ(first_private->size, 4096 * sizeof(void*));
    EXPECT_EQ((t->layout >> HASH_LAYOUT_CLASS_SHIFT) & 0xff, 4u);
    for (int i = 2049; i < 8193; i++)
        hash_AddInt(t, i, nullptr);
    EXPECT_NE(t->bucket_pool, first_private);
    EXPECT_EQ((t->layout >> HASH_LAYOUT_CLASS_SHIFT) & 0xff, 5u);
    EXPECT_EQ(t->bucket_pool->size, 16384 * sizeof(void*));
    for (int i = 0; i < 8193; i++)
        ASSERT_NE(hash_FindInt(t, i), nullptr);
    hash_DeleteTable(t);
}

// ---- Walks with deletion -----------------------------------------------------------------------

TEST(HashDelete, DeletingEveryEntryWhileWalkingEmptiesTheTable)
{
    for (hash_KeyKind_t kind : {HASH_KEY_REF, HASH_KEY_STRING}) {
        hash_Table_r* t = hash_NewTable(kind, 0, HASH_VAL_NONE, nullptr);
        for (int i = 0; i < 200; i++) {
            if (kind == HASH_KEY_REF)
                hash_AddRef(t, &g_objects[i], nullptr);
            else
                hash_AddString(t, StrKey(i).c_str(), nullptr);
        }
        int visited = 0;
        for (hash_Entry_r* e = hash_GetFirstEntry(t); e != nullptr; visited++)
            e = hash_DeleteEntry(e);
        EXPECT_EQ(visited, 200);
        EXPECT_EQ(hash_GetTableCount(t), 0u);
        EXPECT_EQ(hash_GetFirstEntry(t), nullptr);
        EXPECT_EQ(hash_GetLastEntry(t), nullptr);
        for (unsigned b = 0; b < hash_GetTableBucketCount(t); b++)
            EXPECT_EQ(t->buckets[b], nullptr);
        hash_DeleteTable(t);
    }
}

// Entries sharing one chain: unlinking from its middle keeps the others reachable.
TEST(HashDelete, DeletingInsideACollisionChain)
{
    hash_Table_r* t = hash_NewTable(HASH_KEY_INT64, 0, HASH_VAL_INT, nullptr);
    std::vector<hash_Entry_r*> e;
    for (long i = 1; i <= 9; i++)
        e.push_back(hash_AddInt64(t, (long)((unsigned long)i << 32 | i), nullptr));
    for (hash_Entry_r* x : e)
        EXPECT_EQ(hash_GetEntryHash(x), 0u); // all fold to zero
    // One chain, newest first.
    std::vector<hash_Entry_r*> chain;
    for (hash_Entry_r* x = t->buckets[0]; x != nullptr; x = x->chain)
        chain.push_back(x);
    EXPECT_EQ(chain, std::vector<hash_Entry_r*>(e.rbegin(), e.rend()));
    // Walk keeping the odd keys.
    for (hash_Entry_r* x = hash_GetFirstEntry(t); x != nullptr;)
        x = (hash_GetEntryInt64(x) & 1) ? hash_GetNextEntry(x) : hash_DeleteEntry(x);
    std::vector<long> left;
    for (hash_Entry_r* x = hash_GetFirstEntry(t); x; x = hash_GetNextEntry(x))
        left.push_back(hash_GetEntryInt64(x) & 0xffffffff);
    EXPECT_EQ(left, (std::vector<long>{1, 3, 5, 7, 9}));
    for (long i = 1; i <= 9; i++) {
        unsigned created = 7;
        hash_AddInt64(t, (long)((unsigned long)i << 32 | i), &created);
        EXPECT_EQ(created, (unsigned)(i % 2 == 0)) << i;
    }
    hash_DeleteTable(t);
}

// ---- Clearing ----------------------------------------------------------------------------------

TEST(HashClear, EmptyTableUnchanged)
{
    hash_Table_r* t = hash_NewTable(HASH_KEY_STRING, 0, HASH_VAL_NONE, nullptr);
    hash_Table_r before = *t;
    hash_ClearTable(t);
    EXPECT_EQ(std::memcmp(&before, t, sizeof before), 0);
    hash_DeleteTable(t);
}

TEST(HashClear, ClearedTableKeepsItsBucketsAndRefills)
{
    for (hash_KeyKind_t kind : {HASH_KEY_INT, HASH_KEY_STRING, HASH_KEY_STRUCT}) {
        hash_Table_r* t = hash_NewTable(kind, sizeof(Rec12), HASH_VAL_INT, nullptr);
        auto add = [&](int i) {
            Rec12 r = RecKey(i);
            return kind == HASH_KEY_INT      ? hash_AddInt(t, i, nullptr)
                   : kind == HASH_KEY_STRING ? hash_AddString(t, StrKey(i).c_str(), nullptr)
                                             : hash_AddStruct(t, &r, nullptr);
        };
        auto find = [&](int i) {
            Rec12 r = RecKey(i);
            return kind == HASH_KEY_INT      ? hash_FindInt(t, i)
                   : kind == HASH_KEY_STRING ? hash_FindString(t, StrKey(i).c_str())
                                             : hash_FindStruct(t, &r);
        };
        for (int i = 0; i < 100; i++)
            add(i);
        ASSERT_EQ(hash_GetTableBucketCount(t), 64u);
        hash_ClearTable(t);
        EXPECT_EQ(hash_GetTableCount(t), 0u);
        EXPECT_EQ(hash_GetFirstEntry(t), nullptr);
        EXPECT_EQ(hash_GetLastEntry(t), nullptr);
        EXPECT_EQ(hash_GetTableBucketCount(t), 64u);
        EXPECT_EQ(find(5), nullptr);
        for (int i = 1000; i < 1128; i++) {
            EXPECT_EQ(find(i), nullptr);
            hash_SetEntryIntVal(add(i), i);
        }
        EXPECT_EQ(hash_GetTableBucketCount(t), 64u);
        add(2000);
        EXPECT_EQ(hash_GetTableBucketCount(t), 256u);
        for (int i = 1000; i < 1128; i++)
            ASSERT_EQ(hash_GetEntryIntVal(find(i)), i);
        EXPECT_EQ(find(5), nullptr);
        EXPECT_EQ(Walk(t).size(), 129u);
        hash_DeleteTable(t);
    }
}

// ---- Hash values -------------------------------------------------------------------------------

uint32_t Rotl(uint32_t x, unsigned r)
{
    return (x << r) | (x >> (32 - r));
}

TEST(HashValues, Strings)
{
    EXPECT_EQ(hash_HashString(""), 0u);
    EXPECT_EQ(hash_HashString("a"), 97 * M);
    EXPECT_EQ(hash_HashString("ab"), (unsigned long)(98 ^ Rotl(97, 7)) * M);
    // Characters are signed: 0xff widens to all ones.
    EXPECT_EQ(hash_HashString("\xff"), 0xffffffffUL * M);
    hash_Table_r* t = hash_NewTable(HASH_KEY_STRING, 0, HASH_VAL_NONE, nullptr);
    EXPECT_EQ(hash_GetEntryHash(hash_AddString(t, "ab", nullptr)), hash_HashString("ab"));
    EXPECT_STREQ(hash_GetEntryString(hash_FindString(t, "ab")), "ab");
    EXPECT_EQ(hash_GetEntryHash(hash_AddString(t, "", nullptr)), 0u);
    EXPECT_NE(hash_FindString(t, ""), nullptr);
    hash_DeleteTable(t);
}

TEST(HashValues, ByteArraysReadWordsOnlyWhenAligned)
{
    alignas(8) unsigned char buf[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0, 0, 0, 0};
    uint32_t w;
    std::memcpy(&w, buf, 4);
    uint32_t aligned = Rotl(w, 7) ^ 5u; // one word, then the fifth byte
    EXPECT_EQ(hash_HashByteArray(buf, 5), (unsigned long)aligned * M);
    uint32_t unaligned = 0;
    for (int i = 1; i <= 5; i++)
        unaligned = Rotl(unaligned, 7) ^ buf[i];
    EXPECT_EQ(hash_HashByteArray(buf + 1, 5), (unsigned long)unaligned * M);
    // Two whole words, the second mixed with the first rotated by 17.
    uint32_t w2;
    std::memcpy(&w2, buf + 4, 4);
    EXPECT_EQ(hash_HashByteArray(buf, 8), (unsigned long)(w2 ^ Rotl(w, 17)) * M);
    EXPECT_EQ(hash_HashByteArray(buf, 0), 0u);
}

TEST(HashValues, ArraysAndScalars)
{
    int ints[2] = {1, 2};
    EXPECT_EQ(hash_HashIntArray(ints, 2), (unsigned long)(2u ^ Rotl(1, 17)) * M);
    int neg = -1;
    EXPECT_EQ(hash_HashIntArray(&neg, 1), 0xffffffffUL * M);
    void* refs[2] = {&g_objects[0], &g_objects[1]};
    unsigned long h = 0xdeadbeefdeadbeefUL ^ (unsigned long)refs[0];
    h = ((h << 17) | (h >> 47)) ^ 0xdeadbeefdeadbeefUL ^ (unsigned long)refs[1];
    EXPECT_EQ(hash_HashRefArray(refs, 2), h * M);

    hash_Table_r* ti = hash_NewTable(HASH_KEY_INT, 0, HASH_VAL_NONE, nullptr);
    EXPECT_EQ(hash_GetEntryHash(hash_AddInt(ti, -1, nullptr)), ~0UL * M);
    EXPECT_EQ(hash_GetEntryInt(hash_FindInt(ti, -1)), -1);
    hash_Table_r* tr = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_NONE, nullptr);
    EXPECT_EQ(hash_GetEntryHash(hash_AddRef(tr, refs[0], nullptr)),
              ((unsigned long)refs[0] ^ 0xdeadbeefdeadbeefUL) * M);
    hash_Table_r* tp = hash_NewTable(HASH_KEY_PTR, 0, HASH_VAL_NONE, nullptr);
    EXPECT_EQ(hash_GetEntryHash(hash_AddPtr(tp, refs[0], nullptr)), (unsigned long)refs[0] * M);
    hash_Table_r* t64 = hash_NewTable(HASH_KEY_INT64, 0, HASH_VAL_NONE, nullptr);
    long v = 0x123456789abcdefL;
    EXPECT_EQ(hash_GetEntryHash(hash_AddInt64(t64, v, nullptr)),
              (unsigned long)(uint32_t)(v ^ (v >> 32)) * M);
    for (hash_Table_r* t : {ti, tr, tp, t64})
        hash_DeleteTable(t);
}

// The set package builds reference entries by hand; they must be found like added ones.
TEST(HashValues, HandMadeEntriesAreFound)
{
    hash_Table_r* t = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_NONE, nullptr);
    for (int i = 0; i < 40; i++) {
        hash_Entry_r* e = hash_NewEntry(t);
        hash_SetEntryHash(e, hash_HashRef(&g_objects[i]));
        hash_SetEntryRef(e, &g_objects[i]);
        hash_InsertEntry(t, e);
    }
    for (int i = 0; i < 40; i++) {
        unsigned created = 7;
        hash_Entry_r* e = hash_AddRef(t, &g_objects[i], &created);
        EXPECT_EQ(created, 0u);
        EXPECT_EQ(hash_GetEntryRef(e), &g_objects[i]);
    }
    hash_DeleteTable(t);
}

// ---- Packed vectors ----------------------------------------------------------------------------

uint32_t Word(const hash_Vector_t* v, unsigned index)
{
    uint32_t w;
    std::memcpy(&w, v->buf + 4 * index, 4);
    return w;
}

TEST(HashVector, CharIntRefLayout)
{
    hash_Vector_t v;
    hash_InitVector(&v);
    EXPECT_EQ(v.used, 4u);
    EXPECT_EQ(v.allocated, 128u);
    EXPECT_EQ(Word(&v, 0), 0u);
    hash_PackChar(&v, 'x');
    hash_PackInt(&v, -7);
    hash_PackRef(&v, &g_objects[3]);
    EXPECT_EQ(Word(&v, 0), 5u);
    EXPECT_EQ(v.used, 24u);
    unsigned char first_word[4] = {'x', 0, 0, 0};
    EXPECT_EQ(std::memcmp(v.buf + 4, first_word, 4), 0);
    EXPECT_EQ((int)Word(&v, 2), -7);
    EXPECT_EQ(Word(&v, 3), 0u);
    void* ref;
    std::memcpy(&ref, v.buf + 16, 8);
    EXPECT_EQ(ref, &g_objects[3]);

    // Four characters share a word; the fifth starts another.
    hash_ClearVector(&v);
    EXPECT_EQ(Word(&v, 0), 0u);
    for (char c : std::string("abcde"))
        hash_PackChar(&v, c);
    EXPECT_EQ(Word(&v, 0), 2u);
    EXPECT_EQ(v.used, 9u);
    EXPECT_EQ(std::memcmp(v.buf + 4, "abcde\0\0\0", 8), 0);
    // A 64-bit item right after the count word skips a word; after one integer it does not.
    hash_ClearVector(&v);
    hash_PackInt64(&v, 0x1122334455667788UL);
    EXPECT_EQ(Word(&v, 0), 3u);
    EXPECT_EQ(v.used, 16u);
    hash_ClearVector(&v);
    hash_PackInt(&v, 1);
    hash_PackInt64(&v, 5);
    EXPECT_EQ(Word(&v, 0), 3u);
    EXPECT_EQ(v.used, 16u);
    unsigned long back;
    std::memcpy(&back, v.buf + 8, 8);
    EXPECT_EQ(back, 5u);
    hash_DestroyVector(&v);
}

TEST(HashVector, GrowsBy128Bytes)
{
    hash_Vector_t v;
    hash_InitVector(&v);
    for (int i = 0; i < 100; i++) {
        hash_PackInt(&v, i);
        ASSERT_LE(v.used + 4, v.allocated);
        ASSERT_EQ(v.allocated % 128, 0u);
    }
    EXPECT_EQ(v.used, 404u);
    EXPECT_EQ(v.allocated, 512u);
    for (int i = 0; i < 100; i++)
        ASSERT_EQ((int)Word(&v, 1 + i), i);
    hash_DestroyVector(&v);
}

TEST(HashVector, PackedRefWalk)
{
    hash_Vector_t v;
    hash_InitVector(&v);
    hash_VectorSearch_t s;
    unsigned found = 7;
    EXPECT_EQ(hash_GetFirstPackedRef(&v, &s, &found), nullptr);
    EXPECT_EQ(found, 0u);
    hash_PackRef(&v, &g_objects[1]);
    EXPECT_EQ(hash_GetFirstPackedRef(&v, &s, &found), &g_objects[1]);
    EXPECT_EQ(found, 1u);
    EXPECT_EQ(hash_GetNextPackedRef(&v, &s, &found), nullptr);
    EXPECT_EQ(found, 0u);
    hash_PackRef(&v, nullptr);
    hash_PackRef(&v, &g_objects[2]);
    std::vector<void*> seen;
    for (void* r = hash_GetFirstPackedRef(&v, &s, &found); found;
         r = hash_GetNextPackedRef(&v, &s, &found))
        seen.push_back(r);
    EXPECT_EQ(seen, (std::vector<void*>{&g_objects[1], nullptr, &g_objects[2]}));
    hash_DestroyVector(&v);
}

TEST(HashVector, TableKeysAndKeyCopies)
{
    hash_Table_r* t = hash_NewTable(HASH_KEY_VECTOR, 0, HASH_VAL_INT, nullptr);
    hash_Vector_t one, two, empty;
    hash_InitVector(&one);
    hash_InitVector(&two);
    hash_InitVector(&empty);
    hash_PackInt(&one, 0);
    hash_PackInt(&two, 0);
    hash_PackInt(&two, 0);
    unsigned created = 0;
    hash_Entry_r* e1 = hash_CreatePackedVector(t, &one, &created);
    EXPECT_EQ(created, 1u);
    hash_Entry_r* e2 = hash_CreatePackedVector(t, &two, &created);
    EXPECT_EQ(created, 1u);
    hash_Entry_r* e0 = hash_CreatePackedVector(t, &empty, &created);
    EXPECT_EQ(created, 1u);
    EXPECT_NE(e1, e2);
    EXPECT_EQ(hash_FindPackedVector(t, &one), e1);
    EXPECT_EQ(hash_FindPackedVector(t, &two), e2);
    EXPECT_EQ(hash_FindPackedVector(t, &empty), e0);

    hash_Vector_t copy;
    EXPECT_EQ(hash_GetKeyVectorCopy(e2, &copy), 12);
    EXPECT_EQ(copy.used, 12u);
    EXPECT_EQ(copy.allocated, 12u);
    EXPECT_EQ(std::memcmp(copy.buf, two.buf, 12), 0);
    EXPECT_EQ(hash_FindPackedVector(t, &copy), e2);
    // A copy can be packed further.
    hash_PackRef(&copy, &g_objects[0]);
    EXPECT_EQ(Word(&copy, 0), 5u);
    EXPECT_EQ(hash_FindPackedVector(t, &copy), nullptr);
    for (hash_Vector_t* v : {&one, &two, &empty, &copy})
        hash_DestroyVector(v);
    hash_DeleteTable(t);
}

// {1, w} and {2, w, z} hash alike for these words; the shorter must not match the longer's prefix.
TEST(HashVector, EqualHashesDifferentCounts)
{
    const int longer[3] = {2, 0x40000, 0x60000};
    const int shorter[2] = {1, 0x40000};
    ASSERT_EQ(hash_HashIntArray(longer, 3), hash_HashIntArray(shorter, 2));
    hash_Table_r* t = hash_NewTable(HASH_KEY_VECTOR, 0, HASH_VAL_NONE, nullptr);
    hash_Entry_r* e = hash_AddVector(t, longer, nullptr);
    EXPECT_EQ(hash_FindVector(t, shorter), nullptr);
    unsigned created = 0;
    EXPECT_NE(hash_AddVector(t, shorter, &created), e);
    EXPECT_EQ(created, 1u);
    EXPECT_EQ(hash_FindVector(t, longer), e);
    hash_DeleteTable(t);
}

// ---- User-hashed tables ------------------------------------------------------------------------

TEST(HashUsr, EqualityDecidesNotTheAddress)
{
    hash_Table_r* t = hash_NewUsrRefTable(HASH_VAL_PTR, WeakRefHash, ValueEq, nullptr);
    long a = 42, b = 42, c = 43;
    unsigned created = 0;
    hash_Entry_r* e = hash_AddUsrRef(t, &a, &created);
    EXPECT_EQ(created, 1u);
    EXPECT_EQ(hash_GetEntryHash(e), WeakRefHash(&a)); // stored as the function gave it
    EXPECT_EQ(hash_AddUsrRef(t, &b, &created), e);
    EXPECT_EQ(created, 0u);
    EXPECT_EQ(hash_GetEntryRef(e), &a);
    EXPECT_EQ(hash_FindUsrRef(t, &c), nullptr);
    hash_DeleteTable(t);

    hash_Table_r* s =
        hash_NewUsrStructTable(sizeof(Rec12), HASH_VAL_PTR, WeakRecHash, RecEq, nullptr);
    Rec12 r = RecKey(9);
    hash_Entry_r* f = hash_AddUsrStruct(s, &r, nullptr);
    EXPECT_EQ(hash_GetEntryHash(f), WeakRecHash(&r));
    EXPECT_EQ(std::memcmp(hash_GetEntryKey(f), &r, sizeof r), 0);
    Rec12 other = RecKey(14); // same weak hash, different record
    EXPECT_EQ(WeakRecHash(&other), WeakRecHash(&r));
    EXPECT_EQ(hash_FindUsrStruct(s, &other), nullptr);
    hash_DeleteTable(s);
}

// ---- Pools -------------------------------------------------------------------------------------

TEST(HashPools, TablePoolClearAndDelete)
{
    int owner_tag;
    mem_Pool_r* pool = hash_NewTablePool(&owner_tag);
    EXPECT_EQ(pool->owner, &owner_tag);
    hash_Table_r* big = hash_NewTable(HASH_KEY_INT, 0, HASH_VAL_NONE, pool);
    for (int i = 0; i < 3000; i++)
        hash_AddInt(big, i, nullptr); // private bucket pool
    hash_Table_r* str = hash_NewTable(HASH_KEY_STRING, 0, HASH_VAL_NONE, pool);
    hash_AddString(str, "x", nullptr);
    hash_NewTable(HASH_KEY_REF_ARRAY, 3, HASH_VAL_NONE, pool);
    EXPECT_EQ(pool->live, 3u);
    hash_ClearTablePool(pool);
    EXPECT_EQ(pool->live, 0u);
    mem_Search_t search;
    EXPECT_EQ(mem_FirstEntry(pool, &search), nullptr);

    hash_Table_r* again = hash_NewTable(HASH_KEY_STRING, 0, HASH_VAL_NONE, pool);
    hash_AddString(again, "y", nullptr);
    EXPECT_NE(hash_FindString(again, "y"), nullptr);
    hash_DeleteTablePool(pool);
}

TEST(HashPools, ScalarEntriesGoBackToTheSharedPool)
{
    hash_Table_r* probe = hash_NewTable(HASH_KEY_INT, 0, HASH_VAL_NONE, nullptr);
    unsigned owned = 7;
    mem_Pool_r* scalar = hash_GetTableEntryPool(probe, &owned);
    EXPECT_EQ(owned, 0u);
    size_t live = scalar->live;
    hash_Table_r* t = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_NONE, nullptr);
    EXPECT_EQ(hash_GetTableEntryPool(t, nullptr), scalar);
    for (int i = 0; i < 300; i++)
        hash_AddRef(t, &g_objects[i], nullptr);
    EXPECT_EQ(scalar->live, live + 300);
    hash_DeleteEntry(hash_GetFirstEntry(t));
    EXPECT_EQ(scalar->live, live + 299);
    hash_ClearTable(t);
    EXPECT_EQ(scalar->live, live);
    for (int i = 0; i < 10; i++)
        hash_AddRef(t, &g_objects[i], nullptr);
    hash_DeleteTableCheck(t);
    hash_DeleteTableCheck(nullptr);
    EXPECT_EQ(scalar->live, live);
    hash_DeleteTable(probe);
    hash_ClearStdPools();
    hash_Init(); // a second call changes nothing
    hash_Table_r* after = hash_NewTable(HASH_KEY_INT, 0, HASH_VAL_NONE, nullptr);
    EXPECT_EQ(hash_GetTableEntryPool(after, nullptr), scalar);
    hash_DeleteTable(after);
}

TEST(HashPools, SharedEntryPool)
{
    mem_Pool_r* tables = hash_NewTablePool(nullptr);
    mem_Pool_r* entries = hash_NewEntryPool(HASH_KEY_STRUCT, sizeof(Rec12), 16);
    EXPECT_EQ(entries->size, 48 + sizeof(Rec12) < 56 ? 56u : 48 + sizeof(Rec12));
    hash_Table_r* a =
        hash_NewTableInPool(HASH_KEY_STRUCT, sizeof(Rec12), HASH_VAL_INT, tables, entries);
    hash_Table_r* b =
        hash_NewTableInPool(HASH_KEY_STRUCT, sizeof(Rec12), HASH_VAL_INT, tables, entries);
    unsigned owned = 7;
    EXPECT_EQ(hash_GetTableEntryPool(a, &owned), entries);
    EXPECT_EQ(owned, 0u);
    for (int i = 0; i < 50; i++) {
        Rec12 r = RecKey(i);
        hash_AddStruct(a, &r, nullptr);
        hash_AddStruct(b, &r, nullptr);
    }
    EXPECT_EQ(entries->live, 100u);
    hash_ClearTable(a);
    EXPECT_EQ(entries->live, 50u);
    hash_DeleteTable(b);
    EXPECT_EQ(entries->live, 0u);
    hash_DeleteTable(a);
    hash_DeleteTablePool(tables);
    mem_DeletePool(entries);

    // Entry sizes: six words plus the key, at least seven words.
    const struct {
        hash_KeyKind_t kind;
        int length;
        size_t size;
    } sizes[] = {{HASH_KEY_REF, 0, 56},       {HASH_KEY_INT64, 0, 56},
                 {HASH_KEY_STRUCT, 2, 56},    {HASH_KEY_STRUCT, 24, 72},
                 {HASH_KEY_INT_ARRAY, 5, 68}, {HASH_KEY_REF_ARRAY, 3, 72}};
    for (const auto& s : sizes) {
        mem_Pool_r* p = hash_NewEntryPool(s.kind, s.length, 32);
        EXPECT_EQ(p->size, s.size) << s.kind << "/" << s.length;
        mem_DeletePool(p);
    }
}

TEST(HashTable, KindsAndValueKindsAreRecorded)
{
    hash_Table_r* t = hash_NewTable(HASH_KEY_INT_ARRAY, 4, HASH_VAL_INT, nullptr);
    EXPECT_EQ(hash_GetTableKeyKind(t), HASH_KEY_INT_ARRAY);
    EXPECT_EQ(hash_GetTableKeyLength(t), 4);
    EXPECT_EQ(hash_GetTableValKind(t), HASH_VAL_INT);
    hash_MutateValKind(t, HASH_VAL_PTR);
    EXPECT_EQ(hash_GetTableValKind(t), HASH_VAL_PTR);
    EXPECT_EQ(hash_GetTableKeyKind(t), HASH_KEY_INT_ARRAY);
    EXPECT_EQ(t->layout >> HASH_LAYOUT_LOG2_SHIFT, 4u);
    EXPECT_NE(t->layout & HASH_LAYOUT_OWNS_POOL, 0u);
    hash_DeleteTable(t);
}

TEST(HashDeathTest, BadKindsAreInternalErrors)
{
    EXPECT_EXIT(hash_NewTable((hash_KeyKind_t)9, 0, HASH_VAL_NONE, nullptr),
                testing::ExitedWithCode(1),
                "internal compiler error: hash table key kind out of range");
    const char* no_pool = "internal compiler error: hash key kind has no fixed entry size";
    EXPECT_EXIT(hash_NewEntryPool(HASH_KEY_STRING, 0, 32), testing::ExitedWithCode(1), no_pool);
    EXPECT_EXIT(hash_NewEntryPool(HASH_KEY_VECTOR, 0, 32), testing::ExitedWithCode(1), no_pool);
}

} // namespace
