// Questions about single operations that the def-use graph's construction and its users share:
// whether an operation leaves the procedure.
#ifndef VYQ_DATAFLOW_DFA_OPERCLASS_H
#define VYQ_DATAFLOW_DFA_OPERCLASS_H

// Calls, returns, inline assembly and jumps to the procedure's exit node.
int dfa_IsOperLeaveProcIRV7N(void* oper);
int dfa_IsOperLeaveProcWUQ(void* oper);
// By the current IR level.
int dfa_IsOperLeaveProc(void* oper);

#endif
