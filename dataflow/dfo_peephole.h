// The peephole optimiser's per-procedure data, as the optimiser's form of a procedure makes and
// ends it.
#ifndef VYQ_DATAFLOW_DFO_PEEPHOLE_H
#define VYQ_DATAFLOW_DFO_PEEPHOLE_H

void* dfo_NewPeepholeInfo(void* proc);
// Returns null, for the caller to store.
void* dfo_DeletePeepholeInfo(void* info);

#endif
