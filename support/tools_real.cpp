// Quicksort leaves ranges of fewer than four elements unsorted and one insertion pass finishes
// them all, which beats recursing down to single elements on the small arrays the compiler sorts.
#include "support/tools_real.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "support/mem_manager.h"

// Ranges shorter than tools_Threshold elements are left for the insertion pass; ranges of at
// least tools_MThreshold elements take a median-of-three pivot.
static constexpr int tools_Threshold = 4;
static constexpr int tools_MThreshold = 6;

// One sort's parameters, kept on the stack so that a comparison function may itself sort.
struct tools_Sort_r {
    size_t size;
    size_t threshold;  // tools_Threshold elements, in bytes
    size_t mthreshold; // tools_MThreshold elements, in bytes
    int (*cmp)(const void*, const void*);
};

// Elements of 8 bytes or more move as 64-bit words; a tail that is not a whole word, and
// elements under 8 bytes, move byte by byte.
static inline void tools_Swap(char* a, char* b, size_t size)
{
    if (size == 4) {
        uint32_t x, y;
        memcpy(&x, a, 4);
        memcpy(&y, b, 4);
        memcpy(a, &y, 4);
        memcpy(b, &x, 4);
        return;
    }
    size_t i = 0;
    if (size >= 8) {
        for (; i + 8 <= size; i += 8) {
            uint64_t x, y;
            memcpy(&x, a + i, 8);
            memcpy(&y, b + i, 8);
            memcpy(a + i, &y, 8);
            memcpy(b + i, &x, 8);
        }
    }
    for (; i < size; i++) {
        char c = a[i];
        a[i] = b[i];
        b[i] = c;
    }
}

static inline void tools_Move(char* to, const char* from, size_t size)
{
    if (size == 4) {
        uint32_t x;
        memcpy(&x, from, 4);
        memcpy(to, &x, 4);
        return;
    }
    size_t i = 0;
    if (size >= 8) {
        for (; i + 8 <= size; i += 8) {
            uint64_t x;
            memcpy(&x, from + i, 8);
            memcpy(to + i, &x, 8);
        }
    }
    for (; i < size; i++)
        to[i] = from[i];
}

// Sorts [lo, hi] (hi is the last element) down to ranges under the threshold.
static void tools_QuickSortRec(char* lo, char* hi, const tools_Sort_r* s)
{
    size_t size = s->size;
    while ((size_t)(hi - lo) + size >= s->threshold) {
        size_t n = (size_t)(hi - lo) / size + 1;
        char* mid = lo + (n / 2) * size;
        if (n * size >= s->mthreshold) {
            char* m = mid;
            char* other = lo;
            if (s->cmp(lo, mid) > 0) {
                m = lo;
                other = mid;
            }
            if (s->cmp(m, hi) > 0) m = s->cmp(other, hi) > 0 ? other : hi;
            if (m != mid) tools_Swap(m, mid, size);
            // The other two now bracket the pivot.  Leaving the larger at lo would put it at the
            // front of the left part after the final swap, where the next median-of-three picks
            // it again: reverse-sorted input would go quadratic.
            if (s->cmp(lo, hi) > 0) tools_Swap(lo, hi, size);
        }
        // Partition with the pivot parked at lo; both scans stop on equal keys, so runs of
        // equal elements split evenly instead of degrading to quadratic time.
        tools_Swap(lo, mid, size);
        char* i = lo;
        char* j = hi + size;
        for (;;) {
            do
                i += size;
            while (i != hi && s->cmp(i, lo) < 0);
            do
                j -= size;
            while (j != lo && s->cmp(lo, j) < 0);
            if (i >= j) break;
            tools_Swap(i, j, size);
        }
        tools_Swap(lo, j, size);
        // Recurse on the smaller side so that the stack stays logarithmic.
        if (j - lo < hi - j) {
            if ((size_t)(j - lo) >= s->threshold) tools_QuickSortRec(lo, j - size, s);
            lo = j + size;
        } else {
            if ((size_t)(hi - j) >= s->threshold) tools_QuickSortRec(j + size, hi, s);
            hi = j - size;
        }
    }
}

void tools_QuickSort(char* base, int count, int size, int (*compare)(const void*, const void*))
{
    if (count < 2 || size <= 0) return;
    tools_Sort_r s;
    s.size = (size_t)size;
    s.threshold = (size_t)tools_Threshold * s.size;
    s.mthreshold = (size_t)tools_MThreshold * s.size;
    s.cmp = compare;
    char* end = base + (size_t)count * s.size;
    if (count >= tools_Threshold) tools_QuickSortRec(base, end - s.size, &s);

    // Partitioning put the smallest element among the first four: make it the sentinel.
    char* least = base;
    char* head_end = base + (size_t)(count < tools_Threshold ? count : tools_Threshold) * s.size;
    for (char* p = base + s.size; p < head_end; p += s.size)
        if (compare(p, least) < 0) least = p;
    if (least != base) tools_Swap(least, base, s.size);

    alignas(8) char small[256];
    char* tmp = s.size <= sizeof small ? small : (char*)mem_Malloc(s.size);
    for (char* p = base + s.size; p < end; p += s.size) {
        if (compare(p - s.size, p) <= 0) continue;
        tools_Move(tmp, p, s.size);
        char* q = p;
        // The sentinel stops the walk; the bound only guards against inconsistent comparisons.
        do {
            tools_Move(q, q - s.size, s.size);
            q -= s.size;
        } while (q != base && compare(q - s.size, tmp) > 0);
        tools_Move(q, tmp, s.size);
    }
    if (tmp != small) free(tmp);
}

void tools_SwapElems(void* a, void* b, int size)
{
    tools_Swap((char*)a, (char*)b, (size_t)size);
}

int tools_FindRefArrayIndex(void* ref, void** array, int count)
{
    for (int i = 0; i < count; i++)
        if (array[i] == ref) return i;
    return -1;
}

long tools_CountTimeInterval(const timeval* start, const timeval* end)
{
    return ((long)end->tv_sec - (long)start->tv_sec) * 1000000L +
           ((long)end->tv_usec - (long)start->tv_usec);
}
