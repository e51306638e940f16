// Floating minimum and maximum, classification, the sign bit, byte swaps and field insertion.
#include "wuq2v7n/tests/wuq2v7n_fixture.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "wuq/wuq_context.h"
#include "wuq2v7n/tests/wuq2v7n_eval.h"

namespace {

class ClassifyTest : public XlatTest {
protected:
    void SetUp() override
    {
        XlatTest::SetUp();
        wuq_Init();
    }
    static uint64_t Bits(double d) { return EvalBits(d); }
    static double D(uint64_t b) { return EvalDouble(b); }
    irv7n_Operand_r F(unsigned f) { return VReg(f, IRV7N_OPND_VIRT_FLOAT); }
};

TEST_F(ClassifyTest, FloatingMinimumAndMaximumTakeTheSecondWhenUnordered)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    irv7n_Operand_r a = F(8), b = F(8), mn, mx;
    wuq2v7n_MakeFMIN(&a, &b, &mn, 0);
    wuq2v7n_MakeFMAX(&a, &b, &mx, 0);
    struct {
        double x, y, min, max;
    } rows[] = {{1.0, 2.0, 1.0, 2.0}, {2.0, 1.0, 1.0, 2.0}, {nan, 1.0, 1.0, 1.0}, {-0.0, 0.0, 0.0, 0.0}};
    for (auto& r : rows) {
        IrvEval e;
        e.Set(a, Bits(r.x));
        e.Set(b, Bits(r.y));
        ASSERT_TRUE(e.Run(enter_)) << e.fault;
        EXPECT_EQ(Bits(D(e.Get(mn))), Bits(r.min)) << r.x << " " << r.y;
        EXPECT_EQ(Bits(D(e.Get(mx))), Bits(r.max)) << r.x << " " << r.y;
    }
    // Of 1.0 and a NaN, the NaN.
    IrvEval e;
    e.Set(a, Bits(1.0));
    e.Set(b, Bits(nan));
    ASSERT_TRUE(e.Run(enter_)) << e.fault;
    EXPECT_TRUE(std::isnan(D(e.Get(mn))));
}

TEST_F(ClassifyTest, NanFiniteAndTheSignBitOfDoubles)
{
    irv7n_Operand_r a = F(8), isnan_, isfinite_, sign;
    wuq2v7n_MakeISNAN(&a, &isnan_, 0);
    wuq2v7n_MakeISFINITE(&a, &isfinite_, 0);
    wuq2v7n_MakeSIGNBIT(&a, &sign, 0);
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    struct {
        double v;
        uint64_t is_nan, is_finite, sign;
    } rows[] = {{0.0, 0, 1, 0}, {-0.0, 0, 1, 1}, {-2.5, 0, 1, 1}, {inf, 0, 0, 0}, {-inf, 0, 0, 1}, {nan, 1, 0, 0}};
    for (auto& r : rows) {
        IrvEval e;
        e.Set(a, Bits(r.v));
        ASSERT_TRUE(e.Run(enter_)) << e.fault;
        EXPECT_EQ(e.Get(isnan_), r.is_nan) << r.v;
        EXPECT_EQ(e.Get(isfinite_), r.is_finite) << r.v;
        EXPECT_EQ(e.Get(sign), r.sign) << r.v;
    }
}

TEST_F(ClassifyTest, ByteSwapsAndFieldInsertion)
{
    irv7n_Operand_r h = VReg(4), w = VReg(4), d = VReg(8), r1, r2, r3, r4;
    wuq2v7n_MakeBSWAP16(&h, &r1, 0);
    wuq2v7n_MakeBSWAP32(&w, &r2, 0);
    wuq2v7n_MakeBSWAP64(&d, &r3, 0);
    irv7n_Operand_r v = VReg(8);
    wuq2v7n_MakeRegINSFIELD(8, 4, &d, &v, &r4, 0);
    EXPECT_EQ(Names(), "BSWAP16 BSWAP32 BSWAP64 INSFIELDd");
    EXPECT_EQ(irv7n_GetOperandFormat(&r3), 8u);
}

} // namespace

namespace {

class InfTest : public ClassifyTest {};

TEST_F(InfTest, InfinitiesAndNormalsByTheirWords)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct {
        unsigned format;
        uint64_t bits; // the image of a double, or of a float in the low 32 bits
        int inf, inf_sign, normal;
    } rows[] = {
        {8, EvalBits(inf), 1, 1, 0},
        {8, EvalBits(-inf), 1, -1, 0},
        {8, 0x7ff0000000000001ull, 0, 0, 0}, // a NaN with a non-zero low word
        {8, EvalBits(-1.0), 0, 0, 1},
        {8, 0x0010000000000000ull, 0, 0, 1}, // the smallest normal
        {8, 0x000fffffffffffffull, 0, 0, 0}, // the largest subnormal
        {4, 0x7f800000, 1, 1, 0},
        {4, 0xff800000, 1, -1, 0},
        {4, 0x00800000, 0, 0, 1},
        {4, 0x007fffff, 0, 0, 0},
        {4, 0x7fc00000, 0, 0, 0},
    };
    for (auto& r : rows) {
        irv7n_Operand_r a = F(r.format), d1, d2, d3;
        wuq2v7n_MakeISINF(&a, &d1, 0);
        wuq2v7n_MakeISINFSIGN(&a, &d2, 0);
        wuq2v7n_MakeISNORMAL(&a, &d3, 0);
        IrvEval e;
        e.Set(a, r.bits);
        ASSERT_TRUE(e.Run(enter_)) << e.fault;
        EXPECT_EQ(e.SGet(d1), r.inf) << std::hex << r.bits;
        EXPECT_EQ(e.SGet(d2), r.inf_sign) << std::hex << r.bits;
        EXPECT_EQ(e.SGet(d3), r.normal) << std::hex << r.bits;
        Clear();
    }
}

} // namespace

namespace {

class CopySignTest : public ClassifyTest {};

TEST_F(CopySignTest, MagnitudeOfTheFirstWithTheSignOfTheSecond)
{
    irv7n_Operand_r a = F(8), b = F(8), d;
    wuq2v7n_MakeFCOPYSIGN(&a, &b, &d, 0);
    EXPECT_EQ(irv7n_GetOperandType(&d), (unsigned)IRV7N_OPND_VIRT_FLOAT);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct {
        double x, y;
    } rows[] = {{1.5, -0.0}, {-2.0, 3.0}, {-0.0, 1.0}, {nan, -1.0}, {0.0, -0.0}};
    for (auto& r : rows) {
        IrvEval e;
        e.Set(a, EvalBits(r.x));
        e.Set(b, EvalBits(r.y));
        ASSERT_TRUE(e.Run(enter_)) << e.fault;
        EXPECT_EQ(e.Get(d), EvalBits(std::copysign(r.x, r.y))) << r.x << " " << r.y;
    }
}

} // namespace
