// Conversions between integer widths (literals at compile time), between predicates and
// integers, and the refused ones.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "wuq2v7n/wuq2v7n_conv.h"

#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_operiter.h"
#include "irv7n/irv7nopt_operands.h"
#include "support/arith/const.h"
#include "support/ice.h"
#include "support/pending.h"
#include "support/arith/qp.h"
#include "target/mdes.h"
#include "wuq/wuq_class.h"
#include "wuq2v7n/wuq2v7n_branch.h"
#include "wuq2v7n/wuq2v7n_info.h"
#include "wuq2v7n/wuq2v7n_intcall.h"
#include "wuq2v7n/wuq2v7n_maker.h"
#include "wuq2v7n/wuq2v7n_operand.h"
#include "wuq2v7n/wuq2v7n_stub_wide.h"
#include "wuq2v7n/wuq2v7n_prim_impl.h"

void wuq2v7n_MakeB2I(wuq2v7n_Src_t p, unsigned format, irv7n_Operand_r* dst, unsigned flag)
{
    irv7n_Operand_r zero = wuq2v7n_IntLit(0, format), one = wuq2v7n_IntLit(1, format);
    wuq2v7n_sparc_MakeMERGE(&zero, &one, p, dst, flag);
}

void wuq2v7n_MakeI2B(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag)
{
    irv7n_Operand_r zero = wuq2v7n_IntLit(0, irv7n_GetOperandFormat(a));
    wuq2v7n_sparc_MakeINEQ(a, &zero, dst, flag);
}

// A literal converted now: truncated to the source width, then extended to 32 or 64 bits.
static bool FoldLiteral(wuq2v7n_Src_t src, unsigned from_bits, unsigned to_bytes, bool sign, irv7n_Operand_r* dst,
                        unsigned flag)
{
    if (irv7n_GetOperandType(src) != IRV7N_OPND_CONST || const_GetType(src->value.constant) != const_TYPE_INT)
        return false;
    uint64_t v = const_GetIntConstZExtValue(src->value.constant);
    if (from_bits < 64) v &= (uint64_t(1) << from_bits) - 1;
    if (sign && from_bits < 64 && (v >> (from_bits - 1)) & 1) v |= ~((uint64_t(1) << from_bits) - 1);
    irv7n_Operand_r lit = wuq2v7n_IntLit(v, to_bytes);
    wuq2v7n_CopyFromSrcToReg(&lit, 1, dst, flag);
    return true;
}

static void Field(unsigned length, bool sign, wuq2v7n_Src_t src, irv7n_Operand_r* dst, unsigned flag)
{
    if (!FoldLiteral(src, length, 4, sign, dst, flag)) wuq2v7n_MakeRegGETFIELD(0, length, sign, src, dst, flag);
}

// SXT's mode: 0, 1, 2 sign-extend from 8, 16, 32 bits; 4, 5, 6 zero-extend.
static void Extend(unsigned from_bits, bool sign, wuq2v7n_Src_t src, irv7n_Operand_r* dst, unsigned flag)
{
    if (FoldLiteral(src, from_bits, 8, sign, dst, flag)) return;
    unsigned mode = (from_bits == 8 ? 0 : from_bits == 16 ? 1 : 2) + (sign ? 0 : 4);
    irv7n_Operand_r ops[2] = {wuq2v7n_IntLit(mode, 4), *src};
    wuq2v7n_MakeOper(IRV7N_OP_SXT, ops, nullptr, dst, flag, WUQ2V7N_GUARD_KEEP);
}

