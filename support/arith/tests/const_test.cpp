// Typed constants: uniqueness of integer and constant-based address constants, the kinds'
// accessors, binary images, size changes and the simple tests.
#include "support/arith/const.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

class ConstTest : public testing::Test {
protected:
    void SetUp() override { const_Init(); }
};

void* Float(unsigned int size, double v)
{
    return const_MakeFloatConstHost(size, (qp_LongDouble_t)v);
}

// A floating constant from its big-endian image.
void* FloatImage(unsigned int size, uint64_t hi, uint64_t lo = 0)
{
    unsigned char bytes[16];
    for (int i = 0; i < 8; i++) {
        bytes[i] = (unsigned char)(hi >> (56 - 8 * i));
        bytes[8 + i] = (unsigned char)(lo >> (56 - 8 * i));
    }
    if (size == 32)
        for (int i = 0; i < 4; i++)
            bytes[i] = (unsigned char)(hi >> (24 - 8 * i));
    float_Float_t f;
    float_MakeInternal(size, bytes, &f);
    return const_MakeFloatConst(size, &f);
}

TEST_F(ConstTest, IntegerConstantsAreUniquePerSizeAndTruncatedValue)
{
    struct Case {
        unsigned int size;
        uint64_t value;
        uint64_t stored;
    };
    const Case cases[] = {
        {8, 0x1FF, 0xFF},
        {1, 3, 1},
        {16, 0xFFFF0001, 1},
        {32, 0x1FFFFFFFFull, 0xFFFFFFFF},
        {63, UINT64_MAX, UINT64_MAX >> 1},
        {64, UINT64_MAX, UINT64_MAX},
        {0, 0x1234, 0x1234},           // size 0 is not truncated
        {128, UINT64_MAX, UINT64_MAX}, // nor are sizes of 64 and more
        {511, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " value " << c.value);
        void* a = const_MakeIntConst(c.size, c.value);
        EXPECT_EQ(a, const_MakeIntConst(c.size, c.stored));
        EXPECT_EQ(a, const_MakeIntConst(c.size, c.value));
        EXPECT_EQ(const_TYPE_INT, const_GetType(a));
        EXPECT_EQ(c.size, const_GetSize(a));
        EXPECT_EQ(c.stored, const_GetIntVal(a));
        EXPECT_EQ(1u, const_IsEq(a, const_MakeIntConst(c.size, c.stored)));
    }
    // The same value in another size is another constant.
    EXPECT_NE(const_MakeIntConst(8, 0xFF), const_MakeIntConst(16, 0xFF));
    EXPECT_EQ(0u, const_IsEq(const_MakeIntConst(8, 0xFF), const_MakeIntConst(16, 0xFF)));
    EXPECT_EQ(0u, const_IsEq(const_MakeIntConst(32, 0), Float(32, 0.0)));
}

TEST_F(ConstTest, IntegerFromBigEndianBytes)
{
    const unsigned char bytes[] = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0};
    EXPECT_EQ(const_MakeIntConst(32, 0x12345678), const_MakeIntFromBinVal(32, bytes));
    EXPECT_EQ(const_MakeIntConst(16, 0x1234), const_MakeIntFromBinVal(16, bytes));
    EXPECT_EQ(const_MakeIntConst(64, 0x123456789ABCDEF0ull), const_MakeIntFromBinVal(64, bytes));
}

TEST_F(ConstTest, ExtendedValuesAndWords)
{
    struct Case {
        unsigned int size;
        uint64_t value;
        int64_t sext;
        uint64_t zext;
        uint32_t int32;
    };
    const Case cases[] = {
        {8, 0xFF, -1, 255, 0xFF},
        {8, 0x7F, 127, 127, 0x7F},
        {16, 0x8000, -32768, 0x8000, 0x8000},
        {32, 0xFFFFFF80, -128, 0xFFFFFF80, 0xFFFFFF80},
        {64, 0x8000000000000001ull, INT64_MIN + 1, 0x8000000000000001ull, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " value " << c.value);
        void* k = const_MakeIntConst(c.size, c.value);
        EXPECT_EQ(c.sext, const_GetIntConstSExtValue(k));
        EXPECT_EQ(c.zext, const_GetIntConstZExtValue(k));
        EXPECT_EQ(c.int32, const_GetInt32(k));
        EXPECT_EQ(c.value, const_GetInt64(k));
    }
}

