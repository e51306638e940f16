// Symbolic forms: division, coefficient GCDs, splitting, evaluation, canonical keys and tables.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "support/arith/psform_div.h"
#include "support/arith/tests/psform_test_util.h"

using namespace psftest;

namespace {

class PsfDivTest : public testing::Test {
protected:
    void SetUp() override
    {
        live0 = g_live;
        g_hashKind = PSF_CONT_KEY_REF;
    }
    void TearDown() override
    {
        EXPECT_EQ(g_live, live0) << "container records leaked or freed twice";
        g_hashKind = PSF_CONT_KEY_REF;
    }
    int live0 = 0;
};

TEST_F(PsfDivTest, DivideByInteger)
{
    struct Case {
        const char* form;
        int k;
        const char* quotient;
        unsigned exact;
    };
    const Case cases[] = {
        {"6*x + 4", 2, "2 + 3*x", 1},
        {"6*x + 3", 2, "1 + 3*x", 0},
        {"x", 2, "0 + 0*x", 0},          // the one operation that leaves a zero coefficient
        {"-7*x - 7", 2, "-3 + -3*x", 0}, // truncation toward zero
        {"-8*y*x + 12", -4, "-3 + 2*y*x", 1},
        {"x + 1", 0, "0 + 0*x", 0}, // by zero: zeros, not an error
        {"5", 1, "5", 1},
    };
    for (const Case& k : cases) {
        void* f = Build(k.form);
        unsigned exact = 7;
        void* q = psf_DivPSFByInt(f, k.k, &exact);
        EXPECT_EQ(Str(q), k.quotient) << k.form << " / " << k.k;
        EXPECT_EQ(exact, k.exact) << k.form << " / " << k.k;
        void* q2 = psf_DivPSFByInt(f, k.k, nullptr);
        EXPECT_EQ(Str(q2), k.quotient);
        psf_Delete(q2);
        psf_Delete(q);
        psf_Delete(f);
    }
    // The most negative value divided by -1 stays itself.
    void* m = psf_CreatePSFByConst(LONG_MIN, 64);
    void* q = psf_DivPSFByConst(m, psf_MakePSFConst(64, -1));
    EXPECT_EQ(psf_GetPSFMainConst(q), LONG_MIN);
    psf_Delete(q);
    psf_Delete(m);
    // The divisor is read signed at its own size.
    void* f = Build("12*x + 6");
    q = psf_DivPSFByConst(f, psf_MakePSFConst(8, 0xFE));
    EXPECT_EQ(Str(q), "-3 + -6*x");
    psf_Delete(q);
    psf_Delete(f);
}

TEST_F(PsfDivTest, DivideByForm)
{
    struct Case {
        const char* a;
        const char* b;
        unsigned size;
        unsigned result;
        int quot;
    };
    const Case cases[] = {
        {"0", "x + 1", 32, 1, 0},
        {"0", "7", 32, 1, 0},
        {"x", "0", 32, 0, 0},
        {"0", "0", 32, 0, 0},
        {"6*x + 4", "3*x + 2", 32, 1, 2},
        {"6*x + 5", "3*x + 2", 32, 0, 0},
        {"6*x", "3*x + 2", 32, 0, 0}, // 6/2 = 3, and 3*(3*x + 2) is not 6*x
        {"-6*x*y", "2*y*x", 32, 1, -3},
        {"4*x", "x", 64, 1, 4},
        {"x", "2*x", 32, 0, 0},
        {"6", "2", 32, 1, 3},
        {"5", "2", 32, 0, 0},
        {"8589934592*x", "x", 64, 0, 0}, // 2^33 does not fit 32 bits
        {"-2147483648*x", "x", 64, 1, INT_MIN},
    };
    for (const Case& k : cases) {
        void* a = Build(k.a, k.size);
        void* b = Build(k.b, k.size);
        int quot = 99;
        EXPECT_EQ(psf_DivPSFByPSF(a, b, &quot), k.result) << k.a << " / " << k.b;
        EXPECT_EQ(quot, k.quot) << k.a << " / " << k.b;
        EXPECT_EQ(psf_DivPSFByPSF(a, b, nullptr), k.result);
        psf_Delete(a);
        psf_Delete(b);
    }
    // Leading coefficients of different sizes do not divide.
    void* a = Build("6*x", 32);
    void* b = Build("3*x", 64);
    EXPECT_EQ(psf_DivPSFByPSF(a, b, nullptr), 0u);
    psf_Delete(a);
    psf_Delete(b);
}

TEST(PsfDivDeathTest, InternalErrors)
{
    void* a = psf_CreatePSFByConst(6, 16);
    void* b = psf_CreatePSFByConst(3, 16);
    EXPECT_EXIT(psf_DivPSFByPSF(a, b, nullptr), testing::ExitedWithCode(1),
                "internal compiler error: leading coefficient size not 32 or 64");
    void* none = nullptr;
    EXPECT_EXIT(psf_Split(&none, nullptr, nullptr, nullptr), testing::ExitedWithCode(1),
                "internal compiler error: splitting a null form");
    void* x = VarForm('x');
    EXPECT_EXIT(
        {
            g_hashKind = 2;
            hash_Vector_t vec;
            psf_CalcPSFHashCode(x, &vec);
        },
        testing::ExitedWithCode(1), "internal compiler error: unknown container hash key kind");
    psf_Delete(x);
    psf_Delete(a);
    psf_Delete(b);
}

TEST_F(PsfDivTest, CoefficientGCDs)
{
    struct Case {
        const char* form;
        unsigned long coeffs;
        long all;
    };
    const Case cases[] = {
        {"-4*x + 6", 4, 2},
        {"7", 0, 7},
        {"-7", 0, 7},
        {"0", 0, 0},
        {"6*x + 9*y + 4", 3, 1},
        {"-6*x - 9*y*x", 3, 3},
        {"12*x*y - 18*z + 30", 6, 6},
    };
    for (const Case& k : cases) {
        void* f = Build(k.form);
        EXPECT_EQ(psf_CalcCoeffsGCD(f), k.coeffs) << k.form;
        EXPECT_EQ(psf_CalcAllCoeffsGCD(f), k.all) << k.form;
        psf_Delete(f);
    }
}

unsigned int ChooseConst(void*, void*)
{
    return 1;
}

// data: the letters to choose.
unsigned int ChooseLetters(void* addend, void* data)
{
    psf_Elem_r* m = ((psf_Addend_r*)addend)->mult;
    return std::strchr((const char*)data, 'a' + ((Var*)m->next->val.cont)->id) != nullptr;
}

TEST_F(PsfDivTest, SplitKeepsBothPartsCanonical)
{
    struct Case {
        const char* form;
        bool constToo;
        const char* letters; // null: no addend predicate
        const char* chosen;
        const char* rest;
    };
    const Case cases[] = {
        {"1 + 2*a + 3*b + 4*c + 5*d", true, "acd", "1 + 2*a + 4*c + 5*d", "0 + 3*b"},
        {"1 + 2*a + 3*b + 4*c + 5*d", false, "bd", "0 + 3*b + 5*d", "1 + 2*a + 4*c"},
        {"1 + 2*a + 3*b*a + 4*b", false, "ab", "0 + 2*a + 4*b + 3*b*a", "1"},
        {"1 + 2*a", false, nullptr, "0", "1 + 2*a"}, // nothing chosen
        {"-9 + a", true, "", "-9", "0 + 1*a"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.form);
        void* s = Build(k.form);
        void* whole = psf_GetCopyPSF(s);
        void* r = psf_Split(&s, (void*)k.letters, k.constToo ? ChooseConst : nullptr,
                            k.letters ? ChooseLetters : nullptr);
        EXPECT_EQ(Str(r), k.chosen);
        EXPECT_EQ(Str(s), k.rest);
        EXPECT_TRUE(IsCanonical(r));
        EXPECT_TRUE(IsCanonical(s));
        // The chosen part behaves as the same form built directly: same key, exact sums.
        void* direct = Build(k.chosen);
        hash_Vector_t v1, v2;
        psf_CalcPSFHashCode(r, &v1);
        psf_CalcPSFHashCode(direct, &v2);
        EXPECT_EQ(v1.used, v2.used);
        EXPECT_EQ(std::memcmp(v1.buf, v2.buf, v1.used < v2.used ? v1.used : v2.used), 0);
        hash_DestroyVector(&v1);
        hash_DestroyVector(&v2);
        void* sum = psf_AddSubPSFs(r, s, PSF_OPER_ADD);
        EXPECT_EQ(Str(sum), Str(whole));
        void* twice = psf_AddSubPSFs(r, direct, PSF_OPER_ADD);
        void* doubled = psf_MulPSFByInt(direct, 2);
        EXPECT_EQ(Str(twice), Str(doubled));
        for (void* f : {s, whole, r, direct, sum, twice, doubled})
            psf_Delete(f);
    }
}

// Replacements by letter; each call builds a new form from the text (null: no replacement).
struct Replacements {
    std::map<char, const char*> by;
    std::vector<void*> given;
    bool keep; // the caller keeps what it gave
};

void* Replace(void* cont, void* data)
{
    Replacements* r = (Replacements*)data;
    auto it = r->by.find((char)('a' + ((Var*)cont)->id));
    if (it == r->by.end()) return nullptr;
    void* f = Build(it->second);
    if (r->keep) r->given.push_back(f);
    return f;
}

TEST_F(PsfDivTest, EvaluateReplacesFactors)
{
    struct Case {
        const char* form;
        std::map<char, const char*> by;
        const char* result;
    };
    const Case cases[] = {
        {"2*x*z", {{'x', "y + 1"}}, "0 + 2*z + 2*z*y"},
        {"x", {{'x', "x + 1"}}, "0 + 1*x"},                         // refers back: left alone
        {"x*y", {{'x', "2*x*y + x"}}, "0 + 1*y*x"},                 // every addend holds x
        {"x*z", {{'x', "x*y"}, {'z', "x + 2"}}, "0 + 2*x + 1*x^2"}, // x*y refers back
        {"x", {{'x', "5"}}, "5"},                                   // a constant never refers back
        {"x^2 + 1", {{'x', "y + 1"}}, "2 + 2*y + 1*y^2"}, // the square, not the replacement once
        {"3*x^3*z", {{'x', "2"}}, "0 + 24*z"},
        {"y*x^2", {{'x', "y - 1"}}, "0 + 1*y + -2*y^2 + 1*y^3"},
        {"x*y", {{'x', "y"}}, "0 + 1*y^2"},
        {"x + 4", {{'x', "y"}, {'y', "z + 1"}}, "5 + 1*z"}, // new addends are examined too
        {"x*y + 3", {{'x', "0"}}, "3"},
        {"x + y", {}, "0 + 1*x + 1*y"},
    };
    for (const Case& k : cases) {
        for (bool keep : {false, true}) {
            SCOPED_TRACE(std::string(k.form) + (keep ? " kept" : " deleted"));
            void* f = Build(k.form);
            std::string before = Str(f);
            Replacements reps{k.by, {}, keep};
            void* r = psf_Evaluate(f, &reps, Replace, 0, keep ? 0 : 1);
            EXPECT_EQ(Str(r), k.result);
            EXPECT_TRUE(IsCanonical(r));
            EXPECT_EQ(Str(f), before);
            psf_Delete(r);
            psf_Delete(f);
            for (void* g : reps.given)
                psf_Delete(g);
        }
    }
}

// The key vector as the packing operations lay it out.
std::vector<unsigned char> Bytes(const hash_Vector_t& v)
{
    return std::vector<unsigned char>(v.buf, v.buf + v.used);
}

TEST_F(PsfDivTest, CanonicalKeyLayout)
{
    for (unsigned kind : {PSF_CONT_KEY_REF, PSF_CONT_KEY_BYTES}) {
        g_hashKind = kind;
        void* f = Build("3 + 2*x^2*y");
        hash_Vector_t got;
        psf_CalcPSFHashCode(f, &got);
        hash_Vector_t want;
        hash_InitVector(&want);
        auto packVar = [&](int id) {
            psf_ContHashCode_t code = {};
            Var v{&g_varFuncs, id};
            VarHash(&v, &code);
            hash_PackChar(&want, (int)kind);
            if (kind == PSF_CONT_KEY_REF) {
                hash_PackRef(&want, &g_interned[id]);
            } else {
                for (unsigned char byte : code.key)
                    hash_PackChar(&want, byte);
            }
        };
        hash_PackInt64(&want, 3);
        hash_PackChar(&want, '+');
        hash_PackInt64(&want, 2);
        hash_PackChar(&want, '*');
        packVar('y' - 'a');
        hash_PackInt(&want, 1);
        hash_PackChar(&want, '*');
        packVar('x' - 'a');
        hash_PackInt(&want, 2);
        EXPECT_EQ(Bytes(got), Bytes(want)) << "kind " << kind;
        hash_DestroyVector(&got);
        hash_DestroyVector(&want);
        psf_Delete(f);
    }
}

TEST_F(PsfDivTest, KeysTellFormsApart)
{
    // Equal polynomials have equal keys whatever their coefficient sizes; others differ.
    struct Case {
        const char* a;
        unsigned sizeA;
        const char* b;
        unsigned sizeB;
        bool same;
    };
    const Case cases[] = {
        {"3 + x", 32, "3 + x", 64, true},
        {"-3 - x", 32, "-3 - x", 64, true},
        {"x*y + 1", 32, "1 + y*x", 32, true},
        {"x + 1", 32, "x + 2", 32, false},
        {"x", 32, "x^2", 32, false},
        {"2*x", 32, "x", 32, false},
        {"x + y", 32, "x*y", 32, false},
        {"x", 32, "y", 32, false},
        {"0", 32, "0", 8, true},
    };
    for (unsigned kind : {PSF_CONT_KEY_REF, PSF_CONT_KEY_BYTES}) {
        g_hashKind = kind;
        for (const Case& k : cases) {
            void* a = Build(k.a, k.sizeA);
            void* b = Build(k.b, k.sizeB);
            hash_Vector_t va, vb;
            psf_CalcPSFHashCode(a, &va);
            psf_CalcPSFHashCode(b, &vb);
            EXPECT_EQ(Bytes(va) == Bytes(vb), k.same) << k.a << " vs " << k.b;
            hash_DestroyVector(&va);
            hash_DestroyVector(&vb);
            psf_Delete(a);
            psf_Delete(b);
        }
    }
}

TEST_F(PsfDivTest, TablesKeepOneEntryPerForm)
{
    hash_Table_r* t = psf_CreatePSFHash(HASH_VAL_PTR);
    EXPECT_EQ(hash_GetTableValKind(t), (unsigned)HASH_VAL_PTR);
    EXPECT_EQ(psf_FirstPSFEntry(t), nullptr);
    const char* texts[] = {"x*y + 1", "1 + y*x", "x", "2*x", "1 + y*x", "x + 0"};
    const unsigned fresh[] = {1, 0, 1, 1, 0, 0};
    std::vector<hash_Entry_r*> entries;
    for (size_t i = 0; i < std::size(texts); i++) {
        void* f = Build(texts[i], i % 2 ? 64 : 32);
        unsigned isNew = 9;
        hash_Entry_r* e = psf_CreatePSFEntry(t, f, &isNew);
        EXPECT_EQ(isNew, fresh[i]) << texts[i];
        EXPECT_EQ(psf_FindPSFEntry(t, f), e);
        if (isNew) entries.push_back(e);
        psf_Delete(f);
    }
    EXPECT_EQ(hash_GetTableCount(t), 3u);
    // The walk gives the entries in the order they were added.
    size_t n = 0;
    for (hash_Entry_r* e = psf_FirstPSFEntry(t); e != nullptr; e = psf_NextPSFEntry(e))
        EXPECT_EQ(e, entries[n++]);
    EXPECT_EQ(n, 3u);
    void* absent = Build("x + 1");
    EXPECT_EQ(psf_FindPSFEntry(t, absent), nullptr);
    // Client keys after the form's make entries of their own.
    int k12[] = {1, 2};
    int k13[] = {1, 3};
    unsigned isNew = 9;
    hash_Entry_r* e12 = psf_CreatePSFEntryWithUsrKey(t, absent, k12, 2, &isNew);
    EXPECT_EQ(isNew, 1u);
    EXPECT_EQ(psf_CreatePSFEntryWithUsrKey(t, absent, k12, 2, &isNew), e12);
    EXPECT_EQ(isNew, 0u);
    EXPECT_NE(psf_CreatePSFEntryWithUsrKey(t, absent, k13, 2, &isNew), e12);
    EXPECT_EQ(isNew, 1u);
    EXPECT_EQ(psf_FindPSFEntry(t, absent), nullptr);
    psf_CreatePSFEntryWithUsrKey(t, absent, k12, 0, &isNew); // no client keys: the form's own
    EXPECT_EQ(isNew, 1u);
    EXPECT_NE(psf_FindPSFEntry(t, absent), nullptr);
    psf_Delete(absent);
    psf_DeletePSFHash(t);
}

} // namespace
