// Graph walks: visiting and callback order, stops, markers, filters, the topological walk,
// depth-first numbering, sorting by a numbering, reachability vectors, and a million-node chain.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/graph_walk.h"
#include "support/tests/graph_test_util.h"

namespace {

// What the callbacks saw, as id strings.
std::string g_pre;
std::string g_post;
int g_stopPreAt = -1;
int g_stopPostAt = -1;
int g_rejectInto = -1;

void* RecordPre(void* node, graph_WalkInfo_t* info)
{
    g_pre = TestJoin(g_pre, TestId(node));
    if (TestId(node) == g_stopPreAt) info->stop = 1;
    return node;
}

void* RecordPost(void* node, graph_WalkInfo_t* info)
{
    g_post = TestJoin(g_post, TestId(node));
    if (TestId(node) == g_stopPostAt) info->stop = 1;
    return node;
}

unsigned AcceptNotInto(void* edge)
{
    return TestId(graph_GetEdgeNode(edge, GRAPH_DIR_SUCC)) != g_rejectInto;
}

// The successor list of `from` in the space becomes `to` in that order.
void Succs(const std::vector<void*>& n, int from, std::vector<int> to, int space = 0)
{
    for (size_t k = to.size(); k-- > 0;)
        TestEdge(n[from], n[to[k]], space);
}

// A procedure's control flow in space 0 and a second kind of edge in space 1:
//   0 -> 1; 1 -> 2, 5; 2 -> 3; 3 -> 4; 4 -> 3 (loop), 6; 5 -> 6; 6 -> 7; 8 -> 6 (8 unreachable)
//   space 1: 0 -> 8; 8 -> 5
class WalkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g = TestNewGraph(2);
        for (int i = 0; i < 9; i++)
            n.push_back(TestNode(g, i));
        Succs(n, 0, {1});
        Succs(n, 1, {2, 5});
        Succs(n, 2, {3});
        Succs(n, 3, {4});
        Succs(n, 4, {3, 6});
        Succs(n, 5, {6});
        Succs(n, 6, {7});
        Succs(n, 8, {6});
        Succs(n, 0, {8}, 1);
        Succs(n, 8, {5}, 1);
        g_pre.clear();
        g_post.clear();
        g_stopPreAt = g_stopPostAt = g_rejectInto = -1;
    }
    void TearDown() override
    {
        EXPECT_EQ(graph_IsAllMarkersFree(g), 1u);
        graph_DeleteGraph(g);
    }

    std::string Marked(unsigned marker)
    {
        std::string s;
        for (void* x : n)
            if (graph_IsNodeMarked(x, marker)) s = TestJoin(s, TestId(x));
        return s;
    }

    std::string Numbers(graph_Numbering_t numbering)
    {
        std::string s;
        for (void* x : n)
            s = TestJoin(s, graph_GetNodeNumber(x, numbering));
        return s;
    }

    void* g = nullptr;
    std::vector<void*> n;
};

struct WalkCase {
    const char* name;
    int space; // -1: graph_Walk over every space
    graph_WalkType_t type;
    int rejectInto;
    const char* pre;
    const char* post;
};

