// Def-use corrections for removed and merged control-flow nodes.
#include "dataflow/dfa_cfgnodes.h"

#include "cfg/cfg_graph.h"
#include "dataflow/dfa_dug.h"
#include "support/graph.h"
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

void dfa_UnlinkPhiNode(void* phi)
{
    dfa_DUNode_r* r = dfa_GetDUNodeRec(phi);
    if (r->cfgNode == nullptr) return;
    for (void* e = graph_GetNodeFirstEdgeInSpace(phi, GRAPH_DIR_PRED, dfa_GetDUSpace()); e != nullptr;
         e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED))
        dfa_GetDUEdgeRec(e)->cfgEdge = nullptr;
    dfa_DeleteDUNodeFromCFGNodeList(phi);
    r->cfgNode = nullptr;
}
