// Packed, field and flag folding: field extraction and insertion, extensions, the packed VIS
// operations and flag conditions on hand-computed tables, and their dispatch from the entry
// points.
#include "support/arith/const_packed.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

class ConstPackedTest : public testing::Test {
protected:
    void SetUp() override { const_Init(); }
};

constexpr bool kFails = false;

// A field descriptor: shift, length, sign extension and the byte of the sign bit.
uint64_t Desc(unsigned int shift, unsigned int len, bool sx = false, unsigned int signByte = 0)
{
    return shift | (uint64_t)len << 6 | (uint64_t)sx << 12 | (uint64_t)signByte << 13;
}

void* I(unsigned int size, uint64_t v)
{
    return const_MakeIntConst(size, v);
}

TEST_F(ConstPackedTest, FieldExtraction)
{
    struct Case {
        const char* what;
        unsigned int size;
        uint64_t source, desc;
        bool folds;
        uint64_t expect;
    };
    const Case cases[] = {
        {"byte 1 of 64 bits", 64, 0x12345678, Desc(8, 8), true, 0x56},
        {"signed low byte", 32, 0x80, Desc(0, 8, true, 0), true, 0xFFFFFF80},
        {"sign byte disagrees", 32, 0x80, Desc(0, 8, true, 1), kFails, 0},
        {"positive signed field", 32, 0x7F, Desc(0, 8, true, 0), true, 0x7F},
        {"field wraps bit 31 to 0", 32, 0xF0000001, Desc(28, 8), true, 0x1F},
        {"field wraps bit 63 to 0", 64, 0xF000000000000001ull, Desc(60, 8), true, 0x1F},
        {"signed field in byte 2", 64, 0x00800000, Desc(16, 8, true, 2), true,
         0xFFFFFFFFFFFFFF80ull},
        // A wrapped 32-bit field whose sign byte lies above the register: no extension.
        {"32-bit sign byte above bit 31", 32, 0xF0000008, Desc(28, 8, true, 4), true, 0x8F},
        {"64-bit sign byte 4", 64, 0x800000000ull, Desc(28, 8, true, 4), true,
         0xFFFFFFFFFFFFFF80ull},
        {"empty field is all fill", 32, 0x80, Desc(8, 0, true, 0), true, 0xFFFFFFFF},
        {"empty field without sign", 64, ~0ull, Desc(5, 0), true, 0},
        {"empty field at bit 0 has no sign bit", 32, ~0ull, Desc(0, 0, true, 7), kFails, 0},
        {"64-bit layout for size 16", 16, 0xABCD0000, Desc(16, 16), true, 0xABCD},
        // For 32 bits the shift and length fields are 5 bits wide: 0x3F reads as 31.
        {"5-bit fields for size 32", 32, 0x80000000, Desc(0x3F, 1) | 0x800, true, 1},
        {"32 bits ignore the high source word", 32, 0xFFFFFFFF00000001ull, Desc(0, 31), true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        void* r;
        unsigned int failed = 7;
        const_DoGETF(I(64, c.source), I(32, c.desc), c.size, &r, &failed);
        EXPECT_EQ(failed, c.folds ? 0u : 1u);
        EXPECT_EQ(r, c.folds ? I(c.size, c.expect) : nullptr);
    }
}

TEST_F(ConstPackedTest, FieldInsertion)
{
    struct Case {
        unsigned int size;
        uint64_t source, desc, value, expect;
    };
    const Case cases[] = {
        {32, 0x12345678, Desc(8, 8), 0xAB, 0x781234AB},
        {32, 0x12345678, Desc(8, 0), 0xAB, 0x78123456}, // nothing replaced, still rotated
        {32, 0x12345678, Desc(0, 16), 0xFFFFABCD, 0x1234ABCD},
        {64, 0x1122334455667788ull, Desc(16, 8), 0x1FF, 0x77881122334455FFull},
        {64, 0x1122334455667788ull, Desc(0, 63), 0, 0},
        {16, 0x12345678, Desc(4, 4), 0xE, 0x456E}, // 64-bit layout, truncated to 16
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "source " << std::hex << c.source << " desc " << c.desc);
        void* r;
        unsigned int failed = 7;
        const_Oper3(const_OPER_INSF, I(64, c.source), I(32, c.desc), I(64, c.value), c.size, &r, 0,
                    &failed);
        EXPECT_EQ(failed, 0u);
        EXPECT_EQ(r, I(c.size, c.expect));
    }
}

