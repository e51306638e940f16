// Fixed-length values and value sets. Every operation works on the 128-bit pattern and interns
// the result truncated to its length, which gives the wrap-around of the length for free.
#include "support/arith/nv_real.h"

#include <cstdint>

typedef unsigned __int128 nv_U128;
typedef __int128 nv_S128;

// The key of a value in its table.
struct nv_Key_t {
    uint64_t hi;
    uint64_t lo;
    uint64_t len_word; // the length in the upper 32 bits
};
static_assert(sizeof(nv_Key_t) == 24, "value key");

// ---- Words -------------------------------------------------------------------------------------

static inline unsigned nv_Bits(uint32_t len)
{
    return len >= 16 ? 128 : 8 * len;
}

static inline nv_U128 nv_Mask(uint32_t len)
{
    unsigned bits = nv_Bits(len);
    return bits == 128 ? ~(nv_U128)0 : (((nv_U128)1 << bits) - 1);
}

static inline nv_U128 nv_Get(const nv_Value_r* v)
{
    return ((nv_U128)v->hi << 64) | v->lo;
}

// The pattern read as a signed number of len bytes.
static inline nv_S128 nv_GetSigned(nv_U128 x, uint32_t len)
{
    unsigned bits = nv_Bits(len);
    if (bits == 0) return 0;
    unsigned shift = 128 - bits;
    return (nv_S128)(x << shift) >> shift;
}

static inline nv_U128 nv_SignedMin(uint32_t len)
{
    unsigned bits = nv_Bits(len);
    return bits == 0 ? 0 : (nv_U128)1 << (bits - 1);
}

static inline nv_U128 nv_SignedMax(uint32_t len)
{
    return nv_Mask(len) & ~nv_SignedMin(len);
}

// a < b signed, at len.
static inline bool nv_LessAt(const nv_Value_r* a, const nv_Value_r* b, uint32_t len)
{
    return nv_GetSigned(nv_Get(a), len) < nv_GetSigned(nv_Get(b), len);
}

// b is a + 1, wrapping at len.
static inline bool nv_IsNextAt(const nv_Value_r* a, const nv_Value_r* b, uint32_t len)
{
    return ((nv_Get(a) + 1) & nv_Mask(len)) == nv_Get(b);
}

// ---- Tables and values -------------------------------------------------------------------------

void nv_Init() {}

void nv_Done() {}

mem_Pool_r* nv_NewTablePool()
{
    return mem_NewPoolFixed(sizeof(nv_Table_r), 32);
}

void nv_DeleteTablePool(mem_Pool_r* pool)
{
    if (pool != nullptr) mem_DeleteEmptyPool(pool);
}

nv_Table_r* nv_NewTable(mem_Pool_r* pool)
{
    nv_Table_r* t = (nv_Table_r*)mem_NewEntry(pool);
    t->table_pool = hash_NewTablePool(t);
    t->values = hash_NewTable(HASH_KEY_STRUCT, sizeof(nv_Key_t), HASH_VAL_PTR, t->table_pool);
    t->value_pool = mem_NewPoolFixed(sizeof(nv_Value_r), 32);
    t->set_pool = mem_NewPoolFixed(sizeof(nv_Set_r), 32);
    t->range_pool = list_NewPool(16);
    return t;
}

void nv_DeleteTable(nv_Table_r* table)
{
    if (table == nullptr) return;
    // The value pool goes whole, so the values need not be returned one by one.
    mem_DeletePool(table->set_pool);
    hash_DeleteTable(table->values);
    mem_DeletePool(table->value_pool);
    list_DeletePool(table->range_pool);
    hash_DeleteTablePool(table->table_pool);
    mem_FreeEntry(table);
}

static nv_Value_r* nv_Intern(nv_Table_r* table, uint32_t len, nv_U128 x)
{
    x &= nv_Mask(len);
    nv_Key_t key = {(uint64_t)(x >> 64), (uint64_t)x, (uint64_t)len << 32};
    unsigned created;
    hash_Entry_r* e = hash_AddStruct(table->values, &key, &created);
    if (created == 0) return (nv_Value_r*)hash_GetEntryVal(e);
    nv_Value_r* v = (nv_Value_r*)mem_NewEntry(table->value_pool);
    v->hi = key.hi;
    v->lo = key.lo;
    v->table = table;
    v->len = len;
    hash_SetEntryVal(e, v);
    return v;
}

