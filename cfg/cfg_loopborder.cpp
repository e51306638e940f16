// Exits and back edges of a loop.  Pre-loop and post-loop nodes wait for the loop optimiser's
// border walks.
#include "cfg/cfg_loopborder.h"

#include <vector>

#include "cfg/cfg_graph.h"
#include "cfg/cfg_loop.h"
#include "cfg/cfg_looplist.h"
#include "support/graph.h"
#include "support/pending.h"

list_Unit_r* cfg_FindLoopExits(void* loop, int edges)
{
    void* head = cfg_GetLoopHead(loop);
    if (cfg_GetLoopLevel(loop) <= 0 || head == nullptr) return nullptr;
    void* graph = graph_GetNodeGraph(head);
    void* tree = graph_GetNodeGraph(loop);
    unsigned mark = graph_NewMarker(graph);
    unsigned loop_mark = graph_NewMarker(tree);
    cfg_MarkLoopSubTree(loop, loop_mark);
    std::vector<void*> queue{head};
    graph_MarkNode(head, mark);
    list_Unit_r* result = nullptr;
    for (size_t i = 0; i < queue.size(); i++) {
        for (void* e = cfg_GetNodeFirstSucc(queue[i]); e != nullptr; e = cfg_GetNextSucc(e)) {
            void* d = cfg_GetEdgeTarget(e);
            void* dl = cfg_GetNodeLoop(d);
            if (dl != nullptr && graph_IsNodeMarked(dl, loop_mark)) {
                if (!graph_IsNodeMarked(d, mark)) {
                    graph_MarkNode(d, mark);
                    queue.push_back(d);
                }
            } else if (edges) {
                result = list_InsRef(result, e);
            } else if (!graph_IsNodeMarked(d, mark)) {
                graph_MarkNode(d, mark);
                result = list_InsRef(result, d);
            }
        }
    }
    graph_FreeMarker(tree, loop_mark);
    graph_FreeMarker(graph, mark);
    return result;
}

list_Unit_r* cfg_FindLoopBacks(void* loop, int edges)
{
    void* head = cfg_GetLoopHead(loop);
    if (head == nullptr) return nullptr;
    list_Unit_r* result = nullptr;
    for (void* e = cfg_GetNodeFirstPred(head); e != nullptr; e = cfg_GetNextPred(e)) {
        if (!cfg_IsEdgeBack(e)) continue;
        if (edges) {
            result = list_InsRef(result, e);
        } else {
            void* latch = cfg_GetEdgeSource(e);
            if (list_FindRef(result, latch) == nullptr) result = list_InsRef(result, latch);
        }
    }
    return result;
}

void* cfg_FindLoopPreloop(void*, int)
{
    VYQ_PENDING("cfg_FindLoopPreloop");
}

int cfg_FindLoopPostloops(void*, int, list_Unit_r*)
{
    VYQ_PENDING("cfg_FindLoopPostloops");
}

int cfg_IsNodePostloop(void*, void*, int)
{
    VYQ_PENDING("cfg_IsNodePostloop");
}

int cfg_IsEdgeLoopExit(void*, void*)
{
    VYQ_PENDING("cfg_IsEdgeLoopExit");
}

int cfg_IsEdgeLoopBack(void* edge, void* loop)
{
    return cfg_IsEdgeBack(edge) && cfg_GetEdgeTarget(edge) == cfg_GetLoopHead(loop);
}
