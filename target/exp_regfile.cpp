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
