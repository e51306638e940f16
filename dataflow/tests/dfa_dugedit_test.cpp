// Def-use graph edits: irv7n arguments linked as data-flow or def-use edges and unlinked, and
// the level-independent phi-node and edge edits over the diamond procedure.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "dataflow/dfa_dugedit.h"

#include <gtest/gtest.h>

#include "dataflow/dfa_dugutils.h"
#include "dataflow/tests/dfa_dug_fixture.h"
#include "dataflow/tests/dfa_v7n_fixture.h"

namespace {

class DfaEditV7n : public DfaV7nTest {
protected:
    // Two blocks, told apart by the operations' block word only.
    int blockA = 0, blockB = 0;
    irv7n_Oper_r* In(irv7n_Oper_r* op, int* block)
    {
        op->block = block;
        return op;
    }
};

TEST_F(DfaEditV7n, ArgumentsLinkByBlockAndDefinerKind)
{
    irv7n_Operand_r x = Tracked(4);
    irv7n_Oper_r* def = In(Op(IRV7N_OP_MOVs, {Const(1)}, {x}), &blockA);
    irv7n_Oper_r* near = In(Op(IRV7N_OP_ADDs, {x, Const(2)}, {VReg(4)}), &blockA);
    irv7n_Oper_r* far = In(Op(IRV7N_OP_ADDs, {x, Const(2)}, {VReg(4)}), &blockB);
    void* obj = irv7nopt_GetOperandObj(def->resultsList);
    // Same block: a data-flow edge, which is the argument itself from then on.
    auto* df = (irv7n_Operand_r*)dfa_MakeDUFEdge(dug_, def, near, 0);
    ASSERT_NE(df, nullptr);
    EXPECT_NE(df->descr >> 31, 0u);
    EXPECT_EQ(dfa_MakeDUFEdge(dug_, def, near, 0), df);
    // Another block: a def-use edge of the object; asked again, the same edge.
    void* du = dfa_MakeDUFEdge(dug_, def, far, 0);
    EXPECT_EQ(dfa_FindDUEdgeByObj(far, obj), du);
    EXPECT_EQ(dfa_MakeDUFEdge(dug_, def, far, 0), du);
    EXPECT_EQ(graph_GetNodeEdgesNumberInSpace(far, GRAPH_DIR_PRED, 2), 1);
    // Another definer of the object takes the input over.
    irv7n_Oper_r* other = In(Op(IRV7N_OP_MOVs, {Const(5)}, {x}), &blockA);
    EXPECT_EQ(dfa_MakeDUFEdge(dug_, other, far, 0), du);
    EXPECT_EQ(dfa_FindDUPredByObjIfExists(far, obj), other);
    // A call feeds a def-use edge even inside the block.
    irv7n_Oper_r* call = In(Op(IRV7N_OP_CALL, {}, {}), &blockA);
    irv7n_Oper_r* after = In(Op(IRV7N_OP_ADDs, {x, Const(2)}, {VReg(4)}), &blockA);
    void* fromCall = dfa_MakeDUFEdge(dug_, call, after, 0);
    EXPECT_EQ(graph_GetEdgeSpace(fromCall), 2);
    EXPECT_EQ(dfa_MakeDUFEdge(dug_, nullptr, after, 0), nullptr);
}

TEST_F(DfaEditV7n, UnlinkingKeepsTheEdgeWhileAnotherOperandHoldsTheObject)
{
    irv7n_Operand_r x = Tracked(4);
    irv7n_Oper_r* def = In(Op(IRV7N_OP_MOVs, {Const(1)}, {x}), &blockA);
    irv7n_Oper_r* use = In(Op(IRV7N_OP_ADDs, {x, x}, {VReg(4)}), &blockB);
    void* obj = irv7nopt_GetOperandObj(def->resultsList);
    dfa_MakeDUEdge(dug_, def, use, obj);
    dfa_DeleteArgDUFEdge(use, irv7n_GetOperArg(use, 1));
    EXPECT_NE(dfa_FindDUEdgeByObj(use, obj), nullptr);
    // The copy to a third operation in the definer's block is a data-flow edge.
    irv7n_Oper_r* third = In(Op(IRV7N_OP_ADDs, {x, Const(3)}, {VReg(4)}), &blockA);
    dfa_CopyDUFEdgeByArg(use, irv7n_GetOperArg(use, 1), 0, third);
    EXPECT_NE(irv7n_GetOperArg(third, 1)->descr >> 31, 0u);
    // Moving it to an operation of the user's block drops the user's link.
    irv7n_Oper_r* fourth = In(Op(IRV7N_OP_ADDs, {x, Const(4)}, {VReg(4)}), &blockB);
    dfa_MoveDUFEdgeByArg(use, irv7n_GetOperArg(use, 2), 1, fourth);
    EXPECT_EQ(dfa_FindDUEdgeByObj(use, obj), nullptr);
    EXPECT_EQ(dfa_FindDUPredByObjIfExists(fourth, obj), def);
}

using DfaEditWuq = DfaDugTest;

TEST_F(DfaEditWuq, PhiWithPredsIsFoundOrMade)
{
    void* y = d.then_write->arg1;
    list_Unit_r* ins = list_New(nullptr);
    list_Unit_r* u = list_InsRefDir(ins, 0, d.then_write);
    list_SetRef2(u, d.e_then_join);
    u = list_InsRefDir(ins, 0, entry);
    list_SetRef2(u, d.e_else_join);
    // An existing phi of y whose sources are a subset of those given is taken as it is.
    void* smaller = Phi(d.join, y);
    DU(entry, smaller, y, d.e_else_join);
    EXPECT_EQ(dfa_MakeDUNodeWithPreds(dug, d.join, nullptr, y, ins, 0), smaller);
    // Asked for a new one, it is made with every input given.
    void* made = dfa_MakeDUNodeWithPreds(dug, d.join, nullptr, y, ins, 1);
    EXPECT_NE(made, smaller);
    EXPECT_EQ(dfa_GetDUNodeRec(made)->obj, y);
    EXPECT_EQ(DUPreds(made), 2);
    EXPECT_EQ(dfa_FindArgNumByDUEdge(dug, graph_GetNodeFirstEdgeInSpace(made, GRAPH_DIR_PRED, 1)) > 0, true);
    list_DeleteDir(ins, 0);
}

TEST_F(DfaEditWuq, EdgeCopiesAndStripping)
{
    void* y = d.then_write->arg1;
    void* phi = Phi(d.join, y);
    void* in = DU(d.then_write, phi, y, d.e_then_join);
    void* copy = dfa_CopyDUEdge(in, entry, phi, dug);
    EXPECT_EQ(dfa_GetDUEdgeRec(copy)->cfgEdge, d.e_then_join);
    EXPECT_EQ(graph_GetEdgeCopy(in), copy);
    EXPECT_EQ(graph_GetEdgeCopy(copy), in);
    // Into an operation an equal input already there is returned.
    void* use = DU(phi, d.join_ret, y);
    EXPECT_EQ(dfa_CopyDUEdge(use, phi, d.join_ret, dug), use);
    dfa_DeleteDUNodePreds(phi);
    EXPECT_EQ(DUPreds(phi), 0);
    EXPECT_EQ(DUSuccs(phi), 1);
    dfa_DeleteDUNodeSuccs(phi);
    EXPECT_EQ(DUSuccs(phi), 0);
    DU(entry, phi, y);
    DU(phi, d.join_ret, y);
    dfa_DeleteDUNodeAllDUEdges(phi);
    EXPECT_EQ(DUPreds(phi) + DUSuccs(phi), 0);
}

} // namespace

