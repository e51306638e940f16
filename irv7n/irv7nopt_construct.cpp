// The operation constructors: operations by name with constants a position cannot hold moved into
// registers first, new results made, arguments tied to their definitions by data-flow edges.
#define VYQ_FRIMO32_PER_BUILD // operation names are chosen by this build's numbers
#include "irv7n/irv7nopt_construct.h"

#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_makers.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/irv7nopt_regtbl.h"
#include "support/arith/const.h"
#include "support/graph_utils.h"
#include "support/ice.h"
#include "target/mdes_opers.h"

#define N(x) IRV7N_OP_##x

enum : unsigned { IRV7NOPT_MAX_ARGS = 5 };

static bool irv7nopt_IsFloatConst(const irv7n_Operand_r* a)
{
    return irv7n_IsOperandConst(a) && a->value.constant != nullptr && const_GetType(a->value.constant) == 1;
}

static bool irv7nopt_IsFloatOperand(const irv7n_Operand_r* a)
{
    unsigned t = irv7n_GetOperandType(a);
    return t == IRV7N_OPND_VIRT_FLOAT || t == IRV7N_OPND_FLOAT || irv7nopt_IsFloatConst(a);
}

// VYQ_PENDING("dfa_IsArgFlow"): the least answer of the data-flow analysis: a register operand's
// value flows through the def-use graph, a constant's does not.
static bool irv7nopt_IsArgFlow(const irv7n_Operand_r* a)
{
    unsigned t = irv7n_GetOperandType(a);
    return t >= 1 && t <= 12 && t != IRV7N_OPND_PREFETCH;
}

static bool irv7nopt_IsFloatName(unsigned n)
{
    auto in = [n](unsigned a, unsigned b) { return n >= a && n <= b; };
    return in(N(FMOVs), N(FMOVq)) || in(N(FADDs), N(MOVIF)) || in(N(FCMPs), N(FCMPODd)) ||
           in(N(FLDGDW), N(FLDGDQ)) || in(N(FSTGDW), N(FSTGDQ)) || in(N(FLDW), N(FLDQ)) ||
           in(N(FSTW), N(FSTQ)) || in(N(CFs), N(CQPFd)) || in(N(PFADDS), N(PFADDSUBS)) ||
           in(N(PFSTOFD), N(PFDTOIFD)) || in(N(QPFADDS), N(QPFMULD)) ||
           in(N(QPFSTOFD), N(QPIDTOFD)) || n == N(FPDEFs) || n == N(FPDEFd);
}

static unsigned irv7nopt_MoveName(bool floating, unsigned format)
{
    if (floating) return format == 4 ? N(FMOVs) : format == 8 ? N(FMOVd) : format == 10 ? N(OP_LAST) : N(FMOVq);
    return format == 4 ? N(MOVs) : format == 8 ? N(MOVd) : format == 10 ? N(MOVx) : N(MOVq);
}

static bool irv7nopt_Allows(const mdes_OperandDescr_r& d, unsigned type) { return (d.flags >> type) & 1; }

// The position's argument description (1-based); the fourth is the description's last.
static const mdes_OperandDescr_r& irv7nopt_ArgDescr(const mdes_OperOperandsDescr_r* d, int p)
{
    return d->args[p <= 4 ? p - 1 : 3];
}

// Whether argument p, a constant of the local copy, stays where it is.
static bool irv7nopt_KeepsConst(unsigned name, const mdes_OperOperandsDescr_r* d, int p,
                                const irv7n_Operand_r* a)
{
    const mdes_OperandDescr_r& pd = irv7nopt_ArgDescr(d, p);
    switch (irv7n_GetOperandType(a)) {
    case IRV7N_OPND_CONST:
        return irv7n_IsOperandCanContainConstByName(name, p, a->value.constant);
    case IRV7N_OPND_LIT_ADDR:
        return irv7nopt_Allows(pd, 15) || irv7nopt_Allows(pd, 16) || irv7nopt_Allows(pd, 18) ||
               irv7nopt_Allows(pd, 20);
    case 17:
    case 19:
        return irv7nopt_Allows(pd, 17) || irv7nopt_Allows(pd, 19);
    default:
        return true;
    }
}

static bool irv7nopt_IsFloatResult(unsigned name, const mdes_OperOperandsDescr_r* d,
                                   const irv7n_Operand_r* args, int nargs)
{
    if (d->floatMask & 16) {
        int marked = 0, vint = 0, other = 0;
        for (int k = 1; k <= nargs && k <= 4; k++) {
            if (k < 4 && !((d->floatMask >> k) & 1)) continue;
            marked++;
            unsigned t = irv7n_GetOperandType(&args[k - 1]);
            if (t == IRV7N_OPND_VIRT_INT) vint++;
            else if (!irv7n_IsOperandConst(&args[k - 1])) other++;
        }
        if (!(marked > 0 && vint > 0 && other == 0)) return true;
    }
    if (name >= N(MOVs) && name <= N(FMOVq) && nargs > 0 && irv7nopt_IsFloatConst(&args[0])) return true;
    return name == N(GETFMT) && nargs > 0 && irv7n_GetOperandType(&args[0]) == IRV7N_OPND_VIRT_FLOAT;
}

