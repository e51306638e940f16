// Wide instructions: the operations the scheduler issues in one cycle, chained per block, with
// their pools, linking, operation references and the queries on what a group holds.
#ifndef VYQ_TARGET_CGV7NOPT_WI_H
#define VYQ_TARGET_CGV7NOPT_WI_H

#include <cstdint>

#include "irv7n/irv7n_ir.h"

struct list_Unit_r;
struct mem_Pool_r;

// opers: one unit per operation, the reference in its first data word and the dummy mark
// (1: a placeholder the allocator keeps in the group) in its second.
struct cgv7nopt_WI_t {
    int32_t cycle;
    int32_t mark;
    list_Unit_r* opers;
    cgv7nopt_WI_t* prev;
    cgv7nopt_WI_t* next;
};

extern mem_Pool_r* cgv7nopt_WIsPool;
extern mem_Pool_r* cgv7nopt_WIListsPool;

// ---- Creation, linking and deletion ----
void cgv7nopt_InitWIs();
cgv7nopt_WI_t* cgv7nopt_NewWI(int cycle);
// W goes after A; a null A makes W the head of a chain of its own.
void cgv7nopt_InsertWIAfter(cgv7nopt_WI_t* a, cgv7nopt_WI_t* w);
// Leaves the neighbours' links alone: callers relink first.
void cgv7nopt_DeleteWI(cgv7nopt_WI_t* wi);
// The source keeps its cycle and links and gets a new empty list.
void cgv7nopt_MoveWIInternals(cgv7nopt_WI_t* source, cgv7nopt_WI_t* dest);
void cgv7nopt_DeleteAllWIs();

// ---- Operation references ----
// ENTER and BEGPROC go to the front; in final scheduling the operation records the group and
// the list length after the insertion.
void cgv7nopt_InsertOperRef2WI(cgv7nopt_WI_t* wi, irv7n_Oper_r* oper);
list_Unit_r* cgv7nopt_FindOperListUnitInWI(const cgv7nopt_WI_t* wi, const irv7n_Oper_r* oper);
// Replaces the first reference only; 1 when there was one.
int cgv7nopt_SubstituteOperRef(cgv7nopt_WI_t* wi, irv7n_Oper_r* old_oper, irv7n_Oper_r* new_oper);
int cgv7nopt_IsOperSchedInWI(const irv7n_Oper_r* oper, const cgv7nopt_WI_t* wi);
int cgv7nopt_IsWIEmpty(const cgv7nopt_WI_t* wi);
int cgv7nopt_GetWIOperDummy(const list_Unit_r* unit);
void cgv7nopt_SetWIOperDummy(list_Unit_r* unit, int dummy);

// ---- What a group holds (a group without a list holds nothing) ----
int cgv7nopt_IsWIContainsCall(const cgv7nopt_WI_t* wi);
int cgv7nopt_IsWIContainsOperWhichIsNotFactorOper(const cgv7nopt_WI_t* wi);
int cgv7nopt_IsWIContainsCT(const cgv7nopt_WI_t* wi);
int cgv7nopt_IsWIContainsBranch(const cgv7nopt_WI_t* wi);
int cgv7nopt_IsWIContainsStore(const cgv7nopt_WI_t* wi);
int cgv7nopt_IsWIContainsLoad(const cgv7nopt_WI_t* wi);
int cgv7nopt_IsWIContainsOperName(const cgv7nopt_WI_t* wi, unsigned name);
int cgv7nopt_IsSetWdParamOpersSchedInWI(const cgv7nopt_WI_t* wi);
int cgv7nopt_IsOperTailCallSchedInWI(const cgv7nopt_WI_t* wi);

// 0 when the group holds a window or register-base setting or ADD_0X1_d, or when the last stack
// pointer read in it reads the literal's operand.
int cgv7nopt_Is64bLiteralsOpt(const cgv7nopt_WI_t* wi, const irv7n_Operand_r* literal);

#endif
