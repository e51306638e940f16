// The borders of a loop in the control-flow graph: its exit edges, its back edges, and its
// pre-loop and post-loop nodes.
#ifndef VYQ_CFG_CFG_LOOPBORDER_H
#define VYQ_CFG_CFG_LOOPBORDER_H

#include "support/list.h"

// Null for the root loop. Otherwise the exit edges (flag set) or the distinct targets of the exit
// edges (flag clear), found breadth-first from the head, each inserted in front of the chain.
list_Unit_r* cfg_FindLoopExits(void* loop, int edges);
// The back edges into the head (flag set) or their distinct sources, inserted in front.
list_Unit_r* cfg_FindLoopBacks(void* loop, int edges);
// The loop's pre-loop node (empty when the flag is set), or null.
void* cfg_FindLoopPreloop(void* loop, int empty);
// Whether every exit leads to a post-loop node; with a list, one unit per exit edge holding the
// post-loop node (null when the target fails) and the exit edge in its second data word.
int cfg_FindLoopPostloops(void* loop, int empty, list_Unit_r* list);
// Whether the node is a post-loop node of the loop (of the loop of its predecessors when null).
int cfg_IsNodePostloop(void* node, void* loop, int empty);
// 1 when the edge leaves the loop; always 0 for the root loop.
int cfg_IsEdgeLoopExit(void* edge, void* loop);
// 1 when the edge carries the back-edge mark and enters the loop's head.
int cfg_IsEdgeLoopBack(void* edge, void* loop);

#endif
