// Bit vectors: fixed-length bit sets on the heap or in per-length pools, with word-wise set
// algebra, searches, counting, hashing, text output, packing and arrays of vectors.
#ifndef VYQ_SUPPORT_BITV_H
#define VYQ_SUPPORT_BITV_H

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "support/array.h"
#include "support/bstream.h"
#include "support/buff.h"
#include "support/mem_manager.h"

// The header word: bit 0 says the vector sits 4 bytes into its allocation; the rest is the
// number of 32-bit words of storage (always even). The storage words follow the record, 8-byte
// aligned: 64-bit storage word k holds 32-bit words 2k (lower address) and 2k + 1, and bit i is
// bit i mod 32 of 32-bit word i / 32.
struct alignas(8) bitv_Vect_r {
    uint32_t header;
    int32_t length; // bits
};
static_assert(offsetof(bitv_Vect_r, header) == 0 && offsetof(bitv_Vect_r, length) == 4 &&
                  sizeof(bitv_Vect_r) == 8,
              "bit vector record layout");

#define BITV_SHIFT_FLAG 1u

// Storage words. Callers may reach the same storage as 32-bit words, so both views may alias.
typedef uint64_t bitv_Word_t __attribute__((may_alias));
typedef uint32_t bitv_Word32_t __attribute__((may_alias));

// ---- Package, creation and release --------------------------------------------------------------
void bitv_InitPackage();

bitv_Vect_r* bitv_New(int n);
bitv_Vect_r* bitv_NewInit(int n);
bitv_Vect_r* bitv_GetVectCopy(const bitv_Vect_r* v);
void bitv_Delete(bitv_Vect_r* v);

// Pool vectors are known by their pool unit's address (a reference).
mem_Pool_r* bitv_NewPool(int n);
void bitv_DeletePool(mem_Pool_r* pool);
void* bitv_NewInPool(int n, mem_Pool_r* pool);
void* bitv_NewInitInPool(int n, mem_Pool_r* pool);
void bitv_DeleteR(void* ref);
void* bitv_GetVectCopyR(const void* ref);

// ---- Whole-vector operations; the word count comes from the first operand
// ------------------------
bitv_Vect_r* bitv_Init(bitv_Vect_r* v);
bitv_Vect_r* bitv_Init_1(bitv_Vect_r* v);
bitv_Vect_r* bitv_Invert(bitv_Vect_r* v);
bitv_Vect_r* bitv_Copy(const bitv_Vect_r* a, bitv_Vect_r* b);
// c = a AND NOT b
bitv_Vect_r* bitv_Sub(const bitv_Vect_r* a, const bitv_Vect_r* b, bitv_Vect_r* c);
// c = a AND b
bitv_Vect_r* bitv_Conjunct(const bitv_Vect_r* a, const bitv_Vect_r* b, bitv_Vect_r* c);
// c = a OR b
bitv_Vect_r* bitv_Disjunct(const bitv_Vect_r* a, const bitv_Vect_r* b, bitv_Vect_r* c);
// d = (a AND b) OR c
void bitv_DisjConjunct(const bitv_Vect_r* a, const bitv_Vect_r* b, const bitv_Vect_r* c,
                       bitv_Vect_r* d);
// c = a OR b; 1 when the result has no bit that b lacks. c must not be b.
int bitv_DisjunctWithCheckNewBit(const bitv_Vect_r* a, const bitv_Vect_r* b, bitv_Vect_r* c);
int bitv_IsEqual(const bitv_Vect_r* a, const bitv_Vect_r* b);
// 1 when a AND b is not empty.
int bitv_IsConjunct(const bitv_Vect_r* a, const bitv_Vect_r* b);
// 1 when every bit of a is in b.
int bitv_IsLess(const bitv_Vect_r* a, const bitv_Vect_r* b);
int bitv_IsZero(const bitv_Vect_r* v);
int bitv_GetVectNumBits_1(const bitv_Vect_r* v);
int bitv_GetVectNumWords(const bitv_Vect_r* v);
// The storage words, 8 bytes each, for hashing the contents.
void* bitv_GetVectHashingKey(bitv_Vect_r* v);

// ---- Searches: bit numbers, or -1 ---------------------------------------------------------------
int bitv_FindFirstNonZeroBitNum(const bitv_Vect_r* v);
// The lowest set bit above k; k = -1 gives the lowest set bit.
int bitv_FindNextNonZeroBitNum(const bitv_Vect_r* v, int k);
int bitv_FindLastNonZeroBitNum(const bitv_Vect_r* v);

// ---- Vectors of different lengths and bit ranges
// ------------------------------------------------- b is at least as long as a; b's bits from a's
// length on are kept.
void bitv_CopyVectLessToGreater(const bitv_Vect_r* a, bitv_Vect_r* b);
// The same, and b's storage words past a's are cleared.
void bitv_CopyVectLessToGreaterInit(const bitv_Vect_r* a, bitv_Vect_r* b);
// Bits from to to (inclusive, from <= to) of a into b.
void bitv_CopyVectBits(const bitv_Vect_r* a, bitv_Vect_r* b, int from, int to);
// Bits from to to inclusive; nothing when to < from.
bitv_Vect_r* bitv_SetBitMask_1(bitv_Vect_r* v, int from, int to);
bitv_Vect_r* bitv_SetBitMask_0(bitv_Vect_r* v, int from, int to);

