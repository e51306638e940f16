// Numberings and orders. The walks keep explicit stacks in the order the recursive forms visit.
#include "cfg/cfg_order.h"

#include <algorithm>
#include <vector>

#include "cfg/cfg_loop.h"
#include "cfg/cfg_loopborder.h"
#include "irv7n/metair_level.h"
#include "support/graph_walk.h"
#include "support/ice.h"
#include "support/pending.h"
#include "support/state_register.h"
#include "wuq/wuq_block.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_oper.h"
#include "wuq/wuq_procoper.h"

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

list_Unit_r* cfg_FirstRPOUnit(void* graph, unsigned marker)
{
    void* start = cfg_GetGraphStart(graph);
    graph_MarkNode(start, marker);
    return list_InsRef(nullptr, start);
}

// Whether every predecessor over a non-back edge has been handed out.
static bool IsRPOReady(void* node, unsigned marker)
{
    for (void* e = cfg_GetNodeFirstPred(node); e != nullptr; e = cfg_GetNextPred(e))
        if (!cfg_IsEdgeBack(e) && !graph_IsNodeMarked(cfg_GetEdgeSource(e), marker)) return false;
    return true;
}

list_Unit_r* cfg_NextRPOUnit(list_Unit_r* unit, unsigned marker)
{
    for (void* e = NextForward(cfg_GetNodeFirstSucc(list_GetRef(unit))); e != nullptr;
         e = NextForward(cfg_GetNextSucc(e))) {
        void* t = cfg_GetEdgeTarget(e);
        if (graph_IsNodeMarked(t, marker) || !IsRPOReady(t, marker)) continue;
        graph_MarkNode(t, marker);
        list_InsRef(unit, t);
    }
    list_Unit_r* next = unit->next;
    // Only when the walk runs off the end does it go back to the nodes put in front; each of
    // them is passed once on the way back and then handed out, so the walk stays linear.
    list_Unit_r* first = nullptr;
    if (next == nullptr)
        for (list_Unit_r* u = unit->prev; u != nullptr; u = u->prev)
            first = u;
    list_RemoveDir(unit, 0);
    return next != nullptr ? next : first;
}

static void SetProcState(void* proc, int state, unsigned v)
{
    state_SetStateValue(((wuq_Proc_r*)proc)->states, state, v);
}

// Numbers the node's operations from its first to its last; returns the next free number.
static int NumberNodeOpers(void* node, int n)
{
    if (metair_IRType != VUSKO_IR_TYPE_WUQ) VYQ_PENDING("irv7n operation numbers");
    // The number slots live in the operation graph's node prefix: without that graph a number
    // would be written over whatever lies in front of the operation.
    VYQ_CHECK(wuq_IsProcOperGraph(cfg_GetGraphProc(cfg_GetNodeGraph(node))),
              "operation numbers without oper graph");
    wuq_Oper_r* last = wuq_AsOper(cfg_GetNodeLastOper(node));
    for (wuq_Oper_r* x = wuq_AsOper(cfg_GetNodeFirstOper(node)); x != nullptr; x = x->next) {
        wuq_SetOperCompactNum(x, n++);
        if (x == last) break;
    }
    return n;
}

int cfg_EnableProcCompactNumbering(void* proc, int first)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    int n = first;
    for (void* node = graph_GetFirstNode(p->cfg); node != nullptr; node = graph_GetNextNode(node))
        n = NumberNodeOpers(node, n);
    SetProcState(proc, CFG_PROC_STATE_OPER_NUMBERING, 1);
    p->next_compact_num = (uint32_t)n;
    return n;
}

void cfg_DisableProcCompactNumbering(void* proc)
{
    SetProcState(proc, CFG_PROC_STATE_OPER_NUMBERING, 0);
    ((wuq_Proc_r*)proc)->next_compact_num = 0;
}

int cfg_EnableNodeCompactNumbering(void* node, int first)
{
    void* proc = cfg_GetGraphProc(cfg_GetNodeGraph(node));
    int n = NumberNodeOpers(node, first);
    SetProcState(proc, CFG_PROC_STATE_NODE_OPER_NUMBERING, 1);
    ((wuq_Proc_r*)proc)->next_compact_num = (uint32_t)n;
    return n;
}

