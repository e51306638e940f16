// Loop nesting over the loop tree (edges lead from a loop to the loops nested directly in it).
#include "cfg/cfg_loopnest.h"

#include "cfg/cfg_content.h"
#include "cfg/cfg_graph.h"
#include "support/graph.h"

static void* OuterLoop(void* loop)
{
    void* e = graph_GetNodeFirstEdgeInSpace(loop, GRAPH_DIR_PRED, CFG_SPACE_LOOP);
    return e != nullptr ? graph_GetEdgeNode(e, GRAPH_DIR_PRED) : nullptr;
}

int cfg_IsLoopContainsLoop(void* a, void* b)
{
    if (a == nullptr || b == nullptr) return a == b;
    for (void* l = b; l != nullptr; l = OuterLoop(l))
        if (l == a) return 1;
    return 0;
}

void* cfg_FindCommonOuterLoop(void* a, void* b)
{
    if (a == b) return a;
    void* tree = graph_GetNodeGraph(a);
    unsigned mark = graph_NewMarker(tree);
    graph_MarkNode(a, mark);
    graph_MarkNode(b, mark);
    void* found = nullptr;
    // Climb both sides a step at a time, so that the walk is as long as the deeper side only; a
    // side that passed the root stays where it is.
    while (found == nullptr) {
        void* na = OuterLoop(a);
        if (na != nullptr) {
            if (graph_IsNodeMarked(na, mark)) {
                found = na;
                break;
            }
            graph_MarkNode(na, mark);
            a = na;
        }
        void* nb = OuterLoop(b);
        if (nb != nullptr) {
            if (graph_IsNodeMarked(nb, mark)) {
                found = nb;
                break;
            }
            graph_MarkNode(nb, mark);
            b = nb;
        }
        if (na == nullptr && nb == nullptr) break; // two trees: nothing in common
    }
    graph_FreeMarker(tree, mark);
    return found;
}

void* cfg_FindEdgeLoop(void* edge)
{
    void* a = cfg_GetNodeLoop(cfg_GetEdgeSource(edge));
    void* b = cfg_GetNodeLoop(cfg_GetEdgeTarget(edge));
    if (a == nullptr || b == nullptr) return nullptr;
    if (OuterLoop(a) == nullptr) return a;
    if (OuterLoop(b) == nullptr) return b;
    return cfg_FindCommonOuterLoop(a, b);
}

int cfg_IsEdgeBelongsToLoop(void* edge, void* loop)
{
    void* a = cfg_GetNodeLoop(cfg_GetEdgeSource(edge));
    void* b = cfg_GetNodeLoop(cfg_GetEdgeTarget(edge));
    return a != nullptr && b != nullptr && cfg_IsLoopContainsLoop(loop, a) &&
           cfg_IsLoopContainsLoop(loop, b);
}

int cfg_IsNodePreloop(void* node, int empty)
{
    cfg_NodeType_t kind = cfg_GetNodeType(node);
    void* first = cfg_GetNodeFirstSucc(node);
    if (first == nullptr) return 0;
    if (kind != CFG_NODE_SIMPLE && !(kind == CFG_NODE_HYPER && cfg_GetNextSucc(first) == nullptr))
        return 0;
    if (empty && !cfg_IsNodeEmpty(node)) return 0;
    void* head = cfg_GetEdgeTarget(first);
    int entries = 0;
    for (void* e = cfg_GetNodeFirstPred(head); e != nullptr; e = cfg_GetNextPred(e))
        if (!cfg_IsEdgeBack(e)) entries++;
    if (entries > 1) return 0;
    void* head_loop = cfg_GetNodeLoop(head);
    void* loop = cfg_GetNodeLoop(node);
    if (head_loop == nullptr || loop == head_loop) return 0;
    return cfg_IsLoopContainsLoop(loop, head_loop);
}

int cfg_IsNodeLoopExit(void* loop, void* node)
{
    for (void* e = cfg_GetNodeFirstSucc(node); e != nullptr; e = cfg_GetNextSucc(e)) {
        void* to = cfg_GetNodeLoop(cfg_GetEdgeTarget(e));
        if (to == nullptr || !cfg_IsLoopContainsLoop(loop, to)) return 1;
    }
    return 0;
}

int cfg_IsNodeLoopBack(void* loop, void* node)
{
    for (void* e = cfg_GetNodeFirstSucc(node); e != nullptr; e = cfg_GetNextSucc(e))
        if (cfg_IsEdgeBack(e) && cfg_GetNodeLoop(cfg_GetEdgeTarget(e)) == loop) return 1;
    return 0;
}
