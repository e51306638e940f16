// Doubly linked lists of pool units (headed lists and free-standing chains) and the small
// singly linked lists; the general-purpose container of the whole system.
#ifndef VYQ_SUPPORT_LIST_H
#define VYQ_SUPPORT_LIST_H

#include <cstddef>

#include "support/mem_manager.h"

// 0 walks along `next` (inserting at a header appends at the back); 1 walks along `prev`
// (inserting at a header puts the unit at the front).
typedef int list_Dir_t;

// Positive when the first unit belongs after the second.
typedef int list_CmpRes_t;

typedef void (*list_Func_t)(void);

// One data word: a reference or pointer, a 32-bit integer in its first 32 bits, or a function.
union list_Word_u {
    void* ref;
    int num;
    list_Func_t func;
};

// A unit or a header (a unit whose `header` is itself, `next` the first unit, `prev` the last).
// Units from larger pools (list_NewPool) carry more data words after the two standard ones.
struct list_Unit_r {
    list_Unit_r* next;
    list_Unit_r* prev;
    list_Unit_r* header;
    list_Word_u data[2];
};
static_assert(sizeof(list_Unit_r) == 40, "the standard unit is five words");
static_assert(offsetof(list_Unit_r, data) == 24, "data words follow the three links");

typedef list_CmpRes_t (*list_CmpFunc_t)(list_Unit_r* first, list_Unit_r* second);

// A singly linked unit; a singly linked list is named by its first unit.
struct slist_Unit_r {
    void* ref;
    slist_Unit_r* next;
};
static_assert(sizeof(slist_Unit_r) == 16, "a singly linked unit is two words");

extern mem_Pool_r* list_StdPool;
extern mem_Pool_r* slist_StdPool;

// ---- Pools and lifetime ----
void list_Init(void);
void list_Finish(void);
// Units of data_bytes rounded up to 8 plus the three links, never smaller than the standard.
mem_Pool_r* list_NewPool(int data_bytes);
void list_DeletePool(mem_Pool_r* pool);
// Only when none of its units is live.
void list_ClearStdPool(void);
// An empty header from the pool (the standard pool for null).
list_Unit_r* list_New(mem_Pool_r* pool);
// Header: the whole list. Unit: cuts the list before it and frees it and every unit after it in
// the direction. Null: nothing.
void list_DeleteDir(list_Unit_r* x, list_Dir_t dir);
// Deletes the lists held in the first data words of the units from x, then x itself.
void list_DeleteListOfLists(list_Unit_r* x);

// ---- Inserting: each returns the new unit. A null x gives a free-standing unit from the
// standard pool (or the given one); otherwise the unit comes from the pool of x's list. ----
list_Unit_r* list_Insert(list_Unit_r* x);
list_Unit_r* list_InsertDir(list_Unit_r* x, list_Dir_t dir);
list_Unit_r* list_InsertInPool(list_Unit_r* x, mem_Pool_r* pool);
list_Unit_r* list_InsRef(list_Unit_r* x, void* ref);
list_Unit_r* list_InsRefs(list_Unit_r* x, void* ref, void* ref2);
list_Unit_r* list_InsPtr(list_Unit_r* x, void* ptr);
list_Unit_r* list_InsInt(list_Unit_r* x, int num);
list_Unit_r* list_InsFunc(list_Unit_r* x, list_Func_t func);
list_Unit_r* list_InsRefDir(list_Unit_r* x, list_Dir_t dir, void* ref);
list_Unit_r* list_InsPtrDir(list_Unit_r* x, list_Dir_t dir, void* ptr);
list_Unit_r* list_InsIntDir(list_Unit_r* x, list_Dir_t dir, int num);
list_Unit_r* list_InsRefInPool(list_Unit_r* x, void* ref, mem_Pool_r* pool);

// ---- Removing ----
// Unlinks and frees the unit; returns its former neighbour in the direction.
list_Unit_r* list_RemoveDir(list_Unit_r* unit, list_Dir_t dir);
// As list_RemoveDir along `next`, moving *cursor on when it named the unit.
list_Unit_r* list_RemoveCorrect(list_Unit_r* unit, list_Unit_r** cursor);

// ---- Ends and lengths ("from x": from the first unit of a header, else from x) ----
inline list_Unit_r* list_First(list_Unit_r* x)
{
    return (x != nullptr && x->header == x) ? x->next : x;
}
inline list_Unit_r* list_Last(list_Unit_r* header)
{
    return header->prev;
}

