// Loop-tree correction, loop properties and linear coding. Walks keep explicit stacks in the
// order of the recursive forms, so neither a long graph nor a deep nest needs a deep stack.
#include "cfg/cfg_loopcorrect.h"

#include <algorithm>
#include <vector>

#include "cfg/cfg_contentv7n.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_loop.h"
#include "cfg/cfg_looplist.h"
#include "cfg/cfg_loopnest.h"
#include "cfg/cfg_looptree.h"
#include "support/array.h"
#include "support/graph.h"
#include "support/graph_walk.h"
#include "irv7n/metair_level.h"
#include "support/hash.h"
#include "wuq/wuq_module.h"

static void InnerLoops(void* loop, std::vector<void*>* out)
{
    out->clear();
    for (void* e = graph_GetNodeFirstEdgeInSpace(loop, GRAPH_DIR_SUCC, CFG_SPACE_LOOP);
         e != nullptr; e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC))
        out->push_back(graph_GetEdgeNode(e, GRAPH_DIR_SUCC));
}

// ---- Correction --------------------------------------------------------------------------------

// The loops whose heads the loop's body holds, in the order of an inner-loop list (the last
// found first); *reducible tells whether the body is entered only through the head. The body of
// an irreducible loop is what reaches a latch without passing the head and what the head reaches
// without leaving the loop by a back edge.
static std::vector<void*> FindInnerLoops(void* loop, unsigned* reducible)
{
    std::vector<void*> found;
    *reducible = 1;
    if (cfg_GetLoopOuterLoop(loop) == nullptr) {
        list_Unit_r* all = cfa_MakeLoopList(loop, 0);
        for (list_Unit_r* u = all; u != nullptr; u = u->next)
            found.push_back(list_GetRef(u));
        list_DeleteDir(all, 0);
        return found;
    }
    void* head = cfg_GetLoopHead(loop);
    void* graph = cfg_GetNodeGraph(head);
    std::vector<void*> stack;
    unsigned m = graph_NewMarker(graph);
    graph_MarkNode(head, m);
    cfa_CurrentLoopIsReducible = 1;
    for (void* b = cfg_GetNodeFirstPred(head); b != nullptr && cfa_CurrentLoopIsReducible;
         b = cfg_GetNextPred(b)) {
        if (!cfg_IsEdgeBack(b)) continue;
        stack.assign(1, cfg_GetEdgeSource(b));
        while (!stack.empty()) {
            void* n = stack.back();
            stack.pop_back();
            if (graph_IsNodeMarked(n, m)) continue;
            graph_MarkNode(n, m);
            if (cfg_GetNodeType(n) == CFG_NODE_START) {
                cfa_CurrentLoopIsReducible = 0;
                found.clear();
                break;
            }
            if (cfg_IsNodeLoopHead(n)) found.push_back(cfg_GetNodeLoop(n));
            // Pushed in reverse so the first predecessor is walked first.
            size_t at = stack.size();
            for (void* e = cfg_GetNodeFirstPred(n); e != nullptr; e = cfg_GetNextPred(e))
                stack.push_back(cfg_GetEdgeSource(e));
            std::reverse(stack.begin() + (long)at, stack.end());
        }
    }
    graph_FreeMarker(graph, m);
    *reducible = cfa_CurrentLoopIsReducible;
    if (*reducible) {
        std::reverse(found.begin(), found.end());
        return found;
    }
    unsigned r = graph_NewMarker(graph);
    unsigned d = graph_NewMarker(graph);
    graph_MarkNode(head, r);
    stack.assign(1, head);
    while (!stack.empty()) {
        void* n = stack.back();
        stack.pop_back();
        for (void* e = cfg_GetNodeFirstSucc(n); e != nullptr; e = cfg_GetNextSucc(e)) {
            void* t = cfg_GetEdgeTarget(e);
            if (graph_IsNodeMarked(t, r)) continue;
            if (cfg_IsEdgeBack(e)) {
                void* tl = cfg_GetNodeLoop(t);
                if (tl != loop && (tl == nullptr || !cfg_IsLoopContainsLoop(loop, tl))) continue;
            }
            graph_MarkNode(t, r);
            stack.push_back(t);
        }
    }
    graph_MarkNode(head, d);
    for (void* b = cfg_GetNodeFirstPred(head); b != nullptr; b = cfg_GetNextPred(b)) {
        if (!cfg_IsEdgeBack(b)) continue;
        stack.assign(1, cfg_GetEdgeSource(b));
        while (!stack.empty()) {
            void* n = stack.back();
            stack.pop_back();
            if (!graph_IsNodeMarked(n, r) || graph_IsNodeMarked(n, d)) continue;
            graph_MarkNode(n, d);
            if (cfg_IsNodeLoopHead(n)) found.push_back(cfg_GetNodeLoop(n));
            size_t at = stack.size();
            for (void* e = cfg_GetNodeFirstPred(n); e != nullptr; e = cfg_GetNextPred(e))
                stack.push_back(cfg_GetEdgeSource(e));
            std::reverse(stack.begin() + (long)at, stack.end());
        }
    }
    graph_FreeMarker(graph, d);
    graph_FreeMarker(graph, r);
    std::reverse(found.begin(), found.end());
    return found;
}

