// Link order and relinking. The numbering is a depth-first layout kept as a list of entries, each
// expanded where it stands: a node is followed by what its preferred successor reaches, then what
// its other successors reach, then, at a loop head, the exit targets of the outermost loop entered.
#include "cfg/cfg_link.h"

#include "cfg/cfg_branchv7n.h"
#include "cfg/cfg_build.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_loop.h"
#include "cfg/cfg_loopborder.h"
#include "cfg/cfg_looptree.h"
#include "cfg/cfg_operquery.h"
#include "cfg/cfg_unreach.h"
#include "irv7n/metair_level.h"
#include "support/graph.h"
#include "support/ice.h"
#include "support/state_register.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_oper.h"

#include <algorithm>
#include <vector>

static bool IsWUQ()
{
    return metair_IRType == 0;
}

// Of a hyper node without a fall edge, the exit whose destination most of its fall candidates
// lead to (the destination of the greatest node number on equal counts), among destinations not
// placed yet; null without candidates.
static void* HyperFallCandidate(void* node, unsigned marker)
{
    std::vector<void*> cands;
    for (void* e = cfg_GetNodeFirstSucc(node); e != nullptr; e = cfg_GetNextSucc(e))
        if (cfg_GetEdgeType(e) == CFG_EDGE_HYPER &&
            cfg_GetEdgeFlag(e, CFG_EDGE_FLAG_FALL_CANDIDATE) && !cfg_IsEdgeBack(e) &&
            cfg_IsIRV7NEdgeConvertible(e) && cfg_IsIRV7NEdgeConvertibleToFall(e) &&
            !graph_IsNodeMarked(cfg_GetEdgeTarget(e), marker))
            cands.insert(cands.begin(), e);
    auto num = [](void* e) { return graph_GetNodeNumber(cfg_GetEdgeTarget(e), GRAPH_NUM_NODE); };
    std::stable_sort(cands.begin(), cands.end(),
                     [&num](void* a, void* b) { return num(a) > num(b); });
    void* best = nullptr;
    size_t best_count = 0;
    for (size_t i = 0; i < cands.size();) {
        size_t j = i;
        while (j < cands.size() && cfg_GetEdgeTarget(cands[j]) == cfg_GetEdgeTarget(cands[i]))
            j++;
        if (j - i > best_count) {
            best_count = j - i;
            best = cands[i];
        }
        i = j;
    }
    return best;
}

// The successor edge whose destination should follow the node, or null.
static void* DefineNodeLinkSucc(void* node, unsigned marker)
{
    cfg_NodeType_t kind = cfg_GetNodeType(node);
    if (IsWUQ())
        return kind == CFG_NODE_IF ? cfg_FindSuccByPredctPatn(node, VUSKO_PREDCT_PATN_TRUE) : nullptr;
    switch (kind) {
    case CFG_NODE_START:
        for (void* e = cfg_GetNodeFirstSucc(node); e != nullptr; e = cfg_GetNextSucc(e))
            if (cfg_GetEdgeType(e) != CFG_EDGE_UCF && cfg_GetEdgeType(e) != CFG_EDGE_TMP) return e;
        return nullptr;
    case CFG_NODE_KIND9: {
        void* stop = cfg_GetGraphStop(cfg_GetNodeGraph(node));
        for (void* e = cfg_GetNodeFirstSucc(node); e != nullptr; e = cfg_GetNextSucc(e))
            if (cfg_GetEdgeTarget(e) == stop) return e;
        return nullptr;
    }
    case CFG_NODE_IF: {
        // A back edge as the fall-through would put the loop head after its latch.
        void* fall = nullptr;
        void* branch = cfg_ParseIRV7nIfNode(node, &fall);
        if (fall != nullptr && !cfg_IsEdgeBack(fall)) return fall;
        if (branch != nullptr && !cfg_IsEdgeBack(branch)) return branch;
        return nullptr;
    }
    case CFG_NODE_HYPER:
        if (void* fall = cfg_GetIRV7NOperCFGRef(cfg_GetNodeLastOper(node))) return fall;
        return HyperFallCandidate(node, marker);
    default:
        return nullptr;
    }
}

namespace {
struct Entry {
    void* node;
    void* edge; // the edge that reached the node
    bool placed;
    int prev, next;
};
} // namespace

