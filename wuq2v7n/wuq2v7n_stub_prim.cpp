// The generic level of the primitives: one operation for 32 and 64 bits, expansions of the rest
// made of primitives again, so that each piece passes the peephole.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_operiter.h"
#include "irv7n/irv7nopt_operands.h"
#include "support/arith/const.h"
#include "support/ice.h"
#include "support/pending.h"
#include "wuq/wuq_class.h"
#include "wuq2v7n/wuq2v7n_conv.h"
#include "wuq2v7n/wuq2v7n_intcall.h"
#include "wuq2v7n/wuq2v7n_maker.h"
#include "wuq2v7n/wuq2v7n_operand.h"
#include "wuq2v7n/wuq2v7n_prim_impl.h"
#include "wuq2v7n/wuq2v7n_stub_wide.h"

#define N(x) IRV7N_OP_##x

static unsigned Format(wuq2v7n_Src_t a) { return irv7n_GetOperandFormat(a); }

static void Make2(unsigned name, wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    irv7n_Operand_r src[2] = {*a, *b};
    wuq2v7n_MakeOper(name, src, nullptr, dst, flag, WUQ2V7N_GUARD_KEEP);
}

// The 32-bit form for 4 bytes, the 64-bit one otherwise.
static unsigned ByWidth(wuq2v7n_Src_t a, unsigned s, unsigned d) { return Format(a) == 4 ? s : d; }

static bool IsQuad(wuq2v7n_Src_t a) { return Format(a) == 16; }

void wuq2v7n_stub_MakeIADD(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    if (IsQuad(a)) wuq2v7n_stub_MakeAddSubQ(false, a, b, dst, flag);
    else Make2(ByWidth(a, N(ADDs), N(ADDd)), a, b, dst, flag);
}
void wuq2v7n_stub_MakeISUB(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    if (IsQuad(a)) wuq2v7n_stub_MakeAddSubQ(true, a, b, dst, flag);
    else Make2(ByWidth(a, N(SUBs), N(SUBd)), a, b, dst, flag);
}
void wuq2v7n_stub_MakeIMUL(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    if (IsQuad(a)) wuq2v7n_stub_MakeMulQ(a, b, dst, flag);
    else Make2(ByWidth(a, N(MULs), N(MULd)), a, b, dst, flag);
}
// 128-bit division and remainder are libgcc's, on the signed or unsigned 128-bit class.
static void CallQ(const char* routine, bool is_signed, wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst,
                  unsigned flag)
{
    const void* cls = wuq_FindClassInt(16, is_signed ? 1 : 0);
    irv7n_Operand_r args[2] = {*a, *b};
    const void* classes[2] = {cls, cls};
    wuq2v7n_MakeInternalCall(routine, args, classes, 2, 0, cls, dst, flag);
}

void wuq2v7n_stub_MakeSDIV(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    if (IsQuad(a)) {
        CallQ("__divti3", true, a, b, dst, flag);
        return;
    }
    Make2(ByWidth(a, N(SDIVs), N(SDIVd)), a, b, dst, flag);
}
void wuq2v7n_stub_MakeUDIV(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    if (IsQuad(a)) {
        CallQ("__udivti3", false, a, b, dst, flag);
        return;
    }
    Make2(ByWidth(a, N(UDIVs), N(UDIVd)), a, b, dst, flag);
}

// The logical operations take the 64-bit form on the halves of a 128-bit value; the 32-bit
// build has no 64-bit registers and splits an 8-byte value into its 32-bit halves.
static void MakeLogic(unsigned s, unsigned d, wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    unsigned f = Format(a);
#ifdef VYQ_FRIMO32
    if (f == 8) {
        wuq2v7n_stub_MakeLogicQ(s, a, b, dst, flag);
        return;
    }
#endif
    if (f == 16) wuq2v7n_stub_MakeLogicQ(d, a, b, dst, flag);
    else Make2(f == 4 ? s : d, a, b, dst, flag);
}
void wuq2v7n_stub_MakeAND(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    MakeLogic(N(ANDs), N(ANDd), a, b, dst, flag);
}
void wuq2v7n_stub_MakeOR(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    MakeLogic(N(ORs), N(ORd), a, b, dst, flag);
}
void wuq2v7n_stub_MakeXOR(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    MakeLogic(N(XORs), N(XORd), a, b, dst, flag);
}