// The result of an operation on a: a's table and length.
static inline void* nv_Result(const nv_Value_r* a, nv_U128 x)
{
    return nv_Intern(a->table, a->len, x);
}

void* nv_NewHugeValue(nv_Table_r* table, nv_Length_t len, unsigned long long hi,
                      unsigned long long lo)
{
    return nv_Intern(table, (uint32_t)len, ((nv_U128)hi << 64) | lo);
}

void* nv_NewLargeValue(nv_Table_r* table, nv_Length_t len, unsigned long long v)
{
    return nv_Intern(table, (uint32_t)len, v);
}

void* nv_NewValue(nv_Table_r* table, nv_Length_t len, unsigned int v)
{
    return nv_Intern(table, (uint32_t)len, v);
}

void* nv_NewNamedValue(nv_Table_r* table, nv_Length_t len, nv_ValueName_t name)
{
    uint32_t l = (uint32_t)len;
    switch (name) {
    case NV_VALUE_ZERO:
        return nv_Intern(table, l, 0);
    case NV_VALUE_UMAX:
    case NV_VALUE_MINUS_ONE:
        return nv_Intern(table, l, ~(nv_U128)0);
    case NV_VALUE_SMIN:
        return nv_Intern(table, l, nv_SignedMin(l));
    case NV_VALUE_SMAX:
        return nv_Intern(table, l, nv_SignedMax(l));
    case NV_VALUE_ONE:
        return nv_Intern(table, l, 1);
    default:
        return nullptr;
    }
}

void* nv_Ext(void* value, unsigned isSigned, nv_Length_t len)
{
    nv_Value_r* v = (nv_Value_r*)value;
    if ((int)v->len >= len) return v;
    if (v->len != 1 && v->len != 2 && v->len != 4 && v->len != 8) return nullptr;
    nv_U128 x = isSigned != 0 ? (nv_U128)nv_GetSigned(v->lo, v->len) : (nv_U128)v->lo;
    return nv_Intern(v->table, (uint32_t)len, x);
}

void* nv_Trunc(void* value, nv_Length_t len)
{
    nv_Value_r* v = (nv_Value_r*)value;
    return nv_Intern(v->table, (uint32_t)len, nv_Get(v));
}

// ---- Comparisons -------------------------------------------------------------------------------

unsigned nv_IsLs(void* a, void* b)
{
    nv_Value_r* x = (nv_Value_r*)a;
    return nv_LessAt(x, (nv_Value_r*)b, x->len);
}

unsigned nv_IsLq(void* a, void* b)
{
    return nv_IsEq(a, b) || nv_IsLs(a, b);
}

unsigned nv_IsGr(void* a, void* b)
{
    return nv_IsLs(b, a);
}

unsigned nv_IsGq(void* a, void* b)
{
    return nv_IsEq(b, a) || nv_IsLs(b, a);
}

// Up to 8 bytes only the low words count.
static inline bool nv_ULessAt(const nv_Value_r* a, const nv_Value_r* b, uint32_t len)
{
    if (len <= 8) return a->lo < b->lo;
    return nv_Get(a) < nv_Get(b);
}

unsigned nv_IsUnsigLs(void* a, void* b)
{
    nv_Value_r* x = (nv_Value_r*)a;
    return nv_ULessAt(x, (nv_Value_r*)b, x->len);
}

unsigned nv_IsUnsigLq(void* a, void* b)
{
    return nv_IsEq(a, b) || nv_IsUnsigLs(a, b);
}

unsigned nv_IsUnsigGr(void* a, void* b)
{
    return nv_IsUnsigLs(b, a);
}

unsigned nv_IsUnsigGq(void* a, void* b)
{
    return nv_IsEq(a, b) || nv_IsUnsigLs(b, a);
}

void* nv_Min(void* a, void* b)
{
    return nv_IsLs(a, b) ? a : b;
}

void* nv_Max(void* a, void* b)
{
    return nv_IsLs(b, a) ? a : b;
}

