// Tests of the memory pools: growth, reuse, variable-size chunks, clearing, releasing blocks,
// attribute records, walks and automatic pools.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "support/mem_manager.h"
#include "support/scr.h"

namespace {

// ---- Inspection of block and chunk headers ----------------------------------------------------

void* BlockNext(void* block)
{
    return ((void**)block)[0];
}

size_t BlockCount(void* block)
{
    return (size_t)((void**)block)[1];
}

std::vector<size_t> BlockCounts(const mem_Pool_r* pool)
{
    std::vector<size_t> counts;
    for (void* b = pool->blocks; b != nullptr; b = BlockNext(b))
        counts.push_back(BlockCount(b));
    return counts;
}

size_t TotalUnits(const mem_Pool_r* pool)
{
    size_t n = 0;
    for (size_t c : BlockCounts(pool))
        n += c;
    return n;
}

size_t FreeChainLength(const mem_Pool_r* pool)
{
    size_t n = 0;
    for (void* u = pool->free; u != nullptr; u = *(void**)u)
        n++;
    return n;
}

struct Chunk {
    Chunk* next;
    Chunk* prev;
    size_t left;
    char* pos;
};

unsigned Limit(const mem_Pool_r* pool)
{
    return pool->layout & 0xff;
}

std::set<void*> WalkLive(mem_Pool_r* pool)
{
    std::set<void*> seen;
    mem_Search_t search;
    for (void* u = mem_FirstEntry(pool, &search); u != nullptr; u = mem_NextEntry(&search))
        EXPECT_TRUE(seen.insert(u).second) << "unit visited twice";
    return seen;
}

std::vector<void*> TakeUnits(mem_Pool_r* pool, size_t n)
{
    std::vector<void*> units;
    for (size_t i = 0; i < n; i++)
        units.push_back(mem_NewEntry(pool));
    return units;
}

// ---- Creation ----------------------------------------------------------------------------------

TEST(MemPoolCreate, RecordFields)
{
    struct Case {
        int fixed;
        size_t size;
        unsigned per_block;
        unsigned slots;
        size_t stride;
        unsigned layout_count; // units per block, or chunk bytes
        unsigned data_start;
    } cases[] = {
        {1, 1, 64, 0, 16, 64, 24},        // data is at least one word
        {1, 8, 64, 0, 16, 64, 24},        //
        {1, 12, 64, 0, 24, 64, 24},       // rounded up to 8
        {1, 8, 16, 2, 32, 16, 40},        // pool word and two attribute words
        {1, 20, 16, 1, 40, 16, 32},       //
        {1, 8, 100000, 0, 16, 65535, 24}, // units per block capped
        {0, 1, 32, 0, 1, 256, 24},        // string pool: 8 bytes a unit
        {0, 4, 32, 0, 4, 128, 24},        //
        {0, 16, 10000, 0, 16, 65535, 24}, // chunk size capped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fixed " << c.fixed << " size " << c.size);
        int owner_dummy;
        mem_InitPool_t init = {c.fixed, c.size, c.per_block, c.slots, 0, 0, 0, &owner_dummy};
        mem_Pool_r* pool = mem_NewPoolS(&init);
        EXPECT_EQ(pool->stride, c.stride);
        EXPECT_EQ(pool->size, c.size);
        EXPECT_EQ(pool->owner, &owner_dummy);
        EXPECT_EQ(pool->layout >> MEM_LAYOUT_PER_BLOCK_SHIFT, c.layout_count);
        EXPECT_EQ((pool->layout >> MEM_LAYOUT_DATA_START_SHIFT) & 0xff, c.data_start);
        EXPECT_EQ(Limit(pool), 255u);
        EXPECT_EQ(pool->flags >> MEM_FLAG_SLOTS_SHIFT, c.slots);
        EXPECT_EQ((pool->flags & MEM_FLAG_FIXED) != 0, c.fixed != 0);
        EXPECT_EQ(pool->blocks, nullptr);
        EXPECT_EQ(pool->live, 0u);
        mem_DeletePool(pool);
    }
}

TEST(MemPoolCreate, InitialUnitsMakeOneBlock)
{
    mem_InitPool_t init = {1, 24, 64, 0, 0, 0, 10, nullptr};
    mem_Pool_r* pool = mem_NewPoolS(&init);
    EXPECT_EQ(BlockCounts(pool), std::vector<size_t>{10});
    EXPECT_EQ(FreeChainLength(pool), 10u);
    mem_DeletePool(pool);
}

TEST(MemPoolCreate, DeletedRecordsAreReused)
{
    mem_Pool_r* a = mem_NewPoolFixed(16, 8);
    mem_DeletePool(a);
    mem_Pool_r* b = mem_NewPoolFixed(32, 8);
    EXPECT_EQ(a, b);
    mem_DeleteEmptyPool(b);
    mem_Pool_r* f = mem_NewPoolFloatSize(1, 32);
    mem_DeletePool(f);
    EXPECT_EQ(mem_NewPoolFloatSize(1, 16), f);
    mem_DeletePool(f);
}

// ---- Taking and returning units ----------------------------------------------------------------

TEST(MemPoolFixed, GrowthRuleFollowsPopulation)
{
    // Units per new block by the live count at the time the free chain ran dry.
    struct Range {
        size_t from, to;
        size_t count;
    } rule[] = {
        {0, 127, 64}, {128, 511, 128}, {512, 2047, 256}, {2048, 8191, 512}, {8192, SIZE_MAX, 1024},
    };
    mem_Pool_r* pool = mem_NewPoolFixed(8, 256);
    std::set<size_t> seen;
    void* last_block = nullptr;
    for (size_t live = 0; live < 12000; live++) {
        mem_NewEntry(pool);
        if (pool->blocks == last_block) continue;
        last_block = pool->blocks;
        size_t count = BlockCount(pool->blocks);
        for (const Range& r : rule) {
            if (live >= r.from && live <= r.to) {
                EXPECT_EQ(count, r.count) << "live " << live;
            }
        }
        seen.insert(count);
    }
    EXPECT_EQ(seen, (std::set<size_t>{64, 128, 256, 512, 1024}));
    EXPECT_EQ(pool->live, 12000u);
    mem_DeletePool(pool);

    // A quarter of a tiny block is still one unit.
    pool = mem_NewPoolFixed(8, 2);
    mem_NewEntry(pool);
    EXPECT_EQ(BlockCounts(pool), std::vector<size_t>{1});
    mem_DeletePool(pool);
}

TEST(MemPoolFixed, FreedUnitsAreReusedLastInFirstOut)
{
    mem_Pool_r* pool = mem_NewPoolFixed(40, 16);
    std::vector<void*> u = TakeUnits(pool, 3);
    for (void* p : u) {
        EXPECT_EQ(mem_GetEntryPool(p), pool);
        EXPECT_EQ((uintptr_t)p % 8, 0u);
        std::memset(p, 0xab, 40); // the whole unit is the caller's
    }
    EXPECT_EQ(pool->live, 3u);
    mem_FreeEntry(u[1]);
    mem_FreeEntry(u[2]);
    EXPECT_EQ(mem_GetEntryPool(u[1]), nullptr);
    EXPECT_EQ(pool->live, 1u);
    EXPECT_EQ(mem_NewEntry(pool), u[2]);
    EXPECT_EQ(mem_NewEntry(pool), u[1]);
    EXPECT_EQ(mem_GetEntryPool(u[1]), pool);
    EXPECT_EQ(pool->live, 3u);
    mem_DeletePool(pool);
}

TEST(MemPoolFixed, CopyTakesUnitSizeBytes)
{
    mem_Pool_r* pool = mem_NewPoolFixed(12, 8);
    char* a = (char*)mem_NewEntry(pool);
    char* b = (char*)mem_NewEntry(pool);
    std::memset(a, 'a', 16);
    std::memset(b, 'b', 16);
    mem_Copy(a, b);
    EXPECT_EQ(std::string(b, 16), std::string(12, 'a') + std::string(4, 'b'));
    mem_DeletePool(pool);
}

// ---- Variable-size pools -----------------------------------------------------------------------

TEST(MemPoolFloat, ChunkSizes)
{
    // String pool: 1-byte units, 32 a chunk, so ordinary chunks are 256 bytes with 216 usable.
    // Entries that need more than 472 bytes get a chunk of their own, just big enough.
    struct Case {
        size_t unit;
        unsigned count;
        size_t units;      // of the entry
        size_t left_after; // in the new chunk
    } cases[] = {
        {1, 32, 5, 200},   // need 16
        {1, 32, 208, 0},   // fills an ordinary chunk
        {1, 32, 400, 0},   // need 408: 448 bytes, more than the ordinary chunk
        {1, 32, 473, 0},   // need 488
        {1, 32, 600, 0},   // need 608: 648 bytes
        {8, 128, 58, 512}, // need 472: an ordinary 1024-byte chunk
        {8, 128, 59, 0},   // need 480: 520 bytes, smaller than the ordinary chunk
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "entry of " << c.units << " x " << c.unit);
        mem_Pool_r* pool = mem_NewPoolFloatSize(c.unit, c.count);
        char* e = (char*)mem_NewFloatEntry(pool, c.units);
        Chunk* chunk = (Chunk*)pool->blocks;
        ASSERT_NE(chunk, nullptr);
        EXPECT_EQ(e, (char*)chunk + 40);
        EXPECT_EQ(chunk->left, c.left_after);
        EXPECT_EQ(chunk->next, nullptr);
        EXPECT_EQ(chunk->prev, chunk);
        EXPECT_EQ(mem_GetEntryPool(e), pool);
        EXPECT_EQ(pool->live, c.units);
        std::memset(e, 'x', c.units * c.unit);
        mem_DeletePool(pool);
    }
    // The 600-byte entry's chunk is exactly 648 bytes: header, pool word, data, end slack.
    mem_Pool_r* pool = mem_NewPoolFloatSize(1, 32);
    mem_NewFloatEntry(pool, 600);
    Chunk* chunk = (Chunk*)pool->blocks;
    EXPECT_EQ(chunk->pos, (char*)chunk + 648);
    mem_DeletePool(pool);
}

