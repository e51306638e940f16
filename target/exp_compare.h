// Expansion of compares without a SPARC instruction of their own: a compare of known outcome
// becomes a supported compare of the zero register, a 64-bit one compares 32-bit halves.
#ifndef VYQ_TARGET_EXP_COMPARE_H
#define VYQ_TARGET_EXP_COMPARE_H

#include "irv7n/irv7n_ir.h"
#include "target/exp_frame.h"

// Each returns 1: the compare is replaced.
int exp_ExpandConstPredctByMDes(irv7n_Oper_r* op, exp_PhaseData_t pd);
// Without optimisation x < 0 reads x's high half alone; every other 64-bit compare splits its node
// so that the low halves are compared only where the high ones are equal, the paths meeting again
// in front of the rest of the node (exp_NeedCorrectProfile is set).
int exp_ExpandSparcCMPd(irv7n_Oper_r* op, exp_PhaseData_t pd);

#endif