list_Unit_r* list_FindEnd(list_Unit_r* x, list_Dir_t dir);
int list_LengthDir(list_Unit_r* x, list_Dir_t dir);
bool list_IsLength1(list_Unit_r* x);
bool list_IsLengthGrt(list_Unit_r* x, int n);
bool list_IsLengthLeq(list_Unit_r* x, int n);
bool list_IsLengthEQ(list_Unit_r* x, int n);
bool list_IsListsLenEQ(list_Unit_r* x, list_Unit_r* y);

// ---- Data words ----
inline void* list_GetRef(const list_Unit_r* u)
{
    return u->data[0].ref;
}
inline void* list_GetRef2(const list_Unit_r* u)
{
    return u->data[1].ref;
}
inline int list_GetInt(const list_Unit_r* u)
{
    return u->data[0].num;
}
inline int list_GetInt2(const list_Unit_r* u)
{
    return u->data[1].num;
}
inline list_Func_t list_GetFunc(const list_Unit_r* u)
{
    return u->data[0].func;
}
inline list_Func_t list_GetFunc2(const list_Unit_r* u)
{
    return u->data[1].func;
}
inline void list_SetRef(list_Unit_r* u, void* ref)
{
    u->data[0].ref = ref;
}
inline void list_SetRef2(list_Unit_r* u, void* ref)
{
    u->data[1].ref = ref;
}
inline void list_SetInt(list_Unit_r* u, int num)
{
    u->data[0].num = num;
}
inline void list_SetInt2(list_Unit_r* u, int num)
{
    u->data[1].num = num;
}
inline void list_SetFunc(list_Unit_r* u, list_Func_t func)
{
    u->data[0].func = func;
}
inline void list_SetFunc2(list_Unit_r* u, list_Func_t func)
{
    u->data[1].func = func;
}

// ---- Searching: the first unit from x (along `next`) whose data word matches, or null ----
list_Unit_r* list_FindRef(list_Unit_r* x, void* ref);
list_Unit_r* list_FindRef2(list_Unit_r* x, void* ref);
// Along dir; a header starts at the end met first in that direction.
list_Unit_r* list_FindRef2Dir(list_Unit_r* x, list_Dir_t dir, void* ref);
list_Unit_r* list_FindPtr(list_Unit_r* x, void* ptr);
list_Unit_r* list_FindPtr2(list_Unit_r* x, void* ptr);
list_Unit_r* list_FindInt(list_Unit_r* x, int num);
list_Unit_r* list_FindInt2(list_Unit_r* x, int num);
list_Unit_r* list_FindFunc(list_Unit_r* x, list_Func_t func);
list_Unit_r* list_FindFunc2(list_Unit_r* x, list_Func_t func);

// ---- Copying, joining and reordering ----
void list_CopyUnitData(list_Unit_r* source, list_Unit_r* target);
list_Unit_r* list_Copy(list_Unit_r* x);
list_Unit_r* list_CopyInPool(list_Unit_r* x, mem_Pool_r* pool);
list_Unit_r* list_MoveToPool(list_Unit_r* x, mem_Pool_r* pool);
list_Unit_r* list_UniteLists(list_Unit_r* x, list_Unit_r* y);
list_Unit_r* list_AppendList(list_Unit_r* x, list_Unit_r* y);
list_Unit_r* list_InsertListDir(list_Unit_r* x, list_Unit_r* y, list_Dir_t dir);
list_Unit_r* list_InsertList(list_Unit_r* x, list_Unit_r* unit);
list_Unit_r* list_Reverse(list_Unit_r* x);
// Stable; name is the comparison's name, kept for diagnostics.
list_Unit_r* list_SortInternal(list_Unit_r* x, list_Dir_t dir, list_CmpFunc_t cmp,
                               const char* name);
list_CmpRes_t list_CmpUnitInt(list_Unit_r* first, list_Unit_r* second);
list_CmpRes_t list_CmpUnitInt2(list_Unit_r* first, list_Unit_r* second);

// ---- Singly linked lists ----
void slist_Init(void);
void slist_Finish(void);
mem_Pool_r* slist_NewPool(void);
// A new first unit holding ref in front of list (from the standard pool for a null pool).
slist_Unit_r* slist_InsRefInPool(slist_Unit_r* list, void* ref, mem_Pool_r* pool);
// Frees the unit and returns its `next`, which the previous unit (if any) now links to.
slist_Unit_r* slist_Remove(slist_Unit_r* unit, slist_Unit_r* previous);
// Frees the unit and all after it; the previous unit (if any) becomes the end.
void slist_Delete(slist_Unit_r* unit, slist_Unit_r* previous);

#endif
