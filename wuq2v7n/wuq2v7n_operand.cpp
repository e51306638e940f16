// Operands the translators speak in: the halves of values twice as wide as a register, operations
// split into operations on halves, scratch registers, register overlaps and special literals.
#define VYQ_FRIMO32_PER_BUILD // register units and operation names are this build's
#include "wuq2v7n/wuq2v7n_operand.h"

#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/irv7nopt_regtbl.h"
#include "support/arith/const.h"
#include "support/arith/float.h"
#include "support/arith/qp.h"
#include "support/ice.h"
#include "target/mdes_opers.h"
#include "wuq2v7n/wuq2v7n_info.h"
#include "wuq2v7n/wuq2v7n_maker.h"
#include "wuq2v7n/wuq2v7n_prim.h"

static bool IsHalvableReg(unsigned kind)
{
    return kind == IRV7N_OPND_VIRT_INT || kind == IRV7N_OPND_VIRT_FLOAT || kind == IRV7N_OPND_IN_LOCAL ||
           kind == IRV7N_OPND_OUT || kind == IRV7N_OPND_GLOBAL || kind == IRV7N_OPND_FLOAT;
}

// The number of register units a value of the format occupies in the kind.
static unsigned Units(unsigned kind, unsigned bytes)
{
    const irv7n_RegProp_r& p = irv7n_RegProp[kind];
    unsigned unit = p.span_bytes[p.min_span];
    return bytes / unit + (bytes % unit != 0 ? 1 : 0);
}

irv7n_Operand_r wuq2v7n_IntLit(uint64_t v, unsigned format)
{
    irv7n_Operand_r x;
    irv7nopt_InitOperandByConst(&x, const_MakeIntConst(format * 8, v), format);
    return x;
}

irv7n_Operand_r wuq2v7n_RegOperand(unsigned kind, int num, unsigned format)
{
    irv7n_Operand_r a;
    irv7n_InitStrOperand(&a);
    irv7n_SetOperandType(&a, kind);
    irv7n_SetOperandFormat(&a, format);
    a.value.reg.regNum = num;
    return a;
}

void wuq2v7n_MakeHalfOperand(const irv7n_Operand_r* a, irv7n_Operand_r* half, unsigned which)
{
    unsigned format = irv7n_GetOperandFormat(a);
    if (format == 10) format = 16;
    unsigned kind = irv7n_GetOperandType(a);
    if (IsHalvableReg(kind)) {
        irv7n_Operand_r h = *a;
        h.next = nullptr;
        irv7n_SetOperandFormat(&h, format / 2);
        // A double in floating registers is two 32-bit registers, the more significant first:
        // its low word is the next number in both builds (giving both halves one number would
        // read the high word twice). Only a 4-byte value in frimo keeps one number.
        bool same = false;
#ifdef VYQ_FRIMO32
        same = format == 4;
#endif
        if (which == 1 && !same) h.value.reg.regNum += (int)(Units(kind, format) / 2);
        *half = h;
        return;
    }
    VYQ_CHECK(kind == IRV7N_OPND_CONST && a->value.constant != nullptr, "half of an operand of no halves");
    const void* c = a->value.constant;
    const_Type_t t = const_GetType(c);
    VYQ_CHECK(t == const_TYPE_INT || t == const_TYPE_FLOAT, "half of a non-numeric constant");
    if (format == 8) {
        *half = wuq2v7n_IntLit(which == 0 ? const_GetBinaryHi32(c) : const_GetBinaryLow32(c), 4);
        return;
    }
    VYQ_CHECK(format == 16, "half of a literal of no halves");
    uint64_t v = which == 0 ? (const_GetBinaryHiHi32(c) << 32) | const_GetBinaryHiLow32(c)
                            : (const_GetBinaryLowHi32(c) << 32) | const_GetBinaryLowLow32(c);
    *half = wuq2v7n_IntLit(v, 8);
}

