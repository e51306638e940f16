// Expansion of integer macro operations without a SPARC V9 instruction: 32-bit division done in
// 64 bits, remainders, bit-field insertion, sign or zero extension to 64 bits, and merges.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "target/exp_arith.h"

#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7n_operiter.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/irv7nopt_pending35.h"
#include "support/arith/const.h"
#include "support/ice.h"
#include "support/pending.h"

#define N(x) IRV7N_OP_##x

// The operation that defines a data-flow argument, else null.
static irv7n_Oper_r* exp_ArgDef(const irv7n_Operand_r* a)
{
    return (a->descr >> 31) ? irv7nopt_GetEdgeDefOper(a) : nullptr;
}

static bool exp_IsIntConst(const irv7n_Operand_r* a)
{
    return irv7n_GetOperandType(a) == IRV7N_OPND_CONST;
}

static irv7n_Oper_r* exp_Make(irv7n_Oper_r* macro, unsigned name, const irv7n_Operand_r* args,
                              irv7n_Oper_r* const* defs, int n, const irv7n_Operand_r& res)
{
    irv7n_Oper_r* op = exp_NewOper(name, args, defs, n, &res);
    exp_InheriteOperAttrAfterExpand(macro, op);
    return op;
}

// A constant that position pos of name cannot hold goes into a register by a move, itself
// expanded in its turn; a is changed in place and def set to the move.
static void exp_FitArg(irv7n_Oper_r* macro, unsigned name, int pos, irv7n_Operand_r* a,
                       irv7n_Oper_r** def, void* ir)
{
    if (!exp_IsIntConst(a) || irv7n_IsOperandCanContainConstByName(name, pos, a->value.constant)) return;
    // A shift count is an unsigned field: the expansions' counts are below the width.
    if (pos == 2 && (name == N(SHLs) || name == N(SHRs) || name == N(SARs) || name == N(SHLd) ||
                     name == N(SHRd) || name == N(SARd) || name == N(SARxts) || name == N(SHRxts)))
        return;
    unsigned f = irv7n_GetOperandFormat(a) == 8 ? 8 : 4;
    irv7n_Operand_r t = exp_NewVReg(ir, f);
    *def = exp_Make(macro, f == 8 ? N(MOVd) : N(MOVs), a, nullptr, 1, t);
    *a = t;
}

static irv7n_Oper_r* exp_Binary(irv7n_Oper_r* macro, unsigned name, irv7n_Operand_r a, irv7n_Oper_r* da,
                                irv7n_Operand_r b, irv7n_Oper_r* db, const irv7n_Operand_r& res, void* ir)
{
    exp_FitArg(macro, name, 2, &b, &db, ir);
    irv7n_Operand_r args[2] = {a, b};
    irv7n_Oper_r* defs[2] = {da, db};
    return exp_Make(macro, name, args, defs, 2, res);
}

static void* exp_IR(irv7n_Oper_r* op, exp_PhaseData_t pd)
{
    return pd.ir != nullptr ? pd.ir : irv7n_GetEntryIR(op);
}

int exp_ExpandV9DivS(irv7n_Oper_r* op, exp_PhaseData_t pd)
{
    void* ir = exp_IR(op, pd);
    bool sgn = irv7n_GetOperName(op) == N(SDIVs);
    irv7n_Operand_r x = *irv7n_GetOperArg(op, 1), y = *irv7n_GetOperArg(op, 2);
    irv7n_Oper_r* dx = exp_ArgDef(&x);
    irv7n_Oper_r* dy = exp_ArgDef(&y);
    unsigned ext = sgn ? N(SARxts) : N(SHRxts);
    irv7n_Operand_r zero = exp_MakeConstArg(0, 4);
    irv7n_Operand_r t1 = exp_NewVReg(ir, 8), t2 = exp_NewVReg(ir, 8);
    irv7n_Oper_r* cx = exp_Binary(op, ext, x, dx, zero, nullptr, t1, ir);
    irv7n_Oper_r* cy;
    if (exp_IsIntConst(&y)) {
        int64_t s = const_GetIntConstSExtValue(y.value.constant);
        uint64_t v = sgn ? (uint64_t)s : (uint64_t)s & 0xFFFFFFFFull;
        irv7n_Operand_r k = exp_MakeConstArg(v, 8);
        cy = exp_Make(op, N(MOVd), &k, nullptr, 1, t2);
    } else {
        cy = exp_Binary(op, ext, y, dy, zero, nullptr, t2, ir);
    }
    irv7n_Operand_r* res = op->resultsList;
    irv7n_Operand_r r8 = exp_RegInFormat(res, 8), r4 = exp_RegInFormat(res, 4);
    irv7n_Oper_r* div = exp_Binary(op, sgn ? N(SDIVd) : N(UDIVd), t1, cx, t2, cy, r8, ir);
    irv7n_Oper_r* g = exp_Make(op, N(GETFMT), &r8, &div, 1, r4);
    exp_MoveUses(op, g, pd);
    return 1;
}

