// Bit vectors: algebra and counting against a std::vector<bool> model over lengths around the word
// edges, the 32-bit word numbering, searches, ranges, pools and references, hashing, text output,
// packing and arrays of vectors.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "support/bitv.h"

namespace {

typedef std::vector<bool> Model;

const int kLengths[] = {0, 1, 5, 31, 32, 33, 63, 64, 65, 96, 127, 128, 129, 255, 256, 257, 1000};

// Bit i read by the numbering rule alone: bit i mod 32 of the i/32-th 32-bit word in memory order.
int RawBit(const bitv_Vect_r* v, int i)
{
    uint32_t word;
    std::memcpy(&word, (const char*)(v + 1) + 4 * (i / 32), 4);
    return (word >> (i % 32)) & 1;
}

uint32_t RawWord(const bitv_Vect_r* v, int k)
{
    uint32_t word;
    std::memcpy(&word, (const char*)(v + 1) + 4 * k, 4);
    return word;
}

Model Read(const bitv_Vect_r* v)
{
    Model m(v->length);
    for (int i = 0; i < v->length; i++)
        m[i] = RawBit(v, i);
    return m;
}

// The bits of the storage at numbers n and above, which must stay clear.
bool TailClear(const bitv_Vect_r* v)
{
    for (int i = v->length; i < 32 * bitv_GetVectNumWords(v); i++)
        if (RawBit(v, i)) return false;
    return true;
}

bitv_Vect_r* Make(const Model& m)
{
    bitv_Vect_r* v = bitv_NewInit((int)m.size());
    for (size_t i = 0; i < m.size(); i++)
        if (m[i]) bitv_SetBit_1(v, (int)i);
    return v;
}

Model Random(std::mt19937& rng, int n, int percent)
{
    Model m(n);
    for (int i = 0; i < n; i++)
        m[i] = (int)(rng() % 100) < percent;
    return m;
}

int Count(const Model& m)
{
    int c = 0;
    for (bool b : m)
        c += b;
    return c;
}

std::vector<int> Walk(const bitv_Vect_r* v)
{
    std::vector<int> out;
    for (int i = bitv_FindFirstNonZeroBitNum(v); i >= 0; i = bitv_FindNextNonZeroBitNum(v, i))
        out.push_back(i);
    return out;
}

std::vector<int> Members(const Model& m)
{
    std::vector<int> out;
    for (size_t i = 0; i < m.size(); i++)
        if (m[i]) out.push_back((int)i);
    return out;
}

TEST(Bitv, CreationSizesTheStorageAndClearsTheLastWord)
{
    for (int n : kLengths) {
        SCOPED_TRACE(n);
        bitv_Vect_r* v = bitv_New(n);
        int w = n == 0 ? 0 : (n + 63) / 64;
        EXPECT_EQ(v->length, n);
        EXPECT_EQ(bitv_GetVectNumWords(v), 2 * w);
        EXPECT_EQ((uintptr_t)bitv_GetVectHashingKey(v) % 8, 0u);
        EXPECT_EQ(v->header & ~BITV_SHIFT_FLAG, (uint32_t)(2 * w));
        if (w > 0) {
            EXPECT_EQ(RawWord(v, 2 * w - 2), 0u);
            EXPECT_EQ(RawWord(v, 2 * w - 1), 0u);
        }
        bitv_Delete(v);
        bitv_Vect_r* z = bitv_NewInit(n);
        EXPECT_EQ(bitv_IsZero(z), 1);
        EXPECT_EQ(bitv_FindFirstNonZeroBitNum(z), -1);
        bitv_Delete(z);
    }
}

TEST(Bitv, SingleBitsFollowTheThirtyTwoBitWordNumbering)
{
    bitv_Vect_r* v = bitv_NewInit(130);
    const int bits[] = {0, 31, 32, 63, 64, 95, 96, 127, 128, 129};
    for (int i : bits) {
        SCOPED_TRACE(i);
        bitv_Init(v);
        bitv_SetBit_1(v, i);
        EXPECT_EQ(RawWord(v, i / 32), 1u << (i % 32));
        EXPECT_EQ(bitv_GetBit(v, i), 1);
        EXPECT_EQ(bitv_GetVectNumBits_1(v), 1);
        EXPECT_EQ(bitv_FindFirstNonZeroBitNum(v), i);
        EXPECT_EQ(bitv_FindLastNonZeroBitNum(v), i);
        bitv_SetBit_0(v, i);
        EXPECT_EQ(bitv_IsZero(v), 1);
    }
    // Bits 31 and 32 lie in different 32-bit words.
    bitv_Init(v);
    bitv_SetBit_1(v, 32);
    EXPECT_EQ(RawWord(v, 0), 0u);
    EXPECT_EQ(RawWord(v, 1), 1u);
    EXPECT_EQ(bitv_FindNextNonZeroBitNum(v, 0), 32);
    EXPECT_EQ(bitv_GetBit(v, 31), 0);
    bitv_Delete(v);
}

TEST(Bitv, AlgebraMatchesTheModel)
{
    std::mt19937 rng(12345);
    const int densities[] = {0, 3, 50, 97, 100};
    for (int n : kLengths)
        for (int da : densities)
            for (int db : densities) {
                SCOPED_TRACE(testing::Message() << "n=" << n << " da=" << da << " db=" << db);
                Model ma = Random(rng, n, da), mb = Random(rng, n, db), mc = Random(rng, n, 50);
                bitv_Vect_r* a = Make(ma);
                bitv_Vect_r* b = Make(mb);
                bitv_Vect_r* c = Make(mc);
                bitv_Vect_r* r = bitv_New(n);
                Model and_(n), or_(n), sub(n), dc(n);
                bool inter = false, less = true;
                for (int i = 0; i < n; i++) {
                    and_[i] = ma[i] && mb[i];
                    or_[i] = ma[i] || mb[i];
                    sub[i] = ma[i] && !mb[i];
                    dc[i] = and_[i] || mc[i];
                    inter |= and_[i];
                    less &= !sub[i];
                }
                EXPECT_EQ(bitv_Sub(a, b, r), a);
                EXPECT_EQ(Read(r), sub);
                EXPECT_EQ(bitv_Conjunct(a, b, r), a);
                EXPECT_EQ(Read(r), and_);
                EXPECT_EQ(bitv_Disjunct(a, b, r), a);
                EXPECT_EQ(Read(r), or_);
                bitv_DisjConjunct(a, b, c, r);
                EXPECT_EQ(Read(r), dc);
                EXPECT_EQ(bitv_DisjunctWithCheckNewBit(a, b, r), less ? 1 : 0);
                EXPECT_EQ(Read(r), or_);
                EXPECT_EQ(bitv_IsConjunct(a, b), inter ? 1 : 0);
                EXPECT_EQ(bitv_IsLess(a, b), less ? 1 : 0);
                EXPECT_EQ(bitv_IsEqual(a, b), ma == mb ? 1 : 0);
                EXPECT_EQ(bitv_IsZero(a), Count(ma) == 0 ? 1 : 0);
                EXPECT_EQ(bitv_GetVectNumBits_1(a), Count(ma));
                EXPECT_EQ(Walk(a), Members(ma));

                // In place: the result is one of the operands.
                bitv_Copy(a, r);
                bitv_Disjunct(r, b, r);
                EXPECT_EQ(Read(r), or_);
                bitv_Copy(b, r);
                bitv_Sub(a, r, r);
                EXPECT_EQ(Read(r), sub);
                bitv_Copy(a, r);
                EXPECT_EQ(bitv_DisjunctWithCheckNewBit(r, b, r), less ? 1 : 0);
                EXPECT_EQ(Read(r), or_);

                bitv_Copy(a, r);
                bitv_Invert(r);
                EXPECT_TRUE(TailClear(r));
                Model inv = ma;
                inv.flip();
                EXPECT_EQ(Read(r), inv);
                bitv_Delete(a);
                bitv_Delete(b);
                bitv_Delete(c);
                bitv_Delete(r);
            }
}

TEST(Bitv, FillingWithOnesStopsAtTheLength)
{
    for (int n : kLengths) {
        SCOPED_TRACE(n);
        bitv_Vect_r* v = bitv_New(n);
        bitv_Init_1(v);
        EXPECT_EQ(Read(v), Model(n, true));
        EXPECT_TRUE(TailClear(v));
        EXPECT_EQ(bitv_GetVectNumBits_1(v), n);
        EXPECT_EQ(bitv_FindLastNonZeroBitNum(v), n - 1);
        bitv_Vect_r* u = bitv_NewInit(n);
        bitv_Invert(u);
        EXPECT_EQ(bitv_IsEqual(u, v), 1);
        bitv_Init(v);
        EXPECT_EQ(bitv_IsZero(v), 1);
        bitv_Delete(u);
        bitv_Delete(v);
    }
    // 65 bits: all of storage word 0 and only bit 64 of word 1.
    bitv_Vect_r* v = bitv_New(65);
    bitv_Init_1(v);
    EXPECT_EQ(RawWord(v, 0), 0xffffffffu);
    EXPECT_EQ(RawWord(v, 1), 0xffffffffu);
    EXPECT_EQ(RawWord(v, 2), 1u);
    EXPECT_EQ(RawWord(v, 3), 0u);
    bitv_Delete(v);
}

TEST(Bitv, SearchesAtWordEdges)
{
    struct Case {
        int n;
        std::vector<int> bits;
    };
    const Case cases[] = {
        {1, {0}},
        {32, {31}},
        {33, {31, 32}},
        {64, {0, 63}},
        {65, {63, 64}},
        {65, {64}},
        {128, {0, 127}},
        {129, {128}},
        {200, {1, 62, 63, 64, 65, 126, 127, 128, 199}},
        {300, {}},
        {1000, {999}},
        {1000, {0}},
        {1000, {31, 32, 95, 96, 500, 511, 512}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "n=" << c.n << " first=" << (c.bits.empty() ? -1 : c.bits[0]));
        bitv_Vect_r* v = bitv_NewInit(c.n);
        for (int i : c.bits)
            bitv_SetBit_1(v, i);
        EXPECT_EQ(Walk(v), c.bits);
        int first = c.bits.empty() ? -1 : c.bits.front();
        int last = c.bits.empty() ? -1 : c.bits.back();
        EXPECT_EQ(bitv_FindFirstNonZeroBitNum(v), first);
        EXPECT_EQ(bitv_FindNextNonZeroBitNum(v, -1), first);
        EXPECT_EQ(bitv_FindLastNonZeroBitNum(v), last);
        EXPECT_EQ(bitv_FindNextNonZeroBitNum(v, c.n - 1), -1);
        EXPECT_EQ(bitv_FindNextNonZeroBitNum(v, c.n + 100), -1);
        // From every position: the next member strictly above it.
        for (int k = -1; k < c.n; k++) {
            int expect = -1;
            for (int i : c.bits)
                if (i > k) {
                    expect = i;
                    break;
                }
            ASSERT_EQ(bitv_FindNextNonZeroBitNum(v, k), expect) << "k=" << k;
        }
        bitv_Delete(v);
    }
}

TEST(Bitv, RangesSetClearAndCopyInclusiveBounds)
{
    struct Case {
        int n, from, to;
    };
    const Case cases[] = {
        {100, 5, 4},   {100, 0, 0},   {100, 60, 70}, {100, 63, 64},  {100, 0, 63},
        {100, 64, 99}, {100, 31, 32}, {300, 1, 298}, {300, 64, 191}, {300, 0, 299},
        {65, 64, 64},  {32, 0, 31},   {200, 10, 10},
    };
    std::mt19937 rng(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " " << c.from << ".." << c.to);
        Model base = Random(rng, c.n, 50), src = Random(rng, c.n, 50);
        Model set1 = base, set0 = base, copied = base;
        for (int i = c.from; i <= c.to; i++)
            set1[i] = true, set0[i] = false, copied[i] = src[i];
        bitv_Vect_r* v = Make(base);
        EXPECT_EQ(bitv_SetBitMask_1(v, c.from, c.to), v);
        EXPECT_EQ(Read(v), set1);
        EXPECT_TRUE(TailClear(v));
        bitv_Delete(v);
        v = Make(base);
        bitv_SetBitMask_0(v, c.from, c.to);
        EXPECT_EQ(Read(v), set0);
        bitv_Delete(v);
        v = Make(base);
        bitv_Vect_r* a = Make(src);
        bitv_CopyVectBits(a, v, c.from, c.to);
        EXPECT_EQ(Read(v), copied);
        bitv_Delete(a);
        bitv_Delete(v);
    }
    // 60..70 sets 11 bits over two storage words.
    bitv_Vect_r* v = bitv_NewInit(100);
    bitv_SetBitMask_1(v, 60, 70);
    EXPECT_EQ(bitv_GetVectNumBits_1(v), 11);
    bitv_Delete(v);
}

