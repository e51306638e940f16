// Polynomial depot: every result is built as a draft record, brought to the canonical form and
// interned, so that equal polynomials of one depot are always the same record.
#include "support/arith/pl_real.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

#define PL_PER_BLOCK 32
#define PL_HASH_MULT 1103515245ull

// ---- Records -----------------------------------------------------------------------------------

static inline pl_Addend_r* pl_AddendOf(const list_Unit_r* u)
{
    return (pl_Addend_r*)list_GetRef(u);
}

static inline pl_Factor_r* pl_FactorOf(const list_Unit_r* u)
{
    return (pl_Factor_r*)list_GetRef(u);
}

static inline pl_Elem_t pl_WrapAdd(pl_Elem_t a, pl_Elem_t b)
{
    return (pl_Elem_t)((uint64_t)a + (uint64_t)b);
}

static inline pl_Elem_t pl_WrapSub(pl_Elem_t a, pl_Elem_t b)
{
    return (pl_Elem_t)((uint64_t)a - (uint64_t)b);
}

static inline pl_Elem_t pl_WrapMul(pl_Elem_t a, pl_Elem_t b)
{
    return (pl_Elem_t)((uint64_t)a * (uint64_t)b);
}

// A draft: reference count 1, no number yet, no addends.
static pl_Pl_r* pl_NewDraft(pl_Depot_t* depot)
{
    pl_Pl_r* p = (pl_Pl_r*)mem_NewEntry(depot->pl_pool);
    p->depot = depot;
    p->number = 0;
    p->ref_count = 1;
    p->max_degree = 0;
    p->num_addends = 0;
    p->num_factors = 0;
    p->addends = nullptr;
    return p;
}

// A new addend without factors at the end of the draft.
static pl_Addend_r* pl_AppendAddend(pl_Pl_r* p, pl_Elem_t coef)
{
    pl_Addend_r* a = (pl_Addend_r*)mem_NewEntry(p->depot->addend_pool);
    a->pl = p;
    a->coef = coef;
    a->num_factors = 0;
    a->degree = 0;
    a->factors = nullptr;
    if (p->addends == nullptr) p->addends = list_New(nullptr);
    list_InsRefDir(p->addends, 0, a);
    p->num_addends++;
    return a;
}

static void pl_AppendFactor(pl_Pl_r* p, pl_Addend_r* a, uint32_t ident, int32_t degree, void* data)
{
    pl_Factor_r* f = (pl_Factor_r*)mem_NewEntry(p->depot->factor_pool);
    f->ident = ident;
    f->degree = degree;
    f->data = data;
    if (a->factors == nullptr) a->factors = list_New(nullptr);
    list_InsRefDir(a->factors, 0, f);
    a->num_factors++;
    a->degree += degree;
    p->num_factors++;
}

// Accounts the finished addend in the draft's maximum degree.
static inline void pl_CloseAddend(pl_Pl_r* p, const pl_Addend_r* a)
{
    if (p->num_addends == 1 || a->degree > p->max_degree) p->max_degree = a->degree;
}

static void pl_CopyAddend(pl_Pl_r* p, const pl_Addend_r* src, pl_Elem_t coef)
{
    pl_Addend_r* a = pl_AppendAddend(p, coef);
    for (list_Unit_r* u = list_First(src->factors); u != nullptr; u = u->next) {
        const pl_Factor_r* f = pl_FactorOf(u);
        pl_AppendFactor(p, a, f->ident, f->degree, f->data);
    }
    pl_CloseAddend(p, a);
}

static void pl_FreeAddend(pl_Addend_r* a)
{
    if (a->factors != nullptr) {
        for (list_Unit_r* u = a->factors->next; u != nullptr; u = u->next)
            mem_FreeEntry(pl_FactorOf(u));
        list_DeleteDir(a->factors, 0);
    }
    mem_FreeEntry(a);
}

// The addend records and list units of p; the record itself stays.
static void pl_FreeAddends(pl_Pl_r* p)
{
    if (p->addends == nullptr) return;
    for (list_Unit_r* u = p->addends->next; u != nullptr; u = u->next)
        pl_FreeAddend(pl_AddendOf(u));
    list_DeleteDir(p->addends, 0);
    p->addends = nullptr;
}