int exp_ExpandModOper(irv7n_Oper_r* op, exp_PhaseData_t pd)
{
    void* ir = exp_IR(op, pd);
    unsigned n = irv7n_GetOperName(op);
    bool sgn = n == N(SMODs) || n == N(SMODd) || n == N(SMODX);
    bool wide = n != N(SMODs) && n != N(UMODs);
    bool extended = n == N(SMODX) || n == N(UMODX);
    unsigned f = wide ? 8 : 4;
    irv7n_Operand_r x = *irv7n_GetOperArg(op, 1), y = *irv7n_GetOperArg(op, 2);
    irv7n_Oper_r* dx = exp_ArgDef(&x);
    irv7n_Oper_r* dy = exp_ArgDef(&y);
    irv7n_Operand_r q = exp_NewVReg(ir, f), p = exp_NewVReg(ir, f);
    irv7n_Operand_r* res = op->resultsList;
    irv7n_Operand_r r = exp_RegInFormat(res, extended ? 8 : irv7n_GetOperandFormat(res));
    uint64_t k = 0;
    irv7n_Oper_r *qd, *pd2;
    // Only the unsigned remainder by 2^k is a mask of shifts: a shift rounds a negative quotient
    // toward minus infinity where the division rounds toward zero, so -7 % 4 would give 1, not -3.
    if (!sgn && exp_IsIntConst(&y) && const_IsIntConstPowerOfTwo(y.value.constant, &k)) {
        irv7n_Operand_r kk = exp_MakeConstArg(k, f);
        qd = exp_Binary(op, wide ? N(SHRd) : N(SHRs), x, dx, kk, nullptr, q, ir);
        pd2 = exp_Binary(op, wide ? N(SHLd) : N(SHLs), q, qd, kk, nullptr, p, ir);
    } else {
        unsigned div = wide ? (sgn ? N(SDIVd) : N(UDIVd)) : (sgn ? N(SDIVs) : N(UDIVs));
        if (exp_IsIntConst(&y)) irv7n_SetOperandFormat(&y, f);
        // The 32-bit division is a macro of its own: its frame expands it after this one.
        if (wide) {
            qd = exp_Binary(op, div, x, dx, y, dy, q, ir);
        } else {
            irv7n_Operand_r args[2] = {x, y};
            irv7n_Oper_r* defs[2] = {dx, dy};
            qd = exp_Make(op, div, args, defs, 2, q);
        }
        pd2 = exp_Binary(op, wide ? N(MULd) : N(MULs), q, qd, y, dy, p, ir);
    }
    irv7n_Oper_r* last = exp_Binary(op, wide ? N(SUBd) : N(SUBs), x, dx, p, pd2, r, ir);
    if (extended) {
        irv7n_Operand_r rr = exp_RegInFormat(res, irv7n_GetOperandFormat(res));
        last = exp_Make(op, N(GETFMT), &r, &last, 1, rr);
    }
    exp_MoveUses(op, last, pd);
    return 1;
}

