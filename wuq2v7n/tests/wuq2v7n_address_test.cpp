// Operands of objects by their layouts and global addresses: plain, through the global offset
// table under "pic" with the access's facts kept, frame and stack locations, and sums.
#include "wuq2v7n/tests/wuq2v7n_fixture.h"

#include "irv7n/irv7n_classify.h"
#include "target/symtab.h"
#include "target/symtab_syms.h"
#include "wuq/wuq_object.h"
#include "wuq2v7n/wuq2v7n_address.h"

namespace {

class AddressTest : public XlatTest {
protected:
    void SetUp() override
    {
        XlatTest::SetUp();
        symtab_Init();
        sym_ = symtab_CreateSymObj("g", symtab_SecDATA, 1, 0, 64, 8);
    }
    void TearDown() override
    {
        symtab_Finish();
        XlatTest::TearDown();
    }
    int sym_ = 0;
    static irv7n_Layout_r Layout(unsigned kind, uint32_t loc, int32_t loc2, int32_t size = 8)
    {
        irv7n_Layout_r l{};
        l.locKind = (uint8_t)kind;
        l.loc = loc;
        l.loc2 = loc2;
        l.size = size;
        return l;
    }
#ifdef VYQ_FRIMO32
    static constexpr unsigned kPtr = 4;
#else
    static constexpr unsigned kPtr = 8;
#endif
};

TEST_F(AddressTest, AGlobalIsOneAddressLiteralWithoutPic)
{
    irv7n_Layout_r g = Layout(0, (uint32_t)sym_, 12);
    irv7n_Operand_r ops[2];
    EXPECT_EQ(wuq2v7n_InitOperandsByLayout(&g, ops), 2);
    ASSERT_TRUE(irv7n_IsOperandLitAddrAbs(&ops[0]));
    uint64_t addend = 0;
    EXPECT_EQ(irv7n_GetLitAddrSymAddend(&ops[0], &addend), sym_);
    EXPECT_EQ(addend, 12u);
    EXPECT_TRUE(IsLitValue(ops[1], 0, kPtr));
    EXPECT_EQ(Count(), 0);
}

TEST_F(AddressTest, UnderPicAGlobalIsLoadedFromItsSlotAndTheAccessKeepsItsFacts)
{
    scr_SetBoolOption("pic", 1);
    int obj = 0, slot_owner = 0;
    wuq2v7n_Info.ld.obj = &obj;
    wuq2v7n_Info.ld.offset = 4;
    wuq2v7n_Info.ld.is_volatile = 1;
    wuq2v7n_Info.layout_obj = &slot_owner;
    irv7n_Layout_r g = Layout(0, (uint32_t)sym_, 12);
    irv7n_Operand_r ops[2];
    EXPECT_EQ(wuq2v7n_InitOperandsByLayout(&g, ops), 2);
#ifdef VYQ_FRIMO32
    EXPECT_EQ(Names(), "LDGDW");
#else
    EXPECT_EQ(Names(), "LDD");
#endif
    irv7n_Oper_r* ld = enter_->next;
    EXPECT_FALSE(irv7n_IsOperVolatileAccess(ld)); // the slot is not the volatile object
    EXPECT_NE(irv7nopt_GetOperObj(ld), &obj);
    EXPECT_EQ(irv7n_GetOperandType(ld->argsList), (unsigned)IRV7N_OPND_IN_LOCAL);
    EXPECT_EQ(ld->argsList->value.reg.regNum, 15);
    EXPECT_EQ(irv7n_GetOperandLitKind(ld->argsList->next), 4u);
    EXPECT_EQ(irv7n_GetOperandReg(&ops[0]), irv7n_GetOperandReg(ld->resultsList));
    EXPECT_TRUE(IsLitValue(ops[1], 12, kPtr));
    // The access's own facts are back for the access.
    EXPECT_EQ(wuq2v7n_Info.ld.obj, &obj);
    EXPECT_EQ(wuq2v7n_Info.ld.offset, 4);
    EXPECT_EQ(wuq2v7n_Info.ld.is_volatile, 1u);
}

TEST_F(AddressTest, RegisterAndFrameLayouts)
{
    irv7n_Operand_r ops[2];
    irv7n_Layout_r r = Layout(IRV7N_OPND_VIRT_INT, 7, 0, 6);
    EXPECT_EQ(wuq2v7n_InitOperandsByLayout(&r, ops), 1);
    EXPECT_EQ(ops[0].value.reg.regNum, 7);
    EXPECT_EQ(irv7n_GetOperandFormat(&ops[0]), 8u); // the size raised to a multiple of 4
    struct {
        int32_t base;
        unsigned kind;
    } frames[] = {{0, IRV7N_OPND_IN_LOCAL}, {1, IRV7N_OPND_IN_LOCAL}, {2, IRV7N_OPND_OUT}};
    for (auto& f : frames) {
        irv7n_Layout_r l = Layout(19, (uint32_t)-16, f.base);
        EXPECT_EQ(wuq2v7n_InitOperandsByLayout(&l, ops), 2);
        EXPECT_EQ(irv7n_GetOperandType(&ops[0]), f.kind) << f.base;
        EXPECT_EQ(ops[0].value.reg.regNum, 6);
        EXPECT_TRUE(IsLitValue(ops[1], kPtr == 8 ? (uint64_t)-16 : (uint32_t)-16, kPtr));
    }
}

TEST_F(AddressTest, OffsetsAddToGlobalsWithoutOperations)
{
    irv7n_Layout_r g = Layout(0, (uint32_t)sym_, 0);
    irv7n_Operand_r pair[2], sum;
    wuq2v7n_InitOperandsByLayout(&g, pair);
    wuq2v7n_AddOffsetToAddrOperands(pair, 24);
    wuq2v7n_AddrToOperand(pair, &sum);
    EXPECT_EQ(Count(), 0);
    uint64_t addend = 0;
    ASSERT_TRUE(irv7n_IsOperandLitAddrAbs(&sum));
    EXPECT_EQ(irv7n_GetLitAddrSymAddend(&sum, &addend), sym_);
    EXPECT_EQ(addend, 24u);
}

TEST_F(AddressTest, ObjectLayoutKinds)
{
    irv7n_Layout_r reg = Layout(IRV7N_OPND_OUT, 1, 0), ref = Layout(IRV7N_OPND_OUT, 1, 0), frame = Layout(19, 8, 1);
    ref.byRef = 1;
    wuq_Obj_r a{}, b{}, c{};
    a.llir_layout = &reg;
    b.llir_layout = &ref;
    c.llir_layout = &frame;
    EXPECT_TRUE(wuq2v7n_IsObjLayoutReg(&a));
    EXPECT_FALSE(wuq2v7n_IsObjLayoutMem(&a));
    EXPECT_FALSE(wuq2v7n_IsObjLayoutReg(&b));
    EXPECT_TRUE(wuq2v7n_IsObjLayoutMem(&b));
    EXPECT_TRUE(wuq2v7n_IsObjLayoutMem(&c));
    // A parameter by reference in a register: its address is the register itself.
    b.marks_a = WUQ_OBJA_PARAM;
    irv7n_Operand_r ops[2];
    EXPECT_EQ(wuq2v7n_GetObjAddrOperands(&b, ops), 2);
    EXPECT_EQ(irv7n_GetOperandType(&ops[0]), (unsigned)IRV7N_OPND_OUT);
    EXPECT_TRUE(IsLitValue(ops[1], 0, kPtr));
    EXPECT_EQ(Count(), 0);
}

} // namespace
