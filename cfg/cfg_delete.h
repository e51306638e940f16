// Taking nodes and edges out of a control-flow graph and merging nodes: deleting and isolating
// nodes, removing empty nodes, putting an empty node in front of a node for chosen edges, joining
// a simple node with its only successor, and the sweeps that clean a graph or a loop.
#ifndef VYQ_CFG_CFG_DELETE_H
#define VYQ_CFG_CFG_DELETE_H

#include "support/hash.h"

// Set to 1 by an empty-node removal that may have changed whether a loop is reducible; only
// cfg_ExcludeEmptyNodeWithIrredTest clears it.
extern int cfg_IsLoopReducibilityMayChangeAfterEEN;

// Tells the edge-deletion correctors of every incoming, then every outgoing edge; returns the node.
void* cfg_ActivateNodeDelCorrectors(void* node);
// Deletes the node with its block and its edges.
void cfg_DeleteNode(void* node, const char* text);
// Cuts the node from its predecessors: their edges turn into self-loops of their sources, or go
// when they are UCF, temporary or kind-8 edges. Returns the node.
void* cfg_IsolateNode(void* node, const char* text);
// Removes an empty node (the caller has checked it), routing its predecessors to its successor;
// returns the successor.
void* cfg_ExcludeEmptyNode(void* node, const char* text);
// As cfg_ExcludeEmptyNode; *changed tells whether loop reducibility may have changed.
void* cfg_ExcludeEmptyNodeWithIrredTest(void* node, int* changed);

// 1 when the weights of a (with stop_at_call) and b together stay within a's size limit.
int cfg_IsNodesSizeSuitableForJoin(void* a, void* b, int stop_at_call);
// 1 when the simple node may absorb its only successor.
int cfg_IsNodeJoinable(void* node, int stop_at_call);
// Merges the node's successor into the node (the caller has checked it); returns the node.
void* cfg_JoinNode(void* node);
// Joins when cfg_IsNodeJoinable allows; returns its answer.
int cfg_JoinNodeWithTest(void* node, int stop_at_call);

// Removes every empty node of the graph.
void cfg_ExcludeAllEmptyNodes(void* graph, const char* text);
// Removes empty nodes and joins joinable ones among the loop's nodes; 1 when anything changed.
int cfg_ExcludeLoopAllRedundantNodes(void* loop);
// The same over the whole graph, sparing pre-loop and post-loop nodes; 1 when anything changed.
int cfg_ExcludeAllRedundantNodes(void* graph, const char* text);

// A new empty node in front of the node. With an edge set (edge -> packed edge information) the
// chosen incoming edges move to it; with count_flag its counter is then the sum of theirs.
// The new node gets no loop: the caller places it.
void* cfg_IncludeEmptyNode(void* node, hash_Table_r* edges, int count_flag, const char* text);

// Deletes the edge with the switch label or branch that realises it.
void cfg_DeleteEdge(void* edge, const char* text);
// Deletes the edge without touching operations.
void cfg_DeleteEdgeSimple(void* edge, const char* text);

#endif
