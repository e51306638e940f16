// Liveness as dead-code elimination sees it, asked by other subsystems before they drop an
// operation that nothing uses.
#ifndef VYQ_DATAFLOW_DFO_LIVE_H
#define VYQ_DATAFLOW_DFO_LIVE_H

// 1 when dead-code elimination must keep the operation (marked live, side effects, stores,
// calls by kind), else 0.  ctx may be null.
unsigned int dfo_IsOperLiveWUQ(void* ctx, void* oper);

#endif
