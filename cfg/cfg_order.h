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
// A reverse post-order numbering into the slot (slot 5 means slot 1) from base in which the nodes
// of every loop get consecutive numbers, its exits higher ones; returns the graph's node count.
int cfg_LoopBasedRPOCLNumbering(void* graph, int base, graph_Numbering_t slot);
// An incremental walk handing a node out only after all its predecessors over non-back edges:
// the first call gives the unit of the start node; each next call frees the unit it is given and
// returns the next one, or null at the end. Nodes handed out carry the marker.
list_Unit_r* cfg_FirstRPOUnit(void* graph, unsigned marker);
list_Unit_r* cfg_NextRPOUnit(list_Unit_r* unit, unsigned marker);

// Numbers the operations of the procedure, node by node in the graph's node list, from first;
// keeps and returns the next free number.
int cfg_EnableProcCompactNumbering(void* proc, int first);
void cfg_DisableProcCompactNumbering(void* proc);
// The same for the operations of one node.
int cfg_EnableNodeCompactNumbering(void* node, int first);
void cfg_DisableNodeCompactNumbering(void* node);
// 1 when b is a or follows a within a's block; 0 when a block end comes first or a is one.
int cfg_IsOperEarlierInNode(void* a, void* b);

#endif
