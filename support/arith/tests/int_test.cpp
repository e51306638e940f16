// Arbitrary-width integers: construction and access, counts, wrapping arithmetic, Knuth's
// division, shifts, width changes and comparisons, checked against the host's 128-bit integers.
#include "support/arith/int.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

namespace {

typedef unsigned __int128 U128;
typedef __int128 S128;

constexpr U128 kAll = ~(U128)0;

constexpr U128 Big(uint64_t hi, uint64_t lo)
{
    return ((U128)hi << 64) | lo;
}

U128 Mask(uint32_t w)
{
    return w >= 128 ? kAll : ((U128)1 << w) - 1;
}

S128 SignExtend(U128 v, uint32_t w)
{
    if (w >= 128) return (S128)v;
    U128 sign = (U128)1 << (w - 1);
    v &= Mask(w);
    return (S128)((v ^ sign) - sign);
}

std::string Hex(U128 v)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%016llx%016llx", (unsigned long long)(v >> 64),
                  (unsigned long long)v);
    return buf;
}

// A record built directly, without the module, so the tests do not lean on int_MakeHost.
int_Int_t Make(uint32_t w, U128 v)
{
    int_Int_t r;
    r.width = w;
    v &= Mask(w);
    for (int k = 0; k < 4; k++)
        r.val[k] = (uint32_t)(v >> (32 * k));
    return r;
}

U128 Value(const int_Int_t& r)
{
    U128 v = 0;
    for (int k = 3; k >= 0; k--)
        v = (v << 32) | r.val[k];
    return v;
}

// The width, the value, and nothing set above the width.
::testing::AssertionResult IsInt(const int_Int_t& r, uint32_t w, U128 v)
{
    v &= Mask(w);
    if (r.width != w)
        return ::testing::AssertionFailure() << "width " << r.width << ", expected " << w;
    if (Value(r) != v)
        return ::testing::AssertionFailure() << Hex(Value(r)) << ", expected " << Hex(v);
    return ::testing::AssertionSuccess();
}

