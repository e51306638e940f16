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

struct cgv7nopt_WI_t;
#include "irv7n/irv7n_ir.h"

// Placement rules: whether the group's units admit the operation, whether its type waits for a
// later group, and the placement itself (1 placed).
int cgv7nopt_IsOperSchedAllowedByUnit(const irv7n_Oper_r* oper, const cgv7nopt_WI_t* wi);
int cgv7nopt_IsOperToPostponeByTypeForCurWI(const irv7n_Oper_r* oper, const cgv7nopt_WI_t* wi);
int cgv7nopt_SchedOper(irv7n_Oper_r* oper, void* node);
// The delay-slot filler of the block's control transfer, and its choice.
extern irv7n_Oper_r* cgv7nopt_DelaySlotOp;
void cgv7nopt_FindOperForDelaySlot(void* node);
// The loop-carried register delay test of a candidate (1: no violation).
int cgv7nopt_IsBackDelayCorrect(const irv7n_Oper_r* oper);
// The allocator's preparation of a candidate's operands (nonzero: they have registers).
int cgv7nopt_PrepareOperArgs(irv7n_Oper_r* oper);

#endif
