// Operands the optimising phases make on the spot (constants, fixed and new virtual registers,
// predicates) and the renaming of registers inside operations with exact counters.
#ifndef VYQ_IRV7N_IRV7NOPT_MAKERS_H
#define VYQ_IRV7N_IRV7NOPT_MAKERS_H

#include <cstdint>

#include "irv7n/irv7n_ir.h"

// Each maker returns a temporary operand that the caller owns (irv7nopt_DeleteTempOperand, or a
// constructor that takes ownership). context: any operation or operand of the procedure.
irv7n_Operand_r* irv7nopt_MakeConstIntArg(uint64_t value, unsigned format, const void* context);
irv7n_Operand_r* irv7nopt_MakeConstArg(void* ir, void* constant);
// An integer constant from a big-endian binary image, 64 bits for formats 8 and 10, 128 for 16.
irv7n_Operand_r* irv7nopt_MakeConstIntArgBin(const unsigned char* bytes, unsigned format, const void* context);
// A floating constant rounded from a host double (widened to quad precision first).
irv7n_Operand_r* irv7nopt_MakeConstFloatArg(double value, unsigned format, const void* context);
// The address of a variable stack object plus a byte offset; literal kind 5 in every case.
irv7n_Operand_r* irv7nopt_MakeConstVSOAddrArg(void* ir, int vso, uint64_t offset);
// A floating constant whose bit pattern is the value (its low 32 bits below format 8).
irv7n_Operand_r* irv7nopt_MakeConstFloatArgByInt(uint64_t bits, unsigned format, const void* context);
irv7n_Operand_r* irv7nopt_MakeConstAddrArg(void* ir, void* constant);
irv7n_Operand_r* irv7nopt_MakeBaseRegArg(void* ir, int number, unsigned format);
irv7n_Operand_r* irv7nopt_MakePhysRegArg(void* ir, int number, unsigned format);
irv7n_Operand_r* irv7nopt_MakeFloatRegArg(void* ir, int number, unsigned format);
irv7n_Operand_r* irv7nopt_MakeSysRegArg(void* ir, int number, unsigned format);
irv7n_Operand_r* irv7nopt_MakeGlobRegArg(void* ir, int number, unsigned format);
irv7n_Operand_r* irv7nopt_MakePrefArg(void* ir, int value);
irv7n_Operand_r* irv7nopt_MakeRegArg(void* ir, irv7n_Reg_r reg, unsigned format);
irv7n_Operand_r* irv7nopt_MakePredctArg(void* ir, irv7n_Reg_r reg, unsigned patn);
irv7n_Operand_r* irv7nopt_MakeZeroRegArg(void* ir, unsigned format);
irv7n_Operand_r* irv7nopt_MakeNewVRegArg(void* ir, unsigned format, unsigned isFloat);
irv7n_Operand_r* irv7nopt_MakeNewVirtRegArg(void* ir, unsigned format);
// Writes the operand of a new virtual register into the caller's record (nothing allocated).
void irv7nopt_InitNewVirtRegArg(void* ir, irv7n_Operand_r* a, unsigned format, unsigned isFloat);
irv7n_Operand_r* irv7nopt_MakeNewArgByRegArg(const irv7n_Operand_r* a);
// 8, 10 and 16 are formats of their own; any other size gives 4.
unsigned irv7nopt_GetArgFormatBySize(unsigned size);

// Renaming with exact counters; 1 done, 0 not applicable.
int irv7nopt_RenameVirtRegInOperRes(irv7n_Oper_r* op, irv7n_Reg_r oldReg, irv7n_Reg_r newReg);
int irv7nopt_RenameVirtRegInOperArg(irv7n_Oper_r* op, irv7n_Operand_r* a, irv7n_Reg_r oldReg,
                                    irv7n_Reg_r newReg);
// The first result's number shifted by newNumber - oldNumber, with its definition moved.
int irv7nopt_RenameRegInOperRes(irv7n_Oper_r* op, int oldNumber, int newNumber);
irv7n_Reg_r irv7nopt_GetOperandAlignedReg(const irv7n_Operand_r* a);
int irv7nopt_IsArgHasDimNum(const irv7n_Operand_r* a);
// Whether the operand's register carries one of its procedure's incoming parameters.
int irv7nopt_IsArgRegParam(const irv7n_Operand_r* a);
// The wuq class of the operand's value: its variable's when it has one, else by kind and format.
void* irv7nopt_GetOperandClass(irv7n_Operand_r* a);
void irv7nopt_SetOperandReg(irv7n_Oper_r* op, irv7n_Operand_r* a, irv7n_Reg_r reg, unsigned isRes);

#endif
