// The def-use graph frame inside a procedure's operation graph, and counted loops over the
// elements of arrays reached through LPasp descriptors.
#ifndef VYQ_WUQ_WUQ_DUHANDLE_H
#define VYQ_WUQ_WUQ_DUHANDLE_H

#include <cstddef>

#include "support/hash.h"
#include "support/list.h"

// Procedure state: the def-use frame exists.
#define WUQ_PROC_STATE_DU_GRAPH 16

void wuq_CreateDUGraph(void* proc, size_t node_size, size_t edge_size);
void wuq_DeleteDUGraph(void* graph);
// The frame's node pool and the edge pool of its def-use space; null without a frame.
mem_Pool_r* wuq_GetDUGraphNodesPool(void* graph);
mem_Pool_r* wuq_GetDUGraphEdgesPool(void* graph);
// A list of node lists: the strongly connected components over edge spaces 0 and 1.
list_Unit_r* wuq_FindDUFSCC(void* graph, int marker);

// Builds one counted loop per dimension on the edge; the innermost increment node, or null when
// the rank is below 1. nodes may be null.
void* wuq_MakeLoopForLPaspArrayElemsAccess(void* edge, void* desc, hash_Table_r* nodes,
                                           hash_Table_r* counters);
// The address of the element the counters select, built right after oper.
void* wuq_GetLPaspArrayElem(void* desc, hash_Table_r* counters, void* oper);

#endif
