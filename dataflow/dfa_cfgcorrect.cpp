// Def-use corrections for control-flow edits.  Def-use graphs are not built yet; without one
// there is nothing to correct.
#include "dataflow/dfa_cfgcorrect.h"

#include "cfg/cfg_graph.h"
#include "support/pending.h"
#include "wuq/wuq_module.h"

// Procedure state: the def-use graph is built.
static const int kProcStateDUG = 16;

void dfa_CorrectDUGBeforeRemoveEdge(void* edge)
{
    void* proc = cfg_GetGraphProc(graph_GetNodeGraph(cfg_GetEdgeSource(edge)));
    if (proc == nullptr || wuq_GetProcState(proc, kProcStateDUG) == 0) return;
    VYQ_PENDING("dfa_CorrectDUGBeforeRemoveEdge");
}

void dfa_CorrectDUGAfterInsertNodeOnEdge(void*, void*)
{
    VYQ_PENDING("dfa_CorrectDUGAfterInsertNodeOnEdge");
}
