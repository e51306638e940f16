// Doubly linked lists of pool units and the singly linked lists.
#include "support/list.h"

#include <cstring>

mem_Pool_r* list_StdPool = nullptr;
mem_Pool_r* slist_StdPool = nullptr;

enum : size_t { LIST_LINKS_SIZE = 24, LIST_STD_UNIT_SIZE = sizeof(list_Unit_r) };
enum : unsigned { LIST_UNITS_PER_BLOCK = 256 };

// ---- Small helpers -----------------------------------------------------------------------------

// The link that walks in a direction; a select rather than pointer arithmetic over the fields.
static inline list_Unit_r*& list_Link(list_Unit_r* u, list_Dir_t dir)
{
    return dir ? u->prev : u->next;
}

// A live unit's pool word names its pool.
static inline mem_Pool_r* list_PoolOf(const list_Unit_r* u)
{
    return (mem_Pool_r*)mem_GetHiddenWord(u, 0);
}

static inline list_Unit_r* list_NewUnit(mem_Pool_r* pool)
{
    return (list_Unit_r*)mem_NewEntry(pool);
}

// Data bytes of a unit of the pool.
static inline size_t list_DataSize(const mem_Pool_r* pool)
{
    return pool->size - LIST_LINKS_SIZE;
}

// Copies the data words that both units have; a target from a pool of smaller units receives
// only its own share instead of overrunning into its neighbour.
static inline void list_CopyData(const list_Unit_r* source, mem_Pool_r* source_pool,
                                 list_Unit_r* target, mem_Pool_r* target_pool)
{
    size_t n = list_DataSize(source_pool);
    if (target_pool != source_pool) {
        size_t m = list_DataSize(target_pool);
        if (m < n) n = m;
    }
    std::memcpy((char*)target + LIST_LINKS_SIZE, (const char*)source + LIST_LINKS_SIZE, n);
}

// A new unit next to x in direction dir (x a header, a unit, or null for a free-standing unit
// from pool). The caller fills the data words.
static inline list_Unit_r* list_InsertDirInPool(list_Unit_r* x, list_Dir_t dir, mem_Pool_r* pool)
{
    if (x == nullptr) {
        list_Unit_r* n = list_NewUnit(pool != nullptr ? pool : list_StdPool);
        n->next = nullptr;
        n->prev = nullptr;
        n->header = nullptr;
        return n;
    }
    list_Unit_r* h = x->header;
    list_Unit_r* n = list_NewUnit(list_PoolOf(h != nullptr ? h : x));
    n->header = h;
    if (h == x) {
        // The header keeps the end met last when walking in dir: the back for 0, the front
        // for 1; the new unit goes beyond it.
        list_Unit_r* end = list_Link(h, 1 - dir);
        list_Link(n, 1 - dir) = end;
        list_Link(n, dir) = nullptr;
        if (end != nullptr)
            list_Link(end, dir) = n;
        else
            list_Link(h, dir) = n;
        list_Link(h, 1 - dir) = n;
        return n;
    }
    list_Unit_r* old = list_Link(x, dir);
    list_Link(n, dir) = old;
    list_Link(n, 1 - dir) = x;
    list_Link(x, dir) = n;
    if (old != nullptr)
        list_Link(old, 1 - dir) = n;
    else if (h != nullptr)
        list_Link(h, 1 - dir) = n;
    return n;
}

// Frees u and every unit after it in dir; the caller has already cut the chain before u.
static inline void list_FreeChain(list_Unit_r* u, list_Dir_t dir)
{
    // The pool threads its free chain through a unit's first word, so read the link first.
    if (dir == 0) {
        while (u != nullptr) {
            list_Unit_r* next = u->next;
            mem_FreeEntry(u);
            u = next;
        }
    } else {
        while (u != nullptr) {
            list_Unit_r* next = u->prev;
            mem_FreeEntry(u);
            u = next;
        }
    }
}

// ---- Pools and lifetime ------------------------------------------------------------------------

void list_Init(void)
{
    if (list_StdPool == nullptr)
        list_StdPool = mem_NewPoolFixed(LIST_STD_UNIT_SIZE, LIST_UNITS_PER_BLOCK);
}

void list_Finish(void)
{
    if (list_StdPool != nullptr) {
        mem_DeletePool(list_StdPool);
        list_StdPool = nullptr;
    }
}

