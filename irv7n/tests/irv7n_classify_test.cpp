// Source positions and user messages at operations, and the classification queries on names
// and operations, with a small machine description of implicit system-register accesses.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include <cstring>

#include <gtest/gtest.h>

#include "irv7n/tests/irv7n_test_operand.h"

#include "irv7n/irv7n_classify.h"
#include "irv7n/irv7n_init.h"
#include "irv7n/irv7n_layout.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_srcpos.h"
#include "support/koi8.h"
#include "target/mdes_opers.h"

namespace {

class Irv7nClassifyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        irv7n_Init();
        ir_ = irv7n_CreateIR(2);
        uint32_t summary[IRV7N_LP_WORDS] = {};
        irv7n_SetLayoutProcRegs(summary, 6, 6, 255);
        irv7n_SetIRLayoutProc(ir_, summary);
    }
    void TearDown() override
    {
        irv7n_SetConvSeqFunc(nullptr);
        irv7n_DeleteIR(ir_);
    }
    static irv7n_Operand_r Reg(unsigned type, int num)
    {
        return irv7n_TestOperand(type, 8, num);
    }
    irv7n_Oper_r* Op(irv7n_OperName_t name, std::initializer_list<irv7n_Operand_r> args = {},
                     std::initializer_list<irv7n_Operand_r> res = {})
    {
        return irv7n_NewOperInternal(ir_, name, args.begin(), (int)args.size(), nullptr,
                                     res.begin(), (int)res.size(), nullptr);
    }
    void* ir_ = nullptr;
};

int g_conversions = 0;
unsigned CountingConverter(unsigned seq, const char** file, int* sys)
{
    g_conversions++;
    if (file != nullptr) *file = "a.c";
    if (sys != nullptr) *sys = 0;
    return seq * 10;
}

TEST_F(Irv7nClassifyTest, SourcePositionsThroughTheCache)
{
    irv7n_Oper_r* first = Op(IRV7N_OP_BEGPROC);
    first->srcSeq = 7;
    irv7n_Oper_r* o = Op(IRV7N_OP_NOP);
    o->srcSeq = 42;
    const char* file = "x";
    EXPECT_EQ(irv7n_GetOperSrc(o, &file), 42u);
    EXPECT_EQ(file, nullptr);

    irv7n_SetConvSeqFunc(CountingConverter);
    g_conversions = 0;
    irv7n_Oper_r* p = Op(IRV7N_OP_NOP);
    p->srcSeq = 42;
    EXPECT_EQ(irv7n_GetOperSrc(o, &file), 420u);
    EXPECT_STREQ(file, "a.c");
    EXPECT_EQ(irv7n_GetOperSrcLine(p), 420u);
    EXPECT_EQ(g_conversions, 1);
    EXPECT_EQ(irv7n_GetIRSrc(ir_, nullptr), 70u);
}

TEST_F(Irv7nClassifyTest, CheckStackAndCheckMemReports)
{
    irv7n_Operand_r sp = Reg(IRV7N_OPND_OUT, 6), r = Reg(IRV7N_OPND_VIRT_INT, 1);
    irv7n_OperCheckStack(Op(IRV7N_OP_ADDd, {r, r}, {sp})); // only defines %sp
    EXPECT_DEATH(irv7n_OperCheckStack(Op(IRV7N_OP_ADDd, {r, sp}, {r})),
                 "check_stack");
    irv7n_OperCheckMem(Op(IRV7N_OP_ADDd, {r, r}, {r}));
    EXPECT_DEATH(irv7n_OperCheckMem(Op(IRV7N_OP_LDW, {r, r}, {r})), "check_mem");

    irv7n_Oper_r* call = Op(IRV7N_OP_CALL);
    irv7n_SetOperCallAttrError(call, nullptr, "do not call");
    EXPECT_STREQ(irv7n_GetOperCallErrorText(call), "do not call");
    EXPECT_TRUE(irv7n_HasOperCallError(call));
    irv7n_Oper_r* named = Op(IRV7N_OP_CALL);
    irv7n_SetOperCallAttrError(named, "f", "no");
    EXPECT_NE(std::strstr(irv7n_GetOperCallErrorText(named), "f, "), nullptr);
    EXPECT_NE(std::strstr(irv7n_GetOperCallErrorText(named), "__attribute__((error)): no"),
              nullptr);
}

TEST_F(Irv7nClassifyTest, ContextClassesAndInvertedCompares)
{
    EXPECT_EQ(irv7n_GetNameContextClass(IRV7N_OP_LDAPQx), 5);
    EXPECT_EQ(irv7n_GetNameContextClass(IRV7N_OP_STQP), 2);
    EXPECT_EQ(irv7n_GetNameContextClass(IRV7N_OP_FSTGDQ), 1);
    EXPECT_EQ(irv7n_GetNameContextClass(IRV7N_OP_STAPX), 4);
    EXPECT_FALSE(irv7n_IsContextsEqualModuloFloat(5, 5));
    EXPECT_TRUE(irv7n_IsContextsEqualModuloFloat(2, 3));
    EXPECT_FALSE(irv7n_IsContextsEqualModuloFloat(0, 2));
    EXPECT_TRUE(irv7n_IsContextsEqualModuloFloat(4, 4));
    EXPECT_FALSE(irv7n_IsContextsEqualModuloFloat(4, 5));
    EXPECT_EQ(irv7n_GetContextClassFSibling(0), 1);
    EXPECT_EQ(irv7n_GetContextClassFSibling(3), 2);
    EXPECT_EQ(irv7n_GetContextClassFSibling(4), 5);
    EXPECT_EQ(irv7n_GetOperNameInverted(IRV7N_OP_CMPEs), 0u);
    EXPECT_EQ(irv7n_GetOperNameInverted(IRV7N_OP_CMPBEd), (unsigned)IRV7N_OP_CMPBd);
    EXPECT_EQ(irv7n_GetOperNameInverted(IRV7N_OP_CMPLs), (unsigned)IRV7N_OP_CMPLEs);
    EXPECT_TRUE(irv7n_IsCmpSigned(Op(IRV7N_OP_CMPLEd)));
    EXPECT_FALSE(irv7n_IsCmpSigned(Op(IRV7N_OP_CMPBd)));
}

