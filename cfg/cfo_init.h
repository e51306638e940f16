// Control-flow optimisations as the main flow starts them: the start of the component and the
// module-wide and per-procedure handling of irreducible loops.
#ifndef VYQ_CFG_CFO_INIT_H
#define VYQ_CFG_CFO_INIT_H

// Nothing to set up.
void cfo_Init();
// Makes the irreducible loops of every procedure reducible.
void cfo_HandleIrrLoops();
// The same for one procedure; returns the procedure.
void* cfo_HandleIrrLoopsForProc(void* proc);

#endif
