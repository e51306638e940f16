// Exits and back edges of a loop, its pre-loop node and its post-loop nodes.
#include "cfg/cfg_loopborder.h"

#include "cfg/cfg_content.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_loop.h"
#include "cfg/cfg_looplist.h"
#include "cfg/cfg_loopnest.h"
#include "support/graph.h"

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

// A node belongs to the loop when its loop is the loop or nested in it.
static bool Belongs(void* node, void* loop)
{
    void* l = cfg_GetNodeLoop(node);
    return l != nullptr && cfg_IsLoopContainsLoop(loop, l);
}

void* cfg_FindLoopPreloop(void* loop, int empty)
{
    void* head = cfg_GetLoopHead(loop);
    if (head == nullptr) return nullptr;
    void* pre = nullptr;
    int entries = 0;
    for (void* e = cfg_GetNodeFirstPred(head); e != nullptr; e = cfg_GetNextPred(e))
        if (!cfg_IsEdgeBack(e)) {
            entries++;
            pre = cfg_GetEdgeSource(e);
        }
    if (entries != 1) return nullptr;
    cfg_NodeType_t kind = cfg_GetNodeType(pre);
    // VYQ_PENDING("final-scheduling pre-loop rule"): optional, a hyper node with a second
    // successor into a stop node qualifies only during irv7n final scheduling, which is not built;
    // until then a hyper node needs a single successor, the rule outside final scheduling.
    if (kind == CFG_NODE_HYPER) {
        void* first = cfg_GetNodeFirstSucc(pre);
        if (first == nullptr || cfg_GetNextSucc(first) != nullptr) return nullptr;
    } else if (kind != CFG_NODE_SIMPLE) {
        return nullptr;
    }
    if (empty && !cfg_IsNodeEmpty(pre)) return nullptr;
    return pre;
}

// The post-loop node an exit edge leads to, or null: a simple or return node (empty when asked)
// with the exit as its only incoming edge.
static void* PostloopOf(void* exit, int empty)
{
    void* t = cfg_GetEdgeTarget(exit);
    cfg_NodeType_t kind = cfg_GetNodeType(t);
    if (kind != CFG_NODE_SIMPLE && kind != CFG_NODE_RETURN) return nullptr;
    void* first = cfg_GetNodeFirstPred(t);
    if (first == nullptr || cfg_GetNextPred(first) != nullptr) return nullptr;
    if (empty && !cfg_IsNodeEmpty(t)) return nullptr;
    return t;
}

int cfg_FindLoopPostloops(void* loop, int empty, list_Unit_r* list)
{
    list_Unit_r* exits = cfg_FindLoopExits(loop, 1);
    int all = 1;
    for (list_Unit_r* u = exits; u != nullptr; u = u->next) {
        void* post = PostloopOf(list_GetRef(u), empty);
        if (post == nullptr) all = 0;
        if (list != nullptr) list_InsRefs(list, post, list_GetRef(u));
    }
    list_DeleteDir(exits, 0);
    return all;
}

int cfg_IsNodePostloop(void* node, void* loop, int empty)
{
    cfg_NodeType_t kind = cfg_GetNodeType(node);
    if (kind != CFG_NODE_IF && kind != CFG_NODE_SIMPLE && kind != CFG_NODE_RETURN) return 0;
    if (empty && !cfg_IsNodeEmpty(node)) return 0;
    void* first = cfg_GetNodeFirstPred(node);
    if (first == nullptr) return 0;
    if (loop == nullptr) {
        loop = cfg_GetNodeLoop(cfg_GetEdgeSource(first));
        for (void* e = cfg_GetNextPred(first); e != nullptr; e = cfg_GetNextPred(e)) {
            void* l = cfg_GetNodeLoop(cfg_GetEdgeSource(e));
            if (!cfg_IsEdgeBack(e) && cfg_IsLoopContainsLoop(l, loop)) loop = l;
        }
    }
    if (loop == nullptr || cfg_GetLoopOuterLoop(loop) == nullptr) return 0;
    void* own = cfg_GetNodeLoop(node);
    if (own == loop || !cfg_IsLoopContainsLoop(own, loop)) return 0;
    for (void* e = first; e != nullptr; e = cfg_GetNextPred(e))
        if (cfg_IsEdgeBack(e) || !Belongs(cfg_GetEdgeSource(e), loop)) return 0;
    return 1;
}

int cfg_IsEdgeLoopExit(void* edge, void* loop)
{
    if (cfg_GetLoopOuterLoop(loop) == nullptr) return 0;
    return Belongs(cfg_GetEdgeSource(edge), loop) && !Belongs(cfg_GetEdgeTarget(edge), loop);
}

int cfg_IsEdgeLoopBack(void* edge, void* loop)
{
    return cfg_IsEdgeBack(edge) && cfg_GetEdgeTarget(edge) == cfg_GetLoopHead(loop);
}
