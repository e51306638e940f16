// The loop tree of a graph, and keeping it in step after control-flow edits: rebuilding the
// whole tree, hanging a loop under another, recomputing the nesting and members of a subtree.
#ifndef VYQ_CFG_CFG_LOOPTREE_H
#define VYQ_CFG_CFG_LOOPTREE_H

// The loop tree of the graph (built once); returns the tree.
void* cfa_MakeLoopTreeHavlak(void* graph);
// Builds the loop tree again, carrying over the information of loops that remain; returns it.
void* cfg_RebuildLoopTree(void* graph);
// Makes the loop a child of the outer loop and tells the transform correctors; returns the former
// outer loop or null.
void* cfg_SetLoopOuterLoop(void* loop, void* outer);
// Recomputes the nested loops of the loop's subtree.
void cfa_CorrectLoopSubTree(void* loop);
// Recomputes the member nodes of every loop of the subtree; returns the loop.
void* cfa_MarkLoopMembers(void* loop);

#endif
