// Loop lists, levels and subtree marks over the loop tree (edges lead from a loop to the loops
// nested directly in it).
#include "cfg/cfg_looplist.h"

#include <utility>
#include <vector>

#include "cfg/cfg_graph.h"
#include "cfg/cfg_loop.h"
#include "cfg/cfg_loopnest.h"
#include "cfg/cfg_looptree.h"
#include "cfg/cfg_region.h"
#include "cfg/cfg_set.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/metair_level.h"
#include "support/graph.h"
#include "support/graph_walk.h"
#include "support/ice.h"
#include "wuq/wuq_block.h"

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
// every insertion goes in front of the list built so far. An explicit stack keeps nests ten
// thousand loops deep off the machine stack.
static list_Unit_r* AddLoopOrder(list_Unit_r* list, void* loop, int flag)
{
    struct Frame {
        void* loop;
        void* edge;
    };
    std::vector<Frame> stack;
    auto enter = [&](void* l) {
        if (flag) list = list_InsRef(list, l);
        stack.push_back({l, graph_GetNodeFirstEdgeInSpace(l, GRAPH_DIR_SUCC, CFG_SPACE_LOOP)});
    };
    enter(loop);
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.edge == nullptr) {
            if (!flag) list = list_InsRef(list, f.loop);
            stack.pop_back();
            continue;
        }
        void* c = graph_GetEdgeNode(f.edge, GRAPH_DIR_SUCC);
        f.edge = graph_GetEdgeNextInSpace(f.edge, GRAPH_DIR_SUCC);
        enter(c);
    }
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

// Every loop of the procedure's tree but the root, or only those without nested loops, each
// inserted at the front of a new headed list.
static list_Unit_r* ProcLoops(void* proc, bool innermost)
{
    list_Unit_r* list = list_New(nullptr);
    void* tree = cfg_GetProcLoopTree(proc);
    if (tree == nullptr) return list;
    for (void* l = graph_GetFirstNode(tree); l != nullptr; l = graph_GetNextNode(l)) {
        if (OuterLoop(l) == nullptr) continue;
        if (innermost &&
            graph_GetNodeFirstEdgeInSpace(l, GRAPH_DIR_SUCC, CFG_SPACE_LOOP) != nullptr)
            continue;
        list_InsRef(list, l);
    }
    return list;
}

list_Unit_r* cfg_GetProcLoopList(void* proc)
{
    return ProcLoops(proc, false);
}

list_Unit_r* cfg_GetProcInnermostLoopList(void* proc)
{
    return ProcLoops(proc, true);
}

static int HeadNumber(list_Unit_r* u)
{
    return graph_GetNodeNumber(cfg_GetLoopHead(list_GetRef(u)), GRAPH_NUM_RPO);
}

list_CmpRes_t cfg_CompareLoopOrderRPO(list_Unit_r* first, list_Unit_r* second)
{
    if (list_GetRef(first) == list_GetRef(second)) return 0;
    int a = HeadNumber(first), b = HeadNumber(second);
    return a < b ? -1 : a > b ? 1 : 0;
}

list_CmpRes_t cfg_CompareLoopOrderPO(list_Unit_r* first, list_Unit_r* second)
{
    return -cfg_CompareLoopOrderRPO(first, second);
}

// The heads' depth-first numbers are those of a numbering from the start node made now.
static list_Unit_r* SortedLoops(void* proc, bool innermost, list_CmpFunc_t cmp, const char* name)
{
    list_Unit_r* list = ProcLoops(proc, innermost);
    void* tree = cfg_GetProcLoopTree(proc);
    if (tree == nullptr) return list;
    void* graph = cfg_GetGraphLoopTree(tree);
    graph_BaseNumberingInSpace(graph, cfg_GetGraphStart(graph), GRAPH_DIR_SUCC, CFG_SPACE_CONTROL,
                               0);
    return list_SortInternal(list, 0, cmp, name);
}

list_Unit_r* cfg_GetProcLoopListSorted(void* proc)
{
    return SortedLoops(proc, false, cfg_CompareLoopOrderRPO, "cfg_CompareLoopOrderRPO");
}

list_Unit_r* cfg_GetProcInnermostLoopListSorted(void* proc)
{
    return SortedLoops(proc, true, cfg_CompareLoopOrderPO, "cfg_CompareLoopOrderPO");
}

