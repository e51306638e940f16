// Symbolic forms, continued: division, coefficient GCDs, splitting, evaluation, keys and tables.
#include "support/arith/psform_div.h"

#include "support/arith/const_intval.h"
#include "support/ice.h"

static inline psf_Addend_r* psf_FormOf(void* h)
{
    return (psf_Addend_r*)h;
}

static inline long psf_SignedCoef(const psf_Elem_r* e)
{
    return (long)const_SignExtendIntVal((uint64_t)e->val.coef, (int)e->size);
}

static inline bool psf_IsZeroForm(const psf_Addend_r* f)
{
    return f->next == f && f->mult->val.coef == 0;
}

// ---- Division ----------------------------------------------------------------------------------

void* psf_DivPSFByConst(void* form, psf_Const_t c)
{
    uint64_t d = const_SignExtendIntVal((uint64_t)c.value, (int)c.size);
    psf_Addend_r* r = psf_FormOf(psf_GetCopyPSF(form));
    psf_Addend_r* a = r;
    do {
        psf_Elem_r* m = a->mult;
        unsigned int ov;
        uint64_t q = const_DivIntValsOv((uint64_t)psf_SignedCoef(m), d, 1, &ov);
        psf_SetFactorConst(m, psf_MakePSFConst(m->size, (long)q));
        a = a->next;
    } while (a != r);
    return r;
}

// 1 when q * divisor gives the form back.
static unsigned int psf_IsExactQuotient(void* form, void* divisor, long q)
{
    void* t = psf_MulPSFByInt(divisor, q);
    psf_Addend_r* d = psf_FormOf(psf_AddSubPSFs(t, form, PSF_OPER_SUB));
    unsigned int exact = psf_IsZeroForm(d);
    psf_Delete(d);
    psf_Delete(t);
    return exact;
}

void* psf_DivPSFByInt(void* form, int k, unsigned int* exact)
{
    psf_Const_t c = psf_MakePSFConst(psf_GetPSFormConstSize(form), (long)k);
    void* q = psf_DivPSFByConst(form, c);
    if (exact != nullptr) *exact = psf_IsExactQuotient(form, q, k);
    return q;
}

// The main constant, or when it is 0 the coefficient of the first addend after it.
static const psf_Elem_r* psf_LeadingCoef(const psf_Addend_r* f)
{
    if (f->mult->val.coef != 0 || f->next == f) return f->mult;
    return f->next->mult;
}

unsigned int psf_DivPSFByPSF(void* a, void* b, int* quot)
{
    if (quot != nullptr) *quot = 0;
    psf_Addend_r* fa = psf_FormOf(a);
    psf_Addend_r* fb = psf_FormOf(b);
    if (psf_IsZeroForm(fb)) return 0;
    if (psf_IsZeroForm(fa)) return 1;
    const psf_Elem_r* x = psf_LeadingCoef(fa);
    const psf_Elem_r* y = psf_LeadingCoef(fb);
    if (y->val.coef == 0 || x->size != y->size) return 0;
    long vx;
    long vy;
    switch (x->size) {
    case 32:
        vx = (int32_t)(uint32_t)x->val.coef;
        vy = (int32_t)(uint32_t)y->val.coef;
        break;
    case 64:
        vx = x->val.coef;
        vy = y->val.coef;
        break;
    default:
        if (x->size > 64) return 0;
        VYQ_ICE("leading coefficient size not 32 or 64");
    }
    long q = (long)const_DivIntVals((uint64_t)vx, (uint64_t)vy, 1);
    if ((long)const_MulIntVals((uint64_t)q, (uint64_t)vy) != vx) return 0;
    if (q != (long)(int32_t)q) return 0;
    if (!psf_IsExactQuotient(a, b, q)) return 0;
    if (quot != nullptr) *quot = (int)q;
    return 1;
}

// ---- Coefficient GCDs --------------------------------------------------------------------------

static inline uint64_t psf_Gcd(uint64_t g, long v)
{
    uint64_t x = (uint64_t)v;
    uint64_t out;
    const_GCDConstIntBinary(&g, &x, 1, &out);
    return out;
}

