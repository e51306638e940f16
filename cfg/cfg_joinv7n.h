// The irv7n side of node joining: the weight of a node's operations, operations that may not
// share a node, and the joinability conditions only irv7n blocks have.
#ifndef VYQ_CFG_CFG_JOINV7N_H
#define VYQ_CFG_CFG_JOINV7N_H

// Adds the node's weight to *weight (a call weighs the graph's call join weight); 0 when the
// weight passes the limit (negative: none) or, with stop_at_call, at the first call.
int cfg_EstimateNodeWeightIRV7N(void* node, int limit, int stop_at_call, int* weight);
// 1 when a and b together hold a call and inline assembly on either side of each other, or a
// SETWD facing a node with flag bit 12.
int cfg_IsNodesContainsNotCompOpersIRV7N(void* a, void* b);
// The joinability conditions of a simple node a and its only successor b that irv7n adds.
int cfg_IsNodeJoinableIRV7N(void* a, void* b);

#endif
