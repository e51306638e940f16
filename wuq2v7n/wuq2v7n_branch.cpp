// Branches to irv7n labels made directly by the translation (forward labels of expansions and
// loops), conditional on a predicate or not.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "wuq2v7n/wuq2v7n_branch.h"

#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_operands.h"
#include "support/arith/const.h"
#include "wuq2v7n/wuq2v7n_info.h"
#include "wuq2v7n/wuq2v7n_maker.h"

// The branch names its label by the label's identifying number, as the graph builder reads it.
// The condition is the branch's predicate, not a source, so the branch is made here rather than
// by the description's source count.
irv7n_Oper_r* wuq2v7n_MakeBranchToIRV7NLabel(irv7n_Oper_r* label, const irv7n_Operand_r* condition)
{
    irv7n_Operand_r target;
    irv7nopt_InitOperandByConst(&target, const_MakeIntConst(32, (uint32_t)label->identNum), 4);
    irv7n_Oper_r* br = irv7nopt_NewOper(wuq2v7n_Info.ir, IRV7N_OP_BRANCH, &target, 1, condition, nullptr, 0, nullptr);
    unsigned guard = condition != nullptr ? 1 : 0;
    br->operFlags = (br->operFlags & ~(7u << 18)) | (guard << 18);
    wuq2v7n_LinkOperToIR(br);
    return br;
}
