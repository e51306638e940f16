// Whole irv7n procedures laid out from a control-flow shape of the wuq shape table: each node a
// block of register moves and additions made through the optimiser base, the graph laid over the
// blocks by hand, the phi nodes named by node and register.
#ifndef VYQ_DATAFLOW_TESTS_DFA_V7NSHAPE_FIXTURE_H
#define VYQ_DATAFLOW_TESTS_DFA_V7NSHAPE_FIXTURE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "cfg/cfg_graph.h"
#include "dataflow/dfa_dugraph.h"
#include "dataflow/tests/dfa_shape_fixture.h"
#include "dataflow/tests/dfa_v7n_fixture.h"
#include "irv7n/irv7nopt_blocks.h"
#include "irv7n/irv7nopt_spaces.h"

class DfaV7nShapeTest : public DfaV7nTest {
protected:
    void SetUp() override
    {
        DfaV7nTest::SetUp();
        dfa_DeleteDUGraph(dug_);
        dug_ = nullptr;
        cfg_Init();
    }
    void TearDown() override
    {
        dfa_DestroyDUGraphForProc(proc_);
        EXPECT_EQ(dfa_GetProcDUGraph(proc_), nullptr);
        EXPECT_EQ(irv7nopt_GetDUGraphNodesPool(ir_), nullptr) << "def-use nodes left behind";
        EXPECT_EQ(irv7nopt_GetDUGraphEdgesPool(ir_), nullptr) << "def-use edges left behind";
        EXPECT_EQ(wuq_GetProcState(proc_, WUQ_PROC_STATE_DU_GRAPH), 0u);
        if (proc_->cfg != nullptr) {
            cfg_DeleteIsolatedGraph(proc_->cfg);
            proc_->cfg = nullptr;
        }
        metair_IRType = saved_;
        OptFixture::TearDown();
    }

    irv7n_Oper_r* tail = nullptr;
    std::map<std::string, irv7n_Operand_r> regs;
    std::vector<void*> nodes;

    irv7n_Oper_r* Make(unsigned name, std::vector<irv7n_Operand_r> args, std::vector<irv7n_Operand_r> res)
    {
        return tail = irv7nopt_NewOper(ir_, name, args.data(), (int)args.size(), nullptr,
                                       res.empty() ? nullptr : res.data(), (int)res.size(), tail);
    }
    irv7n_Oper_r* Delimiter(unsigned name)
    {
        irv7n_Oper_r* x = irv7nopt_MakeOper0(ir_, name, tail);
        if (tail == nullptr) irv7n_GetIRRec(ir_)->firstOper = x;
        return tail = x;
    }
    // Names starting with g are the global register of their digit, the others virtual ones.
    irv7n_Operand_r RegOf(const std::string& name)
    {
        auto it = regs.find(name);
        if (it != regs.end()) return it->second;
        return regs[name] = name[0] == 'g' ? Reg(IRV7N_OPND_GLOBAL, name[1] - '0', 4) : VReg(4);
    }
    void* NodeOver(irv7n_Oper_r* begin, cfg_NodeType_t kind)
    {
        void* n = cfg_InitNode(proc_->cfg);
        cfg_SetNodeType(n, kind);
        if (begin == nullptr) return n;
        irv7n_Oper_r* end = irv7nopt_GetBlockPair(begin);
        cfg_GetNodeRec(n)->first_oper = begin;
        cfg_GetNodeRec(n)->last_oper = end;
        for (irv7n_Oper_r* x = begin;; x = x->next) {
            x->block = n;
            if (x == end) break;
        }
        return n;
    }
    void Lay(const DfaShape& s)
    {
        proc_->cfg = cfg_InitGraph(CFG_GRAPH_CONTROL, 0);
        cfg_SetGraphProc(proc_->cfg, proc_);
        std::vector<irv7n_Oper_r*> begins;
        for (int i = 0; i < s.n; i++) {
            irv7n_Oper_r* b = Delimiter(i == 0 ? IRV7N_OP_BEGPROC : IRV7N_OP_ENTER);
            for (const std::string& a : s.acts[(size_t)i]) {
                if (a == "call") Make(IRV7N_OP_CALL, {}, {});
                else if (a.rfind("invoke", 0) == 0) Make(IRV7N_OP_INVOKE, {}, {});
                else if (a[0] == 'a') {
                    // A chain of single-use temporaries.
                    irv7n_Operand_r t = VReg(4);
                    Make(IRV7N_OP_MOVs, {Const(1)}, {t});
                    for (int k = std::stoi(a.substr(2)); k > 0; k--) {
                        irv7n_Operand_r u = VReg(4);
                        Make(IRV7N_OP_ADDs, {t, Const(2)}, {u});
                        t = u;
                    }
                } else if (a[0] == 'w') Make(IRV7N_OP_MOVs, {Const(7)}, {RegOf(a.substr(2))});
                else if (a[0] == 'r') Make(IRV7N_OP_ADDs, {RegOf(a.substr(2)), Const(1)}, {VReg(4)});
            }
            bool returns = true;
            for (auto [from, to] : s.edges)
                returns = returns && from != i;
            if (returns) Make(IRV7N_OP_RETURN, {}, {});
            irv7nopt_SetBlockPair(b, Delimiter(IRV7N_OP_END));
            begins.push_back(b);
        }
        irv7n_Oper_r* stop = Delimiter(IRV7N_OP_ENTER);
        irv7nopt_SetBlockPair(stop, Delimiter(IRV7N_OP_STOP));
        void* g = proc_->cfg;
        for (int i = 0; i < s.n; i++) {
            int succs = 0;
            for (auto [from, to] : s.edges)
                succs += from == i;
            cfg_NodeType_t kind = i == 0       ? CFG_NODE_START
                                  : succs == 0 ? CFG_NODE_RETURN
                                  : succs > 1  ? CFG_NODE_IF
                                               : CFG_NODE_SIMPLE;
            nodes.push_back(NodeOver(begins[(size_t)i], kind));
        }
        void* ns = NodeOver(stop, CFG_NODE_STOP);
        cfg_SetGraphStart(g, nodes[0]);
        cfg_SetGraphStop(g, ns);
        for (auto [from, to] : s.edges)
            cfg_InitEdge(nodes[(size_t)from], nodes[(size_t)to], CFG_SPACE_CONTROL);
        for (int i = 0; i < s.n; i++) {
            bool returns = true;
            for (auto [from, to] : s.edges)
                returns = returns && from != i;
            if (returns) cfg_InitEdge(nodes[(size_t)i], ns, CFG_SPACE_CONTROL);
        }
        if (s.unreachableTo >= 0) cfg_InitEdge(NodeOver(nullptr, CFG_NODE_SIMPLE), nodes[(size_t)s.unreachableTo], CFG_SPACE_CONTROL);
    }
    std::string NameOf(void* obj)
    {
        for (auto& [name, r] : regs)
            if (irv7nopt_GetAlignedByFormatRegInfo(ir_, irv7n_GetOperandReg(&r), 4)->objs[0] == obj) return name;
        return "?";
    }
    std::vector<std::string> Phis()
    {
        dfa_DUGraph_r* dug = dfa_GetProcDUGraph(proc_);
        std::vector<std::string> v;
        for (size_t i = 0; i < nodes.size(); i++)
            for (void* n = cfg_GetNodeRec(nodes[i])->phi_list; n != nullptr; n = dfa_GetDUNodeRec(n)->next)
                if (n != dug->entryNode) v.push_back(std::to_string(i) + ":" + NameOf(dfa_GetDUNodeRec(n)->obj));
        std::sort(v.begin(), v.end());
        return v;
    }
};


#endif
