// Polynomial depot: uniqueness (equal polynomials are one record), reference counts and the
// release of every record, the canonical form of sums and products, splitting and substitution.
#include "support/arith/pl_real.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr unsigned X = 1, Y = 2, Z = 3;

// One monomial: coefficient and (variable, degree) pairs in any order.
struct Mono {
    pl_Elem_t coef;
    std::vector<std::pair<unsigned, int>> vars;
};

class PlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        listLive = list_StdPool->live;
        pl_InitDepot(&d, &space);
    }
    void TearDown() override
    {
        for (void* p : held)
            pl_Delete(p);
        if (!skipLiveCheck) {
            EXPECT_EQ(d.pl_pool->live, 0u);
            EXPECT_EQ(d.addend_pool->live, 0u);
            EXPECT_EQ(d.factor_pool->live, 0u);
        }
        pl_DoneDepot(&d);
        EXPECT_EQ(list_StdPool->live, listLive) << "list units left taken";
    }

    // Results are kept and released at the end of the test.
    void* Keep(void* p)
    {
        held.push_back(p);
        return p;
    }
    void* Var(unsigned ident, int degree = 1)
    {
        return Keep(pl_NewVarPl(&d, ident, degree, &space));
    }
    void* Elem(pl_Elem_t c) { return Keep(pl_NewElemPl(&d, c)); }
    void* Add(void* p, void* q) { return Keep(pl_Add(p, q)); }
    void* Sub(void* p, void* q) { return Keep(pl_Sub(p, q)); }
    void* Mul(void* p, void* q) { return Keep(pl_Mul(p, q)); }
    // The sum of the monomials, each made as coef * v1^d1 * v2^d2 ... by products.
    void* Poly(const std::vector<Mono>& monos)
    {
        void* sum = Elem(0);
        for (const Mono& m : monos) {
            void* term = Elem(m.coef);
            for (auto [v, deg] : m.vars)
                term = Mul(term, Var(v, deg));
            sum = Add(sum, term);
        }
        return sum;
    }

    pl_Depot_t d;
    int space = 0;
    size_t listLive = 0;
    bool skipLiveCheck = false;
    std::vector<void*> held;
};

// The canonical form: addends strictly ascending in the addend order, the constant first, no
// zero coefficient, factors strictly ascending by identifier with non-zero degrees, and the
// counts of the records right.
std::string CheckCanonical(void* p)
{
    pl_Pl_r* pl = (pl_Pl_r*)p;
    int addends = 0, factors = 0, maxDeg = 0;
    std::vector<std::pair<unsigned, int>> prev;
    bool first = true;
    pl_Iter_t it;
    for (pl_InitIterAddend(&it, p); !pl_IsAddendEmpty(&it); pl_NextAddend(&it)) {
        if (pl_GetIAddendElem(&it) == 0) return "zero coefficient";
        std::vector<std::pair<unsigned, int>> cur;
        int deg = 0;
        for (pl_InitIterFactor(&it); !pl_IsFactorEmpty(&it); pl_NextFactor(&it)) {
            if (pl_GetIVarDegree(&it) == 0) return "degree 0";
            if (!cur.empty() && cur.back().first >= pl_GetIVarIdent(&it))
                return "factors not strictly ascending";
            cur.push_back({pl_GetIVarIdent(&it), pl_GetIVarDegree(&it)});
            deg += pl_GetIVarDegree(&it);
        }
        if ((int)cur.size() != pl_GetIAddendNumFactors(&it)) return "addend factor count";
        if (deg != pl_GetIAddendDegree(&it)) return "addend degree";
        if (!first && !(prev < cur)) return "addends not strictly ascending";
        prev = cur;
        first = false;
        addends++;
        factors += (int)cur.size();
        if (addends == 1 || deg > maxDeg) maxDeg = deg;
    }
    if (addends != pl->num_addends) return "addend count";
    if (factors != pl->num_factors) return "factor total";
    if (addends > 0 && maxDeg != pl->max_degree) return "maximum degree";
    return "";
}

