// Operand walks over main and additional operands, additional-operand marks, name queries,
// bit-field descriptors and predicate inversion.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "irv7n/irv7n_operiter.h"

#include <vector>

#include <gtest/gtest.h>

#include "irv7n/tests/irv7n_test_operand.h"

#include "irv7n/irv7n_init.h"
#include "irv7n/irv7n_opername.h"
#include "support/arith/const.h"

namespace {

class Irv7nOperIterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        irv7n_Init();
        ir_ = irv7n_CreateIR(2);
    }
    void TearDown() override { irv7n_DeleteIR(ir_); }
    static irv7n_Operand_r Reg(int num, unsigned format = 8, unsigned type = IRV7N_OPND_VIRT_INT)
    {
        return irv7n_TestOperand(type, format, num);
    }
    irv7n_Oper_r* Op(irv7n_OperName_t name, std::initializer_list<irv7n_Operand_r> args = {},
                     std::initializer_list<irv7n_Operand_r> res = {},
                     const irv7n_Operand_r* pred = nullptr)
    {
        return irv7n_NewOperInternal(ir_, name, args.begin(), (int)args.size(), pred, res.begin(),
                                     (int)res.size(), nullptr);
    }
    irv7n_Operand_r* Perm(int num)
    {
        irv7n_Operand_r r = Reg(num);
        return irv7n_NewOperand(ir_, &r);
    }
    template <typename First, typename Next>
    static std::vector<int> Walk(irv7n_Oper_r* o, First first, Next next)
    {
        std::vector<int> nums;
        irv7n_Search_t s;
        for (irv7n_Operand_r* a = first(o, &s); a != nullptr; a = next(&s))
            nums.push_back(a->value.reg.regNum);
        return nums;
    }
    void* ir_ = nullptr;
};

TEST_F(Irv7nOperIterTest, WalksVisitMainListsThenAdditionalOperands)
{
    irv7n_Oper_r* o = Op(IRV7N_OP_ADDd, {Reg(1), Reg(2)}, {Reg(3)});
    irv7n_AddArgResToOperAddOpnds(o, Perm(10), 1, 0);
    irv7n_AddArgResToOperAddOpnds(o, Perm(11), 0, 1);
    irv7n_Operand_r* both = Perm(12);
    irv7n_AddArgResToOperAddOpnds(o, both, 1, 1);
    EXPECT_EQ(Walk(o, irv7n_GetOperFirstArgList, irv7n_GetOperNextArgList),
              (std::vector<int>{1, 2, 10, 12}));
    EXPECT_EQ(Walk(o, irv7n_GetOperFirstResList, irv7n_GetOperNextResList),
              (std::vector<int>{3, 11, 12}));
    EXPECT_EQ(Walk(o, irv7n_GetOperFirstArgRes, irv7n_GetOperNextArgRes),
              (std::vector<int>{10, 11, 12}));

    irv7n_Search_t s;
    irv7n_Operand_r* a = irv7n_GetOperFirstArgList(o, &s);
    EXPECT_TRUE(irv7n_IsCurrentArgFixed(&s));
    a = irv7n_GetOperNextArgList(&s);
    a = irv7n_GetOperNextArgList(&s);
    EXPECT_EQ(a->value.reg.regNum, 10);
    EXPECT_FALSE(irv7n_IsCurrentArgFixed(&s));
    EXPECT_TRUE(irv7n_IsCurrentArgRead(&s));
    EXPECT_FALSE(irv7n_IsCurrentArgWrite(&s));
    irv7n_SetCurrentArgRead(&s, 0);
    EXPECT_EQ(Walk(o, irv7n_GetOperFirstArgList, irv7n_GetOperNextArgList),
              (std::vector<int>{1, 2, 12}));

    irv7n_Oper_r* bare = Op(IRV7N_OP_NOP);
    EXPECT_TRUE(Walk(bare, irv7n_GetOperFirstArgList, irv7n_GetOperNextArgList).empty());
    irv7n_Operand_r tmp = Reg(20);
    irv7n_Operand_r* t = (irv7n_Operand_r*)mem_NewEntry(irv7n_GetIrTempOperandsPool(ir_));
    *t = tmp;
    irv7n_Operand_r* copy = irv7n_AddResToOperAddOpnds(t, bare);
    EXPECT_EQ(irv7n_GetEntryIR(copy), ir_);
    EXPECT_EQ(mem_GetEntryPool(copy), irv7n_GetIRRec(ir_)->operandsPool);
    EXPECT_EQ(Walk(bare, irv7n_GetOperFirstResList, irv7n_GetOperNextResList),
              (std::vector<int>{20}));
    EXPECT_TRUE(Walk(bare, irv7n_GetOperFirstArgList, irv7n_GetOperNextArgList).empty());
}

