// Loop nesting as graph edits ask about it: whether one loop contains another, the innermost loop
// holding two loops or both ends of an edge, and whether a node is the pre-loop node of the loop
// it leads into.
#ifndef VYQ_CFG_CFG_LOOPNEST_H
#define VYQ_CFG_CFG_LOOPNEST_H

// 1 when b is a (or nested in a); 1 when both are null; 0 when only one of them is null.
int cfg_IsLoopContainsLoop(void* a, void* b);
// The innermost loop that contains both (a itself when a is b); both of one loop tree.
void* cfg_FindCommonOuterLoop(void* a, void* b);
// The innermost loop containing both ends of the edge: null when either end has no loop, the
// root when either end lies in the root.
void* cfg_FindEdgeLoop(void* edge);
// 1 when both ends of the edge lie in the loop or in loops nested in it.
int cfg_IsEdgeBelongsToLoop(void* edge, void* loop);
// 1 when some successor of the node lies outside the loop (or has no loop).
int cfg_IsNodeLoopExit(void* loop, void* node);
// 1 when some back edge leaves the node for a node whose loop is exactly the loop.
int cfg_IsNodeLoopBack(void* loop, void* node);
// 1 when the node is the pre-loop node of the loop it leads into (empty when the flag is set).
int cfg_IsNodePreloop(void* node, int empty);

#endif