TEST_F(PlTest, EqualPolynomialsAreOneRecord)
{
    // Constants: the zero polynomial from a constant and from a difference.
    void* zero = Elem(0);
    EXPECT_EQ(((pl_Pl_r*)zero)->ref_count, 1u);
    EXPECT_EQ(Elem(0), zero);
    EXPECT_TRUE(pl_IsZero(zero));
    EXPECT_TRUE(pl_IsElem(zero));
    EXPECT_EQ(pl_GetElem0(zero), 0);
    void* x = Var(X);
    EXPECT_EQ(Sub(x, x), zero);
    EXPECT_EQ(((pl_Pl_r*)zero)->ref_count, 3u);

    // A second variable record is built, found equal and freed.
    size_t live = d.pl_pool->live;
    EXPECT_EQ(Var(X), x);
    EXPECT_EQ(d.pl_pool->live, live);
    EXPECT_EQ(((pl_Pl_r*)x)->ref_count, 2u);

    // The data pointer of a variable is not part of the polynomial.
    int other = 0;
    EXPECT_EQ(Keep(pl_NewVarPl(&d, X, 1, &other)), x);
    EXPECT_EQ(pl_GetPlVarsSpace(x), &space);

    // Unique numbers tell records apart.
    void* y = Var(Y);
    EXPECT_NE(pl_GetPlHash(x), pl_GetPlHash(y));
    EXPECT_NE(pl_GetPlHash(x), pl_GetPlHash(zero));
    EXPECT_TRUE(pl_IsEqual(x, Var(X)));
    EXPECT_FALSE(pl_IsEqual(x, y));
}

TEST_F(PlTest, SumsAndDifferences)
{
    void* x = Var(X);
    void* y = Var(Y);
    void* one = Elem(1);
    void* zero = Elem(0);
    void* minusX = Sub(zero, x);
    struct Case {
        const char* what;
        void* got;
        void* want;
    };
    void* xPlus1 = Add(x, one);
    const Case cases[] = {
        {"x + -x", Add(x, minusX), zero},
        {"(x + 1) - 1", Sub(xPlus1, one), x},
        {"x + y", Add(x, y), Add(y, x)},
        {"(x + y) - y", Sub(Add(x, y), y), x},
        {"x + x", Add(x, x), Keep(pl_MulByElem(x, 2))},
        {"1 + 1", Add(one, one), Elem(2)},
        {"y - (x + 1)", Sub(y, xPlus1), Poly({{-1, {}}, {-1, {{X, 1}}}, {1, {{Y, 1}}}})},
        // Coefficients wrap; a wrapped sum of zero takes the addend away.
        {"2^63 x + 2^63 x", Add(Keep(pl_MulByElem(x, INT64_MIN)), Keep(pl_MulByElem(x, INT64_MIN))),
         zero},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.want) << c.what;
        EXPECT_EQ(CheckCanonical(c.got), "") << c.what;
    }
    void* s = Add(xPlus1, y);
    EXPECT_FALSE(pl_IsElem(s));
    EXPECT_EQ(pl_GetElem0(s), 1);
    EXPECT_EQ(pl_GetNumAddends(s), 3);
    EXPECT_EQ(pl_GetMaxDegree(s), 1);
}

TEST_F(PlTest, MulByElem)
{
    void* x = Var(X);
    void* p = Poly({{3, {}}, {1, {{X, 1}}}, {1ll << 62, {{Y, 1}}}});
    unsigned refs = ((pl_Pl_r*)p)->ref_count;
    EXPECT_EQ(Keep(pl_MulByElem(p, 1)), p);
    EXPECT_EQ(((pl_Pl_r*)p)->ref_count, refs + 1);
    EXPECT_EQ(Keep(pl_MulByElem(p, 0)), Elem(0));
    // 2^62 * 4 wraps to 0: the y addend goes, it does not stay with coefficient 0.
    void* p4 = Keep(pl_MulByElem(p, 4));
    EXPECT_EQ(p4, Poly({{12, {}}, {4, {{X, 1}}}}));
    EXPECT_EQ(CheckCanonical(p4), "");
    EXPECT_EQ(Keep(pl_MulByElem(x, -1)), Sub(Elem(0), x));
}

