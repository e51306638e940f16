// Text buffers: growth steps, appends, last-line measures, file output and output channels.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/buff.h"

namespace {

// The buffer's text as a string, checking the terminator and the room invariant on the way.
std::string Text(const buff_Buffer_t* b)
{
    EXPECT_LE((uint32_t)b->length + 1, b->size);
    EXPECT_EQ(b->storage[b->length], 0);
    EXPECT_EQ(strlen(b->storage), (size_t)b->length);
    return std::string(b->storage, (size_t)b->length);
}

enum AppendWay { BY_SYMBOL, BY_STRING, BY_SYMBOLS, BY_SPRINTF, BY_INT };

struct GrowthCase {
    const char* name;
    int initial; // characters of a buff_NewS start, -1 for buff_New
    AppendWay way;
    int added;     // characters appended (BY_INT: ignored, appends "7")
    uint32_t size; // expected size afterwards
};

const GrowthCase kGrowthCases[] = {
    {"new keeps 128 for 127 chars", -1, BY_SYMBOL, 127, 128},
    {"new doubles on the 128th char", -1, BY_SYMBOL, 128, 256},
    {"4096 full grows to 8192", 4095, BY_SYMBOL, 1, 8192},
    {"8192 full grows by a page", 8191, BY_SYMBOL, 1, 12288},
    {"exact empty grows by 8", 0, BY_SYMBOL, 1, 9},
    {"long string takes whole steps", -1, BY_STRING, 300, 128 + 3 * 128},
    {"symbols over a page", 5000, BY_SYMBOLS, 4000, 5001 + 4096},
    {"formatted text asks room for its zero", 4095, BY_SPRINTF, 4096, 4096 + 2 * 4096},
    {"formatted text fits exactly", -1, BY_SPRINTF, 126, 128},
    {"formatted text one short", -1, BY_SPRINTF, 127, 256},
    {"integer wants 32 bytes of room", 100, BY_INT, 1, 202},
    {"integer with room keeps the size", -1, BY_INT, 1, 128},
};

class BuffGrowth : public testing::TestWithParam<GrowthCase> {};

TEST_P(BuffGrowth, GrowsByTheStepRule)
{
    const GrowthCase& c = GetParam();
    std::string start(c.initial < 0 ? 0 : (size_t)c.initial, 'a');
    buff_Buffer_t* b = c.initial < 0 ? buff_New() : buff_NewS(start.c_str());
    EXPECT_EQ(b->size, c.initial < 0 ? 128u : (uint32_t)c.initial + 1);
    std::string more((size_t)c.added, 'b');
    switch (c.way) {
    case BY_SYMBOL:
        for (int i = 0; i < c.added; i++)
            buff_PutSymbol(b, 'b');
        break;
    case BY_STRING:
        EXPECT_EQ(buff_PutString(b, more.c_str()), c.added);
        break;
    case BY_SYMBOLS:
        buff_PutSymbols(b, 'b', c.added);
        break;
    case BY_SPRINTF:
        buff_Sprintf(b, "%s", more.c_str());
        break;
    case BY_INT:
        buff_PutInt(b, 7);
        more = "7";
        break;
    }
    EXPECT_EQ(b->size, c.size);
    EXPECT_EQ(Text(b), start + more);
    buff_Delete(b);
}

INSTANTIATE_TEST_SUITE_P(BuffSteps, BuffGrowth, testing::ValuesIn(kGrowthCases),
                         [](const testing::TestParamInfo<GrowthCase>& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!isalnum((unsigned char)ch)) ch = '_';
                             return n;
                         });

TEST(BuffCreate, ConstructorsAndCopies)
{
    buff_Buffer_t own;
    buff_Init(&own);
    EXPECT_EQ(own.size, 128u);
    EXPECT_EQ(Text(&own), "");
    buff_PutString(&own, "abc");
    buff_Buffer_t* copy = buff_Copy(&own);
    EXPECT_EQ(copy->size, 4u);
    EXPECT_EQ(Text(copy), "abc");
    buff_PutSymbol(copy, 'd');
    EXPECT_EQ(Text(&own), "abc"); // the copy has storage of its own
    buff_Delete(copy);

    buff_Destroy(&own);
    EXPECT_EQ(own.length, 0);
    EXPECT_EQ(own.size, 0u);
    EXPECT_EQ(own.storage, nullptr);
    buff_Destroy(&own); // twice is harmless

    buff_Buffer_t* f = buff_Newf("%s-%d", "x", 42);
    EXPECT_EQ(f->size, 128u);
    EXPECT_EQ(Text(f), "x-42");
    buff_Delete(f);

    buff_Buffer_t* s = buff_NewS("");
    EXPECT_EQ(s->size, 1u);
    EXPECT_EQ(s->length, 0);
    buff_Buffer_t* empty_copy = buff_Copy(s);
    EXPECT_EQ(empty_copy->size, 1u);
    EXPECT_EQ(Text(empty_copy), "");
    buff_Delete(empty_copy);
    buff_Delete(s);
}

