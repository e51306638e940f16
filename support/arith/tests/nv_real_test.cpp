// Fixed-length values and value sets: wrapping arithmetic and signed/unsigned order at the edges
// of each length, interning (equal values are one record), and range sets merged, split and
// complemented correctly, checked against a membership bitmap.
#include "support/arith/nv_real.h"

#include <gtest/gtest.h>

#include <bitset>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr uint64_t kAll = UINT64_MAX;
constexpr uint64_t kTop = 1ull << 63;

class NvTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pool = nv_NewTablePool();
        t = nv_NewTable(pool);
    }
    void TearDown() override
    {
        nv_DeleteTable(t);
        nv_DeleteTablePool(pool);
    }
    void* V(int len, uint64_t hi, uint64_t lo) { return nv_NewHugeValue(t, len, hi, lo); }
    void* V(int len, uint64_t lo) { return nv_NewLargeValue(t, len, lo); }

    mem_Pool_r* pool = nullptr;
    nv_Table_r* t = nullptr;
};

std::string Show(void* v)
{
    if (v == nullptr) return "null";
    char buf[64];
    snprintf(buf, sizeof buf, "%d:(%llx,%llx)", nv_GetLen(v), nv_GetValueHugeHi(v),
             nv_GetValueHugeLo(v));
    return buf;
}

TEST_F(NvTest, ValuesAreInternedAndTruncated)
{
    void* a = nv_NewValue(t, 4, 7);
    EXPECT_EQ(nv_NewLargeValue(t, 4, 7), a);
    EXPECT_EQ(V(4, 0, 7), a);
    // Bits beyond the length are dropped before interning.
    EXPECT_EQ(V(4, 5, 0x100000007ull), a);
    // The same pattern at another length is another value, equal by its words.
    void* b = nv_NewValue(t, 8, 7);
    EXPECT_NE(a, b);
    EXPECT_TRUE(nv_IsEq(a, b));
    EXPECT_EQ(nv_GetLen(b), 8);
    struct Case {
        int len;
        uint64_t hi, lo;
        uint64_t wantHi, wantLo;
    };
    const Case cases[] = {
        {1, 9, 0x1FF, 0, 0xFF}, {2, 0, 0x12345, 0, 0x2345},
        {8, 1, kAll, 0, kAll},  {12, kAll, kAll, 0xFFFFFFFF, kAll},
        {16, kAll, 3, kAll, 3},
    };
    for (const Case& c : cases) {
        void* v = V(c.len, c.hi, c.lo);
        EXPECT_EQ(nv_GetValueHugeHi(v), c.wantHi) << c.len;
        EXPECT_EQ(nv_GetValueHugeLo(v), c.wantLo) << c.len;
    }
}

TEST_F(NvTest, NamedValues)
{
    struct Case {
        int len, name;
        uint64_t hi, lo;
    };
    const Case cases[] = {
        {1, NV_VALUE_ZERO, 0, 0},
        {1, NV_VALUE_UMAX, 0, 0xFF},
        {1, NV_VALUE_SMIN, 0, 0x80},
        {1, NV_VALUE_SMAX, 0, 0x7F},
        {4, NV_VALUE_SMAX, 0, 0x7FFFFFFF},
        {4, NV_VALUE_ONE, 0, 1},
        {4, NV_VALUE_MINUS_ONE, 0, 0xFFFFFFFF},
        {8, NV_VALUE_SMIN, 0, kTop},
        {16, NV_VALUE_SMIN, kTop, 0},
        {16, NV_VALUE_SMAX, kTop - 1, kAll},
        {16, NV_VALUE_UMAX, kAll, kAll},
    };
    for (const Case& c : cases) {
        void* v = nv_NewNamedValue(t, c.len, c.name);
        EXPECT_EQ(v, V(c.len, c.hi, c.lo)) << c.len << " name " << c.name;
    }
    EXPECT_EQ(nv_NewNamedValue(t, 4, 6), nullptr);
    EXPECT_EQ(nv_NewNamedValue(t, 4, -1), nullptr);
}

