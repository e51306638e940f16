// An independent check of a procedure's def-use graph.  Reaching definitions are computed per
// object by the classic forward data-flow equations over the control-flow graph and compared
// with what the def-use graph says; it is meant for tests and checking builds, not for speed.
#include "dataflow/dfa_dugcheck.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "cfg/cfg_graph.h"
#include "dataflow/dfa_finders.h"
#include "dataflow/dfa_objsets.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/irv7nopt_utils.h"
#include "irv7n/metair_level.h"
#include "support/graph.h"
#include "support/ice.h"
#include "support/scr.h"
#include "wuq/wuq_oper.h"

static char Message[200];

static const char* Fault(const char* what, const void* a, const void* b = nullptr)
{
    std::snprintf(Message, sizeof Message, "%s (%p %p)", what, a, b);
    return Message;
}

typedef std::set<void*> DefSet_t;

// The operations of a node, start to end.
static std::vector<void*> NodeOpers(void* cfgNode)
{
    std::vector<void*> v;
    void* end = cfg_GetNodeLastOper(cfgNode);
    for (void* x = cfg_GetNodeFirstOper(cfgNode); x != nullptr; x = dfa_GetNextOper(x)) {
        v.push_back(x);
        if (x == end) break;
    }
    return v;
}

static bool Lists(void* obj)
{
    for (uint32_t i = 0; i < dfa_ObjList_s.count; i++)
        if (dfa_ObjList_s.items[i] == obj) return true;
    return false;
}

static const char* CheckStructure(dfa_DUGraph_r* dug, const std::unordered_set<void*>& nodes)
{
    int space = dfa_GetDUSpace();
    for (void* x : nodes)
        for (int dir = 0; dir < 2; dir++)
            for (void* e = graph_GetNodeFirstEdgeInSpace(x, dir, space); e != nullptr;
                 e = graph_GetEdgeNextInSpace(e, dir))
                if (!nodes.count(graph_GetEdgeNode(e, dir))) return Fault("edge to a lost node", x, e);
    for (void* c = graph_GetFirstNode(dug->cfg); c != nullptr; c = graph_GetNextNode(c)) {
        void* prev = nullptr;
        for (void* n = cfg_GetNodeRec(c)->phi_list; n != nullptr; n = dfa_GetDUNodeRec(n)->next) {
            dfa_DUNode_r* r = dfa_GetDUNodeRec(n);
            if (!nodes.count(n)) return Fault("phi list holds a lost node", c, n);
            if (!r->inList || r->cfgNode != c || r->prev != prev) return Fault("phi list badly linked", c, n);
            prev = n;
        }
    }
    for (void* x : nodes) {
        if (dfa_IsOperNode(dug, x) || x == dug->entryNode) continue;
        dfa_DUNode_r* r = dfa_GetDUNodeRec(x);
        if (r->cfgNode == nullptr) continue;
        std::vector<void*> ins;
        for (void* e = graph_GetNodeFirstEdgeInSpace(x, GRAPH_DIR_PRED, space); e != nullptr;
             e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED)) {
            if (dfa_GetDUEdgeRec(e)->obj != r->obj) return Fault("phi input of another object", x, e);
            ins.push_back(dfa_GetDUEdgeRec(e)->cfgEdge);
        }
        std::vector<void*> preds;
        for (void* k = cfg_GetNodeFirstPred(r->cfgNode); k != nullptr; k = cfg_GetNextPred(k))
            preds.push_back(k);
        std::sort(ins.begin(), ins.end());
        std::sort(preds.begin(), preds.end());
        if (ins != preds) return Fault("phi inputs differ from incoming edges", x, r->cfgNode);
    }
    return nullptr;
}

// The nodes the entry reaches, each with its place in the walk: compact numbers may be off.
struct Reach_r {
    std::vector<void*> order;
    std::unordered_map<void*, int> index;
};

// The definitions behind a def-use edge of the object: operations and the entry node, reached
// backwards through phi-like nodes. A phi input along an edge from a node the entry does not
// reach brings nothing: no value ever flows along it.
static DefSet_t DefsBehind(dfa_DUGraph_r* dug, void* edge, void* obj, const Reach_r& reach)
{
    DefSet_t defs;
    std::unordered_set<void*> seen;
    std::vector<void*> work{graph_GetEdgeNode(edge, GRAPH_DIR_PRED)};
    int space = dfa_GetDUSpace();
    while (!work.empty()) {
        void* x = work.back();
        work.pop_back();
        if (!seen.insert(x).second) continue;
        if (dfa_IsOperNode(dug, x) || x == dug->entryNode) {
            defs.insert(x);
            continue;
        }
        for (void* e = graph_GetNodeFirstEdgeInSpace(x, GRAPH_DIR_PRED, space); e != nullptr;
             e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED))
            if (dfa_GetDUEdgeRec(e)->obj == obj) {
                void* k = dfa_GetDUEdgeRec(e)->cfgEdge;
                if (k != nullptr && !reach.index.count(cfg_GetEdgeSource(k))) continue;
                work.push_back(graph_GetEdgeNode(e, GRAPH_DIR_PRED));
            }
    }
    return defs;
}

