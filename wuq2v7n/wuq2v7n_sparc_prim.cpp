// The SPARC level of the primitives: what the target does its own way (NOT, MERGE, moves,
// prefetch, stack allocation) and the integer work it forwards to the generic level.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "irv7n/irv7n_opername.h"
#include "support/ice.h"
#include "support/pending.h"
#include "irv7n/irv7nopt_operands.h"
#include "support/arith/const.h"
#include "target/mdes_opers.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_module.h"
#include "wuq2v7n/wuq2v7n_branch.h"
#include "wuq2v7n/wuq2v7n_info.h"
#include "wuq2v7n/wuq2v7n_maker.h"
#include "wuq2v7n/wuq2v7n_operand.h"
#include "wuq2v7n/wuq2v7n_pending38.h"
#include "wuq2v7n/wuq2v7n_prim_impl.h"

#define FORWARD(x)                                                                                 \
    void wuq2v7n_sparc_Make##x(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag) \
    {                                                                                              \
        wuq2v7n_stub_Make##x(a, b, dst, flag);                                                     \
    }
FORWARD(IADD)
FORWARD(ISUB)
FORWARD(IMUL)
FORWARD(SMOD)
FORWARD(UMOD)
FORWARD(AND)
FORWARD(OR)
FORWARD(XOR)
FORWARD(SLL)
FORWARD(SRL)
FORWARD(SRA)
FORWARD(IEQ)
FORWARD(INEQ)
FORWARD(SLES)
FORWARD(ULES)
FORWARD(SLESEQ)
FORWARD(ULESEQ)
FORWARD(SGRT)
FORWARD(UGRT)
FORWARD(SGRTEQ)
FORWARD(UGRTEQ)
#undef FORWARD

// frimo divides 8-byte values by its own expansion; everything else is the generic division.
void wuq2v7n_sparc_MakeSDIV(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
#ifdef VYQ_FRIMO32
    if (irv7n_GetOperandFormat(a) == 8) {
        wuq2v7n_sparc_MakeIDIVD(1, a, b, dst, flag);
        return;
    }
#endif
    wuq2v7n_stub_MakeSDIV(a, b, dst, flag);
}
void wuq2v7n_sparc_MakeUDIV(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
#ifdef VYQ_FRIMO32
    if (irv7n_GetOperandFormat(a) == 8) {
        wuq2v7n_sparc_MakeIDIVD(0, a, b, dst, flag);
        return;
    }
#endif
    wuq2v7n_stub_MakeUDIV(a, b, dst, flag);
}

#define FORWARD1(x)                                                                                \
    void wuq2v7n_sparc_Make##x(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag) { wuq2v7n_stub_Make##x(a, dst, flag); }
FORWARD1(POPCOUNT)
FORWARD1(PARITY)
FORWARD1(FFS)
FORWARD1(CLZ)
FORWARD1(CTZ)
FORWARD1(CLRSB)
FORWARD1(ISNAN)
FORWARD1(ISFINITE)
#undef FORWARD1


// The sign bit: the most significant 32-bit word moved to the integer file, shifted right by 31.
void wuq2v7n_sparc_MakeSIGNBIT(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag)
{
    irv7n_Operand_r word = *a, high, w, c31 = wuq2v7n_IntLit(31, 4);
    while (irv7n_GetOperandFormat(&word) > 4) {
        wuq2v7n_MakeHalfOperand(&word, &high, 0);
        word = high;
    }
    wuq2v7n_MakeMOVE(&word, wuq_FindClassInt(4, 1), &w, 0);
    wuq2v7n_MakeSRL(&w, &c31, dst, flag);
}

#ifdef VYQ_FRIMO32
static bool IsOddSparcReg(wuq2v7n_Src_t a)
{
    unsigned k = irv7n_GetOperandType(a);
    return (k == 3 || k == 4 || k == 5 || k == 8) && (a->value.reg.regNum & 1) != 0;
}
#endif

static bool IsWide(wuq2v7n_Src_t a) { return irv7n_GetOperandFormat(a) != 4; }

// NOT is an XOR with all ones, so that the peephole folds it and 128 bits split like any XOR.
void wuq2v7n_sparc_MakeNOT(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag)
{
    unsigned f = irv7n_GetOperandFormat(a);
    irv7n_Operand_r ones;
    if (f == 16) wuq2v7n_InitLitHostInt128(&ones, ~0ull, ~0ull);
    else ones = wuq2v7n_IntLit(~0ull, f);
    wuq2v7n_MakeXOR(a, &ones, dst, flag);
}

