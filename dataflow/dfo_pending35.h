// Data-flow optimisation services the macro-operation expansion calls or relies on before their
// own issue builds them: the least versions.
#ifndef VYQ_DATAFLOW_DFO_PENDING35_H
#define VYQ_DATAFLOW_DFO_PENDING35_H

// Removes constant moves of a node that repeat a value already in their register.
void dfo_ElimRedundantConstMovesForNode(void* node);

#endif
