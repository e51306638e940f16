// Fictitious exits for infinite loops.
#include "cfg/cfo_infloop.h"

#include <vector>

#include "cfg/cfg_convert.h"
#include "cfg/cfg_corrector.h"
#include "cfg/cfg_edge.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_loop.h"
#include "cfg/cfg_loopborder.h"
#include "cfg/cfg_looplist.h"
#include "cfg/cfg_looptree.h"
#include "dataflow/dfa_cfgcorrect.h"
#include "support/graph.h"
#include "support/list.h"
#include "wuq/wuq_module.h"

// Procedure states read here.
static const int kProcStateDUG = 16;
static const int kProcStateRegions = 32;
static const int kProcStateBlackHole = 65;

// Gives a loop without exits a fictitious one from a new node on its first back edge; 1 when it
// did.
static int cfo_EliminateLoopInfinity(cfo_ElimInfLoop_t* w, void* loop)
{
    if (list_Unit_r* exits = cfg_FindLoopExits(loop, 1)) {
        list_DeleteDir(exits, 0);
        return 0;
    }
    list_Unit_r* backs = cfg_FindLoopBacks(loop, 1);
    if (backs == nullptr) return 0;
    void* back = list_GetRef(backs);
    list_DeleteDir(backs, 0);
    void* latch = cfg_GetEdgeSource(back);
    // The split edge ends at the new node; the new node's edge into the head is the back edge now.
    void* node = cfg_InsertNewNodeOnEdge(back);
    if (w->ret_node == nullptr) w->ret_node = cfg_NewReturnNode(w->graph, nullptr);
    w->changed = 1;
    void* exit = cfg_Simple2IfWithNeverCmp(node, w->ret_node, nullptr);
    cfg_SetEdgeFlag(exit, CFG_EDGE_FLAG_FICT, 1);
    if (wuq_GetProcState(w->proc, kProcStateRegions)) {
        if (!cfg_IsNodePostloop(latch, nullptr, 0))
            cfg_SetEdgeFlag(back, CFG_EDGE_FLAG_REGION_BREAK, 0);
        cfg_SetEdgeFlag(exit, CFG_EDGE_FLAG_REGION_BREAK, 1);
        cfg_SetEdgeFlag(cfg_GetNodeFirstSucc(w->ret_node), CFG_EDGE_FLAG_REGION_BREAK, 1);
    }
    return 1;
}

// Fictitious exits from black-hole nodes get a return node of their own, which is a black hole
// too, unless every fictitious exit comes from one.
static void SeparateBlackHoleExits(cfo_ElimInfLoop_t* w)
{
    std::vector<void*> holes;
    bool all = true;
    for (void* e = cfg_GetNodeFirstPred(w->ret_node); e != nullptr; e = cfg_GetNextPred(e)) {
        if (cfg_IsNodeBlackHole(cfg_GetEdgeSource(e)))
            holes.push_back(e);
        else
            all = false;
    }
    if (holes.empty()) return;
    if (!all) {
        void* second = cfg_NewReturnNode(w->graph, nullptr);
        for (void* e : holes)
            cfg_ChangeEdgeSucc(e, second);
        if (wuq_GetProcState(w->proc, kProcStateRegions))
            cfg_SetEdgeFlag(cfg_GetNodeFirstSucc(second), CFG_EDGE_FLAG_REGION_BREAK, 1);
        w->ret_node = second;
    }
    cfg_SetNodeFlag(w->ret_node, CFG_NODE_FLAG_BLACK_HOLE, 1);
}

int cfo_EliminateInfiniteLoops(void* graph)
{
    void* proc = cfg_GetGraphProc(graph);
    cfo_ElimInfLoop_t w = {proc, graph, ((wuq_Proc_r*)proc)->dug, nullptr, cfg_GetGraphStop(graph),
                           0};
    unsigned marker = graph_NewMarker(graph);
    std::vector<void*> work{w.stop_node};
    graph_MarkNode(w.stop_node, marker);
    int reaching = 1;
    while (!work.empty()) {
        void* n = work.back();
        work.pop_back();
        for (void* e = cfg_GetNodeFirstPred(n); e != nullptr; e = cfg_GetNextPred(e)) {
            void* s = cfg_GetEdgeSource(e);
            if (graph_IsNodeMarked(s, marker)) continue;
            graph_MarkNode(s, marker);
            reaching++;
            work.push_back(s);
        }
    }
    if (reaching == graph_GetNodesNumber(graph)) {
        graph_FreeMarker(graph, marker);
        return 0;
    }
    // Some node cannot reach the stop node, so it lies on a cycle: only the loop tree says where
    // the exits go, and without one the loops would silently stay endless.
    if (cfg_GetGraphLoopTree(graph) == nullptr) cfa_MakeLoopTreeHavlak(graph);

    bool dug = wuq_GetProcState(proc, kProcStateDUG) != 0;
    if (dug)
        cfg_SetTransformCorrector(graph, CFG_TRANSFORM_INSERT_NODE_ON_EDGE,
                                  dfa_CorrectDUGAfterInsertNodeOnEdge);
    // Inner loops first: an enclosing loop that only reached the stop node through an inner loop
    // given an exit now has that exit as its own.
    list_Unit_r* loops = cfg_GetProcLoopOrderList(proc, 1);
    for (list_Unit_r* u = loops; u != nullptr; u = u->next) {
        void* head = cfg_GetLoopHead(list_GetRef(u));
        if (head != nullptr && !graph_IsNodeMarked(head, marker))
            cfo_EliminateLoopInfinity(&w, list_GetRef(u));
    }
    list_DeleteDir(loops, 0);

    if (wuq_GetProcState(proc, kProcStateBlackHole) && w.ret_node != nullptr)
        SeparateBlackHoleExits(&w);
    if (dug)
        cfg_DeleteTransformCorrector(graph, CFG_TRANSFORM_INSERT_NODE_ON_EDGE,
                                     dfa_CorrectDUGAfterInsertNodeOnEdge);
    graph_FreeMarker(graph, marker);
    return (int)w.changed;
}

int cfo_IsLoopInfinite(void* loop)
{
    list_Unit_r* exits = cfg_FindLoopExits(loop, 1);
    int infinite = 1;
    for (list_Unit_r* u = exits; u != nullptr && infinite; u = u->next)
        if (!cfg_IsEdgeFict(list_GetRef(u))) infinite = 0;
    list_DeleteDir(exits, 0);
    return infinite;
}
