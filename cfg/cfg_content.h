// What a control-flow node or loop holds: the call or invoke that ends a node, calls, loads, inline
// assembly and unjoinable operations inside, emptiness, debug positions and the edges of one
// operation. None of these questions changes the graph or its operations.
#ifndef VYQ_CFG_CFG_CONTENT_H
#define VYQ_CFG_CFG_CONTENT_H

// ---- Node questions, at the current IR level ----------------------------------------------------
// wuq only: the CALL or INVOKE before the block end (one result store may stand between), or null.
void* cfg_FindNodeCall(void* node);
// The INVOKE that ends the node, or null.
void* cfg_FindNodeInvoke(void* node);
// The same on a node of a wuq graph whatever the current IR level, for the graph's builder.
void* cfg_FindNodeInvokeWUQ(void* node);
// A call that is not harmless to the optimiser (any call at irv7n).
int cfg_IsNodeContainsCall(void* node);
// irv7n only.
int cfg_IsNodeContainsLoad(void* node);
int cfg_IsNodeContainsOper(void* node, unsigned name);
int cfg_IsNodeContainsAbnOrAbp(void* node);
int cfg_IsNodeContainsAsm(void* node);
int cfg_IsNodeContainsAsmCall(void* node);
int cfg_IsNodeContainsMOVA(void* node);
int cfg_IsNodeContainsNoPredctOpers(void* node);
int cfg_IsNodeContainsNoJoinOpers(void* node);
// The block holds only its boundaries and its one edge is not a self-loop.
int cfg_IsNodeIREmpty(void* node);
// The node may be bypassed and removed.
int cfg_IsNodeEmpty(void* node);
int cfg_IsNodeEmptyPreloop(void* node);
int cfg_IsNodeEmptyPostloop(void* node);
// A block start with a debug-statement label.
int cfg_IsOperEnterDbgLabel(void* oper);
int cfg_DoesNodeContainDbgInfo(void* node);

// ---- Loop questions (each builds and frees the loop's member list) -----------------------------
int cfg_IsLoopContainsCall(void* loop);
// irv7n only.
int cfg_IsLoopContainsLoad(void* loop);
int cfg_IsLoopContainsSTAA(void* loop);

// ---- Edges that leave through one operation -----------------------------------------------------
void* cfg_GetOperFirstCFGSucc(void* oper);
void* cfg_GetOperNextCFGSucc(void* oper, void* edge);
// Always 0.
int cfg_IsOperRegionExit(void* oper);

#endif
