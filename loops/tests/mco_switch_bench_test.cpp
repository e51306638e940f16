// Growth of the expansion's time with the number of cases: one switch of 10^2 to 10^5 cases,
// dense runs and sparse values, in both forms. Skipped unless VYQ_SWITCH_BENCH is set in the
// environment; run with --gtest_filter='*SwitchGrowth*'.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "loops/tests/mco_switch_fixture.h"

namespace {

struct Growth {
    int cases;
    bool dense;
    MCOSwitchTest::Level level;
};

class MCOSwitchGrowthTest : public MCOSwitchTest, public ::testing::WithParamInterface<Growth> {};

TEST_P(MCOSwitchGrowthTest, SwitchGrowth)
{
    if (std::getenv("VYQ_SWITCH_BENCH") == nullptr) GTEST_SKIP() << "a benchmark";
    const Growth& g = GetParam();
    std::mt19937_64 rng(7);
    std::vector<Case> cases;
    std::set<int64_t> seen;
    int64_t v = 0;
    while ((int)cases.size() < g.cases) {
        // Dense: runs of 1 to 40 values with gaps of up to 8; sparse: random 32-bit values.
        int64_t x = g.dense ? v++ : (int64_t)(int32_t)rng();
        if (g.dense && rng() % 40 == 0) v += (int64_t)(rng() % 8);
        if (!seen.insert(x).second) continue;
        cases.push_back({x, (int)(cases.size() % 50)});
    }
    SetLevel(g.level);
    BuildSwitch(wuq_SInt32Class, cases, std::min(50, g.cases));
    auto t0 = std::chrono::steady_clock::now();
    Expand();
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("cases %6d %-6s O%d: %.4f s, %.3f us per case\n", g.cases,
                g.dense ? "dense" : "sparse", g.level == O0 ? 0 : 3, s, s * 1e6 / g.cases);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, MCOSwitchGrowthTest,
    ::testing::Values(
        Growth{100, true, MCOSwitchTest::O0}, Growth{1000, true, MCOSwitchTest::O0},
        Growth{10000, true, MCOSwitchTest::O0}, Growth{100000, true, MCOSwitchTest::O0},
        Growth{100, true, MCOSwitchTest::O3}, Growth{1000, true, MCOSwitchTest::O3},
        Growth{10000, true, MCOSwitchTest::O3}, Growth{100000, true, MCOSwitchTest::O3},
        Growth{100, false, MCOSwitchTest::O0}, Growth{1000, false, MCOSwitchTest::O0},
        Growth{10000, false, MCOSwitchTest::O0}, Growth{100000, false, MCOSwitchTest::O0},
        Growth{100, false, MCOSwitchTest::O3}, Growth{1000, false, MCOSwitchTest::O3},
        Growth{10000, false, MCOSwitchTest::O3}, Growth{100000, false, MCOSwitchTest::O3}));

} // namespace
