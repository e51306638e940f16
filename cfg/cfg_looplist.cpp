// Loop lists, levels and subtree marks over the loop tree (edges lead from a loop to the loops
// nested directly in it).
#include "cfg/cfg_looplist.h"

#include <utility>
#include <vector>

#include "cfg/cfg_graph.h"
#include "cfg/cfg_loop.h"
#include "support/graph.h"
#include "support/pending.h"

static void* OuterLoop(void* loop)
{
    void* e = graph_GetNodeFirstEdgeInSpace(loop, GRAPH_DIR_PRED, CFG_SPACE_LOOP);
    return e != nullptr ? graph_GetEdgeNode(e, GRAPH_DIR_PRED) : nullptr;
}

int cfg_GetLoopLevel(void* loop)
{
    if (loop == nullptr) return -1;
    int level = 0;
    for (void* l = OuterLoop(loop); l != nullptr; l = OuterLoop(l))
        level++;
    return level;
}

// The deepest level of a loop without inner loops in the subtree, counting the loop as level.
static int GetMaxLoopLevelRec(void* loop, int level)
{
    std::vector<std::pair<void*, int>> stack{{loop, level}};
    int max = 0;
    while (!stack.empty()) {
        auto [l, d] = stack.back();
        stack.pop_back();
        void* e = graph_GetNodeFirstEdgeInSpace(l, GRAPH_DIR_SUCC, CFG_SPACE_LOOP);
        if (e == nullptr && d > max) max = d;
        for (; e != nullptr; e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC))
            stack.push_back({graph_GetEdgeNode(e, GRAPH_DIR_SUCC), d + 1});
    }
    return max;
}

int cfg_GetMaxLoopLevel(void* graph)
{
    void* tree = cfg_GetGraphLoopTree(graph);
    void* root = tree != nullptr ? cfg_GetLoopTreeRoot(tree) : nullptr;
    return root != nullptr ? GetMaxLoopLevelRec(root, 0) : 0;
}

int cfg_GetLoopMaxInnerLoopLevel(void* loop)
{
    return GetMaxLoopLevelRec(loop, 1);
}

void* cfg_MarkLoopSubTree(void* loop, unsigned marker)
{
    std::vector<void*> stack{loop};
    while (!stack.empty()) {
        void* l = stack.back();
        stack.pop_back();
        graph_MarkNode(l, marker);
        for (void* e = graph_GetNodeFirstEdgeInSpace(l, GRAPH_DIR_SUCC, CFG_SPACE_LOOP);
             e != nullptr; e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC))
            stack.push_back(graph_GetEdgeNode(e, GRAPH_DIR_SUCC));
    }
    return loop;
}

bool cfg_BeginLoopWalk(cfg_LoopWalk_r* walk, void* loop)
{
    void* head = cfg_GetLoopHead(loop);
    if (head == nullptr) return false;
    walk->graph = graph_GetNodeGraph(head);
    walk->tree = graph_GetNodeGraph(loop);
    walk->mark = graph_NewMarker(walk->graph);
    walk->loop_mark = graph_NewMarker(walk->tree);
    cfg_MarkLoopSubTree(loop, walk->loop_mark);
    walk->queue.assign(1, head);
    graph_MarkNode(head, walk->mark);
    return true;
}

bool cfg_IsNodeInLoopWalk(const cfg_LoopWalk_r* walk, void* node)
{
    void* loop = cfg_GetNodeLoop(node);
    return loop != nullptr && graph_IsNodeMarked(loop, walk->loop_mark);
}

void cfg_EndLoopWalk(cfg_LoopWalk_r* walk)
{
    graph_FreeMarker(walk->tree, walk->loop_mark);
    graph_FreeMarker(walk->graph, walk->mark);
}

list_Unit_r* cfg_MakeLoopNodeList(void* loop)
{
    cfg_LoopWalk_r w;
    if (!cfg_BeginLoopWalk(&w, loop)) return nullptr;
    list_Unit_r* result = nullptr;
    for (size_t i = 0; i < w.queue.size(); i++) {
        void* n = w.queue[i];
        result = list_InsRef(result, n);
        for (void* e = cfg_GetNodeFirstSucc(n); e != nullptr; e = cfg_GetNextSucc(e)) {
            void* d = cfg_GetEdgeTarget(e);
            if (graph_IsNodeMarked(d, w.mark)) continue;
            // A node outside the loop is marked too, so that it is never tested again.
            graph_MarkNode(d, w.mark);
            if (cfg_IsNodeInLoopWalk(&w, d)) w.queue.push_back(d);
        }
    }
    cfg_EndLoopWalk(&w);
    return result;
}

// Pre-order (the loop inserted before its nested loops) when flag is set, post-order otherwise;
// every insertion goes in front of the list built so far.
static list_Unit_r* AddLoopOrder(list_Unit_r* list, void* loop, int flag)
{
    if (flag) list = list_InsRef(list, loop);
    for (void* e = graph_GetNodeFirstEdgeInSpace(loop, GRAPH_DIR_SUCC, CFG_SPACE_LOOP);
         e != nullptr; e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC))
        list = AddLoopOrder(list, graph_GetEdgeNode(e, GRAPH_DIR_SUCC), flag);
    if (!flag) list = list_InsRef(list, loop);
    return list;
}

list_Unit_r* cfg_GetLoopOrderList(void* loop, int flag)
{
    return AddLoopOrder(nullptr, loop, flag);
}

list_Unit_r* cfg_GetProcLoopOrderList(void* proc, int flag)
{
    void* tree = cfg_GetProcLoopTree(proc);
    if (tree == nullptr) return nullptr;
    void* root = cfg_GetLoopTreeRoot(tree);
    if (root == nullptr) return nullptr;
    list_Unit_r* list = nullptr;
    for (void* e = graph_GetNodeFirstEdgeInSpace(root, GRAPH_DIR_SUCC, CFG_SPACE_LOOP);
         e != nullptr; e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC))
        list = AddLoopOrder(list, graph_GetEdgeNode(e, GRAPH_DIR_SUCC), flag);
    return list;
}

list_Unit_r* cfg_MakeLoopRPONodeList(void*, int)
{
    VYQ_PENDING("cfg_MakeLoopRPONodeList");
}
