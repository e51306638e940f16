// Control transfers built by the optimiser: calls by name and through an operand, branches to an
// operation, guarded returns, always-true and always-false predicates; layout tests of variables.
#ifndef VYQ_IRV7N_IRV7NOPT_CALLS_H
#define VYQ_IRV7N_IRV7NOPT_CALLS_H

#include "irv7n/irv7n_ir.h"

// The program's static object of that name, made (a function of no parameters) when there is
// none yet.
void* irv7nopt_FindCallObjByName(const char* name);
// Raises the outgoing-argument area of the form of the wuq procedure to 8 bytes per word.
void irv7nopt_CorrectProcStackAfterCreateCall(void* proc, unsigned words);
// Raises the area of the call's form to 64 bytes per argument operand the call now has.
void irv7nopt_CorrectStackForCallArgs(irv7n_Oper_r* call);

// A CALL of callee (a temporary, defined by def) to the procedure called name.
irv7n_Oper_r* irv7nopt_MakeOperCall(const char* name, irv7n_Operand_r* callee, irv7n_Oper_r* def,
                                    irv7n_Oper_r* after);
// A CALL of the symbol sym, or of the symbol called name when sym is 0 (made when missing).
irv7n_Oper_r* irv7nopt_MakePartitionedCall(const char* name, int sym, irv7n_Oper_r* after, unsigned words);
// The indirect form of the direct call, after it, through the temporary target (released).
irv7n_Oper_r* irv7nopt_MakeOperICall(irv7n_Operand_r* target, irv7n_Oper_r* call);
// The register form, through a copy of target (not released).
irv7n_Oper_r* irv7nopt_MakeOperICalld(const irv7n_Operand_r* target, irv7n_Oper_r* call);
irv7n_Oper_r* irv7nopt_MakeOperIret(irv7n_Oper_r* after);

// Placed in front of `before`; predicate (may be null) is copied.
irv7n_Oper_r* irv7nopt_MakeOperBranch(irv7n_Oper_r* before, irv7n_Oper_r* target, const irv7n_Operand_r* predicate);
irv7n_Oper_r* irv7nopt_MakeOperReturn(void* ir, irv7n_Oper_r* before, const irv7n_Operand_r* predicate);
// RBRANCH for kind 1, else IBRANCH; linked in front of before without telling the correctors.
irv7n_Oper_r* irv7nopt_MakeOperIBranch(void* ir, irv7n_Oper_r* before, irv7n_Oper_r* target, unsigned kind);
irv7n_Oper_r* irv7nopt_MakeOperIBranchd(const irv7n_Operand_r* target, irv7n_Oper_r* after);
// CMPEQs 0, 0 (true) or 0, 1 (false) into res (taken) or a new predicate, in front of before,
// with before's predicate partition indexes.
irv7n_Oper_r* irv7nopt_MakeTrueOper(irv7n_Oper_r* before, irv7n_Operand_r* res);
irv7n_Oper_r* irv7nopt_MakeFalseOper(irv7n_Oper_r* before, irv7n_Operand_r* res);
irv7n_Oper_r* irv7nopt_CorrectContextAfterOperCreate(irv7n_Oper_r* op);
// The wuq procedure copy, a copy of orig, gets its own irv7n form (returned): the level set to
// irv7n, analysis states 0, 6 and 8 cleared, orig's stack objects, and a BEGPROC (its label
// referenced) followed by a RETURN as its whole body.
void* irv7nopt_InitProcCopyIR(void* orig, void* copy);

// Layout tests; 0 for a variable without layout.
int irv7nopt_IsObjLayoutReg(const void* obj);
int irv7nopt_IsObjLayoutArithReg(const void* obj);
int irv7nopt_IsObjPIC(const void* obj);
int irv7nopt_IsObjCanBeUsedOutsideProc(const void* obj, void* proc);
// The integer of 8 x format bits that a static variable's symbol holds at the byte offset when
// the program starts; null where the bytes are not plain data (or not static). ctx is not read.
void* irv7nopt_GetObjInitialConst(void* ctx, const void* obj, int offset, unsigned format);

// A new compiler-made variable of the class in the procedure: booleans get a virtual predicate
// register, integers, pointers and floating values a virtual register in the class's format (the
// register's variable is returned), anything else a frame slot once the stack objects are laid
// out and a new stack object before that.
void* irv7nopt_NewVirtObj(void* cls, void* proc);
// The layout of a new stack variable of the procedure's irv7n form: a frame slot below the lowest
// used byte when the stack objects are laid out already, a new stack object otherwise; the
// alignment is capped at the ABI's largest slot alignment.
struct irv7n_Layout_r* irv7nopt_NewStackLayout(void* proc, uint32_t size, uint32_t align);
// The procedure layout summary (six words) into the form.
void irv7nopt_SetIRLayoutCurProc(void* ir, const uint32_t* summary);

#endif
