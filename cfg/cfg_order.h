// Node numberings and node orders of the control-flow graph: depth-first and reverse post-order
// numbers in the generic graph's slots, and lists of the nodes in reverse post-order and in a
// topological order over the edges that are not back edges.
#ifndef VYQ_CFG_CFG_ORDER_H
#define VYQ_CFG_CFG_ORDER_H

#include "cfg/cfg_graph.h"

// Numbers the nodes depth-first from the start node (dir 0) or the stop node (dir 1) from base;
// returns the number of nodes numbered.
int cfg_BaseNumbering(void* graph, graph_Dir_t dir, int base);
// The same, then compact numbering from numbering slot 1 and base (turned off first when on).
int cfg_EnableRPONumbering(void* graph, graph_Dir_t dir, int base);
// The nodes reachable from the start node in reverse post-order over non-back edges.
list_Unit_r* cfg_MakeGraphNodesRPOList(void* graph);
// The nodes reachable from the start node, each after all its predecessors over non-back edges
// were taken, built by insertion in front: the start node is the last unit.
list_Unit_r* cfg_MakeGraphNodesOrderList(void* graph);

#endif
