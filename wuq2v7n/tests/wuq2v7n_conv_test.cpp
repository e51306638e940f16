// Integer conversions (literals folded now, registers by GETF, SXT and halves), the refused
// conversions, and the bit counts made of libgcc calls.
#include "wuq2v7n/tests/wuq2v7n_fixture.h"

#include "target/symtab.h"
#include "target/symtab_syms.h"
#include "wuq/wuq_context.h"
#include "wuq2v7n/tests/wuq2v7n_eval.h"
#include "wuq2v7n/wuq2v7n_conv.h"

namespace {

class ConvTest : public XlatLibTest {};

TEST_F(ConvTest, LiteralsConvertAtCompileTime)
{
    struct {
        unsigned from, to, is_signed;
        uint64_t in, out;
        unsigned format;
    } rows[] = {
        {1, 4, 1, 0xFF, 0xFFFFFFFF, 4},       {1, 4, 0, 0x1FF, 0xFF, 4},
        {2, 4, 1, 0x8000, 0xFFFF8000, 4},     {1, 8, 1, 0x80, ~0ull - 0x7F, 8},
        {4, 8, 1, 0x80000000, 0xFFFFFFFF80000000ull, 8},
        {4, 8, 0, 0x80000000, 0x80000000, 8}, {8, 4, 1, 0x123456789ull, 0x23456789, 4},
        {4, 2, 1, 0x12345, 0x12345, 4}, // narrowing below 32 bits is a copy
    };
    for (auto& r : rows) {
        irv7n_Operand_r src = Lit(r.in, r.from == 8 ? 8 : 4), dst;
        wuq2v7n_MakeITOI(r.from, r.to, r.is_signed, &src, &dst, 0);
        EXPECT_TRUE(IsLitValue(dst, r.out, r.format)) << r.from << "->" << r.to << " " << r.in;
        EXPECT_EQ(Count(), 0);
    }
}

TEST_F(ConvTest, RegistersConvertByWidth)
{
    struct {
        unsigned from, to, is_signed, format;
        const char* names;
    } rows[] = {
        {1, 4, 1, 4, "GETFs"},
        {2, 4, 0, 4, "GETFs"},
        {1, 8, 1, 4, "SXT"},
        {4, 8, 0, 4, "SXT"},
        {4, 4, 1, 4, ""},
#ifndef VYQ_FRIMO32
        {8, 4, 1, 8, "MOVs"},
        {8, 16, 1, 8, "MOVd SARd"},
        {8, 16, 0, 8, "MOVd MOVd"},
        {16, 8, 1, 16, "MOVd"},
        {16, 4, 1, 16, "MOVs"},
        {4, 16, 1, 4, "SXT MOVd SARd"},
#endif
    };
    for (auto& r : rows) {
        irv7n_Operand_r src = VReg(r.format), dst;
        wuq2v7n_MakeITOI(r.from, r.to, r.is_signed, &src, &dst, 0);
        EXPECT_EQ(Names(), r.names) << r.from << "->" << r.to;
        Clear();
    }
}

#ifndef VYQ_FRIMO32
TEST_F(ConvTest, WideningTo128BitsKeepsTheSign)
{
    irv7n_Operand_r s = VReg(8), ds, du;
    wuq2v7n_MakeITOI(8, 16, 1, &s, &ds, 0);
    wuq2v7n_MakeITOI(8, 16, 0, &s, &du, 0);
    for (int64_t v : {0ll, 5ll, -5ll, (long long)INT64_MIN}) {
        IrvEval e;
        e.Set(s, (uint64_t)v);
        ASSERT_TRUE(e.Run(enter_)) << e.fault;
        EXPECT_TRUE(e.Get128(ds) == (u128_t)(__int128)v) << v;
        EXPECT_TRUE(e.Get128(du) == (u128_t)(uint64_t)v) << v;
    }
}

TEST_F(ConvTest, LeadingZerosOfA32BitOneAre31)
{
    irv7n_Operand_r one = VReg(4), d;
    wuq2v7n_MakeCLZ(&one, &d, 0);
    std::string names = Names();
    EXPECT_EQ(names, "SXT CALL SUBs");
    irv7n_Oper_r* call = enter_->next->next;
    EXPECT_STREQ(symtab_GetSymName(irv7n_GetLitAddrSymAddend(call->argsList, nullptr)), "__clzdi2");
    IrvEval e;
    e.Set(one, 1);
    e.call_result = 63; // __clzdi2 of the widened 1
    ASSERT_TRUE(e.Run(enter_)) << e.fault;
    EXPECT_EQ(e.SGet(d), 31);
    Clear();
    irv7n_Operand_r x = VReg(8), p;
    wuq2v7n_MakePOPCOUNT(&x, &p, 0);
    EXPECT_EQ(Names(), "CALL"); // a 64-bit operand is counted as it is
}
#else
TEST_F(ConvTest, BitCountsCallTheRoutineOfTheWidth)
{
    irv7n_Operand_r one = VReg(4), x = VReg(8), d1, d2;
    wuq2v7n_MakeCLZ(&one, &d1, 0);
    wuq2v7n_MakeCTZ(&x, &d2, 0);
    ASSERT_EQ(Names(), "CALL CALL");
    EXPECT_STREQ(symtab_GetSymName(irv7n_GetLitAddrSymAddend(enter_->next->argsList, nullptr)), "__clzsi2");
    EXPECT_STREQ(symtab_GetSymName(irv7n_GetLitAddrSymAddend(enter_->next->next->argsList, nullptr)), "__ctzdi2");
}
#endif

using ConvDeathTest = ConvTest;

TEST_F(ConvDeathTest, RefusedConversions)
{
    irv7n_Operand_r q = VReg(16), f = VReg(8, IRV7N_OPND_VIRT_FLOAT), d;
    EXPECT_DEATH(wuq2v7n_MakeITOI(16, 3, 1, &q, &d, 0), "ITOI from 16 bytes to no width");
    EXPECT_DEATH(wuq2v7n_MakeITOI(16, 32, 1, &q, &d, 0), "ITOI from 16 bytes to no width");
    EXPECT_DEATH(wuq2v7n_MakeFTOInear(&f, 4, &d, 0), "rounding float to integer refused");
}

} // namespace

