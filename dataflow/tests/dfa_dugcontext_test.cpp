// The def-use graph context of a procedure: what is built, what the checked form reports and
// leaves, and that a graph can be built and checked inside the context.
#include "dataflow/dfa_dugcontext.h"

#include <gtest/gtest.h>

#include "dataflow/tests/dfa_shape_fixture.h"

namespace {

using DfaContext = DfaShapeTest;

const DfaShape kDiamond = {"diamond",
                           5,
                           {{0, 1}, {1, 2}, {1, 3}, {2, 4}, {3, 4}},
                           {{}, {"w x"}, {"w x"}, {}, {"r x"}},
                           {"4:x"}};

struct Present_r {
    bool compact, dom, dj;
};

TEST_F(DfaContext, PrepareBuildsAllThreeAndDeleteDropsThem)
{
    Lay(kDiamond);
    dfa_PrepareProcDUGraphContext(proc);
    EXPECT_TRUE(cfg_GetGraphState(graph, CFG_GRAPH_STATE_DOM));
    EXPECT_TRUE(cfg_GetGraphState(graph, CFG_GRAPH_STATE_DJ));
    EXPECT_TRUE(graph_GetGraphRec(graph)->flags & GRAPH_FLAG_COMPACT);
    // Construction inside the context leaves the context as it found it.
    dfa_ConstrDUGraphForProc(proc);
    EXPECT_EQ(Phis(), kDiamond.phis);
    EXPECT_TRUE(cfg_GetGraphState(graph, CFG_GRAPH_STATE_DOM));
    EXPECT_STREQ(dfa_CheckDUGraph(Dug()), "");
    dfa_DeleteProcDUGraphContext(proc);
    EXPECT_FALSE(cfg_GetGraphState(graph, CFG_GRAPH_STATE_DOM));
    EXPECT_FALSE(cfg_GetGraphState(graph, CFG_GRAPH_STATE_DJ));
    EXPECT_FALSE(graph_GetGraphRec(graph)->flags & GRAPH_FLAG_COMPACT);
    // Twice over: the context is made again from nothing.
    dfa_PrepareProcDUGraphContext(proc);
    dfa_PrepareProcDUGraphContext(proc);
    EXPECT_TRUE(cfg_GetGraphState(graph, CFG_GRAPH_STATE_DJ));
    dfa_DeleteProcDUGraphContext(proc);
    ExpectBalanced();
}

TEST_F(DfaContext, CheckedFormReportsAndAddsOnlyWhatIsMissing)
{
    Lay(kDiamond);
    int compact = -1, dom = -1, dj = -1;
    dfa_PrepareProcDUGraphContextWithChecks(proc, &compact, &dom, &dj);
    EXPECT_EQ(compact, 0);
    EXPECT_EQ(dom, 0);
    EXPECT_EQ(dj, 0);
    EXPECT_TRUE(cfg_GetGraphState(graph, CFG_GRAPH_STATE_DJ));
    dfa_PrepareProcDUGraphContextWithChecks(proc, &compact, &dom, &dj);
    EXPECT_EQ(compact + dom + dj, 3);
    EXPECT_TRUE(cfg_GetGraphState(graph, CFG_GRAPH_STATE_DOM));
    // Only the dominator tree missing: the DJ graph is made again over the new tree.
    cfg_ClearTree(graph, CFG_TREE_DOM);
    dfa_PrepareProcDUGraphContextWithChecks(proc, &compact, &dom, &dj);
    EXPECT_EQ(dom, 0);
    EXPECT_EQ(dj, 1);
    EXPECT_TRUE(cfg_GetGraphState(graph, CFG_GRAPH_STATE_DOM));
    EXPECT_TRUE(cfg_GetGraphState(graph, CFG_GRAPH_STATE_DJ));
    dfa_DeleteProcDUGraphContext(proc);
}

} // namespace
