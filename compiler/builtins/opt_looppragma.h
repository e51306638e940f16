// Loop pragmas as the optimiser's support passes keep them for the loops of a procedure's
// loop tree: whether a loop carries a pragma of a kind, and the count of its unroll pragma.
#ifndef VYQ_COMPILER_BUILTINS_OPT_LOOPPRAGMA_H
#define VYQ_COMPILER_BUILTINS_OPT_LOOPPRAGMA_H

// Pragma kinds of the table opt_PragmaNameStrings that the pass manager asks about.
enum : int {
    OPT_PRAGMA_UNROLL = 1,
    OPT_PRAGMA_LOOP_COUNT = 2,
    OPT_PRAGMA_VECTOR = 19,
    OPT_PRAGMA_COMB_OPER = 26,
    OPT_PRAGMA_IVDEP = 28,
    OPT_PRAGMA_SPMV = 31,
};

// The unroll pragma's count, at most 64, or -1 when the loop has none.
int opt_GetLoopPragmaUnrollNum(void* loop);
bool opt_IsPragmaSetForLoop(void* loop, int kind);
// Gives the target loop a copy of the source loop's pragma group, or null when it has none.
void opt_CopyLoopPragmaInfo(void* source, void* target);

#endif
