// The dominator and post-dominator trees as edges of the graph's own spaces: parents, nearest
// common ancestors, levels, dropping a tree or a DJ graph, and the local corrections after edits.
#ifndef VYQ_CFG_CFG_TREE_H
#define VYQ_CFG_CFG_TREE_H

#include "cfg/cfg_graph.h"

// The edit operations also take this in place of a cfg_TreeType_t: the control edges themselves.
#define CFG_TREE_CONTROL ((cfg_TreeType_t)-1)

// Greatest level seen by the last level build.
extern int cfg_CurrentTreeHeight;

// The space of a tree: DOM, PDOM, or CONTROL for CFG_TREE_CONTROL.
inline int cfg_GetTreeSpace(cfg_TreeType_t tree)
{
    return (int)tree + 1;
}
// The node's parent in the tree, or null.
void* cfg_GetNodeTreePred(const void* node, cfg_TreeType_t tree);
// The start node for the dominator tree, the stop node for the post-dominator tree.
void* cfg_GetTreeRootNode(void* graph, cfg_TreeType_t tree);
// Moves the node's tree edge to the new parent and returns the former one; without a tree edge
// makes one and returns null.
void* cfg_SetNodeTreePred(void* node, cfg_TreeType_t tree, void* parent);
void cfg_DeleteTreeEdge(void* edge);
// Nearest common ancestor by levels; b when a is null.
void* cfg_FindCommonTreePred(void* a, void* b, cfg_TreeType_t tree);
void* cfg_GetCommonDOM(void* a, void* b);
// Nearest common dominator of the sources of the node's control predecessors, or null.
void* cfg_FindNodeDomByPreds(void* node);
// Levels every node of the tree from its root (0); returns the height (greatest level plus one).
int cfg_SetTreeLevels(void* graph, cfg_TreeType_t tree);
int cfg_SetTreeLevelsForRec(void* graph, cfg_TreeType_t tree);
// The node's level from its parent's (0 without one), then its whole subtree.
void cfg_SetSubTreeLevels(void* node, cfg_TreeType_t tree);
// The node's subtree from the node's own level.
void cfg_PropagateDomTreeLevel(void* node);
void cfg_PropagatePDomTreeLevel(void* node);
// Drops the dominator (CFG_TREE_DOM) or post-dominator (CFG_TREE_PDOM) tree while it is valid.
void cfg_ClearTree(void* graph, cfg_TreeType_t tree);
void cfg_CheckTreeLevels(void* graph, cfg_TreeType_t tree);
// Marks every node below the node in the tree (not the node); marked nodes are not entered.
void cfg_MarkSubTreeRec(void* node, cfg_TreeType_t tree, unsigned marker);
// Hangs the node under the nearest common dominator of its predecessors and levels it.
void cfg_AttachNodeToDom(void* node);
// Repairs the dominator tree after the empty node was put in front of the node.
void cfg_CorrectDOMAfterIEN(void* newNode, void* node);
// Keeps valid dominator and post-dominator trees in step after the node was put on an edge from
// `from` to `to`, and after the node was split with `part` as its second half; valid DJ graphs
// are dropped.
void cfg_CorrectTreesAfterINNOE(void* node, void* from, void* to);
void cfg_CorrectTreesAfterSplit(void* node, void* part);

// The edge pool of the tree spaces DOM and PDOM, made on first use for both.
mem_Pool_r* cfg_GetTreeEdgePool(void* graph);

#endif
