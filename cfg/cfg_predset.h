// Per-node predecessor sets over the graph without back edges, back edges moved to the stop
// node for a while, and small node questions of the graph phases.
#ifndef VYQ_CFG_CFG_PREDSET_H
#define VYQ_CFG_CFG_PREDSET_H

#include "cfg/cfg_graph.h"
#include "support/list.h"

// Redirects every back edge into a node other than the stop node to the stop node; a list of
// (edge, former target) units, or null when none moved.
list_Unit_r* cfg_MoveBackEdgesToStop(void* graph);
// Sends every edge of the list back to its former target and frees the list; returns null.
list_Unit_r* cfg_RestoreBackEdges(list_Unit_r* moved);

// For every node reached from the start over edges without the back-edge flag, the sorted set
// of the nodes that reach it so (the node included), in a temporary slot; returns that slot and
// gives the slot of the set sizes through sizeSlot.
cfg_TempAttr_t cfg_MakeNodesPredSets(void* graph, cfg_TempAttr_t* sizeSlot);
// 1 when a is in b's predecessor set.
int cfg_IsNodeInPredSet(void* a, void* b, cfg_TempAttr_t setSlot, cfg_TempAttr_t sizeSlot);
void cfg_FreeNodesPredSets(void* graph, cfg_TempAttr_t setSlot, cfg_TempAttr_t sizeSlot);

// The earliest operation of the run of control operations (INVOKE included, plain calls not) that
// ends the node, scanning back from its last operation and never past its first; null when the
// last operation starts no such run.
void* cfg_FindLastActionPoint(void* node);
// The operation at which that scan stopped: the one just before the run (possibly the node's
// first operation).
void* cfg_FindLastActionPointPrev(void* node);

// 1 when the node's first two successor edges lead to one node.
int cfg_IsIfNodeRedundant(void* node);
// The node's last operation (of a return node its return).
void* cfg_GetNodeReturnOper(void* node);
// Scales the node's successor probabilities to sum 1 when their sum is above zero.
void cfg_CorrectNodeOutEdgesProbs(void* node);
// Walks back from the edge through empty sources with a single predecessor edge; the first edge
// whose source is not empty, or null.
void* cfg_SkipEdgeEmptyPreds(void* edge);

#endif