void wuq2v7n_sparc_MakeMERGE(wuq2v7n_Src_t a, wuq2v7n_Src_t b, wuq2v7n_Src_t c, irv7n_Operand_r* dst,
                             unsigned flag)
{
    irv7n_Operand_r src[3] = {*a, *b, *c};
    wuq2v7n_MakeOper(IsWide(a) ? IRV7N_OP_MERGEd : IRV7N_OP_MERGEs, src, nullptr, dst, flag, WUQ2V7N_GUARD_KEEP);
}

static bool IsFloatFile(unsigned kind) { return kind == IRV7N_OPND_VIRT_FLOAT || kind == IRV7N_OPND_FLOAT; }

static void Make1(unsigned name, wuq2v7n_Src_t src, irv7n_Operand_r* dst, unsigned flag)
{
    irv7n_Operand_r s = *src;
    wuq2v7n_MakeOper(name, &s, nullptr, dst, flag, WUQ2V7N_GUARD_KEEP);
}

void wuq2v7n_sparc_MakeBSWAP16(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag) { Make1(IRV7N_OP_BSWAP16, a, dst, flag); }
void wuq2v7n_sparc_MakeBSWAP32(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag) { Make1(IRV7N_OP_BSWAP32, a, dst, flag); }
void wuq2v7n_sparc_MakeBSWAP64(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag) { Make1(IRV7N_OP_BSWAP64, a, dst, flag); }

// The name on each 8-byte half of a 16-byte value.
static void MakeOnHalves(unsigned name, wuq2v7n_Src_t src, irv7n_Operand_r* dst, unsigned flag)
{
    wuq2v7n_Split2ArithOper(name, name, src, dst, flag);
}

void wuq2v7n_sparc_MakeMOVE(wuq2v7n_Src_t src, const void* cls, irv7n_Operand_r* dst, unsigned flag)
{
    // A floating literal counts as a floating source.
    bool from_float = IsFloatFile(irv7n_GetOperandType(src)) ||
                      (irv7n_GetOperandType(src) == IRV7N_OPND_CONST && src->value.constant != nullptr &&
                       const_GetType(src->value.constant) == const_TYPE_FLOAT);
    bool to_float;
    if (flag) to_float = IsFloatFile(irv7n_GetOperandType(dst));
    else if (cls != nullptr) to_float = wuq_GetClassName(cls) == WUQ_CLASS_FLOAT;
    else to_float = from_float;
    unsigned w = irv7n_GetOperandFormat(src);
    if (!from_float && !to_float) {
#ifdef VYQ_FRIMO32
        wuq2v7n_sparc_MakeMOVE_II(src, dst, flag);
#else
        if (w == 4) Make1(IRV7N_OP_MOVs, src, dst, flag);
        else if (w == 8) Make1(IRV7N_OP_MOVd, src, dst, flag);
        else MakeOnHalves(IRV7N_OP_MOVd, src, dst, flag);
#endif
    } else if (from_float && to_float) {
        if (w == 4) Make1(IRV7N_OP_FMOVs, src, dst, flag);
        else if (w == 8) Make1(IRV7N_OP_FMOVd, src, dst, flag);
        else MakeOnHalves(IRV7N_OP_FMOVd, src, dst, flag);
    } else if (from_float) {
#ifdef VYQ_FRIMO32
        if (w == 8 && (IsOddSparcReg(src) || (flag && IsOddSparcReg(dst))))
            VYQ_PENDING("8-byte move through memory in frimo");
#endif
        if (w == 8) Make1(IRV7N_OP_FGETId, src, dst, flag);
        else if (w == 16) MakeOnHalves(IRV7N_OP_FGETId, src, dst, flag);
        else Make1(IRV7N_OP_FGETIs, src, dst, flag);
    } else {
#ifdef VYQ_FRIMO32
        VYQ_CHECK(!(w == 8 && (IsOddSparcReg(src) || (flag && IsOddSparcReg(dst)))),
                  "8-byte move into an odd float pair");
#endif
        Make1(w == 4 ? IRV7N_OP_ISETFs : IRV7N_OP_ISETFd, src, dst, flag);
    }
}

void wuq2v7n_sparc_MakePREFETCH(wuq2v7n_Src_t addr, unsigned write, unsigned locality)
{
    if (!mdes_IsOperSupported(IRV7N_OP_PREFETCH)) return;
    irv7n_Operand_r src[3] = {*addr, wuq2v7n_RegOperand(IRV7N_OPND_GLOBAL, 0, 8), wuq2v7n_IntLit(write * 2 + (locality == 0 ? 1 : 0), 4)};
    wuq2v7n_MakeOper(IRV7N_OP_PREFETCH, src, nullptr, nullptr, 1, WUQ2V7N_GUARD_KEEP);
}

