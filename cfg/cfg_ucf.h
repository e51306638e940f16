// UCF edges: edges without an operation from the start node to a node that control can reach
// from outside the normal flow (a global entry, an asm statement nothing jumps to).
#ifndef VYQ_CFG_CFG_UCF_H
#define VYQ_CFG_CFG_UCF_H

// A UCF edge from the graph's start node to the node; the start node's former first successor
// edge stays first.  The second argument is not used.
void* cfg_MakeUCFEdge(void* node, void* unused);
// Deletes the edge; the second argument is not used.
void cfg_DeleteUCFEdge(void* edge, void* unused);
// The phase cfo_AddUCFEdges (declared with the other phases) gives every global-entry node its
// UCF edge once per procedure.

#endif