TEST_F(Irv7nOperIterTest, MarksOnlyGrowAndOperandsGo)
{
    irv7n_Oper_r* o = Op(IRV7N_OP_ASM_GNU);
    irv7n_Operand_r* p = Perm(5);
    irv7n_AddArgResToOperAddOpnds(o, p, 1, 0);
    irv7n_IncIRLastTouch(ir_);
    irv7n_UpdateOperAddOperand(o, p, 1, 0); // already read: no touch
    EXPECT_EQ(irv7n_GetOperTouched(o), 0);
    irv7n_UpdateOperAddOperand(o, p, 0, 1);
    EXPECT_EQ(irv7n_GetOperTouched(o), 1);
    EXPECT_EQ(Walk(o, irv7n_GetOperFirstResList, irv7n_GetOperNextResList), (std::vector<int>{5}));
    EXPECT_EQ(Walk(o, irv7n_GetOperFirstArgList, irv7n_GetOperNextArgList), (std::vector<int>{5}));

    p->descr = (p->descr & ~(255u << 10)) | (3u << 10);
    EXPECT_EQ(irv7n_FindOperArgResByAsmParamID(o, 3), p);
    EXPECT_EQ(irv7n_FindOperArgResByAsmParamID(o, 4), nullptr);
    irv7n_Operand_r* q = Perm(6);
    irv7n_AddArgResToOperAddOpnds(o, q, 1, 0);
    irv7n_DeleteOperAddOperand(o, p);
    irv7n_DeleteOperAddOperand(o, p); // gone already: nothing
    EXPECT_EQ(Walk(o, irv7n_GetOperFirstArgRes, irv7n_GetOperNextArgRes), (std::vector<int>{6}));
}

TEST_F(Irv7nOperIterTest, FieldDescriptors)
{
    EXPECT_EQ(irv7n_GetGETFDescrByParams(8, 8, 4, 1), 0x3204u);
    unsigned len, off, sgn, pos;
    EXPECT_EQ(irv7n_GetGETFParamsByDescr(8, 0x3204, &len, &off, &sgn, &pos), 1);
    EXPECT_EQ(len, 8u);
    EXPECT_EQ(off, 4u);
    EXPECT_EQ(sgn, 1u);
    EXPECT_EQ(pos, 11u);
    EXPECT_EQ(irv7n_GetGETFDescrByParams(4, 8, 20, 1), 0x7214u);
    EXPECT_EQ(irv7n_GetGETFParamsByDescr(4, 0x7214, nullptr, nullptr, nullptr, &pos), 1);
    EXPECT_EQ(pos, 27u);
    EXPECT_EQ(irv7n_GetGETFParamsByDescr(4, 0x5214, nullptr, nullptr, nullptr, &pos), 0);
    EXPECT_EQ(pos, 19u);
    EXPECT_EQ(irv7n_GetGETFDescrByParams(8, 8, 4, 0), 0x204u);

    uint64_t d = irv7n_GetINSFDescrByParams(8, 40, 30) | (1u << 13);
    irv7n_GetINSFParamsByDescr(8, d, &len, &off);
    EXPECT_EQ(len, 40u);
    EXPECT_EQ(off, 30u);
    EXPECT_TRUE(irv7n_IsINSFdDescrMe1Hi(d));
    EXPECT_FALSE(irv7n_IsINSFdDescrMe3Hi(d));
    EXPECT_TRUE(irv7n_DoesINSFdUseOnlyArg1LowPart(d));
    EXPECT_FALSE(irv7n_DoesINSFdUseOnlyArg1LowPart(irv7n_GetINSFDescrByParams(8, 31, 33) | (1u << 13)));
    EXPECT_FALSE(irv7n_DoesINSFdUseOnlyArg1LowPart(irv7n_GetINSFDescrByParams(8, 40, 30)));
    EXPECT_FALSE(irv7n_DoesINSFdUseOnlyArg3LowPart(d));
    EXPECT_TRUE(irv7n_DoesINSFdUseOnlyArg3LowPart(irv7n_GetINSFDescrByParams(8, 32, 0) | (1u << 13)));
}

