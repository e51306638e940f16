// The primitive operations every translator makes its arithmetic, logic, shifts, compares and
// moves with: a creation-time peephole, then one implementation fixed per primitive.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "wuq2v7n/wuq2v7n_prim.h"

#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/irv7nopt_regtbl.h"
#include "support/arith/const.h"
#include "support/arith/const_folding.h"
#include "support/ice.h"
#include "wuq2v7n/wuq2v7n_info.h"
#include "wuq2v7n/wuq2v7n_maker.h"
#include "wuq2v7n/wuq2v7n_operand.h"
#include "wuq2v7n/wuq2v7n_prim_impl.h"

// Fold codes of the constant folder.
enum : int {
    FOLD_ADD = 0,
    FOLD_SUB = 1,
    FOLD_MUL = 3,
    FOLD_SDIV = 4,
    FOLD_UDIV = 5,
    FOLD_AND = 12,
    FOLD_OR = 14,
    FOLD_XOR = 16,
    FOLD_SLL = 18,
    FOLD_SRL = 19,
    FOLD_SRA = 20,
    FOLD_NONE = 60,
};

static bool IsLit(wuq2v7n_Src_t a) { return irv7n_GetOperandType(a) == IRV7N_OPND_CONST; }

static bool IsIntLit(wuq2v7n_Src_t a)
{
    return IsLit(a) && a->value.constant != nullptr && const_GetType(a->value.constant) == const_TYPE_INT;
}

static bool IsLitZero(wuq2v7n_Src_t a) { return IsLit(a) && const_CmpWithZero(a->value.constant, 0) == 0; }

static bool IsLitOne(wuq2v7n_Src_t a) { return IsLit(a) && const_CmpWithOne(a->value.constant) == 0; }

static bool IsLitPow2(wuq2v7n_Src_t a, unsigned* k)
{
    uint64_t log2 = 0;
    if (!IsIntLit(a) || !const_IsIntConstPowerOfTwo(a->value.constant, &log2)) return false;
    *k = (unsigned)log2;
    return true;
}

// Registers the array translation tied to an array object keep their form for the loop
// optimisations: nothing is folded into or out of them.
static bool IsArrayReg(wuq2v7n_Src_t a)
{
    if (irv7n_GetOperandType(a) != IRV7N_OPND_VIRT_INT) return false;
    irv7nopt_RegInfo_r* info = irv7nopt_GetAlignedRegInfo(wuq2v7n_Info.ir, irv7n_GetOperandReg(a));
    return info != nullptr && info->arr_obj != nullptr;
}

void wuq2v7n_CopyFromSrcToReg(wuq2v7n_Src_t x, unsigned, irv7n_Operand_r* dst, unsigned flag)
{
    if (flag) {
        irv7n_Operand_r src = *x;
        wuq2v7n_MakeMOVE(&src, nullptr, dst, 1);
    } else if (x != dst) {
        *dst = *x;
    }
}

typedef void (*Impl2_t)(wuq2v7n_Src_t, wuq2v7n_Src_t, irv7n_Operand_r*, unsigned);

static int TryPeephole2(int fold, unsigned rule, wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst,
                        unsigned flag);

// A step of a rule's sequence: folded when it can be, else the target's constructor.
static void Step(int fold, unsigned rule, Impl2_t impl, wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst,
                 unsigned flag)
{
    if (!TryPeephole2(fold, rule, a, b, dst, flag)) impl(a, b, dst, flag);
}

