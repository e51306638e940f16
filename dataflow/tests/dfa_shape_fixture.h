// Whole wuq procedures laid out from a control-flow shape: node 0 is the procedure's start block,
// the last node returns, every other node is a labelled block with the reads and writes given,
// ended by a jump, a two-way branch on k or a switch on k. The graph is built from the body, and
// the def-use graph is dumped canonically for comparisons.
#ifndef VYQ_DATAFLOW_TESTS_DFA_SHAPE_FIXTURE_H
#define VYQ_DATAFLOW_TESTS_DFA_SHAPE_FIXTURE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cfg/cfg_djgraph.h"
#include "cfg/cfg_dom.h"
#include "cfg/cfg_order.h"
#include "cfg/tests/cfg_test_fixture.h"
#include "dataflow/dfa_dug.h"
#include "dataflow/dfa_dugcheck.h"
#include "dataflow/dfa_dugconstr.h"
#include "dataflow/dfa_dugraph.h"
#include "dataflow/dfa_finders.h"
#include "dataflow/dfa_init.h"
#include "support/graph.h"
#include "wuq/wuq_procoper.h"

struct DfaShape {
    const char* name;
    int n;
    std::vector<std::pair<int, int>> edges;
    // Per node, in order: "w x" writes x (a constant), "r x" reads x, "a n" computes n chained
    // additions of constants, "call" calls g, "invoke y"
    // ends the node with an INVOKE of g whose result is written to y, its second successor being
    // the landing pad.
    std::vector<std::vector<std::string>> acts;
    // The phi nodes expected, sorted: "<node>:<object>".
    std::vector<std::string> phis;
    // When not -1: a node without operations that nothing reaches, with an edge into this one.
    int unreachableTo = -1;
};

// The table of control-flow shapes that construction is checked on at both levels.
inline const std::vector<DfaShape> kDfaShapes = {
    {"straight line", 3, {{0, 1}, {1, 2}}, {{"w x"}, {"r x", "w x"}, {"r x"}}, {}},
    // z is defined in one arm only and dead after the join: no phi for it.
    {"diamond",
     5,
     {{0, 1}, {1, 2}, {1, 3}, {2, 4}, {3, 4}},
     {{}, {"w x", "w y"}, {"w x"}, {"w x", "w z"}, {"r x", "r y"}},
     {"4:x"}},
    {"loop", 4, {{0, 1}, {1, 2}, {2, 1}, {2, 3}}, {{"w i"}, {"r i"}, {"w i"}, {"r i"}}, {"1:i"}},
    {"nested loops",
     6,
     {{0, 1}, {1, 2}, {2, 3}, {3, 2}, {3, 4}, {4, 1}, {4, 5}},
     {{"w i", "w j"}, {}, {"r j", "w j"}, {"r j"}, {"r i", "w i"}, {"r i"}},
     {"1:i", "1:j", "2:j"}},
    {"irreducible loop",
     5,
     {{0, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 2}, {2, 4}},
     {{}, {"w x"}, {"r x", "w x"}, {"r x", "w x"}, {"r x"}},
     {"2:x", "3:x"}},
    // A value read before any write comes from the entry node.
    {"read before write", 3, {{0, 1}, {1, 2}}, {{}, {"r u", "w u"}, {"r u"}}, {}},
    // A node nothing reaches also enters the join: the phi's input along it is the entry node.
    {"unreachable node",
     5,
     {{0, 1}, {1, 2}, {1, 3}, {2, 4}, {3, 4}},
     {{}, {}, {"w x"}, {"w x"}, {"r x"}},
     {"4:x"},
     4},
    // The invoke's normal successor and its landing pad meet again; the value the invoke stores
    // at the end of its block is not tracked, the globals it may touch are.
    {"landing pad",
     5,
     {{0, 1}, {1, 2}, {1, 3}, {2, 4}, {3, 4}},
     {{"w g1"}, {"w x", "invoke y"}, {"w x", "w y"}, {"r g1"}, {"r x", "r y", "r g1"}},
     {"4:x"}},
    {"switch join",
     6,
     {{0, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}, {3, 5}, {4, 5}},
     {{"w x"}, {}, {"w x"}, {}, {"w x"}, {"r x"}},
     {"5:x"}},
};

// A test name for a shape: its name with underscores for spaces.
inline std::string DfaShapeName(const ::testing::TestParamInfo<DfaShape>& info)
{
    std::string n = info.param.name;
    for (char& c : n)
        if (c == ' ') c = '_';
    return n;
}

