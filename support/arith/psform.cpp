// Polynomial symbolic forms: records, constants, building, queries and the ring operations.
#include "support/arith/psform.h"

#include <cstdarg>
#include <cstdio>

#include "support/arith/const_intval.h"
#include "support/ice.h"

unsigned int psf_UseGCDTestFlag = 0;
psf_AbsConstFunc_t psf_AbsPSFConstFuncPtr = psf_AbsPSFConst;
psf_PSFPrintMode_t psf_PSFPrintMode = 0;
mem_Pool_r* psf_InternalPSFPoolRef = nullptr;
mem_Pool_r* psf_InternalPSFMultPoolRef = nullptr;
unsigned int psf_IsPSFPoolInit = 0;
unsigned int psf_IsPSFMultPoolInit = 0;

static unsigned int psf_IsPackageInit = 0;

// ---- Records -----------------------------------------------------------------------------------

static inline psf_Addend_r* psf_Form(void* h)
{
    return (psf_Addend_r*)h;
}
static inline psf_Elem_r* psf_Elem(void* h)
{
    return (psf_Elem_r*)h;
}
static inline const psf_ContFuncs_t* psf_Funcs(void* cont)
{
    return ((psf_Cont_r*)cont)->funcs;
}

static mem_Pool_r* psf_DefaultAddendPool()
{
    if (!psf_IsPSFPoolInit) {
        psf_InternalPSFPoolRef = mem_NewPoolFixed(sizeof(psf_Addend_r), 32);
        psf_IsPSFPoolInit = 1;
    }
    return psf_InternalPSFPoolRef;
}

static mem_Pool_r* psf_DefaultMultPool()
{
    if (!psf_IsPSFMultPoolInit) {
        psf_InternalPSFMultPoolRef = mem_NewPoolFixed(sizeof(psf_Elem_r), 32);
        psf_IsPSFMultPoolInit = 1;
    }
    return psf_InternalPSFMultPoolRef;
}

static inline psf_Elem_r* psf_NewElem(mem_Pool_r* pool)
{
    psf_Elem_r* e = (psf_Elem_r*)mem_NewEntry(pool);
    e->degree = 0;
    e->kind = PSF_ELEM_COEF;
    e->val.coef = 0;
    e->size = 32;
    e->prev = e;
    e->next = e;
    return e;
}

static inline psf_Addend_r* psf_NewAddend(mem_Pool_r* pool, psf_Elem_r* mult)
{
    psf_Addend_r* a = (psf_Addend_r*)mem_NewEntry(pool);
    a->prev = a;
    a->next = a;
    a->mult = mult;
    a->count = 1;
    return a;
}

static inline void psf_LinkAddendBefore(psf_Addend_r* pos, psf_Addend_r* a)
{
    a->next = pos;
    a->prev = pos->prev;
    pos->prev->next = a;
    pos->prev = a;
}

static inline void psf_UnlinkAddend(psf_Addend_r* a)
{
    a->prev->next = a->next;
    a->next->prev = a->prev;
    a->prev = a;
    a->next = a;
}

static inline void psf_LinkElemBefore(psf_Elem_r* pos, psf_Elem_r* e)
{
    e->next = pos;
    e->prev = pos->prev;
    pos->prev->next = e;
    pos->prev = e;
}

static inline bool psf_HasNoAddends(const psf_Addend_r* form)
{
    return form->next == form;
}

static inline bool psf_HasNoFactors(const psf_Elem_r* mult)
{
    return mult->next == mult;
}

static inline psf_Const_t psf_CoefOf(const psf_Elem_r* e)
{
    psf_Const_t c;
    c.value = e->val.coef;
    c.reserved = 0;
    c.size = e->size;
    return c;
}

// The coefficient storing rule: every coefficient of a given size has one representation, so
// that equal coefficients have equal value words (and forms equal keys).
static inline void psf_StoreCoef(psf_Elem_r* e, long v, unsigned int s)
{
    switch (s) {
    case 0:
    case 80:
    case 128:
        e->val.coef = v;
        e->size = 32;
        break;
    case 8:
    case 16:
    case 32:
        e->val.coef = (long)const_SignExtendIntVal((uint64_t)v, (int)s);
        e->size = s;
        break;
    case 64:
        e->val.coef = v;
        e->size = 64;
        break;
    default:
        VYQ_ICE("unsupported form coefficient size");
    }
}

