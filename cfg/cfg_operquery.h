// Operations inside control-flow nodes: walking a node's operations, the branch and condition of
// a two-way node, predicate patterns of edges, dominance between operations, splitting aids.
#ifndef VYQ_CFG_CFG_OPERQUERY_H
#define VYQ_CFG_CFG_OPERQUERY_H

#include "cfg/cfg_graph.h"
#include "support/list.h"

// Under which outcome of its source's condition an edge is taken.
enum vusko_PredctPatn_t : int {
    VUSKO_PREDCT_PATN_FALSE = 0,
    VUSKO_PREDCT_PATN_TRUE = 1,
    VUSKO_PREDCT_PATN_ALWAYS = 2,
};

// A walk over a node's operations: the end operation is visited, the stop operation is not.
struct cfg_Walk_t {
    void* end;  // null once the walk is terminated
    void* stop; // one beyond the end in the walk's direction
    graph_Dir_t dir;
};

// The node's first operation (forward) or last (backward); fills the walk.
void* cfg_FirstOper(void* node, graph_Dir_t dir, cfg_Walk_t* walk);
// The operation after oper in the walk's direction, or null when the walk is over.
void* cfg_NextOper(void* oper, cfg_Walk_t* walk);
void cfg_TerminateNodePass(cfg_Walk_t* walk);

// The BRANCH that ends a two-way node, or null.
void* cfg_GetNodeBranchOper(void* node);
void* cfg_GetEdgeCondOperWUQ(void* edge);
void* cfg_GetEdgeCondOperIRV7N(void* edge);
vusko_PredctPatn_t cfg_GetEdgePredctPatn(void* edge);
// The first successor edge of the pattern, or null.
void* cfg_FindSuccByPredctPatn(void* node, vusko_PredctPatn_t patn);
// The other edge leaving the edge's source, or the edge itself when there is none.
void* cfg_GetPredSupply(void* edge);

// Removes dead operations from every node reachable from the start node.
void cfg_ClearGraph(void* graph);
// A comparison that is never true, placed just before the node's last operation.
void* cfg_MakeNeverCmp(void* node);

// Dominance (tree CFG_TREE_DOM) or post-dominance (CFG_TREE_PDOM) between operations.
int cfg_IsOperDom(void* a, void* b, cfg_TreeType_t tree);
int cfg_IsOperSDom(void* a, void* b, cfg_TreeType_t tree);
int cfg_IsOperDomNode(void* a, void* nodeA, void* b, void* nodeB, cfg_TreeType_t tree);
int cfg_IsOperBeforeOperInSameNode(void* a, void* b);

// The operation's arguments with split reads unwrapped (mark 0) and others as they are (mark 1):
// with makeList a new list of (argument, mark) units in argument order, else the last argument
// with its mark through outMark.
void* cfg_FindOperArgsAfterSplit(void* oper, int makeList, int* outMark);
// With copy a copy of the operation without arguments after place; else a READ of its value
// right after place.
void* cfg_MakeOperAfterSplit(void* oper, int copy, void* place);

#endif