static void pl_FreeRecord(pl_Pl_r* p)
{
    pl_FreeAddends(p);
    mem_FreeEntry(p);
}

// ---- Order and canonical form ------------------------------------------------------------------

// The addend order: factor lists pair by pair, smaller identifier first, then smaller degree; a
// prefix comes first. Negative, 0 (the same monomial) or positive.
static int pl_CmpAddends(const pl_Addend_r* a, const pl_Addend_r* b)
{
    list_Unit_r* u = list_First(a->factors);
    list_Unit_r* v = list_First(b->factors);
    for (; u != nullptr && v != nullptr; u = u->next, v = v->next) {
        const pl_Factor_r* f = pl_FactorOf(u);
        const pl_Factor_r* g = pl_FactorOf(v);
        if (f->ident != g->ident) return f->ident < g->ident ? -1 : 1;
        if (f->degree != g->degree) return f->degree < g->degree ? -1 : 1;
    }
    if (u == nullptr) return v == nullptr ? 0 : -1;
    return 1;
}

// Scratch of the canonical-form pass; nothing it calls comes back into it.
static std::vector<pl_Addend_r*> pl_Scratch;

// Brings a draft whose addends are in any order to the canonical form: sorted in the addend
// order, one addend per monomial (coefficients summed), no zero coefficient. Products and sums
// of several terms need it: the product of an ordered polynomial by one addend need not be
// ordered (x before y, but x*x after y*x), and coefficients may wrap to zero.
static void pl_Normalize(pl_Pl_r* p)
{
    if (p->addends == nullptr) return;
    std::vector<pl_Addend_r*>& v = pl_Scratch;
    v.clear();
    for (list_Unit_r* u = p->addends->next; u != nullptr; u = u->next)
        v.push_back(pl_AddendOf(u));
    std::stable_sort(v.begin(), v.end(), [](const pl_Addend_r* a, const pl_Addend_r* b) {
        return pl_CmpAddends(a, b) < 0;
    });
    size_t kept = 0;
    for (size_t i = 0; i < v.size();) {
        pl_Addend_r* a = v[i];
        size_t j = i + 1;
        for (; j < v.size() && pl_CmpAddends(a, v[j]) == 0; j++) {
            a->coef = pl_WrapAdd(a->coef, v[j]->coef);
            pl_FreeAddend(v[j]);
        }
        if (a->coef != 0)
            v[kept++] = a;
        else
            pl_FreeAddend(a);
        i = j;
    }
    // Relink: the first units take the kept addends in order, the rest go.
    p->num_addends = (int32_t)kept;
    p->num_factors = 0;
    p->max_degree = 0;
    list_Unit_r* u = p->addends->next;
    for (size_t i = 0; i < kept; i++, u = u->next) {
        list_SetRef(u, v[i]);
        p->num_factors += v[i]->num_factors;
        if (i == 0 || v[i]->degree > p->max_degree) p->max_degree = v[i]->degree;
    }
    if (kept == 0) {
        list_DeleteDir(p->addends, 0);
        p->addends = nullptr;
    } else if (u != nullptr) {
        list_DeleteDir(u, 0);
    }
}

// ---- Interning ---------------------------------------------------------------------------------

static inline uint64_t pl_Rotl17(uint64_t h)
{
    return (h << 17) | (h >> 47);
}

static inline uint64_t pl_Fold(pl_Elem_t c)
{
    return (uint32_t)((uint64_t)c ^ ((uint64_t)c >> 32));
}

static unsigned long pl_HashPl(void* key)
{
    pl_Pl_r* p = (pl_Pl_r*)key;
    uint64_t h = PL_HASH_MULT * pl_Fold(pl_GetElem0(p));
    for (list_Unit_r* u = list_First(p->addends); u != nullptr; u = u->next) {
        const pl_Addend_r* a = pl_AddendOf(u);
        h = pl_Rotl17(h) ^ PL_HASH_MULT * pl_Fold(a->coef);
        for (list_Unit_r* w = list_First(a->factors); w != nullptr; w = w->next) {
            const pl_Factor_r* f = pl_FactorOf(w);
            h = pl_Rotl17(pl_Rotl17(h) ^ PL_HASH_MULT * (uint64_t)(int64_t)(int32_t)f->ident) ^
                PL_HASH_MULT * (uint64_t)(int64_t)f->degree;
        }
    }
    return h;
}