// A coefficient element from the default product pool.
static psf_Elem_r* psf_NewCoef(long v, unsigned int s)
{
    psf_Elem_r* e = psf_NewElem(psf_DefaultMultPool());
    psf_StoreCoef(e, v, s);
    return e;
}

// A form of one constant, its head from the default pool.
static psf_Addend_r* psf_NewConstForm(long v, unsigned int s)
{
    return psf_NewAddend(psf_DefaultAddendPool(), psf_NewCoef(v, s));
}

static inline mem_Pool_r* psf_PoolOf(const void* unit)
{
    return mem_GetEntryPool(unit);
}

static inline void psf_FreeElem(psf_Elem_r* e)
{
    if (e->kind == PSF_ELEM_CONT) psf_Funcs(e->val.cont)->del(e->val.cont);
    mem_FreeEntry(e);
}

static void psf_FreeMult(psf_Elem_r* mult)
{
    psf_Elem_r* e = mult->next;
    while (e != mult) {
        psf_Elem_r* next = e->next;
        psf_FreeElem(e);
        e = next;
    }
    psf_FreeElem(mult);
}

static psf_Elem_r* psf_CopyMult(const psf_Elem_r* src)
{
    mem_Pool_r* pool = psf_PoolOf(src);
    psf_Elem_r* head = nullptr;
    const psf_Elem_r* e = src;
    do {
        psf_Elem_r* n = psf_NewElem(pool);
        n->degree = e->degree;
        n->kind = e->kind;
        switch (e->kind) {
        case PSF_ELEM_COEF:
            n->val.coef = e->val.coef;
            n->size = e->size;
            break;
        case PSF_ELEM_CONT:
            n->val.cont = psf_Funcs(e->val.cont)->copy(e->val.cont);
            break;
        default:
            VYQ_ICE("copying an element of unknown kind");
        }
        if (head == nullptr)
            head = n;
        else
            psf_LinkElemBefore(head, n);
        e = e->next;
    } while (e != src);
    return head;
}

// Containers compared by the first one's call-backs; one container is equal to itself.
static inline bool psf_ContEqual(void* a, void* b)
{
    return a == b || psf_Funcs(a)->equal(a, b) != 0;
}

// The product order: < 0 when a sorts before b, 0 when their factor lists are equal, > 0 after.
static int psf_CmpMults(const psf_Elem_r* a, const psf_Elem_r* b)
{
    const psf_Elem_r* fa = a->next;
    const psf_Elem_r* fb = b->next;
    for (;;) {
        if (fa == a) return fb == b ? 0 : -1;
        if (fb == b) return 1;
        void* ca = fa->val.cont;
        void* cb = fb->val.cont;
        if (ca != cb) {
            const psf_ContFuncs_t* f = psf_Funcs(ca);
            if (f->less(ca, cb)) return -1;
            if (!f->equal(ca, cb)) return 1;
        }
        if (fa->degree != fb->degree) return fa->degree < fb->degree ? -1 : 1;
        fa = fa->next;
        fb = fb->next;
    }
}

// r := r * f for one factor f, keeping r's factors in descending order, one per container.
static void psf_MulFactorInto(psf_Elem_r* r, const psf_Elem_r* f, mem_Pool_r* pool)
{
    void* fc = f->val.cont;
    psf_Elem_r* g = r->next;
    for (; g != r; g = g->next) {
        void* gc = g->val.cont;
        if (psf_ContEqual(gc, fc)) {
            g->degree += f->degree;
            return;
        }
        if (psf_Funcs(gc)->less(gc, fc)) break;
    }
    psf_Elem_r* n = psf_NewElem(pool);
    n->degree = f->degree;
    n->kind = PSF_ELEM_CONT;
    n->val.cont = psf_Funcs(fc)->copy(fc);
    psf_LinkElemBefore(g, n);
}