void cfa_CorrectLoopSubTree(void* loop)
{
    void* tree = graph_GetNodeGraph(loop);
    graph_BeginTraceEvent(tree, "Correct loop tree");
    unsigned visited = graph_NewMarker(tree);
    unsigned placed = graph_NewMarker(tree);
    // Each frame: a loop, its inner-loop list and how far the walk into that list has gone.
    struct Frame {
        void* loop;
        std::vector<void*> inner;
        size_t next;
    };
    std::vector<Frame> stack;
    auto enter = [&](void* l) {
        if (graph_IsNodeMarked(l, visited)) return;
        graph_MarkNode(l, visited);
        unsigned reducible;
        std::vector<void*> inner = FindInnerLoops(l, &reducible);
        cfg_SetLoopReducible(l, reducible);
        if (inner.empty()) return;
        stack.push_back({l, std::move(inner), 0});
    };
    enter(loop);
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next < f.inner.size()) {
            enter(f.inner[f.next++]);
            continue;
        }
        // The loops of the list not placed deeper down are this loop's children.
        for (void* i : f.inner)
            if (!graph_IsNodeMarked(i, placed)) {
                graph_MarkNode(i, placed);
                cfg_SetLoopOuterLoop(i, f.loop);
            }
        stack.pop_back();
    }
    graph_FreeMarker(tree, placed);
    graph_FreeMarker(tree, visited);
    graph_EndTraceEvent(tree);
}

void cfa_CorrectLoopTree(void* tree)
{
    cfa_CorrectLoopSubTree(cfg_GetLoopTreeRoot(tree));
}