TEST_F(ConstPackedTest, Extension)
{
    struct Case {
        unsigned int modeSize;
        uint64_t mode, value;
        unsigned int size;
        uint64_t expect;
    };
    const Case cases[] = {
        {32, 0, 0x80, 32, 0xFFFFFF80},
        {32, 0, 0x80, 64, 0xFFFFFFFFFFFFFF80ull},
        {32, 4, 0x80, 32, 0x80},
        {32, 0, 0x17F, 32, 0x7F}, // only the low byte counts
        {32, 1, 0x8000, 32, 0xFFFF8000},
        {32, 5, 0x8000, 32, 0x8000},
        {32, 2, 0x80000000, 64, 0xFFFFFFFF80000000ull},
        {32, 3, 0x80000000, 64, 0xFFFFFFFF80000000ull},
        {32, 6, 0xFFFFFFFF80000000ull, 64, 0x80000000},
        {8, 0xF8, 0x80, 32, 0xFFFFFF80}, // only bits 0 to 2 of the mode count
        {8, 0xFC, 0x80, 32, 0x80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " value " << std::hex << c.value);
        void* r;
        unsigned int failed = 7;
        const_Oper2(const_OPER_XT, I(c.modeSize, c.mode), I(64, c.value), c.size, &r, 0, &failed);
        EXPECT_EQ(failed, 0u);
        EXPECT_EQ(r, I(c.size, c.expect));
    }
}