TEST(Bitv, CopiesBetweenLengths)
{
    struct Case {
        int na, nb;
    };
    const Case cases[] = {{0, 10}, {1, 1}, {10, 64}, {64, 65}, {65, 200}, {100, 100}, {130, 1000}};
    std::mt19937 rng(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.na << "->" << c.nb);
        Model ma = Random(rng, c.na, 50), mb = Random(rng, c.nb, 50);
        bitv_Vect_r* a = Make(ma);
        bitv_Vect_r* b = Make(mb);
        bitv_CopyVectLessToGreater(a, b);
        Model keep = mb;
        for (int i = 0; i < c.na; i++)
            keep[i] = ma[i];
        EXPECT_EQ(Read(b), keep);
        bitv_Delete(b);
        b = Make(mb);
        bitv_CopyVectLessToGreaterInit(a, b);
        // Words past a's are cleared; bits of a's last storage word above its length were clear.
        Model init(c.nb, false);
        int wa = c.na == 0 ? 0 : (c.na + 63) / 64;
        for (int i = 0; i < c.nb && i < 64 * wa; i++)
            init[i] = i < c.na && ma[i];
        EXPECT_EQ(Read(b), init);
        bitv_Delete(a);
        bitv_Delete(b);
    }
}

TEST(Bitv, CopiesAreIndependent)
{
    std::mt19937 rng(11);
    Model m = Random(rng, 333, 40);
    bitv_Vect_r* v = Make(m);
    bitv_Vect_r* c = bitv_GetVectCopy(v);
    EXPECT_EQ(c->length, 333);
    EXPECT_EQ(Read(c), m);
    bitv_SetBit_1(v, 332);
    bitv_SetBit_0(v, Members(m)[0]);
    EXPECT_EQ(Read(c), m);
    bitv_Delete(c);
    bitv_Delete(v);
}

