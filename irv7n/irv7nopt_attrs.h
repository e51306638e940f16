// Attributes of optimiser operations beyond their plain fields: inheriting objects and alignment,
// call signatures, field constants of bit-field operations, inverse names and lock/check lists.
#ifndef VYQ_IRV7N_IRV7NOPT_ATTRS_H
#define VYQ_IRV7N_IRV7NOPT_ATTRS_H

#include <cstdint>

#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7n_layout.h"

// Inheritance from the operation replaced.
void irv7nopt_InheritOperObj(irv7n_Oper_r* dst, const irv7n_Oper_r* src);
void irv7nopt_InheritOperAlign(irv7n_Oper_r* dst, const irv7n_Oper_r* src);
// Note the order: src first.
void irv7nopt_InheritVectOperProp(const irv7n_Oper_r* src, irv7n_Oper_r* dst);

// Call signatures: entries of (object, first layout, second layout) in the owner IR's pools. The
// record: its IR, the call class, the argument and result lists and their iteration cursors.
struct list_Unit_r;
struct irv7nopt_Signature_r {
    void* owner;
    void* callClass;
    list_Unit_r* args;
    list_Unit_r* results;
    list_Unit_r* argCursor;
    list_Unit_r* resCursor;
};
struct irv7nopt_SigEntry_t {
    irv7n_Layout_r* layout;
    irv7n_Layout_r* layout2;
    void* obj;
};
void* irv7nopt_NewSignature(void* ir, void* callClass);
void* irv7nopt_CopySignature(void* ir, void* sig);
// A null layout of an argument stands for an empty one; a result needs its first layout.
void* irv7nopt_AppendSignatureArg(void* sig, void* obj, const irv7n_Layout_r* layout,
                                  const irv7n_Layout_r* layout2);
void* irv7nopt_AppendSignatureRes(void* sig, void* obj, const irv7n_Layout_r* layout,
                                  const irv7n_Layout_r* layout2);
// One argument and one result iteration at a time per signature; three nulls at the end.
irv7nopt_SigEntry_t irv7nopt_GetSignatureFirstArg(void* sig);
irv7nopt_SigEntry_t irv7nopt_GetSignatureNextArg(void* sig);
irv7nopt_SigEntry_t irv7nopt_GetSignatureFirstRes(void* sig);
irv7nopt_SigEntry_t irv7nopt_GetSignatureNextRes(void* sig);
void* irv7nopt_GetSignatureCallClass(void* sig);

// Field constants of GETF, GETFZ, INSF and SXT.
uint32_t irv7nopt_CompileGetfConst(unsigned a, unsigned b, unsigned flag, unsigned size);
uint32_t irv7nopt_CompileGetfzConst(unsigned a, unsigned b, unsigned flag, unsigned code);
uint32_t irv7nopt_CompileInsfConst(unsigned a, unsigned b);
void irv7nopt_SplitGetfzConst(unsigned name, uint32_t value, unsigned* a, unsigned* b,
                              unsigned* flag, unsigned* last, unsigned* code);
uint32_t irv7nopt_CompileSxtConst(unsigned size, unsigned other, unsigned isSigned);
// ADD and SUB, FMUL and FDIV and the like; any other name is an internal error.
unsigned irv7nopt_GetInverseOperName(unsigned name);

// The operation defining a branch's guarding predicate through its data-flow edge, or null.
irv7n_Oper_r* irv7nopt_GetOperBranchDFPredctOper(irv7n_Oper_r* op);
// Predicate definitions through the def-use graph; follow (may be null) filters its edges. The
// list is new, in the IR's list pool; null when empty.
typedef int (*irv7nopt_DUFollow_t)(void* edge);
list_Unit_r* irv7nopt_FindOperNearestDUPredsOpers(irv7n_Oper_r* op, irv7nopt_DUFollow_t follow);
irv7n_Oper_r* irv7nopt_GetOperBranchPredctReperOper(irv7n_Oper_r* op, irv7nopt_DUFollow_t follow);
void* irv7nopt_GetBranchPredctDef(irv7n_Oper_r* op);
// Whether the operation addresses through the global offset table register with a
// position-independent symbol (following a load's address adds).
int irv7nopt_IsOperUsesGOTReg(irv7n_Oper_r* op);
// The array variable an access reaches (its fictitious object first) and its dimension count.
int irv7nopt_FindOperIndexDim(const irv7n_Oper_r* op, void** arrayObj, unsigned* dim);
// Whether the operation may be given a predicate definition, and that definition made after it.
int irv7nopt_IsOperGoodForPdef(const irv7n_Oper_r* op);
irv7n_Oper_r* irv7nopt_MakePdefForOper(irv7n_Oper_r* op);
int irv7nopt_IsOperDefineDimNum(irv7n_Oper_r* op, int* dim, void** arrayObj);
irv7n_Operand_r* irv7nopt_GetAAOperArgAmCond(irv7n_Oper_r* op);
int irv7nopt_IsOperWriteAAD0(const irv7n_Oper_r* op);
// The speculative mode is value 2 of the mode field whose value 1 is the guarded mark (flag bits
// 18 to 20), so bit 19; clearing it keeps the guard. Nothing marks two operations together.
void irv7nopt_ResetOperModeSpec(irv7n_Oper_r* op);
void irv7nopt_SetOpersModeSpec(irv7n_Oper_r* op, irv7n_Oper_r* other);

// Lock and check lists of loads.
void irv7nopt_AddOper2LdLockList(irv7n_Oper_r* op, irv7n_Oper_r* other);
void irv7nopt_AddOper2LdCheckList(irv7n_Oper_r* op, irv7n_Oper_r* other);
// Every occurrence from the lock list, the first only from the check list.
void irv7nopt_RmOperFromLdLockList(irv7n_Oper_r* op, irv7n_Oper_r* other);
void irv7nopt_RmOperFromLdCheckList(irv7n_Oper_r* op, irv7n_Oper_r* other);

#endif
