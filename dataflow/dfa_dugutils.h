// Read-only questions to a procedure's def-use graph: who uses a definition, who defines what
// reaches a node, which edge feeds an argument, where phi nodes stand, and small flow tests.
#ifndef VYQ_DATAFLOW_DFA_DUGUTILS_H
#define VYQ_DATAFLOW_DFA_DUGUTILS_H

#include "dataflow/dfa_dug.h"
#include "support/graph.h"
#include "support/list.h"

// Result lists belong to the caller (list_DeleteDir). A headed list holds (node, DUF edge) per
// unit where a second word is given; a chain is free-standing units, the last found first.

// An operation in the walks' sense: an operation node that is not an irv7n induction phi.
bool dfa_IsDUGOper(const dfa_DUGraph_r* dug, const void* node);
// The object a DUF edge carries: obj of a def-use edge, the register's object of a data-flow
// edge at irv7n, null at wuq.
void* dfa_GetDUFEdgeObj(void* edge);
// Both spaces in order: the data-flow space first. Null at the end.
void* dfa_GetFirstDUFEdge(const void* node, graph_Dir_t dir);
void* dfa_GetNextDUFEdge(const void* edge, graph_Dir_t dir);
// Whether the argument is a data-flow edge (at irv7n a fixed argument).
bool dfa_IsArgDFEdge(const void* oper, const void* arg);

list_Unit_r* dfa_GetDUGUsesList(dfa_DUGraph_r* dug, void* node);
list_Unit_r* dfa_GetDUGUsesListInNode(dfa_DUGraph_r* dug, void* node, void* cfgNode);
list_Unit_r* dfa_GetDUGDefinesList(dfa_DUGraph_r* dug, void* node, int* undef);
list_Unit_r* dfa_GetDUGDefinesListStop(dfa_DUGraph_r* dug, void* node, void* stop);
list_Unit_r* dfa_GetNodeDUFOperSuccsList(void* node, dfa_DUGraph_r* dug);
list_Unit_r* dfa_GetOperDUFOperSuccsList(void* oper);
list_Unit_r* dfa_GetNodeDUOperPredsList(void* node, dfa_DUGraph_r* dug, unsigned includeBack);
list_Unit_r* dfa_GetDUNodeSortedPredsList(void* phi);
list_Unit_r* dfa_GetOperDFPredsList(void* oper);
list_Unit_r* dfa_GetOperDFSuccsList(void* oper);
list_Unit_r* dfa_MakeDUFSuccsList(void* node, unsigned edges);

// (context, node, graph, direction by which the node was reached: 0 along an outgoing edge or
// the start, 1 along an incoming one).
typedef int (*dfa_PassFunc_t)(void* ctx, void* node, dfa_DUGraph_r* dug, int dir);
int dfa_PassDUGForObj(void* start, void* obj, void* ctx, dfa_DUGraph_r* dug,
                      unsigned followBack, dfa_PassFunc_t stop, dfa_PassFunc_t pred,
                      dfa_PassFunc_t succ);
int dfa_IsDUNodeUndefPred(void* node, dfa_DUGraph_r* dug);
typedef int (*dfa_NodeFilter_t)(void* node);
void dfa_AddOperDUFLocComponentToList(dfa_DUGraph_r* dug, void* node, list_Unit_r* list,
                                      unsigned marker, dfa_NodeFilter_t filter,
                                      unsigned addPhis, unsigned addDFUses, int* whole);
int dfa_IsPhiMergeLDlockAndLDCheck(void* node, dfa_DUGraph_r* dug);

void* dfa_FindDUEdgeByObj(void* node, void* obj);
void* dfa_FindDUPredByObjIfExists(void* node, void* obj);
void* dfa_FindDUFEdgeByArg(void* oper, void* arg);
void* dfa_FindArgByDUEdge(void* oper, void* edge);
list_Unit_r* dfa_FindArgsByDUFEdge(void* oper, void* edge);
list_Unit_r* dfa_FindArgsAddByDUFEdge(void* oper, void* edge);
int dfa_FindArgNumByDUEdge(dfa_DUGraph_r* dug, void* edge);
void* dfa_FindOperDUFPredByArg(void* oper, void* arg);
void* dfa_FindOperDUFPredOperByArg(void* oper, void* arg, dfa_DUGraph_r* dug);
void* dfa_FindOperDUFPredReperOperByArg(void* oper, void* arg, dfa_DUGraph_r* dug);
void* dfa_FindPhiNode(void* cfgNode, void* obj);
void* dfa_FindPhiNodeByObj(void* cfgNode, void* obj);
void* dfa_FindCFGNodeDUNodeByObj(void* cfgNode, void* obj);
int dfa_IsDUGraphBuildForObj(dfa_DUGraph_r* dug, void* obj);
int dfa_IsDUNodeAmongDUFSuccs(void* node, void* succ);
int dfa_IsPhiNodeAmongSuccs(dfa_DUGraph_r* dug, void* node);
int dfa_IsDUEdgeBack(void* edge);
int dfa_IsNotDUEdgeBack(void* edge);
int dfa_IsDUNodeBelongsToLoop(void* node, void* loop, dfa_DUGraph_r* dug);
int dfa_IsDataFlowMustBeDU(void* def, void* use, void* arg);
int dfa_IsOperEnterWithDUConstr(void* oper);
int dfa_IsOperDefArg(void* oper, void* operand);
int dfa_IsOperUseArg(void* oper, void* operand);

#endif