TEST_F(WalkTest, VisitOrdersFollowTheListsSpaceBySpace)
{
    const WalkCase cases[] = {
        {"space 0", 0, GRAPH_WALK_DEPTH_FIRST, -1, "0,1,2,3,4,6,7,5", "7,6,4,3,2,5,1,0"},
        {"space 1", 1, GRAPH_WALK_DEPTH_FIRST, -1, "0,8,5", "5,8,0"},
        {"every space", -1, GRAPH_WALK_DEPTH_FIRST, -1, "0,1,2,3,4,6,7,5,8", "7,6,4,3,2,5,1,8,0"},
        {"filtered", -1, GRAPH_WALK_DEPTH_FIRST, 2, "0,1,5,6,7,8", "7,6,5,1,8,0"},
        {"filtered space 0", 0, GRAPH_WALK_DEPTH_FIRST, 2, "0,1,5,6,7", "7,6,5,1,0"},
        // 3 waits for the loop edge and 6 for 4: neither is ever entered; 5 waits for 8's edge.
        {"topological space 0", 0, GRAPH_WALK_TOPOLOGICAL, -1, "0,1,2,5", "2,5,1,0"},
        {"topological", -1, GRAPH_WALK_TOPOLOGICAL, -1, "0,1,2,8,5", "2,1,5,8,0"},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        g_pre.clear();
        g_post.clear();
        g_rejectInto = c.rejectInto;
        graph_EdgeFilter_t filter = c.rejectInto >= 0 ? AcceptNotInto : nullptr;
        void* result = c.space < 0
                           ? graph_Walk(n[0], GRAPH_DIR_SUCC, GRAPH_NO_MARKER, c.type, RecordPre,
                                        RecordPost, filter)
                           : graph_WalkInSpace(n[0], GRAPH_DIR_SUCC, c.space, GRAPH_NO_MARKER,
                                               c.type, RecordPre, RecordPost, filter);
        EXPECT_EQ(g_pre, c.pre);
        EXPECT_EQ(g_post, c.post);
        EXPECT_EQ(result, n[0]); // the last post-visit
        EXPECT_EQ(graph_IsAllMarkersFree(g), 1u);
    }
}

TEST_F(WalkTest, StopEndsTheWalkAndSkipsPendingPostVisits)
{
    g_stopPreAt = 0;
    EXPECT_EQ(graph_WalkInSpace(n[0], GRAPH_DIR_SUCC, 0, GRAPH_NO_MARKER, GRAPH_WALK_DEPTH_FIRST,
                                RecordPre, RecordPost, nullptr),
              n[0]);
    EXPECT_EQ(g_pre, "0");
    EXPECT_EQ(g_post, "");

    g_pre.clear();
    g_stopPreAt = -1;
    g_stopPostAt = 3;
    EXPECT_EQ(graph_Walk(n[0], GRAPH_DIR_SUCC, GRAPH_NO_MARKER, GRAPH_WALK_DEPTH_FIRST, RecordPre,
                         RecordPost, nullptr),
              n[3]);
    EXPECT_EQ(g_pre, "0,1,2,3,4,6,7");
    EXPECT_EQ(g_post, "7,6,4,3");

    g_pre.clear();
    g_post.clear();
    g_stopPostAt = -1;
    g_stopPreAt = 2;
    EXPECT_EQ(graph_Walk(n[0], GRAPH_DIR_SUCC, GRAPH_NO_MARKER, GRAPH_WALK_TOPOLOGICAL, RecordPre,
                         RecordPost, nullptr),
              n[2]);
    EXPECT_EQ(g_pre, "0,1,2");
    EXPECT_EQ(g_post, "");
}

TEST_F(WalkTest, CallersMarkerStaysOnReachedNodesAndFollowedEdges)
{
    unsigned m = graph_NewMarker(g);
    g_rejectInto = 2;
    graph_WalkInSpace(n[0], GRAPH_DIR_SUCC, 0, m, GRAPH_WALK_DEPTH_FIRST, RecordPre, nullptr,
                      AcceptNotInto);
    EXPECT_EQ(Marked(m), "0,1,5,6,7");
    // Followed edges are marked, rejected ones and those of unreached nodes are not.
    EXPECT_TRUE(graph_IsEdgeMarked(graph_FindEdge(n[5], n[6], GRAPH_DIR_SUCC), m));
    EXPECT_FALSE(graph_IsEdgeMarked(graph_FindEdge(n[1], n[2], GRAPH_DIR_SUCC), m));
    EXPECT_FALSE(graph_IsEdgeMarked(graph_FindEdge(n[8], n[6], GRAPH_DIR_SUCC), m));
    graph_FreeMarker(g, m);

    // The marking walk (no callbacks, no filter): the loop edge back into 3 and the second edge
    // into 6 are marked although their far ends were already reached.
    m = graph_NewMarker(g);
    EXPECT_EQ(graph_WalkInSpace(n[0], GRAPH_DIR_SUCC, 0, m, GRAPH_WALK_DEPTH_FIRST, nullptr,
                                nullptr, nullptr),
              nullptr);
    EXPECT_EQ(Marked(m), "0,1,2,3,4,5,6,7");
    EXPECT_TRUE(graph_IsEdgeMarked(graph_FindEdge(n[4], n[3], GRAPH_DIR_SUCC), m));
    EXPECT_TRUE(graph_IsEdgeMarked(graph_FindEdge(n[5], n[6], GRAPH_DIR_SUCC), m));
    EXPECT_FALSE(graph_IsEdgeMarked(graph_FindEdge(n[8], n[6], GRAPH_DIR_SUCC), m));
    graph_FreeMarker(g, m);
}

