// The optimiser's side of operands: use and definition counters kept exact through every change of
// an argument, result or predicate, data-flow edges made and cut, and temporary operands.
#ifndef VYQ_IRV7N_IRV7NOPT_OPERANDS_H
#define VYQ_IRV7N_IRV7NOPT_OPERANDS_H

#include "irv7n/irv7n_ir.h"

// ---- Counters ----------------------------------------------------------------------------------
// Only register operands of kinds 1 to 8, 10 and 12 count; a use through a data-flow edge counts
// as a DF use, any other as a DU use. A decrement offers the register back (irv7nopt_TryFreeReg).
void irv7nopt_IncrOperandNumUse(const irv7n_Operand_r* a);
void irv7nopt_DecrOperandNumUse(const irv7n_Operand_r* a);
void irv7nopt_IncrOperandNumDef(const irv7n_Operand_r* a);
void irv7nopt_DecrOperandNumDef(const irv7n_Operand_r* a);
// Moves one use of the operand's register from DU to DF and back.
void irv7nopt_CorrectUsesCountAfterNewDF(const irv7n_Operand_r* a);
void irv7nopt_CorrectUsesCountAfterDelDF(const irv7n_Operand_r* a);
// Moves the operand's register from the old format's counters to the new one's.
void irv7nopt_CorrectOperandFormatCounters(irv7n_Operand_r* a, unsigned old_format,
                                           unsigned new_format, unsigned is_def);

// ---- Temporary operands ------------------------------------------------------------------------
// Temporaries come from the IR's temporary pool. Every function below that says it takes
// ownership of a temporary frees it; the caller must not use it afterwards (in sanitizer builds a
// freed temporary is poisoned, so such a use is reported).
irv7n_Operand_r* irv7nopt_NewTempOperand(void* ir, const irv7n_Operand_r* a);
irv7n_Operand_r* irv7nopt_GetOperandCopy(const irv7n_Operand_r* a);
// Frees a temporary; null and records that are not temporaries (arguments, results, edges) are
// left alone. The multi-argument forms free each distinct record once.
void irv7nopt_DeleteTempOperand(irv7n_Operand_r* a);
void irv7nopt_DeleteTempOperand2(irv7n_Operand_r* a, irv7n_Operand_r* b);
void irv7nopt_DeleteTempOperand3(irv7n_Operand_r* a, irv7n_Operand_r* b, irv7n_Operand_r* c);
void irv7nopt_DeleteTempOperand4(irv7n_Operand_r* a, irv7n_Operand_r* b, irv7n_Operand_r* c,
                                 irv7n_Operand_r* d);
void irv7nopt_ClearTempOperandsPool(void* proc);
void irv7nopt_InitOperandByConst(irv7n_Operand_r* a, void* constant, unsigned format);
// Format 8 for a 64-bit constant, 16 for 128 bits, else 4.
irv7n_Operand_r* irv7nopt_MakeOperandByConst(void* ir, void* constant);
int irv7nopt_GetArgLoopRegGen(const irv7n_Operand_r* a);
void irv7nopt_SetArgLoopRegGen(irv7n_Operand_r* a, unsigned gen);
// The register of reg's kind renamed by the offset of newBase from oldBase, kept within reg's span.
irv7n_Reg_r irv7nopt_GetRenamedReg(void* ir, irv7n_Reg_r oldBase, irv7n_Reg_r newBase, irv7n_Reg_r reg);

// The operand format of a wuq class by its data bit size: 4 up to 32, 8 up to 64, 10 up to 80,
// else 16.
unsigned irv7nopt_GetOperandFormByClass(const void* cls);
// The literal kind of a symbol's address: 4 for position-independent code, else 0.
unsigned irv7nopt_GetRelTypeBySym(const void* symbol);

// ---- Objects of register operands --------------------------------------------------------------
// The variable the operand's register holds, cached in the operand until final scheduling begins.
void* irv7nopt_GetOperandObj(irv7n_Operand_r* a);
void* irv7nopt_CalcOperandObj(const irv7n_Operand_r* a);
// The widest variable held in a register operand's register range; null for other operands.
void* irv7nopt_GetMaxSizeOperandObj(const irv7n_Operand_r* a);

