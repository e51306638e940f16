// Target floating values: images, the correctly rounded arithmetic of each width with the
// NaNs a SPARC processor makes, conversions through binary128, comparisons and zero tests.
#include "support/arith/float.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

std::string ToHex(const unsigned char* p, int n)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    for (int i = 0; i < n; i++) {
        s += digits[p[i] >> 4];
        s += digits[p[i] & 15];
    }
    return s;
}

// The value whose big-endian image is the hex digits (8, 16 or 32 of them).
float_Float_t F(const char* hex)
{
    unsigned char bytes[16] = {};
    size_t n = std::strlen(hex) / 2;
    for (size_t i = 0; i < n; i++)
        bytes[i] = (unsigned char)std::stoi(std::string(hex + 2 * i, 2), nullptr, 16);
    float_Float_t r;
    float_MakeInternal((uint32_t)(8 * n), bytes, &r);
    return r;
}

// The width, the image, and zero bytes after it.
::testing::AssertionResult IsFloat(const float_Float_t& f, const char* hex)
{
    uint32_t w = (uint32_t)std::strlen(hex) * 4;
    if (f.width != w)
        return ::testing::AssertionFailure() << "width " << f.width << ", expected " << w;
    std::string image = ToHex(f.image, 16);
    std::string expect = std::string(hex) + std::string(32 - std::strlen(hex), '0');
    if (image != expect) return ::testing::AssertionFailure() << image << ", expected " << expect;
    return ::testing::AssertionSuccess();
}

void Apply(char op, const float_Float_t* a, const float_Float_t* b, float_Float_t* r)
{
    switch (op) {
    case '+':
        return float_Add(a, b, r);
    case '-':
        return float_Sub(a, b, r);
    case '*':
        return float_Mul(a, b, r);
    default:
        return float_Div(a, b, r);
    }
}

struct ArithCase {
    uint32_t w;
    char op;
    const char *a, *b, *expect;
};

