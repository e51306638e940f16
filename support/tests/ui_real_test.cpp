// The program's identity, terminal tests and the process-lifetime allocator.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/ui_real.h"

TEST(UiReal, ProgramName)
{
    EXPECT_STREQ(ui_GetProgName(), "vyq");
}

TEST(UiReal, IsFileTTY)
{
    FILE* file = tmpfile();
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(ui_IsFileTTY(file));
    fclose(file);

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    FILE* reader = fdopen(fds[0], "r");
    EXPECT_FALSE(ui_IsFileTTY(reader));
    fclose(reader);
    close(fds[1]);

    int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0) GTEST_SKIP() << "no pseudo-terminals here";
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    FILE* tty = fdopen(slave, "w");
    EXPECT_TRUE(ui_IsFileTTY(tty));
    fclose(tty);
    close(master);
}

// Results of every size are usable for their whole length, 8-byte aligned, and never overlap,
// also after the arena is used up and requests go to malloc.
TEST(UiReal, MallocGivesAlignedDisjointMemoryBeyondTheArena)
{
    std::vector<std::pair<uintptr_t, size_t>> blocks;
    auto take = [&](size_t size) {
        void* p = ui_Malloc(size);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % 8, 0u) << "size " << size;
        memset(p, static_cast<int>(blocks.size() & 0xff), size);
        blocks.emplace_back(reinterpret_cast<uintptr_t>(p), size);
    };
    for (size_t size : {65536, 70000})
        take(size);
    // Small requests alone use the arena up twice over.
    const size_t small[] = {0, 1, 7, 8, 9, 15, 16, 17, 24, 100};
    for (size_t total = 0; total < 2 * 65536;) {
        for (size_t size : small) {
            take(size);
            total += size;
        }
    }
    take(4096);
    // Nothing written later spilled into an earlier block.
    for (size_t i = 0; i < blocks.size(); i++) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(blocks[i].first);
        for (size_t k = 0; k < blocks[i].second; k++)
            ASSERT_EQ(p[k], i & 0xff) << "block " << i << " byte " << k;
    }
    std::sort(blocks.begin(), blocks.end());
    for (size_t i = 1; i < blocks.size(); i++) {
        // An empty request still owns a distinct address.
        size_t extent = std::max<size_t>(blocks[i - 1].second, 1);
        ASSERT_LE(blocks[i - 1].first + extent, blocks[i].first);
    }
}

TEST(UiReal, MallocSprintf)
{
    std::string long_text(100000, 'q');
    struct Case {
        std::string expected;
        char* got;
    };
    const Case cases[] = {
        {"", ui_MallocSprintf("%s", "")},
        {"ab-12", ui_MallocSprintf("%s-%d", "ab", 12)},
        {"100%", ui_MallocSprintf("%d%%", 100)},
        {"/x/" + long_text, ui_MallocSprintf("/x/%s", long_text.c_str())},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.expected);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(c.got) % 8, 0u);
    }
}

TEST(UiRealDeathTest, MallocFailureIsNotEnoughMemory)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator refuses impossible sizes by itself";
#else
    // Also a request that rounding up to the arena's unit would wrap to nothing.
    EXPECT_EXIT(ui_Malloc(SIZE_MAX), testing::ExitedWithCode(1), "not enough memory");
    EXPECT_EXIT(ui_Malloc(SIZE_MAX / 2), testing::ExitedWithCode(1), "not enough memory");
#endif
}