#ifdef VYQ_FRIMO32
static constexpr unsigned SP_FORMAT = 4, STACK_ALIGN = 8, SAVE_AREA = 96;
#else
static constexpr unsigned SP_FORMAT = 8, STACK_ALIGN = 16, SAVE_AREA = 176;
#endif

// The size rounded up to the stack's alignment, with the save area a procedure that may be
// entered a second time keeps below its blocks.
static void StackBytes(wuq2v7n_Src_t size, irv7n_Operand_r* t)
{
    irv7n_Operand_r add = wuq2v7n_IntLit(STACK_ALIGN - 1, SP_FORMAT), mask = wuq2v7n_IntLit(~(uint64_t)(STACK_ALIGN - 1), SP_FORMAT), t1;
    wuq2v7n_MakeIADD(size, &add, &t1, 0);
    wuq2v7n_MakeAND(&t1, &mask, t, 0);
    if (wuq2v7n_Info.proc != nullptr && wuq_GetProcState(wuq2v7n_Info.proc, (wuq_ProcStateType_t)2)) {
        irv7n_Operand_r save = wuq2v7n_IntLit(SAVE_AREA, SP_FORMAT), t2 = *t;
        wuq2v7n_MakeIADD(&t2, &save, t, 0);
    }
}

void wuq2v7n_sparc_MakeStackALLOC(wuq2v7n_Src_t size, irv7n_Operand_r* dst, unsigned flag)
{
    irv7n_Operand_r t, sp = wuq2v7n_RegOperand(IRV7N_OPND_OUT, 6, SP_FORMAT), area;
    StackBytes(size, &t);
    irv7n_Operand_r sp_in = sp;
    wuq2v7n_MakeISUB(&sp_in, &t, &sp, 1);
    irv7n_InitStrOperand(&area);
    irv7n_SetOperandType(&area, 21);
    irv7n_SetOperandFormat(&area, SP_FORMAT);
    wuq2v7n_MakeIADD(&sp_in, &area, dst, flag);
}

void wuq2v7n_sparc_MakeStackDEALLOC(wuq2v7n_Src_t size)
{
    irv7n_Operand_r t, sp = wuq2v7n_RegOperand(IRV7N_OPND_OUT, 6, SP_FORMAT);
    StackBytes(size, &t);
    irv7n_Operand_r sp_in = sp;
    wuq2v7n_MakeIADD(&sp_in, &t, &sp, 1);
}

// The 32-bit words of a floating value, the most significant first, each moved into an integer
// register.
static int Words(wuq2v7n_Src_t a, irv7n_Operand_r* words)
{
    unsigned f = irv7n_GetOperandFormat(a);
    int n = 0;
    irv7n_Operand_r parts[4] = {*a};
    if (f == 8) {
        wuq2v7n_MakeHalfOperand(a, &parts[0], 0);
        wuq2v7n_MakeHalfOperand(a, &parts[1], 1);
        n = 2;
    } else if (f != 4) {
        irv7n_Operand_r hi, lo;
        wuq2v7n_MakeHalfOperand(a, &hi, 0);
        wuq2v7n_MakeHalfOperand(a, &lo, 1);
        wuq2v7n_MakeHalfOperand(&hi, &parts[0], 0);
        wuq2v7n_MakeHalfOperand(&hi, &parts[1], 1);
        wuq2v7n_MakeHalfOperand(&lo, &parts[2], 0);
        wuq2v7n_MakeHalfOperand(&lo, &parts[3], 1);
        n = 4;
    } else {
        n = 1;
    }
    for (int i = 0; i < n; i++)
        wuq2v7n_MakeMOVE(&parts[i], wuq_FindClassInt(4, 1), &words[i], 0);
    return n;
}

