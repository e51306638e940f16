// Shared set-up of the switch expansion tests: a procedure whose one switch is built from a table
// of cases, the optimisation level as the options store sees it, and an evaluator of the control
// flow that the expansion makes, which sends a selector value from the switch node to the node
// it reaches first among the switch's former targets.
#ifndef VYQ_LOOPS_TESTS_MCO_SWITCH_FIXTURE_H
#define VYQ_LOOPS_TESTS_MCO_SWITCH_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cfg/cfg_convert.h"
#include "cfg/cfg_edge.h"
#include "cfg/cfg_looptree.h"
#include "cfg/tests/cfg_test_fixture.h"
#include "loops/mco_switch.h"
#include "loops/mco_switch_int.h"
#include "support/scr.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_const.h"
#include "wuq/wuq_object.h"
#include "wuq/wuq_procflags.h"

class MCOSwitchTest : public CfgTest {
public:
    enum Level { O0, O1, O2, O3 };
    struct Case {
        int64_t value;
        int target; // index into the targets; -1 the default
        double counter = 0.0;
    };

protected:
    void SetUp() override
    {
        CfgTest::SetUp();
        cfg_SetCurrentProcWUQ(1);
        wuq_SetProcOptimizeLevel(proc, 7);
    }
    void TearDown() override
    {
        if (graph != nullptr) EXPECT_EQ(irck_CheckBody(proc, graph), "") << "after the expansion";
        for (const std::string& k : options)
            scr_DeleteOption(k.c_str());
        CfgTest::TearDown();
    }

    void SetBool(const char* key, bool v)
    {
        scr_SetBoolOption(key, v ? 1 : 0);
        options.insert(key);
    }
    void SetInt(const char* key, long v)
    {
        scr_SetIntOption(key, v);
        options.insert(key);
    }
    void SetString(const char* key, const char* v)
    {
        scr_SetStringOption(key, v);
        options.insert(key);
    }
    // The options that the optimisation levels give the switch expansion.
    void SetLevel(Level level)
    {
        SetBool("optimize_switch", level >= O2);
        SetBool("size_saving_mode", level == O2);
    }

    // START -> S: SWITCH (k) over the cases -> target i: y := i -> join: return y; the default
    // target writes -1 and, with loop_default, goes back to S; with self_default the default is S.
    void BuildSwitch(void* cls, const std::vector<Case>& cases, int targets,
                     bool loop_default = false, bool self_default = false,
                     std::function<void(int, void*)> body = nullptr)
    {
        sel_cls = cls;
        wuq_Oper_r* s = Label();
        End(s);
        Place(s);
        sel_var = wuq_NewUserAutoObj("k", cls, proc);
        void* y = Var("y");
        wuq_Oper_r* k = Read(sel_var);
        wuq_Oper_r* sw = Add(wuq_MakeOperSwitch(k, last));
        std::vector<wuq_Oper_r*> labels;
        for (int i = 0; i < targets; i++)
            labels.push_back(Label());
        wuq_Oper_r* dflt = self_default ? s : Label();
        wuq_Oper_r* join = Label();
        void* e = nullptr;
        for (const Case& c : cases)
            e = wuq_AddOperSwitchLabel(sw, wuq_MakeConstIntHost(cls, (uint64_t)c.value),
                                       c.target < 0 ? dflt : labels[(size_t)c.target], e);
        wuq_AddOperSwitchLabel(sw, nullptr, dflt, e);
        for (int i = 0; i < targets; i++) {
            Place(labels[(size_t)i]);
            if (body != nullptr)
                body(i, y);
            else
                Write(y, Const((uint64_t)i));
            End(join);
        }
        if (!self_default) {
            Place(dflt);
            Write(y, Const((uint64_t)-1));
            End(loop_default ? s : join);
        }
        Place(join);
        Ret(Read(y));
        Build();
        cfa_MakeLoopTreeHavlak(graph);
        sw_node = NodeOf(s);
        target_nodes.clear();
        for (wuq_Oper_r* l : labels)
            target_nodes.push_back(NodeOf(l));
        dflt_node = NodeOf(dflt);
        expected.clear();
        for (const Case& c : cases)
            expected[Wrap(c.value)] = c.target;
    }

