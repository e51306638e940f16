// Integer values of a fixed length of 1 to 16 bytes with wrapping arithmetic, interned per table,
// and sets of signed ranges of such values for reasoning about what an operand can hold.
#ifndef VYQ_SUPPORT_ARITH_NV_REAL_H
#define VYQ_SUPPORT_ARITH_NV_REAL_H

#include <cstddef>
#include <cstdint>

#include "support/hash.h"
#include "support/list.h"
#include "support/mem_manager.h"

// A length in bytes, 1 to 16.
typedef int nv_Length_t;

typedef int nv_ValueName_t;
enum : int {
    NV_VALUE_ZERO = 0,
    NV_VALUE_UMAX = 1, // all ones
    NV_VALUE_SMIN = 2, // only the top bit
    NV_VALUE_SMAX = 3, // all ones but the top bit
    NV_VALUE_ONE = 4,
    NV_VALUE_MINUS_ONE = 5,
};

struct nv_Table_r {
    mem_Pool_r* table_pool; // of the value hash table
    hash_Table_r* values;   // key: hi, lo, length << 32
    mem_Pool_r* value_pool;
    mem_Pool_r* set_pool;
    mem_Pool_r* range_pool; // list units with two data words: lower and upper bound
};
static_assert(sizeof(nv_Table_r) == 40, "table layout");

// A value, unique per table for its length and pattern, so equal values are one record. The
// pattern is kept zero-extended: up to 8 bytes the high word is 0.
struct nv_Value_r {
    uint64_t hi;
    uint64_t lo;
    nv_Table_r* table;
    uint32_t len;
};
static_assert(offsetof(nv_Value_r, lo) == 8 && offsetof(nv_Value_r, table) == 16 &&
                  offsetof(nv_Value_r, len) == 24,
              "value layout");

// Ranges ascend in signed order, inclusive bounds, never overlapping or touching.
struct nv_Set_r {
    nv_Table_r* table;
    list_Unit_r* ranges; // null or empty for the empty set
    uint32_t len;
};
static_assert(offsetof(nv_Set_r, ranges) == 8 && offsetof(nv_Set_r, len) == 16, "set layout");

void nv_Init();
void nv_Done();

// ---- Tables and values -------------------------------------------------------------------------
mem_Pool_r* nv_NewTablePool();
// Null is ignored.
void nv_DeleteTablePool(mem_Pool_r* pool);
nv_Table_r* nv_NewTable(mem_Pool_r* pool);
// Null is ignored; every value and set of the table goes with it.
void nv_DeleteTable(nv_Table_r* table);

// (hi, lo) truncated to len bytes.
void* nv_NewHugeValue(nv_Table_r* table, nv_Length_t len, unsigned long long hi,
                      unsigned long long lo);
void* nv_NewLargeValue(nv_Table_r* table, nv_Length_t len, unsigned long long v);
void* nv_NewValue(nv_Table_r* table, nv_Length_t len, unsigned int v);
// Null for a name outside 0 to 5.
void* nv_NewNamedValue(nv_Table_r* table, nv_Length_t len, nv_ValueName_t name);
// The value itself when it is at least len long; otherwise extended to len. Only the source
// lengths 1, 2, 4 and 8 are extended; others give null.
void* nv_Ext(void* value, unsigned isSigned, nv_Length_t len);
void* nv_Trunc(void* value, nv_Length_t len);

inline nv_Length_t nv_GetLen(void* value)
{
    return (nv_Length_t)((nv_Value_r*)value)->len;
}
inline unsigned long long nv_GetValueHugeHi(void* value)
{
    return ((nv_Value_r*)value)->hi;
}
inline unsigned long long nv_GetValueHugeLo(void* value)
{
    return ((nv_Value_r*)value)->lo;
}

// ---- Comparisons: signed ones at the first operand's length unless said otherwise ------------
// The same words; lengths are not compared.
inline unsigned nv_IsEq(void* a, void* b)
{
    nv_Value_r* x = (nv_Value_r*)a;
    nv_Value_r* y = (nv_Value_r*)b;
    return x->hi == y->hi && x->lo == y->lo;
}
unsigned nv_IsLs(void* a, void* b);
unsigned nv_IsLq(void* a, void* b);
// At b's length.
unsigned nv_IsGr(void* a, void* b);
unsigned nv_IsGq(void* a, void* b);
unsigned nv_IsUnsigLs(void* a, void* b);
unsigned nv_IsUnsigLq(void* a, void* b);
unsigned nv_IsUnsigGr(void* a, void* b);
unsigned nv_IsUnsigGq(void* a, void* b);
void* nv_Min(void* a, void* b);
void* nv_Max(void* a, void* b);
void* nv_UMin(void* a, void* b);
void* nv_UMax(void* a, void* b);

// ---- Arithmetic and bits: results at the first operand's length, wrapping ---------------------
void* nv_Add(void* a, void* b);
void* nv_Inc(void* a);
void* nv_Dec(void* a);
void* nv_Neg(void* a);
void* nv_Sub(void* a, void* b);
void* nv_Mul(void* a, void* b);
// Null for a zero divisor.
void* nv_UDiv(void* a, void* b);
// The operands are read as signed numbers of their length; null for a zero divisor and above
// 8 bytes.
void* nv_SDiv(void* a, void* b);
// Shifts above 127 give 0.
void* nv_ShlN(void* a, unsigned long long n);
void* nv_ShrN(void* a, unsigned long long n);
void* nv_Not(void* a);
void* nv_Or(void* a, void* b);

// ---- Value sets --------------------------------------------------------------------------------
// The one range from lo to hi (each bound in or out), or the empty set; the set takes lo's length.
void* nv_NewSet(nv_Table_r* table, void* lo, unsigned loIncluded, void* hi, unsigned hiIncluded);
void nv_DeleteSet(void* set);
void* nv_CopySet(void* set);
unsigned nv_IsSetEmpty(void* set);
// Exactly [signed minimum, signed maximum].
unsigned nv_IsSetWhole(void* set);
// a := a | b; returns a.
void* nv_AddSetBy(void* a, void* b);
// a := a & b; returns a.
void* nv_MulSetBy(void* a, void* b);
// a := a | the range from lo to hi; returns a.
void* nv_AddSetSpanBy(void* a, void* lo, unsigned loIncluded, void* hi, unsigned hiIncluded);
// A new set, the complement within the whole range of the length.
void* nv_ComplementSet(void* set);

#endif
