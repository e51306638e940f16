// Vector-operation descriptors (register width, element sizes, lanes) and the table of operation
// pairs that the processor models execute as one combined operation.
#ifndef VYQ_IRV7N_IRV7N_VECTCOMB_H
#define VYQ_IRV7N_IRV7N_VECTCOMB_H

#include "irv7n/irv7n_ir.h"

// Both filled once by irv7n_Init.
void irv7n_InitVectOpDescrTable();
void irv7n_InitCombOperTable();
unsigned irv7n_GetVectOpDescr(unsigned name);
unsigned irv7nopt_GetVectOperArg1ElemSize(const irv7n_Oper_r* oper);
unsigned irv7nopt_GetVectOperArg2ElemSize(const irv7n_Oper_r* oper);
unsigned irv7nopt_GetVectOperResElemSize(const irv7n_Oper_r* oper);
// 0 for a name that is no vector operation.
unsigned irv7nopt_GetVectOperMinParallelism(const irv7n_Oper_r* oper);
unsigned irv7nopt_GetVectOperMaxParallelism(const irv7n_Oper_r* oper);
// The combined operation of a producer and the consumer of its result under the current
// processor mode; 0 when they do not combine.
unsigned irv7n_OperNameCombOpName(unsigned first, unsigned second);

#endif
