// Dominator and post-dominator trees of the control-flow graph and the dominance questions.
#ifndef VYQ_CFG_CFG_DOM_H
#define VYQ_CFG_CFG_DOM_H

#include "cfg/cfg_graph.h"

// 1 when a dominates b (post-dominates for CFG_TREE_PDOM); a node dominates itself.
int cfg_IsDom(void* a, void* b, cfg_TreeType_t tree);

// Reachability over the dominator tree, made and dropped around the phases that ask it.
void cfa_BuildDomTreeReachability(void* graph);
void cfa_DeleteDomTreeReachability(void* graph);
// Builds the dominator or the post-dominator tree again.
void cfa_DominFast(void* graph);
void cfa_PDominFast(void* graph);
// Drops the dominator (CFG_TREE_DOM) or post-dominator (CFG_TREE_PDOM) tree.
void cfg_ClearTree(void* graph, cfg_TreeType_t tree);

#endif
