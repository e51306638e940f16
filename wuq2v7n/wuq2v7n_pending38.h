// Services of the low-level IR and the analyses that the translation needs before their owners
// build them: the memory-barrier and constant-memory marks of accesses, and the inheritance tests.
#ifndef VYQ_WUQ2V7N_WUQ2V7N_PENDING38_H
#define VYQ_WUQ2V7N_WUQ2V7N_PENDING38_H

#include "irv7n/irv7n_ir.h"
#include "target/mdes_opers.h"

// The memory-barrier mark of a load or store, next to its volatile mark.
void irv7n_SetOperMemBarrierAccess(irv7n_Oper_r* oper, bool on);
bool irv7n_IsOperMemBarrierAccess(const irv7n_Oper_r* oper);
// The constant-memory mark: a load of memory that can be read at compile time.
void irv7n_SetOperConstMemAccess(irv7n_Oper_r* oper, bool on);
bool irv7n_IsOperConstMemAccess(const irv7n_Oper_r* oper);
// The 2-bit exception-handling type of a call; the stack-allocating (which 0) and stack-freeing
// (which 1) marks of a stack-pointer read.
void irv7n_SetOperCallEHTypeField(irv7n_Oper_r* call, unsigned type);
unsigned irv7n_GetOperCallEHTypeField(const irv7n_Oper_r* call);
void irv7n_SetOperGETSPMarks(irv7n_Oper_r* getsp, unsigned which, unsigned flag);
unsigned irv7n_GetOperGETSPMarks(const irv7n_Oper_r* getsp, unsigned which);
// Whether a new operation may take the analysis results of its wuq operation.
unsigned ipa_CanIPAResultBeInherited(const irv7n_Oper_r* oper, const void* wuq_oper);
unsigned dfa_CanDFAResultBeInherited(const irv7n_Oper_r* oper, const void* wuq_oper);

// The skip-code-generation mark of a procedure object.
bool wuq_IsObjSkipCodeGen(const void* obj);

// frimo's move between integer registers and its 8-byte division (its 32-bit target build).
void wuq2v7n_sparc_MakeMOVE_II(const irv7n_Operand_r* src, irv7n_Operand_r* dst, unsigned flag);
void wuq2v7n_sparc_MakeIDIVD(unsigned is_signed, const irv7n_Operand_r* a, const irv7n_Operand_r* b,
                             irv7n_Operand_r* dst, unsigned flag);

// The operand description of a macro operation (one the code generator expands, whose row in the
// machine description is empty): the sources, result and floating positions the translation
// makes it with; null for any other name.
const mdes_OperOperandsDescr_r* wuq2v7n_GetMacroOperDescr(unsigned name);

#endif