// Data pointers of variables are not part of a polynomial.
static unsigned int pl_EqualPl(void* stored, void* key)
{
    pl_Pl_r* p = (pl_Pl_r*)stored;
    pl_Pl_r* q = (pl_Pl_r*)key;
    if (p->num_addends != q->num_addends) return 0;
    list_Unit_r* u = list_First(p->addends);
    list_Unit_r* v = list_First(q->addends);
    for (; u != nullptr && v != nullptr; u = u->next, v = v->next) {
        const pl_Addend_r* a = pl_AddendOf(u);
        const pl_Addend_r* b = pl_AddendOf(v);
        if (a->num_factors != b->num_factors || a->coef != b->coef) return 0;
        list_Unit_r* w = list_First(a->factors);
        list_Unit_r* x = list_First(b->factors);
        for (; w != nullptr && x != nullptr; w = w->next, x = x->next)
            if (pl_FactorOf(w)->ident != pl_FactorOf(x)->ident ||
                pl_FactorOf(w)->degree != pl_FactorOf(x)->degree)
                return 0;
    }
    return 1;
}

// Hands out the depot's polynomial equal to the canonical draft p: p itself, numbered, when it
// is new; otherwise the existing one with one more reference, and p is freed.
static pl_Pl_r* pl_Intern(pl_Pl_r* p)
{
    pl_Depot_t* depot = p->depot;
    unsigned created;
    hash_Entry_r* e = pl_IsElem(p) ? hash_AddInt64(depot->elem_table, pl_GetElem0(p), &created)
                                   : hash_AddUsrRef(depot->pl_table, p, &created);
    if (created == 0) {
        pl_FreeRecord(p);
        pl_Pl_r* old = (pl_Pl_r*)hash_GetEntryVal(e);
        old->ref_count++;
        return old;
    }
    p->number = depot->next_number++;
    hash_SetEntryVal(e, p);
    return p;
}

static hash_Entry_r* pl_FindEntry(pl_Pl_r* p)
{
    pl_Depot_t* depot = p->depot;
    if (pl_IsElem(p)) {
        long c = pl_GetElem0(p);
        return hash_FindScalarInline(depot->elem_table, hash_HashInt64(c), c);
    }
    hash_Table_r* t = depot->pl_table;
    hash_Entry_r* e = *hash_GetBucket(t, pl_HashPl(p));
    while (hash_GetEntryRef(e) != p)
        e = e->chain;
    return e;
}

// ---- Depot -------------------------------------------------------------------------------------

void pl_InitDepot(pl_Depot_t* depot, void* data)
{
    depot->data = data;
    depot->next_number = 0;
    depot->pl_pool = mem_NewPoolFixed(sizeof(pl_Pl_r), PL_PER_BLOCK);
    depot->addend_pool = mem_NewPoolFixed(sizeof(pl_Addend_r), PL_PER_BLOCK);
    depot->factor_pool = mem_NewPoolFixed(sizeof(pl_Factor_r), PL_PER_BLOCK);
    depot->elem_table = hash_NewTable(HASH_KEY_INT64, 0, HASH_VAL_PTR, nullptr);
    depot->pl_table = hash_NewUsrRefTable(HASH_VAL_PTR, pl_HashPl, pl_EqualPl, nullptr);
}

void pl_DoneDepot(pl_Depot_t* depot)
{
    // The records go with the depot's pools, but the list units come from the list module's
    // pool and would stay taken for the rest of the process.
    for (hash_Table_r* t : {depot->elem_table, depot->pl_table})
        for (hash_Entry_r* e = hash_GetFirstEntry(t); e != nullptr; e = hash_GetNextEntry(e)) {
            pl_Pl_r* p = (pl_Pl_r*)hash_GetEntryVal(e);
            if (p == nullptr || p->addends == nullptr) continue;
            for (list_Unit_r* u = p->addends->next; u != nullptr; u = u->next)
                if (pl_AddendOf(u)->factors != nullptr) list_DeleteDir(pl_AddendOf(u)->factors, 0);
            list_DeleteDir(p->addends, 0);
        }
    mem_DeleteEmptyPool(depot->factor_pool);
    mem_DeleteEmptyPool(depot->addend_pool);
    mem_DeleteEmptyPool(depot->pl_pool);
    hash_DeleteTable(depot->pl_table);
    hash_DeleteTable(depot->elem_table);
    depot->factor_pool = depot->addend_pool = depot->pl_pool = nullptr;
    depot->pl_table = depot->elem_table = nullptr;
}

