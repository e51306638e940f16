// Loop pragmas as the optimiser's support passes keep them for the loops of a procedure's
// loop tree: whether a loop carries a pragma of a kind, and the values its pragmas give.
#ifndef VYQ_COMPILER_BUILTINS_OPT_LOOPPRAGMA_H
#define VYQ_COMPILER_BUILTINS_OPT_LOOPPRAGMA_H

#include <cstdint>

enum opt_PragmaKind_t : int {
#define OPT_PRAGMA(e, n, s) OPT_PRAGMA_##e = n,
#include "compiler/builtins/opt_pragma_list.def"
    OPT_PRAGMA_KIND_COUNT = 40,
};

// Bits of the "vector" pragma's value.
enum opt_VectorPragmaBit_t : int {
    OPT_VECTOR_ALWAYS = 1,
    OPT_VECTOR_ALIGNED = 2,
    OPT_VECTOR_UNALIGNED = 4,
};

// The largest unroll count a pragma may ask for.
#define OPT_PRAGMA_UNROLL_MAX 64

// A loop's pragma group, in the loop record's pragma slot.
struct opt_LoopPragma_r {
    uint64_t kinds;     // bit k: a pragma of kind k is set
    int32_t unroll;     // -1 when none is given
    int32_t loop_count; // -1 when none is given
    int32_t vector_val; // opt_VectorPragmaBit_t bits
};

// Names by kind; null where a number names no kind.
extern const char* const (&opt_PragmaNameStrings)[OPT_PRAGMA_KIND_COUNT];

// The kind a pragma name stands for, or OPT_PRAGMA_UNKNOWN.
opt_PragmaKind_t opt_FindPragmaKind(const char* name);
// Records the pragma text in the loop's group; 0 when the text is no loop pragma.
int opt_AddLoopPragma(void* loop, const char* text);
bool opt_IsPragmaSetForLoop(void* loop, int kind);
// The unroll pragma's count, at most 64, or -1 when the loop has none.
int opt_GetLoopPragmaUnrollNum(void* loop);
// The loop-count pragma's count, or -1 when the loop has none.
int opt_GetLoopPragmaLoopCount(void* loop);
// The "vector" pragma's bits, 0 when the loop has none.
int opt_GetLoopPragmaVectorVal(void* loop);
// The target loop's group becomes a copy of the source loop's, or none when the source has none.
void opt_CopyLoopPragmaInfo(void* source, void* target);

#endif
