// Making and deleting UCF edges, and the phase that gives every global entry of a procedure its
// edge with the count that enters it from outside.
#include "cfg/cfg_ucf.h"

#include "cfg/cfg_delete.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_loop.h"
#include "cfg/cfo_phases.h"
#include "support/arith/fpa.h"
#include "support/graph_utils.h"
#include "support/graph_walk.h"
#include "support/scr.h"
#include "support/state_register.h"
#include "wuq/wuq_module.h"

void* cfg_MakeUCFEdge(void* node, void*)
{
    void* start = cfg_GetGraphStart(cfg_GetNodeGraph(node));
    void* first = cfg_GetNodeFirstSucc(start);
    void* e = cfg_InitEdge(start, node, CFG_SPACE_CONTROL);
    cfg_SetEdgeType(e, CFG_EDGE_UCF);
    // The real successor keeps its place in front of the UCF edges.
    if (first != nullptr) graph_ChangeEdgeNode(first, GRAPH_DIR_PRED, start);
    return e;
}

void cfg_DeleteUCFEdge(void* edge, void*)
{
    cfg_DeleteEdge(edge, nullptr);
}

// After a node's successors: a global-entry node without an edge from the start gets one.
static void* AddUCFEdge(void* node, graph_WalkInfo_t*)
{
    void* start = cfg_GetGraphStart(cfg_GetNodeGraph(node));
    if (!cfg_IsNodeGlobalEntry(node) || node == start ||
        graph_FindEdge(start, node, GRAPH_DIR_SUCC) != nullptr)
        return nullptr;
    double b = cfg_GetNodeCounter(node);
    double s = -1.0;
    if (fpa_IsNotUnknown(b)) {
        s = 0.0;
        for (void* e = cfg_GetNodeFirstPred(node); e != nullptr; e = cfg_GetNextPred(e)) {
            double c = cfg_GetEdgeCounter(e);
            if (fpa_IsUnknown(c)) {
                s = -1.0;
                break;
            }
            s = fpa_Add(s, c);
        }
    }
    void* e = cfg_MakeUCFEdge(node, nullptr);
    if (fpa_IsNotUnknown(b)) {
        // What enters from outside is unknown when what the predecessors bring is.
        double c = fpa_IsUnknown(s) ? -1.0 : fpa_Sub(b, s);
        cfg_SetEdgeCounter(e, fpa_IsNotUnknown(c) && fpa_IsLes(c, 0.0) ? 0.0 : c);
        cfg_SetEdgeProb(e, 0.0);
    }
    // A loop entered past its head is no longer reducible, nor is any loop around one that is
    // entered from outside at all.
    void* loop = cfg_GetNodeRealLoop(node);
    if (loop == nullptr) return nullptr;
    if (cfg_GetLoopHead(loop) != node) cfg_SetLoopReducible(loop, 0);
    for (void* l = cfg_GetLoopOuterLoop(loop); l != nullptr && cfg_GetLoopOuterLoop(l) != nullptr;
         l = cfg_GetLoopOuterLoop(l))
        cfg_SetLoopReducible(l, 0);
    return nullptr;
}

void cfo_AddUCFEdges(void* graph, char*)
{
    wuq_Proc_r* proc = (wuq_Proc_r*)cfg_GetGraphProc(graph);
    if (wuq_GetProcState(proc, CFG_PROC_STATE_UCF_EDGES)) return;
    state_SetStateValue(proc->states, CFG_PROC_STATE_UCF_EDGES, 1);
    if (!wuq_GetProcState(proc, CFG_PROC_STATE_GLOBAL_ENTRIES)) return;
    if (scr_GetBoolOptionWithDefault("no_ucf_edges", 0)) return;
    void* start = cfg_GetGraphStart(graph);
    void* first = cfg_GetNodeFirstSucc(start);
    graph_WalkInSpace(start, GRAPH_DIR_SUCC, CFG_SPACE_CONTROL, GRAPH_NO_MARKER,
                      GRAPH_WALK_DEPTH_FIRST, nullptr, AddUCFEdge, nullptr);
    if (first != nullptr) graph_ChangeEdgePredOrdered(first, start, nullptr, GRAPH_LIST_FORWARD);
    // No region grows across an entry from outside.
    if (wuq_GetProcState(proc, CFG_PROC_STATE_REGIONS)) {
        void* e = cfg_GetNodeFirstSucc(start);
        for (e = e != nullptr ? cfg_GetNextSucc(e) : nullptr; e != nullptr; e = cfg_GetNextSucc(e))
            cfg_SetEdgeFlag(e, CFG_EDGE_FLAG_REGION_BREAK, 1);
    }
}
