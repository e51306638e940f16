// Arrays: element sizes and header layout, matrices, resizing, clearing, copying, reference
// search, and sorting of small and large elements, whole and in part.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "support/array.h"

namespace {

struct SizeCase {
    arr_ArrayType_t type;
    int size;
    int elem_size;
};

const SizeCase kSizeCases[] = {
    {ARR_TYPE_REF, 0, 8},    {ARR_TYPE_BITV, 0, 8},   {ARR_TYPE_INT, 0, 4},
    {ARR_TYPE_INT64, 0, 8},  {ARR_TYPE_DOUBLE, 0, 8}, {ARR_TYPE_STRUCT, 12, 16},
    {ARR_TYPE_STRUCT, 1, 8}, {ARR_TYPE_STRUCT, 8, 8}, {ARR_TYPE_STRUCT, 300, 304},
    {ARR_TYPE_STRUCT, 0, 0}, {ARR_TYPE_INT, 100, 4},
};

TEST(Array, NewArrayHeaderAndElementSize)
{
    for (const SizeCase& c : kSizeCases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " size " << c.size);
        arr_Array_t* a = arr_NewArray(c.type, c.size, 7, 5);
        EXPECT_EQ(a->kind_size, c.type << 29 | (uint32_t)c.elem_size);
        EXPECT_EQ(arr_GetArrayType(a), c.type);
        EXPECT_EQ(arr_GetElemSize(a), c.elem_size);
        EXPECT_EQ(a->count, 7);
        EXPECT_EQ(a->columns, 0);
        EXPECT_EQ((char*)arr_GetElems(a), (char*)a + 16);
        EXPECT_EQ((uintptr_t)arr_GetElems(a) % 8, 0u);
        const unsigned char* e = (const unsigned char*)arr_GetElems(a);
        for (int i = 0; i < 7 * c.elem_size; i++)
            ASSERT_EQ(e[i], 0) << i;
        arr_DeleteArray(a);
    }
    // Uninitialised elements are still all there to write.
    arr_Array_t* a = arr_NewArray(ARR_TYPE_STRUCT, 12, 3, ARR_INIT_NONE);
    std::memset(arr_GetElems(a), 0x77, 3 * 16);
    EXPECT_EQ(a->count, 3);
    arr_DeleteArray(a);
    EXPECT_EQ(arr_ArrTypeSize[ARR_TYPE_INT], 4);
}

TEST(Array, MatrixIsZeroFilledRowsTimesColumns)
{
    arr_Array_t* m = arr_NewMatrix(ARR_TYPE_INT, 0, 3, 5);
    EXPECT_EQ(m->count, 15);
    EXPECT_EQ(m->columns, 5);
    int* e = (int*)arr_GetElems(m);
    for (int i = 0; i < 15; i++)
        ASSERT_EQ(e[i], 0);
    e[2 * m->columns + 4] = 9; // (2, 4), the last element
    EXPECT_EQ(e[14], 9);
    arr_DeleteArray(m);

    arr_Array_t* r = arr_NewMatrix(ARR_TYPE_STRUCT, 20, 2, 2);
    EXPECT_EQ(arr_GetElemSize(r), 24);
    EXPECT_EQ(r->count, 4);
    EXPECT_EQ(r->columns, 2);
    arr_DeleteArray(r);
}