// v = 1 (or the sign for ISINFSIGN) when a is an infinity, else 0.
static void MakeIsInf(bool sign, wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag)
{
    irv7n_Operand_r w[4], v, t, u, p, z = wuq2v7n_IntLit(0, 4), abs_mask = wuq2v7n_IntLit(0x7fffffff, 4);
    int n = Words(a, w);
    wuq2v7n_InitScratch(&v, 0, 4, 0);
    irv7n_Oper_r* l_no = wuq2v7n_MakeIRV7NLabelEmpty();
    irv7n_Oper_r* l_end = wuq2v7n_MakeIRV7NLabelEmpty();
    wuq2v7n_MakeAND(&w[0], &abs_mask, &t, 0);
    if (n == 1) {
        irv7n_Operand_r inf = wuq2v7n_IntLit(0x7f800000, 4);
        wuq2v7n_MakeINEQ(&t, &inf, &p, 0);
        wuq2v7n_MakeBranchToIRV7NLabel(l_no, &p);
    } else {
        if (n == 4) {
            irv7n_Operand_r p2;
            wuq2v7n_MakeINEQ(&w[2], &z, &p2, 0);
            wuq2v7n_MakeBranchToIRV7NLabel(l_no, &p2);
        }
        irv7n_Operand_r top = wuq2v7n_IntLit(n == 2 ? 0x7ff00000 : 0x7fff0000, 4), x, o;
        wuq2v7n_MakeXOR(&t, &top, &x, 0);
        wuq2v7n_MakeOR(&x, &w[1], &o, 0);
        if (n == 4) {
            irv7n_Operand_r o2 = o;
            wuq2v7n_MakeOR(&o2, &w[3], &o, 0);
        }
        wuq2v7n_MakeINEQ(&o, &z, &p, 0);
        wuq2v7n_MakeBranchToIRV7NLabel(l_no, &p);
    }
    if (sign) {
        irv7n_Operand_r c30 = wuq2v7n_IntLit(30, 4);
        wuq2v7n_MakeSRA(&w[0], &c30, &u, 0);
        wuq2v7n_MakeMOVE(&u, nullptr, &v, 1);
    } else {
        irv7n_Operand_r one = wuq2v7n_IntLit(1, 4);
        wuq2v7n_MakeMOVE(&one, nullptr, &v, 1);
    }
    wuq2v7n_MakeBranchToIRV7NLabel(l_end, nullptr);
    wuq2v7n_LinkOperToIR(l_no);
    wuq2v7n_MakeMOVE(&z, nullptr, &v, 1);
    wuq2v7n_LinkOperToIR(l_end);
    wuq2v7n_MakeMOVE(&v, nullptr, dst, flag);
}

void wuq2v7n_sparc_MakeISINF(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag) { MakeIsInf(false, a, dst, flag); }
void wuq2v7n_sparc_MakeISINFSIGN(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag) { MakeIsInf(true, a, dst, flag); }

// Normal: the exponent field neither all ones nor zero.
void wuq2v7n_sparc_MakeISNORMAL(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag)
{
    unsigned f = irv7n_GetOperandFormat(a);
    irv7n_Operand_r w[4], t, v, p1, p2;
    Words(a, w);
    uint64_t mask = f == 4 || f == 8 ? 0x7fffffff : 0x7fff0000;
    uint64_t top = f == 4 ? 0x7f800000 : f == 8 ? 0x7ff00000 : 0x7fff0000;
    uint64_t bottom = f == 4 ? 0x800000 : f == 8 ? 0x100000 : 0x10000;
    irv7n_Operand_r lm = wuq2v7n_IntLit(mask, 4), lt = wuq2v7n_IntLit(top, 4), lb = wuq2v7n_IntLit(bottom, 4);
    irv7n_Operand_r one = wuq2v7n_IntLit(1, 4), zero = wuq2v7n_IntLit(0, 4);
    wuq2v7n_InitScratch(&v, 0, 4, 0);
    irv7n_Oper_r* l_no = wuq2v7n_MakeIRV7NLabelEmpty();
    irv7n_Oper_r* l_end = wuq2v7n_MakeIRV7NLabelEmpty();
    wuq2v7n_MakeAND(&w[0], &lm, &t, 0);
    wuq2v7n_MakeSGRTEQ(&t, &lt, &p1, 0);
    wuq2v7n_MakeBranchToIRV7NLabel(l_no, &p1);
    wuq2v7n_MakeSLES(&t, &lb, &p2, 0);
    wuq2v7n_MakeBranchToIRV7NLabel(l_no, &p2);
    wuq2v7n_MakeMOVE(&one, nullptr, &v, 1);
    wuq2v7n_MakeBranchToIRV7NLabel(l_end, nullptr);
    wuq2v7n_LinkOperToIR(l_no);
    wuq2v7n_MakeMOVE(&zero, nullptr, &v, 1);
    wuq2v7n_LinkOperToIR(l_end);
    wuq2v7n_MakeMOVE(&v, nullptr, dst, flag);
}