mem_Pool_r* list_NewPool(int data_bytes)
{
    size_t size = LIST_STD_UNIT_SIZE;
    if (data_bytes > 0) {
        size_t want = LIST_LINKS_SIZE + (((size_t)data_bytes + 7) & ~(size_t)7);
        if (want > size) size = want;
    }
    return mem_NewPoolFixed(size, LIST_UNITS_PER_BLOCK);
}

void list_DeletePool(mem_Pool_r* pool)
{
    mem_DeletePool(pool);
}

void list_ClearStdPool(void)
{
    if (list_StdPool != nullptr && list_StdPool->live == 0) mem_ClearPool(list_StdPool);
}

list_Unit_r* list_New(mem_Pool_r* pool)
{
    list_Unit_r* h = list_NewUnit(pool != nullptr ? pool : list_StdPool);
    h->next = nullptr;
    h->prev = nullptr;
    h->header = h;
    return h;
}

void list_DeleteDir(list_Unit_r* x, list_Dir_t dir)
{
    if (x == nullptr) return;
    list_Unit_r* h = x->header;
    if (h == x) {
        list_FreeChain(x->next, 0);
        mem_FreeEntry(x);
        return;
    }
    list_Unit_r* w = list_Link(x, 1 - dir);
    if (w != nullptr) {
        list_Link(w, dir) = nullptr;
        if (h != nullptr) list_Link(h, 1 - dir) = w;
    } else if (h != nullptr) {
        h->next = nullptr;
        h->prev = nullptr;
    }
    list_FreeChain(x, dir);
}

void list_DeleteListOfLists(list_Unit_r* x)
{
    for (list_Unit_r* u = list_First(x); u != nullptr; u = u->next)
        list_DeleteDir((list_Unit_r*)u->data[0].ref, 0);
    list_DeleteDir(x, 0);
}

// ---- Inserting ---------------------------------------------------------------------------------

list_Unit_r* list_Insert(list_Unit_r* x)
{
    return list_InsertDirInPool(x, 1, nullptr);
}

list_Unit_r* list_InsertDir(list_Unit_r* x, list_Dir_t dir)
{
    return list_InsertDirInPool(x, dir, nullptr);
}

list_Unit_r* list_InsertInPool(list_Unit_r* x, mem_Pool_r* pool)
{
    return list_InsertDirInPool(x, 1, pool);
}

list_Unit_r* list_InsRef(list_Unit_r* x, void* ref)
{
    list_Unit_r* n = list_InsertDirInPool(x, 1, nullptr);
    n->data[0].ref = ref;
    return n;
}

list_Unit_r* list_InsRefs(list_Unit_r* x, void* ref, void* ref2)
{
    list_Unit_r* n = list_InsertDirInPool(x, 1, nullptr);
    n->data[0].ref = ref;
    n->data[1].ref = ref2;
    return n;
}

list_Unit_r* list_InsPtr(list_Unit_r* x, void* ptr)
{
    list_Unit_r* n = list_InsertDirInPool(x, 1, nullptr);
    n->data[0].ref = ptr;
    return n;
}

list_Unit_r* list_InsInt(list_Unit_r* x, int num)
{
    list_Unit_r* n = list_InsertDirInPool(x, 1, nullptr);
    n->data[0].num = num;
    return n;
}

list_Unit_r* list_InsFunc(list_Unit_r* x, list_Func_t func)
{
    list_Unit_r* n = list_InsertDirInPool(x, 1, nullptr);
    n->data[0].func = func;
    return n;
}

list_Unit_r* list_InsRefDir(list_Unit_r* x, list_Dir_t dir, void* ref)
{
    list_Unit_r* n = list_InsertDirInPool(x, dir, nullptr);
    n->data[0].ref = ref;
    return n;
}

list_Unit_r* list_InsPtrDir(list_Unit_r* x, list_Dir_t dir, void* ptr)
{
    list_Unit_r* n = list_InsertDirInPool(x, dir, nullptr);
    n->data[0].ref = ptr;
    return n;
}

list_Unit_r* list_InsIntDir(list_Unit_r* x, list_Dir_t dir, int num)
{
    list_Unit_r* n = list_InsertDirInPool(x, dir, nullptr);
    n->data[0].num = num;
    return n;
}

