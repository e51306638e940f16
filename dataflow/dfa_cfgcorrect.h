// Keeping a procedure's def-use graph right while its control-flow graph is edited.
#ifndef VYQ_DATAFLOW_DFA_CFGCORRECT_H
#define VYQ_DATAFLOW_DFA_CFGCORRECT_H

// Deletes the def-use edges that depend on the control-flow edge before it goes.
void dfa_CorrectDUGBeforeRemoveEdge(void* edge);
// Transform corrector after a node was inserted on an edge (split edge, unused).
void dfa_CorrectDUGAfterInsertNodeOnEdge(void* edge, void* unused);

#endif