void wuq2v7n_MakeI1TOIS(wuq2v7n_Src_t src, irv7n_Operand_r* dst, unsigned flag) { Field(8, true, src, dst, flag); }
void wuq2v7n_MakeU1TOIS(wuq2v7n_Src_t src, irv7n_Operand_r* dst, unsigned flag) { Field(8, false, src, dst, flag); }
void wuq2v7n_MakeI2TOIS(wuq2v7n_Src_t src, irv7n_Operand_r* dst, unsigned flag) { Field(16, true, src, dst, flag); }
void wuq2v7n_MakeU2TOIS(wuq2v7n_Src_t src, irv7n_Operand_r* dst, unsigned flag) { Field(16, false, src, dst, flag); }
void wuq2v7n_MakeI1TOID(wuq2v7n_Src_t src, irv7n_Operand_r* dst, unsigned flag) { Extend(8, true, src, dst, flag); }
void wuq2v7n_MakeU1TOID(wuq2v7n_Src_t src, irv7n_Operand_r* dst, unsigned flag) { Extend(8, false, src, dst, flag); }
void wuq2v7n_MakeI2TOID(wuq2v7n_Src_t src, irv7n_Operand_r* dst, unsigned flag) { Extend(16, true, src, dst, flag); }
void wuq2v7n_MakeU2TOID(wuq2v7n_Src_t src, irv7n_Operand_r* dst, unsigned flag) { Extend(16, false, src, dst, flag); }
void wuq2v7n_MakeISTOID(wuq2v7n_Src_t src, irv7n_Operand_r* dst, unsigned flag) { Extend(32, true, src, dst, flag); }
void wuq2v7n_MakeUSTOID(wuq2v7n_Src_t src, irv7n_Operand_r* dst, unsigned flag) { Extend(32, false, src, dst, flag); }

void wuq2v7n_MakeIDTOIS(wuq2v7n_Src_t src, irv7n_Operand_r* dst, unsigned flag)
{
    if (FoldLiteral(src, 32, 4, false, dst, flag)) return;
    irv7n_Operand_r low;
    wuq2v7n_MakeHalfOperand(src, &low, 1);
    wuq2v7n_MakeMOVE(&low, nullptr, dst, flag);
}

void wuq2v7n_MakeIQTOID(wuq2v7n_Src_t src, irv7n_Operand_r* dst, unsigned flag)
{
    irv7n_Operand_r low;
    wuq2v7n_MakeHalfOperand(src, &low, 1);
    wuq2v7n_MakeMOVE(&low, nullptr, dst, flag);
}

void wuq2v7n_MakeIQTOIS(wuq2v7n_Src_t src, irv7n_Operand_r* dst, unsigned flag)
{
    irv7n_Operand_r low, word;
    wuq2v7n_MakeHalfOperand(src, &low, 1);
    wuq2v7n_MakeHalfOperand(&low, &word, 1);
    wuq2v7n_MakeMOVE(&word, nullptr, dst, flag);
}

static void ToQuad(bool sign, wuq2v7n_Src_t src, irv7n_Operand_r* dst, unsigned flag)
{
    irv7n_Operand_r r, hi, lo, shift = wuq2v7n_IntLit(sign ? 63 : 0, 8);
    if (flag) r = *dst;
    else wuq2v7n_InitScratch(&r, 0, 16, 0);
    wuq2v7n_MakeHalfOperand(&r, &hi, 0);
    wuq2v7n_MakeHalfOperand(&r, &lo, 1);
    wuq2v7n_MakeMOVE(src, nullptr, &lo, 1);
    if (sign) wuq2v7n_MakeSRA(src, &shift, &hi, 1);
    else {
        irv7n_Operand_r zero = wuq2v7n_IntLit(0, 8);
        wuq2v7n_MakeMOVE(&zero, nullptr, &hi, 1);
    }
    if (!flag) *dst = r;
}

void wuq2v7n_MakeIDTOIQ(wuq2v7n_Src_t src, irv7n_Operand_r* dst, unsigned flag) { ToQuad(true, src, dst, flag); }
void wuq2v7n_MakeUDTOIQ(wuq2v7n_Src_t src, irv7n_Operand_r* dst, unsigned flag) { ToQuad(false, src, dst, flag); }