TEST_F(NvTest, ExtendAndTruncate)
{
    struct Case {
        int from;
        uint64_t v;
        unsigned isSigned;
        int to;
        int wantLen; // 0: null
        uint64_t hi, lo;
    };
    const Case cases[] = {
        {1, 0xFF, 1, 4, 4, 0, 0xFFFFFFFF},
        {1, 0xFF, 0, 4, 4, 0, 0xFF},
        {1, 0x7F, 1, 8, 8, 0, 0x7F},
        {2, 0x8000, 1, 16, 16, kAll, 0xFFFFFFFFFFFF8000ull},
        {4, 0x80000000, 0, 16, 16, 0, 0x80000000},
        {8, kTop, 1, 16, 16, kAll, kTop},
        // Not longer: the value itself.
        {8, 5, 1, 4, 8, 0, 5},
        {4, 5, 1, 4, 4, 0, 5},
        // Only 1, 2, 4 and 8 bytes are extended.
        {3, 5, 1, 4, 0, 0, 0},
    };
    for (const Case& c : cases) {
        void* v = V(c.from, c.v);
        void* e = nv_Ext(v, c.isSigned, c.to);
        if (c.wantLen == 0) {
            EXPECT_EQ(e, nullptr) << c.from;
            continue;
        }
        EXPECT_EQ(e, V(c.wantLen, c.hi, c.lo)) << c.from << "->" << c.to << " got " << Show(e);
    }
    EXPECT_EQ(nv_Trunc(V(16, 1, 0x1234), 1), V(1, 0x34));
    EXPECT_EQ(nv_Trunc(V(16, 1, 0x1234), 16), V(16, 1, 0x1234));
}

TEST_F(NvTest, Comparisons)
{
    enum Cmp { LS, LQ, GR, GQ, ULS, ULQ, UGR, UGQ };
    struct Case {
        int len;
        uint64_t aHi, aLo, bHi, bLo;
        Cmp cmp;
        unsigned want;
    };
    const Case cases[] = {
        // -128 < 127 signed, not unsigned.
        {1, 0, 0x80, 0, 0x7F, LS, 1},
        {1, 0, 0x80, 0, 0x7F, ULS, 0},
        {1, 0, 0x80, 0, 0x7F, UGR, 1},
        {1, 0, 0xFF, 0, 0x00, LS, 1},
        {1, 0, 0x05, 0, 0x05, LS, 0},
        {1, 0, 0x05, 0, 0x05, LQ, 1},
        {1, 0, 0x05, 0, 0x05, GQ, 1},
        {1, 0, 0x05, 0, 0x05, ULQ, 1},
        {1, 0, 0x05, 0, 0x05, UGQ, 1},
        {4, 0, 0x80000000, 0, 0x7FFFFFFF, GR, 0},
        {4, 0, 0x7FFFFFFF, 0, 0x80000000, GR, 1},
        {8, 0, kTop, 0, kTop - 1, LS, 1},
        {8, 0, kTop, 0, kTop - 1, UGQ, 1},
        // 16 bytes: the high words decide, signed; then the low words unsigned.
        {16, kTop, 0, kTop - 1, kAll, LS, 1},
        {16, kTop, 0, kTop - 1, kAll, ULS, 0},
        {16, 0, kAll, 1, 0, LS, 1},
        {16, kAll, kAll, 0, 0, LS, 1},
        {16, kAll, 0, kAll, 1, LS, 1},
        {16, kAll, 1, kAll, 0, GR, 1},
        {16, 1, 0, 0, kAll, UGR, 1},
    };
    for (const Case& c : cases) {
        void* a = V(c.len, c.aHi, c.aLo);
        void* b = V(c.len, c.bHi, c.bLo);
        unsigned got = 0;
        switch (c.cmp) {
        case LS:
            got = nv_IsLs(a, b);
            break;
        case LQ:
            got = nv_IsLq(a, b);
            break;
        case GR:
            got = nv_IsGr(a, b);
            break;
        case GQ:
            got = nv_IsGq(a, b);
            break;
        case ULS:
            got = nv_IsUnsigLs(a, b);
            break;
        case ULQ:
            got = nv_IsUnsigLq(a, b);
            break;
        case UGR:
            got = nv_IsUnsigGr(a, b);
            break;
        case UGQ:
            got = nv_IsUnsigGq(a, b);
            break;
        }
        EXPECT_EQ(got != 0, c.want != 0) << Show(a) << " cmp " << c.cmp << " " << Show(b);
    }
    void* m = V(1, 0x80);
    void* p = V(1, 0x7F);
    EXPECT_EQ(nv_Min(m, p), m);
    EXPECT_EQ(nv_Max(m, p), p);
    EXPECT_EQ(nv_UMin(m, p), p);
    EXPECT_EQ(nv_UMax(m, p), m);
}

