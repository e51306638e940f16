// Polynomial depot: unique, reference-counted polynomials with 64-bit integer coefficients over
// the client's index variables, for subscripts, bounds and distances of loop dependence analysis.
#ifndef VYQ_SUPPORT_ARITH_PL_REAL_H
#define VYQ_SUPPORT_ARITH_PL_REAL_H

#include <cstddef>
#include <cstdint>

#include "support/hash.h"
#include "support/list.h"
#include "support/mem_manager.h"

// A coefficient or constant; arithmetic on it wraps modulo 2^64.
typedef int64_t pl_Elem_t;

// A depot, owned by the client. Within one depot equal polynomials are one record, so equality
// is identity and the unique number serves as a key.
struct pl_Depot_t {
    void* data;               // the client's variable space
    uint32_t next_number;     // the next unique number
    mem_Pool_r* pl_pool;      // polynomial records
    mem_Pool_r* addend_pool;  // addend records
    mem_Pool_r* factor_pool;  // factor records
    hash_Table_r* elem_table; // constants by value
    hash_Table_r* pl_table;   // every other polynomial, by its addends
};
static_assert(offsetof(pl_Depot_t, next_number) == 8 && offsetof(pl_Depot_t, pl_pool) == 16 &&
                  offsetof(pl_Depot_t, elem_table) == 40 && sizeof(pl_Depot_t) == 56,
              "depot layout");

// A polynomial. Canonical form: addends in the addend order (the constant addend first), no
// zero coefficient, and in each addend at most one factor per variable, factors ascending by
// identifier, every degree non-zero.
struct pl_Pl_r {
    pl_Depot_t* depot;
    uint32_t number;    // unique within the depot
    uint32_t ref_count; // 1 when created
    int32_t max_degree; // the largest addend degree
    int32_t num_addends;
    int32_t num_factors;  // over all addends
    list_Unit_r* addends; // units' data: pl_Addend_r*; null when there are none
};
static_assert(offsetof(pl_Pl_r, number) == 8 && offsetof(pl_Pl_r, ref_count) == 12 &&
                  offsetof(pl_Pl_r, max_degree) == 16 && offsetof(pl_Pl_r, addends) == 32,
              "polynomial layout");

struct pl_Addend_r {
    pl_Pl_r* pl;
    pl_Elem_t coef;
    int32_t num_factors;
    int32_t degree;       // the sum of the factors' degrees
    list_Unit_r* factors; // units' data: pl_Factor_r*; null for the constant addend
};
static_assert(offsetof(pl_Addend_r, coef) == 8 && offsetof(pl_Addend_r, num_factors) == 16 &&
                  offsetof(pl_Addend_r, factors) == 24,
              "addend layout");

struct pl_Factor_r {
    uint32_t ident;
    int32_t degree;
    void* data; // the client's; not part of the polynomial's identity
};
static_assert(offsetof(pl_Factor_r, data) == 8, "factor layout");

// A walk over the addends of a polynomial and the factors of its current addend; the caller's
// record, nothing is allocated.
struct pl_Iter_t {
    void* pl;
    uint32_t is_factor;  // walking factors
    list_Unit_r* addend; // null at the end
    list_Unit_r* factor; // null at the end
};
static_assert(offsetof(pl_Iter_t, is_factor) == 8 && offsetof(pl_Iter_t, addend) == 16 &&
                  offsetof(pl_Iter_t, factor) == 24,
              "iterator layout");

// Call-backs: fn gets an iterator positioned on the addend (and for pl_SubstVars the factor) in
// question and must not move it. Substitutes are returned as references the depot takes over
// (pl_SubstAddends) or releases when asked (pl_SubstVars); null keeps the original.
typedef unsigned (*pl_SplitFunc_t)(void* data, pl_Iter_t* it);
typedef void* (*pl_SubstFunc_t)(void* data, pl_Iter_t* it);

// ---- Depot -------------------------------------------------------------------------------------
void pl_InitDepot(pl_Depot_t* depot, void* data);
// Releases every polynomial still held; none of the depot's may be used afterwards.
void pl_DoneDepot(pl_Depot_t* depot);

// ---- Making polynomials: each returns a reference the caller releases with pl_Delete --------
// 1 * ident^degree (degree 0 gives the constant 1).
void* pl_NewVarPl(pl_Depot_t* depot, unsigned ident, int degree, void* data);
void* pl_NewElemPl(pl_Depot_t* depot, pl_Elem_t c);
// A copy of the iterator's current addend.
void* pl_NewIAddendPl(pl_Depot_t* depot, pl_Iter_t* it);
void* pl_Copy(void* p);
// Null is ignored.
void pl_Delete(void* p);

void* pl_Add(void* p, void* q);
void* pl_Sub(void* p, void* q);
void* pl_Mul(void* p, void* q);
void* pl_MulByElem(void* p, pl_Elem_t c);

