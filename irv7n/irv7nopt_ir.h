// The optimiser's form of a procedure: its fields of the IR and operation records, the one road by
// which operations are created, linked and deleted, and the transform correctors told of it all.
#ifndef VYQ_IRV7N_IRV7NOPT_IR_H
#define VYQ_IRV7N_IRV7NOPT_IR_H

#include "irv7n/irv7n_ir.h"

// What a transform corrector is told of: the operation concerned and a partner.
enum irv7nopt_TransformType_t : unsigned {
    IRV7NOPT_TRANSFORM_DELETE = 0,       // about to be deleted; no partner
    IRV7NOPT_TRANSFORM_OPERANDS = 1,     // operands changed; no partner
    IRV7NOPT_TRANSFORM_BLOCK = 2,        // placed in a block; the new block
    IRV7NOPT_TRANSFORM_NEW_PRED = 3,     // new predecessor in the sequence; the predecessor
    IRV7NOPT_TRANSFORM_NEW_SUCC = 4,     // new successor in the sequence; the successor
    IRV7NOPT_TRANSFORM_DEL_PREDCT = 5,   // predicate about to be removed; no partner
    IRV7NOPT_TRANSFORM_CREATE = 6,       // created; no partner
    IRV7NOPT_TRANSFORM_DUPLICATE = 7,    // the copy; the operation copied
    IRV7NOPT_TRANSFORM_NEW_DF = 8,       // data-flow edge made; the defining op; the user
    IRV7NOPT_TRANSFORM_DEL_DF = 9,       // data-flow edge about to go; the user; the defining op
    IRV7NOPT_TRANSFORM_TYPES = 10,
};
typedef void (*irv7nopt_Corrector_t)(void* oper, void* partner);

// Whether constructors may use %g0 for a zero they cannot encode ("use_g0_in_opers").
extern unsigned irv7nopt_UseG0InOpers;

// Whether every form is checked, before it is deleted, against a rescan of its register counters
// and free lists ("check_reg_counters", a debugging option).
extern unsigned irv7nopt_CheckRegCountersOnDelete;

// Life of a procedure's form. allocPhysRegs non-zero reserves every physical register at once.
void* irv7nopt_CreateIR(unsigned allocPhysRegs, void* proc);
void irv7nopt_DeleteIR(void* ir);
// A copy form: no layouts, data-flow edges, optimiser fields or counters; starts with an ENTER.
void* irv7nopt_CreateIRCopy();
void irv7nopt_DeleteIRCopy(void* ir);

// Operations. The operand records are copied; the caller keeps its arrays. A constant shift count
// of at least the argument's width is reduced modulo the width in the caller's array.
irv7n_Oper_r* irv7nopt_NewOper(void* ir, unsigned name, irv7n_Operand_r* args, int nargs,
                               const irv7n_Operand_r* predicate, const irv7n_Operand_r* results,
                               int nres, irv7n_Oper_r* after);
irv7n_Oper_r* irv7nopt_MakeOper0(void* ir, unsigned name, irv7n_Oper_r* after);
// Takes ownership of the temporary operands arg and res (res may be null): both are freed.
irv7n_Oper_r* irv7nopt_MakeOper1(unsigned name, irv7n_Operand_r* arg, irv7n_Operand_r* res,
                                 irv7n_Oper_r* after);
void irv7nopt_InitOperOptFields(irv7n_Oper_r* op, irv7n_Oper_r* model);
void irv7nopt_CorrectOperandNumUseAfterOperCreate(irv7n_Oper_r* op);
// Uses of op's results through data-flow edges become plain arguments of their users first, so
// the users keep their arguments and counters.
void irv7nopt_DeleteOper(irv7n_Oper_r* op);
void irv7nopt_DeleteOperCopy(irv7n_Oper_r* op);
void irv7nopt_LinkOpers(irv7n_Oper_r* first, irv7n_Oper_r* second);

// Correctors: newest registration runs first; one entry per call-back with a count.
void irv7nopt_SetTransformCorrector(void* ir, unsigned type, irv7nopt_Corrector_t callback);
void irv7nopt_DeleteTransformCorrector(void* ir, unsigned type, irv7nopt_Corrector_t callback);
int irv7nopt_ActivateTransformCorrectors(void* ir, unsigned type, void* op, void* partner);
int irv7nopt_IsAnyTransformCorrectorSet(void* ir, unsigned type);
arr_Array_t* irv7nopt_GetIRCorrectorsArr(void* ir);
void irv7nopt_SetIRCorrectorsArr(void* ir, list_Unit_r** array);
int irv7nopt_ShiftIRCurrentTouched(void* ir);

