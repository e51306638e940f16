// Dependence spaces of the operation graph, markers, and the variables and formats the operand
// queries give.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "irv7n/tests/irv7nopt_fixture.h"

#include "irv7n/irv7nopt_spaces.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_context.h"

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

// A dependence space deleted takes its edges with it: no operation keeps an edge of a freed
// pool, and the space can be made again. The derived pools are the def-use graph's.
TEST_F(OptSpacesTest, DeletedSpacesLeaveNoEdgesBehind)
{
    irv7nopt_CreateDepSpace(ir_, 0, 96, 8);
    irv7n_Oper_r* a = Op(IRV7N_OP_MOVs, {Const(1)}, {VReg(4)});
    irv7n_Oper_r* b = Op(IRV7N_OP_MOVs, {Const(2)}, {VReg(4)});
    void* e = graph_MakeEdgeInStdSpace(a, b, 0);
    EXPECT_GE(mem_GetEntryPool(e)->size, 96u);
    irv7nopt_DeleteDepSpace(ir_, 0);
    EXPECT_EQ(irv7nopt_GetOperFirstCFSucc(a), nullptr);
    EXPECT_EQ(irv7nopt_GetOperFirstCFPred(b), nullptr);
    EXPECT_EQ(graph_GetGraphRec(ir_)->edge_pools[0], nullptr);
    irv7nopt_CreateDepSpace(ir_, 0, 96, 8);
    graph_MakeEdgeInStdSpace(a, b, 0);
    EXPECT_NE(irv7nopt_GetOperFirstCFSucc(a), nullptr);
    // The data-flow space goes the way its own deletion goes: arguments stay, plain.
    irv7n_Operand_r v = VReg(4);
    irv7n_Oper_r* def = Op(IRV7N_OP_MOVs, {Const(1)}, {v});
    irv7n_Oper_r* use = Op(IRV7N_OP_ADDs, {v, Const(1)}, {VReg(4)});
    irv7nopt_MakeDepDF(def, use, 1);
    irv7nopt_DeleteDepSpace(ir_, 1);
    EXPECT_EQ(use->argsList->descr >> 31, 0u);
    irv7nopt_CreateDFDepSpace(ir_, "df");
    ExpectSound();
    void* g = irv7nopt_CreateDUGraph(ir_, 64, 48);
    EXPECT_EQ(irv7nopt_GetIRDerivedGraphNodePool(g, 2), irv7nopt_GetDUGraphNodesPool(ir_));
    EXPECT_EQ(irv7nopt_GetIRDerivedGraphEdgePool(g, 2), irv7nopt_GetDUGraphEdgesPool(ir_));
    mem_Pool_r* nodes = irv7nopt_GetDUGraphNodesPool(ir_);
    irv7nopt_SetIRDerivedGraphNodePool(ir_, nullptr, 2);
    EXPECT_EQ(irv7nopt_GetDUGraphNodesPool(ir_), nullptr);
    irv7nopt_SetIRDerivedGraphNodePool(ir_, nodes, 2);
    irv7nopt_DeleteDUGraph(ir_);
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

#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7n_vso.h"
#include "irv7n/irv7nopt_makers.h"
#include "irv7n/irv7nopt_attrs.h"
#include "support/scr.h"

namespace {

using OptMakersTest = OptFixture;

TEST_F(OptMakersTest, ConstantMakersChooseWidthFormatAndLiteralKind)
{
    irv7n_Operand_r* x = irv7nopt_MakeConstIntArg(7, 10, enter_);
    EXPECT_EQ(irv7n_GetOperandFormat(x), 8u);
    EXPECT_EQ(const_GetSize(x->value.constant), 64u);
    irv7n_Operand_r* h = irv7nopt_MakeConstIntArg(7, 2, enter_);
    EXPECT_EQ(irv7n_GetOperandFormat(h), 2u);
    EXPECT_EQ(const_GetSize(h->value.constant), 32u);
    irv7n_Operand_r* f = irv7nopt_MakeConstFloatArg(1.5, 8, enter_);
    EXPECT_TRUE(const_IsConstEQ(f->value.constant, const_MakeFloatConstHost(64, 1.5)));
    const unsigned char image[8] = {0, 0, 0, 0, 0, 0, 1, 2};
    irv7n_Operand_r* b = irv7nopt_MakeConstIntArgBin(image, 8, enter_);
    EXPECT_EQ(const_GetIntConstZExtValue(b->value.constant), 0x102u);
    EXPECT_EQ(irv7n_GetOperandFormat(b), 8u);
    int vso = irv7n_CreateVSO(ir_, 16, 8, 0);
    for (unsigned pic : {0u, 1u}) {
        scr_SetBoolOption("pic", pic);
        irv7n_Operand_r* v = irv7nopt_MakeConstVSOAddrArg(ir_, vso, 8);
        EXPECT_EQ(irv7n_GetOperandLitKind(v), 5u);
        EXPECT_EQ(irv7n_GetOperandType(v), (unsigned)IRV7N_OPND_LIT_ADDR);
        void* addr = const_MakeAddrConst(64, const_MakeIntConst(64, 3), const_MakeIntConst(64, 0), const_ADDR_BASE_CONST);
        irv7n_Operand_r* a = irv7nopt_MakeConstArg(ir_, addr);
        EXPECT_EQ(irv7n_GetOperandLitKind(a), pic ? 4u : 0u);
        irv7nopt_DeleteTempOperand2(v, a);
    }
    scr_DeleteOption("pic");
    irv7nopt_DeleteTempOperand4(x, h, f, b);
}

TEST_F(OptMakersTest, RegisterMakersReservePhysicalRegisters)
{
    void* bare = irv7nopt_CreateIR(0, nullptr);
    EXPECT_EQ(irv7nopt_GetIRRegNum(bare, IRV7N_OPND_FLOAT), 0);
    irv7n_Operand_r* fr = irv7nopt_MakeFloatRegArg(bare, 4, 8);
    EXPECT_EQ(irv7nopt_IsRegFree(bare, irv7nopt_MakeReg(IRV7N_OPND_FLOAT, 5)), 0);
    irv7n_Operand_r* g0 = irv7nopt_MakeZeroRegArg(bare, 8);
    EXPECT_EQ(irv7n_GetOperandReg(g0), irv7nopt_MakeReg(IRV7N_OPND_GLOBAL, 0));
    irv7n_Operand_r* sys = irv7nopt_MakeSysRegArg(bare, 3, 8);
    EXPECT_EQ(irv7nopt_GetIRRegNum(bare, IRV7N_OPND_SYSTEM), 0);
    irv7n_Operand_r cc = Reg(IRV7N_OPND_CC, 1, 18);
    irv7n_SetOperandPredctPatn(&cc, 0);
    irv7n_Operand_r* src = irv7nopt_NewTempOperand(bare, &cc);
    irv7n_Operand_r* np = irv7nopt_MakeNewArgByRegArg(src);
    EXPECT_EQ(irv7n_GetOperandType(np), (unsigned)IRV7N_OPND_VIRT_PRED);
    EXPECT_EQ(irv7n_GetOperandFormat(np), 18u);
    EXPECT_EQ(irv7n_GetOperandPredctPatn(np), 0u);
    EXPECT_EQ(irv7nopt_GetArgFormatBySize(1), 4u);
    EXPECT_EQ(irv7nopt_GetArgFormatBySize(10), 10u);
    irv7nopt_DeleteTempOperand4(fr, g0, sys, src);
    irv7nopt_DeleteTempOperand(np);
    irv7nopt_DeleteIR(bare);
}

} // namespace

namespace {

TEST_F(OptMakersTest, ClassesOfOperandsAndRegisterParameters)
{
    wuq_Init();
    irv7n_Operand_r cc = Reg(IRV7N_OPND_CC, 1, 18);
    irv7n_Operand_r* t = irv7nopt_NewTempOperand(ir_, &cc);
    EXPECT_EQ(irv7nopt_GetOperandClass(t), wuq_BoolClass);
    irv7n_Operand_r fr = Reg(IRV7N_OPND_FLOAT, 2, 8);
    irv7n_Operand_r* tf = irv7nopt_NewTempOperand(ir_, &fr);
    EXPECT_EQ(irv7nopt_GetOperandClass(tf), wuq_FindClassFloat(8));
    irv7n_Operand_r ir4 = Reg(IRV7N_OPND_IN_LOCAL, 2, 4);
    irv7n_Operand_r* ti = irv7nopt_NewTempOperand(ir_, &ir4);
    EXPECT_EQ(irv7nopt_GetOperandClass(ti), wuq_FindClassInt(4, 1));
    EXPECT_EQ(irv7nopt_IsArgRegParam(ti), 0);
    irv7n_Layout_r l = {};
    l.locKind = IRV7N_OPND_IN_LOCAL;
    l.loc = 2;
    irv7nopt_AppendSignatureArg(irv7nopt_GetIRSignature(ir_), nullptr, nullptr, nullptr);
    irv7nopt_AppendSignatureArg(irv7nopt_GetIRSignature(ir_), nullptr, nullptr, &l);
    EXPECT_EQ(irv7nopt_IsArgRegParam(ti), 1);
    irv7nopt_DeleteTempOperand3(t, tf, ti);
}

} // namespace