static int TryPeepholeRules(unsigned rule, wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    unsigned k = 0;
    unsigned fa = irv7n_GetOperandFormat(a);
    switch (rule) {
    case WUQ2V7N_AOP_IADD:
    case WUQ2V7N_AOP_PADD:
        if (irv7n_IsOperandLitAddrAbs(a) && IsIntLit(b)) {
            uint64_t addend = 0;
            int sym = irv7n_GetLitAddrSymAddend(a, &addend);
            irv7n_Operand_r x;
            wuq2v7n_InitLitAddr(&x, wuq2v7n_MakeAddrConst(
                                        sym, (int64_t)(addend + (uint64_t)const_GetIntConstSExtValue(b->value.constant))));
            wuq2v7n_CopyFromSrcToReg(&x, 1, dst, flag);
            return 1;
        }
        if (IsLitZero(a)) return wuq2v7n_CopyFromSrcToReg(b, 1, dst, flag), 1;
        if (IsLitZero(b)) return wuq2v7n_CopyFromSrcToReg(a, 1, dst, flag), 1;
        return 0;
    case WUQ2V7N_AOP_ISUB:
    case WUQ2V7N_AOP_PSUB:
        if (IsLitZero(b)) return wuq2v7n_CopyFromSrcToReg(a, 1, dst, flag), 1;
        return 0;
    case WUQ2V7N_AOP_IMUL: {
        if (IsLitZero(a) || IsLitOne(b)) return wuq2v7n_CopyFromSrcToReg(a, 1, dst, flag), 1;
        if (IsLitOne(a) || IsLitZero(b)) return wuq2v7n_CopyFromSrcToReg(b, 1, dst, flag), 1;
        wuq2v7n_Src_t x = nullptr;
        if (IsLitPow2(a, &k)) x = b;
        else if (IsLitPow2(b, &k)) x = a;
        if (x == nullptr) return 0;
        irv7n_Operand_r count = wuq2v7n_IntLit(k, irv7n_GetOperandFormat(x));
        Step(FOLD_SLL, 0, wuq2v7n_sparc_MakeSLL, x, &count, dst, flag);
        return 1;
    }
    case WUQ2V7N_AOP_SDIV:
    case WUQ2V7N_AOP_UDIV:
        if (IsLitOne(b)) return wuq2v7n_CopyFromSrcToReg(a, 1, dst, flag), 1;
        return 0;
    case WUQ2V7N_AOP_SMOD: {
        if (IsLitOne(b)) {
            irv7n_Operand_r zero = wuq2v7n_IntLit(0, fa);
            wuq2v7n_CopyFromSrcToReg(&zero, 1, dst, flag);
            return 1;
        }
        if (!IsLitPow2(b, &k)) return 0;
        // a - ((a + (a < 0 ? 2^k - 1 : 0)) AND -(2^k)): the remainder takes the dividend's sign.
        unsigned w = fa * 8;
        irv7n_Operand_r t1, t2, t3, t4;
        irv7n_Operand_r c1 = wuq2v7n_IntLit(w - 1, fa), c2 = wuq2v7n_IntLit(w - k, fa);
        irv7n_Operand_r mask = wuq2v7n_IntLit(~((uint64_t(1) << k) - 1), fa);
        Step(FOLD_SRA, 0, wuq2v7n_sparc_MakeSRA, a, &c1, &t1, 0);
        Step(FOLD_SRL, 0, wuq2v7n_sparc_MakeSRL, &t1, &c2, &t2, 0);
        Step(FOLD_ADD, WUQ2V7N_AOP_IADD, wuq2v7n_sparc_MakeIADD, &t2, a, &t3, 0);
        Step(FOLD_AND, 0, wuq2v7n_sparc_MakeAND, &t3, &mask, &t4, 0);
        Step(FOLD_SUB, WUQ2V7N_AOP_ISUB, wuq2v7n_sparc_MakeISUB, a, &t4, dst, flag);
        return 1;
    }
    case WUQ2V7N_AOP_UMOD: {
        if (!IsLitPow2(b, &k)) return 0;
        irv7n_Operand_r mask = wuq2v7n_IntLit((uint64_t(1) << k) - 1, fa);
        Step(FOLD_AND, 0, wuq2v7n_sparc_MakeAND, a, &mask, dst, flag);
        return 1;
    }
    default:
        VYQ_ICE("peephole rule out of range");
    }
}

static int TryPeephole2(int fold, unsigned rule, wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst,
                        unsigned flag)
{
    unsigned fa = irv7n_GetOperandFormat(a);
    if (rule != WUQ2V7N_AOP_PADD && rule != WUQ2V7N_AOP_PSUB && fa != 4 && fa != 8) return 0;
    if (IsArrayReg(a) || IsArrayReg(b) || (flag && IsArrayReg(dst))) return 0;
    if (fold != FOLD_NONE && IsLit(a) && IsLit(b)) {
        void* r = nullptr;
        unsigned failed = 0;
        const_Oper2(fold, a->value.constant, b->value.constant, fa * 8, &r, 0, &failed);
        if (failed || r == nullptr) return 0;
        irv7n_Operand_r x;
        wuq2v7n_InitLitByTConst(&x, r);
        wuq2v7n_CopyFromSrcToReg(&x, 1, dst, flag);
        return 1;
    }
    if (rule != WUQ2V7N_AOP_NONE) return TryPeepholeRules(rule, a, b, dst, flag);
    return 0;
}

