// Operations of a procedure: their pools, the operation graph and its data-flow edges, and the
// copying of single operations.
#ifndef VYQ_WUQ_WUQ_PROCOPER_H
#define VYQ_WUQ_WUQ_PROCOPER_H

#include "support/mem_manager.h"
#include "wuq/wuq_oper.h"

// Procedure state bits of the operation model.
enum : int {
    WUQ_PROC_STATE_OPER_GRAPH = 14, // the procedure keeps an operation graph
    WUQ_PROC_STATE_OPER_EDGES = 15, // the operation graph holds data-flow edges
};

// Data carried by a data-flow edge (space 0 of the operation graph), from argument to user.
enum : int32_t {
    WUQ_DF_EDGE_LIST = 0,  // an argument-list entry
    WUQ_DF_EDGE_FIXED = 1, // the first or second fixed argument
};
struct wuq_DFEdgeData_r {
    int32_t kind;
    int32_t arg_num;       // 1 or 2 for a fixed argument
    wuq_ArgEntry_r* entry; // for a list entry
};

// Gives the procedure its pools, START and the exit block ENTER ... STOP; returns START.
void* wuq_InitProcOper(void* proc);
// Frees everything the operation model holds for the procedure; without START it does nothing.
void wuq_CloseProcOper(void* proc);
bool wuq_IsProcOperGraph(void* proc);
bool wuq_IsProcOperDFEdges(void* proc);
void wuq_CreateProcGraph(void* proc);
void wuq_DeleteProcGraph(void* proc);
// The graph's edge user data.
wuq_DFEdgeData_r* wuq_GetDFEdgeData(void* edge);
void wuq_MakeOperDFEdges(void* oper);
void* wuq_MoveOperDFSuccs(void* old_oper, void* new_oper);
void* wuq_ChangeOperDFPred(void* edge, void* new_arg);
void* wuq_CopyOper(void* oper);
void* wuq_CopyOper0(void* oper);
wuq_LabelEntry_r* wuq_CopyOperLabelList(wuq_LabelEntry_r* list, mem_Pool_r* pool);

#endif
