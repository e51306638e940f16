// Splitting control-flow nodes: a node's block is cut before an operation and the later part
// becomes a new node joined to the first by an edge.
#ifndef VYQ_CFG_CFG_SPLIT_H
#define VYQ_CFG_CFG_SPLIT_H

// Splits node before oper in either IR; the later operations and the outgoing edges (but the
// exception edge of an INVOKE that stays) move to the new node, which starts with a new block
// start. callback (irv7n block splitting only) and name may be null. Returns the new node.
void* cfg_SplitNodeByOper(void* node, void* oper, void* callback, const char* name);
// The irv7n block split's call-back while a def-use graph exists (dug): a data-flow edge the split
// cut becomes a def-use edge of its object; an operand of no object is none of the graph's.
void cfg_SplitDUCallback(void* dug, struct irv7n_Oper_r* def, struct irv7n_Oper_r* use, void* obj);
// The wuq form of the same split; the new node always stays in the node's loop.
void* cfg_SplitWUQNodeByOper(void* node, void* oper, const char* name);
// Splits the node right after its first operation, so that the new node holds all operations.
// With move_marks the new node takes the global-entry and landing-pad marks.
void* cfg_SplitNodeByBeg(void* node, int move_marks);
// Moves what follows an irv7n call into a new node on the call's normal edge; null when the call
// is the last operation before its block end.
void* cfg_SplitNodeByIRV7NInvoke(void* call);

#endif
