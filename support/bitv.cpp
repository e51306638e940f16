// Bit vectors: creation, word-wise algebra, searches, ranges, text output, packing and arrays.
#include "support/bitv.h"

#include <cstdlib>
#include <cstring>

// ---- Word helpers -------------------------------------------------------------------------------

// A storage word in bit-number order (bit j is bit number 64k + j) and back: the two 32-bit halves
// trade places on a big-endian host, nothing changes on a little-endian one.
static inline uint64_t bitv_Swap(uint64_t x)
{
#if BITV_HALF_SWAP
    return (x << 32) | (x >> 32);
#else
    return x;
#endif
}

// Bit numbers 0 to r - 1 of a word, 1 <= r <= 64, in bit-number order.
static inline uint64_t bitv_LowMask(int r)
{
    return r >= 64 ? ~(uint64_t)0 : ((uint64_t)1 << r) - 1;
}

// Bit numbers at and above r, 0 <= r <= 63, in bit-number order.
static inline uint64_t bitv_HighMask(int r)
{
    return ~(uint64_t)0 << r;
}

// Storage words of n bits: the arithmetic shift makes 0 bits take no words.
static inline int bitv_NumWords(int n)
{
    return ((n - 1) >> 6) + 1;
}

// Bit numbers of the last storage word that lie below the length: 1 to 64.
static inline int bitv_LastBits(const bitv_Vect_r* v, int w)
{
    return v->length - 64 * (w - 1);
}

