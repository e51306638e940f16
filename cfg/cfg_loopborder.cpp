// Exits and back edges of a loop, its pre-loop node and its post-loop nodes.
#include "cfg/cfg_loopborder.h"

#include "cfg/cfg_content.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_loop.h"
#include "cfg/cfg_looplist.h"
#include "cfg/cfg_loopnest.h"
#include "cfg/cfg_set.h"
#include "cfg/cfg_delete.h"
#include "cfg/cfg_djgraph.h"
#include "cfg/cfg_tree.h"
#include "support/graph.h"
#include "support/ice.h"
#include "support/pending.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_oper.h"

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

// The backward walk from the head of an irreducible loop over its body: a node with a
// predecessor outside the body is entered. An explicit stack keeps the order of the recursive
// walk (a node's predecessor edges in list order, the node inserted after all of them).
static list_Unit_r* IrreducibleEnters(void* loop, int edges)
{
    cfg_LoopWalk_r w;
    if (!cfg_BeginLoopWalk(&w, loop)) return nullptr;
    cfg_TakeLoopWalkInfo();
    list_Unit_r* result = nullptr;
    struct Frame {
        void* node;
        void* edge; // the next predecessor edge to handle
        bool entered;
    };
    std::vector<Frame> stack{{w.queue[0], cfg_GetNodeFirstPred(w.queue[0]), false}};
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.edge == nullptr) {
            if (!edges && f.entered) result = list_InsRef(result, f.node);
            stack.pop_back();
            continue;
        }
        void* e = f.edge;
        f.edge = cfg_GetNextPred(e);
        void* s = cfg_GetEdgeSource(e);
        if (cfg_IsNodeInLoopWalk(&w, s)) {
            if (!graph_IsNodeMarked(s, w.mark)) {
                graph_MarkNode(s, w.mark);
                stack.push_back({s, cfg_GetNodeFirstPred(s), false});
            }
        } else {
            f.entered = true;
            if (edges) result = list_InsRef(result, e);
        }
    }
    cfg_ReleaseLoopWalkInfo();
    cfg_EndLoopWalk(&w);
    return result;
}

list_Unit_r* cfg_FindLoopEnters(void* loop, int edges)
{
    void* head = cfg_GetLoopHead(loop);
    if (head == nullptr || cfg_GetLoopOuterLoop(loop) == nullptr) return nullptr;
    if (!cfg_IsLoopReducible(loop)) return IrreducibleEnters(loop, edges);
    if (!edges) return list_InsRef(nullptr, head);
    list_Unit_r* result = nullptr;
    for (void* e = cfg_GetNodeFirstPred(head); e != nullptr; e = cfg_GetNextPred(e))
        if (!cfg_IsEdgeBack(e)) result = list_InsRef(result, e);
    return result;
}

// The only unit's reference of a chain, or null when it holds none or several; the chain is freed.
static void* TakeSingle(list_Unit_r* chain)
{
    void* only = chain != nullptr && chain->next == nullptr ? list_GetRef(chain) : nullptr;
    list_DeleteDir(chain, 0);
    return only;
}

void* cfg_FindLoopSingleEnter(void* loop)
{
    return TakeSingle(cfg_FindLoopEnters(loop, 1));
}

void* cfg_GetLoopSingleEnter(void* loop)
{
    void* head = cfg_GetLoopHead(loop);
    if (head == nullptr) return nullptr;
    for (void* e = cfg_GetNodeFirstPred(head); e != nullptr; e = cfg_GetNextPred(e))
        if (!Belongs(cfg_GetEdgeSource(e), loop)) return e;
    return nullptr;
}

int cfg_GetLoopNumExits(void* loop)
{
    list_Unit_r* exits = cfg_FindLoopExits(loop, 1);
    int n = 0;
    for (list_Unit_r* u = exits; u != nullptr; u = u->next)
        n++;
    list_DeleteDir(exits, 0);
    return n;
}

void* cfg_FindLoopSingleExit(void* loop)
{
    if (cfg_GetLoopOuterLoop(loop) == nullptr) return nullptr;
    list_Unit_r* body = cfg_MakeLoopNodeList(loop);
    void* only = nullptr;
    int n = 0;
    for (list_Unit_r* u = body; u != nullptr && n < 2; u = u->next)
        for (void* e = cfg_GetNodeFirstSucc(list_GetRef(u)); e != nullptr; e = cfg_GetNextSucc(e))
            if (!Belongs(cfg_GetEdgeTarget(e), loop)) {
                only = e;
                n++;
            }
    list_DeleteDir(body, 0);
    return n == 1 ? only : nullptr;
}

