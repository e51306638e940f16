// Latencies on small delay matrices: the predicate-to-transfer options, inline assembly,
// floating loads, stores per processor model, the by-name lookup and the row queries.
#define VYQ_FRIMO32_PER_BUILD // operation names and the frimo rules are this build's
#include "irv7n/irv7n_latency.h"

#include <cstring>

#include <gtest/gtest.h>

#include "irv7n/irv7n_init.h"
#include "irv7n/irv7n_opername.h"
#include "support/scr.h"
#include "target/mdes_opers.h"

namespace {

// Rows: 0 plain, 1 compares, 2 floating loads, 3 WR; 5 is LDGDD's row in frimo. Columns: 0
// plain, 1 branches and stores, 2 RD.
const uint8_t kRF[6 * 7] = {
    2, 3, 4, 0, 0, 0, 0, //
    5, 6, 0, 0, 0, 0, 0, //
    0, 3, 0, 0, 0, 0, 0, //
    7, 7, 7, 0, 0, 0, 0, //
    0, 0, 0, 0, 0, 0, 0, //
    9, 9, 9, 9, 9, 9, 9, //
};
const uint8_t kPF[6 * 5] = {1, 1, 1, 1, 1, 4, 4, 4, 4, 4};
const char* const kOptions[] = {"reduce_store_delay", "pred_ct_latency_1", "predint_ct_latency_1",
                                "predfp_ct_latency_2"};

class Irv7nLatencyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        irv7n_Init();
        ir_ = irv7n_CreateIR(2);
        saved_arch_ = mdes_ArchDescr_p;
        mdes_ArchDescr_p = &arch_;
        saved_descrs_ = mdes_OperOperandsDescr;
        mdes_OperOperandsDescr = descrs_;
        descrs_[1].firstKindsMask = 1u << 12;
        const uint8_t delays[][4] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0},
                                     {0, 0, 0, 1}, {0, 0, 0, 2}, {5, 0, 0, 0}};
        std::memcpy(mdes_OperDelayDescr, delays, sizeof delays);
        Set(IRV7N_OP_CMPLd, 1, 1);
        Set(IRV7N_OP_FCMPLTdb, 1, 1);
        Set(IRV7N_OP_FLDD, 2, 0);
        Set(IRV7N_OP_WR, 3, 0);
        Set(IRV7N_OP_BRANCH, 4, 0);
        Set(IRV7N_OP_END, 4, 0);
        Set(IRV7N_OP_STW, 4, 0);
        Set(IRV7N_OP_RD, 5, 0);
        mode_ = mdes_sparc_CompileMode.mode;
    }
    void TearDown() override
    {
        for (const char* o : kOptions)
            scr_DeleteOption(o);
        irv7n_ReadDelayOptions();
        mdes_sparc_CompileMode.mode = mode_;
        std::memset(mdes_sparc_OperNameAttrTable, 0, sizeof mdes_sparc_OperNameAttrTable);
        std::memset(mdes_OperDelayDescr, 0, sizeof mdes_OperDelayDescr);
        mdes_ArchDescr_p = saved_arch_;
        mdes_OperOperandsDescr = saved_descrs_;
        irv7n_DeleteIR(ir_);
    }
    static void Set(irv7n_OperName_t n, uint8_t delay, uint16_t descr)
    {
        mdes_sparc_OperNameAttrTable[n].delayDescr = delay;
        mdes_sparc_OperNameAttrTable[n].operandsDescr = descr;
    }
    static void Options(std::initializer_list<const char*> on)
    {
        for (const char* o : on)
            scr_SetBoolOption(o, 1);
        irv7n_ReadDelayOptions();
    }
    irv7n_Oper_r* Op(irv7n_OperName_t n)
    {
        return irv7n_NewOperInternal(ir_, n, nullptr, 0, nullptr, nullptr, 0, nullptr);
    }
    unsigned RF(irv7n_OperName_t p, irv7n_OperName_t c)
    {
        return irv7n_CalcRFDelayPredSucc(Op(p), Op(c), -1, 1);
    }

    void* ir_ = nullptr;
    mdes_ArchDescr_r arch_ = {kRF, kPF};
    mdes_ArchDescr_r* saved_arch_ = nullptr;
    mdes_OperOperandsDescr_r descrs_[2] = {};
    const mdes_OperOperandsDescr_r* saved_descrs_ = nullptr;
    uint32_t mode_ = 0;
};

