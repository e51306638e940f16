// Each stack is a list whose header gives the top in constant time; the units of all stacks
// share one list pool, and the records one record pool unless the caller brings its own.
#include "support/stack.h"

#include "support/ice.h"

mem_Pool_r* stack_InternalStackPool = nullptr;
mem_Pool_r* stack_InternalListPool = nullptr;

static inline stack_Stack_r* stack_Rec(void* stack)
{
    return (stack_Stack_r*)stack;
}

static inline list_Unit_r* stack_Top(void* stack)
{
    return list_Last(stack_Rec(stack)->list);
}

void stack_Init() {}

void stack_Finish()
{
    if (stack_InternalStackPool != nullptr) {
        mem_DeletePool(stack_InternalStackPool);
        stack_InternalStackPool = nullptr;
    }
}

void stack_DestroyPool(mem_Pool_r* pool)
{
    mem_DeletePool(pool);
}

void* stack_NewStack(mem_Pool_r* pool, stack_StackType_t type, int entrySize)
{
    VYQ_CHECK(type == STACK_TYPE_REF || type == STACK_TYPE_ENTRY || type == STACK_TYPE_INT,
              "unknown stack type");
    if (pool == nullptr) {
        if (stack_InternalStackPool == nullptr)
            stack_InternalStackPool = mem_NewPoolFixed(sizeof(stack_Stack_r), 32);
        pool = stack_InternalStackPool;
    }
    if (stack_InternalListPool == nullptr) stack_InternalListPool = list_NewPool(0);
    stack_Stack_r* rec = (stack_Stack_r*)mem_NewEntry(pool);
    rec->type = type;
    rec->entry_pool = type == STACK_TYPE_ENTRY ? mem_NewPoolFixed((size_t)entrySize, 32) : nullptr;
    rec->list = list_New(stack_InternalListPool);
    return rec;
}

void stack_DeleteStack(void* stack)
{
    stack_Stack_r* rec = stack_Rec(stack);
    if (rec->entry_pool != nullptr) mem_DeletePool(rec->entry_pool);
    list_DeleteDir(rec->list, 0);
    mem_FreeEntry(rec);
}

int stack_IsEmpty(void* stack)
{
    return stack_Top(stack) == nullptr;
}

void stack_PushRef(void* stack, void* r)
{
    list_InsRefDir(stack_Rec(stack)->list, 0, r);
}

void stack_PushInt(void* stack, int v)
{
    list_InsIntDir(stack_Rec(stack)->list, 0, v);
}

void* stack_PushEntry(void* stack)
{
    void* entry = mem_NewEntry(stack_Rec(stack)->entry_pool);
    stack_PushRef(stack, entry);
    return entry;
}

void* stack_GetTopRef(void* stack)
{
    return list_GetRef(stack_Top(stack));
}

int stack_GetTopInt(void* stack)
{
    return list_GetInt(stack_Top(stack));
}

void* stack_GetElemRef(void* stack, int k)
{
    list_Unit_r* u = stack_Top(stack);
    for (; k > 0; k--)
        u = u->prev;
    return list_GetRef(u);
}

void* stack_PopRef(void* stack)
{
    stack_Stack_r* rec = stack_Rec(stack);
    list_Unit_r* top = list_Last(rec->list);
    void* r = list_GetRef(top);
    list_RemoveDir(top, 0);
    if (rec->type == STACK_TYPE_ENTRY) {
        mem_FreeEntry(r);
        return nullptr;
    }
    return r;
}

int stack_PopInt(void* stack)
{
    list_Unit_r* top = stack_Top(stack);
    int v = list_GetInt(top);
    list_RemoveDir(top, 0);
    return v;
}

void* stack_FirstElemRef(void* stack, stack_Search_t* s)
{
    *s = stack_Top(stack);
    return *s != nullptr ? list_GetRef(*s) : nullptr;
}

// Stays at the end once there, so that asking again past the bottom is harmless.
void* stack_NextElemRef(void*, stack_Search_t* s)
{
    if (*s != nullptr) *s = (*s)->prev;
    return *s != nullptr ? list_GetRef(*s) : nullptr;
}

int stack_FirstElemInt(void* stack, stack_Search_t* s)
{
    *s = stack_Top(stack);
    return *s != nullptr ? list_GetInt(*s) : 0;
}

int stack_NextElemInt(void*, stack_Search_t* s)
{
    if (*s != nullptr) *s = (*s)->prev;
    return *s != nullptr ? list_GetInt(*s) : 0;
}