// Ties argument a (position pos) of op to def, or cuts an edge it no longer has.
static void irv7nopt_TieArg(irv7n_Oper_r* op, irv7n_Operand_r* a, int pos, irv7n_Oper_r* def)
{
    if (def != nullptr && irv7nopt_IsArgFlow(a)) {
        if (a->descr >> 31) graph_ChangeEdgeNode(a, GRAPH_DIR_PRED, def);
        else irv7nopt_MakeDepDF(def, op, pos);
    } else if (a->descr >> 31) {
        irv7nopt_DeleteDepDF(a);
    }
}

// materialise: whether constants the positions cannot hold go into registers first. The move
// that takes such a constant is made without, so a move whose own position cannot hold the
// constant either keeps it instead of asking for another move without end.
static irv7n_Oper_r* irv7nopt_MakeOper(unsigned name, const irv7n_Operand_r* args,
                                       irv7n_Oper_r* const* defs, int nargs,
                                       const irv7n_Operand_r* result, int nres,
                                       const irv7n_Operand_r* predicate, irv7n_Oper_r* after,
                                       bool materialise)
{
    VYQ_CHECK(after != nullptr, "constructor without its place");
    VYQ_CHECK(nargs <= (predicate != nullptr ? 4 : 5), "too many arguments for a constructor");
    void* ir = irv7n_GetEntryIR(after);
    irv7n_Oper_r* next = after->next;
    irv7n_Operand_r local[IRV7NOPT_MAX_ARGS];
    irv7n_Oper_r* ldefs[IRV7NOPT_MAX_ARGS + 1] = {};
    for (int i = 0; i < nargs; i++) {
        local[i] = args[i];
        ldefs[i] = defs != nullptr ? defs[i] : nullptr;
    }
    if (predicate != nullptr && defs != nullptr) ldefs[nargs] = defs[nargs];
    const mdes_OperOperandsDescr_r* d = mdes_GetOperNameOperandsDescr(name);
    // A name the machine description does not describe says nothing of its positions: its
    // constants stay where they are rather than going to moves that would have no result.
    if (mdes_sparc_OperNameAttrTable[name].operandsDescr == 0) materialise = false;
    for (int p = 1; materialise && p <= nargs && p <= 4; p++) {
        irv7n_Operand_r* a = &local[p - 1];
        if (!irv7n_IsOperandConst(a) || irv7nopt_KeepsConst(name, d, p, a)) continue;
        const mdes_OperandDescr_r& pd = irv7nopt_ArgDescr(d, p);
        if (irv7n_GetOperandType(a) == IRV7N_OPND_CONST && irv7nopt_UseG0InOpers &&
            irv7nopt_Allows(pd, IRV7N_OPND_VIRT_INT) && const_GetType(a->value.constant) == 0 &&
            const_IsIntConstZero(a->value.constant)) {
            irv7n_Operand_r* g0 = irv7nopt_MakeZeroRegArg(ir, pd.format);
            *a = *g0;
            a->cachedObj = -1;
            irv7nopt_DeleteTempOperand(g0);
            continue;
        }
        bool floating = ((d->floatMask >> (p < 4 ? p : 4)) & 1) != 0;
        unsigned mname = irv7nopt_MoveName(floating, pd.format);
        VYQ_CHECK(mname != N(OP_LAST), "no move for an 80-bit floating constant");
        irv7n_Oper_r* mov = irv7nopt_MakeOper(mname, a, &ldefs[p - 1], 1, nullptr, 1, nullptr, after, false);
        VYQ_CHECK(mov->resultsList != nullptr, "move of a constant without a result");
        mov->resultsList->cachedObj = -1;
        *a = *mov->resultsList;
        a->next = nullptr;
        ldefs[p - 1] = mov;
        after = mov;
        // VYQ_PENDING("pca_SetOperPPGIndex"): no predicate-path indexes are kept, so there is no
        // partition index to give the move.
    }
    irv7n_Operand_r made;
    if (result == nullptr && d->hasResult) {
        if (d->firstKindsMask & (1u << IRV7N_OPND_VIRT_PRED)) {
            made = irv7n_Operand_r{};
            irv7n_InitStrOperand(&made);
            irv7n_Reg_r reg = irv7nopt_AllocReg(ir, IRV7N_OPND_VIRT_PRED, 4);
            irv7n_SetOperandType(&made, IRV7N_OPND_VIRT_PRED);
            irv7n_SetOperandFormat(&made, 18);
            made.value.reg.regNum = irv7nopt_GetRegNumber(reg);
            irv7n_SetOperandPredctPatn(&made, 1);
        } else {
            unsigned format = d->res.format;
            if (name == N(GETFMT) && nargs > 0) {
                unsigned f = irv7n_GetOperandFormat(&local[0]);
                format = f == 8 ? 4 : f == 16 ? 8 : f;
            }
            irv7nopt_InitNewVirtRegArg(ir, &made, format, irv7nopt_IsFloatResult(name, d, local, nargs));
        }
        result = &made;
    }
    irv7n_Oper_r* op = irv7nopt_NewOper(ir, name, local, nargs, predicate, result, nres, after);
    if (op->next != next) irv7nopt_LinkOpers(op, next);
    irv7n_Operand_r* a = op->argsList;
    for (int p = 1; p <= nargs && a != nullptr; p++) {
        irv7n_Operand_r* following = a->next;
        irv7nopt_TieArg(op, a, p, ldefs[p - 1]);
        a = irv7n_GetOperArg(op, p + 1);
        (void)following;
    }
    if (predicate != nullptr) {
        int pos = irv7n_GetOperPredctPos(op);
        irv7nopt_TieArg(op, irv7n_GetOperArg(op, pos), nargs + 1, ldefs[nargs]);
    }
    return op;
}

