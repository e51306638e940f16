// Pragma text parser: splits the words after #pragma into a name and up to five specifiers for
// the loop and vectorisation pragmas, mapping the SIMD forms of OpenMP to "vector always".
#ifndef VYQ_SUPPORT_PRAGMA_H
#define VYQ_SUPPORT_PRAGMA_H

#include <cstddef>
#include <cstdint>

#define PRAGMA_MAX_SPECS 5

// Name and specifiers point into the parse's own copy of the text.
struct pragma_Descr_t {
    char* name;
    int32_t count;
    char* specs[PRAGMA_MAX_SPECS];
    char* copy; // heap; null when none is held
};
static_assert(offsetof(pragma_Descr_t, count) == 8 && offsetof(pragma_Descr_t, specs) == 16 &&
                  offsetof(pragma_Descr_t, copy) == 56,
              "descriptor layout");

// The one descriptor; every parse overwrites it, so finish one parse before the next.
extern pragma_Descr_t pragma_Descr;

// The filled descriptor, or null when the text does not parse (no copy is then held). *isOmp is
// 1 when the text begins with "omp", else 0.
pragma_Descr_t* pragma_ParsePragma(const char* text, unsigned* isOmp);
// Frees the text copy of a non-null d; returns d.
pragma_Descr_t* pragma_FinishDescr(pragma_Descr_t* d);

#endif
