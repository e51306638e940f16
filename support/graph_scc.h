// Strongly connected components of a graph, over one edge space or the union of two, listed so
// that every edge between two components runs from an earlier to a later one.
#ifndef VYQ_SUPPORT_GRAPH_SCC_H
#define VYQ_SUPPORT_GRAPH_SCC_H

#include "support/graph.h"
#include "support/list.h"

// The result is a list header whose units each hold a component: a list header whose units hold
// its nodes, the first discovered first. The caller owns both levels. includeTrivial 0 leaves out
// one-node components, also those with an edge to themselves. Numberings 1 and 3 of every node
// are overwritten with the search's discovery numbers and low links.

// Along the successor edges of the space.
list_Unit_r* graph_FindSCCInSpace(void* graph, int space, unsigned includeTrivial);
// Along the predecessor edges of space1 and then of space2 (once when they are the same).
list_Unit_r* graph_FindSCCInSpacePair(void* graph, int space1, int space2, unsigned includeTrivial);

#endif
