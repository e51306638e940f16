// Arrays are one heap allocation each (header, then elements), so growing one may move it.
// Large records are sorted through an index array and then moved once each.
#include "support/array.h"

#include <cstdlib>
#include <cstring>

#include "support/mem_manager.h"
#include "support/tools_real.h"

const int arr_ArrTypeSize[5] = {8, 8, 4, 8, 8};

// Records above this size are sorted by index instead of being swapped around.
static constexpr int arr_MaxSwapSize = 256;

// The sort of large records in progress: the first element of its range, the element size and
// the user's comparison.
static char* arr_CurUserArray;
static size_t arr_CurElemSize;
static arr_CmpFunc_t arr_CurUserCompare;

static inline size_t arr_Bytes(size_t elemSize, int count)
{
    return sizeof(arr_Array_t) + elemSize * (size_t)count;
}

static inline char* arr_Elem(arr_Array_t* arr, size_t elemSize, int i)
{
    return (char*)arr_GetElems(arr) + elemSize * (size_t)i;
}

void arr_Init() {}

arr_Array_t* arr_NewArray(arr_ArrayType_t type, int size, int count, arr_InitType_t init)
{
    size_t elemSize =
        type == ARR_TYPE_STRUCT ? ((size_t)size + 7) & ~(size_t)7 : (size_t)arr_ArrTypeSize[type];
    size_t bytes = arr_Bytes(elemSize, count);
    arr_Array_t* arr = (arr_Array_t*)(init != 0 ? mem_Calloc(1, bytes) : mem_Malloc(bytes));
    arr->kind_size = (type << ARR_TYPE_SHIFT) | ((uint32_t)elemSize & ARR_SIZE_MASK);
    arr->count = count;
    arr->columns = 0;
    return arr;
}

arr_Array_t* arr_NewMatrix(arr_ArrayType_t type, int size, int rows, int cols)
{
    arr_Array_t* arr = arr_NewArray(type, size, rows * cols, ARR_INIT_ZERO);
    arr->columns = cols;
    return arr;
}

arr_Array_t* arr_ReallocArray(arr_Array_t* arr, int count)
{
    int old = arr->count;
    if (count == old) return arr;
    size_t elemSize = (size_t)arr_GetElemSize(arr);
    arr = (arr_Array_t*)mem_Realloc(arr, arr_Bytes(elemSize, count));
    if (count > old) std::memset(arr_Elem(arr, elemSize, old), 0, elemSize * (size_t)(count - old));
    arr->count = count;
    return arr;
}

void arr_DeleteArray(arr_Array_t* arr)
{
    std::free(arr);
}

void arr_ClearRefTypeArray(arr_Array_t* arr)
{
    std::memset(arr_GetElems(arr), 0, 8 * (size_t)arr->count);
}

arr_Array_t* arr_ClearIntTypeArray(arr_Array_t* arr)
{
    std::memset(arr_GetElems(arr), 0, 4 * (size_t)arr->count);
    return arr;
}

arr_Array_t* arr_ClearStructTypeArray(arr_Array_t* arr)
{
    std::memset(arr_GetElems(arr), 0, (size_t)arr_GetElemSize(arr) * (size_t)arr->count);
    return arr;
}

static arr_Array_t* arr_Copy(const arr_Array_t* arr)
{
    size_t bytes = arr_Bytes((size_t)arr_GetElemSize(arr), arr->count);
    arr_Array_t* copy = (arr_Array_t*)mem_Malloc(bytes);
    std::memcpy(copy, arr, bytes);
    return copy;
}

arr_Array_t* arr_CopyStructTypeArray(const arr_Array_t* arr)
{
    return arr_Copy(arr);
}
arr_Array_t* arr_CopyRefTypeArray(const arr_Array_t* arr)
{
    return arr_Copy(arr);
}
arr_Array_t* arr_CopyIntTypeArray(const arr_Array_t* arr)
{
    return arr_Copy(arr);
}
arr_Array_t* arr_CopyProfTypeArray(const arr_Array_t* arr)
{
    return arr_Copy(arr);
}

// ---- Sorting -----------------------------------------------------------------------------------

static int arr_CompareIndices(const void* a, const void* b)
{
    int i, j;
    std::memcpy(&i, a, sizeof i);
    std::memcpy(&j, b, sizeof j);
    return arr_CurUserCompare(arr_CurUserArray + arr_CurElemSize * (size_t)i,
                              arr_CurUserArray + arr_CurElemSize * (size_t)j);
}

// Sorts the indices of n large records at base, then moves each displaced record once. The
// positions that hold their own index before lo and after hi are left alone; being a
// permutation, the indices from lo to hi name only records from lo to hi, so only that span is
// saved.
static void arr_SortLarge(char* base, size_t elemSize, int n, arr_CmpFunc_t cmp)
{
    int* index = (int*)mem_Malloc(sizeof(int) * (size_t)n);
    for (int k = 0; k < n; k++)
        index[k] = k;

    // A comparison that sorts large records itself finds the outer sort intact when it returns.
    char* savedArray = arr_CurUserArray;
    size_t savedSize = arr_CurElemSize;
    arr_CmpFunc_t savedCompare = arr_CurUserCompare;
    arr_CurUserArray = base;
    arr_CurElemSize = elemSize;
    arr_CurUserCompare = cmp;
    tools_QuickSort((char*)index, n, (int)sizeof(int), arr_CompareIndices);
    arr_CurUserArray = savedArray;
    arr_CurElemSize = savedSize;
    arr_CurUserCompare = savedCompare;

    int lo = 0;
    while (lo < n && index[lo] == lo)
        lo++;
    int hi = n - 1;
    while (hi > lo && index[hi] == hi)
        hi--;
    if (lo < hi) {
        size_t span = elemSize * (size_t)(hi - lo + 1);
        char* saved = (char*)mem_Malloc(span);
        std::memcpy(saved, base + elemSize * (size_t)lo, span);
        for (int k = lo; k <= hi; k++)
            std::memcpy(base + elemSize * (size_t)k, saved + elemSize * (size_t)(index[k] - lo),
                        elemSize);
        std::free(saved);
    }
    std::free(index);
}

void arr_SortPart(arr_Array_t* arr, arr_CmpFunc_t cmp, int from, int to)
{
    if (to <= from) return;
    int n = to - from + 1;
    size_t elemSize = (size_t)arr_GetElemSize(arr);
    char* first = arr_Elem(arr, elemSize, from);
    if (n == 2) {
        if (cmp(first, first + elemSize) > 0)
            tools_SwapElems(first, first + elemSize, (int)elemSize);
    } else if (elemSize <= (size_t)arr_MaxSwapSize) {
        tools_QuickSort(first, n, (int)elemSize, cmp);
    } else {
        arr_SortLarge(first, elemSize, n, cmp);
    }
}

void arr_Sort(arr_Array_t* arr, arr_CmpFunc_t cmp)
{
    arr_SortPart(arr, cmp, 0, arr->count - 1);
}

int arr_FindRef(const arr_Array_t* arr, void* p)
{
    return tools_FindRefArrayIndex(p, (void**)arr_GetElems(arr), arr->count);
}
