// Index-expression canonicalisation (pointer arithmetic on arrays rewritten as N2ND) and the
// splitting of control-flow nodes after calls used by the structure-array transformations.
#ifndef VYQ_WUQ_WUQ_INDEX_H
#define VYQ_WUQ_WUQ_INDEX_H

// Read from "bug63002" at the start of each canonicalisation pass; rule 6 runs either way.
extern unsigned int wuq_IsCanonIndexExprRule6;

// Rewrites array address arithmetic from first to the end of its chain into N2ND operations and
// removes what became dead.  slot: a free temporary attribute slot (0 or 1) holding, during the
// pass, each operation's replacement.
void wuq_CanonOpersIndexExpr(void* first, int slot);

// Ends the control-flow node of the block starting at block_start after every call through a
// pointer or to a non-assembly or builtin procedure (together with the store of its result).
void wuq_SplitNodeByCallRecur(void* block_start);

#endif
