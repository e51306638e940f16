// The loop tree of a graph, and keeping it in step after control-flow edits: building it by
// Havlak's method, hanging a loop under another, recomputing the members of a subtree.
#ifndef VYQ_CFG_CFG_LOOPTREE_H
#define VYQ_CFG_CFG_LOOPTREE_H

#include "support/list.h"

// Cleared while the membership marking meets a loop entered other than through its head.
extern unsigned cfa_CurrentLoopIsReducible;

// The loop tree of the graph, built when procedure state 8 is clear; returns the tree.
void* cfa_MakeLoopTreeHavlak(void* graph);
// Builds the loop tree again, carrying over the information of loops that remain; returns it.
void* cfg_RebuildLoopTree(void* graph);
// Makes the loop a child of the outer loop and tells the transform correctors; returns the former
// outer loop or null.
void* cfg_SetLoopOuterLoop(void* loop, void* outer);
// Recomputes the nested loops of the loop's subtree.
void cfa_CorrectLoopSubTree(void* loop);
// Recomputes the member nodes and reducible marks of every loop of the subtree; returns the loop.
void* cfa_MarkLoopMembers(void* loop);
// The same for the whole tree.
void* cfa_MarkLoopTreeMembers(void* tree);
// Every loop nested in the loop at any depth, each inserted in front in the order of a pre-order
// walk (so deepest loops stand ahead of their outer loops); with the flag the loop itself first.
// Null when empty.
list_Unit_r* cfa_MakeLoopList(void* loop, int flag);

#endif