list_Unit_r* cfg_GetSubloopList(void* loop, unsigned marker, list_Unit_r* list)
{
    std::vector<void*> stack{loop};
    std::vector<void*> inner;
    while (!stack.empty()) {
        void* l = stack.back();
        stack.pop_back();
        if (graph_IsNodeMarked(l, marker)) continue;
        graph_MarkNode(l, marker);
        list = list_InsRef(list, l);
        inner.clear();
        for (void* e = graph_GetNodeFirstEdgeInSpace(l, GRAPH_DIR_SUCC, CFG_SPACE_LOOP);
             e != nullptr; e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC))
            inner.push_back(graph_GetEdgeNode(e, GRAPH_DIR_SUCC));
        stack.insert(stack.end(), inner.rbegin(), inner.rend());
    }
    return list;
}

void cfg_ApplyForEachInnermostLoop(void* proc, cfg_InnermostLoopFunc_t func)
{
    void* tree = cfg_GetProcLoopTree(proc);
    if (tree == nullptr) return;
    unsigned done = graph_NewMarker(tree);
    // After every child handled the search starts again from the parent's first child, so the
    // function may add or remove loops as it goes.
    std::vector<void*> parents{cfg_GetLoopTreeRoot(tree)};
    while (!parents.empty()) {
        void* p = parents.back();
        void* child = nullptr;
        for (void* e = graph_GetNodeFirstEdgeInSpace(p, GRAPH_DIR_SUCC, CFG_SPACE_LOOP);
             e != nullptr; e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC)) {
            void* c = graph_GetEdgeNode(e, GRAPH_DIR_SUCC);
            if (!graph_IsNodeMarked(c, done)) {
                child = c;
                break;
            }
        }
        if (child == nullptr) {
            graph_MarkNode(p, done);
            parents.pop_back();
            continue;
        }
        if (graph_GetNodeFirstEdgeInSpace(child, GRAPH_DIR_SUCC, CFG_SPACE_LOOP) != nullptr) {
            parents.push_back(child);
            continue;
        }
        graph_MarkNode(child, done);
        func(child, proc, done);
    }
    graph_FreeMarker(tree, done);
}

static bool cfg_LoopWalkInfoBusy = false;

void cfg_TakeLoopWalkInfo()
{
    VYQ_CHECK(!cfg_LoopWalkInfoBusy, "nested loop walks");
    cfg_LoopWalkInfoBusy = true;
}

void cfg_ReleaseLoopWalkInfo()
{
    cfg_LoopWalkInfoBusy = false;
}

list_Unit_r* cfg_MakeLoopRPONodeList(void* loop, int all)
{
    void* head = cfg_GetLoopHead(loop);
    if (head == nullptr) return nullptr;
    cfg_TakeLoopWalkInfo();
    void* tree = graph_GetNodeGraph(loop);
    void* graph = cfg_GetGraphLoopTree(tree);
    cfg_LoopWalkInfo_t& w = cfg_LoopWalkInfo;
    w.cfg_marker = graph_NewMarker(graph);
    w.loop_marker = graph_NewMarker(tree);
    w.own_loop = loop;
    w.whole_subtree = all;
    w.list = nullptr;
    cfg_MarkLoopSubTree(loop, w.loop_marker);
    graph_MarkNode(head, w.cfg_marker);
    // The recursive visit unrolled: a frame per node on the walk, with its next edge.
    struct Frame {
        void* node;
        void* edge;
    };
    std::vector<Frame> stack{{head, cfg_GetNodeFirstSucc(head)}};
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.edge == nullptr) {
            void* n = f.node;
            stack.pop_back();
            if (n != head && (w.whole_subtree || cfg_GetNodeLoop(n) == w.own_loop))
                w.list = list_InsRef(w.list, n);
            continue;
        }
        void* d = cfg_GetEdgeTarget(f.edge);
        f.edge = cfg_GetNextSucc(f.edge);
        if (graph_IsNodeMarked(d, w.cfg_marker)) continue;
        graph_MarkNode(d, w.cfg_marker);
        void* l = cfg_GetNodeLoop(d);
        if (l == nullptr || !graph_IsNodeMarked(l, w.loop_marker)) continue;
        stack.push_back({d, cfg_GetNodeFirstSucc(d)});
    }
    list_Unit_r* result = list_InsRef(w.list, head);
    w.list = nullptr;
    graph_FreeMarker(tree, w.loop_marker);
    graph_FreeMarker(graph, w.cfg_marker);
    cfg_ReleaseLoopWalkInfo();
    return result;
}

