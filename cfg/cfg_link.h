// Link order: the linear order of a graph's nodes (each node's link number) and the relinking of
// the operation sequence in that order once phases have cut and edited the blocks.
#ifndef VYQ_CFG_CFG_LINK_H
#define VYQ_CFG_CFG_LINK_H

#include "support/list.h"

// When the procedure's sequence must be relinked: relinks it at the current IR level and clears
// the request. A missing loop tree is built and unreachable nodes collected first, so that every
// node has a fresh link number. The second argument is not read.
void cfg_LinkGraph(void* graph, void* unused);
// When the sequence must be relinked: collects unreachable nodes and builds a missing loop tree,
// so that every node gets a fresh link number (cfg_LinkGraph does it too; callers that register
// correctors for the relinking call it first).
void cfg_PrepareGraphForLink(void* graph);
// Before the translation into irv7n, when the sequence must be relinked: builds a missing loop
// tree, deletes unreachable nodes and relinks the wuq sequence, leaving the request set so that
// the irv7n sequence is relinked later. Returns the procedure's first operation.
void* cfg_PrepareWUQOperSequence(void* graph);
// Numbers the nodes and relinks the wuq sequence, the stop block last; leaves the request as it is.
void cfg_LinkWUQGraph(void* graph, void* unused);
// The same for irv7n, with the edge forms fixed to the order: every fall edge leads to the next
// block, the others leave through branches (a new node takes a fall edge that cannot change its
// form). Clears the request and records that the sequence follows the graph.
void cfg_LinkIRV7NGraph(void* graph, void* unused);
// Whether the edge may be the fall-through of the layout: it may fall through, is not known never
// to be taken, and is no back edge.
bool cfg_IsIRV7NEdgeConvertibleToFallLink(const void* edge);
// Link numbers (numbering slot 1) for the nodes the start reaches, each loop's nodes together
// with its exit targets after them; nothing without a loop tree. Returns the graph's node count.
int cfg_MakeLinkNumbering(void* graph);
// Orders two units holding edges for a stable sort: edges grouped by destination, the greatest
// node number first (1 when the first's destination has the smaller number, 0 for one
// destination, -1 otherwise).
int cfg_SortOutEdgesBySucc(list_Unit_r* a, list_Unit_r* b);

#endif