void* nv_UMin(void* a, void* b)
{
    return nv_IsUnsigLs(a, b) ? a : b;
}

void* nv_UMax(void* a, void* b)
{
    return nv_IsUnsigLs(b, a) ? a : b;
}

// ---- Arithmetic and bits -----------------------------------------------------------------------

void* nv_Add(void* a, void* b)
{
    nv_Value_r* x = (nv_Value_r*)a;
    return nv_Result(x, nv_Get(x) + nv_Get((nv_Value_r*)b));
}

void* nv_Inc(void* a)
{
    nv_Value_r* x = (nv_Value_r*)a;
    return nv_Result(x, nv_Get(x) + 1);
}

void* nv_Dec(void* a)
{
    nv_Value_r* x = (nv_Value_r*)a;
    return nv_Result(x, nv_Get(x) - 1);
}

void* nv_Neg(void* a)
{
    nv_Value_r* x = (nv_Value_r*)a;
    return nv_Result(x, ~nv_Get(x) + 1);
}

void* nv_Sub(void* a, void* b)
{
    nv_Value_r* x = (nv_Value_r*)a;
    return nv_Result(x, nv_Get(x) - nv_Get((nv_Value_r*)b));
}

void* nv_Mul(void* a, void* b)
{
    nv_Value_r* x = (nv_Value_r*)a;
    nv_Value_r* y = (nv_Value_r*)b;
    if (x->len <= 8) return nv_Result(x, (nv_U128)(uint64_t)(x->lo * y->lo));
    return nv_Result(x, nv_Get(x) * nv_Get(y));
}

void* nv_UDiv(void* a, void* b)
{
    nv_Value_r* x = (nv_Value_r*)a;
    nv_Value_r* y = (nv_Value_r*)b;
    if (x->len <= 8) return y->lo == 0 ? nullptr : nv_Result(x, x->lo / y->lo);
    nv_U128 d = nv_Get(y);
    return d == 0 ? nullptr : nv_Result(x, nv_Get(x) / d);
}

void* nv_SDiv(void* a, void* b)
{
    nv_Value_r* x = (nv_Value_r*)a;
    nv_Value_r* y = (nv_Value_r*)b;
    if (x->len > 8) return nullptr;
    // Read as numbers of their own length; the 128-bit quotient cannot trap, and the one that
    // overflows (the minimum by -1) wraps to the minimum when truncated.
    int64_t n = (int64_t)nv_GetSigned(x->lo, x->len);
    int64_t d = (int64_t)nv_GetSigned(y->lo, y->len > 8 ? 8 : y->len);
    if (d == 0) return nullptr;
    return nv_Result(x, (nv_U128)((nv_S128)n / d));
}

void* nv_ShlN(void* a, unsigned long long n)
{
    nv_Value_r* x = (nv_Value_r*)a;
    return nv_Result(x, n > 127 ? 0 : nv_Get(x) << n);
}

void* nv_ShrN(void* a, unsigned long long n)
{
    nv_Value_r* x = (nv_Value_r*)a;
    return nv_Result(x, n > 127 ? 0 : nv_Get(x) >> n);
}

void* nv_Not(void* a)
{
    nv_Value_r* x = (nv_Value_r*)a;
    return nv_Result(x, ~nv_Get(x));
}

void* nv_Or(void* a, void* b)
{
    nv_Value_r* x = (nv_Value_r*)a;
    return nv_Result(x, nv_Get(x) | nv_Get((nv_Value_r*)b));
}

// ---- Value sets --------------------------------------------------------------------------------

static inline nv_Value_r* nv_RangeLo(const list_Unit_r* u)
{
    return (nv_Value_r*)list_GetRef(u);
}

static inline nv_Value_r* nv_RangeHi(const list_Unit_r* u)
{
    return (nv_Value_r*)list_GetRef2(u);
}

static inline void nv_AppendRange(list_Unit_r* header, nv_Value_r* lo, nv_Value_r* hi)
{
    list_Unit_r* u = list_InsertDir(header, 0);
    list_SetRef(u, lo);
    list_SetRef2(u, hi);
}