static const char* CheckObject(dfa_DUGraph_r* dug, void* obj, const Reach_r& reach)
{
    dfa_DugObjs_r* objs = dug->objs;
    const std::vector<void*>& order = reach.order;
    size_t n = order.size();
    std::vector<void*> last(n, nullptr);
    for (void* c : order)
        for (void* x : NodeOpers(c)) {
            dug->writeFinder(x, objs);
            if (Lists(obj)) last[(size_t)reach.index.at(c)] = x;
        }
    std::vector<DefSet_t> in(n);
    auto outOf = [&](void* c) -> DefSet_t {
        auto it = reach.index.find(c);
        if (it == reach.index.end()) return DefSet_t{};
        size_t k = (size_t)it->second;
        return last[k] != nullptr ? DefSet_t{last[k]} : in[k];
    };
    for (bool changed = true; changed;) {
        changed = false;
        for (void* c : order) {
            size_t k = (size_t)reach.index.at(c);
            DefSet_t s;
            if (c == cfg_GetGraphStart(dug->cfg)) s.insert(dug->entryNode);
            for (void* e = cfg_GetNodeFirstPred(c); e != nullptr; e = cfg_GetNextPred(e)) {
                DefSet_t o = outOf(cfg_GetEdgeSource(e));
                s.insert(o.begin(), o.end());
            }
            if (s != in[k]) {
                in[k] = s;
                changed = true;
            }
        }
    }
    for (void* c : order) {
        DefSet_t cur = in[(size_t)reach.index.at(c)];
        for (void* x : NodeOpers(c)) {
            dug->readFinder(x, objs);
            if (Lists(obj)) {
                void* edge = nullptr;
                int count = 0;
                for (void* e = graph_GetNodeFirstEdgeInSpace(x, GRAPH_DIR_PRED, dfa_GetDUSpace());
                     e != nullptr; e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED))
                    if (dfa_GetDUEdgeRec(e)->obj == obj) {
                        edge = e;
                        count++;
                    }
                if (count > 1) return Fault("read with two def-use edges", x, obj);
                if (count == 0) {
                    bool fed = false;
                    if (!metair_IsLevelIrv7n() && cur.size() == 1) {
                        fed = graph_FindEdge(*cur.begin(), x, GRAPH_DIR_SUCC) != nullptr;
                    } else if (metair_IsLevelIrv7n()) {
                        // Read through a fixed argument: its edge's source is the definition.
                        irv7n_Operand_r* a = irv7nopt_FindFixedArgByObj((irv7n_Oper_r*)x, obj);
                        fed = a != nullptr && (a->descr >> 31) != 0 &&
                              cur == DefSet_t{irv7nopt_GetEdgeDefOper(a)};
                    }
                    if (!fed) return Fault("read without a definition", x, obj);
                } else if (DefsBehind(dug, edge, obj, reach) != cur) {
                    return Fault("read reached by other definitions", x, obj);
                }
            }
            dug->writeFinder(x, objs);
            if (Lists(obj)) cur = DefSet_t{x};
        }
    }
    return nullptr;
}

const char* dfa_CheckDUGraph(dfa_DUGraph_r* dug)
{
    std::unordered_set<void*> nodes;
    for (void* x = graph_GetFirstNode(dug->graph); x != nullptr; x = graph_GetNextNode(x))
        nodes.insert(x);
    if (const char* f = CheckStructure(dug, nodes)) return f;

    // The nodes the entry reaches, in depth-first preorder: reads elsewhere are never renamed.
    Reach_r reach;
    std::vector<void*> work{cfg_GetGraphStart(dug->cfg)};
    while (!work.empty()) {
        void* c = work.back();
        work.pop_back();
        if (!reach.index.emplace(c, (int)reach.order.size()).second) continue;
        reach.order.push_back(c);
        for (void* e = cfg_GetNodeFirstSucc(c); e != nullptr; e = cfg_GetNextSucc(e))
            work.push_back(cfg_GetEdgeTarget(e));
    }
    // The finders stamp generations into the set's table; a list of their own keeps a running
    // construction's list untouched.
    dfa_ObjList_r saved = dfa_ObjList_s;
    dfa_ObjList_s = dfa_ObjList_r{0, 0, 0, nullptr};
    dfa_NewObjList(dug->objs->table);
    const char* fault = nullptr;
    for (hash_Entry_r* e = hash_GetFirstEntry(dug->objs->table); e != nullptr && fault == nullptr;
         e = hash_GetNextEntry(e))
        fault = CheckObject(dug, hash_GetEntryRef(e), reach);
    dfa_DeleteObjList();
    dfa_ObjList_s = saved;
    return fault != nullptr ? fault : "";
}

void dfa_CheckDUGraphIfAsked(dfa_DUGraph_r* dug)
{
    if (!scr_GetBoolOptionWithDefault("dfa_check_dug", 0)) return;
    const char* fault = dfa_CheckDUGraph(dug);
    VYQ_CHECK(fault[0] == '\0', "unsound def-use graph");
}