void cfg_DisableNodeCompactNumbering(void* node)
{
    void* proc = cfg_GetGraphProc(cfg_GetNodeGraph(node));
    SetProcState(proc, CFG_PROC_STATE_NODE_OPER_NUMBERING, 0);
    ((wuq_Proc_r*)proc)->next_compact_num = 0;
}

static bool IsBlockEnd(void* oper)
{
    if (metair_IRType != VUSKO_IR_TYPE_WUQ) VYQ_PENDING("irv7n block ends");
    return wuq_IsOperNameBlockEnd(wuq_GetOperName(oper));
}

int cfg_IsOperEarlierInNode(void* a, void* b)
{
    if (IsBlockEnd(a)) return 0;
    // The block end itself still counts as following a.
    for (wuq_Oper_r* x = wuq_AsOper(a); x != nullptr; x = x->next) {
        if (x == b) return 1;
        if (IsBlockEnd(x)) return 0;
    }
    return 0;
}

// The loop a walk along the edge numbers as a whole: the outermost real loop the edge enters
// when its target lies in another loop than its source; null otherwise.
static void* EnteredLoop(void* edge)
{
    void* from = cfg_GetNodeLoop(cfg_GetEdgeSource(edge));
    void* to = cfg_GetNodeLoop(cfg_GetEdgeTarget(edge));
    if (to == nullptr || to == from || cfg_GetLoopOuterLoop(to) == nullptr) return nullptr;
    return cfg_TestEdgeOnLoopEnter(edge, nullptr);
}

namespace {
// The exits of a loop numbered as a whole as the stated form finds them: every exit edge, by a
// walk over the loop's body. A nest pays the square of its depth; kept for graphs with a loop
// entered other than through its head.
struct BodyWalkExits {
    struct Cursor {
        list_Unit_r* all;
        list_Unit_r* next;
    };
    Cursor Begin(void* loop) const
    {
        list_Unit_r* all = cfg_FindLoopExits(loop, 1);
        return {all, all};
    }
    void* Next(Cursor& c) const
    {
        if (c.next == nullptr) return nullptr;
        void* e = list_GetRef(c.next);
        c.next = c.next->next;
        return e;
    }
    void End(Cursor& c) const { list_DeleteDir(c.all, 0); }
    void* Entered(void* edge) const { return EnteredLoop(edge); }
};
} // namespace

namespace {
// What the loop-based numbering asks of a graph whose loops are all entered through their heads,
// gathered in one pass: pre-order intervals of the loops (containment in constant time) and, for
// every loop, the exits that leave it for its outer loop in the order a walk over its body meets
// them. The walk numbers a loop only after its outer loop's exits have all been taken, so an
// exit that leaves the outer loop too always meets a marked node: only these own exits matter,
// and each edge is the own exit of one loop at most.
struct LoopFacts {
    std::vector<int> first, last, depth; // by loop number
    std::vector<void*> parent;
    std::vector<size_t> exitAt; // by loop number: the loop's own exits start here in exits
    std::vector<void*> exits;

    static size_t Slot(void* x) { return (size_t)graph_GetNodeNumber(x, GRAPH_NUM_NODE); }
    bool Contains(void* a, void* b) const
    {
        return first[Slot(a)] <= first[Slot(b)] && last[Slot(b)] <= last[Slot(a)];
    }
    // The loop the walk numbers as a whole on crossing the edge, or null.
    void* Entered(void* edge) const
    {
        void* to = cfg_GetNodeLoop(cfg_GetEdgeTarget(edge));
        if (parent[Slot(to)] == nullptr) return nullptr;
        return Contains(to, cfg_GetNodeLoop(cfg_GetEdgeSource(edge))) ? nullptr : to;
    }
    bool Build(void* graph);