irv7n_Oper_r* irv7nopt_MakeOperInternal(unsigned name, const irv7n_Operand_r* args,
                                        irv7n_Oper_r* const* defs, int nargs,
                                        const irv7n_Operand_r* result, int nres,
                                        const irv7n_Operand_r* predicate, irv7n_Oper_r* after)
{
    return irv7nopt_MakeOper(name, args, defs, nargs, result, nres, predicate, after, true);
}

// Copies of the given records with their cached objects reset; the records are then released
// once each.
static void irv7nopt_TakeOperands(irv7n_Operand_r** given, int n, irv7n_Operand_r* copies)
{
    for (int i = 0; i < n; i++) {
        given[i]->cachedObj = -1;
        copies[i] = *given[i];
    }
    for (int i = 0; i < n; i++) {
        bool seen = false;
        for (int j = 0; j < i; j++)
            seen |= given[j] == given[i];
        if (!seen) irv7nopt_DeleteTempOperand(given[i]);
    }
}

static irv7n_Oper_r* irv7nopt_MakeArith(unsigned name, int n, irv7n_Operand_r** given,
                                        irv7n_Oper_r* const* defs, irv7n_Operand_r* res,
                                        irv7n_Oper_r* after)
{
    irv7n_Operand_r* all[IRV7NOPT_MAX_ARGS + 1];
    for (int i = 0; i < n; i++)
        all[i] = given[i];
    int total = n;
    if (res != nullptr) all[total++] = res;
    irv7n_Operand_r copies[IRV7NOPT_MAX_ARGS + 1];
    irv7nopt_TakeOperands(all, total, copies);
    return irv7nopt_MakeOperInternal(name, copies, defs, n, res != nullptr ? &copies[n] : nullptr, 1,
                                     nullptr, after);
}

irv7n_Oper_r* irv7nopt_MakeOperByName(unsigned name, irv7n_Operand_r** args, int nargs,
                                      irv7n_Oper_r* const* defs, irv7n_Operand_r* result,
                                      irv7n_Oper_r* after)
{
    if (mdes_GetOperNameOperandsDescr(name)->hasResult) return irv7nopt_MakeArith(name, nargs, args, defs, result, after);
    irv7n_Operand_r copies[IRV7NOPT_MAX_ARGS];
    irv7nopt_TakeOperands(args, nargs, copies);
    return irv7nopt_MakeOperInternal(name, copies, defs, nargs, nullptr, 0, nullptr, after);
}

irv7n_Oper_r* irv7nopt_MakeOperArith1(unsigned name, irv7n_Operand_r* a, irv7n_Oper_r* da,
                                      irv7n_Operand_r* res, irv7n_Oper_r* after)
{
    irv7n_Operand_r* given[] = {a};
    irv7n_Oper_r* defs[] = {da};
    return irv7nopt_MakeArith(name, 1, given, defs, res, after);
}

irv7n_Oper_r* irv7nopt_MakeOperArith2(unsigned name, irv7n_Operand_r* a, irv7n_Oper_r* da,
                                      irv7n_Operand_r* b, irv7n_Oper_r* db, irv7n_Operand_r* res,
                                      irv7n_Oper_r* after)
{
    irv7n_Operand_r* given[] = {a, b};
    irv7n_Oper_r* defs[] = {da, db};
    return irv7nopt_MakeArith(name, 2, given, defs, res, after);
}

irv7n_Oper_r* irv7nopt_MakeOperArith3(unsigned name, irv7n_Operand_r* a, irv7n_Oper_r* da,
                                      irv7n_Operand_r* b, irv7n_Oper_r* db, irv7n_Operand_r* c,
                                      irv7n_Oper_r* dc, irv7n_Operand_r* res, irv7n_Oper_r* after)
{
    irv7n_Operand_r* given[] = {a, b, c};
    irv7n_Oper_r* defs[] = {da, db, dc};
    return irv7nopt_MakeArith(name, 3, given, defs, res, after);
}