TEST_F(ConstPackedTest, PackedOperationsThroughDispatch)
{
    struct Case {
        const char* what;
        const_Oper_t code;
        uint64_t a, b, expect;
    };
    const Case cases[] = {
        {"shuffle reversed", const_OPER_PSHUFH, 0x4444333322221111ull, 0x1B, 0x1111222233334444ull},
        {"shuffle identity", const_OPER_PSHUFH, 0x4444333322221111ull, 0xE4, 0x4444333322221111ull},
        {"shuffle broadcast, high selector bits ignored", const_OPER_PSHUFH, 0x4444333322221111ull,
         0xFF00, 0x1111111111111111ull},
        {"byte add wraps in its lane", const_OPER_PADDB, 0xFF, 0x01, 0},
        {"bytes", const_OPER_PADDB, 0x0102030405060708ull, 0xFFFFFFFFFFFFFFFFull,
         0x0001020304050607ull},
        {"halfwords", const_OPER_PADDH, 0x7FFF0001FFFF8000ull, 0x0001FFFF00018000ull,
         0x8000000000000000ull},
        {"words", const_OPER_PADDW, 0xFFFFFFFF00000001ull, 0x00000001FFFFFFFFull, 0},
        {"halfword borrow stays in its lane", const_OPER_PSUBH, 0, 1, 0xFFFF},
        {"byte borrows", const_OPER_PSUBB, 0x0000000000000100ull, 0x0000000000000001ull,
         0x00000000000001FFull},
        {"words subtract", const_OPER_PSUBW, 0x0000000500000003ull, 0x0000000600000001ull,
         0xFFFFFFFF00000002ull},
        {"low words", const_OPER_PUNPCKLWD, 0x11111111AAAAAAAAull, 0x22222222BBBBBBBBull,
         0xAAAAAAAABBBBBBBBull},
        {"high words", const_OPER_PUNPCKHWD, 0x11111111AAAAAAAAull, 0x22222222BBBBBBBBull,
         0x1111111122222222ull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        void* r;
        unsigned int failed = 7;
        // The packed results are 64-bit whatever size the caller gives.
        const_Oper2(c.code, I(64, c.a), I(64, c.b), 32, &r, 0, &failed);
        EXPECT_EQ(failed, 0u);
        EXPECT_EQ(r, I(64, c.expect));
    }
}

TEST_F(ConstPackedTest, NonIntegerOperandsAndBadLanesFail)
{
    float_Float_t one;
    float_MakeFromInt(64, 0x3FF0000000000000ll, &one);
    void* f = const_MakeFloatConst(64, &one);
    void* i = I(64, 1);
    const const_Oper_t codes[] = {const_OPER_GETF,      const_OPER_XT,       const_OPER_PSHUFH,
                                  const_OPER_PADDB,     const_OPER_PADDH,    const_OPER_PADDW,
                                  const_OPER_PSUBB,     const_OPER_PSUBH,    const_OPER_PSUBW,
                                  const_OPER_PUNPCKHWD, const_OPER_PUNPCKLWD};
    for (const_Oper_t code : codes) {
        SCOPED_TRACE(testing::Message() << "code " << code);
        void* r;
        unsigned int failed = 0;
        const_Oper2(code, f, i, 64, &r, 0, &failed);
        EXPECT_EQ(failed, 1u);
        EXPECT_EQ(r, nullptr);
        failed = 0;
        const_Oper2(code, i, f, 64, &r, 0, &failed);
        EXPECT_EQ(failed, 1u);
    }
    void* r;
    unsigned int failed = 0;
    const_Oper3(const_OPER_INSF, i, i, f, 64, &r, 0, &failed);
    EXPECT_EQ(failed, 1u);
    EXPECT_EQ(r, nullptr);
    for (int lanes : {0, 3, 16, -1}) {
        failed = 0;
        const_DoPADD(i, i, &r, 1, lanes, &failed);
        EXPECT_EQ(failed, 1u);
    }
    // Eight-byte lanes are one plain 64-bit sum.
    const_DoPADD(I(64, ~0ull), I(64, 2), &r, 1, 8, &failed);
    EXPECT_EQ(r, I(64, 1));
}

TEST_F(ConstPackedTest, ConditionsFromFlagsWords)
{
    // Flags: carry 0x1, parity 0x4, zero 0x40, sign 0x80, overflow 0x800. Each string holds
    // the results of codes 52 (overflow) to 59 (less or equal).
    struct Case {
        uint64_t flags;
        const char* expect;
    };
    const Case cases[] = {
        {0x000, "00000000"}, {0x001, "01010000"},      {0x004, "00000100"}, {0x040, "00110001"},
        {0x080, "00001011"}, {0x800, "10000011"},      {0x880, "10001000"}, {0x041, "01110001"},
        {0x8C5, "11111101"}, {0xFFFFF000, "00000000"}, // other bits count for nothing
    };
    for (const Case& c : cases)
        for (int k = 0; k < 8; k++) {
            SCOPED_TRACE(testing::Message()
                         << "flags " << std::hex << c.flags << " code " << std::dec << 52 + k);
            unsigned int failed = 7, holds = 7;
            const_DoCCTOxx(const_OPER_CC_OF + k, I(32, c.flags), &failed, &holds);
            EXPECT_EQ(failed, 0u);
            EXPECT_EQ(holds, (unsigned int)(c.expect[k] - '0'));
        }

    float_Float_t zero;
    float_MakeFromInt(32, 0, &zero);
    struct Bad {
        const_Oper_t code;
        void* flags;
    };
    const Bad bad[] = {{const_OPER_CC_L, I(64, 0x80)},
                       {const_OPER_CC_L, I(16, 0x80)},
                       {const_OPER_CC_ZF, const_MakeFloatConst(32, &zero)},
                       {const_OPER_BSWAP16, I(32, 0x80)},
                       {const_OPER_NONE, I(32, 0x80)}};
    for (const Bad& b : bad) {
        unsigned int failed = 0, holds = 7;
        const_DoCCTOxx(b.code, b.flags, &failed, &holds);
        EXPECT_EQ(failed, 1u);
        EXPECT_EQ(holds, 0u);
    }
}

TEST_F(ConstPackedTest, RequiredFieldFoldingEndsTheCompilation)
{
    void* r;
    unsigned int failed;
    EXPECT_EXIT(
        const_Oper2(const_OPER_GETF, I(32, 0x80), I(32, Desc(0, 8, true, 1)), 32, &r, 1, &failed),
        testing::ExitedWithCode(1), "internal compiler error: required constant folding failed");
}

} // namespace
