// The node-size phases: small simple nodes joined with their successors, then nodes over their
// size limits cut where the rest is worth a node of its own, and the trees rebuilt after.
#include <vector>

#include "cfg/cfg_delete.h"
#include "cfg/cfg_djgraph.h"
#include "cfg/cfg_dom.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_nodesizev7n.h"
#include "cfg/cfg_split.h"
#include "cfg/cfg_tree.h"
#include "cfg/cfo_phases.h"
#include "irv7n/metair_level.h"
#include "loops/lpo_phases.h"
#include "support/graph.h"
#include "wuq/wuq_duhandle.h"
#include "wuq/wuq_module.h"

static void* ProcGraph(void* proc)
{
    return ((wuq_Proc_r*)proc)->cfg;
}

// The def-use graph's edges would have to follow the operations a join or a split moves between
// nodes.
static bool HasDUGraph(void* proc)
{
    return wuq_GetProcState((wuq_Proc_r*)proc, WUQ_PROC_STATE_DU_GRAPH) != 0;
}

unsigned cfg_JoinNodesInProc(void* proc)
{
    void* graph = ProcGraph(proc);
    if (graph == nullptr) return 0;
    bool wuq = metair_IRType == VUSKO_IR_TYPE_WUQ;
    // VYQ_PENDING("dfa_ConvDU2DFBeforeJoinCFGNodes"): optional, with an irv7n def-use graph the
    // nodes stay apart, which keeps the graph's edges right.
    if (!wuq && HasDUGraph(proc)) return 0;
    int stop_at_call = wuq ? 1 : 0;
    unsigned changed = 0;
    for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n)) {
        if (cfg_GetNodeType(n) != CFG_NODE_SIMPLE) continue;
        // The joined successor leaves the node list; the walk goes on after the node itself.
        while (cfg_IsNodeJoinable(n, stop_at_call)) {
            cfg_JoinNode(n);
            changed = 1;
        }
    }
    return changed;
}

// Which of the trees and DJ graphs were valid before the phase: the edits drop a DJ graph they
// cannot correct, so what must be rebuilt is read before them.
struct Valid_r {
    bool dom, pdom, dj, rdj;
};

static Valid_r ValidStructures(void* graph)
{
    return {cfg_GetGraphState(graph, CFG_GRAPH_STATE_DOM) != 0,
            cfg_GetGraphState(graph, CFG_GRAPH_STATE_PDOM) != 0,
            cfg_GetGraphState(graph, CFG_GRAPH_STATE_DJ) != 0,
            cfg_GetGraphState(graph, CFG_GRAPH_STATE_RDJ) != 0};
}

// Whichever of the trees and DJ graphs was valid is built afresh; the reverse DJ graph is only
// dropped, as are the compact numbers and the loop dependence analysis the cuts made stale.
static void RebuildAfterResize(void* proc, void* graph, Valid_r was)
{
    if (was.dom) {
        cfg_ClearTree(graph, CFG_TREE_DOM);
        cfa_DominFast(graph);
    }
    if (was.dj) cfa_RebuildDJGraph(graph, CFG_DJ_GRAPH);
    if (was.pdom) {
        cfg_ClearTree(graph, CFG_TREE_PDOM);
        cfa_PDominFast(graph);
    }
    if (was.rdj) cfg_ClearDJGraph(graph, CFG_RDJ_GRAPH);
    graph_DisableCompactNumbering(graph);
    if (wuq_GetProcState((wuq_Proc_r*)proc, CFG_PROC_STATE_LDA)) lda_DeleteProcAnalysisInfo(proc);
}

unsigned cfg_CorrectGraphNodesSize(void* proc)
{
    void* graph = ProcGraph(proc);
    // Sizes are counted in irv7n operations: a wuq procedure has none to count yet.
    if (graph == nullptr || metair_IRType == VUSKO_IR_TYPE_WUQ) return 0;
    // The cuts turn the data-flow edges they cut into def-use edges where the graph is kept.
    void* callback = HasDUGraph(proc) ? (void*)cfg_SplitDUCallback : nullptr;
    cfg_SetNodeSizeLimits(graph, 0, 1);
    Valid_r was = ValidStructures(graph);
    unsigned changed = cfg_JoinNodesInProc(proc);
    // The limits are those of the joined graph whatever the cuts add.
    int count = graph_GetNodesNumber(graph);
    std::vector<void*> work;
    work.reserve((size_t)count);
    for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n))
        work.push_back(n);
    // A piece cut off may still be over its limit: it is visited in turn.
    for (size_t i = 0; i < work.size(); i++) {
        void* point = cfg_FindNodeSizeSplitPoint(work[i], count);
        if (point == nullptr) continue;
        work.push_back(cfg_SplitNodeByOper(work[i], point, callback, nullptr));
        changed = 1;
    }
    if (changed) RebuildAfterResize(proc, graph, was);
    return changed;
}