TEST(MemPoolFloat, ChunksWithRoomStayInFront)
{
    mem_Pool_r* pool = mem_NewPoolFloatSize(1, 32);
    char* a = (char*)mem_NewFloatEntry(pool, 100); // need 112, first chunk left 104
    Chunk* c1 = (Chunk*)pool->blocks;
    char* b = (char*)mem_NewFloatEntry(pool, 150); // need 160: a second chunk in front
    Chunk* c2 = (Chunk*)pool->blocks;
    ASSERT_NE(c1, c2);
    EXPECT_EQ(c2->next, c1);
    EXPECT_EQ(c2->left, 56u);
    char* c = (char*)mem_NewFloatEntry(pool, 50); // need 64: passes c2 over, fits in c1
    EXPECT_EQ(c, a + 112);
    EXPECT_EQ(c1->left, 40u);
    char* d = (char*)mem_NewFloatEntry(pool, 30); // need 40: fills c2 and moves it to the end
    EXPECT_EQ(d, b + 160);
    EXPECT_EQ(pool->blocks, c1);
    EXPECT_EQ(c1->next, c2);
    EXPECT_EQ(c2->next, nullptr);
    EXPECT_EQ(c1->prev, c2);
    EXPECT_EQ(c2->prev, c1);
    char* e = (char*)mem_NewFloatEntry(pool, 20); // need 32: still c1
    EXPECT_EQ(e, c + 64);
    EXPECT_EQ(pool->live, 100u + 150 + 50 + 30 + 20);
    // A full chunk in front ends the search: a new chunk is made.
    mem_NewFloatEntry(pool, 1);
    EXPECT_NE(pool->blocks, c1);
    EXPECT_NE(pool->blocks, c2);
    mem_DeletePool(pool);
}

