// The generic expansions that need halves or internal control flow: 128-bit integer arithmetic,
// shifts and compares, minimum and maximum.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "wuq2v7n/wuq2v7n_stub_wide.h"

#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7nopt_operands.h"
#include "support/arith/const.h"
#include "support/ice.h"
#include "target/mdes_opers.h"
#include "wuq2v7n/wuq2v7n_branch.h"
#include "wuq2v7n/wuq2v7n_conv.h"
#include "wuq/wuq_class.h"
#include "wuq2v7n/wuq2v7n_info.h"
#include "wuq2v7n/wuq2v7n_intcall.h"
#include "wuq2v7n/wuq2v7n_maker.h"
#include "wuq2v7n/wuq2v7n_operand.h"
#include "wuq2v7n/wuq2v7n_prim_impl.h"

typedef unsigned __int128 u128_mask_t;

static irv7n_Operand_r Half(wuq2v7n_Src_t a, unsigned which)
{
    irv7n_Operand_r h;
    wuq2v7n_MakeHalfOperand(a, &h, which);
    return h;
}

// The register the result is built in: the given one, else a new 128-bit integer register.
static irv7n_Operand_r Target(const irv7n_Operand_r* dst, unsigned flag)
{
    irv7n_Operand_r r;
    if (flag) r = *dst;
    else wuq2v7n_InitScratch(&r, 0, 16, 0);
    return r;
}

static void Flip(irv7n_Operand_r* p) { irv7n_SetOperandPredctPatn(p, irv7n_GetOperandPredctPatn(p) ^ 1u); }

static void Place(irv7n_Oper_r* label) { wuq2v7n_LinkOperToIR(label); }

void wuq2v7n_stub_MakeAddSubQ(bool is_sub, wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    irv7n_Operand_r r = Target(dst, flag);
    irv7n_Operand_r aH = Half(a, 0), aL = Half(a, 1), bH = Half(b, 0), bL = Half(b, 1);
    irv7n_Operand_r rH = Half(&r, 0), rL = Half(&r, 1), t, c, k;
    if (!is_sub) {
        wuq2v7n_MakeIADD(&aL, &bL, &rL, 1);
        wuq2v7n_MakeIADD(&aH, &bH, &t, 0);
        wuq2v7n_MakeULES(&rL, &aL, &c, 0); // the carry: the low sum wrapped below an addend
    } else {
        wuq2v7n_MakeISUB(&aL, &bL, &rL, 1);
        wuq2v7n_MakeISUB(&aH, &bH, &t, 0);
        wuq2v7n_MakeUGRT(&rL, &aL, &c, 0); // the borrow: the low difference wrapped above
    }
    wuq2v7n_MakeB2I(&c, 8, &k, 0);
    if (!is_sub) wuq2v7n_MakeIADD(&t, &k, &rH, 1);
    else wuq2v7n_MakeISUB(&t, &k, &rH, 1);
    if (!flag) *dst = r;
}

void wuq2v7n_stub_MakeMulQ(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    if (!mdes_IsOperSupported(IRV7N_OP_UMULHd)) {
        const void* cls = wuq_FindClassInt(16, 1);
        irv7n_Operand_r args[2] = {*a, *b};
        const void* classes[2] = {cls, cls};
        wuq2v7n_MakeInternalCall("__multi3", args, classes, 2, 0, cls, dst, flag);
        return;
    }
    irv7n_Operand_r r = Target(dst, flag);
    irv7n_Operand_r aH = Half(a, 0), aL = Half(a, 1), bH = Half(b, 0), bL = Half(b, 1);
    irv7n_Operand_r rH = Half(&r, 0), rL = Half(&r, 1), h, h2, t1, t2;
    wuq2v7n_MakeIMUL(&aL, &bL, &rL, 1);
    irv7n_Operand_r src[2] = {aL, bL};
    wuq2v7n_MakeOper(IRV7N_OP_UMULHd, src, nullptr, &h, 0, WUQ2V7N_GUARD_KEEP);
    wuq2v7n_MakeIMUL(&aL, &bH, &t1, 0);
    wuq2v7n_MakeIMUL(&aH, &bL, &t2, 0);
    wuq2v7n_MakeIADD(&h, &t1, &h2, 0);
    wuq2v7n_MakeIADD(&h2, &t2, &rH, 1);
    if (!flag) *dst = r;
}

