// Def-use corrections for removed and merged control-flow nodes.  Def-use graphs are not built
// yet; without one there is nothing to correct.
#include "dataflow/dfa_cfgnodes.h"

#include "cfg/cfg_graph.h"
#include "support/pending.h"
#include "wuq/wuq_module.h"

// Procedure state: the def-use graph is built.
static const int kProcStateDUG = 16;

void dfa_PrepareEmptyCFGNodeForDelete(void* node)
{
    void* proc = cfg_GetGraphProc(cfg_GetNodeGraph(node));
    if (proc == nullptr || wuq_GetProcState(proc, kProcStateDUG) == 0) return;
    VYQ_PENDING("dfa_PrepareEmptyCFGNodeForDelete");
}

void dfa_UnlinkPhiNode(void*)
{
    VYQ_PENDING("dfa_UnlinkPhiNode");
}