// ---- Making polynomials ------------------------------------------------------------------------

void* pl_NewElemPl(pl_Depot_t* depot, pl_Elem_t c)
{
    unsigned created;
    hash_Entry_r* e = hash_AddInt64(depot->elem_table, c, &created);
    if (created == 0) {
        pl_Pl_r* old = (pl_Pl_r*)hash_GetEntryVal(e);
        old->ref_count++;
        return old;
    }
    pl_Pl_r* p = pl_NewDraft(depot);
    if (c != 0) pl_CloseAddend(p, pl_AppendAddend(p, c));
    p->number = depot->next_number++;
    hash_SetEntryVal(e, p);
    return p;
}

void* pl_NewVarPl(pl_Depot_t* depot, unsigned ident, int degree, void* data)
{
    // x^0 is 1, and only the constant may stand for it.
    if (degree == 0) return pl_NewElemPl(depot, 1);
    pl_Pl_r* p = pl_NewDraft(depot);
    pl_Addend_r* a = pl_AppendAddend(p, 1);
    pl_AppendFactor(p, a, ident, degree, data);
    pl_CloseAddend(p, a);
    return pl_Intern(p);
}

void* pl_NewIAddendPl(pl_Depot_t* depot, pl_Iter_t* it)
{
    pl_Pl_r* p = pl_NewDraft(depot);
    const pl_Addend_r* src = pl_GetIAddendInternal(it);
    pl_CopyAddend(p, src, src->coef);
    return pl_Intern(p);
}

void* pl_Copy(void* p)
{
    ((pl_Pl_r*)p)->ref_count++;
    return p;
}

void pl_Delete(void* p)
{
    if (p == nullptr) return;
    pl_Pl_r* pl = (pl_Pl_r*)p;
    if (pl->ref_count > 1) {
        pl->ref_count--;
        return;
    }
    hash_DeleteEntry(pl_FindEntry(pl));
    pl_FreeRecord(pl);
}

// ---- Arithmetic --------------------------------------------------------------------------------

// One linear merge of two canonical addend lists.
static void* pl_AddSub(void* p, void* q, bool subtract)
{
    pl_Pl_r* pp = (pl_Pl_r*)p;
    pl_Pl_r* r = pl_NewDraft(pp->depot);
    list_Unit_r* u = list_First(pp->addends);
    list_Unit_r* v = list_First(((pl_Pl_r*)q)->addends);
    while (u != nullptr || v != nullptr) {
        int cmp = u == nullptr   ? 1
                  : v == nullptr ? -1
                                 : pl_CmpAddends(pl_AddendOf(u), pl_AddendOf(v));
        if (cmp < 0) {
            pl_CopyAddend(r, pl_AddendOf(u), pl_AddendOf(u)->coef);
            u = u->next;
        } else if (cmp > 0) {
            pl_Elem_t k = pl_AddendOf(v)->coef;
            pl_CopyAddend(r, pl_AddendOf(v), subtract ? pl_WrapSub(0, k) : k);
            v = v->next;
        } else {
            pl_Elem_t a = pl_AddendOf(u)->coef;
            pl_Elem_t b = pl_AddendOf(v)->coef;
            pl_Elem_t c = subtract ? pl_WrapSub(a, b) : pl_WrapAdd(a, b);
            if (c != 0) pl_CopyAddend(r, pl_AddendOf(u), c);
            u = u->next;
            v = v->next;
        }
    }
    return pl_Intern(r);
}

void* pl_Add(void* p, void* q)
{
    return pl_AddSub(p, q, false);
}

void* pl_Sub(void* p, void* q)
{
    return pl_AddSub(p, q, true);
}

void* pl_MulByElem(void* p, pl_Elem_t c)
{
    pl_Pl_r* pp = (pl_Pl_r*)p;
    if (c == 0) return pl_NewElemPl(pp->depot, 0);
    if (c == 1) return pl_Copy(p);
    pl_Pl_r* r = pl_NewDraft(pp->depot);
    for (list_Unit_r* u = list_First(pp->addends); u != nullptr; u = u->next) {
        pl_Elem_t k = pl_WrapMul(pl_AddendOf(u)->coef, c);
        // A coefficient that wraps to zero takes its addend away (2^63 * 2).
        if (k != 0) pl_CopyAddend(r, pl_AddendOf(u), k);
    }
    return pl_Intern(r);
}

