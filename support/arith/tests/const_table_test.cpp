// Constant tables: which constants share an entry, lookups that must not create, counting,
// walking in sub-table order, clearing and the module pools' lifetime.
#include "support/arith/const_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/arith/const.h"

namespace {

class ConstTableTest : public testing::Test {
protected:
    void SetUp() override { const_Init(); }
};

void* Float(unsigned int size, double v)
{
    return const_MakeFloatConstHost(size, (qp_LongDouble_t)v);
}

// Two constants in one table, and whether they share an entry.
struct PairCase {
    const char* what;
    void* a;
    void* b;
    unsigned int separateFloats;
    bool same;
};

TEST_F(ConstTableTest, SameKindSizeAndBitsShareAnEntry)
{
    static int obj1, obj2;
    void* off8 = const_MakeIntConst(64, 8);
    void* base = const_MakeIntConst(64, 0x1000);
    void* b1 = const_MakeAddrConst(64, base, const_MakeIntConst(64, 4), const_ADDR_BASE_CONST);
    void* b2 = const_MakeAddrConst(64, base, const_MakeIntConst(64, 12), const_ADDR_BASE_CONST);
    const PairCase cases[] = {
        {"float32 1.0 / int32 0x3F800000", Float(32, 1.0), const_MakeIntConst(32, 0x3F800000), 0,
         true},
        {"float32 1.0 / int32 0x3F800000, separate", Float(32, 1.0),
         const_MakeIntConst(32, 0x3F800000), 1, false},
        {"float64 2.0 / int64 bits", Float(64, 2.0), const_MakeIntConst(64, 0x4000000000000000ull),
         0, true},
        {"two float64 records of 2.5", Float(64, 2.5), Float(64, 2.5), 0, true},
        {"two float64 records of 2.5, separate", Float(64, 2.5), Float(64, 2.5), 1, true},
        {"two float128 records of 1.0", Float(128, 1.0), Float(128, 1.0), 0, true},
        {"float128 1.0 / 2.0", Float(128, 1.0), Float(128, 2.0), 0, false},
        {"+0.0 / -0.0", Float(64, 0.0), Float(64, -0.0), 1, false},
        {"int8 5 / int16 5", const_MakeIntConst(8, 5), const_MakeIntConst(16, 5), 0, false},
        {"int8 5 / int32 5", const_MakeIntConst(8, 5), const_MakeIntConst(32, 5), 0, false},
        {"int32 5 / int64 5", const_MakeIntConst(32, 5), const_MakeIntConst(64, 5), 0, false},
        {"true / false", const_MakeBoolConst(1), const_MakeBoolConst(0), 0, false},
        {"true / int1 0", const_MakeBoolConst(1), const_MakeIntConst(1, 0), 0, false},
        {"false / int0 0", const_MakeBoolConst(0), const_MakeIntConst(0, 0), 0, false},
        // The short key n * 65536 + value cannot tell these apart; their entries must differ.
        {"int24 0x10000 / int25 0", const_MakeIntConst(24, 0x10000), const_MakeIntConst(25, 0), 0,
         false},
        {"int48 0x10000 / int48 0x20000", const_MakeIntConst(48, 0x10000),
         const_MakeIntConst(48, 0x20000), 0, false},
        {"int128 1 / int128 2", const_MakeIntConst(128, 1), const_MakeIntConst(128, 2), 0, false},
        {"two addresses on one object", const_MakeAddrConst(64, &obj1, off8, const_ADDR_BASE_OBJ),
         const_MakeAddrConst(64, &obj1, off8, const_ADDR_BASE_OBJ), 0, true},
        {"one offset on two objects", const_MakeAddrConst(64, &obj1, off8, const_ADDR_BASE_OBJ),
         const_MakeAddrConst(64, &obj2, off8, const_ADDR_BASE_OBJ), 0, false},
        {"object address sizes", const_MakeAddrConst(64, &obj1, off8, const_ADDR_BASE_OBJ),
         const_MakeAddrConst(32, &obj1, off8, const_ADDR_BASE_OBJ), 0, false},
        {"address offsets", const_MakeAddrConst(64, base, off8, const_ADDR_BASE_CONST),
         const_MakeAddrConst(64, base, const_MakeIntConst(64, 9), const_ADDR_BASE_CONST), 0, false},
        {"address bases of equal bits",
         const_MakeAddrConst(64, Float(64, 1.0), off8, const_ADDR_BASE_CONST),
         const_MakeAddrConst(64, Float(64, 1.0), off8, const_ADDR_BASE_CONST), 0, true},
        {"addresses on two addresses of one base",
         const_MakeAddrConst(64, b1, off8, const_ADDR_BASE_CONST),
         const_MakeAddrConst(64, b2, off8, const_ADDR_BASE_CONST), 0, false},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.what);
        const_ConstHash_r* t = const_CreateConstHash(c.separateFloats);
        unsigned int isNew = 7;
        hash_Entry_r* ea = const_CreateConstEntry(t, c.a, &isNew);
        EXPECT_EQ(1u, isNew);
        hash_SetEntryVal(ea, c.a);
        hash_Entry_r* eb = const_CreateConstEntry(t, c.b, &isNew);
        EXPECT_EQ(c.same ? 0u : 1u, isNew);
        EXPECT_EQ(c.same, ea == eb);
        EXPECT_EQ(c.same ? 1u : 2u, const_GetConstHashNumEntries(t));
        EXPECT_EQ(ea, const_FindConstEntry(t, c.a));
        EXPECT_EQ(eb, const_FindConstEntry(t, c.b));
        EXPECT_EQ(c.a, hash_GetEntryVal(const_FindConstEntry(t, c.a))); // the client's word
        const_DeleteConstHash(t);
    }
}

