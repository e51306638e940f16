// The generic level of the primitives: one operation for 32 and 64 bits, expansions of the rest
// made of primitives again, so that each piece passes the peephole.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7nopt_operands.h"
#include "support/arith/const.h"
#include "support/ice.h"
#include "support/pending.h"
#include "wuq2v7n/wuq2v7n_maker.h"
#include "wuq2v7n/wuq2v7n_prim_impl.h"

#define N(x) IRV7N_OP_##x

static unsigned Format(wuq2v7n_Src_t a) { return irv7n_GetOperandFormat(a); }

static irv7n_Operand_r IntLit(uint64_t v, unsigned format)
{
    irv7n_Operand_r x;
    irv7nopt_InitOperandByConst(&x, const_MakeIntConst(format * 8, v), format);
    return x;
}

static void Make2(unsigned name, wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    irv7n_Operand_r src[2] = {*a, *b};
    wuq2v7n_MakeOper(name, src, nullptr, dst, flag, WUQ2V7N_GUARD_KEEP);
}

// The 32-bit form for 4 bytes, the 64-bit one otherwise; 16 bytes is not built yet.
static unsigned ByWidth(wuq2v7n_Src_t a, unsigned s, unsigned d, const char* wide)
{
    unsigned f = Format(a);
    if (f == 16) VYQ_PENDING(wide);
    return f == 4 ? s : d;
}

#define ONE_OPER(x, s, d, wide)                                                                   \
    void wuq2v7n_stub_Make##x(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag) \
    {                                                                                             \
        Make2(ByWidth(a, N(s), N(d), wide), a, b, dst, flag);                                     \
    }
ONE_OPER(IADD, ADDs, ADDd, "128-bit wuq2v7n_stub_MakeIADD")
ONE_OPER(ISUB, SUBs, SUBd, "128-bit wuq2v7n_stub_MakeISUB")
ONE_OPER(IMUL, MULs, MULd, "128-bit wuq2v7n_stub_MakeIMUL")
ONE_OPER(SDIV, SDIVs, SDIVd, "128-bit wuq2v7n_stub_MakeSDIV")
ONE_OPER(UDIV, UDIVs, UDIVd, "128-bit wuq2v7n_stub_MakeUDIV")
ONE_OPER(AND, ANDs, ANDd, "128-bit wuq2v7n_stub_MakeAND")
ONE_OPER(OR, ORs, ORd, "128-bit wuq2v7n_stub_MakeOR")
ONE_OPER(XOR, XORs, XORd, "128-bit wuq2v7n_stub_MakeXOR")
#undef ONE_OPER

// A literal count is reduced modulo the width; a count in a register is used as it is.
static void MakeShift(unsigned s, unsigned d, wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst,
                      unsigned flag)
{
    unsigned f = Format(a);
    if (f == 16) VYQ_PENDING("128-bit wuq2v7n_stub_MakeSLLSRLSRA");
    irv7n_Operand_r count = *b;
    if (irv7n_GetOperandType(b) == IRV7N_OPND_CONST) {
        VYQ_CHECK(f == 4 || f == 8, "literal shift of a 4 or 8-byte value");
        count = IntLit(const_GetIntConstZExtValue(b->value.constant) % (f * 8), f);
    }
    Make2(f == 4 ? s : d, a, &count, dst, flag);
}

void wuq2v7n_stub_MakeSLL(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    MakeShift(N(SHLs), N(SHLd), a, b, dst, flag);
}
void wuq2v7n_stub_MakeSRL(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    MakeShift(N(SHRs), N(SHRd), a, b, dst, flag);
}
void wuq2v7n_stub_MakeSRA(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    MakeShift(N(SARs), N(SARd), a, b, dst, flag);
}

