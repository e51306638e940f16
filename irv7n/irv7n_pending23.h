// Operation fields the control-flow graph reads before the irv7n record gives them a settled
// place: a branch's probability class and the global-entry flag of a block start.
#ifndef VYQ_IRV7N_IRV7N_PENDING23_H
#define VYQ_IRV7N_IRV7N_PENDING23_H

#include "irv7n/irv7n_ir.h"

// 3 bits of a branch's attribute word: 0 stands for 0.5, 1 for 0, 2 for 0.1, 3 for 0.9, 4 for 1.
unsigned irv7n_GetOperBranchProbClass(const irv7n_Oper_r* branch);
void irv7n_SetOperBranchProbClass(irv7n_Oper_r* branch, unsigned cls);
// Control may enter the block at its start from outside the procedure's flow (after a call
// that returns twice).
bool irv7n_IsOperGlobalEntry(const irv7n_Oper_r* start);
void irv7n_SetOperGlobalEntry(irv7n_Oper_r* start, bool on);

#endif