// r := r * b, with r's new elements from r's pool.
static void psf_MulMultInto(psf_Elem_r* r, const psf_Elem_r* b)
{
    mem_Pool_r* pool = psf_PoolOf(r);
    const psf_Elem_r* e = b;
    do {
        switch (e->kind) {
        case PSF_ELEM_COEF: {
            psf_Const_t c = psf_MakePSFConstArithOper(psf_CoefOf(r), psf_CoefOf(e), PSF_OPER_MUL);
            psf_StoreCoef(r, c.value, c.size);
            break;
        }
        case PSF_ELEM_CONT:
            psf_MulFactorInto(r, e, pool);
            break;
        default:
            VYQ_ICE("multiplying by an element of unknown kind");
        }
        e = e->next;
    } while (e != b);
}

static psf_Elem_r* psf_MulMults(const psf_Elem_r* a, const psf_Elem_r* b)
{
    if ((psf_HasNoFactors(a) && a->val.coef == 0) || (psf_HasNoFactors(b) && b->val.coef == 0))
        return nullptr;
    psf_Elem_r* r = psf_CopyMult(a);
    psf_MulMultInto(r, b);
    if (r->val.coef == 0) {
        psf_FreeMult(r);
        return nullptr;
    }
    return r;
}

// form := form op m. The search for m's place starts after `from`, the head or an addend whose
// product sorts strictly before m; the result is such a place for the next, larger product.
// take: m is used or deleted here instead of copied.
static psf_Addend_r* psf_AddMultAfter(psf_Addend_r* form, psf_Addend_r* from, psf_Elem_r* m,
                                      psf_PSFOperType_t op, bool take)
{
    if (psf_HasNoFactors(m)) {
        psf_Elem_r* main = form->mult;
        psf_Const_t c = psf_MakePSFConstArithOper(psf_CoefOf(main), psf_CoefOf(m), op);
        psf_StoreCoef(main, c.value, c.size);
        if (take) psf_FreeMult(m);
        return from;
    }
    // The head is never a candidate, so that a head that holds factors is never merged away.
    psf_Addend_r* r = from->next;
    int cmp = 1;
    for (; r != form; r = r->next) {
        cmp = psf_CmpMults(m, r->mult);
        if (cmp <= 0) break;
    }
    if (r != form && cmp == 0) {
        psf_Elem_r* p = r->mult;
        psf_Const_t c = psf_MakePSFConstArithOper(psf_CoefOf(p), psf_CoefOf(m), op);
        if (take) psf_FreeMult(m);
        if (c.value != 0) {
            psf_StoreCoef(p, c.value, c.size);
            return r;
        }
        psf_Addend_r* prev = r->prev;
        psf_UnlinkAddend(r);
        psf_FreeMult(p);
        mem_FreeEntry(r);
        return prev;
    }
    psf_Elem_r* copy = take ? m : psf_CopyMult(m);
    if (op == PSF_OPER_SUB) {
        psf_Const_t c = psf_InvertPSFConst(psf_CoefOf(copy));
        psf_StoreCoef(copy, c.value, c.size);
    }
    psf_Addend_r* n = psf_NewAddend(psf_PoolOf(form), copy);
    psf_LinkAddendBefore(r, n);
    form->count++;
    return n;
}

// Adds m (taken over) starting at a remembered place when m sorts after it, else at the head.
static psf_Addend_r* psf_AddMultHinted(psf_Addend_r* form, psf_Addend_r* hint, psf_Elem_r* m)
{
    if (hint != form && !psf_HasNoFactors(m) && psf_CmpMults(m, hint->mult) <= 0) hint = form;
    return psf_AddMultAfter(form, hint, m, PSF_OPER_ADD, true);
}

static psf_Addend_r* psf_MulFormMult(psf_Addend_r* f, const psf_Elem_r* m)
{
    psf_Elem_r* zero = psf_NewCoef(0, m->size);
    psf_Addend_r* r = psf_NewAddend(psf_PoolOf(f), zero);
    psf_Addend_r* hint = r;
    psf_Addend_r* a = f;
    do {
        psf_Elem_r* p = psf_MulMults(a->mult, m);
        if (p != nullptr) hint = psf_AddMultHinted(r, hint, p);
        a = a->next;
    } while (a != f);
    return r;
}

