// Keeping a def-use graph right when two control-flow edges into one node are joined: the two
// inputs of each phi node that arrive along them meet first in a phi node of their own.
#include "dataflow/dfa_joinedges.h"

#include "cfg/cfg_graph.h"
#include "dataflow/dfa_dug.h"
#include "support/graph.h"
#include "wuq/wuq_duhandle.h"
#include "wuq/wuq_module.h"

void dfa_CorrectDUGBeforeJoinEdges(void* kept, void* joined)
{
    void* proc = cfg_GetGraphProc(graph_GetNodeGraph(cfg_GetEdgeSource(kept)));
    if (proc == nullptr || !wuq_GetProcState(proc, WUQ_PROC_STATE_DU_GRAPH)) return;
    dfa_DUGraph_r* dug = dfa_GetProcDUGraph(proc);
    if (dug == nullptr) return;
    int space = dfa_GetDUSpace();
    for (void* r = cfg_GetNodeRec(cfg_GetEdgeTarget(joined))->phi_list; r != nullptr;
         r = dfa_GetDUNodeRec(r)->next) {
        void* ip = nullptr;
        void* iq = nullptr;
        for (void* e = graph_GetNodeFirstEdgeInSpace(r, GRAPH_DIR_PRED, space); e != nullptr;
             e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED)) {
            if (dfa_GetDUEdgeRec(e)->cfgEdge == kept) ip = e;
            if (dfa_GetDUEdgeRec(e)->cfgEdge == joined) iq = e;
        }
        if (ip == nullptr || iq == nullptr) continue;
        dfa_DUNode_r* rr = dfa_GetDUNodeRec(r);
        void* m = dfa_NewDUNode(dug, nullptr, rr->loop, rr->obj);
        dfa_MakeDUEdge(dug, graph_GetEdgeNode(ip, GRAPH_DIR_PRED), m, rr->obj);
        dfa_MakeDUEdge(dug, graph_GetEdgeNode(iq, GRAPH_DIR_PRED), m, rr->obj);
        graph_DeleteEdge(ip);
        graph_DeleteEdge(iq);
        dfa_MakeDUEdgeWithContext(dug, m, r, rr->obj, kept);
    }
}
