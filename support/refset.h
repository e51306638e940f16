// Reference sets: hash tables of references without values, walked in insertion order, with
// union, intersection and differences; a set is an untyped handle to its table.
#ifndef VYQ_SUPPORT_REFSET_H
#define VYQ_SUPPORT_REFSET_H

#include "support/mem_manager.h"

void set_Init();

// An empty reference set whose table and entries come from the given pools (either may be null
// for the standard one); sets made in one entry pool share it.
void* set_NewSetInPool(mem_Pool_r* tablePool, mem_Pool_r* entryPool);
// An empty table keyed by ints.
void* set_NewIntSet();

// Removes r when present.
void set_DeleteRef(void* set, void* r);

// A walk in insertion order over any hash table: the first key, the next entry kept in *pos;
// then the key of the entry in *pos, advancing it. Null at the end.
void* set_GetFirstRef(void* set, void** pos);
void* set_GetNextRef(void** pos);

// a gains every reference of b it lacks, in b's order; returns a.
void* set_UniteRefSets(void* a, void* b);
// a loses every reference b lacks; returns a.
void* set_IntersectRefSets(void* a, void* b);
// a loses every reference of b.
void set_SubtractRefSets(void* a, void* b);
// New sets in the standard pools, in a's order: the references of a that b lacks; a's copy.
void* set_GetSubtractionRefSets(void* a, void* b);
void* set_GetCopyRefSet(void* a);

#endif