// Chunks that keep a little room stay in front and are passed over by larger entries; the
// search gives up after a few of them, so a long run of such entries stays linear.
TEST(MemPoolFloat, SearchPassesOverABoundedNumberOfChunks)
{
    struct Case {
        int stuck;       // chunks with a little room in front of the roomy one
        bool reachesOld; // whether an entry that fits only the oldest chunk still lands there
    };
    for (Case k : {Case{5, true}, Case{8, true}, Case{9, false}, Case{40, false}}) {
        mem_Pool_r* pool = mem_NewPoolFloatSize(1, 64);    // 512-byte chunks
        char* first = (char*)mem_NewFloatEntry(pool, 192); // need 200: room for another
        Chunk* old = (Chunk*)pool->blocks;
        size_t room = old->left;
        for (int i = 0; i < k.stuck; i++)
            mem_NewFloatEntry(pool, 392); // need 400: a new chunk each, some room left
        ASSERT_EQ(old->left, room);
        ASSERT_GT(((Chunk*)pool->blocks)->left, 24u);
        char* e = (char*)mem_NewFloatEntry(pool, 192);
        EXPECT_EQ(e == first + 200, k.reachesOld) << k.stuck << " chunks in front";
        if (!k.reachesOld) {
            EXPECT_EQ(old->left, room);
        }
        mem_DeletePool(pool);
    }
}