// Each addend of p goes to *yes when fn answers non-zero, else to *no; a null out pointer drops
// its addends. Returns p, its reference count unchanged.
void* pl_Split(void* p, void** yes, void** no, void* data, pl_SplitFunc_t fn);
// Every addend for which fn gives a polynomial is replaced by it.
void* pl_SubstAddends(void* p, void* data, pl_SubstFunc_t fn);
// Every factor for which fn gives a polynomial is replaced by it (the whole factor, its degree
// included); the substitutes are released when deleteResults is non-zero.
void* pl_SubstVars(void* p, void* data, pl_SubstFunc_t fn, unsigned deleteResults);

// ---- Queries -----------------------------------------------------------------------------------
inline unsigned pl_IsEqual(void* p, void* q)
{
    return p == q;
}
inline void* pl_GetPlVarsSpace(void* p)
{
    return ((pl_Pl_r*)p)->depot->data;
}
inline int pl_GetMaxDegree(void* p)
{
    return ((pl_Pl_r*)p)->max_degree;
}
inline int pl_GetNumAddends(void* p)
{
    return ((pl_Pl_r*)p)->num_addends;
}
inline unsigned pl_IsZero(void* p)
{
    return ((pl_Pl_r*)p)->num_addends == 0;
}
// The first addend, or null.
inline pl_Addend_r* pl_GetFirstAddendInternal(void* p)
{
    list_Unit_r* u = list_First(((pl_Pl_r*)p)->addends);
    return u != nullptr ? (pl_Addend_r*)list_GetRef(u) : nullptr;
}
// No addends, or exactly one without factors.
inline unsigned pl_IsElem(void* p)
{
    pl_Pl_r* pl = (pl_Pl_r*)p;
    return pl->num_addends == 0 ||
           (pl->num_addends == 1 && pl_GetFirstAddendInternal(p)->num_factors == 0);
}
// The constant term.
inline pl_Elem_t pl_GetElem0(void* p)
{
    pl_Addend_r* a = pl_GetFirstAddendInternal(p);
    return a != nullptr && a->num_factors == 0 ? a->coef : 0;
}
inline unsigned pl_GetPlHash(void* p)
{
    return ((pl_Pl_r*)p)->number;
}
// One addend with coefficient 1 and one factor, whatever its degree.
inline unsigned pl_IsIdentical(void* p)
{
    pl_Pl_r* pl = (pl_Pl_r*)p;
    if (pl->num_addends != 1) return 0;
    pl_Addend_r* a = pl_GetFirstAddendInternal(p);
    return a->num_factors == 1 && a->coef == 1;
}

// ---- Iterators ---------------------------------------------------------------------------------
inline pl_Addend_r* pl_GetIAddendInternal(const pl_Iter_t* it)
{
    return (pl_Addend_r*)list_GetRef(it->addend);
}
inline pl_Factor_r* pl_GetIFactorInternal(const pl_Iter_t* it)
{
    return (pl_Factor_r*)list_GetRef(it->factor);
}
inline void pl_InitIterAddend(pl_Iter_t* it, void* p)
{
    it->pl = p;
    it->is_factor = 0;
    it->addend = list_First(((pl_Pl_r*)p)->addends);
    it->factor = nullptr;
}
inline unsigned pl_IsAddendEmpty(const pl_Iter_t* it)
{
    return it->addend == nullptr;
}
inline void pl_NextAddend(pl_Iter_t* it)
{
    it->addend = it->addend->next;
    it->is_factor = 0;
}
inline void pl_InitIterFactor(pl_Iter_t* it)
{
    it->is_factor = 1;
    it->factor = list_First(pl_GetIAddendInternal(it)->factors);
}
inline unsigned pl_IsFactorEmpty(const pl_Iter_t* it)
{
    return it->factor == nullptr;
}
inline void pl_NextFactor(pl_Iter_t* it)
{
    it->factor = it->factor->next;
}
inline void pl_ResetFactor(pl_Iter_t* it)
{
    it->is_factor = 0;
    it->factor = nullptr;
}
inline pl_Depot_t* pl_GetIterDepot(const pl_Iter_t* it)
{
    return ((pl_Pl_r*)it->pl)->depot;
}
inline pl_Elem_t pl_GetIAddendElem(const pl_Iter_t* it)
{
    return pl_GetIAddendInternal(it)->coef;
}
inline int pl_GetIAddendNumFactors(const pl_Iter_t* it)
{
    return pl_GetIAddendInternal(it)->num_factors;
}
inline int pl_GetIAddendDegree(const pl_Iter_t* it)
{
    return pl_GetIAddendInternal(it)->degree;
}
inline unsigned pl_GetIVarIdent(const pl_Iter_t* it)
{
    return pl_GetIFactorInternal(it)->ident;
}
inline void* pl_GetIVarData(const pl_Iter_t* it)
{
    return pl_GetIFactorInternal(it)->data;
}
inline int pl_GetIVarDegree(const pl_Iter_t* it)
{
    return pl_GetIFactorInternal(it)->degree;
}
// Positioned on p's first addend and that addend's first factor, walking factors.
inline pl_Iter_t pl_GetIdenticalVarIter(void* p)
{
    pl_Iter_t it;
    pl_InitIterAddend(&it, p);
    pl_InitIterFactor(&it);
    return it;
}

#endif
