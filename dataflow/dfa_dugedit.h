// Edits of the def-use graph argument by argument: linking an argument to its definer as a
// data-flow edge or a def-use edge, unlinking it, copying links to other operations, copying
// def-use edges, making phi nodes with given inputs and stripping a node's edges.
#ifndef VYQ_DATAFLOW_DFA_DUGEDIT_H
#define VYQ_DATAFLOW_DFA_DUGEDIT_H

#include "dataflow/dfa_dug.h"
#include "support/list.h"

// Links argument n (from 0) of the user, or the phi node user, to the definer: a data-flow edge
// inside one block, else a def-use edge (an existing input of the object is reused and moved).
void* dfa_MakeDUFEdge(dfa_DUGraph_r* dug, void* def, void* use, int n);
void* dfa_DeleteDUFEdge(void* edge);
// Removes the argument's link to its definer; returns the argument (a new one when it was a
// data-flow edge).
void* dfa_DeleteArgDUFEdge(void* oper, void* arg);
// Gives argument n of oper2 the definer of argument arg of oper; the move also drops oper's own
// def-use link.
void* dfa_CopyDUFEdgeByArg(void* oper, void* arg, int n, void* oper2);
void dfa_MoveDUFEdgeByArg(void* oper, void* arg, int n, void* oper2);
// irv7n: makes newDef the definer of everything the DUF edge fed, rewriting the arguments to the
// register of newDef's value; keepSense keeps a predicate argument's sense, else it is inverted.
void dfa_ChangeDUFPred(void* proc, void* edge, void* newDef, int keepSense);
// Hands every use of def to newDef (uses by an entry operation only change their source).
void* dfa_MoveDUFSuccs(void* proc, void* def, void* newDef, int keepSense);
// A copy of the def-use edge from source to dest (an existing equal input of an operation is
// returned instead); the two are recorded as each other's copy.
void* dfa_CopyDUEdge(void* edge, void* source, void* dest, dfa_DUGraph_r* dug);
// A phi node of the object at the node with the inputs given (units: source, entering edge), or
// an existing one whose input sources all occur among them unless alwaysNew.
void* dfa_MakeDUNodeWithPreds(dfa_DUGraph_r* dug, void* cfgNode, void* loop, void* obj,
                              list_Unit_r* inputs, unsigned alwaysNew);
void* dfa_DeleteDUNodeAllDUEdges(void* node);
void* dfa_DeleteDUNodeSuccs(void* node);
void* dfa_DeleteDUNodePreds(void* node);

#endif
