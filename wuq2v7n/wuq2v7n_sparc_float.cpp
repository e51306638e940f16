// The SPARC level of the floating primitives: arithmetic in floating registers, by libgcc calls
// in the no-FPU mode and by the quad routines of the ABI for 16 bytes; compares and the quiet
// compares built on them.
#define VYQ_FRIMO32_PER_BUILD // operation names and the quad routines are this build's
#include "irv7n/irv7n_opername.h"
#include "support/pending.h"
#include "target/mdes.h"
#include "wuq/wuq_class.h"
#include "wuq2v7n/wuq2v7n_conv.h"
#include "wuq2v7n/wuq2v7n_intcall.h"
#include "wuq2v7n/wuq2v7n_maker.h"
#include "wuq2v7n/wuq2v7n_operand.h"
#include "wuq2v7n/wuq2v7n_prim_impl.h"

#define N(x) IRV7N_OP_##x

static unsigned Format(wuq2v7n_Src_t a) { return irv7n_GetOperandFormat(a); }

static bool NoFpu() { return mdes_sparc_CompileMode.noFpu != 0; }

// The 64-bit build passes quads to the _Qp_ routines by reference; frimo's _Q_ routines take
// them by value.
#ifdef VYQ_FRIMO32
static constexpr unsigned QUAD_ARGS_BY_REF = 0, QUAD_RESULT_BY_REF = 0;
#define QUAD(name) "_Q_" name
#else
static constexpr unsigned QUAD_ARGS_BY_REF = 3, QUAD_RESULT_BY_REF = 1u << 7;
#define QUAD(name) "_Qp_" name
#endif

static void Make2(unsigned name, wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    irv7n_Operand_r src[4] = {*a, *b, *a, *b};
    wuq2v7n_MakeOper(name, src, nullptr, dst, flag, WUQ2V7N_GUARD_KEEP);
}

static void Make1(unsigned name, wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag)
{
    irv7n_Operand_r src = *a;
    wuq2v7n_MakeOper(name, &src, nullptr, dst, flag, WUQ2V7N_GUARD_KEEP);
}

static void Call2(const char* routine, unsigned by_ref, const void* cls, wuq2v7n_Src_t a, wuq2v7n_Src_t b,
                  const void* result_class, irv7n_Operand_r* dst, unsigned flag)
{
    irv7n_Operand_r args[2] = {*a, *b};
    const void* classes[2] = {cls, cls};
    wuq2v7n_MakeInternalCall(routine, args, classes, 2, by_ref, result_class, dst, flag);
}

struct FloatArith_r {
    const char* quad;
    const char* sf;
    const char* df;
    unsigned s, d;
};

static void MakeArith(const FloatArith_r& r, wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    unsigned w = Format(a);
    if (w != 4 && w != 8) {
        const void* q = wuq_FindClassFloat(16);
        Call2(r.quad, QUAD_ARGS_BY_REF | QUAD_RESULT_BY_REF, q, a, b, q, dst, flag);
    } else if (NoFpu()) {
        const void* c = wuq_FindClassFloat(w);
        Call2(w == 4 ? r.sf : r.df, 0, c, a, b, c, dst, flag);
    } else {
        Make2(w == 4 ? r.s : r.d, a, b, dst, flag);
    }
}

void wuq2v7n_sparc_MakeFADD(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    MakeArith({QUAD("add"), "__addsf3", "__adddf3", N(FADDs), N(FADDd)}, a, b, dst, flag);
}
void wuq2v7n_sparc_MakeFSUB(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    MakeArith({QUAD("sub"), "__subsf3", "__subdf3", N(FSUBs), N(FSUBd)}, a, b, dst, flag);
}
void wuq2v7n_sparc_MakeFMUL(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    MakeArith({QUAD("mul"), "__mulsf3", "__muldf3", N(FMULs), N(FMULd)}, a, b, dst, flag);
}
void wuq2v7n_sparc_MakeFDIV(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    MakeArith({QUAD("div"), "__divsf3", "__divdf3", N(FDIVs), N(FDIVd)}, a, b, dst, flag);
}

void wuq2v7n_sparc_MakeFNEG(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag)
{
    unsigned w = Format(a);
    Make1(w == 4 ? N(FNEGs) : w == 8 ? N(FNEGd) : N(FNEGx), a, dst, flag);
}

void wuq2v7n_sparc_MakeFABS(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag)
{
    unsigned w = Format(a);
    if (w != 4 && w != 8) VYQ_PENDING("quad wuq2v7n_sparc_MakeFABS");
    Make1(w == 4 ? N(FABSs) : N(FABSd), a, dst, flag);
}

void wuq2v7n_sparc_MakeFSQRT(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag)
{
    unsigned w = Format(a);
    if (w > 8) {
        irv7n_Operand_r arg = *a;
        const void* q = wuq_FindClassFloat(16);
        wuq2v7n_MakeInternalCall("sqrtl", &arg, &q, 1, 0, q, dst, flag);
        return;
    }
    Make1(w == 4 ? N(FSQRTs) : N(FSQRTd), a, dst, flag);
}