    // Counters for a measured profile: every case edge its counter, the default the rest.
    void SetProfile(const std::vector<Case>& cases, double dflt)
    {
        SetProcState(CFG_PROC_STATE_PROFILE, 1);
        SetProcState(10, 1);
        double total = dflt;
        for (const Case& c : cases)
            total += c.counter;
        cfg_SetNodeCounter(sw_node, total);
        for (void* e : Succs(sw_node)) {
            wuq_LabelEntry_r* l = (wuq_LabelEntry_r*)cfg_GetEdgeOper(e);
            double c = dflt;
            if (l->case_value != nullptr) {
                int64_t v = Wrap(wuq_GetConstIntSExtValue(l->case_value));
                for (const Case& k : cases)
                    if (Wrap(k.value) == v) c = k.counter;
            }
            cfg_SetEdgeCounter(e, c);
            cfg_SetEdgeProb(e, total > 0 ? c / total : 0.0);
        }
    }

    void Expand() { mco_OptimizeProcSwitchStatements(proc); }

    unsigned Width() const { return (unsigned)wuq_GetClassDataBitSize(sel_cls); }
    bool Signed() const { return wuq_IsClassSigned(sel_cls) != 0; }
    int64_t Wrap(int64_t v) const { return WrapTo(v, Width(), true); }
    static int64_t WrapTo(int64_t v, unsigned w, bool sign)
    {
        if (w >= 64) return v;
        uint64_t m = (1ull << w) - 1;
        uint64_t u = (uint64_t)v & m;
        if (sign && (u >> (w - 1)) != 0) u |= ~m;
        return (int64_t)u;
    }
    static unsigned ClassWidth(void* cls) { return (unsigned)wuq_GetClassDataBitSize(cls); }

    // Where the value goes by the switch's own mapping: a target index or -1.
    int Expected(int64_t v) const
    {
        auto it = expected.find(Wrap(v));
        return it == expected.end() ? -1 : it->second;
    }

    // Runs the expanded control flow from the switch node with k = v; the target index reached,
    // -1 for the default; a failure names what went wrong.
    int Evaluate(int64_t v, std::string* fault)
    {
        std::map<void*, int64_t> vars;
        std::map<void*, int64_t> vals;
        vars[sel_var] = Wrap(v);
        void* n = sw_node;
        for (int steps = 0; steps < 100000; steps++) {
            for (size_t i = 0; i < target_nodes.size(); i++)
                if (n == target_nodes[i]) return (int)i;
            if (n == dflt_node) return -1;
            wuq_Oper_r* last_op = wuq_AsOper(cfg_GetNodeLastOper(n));
            void* next_edge = nullptr;
            for (wuq_Oper_r* x = wuq_AsOper(cfg_GetNodeFirstOper(n))->next;; x = x->next) {
                if (x == last_op) {
                    next_edge = EndEdge(n, x, vals, fault);
                    break;
                }
                if (!Step(x, vars, vals, fault)) return -2;
            }
            if (next_edge == nullptr) return -2;
            n = cfg_GetEdgeTarget(next_edge);
        }
        *fault = "no target reached";
        return -2;
    }

    // Every case value with its neighbours, the width's extremes and zero.
    std::vector<int64_t> Probes(const std::vector<Case>& cases) const
    {
        unsigned w = Width();
        int64_t lo = w >= 64 ? INT64_MIN : -(int64_t)(1ull << (w - 1));
        int64_t hi = w >= 64 ? INT64_MAX : (int64_t)((1ull << (w - 1)) - 1);
        std::vector<int64_t> v = {lo, lo + 1, hi, hi - 1, 0, -1, 1};
        for (const Case& c : cases) {
            v.push_back(c.value);
            v.push_back((int64_t)((uint64_t)c.value + 1));
            v.push_back((int64_t)((uint64_t)c.value - 1));
        }
        return v;
    }

    // Sends every probe through the expansion; a list of what went astray, empty when none.
    std::string CheckValues(const std::vector<Case>& cases)
    {
        std::string r;
        for (int64_t v : Probes(cases)) {
            std::string fault;
            int got = Evaluate(v, &fault);
            int want = Expected(v);
            if (got != want || !fault.empty())
                r += "value " + std::to_string(Wrap(v)) + ": got " + std::to_string(got) +
                     " want " + std::to_string(want) + (fault.empty() ? "" : " (" + fault + ")") +
                     "\n";
            if (r.size() > 2000) break;
        }
        return r;
    }

