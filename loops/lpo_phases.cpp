// Phase entries of the loop optimisers; those still to come carry the pending mark.
#include "loops/lpo_phases.h"

#include "support/pending.h"

// VYQ_PENDING("lda_AbstractProcAnalysis"): optional, nothing reads this analysis until its readers
// are built.
void lda_AbstractProcAnalysis(void*, unsigned) {}

// VYQ_PENDING("lda_CanonLoopsLight"): optional, the procedure is left as it is.
void lda_CanonLoopsLight(void*) {}

// VYQ_PENDING("lda_ConstrLoopReadWriteCallOpersList"): optional, nothing reads this analysis until
// its readers are built.
void lda_ConstrLoopReadWriteCallOpersList(void*) {}

// VYQ_PENDING("lda_DeleteLoopReadWriteCallOpersList"): optional, nothing was built that could be
// released.
void lda_DeleteLoopReadWriteCallOpersList(void*) {}

// VYQ_PENDING("lda_DeleteProcAnalysisInfo"): optional, nothing was built that could be released.
void lda_DeleteProcAnalysisInfo(void*) {}

// VYQ_PENDING("lda_ProcAnalysisMetair"): optional, nothing reads this analysis until its readers
// are built.
void lda_ProcAnalysisMetair(void*) {}

// VYQ_PENDING("lpo_AnalyseLoopsForU2SWUQ"): optional, nothing reads this analysis until its readers
// are built.
void lpo_AnalyseLoopsForU2SWUQ(void*) {}

// VYQ_PENDING("lpo_ApplyEnhancedSoftpipeScheduling"): optional, the procedure is left as it is.
void lpo_ApplyEnhancedSoftpipeScheduling(void*) {}

// VYQ_PENDING("lpo_ApplyLinvForProc"): optional, the procedure is left as it is.
void lpo_ApplyLinvForProc(void*, int) {}

// VYQ_PENDING("lpo_ApplyLoopInterchange"): optional, the procedure is left as it is.
void lpo_ApplyLoopInterchange(void*) {}

// VYQ_PENDING("lpo_ApplyProcLoopLazyCodeMotion"): optional, the procedure is left as it is.
void lpo_ApplyProcLoopLazyCodeMotion(void*) {}

// VYQ_PENDING("lpo_ApplySleForProc"): optional, the procedure is left as it is.
void lpo_ApplySleForProc(void*, int, unsigned) {}

// VYQ_PENDING("lpo_ApplySoftwarePipelining"): optional, the procedure is left as it is.
void lpo_ApplySoftwarePipelining(void*) {}

// VYQ_PENDING("lpo_ApplyWriteCombining"): optional, the procedure is left as it is.
void lpo_ApplyWriteCombining(void*, unsigned, unsigned) {}

// VYQ_PENDING("lpo_BitLoopElimination"): optional, the procedure is left as it is.
void lpo_BitLoopElimination(void*) {}

// VYQ_PENDING("lpo_BreakProcLoopsRecurChains"): optional, the procedure is left as it is.
void lpo_BreakProcLoopsRecurChains(void*) {}

// VYQ_PENDING("lpo_ConvUnsignedIndVarsToSigned"): optional, the procedure is left as it is.
void lpo_ConvUnsignedIndVarsToSigned(void*, unsigned, unsigned) {}

// VYQ_PENDING("lpo_ConvolveLoopsForProc"): optional, the procedure is left as it is.
void lpo_ConvolveLoopsForProc(void*) {}

// VYQ_PENDING("lpo_DeleteDataForInvupRestriction"): optional, nothing was built that could be
// released.
void lpo_DeleteDataForInvupRestriction(void*) {}

// VYQ_PENDING("lpo_ElimReduntantFloatInductiveVariables"): optional, the procedure is left as it
// is.
void lpo_ElimReduntantFloatInductiveVariables(void*) {}

// VYQ_PENDING("lpo_ElimReduntantInductiveVariables"): optional, the procedure is left as it is.
void lpo_ElimReduntantInductiveVariables(void*, unsigned) {}

// VYQ_PENDING("lpo_EliminateRedundantPrefetch"): optional, the procedure is left as it is.
void lpo_EliminateRedundantPrefetch(void*) {}

// VYQ_PENDING("lpo_InitDataForInvupRestriction"): optional, invariant code motion, its only reader,
// is not built yet.
void lpo_InitDataForInvupRestriction(void*) {}

// VYQ_PENDING("lpo_LiftSXT"): optional, the procedure is left as it is.
void lpo_LiftSXT(void*) {}

// VYQ_PENDING("lpo_LoopFusion"): optional, the procedure is left as it is.
void lpo_LoopFusion(void*) {}

// VYQ_PENDING("lpo_MakeASRInProc"): optional, the procedure is left as it is.
void lpo_MakeASRInProc(void*, void*) {}

// VYQ_PENDING("lpo_MakeGlobSRInProc"): optional, the procedure is left as it is.
void lpo_MakeGlobSRInProc(void*, unsigned) {}

