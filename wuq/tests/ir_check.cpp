// The body checker and the interpreter shared by the wuq and control-flow edit tests.
#include "wuq/tests/ir_check.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "cfg/cfg_djgraph.h"
#include "cfg/cfg_dom.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_loop.h"
#include "cfg/cfg_looptree.h"
#include "support/graph.h"
#include "wuq/wuq_block.h"

bool irck_IsBlockStart(unsigned n)
{
    return n == WUQ_OPER_START || n == WUQ_OPER_ENTER;
}

bool irck_IsBlockEnd(unsigned n)
{
    return wuq_IsOperNameBlockEnd((wuq_OperName_t)n);
}

std::vector<wuq_Oper_r*> irck_GetOperArgs(const wuq_Oper_r* x)
{
    std::vector<wuq_Oper_r*> v;
    unsigned n = x->name;
    bool obj = (x->flags & WUQ_OPER_FLAG_OBJ_ARG) != 0;
    bool a1 = n < WUQ_OPER_CONST || n == WUQ_OPER_RETVAL || n == WUQ_OPER_BRANCH ||
              n == WUQ_OPER_SWITCH ||
              (!obj && (n == WUQ_OPER_READ || n == WUQ_OPER_WRITE || n == WUQ_OPER_N2NS ||
                        n == WUQ_OPER_RD_FIELD || n == WUQ_OPER_WR_FIELD || n == WUQ_OPER_N2ND ||
                        n == WUQ_OPER_CALL || n == WUQ_OPER_INVOKE));
    if (a1 && x->arg1 != nullptr) v.push_back(wuq_AsOper(x->arg1));
    if (n == WUQ_OPER_N2ND || n == WUQ_OPER_CALL || n == WUQ_OPER_INVOKE) {
        for (auto* e = (wuq_ArgEntry_r*)x->arg2; e != nullptr; e = e->next)
            v.push_back(e->arg);
    } else if ((n < WUQ_OPER_CONST || n == WUQ_OPER_WRITE || n == WUQ_OPER_WR_FIELD) &&
               x->arg2 != nullptr) {
        v.push_back(wuq_AsOper(x->arg2));
    }
    return v;
}

namespace {

// Where each operation of the body lies: its block's start and its place in the walk.
struct Place {
    const wuq_Oper_r* start;
    size_t index;
};
using PlaceMap = std::unordered_map<const wuq_Oper_r*, Place>;

// The block from start to end, entered into places; empty when it is well formed on its own.
std::string WalkBlock(const wuq_Oper_r* start, const wuq_Oper_r* end, PlaceMap& places,
                      std::vector<const wuq_Oper_r*>& order)
{
    if (!irck_IsBlockStart(start->name)) return "block begins with no block start";
    if (!irck_IsBlockEnd(end->name)) return "block closed by no block end";
    if (start->partner != end || end->partner != start) return "start and end not partners";
    for (const wuq_Oper_r* x = start;; x = x->next) {
        if (x == nullptr) return "block not closed by its end";
        if (places.count(x) != 0) return "operation in two blocks";
        if (x != start && irck_IsBlockStart(x->name)) return "block start inside a block";
        if (x != end && irck_IsBlockEnd(x->name)) return "block end inside a block";
        places[x] = {start, order.size()};
        order.push_back(x);
        if (x == end) return "";
        if (x->next == nullptr || x->next->prev != x) return "chain links disagree";
    }
}

std::string WalkChain(const wuq_Proc_r* proc, PlaceMap& places,
                      std::vector<const wuq_Oper_r*>& order)
{
    for (const wuq_Oper_r* x = wuq_AsOper(proc->start_oper); x != nullptr;) {
        if (!irck_IsBlockStart(x->name)) return "operation outside every block";
        const wuq_Oper_r* end = x;
        while (end != nullptr && !irck_IsBlockEnd(end->name))
            end = end->next;
        if (end == nullptr) return "last block not closed: " + irck_DumpChain(proc);
        std::string why = WalkBlock(x, end, places, order);
        if (!why.empty()) return why;
        if (end->next != nullptr && end->next->prev != end) return "chain links disagree";
        x = end->next;
    }
    return "";
}

std::string WalkGraph(void* graph, PlaceMap& places, std::vector<const wuq_Oper_r*>& order)
{
    for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n)) {
        const wuq_Oper_r* start = wuq_AsOper(cfg_GetNodeFirstOper(n));
        const wuq_Oper_r* end = wuq_AsOper(cfg_GetNodeLastOper(n));
        if (start == nullptr || end == nullptr) return "node without a block";
        if (start->cls != n) return "block start names another node";
        std::string why = WalkBlock(start, end, places, order);
        if (!why.empty()) return why;
    }
    return "";
}

