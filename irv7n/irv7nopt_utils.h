// Operation utilities the optimising phases share: load/store pairs and names by size and address
// form, address arguments, additional operands, moving data-flow uses and small predicates.
#ifndef VYQ_IRV7N_IRV7NOPT_UTILS_H
#define VYQ_IRV7N_IRV7NOPT_UTILS_H

#include "irv7n/irv7n_ir.h"

// Fills the load/store pair table (irv7nopt_Init's step).
void irv7nopt_InitContextOperPairData();
// The store of a load and the load of a store; 0 for no pair.
unsigned irv7nopt_GetContextOperNamePair(unsigned name);
// form: the address form, 32, 64 or 128; anything else is an internal error.
unsigned irv7nopt_GetOperStoreNameBySize(unsigned bits, unsigned form, unsigned isFloat);
unsigned irv7nopt_GetOperLoadNameBySize(unsigned bits, unsigned sign, unsigned* signOut, unsigned form,
                                        unsigned isFloat);
unsigned irv7nopt_GetLoadNameBySizeSimple(unsigned bits, unsigned format);
unsigned irv7nopt_GetOperArrayLoadNameBySize(unsigned bits);
unsigned irv7nopt_GetOperSTAANameByFmt(unsigned format);

// Address arguments of memory accesses.
int irv7nopt_GetLdStOperNameNumAddrArgs(unsigned name);
int irv7nopt_GetLdStOperNumAddrArgs(const irv7n_Oper_r* op);
int irv7nopt_GetOperOffsetArgNum(const irv7n_Oper_r* op1, const irv7n_Oper_r* op2);

// Additional operands of calls, returns, ASM_GNU and PREPARE_GOT.
void irv7nopt_DeleteOperAddOperands(irv7n_Oper_r* op, unsigned notify);
void irv7nopt_CopyOperAddOperandsList(irv7n_Oper_r* from, irv7n_Oper_r* to);

// Every data-flow use of from's result becomes a use of to's result.
void irv7nopt_MoveOperDFSuccs(irv7n_Oper_r* from, irv7n_Oper_r* to);
int irv7nopt_GetOperResUsesCount(irv7n_Oper_r* op, const irv7n_Operand_r* res);
int irv7nopt_GetOperNumRes(const irv7n_Oper_r* op);

// Predicates; 0 outside their scope.
int irv7nopt_IsOperResTruePredct(irv7n_Oper_r* op);
int irv7nopt_IsOperResFalsePredct(const irv7n_Oper_r* op);
int irv7nopt_IsOperJoinRegs(irv7n_Oper_r* op, irv7n_Operand_r** first, irv7n_Operand_r** second);
int irv7nopt_IsOperReadRegHiPart(irv7n_Oper_r* op, irv7n_Operand_r** arg);
int irv7nopt_IsDataFlowOperCauseIntException(const irv7n_Oper_r* op);
int irv7nopt_IsOperAboveOper(const irv7n_Oper_r* op, const irv7n_Oper_r* other);

#endif
