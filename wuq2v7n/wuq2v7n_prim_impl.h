// The two implementation levels under the primitives: the SPARC one, which does what the target
// does its own way and forwards the rest, and the generic one, which makes one operation for
// 32 and 64 bits and expands everything else.
#ifndef VYQ_WUQ2V7N_WUQ2V7N_PRIM_IMPL_H
#define VYQ_WUQ2V7N_WUQ2V7N_PRIM_IMPL_H

#include "wuq2v7n/wuq2v7n_prim.h"

#define WUQ2V7N_IMPL2(p, x) void wuq2v7n_##p##_Make##x(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag);
#define WUQ2V7N_BOTH2(x) WUQ2V7N_IMPL2(sparc, x) WUQ2V7N_IMPL2(stub, x)
WUQ2V7N_BOTH2(IADD)
WUQ2V7N_BOTH2(ISUB)
WUQ2V7N_BOTH2(IMUL)
WUQ2V7N_BOTH2(SDIV)
WUQ2V7N_BOTH2(UDIV)
WUQ2V7N_BOTH2(SMOD)
WUQ2V7N_BOTH2(UMOD)
WUQ2V7N_BOTH2(AND)
WUQ2V7N_BOTH2(OR)
WUQ2V7N_BOTH2(XOR)
WUQ2V7N_BOTH2(SLL)
WUQ2V7N_BOTH2(SRL)
WUQ2V7N_BOTH2(SRA)
WUQ2V7N_BOTH2(IEQ)
WUQ2V7N_BOTH2(INEQ)
WUQ2V7N_BOTH2(SLES)
WUQ2V7N_BOTH2(ULES)
WUQ2V7N_BOTH2(SLESEQ)
WUQ2V7N_BOTH2(ULESEQ)
WUQ2V7N_BOTH2(SGRT)
WUQ2V7N_BOTH2(UGRT)
WUQ2V7N_BOTH2(SGRTEQ)
WUQ2V7N_BOTH2(UGRTEQ)
WUQ2V7N_IMPL2(stub, FCOPYSIGN)
WUQ2V7N_IMPL2(stub, FMIN)
WUQ2V7N_IMPL2(stub, FMAX)
WUQ2V7N_IMPL2(stub, SMIN)
WUQ2V7N_IMPL2(stub, UMIN)
WUQ2V7N_IMPL2(stub, SMAX)
WUQ2V7N_IMPL2(stub, UMAX)
WUQ2V7N_IMPL2(sparc, FADD)
WUQ2V7N_IMPL2(sparc, FSUB)
WUQ2V7N_IMPL2(sparc, FMUL)
WUQ2V7N_IMPL2(sparc, FDIV)
WUQ2V7N_IMPL2(sparc, FEQ)
WUQ2V7N_IMPL2(sparc, FNEQ)
WUQ2V7N_IMPL2(sparc, FLES)
WUQ2V7N_IMPL2(sparc, FLESEQ)
WUQ2V7N_IMPL2(sparc, FGRT)
WUQ2V7N_IMPL2(sparc, FGRTEQ)
WUQ2V7N_IMPL2(sparc, SilentFLES)
WUQ2V7N_IMPL2(sparc, SilentFLESEQ)
WUQ2V7N_IMPL2(sparc, SilentFGRT)
WUQ2V7N_IMPL2(sparc, SilentFGRTEQ)
WUQ2V7N_IMPL2(sparc, SilentFLESGRT)
WUQ2V7N_IMPL2(sparc, SilentFUO)
#undef WUQ2V7N_BOTH2
#undef WUQ2V7N_IMPL2

void wuq2v7n_stub_MakeIABS(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag);
#define WUQ2V7N_BITCOUNT(x)                                                                       \
    void wuq2v7n_sparc_Make##x(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag);              \
    void wuq2v7n_stub_Make##x(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag);
WUQ2V7N_BITCOUNT(POPCOUNT)
WUQ2V7N_BITCOUNT(PARITY)
WUQ2V7N_BITCOUNT(FFS)
WUQ2V7N_BITCOUNT(CLZ)
WUQ2V7N_BITCOUNT(CTZ)
WUQ2V7N_BITCOUNT(CLRSB)
WUQ2V7N_BITCOUNT(ISNAN)
WUQ2V7N_BITCOUNT(ISFINITE)
#undef WUQ2V7N_BITCOUNT
void wuq2v7n_sparc_MakeNOT(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag);
void wuq2v7n_sparc_MakeBSWAP16(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag);
void wuq2v7n_sparc_MakeBSWAP32(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag);
void wuq2v7n_sparc_MakeBSWAP64(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag);
void wuq2v7n_sparc_MakeSIGNBIT(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag);
void wuq2v7n_sparc_MakeISINF(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag);
void wuq2v7n_sparc_MakeISINFSIGN(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag);
void wuq2v7n_sparc_MakeISNORMAL(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag);
void wuq2v7n_sparc_MakeFNEG(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag);
void wuq2v7n_sparc_MakeFABS(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag);
void wuq2v7n_sparc_MakeFSQRT(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag);
void wuq2v7n_sparc_MakeMERGE(wuq2v7n_Src_t a, wuq2v7n_Src_t b, wuq2v7n_Src_t c, irv7n_Operand_r* dst,
                             unsigned flag);
void wuq2v7n_sparc_MakePREFETCH(wuq2v7n_Src_t addr, unsigned write, unsigned locality);
void wuq2v7n_sparc_MakeStackALLOC(wuq2v7n_Src_t size, irv7n_Operand_r* dst, unsigned flag);
void wuq2v7n_sparc_MakeStackDEALLOC(wuq2v7n_Src_t size);
void wuq2v7n_sparc_MakeNumericCONST(irv7n_Operand_r* dst, void* constant, const void* cls);
void wuq2v7n_sparc_MakeMOVE(wuq2v7n_Src_t src, const void* cls, irv7n_Operand_r* dst, unsigned flag);

#endif