TEST_F(NvTest, Arithmetic)
{
    enum Op { ADD, SUB, MUL, UDIV, SDIV, NEG, INC, DEC, NOT, OR, SHL, SHR };
    struct Case {
        Op op;
        int len;
        uint64_t aHi, aLo, bHi, bLo; // b is the shift count for SHL and SHR
        bool null;
        uint64_t hi, lo;
    };
    const Case cases[] = {
        {ADD, 1, 0, 0xFF, 0, 1, false, 0, 0},
        {ADD, 1, 0, 0x7F, 0, 1, false, 0, 0x80},
        {ADD, 8, 0, kAll, 0, 1, false, 0, 0},
        {ADD, 16, 0, kAll, 0, 1, false, 1, 0},
        {ADD, 16, kAll, kAll, 0, 1, false, 0, 0},
        {ADD, 12, 0xFFFFFFFF, kAll, 0, 2, false, 0, 1},
        {SUB, 1, 0, 0, 0, 1, false, 0, 0xFF},
        {SUB, 16, 1, 0, 0, 1, false, 0, kAll},
        {SUB, 16, 0, 0, 0, 1, false, kAll, kAll},
        {NEG, 1, 0, 0x80, 0, 0, false, 0, 0x80},
        {NEG, 16, 0, 1, 0, 0, false, kAll, kAll},
        {INC, 2, 0, 0xFFFF, 0, 0, false, 0, 0},
        {DEC, 16, 1, 0, 0, 0, false, 0, kAll},
        {MUL, 1, 0, 0x10, 0, 0x10, false, 0, 0},
        {MUL, 4, 0, 0xFFFFFFFF, 0, 0xFFFFFFFF, false, 0, 1},
        {MUL, 8, 0, 1ull << 32, 0, 1ull << 32, false, 0, 0},
        {MUL, 16, 0, 1ull << 32, 0, 1ull << 32, false, 1, 0},
        {MUL, 16, kAll, kAll, kAll, kAll, false, 0, 1},
        {MUL, 16, 0, kAll, 0, kAll, false, kAll - 1, 1},
        {UDIV, 1, 0, 0xFF, 0, 0x10, false, 0, 0x0F},
        {UDIV, 8, 0, kAll, 0, 0, true, 0, 0},
        {UDIV, 16, 1, 0, 0, 2, false, 0, kTop},
        {UDIV, 16, 1, 0, 0, 0, true, 0, 0},
        {UDIV, 16, 0, 5, 1, 0, false, 0, 0},
        {UDIV, 16, kAll, kAll, 0, 3, false, 0x5555555555555555ull, 0x5555555555555555ull},
        {UDIV, 16, kAll, kAll, kAll, kAll, false, 0, 1},
        // Signed division reads the operands at their length: -8 / 2 is -4 at one byte.
        {SDIV, 1, 0, 0xF8, 0, 0x02, false, 0, 0xFC},
        {SDIV, 1, 0, 0x07, 0, 0xFE, false, 0, 0xFD},
        {SDIV, 2, 0, 0x8000, 0, 0xFFFF, false, 0, 0x8000},
        {SDIV, 4, 0, 0xFFFFFFF9, 0, 0x00000002, false, 0, 0xFFFFFFFD},
        {SDIV, 8, 0, kTop, 0, kAll, false, 0, kTop},
        {SDIV, 8, 0, 100, 0, 0, true, 0, 0},
        {SDIV, 16, 0, 100, 0, 5, true, 0, 0},
        {NOT, 1, 0, 0x0F, 0, 0, false, 0, 0xF0},
        {NOT, 16, 0, 0, 0, 0, false, kAll, kAll},
        {OR, 16, 1, 2, 4, 8, false, 5, 10},
        {SHL, 1, 0, 0x81, 0, 1, false, 0, 0x02},
        {SHL, 16, 0, kAll, 0, 4, false, 0xF, kAll << 4},
        {SHL, 16, 0, 1, 0, 127, false, kTop, 0},
        {SHL, 16, 0, 1, 0, 128, false, 0, 0},
        {SHR, 16, kAll, 0, 0, 68, false, 0, kAll >> 4},
        {SHR, 16, kAll, kAll, 0, 200, false, 0, 0},
        {SHR, 1, 0, 0x80, 0, 7, false, 0, 1},
    };
    for (const Case& c : cases) {
        void* a = V(c.len, c.aHi, c.aLo);
        void* b = V(c.len, c.bHi, c.bLo);
        void* r = nullptr;
        switch (c.op) {
        case ADD:
            r = nv_Add(a, b);
            break;
        case SUB:
            r = nv_Sub(a, b);
            break;
        case MUL:
            r = nv_Mul(a, b);
            break;
        case UDIV:
            r = nv_UDiv(a, b);
            break;
        case SDIV:
            r = nv_SDiv(a, b);
            break;
        case NEG:
            r = nv_Neg(a);
            break;
        case INC:
            r = nv_Inc(a);
            break;
        case DEC:
            r = nv_Dec(a);
            break;
        case NOT:
            r = nv_Not(a);
            break;
        case OR:
            r = nv_Or(a, b);
            break;
        case SHL:
            r = nv_ShlN(a, c.bLo);
            break;
        case SHR:
            r = nv_ShrN(a, c.bLo);
            break;
        }
        void* want = c.null ? nullptr : V(c.len, c.hi, c.lo);
        EXPECT_EQ(r, want) << "op " << c.op << " " << Show(a) << ", " << Show(b) << " gave "
                           << Show(r) << " want " << Show(want);
    }
}

