// Pragma text parser: the specifier and general forms, the OpenMP SIMD mapping, the failures of
// each form and the lifetime of the text copy.
#include "support/pragma.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
    const char* text;
    bool ok;
    unsigned isOmp;
    const char* name;
    std::vector<std::string> specs;
};

TEST(PragmaTest, ParsesEachForm)
{
    const Case cases[] = {
        // Specifier form.
        {"vector always, aligned", true, 0, "vector", {"always", "aligned"}},
        {"vector always,aligned", true, 0, "vector", {"always", "aligned"}},
        {"vector  \talways  ,  aligned  ", true, 0, "vector", {"always", "aligned"}},
        {"vector a,b,c,d,e", true, 0, "vector", {"a", "b", "c", "d", "e"}},
        {"vector a,b,c,d,e,f", false, 0, nullptr, {}},
        {"vector always,aligned, , x", false, 0, nullptr, {}},
        {"vector always,", false, 0, nullptr, {}},
        {"vector always aligned", false, 0, nullptr, {}},
        {"vector always;", false, 0, nullptr, {}},
        {"vector ", false, 0, nullptr, {}},
        {"vector", false, 0, nullptr, {}},
        {"vector\talways", false, 0, nullptr, {}},
        {"vectorize x", true, 0, "vectorize", {"x"}},
        {"reduce x", true, 0, "reduce", {"x"}},
        {"novector", true, 0, "novector", {}},
        {"novector  ", true, 0, "novector  ", {}},
        {"novector always", false, 0, nullptr, {}},
        // Exactly these two go to the general form.
        {"vector nontemporal", true, 0, "vector nontemporal", {}},
        {"vector_end nontemporal", true, 0, "vector_end nontemporal", {}},
        {"vector nontemporal (a)", false, 0, nullptr, {}},
        // General form.
        {"loop count (100)", true, 0, "loop count", {"100"}},
        {"loop count(100, 200)", true, 0, "loop count", {"100", "200"}},
        {"unroll", true, 0, "unroll", {}},
        {"unroll   ", true, 0, "unroll", {}},
        {"unroll\t(4)", true, 0, "unroll", {"4"}},
        {"unroll (4) junk", true, 0, "unroll", {"4"}},
        {"unroll ( a b , c )", true, 0, "unroll", {"a b", "c"}},
        {"unroll (", true, 0, "unroll", {}},
        {"unroll (4", false, 0, nullptr, {}},
        {"unroll ( )", false, 0, nullptr, {}},
        {"unroll (4,)", false, 0, nullptr, {}},
        {"unroll (a,b,c,d,e)", true, 0, "unroll", {"a", "b", "c", "d", "e"}},
        {"unroll (a,b,c,d,e,f)", false, 0, nullptr, {}},
        {"ivdep = 1", false, 0, nullptr, {}},
        {"", true, 0, "", {}},
        // OpenMP.
        {"omp parallel for simd", true, 1, "vector", {"always"}},
        {"omp simd", true, 1, "vector", {"always"}},
        {"omp for simd schedule(static)", true, 1, "vector", {"always"}},
        {"omp parallel for", true, 1, "omp parallel for", {}},
        {"omp parallel for (x)", true, 1, "omp parallel for", {"x"}},
        {"omp parallel for private(x)", true, 1, "omp parallel for private", {"x"}},
        {"omp parallel for num_threads(n+1)", false, 1, nullptr, {}},
    };
    for (const Case& c : cases) {
        unsigned isOmp = 7;
        pragma_Descr_t* d = pragma_ParsePragma(c.text, &isOmp);
        EXPECT_EQ(isOmp, c.isOmp) << '"' << c.text << '"';
        if (!c.ok) {
            EXPECT_EQ(d, nullptr) << '"' << c.text << '"';
            // A failed parse keeps no copy.
            EXPECT_EQ(pragma_Descr.copy, nullptr) << '"' << c.text << '"';
            continue;
        }
        ASSERT_EQ(d, &pragma_Descr) << '"' << c.text << '"';
        EXPECT_STREQ(d->name, c.name) << '"' << c.text << '"';
        std::vector<std::string> specs(d->specs, d->specs + d->count);
        EXPECT_EQ(specs, c.specs) << '"' << c.text << '"';
        EXPECT_EQ(pragma_FinishDescr(d), d);
        EXPECT_EQ(d->copy, nullptr);
    }
}

TEST(PragmaTest, TheDescriptorPointsIntoItsOwnCopy)
{
    char text[] = "loop count (7)";
    pragma_Descr_t* d = pragma_ParsePragma(text, nullptr);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->copy, nullptr);
    EXPECT_NE(d->copy, text);
    EXPECT_STREQ(text, "loop count (7)");
    EXPECT_GE(d->specs[0], d->copy);
    EXPECT_LT(d->specs[0], d->copy + sizeof text);
    pragma_FinishDescr(d);
    EXPECT_EQ(pragma_FinishDescr(nullptr), nullptr);
}

} // namespace