// A literal count is reduced modulo the width; a count in a register is used as it is.
static void MakeShift(unsigned s, unsigned d, wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst,
                      unsigned flag)
{
    unsigned f = Format(a);
    if (f == 16) {
        wuq2v7n_stub_MakeShiftQ(s == N(SHLs) ? 0 : s == N(SHRs) ? 1 : 2, a, b, dst, flag);
        return;
    }
    irv7n_Operand_r count = *b;
    if (irv7n_GetOperandType(b) == IRV7N_OPND_CONST) {
        VYQ_CHECK(f == 4 || f == 8, "literal shift of a 4 or 8-byte value");
        count = wuq2v7n_IntLit(const_GetIntConstZExtValue(b->value.constant) % (f * 8), f);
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
    if (Format(a) == 16) {
        CallQ(is_signed ? "__modti3" : "__umodti3", is_signed, a, b, dst, flag);
        return;
    }
    irv7n_Operand_r q, t;
    if (is_signed) wuq2v7n_MakeSDIV(a, b, &q, 0);
    else wuq2v7n_MakeUDIV(a, b, &q, 0);
    // The 32-bit divisions write a 64-bit register: the quotient is its less significant half.
    if (!irv7n_IsOperandConst(&q) && Format(&q) == 2 * Format(a)) {
        irv7n_Operand_r wide = q;
        wuq2v7n_MakeHalfOperand(&wide, &q, 1);
    }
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
static void MakeCmp(unsigned s, unsigned d, bool flip, wuq2v7n_CmpQ_t q, wuq2v7n_Src_t a, wuq2v7n_Src_t b,
                    irv7n_Operand_r* dst, unsigned flag)
{
    if (IsQuad(a)) {
        wuq2v7n_stub_MakeCmpQ(q, a, b, dst, flag);
        return;
    }
    Make2(Format(a) == 4 ? s : d, a, b, dst, flag);
    if (flip) irv7n_SetOperandPredctPatn(dst, irv7n_GetOperandPredctPatn(dst) ^ 1u);
}

#define CMP(x, s, d, flip, q)                                                                     \
    void wuq2v7n_stub_Make##x(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag) \
    {                                                                                             \
        MakeCmp(N(s), N(d), flip, WUQ2V7N_CMPQ_##q, a, b, dst, flag);                             \
    }
CMP(IEQ, CMPEs, CMPEd, false, EQ)
CMP(INEQ, CMPEs, CMPEd, true, NE)
CMP(SLES, CMPLs, CMPLd, false, SLES)
CMP(ULES, CMPBs, CMPBd, false, ULES)
CMP(SLESEQ, CMPLEs, CMPLEd, false, SLESEQ)
CMP(ULESEQ, CMPBEs, CMPBEd, false, ULESEQ)
CMP(SGRT, CMPLEs, CMPLEd, true, SGRT)
CMP(UGRT, CMPBEs, CMPBEd, true, UGRT)
CMP(SGRTEQ, CMPLs, CMPLd, true, SGRTEQ)
CMP(UGRTEQ, CMPBs, CMPBd, true, UGRTEQ)
#undef CMP

void wuq2v7n_stub_MakeIABS(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag)
{
    irv7n_Operand_r zero = wuq2v7n_IntLit(0, Format(a));
    irv7n_Operand_r n, c;
    wuq2v7n_MakeISUB(&zero, a, &n, 0);
    wuq2v7n_MakeSLES(a, &zero, &c, 0);
    wuq2v7n_MakeMERGE(a, &n, &c, dst, flag);
}

// A floating minimum or maximum takes b also when the compare is unordered.
void wuq2v7n_stub_MakeFMIN(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    wuq2v7n_stub_MakeMinMax(wuq2v7n_MakeFLES, true, a, b, dst, flag);
}
void wuq2v7n_stub_MakeFMAX(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    wuq2v7n_stub_MakeMinMax(wuq2v7n_MakeFGRT, true, a, b, dst, flag);
}

// The magnitude of a with the sign of b, by integer masks on their bits (4 and 8 bytes).
void wuq2v7n_stub_MakeFCOPYSIGN(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    unsigned f = Format(a);
    if (f != 4 && f != 8) VYQ_PENDING("quad wuq2v7n_sparc_MakeFCOPYSIGN");
    irv7n_Operand_r ai, bi, t, s, r;
    const void* int_cls = wuq_FindClassInt(4, 1);
    wuq2v7n_MakeMOVE(a, int_cls, &ai, 0);
    wuq2v7n_MakeMOVE(b, int_cls, &bi, 0);
    uint64_t sign = f == 4 ? 0x80000000u : 0x8000000000000000ull;
    irv7n_Operand_r magnitude = wuq2v7n_IntLit(sign - 1, f), sign_bit = wuq2v7n_IntLit(sign, f);
    wuq2v7n_MakeAND(&ai, &magnitude, &t, 0);
    wuq2v7n_MakeAND(&bi, &sign_bit, &s, 0);
    wuq2v7n_MakeOR(&t, &s, &r, 0);
    wuq2v7n_MakeMOVE(&r, wuq_FindClassFloat(4), dst, flag);
}

void wuq2v7n_MakeFMA(wuq2v7n_Src_t a, wuq2v7n_Src_t b, wuq2v7n_Src_t c, irv7n_Operand_r* dst, unsigned flag)
{
    unsigned f = Format(a);
    const void* cls = wuq_FindClassFloat(f == 4 || f == 8 || f == 10 ? f : 16);
    irv7n_Operand_r args[3] = {*a, *b, *c};
    const void* classes[3] = {cls, cls, cls};
    wuq2v7n_MakeInternalCall(f == 4 ? "fmaf" : f == 8 ? "fma" : "fmal", args, classes, 3, 0, cls, dst, flag);
}

// ISNAN: unordered with itself; ISFINITE: |a| < infinity, quietly. Both give a 32-bit 1 or 0.
void wuq2v7n_stub_MakeISNAN(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag)
{
    irv7n_Operand_r u;
    wuq2v7n_MakeSilentFUO(a, a, &u, 0);
    wuq2v7n_MakeB2I(&u, 4, dst, flag);
}
void wuq2v7n_stub_MakeISFINITE(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag)
{
    irv7n_Operand_r t, inf, c;
    wuq2v7n_MakeFABS(a, &t, 0);
    wuq2v7n_CreateLitInf(&inf, Format(a));
    wuq2v7n_MakeSilentFLES(&t, &inf, &c, 0);
    wuq2v7n_MakeB2I(&c, 4, dst, flag);
}

// The field replaced: (value AND mask) shifted to the offset, OR the base with the field cleared.
void wuq2v7n_MakeRegINSFIELD(unsigned offset, unsigned length, wuq2v7n_Src_t base, wuq2v7n_Src_t value,
                             irv7n_Operand_r* dst, unsigned flag)
{
    unsigned f = Format(base);
    if (f == 16) {
        wuq2v7n_stub_MakeInsFieldQ(offset, length, base, value, dst, flag);
        return;
    }
    irv7n_Operand_r ops[3] = {*base, wuq2v7n_IntLit(irv7n_GetINSFDescrByParams(f, length, offset), f), *value};
    wuq2v7n_MakeOper(f == 4 ? N(INSFIELDs) : N(INSFIELDd), ops, nullptr, dst, flag, WUQ2V7N_GUARD_KEEP);
}

// The minimum takes b when a < b fails, the maximum when a > b fails.
void wuq2v7n_stub_MakeSMIN(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    wuq2v7n_stub_MakeMinMax(wuq2v7n_MakeSLES, false, a, b, dst, flag);
}
void wuq2v7n_stub_MakeUMIN(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    wuq2v7n_stub_MakeMinMax(wuq2v7n_MakeULES, false, a, b, dst, flag);
}
void wuq2v7n_stub_MakeSMAX(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    wuq2v7n_stub_MakeMinMax(wuq2v7n_MakeSGRT, false, a, b, dst, flag);
}
void wuq2v7n_stub_MakeUMAX(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    wuq2v7n_stub_MakeMinMax(wuq2v7n_MakeUGRT, false, a, b, dst, flag);
}

// Bit counts are libgcc's: the operand widened to 64 bits (sign-extended for CLRSB) in the
// 64-bit build, where the leading counts of a 32-bit operand then lose the 32 bits added; frimo
// calls the 32-bit routines for narrow operands.
static void MakeBitCount(const char* di2, const char* si2, bool subtract32, bool sign, wuq2v7n_Src_t a,
                         irv7n_Operand_r* dst, unsigned flag)
{
    unsigned f = Format(a);
    irv7n_Operand_r t;
    const void* int32 = wuq_FindClassInt(4, 1);
#ifdef VYQ_FRIMO32
    VYQ_CHECK(f != 16, "bit count of a 16-byte value");
    (void)subtract32;
    (void)sign;
    t = *a;
    const void* arg_class = wuq_FindClassInt(f == 8 ? 8 : 4, 0);
    wuq2v7n_MakeInternalCall(f == 8 ? di2 : si2, &t, &arg_class, 1, 0, int32, dst, flag);
#else
    (void)si2;
    irv7n_Operand_r r;
    wuq2v7n_MakeITOI(f, 8, sign ? 1 : 0, a, &t, 0);
    VYQ_CHECK(Format(&t) == 8, "bit count operand not 8 bytes wide");
    const void* arg_class = wuq_FindClassInt(8, 0);
    if (subtract32 && f == 4) {
        irv7n_Operand_r c32 = wuq2v7n_IntLit(32, 4);
        wuq2v7n_MakeInternalCall(di2, &t, &arg_class, 1, 0, int32, &r, 0);
        wuq2v7n_MakeISUB(&r, &c32, dst, flag);
    } else {
        wuq2v7n_MakeInternalCall(di2, &t, &arg_class, 1, 0, int32, &r, 0);
        wuq2v7n_CopyFromSrcToReg(&r, 1, dst, flag);
    }
#endif
}

void wuq2v7n_stub_MakePOPCOUNT(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag)
{
    MakeBitCount("__popcountdi2", "__popcountsi2", false, false, a, dst, flag);
}
void wuq2v7n_stub_MakePARITY(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag)
{
    MakeBitCount("__paritydi2", "__paritysi2", false, false, a, dst, flag);
}
void wuq2v7n_stub_MakeFFS(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag)
{
    MakeBitCount("__ffsdi2", "__ffssi2", false, false, a, dst, flag);
}
void wuq2v7n_stub_MakeCLZ(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag)
{
    MakeBitCount("__clzdi2", "__clzsi2", true, false, a, dst, flag);
}
void wuq2v7n_stub_MakeCTZ(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag)
{
    MakeBitCount("__ctzdi2", "__ctzsi2", false, false, a, dst, flag);
}
void wuq2v7n_stub_MakeCLRSB(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag)
{
    MakeBitCount("__clrsbdi2", "__clrsbsi2", true, true, a, dst, flag);
}