irv7n_Oper_r* irv7nopt_MakeOperArith4(unsigned name, irv7n_Operand_r* a, irv7n_Oper_r* da,
                                      irv7n_Operand_r* b, irv7n_Oper_r* db, irv7n_Operand_r* c,
                                      irv7n_Oper_r* dc, irv7n_Operand_r* d, irv7n_Oper_r* dd,
                                      irv7n_Operand_r* res, irv7n_Oper_r* after)
{
    irv7n_Operand_r* given[] = {a, b, c, d};
    irv7n_Oper_r* defs[] = {da, db, dc, dd};
    return irv7nopt_MakeArith(name, 4, given, defs, res, after);
}

irv7n_Oper_r* irv7nopt_MakeOperComb3(unsigned name, irv7n_Operand_r* a, irv7n_Oper_r* da,
                                     irv7n_Operand_r* b, irv7n_Oper_r* db, irv7n_Operand_r* c,
                                     irv7n_Oper_r* dc, irv7n_Operand_r* res, irv7n_Oper_r* after)
{
    return irv7nopt_MakeOperArith3(name, a, da, b, db, c, dc, res, after);
}

// The s form for formats up to 4, else the d form.
static unsigned irv7nopt_ByFormat(const irv7n_Operand_r* a, unsigned s, unsigned d)
{
    return irv7n_GetOperandFormat(a) <= 4 ? s : d;
}

irv7n_Oper_r* irv7nopt_MakeOperAddI(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                    irv7n_Oper_r* db, irv7n_Operand_r* res, irv7n_Oper_r* after)
{
    return irv7nopt_MakeOperArith2(irv7nopt_ByFormat(a, N(ADDs), N(ADDd)), a, da, b, db, res, after);
}

irv7n_Oper_r* irv7nopt_MakeOperSubI(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                    irv7n_Oper_r* db, irv7n_Operand_r* res, irv7n_Oper_r* after)
{
    return irv7nopt_MakeOperArith2(irv7nopt_ByFormat(a, N(SUBs), N(SUBd)), a, da, b, db, res, after);
}

irv7n_Oper_r* irv7nopt_MakeOperMulI(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                    irv7n_Oper_r* db, irv7n_Operand_r* res, irv7n_Oper_r* after)
{
    return irv7nopt_MakeOperArith2(irv7nopt_ByFormat(a, N(MULs), N(MULd)), a, da, b, db, res, after);
}

irv7n_Oper_r* irv7nopt_MakeOperAddF(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                    irv7n_Oper_r* db, irv7n_Operand_r* res, irv7n_Oper_r* after)
{
    unsigned f = irv7n_GetOperandFormat(a);
    unsigned name = f <= 4 ? N(FADDs) : f == 10 ? N(FADDx) : N(FADDd);
    return irv7nopt_MakeOperArith2(name, a, da, b, db, res, after);
}

irv7n_Oper_r* irv7nopt_MakeOperSubF(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                    irv7n_Oper_r* db, irv7n_Operand_r* res, irv7n_Oper_r* after)
{
    return irv7nopt_MakeOperArith2(irv7nopt_ByFormat(a, N(FSUBs), N(FSUBd)), a, da, b, db, res, after);
}

irv7n_Oper_r* irv7nopt_MakeOperMulF(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                    irv7n_Oper_r* db, irv7n_Operand_r* res, irv7n_Oper_r* after)
{
    return irv7nopt_MakeOperArith2(irv7nopt_ByFormat(a, N(FMULs), N(FMULd)), a, da, b, db, res, after);
}

irv7n_Oper_r* irv7nopt_MakeOperAdd(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                   irv7n_Oper_r* db, irv7n_Operand_r* res, unsigned isFloat,
                                   irv7n_Oper_r* after)
{
    return isFloat ? irv7nopt_MakeOperAddF(a, da, b, db, res, after) : irv7nopt_MakeOperAddI(a, da, b, db, res, after);
}

irv7n_Oper_r* irv7nopt_MakeOperSub(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                   irv7n_Oper_r* db, irv7n_Operand_r* res, unsigned isFloat,
                                   irv7n_Oper_r* after)
{
    return isFloat ? irv7nopt_MakeOperSubF(a, da, b, db, res, after) : irv7nopt_MakeOperSubI(a, da, b, db, res, after);
}

irv7n_Oper_r* irv7nopt_MakeOperMul(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                   irv7n_Oper_r* db, irv7n_Operand_r* res, unsigned isFloat,
                                   irv7n_Oper_r* after)
{
    return isFloat ? irv7nopt_MakeOperMulF(a, da, b, db, res, after) : irv7nopt_MakeOperMulI(a, da, b, db, res, after);
}

