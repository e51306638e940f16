// Expansion of operations between register files, of field extraction and of format joins: GETF
// becomes two shifts, a join of 32-bit floating halves FMERGE32.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "target/exp_regfile.h"

#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7n_operiter.h"
#include "irv7n/irv7nopt_operands.h"
#include "support/arith/const.h"
#include "support/ice.h"
#include "support/pending.h"
#include "target/mdes.h"

#define N(x) IRV7N_OP_##x

int exp_ExpandGETFBySparcMDes(irv7n_Oper_r* op, exp_PhaseData_t pd)
{
    void* ir = pd.ir != nullptr ? pd.ir : irv7n_GetEntryIR(op);
    // The value is the register argument, the parameters the constant one.
    irv7n_Operand_r* value = nullptr;
    irv7n_Operand_r* param = nullptr;
    for (irv7n_Operand_r* a = op->argsList; a != nullptr; a = a->next) {
        if (irv7n_GetOperandType(a) == IRV7N_OPND_CONST && param == nullptr) param = a;
        else if (value == nullptr) value = a;
    }
    VYQ_CHECK(value != nullptr && param != nullptr, "field parameters unreadable");
    unsigned f = irv7n_GetOperandFormat(value) == 8 ? 8 : 4;
    unsigned W = f * 8, len = 0, pos = 0, sgn = 0, signPos = 0;
    irv7n_GetGETFParamsByDescr(f, const_GetIntConstZExtValue(param->value.constant), &len, &pos, &sgn,
                               &signPos);
    VYQ_CHECK(pos + len <= W, "field parameters unreadable");
    bool wide = f == 8;
    irv7n_Operand_r v = *value;
    v.next = nullptr;
    irv7n_Oper_r* dv = (v.descr >> 31) ? irv7nopt_GetEdgeDefOper(value) : nullptr;
    irv7n_Operand_r r = exp_RegInFormat(op->resultsList, irv7n_GetOperandFormat(op->resultsList));
    irv7n_Oper_r* last;
    if (len > 0) {
        irv7n_Operand_r t = exp_NewVReg(ir, f);
        irv7n_Operand_r a1[2] = {v, exp_MakeConstArg(W - len - pos, f)};
        irv7n_Oper_r* d1[2] = {dv, nullptr};
        irv7n_Oper_r* shl = exp_NewOper(wide ? N(SHLd) : N(SHLs), a1, d1, 2, &t);
        exp_InheriteOperAttrAfterExpand(op, shl);
        unsigned right = sgn ? (wide ? N(SARd) : N(SARs)) : (wide ? N(SHRd) : N(SHRs));
        irv7n_Operand_r a2[2] = {t, exp_MakeConstArg(W - len, f)};
        irv7n_Oper_r* d2[2] = {shl, nullptr};
        last = exp_NewOper(right, a2, d2, 2, &r);
    } else if (!sgn) {
        irv7n_Operand_r z = exp_MakeConstArg(0, f);
        last = exp_NewOper(wide ? N(MOVd) : N(MOVs), &z, nullptr, 1, &r);
    } else {
        irv7n_Operand_r a1[2] = {v, exp_MakeConstArg(W, f)};
        irv7n_Oper_r* d1[2] = {dv, nullptr};
        last = exp_NewOper(wide ? N(SHLd) : N(SHLs), a1, d1, 2, &r);
    }
    exp_InheriteOperAttrAfterExpand(op, last);
    exp_MoveUses(op, last, pd);
    return 1;
}

int exp_ExpandJoinFmt(irv7n_Oper_r* op, exp_PhaseData_t pd)
{
    irv7n_Operand_r* res = op->resultsList;
    if (res == nullptr || irv7n_GetOperNumArgs(op) < 2) return 0;
    unsigned t = irv7n_GetOperandType(res);
    if ((t != IRV7N_OPND_VIRT_FLOAT && t != IRV7N_OPND_FLOAT) || irv7n_GetOperandFormat(res) != 4) return 0;
    // The high half, the JOINFMT's second argument, comes first.
    irv7n_Operand_r* lo = irv7n_GetOperArg(op, 1);
    irv7n_Operand_r* hi = irv7n_GetOperArg(op, 2);
    irv7n_Operand_r args[2] = {*hi, *lo};
    irv7n_Oper_r* defs[2] = {(hi->descr >> 31) ? irv7nopt_GetEdgeDefOper(hi) : nullptr,
                             (lo->descr >> 31) ? irv7nopt_GetEdgeDefOper(lo) : nullptr};
    irv7n_Operand_r r = exp_RegInFormat(res, 4);
    irv7n_Oper_r* fm = exp_NewOper(N(FMERGE32), args, defs, 2, &r);
    exp_InheriteOperAttrAfterExpand(op, fm);
    exp_MoveUses(op, fm, pd);
    return 1;
}

