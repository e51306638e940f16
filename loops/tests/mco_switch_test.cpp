// Switch expansion: the decisions the expansion takes for the edge cases of its groupings, the
// values every expansion must still send to their targets, the settings and the driver's flag.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "loops/tests/mco_switch_fixture.h"
#include "wuq/wuq_module.h"

namespace {

using Case = MCOSwitchTest::Case;

std::vector<Case> Distinct(std::initializer_list<int64_t> values)
{
    std::vector<Case> r;
    int i = 0;
    for (int64_t v : values)
        r.push_back({v, i++});
    return r;
}

// ---- Decisions ---------------------------------------------------------------------------------

struct Decision {
    const char* name;
    MCOSwitchTest::Level level;
    std::vector<Case> cases;
    int targets;
    std::vector<std::vector<int64_t>> tables; // the table switches made, by their case values
    int shifts;                               // SLL operations: shift masks
};

class MCOSwitchDecisionTest : public MCOSwitchTest,
                              public ::testing::WithParamInterface<Decision> {};

std::vector<int64_t> Iota(int64_t n)
{
    std::vector<int64_t> r;
    for (int64_t i = 0; i < n; i++)
        r.push_back(i);
    return r;
}

std::vector<Case> Spread(int64_t step, int64_t count, int64_t last)
{
    std::vector<Case> r;
    for (int64_t i = 0; i < count; i++)
        r.push_back({i * step, (int)i});
    r.push_back({last, (int)count});
    return r;
}

std::vector<int64_t> SpreadTable(int64_t step, int64_t count, int64_t last)
{
    std::vector<int64_t> r;
    for (int64_t i = 0; i < count; i++)
        r.push_back(i * step);
    r.push_back(last);
    return r;
}

const Decision kDecisions[] = {
    {"Dense10AtO0", MCOSwitchTest::O0, Distinct({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), 10, {Iota(10)}, 0},
    {"Dense10AtO3", MCOSwitchTest::O3, Distinct({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), 10, {Iota(10)}, 0},
    // Density 9/105 fails 0.4; the partition leaves 1..3 (below the minimum) to the tree.
    {"PartitionedAtO2",
     MCOSwitchTest::O2,
     Distinct({1, 2, 3, 100, 101, 102, 103, 104, 105}),
     9,
     {Iota(6)},
     0},
    {"NoPartitionAtO0",
     MCOSwitchTest::O0,
     Distinct({1, 2, 3, 100, 101, 102, 103, 104, 105}),
     9,
     {},
     0},
    // 103 cases over exactly 1024 values: density 0.1006 at the 0.1 default.
    {"Span1024IsATable",
     MCOSwitchTest::O0,
     Spread(10, 102, 1023),
     103,
     {SpreadTable(10, 102, 1023)},
     0},
    {"Span1025NeverATable", MCOSwitchTest::O0, Spread(10, 102, 1024), 103, {}, 0},
    // Alternating targets over 3, 5, ..., 17: one shift mask, rebased to 0 (high 17 < 32).
    {"ShiftMask",
     MCOSwitchTest::O3,
     {{3, 0}, {5, 1}, {7, 0}, {9, 1}, {11, 0}, {13, 1}, {15, 0}, {17, 1}},
     2,
     {},
     1},
    {"NoShiftMaskAtO0",
     MCOSwitchTest::O0,
     {{3, 0}, {5, 1}, {7, 0}, {9, 1}, {11, 0}, {13, 1}, {15, 0}, {17, 1}},
     2,
     {},
     0},
};

TEST_P(MCOSwitchDecisionTest, MakesTheTablesAndMasksItShould)
{
    const Decision& d = GetParam();
    SetLevel(d.level);
    BuildSwitch(wuq_SInt32Class, d.cases, d.targets);
    Expand();
    EXPECT_EQ(Tables(), d.tables);
    EXPECT_EQ(CountOpers()[WUQ_OPER_SLL], d.shifts);
    EXPECT_EQ(CheckValues(d.cases), "");
}

INSTANTIATE_TEST_SUITE_P(Edges, MCOSwitchDecisionTest, ::testing::ValuesIn(kDecisions),
                         [](const ::testing::TestParamInfo<Decision>& i) { return i.param.name; });

TEST_F(MCOSwitchTest, ShiftMaskRebasedToZeroNeedsNoSubtraction)
{
    SetLevel(O3);
    std::vector<Case> cases = {{3, 0}, {5, 1}, {7, 0}, {9, 1}, {11, 0}, {13, 1}, {15, 0}, {17, 1}};
    BuildSwitch(wuq_SInt32Class, cases, 2);
    Expand();
    // The range test is ULE_I (x, 17) on the value itself.
    std::map<unsigned, int> ops = CountOpers();
    EXPECT_EQ(ops[WUQ_OPER_SUB_I], 0);
    EXPECT_EQ(ops[WUQ_OPER_ULE_I], 1);
}

TEST_F(MCOSwitchTest, PowersOfTwoOfOneTargetBecomeOnePowerTest)
{
    SetLevel(O3);
    std::vector<Case> cases = {{1, 0, 10},  {2, 0, 10},  {4, 0, 10}, {8, 0, 10},
                               {16, 0, 10}, {100, 1, 1}, {200, 2, 1}};
    BuildSwitch(wuq_SInt32Class, cases, 3);
    SetProfile(cases, 5);
    SetProcState(10, 0);
    Expand();
    // (x AND (x - 1)) = 0, then x AND 31.
    std::map<unsigned, int> ops = CountOpers();
    EXPECT_EQ(ops[WUQ_OPER_AND], 2);
    EXPECT_EQ(CheckValues(cases), "");
}

// A hotter target tested first makes its value dark: the colder target's values around it become
// one range test.
TEST_F(MCOSwitchTest, DarkRangeAcrossAHotterTargetsValue)
{
    SetLevel(O3);
    std::vector<Case> cases = {{1, 0, 1}, {2, 1, 10}, {3, 0, 1}};
    BuildSwitch(wuq_SInt32Class, cases, 2);
    SetProfile(cases, 5);
    SetProcState(10, 0);
    Expand();
    std::map<unsigned, int> ops = CountOpers();
    EXPECT_EQ(ops[WUQ_OPER_EQ_I], 1);  // x = 2
    EXPECT_EQ(ops[WUQ_OPER_ULE_I], 1); // x - 1 <= 2
    EXPECT_EQ(CheckValues(cases), "");
}

TEST_F(MCOSwitchTest, WithoutDarkZonesTheRangesStaySeparate)
{
    SetLevel(O3);
    SetBool("expsw_disable_dark_zones", true);
    std::vector<Case> cases = {{1, 0, 1}, {2, 1, 10}, {3, 0, 1}};
    BuildSwitch(wuq_SInt32Class, cases, 2);
    SetProfile(cases, 5);
    SetProcState(10, 0);
    Expand();
    EXPECT_EQ(CountOpers()[WUQ_OPER_EQ_I], 3);
    EXPECT_EQ(CheckValues(cases), "");
}

// At -O0 twenty scattered cases become a tree of leaves of at most three range tests.
TEST_F(MCOSwitchTest, ScatteredCasesAtO0MakeASearchTree)
{
    SetLevel(O0);
    std::vector<Case> cases;
    for (int i = 0; i < 20; i++)
        cases.push_back({i * i * 37 - 5000, i});
    BuildSwitch(wuq_SInt32Class, cases, 20);
    Expand();
    std::map<unsigned, int> ops = CountOpers();
    EXPECT_EQ(ops[WUQ_OPER_EQ_I], 20);
    EXPECT_GE(ops[WUQ_OPER_SGT_I], 6);
    EXPECT_TRUE(Tables().empty());
    EXPECT_EQ(CheckValues(cases), "");
}

TEST_F(MCOSwitchTest, WithoutSearchTreeOneChainOfTests)
{
    SetLevel(O3);
    SetBool("expsw_disable_search_tree", true);
    std::vector<Case> cases;
    for (int i = 0; i < 20; i++)
        cases.push_back({i * i * 37 - 5000, i});
    BuildSwitch(wuq_SInt32Class, cases, 20);
    Expand();
    EXPECT_EQ(CountOpers()[WUQ_OPER_SGT_I], 0);
    EXPECT_EQ(CheckValues(cases), "");
}

// Seven values of one target within 100..163 become one leaky mask (64-bit: span 60); the value
// of another target inside the window goes on to its own test.
TEST_F(MCOSwitchTest, LeakyMaskOfOneTarget)
{
    SetLevel(O3);
    SetBool("expsw_disable_shift_masks", true);
    std::vector<Case> cases = {{100, 0, 70}, {103, 0, 60}, {105, 0, 50}, {110, 0, 40},
                               {120, 0, 30}, {130, 0, 20}, {160, 0, 10}, {111, 1, 5}};
    BuildSwitch(wuq_SInt32Class, cases, 2);
    SetProfile(cases, 5);
    SetProcState(10, 0);
    Expand();
    EXPECT_EQ(CountOpers()[WUQ_OPER_SLL], 1);
    EXPECT_EQ(CheckValues(cases), "");
}

TEST_F(MCOSwitchTest, SwitchWithOnlyADefaultBecomesAJump)
{
    BuildSwitch(wuq_SInt32Class, {}, 0);
    Expand();
    EXPECT_EQ(cfg_GetNodeType(sw_node), CFG_NODE_SIMPLE);
    ASSERT_EQ(Succs(sw_node).size(), 1u);
    EXPECT_EQ(cfg_GetEdgeTarget(Succs(sw_node)[0]), dflt_node);
}

// Without profile a fork of 7 clusters splits 0..3 | 4..6 at the fourth cluster's value; with
// counters 90, 5, 5 the pivot is the hottest first cluster.
TEST_F(MCOSwitchTest, ForkPivots)
{
    SetLevel(O0);
    BuildSwitch(wuq_SInt32Class, Distinct({0, 100, 200, 300, 400, 500, 600}), 7);
    Expand();
    std::vector<int64_t> p = ForkPivot(sw_node);
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p.front(), 300);
}

TEST_F(MCOSwitchTest, ForkPivotFollowsTheProfile)
{
    SetLevel(O0);
    SetInt("switch_leaf_max_size", 1);
    std::vector<Case> cases = {{0, 0, 90}, {10, 1, 5}, {20, 2, 5}};
    BuildSwitch(wuq_SInt32Class, cases, 3);
    SetProfile(cases, 0);
    Expand();
    std::vector<int64_t> p = ForkPivot(sw_node);
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p.front(), 0);
    EXPECT_EQ(CheckValues(cases), "");
}

// ---- Values of every width ---------------------------------------------------------------------

struct WidthRow {
    const char* name;
    void** cls;
    std::vector<Case> cases;
};

class MCOSwitchWidthTest : public MCOSwitchTest,
                           public ::testing::WithParamInterface<std::tuple<WidthRow, int>> {};

const WidthRow kWidths[] = {
    {"S8Negative", &wuq_SInt8Class, Distinct({-128, -127, -100, -3, -2, -1, 0, 1, 2, 126, 127})},
    {"S8DenseNegative",
     &wuq_SInt8Class,
     {{-120, 0},
      {-100, 1},
      {-80, 2},
      {-60, 0},
      {-40, 1},
      {-20, 2},
      {0, 0},
      {20, 1},
      {40, 2},
      {60, 0},
      {80, 1},
      {100, 2},
      {120, 0},
      {127, 1},
      {-128, 2}}},
    {"U8High", &wuq_UInt8Class, Distinct({0, 1, 2, 3, 4, 5, 200, 201, 202, 203, 204, 255})},
    {"S16Negative", &wuq_SInt16Class,
     Distinct({-32768, -32767, -5, -4, -3, -2, -1, 0, 32766, 32767})},
    {"U16High", &wuq_UInt16Class, Distinct({65535, 65534, 65533, 65532, 65531, 65530, 1, 2})},
    {"S32Extremes", &wuq_SInt32Class,
     Distinct({INT32_MIN, INT32_MIN + 1, -1, 0, 1, INT32_MAX - 1, INT32_MAX})},
    {"U32AboveSignedMax", &wuq_UInt32Class,
     Distinct({0x7FFFFFFF, 0x80000000, 0x80000001, 0x80000002, 0x80000003, 0x80000004, 0x80000005,
               0xFFFFFFFF})},
    {"S64Extremes", &wuq_SInt64Class,
     Distinct({INT64_MIN, INT64_MIN + 1, INT64_MIN + 2, -1, 0, 1, INT64_MAX - 2, INT64_MAX - 1,
               INT64_MAX})},
    {"S64DenseTable", &wuq_SInt64Class,
     Distinct({INT64_MAX - 9, INT64_MAX - 8, INT64_MAX - 7, INT64_MAX - 6, INT64_MAX - 5,
               INT64_MAX - 4, INT64_MAX - 3, INT64_MAX - 2, INT64_MAX - 1, INT64_MAX})},
    {"U64AboveSignedMax", &wuq_UInt64Class,
     Distinct({(int64_t)0x8000000000000000ull, (int64_t)0x8000000000000001ull,
               (int64_t)0x8000000000000002ull, (int64_t)0x8000000000000003ull,
               (int64_t)0x8000000000000004ull, (int64_t)0x8000000000000005ull,
               (int64_t)0xFFFFFFFFFFFFFFFFull, 0x7FFFFFFFFFFFFFFF})},
    // Wider than 64 bits: one equality test per case.
    {"S128ByEqualities", &wuq_SInt128Class, Distinct({-3, -2, -1, 0, 1, 2, 3, 100, 1000})},
    {"S32HighParts", &wuq_SInt32Class,
     Distinct({5000, 5001, 5002, 5010, 5020, 5030, 5050, 5100, -5000, -4995, -4990, -4989})},
};

TEST_P(MCOSwitchWidthTest, EveryValueReachesItsTarget)
{
    const WidthRow& w = std::get<0>(GetParam());
    SetLevel((Level)std::get<1>(GetParam()));
    int targets = 0;
    for (const Case& c : w.cases)
        targets = std::max(targets, c.target + 1);
    BuildSwitch(*w.cls, w.cases, targets);
    Expand();
    EXPECT_EQ(CheckValues(w.cases), "");
}

INSTANTIATE_TEST_SUITE_P(Widths, MCOSwitchWidthTest,
                         ::testing::Combine(::testing::ValuesIn(kWidths),
                                            ::testing::Values((int)MCOSwitchTest::O0,
                                                              (int)MCOSwitchTest::O2,
                                                              (int)MCOSwitchTest::O3)),
                         [](const ::testing::TestParamInfo<std::tuple<WidthRow, int>>& i) {
                             return std::string(std::get<0>(i.param).name) + "_O" +
                                    std::to_string(std::get<1>(i.param) == 0   ? 0
                                                   : std::get<1>(i.param) == 2 ? 2
                                                                               : 3);
                         });

// ---- Random switches ---------------------------------------------------------------------------

class MCOSwitchPropertyTest : public MCOSwitchTest, public ::testing::WithParamInterface<int> {};

TEST_P(MCOSwitchPropertyTest, RandomSwitchesKeepTheirMapping)
{
    std::mt19937_64 rng((uint64_t)GetParam() * 7919u + 1);
    static void** const classes[] = {&wuq_SInt8Class,  &wuq_UInt8Class,  &wuq_SInt16Class,
                                     &wuq_UInt16Class, &wuq_SInt32Class, &wuq_UInt32Class,
                                     &wuq_SInt64Class, &wuq_UInt64Class};
    void* cls = *classes[rng() % 8];
    unsigned width = ClassWidth(cls);
    int n = 1 + (int)(rng() % (GetParam() % 5 == 0 ? 2000 : 60));
    if (width == 8) n = std::min(n, 200);
    int targets = 1 + (int)(rng() % 12);
    std::set<int64_t> seen;
    std::vector<Case> cases;
    int64_t run = (int64_t)(rng() % 1000) - 500;
    while ((int)cases.size() < n) {
        int64_t v;
        switch (rng() % 4) {
        case 0: // dense runs
            v = run++;
            break;
        case 1: // sparse values
            v = (int64_t)rng();
            break;
        case 2: // small negative and positive values
            v = (int64_t)(rng() % 400) - 200;
            break;
        default: // near the extremes
            v = (int64_t)((uint64_t)(rng() % 2 ? INT64_MAX : INT64_MIN) +
                          (uint64_t)((int64_t)(rng() % 50) * (rng() % 2 ? -1 : 1)));
            break;
        }
        v = WrapTo(v, width, true);
        if (!seen.insert(v).second) {
            if (seen.size() >= (size_t)1 << std::min(width, 20u)) break;
            continue;
        }
        cases.push_back({v, (int)(rng() % (uint64_t)targets), (double)(rng() % 100)});
    }
    // Every target is reached by some case: a block nothing reaches gets no node.
    targets = std::min(targets, (int)cases.size());
    for (int i = 0; i < targets; i++)
        cases[(size_t)i].target = i;
    Level level = (Level)(rng() % 4);
    SetLevel(level);
    bool in_loop = rng() % 3 == 0;
    BuildSwitch(cls, cases, targets, in_loop);
    bool profile = rng() % 2 != 0;
    if (profile) SetProfile(cases, (double)(rng() % 100));
    // The optional groupings on and off: leaky masks in place of shift masks, the partition by
    // counters, no dark zones, a small leaf.
    static const char* const toggles[] = {"expsw_disable_shift_masks", "expsw_enable_partion",
                                          "expsw_disable_dark_zones", "expsw_disable_jump_tbl"};
    for (const char* t : toggles)
        if (rng() % 4 == 0) SetBool(t, true);
    if (rng() % 4 == 0) SetInt("switch_leaf_max_size", 1 + (long)(rng() % 5));
    Expand();
    EXPECT_EQ(irck_CheckBody(proc, graph), "");
    if (profile) EXPECT_EQ(ProfileFaults(), "");
    EXPECT_EQ(LoopTreeFaults(), "");
    EXPECT_EQ(CheckValues(cases), "")
        << "width " << width << ", " << cases.size() << " cases, level " << level
        << (in_loop ? ", in a loop" : "") << (profile ? ", with profile" : "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, MCOSwitchPropertyTest, ::testing::Range(0, 100));

// ---- Hoisting ---------------------------------------------------------------------------------

// With a measured profile a target with 60 % of the executions is tested first, in the switch
// node itself; one with 10 % is left to the search tree.
TEST_F(MCOSwitchTest, HotTargetIsHoisted)
{
    struct Row {
        double hot;
        bool hoisted;
    } rows[] = {{60, true}, {10, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.hot);
        if (graph != nullptr) {
            DropGraph();
            proc = NewTestProc(module, r.hoisted ? "g" : "h");
            last = wuq_InitProcOper(proc);
            wuq_SetProcOptimizeLevel(proc, 7);
        }
        SetLevel(O3);
        std::vector<Case> cases = {{1, 0, r.hot}};
        for (int i = 1; i <= 20; i++)
            cases.push_back({i * 1000, i, (100 - r.hot) / 20});
        BuildSwitch(wuq_SInt32Class, cases, 21);
        SetProfile(cases, 0);
        Expand();
        EXPECT_EQ(EdgeTo(sw_node, target_nodes[0]) != nullptr, r.hoisted);
        EXPECT_EQ(ForkPivot(sw_node).empty(), r.hoisted);
        EXPECT_EQ(CheckValues(cases), "");
        EXPECT_EQ(ProfileFaults(), "");
    }
}

// ---- Union of equal targets ------------------------------------------------------------------

// The nodes whose block is exactly "y := k" and the jump to the join.
std::vector<void*> Stores(void* graph, int64_t k)
{
    std::vector<void*> r;
    for (void* v = graph_GetFirstNode(graph); v != nullptr; v = graph_GetNextNode(v)) {
        if (cfg_GetNodeFirstOper(v) == nullptr) continue;
        wuq_Oper_r* c = wuq_AsOper(cfg_GetNodeFirstOper(v))->next;
        if (c->name == WUQ_OPER_CONST && c->next->name == WUQ_OPER_WRITE &&
            c->next->next == cfg_GetNodeLastOper(v) && wuq_GetConstIntSExtValue(c->arg1) == k)
            r.push_back(v);
    }
    return r;
}
int CountStores(void* graph, int64_t k)
{
    return (int)Stores(graph, k).size();
}

struct UnionRow {
    const char* name;
    const char* body; // per target: 's' stores 7, 'c' calls and stores 7, 'd' stores its index
    int stores_of_7;  // blocks storing 7 left after the expansion
};

class MCOSwitchUnionTest : public MCOSwitchTest, public ::testing::WithParamInterface<UnionRow> {};

TEST_P(MCOSwitchUnionTest, UnitesOnlyEqualTargets)
{
    const UnionRow& r = GetParam();
    int n = (int)strlen(r.body);
    std::vector<Case> cases;
    for (int i = 0; i < n; i++)
        cases.push_back({i * 100, i});
    BuildSwitch(wuq_SInt32Class, cases, n, false, false, [&](int i, void* y) {
        if (r.body[i] == 'd') {
            Write(y, Const((uint64_t)i));
            return;
        }
        if (r.body[i] == 'c') Call({});
        Write(y, Const(7));
    });
    Expand();
    EXPECT_EQ(CountStores(graph, 7), r.stores_of_7);
}

INSTANTIATE_TEST_SUITE_P(Targets, MCOSwitchUnionTest,
                         ::testing::Values(UnionRow{"TwoEqual", "ssd", 1},
                                           UnionRow{"ThreeEqual", "sdss", 1},
                                           UnionRow{"AllDistinct", "dddd", 0},
                                           // A call is never merged.
                                           UnionRow{"Calls", "ccd", 0}),
                         [](const ::testing::TestParamInfo<UnionRow>& i) { return i.param.name; });

TEST_F(MCOSwitchTest, UnionIsOffWithItsOption)
{
    SetBool("expsw_disable_targ_union", true);
    BuildSwitch(wuq_SInt32Class, {{0, 0}, {100, 1}}, 2, false, false,
                [&](int, void* y) { Write(y, Const(7)); });
    Expand();
    EXPECT_EQ(CountStores(graph, 7), 2);
}

TEST_F(MCOSwitchTest, UnitedTargetTakesTheMovedCounters)
{
    std::vector<Case> cases = {{0, 0, 30}, {100, 1, 20}};
    BuildSwitch(wuq_SInt32Class, cases, 2, false, false, [&](int, void* y) { Write(y, Const(7)); });
    SetProfile(cases, 50);
    SetProcState(10, 0);
    cfg_SetNodeCounter(target_nodes[0], 30);
    cfg_SetNodeCounter(target_nodes[1], 20);
    for (int i = 0; i < 2; i++)
        cfg_SetEdgeProb(Succs(target_nodes[(size_t)i])[0], 1.0);
    Expand();
    ASSERT_EQ(CountStores(graph, 7), 1);
    void* kept = Stores(graph, 7)[0];
    EXPECT_DOUBLE_EQ(cfg_GetNodeCounter(kept), 50);
    EXPECT_DOUBLE_EQ(cfg_GetEdgeCounter(Succs(kept)[0]), 50);
}

// ---- Settings and the driver -------------------------------------------------------------------

TEST_F(MCOSwitchTest, HoistingThresholds)
{
    struct Row {
        double prob;
        int num;
        std::vector<double> want;
    } rows[] = {
        {0.2, 5, {20, 36, 48.8, 59.04, 67.232}}, // 100 (1 - 0.8^(i+1))
        {0.5, 3, {50, 75, 87.5}},
        {0.2, 0, {}},
    };
    for (const Row& r : rows) {
        mco_HoistingProb = r.prob;
        mco_HoistingMaxNum = r.num;
        mco_CalcHoistingThresholds();
        ASSERT_EQ(mco_HoistingThresholdProbArray.size(), r.want.size());
        for (size_t i = 0; i < r.want.size(); i++)
            EXPECT_NEAR(mco_HoistingThresholdProbArray[i], r.want[i], 1e-6) << i;
    }
}

struct BadKey {
    const char* key;
    long value;
};
class MCOSwitchSettingTest : public MCOSwitchTest, public ::testing::WithParamInterface<BadKey> {};

TEST_P(MCOSwitchSettingTest, OutOfRangeKeyIsAUserError)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    SetInt(GetParam().key, GetParam().value);
    BuildSwitch(wuq_SInt32Class, Distinct({1, 2, 3}), 3);
    // The key, the value and the range, in either language.
    EXPECT_DEATH(Expand(), std::string("\"") + GetParam().key + "\"[^0-9-]*" +
                               std::to_string(GetParam().value) + "[^0-9]+[0-9]+\\.\\.[0-9]+");
}

INSTANTIATE_TEST_SUITE_P(Keys, MCOSwitchSettingTest,
                         ::testing::Values(BadKey{"pow2_min_size", 10}, BadKey{"pow2_min_size", 12},
                                           BadKey{"switch_leaf_max_size", 0},
                                           BadKey{"jump_tbl_min_size", 0},
                                           BadKey{"shift_mask_max_targ_num", 6},
                                           BadKey{"switch_hoisting_max_num", -1}));

// A procedure whose own level is 1 must not leave the next procedure in the plain form.
TEST_F(MCOSwitchTest, LevelOfOneProcedureDoesNotStick)
{
    SetLevel(O2);
    wuq_SetProcOptimizeLevel(proc, 1);
    std::vector<Case> cases = {{3, 0}, {5, 1}, {7, 0}, {9, 1}, {11, 0}, {13, 1}, {15, 0}, {17, 1}};
    BuildSwitch(wuq_SInt32Class, cases, 2);
    Expand();
    EXPECT_EQ(mco_NeedSwitchOptimization, 0);
    EXPECT_EQ(CountOpers()[WUQ_OPER_SLL], 0);
    DropGraph();
    proc = NewTestProc(module, "g");
    last = wuq_InitProcOper(proc);
    wuq_SetProcOptimizeLevel(proc, 7);
    BuildSwitch(wuq_SInt32Class, cases, 2);
    Expand();
    EXPECT_EQ(mco_NeedSwitchOptimization, 1);
    EXPECT_EQ(CountOpers()[WUQ_OPER_SLL], 1);
}

TEST_F(MCOSwitchTest, ExcludeListTurnsTheOptimisingFormOff)
{
    SetLevel(O3);
    SetString("mco_switch_excl", "h, f ,k");
    std::vector<Case> cases = {{3, 0}, {5, 1}, {7, 0}, {9, 1}, {11, 0}, {13, 1}, {15, 0}, {17, 1}};
    BuildSwitch(wuq_SInt32Class, cases, 2);
    Expand();
    EXPECT_EQ(CountOpers()[WUQ_OPER_SLL], 0);
    EXPECT_EQ(CheckValues(cases), "");
}

TEST_F(MCOSwitchTest, DefaultBackEdgeGetsAnEmptyNode)
{
    BuildSwitch(wuq_SInt32Class, Distinct({1, 2}), 2, false, true);
    ASSERT_NE(EdgeTo(sw_node, sw_node), nullptr);
    mco_InsertEmptyNodeOnBackDefEdge(proc);
    EXPECT_EQ(EdgeTo(sw_node, sw_node), nullptr);
    int loops_back = 0;
    for (void* e : Succs(sw_node)) {
        void* t = cfg_GetEdgeTarget(e);
        if (Succs(t).size() == 1 && cfg_GetEdgeTarget(Succs(t)[0]) == sw_node) loops_back++;
    }
    EXPECT_EQ(loops_back, 1);
}

} // namespace