TEST_F(ConstTest, BooleansAreTheTwoSharedRecords)
{
    void* t = const_MakeBoolConst(5);
    void* f = const_MakeBoolConst(0);
    EXPECT_EQ(t, const_MakeBoolConst(1));
    EXPECT_NE(t, f);
    EXPECT_EQ(const_TYPE_BOOL, const_GetType(t));
    EXPECT_EQ(0u, const_GetSize(t));
    EXPECT_EQ(1u, const_GetBoolConstValue(t));
    EXPECT_EQ(0u, const_GetBoolConstValue(f));
    EXPECT_EQ(t, const_CopyWithDiffrSize(t, 32));
    EXPECT_EQ(2u, const_CmpWithZero(t, 0));
    EXPECT_EQ(2u, const_CmpWithOne(t));
    EXPECT_EQ(0u, const_IsConstReprInNBit(t, 8, 1));
}

TEST_F(ConstTest, FloatingConstantsAreNeverShared)
{
    float_Float_t one;
    float_MakeHost(64, (qp_LongDouble_t)1.0, &one);
    void* a = const_MakeFloatConst(64, &one);
    void* b = const_MakeFloatConst(64, &one);
    EXPECT_NE(a, b);
    EXPECT_EQ(const_TYPE_FLOAT, const_GetType(a));
    EXPECT_EQ(64u, const_GetSize(a));
    EXPECT_EQ(0, std::memcmp(&one, const_GetFloatConstValue(a), sizeof one));
    EXPECT_TRUE(const_GetFloatConstHostValue(a) == (qp_LongDouble_t)1.0);
    EXPECT_EQ(0x3FF0000000000000ull, const_GetIntVal(a)); // the image's first 8 bytes
    EXPECT_EQ(0x3F80000000000000ull, const_GetIntVal(Float(32, 1.0)));
}

TEST_F(ConstTest, ConstEqualityComparesBitsOfScalarsUpTo64Bits)
{
    void* q1 = Float(128, 1.0);
    void* q2 = Float(128, 1.0);
    struct Case {
        const void* a;
        const void* b;
        unsigned int eq;
    };
    const Case cases[] = {
        {Float(64, 2.5), Float(64, 2.5), 1},
        {Float(32, 1.0), const_MakeIntConst(32, 0x3F800000), 1},
        {const_MakeIntConst(64, 0x3FF0000000000000ull), Float(64, 1.0), 1},
        {Float(32, 1.0), Float(64, 1.0), 0},
        {Float(64, 0.0), Float(64, -0.0), 0},
        {q1, q2, 0}, // only up to 64 bits by bits
        {q1, q1, 1},
        {const_MakeIntConst(8, 1), const_MakeIntConst(16, 1), 0},
        {const_MakeBoolConst(1), const_MakeIntConst(0, 1), 0},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].eq, const_IsConstEQ(cases[i].a, cases[i].b));
        EXPECT_EQ(cases[i].eq, const_IsConstEQ(cases[i].b, cases[i].a));
    }
}

