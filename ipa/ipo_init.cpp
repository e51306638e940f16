// Interprocedural optimisations as the main flow runs them over the whole module: start,
// inlining, constant propagation, devirtualisation, data layout and parallel start-up.
#include "ipa/ipo_init.h"

#include "support/pending.h"

// VYQ_PENDING("ipo_Init"): optional, the tables serve only the inliner, which is pending itself.
void ipo_Init() {}

// VYQ_PENDING("ipo_ApplyMathvect"): optional, the calls stay scalar, as with "IPO_MATHVECT"
// excluded.
void ipo_ApplyMathvect() {}

// VYQ_PENDING("ipo_ApplyMemOptimization"): optional, the objects stay as they are, as with
// "IPO_MEMOPT" excluded.
void ipo_ApplyMemOptimization() {}

// VYQ_PENDING("ipo_ApplyPtrOpt"): optional, the procedures stay as they are, as with "IPO_PTR_OPT"
// excluded.
void ipo_ApplyPtrOpt(unsigned int) {}

// VYQ_PENDING("ipo_ApplyStructsArrToArraysSet"): optional, nothing changes, as with
// "IPO_ARRSTR_2_SETARR" excluded.
unsigned int ipo_ApplyStructsArrToArraysSet()
{
    return 0;
}

// VYQ_PENDING("ipo_AttributePropagation"): optional, nothing is propagated, as with "IPO_ATTRPROP"
// excluded.
void ipo_AttributePropagation() {}

// VYQ_PENDING("ipo_CallUnderCond"): optional, calls stay where they are, as with
// "IPO_CALL_UNDER_COND" excluded.
void ipo_CallUnderCond() {}

// VYQ_PENDING("ipo_CanonCalls"): optional, calls stay as written, as with "IPO_CANON_CALLS"
// excluded.
void ipo_CanonCalls() {}

void ipo_CanonIndexExpr(unsigned int)
{
    VYQ_PENDING("ipo_CanonIndexExpr");
}

// VYQ_PENDING("ipo_ConstProp"): optional, no constant is propagated, as with "IPO_CONSTPROP2"
// excluded.
void ipo_ConstProp(unsigned int) {}

// VYQ_PENDING("ipo_ConstPropForProcRO"): optional, no constant is propagated.
void ipo_ConstPropForProcRO(void*) {}

// VYQ_PENDING("ipo_ConstPropQ"): optional, nothing changes, as with "IPO_CONSTPROPQ" excluded.
unsigned int ipo_ConstPropQ()
{
    return 0;
}

// VYQ_PENDING("ipo_ConstantPropagation"): optional, no constant is propagated, as with "IPO_CONST"
// excluded.
void ipo_ConstantPropagation(unsigned int) {}

// VYQ_PENDING("ipo_DeleteGlobalsList"): optional, ipo_GlobalsRanging makes none.
void ipo_DeleteGlobalsList() {}

// VYQ_PENDING("ipo_DeleteNullPointerChecks"): optional, the checks stay, as with
// "IPO_DEL_NULLPTR_CHECK" excluded.
void ipo_DeleteNullPointerChecks() {}

void ipo_ExpandStaticObjsScopeForParall()
{
    VYQ_PENDING("ipo_ExpandStaticObjsScopeForParall");
}

// VYQ_PENDING("ipo_GlobalStructuresDecomposition"): optional, the structures stay whole, as with
// "IPO_DECOMP_GLOB_STRUCT" excluded.
void ipo_GlobalStructuresDecomposition() {}

void ipo_GlobalsRanging() {}

void ipo_MakeInitCallsForParal()
{
    VYQ_PENDING("ipo_MakeInitCallsForParal");
}

// VYQ_PENDING("ipo_OMPElimExpr"): optional, the expressions stay, as with "no_elimexpr".
void ipo_OMPElimExpr() {}

// VYQ_PENDING("ipo_PerformInline"): optional, calls stay calls, as with "IPO_INLINE" excluded.
void ipo_PerformInline() {}

void ipo_PerformInlineNonOpt()
{
    VYQ_PENDING("ipo_PerformInlineNonOpt");
}

// VYQ_PENDING("ipo_PerformPartInline"): optional, calls stay calls, as with "IPO_PARTIAL_INLINE"
// excluded.
void ipo_PerformPartInline() {}

// VYQ_PENDING("ipo_PerformSmartInline"): optional, the calls stay library calls.
void ipo_PerformSmartInline() {}

// VYQ_PENDING("ipo_ProcCloning"): optional, no clone is made, as with "IPO_CLONING" excluded.
void ipo_ProcCloning() {}

void ipo_ProcessOMP()
{
    VYQ_PENDING("ipo_ProcessOMP");
}

void ipo_ProcessOMPSIMD()
{
    VYQ_PENDING("ipo_ProcessOMPSIMD");
}

// VYQ_PENDING("ipo_ProfileUnptr"): optional, the calls stay indirect, as with "IPO_PROFILEUNPTR"
// excluded.
void ipo_ProfileUnptr() {}

void ipo_RemoveRedundantForks()
{
    VYQ_PENDING("ipo_RemoveRedundantForks");
}

// VYQ_PENDING("ipo_RemoveRedundantObjs"): optional, the objects stay, as with "no_rm_stat_objs".
void ipo_RemoveRedundantObjs(void (*)(void* proc)) {}

// VYQ_PENDING("ipo_RenameLocals"): optional, the names stay, as with "IPO_RENAME" excluded.
void ipo_RenameLocals() {}

// VYQ_PENDING("ipo_ReplaceStructByInt"): optional, the structures stay, as with
// "no_replace_struct_to_int".
void ipo_ReplaceStructByInt() {}

void ipo_SetProcsAllocaAttr(unsigned int)
{
    VYQ_PENDING("ipo_SetProcsAllocaAttr");
}

// VYQ_PENDING("ipo_StructPeel"): optional, the structures stay, as with "IPO_STRUCTPEEL" excluded.
void ipo_StructPeel() {}

// VYQ_PENDING("ipo_StructSplit"): optional, the structures stay, as with "IPO_STRUCT_SPLIT"
// excluded.
void ipo_StructSplit() {}

// VYQ_PENDING("ipo_TailRecursion"): optional, the calls stay calls.
void ipo_TailRecursion() {}

// VYQ_PENDING("ipo_TypeUnptr"): optional, the calls stay indirect, as with "IPO_TYPEUNPTR"
// excluded.
void ipo_TypeUnptr() {}

// VYQ_PENDING("ipo_Unptr"): optional, the calls stay indirect, as with "IPO_UNPTR" excluded.
void ipo_Unptr() {}

// VYQ_PENDING("ipo_Unvirt"): optional, the calls stay virtual, as with "IPO_UNVIRT" excluded.
void ipo_Unvirt() {}
