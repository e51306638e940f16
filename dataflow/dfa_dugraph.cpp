// The def-use graph of a procedure: the services other subsystems call.
#include "dataflow/dfa_dugraph.h"

#include "dataflow/dfa_dug.h"
#include "support/pending.h"

void dfa_MakeDUGraph(void*)
{
    VYQ_PENDING("dfa_MakeDUGraph");
}

// VYQ_PENDING("dfa_DestroyDUGraphForProc"): the graph is destroyed only when one was built, and
// none can be built yet, so doing nothing is exact.
void dfa_DestroyDUGraphForProc(void*) {}

void dfa_DeleteObjCorrector(void* obj, void* proc)
{
    dfa_DUGraph_r* dug = dfa_GetProcDUGraph(proc);
    if (dug == nullptr || dug->objs == nullptr) return;
    if (hash_Entry_r* e = hash_FindRef(dug->objs->table, obj)) hash_DeleteEntry(e);
}