// ---- Constants ---------------------------------------------------------------------------------

psf_Const_t psf_MakePSFConst(unsigned int size, long value)
{
    psf_Const_t c;
    c.value = value;
    c.reserved = 0;
    c.size = size;
    return c;
}

psf_Const_t psf_MakePSFIntConst(int value, unsigned int size)
{
    return psf_MakePSFConst(size, (long)const_TruncateIntVal((uint64_t)(long)value, (int)size));
}

static inline long psf_SignedValue(psf_Const_t c)
{
    return (long)const_SignExtendIntVal((uint64_t)c.value, (int)c.size);
}

unsigned int psf_IsPSFConstZero(psf_Const_t c)
{
    return c.value == 0;
}

unsigned int psf_IsPSFConstGreaterZero(psf_Const_t c)
{
    return psf_SignedValue(c) > 0;
}

unsigned int psf_IsPSFConstLessZero(psf_Const_t c)
{
    return psf_SignedValue(c) < 0;
}

unsigned int psf_IsPSFConst1(psf_Const_t c)
{
    return c.value == 1;
}

unsigned int psf_IsPSFConstMinus1(psf_Const_t c)
{
    return c.value == -1;
}

psf_Const_t psf_AbsPSFConst(psf_Const_t c)
{
    return psf_MakePSFConst(c.size, (long)const_AbsIntVal((uint64_t)psf_SignedValue(c)));
}

psf_Const_t psf_InvertPSFConst(psf_Const_t c)
{
    uint64_t neg = const_NegIntVal((uint64_t)psf_SignedValue(c));
    return psf_MakePSFConst(c.size, (long)const_TruncateIntVal(neg, (int)c.size));
}

psf_Const_t psf_MakePSFConstArithOper(psf_Const_t a, psf_Const_t b, psf_PSFOperType_t op)
{
    unsigned int sa = a.value != 0 ? a.size : b.size;
    unsigned int sb = b.value != 0 ? b.size : sa;
    uint64_t va = (uint64_t)a.value;
    uint64_t vb = (uint64_t)b.value;
    unsigned int size = sa;
    if (sa < sb) {
        va = const_SignExtendIntVal(va, (int)sa);
        size = sb;
    } else if (sb < sa) {
        vb = const_SignExtendIntVal(vb, (int)sb);
    }
    uint64_t r;
    switch (op) {
    case PSF_OPER_ADD:
        r = const_AddIntVals(va, vb);
        break;
    case PSF_OPER_SUB:
        r = const_SubIntVals(va, vb);
        break;
    case PSF_OPER_MUL:
        r = const_MulIntVals(va, vb);
        break;
    default:
        VYQ_ICE("form constant operation not add/sub/mul");
    }
    return psf_MakePSFConst(size, (long)const_TruncateIntVal(r, (int)size));
}

long psf_GetPSFConstExtInt(psf_Const_t c)
{
    switch (c.size) {
    case 32:
        return (long)(int32_t)(uint32_t)c.value;
    case 64:
        return c.value;
    default:
        VYQ_ICE("form constant size not 32 or 64");
    }
}

// ---- Building forms ----------------------------------------------------------------------------

void* psf_CreatePSF(void* pool, char* ignored)
{
    (void)ignored;
    mem_Pool_r* p = pool != nullptr ? (mem_Pool_r*)pool : psf_DefaultAddendPool();
    return psf_NewAddend(p, nullptr);
}

void* psf_CreatePSFByConst(long value, unsigned int size)
{
    return psf_NewConstForm(value, size);
}

void* psf_CreateZeroPSF(unsigned int size)
{
    return psf_NewConstForm(0, size);
}

void* psf_CreatePSFByIntConst(long value, unsigned int size)
{
    return psf_NewConstForm((long)const_TruncateIntVal((uint64_t)value, (int)size), size);
}

void* psf_CreatePSFWithSameConstSize(void* form, int value)
{
    return psf_CreatePSFByIntConst(value, psf_Form(form)->mult->size);
}

