// Putting the operations of a block into an order that its dependence edges allow: a
// breadth-first topological relinking that keeps the block's ends and its closing branch, and a
// node's operations sorted by times the caller gives.
#ifndef VYQ_TARGET_CDA_ORDER_H
#define VYQ_TARGET_CDA_ORDER_H

#include "irv7n/irv7n_ir.h"
#include "support/list.h"

// Edges bearing the marker (-32: none) are ignored; the flag, when given, is 0 on return.
void cda_MakeListOfOpersByDepsESB(void* proc, void* block, int* flag, int marker);

// The state of the reconstruction by times for the procedure's nodes, kept between nodes.
void cda_InitReconstrForProc(void* proc);
void cda_DoneReconstrForProc(void* proc);
// The node's operations sorted by the times the function gives, then by the comparison's
// tie-breaks, and relinked in that order after the node's first operation, which stays first.
// Edges bearing the marker (-32: none) do not count for levels.
void cda_ReconstrNodeOperSequenceByTimes(void* node, int (*time)(irv7n_Oper_r*), int marker,
                                         list_CmpFunc_t compare);
// By time, then level (the longest chain of edges from the node's first operation), then block
// order; the second without levels (for run-time memory disambiguation).
list_CmpRes_t cda_ListReconstrOpersCompare(list_Unit_r* a, list_Unit_r* b);
list_CmpRes_t cda_ListReconstrOpersCompare4DAM(list_Unit_r* a, list_Unit_r* b);

#endif
