// Def-use graph construction over a table of control-flow shapes: the phi nodes placed, and the
// independent checker's verdict on every use, definition and phi input.
#include "dataflow/dfa_dugconstr.h"

#include <gtest/gtest.h>

#include "dataflow/tests/dfa_shape_fixture.h"

namespace {

const DfaShape kShapes[] = {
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
    {"switch join",
     6,
     {{0, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}, {3, 5}, {4, 5}},
     {{"w x"}, {}, {"w x"}, {}, {"w x"}, {"r x"}},
     {"5:x"}},
};

class DfaShapes : public DfaShapeTest, public ::testing::WithParamInterface<DfaShape> {};

TEST_P(DfaShapes, PhisWhereDefinitionsMeetAndEveryUseSound)
{
    const DfaShape& s = GetParam();
    Lay(s);
    dfa_ConstrDUGraphForProc(proc);
    ASSERT_NE(Dug(), nullptr);
    EXPECT_EQ(Phis(), s.phis) << s.name;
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

INSTANTIATE_TEST_SUITE_P(Shapes, DfaShapes, ::testing::ValuesIn(kShapes),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });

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
