// The irv7n side of node sizes: moves that cost nothing once registers are assigned, and the
// control-flow references of switch and hyper nodes kept in step with the order of their edges.
#ifndef VYQ_CFG_CFG_NODESIZEV7N_H
#define VYQ_CFG_CFG_NODESIZEV7N_H

// A move between virtual registers (or of a constant into one) that register assignment will
// fold away: each register defined once, and used once when both are registers.
bool cfg_IsOperSimpleMov(const void* oper);
// Every control operation of a switch, hyper or kind-9 node refers to the first of its edges in
// successor order. Nothing at the wuq level or for other kinds. Returns the node.
void* cfg_SortNodeSuccs(void* node);
void cfg_SortGraphNodesSuccs(void* graph);
// Where a node over its size limit should be cut: the operation before which the second piece
// begins, or null when the node stays whole (within its slack, a landing pad, a node that must
// keep its form, or one leading into an overlapped or twinned loop). Calls weigh the call join
// weight when the graph counts it; outside innermost loops a run of 32 more loads than stores
// also ends a piece. count is the node count the limits are taken for (0: the graph's).
void* cfg_FindNodeSizeSplitPoint(void* node, int count);

#endif
