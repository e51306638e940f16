// The loop optimiser as the main flow sees it: its start and end and the procedures made by
// automatic parallelisation.
#ifndef VYQ_LOOPS_LPO_INIT_H
#define VYQ_LOOPS_LPO_INIT_H

// The loop optimiser's options from their defaults and table.
void lpo_Init();
// Nothing to release.
void lpo_Done();
// Register tables for a procedure made by parallelisation.
void lpo_InitForParallelProc(void* proc);
// Whether the procedure was made by automatic parallelisation.
unsigned int lpo_IsProcParallel(void* proc);

#endif