TEST_F(ConstTest, BinaryImagesCountWordsFromTheLeastSignificantEnd)
{
    void* base = const_MakeIntConst(64, 0x1111111122222222ull);
    void* off = const_MakeIntConst(64, 0x0000000300000004ull);
    void* addr = const_MakeAddrConst(64, base, off, const_ADDR_BASE_CONST);
    void* nested = const_MakeAddrConst(64, addr, const_MakeIntConst(32, 9), const_ADDR_BASE_CONST);
    struct Case {
        const char* what;
        const void* c;
        uint64_t w0, w1, w2, w3;
    };
    const Case cases[] = {
        {"float64 1.0", Float(64, 1.0), 0, 0x3FF00000, 0, 0},
        {"float32 1.0", Float(32, 1.0), 0x3F800000, 0, 0, 0},
        {"float128", FloatImage(128, 0x0123456789ABCDEFull, 0xFEDCBA9876543210ull), 0x76543210,
         0xFEDCBA98, 0x89ABCDEF, 0x01234567},
        {"int64", const_MakeIntConst(64, 0x1122334455667788ull), 0x55667788, 0x11223344, 0, 0},
        {"int8", const_MakeIntConst(8, 0x80), 0x80, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.w0, const_GetBinaryLow32(c.c));
        EXPECT_EQ(c.w0, const_GetBinaryLowLow32(c.c));
        EXPECT_EQ(c.w1, const_GetBinaryHi32(c.c));
        EXPECT_EQ(c.w1, const_GetBinaryLowHi32(c.c));
        EXPECT_EQ(c.w2, const_GetBinaryHiLow32(c.c));
        EXPECT_EQ(c.w3, const_GetBinaryHiHi32(c.c));
    }
    // An address: the low word of the base chain's end, then the offset's low word.
    EXPECT_EQ(0x22222222u, const_GetBinaryLow32(addr));
    EXPECT_EQ(4u, const_GetBinaryHi32(addr));
    EXPECT_EQ(0x22222222u, const_GetBinaryLow32(nested));
    EXPECT_EQ(9u, const_GetBinaryHi32(nested));
}

TEST_F(ConstTest, UnsupportedImagesAndSizesAreInternalErrors)
{
    void* base = const_MakeIntConst(32, 1);
    void* off = const_MakeIntConst(32, 2);
    void* addr = const_MakeAddrConst(32, base, off, const_ADDR_BASE_CONST);
    static int object;
    void* onObject = const_MakeAddrConst(32, &object, off, const_ADDR_BASE_OBJ);
    void* onBool = const_MakeAddrConst(32, const_MakeBoolConst(1), off, const_ADDR_BASE_CONST);
    const char* low = "internal compiler error: low image word of a boolean constant";
    const char* upper = "internal compiler error: upper image words of an address or bool";
    const char* toInt = "internal compiler error: integer image of a non-32/64-bit float";
    EXPECT_EXIT(const_GetBinaryLow32(const_MakeBoolConst(1)), testing::ExitedWithCode(1), low);
    EXPECT_EXIT(const_GetBinaryHi32(const_MakeBoolConst(0)), testing::ExitedWithCode(1),
                "internal compiler error: high image word of a boolean constant");
    EXPECT_EXIT(const_GetBinaryHiLow32(addr), testing::ExitedWithCode(1), upper);
    EXPECT_EXIT(const_GetBinaryHiHi32(addr), testing::ExitedWithCode(1), upper);
    EXPECT_EXIT(const_GetBinaryLow32(onObject), testing::ExitedWithCode(1),
                "internal compiler error: address image with a non-constant base");
    EXPECT_EXIT(const_GetBinaryLow32(onBool), testing::ExitedWithCode(1), low);
    EXPECT_EXIT(const_CopyWithDiffrSize(addr, 64), testing::ExitedWithCode(1),
                "internal compiler error: address constant cannot change its size");
    EXPECT_EXIT(const_MakeIntConstByFloat(Float(128, 1.0)), testing::ExitedWithCode(1), toInt);
    EXPECT_EXIT(const_MakeIntConstByFloat(const_MakeIntConst(16, 1)), testing::ExitedWithCode(1),
                toInt);
}