list_Unit_r* list_InsRefInPool(list_Unit_r* x, void* ref, mem_Pool_r* pool)
{
    list_Unit_r* n = list_InsertDirInPool(x, 1, pool);
    n->data[0].ref = ref;
    return n;
}

// ---- Removing ----------------------------------------------------------------------------------

list_Unit_r* list_RemoveDir(list_Unit_r* unit, list_Dir_t dir)
{
    list_Unit_r* n = unit->next;
    list_Unit_r* p = unit->prev;
    list_Unit_r* h = unit->header;
    if (p != nullptr)
        p->next = n;
    else if (h != nullptr)
        h->next = n;
    if (n != nullptr)
        n->prev = p;
    else if (h != nullptr)
        h->prev = p;
    mem_FreeEntry(unit);
    return dir ? p : n;
}

list_Unit_r* list_RemoveCorrect(list_Unit_r* unit, list_Unit_r** cursor)
{
    bool at_cursor = *cursor == unit;
    list_Unit_r* n = list_RemoveDir(unit, 0);
    if (at_cursor) *cursor = n;
    return n;
}

// ---- Ends and lengths --------------------------------------------------------------------------

list_Unit_r* list_FindEnd(list_Unit_r* x, list_Dir_t dir)
{
    if (x == nullptr) return nullptr;
    if (x->header != nullptr) return list_Link(x->header, 1 - dir);
    list_Unit_r* u = x;
    for (list_Unit_r* v = list_Link(u, dir); v != nullptr; v = list_Link(u, dir))
        u = v;
    return u;
}

int list_LengthDir(list_Unit_r* x, list_Dir_t dir)
{
    int n = 0;
    for (list_Unit_r* u = list_First(x); u != nullptr; u = list_Link(u, dir))
        n++;
    return n;
}

// Counts units from x but stops once more than limit are seen; limit + 1 then.
static int list_CountUpTo(list_Unit_r* x, int limit)
{
    int n = 0;
    for (list_Unit_r* u = list_First(x); u != nullptr; u = u->next)
        if (++n > limit) break;
    return n;
}

bool list_IsLength1(list_Unit_r* x)
{
    list_Unit_r* u = list_First(x);
    return u != nullptr && u->next == nullptr;
}

bool list_IsLengthGrt(list_Unit_r* x, int n)
{
    if (n < 0) return true;
    return list_CountUpTo(x, n) > n;
}

bool list_IsLengthLeq(list_Unit_r* x, int n)
{
    if (n < 0) return false;
    return list_CountUpTo(x, n) <= n;
}

bool list_IsLengthEQ(list_Unit_r* x, int n)
{
    if (n < 0) return false;
    return list_CountUpTo(x, n) == n;
}

bool list_IsListsLenEQ(list_Unit_r* x, list_Unit_r* y)
{
    list_Unit_r* u = list_First(x);
    list_Unit_r* v = list_First(y);
    while (u != nullptr && v != nullptr) {
        u = u->next;
        v = v->next;
    }
    return u == v;
}

// ---- Searching ---------------------------------------------------------------------------------

list_Unit_r* list_FindRef(list_Unit_r* x, void* ref)
{
    list_Unit_r* u = list_First(x);
    while (u != nullptr && u->data[0].ref != ref)
        u = u->next;
    return u;
}

list_Unit_r* list_FindRef2(list_Unit_r* x, void* ref)
{
    list_Unit_r* u = list_First(x);
    while (u != nullptr && u->data[1].ref != ref)
        u = u->next;
    return u;
}

list_Unit_r* list_FindRef2Dir(list_Unit_r* x, list_Dir_t dir, void* ref)
{
    list_Unit_r* u = x;
    if (u != nullptr && u->header == u) u = list_Link(u, dir);
    while (u != nullptr && u->data[1].ref != ref)
        u = list_Link(u, dir);
    return u;
}

list_Unit_r* list_FindPtr(list_Unit_r* x, void* ptr)
{
    return list_FindRef(x, ptr);
}

list_Unit_r* list_FindPtr2(list_Unit_r* x, void* ptr)
{
    return list_FindRef2(x, ptr);
}

list_Unit_r* list_FindInt(list_Unit_r* x, int num)
{
    list_Unit_r* u = list_First(x);
    while (u != nullptr && u->data[0].num != num)
        u = u->next;
    return u;
}