// ---- Value sets --------------------------------------------------------------------------------

// Signed bounds of a set's ranges, in list order.
typedef std::vector<std::pair<int64_t, int64_t>> Ranges;

int64_t Signed(void* v)
{
    int bits = 8 * nv_GetLen(v);
    uint64_t lo = nv_GetValueHugeLo(v);
    if (bits >= 64) return (int64_t)lo;
    return (int64_t)(lo << (64 - bits)) >> (64 - bits);
}

Ranges RangesOf(void* set)
{
    Ranges out;
    for (list_Unit_r* u = list_First(((nv_Set_r*)set)->ranges); u != nullptr; u = u->next)
        out.push_back({Signed(list_GetRef(u)), Signed(list_GetRef2(u))});
    return out;
}

class NvSetTest : public NvTest {
protected:
    void TearDown() override
    {
        for (void* s : sets)
            nv_DeleteSet(s);
        EXPECT_EQ(t->set_pool->live, 0u);
        EXPECT_EQ(t->range_pool->live, 0u);
        NvTest::TearDown();
    }
    void* S(int len, int64_t v) { return V(len, (uint64_t)v); }
    void* Keep(void* set)
    {
        sets.push_back(set);
        return set;
    }
    // The union of the ranges, made through spans.
    void* Make(int len, const Ranges& ranges)
    {
        void* s = Keep(nv_NewSet(t, S(len, 1), 0, S(len, 1), 1)); // empty
        for (auto [lo, hi] : ranges)
            nv_AddSetSpanBy(s, S(len, lo), 1, S(len, hi), 1);
        return s;
    }
    std::vector<void*> sets;
};

TEST_F(NvSetTest, NewSetFromBounds)
{
    const int64_t m = -128, M = 127;
    struct Case {
        int64_t lo;
        unsigned loIn;
        int64_t hi;
        unsigned hiIn;
        Ranges want;
    };
    const Case cases[] = {
        {3, 1, 7, 1, {{3, 7}}},
        {3, 0, 7, 0, {{4, 6}}},
        {5, 1, 5, 1, {{5, 5}}},
        {5, 1, 5, 0, {}},
        {5, 0, 5, 1, {}},
        {7, 1, 3, 1, {}},
        // An excluded bound at the edge would wrap: the set is empty instead.
        {M, 0, M, 1, {}},
        {m, 1, m, 0, {}},
        {m, 1, M, 1, {{m, M}}},
        {m, 0, M, 0, {{m + 1, M - 1}}},
        {-1, 1, 0, 1, {{-1, 0}}},
    };
    for (const Case& c : cases) {
        void* s = Keep(nv_NewSet(t, S(1, c.lo), c.loIn, S(1, c.hi), c.hiIn));
        EXPECT_EQ(RangesOf(s), c.want) << c.lo << (c.loIn ? "]" : ")") << c.hi;
        EXPECT_EQ(nv_IsSetEmpty(s) != 0, c.want.empty());
    }
    EXPECT_TRUE(nv_IsSetWhole(Keep(nv_NewSet(t, S(1, m), 1, S(1, M), 1))));
    EXPECT_FALSE(nv_IsSetWhole(Keep(nv_NewSet(t, S(1, m), 1, S(1, M - 1), 1))));
    void* big = Keep(nv_NewSet(t, nv_NewNamedValue(t, 16, NV_VALUE_SMIN), 1,
                               nv_NewNamedValue(t, 16, NV_VALUE_SMAX), 1));
    EXPECT_TRUE(nv_IsSetWhole(big));
}

