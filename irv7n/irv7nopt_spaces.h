// The dependence spaces of a procedure's operation graph: the data-flow space whose edges are
// arguments, the control space of ordering dependences, their walks and node markers.
#ifndef VYQ_IRV7N_IRV7NOPT_SPACES_H
#define VYQ_IRV7N_IRV7NOPT_SPACES_H

#include "irv7n/irv7n_ir.h"

struct list_Unit_r;

// A space's own edge pool, allocated count edges at a time (edges of space 1 have an operand's
// size whatever is given); deleting it first removes the space's edges (data-flow edges become
// plain arguments), then leaves the space without a pool.
void irv7nopt_CreateDepSpace(void* ir, int space, unsigned edgeSize, int count);
void irv7nopt_DeleteDepSpace(void* ir, int space);
// The def-use graph's node and edge pools, space 2 being the only space with derived pools.
mem_Pool_r* irv7nopt_GetIRDerivedGraphNodePool(void* ir, int space);
mem_Pool_r* irv7nopt_GetIRDerivedGraphEdgePool(void* ir, int space);
void irv7nopt_SetIRDerivedGraphNodePool(void* ir, mem_Pool_r* pool, int space);
void irv7nopt_SetIRDerivedGraphEdgePool(void* ir, mem_Pool_r* pool, int space);
// The data-flow space exists from irv7nopt_CreateIR; making it again does nothing. Deleting it
// first turns every edge back into a plain argument of its user, so no argument list is left
// pointing at a freed edge.
void irv7nopt_CreateDFDepSpace(void* ir, const char* name);
void irv7nopt_DeleteDFSpace(void* ir);
// The control space with edges of the size given (at least the graph's own edge record).
void irv7nopt_CreateCFDepSpace(void* ir, unsigned edgeSize);
void* irv7nopt_GetOperFirstCFSucc(irv7n_Oper_r* op);
void* irv7nopt_GetOperNextCFSucc(void* edge);
void* irv7nopt_GetOperFirstCFPred(irv7n_Oper_r* op);
void* irv7nopt_GetOperNextCFPred(void* edge);
void irv7nopt_DeleteNodeAllCFDeps(irv7n_Oper_r* op);
// The optimiser's def-use graph in space 2 of the IR: made once (a second call returns it),
// deleted with its nodes and edges; nodes come from its own pool.
void* irv7nopt_CreateDUGraph(void* ir, unsigned nodeSize, unsigned edgeSize);
void irv7nopt_DeleteDUGraph(void* ir);
mem_Pool_r* irv7nopt_GetDUGraphNodesPool(void* ir);
mem_Pool_r* irv7nopt_GetDUGraphEdgesPool(void* ir);
void* irv7nopt_NewDUNode(void* ir);
void* irv7nopt_MakeDUEdge(void* ir, void* from, void* to);
int irv7nopt_IsDUGNodeMarked(const void* node, unsigned marker);
void irv7nopt_SetDUGNodeMarker(void* node, unsigned marker);
// Strongly connected components over the data-flow and def-use spaces together.
list_Unit_r* irv7nopt_FindDUFSCC(void* ir, int marker);
int irv7nopt_IsEdgeDF(const void* edge);

unsigned irv7nopt_NewMarker(void* ir);
void irv7nopt_FreeMarker(unsigned marker, void* ir);

#endif