void* cfg_FindLoopUniqueSucc(void* loop, int* back)
{
    *back = 0;
    list_Unit_r* exits = cfg_FindLoopExits(loop, 1);
    void* common = nullptr;
    bool same = exits != nullptr;
    for (list_Unit_r* u = exits; u != nullptr; u = u->next) {
        void* last = nullptr;
        void* succ = cfg_FindNonEmptySucc2(list_GetRef(u), &last);
        if (last != nullptr && cfg_IsEdgeBack(last)) *back = 1;
        if (common == nullptr) common = succ;
        if (succ != common) same = false;
    }
    list_DeleteDir(exits, 0);
    return same ? common : nullptr;
}

void* cfg_FindLoopPostloop(void* loop)
{
    list_Unit_r* exits = cfg_FindLoopExits(loop, 1);
    void* common = exits != nullptr ? cfg_GetEdgeTarget(list_GetRef(exits)) : nullptr;
    for (list_Unit_r* u = exits; u != nullptr; u = u->next)
        if (cfg_GetEdgeTarget(list_GetRef(u)) != common) common = nullptr;
    list_DeleteDir(exits, 0);
    return common;
}

int cfg_GetLoopNumBackEdges(void* loop)
{
    void* head = cfg_GetLoopHead(loop);
    int n = 0;
    if (head != nullptr)
        for (void* e = cfg_GetNodeFirstPred(head); e != nullptr; e = cfg_GetNextPred(e))
            n += cfg_IsEdgeBack(e) != 0;
    return n;
}

void* cfg_GetLoopBackEdgesList(void* loop, list_Unit_r* list)
{
    void* head = cfg_GetLoopHead(loop);
    if (head != nullptr)
        for (void* e = cfg_GetNodeFirstPred(head); e != nullptr; e = cfg_GetNextPred(e))
            if (cfg_IsEdgeBack(e)) list_InsRef(list, e);
    return loop;
}

void* cfg_FindLoopBackEdge(void* loop)
{
    void* head = cfg_GetLoopHead(loop);
    if (head != nullptr)
        for (void* e = cfg_GetNodeFirstPred(head); e != nullptr; e = cfg_GetNextPred(e))
            if (cfg_IsEdgeBack(e)) return e;
    return nullptr;
}

void* cfg_FindLoopSingleBackEdge(void* loop)
{
    return cfg_GetLoopNumBackEdges(loop) == 1 ? cfg_FindLoopBackEdge(loop) : nullptr;
}

void* cfg_FindLoopTail(void* loop)
{
    void* head = cfg_GetLoopHead(loop);
    if (head == nullptr) return nullptr;
    void* tail = nullptr;
    for (void* e = cfg_GetNodeFirstPred(head); e != nullptr; e = cfg_GetNextPred(e)) {
        void* s = cfg_GetEdgeSource(e);
        if (!cfg_IsEdgeBack(e) || cfg_GetNodeLoop(s) != loop) continue;
        if (tail != nullptr && tail != s) return nullptr;
        tail = s;
    }
    return tail;
}

int cfg_IsEdgeLoopEnter(void* edge, void* loop)
{
    return !Belongs(cfg_GetEdgeSource(edge), loop) && Belongs(cfg_GetEdgeTarget(edge), loop);
}

// The loop on side's path just below the lowest loop holding both side and other (null: none
// holds both, the path runs past the root); *count gets the loops from side up to it. Null and
// 0 when side itself holds other. Levels are compared first, so the climb is as long as the
// deeper path only.
static void* BelowCommonLoop(void* side, void* other, int* count)
{
    int ls = cfg_GetLoopLevel(side), lo = cfg_GetLoopLevel(other);
    void* below = nullptr;
    int n = 0;
    for (; ls > lo; ls--, n++) {
        below = side;
        side = cfg_GetLoopOuterLoop(side);
    }
    for (; lo > ls; lo--)
        other = cfg_GetLoopOuterLoop(other);
    while (side != other) {
        below = side;
        n++;
        side = cfg_GetLoopOuterLoop(side);
        other = cfg_GetLoopOuterLoop(other);
    }
    if (count != nullptr) *count = n;
    return below;
}

void* cfg_TestEdgeOnLoopEnter(void* edge, int* count)
{
    return BelowCommonLoop(cfg_GetNodeLoop(cfg_GetEdgeTarget(edge)),
                           cfg_GetNodeLoop(cfg_GetEdgeSource(edge)), count);
}

