// Branch conditions from the compare and the predicate's sense, with the compare widths of a
// small machine description.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "irv7n/irv7n_branchcond.h"

#include <cstring>

#include <gtest/gtest.h>

#include "irv7n/irv7n_init.h"
#include "irv7n/irv7n_opername.h"
#include "target/mdes_opers.h"

namespace {

const mdes_OperOperandsDescr_r kDescrs[] = {{}, {1, 2, 0, {0, 18, 0}, {{0, 4, 0}, {0, 4, 0}}},
                                            {1, 2, 0, {0, 18, 0}, {{0, 8, 0}, {0, 8, 0}}}};

class Irv7nBranchCondTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        irv7n_Init();
        ir_ = irv7n_CreateIR(2);
        mdes_OperOperandsDescr = kDescrs;
        mdes_sparc_OperNameAttrTable[IRV7N_OP_CMPBs].operandsDescr = 1;
        mdes_sparc_OperNameAttrTable[IRV7N_OP_CMPLd].operandsDescr = 2;
        mdes_sparc_OperNameAttrTable[IRV7N_OP_FCMPLTdb].operandsDescr = 2;
    }
    void TearDown() override
    {
        std::memset(mdes_sparc_OperNameAttrTable, 0, sizeof mdes_sparc_OperNameAttrTable);
        irv7n_DeleteIR(ir_);
    }
    irv7n_Oper_r* Op(irv7n_OperName_t name, int sense = -1)
    {
        irv7n_Operand_r p;
        irv7n_InitStrOperand(&p);
        irv7n_SetOperandType(&p, IRV7N_OPND_CC);
        irv7n_SetOperandFormat(&p, 18);
        irv7n_SetOperandPredctPatn(&p, sense < 0 ? 0 : (unsigned)sense);
        return irv7n_NewOperInternal(ir_, name, nullptr, 0, sense < 0 ? nullptr : &p, nullptr, 0,
                                     nullptr);
    }
    void* ir_ = nullptr;
};

TEST_F(Irv7nBranchCondTest, ConditionsBySenseAndWidth)
{
    struct {
        irv7n_OperName_t cmp;
        int sense;
        unsigned cond, format;
        bool floating;
        const char* mnemonic;
    } cases[] = {{IRV7N_OP_CMPLd, 1, 4, 2, false, "bl"},
                 {IRV7N_OP_CMPLd, 0, 10, 2, false, "bge"},
                 {IRV7N_OP_CMPBs, 1, 12, 1, false, "bcs"},
                 {IRV7N_OP_FCMPLTdb, 0, 11, 2, true, "buge"},
                 {IRV7N_OP_CMPLd, 2, 10, 2, false, "bge"}};
    for (auto c : cases) {
        irv7n_Oper_r* br = Op(IRV7N_OP_BRANCH, c.sense);
        br->specAttrs[0] = 0xC03FFFFFull << 32 | 0x1234; // the writer's bits stay
        irv7n_AssignConditionToBranch(br, Op(c.cmp));
        EXPECT_EQ(irv7n_GetBranchCond(br), c.cond);
        EXPECT_EQ(irv7n_GetBranchCondFormat(br), c.format);
        EXPECT_EQ(irv7n_IsBranchFloat(br), c.floating);
        EXPECT_STREQ(irv7n_GetBranchConditionMnemonic(irv7n_GetBranchCond(br)), c.mnemonic);
        EXPECT_EQ(br->specAttrs[0] & ~(0xFFull << 54), 0xC03FFFFFull << 32 | 0x1234);
    }
}

TEST_F(Irv7nBranchCondTest, UnguardedBranchesAlwaysJumpAndUnknownComparesStop)
{
    irv7n_Oper_r* br = Op(IRV7N_OP_BRANCH);
    irv7n_AssignConditionToBranch(br, Op(IRV7N_OP_FCMPNLTsb));
    EXPECT_EQ(irv7n_GetBranchCond(br), 1u);
    EXPECT_EQ(irv7n_GetBranchCondFormat(br), 0u);
    irv7n_Oper_r* guarded = Op(IRV7N_OP_BRANCH, 1);
    EXPECT_DEATH(irv7n_AssignConditionToBranch(guarded, Op(IRV7N_OP_FCMPNLTsb)),
                 "compare without a branch condition");
}

} // namespace