namespace {

// A definition handed to another register: the argument is rewritten to it and linked by the
// block rule, both arguments reading the old value at once.
TEST_F(DfaEditV7n, ChangedDefinerRewritesEveryArgumentOfTheObject)
{
    irv7n_Operand_r x = Tracked(4);
    irv7n_Operand_r z = Tracked(4);
    irv7n_Oper_r* def = In(Op(IRV7N_OP_MOVs, {Const(1)}, {x}), &blockA);
    irv7n_Oper_r* newDef = In(Op(IRV7N_OP_MOVs, {Const(2)}, {z}), &blockA);
    irv7n_Oper_r* use = In(Op(IRV7N_OP_ADDs, {x, x}, {VReg(4)}), &blockB);
    void* xObj = irv7nopt_GetOperandObj(def->resultsList);
    void* zObj = irv7nopt_GetOperandObj(newDef->resultsList);
    dfa_MakeDUEdge(dug_, def, use, xObj);
    dfa_MoveDUFSuccs(proc_, def, newDef, 1);
    EXPECT_EQ(graph_GetNodeFirstEdgeInSpace(def, GRAPH_DIR_SUCC, 2), nullptr);
    EXPECT_EQ(irv7nopt_GetOperandObj(irv7n_GetOperArg(use, 1)), zObj);
    EXPECT_EQ(irv7nopt_GetOperandObj(irv7n_GetOperArg(use, 2)), zObj);
    // Across blocks one def-use edge of the new object serves both arguments.
    EXPECT_EQ(dfa_FindDUPredByObjIfExists(use, zObj), newDef);
    EXPECT_EQ(graph_GetNodeEdgesNumberInSpace(use, GRAPH_DIR_PRED, 2), 1);

    // In the new definer's block each argument gets a data-flow edge of its own.
    irv7n_Oper_r* near = In(Op(IRV7N_OP_ADDs, {x, x}, {VReg(4)}), &blockA);
    dfa_MakeDUEdge(dug_, def, near, xObj);
    dfa_MoveDUFSuccs(proc_, def, newDef, 1);
    EXPECT_NE(irv7n_GetOperArg(near, 1)->descr >> 31, 0u);
    EXPECT_NE(irv7n_GetOperArg(near, 2)->descr >> 31, 0u);
    EXPECT_EQ(graph_GetNodeEdgesNumberInSpace(near, GRAPH_DIR_PRED, 2), 0);
}

} // namespace
