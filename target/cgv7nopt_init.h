// The code generator as the main flow starts it: its options and the per-procedure reset of its
// dump and print options.
#ifndef VYQ_TARGET_CGV7NOPT_INIT_H
#define VYQ_TARGET_CGV7NOPT_INIT_H

// Frame advance size, execution units and generation options.
void cgv7nopt_Init();
// Resets the code generator's per-procedure dump and print options.
void cgv7nopt_ResetProcDumpPrintOptions(void* proc);

#endif
