// Operands for the irv7n tests: a fresh operand of a type and format with a register number and
// predicate sense, as the operation makers copy them.
#ifndef VYQ_IRV7N_TESTS_IRV7N_TEST_OPERAND_H
#define VYQ_IRV7N_TESTS_IRV7N_TEST_OPERAND_H

#include "irv7n/irv7n_ir.h"

inline irv7n_Operand_r irv7n_TestOperand(unsigned type, unsigned format, int num = 0,
                                         unsigned patn = 0)
{
    irv7n_Operand_r a;
    irv7n_InitStrOperand(&a);
    irv7n_SetOperandType(&a, type);
    irv7n_SetOperandFormat(&a, format);
    a.value.reg.regNum = num;
    irv7n_SetOperandPredctPatn(&a, patn);
    return a;
}

#endif
