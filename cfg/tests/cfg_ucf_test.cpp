// UCF edges: the phase gives every global-entry node one edge from the start with what enters it
// from outside, once per procedure, keeps the start's real successor first, breaks regions at
// the new edges, and takes the reducible mark from the loops entered that way.
#include <gtest/gtest.h>

#include "cfg/cfg_looptree.h"
#include "cfg/cfg_ucf.h"
#include "cfg/cfo_phases.h"
#include "cfg/tests/cfg_graph_shapes.h"
#include "support/scr.h"

namespace {

class CfgUcfTest : public CfgShapeTest {
protected:
    void* outer = nullptr; // headed by 1, latch 4
    void* inner = nullptr; // headed by 2, latch 3

    // 0 -> 1 -> 2 -> 3 -> 2, 3 -> 4 -> 1, 4 -> 5 (stop); global entries at the given nodes.
    void LayNest(std::initializer_list<int> entries)
    {
        Lay({"nest", 6, {{0, 1}, {1, 2}, {2, 3}, {3, 2}, {3, 4}, {4, 1}, {4, 5}}, 0, 5, {}});
        cfa_MakeLoopTreeHavlak(graph);
        outer = cfg_GetNodeLoop(nodes[1]);
        inner = cfg_GetNodeLoop(nodes[2]);
        SetProcState(CFG_PROC_STATE_GLOBAL_ENTRIES, entries.size() != 0);
        SetProcState(CFG_PROC_STATE_UCF_EDGES, 0);
        for (int n : entries)
            cfg_SetNodeFlag(nodes[(size_t)n], CFG_NODE_FLAG_GLOBAL_ENTRY, 1);
    }
    int UcfEdgesTo(int n) const
    {
        int count = 0;
        for (void* e : Succs(nodes[0]))
            count += cfg_GetEdgeTarget(e) == nodes[(size_t)n] && cfg_GetEdgeType(e) == CFG_EDGE_UCF;
        return count;
    }
};

// Where the entry lies decides which loops stay reducible.
TEST_F(CfgUcfTest, LoopsEnteredFromOutsideLoseTheirReducibleMark)
{
    struct Case {
        int entry;
        unsigned outer_reducible, inner_reducible;
    };
    const Case cases[] = {
        {2, 0, 1}, // the inner loop's head: only the loops around it
        {3, 0, 0}, // inside the inner body: it and every loop around it
        {5, 1, 1}, // behind the loops
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        LayNest({c.entry});
        void* first = cfg_GetNodeFirstSucc(nodes[0]);
        cfo_AddUCFEdges(graph, nullptr);
        EXPECT_EQ(UcfEdgesTo(c.entry), 1);
        EXPECT_EQ(cfg_GetNodeFirstSucc(nodes[0]), first);
        EXPECT_EQ(cfg_IsLoopReducible(outer), c.outer_reducible);
        EXPECT_EQ(cfg_IsLoopReducible(inner), c.inner_reducible);
        EXPECT_TRUE(wuq_GetProcState(proc, CFG_PROC_STATE_UCF_EDGES));
        EXPECT_FALSE(cfg_GetEdgeFlag(first, CFG_EDGE_FLAG_REGION_BREAK));
    }
}

// The counter of the new edge is what the node executes beyond what its predecessors bring.
TEST_F(CfgUcfTest, EdgeCounterIsWhatEntersFromOutside)
{
    struct Case {
        double node, pred, want;
    };
    const Case cases[] = {
        {10.0, 4.0, 6.0},
        {10.0, 12.0, 0.0}, // the predecessors bring more: nothing from outside
        {10.0, -1.0, -1.0}, // an unknown predecessor: unknown, not the node's count plus one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pred);
        Lay({"line", 4, {{0, 1}, {1, 2}, {2, 3}}, 0, 3, {}});
        SetProcState(CFG_PROC_STATE_GLOBAL_ENTRIES, 1);
        SetProcState(CFG_PROC_STATE_UCF_EDGES, 0);
        cfg_SetNodeFlag(nodes[2], CFG_NODE_FLAG_GLOBAL_ENTRY, 1);
        cfg_SetNodeCounter(nodes[2], c.node);
        cfg_SetEdgeCounter(EdgeTo(nodes[1], nodes[2]), c.pred);
        cfo_AddUCFEdges(graph, nullptr);
        void* e = EdgeTo(nodes[0], nodes[2]);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(cfg_GetEdgeCounter(e), c.want);
        EXPECT_EQ(cfg_GetEdgeProb(e), 0.0);
    }
}

TEST_F(CfgUcfTest, OncePerProcedureAndOnlyWhereMissing)
{
    // Without global entries only the state bit is set.
    LayNest({});
    cfg_SetNodeFlag(nodes[3], CFG_NODE_FLAG_GLOBAL_ENTRY, 1);
    cfo_AddUCFEdges(graph, nullptr);
    EXPECT_EQ(UcfEdgesTo(3), 0);
    EXPECT_TRUE(wuq_GetProcState(proc, CFG_PROC_STATE_UCF_EDGES));

    // A second call does nothing, whatever the option says meanwhile.
    LayNest({3});
    scr_SetBoolOption("no_ucf_edges", 1);
    cfo_AddUCFEdges(graph, nullptr);
    EXPECT_EQ(UcfEdgesTo(3), 0);
    scr_SetBoolOption("no_ucf_edges", 0);
    cfo_AddUCFEdges(graph, nullptr);
    EXPECT_EQ(UcfEdgesTo(3), 0);

    // A node the start already reaches gets no second edge; with regions valid every edge from
    // the start but the first breaks them.
    LayNest({1, 3, 5});
    SetProcState(CFG_PROC_STATE_REGIONS, 1);
    cfo_AddUCFEdges(graph, nullptr);
    SetProcState(CFG_PROC_STATE_REGIONS, 0);
    EXPECT_EQ(UcfEdgesTo(1), 0);
    EXPECT_EQ(Succs(nodes[0]).size(), 3u);
    EXPECT_EQ(UcfEdgesTo(3), 1);
    EXPECT_EQ(UcfEdgesTo(5), 1);
    std::vector<void*> succs = Succs(nodes[0]);
    EXPECT_EQ(cfg_GetEdgeTarget(succs[0]), nodes[1]);
    EXPECT_FALSE(cfg_GetEdgeFlag(succs[0], CFG_EDGE_FLAG_REGION_BREAK));
    EXPECT_TRUE(cfg_GetEdgeFlag(succs[1], CFG_EDGE_FLAG_REGION_BREAK));
    EXPECT_TRUE(cfg_GetEdgeFlag(succs[2], CFG_EDGE_FLAG_REGION_BREAK));

    cfg_DeleteUCFEdge(EdgeTo(nodes[0], nodes[5]), nullptr);
    EXPECT_EQ(UcfEdgesTo(5), 0);
    EXPECT_EQ(Preds(nodes[5]).size(), 1u);
}

} // namespace