TEST_F(ConstTest, AddressConstantsOnConstantsAreUnique)
{
    void* base = const_MakeIntConst(64, 0x1000);
    void* off = const_MakeIntConst(64, 8);
    void* a = const_MakeAddrConst(64, base, off, const_ADDR_BASE_CONST);
    EXPECT_EQ(a, const_MakeAddrConst(64, base, off, const_ADDR_BASE_CONST));
    EXPECT_EQ(const_TYPE_ADDR, const_GetType(a));
    EXPECT_EQ(64u, const_GetSize(a));
    EXPECT_EQ(const_ADDR_BASE_CONST, const_GetAddrBaseType(a));
    EXPECT_EQ(base, const_GetAddrBaseConst(a));
    EXPECT_EQ(off, const_GetAddrOffset(a));
    EXPECT_NE(a, const_MakeAddrConst(32, base, off, const_ADDR_BASE_CONST));
    EXPECT_NE(a, const_MakeAddrConst(64, base, const_MakeIntConst(64, 16), const_ADDR_BASE_CONST));
    EXPECT_NE(a,
              const_MakeAddrConst(64, const_MakeIntConst(64, 0x2000), off, const_ADDR_BASE_CONST));

    // On an object: a new record every time.
    static int object;
    void* o1 = const_MakeAddrConst(64, &object, off, const_ADDR_BASE_OBJ);
    void* o2 = const_MakeAddrConst(64, &object, off, const_ADDR_BASE_OBJ);
    EXPECT_NE(o1, o2);
    EXPECT_EQ(const_ADDR_BASE_OBJ, const_GetAddrBaseType(o1));
    EXPECT_EQ((void*)&object, const_GetAddrBase(o1));

    // Two addresses on one base with different offsets, used as bases themselves, share the
    // raw value (their own base) and must still make different constants.
    void* b1 = const_MakeAddrConst(64, base, const_MakeIntConst(64, 4), const_ADDR_BASE_CONST);
    void* b2 = const_MakeAddrConst(64, base, const_MakeIntConst(64, 12), const_ADDR_BASE_CONST);
    void* n1 = const_MakeAddrConst(64, b1, off, const_ADDR_BASE_CONST);
    void* n2 = const_MakeAddrConst(64, b2, off, const_ADDR_BASE_CONST);
    EXPECT_NE(n1, n2);
    EXPECT_EQ(b2, const_GetAddrBase(n2));
    EXPECT_EQ(n1, const_MakeAddrConst(64, b1, off, const_ADDR_BASE_CONST));

    // Bases of another kind with the same raw value are other bases.
    void* zi = const_MakeAddrConst(64, const_MakeIntConst(64, 0), off, const_ADDR_BASE_CONST);
    void* zf = const_MakeAddrConst(64, Float(64, 0.0), off, const_ADDR_BASE_CONST);
    EXPECT_NE(zi, zf);
    EXPECT_EQ(const_TYPE_FLOAT, const_GetType(const_GetAddrBase(zf)));
    // 128-bit floating bases that differ only in their low 8 bytes.
    void* q1 = const_MakeAddrConst(64, FloatImage(128, 0x3FFF000000000000ull, 1), off,
                                   const_ADDR_BASE_CONST);
    void* q2 = const_MakeAddrConst(64, FloatImage(128, 0x3FFF000000000000ull, 2), off,
                                   const_ADDR_BASE_CONST);
    EXPECT_NE(q1, q2);
}

TEST_F(ConstTest, CopyWithDifferentSize)
{
    void* wide = const_CopyWithDiffrSize(const_MakeIntConst(32, 0xFFFFFFFF), 64);
    EXPECT_EQ(const_MakeIntConst(64, 0xFFFFFFFF), wide); // zero-extended
    EXPECT_EQ(const_MakeIntConst(8, 0x34),
              const_CopyWithDiffrSize(const_MakeIntConst(32, 0x1234), 8));

    void* narrow = const_CopyWithDiffrSize(Float(64, 0.1), 32);
    EXPECT_EQ(32u, const_GetSize(narrow));
    EXPECT_EQ(const_TYPE_FLOAT, const_GetType(narrow));
    EXPECT_EQ(0x3DCCCCCDu, const_GetBinaryLow32(narrow));
    void* back = const_CopyWithDiffrSize(narrow, 64);
    EXPECT_TRUE(const_GetFloatConstHostValue(back) == (qp_LongDouble_t)0.1f);
}

