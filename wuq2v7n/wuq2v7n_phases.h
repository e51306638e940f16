// The translation of a wuq procedure into irv7n as the optimising flow runs it, one
// procedure at a time.
#ifndef VYQ_WUQ2V7N_WUQ2V7N_PHASES_H
#define VYQ_WUQ2V7N_WUQ2V7N_PHASES_H

// Translates the procedure into irv7n; the new form is recorded in the procedure.
void wuq2v7n_ConvertProcOpt(void* proc);

#endif
