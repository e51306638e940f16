// Estimates: the comparison grid, the unknown value through the operations, snapped
// transcendental results and the saturating conversions.
#include "support/arith/fpa.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

double P2(int e)
{
    return std::ldexp(1.0, e);
}

// Every relation must agree with the one expected order on the grid (-1, 0, 1; 2 unordered).
void ExpectOrder(double a, double b, int order)
{
    SCOPED_TRACE(testing::Message() << std::hexfloat << a << " vs " << b);
    EXPECT_EQ(fpa_IsLes(a, b), order == -1 ? 1u : 0u);
    EXPECT_EQ(fpa_IsLeq(a, b), order == -1 || order == 0 ? 1u : 0u);
    EXPECT_EQ(fpa_IsGrt(a, b), order == 1 ? 1u : 0u);
    EXPECT_EQ(fpa_IsGeq(a, b), order == 1 || order == 0 ? 1u : 0u);
    EXPECT_EQ(fpa_IsEq(a, b), order == 0 ? 1u : 0u);
    EXPECT_EQ(fpa_IsNeq(a, b), order != 0 ? 1u : 0u);
}

TEST(FpaTest, ComparisonsOnTheGrid)
{
    struct Case {
        double a, b;
        int order;
    };
    const Case cases[] = {
        {0.1 + 0.2, 0.3, 0},
        {1.0, 1.0 + P2(-28), 0},
        {1.0, 1.0 + P2(-25), -1},
        {1.0, 1.0 + P2(-26), -1},          // one grid step
        {1.0, 1.0 + P2(-27), 0},           // half a step, tie to the even multiple
        {1.0, 1.0 + 3 * P2(-27), -1},      // one and a half steps, tie to the even multiple
        {1.0 + P2(-26), 1.0 + P2(-27), 1}, // the odd multiple: its half-step ties upward
        {0.5, 0.25, 1},
        {-1.0, -1.0 + P2(-28), 0},
        // At 2^24 the step doubles to 2^-25.
        {16777216.0, 16777216.0 + P2(-26), 0},
        {16777216.0, 16777216.0 + P2(-25), -1},
        {16777216.0 - P2(-26), 16777216.0, -1},
        // Below -50331648 the steps get finer.
        {-60000000.0, -60000000.0 + P2(-27), -1},
        {-50331648.0, -50331648.0 + P2(-28), 0},
        {kInf, kInf, 0},
        {-kInf, kInf, -1},
        {1e300, kInf, -1},
        {kNan, kNan, 2},
        {kNan, 1.0, 2},
        {0.0, kNan, 2},
    };
    for (const Case& c : cases) {
        ExpectOrder(c.a, c.b, c.order);
    }
}

TEST(FpaTest, ValuePredicates)
{
    struct Case {
        double x;
        unsigned int zero, one, unknown;
    };
    const Case cases[] = {
        {0.0, 1, 0, 0},
        {-0.0, 1, 0, 0},
        {1e-9, 1, 0, 0},
        {-1e-9, 1, 0, 0},
        {P2(-27), 1, 0, 0},     // tie to zero
        {3 * P2(-27), 0, 0, 0}, // rounds to 2^-25
        {P2(-26), 0, 0, 0},
        {1.0, 0, 1, 0},
        {1.0 - P2(-30), 0, 1, 0},
        {1.0 + P2(-25), 0, 0, 0},
        {-1.0, 0, 0, 1},
        {-1.0 + P2(-30), 0, 0, 1},
        {-1.0 - P2(-30), 0, 0, 1},
        {-0.99, 0, 0, 0},
        {-1.0 + P2(-25), 0, 0, 0},
        {kNan, 0, 0, 0},
        {-kInf, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hexfloat << c.x);
        EXPECT_EQ(fpa_IsZero(c.x), c.zero);
        EXPECT_EQ(fpa_IsNotZero(c.x), 1 - c.zero);
        EXPECT_EQ(fpa_IsOne(c.x), c.one);
        EXPECT_EQ(fpa_IsUnknown(c.x), c.unknown);
        EXPECT_EQ(fpa_IsNotUnknown(c.x), 1 - c.unknown);
    }
}

TEST(FpaTest, NumberClasses)
{
    struct Case {
        double x;
        unsigned int nan, inf, number;
    };
    const Case cases[] = {
        {0.0, 0, 0, 1},   {-1.0, 0, 0, 1},
        {1e308, 0, 0, 1}, {kInf, 0, 1, 0},
        {-kInf, 0, 1, 0}, {kNan, 1, 0, 0},
        {-kNan, 1, 0, 0}, {std::numeric_limits<double>::denorm_min(), 0, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fpa_IsNan(c.x), c.nan) << c.x;
        EXPECT_EQ(fpa_IsInf(c.x), c.inf) << c.x;
        EXPECT_EQ(fpa_IsNumber(c.x), c.number) << c.x;
    }
}