TEST(Bitv, ZeroLengthVectorsTouchNothing)
{
    bitv_Vect_r* a = bitv_NewInit(0);
    bitv_Vect_r* b = bitv_New(0);
    EXPECT_EQ(bitv_GetVectNumWords(a), 0);
    bitv_Init_1(a);
    bitv_Invert(a);
    bitv_Disjunct(a, b, b);
    EXPECT_EQ(bitv_IsZero(a), 1);
    EXPECT_EQ(bitv_IsEqual(a, b), 1);
    EXPECT_EQ(bitv_IsLess(a, b), 1);
    EXPECT_EQ(bitv_IsConjunct(a, b), 0);
    EXPECT_EQ(bitv_DisjunctWithCheckNewBit(a, b, a), 1);
    EXPECT_EQ(bitv_GetVectNumBits_1(a), 0);
    EXPECT_EQ(bitv_FindFirstNonZeroBitNum(a), -1);
    EXPECT_EQ(bitv_FindNextNonZeroBitNum(a, -1), -1);
    EXPECT_EQ(bitv_FindLastNonZeroBitNum(a), -1);
    bitv_Delete(a);
    bitv_Delete(b);
}

TEST(Bitv, PoolVectorsThroughReferences)
{
    const int n = 150;
    mem_Pool_r* pool = bitv_NewPool(n);
    std::vector<void*> refs;
    for (int i = 0; i < 40; i++)
        refs.push_back(bitv_NewInitInPool(n, pool));
    for (void* r : refs) {
        EXPECT_EQ(bitv_GetVectNumBitsR(r), n);
        EXPECT_EQ(bitv_IsZeroR(r), 1);
        EXPECT_EQ(bitv_GetVectHashR(r), 0u);
    }
    void *a = refs[0], *b = refs[1], *c = refs[2];
    bitv_SetBit_1(a, 3);
    bitv_SetBit_1(a, 100);
    bitv_SetBit_1(b, 100);
    bitv_SetBit_1(b, 149);
    EXPECT_EQ(bitv_GetBit(a, 100), 1);
    EXPECT_EQ(bitv_IsConjunctR(a, b), 1);
    bitv_ConjunctR(a, b, c);
    EXPECT_EQ(bitv_FindFirstNonZeroBitNumR(c), 100);
    EXPECT_EQ(bitv_FindNextNonZeroBitNumR(c, 100), -1);
    bitv_DisjunctR(a, b, c);
    EXPECT_EQ(Walk(bitv_GetVectR(c)), (std::vector<int>{3, 100, 149}));
    bitv_SubR(a, b, c);
    EXPECT_EQ(Walk(bitv_GetVectR(c)), (std::vector<int>{3}));
    bitv_CopyR(b, c);
    EXPECT_EQ(bitv_IsEqualR(b, c), 1);

    void* copy = bitv_GetVectCopyR(b);
    EXPECT_EQ(mem_GetEntryPool(copy), pool);
    EXPECT_EQ(bitv_IsEqualR(b, copy), 1);
    bitv_SetBit_0(b, 149);
    EXPECT_EQ(bitv_IsEqualR(b, copy), 0);

    // The hash is the XOR of all 32-bit words on any host.
    bitv_SetBit_1(a, 35);
    bitv_SetBit_1(a, 64 + 35);
    const bitv_Vect_r* va = bitv_GetVectR(a);
    uint32_t expect = 0;
    for (int k = 0; k < bitv_GetVectNumWords(va); k++)
        expect ^= RawWord(va, k);
    EXPECT_EQ(bitv_GetVectHashR(a), expect);
    // Words 0 and 1 hold bits 3 and 35 (both bit 3 of their word), word 3 bits 99 and 100.
    EXPECT_EQ(expect, (1u << 3) ^ (1u << 3) ^ ((1u << 3) | (1u << 4)));

    // A pool vector not made clear still has its last storage word clear.
    bitv_DeleteR(c);
    void* d = bitv_NewInPool(n, pool);
    EXPECT_EQ(bitv_FindNextNonZeroBitNumR(d, 127), -1);
    bitv_DeletePool(pool);
}

