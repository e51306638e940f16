// A general in-place array sort and small array and time helpers.
#ifndef VYQ_SUPPORT_TOOLS_REAL_H
#define VYQ_SUPPORT_TOOLS_REAL_H

#include <sys/time.h>

// Elements of 8 bytes or more move as 64-bit words, any tail past the last whole word byte
// by byte; smaller ones byte by byte.
// Not stable; ascending by compare (negative, zero, positive as for qsort).
void tools_QuickSort(char* base, int count, int size, int (*compare)(const void*, const void*));
void tools_SwapElems(void* a, void* b, int size);
// The first index holding ref, or -1.
int tools_FindRefArrayIndex(void* ref, void** array, int count);
// end - start in microseconds.
long tools_CountTimeInterval(const timeval* start, const timeval* end);

#endif
