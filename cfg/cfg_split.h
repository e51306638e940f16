// Splitting control-flow nodes: a node's block is cut before an operation and the later part
// becomes a new node joined to the first by an edge.
#ifndef VYQ_CFG_CFG_SPLIT_H
#define VYQ_CFG_CFG_SPLIT_H

// Splits node before oper; the later operations and the outgoing edges move to the new node,
// which starts with a new ENTER.  callback and name may be null.  Returns the new node.
void* cfg_SplitNodeByOper(void* node, void* oper, void* callback, const char* name);

#endif