void* psf_CreateConstPSF(int value, void* form, unsigned int size, char* ignored)
{
    (void)ignored;
    return psf_CreatePSFByIntConst(value, form != nullptr ? psf_Form(form)->mult->size : size);
}

void* psf_CreatePSFByAddend(void* addend)
{
    const psf_Elem_r* src = psf_Form(addend)->mult;
    long coef = (long)const_TruncateIntVal((uint64_t)src->val.coef, (int)src->size);
    if (psf_HasNoFactors(src)) return psf_NewConstForm(coef, src->size);
    psf_Addend_r* r = psf_NewConstForm(0, 32);
    if (coef == 0) return r;
    psf_Elem_r* m = psf_NewCoef(coef, src->size);
    mem_Pool_r* pool = psf_PoolOf(m);
    for (const psf_Elem_r* f = src->next; f != src; f = f->next)
        psf_MulFactorInto(m, f, pool);
    psf_AddMultAfter(r, r, m, PSF_OPER_ADD, true);
    return r;
}

// Makes the addend the form's only one; whatever the form held besides its main constant is
// released rather than left unreachable.
static void psf_SetOnlyAddend(psf_Addend_r* form, psf_Elem_r* mult)
{
    psf_Addend_r* a = form->next;
    while (a != form) {
        psf_Addend_r* next = a->next;
        psf_FreeMult(a->mult);
        mem_FreeEntry(a);
        a = next;
    }
    psf_Addend_r* n = psf_NewAddend(psf_PoolOf(form), mult);
    form->next = form;
    form->prev = form;
    psf_LinkAddendBefore(form, n);
}

void psf_InsertPSFContWithConstToPSF(void* form, void* cont, unsigned int size, int coef)
{
    psf_Const_t c = psf_MakePSFIntConst(coef, size);
    psf_Elem_r* m = psf_NewCoef(c.value, c.size);
    psf_Elem_r* f = psf_NewElem(psf_DefaultMultPool());
    f->degree = 1;
    f->kind = PSF_ELEM_CONT;
    f->val.cont = cont;
    psf_LinkElemBefore(m, f);
    psf_SetOnlyAddend(psf_Form(form), m);
}

void psf_InsertPSFContToPSF(void* form, void* cont, unsigned int size)
{
    psf_InsertPSFContWithConstToPSF(form, cont, size, 1);
}

void psf_InsertPSFMultToPSF(void* form, void* mult)
{
    psf_SetOnlyAddend(psf_Form(form), psf_Elem(mult));
}

// ---- Copying and deleting ----------------------------------------------------------------------

void* psf_GetCopyPSF(void* form)
{
    if (form == nullptr) return nullptr;
    psf_Addend_r* src = psf_Form(form);
    mem_Pool_r* pool = psf_PoolOf(src);
    psf_Addend_r* head = psf_NewAddend(pool, src->mult ? psf_CopyMult(src->mult) : nullptr);
    head->count = src->count;
    for (psf_Addend_r* a = src->next; a != src; a = a->next) {
        psf_Addend_r* n = psf_NewAddend(pool, psf_CopyMult(a->mult));
        n->count = a->count;
        psf_LinkAddendBefore(head, n);
    }
    return head;
}

void* psf_GetCopyPSFMult(void* mult)
{
    return psf_CopyMult(psf_Elem(mult));
}

void* psf_GetCopyPSFAddend(void* addend)
{
    psf_Addend_r* a = psf_Form(addend);
    return psf_NewAddend(psf_PoolOf(a), psf_CopyMult(a->mult));
}

void psf_Delete(void* form)
{
    if (form == nullptr) return;
    psf_Addend_r* head = psf_Form(form);
    psf_Addend_r* a = head->next;
    while (a != head) {
        psf_Addend_r* next = a->next;
        psf_FreeMult(a->mult);
        mem_FreeEntry(a);
        a = next;
    }
    if (head->mult != nullptr) psf_FreeMult(head->mult);
    mem_FreeEntry(head);
}

void psf_DeleteProduct(void* mult)
{
    psf_FreeMult(psf_Elem(mult));
}

