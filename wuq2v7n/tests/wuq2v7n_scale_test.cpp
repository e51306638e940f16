// Making primitives scales linearly with their number, and a primitive folded at creation
// allocates nothing.
#include "wuq2v7n/tests/wuq2v7n_fixture.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

class ScaleTest : public XlatTest {
protected:
    // Makes n primitives of mixed kinds in one procedure; returns the seconds taken.
    double Make(int n)
    {
        irv7n_Operand_r x = VReg(8), y = VReg(4), eight = Lit(8, 8), five = Lit(5, 4), seven = Lit(7, 4);
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < n; i++) {
            irv7n_Operand_r d;
            switch (i % 6) {
            case 0: wuq2v7n_MakeIADD(&x, &eight, &d, 0); break;
            case 1: wuq2v7n_MakeIMUL(&x, &eight, &d, 0); break;
            case 2: wuq2v7n_MakeSLES(&y, &five, &d, 0); break;
            case 3: wuq2v7n_MakeXOR(&y, &seven, &d, 0); break;
            case 4: wuq2v7n_MakeIADD(&five, &seven, &d, 0); break; // folded
            default: wuq2v7n_MakeUMOD(&y, &eight, &d, 0); break;
            }
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

// A timing on a shared machine: run it alone with --gtest_also_run_disabled_tests.
TEST_F(ScaleTest, DISABLED_TimePerPrimitiveStaysFlatFromTenThousandToAMillion)
{
    double per_small = 1e9, per_large = 1e9;
    for (int round = 0; round < 3; round++) {
        per_small = std::min(per_small, Make(10000) / 10000);
        Clear();
    }
    for (int round = 0; round < 2; round++) {
        per_large = std::min(per_large, Make(1000000) / 1000000);
        Clear();
    }
    std::printf("primitive: %.1f ns at 10^4, %.1f ns at 10^6, ratio %.2f\n", per_small * 1e9, per_large * 1e9,
                per_large / per_small);
    EXPECT_LT(per_large / per_small, 2.0);
}

TEST_F(ScaleTest, AFoldedPrimitiveAllocatesNothing)
{
    irv7n_IR_r* r = irv7n_GetIRRec(ir_);
    size_t opers = r->opersPool->live, operands = r->operandsPool->live;
    size_t temps = r->tempOperandsPool != nullptr ? r->tempOperandsPool->live : 0;
    irv7n_Operand_r a = Lit(5, 8), b = Lit(7, 8), x = VReg(8), zero = Lit(0, 8), d1, d2, d3;
    opers = r->opersPool->live;
    operands = r->operandsPool->live;
    wuq2v7n_MakeIADD(&a, &b, &d1, 0);
    wuq2v7n_MakeIADD(&x, &zero, &d2, 0);
    wuq2v7n_MakeSMOD(&a, &b, &d3, 0);
    EXPECT_EQ(r->opersPool->live, opers);
    EXPECT_EQ(r->operandsPool->live, operands);
    EXPECT_EQ(r->tempOperandsPool != nullptr ? r->tempOperandsPool->live : 0, temps);
}

} // namespace