list_Unit_r* list_FindInt2(list_Unit_r* x, int num)
{
    list_Unit_r* u = list_First(x);
    while (u != nullptr && u->data[1].num != num)
        u = u->next;
    return u;
}

list_Unit_r* list_FindFunc(list_Unit_r* x, list_Func_t func)
{
    list_Unit_r* u = list_First(x);
    while (u != nullptr && u->data[0].func != func)
        u = u->next;
    return u;
}

list_Unit_r* list_FindFunc2(list_Unit_r* x, list_Func_t func)
{
    list_Unit_r* u = list_First(x);
    while (u != nullptr && u->data[1].func != func)
        u = u->next;
    return u;
}

// ---- Copying, joining and reordering -----------------------------------------------------------

void list_CopyUnitData(list_Unit_r* source, list_Unit_r* target)
{
    list_CopyData(source, list_PoolOf(source), target, list_PoolOf(target));
}

// Copies of the units from first on (along `next`), linked behind after (a header: at its back;
// a unit: right after it; null: a new free-standing chain from pool). Returns the first copy.
// The copies are chained apart and spliced in at the end, so the source may be the very list
// they join (a list appended to itself).
static list_Unit_r* list_CopyChainBehind(list_Unit_r* after, list_Unit_r* first, mem_Pool_r* pool)
{
    if (first == nullptr) return nullptr;
    mem_Pool_r* source_pool = list_PoolOf(first);
    list_Unit_r* h = nullptr;
    list_Unit_r* tail = after;
    if (after != nullptr) {
        h = after->header;
        pool = list_PoolOf(h != nullptr ? h : after);
        if (h == after) tail = h->prev;
    }
    list_Unit_r* copy_first = nullptr;
    list_Unit_r* copy_last = nullptr;
    for (list_Unit_r* u = first; u != nullptr; u = u->next) {
        list_Unit_r* n = list_NewUnit(pool);
        n->header = h;
        n->prev = copy_last;
        if (copy_last != nullptr)
            copy_last->next = n;
        else
            copy_first = n;
        list_CopyData(u, source_pool, n, pool);
        copy_last = n;
    }
    list_Unit_r* rest = tail != nullptr ? tail->next : nullptr;
    copy_first->prev = tail;
    if (tail != nullptr)
        tail->next = copy_first;
    else if (h != nullptr)
        h->next = copy_first;
    copy_last->next = rest;
    if (rest != nullptr)
        rest->prev = copy_last;
    else if (h != nullptr)
        h->prev = copy_last;
    return copy_first;
}

list_Unit_r* list_CopyInPool(list_Unit_r* x, mem_Pool_r* pool)
{
    if (x == nullptr) return nullptr;
    if (pool == nullptr) pool = list_StdPool;
    if (x->header == x) {
        list_Unit_r* h = list_New(pool);
        list_CopyData(x, list_PoolOf(x), h, pool);
        list_CopyChainBehind(h, x->next, pool);
        return h;
    }
    return list_CopyChainBehind(nullptr, x, pool);
}

list_Unit_r* list_Copy(list_Unit_r* x)
{
    if (x == nullptr) return nullptr;
    return list_CopyInPool(x, list_PoolOf(x));
}

list_Unit_r* list_MoveToPool(list_Unit_r* x, mem_Pool_r* pool)
{
    if (x == nullptr) return nullptr;
    if (pool == nullptr) pool = list_StdPool;
    if (list_PoolOf(x) == pool) return x;
    list_Unit_r* copy = list_CopyInPool(x, pool);
    list_DeleteDir(x, 0);
    return copy;
}

list_Unit_r* list_UniteLists(list_Unit_r* x, list_Unit_r* y)
{
    mem_Pool_r* pool = x != nullptr ? list_PoolOf(x) : y != nullptr ? list_PoolOf(y) : nullptr;
    list_Unit_r* h = list_New(pool);
    list_CopyChainBehind(h, list_First(x), pool);
    list_CopyChainBehind(h, list_First(y), pool);
    return h;
}

list_Unit_r* list_AppendList(list_Unit_r* x, list_Unit_r* y)
{
    list_Unit_r* first = list_First(y);
    if (first == nullptr) return x;
    if (x == nullptr) return list_CopyChainBehind(nullptr, first, list_PoolOf(first));
    list_CopyChainBehind(x, first, nullptr);
    return x;
}