void wuq2v7n_MakeITOI(unsigned from, unsigned to, unsigned is_signed, wuq2v7n_Src_t src, irv7n_Operand_r* dst,
                      unsigned flag)
{
    irv7n_Operand_r moved;
    if (irv7n_GetOperandType(src) == IRV7N_OPND_LIT_ADDR && from == 8 && to <= 4) {
        wuq2v7n_MakeMOVE(src, nullptr, &moved, 0);
        src = &moved;
    }
    bool sign = is_signed != 0;
    if (from == 16) {
        // A quad narrows to the five integer widths only; any other would read past its halves.
        VYQ_CHECK(to == 1 || to == 2 || to == 4 || to == 8 || to == 16, "ITOI from 16 bytes to no width");
        if (to == 16) wuq2v7n_CopyFromSrcToReg(src, 1, dst, flag);
        else if (to == 8) wuq2v7n_MakeIQTOID(src, dst, flag);
        else wuq2v7n_MakeIQTOIS(src, dst, flag);
        return;
    }
    if (from == 8) {
        if (to == 8) wuq2v7n_CopyFromSrcToReg(src, 1, dst, flag);
        else if (to == 16) ToQuad(sign, src, dst, flag);
        else wuq2v7n_MakeIDTOIS(src, dst, flag);
        return;
    }
    VYQ_CHECK(from == 1 || from == 2 || from == 4, "ITOI from no integer width");
    if (to <= from) {
        wuq2v7n_CopyFromSrcToReg(src, 1, dst, flag);
    } else if (to == 2 || to == 4) {
        if (from == 1) (sign ? wuq2v7n_MakeI1TOIS : wuq2v7n_MakeU1TOIS)(src, dst, flag);
        else (sign ? wuq2v7n_MakeI2TOIS : wuq2v7n_MakeU2TOIS)(src, dst, flag);
    } else if (to == 8) {
        if (from == 1) (sign ? wuq2v7n_MakeI1TOID : wuq2v7n_MakeU1TOID)(src, dst, flag);
        else if (from == 2) (sign ? wuq2v7n_MakeI2TOID : wuq2v7n_MakeU2TOID)(src, dst, flag);
        else (sign ? wuq2v7n_MakeISTOID : wuq2v7n_MakeUSTOID)(src, dst, flag);
    } else {
        // 16 bytes, or any other width: through 64 bits to 128.
        irv7n_Operand_r wide;
        wuq2v7n_MakeITOI(from, 8, is_signed, src, &wide, 0);
        ToQuad(sign, &wide, dst, flag);
    }
}

void wuq2v7n_MakeIntegerPROMOTE(irv7n_Operand_r* op, unsigned from, unsigned to, unsigned is_signed)
{
    if (from >= to) return;
    irv7n_Operand_r src = *op;
    wuq2v7n_MakeITOI(from, to, is_signed, &src, op, 0);
}

void wuq2v7n_MakeFTOInear(wuq2v7n_Src_t, unsigned, irv7n_Operand_r*, unsigned)
{
    VYQ_ICE("rounding float to integer refused");
}

void wuq2v7n_MakeRegGETFIELD(unsigned offset, unsigned length, unsigned is_signed, wuq2v7n_Src_t a,
                             irv7n_Operand_r* dst, unsigned flag)
{
    unsigned f = irv7n_GetOperandFormat(a);
    if (f == 16) {
        wuq2v7n_stub_MakeGetFieldQ(offset, length, is_signed, a, dst, flag);
        return;
    }
    irv7n_Operand_r ops[2] = {*a, wuq2v7n_IntLit(irv7n_GetGETFDescrByParams(f, length, offset, is_signed), f)};
    wuq2v7n_MakeOper(f == 4 ? IRV7N_OP_GETFs : IRV7N_OP_GETFd, ops, nullptr, dst, flag, WUQ2V7N_GUARD_KEEP);
}

// ---- Between integers and floating values ------------------------------------------------------
#ifdef VYQ_FRIMO32
#define QUAD(p, q) q
static constexpr unsigned QUAD_RESULT_BY_REF = 0, QUAD_ARG_BY_REF = 0;
#else
#define QUAD(p, q) p
static constexpr unsigned QUAD_RESULT_BY_REF = 1u << 7, QUAD_ARG_BY_REF = 1;
#endif

static bool NoFpu() { return mdes_sparc_CompileMode.noFpu != 0; }

