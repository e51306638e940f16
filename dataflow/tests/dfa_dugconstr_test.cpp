// Def-use graph construction over a table of control-flow shapes: the phi nodes placed, and the
// independent checker's verdict on every use, definition and phi input.
#include "dataflow/dfa_dugconstr.h"

#include <gtest/gtest.h>

#include "dataflow/dfa_dugutils.h"
#include "dataflow/dfa_phielim.h"
#include "dataflow/dfo_phases.h"
#include "dataflow/tests/dfa_shape_fixture.h"
#include "support/graph_utils.h"
#include "support/scr.h"

namespace {


class DfaShapes : public DfaShapeTest, public ::testing::WithParamInterface<DfaShape> {};

TEST_P(DfaShapes, PhisWhereDefinitionsMeetAndEveryUseSound)
{
    const DfaShape& s = GetParam();
    Lay(s);
    dfa_ConstrDUGraphForProc(proc);
    ASSERT_NE(Dug(), nullptr);
    EXPECT_EQ(Phis(), s.phis) << s.name;
    EXPECT_EQ(vars.count("y") ? dfa_IsDUGraphBuildForObj(Dug(), VarOf("y")) : 0,
              std::string(s.name) == "landing pad" ? 0 : (int)vars.count("y"))
        << "an invoke's stored result stays out of the graph";
    EXPECT_STREQ(dfa_CheckDUGraph(Dug()), "") << s.name << "\n" << Dump();
    ExpectBalanced();
}

TEST_P(DfaShapes, RebuildingGivesTheSameGraph)
{
    const DfaShape& s = GetParam();
    Lay(s);
    dfa_ConstrDUGraphForProc(proc);
    std::string first = Dump();
    dfa_DestroyDUGraphForProc(proc);
    EXPECT_EQ(Dug(), nullptr);
    ExpectBalanced();
    dfa_ConstrDUGraphForProc(proc);
    EXPECT_EQ(Dump(), first) << s.name;
}

// The clean-ups keep a freshly built graph sound: pruned phi nodes all feed some read.
TEST_P(DfaShapes, CleanUpsKeepTheGraphSound)
{
    const DfaShape& s = GetParam();
    Lay(s);
    dfa_ConstrDUGraphForProc(proc);
    dfa_ElimDUGraphRednPhiNodes(proc);
    EXPECT_STREQ(dfa_CheckDUGraph(Dug()), "") << s.name;
    state_SetStateValue(proc->states, 55, 1);
    dfa_ClearProcDUGraph(proc);
    EXPECT_STREQ(dfa_CheckDUGraph(Dug()), "") << s.name << "\n" << Dump();
    ExpectBalanced();
}

INSTANTIATE_TEST_SUITE_P(Shapes, DfaShapes, ::testing::ValuesIn(kDfaShapes), DfaShapeName);

} // namespace

namespace {

using DfaConstr = DfaShapeTest;

const DfaShape kLoop = {"loop", 4, {{0, 1}, {1, 2}, {2, 1}, {2, 3}}, {{"w i"}, {"r i"}, {"w i"}, {"r i"}}, {"1:i"}};

TEST_F(DfaConstr, LoopPhiTakesThePreheaderAndTheBackEdge)
{
    Lay(kLoop);
    dfa_ConstrDUGraphForProc(proc);
    EXPECT_EQ(Dump(), "entry -> op2.4 [k]\n"
                      "op0.2 -> phi1i [i] via 0\n"
                      "op2.2 -> op3.1 [i]\n"
                      "op2.2 -> phi1i [i] via 2\n"
                      "phi1i -> op1.1 [i]\n");
}

} // namespace