list_Unit_r* cfg_MakeLoopNodeOrderList(void* loop)
{
    void* head = cfg_GetLoopHead(loop);
    if (head == nullptr) return nullptr;
    void* tree = graph_GetNodeGraph(loop);
    void* graph = cfg_GetGraphLoopTree(tree);
    unsigned mark = graph_NewMarker(graph);
    unsigned loopMark = graph_NewMarker(tree);
    cfg_MarkLoopSubTree(loop, loopMark);
    bool isRoot = OuterLoop(loop) == nullptr;
    auto belongs = [&](void* n) {
        void* l = cfg_GetNodeLoop(n);
        return l != nullptr && graph_IsNodeMarked(l, loopMark);
    };
    // Ready once every forward edge into it from inside the loop has been passed.
    auto ready = [&](void* n) {
        for (void* e = cfg_GetNodeFirstPred(n); e != nullptr; e = cfg_GetNextPred(e))
            if (!cfg_IsEdgeBack(e) && belongs(cfg_GetEdgeSource(e)) && !graph_IsEdgeMarked(e, mark))
                return false;
        return true;
    };
    list_Unit_r* result = nullptr;
    struct Frame {
        void* node;
        void* edge;
    };
    std::vector<Frame> stack;
    auto enter = [&](void* n) {
        if (!ready(n)) return;
        graph_MarkNode(n, mark);
        result = list_InsRef(result, n);
        stack.push_back({n, cfg_GetNodeFirstSucc(n)});
    };
    enter(head);
    while (!stack.empty()) {
        Frame& f = stack.back();
        void* e = f.edge;
        if (e == nullptr) {
            stack.pop_back();
            continue;
        }
        f.edge = cfg_GetNextSucc(e);
        if (cfg_IsEdgeBack(e)) continue;
        void* t = cfg_GetEdgeTarget(e);
        if (!isRoot && !belongs(t)) continue;
        graph_MarkEdge(e, mark);
        enter(t);
    }
    graph_FreeMarker(tree, loopMark);
    graph_FreeMarker(graph, mark);
    return result;
}

list_Unit_r* cfg_MakeLoopSubloopsList(void* loop, int self)
{
    list_Unit_r* result = self ? list_InsRef(nullptr, loop) : nullptr;
    std::vector<void*> stack;
    auto push = [&stack](void* l) {
        for (void* e = graph_GetNodeFirstEdgeInSpace(l, GRAPH_DIR_SUCC, CFG_SPACE_LOOP); e != nullptr;
             e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC))
            stack.push_back(graph_GetEdgeNode(e, GRAPH_DIR_SUCC));
    };
    push(loop);
    while (!stack.empty()) {
        void* c = stack.back();
        stack.pop_back();
        result = list_InsRef(result, c);
        push(c);
    }
    return result;
}

int cfg_GetLoopSuccsNumber(void* loop)
{
    return graph_GetNodeEdgesNumberInSpace(loop, GRAPH_DIR_SUCC, CFG_SPACE_LOOP);
}

int cfg_GetLoopNumNodes(void* loop)
{
    list_Unit_r* nodes = cfg_MakeLoopNodeList(loop);
    int n = 0;
    for (list_Unit_r* u = nodes; u != nullptr; u = u->next)
        n++;
    list_DeleteDir(nodes, 0);
    return n;
}

int cfg_IsLoopSingleNode(void* loop)
{
    void* head = cfg_GetLoopHead(loop);
    if (head == nullptr) return 0;
    if (OuterLoop(loop) == nullptr) {
        for (void* e = cfg_GetNodeFirstSucc(head); e != nullptr; e = cfg_GetNextSucc(e))
            if (!cfg_IsEdgeBack(e)) return 0;
        return 1;
    }
    for (void* e = cfg_GetNodeFirstSucc(head); e != nullptr; e = cfg_GetNextSucc(e)) {
        if (cfg_IsEdgeBack(e)) continue;
        void* l = cfg_GetNodeLoop(cfg_GetEdgeTarget(e));
        if (l != nullptr && cfg_IsLoopContainsLoop(loop, l)) return 0;
    }
    return 1;
}