TEST(FpaTest, DivisionOfAGridZeroIsZero)
{
    struct Case {
        double a, b, expect;
    };
    const Case cases[] = {
        {1e-9, 0.0, 0.0},  {1e-9, 1e-9, 0.0}, // a tiny dividend counts as never, even over a tiny
                                              // divisor
        {0.0, 0.0, 0.0},   {1.0, 0.0, kInf},      {-1.0, 0.0, -kInf},
        {6.0, 3.0, 2.0},   {1.0, 3.0, 1.0 / 3.0}, // unrounded
        {-1.0, 2.0, -0.5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fpa_Div(c.a, c.b), c.expect) << c.a << " / " << c.b;
    }
    EXPECT_TRUE(std::isnan(fpa_Div(kInf, kInf)));
    EXPECT_TRUE(std::isnan(fpa_Div(kNan, 1.0)));
}

TEST(FpaTest, MaxAndMinPreferTheSecondOnTies)
{
    const double x = 0.5;
    const double y = 0.5 + P2(-30); // equal to x on the grid
    struct Case {
        double a, b, max, min;
    };
    const Case cases[] = {
        {x, y, y, y},         {y, x, x, x},          {1.0, 2.0, 2.0, 1.0},
        {2.0, 1.0, 2.0, 1.0}, {kNan, 1.0, 1.0, 1.0}, {-1.0, 0.0, 0.0, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hexfloat << c.a << ", " << c.b);
        EXPECT_EQ(fpa_Max(c.a, c.b), c.max);
        EXPECT_EQ(fpa_Min(c.a, c.b), c.min);
    }
    EXPECT_TRUE(std::isnan(fpa_Max(1.0, kNan)));
    EXPECT_TRUE(std::isnan(fpa_Min(1.0, kNan)));
}

// The arithmetic is plain: -1.0 is an ordinary number to it, so callers must test for the
// unknown value before computing with an estimate.
TEST(FpaTest, UnknownIsAPlainNumberToTheArithmetic)
{
    const double u = -1.0;
    struct Case {
        const char* what;
        double got, expect;
    };
    const Case cases[] = {
        {"Add(u, 0)", fpa_Add(u, 0.0), -1.0},
        {"Add(u, 1)", fpa_Add(u, 1.0), 0.0},
        {"Add(u, u)", fpa_Add(u, u), -2.0},
        {"Sub(u, u)", fpa_Sub(u, u), 0.0},
        {"Sub(0, 1)", fpa_Sub(0.0, 1.0), -1.0},
        {"Mul(u, 1)", fpa_Mul(u, 1.0), -1.0},
        {"Mul(u, u)", fpa_Mul(u, u), 1.0},
        {"Mul(u, 0.5)", fpa_Mul(u, 0.5), -0.5},
        {"Div(u, 1)", fpa_Div(u, 1.0), -1.0},
        {"Div(1, u)", fpa_Div(1.0, u), -1.0},
        {"Div(u, 0)", fpa_Div(u, 0.0), -kInf},
        {"Max(u, 0)", fpa_Max(u, 0.0), 0.0},
        {"Min(u, 0)", fpa_Min(u, 0.0), -1.0},
        {"Abs(u)", fpa_Abs(u), 1.0},
        {"Floor(u)", fpa_Floor(u), -1.0},
        {"Ceil(u)", fpa_Ceil(u), -1.0},
        {"Pow(u, 2)", fpa_Pow(u, 2.0), 1.0},
        {"Pow(u, 3)", fpa_Pow(u, 3.0), -1.0},
        {"Exp(u)", fpa_Exp(u), (std::exp(-1.0) + 117440512.0) - 117440512.0},
        {"ConvToIntVal(u)", (double)fpa_ConvToIntVal(u), -1.0},
        {"ConvToLongVal(u)", (double)fpa_ConvToLongVal(u), -1.0},
        {"ConvIntVal(-1)", fpa_ConvIntVal(-1), -1.0},
        {"ConvFloatVal(u)", fpa_ConvFloatVal(u), -1.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.expect) << c.what;
    }
    EXPECT_TRUE(std::isnan(fpa_Log(u)));
    EXPECT_TRUE(std::isnan(fpa_Log2(u)));
    EXPECT_TRUE(std::isnan(fpa_Sqrt(u)));
}

bool OnGrid(double x)
{
    double scaled = x * P2(26);
    return scaled == std::floor(scaled);
}

