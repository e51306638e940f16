// Conversions between predicates and integers, and the low 64 bits of a 128-bit integer.
#ifndef VYQ_WUQ2V7N_WUQ2V7N_CONV_H
#define VYQ_WUQ2V7N_WUQ2V7N_CONV_H

#include "wuq2v7n/wuq2v7n_prim.h"

// 1 where the predicate holds, else 0, in an integer of the format.
void wuq2v7n_MakeB2I(wuq2v7n_Src_t p, unsigned format, irv7n_Operand_r* dst, unsigned flag);
// The predicate a != 0.
void wuq2v7n_MakeI2B(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag);
// The low 64 bits of a 128-bit integer.
void wuq2v7n_MakeIQTOID(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag);

#endif
