// Node numberings and orders over the shapes: reverse post-order and topological lists that
// every node follows its forward predecessors in, and numberings that can be turned on twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "cfg/cfg_looptree.h"
#include "cfg/cfg_order.h"
#include "cfg/tests/cfg_graph_shapes.h"

namespace {

class CfgOrderTest : public CfgShapeTest {};

TEST_F(CfgOrderTest, OrdersPutEveryNodeAfterItsForwardPredecessors)
{
    // Nested loops with a diamond in the inner body: 0 -> 1 -> 2 -> {3, 4} -> 5 -> 2 (back),
    // 5 -> 6 -> 1 (back), 6 -> 7.
    Shape s{"nest", 8, {{0, 1}, {1, 2}, {2, 3}, {2, 4}, {3, 5}, {4, 5}, {5, 2}, {5, 6}, {6, 1}, {6, 7}},
            0, 7, {}};
    Lay(s);
    cfa_MakeLoopTreeHavlak(graph);
    std::vector<int> rpo = Take(cfg_MakeGraphNodesRPOList(graph));
    std::vector<int> order = Take(cfg_MakeGraphNodesOrderList(graph));
    ASSERT_EQ(rpo.size(), 8u);
    ASSERT_EQ(order.size(), 8u);
    EXPECT_EQ(rpo.front(), 0);
    EXPECT_EQ(order.back(), 0);
    auto pos = [](const std::vector<int>& v, int x) {
        return std::find(v.begin(), v.end(), x) - v.begin();
    };
    for (auto [a, b] : s.edges) {
        if (cfg_IsEdgeBack(EdgeTo(nodes[a], nodes[b]))) continue;
        EXPECT_LT(pos(rpo, a), pos(rpo, b)) << a << "->" << b;
        EXPECT_GT(pos(order, a), pos(order, b)) << a << "->" << b;
    }
    // Successor lists read newest first, so the walk takes 4 before 3.
    EXPECT_EQ(rpo, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(order, (std::vector<int>{7, 6, 5, 3, 4, 2, 1, 0}));

    // The incremental walk hands each node out once, after its forward predecessors.
    unsigned mark = graph_NewMarker(graph);
    std::vector<int> walked;
    for (list_Unit_r* u = cfg_FirstRPOUnit(graph, mark); u != nullptr; u = cfg_NextRPOUnit(u, mark))
        walked.push_back(Index(list_GetRef(u)));
    graph_FreeMarker(graph, mark);
    ASSERT_EQ(walked.size(), 8u);
    EXPECT_EQ(walked.front(), 0);
    for (auto [a, b] : s.edges) {
        if (cfg_IsEdgeBack(EdgeTo(nodes[a], nodes[b]))) continue;
        EXPECT_LT(pos(walked, a), pos(walked, b)) << a << "->" << b;
    }
}

TEST_F(CfgOrderTest, NumberingsCountWhatTheyReachAndCanBeTurnedOnTwice)
{
    Shape s{"unreachable", 4, {{0, 1}, {1, 3}, {2, 1}}, 0, 3, {}};
    Lay(s);
    EXPECT_EQ(cfg_BaseNumbering(graph, GRAPH_DIR_SUCC, 10), 3);
    EXPECT_EQ(cfg_BaseNumbering(graph, GRAPH_DIR_PRED, 0), 4);
    EXPECT_EQ(cfg_EnableRPONumbering(graph, GRAPH_DIR_SUCC, 0), 3);
    EXPECT_EQ(cfg_EnableRPONumbering(graph, GRAPH_DIR_SUCC, 0), 3);
    EXPECT_EQ(graph_GetNodeByCompactNumber(graph, 0), nodes[0]);
    EXPECT_EQ(graph_GetNodeByCompactNumber(graph, 2), nodes[3]);
    graph_DisableCompactNumbering(graph);
}

} // namespace
