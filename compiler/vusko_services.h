// The services of other subsystems that the compiler's main flow and compilation flows call, as
// one table of function pointers filled with the real services; tests put recording stand-ins in.
#ifndef VYQ_COMPILER_VUSKO_SERVICES_H
#define VYQ_COMPILER_VUSKO_SERVICES_H

#include "compiler/vusko_irtype.h"
#include "wuq/wuq_init.h"

struct fss_Outut_r;
struct list_Unit_r;
struct wuq_Context_r;

// X(result, name, parameter types): every service a flow calls, under its own name. The flows
// never call these names directly, only through vusko_Services.
#define VUSKO_SERVICES(X)                                                                          \
    /* Back-end start, in the order of vusko_InitBackEnd */                                        \
    X(void, fpa_Init, ())                                                                          \
    X(void, tools_Init, ())                                                                        \
    X(void, mdes_Init, ())                                                                         \
    X(wuq_Context_r*, wuq_Init, ())                                                                \
    X(void, cfg_Init, ())                                                                          \
    X(void, cfa_Init, ())                                                                          \
    X(void, cfo_Init, ())                                                                          \
    X(void, exp_Init, ())                                                                          \
    X(void, dfa_Init, ())                                                                          \
    X(void, dfo_Init, ())                                                                          \
    X(void, lda_Init, ())                                                                          \
    X(void, lpo_Init, ())                                                                          \
    X(void, opt_Init, ())                                                                          \
    X(void, prof_Init, ())                                                                         \
    X(void, mco_Init, ())                                                                          \
    X(void, metair_Init, ())                                                                       \
    X(void, ipa_Init, ())                                                                          \
    X(void, ipo_Init, ())                                                                          \
    X(void, pca_Init, ())                                                                          \
    X(void, cda_Init, ())                                                                          \
    X(void, pco_Init, ())                                                                          \
    X(void, irv7nopt_Init, ())                                                                     \
    X(void, symtab_Init, ())                                                                       \
    X(void, qvt2wuq_Init, ())                                                                      \
    X(void, wuq2v7n_Init, ())                                                                      \
    X(void, cgv7nopt_Init, ())                                                                     \
    X(void, gsh_Init, ())                                                                          \
    X(void, dbgn_Init, ())                                                                         \
    X(void, ilf_Init, ())                                                                          \
    X(void, ias_Init, ())                                                                          \
    X(void, cgkmdes_Init, ())                                                                      \
    /* Back-end end, in the order of vusko_FinishBackEnd */                                        \
    X(void, cgkmdes_Finish, ())                                                                    \
    X(void, dbgn_Finish, ())                                                                       \
    X(void, ilf_Finish, ())                                                                        \
    X(void, ias_Finish, ())                                                                        \
    X(void, symtab_Finish, ())                                                                     \
    X(void, cfg_Finish, ())                                                                        \
    X(wuq_Context_r*, wuq_Finish, ())                                                              \
    X(void, irv7nopt_Done, ())                                                                     \
    X(void, metair_Done, ())                                                                       \
    X(void, dfo_Done, ())                                                                          \
    X(void, lda_Done, ())                                                                          \
    X(void, lpo_Done, ())                                                                          \
    X(void, irv7n_Finish, ())                                                                      \
    X(void, mdes_Finish, ())                                                                       \
    X(void, const_Finish, ())                                                                      \
    X(void, tools_Finish, ())                                                                      \
    /* Front ends, the module and the assembly file */                                             \
    X(void, wuqlower_SetLangSettings, ())                                                          \
    X(void, qvt_RunFrontEnd, ())                                                                   \
    X(void, qvt_BuildFrontendWOptionsList, (unsigned int))                                         \
    X(void*, fferun_RunFrontEnd, ())                                                               \
    X(void, fferun_CloseFrontEnd, (void*))                                                         \
    X(void, ffe2wuq_ConvFFEToWUQ, (void*))                                                         \
    X(void, qvt2wuq_ConvQVTToWUQ, ())                                                              \
    X(void, ilf_ProcessILFiles, ())                                                                \
    X(void, wuq_GetWUQFromFile, (const char*))                                                     \
    X(void*, wuq_LinkModules, ())                                                                  \
    X(void, cgkmdes_StartFile, (fss_Outut_r*))                                                     \
    X(void, dbgn_WriteDebugInfo, ())                                                               \
    X(void, cgkmdes_PrintGlobalData, ())                                                           \
    X(void, cgkmdes_PrintAsmEntries, ())                                                           \
    X(void, cgkmdes_FinishFile, ())                                                                \
    /* The phase boundary */                                                                       \
    X(void, vusko_DonePhaseInternal, (unsigned int, const char*))                                  \
    /* IR level and graphs */                                                                      \
    X(void, metair_InitGlobIRType, (vusko_IRType_t))                                               \
    X(void, cfg_SetCurrentProcWUQ, (int))                                                          \
    X(void, cfg_EnableCounterRangeCheck, ())                                                       \
    X(void*, cfg_MakeProcCFG, (void*))                                                             \
    X(void*, cfa_MakeLoopTreeHavlak, (void*))                                                      \
    X(int, cfo_EliminateInfiniteLoops, (void*))                                                    \
    X(void, opt_ProcessPragmasForProc, (void*))                                                    \
    X(void, cfg_InitNodesExtendedPart, (void*))                                                    \
    /* wuq, module-wide and per procedure */                                                       \
    X(void, wuq_SetPackMoment, (wuq_SaveWUQOptions_t))                                             \
    X(void, wuq_SetProcOpersLexBlockRef, (void*))                                                  \
    X(void, wuq_PutWUQToFile, ())                                                                  \
    X(void, wuq_SupportStaticObjNamesUniqueness, (void*))                                          \
    X(void, wuq_DeleteProcLexTree, (void*))                                                        \
    X(void, wuq_ConsistOpersDefUseClasses, (void*))                                                \
    X(void, wuq_RemoveRedundantProcObjs, (void*))                                                  \
    X(void, wuq_SetModuleProcsUniqueNameId, (void*))                                               \
    X(void, wuq_EnableGlobalOpersNumbering, ())                                                    \
    X(void, wuq_DisableGlobalOpersNumbering, ())                                                   \
    X(void, wuq_DeleteStaticObj, (void*))                                                          \
    X(int, wuq_RenumberOpers, ())                                                                  \
    X(bool, wuq_RunInvokeOptForModule, ())                                                         \
    X(void, wuq_SplitInvokeWrites, (void*))                                                        \
    X(void, wuq_DeleteInhInfo, ())                                                                 \
    /* Translation into irv7n */                                                                   \
    X(unsigned int, wuq2v7n_IsProcShouldSkipCodeGen, (void*))                                      \
    X(void, wuq2v7n_LayoutModuleObjs, (void*))                                                     \
    X(void, opt_PrepareBeforeWUQ2V7N, (void*))                                                     \
    X(void, wuq2v7n_ConvertProcOpt, (void*))                                                       \
    X(void, opt_FinishAfterWUQ2V7N, (void*, unsigned))                                             \
    X(void, cgv7nopt_ResetProcDumpPrintOptions, (void*))                                           \
    X(void, opt_DeleteProc, (void*, unsigned int))                                                 \
    X(unsigned int, lpo_IsProcParallel, (void*))                                                   \
    X(void, lpo_InitForParallelProc, (void*))                                                      \
    /* The fixed tail of a procedure compiled without its line */                                  \
    X(void, irv7nopt_CorrectProcRegTbls, (void*, ...))                                             \
    X(void, dfo_RenameParams, (void*))                                                             \
    X(void, dfo_MarkCallParams, (void*))                                                           \
    X(void, dfo_AllocReturnArguments, (void*))                                                     \
    X(unsigned, cfg_CorrectGraphNodesSize, (void*))                                                \
    X(void, dfa_CreateProcDFGraph, (void*))                                                        \
    X(void, cfo_AddUCFEdges, (void*, char*))                                                       \
    X(void, dfa_PrepareProcDUGraphContext, (void*))                                                \
    X(void, dfa_ConstrDUGraphForProc, (void*))                                                     \
    X(void, dfa_ElimDUGraphRednPhiNodes, (void*))                                                  \
    X(void, dfo_RestoreBaseRegsForCallOpers, (void*))                                              \
    X(void, dfo_ElimProcDeadCodeOpt, (void*))                                                      \
    X(void, dfo_ApplyMovOptForProcNonOpt, (void*))                                                 \
    X(void, vect_ExpandFictVectOpersInProc, (void*))                                               \
    X(void, opt_ExpandVSO, (void*))                                                                \
    X(void, cfo_LinkGraph, (void*, const char*))                                                   \
    X(void, exp_ExpandMacroOpersMiddle, (void*, unsigned))                                         \
    X(void, exp_ExpandMacroOpers, (void*, unsigned))                                               \
    X(void, dfo_RemoveProcMultiFmtOpers, (void*))                                                  \
    X(void, cfa_BuildDomTreeReachability, (void*))                                                 \
    X(void, cda_ConstrProcDepGraphFast, (void*, unsigned))                                         \
    X(void, cgv7nopt_RebuildLongBranches, (void*))                                                 \
    X(void, cgv7nopt_InitBackEnd, (void*))                                                         \
    X(void, cgv7nopt_ScheduleESB4IR, (void*))                                                      \
    X(void, dfo_DeleteReturnArguments, (void*))                                                    \
    X(void, cgv7nopt_GenerateCode4IR, (void*))                                                     \
    X(void, cgkmdes_PrintProc, (void*, unsigned))                                                  \
    X(void, cgv7nopt_CloseBackEnd, (void*))                                                        \
    X(void, cfa_DeleteDomTreeReachability, (void*))                                                \
    X(void, dfa_DestroyDUGraphForProc, (void*))                                                    \
    X(void, dfa_DeleteProcDFGraph, (void*))                                                        \
    X(void, mdes_FinishReg, ())                                                                    \
    /* Per-procedure steps before the translation */                                               \
    X(void, btr_ReplaceBuiltinsNonOpt, (void*))                                                    \
    X(void, ipo_SetProcContextOpersObj, (void*))                                                   \
    X(void, ipo_SetProcObjsAccessAttrs, (void*, unsigned))                                         \
    X(void, mco_OptimizeProcSwitchStatements, (void*))                                             \
    X(void, btr_ExpandBuiltinsEarlyInProc, (void*))                                                \
    X(void, opt_SetNoEnvInProc, (void*))                                                           \
    X(void, opt_MinMaxRecognition, (void*))                                                        \
    X(void, opt_Bool2Int, (void*))                                                                 \
    X(void, ipo_ConstPropForProcRO, (void*))                                                       \
    X(void, pco_PropagateConditionsValues, (void*))                                                \
    X(void*, mco_Forks, (void*))                                                                   \
    X(void, cfo_ChangeProcExitNodeSuccToReturn, (void*))                                           \
    /* Module-wide phases */                                                                       \
    X(void, ipo_CanonIndexExpr, (unsigned int))                                                    \
    X(void, ipo_CanonCalls, ())                                                                    \
    X(void, ipo_ConstProp, (unsigned int))                                                         \
    X(void, ipo_ApplyPtrOpt, (unsigned int))                                                       \
    X(void, ipo_SetObjsAddrUsed, ())                                                               \
    X(void, ipo_OMPElimExpr, ())                                                                   \
    X(void, ipo_ProcessOMP, ())                                                                    \
    X(void, ipo_ProcessOMPSIMD, ())                                                                \
    X(void, ipo_MakeInitCallsForParal, ())                                                         \
    X(void, mco_WhileDo2DoWhile, ())                                                               \
    X(void, prof_MakeModuleCFG, (void*))                                                           \
    X(void, prof_SpillReturnNodeInModule, (void*))                                                 \
    X(void, prof_StartCoverage, (void*))                                                           \
    X(void, prof_PrepareAfterCoverage, ())                                                         \
    X(void, prof_StartProfilePhase, (void*))                                                       \
    X(void, prof_ProfilePhase, ())                                                                 \
    X(void, ipo_RemoveRedundantForks, ())                                                          \
    X(void, cfo_HandleIrrLoops, ())                                                                \
    X(void, ipo_PerformInlineNonOpt, ())                                                           \
    X(void, ipo_SupportAutoObjNamesUniqueness, ())                                                 \
    X(void, ipo_RemoveRedundantObjs, (void (*)(void*)))                                            \
    X(void, ipa_UnusedButSetVarsWarnings, ())                                                      \
    X(void, ipo_DeleteNullPointerChecks, ())                                                       \
    X(void, ipa_SourceProgramWarnings, ())                                                         \
    X(void, btr_ReplaceMathFunctions, ())                                                          \
    X(void, ipo_ApplyMathvect, ())                                                                 \
    X(void, ipo_TailRecursion, ())                                                                 \
    X(void, ipo_ApplyMemOptimization, ())                                                          \
    X(unsigned int, ipo_ApplyStructsArrToArraysSet, ())                                            \
    X(void, ipo_StructPeel, ())                                                                    \
    X(void, ipo_StructSplit, ())                                                                   \
    X(void, ipo_ConvMainLocals2Globals, ())                                                        \
    X(void, ipo_AttributePropagation, ())                                                          \
    X(void, ipo_ConstantPropagation, (unsigned int))                                               \
    X(void, ipo_PerformSmartInline, ())                                                            \
    X(void, btr_OptStringBuiltins, ())                                                             \
    X(void, ipa_StartDetectingPureFunctions, (unsigned int))                                       \
    X(void, ipo_CallUnderCond, ())                                                                 \
    X(void, ipo_Unptr, ())                                                                         \
    X(void, ipo_Unvirt, ())                                                                        \
    X(void, ipo_TypeUnptr, ())                                                                     \
    X(void, ipo_ProfileUnptr, ())                                                                  \
    X(void, ipa_CgDestroyCallGraph, ())                                                            \
    X(void, ipo_SetProcsAllocaAttr, (unsigned int))                                                \
    X(void, ipo_PerformPartInline, ())                                                             \
    X(void, ipo_PerformInline, ())                                                                 \
    X(void, ipo_ProcCloning, ())                                                                   \
    X(void, ipo_GlobalStructuresDecomposition, ())                                                 \
    X(unsigned int, ipo_ConstPropQ, ())                                                            \
    X(void, ipo_ReplaceStructByInt, ())                                                            \
    X(void, dfo_ExtendLocalVarsIntTypes, ())                                                       \
    /* The optimising flow around the lines */                                                     \
    X(void, ipa_CreateFunctionAttributeTable, ())                                                  \
    X(void, ipo_ExpandStaticObjsScopeForParall, ())                                                \
    X(void, ipo_RenameLocals, ())                                                                  \
    X(void, ipa_AlignPropagation, ())                                                              \
    X(void, ipa_StrictAliasingAnalysis, ())                                                        \
    X(void, ipa_SimpleIPA, ())                                                                     \
    X(void, ipa_DeleteGlobalNameStore, ())                                                         \
    X(void, ipa_CgCalculateProcsGeneralCount, ())                                                  \
    X(void, ipa_CgCalcRecursiveProcs, (unsigned int))                                              \
    X(void, ipo_GlobalsRanging, ())                                                                \
    X(void, btr_ExpandMemBuiltins, ())                                                             \
    X(void, gos_Init, ())                                                                          \
    X(void, gos_LoadKeeperLines, ())                                                               \
    X(void, gos_AssignLines2Procs, (list_Unit_r*))                                                 \
    X(void, gos_CompileProc, (void*))                                                              \
    X(list_Unit_r*, gos_GetKeeperNewProcsObjs, ())                                                 \
    X(void, gos_SetKeeperNewProcsObjs, (list_Unit_r*))                                             \
    X(void, gos_Done, ())                                                                          \
    X(void, ipa_DeleteAnalysisGlobals, ())                                                         \
    X(void, dfa_DeleteAnalysisGlobals, ())                                                         \
    X(void, ipo_DeleteGlobalsList, ())                                                             \
    X(void, ipa_DestroyFunctionAttributeTable, ())

#define VUSKO_SERVICE_FIELD(result, name, params) result(*name) params;
struct vusko_Services_r {
    VUSKO_SERVICES(VUSKO_SERVICE_FIELD)
};
#undef VUSKO_SERVICE_FIELD

// The table the flows call through; it holds the real services until someone changes it.
extern vusko_Services_r vusko_Services;
// Puts the real services back.
void vusko_ResetServices();

#endif