TEST_F(Irv7nClassifyTest, SideEffectsAndFormsOfOperations)
{
    irv7n_Oper_r* load = Op(IRV7N_OP_LDW);
    EXPECT_FALSE(irv7n_IsOperWithSideEffects(load));
    irv7n_SetOperVolatileAccess(load, true);
    EXPECT_TRUE(irv7n_IsOperWithSideEffects(load));
    irv7n_Oper_r* add = Op(IRV7N_OP_ADDs);
    irv7n_SetOperIsFromAsmVolatile(add, 1, "");
    EXPECT_FALSE(irv7n_IsOperWithSideEffects(add));
    irv7n_Oper_r* store = Op(IRV7N_OP_STW);
    irv7n_SetOperIsFromAsmVolatile(store, 1, "");
    EXPECT_TRUE(irv7n_IsOperWithSideEffects(store));

    EXPECT_FALSE(irv7n_IsOperHomogeneous(Op(IRV7N_OP_UMULX)));
    EXPECT_FALSE(irv7n_IsOperHomogeneous(Op(IRV7N_OP_FXMULxd)));
    EXPECT_TRUE(irv7n_IsOperHomogeneous(Op(IRV7N_OP_FMULd)));
    EXPECT_TRUE(irv7n_IsOperFloatIntConv(Op(IRV7N_OP_IDTOFX)));
    EXPECT_FALSE(irv7n_IsOperFloatIntConv(Op(IRV7N_OP_FSTOFD)));
    EXPECT_TRUE(irv7n_IsNotOperUseResource(IRV7N_OP_CONTROL_BARRIER));
    EXPECT_FALSE(irv7n_IsNotOperUseResource(IRV7N_OP_ENTER));
    EXPECT_TRUE(irv7n_IsOperDefQx(Op(IRV7N_OP_LDGDQx_TEST)));
    EXPECT_FALSE(irv7n_IsOperDefQx(Op(IRV7N_OP_STQx)));
    EXPECT_TRUE(irv7n_IsOperUseQx(Op(IRV7N_OP_STQx)));
}

TEST_F(Irv7nClassifyTest, SupportAndSystemRegisterParts)
{
    // FADDd reads the rounding direction of %fsr and writes its exception bits.
    static const mdes_ImplicitSysReg_r fadd_fsr[] = {{4, 3ull << 30, 0x3E0}};
    mdes_sparc_OperNameAttrTable[IRV7N_OP_CMPEd].notSupported = 1;
    mdes_sparc_OperNameAttrTable[IRV7N_OP_CMPEs].notSupported = 1;
    mdes_sparc_OperNameAttrTable[IRV7N_OP_FADDd].implicitCount = 1;
    mdes_sparc_OperNameAttrTable[IRV7N_OP_FADDd].implicitSysRegs = fadd_fsr;
    EXPECT_TRUE(irv7n_IsOperSupported(IRV7N_OP_CMPEd));
    EXPECT_FALSE(irv7n_IsOperSupported(IRV7N_OP_CMPEs));
    EXPECT_TRUE(irv7n_IsOperSupported(IRV7N_OP_ADDs));

    irv7n_Operand_r gsr = Reg(IRV7N_OPND_SYSTEM, 1), r = Reg(IRV7N_OPND_VIRT_INT, 1);
    irv7n_Oper_r* wr = Op(IRV7N_OP_WR, {r}, {gsr});
    irv7n_Oper_r* rd = Op(IRV7N_OP_RD, {gsr}, {r});
    EXPECT_TRUE(irv7n_IsOperDefUseSysRegPart(wr, 1, 0, 7));
    // Asked for a use, WR answers from the machine description alone.
    EXPECT_FALSE(irv7n_IsOperDefUseSysRegPart(wr, 1, 7, 0));
    // A WR asked for a definition answers from its result alone.
    EXPECT_FALSE(irv7n_IsOperDefUseSysRegPart(wr, 4, 0, 3ull << 30));
    irv7n_Oper_r* fadd = Op(IRV7N_OP_FADDd);
    EXPECT_TRUE(irv7n_IsOperDefUseSysRegPart(fadd, 4, 1ull << 31, 0));
    EXPECT_TRUE(irv7n_IsOperDefUseSysRegPart(fadd, 4, 0, 0x20));
    EXPECT_FALSE(irv7n_IsOperDefUseSysRegPart(fadd, 4, 0x20, 1ull << 31));
    EXPECT_FALSE(irv7n_IsOperDefUseSysRegPart(fadd, 1, ~0ull, ~0ull));
    EXPECT_TRUE(irv7n_IsOperDefUseSysRegPart(rd, 1, 7, 0));
    EXPECT_FALSE(irv7n_IsOperDefUseSysRegPart(rd, 4, 7, 0));
    std::memset(mdes_sparc_OperNameAttrTable, 0, sizeof mdes_sparc_OperNameAttrTable);
}

} // namespace
