// Loop questions through the def-use graph: whether a value is the same on every iteration of a
// loop, which definition enters a loop, whether one operation's value can reach another, and
// keeping phi inputs right when a node is put on an edge.
#ifndef VYQ_DATAFLOW_DFA_LOOPINV_H
#define VYQ_DATAFLOW_DFA_LOOPINV_H

#include "dataflow/dfa_dug.h"

// The value along the def-use edge is invariant in the loop.
int dfa_IsDUEdgeInvUpInLoop(void* loop, void* edge, dfa_DUGraph_r* dug);
// irv7n: an argument, and an arithmetic operation all of whose arguments are invariant.
int dfa_IsOperArgInvUpInLoop(void* oper, void* arg, void* loop);
int dfa_IsOperInvUpInLoop(void* oper, void* loop);
// The same, looking through chains of arithmetic operations inside the loop.
int dfa_IsOperArgInvUpInLoopExt(void* oper, void* arg, void* loop);
int dfa_IsOperInvUpInLoopExt(void* oper, void* loop);
// The definition of the argument that enters the operation's loop, or null.
void* dfa_FindOperArgInvDef(void* oper, void* arg);
// No outgoing def-use edge and exactly one outgoing data-flow edge.
int dfa_IsOperSingleDFSucc(void* oper);
// Whether b reaches e along data-flow edges (true without searching when the procedure has no
// data-flow graph), along data-flow and def-use edges but not around back edges, and the same
// staying inside the innermost loop holding both.
int dfa_IsOpersConnectedDF(void* b, void* e);
int dfa_IsOpersConnectedDUF(void* b, void* e);
int dfa_IsOpersConnectedDUFInLoop(void* b, void* e);
// Puts a new node on the edge; the phi inputs that named the edge name the new node's edge.
void* dfa_InsertNewNodeOnEdge(void* edge);
// Drops the loop dependence results unless they are protected.
void dfa_CorrectProcAnaliticalInfos(void* proc);

#endif