void* cfg_TestEdgeOnLoopExit(void* edge, int* count)
{
    void* from = cfg_GetNodeLoop(cfg_GetEdgeSource(edge));
    void* to = cfg_GetNodeLoop(cfg_GetEdgeTarget(edge));
    if (from == nullptr) {
        if (count != nullptr) *count = 0;
        return nullptr;
    }
    // The root holds every node, so a target without a loop is taken as in the root.
    if (to == nullptr) {
        to = from;
        while (cfg_GetLoopOuterLoop(to) != nullptr)
            to = cfg_GetLoopOuterLoop(to);
    }
    return BelowCommonLoop(from, to, count);
}

void* cfg_TestNodeOnInnerLoop(void* node, void* loop)
{
    void* l = cfg_GetNodeLoop(node);
    if (l == loop) return nullptr;
    for (; l != nullptr; l = cfg_GetLoopOuterLoop(l))
        if (cfg_GetLoopOuterLoop(l) == loop) return l;
    return nullptr;
}

int cfg_IsNodeSimplePostloop(void* node, int empty)
{
    cfg_NodeType_t kind = cfg_GetNodeType(node);
    if (kind != CFG_NODE_SIMPLE && kind != CFG_NODE_RETURN) return 0;
    if (empty && !cfg_IsNodeEmpty(node)) return 0;
    void* first = cfg_GetNodeFirstPred(node);
    if (first == nullptr || cfg_GetNextPred(first) != nullptr) return 0;
    return !cfg_IsLoopContainsLoop(cfg_GetNodeLoop(cfg_GetEdgeSource(first)), cfg_GetNodeLoop(node));
}

void* cfg_MakeLoopPreloop(void* loop, int empty, int tree)
{
    void* pre = cfg_FindLoopPreloop(loop, empty);
    return pre != nullptr ? pre : cfg_MakeLoopPreloopForced(loop, tree);
}

void* cfg_MakeLoopPreloopForced(void* loop, int tree)
{
    void* head = cfg_GetLoopHead(loop);
    VYQ_CHECK(head != nullptr, "pre-loop node for a loop without head");
    // irv7n also moves the head's labels onto the new block, so that outside jumps reach it.
    if (!cfg_IsCurrentProcWUQ) VYQ_PENDING("irv7n_MoveLabelsBetweenOpers");
    hash_Table_r* set = cfg_NewSet();
    cfg_EdgeInfo_t info;
    cfg_InitEdgeInfo(&info, 0);
    info.move = 1;
    unsigned region_break = 0;
    for (void* e = cfg_GetNodeFirstPred(head); e != nullptr; e = cfg_GetNextPred(e))
        if (!cfg_IsEdgeBack(e)) {
            cfg_IncludeEdgeIntoSet(set, e, &info);
            region_break |= cfg_GetEdgeFlag(e, CFG_EDGE_FLAG_REGION_BREAK);
        }
    void* pre = cfg_IncludeEmptyNode(head, set, 1, nullptr);
    cfg_SetEdgeFlag(cfg_GetNodeFirstSucc(pre), CFG_EDGE_FLAG_REGION_BREAK, region_break != 0);
    void* graph = cfg_GetNodeGraph(head);
    if (tree && cfg_GetGraphState(graph, CFG_GRAPH_STATE_DOM)) {
        cfg_CorrectDOMAfterIEN(pre, head);
        // No incremental repair of the join edges exists; a fresh build on the repaired tree
        // gives the same graph.
        if (cfg_GetGraphState(graph, CFG_GRAPH_STATE_DJ)) {
            cfg_ClearDJGraph(graph, CFG_DJ_GRAPH);
            cfa_BuildDJGraph(graph, CFG_DJ_GRAPH);
        }
    }
    cfg_SetNodeLoop(pre, cfg_GetLoopOuterLoop(loop));
    cfg_SetNodeFlag(pre, CFG_NODE_FLAG_MARK11, cfg_GetNodeFlag(head, CFG_NODE_FLAG_MARK11) != 0);
    cfg_DeleteSet(set);
    // A procedure whose chain is relinked from the graph later keeps its operation order.
    if (!wuq_GetProcState(cfg_GetGraphProc(graph), CFG_PROC_STATE_RELINK)) {
        wuq_Oper_r* start = wuq_AsOper(cfg_GetNodeFirstOper(head));
        wuq_LinkOpers(start->prev, cfg_GetNodeFirstOper(pre));
        wuq_LinkOpers(cfg_GetNodeLastOper(pre), start);
    }
    return pre;
}
