// Services the dead-code elimination and the data-flow start ask of subsystems not built yet: the
// least versions.
#ifndef VYQ_DATAFLOW_DFO_PENDING36_H
#define VYQ_DATAFLOW_DFO_PENDING36_H

// 1 when the procedure named by the object is known always to return to its caller.
unsigned int ipa_IsObjProcAlwaysReturns(void* obj);

// 1 when the procedure runs without a register window of its own.
unsigned int dfo_IsProcNoWindow(void* proc);
// The peephole optimiser's global data: made at the back end's start, freed at its end.
void dfo_InitPeephole();
void dfo_DonePeephole();

#endif
