// The generic expansions that need halves or internal control flow: 128-bit integer arithmetic,
// shifts and compares, minimum and maximum.
#ifndef VYQ_WUQ2V7N_WUQ2V7N_STUB_WIDE_H
#define VYQ_WUQ2V7N_WUQ2V7N_STUB_WIDE_H

#include "wuq2v7n/wuq2v7n_prim.h"

// Addition (is_sub 0) or subtraction of 128-bit integers through their 64-bit halves.
void wuq2v7n_stub_MakeAddSubQ(bool is_sub, wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag);
void wuq2v7n_stub_MakeMulQ(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag);
// The 64-bit operation name on both halves.
void wuq2v7n_stub_MakeLogicQ(unsigned name, wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag);
// Shifts of a 128-bit value by a 128-bit count: kind 0 left, 1 logical right, 2 arithmetic right.
void wuq2v7n_stub_MakeShiftQ(unsigned kind, wuq2v7n_Src_t a, wuq2v7n_Src_t count, irv7n_Operand_r* dst, unsigned flag);
// The compares of 128-bit integers, by the primitive they stand for.
enum wuq2v7n_CmpQ_t : unsigned {
    WUQ2V7N_CMPQ_EQ,
    WUQ2V7N_CMPQ_NE,
    WUQ2V7N_CMPQ_SLES,
    WUQ2V7N_CMPQ_ULES,
    WUQ2V7N_CMPQ_SLESEQ,
    WUQ2V7N_CMPQ_ULESEQ,
    WUQ2V7N_CMPQ_SGRT,
    WUQ2V7N_CMPQ_UGRT,
    WUQ2V7N_CMPQ_SGRTEQ,
    WUQ2V7N_CMPQ_UGRTEQ,
};
void wuq2v7n_stub_MakeCmpQ(wuq2v7n_CmpQ_t cmp, wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag);
// Bit fields of 128-bit values: every constant is loaded into a 128-bit register.
void wuq2v7n_stub_MakeGetFieldQ(unsigned offset, unsigned length, unsigned is_signed, wuq2v7n_Src_t a,
                                irv7n_Operand_r* dst, unsigned flag);
void wuq2v7n_stub_MakeInsFieldQ(unsigned offset, unsigned length, wuq2v7n_Src_t base, wuq2v7n_Src_t value,
                                irv7n_Operand_r* dst, unsigned flag);
// Minimum or maximum by a compare and two branches; `less` is the compare a < b (or a > b).
typedef void (*wuq2v7n_Cmp_t)(wuq2v7n_Src_t, wuq2v7n_Src_t, irv7n_Operand_r*, unsigned);
void wuq2v7n_stub_MakeMinMax(wuq2v7n_Cmp_t cmp, bool is_float, wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst,
                             unsigned flag);

#endif