TEST(Array, ReallocKeepsValuesAndZeroesGrowth)
{
    arr_Array_t* a = arr_NewArray(ARR_TYPE_INT, 0, 3, ARR_INIT_NONE);
    int* e = (int*)arr_GetElems(a);
    e[0] = 10;
    e[1] = -1;
    e[2] = 30;
    EXPECT_EQ(arr_ReallocArray(a, 3), a);

    a = arr_ReallocArray(a, 5);
    e = (int*)arr_GetElems(a);
    EXPECT_EQ(a->count, 5);
    EXPECT_EQ(std::vector<int>(e, e + 5), (std::vector<int>{10, -1, 30, 0, 0}));

    a = arr_ReallocArray(a, 2);
    EXPECT_EQ(a->count, 2);
    // Shrinking and growing again brings back zeros, not the old values.
    a = arr_ReallocArray(a, 4000);
    e = (int*)arr_GetElems(a);
    EXPECT_EQ(e[0], 10);
    EXPECT_EQ(e[1], -1);
    for (int i = 2; i < 4000; i++)
        ASSERT_EQ(e[i], 0) << i;
    arr_DeleteArray(a);

    // Records and matrices keep their element size and columns.
    arr_Array_t* m = arr_NewMatrix(ARR_TYPE_STRUCT, 12, 2, 3);
    std::memset(arr_GetElems(m), 0xAB, 6 * 16);
    m = arr_ReallocArray(m, 9);
    EXPECT_EQ(arr_GetElemSize(m), 16);
    EXPECT_EQ(arr_GetArrayType(m), ARR_TYPE_STRUCT);
    EXPECT_EQ(m->columns, 3);
    const unsigned char* b = (const unsigned char*)arr_GetElems(m);
    for (int i = 0; i < 9 * 16; i++)
        ASSERT_EQ(b[i], i < 6 * 16 ? 0xAB : 0) << i;
    arr_DeleteArray(m);

    arr_Array_t* empty = arr_NewArray(ARR_TYPE_REF, 0, 0, ARR_INIT_ZERO);
    empty = arr_ReallocArray(empty, 2);
    EXPECT_EQ(((void**)arr_GetElems(empty))[1], nullptr);
    arr_DeleteArray(empty);
}

TEST(Array, ClearZeroesEveryElement)
{
    struct Case {
        arr_ArrayType_t type;
        int size;
        arr_Array_t* (*clear)(arr_Array_t* a);
    };
    const Case cases[] = {
        {ARR_TYPE_REF, 0,
         [](arr_Array_t* a) {
             arr_ClearRefTypeArray(a);
             return a;
         }},
        {ARR_TYPE_BITV, 0,
         [](arr_Array_t* a) {
             arr_ClearRefTypeArray(a);
             return a;
         }},
        {ARR_TYPE_INT, 0, arr_ClearIntTypeArray},
        {ARR_TYPE_STRUCT, 20, arr_ClearStructTypeArray},
        {ARR_TYPE_DOUBLE, 0, arr_ClearStructTypeArray},
    };
    for (const Case& c : cases) {
        arr_Array_t* a = arr_NewArray(c.type, c.size, 11, ARR_INIT_NONE);
        size_t bytes = 11 * (size_t)arr_GetElemSize(a);
        std::memset(arr_GetElems(a), 0xFF, bytes);
        EXPECT_EQ(c.clear(a), a);
        EXPECT_EQ(a->count, 11);
        const unsigned char* e = (const unsigned char*)arr_GetElems(a);
        for (size_t i = 0; i < bytes; i++)
            ASSERT_EQ(e[i], 0) << "type " << c.type << " byte " << i;
        arr_DeleteArray(a);
    }
}

TEST(Array, CopiesAreWholeAndIndependent)
{
    struct Case {
        arr_ArrayType_t type;
        int size;
        arr_Array_t* (*copy)(const arr_Array_t* a);
    };
    const Case cases[] = {
        {ARR_TYPE_STRUCT, 12, arr_CopyStructTypeArray},
        {ARR_TYPE_REF, 0, arr_CopyRefTypeArray},
        {ARR_TYPE_INT, 0, arr_CopyIntTypeArray},
        {ARR_TYPE_DOUBLE, 0, arr_CopyProfTypeArray},
    };
    for (const Case& c : cases) {
        arr_Array_t* a = arr_NewMatrix(c.type, c.size, 3, 4);
        size_t bytes = 12 * (size_t)arr_GetElemSize(a);
        unsigned char* e = (unsigned char*)arr_GetElems(a);
        for (size_t i = 0; i < bytes; i++)
            e[i] = (unsigned char)(i * 7 + 1);
        arr_Array_t* b = c.copy(a);
        ASSERT_NE(b, a);
        EXPECT_EQ(std::memcmp(a, b, 16 + bytes), 0) << "type " << c.type;
        e[0] = 0;
        EXPECT_EQ(((unsigned char*)arr_GetElems(b))[0], 1);
        arr_DeleteArray(a);
        arr_DeleteArray(b);
    }
}

