// Operands of irv7n operations: format changes, the two equality tests, hash-table choice,
// address literals, the zero test, and the questions asked of the machine description.
#ifndef VYQ_IRV7N_IRV7N_OPERAND_H
#define VYQ_IRV7N_IRV7N_OPERAND_H

#include "irv7n/irv7n_ir.h"

// Follows the change in the optimiser's register counters unless the operand is temporary.
void irv7n_ChangeOperandFormat(irv7n_Operand_r* a, unsigned format, unsigned is_def);
// The same value: registers of one group, equal predicates, equal constants of one format.
bool irv7n_IsArgsEQ(const irv7n_Operand_r* a, const irv7n_Operand_r* b);
// Equal, and also the same format, predicate pattern and loop generation.
bool irv7n_IsArgsIdentical(const irv7n_Operand_r* a, const irv7n_Operand_r* b);
// By identity.
bool irv7n_IsArgOperArg(const irv7n_Oper_r* oper, const irv7n_Operand_r* a);
bool irv7n_IsArgOperRes(const irv7n_Oper_r* oper, const irv7n_Operand_r* a);
// One of the arguments the argument walk visits, additional ones included.
bool irv7n_IsArgOperArgList(irv7n_Oper_r* oper, const irv7n_Operand_r* a);
// The frame registers of the operand's procedure, by kind and number.
bool irv7n_IsArgGOTReg(const irv7n_Operand_r* a);
bool irv7n_IsArgFPReg(const irv7n_Operand_r* a);
bool irv7n_IsArgSPReg(const irv7n_Operand_r* a);
bool irv7n_IsArgFSPReg(const irv7n_Operand_r* a);
// Compares the number only.
bool irv7n_IsRegAddrFP(void* ir, int number);
// The stack object an address literal of kind 5 designates; -1 for any other constant. A
// symbol that names no object of the procedure is an internal error.
int irv7n_GetConstAddrVSO(void* ir, const void* constant, unsigned lit_kind);
int irv7n_GetOperandVSO(const irv7n_Operand_r* a);
// The indexes of the operation's inline-assembly operand descriptors whose parameter number is
// the operand's, in a chain of list units; null when none.
struct list_Unit_r* irv7n_GetOperandAsmParamsList(const irv7n_Oper_r* oper, const irv7n_Operand_r* a);
bool irv7n_IsOperandLitAddrVSO(const irv7n_Operand_r* a);
bool irv7n_IsOperandLitAddrAbs(const irv7n_Operand_r* a);
unsigned irv7n_GetOperandLitKind(const irv7n_Operand_r* a);
void irv7n_SetOperandLitKind(irv7n_Operand_r* a, unsigned kind);
// The symbol number of an address literal; the offset through `addend` when not null.
int irv7n_GetLitAddrSymAddend(const irv7n_Operand_r* a, uint64_t* addend);
// A zero integer constant or %g0.
bool irv7n_IsOperandZero(const irv7n_Operand_r* a);
// One of at least 23 tables by type and format, or null.
void* irv7n_GetHashTblByOperand(void* const* tables, unsigned format, unsigned type);
// Questions answered from the name's operand description in the machine description.
unsigned irv7n_GetOperResFmt(const irv7n_Oper_r* oper);
unsigned irv7n_GetOperArgFormatByDescr(const irv7n_Oper_r* oper, int n);
bool irv7n_IsOperArgFloat(const irv7n_Oper_r* oper, const irv7n_Operand_r* a);
bool irv7n_IsOperandCanContainConstByName(unsigned name, int n, const void* constant);
bool irv7n_IsOperandCanContainConst(const irv7n_Oper_r* oper, const irv7n_Operand_r* a,
                                    const void* constant);

#endif
