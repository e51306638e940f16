// Unreachable nodes and loops without a cycle: the clean-up that nearly every graph edit ends
// with, the marking of a loop body from its head, and the table of each loop's own nodes.
#ifndef VYQ_CFG_CFG_UNREACH_H
#define VYQ_CFG_CFG_UNREACH_H

#include "support/hash.h"
#include "support/mem_manager.h"

// Nodes found live by the last collection, the stop node included.
extern int cfg_NonGarbageNodeNumber;

// Deletes the nodes the start node does not reach and dissolves the loops that lost their cycle;
// 1 when anything changed.  The second argument is not used.
int cfg_CollectGarbage(void* graph, void* unused);
// Gives the marker to every node the loop's head reaches without leaving the loop.
void cfg_MarkLoopBody(void* loop, unsigned marker);
// Loop to the list (from the pool) of the nodes whose loop it is, head first, others in graph
// order; the root has no entry.
hash_Table_r* cfg_MakeProcLoopNodesTable(void* graph, void* root, mem_Pool_r* list_pool);

#endif
