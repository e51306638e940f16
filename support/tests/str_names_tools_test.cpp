// String pools, conversions and bounded formatting; generated names; the array sort and the
// small array and time helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "support/names.h"
#include "support/str.h"
#include "support/tools_real.h"

namespace {

// ---- Strings
// -------------------------------------------------------------------------------------

TEST(StrConvert, StringToIntTable)
{
    struct {
        const char* text;
        long value;
    } cases[] = {
        {"0x1f", 31},
        {"0X1F", 31},
        {"0xAbC", 0xabc},
        {"0xg", 0},
        {"0x", 0},
        {"0x10zz", 16},
        {"12ab", 12},
        {"007", 7},
        {"0", 0},
        {"", 0},
        {"-5", 0},
        {"+5", 0},
        {" 7", 0},
        {"9223372036854775807", 9223372036854775807L},
        {"18446744073709551617", 1}, // wraps in 64 bits
        {"0x10000000000000001", 1},
        {"0xffffffffffffffff", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(str_ConvertStringToInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(StrConvert, StringToFloatTable)
{
    struct {
        const char* text;
        double value;
    } cases[] = {
        {"1.5e3x", 1500.0}, {"-2.5", -2.5}, {"abc", 0.0}, {"", 0.0}, {".5", 0.5}, {"7", 7.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(str_ConvertStringToFloat(c.text), c.value) << '"' << c.text << '"';
}

TEST(StrShortFileName, Table)
{
    struct {
        const char* path;
        size_t offset; // where the result starts within the path
    } cases[] = {
        {"a/b/c.c", 4}, {"dir/", 0}, {"c.c", 0}, {"/x", 1}, {"/", 0}, {"", 0}, {"a//b", 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(str_GetShortFileName(c.path), c.path + c.offset) << c.path;
}

TEST(StrPool, CopiesIntoPoolsOfExactSize)
{
    int owner = 0;
    mem_Pool_r* pool = str_CreatePool(&owner);
    EXPECT_EQ(pool->owner, &owner);
    EXPECT_EQ(str_NewStr(nullptr, pool), nullptr);
    EXPECT_EQ(pool->live, 0u) << "a null string must not touch the pool";

    std::vector<std::string> texts = {"", "abc", std::string(300, 'q'), std::string(600, 'z')};
    std::vector<char*> copies;
    size_t units = 0;
    for (const std::string& t : texts) {
        char* copy = str_NewStr(t.c_str(), pool);
        EXPECT_NE(copy, t.c_str());
        copies.push_back(copy);
        units += t.size() + 1;
        EXPECT_EQ(pool->live, units);
    }
    for (size_t i = 0; i < texts.size(); i++)
        EXPECT_EQ(copies[i], texts[i]);
    str_DestroyPool(pool);

    // Without a pool the copy goes to the process-wide one.
    char* a = str_NewStr("shared", nullptr);
    char* b = str_NewStr("shared", nullptr);
    EXPECT_STREQ(a, "shared");
    EXPECT_NE(a, b);
    EXPECT_EQ(str_NewStr(nullptr, nullptr), nullptr);
}

TEST(StrPool, HeapCopies)
{
    for (char* (*dup)(const char*) : {str_GetStrDup, str_GetCopyStr}) {
        EXPECT_EQ(dup(nullptr), nullptr);
        const char* text = "heap text";
        char* copy = dup(text);
        EXPECT_NE(copy, text);
        EXPECT_STREQ(copy, text);
        free(copy);
    }
}

TEST(StrPrintf, FormatsWithinTheBuffer)
{
    char buf[8];
    EXPECT_EQ(str_Printf(buf, sizeof buf, "%s=%d", "ab", 12), 5);
    EXPECT_STREQ(buf, "ab=12");
    EXPECT_EQ(str_Printf(buf, sizeof buf, "%s", "1234567"), 7); // exactly fits with its NUL
    EXPECT_STREQ(buf, "1234567");
    EXPECT_EQ(str_Printf(buf, 1, "%s", ""), 0);
}

TEST(StrPrintfDeathTest, OverflowIsInternalError)
{
    char buf[8];
    const char* overflow = "internal compiler error: str_Printf text does not fit its buffer";
    EXPECT_EXIT(str_Printf(buf, sizeof buf, "%s", "12345678"), testing::ExitedWithCode(1),
                overflow);
    EXPECT_EXIT(str_Printf(buf, 0, "%s", ""), testing::ExitedWithCode(1), overflow);
}

// ---- Generated names
// -----------------------------------------------------------------------------

// Counters live for a compilation; each test starts a fresh one.
class NamesTest : public testing::Test {
protected:
    void SetUp() override
    {
        names_Finish();
        names_Init();
    }
};

std::string UniqObj(const char* prefix)
{
    buff_Buffer_t* b = names_MakeUniqObjName(prefix);
    std::string s(buff_GetStrUnsafe(b), (size_t)buff_GetLength(b));
    buff_Delete(b);
    return s;
}

TEST_F(NamesTest, GeneratorsShareOneCounterPerPrefix)
{
    struct {
        bool obj; // names_MakeUniqObjName rather than names_GenUniqName
        const char* prefix;
        const char* name;
    } calls[] = {
        {false, "L", "L1"},       {false, "L", "L2"},  {false, "L", "L3"},
        {true, "L", ".L.4"},      {false, "L", "L5"},  {true, "x", ".x"},
        {true, "x", ".x.2"},      {true, "x", ".x.3"}, {true, ".str", ".str"},
        {true, ".str", ".str.2"}, {true, "a.", ".a."}, {true, "a.", ".a.2"},
        {true, "t", ".t"},        {false, "t", "t2"},  {false, "L.", "L.1"},
        {false, "x", "x4"},       {true, ".", "."},    {true, ".", ".2"},
    };
    for (const auto& c : calls) {
        std::string got = c.obj ? UniqObj(c.prefix) : std::string(names_GenUniqName(c.prefix));
        EXPECT_EQ(got, c.name) << c.prefix;
    }
}

TEST_F(NamesTest, FinishForgetsTheCounters)
{
    EXPECT_STREQ(names_GenUniqName("k"), "k1");
    EXPECT_STREQ(names_GenUniqName("k"), "k2");
    names_Finish();
    names_Init();
    EXPECT_STREQ(names_GenUniqName("k"), "k1");
}

TEST_F(NamesTest, LongestNameFits)
{
    std::string prefix(61, 'p');
    EXPECT_EQ(std::string(names_GenUniqName(prefix.c_str())), prefix + "1");
    // Object names live in growable buffers and have no limit.
    std::string long_prefix(200, 'o');
    EXPECT_EQ(UniqObj(long_prefix.c_str()), "." + long_prefix);
}

TEST_F(NamesTest, OverLongNameIsInternalError)
{
    std::string prefix(62, 'p');
    const char* overflow = "internal compiler error: str_Printf text does not fit its buffer";
    EXPECT_EXIT(names_GenUniqName(prefix.c_str()), testing::ExitedWithCode(1), overflow);
    std::string shorter(61, 'p');
    auto tenth = [&] {
        for (int i = 0; i < 10; i++)
            names_GenUniqName(shorter.c_str());
    };
    EXPECT_EXIT(tenth(), testing::ExitedWithCode(1), overflow);
}

TEST(NamesNormalize, Table)
{
    struct {
        const char* name;
        const char* normal;
    } cases[] = {
        {"a-b.c$1", "a_b.c_1"}, {"", ""},           {"Az09.", "Az09."},
        {"a b\tc", "a_b_c"},    {"\xc3\xa9", "__"}, {"_x", "_x"},
    };
    for (const auto& c : cases) {
        buff_Buffer_t* b = names_NormalizeStrName(c.name);
        EXPECT_STREQ(buff_GetStrUnsafe(b), c.normal);
        EXPECT_EQ(buff_GetLength(b), (int)strlen(c.normal));
        buff_Delete(b);
    }
}

// ---- Sorting
// -------------------------------------------------------------------------------------

long g_compares = 0;

template <typename T>
int CompareKeys(const void* a, const void* b)
{
    g_compares++;
    auto ka = ((const T*)a)->key, kb = ((const T*)b)->key;
    return ka < kb ? -1 : ka > kb ? 1 : 0;
}

// Element shapes: word-moved records (8, 24 bytes), a record with a tail past its last whole
// word (12 bytes), and byte-moved ones (2 and 4 bytes).  The payload is derived from the key so
// that a torn move shows.
struct E2 {
    short key;
    void Fill(int k) { key = (short)k; }
    bool Whole() const { return true; }
};
struct E4 {
    int key;
    void Fill(int k) { key = k; }
    bool Whole() const { return true; }
};
struct E8 {
    long key;
    void Fill(int k) { key = (long)k * 1000003; }
    bool Whole() const { return key % 1000003 == 0; }
};
struct E12 {
    int key, a, b;
    void Fill(int k) { key = k, a = k * 7, b = ~k; }
    bool Whole() const { return a == key * 7 && b == ~key; }
};
struct E24 {
    long key, a, b;
    void Fill(int k) { key = k, a = (long)k << 20, b = -(long)k; }
    bool Whole() const { return a == key << 20 && b == -key; }
};
static_assert(sizeof(E12) == 12 && sizeof(E24) == 24);

enum Pattern { RANDOM, SORTED, REVERSE, EQUAL, ORGAN_PIPE, FEW_DISTINCT, SAWTOOTH };
const Pattern kPatterns[] = {RANDOM, SORTED, REVERSE, EQUAL, ORGAN_PIPE, FEW_DISTINCT, SAWTOOTH};

std::vector<int> MakeKeys(Pattern p, int n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::vector<int> keys((size_t)n);
    for (int i = 0; i < n; i++) {
        switch (p) {
        case RANDOM:
            keys[(size_t)i] = (int)(rng() % 30000);
            break;
        case SORTED:
            keys[(size_t)i] = i;
            break;
        case REVERSE:
            keys[(size_t)i] = n - i;
            break;
        case EQUAL:
            keys[(size_t)i] = 5;
            break;
        case ORGAN_PIPE:
            keys[(size_t)i] = i < n / 2 ? i : n - i;
            break;
        case FEW_DISTINCT:
            keys[(size_t)i] = (int)(rng() % 3);
            break;
        case SAWTOOTH:
            keys[(size_t)i] = i % 17;
            break;
        }
    }
    return keys;
}

// Sorts the keys as elements of type T; checks the order against std::sort and that every
// element arrived whole.  Returns the number of comparisons.
template <typename T>
long SortChecked(const std::vector<int>& keys)
{
    std::vector<T> v(keys.size());
    for (size_t i = 0; i < keys.size(); i++)
        v[i].Fill(keys[i]);
    std::vector<T> want = v;
    std::sort(want.begin(), want.end(), [](const T& a, const T& b) { return a.key < b.key; });
    g_compares = 0;
    tools_QuickSort((char*)v.data(), (int)v.size(), (int)sizeof(T), CompareKeys<T>);
    long compares = g_compares;
    for (size_t i = 0; i < v.size(); i++) {
        EXPECT_EQ(v[i].key, want[i].key) << "at " << i << " of " << v.size();
        EXPECT_TRUE(v[i].Whole()) << "at " << i;
        if (v[i].key != want[i].key || !v[i].Whole()) break;
    }
    return compares;
}

TEST(ToolsQuickSort, EveryPermutationOfSmallArrays)
{
    // Distinct keys and keys with repeats, every arrangement of up to 8 elements.
    const std::vector<std::vector<int>> sets = {
        {0, 1, 2, 3, 4, 5, 6, 7}, {0, 0, 1, 1, 2, 2, 3, 3}, {0, 0, 0, 1, 1, 1, 1, 2}};
    for (const auto& set : sets) {
        for (size_t n = 0; n <= set.size(); n++) {
            std::vector<int> keys(set.begin(), set.begin() + (long)n);
            do {
                SortChecked<E4>(keys);
                SortChecked<E24>(keys);
                if (testing::Test::HasFailure()) return;
            } while (std::next_permutation(keys.begin(), keys.end()));
        }
    }
}

TEST(ToolsQuickSort, PatternsAndShapesMatchStdSort)
{
    for (Pattern p : kPatterns) {
        for (int n : {9, 31, 100, 1000, 4097}) {
            SCOPED_TRACE("pattern " + std::to_string(p) + " n " + std::to_string(n));
            std::vector<int> keys = MakeKeys(p, n, (unsigned)(n * 31 + p));
            SortChecked<E2>(keys);
            SortChecked<E4>(keys);
            SortChecked<E8>(keys);
            SortChecked<E12>(keys);
            SortChecked<E24>(keys);
            if (testing::Test::HasFailure()) return;
        }
    }
}

// Sorted, reverse-sorted and all-equal inputs are where a naive quicksort goes quadratic.
TEST(ToolsQuickSort, ComparisonsGrowAsNLogN)
{
    const int n = 200000;
    const double bound = 3.0 * n * std::log2((double)n);
    for (Pattern p : {RANDOM, SORTED, REVERSE, EQUAL, FEW_DISTINCT, SAWTOOTH}) {
        long compares = SortChecked<E4>(MakeKeys(p, n, 7u + p));
        EXPECT_LT((double)compares, bound) << "pattern " << p;
    }
}

TEST(ToolsQuickSort, ThousandEqualElementsStayInPlace)
{
    std::vector<E12> v(1000);
    for (int i = 0; i < 1000; i++)
        v[(size_t)i].Fill(42);
    g_compares = 0;
    tools_QuickSort((char*)v.data(), 1000, (int)sizeof(E12), CompareKeys<E12>);
    EXPECT_LT(g_compares, 30000);
    for (const E12& e : v)
        ASSERT_TRUE(e.key == 42 && e.Whole());
}

TEST(ToolsQuickSort, ShortArraysOnlyInsertionSort)
{
    // Below four elements no partition runs: the sentinel search and the insertion pass alone.
    struct {
        std::vector<int> keys;
        long max_compares;
    } cases[] = {{{}, 0}, {{1}, 0}, {{2, 1}, 2}, {{3, 2, 1}, 2 + 3}, {{1, 2, 3}, 2 + 2}};
    for (const auto& c : cases)
        EXPECT_LE(SortChecked<E4>(c.keys), c.max_compares) << c.keys.size();
}

// A comparison that contradicts itself must not take the sort outside the array.
TEST(ToolsQuickSort, InconsistentComparisonStaysInBounds)
{
    static std::mt19937 rng(99);
    auto coin = [](const void*, const void*) { return (int)(rng() % 3) - 1; };
    for (int n : {3, 4, 7, 50, 5000}) {
        std::vector<int> v((size_t)n);
        for (int i = 0; i < n; i++)
            v[(size_t)i] = i;
        tools_QuickSort((char*)v.data(), n, (int)sizeof(int), coin);
        std::sort(v.begin(), v.end());
        for (int i = 0; i < n; i++)
            ASSERT_EQ(v[(size_t)i], i) << "elements lost at n " << n;
    }
}

TEST(ToolsSwapElems, SizesTable)
{
    for (int size : {1, 2, 3, 4, 7, 8, 12, 16, 24, 40}) {
        alignas(8) unsigned char a[40], b[40], a0[40], b0[40];
        for (int i = 0; i < 40; i++) {
            a[i] = a0[i] = (unsigned char)(i + 1);
            b[i] = b0[i] = (unsigned char)(200 - i);
        }
        tools_SwapElems(a, b, size);
        EXPECT_EQ(memcmp(a, b0, (size_t)size), 0) << size;
        EXPECT_EQ(memcmp(b, a0, (size_t)size), 0) << size;
        EXPECT_EQ(memcmp(a + size, a0 + size, (size_t)(40 - size)), 0) << "past the element";
        EXPECT_EQ(memcmp(b + size, b0 + size, (size_t)(40 - size)), 0) << "past the element";
    }
}

TEST(ToolsFindRefArrayIndex, Table)
{
    int x, y, z;
    void* array[] = {&x, &y, &x, nullptr};
    struct {
        void* ref;
        int count;
        int index;
    } cases[] = {{&x, 4, 0}, {&y, 4, 1}, {nullptr, 4, 3}, {&z, 4, -1}, {&y, 1, -1}, {&x, 0, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(tools_FindRefArrayIndex(c.ref, array, c.count), c.index);
}

TEST(ToolsCountTimeInterval, Table)
{
    struct {
        timeval start, end;
        long micros;
    } cases[] = {
        {{1, 999999}, {2, 0}, 1},        {{0, 0}, {0, 0}, 0},
        {{5, 0}, {3, 500000}, -1500000}, {{0, 0}, {100000, 1}, 100000000001L},
        {{10, 300}, {10, 100}, -200},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tools_CountTimeInterval(&c.start, &c.end), c.micros);
}

} // namespace
