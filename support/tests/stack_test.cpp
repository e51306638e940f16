// Stacks: order of pushes, pops, tops and walks for references and ints, entry stacks reusing
// their entries, record pools (the module's and a caller's), deletion and a bad stack type.
#include <gtest/gtest.h>

#include <vector>

#include "support/stack.h"

namespace {

int g_objects[8];

TEST(Stack, ReferencesComeBackLastInFirstOut)
{
    void* st = stack_NewStack(nullptr, STACK_TYPE_REF, 0);
    EXPECT_EQ(stack_IsEmpty(st), 1);
    stack_Search_t s;
    EXPECT_EQ(stack_FirstElemRef(st, &s), nullptr);
    EXPECT_EQ(stack_NextElemRef(st, &s), nullptr);

    void* a = &g_objects[0];
    void* b = &g_objects[1];
    void* c = &g_objects[2];
    stack_PushRef(st, a);
    EXPECT_EQ(stack_IsEmpty(st), 0);
    EXPECT_EQ(stack_GetTopRef(st), a);
    stack_PushRef(st, b);
    stack_PushRef(st, c);
    EXPECT_EQ(stack_GetTopRef(st), c);
    EXPECT_EQ(stack_GetElemRef(st, 0), c);
    EXPECT_EQ(stack_GetElemRef(st, 1), b);
    EXPECT_EQ(stack_GetElemRef(st, 2), a);

    std::vector<void*> walk;
    for (void* r = stack_FirstElemRef(st, &s); r != nullptr; r = stack_NextElemRef(st, &s))
        walk.push_back(r);
    EXPECT_EQ(walk, (std::vector<void*>{c, b, a}));
    // Past the bottom the walk stays at its end.
    EXPECT_EQ(stack_NextElemRef(st, &s), nullptr);

    EXPECT_EQ(stack_PopRef(st), c);
    EXPECT_EQ(stack_GetTopRef(st), b);
    stack_PushRef(st, nullptr);
    EXPECT_EQ(stack_PopRef(st), nullptr);
    EXPECT_EQ(stack_IsEmpty(st), 0);
    EXPECT_EQ(stack_PopRef(st), b);
    EXPECT_EQ(stack_PopRef(st), a);
    EXPECT_EQ(stack_IsEmpty(st), 1);
    stack_DeleteStack(st);
}

TEST(Stack, IntsComeBackLastInFirstOut)
{
    void* st = stack_NewStack(nullptr, STACK_TYPE_INT, 0);
    stack_Search_t s;
    EXPECT_EQ(stack_FirstElemInt(st, &s), 0);
    const int values[] = {7, -1, 0, 2147483647, -2147483647 - 1};
    for (int v : values)
        stack_PushInt(st, v);
    EXPECT_EQ(stack_GetTopInt(st), values[4]);
    std::vector<int> walk;
    int v = stack_FirstElemInt(st, &s);
    for (int i = 0; i < 5; i++, v = stack_NextElemInt(st, &s))
        walk.push_back(v);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(stack_NextElemInt(st, &s), 0);
    EXPECT_EQ(walk, (std::vector<int>{values[4], values[3], values[2], values[1], values[0]}));
    for (int i = 4; i >= 0; i--)
        EXPECT_EQ(stack_PopInt(st), values[i]);
    EXPECT_EQ(stack_IsEmpty(st), 1);
    stack_DeleteStack(st);
}

TEST(Stack, EntryStackReusesPoppedEntries)
{
    void* st = stack_NewStack(nullptr, STACK_TYPE_ENTRY, 24);
    stack_Stack_r* rec = (stack_Stack_r*)st;
    ASSERT_NE(rec->entry_pool, nullptr);
    EXPECT_EQ(rec->entry_pool->size, 24u);

    int* e1 = (int*)stack_PushEntry(st);
    int* e2 = (int*)stack_PushEntry(st);
    ASSERT_NE(e1, e2);
    e1[5] = 1; // the whole entry is usable
    e2[5] = 2;
    EXPECT_EQ(stack_GetTopRef(st), e2);
    EXPECT_EQ(stack_GetElemRef(st, 1), e1);
    EXPECT_EQ(rec->entry_pool->live, 2u);

    EXPECT_EQ(stack_PopRef(st), nullptr);
    EXPECT_EQ(rec->entry_pool->live, 1u);
    EXPECT_EQ(stack_GetTopRef(st), e1);
    EXPECT_EQ(stack_PushEntry(st), e2);
    stack_DeleteStack(st);
}

TEST(Stack, DeletingReturnsUnitsAndRecord)
{
    void* warmup = stack_NewStack(nullptr, STACK_TYPE_REF, 0);
    size_t units = stack_InternalListPool->live;
    size_t records = stack_InternalStackPool->live;
    void* st = stack_NewStack(nullptr, STACK_TYPE_REF, 0);
    EXPECT_EQ(mem_GetEntryPool(st), stack_InternalStackPool);
    for (int i = 0; i < 100; i++)
        stack_PushRef(st, &g_objects[i % 8]);
    EXPECT_EQ(stack_InternalListPool->live, units + 101);
    stack_DeleteStack(st);
    EXPECT_EQ(stack_InternalListPool->live, units);
    EXPECT_EQ(stack_InternalStackPool->live, records);
    stack_DeleteStack(warmup);
}

TEST(Stack, CallersPoolHoldsTheRecord)
{
    mem_Pool_r* pool = mem_NewPoolFixed(sizeof(stack_Stack_r), 4);
    std::vector<void*> stacks;
    for (int t :
         {STACK_TYPE_REF, STACK_TYPE_ENTRY, STACK_TYPE_INT, STACK_TYPE_REF, STACK_TYPE_INT}) {
        void* st = stack_NewStack(pool, t, 16);
        EXPECT_EQ(mem_GetEntryPool(st), pool);
        EXPECT_EQ(((stack_Stack_r*)st)->type, t);
        EXPECT_EQ(((stack_Stack_r*)st)->entry_pool != nullptr, t == STACK_TYPE_ENTRY);
        stacks.push_back(st);
    }
    EXPECT_EQ(pool->live, 5u);
    stack_PushInt(stacks[2], 3);
    stack_PushEntry(stacks[1]);
    for (void* st : stacks)
        stack_DeleteStack(st);
    EXPECT_EQ(pool->live, 0u);
    stack_DestroyPool(pool);
}

TEST(Stack, FinishDeletesTheModulePoolWhichComesBackOnUse)
{
    stack_Init();
    void* st = stack_NewStack(nullptr, STACK_TYPE_REF, 0);
    stack_DeleteStack(st);
    ASSERT_NE(stack_InternalStackPool, nullptr);
    stack_Finish();
    EXPECT_EQ(stack_InternalStackPool, nullptr);
    stack_Finish();
    st = stack_NewStack(nullptr, STACK_TYPE_INT, 0);
    EXPECT_NE(stack_InternalStackPool, nullptr);
    stack_PushInt(st, 4);
    EXPECT_EQ(stack_PopInt(st), 4);
    stack_DeleteStack(st);
}

TEST(StackDeathTest, UnknownTypeIsAnInternalError)
{
    for (int t : {-1, 3}) {
        EXPECT_EXIT(stack_NewStack(nullptr, t, 8), testing::ExitedWithCode(1),
                    "internal compiler error: unknown stack type");
    }
}

} // namespace
