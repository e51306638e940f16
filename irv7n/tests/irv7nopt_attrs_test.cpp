// Operation attributes: objects and alignment passed to a replacement, signatures built, copied
// and walked, field constants, inverse names and the lock and check lists.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "irv7n/tests/irv7nopt_fixture.h"

#include "irv7n/irv7n_layout.h"
#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7nopt_attrs.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_context.h"
#include "wuq/wuq_object.h"

namespace {

using OptAttrsTest = OptFixture;

TEST_F(OptAttrsTest, ReplacementInheritsObjectOffsetsAndAlignment)
{
    int var = 0, fict = 0, callee = 0;
    irv7n_Oper_r* ld = Op(IRV7N_OP_LDD, {VReg(8), Const(0, 8)}, {VReg(8)});
    irv7nopt_SetOperObj(ld, &var);
    irv7nopt_SetOperObjOffset(ld, 16);
    ld->specAttrs[4] |= 9ull << 24; // alignInfo
    irv7n_Oper_r* copy = Op(IRV7N_OP_LDD, {VReg(8), Const(0, 8)}, {VReg(8)});
    irv7nopt_InheritOperObj(copy, ld);
    irv7nopt_InheritOperAlign(copy, ld);
    EXPECT_EQ(irv7nopt_GetOperObj(copy), &var);
    EXPECT_EQ(irv7nopt_GetOperObjOffset(copy), 16);
    EXPECT_EQ(irv7nopt_GetOperFictObjOffset(copy), -1);
    EXPECT_EQ((copy->specAttrs[4] >> 24) & 31, 9u);
    irv7nopt_SetOperFictObj(ld, &fict);
    irv7nopt_SetOperFictObjOffset(ld, 4);
    irv7nopt_InheritOperObj(copy, ld);
    EXPECT_EQ(irv7nopt_GetOperFictObj(copy), &fict);
    EXPECT_EQ(irv7nopt_GetOperFictObjOffset(copy), 4);
    // A call passes its callee only; an add takes nothing.
    irv7n_Oper_r* call = irv7nopt_MakeOper0(ir_, IRV7N_OP_CALL, Last());
    irv7nopt_SetOperObj(call, &callee);
    irv7n_Oper_r* call2 = irv7nopt_MakeOper0(ir_, IRV7N_OP_CALL, Last());
    irv7nopt_InheritOperObj(call2, call);
    EXPECT_EQ(irv7nopt_GetOperObj(call2), &callee);
    irv7n_Oper_r* add = Op(IRV7N_OP_ADDs, {VReg(4), Const(1)}, {VReg(4)});
    irv7nopt_InheritOperObj(add, ld);
    EXPECT_EQ(add->specAttrs[0], 0u);
}

TEST_F(OptAttrsTest, SignaturesAreBuiltCopiedAndWalked)
{
    int a = 0, b = 0, cls = 0;
    irv7n_Layout_r l1 = {}, l2 = {}, lr = {};
    l1.size = 4;
    l2.size = 8;
    lr.size = 16;
    void* sig = irv7nopt_NewSignature(ir_, &cls);
    irv7nopt_AppendSignatureArg(sig, &a, &l1, nullptr);
    irv7nopt_AppendSignatureArg(sig, &b, nullptr, &l2);
    irv7nopt_AppendSignatureRes(sig, nullptr, &lr, nullptr);
    void* other = irv7nopt_CreateIR(0, nullptr);
    void* copy = irv7nopt_CopySignature(other, sig);
    EXPECT_EQ(irv7nopt_GetSignatureCallClass(copy), &cls);
    irv7nopt_SigEntry_t e = irv7nopt_GetSignatureFirstArg(copy);
    EXPECT_EQ(e.obj, &a);
    EXPECT_EQ(e.layout->size, 4);
    EXPECT_EQ(e.layout2->size, 0);
    EXPECT_EQ(irv7n_GetEntryIR(e.layout), other);
    e = irv7nopt_GetSignatureNextArg(copy);
    EXPECT_EQ(e.obj, &b);
    EXPECT_EQ(e.layout->size, 0);
    EXPECT_EQ(e.layout2->size, 8);
    e = irv7nopt_GetSignatureNextArg(copy);
    EXPECT_EQ(e.layout, nullptr);
    EXPECT_EQ(e.obj, nullptr);
    e = irv7nopt_GetSignatureFirstRes(copy);
    EXPECT_EQ(e.layout->size, 16);
    EXPECT_EQ(irv7nopt_GetSignatureNextRes(copy).layout, nullptr);
    EXPECT_EQ(irv7nopt_CopySignature(other, nullptr), nullptr);
    irv7nopt_DeleteIR(other);
    EXPECT_EQ(irv7nopt_GetSignatureFirstArg(irv7nopt_GetIRSignature(ir_)).layout, nullptr);
    EXPECT_DEATH(irv7nopt_AppendSignatureRes(sig, nullptr, nullptr, nullptr), "signature result without");
}

TEST_F(OptAttrsTest, FieldConstantsAndInverseNames)
{
    EXPECT_EQ(irv7nopt_CompileGetfConst(3, 5, 1, 32), 5u | (3u << 6) | (1u << 12) | (4u << 13));
    EXPECT_EQ(irv7nopt_CompileGetfConst(67, 70, 0, 128), 6u | (3u << 6));
    EXPECT_EQ(irv7nopt_CompileInsfConst(1, 2), 2u | (1u << 6));
    EXPECT_EQ(irv7nopt_CompileSxtConst(8, 7, 0), 4u);
    EXPECT_EQ(irv7nopt_CompileSxtConst(32, 7, 1), 2u);
    EXPECT_EQ(irv7nopt_CompileSxtConst(64, 3, 1), 3u);
    unsigned a, b, flag, last, code;
    uint32_t v = irv7nopt_CompileGetfzConst(40, 30, 1, 5);
    irv7nopt_SplitGetfzConst(IRV7N_OP_GETFZs, v, &a, &b, &flag, &last, &code);
    EXPECT_EQ(a, 8u);
    EXPECT_EQ(b, 30u);
    EXPECT_EQ(last, (8u + 30u - 1) % 32);
    EXPECT_EQ(flag, 1u);
    EXPECT_EQ(code, 5u);
    irv7nopt_SplitGetfzConst(IRV7N_OP_GETFZd, v, &a, &b, &flag, &last, &code);
    EXPECT_EQ(a, 40u);
    EXPECT_EQ(last, 69u % 64);
    irv7nopt_SplitGetfzConst(IRV7N_OP_ADDs, v, &a, &b, &flag, &last, &code);
    EXPECT_EQ(a + b + last, 0u);
    EXPECT_EQ(code, 5u);
    EXPECT_EQ(irv7nopt_GetInverseOperName(IRV7N_OP_SUBd), (unsigned)IRV7N_OP_ADDd);
    EXPECT_EQ(irv7nopt_GetInverseOperName(IRV7N_OP_FMULx), (unsigned)IRV7N_OP_FDIVx);
    EXPECT_DEATH(irv7nopt_GetInverseOperName(IRV7N_OP_PADDD), "no inverse for the operation name");
}

TEST_F(OptAttrsTest, LockListsDropEveryOccurrenceCheckListsTheFirst)
{
    irv7n_Oper_r* ld = Op(IRV7N_OP_LDD, {VReg(8), Const(0, 8)}, {VReg(8)});
    irv7n_Oper_r* x = Op(IRV7N_OP_MOVs, {Const(1)}, {VReg(4)});
    for (int i = 0; i < 2; i++) {
        irv7nopt_AddOper2LdLockList(ld, x);
        irv7nopt_AddOper2LdCheckList(ld, x);
    }
    irv7nopt_RmOperFromLdLockList(ld, x);
    irv7nopt_RmOperFromLdCheckList(ld, x);
    EXPECT_EQ(list_First(ld->ldLockList), nullptr);
    ASSERT_NE(list_First(ld->ldCheckList), nullptr);
    EXPECT_EQ(list_First(ld->ldCheckList)->next, nullptr);
}

TEST_F(OptAttrsTest, BranchPredicateDefinitionAndDimensionNumbers)
{
    irv7n_Oper_r* cmp = Op(IRV7N_OP_CMPEs, {VReg(4), Const(0)}, {VReg(4, IRV7N_OPND_VIRT_PRED)});
    irv7n_Oper_r* br = irv7nopt_MakeOper0(ir_, IRV7N_OP_BRANCH, Last());
    EXPECT_EQ(irv7nopt_GetOperBranchDFPredctOper(br), nullptr);
    irv7nopt_AddOperPredctArg(br, cmp->resultsList, 1, cmp);
    EXPECT_EQ(irv7nopt_GetOperBranchDFPredctOper(br), cmp);
    irv7n_Operand_r v = VReg(4);
    irv7n_Oper_r* mul = Op(IRV7N_OP_MULs, {VReg(4), Const(8)}, {v});
    int dim = 0, arr = 0;
    void* obj = nullptr;
    EXPECT_EQ(irv7nopt_IsOperDefineDimNum(mul, &dim, &obj), 0);
    irv7nopt_SetVirtRegDimNum(ir_, irv7n_GetOperandReg(&v), 258);
    irv7nopt_SetVirtRegArrObj(ir_, irv7n_GetOperandReg(&v), &arr);
    EXPECT_EQ(irv7nopt_IsOperDefineDimNum(mul, &dim, &obj), 1);
    EXPECT_EQ(dim, 2);
    EXPECT_EQ(obj, &arr);
    EXPECT_EQ(irv7nopt_IsOperDefineDimNum(mul, nullptr, nullptr), 1);
}

TEST_F(OptAttrsTest, GlobalOffsetTableUseFollowsALoadsAddressAdd)
{
    uint32_t summary[IRV7N_LP_WORDS];
    irv7n_GetIRLayoutProc(ir_, summary);
    irv7n_SetLayoutProcRegs(summary, 14, 30, 7);
    irv7n_SetIRLayoutProc(ir_, summary);
    irv7n_Reg_r got = irv7n_GetIRLayoutGOTReg(ir_);
    irv7n_Operand_r gotOpnd = Reg(irv7nopt_GetRegKind(got), irv7nopt_GetRegNumber(got), 8);
    void* sym = const_MakeAddrConst(64, const_MakeIntConst(64, 5), const_MakeIntConst(64, 0), const_ADDR_BASE_CONST);
    irv7n_Operand_r pic, plain;
    irv7nopt_InitOperandByConst(&pic, sym, 8);
    irv7nopt_InitOperandByConst(&plain, sym, 8);
    irv7n_SetOperandLitKind(&pic, 4);
    irv7n_SetOperandLitKind(&plain, 0);
    irv7n_Oper_r* direct = Op(IRV7N_OP_LDD, {gotOpnd, pic}, {VReg(8)});
    irv7n_Oper_r* nonPic = Op(IRV7N_OP_LDD, {gotOpnd, plain}, {VReg(8)});
    EXPECT_EQ(irv7nopt_IsOperUsesGOTReg(direct), 1);
    EXPECT_EQ(irv7nopt_IsOperUsesGOTReg(nonPic), 0);
    irv7n_Operand_r addr = VReg(8);
    irv7n_Oper_r* add = Op(IRV7N_OP_ADDd, {gotOpnd, pic}, {addr});
    irv7n_Oper_r* ld = Op(IRV7N_OP_LDD, {addr, Const(0, 8)}, {VReg(8)});
    EXPECT_EQ(irv7nopt_IsOperUsesGOTReg(ld), 0);
    irv7nopt_MakeDepDF(add, ld, 1);
    EXPECT_EQ(irv7nopt_IsOperUsesGOTReg(ld), 1);
    EXPECT_EQ(irv7nopt_GetBranchPredctDef(ld), nullptr);
}

TEST_F(OptAttrsTest, ArrayAccessesFindTheirArrayAndItsDimensions)
{
    wuq_Init();
    void* matrix = wuq_NewClassArray(wuq_NewClassArray(wuq_SInt32Class, 4), 3);
    wuq_Obj_r arr = {}, scalar = {};
    arr.cls = matrix;
    scalar.cls = wuq_SInt32Class;
    irv7n_Oper_r* ld = Op(IRV7N_OP_LDD, {VReg(8), Const(0, 8)}, {VReg(8)});
    void* found = &scalar;
    unsigned dim = 9;
    EXPECT_EQ(irv7nopt_FindOperIndexDim(ld, &found, &dim), 0);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(dim, 0u);
    irv7nopt_SetOperObj(ld, &scalar);
    irv7nopt_SetOperFictObj(ld, &arr);
    EXPECT_EQ(irv7nopt_FindOperIndexDim(ld, &found, &dim), 1);
    EXPECT_EQ(found, &arr);
    EXPECT_EQ(dim, 2u);
    EXPECT_EQ(irv7nopt_IsOperGoodForPdef(ld), 0);
}

TEST_F(OptAttrsTest, ClearingTheSpeculativeModeKeepsTheGuardAndNeighbours)
{
    irv7n_Oper_r* add = Op(IRV7N_OP_ADDs, {VReg(4), Const(1)}, {VReg(4)});
    uint32_t before = add->operFlags;
    add->operFlags |= (1u << 18) | (1u << 19) | (1u << 20);
    irv7nopt_ResetOperModeSpec(add);
    EXPECT_EQ(add->operFlags, before | (1u << 18) | (1u << 20));
    irv7n_Oper_r* other = Op(IRV7N_OP_ADDs, {VReg(4), Const(2)}, {VReg(4)});
    uint32_t otherFlags = other->operFlags;
    irv7nopt_SetOpersModeSpec(add, other);
    EXPECT_EQ(add->operFlags, before | (1u << 18) | (1u << 20));
    EXPECT_EQ(other->operFlags, otherFlags);
}

} // namespace
