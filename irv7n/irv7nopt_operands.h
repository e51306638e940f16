// The optimiser's side of operands: the per-format register counters that follow an operand's
// format, and the loop register generation that a type-10 register carries.
#ifndef VYQ_IRV7N_IRV7NOPT_OPERANDS_H
#define VYQ_IRV7N_IRV7NOPT_OPERANDS_H

#include "irv7n/irv7n_ir.h"

// Moves the operand's register from the old format's counters to the new one's.
void irv7nopt_CorrectOperandFormatCounters(irv7n_Operand_r* a, unsigned old_format,
                                           unsigned new_format, unsigned is_def);
int irv7nopt_GetArgLoopRegGen(const irv7n_Operand_r* a);
// Use and definition counts of an operand's register.
void irv7nopt_IncrOperandNumUse(const irv7n_Operand_r* a);
void irv7nopt_IncrOperandNumDef(const irv7n_Operand_r* a);
// Tells the phases' correctors of a change of the given transform type to an operation.
void irv7nopt_ActivateTransformCorrectors(irv7n_Oper_r* oper, unsigned type);
// Returns a temporary operand to its IR's temporary pool.
void irv7nopt_DeleteTempOperand(irv7n_Operand_r* a);

#endif