void cfa_DefineInnerLoopBody(void* inner, void* outer, unsigned flag)
{
    void* tree = graph_GetNodeGraph(inner);
    if (cfg_GetLoopOuterLoop(inner) != outer) cfg_SetLoopOuterLoop(inner, outer);
    std::vector<void*> children;
    if (flag) {
        InnerLoops(inner, &children);
        for (void* c : children)
            cfg_SetLoopOuterLoop(c, outer);
    }
    void* h = cfg_GetLoopHead(inner);
    void* g = cfg_GetLoopHead(outer);
    void* graph = cfg_GetNodeGraph(h);
    unsigned s = graph_NewMarker(tree);
    cfg_MarkLoopSubTree(outer, s);
    unsigned a = graph_NewMarker(graph);
    unsigned b = graph_NewMarker(graph);
    auto inOuter = [&](void* n) {
        void* l = cfg_GetNodeLoop(n);
        return l != nullptr && graph_IsNodeMarked(l, s);
    };
    unsigned reducible = 1;
    graph_MarkNode(h, a);
    std::vector<void*> stack;
    for (void* e = cfg_GetNodeFirstPred(h); e != nullptr; e = cfg_GetNextPred(e)) {
        if (!cfg_IsEdgeBack(e)) continue;
        stack.assign(1, cfg_GetEdgeSource(e));
        while (!stack.empty()) {
            void* n = stack.back();
            stack.pop_back();
            if (graph_IsNodeMarked(n, a)) continue;
            graph_MarkNode(n, a);
            if (n == g || !inOuter(n)) {
                reducible = 0;
                continue;
            }
            for (void* p = cfg_GetNodeFirstPred(n); p != nullptr; p = cfg_GetNextPred(p))
                stack.push_back(cfg_GetEdgeSource(p));
        }
    }
    cfg_SetLoopReducible(inner, reducible);
    graph_MarkNode(h, b);
    stack.assign(1, h);
    while (!stack.empty()) {
        void* n = stack.back();
        stack.pop_back();
        void* l = cfg_GetNodeLoop(n);
        if (l == outer) {
            cfg_SetNodeLoop(n, inner);
        } else if (cfg_IsNodeLoopHead(n) && l != inner && l != nullptr &&
                   cfg_GetLoopOuterLoop(l) == outer) {
            cfg_SetLoopOuterLoop(l, inner);
        }
        for (void* e = cfg_GetNodeFirstSucc(n); e != nullptr; e = cfg_GetNextSucc(e)) {
            void* t = cfg_GetEdgeTarget(e);
            if (!graph_IsNodeMarked(t, a) || graph_IsNodeMarked(t, b)) continue;
            graph_MarkNode(t, b);
            stack.push_back(t);
        }
    }
    if (flag && g != nullptr) {
        unsigned a2 = graph_DeriveMarker(a, graph);
        graph_MarkNode(g, a2);
        for (void* e = cfg_GetNodeFirstPred(g); e != nullptr; e = cfg_GetNextPred(e)) {
            if (!cfg_IsEdgeBack(e)) continue;
            stack.assign(1, cfg_GetEdgeSource(e));
            while (!stack.empty()) {
                void* n = stack.back();
                stack.pop_back();
                if (graph_IsNodeMarked(n, a2)) continue;
                graph_MarkNode(n, a2);
                if (!inOuter(n)) continue;
                if (cfg_GetNodeLoop(n) == inner && !graph_IsNodeMarked(n, b))
                    cfg_SetNodeLoop(n, outer);
                for (void* p = cfg_GetNodeFirstPred(n); p != nullptr; p = cfg_GetNextPred(p))
                    stack.push_back(cfg_GetEdgeSource(p));
            }
        }
    }
    graph_FreeMarker(graph, b);
    graph_FreeMarker(graph, a);
    graph_FreeMarker(tree, s);
}

// ---- Properties --------------------------------------------------------------------------------

unsigned cfa_DefineLoopProperties(void* loop, unsigned mask)
{
    if (mask == 0 || cfg_GetLoopOuterLoop(loop) == nullptr) return 0;
    unsigned flags = 0;
    if (graph_GetNodeFirstEdgeInSpace(loop, GRAPH_DIR_SUCC, CFG_SPACE_LOOP) != nullptr)
        flags |= CFA_LOOP_PROP_NESTED;
    if (!cfg_IsLoopReducible(loop)) flags |= CFA_LOOP_PROP_IRREDUCIBLE;
    void* proc = cfg_GetGraphProc(graph_GetNodeGraph(loop));
    if ((mask & (CFA_LOOP_PROP_GLOBAL_ENTRY | CFA_LOOP_PROP_KIND8_EDGE)) != 0 && proc != nullptr &&
        wuq_GetProcState(proc, CFG_PROC_STATE_GLOBAL_ENTRIES)) {
        unsigned add = 0;
        list_Unit_r* nodes = cfg_MakeLoopNodeList(loop);
        for (list_Unit_r* u = nodes; u != nullptr; u = u->next) {
            void* n = list_GetRef(u);
            if (cfg_IsNodeGlobalEntry(n))
                add |= CFA_LOOP_PROP_IRREDUCIBLE | CFA_LOOP_PROP_GLOBAL_ENTRY;
            for (void* e = cfg_GetNodeFirstSucc(n); e != nullptr; e = cfg_GetNextSucc(e))
                if (cfg_GetEdgeType(e) == CFG_EDGE_KIND8) add |= CFA_LOOP_PROP_KIND8_EDGE;
        }
        list_DeleteDir(nodes, 0);
        flags |= add & mask;
    }
    if ((mask & 0x3f0u) == 0) return mask & flags;
    list_Unit_r* nodes = cfg_MakeLoopNodeList(loop);
    for (list_Unit_r* u = nodes; u != nullptr; u = u->next) {
        void* n = list_GetRef(u);
        if (cfg_GetNodeType(n) == CFG_NODE_SWITCH) flags |= CFA_LOOP_PROP_SWITCH;
        // The operation bits name irv7n operations; wuq operations have none of them.
        if ((mask & 0x3e0u) != 0 && metair_IRType != VUSKO_IR_TYPE_WUQ) flags |= cfg_GetNodeOperPropsIRV7N(n, mask);
    }
    list_DeleteDir(nodes, 0);
    return mask & flags;
}