// Expected images from the SPARC cross compiler's folding of the same constant expressions.
const ArithCase kRounded[] = {
    {32, '+', "3F800000", "33800000", "3F800000"}, // 0x1p0f + 0x1p-24f
    {32, '+', "3F800000", "33C00000", "3F800001"}, // 0x1p0f + 0x1.8p-24f
    {32, '+', "3F800001", "33800000", "3F800002"}, // 0x1.000002p0f + 0x1p-24f
    {32, '/', "3F800000", "40400000", "3EAAAAAB"}, // 1.0f / 3.0f
    {32, '+', "3DCCCCCD", "3E4CCCCD", "3E99999A"}, // 0.1f + 0.2f
    {32, '+', "7F7FFFFF", "7F7FFFFF", "7F800000"}, // 0x1.fffffep127f + 0x1.fffffep127f
    {32, '*', "FF7FFFFF", "40000000", "FF800000"}, // -0x1.fffffep127f * 2.0f
    {32, '/', "00800000", "40400000", "002AAAAB"}, // 0x1p-126f / 3.0f
    {32, '*', "00000001", "3F000000", "00000000"}, // 0x1p-149f * 0.5f
    {32, '*', "00000001", "3F400000", "00000001"}, // 0x1p-149f * 0.75f
    {32, '+', "007FFFFF", "00000001", "00800000"}, // 0x1.fffffcp-127f + 0x1p-149f
    {32, '-', "3F800000", "3F800000", "00000000"}, // 1.0f - 1.0f
    {32, '+', "80000000", "80000000", "80000000"}, // -0.0f + -0.0f
    {32, '-', "80000000", "00000000", "80000000"}, // -0.0f - 0.0f
    {32, '+', "4B800000", "40400000", "4B800002"}, // 16777216.0f + 3.0f
    {32, '*', "501502F9", "501502F9", "60AD78EC"}, // 1e10f * 1e10f
    {32, '/', "3F800000", "80000000", "FF800000"}, // 1.0f / -0.0f
    {64, '+', "3FB999999999999A", "3FC999999999999A", "3FD3333333333334"}, // 0.1 + 0.2
    {64, '/', "3FF0000000000000", "4008000000000000", "3FD5555555555555"}, // 1.0 / 3.0
    {64, '+', "3FF0000000000000", "3CA0000000000000", "3FF0000000000000"}, // 1.0 + 0x1p-53
    {64, '+', "3FF0000000000000", "3CA8000000000000", "3FF0000000000001"}, // 1.0 + 0x1.8p-53
    {64, '+', "7FEFFFFFFFFFFFFF", "7FEFFFFFFFFFFFFF",
     "7FF0000000000000"}, // 0x1.fffffffffffffp1023 + 0x1.fffffffffffffp1023
    {64, '/', "0010000000000000", "4008000000000000", "0005555555555555"}, // 0x1p-1022 / 3.0
    {64, '*', "0000000000000001", "3FE0000000000000", "0000000000000000"}, // 0x1p-1074 * 0.5
    {64, '*', "0000000000000001", "3FE8000000000000", "0000000000000001"}, // 0x1p-1074 * 0.75
    {64, '*', "419D6F3454000000", "41CD6F3458800000",
     "437B13114FBFF538"}, // 123456789.0 * 987654321.0
    {64, '*', "7E37E43C8800759C", "FE37E43C8800759C", "FFF0000000000000"}, // 1e300 * -1e300
    {64, '-', "3FF0000000000000", "3FEFFFFFFFFFFFFF",
     "3CA0000000000000"}, // 1.0 - 0x1.fffffffffffffp-1
    {64, '+', "8000000000000000", "8000000000000000", "8000000000000000"}, // -0.0 + -0.0
    {64, '/', "4000000000000000", "8000000000000000", "FFF0000000000000"}, // 2.0 / -0.0
    {128, '/', "3FFF0000000000000000000000000000", "40008000000000000000000000000000",
     "3FFD5555555555555555555555555555"}, // 1.0L / 3.0L
    {128, '/', "40000000000000000000000000000000", "40008000000000000000000000000000",
     "3FFE5555555555555555555555555555"}, // 2.0L / 3.0L
    {128, '/', "3FFF0000000000000000000000000000", "4001C000000000000000000000000000",
     "3FFC2492492492492492492492492492"}, // 1.0L / 7.0L
    {128, '+', "3FFB999999999999999999999999999A", "3FFC999999999999999999999999999A",
     "3FFD3333333333333333333333333334"}, // 0.1L + 0.2L
    {128, '+', "3FFF0000000000000000000000000000", "3F8E0000000000000000000000000000",
     "3FFF0000000000000000000000000000"}, // 1.0L + 0x1p-113L
    {128, '+', "3FFF0000000000000000000000000001", "3F8E0000000000000000000000000000",
     "3FFF0000000000000000000000000002"}, // 0x1.0000000000000000000000000001p0L + 0x1p-113L
    {128, '+', "3FFF0000000000000000000000000000", "3F8E8000000000000000000000000000",
     "3FFF0000000000000000000000000001"}, // 1.0L + 0x1.8p-113L
    {128, '+', "7FFEFFFFFFFFFFFFFFFFFFFFFFFFFFFF", "7FFEFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
     "7FFF0000000000000000000000000000"}, // LDBL_MAX + LDBL_MAX
    {128, '*', "7FFEFFFFFFFFFFFFFFFFFFFFFFFFFFFF", "C0000000000000000000000000000000",
     "FFFF0000000000000000000000000000"}, // LDBL_MAX * -2.0L
    {128, '/', "00010000000000000000000000000000", "40008000000000000000000000000000",
     "00005555555555555555555555555555"}, // 0x1p-16382L / 3.0L
    {128, '*', "00000000000000000000000000000001", "3FFE0000000000000000000000000000",
     "00000000000000000000000000000000"}, // 0x1p-16494L * 0.5L
    {128, '*', "00000000000000000000000000000001", "3FFE8000000000000000000000000000",
     "00000000000000000000000000000001"}, // 0x1p-16494L * 0.75L
    {128, '*', "406323456789ABCDEF0123456789ABCD", "3FCDFEDCBA9876543210FEDCBA987654",
     "4032229FB41B91D29892CF08FC64FE84"}, // 0x1.23456789abcdef..p+100L * 0x1.fedcba98..p-50L
    {128, '/', "406323456789ABCDEF0123456789ABCD", "3FCDFEDCBA9876543210FEDCBA987654",
     "409423EB79717605B287166BE5DB4C99"}, // 0x1.23456789abcdef..p+100L / 0x1.fedcba98..p-50L
    {128, '-', "3FFF0000000000000000000000000000", "3FFEFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
     "3F8E0000000000000000000000000000"}, // 1.0L - 0x1.ffffffffffffffffffffffffffffp-1L
    {128, '-', "73E6A3750647FCAB18C21AB905450CC3", "73E34F90D1D33088E09B489404373D68",
     "73E67982EC0D9699FCAEB1A684BE2516"}, // 1e4000L - 1e3999L
    {128, '+', "80000000000000000000000000000000", "80000000000000000000000000000000",
     "80000000000000000000000000000000"}, // -0.0L + -0.0L
    {128, '/', "3FFF0000000000000000000000000000", "00000000000000000000000000000000",
     "7FFF0000000000000000000000000000"}, // 1.0L / 0.0L
};

