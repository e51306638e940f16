// Phase entries of data-flow analysis and optimisation that are still to come.
#include "dataflow/dfo_phases.h"

#include "support/pending.h"

// VYQ_PENDING("dfa_CreateProcDFGraph"): optional, nothing reads this analysis until its readers are
// built.
void dfa_CreateProcDFGraph(void*) {}

// VYQ_PENDING("dfa_DeleteProcDFGraph"): optional, nothing was built that could be released.
void dfa_DeleteProcDFGraph(void*) {}

// VYQ_PENDING("dfa_DeleteProcVNInfo"): optional, nothing was built that could be released.
void dfa_DeleteProcVNInfo(void*) {}

// VYQ_PENDING("dfa_MinimizeProcMultiFmtOpers"): optional, the procedure is left as it is.
void dfa_MinimizeProcMultiFmtOpers(void*) {}

// VYQ_PENDING("dfa_OptimizePtrsResults"): optional, nothing reads this analysis until its readers
// are built.
void dfa_OptimizePtrsResults(void*) {}

// VYQ_PENDING("dfa_RestrictPtrs"): optional, nothing reads this analysis until its readers are
// built.
void dfa_RestrictPtrs(void*) {}

// VYQ_PENDING("dfa_SetArrayDelinearisationIRV7N"): optional, value numbering, the only reader of
// the setting, is not built yet.
void dfa_SetArrayDelinearisationIRV7N(unsigned) {}

// VYQ_PENDING("dfa_StructPtrs"): optional, nothing reads this analysis until its readers are built.
void dfa_StructPtrs(void*) {}

// VYQ_PENDING("dfa_ValueNumberingForProc"): optional, no classes are made, as for a procedure too
// large to number.
void* dfa_ValueNumberingForProc(void*, unsigned)
{
    return nullptr;
}

void dfo_AllocReturnArguments(void*)
{
    VYQ_PENDING("dfo_AllocReturnArguments");
}

// VYQ_PENDING("dfo_ApplyMovOptForProc"): optional, the procedure is left as it is and nothing
// changed.
unsigned dfo_ApplyMovOptForProc(void*)
{
    return 0;
}

// VYQ_PENDING("dfo_DeleteReturnArguments"): optional, nothing was built that could be released.
void dfo_DeleteReturnArguments(void*) {}

// VYQ_PENDING("dfo_ElimFromAsmSignInProc"): optional, operations keep their from-assembly mark,
// which only restrains later phases.
void dfo_ElimFromAsmSignInProc(void*) {}

// VYQ_PENDING("dfo_ElimProcDeadCodeOpt"): optional, the procedure is left as it is. The global
// elimination (dfo_ElimProcDeadCodeSimple) waits for call parameters and return arguments to be
// in the def-use graph (dfo_MarkCallParams, dfo_AllocReturnArguments): until then a move into an
// out register or a return register would look unused. The def-use part for memory objects is
// not built either.
void dfo_ElimProcDeadCodeOpt(void*) {}

// VYQ_PENDING("dfo_ElimProcRednLocalArrayWrites"): optional, the procedure is left as it is.
void dfo_ElimProcRednLocalArrayWrites(void*) {}

// VYQ_PENDING("dfo_MarkCallParams"): optional, the procedure is left as it is.
void dfo_MarkCallParams(void*) {}

// VYQ_PENDING("dfo_ReduceVirtRegsPressure"): optional, the procedure is left as it is.
void dfo_ReduceVirtRegsPressure(void*) {}

// VYQ_PENDING("dfo_RenameParams"): optional, the procedure is left as it is.
void dfo_RenameParams(void*) {}

// VYQ_PENDING("dfo_RenameProcPredct"): optional, the procedure is left as it is.
void dfo_RenameProcPredct(void*, unsigned) {}

// VYQ_PENDING("dfo_RestoreBaseRegsForCallOpers"): optional, no base registers of calls are renamed
// yet.
void dfo_RestoreBaseRegsForCallOpers(void*) {}

// VYQ_PENDING("dfo_RmRedundantSxtForProc"): optional, the procedure is left as it is.
void dfo_RmRedundantSxtForProc(void*) {}

// VYQ_PENDING("dfo_ScalarRTMDApply"): optional, the procedure is left as it is.
void dfo_ScalarRTMDApply(void*) {}

// VYQ_PENDING("dfo_ApplyExtPeephole"): optional, the procedure is left as it is and nothing
// changed.
unsigned dfo_ApplyExtPeephole(void*, dfo_PeepholeFlags_t*)
{
    return 0;
}

// VYQ_PENDING("dfo_ApplyFloatPeephole"): optional, the procedure is left as it is.
void dfo_ApplyFloatPeephole(void*) {}

// VYQ_PENDING("dfo_ApplyLibCallsPeephole"): optional, the procedure is left as it is.
void dfo_ApplyLibCallsPeephole(void*) {}

// VYQ_PENDING("dfo_ApplyWuqPeepholeForProc"): optional, the procedure is left as it is.
void dfo_ApplyWuqPeepholeForProc(void*) {}

// VYQ_PENDING("dfo_CloseLightPeephole"): optional, the procedure is left as it is.
void dfo_CloseLightPeephole(void*) {}

// VYQ_PENDING("dfo_CreateProcIphiNodes"): optional, the procedure is left as it is.
void dfo_CreateProcIphiNodes(void*) {}