// VYQ_PENDING("lpo_MakeInnermostLoopsUnrollSimple"): optional, the procedure is left as it is.
void lpo_MakeInnermostLoopsUnrollSimple(void*, unsigned, unsigned) {}

// VYQ_PENDING("lpo_MakeLoopsUnrollForVect"): optional, the procedure is left as it is.
void lpo_MakeLoopsUnrollForVect(void*) {}

// VYQ_PENDING("lpo_MakePrefetchForProc"): optional, the procedure is left as it is.
void lpo_MakePrefetchForProc(void*, int) {}

// VYQ_PENDING("lpo_MakeProcLocalReassoc"): optional, the procedure is left as it is.
void lpo_MakeProcLocalReassoc(void*) {}

// VYQ_PENDING("lpo_MakeRIVIEForProc"): optional, the procedure is left as it is.
void lpo_MakeRIVIEForProc(void*) {}

// VYQ_PENDING("lpo_OptimizeInnermostUnrolledLoops"): optional, the procedure is left as it is.
void lpo_OptimizeInnermostUnrolledLoops(void*) {}

// VYQ_PENDING("lpo_ParallelLoopNests"): optional, the loop nests stay sequential.
void lpo_ParallelLoopNests(void*, void*) {}

// VYQ_PENDING("lpo_PartialUnroll"): optional, the procedure is left as it is.
void lpo_PartialUnroll(void*) {}

int lpo_PrestoreLinearVars(void*)
{
    // Nothing needs preparing for the restoring step.
    return 0;
}

int lpo_RestoreLinearVars(void*)
{
    // Linear variables are kept as they are.
    return 0;
}

// VYQ_PENDING("lpo_ShiftCountersForLoops"): optional, the procedure is left as it is.
void lpo_ShiftCountersForLoops(void*) {}

// VYQ_PENDING("lpo_StartReroll"): optional, the procedure is left as it is.
void lpo_StartReroll(void*) {}

// VYQ_PENDING("lpo_StrengthReductionAddForProc"): optional, the procedure is left as it is.
void lpo_StrengthReductionAddForProc(void*) {}

// VYQ_PENDING("lpo_StrengthReductionProc"): optional, the procedure is left as it is.
void lpo_StrengthReductionProc(void*, unsigned) {}

// VYQ_PENDING("lpo_UnderCondBreak"): optional, the procedure is left as it is.
void lpo_UnderCondBreak(void*) {}

// VYQ_PENDING("mco_CanonAllLoops"): optional, the procedure is left as it is.
void mco_CanonAllLoops(void*) {}

// VYQ_PENDING("mco_CanonControl"): optional, the procedure is left as it is.
void mco_CanonControl(void*, unsigned, unsigned) {}

// VYQ_PENDING("mco_Loops2Scalar"): optional, the procedure is left as it is.
void mco_Loops2Scalar(void*, unsigned) {}

// VYQ_PENDING("mco_PeelLoops"): optional, the procedure is left as it is.
void mco_PeelLoops(void*) {}

// VYQ_PENDING("mco_PerformLoopNestingForProc"): optional, the procedure is left as it is.
void mco_PerformLoopNestingForProc(void*, double) {}

// VYQ_PENDING("mco_ResetL2SLimits"): optional, no nodes are made by turning loops into straight
// code yet, so there is no count to reset.
void mco_ResetL2SLimits(void*) {}

// VYQ_PENDING("vect_AlignOpt"): optional, the procedure is left as it is.
void vect_AlignOpt(void*) {}

// VYQ_PENDING("vect_ApplyVectPeepholeForProc"): optional, the procedure is left as it is.
void vect_ApplyVectPeepholeForProc(void*, unsigned, unsigned) {}

// VYQ_PENDING("vect_EnableLDAExact"): optional, nothing reads this analysis until its readers are
// built.
void vect_EnableLDAExact(void*) {}

// VYQ_PENDING("vect_ExpandFictVectOpersInProc"): optional, no fictitious vector operations are made
// yet.
void vect_ExpandFictVectOpersInProc(void*) {}

// VYQ_PENDING("vect_FinishVectorization"): optional, nothing was built that could be released.
void vect_FinishVectorization(void*) {}

// VYQ_PENDING("vect_IdiomRecognition"): optional, the procedure is left as it is.
void vect_IdiomRecognition(void*) {}

// VYQ_PENDING("vect_MakeMAWInProc"): optional, the procedure is left as it is.
void vect_MakeMAWInProc(void*, vect_MAWLevel_t) {}

// VYQ_PENDING("vect_PrepareIdiomRecognition"): optional, the procedure is left as it is.
void vect_PrepareIdiomRecognition(void*, unsigned) {}

void vect_ResetEPCorrectors(void*)
{
    // The vectoriser registers no extended-peephole correctors.
}

// VYQ_PENDING("vect_VectorizeProc"): optional, the procedure is left as it is.
void vect_VectorizeProc(void*, unsigned) {}