list_Unit_r* list_InsertListDir(list_Unit_r* x, list_Unit_r* y, list_Dir_t dir)
{
    list_Unit_r* hx = x->header;
    list_Unit_r* hy = y->header;
    if (hx != nullptr) {
        if (hy == hx || hy->next == nullptr) return hy;
        list_Unit_r* yfirst = hy->next;
        list_Unit_r* ylast = hy->prev;
        for (list_Unit_r* u = yfirst; u != nullptr; u = u->next)
            u->header = hx;
        // Seen from the direction, the moved run is entered at yin and left at yout.
        list_Unit_r* yin = dir ? ylast : yfirst;
        list_Unit_r* yout = dir ? yfirst : ylast;
        list_Unit_r* end = list_Link(hx, 1 - dir);
        list_Link(yin, 1 - dir) = end;
        if (end != nullptr)
            list_Link(end, dir) = yin;
        else
            list_Link(hx, dir) = yin;
        list_Link(hx, 1 - dir) = yout;
        hy->next = nullptr;
        hy->prev = nullptr;
        return hy;
    }
    // x is free-standing: the chain from y on is cut from whatever precedes it (and from y's
    // header, which would otherwise keep pointing into the moved units).
    list_Unit_r* before = y->prev;
    list_Unit_r* last = y;
    y->header = nullptr;
    while (last->next != nullptr) {
        last = last->next;
        last->header = nullptr;
    }
    if (before != nullptr) before->next = nullptr;
    if (hy != nullptr) {
        hy->prev = before;
        if (before == nullptr) hy->next = nullptr;
    }
    if (dir == 0) {
        list_Unit_r* old = x->next;
        x->next = y;
        y->prev = x;
        last->next = old;
        if (old != nullptr) old->prev = last;
    } else {
        list_Unit_r* old = x->prev;
        x->prev = last;
        last->next = x;
        y->prev = old;
        if (old != nullptr) old->next = y;
    }
    return hy;
}

list_Unit_r* list_InsertList(list_Unit_r* x, list_Unit_r* unit)
{
    list_Unit_r* at = x;
    list_Unit_r* u = unit;
    while (u != nullptr) {
        list_Unit_r* n = list_InsertDirInPool(at, 1, nullptr);
        list_CopyUnitData(u, n);
        u = list_RemoveDir(u, 0);
        at = n;
    }
    return at == x ? nullptr : at;
}

list_Unit_r* list_Reverse(list_Unit_r* x)
{
    if (x == nullptr) return nullptr;
    list_Unit_r* h = x->header;
    list_Unit_r* first = h == x ? x->next : x;
    if (first == nullptr) return x;
    list_Unit_r* before = first->prev;
    list_Unit_r* u = first;
    list_Unit_r* last = first;
    while (u != nullptr) {
        list_Unit_r* n = u->next;
        u->next = u->prev;
        u->prev = n;
        last = u;
        u = n;
    }
    first->next = nullptr;
    last->prev = before;
    if (before != nullptr)
        before->next = last;
    else if (h != nullptr)
        h->next = last;
    if (h != nullptr) h->prev = first;
    return h == x ? x : last;
}

// Merges two runs chained through the link of direction D, taking from the earlier run while
// its head is not greater, so that equal units keep their order.
template <int D>
static inline list_Unit_r* list_Join(list_Unit_r* earlier, list_Unit_r* later, list_CmpFunc_t cmp)
{
    list_Unit_r* head;
    list_Unit_r** tail = &head;
    for (;;) {
        if (cmp(earlier, later) <= 0) {
            *tail = earlier;
            tail = &list_Link(earlier, D);
            earlier = *tail;
            if (earlier == nullptr) {
                *tail = later;
                return head;
            }
        } else {
            *tail = later;
            tail = &list_Link(later, D);
            later = *tail;
            if (later == nullptr) {
                *tail = earlier;
                return head;
            }
        }
    }
}

