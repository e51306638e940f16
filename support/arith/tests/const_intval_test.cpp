// Integer values with overflow: width changes, shifts, overflow flags at the 64-bit edges,
// relations, GCD and powers of two.
#include "support/arith/const_intval.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

namespace {

constexpr uint64_t kMinS = uint64_t(1) << 63; // -2^63
constexpr uint64_t kMaxS = kMinS - 1;         // 2^63 - 1
constexpr uint64_t kAll = UINT64_MAX;         // -1, or 2^64 - 1

uint64_t S(int64_t v)
{
    return (uint64_t)v;
}

TEST(ConstIntValTest, WidthChanges)
{
    enum Fn { SEXT, ZEXT, TRUNC };
    struct Case {
        Fn fn;
        uint64_t v;
        int size;
        uint64_t expect;
    };
    const Case cases[] = {
        {SEXT, 0x80, 8, S(-128)},
        {SEXT, 0x7F, 8, 0x7F},
        {SEXT, 0x1, 1, kAll},
        {SEXT, 0xFFFF0000FFFFFFFFull, 32, kAll},
        {SEXT, 0x4000000000000000ull, 63, 0xC000000000000000ull},
        {SEXT, 0x80, 0, 0x80},
        {SEXT, kMinS, 64, kMinS},
        {SEXT, 0x80, 128, 0x80},
        {SEXT, 0x80, -8, 0x80},
        {ZEXT, kAll, 8, 255},
        {ZEXT, kAll, 1, 1},
        {ZEXT, kAll, 63, kMaxS},
        {ZEXT, kAll, 64, kAll},
        {ZEXT, kAll, 0, kAll},
        {ZEXT, kAll, 128, kAll},
        // Sizes are taken modulo 64.
        {ZEXT, kAll, 96, 0xFFFFFFFFull},
        {TRUNC, 0x1FF, 8, 0xFF},
        {TRUNC, kAll, 63, kMaxS},
        {TRUNC, 0x123456789ull, 64, 0x123456789ull},
        {TRUNC, 0x123456789ull, 0, 0x123456789ull},
        {TRUNC, 0x123456789ull, 100, 0x123456789ull},
        {TRUNC, 0x123456789ull, -4, 0x123456789ull},
    };
    for (const Case& c : cases) {
        uint64_t got = c.fn == SEXT   ? const_SignExtendIntVal(c.v, c.size)
                       : c.fn == ZEXT ? const_ZeroExtendIntVal(c.v, c.size)
                                      : const_TruncateIntVal(c.v, c.size);
        EXPECT_EQ(got, c.expect) << "fn " << c.fn << " v 0x" << std::hex << c.v << std::dec
                                 << " size " << c.size;
    }
}

TEST(ConstIntValTest, ValueExtractionFlagsWhatDoesNotFit)
{
    struct Case {
        uint64_t v;
        unsigned int isSigned;
        unsigned int signedOv;   // const_GetValueOfIntVal
        unsigned int unsignedOv; // const_GetUnsignedValueOfIntVal
    };
    const Case cases[] = {
        {0, 0, 0, 0},     {0, 1, 0, 0},     {kMaxS, 0, 0, 0}, {kMaxS, 1, 0, 0},
        {kMinS, 0, 1, 0}, {kMinS, 1, 0, 1}, {kAll, 0, 1, 0},  {kAll, 1, 0, 1},
    };
    for (const Case& c : cases) {
        unsigned int ov = 7;
        EXPECT_EQ(const_GetValueOfIntVal(c.v, c.isSigned, &ov), (int64_t)c.v);
        EXPECT_EQ(ov, c.signedOv) << std::hex << c.v << " signed " << c.isSigned;
        ov = 7;
        EXPECT_EQ(const_GetUnsignedValueOfIntVal(c.v, c.isSigned, &ov), c.v);
        EXPECT_EQ(ov, c.unsignedOv) << std::hex << c.v << " signed " << c.isSigned;
    }
}

TEST(ConstIntValTest, ShiftLeftReportsLostBits)
{
    struct Case {
        uint64_t v;
        int count;
        uint64_t expect;
        unsigned int lost;
    };
    const Case cases[] = {
        {1, 63, kMinS, 0},
        {3, 63, kMinS, 1},
        {5, 0, 5, 0},
        {kAll, 0, kAll, 0},
        {0xFF, 56, 0xFF00000000000000ull, 0},
        {0x1FF, 56, 0xFF00000000000000ull, 1},
        {kMinS, 1, 0, 1},
        // Counts are taken modulo 64; a count of 64 keeps v and loses every set bit.
        {1, 65, 2, 0},
        {5, 64, 5, 1},
        {0, 64, 0, 0},
    };
    for (const Case& c : cases) {
        unsigned int lost = 7;
        EXPECT_EQ(const_ShiftLeftIntVal(c.v, c.count, &lost), c.expect)
            << std::hex << c.v << " << " << std::dec << c.count;
        EXPECT_EQ(lost, c.lost) << std::hex << c.v << " << " << std::dec << c.count;
    }
}

TEST(ConstIntValTest, ShiftRightBySignedness)
{
    struct Case {
        uint64_t v;
        int count;
        unsigned int isSigned;
        uint64_t expect;
    };
    const Case cases[] = {
        {S(-8), 1, 1, S(-4)}, {S(-8), 1, 0, kMinS - 4}, {8, 1, 1, 4},         {kMinS, 63, 1, kAll},
        {kMinS, 63, 0, 1},    {S(-8), 65, 1, S(-4)},    {S(-8), 0, 0, S(-8)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(const_ShiftRightIntVal(c.v, c.count, c.isSigned), c.expect)
            << std::hex << c.v << " >> " << std::dec << c.count << " signed " << c.isSigned;
    }
}

enum Op { ADD, SUB, MUL, DIV, REM };

uint64_t Plain(Op op, uint64_t a, uint64_t b, unsigned int isSigned)
{
    switch (op) {
    case ADD:
        return const_AddIntVals(a, b);
    case SUB:
        return const_SubIntVals(a, b);
    case MUL:
        return const_MulIntVals(a, b);
    case DIV:
        return const_DivIntVals(a, b, isSigned);
    default:
        return const_RemIntVals(a, b, isSigned);
    }
}

uint64_t WithOv(Op op, uint64_t a, uint64_t b, unsigned int isSigned, unsigned int* ov)
{
    switch (op) {
    case ADD:
        return const_AddIntValsOv(a, b, isSigned, ov);
    case SUB:
        return const_SubIntValsOv(a, b, isSigned, ov);
    case MUL:
        return const_MulIntValsOv(a, b, isSigned, ov);
    case DIV:
        return const_DivIntValsOv(a, b, isSigned, ov);
    default:
        return const_RemIntValsOv(a, b, isSigned, ov);
    }
}

TEST(ConstIntValTest, ArithmeticAtTheEdges)
{
    struct Case {
        Op op;
        uint64_t a, b;
        unsigned int isSigned;
        uint64_t expect;
        unsigned int ov;
    };
    const Case cases[] = {
        {ADD, kMaxS, 1, 1, kMinS, 1},
        {ADD, kMaxS, 1, 0, kMinS, 0},
        {ADD, kAll, 1, 0, 0, 1},
        {ADD, kAll, 1, 1, 0, 0},
        {ADD, kMinS, kAll, 1, kMaxS, 1},
        {ADD, kMinS, kMinS, 0, 0, 1},
        {ADD, kMaxS, S(-1), 1, kMaxS - 1, 0},
        {SUB, kMinS, 1, 1, kMaxS, 1},
        {SUB, 0, kMinS, 1, kMinS, 1},
        {SUB, S(-1), kMinS, 1, kMaxS, 0},
        {SUB, kMaxS, S(-1), 1, kMinS, 1},
        {SUB, 0, 1, 0, kAll, 1},
        {SUB, 0, 1, 1, kAll, 0},
        {SUB, 5, 5, 0, 0, 0},
        {MUL, uint64_t(1) << 62, 2, 1, kMinS, 1},
        {MUL, uint64_t(1) << 62, 1, 1, uint64_t(1) << 62, 0},
        {MUL, S(-1), kMinS, 1, kMinS, 1},
        {MUL, kMinS, S(-1), 1, kMinS, 1},
        {MUL, kMinS, 1, 1, kMinS, 0},
        {MUL, uint64_t(1) << 62, S(-2), 1, kMinS, 0},
        {MUL, S(-(int64_t(1) << 62)) - 1, 2, 1, kMaxS - 1, 1},
        {MUL, uint64_t(1) << 32, uint64_t(1) << 32, 0, 0, 1},
        {MUL, uint64_t(1) << 32, (uint64_t(1) << 32) - 1, 0, kAll - 0xFFFFFFFFull, 0},
        {MUL, kAll, 0, 0, 0, 0},
        {MUL, kAll, kAll, 1, 1, 0},
        {DIV, 7, 0, 0, 0, 1},
        {DIV, 7, 0, 1, 0, 1},
        {DIV, kMinS, S(-1), 1, kMinS, 1},
        {DIV, kMinS, S(-1), 0, 0, 0},
        {DIV, S(-7), 2, 1, S(-3), 0},
        {DIV, S(-7), 2, 0, (kAll - 6) / 2, 0},
        {DIV, kAll, kAll, 0, 1, 0},
        {REM, S(-7), 2, 1, S(-1), 0},
        {REM, 7, S(-2), 1, 1, 0},
        {REM, 5, S(-1), 1, 0, 0},
        {REM, kMinS, S(-1), 1, 0, 0},
        {REM, 5, kAll, 0, 5, 0},
        {REM, 7, 0, 0, 0, 1},
        {REM, 7, 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        unsigned int ov = 7;
        EXPECT_EQ(WithOv(c.op, c.a, c.b, c.isSigned, &ov), c.expect)
            << "op " << c.op << " 0x" << std::hex << c.a << ", 0x" << c.b << " signed "
            << c.isSigned;
        EXPECT_EQ(ov, c.ov) << "op " << c.op << " 0x" << std::hex << c.a << ", 0x" << c.b
                            << " signed " << c.isSigned;
        EXPECT_EQ(Plain(c.op, c.a, c.b, c.isSigned), c.expect) << "op " << c.op;
    }
}

// Every pair of edge values against the compiler's own overflow checks.
TEST(ConstIntValTest, OverflowFlagsMatchExactArithmetic)
{
    const uint64_t edges[] = {0,
                              1,
                              2,
                              3,
                              S(-1),
                              S(-2),
                              S(-3),
                              kMaxS,
                              kMaxS - 1,
                              kMinS,
                              kMinS + 1,
                              kAll - 1,
                              1u << 31,
                              S(-(int64_t(1) << 31)),
                              uint64_t(1) << 32,
                              (uint64_t(1) << 32) + 1,
                              0xFFFFFFFFull,
                              3037000499ull,
                              3037000500ull,
                              S(-3037000500LL),
                              0x5555555555555555ull};
    for (uint64_t a : edges) {
        for (uint64_t b : edges) {
            int64_t sr;
            uint64_t ur;
            unsigned int ov;
            const_AddIntValsOv(a, b, 1, &ov);
            EXPECT_EQ(ov, (unsigned)__builtin_add_overflow((int64_t)a, (int64_t)b, &sr));
            const_AddIntValsOv(a, b, 0, &ov);
            EXPECT_EQ(ov, (unsigned)__builtin_add_overflow(a, b, &ur));
            const_SubIntValsOv(a, b, 1, &ov);
            EXPECT_EQ(ov, (unsigned)__builtin_sub_overflow((int64_t)a, (int64_t)b, &sr));
            const_SubIntValsOv(a, b, 0, &ov);
            EXPECT_EQ(ov, (unsigned)__builtin_sub_overflow(a, b, &ur));
            EXPECT_EQ(const_MulIntValsOv(a, b, 1, &ov), a * b);
            EXPECT_EQ(ov, (unsigned)__builtin_mul_overflow((int64_t)a, (int64_t)b, &sr))
                << std::hex << a << " * " << b;
            const_MulIntValsOv(a, b, 0, &ov);
            EXPECT_EQ(ov, (unsigned)__builtin_mul_overflow(a, b, &ur))
                << std::hex << a << " * " << b;
        }
    }
}

TEST(ConstIntValTest, NegationAndAbsoluteValue)
{
    struct Case {
        uint64_t v;
        uint64_t neg;
        unsigned int ov;
        uint64_t abs;
    };
    const Case cases[] = {
        {0, 0, 0, 0},
        {1, kAll, 0, 1},
        {kAll, 1, 0, 1},
        {kMaxS, kMinS + 1, 0, kMaxS},
        {kMinS + 1, kMaxS, 0, kMaxS},
        {kMinS, kMinS, 1, kMinS},
    };
    for (const Case& c : cases) {
        unsigned int ov = 7;
        EXPECT_EQ(const_NegIntVal(c.v), c.neg);
        EXPECT_EQ(const_NegIntValOv(c.v, &ov), c.neg);
        EXPECT_EQ(ov, c.ov) << std::hex << c.v;
        EXPECT_EQ(const_AbsIntVal(c.v), c.abs) << std::hex << c.v;
    }
}

TEST(ConstIntValTest, ThreeWayCompare)
{
    EXPECT_EQ(const_CmpIntVals(kAll, 0, 1), -1);
    EXPECT_EQ(const_CmpIntVals(kAll, 0, 0), 1);
    EXPECT_EQ(const_CmpIntVals(kMinS, kMaxS, 1), -1);
    EXPECT_EQ(const_CmpIntVals(kMinS, kMaxS, 0), 1);
    EXPECT_EQ(const_CmpIntVals(kMinS, kMinS, 1), 0);
}

TEST(ConstIntValTest, RelationCodes)
{
    struct Case {
        int code;
        uint64_t a;
        int sizeA;
        uint64_t b;
        int sizeB;
        unsigned int holds;
    };
    const Case cases[] = {
        {35, 0xFF, 8, 0, 8, 1},     // -1 < 0 once extended
        {28, 0xFF, 8, 0, 8, 0},     // 255 < 0 unsigned
        {33, 0x80, 8, 0x7F, 8, 0},  // -128 > 127
        {33, 0x7F, 8, 0x80, 16, 0}, // 127 > 128: b keeps its sign at its own size
        {33, 0x7F, 8, 0x80, 8, 1},  // 127 > -128
        {34, 0xFF, 8, kAll, 64, 1}, // -1 >= -1
        {36, 0xFF, 8, kAll, 64, 1}, {35, 0xFF, 8, kAll, 64, 0},
        {26, kAll, 64, 0, 64, 1},   {27, 5, 64, 5, 64, 1},
        {29, 6, 64, 5, 64, 0},      {29, 0xFF, 8, kAll, 64, 1}, // unsigned codes do not extend
        {30, 0xFF, 8, kAll, 64, 0}, {30, 7, 8, 7, 32, 1},
        {32, 7, 8, 8, 8, 1},        {31, 0xF0, 8, 0x0F, 8, 1},
        {31, 0xF0, 8, 0x10, 8, 0},  {37, kMinS, 64, kAll, 64, 1}, // AND negative
        {37, 0xF0, 8, 0x0F, 8, 1},                                // AND zero
        {37, 0xF0, 8, 0x10, 8, 0},                                // AND positive
        {37, 0x80, 8, 0x80, 8, 0},                                // no extension: 0x80 is positive
    };
    for (const Case& c : cases) {
        EXPECT_EQ(const_CompareIntVals(c.code, c.a, c.sizeA, c.b, c.sizeB), c.holds)
            << "code " << c.code << " 0x" << std::hex << c.a << ", 0x" << c.b;
    }
}

TEST(ConstIntValDeathTest, UnknownRelationCodeIsInternalError)
{
    for (int code : {25, 38, 0, -1}) {
        EXPECT_EXIT(const_CompareIntVals(code, 1, 64, 2, 64), testing::ExitedWithCode(1),
                    "internal compiler error: unknown integer relation code")
            << code;
    }
}

TEST(ConstIntValTest, Parity)
{
    const std::pair<uint64_t, unsigned int> cases[] = {
        {0, 1}, {1, 0}, {3, 1}, {kMinS, 0}, {kAll, 1}, {kMaxS, 0}, {kMinS | 1, 1},
    };
    for (const auto& [v, even] : cases) {
        EXPECT_EQ(const_ParityIntBinary(v), even) << std::hex << v;
    }
}

TEST(ConstIntValTest, GreatestCommonDivisor)
{
    struct Case {
        uint64_t a, b;
        unsigned int isSigned;
        uint64_t gcd, aAfter, bAfter;
    };
    const Case cases[] = {
        {S(-12), 18, 1, 6, 12, 18},
        {18, S(-12), 1, 6, 18, 12},
        {S(-12), 18, 0, 2, S(-12), 18}, // 2^64 - 12 read unsigned
        {0, 0, 1, 0, 0, 0},
        {7, 0, 0, 7, 7, 0},
        {0, S(-7), 1, 7, 0, 7},
        {kMinS, 6, 1, 2, kMinS, 6},
        {kMinS, kMinS, 1, kMinS, kMinS, kMinS},
        {kAll, kAll - 1, 0, 1, kAll, kAll - 1},
        {1071, 462, 0, 21, 1071, 462},
    };
    for (const Case& c : cases) {
        uint64_t a = c.a, b = c.b, out = 12345;
        EXPECT_EQ(const_GCDConstIntBinary(&a, &b, c.isSigned, &out), 1u);
        EXPECT_EQ(out, c.gcd) << std::hex << c.a << ", " << c.b;
        EXPECT_EQ(a, c.aAfter);
        EXPECT_EQ(b, c.bAfter);
    }
}

TEST(ConstIntValTest, PowerOfTwo)
{
    for (int i = 0; i < 256; i++) {
        bool power = i != 0 && (i & (i - 1)) == 0;
        EXPECT_EQ(const_Power2Array[i], power ? __builtin_ctz(i) : 255) << i;
    }
    struct Case {
        uint64_t v;
        int bytes;
        unsigned int is;
        uint64_t log2;
    };
    const Case cases[] = {
        {0x0000000000010000ull, 8, 1, 16},
        {0x0101, 8, 0, 0},
        {0x03, 8, 0, 0},
        {0, 8, 0, 0},
        {1, 1, 1, 0},
        {kMinS, 8, 1, 63},
        {0x80, 1, 1, 7},
        {0x100, 1, 0, 0},                 // the set bit lies above the bytes looked at
        {0x0100000000000001ull, 1, 1, 0}, // bytes above the count are ignored
        {4, 0, 0, 0},
        {4, -3, 0, 0},
        {kMinS, 16, 1, 63}, // 128-bit sizes look at the eight bytes of the value
        {kAll, 8, 0, 0},
    };
    for (const Case& c : cases) {
        uint64_t log2 = 99;
        EXPECT_EQ(const_IsIntValPower2(&c.v, c.bytes, &log2), c.is)
            << std::hex << c.v << std::dec << " over " << c.bytes;
        if (c.is != 0) {
            EXPECT_EQ(log2, c.log2) << std::hex << c.v;
        }
    }
}

TEST(ConstIntValTest, BytesToValueMostSignificantFirst)
{
    const unsigned char bytes[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0xFA};
    struct Case {
        int size;
        uint64_t expect;
    };
    const Case cases[] = {
        {0, 0},
        {7, 0},
        {8, 0x01},
        {15, 0x01},
        {32, 0x01020304},
        {64, 0x0102030405060708ull},
        {80, 0x03040506070809FAull},
    };
    for (const Case& c : cases) {
        uint64_t out = 12345;
        const_ArrayToIntBinary(bytes, c.size, &out);
        EXPECT_EQ(out, c.expect) << c.size;
    }
}

} // namespace