static nv_Set_r* nv_NewEmptySet(nv_Table_r* table, uint32_t len)
{
    nv_Set_r* s = (nv_Set_r*)mem_NewEntry(table->set_pool);
    s->table = table;
    s->ranges = nullptr;
    s->len = len;
    return s;
}

// Replaces the set's ranges by the list (which may be null).
static void nv_SetRanges(nv_Set_r* s, list_Unit_r* ranges)
{
    if (s->ranges != nullptr) list_DeleteDir(s->ranges, 0);
    s->ranges = ranges;
}

static list_Unit_r* nv_CopyRanges(const nv_Set_r* s)
{
    list_Unit_r* copy = list_New(s->table->range_pool);
    for (list_Unit_r* u = list_First(s->ranges); u != nullptr; u = u->next)
        nv_AppendRange(copy, nv_RangeLo(u), nv_RangeHi(u));
    return copy;
}

static unsigned nv_IsSetEmptyInternal(const nv_Set_r* s)
{
    return s->ranges == nullptr || s->ranges->next == nullptr;
}

static unsigned nv_IsSetWholeInternal(const nv_Set_r* s)
{
    if (nv_IsSetEmptyInternal(s)) return 0;
    list_Unit_r* u = s->ranges->next;
    return u->next == nullptr && nv_Get(nv_RangeLo(u)) == nv_SignedMin(s->len) &&
           nv_Get(nv_RangeHi(u)) == nv_SignedMax(s->len);
}

// The one range from the bounds into the set s, which must be empty.
static void nv_FillSpan(nv_Set_r* s, nv_Value_r* lo, unsigned loIncluded, nv_Value_r* hi,
                        unsigned hiIncluded)
{
    uint32_t len = s->len;
    if ((loIncluded == 0 && nv_Get(lo) == nv_SignedMax(len)) ||
        (hiIncluded == 0 && nv_Get(hi) == nv_SignedMin(len)))
        return;
    if (loIncluded == 0) lo = (nv_Value_r*)nv_Inc(lo);
    if (hiIncluded == 0) hi = (nv_Value_r*)nv_Dec(hi);
    if (nv_LessAt(hi, lo, len)) return;
    s->ranges = list_New(s->table->range_pool);
    nv_AppendRange(s->ranges, lo, hi);
}

void* nv_NewSet(nv_Table_r* table, void* lo, unsigned loIncluded, void* hi, unsigned hiIncluded)
{
    nv_Value_r* l = (nv_Value_r*)lo;
    nv_Set_r* s = nv_NewEmptySet(table, l->len);
    nv_FillSpan(s, l, loIncluded, (nv_Value_r*)hi, hiIncluded);
    return s;
}

void nv_DeleteSet(void* set)
{
    nv_Set_r* s = (nv_Set_r*)set;
    nv_SetRanges(s, nullptr);
    mem_FreeEntry(s);
}

void* nv_CopySet(void* set)
{
    nv_Set_r* s = (nv_Set_r*)set;
    nv_Set_r* c = nv_NewEmptySet(s->table, s->len);
    if (s->ranges != nullptr) c->ranges = nv_CopyRanges(s);
    return c;
}

unsigned nv_IsSetEmpty(void* set)
{
    return nv_IsSetEmptyInternal((nv_Set_r*)set);
}

unsigned nv_IsSetWhole(void* set)
{
    return nv_IsSetWholeInternal((nv_Set_r*)set);
}

