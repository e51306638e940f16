// Dead-code elimination: operations whose results nobody needs are removed, globally by marking
// backwards from the operations that must stay, or locally inside one control-flow node.
#ifndef VYQ_DATAFLOW_DFO_DCE_H
#define VYQ_DATAFLOW_DFO_DCE_H

#include "support/list.h"

// wuq: with the procedure's def-use graph every node no live operation depends on is removed
// (a removed INVOKE keeps only its normal continuation, unreachable nodes are collected);
// without one, the node-local elimination runs on every node. 1 when anything was removed.
unsigned dfo_ElimProcDeadCodeWUQ(void* proc);
// wuq: unused removable operations of the node, last first, so that a dead chain goes in one
// walk. 1 when anything was removed.
unsigned dfo_ElimNodeDeadCodeSimpleWUQ(void* cfgNode);
unsigned dfo_ElimNodesListDeadCodeSimpleWUQ(list_Unit_r* nodes);
unsigned dfo_ElimProcDeadCodeSimpleWUQ(void* proc);
// Every procedure of the module that has a body.
unsigned dfo_ElimDeadCodeSimpleWUQ();

// irv7n: the global elimination over the procedure's def-use graph; what the graph does not
// follow (memory objects included until their def-use part is built) is kept. 1 when anything
// was deleted.
unsigned dfo_ElimProcDeadCodeSimple(void* proc);
// irv7n: deletes, last first, the operations of the node whose result nothing uses and that need
// not be kept; returns the node.
void* dfo_ElimNodeDeadCodeSimple(void* cfgNode);
// Puts at the front of the list (a header or a unit; null starts a new chain) the variables of
// the operation's arguments, in argument order, then that of its result; returns the first unit.
list_Unit_r* dfo_IncludeOperObjsToList(void* oper, list_Unit_r* list);

#endif