// Field accessors.
void* irv7nopt_GetOperObj(const irv7n_Oper_r* op);
void irv7nopt_SetOperObj(irv7n_Oper_r* op, void* obj);
int irv7nopt_GetOperObjOffset(const irv7n_Oper_r* op);
void irv7nopt_SetOperObjOffset(irv7n_Oper_r* op, int offset);
void* irv7nopt_GetOperFictObj(const irv7n_Oper_r* op);
void irv7nopt_SetOperFictObj(irv7n_Oper_r* op, void* obj);
int irv7nopt_GetOperFictObjOffset(const irv7n_Oper_r* op);
void irv7nopt_SetOperFictObjOffset(irv7n_Oper_r* op, int offset);
int irv7nopt_IsPosFictObjForOper(const irv7n_Oper_r* op);
void irv7nopt_SetOperCallList(irv7n_Oper_r* op, void* list);
void* irv7nopt_GetOperCallList(const irv7n_Oper_r* op);
void irv7nopt_SetOperCallSignature(irv7n_Oper_r* op, void* sig);
void* irv7nopt_GetOperCallSignature(const irv7n_Oper_r* op);
// The recovery node of a speculative memory access (null for other operations).
void* irv7nopt_GetOperRecovNode(const irv7n_Oper_r* op);
void irv7nopt_SetOperRecovNode(irv7n_Oper_r* op, void* node);
// The load from the global offset table of the address of a variable marked constant.
int irv7nopt_IsOperConstAddrLoad(const irv7n_Oper_r* op);
void irv7nopt_SetOperConstAddrLoad(irv7n_Oper_r* op, unsigned flag);
int irv7nopt_IsOperBarrierForLoads(const irv7n_Oper_r* op);
int irv7nopt_IsOperBarrierForStores(const irv7n_Oper_r* op);
int irv7nopt_IsOperBarrierForOther(const irv7n_Oper_r* op);
void irv7nopt_SetOperBarrierForLoads(irv7n_Oper_r* op, unsigned flag);
void irv7nopt_SetOperBarrierForStores(irv7n_Oper_r* op, unsigned flag);
void irv7nopt_SetOperBarrierForOther(irv7n_Oper_r* op, unsigned flag);
void irv7nopt_SetOperMovLPadParam(irv7n_Oper_r* op, unsigned flag);
int irv7nopt_IsOperMovLPadParam(const irv7n_Oper_r* op);
void irv7nopt_SetOperIsInRunTimeChecks(irv7n_Oper_r* op, unsigned flag);
int irv7nopt_IsOperInRunTimeChecks(const irv7n_Oper_r* op);
void irv7nopt_SetOperSRTMDBreakId(irv7n_Oper_r* op, unsigned id);
unsigned irv7nopt_GetOperSRTMDBreakId(const irv7n_Oper_r* op);
void irv7nopt_SetOperSRTMDGroupId(irv7n_Oper_r* op, unsigned id);
unsigned irv7nopt_GetOperSRTMDGroupId(const irv7n_Oper_r* op);
void irv7nopt_SetOperSoftpiped(irv7n_Oper_r* op, unsigned flag);
void irv7nopt_SetOperPeeled(irv7n_Oper_r* op, unsigned flag);
void irv7nopt_SetOperOvlPeeled(irv7n_Oper_r* op, unsigned flag);
void irv7nopt_SetOperPrefetched(irv7n_Oper_r* op, unsigned flag);
void* irv7nopt_GetIRSignature(void* ir);
int irv7nopt_IsIRDblFlag(void* ir);
void irv7nopt_SetIRDblFlag(void* ir, unsigned flag);
int irv7nopt_GetIRLoopHeadsRealFlag(void* ir);
void irv7nopt_SetIRLoopHeadsRealFlag(void* ir, unsigned flag);
int irv7nopt_GetProcOpersNum(void* proc);
mem_Pool_r* irv7nopt_GetIrRsaPool(void* ir);
void irv7nopt_SetIrRsaPool(void* ir, mem_Pool_r* pool);
mem_Pool_r* irv7nopt_GetIrRsaConditionPool(void* ir);
void irv7nopt_SetIrRsaConditionPool(void* ir, mem_Pool_r* pool);
void* irv7nopt_GetIRLoopCounterVersioningInfo(void* ir);
void irv7nopt_SetIRLoopCounterVersioningInfo(void* ir, void* info);
// The variables standing for fields of the graphics and floating-point status registers.
void* irv7nopt_GetGSRAlignObj(void* ir);
void* irv7nopt_GetGSRScaleObj(void* ir);
void* irv7nopt_GetGSRMaskObj(void* ir);
void* irv7nopt_GetGSRIRNDObj(void* ir);
void* irv7nopt_GetFSRRDObj(void* ir);
void* irv7nopt_GetFSRFCCObj(void* ir);
void irv7nopt_SetGSRAlignObj(void* ir, void* obj);
void irv7nopt_SetGSRScaleObj(void* ir, void* obj);
void irv7nopt_SetGSRMaskObj(void* ir, void* obj);
void irv7nopt_SetGSRIRNDObj(void* ir, void* obj);
void irv7nopt_SetFSRRDObj(void* ir, void* obj);
void irv7nopt_SetFSRFCCObj(void* ir, void* obj);

#endif
