// Dominator and post-dominator trees of the control-flow graph (Lengauer-Tarjan with balanced
// linking), the dominance questions on them and the dominator-tree reachability numbering.
#ifndef VYQ_CFG_CFG_DOM_H
#define VYQ_CFG_CFG_DOM_H

#include "cfg/cfg_graph.h"
#include "cfg/cfg_tree.h"
#include "support/hash.h"

// Procedure state: the dominator-tree reachability numbering is present.
enum : int { CFG_PROC_STATE_DOM_REACH = 77 };

// A small set of node numbers: five members in place, a hash table from the sixth on.
struct cfa_Hash_t {
    hash_Table_r* table; // null until a sixth member arrives
    int count;           // members in place
    int slots[5];
};
// Adds the number unless it is there.
void cfa_AddIntToHybridTable(cfa_Hash_t* set, int num);

// 1 when a dominates b (post-dominates for CFG_TREE_PDOM); a node dominates itself.
int cfg_IsDom(void* a, void* b, cfg_TreeType_t tree);
// As cfg_IsDom, but answers dflt without walking when b lies more than 128 levels below a.
int cfg_IsDomFast(void* a, void* b, cfg_TreeType_t tree, int dflt);
// As cfg_IsDom; a broken parent chain answers 0 and sets *broken.
int cfg_IsDomCautious(void* a, void* b, cfg_TreeType_t tree, int* broken);
// Strict dominance.
int cfg_IsSDom(void* a, void* b, cfg_TreeType_t tree);

// Builds the dominator tree; only while none is valid.
void cfa_DominFast(void* graph);
// Builds the post-dominator tree unless it is valid.
void cfa_PDominFast(void* graph);
// While set, back edges are invisible to the builds and to cfa_MarkReachNodes.
void cfa_SetDominIgnoreBackEdges(unsigned flag);
// 1 when every non-temporary node is reachable from the start node.
int cfa_IsDomTreeCanBeBuild(void* graph);
// Marks every node reachable from the node along control edges in the direction.
void cfa_MarkReachNodes(void* node, graph_Dir_t dir, unsigned marker);

// Preorder numbers of the dominator tree in numbering slot 3 and the largest number of every
// subtree in an array of the graph record: a dominates b when num(a) <= num(b) <= last(a).
void cfa_BuildDomTreeReachability(void* graph);
void cfa_DeleteDomTreeReachability(void* graph);

#endif