TEST_F(NvSetTest, UnionIntersectionComplement)
{
    const int64_t m = -128, M = 127;
    enum Op { UNION, INTERSECT, COMPLEMENT };
    struct Case {
        const char* what;
        Op op;
        Ranges a, b, want;
    };
    const Case cases[] = {
        {"touching", UNION, {{1, 3}}, {{4, 9}}, {{1, 9}}},
        {"apart", UNION, {{1, 3}}, {{5, 9}}, {{1, 3}, {5, 9}}},
        {"overlapping", UNION, {{1, 6}}, {{4, 9}}, {{1, 9}}},
        {"inside", UNION, {{1, 9}}, {{4, 5}}, {{1, 9}}},
        {"bridged", UNION, {{1, 3}, {7, 9}}, {{4, 6}}, {{1, 9}}},
        {"interleaved",
         UNION,
         {{0, 1}, {10, 11}},
         {{5, 6}, {20, 21}},
         {{0, 1}, {5, 6}, {10, 11}, {20, 21}}},
        {"empty b", UNION, {{1, 3}}, {}, {{1, 3}}},
        {"empty a", UNION, {}, {{1, 3}, {5, 6}}, {{1, 3}, {5, 6}}},
        {"both edges, no wrap", UNION, {{m, -100}}, {{100, M}}, {{m, -100}, {100, M}}},
        {"meeting at -1/0", UNION, {{m, -1}}, {{0, M}}, {{m, M}}},
        {"up to the maximum", UNION, {{120, M}}, {{m, m}, {126, M}}, {{m, m}, {120, M}}},
        {"overlap", INTERSECT, {{1, 6}}, {{4, 9}}, {{4, 6}}},
        {"disjoint", INTERSECT, {{1, 3}}, {{4, 9}}, {}},
        {"several",
         INTERSECT,
         {{0, 10}, {20, 30}},
         {{5, 25}, {28, 40}},
         {{5, 10}, {20, 25}, {28, 30}}},
        {"same upper bounds",
         INTERSECT,
         {{0, 10}, {12, 14}},
         {{5, 10}, {13, 14}},
         {{5, 10}, {13, 14}}},
        {"empty b", INTERSECT, {{1, 3}}, {}, {}},
        {"whole b", INTERSECT, {{1, 3}, {5, 5}}, {{m, M}}, {{1, 3}, {5, 5}}},
        {"edges", INTERSECT, {{m, 0}}, {{-5, M}}, {{-5, 0}}},
        {"from the minimum", COMPLEMENT, {{m, 5}}, {}, {{6, M}}},
        {"to the maximum", COMPLEMENT, {{-3, M}}, {}, {{m, -4}}},
        {"holes",
         COMPLEMENT,
         {{-10, -5}, {0, 0}, {3, 4}},
         {},
         {{m, -11}, {-4, -1}, {1, 2}, {5, M}}},
        {"whole", COMPLEMENT, {{m, M}}, {}, {}},
        {"empty", COMPLEMENT, {}, {}, {{m, M}}},
        {"both edges", COMPLEMENT, {{m, m}, {M, M}}, {}, {{m + 1, M - 1}}},
    };
    for (const Case& c : cases) {
        void* a = Make(1, c.a);
        Ranges bBefore;
        void* r;
        if (c.op == COMPLEMENT) {
            r = Keep(nv_ComplementSet(a));
            EXPECT_EQ(RangesOf(a), c.a) << c.what << ": argument changed";
        } else {
            void* b = Make(1, c.b);
            r = c.op == UNION ? nv_AddSetBy(a, b) : nv_MulSetBy(a, b);
            EXPECT_EQ(r, a);
            EXPECT_EQ(RangesOf(b), c.b) << c.what << ": b changed";
        }
        EXPECT_EQ(RangesOf(r), c.want) << c.what;
    }
}