irv7n_Oper_r* irv7nopt_MakeOperXor(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                   irv7n_Oper_r* db, irv7n_Operand_r* res, irv7n_Oper_r* after)
{
    unsigned f = irv7n_GetOperandFormat(a);
    VYQ_CHECK(f == 1 || f == 2 || f == 4 || f == 8, "exclusive or of an unknown format");
    return irv7nopt_MakeOperArith2(f == 8 ? N(XORd) : N(XORs), a, da, b, db, res, after);
}

irv7n_Oper_r* irv7nopt_MakeOperShr(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                   irv7n_Oper_r* db, irv7n_Operand_r* res, irv7n_Oper_r* after)
{
    return irv7nopt_MakeOperArith2(irv7n_GetOperandFormat(a) == 8 ? N(SHRd) : N(SHRs), a, da, b, db, res, after);
}

irv7n_Oper_r* irv7nopt_MakeOperEqI(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                   irv7n_Oper_r* db, irv7n_Operand_r* res, irv7n_Oper_r* after)
{
    return irv7nopt_MakeOperCmp(irv7nopt_ByFormat(a, N(CMPEs), N(CMPEd)), a, da, b, db, res, after);
}

irv7n_Oper_r* irv7nopt_MakeOperLesIS(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                     irv7n_Oper_r* db, irv7n_Operand_r* res, irv7n_Oper_r* after)
{
    return irv7nopt_MakeOperCmp(irv7nopt_ByFormat(a, N(CMPLs), N(CMPLd)), a, da, b, db, res, after);
}

irv7n_Oper_r* irv7nopt_MakeOperLeqIS(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                     irv7n_Oper_r* db, irv7n_Operand_r* res, irv7n_Oper_r* after)
{
    return irv7nopt_MakeOperCmp(irv7nopt_ByFormat(a, N(CMPLEs), N(CMPLEd)), a, da, b, db, res, after);
}

irv7n_Oper_r* irv7nopt_MakeOperMerge(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                     irv7n_Oper_r* db, irv7n_Operand_r* p, irv7n_Oper_r* dp,
                                     irv7n_Operand_r* res, irv7n_Oper_r* after)
{
    unsigned f = irv7n_GetOperandFormat(a);
    unsigned name = f == 4 ? N(MERGEs) : f == 8 || f == 10 ? N(MERGEd) : N(MERGEq);
    return irv7nopt_MakeOperArith3(name, a, da, b, db, p, dp, res, after);
}

// A one-argument operation through the by-name constructor.
static irv7n_Oper_r* irv7nopt_MakeUnary(unsigned name, irv7n_Operand_r* a, irv7n_Oper_r* da,
                                        irv7n_Operand_r* res, irv7n_Oper_r* after)
{
    irv7n_Operand_r* args[] = {a};
    irv7n_Oper_r* defs[] = {da};
    return irv7nopt_MakeOperByName(name, args, 1, defs, res, after);
}

irv7n_Oper_r* irv7nopt_MakeOperITOF(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* res,
                                    unsigned format, irv7n_Oper_r* after)
{
    bool single = irv7n_GetOperandFormat(a) == 4;
    unsigned name = format == 4 ? (single ? N(ISTOFS) : N(IDTOFS))
                    : format == 8 ? (single ? N(ISTOFD) : N(IDTOFD))
                                  : N(NULL_OP);
    return irv7nopt_MakeUnary(name, a, da, res, after);
}

static unsigned irv7nopt_BySD(const irv7n_Operand_r* a, unsigned s, unsigned d)
{
    unsigned f = irv7n_GetOperandFormat(a);
    return f == 4 ? s : f == 8 ? d : N(NULL_OP);
}

irv7n_Oper_r* irv7nopt_MakeOperISETF(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* res,
                                     irv7n_Oper_r* after)
{
    return irv7nopt_MakeUnary(irv7nopt_BySD(a, N(ISETFs), N(ISETFd)), a, da, res, after);
}

irv7n_Oper_r* irv7nopt_MakeOperFGETI(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* res,
                                     irv7n_Oper_r* after)
{
    return irv7nopt_MakeUnary(irv7nopt_BySD(a, N(FGETIs), N(FGETId)), a, da, res, after);
}

irv7n_Oper_r* irv7nopt_MakeOperFNEG(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* res,
                                    irv7n_Oper_r* after)
{
    return irv7nopt_MakeUnary(irv7nopt_BySD(a, N(FNEGs), N(FNEGd)), a, da, res, after);
}