// ---- Arguments and results ---------------------------------------------------------------------
// 1-based; main lists first, then the additional operands; null when there are fewer.
irv7n_Operand_r* irv7nopt_GetOperArg(irv7n_Oper_r* op, int n);
irv7n_Operand_r* irv7nopt_GetOperRes(irv7n_Oper_r* op, int n);
int irv7nopt_IsOperArgReadWrite(irv7n_Oper_r* op, const irv7n_Operand_r* a);
// 2 and -1 for an unguarded operation, ENTER or BEGPROC.
unsigned irv7nopt_GetOperPredctPatn(const irv7n_Oper_r* op);
int irv7nopt_GetOperPredctAddr(const irv7n_Oper_r* op);
// Reduces a constant shift count of a shift or rotation modulo the width of its position; the
// record is changed in place. Returns whether it changed.
int irv7nopt_ReduceShiftCount(unsigned name, irv7n_Operand_r* count);

// ---- Predicates --------------------------------------------------------------------------------
// A predicate operand of reg's kind, format 18, with the pattern given (a record, not a temporary).
irv7n_Operand_r irv7nopt_InitPredctOperand(irv7n_Reg_r reg, unsigned patn);
void irv7nopt_SetOperPredct(irv7n_Oper_r* op, irv7n_Reg_r reg, unsigned patn);
// Takes ownership of temp.
void irv7nopt_SetOperPredctArg(irv7n_Oper_r* op, irv7n_Operand_r* temp);
void irv7nopt_AddOperPredctArg(irv7n_Oper_r* op, irv7n_Operand_r* a, unsigned patn, irv7n_Oper_r* def);
void irv7nopt_DeleteOperPredct(irv7n_Oper_r* op);

// ---- Data-flow edges ---------------------------------------------------------------------------
// The n-th main argument of use (n below 1 means 1), not yet an edge, becomes an edge from def.
irv7n_Operand_r* irv7nopt_MakeDepDF(irv7n_Oper_r* def, irv7n_Oper_r* use, int n);
irv7n_Operand_r* irv7nopt_MakeDFEdge(irv7n_Oper_r* def, irv7n_Oper_r* use, irv7n_Operand_r* a);
irv7n_Operand_r* irv7nopt_DeleteDepDF(irv7n_Operand_r* edge);
int irv7nopt_GetOperDFSuccsNum(irv7n_Oper_r* op);
irv7n_Oper_r* irv7nopt_GetEdgeDefOper(const irv7n_Operand_r* edge);
irv7n_Oper_r* irv7nopt_GetEdgeUseOper(const irv7n_Operand_r* edge);

// ---- Changing operands -------------------------------------------------------------------------
int irv7nopt_ChangeOperandToReg(irv7n_Oper_r* op, irv7n_Operand_r* a, irv7n_Reg_r reg, unsigned isRes);
int irv7nopt_ChangeOperandToPredct(irv7n_Oper_r* op, irv7n_Operand_r* a, irv7n_Reg_r reg, unsigned isRes);
irv7n_Operand_r* irv7nopt_ChangeOperandToConst(irv7n_Oper_r* op, irv7n_Operand_r* a, void* constant);
// Each takes ownership of temp and returns the record now in a's place.
irv7n_Operand_r* irv7nopt_ChangeOperArg(irv7n_Oper_r* op, irv7n_Operand_r* a, irv7n_Operand_r* temp,
                                        unsigned isDF);
irv7n_Operand_r* irv7nopt_ChangeOperArgFmt(irv7n_Oper_r* op, irv7n_Operand_r* a,
                                           irv7n_Operand_r* temp, unsigned isDF);
void irv7nopt_ChangeOperRes(irv7n_Oper_r* op, irv7n_Operand_r* temp);
irv7n_Operand_r* irv7nopt_ReplaceOperArg(irv7n_Operand_r* edge, irv7n_Oper_r* def);
void irv7nopt_SwapOperArgs(irv7n_Oper_r* op);
// The guarding predicate is not an argument for this.
void irv7nopt_DeleteOperArg(irv7n_Oper_r* op, irv7n_Operand_r* a);

#endif