#define PEEPHOLED(x, fold, rule)                                                                   \
    void wuq2v7n_Make##x(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)    \
    {                                                                                              \
        if (!TryPeephole2(fold, rule, a, b, dst, flag)) wuq2v7n_sparc_Make##x(a, b, dst, flag);    \
    }
PEEPHOLED(IADD, FOLD_ADD, WUQ2V7N_AOP_IADD)
PEEPHOLED(ISUB, FOLD_SUB, WUQ2V7N_AOP_ISUB)
PEEPHOLED(IMUL, FOLD_MUL, WUQ2V7N_AOP_IMUL)
PEEPHOLED(SDIV, FOLD_SDIV, WUQ2V7N_AOP_SDIV)
PEEPHOLED(UDIV, FOLD_UDIV, WUQ2V7N_AOP_UDIV)
PEEPHOLED(SMOD, FOLD_NONE, WUQ2V7N_AOP_SMOD)
PEEPHOLED(UMOD, FOLD_NONE, WUQ2V7N_AOP_UMOD)
PEEPHOLED(AND, FOLD_AND, WUQ2V7N_AOP_NONE)
PEEPHOLED(OR, FOLD_OR, WUQ2V7N_AOP_NONE)
PEEPHOLED(XOR, FOLD_XOR, WUQ2V7N_AOP_NONE)
PEEPHOLED(SLL, FOLD_SLL, WUQ2V7N_AOP_NONE)
PEEPHOLED(SRL, FOLD_SRL, WUQ2V7N_AOP_NONE)
PEEPHOLED(SRA, FOLD_SRA, WUQ2V7N_AOP_NONE)
#undef PEEPHOLED

#define DIRECT(x, level)                                                                           \
    void wuq2v7n_Make##x(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)    \
    {                                                                                              \
        wuq2v7n_##level##_Make##x(a, b, dst, flag);                                                \
    }
DIRECT(SMIN, stub)
DIRECT(UMIN, stub)
DIRECT(SMAX, stub)
DIRECT(UMAX, stub)
DIRECT(IEQ, sparc)
DIRECT(INEQ, sparc)
DIRECT(SLES, sparc)
DIRECT(ULES, sparc)
DIRECT(SLESEQ, sparc)
DIRECT(ULESEQ, sparc)
DIRECT(SGRT, sparc)
DIRECT(UGRT, sparc)
DIRECT(SGRTEQ, sparc)
DIRECT(UGRTEQ, sparc)
DIRECT(FADD, sparc)
DIRECT(FSUB, sparc)
DIRECT(FMUL, sparc)
DIRECT(FDIV, sparc)
DIRECT(FEQ, sparc)
DIRECT(FNEQ, sparc)
DIRECT(FLES, sparc)
DIRECT(FLESEQ, sparc)
DIRECT(FGRT, sparc)
DIRECT(FGRTEQ, sparc)
DIRECT(SilentFLES, sparc)
DIRECT(SilentFLESEQ, sparc)
DIRECT(SilentFGRT, sparc)
DIRECT(SilentFGRTEQ, sparc)
DIRECT(SilentFLESGRT, sparc)
DIRECT(SilentFUO, sparc)

DIRECT(FMIN, stub)
DIRECT(FCOPYSIGN, stub)
DIRECT(FMAX, stub)
#undef DIRECT

#define TARGET1(x)                                                                                 \
    void wuq2v7n_Make##x(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag) { wuq2v7n_sparc_Make##x(a, dst, flag); }
TARGET1(POPCOUNT)
TARGET1(PARITY)
TARGET1(FFS)
TARGET1(CLZ)
TARGET1(CTZ)
TARGET1(CLRSB)
TARGET1(BSWAP16)
TARGET1(BSWAP32)
TARGET1(BSWAP64)
TARGET1(ISNAN)
TARGET1(ISFINITE)
TARGET1(SIGNBIT)
TARGET1(ISINF)
TARGET1(ISINFSIGN)
TARGET1(ISNORMAL)
#undef TARGET1

