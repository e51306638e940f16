// Numberings and orders. The walks keep explicit stacks in the order the recursive forms visit.
#include "cfg/cfg_order.h"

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

namespace {
// A frame of the loop-based numbering: a node whose successors are being visited, or a loop
// numbered as a whole whose exits are being visited before its head.
struct CLFrame {
    void* node;           // null for a loop frame
    void* edge;           // the next successor edge of the node
    void* loop;           // the loop of a loop frame
    list_Unit_r* exits;   // the loop's exit edges (freed when the frame ends)
    list_Unit_r* next;    // the next exit to look at
};
} // namespace

// The loop a walk along the edge numbers as a whole: the outermost real loop the edge enters
// when its target lies in another loop than its source; null otherwise.
static void* EnteredLoop(void* edge)
{
    void* from = cfg_GetNodeLoop(cfg_GetEdgeSource(edge));
    void* to = cfg_GetNodeLoop(cfg_GetEdgeTarget(edge));
    if (to == nullptr || to == from || cfg_GetLoopOuterLoop(to) == nullptr) return nullptr;
    return cfg_TestEdgeOnLoopEnter(edge, nullptr);
}

int cfg_LoopBasedRPOCLNumbering(void* graph, int base, graph_Numbering_t slot)
{
    if (slot == GRAPH_NUM_LIST_POSITION) slot = GRAPH_NUM_RPO;
    int count = graph_GetNodesNumber(graph);
    int counter = base + count;
    unsigned mark = graph_NewMarker(graph);
    void* stop = cfg_GetGraphStop(graph);
    if (stop != nullptr) {
        graph_MarkNode(stop, mark);
        graph_SetNodeNumber(stop, slot, --counter);
    }
    std::vector<CLFrame> stack;
    auto visit = [&](void* n) { stack.push_back({n, cfg_GetNodeFirstSucc(n), nullptr, nullptr, nullptr}); };
    auto whole = [&](void* loop) {
        graph_MarkNode(cfg_GetLoopHead(loop), mark);
        list_Unit_r* exits = cfg_FindLoopExits(loop, 1);
        stack.push_back({nullptr, nullptr, loop, exits, exits});
    };
    void* start = cfg_GetGraphStart(graph);
    graph_MarkNode(start, mark);
    visit(start);
    while (!stack.empty()) {
        CLFrame& f = stack.back();
        if (f.node == nullptr) {
            // A loop as a whole: its exits first, then its head.
            if (f.next == nullptr) {
                void* head = cfg_GetLoopHead(f.loop);
                list_DeleteDir(f.exits, 0);
                stack.pop_back();
                visit(head);
                continue;
            }
            void* x = list_GetRef(f.next);
            f.next = f.next->next;
            void* t = cfg_GetEdgeTarget(x);
            if (graph_IsNodeMarked(t, mark)) continue;
            void* inner = cfg_GetLoopOuterLoop(cfg_GetNodeLoop(t)) != nullptr
                              ? cfg_TestEdgeOnLoopEnter(x, nullptr)
                              : nullptr;
            if (inner != nullptr) {
                whole(inner);
            } else {
                graph_MarkNode(t, mark);
                visit(t);
            }
            continue;
        }
        void* e = f.edge;
        if (e == nullptr) {
            graph_SetNodeNumber(f.node, slot, --counter);
            stack.pop_back();
            continue;
        }
        f.edge = cfg_GetNextSucc(e);
        void* t = cfg_GetEdgeTarget(e);
        if (graph_IsNodeMarked(t, mark)) continue;
        if (void* loop = EnteredLoop(e)) {
            whole(loop);
        } else {
            graph_MarkNode(t, mark);
            visit(t);
        }
    }
    graph_FreeMarker(graph, mark);
    return count;
}
