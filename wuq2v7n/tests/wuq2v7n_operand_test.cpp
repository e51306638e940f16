// Operands of the translation: halves of wide registers and literals (the more significant half
// first), register overlaps, the infinity literal's target images and 128-bit literals.
#include <cstring>

#include "support/arith/float.h"
#include "wuq2v7n/tests/wuq2v7n_fixture.h"
#include "wuq2v7n/wuq2v7n_operand.h"

namespace {

class OperandTest : public XlatTest {};

TEST_F(OperandTest, HalvesOfRegistersTakeTheLowerNumberFirst)
{
    struct {
        unsigned kind, format;
        int second; // the number of half 1 relative to half 0
    } rows[] = {
#ifdef VYQ_FRIMO32
        {IRV7N_OPND_VIRT_INT, 8, 1},   {IRV7N_OPND_VIRT_INT, 4, 0},   {IRV7N_OPND_OUT, 8, 1},
        {IRV7N_OPND_VIRT_FLOAT, 8, 1}, {IRV7N_OPND_VIRT_FLOAT, 16, 2}, {IRV7N_OPND_FLOAT, 4, 0},
#else
        {IRV7N_OPND_VIRT_INT, 16, 1},  {IRV7N_OPND_OUT, 16, 1},        {IRV7N_OPND_GLOBAL, 16, 1},
        {IRV7N_OPND_VIRT_FLOAT, 8, 1}, {IRV7N_OPND_VIRT_FLOAT, 16, 2}, {IRV7N_OPND_FLOAT, 16, 2},
#endif
    };
    for (auto& r : rows) {
        irv7n_Operand_r a;
        irv7n_InitStrOperand(&a);
        irv7n_SetOperandType(&a, r.kind);
        irv7n_SetOperandFormat(&a, r.format);
        a.value.reg.regNum = 6;
        irv7n_Operand_r h0, h1;
        wuq2v7n_MakeHalfOperand(&a, &h0, 0);
        wuq2v7n_MakeHalfOperand(&a, &h1, 1);
        EXPECT_EQ(h0.value.reg.regNum, 6) << r.kind << "/" << r.format;
        EXPECT_EQ(h1.value.reg.regNum, 6 + r.second) << r.kind << "/" << r.format;
        EXPECT_EQ(irv7n_GetOperandFormat(&h1), r.format / 2);
        EXPECT_EQ(irv7n_GetOperandType(&h1), r.kind);
    }
}

TEST_F(OperandTest, HalvesOfLiteralsAreTheUpperBitsFirst)
{
    irv7n_Operand_r a = Lit(0x1122334455667788ull, 8), h0, h1;
    wuq2v7n_MakeHalfOperand(&a, &h0, 0);
    wuq2v7n_MakeHalfOperand(&a, &h1, 1);
    EXPECT_TRUE(IsLitValue(h0, 0x11223344u, 4));
    EXPECT_TRUE(IsLitValue(h1, 0x55667788u, 4));
    // A quad literal: its halves are the 64-bit words of its image, most significant first.
    irv7n_Operand_r q;
    wuq2v7n_CreateLitInf(&q, 16);
    wuq2v7n_MakeHalfOperand(&q, &h0, 0);
    wuq2v7n_MakeHalfOperand(&q, &h1, 1);
    EXPECT_TRUE(IsLitValue(h0, 0x7fff000000000000ull, 8));
    EXPECT_TRUE(IsLitValue(h1, 0, 8));
}

TEST_F(OperandTest, InfinityLiteralsHaveTheTargetImages)
{
    struct {
        unsigned format;
        unsigned char image[16];
    } rows[] = {
        {4, {0x7f, 0x80}},
        {8, {0x7f, 0xf0}},
        {16, {0x7f, 0xff}},
        {12, {0x7f, 0xff}}, // any other format takes the 16-byte class
    };
    for (auto& r : rows) {
        irv7n_Operand_r a;
        wuq2v7n_CreateLitInf(&a, r.format);
        ASSERT_EQ(const_GetType(a.value.constant), const_TYPE_FLOAT);
        const float_Float_t* f = const_GetFloatConstValue(a.value.constant);
        unsigned bytes = r.format == 12 ? 16 : r.format;
        EXPECT_EQ(f->width, bytes * 8);
        EXPECT_EQ(std::memcmp(f->image, r.image, 16), 0) << r.format;
    }
}

TEST_F(OperandTest, OverlapsOfSparcRegisters)
{
    auto reg = wuq2v7n_RegOperand;
    irv7n_Operand_r pair = reg(IRV7N_OPND_OUT, 0, 16), one = reg(IRV7N_OPND_OUT, 1, 8), two = reg(IRV7N_OPND_OUT, 2, 8);
    irv7n_Operand_r g1 = reg(IRV7N_OPND_GLOBAL, 1, 8), v0 = reg(IRV7N_OPND_VIRT_INT, 0, 16), v1 = reg(IRV7N_OPND_VIRT_INT, 1, 8);
    EXPECT_TRUE(wuq2v7n_IsOperandsOverlaps(&pair, &one));
    EXPECT_TRUE(wuq2v7n_IsOperandsOverlaps(&one, &pair));
    EXPECT_FALSE(wuq2v7n_IsOperandsOverlaps(&pair, &two));
    EXPECT_FALSE(wuq2v7n_IsOperandsOverlaps(&pair, &g1));
    EXPECT_FALSE(wuq2v7n_IsOperandsOverlaps(&v0, &v1)); // virtual registers are not SPARC's
    EXPECT_TRUE(wuq2v7n_IsOperandsOverlaps(&one, &one));
}

#ifndef VYQ_FRIMO32
TEST_F(OperandTest, A128BitLiteralIsTwoMovesUpperHalfFirst)
{
    irv7n_Operand_r a;
    wuq2v7n_InitLitHostInt128(&a, 0x0102030405060708ull, 0x090a0b0c0d0e0f10ull);
    EXPECT_EQ(Names(), "MOVd MOVd");
    EXPECT_EQ(irv7n_GetOperandFormat(&a), 16u);
    irv7n_Oper_r* first = enter_->next;
    EXPECT_EQ(first->resultsList->value.reg.regNum, a.value.reg.regNum);
    EXPECT_TRUE(IsLitValue(*first->argsList, 0x0102030405060708ull, 8));
    EXPECT_EQ(first->next->resultsList->value.reg.regNum, a.value.reg.regNum + 1);
    EXPECT_TRUE(IsLitValue(*first->next->argsList, 0x090a0b0c0d0e0f10ull, 8));
}
#else
using OperandDeathTest = OperandTest;
TEST_F(OperandDeathTest, A128BitLiteralIsAnInternalErrorIn32Bits)
{
    irv7n_Operand_r a;
    EXPECT_DEATH(wuq2v7n_InitLitHostInt128(&a, 1, 2), "128-bit literal in the 32-bit build");
}
#endif

} // namespace