// Sorts the chain from first, taken along direction T, into a run chained along direction D
// and links the sorted units both ways; returns the new first unit and the last in *last.
template <int D, int T>
static list_Unit_r* list_SortChain(list_Unit_r* first, list_CmpFunc_t cmp, list_Unit_r** last)
{
    // runs[i] holds a run of 2^i units or nothing: the run stack kept as a binary counter of
    // levels, equal levels merged as soon as they meet, older runs at higher levels.
    list_Unit_r* runs[64];
    int top = 0;
    list_Unit_r* u = first;
    while (u != nullptr) {
        list_Unit_r* run = u;
        u = list_Link(u, T);
        list_Link(run, D) = nullptr;
        int level = 0;
        for (; level < top && runs[level] != nullptr; level++) {
            run = list_Join<D>(runs[level], run, cmp);
            runs[level] = nullptr;
        }
        if (level == top) top++;
        runs[level] = run;
    }
    list_Unit_r* sorted = nullptr;
    for (int level = 0; level < top; level++) {
        if (runs[level] == nullptr) continue;
        sorted = sorted == nullptr ? runs[level] : list_Join<D>(runs[level], sorted, cmp);
    }
    list_Unit_r* prev = nullptr;
    for (list_Unit_r* v = sorted; v != nullptr; v = list_Link(v, D)) {
        list_Link(v, 1 - D) = prev;
        prev = v;
    }
    *last = prev;
    return sorted;
}

list_Unit_r* list_SortInternal(list_Unit_r* x, list_Dir_t dir, list_CmpFunc_t cmp, const char* name)
{
    (void)name;
    if (x == nullptr) return nullptr;
    list_Unit_r* h = x->header;
    list_Unit_r* before = nullptr;
    list_Unit_r* first;
    list_Unit_r* last;
    list_Unit_r* sorted;
    if (h == x) {
        // A headed list is taken whole from its first unit along `next`, whatever the
        // direction the result is to be read in.
        first = x->next;
        if (first == nullptr) return x;
        sorted = dir == 0 ? list_SortChain<0, 0>(first, cmp, &last)
                          : list_SortChain<1, 0>(first, cmp, &last);
    } else {
        first = x;
        before = list_Link(x, 1 - dir);
        if (before != nullptr) list_Link(before, dir) = nullptr;
        sorted = dir == 0 ? list_SortChain<0, 0>(first, cmp, &last)
                          : list_SortChain<1, 1>(first, cmp, &last);
    }
    list_Link(sorted, 1 - dir) = before;
    if (before != nullptr)
        list_Link(before, dir) = sorted;
    else if (h != nullptr)
        list_Link(h, dir) = sorted;
    if (h != nullptr) list_Link(h, 1 - dir) = last;
    return h == x ? x : sorted;
}

list_CmpRes_t list_CmpUnitInt(list_Unit_r* first, list_Unit_r* second)
{
    int a = first->data[0].num;
    int b = second->data[0].num;
    return (a > b) - (a < b);
}

list_CmpRes_t list_CmpUnitInt2(list_Unit_r* first, list_Unit_r* second)
{
    int a = first->data[1].num;
    int b = second->data[1].num;
    return (a > b) - (a < b);
}

// ---- Singly linked lists -----------------------------------------------------------------------

void slist_Init(void)
{
    if (slist_StdPool == nullptr) slist_StdPool = slist_NewPool();
}

void slist_Finish(void)
{
    if (slist_StdPool != nullptr) {
        mem_DeletePool(slist_StdPool);
        slist_StdPool = nullptr;
    }
}

mem_Pool_r* slist_NewPool(void)
{
    return mem_NewPoolFixed(sizeof(slist_Unit_r), LIST_UNITS_PER_BLOCK);
}

slist_Unit_r* slist_InsRefInPool(slist_Unit_r* list, void* ref, mem_Pool_r* pool)
{
    slist_Unit_r* u = (slist_Unit_r*)mem_NewEntry(pool != nullptr ? pool : slist_StdPool);
    u->ref = ref;
    u->next = list;
    return u;
}

slist_Unit_r* slist_Remove(slist_Unit_r* unit, slist_Unit_r* previous)
{
    slist_Unit_r* next = unit->next;
    if (previous != nullptr) previous->next = next;
    mem_FreeEntry(unit);
    return next;
}

void slist_Delete(slist_Unit_r* unit, slist_Unit_r* previous)
{
    if (previous != nullptr) previous->next = nullptr;
    while (unit != nullptr) {
        slist_Unit_r* next = unit->next;
        mem_FreeEntry(unit);
        unit = next;
    }
}