// The benchmark's procedure: bodies of six nodes (a branch on x, two arms writing x and y, a join
// reading both and computing temporaries, a loop head reading i, a latch writing i), variables
// live across the bodies, chains of single-use temporaries.
inline DfaShape DfaBenchShape(int bodies)
{
    DfaShape s{"bench", 0, {}, {}, {}};
    s.acts.push_back({"w x", "w y", "w i"});
    s.edges.push_back({0, 1});
    for (int b = 0; b < bodies; b++) {
        int base = 1 + 6 * b;
        s.acts.push_back({"r x", "a 4"});
        s.acts.push_back({"w x", "a 6"});
        s.acts.push_back({"w y"});
        s.acts.push_back({"r x", "r y", "a 12", "w x"});
        s.acts.push_back({"r i"});
        s.acts.push_back({"r i", "a 3", "w i"});
        for (auto e : {std::pair<int, int>{0, 1}, {0, 2}, {1, 3}, {2, 3}, {3, 4}, {4, 5}, {5, 4}, {5, 6}})
            s.edges.push_back({base + e.first, base + e.second});
    }
    s.acts.push_back({"r x", "r i", "r y"});
    s.n = (int)s.acts.size();
    return s;
}

class DfaShapeTest : public CfgTest {
protected:
    std::vector<wuq_Oper_r*> labels;   // by shape node; null for node 0
    std::vector<wuq_Oper_r*> firsts;   // first operation of each node's block
    std::map<std::string, void*> vars; // by name
    void* k = nullptr;

    void SetUp() override
    {
        CfgTest::SetUp();
        dfa_Init();
    }
    void TearDown() override
    {
        dfa_DestroyDUGraphForProc(proc);
        if (proc->proc_graph != nullptr) wuq_DeleteProcGraph(proc);
        CfgTest::TearDown();
    }

    // Names starting with g are objects of the module's scope, the others locals.
    void* VarOf(const std::string& name)
    {
        auto it = vars.find(name);
        if (it != vars.end()) return it->second;
        if (name[0] == 'g')
            return vars[name] = wuq_NewStaticObj(name.c_str(), wuq_SInt32Class, module, WUQ_SCOPE_MODULE, 0);
        return vars[name] = Var(name.c_str());
    }

    // Lays the body out and builds the control-flow graph over it.
    void Lay(const DfaShape& s)
    {
        k = VarOf("k");
        labels.assign((size_t)s.n, nullptr);
        firsts.assign((size_t)s.n, nullptr);
        for (int i = 1; i < s.n; i++)
            labels[(size_t)i] = Label();
        for (int i = 0; i < s.n; i++)
            for (const std::string& a : s.acts[(size_t)i])
                if (a.rfind("invoke", 0) == 0)
                    for (auto [from, to] : s.edges)
                        if (from == i && to != FirstSucc(s, i)) wuq_SetOperLabelLandingPad(labels[(size_t)to], 1);
        for (int i = 0; i < s.n; i++) {
            if (i > 0) Place(labels[(size_t)i]);
            firsts[(size_t)i] = i == 0 ? wuq_AsOper(proc->start_oper) : labels[(size_t)i];
            for (const std::string& a : s.acts[(size_t)i]) {
                if (a == "call") {
                    Call({});
                    continue;
                }
                if (a[0] == 'a') {
                    // A chain of arithmetic temporaries, each used once by the next.
                    wuq_Oper_r* t = Const(1);
                    for (int n = std::stoi(a.substr(2)); n > 0; n--)
                        t = Arith(WUQ_OPER_ADD_I, t, Const(2));
                    continue;
                }
                if (a.rfind("invoke", 0) == 0) {
                    int pad = -1;
                    for (auto [from, to] : s.edges)
                        if (from == i && to != FirstSucc(s, i)) pad = to;
                    wuq_Oper_r* inv = Add(wuq_MakeOperInvoke(callee, 1, labels[(size_t)pad], last));
                    Write(VarOf(a.substr(7)), inv);
                    invoked = true;
                    continue;
                }
                void* v = VarOf(a.substr(2));
                if (a[0] == 'w') Write(v, Const(7));
                else Read(v);
            }
            std::vector<int> succs;
            for (auto [a, b] : s.edges)
                if (a == i) succs.push_back(b);
            if (invoked) {
                End(labels[(size_t)succs[0]]);
                invoked = false;
            } else if (succs.empty()) Ret(Const(0));
            else if (succs.size() == 1) End(labels[(size_t)succs[0]]);
            else if (succs.size() == 2)
                Branch(Cmp(Read(k), Const(0)), labels[(size_t)succs[0]], labels[(size_t)succs[1]]);
            else {
                std::vector<std::pair<uint64_t, void*>> cases;
                for (size_t c = 1; c < succs.size(); c++)
                    cases.push_back({c, labels[(size_t)succs[c]]});
                SwitchOn(cases, labels[(size_t)succs[0]]);
            }
        }
        Build();
        if (s.unreachableTo >= 0) {
            unreached = Bare();
            Edge(unreached, CfgNode(s.unreachableTo), CFG_EDGE_SIMPLE);
        }
    }
    void* unreached = nullptr;
    bool invoked = false;
    static int FirstSucc(const DfaShape& s, int i)
    {
        for (auto [from, to] : s.edges)
            if (from == i) return to;
        return -1;
    }
    void SwitchOn(const std::vector<std::pair<uint64_t, void*>>& cases, void* dflt)
    {
        wuq_Oper_r* kr = Read(k);
        wuq_Oper_r* sw = Add(wuq_MakeOperSwitch(kr, last));
        void* e = nullptr;
        for (auto [value, label] : cases)
            e = wuq_AddOperSwitchLabel(sw, wuq_MakeConstIntHost(wuq_SInt32Class, value), label, e);
        wuq_AddOperSwitchLabel(sw, nullptr, dflt, e);
    }