TEST(MemPoolFloat, EntriesDoNotOverlap)
{
    mem_Pool_r* pool = mem_NewPoolFloatSize(4, 64);
    std::vector<std::pair<unsigned char*, size_t>> entries;
    for (size_t i = 0; i < 2000; i++) {
        size_t n = (i * 37) % 300;
        unsigned char* e = (unsigned char*)mem_NewFloatEntry(pool, n);
        EXPECT_EQ((uintptr_t)e % 8, 0u);
        std::memset(e, (int)(i & 0xff), n * 4);
        entries.push_back({e, n});
    }
    for (size_t i = 0; i < entries.size(); i++) {
        auto [e, n] = entries[i];
        EXPECT_EQ(mem_GetEntryPool(e), pool);
        for (size_t k = 0; k < n * 4; k++)
            if (e[k] != (i & 0xff)) {
                ADD_FAILURE() << "entry " << i << " overwritten";
                break;
            }
    }
    mem_DeletePool(pool);
}

TEST(MemPoolFloat, FreeEntryChangesNothingAndClearEmpties)
{
    mem_Pool_r* pool = mem_NewPoolFloatSize(8, 16);
    void* a = mem_NewFloatEntry(pool, 2);
    Chunk* chunk = (Chunk*)pool->blocks;
    size_t left = chunk->left;
    mem_FreeEntry(a);
    EXPECT_EQ(mem_GetEntryPool(a), pool);
    EXPECT_EQ(pool->live, 2u);
    EXPECT_EQ(chunk->left, left);
    EXPECT_NE(mem_NewFloatEntry(pool, 2), a);
    mem_Search_t search;
    EXPECT_EQ(mem_FirstEntry(pool, &search), nullptr); // only fixed-unit pools are walked
    mem_FreePoolUnits(pool);                           // no effect
    EXPECT_EQ(pool->blocks, chunk);
    mem_ClearPool(pool);
    EXPECT_EQ(pool->blocks, nullptr);
    EXPECT_EQ(pool->live, 0u);
    EXPECT_NE(mem_NewFloatEntry(pool, 1), nullptr);
    mem_DeletePool(pool);
}

using MemPoolDeathTest = testing::Test;

TEST(MemPoolDeathTest, OversizedFloatEntryIsOutOfMemory)
{
    mem_Pool_r* pool = mem_NewPoolFloatSize(16, 16);
    EXPECT_EXIT(mem_NewFloatEntry(pool, SIZE_MAX / 8), testing::ExitedWithCode(1),
                "not enough memory");
    mem_DeletePool(pool);
}

// ---- Clearing ----------------------------------------------------------------------------------

TEST(MemPoolClear, RetentionFollowsFallingLimit)
{
    struct Case {
        std::vector<size_t> lives; // live units at each clear
        unsigned limit;            // limit after the last clear
    } cases[] = {
        {{5}, 16},     {{5, 1000}, 16}, // the limit never rises again
        {{1000}, 255},                  // 2 x 255 = 510 units kept
        {{40}, 40},    {{1000, 40, 3}, 16}, {{0}, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "first live " << c.lives[0] << ", clears " << c.lives.size());
        mem_Pool_r* pool = mem_NewPoolFixed(16, 32); // blocks of 8, 16, 32, 64 ... units
        std::vector<size_t> before;
        for (size_t live : c.lives) {
            // Many blocks, few of their units live.
            std::vector<void*> u = TakeUnits(pool, live < 1200 ? 1200 : live);
            for (size_t i = live; i < u.size(); i++)
                mem_FreeEntry(u[i]);
            before = BlockCounts(pool);
            mem_ClearPool(pool);
        }
        EXPECT_EQ(Limit(pool), c.limit);
        // Blocks are kept from the head until they hold at least twice the limit.
        std::vector<size_t> expected;
        size_t sum = 0;
        for (size_t i = 0; i < before.size() && sum < 2u * c.limit; i++) {
            expected.push_back(before[i]);
            sum += before[i];
        }
        EXPECT_EQ(BlockCounts(pool), expected);
        size_t kept = TotalUnits(pool);
        EXPECT_GE(kept, 2u * c.limit);
        EXPECT_EQ(pool->live, 0u);
        EXPECT_EQ(FreeChainLength(pool), kept);
        mem_Search_t search;
        EXPECT_EQ(mem_FirstEntry(pool, &search), nullptr);
        // The kept units serve again without a new block.
        void* head = pool->blocks;
        std::vector<void*> again = TakeUnits(pool, kept);
        EXPECT_EQ(pool->blocks, head);
        EXPECT_EQ(std::set<void*>(again.begin(), again.end()).size(), kept);
        mem_DeletePool(pool);
    }
}