    // Nodes whose loop differs from the loop a fresh build of the tree gives them (by the loops'
    // heads and depths).
    std::string LoopTreeFaults()
    {
        auto shape = [&]() {
            std::map<void*, std::pair<void*, int>> m;
            for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n)) {
                int depth = 0;
                void* l = cfg_GetNodeLoop(n);
                for (void* o = l; o != nullptr; o = cfg_GetLoopOuterLoop(o))
                    depth++;
                m[n] = {l != nullptr ? cfg_GetLoopHead(l) : nullptr, depth};
            }
            return m;
        };
        auto before = shape();
        cfg_RebuildLoopTree(graph);
        auto after = shape();
        std::string r;
        for (auto& [n, v] : before)
            if (after[n] != v) r += "a node in another loop\n";
        return r;
    }

    // Counters that no profile can hold: negative (other than the unknown -1) or not a number.
    std::string ProfileFaults()
    {
        std::string r;
        auto bad = [](double c) { return c != c || (c < 0 && c != -1.0); };
        for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n)) {
            if (bad(cfg_GetNodeCounter(n)))
                r += "node " + std::to_string(cfg_GetNodeCounter(n)) + "\n";
            for (void* e : Succs(n))
                if (bad(cfg_GetEdgeCounter(e)) || cfg_GetEdgeProb(e) > 1.0 + 1e-9)
                    r += "edge " + std::to_string(cfg_GetEdgeCounter(e)) + " prob " +
                         std::to_string(cfg_GetEdgeProb(e)) + "\n";
        }
        return r;
    }

    // Counts of operations made by the expansion, by name, over the whole graph.
    std::map<unsigned, int> CountOpers()
    {
        std::map<unsigned, int> m;
        for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n)) {
            if (cfg_GetNodeFirstOper(n) == nullptr) continue;
            for (wuq_Oper_r* x = wuq_AsOper(cfg_GetNodeFirstOper(n));; x = x->next) {
                m[x->name]++;
                if (x == cfg_GetNodeLastOper(n)) break;
            }
        }
        return m;
    }
    // The table switches: their case values, in order.
    std::vector<std::vector<int64_t>> Tables()
    {
        std::vector<std::vector<int64_t>> r;
        for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n)) {
            if (cfg_GetNodeType(n) != CFG_NODE_SWITCH) continue;
            wuq_Oper_r* sw = wuq_AsOper(cfg_GetNodeLastOper(n));
            if ((sw->flags & MCO_SWITCH_FLAG_TABLE) == 0) continue;
            std::vector<int64_t> cases;
            for (wuq_LabelEntry_r* l = wuq_GetOperLabelList(sw); l != nullptr; l = l->next)
                if (l->case_value != nullptr)
                    cases.push_back(wuq_GetConstIntSExtValue(l->case_value));
            r.push_back(cases);
        }
        return r;
    }
    // The constant of the signed compare of the fork at the node, if any.
    std::vector<int64_t> ForkPivot(void* n)
    {
        std::vector<int64_t> r;
        for (wuq_Oper_r* x = wuq_AsOper(cfg_GetNodeFirstOper(n));; x = x->next) {
            if (x->name == WUQ_OPER_SGT_I)
                r.push_back(wuq_GetConstIntSExtValue(wuq_AsOper(x->arg2)->arg1));
            if (x == cfg_GetNodeLastOper(n)) break;
        }
        return r;
    }

    void* sel_cls = nullptr;
    void* sel_var = nullptr;
    void* sw_node = nullptr;
    void* dflt_node = nullptr;
    std::vector<void*> target_nodes;
    std::map<int64_t, int> expected;
    std::set<std::string> options;

