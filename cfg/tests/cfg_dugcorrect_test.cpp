// The control-flow edits' def-use corrections: a def-use graph is built, the edit runs, and the
// graph must pass the independent checker and equal the one rebuilt from scratch.
#include <gtest/gtest.h>

#include "cfg/cfo_link.h"
#include "dataflow/dfa_dugcheck.h"
#include "dataflow/tests/dfa_shape_fixture.h"
#include "wuq/wuq_xform.h"

namespace {

class CfgDugCorrect : public DfaShapeTest {
protected:
    std::string Rebuilt()
    {
        dfa_DestroyDUGraphForProc(proc);
        dfa_ConstrDUGraphForProc(proc);
        return Dump();
    }
    // The operation of node i whose def-use edges carry the variable.
    void* DefIn(int i, const char* var)
    {
        void* obj = VarOf(var);
        void* end = cfg_GetNodeLastOper(CfgNode(i));
        for (wuq_Oper_r* x = firsts[(size_t)i]; x != nullptr; x = x->next) {
            for (void* e = graph_GetNodeFirstEdgeInSpace(x, GRAPH_DIR_SUCC, dfa_GetDUSpace()); e != nullptr;
                 e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC))
                if (dfa_GetDUEdgeRec(e)->obj == obj) return x;
            if (x == end) break;
        }
        return nullptr;
    }
};

struct RmOperCase {
    DfaShape shape;
    int node;
    const char* var;
};
void PrintTo(const RmOperCase& c, std::ostream* os)
{
    *os << c.shape.name;
}

class CfgRmOperCorrector : public CfgDugCorrect, public ::testing::WithParamInterface<RmOperCase> {};

// The only definition of a value goes: what still reads it, an operation or a phi node's input,
// must see the undefined value of the entry, exactly as a rebuild on the shortened body finds.
TEST_P(CfgRmOperCorrector, UsesOfTheRemovedDefinitionComeFromTheEntry)
{
    const RmOperCase& c = GetParam();
    Lay(c.shape);
    dfa_ConstrDUGraphForProc(proc);
    void* def = DefIn(c.node, c.var);
    ASSERT_NE(def, nullptr);
    cfo_RmOperCorrector(def, nullptr);
    EXPECT_EQ(DefIn(c.node, c.var), nullptr) << "an edge still leaves the operation";
    wuq_RmOperArgsTree(def);
    EXPECT_STREQ(dfa_CheckDUGraph(Dug()), "");
    std::string corrected = Dump();
    EXPECT_EQ(Rebuilt(), corrected);
    ExpectBalanced();
}

const RmOperCase kRmOperCases[] = {
    {{"read in a later block", 3, {{0, 1}, {1, 2}}, {{}, {"r u", "w u"}, {"r u", "r u"}}, {}}, 1, "u"},
    {{"phi input", 5, {{0, 1}, {1, 2}, {1, 3}, {2, 4}, {3, 4}}, {{}, {}, {"w x"}, {"w x"}, {"r x"}}, {"4:x"}},
     2,
     "x"},
    {{"loop entry", 4, {{0, 1}, {1, 2}, {2, 1}, {2, 3}}, {{"w i"}, {"r i"}, {"w i"}, {"r i"}}, {"1:i"}}, 0, "i"},
};

INSTANTIATE_TEST_SUITE_P(Shapes, CfgRmOperCorrector, ::testing::ValuesIn(kRmOperCases),
                         [](const ::testing::TestParamInfo<RmOperCase>& info) {
                             std::string n = info.param.shape.name;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

} // namespace
