// Transform correctors: counted registration, call order of global and per-graph call-backs,
// and copies of a graph's lists.
#include <gtest/gtest.h>

#include <string>

#include "cfg/cfg_corrector.h"
#include "cfg/tests/cfg_test_fixture.h"

namespace {

std::string g_log;

void CorrA(void* first, void* second)
{
    g_log += "A";
    if (first != nullptr) g_log += *(const char*)first;
    if (second != nullptr) g_log += *(const char*)second;
}
void CorrB(void*, void*)
{
    g_log += "B";
}
void CorrG(void*, void*)
{
    g_log += "G";
}
// Takes its own registration away while the list is being walked.
void CorrSelf(void*, void*)
{
    g_log += "S";
    cfg_DeleteTransformCorrector(nullptr, CFG_TRANSFORM_DELETE_EDGE, &CorrSelf);
}

class CfgCorrectorTest : public CfgTest {
protected:
    void SetUp() override
    {
        CfgTest::SetUp();
        g_log.clear();
        NewGraph();
    }
    std::string Activate(void* g, cfg_TransformType_t kind, void* a = nullptr, void* b = nullptr)
    {
        g_log.clear();
        EXPECT_EQ(cfg_ActivateTransformCorrectors(g, kind, a, b), 1);
        return g_log;
    }
};

TEST_F(CfgCorrectorTest, TwiceRegisteredNeedsTwoUnregistrations)
{
    cfg_SetTransformCorrector(graph, CFG_TRANSFORM_DELETE_NODE, &CorrA);
    cfg_SetTransformCorrector(graph, CFG_TRANSFORM_DELETE_NODE, &CorrA);
    EXPECT_EQ(Activate(graph, CFG_TRANSFORM_DELETE_NODE), "A") << "called once per activation";
    cfg_DeleteTransformCorrector(graph, CFG_TRANSFORM_DELETE_NODE, &CorrA);
    EXPECT_EQ(cfg_IsTransformCorrectorSet(graph, CFG_TRANSFORM_DELETE_NODE, &CorrA), 1u);
    cfg_DeleteTransformCorrector(graph, CFG_TRANSFORM_DELETE_NODE, &CorrA);
    EXPECT_EQ(cfg_IsTransformCorrectorSet(graph, CFG_TRANSFORM_DELETE_NODE, &CorrA), 0u);
    EXPECT_EQ(cfg_TestTransformCorrectors(graph, CFG_TRANSFORM_DELETE_NODE), 0u);
    EXPECT_EQ(Activate(graph, CFG_TRANSFORM_DELETE_NODE), "");
}

TEST_F(CfgCorrectorTest, GlobalFirstThenTheGraphsNewestFirst)
{
    const char x = 'x', y = 'y';
    cfg_SetTransformCorrector(graph, CFG_TRANSFORM_JOIN_NODE, &CorrA);
    cfg_SetTransformCorrector(graph, CFG_TRANSFORM_JOIN_NODE, &CorrB);
    cfg_SetTransformCorrector(nullptr, CFG_TRANSFORM_JOIN_NODE, &CorrG);
    EXPECT_EQ(Activate(graph, CFG_TRANSFORM_JOIN_NODE, (void*)&x, (void*)&y), "GBAxy");
    EXPECT_EQ(Activate(graph, CFG_TRANSFORM_DELETE_LOOP), "") << "other kinds are apart";
    // Only the graph's own list counts for the test.
    EXPECT_EQ(cfg_TestTransformCorrectors(graph, CFG_TRANSFORM_JOIN_NODE), 1u);
    cfg_SetTransformCorrector(nullptr, CFG_TRANSFORM_EXCLUDE_LOOP, &CorrG);
    EXPECT_EQ(cfg_TestTransformCorrectors(graph, CFG_TRANSFORM_EXCLUDE_LOOP), 0u);
    EXPECT_EQ(cfg_IsTransformCorrectorSet(nullptr, CFG_TRANSFORM_EXCLUDE_LOOP, &CorrG), 1u);
    EXPECT_EQ(cfg_IsTransformCorrectorSet(graph, CFG_TRANSFORM_EXCLUDE_LOOP, &CorrG), 0u);
    EXPECT_EQ(Activate(graph, CFG_TRANSFORM_EXCLUDE_LOOP), "G");
    cfg_DeleteTransformCorrector(nullptr, CFG_TRANSFORM_EXCLUDE_LOOP, &CorrG);
    cfg_DeleteTransformCorrector(nullptr, CFG_TRANSFORM_JOIN_NODE, &CorrG);
    EXPECT_EQ(Activate(graph, CFG_TRANSFORM_JOIN_NODE), "BA");
}

TEST_F(CfgCorrectorTest, CorrectorMayUnregisterItselfWhileCalled)
{
    cfg_SetTransformCorrector(nullptr, CFG_TRANSFORM_DELETE_EDGE, &CorrB);
    cfg_SetTransformCorrector(nullptr, CFG_TRANSFORM_DELETE_EDGE, &CorrSelf);
    EXPECT_EQ(Activate(graph, CFG_TRANSFORM_DELETE_EDGE), "SB");
    EXPECT_EQ(Activate(graph, CFG_TRANSFORM_DELETE_EDGE), "B");
    cfg_DeleteTransformCorrector(nullptr, CFG_TRANSFORM_DELETE_EDGE, &CorrB);
}

TEST_F(CfgCorrectorTest, CopiesAreIndependentOfTheirSource)
{
    cfg_SetTransformCorrector(graph, CFG_TRANSFORM_NEW_NODE, &CorrA);
    cfg_SetTransformCorrector(graph, CFG_TRANSFORM_NEW_NODE, &CorrB);
    void* other = cfg_InitGraph(CFG_GRAPH_CONTROL, 0);
    cfg_CopyTransformCorrectors(graph, other);
    EXPECT_EQ(cfg_GetGraphRec(other)->correctors[CFG_TRANSFORM_DELETE_NODE], nullptr)
        << "an absent list stays absent";
    EXPECT_EQ(Activate(other, CFG_TRANSFORM_NEW_NODE), "BA") << "same order";
    cfg_SetTransformCorrector(other, CFG_TRANSFORM_NEW_NODE, &CorrG);
    cfg_DeleteTransformCorrector(graph, CFG_TRANSFORM_NEW_NODE, &CorrA);
    EXPECT_EQ(Activate(graph, CFG_TRANSFORM_NEW_NODE), "B");
    EXPECT_EQ(Activate(other, CFG_TRANSFORM_NEW_NODE), "GBA");
    cfg_DeleteIsolatedGraph(other);
}

TEST_F(CfgCorrectorTest, UnregisteringAnAbsentCorrectorIsAnInternalError)
{
    cfg_SetTransformCorrector(graph, CFG_TRANSFORM_DELETE_NODE, &CorrA);
    EXPECT_EXIT(cfg_DeleteTransformCorrector(graph, CFG_TRANSFORM_DELETE_NODE, &CorrB),
                testing::ExitedWithCode(1),
                "internal compiler error: deleting a corrector never registered");
    EXPECT_EXIT(cfg_DeleteTransformCorrector(graph, CFG_TRANSFORM_DELETE_LOOP, &CorrA),
                testing::ExitedWithCode(1),
                "internal compiler error: deleting a corrector never registered");
}

} // namespace
