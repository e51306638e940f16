// Operation constructors of wuq, the name-choosing shorthands and the conversion rule, and the
// edits of an existing operation's arguments that keep use counts and data-flow edges exact.
#ifndef VYQ_WUQ_WUQ_OPERCTOR_H
#define VYQ_WUQ_WUQ_OPERCTOR_H

#include "wuq/wuq_oper.h"

// ---- Name choice -------------------------------------------------------------------------------
// The conversion from one class to another; WUQ_OPER_NONE (81) when there is none.
wuq_OperName_t wuq_GetOperConvName(void* from, void* to);

// ---- Constructors: each appends after prev and calls the make-operation hook --------------------
void* wuq_MakeOperConvByName(wuq_OperName_t name, void* operand, void* cls, void* prev);
void* wuq_MakeOperConv(void* operand, void* cls, void* prev);
// Returns the operand itself (made = 0) when its class already equals the class; made may be null.
void* wuq_MakeOperConvWithTest(void* operand, void* cls, void* prev, unsigned int* made);
void* wuq_MakeOperIntConv(void* operand, void* cls, unsigned int is_signed, void* prev);
void* wuq_MakeOperConst(void* constant, void* prev);
void* wuq_MakeOperRead(void* source, unsigned int is_object, void* prev);
void* wuq_MakeOperReadField(void* source, unsigned int is_object, void* decomp, void* prev);
void* wuq_MakeOperWrite(void* target, unsigned int is_object, void* value, void* prev);
void* wuq_MakeOperWriteField(void* target, unsigned int is_object, void* value, void* decomp,
                             void* prev);
void* wuq_MakeOperStrDecomp(void* base, unsigned int is_object, void* decomp, void* prev);
// Without an array class an object base gives its own class; an operation base is an internal
// error and makes nothing.
void* wuq_MakeOperArrDecomp(void* base, unsigned int is_object, void* array_class, void* prev);
void* wuq_MakeOperObjPtr(void* obj, void* prev);
void* wuq_MakeOperObjPtrFake(void* obj, void* prev);
// pool_hint: an operation whose pool to take when prev is null (free-standing ENTER).
void* wuq_MakeOperEnter(void* pool_hint, void* prev);
void* wuq_MakeOperEnd(void* next_block, void* prev);
void* wuq_MakeOperEndInternal(wuq_OperName_t name, void* next_block, void* prev);
void* wuq_MakeOperCall(void* callee, unsigned int is_object, void* prev);
// args: a list (support/list.h) whose units hold the argument operations in their first data word.
void* wuq_MakeOperCallWithArgs(void* callee, unsigned int is_object, list_Unit_r* args, void* prev);
void* wuq_MakeOperInvoke(void* callee, unsigned int is_object, void* landing_pad, void* prev);
void* wuq_MakeOperInvokeWithArgs(void* callee, unsigned int is_object, list_Unit_r* args,
                                 void* landing_pad, void* prev);
void* wuq_MakeOperReturn(void* value, void* prev);
void* wuq_MakeOperBranch(void* cond, void* true_label, void* false_label, void* prev);
void* wuq_MakeOperSwitch(void* value, void* prev);
void* wuq_MakeOperArith1(wuq_OperName_t name, void* operand, void* prev);
void* wuq_MakeOperArith2(wuq_OperName_t name, void* first, void* second, void* prev);
void* wuq_MakeOperCmp(wuq_OperName_t name, void* first, void* second, void* prev);

// ---- Shorthands choosing the name from the first operand's class --------------------------------
void* wuq_MakeOperAdd(void* first, void* second, void* prev);
void* wuq_MakeOperSub(void* first, void* second, void* prev);
void* wuq_MakeOperMul(void* first, void* second, void* prev);
void* wuq_MakeOperDiv(void* first, void* second, void* prev);
void* wuq_MakeOperMod(void* first, void* second, void* prev);
void* wuq_MakeOperEq(void* first, void* second, void* prev);
void* wuq_MakeOperNeq(void* first, void* second, void* prev);
void* wuq_MakeOperLes(void* first, void* second, void* prev);
void* wuq_MakeOperLeq(void* first, void* second, void* prev);
void* wuq_MakeOperGrt(void* first, void* second, void* prev);
void* wuq_MakeOperGeq(void* first, void* second, void* prev);

// ---- Argument edits ----------------------------------------------------------------------------
void wuq_SetOperArg1(void* oper, void* arg);
void wuq_SetOperArg1Oper(void* oper, void* arg);
void wuq_SetOperArg2(void* oper, void* arg);
void wuq_SetOperFixArgOper(void* oper, int number, void* arg);
void wuq_SetOperContextArg(void* oper, void* obj);
void wuq_ReplaceOperContextArgByOper(void* oper, void* arg);
void wuq_ReplaceOperArg(void* entry, void* arg);
void wuq_ReplaceOperCallArg(void* entry, void* arg);
void* wuq_AddOperCallArg(void* oper, void* last_entry, void* arg);
void* wuq_AddOperArrDecompIndex(void* oper, void* last_entry, void* index);
void wuq_DeleteOperCallNextArg(void* oper, void* entry);
void* wuq_AddOperSwitchLabel(void* oper, void* case_value, void* label, void* last_entry);
void wuq_OperRet2Retval(void* oper, void* value);
void wuq_SetOperObjPtrFake(void* oper, unsigned int kind);

#endif