// sorin and sorin+ move bits between the register files directly; the processor code of every
// other processor has bits outside 0x60.
static bool exp_IsDirectMovesAvailable()
{
    return (mdes_sparc_CompileMode.mode & ~0x60u) == 0;
}

static irv7n_Oper_r* exp_ArgDef(const irv7n_Operand_r* a)
{
    return (a->descr >> 31) ? irv7nopt_GetEdgeDefOper(a) : nullptr;
}

// One direct move of the argument into the result.
static int exp_DirectMove(irv7n_Oper_r* op, unsigned name, exp_PhaseData_t pd)
{
    irv7n_Operand_r a = *op->argsList;
    a.next = nullptr;
    irv7n_Oper_r* da = exp_ArgDef(op->argsList);
    irv7n_Operand_r r = exp_RegInFormat(op->resultsList, irv7n_GetOperandFormat(op->resultsList));
    irv7n_Oper_r* mv = exp_NewOper(name, &a, &da, 1, &r);
    exp_InheriteOperAttrAfterExpand(op, mv);
    exp_MoveUses(op, mv, pd);
    return 1;
}

int exp_ExpandFGETIBySparcMDes(irv7n_Oper_r* op, exp_PhaseData_t pd)
{
    VYQ_CHECK(op->argsList != nullptr && op->resultsList != nullptr, "register-file move without operands");
    bool narrow = irv7n_GetOperandFormat(op->argsList) == 4;
    // The stack slots the moves through memory share within a node are not made yet; a 128-bit
    // value always takes that way.
    if (!exp_IsDirectMovesAvailable() || irv7n_GetOperandFormat(op->resultsList) == 16)
        VYQ_PENDING("metair_MakeOperWriteToObjPart");
#ifdef VYQ_FRIMO32
    if (!narrow) VYQ_PENDING("metair_MakeOperWriteToObjPart");
    return exp_DirectMove(op, N(FS2UIS), pd);
#else
    if (!narrow) return exp_DirectMove(op, N(FD2ID), pd);
    // movstouw writes the whole 64-bit register: the 32-bit result is read out of it.
    void* ir = pd.ir != nullptr ? pd.ir : irv7n_GetEntryIR(op);
    irv7n_Operand_r a = *op->argsList;
    a.next = nullptr;
    irv7n_Oper_r* da = exp_ArgDef(op->argsList);
    irv7n_Operand_r t = exp_NewVReg(ir, 8);
    irv7n_Oper_r* mv = exp_NewOper(N(FS2UID), &a, &da, 1, &t);
    exp_InheriteOperAttrAfterExpand(op, mv);
    irv7n_Operand_r r8 = exp_RegInFormat(op->resultsList, 8);
    irv7n_Oper_r* cp = exp_NewOper(N(MOVd), &t, &mv, 1, &r8);
    exp_InheriteOperAttrAfterExpand(op, cp);
    irv7n_Operand_r r4 = exp_RegInFormat(op->resultsList, 4);
    irv7n_Oper_r* g = exp_NewOper(N(GETFMT), &r8, &cp, 1, &r4);
    exp_InheriteOperAttrAfterExpand(op, g);
    exp_MoveUses(op, g, pd);
    return 1;
#endif
}

int exp_ExpandISETFBySparcMDes(irv7n_Oper_r* op, exp_PhaseData_t pd)
{
    VYQ_CHECK(op->argsList != nullptr && op->resultsList != nullptr, "register-file move without operands");
#ifdef VYQ_FRIMO32
    (void)pd;
    VYQ_PENDING("metair_MakeOperWriteToObjPart");
#else
    if (!exp_IsDirectMovesAvailable() || irv7n_GetOperandFormat(op->resultsList) == 16)
        VYQ_PENDING("metair_MakeOperWriteToObjPart");
    return exp_DirectMove(op, irv7n_GetOperandFormat(op->resultsList) == 4 ? N(IS2FS) : N(ID2FD), pd);
#endif
}