TEST(IntTest, Construction)
{
    int_Int_t r;
    int_MakeHost(128, UINT64_MAX, &r);
    EXPECT_TRUE(IsInt(r, 128, UINT64_MAX));
    int_MakeHost(8, 0x1FF, &r);
    EXPECT_TRUE(IsInt(r, 8, 0xFF));
    int_MakeHost(40, 0xFFFFFFFFFFull, &r);
    EXPECT_TRUE(IsInt(r, 40, 0xFFFFFFFFFFull));
    int_MakeHost(33, 0x3FFFFFFFFull, &r);
    EXPECT_TRUE(IsInt(r, 33, 0x1FFFFFFFFull));

    struct Case {
        uint32_t w;
        U128 min, max;
    };
    const Case cases[] = {
        {1, 1, 0},
        {8, 0x80, 0x7F},
        {32, 0x80000000u, 0x7FFFFFFFu},
        {33, 0x100000000ull, 0xFFFFFFFFull},
        {64, Big(0, 1ull << 63), Big(0, (1ull << 63) - 1)},
        {100, (U128)1 << 99, ((U128)1 << 99) - 1},
        {128, (U128)1 << 127, ((U128)1 << 127) - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        int_MakeIntMin(c.w, &r);
        EXPECT_TRUE(IsInt(r, c.w, c.min));
        EXPECT_TRUE(int_IsMinSigned(&r));
        int_MakeIntMax(c.w, &r);
        EXPECT_TRUE(IsInt(r, c.w, c.max));
        EXPECT_TRUE(int_IsMaxSigned(&r));
        int_MakeAllOnes(c.w, &r);
        EXPECT_TRUE(IsInt(r, c.w, kAll));
        EXPECT_TRUE(int_IsAllOnes(&r));
    }

    // A copy clears bits that a hand-made record left above the width.
    int_Int_t dirty = Make(12, 0x123);
    dirty.val[0] |= 0xF000;
    dirty.val[2] = 7;
    int_Copy(&dirty, &r);
    EXPECT_TRUE(IsInt(r, 12, 0x123));
}

TEST(IntTest, Access)
{
    struct Case {
        uint32_t w;
        U128 v;
        int64_t sext;
        uint64_t zext;
    };
    const Case cases[] = {
        {8, 0x80, -128, 0x80},
        {8, 0x7F, 127, 0x7F},
        {1, 1, -1, 1},
        {32, 0xFFFFFFFFu, -1, 0xFFFFFFFFu},
        {40, 0x8000000001ull, (int64_t)0xFFFFFF8000000001ull, 0x8000000001ull},
        {64, UINT64_MAX, -1, UINT64_MAX},
        {128, Big(1, 5), 5, 5},
        {128, Big(5, 1ull << 63), INT64_MIN, 1ull << 63},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Hex(c.v));
        int_Int_t a = Make(c.w, c.v);
        EXPECT_EQ(int_GetSExtValue(&a), c.sext);
        EXPECT_EQ(int_GetZExtValue(&a), c.zext);
        EXPECT_EQ(int_GetWidth(&a), c.w);
    }

    // The big-endian image of width/8 bytes.
    int_Int_t a = Make(128, Big(0x0011223344556677ull, 0x8899AABBCCDDEEFFull));
    const unsigned char* raw = int_GetRawData(&a);
    for (int i = 0; i < 16; i++)
        EXPECT_EQ(raw[i], (unsigned char)(0x11 * i)) << i;
    a = Make(24, 0xABCDEF);
    raw = int_GetRawData(&a);
    EXPECT_EQ(raw[0], 0xAB);
    EXPECT_EQ(raw[1], 0xCD);
    EXPECT_EQ(raw[2], 0xEF);
    a = Make(12, 0xABC);
    EXPECT_EQ(int_GetRawData(&a)[0], 0xBC);

    a = Make(128, Big(0x4444444433333333ull, 0x2222222211111111ull));
    EXPECT_EQ(int_GetHostValue(&a, 0), 0x2222222211111111ull);
    EXPECT_EQ(int_GetHostValue(&a, 3), 0x2222222211111111ull);
    EXPECT_EQ(int_GetHostValue(&a, 4), 0x3333333322222222ull);
    EXPECT_EQ(int_GetHostValue(&a, 8), 0x4444444433333333ull);
    // The top word has no word above it inside the record.
    EXPECT_EQ(int_GetHostValue(&a, 12), 0x44444444ull);
    EXPECT_EQ(int_GetHostValue(&a, 16), 0u);

    a = Make(100, 0);
    int_SetBit(&a, 99);
    int_SetBit(&a, 32);
    int_SetBit(&a, 0);
    EXPECT_TRUE(IsInt(a, 100, ((U128)1 << 99) | ((U128)1 << 32) | 1));
    EXPECT_EQ(int_GetBit(&a, 99), 1u);
    EXPECT_EQ(int_GetBit(&a, 98), 0u);
    EXPECT_EQ(int_GetBit(&a, 32), 1u);

    int_Int_t one = Make(8, 1);
    EXPECT_EQ(int_GetHashCode(&one), 0x41c64a7164e6dull);
    int_Int_t two = Make(40, Big(0, 0x12FFFFFFFFull));
    EXPECT_EQ(int_GetHashCode(&two), 0xe40e7857fcd67c7cull);
    // The width takes part: the same bits of another width hash differently.
    int_Int_t wide = Make(9, 1);
    EXPECT_NE(int_GetHashCode(&one), int_GetHashCode(&wide));
}