TEST(FloatTest, ArithmeticRoundsInItsOwnWidth)
{
    for (const ArithCase& c : kRounded) {
        SCOPED_TRACE(std::string(c.a) + " " + c.op + " " + c.b);
        float_Float_t a = F(c.a), b = F(c.b), r;
        std::memset(&r, 0x5A, sizeof r);
        Apply(c.op, &a, &b, &r);
        EXPECT_TRUE(IsFloat(r, c.expect));
        // In place.
        Apply(c.op, &a, &b, &a);
        EXPECT_TRUE(IsFloat(a, c.expect));
    }
}

// A NaN operand comes back quieted (the second unless only the first is signalling); an
// invalid operation gives the default NaN with every fraction bit set, as on SPARC.
TEST(FloatTest, ArithmeticNaNsAsSparcMakesThem)
{
    const ArithCase cases[] = {
        {32, '/', "00000000", "00000000", "7FFFFFFF"},
        {32, '/', "80000000", "00000000", "7FFFFFFF"},
        {32, '-', "7F800000", "7F800000", "7FFFFFFF"},
        {32, '+', "FF800000", "7F800000", "7FFFFFFF"},
        {32, '*', "7F800000", "80000000", "7FFFFFFF"},
        {32, '+', "7FC00001", "3F800000", "7FC00001"},
        {32, '+', "3F800000", "FFC12345", "FFC12345"},
        {32, '*', "7F800001", "3F800000", "7FC00001"},
        {32, '+', "7FC00001", "7FC00002", "7FC00002"},
        {32, '*', "7F800001", "7FC00002", "7FC00001"},
        {32, '-', "7FC00001", "7F800002", "7FC00002"},
        {32, '/', "7F800001", "FF800002", "FFC00002"},
        {64, '/', "0000000000000000", "0000000000000000", "7FFFFFFFFFFFFFFF"},
        {64, '*', "0000000000000000", "FFF0000000000000", "7FFFFFFFFFFFFFFF"},
        {64, '+', "7FF0000000000001", "7FF8000000000002", "7FF8000000000001"},
        {64, '-', "3FF0000000000000", "FFF0000000000005", "FFF8000000000005"},
        {64, '+', "FFF8000000000003", "7FF8000000000002", "7FF8000000000002"},
        {128, '/', "00000000000000000000000000000000", "00000000000000000000000000000000",
         "7FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"},
        {128, '-', "7FFF0000000000000000000000000000", "7FFF0000000000000000000000000000",
         "7FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"},
        {128, '+', "7FFF0000000000000000000000000001", "7FFF8000000000000000000000000002",
         "7FFF8000000000000000000000000001"},
        {128, '*', "FFFF8000000000000000000000000001", "7FFF8000000000000000000000000002",
         "7FFF8000000000000000000000000002"},
        {128, '/', "3FFF0000000000000000000000000000", "FFFF0000000000000000000000000009",
         "FFFF8000000000000000000000000009"},
    };
    for (const ArithCase& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.op + " " + c.b);
        float_Float_t a = F(c.a), b = F(c.b), r;
        Apply(c.op, &a, &b, &r);
        EXPECT_TRUE(IsFloat(r, c.expect));
        EXPECT_EQ(float_Compare(&r, &a), 3);
        EXPECT_EQ(float_Compare(&b, &r), 3);
    }
}

