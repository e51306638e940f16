// Numberings and orders. The walks keep explicit stacks in the order the recursive forms visit.
#include "cfg/cfg_order.h"

#include <vector>

#include "support/graph_walk.h"

int cfg_BaseNumbering(void* graph, graph_Dir_t dir, int base)
{
    void* root = dir == GRAPH_DIR_SUCC ? cfg_GetGraphStart(graph) : cfg_GetGraphStop(graph);
    if (root == nullptr) return 0;
    return graph_BaseNumberingInSpace(graph, root, dir, CFG_SPACE_CONTROL, base) - base;
}

int cfg_EnableRPONumbering(void* graph, graph_Dir_t dir, int base)
{
    if (graph_GetGraphRec(graph)->flags & GRAPH_FLAG_COMPACT) graph_DisableCompactNumbering(graph);
    int n = cfg_BaseNumbering(graph, dir, base);
    graph_EnableCompactNumbering(graph, GRAPH_NUM_RPO, base);
    return n;
}

namespace {
struct Frame {
    void* node;
    void* edge; // next successor edge to look at
};
void* NextForward(void* e)
{
    while (e != nullptr && cfg_IsEdgeBack(e))
        e = cfg_GetNextSucc(e);
    return e;
}
} // namespace

list_Unit_r* cfg_MakeGraphNodesRPOList(void* graph)
{
    void* start = cfg_GetGraphStart(graph);
    if (start == nullptr) return nullptr;
    unsigned mark = graph_NewMarker(graph);
    list_Unit_r* result = nullptr;
    graph_MarkNode(start, mark);
    std::vector<Frame> stack{{start, NextForward(cfg_GetNodeFirstSucc(start))}};
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.edge == nullptr) {
            result = list_InsRef(result, f.node);
            stack.pop_back();
            continue;
        }
        void* t = cfg_GetEdgeTarget(f.edge);
        f.edge = NextForward(cfg_GetNextSucc(f.edge));
        if (graph_IsNodeMarked(t, mark)) continue;
        graph_MarkNode(t, mark);
        stack.push_back({t, NextForward(cfg_GetNodeFirstSucc(t))});
    }
    graph_FreeMarker(graph, mark);
    return result;
}

list_Unit_r* cfg_MakeGraphNodesOrderList(void* graph)
{
    void* start = cfg_GetGraphStart(graph);
    if (start == nullptr) return nullptr;
    unsigned mark = graph_NewMarker(graph);
    list_Unit_r* result = nullptr;
    std::vector<Frame> stack;
    auto take = [&](void* n) {
        for (void* e = cfg_GetNodeFirstPred(n); e != nullptr; e = cfg_GetNextPred(e))
            if (!cfg_IsEdgeBack(e) && !graph_IsEdgeMarked(e, mark)) return;
        graph_MarkNode(n, mark);
        result = list_InsRef(result, n);
        stack.push_back({n, NextForward(cfg_GetNodeFirstSucc(n))});
    };
    take(start);
    while (!stack.empty()) {
        Frame& f = stack.back();
        void* e = f.edge;
        if (e == nullptr) {
            stack.pop_back();
            continue;
        }
        f.edge = NextForward(cfg_GetNextSucc(e));
        graph_MarkEdge(e, mark);
        take(cfg_GetEdgeTarget(e));
    }
    graph_FreeMarker(graph, mark);
    return result;
}