// Products must come out in the canonical form, or equal polynomials would be different records.
TEST_F(PlTest, ProductsAreCanonical)
{
    void* x = Var(X);
    void* y = Var(Y);
    void* z = Var(Z);
    void* one = Elem(1);
    struct Case {
        const char* what;
        void* got;
        void* want;
    };
    const Case cases[] = {
        {"x * x", Mul(x, x), Var(X, 2)},
        {"x * x^2", Mul(x, Var(X, 2)), Var(X, 3)},
        {"x^2 * x", Mul(Var(X, 2), x), Var(X, 3)},
        {"x*y * x^2", Mul(Mul(x, y), Var(X, 2)), Mul(Var(X, 3), y)},
        {"y*x vs x*y", Mul(y, x), Mul(x, y)},
        // (x + y) * x: x*x sorts after y*x... and x*y before x^2.
        {"(x + y) * x", Mul(Add(x, y), x), Add(Mul(x, y), Var(X, 2))},
        {"(x + 1)(x - 1)", Mul(Add(x, one), Sub(x, one)), Sub(Var(X, 2), one)},
        {"(x + y)^2", Mul(Add(x, y), Add(x, y)),
         Poly({{1, {{X, 2}}}, {2, {{X, 1}, {Y, 1}}}, {1, {{Y, 2}}}})},
        {"(x + y + z)(x - y)", Mul(Add(Add(x, y), z), Sub(x, y)),
         Poly({{1, {{X, 2}}}, {-1, {{Y, 2}}}, {1, {{X, 1}, {Z, 1}}}, {-1, {{Y, 1}, {Z, 1}}}})},
        // The wrapped product of the coefficients is zero.
        {"2^32 x * 2^32 y", Mul(Keep(pl_MulByElem(x, 1ll << 32)), Keep(pl_MulByElem(y, 1ll << 32))),
         Elem(0)},
        {"(2^32 x + 1)(2^32 y + 1)",
         Mul(Add(Keep(pl_MulByElem(x, 1ll << 32)), one),
             Add(Keep(pl_MulByElem(y, 1ll << 32)), one)),
         Poly({{1, {}}, {1ll << 32, {{X, 1}}}, {1ll << 32, {{Y, 1}}}})},
        {"3 * 5", Mul(Elem(3), Elem(5)), Elem(15)},
        {"x * 0", Mul(x, Elem(0)), Elem(0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.want) << c.what;
        EXPECT_EQ(CheckCanonical(c.got), "") << c.what;
    }
    void* x3y = Mul(Var(X, 3), y);
    EXPECT_EQ(pl_GetMaxDegree(x3y), 4);
    EXPECT_EQ(((pl_Pl_r*)x3y)->num_factors, 2);
}

// Ring laws over random polynomials: any two ways of building one polynomial give one record.
TEST_F(PlTest, RingLawsGiveIdenticalRecords)
{
    std::mt19937 rng(12345);
    auto randomPoly = [&]() {
        std::vector<Mono> monos;
        int n = (int)(rng() % 4);
        for (int i = 0; i < n; i++) {
            Mono m{(pl_Elem_t)(rng() % 7) - 3, {}};
            int k = (int)(rng() % 3);
            for (int j = 0; j < k; j++)
                m.vars.push_back({1 + rng() % 3, 1 + (int)(rng() % 3)});
            monos.push_back(m);
        }
        return Poly(monos);
    };
    for (int round = 0; round < 60; round++) {
        void* a = randomPoly();
        void* b = randomPoly();
        void* c = randomPoly();
        void* ab = Mul(a, b);
        ASSERT_EQ(CheckCanonical(ab), "") << round;
        EXPECT_EQ(ab, Mul(b, a)) << round;
        EXPECT_EQ(Mul(ab, c), Mul(a, Mul(b, c))) << round;
        EXPECT_EQ(Mul(a, Add(b, c)), Add(ab, Mul(a, c))) << round;
        EXPECT_EQ(Sub(Add(a, b), b), a) << round;
        EXPECT_EQ(Add(Add(a, b), c), Add(a, Add(b, c))) << round;
    }
}

TEST_F(PlTest, Predicates)
{
    void* x = Var(X);
    void* one = Elem(1);
    struct Case {
        const char* what;
        void* p;
        unsigned identical, elem;
        pl_Elem_t elem0;
    };
    const Case cases[] = {
        {"x", x, 1, 0, 0},
        {"x^2", Var(X, 2), 1, 0, 0},
        {"x + 1", Add(x, one), 0, 0, 1},
        {"2x", Keep(pl_MulByElem(x, 2)), 0, 0, 0},
        {"x*y", Mul(x, Var(Y)), 0, 0, 0},
        {"7", Elem(7), 0, 1, 7},
        {"0", Elem(0), 0, 1, 0},
        {"x^0", Var(X, 0), 0, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pl_IsIdentical(c.p), c.identical) << c.what;
        EXPECT_EQ(pl_IsElem(c.p), c.elem) << c.what;
        EXPECT_EQ(pl_GetElem0(c.p), c.elem0) << c.what;
    }
    pl_Iter_t it = pl_GetIdenticalVarIter(Var(Y, 2));
    EXPECT_EQ(pl_GetIVarIdent(&it), Y);
    EXPECT_EQ(pl_GetIVarDegree(&it), 2);
    EXPECT_EQ(pl_GetIVarData(&it), &space);
    EXPECT_EQ(pl_GetIterDepot(&it), &d);
}

TEST_F(PlTest, IteratorWalksAddendsAndFactors)
{
    // 3 + 2 x y^2
    void* p = Poly({{2, {{Y, 2}, {X, 1}}}, {3, {}}});
    std::vector<std::string> seen;
    pl_Iter_t it;
    for (pl_InitIterAddend(&it, p); !pl_IsAddendEmpty(&it); pl_NextAddend(&it)) {
        seen.push_back("c" + std::to_string(pl_GetIAddendElem(&it)) + "/" +
                       std::to_string(pl_GetIAddendDegree(&it)));
        for (pl_InitIterFactor(&it); !pl_IsFactorEmpty(&it); pl_NextFactor(&it))
            seen.push_back(std::to_string(pl_GetIVarIdent(&it)) + "^" +
                           std::to_string(pl_GetIVarDegree(&it)));
        EXPECT_EQ(it.is_factor, 1u);
        pl_ResetFactor(&it);
        EXPECT_EQ(it.is_factor, 0u);
        EXPECT_TRUE(pl_IsFactorEmpty(&it));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"c3/0", "c2/3", "1^1", "2^2"}));

    // A one-addend polynomial from the iterator's current addend.
    pl_InitIterAddend(&it, p);
    pl_NextAddend(&it);
    EXPECT_EQ(Keep(pl_NewIAddendPl(&d, &it)), Poly({{2, {{X, 1}, {Y, 2}}}}));
}