struct ConvertCase {
    uint32_t w;
    const char *from, *to;
};

// Rounding from binary128, expected images from the SPARC cross compiler.
const ConvertCase kNarrowed[] = {
    {32, "3FFB999999999999999999999999999A", "3DCCCCCD"},         // 0.1L
    {64, "3FFB999999999999999999999999999A", "3FB999999999999A"}, // 0.1L
    {32, "3FFF0000010000000000000000000000", "3F800000"},         // 0x1.000001p0L
    {32, "3FFF0000010000000000000000000001", "3F800001"}, // 0x1.0000010000000000000000000001p0L
    {32, "3FFF0000030000000000000000000000", "3F800002"}, // 0x1.000003p0L
    {64, "3FFF0000000000000800000000000000", "3FF0000000000000"}, // 0x1.00000000000008p0L
    {64, "3FFF0000000000000800000000000001",
     "3FF0000000000001"},                                 // 0x1.0000000000000800000000000001p0L
    {32, "7FFEFFFFFFFFFFFFFFFFFFFFFFFFFFFF", "7F800000"}, // LDBL_MAX
    {64, "452FB4EC7F91973FF3CB1CCF26FBC178", "7FF0000000000000"}, // 1e400L
    {32, "3F58DEE7A4AD4B81EEF92C7CCD0B1EDB", "00000000"},         // 1e-50L
    {64, "3BCC8000000000000000000000000000", "0000000000000001"}, // 0x1.8p-1075L
    {32, "3F690000000000000000000000000000", "00000000"},         // 0x1p-150L
    {32, "3F690000000000000000000000000001", "00000001"}, // 0x1.0000000000000000000000000001p-150L
    {32, "C07EFFFFFF0000000000000000000000", "FF800000"}, // -0x1.ffffffp127L
    {64, "BFFD5555555555555555555555555555", "BFD5555555555555"}, // -1.0L/3.0L
    {32, "80000000000000000000000000000000", "80000000"},         // -0.0L
};

// Exact widening to binary128, from the same source.
const ConvertCase kWidened[] = {
    {32, "3DCCCCCD", "3FFB99999A0000000000000000000000"},         // 0.1f
    {64, "3FB999999999999A", "3FFB999999999999A000000000000000"}, // 0.1
    {32, "80000001", "BF6A0000000000000000000000000000"},         // -0x1p-149f
    {64, "7FEFFFFFFFFFFFFF", "43FEFFFFFFFFFFFFF000000000000000"}, // 0x1.fffffffffffffp1023
};

TEST(FloatTest, ConversionsThroughBinary128)
{
    for (const ConvertCase& c : kNarrowed) {
        SCOPED_TRACE(c.from);
        float_Float_t q = F(c.from), r;
        float_MakeHost(c.w, float_ConvertToHostFloat(&q), &r);
        EXPECT_TRUE(IsFloat(r, c.to));
    }
    for (const ConvertCase& c : kWidened) {
        SCOPED_TRACE(c.from);
        float_Float_t f = F(c.from), r;
        float_MakeHost(128, float_ConvertToHostFloat(&f), &r);
        EXPECT_TRUE(IsFloat(r, c.to));
        // And back, unchanged.
        float_MakeHost(c.w, float_ConvertToHostFloat(&r), &r);
        EXPECT_TRUE(IsFloat(r, c.from));
    }
    // NaNs keep their sign and top fraction bits and come back quiet.
    const ConvertCase nans[] = {
        {32, "7FFF8000000000000000000000000001", "7FC00000"},
        {32, "FFFF4000000000000000000000000000", "FFE00000"},
        {64, "7FFF0000000000000000000000000001", "7FF8000000000000"},
        {64, "7FFFC123456789ABCDEF000000000000", "7FFC123456789ABC"},
        {128, "7F800001", "7FFF8000020000000000000000000000"},
        {128, "FFF0000000000001", "FFFF8000000000001000000000000000"},
    };
    for (const ConvertCase& c : nans) {
        SCOPED_TRACE(c.from);
        float_Float_t f = F(c.from), r;
        float_MakeHost(c.w, float_ConvertToHostFloat(&f), &r);
        EXPECT_TRUE(IsFloat(r, c.to));
    }
}