// VYQ_PENDING("dfo_DeleteProcIphiNodes"): optional, nothing was built that could be released.
void dfo_DeleteProcIphiNodes(void*) {}

// VYQ_PENDING("dfo_OpenLightPeephole"): optional, the procedure is left as it is.
void dfo_OpenLightPeephole(void*) {}

// VYQ_PENDING("dfo_ReduceProcIphiNodes"): optional, no induction phi nodes are made yet.
void dfo_ReduceProcIphiNodes(void*) {}

// VYQ_PENDING("dfo_SetPeepholeDefaultFlags"): optional, the cleared record selects no rules until
// the peephole settings are built.
void dfo_SetPeepholeDefaultFlags(void*, dfo_PeepholeFlags_t* flags)
{
    *flags = dfo_PeepholeFlags_t{};
}

// VYQ_PENDING("dfo_SetPeepholeMiniDefaultFlags"): optional, the cleared record selects no rules
// until the peephole settings are built.
void dfo_SetPeepholeMiniDefaultFlags(void*, dfo_PeepholeFlags_t* flags)
{
    *flags = dfo_PeepholeFlags_t{};
    flags->is_mini = 1;
}

// VYQ_PENDING("dfo_AddrCounterMove"): optional, the procedure is left as it is.
void dfo_AddrCounterMove(void*) {}

// VYQ_PENDING("dfo_ApplyBitOptForProc"): optional, the procedure is left as it is.
void dfo_ApplyBitOptForProc(void*) {}

// VYQ_PENDING("dfo_ApplyCASE"): optional, the procedure is left as it is.
void dfo_ApplyCASE(void*) {}

// VYQ_PENDING("dfo_ApplyExpVarsForProc"): optional, the procedure is left as it is.
void dfo_ApplyExpVarsForProc(void*) {}

// VYQ_PENDING("dfo_ApplyGcpdForProc"): optional, the procedure is left as it is.
void dfo_ApplyGcpdForProc(void*) {}

// VYQ_PENDING("dfo_ApplyGlobalCopyPropagation"): optional, the procedure is left as it is.
void dfo_ApplyGlobalCopyPropagation(void*, unsigned) {}

// VYQ_PENDING("dfo_ApplyLocalStructCopyPropagation"): optional, the procedure is left as it is.
void dfo_ApplyLocalStructCopyPropagation(void*) {}

// VYQ_PENDING("dfo_ApplyProcConnectAreas"): optional, the procedure is left as it is.
void dfo_ApplyProcConnectAreas(void*) {}

// VYQ_PENDING("dfo_ConstrProcCombOpers"): optional, the procedure is left as it is.
void dfo_ConstrProcCombOpers(void*, unsigned) {}

// VYQ_PENDING("dfo_ElimPatialRednsForProc"): optional, the procedure is left as it is.
void dfo_ElimPatialRednsForProc(void*) {}

// VYQ_PENDING("dfo_ElimProcPredctStores"): optional, the procedure is left as it is.
void dfo_ElimProcPredctStores(void*) {}

// VYQ_PENDING("dfo_ElimProcPredctStoresWUQ"): optional, the procedure is left as it is.
void dfo_ElimProcPredctStoresWUQ(void*) {}

// VYQ_PENDING("dfo_ElimProcSignExtensions"): optional, the procedure is left as it is.
void dfo_ElimProcSignExtensions(void*, unsigned) {}

// VYQ_PENDING("dfo_OptimizeAddressCalculationsInProc"): optional, the procedure is left as it is.
void dfo_OptimizeAddressCalculationsInProc(void*) {}

// VYQ_PENDING("dfo_OptimizeAddressMovs"): optional, the procedure is left as it is.
void dfo_OptimizeAddressMovs(void*) {}

// VYQ_PENDING("dfo_RangeControl"): optional, the procedure is left as it is.
void dfo_RangeControl(void*) {}

// VYQ_PENDING("pca_ConstrGraphDisjointMatrix"): optional, nothing reads this analysis until its
// readers are built.
void pca_ConstrGraphDisjointMatrix(void*) {}

// VYQ_PENDING("pca_DeletePPG"): optional, nothing was built that could be released.
void pca_DeletePPG(void*) {}

// VYQ_PENDING("pco_EliminateAntiDeps"): optional, the procedure is left as it is.
void pco_EliminateAntiDeps(void*) {}

// VYQ_PENDING("pco_EliminateRedundantCalls"): optional, the procedure is left as it is.
void pco_EliminateRedundantCalls(void*) {}

// VYQ_PENDING("pco_ExcludeEmptyReturnNodes"): optional, the procedure is left as it is.
void pco_ExcludeEmptyReturnNodes(void*) {}

// VYQ_PENDING("pco_ExpressionBalancingInProc"): optional, the procedure is left as it is.
void pco_ExpressionBalancingInProc(void*, int) {}

// VYQ_PENDING("pco_MakeIfOptForProc"): optional, the procedure is left as it is.
void pco_MakeIfOptForProc(void*) {}

// VYQ_PENDING("pco_MakeProcSimpleIfConv"): optional, the procedure is left as it is.
void pco_MakeProcSimpleIfConv(void*) {}

// VYQ_PENDING("pco_PropagateConditionsValues"): optional, the procedure is left as it is.
void pco_PropagateConditionsValues(void*) {}

// VYQ_PENDING("pco_SimplifyPredicatesForProc"): optional, the procedure is left as it is.
void pco_SimplifyPredicatesForProc(void*) {}
