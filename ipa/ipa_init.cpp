// Interprocedural analysis as the main flow runs it: start, module-wide analyses, warnings,
// the call graph and the function attribute table.
#include "ipa/ipa_init.h"

#include "support/pending.h"

// VYQ_PENDING("ipa_Init"): optional, the stores serve only the analyses, which are pending
// themselves.
void ipa_Init() {}

// VYQ_PENDING("ipa_AlignPropagation"): optional, operations then keep their natural alignment.
void ipa_AlignPropagation() {}

void ipa_CgCalcRecursiveProcs(unsigned int)
{
    VYQ_PENDING("ipa_CgCalcRecursiveProcs");
}

void ipa_CgCalculateProcsGeneralCount()
{
    VYQ_PENDING("ipa_CgCalculateProcsGeneralCount");
}

// VYQ_PENDING("ipa_CgDestroyCallGraph"): optional, no call graph can be built yet, so there is
// none to destroy.
void ipa_CgDestroyCallGraph() {}

// VYQ_PENDING("ipa_CreateFunctionAttributeTable"): optional, until the table exists every query
// answers that nothing is known (ipa_funcattr.h).
void ipa_CreateFunctionAttributeTable() {}

// VYQ_PENDING("ipa_DeleteAnalysisGlobals"): optional, no analysis has made any results to delete.
void ipa_DeleteAnalysisGlobals() {}

// VYQ_PENDING("ipa_DeleteGlobalNameStore"): optional, ipa_Init made none.
void ipa_DeleteGlobalNameStore() {}

// VYQ_PENDING("ipa_DestroyFunctionAttributeTable"): optional, ipa_CreateFunctionAttributeTable
// made none.
void ipa_DestroyFunctionAttributeTable() {}

void ipa_SimpleIPA()
{
    VYQ_PENDING("ipa_SimpleIPA");
}

// VYQ_PENDING("ipa_SourceProgramWarnings"): optional, only warnings are missing; the code is the
// same.
void ipa_SourceProgramWarnings() {}

void ipa_StartDetectingPureFunctions(unsigned int)
{
    VYQ_PENDING("ipa_StartDetectingPureFunctions");
}

void ipa_StrictAliasingAnalysis()
{
    VYQ_PENDING("ipa_StrictAliasingAnalysis");
}

// VYQ_PENDING("ipa_UnusedButSetVarsWarnings"): optional, only warnings are missing; the code is
// the same.
void ipa_UnusedButSetVarsWarnings() {}