TEST(FloatTest, Constructors)
{
    float_Float_t r;
    std::memset(&r, 0xA5, sizeof r);
    float_MakeFromInt(32, 0x3F800000, &r);
    EXPECT_TRUE(IsFloat(r, "3F800000"));
    float_MakeFromInt(32, (int64_t)0x123456783F800000ll, &r);
    EXPECT_TRUE(IsFloat(r, "3F800000"));
    float_MakeFromInt(64, 0x4000000000000000ll, &r);
    EXPECT_TRUE(IsFloat(r, "4000000000000000"));
    float_MakeFromInt(64, -1, &r);
    EXPECT_TRUE(IsFloat(r, "FFFFFFFFFFFFFFFF"));

    const unsigned char bytes[16] = {0x40, 0x09, 0x21, 0xFB, 0x54, 0x44, 0x2D, 0x18,
                                     0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    std::memset(&r, 0xA5, sizeof r);
    float_MakeInternal(64, bytes, &r);
    EXPECT_TRUE(IsFloat(r, "400921FB54442D18"));
    EXPECT_EQ(float_GetRawData(&r), r.image);

    float_MakeHost(32, (qp_LongDouble_t)1 / 10, &r);
    EXPECT_TRUE(IsFloat(r, "3DCCCCCD"));
    float_MakeHost(64, 1, &r);
    EXPECT_TRUE(IsFloat(r, "3FF0000000000000"));
    float_MakeHost(128, -2, &r);
    EXPECT_TRUE(IsFloat(r, "C0000000000000000000000000000000"));

    struct Case {
        uint32_t w;
        const char *smallest, *largest;
    };
    const Case extremes[] = {
        {32, "00800000", "7F7FFFFF"},
        {64, "0010000000000000", "7FEFFFFFFFFFFFFF"},
        {128, "00010000000000000000000000000000", "7FFEFFFFFFFFFFFFFFFFFFFFFFFFFFFF"},
    };
    for (const Case& c : extremes) {
        SCOPED_TRACE(c.w);
        std::memset(&r, 0xA5, sizeof r);
        float_MakeSmallestNormal(c.w, &r);
        EXPECT_TRUE(IsFloat(r, c.smallest));
        float_MakeLargest(c.w, &r);
        EXPECT_TRUE(IsFloat(r, c.largest));
    }
}

TEST(FloatTest, EqualValuesGiveIdenticalRecordsAndKeys)
{
    float_Float_t a, b;
    std::memset(&a, 0x11, sizeof a);
    std::memset(&b, 0x22, sizeof b);
    float_MakeHost(32, (qp_LongDouble_t)1 / 3, &a);
    float_Float_t one = F("3F800000"), three = F("40400000");
    float_Div(&one, &three, &b);
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);

    float_HashKey_t ka, kb;
    std::memset(&ka, 0x33, sizeof ka);
    std::memset(&kb, 0x44, sizeof kb);
    float_InitHashKey(&a, &ka);
    float_InitHashKey(&b, &kb);
    EXPECT_EQ(std::memcmp(&ka, &kb, sizeof ka), 0);
    EXPECT_EQ(ka.words[0], 32u);
    unsigned char image[16];
    std::memcpy(image, &ka.words[1], 16);
    EXPECT_EQ(ToHex(image, 16), "3EAAAAAB000000000000000000000000");

    // The same image in another width is another key.
    float_Float_t zero32 = F("00000000"), zero64 = F("0000000000000000");
    float_InitHashKey(&zero32, &ka);
    float_InitHashKey(&zero64, &kb);
    EXPECT_NE(std::memcmp(&ka, &kb, sizeof ka), 0);
    EXPECT_EQ(float_IsBitwiseEQ(&zero32, &zero64), 1u);
}

