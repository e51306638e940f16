// Infinite loops: every loop from which the stop node cannot be reached gets a fictitious exit, a
// conditional edge taken under a comparison that never holds, to a return node.  Afterwards every
// node reaches the stop node, as post-dominators and the data-flow analyses need.
#ifndef VYQ_CFG_CFO_INFLOOP_H
#define VYQ_CFG_CFO_INFLOOP_H

#include <cstdint>

// The working record of one run.
struct cfo_ElimInfLoop_t {
    void* proc;
    void* graph;
    void* dug;      // the procedure's def-use graph, or null
    void* ret_node; // where fictitious exits lead; made when the first one is needed
    void* stop_node;
    uint32_t changed; // 1 once a fictitious exit was added
};

// 1 when at least one fictitious exit was added.
int cfo_EliminateInfiniteLoops(void* graph);
// 1 when the loop has no exit edge or only the fictitious exits given above, else 0.
int cfo_IsLoopInfinite(void* loop);

#endif
