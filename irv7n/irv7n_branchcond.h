// Branch conditions of SPARC branches: the machine condition, operand width and floating flag a
// guarded branch gets from the compare that computes its predicate and the predicate's sense.
#ifndef VYQ_IRV7N_IRV7N_BRANCHCOND_H
#define VYQ_IRV7N_IRV7N_BRANCHCOND_H

#include "irv7n/irv7n_ir.h"

// 1 "ba" ... 21 "bpos"; floating conditions print with an "f" in front.
typedef unsigned irv7n_BranchCondition_t;
// 1 a 32-bit compare, 2 otherwise, 0 for a branch without a compare.
typedef unsigned irv7n_BranchCondFormat_t;

// The mnemonic of a condition, without the floating "f".
const char* irv7n_GetBranchConditionMnemonic(irv7n_BranchCondition_t cond);
void irv7n_GetBranchConditionByCmpOper(const irv7n_Oper_r* cmp, const irv7n_Oper_r* branch,
                                       irv7n_BranchCondition_t* cond,
                                       irv7n_BranchCondFormat_t* format, unsigned* floating);
void irv7n_AssignConditionToBranch(irv7n_Oper_r* branch, const irv7n_Oper_r* cmp);
irv7n_BranchCondition_t irv7n_GetBranchCond(const irv7n_Oper_r* branch);
irv7n_BranchCondFormat_t irv7n_GetBranchCondFormat(const irv7n_Oper_r* branch);
bool irv7n_IsBranchFloat(const irv7n_Oper_r* branch);

#endif
