// Branches to irv7n labels made directly by the translation (forward labels of expansions and
// loops), conditional on a predicate or not.
#ifndef VYQ_WUQ2V7N_WUQ2V7N_BRANCH_H
#define VYQ_WUQ2V7N_WUQ2V7N_BRANCH_H

#include "irv7n/irv7n_ir.h"

// A BRANCH to the label's block after last_oper: guarded by the condition when one is given
// (guard mode 1), unconditional otherwise (mode 0). Returns the branch.
irv7n_Oper_r* wuq2v7n_MakeBranchToIRV7NLabel(irv7n_Oper_r* label, const irv7n_Operand_r* condition);

#endif