TEST_F(WalkTest, MarkReachableNodesByPattern)
{
    struct Case {
        int start;
        graph_Dir_t dir;
        unsigned pattern;
        int rejectInto;
        const char* marked;
    } cases[] = {
        {0, GRAPH_DIR_SUCC, 1u, -1, "0,1,2,3,4,5,6,7"},
        {0, GRAPH_DIR_SUCC, 2u, -1, "0,5,8"},
        {0, GRAPH_DIR_SUCC, GRAPH_ALL_SPACES, -1, "0,1,2,3,4,5,6,7,8"},
        {0, GRAPH_DIR_SUCC, GRAPH_ALL_SPACES, 2, "0,1,5,6,7,8"},
        {6, GRAPH_DIR_PRED, 1u, -1, "0,1,2,3,4,5,6,8"},
        {5, GRAPH_DIR_PRED, GRAPH_ALL_SPACES, -1, "0,1,5,8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marked);
        g_rejectInto = c.rejectInto;
        unsigned m = graph_NewMarker(g);
        EXPECT_EQ(graph_MarkReachableNodesByPattern(n[c.start], c.dir, c.pattern, m,
                                                    c.rejectInto >= 0 ? AcceptNotInto : nullptr),
                  n[c.start]);
        EXPECT_EQ(Marked(m), c.marked);
        graph_FreeMarker(g, m);
    }
}

TEST_F(WalkTest, BackwardWalkAlongPredecessors)
{
    // 7's predecessors: 6; 6's list runs newest first: 8, 5, 4.
    graph_WalkInSpace(n[7], GRAPH_DIR_PRED, 0, GRAPH_NO_MARKER, GRAPH_WALK_DEPTH_FIRST, RecordPre,
                      RecordPost, nullptr);
    EXPECT_EQ(g_pre, "7,6,8,5,1,0,4,3,2");
    EXPECT_EQ(g_post, "8,0,1,5,2,3,4,6,7");
}

TEST(WalkTopologicalTest, DiamondAndLoop)
{
    void* g = TestNewGraph(1);
    void* s = TestNode(g, 0);
    void* a = TestNode(g, 1);
    void* b = TestNode(g, 2);
    void* t = TestNode(g, 3);
    TestEdge(a, t);
    TestEdge(b, t);
    TestEdge(s, b);
    TestEdge(s, a);
    g_pre.clear();
    g_post.clear();
    g_stopPreAt = g_stopPostAt = -1;
    graph_WalkInSpace(s, GRAPH_DIR_SUCC, 0, GRAPH_NO_MARKER, GRAPH_WALK_TOPOLOGICAL, RecordPre,
                      RecordPost, nullptr);
    EXPECT_EQ(g_pre, "0,1,2,3");
    EXPECT_EQ(g_post, "1,3,2,0");
    graph_DeleteGraph(g);

    // s -> a, a -> b, b -> a: a waits for b and b for a.
    g = TestNewGraph(1);
    s = TestNode(g, 0);
    a = TestNode(g, 1);
    b = TestNode(g, 2);
    TestEdge(s, a);
    TestEdge(a, b);
    TestEdge(b, a);
    g_pre.clear();
    g_post.clear();
    graph_Walk(s, GRAPH_DIR_SUCC, GRAPH_NO_MARKER, GRAPH_WALK_TOPOLOGICAL, RecordPre, RecordPost,
               nullptr);
    EXPECT_EQ(g_pre, "0");
    EXPECT_EQ(g_post, "0");
    graph_DeleteGraph(g);
}

// ---- Depth-first numbering and sorting ---------------------------------------------------------

TEST_F(WalkTest, BaseNumberingGivesPreOrderAndReversePostOrder)
{
    struct Case {
        int base;
        int result;
        const char* pre;
        const char* rpo;
    } cases[] = {
        {0, 8, "0,1,2,3,4,7,5,6,-1", "0,1,3,4,5,2,6,7,-1"},
        {-1, 8, "0,1,2,3,4,7,5,6,-1", "0,1,3,4,5,2,6,7,-1"},
        {10, 18, "10,11,12,13,14,17,15,16,-1", "10,11,13,14,15,12,16,17,-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        EXPECT_EQ(graph_BaseNumberingInSpace(g, n[0], GRAPH_DIR_SUCC, 0, c.base), c.result);
        EXPECT_EQ(Numbers(GRAPH_NUM_PREORDER), c.pre);
        EXPECT_EQ(Numbers(GRAPH_NUM_RPO), c.rpo);
    }
    // Space 1 from 0 reaches 8 and 5 only; the earlier numbers are cleared.
    EXPECT_EQ(graph_BaseNumberingInSpace(g, n[0], GRAPH_DIR_SUCC, 1, 0), 3);
    EXPECT_EQ(Numbers(GRAPH_NUM_PREORDER), "0,-1,-1,-1,-1,2,-1,-1,1");
    EXPECT_EQ(Numbers(GRAPH_NUM_RPO), "0,-1,-1,-1,-1,2,-1,-1,1");
    // Backwards from 7: the walk of BackwardWalkAlongPredecessors.
    EXPECT_EQ(graph_BaseNumberingInSpace(g, n[7], GRAPH_DIR_PRED, 0, 0), 9);
    EXPECT_EQ(Numbers(GRAPH_NUM_PREORDER), "5,4,8,7,6,3,1,0,2");
    EXPECT_EQ(Numbers(GRAPH_NUM_RPO), "7,6,4,3,2,5,1,0,8");
    EXPECT_EQ(Numbers(GRAPH_NUM_CLIENT), "-1,-1,-1,-1,-1,-1,-1,-1,-1");
}

TEST(WalkNumberingTest, ChainAndIrreducibleLoop)
{
    void* g = TestNewGraph(1);
    void* s = TestNode(g, 0);
    void* a = TestNode(g, 1);
    void* b = TestNode(g, 2);
    TestEdge(a, b);
    TestEdge(s, a);
    EXPECT_EQ(graph_BaseNumberingInSpace(g, s, GRAPH_DIR_SUCC, 0, 5), 8);
    for (void* x : {s, a, b}) {
        EXPECT_EQ(graph_GetNodeNumber(x, GRAPH_NUM_PREORDER), 5 + TestId(x));
        EXPECT_EQ(graph_GetNodeNumber(x, GRAPH_NUM_RPO), 5 + TestId(x));
    }
    // An irreducible loop: a and b are both entered from s and from each other.
    TestEdge(b, a);
    TestEdge(s, b); // s: b, a
    EXPECT_EQ(graph_BaseNumberingInSpace(g, s, GRAPH_DIR_SUCC, 0, 0), 3);
    EXPECT_EQ(graph_GetNodeNumber(b, GRAPH_NUM_PREORDER), 1);
    EXPECT_EQ(graph_GetNodeNumber(a, GRAPH_NUM_PREORDER), 2);
    EXPECT_EQ(graph_GetNodeNumber(b, GRAPH_NUM_RPO), 1);
    EXPECT_EQ(graph_GetNodeNumber(a, GRAPH_NUM_RPO), 2);
    graph_DeleteGraph(g);
}

TEST(WalkNumberingDeathTest, ReachingMoreNodesThanTheGraphHoldsIsAnInternalError)
{
    // The one node of g leads into two nodes of another graph.
    void* g = TestNewGraph(1);
    void* other = TestNewGraph(1);
    void* s = TestNode(g, 0);
    void* a = TestNode(other, 1);
    void* b = TestNode(other, 2);
    TestEdge(s, a);
    TestEdge(a, b);
    EXPECT_EXIT(graph_BaseNumberingInSpace(g, s, GRAPH_DIR_SUCC, 0, 0), testing::ExitedWithCode(1),
                "internal compiler error: walk reached nodes of another graph");
    graph_DeleteGraph(g);
    graph_DeleteGraph(other);
}

TEST_F(WalkTest, SortNodesByNumberPutsUnnumberedLast)
{
    graph_BaseNumberingInSpace(g, n[0], GRAPH_DIR_SUCC, 0, 0);
    EXPECT_EQ(graph_SortNodesByNumber(g, GRAPH_NUM_RPO, GRAPH_LIST_FORWARD), g);
    EXPECT_EQ(TestNodes(g), "0,1,5,2,3,4,6,7,8");
    TestCheckGraph(g);
    graph_SortNodesByNumber(g, GRAPH_NUM_RPO, GRAPH_LIST_BACKWARD);
    EXPECT_EQ(TestNodes(g), "8,7,6,4,3,2,5,1,0");
    TestCheckGraph(g);
    graph_SortNodesByNumber(g, GRAPH_NUM_PREORDER, GRAPH_LIST_FORWARD);
    EXPECT_EQ(TestNodes(g), "0,1,2,3,4,6,7,5,8");
    TestCheckGraph(g);
}

TEST(WalkSortDeathTest, NodeCountDisagreeingWithTheListIsAnInternalError)
{
    void* g = TestNewGraph(1);
    TestNode(g, 0);
    TestNode(g, 1);
    graph_GetGraphRec(g)->node_count = 3;
    EXPECT_EXIT(graph_SortNodesByNumber(g, GRAPH_NUM_NODE, GRAPH_LIST_FORWARD),
                testing::ExitedWithCode(1),
                "internal compiler error: graph lists fewer nodes than it counts");
    graph_GetGraphRec(g)->node_count = 2;
    graph_DeleteGraph(g);
}

// ---- Reachability ------------------------------------------------------------------------------

class ReachTest : public ::testing::Test {
protected:
    // s -> a; a -> b, c (b first); b -> a. Compact numbers s 0, a 1, b 2, c 3.
    void SetUp() override
    {
        g = TestNewGraph(1);
        for (int i = 0; i < 4; i++)
            n.push_back(TestNode(g, i));
        TestEdge(n[0], n[1]);
        TestEdge(n[1], n[3]);
        ab = TestEdge(n[1], n[2]);
        TestEdge(n[2], n[1]);
        for (void* x : n)
            graph_SetNodeNumber(x, GRAPH_NUM_CLIENT, TestId(x));
        graph_EnableCompactNumbering(g, GRAPH_NUM_CLIENT, 0);
    }
    void TearDown() override
    {
        EXPECT_EQ(graph_IsAllMarkersFree(g), 1u);
        graph_DeleteGraph(g);
    }

    // Every node's vector, as "id:reachable ids" separated by spaces, walked with the search.
    std::string Rows(arr_Array_t* info)
    {
        std::string s;
        for (void* x : n) {
            graph_ReachableSearch_t search;
            std::string row;
            for (void* y = graph_GetNodeFirstReachableNode(x, info, &search); y != nullptr;
                 y = graph_GetNodeNextReachableNode(&search))
                row = TestJoin(row, TestId(y));
            for (void* y : n)
                EXPECT_EQ(graph_IsNodesReachable(info, x, y),
                          row.find(std::to_string(TestId(y))) != std::string::npos ? 1u : 0u);
            s += (s.empty() ? "" : " ") + std::to_string(TestId(x)) + ":" + row;
        }
        return s;
    }

    void* g = nullptr;
    void* ab = nullptr;
    std::vector<void*> n;
};

TEST_F(ReachTest, OnePassAndIteratedClosure)
{
    struct Case {
        int start;
        graph_Dir_t dir;
        unsigned single;
        bool marked;
        const char* rows;
    } cases[] = {
        // One pass: b is finished before a has seen c.
        {0, GRAPH_DIR_SUCC, 1, false, "0:0,1,2,3 1:1,2,3 2:1,2 3:3"},
        {0, GRAPH_DIR_SUCC, 0, false, "0:0,1,2,3 1:1,2,3 2:1,2,3 3:3"},
        {1, GRAPH_DIR_SUCC, 0, false, "0: 1:1,2,3 2:1,2,3 3:3"},
        {3, GRAPH_DIR_PRED, 0, false, "0:0 1:0,1,2 2:0,1,2 3:0,1,2,3"},
        // The marked variant, with a -> b carrying the edge marker.
        {0, GRAPH_DIR_SUCC, 0, true, "0:0,1,3 1:1,3 2: 3:3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        arr_Array_t* info;
        if (c.marked) {
            unsigned m = graph_NewMarker(g);
            graph_MarkEdge(ab, m);
            info = graph_MakeReachabilityAnalysisInSpaceMarked(n[c.start], 0, m, c.single);
            graph_FreeMarker(g, m);
        } else {
            info = graph_MakeReachabilityAnalysisInSpace(n[c.start], 0, 0, c.dir, c.single);
        }
        EXPECT_EQ(info->count, 4);
        EXPECT_EQ(Rows(info), c.rows);
        graph_DeleteReachabilityInfo(info);
    }
}

TEST_F(ReachTest, NodesWithoutCompactNumberCountAsReachable)
{
    arr_Array_t* info = graph_MakeReachabilityAnalysisInSpace(n[3], 0, 8, GRAPH_DIR_SUCC, 1);
    EXPECT_EQ(info->count, 8);
    void* other = TestNewGraph(1);
    void* stray = TestNode(other, 9);
    EXPECT_EQ(graph_IsNodesReachable(info, n[3], stray), 1u);
    EXPECT_EQ(graph_IsNodesReachable(info, stray, n[3]), 1u);
    EXPECT_EQ(graph_IsNodesReachable(info, n[3], n[0]), 0u);
    graph_ReachableSearch_t search{-7, nullptr, nullptr};
    EXPECT_EQ(graph_GetNodeFirstReachableNode(n[0], info, &search), nullptr);
    EXPECT_EQ(search.bit, -7); // untouched when the vector is empty
    graph_DeleteGraph(other);
    graph_DeleteReachabilityInfo(info);
}

// ---- A procedure of a million blocks -----------------------------------------------------------

void* CountPre(void* node, graph_WalkInfo_t* /*info*/)
{
    ((TestNode_t*)node)->payload[0]++;
    return node;
}

TEST(WalkDeepTest, MillionNodeChainKeepsOrderWithoutDeepRecursion)
{
    const int count = 1000000;
    void* g = TestNewGraph(1);
    std::vector<void*> n;
    n.reserve(count);
    for (int i = 0; i < count; i++)
        n.push_back(TestNode(g, i));
    for (int i = count - 1; i > 0; i--)
        TestEdge(n[i - 1], n[i]);

    EXPECT_EQ(graph_BaseNumberingInSpace(g, n[0], GRAPH_DIR_SUCC, 0, 0), count);
    bool ok = true;
    for (int i = 0; i < count && ok; i++)
        ok = graph_GetNodeNumber(n[i], GRAPH_NUM_PREORDER) == i &&
             graph_GetNodeNumber(n[i], GRAPH_NUM_RPO) == i;
    EXPECT_TRUE(ok);

    for (void* x : n)
        ((TestNode_t*)x)->payload[0] = 0;
    EXPECT_EQ(graph_WalkInSpace(n[0], GRAPH_DIR_SUCC, 0, GRAPH_NO_MARKER, GRAPH_WALK_DEPTH_FIRST,
                                CountPre, CountPre, nullptr),
              n[0]);
    EXPECT_EQ(graph_Walk(n[count - 1], GRAPH_DIR_PRED, GRAPH_NO_MARKER, GRAPH_WALK_TOPOLOGICAL,
                         CountPre, nullptr, nullptr),
              n[0]);
    ok = true;
    for (void* x : n)
        ok = ok && ((TestNode_t*)x)->payload[0] == 3;
    EXPECT_TRUE(ok);

    unsigned m = graph_NewMarker(g);
    graph_MarkReachableNodesByPattern(n[count / 2], GRAPH_DIR_SUCC, GRAPH_ALL_SPACES, m, nullptr);
    EXPECT_FALSE(graph_IsNodeMarked(n[count / 2 - 1], m));
    EXPECT_TRUE(graph_IsNodeMarked(n[count - 1], m));
    graph_FreeMarker(g, m);
    graph_DeleteGraph(g);
}

} // namespace