// ---- Releasing free blocks ---------------------------------------------------------------------

TEST(MemPoolFreeUnits, AllFreeKeepsOneBlock)
{
    mem_Pool_r* pool = mem_NewPoolFixed(8, 16);
    std::vector<void*> u = TakeUnits(pool, 100);
    for (void* p : u)
        mem_FreeEntry(p);
    ASSERT_GT(BlockCounts(pool).size(), 1u);
    void* first = pool->blocks;
    mem_FreePoolUnits(pool);
    EXPECT_EQ(BlockCounts(pool).size(), 1u);
    EXPECT_EQ(pool->blocks, first);
    EXPECT_EQ(FreeChainLength(pool), BlockCount(first));
    mem_DeletePool(pool);
}

TEST(MemPoolFreeUnits, ReleasesOnlyBlocksWithoutLiveUnits)
{
    mem_Pool_r* pool = mem_NewPoolFixed(24, 16);
    std::vector<void*> u = TakeUnits(pool, 200);
    // Keep every 50th unit: some blocks keep one live unit, the others become empty.
    std::set<void*> live;
    for (size_t i = 0; i < u.size(); i++) {
        if (i % 50 == 0) {
            live.insert(u[i]);
            std::memset(u[i], (int)i, 24);
        } else {
            mem_FreeEntry(u[i]);
        }
    }
    size_t blocks_before = BlockCounts(pool).size();
    mem_FreePoolUnits(pool);
    EXPECT_LT(BlockCounts(pool).size(), blocks_before);
    EXPECT_EQ(WalkLive(pool), live);
    EXPECT_EQ(pool->live, live.size());
    EXPECT_EQ(FreeChainLength(pool), TotalUnits(pool) - live.size());
    for (size_t i = 0; i < u.size(); i += 50)
        EXPECT_EQ(((unsigned char*)u[i])[23], (unsigned char)i);
    // Every free unit lies in a remaining block and is handed out once.
    std::vector<void*> again = TakeUnits(pool, TotalUnits(pool) - live.size());
    std::set<void*> all(again.begin(), again.end());
    all.insert(live.begin(), live.end());
    EXPECT_EQ(all.size(), TotalUnits(pool));
    mem_DeletePool(pool);
}

// ---- Attribute records -------------------------------------------------------------------------

struct Attr1 {
    uint64_t tag;
};
struct Attr2 {
    char text[300];
};

void CheckDistinctAttrs(mem_Pool_r* pool, bool two)
{
    std::set<void*> records;
    size_t units = 0;
    size_t data_start = (pool->layout >> MEM_LAYOUT_DATA_START_SHIFT) & 0xff;
    for (void* b = pool->blocks; b != nullptr; b = BlockNext(b)) {
        for (size_t i = 0; i < BlockCount(b); i++) {
            char* unit = (char*)b + data_start + i * pool->stride;
            records.insert(mem_GetAttr1(unit));
            if (two) records.insert(mem_GetAttr2(unit));
            units++;
        }
    }
    EXPECT_EQ(records.size(), units * (two ? 2 : 1));
    EXPECT_EQ(records.count(nullptr), 0u);
}

