// Location sets: the standard pool and caller pools, 16-bit storage and the single-offset test.
#include "support/arith/locset.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(LocSetTest, ValuesKeepTheirLow16Bits)
{
    struct Case {
        int64_t offset;
        uint64_t stride;
        int16_t storedOffset;
        int16_t storedStride;
        unsigned int single;
    };
    const Case cases[] = {
        {12, 0, 12, 0, 1},
        {0, 1, 0, 1, 0},
        {70000, 0, 4464, 0, 1},
        {-4, 8, -4, 8, 0},
        {0x7FFF, 0x10000, 0x7FFF, 0, 1}, // a stride of 65536 is stored as 0
        {0x8000, 0xFFFF, -32768, -1, 0},
    };
    mem_Pool_r* pool = locset_CreatePool(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << " " << c.stride);
        for (mem_Pool_r* p : {pool, (mem_Pool_r*)nullptr}) {
            locset_LocSet_r* s = locset_New(c.offset, c.stride, p);
            EXPECT_EQ(c.storedOffset, s->offset);
            EXPECT_EQ(c.storedStride, s->stride);
            EXPECT_EQ(c.single, locset_IsLocSetOffset(s));
        }
    }
    locset_DestroyPool(pool);
}

TEST(LocSetTest, PoolsOwnTheirSets)
{
    int owner;
    mem_Pool_r* pool = locset_CreatePool(&owner);
    EXPECT_EQ((void*)&owner, pool->owner);
    locset_LocSet_r* a = locset_New(12, 0, nullptr);
    locset_LocSet_r* b = locset_New(12, 0, nullptr);
    EXPECT_NE(a, b);
    mem_Pool_r* std = mem_GetEntryPool(a);
    EXPECT_EQ(std, mem_GetEntryPool(b));
    EXPECT_NE(pool, std);
    size_t stdLive = std->live;

    locset_LocSet_r* mine = locset_New(0, 1, pool);
    EXPECT_EQ(pool, mem_GetEntryPool(mine));
    EXPECT_EQ(1u, pool->live);
    locset_DestroyPool(pool);
    // The standard pool and its sets are untouched.
    EXPECT_EQ(stdLive, std->live);
    EXPECT_EQ(12, a->offset);
    EXPECT_EQ(1u, locset_IsLocSetOffset(b));
    EXPECT_EQ(std, mem_GetEntryPool(locset_New(1, 1, nullptr)));
}

} // namespace