    // The loop's own exits backwards, as the exit list built by insertion in front reads them.
    struct Cursor {
        size_t first, next;
    };
    Cursor Begin(void* loop) const { return {exitAt[Slot(loop)], exitAt[Slot(loop) + 1]}; }
    void* Next(Cursor& c) const
    {
        while (c.next > c.first)
            if (void* e = exits[--c.next]) return e;
        return nullptr;
    }
    void End(Cursor&) const {}
};

bool LoopFacts::Build(void* graph)
{
    void* tree = cfg_GetGraphLoopTree(graph);
    if (tree == nullptr) return false;
    size_t loops = 0;
    for (void* l = graph_GetFirstNode(tree); l != nullptr; l = graph_GetNextNode(l))
        loops = std::max(loops, Slot(l) + 1);
    first.assign(loops, -1);
    last.assign(loops, -1);
    depth.assign(loops, 0);
    parent.assign(loops, nullptr);
    std::vector<void*> order; // pre-order: every subtree one range
    std::vector<void*> stack{cfg_GetLoopTreeRoot(tree)};
    while (!stack.empty()) {
        void* l = stack.back();
        stack.pop_back();
        first[Slot(l)] = (int)order.size();
        order.push_back(l);
        for (void* e = graph_GetNodeFirstEdgeInSpace(l, GRAPH_DIR_SUCC, CFG_SPACE_LOOP);
             e != nullptr; e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC)) {
            void* c = graph_GetEdgeNode(e, GRAPH_DIR_SUCC);
            parent[Slot(c)] = l;
            depth[Slot(c)] = depth[Slot(l)] + 1;
            stack.push_back(c);
        }
    }
    for (size_t i = order.size(); i-- > 0;) {
        size_t k = Slot(order[i]);
        last[k] = std::max(last[k], first[k]);
        if (void* p = parent[k]) last[Slot(p)] = std::max(last[Slot(p)], last[k]);
    }

    // The graph's nodes by loop, and where each node's successor edges start in own.
    size_t nodes = 0;
    for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n)) {
        void* l = cfg_GetNodeLoop(n);
        if (l == nullptr || Slot(l) >= loops || first[Slot(l)] < 0) return false;
        nodes = std::max(nodes, Slot(n) + 1);
    }
    std::vector<size_t> byLoopAt(loops + 1, 0), succAt(nodes + 1, 0);
    for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n)) {
        byLoopAt[Slot(cfg_GetNodeLoop(n)) + 1]++;
        for (void* e = cfg_GetNodeFirstSucc(n); e != nullptr; e = cfg_GetNextSucc(e))
            succAt[Slot(n) + 1]++;
    }
    for (size_t i = 0; i < loops; i++)
        byLoopAt[i + 1] += byLoopAt[i];
    for (size_t i = 0; i < nodes; i++)
        succAt[i + 1] += succAt[i];
    std::vector<void*> byLoop(byLoopAt[loops]);
    {
        std::vector<size_t> fill(byLoopAt.begin(), byLoopAt.end() - 1);
        for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n))
            byLoop[fill[Slot(cfg_GetNodeLoop(n))]++] = n;
    }

    // Over the loops in pre-order, with the path from the root at hand: every edge entering a
    // loop must reach its head (else the walk may number a loop twice, and the stated form is
    // used), and every exit is the own exit of the loop just below the lowest common loop.
    std::vector<void*> own(succAt[nodes], nullptr);
    exitAt.assign(loops + 1, 0);
    std::vector<void*> path;
    for (void* x : order) {
        path.resize((size_t)depth[Slot(x)]);
        path.push_back(x);
        for (size_t i = byLoopAt[Slot(x)]; i < byLoopAt[Slot(x) + 1]; i++) {
            void* n = byLoop[i];
            size_t k = succAt[Slot(n)];
            for (void* e = cfg_GetNodeFirstSucc(n); e != nullptr; e = cfg_GetNextSucc(e), k++) {
                void* t = cfg_GetEdgeTarget(e);
                void* y = cfg_GetNodeLoop(t);
                if (Contains(x, y)) {
                    if (y != x && (parent[Slot(y)] != x || t != cfg_GetLoopHead(y))) return false;
                    continue;
                }
                int d;
                if (Contains(y, x)) {
                    d = depth[Slot(y)] + 1;
                } else {
                    void* p = parent[Slot(y)];
                    if (p == nullptr || !Contains(p, x) || t != cfg_GetLoopHead(y)) return false;
                    d = depth[Slot(y)];
                }
                own[k] = path[(size_t)d];
                exitAt[Slot(own[k]) + 1]++;
            }
        }
    }
    for (size_t i = 0; i < loops; i++)
        exitAt[i + 1] += exitAt[i];

    // The body walk of each outermost loop meets the nodes of every loop inside it in the order
    // that loop's own walk does (its nodes are reached only from its head and from each other),
    // so one walk per outermost loop orders the own exits of all loops.
    exits.assign(exitAt[loops], nullptr);
    std::vector<size_t> fill(exitAt.begin(), exitAt.end() - 1);
    unsigned mark = graph_NewMarker(graph);
    std::vector<void*> queue;
    void* root = cfg_GetLoopTreeRoot(tree);
    for (void* e = graph_GetNodeFirstEdgeInSpace(root, GRAPH_DIR_SUCC, CFG_SPACE_LOOP);
         e != nullptr; e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC)) {
        void* top = graph_GetEdgeNode(e, GRAPH_DIR_SUCC);
        void* head = cfg_GetLoopHead(top);
        if (head == nullptr) continue;
        queue.assign(1, head);
        graph_MarkNode(head, mark);
        for (size_t i = 0; i < queue.size(); i++) {
            void* n = queue[i];
            size_t k = succAt[Slot(n)];
            for (void* s = cfg_GetNodeFirstSucc(n); s != nullptr; s = cfg_GetNextSucc(s), k++) {
                if (own[k] != nullptr) exits[fill[Slot(own[k])]++] = s;
                void* t = cfg_GetEdgeTarget(s);
                if (!graph_IsNodeMarked(t, mark) && Contains(top, cfg_GetNodeLoop(t))) {
                    graph_MarkNode(t, mark);
                    queue.push_back(t);
                }
            }
        }
    }
    graph_FreeMarker(graph, mark);
    // Exits from nodes the walks never reach are no exits of any walk: their slots stay null.
    return true;
}
} // namespace

