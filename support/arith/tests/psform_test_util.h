// Test containers for symbolic forms, a builder from text such as "3 + 2*x*y^2 - z", a printer
// of a form's records in list order, a canonical-shape check and a numeric evaluation.
#ifndef VYQ_SUPPORT_ARITH_TESTS_PSFORM_TEST_UTIL_H
#define VYQ_SUPPORT_ARITH_TESTS_PSFORM_TEST_UTIL_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "support/arith/const_intval.h"
#include "support/arith/psform.h"

namespace psftest {

// A container is a heap record named by a letter; copies are new records that compare equal by
// the letter, so ownership faults show under the sanitizers and in the live count.
struct Var {
    const psf_ContFuncs_t* funcs;
    int id;
};

inline int g_live = 0;          // container records alive
inline unsigned g_hashKind = 1; // what the hash call-back reports
inline Var g_interned[26];      // the unique record of each letter, for pointer keys

inline void* VarCopy(void* c);
inline void VarDelete(void* c)
{
    g_live--;
    delete (Var*)c;
}
inline unsigned int VarEqual(void* a, void* b)
{
    return ((Var*)a)->id == ((Var*)b)->id;
}
inline unsigned int VarLess(void* a, void* b)
{
    return ((Var*)a)->id < ((Var*)b)->id;
}
inline void VarHash(void* c, psf_ContHashCode_t* code)
{
    int id = ((Var*)c)->id;
    code->kind = g_hashKind;
    if (g_hashKind == PSF_CONT_KEY_REF) {
        void* ref = &g_interned[id];
        std::memcpy(code->key, &ref, sizeof ref);
    } else {
        code->key[0] = 'v';
        code->key[15] = (unsigned char)id;
    }
}
inline const psf_ContFuncs_t g_varFuncs = {VarCopy, VarDelete, VarEqual, VarLess, VarHash, nullptr};

inline void* NewVar(int id)
{
    g_live++;
    return new Var{&g_varFuncs, id};
}
inline void* VarCopy(void* c)
{
    return NewVar(((Var*)c)->id);
}

// The form of one letter: 0 + 1*v.
inline void* VarForm(char name, unsigned size = 32)
{
    void* f = psf_CreateZeroPSF(size);
    psf_InsertPSFContToPSF(f, NewVar(name - 'a'), size);
    return f;
}

// Builds "c0 + c1*x*y^2 - ..." through the public operations: each term as a product of letter
// forms (multiplied in the order written), scaled, then added to the sum. Terms are added in
// the order written, or backwards.
inline void* Build(const std::string& text, unsigned size = 32, bool backwards = false)
{
    struct Term {
        long coef;
        std::vector<std::pair<char, int>> factors;
    };
    std::vector<Term> terms;
    size_t i = 0;
    auto skip = [&] {
        while (i < text.size() && text[i] == ' ')
            i++;
    };
    long sign = 1;
    skip();
    if (i < text.size() && text[i] == '-') {
        sign = -1;
        i++;
    }
    while (i < text.size()) {
        Term t{sign, {}};
        skip();
        if (std::isdigit((unsigned char)text[i])) {
            t.coef *= std::stol(text.substr(i));
            while (i < text.size() && std::isdigit((unsigned char)text[i]))
                i++;
        }
        for (;;) {
            skip();
            if (i < text.size() && text[i] == '*') i++;
            skip();
            if (i >= text.size() || !std::isalpha((unsigned char)text[i])) break;
            char name = text[i++];
            int deg = 1;
            if (i < text.size() && text[i] == '^') {
                deg = std::stoi(text.substr(++i));
                while (i < text.size() && std::isdigit((unsigned char)text[i]))
                    i++;
            }
            t.factors.push_back({name, deg});
        }
        terms.push_back(t);
        skip();
        if (i < text.size()) sign = text[i++] == '-' ? -1 : 1;
    }
    if (backwards) std::reverse(terms.begin(), terms.end());
    void* sum = psf_CreateZeroPSF(size);
    for (const Term& t : terms) {
        void* term = psf_CreatePSFByConst(t.coef, size);
        for (auto [name, deg] : t.factors) {
            for (int d = 0; d < deg; d++) {
                void* v = VarForm(name, size);
                void* p = psf_MulPSFs(term, v);
                psf_Delete(term);
                psf_Delete(v);
                term = p;
            }
        }
        void* s = psf_AddSubPSFs(sum, term, PSF_OPER_ADD);
        psf_Delete(sum);
        psf_Delete(term);
        sum = s;
    }
    return sum;
}

// The records in list order: "main + coef*v^d*w ...", value words as signed numbers.
inline std::string Str(void* form)
{
    const psf_Addend_r* f = (const psf_Addend_r*)form;
    std::string s;
    const psf_Addend_r* a = f;
    do {
        if (a != f) s += " + ";
        const psf_Elem_r* m = a->mult;
        s += std::to_string(m->val.coef);
        for (const psf_Elem_r* e = m->next; e != m; e = e->next) {
            s += '*';
            s += (char)('a' + ((Var*)e->val.cont)->id);
            if (e->degree != 1) s += "^" + std::to_string(e->degree);
        }
        a = a->next;
    } while (a != f);
    return s;
}

// The invariants every operation keeps: a factorless main constant; addends with factors and
// non-zero coefficients, strictly ascending; factors strictly descending, positive degrees; the
// links of both lists consistent.
inline testing::AssertionResult IsCanonical(void* form)
{
    psf_Addend_r* f = (psf_Addend_r*)form;
    if (!psf_IsPSFMultEmpty(f->mult)) return testing::AssertionFailure() << "main has factors";
    for (psf_Addend_r* a = f->next; a != f; a = a->next) {
        if (a->next->prev != a || a->prev->next != a)
            return testing::AssertionFailure() << "addend links";
        psf_Elem_r* m = a->mult;
        if (psf_IsPSFMultEmpty(m)) return testing::AssertionFailure() << "addend without factors";
        if (m->val.coef == 0) return testing::AssertionFailure() << "zero coefficient";
        for (psf_Elem_r* e = m->next; e != m; e = e->next) {
            if (e->next->prev != e || e->kind != PSF_ELEM_CONT || e->degree < 1)
                return testing::AssertionFailure() << "factor record";
            if (e->next != m && !VarLess(e->next->val.cont, e->val.cont))
                return testing::AssertionFailure() << "factors not descending: " << Str(form);
        }
        if (a->next != f &&
            (!psf_ArePSFMultsLessEQ(m, a->next->mult) || psf_ArePSFMultsEQ(m, a->next->mult)))
            return testing::AssertionFailure() << "addends not ascending: " << Str(form);
    }
    return testing::AssertionSuccess();
}

// The form's value at the given letter values, modulo 2^64, coefficients read signed.
inline uint64_t Eval(void* form, const uint64_t* values)
{
    const psf_Addend_r* f = (const psf_Addend_r*)form;
    uint64_t sum = 0;
    const psf_Addend_r* a = f;
    do {
        const psf_Elem_r* m = a->mult;
        uint64_t t = const_SignExtendIntVal((uint64_t)m->val.coef, (int)m->size);
        for (const psf_Elem_r* e = m->next; e != m; e = e->next)
            for (int d = 0; d < e->degree; d++)
                t *= values[((Var*)e->val.cont)->id];
        sum += t;
        a = a->next;
    } while (a != f);
    return sum;
}

} // namespace psftest

#endif