// The node kind its block calls for; CFG_NODE_NONE when the block says nothing.
cfg_NodeType_t KindOfBlock(const wuq_Oper_r* start, const wuq_Oper_r* end)
{
    for (const wuq_Oper_r* x = start; x != end; x = x->next)
        if (x->name == WUQ_OPER_INVOKE) return CFG_NODE_IF;
    switch (end->name) {
    case WUQ_OPER_END:
        return start->name == WUQ_OPER_START ? CFG_NODE_START : CFG_NODE_SIMPLE;
    case WUQ_OPER_STOP:
        return CFG_NODE_STOP;
    case WUQ_OPER_BRANCH:
        return CFG_NODE_IF;
    case WUQ_OPER_RET:
    case WUQ_OPER_RETVAL:
        return CFG_NODE_RETURN;
    case WUQ_OPER_SWITCH:
        return CFG_NODE_SWITCH;
    default:
        return CFG_NODE_NONE;
    }
}

bool HasSuccWithOper(void* node, const void* oper)
{
    for (void* e = cfg_GetNodeFirstSucc(node); e != nullptr; e = cfg_GetNextSucc(e))
        if (cfg_GetEdgeOper(e) == oper) return true;
    return false;
}

// Node kinds against block ends, and every transfer of a block end bound to a control edge
// that names it, both ways.
std::string CheckGraphEdges(void* graph, const PlaceMap& places)
{
    for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n)) {
        cfg_NodeType_t kind = cfg_GetNodeType(n);
        if (kind == CFG_NODE_TMP || kind == CFG_NODE_HYPER || kind == CFG_NODE_KIND9) continue;
        const wuq_Oper_r* start = wuq_AsOper(cfg_GetNodeFirstOper(n));
        const wuq_Oper_r* end = wuq_AsOper(cfg_GetNodeLastOper(n));
        if (kind != KindOfBlock(start, end)) return "node kind disagrees with its block end";
        for (void* e = cfg_GetNodeFirstSucc(n); e != nullptr; e = cfg_GetNextSucc(e)) {
            const void* oper = cfg_GetEdgeOper(e);
            if (oper == nullptr) continue;
            const wuq_Oper_r* to = wuq_AsOper(cfg_GetNodeFirstOper(cfg_GetEdgeTarget(e)));
            if (oper == end) {
                if (end->name == WUQ_OPER_END && wuq_AsOper(end->arg2) != to)
                    return "edge of an END to another block";
                if ((end->name == WUQ_OPER_RET || end->name == WUQ_OPER_RETVAL) &&
                    cfg_GetEdgeTarget(e) != cfg_GetGraphStop(graph))
                    return "return edge not into the stop node";
                continue;
            }
            bool label = false;
            if (end->name == WUQ_OPER_BRANCH || end->name == WUQ_OPER_SWITCH)
                for (wuq_LabelEntry_r* l = wuq_GetOperLabelList((void*)end); l != nullptr; l = l->next)
                    if (l == oper) {
                        label = true;
                        if (l->label != to) return "edge of a label to another block";
                    }
            if (label) continue;
            auto it = places.find(wuq_AsOper(oper));
            if (it == places.end() || it->second.start != start ||
                wuq_AsOper(oper)->name != WUQ_OPER_INVOKE)
                return "edge bound to no transfer of its source";
        }
        if (end->name == WUQ_OPER_END || end->name == WUQ_OPER_RET || end->name == WUQ_OPER_RETVAL) {
            if (!HasSuccWithOper(n, end)) return "block end without its edge";
        } else if (end->name == WUQ_OPER_BRANCH || end->name == WUQ_OPER_SWITCH) {
            for (wuq_LabelEntry_r* l = wuq_GetOperLabelList((void*)end); l != nullptr; l = l->next)
                if (!HasSuccWithOper(n, l)) return "label without its edge";
        }
    }
    return "";
}