TEST(MemPoolAttr, RecordsSurviveFreePoolUnits)
{
    int owner;
    mem_InitPool_t init = {1, 16, 16, 2, sizeof(Attr1), sizeof(Attr2), 0, &owner};
    mem_Pool_r* pool = mem_NewPoolS(&init);
    ASSERT_NE(pool->attr[0], nullptr);
    ASSERT_NE(pool->attr[1], nullptr);
    EXPECT_EQ(pool->attr[0]->owner, pool);
    EXPECT_EQ(pool->attr[1]->layout >> MEM_LAYOUT_PER_BLOCK_SHIFT, 16u); // 256-1023 bytes
    std::vector<void*> u = TakeUnits(pool, 300);
    CheckDistinctAttrs(pool, true);
    for (size_t i = 0; i < u.size(); i++) {
        ((Attr1*)mem_GetAttr1(u[i]))->tag = i * 7 + 1;
        std::snprintf(((Attr2*)mem_GetAttr2(u[i]))->text, 300, "unit %zu", i);
    }
    for (size_t i = 0; i < u.size(); i++)
        if (i % 97 != 0) mem_FreeEntry(u[i]);
    mem_FreePoolUnits(pool);
    CheckDistinctAttrs(pool, true);
    for (size_t i = 0; i < u.size(); i += 97) {
        EXPECT_EQ(((Attr1*)mem_GetAttr1(u[i]))->tag, i * 7 + 1);
        EXPECT_STREQ(((Attr2*)mem_GetAttr2(u[i]))->text,
                     (std::string("unit ") + std::to_string(i)).c_str());
    }
    // New blocks still get records.
    TakeUnits(pool, 500);
    CheckDistinctAttrs(pool, true);
    mem_DeletePool(pool);
}

TEST(MemPoolAttr, AllocAttachesToPresentAndFutureUnits)
{
    mem_InitPool_t init = {1, 8, 32, 1, 0, 0, 0, nullptr};
    mem_Pool_r* pool = mem_NewPoolS(&init);
    EXPECT_EQ(pool->attr[0], nullptr);
    std::vector<void*> u = TakeUnits(pool, 50);
    for (size_t i = 0; i < u.size(); i += 2)
        mem_FreeEntry(u[i]);
    mem_AllocAttr1(pool, 4); // records under 8 bytes take 16-byte strides
    ASSERT_NE(pool->attr[0], nullptr);
    EXPECT_EQ(pool->attr[0]->stride, 16u);
    EXPECT_EQ(pool->attr[0]->layout >> MEM_LAYOUT_PER_BLOCK_SHIFT, 32u);
    CheckDistinctAttrs(pool, false);
    TakeUnits(pool, 100);
    CheckDistinctAttrs(pool, false);
    // Clearing hands the kept records to the kept units again.
    mem_ClearPool(pool);
    CheckDistinctAttrs(pool, false);
    TakeUnits(pool, 300);
    CheckDistinctAttrs(pool, false);
    mem_DeleteAttr1(pool);
    EXPECT_EQ(pool->attr[0], nullptr);
    TakeUnits(pool, 10);
    mem_DeletePool(pool);
}

TEST(MemPoolAttr, AttributePoolBlockSizes)
{
    struct Case {
        unsigned main_count;
        size_t size;
        unsigned attr_count;
    } cases[] = {
        {64, 8, 64}, {64, 255, 64}, {64, 256, 16}, {4, 256, 4}, {64, 1023, 16}, {64, 1024, 4},
    };
    for (const Case& c : cases) {
        mem_InitPool_t init = {1, 8, c.main_count, 1, c.size, 0, 0, nullptr};
        mem_Pool_r* pool = mem_NewPoolS(&init);
        EXPECT_EQ(pool->attr[0]->layout >> MEM_LAYOUT_PER_BLOCK_SHIFT, c.attr_count)
            << "main " << c.main_count << " size " << c.size;
        mem_DeletePool(pool);
    }
}

// ---- Walks -------------------------------------------------------------------------------------

TEST(MemPoolWalk, VisitsLiveUnitsNewestBlockFirst)
{
    mem_Pool_r* pool = mem_NewPoolFixed(8, 16);
    mem_Search_t search;
    EXPECT_EQ(mem_FirstEntry(pool, &search), nullptr);
    std::vector<void*> u = TakeUnits(pool, 100);
    std::set<void*> live;
    for (size_t i = 0; i < u.size(); i++) {
        if (i % 3 == 0 || i == 0 || i == 99)
            mem_FreeEntry(u[i]);
        else
            live.insert(u[i]);
    }
    EXPECT_EQ(WalkLive(pool), live);
    // Order: blocks newest first, units in address order.
    std::vector<void*> order;
    for (void* p = mem_FirstEntry(pool, &search); p != nullptr; p = mem_NextEntry(&search))
        order.push_back(p);
    // Blocks of 4, 4, 8, 8, 8, 16 ... units: the newest starts at unit 96, which is free.
    EXPECT_EQ(order.front(), u[97]);
    EXPECT_EQ(search.block, nullptr);
    EXPECT_EQ(search.pool, nullptr);
    for (void* p : live)
        mem_FreeEntry(p);
    EXPECT_EQ(mem_FirstEntry(pool, &search), nullptr);
    mem_DeletePool(pool);
}