// A quad compare: the routine's integer answer, not 0 for true.
static void QuadCmp(const char* routine, wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    irv7n_Operand_r r;
    Call2(routine, QUAD_ARGS_BY_REF, wuq_FindClassFloat(16), a, b, wuq_FindClassInt(4, 1), &r, 0);
    wuq2v7n_MakeI2B(&r, dst, flag);
}

#define FCMP(x, quad, s, d, swap)                                                                  \
    void wuq2v7n_sparc_Make##x(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag) \
    {                                                                                              \
        wuq2v7n_Src_t l = swap ? b : a, r = swap ? a : b;                                          \
        if (Format(l) != 4 && Format(l) != 8) QuadCmp(QUAD(quad), l, r, dst, flag);                \
        else Make2(Format(l) == 4 ? N(s) : N(d), l, r, dst, flag);                                 \
    }
FCMP(FEQ, "feq", FCMPEQsb, FCMPEQdb, false)
FCMP(FNEQ, "fne", FCMPNEQsb, FCMPNEQdb, false)
FCMP(FLES, "flt", FCMPLTsb, FCMPLTdb, false)
FCMP(FLESEQ, "fle", FCMPLEsb, FCMPLEdb, false)
FCMP(FGRT, "flt", FCMPLTsb, FCMPLTdb, true)
FCMP(FGRTEQ, "fle", FCMPLEsb, FCMPLEdb, true)
#undef FCMP

// The quad order routine answers 0 equal, 1 less, 2 greater, 3 unordered.
enum QuietTest_t { QT_EQ, QT_AND_ZERO, QT_PLUS1_AND_NONZERO };

static void QuadQuiet(QuietTest_t test, uint64_t k, wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst,
                      unsigned flag)
{
    irv7n_Operand_r r, t, u;
    Call2(QUAD("cmp"), QUAD_ARGS_BY_REF, wuq_FindClassFloat(16), a, b, wuq_FindClassInt(4, 1), &r, 0);
    irv7n_Operand_r lk = wuq2v7n_IntLit(k, 4), zero = wuq2v7n_IntLit(0, 4), one = wuq2v7n_IntLit(1, 4),
                    two = wuq2v7n_IntLit(2, 4);
    switch (test) {
    case QT_EQ: wuq2v7n_MakeIEQ(&r, &lk, dst, flag); return;
    case QT_AND_ZERO:
        wuq2v7n_MakeAND(&r, &lk, &t, 0);
        wuq2v7n_MakeIEQ(&t, &zero, dst, flag);
        return;
    case QT_PLUS1_AND_NONZERO:
        wuq2v7n_MakeIADD(&r, &one, &t, 0);
        wuq2v7n_MakeAND(&t, &two, &u, 0);
        wuq2v7n_MakeINEQ(&u, &zero, dst, flag);
        return;
    }
}

static bool IsQuad(wuq2v7n_Src_t a) { return Format(a) > 8; }

void wuq2v7n_sparc_MakeSilentFLES(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    if (IsQuad(a)) QuadQuiet(QT_EQ, 1, a, b, dst, flag);
    else wuq2v7n_MakeFLES(a, b, dst, flag);
}
void wuq2v7n_sparc_MakeSilentFLESEQ(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    if (IsQuad(a)) QuadQuiet(QT_AND_ZERO, 2, a, b, dst, flag);
    else wuq2v7n_MakeFLESEQ(a, b, dst, flag);
}
void wuq2v7n_sparc_MakeSilentFGRT(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    if (IsQuad(a)) QuadQuiet(QT_EQ, 2, a, b, dst, flag);
    else wuq2v7n_MakeFGRT(a, b, dst, flag);
}
void wuq2v7n_sparc_MakeSilentFGRTEQ(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    if (IsQuad(a)) QuadQuiet(QT_AND_ZERO, 1, a, b, dst, flag);
    else wuq2v7n_MakeFGRTEQ(a, b, dst, flag);
}
void wuq2v7n_sparc_MakeSilentFLESGRT(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    if (IsQuad(a)) QuadQuiet(QT_PLUS1_AND_NONZERO, 0, a, b, dst, flag);
    else Make2(Format(a) == 4 ? N(FCMPLG_S) : N(FCMPLG_D), a, b, dst, flag);
}
void wuq2v7n_sparc_MakeSilentFUO(wuq2v7n_Src_t a, wuq2v7n_Src_t b, irv7n_Operand_r* dst, unsigned flag)
{
    if (IsQuad(a)) QuadQuiet(QT_EQ, 3, a, b, dst, flag);
    else Make2(Format(a) == 4 ? N(FCMPUODsb) : N(FCMPUODdb), a, b, dst, flag);
}