private:
    static int64_t Val(std::map<void*, int64_t>& vals, void* op) { return vals.at(op); }
    // One operation of the forms the expansion makes; false (with the fault) on anything else.
    bool Step(wuq_Oper_r* x, std::map<void*, int64_t>& vars, std::map<void*, int64_t>& vals,
              std::string* fault)
    {
        unsigned w =
            x->cls != nullptr && (x->flags & WUQ_OPER_FLAG_VALUE) != 0 ? ClassWidth(x->cls) : 64;
        auto arg = [&](void* a) -> int64_t {
            auto it = vals.find(a);
            if (it == vals.end()) {
                *fault = "argument not computed";
                return 0;
            }
            return it->second;
        };
        auto argw = [&](void* a) { return ClassWidth(wuq_AsOper(a)->cls); };
        int64_t r = 0;
        switch (x->name) {
        case WUQ_OPER_CONST:
            r = wuq_GetConstIntSExtValue(x->arg1);
            break;
        case WUQ_OPER_READ: {
            auto it = vars.find(x->arg1);
            if (it == vars.end()) {
                *fault = "read of an unwritten variable";
                return false;
            }
            r = it->second;
            break;
        }
        case WUQ_OPER_WRITE:
            vars[x->arg1] = WrapTo(arg(x->arg2), ClassWidth(wuq_AsObj(x->arg1)->cls), true);
            return fault->empty();
        case WUQ_OPER_ADD_I:
            r = (int64_t)((uint64_t)arg(x->arg1) + (uint64_t)arg(x->arg2));
            break;
        case WUQ_OPER_SUB_I:
            r = (int64_t)((uint64_t)arg(x->arg1) - (uint64_t)arg(x->arg2));
            break;
        case WUQ_OPER_AND:
            r = arg(x->arg1) & arg(x->arg2);
            break;
        case WUQ_OPER_SLL: {
            int64_t s = arg(x->arg2);
            if (s < 0 || s >= (int64_t)w) {
                *fault = "shift beyond the width";
                return false;
            }
            r = (int64_t)((uint64_t)arg(x->arg1) << s);
            break;
        }
        case WUQ_OPER_EQ_I:
        case WUQ_OPER_SGT_I:
        case WUQ_OPER_ULE_I: {
            unsigned aw = argw(x->arg1);
            int64_t a = WrapTo(arg(x->arg1), aw, true), b = WrapTo(arg(x->arg2), aw, true);
            uint64_t ua = (uint64_t)WrapTo(a, aw, false), ub = (uint64_t)WrapTo(b, aw, false);
            r = x->name == WUQ_OPER_EQ_I ? a == b : x->name == WUQ_OPER_SGT_I ? a > b : ua <= ub;
            vals[x] = r;
            return fault->empty();
        }
        case WUQ_OPER_SEXT:
        case WUQ_OPER_ZEXT:
        case WUQ_OPER_TRUNC: {
            int64_t a = WrapTo(arg(x->arg1), argw(x->arg1), x->name != WUQ_OPER_ZEXT);
            r = a;
            break;
        }
        default:
            *fault =
                std::string("unexpected operation ") + wuq_GetOperNameText((wuq_OperName_t)x->name);
            return false;
        }
        vals[x] = WrapTo(r, w, true);
        return fault->empty();
    }
    void* EndEdge(void* n, wuq_Oper_r* end, std::map<void*, int64_t>& vals, std::string* fault)
    {
        switch (end->name) {
        case WUQ_OPER_END:
            return cfg_GetNodeFirstSucc(n);
        case WUQ_OPER_BRANCH: {
            wuq_LabelEntry_r* t = wuq_GetOperLabelList(end);
            auto it = vals.find(end->arg1);
            if (it == vals.end()) {
                *fault = "branch on an uncomputed condition";
                return nullptr;
            }
            return (it->second != 0 ? t : t->next)->cfg_edge;
        }
        case WUQ_OPER_SWITCH: {
            if ((end->flags & MCO_SWITCH_FLAG_TABLE) == 0) {
                *fault = "a switch left unexpanded";
                return nullptr;
            }
            // The translation indexes the table by the value as its class extends it, unchecked.
            void* icls = wuq_AsOper(end->arg1)->cls;
            int64_t idx = WrapTo(vals.at(end->arg1), ClassWidth(icls), wuq_IsClassSigned(icls));
            int64_t max = -1;
            void* dflt = nullptr;
            void* hit = nullptr;
            for (wuq_LabelEntry_r* l = wuq_GetOperLabelList(end); l != nullptr; l = l->next) {
                if (l->case_value == nullptr) {
                    dflt = l->cfg_edge;
                    continue;
                }
                int64_t c = (int64_t)wuq_GetConstIntZExtValue(l->case_value);
                max = std::max(max, c);
                if (c == idx) hit = l->cfg_edge;
            }
            if (idx < 0 || idx > max) {
                *fault = "table indexed outside its cases";
                return nullptr;
            }
            return hit != nullptr ? hit : dflt;
        }
        default:
            *fault = "unexpected block end";
            return nullptr;
        }
    }
};

#endif
