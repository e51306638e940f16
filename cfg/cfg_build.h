// Building a procedure's control-flow graph from its operation sequence (wuq, or irv7n for
// procedures that exist only at the low level), binding nodes to blocks and edges to the
// operations that transfer control, and deleting the graph again.
#ifndef VYQ_CFG_CFG_BUILD_H
#define VYQ_CFG_CFG_BUILD_H

#include "cfg/cfg_graph.h"

// ---- Whole graphs -------------------------------------------------------------------------------
// The procedure's graph at the current IR level (the existing one when built), without the nodes
// the start cannot reach; null when an irv7n procedure has no operations.
void* cfg_MakeProcCFG(void* proc);
void* cfg_MakeProcCFGWUQ(void* proc);
void* cfg_MakeProcCFGIRV7N(void* proc);
// Deletes the graph with its loop tree and corrector lists; the procedure then has no graph.
void cfg_DeleteProcCFG(void* proc);
// Graph and procedure refer to each other; the graph takes the procedure's IR level.
void* cfg_LinkGraphWithSource(void* graph, void* proc, void* unused);
// Every successor of a calling node (but the stop node) becomes a global entry with a UCF edge.
void cfg_AddGlobEntersForCalls(void* graph);

// ---- wuq nodes and edges ------------------------------------------------------------------------
void* cfg_MakeNodeBySource(void* graph, void* block_start);
// The start records the node, the node its start and end; the kind follows from the block.
void* cfg_LinkNodeWithSource(void* node, void* block_start);
cfg_NodeType_t cfg_DefineNodeType(void* node);
// The edge that an INVOKE (to its landing pad), END, RET or RETVAL makes.
void* cfg_MakeEdgeByOper(void* oper);
cfg_EdgeType_t cfg_DefineEdgeType(void* edge);
void* cfg_LinkEdgeWithOperWUQ(void* edge, void* oper);
// unit: an entry of a BRANCH's or SWITCH's label list.
void* cfg_LinkEdgeWithListElem(void* edge, void* unit);

// ---- irv7n nodes and edges ----------------------------------------------------------------------
void* cfg_MakeNodeByIRSource(void* graph, void* block_start, void* unused);
void* cfg_LinkNodeWithIRSource(void* node, void* block_start, void* unused);
void* cfg_LinkNodeWithIRSourceByType(void* node, void* block_start, void* data,
                                     cfg_NodeType_t kind);
void* cfg_MakeEdgeByIRSource(void* from, void* to, void* oper, void* unused);
void* cfg_LinkEdgeWithIRSource(void* edge, void* oper, void* unused);
// The node (block starts) or edge (branches, returns, invokes, block ends) an irv7n operation
// refers to; other operations have none and ignore a set.
void* cfg_GetIRV7NOperCFGRef(const void* oper);
void cfg_SetIRV7NOperCFGRef(void* oper, void* ref);
// Pairs the node's block start and end and gives the operations from first (null: the start) to
// the end the node, telling the irv7n form's block correctors.
void cfg_SetNodeOpersCFGRef(void* node, void* first);

#endif
