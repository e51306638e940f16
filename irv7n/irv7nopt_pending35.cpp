// Operation makers of the optimiser base that the macro-operation expansion needs before their
// issue builds them: the least versions.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "irv7n/irv7nopt_pending35.h"

#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_operands.h"
#include "support/ice.h"

// VYQ_PENDING("irv7nopt_MakeOperGetFmtArg"): the least maker: no helper operations, no
// predicate-path index; the creation correctors run as for every new operation.
irv7n_Oper_r* irv7nopt_MakeOperFmtArgs(unsigned name, const irv7n_Operand_r* src, irv7n_Oper_r* const* defs,
                                       int nargs, const irv7n_Operand_r* res, irv7n_Oper_r* after)
{
    VYQ_CHECK(after != nullptr && src != nullptr && res != nullptr, "format read without its place");
    VYQ_CHECK(nargs >= 1 && nargs <= 2, "format operation of other shape");
    void* ir = irv7n_GetEntryIR(after);
    irv7n_Oper_r* next = after->next;
    irv7n_Operand_r a[2], r = *res;
    r.next = nullptr;
    r.cachedObj = -1;
    for (int i = 0; i < nargs; i++) {
        a[i] = src[i];
        a[i].next = nullptr;
        a[i].cachedObj = -1;
        a[i].descr &= ~(1u << 31);
    }
    irv7n_Oper_r* op = irv7n_NewOperInternal(ir, name, a, nargs, nullptr, &r, 1, after);
    op->block = nullptr;
    if (next != nullptr) {
        irv7nopt_ActivateTransformCorrectors(ir, IRV7NOPT_TRANSFORM_NEW_SUCC, op, next);
        irv7nopt_ActivateTransformCorrectors(ir, IRV7NOPT_TRANSFORM_NEW_PRED, next, op);
        irv7n_LinkOpers(op, next);
    }
    irv7nopt_InitOperOptFields(op, after);
    irv7nopt_CorrectOperandNumUseAfterOperCreate(op);
    irv7nopt_ActivateTransformCorrectors(ir, IRV7NOPT_TRANSFORM_CREATE, op, nullptr);
    for (int i = 0; defs != nullptr && i < nargs; i++)
        if (defs[i] != nullptr) irv7nopt_MakeDepDF(defs[i], op, i + 1);
    return op;
}

irv7n_Oper_r* irv7nopt_MakeOperGetFmtArg(const irv7n_Operand_r* src, irv7n_Oper_r* def,
                                         const irv7n_Operand_r* res, irv7n_Oper_r* after)
{
    return irv7nopt_MakeOperFmtArgs(IRV7N_OP_GETFMT, src, &def, 1, res, after);
}

// VYQ_PENDING("irv7nopt_SetOperPredctAt"): the least version writes the guard bits the operation
// record documents (guarded 18, predicate position 13-16).
void irv7nopt_SetOperPredctAt(irv7n_Oper_r* op, int pos)
{
    VYQ_CHECK(pos >= 1 && pos <= irv7n_GetOperNumArgs(op), "guard outside the arguments");
    op->operFlags = (op->operFlags & ~(15u << 13)) | ((uint32_t)pos << 13) | (1u << 18);
}