// A destroyed buffer has no room even for its terminator; appends must still leave a proper
// text, whatever their length relative to the 8-byte step.
TEST(BuffCreate, AppendsAfterDestroy)
{
    struct {
        const char* text;
        int way; // 0 string, 1 symbol, 2 sprintf, 3 int, 4 blanks
    } cases[] = {{"abcdefgh", 0}, {"abcdefghijklmnop", 0}, {"z", 1},
                 {"12345678", 2}, {"-1234567", 3},         {"        ", 4}};
    for (const auto& c : cases) {
        buff_Buffer_t b;
        buff_Init(&b);
        buff_Destroy(&b);
        switch (c.way) {
        case 0:
            buff_PutString(&b, c.text);
            break;
        case 1:
            buff_PutSymbol(&b, c.text[0]);
            break;
        case 2:
            buff_Sprintf(&b, "%s", c.text);
            break;
        case 3:
            buff_PutInt(&b, atoi(c.text));
            break;
        case 4:
            buff_PutBlanks(&b, (int)strlen(c.text));
            break;
        }
        EXPECT_EQ(Text(&b), c.text) << c.way;
        buff_Destroy(&b);
    }
}

enum Op {
    PUT_STRING,
    PUT_NULL_STRING,
    PUT_SUB,
    PUT_SUB_NULL,
    PUT_BUFF,
    PUT_SYMBOLS,
    PUT_BLANKS,
    PUT_BLANK,
    PUT_INT,
    PUT_INT_FMT,
    SPRINTF,
    TRUNC,
    SET_LENGTH,
    ALIGN,
};

struct AppendCase {
    const char* start;
    Op op;
    const char* arg;
    int n;
    int m;
    const char* text; // expected text
    int result;       // expected return value where there is one
};

const AppendCase kAppendCases[] = {
    {"ab", PUT_STRING, "cde", 0, 0, "abcde", 3},
    {"ab", PUT_STRING, "", 0, 0, "ab", 0},
    {"ab", PUT_NULL_STRING, nullptr, 0, 0, "ab", 0},
    {"ab", PUT_SUB, "cdef", 2, 0, "abcd", 0},
    {"ab", PUT_SUB, "cd", 10, 0, "abcd", 0},
    {"ab", PUT_SUB, "cd", 0, 0, "ab", 0},
    {"ab", PUT_SUB_NULL, nullptr, 3, 0, "ab", 0},
    {"ab", PUT_BUFF, "xy", 0, 0, "abxy", 0},
    {"ab", PUT_BUFF, "", 0, 0, "ab", 0},
    {"ab", PUT_SYMBOLS, "*", 3, 0, "ab***", 0},
    {"ab", PUT_SYMBOLS, "*", 0, 0, "ab", 0},
    {"ab", PUT_SYMBOLS, "*", -2, 0, "ab", 0},
    {"ab", PUT_BLANKS, nullptr, 2, 0, "ab  ", 0},
    {"ab", PUT_BLANKS, nullptr, -1, 0, "ab", 0},
    {"ab", PUT_BLANK, nullptr, 0, 0, "ab ", 0},
    {"n=", PUT_INT, nullptr, -2147483647 - 1, 0, "n=-2147483648", 0},
    {"n=", PUT_INT_FMT, "%05d", 42, 0, "n=00042", 0},
    {"n=", PUT_INT_FMT, "0x%x", 255, 0, "n=0xff", 0},
    // A format longer than the 31 characters an integer may take is cut there.
    {"n=", PUT_INT_FMT, "%40d", 1, 0, "n=                               ", 0},
    {"ab", SPRINTF, "%s|%d", 5, 0, "abxy|5", 0},
    {"ab", SPRINTF, "", 0, 0, "ab", 0},
    {"abcdef", TRUNC, nullptr, 2, 0, "abcd", 4},
    {"abcdef", TRUNC, nullptr, 6, 0, "", 0},
    {"abcdef", TRUNC, nullptr, 100, 0, "", 0},
    {"abcdef", TRUNC, nullptr, 0, 0, "abcdef", 6},
    {"abcdef", SET_LENGTH, nullptr, 3, 0, "abc", 0},
    {"abcd", ALIGN, nullptr, 20, 2, "abcd                ", 0},
    {"abcdefghijklmnopqrs", ALIGN, nullptr, 20, 2, "abcdefghijklmnopqrs  ", 0},
    {"xxxxxxxxxx\nabcd", ALIGN, nullptr, 8, 0, "xxxxxxxxxx\nabcd    ", 0},
    {"abcd", ALIGN, nullptr, 4, 0, "abcd", 0},
    {"abcdef", ALIGN, nullptr, 4, -3, "abcdef", 0},
};

