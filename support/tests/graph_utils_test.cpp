// Tests of graph transformations: ordered insertion, rewiring, node and edge copies, moves and
// whole-graph imports, with their list orders, copy links and carried data.
#include "support/graph_utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/tests/graph_test_util.h"

namespace {

// ---- Ordered insertion and rewiring ------------------------------------------------------------

// from has successors 2,3,4 (list order) and `to` predecessors 5,6,7; the new edge from -> to is
// placed by reference and direction in each list.
TEST(GraphUtilsTest, MakeOrderedEdge)
{
    struct Case {
        int succRef; // index into from's list, -1 for none
        graph_ListDir_t succDir;
        int predRef;
        graph_ListDir_t predDir;
        const char* succs;
        const char* preds;
    } cases[] = {
        {-1, GRAPH_LIST_FORWARD, -1, GRAPH_LIST_FORWARD, "1,2,3,4", "0,5,6,7"},
        {-1, GRAPH_LIST_BACKWARD, -1, GRAPH_LIST_BACKWARD, "2,3,4,1", "5,6,7,0"},
        {0, GRAPH_LIST_BACKWARD, 0, GRAPH_LIST_FORWARD, "1,2,3,4", "5,0,6,7"},
        {1, GRAPH_LIST_FORWARD, 2, GRAPH_LIST_BACKWARD, "2,3,1,4", "5,6,0,7"},
        {2, GRAPH_LIST_FORWARD, 2, GRAPH_LIST_FORWARD, "2,3,4,1", "5,6,7,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.succs);
        void* g = TestNewGraph(2);
        void* from = TestNode(g, 0);
        void* to = TestNode(g, 1);
        std::vector<void*> succs, preds;
        for (int i = 4; i >= 2; i--)
            succs.insert(succs.begin(), TestEdge(from, TestNode(g, i), 1));
        for (int i = 7; i >= 5; i--)
            preds.insert(preds.begin(), TestEdge(TestNode(g, i), to, 1));
        void* e = graph_MakeOrderedEdgeInSpace(
            nullptr, from, to, 1, c.succRef < 0 ? nullptr : succs[c.succRef], c.succDir,
            c.predRef < 0 ? nullptr : preds[c.predRef], c.predDir);
        EXPECT_EQ(TestSuccs(from, 1), c.succs);
        EXPECT_EQ(TestPreds(to, 1), c.preds);
        EXPECT_EQ(graph_GetEdgeSpace(e), 1);
        EXPECT_EQ(graph_GetEdgeNum(e), 6);
        TestCheckGraph(g);
        graph_DeleteGraph(g);
    }

    // Into empty lists, at the back.
    void* g = TestNewGraph(1);
    void* a = TestNode(g, 1);
    void* b = TestNode(g, 2);
    graph_MakeOrderedEdgeInSpace(nullptr, a, b, 0, nullptr, GRAPH_LIST_BACKWARD, nullptr,
                                 GRAPH_LIST_BACKWARD);
    EXPECT_EQ(TestSuccs(a), "2");
    EXPECT_EQ(TestPreds(b), "1");
    TestCheckGraph(g);
    graph_DeleteGraph(g);
}

TEST(GraphUtilsTest, ChangeEdgeEnds)
{
    void* g = TestNewGraph(2);
    void* a = TestNode(g, 1);
    void* b = TestNode(g, 2);
    void* c = TestNode(g, 3);
    void* x = TestNode(g, 4);
    TestEdge(a, c, 1);
    void* e = TestEdge(a, b, 1, 7);
    TestEdge(a, x, 1);
    TestEdge(c, x, 1);
    unsigned m = graph_NewMarker(g);
    graph_MarkEdge(e, m);
    // New destination: e leads x's predecessor list and keeps its place in a's successor list.
    EXPECT_EQ(graph_ChangeEdgeNode(e, GRAPH_DIR_SUCC, x), b);
    EXPECT_EQ(graph_GetNodeFirstEdgeInSpace(x, GRAPH_DIR_PRED, 1), e);
    EXPECT_EQ(TestSuccs(a, 1), "4,4,3");
    EXPECT_EQ(TestPreds(b, 1), "");
    EXPECT_EQ(TestPreds(x, 1), "1,3,1");
    EXPECT_EQ(graph_GetEdgeNum(e), 1);
    EXPECT_TRUE(graph_IsEdgeMarked(e, m));
    EXPECT_EQ(TestTag(e), 7);
    // New source.
    EXPECT_EQ(graph_ChangeEdgeNode(e, GRAPH_DIR_PRED, c), a);
    EXPECT_EQ(TestSuccs(a, 1), "4,3");
    EXPECT_EQ(TestSuccs(c, 1), "4,4");
    EXPECT_EQ(TestPreds(x, 1), "3,3,1");
    TestCheckGraph(g);

    // New source placed by reference: after c's last edge, then before b's only edge.
    void* cx = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC);
    EXPECT_EQ(graph_ChangeEdgePredOrdered(e, c, cx, GRAPH_LIST_FORWARD), c);
    EXPECT_EQ(graph_GetEdgeNextInSpace(cx, GRAPH_DIR_SUCC), e);
    void* bc = TestEdge(b, c, 1);
    EXPECT_EQ(graph_ChangeEdgePredOrdered(e, b, bc, GRAPH_LIST_BACKWARD), c);
    EXPECT_EQ(graph_GetNodeFirstEdgeInSpace(b, GRAPH_DIR_SUCC, 1), e);
    EXPECT_EQ(TestSuccs(b, 1), "4,3");
    EXPECT_EQ(TestSuccs(c, 1), "4");
    EXPECT_EQ(graph_ChangeEdgePredOrdered(e, a, nullptr, GRAPH_LIST_BACKWARD), b);
    EXPECT_EQ(TestSuccs(a, 1), "4,3,4");
    TestCheckGraph(g);
    graph_FreeMarker(g, m);
    graph_DeleteGraph(g);
}

// ---- Copying and moving the edges of a node ----------------------------------------------------

TEST(GraphUtilsTest, CopyEdgesOfANode)
{
    void* g = TestNewGraph(2);
    void* n = TestNode(g, 0);
    void* t = TestNode(g, 9);
    void* a = TestNode(g, 1);
    void* b = TestNode(g, 2);
    void* c = TestNode(g, 3);
    TestEdge(n, c, 0, 3);
    TestEdge(n, b, 0, 2);
    void* na = TestEdge(n, a, 0, 1); // n's successors: a, b, c
    TestEdge(b, n, 0);
    TestEdge(a, n, 1);
    TestEdge(t, c, 0); // t's own edge stays behind the copies
    unsigned m = graph_NewMarker(g);
    graph_MarkEdge(na, m);

    EXPECT_EQ(graph_CopySuccsInSpace(n, t, 0), 3);
    EXPECT_EQ(TestSuccs(t), "1,2,3,3");
    EXPECT_EQ(TestSuccs(n), "1,2,3");
    for (void* far : {a, b, c})
        EXPECT_EQ(graph_GetEdgeNode(graph_GetNodeFirstEdgeInSpace(far, GRAPH_DIR_PRED, 0),
                                    GRAPH_DIR_PRED),
                  t);
    void* copy = graph_GetNodeFirstEdgeInSpace(t, GRAPH_DIR_SUCC, 0);
    EXPECT_EQ(graph_GetEdgeCopy(na), copy);
    EXPECT_EQ(graph_GetEdgeCopy(copy), na);
    EXPECT_EQ(TestTag(copy), 1);
    EXPECT_TRUE(graph_IsEdgeMarked(copy, m));
    EXPECT_EQ(graph_GetEdgeNum(copy), 8); // the list is copied from its back

    EXPECT_EQ(graph_CopyPredsInSpace(n, t, 1), 1);
    EXPECT_EQ(TestPreds(t, 1), "1");
    EXPECT_EQ(TestSuccs(a, 1), "9,0");
    EXPECT_EQ(graph_CopyPredsInSpace(n, t, 0), 1);
    EXPECT_EQ(TestPreds(t, 0), "2");
    TestCheckGraph(g);
    graph_FreeMarker(g, m);
    graph_DeleteGraph(g);
}

TEST(GraphUtilsTest, MoveEdges)
{
    void* g = TestNewGraph(3);
    void* n = TestNode(g, 0);
    void* t = TestNode(g, 9);
    void* a = TestNode(g, 1);
    void* b = TestNode(g, 2);
    TestEdge(n, b, 0);
    void* na = TestEdge(n, a, 0, 5);
    TestEdge(n, n, 0);
    TestEdge(n, a, 2);
    TestEdge(t, b, 0);
    TestEdge(a, n, 1);
    TestEdge(b, n, 0);

    // A pattern naming none of the node's lists moves nothing.
    EXPECT_EQ(graph_MoveEdgesByPattern(n, t, 1u << 1, GRAPH_DIR_SUCC), 0);
    EXPECT_EQ(graph_MoveEdgesByPattern(n, t, 1u << 7, GRAPH_DIR_SUCC), 0);
    EXPECT_EQ(TestSuccs(n, 0), "0,1,2");

    int numberBefore = graph_GetEdgeNum(na);
    EXPECT_EQ(graph_MoveEdgesByPattern(n, t, (1u << 0) | (1u << 2), GRAPH_DIR_SUCC), 4);
    EXPECT_EQ(TestSuccs(n, 0), "");
    EXPECT_EQ(TestSuccs(t, 0), "0,1,2,2");
    EXPECT_EQ(TestSuccs(t, 2), "1");
    // The far ends' lists keep their order, with the new source.
    EXPECT_EQ(TestPreds(a, 0), "9");
    EXPECT_EQ(TestPreds(b, 0), "9,9");
    EXPECT_EQ(TestPreds(n, 0), "2,9"); // the self-loop now comes from t
    EXPECT_EQ(graph_GetEdgeNum(na), numberBefore);
    EXPECT_EQ(TestTag(na), 5);
    EXPECT_EQ(graph_GetGraphEdgeNumber(g), 7);

    EXPECT_EQ(graph_MovePredsInSpace(n, t, 1), 1);
    EXPECT_EQ(TestPreds(t, 1), "1");
    EXPECT_EQ(TestSuccs(a, 1), "9");
    TestCheckGraph(g);
    graph_DeleteGraph(g);
}

// ---- Node copies -------------------------------------------------------------------------------

TEST(GraphUtilsTest, CopyNodeWithASelfLoop)
{
    void* g = TestNewGraph(2);
    void* p = TestNode(g, 1);
    void* x = TestNode(g, 2);
    void* s = TestNode(g, 3);
    TestEdge(p, x, 0);
    TestEdge(x, x, 0);
    TestEdge(x, s, 0);
    TestEdge(x, s, 1);
    graph_EnableCompactNumbering(g, GRAPH_NUM_LIST_POSITION, 0);
    unsigned m = graph_NewMarker(g);
    graph_MarkNode(x, m);
    graph_SetNodeNumber(x, GRAPH_NUM_CLIENT, 42);
    graph_SetNodeNumber(x, GRAPH_NUM_RPO, 5);
    graph_GetNodeRec(x)->owner_spaces |= 0xABC00u;

    void* c = graph_CopyNode(x, 1, 1);
    *(TestNode_t*)c = TestNode_t{7, {}}; // tell the copy apart in the renderings
    EXPECT_EQ(TestNodes(g), "7,3,2,1");
    // Incoming copies first (p->c, x->c), then outgoing ones, which see x->c: c->c, c->s, c->x.
    EXPECT_EQ(TestPreds(c, 0), "7,2,1");
    EXPECT_EQ(TestSuccs(c, 0), "7,3,2");
    EXPECT_EQ(TestSuccs(c, 1), "3");
    EXPECT_EQ(TestSuccs(x, 0), "7,3,2");
    EXPECT_EQ(graph_GetGraphEdgeNumber(g), 4 + 6);
    // What a node copy takes over.
    EXPECT_EQ(graph_GetNodeCopy(x), c);
    EXPECT_EQ(graph_GetNodeCopy(c), x);
    EXPECT_TRUE(graph_IsNodeMarked(c, m));
    EXPECT_EQ(graph_GetNodeNumber(c, GRAPH_NUM_CLIENT), 42);
    EXPECT_EQ(graph_GetNodeNumber(c, GRAPH_NUM_RPO), -1);
    EXPECT_EQ(graph_GetNodeNumber(c, GRAPH_NUM_NODE), 3);
    EXPECT_EQ(graph_GetNodeNumber(c, GRAPH_NUM_COMPACT), 3);
    EXPECT_EQ(graph_GetNodeByCompactNumber(g, 3), c);
    EXPECT_EQ(graph_GetNodeRec(c)->owner_spaces, graph_GetNodeRec(x)->owner_spaces);
    TestCheckGraph(g);

    // Data copied; single-space variants copy only their space.
    void* d = graph_MakeNodeCopy(x);
    EXPECT_EQ(TestId(d), 2);
    EXPECT_EQ(((TestNode_t*)d)->payload[2], 2000);
    EXPECT_EQ(graph_GetFirstSucc(d), nullptr);
    EXPECT_EQ(graph_GetNodeCopy(x), d);
    void* e = graph_CopyNodeWithSuccsInSpace(x, 1);
    EXPECT_EQ(TestSuccs(e, 1), "3");
    EXPECT_EQ(TestSuccs(e, 0), "");
    EXPECT_EQ(graph_GetFirstPred(e), nullptr);
    void* f = graph_CopyNodeWithPredsInSpace(x, 0);
    EXPECT_EQ(TestPreds(f, 0), "7,2,1");
    EXPECT_EQ(graph_GetFirstSucc(f), nullptr);
    TestCheckGraph(g);
    graph_FreeMarker(g, m);
    graph_DeleteGraph(g);
}

TEST(GraphUtilsTest, CopyEdges)
{
    void* g = TestNewGraph(2);
    void* a = TestNode(g, 1);
    void* b = TestNode(g, 2);
    void* y = TestNode(g, 3);
    TestEdge(a, y, 1);
    TestEdge(y, b, 1);
    void* e = TestEdge(a, b, 1, 11);
    TestEdge(a, y, 1);
    unsigned m = graph_NewMarker(g);
    graph_MarkEdge(e, m);

    void* c = graph_CopyEdge(e);
    EXPECT_EQ(graph_GetNodeFirstEdgeInSpace(a, GRAPH_DIR_SUCC, 1), c);
    EXPECT_EQ(graph_GetNodeFirstEdgeInSpace(b, GRAPH_DIR_PRED, 1), c);
    EXPECT_EQ(graph_GetEdgeSpace(c), 1);
    EXPECT_EQ(graph_GetEdgeNum(c), 4);
    EXPECT_EQ(TestTag(c), 11);
    EXPECT_TRUE(graph_IsEdgeMarked(c, m));
    EXPECT_EQ(graph_GetEdgeCopy(e), c);

    // Change the source: the copy leads y's successor list and b's predecessor list.
    void* d = graph_CopyEdgeAndChangeNode(e, GRAPH_DIR_PRED, y);
    EXPECT_EQ(graph_GetNodeFirstEdgeInSpace(y, GRAPH_DIR_SUCC, 1), d);
    EXPECT_EQ(graph_GetNodeFirstEdgeInSpace(b, GRAPH_DIR_PRED, 1), d);
    EXPECT_EQ(TestSuccs(y, 1), "2,2");
    // Change the destination.
    void* f = graph_CopyEdgeAndChangeNode(e, GRAPH_DIR_SUCC, y);
    EXPECT_EQ(graph_GetNodeFirstEdgeInSpace(y, GRAPH_DIR_PRED, 1), f);
    EXPECT_EQ(graph_GetNodeFirstEdgeInSpace(a, GRAPH_DIR_SUCC, 1), f);
    EXPECT_EQ(graph_GetEdgeCopy(e), f);
    EXPECT_EQ(graph_GetEdgeCopy(f), e);
    EXPECT_EQ(TestTag(f), 11);
    EXPECT_EQ(graph_CountGraphEdgeNumberInSpace(g, 1), 7);
    TestCheckGraph(g);
    graph_FreeMarker(g, m);
    graph_DeleteGraph(g);
}

// ---- Imports -----------------------------------------------------------------------------------

TEST(GraphUtilsTest, ImportNode)
{
    void* src = TestNewGraph(1);
    void* dst = TestNewGraph(1);
    mem_Pool_r* small = graph_NewNodePool(4, 1, 0, 1, 0);
    void* n = TestNode(src, 5);
    unsigned m = graph_NewMarker(src);
    graph_MarkNode(n, m);
    graph_SetNodeNumber(n, GRAPH_NUM_CLIENT, 3);
    graph_GetNodeRec(n)->owner_spaces |= 0x100u;

    void* big = graph_ImportNode(n, dst, nullptr);
    EXPECT_EQ(graph_GetNodeGraph(big), dst);
    EXPECT_EQ(((TestNode_t*)big)->payload[1], 500);
    EXPECT_EQ(graph_GetNodeNumber(big, GRAPH_NUM_CLIENT), 3);
    EXPECT_EQ(graph_GetNodeNumber(big, GRAPH_NUM_NODE), 0);
    EXPECT_EQ(graph_GetNodeRec(big)->marks[0], 0u);
    EXPECT_EQ(graph_GetNodeRec(big)->owner_spaces >> 8, 0u);
    EXPECT_EQ(graph_GetNodeCopy(n), big);
    EXPECT_EQ(graph_GetNodeCopy(big), n);

    // A smaller unit cannot hold the data: it is cleared.
    void* unit = mem_NewEntry(small);
    *(int*)unit = 99;
    mem_FreeEntry(unit);
    void* tiny = graph_ImportNode(n, dst, small);
    EXPECT_EQ(tiny, unit);
    EXPECT_EQ(*(int*)tiny, 0);
    EXPECT_EQ(graph_GetNodeCopy(n), tiny);
    graph_DeleteGraph(dst);
    graph_DeleteGraph(src);
    mem_DeletePool(small);
}

// A control-flow graph with a loop and an irreducible pair, plus a tree space that is left out.
TEST(GraphUtilsTest, ImportGraph)
{
    void* src = TestNewGraph(2);
    mem_Pool_r* extraNodes = graph_NewNodePool(sizeof(TestNode_t), 2, 0, 1, 0);
    mem_Pool_r* mappedNodes = graph_NewNodePool(sizeof(TestNode_t), 2, 0, 1, 0);
    std::vector<void*> n;
    for (int i = 0; i < 5; i++)
        n.push_back(TestNode(src, i, i == 4 ? extraNodes : nullptr));
    int edges[][2] = {{0, 1}, {0, 2}, {1, 2}, {2, 1}, {1, 3}, {2, 3}, {3, 3}, {3, 4}};
    for (auto& e : edges)
        TestEdge(n[e[0]], n[e[1]], 0, 10 * e[0] + e[1]);
    TestEdge(n[0], n[1], 1);
    TestEdge(n[0], n[4], 1);
    graph_DeleteEdge(TestEdge(n[4], n[0], 0)); // leaves a gap in the edge numbers

    void* dst = TestNewGraph(2);
    TestNode(dst, 100);
    TestEdge(graph_GetFirstNode(dst), graph_GetFirstNode(dst), 0);
    hash_Table_r* map = hash_NewTable(HASH_KEY_PTR, 0, HASH_VAL_PTR, nullptr);
    hash_SetEntryVal(hash_AddPtr(map, extraNodes, nullptr), mappedNodes);
    graph_ImportGraphInSpace(src, dst, 0, map);
    hash_DeleteTable(map);

    // Node list and every list come out reversed; data travels, the tree space stays behind.
    EXPECT_EQ(TestNodes(src), "4,3,2,1,0");
    EXPECT_EQ(TestNodes(dst), "0,1,2,3,4,100");
    for (int i = 0; i < 5; i++) {
        void* c = graph_GetNodeCopy(n[i]);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(graph_GetNodeGraph(c), dst);
        EXPECT_EQ(graph_GetNodeCopy(c), n[i]);
        std::string rev = TestSuccs(n[i]);
        std::reverse(rev.begin(), rev.end());
        EXPECT_EQ(TestSuccs(c), rev) << i;
        rev = TestPreds(n[i]);
        std::reverse(rev.begin(), rev.end());
        EXPECT_EQ(TestPreds(c), rev) << i;
        EXPECT_EQ(TestSuccs(c, 1), "");
    }
    EXPECT_EQ(mem_GetEntryPool(graph_GetNodeCopy(n[4])), mappedNodes);
    EXPECT_EQ(mem_GetEntryPool(graph_GetNodeCopy(n[0])), graph_GetGraphRec(dst)->node_pool);
    void* e03 = graph_GetNodeFirstEdgeInSpace(graph_GetNodeCopy(n[3]), GRAPH_DIR_SUCC, 0);
    EXPECT_EQ(TestTag(e03), 33);
    EXPECT_EQ(graph_GetEdgeRec(e03)->marks[0], 0u);
    EXPECT_EQ(graph_GetEdgeNum(e03), 2); // numbered by dst: its own edge, then 3->4, then 3->3
    EXPECT_EQ(graph_CountGraphEdgeNumberInSpace(dst, 0), 9);
    TestCheckGraph(dst);

    // Own numbers: each copy gets its original's number, dst the source's counters.
    graph_ImportGraphOwnNumbers(src, dst);
    for (int i = 0; i < 5; i++) {
        void* c = graph_GetNodeCopy(n[i]);
        EXPECT_EQ(graph_GetNodeNumber(c, GRAPH_NUM_NODE),
                  graph_GetNodeNumber(n[i], GRAPH_NUM_NODE));
        for (void* e = graph_GetFirstSucc(c); e != nullptr; e = graph_GetNextSucc(e))
            EXPECT_EQ(graph_GetEdgeNum(e), graph_GetEdgeNum(graph_GetEdgeCopy(e)));
    }
    EXPECT_EQ(graph_GetCurrentState(dst), graph_GetCurrentState(src));
    graph_DeleteGraph(dst);
    graph_DeleteGraph(src);
    EXPECT_EQ(mappedNodes->live, 0u);
    mem_DeletePool(extraNodes);
    mem_DeletePool(mappedNodes);
}

TEST(GraphUtilsTest, ImportEdge)
{
    void* src = TestNewGraph(2);
    void* dst = TestNewGraph(2);
    mem_Pool_r* tinyEdges = graph_NewEdgePool(4, 0, 1, 0);
    void* a = TestNode(src, 1);
    void* b = TestNode(src, 2);
    void* e = TestEdge(a, b, 0, 21);
    void* x = TestNode(dst, 10);
    void* y = TestNode(dst, 11);
    graph_SetGraphCurEdgeNum(dst, 40);
    // Explicit ends, another space.
    void* c = graph_ImportEdge(e, dst, nullptr, 1, y, x);
    EXPECT_EQ(TestSuccs(y, 1), "10");
    EXPECT_EQ(TestPreds(x, 1), "11");
    EXPECT_EQ(graph_GetEdgeNum(c), 40);
    EXPECT_EQ(TestTag(c), 21);
    EXPECT_EQ(graph_GetEdgeCopy(e), c);
    // Ends from the nodes' copy links; a pool too small for the data leaves it alone.
    graph_ImportNode(a, dst, nullptr);
    graph_ImportNode(b, dst, nullptr);
    void* unit = mem_NewEntry(tinyEdges);
    *(int*)unit = 77;
    mem_FreeEntry(unit);
    void* d = graph_ImportEdge(e, dst, tinyEdges, 0, nullptr, nullptr);
    EXPECT_EQ(d, unit);
    EXPECT_EQ(graph_GetEdgeNode(d, GRAPH_DIR_PRED), graph_GetNodeCopy(a));
    EXPECT_EQ(graph_GetEdgeNode(d, GRAPH_DIR_SUCC), graph_GetNodeCopy(b));
    EXPECT_NE(*(int*)d, 21);
    TestCheckGraph(dst);
    graph_DeleteGraph(dst);
    graph_DeleteGraph(src);
    EXPECT_EQ(tinyEdges->live, 0u);
    mem_DeletePool(tinyEdges);
}

} // namespace