TEST_F(ConstTest, IntegersFromFloatingBits)
{
    EXPECT_EQ(const_MakeIntConst(32, 0x3F800000), const_MakeIntConstByFloat(Float(32, 1.0)));
    EXPECT_EQ(const_MakeIntConst(64, 0x3FF0000000000000ull),
              const_MakeIntConstByFloat(Float(64, 1.0)));
    void* i64 = const_MakeIntConst(64, 0x0123456789ABCDEFull);
    EXPECT_EQ(i64, const_MakeIntConstByFloat(i64));
    void* addr = const_MakeAddrConst(64, const_MakeIntConst(32, 0x100), const_MakeIntConst(32, 7),
                                     const_ADDR_BASE_CONST);
    EXPECT_EQ(const_MakeIntConst(64, 0x0000000700000100ull), const_MakeIntConstByFloat(addr));

    EXPECT_EQ(const_MakeIntConst(32, 0xBF800000), const_ConvertFloatBitsToInt(Float(32, -1.0)));
    EXPECT_EQ(const_MakeIntConst(64, 0x4000000000000000ull),
              const_ConvertFloatBitsToInt(Float(64, 2.0)));
    void* q = Float(128, 1.0);
    EXPECT_EQ(q, const_ConvertFloatBitsToInt(q));
    EXPECT_EQ(i64, const_ConvertFloatBitsToInt(i64));

    uint64_t bits = 1;
    EXPECT_EQ(1u, const_GetFloatAsInt64(Float(32, 1.0), &bits));
    EXPECT_EQ(0x3F800000u, bits);
    EXPECT_EQ(0u, const_GetFloatAsInt64(q, &bits));
    EXPECT_EQ(0u, bits);
}

