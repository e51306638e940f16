// Node and edge sets with their edge information, reachability in the graph and inside a loop,
// and the walk past empty nodes.
#include <gtest/gtest.h>

#include "cfg/cfg_looptree.h"
#include "cfg/cfg_set.h"
#include "cfg/tests/cfg_graph_shapes.h"
#include "support/graph_utils.h"

namespace {

class CfgSetTest : public CfgShapeTest {};

TEST_F(CfgSetTest, EdgeSetsKeepOneEntryWithTheLastInformation)
{
    Shape s{"diamond", 4, {{0, 1}, {0, 2}, {1, 3}, {2, 3}}, 0, 3, {}};
    Lay(s);
    hash_Table_r* set = cfg_NewSet();
    cfg_EdgeInfo_t info;
    cfg_InitEdgeInfo(&info, 1);
    EXPECT_EQ(info.move, 0);
    EXPECT_EQ(info.keep, 0);
    EXPECT_EQ(info.back_out, 1);
    EXPECT_EQ(info.back_in, 1);
    void* e = EdgeTo(nodes[0], nodes[1]);
    cfg_IncludeEdgeIntoSet(set, e, &info);
    info = {1, 0, 0, 1};
    cfg_IncludeEdgeIntoSet(set, e, &info);
    EXPECT_EQ(hash_GetTableCount(set), 1u);
    EXPECT_EQ(hash_GetEntryIntVal(hash_FindRef(set, e)), 9);
    cfg_EdgeInfo_t back;
    cfg_UnPackEdgeInfo(9, &back);
    EXPECT_EQ(back.move, 1);
    EXPECT_EQ(back.keep, 0);
    EXPECT_EQ(back.back_out, 0);
    EXPECT_EQ(back.back_in, 1);
    cfg_DeleteSet(set);
    cfg_DeleteSetCheck(nullptr);
}

TEST_F(CfgSetTest, ReflectionsTakeOnlyRecordedCopies)
{
    Shape s{"chain", 3, {{0, 1}, {1, 2}}, 0, 2, {}};
    Lay(s);
    void* copy = graph_MakeNodeCopy(nodes[1]);
    hash_Table_r* set = cfg_NewSet();
    hash_AddRef(set, nodes[1], nullptr);
    hash_AddRef(set, nodes[0], nullptr);
    hash_Table_r* refl = cfg_MakeNodeSetReflection(set, nullptr);
    EXPECT_EQ(hash_GetTableCount(refl), 1u);
    EXPECT_NE(hash_FindRef(refl, copy), nullptr);
    hash_Table_r* dup = cfg_MakeNodeSetCopy(set);
    cfg_ExpandNodeSet(dup);
    EXPECT_EQ(hash_GetTableCount(dup), 3u);
    EXPECT_NE(hash_FindRef(dup, copy), nullptr);
    for (hash_Table_r* t : {set, refl, dup})
        cfg_DeleteSet(t);
}

TEST_F(CfgSetTest, ReachabilityWithAndWithoutBackEdgesAndInsideALoop)
{
    // Nested loops: outer 1..4 (back 4 -> 1), inner 2..3 (back 3 -> 2).
    Shape s{"nest", 6, {{0, 1}, {1, 2}, {2, 3}, {3, 2}, {3, 4}, {4, 1}, {4, 5}}, 0, 5, {}};
    Lay(s);
    cfa_MakeLoopTreeHavlak(graph);
    struct Case {
        int a, b, dir, noBack, want;
    };
    const Case cases[] = {
        {3, 3, 0, 1, 1}, {5, 0, 0, 0, 1}, {4, 0, 0, 1, 1}, {1, 4, 0, 0, 1}, {1, 4, 0, 1, 0},
        {2, 3, 0, 1, 0}, {0, 5, 1, 0, 1}, {3, 1, 1, 1, 0}, {1, 3, 1, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cfg_IsNodeReachable(nodes[c.a], nodes[c.b], c.dir, c.noBack), c.want)
            << c.a << " from " << c.b << " dir " << c.dir;
    void* inner = cfg_GetNodeLoop(nodes[2]);
    void* outer = cfg_GetNodeLoop(nodes[1]);
    EXPECT_EQ(cfg_IsNodeReachableInLoop(nodes[3], nodes[2], 0, inner), 1);
    EXPECT_EQ(cfg_IsNodeReachableInLoop(nodes[4], nodes[1], 0, outer), 1);
    EXPECT_EQ(cfg_IsNodeReachableInLoop(nodes[4], nodes[0], 0, outer), 0); // 0 lies outside
    unsigned m = graph_NewMarker(graph);
    cfg_MarkReachableNodes(nodes[3], GRAPH_DIR_SUCC, m, 0);
    std::vector<bool> marked;
    for (void* n : nodes)
        marked.push_back(graph_IsNodeMarked(n, m));
    EXPECT_EQ(marked, (std::vector<bool>{false, false, false, true, true, true}));
    graph_FreeMarker(graph, m);
    EXPECT_EQ(cfg_GetNodeSuccsNumber(nodes[3]), 2);
    EXPECT_EQ(cfg_GetNodeEdgesNumber(nodes[2], GRAPH_DIR_PRED), 2);
    EXPECT_EQ(cfg_GetEdgeOwnNumber(EdgeTo(nodes[0], nodes[1])), graph_GetEdgeNum(EdgeTo(nodes[0], nodes[1])));
}

TEST_F(CfgSetTest, WalkPastEmptyNodes)
{
    Diamond d = BuildDiamond();
    void* last = nullptr;
    EXPECT_EQ(cfg_FindNonEmptySucc2(d.e_else, &last), d.join);
    EXPECT_EQ(last, d.e_else_join);
    EXPECT_EQ(cfg_FindNonEmptySucc2(d.e_then, &last), d.then_);
    EXPECT_EQ(last, d.e_then);
}

} // namespace
