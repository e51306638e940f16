// Pairs come from one module pool made at start-up.
#include "support/pair.h"

mem_Pool_r* pair_InternalPairPool = nullptr;

static inline pair_Pair_r* pair_Rec(void* pair)
{
    return (pair_Pair_r*)pair;
}

// An int fills the whole slot, so that the slot never keeps half of an earlier reference.
static inline void pair_StoreInt(pair_Slot_u* slot, int v)
{
    slot->ref = nullptr;
    slot->num = v;
}

// Starting twice keeps the pool and its pairs.
void pair_Init()
{
    if (pair_InternalPairPool == nullptr)
        pair_InternalPairPool = mem_NewPoolFixed(sizeof(pair_Pair_r), 32);
}

void* pair_New()
{
    pair_Pair_r* p = (pair_Pair_r*)mem_NewEntry(pair_InternalPairPool);
    p->first.ref = nullptr;
    p->second.ref = nullptr;
    return p;
}

void pair_Delete(void* pair)
{
    mem_FreeEntry(pair);
}

void* pair_GetRef(void* pair)
{
    return pair_Rec(pair)->first.ref;
}

void* pair_GetRef2(void* pair)
{
    return pair_Rec(pair)->second.ref;
}

void* pair_SetRef(void* pair, void* r)
{
    void* old = pair_Rec(pair)->first.ref;
    pair_Rec(pair)->first.ref = r;
    return old;
}

void* pair_SetRef2(void* pair, void* r)
{
    void* old = pair_Rec(pair)->second.ref;
    pair_Rec(pair)->second.ref = r;
    return old;
}

int pair_GetInt(void* pair)
{
    return pair_Rec(pair)->first.num;
}

int pair_GetInt2(void* pair)
{
    return pair_Rec(pair)->second.num;
}

void pair_SetInt(void* pair, int v)
{
    pair_StoreInt(&pair_Rec(pair)->first, v);
}

void pair_SetInt2(void* pair, int v)
{
    pair_StoreInt(&pair_Rec(pair)->second, v);
}