int exp_ExpandInsfield(irv7n_Oper_r* op, exp_PhaseData_t pd)
{
    void* ir = exp_IR(op, pd);
    bool wide = irv7n_GetOperName(op) == N(INSFIELDd);
    unsigned f = wide ? 8 : 4, W = wide ? 64 : 32;
    irv7n_Operand_r x = *irv7n_GetOperArg(op, 1), y = *irv7n_GetOperArg(op, 3);
    irv7n_Oper_r* dx = exp_ArgDef(&x);
    irv7n_Oper_r* dy = exp_ArgDef(&y);
    unsigned len = 0, pos = 0;
    irv7n_GetINSFParamsByDescr(f, const_GetIntConstZExtValue(irv7n_GetOperArg(op, 2)->value.constant), &len, &pos);
    VYQ_CHECK(len > 0 && pos + len <= W, "bit field outside its value");
    uint64_t mask = len == 64 ? ~0ull : (1ull << len) - 1;
    irv7n_Operand_r y1 = y;
    irv7n_Oper_r* dy1 = dy;
    if (pos + len != W) {
        y1 = exp_NewVReg(ir, f);
        dy1 = exp_Binary(op, wide ? N(ANDd) : N(ANDs), y, dy, exp_MakeConstArg(mask, f), nullptr, y1, ir);
    }
    irv7n_Operand_r t1 = exp_NewVReg(ir, f), t2 = exp_NewVReg(ir, f);
    irv7n_Oper_r* shl = exp_Binary(op, wide ? N(SHLd) : N(SHLs), y1, dy1, exp_MakeConstArg(pos, f), nullptr, t1, ir);
    uint64_t keep = ~(mask << pos);
    if (!wide) keep &= 0xFFFFFFFFull;
    irv7n_Oper_r* andx = exp_Binary(op, wide ? N(ANDd) : N(ANDs), x, dx, exp_MakeConstArg(keep, f), nullptr, t2, ir);
    irv7n_Operand_r r = exp_RegInFormat(op->resultsList, f);
    irv7n_Oper_r* orr = exp_Binary(op, wide ? N(ORd) : N(ORs), t1, shl, t2, andx, r, ir);
    exp_MoveUses(op, orr, pd);
    return 1;
}

int exp_ExpandSXTLit(irv7n_Oper_r* op, exp_PhaseData_t pd)
{
    void* ir = exp_IR(op, pd);
    unsigned kind = (unsigned)const_GetIntConstZExtValue(irv7n_GetOperArg(op, 1)->value.constant);
    uint64_t v = const_GetIntConstZExtValue(irv7n_GetOperArg(op, 2)->value.constant);
    unsigned d = (kind & 3) == 0 ? 8 : (kind & 3) == 1 ? 16 : 32;
    uint64_t dmask = d == 32 ? 0xFFFFFFFFull : (1ull << d) - 1;
    bool neg = kind <= 2 && ((v >> (d - 1)) & 1);
    uint64_t k = neg ? ((v & dmask) | ~dmask) & 0xFFFFFFFFull : v & dmask;
    irv7n_Operand_r* res = op->resultsList;
    irv7n_Operand_r low = exp_RegInFormat(res, 4), r8 = exp_RegInFormat(res, 8);
    irv7n_Operand_r kc = exp_MakeConstArg(k, 4);
    // The move of the constant is a macro of its own when the constant does not fit.
    irv7n_Oper_r* mov = exp_Make(op, N(MOVs), &kc, nullptr, 1, low);
    irv7n_Oper_r* sh = exp_Binary(op, neg ? N(SARxts) : N(SHRxts), low, mov, exp_MakeConstArg(0, 4), nullptr, r8, ir);
    exp_MoveUses(op, sh, pd);
    return 1;
}

