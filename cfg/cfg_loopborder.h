// The borders of a loop in the control-flow graph: its exit edges, its back edges, and its
// pre-loop and post-loop nodes.
#ifndef VYQ_CFG_CFG_LOOPBORDER_H
#define VYQ_CFG_CFG_LOOPBORDER_H

#include "support/list.h"

// Null for the root loop. Otherwise the exit edges (flag set) or the distinct targets of the exit
// edges (flag clear), found breadth-first from the head, each inserted in front of the chain.
list_Unit_r* cfg_FindLoopExits(void* loop, int edges);
// Null for the root loop. For a reducible loop the head's incoming edges without the back-edge mark
// (flag set) or the head alone; for an irreducible loop the edges entering the body or the nodes
// they enter, inserted in front in the order of a backward walk from the head.
list_Unit_r* cfg_FindLoopEnters(void* loop, int edges);
// The only edge entering the loop, or null when there are none or several.
void* cfg_FindLoopSingleEnter(void* loop);
// The first incoming edge of the head whose source lies outside the loop, or null.
void* cfg_GetLoopSingleEnter(void* loop);
// The number of exit edges.
int cfg_GetLoopNumExits(void* loop);
// The only exit edge, or null when there are none or several (and for the root loop).
void* cfg_FindLoopSingleExit(void* loop);
// The first non-empty node behind every exit when they all lead to one, else null; *back (0
// first) becomes 1 when the last edge of some of those paths carries the back-edge mark.
void* cfg_FindLoopUniqueSucc(void* loop, int* back);
// The target of the exit edges when they all lead to one node, else null.
void* cfg_FindLoopPostloop(void* loop);
int cfg_GetLoopNumBackEdges(void* loop);
// Inserts the back edges, in the head's edge order, into the list; returns the loop.
void* cfg_GetLoopBackEdgesList(void* loop, list_Unit_r* list);
// The first back edge in the head's edge list, or null.
void* cfg_FindLoopBackEdge(void* loop);
// The only back edge, or null when there are none or several.
void* cfg_FindLoopSingleBackEdge(void* loop);
// The common source of the back edges that come from nodes of the loop itself (not of nested
// loops); null when there is none or they come from different nodes.
void* cfg_FindLoopTail(void* loop);
// The back edges into the head (flag set) or their distinct sources, inserted in front.
list_Unit_r* cfg_FindLoopBacks(void* loop, int edges);
// The loop's pre-loop node (empty when the flag is set), or null.
void* cfg_FindLoopPreloop(void* loop, int empty);
// The pre-loop node when the loop has one, else a new one from cfg_MakeLoopPreloopForced.
void* cfg_MakeLoopPreloop(void* loop, int empty, int tree);
// A new empty node in front of the head taking every entering edge, placed in the outer loop;
// with the tree flag the dominator tree and the DJ graph, when valid, follow the insertion.
void* cfg_MakeLoopPreloopForced(void* loop, int tree);
// Whether every exit leads to a post-loop node; with a list, one unit per exit edge holding the
// post-loop node (null when the target fails) and the exit edge in its second data word.
int cfg_FindLoopPostloops(void* loop, int empty, list_Unit_r* list);
// Whether the node is a post-loop node of the loop (of the loop of its predecessors when null).
int cfg_IsNodePostloop(void* node, void* loop, int empty);
// 1 when the edge leaves the loop; always 0 for the root loop.
int cfg_IsEdgeLoopExit(void* edge, void* loop);
// 1 when the edge's source lies outside the loop and its target inside.
int cfg_IsEdgeLoopEnter(void* edge, void* loop);
// The outermost loop the edge enters, or null; *count (when given) gets the number entered.
void* cfg_TestEdgeOnLoopEnter(void* edge, int* count);
// The outermost loop the edge leaves, never the root, or null; *count gets the number left.
void* cfg_TestEdgeOnLoopExit(void* edge, int* count);
// The loop nested directly in the loop that holds the node, or null.
void* cfg_TestNodeOnInnerLoop(void* node, void* loop);
// 1 for a simple or return node (empty when asked) whose only incoming edge comes from a loop
// that does not hold it.
int cfg_IsNodeSimplePostloop(void* node, int empty);
// 1 when the edge carries the back-edge mark and enters the loop's head.
int cfg_IsEdgeLoopBack(void* edge, void* loop);

#endif
