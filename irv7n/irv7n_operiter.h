// Walking every argument or result of an operation, main lists first and additional operands
// after, the additional operands themselves, name queries, bit-field descriptors and predicates.
#ifndef VYQ_IRV7N_IRV7N_OPERITER_H
#define VYQ_IRV7N_IRV7N_OPERITER_H

#include <cstdint>

#include "irv7n/irv7n_ir.h"

struct list_Unit_r;

struct irv7n_Search_t {
    irv7n_Oper_r* oper;
    irv7n_Operand_r* fixedPos; // in the main list, or null
    list_Unit_r* addPos;       // in the additional operands, or null
};

irv7n_Operand_r* irv7n_GetOperFirstArgList(irv7n_Oper_r* oper, irv7n_Search_t* s);
irv7n_Operand_r* irv7n_GetOperNextArgList(irv7n_Search_t* s);
irv7n_Operand_r* irv7n_GetOperFirstResList(irv7n_Oper_r* oper, irv7n_Search_t* s);
irv7n_Operand_r* irv7n_GetOperNextResList(irv7n_Search_t* s);
irv7n_Operand_r* irv7n_GetOperFirstArgRes(irv7n_Oper_r* oper, irv7n_Search_t* s);
irv7n_Operand_r* irv7n_GetOperNextArgRes(irv7n_Search_t* s);
bool irv7n_IsCurrentArgFixed(const irv7n_Search_t* s);
bool irv7n_IsCurrentArgRead(const irv7n_Search_t* s);
bool irv7n_IsCurrentArgWrite(const irv7n_Search_t* s);
void irv7n_SetCurrentArgRead(irv7n_Search_t* s, unsigned value);

irv7n_Operand_r* irv7n_FindOperArgResByAsmParamID(const irv7n_Oper_r* oper, unsigned number);
// The operand is temporary; its permanent copy is added and returned.
irv7n_Operand_r* irv7n_AddArgToOperAddOpnds(irv7n_Operand_r* operand, irv7n_Oper_r* oper);
irv7n_Operand_r* irv7n_AddResToOperAddOpnds(irv7n_Operand_r* operand, irv7n_Oper_r* oper);
void irv7n_AddArgResToOperAddOpnds(irv7n_Oper_r* oper, irv7n_Operand_r* operand, unsigned is_arg,
                                   unsigned is_res);
// Only adds marks.
void irv7n_UpdateOperAddOperand(irv7n_Oper_r* oper, irv7n_Operand_r* operand, unsigned is_arg,
                                unsigned is_res);
void irv7n_DeleteOperAddOperand(irv7n_Oper_r* oper, irv7n_Operand_r* operand);

bool irv7n_IsOperAbs(const irv7n_Oper_r* oper);
bool irv7n_IsOperFNeg(const irv7n_Oper_r* oper);
bool irv7n_IsOperMAX(const irv7n_Oper_r* oper);
bool irv7n_IsOperMIN(const irv7n_Oper_r* oper);
bool irv7n_IsOperVect(const irv7n_Oper_r* oper);
bool irv7n_IsOperPREFETCH(const irv7n_Oper_r* oper);
bool irv7n_IsOperOperandsLinked(const irv7n_Oper_r* oper);
bool irv7n_IsOperNameOperandLinked(unsigned name, int n);
bool irv7n_IsOperOperandLinked(const irv7n_Oper_r* oper, int n);
bool irv7n_IsOperCombWithMerge(const irv7n_Oper_r* oper);
bool irv7n_IsOperSigned32To64Sxt(const irv7n_Oper_r* oper);
bool irv7n_IsOper32To64Sxt(const irv7n_Oper_r* oper);
bool irv7n_IsOperHideNonFloatOperand(const irv7n_Oper_r* oper);

uint64_t irv7n_GetGETFDescrByParams(unsigned format, unsigned length, unsigned offset,
                                    unsigned is_signed);
// 1 for an unsigned descriptor; for a signed one, whether its top-bit field agrees.
int irv7n_GetGETFParamsByDescr(unsigned format, uint64_t descr, unsigned* length,
                               unsigned* offset, unsigned* is_signed, unsigned* sign_pos);
uint64_t irv7n_GetINSFDescrByParams(unsigned format, unsigned length, unsigned offset);
void irv7n_GetINSFParamsByDescr(unsigned format, uint64_t descr, unsigned* length,
                                unsigned* offset);
bool irv7n_IsINSFdDescrMe1Hi(uint64_t descr);
bool irv7n_IsINSFdDescrMe3Hi(uint64_t descr);
bool irv7n_DoesINSFdUseOnlyArg1LowPart(uint64_t descr);
bool irv7n_DoesINSFdUseOnlyArg3LowPart(uint64_t descr);

void irv7n_InvertOperPredctPatn(irv7n_Oper_r* oper);
irv7n_Oper_r* irv7n_FindMOVAAccordingFAPB(const irv7n_Oper_r* mova);

#endif
