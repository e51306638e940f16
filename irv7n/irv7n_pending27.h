// Questions of the optimiser base on operations that the control-flow graph's loop properties
// need before their issue builds them: the least versions.
#ifndef VYQ_IRV7N_IRV7N_PENDING27_H
#define VYQ_IRV7N_IRV7N_PENDING27_H

#include "irv7n/irv7n_ir.h"

// Whether the operation may be given a guarding predicate: not when it is guarded already, is a
// format or phi operation, or defines a predicate.
int irv7nopt_IsOperCanBeSetPredct(const irv7n_Oper_r* op);

#endif
