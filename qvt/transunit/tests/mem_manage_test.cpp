// The front end's memory: exact-size reuse, blocks, regions freed whole, the tail a finished
// region hands on, and the misuses that must stop the compiler.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "qvt/il/il_entry.h"
#include "qvt/il/il_header.h"
#include "qvt/transunit/mem_manage.h"
#include "support/ui_message.h"

namespace {

std::vector<int> freed_regions;

void record_freed_region(int region)
{
    freed_regions.push_back(region);
}

class MemManage : public ::testing::Test {
protected:
    void SetUp() override
    {
        mem_manage_early_init();
        freed_regions.clear();
    }
    void TearDown() override { mem_manage_wrapup(); }
};

bool aligned_8(const void* p)
{
    return ((uintptr_t)p & 7) == 0;
}

TEST_F(MemManage, AllocFeRoundsToEightAndReusesOnlyTheExactSize)
{
    struct {
        size_t freed, asked;
        bool reused;
    } const cases[] = {
        {12, 16, true},   // both round to 16
        {12, 9, true},    // both round to 16
        {16, 24, false},  // 16 against 24
        {100, 104, true}, // both round to 104
        {100, 96, false}, // 104 against 96
        {1, 8, true},     // both round to 8
        {0, 8, true},     // nothing asked still takes a slot of 8
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.freed);
        char* p = static_cast<char*>(alloc_fe(c.freed));
        ASSERT_TRUE(aligned_8(p));
        // A fresh block follows directly: the rounded size is what was taken.
        char* next = static_cast<char*>(alloc_fe(8));
        EXPECT_EQ(next - p, (ptrdiff_t)(c.freed == 0 ? 8 : (c.freed + 7) / 8 * 8));
        free_fe(p, c.freed);
        void* q = alloc_fe(c.asked);
        EXPECT_EQ(q == p, c.reused);
    }
}

TEST_F(MemManage, AllocationsCrossBlocksAndOversizedOnesGetTheirOwn)
{
    int r = new_memory_region();
    const size_t sizes[] = {40000, 40000, 8, 200000, 24};
    std::vector<char*> got;
    for (size_t n : sizes) {
        char* p = static_cast<char*>(alloc_in_region(r, n));
        ASSERT_TRUE(aligned_8(p));
        memset(p, 0x5c, n); // the sanitizer build catches a block too short
        got.push_back(p);
    }
    for (size_t i = 0; i < got.size(); i++)
        for (size_t j = 0; j < got.size(); j++)
            if (i != j) {
                EXPECT_TRUE(got[j] >= got[i] + sizes[i] || got[j] + sizes[j] <= got[i]) << i << " " << j;
            }
    // The second 40000 bytes do not fit beside the first in one block.
    EXPECT_NE(got[1], got[0] + 40000);
    // The 8 bytes fit into the second block's rest.
    EXPECT_EQ(got[2], got[1] + 40000);
}

TEST_F(MemManage, FreeingARegionEmptiesItsSlotAndHandsItsBlocksOn)
{
    free_memory_region_hook = record_freed_region;
    int r = new_memory_region();
    EXPECT_GE(r, 1);
    char* first = static_cast<char*>(alloc_in_region(r, 64));
    il_header.region_scopes[r] = reinterpret_cast<a_scope*>(first);
    free_memory_region(r);
    EXPECT_EQ(mem_region_table[r], nullptr);
    EXPECT_EQ(il_header.region_scopes[r], nullptr);
    EXPECT_EQ(freed_regions, std::vector<int>{r});
    // Numbers are not reused; the freed block is.
    int r2 = new_memory_region();
    EXPECT_EQ(r2, r + 1);
    EXPECT_EQ(alloc_in_region(r2, 64), first);
}

TEST_F(MemManage, AFinishedRegionHandsOnItsTailFrom1888FreeBytes)
{
    // Free bytes are multiples of 8, so 1880 is the largest count below the limit.
    struct {
        size_t free_bytes;
        bool handed_on;
    } const cases[] = {{1888, true}, {1880, false}, {4096, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.free_bytes);
        // Each case starts without free pieces, so the region's block is a fresh chunk.
        mem_manage_wrapup();
        mem_manage_early_init();
        int r = new_memory_region();
        char* start = static_cast<char*>(alloc_in_region(r, 8));
        // A fresh chunk holds mem_block_size less the chunk and block headers.
        size_t data = mem_block_size - 32;
        char* last = static_cast<char*>(alloc_in_region(r, data - 8 - c.free_bytes));
        char* tail = last + (data - 8 - c.free_bytes);
        ASSERT_EQ(tail, start + data - c.free_bytes);
        check_for_done_with_memory_region(r);
        EXPECT_EQ(mem_region_table[r]->done, 1);
        int other = new_memory_region();
        char* p = static_cast<char*>(alloc_in_region(other, c.free_bytes - 16));
        bool inside = p >= start && p < start + data;
        EXPECT_EQ(inside, c.handed_on);
        if (c.handed_on) {
            EXPECT_EQ(p, tail + 16); // after the piece's own header
        }
        // Freeing the finished region must not take the handed-on tail with it.
        free_memory_region(r);
        memset(p, 0x11, c.free_bytes - 16);
        int third = new_memory_region();
        char* q = static_cast<char*>(alloc_in_region(third, 64));
        EXPECT_TRUE(q + 64 <= p || q >= p + (c.free_bytes - 16));
        free_memory_region(other);
        free_memory_region(third);
    }
}