static void Call1(const char* routine, unsigned by_ref, const void* arg_class, wuq2v7n_Src_t src,
                  const void* result_class, irv7n_Operand_r* dst, unsigned flag)
{
    irv7n_Operand_r arg = *src;
    wuq2v7n_MakeInternalCall(routine, &arg, &arg_class, 1, by_ref, result_class, dst, flag);
}

static void Refuse80(unsigned format) { VYQ_CHECK(format != 10, "80-bit floating conversion refused"); }

void wuq2v7n_MakeITOF(wuq2v7n_Src_t src, unsigned format, irv7n_Operand_r* dst, unsigned flag)
{
    Refuse80(format);
    unsigned sw = irv7n_GetOperandFormat(src);
    const void* to = wuq_FindClassFloat(format == 4 || format == 8 ? format : 16);
    if (sw != 4 && sw != 8) {
        Call1(format == 4 ? "__floattisf" : format == 8 ? "__floattidf" : "__floattitf", 0, wuq_FindClassInt(16, 1), src,
              to, dst, flag);
    } else if (format != 4 && format != 8) {
        Call1(sw == 4 ? QUAD("_Qp_itoq", "_Q_itoq") : QUAD("_Qp_xtoq", "_Q_lltoq"), QUAD_RESULT_BY_REF,
              wuq_FindClassInt(sw, 1), src, to, dst, flag);
    } else if (NoFpu()) {
        static const char* const routines[2][2] = {{"__floatsisf", "__floatsidf"}, {"__floatdisf", "__floatdidf"}};
        Call1(routines[sw == 8][format == 8], 0, wuq_FindClassInt(sw, 1), src, to, dst, flag);
    } else {
        // The conversion works in floating registers: the integer's bits move there first.
        irv7n_Operand_r bits;
        wuq2v7n_MakeMOVE(src, wuq_FindClassFloat(sw), &bits, 0);
        unsigned name = sw == 4 ? (format == 4 ? IRV7N_OP_ISTOFS : IRV7N_OP_ISTOFD)
                                : (format == 4 ? IRV7N_OP_IDTOFS : IRV7N_OP_IDTOFD);
        wuq2v7n_MakeOper(name, &bits, nullptr, dst, flag, WUQ2V7N_GUARD_KEEP);
    }
}

// A 64-bit unsigned value with its top bit set is halved (keeping the lost bit as a sticky bit
// so that the rounding stays right), converted, and doubled.
static void UnsignedDToF(wuq2v7n_Src_t x, unsigned format, irv7n_Operand_r* dst, unsigned flag)
{
    irv7n_Oper_r* l_big = wuq2v7n_MakeIRV7NLabelEmpty();
    irv7n_Oper_r* l_end = wuq2v7n_MakeIRV7NLabelEmpty();
    irv7n_Operand_r r, p, h, l, hl, hf, zero = wuq2v7n_IntLit(0, 8), one = wuq2v7n_IntLit(1, 8);
    wuq2v7n_InitScratch(&r, 0, format, 1);
    wuq2v7n_MakeSLES(x, &zero, &p, 0);
    wuq2v7n_MakeBranchToIRV7NLabel(l_big, &p);
    wuq2v7n_MakeITOF(x, format, &r, 1);
    wuq2v7n_MakeBranchToIRV7NLabel(l_end, nullptr);
    wuq2v7n_LinkOperToIR(l_big);
    wuq2v7n_MakeSRL(x, &one, &h, 0);
    wuq2v7n_MakeAND(x, &one, &l, 0);
    wuq2v7n_MakeOR(&h, &l, &hl, 0);
    wuq2v7n_MakeITOF(&hl, format, &hf, 0);
    wuq2v7n_MakeFADD(&hf, &hf, &r, 1);
    wuq2v7n_LinkOperToIR(l_end);
    wuq2v7n_MakeMOVE(&r, wuq_FindClassFloat(format), dst, flag);
    wuq2v7n_Info.node_has_control = 1;
}

