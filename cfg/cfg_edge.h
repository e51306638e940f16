// Elementary edits of a control-flow graph: pointing edges at another node (with the operation that
// realises each edge), making an empty node in front of a node, a new return node, and putting a
// new empty node on an edge.
#ifndef VYQ_CFG_CFG_EDGE_H
#define VYQ_CFG_CFG_EDGE_H

#include "support/list.h"

// Points the edge (and the operation that realises it in its source) at the node; returns the
// former successor. Counters, probabilities and flags stay as they were.
void* cfg_ChangeEdgeSucc(void* edge, void* node);
// Moves every edge of the list (units hold the edges in their first data word) to the node, in
// list order, and deletes the list; returns the former successor of the first edge, null for a
// null list.
void* cfg_ChangeEdgeListSucc(list_Unit_r* list, void* node, const char* text);
// Moves every incoming control edge of the node to the target; returns the node.
void* cfg_MovePreds(void* node, void* target, const char* text);

// A new empty node whose single edge leads to the node, ended by the plain block end of the
// current IR. It gets no loop: the caller places it.
void* cfg_AppendEmptyNodeWithEdge(void* node, const char* text);
// A new return node in front of the graph's stop node, in the root loop.
void* cfg_NewReturnNode(void* graph, const char* text);
// Puts a new empty node on the edge, which then leads to it; returns the new node, or the edge
// itself when the edge leads to the stop node and cannot be realised through an empty node.
void* cfg_InsertNewNodeOnEdge(void* edge);

#endif
