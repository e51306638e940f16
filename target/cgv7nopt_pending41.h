// Least versions of the code generator's neighbours that later work builds: whether allocation
// runs with scheduling, the procedure-size estimate and the erratum flags the set-up reads.
#ifndef VYQ_TARGET_CGV7NOPT_PENDING41_H
#define VYQ_TARGET_CGV7NOPT_PENDING41_H

// Whether scheduling with register allocation applies to the procedure.
int cgv7nopt_IsSchedRalAppliedForProc(void* proc);
// 60 with position-independent code, else 20.
int cgv7nopt_GetLongBranchFactor();
// Estimated bytes of the procedure's code.
long cgv7nopt_GetProcSize(void* proc);
// Stores 0 through each flag address that is not null and returns the procedure.
void* cgv7nopt_InitHWBug75842Flags(void* proc, int* flag1, int* flag2, int* flag3);
// The execution-unit tables of the placement rules.
void cgv7nopt_InitUnits();

#endif