unsigned long psf_CalcCoeffsGCD(void* form)
{
    psf_Addend_r* f = psf_FormOf(form);
    uint64_t g = 0;
    for (psf_Addend_r* a = f->next; a != f; a = a->next)
        g = psf_Gcd(g, psf_SignedCoef(a->mult));
    return g;
}

long psf_CalcAllCoeffsGCD(void* form)
{
    uint64_t g = psf_CalcCoeffsGCD(form);
    return (long)psf_Gcd(g, psf_SignedCoef(psf_FormOf(form)->mult));
}

// ---- Splitting and substitution ----------------------------------------------------------------

void* psf_Split(void** pform, void* data, psf_SplitConstPred_t constPred,
                psf_SplitAddendPred_t addendPred)
{
    psf_Addend_r* s = psf_FormOf(*pform);
    VYQ_CHECK(s != nullptr, "splitting a null form");
    psf_Elem_r* sm = s->mult;
    psf_Addend_r* r = psf_FormOf(psf_CreateZeroPSF(sm->size));
    if (constPred != nullptr && constPred(s, data)) {
        r->mult->val.coef = sm->val.coef;
        r->mult->size = sm->size;
        sm->val.coef = 0;
    }
    if (addendPred == nullptr) return r;
    // The chosen addends move to the end of the new form one after another, so that they keep
    // the ascending order they had in the source: additions, comparisons and keys rely on it.
    psf_Addend_r* a = s->next;
    while (a != s) {
        psf_Addend_r* next = a->next;
        if (addendPred(a, data)) {
            a->prev->next = a->next;
            a->next->prev = a->prev;
            a->next = r;
            a->prev = r->prev;
            r->prev->next = a;
            r->prev = a;
        }
        a = next;
    }
    return r;
}

// x refers back to the container when it has addends and every one of them holds it: putting x
// in its place would bring it back at once.
static bool psf_RefersBack(psf_Addend_r* x, void* cont)
{
    if (x->next == x) return false;
    const psf_ContFuncs_t* funcs = ((psf_Cont_r*)cont)->funcs;
    for (psf_Addend_r* a = x->next; a != x; a = a->next) {
        const psf_Elem_r* m = a->mult;
        const psf_Elem_r* g = m->next;
        while (g != m && g->val.cont != cont && !funcs->equal(cont, g->val.cont))
            g = g->next;
        if (g == m) return false;
    }
    return true;
}

// x to the power d >= 1, by squaring; a new form.
static void* psf_Power(void* x, int d)
{
    void* result = nullptr;
    void* base = psf_GetCopyPSF(x);
    for (;;) {
        if (d & 1) {
            if (result == nullptr) {
                result = psf_GetCopyPSF(base);
            } else {
                void* t = psf_MulPSFs(result, base);
                psf_Delete(result);
                result = t;
            }
        }
        d >>= 1;
        if (d == 0) break;
        void* sq = psf_MulPSFs(base, base);
        psf_Delete(base);
        base = sq;
    }
    psf_Delete(base);
    return result;
}

void* psf_Evaluate(void* form, void* data, psf_EvaluateFunc_t fn, unsigned int ignored,
                   unsigned int deleteResults)
{
    (void)ignored;
    psf_Addend_r* r = psf_FormOf(psf_GetCopyPSF(form));
restart:
    for (psf_Addend_r* a = r->next; a != r; a = a->next) {
        psf_Elem_r* p = a->mult;
        for (psf_Elem_r* f = p->next; f != p; f = f->next) {
            void* cont = f->val.cont;
            psf_Addend_r* x = psf_FormOf(fn(cont, data));
            if (x == nullptr) continue;
            if (psf_RefersBack(x, cont)) {
                if (deleteResults) psf_Delete(x);
                continue;
            }
            // A factor of degree d stands for d equal factors, so it gives way to the d-th power
            // of its replacement, not to the replacement once.
            psf_ExcludeFactorFromProduct(f);
            a->prev->next = a->next;
            a->next->prev = a->prev;
            void* xd = f->degree > 1 ? psf_Power(x, f->degree) : x;
            void* t = psf_MulPSFMultPSF(xd, p);
            psf_Addend_r* sum = psf_FormOf(psf_AddSubPSFs(r, t, PSF_OPER_ADD));
            psf_Delete(r);
            r = sum;
            psf_DeleteFactor(f);
            psf_DeleteProduct(p);
            mem_FreeEntry(a);
            psf_Delete(t);
            if (xd != x) psf_Delete(xd);
            if (deleteResults) psf_Delete(x);
            goto restart;
        }
    }
    return r;
}