TEST_F(MemManage, RegionArgumentsSelectHeapFrontEndOrRegionMemory)
{
    int r = new_memory_region();
    void* general = alloc_general_or_in_region(general_memory_region, 24);
    void* fe = alloc_general_or_in_region(fe_memory_region, 24);
    void* in_region = alloc_general_or_in_region(r, 24);
    free_general(general, 24); // a recorded heap block: freeing it with its size is right
    free_fe(fe, 24);
    EXPECT_EQ(alloc_fe(24), fe);
    free_memory_region(r);
    EXPECT_NE(in_region, nullptr);
}

TEST_F(MemManage, ResizableBufferKeepsItsContentsWhenItGrows)
{
    char* b = static_cast<char*>(realloc_buffer(nullptr, 0, 16));
    memcpy(b, "fifteen letters", 16);
    b = static_cast<char*>(realloc_buffer(b, 16, 100000));
    EXPECT_STREQ(b, "fifteen letters");
    b = static_cast<char*>(realloc_buffer(b, 100000, 100001));
    EXPECT_STREQ(b, "fifteen letters");
}

TEST_F(MemManage, TextBufferAppendsAndGrows)
{
    a_text_buffer* tb = alloc_text_buffer(2);
    f_add_string_to_text_buffer(tb, "ab");
    add_to_text_buffer(tb, "cde", 1);
    EXPECT_EQ(tb->size, 3u);
    EXPECT_EQ(std::string(tb->buffer, tb->size), "abc");
    EXPECT_GE(tb->allocated_size, 3u);
    std::string expected = "abc";
    for (int i = 0; i < 1000; i++) {
        f_add_string_to_text_buffer(tb, "xyz");
        expected += "xyz";
    }
    EXPECT_EQ(std::string(tb->buffer, tb->size), expected);
    reset_text_buffer(tb);
    EXPECT_EQ(tb->size, 0u);
    expand_text_buffer(tb, 50000);
    EXPECT_GE(tb->allocated_size, 50000u);
}

TEST_F(MemManage, FunctionDefinitionNumbersGrowTheirTable)
{
    for (int i = 1; i <= 1000; i++) {
        ASSERT_EQ(new_function_def_number(), i);
        ASSERT_GT(il_header.function_defs_size, i);
        ASSERT_EQ(il_header.function_defs[i].scope, nullptr);
        il_header.function_defs[i].region_number = i;
    }
    EXPECT_EQ(highest_used_function_def_number, 1000);
    EXPECT_EQ(il_header.function_defs[500].region_number, 500);
}

TEST_F(MemManage, FreeingEveryRegionLeavesFrontEndMemoryUsable)
{
    int r = new_memory_region();
    alloc_in_region(r, 100);
    alloc_fe(100);
    free_all_memory_regions();
    EXPECT_EQ(mem_region_table[0], nullptr);
    EXPECT_EQ(mem_region_table[r], nullptr);
    void* p = alloc_fe(100);
    memset(p, 0, 100);
    EXPECT_NE(mem_region_table[0], nullptr);
}

#if defined(__SANITIZE_ADDRESS__)
TEST_F(MemManage, FreshRegionMemoryIsNotZero)
{
    int r = new_memory_region();
    unsigned char* p = static_cast<unsigned char*>(alloc_in_region(r, 64));
    for (int i = 0; i < 64; i++)
        ASSERT_EQ(p[i], 0xa5);
}
#endif

using MemManageDeathTest = MemManage;

TEST_F(MemManageDeathTest, MisuseIsAnInternalError)
{
    struct {
        void (*misuse)();
        const char* reason;
    } const cases[] = {
        {[] {
             void* b = alloc_resizable_buffer(32);
             realloc_buffer(b, 16, 64);
         },
         "realloc_buffer: old size differs from the recorded size"},
        {[] { realloc_buffer(alloc_general(32), 32, 64); }, "realloc_buffer: not a resizable buffer"},
        {[] { free_general(alloc_general(32), 40); }, "free_general: size differs from the allocated size"},
        {[] { alloc_in_region(fe_memory_region, 8); }, "alloc_in_region: not an IL region"},
        {[] {
             int r = new_memory_region();
             free_memory_region(r);
             alloc_in_region(r, 8);
         },
         "alloc_in_region: region does not exist"},
        {[] { free_memory_region(highest_used_region_number + 1); }, "free_memory_region: region does not exist"},
    };
    for (const auto& c : cases)
        EXPECT_EXIT(
            {
                ui_SetMessageMaxWidth(0); // one line, so that the reason is matched whole
                c.misuse();
            },
            ::testing::ExitedWithCode(1), std::string("internal compiler error: ") + c.reason);
}

} // namespace

namespace {

// The temporary text buffer lives in the heap blocks that the wrap-up frees: a compilation
// after it starts a buffer of its own instead of writing into freed memory.
TEST_F(MemManage, WrapUpForgetsTheTemporaryTextBuffer)
{
    put_str_to_temp_text_buffer("first compilation");
    ASSERT_NE(temp_text_buffer, nullptr);
    mem_manage_wrapup();
    EXPECT_EQ(temp_text_buffer, nullptr);
    EXPECT_EQ(size_temp_text_buffer, 0u);
    EXPECT_EQ(pos_in_temp_text_buffer, 0u);
    mem_manage_early_init();
    put_str_to_temp_text_buffer("second");
    EXPECT_STREQ(temp_text_buffer, "second");
}

} // namespace
