// Operation utilities the optimising phases share: load/store pairs and names by size and address
// form, address arguments, additional operands, moving data-flow uses and small predicates.
#ifndef VYQ_IRV7N_IRV7NOPT_UTILS_H
#define VYQ_IRV7N_IRV7NOPT_UTILS_H

#include <cstdint>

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

// Gives an operation made by the translation the machine description's formats: arguments by
// position (32-bit constants widened for 64-bit positions), the result by the description.
void irv7nopt_PrepareIRV7NOperForIRV7NOPT(irv7n_Oper_r* op);
// The result's uses less the operation's own arguments and those of the operations in `set`
// (a pointer-keyed table of operations).
struct hash_Table_r;
int irv7nopt_GetOperResUsesCountWithoutOpers(irv7n_Oper_r* op, hash_Table_r* set);
// 1-based position in the argument walk of calls, returns and ASM_GNU.
int irv7nopt_GetOperArgNum(irv7n_Oper_r* op, const irv7n_Operand_r* a);
// New lists (in the IR's list pool) of every argument, and of the first result only.
list_Unit_r* irv7nopt_GetOperArgsList(irv7n_Oper_r* op);
list_Unit_r* irv7nopt_GetOperResList(irv7n_Oper_r* op);
// Operands whose register holds the variable.
irv7n_Operand_r* irv7nopt_FindFixedArgByObj(irv7n_Oper_r* op, const void* obj);
irv7n_Operand_r* irv7nopt_FindArgByObj(irv7n_Oper_r* op, const void* obj);
irv7n_Operand_r* irv7nopt_FindResByObj(irv7n_Oper_r* op, const void* obj);
int irv7nopt_FindArgNumByObj(irv7n_Oper_r* op, const void* obj);
// A load's or store's object; known (1 with the offset) when its offset is.
void* irv7nopt_FindOperIndirAccessObj(const irv7n_Oper_r* op, int* known, int* offset);
// Slots 1 to 22 of the caller's array.
void irv7nopt_CreateHashTblsForDFProc(hash_Table_r** tables);
void irv7nopt_DeleteHashTblsForDFProc(hash_Table_r** tables);
// A 64-bit address constant of the symbol number plus the offset.
void* irv7n_MakeAddrConst(int symbol, uint64_t offset);
// The label of an indirect branch or of a branch to a constant becomes an address literal.
void irv7nopt_SetOperBranchLabel(void* ir, irv7n_Oper_r* branch, int label);

// Predicates; 0 outside their scope.
int irv7nopt_IsOperDefFP(irv7n_Oper_r* op);
int irv7nopt_IsOperPrepareProcRes(const irv7n_Oper_r* op);
int irv7nopt_IsOperCallNoReturn(const irv7n_Oper_r* op);
int irv7nopt_IsOperandMultForm(void* ir, const irv7n_Operand_r* a);
int irv7nopt_IsOperResTruePredct(irv7n_Oper_r* op);
int irv7nopt_IsOperResFalsePredct(const irv7n_Oper_r* op);
int irv7nopt_IsOperJoinRegs(irv7n_Oper_r* op, irv7n_Operand_r** first, irv7n_Operand_r** second);
int irv7nopt_IsOperReadRegHiPart(irv7n_Oper_r* op, irv7n_Operand_r** arg);
int irv7nopt_IsDataFlowOperCauseIntException(const irv7n_Oper_r* op);
int irv7nopt_IsOperAboveOper(const irv7n_Oper_r* op, const irv7n_Oper_r* other);

#endif
