// Constant folding of irv7n operations: maps an operation name to the compile-time constant
// arithmetic and decides when folding is allowed, and evaluates compares on constants.
#define VYQ_FRIMO32_PER_BUILD // names are tested by this build's numbers
#include "irv7n/irv7n_constfold.h"

#include <cfloat>
#include <cstdint>
#include <cstring>

#include "irv7n/irv7n_opername.h"
#include "support/arith/const.h"
#include "support/arith/const_folding.h"
#include "support/ice.h"
#include "target/mdes_opers.h"
#include "wuq/wuq_procflags.h"

// Names whose two-argument folding is floating arithmetic.
static bool irv7n_IsFloatFoldName(unsigned n)
{
    return irv7n_IsOperNameIn(n, IRV7N_OP_FADDs, IRV7N_OP_FXSQRTTxx) ||
           irv7n_IsOperNameIn(n, IRV7N_OP_FMAs, IRV7N_OP_FNMSd) ||
           irv7n_IsOperNameIn(n, IRV7N_OP_FSTOFD, IRV7N_OP_MOVIF) ||
           irv7n_IsOperNameIn(n, IRV7N_OP_FCMPs, IRV7N_OP_FCMPODd) ||
           irv7n_IsOperNameIn(n, IRV7N_OP_CFs, IRV7N_OP_CQPFd) ||
           irv7n_IsOperNameIn(n, IRV7N_OP_FLDGDW, IRV7N_OP_FLDGDQ) ||
           irv7n_IsOperNameIn(n, IRV7N_OP_FSTGDW, IRV7N_OP_FSTGDQ) ||
           irv7n_IsOperNameIn(n, IRV7N_OP_FLDW, IRV7N_OP_FLDQ) || irv7n_IsOperNameIn(n, IRV7N_OP_FSTW, IRV7N_OP_FSTQ) ||
           irv7n_IsOperNameIn(n, IRV7N_OP_FMOVs, IRV7N_OP_FMOVq) ||
           irv7n_IsOperNameIn(n, IRV7N_OP_PFADDS, IRV7N_OP_PFADDSUBS) ||
           irv7n_IsOperNameIn(n, IRV7N_OP_PFSTOFD, IRV7N_OP_PFDTOIFD) ||
           irv7n_IsOperNameIn(n, IRV7N_OP_QPFADDS, IRV7N_OP_QPFMULD) ||
           irv7n_IsOperNameIn(n, IRV7N_OP_QPFSTOFD, IRV7N_OP_QPIDTOFD) || n == IRV7N_OP_FPDEFs ||
           n == IRV7N_OP_FPDEFd;
}

// The width of the name's result in bits, from the machine description.
static unsigned irv7n_GetFoldWidth(unsigned name)
{
    return mdes_GetOperNameOperandsDescr(name)->res.format * 8u;
}

static void* irv7n_FoldFailed(unsigned must, unsigned* failed)
{
    if (must) VYQ_ICE("constant fold failed");
    *failed = 1;
    return nullptr;
}

static bool irv7n_IsFloatConst(const void* c)
{
    return c != nullptr && const_GetType(c) == const_TYPE_FLOAT;
}

// Whether a folded floating value may stand in the program: not infinite, not NaN and not
// subnormal in its own format, whose run-time arithmetic might flush or trap where the
// compile-time one does not.
static bool irv7n_IsFoldableFloat(const void* c)
{
    qp_LongDouble_t q = const_GetFloatConstHostValue(c);
    if (q == 0) return true;
    uint64_t words[2];
    std::memcpy(words, &q, sizeof words);
    unsigned exp = (unsigned)(words[1] >> 48) & 0x7FFF;
    if (exp == 0x7FFF || exp == 0) return false;
    qp_LongDouble_t mag = q < 0 ? -q : q;
    unsigned size = const_GetSize(c);
    if (size == 32) return mag >= (qp_LongDouble_t)FLT_MIN;
    if (size == 64) return mag >= (qp_LongDouble_t)DBL_MIN;
    return true;
}

