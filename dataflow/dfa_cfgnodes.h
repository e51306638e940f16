// Keeping a procedure's def-use graph right while control-flow nodes are removed or merged.
#ifndef VYQ_DATAFLOW_DFA_CFGNODES_H
#define VYQ_DATAFLOW_DFA_CFGNODES_H

// Reduces the def-use graph at an empty node and its successor and moves its def-use nodes away,
// before the node is removed.
void dfa_PrepareEmptyCFGNodeForDelete(void* node);
// Unlinks the phi node from the def-use graph (and from its control-flow node's phi list).
void dfa_UnlinkPhiNode(void* phi);

#endif
