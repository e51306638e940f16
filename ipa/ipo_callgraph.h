// The inliner's call graph as the rest of the compiler sees it: keeping it in step with calls
// that other phases make.
#ifndef VYQ_IPA_IPO_CALLGRAPH_H
#define VYQ_IPA_IPO_CALLGRAPH_H

// Adds a call-graph edge for a newly made CALL when the inliner's call graph exists.
void ipo_MakeCGEdgeForNewCall(void* call);

#endif