void wuq2v7n_MakeUTOF(wuq2v7n_Src_t src, unsigned format, irv7n_Operand_r* dst, unsigned flag)
{
    Refuse80(format);
    unsigned sw = irv7n_GetOperandFormat(src);
    const void* to = wuq_FindClassFloat(format == 4 || format == 8 ? format : 16);
    if (sw != 4 && sw != 8) {
        Call1(format == 4 ? "__floatuntisf" : format == 8 ? "__floatuntidf" : "__floatuntitf", 0,
              wuq_FindClassInt(16, 0), src, to, dst, flag);
    } else if (format != 4 && format != 8) {
        Call1(sw == 4 ? QUAD("_Qp_uitoq", "_Q_utoq") : QUAD("_Qp_uxtoq", "_Q_ulltoq"), QUAD_RESULT_BY_REF,
              wuq_FindClassInt(sw, 0), src, to, dst, flag);
    } else if (sw == 4) {
        irv7n_Operand_r wide;
        wuq2v7n_MakeUSTOID(src, &wide, 0);
        wuq2v7n_MakeITOF(&wide, format, dst, flag);
    } else {
        UnsignedDToF(src, format, dst, flag);
    }
}

void wuq2v7n_MakeFTOItr(wuq2v7n_Src_t src, unsigned format, irv7n_Operand_r* dst, unsigned flag)
{
    unsigned sw = irv7n_GetOperandFormat(src);
    Refuse80(sw);
    const void* to = wuq_FindClassInt(format == 4 || format == 8 ? format : 16, 1);
    if (format != 4 && format != 8) {
        Call1(sw == 4 ? "__fixsfti" : sw == 8 ? "__fixdfti" : "__fixtfti", sw > 8 ? QUAD_ARG_BY_REF : 0,
              wuq_FindClassFloat(sw > 8 ? 16 : sw), src, to, dst, flag);
    } else if (sw != 4 && sw != 8) {
        Call1(format == 4 ? QUAD("_Qp_qtoi", "_Q_qtoi") : QUAD("_Qp_qtox", "_Q_qtoll"), QUAD_ARG_BY_REF,
              wuq_FindClassFloat(16), src, to, dst, flag);
    } else if (NoFpu()) {
        static const char* const routines[2][2] = {{"__fixsfsi", "__fixsfdi"}, {"__fixdfsi", "__fixdfdi"}};
        Call1(routines[sw == 8][format == 8], 0, wuq_FindClassFloat(sw), src, to, dst, flag);
    } else {
        // The result is made in a floating register and moves to the integer file.
        unsigned name = sw == 4 ? (format == 4 ? IRV7N_OP_FSTOIStr : IRV7N_OP_FSTOIDtr)
                                : (format == 4 ? IRV7N_OP_FDTOIStr : IRV7N_OP_FDTOIDtr);
        irv7n_Operand_r arg = *src, f;
        wuq2v7n_InitScratch(&f, 0, format, 1);
        wuq2v7n_MakeOper(name, &arg, nullptr, &f, 1, WUQ2V7N_GUARD_KEEP);
        wuq2v7n_MakeMOVE(&f, to, dst, flag);
    }
}

// The float 2^63 of the width, made by the project's binary128 arithmetic: the host's long
// double is not the target's format.
static irv7n_Operand_r TwoTo63(unsigned format)
{
    qp_LongDouble_t q;
    _Qp_uxtoq(&q, uint64_t(1) << 63);
    irv7n_Operand_r c;
    irv7nopt_InitOperandByConst(&c, const_MakeFloatConstHost(format * 8, q), format);
    return c;
}

