// Def-use corrections for control-flow edits that remove an edge or put a node on one: the phi
// inputs that name the edge follow it.
#include "dataflow/dfa_cfgcorrect.h"

#include "cfg/cfg_graph.h"
#include "dataflow/dfa_dug.h"
#include "support/graph.h"
#include "wuq/wuq_module.h"

// Procedure state: the def-use graph is built.
static const int kProcStateDUG = 16;

// The graph of the procedure the edge belongs to, when one is built.
static dfa_DUGraph_r* EdgeDUGraph(void* edge)
{
    void* proc = cfg_GetGraphProc(graph_GetNodeGraph(cfg_GetEdgeSource(edge)));
    if (proc == nullptr || wuq_GetProcState(proc, kProcStateDUG) == 0) return nullptr;
    return dfa_GetProcDUGraph(proc);
}

// No phi node is deleted, even one left with a single input: the caller's edit may not be over.
void dfa_CorrectDUGBeforeRemoveEdge(void* edge)
{
    dfa_DUGraph_r* dug = EdgeDUGraph(edge);
    if (dug == nullptr) return;
    int space = dfa_GetDUSpace();
    for (void* r = cfg_GetNodeRec(cfg_GetEdgeTarget(edge))->phi_list; r != nullptr;
         r = dfa_GetDUNodeRec(r)->next)
        for (void* e = graph_GetNodeFirstEdgeInSpace(r, GRAPH_DIR_PRED, space); e != nullptr;) {
            void* following = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED);
            if (dfa_GetDUEdgeRec(e)->cfgEdge == edge) graph_DeleteEdge(e);
            e = following;
        }
}

void dfa_CorrectDUGAfterInsertNodeOnEdge(void* edge, void*)
{
    dfa_DUGraph_r* dug = EdgeDUGraph(edge);
    if (dug == nullptr) return;
    void* f = cfg_GetNodeFirstSucc(cfg_GetEdgeTarget(edge));
    int space = dfa_GetDUSpace();
    for (void* r = cfg_GetNodeRec(cfg_GetEdgeTarget(f))->phi_list; r != nullptr;
         r = dfa_GetDUNodeRec(r)->next)
        for (void* e = graph_GetNodeFirstEdgeInSpace(r, GRAPH_DIR_PRED, space); e != nullptr;
             e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED))
            if (dfa_GetDUEdgeRec(e)->cfgEdge == edge) {
                dfa_GetDUEdgeRec(e)->cfgEdge = f;
                break;
            }
}
