// Data-flow analysis as the main flow starts and ends it: its pools and the module-wide
// results.
#ifndef VYQ_DATAFLOW_DFA_INIT_H
#define VYQ_DATAFLOW_DFA_INIT_H

// The def-use graph pool and the pool of per-operation results.
void dfa_Init();
// Deletes the global pools of analysis results.
void dfa_DeleteAnalysisGlobals();

#endif