void wuq2v7n_stub_MakeLogicQ(unsigned name, wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    irv7n_Operand_r src[2] = {*a, *b};
    wuq2v7n_Split2ArithOper(name, name, src, dst, flag);
}

void wuq2v7n_stub_MakeShiftQ(unsigned kind, wuq2v7n_Src_t a, wuq2v7n_Src_t count, irv7n_Operand_r* dst, unsigned flag)
{
    irv7n_Oper_r* l_shift = wuq2v7n_MakeIRV7NLabelEmpty();
    irv7n_Oper_r* l_small = wuq2v7n_MakeIRV7NLabelEmpty();
    irv7n_Oper_r* l_end = wuq2v7n_MakeIRV7NLabelEmpty();
    irv7n_Operand_r r, x, n, p, m, q, e, t1, t2;
    wuq2v7n_InitScratch(&r, 0, 16, 0);
    wuq2v7n_InitScratch(&x, 0, 16, 0);
    wuq2v7n_MakeMOVE(a, nullptr, &x, 1);
    // The count's low 64 bits: of a 128-bit count its low half, of a narrower one the count.
    if (irv7n_GetOperandFormat(count) == 16) wuq2v7n_MakeIQTOID(count, &n, 0);
    else wuq2v7n_MakeITOI(irv7n_GetOperandFormat(count), 8, 0, count, &n, 0);
    irv7n_Operand_r rH = Half(&r, 0), rL = Half(&r, 1), xH = Half(&x, 0), xL = Half(&x, 1);
    irv7n_Operand_r zero = wuq2v7n_IntLit(0, 8), c64 = wuq2v7n_IntLit(64, 8), c63 = wuq2v7n_IntLit(63, 8);

    wuq2v7n_MakeIEQ(&n, &zero, &p, 0);
    Flip(&p);
    wuq2v7n_MakeBranchToIRV7NLabel(l_shift, &p);
    wuq2v7n_MakeMOVE(&xH, nullptr, &rH, 1);
    wuq2v7n_MakeMOVE(&xL, nullptr, &rL, 1);
    wuq2v7n_MakeBranchToIRV7NLabel(l_end, nullptr);

    Place(l_shift);
    wuq2v7n_MakeISUB(&c64, &n, &m, 0);
    wuq2v7n_MakeSLESEQ(&m, &zero, &q, 0);
    Flip(&q);
    wuq2v7n_MakeBranchToIRV7NLabel(l_small, &q);
    wuq2v7n_MakeISUB(&zero, &m, &e, 0); // n - 64
    if (kind == 0) {
        wuq2v7n_MakeSLL(&xL, &e, &rH, 1);
        wuq2v7n_MakeMOVE(&zero, nullptr, &rL, 1);
    } else if (kind == 1) {
        wuq2v7n_MakeMOVE(&zero, nullptr, &rH, 1);
        wuq2v7n_MakeSRL(&xH, &e, &rL, 1);
    } else {
        wuq2v7n_MakeSRA(&xH, &c63, &rH, 1);
        wuq2v7n_MakeSRA(&xH, &e, &rL, 1);
    }
    wuq2v7n_MakeBranchToIRV7NLabel(l_end, nullptr);

    Place(l_small);
    if (kind == 0) {
        wuq2v7n_MakeSLL(&xH, &n, &t1, 0);
        wuq2v7n_MakeSRL(&xL, &m, &t2, 0);
        wuq2v7n_MakeOR(&t1, &t2, &rH, 1);
        wuq2v7n_MakeSLL(&xL, &n, &rL, 1);
    } else {
        if (kind == 1) wuq2v7n_MakeSRL(&xH, &n, &rH, 1);
        else wuq2v7n_MakeSRA(&xH, &n, &rH, 1);
        wuq2v7n_MakeSRL(&xL, &n, &t1, 0);
        wuq2v7n_MakeSLL(&xH, &m, &t2, 0);
        wuq2v7n_MakeOR(&t1, &t2, &rL, 1);
    }

    Place(l_end);
    wuq2v7n_MakeMOVE(&r, nullptr, dst, flag);
    wuq2v7n_Info.node_has_control = 1;
}