int exp_ExpandSXT(irv7n_Oper_r* op, exp_PhaseData_t pd)
{
    void* ir = exp_IR(op, pd);
    unsigned kind = (unsigned)const_GetIntConstZExtValue(irv7n_GetOperArg(op, 1)->value.constant);
    if (!(kind <= 2 || (kind >= 4 && kind <= 6))) VYQ_ICE("extension of an unknown kind");
    irv7n_Operand_r v = *irv7n_GetOperArg(op, 2);
    if (irv7n_IsOperandConst(&v)) return exp_ExpandSXTLit(op, pd);
    irv7n_Oper_r* dv = exp_ArgDef(&v);
    irv7n_Operand_r r8 = exp_RegInFormat(op->resultsList, 8);
    bool sgn = kind <= 2;
    irv7n_Oper_r* last;
    if ((kind & 3) != 2) {
        unsigned n = (kind & 3) == 0 ? 24 : 16;
        irv7n_Operand_r t = exp_NewVReg(ir, 4);
        irv7n_Oper_r* shl = exp_Binary(op, N(SHLs), v, dv, exp_MakeConstArg(n, 4), nullptr, t, ir);
        last = exp_Binary(op, sgn ? N(SARxts) : N(SHRxts), t, shl, exp_MakeConstArg(n, 4), nullptr, r8, ir);
    } else if (irv7n_GetOperandType(&v) == IRV7N_OPND_GLOBAL && v.value.reg.regNum == 0) {
        irv7n_Operand_r z = exp_RegInFormat(&v, 8);
        last = exp_Make(op, N(MOVd), &z, nullptr, 1, r8);
    } else {
        last = exp_Binary(op, sgn ? N(SARxts) : N(SHRxts), v, dv, exp_MakeConstArg(0, 4), nullptr, r8, ir);
    }
    exp_MoveUses(op, last, pd);
    return 1;
}

int exp_ExpandSparcMergeSameConst(irv7n_Oper_r* op, exp_PhaseData_t pd)
{
    irv7n_Operand_r* a = irv7n_GetOperArg(op, 1);
    irv7n_Operand_r* b = irv7n_GetOperArg(op, 2);
    irv7n_Operand_r* res = op->resultsList;
    if (a == nullptr || b == nullptr || res == nullptr || !irv7n_IsOperandConst(a) || !irv7n_IsArgsEQ(a, b))
        return 0;
    unsigned f = irv7n_GetOperandFormat(res);
    if (f != 4 && f != 8) return 0;
    irv7n_Operand_r k = *a;
    k.next = nullptr;
    irv7n_Operand_r r = exp_RegInFormat(res, f);
    // The move is a macro of its own when the constant does not fit.
    irv7n_Oper_r* mov = exp_Make(op, f == 8 ? N(MOVd) : N(MOVs), &k, nullptr, 1, r);
    exp_MoveUses(op, mov, pd);
    return 1;
}

#ifndef VYQ_FRIMO32
// Whether the register's 64 bits are zero exactly when its low 32 are: its writer extends a 32-bit
// value (an extension, a load of at most 32 bits, a constant move). Elsewhere the upper half is
// whatever a 64-bit operation left there, as after adding 1 to 0xFFFFFFFF.
static bool exp_IsKnownExtended(const irv7n_Operand_r* r)
{
    irv7n_Oper_r* def = exp_ArgDef(r);
    if (def == nullptr || def->resultsList == nullptr) return false;
    unsigned n = irv7n_GetOperName(def);
    if (n == N(SXT) || n == N(SARxts) || n == N(SHRxts)) return true;
    if ((n == N(MOVs) || n == N(MOVd)) && def->argsList != nullptr && exp_IsIntConst(def->argsList)) return true;
    return (irv7n_OperNameAttrTable[n].flags & IRV7N_ATTR_LOAD) != 0 &&
           irv7n_GetOperandType(def->resultsList) == IRV7N_OPND_VIRT_INT &&
           irv7n_GetOperandFormat(def->resultsList) <= 4;
}

static bool exp_IsZeroConst(const irv7n_Operand_r* a)
{
    return exp_IsIntConst(a) && const_GetIntConstZExtValue(a->value.constant) == 0;
}
#endif

