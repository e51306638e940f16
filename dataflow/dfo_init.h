// Data-flow optimisations as the main flow starts and ends them, and the two that it calls
// outside the optimisation lines.
#ifndef VYQ_DATAFLOW_DFO_INIT_H
#define VYQ_DATAFLOW_DFO_INIT_H

// The peephole and the option globals2regs.
void dfo_Init();
// Frees the peephole data.
void dfo_Done();
// The basic move rules on a procedure compiled without optimisation.
void dfo_ApplyMovOptForProcNonOpt(void* proc);
// Integer local variables of every procedure widened to full registers.
void dfo_ExtendLocalVarsIntTypes();

#endif
