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
#include "dataflow/tests/dfa_v7nshape_fixture.h"
#include "irv7n/irv7nopt_blocks.h"
#include "irv7n/irv7nopt_spaces.h"
#include "wuq/wuq_duhandle.h"

namespace {

class DfaV7nShapes : public DfaV7nShapeTest, public ::testing::WithParamInterface<DfaShape> {};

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