TEST(IntTest, Counts)
{
    struct Case {
        uint32_t w;
        U128 v;
        uint32_t lz, lo, tz, to, pop, minU, minS;
    };
    const Case cases[] = {
        {8, 0, 8, 0, 8, 0, 0, 0, 1},
        {8, 0xFF, 0, 8, 0, 8, 8, 8, 1},
        {8, 0x80, 0, 1, 7, 0, 1, 8, 8},
        {16, 0xFF80, 0, 9, 7, 0, 9, 16, 8},
        {128, (U128)-128, 0, 121, 7, 0, 121, 128, 8},
        {40, 1, 39, 0, 0, 1, 1, 1, 2},
        {40, 0, 40, 0, 40, 0, 0, 0, 1},
        {40, Mask(40), 0, 40, 0, 40, 40, 40, 1},
        {40, 0x7FFFFFFFFFull, 1, 0, 0, 39, 39, 39, 40},
        {33, (U128)1 << 32, 0, 1, 32, 0, 1, 33, 33},
        {64, 0xFFFFFFFF00000000ull, 0, 32, 32, 0, 32, 64, 33},
        {65, 0x100000000ull, 32, 0, 32, 0, 1, 33, 34},
        {128, 0, 128, 0, 128, 0, 0, 0, 1},
        {128, kAll, 0, 128, 0, 128, 128, 128, 1},
        {128, Big(0, 1), 127, 0, 0, 1, 1, 1, 2},
        {96, Big(0xFFFFFFFFull, 0xFFFFFFFF00000001ull), 0, 64, 0, 1, 65, 96, 33},
        {1, 1, 0, 1, 0, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + ":" + Hex(c.v));
        int_Int_t a = Make(c.w, c.v);
        EXPECT_EQ(int_CountLeadingZeros(&a), c.lz);
        EXPECT_EQ(int_CountLeadingOnes(&a), c.lo);
        EXPECT_EQ(int_CountTrailingZeros(&a), c.tz);
        EXPECT_EQ(int_CountTrailingOnes(&a), c.to);
        EXPECT_EQ(int_CountPopulation(&a), c.pop);
        EXPECT_EQ(int_GetMinUnsignedBits(&a), c.minU);
        EXPECT_EQ(int_GetMinSignedBits(&a), c.minS);
    }
}

TEST(IntTest, ReverseBits)
{
    EXPECT_EQ(vusko_BitReverseTable[1], 0x80);
    EXPECT_EQ(vusko_BitReverseTable[2], 0x40);
    EXPECT_EQ(vusko_BitReverseTable[3], 0xC0);
    for (int i = 0; i < 256; i++)
        EXPECT_EQ(vusko_BitReverseTable[vusko_BitReverseTable[i]], i);

    struct Case {
        uint32_t w;
        U128 v, expect;
    };
    const Case cases[] = {
        {8, 1, 0x80},
        {40, 1, (U128)1 << 39},
        {40, 0x8000000003ull, 0xC000000001ull},
        {32, 0x12345678u, 0x1E6A2C48u},
        {1, 1, 1},
        {128, 1, (U128)1 << 127},
        {100, Big(0x123456789ull, 0xABCDEF0011223344ull), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + ":" + Hex(c.v));
        U128 expect = c.expect;
        if (c.w == 100) {
            expect = 0;
            for (uint32_t j = 0; j < 100; j++)
                expect |= ((c.v >> (99 - j)) & 1) << j;
        }
        int_Int_t a = Make(c.w, c.v), r;
        int_ReverseBits(&a, &r);
        EXPECT_TRUE(IsInt(r, c.w, expect));
    }
}

enum Op { ADD, SUB, MUL, UDIV, UREM, SDIV, SREM, AND, OR, XOR, SLL, SRL, SRA };

void Apply(Op op, const int_Int_t* a, const int_Int_t* b, int_Int_t* r)
{
    uint32_t count = (uint32_t)int_GetZExtValue(b);
    switch (op) {
    case ADD:
        return int_Add(a, b, r);
    case SUB:
        return int_Sub(a, b, r);
    case MUL:
        return int_Mul(a, b, r);
    case UDIV:
        return int_UDiv(a, b, r);
    case UREM:
        return int_URem(a, b, r);
    case SDIV:
        return int_SDiv(a, b, r);
    case SREM:
        return int_SRem(a, b, r);
    case AND:
        return int_And(a, b, r);
    case OR:
        return int_Or(a, b, r);
    case XOR:
        return int_Xor(a, b, r);
    case SLL:
        return int_Sll(a, count, r);
    case SRL:
        return int_Srl(a, count, r);
    case SRA:
        return int_Sra(a, count, r);
    }
}