void wuq2v7n_MakeFNEG(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag) { wuq2v7n_sparc_MakeFNEG(a, dst, flag); }
void wuq2v7n_MakeFABS(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag) { wuq2v7n_sparc_MakeFABS(a, dst, flag); }
void wuq2v7n_MakeFSQRT(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag) { wuq2v7n_sparc_MakeFSQRT(a, dst, flag); }

#ifdef VYQ_FRIMO32
static constexpr unsigned PADD_NAME = IRV7N_OP_ADDs, PSUB_NAME = IRV7N_OP_SUBs;
#else
static constexpr unsigned PADD_NAME = IRV7N_OP_ADDd, PSUB_NAME = IRV7N_OP_SUBd;
#endif

static void MakePointerArith(unsigned name, wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    irv7n_Operand_r src[2] = {*a, *b};
    wuq2v7n_MakeOper(name, src, nullptr, dst, flag, WUQ2V7N_GUARD_KEEP);
}

void wuq2v7n_MakePADD(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    if (!TryPeephole2(FOLD_NONE, WUQ2V7N_AOP_PADD, a, b, dst, flag)) MakePointerArith(PADD_NAME, a, b, dst, flag);
}

void wuq2v7n_MakePSUB(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    if (!TryPeephole2(FOLD_NONE, WUQ2V7N_AOP_PSUB, a, b, dst, flag)) MakePointerArith(PSUB_NAME, a, b, dst, flag);
}

void wuq2v7n_MakeNOT(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag) { wuq2v7n_sparc_MakeNOT(a, dst, flag); }

void wuq2v7n_MakeIABS(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag) { wuq2v7n_stub_MakeIABS(a, dst, flag); }

void wuq2v7n_MakeMERGE(wuq2v7n_Src_t a, wuq2v7n_Src_t b, wuq2v7n_Src_t c, irv7n_Operand_r* dst, unsigned flag)
{
    wuq2v7n_sparc_MakeMERGE(a, b, c, dst, flag);
}

void wuq2v7n_MakeMOVE(wuq2v7n_Src_t src, const void* cls, irv7n_Operand_r* dst, unsigned flag)
{
    wuq2v7n_sparc_MakeMOVE(src, cls, dst, flag);
}

void wuq2v7n_MakeARITH2(unsigned name, wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    switch (name) {
    case WUQ2V7N_AOP_IADD: wuq2v7n_MakeIADD(a, b, dst, flag); return;
    case WUQ2V7N_AOP_ISUB: wuq2v7n_MakeISUB(a, b, dst, flag); return;
    case WUQ2V7N_AOP_PADD: wuq2v7n_MakePADD(a, b, dst, flag); return;
    case WUQ2V7N_AOP_PSUB: wuq2v7n_MakePSUB(a, b, dst, flag); return;
    case WUQ2V7N_AOP_AND: Step(FOLD_AND, 0, wuq2v7n_sparc_MakeAND, a, b, dst, flag); return;
    case WUQ2V7N_AOP_OR: Step(FOLD_OR, 0, wuq2v7n_sparc_MakeOR, a, b, dst, flag); return;
    case WUQ2V7N_AOP_XOR: Step(FOLD_XOR, 0, wuq2v7n_sparc_MakeXOR, a, b, dst, flag); return;
    case WUQ2V7N_AOP_NAND: {
        irv7n_Operand_r t;
        Step(FOLD_AND, 0, wuq2v7n_sparc_MakeAND, a, b, &t, 0);
        wuq2v7n_sparc_MakeNOT(&t, dst, flag);
        return;
    }
    case WUQ2V7N_AOP_FADD: wuq2v7n_sparc_MakeFADD(a, b, dst, flag); return;
    case WUQ2V7N_AOP_FSUB: wuq2v7n_sparc_MakeFSUB(a, b, dst, flag); return;
    default:
        VYQ_ICE("abstract operation out of range");
    }
}

void wuq2v7n_MakePREFETCH(wuq2v7n_Src_t addr, unsigned write, unsigned locality)
{
    wuq2v7n_sparc_MakePREFETCH(addr, write, locality);
}

void wuq2v7n_MakeStackALLOC(wuq2v7n_Src_t size, irv7n_Operand_r* dst, unsigned flag)
{
    wuq2v7n_sparc_MakeStackALLOC(size, dst, flag);
}

void wuq2v7n_MakeStackDEALLOC(wuq2v7n_Src_t size) { wuq2v7n_sparc_MakeStackDEALLOC(size); }