// A bare copy of the graph's nodes and control edges, in the same node and successor order,
// with the back-edge flags, on which the trees are built afresh.
struct Mirror {
    void* graph = nullptr;
    std::unordered_map<void*, void*> copy, orig;

    explicit Mirror(void* g, bool backs)
    {
        graph = cfg_InitGraph(CFG_GRAPH_CONTROL, 0);
        std::vector<void*> nodes;
        for (void* n = graph_GetFirstNode(g); n != nullptr; n = graph_GetNextNode(n))
            nodes.push_back(n);
        for (size_t i = nodes.size(); i-- > 0;) {
            void* c = cfg_InitNode(graph);
            cfg_SetNodeType(c, cfg_GetNodeType(nodes[i]));
            copy[nodes[i]] = c;
            orig[c] = nodes[i];
        }
        for (void* n : nodes) {
            std::vector<void*> succs;
            for (void* e = cfg_GetNodeFirstSucc(n); e != nullptr; e = cfg_GetNextSucc(e))
                succs.push_back(e);
            for (size_t i = succs.size(); i-- > 0;) {
                void* e = cfg_InitEdge(copy[n], copy[cfg_GetEdgeTarget(succs[i])], CFG_SPACE_CONTROL);
                if (backs) cfg_SetEdgeFlag(e, CFG_EDGE_FLAG_BACK, cfg_IsEdgeBack(succs[i]));
            }
        }
        if (void* s = cfg_GetGraphStart(g)) cfg_SetGraphStart(graph, copy[s]);
        if (void* s = cfg_GetGraphStop(g)) cfg_SetGraphStop(graph, copy[s]);
    }
    ~Mirror()
    {
        if (void* tree = cfg_GetGraphLoopTree(graph)) cfg_DeleteIsolatedGraph(tree);
        cfg_DeleteIsolatedGraph(graph);
    }
};

