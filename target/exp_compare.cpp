// Expansion of compares without a SPARC instruction of their own: a compare of known outcome
// becomes a supported compare of the zero register, a 64-bit one compares 32-bit halves.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "target/exp_compare.h"

#include "irv7n/irv7n_layout.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/irv7nopt_utils.h"
#include "support/arith/const.h"
#include "support/ice.h"
#include "support/pending.h"
#include "target/mdes_opers.h"

#define N(x) IRV7N_OP_##x

static void* exp_IR(irv7n_Oper_r* op, exp_PhaseData_t pd)
{
    return pd.ir != nullptr ? pd.ir : irv7n_GetEntryIR(op);
}

int exp_ExpandConstPredctByMDes(irv7n_Oper_r* op, exp_PhaseData_t pd)
{
    void* ir = exp_IR(op, pd);
    bool yes = irv7nopt_IsOperResTruePredct(op) != 0;
    VYQ_CHECK(yes || irv7nopt_IsOperResFalsePredct(op), "compare of unknown outcome");
    VYQ_CHECK(op->argsList != nullptr && op->resultsList != nullptr, "compare without operands");
    bool narrow = irv7n_GetOperandFormat(op->argsList) == 4;
    // %g0 equals itself and is never less than itself at any width, so where the 64-bit compare
    // cannot be issued (frimo) the 32-bit one gives the outcome without leaving a macro behind.
    if (!narrow && !mdes_IsOperSupported(yes ? N(CMPEd) : N(CMPLd))) narrow = true;
    unsigned f = narrow ? 4 : 8;
    unsigned name = yes ? (narrow ? N(CMPEs) : N(CMPEd)) : (narrow ? N(CMPLs) : N(CMPLd));
    irv7n_Operand_r args[2] = {exp_ZeroReg(ir, f), exp_ZeroReg(ir, f)};
    irv7n_Operand_r e = exp_RegInFormat(op->resultsList, irv7n_GetOperandFormat(op->resultsList));
    irv7n_Oper_r* cmp = exp_NewOper(name, args, nullptr, 2, &e);
    exp_InheriteOperAttrAfterExpand(op, cmp);
    // The one further word carried over is the source position, so the line of the test stays.
    cmp->srcSeq = op->srcSeq;
    // VYQ_PENDING("dfa_MakeDUFEdge"): optional, no def-use graph keeps start-node edges for the
    // zero register yet, and %g0 needs no definition; the compare's own uses move below.
    exp_MoveUses(op, cmp, pd);
    return 1;
}

static bool exp_IsZero(const irv7n_Operand_r* a)
{
    if (irv7n_GetOperandType(a) == IRV7N_OPND_CONST)
        return const_GetIntConstZExtValue(a->value.constant) == 0;
    return irv7n_GetOperandType(a) == IRV7N_OPND_GLOBAL && a->value.reg.regNum == 0;
}

int exp_ExpandSparcCMPd(irv7n_Oper_r* op, exp_PhaseData_t pd)
{
    unsigned n = irv7n_GetOperName(op);
    VYQ_CHECK(n == N(CMPBd) || n == N(CMPEd) || n == N(CMPBEd) || n == N(CMPLd) || n == N(CMPLEd),
              "64-bit compare of unknown name");
    void* ir = exp_IR(op, pd);
    irv7n_Operand_r* x = irv7n_GetOperArg(op, 1);
    irv7n_Operand_r* y = irv7n_GetOperArg(op, 2);
    VYQ_CHECK(x != nullptr && y != nullptr && op->resultsList != nullptr, "compare without operands");
    if (pd.is_opt || n != N(CMPLd) || !exp_IsZero(y) || irv7n_IsOperandConst(x))
        // The general and fast forms split the node around the halves' compares.
        VYQ_PENDING("cfg_SplitNodeByCondNodes");
    // x < 0 is the sign of its high half alone.
    irv7n_Operand_r hi = exp_RegInFormat(x, 4);
    hi.value.reg.regNum = (int32_t)(uint32_t)irv7n_GetRegHighPart(irv7n_GetOperandReg(x), 8);
    irv7n_Oper_r* dx = (x->descr >> 31) ? irv7nopt_GetEdgeDefOper(x) : nullptr;
    irv7n_Operand_r h = exp_NewVReg(ir, 4);
    irv7n_Oper_r* g = exp_NewOper(N(GETFMT), &hi, &dx, 1, &h);
    exp_InheriteOperAttrAfterExpand(op, g);
    irv7n_Operand_r args[2] = {h, exp_ZeroReg(ir, 4)};
    irv7n_Oper_r* defs[2] = {g, nullptr};
    irv7n_Operand_r e = exp_RegInFormat(op->resultsList, irv7n_GetOperandFormat(op->resultsList));
    irv7n_Oper_r* cmp = exp_NewOper(N(CMPLs), args, defs, 2, &e);
    exp_InheriteOperAttrAfterExpand(op, cmp);
    exp_MoveUses(op, cmp, pd);
    exp_NeedCorrectProfile = 1;
    return 1;
}
