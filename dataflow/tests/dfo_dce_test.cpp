// Dead-code elimination at the wuq level: what the global elimination keeps and removes, the
// def-use graph it leaves (checked and compared with a rebuild), and the node-local walk.
#include "dataflow/dfo_dce.h"

#include <gtest/gtest.h>

#include <string>

#include "dataflow/dfo_live.h"
#include "dataflow/tests/dfa_shape_fixture.h"
#include "wuq/wuq_object.h"

namespace {

class DfoDce : public DfaShapeTest {
protected:
    // Per reachable node: its operations other than block begins and ends, "READ x", "WRITE x",
    // "CALL" or the operation's name.
    std::string Body() const
    {
        std::string s;
        for (size_t i = 0; i < firsts.size(); i++) {
            void* c = CfgNode((int)i);
            s += std::to_string(i) + ":";
            void* end = cfg_GetNodeLastOper(c);
            for (wuq_Oper_r* x = wuq_AsOper(cfg_GetNodeFirstOper(c))->next; x != nullptr && x != end;
                 x = x->next) {
                s += " ";
                s += wuq_GetOperNameText(wuq_GetOperName(x));
                if ((x->name == WUQ_OPER_READ || x->name == WUQ_OPER_WRITE) && wuq_IsOperArg1Obj(x))
                    s += " " + VarName(x->arg1);
            }
            s += "\n";
        }
        return s;
    }
    // The graph the elimination left is sound and equal to one built from scratch.
    void ExpectGraphAsRebuilt(const char* what)
    {
        ASSERT_NE(Dug(), nullptr);
        EXPECT_STREQ(dfa_CheckDUGraph(Dug()), "") << what << "\n" << Dump();
        std::string left = Dump();
        dfa_DestroyDUGraphForProc(proc);
        dfa_ConstrDUGraphForProc(proc);
        EXPECT_EQ(Dump(), left) << what;
        ExpectBalanced();
    }
};

class DfoDceShapes : public DfoDce, public ::testing::WithParamInterface<DfaShape> {};

// Every shape: the graph stays exact, a second run finds nothing, and what survives is only what
// the branches and returns need.
TEST_P(DfoDceShapes, LeavesAnExactGraphAndNothingMoreToRemove)
{
    const DfaShape& s = GetParam();
    Lay(s);
    dfa_ConstrDUGraphForProc(proc);
    dfo_ElimProcDeadCodeWUQ(proc);
    ExpectGraphAsRebuilt(s.name);
    std::string body = Body();
    EXPECT_EQ(dfo_ElimProcDeadCodeWUQ(proc), 0u) << s.name << "\n" << body;
    EXPECT_EQ(Body(), body);
    // Unused reads, chains of temporaries and the writes of the local x, which nothing live reads,
    // never survive.
    EXPECT_EQ(body.find("READ x"), std::string::npos) << body;
    EXPECT_EQ(body.find("ADD_I"), std::string::npos) << body;
    EXPECT_EQ(body.find("WRITE x"), std::string::npos) << body;
}

INSTANTIATE_TEST_SUITE_P(Shapes, DfoDceShapes, ::testing::ValuesIn(kDfaShapes), DfaShapeName);

// The live roots at the wuq level, side by side in one procedure: what others may see stays,
// what only feeds dead code goes with it.
TEST_F(DfoDce, KeepsWhatOthersMaySeeAndDropsTheRest)
{
    VarOf("t");
    VarOf("v");
    wuq_AsObj(VarOf("t"))->marks_d |= WUQ_OBJD_ADDR_TAKEN;
    wuq_AsObj(VarOf("v"))->marks_a |= WUQ_OBJA_VOLATILE;
    DfaShape s = {"roots",
                  4,
                  {{0, 1}, {1, 2}, {1, 3}, {2, 3}},
                  {{"w k", "w t", "w g1", "w v", "w d", "a 3", "call", "r d"}, {}, {"w d"}, {}},
                  {}};
    Lay(s);
    dfa_ConstrDUGraphForProc(proc);
    EXPECT_EQ(dfo_ElimProcDeadCodeWUQ(proc), 1u);
    // The write of k feeds the branch; t's address is taken, g1 is seen outside, v is volatile,
    // the call may have effects (nothing is known to return); d is read by nothing live.
    EXPECT_EQ(Body(), "0: CONST WRITE k CONST WRITE t CONST WRITE g1 CONST WRITE v CALL\n"
                      "1: CONST READ k SLT_I\n2:\n3: CONST\n");
    ExpectGraphAsRebuilt("roots");
}

// A loop branching on k: both writes reach the branch through the phi node at the head and stay;
// the chain in the latch feeds nothing and goes.
TEST_F(DfoDce, LiveReadKeepsItsDefinitionsThroughPhiNodes)
{
    DfaShape s = {"loop", 4, {{0, 1}, {1, 2}, {1, 3}, {2, 1}}, {{"w k"}, {}, {"w k", "a 2"}, {}}, {"1:k"}};
    Lay(s);
    dfa_ConstrDUGraphForProc(proc);
    EXPECT_EQ(dfo_ElimProcDeadCodeWUQ(proc), 1u);
    EXPECT_EQ(Body(), "0: CONST WRITE k\n1: CONST READ k SLT_I\n2: CONST WRITE k\n3: CONST\n");
    EXPECT_EQ(Phis(), s.phis);
    ExpectGraphAsRebuilt("loop");
}

// Without a graph: a dead chain goes in one walk, last user first; writes are kept.
TEST_F(DfoDce, NodeWalkRemovesADeadChainInOnePass)
{
    DfaShape s = {"local", 2, {{0, 1}}, {{"w x", "a 4", "r x"}, {}}, {}};
    Lay(s);
    EXPECT_EQ(dfo_ElimProcDeadCodeWUQ(proc), 1u) << "no graph: the node-local walk";
    EXPECT_EQ(Body(), "0: CONST WRITE x\n1: CONST\n");
    EXPECT_EQ(dfo_ElimProcDeadCodeSimpleWUQ(proc), 0u);
    list_Unit_r* nodes = list_New(nullptr);
    list_InsRefDir(nodes, 0, CfgNode(0));
    EXPECT_EQ(dfo_ElimNodesListDeadCodeSimpleWUQ(nodes), 0u);
    list_DeleteDir(nodes, 0);
    EXPECT_EQ(dfo_ElimNodesListDeadCodeSimpleWUQ(nullptr), 0u);
}

TEST_F(DfoDce, LivenessQuestionsWithoutAGraph)
{
    DfaShape s = {"ops", 2, {{0, 1}}, {{"w x", "call", "r x"}, {}}, {}};
    Lay(s);
    wuq_Oper_r* write = nullptr;
    wuq_Oper_r* call = nullptr;
    wuq_Oper_r* read = nullptr;
    for (wuq_Oper_r* x = firsts[0]; x != nullptr; x = x->next) {
        if (x->name == WUQ_OPER_WRITE) write = x;
        if (x->name == WUQ_OPER_CALL) call = x;
        if (x->name == WUQ_OPER_READ) read = x;
    }
    ASSERT_TRUE(write && call && read);
    EXPECT_EQ(dfo_IsOperLiveWUQ(nullptr, write), 1u) << "no graph: a write is kept";
    EXPECT_EQ(dfo_IsOperLiveWUQ(nullptr, call), 1u) << "nothing known about g";
    EXPECT_EQ(dfo_IsOperLiveWUQ(nullptr, read), 0u);
    read->flags |= WUQ_OPER_FLAG_VOLATILE;
    EXPECT_EQ(dfo_IsOperLiveWUQ(nullptr, read), 1u) << "a volatile access stays";
    EXPECT_EQ(dfo_IsCallRemovableByAttrs(callee), 0u);
}

} // namespace