TEST(BuffAppend, OperationsTable)
{
    for (const AppendCase& c : kAppendCases) {
        SCOPED_TRACE(std::string(c.start) + " op " + std::to_string(c.op));
        buff_Buffer_t* b = buff_NewS(c.start);
        int result = 0;
        switch (c.op) {
        case PUT_STRING:
            result = buff_PutString(b, c.arg);
            break;
        case PUT_NULL_STRING:
            result = buff_PutString(b, nullptr);
            break;
        case PUT_SUB:
            EXPECT_EQ(buff_PutSubString(b, c.arg, c.n), b);
            break;
        case PUT_SUB_NULL:
            EXPECT_EQ(buff_PutSubString(b, nullptr, c.n), b);
            break;
        case PUT_BUFF: {
            buff_Buffer_t* src = buff_NewS(c.arg);
            buff_PutBuff(b, src);
            buff_Delete(src);
            break;
        }
        case PUT_SYMBOLS:
            buff_PutSymbols(b, c.arg[0], c.n);
            break;
        case PUT_BLANKS:
            buff_PutBlanks(b, c.n);
            break;
        case PUT_BLANK:
            buff_PutBlank(b);
            break;
        case PUT_INT:
            EXPECT_EQ(buff_PutInt(b, c.n), b);
            break;
        case PUT_INT_FMT:
            buff_PutIntFmt(b, c.arg, c.n);
            break;
        case SPRINTF:
            if (*c.arg)
                buff_Sprintf(b, c.arg, "xy", c.n);
            else
                buff_Sprintf(b, "%s", "");
            break;
        case TRUNC:
            result = buff_Trunc(b, c.n);
            break;
        case SET_LENGTH:
            buff_SetLength(b, c.n);
            break;
        case ALIGN:
            EXPECT_EQ(buff_AlignLastLine(b, c.n, c.m), b);
            break;
        }
        EXPECT_EQ(Text(b), c.text);
        EXPECT_EQ(result, c.result);
        buff_Delete(b);
    }
}

TEST(BuffAppend, VsprintfReturnsCountAndAccessorsRead)
{
    buff_Buffer_t* b = buff_New();
    EXPECT_EQ(buff_GetLastSymbol(b), 0);
    auto vs = [](buff_Buffer_t* buf, const char* fmt, ...) {
        va_list args;
        va_start(args, fmt);
        int n = buff_Vsprintf(buf, fmt, args);
        va_end(args);
        return n;
    };
    EXPECT_EQ(vs(b, "%d:%s", 12, "ab"), 5);
    EXPECT_EQ(buff_GetLength(b), 5);
    EXPECT_EQ(buff_GetLastSymbol(b), 'b');
    EXPECT_EQ(buff_GetPosSymbol(b, 2), ':');
    EXPECT_STREQ(buff_GetStrUnsafe(b), "12:ab");
    buff_Delete(b);
}

// Appending a buffer's own text to itself must survive the storage moving on growth.
TEST(BuffAppend, SourceInsideOwnStorage)
{
    buff_Buffer_t* b = buff_NewS("abcdefgh");
    buff_PutBuff(b, b);
    EXPECT_EQ(Text(b), "abcdefghabcdefgh");
    buff_PutString(b, buff_GetStrUnsafe(b) + 8);
    EXPECT_EQ(Text(b), "abcdefghabcdefghabcdefgh");
    buff_PutSubString(b, buff_GetStrUnsafe(b), 3);
    EXPECT_EQ(Text(b), "abcdefghabcdefghabcdefghabc");
    buff_Delete(b);
}