void psf_DeleteFactor(void* elem)
{
    psf_FreeElem(psf_Elem(elem));
}

void* psf_ExcludeFactorFromProduct(void* elem)
{
    psf_Elem_r* e = psf_Elem(elem);
    // Unlinking a coefficient would leave its factors headless.
    VYQ_CHECK(e->kind != PSF_ELEM_COEF || e->next == e, "excluding a coefficient that has factors");
    e->prev->next = e->next;
    e->next->prev = e->prev;
    e->prev = e;
    e->next = e;
    return e;
}

void psf_DeleteFactorFromProduct(void* elem)
{
    psf_FreeElem(psf_Elem(psf_ExcludeFactorFromProduct(elem)));
}

// ---- Queries -----------------------------------------------------------------------------------

unsigned int psf_IsPSFEmpty(void* form)
{
    return psf_HasNoAddends(psf_Form(form));
}

unsigned int psf_IsPSFormOne(void* form)
{
    psf_Addend_r* f = psf_Form(form);
    return psf_HasNoAddends(f) && psf_HasNoFactors(f->mult) && f->mult->val.coef == 1;
}

unsigned int psf_IsPSFormMinusOne(void* form)
{
    psf_Addend_r* f = psf_Form(form);
    return psf_HasNoAddends(f) && psf_HasNoFactors(f->mult) &&
           psf_InvertPSFConst(psf_CoefOf(f->mult)).value == 1;
}

unsigned int psf_IsPSFormConstLessZero(void* form)
{
    psf_Addend_r* f = psf_Form(form);
    return psf_HasNoAddends(f) && psf_SignedValue(psf_CoefOf(f->mult)) < 0;
}

unsigned int psf_IsPSFormConstAbsOne(void* form)
{
    return psf_AbsPSFConstFuncPtr(psf_CoefOf(psf_Form(form)->mult)).value == 1;
}

long psf_GetPSFormConstValue(void* form)
{
    return psf_Form(form)->mult->val.coef;
}

long psf_GetPSFConstIntValue(void* form)
{
    return psf_Form(form)->mult->val.coef;
}

long psf_GetPSFMainConst(void* form)
{
    return psf_Form(form)->mult->val.coef;
}

unsigned int psf_GetPSFormConstSize(void* form)
{
    return psf_Form(form)->mult->size;
}

long psf_GetPSFConstInt(void* form)
{
    return psf_GetPSFConstExtInt(psf_CoefOf(psf_Form(form)->mult));
}

void psf_SetPSFMainConst(void* form, long value)
{
    psf_Elem_r* m = psf_Form(form)->mult;
    psf_StoreCoef(m, value, m->size);
}

unsigned int psf_IsPSFConstPart(void* form)
{
    return psf_HasNoFactors(psf_Form(form)->mult);
}

void* psf_GetPSFNonConstPartCopy(void* form)
{
    psf_Addend_r* r = psf_Form(psf_GetCopyPSF(form));
    r->mult->val.coef = 0;
    return r;
}

void* psf_GetPSFConstPartCopy(void* form)
{
    const psf_Elem_r* m = psf_Form(form)->mult;
    return psf_NewConstForm(m->val.coef, m->size);
}

// Exactly one addend besides the main constant, with exactly one factor.
static inline bool psf_HasOneSingleFactorAddend(const psf_Addend_r* f)
{
    const psf_Addend_r* a = f->next;
    if (a == f || a->next != f) return false;
    const psf_Elem_r* m = a->mult;
    return !psf_HasNoFactors(m) && m->next->next == m;
}

unsigned int psf_IsPSFHasSingleCont(void* form)
{
    return psf_HasOneSingleFactorAddend(psf_Form(form));
}

unsigned int psf_IsPSFSingleCont(void* form)
{
    psf_Addend_r* f = psf_Form(form);
    return psf_HasOneSingleFactorAddend(f) && f->mult->val.coef == 0;
}

unsigned int psf_IsPSFHasOnlySingleOneCont(void* form)
{
    psf_Addend_r* f = psf_Form(form);
    return psf_HasOneSingleFactorAddend(f) && f->next->mult->val.coef == 1;
}

