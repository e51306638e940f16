// Bit streams: the byte image of every write, round trips of edge values at every bit offset,
// a random mix checked against an independent bit model, growth, caller-owned storage and the
// debugging output.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "support/bstream.h"

namespace {

typedef std::vector<unsigned> Bytes;

// A fresh stream for each test, destroyed at the end.
class BstreamTest : public ::testing::Test {
protected:
    void SetUp() override { bstream_InitBuffer(&s); }
    void TearDown() override { bstream_DestroyBuffer(&s); }

    // The bytes written so far (a partly filled last byte included).
    Bytes Written() const
    {
        int n = s.byte_pos + (s.bit_pos != 0 ? 1 : 0);
        Bytes out;
        for (int i = 0; i < n; i++)
            out.push_back((unsigned char)s.storage[i]);
        return out;
    }

    // Rewinds for reading.
    void Rewind()
    {
        s.byte_pos = 0;
        s.bit_pos = 0;
    }

    bstream_Buffer_t s;
};

// ---- Byte images -------------------------------------------------------------------------------

struct ImageCase {
    const char* name;
    void (*write)(bstream_Buffer_t* s);
    Bytes bytes;
    int byte_pos;
    unsigned bit_pos;
};

const ImageCase kImageCases[] = {
    {"int 0x1A3",
     [](bstream_Buffer_t* s) { bstream_PutInt(s, 0x1A3); },
     {0xA3, 0x01, 0x00, 0x00},
     4,
     0},
    {"int -1", [](bstream_Buffer_t* s) { bstream_PutInt(s, -1); }, {0xFF, 0xFF, 0xFF, 0xFF}, 4, 0},
    {"int min",
     [](bstream_Buffer_t* s) { bstream_PutInt(s, INT_MIN); },
     {0x00, 0x00, 0x00, 0x80},
     4,
     0},
    {"int max",
     [](bstream_Buffer_t* s) { bstream_PutInt(s, INT_MAX); },
     {0xFF, 0xFF, 0xFF, 0x7F},
     4,
     0},
    {"12 bits 0x1A3",
     [](bstream_Buffer_t* s) { bstream_PutNBits(s, 0x1A3, 12); },
     {0xA3, 0x10},
     1,
     4},
    {"12 bits then bool",
     [](bstream_Buffer_t* s) {
         bstream_PutNBits(s, 0x1A3, 12);
         bstream_PutBool(s, 1);
     },
     {0xA3, 0x18},
     1,
     5},
    {"bits 1 0 1",
     [](bstream_Buffer_t* s) {
         bstream_PutBit(s, 1);
         bstream_PutBit(s, 0);
         bstream_PutBit(s, 1);
     },
     {0xA0},
     0,
     3},
    {"only the low bit of a bit or bool",
     [](bstream_Buffer_t* s) {
         bstream_PutBit(s, 2);
         bstream_PutBool(s, 3);
         bstream_PutBit(s, -1);
     },
     {0x60},
     0,
     3},
    {"eight bits fill a byte",
     [](bstream_Buffer_t* s) {
         for (int b : {1, 1, 0, 0, 1, 0, 1, 1})
             bstream_PutBit(s, b);
     },
     {0xCB},
     1,
     0},
    {"zero-width field", [](bstream_Buffer_t* s) { bstream_PutNBits(s, -1, 0); }, {}, 0, 0},
    {"3 bits", [](bstream_Buffer_t* s) { bstream_PutNBits(s, 0xF, 3); }, {0xE0}, 0, 3},
    {"8 bits keep only the low byte",
     [](bstream_Buffer_t* s) { bstream_PutNBits(s, 0x1234, 8); },
     {0x34},
     1,
     0},
    // The low byte's top three bits end the first byte, its low five start the second.
    {"a byte across a boundary at bit 5",
     [](bstream_Buffer_t* s) {
         bstream_PutNBits(s, 0, 5);
         bstream_PutNBits(s, 0xAB, 8);
     },
     {0x05, 0x58},
     1,
     5},
    {"32 bits at bit 1",
     [](bstream_Buffer_t* s) {
         bstream_PutBit(s, 0);
         bstream_PutNBits(s, -1, 32);
     },
     {0x7F, 0xFF, 0xFF, 0xFF, 0x80},
     4,
     1},
    {"remaining bits across a boundary",
     [](bstream_Buffer_t* s) {
         bstream_PutNBits(s, 0x3F, 6);
         bstream_PutNBits(s, 0x5, 3);
     },
     {0xFE, 0x80},
     1,
     1},
    {"int64 of 64 bits",
     [](bstream_Buffer_t* s) { bstream_PutInt64(s, 0x0102030405060708UL, 64); },
     {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01},
     8,
     0},
    {"int64 of 36 bits",
     [](bstream_Buffer_t* s) { bstream_PutInt64(s, 0xF23456789UL, 36); },
     {0x89, 0x67, 0x45, 0x23, 0xF0},
     4,
     4},
    {"int64 of 12 bits drops the bits above",
     [](bstream_Buffer_t* s) { bstream_PutInt64(s, ~0UL << 12 | 0xABC, 12); },
     {0xBC, 0xA0},
     1,
     4},
    {"int64 of 0 bits", [](bstream_Buffer_t* s) { bstream_PutInt64(s, ~0UL, 0); }, {}, 0, 0},
    {"ref, most significant byte first",
     [](bstream_Buffer_t* s) { bstream_PutRef(s, (void*)0x0102030405060708UL); },
     {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08},
     8,
     0},
    {"ref at bit 1",
     [](bstream_Buffer_t* s) {
         bstream_PutBit(s, 1);
         bstream_PutRef(s, (void*)0x8000000000000001UL);
     },
     {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80},
     8,
     1},
    {"long float 1.0",
     [](bstream_Buffer_t* s) {
         bstream_LargeFloat_t x = 1;
         bstream_PutLargeFloat(s, &x);
     },
     {0x3F, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     16,
     0},
    {"long float -2.5",
     [](bstream_Buffer_t* s) {
         bstream_LargeFloat_t x = -2.5;
         bstream_PutLargeFloat(s, &x);
     },
     {0xC0, 0x00, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     16,
     0},
};

TEST_F(BstreamTest, WritesGiveTheseBytes)
{
    for (const ImageCase& c : kImageCases) {
        SCOPED_TRACE(c.name);
        bstream_ClearBuffer(&s);
        c.write(&s);
        EXPECT_EQ(Written(), c.bytes);
        EXPECT_EQ(s.byte_pos, c.byte_pos);
        EXPECT_EQ(s.bit_pos, c.bit_pos);
        // Nothing beyond the written bytes is touched.
        for (int i = (int)c.bytes.size(); i < 32; i++)
            ASSERT_EQ(s.storage[i], 0) << "byte " << i;
    }
}

TEST_F(BstreamTest, Int64AndRefWriteTheSameNumberInOppositeByteOrders)
{
    const unsigned long v = 0x0102030405060708UL;
    bstream_PutRef(&s, (void*)v);
    bstream_PutInt64(&s, v, 64);
    Rewind();
    EXPECT_EQ(bstream_GetDoubleWord(&s, 64), (long)0x0807060504030201L);
    EXPECT_EQ(bstream_GetRef(&s), (void*)0x0807060504030201UL);
}

// ---- Round trips -------------------------------------------------------------------------------

// Each value is written between two set bits at every starting bit offset, so that a reader
// that takes a neighbour's bit or a writer that spills into one shows.
TEST_F(BstreamTest, FieldsReadBackAtEveryBitOffset)
{
    struct Case {
        int n;
        long value;
    };
    const Case cases[] = {
        {1, 0},           {1, 1},       {5, 0x15},     {7, 0x7F},      {8, 0},
        {8, 0xFF},        {8, 0x80},    {9, 0x1FF},    {9, 0x100},     {12, 0x1A3},
        {15, 0x7FFF},     {16, 0x8001}, {17, 0x10000}, {24, 0xABCDEF}, {31, INT_MAX},
        {31, 0x40000001}, {32, 0},      {32, -1},      {32, INT_MIN},  {32, INT_MAX},
        {32, 0x12345678},
    };
    for (const Case& c : cases) {
        for (int offset = 0; offset < 8; offset++) {
            SCOPED_TRACE(testing::Message()
                         << "n " << c.n << " value " << c.value << " offset " << offset);
            bstream_ClearBuffer(&s);
            bstream_PutNBits(&s, 0, offset);
            bstream_PutBit(&s, 1);
            bstream_PutNBits(&s, (int)c.value, c.n);
            bstream_PutBit(&s, 1);
            Rewind();
            EXPECT_EQ(bstream_GetNBits(&s, offset), 0);
            EXPECT_EQ(bstream_GetBit(&s), 1);
            EXPECT_EQ(bstream_GetNBits(&s, c.n), (int)c.value);
            EXPECT_EQ(bstream_GetBool(&s), 1u);
            EXPECT_EQ(s.byte_pos * 8 + (int)s.bit_pos, offset + c.n + 2);
        }
    }
}

TEST_F(BstreamTest, WideFieldsReadBackAtEveryBitOffset)
{
    struct Case {
        int n;
        unsigned long value;
    };
    const Case cases[] = {
        {0, 0},
        {1, 1},
        {33, 0x1FFFFFFFFUL},
        {33, 0x100000000UL},
        {40, 0xFFFFFFFFFFUL},
        {63, LONG_MAX},
        {64, 0},
        {64, ~0UL},
        {64, (unsigned long)LONG_MIN},
        {64, (unsigned long)LONG_MAX},
        {64, 0x0102030405060708UL},
        {57, 0x1F0E0D0C0B0A09UL},
    };
    for (const Case& c : cases) {
        for (int offset = 0; offset < 8; offset++) {
            SCOPED_TRACE(testing::Message()
                         << "n " << c.n << " value " << c.value << " offset " << offset);
            bstream_ClearBuffer(&s);
            bstream_PutNBits(&s, 0, offset);
            bstream_PutBit(&s, 1);
            bstream_PutInt64(&s, c.value, c.n);
            bstream_PutRef(&s, (void*)c.value);
            bstream_PutBit(&s, 1);
            Rewind();
            EXPECT_EQ(bstream_GetNBits(&s, offset), 0);
            EXPECT_EQ(bstream_GetBit(&s), 1);
            EXPECT_EQ((unsigned long)bstream_GetDoubleWord(&s, c.n), c.value);
            EXPECT_EQ(bstream_GetRef(&s), (void*)c.value);
            EXPECT_EQ(bstream_GetBit(&s), 1);
        }
    }
}

TEST_F(BstreamTest, ReadersKeepOnlyTheFieldsBits)
{
    bstream_PutNBits(&s, 0x1A3, 12);
    Rewind();
    EXPECT_EQ(bstream_GetNBits(&s, 8), 0xA3);

    bstream_ClearBuffer(&s);
    bstream_PutInt(&s, -1);
    bstream_PutInt(&s, -1);
    Rewind();
    EXPECT_EQ(bstream_GetNBits(&s, 5), 31);
    EXPECT_EQ(bstream_GetNBits(&s, 32), -1);
    EXPECT_EQ(bstream_GetDoubleWord(&s, 27), (1L << 27) - 1);
}

// A long float from its target image (sign and exponent first); the host's is little-endian.
bstream_LargeFloat_t FromImage(const unsigned char image[16])
{
    bstream_LargeFloat_t x;
    for (int i = 0; i < 16; i++)
        reinterpret_cast<unsigned char*>(&x)[i] = image[15 - i];
    return x;
}

TEST_F(BstreamTest, LongFloatsReadBack)
{
    unsigned char largest[16], tiniest[16], nan[16];
    std::memset(largest, 0xFF, 16);
    largest[0] = 0x7F;
    largest[1] = 0xFE;
    std::memset(tiniest, 0, 16);
    tiniest[15] = 1;
    std::memset(nan, 0x5A, 16);
    nan[0] = 0xFF;
    nan[1] = 0xFF;
    const bstream_LargeFloat_t values[] = {0,
                                           -bstream_LargeFloat_t(0),
                                           1,
                                           -2.5,
                                           bstream_LargeFloat_t(1) / 3,
                                           FromImage(largest),
                                           FromImage(tiniest),
                                           FromImage(nan)};
    for (int offset : {0, 3}) {
        bstream_ClearBuffer(&s);
        bstream_PutNBits(&s, 0, offset);
        for (const bstream_LargeFloat_t& v : values)
            bstream_PutLargeFloat(&s, &v);
        Rewind();
        bstream_GetNBits(&s, offset);
        for (const bstream_LargeFloat_t& v : values) {
            bstream_LargeFloat_t out;
            bstream_GetLargeFloat(&s, &out);
            EXPECT_EQ(std::memcmp(&out, &v, 16), 0) << "offset " << offset;
        }
    }
    for (const unsigned char* image : {largest, tiniest, nan}) {
        bstream_ClearBuffer(&s);
        bstream_LargeFloat_t x = FromImage(image);
        bstream_PutLargeFloat(&s, &x);
        EXPECT_EQ(Written(), Bytes(image, image + 16));
    }
}

// ---- A random mix against an independent model -------------------------------------------------

// The encoding restated one bit at a time: bytes of the value from the least significant, each
// most significant bit first, then the remaining high bits most significant first.
struct BitModel {
    std::vector<int> bits;
    void Field(unsigned long v, int n)
    {
        int whole = n / 8;
        for (int j = 0; j < whole; j++)
            for (int b = 7; b >= 0; b--)
                bits.push_back((int)(v >> (8 * j + b)) & 1);
        for (int b = n % 8 - 1; b >= 0; b--)
            bits.push_back((int)(v >> (8 * whole + b)) & 1);
    }
    void Ref(unsigned long v)
    {
        for (int b = 63; b >= 0; b--)
            bits.push_back((int)(v >> b) & 1);
    }
    Bytes Packed() const
    {
        Bytes out((bits.size() + 7) / 8, 0);
        for (size_t i = 0; i < bits.size(); i++)
            out[i / 8] |= (unsigned)bits[i] << (7 - i % 8);
        return out;
    }
};

TEST_F(BstreamTest, RandomWritesMatchTheModelAndReadBack)
{
    enum Op { BIT, NBITS, INT, INT64, REF };
    struct Item {
        Op op;
        int n;
        unsigned long v;
    };
    std::mt19937_64 rng(12345);
    std::vector<Item> items;
    BitModel model;
    // Enough to cross several 4096-byte growth steps.
    while (model.bits.size() < 8 * 20000) {
        Item it{(Op)(rng() % 5), 0, rng()};
        switch (it.op) {
        case BIT:
            bstream_PutBit(&s, (int)it.v);
            model.Field(it.v & 1, 1);
            break;
        case NBITS:
            it.n = (int)(rng() % 33);
            bstream_PutNBits(&s, (int)it.v, it.n);
            model.Field(it.v & 0xFFFFFFFFUL, it.n);
            break;
        case INT:
            bstream_PutInt(&s, (int)it.v);
            model.Field(it.v & 0xFFFFFFFFUL, 32);
            break;
        case INT64:
            it.n = (int)(rng() % 65);
            bstream_PutInt64(&s, it.v, it.n);
            model.Field(it.v, it.n);
            break;
        case REF:
            bstream_PutRef(&s, (void*)it.v);
            model.Ref(it.v);
            break;
        }
        items.push_back(it);
    }
    ASSERT_EQ(Written(), model.Packed());
    EXPECT_EQ(s.byte_pos * 8L + s.bit_pos, (long)model.bits.size());
    EXPECT_EQ(s.length % 4096, 0);
    EXPECT_GT(s.length, s.byte_pos + 1);

    Rewind();
    for (size_t i = 0; i < items.size(); i++) {
        const Item& it = items[i];
        unsigned long mask = it.n == 64 ? ~0UL : (1UL << it.n) - 1;
        switch (it.op) {
        case BIT:
            ASSERT_EQ(bstream_GetBit(&s), (int)(it.v & 1)) << i;
            break;
        case NBITS:
            ASSERT_EQ((uint32_t)bstream_GetNBits(&s, it.n), (uint32_t)(it.v & mask)) << i;
            break;
        case INT:
            ASSERT_EQ(bstream_GetInt(&s), (int)it.v) << i;
            break;
        case INT64:
            ASSERT_EQ((unsigned long)bstream_GetDoubleWord(&s, it.n), it.v & mask) << i;
            break;
        case REF:
            ASSERT_EQ(bstream_GetRef(&s), (void*)it.v) << i;
            break;
        }
    }
}

// ---- Storage -----------------------------------------------------------------------------------

TEST_F(BstreamTest, FreshStreamIsFourKZeroBytes)
{
    EXPECT_EQ(bstream_GetBufferLength(&s), 4096);
    EXPECT_EQ(bstream_GetBufferBytePosition(&s), 0);
    EXPECT_EQ(bstream_GetBufferBitPosition(&s), 0);
    EXPECT_EQ(bstream_GetBufferPtr(&s), s.storage);
    for (int i = 0; i < 4096; i++)
        ASSERT_EQ(s.storage[i], 0);
}

// Writers keep one spare byte past the write position: any write at byte 4095 grows first, a
// 32-bit field grows when it would reach that byte.
TEST_F(BstreamTest, WritesGrowTheStorageBeforeReachingItsLastByte)
{
    struct Case {
        const char* name;
        int byte_pos;
        void (*write)(bstream_Buffer_t* s);
        int length;
    };
    const Case cases[] = {
        {"bit at 4094", 4094, [](bstream_Buffer_t* s) { bstream_PutBit(s, 1); }, 4096},
        {"bit at 4095", 4095, [](bstream_Buffer_t* s) { bstream_PutBit(s, 1); }, 8192},
        {"bool at 4095", 4095, [](bstream_Buffer_t* s) { bstream_PutBool(s, 1); }, 8192},
        {"3 bits at 4095", 4095, [](bstream_Buffer_t* s) { bstream_PutNBits(s, 7, 3); }, 8192},
        {"3 bits at 4094", 4094, [](bstream_Buffer_t* s) { bstream_PutNBits(s, 7, 3); }, 4096},
        {"int at 4090", 4090, [](bstream_Buffer_t* s) { bstream_PutInt(s, -1); }, 4096},
        {"int at 4091", 4091, [](bstream_Buffer_t* s) { bstream_PutInt(s, -1); }, 8192},
        {"ref at 4094", 4094, [](bstream_Buffer_t* s) { bstream_PutRef(s, (void*)~0UL); }, 8192},
        {"int64 at 4086", 4086, [](bstream_Buffer_t* s) { bstream_PutInt64(s, ~0UL, 64); }, 4096},
        {"int64 at 4087", 4087, [](bstream_Buffer_t* s) { bstream_PutInt64(s, ~0UL, 64); }, 8192},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bstream_DestroyBuffer(&s);
        bstream_InitBuffer(&s);
        s.storage[0] = 0x5A;
        bstream_SetBufferBytePosition(&s, c.byte_pos);
        c.write(&s);
        EXPECT_EQ(bstream_GetBufferLength(&s), c.length);
        EXPECT_EQ((unsigned char)s.storage[0], 0x5A);
        EXPECT_EQ((unsigned char)s.storage[c.byte_pos] & 0x80, 0x80);
        for (int i = s.byte_pos + 1; i < s.length; i++)
            ASSERT_EQ(s.storage[i], 0) << "byte " << i;
    }
}

TEST_F(BstreamTest, ReallocGrowsByWholeStepsOfZeroBytes)
{
    struct Case {
        int n;
        int growth;
    };
    const Case cases[] = {{0, 0}, {-5, 0}, {1, 4096}, {4096, 4096}, {4097, 8192}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        bstream_ClearBuffer(&s);
        bstream_PutInt(&s, 0x1A3);
        bstream_PutBit(&s, 1);
        int before = s.length;
        bstream_Realloc(&s, c.n);
        EXPECT_EQ(s.length, before + c.growth);
        EXPECT_EQ(s.byte_pos, 4);
        EXPECT_EQ(s.bit_pos, 1u);
        EXPECT_EQ(Written(), (Bytes{0xA3, 0x01, 0x00, 0x00, 0x80}));
        for (int i = 5; i < s.length; i++)
            ASSERT_EQ(s.storage[i], 0);
    }
}

TEST_F(BstreamTest, ClearZeroesAllStorageAndRewinds)
{
    bstream_Realloc(&s, 1);
    std::memset(s.storage, 0xFF, (size_t)s.length);
    s.byte_pos = 5000;
    s.bit_pos = 3;
    EXPECT_EQ(bstream_ClearBuffer(&s), &s);
    EXPECT_EQ(s.byte_pos, 0);
    EXPECT_EQ(s.bit_pos, 0u);
    EXPECT_EQ(s.length, 8192);
    for (int i = 0; i < s.length; i++)
        ASSERT_EQ(s.storage[i], 0);
    bstream_PutInt(&s, 0x1A3);
    EXPECT_EQ(Written(), (Bytes{0xA3, 0x01, 0x00, 0x00}));
}

TEST_F(BstreamTest, DestroyedStreamHasNoStorageAndGrowsAgainOnWrite)
{
    bstream_DestroyBuffer(&s);
    EXPECT_EQ(s.storage, nullptr);
    EXPECT_EQ(s.length, 0);
    EXPECT_EQ(s.byte_pos, 0);
    EXPECT_EQ(s.bit_pos, 0u);
    bstream_DestroyBuffer(&s);
    bstream_PutNBits(&s, 0x1A3, 12);
    EXPECT_EQ(s.length, 4096);
    EXPECT_EQ(Written(), (Bytes{0xA3, 0x10}));
    bstream_DestroyBuffer(&s);
    bstream_PutBit(&s, 1);
    EXPECT_EQ(s.length, 4096);
    EXPECT_EQ(Written(), (Bytes{0x80}));
}

// Reading a caller's buffer never touches a byte after the last bit read (the sanitizer build
// reports any such read of these exactly sized heap buffers).
TEST_F(BstreamTest, SetBufferReadsCallerBytesWithinTheirLength)
{
    struct Case {
        Bytes data;
        int (*read)(bstream_Buffer_t* s);
        int expected;
    };
    const Case cases[] = {
        {{0xA3, 0x01, 0x00, 0x00}, [](bstream_Buffer_t* s) { return bstream_GetInt(s); }, 0x1A3},
        {{0xA3, 0x10}, [](bstream_Buffer_t* s) { return bstream_GetNBits(s, 12); }, 0x1A3},
        {{0x18},
         [](bstream_Buffer_t* s) {
             bstream_GetNBits(s, 4);
             return bstream_GetNBits(s, 4);
         },
         8},
        {{0x01},
         [](bstream_Buffer_t* s) {
             bstream_GetNBits(s, 7);
             return bstream_GetBit(s);
         },
         1},
        {{0x7F, 0xFF, 0xFF, 0xFF, 0x80},
         [](bstream_Buffer_t* s) {
             bstream_GetBit(s);
             return bstream_GetNBits(s, 32);
         },
         -1},
    };
    for (const Case& c : cases) {
        std::vector<char> data(c.data.begin(), c.data.end());
        bstream_Buffer_t r;
        bstream_SetBuffer(&r, data.data(), (int)data.size());
        EXPECT_EQ(bstream_GetBufferPtr(&r), data.data());
        EXPECT_EQ(bstream_GetBufferLength(&r), (int)data.size());
        EXPECT_EQ(c.read(&r), c.expected);
    }
}

TEST_F(BstreamTest, PositionsCanBeSetForRereading)
{
    bstream_PutInt(&s, 0x11223344);
    bstream_PutNBits(&s, 0x5, 3);
    bstream_SetBufferBytePosition(&s, 1);
    bstream_SetBufferBitPosition(&s, 4);
    EXPECT_EQ(bstream_GetBufferBytePosition(&s), 1);
    EXPECT_EQ(bstream_GetBufferBitPosition(&s), 4);
    // Bits 12 to 19 of the stream: the low nibble of 0x33 and the high nibble of 0x22.
    EXPECT_EQ(bstream_GetNBits(&s, 8), 0x32);
}

// ---- Debugging output --------------------------------------------------------------------------

TEST(BstreamPrint, PrintsBitsMostSignificantFirst)
{
    struct Case {
        const char* name;
        void (*print)();
        const char* expected;
    };
    const Case cases[] = {
        {"big-endian int", [] { bstream_PrintInt(0x1A3, BSTREAM_BIG_ENDIAN); },
         "00000000 00000000 00000001 10100011  :big"},
        {"little-endian int", [] { bstream_PrintInt(0x1A3, 7); },
         "10100011 00000001 00000000 00000000  :ltl"},
        {"negative int", [] { bstream_PrintInt(INT_MIN, BSTREAM_BIG_ENDIAN); },
         "10000000 00000000 00000000 00000000  :big"},
        {"byte", [] { bstream_PrintByte((char)0x81); }, "10000001 "},
        {"buffer of caller bytes",
         [] {
             char data[2] = {(char)0xA3, 0x10};
             bstream_Buffer_t r;
             bstream_SetBuffer(&r, data, 2);
             r.byte_pos = 1;
             EXPECT_EQ(bstream_PrintBuff(&r), &r);
         },
         "10100011 00010000 \n"},
        {"empty buffer",
         [] {
             bstream_Buffer_t r;
             bstream_SetBuffer(&r, nullptr, 0);
             bstream_PrintBuff(&r);
         },
         "\n"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        c.print();
        std::fflush(stdout);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.expected) << c.name;
    }
}

TEST(BstreamPrint, BufferPrintsTheWholeStorage)
{
    bstream_Buffer_t s;
    bstream_InitBuffer(&s);
    bstream_PutBit(&s, 1);
    testing::internal::CaptureStdout();
    bstream_PrintBuff(&s);
    std::fflush(stdout);
    std::string out = testing::internal::GetCapturedStdout();
    bstream_DestroyBuffer(&s);
    ASSERT_EQ(out.size(), 4096u * 9 + 1);
    EXPECT_EQ(out.substr(0, 18), "10000000 00000000 ");
    EXPECT_EQ(out.back(), '\n');
}

} // namespace
