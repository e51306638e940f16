// Conversions between predicates and integers, and the low 64 bits of a 128-bit integer.
#include "wuq2v7n/wuq2v7n_conv.h"

#include "irv7n/irv7nopt_operands.h"
#include "support/arith/const.h"
#include "support/pending.h"
#include "wuq2v7n/wuq2v7n_operand.h"
#include "wuq2v7n/wuq2v7n_prim_impl.h"

void wuq2v7n_MakeB2I(wuq2v7n_Src_t p, unsigned format, irv7n_Operand_r* dst, unsigned flag)
{
    irv7n_Operand_r zero = wuq2v7n_IntLit(0, format), one = wuq2v7n_IntLit(1, format);
    wuq2v7n_sparc_MakeMERGE(&zero, &one, p, dst, flag);
}

void wuq2v7n_MakeI2B(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag)
{
    irv7n_Operand_r zero = wuq2v7n_IntLit(0, irv7n_GetOperandFormat(a));
    wuq2v7n_sparc_MakeINEQ(a, &zero, dst, flag);
}

// VYQ_PENDING("wuq2v7n_MakeIQTOID"): the low half is moved as it is; the conversions of other
// widths come with the rest of the conversion family.
void wuq2v7n_MakeIQTOID(wuq2v7n_Src_t a, irv7n_Operand_r* dst, unsigned flag)
{
    irv7n_Operand_r low;
    if (irv7n_GetOperandFormat(a) == 16) wuq2v7n_MakeHalfOperand(a, &low, 1);
    else if (irv7n_GetOperandType(a) == IRV7N_OPND_CONST) low = wuq2v7n_IntLit(const_GetIntConstZExtValue(a->value.constant), 8);
    else if (irv7n_GetOperandFormat(a) == 8) low = *a;
    else VYQ_PENDING("wuq2v7n_MakeIQTOID");
    wuq2v7n_CopyFromSrcToReg(&low, 1, dst, flag);
}