TEST_F(ConstTest, TargetBytesOfAScalar)
{
    struct Case {
        unsigned int size;
        uint64_t value;
        int n;
        unsigned char bytes[8];
    };
    const Case cases[] = {
        {8, 0x7F, 1, {0x7F}},
        {16, 0xFF80, 2, {0xFF, 0x80}},
        {32, 0x12345678, 4, {0x12, 0x34, 0x56, 0x78}},
        {64, 0x0102030405060708ull, 8, {1, 2, 3, 4, 5, 6, 7, 8}},
        // Wider than the 8-byte buffer: its 8 bytes, never bytes before it.
        {128, 0x0102030405060708ull, 8, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const unsigned char* p =
            const_GetScalarConstPutValueHost(const_MakeIntConst(c.size, c.value));
        EXPECT_EQ(0, std::memcmp(c.bytes, p, c.n));
        if (c.size == 128) {
            EXPECT_EQ(p + 8, const_GetScalarConstPutValueHost(const_MakeIntConst(0, 1)));
        }
    }
    const unsigned char f32[] = {0x3F, 0x80, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(f32, const_GetScalarConstPutValueHost(Float(32, 1.0)), 8));
    const unsigned char f64[] = {0xBF, 0xF0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(f64, const_GetScalarConstPutValueHost(Float(64, -1.0)), 8));
}

TEST_F(ConstTest, IntegerTests)
{
    struct Case {
        unsigned int size;
        uint64_t value;
        unsigned int zero, one, zeroCompl, odd, pow2;
        uint64_t log2;
    };
    const Case cases[] = {
        {8, 0, 1, 0, 0, 0, 0, 0},
        {8, 1, 0, 1, 0, 1, 1, 0},
        {8, 0xFF, 0, 0, 1, 1, 0, 0},
        {16, 0xFF, 0, 0, 0, 1, 0, 0},
        {32, 0x80000000, 0, 0, 0, 0, 1, 31},
        {64, UINT64_MAX, 0, 0, 1, 1, 0, 0},
        {64, 1ull << 40, 0, 0, 0, 0, 1, 40},
        {16, 0x100, 0, 0, 0, 0, 1, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " value " << c.value);
        void* k = const_MakeIntConst(c.size, c.value);
        EXPECT_EQ(c.zero, const_IsIntConstZero(k));
        EXPECT_EQ(c.one, const_IsIntConstOne(k));
        EXPECT_EQ(c.zeroCompl, const_IsIntConstZeroCompl(k));
        EXPECT_EQ(c.odd, const_IsIntConstOdd(k));
        uint64_t log2 = 99;
        EXPECT_EQ(c.pow2, const_IsIntConstPowerOfTwo(k, &log2));
        if (c.pow2) {
            EXPECT_EQ(c.log2, log2);
        }
    }
}

TEST_F(ConstTest, SignedOrderExtendsEachFromItsOwnSize)
{
    void* m1 = const_MakeIntConst(8, 0xFF); // -1
    void* p1 = const_MakeIntConst(32, 1);
    void* big = const_MakeIntConst(16, 0x7FFF);
    EXPECT_EQ(1u, const_IsIntConstSLT(m1, p1));
    EXPECT_EQ(0u, const_IsIntConstSGT(m1, p1));
    EXPECT_EQ(1u, const_IsIntConstSGT(big, p1));
    EXPECT_EQ(0u, const_IsIntConstSLT(p1, p1));
    EXPECT_EQ(0u, const_IsIntConstSGT(p1, p1));
}

TEST_F(ConstTest, ComparisonsWithZeroAndOne)
{
    static int object;
    struct Case {
        const char* what;
        const void* c;
        unsigned int zero, zeroIgnoringSign, one;
    };
    const Case cases[] = {
        {"int32 0", const_MakeIntConst(32, 0), 0, 0, 1},
        {"int32 1", const_MakeIntConst(32, 1), 1, 1, 0},
        {"int32 0x80000000", const_MakeIntConst(32, 0x80000000), 1, 0, 1},
        {"int64 sign bit", const_MakeIntConst(64, 1ull << 63), 1, 0, 1},
        {"int8 0x81", const_MakeIntConst(8, 0x81), 1, 1, 1},
        {"float +0", Float(64, 0.0), 0, 0, 2},
        {"float -0", Float(32, -0.0), 0, 0, 2},
        {"float128 -0", Float(128, -0.0), 0, 0, 2},
        {"float 1", Float(64, 1.0), 1, 1, 2},
        {"address",
         const_MakeAddrConst(64, &object, const_MakeIntConst(64, 0), const_ADDR_BASE_OBJ), 2, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.zero, const_CmpWithZero(c.c, 0));
        EXPECT_EQ(c.zeroIgnoringSign, const_CmpWithZero(c.c, 1));
        EXPECT_EQ(c.one, const_CmpWithOne(c.c));
    }
}

TEST_F(ConstTest, RepresentableInNBits)
{
    struct Case {
        const char* what;
        const void* c;
        int n;
        unsigned int isSigned, expect;
    };
    const Case cases[] = {
        {"-128 signed", const_MakeIntConst(32, 0xFFFFFF80), 8, 1, 1},
        {"-128 unsigned", const_MakeIntConst(32, 0xFFFFFF80), 8, 0, 0},
        {"-129 signed", const_MakeIntConst(32, 0xFFFFFF7F), 8, 1, 0},
        {"255 unsigned", const_MakeIntConst(32, 0xFF), 8, 0, 1},
        {"255 signed", const_MakeIntConst(32, 0xFF), 8, 1, 0},
        {"int8 0xFF signed in 8", const_MakeIntConst(8, 0xFF), 8, 1, 1},
        {"4095 in 13 signed", const_MakeIntConst(64, 4095), 13, 1, 1},
        {"4096 in 13 signed", const_MakeIntConst(64, 4096), 13, 1, 0},
        {"+0.0f", Float(32, 0.0), 8, 1, 1},
        {"+0.0", Float(64, 0.0), 8, 0, 1},
        // A negative zero's bits are the sign bit alone.
        {"-0.0f", Float(32, -0.0), 8, 1, 0},
        {"-0.0f in 32", Float(32, -0.0), 32, 1, 1},
        {"-0.0", Float(64, -0.0), 13, 1, 0},
        {"1.0f", Float(32, 1.0), 32, 1, 0},
        {"true", const_MakeBoolConst(1), 8, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.expect, const_IsConstReprInNBit(c.c, c.n, c.isSigned));
    }
}

TEST_F(ConstTest, FinishFreesEverythingAndInitStartsAgain)
{
    // In a child process, so the constants the other tests hold stay valid.
    EXPECT_EXIT(
        {
            void* before = const_MakeIntConst(32, 77);
            const_Init();
            if (const_MakeIntConst(32, 77) != before) std::exit(2);
            const_Finish();
            const_Finish();
            const_Init();
            void* k = const_MakeIntConst(32, 77);
            if (const_GetIntVal(k) != 77 || const_MakeIntConst(32, 77) != k) std::exit(3);
            if (const_GetBoolConstValue(const_MakeBoolConst(1)) != 1) std::exit(4);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