TEST_F(Irv7nLatencyTest, ConditionProducersIntoControlTransfers)
{
    EXPECT_EQ(RF(IRV7N_OP_CMPLd, IRV7N_OP_BRANCH), 6u); // the matrix without options
    Options({"predint_ct_latency_1"});
    EXPECT_EQ(RF(IRV7N_OP_CMPLd, IRV7N_OP_BRANCH), 1u);
    EXPECT_EQ(RF(IRV7N_OP_FCMPLTdb, IRV7N_OP_BRANCH), 6u);
    EXPECT_EQ(RF(IRV7N_OP_CMPLd, IRV7N_OP_END), 1u);
    EXPECT_EQ(RF(IRV7N_OP_CMPLd, IRV7N_OP_ADDs), 5u);
    Options({"pred_ct_latency_1", "predfp_ct_latency_2"});
    EXPECT_EQ(RF(IRV7N_OP_FCMPLTdb, IRV7N_OP_BRANCH), 1u);
    EXPECT_EQ(irv7n_CalcPFFlowDelayPredSucc(Op(IRV7N_OP_FCMPLTdb), Op(IRV7N_OP_BRANCH)), 1u);
    scr_DeleteOption("pred_ct_latency_1");
    Options({});
    EXPECT_EQ(RF(IRV7N_OP_FCMPLTdb, IRV7N_OP_BRANCH), 2u);
}

TEST_F(Irv7nLatencyTest, AssemblyFloatingLoadsAndStores)
{
    EXPECT_EQ(RF(IRV7N_OP_WR, IRV7N_OP_ASM_GNU), 1u);
    EXPECT_EQ(RF(IRV7N_OP_FLDD, IRV7N_OP_ADDs), 0u);
#ifdef VYQ_FRIMO32
    EXPECT_EQ(RF(IRV7N_OP_FLDD, IRV7N_OP_BRANCH), 3u); // no decrement in frimo
    EXPECT_EQ(RF(IRV7N_OP_LDGDD, IRV7N_OP_ADDs), 9u);   // looked up in row 5
#else
    EXPECT_EQ(RF(IRV7N_OP_FLDD, IRV7N_OP_BRANCH), 2u);
    EXPECT_EQ(RF(IRV7N_OP_LDGDD, IRV7N_OP_ADDs), 2u);
#endif
    mdes_sparc_CompileMode.mode = 0x78;
    EXPECT_EQ(RF(IRV7N_OP_WR, IRV7N_OP_STW), 7u);
    mdes_sparc_CompileMode.mode = 0x60;
    EXPECT_EQ(RF(IRV7N_OP_WR, IRV7N_OP_STW), 1u);
    mdes_sparc_CompileMode.mode = 0x70;
    EXPECT_EQ(RF(IRV7N_OP_WR, IRV7N_OP_STW), 7u);
    Options({"reduce_store_delay"});
    EXPECT_EQ(RF(IRV7N_OP_WR, IRV7N_OP_STW), 1u);
    mdes_sparc_CompileMode.mode = 0x78;
    EXPECT_EQ(RF(IRV7N_OP_WR, IRV7N_OP_STW), 7u);
}

TEST_F(Irv7nLatencyTest, ByNameAndRowQueries)
{
    EXPECT_EQ(irv7n_CalcDelayDstSrcByName(IRV7N_OP_WR, IRV7N_OP_RD, kRF, 7), 4u);
    EXPECT_EQ(irv7n_CalcDelayDstSrcByName(IRV7N_OP_RD, IRV7N_OP_WR, kRF, 7), 2u);
    EXPECT_EQ(irv7n_GetOperDelaySimple(IRV7N_OP_CMPLd), 5u);
    Set(IRV7N_OP_LDW, 6, 0);
    EXPECT_EQ(irv7n_GetOperRFStageDelay(Op(IRV7N_OP_LDW)), 9u);
    EXPECT_EQ(irv7n_GetOperMinFlowDelay(Op(IRV7N_OP_WR)), 0u);
    EXPECT_EQ(irv7n_GetOperMinFlowDelay(Op(IRV7N_OP_LDW)), 9u);
    EXPECT_EQ(irv7n_GetCombOperNameBypassDelay(IRV7N_OP_ADDs), 255u);
    Set(IRV7N_OP_CId_2, 1, 0);
    Set(IRV7N_OP_FMAd, 3, 0);
    EXPECT_EQ(irv7n_GetCombOperNameBypassDelay(IRV7N_OP_CId_2), 6u);
    EXPECT_EQ(irv7n_GetCombOperNameBypassDelay(IRV7N_OP_FMAd), 0u);
}

} // namespace