void wuq2v7n_Split2ArithOper(unsigned first, unsigned second, const irv7n_Operand_r* sources,
                             irv7n_Operand_r* result, unsigned given)
{
    const mdes_OperOperandsDescr_r* d = mdes_GetOperNameOperandsDescr(first);
    unsigned n = wuq2v7n_GetOperNameNumSources(first);
    VYQ_CHECK(n <= 4, "too many sources to split");
    if (!given) wuq2v7n_InitScratch(result, 0, 2 * d->res.format, (d->floatMask & 0x10) != 0);
    for (unsigned which = 0; which < 2; which++) {
        irv7n_Operand_r src[4], r;
        for (unsigned i = 0; i < n; i++)
            wuq2v7n_MakeHalfOperand(&sources[i], &src[i], which);
        wuq2v7n_MakeHalfOperand(result, &r, which);
        wuq2v7n_MakeOper(which == 0 ? first : second, src, nullptr, &r, 1, WUQ2V7N_GUARD_KEEP);
    }
}

unsigned wuq2v7n_InitScratch(irv7n_Operand_r* a, unsigned given, unsigned format, unsigned is_float)
{
    if (given) return 0;
    unsigned kind = is_float ? IRV7N_OPND_VIRT_FLOAT : IRV7N_OPND_VIRT_INT;
    irv7n_Reg_r r = irv7nopt_AllocReg(wuq2v7n_Info.ir, kind, format);
    irv7n_InitStrOperand(a);
    irv7n_SetOperandType(a, kind);
    irv7n_SetOperandFormat(a, format);
    a->value.reg.regNum = irv7nopt_GetRegNumber(r);
    return 0;
}

static bool IsSparcReg(unsigned kind)
{
    return kind == IRV7N_OPND_IN_LOCAL || kind == IRV7N_OPND_OUT || kind == IRV7N_OPND_GLOBAL ||
           kind == IRV7N_OPND_FLOAT;
}

bool wuq2v7n_IsOperandsOverlaps(const irv7n_Operand_r* a, const irv7n_Operand_r* b)
{
    unsigned kind = irv7n_GetOperandType(a);
    if (!IsSparcReg(kind) || irv7n_GetOperandType(b) != kind) return false;
    const irv7n_Operand_r* lo = a->value.reg.regNum <= b->value.reg.regNum ? a : b;
    const irv7n_Operand_r* hi = lo == a ? b : a;
    int units = (int)((irv7n_GetOperandFormat(lo) + 7) / 8);
    return lo->value.reg.regNum == hi->value.reg.regNum || hi->value.reg.regNum < lo->value.reg.regNum + units;
}

void wuq2v7n_CreateLitInf(irv7n_Operand_r* a, unsigned format)
{
    // The infinity is computed in the project's binary128 arithmetic: the host's own long
    // double is a different format and must never reach a target image.
    qp_LongDouble_t one, zero, inf;
    _Qp_dtoq(&one, 1.0);
    _Qp_dtoq(&zero, 0.0);
    _Qp_div(&inf, &one, &zero);
    unsigned bytes = format == 4 || format == 8 || format == 10 ? format : 16;
    irv7nopt_InitOperandByConst(a, const_MakeFloatConstHost(bytes * 8, inf), bytes);
}

void wuq2v7n_InitLitHostInt128(irv7n_Operand_r* a, uint64_t upper, uint64_t lower)
{
#ifdef VYQ_FRIMO32
    (void)a;
    (void)upper;
    (void)lower;
    VYQ_ICE("128-bit literal in the 32-bit build");
#else
    irv7n_Operand_r r, h0, h1;
    wuq2v7n_InitScratch(&r, 0, 16, 0);
    wuq2v7n_MakeHalfOperand(&r, &h0, 0);
    wuq2v7n_MakeHalfOperand(&r, &h1, 1);
    irv7n_Operand_r up = wuq2v7n_IntLit(upper, 8), low = wuq2v7n_IntLit(lower, 8);
    wuq2v7n_MakeMOVE(&up, nullptr, &h0, 1);
    wuq2v7n_MakeMOVE(&low, nullptr, &h1, 1);
    *a = r;
#endif
}