TEST_F(ConstTableTest, SubTablesAndKeys)
{
    const_ConstHash_r* t = const_CreateConstHash(0);
    ASSERT_NE(nullptr, t->sub[CONST_HASH_SUB_INT32]);
    ASSERT_NE(nullptr, t->sub[CONST_HASH_SUB_INT64]);
    // Lookups never create a sub-table.
    static int object;
    EXPECT_EQ(nullptr, const_FindConstEntry(t, const_MakeIntConst(8, 5)));
    EXPECT_EQ(nullptr, const_FindConstEntry(t, Float(128, 1.0)));
    EXPECT_EQ(nullptr, const_FindConstEntry(t, Float(32, 1.0)));
    EXPECT_EQ(nullptr,
              const_FindConstEntry(t, const_MakeAddrConst(64, &object, const_MakeIntConst(64, 0),
                                                          const_ADDR_BASE_OBJ)));
    EXPECT_EQ(nullptr, const_FindConstEntry(t, const_MakeBoolConst(1)));
    EXPECT_EQ(nullptr, t->sub[CONST_HASH_SUB_OTHER]);
    EXPECT_EQ(nullptr, t->sub[CONST_HASH_SUB_FLOAT]);
    EXPECT_EQ(nullptr, t->sub[CONST_HASH_SUB_ADDR]);

    struct Case {
        const char* what;
        void* c;
        unsigned int sub;
        long key; // scalar sub-tables
    };
    const Case cases[] = {
        {"int8 5", const_MakeIntConst(8, 5), CONST_HASH_SUB_OTHER, 0x80005},
        {"int16 5", const_MakeIntConst(16, 5), CONST_HASH_SUB_OTHER, 0x100005},
        {"true", const_MakeBoolConst(1), CONST_HASH_SUB_OTHER, 65536},
        {"false", const_MakeBoolConst(0), CONST_HASH_SUB_OTHER, 0},
        {"int32 5", const_MakeIntConst(32, 5), CONST_HASH_SUB_INT32, 5},
        {"int32 -1", const_MakeIntConst(32, 0xFFFFFFFF), CONST_HASH_SUB_INT32, -1},
        {"int64", const_MakeIntConst(64, 0x123456789ull), CONST_HASH_SUB_INT64, 0x123456789l},
        {"float32 2.0", Float(32, 2.0), CONST_HASH_SUB_INT32, 0x40000000},
        {"float128", Float(128, 2.0), CONST_HASH_SUB_FLOAT, 0},
        {"int24", const_MakeIntConst(24, 5), CONST_HASH_SUB_FLOAT, 0},
        {"address",
         const_MakeAddrConst(64, &object, const_MakeIntConst(64, 0), const_ADDR_BASE_OBJ),
         CONST_HASH_SUB_ADDR, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hash_Entry_r* e = const_CreateConstEntry(t, c.c, nullptr);
        ASSERT_NE(nullptr, t->sub[c.sub]);
        EXPECT_EQ(t->sub[c.sub], hash_GetEntryTable(e));
        if (c.sub == CONST_HASH_SUB_OTHER || c.sub == CONST_HASH_SUB_INT32) {
            EXPECT_EQ((int)c.key, hash_GetEntryInt(e));
            EXPECT_EQ(hash_HashInt((int)c.key), hash_GetEntryHash(e));
        } else if (c.sub == CONST_HASH_SUB_INT64) {
            EXPECT_EQ(c.key, hash_GetEntryInt64(e));
            EXPECT_EQ(hash_HashInt64(c.key), hash_GetEntryHash(e));
        }
    }
    // The 128-bit floating constant's key is its float key.
    float_HashKey_t fkey;
    float_InitHashKey(const_GetFloatConstValue(cases[8].c), &fkey);
    EXPECT_NE(nullptr, hash_FindStruct(t->sub[CONST_HASH_SUB_FLOAT], &fkey));
    // Raw values reach the same entries as the constants.
    uint64_t v = 5;
    EXPECT_EQ(const_FindConstEntry(t, const_MakeIntConst(8, 5)),
              const_FindConstEntryByIntVal(t, &v, 8));
    EXPECT_EQ(const_FindConstEntry(t, const_MakeIntConst(24, 5)),
              const_FindConstEntryByIntVal(t, &v, 24));
    v = 0x105; // truncated to the size
    EXPECT_EQ(const_FindConstEntry(t, const_MakeIntConst(8, 5)),
              const_FindConstEntryByIntVal(t, &v, 8));
    v = 0x40000000;
    unsigned int isNew = 9;
    EXPECT_EQ(const_FindConstEntry(t, Float(32, 2.0)),
              const_CreateConstEntryByIntVal(t, &v, 32, &isNew));
    EXPECT_EQ(0u, isNew);
    v = 6;
    EXPECT_EQ(nullptr, const_FindConstEntryByIntVal(t, &v, 64));
    hash_Entry_r* e6 = const_CreateConstEntryByIntVal(t, &v, 64, &isNew);
    EXPECT_EQ(1u, isNew);
    EXPECT_EQ(e6, const_FindConstEntry(t, const_MakeIntConst(64, 6)));
    const_DeleteConstHash(t);
}

std::vector<void*> Walk(const_ConstHash_r* t)
{
    std::vector<void*> seen;
    const_ConstHashSearch_t s;
    for (hash_Entry_r* e = const_FirstConstEntry(t, &s); e != nullptr; e = const_NextConstEntry(&s))
        seen.push_back(hash_GetEntryVal(e));
    EXPECT_EQ((unsigned)CONST_HASH_SUB_COUNT, s.sub);
    EXPECT_EQ(nullptr, const_NextConstEntry(&s));
    return seen;
}

TEST_F(ConstTableTest, WalksFollowSubTableOrderThenInsertionOrder)
{
    const_ConstHash_r* t = const_CreateConstHash(1);
    EXPECT_TRUE(Walk(t).empty());
    static int object;
    void* addr = const_MakeAddrConst(32, &object, const_MakeIntConst(32, 4), const_ADDR_BASE_OBJ);
    void* f = Float(64, 3.0);
    void* i64 = const_MakeIntConst(64, 1);
    void* i32a = const_MakeIntConst(32, 2);
    void* i32b = const_MakeIntConst(32, 1);
    void* i8 = const_MakeIntConst(8, 1);
    // Inserted in an order unlike the walk's.
    for (void* c : {addr, f, i64, i32a, i8, i32b})
        hash_SetEntryVal(const_CreateConstEntry(t, c, nullptr), c);
    const std::vector<void*> expect = {i8, i32a, i32b, i64, f, addr};
    EXPECT_EQ(expect, Walk(t));
    EXPECT_EQ(6u, const_GetConstHashNumEntries(t));

    const_ClearConstHash(t);
    EXPECT_EQ(0u, const_GetConstHashNumEntries(t));
    EXPECT_TRUE(Walk(t).empty());
    // Still usable, with its sub-tables kept.
    EXPECT_NE(nullptr, t->sub[CONST_HASH_SUB_ADDR]);
    unsigned int isNew = 0;
    const_CreateConstEntry(t, addr, &isNew);
    EXPECT_EQ(1u, isNew);
    EXPECT_EQ(1u, const_GetConstHashNumEntries(t));
    const_DeleteConstHash(t);
}

TEST_F(ConstTableTest, IntegersOfThreeSizesWalkInSizeOrder)
{
    const_ConstHash_r* t = const_CreateConstHash(0);
    void* i64 = const_MakeIntConst(64, 3);
    void* i32 = const_MakeIntConst(32, 3);
    void* i8 = const_MakeIntConst(8, 3);
    for (void* c : {i64, i32, i8})
        hash_SetEntryVal(const_CreateConstEntry(t, c, nullptr), c);
    EXPECT_EQ(3u, const_GetConstHashNumEntries(t));
    const std::vector<void*> expect = {i8, i32, i64};
    EXPECT_EQ(expect, Walk(t));
    const_ClearConstHash(t);
    EXPECT_EQ(0u, const_GetConstHashNumEntries(t));
    EXPECT_TRUE(Walk(t).empty());
    const_DeleteConstHash(t);
}

TEST_F(ConstTableTest, TheLastTableTakesTheModulePoolsWithIt)
{
    // In a child process: other tests may keep tables of their own.
    EXPECT_EXIT(
        {
            const_ConstHash_r* a = const_CreateConstHash(0);
            const_ConstHash_r* b = const_CreateConstHash(1);
            mem_Pool_r* records = mem_GetEntryPool(a);
            mem_Pool_r* tables = mem_GetEntryPool(a->sub[CONST_HASH_SUB_INT32]);
            const_CreateConstEntry(b, Float(128, 1.0), nullptr);
            const_DeleteConstHash(a);
            if (records->live != 1 || tables->live != 3) std::exit(2);
            const_DeleteConstHash(b);
            // Both pools are gone; new tables make new ones.
            const_ConstHash_r* c = const_CreateConstHash(0);
            const_CreateConstEntry(c, const_MakeIntConst(8, 1), nullptr);
            if (const_GetConstHashNumEntries(c) != 1) std::exit(3);
            const_DeleteConstHash(c);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
