// The code generator as the main flow starts it: its options, the per-procedure set-up and
// close of its own pipeline, the lighter set-up for borrowed schedulers, and its shared flags.
#ifndef VYQ_TARGET_CGV7NOPT_INIT_H
#define VYQ_TARGET_CGV7NOPT_INIT_H

#include <cstdint>

struct hash_Table_r;

// Bit 31: trace the block scheduler; bit 30: the second dump flag. Both cleared per procedure.
extern uint32_t cgv7nopt_Options;
extern int cgv7nopt_IsLastFinalSched;
extern int cgv7nopt_IsSchedRalWillBeEnabled;
extern int cgv7nopt_MaxRegsNumUsedInProlog;
extern int cgv7nopt_NeedSPForCall;
extern int cgv7nopt_NeedFPForLocals;
extern hash_Table_r* cgv7nopt_CFGNodeIrv7nWITable;

// Procedure state flags the set-up and close write.
inline constexpr int CGV7NOPT_PROC_SCHED_ATTRS = 39;
inline constexpr int CGV7NOPT_PROC_CLOSED = 42;
inline constexpr int CGV7NOPT_PROC_LARGE = 99;

// Once per run: the execution units.
void cgv7nopt_Init();
// Clears the per-procedure dump and trace bits of cgv7nopt_Options.
void cgv7nopt_ResetProcDumpPrintOptions(void* proc);

// The scheduling-attribute slot of every operation of the form, zeroed, and its release.
void cgv7nopt_InitData(void* ir);
void cgv7nopt_FreeData();

// Installed for operation creation between the set-up and the close: a new operation of a
// procedure that keeps scheduling attributes gets them at once.
void cgv7nopt_CreateOperSchedAttrCorr(void* oper, void* partner);

#endif
