// The loop phases that the optimisation lines run on a procedure: loop dependence analysis,
// the loop optimisers, loop-shape optimisations, vectorisation and automatic parallelisation.
#ifndef VYQ_LOOPS_LPO_PHASES_H
#define VYQ_LOOPS_LPO_PHASES_H

// Loop dependence analysis.
void lda_AbstractProcAnalysis(void* proc, unsigned single);
void lda_CanonLoopsLight(void* proc);
void lda_ConstrLoopReadWriteCallOpersList(void* loop);
void lda_DeleteLoopReadWriteCallOpersList(void* loop);
void lda_DeleteProcAnalysisInfo(void* proc);
void lda_ProcAnalysisMetair(void* proc);

// Loop optimisers and automatic parallelisation.
void lpo_AnalyseLoopsForU2SWUQ(void* proc);
void lpo_ApplyEnhancedSoftpipeScheduling(void* proc);
void lpo_ApplyLinvForProc(void* proc, int linv_step);
void lpo_ApplyLoopInterchange(void* proc);
void lpo_ApplyProcLoopLazyCodeMotion(void* proc);
void lpo_ApplySleForProc(void* proc, int optim_level, unsigned try_lda);
void lpo_ApplySoftwarePipelining(void* proc);
void lpo_ApplyWriteCombining(void* proc, unsigned par, unsigned basic_only);
void lpo_BitLoopElimination(void* proc);
void lpo_BreakProcLoopsRecurChains(void* proc);
void lpo_ConvUnsignedIndVarsToSigned(void* proc, unsigned is_simple, unsigned mode);
void lpo_ConvolveLoopsForProc(void* proc);
void lpo_DeleteDataForInvupRestriction(void* proc);
void lpo_ElimReduntantFloatInductiveVariables(void* proc);
void lpo_ElimReduntantInductiveVariables(void* proc, unsigned to_base);
void lpo_EliminateRedundantPrefetch(void* proc);
void lpo_InitDataForInvupRestriction(void* proc);
void lpo_LiftSXT(void* proc);
void lpo_LoopFusion(void* proc);
void lpo_MakeASRInProc(void* proc, void* nodes);
void lpo_MakeGlobSRInProc(void* proc, unsigned loops_only);
void lpo_MakeInnermostLoopsUnrollSimple(void* proc, unsigned is_restricted_size, unsigned is_vect);
void lpo_MakeLoopsUnrollForVect(void* proc);
void lpo_MakePrefetchForProc(void* proc, int mem_delay);
void lpo_MakeProcLocalReassoc(void* proc);
void lpo_MakeRIVIEForProc(void* proc);
void lpo_OptimizeInnermostUnrolledLoops(void* proc);
void lpo_ParallelLoopNests(void* proc, void* keeper);
void lpo_PartialUnroll(void* proc);
int lpo_PrestoreLinearVars(void* proc);
int lpo_RestoreLinearVars(void* proc);
void lpo_ShiftCountersForLoops(void* proc);
void lpo_StartReroll(void* proc);
void lpo_StrengthReductionAddForProc(void* proc);
void lpo_StrengthReductionProc(void* proc, unsigned mode);
void lpo_UnderCondBreak(void* proc);

// Control-flow and loop-shape optimisations.
void mco_CanonAllLoops(void* graph);
void mco_CanonControl(void* graph, unsigned pass, unsigned mode);
void mco_InsertEmptyNodeOnBackDefEdge(void* proc);
void mco_Loops2Scalar(void* proc, unsigned no_loop_macro);
void mco_OptimizeProcSwitchStatements(void* proc);
void mco_PeelLoops(void* graph);
void mco_PerformLoopNestingForProc(void* proc, double prob);
void mco_ResetL2SLimits(void* proc);

// Level of memory access widening.
typedef int vect_MAWLevel_t;
// Vectorisation.
void vect_AlignOpt(void* proc);
void vect_ApplyVectPeepholeForProc(void* proc, unsigned is_restricted_size, unsigned mode);
void vect_EnableLDAExact(void* proc);
void vect_ExpandFictVectOpersInProc(void* proc);
void vect_FinishVectorization(void* proc);
void vect_IdiomRecognition(void* proc);
void vect_MakeMAWInProc(void* proc, vect_MAWLevel_t level);
void vect_PrepareIdiomRecognition(void* proc, unsigned mode);
void vect_ResetEPCorrectors(void* proc);
void vect_VectorizeProc(void* proc, unsigned acyclic);

#endif
