// Lists: insertion sides, ends, deletion and removal, lengths, searches, copies, splices,
// reversal, the stable sort and the singly linked lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "support/list.h"

namespace {

typedef std::vector<int> Ints;

// A fresh pool per test so that live counts tell exactly what was freed.
class ListTest : public ::testing::Test {
protected:
    void SetUp() override { pool = list_NewPool(0); }
    void TearDown() override { list_DeletePool(pool); }

    list_Unit_r* Make(const Ints& values)
    {
        list_Unit_r* h = list_New(pool);
        for (int v : values)
            list_InsIntDir(h, 0, v);
        return h;
    }

    // A free-standing chain holding values along `next`; returns its first unit.
    list_Unit_r* MakeChain(const Ints& values)
    {
        list_Unit_r* first = nullptr;
        list_Unit_r* last = nullptr;
        for (int v : values) {
            last = last == nullptr ? list_InsertInPool(nullptr, pool) : list_InsertDir(last, 0);
            list_SetInt(last, v);
            if (first == nullptr) first = last;
        }
        return first;
    }

    mem_Pool_r* pool = nullptr;
};

Ints Values(list_Unit_r* x)
{
    Ints out;
    for (list_Unit_r* u = list_First(x); u != nullptr; u = u->next)
        out.push_back(list_GetInt(u));
    return out;
}

list_Unit_r* Nth(list_Unit_r* h, int i)
{
    list_Unit_r* u = list_First(h);
    while (i-- > 0)
        u = u->next;
    return u;
}

// Every link agrees with its partner, every unit names the header, and the header's ends are
// the real ends.
void ExpectConsistent(list_Unit_r* h)
{
    ASSERT_EQ(h->header, h);
    list_Unit_r* prev = nullptr;
    for (list_Unit_r* u = h->next; u != nullptr; u = u->next) {
        EXPECT_EQ(u->header, h);
        EXPECT_EQ(u->prev, prev);
        prev = u;
    }
    EXPECT_EQ(h->prev, prev);
}

void ExpectChain(list_Unit_r* first)
{
    ASSERT_NE(first, nullptr);
    list_Unit_r* prev = first->prev;
    for (list_Unit_r* u = first; u != nullptr; u = u->next) {
        EXPECT_EQ(u->header, nullptr);
        EXPECT_EQ(u->prev, prev);
        prev = u;
    }
}

TEST_F(ListTest, ListInsertAtHeaderFollowsDirection)
{
    int r[3];
    list_Unit_r* front = list_New(pool);
    list_Unit_r* back = list_New(pool);
    for (int i = 0; i < 3; i++) {
        list_InsRef(front, &r[i]);
        list_InsRefDir(back, 0, &r[i]);
    }
    std::vector<void*> f, b;
    for (list_Unit_r* u = list_First(front); u != nullptr; u = u->next)
        f.push_back(list_GetRef(u));
    for (list_Unit_r* u = list_First(back); u != nullptr; u = u->next)
        b.push_back(list_GetRef(u));
    EXPECT_EQ(f, (std::vector<void*>{&r[2], &r[1], &r[0]}));
    EXPECT_EQ(b, (std::vector<void*>{&r[0], &r[1], &r[2]}));
    ExpectConsistent(front);
    ExpectConsistent(back);
    list_DeleteDir(front, 0);
    list_DeleteDir(back, 0);
    EXPECT_EQ(pool->live, 0u);
}

TEST_F(ListTest, ListInsertNextToUnit)
{
    struct Case {
        Ints start;
        int at;
        list_Dir_t dir;
        Ints expected;
    };
    const Case cases[] = {
        {{1, 2, 3}, 1, 0, {1, 2, 9, 3}},
        {{1, 2, 3}, 1, 1, {1, 9, 2, 3}},
        {{1, 2, 3}, 2, 0, {1, 2, 3, 9}},
        {{1, 2, 3}, 0, 1, {9, 1, 2, 3}},
        {{1}, 0, 0, {1, 9}},
        {{1}, 0, 1, {9, 1}},
    };
    for (const Case& c : cases) {
        list_Unit_r* h = Make(c.start);
        list_Unit_r* n = list_InsIntDir(Nth(h, c.at), c.dir, 9);
        EXPECT_EQ(n->header, h);
        EXPECT_EQ(Values(h), c.expected) << "at " << c.at << " dir " << c.dir;
        ExpectConsistent(h);
        list_DeleteDir(h, 0);
    }
    EXPECT_EQ(pool->live, 0u);
}

TEST_F(ListTest, ListInsertVariantsFillTheirWordsAndPickThePool)
{
    int a, b;
    mem_Pool_r* other = list_NewPool(0);
    list_Unit_r* h = list_New(pool);

    list_Unit_r* u = list_InsRefs(h, &a, &b);
    EXPECT_EQ(list_GetRef(u), &a);
    EXPECT_EQ(list_GetRef2(u), &b);
    u = list_InsPtrDir(h, 0, &b);
    EXPECT_EQ(list_GetRef(u), &b);
    EXPECT_EQ(h->prev, u);
    u = list_InsFunc(h, (list_Func_t)&ExpectChain);
    EXPECT_EQ(list_GetFunc(u), (list_Func_t)&ExpectChain);
    EXPECT_EQ(h->next, u);

    // The pool argument only serves a null x; otherwise units come from the list's own pool.
    u = list_InsRefInPool(h, &a, other);
    EXPECT_EQ(mem_GetEntryPool(u), pool);
    EXPECT_EQ(other->live, 0u);

    list_Unit_r* lone = list_InsRefInPool(nullptr, &a, other);
    EXPECT_EQ(mem_GetEntryPool(lone), other);
    EXPECT_EQ(lone->header, nullptr);
    EXPECT_EQ(lone->next, nullptr);
    EXPECT_EQ(lone->prev, nullptr);
    // Next to a free-standing unit, the unit's own pool.
    list_Unit_r* beside = list_InsRef(lone, &b);
    EXPECT_EQ(mem_GetEntryPool(beside), other);
    EXPECT_EQ(lone->prev, beside);
    EXPECT_EQ(beside->next, lone);
    EXPECT_EQ(beside->header, nullptr);

    list_Unit_r* std_unit = list_InsInt(nullptr, 5);
    EXPECT_EQ(mem_GetEntryPool(std_unit), list_StdPool);
    list_DeleteDir(std_unit, 0);

    list_DeleteDir(h, 0);
    list_DeleteDir(beside, 0);
    EXPECT_EQ(pool->live, 0u);
    EXPECT_EQ(other->live, 0u);
    list_DeletePool(other);
}

TEST_F(ListTest, ListFindEnd)
{
    list_Unit_r* h = Make({1, 2, 3});
    list_Unit_r* chain = MakeChain({4, 5, 6});
    list_Unit_r* middle = chain->next;
    struct Case {
        list_Unit_r* x;
        list_Dir_t dir;
        list_Unit_r* expected;
    };
    const Case cases[] = {
        {h, 0, h->prev},         {h, 1, h->next},           {Nth(h, 1), 0, h->prev},
        {Nth(h, 1), 1, h->next}, {middle, 0, middle->next}, {middle, 1, chain},
        {chain, 1, chain},       {nullptr, 0, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list_FindEnd(c.x, c.dir), c.expected);
    EXPECT_EQ(list_Last(h), Nth(h, 2));
    list_DeleteDir(h, 0);
    list_DeleteDir(chain, 0);
}

TEST_F(ListTest, ListDeleteDirFromUnit)
{
    struct Case {
        Ints start;
        int at;
        list_Dir_t dir;
        Ints left;
    };
    const Case cases[] = {
        {{1, 2, 3}, 1, 0, {1}},    {{1, 2, 3}, 1, 1, {3}},    {{1, 2, 3}, 0, 0, {}},
        {{1, 2, 3}, 2, 1, {}},     {{1, 2, 3}, 2, 0, {1, 2}}, {{1, 2, 3}, 0, 1, {2, 3}},
        {{1, 2, 3, 4}, 2, 1, {4}}, {{7}, 0, 1, {}},
    };
    for (const Case& c : cases) {
        list_Unit_r* h = Make(c.start);
        list_DeleteDir(Nth(h, c.at), c.dir);
        EXPECT_EQ(Values(h), c.left) << "at " << c.at << " dir " << c.dir;
        ExpectConsistent(h);
        EXPECT_EQ(pool->live, c.left.size() + 1);
        list_DeleteDir(h, 1);
        EXPECT_EQ(pool->live, 0u);
    }
    list_DeleteDir(nullptr, 0);

    // A free-standing chain is cut the same way.
    list_Unit_r* chain = MakeChain({1, 2, 3, 4});
    list_DeleteDir(chain->next->next, 0);
    EXPECT_EQ(Values(chain), (Ints{1, 2}));
    list_DeleteDir(chain->next, 1);
    EXPECT_EQ(pool->live, 0u);
}

TEST_F(ListTest, ListDeleteListOfLists)
{
    list_Unit_r* outer = list_New(pool);
    list_InsRef(outer, Make({1, 2}));
    list_InsRef(outer, MakeChain({3, 4, 5}));
    list_InsRef(outer, nullptr);
    list_DeleteListOfLists(outer);
    EXPECT_EQ(pool->live, 0u);
}

TEST_F(ListTest, ListRemoveDir)
{
    struct Case {
        Ints start;
        int at;
        list_Dir_t dir;
        Ints left;
        int returned; // -1 for null
    };
    const Case cases[] = {
        {{1, 2, 3}, 1, 0, {1, 3}, 3},  {{1, 2, 3}, 1, 1, {1, 3}, 1},  {{1, 2, 3}, 0, 0, {2, 3}, 2},
        {{1, 2, 3}, 0, 1, {2, 3}, -1}, {{1, 2, 3}, 2, 0, {1, 2}, -1}, {{1, 2, 3}, 2, 1, {1, 2}, 2},
        {{1}, 0, 0, {}, -1},           {{1}, 0, 1, {}, -1},
    };
    for (const Case& c : cases) {
        list_Unit_r* h = Make(c.start);
        list_Unit_r* r = list_RemoveDir(Nth(h, c.at), c.dir);
        EXPECT_EQ(Values(h), c.left) << "at " << c.at << " dir " << c.dir;
        if (c.returned < 0)
            EXPECT_EQ(r, nullptr);
        else
            EXPECT_EQ(list_GetInt(r), c.returned);
        ExpectConsistent(h);
        if (c.left.empty()) {
            EXPECT_EQ(h->next, nullptr);
            EXPECT_EQ(h->prev, nullptr);
        }
        list_DeleteDir(h, 0);
    }
    EXPECT_EQ(pool->live, 0u);
}

TEST_F(ListTest, ListRemoveCorrectMovesTheCursor)
{
    list_Unit_r* top = MakeChain({1, 2, 3});
    list_Unit_r* second = top->next;
    list_Unit_r* r = list_RemoveCorrect(second, &top);
    EXPECT_EQ(Values(top), (Ints{1, 3}));
    EXPECT_EQ(list_GetInt(r), 3);
    r = list_RemoveCorrect(top, &top);
    EXPECT_EQ(top, r);
    EXPECT_EQ(Values(top), (Ints{3}));
    EXPECT_EQ(top->prev, nullptr);
    list_RemoveCorrect(top, &top);
    EXPECT_EQ(top, nullptr);
    EXPECT_EQ(pool->live, 0u);
}

TEST_F(ListTest, ListLengthPredicates)
{
    list_Unit_r* empty = list_New(pool);
    list_Unit_r* one = Make({1});
    list_Unit_r* three = Make({1, 2, 3});
    enum Op { LENGTH0, LENGTH1, IS1, GRT, LEQ, EQ };
    struct Case {
        list_Unit_r* x;
        Op op;
        int n;
        int expected;
    };
    const Case cases[] = {
        {nullptr, LENGTH0, 0, 0},
        {empty, LENGTH0, 0, 0},
        {three, LENGTH0, 0, 3},
        {Nth(three, 1), LENGTH0, 0, 2},
        {Nth(three, 1), LENGTH1, 0, 2},
        {three, LENGTH1, 0, 1}, // a header counts from its first unit
        {nullptr, IS1, 0, 0},
        {empty, IS1, 0, 0},
        {one, IS1, 0, 1},
        {three, IS1, 0, 0},
        {Nth(three, 2), IS1, 0, 1},
        {nullptr, GRT, 0, 0},
        {three, GRT, 2, 1},
        {three, GRT, 3, 0},
        {empty, GRT, -1, 1},
        {nullptr, LEQ, 0, 1},
        {empty, LEQ, 0, 1},
        {three, LEQ, 3, 1},
        {three, LEQ, 2, 0},
        {nullptr, EQ, 0, 1},
        {empty, EQ, 0, 1},
        {three, EQ, 3, 1},
        {three, EQ, 2, 0},
        {three, EQ, 4, 0},
        {Nth(three, 1), EQ, 2, 1},
    };
    for (const Case& c : cases) {
        int got = 0;
        switch (c.op) {
        case LENGTH0:
            got = list_LengthDir(c.x, 0);
            break;
        case LENGTH1:
            got = list_LengthDir(c.x, 1);
            break;
        case IS1:
            got = list_IsLength1(c.x);
            break;
        case GRT:
            got = list_IsLengthGrt(c.x, c.n);
            break;
        case LEQ:
            got = list_IsLengthLeq(c.x, c.n);
            break;
        case EQ:
            got = list_IsLengthEQ(c.x, c.n);
            break;
        }
        EXPECT_EQ(got, c.expected) << "op " << c.op << " n " << c.n;
    }
    EXPECT_TRUE(list_IsListsLenEQ(nullptr, empty));
    EXPECT_TRUE(list_IsListsLenEQ(three, Make({7, 8, 9})));
    EXPECT_FALSE(list_IsListsLenEQ(three, one));
    EXPECT_FALSE(list_IsListsLenEQ(empty, one));
    EXPECT_TRUE(list_IsListsLenEQ(Nth(three, 2), one));
}

TEST_F(ListTest, ListSearches)
{
    int a, b, c;
    list_Unit_r* h = list_New(pool);
    list_InsRefs(h, &c, &a); // third
    list_InsRefs(h, &b, &b); // second
    list_InsRefs(h, &a, &c); // first
    list_Unit_r* first = Nth(h, 0);
    list_Unit_r* second = Nth(h, 1);
    list_Unit_r* third = Nth(h, 2);
    EXPECT_EQ(list_FindRef(h, &b), second);
    EXPECT_EQ(list_FindRef(third, &b), nullptr);
    EXPECT_EQ(list_FindRef2(h, &a), third);
    EXPECT_EQ(list_FindPtr(h, &c), third);
    EXPECT_EQ(list_FindPtr2(h, &c), first);
    EXPECT_EQ(list_FindRef(nullptr, &a), nullptr);
    EXPECT_EQ(list_FindRef2Dir(h, 0, &b), second);
    EXPECT_EQ(list_FindRef2Dir(h, 1, &c), first);
    EXPECT_EQ(list_FindRef2Dir(second, 1, &a), nullptr);
    EXPECT_EQ(list_FindRef2Dir(third, 1, &c), first);

    list_Unit_r* ints = list_New(pool);
    list_Unit_r* u = list_InsIntDir(ints, 0, -4);
    list_SetInt2(u, 11);
    u = list_InsIntDir(ints, 0, 7);
    list_SetInt2(u, -4);
    EXPECT_EQ(list_GetInt(list_FindInt(ints, 7)), 7);
    EXPECT_EQ(list_GetInt(list_FindInt2(ints, -4)), 7);
    EXPECT_EQ(list_FindInt(ints, 11), nullptr);

    list_Unit_r* funcs = list_New(pool);
    u = list_InsFunc(funcs, (list_Func_t)&Nth);
    list_SetFunc2(u, (list_Func_t)&Values);
    EXPECT_EQ(list_FindFunc(funcs, (list_Func_t)&Nth), u);
    EXPECT_EQ(list_FindFunc2(funcs, (list_Func_t)&Values), u);
    EXPECT_EQ(list_FindFunc(funcs, (list_Func_t)&Values), nullptr);
}

TEST(ListPool, ListNewPoolUnitSizes)
{
    const struct {
        int bytes;
        size_t unit;
    } cases[] = {{0, 40}, {-8, 40}, {8, 40}, {16, 40}, {17, 48}, {20, 48}, {24, 48}, {100, 128}};
    for (const auto& c : cases) {
        mem_Pool_r* p = list_NewPool(c.bytes);
        EXPECT_EQ(p->size, c.unit) << c.bytes;
        EXPECT_EQ(p->layout >> MEM_LAYOUT_PER_BLOCK_SHIFT, 256u);
        list_DeletePool(p);
    }
    ASSERT_NE(list_StdPool, nullptr);
    EXPECT_EQ(list_StdPool->size, 40u);
}

TEST(ListPool, ListClearStdPoolKeepsLiveUnits)
{
    list_Init(); // a second call keeps the pool
    mem_Pool_r* before = list_StdPool;
    list_Init();
    EXPECT_EQ(list_StdPool, before);
    list_Unit_r* h = list_New(nullptr);
    list_InsInt(h, 42);
    size_t live = list_StdPool->live;
    list_ClearStdPool();
    EXPECT_EQ(list_StdPool->live, live);
    EXPECT_EQ(mem_GetEntryPool(h), list_StdPool);
    EXPECT_EQ(Values(h), (Ints{42}));
    list_DeleteDir(h, 0);
}

TEST_F(ListTest, ListCopyAndMoveToPool)
{
    int tag;
    list_Unit_r* h = Make({1, 2, 3});
    list_SetRef2(h, &tag);

    list_Unit_r* copy = list_Copy(h);
    EXPECT_NE(copy, h);
    EXPECT_EQ(mem_GetEntryPool(copy), pool);
    EXPECT_EQ(list_GetRef2(copy), &tag); // header data words travel too
    EXPECT_EQ(Values(copy), (Ints{1, 2, 3}));
    ExpectConsistent(copy);

    list_Unit_r* part = list_CopyInPool(Nth(h, 1), nullptr);
    EXPECT_EQ(mem_GetEntryPool(part), list_StdPool);
    EXPECT_EQ(Values(part), (Ints{2, 3}));
    ExpectChain(part);
    EXPECT_EQ(part->prev, nullptr);
    list_DeleteDir(part, 0);
    EXPECT_EQ(list_Copy(nullptr), nullptr);

    EXPECT_EQ(list_MoveToPool(h, pool), h);
    size_t live = pool->live;
    mem_Pool_r* other = list_NewPool(0);
    list_Unit_r* moved = list_MoveToPool(copy, other);
    EXPECT_NE(moved, copy);
    EXPECT_EQ(Values(moved), (Ints{1, 2, 3}));
    EXPECT_EQ(other->live, 4u);
    EXPECT_EQ(pool->live, live - 4);
    list_DeleteDir(moved, 0);
    list_DeletePool(other);
    list_DeleteDir(h, 0);
    EXPECT_EQ(pool->live, 0u);
}

TEST_F(ListTest, ListMoveToSmallerUnitsKeepsTheirNeighboursIntact)
{
    // Units of 16 data words moved into standard units: only two words fit, and the units
    // laid out after each copy (still on the free chain) must not be overwritten.
    mem_Pool_r* wide = list_NewPool(128);
    list_Unit_r* h = list_New(wide);
    for (int i = 0; i < 5; i++) {
        list_Unit_r* u = list_InsIntDir(h, 0, i);
        std::memset(u->data, 0xab, 128);
        list_SetInt(u, i);
    }
    list_Unit_r* moved = list_MoveToPool(h, pool);
    EXPECT_EQ(Values(moved), (Ints{0, 1, 2, 3, 4}));
    ExpectConsistent(moved);
    EXPECT_EQ(wide->live, 0u);
    // The free chain still works.
    for (int i = 0; i < 600; i++)
        list_InsInt(moved, i);
    EXPECT_EQ(list_LengthDir(moved, 0), 605);
    list_DeleteDir(moved, 0);
    EXPECT_EQ(pool->live, 0u);
    list_DeletePool(wide);
}

TEST_F(ListTest, ListAppendAndUnite)
{
    struct Case {
        Ints x;
        bool x_header;
        int x_at; // with a unit x: its index
        Ints y;
        Ints expected; // the list x belongs to, afterwards
    };
    const Case cases[] = {
        {{1, 2}, true, 0, {3, 4}, {1, 2, 3, 4}}, {{1, 2}, false, 0, {3, 4}, {1, 3, 4, 2}},
        {{1, 2}, false, 1, {3}, {1, 2, 3}},      {{}, true, 0, {3, 4}, {3, 4}},
        {{1, 2}, true, 0, {}, {1, 2}},
    };
    for (const Case& c : cases) {
        list_Unit_r* h = Make(c.x);
        list_Unit_r* y = Make(c.y);
        list_Unit_r* x = c.x_header ? h : Nth(h, c.x_at);
        EXPECT_EQ(list_AppendList(x, y), x);
        EXPECT_EQ(Values(h), c.expected);
        EXPECT_EQ(Values(y), c.y);
        ExpectConsistent(h);
        list_DeleteDir(h, 0);
        list_DeleteDir(y, 0);
    }

    // A list appended to itself doubles once.
    list_Unit_r* h = Make({1, 2, 3});
    list_AppendList(h, h);
    EXPECT_EQ(Values(h), (Ints{1, 2, 3, 1, 2, 3}));
    ExpectConsistent(h);
    list_AppendList(Nth(h, 0), Nth(h, 4));
    EXPECT_EQ(Values(h), (Ints{1, 2, 3, 2, 3, 1, 2, 3}));
    ExpectConsistent(h);

    list_Unit_r* chain = list_AppendList(nullptr, Nth(h, 5));
    ExpectChain(chain);
    EXPECT_EQ(mem_GetEntryPool(chain), pool);
    EXPECT_EQ(Values(chain), (Ints{1, 2, 3}));
    EXPECT_EQ(list_AppendList(nullptr, nullptr), nullptr);

    list_Unit_r* y = Make({8, 9});
    list_Unit_r* u = list_UniteLists(chain->next, y);
    EXPECT_EQ(Values(u), (Ints{2, 3, 8, 9}));
    EXPECT_EQ(mem_GetEntryPool(u), pool);
    ExpectConsistent(u);
    list_DeleteDir(u, 0);
    u = list_UniteLists(nullptr, y);
    EXPECT_EQ(Values(u), (Ints{8, 9}));
    EXPECT_EQ(mem_GetEntryPool(u), pool);
    list_DeleteDir(u, 0);
    u = list_UniteLists(nullptr, nullptr);
    EXPECT_EQ(mem_GetEntryPool(u), list_StdPool);
    EXPECT_EQ(u->next, nullptr);
    list_DeleteDir(u, 0);

    list_DeleteDir(y, 0);
    list_DeleteDir(chain, 0);
    list_DeleteDir(h, 0);
    EXPECT_EQ(pool->live, 0u);
}

TEST_F(ListTest, ListInsertListDirMovesHeadedLists)
{
    struct Case {
        Ints x;
        int x_at; // -1: the header
        Ints y;
        int y_at; // -1: the header
        list_Dir_t dir;
        Ints expected;
    };
    const Case cases[] = {
        {{1, 2}, -1, {3, 4}, -1, 0, {1, 2, 3, 4}}, {{1, 2}, -1, {3, 4}, -1, 1, {3, 4, 1, 2}},
        {{1, 2}, 0, {3, 4}, 1, 0, {1, 2, 3, 4}},   {{1, 2}, 1, {3, 4}, 0, 1, {3, 4, 1, 2}},
        {{}, -1, {3, 4}, -1, 0, {3, 4}},           {{}, -1, {3, 4}, -1, 1, {3, 4}},
        {{1, 2}, -1, {}, -1, 0, {1, 2}},
    };
    for (const Case& c : cases) {
        list_Unit_r* hx = Make(c.x);
        list_Unit_r* hy = Make(c.y);
        list_Unit_r* x = c.x_at < 0 ? hx : Nth(hx, c.x_at);
        list_Unit_r* y = c.y_at < 0 ? hy : Nth(hy, c.y_at);
        EXPECT_EQ(list_InsertListDir(x, y, c.dir), hy);
        EXPECT_EQ(Values(hx), c.expected);
        ExpectConsistent(hx);
        EXPECT_EQ(hy->next, nullptr);
        EXPECT_EQ(hy->prev, nullptr);
        list_DeleteDir(hy, 0);
        list_DeleteDir(hx, 0);
    }
    EXPECT_EQ(pool->live, 0u);
}

TEST_F(ListTest, ListInsertListDirSplicesChains)
{
    struct Case {
        int y_at;
        list_Dir_t dir;
        Ints x_chain; // the chain x stands in, from its first unit
        Ints y_left;
    };
    // x is the middle unit of 1 2 3; y a unit of 4 5 6.
    const Case cases[] = {
        {0, 0, {1, 2, 4, 5, 6, 3}, {}},
        {1, 0, {1, 2, 5, 6, 3}, {4}},
        {0, 1, {1, 4, 5, 6, 2, 3}, {}},
        {2, 1, {1, 6, 2, 3}, {4, 5}},
    };
    for (const Case& c : cases) {
        list_Unit_r* xs = MakeChain({1, 2, 3});
        list_Unit_r* ys = MakeChain({4, 5, 6});
        list_Unit_r* y = ys;
        for (int i = 0; i < c.y_at; i++)
            y = y->next;
        EXPECT_EQ(list_InsertListDir(xs->next, y, c.dir), nullptr);
        EXPECT_EQ(Values(xs), c.x_chain);
        ExpectChain(xs);
        EXPECT_EQ(xs->prev, nullptr);
        if (c.y_left.empty()) {
            list_DeleteDir(xs, 0);
        } else {
            EXPECT_EQ(Values(ys), c.y_left);
            ExpectChain(ys);
            list_DeleteDir(xs, 0);
            list_DeleteDir(ys, 0);
        }
    }
    EXPECT_EQ(pool->live, 0u);

    // A unit taken from a headed list leaves that list whole.
    list_Unit_r* h = Make({4, 5, 6});
    list_Unit_r* x = MakeChain({1});
    EXPECT_EQ(list_InsertListDir(x, Nth(h, 1), 0), h);
    EXPECT_EQ(Values(h), (Ints{4}));
    ExpectConsistent(h);
    EXPECT_EQ(Values(x), (Ints{1, 5, 6}));
    ExpectChain(x);
    list_DeleteDir(x, 0);
    list_DeleteDir(h, 0);
    EXPECT_EQ(pool->live, 0u);
}

TEST_F(ListTest, ListInsertListReversesInFrontOfX)
{
    struct Case {
        Ints x;
        int x_at; // -1: the header
        Ints source;
        int from;
        Ints expected;
        Ints source_left;
    };
    const Case cases[] = {
        {{9}, -1, {1, 2, 3}, 0, {3, 2, 1, 9}, {}},
        {{8, 9}, 1, {1, 2, 3}, 1, {8, 3, 2, 9}, {1}},
        {{}, -1, {1, 2}, 0, {2, 1}, {}},
    };
    for (const Case& c : cases) {
        list_Unit_r* hx = Make(c.x);
        list_Unit_r* hs = Make(c.source);
        list_Unit_r* x = c.x_at < 0 ? hx : Nth(hx, c.x_at);
        list_Unit_r* last = list_InsertList(x, Nth(hs, c.from));
        EXPECT_EQ(Values(hx), c.expected);
        EXPECT_EQ(list_GetInt(last), c.expected[c.x_at < 0 ? 0 : c.x_at]);
        EXPECT_EQ(Values(hs), c.source_left);
        ExpectConsistent(hx);
        ExpectConsistent(hs);
        list_DeleteDir(hx, 0);
        list_DeleteDir(hs, 0);
    }
    EXPECT_EQ(pool->live, 0u);
}

TEST_F(ListTest, ListReverse)
{
    struct Case {
        Ints start;
        int from; // -1: the header
        Ints expected;
        int first_of_part;
    };
    const Case cases[] = {
        {{1, 2, 3, 4}, -1, {4, 3, 2, 1}, 0},
        {{1, 2, 3, 4}, 1, {1, 4, 3, 2}, 4},
        {{1, 2, 3, 4}, 0, {4, 3, 2, 1}, 4},
        {{1, 2, 3, 4}, 3, {1, 2, 3, 4}, 4},
        {{7}, -1, {7}, 0},
        {{}, -1, {}, 0},
    };
    for (const Case& c : cases) {
        list_Unit_r* h = Make(c.start);
        list_Unit_r* x = c.from < 0 ? h : Nth(h, c.from);
        list_Unit_r* r = list_Reverse(x);
        if (c.from < 0)
            EXPECT_EQ(r, h);
        else
            EXPECT_EQ(list_GetInt(r), c.first_of_part);
        EXPECT_EQ(Values(h), c.expected);
        ExpectConsistent(h);
        list_DeleteDir(h, 0);
    }
    list_Unit_r* chain = MakeChain({1, 2, 3});
    list_Unit_r* r = list_Reverse(chain->next);
    EXPECT_EQ(Values(chain), (Ints{1, 3, 2}));
    EXPECT_EQ(list_GetInt(r), 3);
    ExpectChain(chain);
    list_DeleteDir(chain, 0);
    EXPECT_EQ(list_Reverse(nullptr), nullptr);
}

// Sorting compares the first word; the second word tells equal units apart.
TEST_F(ListTest, ListSortIsStable)
{
    struct Case {
        Ints keys;
        int from; // -1: the header
        list_Dir_t dir;
        Ints tags_by_next; // the second words read along `next` afterwards
    };
    // Keys 3, 1, 3, 2 carry tags 0, 1, 2, 3.
    const Case cases[] = {
        {{3, 1, 3, 2}, -1, 0, {1, 3, 0, 2}},
        {{3, 1, 3, 2}, -1, 1, {2, 0, 3, 1}}, // walking `prev`: 1, 2, 3, 3' from the back
        {{3, 1, 3, 2}, 1, 0, {0, 1, 3, 2}},
        {{3, 1, 3, 2}, 2, 1, {0, 2, 1, 3}}, // the part 3', 1, 3 becomes 1, 3', 3 along `prev`
        {{5}, -1, 0, {0}},
        {{}, -1, 1, {}},
    };
    for (const Case& c : cases) {
        list_Unit_r* h = list_New(pool);
        for (size_t i = 0; i < c.keys.size(); i++) {
            list_Unit_r* u = list_InsIntDir(h, 0, c.keys[i]);
            list_SetInt2(u, (int)i);
        }
        list_Unit_r* x = c.from < 0 ? h : Nth(h, c.from);
        list_Unit_r* r = list_SortInternal(x, c.dir, list_CmpUnitInt, "list_CmpUnitInt");
        Ints tags;
        for (list_Unit_r* u = h->next; u != nullptr; u = u->next)
            tags.push_back(list_GetInt2(u));
        EXPECT_EQ(tags, c.tags_by_next) << "from " << c.from << " dir " << c.dir;
        ExpectConsistent(h);
        if (c.from < 0) {
            EXPECT_EQ(r, h);
        } else {
            // The returned unit starts the sorted part in the walking direction.
            list_Unit_r* back = c.dir == 0 ? r->prev : r->next;
            EXPECT_EQ(back, c.dir == 0 ? Nth(h, c.from - 1) : Nth(h, c.from + 1));
        }
        list_DeleteDir(h, 0);
    }
    EXPECT_EQ(pool->live, 0u);
}

TEST_F(ListTest, ListSortMatchesStableSortOnLargeLists)
{
    std::mt19937 rng(12345);
    for (int n : {2, 3, 17, 1000, 4097}) {
        for (list_Dir_t dir = 0; dir < 2; dir++) {
            std::vector<std::pair<int, int>> keyed;
            list_Unit_r* h = list_New(pool);
            for (int i = 0; i < n; i++) {
                int key = (int)(rng() % 50) - 25;
                keyed.push_back({key, i});
                list_Unit_r* u = list_InsIntDir(h, 0, key);
                list_SetInt2(u, i);
            }
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            list_SortInternal(h, dir, list_CmpUnitInt, "list_CmpUnitInt");
            ExpectConsistent(h);
            std::vector<std::pair<int, int>> got;
            for (list_Unit_r* u = dir ? h->prev : h->next; u != nullptr;
                 u = dir ? u->prev : u->next)
                got.push_back({list_GetInt(u), list_GetInt2(u)});
            EXPECT_EQ(got, keyed) << "n " << n << " dir " << dir;
            list_DeleteDir(h, 0);
        }
    }
}

TEST(ListCompare, ListCmpUnitIntIsSigned)
{
    const struct {
        int a, b, expected;
    } cases[] = {{1, 2, -1},
                 {2, 1, 1},
                 {5, 5, 0},
                 {-1, 1, -1},
                 {INT32_MIN, INT32_MAX, -1},
                 {INT32_MAX, INT32_MIN, 1}};
    list_Unit_r u, v;
    for (const auto& c : cases) {
        list_SetInt(&u, c.a);
        list_SetInt(&v, c.b);
        list_SetInt2(&u, c.b);
        list_SetInt2(&v, c.a);
        EXPECT_EQ(list_CmpUnitInt(&u, &v), c.expected);
        EXPECT_EQ(list_CmpUnitInt2(&u, &v), -c.expected);
    }
}

TEST(ListSingly, SlistInsertRemoveDelete)
{
    slist_Init();
    ASSERT_NE(slist_StdPool, nullptr);
    mem_Pool_r* pool = slist_NewPool();
    EXPECT_EQ(pool->size, 16u);
    int r[4];
    slist_Unit_r* list = nullptr;
    for (int i = 0; i < 4; i++)
        list = slist_InsRefInPool(list, &r[i], pool);
    EXPECT_EQ(list->ref, &r[3]);
    EXPECT_EQ(pool->live, 4u);

    // Removing the second unit links the first to the third.
    slist_Unit_r* third = slist_Remove(list->next, list);
    EXPECT_EQ(third->ref, &r[1]);
    EXPECT_EQ(list->next, third);
    // Removing the first unit without a previous one yields the new first.
    list = slist_Remove(list, nullptr);
    EXPECT_EQ(list, third);
    EXPECT_EQ(pool->live, 2u);

    slist_Delete(list->next, list);
    EXPECT_EQ(list->next, nullptr);
    EXPECT_EQ(pool->live, 1u);
    slist_Delete(list, nullptr);
    EXPECT_EQ(pool->live, 0u);

    slist_Unit_r* std_unit = slist_InsRefInPool(nullptr, &r[0], nullptr);
    EXPECT_EQ(mem_GetEntryPool(std_unit), slist_StdPool);
    EXPECT_EQ(std_unit->next, nullptr);
    slist_Delete(std_unit, nullptr);
    mem_DeletePool(pool);
}

} // namespace
