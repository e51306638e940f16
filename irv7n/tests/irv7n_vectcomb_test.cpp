// Vector-operation descriptors and combined operations per processor mode.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "irv7n/irv7n_vectcomb.h"

#include <gtest/gtest.h>

#include "irv7n/irv7n_init.h"
#include "irv7n/irv7n_opername.h"
#include "target/mdes_opers.h"

namespace {

class Irv7nVectCombTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        irv7n_Init();
        ir_ = irv7n_CreateIR(2);
        mode_ = mdes_sparc_CompileMode.mode;
    }
    void TearDown() override
    {
        mdes_sparc_CompileMode.mode = mode_;
        irv7n_DeleteIR(ir_);
    }
    irv7n_Oper_r* Op(irv7n_OperName_t n)
    {
        return irv7n_NewOperInternal(ir_, n, nullptr, 0, nullptr, nullptr, 0, nullptr);
    }
    void* ir_ = nullptr;
    uint32_t mode_ = 0;
};

TEST_F(Irv7nVectCombTest, Descriptors)
{
    int described = 0;
    for (unsigned n = 0; n < IRV7N_OP_OP_LAST; n++)
        described += irv7n_GetVectOpDescr(n) != 0;
    EXPECT_EQ(described, 368);
    EXPECT_EQ(irv7nopt_GetVectOperArg1ElemSize(Op(IRV7N_OP_PADDH)), 2u);
    EXPECT_EQ(irv7nopt_GetVectOperArg1ElemSize(Op(IRV7N_OP_ADDs)), 0u);
    EXPECT_EQ(irv7nopt_GetVectOperMaxParallelism(Op(IRV7N_OP_ANDd)), 0u);
    EXPECT_EQ(irv7nopt_GetVectOperMaxParallelism(Op(IRV7N_OP_QPAND)), 16u);
    EXPECT_EQ(irv7nopt_GetVectOperMaxParallelism(Op(IRV7N_OP_PMADDUBSH)), 8u);
    EXPECT_EQ(irv7nopt_GetVectOperMinParallelism(Op(IRV7N_OP_PMADDUBSH)), 4u);
    EXPECT_EQ(irv7nopt_GetVectOperResElemSize(Op(IRV7N_OP_PSADBW)), 8u);
    EXPECT_EQ(irv7nopt_GetVectOperArg2ElemSize(Op(IRV7N_OP_PSLLH)), 0u);
    EXPECT_EQ(irv7n_GetVectOpDescr(IRV7N_OP_FPADDS16), 0u);
}

TEST_F(Irv7nVectCombTest, CombinationsPerProcessorMode)
{
    for (uint32_t mode : {0x70u, 0x60u, 0x40u}) {
        mdes_sparc_CompileMode.mode = mode;
        EXPECT_EQ(irv7n_OperNameCombOpName(IRV7N_OP_FMULs, IRV7N_OP_FADDs), (unsigned)IRV7N_OP_CFs);
        EXPECT_EQ(irv7n_OperNameCombOpName(IRV7N_OP_FMULd, IRV7N_OP_FRSUBd), (unsigned)IRV7N_OP_CFd);
        EXPECT_EQ(irv7n_OperNameCombOpName(IRV7N_OP_PFMULS, IRV7N_OP_PFRADDS), (unsigned)IRV7N_OP_CPFs);
        EXPECT_EQ(irv7n_OperNameCombOpName(IRV7N_OP_FADDs, IRV7N_OP_FMULs), 0u);
        EXPECT_EQ(irv7n_OperNameCombOpName(IRV7N_OP_PFMULD, IRV7N_OP_PFADDD), 0u);
        EXPECT_EQ(irv7n_OperNameCombOpName(IRV7N_OP_ADDs, IRV7N_OP_SHLs), 0u);
        EXPECT_EQ(irv7n_OperNameCombOpName(IRV7N_OP_MULs, IRV7N_OP_ADDs), 0u);
    }
    mdes_sparc_CompileMode.mode = 0x78;
    EXPECT_EQ(irv7n_OperNameCombOpName(IRV7N_OP_FMULs, IRV7N_OP_FADDs), 0u);
    // With a mode word of 0 (no bits to match) the mask-0 entries answer, the MERGE ones
    // naming the second CIs row.
    mdes_sparc_CompileMode.mode = 0;
    EXPECT_EQ(irv7n_OperNameCombOpName(IRV7N_OP_MERGEs, IRV7N_OP_RSUBs), (unsigned)IRV7N_OP_CIs_2);
    EXPECT_EQ(irv7n_OperNameCombOpName(IRV7N_OP_ADDs, IRV7N_OP_SHLs), (unsigned)IRV7N_OP_CIs);
}

} // namespace