// Values from 2^63 up are reduced by 2^63 before the signed conversion and get the bit back.
static void FloatToUnsignedD(wuq2v7n_Src_t src, irv7n_Operand_r* dst, unsigned flag)
{
    unsigned w = irv7n_GetOperandFormat(src);
    irv7n_Operand_r x, c, r, p, t, ti, lit = TwoTo63(w), top = wuq2v7n_IntLit(uint64_t(1) << 63, 8);
    wuq2v7n_InitScratch(&x, 0, w, 1);
    wuq2v7n_InitScratch(&c, 0, w, 1);
    wuq2v7n_InitScratch(&r, 0, 8, 0);
    irv7n_Oper_r* l_big = wuq2v7n_MakeIRV7NLabelEmpty();
    irv7n_Oper_r* l_end = wuq2v7n_MakeIRV7NLabelEmpty();
    wuq2v7n_MakeMOVE(src, nullptr, &x, 1);
    wuq2v7n_MakeMOVE(&lit, nullptr, &c, 1);
    wuq2v7n_MakeFLES(&x, &c, &p, 0);
    irv7n_SetOperandPredctPatn(&p, irv7n_GetOperandPredctPatn(&p) ^ 1u);
    wuq2v7n_MakeBranchToIRV7NLabel(l_big, &p);
    wuq2v7n_MakeFTOItr(&x, 8, &r, 1);
    wuq2v7n_MakeBranchToIRV7NLabel(l_end, nullptr);
    wuq2v7n_LinkOperToIR(l_big);
    wuq2v7n_MakeFSUB(&x, &c, &t, 0);
    wuq2v7n_MakeFTOItr(&t, 8, &ti, 0);
    wuq2v7n_MakeIADD(&ti, &top, &r, 1);
    wuq2v7n_LinkOperToIR(l_end);
    wuq2v7n_MakeMOVE(&r, nullptr, dst, flag);
    wuq2v7n_Info.node_has_control = 1;
}

void wuq2v7n_MakeFTOUtr(wuq2v7n_Src_t src, unsigned format, irv7n_Operand_r* dst, unsigned flag)
{
    unsigned sw = irv7n_GetOperandFormat(src);
    Refuse80(sw);
    if (format != 4 && format != 8) {
        Call1(sw == 4 ? "__fixunssfti" : sw == 8 ? "__fixunsdfti" : "__fixunstfti", sw > 8 ? QUAD_ARG_BY_REF : 0,
              wuq_FindClassFloat(sw > 8 ? 16 : sw), src, wuq_FindClassInt(16, 0), dst, flag);
    } else if (sw != 4 && sw != 8) {
        Call1(format == 4 ? QUAD("_Qp_qtoui", "_Q_qtou") : QUAD("_Qp_qtoux", "_Q_qtoull"), QUAD_ARG_BY_REF,
              wuq_FindClassFloat(16), src, wuq_FindClassInt(format, 0), dst, flag);
    } else if (format == 4) {
        irv7n_Operand_r wide;
        wuq2v7n_MakeFTOItr(src, 8, &wide, 0);
        wuq2v7n_MakeIDTOIS(&wide, dst, flag);
    } else {
        FloatToUnsignedD(src, dst, flag);
    }
}

void wuq2v7n_MakeFTOF(wuq2v7n_Src_t src, unsigned format, irv7n_Operand_r* dst, unsigned flag)
{
    unsigned sw = irv7n_GetOperandFormat(src);
    Refuse80(sw);
    Refuse80(format);
    irv7n_Operand_r arg = *src;
    if (sw == 4 || sw == 8) {
        if (format == 4 || format == 8) {
            if (format == sw) wuq2v7n_CopyFromSrcToReg(src, 1, dst, flag);
            else wuq2v7n_MakeOper(sw == 4 ? IRV7N_OP_FSTOFD : IRV7N_OP_FDTOFS, &arg, nullptr, dst, flag, WUQ2V7N_GUARD_KEEP);
        } else {
            Call1(sw == 4 ? QUAD("_Qp_stoq", "_Q_stoq") : QUAD("_Qp_dtoq", "_Q_dtoq"), QUAD_RESULT_BY_REF,
                  wuq_FindClassFloat(sw), src, wuq_FindClassFloat(16), dst, flag);
        }
        return;
    }
    VYQ_CHECK(format == 4 || format == 8, "quad converted to no float width");
    Call1(format == 4 ? QUAD("_Qp_qtos", "_Q_qtos") : QUAD("_Qp_qtod", "_Q_qtod"), QUAD_ARG_BY_REF,
          wuq_FindClassFloat(16), src, wuq_FindClassFloat(format), dst, flag);
}