unsigned int psf_IsPSFSingleOneCont(void* form)
{
    psf_Addend_r* f = psf_Form(form);
    return psf_IsPSFHasOnlySingleOneCont(f) && f->mult->val.coef == 0;
}

unsigned int psf_IsPSFHasSingleOneCont(void* form)
{
    psf_Addend_r* f = psf_Form(form);
    const psf_Elem_r* m = f->mult;
    return f->next != f && f->next->next == f && m->val.coef == 1 && !psf_HasNoFactors(m) &&
           m->next->next == m;
}

void* psf_GetPSFSingleCont(void* form)
{
    psf_Addend_r* f = psf_Form(form);
    if (f->next == f) return nullptr;
    const psf_Elem_r* m = f->next->mult;
    return psf_HasNoFactors(m) ? nullptr : m->next->val.cont;
}

long psf_GetAddendConst(void* addend)
{
    return psf_Form(addend)->mult->val.coef;
}

long psf_GetFactorConstIntValue(void* elem)
{
    return (long)(int32_t)(uint32_t)psf_Elem(elem)->val.coef;
}

int psf_FindPsfMaxDegree(void* form)
{
    psf_Addend_r* f = psf_Form(form);
    int best = 0;
    psf_Addend_r* a = f;
    do {
        const psf_Elem_r* m = a->mult;
        for (const psf_Elem_r* e = m->next; e != m; e = e->next)
            if ((uint64_t)(int64_t)e->degree > (uint64_t)(int64_t)best) best = e->degree;
        a = a->next;
    } while (a != f);
    return best;
}

unsigned int psf_IsPSFMultEmpty(void* mult)
{
    return psf_HasNoFactors(psf_Elem(mult));
}

void psf_SubstitutePSFZeroSizeBySize(void* form, unsigned int size)
{
    psf_Addend_r* f = psf_Form(form);
    psf_Addend_r* a = f;
    do {
        if (a->mult->size == 0) psf_StoreCoef(a->mult, a->mult->val.coef, size);
        a = a->next;
    } while (a != f);
}

// ---- Arithmetic --------------------------------------------------------------------------------

void psf_AddSubPSFToMult(void* form, void* mult, psf_PSFOperType_t op)
{
    psf_Addend_r* f = psf_Form(form);
    psf_AddMultAfter(f, f, psf_Elem(mult), op, false);
}

void* psf_AddSubPSFs(void* a, void* b, psf_PSFOperType_t op)
{
    psf_Addend_r* r = psf_Form(psf_GetCopyPSF(a));
    psf_Addend_r* fb = psf_Form(b);
    psf_AddMultAfter(r, r, fb->mult, op, false);
    // b's addends ascend, so each one's place lies after the previous one's: one merge walk.
    psf_Addend_r* at = r;
    for (psf_Addend_r* x = fb->next; x != fb; x = x->next)
        at = psf_AddMultAfter(r, at, x->mult, op, false);
    return r;
}

void* psf_MulPSFMults(void* a, void* b)
{
    return psf_MulMults(psf_Elem(a), psf_Elem(b));
}

void* psf_MulPSFMultPSF(void* form, void* mult)
{
    return psf_MulFormMult(psf_Form(form), psf_Elem(mult));
}

void* psf_MulPSFs(void* a, void* b)
{
    psf_Addend_r* fa = psf_Form(a);
    psf_Addend_r* fb = psf_Form(b);
    psf_Addend_r* r = psf_NewAddend(psf_PoolOf(fa), psf_NewCoef(0, fa->mult->size));
    psf_Addend_r* hint = r;
    psf_Addend_r* x = fa;
    do {
        psf_Addend_r* y = fb;
        do {
            psf_Elem_r* p = psf_MulMults(x->mult, y->mult);
            if (p != nullptr) hint = psf_AddMultHinted(r, hint, p);
            y = y->next;
        } while (y != fb);
        x = x->next;
    } while (x != fa);
    return r;
}

