// Dependence spaces of the operation graph, markers, and the variables and formats the operand
// queries give.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "irv7n/tests/irv7nopt_fixture.h"

#include "irv7n/irv7nopt_spaces.h"
#include "wuq/wuq_class.h"

namespace {

using OptSpacesTest = OptFixture;

TEST_F(OptSpacesTest, DeletingTheDataFlowSpaceLeavesPlainArguments)
{
    irv7n_Operand_r v = VReg(4);
    irv7n_Oper_r* def = Op(IRV7N_OP_MOVs, {Const(1)}, {v});
    irv7n_Oper_r* use = Op(IRV7N_OP_ADDs, {v, v}, {VReg(4)});
    irv7nopt_MakeDepDF(def, use, 1);
    irv7nopt_MakeDepDF(def, use, 2);
    irv7nopt_DeleteDFSpace(ir_);
    for (irv7n_Operand_r* a = use->argsList; a != nullptr; a = a->next)
        EXPECT_EQ(a->descr >> 31, 0u);
    EXPECT_EQ(DUUses(v), 2);
    EXPECT_EQ(irv7n_GetOperNumArgs(use), 2);
    ExpectSound();
    irv7nopt_CreateDFDepSpace(ir_, "df");
    irv7nopt_MakeDepDF(def, use, 1);
    EXPECT_EQ(irv7nopt_GetOperDFSuccsNum(def), 1);
    ExpectSound();
}

TEST_F(OptSpacesTest, ControlEdgesAreWalkedAndDropped)
{
    irv7nopt_CreateCFDepSpace(ir_, 96);
    irv7n_Oper_r* a = Op(IRV7N_OP_MOVs, {Const(1)}, {VReg(4)});
    irv7n_Oper_r* b = Op(IRV7N_OP_MOVs, {Const(2)}, {VReg(4)});
    irv7n_Oper_r* c = Op(IRV7N_OP_MOVs, {Const(3)}, {VReg(4)});
    graph_MakeEdgeInStdSpace(a, b, 0);
    graph_MakeEdgeInStdSpace(a, c, 0);
    graph_MakeEdgeInStdSpace(b, c, 0);
    int succs = 0;
    for (void* e = irv7nopt_GetOperFirstCFSucc(a); e != nullptr; e = irv7nopt_GetOperNextCFSucc(e))
        succs++;
    EXPECT_EQ(succs, 2);
    irv7nopt_DeleteNodeAllCFDeps(b);
    int preds = 0;
    for (void* e = irv7nopt_GetOperFirstCFPred(c); e != nullptr; e = irv7nopt_GetOperNextCFPred(e))
        preds++;
    EXPECT_EQ(preds, 1);
    EXPECT_EQ(irv7nopt_GetOperFirstCFPred(b), nullptr);
    unsigned m = irv7nopt_NewMarker(ir_);
    graph_MarkNode(a, m);
    EXPECT_TRUE(graph_IsNodeMarked(a, m));
    irv7nopt_FreeMarker(m, ir_);
    EXPECT_EQ(graph_IsAllMarkersFree(ir_), 1u);
}

TEST_F(OptSpacesTest, OperandVariablesAndFormatsOfClasses)
{
    irv7n_Oper_r* op = Op(IRV7N_OP_ADDd, {VReg(8), Const(1, 8)}, {VReg(8)});
    EXPECT_EQ(irv7nopt_GetOperandObj(irv7n_GetOperArg(op, 2)), nullptr);
    int var64 = 0;
    irv7n_Operand_r* r = op->resultsList;
    irv7nopt_GetAlignedRegInfo(ir_, irv7n_GetOperandReg(r))->objs[1] = &var64;
    EXPECT_EQ(irv7nopt_GetOperandObj(r), &var64);
    EXPECT_EQ(r->cachedObj, (int64_t)(intptr_t)&var64);
    irv7nopt_GetAlignedRegInfo(ir_, irv7n_GetOperandReg(r))->objs[1] = nullptr;
    EXPECT_EQ(irv7nopt_GetOperandObj(r), &var64); // the cache answers until the operand changes
    EXPECT_EQ(irv7nopt_CalcOperandObj(r), nullptr);
    wuq_Class_r c80 = {}, c96 = {}, c32 = {};
    c80.data_size = 10;
    c96.data_size = 12;
    c32.data_size = 4;
    EXPECT_EQ(irv7nopt_GetOperandFormByClass(&c80), 10u);
    EXPECT_EQ(irv7nopt_GetOperandFormByClass(&c96), 16u);
    EXPECT_EQ(irv7nopt_GetOperandFormByClass(&c32), 4u);
}

} // namespace
