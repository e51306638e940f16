// Data-flow analysis as the main flow starts and ends it: its pools and the module-wide
// results.
#include "dataflow/dfa_init.h"

#include "dataflow/dfa_dug.h"

// VYQ_PENDING("dfa_InitProcResPool"): optional, the per-operation results have no maker yet, so
// only the def-use graph pool is made.
void dfa_Init()
{
    dfa_InitDUGPool();
}

// VYQ_PENDING("dfa_DeleteAnalysisGlobals"): optional, no analysis has made any results to delete.
void dfa_DeleteAnalysisGlobals() {}
