// Pairs: new pairs read 0, the two slots are independent, setting a reference returns the old
// one, an int replaces a reference, and deleted pairs go back to the pool.
#include <gtest/gtest.h>

#include "support/pair.h"

namespace {

int g_objects[4];

class PairTest : public ::testing::Test {
protected:
    void SetUp() override { pair_Init(); }
};

TEST_F(PairTest, NewPairReadsZeroInBothSlots)
{
    void* p = pair_New();
    EXPECT_EQ(mem_GetEntryPool(p), pair_InternalPairPool);
    EXPECT_EQ(pair_GetRef(p), nullptr);
    EXPECT_EQ(pair_GetRef2(p), nullptr);
    EXPECT_EQ(pair_GetInt(p), 0);
    EXPECT_EQ(pair_GetInt2(p), 0);
    // A reused unit is cleared too.
    pair_SetRef(p, &g_objects[0]);
    pair_SetInt2(p, -5);
    pair_Delete(p);
    void* q = pair_New();
    EXPECT_EQ(q, p);
    EXPECT_EQ(pair_GetRef(q), nullptr);
    EXPECT_EQ(pair_GetInt2(q), 0);
    pair_Delete(q);
}

TEST_F(PairTest, SetRefReturnsThePreviousReference)
{
    void* p = pair_New();
    EXPECT_EQ(pair_SetRef(p, &g_objects[0]), nullptr);
    EXPECT_EQ(pair_SetRef2(p, &g_objects[1]), nullptr);
    EXPECT_EQ(pair_SetRef(p, &g_objects[2]), &g_objects[0]);
    EXPECT_EQ(pair_SetRef2(p, nullptr), &g_objects[1]);
    EXPECT_EQ(pair_GetRef(p), &g_objects[2]);
    EXPECT_EQ(pair_GetRef2(p), nullptr);
    pair_Delete(p);
}

TEST_F(PairTest, SlotsHoldIntsOrReferencesIndependently)
{
    struct Case {
        int first, second;
    };
    const Case cases[] = {{1, 2}, {-1, 0}, {2147483647, -2147483647 - 1}};
    void* p = pair_New();
    for (const Case& c : cases) {
        pair_SetRef(p, &g_objects[3]);
        pair_SetRef2(p, &g_objects[3]);
        pair_SetInt(p, c.first);
        EXPECT_EQ(pair_GetRef2(p), &g_objects[3]);
        pair_SetInt2(p, c.second);
        EXPECT_EQ(pair_GetInt(p), c.first);
        EXPECT_EQ(pair_GetInt2(p), c.second);
    }
    // An int replaces the whole reference.
    pair_SetRef(p, (void*)~0UL);
    pair_SetInt(p, 0);
    EXPECT_EQ(pair_SetRef(p, nullptr), nullptr);
    pair_Delete(p);
}

TEST_F(PairTest, InitTwiceKeepsThePool)
{
    mem_Pool_r* pool = pair_InternalPairPool;
    void* p = pair_New();
    size_t live = pool->live;
    pair_Init();
    EXPECT_EQ(pair_InternalPairPool, pool);
    EXPECT_EQ(pool->live, live);
    pair_Delete(p);
    EXPECT_EQ(pool->live, live - 1);
}

} // namespace
