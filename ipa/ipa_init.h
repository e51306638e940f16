// Interprocedural analysis as the main flow runs it: start, module-wide analyses, warnings,
// the call graph and the function attribute table.
#ifndef VYQ_IPA_IPA_INIT_H
#define VYQ_IPA_IPA_INIT_H

// The name stores of the analysis.
void ipa_Init();
// Alignment of operations and objects propagated across calls.
void ipa_AlignPropagation();
// Which procedures are recursive and which exits are reachable (call graph built on demand).
void ipa_CgCalcRecursiveProcs(unsigned int have_ipa);
// General call counters and temperatures of all procedures from their profiles.
void ipa_CgCalculateProcsGeneralCount();
// Destroys the call graph and its pools if one was built.
void ipa_CgDestroyCallGraph();
// Creates the function attribute table unless it exists or access is locked.
void ipa_CreateFunctionAttributeTable();
// Deletes the global and per-procedure results of the analysis.
void ipa_DeleteAnalysisGlobals();
// Deletes the global name store and its name table.
void ipa_DeleteGlobalNameStore();
// Destroys the function attribute table.
void ipa_DestroyFunctionAttributeTable();
// The simple whole-program alias analysis.
void ipa_SimpleIPA();
// Warnings found by the analysis: uninitialised variables, prototype mismatches, aliasing
// violations.
void ipa_SourceProgramWarnings();
// Detects the pure and const functions of the module.
void ipa_StartDetectingPureFunctions(unsigned int mode);
// Strict aliasing analysis over the used functions.
void ipa_StrictAliasingAnalysis();
// Warnings of variables that are set but never used.
void ipa_UnusedButSetVarsWarnings();

#endif