TEST_F(PlTest, Split)
{
    // 5 + 3x + 2y, split by "has a factor of x".
    void* p = Poly({{5, {}}, {3, {{X, 1}}}, {2, {{Y, 1}}}});
    unsigned refs = ((pl_Pl_r*)p)->ref_count;
    auto hasX = [](void*, pl_Iter_t* it) -> unsigned {
        for (pl_InitIterFactor(it); !pl_IsFactorEmpty(it); pl_NextFactor(it))
            if (pl_GetIVarIdent(it) == X) {
                pl_ResetFactor(it);
                return 1;
            }
        pl_ResetFactor(it);
        return 0;
    };
    void* yes = nullptr;
    void* no = nullptr;
    EXPECT_EQ(pl_Split(p, &yes, &no, nullptr, hasX), p);
    Keep(yes);
    Keep(no);
    EXPECT_EQ(((pl_Pl_r*)p)->ref_count, refs);
    EXPECT_EQ(yes, Keep(pl_MulByElem(Var(X), 3)));
    EXPECT_EQ(no, Poly({{5, {}}, {2, {{Y, 1}}}}));
    // A null out pointer drops its addends.
    void* only = nullptr;
    pl_Split(p, nullptr, &only, nullptr, hasX);
    EXPECT_EQ(Keep(only), no);
    // Nothing chosen gives the zero polynomial.
    pl_Split(Elem(5), &yes, nullptr, nullptr, hasX);
    EXPECT_EQ(Keep(yes), Elem(0));
}

struct SubstRule {
    unsigned ident; // the addend (SubstAddends: its first factor) or factor to replace
    void* with;     // null: keep
    pl_Depot_t* depot;
};

void* SubstByRule(void* data, pl_Iter_t* it)
{
    SubstRule* rule = (SubstRule*)data;
    bool walkingFactors = it->is_factor != 0;
    if (!walkingFactors) {
        pl_Iter_t probe = *it;
        pl_InitIterFactor(&probe);
        if (pl_IsFactorEmpty(&probe) || pl_GetIVarIdent(&probe) != rule->ident) return nullptr;
    } else if (pl_GetIVarIdent(it) != rule->ident) {
        return nullptr;
    }
    return rule->with != nullptr ? pl_Copy(rule->with) : nullptr;
}

TEST_F(PlTest, SubstAddends)
{
    void* p = Poly({{5, {}}, {3, {{X, 1}}}, {2, {{Y, 1}}}});
    unsigned refs = ((pl_Pl_r*)p)->ref_count;
    SubstRule none{Z, nullptr, &d};
    EXPECT_EQ(Keep(pl_SubstAddends(p, &none, SubstByRule)), p);
    EXPECT_EQ(((pl_Pl_r*)p)->ref_count, refs + 1);

    // 2y becomes x: 5 + 3x + x = 5 + 4x, merged into one addend.
    // The substitutes' references are taken over and released.
    SubstRule yToX{Y, Var(X), &d};
    refs = ((pl_Pl_r*)yToX.with)->ref_count;
    void* got = Keep(pl_SubstAddends(p, &yToX, SubstByRule));
    EXPECT_EQ(((pl_Pl_r*)yToX.with)->ref_count, refs);
    EXPECT_EQ(got, Poly({{5, {}}, {4, {{X, 1}}}}));
    // 3x becomes -5 - 2y: everything cancels.
    SubstRule xToMinus{X, Poly({{-5, {}}, {-2, {{Y, 1}}}}), &d};
    EXPECT_EQ(Keep(pl_SubstAddends(p, &xToMinus, SubstByRule)), Elem(0));
}

