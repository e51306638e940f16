// Fast int sets (slot placement, growth and shrinking, deleted marks, walks, merges, copies and the
// byte total, against a std::set model) and sparse sets (membership, removal order, clearing).
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <set>
#include <vector>

#include "support/fset.h"
#include "support/sparseset.h"

namespace {

int Slots(const fset_Set_r* set)
{
    return 1 << fset_GetLog(set);
}

// The first slot probed for x under 2^k slots: x folded onto itself k bits at a time.
int StartSlot(int x, int k)
{
    unsigned mask = (1u << k) - 1, h = (unsigned)x, f = (unsigned)x;
    while (f > mask) {
        f >>= k;
        h ^= f;
    }
    return (int)(h & mask);
}

std::vector<int> Walk(const fset_Set_r* set)
{
    std::vector<int> out;
    fset_Iter_t it;
    for (int x = fset_FirstEntryP(set, &it); x != 0; x = fset_NextEntryP(&it))
        out.push_back(x);
    return out;
}

// The elements in slot order, read straight from the slots.
std::vector<int> SlotOrder(const fset_Set_r* set)
{
    std::vector<int> out;
    for (int i = 0; i < Slots(set); i++)
        if (set->slots[i] != 0 && set->slots[i] != -1) out.push_back(set->slots[i]);
    return out;
}

TEST(Fset, StartSlotFoldsTheValue)
{
    // 100 -> 125 -> 123 -> 122, AND 3.
    EXPECT_EQ(StartSlot(100, 2), 2);
    fset_Set_r* set = fset_New();
    EXPECT_EQ(fset_AddElemP(set, 100), 1);
    EXPECT_EQ(set->slots[2], 100);
    fset_DeleteP(set);
}

TEST(Fset, GrowsWhenThreeQuartersFull)
{
    // Slot count after each addition of 1, 2, 3, ...
    const int expect[] = {4, 4, 4, 8, 8, 8, 16, 16, 16, 16, 16, 16, 32};
    fset_Set_r set;
    long before = fset_GetMemSize(0);
    fset_NewP(&set);
    EXPECT_EQ(fset_GetMemSize(0), before + 16);
    for (int i = 0; i < (int)(sizeof expect / sizeof expect[0]); i++) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(fset_AddElemP(&set, i + 1), 1);
        EXPECT_EQ(Slots(&set), expect[i]);
        EXPECT_EQ(fset_GetNumEntriesP(&set), i + 1);
        EXPECT_EQ(fset_GetMemSize(0), before + 4L * expect[i]);
    }
    for (int i = 1; i <= 13; i++)
        EXPECT_EQ(fset_IsElemInSetP(&set, i), 1);
    fset_DeleteP(&set);
    EXPECT_EQ(fset_GetMemSize(0), before);
}

TEST(Fset, AddDeleteAndMembershipMatchTheModel)
{
    std::mt19937 rng(2024);
    // Value ranges: small and dense, wide, and ones that cluster on few start slots.
    const int ranges[] = {50, 1 << 20, INT_MAX};
    for (int range : ranges) {
        SCOPED_TRACE(range);
        fset_Set_r set;
        fset_NewP(&set);
        std::set<int> model;
        for (int step = 0; step < 20000; step++) {
            int x = (int)(rng() % (unsigned)range) + 1;
            if (rng() % 2) x = -x - 1; // negatives other than -1
            if (x == -1 || x == 0) continue;
            switch (rng() % 3) {
            case 0:
            case 1:
                ASSERT_EQ(fset_AddElemP(&set, x), model.insert(x).second ? 1 : 0);
                break;
            default:
                ASSERT_EQ(fset_DeleteElemP(&set, x), (int)model.erase(x));
                break;
            }
            ASSERT_EQ(fset_GetNumEntriesP(&set), (int)model.size());
            int probe = (int)(rng() % (unsigned)range) + 1;
            ASSERT_EQ(fset_IsElemInSetP(&set, probe), (int)model.count(probe));
            // Never fuller than three quarters.
            ASSERT_LE(4 * fset_GetNumEntriesP(&set), 3 * Slots(&set));
        }
        std::vector<int> walked = Walk(&set);
        EXPECT_EQ(walked, SlotOrder(&set));
        EXPECT_EQ(std::set<int>(walked.begin(), walked.end()), model);
        fset_DeleteP(&set);
    }
}

TEST(Fset, ExtremeValuesAreElements)
{
    fset_Set_r* set = fset_New();
    const int values[] = {INT_MIN, INT_MAX, -2, 1, 1 << 30, -(1 << 30)};
    for (int x : values)
        EXPECT_EQ(fset_AddElemP(set, x), 1);
    for (int x : values)
        EXPECT_EQ(fset_AddElemP(set, x), 0);
    for (int x : values)
        EXPECT_EQ(fset_IsElemInSetP(set, x), 1);
    EXPECT_EQ(fset_IsElemInSetP(set, 2), 0);
    EXPECT_EQ(fset_GetNumEntriesP(set), 6);
    fset_DeleteP(set);
}

