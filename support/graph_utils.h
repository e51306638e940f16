// Graph transformations: ordered edge insertion, rewiring edge ends, copying and moving nodes and
// edges, and importing whole graphs, with copy links tying every copy to its original.
#ifndef VYQ_SUPPORT_GRAPH_UTILS_H
#define VYQ_SUPPORT_GRAPH_UTILS_H

#include "support/graph.h"
#include "support/hash.h"

// Every operation that makes a node or edge from another links the two both ways through their
// copy links (a later copy of the same original overwrites its link).

// ---- Ordered insertion and rewiring ------------------------------------------------------------
// A new edge placed in from's successor list by (succRef, succDir) and in to's predecessor list
// by (predRef, predDir); see graph_ListDir_t.
void* graph_MakeOrderedEdgeInSpace(mem_Pool_r* pool, void* from, void* to, int space, void* succRef,
                                   graph_ListDir_t succDir, void* predRef, graph_ListDir_t predDir);
// Replaces the edge's end in direction dir by the node (at the front of the node's list of
// direction dir ^ 1); returns the old end.
void* graph_ChangeEdgeNode(void* edge, graph_Dir_t dir, void* node);
// Replaces the edge's source, placed in the new source's successor list by ref and listDir;
// returns the old source.
void* graph_ChangeEdgePredOrdered(void* edge, void* source, void* ref, graph_ListDir_t listDir);

// ---- Node copies and imports -------------------------------------------------------------------
// A node of the same graph and pool with the old one's data, marks, client number and owner bits,
// without edges.
void* graph_MakeNodeCopy(void* node);
// Incoming edges are copied first, then outgoing ones, so a self-loop gives x->c, c->x and c->c.
void* graph_CopyNode(void* node, unsigned withPreds, unsigned withSuccs);
void* graph_CopyNodeWithPredsInSpace(void* node, int space);
void* graph_CopyNodeWithSuccsInSpace(void* node, int space);
// A node of the given graph from the pool (null: its standard node pool), without edges.
void* graph_ImportNode(void* node, void* graph, mem_Pool_r* pool);

// ---- Edge copies, moves and imports ------------------------------------------------------------
void* graph_CopyEdge(void* edge);
// A copy whose end in direction dir is the node.
void* graph_CopyEdgeAndChangeNode(void* edge, graph_Dir_t dir, void* node);
// Null from/to: the copy links of the old edge's source/destination; null pool: the graph's
// standard pool of the space.
void* graph_ImportEdge(void* edge, void* graph, mem_Pool_r* pool, int space, void* from, void* to);
// The new node's list starts with the copies in the order of the node's list.
int graph_CopyPredsInSpace(void* node, void* newNode, int space);
int graph_CopySuccsInSpace(void* node, void* newNode, int space);
// The new node's list starts with the moved edges in the node's order.
int graph_MoveEdgesByPattern(void* node, void* newNode, unsigned pattern, graph_Dir_t dir);
int graph_MovePredsInSpace(void* node, void* newNode, int space);

// ---- Whole graphs ------------------------------------------------------------------------------
// The map, keyed by pool reference (kind 0 or 1), names the destination pool of each source pool.
void graph_ImportGraphInSpace(void* src, void* dst, int space, hash_Table_r* poolMap);
// After an import: the copies get their originals' numbers and dst the source's counters.
void graph_ImportGraphOwnNumbers(void* src, void* dst);

#endif
