// Exits and back edges of a loop.  Pre-loop and post-loop nodes wait for the loop optimiser's
// border walks.
#include "cfg/cfg_loopborder.h"

#include "cfg/cfg_graph.h"
#include "cfg/cfg_loop.h"
#include "cfg/cfg_looplist.h"
#include "support/graph.h"
#include "support/pending.h"

list_Unit_r* cfg_FindLoopExits(void* loop, int edges)
{
    if (cfg_GetLoopLevel(loop) <= 0) return nullptr;
    cfg_LoopWalk_r w;
    if (!cfg_BeginLoopWalk(&w, loop)) return nullptr;
    list_Unit_r* result = nullptr;
    for (size_t i = 0; i < w.queue.size(); i++) {
        for (void* e = cfg_GetNodeFirstSucc(w.queue[i]); e != nullptr; e = cfg_GetNextSucc(e)) {
            void* d = cfg_GetEdgeTarget(e);
            if (cfg_IsNodeInLoopWalk(&w, d)) {
                if (!graph_IsNodeMarked(d, w.mark)) {
                    graph_MarkNode(d, w.mark);
                    w.queue.push_back(d);
                }
            } else if (edges) {
                result = list_InsRef(result, e);
            } else if (!graph_IsNodeMarked(d, w.mark)) {
                graph_MarkNode(d, w.mark);
                result = list_InsRef(result, d);
            }
        }
    }
    cfg_EndLoopWalk(&w);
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