// The expected result of op on w-bit operands, from the host's 128-bit arithmetic.
U128 Reference(Op op, uint32_t w, U128 a, U128 b)
{
    a &= Mask(w);
    b &= Mask(w);
    S128 sa = SignExtend(a, w), sb = SignExtend(b, w);
    // Signed division on magnitudes, so that the smallest 128-bit value does not overflow.
    U128 ma = sa < 0 ? (U128)0 - a : a, mb = sb < 0 ? (U128)0 - b : b;
    ma &= Mask(w);
    mb &= Mask(w);
    U128 r = 0;
    switch (op) {
    case ADD:
        r = a + b;
        break;
    case SUB:
        r = a - b;
        break;
    case MUL:
        r = a * b;
        break;
    case UDIV:
        r = a / b;
        break;
    case UREM:
        r = a % b;
        break;
    case SDIV:
        r = ((sa < 0) != (sb < 0)) ? (U128)0 - ma / mb : ma / mb;
        break;
    case SREM:
        r = sa < 0 ? (U128)0 - ma % mb : ma % mb;
        break;
    case AND:
        r = a & b;
        break;
    case OR:
        r = a | b;
        break;
    case XOR:
        r = a ^ b;
        break;
    case SLL:
        r = a << (uint32_t)b;
        break;
    case SRL:
        r = a >> (uint32_t)b;
        break;
    case SRA:
        r = (U128)(sa >> (uint32_t)b);
        break;
    }
    return r & Mask(w);
}

const char* OpName(Op op)
{
    static const char* const names[] = {"add", "sub", "mul", "udiv", "urem", "sdiv", "srem",
                                        "and", "or",  "xor", "sll",  "srl",  "sra"};
    return names[op];
}

TEST(IntTest, ArithmeticEdgeCases)
{
    struct Case {
        Op op;
        uint32_t w;
        U128 a, b, expect;
    };
    const U128 m8 = 0x80;
    const Case cases[] = {
        {ADD, 8, 0xFF, 1, 0},
        {ADD, 128, kAll, 1, 0},
        {ADD, 64, UINT64_MAX, 1, 0},
        {ADD, 96, 0xFFFFFFFFFFFFFFFFull, 1, Big(1, 0)},
        {SUB, 8, 0, 1, 0xFF},
        {SUB, 128, Big(1, 0), 1, Big(0, UINT64_MAX)},
        {MUL, 8, 0x10, 0x10, 0},
        {MUL, 128, Big(0, UINT64_MAX), Big(0, UINT64_MAX), Big(UINT64_MAX - 1, 1)},
        {MUL, 128, kAll, kAll, 1},
        {UDIV, 32, 0, 7, 0},
        {UREM, 32, 0, 7, 0},
        {UDIV, 100, Big(0x123, 45), 1, Big(0x123, 45)},
        {UREM, 100, Big(0x123, 45), 1, 0},
        {UDIV, 100, Big(0x123, 45), Big(0x123, 45), 1},
        {UREM, 100, Big(0x123, 45), Big(0x123, 45), 0},
        {UDIV, 100, Big(0x122, 45), Big(0x123, 45), 0},
        {UREM, 100, Big(0x122, 45), Big(0x123, 45), Big(0x122, 45)},
        {UDIV, 128, kAll, 0x10000, Big(0xFFFFFFFFFFFFull, UINT64_MAX)},
        {UREM, 128, kAll, 0x10000, 0xFFFF},
        {SDIV, 32, (U128)-7, 2, (U128)-3},
        {SREM, 32, (U128)-7, 2, (U128)-1},
        {SDIV, 32, 7, (U128)-2, (U128)-3},
        {SREM, 32, 7, (U128)-2, 1},
        {SDIV, 8, m8, 0xFF, m8},
        {SREM, 8, m8, 0xFF, 0},
        {SDIV, 128, (U128)1 << 127, kAll, (U128)1 << 127},
        {SREM, 128, (U128)1 << 127, kAll, 0},
        {SRA, 8, m8, 7, 0xFF},
        {SRA, 40, Mask(40), 12, Mask(40)},
        {SRA, 100, (U128)1 << 99, 67, Mask(100) & ~Mask(32)},
        {SRL, 100, (U128)1 << 99, 67, (U128)1 << 32},
        {SLL, 100, 3, 99, (U128)1 << 99},
        {SLL, 128, kAll, 64, Big(UINT64_MAX, 0)},
        {SRL, 128, kAll, 96, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(OpName(c.op)) + " " + std::to_string(c.w) + " " + Hex(c.a) + " " +
                     Hex(c.b));
        int_Int_t a = Make(c.w, c.a), b = Make(c.w, c.b), r;
        Apply(c.op, &a, &b, &r);
        EXPECT_TRUE(IsInt(r, c.w, c.expect));
        EXPECT_EQ(Reference(c.op, c.w, c.a, c.b), c.expect & Mask(c.w));
    }
}