TEST(FpaTest, TranscendentalResultsAreSnapped)
{
    struct Case {
        const char* what;
        double got, expect;
    };
    const Case cases[] = {
        {"Pow(2, 10)", fpa_Pow(2.0, 10.0), 1024.0},
        {"Pow(10, -9)", fpa_Pow(10.0, -9.0), 0.0},
        {"Pow(2, -26)", fpa_Pow(2.0, -26.0), P2(-26)},
        {"Pow(2, -27)", fpa_Pow(2.0, -27.0), 0.0},
        {"Exp(0)", fpa_Exp(0.0), 1.0},
        {"Exp(-40)", fpa_Exp(-40.0), 0.0},
        {"Log(1)", fpa_Log(1.0), 0.0},
        {"Log2(8)", fpa_Log2(8.0), 3.0},
        {"Log2(1 + 2^-40)", fpa_Log2(1.0 + P2(-40)), 0.0},
        {"Sqrt(4)", fpa_Sqrt(4.0), 2.0},
        {"Sqrt(2^-60)", fpa_Sqrt(P2(-60)), 0.0},
        {"Sqrt(inf)", fpa_Sqrt(kInf), kInf},
        {"Log(0)", fpa_Log(0.0), -kInf},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.expect) << c.what;
    }
    for (double x : {fpa_Sqrt(2.0), fpa_Exp(1.0), fpa_Log(3.0), fpa_Pow(1.1, 0.37)}) {
        EXPECT_TRUE(OnGrid(x)) << std::hexfloat << x;
    }
    EXPECT_NEAR(fpa_Sqrt(2.0), std::sqrt(2.0), P2(-27));
    EXPECT_TRUE(std::isnan(fpa_Sqrt(-4.0)));
    EXPECT_TRUE(std::isnan(fpa_Sqrt(kNan)));
}

TEST(FpaTest, RoundingAndAbsoluteValueAreExact)
{
    EXPECT_EQ(fpa_Floor(2.5), 2.0);
    EXPECT_EQ(fpa_Floor(-2.5), -3.0);
    EXPECT_EQ(fpa_Ceil(2.5), 3.0);
    EXPECT_EQ(fpa_Ceil(1.0 + P2(-40)), 2.0); // not snapped first
    EXPECT_EQ(fpa_Floor(1.0 - P2(-40)), 0.0);
    EXPECT_TRUE(std::signbit(fpa_Ceil(-0.5)));
    EXPECT_TRUE(std::signbit(fpa_Floor(-0.0)));
    EXPECT_FALSE(std::signbit(fpa_Abs(-0.0)));
    EXPECT_EQ(fpa_Abs(-kInf), kInf);
    EXPECT_EQ(fpa_Abs(-P2(-40)), P2(-40));
}

TEST(FpaTest, ConversionsToEstimates)
{
    EXPECT_EQ(fpa_ConvIntVal(-2147483647 - 1), -2147483648.0);
    EXPECT_EQ(fpa_ConvUIntVal(4294967295u), 4294967295.0);
    EXPECT_EQ(fpa_ConvLongVal((1L << 53) + 1), P2(53)); // ties to even
    EXPECT_EQ(fpa_ConvLongVal((1L << 53) + 3), P2(53) + 4);
    EXPECT_EQ(fpa_ConvULongVal(18446744073709551615ul), 1.8446744073709552e19);
    EXPECT_EQ(fpa_ConvULongVal((1ul << 63) + 1024), P2(63));        // tie to even
    EXPECT_EQ(fpa_ConvULongVal((1ul << 63) + 1025), P2(63) + 2048); // above the tie
    EXPECT_EQ(fpa_ConvULongVal((1ul << 63) + 3072), P2(63) + 4096); // tie, up to even
    const double same[] = {0.1, -1.0, kInf, -0.0};
    for (double v : same) {
        EXPECT_EQ(fpa_ConvFloatVal(v), v);
        EXPECT_EQ(fpa_ConvFloatPrint(v), v);
        EXPECT_EQ(fpa_ConvToFloatVal(v), v);
        EXPECT_EQ(fpa_ConvToFloatPrint(v), v);
    }
    EXPECT_TRUE(std::signbit(fpa_ConvFloatVal(-0.0)));
}

TEST(FpaTest, ConversionsToIntegersSaturate)
{
    struct IntCase {
        double x;
        int expect;
    };
    const IntCase ints[] = {
        {kNan, 2147483647},
        {-kNan, 2147483647},
        {-2.5, -2},
        {2.9, 2},
        {-0.9, 0},
        {2147483647.9, 2147483647},
        {2147483648.0, 2147483647},
        {1e300, 2147483647},
        {kInf, 2147483647},
        {-2147483648.9, -2147483647 - 1},
        {-2147483649.0, -2147483647 - 1},
        {-kInf, -2147483647 - 1},
    };
    for (const IntCase& c : ints) {
        EXPECT_EQ(fpa_ConvToIntVal(c.x), c.expect) << std::hexfloat << c.x;
    }
    const long kMaxL = std::numeric_limits<long>::max();
    const long kMinL = std::numeric_limits<long>::min();
    struct LongCase {
        double x;
        long expect;
    };
    const LongCase longs[] = {
        {kNan, kMaxL},           {-2.5, -2},
        {P2(63), kMaxL},         {P2(63) - 1024, 9223372036854774784L},
        {kInf, kMaxL},           {-P2(63), kMinL},
        {-P2(63) - 2048, kMinL}, {-kInf, kMinL},
        {1e19, kMaxL},           {-1e19, kMinL},
    };
    for (const LongCase& c : longs) {
        EXPECT_EQ(fpa_ConvToLongVal(c.x), c.expect) << std::hexfloat << c.x;
    }
}

TEST(FpaTest, InitHasNoEffect)
{
    fpa_Init();
    EXPECT_TRUE(fpa_IsUnknown(-1.0));
}

} // namespace
