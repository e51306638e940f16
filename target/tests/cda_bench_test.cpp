// Time of building the dependence graph of procedures of 10^3, 10^4 and 10^5 operations in
// blocks of 10 to 60 (arithmetic, loads and stores through a few bases, calls), and of one long
// block, whose memory rules compare each access with the earlier ones. Run by hand with
// --gtest_also_run_disabled_tests; it prints nanoseconds per operation.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include <chrono>
#include <cstdio>

#include "target/tests/cda_fixture.h"

namespace {

class CdaBenchTest : public CdaFixture {
protected:
    void Block(int size, unsigned& seed)
    {
        // The chain's end is kept: a walk to it for every operation would dwarf the timing.
        irv7n_Oper_r* head = tail_ = irv7nopt_MakeOper0(ir_, IRV7N_OP_ENTER, tail_);
        for (int i = 0; i < size; i++) {
            seed = seed * 1103515245u + 12345u;
            int r = (int)(seed >> 16) % 12, base = 12 + (int)(seed >> 8) % 3;
            switch ((seed >> 24) % 8) {
            case 0:
                tail_ = Op(IRV7N_OP_LDX, {R(base), R(15)}, {R(r)}, tail_);
                break;
            case 1:
                tail_ = Op(IRV7N_OP_STX, {R(r), R(base), R(15)}, {}, tail_);
                break;
            case 2:
                if ((seed >> 4) % 4 == 0) {
                    tail_ = Op(IRV7N_OP_CALL, {Reg(IRV7N_OPND_OUT, 7, 8)}, {}, tail_);
                    break;
                }
                [[fallthrough]];
            default:
                tail_ = Op(IRV7N_OP_ADDs, {R(r), R((r + 5) % 12)}, {R((r + 3) % 12)}, tail_);
                break;
            }
        }
        tail_ = irv7nopt_MakeOper0(ir_, IRV7N_OP_END, tail_);
        void* node = cfg_InitNode(cfg_);
        cfg_GetNodeRec(node)->first_oper = head;
        cfg_GetNodeRec(node)->last_oper = tail_;
        for (irv7n_Oper_r* x = head; x != tail_->next; x = x->next)
            x->block = node;
    }
    double NsPerOper(int total, int longBlock)
    {
        TearDown();
        SetUp();
        tail_ = enter_;
        unsigned seed = 7;
        int made = 0;
        if (longBlock != 0) Block(made = longBlock, seed);
        while (made < total) {
            seed = seed * 1103515245u + 12345u;
            int size = 10 + (int)(seed >> 16) % 51;
            Block(size, seed);
            made += size;
        }
        auto t0 = std::chrono::steady_clock::now();
        cda_ConstrProcDepGraphFast(proc_, 1);
        auto t1 = std::chrono::steady_clock::now();
        return std::chrono::duration<double, std::nano>(t1 - t0).count() / made;
    }
    irv7n_Oper_r* tail_ = nullptr;
};

TEST_F(CdaBenchTest, DISABLED_BuildTimePerOperation)
{
    double n3 = NsPerOper(1000, 0), n4 = NsPerOper(10000, 0), n5 = NsPerOper(100000, 0);
    std::printf("blocks of 10-60: 10^3 %.0f ns/op, 10^4 %.0f, 10^5 %.0f (10^5 / 10^3 = %.2f)\n", n3,
                n4, n5, n5 / n3);
    for (int len : {1000, 2000, 4000})
        std::printf("one block of %d: %.0f ns/op\n", len, NsPerOper(len, len));
    EXPECT_LT(n5, 2 * n3);
}

} // namespace
