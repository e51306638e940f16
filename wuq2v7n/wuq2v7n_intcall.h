// Calls of run-time routines by name from the primitive sequences: the routine's symbol, its
// arguments and its result.
#ifndef VYQ_WUQ2V7N_WUQ2V7N_INTCALL_H
#define VYQ_WUQ2V7N_WUQ2V7N_INTCALL_H

#include "irv7n/irv7n_ir.h"

// A call of the routine with the arguments, their classes and the result's class (null: none);
// by_ref tells, bit per argument and bit 7 for the result, which are passed by reference.
// Returns the call operation.
irv7n_Oper_r* wuq2v7n_MakeInternalCall(const char* routine, const irv7n_Operand_r* args, const void* const* classes,
                                       int nargs, unsigned by_ref, const void* result_class,
                                       irv7n_Operand_r* result, unsigned given);

#endif