#include "wuq/wuq_class.h"
#include "wuq/wuq_context.h"

namespace {

class ConstTypeTest : public XlatTest {};

TEST_F(ConstTypeTest, NarrowConstantsBecome32BitLiteralsZeroExtended)
{
    irv7n_Operand_r a;
    wuq2v7n_MakeNumericCONST(&a, const_MakeIntConst(8, 0xFF), nullptr);
    EXPECT_TRUE(IsLitValue(a, 255, 4));
    wuq2v7n_MakeNumericCONST(&a, const_MakeIntConst(16, 0x8001), nullptr);
    EXPECT_TRUE(IsLitValue(a, 0x8001, 4));
    wuq2v7n_MakeNumericCONST(&a, const_MakeIntConst(64, 5), nullptr);
    EXPECT_TRUE(IsLitValue(a, 5, 8));
    EXPECT_EQ(Count(), 0);
}

TEST_F(ConstTypeTest, LowLevelTypesOfClassesAndBack)
{
    wuq_Init();
    wuq2v7n_LLType_t s32 = wuq2v7n_CreateLLTypeByWUQClass(wuq_FindClassInt(4, 1));
    EXPECT_EQ(s32.size, 4u);
    EXPECT_EQ(wuq2v7n_GetLLTypeKind(s32), WUQ2V7N_LLTYPE_INT);
    EXPECT_EQ(wuq2v7n_LLTypeToClass(s32), wuq_FindClassInt(4, 0)); // signed comes back unsigned
    wuq2v7n_LLType_t f64 = wuq2v7n_CreateLLTypeByWUQClass(wuq_FindClassFloat(8));
    EXPECT_EQ(wuq2v7n_GetLLTypeKind(f64), WUQ2V7N_LLTYPE_FLOAT);
    EXPECT_EQ(wuq2v7n_LLTypeToClass(f64), wuq_FindClassFloat(8));
    EXPECT_EQ(wuq2v7n_LLTypeToClass(wuq2v7n_CreateLLType(8, 8, WUQ2V7N_LLTYPE_PTR)), wuq_VoidPtrClass);
    EXPECT_EQ(wuq2v7n_CreateLLType(2, 2, WUQ2V7N_LLTYPE_OTHER).word, 0u);
}

} // namespace

namespace {

class FloatConstTest : public XlatTest {};

TEST_F(FloatConstTest, ZerosAreMadeInRegistersAndMinusZeroNegated)
{
    wuq_Init();
    qp_LongDouble_t zero, one_half;
    _Qp_dtoq(&zero, 0.0);
    _Qp_dtoq(&one_half, 1.5);
    qp_LongDouble_t minus_zero = zero;
    float_Float_t mz;
    float_MakeHost(64, zero, &mz);
    float_Negate(&mz, &mz);
    irv7n_Operand_r a, b, c, d;
    wuq2v7n_MakeNumericCONST(&a, const_MakeFloatConstHost(64, zero), wuq_FindClassFloat(8));
    EXPECT_EQ(Names(), "ZERO");
    EXPECT_EQ(irv7n_GetOperandType(&a), (unsigned)IRV7N_OPND_VIRT_FLOAT);
    Clear();
    wuq2v7n_MakeNumericCONST(&b, const_MakeFloatConst(64, &mz), wuq_FindClassFloat(8));
    EXPECT_EQ(Names(), "ZERO FNEGd");
    EXPECT_EQ(irv7n_GetOperandReg(&b), irv7n_GetOperandReg(enter_->next->next->resultsList));
    Clear();
    wuq2v7n_MakeNumericCONST(&c, const_MakeFloatConstHost(32, minus_zero), wuq_FindClassFloat(4));
    EXPECT_EQ(Names(), "ZEROs");
    Clear();
    wuq2v7n_MakeNumericCONST(&d, const_MakeFloatConstHost(64, one_half), wuq_FindClassFloat(8));
    EXPECT_EQ(Count(), 0); // not a zero: a literal
    EXPECT_EQ(irv7n_GetOperandType(&d), (unsigned)IRV7N_OPND_CONST);
}

} // namespace