    void* CfgNode(int i) const { return wuq_AsOper(firsts[(size_t)i])->cls; }
    int Index(void* cfgNode) const
    {
        for (size_t i = 0; i < firsts.size(); i++)
            if (CfgNode((int)i) == cfgNode) return (int)i;
        if (cfgNode != nullptr && cfgNode == unreached) return 98;
        return cfgNode == cfg_GetGraphStop(graph) ? 99 : -1;
    }
    std::string VarName(void* obj) const
    {
        for (auto& [name, v] : vars)
            if (v == obj) return name;
        return "?";
    }
    dfa_DUGraph_r* Dug() const { return dfa_GetProcDUGraph(proc); }

    // The phi nodes as "<node>:<object>", sorted.
    std::vector<std::string> Phis() const
    {
        std::vector<std::string> v;
        for (void* c = graph_GetFirstNode(graph); c != nullptr; c = graph_GetNextNode(c))
            for (void* n = cfg_GetNodeRec(c)->phi_list; n != nullptr; n = dfa_GetDUNodeRec(n)->next)
                if (n != Dug()->entryNode)
                    v.push_back(std::to_string(Index(c)) + ":" + VarName(dfa_GetDUNodeRec(n)->obj));
        std::sort(v.begin(), v.end());
        return v;
    }

    // Every def-use edge as "<source> -> <destination> [<object>]", sorted; operations are named
    // by node and place in its block, phi nodes by node and object.
    std::string Dump() const
    {
        // An operation is named by its node and its place in the node's block.
        std::map<void*, std::string> place;
        for (void* c = graph_GetFirstNode(graph); c != nullptr; c = graph_GetNextNode(c)) {
            int j = 0;
            void* end = cfg_GetNodeLastOper(c);
            for (wuq_Oper_r* x = wuq_AsOper(cfg_GetNodeFirstOper(c)); x != nullptr; x = x->next) {
                place[x] = std::to_string(Index(c)) + "." + std::to_string(j++);
                if (x == end) break;
            }
        }
        dfa_DUGraph_r* dug = Dug();
        auto name = [&](void* x) -> std::string {
            if (x == dug->entryNode) return "entry";
            if (dfa_IsOperNode(dug, x)) return "op" + place[x];
            dfa_DUNode_r* r = dfa_GetDUNodeRec(x);
            return "phi" + std::to_string(Index(r->cfgNode)) + VarName(r->obj);
        };
        std::vector<std::string> lines;
        for (void* x = graph_GetFirstNode(dug->graph); x != nullptr; x = graph_GetNextNode(x))
            for (void* e = graph_GetNodeFirstEdgeInSpace(x, GRAPH_DIR_SUCC, 1); e != nullptr;
                 e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC)) {
                dfa_DUEdge_r* r = dfa_GetDUEdgeRec(e);
                std::string via;
                if (r->cfgEdge != nullptr)
                    via = " via " + std::to_string(Index(cfg_GetEdgeSource(r->cfgEdge)));
                lines.push_back(name(x) + " -> " + name(graph_GetEdgeNode(e, GRAPH_DIR_SUCC)) + " [" +
                                VarName(r->obj) + "]" + via);
            }
        std::sort(lines.begin(), lines.end());
        std::string s;
        for (auto& l : lines)
            s += l + "\n";
        return s;
    }

    // What construction needs of the control-flow graph, made for a direct set construction.
    void PrepareContext()
    {
        cfa_DominFast(graph);
        cfa_BuildDJGraph(graph, CFG_DJ_GRAPH);
        cfg_BaseNumbering(graph, GRAPH_DIR_SUCC, 0);
        graph_EnableCompactNumbering(graph, GRAPH_NUM_RPO, 0);
    }
    // A set of the objects named, for dfa_ConstrDUGraphForObjSet.
    dfa_DugObjs_r* Set(std::initializer_list<const char*> names)
    {
        dfa_DugObjs_r* objs = dfa_NewDugObjs(nullptr);
        for (const char* n : names)
            dfa_EnterDugObj(objs, VarOf(n));
        return objs;
    }

    // Markers of both graphs free and no operation attribute slot taken.
    void ExpectBalanced() const
    {
        EXPECT_TRUE(graph_IsAllMarkersFree(graph));
        if (proc->proc_graph != nullptr) {
            EXPECT_TRUE(graph_IsAllMarkersFree(proc->proc_graph));
        }
        EXPECT_EQ(proc->temp_attr[0].flags, 0u);
        EXPECT_EQ(proc->temp_attr[1].flags, 0u);
    }
};

#endif