namespace {

const DfaShape kDiamondDeadZ = {"diamond",
                                5,
                                {{0, 1}, {1, 2}, {1, 3}, {2, 4}, {3, 4}},
                                {{}, {"w x"}, {"w x", "w z"}, {"w z"}, {"r x"}},
                                {"4:x"}};

TEST_F(DfaConstr, BuiltGraphIsLeftAlone)
{
    Lay(kLoop);
    dfa_ConstrDUGraphForProc(proc);
    std::string first = Dump();
    dfa_DUGraph_r* dug = Dug();
    dfa_ConstrDUGraphForProc(proc);
    EXPECT_EQ(Dug(), dug);
    EXPECT_EQ(Dump(), first);
}

TEST_F(DfaConstr, OneObjectSetKeepsPhisOfDeadValuesButNeverAtTheStop)
{
    // z is dead after the join: the multi-object set has no phi for it, a set of z alone has.
    Lay(kDiamondDeadZ);
    dfa_ConstrDUGraphForProc(proc);
    EXPECT_EQ(Phis(), (std::vector<std::string>{"4:x"}));
    dfa_DestroyDUGraphForProc(proc);
    PrepareContext();
    dfa_ConstrDUGraphForObjSet(proc, Set({"z"}), dfa_FindOperReadObjInObjSetWUQ,
                               dfa_FindOperWriteObjInObjSetWUQ);
    EXPECT_EQ(Phis(), (std::vector<std::string>{"4:z"}));
    EXPECT_STREQ(dfa_CheckDUGraph(Dug()), "");
    ExpectBalanced();
}

TEST_F(DfaConstr, StopNodeGetsNoPhiWhereReturnsMeet)
{
    // Two returns with different definitions of a meet only at the stop node.
    DfaShape s = {"two returns", 4, {{0, 1}, {1, 2}, {1, 3}}, {{}, {}, {"w a"}, {"w a"}}, {}};
    Lay(s);
    PrepareContext();
    dfa_ConstrDUGraphForObjSet(proc, Set({"a"}), dfa_FindOperReadObjInObjSetWUQ,
                               dfa_FindOperWriteObjInObjSetWUQ);
    EXPECT_TRUE(Phis().empty());
    EXPECT_STREQ(dfa_CheckDUGraph(Dug()), "");
}

TEST_F(DfaConstr, SecondSetAddsItsObjectsAndKeepsTheFirst)
{
    DfaShape s = {"diamond",
                  5,
                  {{0, 1}, {1, 2}, {1, 3}, {2, 4}, {3, 4}},
                  {{}, {"w x", "w y"}, {"w x"}, {"w y"}, {"r x", "r y"}},
                  {}};
    Lay(s);
    PrepareContext();
    dfa_ConstrDUGraphForObjSet(proc, Set({"x", "k"}), dfa_FindOperReadObjInObjSetWUQ,
                               dfa_FindOperWriteObjInObjSetWUQ);
    std::string first = Dump();
    EXPECT_EQ(Phis(), (std::vector<std::string>{"4:x"}));
    dfa_DugObjs_r* second = Set({"y"});
    dfa_ConstrDUGraphForObjSet(proc, second, dfa_FindOperReadObjInObjSetWUQ,
                               dfa_FindOperWriteObjInObjSetWUQ);
    EXPECT_EQ(Phis(), (std::vector<std::string>{"4:x", "4:y"}));
    std::string both = Dump();
    // Every line of the first graph is still there.
    for (size_t at = 0, nl; (nl = first.find('\n', at)) != std::string::npos; at = nl + 1)
        EXPECT_NE(both.find(first.substr(at, nl - at + 1)), std::string::npos) << first.substr(at, nl - at);
    EXPECT_EQ(dfa_IsDUGraphBuildForObj(Dug(), VarOf("y")), 1);
    EXPECT_STREQ(dfa_CheckDUGraph(Dug()), "");
    // Taking the second set down again leaves the first graph as it was.
    dfa_DestroyDUGraphForObjSet(Dug(), second);
    EXPECT_EQ(Dump(), first);
    dfa_DeleteDugObjs(second);
    ExpectBalanced();
}

TEST_F(DfaConstr, ReturnReadsTheGlobalsItLeavesBehind)
{
    // The procedure writes a global in one arm; the value at the return is a use of both.
    DfaShape s = {"global",
                  5,
                  {{0, 1}, {1, 2}, {1, 3}, {2, 4}, {3, 4}},
                  {{}, {"w g1"}, {"w g1"}, {}, {}},
                  {}};
    Lay(s);
    dfa_ConstrDUGraphForProc(proc);
    EXPECT_EQ(Phis(), (std::vector<std::string>{"4:g1"}));
    EXPECT_NE(Dump().find("phi4g1 -> op4."), std::string::npos) << Dump();
    EXPECT_STREQ(dfa_CheckDUGraph(Dug()), "");
}

TEST_F(DfaConstr, CallsReadAndWriteGlobalsUnlessTheCalleeHasNoGlobalEffect)
{
    DfaShape s = {"call", 3, {{0, 1}, {1, 2}}, {{"w g1"}, {"call", "r g1"}, {}}, {}};
    Lay(s);
    dfa_ConstrDUGraphForProc(proc);
    std::string withEffect = Dump();
    // The call uses the write and defines what the read sees.
    EXPECT_NE(withEffect.find("op0.2 -> op1.1 [g1]"), std::string::npos) << withEffect;
    EXPECT_NE(withEffect.find("op1.1 -> op1.2 [g1]"), std::string::npos) << withEffect;
    EXPECT_STREQ(dfa_CheckDUGraph(Dug()), "");
    dfa_DestroyDUGraphForProc(proc);

    wuq_AsObj(callee)->marks_d |= 1u << 27;
    dfa_ConstrDUGraphForProc(proc);
    std::string pure = Dump();
    EXPECT_EQ(pure.find("-> op1.1 [g1]"), std::string::npos) << pure;
    EXPECT_NE(pure.find("op0.2 -> op1.2 [g1]"), std::string::npos) << pure;
    ExpectBalanced();
}

TEST_F(DfaConstr, CheckerFindsBrokenGraphs)
{
    Lay(kLoop);
    dfa_ConstrDUGraphForProc(proc);
    dfa_DUGraph_r* dug = Dug();
    void* phi = dfa_FindCFGNodeDUNodeByObj(CfgNode(1), VarOf("i"));
    ASSERT_NE(phi, nullptr);
    void* readI = graph_GetEdgeNode(graph_GetNodeFirstEdgeInSpace(phi, GRAPH_DIR_SUCC, 1), GRAPH_DIR_SUCC);
    // The read now sees the preheader's write alone, past the loop's own definition.
    void* in = graph_GetNodeFirstEdgeInSpace(readI, GRAPH_DIR_PRED, 1);
    void* preheaderWrite = graph_GetEdgeNode(graph_GetNodeFirstEdgeInSpace(phi, GRAPH_DIR_PRED, 1), GRAPH_DIR_PRED);
    graph_ChangeEdgeNode(in, GRAPH_DIR_PRED, preheaderWrite);
    EXPECT_NE(std::string(dfa_CheckDUGraph(dug)).find("other definitions"), std::string::npos);
    graph_DeleteEdge(in);
    EXPECT_NE(std::string(dfa_CheckDUGraph(dug)).find("without a definition"), std::string::npos);
    dfa_MakeDUEdge(dug, phi, readI, VarOf("i"));
    EXPECT_STREQ(dfa_CheckDUGraph(dug), "");
    graph_DeleteEdge(graph_GetNodeFirstEdgeInSpace(phi, GRAPH_DIR_PRED, 1));
    EXPECT_NE(std::string(dfa_CheckDUGraph(dug)).find("incoming edges"), std::string::npos);
}

} // namespace


namespace {

using DfaConstrDeathTest = DfaShapeTest;

// With the option set, construction checks its graph, and an unsound graph is an internal error.
TEST_F(DfaConstrDeathTest, CheckingOptionStopsAtAnUnsoundGraph)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    scr_SetBoolOption("dfa_check_dug", 1);
    Lay(kLoop);
    dfa_ConstrDUGraphForProc(proc);
    dfa_CheckDUGraphIfAsked(Dug());
    void* phi = dfa_FindCFGNodeDUNodeByObj(CfgNode(1), VarOf("i"));
    ASSERT_NE(phi, nullptr);
    graph_DeleteEdge(graph_GetNodeFirstEdgeInSpace(phi, GRAPH_DIR_PRED, 1));
    EXPECT_DEATH(dfa_CheckDUGraphIfAsked(Dug()), "unsound def-use graph");
    scr_SetBoolOption("dfa_check_dug", 0);
}

} // namespace
