// Reference sets: the set algebra with its result orders, operations of a set with itself,
// walks, deletion, stored hashes, shared entry pools and int-keyed tables.
#include <gtest/gtest.h>

#include <vector>

#include "support/hash.h"
#include "support/refset.h"

namespace {

long g_objects[2000];

void* R(int i)
{
    return &g_objects[i];
}

typedef std::vector<void*> Refs;

void* MakeSet(const std::vector<int>& items)
{
    void* set = set_NewSetInPool(nullptr, nullptr);
    for (int i : items)
        hash_AddRef((hash_Table_r*)set, R(i), nullptr);
    return set;
}

Refs Walk(void* set)
{
    Refs out;
    void* pos;
    for (void* r = set_GetFirstRef(set, &pos); r != nullptr; r = set_GetNextRef(&pos))
        out.push_back(r);
    return out;
}

Refs Of(const std::vector<int>& items)
{
    Refs out;
    for (int i : items)
        out.push_back(R(i));
    return out;
}

// Every entry has the reference hash and can be found by it.
void ExpectFindable(void* set)
{
    hash_Table_r* t = (hash_Table_r*)set;
    for (hash_Entry_r* e = hash_GetFirstEntry(t); e != nullptr; e = hash_GetNextEntry(e)) {
        unsigned long r = (unsigned long)hash_GetEntryRef(e);
        EXPECT_EQ(hash_GetEntryHash(e), (r ^ 0xDEADBEEFDEADBEEFUL) * 1103515245UL);
        EXPECT_EQ(hash_FindRef(t, hash_GetEntryRef(e)), e);
    }
}

TEST(RefSet, AlgebraKeepsTheOrderOfTheWalkedSet)
{
    enum Op { UNITE, INTERSECT, SUBTRACT, SUBTRACTION, COPY };
    struct Case {
        const char* name;
        Op op;
        std::vector<int> a, b, result;
    };
    const Case cases[] = {
        {"unite", UNITE, {5, 1, 4, 2, 3}, {3, 7, 4, 6}, {5, 1, 4, 2, 3, 7, 6}},
        {"unite into empty", UNITE, {}, {3, 7}, {3, 7}},
        {"unite with empty", UNITE, {3, 7}, {}, {3, 7}},
        {"intersect", INTERSECT, {5, 1, 4, 2, 3}, {3, 7, 4, 6}, {4, 3}},
        {"intersect disjoint", INTERSECT, {1, 2}, {3}, {}},
        {"subtract", SUBTRACT, {5, 1, 4, 2, 3}, {3, 7, 4, 6}, {5, 1, 2}},
        {"subtract all", SUBTRACT, {1, 2}, {2, 0, 1}, {}},
        {"subtraction", SUBTRACTION, {5, 1, 4, 2, 3}, {3, 7, 4, 6}, {5, 1, 2}},
        {"subtraction of a superset", SUBTRACTION, {1, 2}, {2, 3, 1}, {}},
        {"subtraction of nothing", SUBTRACTION, {2, 1}, {}, {2, 1}},
        {"copy", COPY, {9, 8, 1}, {}, {9, 8, 1}},
        {"copy of empty", COPY, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        void* a = MakeSet(c.a);
        void* b = MakeSet(c.b);
        void* result = nullptr;
        switch (c.op) {
        case UNITE:
            EXPECT_EQ(set_UniteRefSets(a, b), a);
            break;
        case INTERSECT:
            EXPECT_EQ(set_IntersectRefSets(a, b), a);
            break;
        case SUBTRACT:
            set_SubtractRefSets(a, b);
            break;
        case SUBTRACTION:
            result = set_GetSubtractionRefSets(a, b);
            break;
        case COPY:
            result = set_GetCopyRefSet(a);
            break;
        }
        if (result != nullptr) {
            EXPECT_NE(result, a);
            EXPECT_EQ(hash_GetTableKeyKind((hash_Table_r*)result), HASH_KEY_REF);
            EXPECT_EQ(Walk(result), Of(c.result));
            EXPECT_EQ(hash_GetTableCount((hash_Table_r*)result), c.result.size());
            ExpectFindable(result);
            // The operands are untouched, and the result is a set of its own.
            EXPECT_EQ(Walk(a), Of(c.a));
            hash_AddRef((hash_Table_r*)result, R(1999), nullptr);
            EXPECT_EQ(hash_FindRef((hash_Table_r*)a, R(1999)), nullptr);
            hash_DeleteTable((hash_Table_r*)result);
        } else {
            EXPECT_EQ(Walk(a), Of(c.result));
            EXPECT_EQ(hash_GetTableCount((hash_Table_r*)a), c.result.size());
            ExpectFindable(a);
            EXPECT_EQ(Walk(b), Of(c.b));
        }
        hash_DeleteTable((hash_Table_r*)a);
        hash_DeleteTable((hash_Table_r*)b);
    }
}

TEST(RefSet, OperationsOfASetWithItself)
{
    const std::vector<int> items = {4, 0, 3, 8};
    void* a = MakeSet(items);
    EXPECT_EQ(set_UniteRefSets(a, a), a);
    EXPECT_EQ(Walk(a), Of(items));
    EXPECT_EQ(set_IntersectRefSets(a, a), a);
    EXPECT_EQ(Walk(a), Of(items));

    void* d = set_GetSubtractionRefSets(a, a);
    EXPECT_EQ(Walk(d), Refs{});
    hash_DeleteTable((hash_Table_r*)d);

    set_SubtractRefSets(a, a);
    EXPECT_EQ(Walk(a), Refs{});
    EXPECT_EQ(hash_GetTableCount((hash_Table_r*)a), 0u);
    hash_DeleteTable((hash_Table_r*)a);
}

// Sets large enough to grow their tables several times.
TEST(RefSet, LargeSets)
{
    std::vector<int> evens, threes;
    for (int i = 0; i < 2000; i += 2)
        evens.push_back(i);
    for (int i = 0; i < 2000; i += 3)
        threes.push_back(i);
    void* a = MakeSet(evens);
    void* b = MakeSet(threes);
    void* d = set_GetSubtractionRefSets(a, b);
    set_UniteRefSets(a, b);
    EXPECT_EQ(hash_GetTableCount((hash_Table_r*)a), 1000u + 667u - 334u);
    ExpectFindable(a);
    set_IntersectRefSets(a, d);
    EXPECT_EQ(Walk(a), Walk(d));
    hash_DeleteTable((hash_Table_r*)a);
    hash_DeleteTable((hash_Table_r*)b);
    hash_DeleteTable((hash_Table_r*)d);
}

TEST(RefSet, DeleteRefRemovesOnlyWhatIsThere)
{
    void* a = MakeSet({1, 2, 3});
    set_DeleteRef(a, R(2));
    EXPECT_EQ(Walk(a), Of({1, 3}));
    set_DeleteRef(a, R(2));
    set_DeleteRef(a, R(7));
    EXPECT_EQ(Walk(a), Of({1, 3}));
    set_DeleteRef(a, R(1));
    set_DeleteRef(a, R(3));
    EXPECT_EQ(Walk(a), Refs{});
    hash_DeleteTable((hash_Table_r*)a);
}

TEST(RefSet, WalkPositions)
{
    void* a = MakeSet({});
    void* pos = &pos;
    EXPECT_EQ(set_GetFirstRef(a, &pos), nullptr);
    EXPECT_EQ(set_GetNextRef(&pos), nullptr);
    hash_AddRef((hash_Table_r*)a, R(5), nullptr);
    EXPECT_EQ(set_GetFirstRef(a, &pos), R(5));
    EXPECT_EQ(pos, nullptr);
    EXPECT_EQ(set_GetNextRef(&pos), nullptr);
    EXPECT_EQ(set_GetNextRef(&pos), nullptr);
    hash_DeleteTable((hash_Table_r*)a);
}

TEST(RefSet, SetsInOnePoolShareIt)
{
    set_Init();
    mem_Pool_r* tables = hash_NewTablePool(nullptr);
    mem_Pool_r* entries = hash_NewEntryPool(HASH_KEY_REF, 0, 32);
    void* a = set_NewSetInPool(tables, entries);
    void* b = set_NewSetInPool(tables, entries);
    EXPECT_EQ(mem_GetEntryPool(a), tables);
    hash_AddRef((hash_Table_r*)a, R(1), nullptr);
    hash_AddRef((hash_Table_r*)b, R(2), nullptr);
    set_UniteRefSets(a, b);
    EXPECT_EQ(entries->live, 3u);
    for (hash_Entry_r* e = hash_GetFirstEntry((hash_Table_r*)a); e != nullptr;
         e = hash_GetNextEntry(e))
        EXPECT_EQ(mem_GetEntryPool(e), entries);
    set_IntersectRefSets(a, b);
    EXPECT_EQ(Walk(a), Of({2}));
    EXPECT_EQ(entries->live, 2u);
    hash_DeleteTable((hash_Table_r*)a);
    hash_DeleteTable((hash_Table_r*)b);
    mem_DeletePool(entries);
    hash_DeleteTablePool(tables);
}

TEST(RefSet, IntSetWalksItsKeys)
{
    hash_Table_r* t = (hash_Table_r*)set_NewIntSet();
    EXPECT_EQ(hash_GetTableKeyKind(t), HASH_KEY_INT);
    EXPECT_EQ(hash_GetTableValKind(t), HASH_VAL_NONE);
    for (int k : {7, 3, 11})
        hash_AddInt(t, k, nullptr);
    std::vector<long> keys;
    void* pos;
    for (void* r = set_GetFirstRef(t, &pos); r != nullptr; r = set_GetNextRef(&pos))
        keys.push_back((long)r);
    EXPECT_EQ(keys, (std::vector<long>{7, 3, 11}));
    hash_DeleteTable(t);
}

} // namespace
