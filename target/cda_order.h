// Putting the operations of a block into an order that its dependence edges allow: a
// breadth-first topological relinking that keeps the block's ends and its closing branch.
#ifndef VYQ_TARGET_CDA_ORDER_H
#define VYQ_TARGET_CDA_ORDER_H

// Edges bearing the marker (-32: none) are ignored; the flag, when given, is 0 on return.
void cda_MakeListOfOpersByDepsESB(void* proc, void* block, int* flag, int marker);

#endif
