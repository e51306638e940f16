// Stacks of references, ints, or fixed-size entries owned by the stack, kept as lists whose
// last unit is the top; a stack is passed as an untyped handle.
#ifndef VYQ_SUPPORT_STACK_H
#define VYQ_SUPPORT_STACK_H

#include <cstddef>
#include <cstdint>

#include "support/list.h"
#include "support/mem_manager.h"

// 0 and 2 keep references or ints in the list units; 1 also owns a pool of fixed-size entries,
// which are pushed as references.
typedef int stack_StackType_t;
enum : int {
    STACK_TYPE_REF = 0,
    STACK_TYPE_ENTRY = 1,
    STACK_TYPE_INT = 2,
};

// The list unit a walk has reached (null past the bottom).
typedef list_Unit_r* stack_Search_t;

// A caller's pool of stack records has units of this size.
struct stack_Stack_r {
    int32_t type;           // stack_StackType_t
    mem_Pool_r* entry_pool; // type 1 only
    list_Unit_r* list;      // header; the last unit is the top
};
static_assert(offsetof(stack_Stack_r, type) == 0 && offsetof(stack_Stack_r, entry_pool) == 8 &&
                  offsetof(stack_Stack_r, list) == 16,
              "stack record layout");

// The module's pools, made on first use.
extern mem_Pool_r* stack_InternalStackPool;
extern mem_Pool_r* stack_InternalListPool;

void stack_Init();
// Deletes the module's pool of stack records.
void stack_Finish();
// Deletes a caller's pool of stack records.
void stack_DestroyPool(mem_Pool_r* pool);

// pool null: the module's pool. Any type but 0, 1 and 2 is an internal compiler error.
void* stack_NewStack(mem_Pool_r* pool, stack_StackType_t type, int entrySize);
void stack_DeleteStack(void* stack);
int stack_IsEmpty(void* stack);

void stack_PushRef(void* stack, void* r);
void stack_PushInt(void* stack, int v);
// Type 1: a new (uncleared) entry from the stack's pool, pushed and returned.
void* stack_PushEntry(void* stack);

// These need a non-empty stack, and k below the depth.
void* stack_GetTopRef(void* stack);
int stack_GetTopInt(void* stack);
// k = 0 is the top.
void* stack_GetElemRef(void* stack, int k);
// On a type 1 stack the entry goes back to the stack's pool and the result is null.
void* stack_PopRef(void* stack);
int stack_PopInt(void* stack);

// Walks from the top to the bottom; null (0) at the end.
void* stack_FirstElemRef(void* stack, stack_Search_t* s);
void* stack_NextElemRef(void* stack, stack_Search_t* s);
int stack_FirstElemInt(void* stack, stack_Search_t* s);
int stack_NextElemInt(void* stack, stack_Search_t* s);

#endif
