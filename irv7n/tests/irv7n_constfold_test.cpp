// Folding of irv7n operations against the constant arithmetic: integer and floating cases,
// the floating gate per procedure, refused results, and compares on constants.
#define VYQ_FRIMO32_PER_BUILD // the names are this build's
#include "irv7n/irv7n_constfold.h"

#include <cfloat>
#include <cstring>

#include <gtest/gtest.h>

#include "irv7n/irv7n_init.h"
#include "irv7n/irv7n_opername.h"
#include "support/arith/const.h"
#include "support/arith/const_folding.h"
#include "target/mdes_opers.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_procflags.h"

namespace {

// A machine description of three result widths, installed for the names folded here.
const mdes_OperOperandsDescr_r kDescrs[] = {
    {}, {1, 2, 0, {0, 4, 0}, {}}, {1, 2, 0, {0, 8, 0}, {}}, {1, 2, 0x1E, {0, 8, 0}, {}}};

class Irv7nConstFoldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        irv7n_Init();
        saved_ = mdes_OperOperandsDescr;
        mdes_OperOperandsDescr = kDescrs;
        for (irv7n_OperName_t n : {IRV7N_OP_ADDs, IRV7N_OP_ORNs, IRV7N_OP_NANDs, IRV7N_OP_SDIVs,
                                   IRV7N_OP_SXT, IRV7N_OP_FADDs, IRV7N_OP_ISTOFS})
            mdes_sparc_OperNameAttrTable[n].operandsDescr = 1;
        for (irv7n_OperName_t n : {IRV7N_OP_ADDd, IRV7N_OP_SHLd, IRV7N_OP_UDIVd, IRV7N_OP_BSWAP64})
            mdes_sparc_OperNameAttrTable[n].operandsDescr = 2;
        for (irv7n_OperName_t n : {IRV7N_OP_FADDd, IRV7N_OP_FMULd, IRV7N_OP_FDIVd, IRV7N_OP_ISTOFD})
            mdes_sparc_OperNameAttrTable[n].operandsDescr = 3;
        std::memset(&proc_, 0, sizeof proc_);
        wuq_SetProcNoInfsNsNansFlag(&proc_, 1);
    }
    void TearDown() override
    {
        std::memset(mdes_sparc_OperNameAttrTable, 0, sizeof mdes_sparc_OperNameAttrTable);
        mdes_OperOperandsDescr = saved_;
    }
    static void* I(unsigned bits, uint64_t v) { return const_MakeIntConst(bits, v); }
    static void* D(double v) { return const_MakeFloatConstHost(64, v); }
    static double HostD(void* c) { return (double)const_GetFloatConstHostValue(c); }

    const mdes_OperOperandsDescr_r* saved_ = nullptr;
    wuq_Proc_r proc_;
};

TEST_F(Irv7nConstFoldTest, IntegerFoldsAgreeWithTheArithmetic)
{
    struct {
        irv7n_OperName_t name;
        unsigned bits;
        uint64_t a, b;
    } cases[] = {{IRV7N_OP_ADDs, 32, 2, 3},          {IRV7N_OP_ADDd, 64, ~0ull, 1},
                 {IRV7N_OP_ORNs, 32, 0xF0, 0x0F},     {IRV7N_OP_SHLd, 64, 1, 40},
                 {IRV7N_OP_UDIVd, 64, 100, 7},        {IRV7N_OP_SDIVs, 32, 0xFFFFFFF9u, 2}};
    for (auto c : cases) {
        SCOPED_TRACE(irv7n_OperNameAttrTable[c.name].name);
        void* a = I(c.bits, c.a);
        void* b = I(c.bits, c.b);
        unsigned failed = 1, want_failed = 1;
        void* got = irv7n_ConstOper2(c.name, a, b, 0, &proc_, &failed);
        void* want = nullptr;
        const_Oper2((const_Oper_t)irv7n_OperNameAttrTable[c.name].const_oper, a, b, c.bits, &want,
                    0, &want_failed);
        ASSERT_EQ(failed, 0u);
        ASSERT_EQ(want_failed, 0u);
        EXPECT_EQ(const_GetIntVal(got), const_GetIntVal(want));
    }
    unsigned failed = 0;
    EXPECT_EQ(const_GetIntVal(irv7n_ConstOper2(IRV7N_OP_ADDs, I(32, 2), I(32, 3), 0, nullptr,
                                               &failed)),
              5u); // integers fold whatever the procedure's floating settings
}