TEST_F(NvSetTest, SixteenByteEdges)
{
    void* m = nv_NewNamedValue(t, 16, NV_VALUE_SMIN);
    void* M = nv_NewNamedValue(t, 16, NV_VALUE_SMAX);
    void* zero = V(16, 0, 0);
    void* minus1 = V(16, kAll, kAll);
    // [m, -1] and [0, M] touch across the sign: the whole set.
    void* s = Keep(nv_NewSet(t, m, 1, minus1, 1));
    nv_AddSetSpanBy(s, zero, 1, M, 1);
    EXPECT_TRUE(nv_IsSetWhole(s));
    // The complement of [m, 2^64 - 1] is [2^64, M]: the carry into the high word.
    void* low = Keep(nv_NewSet(t, m, 1, V(16, 0, kAll), 1));
    void* c = Keep(nv_ComplementSet(low));
    list_Unit_r* u = list_First(((nv_Set_r*)c)->ranges);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(list_GetRef(u), V(16, 1, 0));
    EXPECT_EQ(list_GetRef2(u), M);
    EXPECT_EQ(u->next, nullptr);
    // Intersecting back gives the empty set.
    EXPECT_TRUE(nv_IsSetEmpty(nv_MulSetBy(c, low)));
}

// Random sets at one byte against a bitmap of their members: every result must hold exactly the
// right members and keep the set invariants (ascending, inclusive, never touching).
TEST_F(NvSetTest, OperationsMatchMembership)
{
    typedef std::bitset<256> Members; // bit v + 128
    auto membersOf = [](void* s) {
        Members bits;
        for (auto [lo, hi] : RangesOf(s))
            for (int64_t v = lo; v <= hi; v++)
                bits.set((size_t)(v + 128));
        return bits;
    };
    auto invariants = [](void* s) {
        Ranges r = RangesOf(s);
        for (size_t i = 0; i < r.size(); i++) {
            if (r[i].first > r[i].second) return false;
            if (i > 0 && r[i].first <= r[i - 1].second + 1) return false;
        }
        return true;
    };
    std::mt19937 rng(2024);
    auto randomSet = [&]() {
        Ranges ranges;
        int n = (int)(rng() % 4);
        for (int i = 0; i < n; i++) {
            int64_t a = (int64_t)(rng() % 256) - 128;
            int64_t b = std::min<int64_t>(127, a + (int64_t)(rng() % 40));
            ranges.push_back({a, b});
        }
        // Ranges at the edges come often enough to matter.
        if (rng() % 4 == 0) ranges.push_back({-128, -128 + (int64_t)(rng() % 3)});
        if (rng() % 4 == 0) ranges.push_back({127 - (int64_t)(rng() % 3), 127});
        return Make(1, ranges);
    };
    for (int round = 0; round < 300; round++) {
        void* a = randomSet();
        void* b = randomSet();
        Members ma = membersOf(a), mb = membersOf(b);
        ASSERT_TRUE(invariants(a));
        void* c = Keep(nv_ComplementSet(a));
        EXPECT_EQ(membersOf(c), ~ma) << round;
        EXPECT_TRUE(invariants(c)) << round;
        void* u = Keep(nv_CopySet(a));
        nv_AddSetBy(u, b);
        EXPECT_EQ(membersOf(u), ma | mb) << round;
        EXPECT_TRUE(invariants(u)) << round;
        EXPECT_EQ(nv_IsSetWhole(u) != 0, (ma | mb).all()) << round;
        void* i = Keep(nv_CopySet(a));
        nv_MulSetBy(i, b);
        EXPECT_EQ(membersOf(i), ma & mb) << round;
        EXPECT_TRUE(invariants(i)) << round;
        EXPECT_EQ(nv_IsSetEmpty(i) != 0, (ma & mb).none()) << round;
    }
}

} // namespace
