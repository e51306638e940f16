// Conversions between integer widths (literals at compile time), between predicates and
// integers, and the refused ones.
#ifndef VYQ_WUQ2V7N_WUQ2V7N_CONV_H
#define VYQ_WUQ2V7N_WUQ2V7N_CONV_H

#include "wuq2v7n/wuq2v7n_prim.h"

// 1 where the predicate holds, else 0, in an integer of the format.
void wuq2v7n_MakeB2I(wuq2v7n_Src_t p, unsigned format, irv7n_Operand_r* dst, unsigned flag);
// The predicate a != 0.
void wuq2v7n_MakeI2B(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag);
// Integer to integer, from and to in bytes (1, 2, 4, 8, 16), signed telling the source's sign.
void wuq2v7n_MakeITOI(unsigned from, unsigned to, unsigned is_signed, wuq2v7n_Src_t src, irv7n_Operand_r* dst,
                      unsigned flag);
// When from < to, op becomes its value widened to `to` bytes.
void wuq2v7n_MakeIntegerPROMOTE(irv7n_Operand_r* op, unsigned from, unsigned to, unsigned is_signed);
// Integer to floating of the format (4, 8, 16; 10 refused), signed or unsigned source.
void wuq2v7n_MakeITOF(wuq2v7n_Src_t src, unsigned format, irv7n_Operand_r* dst, unsigned flag);
void wuq2v7n_MakeUTOF(wuq2v7n_Src_t src, unsigned format, irv7n_Operand_r* dst, unsigned flag);
// Floating to signed or unsigned integer of the format, truncating toward zero.
void wuq2v7n_MakeFTOItr(wuq2v7n_Src_t src, unsigned format, irv7n_Operand_r* dst, unsigned flag);
void wuq2v7n_MakeFTOUtr(wuq2v7n_Src_t src, unsigned format, irv7n_Operand_r* dst, unsigned flag);
// Floating to floating of the format (4, 8, 16; 10 refused, and from 16 only to 4 or 8).
void wuq2v7n_MakeFTOF(wuq2v7n_Src_t src, unsigned format, irv7n_Operand_r* dst, unsigned flag);
// Rounding to nearest is not supported: always an internal error.
void wuq2v7n_MakeFTOInear(wuq2v7n_Src_t src, unsigned format, irv7n_Operand_r* dst, unsigned flag);
// The bit field of a: offset and length in bits, zero- or sign-extended.
void wuq2v7n_MakeRegGETFIELD(unsigned offset, unsigned length, unsigned is_signed, wuq2v7n_Src_t a,
                             irv7n_Operand_r* dst, unsigned flag);
// The per-width integer conversions.
#define WUQ2V7N_ITOI(x) void wuq2v7n_Make##x(wuq2v7n_Src_t src, irv7n_Operand_r* dst, unsigned flag);
WUQ2V7N_ITOI(I1TOIS)
WUQ2V7N_ITOI(U1TOIS)
WUQ2V7N_ITOI(I2TOIS)
WUQ2V7N_ITOI(U2TOIS)
WUQ2V7N_ITOI(I1TOID)
WUQ2V7N_ITOI(U1TOID)
WUQ2V7N_ITOI(I2TOID)
WUQ2V7N_ITOI(U2TOID)
WUQ2V7N_ITOI(ISTOID)
WUQ2V7N_ITOI(USTOID)
WUQ2V7N_ITOI(IDTOIS)
WUQ2V7N_ITOI(IDTOIQ)
WUQ2V7N_ITOI(UDTOIQ)
WUQ2V7N_ITOI(IQTOIS)
WUQ2V7N_ITOI(IQTOID)
#undef WUQ2V7N_ITOI

#endif