TEST_F(Irv7nConstFoldTest, RefusedFolds)
{
    unsigned failed = 0;
    EXPECT_EQ(irv7n_ConstOper2(IRV7N_OP_NANDs, I(32, 1), I(32, 2), 0, &proc_, &failed), nullptr);
    EXPECT_EQ(failed, 1u);
    EXPECT_EQ(irv7n_ConstOper2(IRV7N_OP_UDIVd, I(64, 1), I(64, 0), 0, &proc_, &failed), nullptr);
    EXPECT_EQ(failed, 1u);
    // Floating results that are infinite, NaN or subnormal stay unfolded.
    struct {
        irv7n_OperName_t name;
        double a, b;
    } refused[] = {{IRV7N_OP_FMULd, DBL_MAX, 2.0},
                   {IRV7N_OP_FDIVd, 0.0, 0.0},
                   {IRV7N_OP_FMULd, DBL_MIN, 0.5}};
    for (auto c : refused) {
        failed = 0;
        EXPECT_EQ(irv7n_ConstOper2(c.name, D(c.a), D(c.b), 0, &proc_, &failed), nullptr);
        EXPECT_EQ(failed, 1u);
    }
    failed = 1;
    void* zero = irv7n_ConstOper2(IRV7N_OP_FMULd, D(0.0), D(5.0), 0, &proc_, &failed);
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(HostD(zero), 0.0);
    EXPECT_DEATH(irv7n_ConstOper2(IRV7N_OP_FMULd, D(DBL_MAX), D(2.0), 1, &proc_, &failed),
                 "constant fold failed");
}

TEST_F(Irv7nConstFoldTest, FloatingFoldsOnlyUnderFiniteMathWithoutEnvironmentAccess)
{
    unsigned failed = 1;
    void* r = irv7n_ConstOper2(IRV7N_OP_FADDd, D(1.5), D(2.25), 0, &proc_, &failed);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(HostD(r), 3.75);

    wuq_Proc_r strict;
    std::memset(&strict, 0, sizeof strict);
    EXPECT_EQ(irv7n_ConstOper2(IRV7N_OP_FADDd, D(1.5), D(2.25), 0, &strict, &failed), nullptr);
    EXPECT_EQ(failed, 1u);
    // A floating constant behind an integer name is gated too.
    EXPECT_EQ(irv7n_ConstOper2(IRV7N_OP_ADDd, D(1.5), D(2.25), 0, &strict, &failed), nullptr);
    wuq_SetProcFEnvAccess(&proc_, 1);
    EXPECT_EQ(irv7n_ConstOper2(IRV7N_OP_FADDd, D(1.5), D(2.25), 0, &proc_, &failed), nullptr);
    EXPECT_EQ(failed, 1u);
    // Converting an integer rounds in the run-time mode under environment access.
    EXPECT_EQ(irv7n_ConstOper1(IRV7N_OP_ISTOFD, I(32, 3), 0, &proc_, &failed), nullptr);
    EXPECT_EQ(failed, 1u);
}

TEST_F(Irv7nConstFoldTest, OneArgumentFolds)
{
    unsigned failed = 1;
    void* a = I(64, 7);
    EXPECT_EQ(irv7n_ConstOper1(IRV7N_OP_MOVd, a, 0, &proc_, &failed), a);
    EXPECT_EQ(failed, 0u);
    void* b = irv7n_ConstOper1(IRV7N_OP_BSWAP64, I(64, 0x0102030405060708ull), 0, &proc_, &failed);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(const_GetIntVal(b), 0x0807060504030201ull);
    void* f = irv7n_ConstOper1(IRV7N_OP_ISTOFD, I(32, 0xFFFFFFFDu), 0, &proc_, &failed);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(HostD(f), -3.0);
    // No code: failed without an internal error even under `must`.
    EXPECT_EQ(irv7n_ConstOper1(IRV7N_OP_NOTd, a, 1, &proc_, &failed), nullptr);
    EXPECT_EQ(failed, 1u);
}

TEST_F(Irv7nConstFoldTest, ConversionsAndCompares)
{
    unsigned failed = 1;
    void* c = I(8, 255);
    EXPECT_EQ(const_GetIntVal(irv7n_ConstConv(c, 1, 0, 0, 32, 0, &failed)), 0xFFFFFFFFu);
    EXPECT_EQ(const_GetIntVal(irv7n_ConstConv(c, 0, 0, 0, 32, 0, &failed)), 255u);

    EXPECT_EQ(irv7n_ConstCompare(IRV7N_OP_CMPLs, I(32, 0xFFFFFFFFu), I(32, 0)), 0);
    EXPECT_EQ(irv7n_ConstCompare(IRV7N_OP_CMPBs, I(32, 0xFFFFFFFFu), I(32, 0)), 1);
    uint64_t one, two, nan;
    double d1 = 1.0, d2 = 2.0, dn = __builtin_nan("");
    std::memcpy(&one, &d1, 8);
    std::memcpy(&two, &d2, 8);
    std::memcpy(&nan, &dn, 8);
    EXPECT_EQ(irv7n_ConstCompare(IRV7N_OP_FCMPLTdb, I(64, one), I(64, two)), 0);
    EXPECT_EQ(irv7n_ConstCompare(IRV7N_OP_FCMPLTdb, I(64, nan), I(64, two)), 1);
    EXPECT_EQ(irv7n_ConstCompare(IRV7N_OP_FCMPNEQdb, I(64, one), I(64, two)), 2);
    float f1 = 1.0f;
    uint32_t s1;
    std::memcpy(&s1, &f1, 4);
    EXPECT_EQ(irv7n_ConstCompare(IRV7N_OP_FCMPEQsb, I(32, s1), I(32, s1)), 0);
    EXPECT_EQ(irv7n_ConstCompare(IRV7N_OP_FCMPEQsb, D(1.0), D(1.0)), 2);
}

} // namespace