int exp_ExpandSparcV9MergeWithZeroArg(irv7n_Oper_r* op, irv7n_Oper_r* k, int z, exp_PhaseData_t pd)
{
    void* ir = exp_IR(op, pd);
    unsigned mvr = irv7n_GetOperName(k) == N(CMPEd) ? N(MOVRd) : N(MOVRs);
    irv7n_Operand_r* r = irv7n_GetOperArg(k, z == 1 ? 2 : 1);
    // movrz moves when r is zero, that is when the compare yields true.
    bool onTrue = irv7n_GetOperandPredctPatn(irv7n_GetOperArg(op, 3)) == 1;
    irv7n_Operand_r* first = irv7n_GetOperArg(op, onTrue ? 1 : 2);
    irv7n_Operand_r* second = irv7n_GetOperArg(op, onTrue ? 2 : 1);
    irv7n_Operand_r* res = op->resultsList;
    unsigned f = irv7n_GetOperandFormat(res) == 8 ? 8 : 4;
    irv7n_Operand_r out = exp_RegInFormat(res, f);
    irv7n_Operand_r a = *first;
    a.next = nullptr;
    irv7n_Oper_r* da = exp_ArgDef(first);
    // The move is a macro of its own when the constant does not fit.
    irv7n_Oper_r* mov = exp_Make(op, f == 8 ? N(MOVd) : N(MOVs), &a, &da, 1, out);
    // The tested register is read whole, the value and the old result in the merge's format.
    irv7n_Operand_r args[3] = {exp_RegInFormat(r, 8), *second, out};
    args[1].next = nullptr;
    irv7n_Oper_r* defs[3] = {exp_ArgDef(r), exp_ArgDef(second), mov};
    exp_FitArg(op, mvr, 2, &args[1], &defs[1], ir);
    irv7n_Oper_r* cmov = exp_Make(op, mvr, args, defs, 3, out);
    exp_MoveUses(op, cmov, pd);
    return 1;
}

// The condition-code move that moves when the compare k yields true; 0 when k has none.
static unsigned exp_GetCondMoveName(unsigned k, bool wide)
{
    switch (k) {
    case N(CMPEs):
    case N(CMPEd):
    case N(CMPEQs):
    case N(CMPEQd): return wide ? N(MOVEd) : N(MOVEs);
    case N(CMPLs):
    case N(CMPLd): return wide ? N(MOVLd) : N(MOVLs);
    case N(CMPLEs):
    case N(CMPLEd): return wide ? N(MOVLEd) : N(MOVLEs);
    case N(CMPBs):
    case N(CMPBd): return wide ? N(MOVCSd) : N(MOVCSs);
    case N(CMPBEs):
    case N(CMPBEd): return wide ? N(MOVLEUd) : N(MOVLEUs);
    // By the mnemonic: the float "move" is MOVFE*_2, MOVFE* prints "movne".
    case N(FCMPEQsb):
    case N(FCMPEQdb): return wide ? N(MOVFEd_2) : N(MOVFEs_2);
    case N(FCMPNEQsb):
    case N(FCMPNEQdb): return wide ? N(MOVFEd) : N(MOVFEs);
    case N(FCMPLTsb):
    case N(FCMPLTdb): return wide ? N(MOVFLd) : N(MOVFLs);
    case N(FCMPLEsb):
    case N(FCMPLEdb): return wide ? N(MOVFLEd) : N(MOVFLEs);
    case N(FCMPUODsb):
    case N(FCMPUODdb): return wide ? N(MOVFUd) : N(MOVFUs);
    case N(FCMPLG_S):
    case N(FCMPLG_D): return wide ? N(MOVFLGd) : N(MOVFLGs);
    default: return 0;
    }
}

