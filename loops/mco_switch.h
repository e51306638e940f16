// Switch expansion: every wuq SWITCH of a procedure becomes range tests, bit tests, search trees
// and range-checked jump tables before the procedure is translated into irv7n, at every level.
#ifndef VYQ_LOOPS_MCO_SWITCH_H
#define VYQ_LOOPS_MCO_SWITCH_H

// Expands every switch of the procedure that is not already a table switch made by an earlier
// expansion; the graph, the loop tree and (with counters) the profile are kept consistent.
void mco_OptimizeProcSwitchStatements(void* proc);
// Puts an empty node on every switch's default edge that leads back to the switch node or is a
// back edge of a loop; the point "clear" runs it right after the graph is cleared.
void mco_InsertEmptyNodeOnBackDefEdge(void* proc);

// Bit 20 of a SWITCH operation's flag word: a table switch made by the expansion, whose selector
// is already range-tested and rebased to 0..n-1; it is never expanded again.
#define MCO_SWITCH_FLAG_TABLE (1u << 20)
// The most entries of a jump table: its case values 0..1023 stay below the graph's default marker.
#define MCO_JUMP_TABLE_MAX_SPAN 1024

#endif