// The numbering itself: a depth-first walk in which a loop entered from outside is numbered as a
// whole, its exits (from the given source) first and then its head.
template <class Exits>
static int NumberLoopBased(void* graph, int base, graph_Numbering_t slot, const Exits& exits)
{
    int count = graph_GetNodesNumber(graph);
    int counter = base + count;
    unsigned mark = graph_NewMarker(graph);
    void* stop = cfg_GetGraphStop(graph);
    if (stop != nullptr) {
        graph_MarkNode(stop, mark);
        graph_SetNodeNumber(stop, slot, --counter);
    }
    // A node frame walks successor edges; a loop frame (node null) walks the loop's exits, then
    // visits the head.
    struct Frame {
        void* node;
        void* edge;
        void* loop;
        typename Exits::Cursor exits;
    };
    std::vector<Frame> stack;
    auto visit = [&](void* n) { stack.push_back({n, cfg_GetNodeFirstSucc(n), nullptr, {}}); };
    auto whole = [&](void* loop) {
        graph_MarkNode(cfg_GetLoopHead(loop), mark);
        stack.push_back({nullptr, nullptr, loop, exits.Begin(loop)});
    };
    void* start = cfg_GetGraphStart(graph);
    graph_MarkNode(start, mark);
    visit(start);
    while (!stack.empty()) {
        Frame& f = stack.back();
        void* e;
        if (f.node == nullptr) {
            e = exits.Next(f.exits);
            if (e == nullptr) {
                void* head = cfg_GetLoopHead(f.loop);
                exits.End(f.exits);
                stack.pop_back();
                visit(head);
                continue;
            }
        } else {
            e = f.edge;
            if (e == nullptr) {
                graph_SetNodeNumber(f.node, slot, --counter);
                stack.pop_back();
                continue;
            }
            f.edge = cfg_GetNextSucc(e);
        }
        void* t = cfg_GetEdgeTarget(e);
        if (graph_IsNodeMarked(t, mark)) continue;
        if (void* loop = exits.Entered(e)) {
            whole(loop);
        } else {
            graph_MarkNode(t, mark);
            visit(t);
        }
    }
    graph_FreeMarker(graph, mark);
    return count;
}

int cfg_LoopBasedRPOCLNumbering(void* graph, int base, graph_Numbering_t slot)
{
    if (slot == GRAPH_NUM_LIST_POSITION) slot = GRAPH_NUM_RPO;
    LoopFacts facts;
    if (facts.Build(graph)) return NumberLoopBased(graph, base, slot, facts);
    return NumberLoopBased(graph, base, slot, BodyWalkExits{});
}