#include <cmath>
#include <cstring>
#include <limits>

namespace {

class FloatConvTest : public ConvTest {
protected:
    static uint64_t Bits(double d) { return EvalBits(d); }
    static double D(uint64_t b) { return EvalDouble(b); }
};

TEST_F(FloatConvTest, Unsigned64ToDoubleAtTheEdges)
{
    irv7n_Operand_r u = VReg(8), d;
    wuq2v7n_MakeUTOF(&u, 8, &d, 0);
    EXPECT_EQ(wuq2v7n_Info.node_has_control, 1u);
    const uint64_t two63 = uint64_t(1) << 63;
    for (uint64_t v : {uint64_t(0), uint64_t(1), two63 - 1, two63, two63 + 1, ~uint64_t(0), two63 + 2049,
                       uint64_t(0x123456789abcdefull)}) {
        IrvEval e;
        e.Set(u, v);
        ASSERT_TRUE(e.Run(enter_)) << e.fault;
        EXPECT_EQ(D(e.Get(d)), (double)v) << v;
    }
}

TEST_F(FloatConvTest, DoubleToUnsigned64AtTheEdges)
{
    irv7n_Operand_r f = VReg(8, IRV7N_OPND_VIRT_FLOAT), d;
    wuq2v7n_MakeFTOUtr(&f, 8, &d, 0);
    // The 2^63 compared with is the target's image, made without the host's long double.
    irv7n_Oper_r* c = enter_;
    while (c != nullptr && !(irv7n_GetOperName(c) == IRV7N_OP_FMOVd && irv7n_IsOperandConst(c->argsList)))
        c = c->next;
    ASSERT_NE(c, nullptr);
    const unsigned char want[16] = {0x43, 0xe0};
    EXPECT_EQ(std::memcmp(const_GetFloatConstValue(c->argsList->value.constant)->image, want, 16), 0);
    const double two63 = 9223372036854775808.0;
    struct {
        double in;
        uint64_t out;
    } rows[] = {
        {0.0, 0},
        {-0.0, 0},
        {1.5, 1},
        {two63 - 1024, (uint64_t(1) << 63) - 1024},
        {two63, uint64_t(1) << 63},
        {two63 + 2048, (uint64_t(1) << 63) + 2048},
        {18446744073709549568.0, 18446744073709549568ull}, // the largest double below 2^64
        {std::numeric_limits<double>::quiet_NaN(), ~uint64_t(0)},
    };
    for (auto& r : rows) {
        IrvEval e;
        e.Set(f, Bits(r.in));
        ASSERT_TRUE(e.Run(enter_)) << e.fault;
        EXPECT_EQ(e.Get(d), r.out) << r.in;
    }
}

TEST_F(FloatConvTest, ConversionsByModeAndWidth)
{
    irv7n_Operand_r i = VReg(4), f = VReg(4, IRV7N_OPND_VIRT_FLOAT), q = VReg(16, IRV7N_OPND_VIRT_FLOAT), d1, d2, d3;
    wuq2v7n_MakeITOF(&i, 4, &d1, 0);
    wuq2v7n_MakeFTOItr(&f, 4, &d2, 0);
    EXPECT_EQ(Names(), "ISETFs ISTOFS FSTOIStr FGETIs");
    Clear();
    mdes_sparc_CompileMode.noFpu = 1;
    wuq2v7n_MakeITOF(&i, 4, &d1, 0);
    mdes_sparc_CompileMode.noFpu = 0;
    wuq2v7n_MakeFTOItr(&q, 8, &d3, 0);
    ASSERT_EQ(Names(), "CALL CALL");
    EXPECT_STREQ(symtab_GetSymName(irv7n_GetLitAddrSymAddend(enter_->next->argsList, nullptr)), "__floatsisf");
#ifdef VYQ_FRIMO32
    EXPECT_STREQ(symtab_GetSymName(irv7n_GetLitAddrSymAddend(enter_->next->next->argsList, nullptr)), "_Q_qtoll");
#else
    EXPECT_STREQ(symtab_GetSymName(irv7n_GetLitAddrSymAddend(enter_->next->next->argsList, nullptr)), "_Qp_qtox");
#endif
}

TEST_F(FloatConvTest, FloatingWidths)
{
    irv7n_Operand_r s = VReg(4, IRV7N_OPND_VIRT_FLOAT), d = VReg(8, IRV7N_OPND_VIRT_FLOAT),
                    q = VReg(16, IRV7N_OPND_VIRT_FLOAT), r1, r2, r3, r4;
    wuq2v7n_MakeFTOF(&s, 8, &r1, 0);
    wuq2v7n_MakeFTOF(&d, 4, &r2, 0);
    wuq2v7n_MakeFTOF(&d, 16, &r3, 0);
    wuq2v7n_MakeFTOF(&q, 4, &r4, 0);
    ASSERT_EQ(Names(), "FSTOFD FDTOFS CALL CALL");
    EXPECT_EQ(irv7n_GetOperandFormat(&r3), 16u);
#ifdef VYQ_FRIMO32
    const char* want[2] = {"_Q_dtoq", "_Q_qtos"};
#else
    const char* want[2] = {"_Qp_dtoq", "_Qp_qtos"};
#endif
    EXPECT_STREQ(symtab_GetSymName(irv7n_GetLitAddrSymAddend(enter_->next->next->next->argsList, nullptr)), want[0]);
    EXPECT_STREQ(symtab_GetSymName(irv7n_GetLitAddrSymAddend(enter_->next->next->next->next->argsList, nullptr)),
                 want[1]);
}

using FloatConvDeathTest = FloatConvTest;

TEST_F(FloatConvDeathTest, The80BitFormatIsRefused)
{
    irv7n_Operand_r i = VReg(8), x = VReg(16, IRV7N_OPND_VIRT_FLOAT), d;
    irv7n_SetOperandFormat(&x, 10);
    EXPECT_DEATH(wuq2v7n_MakeITOF(&i, 10, &d, 0), "80-bit floating conversion refused");
    EXPECT_DEATH(wuq2v7n_MakeFTOItr(&x, 8, &d, 0), "80-bit floating conversion refused");
    irv7n_Operand_r f = VReg(8, IRV7N_OPND_VIRT_FLOAT), q = VReg(16, IRV7N_OPND_VIRT_FLOAT);
    EXPECT_DEATH(wuq2v7n_MakeFTOF(&f, 10, &d, 0), "80-bit floating conversion refused");
    EXPECT_DEATH(wuq2v7n_MakeFTOF(&q, 16, &d, 0), "quad converted to no float width");
}

} // namespace
