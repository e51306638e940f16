// Dead-code elimination at the irv7n level: the graph left sound and as a rebuild gives it, and the
// live roots of the edge cases (division by a known zero, calls before call parameters are
// marked, global registers).
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dataflow/dfa_dugcheck.h"
#include "dataflow/dfa_dugconstr.h"
#include "dataflow/dfa_dugcontext.h"
#include "dataflow/dfa_phielim.h"
#include "dataflow/dfo_dce.h"
#include "dataflow/dfo_live.h"
#include "dataflow/dfo_phases.h"
#include "dataflow/tests/dfa_v7nshape_fixture.h"
#include "target/mdes_opers.h"
#include "wuq/wuq_procflags.h"

namespace {

class DfoDceV7n : public DfaV7nShapeTest {
protected:
    // The base fixture's machine description knows the additions; the divisions are binary
    // operations with a result as well.
    void SetUp() override
    {
        DfaV7nShapeTest::SetUp();
        for (irv7n_OperName_t n : {IRV7N_OP_SDIVs, IRV7N_OP_UDIVs})
            mdes_sparc_OperNameAttrTable[n].operandsDescr = mdes_sparc_OperNameAttrTable[IRV7N_OP_ADDs].operandsDescr;
    }
    // Appends an operation to the block of node i, before its return or end.
    irv7n_Oper_r* In(int i, unsigned name, std::vector<irv7n_Operand_r> args, std::vector<irv7n_Operand_r> res)
    {
        irv7n_Oper_r* at = ((irv7n_Oper_r*)cfg_GetNodeLastOper(nodes[(size_t)i]))->prev;
        if (irv7n_GetOperName(at) == IRV7N_OP_RETURN) at = at->prev;
        irv7n_Oper_r* x = irv7nopt_NewOper(ir_, name, args.data(), (int)args.size(), nullptr,
                                           res.empty() ? nullptr : res.data(), (int)res.size(), at);
        x->block = nodes[(size_t)i];
        return x;
    }
    void BuildGraph()
    {
        dfa_CreateProcDFGraph(proc_);
        dfa_PrepareProcDUGraphContext(proc_);
        dfa_ConstrDUGraphForProc(proc_);
        dfa_ElimDUGraphRednPhiNodes(proc_);
    }
    // Per node: the names of its operations between begin and end.
    std::string Body()
    {
        std::string s;
        for (size_t i = 0; i < nodes.size(); i++) {
            s += std::to_string(i) + ":";
            irv7n_Oper_r* end = (irv7n_Oper_r*)cfg_GetNodeLastOper(nodes[i]);
            for (irv7n_Oper_r* x = ((irv7n_Oper_r*)cfg_GetNodeFirstOper(nodes[i]))->next; x != end; x = x->next)
                s += std::string(" ") + irv7n_OperNameAttrTable[irv7n_GetOperName(x)].name;
            s += "\n";
        }
        return s;
    }
    // Sound, and what a rebuild from scratch gives.
    void ExpectGraphAsRebuilt(const char* what)
    {
        dfa_DUGraph_r* dug = dfa_GetProcDUGraph(proc_);
        ASSERT_NE(dug, nullptr);
        EXPECT_STREQ(dfa_CheckDUGraph(dug), "") << what;
        std::vector<std::string> left = Phis();
        dfa_DestroyDUGraphForProc(proc_);
        dfa_ConstrDUGraphForProc(proc_);
        dfa_ElimDUGraphRednPhiNodes(proc_);
        EXPECT_EQ(Phis(), left) << what;
        EXPECT_STREQ(dfa_CheckDUGraph(dfa_GetProcDUGraph(proc_)), "") << what;
        EXPECT_TRUE(graph_IsAllMarkersFree(ir_));
    }
    void TearDown() override
    {
        dfa_DeleteProcDUGraphContext(proc_);
        DfaV7nShapeTest::TearDown();
    }
};

class DfoDceV7nShapes : public DfoDceV7n, public ::testing::WithParamInterface<DfaShape> {};

// Nothing reads the registers written, so every move and addition goes; global registers, calls
// and returns stay; a second run finds nothing.
TEST_P(DfoDceV7nShapes, RemovesWhatNothingReadsAndLeavesAnExactGraph)
{
    const DfaShape& s = GetParam();
    Lay(s);
    BuildGraph();
    dfo_ElimProcDeadCodeSimple(proc_);
    std::string body = Body();
    EXPECT_EQ(body.find("ADDs"), std::string::npos) << body;
    // Only the writes of global registers stay.
    size_t globals = 0, moves = 0;
    for (const auto& acts : s.acts)
        for (const std::string& a : acts)
            globals += a.rfind("w g", 0) == 0;
    for (size_t at = body.find("MOVs"); at != std::string::npos; at = body.find("MOVs", at + 1))
        moves++;
    EXPECT_EQ(moves, globals) << body;
    ExpectGraphAsRebuilt(s.name);
    EXPECT_EQ(dfo_ElimProcDeadCodeSimple(proc_), 0u) << s.name;
    EXPECT_EQ(Body(), body);
}

INSTANTIATE_TEST_SUITE_P(Shapes, DfoDceV7nShapes, ::testing::ValuesIn(kDfaShapes), DfaShapeName);

// A read that reaches a kept operation keeps its definitions through the phi node of the join.
TEST_F(DfoDceV7n, KeptUseKeepsDefinitionsThroughPhiNodes)
{
    Lay(kDfaShapes[1]); // the diamond: x written in both arms, read at the join
    irv7n_Operand_r x = RegOf("x");
    In(4, IRV7N_OP_MOVs, {x}, {Reg(IRV7N_OPND_GLOBAL, 2, 4)});
    BuildGraph();
    EXPECT_EQ(dfo_ElimProcDeadCodeSimple(proc_), 1u);
    EXPECT_EQ(Body(), "0:\n1:\n2: MOVs\n3: MOVs\n4: MOVs RETURN\n");
    ExpectGraphAsRebuilt("diamond");
}

struct RootCase {
    const char* name;
    unsigned oper;
    uint64_t divisor;
    bool divOpt;      // the procedure's integer-division flag
    bool kept;
};

class DfoDceV7nRoots : public DfoDceV7n, public ::testing::WithParamInterface<RootCase> {};

TEST_P(DfoDceV7nRoots, UnusedResult)
{
    const RootCase& c = GetParam();
    Lay(kDfaShapes[0]);
    wuq_SetProcDIViOptFlag(proc_, c.divOpt ? 1 : 0);
    irv7n_Operand_r t = RegOf("t");
    irv7n_Oper_r* op = In(1, c.oper, {Const(9), Const(c.divisor)}, {t});
    BuildGraph();
    EXPECT_EQ(dfo_IsOperLive(op), c.kept ? 1u : 0u);
    dfo_ElimProcDeadCodeSimple(proc_);
    std::string name = irv7n_OperNameAttrTable[c.oper].name;
    EXPECT_EQ(Body().find(name) != std::string::npos, c.kept) << Body();
    ExpectGraphAsRebuilt(c.name);
}

const RootCase kRoots[] = {
    {"div_by_known_zero", IRV7N_OP_SDIVs, 0, false, true},
    {"div_by_zero_with_divi_opt", IRV7N_OP_SDIVs, 0, true, false},
    {"udiv_by_three", IRV7N_OP_UDIVs, 3, false, false},
};

INSTANTIATE_TEST_SUITE_P(Roots, DfoDceV7nRoots, ::testing::ValuesIn(kRoots),
                         [](const ::testing::TestParamInfo<RootCase>& i) { return i.param.name; });

// Calls stay while call parameters are not marked; tail calls always.
TEST_F(DfoDceV7n, CallsStayBeforeCallParametersAreMarked)
{
    Lay({"calls", 2, {{0, 1}}, {{"call"}, {}}, {}});
    irv7n_Oper_r* call = (irv7n_Oper_r*)cfg_GetNodeFirstOper(nodes[0]);
    while (irv7n_GetOperName(call) != IRV7N_OP_CALL)
        call = call->next;
    BuildGraph();
    EXPECT_EQ(dfo_IsOperLive(call), 1u);
    dfo_ElimProcDeadCodeSimple(proc_);
    EXPECT_EQ(Body(), "0: CALL\n1: RETURN\n");
}

// The node-local walk: a dead chain goes in one walk; a result another node reads stays.
TEST_F(DfoDceV7n, NodeWalkRemovesADeadChainInOnePass)
{
    Lay({"local", 2, {{0, 1}}, {{"w x", "a 3"}, {"r x"}}, {}});
    BuildGraph();
    dfo_ElimNodeDeadCodeSimple(nodes[0]);
    EXPECT_EQ(Body(), "0: MOVs\n1: ADDs RETURN\n");
    EXPECT_STREQ(dfa_CheckDUGraph(dfa_GetProcDUGraph(proc_)), "");
}

// The variables of an operation go to the front, arguments in order, then the result: the list
// reads result, second argument, first argument, then what it held.
TEST_F(DfoDceV7n, OperationVariablesGoToTheListFront)
{
    Lay(kDfaShapes[0]);
    irv7n_Operand_r x = Tracked(4), y = Tracked(4), z = Tracked(4);
    irv7n_Oper_r* add = In(1, IRV7N_OP_ADDs, {x, y}, {z});
    irv7n_Oper_r* addConst = In(1, IRV7N_OP_ADDs, {x, Const(3)}, {z});
    auto var = [&](irv7n_Operand_r& r) {
        return irv7nopt_GetAlignedByFormatRegInfo(ir_, irv7n_GetOperandReg(&r), 4)->objs[0];
    };
    auto objs = [&](list_Unit_r* u) {
        std::vector<void*> v;
        for (; u != nullptr; u = u->next)
            v.push_back(list_GetRef(u));
        return v;
    };
    list_Unit_r* chain = dfo_IncludeOperObjsToList(add, nullptr);
    EXPECT_EQ(objs(chain), (std::vector<void*>{var(z), var(y), var(x)}));
    list_DeleteDir(chain, 0);

    list_Unit_r* header = list_New(nullptr);
    list_InsRefDir(header, 0, nullptr);
    list_Unit_r* first = dfo_IncludeOperObjsToList(addConst, header);
    EXPECT_EQ(first, header->next);
    EXPECT_EQ(objs(first), (std::vector<void*>{var(z), var(x), nullptr})) << "constants have none";
    list_DeleteDir(header, 0);
}

} // namespace