TEST(Fset, DeletedSlotsAreReusedOnTheProbePath)
{
    // Three values that start at slot 0 of a 4-slot set.
    std::vector<int> same;
    for (int x = 1; same.size() < 3; x++)
        if (StartSlot(x, 2) == 0) same.push_back(x);
    int a = same[0], b = same[1], c = same[2];
    fset_Set_r set;
    fset_NewP(&set);
    fset_AddElemP(&set, a);
    fset_AddElemP(&set, b);
    EXPECT_EQ(set.slots[0], a);
    EXPECT_EQ(set.slots[1], b);
    EXPECT_EQ(fset_DeleteElemP(&set, a), 1);
    EXPECT_EQ(set.slots[0], -1);
    EXPECT_EQ(fset_DeleteElemP(&set, a), 0);
    // b is still found past the deleted mark.
    EXPECT_EQ(fset_IsElemInSetP(&set, b), 1);
    EXPECT_EQ(fset_AddElemP(&set, b), 0);
    EXPECT_EQ(fset_AddElemP(&set, c), 1);
    EXPECT_EQ(set.slots[0], c);
    EXPECT_EQ(set.slots[1], b);
    EXPECT_EQ(Walk(&set), (std::vector<int>{c, b}));
    EXPECT_EQ(fset_GetSingleElem(&set), c);
    fset_DeleteP(&set);
}

TEST(Fset, OptimizeResizesToTheCount)
{
    struct Case {
        int added, kept, expect_slots;
    };
    const Case cases[] = {
        {12, 3, 4}, {12, 4, 8}, {12, 6, 8}, {12, 7, 16}, {12, 12, 16}, {3, 3, 4}, {40, 13, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.added << " " << c.kept);
        fset_Set_r set;
        fset_NewP(&set);
        for (int i = 1; i <= c.added; i++)
            fset_AddElemP(&set, i * 7);
        for (int i = c.kept + 1; i <= c.added; i++)
            fset_DeleteElemP(&set, i * 7);
        int slots = Slots(&set);
        long before = fset_GetMemSize(0);
        fset_OptimizeP(&set);
        EXPECT_EQ(Slots(&set), c.expect_slots);
        EXPECT_EQ(fset_GetMemSize(0), before + 4L * (c.expect_slots - slots));
        EXPECT_EQ(fset_GetNumEntriesP(&set), c.kept);
        for (int i = 1; i <= c.added; i++)
            EXPECT_EQ(fset_IsElemInSetP(&set, i * 7), i <= c.kept ? 1 : 0);
        // Deleted marks are gone after a resize.
        if (slots != c.expect_slots) {
            for (int i = 0; i < Slots(&set); i++)
                EXPECT_NE(set.slots[i], -1);
        }
        fset_DeleteP(&set);
    }
    // 16 slots holding 3 elements shrink to 4: 48 bytes fewer.
    fset_Set_r set;
    fset_NewP(&set);
    for (int i = 1; i <= 7; i++)
        fset_AddElemP(&set, i);
    for (int i = 4; i <= 7; i++)
        fset_DeleteElemP(&set, i);
    ASSERT_EQ(Slots(&set), 16);
    long before = fset_GetMemSize(0);
    fset_OptimizeP(&set);
    EXPECT_EQ(Slots(&set), 4);
    EXPECT_EQ(fset_GetMemSize(0), before - 48);
    fset_DeleteP(&set);
}

TEST(Fset, ClearKeepsSmallArraysAndReplacesLargeOnes)
{
    fset_Set_r set;
    fset_NewP(&set);
    fset_AddElemP(&set, 5);
    fset_AddElemP(&set, 9);
    int32_t* small = set.slots;
    EXPECT_EQ(fset_ClearP(&set), &set);
    EXPECT_EQ(set.slots, small);
    EXPECT_EQ(fset_GetNumEntriesP(&set), 0);
    EXPECT_EQ(Walk(&set), std::vector<int>{});
    EXPECT_EQ(fset_GetSingleElem(&set), 0);
    for (int i = 1; i <= 5; i++)
        fset_AddElemP(&set, i);
    ASSERT_EQ(Slots(&set), 8);
    long before = fset_GetMemSize(0);
    fset_ClearP(&set);
    EXPECT_EQ(Slots(&set), 4);
    EXPECT_EQ(fset_GetMemSize(0), before - 16);
    EXPECT_EQ(fset_IsElemInSetP(&set, 3), 0);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(set.slots[i], 0);
    fset_DeleteP(&set);
}