void* nv_AddSetBy(void* a, void* b)
{
    nv_Set_r* x = (nv_Set_r*)a;
    nv_Set_r* y = (nv_Set_r*)b;
    if (nv_IsSetEmptyInternal(y) || nv_IsSetWholeInternal(x)) return x;
    if (nv_IsSetEmptyInternal(x)) {
        nv_SetRanges(x, nv_CopyRanges(y));
        return x;
    }
    uint32_t len = x->len;
    list_Unit_r* out = list_New(x->table->range_pool);
    list_Unit_r* u = x->ranges->next;
    list_Unit_r* v = y->ranges->next;
    nv_Value_r* curLo = nullptr;
    nv_Value_r* curHi = nullptr;
    while (u != nullptr || v != nullptr) {
        list_Unit_r* next;
        if (v == nullptr || (u != nullptr && !nv_LessAt(nv_RangeLo(v), nv_RangeLo(u), len))) {
            next = u;
            u = u->next;
        } else {
            next = v;
            v = v->next;
        }
        nv_Value_r* lo = nv_RangeLo(next);
        nv_Value_r* hi = nv_RangeHi(next);
        if (curLo == nullptr) {
            curLo = lo;
            curHi = hi;
        } else if (!nv_LessAt(curHi, lo, len) || nv_IsNextAt(curHi, lo, len)) {
            // Overlapping or touching: one range. An upper bound at the maximum takes in every
            // later range, so the wrap of its successor never matters.
            if (nv_LessAt(curHi, hi, len)) curHi = hi;
        } else {
            nv_AppendRange(out, curLo, curHi);
            curLo = lo;
            curHi = hi;
        }
    }
    nv_AppendRange(out, curLo, curHi);
    nv_SetRanges(x, out);
    return x;
}

void* nv_MulSetBy(void* a, void* b)
{
    nv_Set_r* x = (nv_Set_r*)a;
    nv_Set_r* y = (nv_Set_r*)b;
    if (nv_IsSetEmptyInternal(x) || nv_IsSetWholeInternal(y)) return x;
    if (nv_IsSetEmptyInternal(y)) {
        nv_SetRanges(x, nullptr);
        return x;
    }
    uint32_t len = x->len;
    list_Unit_r* out = list_New(x->table->range_pool);
    list_Unit_r* u = x->ranges->next;
    list_Unit_r* v = y->ranges->next;
    while (u != nullptr && v != nullptr) {
        nv_Value_r* lo =
            nv_LessAt(nv_RangeLo(u), nv_RangeLo(v), len) ? nv_RangeLo(v) : nv_RangeLo(u);
        nv_Value_r* hi =
            nv_LessAt(nv_RangeHi(v), nv_RangeHi(u), len) ? nv_RangeHi(v) : nv_RangeHi(u);
        if (!nv_LessAt(hi, lo, len)) nv_AppendRange(out, lo, hi);
        nv_Value_r* uh = nv_RangeHi(u);
        nv_Value_r* vh = nv_RangeHi(v);
        if (!nv_LessAt(vh, uh, len)) u = u->next;
        if (!nv_LessAt(uh, vh, len)) v = v->next;
    }
    nv_SetRanges(x, out);
    return x;
}

void* nv_AddSetSpanBy(void* a, void* lo, unsigned loIncluded, void* hi, unsigned hiIncluded)
{
    nv_Set_r* x = (nv_Set_r*)a;
    nv_Set_r* span = (nv_Set_r*)nv_NewSet(x->table, lo, loIncluded, hi, hiIncluded);
    nv_AddSetBy(x, span);
    nv_DeleteSet(span);
    return x;
}

void* nv_ComplementSet(void* set)
{
    nv_Set_r* s = (nv_Set_r*)set;
    uint32_t len = s->len;
    nv_Set_r* c = nv_NewEmptySet(s->table, len);
    if (nv_IsSetWholeInternal(s)) return c;
    nv_Value_r* m = nv_Intern(s->table, len, nv_SignedMin(len));
    nv_Value_r* M = nv_Intern(s->table, len, nv_SignedMax(len));
    c->ranges = list_New(s->table->range_pool);
    if (nv_IsSetEmptyInternal(s)) {
        nv_AppendRange(c->ranges, m, M);
        return c;
    }
    list_Unit_r* first = s->ranges->next;
    if (nv_LessAt(m, nv_RangeLo(first), len))
        nv_AppendRange(c->ranges, m, (nv_Value_r*)nv_Dec(nv_RangeLo(first)));
    list_Unit_r* u = first;
    for (; u->next != nullptr; u = u->next)
        nv_AppendRange(c->ranges, (nv_Value_r*)nv_Inc(nv_RangeHi(u)),
                       (nv_Value_r*)nv_Dec(nv_RangeLo(u->next)));
    if (nv_LessAt(nv_RangeHi(u), M, len))
        nv_AppendRange(c->ranges, (nv_Value_r*)nv_Inc(nv_RangeHi(u)), M);
    return c;
}
