// The inliner's call graph: the services other subsystems call.
#include "ipa/ipo_callgraph.h"

#include "support/pending.h"

// VYQ_PENDING("ipo_MakeCGEdgeForNewCall"): the inliner's call graph is not built yet, and without
// one the service does nothing.
void ipo_MakeCGEdgeForNewCall(void*) {}
