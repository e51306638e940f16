// The name checks every dependence rule asks of an irv7n operation: loads, stores, calls, returns,
// inline assembly and its clobbers, and ranges of names, kept in one place so the rules, delays and
// maintenance agree on them.
#ifndef VYQ_TARGET_CDA_OPERTESTS_H
#define VYQ_TARGET_CDA_OPERTESTS_H

#include "irv7n/irv7n_asm.h"
#include "irv7n/irv7n_classify.h"
#include "irv7n/irv7n_opername.h"

// Static, not merely inline: the names are numbered per build, so each build's sources keep
// their own copies.
static inline irv7n_OperName_t cda_OperName(const irv7n_Oper_r* op)
{
    return irv7n_GetOperName(op);
}
static inline bool cda_IsOperIn(const irv7n_Oper_r* op, irv7n_OperName_t first,
                                irv7n_OperName_t last)
{
    return irv7n_IsOperNameIn(cda_OperName(op), first, last);
}
static inline bool cda_IsOperLoad(const irv7n_Oper_r* op)
{
    return (irv7n_OperNameAttrTable[cda_OperName(op)].flags & IRV7N_ATTR_LOAD) != 0;
}
static inline bool cda_IsOperStore(const irv7n_Oper_r* op)
{
    return (irv7n_OperNameAttrTable[cda_OperName(op)].flags & IRV7N_ATTR_STORE) != 0;
}
static inline bool cda_IsOperMemAccess(const irv7n_Oper_r* op)
{
    return cda_IsOperLoad(op) || cda_IsOperStore(op);
}
static inline bool cda_IsOperCall(const irv7n_Oper_r* op)
{
    return cda_IsOperIn(op, IRV7N_OP_CALL, IRV7N_OP_IINVOKEDq);
}
static inline bool cda_IsOperReturn(const irv7n_Oper_r* op)
{
    return cda_IsOperIn(op, IRV7N_OP_RETURN, IRV7N_OP_LEAF_RETURN);
}
static inline bool cda_IsOperTailCall(const irv7n_Oper_r* op)
{
    return cda_IsOperIn(op, IRV7N_OP_TAIL_CALL, IRV7N_OP_ITAIL_CALL_FP);
}
static inline bool cda_IsOperAsm(const irv7n_Oper_r* op)
{
    return cda_OperName(op) == IRV7N_OP_ASM_GNU;
}
// An inline-assembly statement whose clobbers name "memory"; one without its description is taken
// to clobber it.
static inline bool cda_IsAsmClobberingMemory(const irv7n_Oper_r* op)
{
    const irv7n_AsmDescr_r* d = irv7n_GetOperAsmDescr(op);
    return cda_IsOperAsm(op) && (d == nullptr || d->clobbersMemory != 0);
}
// The registers an inline-assembly statement clobbers: their count, and the array in n.
static inline irv7n_Operand_r* const* cda_GetAsmClobbers(const irv7n_Oper_r* op, unsigned* n)
{
    const irv7n_AsmDescr_r* d = cda_IsOperAsm(op) ? irv7n_GetOperAsmDescr(op) : nullptr;
    *n = d != nullptr ? d->numClobbers : 0;
    return d != nullptr ? d->clobbers : nullptr;
}

#endif