// ---- Automatic pools ---------------------------------------------------------------------------

struct MemAutoA {
    int x[3];
};
struct MemAutoB {
    double d;
};
void* __AutoPool__MemAutoA = nullptr;
void* __AutoPool__MemAutoB = nullptr;

TEST(MemPoolAuto, DeleteAutoPoolsResetsVariables)
{
    MemAutoA* a = MEM_NEW_AUTO_ENTRY(MemAutoA);
    MemAutoA* a2 = MEM_NEW_AUTO_ENTRY(MemAutoA);
    MemAutoB* b = MEM_NEW_AUTO_ENTRY(MemAutoB);
    ASSERT_NE(__AutoPool__MemAutoA, nullptr);
    ASSERT_NE(__AutoPool__MemAutoB, nullptr);
    mem_Pool_r* pa = (mem_Pool_r*)__AutoPool__MemAutoA;
    EXPECT_EQ(mem_GetEntryPool(a), pa);
    EXPECT_EQ(mem_GetEntryPool(a2), pa);
    EXPECT_EQ(mem_GetEntryPool(b), __AutoPool__MemAutoB);
    EXPECT_EQ(pa->size, sizeof(MemAutoA));
    EXPECT_EQ(pa->layout >> MEM_LAYOUT_PER_BLOCK_SHIFT, 32u);
    mem_DeleteAutoPools(0);
    EXPECT_EQ(__AutoPool__MemAutoA, nullptr);
    EXPECT_EQ(__AutoPool__MemAutoB, nullptr);
    MEM_NEW_AUTO_ENTRY(MemAutoB);
    EXPECT_NE(__AutoPool__MemAutoB, nullptr);
    EXPECT_EQ(__AutoPool__MemAutoA, nullptr);
    mem_DeleteAutoPools(0);
    EXPECT_EQ(__AutoPool__MemAutoB, nullptr);
    mem_DeleteAutoPools(0); // nothing recorded: nothing happens
}

// ---- Allocator wrappers and switches -----------------------------------------------------------

TEST(MemPoolMalloc, ZeroSizesStillSucceed)
{
    void* p = mem_Malloc(0);
    EXPECT_NE(p, nullptr);
    p = mem_Realloc(p, 0);
    EXPECT_NE(p, nullptr);
    p = mem_Realloc(p, 100);
    std::memset(p, 1, 100);
    std::free(p);
    p = mem_Calloc(0, 8);
    EXPECT_NE(p, nullptr);
    std::free(p);
    int* z = (int*)mem_Calloc(10, sizeof(int));
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(z[i], 0);
    std::free(z);
}

TEST(MemPoolOptions, InitOptionsReadsStoreKeys)
{
    EXPECT_STREQ(mem_BoolOptionStrings[MEM_OPT_CLEAR_POOL], "mem_clear_pool");
    EXPECT_STREQ(mem_BoolOptionStrings[MEM_OPT_CLEAR_FREE], "mem_clear_free");
    EXPECT_STREQ(mem_BoolOptionStrings[MEM_OPT_NO_REUSE], "mem_no_reuse");
    scr_SetBoolOption("mem_no_reuse", 1);
    mem_InitOptions();
    EXPECT_TRUE(mem_IsBoolOptionsInit);
    EXPECT_FALSE(mem_BoolOptions[MEM_OPT_CLEAR_POOL]);
    EXPECT_FALSE(mem_BoolOptions[MEM_OPT_CLEAR_FREE]);
    EXPECT_TRUE(mem_BoolOptions[MEM_OPT_NO_REUSE]);
    scr_DeleteOption("mem_no_reuse");
    mem_InitOptions();
    EXPECT_FALSE(mem_BoolOptions[MEM_OPT_NO_REUSE]);
}

} // namespace