// The remainder as a - (a / b) * b; a division by zero leaves its quotient as the answer.
static void MakeMod(bool is_signed, wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    if (Format(a) == 16) VYQ_PENDING(is_signed ? "__modti3 call" : "__umodti3 call");
    irv7n_Operand_r q, t;
    if (is_signed) wuq2v7n_MakeSDIV(a, b, &q, 0);
    else wuq2v7n_MakeUDIV(a, b, &q, 0);
    // The 32-bit divisions write a 64-bit register; the quotient is read at the dividend's width.
    if (!irv7n_IsOperandConst(&q)) irv7n_SetOperandFormat(&q, Format(a));
    if (irv7n_GetOperandType(b) == IRV7N_OPND_CONST && const_CmpWithZero(b->value.constant, 0) == 0) {
        wuq2v7n_MakeMOVE(&q, nullptr, dst, flag);
        return;
    }
    wuq2v7n_MakeIMUL(&q, b, &t, 0);
    wuq2v7n_MakeISUB(a, &t, dst, flag);
}

void wuq2v7n_stub_MakeSMOD(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    MakeMod(true, a, b, dst, flag);
}
void wuq2v7n_stub_MakeUMOD(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    MakeMod(false, a, b, dst, flag);
}

// A compare delivers its condition register; the flipped forms are the same compare whose
// branch is taken when it fails.
static void MakeCmp(unsigned s, unsigned d, bool flip, wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst,
                    unsigned flag)
{
    if (Format(a) == 16) VYQ_PENDING("128-bit integer compares");
    Make2(Format(a) == 4 ? s : d, a, b, dst, flag);
    if (flip) irv7n_SetOperandPredctPatn(dst, irv7n_GetOperandPredctPatn(dst) ^ 1u);
}

#define CMP(x, s, d, flip)                                                                        \
    void wuq2v7n_stub_Make##x(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag) \
    {                                                                                             \
        MakeCmp(N(s), N(d), flip, a, b, dst, flag);                                               \
    }
CMP(IEQ, CMPEs, CMPEd, false)
CMP(INEQ, CMPEs, CMPEd, true)
CMP(SLES, CMPLs, CMPLd, false)
CMP(ULES, CMPBs, CMPBd, false)
CMP(SLESEQ, CMPLEs, CMPLEd, false)
CMP(ULESEQ, CMPBEs, CMPBEd, false)
CMP(SGRT, CMPLEs, CMPLEd, true)
CMP(UGRT, CMPBEs, CMPBEd, true)
CMP(SGRTEQ, CMPLs, CMPLd, true)
CMP(UGRTEQ, CMPBs, CMPBd, true)
#undef CMP

void wuq2v7n_stub_MakeIABS(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag)
{
    irv7n_Operand_r zero = IntLit(0, Format(a));
    irv7n_Operand_r n, c;
    wuq2v7n_MakeISUB(&zero, a, &n, 0);
    wuq2v7n_MakeSLES(a, &zero, &c, 0);
    wuq2v7n_MakeMERGE(a, &n, &c, dst, flag);
}

// VYQ_PENDING("wuq2v7n_stub_MakeSMIN"): the branches between labels come with the control
// transfers of the second translation issue.
void wuq2v7n_stub_MakeSMIN(wuq2v7n_Src_t, wuq2v7n_Src_t, irv7n_Operand_r*, unsigned)
{
    VYQ_PENDING("wuq2v7n_stub_MakeSMIN");
}
void wuq2v7n_stub_MakeUMIN(wuq2v7n_Src_t, wuq2v7n_Src_t, irv7n_Operand_r*, unsigned)
{
    VYQ_PENDING("wuq2v7n_stub_MakeUMIN");
}
void wuq2v7n_stub_MakeSMAX(wuq2v7n_Src_t, wuq2v7n_Src_t, irv7n_Operand_r*, unsigned)
{
    VYQ_PENDING("wuq2v7n_stub_MakeSMAX");
}
void wuq2v7n_stub_MakeUMAX(wuq2v7n_Src_t, wuq2v7n_Src_t, irv7n_Operand_r*, unsigned)
{
    VYQ_PENDING("wuq2v7n_stub_MakeUMAX");
}