TEST(Bitv, ReferenceRuleShiftsMisalignedUnits)
{
    alignas(8) unsigned char storage[64] = {};
    // A unit 4 bytes past an 8-byte boundary holds its vector at the next boundary.
    EXPECT_EQ((void*)bitv_GetVectR((void*)(storage + 4)), (void*)(storage + 8));
    EXPECT_EQ((void*)bitv_GetVectR((void*)(storage + 8)), (void*)(storage + 8));
}

TEST(Bitv, FormatsBitsInGroups)
{
    struct Case {
        std::vector<int> bits;
        int n;
        const char *one, *zero, *sep;
        int group;
        const char* expect;
    };
    const Case cases[] = {
        {{0, 2}, 5, "1", "0", " ", 2, "[10 10 0]"},
        {{1}, 4, "1", "0", "|", 1, "[0|1|0|0]"},
        {{}, 3, "x", ".", ",", 8, "[...]"},
        {{0}, 3, "on", "off", "", 5, "[onoffoff]"},
        {{33}, 34, "1", "0", "_", 32, "[00000000000000000000000000000000_01]"},
        {{}, 0, "1", "0", " ", 1, "[]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expect);
        bitv_Vect_r* v = bitv_NewInit(c.n);
        for (int i : c.bits)
            bitv_SetBit_1(v, i);
        buff_Buffer_t buf;
        buff_Init(&buf);
        bitv_FormatBufferPrint(v, "[", "]", c.one, c.zero, c.sep, c.group, &buf);
        EXPECT_STREQ(buff_GetStrUnsafe(&buf), c.expect);
        buff_Destroy(&buf);
        bitv_Delete(v);
    }
    buff_Buffer_t buf;
    buff_Init(&buf);
    bitv_FormatBufferPrint(nullptr, "<", ">", "1", "0", " ", 1, &buf);
    EXPECT_STREQ(buff_GetStrUnsafe(&buf), "<NULL_BIT_VECTOR>");
    buff_Destroy(&buf);

    FILE* f = tmpfile();
    ASSERT_NE(f, nullptr);
    bitv_Vect_r* v = bitv_NewInit(3);
    bitv_SetBit_1(v, 1);
    EXPECT_EQ(bitv_FormatPrint(v, "v=", "\n", "1", "0", "", 1, f), v);
    rewind(f);
    char line[32] = {};
    ASSERT_NE(fgets(line, sizeof line, f), nullptr);
    EXPECT_STREQ(line, "v=010\n");
    fclose(f);
    bitv_Delete(v);
}

TEST(Bitv, PackingWritesWordPairsHighHalfFirst)
{
    std::mt19937 rng(99);
    for (int n : kLengths) {
        if (n == 0) continue;
        SCOPED_TRACE(n);
        Model m = Random(rng, n, 30);
        bitv_Vect_r* v = Make(m);
        bstream_Buffer_t s;
        bstream_InitBuffer(&s);
        EXPECT_EQ(bitv_PackBitv(v, &s), v);
        bstream_PutInt(&s, 0x5a5a); // a marker after the vector
        bstream_SetBufferBytePosition(&s, 0);
        bstream_SetBufferBitPosition(&s, 0);
        EXPECT_EQ(bstream_GetInt(&s), n);
        for (int k = 0; 2 * k < bitv_GetVectNumWords(v); k++) {
            uint64_t expect = ((uint64_t)RawWord(v, 2 * k) << 32) | RawWord(v, 2 * k + 1);
            EXPECT_EQ((uint64_t)bstream_GetDoubleWord(&s, 64), expect);
        }
        EXPECT_EQ(bstream_GetInt(&s), 0x5a5a);
        bstream_SetBufferBytePosition(&s, 0);
        bitv_Vect_r* u = bitv_UnPackBitv(&s);
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(u->length, n);
        EXPECT_EQ(Read(u), m);
        EXPECT_TRUE(TailClear(u));
        EXPECT_EQ(bstream_GetInt(&s), 0x5a5a);
        bitv_Delete(u);
        bitv_Delete(v);
        bstream_DestroyBuffer(&s);
    }
    // A null vector is a single 32-bit zero.
    bstream_Buffer_t s;
    bstream_InitBuffer(&s);
    bitv_PackBitv(nullptr, &s);
    EXPECT_EQ(bstream_GetBufferBytePosition(&s), 4);
    EXPECT_EQ(bstream_GetBufferBitPosition(&s), 0);
    bstream_SetBufferBytePosition(&s, 0);
    EXPECT_EQ(bitv_UnPackBitv(&s), nullptr);
    bstream_DestroyBuffer(&s);
}

bitv_Vect_r* Elem(arr_Array_t* arr, int i)
{
    return ((bitv_Vect_r**)arr_GetElems(arr))[i];
}

TEST(Bitv, ArraysOfVectors)
{
    const int n = 70, count = 5;
    arr_Array_t* a = bitv_CreateInitArray(n, count);
    arr_Array_t* b = bitv_CreateInitArray(n, count);
    arr_Array_t* c = bitv_CreateArray(n, count);
    EXPECT_EQ(arr_GetArrayType(a), (arr_ArrayType_t)ARR_TYPE_BITV);
    EXPECT_EQ(a->count, count);
    EXPECT_EQ(bitv_IsArrayZero(a), 1);
    EXPECT_EQ(bitv_IsArraysEqual(a, b), 1);
    for (int i = 0; i < count; i++) {
        bitv_SetBit_1(Elem(a, i), i);
        bitv_SetBit_1(Elem(a, i), 69);
        bitv_SetBit_1(Elem(b, i), 69);
    }
    EXPECT_EQ(bitv_IsArrayZero(a), 0);
    EXPECT_EQ(bitv_IsArraysEqual(a, b), 0);
    bitv_ArraySub(a, b, c);
    for (int i = 0; i < count; i++)
        EXPECT_EQ(Walk(Elem(c, i)), std::vector<int>{i});
    bitv_ArrayConjunct(a, b, c);
    for (int i = 0; i < count; i++)
        EXPECT_EQ(Walk(Elem(c, i)), std::vector<int>{69});
    bitv_ArrayDisjunct(a, b, c);
    for (int i = 0; i < count; i++)
        EXPECT_EQ(Walk(Elem(c, i)), (std::vector<int>{i, 69}));
    EXPECT_EQ(bitv_ArrayCopy(b, c), b);
    EXPECT_EQ(bitv_IsArraysEqual(b, c), 1);
    bitv_InitArray_1(c);
    for (int i = 0; i < count; i++)
        EXPECT_EQ(bitv_GetVectNumBits_1(Elem(c, i)), n);
    EXPECT_EQ(bitv_InitArray(c), c);
    EXPECT_EQ(bitv_IsArrayZero(c), 1);
    bitv_DeleteArray(a);
    bitv_DeleteArray(b);
    bitv_DeleteArray(c);
}

TEST(Bitv, WideningAnArrayKeepsBitsAndNeverNarrows)
{
    struct Case {
        int n0, count0, count, n;
        int expect_count, expect_n;
    };
    const Case cases[] = {
        {70, 3, 6, 200, 6, 200}, // both grow
        {70, 3, 6, 70, 6, 70},   // more vectors only
        {70, 3, 2, 300, 3, 300}, // wider only; never shrunk
        {70, 3, 3, 10, 3, 70},   // nothing
        {200, 2, 4, 10, 4, 200}, // added vectors as wide as the others
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.n0 << "x" << c.count0 << " -> " << c.n << "x" << c.count);
        arr_Array_t* arr = bitv_CreateInitArray(c.n0, c.count0);
        for (int i = 0; i < c.count0; i++) {
            bitv_SetBit_1(Elem(arr, i), i);
            bitv_SetBit_1(Elem(arr, i), c.n0 - 1);
        }
        arr = bitv_ReallocArrayVect(arr, c.count, c.n);
        ASSERT_EQ(arr->count, c.expect_count);
        for (int i = 0; i < arr->count; i++) {
            SCOPED_TRACE(i);
            bitv_Vect_r* v = Elem(arr, i);
            EXPECT_EQ(v->length, c.expect_n);
            EXPECT_TRUE(TailClear(v));
            std::vector<int> expect;
            if (i < c.count0) expect = {i, c.n0 - 1};
            EXPECT_EQ(Walk(v), expect);
        }
        bitv_DeleteArray(arr);
    }
}

} // namespace
