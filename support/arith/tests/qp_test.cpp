// The quad-precision routines: comparisons with NaNs and signed zeros, exact conversions from
// integers, and truncating conversions to integers with SPARC's bounds out of range.
#include "support/arith/qp.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// The value whose big-endian image is the 32 hex digits.
qp_LongDouble_t Q(const char* hex)
{
    unsigned __int128 v = 0;
    for (int i = 0; i < 32; i++)
        v = (v << 4) | (unsigned)std::stoi(std::string(1, hex[i]), nullptr, 16);
    return std::bit_cast<qp_LongDouble_t>(v);
}

std::string Hex(qp_LongDouble_t x)
{
    unsigned __int128 v = std::bit_cast<unsigned __int128>(x);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%016llX%016llX", (unsigned long long)(v >> 64),
                  (unsigned long long)v);
    return buf;
}

const char* const kOne = "3FFF0000000000000000000000000000";
const char* const kTwo = "40000000000000000000000000000000";
const char* const kPlusZero = "00000000000000000000000000000000";
const char* const kMinusZero = "80000000000000000000000000000000";
const char* const kNaN = "7FFF8000000000000000000000000000";
const char* const kMinusNaN = "FFFF8000000000000000000000000001";
const char* const kSignallingNaN = "7FFF0000000000000000000000000001";
const char* const kInf = "7FFF0000000000000000000000000000";
const char* const kMinusInf = "FFFF0000000000000000000000000000";

TEST(QpTest, Comparisons)
{
    struct Case {
        const char *a, *b;
        int cmp, feq, fne, flt, fle;
    };
    const Case cases[] = {
        {kOne, kTwo, 1, 0, 1, 1, 1},
        {kTwo, kOne, 2, 0, 1, 0, 0},
        {kOne, kOne, 0, 1, 0, 0, 1},
        {kPlusZero, kMinusZero, 0, 1, 0, 0, 1},
        {kMinusInf, kInf, 1, 0, 1, 1, 1},
        {"3FFF0000000000000000000000000001", kOne, 2, 0, 1, 0, 0},
        {"00000000000000000000000000000001", kMinusZero, 2, 0, 1, 0, 0},
        {kNaN, kOne, 3, 0, 1, 0, 0},
        {kOne, kMinusNaN, 3, 0, 1, 0, 0},
        {kNaN, kNaN, 3, 0, 1, 0, 0},
        {kSignallingNaN, kInf, 3, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b);
        qp_LongDouble_t a = Q(c.a), b = Q(c.b);
        EXPECT_EQ(_Qp_cmp(&a, &b), c.cmp);
        EXPECT_EQ(_Qp_feq(&a, &b), c.feq);
        EXPECT_EQ(_Qp_fne(&a, &b), c.fne);
        EXPECT_EQ(_Qp_flt(&a, &b), c.flt);
        EXPECT_EQ(_Qp_fle(&a, &b), c.fle);
    }
}

// Images from the SPARC cross compiler's conversions of the same integers.
TEST(QpTest, FromIntegersExactly)
{
    qp_LongDouble_t r;
    _Qp_xtoq(&r, INT64_MIN);
    EXPECT_EQ(Hex(r), "C03E0000000000000000000000000000");
    _Qp_uxtoq(&r, UINT64_MAX);
    EXPECT_EQ(Hex(r), "403EFFFFFFFFFFFFFFFE000000000000");
    _Qp_itoq(&r, -5);
    EXPECT_EQ(Hex(r), "C0014000000000000000000000000000");
    _Qp_uitoq(&r, UINT32_MAX);
    EXPECT_EQ(Hex(r), "401EFFFFFFFE00000000000000000000");
    // 2^53 + 1: a double would round it.
    _Qp_xtoq(&r, 9007199254740993LL);
    EXPECT_EQ(Hex(r), "40340000000000000800000000000000");
    _Qp_xtoq(&r, 0);
    EXPECT_EQ(Hex(r), kPlusZero);
}

TEST(QpTest, ToIntegersTruncatingWithSparcBounds)
{
    struct Case {
        const char* v;
        int32_t i;
        uint32_t ui;
        int64_t x;
        uint64_t ux;
    };
    const Case cases[] = {
        {"40006000000000000000000000000000", 2, 2, 2, 2},   // 2.75
        {"C0006000000000000000000000000000", -2, 0, -2, 0}, // -2.75
        {"BFFE0000000000000000000000000000", 0, 0, 0, 0},   // -0.5
        {kMinusZero, 0, 0, 0, 0},
        {"401EFFFFFFFF00000000000000000000", INT32_MAX, UINT32_MAX, // 2^32 - 0.5
         4294967295LL, 4294967295ULL},
        {"401E0000000000000000000000000000", INT32_MAX, 2147483648u, // 2^31
         2147483648LL, 2147483648ULL},
        {"C01E0000000180000000000000000000", INT32_MIN, 0, // -2^31 - 0.75
         -2147483648LL, 0},
        {"403E158E460913D00000000000000000", INT32_MAX, UINT32_MAX, INT64_MAX, // 1e19
         10000000000000000000ULL},
        {"403DFFFFFFFFFFFFFFFE000000000000", INT32_MAX, UINT32_MAX, INT64_MAX, // 2^63 - 0.5
         9223372036854775807ULL},
        {"C03E0000000000000001000000000000", INT32_MIN, 0, INT64_MIN, 0},      // -2^63 - 0.5
        {"C03E0000000000000002000000000000", INT32_MIN, 0, INT64_MIN, 0},      // -2^63 - 1
        {"403F0000000000000000000000000000", INT32_MAX, UINT32_MAX, INT64_MAX, // 2^64
         UINT64_MAX},
        {kInf, INT32_MAX, UINT32_MAX, INT64_MAX, UINT64_MAX},
        {kMinusInf, INT32_MIN, 0, INT64_MIN, 0},
        {kNaN, INT32_MAX, UINT32_MAX, INT64_MAX, UINT64_MAX},
        {kMinusNaN, INT32_MIN, 0, INT64_MIN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        qp_LongDouble_t v = Q(c.v);
        EXPECT_EQ(_Qp_qtoi(&v), c.i);
        EXPECT_EQ(_Qp_qtoui(&v), c.ui);
        EXPECT_EQ(_Qp_qtox(&v), c.x);
        EXPECT_EQ(_Qp_qtoux(&v), c.ux);
    }
}

// The result goes through the first address, which may be an operand's.
TEST(QpTest, ResultThroughThePointer)
{
    qp_LongDouble_t a = Q(kOne), b = Q(kTwo);
    _Qp_add(&a, &a, &b);
    EXPECT_EQ(Hex(a), "40008000000000000000000000000000");
    _Qp_mul(&b, &a, &b);
    EXPECT_EQ(Hex(b), "40018000000000000000000000000000");
    _Qp_sub(&a, &a, &b);
    EXPECT_EQ(Hex(a), "C0008000000000000000000000000000");
    _Qp_div(&b, &b, &a);
    EXPECT_EQ(Hex(b), "C0000000000000000000000000000000");
}

} // namespace