TEST(Array, FindRefGivesTheFirstIndexOrMinusOne)
{
    static int objects[4];
    arr_Array_t* a = arr_NewArray(ARR_TYPE_REF, 0, 5, ARR_INIT_ZERO);
    void** e = (void**)arr_GetElems(a);
    e[0] = &objects[0];
    e[1] = &objects[1];
    e[3] = &objects[1];
    e[4] = &objects[2];
    EXPECT_EQ(arr_FindRef(a, &objects[0]), 0);
    EXPECT_EQ(arr_FindRef(a, &objects[1]), 1);
    EXPECT_EQ(arr_FindRef(a, &objects[2]), 4);
    EXPECT_EQ(arr_FindRef(a, nullptr), 2);
    EXPECT_EQ(arr_FindRef(a, &objects[3]), -1);
    a = arr_ReallocArray(a, 0);
    EXPECT_EQ(arr_FindRef(a, &objects[0]), -1);
    arr_DeleteArray(a);
}

// ---- Sorting -----------------------------------------------------------------------------------

// A record of any size: the sort key, a unique id, and a body derived from the id that must
// travel with it.
int RecKey(const void* p)
{
    int k;
    std::memcpy(&k, p, sizeof k);
    return k;
}
int RecId(const void* p)
{
    int id;
    std::memcpy(&id, (const char*)p + 4, sizeof id);
    return id;
}
unsigned char BodyByte(int id, size_t i)
{
    return (unsigned char)(id * 31 + i);
}

int g_compares;
arr_CmpRes_t CmpKey(const void* a, const void* b)
{
    g_compares++;
    int x = RecKey(a), y = RecKey(b);
    return x < y ? -1 : x > y;
}

arr_Array_t* MakeRecords(int elemSize, const std::vector<int>& keys)
{
    arr_Array_t* a = elemSize == 4
                         ? arr_NewArray(ARR_TYPE_INT, 0, (int)keys.size(), ARR_INIT_NONE)
                         : arr_NewArray(ARR_TYPE_STRUCT, elemSize, (int)keys.size(), ARR_INIT_NONE);
    elemSize = arr_GetElemSize(a);
    char* e = (char*)arr_GetElems(a);
    for (size_t i = 0; i < keys.size(); i++) {
        char* r = e + i * elemSize;
        std::memcpy(r, &keys[i], 4);
        if (elemSize == 4) continue;
        int id = (int)i;
        std::memcpy(r + 4, &id, 4);
        for (int j = 8; j < elemSize; j++)
            r[j] = (char)BodyByte(id, (size_t)j);
    }
    return a;
}

// Checks that elements from..to are sorted, that every record is whole, and that the elements
// outside the range are exactly as before.
void ExpectSorted(const arr_Array_t* a, const std::vector<int>& keys, int from, int to)
{
    int size = arr_GetElemSize(a);
    const char* e = (const char*)arr_GetElems(a);
    std::vector<int> expected = keys;
    if (from < to) std::sort(expected.begin() + from, expected.begin() + to + 1);
    std::vector<bool> seen(keys.size());
    for (int i = 0; i < (int)keys.size(); i++) {
        const char* r = e + (size_t)i * size;
        ASSERT_EQ(RecKey(r), expected[i]) << "position " << i;
        if (size == 4) continue;
        int id = RecId(r);
        ASSERT_TRUE(id >= 0 && id < (int)keys.size() && !seen[id]) << "position " << i;
        seen[id] = true;
        ASSERT_EQ(keys[id], RecKey(r));
        if (i < from || i > to) {
            ASSERT_EQ(id, i) << "outside the range";
        }
        for (int j = 8; j < size; j++)
            ASSERT_EQ((unsigned char)r[j], BodyByte(id, (size_t)j)) << "position " << i;
    }
}

TEST(ArraySort, SortsElementsOfEverySize)
{
    std::mt19937 rng(7);
    for (int size : {4, 8, 16, 40, 256, 264, 300, 1000}) {
        for (int n : {0, 1, 2, 3, 4, 5, 17, 500}) {
            SCOPED_TRACE(testing::Message() << "size " << size << " n " << n);
            std::vector<int> keys(n);
            // Few distinct keys, so runs of equal keys are common.
            for (int& k : keys)
                k = (int)(rng() % 13) - 6;
            arr_Array_t* a = MakeRecords(size, keys);
            arr_Sort(a, CmpKey);
            ExpectSorted(a, keys, 0, n - 1);
            arr_DeleteArray(a);
        }
    }
}

TEST(ArraySort, SortsPresortedAndReversedRecords)
{
    for (int size : {16, 300}) {
        std::vector<int> up(200), down(200);
        for (int i = 0; i < 200; i++) {
            up[i] = i;
            down[i] = 200 - i;
        }
        for (const std::vector<int>& keys : {up, down}) {
            arr_Array_t* a = MakeRecords(size, keys);
            arr_Sort(a, CmpKey);
            ExpectSorted(a, keys, 0, 199);
            arr_DeleteArray(a);
        }
    }
}

