// Expansion of moves of constants and symbol addresses that SPARC cannot set in one instruction:
// SETHI with OR or XOR of the low part, 64-bit sequences, low bits folded into the users, and
// floating constants loaded from read-only data.
#ifndef VYQ_TARGET_EXP_CONSTMOV_H
#define VYQ_TARGET_EXP_CONSTMOV_H

#include "irv7n/irv7n_ir.h"
#include "target/exp_frame.h"

// Each returns 1 when it expanded the move, 0 when the move stays as it is.
int exp_ExpandMovS(irv7n_Oper_r* op, exp_PhaseData_t pd);
int exp_ExpandV9ConstMovD(irv7n_Oper_r* op, exp_PhaseData_t pd);
int exp_ExpandV9AddrLitMovD(irv7n_Oper_r* op, exp_PhaseData_t pd);
// 1 when every use of the move took the constant's low 10 bits into its own immediate.
int exp_TryPushConstLowBits(irv7n_Oper_r* op, exp_PhaseData_t pd);
// FMOVs, FMOVd: a constant becomes a load of a new ".LCO.<n>" object of read-only data holding
// its big-endian image (1); a register move the machine description cannot issue goes in 32-bit
// halves (1); any other register move stays (0).
int exp_ExpandFMOVBySparcMdes(irv7n_Oper_r* op, exp_PhaseData_t pd);
// A static ".LCO.<n>" object of the module and its read-only data symbol of bytes (4 or 8)
// holding the constant's target image, laid out at the symbol.
void* exp_NewReadOnlyConstObj(exp_PhaseData_t pd, void* c, unsigned bytes);
// The collected floating-constant moves of the phase data's lists become loads of arrays of their
// constants (1024 single-precision or 64 other elements each, one ".LCO.<n>" array per chunk)
// whose addresses are computed right after the entry operation, which dominates every move.
void exp_OptimizeFloatConstsUsage(exp_PhaseData_t pd, irv7n_Oper_r* entry);

#endif
