// Predicate-path indexes as operations hand them on, and the safe answers of the predicate
// queries when no predicate information exists.
#include <gtest/gtest.h>

#include "dataflow/predicates/pca_init.h"
#include "dataflow/predicates/pca_ppgindex.h"
#include "dataflow/predicates/pca_query.h"
#include "support/arith/bdd.h"
#include "wuq/tests/wuq_oper_fixture.h"

namespace {

class PcaTest : public WuqOperTest {
protected:
    wuq_Oper_r* WithIndex(pca_OperPpg_t i)
    {
        wuq_Oper_r* o = Op(WUQ_OPER_ADD_I);
        o->spare2 = i;
        return o;
    }
};

TEST_F(PcaTest, NewOperationsHaveNoIndex)
{
    EXPECT_EQ(pca_GetOperPPGIndex(Op(WUQ_OPER_ADD_I)), PCA_PPG_NONE);
}

TEST_F(PcaTest, InheritanceOverNoneUnknownEqualDifferent)
{
    const pca_OperPpg_t N = PCA_PPG_NONE, U = PCA_PPG_UNKNOWN, AC = PCA_PPG_ALL_CONJUNCT;
    const struct {
        pca_OperPpg_t from, to, expect;
    } cases[] = {
        {N, N, N},  {3, N, 3},  {U, N, U}, // the target has none: it takes the source's
        {3, 3, 3},  {U, U, U},             // equal: kept
        {U, 3, AC}, {3, U, AC},            // either unknown: all-conjunct
        {N, 3, AC},                        // the source has none of its own
        {3, 5, AC},                        // different known ones: no graph to conjoin them in
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        wuq_Oper_r* from = WithIndex(c.from);
        wuq_Oper_r* to = WithIndex(c.to);
        pca_InheriteOperPPGIndexList(from, to);
        EXPECT_EQ(pca_GetOperPPGIndex(to), c.expect);
        EXPECT_EQ(pca_GetOperPPGIndex(from), c.from);
    }
}

TEST_F(PcaTest, SettersAndComparisons)
{
    wuq_Oper_r* o = WithIndex(7);
    EXPECT_EQ(pca_IsOperAllConjunctByPPGList(o), 0);
    pca_SetOperPPGIndex(o, 9);
    EXPECT_EQ(pca_GetOperPPGIndex(o), PCA_PPG_ALL_CONJUNCT);
    EXPECT_EQ(pca_IsOperAllConjunctByPPGList(o), 1);
    EXPECT_EQ(pca_IsOperAllConjunctByPPGList(WithIndex(PCA_PPG_NONE)), 1);
    wuq_Oper_r* p = WithIndex(4);
    pca_SetOperAllConjunctIndexList(p);
    EXPECT_EQ(pca_GetOperPPGIndex(p), PCA_PPG_ALL_CONJUNCT);

    EXPECT_EQ(pca_IsPpgIndexesEQ(4, 4), 1);
    EXPECT_EQ(pca_IsPpgIndexesEQ(4, 5), 0);
    EXPECT_EQ(pca_IsPpgIndexesEQ(PCA_PPG_UNKNOWN, PCA_PPG_UNKNOWN), 0);
    EXPECT_NE(PCA_PPG_NONE, PCA_PPG_UNKNOWN);
}

TEST_F(PcaTest, QueriesAnswerSafelyWithoutInformation)
{
    wuq_Oper_r* a = WithIndex(1);
    wuq_Oper_r* b = WithIndex(2);
    EXPECT_EQ(pca_IsDisjoint(a, b), 0);
    EXPECT_EQ(pca_IsDisjointOpers(a, b), 0);
    EXPECT_EQ(pca_IsOpersDisjoint(a, b), 0);
    EXPECT_EQ(pca_IsReordering(a, b), 0);
    EXPECT_EQ(pca_IsReordering(a, a), 0);
    int value = 42;
    EXPECT_EQ(pca_IsConstOperCMP(a, &value), 0);
    EXPECT_EQ(value, 42);
    bdd_Diag_r* t = pca_GetOperPredctBDD(a);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->high, t); // the true terminal
    EXPECT_NE(t->low, t);
    EXPECT_EQ(pca_GetOperPredctBDD(b), t);
}

} // namespace