// Appends s * t to the draft: factor lists merged by identifier, factors of one variable
// combined into one whatever their degrees (x * x^2 is x^3), so that each variable appears once.
static void pl_AppendProduct(pl_Pl_r* r, const pl_Addend_r* s, const pl_Addend_r* t)
{
    pl_Addend_r* a = pl_AppendAddend(r, pl_WrapMul(s->coef, t->coef));
    list_Unit_r* u = list_First(s->factors);
    list_Unit_r* v = list_First(t->factors);
    while (u != nullptr || v != nullptr) {
        const pl_Factor_r* f = u != nullptr ? pl_FactorOf(u) : nullptr;
        const pl_Factor_r* g = v != nullptr ? pl_FactorOf(v) : nullptr;
        if (g == nullptr || (f != nullptr && f->ident < g->ident)) {
            pl_AppendFactor(r, a, f->ident, f->degree, f->data);
            u = u->next;
        } else if (f == nullptr || g->ident < f->ident) {
            pl_AppendFactor(r, a, g->ident, g->degree, g->data);
            v = v->next;
        } else {
            int32_t degree = f->degree + g->degree;
            if (degree != 0) pl_AppendFactor(r, a, f->ident, degree, f->data);
            u = u->next;
            v = v->next;
        }
    }
    pl_CloseAddend(r, a);
}

// Appends a copy of every addend of p times t.
static void pl_AppendProducts(pl_Pl_r* r, const pl_Pl_r* p, const pl_Addend_r* t)
{
    for (list_Unit_r* u = list_First(p->addends); u != nullptr; u = u->next)
        pl_AppendProduct(r, pl_AddendOf(u), t);
}

void* pl_Mul(void* p, void* q)
{
    pl_Pl_r* pp = (pl_Pl_r*)p;
    pl_Pl_r* qq = (pl_Pl_r*)q;
    if (pl_IsElem(q)) {
        if (pl_IsElem(p))
            return pl_NewElemPl(pp->depot, pl_WrapMul(pl_GetElem0(p), pl_GetElem0(q)));
        return pl_MulByElem(p, pl_GetElem0(q));
    }
    if (pl_IsElem(p)) return pl_MulByElem(q, pl_GetElem0(p));
    // Every product of the shorter polynomial's addends by the other's, then one canonical pass:
    // the sum comes out the same as adding the partial products one by one, without interning
    // each of them.
    pl_Pl_r* shorter = pp->num_addends < qq->num_addends ? pp : qq;
    pl_Pl_r* other = shorter == pp ? qq : pp;
    pl_Pl_r* r = pl_NewDraft(pp->depot);
    for (list_Unit_r* u = list_First(shorter->addends); u != nullptr; u = u->next)
        pl_AppendProducts(r, other, pl_AddendOf(u));
    pl_Normalize(r);
    return pl_Intern(r);
}

// ---- Splitting and substitution ----------------------------------------------------------------

void* pl_Split(void* p, void** yes, void** no, void* data, pl_SplitFunc_t fn)
{
    pl_Pl_r* pp = (pl_Pl_r*)p;
    pl_Pl_r* y = yes != nullptr ? pl_NewDraft(pp->depot) : nullptr;
    pl_Pl_r* n = no != nullptr ? pl_NewDraft(pp->depot) : nullptr;
    pl_Iter_t it;
    for (pl_InitIterAddend(&it, p); !pl_IsAddendEmpty(&it); pl_NextAddend(&it)) {
        pl_Pl_r* to = fn(data, &it) != 0 ? y : n;
        if (to != nullptr) {
            const pl_Addend_r* a = pl_GetIAddendInternal(&it);
            pl_CopyAddend(to, a, a->coef);
        }
    }
    // Parts of a canonical list keep its order.
    if (yes != nullptr) *yes = pl_Intern(y);
    if (no != nullptr) *no = pl_Intern(n);
    return p;
}