TEST(Fset, MergeMoveAndCopy)
{
    fset_Set_r* a = fset_New();
    fset_Set_r* b = fset_New();
    for (int i = 1; i <= 10; i++)
        fset_AddElemP(a, i);
    fset_AddElemP(a, 77);
    fset_DeleteElemP(a, 77);
    for (int i = 8; i <= 20; i++)
        fset_AddElemP(b, i);

    // A copy has the same slots, deleted marks included.
    long before = fset_GetMemSize(0);
    fset_Set_r* c = fset_Copy(a);
    EXPECT_EQ(fset_GetMemSize(0), before + 4L * Slots(a));
    ASSERT_EQ(Slots(c), Slots(a));
    EXPECT_EQ(c->info, a->info);
    for (int i = 0; i < Slots(a); i++)
        EXPECT_EQ(c->slots[i], a->slots[i]);
    EXPECT_NE(c->slots, a->slots);

    EXPECT_EQ(fset_MergeSets(a, b), a);
    EXPECT_EQ(fset_GetNumEntriesP(a), 10);
    EXPECT_EQ(fset_GetNumEntriesP(b), 20);
    for (int i = 1; i <= 20; i++)
        EXPECT_EQ(fset_IsElemInSetP(b, i), 1);

    fset_Set_r* d = fset_New();
    fset_MoveEntriesP(c, d);
    EXPECT_EQ(fset_GetNumEntriesP(c), 0);
    EXPECT_EQ(Slots(c), 4);
    std::vector<int> moved = Walk(d);
    EXPECT_EQ(std::set<int>(moved.begin(), moved.end()),
              (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    // Moving a set into itself keeps it.
    fset_MoveEntriesP(d, d);
    EXPECT_EQ(fset_GetNumEntriesP(d), 10);

    fset_DeleteP(a);
    fset_DeleteP(b);
    fset_DeleteP(c);
    fset_DeleteP(d);
}

TEST(Fset, FinishReleasesEverything)
{
    fset_Set_r* a = fset_New();
    for (int i = 1; i <= 100; i++)
        fset_AddElemP(a, i);
    EXPECT_GT(fset_GetMemSize(0), 0);
    fset_Finish();
    EXPECT_EQ(fset_GetMemSize(0), 0);
    EXPECT_EQ(fset_SetPool, nullptr);
    // The pools come back on first use.
    fset_Set_r* b = fset_New();
    EXPECT_EQ(fset_AddElemP(b, 3), 1);
    EXPECT_EQ(fset_GetMemSize(0), 16);
    fset_DeleteP(b);
    EXPECT_EQ(fset_GetMemSize(0), 0);
}

std::vector<unsigned> Members(void* handle)
{
    const sparseset_Set_r* s = (const sparseset_Set_r*)handle;
    return std::vector<unsigned>(s->dense, s->dense + s->count);
}

TEST(SparseSet, AddRemoveAndClear)
{
    sparseset_Init();
    struct Step {
        char op; // a add, d delete, c clear
        unsigned x;
        std::vector<unsigned> expect;
    };
    const Step steps[] = {
        {'d', 3, {}}, // removing from an empty set
        {'a', 5, {5}},       {'a', 0, {5, 0}},
        {'a', 9, {5, 0, 9}}, {'a', 0, {5, 0, 9}}, // already there
        {'d', 7, {5, 0, 9}},                      // not a member
        {'d', 0, {5, 9}},                         // the middle one: the last moves into its place
        {'a', 0, {5, 9, 0}}, {'d', 0, {5, 9}},    // the last one
        {'c', 0, {}},        {'d', 5, {}},        // the arrays still hold 5, but it is no member
        {'a', 9, {9}},       {'a', 5, {9, 5}},
    };
    void* set = sparseset_Create(10, nullptr, (char*)"test");
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.op << s.x);
        if (s.op == 'a') sparseset_AddMember(set, s.x);
        if (s.op == 'd') sparseset_DeleteMember(set, s.x);
        if (s.op == 'c') sparseset_Clear(set);
        EXPECT_EQ(Members(set), s.expect);
        const sparseset_Set_r* r = (const sparseset_Set_r*)set;
        for (unsigned i = 0; i < r->count; i++)
            EXPECT_EQ(r->sparse[r->dense[i]], i);
    }
    sparseset_Delete(set, nullptr);
}

TEST(SparseSet, RecordsFromACallersPool)
{
    mem_Pool_r* pool = mem_NewPoolFixed(sizeof(sparseset_Set_r), 8);
    void* set = sparseset_Create(1000, pool, nullptr);
    EXPECT_EQ(mem_GetEntryPool(set), pool);
    std::mt19937 rng(5);
    std::set<unsigned> model;
    for (int step = 0; step < 5000; step++) {
        unsigned x = rng() % 1000;
        if (rng() % 2) {
            sparseset_AddMember(set, x);
            model.insert(x);
        } else {
            sparseset_DeleteMember(set, x);
            model.erase(x);
        }
    }
    std::vector<unsigned> m = Members(set);
    EXPECT_EQ(std::set<unsigned>(m.begin(), m.end()), model);
    EXPECT_EQ(m.size(), model.size());
    sparseset_Delete(set, nullptr);
    EXPECT_EQ(pool->live, 0u);
    mem_DeletePool(pool);
}

} // namespace
