// Register tables: allocation aligned by span from per-span free lists, release back into them,
// physical reservations that merge counters, and release exactly when every counter is zero.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "irv7n/tests/irv7nopt_fixture.h"

#include "irv7n/irv7n_layout.h"
#include "wuq/wuq_module.h"

namespace {

constexpr unsigned kF = IRV7N_OPND_VIRT_FLOAT;
constexpr unsigned kI = IRV7N_OPND_VIRT_INT;

using RegTblTest = OptFixture;

TEST_F(RegTblTest, FirstAllocationLeavesEachSpanListAfterTheRange)
{
    irv7n_Reg_r r = irv7nopt_AllocReg(ir_, kF, 8);
    EXPECT_EQ(r, irv7nopt_MakeReg(kF, 0));
    EXPECT_EQ(irv7nopt_GetIRRegNum(ir_, kF), 128);
    EXPECT_EQ((irv7nopt_GetAlignedRegInfo(ir_, r)->flags >> 16) & 255, 2u);
    EXPECT_EQ(irv7nopt_GetIRFirstFreeReg(ir_, kF, 1), 2);
    EXPECT_EQ(irv7nopt_GetIRFirstFreeReg(ir_, kF, 2), 2);
    EXPECT_EQ(irv7nopt_GetIRFirstFreeReg(ir_, kF, 4), 4);
    // The second register of the range belongs to it.
    EXPECT_EQ(irv7nopt_GetAlignedReg(ir_, irv7nopt_MakeReg(kF, 1)), r);
    EXPECT_EQ(irv7nopt_IsRegFree(ir_, irv7nopt_MakeReg(kF, 1)), 0);
}

TEST_F(RegTblTest, WideRequestAmongScatteredSinglesGrowsTheTable)
{
    std::vector<irv7n_Reg_r> regs;
    for (int i = 0; i < 128; i++)
        regs.push_back(irv7nopt_AllocReg(ir_, kF, 4));
    EXPECT_EQ(irv7nopt_GetIRRegNum(ir_, kF), 128);
    for (int i = 1; i < 128; i += 2)
        irv7nopt_FreeReg(ir_, regs[i]);
    EXPECT_EQ(irv7nopt_GetIRFirstFreeReg(ir_, kF, 2), -1);
    EXPECT_EQ(irv7nopt_AllocReg(ir_, kF, 16), irv7nopt_MakeReg(kF, 128));
    EXPECT_EQ(irv7nopt_GetIRRegNum(ir_, kF), 256);
    // The grown blocks went to the front of every list, ahead of the scattered singles.
    EXPECT_EQ(irv7nopt_AllocReg(ir_, kF, 4), irv7nopt_MakeReg(kF, 132));
}

TEST_F(RegTblTest, ReleaseJoinsNeighboursIntoWiderBlocks)
{
    irv7n_Reg_r a = irv7nopt_AllocReg(ir_, kF, 8); // 0-1
    irv7n_Reg_r b = irv7nopt_AllocReg(ir_, kF, 8); // 2-3
    EXPECT_EQ(b, irv7nopt_MakeReg(kF, 2));
    irv7nopt_FreeReg(ir_, a);
    irv7nopt_FreeReg(ir_, b);
    EXPECT_EQ(irv7nopt_GetIRFirstFreeReg(ir_, kF, 2), 2);
    EXPECT_EQ(irv7nopt_GetIRFirstFreeReg(ir_, kF, 1), 2);
    EXPECT_EQ(irv7nopt_GetIRFirstFreeReg(ir_, kF, 4), 0);
    EXPECT_EQ(irv7nopt_AllocReg(ir_, kF, 16), irv7nopt_MakeReg(kF, 0));
}

TEST_F(RegTblTest, NotReusableAndFlagOffKeepRegistersOutOfTheLists)
{
    irv7n_Reg_r a = irv7nopt_AllocReg(ir_, kI, 4);
    irv7nopt_SetRegNoReuse(ir_, a);
    EXPECT_EQ(irv7nopt_IsRegNoReuse(ir_, a), 1);
    irv7nopt_FreeReg(ir_, a);
    EXPECT_EQ(irv7nopt_IsRegFree(ir_, a), 1);
    for (int i = 0; i < 300; i++)
        EXPECT_NE(irv7nopt_AllocReg(ir_, kI, 4), a);

    irv7n_Reg_r b = irv7nopt_AllocReg(ir_, kI, 4);
    irv7nopt_SetIRFreeVirtRegFlag(ir_, 0);
    irv7nopt_FreeReg(ir_, b);
    irv7nopt_TryFreeReg(ir_, b);
    EXPECT_EQ(irv7nopt_IsRegFree(ir_, b), 0);
    irv7nopt_SetIRFreeVirtRegFlag(ir_, 1);
    irv7nopt_TryFreeReg(ir_, b);
    EXPECT_EQ(irv7nopt_IsRegFree(ir_, b), 1);
}

TEST_F(RegTblTest, TryFreeReleasesExactlyWhenEveryCounterIsZero)
{
    irv7n_Reg_r r = irv7nopt_AllocReg(ir_, kI, 8);
    // One of each counter, in different format classes, each alone keeps it.
    for (int which = 0; which < 3; which++) {
        for (unsigned fmt : {4u, 8u, 10u, 16u}) {
            if (which == 0) irv7nopt_IncrRegDefsCount(ir_, r, fmt);
            if (which == 1) irv7nopt_IncrRegDFUsesCount(ir_, r, fmt);
            if (which == 2) irv7nopt_IncrRegDUUsesCount(ir_, r, fmt);
            irv7nopt_TryFreeReg(ir_, r);
            EXPECT_EQ(irv7nopt_IsRegFree(ir_, r), 0) << which << " " << fmt;
            if (which == 0) irv7nopt_DecrRegDefsCount(ir_, r, fmt);
            if (which == 1) irv7nopt_DecrRegDFUsesCount(ir_, r, fmt);
            if (which == 2) irv7nopt_DecrRegDUUsesCount(ir_, r, fmt);
        }
    }
    irv7nopt_TryFreeReg(ir_, r);
    EXPECT_EQ(irv7nopt_IsRegFree(ir_, r), 1);
    // Physical registers are never released by counts.
    irv7n_Reg_r g = irv7nopt_MakeReg(IRV7N_OPND_IN_LOCAL, 3);
    irv7nopt_TryFreeReg(ir_, g);
    EXPECT_EQ(irv7nopt_IsRegFree(ir_, g), 0);
}

TEST_F(RegTblTest, FixedReservationMergesTheCountersOfItsRange)
{
    irv7n_Reg_r f0 = irv7nopt_MakeReg(IRV7N_OPND_FLOAT, 4), f1 = irv7nopt_MakeReg(IRV7N_OPND_FLOAT, 5);
    irv7nopt_IncrRegDUUsesCount(ir_, f1, 4);
    irv7nopt_IncrRegDefsCount(ir_, f1, 8);
    irv7nopt_AllocFixedReg(ir_, IRV7N_OPND_FLOAT, 4, 2);
    EXPECT_EQ(irv7nopt_GetRegUsesCount(ir_, f0), 1);
    EXPECT_EQ(irv7nopt_GetRegDefsCount(ir_, f0), 1);
    EXPECT_EQ(irv7nopt_GetAlignedReg(ir_, f1), f0);
    EXPECT_EQ(irv7nopt_GetFmtRegDefsCount(ir_, f1, 8), 1);
}

TEST_F(RegTblTest, QueriesOnKindsAndRanges)
{
    EXPECT_EQ(irv7nopt_IsRegsIntersect(irv7nopt_MakeReg(kI, 4), 2, irv7nopt_MakeReg(kF, 4), 2), 0);
    EXPECT_EQ(irv7nopt_IsRegsIntersect(irv7nopt_MakeReg(kF, 4), 2, irv7nopt_MakeReg(kF, 5), 1), 1);
    EXPECT_EQ(irv7nopt_IsRegsIntersect(irv7nopt_MakeReg(kF, 4), 2, irv7nopt_MakeReg(kF, 6), 1), 0);
    EXPECT_EQ(irv7nopt_GetIRFirstUsedReg(ir_, kI), IRV7NOPT_NO_REG);
    irv7n_Reg_r a = irv7nopt_AllocReg(ir_, kI, 4);
    irv7n_Reg_r b = irv7nopt_AllocReg(ir_, kI, 4);
    EXPECT_EQ(irv7nopt_GetIRFirstUsedReg(ir_, kI), a);
    EXPECT_EQ(irv7nopt_GetIRNextUsedReg(ir_, a), b);
    EXPECT_EQ(irv7nopt_GetIRNextUsedReg(ir_, b), IRV7NOPT_NO_REG);
    EXPECT_EQ(irv7nopt_GetFormatClass(2), 0u);
    EXPECT_EQ(irv7nopt_GetFormatClass(4), 0u);
    EXPECT_EQ(irv7nopt_GetFormatClass(8), 1u);
    EXPECT_EQ(irv7nopt_GetFormatClass(10), 2u);
    EXPECT_EQ(irv7nopt_GetFormatClass(16), 3u);
    EXPECT_EQ(irv7nopt_GetFormatClass(18), 0u);
    EXPECT_EQ(irv7nopt_GetFormatClass(200), 0u);
    // The low-level IR's own closing takes the virtual integer table only.
    irv7n_CloseIRRegs(ir_);
    EXPECT_EQ(irv7nopt_GetIRRegNum(ir_, kI), 0);
    EXPECT_EQ(irv7nopt_GetIRFirstUsedReg(ir_, kI), IRV7NOPT_NO_REG);
    EXPECT_GT(irv7nopt_GetIRRegNum(ir_, IRV7N_OPND_FLOAT), 0);
    EXPECT_EQ(irv7nopt_AllocReg(ir_, kI, 4), irv7nopt_MakeReg(kI, 0));
}

TEST_F(RegTblTest, FormatQueriesFollowTheCountersOfEachClass)
{
    irv7n_Reg_r v = irv7nopt_AllocReg(ir_, kI, 8);
    irv7nopt_IncrRegDefsCount(ir_, v, 8);
    irv7nopt_IncrRegDUUsesCount(ir_, v, 10);
    // 64-bit and 80-bit uses share a class group: one format unless the flag is conservative.
    EXPECT_EQ(irv7nopt_GetRegMultFmtFlag(ir_, v), 0);
    irv7nopt_SetIRConservMultFmt(ir_, 1);
    EXPECT_EQ(irv7nopt_GetRegMultFmtFlag(ir_, v), 1);
    irv7nopt_SetIRConservMultFmt(ir_, 0);
    irv7nopt_IncrRegDUUsesCount(ir_, v, 4);
    EXPECT_EQ(irv7nopt_GetRegMultFmtFlag(ir_, v), 1);
    EXPECT_EQ(irv7nopt_IsReg80(ir_, v), 1);
    irv7n_Reg_r f = irv7nopt_AllocReg(ir_, kF, 8);
    EXPECT_EQ(irv7nopt_GetRegMemSize(ir_, f), 2u);
    irv7nopt_IncrRegDefsCount(ir_, f, 10);
    EXPECT_EQ(irv7nopt_GetRegMemSize(ir_, f), 4u);
    irv7n_Reg_r q = irv7nopt_AllocReg(ir_, kF, 16);
    irv7nopt_IncrRegDefsCount(ir_, q, 16);
    irv7nopt_SetProcRegsQDefOnly(ir_);
    EXPECT_EQ(irv7nopt_IsRegOnlyQuadroDef(ir_, q), 1);
    EXPECT_EQ(irv7nopt_IsRegOnlyQuadroDef(ir_, f), 0);
    EXPECT_EQ(irv7nopt_ObjSizeToLayoutSize(IRV7N_OPND_VIRT_PRED, 4), 0u);
    EXPECT_EQ(irv7nopt_ObjSizeToLayoutSize(kF, 1), 4u);
    EXPECT_EQ(irv7nopt_GetRegMultFmtFlag(ir_, irv7nopt_MakeReg(IRV7N_OPND_VIRT_PRED, 0)), 0);
}

TEST_F(RegTblTest, DefUseReachByClassAndByRegister)
{
    irv7n_Reg_r v = irv7nopt_AllocReg(ir_, kI, 8);
    irv7nopt_IncrRegDUUsesCount(ir_, v, 10);
    EXPECT_EQ(irv7nopt_IsRegDU(ir_, v, 8), 1);  // classes 1 and 2 together
    EXPECT_EQ(irv7nopt_IsRegDU(ir_, v, 4), 0);
    EXPECT_EQ(irv7nopt_IsRegDU(ir_, v, 19), 1); // every class
    irv7nopt_DecrRegDUUsesCount(ir_, v, 10);
    EXPECT_EQ(irv7nopt_IsRegDU(ir_, irv7nopt_MakeReg(IRV7N_OPND_OUT, 5), 8), 1);
    EXPECT_EQ(irv7nopt_IsRegDU(ir_, irv7nopt_MakeReg(IRV7N_OPND_OUT, 6), 8), 0);
    EXPECT_EQ(irv7nopt_IsRegDU(ir_, irv7nopt_MakeReg(IRV7N_OPND_IN_LOCAL, 9), 4), 1);
    EXPECT_EQ(irv7nopt_IsRegDU(ir_, irv7nopt_MakeReg(IRV7N_OPND_LOOP_GEN, 0), 4), 0);
}

TEST_F(RegTblTest, StorageKeepsARegisterAliveAndBulkReleaseFindsTheUnused)
{
    irv7n_Operand_r v = VReg(4);
    irv7n_Oper_r* op = Op(IRV7N_OP_MOVs, {Const(1)}, {v});
    irv7n_Operand_r* keep = irv7nopt_CreateRegStorage(op->resultsList);
    irv7nopt_DeleteOper(op);
    EXPECT_EQ(irv7nopt_IsRegFree(ir_, irv7n_GetOperandReg(&v)), 0);
    irv7nopt_DestroyRegStorage(keep);
    EXPECT_EQ(irv7nopt_IsRegFree(ir_, irv7n_GetOperandReg(&v)), 1);
    // Registers allocated but never counted are released in bulk.
    wuq_Proc_r proc = {};
    proc.irv7n = ir_;
    irv7n_Reg_r idle = irv7nopt_AllocReg(ir_, kI, 4);
    irv7n_Reg_r idlePred = irv7nopt_AllocReg(ir_, IRV7N_OPND_VIRT_PRED, 4);
    irv7n_Operand_r used = VReg(4);
    Op(IRV7N_OP_MOVs, {Const(1)}, {used});
    irv7nopt_FreeProcVirtRegsByCounts(&proc);
    EXPECT_EQ(irv7nopt_IsRegFree(ir_, idle), 1);
    EXPECT_EQ(irv7nopt_IsRegFree(ir_, idlePred), 1);
    EXPECT_EQ(irv7nopt_IsRegFree(ir_, irv7n_GetOperandReg(&used)), 0);
    ExpectSound();
}

#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__)
TEST_F(RegTblTest, WidestVariableOfARegisterIsTheWidestItsRangeHolds)
{
    int v32 = 0, v64 = 0, v128 = 0;
    irv7n_Reg_r quad = irv7nopt_AllocReg(ir_, kF, 16);
    irv7n_Reg_r third = quad + 2;
    irv7n_Reg_r single = irv7nopt_AllocReg(ir_, kF, 4);
    EXPECT_EQ(irv7nopt_GetMaxSizeRegObj(ir_, quad), nullptr);
    irv7nopt_GetAlignedByFormatRegInfo(ir_, third, 4)->objs[0] = &v32;
    irv7nopt_GetAlignedByFormatRegInfo(ir_, quad, 8)->objs[1] = &v64;
    // The 64-bit view of the first pair does not cover the third register.
    EXPECT_EQ(irv7nopt_GetMaxSizeRegObj(ir_, quad), &v64);
    EXPECT_EQ(irv7nopt_GetMaxSizeRegObj(ir_, quad + 1), &v64);
    EXPECT_EQ(irv7nopt_GetMaxSizeRegObj(ir_, third), &v32);
    irv7nopt_GetAlignedByFormatRegInfo(ir_, quad, 16)->objs[2] = &v128;
    EXPECT_EQ(irv7nopt_GetMaxSizeRegObj(ir_, third), &v128);
    // A single register never reaches a wider view of a neighbour range.
    EXPECT_EQ(irv7nopt_GetMaxSizeRegObj(ir_, single), nullptr);
    EXPECT_EQ(irv7nopt_GetMaxSizeRegObj(ir_, irv7nopt_MakeReg(13, 0)), nullptr);
    irv7n_Operand_r v = Reg(kF, irv7nopt_GetRegNumber(third), 4);
    irv7n_Oper_r* mov = Op(IRV7N_OP_FMOVd, {v}, {VReg(8, kF)});
    EXPECT_EQ(irv7nopt_GetMaxSizeOperandObj(mov->argsList), &v128);
    irv7n_Oper_r* add = Op(IRV7N_OP_ADDs, {VReg(4), Const(1)}, {VReg(4)});
    EXPECT_EQ(irv7nopt_GetMaxSizeOperandObj(irv7n_GetOperArg(add, 2)), nullptr);
    irv7nopt_GetAlignedByFormatRegInfo(ir_, quad, 16)->objs[2] = nullptr;
    irv7nopt_GetAlignedByFormatRegInfo(ir_, quad, 8)->objs[1] = nullptr;
    irv7nopt_GetAlignedByFormatRegInfo(ir_, third, 4)->objs[0] = nullptr;
}

TEST_F(RegTblTest, CounterBelowZeroIsAnInternalError)
{
    irv7n_Reg_r r = irv7nopt_AllocReg(ir_, kI, 4);
    EXPECT_DEATH(irv7nopt_DecrRegDUUsesCount(ir_, r, 4), "register 1:0 counted below zero");
}
#endif

TEST_F(RegTblTest, CheckerFindsACounterThatDiffersFromTheOperations)
{
    irv7n_Operand_r v = VReg(4);
    Op(IRV7N_OP_MOVs, {Const(1)}, {v});
    EXPECT_EQ(irv7nopt_CheckRegCounters(ir_, 0), 0);
    irv7nopt_IncrRegDUUsesCount(ir_, irv7n_GetOperandReg(&v), 4);
    EXPECT_EQ(irv7nopt_CheckRegCounters(ir_, 0), 1);
    // With the debugging option the form is checked when it is deleted.
    irv7nopt_CheckRegCountersOnDelete = 1;
    EXPECT_DEATH(irv7nopt_DeleteIR(ir_), "register counters differ from a rescan");
    irv7nopt_DecrRegDUUsesCount(ir_, irv7n_GetOperandReg(&v), 4);
    void* other = irv7nopt_CreateIR(1, nullptr);
    irv7nopt_DeleteIR(other);
    irv7nopt_CheckRegCountersOnDelete = 0;
}

} // namespace