hash_Table_r* cfg_IncludeLoopNodesIntoSet(hash_Table_r* set, void* loop)
{
    if (set == nullptr) set = cfg_NewSet();
    cfg_LoopWalk_r w;
    if (!cfg_BeginLoopWalk(&w, loop)) return set;
    cfg_TakeLoopWalkInfo();
    std::vector<void*> stack{w.queue[0]};
    while (!stack.empty()) {
        void* n = stack.back();
        stack.pop_back();
        hash_AddRef(set, n, nullptr);
        for (void* e = cfg_GetNodeFirstSucc(n); e != nullptr; e = cfg_GetNextSucc(e)) {
            void* d = cfg_GetEdgeTarget(e);
            if (graph_IsNodeMarked(d, w.mark)) continue;
            graph_MarkNode(d, w.mark);
            if (cfg_IsNodeInLoopWalk(&w, d)) stack.push_back(d);
        }
    }
    cfg_ReleaseLoopWalkInfo();
    cfg_EndLoopWalk(&w);
    return set;
}

list_Unit_r* cfg_FindLoopInnerLoops(void* loop)
{
    // The same order as the chain of cfa_MakeLoopList; each insertion goes to the header's front,
    // so the chain is copied from its last unit.
    list_Unit_r* list = list_New(nullptr);
    list_Unit_r* chain = cfa_MakeLoopList(loop, 0);
    list_Unit_r* last = chain;
    while (last != nullptr && last->next != nullptr)
        last = last->next;
    for (list_Unit_r* u = last; u != nullptr; u = u->prev)
        list_InsRef(list, list_GetRef(u));
    list_DeleteDir(chain, 0);
    return list;
}

// The operation before x in its chain; the two IRs keep their links in different words.
static void* PrevOper(void* x)
{
    if (metair_IRType != VUSKO_IR_TYPE_WUQ) return ((irv7n_Oper_r*)x)->prev;
    return wuq_AsOper(x)->prev;
}

list_Unit_r* cfg_MakeNodeOpersList(void* node)
{
    void* start = cfg_GetNodeFirstOper(node);
    list_Unit_r* result = nullptr;
    for (void* x = PrevOper(cfg_GetNodeLastOper(node)); x != nullptr && x != start; x = PrevOper(x))
        result = list_InsRef(result, x);
    return result;
}

list_Unit_r* cfg_AddNodeOpersToList(void* node, list_Unit_r* first)
{
    void* start = cfg_GetNodeFirstOper(node);
    for (void* x = cfg_GetNodeLastOper(node); x != nullptr; x = PrevOper(x)) {
        first = list_InsRef(first, x);
        if (x == start) break;
    }
    return first;
}

list_Unit_r* cfg_MakeLoopOpersList(void* loop)
{
    list_Unit_r* result = nullptr;
    list_Unit_r* order = cfg_MakeLoopNodeOrderList(loop);
    while (order != nullptr) {
        list_Unit_r* next = order->next;
        // Cut the unit off on both sides: deleting a unit cuts its list before it, and a stale
        // link would reach into the result once the pool hands the unit out again.
        if (next != nullptr) next->prev = nullptr;
        order->next = nullptr;
        void* node = list_GetRef(order);
        list_DeleteDir(order, 0);
        result = cfg_AddNodeOpersToList(node, result);
        order = next;
    }
    return result;
}

int cfg_GetNodeOpersCount(void* node, int bounds)
{
    void* start = cfg_GetNodeFirstOper(node);
    int n = 0;
    for (void* x = PrevOper(cfg_GetNodeLastOper(node)); x != nullptr && x != start; x = PrevOper(x))
        n++;
    return bounds ? n + 2 : n;
}

int cfg_GetLoopOpersCount(void* loop, int bounds)
{
    list_Unit_r* nodes = cfg_MakeLoopNodeList(loop);
    int n = 0;
    for (list_Unit_r* u = nodes; u != nullptr; u = u->next)
        n += cfg_GetNodeOpersCount(list_GetRef(u), bounds);
    list_DeleteDir(nodes, 0);
    return n;
}

int cfg_IsLoopContainsSwitch(void* loop)
{
    list_Unit_r* nodes = cfg_MakeLoopNodeList(loop);
    int found = 0;
    for (list_Unit_r* u = nodes; u != nullptr && !found; u = u->next)
        found = cfg_IsNodeContainsSwitch(list_GetRef(u));
    list_DeleteDir(nodes, 0);
    return found;
}

int cfg_IsOperBelongsToLoop(void* oper, void* loop)
{
    void* node = metair_IRType != VUSKO_IR_TYPE_WUQ ? ((irv7n_Oper_r*)oper)->block
                                                    : wuq_AsOper(wuq_GetBlockBeg(oper))->cls;
    void* own = node != nullptr ? cfg_GetNodeLoop(node) : nullptr;
    return own != nullptr && cfg_IsLoopContainsLoop(loop, own);
}