TEST(FloatTest, SignOperations)
{
    struct Case {
        const char *v, *neg, *abs;
    };
    const Case cases[] = {
        {"00000000", "80000000", "00000000"},
        {"80000000", "00000000", "00000000"},
        {"FF800000", "7F800000", "7F800000"},
        {"7FC00000", "FFC00000", "7FC00000"},
        // A signalling NaN stays signalling.
        {"FF800001", "7F800001", "7F800001"},
        {"BFF0000000000000", "3FF0000000000000", "3FF0000000000000"},
        {"3FFF0000000000000000000000000001", "BFFF0000000000000000000000000001",
         "3FFF0000000000000000000000000001"},
        {"80000000000000000000000000000000", "00000000000000000000000000000000",
         "00000000000000000000000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        float_Float_t a = F(c.v), r;
        float_Negate(&a, &r);
        EXPECT_TRUE(IsFloat(r, c.neg));
        float_Abs(&a, &r);
        EXPECT_TRUE(IsFloat(r, c.abs));
    }
}

TEST(FloatTest, Compare)
{
    struct Case {
        const char *a, *b;
        int expect;
    };
    const Case cases[] = {
        {"00000000", "80000000", 1},
        {"3F800000", "3FF0000000000000", 1},
        {"3DCCCCCD", "3FB999999999999A", 2},
        {"3FFB999999999999999999999999999A", "3FB999999999999A", 0},
        {"3FFF0000000000000000000000000001", "3FFF0000000000000000000000000000", 2},
        {"FF800000", "7F7FFFFF", 0},
        {"7FF0000000000000", "7F800000", 1},
        {"00000001", "80000000", 2},
        {"80000000000000000000000000000001", "0000000000000000", 0},
        {"7FC00000", "3F800000", 3},
        {"3F800000", "7FF8000000000000", 3},
        {"7FFF8000000000000000000000000000", "7FFF8000000000000000000000000000", 3},
        {"7F800001", "7F800000", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b);
        float_Float_t a = F(c.a), b = F(c.b);
        EXPECT_EQ(float_Compare(&a, &b), c.expect);
        int swapped = c.expect == 0 ? 2 : c.expect == 2 ? 0 : c.expect;
        EXPECT_EQ(float_Compare(&b, &a), swapped);
    }
    float_Float_t plus = F("00000000"), minus = F("80000000");
    EXPECT_EQ(float_IsBitwiseEQ(&plus, &minus), 0u);
    EXPECT_EQ(float_IsBitwiseEQ(&plus, &plus), 1u);
}

TEST(FloatTest, ZeroAndSignTests)
{
    struct Case {
        const char* v;
        unsigned zero, plusZero, negative;
    };
    const Case cases[] = {
        {"00000000", 1, 1, 0},
        {"80000000", 1, 0, 1},
        {"8000000000000000", 1, 0, 1},
        {"00000000000000000000000000000000", 1, 1, 0},
        {"80000000000000000000000000000000", 1, 0, 1},
        {"00000001", 0, 0, 0},
        {"00000000000000000000000000000001", 0, 0, 0},
        {"BF800000", 0, 0, 1},
        {"7FC00000", 0, 0, 0},
        {"FFF8000000000000", 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        float_Float_t f = F(c.v);
        EXPECT_EQ(float_IsZero(&f), c.zero);
        EXPECT_EQ(float_IsPlusZero(&f), c.plusZero);
        EXPECT_EQ(float_IsNegative(&f), c.negative);
    }
}

TEST(FloatDeathTest, UnsupportedWidthIsAnInternalError)
{
    float_Float_t r;
    EXPECT_EXIT(float_MakeFromInt(128, 0, &r), testing::ExitedWithCode(1),
                "internal compiler error: float_MakeFromInt: width not 32 or 64");
    const char* width = "internal compiler error: floating width not 32, 64 or 128";
    EXPECT_EXIT(float_MakeHost(80, 0, &r), testing::ExitedWithCode(1), width);
    EXPECT_EXIT(float_MakeLargest(16, &r), testing::ExitedWithCode(1), width);
    float_Float_t odd = F("3F800000");
    odd.width = 96;
    EXPECT_EXIT(float_Add(&odd, &odd, &r), testing::ExitedWithCode(1), width);
    EXPECT_EXIT(float_ConvertToHostFloat(&odd), testing::ExitedWithCode(1), width);
}

} // namespace