// Replaces a whole factor x^k by (y + 1)^k.
void* XToYPlus1(void* data, pl_Iter_t* it)
{
    if (pl_GetIVarIdent(it) != X) return nullptr;
    void* base = data;
    void* r = pl_Copy(base);
    for (int i = 1; i < pl_GetIVarDegree(it); i++) {
        void* next = pl_Mul(r, base);
        pl_Delete(r);
        r = next;
    }
    return r;
}

TEST_F(PlTest, SubstVars)
{
    // The call-back giving the constant 0 for x turns 3xy + 2 into 2.
    void* p = Poly({{3, {{X, 1}, {Y, 1}}}, {2, {}}});
    SubstRule xToZero{X, Elem(0), &d};
    unsigned zeroRefs = ((pl_Pl_r*)xToZero.with)->ref_count;
    void* two = Keep(pl_SubstVars(p, &xToZero, SubstByRule, 1));
    EXPECT_EQ(((pl_Pl_r*)xToZero.with)->ref_count, zeroRefs);
    EXPECT_EQ(two, Elem(2));

    // A non-zero constant multiplies the coefficient: x := 4 in 3xy + 2 gives 12y + 2.
    SubstRule xToFour{X, Elem(4), &d};
    EXPECT_EQ(Keep(pl_SubstVars(p, &xToFour, SubstByRule, 1)), Poly({{12, {{Y, 1}}}, {2, {}}}));

    // x := y + 1 in x^2 z + x: (y^2 + 2y + 1) z + y + 1.
    void* yPlus1 = Poly({{1, {{Y, 1}}}, {1, {}}});
    void* q = Poly({{1, {{X, 2}, {Z, 1}}}, {1, {{X, 1}}}});
    void* got = Keep(pl_SubstVars(q, yPlus1, XToYPlus1, 1));
    EXPECT_EQ(
        got,
        Poly(
            {{1, {{Y, 2}, {Z, 1}}}, {2, {{Y, 1}, {Z, 1}}}, {1, {{Z, 1}}}, {1, {{Y, 1}}}, {1, {}}}));
    EXPECT_EQ(CheckCanonical(got), "");

    // Without deleteResults the call-back's references stay with it: x := 2^63 makes
    // 2x wrap to 0, and the reference the call-back handed out is still held.
    void* big = Elem(INT64_MIN);
    SubstRule xToBig{X, big, &d};
    unsigned refs = ((pl_Pl_r*)big)->ref_count;
    void* twoX = Keep(pl_MulByElem(Var(X), 2));
    EXPECT_EQ(Keep(pl_SubstVars(twoX, &xToBig, SubstByRule, 0)), Elem(0));
    EXPECT_EQ(((pl_Pl_r*)big)->ref_count, refs + 1);
    pl_Delete(big);

    // Nothing replaced: the same polynomial.
    SubstRule none{Z + 10, nullptr, &d};
    EXPECT_EQ(Keep(pl_SubstVars(q, &none, SubstByRule, 1)), q);
}

TEST_F(PlTest, ReleasingTheLastReferenceFreesEverything)
{
    void* p = pl_Add(Var(X), Var(Y, 3));
    unsigned number = pl_GetPlHash(p);
    EXPECT_EQ(pl_Copy(p), p);
    pl_Delete(p);
    EXPECT_EQ(((pl_Pl_r*)p)->ref_count, 1u);
    pl_Delete(p);
    pl_Delete(nullptr);
    // Gone from the table: the same sum is a new record with a new number.
    void* again = Keep(pl_Add(Var(X), Var(Y, 3)));
    EXPECT_NE(pl_GetPlHash(again), number);
    void* c = pl_NewElemPl(&d, 42);
    number = pl_GetPlHash(c);
    pl_Delete(c);
    EXPECT_NE(pl_GetPlHash(Elem(42)), number);
    // TearDown checks that every record and list unit went back.
}

TEST_F(PlTest, DoneDepotReleasesWhatIsStillHeld)
{
    // Polynomials still referenced when the depot goes: their list units must not stay taken.
    pl_Add(pl_NewVarPl(&d, X, 2, nullptr), pl_NewElemPl(&d, 9));
    pl_Mul(pl_NewVarPl(&d, Y, 1, nullptr), pl_NewVarPl(&d, Z, 1, nullptr));
    skipLiveCheck = true;
}

} // namespace
