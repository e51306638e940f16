// The SPARC hooks the operation maker calls: the target's own sequences for an operation and its
// last look at an operation before it is made.
#ifndef VYQ_WUQ2V7N_WUQ2V7N_SPARC_HOOKS_H
#define VYQ_WUQ2V7N_WUQ2V7N_SPARC_HOOKS_H

#include "irv7n/irv7n_ir.h"

// 1 when the hook made the operation (or its replacement) itself, 0 when the maker is to.
unsigned wuq2v7n_sparc_MakeOper(unsigned name, const irv7n_Operand_r* sources,
                                const irv7n_Operand_r* predicate, irv7n_Operand_r* result,
                                unsigned given, unsigned guard);
void wuq2v7n_sparc_PrepareMakeOper(unsigned name, irv7n_Operand_r* sources, irv7n_Operand_r* result);

#endif