irv7n_Oper_r* irv7nopt_MakeOperUnaryMinus(unsigned name, irv7n_Operand_r* a, irv7n_Oper_r* da,
                                          irv7n_Operand_r* res, irv7n_Oper_r* after)
{
    struct Row {
        unsigned from1, from2, made;
        bool floating;
    };
    static const Row rows[] = {
        {N(ADDs), N(SUBs), N(SUBs), false},       {N(ADDd), N(SUBd), N(SUBd), false},
        {N(ADDCCs), N(SUBCCs), N(SUBCCs), false}, {N(ADDCCd), N(SUBCCd), N(SUBCCd), false},
        {N(FADDs), N(FSUBs), N(FSUBs), true},     {N(FADDd), N(FSUBd), N(FSUBd), true},
        {N(PADDB), N(PSUBB), N(PSUBB), false},    {N(PADDH), N(PSUBH), N(PSUBH), false},
        {N(PADDW), N(PSUBW), N(PSUBW), false},    {N(PFADDS), N(PFSUBS), N(PFSUBS), true},
    };
    for (const Row& r : rows) {
        if (name != r.from1 && name != r.from2) continue;
        unsigned f = irv7n_GetOperandFormat(a);
        irv7n_Operand_r* zero = r.floating ? irv7nopt_MakeConstFloatArgByInt(0, f, after)
                                           : irv7nopt_MakeConstIntArg(0, f, after);
        return irv7nopt_MakeOperArith2(r.made, zero, nullptr, a, da, res, after);
    }
    VYQ_ICE("no unary minus for the operation name");
}

irv7n_Oper_r* irv7nopt_MakeOperCMPANDE(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                       irv7n_Oper_r* db, irv7n_Operand_r* res, irv7n_Oper_r* after)
{
    unsigned f = irv7n_GetOperandFormat(a);
    bool wide = f > 4;
    unsigned cmpande = wide ? N(CMPANDEd) : N(CMPANDEs), andName = wide ? N(ANDd) : N(ANDs),
             cmpe = wide ? N(CMPEd) : N(CMPEs);
    if (mdes_IsOperSupported(cmpande)) return irv7nopt_MakeOperCmp(cmpande, a, da, b, db, res, after);
    VYQ_CHECK(mdes_IsOperSupported(andName) && mdes_IsOperSupported(cmpe), "no form of CMPANDE on the target");
    irv7n_Oper_r* andOp = irv7nopt_MakeOperArith2(andName, a, da, b, db, nullptr, after);
    VYQ_CHECK(andOp->resultsList != nullptr, "AND of CMPANDE without a result");
    irv7n_Operand_r* r = irv7nopt_GetOperandCopy(andOp->resultsList);
    return irv7nopt_MakeOperCmp(cmpe, r, andOp, irv7nopt_MakeConstIntArg(0, f, andOp), nullptr, res, andOp);
}

// A new virtual predicate register of format 18 whose pattern is true.
static irv7n_Operand_r* irv7nopt_NewPredctResult(void* ir)
{
    return irv7nopt_MakePredctArg(ir, irv7nopt_AllocReg(ir, IRV7N_OPND_VIRT_PRED, 4), 1);
}

irv7n_Oper_r* irv7nopt_MakeOperCmp(unsigned name, irv7n_Operand_r* a, irv7n_Oper_r* da,
                                   irv7n_Operand_r* b, irv7n_Oper_r* db, irv7n_Operand_r* res,
                                   irv7n_Oper_r* after)
{
    if (res == nullptr) res = irv7nopt_NewPredctResult(irv7n_GetEntryIR(after));
    return irv7nopt_MakeOperArith2(name, a, da, b, db, res, after);
}

irv7n_Oper_r* irv7nopt_MakeOperMovInternal(unsigned name, irv7n_Operand_r* src, irv7n_Oper_r* def,
                                           irv7n_Operand_r* res, irv7n_Oper_r* after)
{
    void* ir = irv7n_GetEntryIR(after);
    irv7n_Operand_r a = *src;
    a.cachedObj = -1;
    if (name == N(MOVP)) irv7n_SetOperandPredctPatn(&a, 1);
    irv7n_Operand_r r;
    if (res != nullptr) {
        r = *res;
        r.cachedObj = -1;
    } else if (name == N(MOVP)) {
        irv7n_Operand_r* p = irv7nopt_NewPredctResult(ir);
        r = *p;
        irv7nopt_DeleteTempOperand(p);
    } else {
        irv7nopt_InitNewVirtRegArg(ir, &r, mdes_GetOperNameOperandsDescr(name)->res.format,
                                   irv7nopt_IsFloatName(name));
    }
    irv7nopt_DeleteTempOperand2(src, res);
    irv7n_Oper_r* next = after->next;
    irv7n_Oper_r* op = irv7nopt_NewOper(ir, name, &a, 1, nullptr, &r, 1, after);
    if (op->next != next) irv7nopt_LinkOpers(op, next);
    if (def != nullptr) irv7nopt_MakeDFEdge(def, op, op->argsList);
    return op;
}