void* psf_MulPSFByInt(void* form, long k)
{
    psf_Addend_r* f = psf_Form(form);
    psf_Elem_r* m = psf_NewCoef(k, f->mult->size);
    psf_Addend_r* r = psf_MulFormMult(f, m);
    psf_FreeMult(m);
    return r;
}

static bool psf_IsDiffZero(void* a, void* b, bool constToo)
{
    psf_Addend_r* d = psf_Form(psf_AddSubPSFs(a, b, PSF_OPER_SUB));
    bool zero = psf_HasNoAddends(d) && (!constToo || d->mult->val.coef == 0);
    psf_Delete(d);
    return zero;
}

unsigned int psf_IsPSFsEqual(void* a, void* b)
{
    return psf_IsDiffZero(a, b, true);
}

unsigned int psf_IsPSFsDiffConst(void* a, void* b)
{
    return psf_IsDiffZero(a, b, false);
}

unsigned int psf_ArePSFMultsLessEQ(void* a, void* b)
{
    return psf_CmpMults(psf_Elem(a), psf_Elem(b)) <= 0;
}

unsigned int psf_ArePSFMultsEQ(void* a, void* b)
{
    const psf_Elem_r* ma = psf_Elem(a);
    const psf_Elem_r* mb = psf_Elem(b);
    const psf_Elem_r* fa = ma->next;
    const psf_Elem_r* fb = mb->next;
    for (; fa != ma && fb != mb; fa = fa->next, fb = fb->next)
        if (!psf_ContEqual(fa->val.cont, fb->val.cont) || fa->degree != fb->degree) return 0;
    return fa == ma && fb == mb;
}

unsigned int psf_ArePSFContsGreaterEQ(void* a, void* b)
{
    const psf_ContFuncs_t* f = psf_Funcs(b);
    return f->equal(b, a) || f->less(b, a);
}

void psf_SetFactorConst(void* elem, psf_Const_t c)
{
    psf_StoreCoef(psf_Elem(elem), c.value, c.size);
}

// ---- Module ------------------------------------------------------------------------------------

void psf_Init()
{
    psf_UseGCDTestFlag = 0;
    psf_IsPackageInit = 1;
}

void psf_DeleteStdPools()
{
    if (psf_IsPSFPoolInit) {
        mem_DeletePool(psf_InternalPSFPoolRef);
        psf_InternalPSFPoolRef = nullptr;
        psf_IsPSFPoolInit = 0;
    }
    if (psf_IsPSFMultPoolInit) {
        mem_DeletePool(psf_InternalPSFMultPoolRef);
        psf_InternalPSFMultPoolRef = nullptr;
        psf_IsPSFMultPoolInit = 0;
    }
}

unsigned int psf_SetUseGCDTestFlag(unsigned int flag)
{
    unsigned int old = psf_UseGCDTestFlag;
    psf_UseGCDTestFlag = flag;
    return old;
}

psf_PSFPrintMode_t psf_GetPSFPrintMode()
{
    return psf_PSFPrintMode;
}

void psf_SetPSFPrintMode(psf_PSFPrintMode_t mode)
{
    psf_PSFPrintMode = mode;
}

void psf_DebugPrintf(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::vfprintf(stdout, fmt, ap);
    va_end(ap);
}

void psf_IncrPSFAddsNum(void* form, char* ignored)
{
    (void)ignored;
    psf_Form(form)->count++;
}

void psf_SetAddendConst(void*, psf_Const_t)
{
    VYQ_ICE("retired psf_SetAddendConst called");
}

int psf_GetAddendNumMults(void*)
{
    VYQ_ICE("retired psf_GetAddendNumMults called");
}

psf_Const_t psf_MakeConstArithOper(psf_Const_t, psf_Const_t, psf_PSFOperType_t)
{
    VYQ_ICE("retired psf_MakeConstArithOper called");
}

void psf_InsertAddendToPSF(void*, void*)
{
    VYQ_ICE("retired psf_InsertAddendToPSF called");
}

void* psf_DivByConst(void*, psf_Const_t)
{
    VYQ_ICE("retired psf_DivByConst called");
}

unsigned long psf_CalcHashCodeForMult(void*)
{
    VYQ_ICE("retired psf_CalcHashCodeForMult called");
}
