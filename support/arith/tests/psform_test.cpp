// Symbolic forms: constants and their sizes, the coefficient storing rule, canonical shape under
// every construction order, ring identities, overflow, queries and record ownership.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "support/arith/psform.h"
#include "support/arith/tests/psform_test_util.h"

using namespace psftest;

namespace {

psf_Const_t C(long value, unsigned size)
{
    return psf_MakePSFConst(size, value);
}

// Every test leaves no container record and no form record behind.
class PsfTest : public testing::Test {
protected:
    void SetUp() override
    {
        live0 = g_live;
        forms0 = psf_IsPSFPoolInit ? psf_InternalPSFPoolRef->live : 0;
        elems0 = psf_IsPSFMultPoolInit ? psf_InternalPSFMultPoolRef->live : 0;
    }
    void TearDown() override
    {
        EXPECT_EQ(g_live, live0) << "container records leaked or freed twice";
        if (psf_IsPSFPoolInit) {
            EXPECT_EQ(psf_InternalPSFPoolRef->live, forms0);
        }
        if (psf_IsPSFMultPoolInit) {
            EXPECT_EQ(psf_InternalPSFMultPoolRef->live, elems0);
        }
    }
    int live0 = 0;
    size_t forms0 = 0;
    size_t elems0 = 0;
};

TEST_F(PsfTest, ConstantTests)
{
    struct Case {
        psf_Const_t c;
        unsigned zero, greater, less, one, minus1;
    };
    const Case cases[] = {
        {psf_MakePSFIntConst(-1, 32), 0, 0, 1, 0, 0}, // held as 2^32-1
        {psf_MakePSFIntConst(-1, 64), 0, 0, 1, 0, 1},
        {C(-1, 32), 0, 0, 1, 0, 1},
        {psf_MakePSFIntConst(-128, 8), 0, 0, 1, 0, 0},
        {C(0x80000000L, 32), 0, 0, 1, 0, 0},
        {C(0x80000000L, 64), 0, 1, 0, 0, 0},
        {C(1, 16), 0, 1, 0, 1, 0},
        {C(0, 64), 1, 0, 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.c.value << " at " << k.c.size);
        EXPECT_EQ(psf_IsPSFConstZero(k.c), k.zero);
        EXPECT_EQ(psf_IsPSFConstGreaterZero(k.c), k.greater);
        EXPECT_EQ(psf_IsPSFConstLessZero(k.c), k.less);
        EXPECT_EQ(psf_IsPSFConst1(k.c), k.one);
        EXPECT_EQ(psf_IsPSFConstMinus1(k.c), k.minus1);
    }
    EXPECT_EQ(psf_MakePSFIntConst(-1, 32).value, 0xFFFFFFFFL);
    EXPECT_EQ(psf_MakePSFIntConst(-1, 8).value, 0xFFL);
    EXPECT_EQ(psf_MakePSFIntConst(-1, 8).size, 8u);
    EXPECT_EQ(psf_MakePSFConst(32, 5).reserved, 0u);
}

TEST_F(PsfTest, AbsAndInvert)
{
    struct Case {
        psf_Const_t c;
        long abs, inverted;
    };
    const Case cases[] = {
        {C(0xFFFFFFFFL, 32), 1, 1},
        {C(-1, 32), 1, 1},
        {C(5, 32), 5, 0xFFFFFFFBL},
        {C(-1, 64), 1, 1},
        {C(0x80, 8), 128, 0x80},
        {C(LONG_MIN, 64), LONG_MIN, LONG_MIN}, // no larger value to go to
        {C(0, 16), 0, 0},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(psf_AbsPSFConst(k.c).value, k.abs) << k.c.value;
        EXPECT_EQ(psf_AbsPSFConst(k.c).size, k.c.size);
        EXPECT_EQ(psf_InvertPSFConst(k.c).value, k.inverted) << k.c.value;
        EXPECT_EQ(psf_InvertPSFConst(k.c).size, k.c.size);
    }
}

TEST_F(PsfTest, ConstArithmeticSizes)
{
    struct Case {
        psf_Const_t a, b;
        psf_PSFOperType_t op;
        long value;
        unsigned size;
    };
    const Case cases[] = {
        {C(5, 32), C(0, 64), PSF_OPER_ADD, 5, 32}, // a zero operand adopts the other's size
        {C(0, 64), C(5, 32), PSF_OPER_ADD, 5, 32},
        {C(0xFFFFFFFFL, 32), C(1, 64), PSF_OPER_ADD, 0, 64}, // the 32-bit side read as -1
        {C(1, 64), C(0xFFFFFFFFL, 32), PSF_OPER_SUB, 2, 64},
        {C(0xFFFFFFFFL, 32), C(1, 32), PSF_OPER_ADD, 0, 32}, // wraps at the size
        {C(0x80000000L, 32), C(2, 32), PSF_OPER_MUL, 0, 32},
        {C(0x80000000L, 64), C(2, 64), PSF_OPER_MUL, 0x100000000L, 64},
        {C(3, 8), C(5, 16), PSF_OPER_SUB, 0xFFFE, 16},
        {C(7, 32), C(-2, 32), PSF_OPER_MUL, 0xFFFFFFF2L, 32}, // truncated, not sign-extended
        {C(1, 64), C(2, 64), PSF_OPER_SUB, -1, 64},
        {C(0, 32), C(0, 64), PSF_OPER_ADD, 0, 64},
    };
    for (const Case& k : cases) {
        psf_Const_t r = psf_MakePSFConstArithOper(k.a, k.b, k.op);
        EXPECT_EQ(r.value, k.value) << k.a.value << " op" << k.op << " " << k.b.value;
        EXPECT_EQ(r.size, k.size) << k.a.value << " op" << k.op << " " << k.b.value;
    }
}

TEST_F(PsfTest, CoefficientStoringRule)
{
    struct Case {
        psf_Const_t c;
        long value;
        unsigned size;
    };
    const Case cases[] = {
        {C(0xFFFFFFFFL, 32), -1, 32},
        {C(0x1FFFFFFFFL, 32), -1, 32},
        {C(0x7FFFFFFF, 32), 0x7FFFFFFF, 32},
        {C(0x80, 8), -128, 8},
        {C(0x17F, 8), 127, 8},
        {C(0x8000, 16), -32768, 16},
        {C(0x123456789L, 0), 0x123456789L, 32},
        {C(0x123456789L, 80), 0x123456789L, 32},
        {C(-5, 128), -5, 32},
        {C(0xFFFFFFFFL, 64), 0xFFFFFFFFL, 64},
    };
    void* f = psf_CreateZeroPSF(32);
    psf_Elem_r* e = ((psf_Addend_r*)f)->mult;
    for (const Case& k : cases) {
        psf_SetFactorConst(e, k.c);
        EXPECT_EQ(e->val.coef, k.value) << k.c.value << " at " << k.c.size;
        EXPECT_EQ(e->size, k.size) << k.c.value << " at " << k.c.size;
    }
    // The two -1 of the constant tests: stored, both read back as -1.
    psf_SetFactorConst(e, psf_MakePSFIntConst(-1, 32));
    EXPECT_TRUE(psf_IsPSFConstMinus1(C(e->val.coef, e->size)));
    psf_Delete(f);
}

TEST(PsfDeathTest, InternalErrors)
{
    void* f = psf_CreateZeroPSF(32);
    psf_Elem_r* e = ((psf_Addend_r*)f)->mult;
    for (unsigned size : {1u, 7u, 24u, 63u, 65u}) {
        const char* unsupported = "internal compiler error: unsupported form coefficient size";
        EXPECT_EXIT(psf_SetFactorConst(e, C(1, size)), testing::ExitedWithCode(1), unsupported)
            << size;
        EXPECT_EXIT(psf_CreatePSFByConst(1, size), testing::ExitedWithCode(1), unsupported) << size;
    }
    for (unsigned size : {0u, 8u, 16u, 128u})
        EXPECT_EXIT(psf_GetPSFConstExtInt(C(1, size)), testing::ExitedWithCode(1),
                    "internal compiler error: form constant size not 32 or 64")
            << size;
    EXPECT_EXIT(psf_MakePSFConstArithOper(C(1, 32), C(1, 32), (psf_PSFOperType_t)3),
                testing::ExitedWithCode(1),
                "internal compiler error: form constant operation not add/sub/mul");
    void* x = VarForm('x');
    // A coefficient with factors after it cannot leave its product.
    EXPECT_EXIT(psf_ExcludeFactorFromProduct(((psf_Addend_r*)x)->next->mult),
                testing::ExitedWithCode(1),
                "internal compiler error: excluding a coefficient that has factors");
    // A product element of an unknown kind.
    psf_Elem_r* factor = ((psf_Addend_r*)x)->next->mult->next;
    EXPECT_EXIT(
        {
            factor->kind = 2;
            psf_MulPSFs(x, x);
        },
        testing::ExitedWithCode(1), "internal compiler error: copying an element of unknown kind");
    EXPECT_EXIT(psf_SetAddendConst(x, C(1, 32)), testing::ExitedWithCode(1),
                "internal compiler error: retired psf_SetAddendConst called");
    EXPECT_EXIT(psf_DivByConst(x, C(1, 32)), testing::ExitedWithCode(1),
                "internal compiler error: retired psf_DivByConst called");
    psf_Delete(x);
    psf_Delete(f);
}

TEST_F(PsfTest, HostIntegerOfConstant)
{
    EXPECT_EQ(psf_GetPSFConstExtInt(C(0xFFFFFFFFL, 32)), -1);
    EXPECT_EQ(psf_GetPSFConstExtInt(C(0x100000005L, 32)), 5);
    EXPECT_EQ(psf_GetPSFConstExtInt(C(0x100000005L, 64)), 0x100000005L);
    void* f = psf_CreatePSFByConst(-7, 64);
    EXPECT_EQ(psf_GetPSFConstInt(f), -7);
    psf_Delete(f);
}

// One polynomial written and built in several orders always has the same records.
TEST_F(PsfTest, CanonicalShapeIndependentOfConstructionOrder)
{
    struct Case {
        std::vector<std::string> spellings;
        std::string shape;
    };
    const Case cases[] = {
        {{"x*y", "y*x"}, "0 + 1*y*x"},
        {{"x*x^2", "x^2*x", "x^3", "x*x*x"}, "0 + 1*x^3"},
        {{"3 + 2*x*y^2 - z", "-z + 2*y*y*x + 3", "2*y^2*x - z + 3"}, "3 + 2*y^2*x + -1*z"},
        {{"y*x + y", "y + x*y"}, "0 + 1*y + 1*y*x"}, // a prefix sorts first
        {{"y^2 + x^2 + 2*x*y", "2*y*x + y^2 + x^2"}, "0 + 1*x^2 + 2*y*x + 1*y^2"},
        {{"c*b*a + a*b + a*c + b*c", "b*c + c*a*b + c*a + b*a"},
         "0 + 1*b*a + 1*c*a + 1*c*b + 1*c*b*a"},
        {{"x - x", "3*x*y - 2*y*x - x*y", "0"}, "0"},
        {{"x^2*y + y^2*x", "x*y^2 + y*x^2"}, "0 + 1*y*x^2 + 1*y^2*x"},
    };
    for (const Case& k : cases) {
        for (const std::string& text : k.spellings) {
            for (bool backwards : {false, true}) {
                void* f = Build(text, 32, backwards);
                EXPECT_EQ(Str(f), k.shape) << text << (backwards ? " backwards" : "");
                EXPECT_TRUE(IsCanonical(f)) << text;
                psf_Delete(f);
            }
        }
    }
}

TEST_F(PsfTest, RingOperationsOnSmallForms)
{
    enum Op { Add, Sub, Mul };
    struct Case {
        const char* a;
        Op op;
        const char* b;
        const char* shape;
    };
    const Case cases[] = {
        {"x + 1", Mul, "x - 1", "-1 + 1*x^2"},
        {"x + y", Mul, "x - y", "0 + 1*x^2 + -1*y^2"},
        {"x*y + 2", Sub, "y*x", "2"},
        {"3*x", Add, "-3*x", "0"},
        {"x + y", Add, "z", "0 + 1*x + 1*y + 1*z"},
        {"z + 1", Add, "x + y", "1 + 1*x + 1*y + 1*z"},
        {"2*x", Mul, "0", "0"},
        {"0", Mul, "x*y", "0"},
        {"x^2", Mul, "x", "0 + 1*x^3"},
        {"x^2*y", Mul, "y^3*x", "0 + 1*y^4*x^3"},
        {"a + b + c", Sub, "b", "0 + 1*a + 1*c"},
        {"a + b + c", Sub, "a + b + c", "0"},
        {"5", Sub, "7", "-2"},
    };
    for (const Case& k : cases) {
        void* a = Build(k.a);
        void* b = Build(k.b);
        void* r = k.op == Mul ? psf_MulPSFs(a, b)
                              : psf_AddSubPSFs(a, b, k.op == Add ? PSF_OPER_ADD : PSF_OPER_SUB);
        EXPECT_EQ(Str(r), k.shape) << k.a << " op" << k.op << " " << k.b;
        EXPECT_TRUE(IsCanonical(r));
        psf_Delete(r);
        psf_Delete(a);
        psf_Delete(b);
    }
}

// Random polynomials over five letters at 64 bits: the ring laws hold record for record and
// agree with arithmetic on numbers.
TEST_F(PsfTest, RingLawsOnRandomForms)
{
    std::mt19937 rng(2024);
    auto randomText = [&] {
        std::string s = std::to_string((int)(rng() % 7) - 3);
        int terms = (int)(rng() % 5);
        for (int t = 0; t < terms; t++) {
            int coef = (int)(rng() % 9) - 4;
            s += coef < 0 ? " - " : " + ";
            s += std::to_string(coef < 0 ? -coef : coef == 0 ? 1 : coef);
            int factors = 1 + (int)(rng() % 3);
            for (int i = 0; i < factors; i++) {
                s += '*';
                s += (char)('a' + rng() % 5);
                if (rng() % 3 == 0) s += "^" + std::to_string(2 + rng() % 2);
            }
        }
        return s;
    };
    for (int round = 0; round < 200; round++) {
        void* a = Build(randomText(), 64);
        void* b = Build(randomText(), 64);
        void* c = Build(randomText(), 64, true);
        SCOPED_TRACE(Str(a) + " | " + Str(b) + " | " + Str(c));
        void* ab = psf_MulPSFs(a, b);
        void* ba = psf_MulPSFs(b, a);
        void* bc = psf_AddSubPSFs(b, c, PSF_OPER_ADD);
        void* a_bc = psf_MulPSFs(a, bc);
        void* ac = psf_MulPSFs(a, c);
        void* ab_ac = psf_AddSubPSFs(ab, ac, PSF_OPER_ADD);
        void* apb = psf_AddSubPSFs(a, b, PSF_OPER_ADD);
        void* abmb = psf_AddSubPSFs(apb, b, PSF_OPER_SUB);
        for (void* f : {ab, ba, bc, a_bc, ac, ab_ac, abmb})
            EXPECT_TRUE(IsCanonical(f));
        EXPECT_EQ(Str(ab), Str(ba));
        EXPECT_EQ(Str(a_bc), Str(ab_ac));
        EXPECT_EQ(Str(abmb), Str(a));
        EXPECT_TRUE(psf_IsPSFsEqual(ab, ba));
        EXPECT_TRUE(psf_IsPSFsEqual(a, a));
        uint64_t v[26];
        for (uint64_t& x : v)
            x = rng();
        EXPECT_EQ(Eval(ab, v), Eval(a, v) * Eval(b, v));
        EXPECT_EQ(Eval(bc, v), Eval(b, v) + Eval(c, v));
        void* a3 = psf_MulPSFByInt(a, -3);
        EXPECT_EQ(Eval(a3, v), Eval(a, v) * (uint64_t)-3);
        for (void* f : {ab, ba, bc, a_bc, ac, ab_ac, apb, abmb, a3, a, b, c})
            psf_Delete(f);
    }
}

TEST_F(PsfTest, CancellationLeavesCountAndDropsAddend)
{
    void* f = psf_CreateZeroPSF(32);
    void* x3 = Build("3*x");
    psf_Elem_r* m = ((psf_Addend_r*)x3)->next->mult;
    psf_AddSubPSFToMult(f, m, PSF_OPER_ADD);
    EXPECT_EQ(Str(f), "0 + 3*x");
    psf_AddSubPSFToMult(f, m, PSF_OPER_SUB);
    EXPECT_EQ(Str(f), "0");
    EXPECT_TRUE(psf_IsPSFEmpty(f));
    EXPECT_EQ(((psf_Addend_r*)f)->count, 2u);
    // Subtraction of a new product negates its copy, not the argument.
    psf_AddSubPSFToMult(f, m, PSF_OPER_SUB);
    EXPECT_EQ(Str(f), "0 + -3*x");
    EXPECT_EQ(Str(x3), "0 + 3*x");
    // A factorless product goes to the main constant.
    void* four = psf_CreatePSFByConst(4, 32);
    psf_AddSubPSFToMult(f, ((psf_Addend_r*)four)->mult, PSF_OPER_SUB);
    EXPECT_EQ(Str(f), "-4 + -3*x");
    psf_Delete(four);
    psf_Delete(f);
    psf_Delete(x3);
}

TEST_F(PsfTest, CoefficientOverflowWrapsAtItsSize)
{
    // 2^31 at 32 bits is held as -2^31; doubling it wraps to 0 and the addend disappears.
    void* f = psf_CreatePSFByConst(7, 32);
    psf_InsertPSFContWithConstToPSF(f, NewVar('x' - 'a'), 32, INT_MIN);
    EXPECT_EQ(Str(f), "7 + -2147483648*x");
    psf_Addend_r* h = (psf_Addend_r*)f;
    void* two = psf_CreatePSFByConst(2, 32);
    EXPECT_EQ(psf_MulPSFMults(h->next->mult, ((psf_Addend_r*)two)->mult), nullptr);
    void* doubled = psf_MulPSFByInt(f, 2);
    EXPECT_EQ(Str(doubled), "14");
    void* sum = psf_AddSubPSFs(f, f, PSF_OPER_ADD);
    EXPECT_EQ(Str(sum), "14");
    // At 64 bits the same coefficient has room.
    void* g = Build("x", 64);
    void* big = psf_MulPSFByInt(g, 0x80000000L);
    void* g2 = psf_MulPSFByInt(big, 2);
    EXPECT_EQ(Str(g2), "0 + 4294967296*x");
    // 0xFFFFFFFF at 32 bits is -1: adding 1 cancels.
    void* m1 = psf_CreatePSFByIntConst(0xFFFFFFFFL, 32);
    void* one = psf_CreatePSFByConst(1, 32);
    void* zero = psf_AddSubPSFs(m1, one, PSF_OPER_ADD);
    EXPECT_EQ(Str(zero), "0");
    for (void* p : {f, two, doubled, sum, g, big, g2, m1, one, zero})
        psf_Delete(p);
}

TEST_F(PsfTest, MixedSizesSignExtendTheSmaller)
{
    void* a = psf_CreatePSFByConst(-1, 32);
    void* b = psf_CreatePSFByConst(0x100000000L, 64);
    void* s = psf_AddSubPSFs(a, b, PSF_OPER_ADD);
    EXPECT_EQ(psf_GetPSFormConstValue(s), 0xFFFFFFFFL);
    EXPECT_EQ(psf_GetPSFormConstSize(s), 64u);
    void* z = psf_CreateZeroPSF(64);
    void* t = psf_AddSubPSFs(z, a, PSF_OPER_ADD); // the zero adopts 32
    EXPECT_EQ(psf_GetPSFormConstSize(t), 32u);
    EXPECT_EQ(psf_GetPSFormConstValue(t), -1);
    for (void* p : {a, b, s, z, t})
        psf_Delete(p);
}

TEST_F(PsfTest, BuildingConstantForms)
{
    struct Case {
        void* form;
        long value;
        unsigned size;
    };
    void* f64 = psf_CreateZeroPSF(64);
    const Case cases[] = {
        {psf_CreatePSFByConst(-1, 32), -1, 32},
        {psf_CreatePSFByIntConst(-1, 32), -1, 32}, // equal constants, one representation
        {psf_CreatePSFByIntConst(0x1FF, 8), -1, 8},
        {psf_CreatePSFByConst(0x123456789L, 128), 0x123456789L, 32},
        {psf_CreatePSFByIntConst(0x123456789L, 0), 0x123456789L, 32},
        {psf_CreateZeroPSF(16), 0, 16},
        {psf_CreatePSFWithSameConstSize(f64, -1), -1, 64},
        {psf_CreateConstPSF(-1, f64, 8, nullptr), -1, 64},
        {psf_CreateConstPSF(300, nullptr, 8, nullptr), 44, 8},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(psf_GetPSFormConstValue(k.form), k.value);
        EXPECT_EQ(psf_GetPSFormConstSize(k.form), k.size);
        EXPECT_TRUE(psf_IsPSFEmpty(k.form));
        EXPECT_EQ(((psf_Addend_r*)k.form)->count, 1u);
        psf_Delete(k.form);
    }
    psf_Delete(f64);
}

TEST_F(PsfTest, Queries)
{
    struct Case {
        const char* text;
        unsigned empty, one, minusOne, lessZero, absOne;
        unsigned hasSingle, single, hasOnlyOne, singleOne, hasSingleOne;
        int maxDegree;
    };
    const Case cases[] = {
        {"x", 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 1},
        {"3 + x", 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1},
        {"2*x", 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1},
        {"x^2", 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 2}, // degrees are not looked at
        {"x*y", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
        {"x + y", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
        {"5", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"1", 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0},
        {"-1", 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0},
        {"-1 + x", 0, 0, 0, 0, 1, 1, 0, 1, 0, 0, 1},
        {"3 + x^2*y + y^4", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        void* f = Build(k.text);
        EXPECT_EQ(psf_IsPSFEmpty(f), k.empty);
        EXPECT_EQ(psf_IsPSFormOne(f), k.one);
        EXPECT_EQ(psf_IsPSFormMinusOne(f), k.minusOne);
        EXPECT_EQ(psf_IsPSFormConstLessZero(f), k.lessZero);
        EXPECT_EQ(psf_IsPSFormConstAbsOne(f), k.absOne);
        EXPECT_EQ(psf_IsPSFHasSingleCont(f), k.hasSingle);
        EXPECT_EQ(psf_IsPSFSingleCont(f), k.single);
        EXPECT_EQ(psf_IsPSFHasOnlySingleOneCont(f), k.hasOnlyOne);
        EXPECT_EQ(psf_IsPSFSingleOneCont(f), k.singleOne);
        EXPECT_EQ(psf_IsPSFHasSingleOneCont(f), k.hasSingleOne);
        EXPECT_EQ(psf_FindPsfMaxDegree(f), k.maxDegree);
        EXPECT_TRUE(psf_IsPSFConstPart(f));
        psf_Delete(f);
    }
    void* f = Build("7 + 2*y*x - 3*z");
    EXPECT_EQ(((Var*)psf_GetPSFSingleCont(f))->id, 'y' - 'a');
    EXPECT_EQ(psf_GetAddendConst(((psf_Addend_r*)f)->next), 2);
    EXPECT_EQ(psf_GetAddendConst(((psf_Addend_r*)f)->prev), -3);
    EXPECT_EQ(psf_GetPSFMainConst(f), 7);
    EXPECT_EQ(psf_GetPSFConstIntValue(f), 7);
    EXPECT_FALSE(psf_IsPSFMultEmpty(((psf_Addend_r*)f)->next->mult));
    psf_SetPSFMainConst(f, 0x1FFFFFFFFL);
    EXPECT_EQ(psf_GetPSFMainConst(f), -1);
    void* nc = psf_GetPSFNonConstPartCopy(f);
    void* cp = psf_GetPSFConstPartCopy(f);
    EXPECT_EQ(Str(nc), "0 + 2*y*x + -3*z");
    EXPECT_EQ(Str(cp), "-1");
    EXPECT_EQ(psf_GetPSFormConstSize(cp), 32u);
    // A head that holds factors is not a constant part.
    void* head = psf_GetCopyPSFAddend(((psf_Addend_r*)f)->next);
    EXPECT_FALSE(psf_IsPSFConstPart(head));
    EXPECT_EQ(Str(head), "2*y*x");
    for (void* p : {f, nc, cp, head})
        psf_Delete(p);
}

TEST_F(PsfTest, FormsEqualAndDifferingByConstant)
{
    struct Case {
        const char* a;
        const char* b;
        unsigned equal, diffConst;
    };
    const Case cases[] = {
        {"x + 3", "x + 5", 0, 1}, {"x + 3", "3 + x", 1, 1}, {"x*y", "y*x", 1, 1},
        {"x", "x^2", 0, 0},       {"2*x", "x", 0, 0},       {"0", "0", 1, 1},
        {"x + y", "x", 0, 0},     {"x + y - y", "x", 1, 1},
    };
    for (const Case& k : cases) {
        void* a = Build(k.a);
        void* b = Build(k.b);
        EXPECT_EQ(psf_IsPSFsEqual(a, b), k.equal) << k.a << " vs " << k.b;
        EXPECT_EQ(psf_IsPSFsDiffConst(a, b), k.diffConst) << k.a << " vs " << k.b;
        EXPECT_TRUE(psf_IsPSFsEqual(a, a));
        psf_Delete(a);
        psf_Delete(b);
    }
}

TEST_F(PsfTest, ProductOrder)
{
    // In canonical order: each product sorts before the ones after it, and only with itself.
    const char* ascending[] = {"1", "x", "x^2", "y", "y*x", "y*x^2", "y^2", "z*y"};
    std::vector<void*> forms;
    for (const char* t : ascending)
        forms.push_back(Build(t));
    auto prodOf = [](void* f) {
        psf_Addend_r* h = (psf_Addend_r*)f;
        return (void*)(h->next == h ? h->mult : h->next->mult);
    };
    for (size_t i = 0; i < forms.size(); i++) {
        for (size_t j = 0; j < forms.size(); j++) {
            EXPECT_EQ(psf_ArePSFMultsLessEQ(prodOf(forms[i]), prodOf(forms[j])), i <= j ? 1u : 0u)
                << ascending[i] << " <= " << ascending[j];
            EXPECT_EQ(psf_ArePSFMultsEQ(prodOf(forms[i]), prodOf(forms[j])), i == j ? 1u : 0u)
                << ascending[i] << " == " << ascending[j];
        }
    }
    void* x = NewVar(1);
    void* y = NewVar(2);
    void* y2 = NewVar(2);
    EXPECT_EQ(psf_ArePSFContsGreaterEQ(y, x), 1u);
    EXPECT_EQ(psf_ArePSFContsGreaterEQ(y, y2), 1u);
    EXPECT_EQ(psf_ArePSFContsGreaterEQ(x, y), 0u);
    for (void* c : {x, y, y2})
        VarDelete(c);
    for (void* f : forms)
        psf_Delete(f);
}

TEST_F(PsfTest, InsertingIntoFreshForms)
{
    void* f = psf_CreatePSFByConst(5, 32);
    psf_InsertPSFContWithConstToPSF(f, NewVar('x' - 'a'), 32, -3);
    EXPECT_EQ(Str(f), "5 + -3*x");
    EXPECT_EQ(((psf_Addend_r*)f)->count, 1u);
    // What the form held before gives way, its container released.
    psf_InsertPSFContToPSF(f, NewVar('y' - 'a'), 8);
    EXPECT_EQ(Str(f), "5 + 1*y");
    EXPECT_EQ(((psf_Addend_r*)f)->next->mult->size, 8u);
    void* src = Build("2*z*y");
    psf_InsertPSFMultToPSF(f, psf_GetCopyPSFMult(((psf_Addend_r*)src)->next->mult));
    EXPECT_EQ(Str(f), "5 + 2*z*y");
    EXPECT_TRUE(IsCanonical(f));
    psf_Delete(f);
    psf_Delete(src);
}

TEST_F(PsfTest, FormFromAddend)
{
    void* f = Build("-4 + 3*z*y^2 + 5*x");
    psf_Addend_r* h = (psf_Addend_r*)f;
    struct Case {
        psf_Addend_r* addend;
        const char* shape;
    };
    const Case cases[] = {{h, "-4"}, {h->next, "0 + 5*x"}, {h->prev, "0 + 3*z*y^2"}};
    for (const Case& k : cases) {
        void* r = psf_CreatePSFByAddend(k.addend);
        EXPECT_EQ(Str(r), k.shape);
        EXPECT_TRUE(IsCanonical(r));
        psf_Delete(r);
    }
    psf_Delete(f);
}

TEST_F(PsfTest, CopiesAreDeepAndDeletionReleasesContainers)
{
    void* f = Build("1 + 2*x + 3*z*y^2");
    int live = g_live;
    void* c = psf_GetCopyPSF(f);
    EXPECT_EQ(g_live, 2 * live - live0);
    EXPECT_EQ(Str(c), Str(f));
    EXPECT_EQ(((psf_Addend_r*)c)->count, ((psf_Addend_r*)f)->count);
    psf_SetPSFMainConst(c, 9);
    psf_AddSubPSFToMult(c, ((psf_Addend_r*)f)->next->mult, PSF_OPER_SUB);
    EXPECT_EQ(Str(f), "1 + 2*x + 3*z*y^2");
    EXPECT_EQ(Str(c), "9 + 3*z*y^2");
    EXPECT_EQ(psf_GetCopyPSF(nullptr), nullptr);
    psf_Delete(nullptr);

    psf_Elem_r* prod = (psf_Elem_r*)psf_GetCopyPSFMult(((psf_Addend_r*)f)->prev->mult);
    psf_Elem_r* z = prod->next;
    psf_DeleteFactorFromProduct(prod->next->next); // y^2
    EXPECT_EQ(prod->next, z);
    EXPECT_EQ(z->next, prod);
    psf_Elem_r* alone = (psf_Elem_r*)psf_ExcludeFactorFromProduct(z);
    EXPECT_TRUE(psf_IsPSFMultEmpty(prod));
    EXPECT_EQ(alone->next, alone);
    psf_DeleteFactor(alone);
    psf_DeleteProduct(prod);
    psf_Delete(c);
    psf_Delete(f);
}

TEST_F(PsfTest, ZeroSizeCoefficientsGetTheGivenSize)
{
    void* f = Build("3 + 2*x");
    ((psf_Addend_r*)f)->next->mult->size = 0;
    psf_SubstitutePSFZeroSizeBySize(f, 8);
    EXPECT_EQ(((psf_Addend_r*)f)->next->mult->size, 8u);
    EXPECT_EQ(psf_GetPSFormConstSize(f), 32u);
    psf_Delete(f);
}

TEST(PsfModuleTest, SettingsAndStandardPools)
{
    psf_Init();
    EXPECT_EQ(psf_UseGCDTestFlag, 0u);
    EXPECT_EQ(psf_SetUseGCDTestFlag(1), 0u);
    EXPECT_EQ(psf_SetUseGCDTestFlag(1), 1u);
    psf_SetUseGCDTestFlag(0);
    psf_SetPSFPrintMode(3);
    EXPECT_EQ(psf_GetPSFPrintMode(), 3u);
    psf_SetPSFPrintMode(0);
    void* f = Build("x + 1");
    psf_IncrPSFAddsNum(f, nullptr);
    EXPECT_EQ(((psf_Addend_r*)f)->count, 3u);
    psf_Delete(f);
    EXPECT_TRUE(psf_IsPSFPoolInit && psf_IsPSFMultPoolInit);
    psf_DeleteStdPools();
    EXPECT_FALSE(psf_IsPSFPoolInit || psf_IsPSFMultPoolInit);
    EXPECT_EQ(psf_InternalPSFPoolRef, nullptr);
    f = Build("x + 1");
    EXPECT_TRUE(psf_IsPSFPoolInit && psf_IsPSFMultPoolInit);
    EXPECT_EQ(Str(f), "1 + 1*x");
    psf_Delete(f);
    // The absolute value goes through the replaceable pointer.
    psf_AbsPSFConstFuncPtr = [](psf_Const_t) { return psf_MakePSFConst(32, 1); };
    f = psf_CreatePSFByConst(42, 32);
    EXPECT_TRUE(psf_IsPSFormConstAbsOne(f));
    psf_AbsPSFConstFuncPtr = psf_AbsPSFConst;
    EXPECT_FALSE(psf_IsPSFormConstAbsOne(f));
    psf_Delete(f);
}

} // namespace