// v = 1 when the equality holds through both halves, else 0; the answer compares v with 1.
static void MakeEqQ(bool ne, wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    irv7n_Oper_r* l_ne = wuq2v7n_MakeIRV7NLabelEmpty();
    irv7n_Oper_r* l_end = wuq2v7n_MakeIRV7NLabelEmpty();
    irv7n_Operand_r v, p1, p2, one32 = wuq2v7n_IntLit(1, 4), zero32 = wuq2v7n_IntLit(0, 4);
    wuq2v7n_InitScratch(&v, 0, 4, 0);
    irv7n_Operand_r aH = Half(a, 0), aL = Half(a, 1), bH = Half(b, 0), bL = Half(b, 1);
    wuq2v7n_MakeINEQ(&aH, &bH, &p1, 0);
    wuq2v7n_MakeBranchToIRV7NLabel(l_ne, &p1);
    wuq2v7n_MakeINEQ(&aL, &bL, &p2, 0);
    wuq2v7n_MakeBranchToIRV7NLabel(l_ne, &p2);
    wuq2v7n_MakeMOVE(&one32, nullptr, &v, 1);
    wuq2v7n_MakeBranchToIRV7NLabel(l_end, nullptr);
    Place(l_ne);
    wuq2v7n_MakeMOVE(&zero32, nullptr, &v, 1);
    Place(l_end);
    if (ne) wuq2v7n_MakeINEQ(&v, &one32, dst, flag);
    else wuq2v7n_MakeIEQ(&v, &one32, dst, flag);
    wuq2v7n_Info.node_has_control = 1;
}

static void MakeOrderQ(wuq2v7n_Cmp_t f1, wuq2v7n_Cmp_t f2, wuq2v7n_Cmp_t f3, wuq2v7n_Cmp_t f4, wuq2v7n_Src_t a,
                       wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    irv7n_Oper_r* l_true = wuq2v7n_MakeIRV7NLabelEmpty();
    irv7n_Oper_r* l_false = wuq2v7n_MakeIRV7NLabelEmpty();
    irv7n_Oper_r* l_end = wuq2v7n_MakeIRV7NLabelEmpty();
    irv7n_Operand_r v, p1, p2, p3, one32 = wuq2v7n_IntLit(1, 4), zero32 = wuq2v7n_IntLit(0, 4);
    wuq2v7n_InitScratch(&v, 0, 4, 0);
    irv7n_Operand_r aH = Half(a, 0), aL = Half(a, 1), bH = Half(b, 0), bL = Half(b, 1);
    f1(&aH, &bH, &p1, 0);
    wuq2v7n_MakeBranchToIRV7NLabel(l_true, &p1);
    f2(&aH, &bH, &p2, 0);
    wuq2v7n_MakeBranchToIRV7NLabel(l_false, &p2);
    f3(&aL, &bL, &p3, 0);
    wuq2v7n_MakeBranchToIRV7NLabel(l_true, &p3);
    Place(l_false);
    wuq2v7n_MakeMOVE(&zero32, nullptr, &v, 1);
    wuq2v7n_MakeBranchToIRV7NLabel(l_end, nullptr);
    Place(l_true);
    wuq2v7n_MakeMOVE(&one32, nullptr, &v, 1);
    Place(l_end);
    f4(&v, &one32, dst, flag);
    wuq2v7n_Info.node_has_control = 1;
}

