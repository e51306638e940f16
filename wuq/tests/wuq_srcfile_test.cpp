// Source-file records: the line rule, nested includes and the one-entry cache.
#include <gtest/gtest.h>

#include <string>

#include "wuq/tests/wuq_core_fixture.h"

class WuqSrcFile : public WuqCoreTest {};

TEST_F(WuqSrcFile, SequenceNumbersMapToFileAndLine)
{
    // main.c: 1-100 from line 1; a.h at 10-29 includes b.h at 15-19; sys.h at 50-59 from line 5.
    wuq_SrcFile_r* main_c = wuq_AddFileInfo("main.c", nullptr, 1, 100, 1, 0, 0);
    wuq_SrcFile_r* a_h = wuq_AddFileInfo("a.h", main_c, 10, 29, 1, 0, 1);
    wuq_AddFileInfo("b.h", a_h, 15, 19, 1, 0, 0);
    wuq_AddFileInfo("sys.h", main_c, 50, 59, 5, 1, 0);
    wuq_AddFileInfo("other.c", nullptr, 200, 300, 7, 0, 0);
    EXPECT_EQ(a_h->flags, WUQ_SRCFILE_MARK);
    EXPECT_EQ(main_c->pack_num, -2);

    struct Case {
        uint32_t seq;
        const char* file;
        uint32_t line;
        unsigned system;
    };
    const Case cases[] = {
        {1, "main.c", 1, 0},     {9, "main.c", 9, 0},    {10, "a.h", 1, 0},
        {14, "a.h", 5, 0},       {15, "b.h", 1, 0},      {19, "b.h", 5, 0},
        {20, "a.h", 6, 0},       {29, "a.h", 15, 0},     {30, "main.c", 10, 0},
        {50, "sys.h", 5, 1},     {60, "main.c", 30, 0},  {100, "main.c", 70, 0},
        {101, "", 0, 0},         {200, "other.c", 7, 0}, {300, "other.c", 107, 0},
        {0xffffffffu, "", 0, 0}, {0, "", 0, 0},
    };
    for (const Case& c : cases) {
        const char* name = nullptr;
        unsigned sys = 7;
        EXPECT_EQ(wuq_ConvSeqNumber(c.seq, &name, &sys), c.line) << c.seq;
        EXPECT_STREQ(name, c.file) << c.seq;
        EXPECT_EQ(sys, c.system) << c.seq;
        wuq_SrcFile_r* rec;
        uint32_t line;
        wuq_SeqToFileStr(c.seq, &rec, &line);
        EXPECT_EQ(line, c.line) << c.seq;
        EXPECT_STREQ(rec != nullptr ? rec->name : "", c.file) << c.seq;
    }
    EXPECT_EQ(wuq_FileStrToSeq(a_h, 3), 12u);
}

TEST_F(WuqSrcFile, CacheAnswersRepeatedQuestionsWithoutAName)
{
    wuq_SrcFile_r* f = wuq_AddFileInfo("f.c", nullptr, 1, 50, 1, 1, 0);
    unsigned sys = 0;
    EXPECT_EQ(wuq_ConvSeqNumber(20, nullptr, &sys), 20u);
    EXPECT_EQ(sys, 1u);
    // An include added later would change the answer, but the cached one stands without a name.
    wuq_AddFileInfo("g.h", f, 5, 14, 1, 0, 0);
    EXPECT_EQ(wuq_ConvSeqNumber(20, nullptr, nullptr), 20u);
    const char* name = nullptr;
    EXPECT_EQ(wuq_ConvSeqNumber(20, &name, nullptr), 10u);
    EXPECT_STREQ(name, "f.c");
    EXPECT_EQ(wuq_ConvSeqNumber(20, nullptr, nullptr), 10u);

    // Sequence number 0 neither walks nor disturbs the cache.
    EXPECT_EQ(wuq_ConvSeqNumber(0, &name, &sys), 0u);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(sys, 0u);
    EXPECT_EQ(wuq_ConvSeqNumber(20, nullptr, nullptr), 10u);

    // A number beyond every range is cached as line 0.
    EXPECT_EQ(wuq_ConvSeqNumber(999, nullptr, &sys), 0u);
    EXPECT_EQ(sys, 0u);
}

TEST(WuqSrcFileRestart, CacheDoesNotOutliveTheContext)
{
    wuq_Init();
    wuq_AddFileInfo("old.c", nullptr, 1, 10, 1, 0, 0);
    EXPECT_EQ(wuq_ConvSeqNumber(5, nullptr, nullptr), 5u);
    wuq_Finish();
    wuq_Init();
    wuq_AddFileInfo("new.c", nullptr, 1, 10, 3, 0, 0);
    EXPECT_EQ(wuq_ConvSeqNumber(5, nullptr, nullptr), 7u);
    wuq_Finish();
}