TEST_F(Irv7nOperIterTest, NameQueriesAndPredicates)
{
    EXPECT_TRUE(irv7n_IsOperNameOperandLinked(IRV7N_OP_PDIST, 3));
    EXPECT_FALSE(irv7n_IsOperNameOperandLinked(IRV7N_OP_PDIST, 1));
    EXPECT_TRUE(irv7n_IsOperNameOperandLinked(IRV7N_OP_MOVT_SWPq, 1));
    EXPECT_FALSE(irv7n_IsOperNameOperandLinked(IRV7N_OP_MOVTq, 1));
    EXPECT_TRUE(irv7n_IsOperAbs(Op(IRV7N_OP_FABSx)));
    EXPECT_TRUE(irv7n_IsOperVect(Op(IRV7N_OP_PORN)));
    EXPECT_FALSE(irv7n_IsOperVect(Op(IRV7N_OP_PANDN1)));
    EXPECT_TRUE(irv7n_IsOperHideNonFloatOperand(Op(IRV7N_OP_PLs)));
    EXPECT_FALSE(irv7n_IsOperHideNonFloatOperand(Op(IRV7N_OP_LDW)));
    EXPECT_FALSE(irv7n_IsOperHideNonFloatOperand(Op(IRV7N_OP_CMPEs)));
    EXPECT_TRUE(irv7n_IsOperHideNonFloatOperand(Op(IRV7N_OP_STW)));

    irv7n_Oper_r* comb = Op(IRV7N_OP_CIs_2);
    comb->specAttrs[0] = (uint64_t)(((uint32_t)IRV7N_OP_ADDs << 21) | ((uint32_t)IRV7N_OP_MERGEs << 10)) << 32;
    EXPECT_TRUE(irv7n_IsOperCombWithMerge(comb));
    irv7n_Oper_r* first_row = Op(IRV7N_OP_CIs);
    first_row->specAttrs[0] = comb->specAttrs[0];
    EXPECT_FALSE(irv7n_IsOperCombWithMerge(first_row));

    irv7n_Operand_r code;
    irv7n_InitStrOperand(&code);
    irv7n_SetOperandType(&code, IRV7N_OPND_CONST);
    code.value.constant = const_MakeIntConst(32, 6);
    irv7n_Oper_r* zext = Op(IRV7N_OP_SXT, {code, Reg(1, 4)});
    EXPECT_TRUE(irv7n_IsOper32To64Sxt(zext));
    EXPECT_FALSE(irv7n_IsOperSigned32To64Sxt(zext));
    code.value.constant = const_MakeIntConst(32, 2);
    EXPECT_TRUE(irv7n_IsOperSigned32To64Sxt(Op(IRV7N_OP_SXT, {code, Reg(1, 4)})));
    EXPECT_FALSE(irv7n_IsOperSigned32To64Sxt(Op(IRV7N_OP_SXT, {code, Reg(1, 8)})));

    irv7n_Operand_r p = Reg(0, 18, IRV7N_OPND_CC);
    irv7n_SetOperandPredctPatn(&p, 1);
    irv7n_Oper_r* guarded = Op(IRV7N_OP_ADDs, {Reg(1)}, {}, &p);
    irv7n_InvertOperPredctPatn(guarded);
    EXPECT_EQ(irv7n_GetOperandPredctPatn(irv7n_GetOperArg(guarded, 2)), 0u);
    irv7n_InvertOperPredctPatn(guarded);
    EXPECT_EQ(irv7n_GetOperandPredctPatn(irv7n_GetOperArg(guarded, 2)), 1u);
}

} // namespace
