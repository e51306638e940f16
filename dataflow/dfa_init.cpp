// Data-flow analysis as the main flow starts and ends it: its pools and the module-wide
// results.
#include "dataflow/dfa_init.h"

// VYQ_PENDING("dfa_Init"): optional, the pools serve only the analyses, which are pending
// themselves.
void dfa_Init() {}

// VYQ_PENDING("dfa_DeleteAnalysisGlobals"): optional, no analysis has made any results to delete.
void dfa_DeleteAnalysisGlobals() {}
