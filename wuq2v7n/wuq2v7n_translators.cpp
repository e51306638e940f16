// The translators of wuq operations and the services of the procedure's layout that the driver
// calls: each takes the operation being translated and reports through the translation state.
#include "wuq2v7n/wuq2v7n_translators.h"

#include "support/pending.h"

// The translators come with the second part of the translation; reaching one is an internal
// error that names it.
void wuq2v7n_ConvOperArith(void*) { VYQ_PENDING("wuq2v7n_ConvOperArith"); }
void wuq2v7n_ConvOperCmp(void*) { VYQ_PENDING("wuq2v7n_ConvOperCmp"); }
void wuq2v7n_ConvOperConvers(void*) { VYQ_PENDING("wuq2v7n_ConvOperConvers"); }
void wuq2v7n_ConvOperConst(void*) { VYQ_PENDING("wuq2v7n_ConvOperConst"); }
void wuq2v7n_ConvOperContext(void*) { VYQ_PENDING("wuq2v7n_ConvOperContext"); }
void wuq2v7n_ConvOperCall(void*) { VYQ_PENDING("wuq2v7n_ConvOperCall"); }
void wuq2v7n_ConvOperControl(void*) { VYQ_PENDING("wuq2v7n_ConvOperControl"); }
void wuq2v7n_ConvOperSwitchTable(void*, void*) { VYQ_PENDING("wuq2v7n_ConvOperSwitchTable"); }

irv7n_Oper_r* wuq2v7n_MakeBranchToWUQLabel(void*, const irv7n_Operand_r*)
{
    VYQ_PENDING("wuq2v7n_MakeBranchToWUQLabel");
}

// VYQ_PENDING("wuq2v7n_LayoutProcedureObjs"): optional until the translators that read the
// layouts exist; none is made.
void wuq2v7n_LayoutProcedureObjs(void*) {}

// VYQ_PENDING("wuq2v7n_FinishLayoutProcedureObjs"): optional, no layout was made.
void wuq2v7n_FinishLayoutProcedureObjs(void*) {}

void wuq2v7n_SpillFormalParams() { VYQ_PENDING("wuq2v7n_SpillFormalParams"); }

// VYQ_PENDING("wuq2v7n_IsVirtRegObj"): optional, no register holds an object before the
// layouts exist; a result is then not copied.
bool wuq2v7n_IsVirtRegObj(const irv7n_Operand_r*) { return false; }

void wuq2v7n_MakeLoadRaw(const irv7n_Operand_r*, const irv7n_Operand_r*, const void*, unsigned, irv7n_Operand_r*)
{
    VYQ_PENDING("wuq2v7n_MakeLoadRaw");
}

// VYQ_PENDING("wuq2v7n_CreateObjForGOT"): optional, a slot load without an object is only
// analysed less precisely.
void* wuq2v7n_CreateObjForGOT(void*) { return nullptr; }

// VYQ_PENDING("wuq2v7n_CreateFictObj"): optional, as above.
void* wuq2v7n_CreateFictObj(void*, const char*) { return nullptr; }

// VYQ_PENDING("wuq2v7n_SetObjTreatAsAggregate"): optional, the mark only narrows what the
// analyses assume about the object.
void wuq2v7n_SetObjTreatAsAggregate(void*) {}
