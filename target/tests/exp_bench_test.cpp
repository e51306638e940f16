// Time of the final expansion of procedures of 10^4, 10^5 and 10^6 macro operations in blocks of
// 1000 (constant moves of 32 and 64 bits, 32-bit divisions, 128-bit register moves). Run by hand
// with --gtest_also_run_disabled_tests; it prints nanoseconds per macro operation.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include <chrono>
#include <cstdio>

#include "target/cgv7nopt_phases.h"
#include "target/tests/exp_fixture.h"
#include "target/tests/target_test.h"

namespace {

class ExpBenchTest : public ExpGraphTest {
protected:
    double NsPerOper(int total)
    {
        TearDown();
        SetUp();
        std::vector<irv7n_Oper_r*> starts{enter_};
        irv7n_Oper_r* block = CloseBlock(enter_);
        irv7n_Oper_r* tail = block;
        unsigned seed = 7;
        for (int made = 0; made < total; made++) {
            if (made > 0 && made % 1000 == 0) {
                starts.push_back(block);
                tail_ = tail;
                block = CloseBlock(block);
                tail = block;
            }
            seed = seed * 1103515245u + 12345u;
            irv7n_Operand_r r4 = VReg(4), r8 = VReg(8);
            switch ((seed >> 16) % 4) {
            case 0: tail = Op(IRV7N_OP_MOVs, {Const(0x12345000u + (seed & 0xFFF))}, {r4}, tail); break;
            case 1: tail = Op(IRV7N_OP_MOVd, {Const((uint64_t)seed << 20 | 0x123, 8)}, {r8}, tail); break;
            case 2: tail = Op(IRV7N_OP_SDIVs, {VReg(4), VReg(4)}, {r4}, tail); break;
            default: tail = Op(IRV7N_OP_MOVq, {VReg(16)}, {VReg(16)}, tail); break;
            }
        }
        starts.push_back(block);
        tail_ = tail;
        irv7n_Oper_r* last = CloseBlock(block);
        tail_ = last;
        CloseBlock(last, true);
        starts.push_back(last);
        Graph(starts);
        auto t0 = std::chrono::steady_clock::now();
        exp_ExpandMacroOpers(graph_, 0);
        auto t1 = std::chrono::steady_clock::now();
        return std::chrono::duration<double, std::nano>(t1 - t0).count() / total;
    }
    // The operation after which the next one goes, kept so that building stays linear.
    irv7n_Oper_r* Op(unsigned name, std::vector<irv7n_Operand_r> args, std::vector<irv7n_Operand_r> res,
                     irv7n_Oper_r* after)
    {
        tail_ = after;
        return ExpGraphTest::Op(name, std::move(args), std::move(res));
    }
};

TEST_F(ExpBenchTest, DISABLED_FinalExpansionTimePerOperation)
{
    if (kFrimo32) GTEST_SKIP() << "frimo's final expansion of 64-bit moves is still to come";
    double n4 = NsPerOper(10000), n5 = NsPerOper(100000), n6 = NsPerOper(1000000);
    std::printf("final expansion: 10^4 %.0f ns/op, 10^5 %.0f, 10^6 %.0f (10^6 / 10^4 = %.2f)\n", n4, n5, n6,
                n6 / n4);
    EXPECT_LT(n6, 2 * n4);
}

} // namespace