// Bit counts per byte of x (each at most 8), the first steps of the parallel count.
static inline uint64_t bitv_ByteCounts(uint64_t x)
{
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    return (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0full;
}

// The sum of the bytes of x, each at most 255.
static inline int bitv_SumBytes(uint64_t x)
{
    x = (x & 0x00ff00ff00ff00ffull) + ((x >> 8) & 0x00ff00ff00ff00ffull);
    return (int)((x * 0x0001000100010001ull) >> 48);
}

static inline size_t bitv_AllocSize(int w)
{
    return 8 * (size_t)w + 12;
}

// Lays a vector of n bits into memory at p; the last storage word (or all) cleared.
static bitv_Vect_r* bitv_Place(void* p, int n, bool clear)
{
    int w = bitv_NumWords(n);
    uint32_t flag = ((uintptr_t)p & 7) ? BITV_SHIFT_FLAG : 0;
    bitv_Vect_r* v = (bitv_Vect_r*)((char*)p + (flag ? 4 : 0));
    v->header = flag | (uint32_t)(2 * w);
    v->length = n;
    if (w > 0) {
        if (clear)
            std::memset((void*)bitv_GetWords(v), 0, 8 * (size_t)w);
        else
            bitv_GetWords(v)[w - 1] = 0;
    }
    return v;
}

// ---- Package, creation and release --------------------------------------------------------------

void bitv_InitPackage() {}

bitv_Vect_r* bitv_New(int n)
{
    return bitv_Place(mem_Malloc(bitv_AllocSize(bitv_NumWords(n))), n, false);
}

bitv_Vect_r* bitv_NewInit(int n)
{
    return bitv_Place(mem_Malloc(bitv_AllocSize(bitv_NumWords(n))), n, true);
}

bitv_Vect_r* bitv_GetVectCopy(const bitv_Vect_r* v)
{
    bitv_Vect_r* c = bitv_New(v->length);
    return bitv_Copy(v, c), c;
}

void bitv_Delete(bitv_Vect_r* v)
{
    free((char*)v - ((v->header & BITV_SHIFT_FLAG) ? 4 : 0));
}

mem_Pool_r* bitv_NewPool(int n)
{
    return mem_NewPoolFixed(bitv_AllocSize(bitv_NumWords(n)), 32);
}

void bitv_DeletePool(mem_Pool_r* pool)
{
    mem_DeletePool(pool);
}

void* bitv_NewInPool(int n, mem_Pool_r* pool)
{
    void* unit = mem_NewEntry(pool);
    bitv_Place(unit, n, false);
    return unit;
}

void* bitv_NewInitInPool(int n, mem_Pool_r* pool)
{
    void* unit = mem_NewEntry(pool);
    bitv_Place(unit, n, true);
    return unit;
}

void bitv_DeleteR(void* ref)
{
    mem_FreeEntry(ref);
}

void* bitv_GetVectCopyR(const void* ref)
{
    const bitv_Vect_r* v = bitv_GetVectR(ref);
    void* unit = bitv_NewInPool(v->length, mem_GetEntryPool(ref));
    bitv_Copy(v, bitv_GetVectR(unit));
    return unit;
}

// ---- Whole-vector operations --------------------------------------------------------------------
// The loops go four words per step with all loads ahead of the stores, so that the compiler can
// keep them in vector registers even when the result is one of the operands.

bitv_Vect_r* bitv_Init(bitv_Vect_r* v)
{
    int w = bitv_GetNumStorageWords(v);
    if (w > 0) std::memset((void*)bitv_GetWords(v), 0, 8 * (size_t)w);
    return v;
}

bitv_Vect_r* bitv_Init_1(bitv_Vect_r* v)
{
    int w = bitv_GetNumStorageWords(v);
    if (w == 0) return v;
    bitv_Word_t* p = bitv_GetWords(v);
    if (w > 1) std::memset((void*)p, 0xff, 8 * (size_t)(w - 1));
    p[w - 1] = bitv_Swap(bitv_LowMask(bitv_LastBits(v, w)));
    return v;
}

bitv_Vect_r* bitv_Invert(bitv_Vect_r* v)
{
    int w = bitv_GetNumStorageWords(v);
    if (w == 0) return v;
    bitv_Word_t* p = bitv_GetWords(v);
    for (int i = 0; i < w; i++)
        p[i] = ~p[i];
    p[w - 1] &= bitv_Swap(bitv_LowMask(bitv_LastBits(v, w)));
    return v;
}

bitv_Vect_r* bitv_Copy(const bitv_Vect_r* a, bitv_Vect_r* b)
{
    int w = bitv_GetNumStorageWords(a);
    if (w > 0 && a != b)
        std::memmove((void*)bitv_GetWords(b), (const void*)bitv_GetWords(a), 8 * (size_t)w);
    return (bitv_Vect_r*)a;
}

#define BITV_BINARY_LOOP(EXPR)                                                                     \
    int w = bitv_GetNumStorageWords(a);                                                            \
    const bitv_Word_t* pa = bitv_GetWords(a);                                                      \
    const bitv_Word_t* pb = bitv_GetWords(b);                                                      \
    bitv_Word_t* pc = bitv_GetWords(c);                                                            \
    int i = 0;                                                                                     \
    for (; i + 4 <= w; i += 4) {                                                                   \
        uint64_t x0 = pa[i], x1 = pa[i + 1], x2 = pa[i + 2], x3 = pa[i + 3];                       \
        uint64_t y0 = pb[i], y1 = pb[i + 1], y2 = pb[i + 2], y3 = pb[i + 3];                       \
        uint64_t r0, r1, r2, r3;                                                                   \
        {                                                                                          \
            uint64_t x = x0, y = y0;                                                               \
            r0 = (EXPR);                                                                           \
        }                                                                                          \
        {                                                                                          \
            uint64_t x = x1, y = y1;                                                               \
            r1 = (EXPR);                                                                           \
        }                                                                                          \
        {                                                                                          \
            uint64_t x = x2, y = y2;                                                               \
            r2 = (EXPR);                                                                           \
        }                                                                                          \
        {                                                                                          \
            uint64_t x = x3, y = y3;                                                               \
            r3 = (EXPR);                                                                           \
        }                                                                                          \
        pc[i] = r0, pc[i + 1] = r1, pc[i + 2] = r2, pc[i + 3] = r3;                                \
    }                                                                                              \
    for (; i < w; i++) {                                                                           \
        uint64_t x = pa[i], y = pb[i];                                                             \
        pc[i] = (EXPR);                                                                            \
    }

bitv_Vect_r* bitv_Sub(const bitv_Vect_r* a, const bitv_Vect_r* b, bitv_Vect_r* c)
{
    BITV_BINARY_LOOP(x & ~y)
    return (bitv_Vect_r*)a;
}

bitv_Vect_r* bitv_Conjunct(const bitv_Vect_r* a, const bitv_Vect_r* b, bitv_Vect_r* c)
{
    BITV_BINARY_LOOP(x & y)
    return (bitv_Vect_r*)a;
}

bitv_Vect_r* bitv_Disjunct(const bitv_Vect_r* a, const bitv_Vect_r* b, bitv_Vect_r* c)
{
    BITV_BINARY_LOOP(x | y)
    return (bitv_Vect_r*)a;
}

void bitv_DisjConjunct(const bitv_Vect_r* a, const bitv_Vect_r* b, const bitv_Vect_r* c,
                       bitv_Vect_r* d)
{
    int w = bitv_GetNumStorageWords(a);
    const bitv_Word_t* pa = bitv_GetWords(a);
    const bitv_Word_t* pb = bitv_GetWords(b);
    const bitv_Word_t* pc = bitv_GetWords(c);
    bitv_Word_t* pd = bitv_GetWords(d);
    for (int i = 0; i < w; i++)
        pd[i] = (pa[i] & pb[i]) | pc[i];
}

int bitv_DisjunctWithCheckNewBit(const bitv_Vect_r* a, const bitv_Vect_r* b, bitv_Vect_r* c)
{
    int w = bitv_GetNumStorageWords(a);
    const bitv_Word_t* pa = bitv_GetWords(a);
    const bitv_Word_t* pb = bitv_GetWords(b);
    bitv_Word_t* pc = bitv_GetWords(c);
    uint64_t fresh0 = 0, fresh1 = 0;
    int i = 0;
    for (; i + 2 <= w; i += 2) {
        uint64_t x0 = pa[i], x1 = pa[i + 1], y0 = pb[i], y1 = pb[i + 1];
        fresh0 |= x0 & ~y0;
        fresh1 |= x1 & ~y1;
        pc[i] = x0 | y0, pc[i + 1] = x1 | y1;
    }
    if (i < w) {
        uint64_t x = pa[i], y = pb[i];
        fresh0 |= x & ~y;
        pc[i] = x | y;
    }
    return (fresh0 | fresh1) == 0;
}

// Early-exit scans: four words folded per step, checked once per step.
#define BITV_ANY_LOOP(EXPR)                                                                        \
    int w = bitv_GetNumStorageWords(a);                                                            \
    const bitv_Word_t* pa = bitv_GetWords(a);                                                      \
    const bitv_Word_t* pb = bitv_GetWords(b);                                                      \
    int i = 0;                                                                                     \
    for (; i + 4 <= w; i += 4) {                                                                   \
        uint64_t acc = 0;                                                                          \
        for (int j = i; j < i + 4; j++) {                                                          \
            uint64_t x = pa[j], y = pb[j];                                                         \
            acc |= (EXPR);                                                                         \
        }                                                                                          \
        if (acc) return 1;                                                                         \
    }                                                                                              \
    for (; i < w; i++) {                                                                           \
        uint64_t x = pa[i], y = pb[i];                                                             \
        if (EXPR) return 1;                                                                        \
    }                                                                                              \
    return 0;

static int bitv_AnyDiff(const bitv_Vect_r* a, const bitv_Vect_r* b)
{
    BITV_ANY_LOOP(x ^ y)
}

int bitv_IsEqual(const bitv_Vect_r* a, const bitv_Vect_r* b)
{
    return !bitv_AnyDiff(a, b);
}

int bitv_IsConjunct(const bitv_Vect_r* a, const bitv_Vect_r* b)
{
    BITV_ANY_LOOP(x & y)
}

static int bitv_AnyOutside(const bitv_Vect_r* a, const bitv_Vect_r* b)
{
    BITV_ANY_LOOP(x & ~y)
}

int bitv_IsLess(const bitv_Vect_r* a, const bitv_Vect_r* b)
{
    return !bitv_AnyOutside(a, b);
}

int bitv_IsZero(const bitv_Vect_r* v)
{
    int w = bitv_GetNumStorageWords(v);
    const bitv_Word_t* p = bitv_GetWords(v);
    int i = 0;
    for (; i + 4 <= w; i += 4)
        if (p[i] | p[i + 1] | p[i + 2] | p[i + 3]) return 0;
    for (; i < w; i++)
        if (p[i]) return 0;
    return 1;
}

int bitv_GetVectNumBits_1(const bitv_Vect_r* v)
{
    // Byte counts of up to 31 words are summed lane by lane (31 * 8 < 256) before the lanes are
    // added together, so the per-word work is only the first steps of the parallel count.
    int w = bitv_GetNumStorageWords(v);
    const bitv_Word_t* p = bitv_GetWords(v);
    int count = 0;
    for (int i = 0; i < w;) {
        int end = w - i > 30 ? i + 30 : w;
        uint64_t acc0 = 0, acc1 = 0;
        for (; i + 2 <= end; i += 2) {
            acc0 += bitv_ByteCounts(p[i]);
            acc1 += bitv_ByteCounts(p[i + 1]);
        }
        if (i < end) acc0 += bitv_ByteCounts(p[i++]);
        count += bitv_SumBytes(acc0) + bitv_SumBytes(acc1);
    }
    return count;
}

int bitv_GetVectNumWords(const bitv_Vect_r* v)
{
    return 2 * bitv_GetNumStorageWords(v);
}

void* bitv_GetVectHashingKey(bitv_Vect_r* v)
{
    return (void*)bitv_GetWords(v);
}

// ---- Searches -----------------------------------------------------------------------------------

// The lowest set bit at or above word index i, -1 when none.
static inline int bitv_ScanUp(const bitv_Word_t* p, int i, int w)
{
    for (; i < w; i++)
        if (p[i]) return 64 * i + __builtin_ctzll(bitv_Swap(p[i]));
    return -1;
}

int bitv_FindFirstNonZeroBitNum(const bitv_Vect_r* v)
{
    return bitv_ScanUp(bitv_GetWords(v), 0, bitv_GetNumStorageWords(v));
}

int bitv_FindNextNonZeroBitNum(const bitv_Vect_r* v, int k)
{
    // A start below -1 would read before the storage: take it as a walk from the start.
    int start = k < -1 ? 0 : k + 1;
    if (start >= v->length) return -1;
    int i = start >> 6;
    int w = bitv_GetNumStorageWords(v);
    if (i >= w) return -1;
    const bitv_Word_t* p = bitv_GetWords(v);
    uint64_t x = bitv_Swap(p[i]) & bitv_HighMask(start & 63);
    if (x) return 64 * i + __builtin_ctzll(x);
    return bitv_ScanUp(p, i + 1, w);
}

int bitv_FindLastNonZeroBitNum(const bitv_Vect_r* v)
{
    const bitv_Word_t* p = bitv_GetWords(v);
    for (int i = bitv_GetNumStorageWords(v) - 1; i >= 0; i--)
        if (p[i]) return 64 * i + 63 - __builtin_clzll(bitv_Swap(p[i]));
    return -1;
}

// ---- Vectors of different lengths and bit ranges ------------------------------------------------

void bitv_CopyVectLessToGreater(const bitv_Vect_r* a, bitv_Vect_r* b)
{
    int w = bitv_GetNumStorageWords(a);
    if (w == 0) return;
    const bitv_Word_t* pa = bitv_GetWords(a);
    bitv_Word_t* pb = bitv_GetWords(b);
    if (w > 1) std::memmove((void*)pb, (const void*)pa, 8 * (size_t)(w - 1));
    uint64_t m = bitv_Swap(bitv_LowMask(bitv_LastBits(a, w)));
    pb[w - 1] = (pa[w - 1] & m) | (pb[w - 1] & ~m);
}

void bitv_CopyVectLessToGreaterInit(const bitv_Vect_r* a, bitv_Vect_r* b)
{
    int wa = bitv_GetNumStorageWords(a);
    int wb = bitv_GetNumStorageWords(b);
    bitv_Word_t* pb = bitv_GetWords(b);
    if (wa > 0) std::memmove((void*)pb, (const void*)bitv_GetWords(a), 8 * (size_t)wa);
    if (wb > wa) std::memset((void*)(pb + wa), 0, 8 * (size_t)(wb - wa));
}

// Applies word = op(word, mask) over the range from..to (from <= to), the masks in storage order.
template <typename Op>
static inline void bitv_ForRange(int from, int to, Op op)
{
    int f = from >> 6, t = to >> 6;
    uint64_t low = bitv_HighMask(from & 63);
    uint64_t high = bitv_LowMask((to & 63) + 1);
    if (f == t) {
        op(f, bitv_Swap(low & high));
        return;
    }
    op(f, bitv_Swap(low));
    for (int i = f + 1; i < t; i++)
        op(i, ~(uint64_t)0);
    op(t, bitv_Swap(high));
}

void bitv_CopyVectBits(const bitv_Vect_r* a, bitv_Vect_r* b, int from, int to)
{
    if (to < from) return;
    const bitv_Word_t* pa = bitv_GetWords(a);
    bitv_Word_t* pb = bitv_GetWords(b);
    bitv_ForRange(from, to, [&](int i, uint64_t m) { pb[i] = (pa[i] & m) | (pb[i] & ~m); });
}

bitv_Vect_r* bitv_SetBitMask_1(bitv_Vect_r* v, int from, int to)
{
    if (to < from) return v;
    bitv_Word_t* p = bitv_GetWords(v);
    bitv_ForRange(from, to, [&](int i, uint64_t m) { p[i] |= m; });
    return v;
}

bitv_Vect_r* bitv_SetBitMask_0(bitv_Vect_r* v, int from, int to)
{
    if (to < from) return v;
    bitv_Word_t* p = bitv_GetWords(v);
    bitv_ForRange(from, to, [&](int i, uint64_t m) { p[i] &= ~m; });
    return v;
}

// ---- Operations on references -------------------------------------------------------------------

void* bitv_SubR(const void* a, const void* b, void* c)
{
    bitv_Sub(bitv_GetVectR(a), bitv_GetVectR(b), bitv_GetVectR(c));
    return (void*)a;
}

void* bitv_ConjunctR(const void* a, const void* b, void* c)
{
    bitv_Conjunct(bitv_GetVectR(a), bitv_GetVectR(b), bitv_GetVectR(c));
    return (void*)a;
}

void* bitv_DisjunctR(const void* a, const void* b, void* c)
{
    bitv_Disjunct(bitv_GetVectR(a), bitv_GetVectR(b), bitv_GetVectR(c));
    return (void*)a;
}

int bitv_IsConjunctR(const void* a, const void* b)
{
    return bitv_IsConjunct(bitv_GetVectR(a), bitv_GetVectR(b));
}

int bitv_IsEqualR(const void* a, const void* b)
{
    return bitv_IsEqual(bitv_GetVectR(a), bitv_GetVectR(b));
}

int bitv_IsZeroR(const void* v)
{
    return bitv_IsZero(bitv_GetVectR(v));
}

void* bitv_CopyR(const void* a, void* b)
{
    bitv_Copy(bitv_GetVectR(a), bitv_GetVectR(b));
    return (void*)a;
}

int bitv_FindFirstNonZeroBitNumR(const void* v)
{
    return bitv_FindFirstNonZeroBitNum(bitv_GetVectR(v));
}

int bitv_FindNextNonZeroBitNumR(const void* v, int k)
{
    return bitv_FindNextNonZeroBitNum(bitv_GetVectR(v), k);
}

int bitv_GetVectNumBitsR(const void* v)
{
    return bitv_GetVectR(v)->length;
}

unsigned bitv_GetVectHashR(const void* ref)
{
    const bitv_Vect_r* v = bitv_GetVectR(ref);
    int w = bitv_GetNumStorageWords(v);
    const bitv_Word_t* p = bitv_GetWords(v);
    uint64_t x = 0;
    for (int i = 0; i < w; i++)
        x ^= p[i];
    return (unsigned)(x >> 32) ^ (unsigned)x;
}

// ---- Text output --------------------------------------------------------------------------------

void bitv_FormatBufferPrint(const bitv_Vect_r* v, const char* prefix, const char* suffix,
                            const char* one, const char* zero, const char* separator, int group,
                            buff_Buffer_t* buf)
{
    buff_PutString(buf, prefix);
    if (!v) {
        buff_PutString(buf, "NULL_BIT_VECTOR");
    } else {
        bool chars = one && zero && one[0] && !one[1] && zero[0] && !zero[1];
        int n = v->length;
        for (int i = 0; i < n; i++) {
            if (i > 0 && i % group == 0) buff_PutString(buf, separator);
            int bit = bitv_GetBit(v, i);
            if (chars)
                buff_PutSymbol(buf, bit ? one[0] : zero[0]);
            else
                buff_PutString(buf, bit ? one : zero);
        }
    }
    buff_PutString(buf, suffix);
}

const bitv_Vect_r* bitv_FormatPrint(const bitv_Vect_r* v, const char* prefix, const char* suffix,
                                    const char* one, const char* zero, const char* separator,
                                    int group, FILE* f)
{
    buff_Buffer_t buf;
    buff_Init(&buf);
    bitv_FormatBufferPrint(v, prefix, suffix, one, zero, separator, group, &buf);
    buff_Fwrite(&buf, f ? f : stdout);
    buff_Destroy(&buf);
    return v;
}

// ---- Packing ------------------------------------------------------------------------------------
// The stream form of storage word k has 32-bit word 2k in its high half, whatever the host.

const bitv_Vect_r* bitv_PackBitv(const bitv_Vect_r* v, bstream_Buffer_t* s)
{
    if (!v) {
        bstream_PutInt(s, 0);
        return v;
    }
    bstream_PutInt(s, v->length);
    int w = bitv_GetNumStorageWords(v);
    const bitv_Word_t* p = bitv_GetWords(v);
    for (int k = 0; k < w; k++) {
        uint64_t x = bitv_Swap(p[k]);
        bstream_PutInt64(s, (unsigned long)((x << 32) | (x >> 32)), 64);
    }
    return v;
}

bitv_Vect_r* bitv_UnPackBitv(bstream_Buffer_t* s)
{
    int n = bstream_GetInt(s);
    if (n == 0) return nullptr;
    bitv_Vect_r* v = bitv_New(n);
    int w = bitv_GetNumStorageWords(v);
    bitv_Word_t* p = bitv_GetWords(v);
    for (int k = 0; k < w; k++) {
        uint64_t x = (uint64_t)bstream_GetDoubleWord(s, 64);
        p[k] = bitv_Swap((x << 32) | (x >> 32));
    }
    return v;
}

// ---- Arrays of vectors --------------------------------------------------------------------------

static inline bitv_Vect_r** bitv_Elems(arr_Array_t* arr)
{
    return (bitv_Vect_r**)arr_GetElems(arr);
}
static inline bitv_Vect_r* const* bitv_Elems(const arr_Array_t* arr)
{
    return (bitv_Vect_r* const*)arr_GetElems(arr);
}

static arr_Array_t* bitv_MakeArray(int n, int count, bool clear)
{
    arr_Array_t* arr = arr_NewArray(ARR_TYPE_BITV, 0, count, ARR_INIT_NONE);
    bitv_Vect_r** e = bitv_Elems(arr);
    for (int i = 0; i < count; i++)
        e[i] = clear ? bitv_NewInit(n) : bitv_New(n);
    return arr;
}

arr_Array_t* bitv_CreateArray(int n, int count)
{
    return bitv_MakeArray(n, count, false);
}

arr_Array_t* bitv_CreateInitArray(int n, int count)
{
    return bitv_MakeArray(n, count, true);
}

arr_Array_t* bitv_DeleteArray(arr_Array_t* arr)
{
    bitv_Vect_r** e = bitv_Elems(arr);
    for (int i = 0; i < arr->count; i++)
        bitv_Delete(e[i]);
    arr_DeleteArray(arr);
    return arr;
}

arr_Array_t* bitv_InitArray(arr_Array_t* arr)
{
    bitv_Vect_r** e = bitv_Elems(arr);
    for (int i = 0; i < arr->count; i++)
        bitv_Init(e[i]);
    return arr;
}

void bitv_InitArray_1(arr_Array_t* arr)
{
    bitv_Vect_r** e = bitv_Elems(arr);
    for (int i = 0; i < arr->count; i++)
        bitv_Init_1(e[i]);
}

void bitv_ArraySub(const arr_Array_t* a, const arr_Array_t* b, arr_Array_t* c)
{
    for (int i = 0; i < c->count; i++)
        bitv_Sub(bitv_Elems(a)[i], bitv_Elems(b)[i], bitv_Elems(c)[i]);
}

void bitv_ArrayConjunct(const arr_Array_t* a, const arr_Array_t* b, arr_Array_t* c)
{
    for (int i = 0; i < c->count; i++)
        bitv_Conjunct(bitv_Elems(a)[i], bitv_Elems(b)[i], bitv_Elems(c)[i]);
}

void bitv_ArrayDisjunct(const arr_Array_t* a, const arr_Array_t* b, arr_Array_t* c)
{
    for (int i = 0; i < c->count; i++)
        bitv_Disjunct(bitv_Elems(a)[i], bitv_Elems(b)[i], bitv_Elems(c)[i]);
}

int bitv_IsArraysEqual(const arr_Array_t* a, const arr_Array_t* b)
{
    for (int i = 0; i < a->count; i++)
        if (!bitv_IsEqual(bitv_Elems(a)[i], bitv_Elems(b)[i])) return 0;
    return 1;
}

int bitv_IsArrayZero(const arr_Array_t* a)
{
    for (int i = 0; i < a->count; i++)
        if (!bitv_IsZero(bitv_Elems(a)[i])) return 0;
    return 1;
}

arr_Array_t* bitv_ArrayCopy(const arr_Array_t* a, arr_Array_t* b)
{
    for (int i = 0; i < b->count; i++)
        bitv_Copy(bitv_Elems(a)[i], bitv_Elems(b)[i]);
    return (arr_Array_t*)a;
}

arr_Array_t* bitv_ReallocArrayVect(arr_Array_t* arr, int count, int n)
{
    int old = arr->count;
    int w = bitv_Elems(arr)[0]->length;
    // Added vectors are never narrower than the ones already there: the element-wise operations
    // take their word count from one element and would run past a narrower one.
    int width = n > w ? n : w;
    if (old < count) {
        arr = arr_ReallocArray(arr, count);
        bitv_Vect_r** e = bitv_Elems(arr);
        for (int i = old; i < count; i++)
            e[i] = bitv_NewInit(width);
    }
    if (w < n) {
        bitv_Vect_r** e = bitv_Elems(arr);
        for (int i = 0; i < old; i++) {
            bitv_Vect_r* v = bitv_New(n);
            bitv_CopyVectLessToGreaterInit(e[i], v);
            bitv_Delete(e[i]);
            e[i] = v;
        }
    }
    return arr;
}
