// Operands the translators speak in: the halves of values twice as wide as a register, operations
// split into operations on halves, scratch registers, register overlaps and special literals.
#ifndef VYQ_WUQ2V7N_WUQ2V7N_OPERAND_H
#define VYQ_WUQ2V7N_WUQ2V7N_OPERAND_H

#include <cstdint>

#include "irv7n/irv7n_ir.h"

// An integer literal of the format (4, 8 bytes) holding v; a register operand of a kind.
irv7n_Operand_r wuq2v7n_IntLit(uint64_t v, unsigned format);
irv7n_Operand_r wuq2v7n_RegOperand(unsigned kind, int num, unsigned format);

// Half 0 is the more significant half: the lower register number, the lower address, the upper
// bits of a literal. Format 10 counts as 16.
void wuq2v7n_MakeHalfOperand(const irv7n_Operand_r* a, irv7n_Operand_r* half, unsigned which);
// The two names on halves 0 and 1 of the sources (as many as the first name takes) into the
// halves of the result; a result not given is a new register twice the first name's format.
void wuq2v7n_Split2ArithOper(unsigned first, unsigned second, const irv7n_Operand_r* sources,
                             irv7n_Operand_r* result, unsigned given);
// Unless given, the operand becomes a new virtual register of the format (floating when asked).
unsigned wuq2v7n_InitScratch(irv7n_Operand_r* a, unsigned given, unsigned format, unsigned is_float);
// Whether two SPARC register operands of one kind share a register.
bool wuq2v7n_IsOperandsOverlaps(const irv7n_Operand_r* a, const irv7n_Operand_r* b);
// A literal of positive infinity in the floating class of the format (4, 8; others 16 bytes).
void wuq2v7n_CreateLitInf(irv7n_Operand_r* a, unsigned format);
// A new 16-byte register holding upper:lower, made by two moves (64-bit build only).
void wuq2v7n_InitLitHostInt128(irv7n_Operand_r* a, uint64_t upper, uint64_t lower);

#endif
