// The table of control-flow shapes at the irv7n level: each node a block of register moves and
// additions made through the optimiser base, the graph laid over the blocks by hand, the def-use
// graph built as the non-optimising flow builds it and checked by the independent checker.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "cfg/cfg_graph.h"
#include "dataflow/dfa_dugcheck.h"
#include "dataflow/dfa_dugconstr.h"
#include "dataflow/dfa_dugcontext.h"
#include "dataflow/dfa_dugcorrect.h"
#include "dataflow/dfa_dugraph.h"
#include "dataflow/dfo_phases.h"
#include "dataflow/tests/dfa_shape_fixture.h"
#include "dataflow/tests/dfa_v7n_fixture.h"
#include "irv7n/irv7nopt_blocks.h"
#include "irv7n/irv7nopt_spaces.h"
#include "wuq/wuq_duhandle.h"

namespace {

class DfaV7nShapes : public DfaV7nTest, public ::testing::WithParamInterface<DfaShape> {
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

TEST_P(DfaV7nShapes, PhisWhereDefinitionsMeetAndEveryUseSound)
{
    const DfaShape& s = GetParam();
    Lay(s);
    dfa_CreateProcDFGraph(proc_);
    dfa_PrepareProcDUGraphContext(proc_);
    dfa_ConstrDUGraphForProc(proc_);
    dfa_ElimDUGraphRednPhiNodes(proc_);
    dfa_DUGraph_r* dug = dfa_GetProcDUGraph(proc_);
    ASSERT_NE(dug, nullptr);
    // At this level the invoke's result is no register write of its block, so y is tracked.
    std::vector<std::string> want = s.phis;
    if (std::string(s.name) == "landing pad") want = {"4:x", "4:y"};
    EXPECT_EQ(Phis(), want) << s.name;
    EXPECT_STREQ(dfa_CheckDUGraph(dug), "") << s.name;
    EXPECT_TRUE(graph_IsAllMarkersFree(dug->graph));
    EXPECT_TRUE(graph_IsAllMarkersFree(proc_->cfg));
    dfa_DeleteProcDUGraphContext(proc_);
}

// Time of building the def-use graph of irv7n procedures of about 10^3, 10^4 and 10^5
// operations, bodies as in the wuq benchmark. Run by hand with --gtest_also_run_disabled_tests.
class DfaV7nBench : public DfaV7nShapes {
protected:
    double NsPerOper(int bodies, int* opers)
    {
        auto t0 = std::chrono::steady_clock::time_point{};
        auto t1 = t0;
        Build(bodies, opers, &t0, &t1);
        dfa_DeleteProcDUGraphContext(proc_);
        return std::chrono::duration<double, std::nano>(t1 - t0).count() / *opers;
    }
    void Build(int bodies, int* opers, std::chrono::steady_clock::time_point* t0,
               std::chrono::steady_clock::time_point* t1)
    {
        TearDown();
        regs.clear();
        nodes.clear();
        tail = nullptr;
        SetUp();
        Lay(DfaBenchShape(bodies));
        *opers = (int)irv7n_GetIRRec(ir_)->opersPool->live;
        dfa_PrepareProcDUGraphContext(proc_);
        *t0 = std::chrono::steady_clock::now();
        dfa_CreateProcDFGraph(proc_);
        dfa_ConstrDUGraphForProc(proc_);
        *t1 = std::chrono::steady_clock::now();
    }
};

// Large enough for the local shortcut: the single-use temporaries get their one edge directly,
// every register read has exactly one def-use edge from the operation that wrote it or a phi.
TEST_F(DfaV7nBench, TemporariesOfLargeProceduresAreLinkedDirectly)
{
    int opers = 0;
    auto t0 = std::chrono::steady_clock::time_point{};
    auto t1 = t0;
    Build(400, &opers, &t0, &t1);
    dfa_DUGraph_r* dug = dfa_GetProcDUGraph(proc_);
    ASSERT_NE(dug, nullptr);
    int reads = 0, phis = 0;
    for (void* x = graph_GetFirstNode(dug->graph); x != nullptr; x = graph_GetNextNode(x)) {
        if (!dfa_IsOperNode(dug, x)) {
            phis += x != dug->entryNode;
            continue;
        }
        auto* op = (irv7n_Oper_r*)x;
        if (irv7n_GetOperName(op) != IRV7N_OP_ADDs) continue;
        irv7n_Operand_r* a = irv7n_GetOperArg(op, 1);
        void* obj = irv7nopt_GetOperandObj(a);
        ASSERT_NE(obj, nullptr);
        int n = 0;
        void* src = nullptr;
        for (void* e = graph_GetNodeFirstEdgeInSpace(x, GRAPH_DIR_PRED, 2); e != nullptr;
             e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED))
            if (dfa_GetDUEdgeRec(e)->obj == obj) {
                n++;
                src = graph_GetEdgeNode(e, GRAPH_DIR_PRED);
            }
        ASSERT_EQ(n, 1) << op->identNum;
        if (dfa_IsOperNode(dug, src)) {
            EXPECT_EQ(irv7nopt_GetOperandObj(((irv7n_Oper_r*)src)->resultsList), obj) << op->identNum;
        }
        reads++;
    }
    EXPECT_GT(reads, 10000);
    // Phi nodes only for the three variables live across the bodies, none for temporaries.
    EXPECT_LE(phis, 400 * 3 + 3);
    dfa_DeleteProcDUGraphContext(proc_);
}

TEST_F(DfaV7nBench, DISABLED_BuildTimePerOperation)
{
    int o3, o4, o5;
    double n3 = NsPerOper(20, &o3), n4 = NsPerOper(200, &o4), n5 = NsPerOper(2000, &o5);
    std::printf("irv7n def-use graph: %d ops %.0f ns/op, %d ops %.0f, %d ops %.0f (ratio %.2f)\n", o3, n3,
                o4, n4, o5, n5, n5 / n3);
    EXPECT_LT(n5, 2 * n3);
}

// A set rebuilt at the low level: its part of the graph goes and comes back the same.
TEST_F(DfaV7nBench, RebuildingOneRegisterGivesItsPhiBack)
{
    Lay(kDfaShapes[1]); // the diamond
    dfa_ConstrDUGraphForProc(proc_);
    dfa_DUGraph_r* dug = dfa_GetProcDUGraph(proc_);
    ASSERT_EQ(Phis(), (std::vector<std::string>{"4:x"}));
    dfa_DugObjs_r* xs = dfa_NewDugObjs(nullptr);
    dfa_EnterDugObj(xs, irv7nopt_GetAlignedByFormatRegInfo(ir_, irv7n_GetOperandReg(&regs["x"]), 4)->objs[0]);
    dfa_CorrectDUGForObjSet(dug, xs, 1);
    EXPECT_EQ(Phis(), (std::vector<std::string>{"4:x"}));
    EXPECT_STREQ(dfa_CheckDUGraph(dug), "");
    dfa_DeleteDugObjs(xs);
}

INSTANTIATE_TEST_SUITE_P(Shapes, DfaV7nShapes, ::testing::ValuesIn(kDfaShapes), DfaShapeName);

} // namespace