void wuq2v7n_stub_MakeCmpQ(wuq2v7n_CmpQ_t cmp, wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    struct Row {
        wuq2v7n_Cmp_t f1, f2, f3, f4;
    };
    // The greater forms compute the negation of the less-or-equal and less forms.
    static const Row rows[] = {
        /* SLES */ {wuq2v7n_MakeSLES, wuq2v7n_MakeSGRT, wuq2v7n_MakeULES, wuq2v7n_MakeIEQ},
        /* ULES */ {wuq2v7n_MakeULES, wuq2v7n_MakeUGRT, wuq2v7n_MakeULES, wuq2v7n_MakeIEQ},
        /* SLESEQ */ {wuq2v7n_MakeSLES, wuq2v7n_MakeSGRT, wuq2v7n_MakeULESEQ, wuq2v7n_MakeIEQ},
        /* ULESEQ */ {wuq2v7n_MakeULES, wuq2v7n_MakeUGRT, wuq2v7n_MakeULESEQ, wuq2v7n_MakeIEQ},
        /* SGRT */ {wuq2v7n_MakeSLES, wuq2v7n_MakeSGRT, wuq2v7n_MakeULESEQ, wuq2v7n_MakeINEQ},
        /* UGRT */ {wuq2v7n_MakeULES, wuq2v7n_MakeUGRT, wuq2v7n_MakeULESEQ, wuq2v7n_MakeINEQ},
        /* SGRTEQ */ {wuq2v7n_MakeSLES, wuq2v7n_MakeSGRT, wuq2v7n_MakeULES, wuq2v7n_MakeINEQ},
        /* UGRTEQ */ {wuq2v7n_MakeULES, wuq2v7n_MakeUGRT, wuq2v7n_MakeULES, wuq2v7n_MakeINEQ},
    };
    if (cmp == WUQ2V7N_CMPQ_EQ || cmp == WUQ2V7N_CMPQ_NE) {
        MakeEqQ(cmp == WUQ2V7N_CMPQ_NE, a, b, dst, flag);
        return;
    }
    const Row& r = rows[cmp - WUQ2V7N_CMPQ_SLES];
    MakeOrderQ(r.f1, r.f2, r.f3, r.f4, a, b, dst, flag);
}

void wuq2v7n_stub_MakeMinMax(wuq2v7n_Cmp_t cmp, bool is_float, wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst,
                             unsigned flag)
{
    irv7n_Oper_r* l_b = wuq2v7n_MakeIRV7NLabelEmpty();
    irv7n_Oper_r* l_end = wuq2v7n_MakeIRV7NLabelEmpty();
    irv7n_Operand_r r, p;
    wuq2v7n_InitScratch(&r, 0, irv7n_GetOperandFormat(a), is_float);
    cmp(a, b, &p, 0);
    Flip(&p);
    wuq2v7n_MakeBranchToIRV7NLabel(l_b, &p);
    wuq2v7n_MakeMOVE(a, nullptr, &r, 1);
    wuq2v7n_MakeBranchToIRV7NLabel(l_end, nullptr);
    Place(l_b);
    wuq2v7n_MakeMOVE(b, nullptr, &r, 1);
    Place(l_end);
    wuq2v7n_MakeMOVE(&r, nullptr, dst, flag);
    wuq2v7n_Info.node_has_control = 1;
}

static irv7n_Operand_r Quad(uint64_t upper, uint64_t lower)
{
    irv7n_Operand_r q;
    wuq2v7n_InitLitHostInt128(&q, upper, lower);
    return q;
}

void wuq2v7n_stub_MakeGetFieldQ(unsigned offset, unsigned length, unsigned is_signed, wuq2v7n_Src_t a,
                                irv7n_Operand_r* dst, unsigned flag)
{
    irv7n_Operand_r up = Quad(0, 128 - offset - length), down = Quad(0, 128 - length), t;
    wuq2v7n_MakeSLL(a, &up, &t, 0);
    if (is_signed) wuq2v7n_MakeSRA(&t, &down, dst, flag);
    else wuq2v7n_MakeSRL(&t, &down, dst, flag);
}

void wuq2v7n_stub_MakeInsFieldQ(unsigned offset, unsigned length, wuq2v7n_Src_t base, wuq2v7n_Src_t value,
                                irv7n_Operand_r* dst, unsigned flag)
{
    u128_mask_t mask = length >= 128 ? ~(u128_mask_t)0 : (((u128_mask_t)1 << length) - 1);
    irv7n_Operand_r m = Quad((uint64_t)(mask >> 64), (uint64_t)mask), at = Quad(0, offset), v, vs, ms, nm, w;
    wuq2v7n_MakeAND(value, &m, &v, 0);
    wuq2v7n_MakeSLL(&v, &at, &vs, 0);
    wuq2v7n_MakeSLL(&m, &at, &ms, 0);
    wuq2v7n_MakeNOT(&ms, &nm, 0);
    wuq2v7n_MakeAND(base, &nm, &w, 0);
    wuq2v7n_MakeOR(&vs, &w, dst, flag);
}