TEST(IntTest, NegateAbsIncrDecr)
{
    struct Case {
        uint32_t w;
        U128 v, neg, abs;
    };
    const Case cases[] = {
        {8, 1, 0xFF, 1},
        {8, 0x80, 0x80, 0x80},
        {8, 0, 0, 0},
        {40, Mask(40), 1, 1},
        {128, (U128)1 << 127, (U128)1 << 127, (U128)1 << 127},
        {128, Big(0, 1), kAll, 1},
        {65, (U128)1 << 64, (U128)1 << 64, (U128)1 << 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + ":" + Hex(c.v));
        int_Int_t a = Make(c.w, c.v), r;
        int_Negate(&a, &r);
        EXPECT_TRUE(IsInt(r, c.w, c.neg));
        int_Abs(&a, &r);
        EXPECT_TRUE(IsInt(r, c.w, c.abs));
        r = a;
        int_Incr(&r);
        EXPECT_TRUE(IsInt(r, c.w, c.v + 1));
        r = a;
        int_Decr(&r);
        EXPECT_TRUE(IsInt(r, c.w, c.v - 1));
    }
}

// Quotient and remainder pairs from the literature that need Algorithm D's rarer steps
// (the estimate corrected twice, the add-back), and 128-by-64 divisions.
TEST(IntTest, KnuthDivision)
{
    struct Case {
        U128 a, b;
    };
    const Case cases[] = {
        {Big(0x7FFFFFFF80000000ull, 0), Big(0x80000000ull, 1)},
        {Big(0x7FFFFFFF80000000ull, 0), Big(0, 0x8000000000000001ull)},
        {Big(0x80000000ull, 3), Big(0x20000000ull, 1)},
        {Big(0x8000ull, 3), Big(0x2000ull, 1)},
        {Big(0x8000000000000000ull, 0), Big(0, 0x8000000000000001ull)},
        {Big(0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFF00000000ull), Big(0, 0xFFFFFFFF00000001ull)},
        {Big(0x0000FFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull), Big(0x0000FFFFFFFFull, 1)},
        {kAll, Big(0, UINT64_MAX)},
        {kAll, Big(1, 0)},
        {kAll, Big(0xFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull)},
        {Big(0x123456789ABCDEF0ull, 0x0FEDCBA987654321ull), Big(0, 0x1234567887654321ull)},
        {Big(0x8000000000000000ull, 0), Big(0x8000000000000000ull, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Hex(c.a) + " / " + Hex(c.b));
        int_Int_t a = Make(128, c.a), b = Make(128, c.b), q, r;
        int_UDivRem(&a, &b, &q, &r);
        EXPECT_TRUE(IsInt(q, 128, c.a / c.b));
        EXPECT_TRUE(IsInt(r, 128, c.a % c.b));
        EXPECT_LT(Value(r), c.b);
        EXPECT_EQ(Value(q) * c.b + Value(r), c.a);
    }
}

// Random operands of every shape (few or many significant words, runs of ones, the signed
// edges) at widths around the word boundaries, against the host's 128-bit results.
TEST(IntTest, RandomAgainstHost)
{
    std::mt19937_64 rng(20240613);
    auto operand = [&](uint32_t w) -> U128 {
        U128 v = Big(rng(), rng());
        switch (rng() % 8) {
        case 0:
            return v >> (rng() % 128);
        case 1:
            return ~(v >> (rng() % 128));
        case 2:
            return (U128)1 << (rng() % w);
        case 3:
            return ((U128)1 << (w - 1)) + (rng() % 3) - 1;
        case 4:
            return (v >> (rng() % 128)) | ((U128)1 << (w - 1));
        case 5:
            return (U128)(rng() % 4);
        default:
            return v;
        }
    };
    const uint32_t widths[] = {1, 5, 8, 31, 32, 33, 48, 63, 64, 65, 95, 96, 97, 120, 127, 128};
    const Op ops[] = {ADD, SUB, MUL, UDIV, UREM, SDIV, SREM, AND, OR, XOR, SLL, SRL, SRA};
    for (uint32_t w : widths) {
        for (int i = 0; i < 600; i++) {
            U128 x = operand(w) & Mask(w), y = operand(w) & Mask(w);
            for (Op op : ops) {
                U128 b = y;
                if (op == SLL || op == SRL || op == SRA)
                    b = rng() % w;
                else if ((op == UDIV || op == UREM || op == SDIV || op == SREM) && y == 0)
                    continue;
                int_Int_t a = Make(w, x), bb = Make(w, b), r;
                Apply(op, &a, &bb, &r);
                ASSERT_TRUE(IsInt(r, w, Reference(op, w, x, b)))
                    << OpName(op) << " " << w << " " << Hex(x) << " " << Hex(b);
            }
            int_Int_t a = Make(w, x), b = Make(w, y);
            S128 sx = SignExtend(x, w), sy = SignExtend(y, w);
            ASSERT_EQ(int_Compare(&a, &b, 0), x < y ? -1 : x > y ? 1 : 0);
            ASSERT_EQ(int_Compare(&a, &b, 1), sx < sy ? -1 : sx > sy ? 1 : 0);
            uint32_t lz = 0;
            while (lz < w && !((x >> (w - 1 - lz)) & 1))
                lz++;
            ASSERT_EQ(int_CountLeadingZeros(&a), lz) << w << " " << Hex(x);
            uint32_t tz = 0;
            while (tz < w && !((x >> tz) & 1))
                tz++;
            ASSERT_EQ(int_CountTrailingZeros(&a), tz) << w << " " << Hex(x);
        }
    }
}

TEST(IntTest, WidthChanges)
{
    enum Fn { SEXT, ZEXT, TRUNC };
    struct Case {
        Fn fn;
        uint32_t from;
        U128 v;
        uint32_t to;
        uint32_t expectW;
        U128 expect;
    };
    const Case cases[] = {
        {SEXT, 8, 0x80, 16, 16, 0xFF80},
        {SEXT, 8, 0x7F, 128, 128, 0x7F},
        {SEXT, 1, 1, 128, 128, kAll},
        {SEXT, 33, (U128)1 << 32, 100, 100, Mask(100) & ~Mask(32)},
        {SEXT, 64, 1ull << 63, 65, 65, (U128)3 << 63},
        {SEXT, 40, 0x8000000000ull, 200, 128, kAll & ~Mask(39)},
        {SEXT, 32, 0x80000000u, 32, 32, 0x80000000u},
        {ZEXT, 8, 0x80, 16, 16, 0x80},
        {ZEXT, 1, 1, 128, 128, 1},
        {ZEXT, 64, UINT64_MAX, 128, 128, UINT64_MAX},
        {TRUNC, 128, Big(0x55, 0x1234567890ull), 36, 36, 0x234567890ull},
        {TRUNC, 16, 0xFFFF, 1, 1, 1},
        {TRUNC, 100, Mask(100), 64, 64, UINT64_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + ":" + Hex(c.v) + " -> " + std::to_string(c.to));
        int_Int_t a = Make(c.from, c.v), r;
        switch (c.fn) {
        case SEXT:
            int_SExt(&a, c.to, &r);
            break;
        case ZEXT:
            int_ZExt(&a, c.to, &r);
            break;
        case TRUNC:
            int_Truncate(&a, c.to, &r);
            break;
        }
        EXPECT_TRUE(IsInt(r, c.expectW, c.expect));
    }
}

TEST(IntTest, Predicates)
{
    struct Case {
        uint32_t w;
        U128 v;
        unsigned neg, pos, zero, one, allOnes, minS, maxS, pow2;
    };
    const Case cases[] = {
        {8, 0, 0, 0, 1, 0, 0, 0, 0, 0},
        {8, 1, 0, 1, 0, 1, 0, 0, 0, 1},
        {8, 0xFF, 1, 0, 0, 0, 1, 0, 0, 0},
        {8, 0x80, 1, 0, 0, 0, 0, 1, 0, 1},
        {8, 0x7F, 0, 1, 0, 0, 0, 0, 1, 0},
        {1, 1, 1, 0, 0, 1, 1, 1, 0, 1},
        {1, 0, 0, 0, 1, 0, 0, 0, 1, 0},
        {128, Big(1, 0), 0, 1, 0, 0, 0, 0, 0, 1},
        {128, Big(0, 1) | Big(1, 0), 0, 1, 0, 0, 0, 0, 0, 0},
        {100, Mask(99), 0, 1, 0, 0, 0, 0, 1, 0},
        {100, Mask(100), 1, 0, 0, 0, 1, 0, 0, 0},
        {33, (U128)1 << 32, 1, 0, 0, 0, 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + ":" + Hex(c.v));
        int_Int_t a = Make(c.w, c.v);
        EXPECT_EQ(int_IsNegative(&a), c.neg);
        EXPECT_EQ(int_IsPositive(&a), c.pos);
        EXPECT_EQ(int_IsZero(&a), c.zero);
        EXPECT_EQ(int_IsOne(&a), c.one);
        EXPECT_EQ(int_IsAllOnes(&a), c.allOnes);
        EXPECT_EQ(int_IsMinSigned(&a), c.minS);
        EXPECT_EQ(int_IsMaxSigned(&a), c.maxS);
        EXPECT_EQ(int_IsPowerOf2(&a), c.pow2);
    }
}

TEST(IntTest, Comparisons)
{
    struct Case {
        uint32_t w;
        U128 a, b;
        int u, s; // -1, 0, 1
    };
    const Case cases[] = {
        {8, 0x80, 0x01, 1, -1},
        {8, 0x7F, 0x80, -1, 1},
        {8, 0xFF, 0xFE, 1, 1},
        {8, 5, 5, 0, 0},
        {128, (U128)1 << 127, 1, 1, -1},
        {128, Big(1, 0), Big(0, UINT64_MAX), 1, 1},
        {128, Big(2, 1), Big(2, 2), -1, -1},
        {40, Mask(40), 0, 1, -1},
        {96, Big(0x80000000ull, 0), Big(0x7FFFFFFFull, UINT64_MAX), 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + ":" + Hex(c.a) + " " + Hex(c.b));
        int_Int_t a = Make(c.w, c.a), b = Make(c.w, c.b);
        EXPECT_EQ(int_Compare(&a, &b, 0), c.u);
        EXPECT_EQ(int_Compare(&a, &b, 1), c.s);
        EXPECT_EQ(int_IsEQ(&a, &b), unsigned(c.u == 0));
        EXPECT_EQ(int_IsNE(&a, &b), unsigned(c.u != 0));
        EXPECT_EQ(int_IsUGT(&a, &b), unsigned(c.u > 0));
        EXPECT_EQ(int_IsUGE(&a, &b), unsigned(c.u >= 0));
        EXPECT_EQ(int_IsULT(&a, &b), unsigned(c.u < 0));
        EXPECT_EQ(int_IsULE(&a, &b), unsigned(c.u <= 0));
        EXPECT_EQ(int_IsSGT(&a, &b), unsigned(c.s > 0));
        EXPECT_EQ(int_IsSGE(&a, &b), unsigned(c.s >= 0));
        EXPECT_EQ(int_IsSLT(&a, &b), unsigned(c.s < 0));
        EXPECT_EQ(int_IsSLE(&a, &b), unsigned(c.s <= 0));
    }
}

// A result may be one of the inputs; equal values of a width are identical records.
TEST(IntTest, ResultInPlaceAndCanonical)
{
    int_Int_t a = Make(100, Big(0x12345678Full, 0xFEDCBA9876543210ull));
    int_Int_t b = Make(100, Big(0x3, 0x1111111111111111ull));
    U128 av = Value(a), bv = Value(b);
    int_Int_t x = a;
    int_Mul(&x, &b, &x);
    EXPECT_TRUE(IsInt(x, 100, av * bv));
    x = a;
    int_SDiv(&x, &b, &x);
    EXPECT_TRUE(IsInt(x, 100, Reference(SDIV, 100, av, bv)));
    x = b;
    int_URem(&a, &x, &x);
    EXPECT_TRUE(IsInt(x, 100, av % bv));
    x = a;
    int_Sra(&x, 37, &x);
    EXPECT_TRUE(IsInt(x, 100, Reference(SRA, 100, av, 37)));

    int_Int_t p, q;
    std::memset(&p, 0xA5, sizeof p);
    std::memset(&q, 0x5A, sizeof q);
    int_MakeHost(20, 0xFFFFF, &p);
    int_MakeAllOnes(20, &q);
    EXPECT_EQ(std::memcmp(&p, &q, sizeof p), 0);
}

} // namespace
