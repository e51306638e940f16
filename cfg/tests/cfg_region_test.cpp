// Region exits found from a head over shapes with region breaks, loops and shared targets;
// hyper-node conversion; and the switch queries on wuq switches and irv7n case numbers.
#include <gtest/gtest.h>

#include <vector>

#include "cfg/cfg_region.h"
#include "cfg/tests/cfg_graph_shapes.h"
#include "irv7n/metair_level.h"
#include "wuq/wuq_oper.h"

namespace {

class CfgRegionTest : public CfgShapeTest {
protected:
    // The nodes (or the edges as source*100+target) of a found list, which is freed.
    std::vector<int> Found(list_Unit_r* l, bool edges)
    {
        std::vector<int> v;
        if (l == nullptr) return v;
        for (list_Unit_r* u = list_First(l); u != nullptr; u = u->next) {
            void* x = list_GetRef(u);
            v.push_back(edges ? Index(cfg_GetEdgeSource(x)) * 100 + Index(cfg_GetEdgeTarget(x)) : Index(x));
        }
        list_DeleteDir(l, 0);
        return v;
    }
};

TEST_F(CfgRegionTest, ExitsOfARegionFromItsHead)
{
    struct Case {
        Shape shape;
        std::vector<std::pair<int, int>> breaks;
        int head;
        std::vector<int> edges; // latest found first
        std::vector<int> nodes;
    };
    const Case cases[] = {
        // Every edge of the head breaks: exactly those edges, and the head alone.
        {{"all break", 4, {{0, 1}, {0, 2}, {0, 3}}, 0, 3, {}}, {{0, 1}, {0, 2}, {0, 3}}, 0, {1, 2, 3}, {0}},
        // A loop among non-break edges is walked once; the break edges of 2 follow those of 1.
        {{"loop", 5, {{0, 1}, {1, 2}, {2, 1}, {2, 3}, {1, 4}}, 0, 4, {}},
         {{2, 3}, {1, 4}},
         0,
         {203, 104},
         {1, 2}},
        // No break at all: nothing.
        {{"none", 3, {{0, 1}, {1, 2}}, 0, 2, {}}, {}, 0, {}, {}},
        // The walk stops at a break: what lies behind it is not the region's.
        {{"behind", 4, {{0, 1}, {1, 2}, {2, 3}}, 0, 3, {}}, {{0, 1}, {2, 3}}, 0, {1}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape.name);
        Lay(c.shape);
        for (auto [a, b] : c.breaks)
            cfg_SetEdgeFlag(EdgeTo(nodes[a], nodes[b]), CFG_EDGE_FLAG_REGION_BREAK, 1);
        EXPECT_EQ(Found(cfg_FindRegionExits(nodes[c.head], 1), true), c.edges);
        EXPECT_EQ(Found(cfg_FindRegionExits(nodes[c.head], 0), false), c.nodes);
        EXPECT_TRUE(graph_IsAllMarkersFree(graph));
    }
}

TEST_F(CfgRegionTest, HyperNodeTakesOnlySimpleAndTwoWayEdges)
{
    Lay({"fan", 2, {}, 0, 1, {}});
    const std::pair<cfg_EdgeType_t, cfg_EdgeType_t> kinds[] = {
        {CFG_EDGE_RETURN, CFG_EDGE_RETURN}, {CFG_EDGE_SIMPLE, CFG_EDGE_HYPER}, {CFG_EDGE_SWITCH, CFG_EDGE_SWITCH},
        {CFG_EDGE_IF, CFG_EDGE_HYPER},      {CFG_EDGE_UCF, CFG_EDGE_UCF},     {CFG_EDGE_TMP, CFG_EDGE_TMP},
    };
    std::vector<void*> edges;
    for (auto [from, to] : kinds)
        edges.push_back(Edge(nodes[0], nodes[1], from));
    EXPECT_EQ(cfg_ConvNodeToHyperNode(nodes[0]), nodes[0]);
    EXPECT_EQ(cfg_GetNodeType(nodes[0]), CFG_NODE_HYPER);
    for (size_t i = 0; i < edges.size(); i++)
        EXPECT_EQ(cfg_GetEdgeType(edges[i]), kinds[i].second) << kinds[i].first;
}

TEST_F(CfgRegionTest, SwitchContentByNodeKindAndAlternatives)
{
    Lay({"one", 2, {}, 0, 1, {}});
    struct Case {
        cfg_NodeType_t kind;
        unsigned alts;
        bool contains;
    };
    const Case cases[] = {
        {CFG_NODE_SWITCH, 0, true}, {CFG_NODE_SWITCH, 3, true}, {CFG_NODE_HYPER, 0, false},
        {CFG_NODE_HYPER, 2, true},  {CFG_NODE_SIMPLE, 3, false}, {CFG_NODE_TMP, 3, false},
    };
    for (const Case& c : cases) {
        cfg_SetNodeType(nodes[0], c.kind);
        cfg_SetNodeSwitchAltsNum(nodes[0], c.alts);
        EXPECT_EQ(cfg_IsNodeContainsSwitch(nodes[0]) != 0, c.contains) << c.kind << " " << c.alts;
    }
}

TEST_F(CfgRegionTest, WuqSwitchDefaultConstantsAndAlternatives)
{
    auto* l1 = Label();
    auto* l2 = Label();
    auto* l3 = Label();
    wuq_Oper_r* sw = Switch({{1, l1}, {2, l2}, {3, l1}}, l3);
    Lay({"switch", 4, {}, 0, 3, {}});
    cfg_SetNodeType(nodes[0], CFG_NODE_SWITCH);
    std::vector<void*> edges;
    int k = 0;
    for (wuq_LabelEntry_r* u = wuq_GetOperLabelList(sw); u != nullptr; u = u->next, k++) {
        void* e = Edge(nodes[0], nodes[u->label == l1 ? 1 : u->label == l2 ? 2 : 3], CFG_EDGE_SWITCH, u);
        edges.push_back(e);
        EXPECT_EQ(cfg_GetEdgeSwitchConst(e), u->case_value);
        EXPECT_EQ(cfg_IsEdgeSwitchDefault(e) != 0, u->case_value == nullptr);
    }
    ASSERT_EQ(k, 4);
    EXPECT_EQ(cfg_GetSwitchDeafultEdge(nodes[0]), EdgeTo(nodes[0], nodes[3]));
    // Two cases lead to 1: three distinct targets.
    EXPECT_EQ(cfg_GetSwitchAlterNumber(nodes[0]), 3);
    EXPECT_TRUE(cfg_IsNodeSwitchAlt(nodes[1]));
    EXPECT_FALSE(cfg_IsNodeSwitchAlt(nodes[0]));
    cfg_SetEdgeType(EdgeTo(nodes[0], nodes[2]), CFG_EDGE_SIMPLE);
    EXPECT_FALSE(cfg_IsNodeSwitchAlt(nodes[2]));
}

TEST_F(CfgRegionTest, Irv7nDefaultIsCaseNumber1024)
{
    Lay({"two", 3, {}, 0, 2, {}});
    void* a = Edge(nodes[0], nodes[1], CFG_EDGE_SWITCH);
    void* d = Edge(nodes[0], nodes[2], CFG_EDGE_SWITCH);
    cfg_SetEdgeSwitchNum(a, 7);
    cfg_SetEdgeSwitchNum(d, CFG_EDGE_SWITCH_DEFAULT);
    metair_IRType = VUSKO_IR_TYPE_IRV7N;
    EXPECT_FALSE(cfg_IsEdgeSwitchDefault(a));
    EXPECT_TRUE(cfg_IsEdgeSwitchDefault(d));
    EXPECT_EQ(cfg_GetSwitchDeafultEdge(nodes[0]), d);
    cfg_SetEdgeSwitchNum(d, 0);
    EXPECT_EQ(cfg_GetSwitchDeafultEdge(nodes[0]), nullptr);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(cfg_GetEdgeSwitchConst(a), "cfg_GetEdgeSwitchConst: wuq only");
    metair_IRType = VUSKO_IR_TYPE_WUQ;
}

} // namespace