irv7n_Oper_r* irv7nopt_MakeOperMov(irv7n_Operand_r* src, irv7n_Oper_r* def, irv7n_Operand_r* res,
                                   irv7n_Oper_r* after)
{
    unsigned f = irv7n_GetOperandFormat(src);
    bool resFloat = res != nullptr && irv7nopt_IsFloatOperand(res);
    unsigned name;
    if (irv7n_IsOperandPredct(src)) name = N(MOVP);
    else if (irv7nopt_IsFloatOperand(src))
        name = res == nullptr || resFloat ? irv7nopt_MoveName(true, f)
                                          : f == 4 ? N(FGETIs) : f == 8 ? N(FGETId) : N(FGETIq);
    else if (irv7n_IsOperandConst(src)) name = irv7nopt_MoveName(resFloat, f);
    else name = resFloat ? (f == 4 ? N(ISETFs) : f == 8 ? N(ISETFd) : N(ISETFq)) : irv7nopt_MoveName(false, f);
    VYQ_CHECK(name != N(OP_LAST), "no move for an 80-bit floating value");
    return irv7nopt_MakeOperMovInternal(name, src, def, res, after);
}

// ---- Special operations ------------------------------------------------------------------------

irv7n_Oper_r* irv7nopt_MakeOperPrefetch(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                        irv7n_Oper_r* db, irv7n_Operand_r* c, irv7n_Oper_r* dc,
                                        irv7n_Oper_r* after)
{
    irv7n_Operand_r* given[] = {a, b, c};
    irv7n_Oper_r* defs[] = {da, db, dc};
    irv7n_Operand_r copies[3];
    irv7nopt_TakeOperands(given, 3, copies);
    return irv7nopt_MakeOperInternal(N(PREFETCH), copies, defs, 3, nullptr, 0, nullptr, after);
}

irv7n_Oper_r* irv7nopt_MakeOperAPTOAP(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                      irv7n_Oper_r* db, irv7n_Oper_r* after)
{
    return irv7nopt_MakeOperArith2(N(APTOAP), a, da, b, db, nullptr, after);
}

irv7n_Oper_r* irv7nopt_MakeOperAPTOAPB(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* b,
                                       irv7n_Oper_r* db, irv7n_Oper_r* after)
{
    return irv7nopt_MakeOperArith2(N(APTOAPB), a, da, b, db, nullptr, after);
}

irv7n_Oper_r* irv7nopt_MakeOperSPREDELP(irv7n_Operand_r* a, irv7n_Oper_r* da, const irv7n_Operand_r* res,
                                        irv7n_Oper_r* after)
{
    irv7n_Operand_r* r = res != nullptr ? irv7nopt_NewTempOperand(irv7n_GetEntryIR(after), res)
                                        : irv7nopt_NewPredctResult(irv7n_GetEntryIR(after));
    return irv7nopt_MakeOperArith1(N(SPRED_ELP), a, da, r, after);
}

irv7n_Oper_r* irv7nopt_MakeOperGDTOAP(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Oper_r* after)
{
    irv7n_Operand_r* r = irv7nopt_MakeNewVirtRegArg(irv7n_GetEntryIR(after), 16);
    return irv7nopt_MakeOperArith1(N(GDTOAP), a, da, r, after);
}

irv7n_Oper_r* irv7nopt_MakeOperGETVADDR(irv7n_Operand_r* a, irv7n_Oper_r* da, irv7n_Operand_r* res,
                                        irv7n_Oper_r* after)
{
    return irv7nopt_MakeUnary(N(GETVADDR), a, da, res, after);
}

irv7n_Oper_r* irv7nopt_MakeOperMovQP(irv7n_Operand_r* src, irv7n_Oper_r* def, irv7n_Operand_r* res,
                                     irv7n_Oper_r* after)
{
    return irv7nopt_MakeOperMovInternal(N(MOVqp), src, def, res, after);
}

irv7n_Oper_r* irv7nopt_MakeOperMovQx(irv7n_Operand_r* src, irv7n_Oper_r* def, irv7n_Operand_r* res,
                                     irv7n_Oper_r* after)
{
    return irv7nopt_MakeOperMovInternal(N(MOVqx), src, def, res, after);
}

// A predicate operation placed right after `after`, ahead of its former successor.
static irv7n_Oper_r* irv7nopt_MakePredctOper(void* ir, unsigned name, irv7n_Operand_r* args, int nargs,
                                             const irv7n_Operand_r* guard, const irv7n_Operand_r* res,
                                             irv7n_Oper_r* after)
{
    irv7n_Oper_r* next = after->next;
    irv7n_Oper_r* op = irv7nopt_NewOper(ir, name, args, nargs, guard, res, 1, after);
    if (op->next != next) irv7nopt_LinkOpers(op, next);
    return op;
}

irv7n_Oper_r* irv7nopt_MakeOperCLPAND(void* ir, irv7n_Reg_r r1, unsigned p1, irv7n_Reg_r r2, unsigned p2,
                                      irv7n_Reg_r r3, irv7n_Oper_r* after)
{
    if (irv7nopt_GetRegNumber(r3) < 0) r3 = irv7nopt_AllocReg(ir, IRV7N_OPND_VIRT_PRED, 4);
    irv7n_Operand_r args[2] = {irv7nopt_InitPredctOperand(r1, p1), irv7nopt_InitPredctOperand(r2, p2)};
    irv7n_Operand_r res = irv7nopt_InitPredctOperand(r3, 1);
    return irv7nopt_MakePredctOper(ir, N(CLPAND), args, 2, nullptr, &res, after);
}