int exp_ExpandSparcV9MergeGeneral(irv7n_Oper_r* op, irv7n_Oper_r* k, exp_PhaseData_t pd)
{
    void* ir = exp_IR(op, pd);
    irv7n_Operand_r* p = irv7n_GetOperArg(op, 3);
    bool onTrue = irv7n_GetOperandPredctPatn(p) == 1;
    irv7n_Operand_r* first = irv7n_GetOperArg(op, onTrue ? 1 : 2);
    irv7n_Operand_r* second = irv7n_GetOperArg(op, onTrue ? 2 : 1);
    irv7n_Operand_r* res = op->resultsList;
    unsigned f = irv7n_GetOperandFormat(res) == 8 ? 8 : 4;
    unsigned rt = irv7n_GetOperandType(res);
    VYQ_CHECK(rt != IRV7N_OPND_VIRT_FLOAT && rt != IRV7N_OPND_FLOAT, "floating merge by integer moves");
    unsigned cmov = k != nullptr ? exp_GetCondMoveName(irv7n_GetOperName(k), f == 8) : 0;
    VYQ_CHECK(cmov != 0, "merge on a predicate of no compare");
    irv7n_Operand_r out = exp_RegInFormat(res, f);
    irv7n_Operand_r a = *first;
    a.next = nullptr;
    irv7n_Oper_r* da = exp_ArgDef(first);
    irv7n_Oper_r* mov = exp_Make(op, f == 8 ? N(MOVd) : N(MOVs), &a, &da, 1, out);
    // The value, the condition and the old result, as the machine description places them; the
    // guard holds when the compare yields true, which is when the second value is taken.
    irv7n_Operand_r args[3] = {*second, *p, out};
    args[0].next = args[1].next = nullptr;
    irv7n_SetOperandPredctPatn(&args[1], 1);
    irv7n_Oper_r* defs[3] = {exp_ArgDef(second), k, mov};
    exp_FitArg(op, cmov, 1, &args[0], &defs[0], ir);
    irv7n_Oper_r* c = exp_Make(op, cmov, args, defs, 3, out);
    irv7nopt_SetOperPredctAt(c, 2);
    exp_MoveUses(op, c, pd);
    return 1;
}

int exp_ExpandSparcMerge(irv7n_Oper_r* op, exp_PhaseData_t pd)
{
    if (exp_ExpandSparcMergeSameConst(op, pd)) return 1;
    if (pd.phase_num == EXP_PHASE_MIDDLE) return 0;
    irv7n_Operand_r* a = irv7n_GetOperArg(op, 1);
    irv7n_Operand_r* b = irv7n_GetOperArg(op, 2);
    irv7n_Operand_r* p = irv7n_GetOperArg(op, 3);
    VYQ_CHECK(a != nullptr && b != nullptr && p != nullptr && op->resultsList != nullptr,
              "merge without its operands");
    unsigned rf = irv7n_GetOperandFormat(op->resultsList);
    // The split of 128-bit operations passes merges by; their conditional moves in halves are
    // still to be chosen.
    if (rf != 4 && rf != 8) VYQ_PENDING("128-bit merge");
    // Without its data-flow edge the predicate's compare is found through the def-use graph.
    if (!(p->descr >> 31)) VYQ_PENDING("dfa_GetArgDUFPred");
    irv7n_Oper_r* k = exp_ArgDef(p);
    unsigned kn = k != nullptr ? (unsigned)irv7n_GetOperName(k) : 0u;
    unsigned rt = irv7n_GetOperandType(op->resultsList);
    // frimo has no register-condition moves of 64-bit registers; floating values have their own.
#ifndef VYQ_FRIMO32
    if ((kn == N(CMPEs) || kn == N(CMPEd)) && !exp_IsIntConst(b) && rt != IRV7N_OPND_VIRT_FLOAT &&
        rt != IRV7N_OPND_FLOAT &&
        irv7n_GetOperandFormat(k->argsList) == irv7n_GetOperandFormat(a)) {
        irv7n_Operand_r* k2 = irv7n_GetOperArg(k, 2);
        int z = exp_IsZeroConst(k2) ? 2 : (exp_IsZeroConst(k->argsList) && !exp_IsIntConst(k2) ? 1 : 0);
        irv7n_Operand_r* r = z == 0 ? nullptr : irv7n_GetOperArg(k, z == 1 ? 2 : 1);
        // CMPEs looks at 32 bits where movrz tests 64.
        if (r != nullptr && !exp_IsIntConst(r) && (kn == N(CMPEd) || exp_IsKnownExtended(r)))
            return exp_ExpandSparcV9MergeWithZeroArg(op, k, z, pd);
    }
#else
    (void)kn;
    (void)rt;
#endif
    return exp_ExpandSparcV9MergeGeneral(op, k, pd);
}