// Valid trees and a built loop tree equal to what a fresh build makes.
std::string CheckGraphTrees(const wuq_Proc_r* proc, void* graph)
{
    for (cfg_TreeType_t tree : {CFG_TREE_DOM, CFG_TREE_PDOM}) {
        if (!cfg_GetGraphState(graph, tree == CFG_TREE_DOM ? CFG_GRAPH_STATE_DOM : CFG_GRAPH_STATE_PDOM))
            continue;
        Mirror m(graph, false);
        if (tree == CFG_TREE_DOM)
            cfa_DominFast(m.graph);
        else
            cfa_PDominFast(m.graph);
        for (auto [n, c] : m.copy) {
            void* want = cfg_GetNodeTreePred(c, tree);
            if (cfg_GetNodeTreePred(n, tree) != (want != nullptr ? m.orig[want] : nullptr))
                return tree == CFG_TREE_DOM ? "dominator tree differs from a fresh build"
                                            : "post-dominator tree differs from a fresh build";
            if (want != nullptr && cfg_GetNodeTreeLevel(n, tree) != cfg_GetNodeTreeLevel(c, tree))
                return "tree level differs from a fresh build";
        }
    }
    // A valid DJ graph holds, into every node, the edges a fresh build over a fresh tree makes.
    for (cfg_DJGraphType_t kind : {CFG_DJ_GRAPH, CFG_RDJ_GRAPH}) {
        if (!cfg_GetGraphState(graph, kind == CFG_DJ_GRAPH ? CFG_GRAPH_STATE_DJ : CFG_GRAPH_STATE_RDJ))
            continue;
        Mirror m(graph, false);
        if (kind == CFG_DJ_GRAPH)
            cfa_DominFast(m.graph);
        else
            cfa_PDominFast(m.graph);
        cfa_BuildDJGraph(m.graph, kind);
        auto incoming = [kind](void* n, const std::unordered_map<void*, void*>* map) {
            std::vector<std::pair<void*, int>> v;
            for (void* e = cfa_GetDJFirstEdge(n, kind, GRAPH_DIR_PRED); e != nullptr;
                 e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED)) {
                void* from = graph_GetEdgeNode(e, GRAPH_DIR_PRED);
                v.push_back({map != nullptr ? map->at(from) : from, (int)cfg_GetDJEdgeKind(e)});
            }
            std::sort(v.begin(), v.end());
            return v;
        };
        for (auto [n, c] : m.copy)
            if (incoming(n, nullptr) != incoming(c, &m.orig))
                return kind == CFG_DJ_GRAPH ? "DJ graph differs from a fresh build"
                                            : "reverse DJ graph differs from a fresh build";
    }
    void* tree = cfg_GetGraphLoopTree(graph);
    if (tree == nullptr || !wuq_GetProcState(proc, CFG_PROC_STATE_LOOP_TREE)) return "";
    Mirror m(graph, false);
    cfa_MakeLoopTreeHavlak(m.graph);
    auto headOf = [](void* loop) -> void* {
        void* e = graph_GetNodeFirstEdgeInSpace(loop, GRAPH_DIR_PRED, CFG_SPACE_LOOP);
        return e == nullptr ? nullptr : cfg_GetLoopHead(loop);
    };
    auto outerHead = [&](void* loop) -> void* {
        void* e = graph_GetNodeFirstEdgeInSpace(loop, GRAPH_DIR_PRED, CFG_SPACE_LOOP);
        return e == nullptr ? nullptr : headOf(graph_GetEdgeNode(e, GRAPH_DIR_PRED));
    };
    int loops = 0;
    for (auto [n, c] : m.copy) {
        for (void* e = cfg_GetNodeFirstSucc(n); e != nullptr; e = cfg_GetNextSucc(e)) {
            bool back = false;
            for (void* f = cfg_GetNodeFirstSucc(c); f != nullptr; f = cfg_GetNextSucc(f))
                if (m.orig[cfg_GetEdgeTarget(f)] == cfg_GetEdgeTarget(e) && cfg_IsEdgeBack(f)) back = true;
            if (back != (bool)cfg_IsEdgeBack(e)) return "back edges differ from a fresh build";
        }
        void* want = cfg_GetNodeLoop(c);
        void* have = cfg_GetNodeLoop(n);
        if (have == nullptr) return "node without a loop";
        void* wantHead = headOf(want);
        if ((wantHead != nullptr ? m.orig[wantHead] : nullptr) != headOf(have))
            return "node loop differs from a fresh build";
        if (cfg_IsNodeLoopHead(n) != cfg_IsNodeLoopHead(c)) return "loop heads differ from a fresh build";
        if (wantHead == nullptr || cfg_GetLoopHead(want) != c) continue;
        loops++;
        void* wantOuter = outerHead(want);
        if ((wantOuter != nullptr ? m.orig[wantOuter] : nullptr) != outerHead(have))
            return "loop nesting differs from a fresh build";
        if (cfg_IsLoopReducible(want) != cfg_IsLoopReducible(have))
            return "reducible mark differs from a fresh build";
    }
    if (graph_GetNodesNumber(tree) != loops + 1) return "loop count differs from a fresh build";
    return "";
}

} // namespace