irv7n_Oper_r* irv7nopt_MakeOperCLPLAND(irv7n_Reg_r r1, unsigned p1, irv7n_Reg_r r2, unsigned p2,
                                       irv7n_Reg_r r3, irv7n_Oper_r* after)
{
    void* ir = irv7n_GetEntryIR(after);
    if (irv7nopt_GetRegNumber(r3) < 0) r3 = irv7nopt_AllocReg(ir, IRV7N_OPND_VIRT_PRED, 4);
    irv7n_Operand_r args[2] = {irv7nopt_InitPredctOperand(r1, p1), irv7nopt_InitPredctOperand(r2, p2)};
    irv7n_Operand_r res = irv7nopt_InitPredctOperand(r3, 1);
    return irv7nopt_MakePredctOper(ir, N(CLPLAND), args, 2, nullptr, &res, after);
}

irv7n_Oper_r* irv7nopt_MakeOperMLP(irv7n_Reg_r r1, unsigned p1, irv7n_Reg_r r2, const irv7n_Operand_r* guard,
                                   irv7n_Oper_r* after)
{
    irv7n_Operand_r arg = irv7nopt_InitPredctOperand(r1, p1);
    irv7n_Operand_r res = irv7nopt_InitPredctOperand(r2, 1);
    irv7n_Operand_r g = irv7nopt_InitPredctOperand(irv7n_GetOperandReg(guard), irv7n_GetOperandPredctPatn(guard));
    return irv7nopt_MakePredctOper(irv7n_GetEntryIR(after), N(MLP), &arg, 1, &g, &res, after);
}

irv7n_Oper_r* irv7nopt_MakeOperMOVA(unsigned area, unsigned ind, unsigned flag, unsigned format,
                                    unsigned am, irv7n_Operand_r* res, irv7n_Oper_r* after)
{
    unsigned name = 0;
    if (irv7n_GetOperandFormat(res) == 10) name = N(MOVAQP);
    else if (format == 1) name = N(MOVAUB);
    else if (format == 2) name = N(MOVAUH);
    else if (format == 4) name = N(MOVAW);
    else if (format == 8) name = N(MOVAD);
    else if (format == 16) name = N(MOVAQ);
    VYQ_CHECK(name != 0, "array-unit move of an unknown format");
    irv7n_Operand_r r = *res;
    r.cachedObj = -1;
    irv7nopt_DeleteTempOperand(res);
    irv7n_Oper_r* op = irv7nopt_MakeOperInternal(name, nullptr, nullptr, 0, &r, 1, nullptr, after);
    // The array-unit word as a whole: flag at the top, the area, the index and the mode.
    op->specAttrs[5] = ((uint64_t)(flag & 1) << 63) | ((uint64_t)(area & 63) << 54) |
                       ((uint64_t)(ind & 31) << 49) | ((uint64_t)(am & 1) << 48);
    op->specAttrs[6] = 0;
    return op;
}

irv7n_Oper_r* irv7nopt_MakeOperFAPB(unsigned x1, unsigned x2, unsigned x3, unsigned x4, unsigned x5,
                                    unsigned x6, unsigned x7, unsigned x8, unsigned x9, unsigned x10,
                                    unsigned x11, unsigned x12, irv7n_Oper_r* after)
{
    irv7n_Operand_r k;
    irv7nopt_InitOperandByConst(&k, const_MakeIntConst(32, x10), 4);
    irv7n_Oper_r* op = irv7nopt_MakeOperInternal(N(FAPB), &k, nullptr, 1, nullptr, 0, nullptr, after);
    uint32_t w1 = ((x1 & 1u) << 31) | ((x2 & 1u) << 30) | ((x11 & 3u) << 27) | ((x5 & 7u) << 24) |
                  ((x6 & 31u) << 19) | ((x9 & 31u) << 14) | ((x4 & 7u) << 11) | ((x3 & 15u) << 7) |
                  ((x7 & 7u) << 4);
    uint32_t w2 = ((x8 & 31u) << 27) | ((x12 & 63u) << 21);
    op->specAttrs[0] = ((uint64_t)w1 << 32) | w2;
    return op;
}

irv7n_Oper_r* irv7nopt_MakeConstQP(uint64_t a, uint64_t b, irv7n_Oper_r* context)
{
    irv7n_Operand_r* hi = irv7nopt_MakeConstIntArg(b, 8, context);
    irv7n_Operand_r* lo = irv7nopt_MakeConstIntArg(a, 8, context);
    return irv7nopt_MakeOperArith2(N(QPPACKDL), hi, nullptr, lo, nullptr, nullptr, context);
}
