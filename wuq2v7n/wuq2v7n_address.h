// Operands of objects by their layouts and of addresses: registers, frame and stack locations,
// globals (plain, through the global offset table, thread-local), address sums, and wide loads
// and stores split into halves.
#ifndef VYQ_WUQ2V7N_WUQ2V7N_ADDRESS_H
#define VYQ_WUQ2V7N_WUQ2V7N_ADDRESS_H

#include <cstdint>

#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7n_layout.h"

// One operand for a register layout (returns 1), else the address pair (base, offset) (returns 2).
int wuq2v7n_InitOperandsByLayout(const irv7n_Layout_r* layout, irv7n_Operand_r* ops);
// The operands of an object by its layout, completed for a parameter passed by reference.
int wuq2v7n_GetObjRegOperand(void* obj, irv7n_Operand_r* ops);
int wuq2v7n_GetObjAddrOperands(void* obj, irv7n_Operand_r* ops);
// The address of a parameter passed by reference from the pair its layout gave.
void wuq2v7n_InitAddrByRef(irv7n_Operand_r* pair, int count, void* obj);
// (the operation's first result operand, 0) for an operation whose value is a pointer.
void wuq2v7n_GetOperPtrAddrOperands(void* oper, irv7n_Operand_r* pair);
int wuq2v7n_GetObjSym(const void* obj);
bool wuq2v7n_IsObjLayoutReg(const void* obj);
bool wuq2v7n_IsObjLayoutMem(const void* obj);
// The address of a global symbol plus an offset in one new register.
void wuq2v7n_MakeAddrGlob(irv7n_Operand_r* result, int sym, int64_t offset);
// The pair summed into a new register, written into result; returns pair.
irv7n_Operand_r* wuq2v7n_AddrToOperand(irv7n_Operand_r* pair, irv7n_Operand_r* result);
void wuq2v7n_AddOffsetToAddrOperands(irv7n_Operand_r* pair, int64_t offset);
// A wide load or store made as two of the half name, the more significant half at the lower
// address.
void wuq2v7n_SplitLD(unsigned wide, const irv7n_Operand_r* pair, irv7n_Operand_r* result, unsigned given,
                     unsigned half);
void wuq2v7n_SplitST(unsigned wide, const irv7n_Operand_r* triple, unsigned half, unsigned guard);
// Nothing to release or record.
void wuq2v7n_FreeScratch(irv7n_Operand_r* a, void* handle);
void wuq2v7n_MarkOperandAsObjAdress(irv7n_Operand_r* a, void* obj);

#endif