int cfa_IsLoopContainsSimpleLoopsLine(void* loop)
{
    for (void* l = loop; l != nullptr;) {
        void* e = graph_GetNodeFirstEdgeInSpace(l, GRAPH_DIR_SUCC, CFG_SPACE_LOOP);
        if (e == nullptr) return 1;
        if (graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC) != nullptr) return 0;
        l = graph_GetEdgeNode(e, GRAPH_DIR_SUCC);
    }
    return 1;
}

// ---- Linear coding -----------------------------------------------------------------------------

void cfa_MakeLoopTreeLinearCoding(void* tree)
{
    cfa_DeleteLoopTreeLinearCoding(tree);
    hash_Table_r* table = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_INT, nullptr);
    arr_Array_t* last = arr_NewArray(ARR_TYPE_INT, 0, graph_GetNodesNumber(tree), ARR_INIT_ZERO);
    cfg_SetLLCTable(tree, table);
    cfg_SetLUCArray(tree, last);
    cfg_SetLLCEnabled(tree, 1);
    int* lastOf = (int*)arr_GetElems(last);
    struct Frame {
        void* edge;
        int code;
    };
    int counter = 0;
    std::vector<Frame> stack;
    auto enter = [&](void* l) {
        hash_AddRef(table, l, nullptr)->val.num = counter;
        stack.push_back(
            {graph_GetNodeFirstEdgeInSpace(l, GRAPH_DIR_SUCC, CFG_SPACE_LOOP), counter});
        counter++;
    };
    enter(cfg_GetLoopTreeRoot(tree));
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.edge == nullptr) {
            lastOf[f.code] = counter - 1;
            stack.pop_back();
            continue;
        }
        void* c = graph_GetEdgeNode(f.edge, GRAPH_DIR_SUCC);
        f.edge = graph_GetEdgeNextInSpace(f.edge, GRAPH_DIR_SUCC);
        enter(c);
    }
}

int cfa_GetLoopLinearCode(void* loop)
{
    void* tree = graph_GetNodeGraph(loop);
    if (!cfg_IsLLCEnabled(tree)) return -1;
    hash_Entry_r* e = hash_FindRef(cfg_GetGraphRec(tree)->llc_table, loop);
    return e != nullptr ? (int)e->val.num : -1;
}

int cfa_IsLoopContainsLoopEncoded(int a, int b, void* tree)
{
    arr_Array_t* last = cfg_GetGraphRec(tree)->luc_array;
    VYQ_CHECK(cfg_IsLLCEnabled(tree) && a >= 0 && b >= 0 && a < last->count && b < last->count,
              "loop without a linear code");
    if (b < a) return 0;
    const int* lastOf = (const int*)arr_GetElems(last);
    return lastOf[a] >= lastOf[b];
}

void cfa_DeleteLoopLinearCode(void* loop)
{
    void* tree = graph_GetNodeGraph(loop);
    if (!cfg_IsLLCEnabled(tree)) return;
    if (hash_Entry_r* e = hash_FindRef(cfg_GetGraphRec(tree)->llc_table, loop)) hash_DeleteEntry(e);
}

void cfa_DeleteLoopTreeLinearCoding(void* tree)
{
    if (!cfg_IsLLCEnabled(tree)) return;
    cfg_Graph_r* g = cfg_GetGraphRec(tree);
    hash_DeleteTable(g->llc_table);
    arr_DeleteArray(g->luc_array);
    cfg_SetLLCTable(tree, nullptr);
    cfg_SetLUCArray(tree, nullptr);
    cfg_SetLLCEnabled(tree, 0);
}
