// Per-operation services on a schedule: whether an operation or node is scheduled, and whether
// all predecessors of an operation are, with the earliest half-cycle it may then issue.
#ifndef VYQ_TARGET_CGV7NOPT_SCHOPER_H
#define VYQ_TARGET_CGV7NOPT_SCHOPER_H

#include "irv7n/irv7n_ir.h"

// The graph marker value that means "no marker".
inline constexpr int CGV7NOPT_NO_MARKER = -32;

int cgv7nopt_IsNodeScheduled(const void* node);
// The operation's node is scheduled and the operation placed.
int cgv7nopt_IsOperSched(const irv7n_Oper_r* oper);
// 1 when every predecessor not carrying the marker is placed (counted by the pending count when
// another phase borrows the scheduler); the operation's time is then the earliest half-cycle
// that every dependence delay allows.
int cgv7nopt_CheckPredsScheduled(irv7n_Oper_r* oper, void* node, int marker);

#endif