int cfg_MakeLinkNumbering(void* graph)
{
    int count = graph_GetNodesNumber(graph);
    if (cfg_GetGraphLoopTree(graph) == nullptr) return count;
    unsigned marker = graph_NewMarker(graph);
    // The entries as a doubly linked list over a vector: insertion after the current entry and
    // removal are constant time however the layout grows.
    std::vector<Entry> list;
    list.push_back({cfg_GetGraphStart(graph), nullptr, false, -1, -1});
    auto insertAfter = [&list](int at, void* node, void* edge) {
        int i = (int)list.size();
        int next = list[(size_t)at].next;
        list.push_back({node, edge, false, at, next});
        list[(size_t)at].next = i;
        if (next >= 0) list[(size_t)next].prev = i;
        return i;
    };
    int cur = 0;
    while (cur >= 0) {
        Entry& en = list[(size_t)cur];
        void* node = en.node;
        if (graph_IsNodeMarked(node, marker)) {
            int prev = en.prev;
            if (!en.placed) {
                // An entry for a node placed elsewhere goes.
                if (prev >= 0) list[(size_t)prev].next = en.next;
                if (en.next >= 0) list[(size_t)en.next].prev = prev;
            }
            cur = prev;
            continue;
        }
        graph_MarkNode(node, marker);
        en.placed = true;
        void* reached_by = en.edge;
        void* link = DefineNodeLinkSucc(node, marker);
        int at = cur;
        if (link != nullptr) at = insertAfter(at, cfg_GetEdgeTarget(link), link);
        for (void* e = cfg_GetNodeFirstSucc(node); e != nullptr; e = cfg_GetNextSucc(e))
            if (e != link) at = insertAfter(at, cfg_GetEdgeTarget(e), e);
        if (cfg_IsNodeLoopHead(node) && reached_by != nullptr) {
            void* loop = cfg_GetNodeLoop(node);
            for (void* outer = cfg_GetLoopOuterLoop(loop);
                 outer != nullptr && cfg_IsEdgeLoopEnter(reached_by, outer);
                 outer = cfg_GetLoopOuterLoop(outer))
                loop = outer;
            list_Unit_r* exits = cfg_FindLoopExits(loop, 1);
            for (list_Unit_r* u = exits; u != nullptr; u = u->next) {
                void* e = list_GetRef(u);
                at = insertAfter(at, cfg_GetEdgeTarget(e), e);
            }
            list_DeleteDir(exits, 0);
        }
        cur = at;
    }
    // Nodes the start does not reach keep no number from an earlier layout.
    for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n))
        graph_SetNodeNumber(n, GRAPH_NUM_RPO, -1);
    int number = 0;
    for (int i = 0; i >= 0; i = list[(size_t)i].next)
        graph_SetNodeNumber(list[(size_t)i].node, GRAPH_NUM_RPO, number++);
    graph_FreeMarker(graph, marker);
    return count;
}

int cfg_SortOutEdgesBySucc(list_Unit_r* a, list_Unit_r* b)
{
    int na = graph_GetNodeNumber(cfg_GetEdgeTarget(list_GetRef(a)), GRAPH_NUM_NODE);
    int nb = graph_GetNodeNumber(cfg_GetEdgeTarget(list_GetRef(b)), GRAPH_NUM_NODE);
    if (na == nb) return 0;
    return na < nb ? 1 : -1;
}

void cfg_LinkWUQGraph(void* graph, void*)
{
    int n = cfg_MakeLinkNumbering(graph);
    graph_EnableCompactNumbering(graph, GRAPH_NUM_RPO, 0);
    void* stop = cfg_GetGraphStop(graph);
    void* prev = nullptr;
    for (int i = 0; i < n; i++) {
        void* node = graph_GetNodeByCompactNumber(graph, i);
        VYQ_CHECK(node != nullptr, "relinking a node without link number");
        if (node == stop) continue;
        if (prev == nullptr)
            wuq_LinkOpers(nullptr, cfg_GetNodeFirstOper(node));
        else
            wuq_LinkOpers(cfg_GetNodeLastOper(prev), cfg_GetNodeFirstOper(node));
        prev = node;
    }
    // The stop block ends the sequence whatever its number.
    if (stop != nullptr) {
        if (prev != nullptr)
            wuq_LinkOpers(cfg_GetNodeLastOper(prev), cfg_GetNodeFirstOper(stop));
        else
            wuq_LinkOpers(nullptr, cfg_GetNodeFirstOper(stop));
        wuq_LinkOpers(cfg_GetNodeLastOper(stop), nullptr);
    } else if (prev != nullptr) {
        wuq_LinkOpers(cfg_GetNodeLastOper(prev), nullptr);
    }
    graph_DisableCompactNumbering(graph);
}

void cfg_PrepareGraphForLink(void* graph)
{
    wuq_Proc_r* proc = (wuq_Proc_r*)cfg_GetGraphProc(graph);
    if (!wuq_GetProcState(proc, CFG_PROC_STATE_RELINK)) return;
    // Numbers left by an earlier layout would misorder the blocks: every node gets a fresh one.
    cfg_CollectGarbage(graph, nullptr);
    if (cfg_GetGraphLoopTree(graph) == nullptr) cfa_MakeLoopTreeHavlak(graph);
}

void cfg_LinkGraph(void* graph, void*)
{
    wuq_Proc_r* proc = (wuq_Proc_r*)cfg_GetGraphProc(graph);
    if (!wuq_GetProcState(proc, CFG_PROC_STATE_RELINK)) return;
    cfg_PrepareGraphForLink(graph);
    state_SetStateValue(proc->states, CFG_PROC_STATE_RELINK, 0);
    if (IsWUQ())
        cfg_LinkWUQGraph(graph, nullptr);
    else
        cfg_LinkIRV7NGraph(graph, nullptr);
}

void* cfg_PrepareWUQOperSequence(void* graph)
{
    wuq_Proc_r* proc = (wuq_Proc_r*)cfg_GetGraphProc(graph);
    if (wuq_GetProcState(proc, CFG_PROC_STATE_RELINK)) {
        if (cfg_GetGraphLoopTree(graph) == nullptr) cfa_MakeLoopTreeHavlak(graph);
        cfg_CollectGarbage(graph, nullptr);
        cfg_LinkWUQGraph(graph, nullptr);
    }
    return proc->start_oper;
}
