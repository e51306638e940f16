// Growable heap arrays of references, ints, 64-bit integers, doubles or records, with
// matrices, copying, in-place sorting and reference search.
#ifndef VYQ_SUPPORT_ARRAY_H
#define VYQ_SUPPORT_ARRAY_H

#include <cstddef>
#include <cstdint>

// The element type; types 0 to 4 have the sizes of arr_ArrTypeSize, records their own.
enum arr_ArrayType_t : unsigned int {
    ARR_TYPE_REF = 0,    // references (untyped handles)
    ARR_TYPE_BITV = 1,   // references to bit vectors
    ARR_TYPE_INT = 2,    // ints
    ARR_TYPE_INT64 = 3,  // 64-bit integers
    ARR_TYPE_DOUBLE = 4, // doubles (profile counts and estimates)
    ARR_TYPE_STRUCT = 5, // records, the size rounded up to a multiple of 8
};

// 0 leaves new elements uninitialised; anything else zero-fills them.
typedef int arr_InitType_t;
enum : int {
    ARR_INIT_NONE = 0,
    ARR_INIT_ZERO = 1,
};

// Negative when the first element goes before the second, 0 when equal, positive after.
typedef int arr_CmpRes_t;
typedef arr_CmpRes_t (*arr_CmpFunc_t)(const void* first, const void* second);

// The header; the elements follow it in the same allocation, 8-byte aligned. Element i lies at
// i * element size from arr_GetElems; matrix element (r, c) is element r * columns + c.
struct alignas(8) arr_Array_t {
    uint32_t kind_size; // bits 29-31 the element type, bits 0-28 the element size in bytes
    int32_t count;      // elements
    int32_t columns;    // row length of a matrix, 0 for a plain array
};
static_assert(offsetof(arr_Array_t, kind_size) == 0 && offsetof(arr_Array_t, count) == 4 &&
                  offsetof(arr_Array_t, columns) == 8 && sizeof(arr_Array_t) == 16,
              "array header layout");

#define ARR_TYPE_SHIFT 29
#define ARR_SIZE_MASK ((1u << ARR_TYPE_SHIFT) - 1)

// Element sizes of types 0 to 4.
extern const int arr_ArrTypeSize[5];

void arr_Init();

arr_Array_t* arr_NewArray(arr_ArrayType_t type, int size, int count, arr_InitType_t init);
arr_Array_t* arr_NewMatrix(arr_ArrayType_t type, int size, int rows, int cols);
// Returns the array to use from now on: it may move. Grown elements are zero.
arr_Array_t* arr_ReallocArray(arr_Array_t* arr, int count);
void arr_DeleteArray(arr_Array_t* arr);

void arr_ClearRefTypeArray(arr_Array_t* arr);
arr_Array_t* arr_ClearIntTypeArray(arr_Array_t* arr);
arr_Array_t* arr_ClearStructTypeArray(arr_Array_t* arr);

// A new allocation holding the header and all elements.
arr_Array_t* arr_CopyStructTypeArray(const arr_Array_t* arr);
arr_Array_t* arr_CopyRefTypeArray(const arr_Array_t* arr);
arr_Array_t* arr_CopyIntTypeArray(const arr_Array_t* arr);
arr_Array_t* arr_CopyProfTypeArray(const arr_Array_t* arr);

// Not stable. Elements over 256 bytes are sorted through their indices and then moved once;
// cmp may itself sort.
void arr_Sort(arr_Array_t* arr, arr_CmpFunc_t cmp);
// Elements from to to, inclusive; nothing when to <= from.
void arr_SortPart(arr_Array_t* arr, arr_CmpFunc_t cmp, int from, int to);

// The index of the first 8-byte element equal to p, or -1.
int arr_FindRef(const arr_Array_t* arr, void* p);

// ---- The header's fields and the elements ------------------------------------------------------
inline arr_ArrayType_t arr_GetArrayType(const arr_Array_t* arr)
{
    return (arr_ArrayType_t)(arr->kind_size >> ARR_TYPE_SHIFT);
}
inline int arr_GetElemSize(const arr_Array_t* arr)
{
    return (int)(arr->kind_size & ARR_SIZE_MASK);
}
inline void* arr_GetElems(arr_Array_t* arr)
{
    return arr + 1;
}
inline const void* arr_GetElems(const arr_Array_t* arr)
{
    return arr + 1;
}

#endif
