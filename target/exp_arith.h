// Expansion of integer macro operations without a SPARC V9 instruction: 32-bit division done in
// 64 bits, remainders, bit-field insertion, sign or zero extension to 64 bits, and merges.
#ifndef VYQ_TARGET_EXP_ARITH_H
#define VYQ_TARGET_EXP_ARITH_H

#include "irv7n/irv7n_ir.h"
#include "target/exp_frame.h"

// Each returns 1: these operations are always expanded.
int exp_ExpandV9DivS(irv7n_Oper_r* op, exp_PhaseData_t pd);
int exp_ExpandModOper(irv7n_Oper_r* op, exp_PhaseData_t pd);
int exp_ExpandInsfield(irv7n_Oper_r* op, exp_PhaseData_t pd);
int exp_ExpandSXT(irv7n_Oper_r* op, exp_PhaseData_t pd);
int exp_ExpandSXTLit(irv7n_Oper_r* op, exp_PhaseData_t pd);
// A merge of the same constant twice becomes a move (1); any other merge is left (0) for the
// conditional-move forms.
int exp_ExpandSparcMergeSameConst(irv7n_Oper_r* op, exp_PhaseData_t pd);
// A merge by conditional moves in the final expansion (1); 0 in the middle one, which leaves
// every merge but the same-constant one.
int exp_ExpandSparcMerge(irv7n_Oper_r* op, exp_PhaseData_t pd);
// The merge on a compare of a register with zero at argument z: a move and movrz (1).
int exp_ExpandSparcV9MergeWithZeroArg(irv7n_Oper_r* op, irv7n_Oper_r* k, int z, exp_PhaseData_t pd);
// The merge by a move and the condition-code move of k's name (1).
int exp_ExpandSparcV9MergeGeneral(irv7n_Oper_r* op, irv7n_Oper_r* k, exp_PhaseData_t pd);

#endif