TEST(BuffLastLine, LengthTable)
{
    struct {
        int length;
        int newline_at; // -1 for none
        int expected;
    } cases[] = {
        {0, -1, 0},     {5, -1, 5},     {5, 4, 0},       {5, 0, 4},
        {300, 10, 289}, {300, 250, 49}, {300, 139, 160}, {300, 140, 159},
        {300, -1, 300}, {201, 0, 200},  {200, 0, 199},
    };
    for (const auto& c : cases) {
        std::string text((size_t)c.length, 'x');
        if (c.newline_at >= 0) text[(size_t)c.newline_at] = '\n';
        buff_Buffer_t* b = buff_NewS(text.c_str());
        EXPECT_EQ(buff_GetLastLineLen(b), c.expected) << c.length << " " << c.newline_at;
        buff_Delete(b);
    }
}

std::string ReadBack(FILE* f)
{
    fflush(f);
    rewind(f);
    std::string s;
    int ch;
    while ((ch = fgetc(f)) != EOF)
        s += (char)ch;
    return s;
}

TEST(BuffFile, WritesToStreamOrAppends)
{
    FILE* f = tmpfile();
    ASSERT_NE(f, nullptr);
    buff_Buffer_t* src = buff_NewS("src");
    buff_Buffer_t* empty = buff_NewS("");
    buff_Fwrite(empty, f);
    EXPECT_EQ(buff_PutBuffToFile(nullptr, f, src), nullptr);
    EXPECT_EQ(buff_PrintBF(nullptr, f, "<%d>", 7), nullptr);
    buff_Fwrite(src, f);
    EXPECT_EQ(ReadBack(f), "src<7>src");

    buff_Buffer_t* b = buff_NewS("b:");
    EXPECT_EQ(buff_PutBuffToFile(b, f, src), b);
    EXPECT_EQ(buff_PrintBF(b, f, "<%s>", "z"), b);
    EXPECT_EQ(Text(b), "b:src<z>");
    EXPECT_EQ(ReadBack(f), "src<7>src"); // nothing more went to the file
    buff_Delete(b);
    buff_Delete(src);
    buff_Delete(empty);
    fclose(f);
}

TEST(BuffChannel, PrintsToStreamOrBuffer)
{
    FILE* f = tmpfile();
    ASSERT_NE(f, nullptr);
    buff_Buffer_t* b = buff_NewS(">");
    fss_Outut_r* to_file = fss_NewOutputByFILE(f);
    fss_Outut_r* to_buff = fss_NewOutputByBuff(b);
    EXPECT_NE(to_file, to_buff);
    EXPECT_EQ(to_file->kind, 1);
    EXPECT_EQ(to_buff->kind, 2);
    EXPECT_EQ(fss_Printf(to_file, "%s=%d\n", "a", 1), 4);
    EXPECT_EQ(fss_Printf(to_buff, "%s=%d", "b", 22), 4);
    EXPECT_EQ(fss_DeleteOutputByFILE(to_file), f);
    EXPECT_EQ(fss_DeleteOutputByBuff(to_buff), b);
    EXPECT_EQ(ReadBack(f), "a=1\n");
    EXPECT_EQ(Text(b), ">b=22");
    buff_Delete(b);
    fclose(f);
}

TEST(BuffChannel, ReusesTheFirstFreeSlot)
{
    fss_Outut_r* ch[fss_MaxOutputs];
    for (int i = 0; i < fss_MaxOutputs; i++) {
        ch[i] = fss_NewOutputByFILE(stdout);
        if (i > 0) {
            EXPECT_EQ(ch[i], ch[i - 1] + 1) << "channels are taken in table order";
        }
    }
    EXPECT_EQ(fss_DeleteOutputByFILE(ch[2]), stdout);
    buff_Buffer_t* b = buff_New();
    EXPECT_EQ(fss_NewOutputByBuff(b), ch[2]);
    fss_DeleteOutputByBuff(ch[2]);
    for (int i = 0; i < fss_MaxOutputs; i++)
        if (i != 2) fss_DeleteOutputByFILE(ch[i]);
    buff_Delete(b);
}

TEST(BuffChannelDeathTest, EleventhOpenIsInternalError)
{
    auto open_eleven = [](bool by_buff) {
        static buff_Buffer_t b;
        buff_Init(&b);
        for (int i = 0; i <= fss_MaxOutputs; i++) {
            if (by_buff)
                fss_NewOutputByBuff(&b);
            else
                fss_NewOutputByFILE(stdout);
        }
    };
    const char* full = "internal compiler error: every fss output slot is in use";
    EXPECT_EXIT(open_eleven(false), testing::ExitedWithCode(1), full);
    EXPECT_EXIT(open_eleven(true), testing::ExitedWithCode(1), full);
}

} // namespace