// ---- Keys and tables of forms ------------------------------------------------------------------

static void psf_PackKey(psf_Addend_r* f, hash_Vector_t* vec)
{
    psf_Addend_r* a = f;
    do {
        if (a != f) hash_PackChar(vec, '+');
        const psf_Elem_r* m = a->mult;
        const psf_Elem_r* e = m;
        do {
            if (e != m) hash_PackChar(vec, '*');
            if (e->kind == PSF_ELEM_COEF) {
                hash_PackInt64(vec, (unsigned long)e->val.coef);
            } else {
                psf_ContHashCode_t code = {};
                void* cont = e->val.cont;
                ((psf_Cont_r*)cont)->funcs->hash(cont, &code);
                switch (code.kind) {
                case PSF_CONT_KEY_REF: {
                    void* ref;
                    static_assert(sizeof ref <= sizeof code.key, "a pointer key");
                    __builtin_memcpy(&ref, code.key, sizeof ref);
                    hash_PackChar(vec, 1);
                    hash_PackRef(vec, ref);
                    break;
                }
                case PSF_CONT_KEY_BYTES:
                    hash_PackChar(vec, 0);
                    for (unsigned char byte : code.key)
                        hash_PackChar(vec, byte);
                    break;
                default:
                    VYQ_ICE("unknown container hash key kind");
                }
                hash_PackInt(vec, e->degree);
            }
            e = e->next;
        } while (e != m);
        a = a->next;
    } while (a != f);
}

void psf_CalcPSFHashCode(void* form, hash_Vector_t* vec)
{
    hash_InitVector(vec);
    psf_PackKey(psf_FormOf(form), vec);
}

// The entry operations pack into one vector kept for the process, so that finding a form that
// is already in a table allocates nothing.
static hash_Vector_t psf_KeyScratch = {nullptr, 0, 0};

static hash_Vector_t* psf_KeyOf(void* form)
{
    if (psf_KeyScratch.buf == nullptr)
        hash_InitVector(&psf_KeyScratch);
    else
        hash_ClearVector(&psf_KeyScratch);
    psf_PackKey(psf_FormOf(form), &psf_KeyScratch);
    return &psf_KeyScratch;
}

hash_Table_r* psf_CreatePSFHash(hash_ValKind_t kind)
{
    return hash_NewTable(HASH_KEY_VECTOR, 0, kind, nullptr);
}

void psf_DeletePSFHash(hash_Table_r* table)
{
    hash_DeleteTable(table);
}

hash_Entry_r* psf_CreatePSFEntry(hash_Table_r* table, void* form, unsigned int* isNew)
{
    return hash_CreatePackedVector(table, psf_KeyOf(form), isNew);
}

hash_Entry_r* psf_CreatePSFEntryWithUsrKey(hash_Table_r* table, void* form, int* keys, int n,
                                           unsigned int* isNew)
{
    hash_Vector_t* vec = psf_KeyOf(form);
    for (int i = 0; i < n; i++)
        hash_PackInt(vec, keys[i]);
    return hash_CreatePackedVector(table, vec, isNew);
}

hash_Entry_r* psf_FindPSFEntry(hash_Table_r* table, void* form)
{
    return hash_FindPackedVector(table, psf_KeyOf(form));
}

hash_Entry_r* psf_FirstPSFEntry(hash_Table_r* table)
{
    return hash_GetFirstEntry(table);
}

hash_Entry_r* psf_NextPSFEntry(hash_Entry_r* entry)
{
    return hash_GetNextEntry(entry);
}