TEST(ArraySort, SortPartLeavesTheRestAlone)
{
    struct Case {
        int from, to;
    };
    const Case cases[] = {{0, 9}, {3, 7}, {0, 0}, {9, 9}, {4, 5}, {2, 9}, {0, 3}};
    std::vector<int> keys = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    for (int size : {4, 24, 512}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "size " << size << " " << c.from << ".." << c.to);
            arr_Array_t* a = MakeRecords(size, keys);
            arr_SortPart(a, CmpKey, c.from, c.to);
            ExpectSorted(a, keys, c.from, c.to);
            arr_DeleteArray(a);
        }
    }
}

TEST(ArraySort, EmptyAndSingleRangesCompareNothing)
{
    arr_Array_t* a = MakeRecords(16, {3, 2, 1});
    struct Case {
        int from, to;
    };
    for (Case c : {Case{1, 1}, Case{2, 0}, Case{0, -1}, Case{2, 1}}) {
        g_compares = 0;
        arr_SortPart(a, CmpKey, c.from, c.to);
        EXPECT_EQ(g_compares, 0);
    }
    ExpectSorted(a, {3, 2, 1}, 0, 0);
    arr_DeleteArray(a);
}

// Two elements are compared once and swapped only when the comparison is positive.
TEST(ArraySort, TwoElementsSwapOnlyWhenOutOfOrder)
{
    struct Case {
        int first, second;
        bool swapped;
    };
    const Case cases[] = {{2, 1, true}, {1, 2, false}, {5, 5, false}};
    for (int size : {8, 400}) {
        for (const Case& c : cases) {
            arr_Array_t* a = MakeRecords(size, {0, c.first, c.second});
            g_compares = 0;
            arr_SortPart(a, CmpKey, 1, 2);
            EXPECT_EQ(g_compares, 1);
            const char* e = (const char*)arr_GetElems(a);
            EXPECT_EQ(RecId(e + size), c.swapped ? 2 : 1) << c.first << " " << c.second;
            EXPECT_EQ(RecId(e), 0);
            arr_DeleteArray(a);
        }
    }
}

// Large records whose ends are already in place: the sort must still order the middle, keep
// the ends where they are, and keep every record whole.
TEST(ArraySort, LargeRecordsWithPlacedEnds)
{
    std::vector<int> keys = {-100, 5, 3, 9, 1, 7, 1, 100};
    arr_Array_t* a = MakeRecords(300, keys);
    arr_Sort(a, CmpKey);
    ExpectSorted(a, keys, 0, 7);
    const char* e = (const char*)arr_GetElems(a);
    EXPECT_EQ(RecId(e), 0);
    EXPECT_EQ(RecId(e + 7 * 304), 7);
    arr_DeleteArray(a);

    // Already sorted: nothing moves.
    std::vector<int> sorted = {1, 2, 3, 4};
    a = MakeRecords(300, sorted);
    arr_Sort(a, CmpKey);
    ExpectSorted(a, sorted, 0, 3);
    arr_DeleteArray(a);
}

// A comparison of large records that sorts large records itself.
int g_nested_sorts;
arr_CmpRes_t CmpKeyAfterNestedSort(const void* a, const void* b)
{
    if (g_nested_sorts < 20) {
        g_nested_sorts++;
        std::vector<int> keys = {4, 3, 2, 1, 0};
        arr_Array_t* inner = MakeRecords(272, keys);
        arr_Sort(inner, CmpKey);
        int first = RecKey(arr_GetElems(inner));
        arr_DeleteArray(inner);
        EXPECT_EQ(first, 0);
    }
    return CmpKey(a, b);
}

TEST(ArraySort, ComparisonMaySortLargeRecordsToo)
{
    std::vector<int> keys = {5, 1, 4, 2, 3, 0, 9, 7};
    g_nested_sorts = 0;
    arr_Array_t* a = MakeRecords(260, keys);
    arr_Sort(a, CmpKeyAfterNestedSort);
    ExpectSorted(a, keys, 0, 7);
    EXPECT_GT(g_nested_sorts, 0);
    arr_DeleteArray(a);
}

} // namespace
