// The translators of wuq operations and the services of the procedure's layout that the driver
// calls: each takes the operation being translated and reports through the translation state.
#ifndef VYQ_WUQ2V7N_WUQ2V7N_TRANSLATORS_H
#define VYQ_WUQ2V7N_WUQ2V7N_TRANSLATORS_H

#include "irv7n/irv7n_ir.h"

void wuq2v7n_ConvOperArith(void* oper);
void wuq2v7n_ConvOperCmp(void* oper);
void wuq2v7n_ConvOperConvers(void* oper);
void wuq2v7n_ConvOperConst(void* oper);
void wuq2v7n_ConvOperContext(void* oper);
void wuq2v7n_ConvOperCall(void* oper);
void wuq2v7n_ConvOperControl(void* oper);
// The switch of the node's last operation, with its default label; converts the node too.
void wuq2v7n_ConvOperSwitchTable(void* oper, void* default_label);
// A BRANCH to the block of a wuq ENTER, guarded by the condition when one is given.
irv7n_Oper_r* wuq2v7n_MakeBranchToWUQLabel(void* enter, const irv7n_Operand_r* condition);
// Layouts of the procedure's objects, before and after the translation.
void wuq2v7n_LayoutProcedureObjs(void* proc);
void wuq2v7n_FinishLayoutProcedureObjs(void* proc);
void wuq2v7n_SpillFormalParams();
// Whether a virtual register operand holds an object.
bool wuq2v7n_IsVirtRegObj(const irv7n_Operand_r* a);
// A load of the value of a class at an address pair, of a reduced alignment (0: natural).
void wuq2v7n_MakeLoadRaw(const irv7n_Operand_r* base, const irv7n_Operand_r* offset, const void* cls,
                         unsigned align, irv7n_Operand_r* result);

// The table-slot object of a global's global-offset-table entry, and a fictitious object named
// for an object; null when none is made.
void* wuq2v7n_CreateObjForGOT(void* obj);
void* wuq2v7n_CreateFictObj(void* obj, const char* name);
// Marks an object as accessed as a whole.
void wuq2v7n_SetObjTreatAsAggregate(void* obj);

#endif
