// Liveness as dead-code elimination sees it, asked by other subsystems before they drop an
// operation that nothing uses.
#ifndef VYQ_DATAFLOW_DFO_LIVE_H
#define VYQ_DATAFLOW_DFO_LIVE_H

// 1 when dead-code elimination must keep the wuq operation for its own sake: it must be kept,
// writes an object the graph does not follow or that others may see, calls what may have an
// effect, or is of a kind never removed unused.  dug (a dfa_DUGraph_r) may be null: writes are
// then kept.
unsigned int dfo_IsOperLiveWUQ(void* dug, void* oper);
// 1 when the wuq operation is of a kind that may go once nothing uses it (no write, no control,
// no volatile access); the use count is not looked at.
unsigned int dfo_IsOperRemovableWUQ(const void* oper);
// 1 when the call to the named procedure may go unused: the function table knows it to be free
// of effects and the procedure always returns.
unsigned int dfo_IsCallRemovableByAttrs(void* calleeObj);

// 1 when dead-code elimination must keep the irv7n operation for its own sake: its result is
// none the def-use graph follows, it has effects of its own, it stores where others may look, it
// calls what may have an effect, or it divides by a known zero.
unsigned int dfo_IsOperLive(void* oper);

#endif
