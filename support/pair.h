// Pairs: pool records of two 8-byte slots, each holding a reference or an int; a pair is an
// untyped handle.
#ifndef VYQ_SUPPORT_PAIR_H
#define VYQ_SUPPORT_PAIR_H

#include "support/mem_manager.h"

// A slot is read as the kind it was written as.
union pair_Slot_u {
    void* ref;
    int num;
};

struct pair_Pair_r {
    pair_Slot_u first;
    pair_Slot_u second;
};
static_assert(sizeof(pair_Pair_r) == 16, "a pair is two 8-byte slots");

// 32 pairs per block; made by pair_Init.
extern mem_Pool_r* pair_InternalPairPool;

void pair_Init();

// Both slots 0.
void* pair_New();
void pair_Delete(void* pair);

void* pair_GetRef(void* pair);
void* pair_GetRef2(void* pair);
// Each returns the reference the slot held before.
void* pair_SetRef(void* pair, void* r);
void* pair_SetRef2(void* pair, void* r);
int pair_GetInt(void* pair);
int pair_GetInt2(void* pair);
void pair_SetInt(void* pair, int v);
void pair_SetInt2(void* pair, int v);

#endif