// Appends copies of the addends of the term to the draft and releases the term.
static void pl_AppendTerm(pl_Pl_r* r, void* term)
{
    for (list_Unit_r* u = list_First(((pl_Pl_r*)term)->addends); u != nullptr; u = u->next)
        pl_CopyAddend(r, pl_AddendOf(u), pl_AddendOf(u)->coef);
    pl_Delete(term);
}

void* pl_SubstAddends(void* p, void* data, pl_SubstFunc_t fn)
{
    pl_Iter_t it;
    void* first = nullptr;
    for (pl_InitIterAddend(&it, p); !pl_IsAddendEmpty(&it); pl_NextAddend(&it))
        if ((first = fn(data, &it)) != nullptr) break;
    if (first == nullptr) return pl_Copy(p);
    // The sum of all terms in one canonical pass: the addends before the first substituted one
    // stand for themselves, fn is asked again only for those after it.
    pl_Pl_r* r = pl_NewDraft(((pl_Pl_r*)p)->depot);
    list_Unit_r* hit = it.addend;
    for (list_Unit_r* u = list_First(((pl_Pl_r*)p)->addends); u != hit; u = u->next)
        pl_CopyAddend(r, pl_AddendOf(u), pl_AddendOf(u)->coef);
    pl_AppendTerm(r, first);
    for (pl_NextAddend(&it); !pl_IsAddendEmpty(&it); pl_NextAddend(&it)) {
        void* term = fn(data, &it);
        if (term != nullptr) {
            pl_AppendTerm(r, term);
        } else {
            const pl_Addend_r* a = pl_GetIAddendInternal(&it);
            pl_CopyAddend(r, a, a->coef);
        }
    }
    pl_Normalize(r);
    return pl_Intern(r);
}

void* pl_SubstVars(void* p, void* data, pl_SubstFunc_t fn, unsigned deleteResults)
{
    pl_Pl_r* pp = (pl_Pl_r*)p;
    pl_Pl_r* r = pl_NewDraft(pp->depot);
    pl_Iter_t it;
    for (pl_InitIterAddend(&it, p); !pl_IsAddendEmpty(&it); pl_NextAddend(&it)) {
        pl_Elem_t k = pl_GetIAddendElem(&it);
        void* product = nullptr;
        // The factors that stay are built straight into the draft; a zero substitute takes the
        // addend back out.
        pl_Addend_r* a = pl_AppendAddend(r, k);
        bool zero = false;
        for (pl_InitIterFactor(&it); !pl_IsFactorEmpty(&it); pl_NextFactor(&it)) {
            void* s = fn(data, &it);
            if (s == nullptr) {
                const pl_Factor_r* f = pl_GetIFactorInternal(&it);
                pl_AppendFactor(r, a, f->ident, f->degree, f->data);
                continue;
            }
            if (pl_IsElem(s)) {
                pl_Elem_t c = pl_GetElem0(s);
                if (c == 0)
                    zero = true;
                else
                    k = pl_WrapMul(k, c);
            } else if (product == nullptr) {
                product = pl_Copy(s);
            } else {
                void* next = pl_Mul(product, s);
                pl_Delete(product);
                product = next;
            }
            if (deleteResults != 0) pl_Delete(s);
            if (zero) break;
        }
        pl_ResetFactor(&it);
        a->coef = k;
        if (zero || k == 0) {
            // Always the draft's last addend.
            r->num_addends--;
            r->num_factors -= a->num_factors;
            list_RemoveDir(list_Last(r->addends), 0);
            pl_FreeAddend(a);
            pl_Delete(product);
            continue;
        }
        pl_CloseAddend(r, a);
        if (product == nullptr) continue;
        // k times the factors that stayed, times the product of the substitutes.
        r->num_addends--;
        r->num_factors -= a->num_factors;
        list_RemoveDir(list_Last(r->addends), 0);
        pl_Pl_r* own = pl_NewDraft(pp->depot);
        list_Unit_r* unit = list_New(nullptr);
        list_InsRefDir(unit, 0, a);
        own->addends = unit;
        own->num_addends = 1;
        own->num_factors = a->num_factors;
        own->max_degree = a->degree;
        a->pl = own;
        void* ownPl = pl_Intern(own);
        pl_AppendTerm(r, pl_Mul(ownPl, product));
        pl_Delete(ownPl);
        pl_Delete(product);
    }
    pl_Normalize(r);
    return pl_Intern(r);
}
