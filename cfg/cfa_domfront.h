// Iterated dominance frontiers on the DJ graph by Sreedhar and Gao's banks of nodes per tree
// level: for many objects at once, for one set of nodes, and as a table of every node's frontier.
#ifndef VYQ_CFG_CFA_DOMFRONT_H
#define VYQ_CFG_CFA_DOMFRONT_H

#include "cfg/cfg_graph.h"
#include "support/array.h"
#include "support/list.h"

// The position of a walk over one node's list of an IDF table: the unit to hand out next.
typedef list_Unit_r* cfg_NodeFIDFSearch_t;

// D and R hold one bit vector (or null) per compact number: D the objects defined in a node, R
// (null-filled by the caller) gets the objects that need a merge at a node. Walks the DJ graph,
// which must be valid with the compact numbering; a node both defining and receiving objects has
// its D slot widened by them. The last two arguments are not read.
void cfa_CalcIterDomFrontForObjSet(void* graph, graph_Dir_t dir, arr_Array_t* d, arr_Array_t* r,
                                   void* unused, int unused2);
// Adds the iterated frontier of the nodes of the initial sparse set (compact numbers) on the DJ
// graph of the kind to the result set, made with the initial set's capacity when null; returns it.
void* cfa_CalcIterDomFrontOnSparseset(void* graph, cfg_DJGraphType_t kind, void* initial,
                                      void* result);
// A table of N null slots for the dominance frontiers of the kind, installed in the graph; and
// its release with every bit vector in it.
void cfa_InitCFGNodesDFTbl(void* graph, cfg_DJGraphType_t kind);
void cfa_DeleteCFGNodesDFTbl(void* graph, cfg_DJGraphType_t kind);
// Every node's iterated frontier as a list of nodes, by compact number, for the procedure's graph
// (dominator tree, DJ graph, loop tree and compact numbering valid); and its release.
arr_Array_t* cfa_InitIDFNodesTableForProc(void* proc);
void cfa_DeleteIDFNodesTable(arr_Array_t* table);
// The first node of the node's frontier (the walk state then names the next), or null with the
// state untouched; then the next one, null at the end.
void* cfa_GetNodeFirstIDFNodeFast(void* node, arr_Array_t* table, cfg_NodeFIDFSearch_t* search);
void* cfa_GetNodeNextIDFNodeFast(cfg_NodeFIDFSearch_t* search);

#endif