void* irv7n_ConstOper1(unsigned name, void* arg, unsigned must, const void* proc,
                       unsigned* failed)
{
    *failed = 0;
    bool fenv = proc != nullptr && wuq_IsProcFEnvAccess(proc);
    if (name == IRV7N_OP_MOVs || name == IRV7N_OP_MOVd || name == IRV7N_OP_MOVTs ||
        name == IRV7N_OP_MOVTd)
        return arg;
    int code = irv7n_OperNameAttrTable[name].const_oper;
    if (code == IRV7N_NO_FOLDING) {
        *failed = 1;
        return nullptr;
    }
    // An integer-to-floating conversion rounds in the run-time rounding mode when the procedure
    // controls it; the names that fold it all convert signed integers.
    if (code == const_OPER_ITOF && fenv) return irv7n_FoldFailed(must, failed);
    void* r = const_Oper1((const_Oper_t)code, arg, irv7n_GetFoldWidth(name), must, 1, failed);
    if (r == nullptr) *failed = 1;
    return r;
}

void* irv7n_ConstOper2(unsigned name, void* a, void* b, unsigned must, const void* proc,
                       unsigned* failed)
{
    *failed = 0;
    int code = irv7n_OperNameAttrTable[name].const_oper;
    if (code == IRV7N_NO_FOLDING) return irv7n_FoldFailed(must, failed);
    bool gate = irv7n_IsFloatFoldName(name) || irv7n_IsFloatConst(a) || irv7n_IsFloatConst(b);
    // Each procedure's own property decides: the one of the first procedure folded would let
    // a later procedure without finite-math-only fold.
    if (gate && (proc == nullptr || !wuq_IsProcFiniteMathOnly(proc) || wuq_IsProcFEnvAccess(proc)))
        return irv7n_FoldFailed(must, failed);
    void* r = nullptr;
    const_Oper2((const_Oper_t)code, a, b, irv7n_GetFoldWidth(name), &r, must, failed);
    if (*failed) return r;
    if (irv7n_IsFloatConst(r) && !irv7n_IsFoldableFloat(r)) return irv7n_FoldFailed(must, failed);
    return r;
}

void* irv7n_ConstOper3(unsigned name, void* a, void* b, void* c, unsigned must, unsigned* failed)
{
    *failed = 0;
    int code = irv7n_OperNameAttrTable[name].const_oper;
    if (code == IRV7N_NO_FOLDING) return irv7n_FoldFailed(must, failed);
    void* r = nullptr;
    const_Oper3((const_Oper_t)code, a, b, c, irv7n_GetFoldWidth(name), &r, must, failed);
    return r;
}

void* irv7n_ConstConv(void* constant, unsigned sign_extend, unsigned type, unsigned,
                      unsigned size, unsigned must, unsigned* failed)
{
    *failed = 0;
    void* r = nullptr;
    const_Conv(constant, sign_extend, (const_Type_t)type, (const_Type_t)type, size, &r, must,
               failed);
    return r;
}

// The relation of a floating compare on bit images; NaN makes every relation false.
template <typename F> static int irv7n_CompareImages(F x, F y, int rel)
{
    bool holds = rel == 0 ? x == y : rel == 1 ? x < y : x <= y;
    return holds ? 0 : 1;
}

int irv7n_ConstCompare(unsigned name, void* a, void* b)
{
    int code = irv7n_OperNameAttrTable[name].const_oper;
    if (code != IRV7N_NO_FOLDING) {
        unsigned failed = 0, result = 0;
        const_Compare((const_Oper_t)code, a, b, &failed, &result);
        if (!failed) return result ? 0 : 1;
    }
    if (const_GetType(a) != const_TYPE_INT || const_GetType(b) != const_TYPE_INT) return 2;
    uint64_t x = const_GetIntVal(a), y = const_GetIntVal(b);
    int rel = -1;
    bool single = false;
    switch (name) {
    case IRV7N_OP_FCMPEQsb: rel = 0, single = true; break;
    case IRV7N_OP_FCMPLTsb: rel = 1, single = true; break;
    case IRV7N_OP_FCMPLEsb: rel = 2, single = true; break;
    case IRV7N_OP_FCMPEQdb: rel = 0; break;
    case IRV7N_OP_FCMPLTdb: rel = 1; break;
    case IRV7N_OP_FCMPLEdb: rel = 2; break;
    default: return 2;
    }
    if (single) {
        uint32_t xs = (uint32_t)x, ys = (uint32_t)y;
        float fx, fy;
        std::memcpy(&fx, &xs, 4);
        std::memcpy(&fy, &ys, 4);
        return irv7n_CompareImages(fx, fy, rel);
    }
    double dx, dy;
    std::memcpy(&dx, &x, 8);
    std::memcpy(&dy, &y, 8);
    return irv7n_CompareImages(dx, dy, rel);
}
