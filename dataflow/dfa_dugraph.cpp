// The def-use graph of a procedure: the services other subsystems call.
#include "dataflow/dfa_dugraph.h"

#include "support/pending.h"

void dfa_MakeDUGraph(void*)
{
    VYQ_PENDING("dfa_MakeDUGraph");
}

// VYQ_PENDING("dfa_DestroyDUGraphForProc"): the graph is destroyed only when one was built, and
// none can be built yet, so doing nothing is exact.
void dfa_DestroyDUGraphForProc(void*) {}

// VYQ_PENDING("dfa_DeleteObjCorrector"): no def-use graph can be built yet, so no object table
// exists to correct and doing nothing is exact.
void dfa_DeleteObjCorrector(void*, void*) {}