std::string irck_CheckBody(const wuq_Proc_r* proc, void* graph)
{
    PlaceMap places;
    std::vector<const wuq_Oper_r*> order;
    std::string why =
        graph != nullptr ? WalkGraph(graph, places, order) : WalkChain(proc, places, order);
    if (!why.empty()) return why;
    std::unordered_map<const wuq_Oper_r*, int> uses;
    for (const wuq_Oper_r* x : order) {
        const Place& at = places.at(x);
        for (wuq_Oper_r* a : irck_GetOperArgs(x)) {
            uses[a]++;
            auto it = places.find(a);
            if (it == places.end()) return "argument outside the body";
            if (it->second.start != at.start) return "argument from another block";
            if (it->second.index >= at.index) return "argument not earlier in its block";
        }
        if (x->name == WUQ_OPER_END) {
            auto it = places.find(wuq_AsOper(x->arg2));
            if (it == places.end() || it->second.start != it->first ||
                it->first->name != WUQ_OPER_ENTER)
                return "END to no block start of the body";
        }
    }
    for (const wuq_Oper_r* x : order)
        if (x->use_count != uses[x]) return "use count disagrees with the argument slots";
    if (graph == nullptr) return "";
    why = CheckGraphEdges(graph, places);
    if (!why.empty()) return why;
    return CheckGraphTrees(proc, graph);
}

std::string irck_DumpChain(const wuq_Proc_r* proc)
{
    std::string s;
    for (const wuq_Oper_r* x = wuq_AsOper(proc->start_oper); x != nullptr; x = x->next)
        s += std::string(wuq_GetOperNameText(wuq_GetOperName(x))) + " ";
    return s;
}

irck_Run_r irck_RunBody(const wuq_Proc_r* proc, const std::map<void*, long>& vars,
                        const std::map<void*, long>& consts)
{
    irck_Run_r run;
    std::map<void*, long> mem(vars.begin(), vars.end());
    std::unordered_map<const wuq_Oper_r*, long> val;
    wuq_Oper_r* x = wuq_AsOper(proc->start_oper);
    for (int steps = 0; x != nullptr && steps < 100000; steps++) {
        auto v = [&](void* a) { return val.at(wuq_AsOper(a)); };
        wuq_Oper_r* next = x->next;
        switch (x->name) {
        case WUQ_OPER_CONST:
            val[x] = consts.at(x->arg1);
            break;
        case WUQ_OPER_OBJ_PTR:
            val[x] = (long)((uintptr_t)x->arg1 & 0xffff);
            break;
        case WUQ_OPER_READ:
            val[x] = mem[x->arg1];
            break;
        case WUQ_OPER_WRITE:
            mem[x->arg1] = v(x->arg2);
            break;
        case WUQ_OPER_ADD_I:
            val[x] = v(x->arg1) + v(x->arg2);
            break;
        case WUQ_OPER_SUB_I:
            val[x] = v(x->arg1) - v(x->arg2);
            break;
        case WUQ_OPER_MUL_I:
            val[x] = v(x->arg1) * v(x->arg2);
            break;
        case WUQ_OPER_SLT_I:
            val[x] = v(x->arg1) < v(x->arg2);
            break;
        case WUQ_OPER_CALL: {
            long sum = 0;
            run.calls.push_back(-1);
            for (auto* e = (wuq_ArgEntry_r*)x->arg2; e != nullptr; e = e->next) {
                run.calls.push_back(v(e->arg));
                sum += v(e->arg);
            }
            val[x] = sum + 1000 * (long)run.calls.size();
            break;
        }
        case WUQ_OPER_BRANCH: {
            wuq_LabelEntry_r* l = wuq_GetOperLabelList(x);
            next = v(x->arg1) != 0 ? l->label : l->next->label;
            break;
        }
        case WUQ_OPER_END:
            next = wuq_AsOper(x->arg2);
            break;
        case WUQ_OPER_RETVAL:
            run.ret = v(x->arg1);
            next = wuq_AsOper(x->arg2);
            break;
        case WUQ_OPER_RET:
            next = wuq_AsOper(x->arg2);
            break;
        case WUQ_OPER_STOP:
            next = nullptr;
            break;
        default:
            break;
        }
        x = next;
    }
    for (auto& [o, n] : vars)
        run.vars[o] = mem[o];
    return run;
}