// ---- Operations on references (pool vectors)
// -----------------------------------------------------
void* bitv_SubR(const void* a, const void* b, void* c);
void* bitv_ConjunctR(const void* a, const void* b, void* c);
void* bitv_DisjunctR(const void* a, const void* b, void* c);
int bitv_IsConjunctR(const void* a, const void* b);
int bitv_IsEqualR(const void* a, const void* b);
int bitv_IsZeroR(const void* v);
void* bitv_CopyR(const void* a, void* b);
int bitv_FindFirstNonZeroBitNumR(const void* v);
int bitv_FindNextNonZeroBitNumR(const void* v, int k);
// The length in bits.
int bitv_GetVectNumBitsR(const void* v);
// The XOR of all 32-bit storage words: equal vectors hash alike on any host.
unsigned bitv_GetVectHashR(const void* v);

// ---- Text output
// --------------------------------------------------------------------------------- prefix, then
// one/zero per bit with separator before every group-th bit, then suffix; a null vector prints
// "NULL_BIT_VECTOR". group >= 1.
void bitv_FormatBufferPrint(const bitv_Vect_r* v, const char* prefix, const char* suffix,
                            const char* one, const char* zero, const char* separator, int group,
                            buff_Buffer_t* buf);
// The same onto f (standard output when f is null).
const bitv_Vect_r* bitv_FormatPrint(const bitv_Vect_r* v, const char* prefix, const char* suffix,
                                    const char* one, const char* zero, const char* separator,
                                    int group, FILE* f);

// ---- Packing into a bit stream
// -------------------------------------------------------------------
const bitv_Vect_r* bitv_PackBitv(const bitv_Vect_r* v, bstream_Buffer_t* s);
bitv_Vect_r* bitv_UnPackBitv(bstream_Buffer_t* s);

// ---- Arrays of heap vectors of one length (element type ARR_TYPE_BITV)
// ---------------------------
arr_Array_t* bitv_CreateArray(int n, int count);
arr_Array_t* bitv_CreateInitArray(int n, int count);
arr_Array_t* bitv_DeleteArray(arr_Array_t* arr);
arr_Array_t* bitv_InitArray(arr_Array_t* arr);
void bitv_InitArray_1(arr_Array_t* arr);
void bitv_ArraySub(const arr_Array_t* a, const arr_Array_t* b, arr_Array_t* c);
void bitv_ArrayConjunct(const arr_Array_t* a, const arr_Array_t* b, arr_Array_t* c);
void bitv_ArrayDisjunct(const arr_Array_t* a, const arr_Array_t* b, arr_Array_t* c);
int bitv_IsArraysEqual(const arr_Array_t* a, const arr_Array_t* b);
int bitv_IsArrayZero(const arr_Array_t* a);
arr_Array_t* bitv_ArrayCopy(const arr_Array_t* a, arr_Array_t* b);
// Grows the array to count elements and its vectors to n bits, never shrinking either; returns
// the array to use from now on (it may move). The array must hold at least one vector.
arr_Array_t* bitv_ReallocArrayVect(arr_Array_t* arr, int count, int n);

// ---- Inline access ------------------------------------------------------------------------------
// Bit position inside a 64-bit storage word: on a big-endian host 32-bit word 2k is the high half.
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
#define BITV_HALF_SWAP 32
#else
#define BITV_HALF_SWAP 0
#endif

inline bitv_Word_t* bitv_GetWords(bitv_Vect_r* v)
{
    return (bitv_Word_t*)(v + 1);
}
inline const bitv_Word_t* bitv_GetWords(const bitv_Vect_r* v)
{
    return (const bitv_Word_t*)(v + 1);
}
// Storage words (64-bit) of a vector.
inline int bitv_GetNumStorageWords(const bitv_Vect_r* v)
{
    return (int)(v->header >> 1);
}

// The vector of a reference: at the unit, or 4 bytes in when the unit is not 8-byte aligned.
inline bitv_Vect_r* bitv_GetVectR(void* ref)
{
    return (bitv_Vect_r*)((char*)ref + (((uintptr_t)ref & 7) ? 4 : 0));
}
inline const bitv_Vect_r* bitv_GetVectR(const void* ref)
{
    return (const bitv_Vect_r*)((const char*)ref + (((uintptr_t)ref & 7) ? 4 : 0));
}

// Single bits; no bound check (i < n).
inline void bitv_SetBit_1(bitv_Vect_r* v, int i)
{
    bitv_GetWords(v)[(unsigned)i >> 6] |= (uint64_t)1 << (((unsigned)i & 63) ^ BITV_HALF_SWAP);
}
inline void bitv_SetBit_0(bitv_Vect_r* v, int i)
{
    bitv_GetWords(v)[(unsigned)i >> 6] &= ~((uint64_t)1 << (((unsigned)i & 63) ^ BITV_HALF_SWAP));
}
inline int bitv_GetBit(const bitv_Vect_r* v, int i)
{
    return (int)((bitv_GetWords(v)[(unsigned)i >> 6] >> (((unsigned)i & 63) ^ BITV_HALF_SWAP)) & 1);
}

// The same on references.
inline void bitv_SetBit_1(void* ref, int i)
{
    bitv_SetBit_1(bitv_GetVectR(ref), i);
}
inline void bitv_SetBit_0(void* ref, int i)
{
    bitv_SetBit_0(bitv_GetVectR(ref), i);
}
inline int bitv_GetBit(const void* ref, int i)
{
    return bitv_GetBit(bitv_GetVectR(ref), i);
}

#endif
