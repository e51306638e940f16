// Tests of graphs: nodes, edges and spaces, iteration, deletion and clearing, markers,
// numberings, the compact table and reordering.
#include "support/graph.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/list.h"
#include "support/tests/graph_test_util.h"

namespace {

// ---- Nodes and edges ---------------------------------------------------------------------------

TEST(GraphTest, NewNodesAndEdgesGoToTheFront)
{
    void* g = TestNewGraph(1);
    void* a = TestNode(g, 1);
    void* b = TestNode(g, 2);
    void* c = TestNode(g, 3);
    void* d = TestNode(g, 4);
    EXPECT_EQ(TestNodes(g), "4,3,2,1");
    EXPECT_EQ(graph_GetNodesNumber(g), 4);
    EXPECT_EQ(graph_GetNodeNumber(a, GRAPH_NUM_NODE), 0);
    EXPECT_EQ(graph_GetNodeNumber(d, GRAPH_NUM_NODE), 3);
    for (int k = GRAPH_NUM_RPO; k <= GRAPH_NUM_COMPACT; k++)
        EXPECT_EQ(graph_GetNodeNumber(b, k), -1) << k;

    void* ab = TestEdge(a, b);
    TestEdge(a, c);
    void* ad = TestEdge(a, d);
    void* cb = TestEdge(c, b);
    EXPECT_EQ(graph_GetFirstSucc(a), ad);
    EXPECT_EQ(TestSuccs(a), "4,3,2");
    EXPECT_EQ(graph_GetFirstPred(b), cb);
    EXPECT_EQ(TestPreds(b), "3,1");
    EXPECT_EQ(graph_GetEdgeNode(ab, GRAPH_DIR_SUCC), b);
    EXPECT_EQ(graph_GetEdgeNode(ab, GRAPH_DIR_PRED), a);
    EXPECT_EQ(graph_GetEdgeNum(ab), 0);
    EXPECT_EQ(graph_GetEdgeNum(cb), 3);
    EXPECT_EQ(graph_GetGraphCurEdgeNum(g), 4);
    EXPECT_EQ(graph_GetEdgeCopy(ab), nullptr);
    EXPECT_EQ(graph_GetNodeEdgesNumberInSpace(a, GRAPH_DIR_SUCC, 0), 3);
    EXPECT_EQ(graph_GetNodeEdgesNumberInSpace(b, GRAPH_DIR_SUCC, 0), 0);
    TestCheckGraph(g);

    // The state tells the numbers the next node and edge will get.
    graph_State_t st = graph_GetCurrentState(g);
    EXPECT_EQ(graph_GetStateNodeNumber(st), 4);
    EXPECT_EQ(graph_GetStateEdgeNumber(st), 4);
    EXPECT_EQ(graph_GetNodeNumber(TestNode(g, 5), GRAPH_NUM_NODE), graph_GetStateNodeNumber(st));
    graph_SetCurrentState(g, ((graph_State_t)100 << 32) | 0x1000005);
    EXPECT_EQ(graph_GetNodeNumber(TestNode(g, 6), GRAPH_NUM_NODE), 100);
    // Only 24 bits of the edge counter reach the edge.
    EXPECT_EQ(graph_GetEdgeNum(TestEdge(a, b)), 5);
    EXPECT_EQ(graph_GetGraphCurEdgeNum(g), 0x1000006);
    graph_DeleteGraph(g);
}

TEST(GraphTest, FindEdgeLooksOnlyInSpaceZero)
{
    void* g = TestNewGraph(2);
    void* a = TestNode(g, 1);
    void* b = TestNode(g, 2);
    void* c = TestNode(g, 3);
    void* ab = TestEdge(a, b, 0);
    TestEdge(a, c, 1);
    TestEdge(c, a, 1);
    EXPECT_EQ(graph_FindEdge(a, b, GRAPH_DIR_SUCC), ab);
    EXPECT_EQ(graph_FindEdge(b, a, GRAPH_DIR_PRED), ab);
    EXPECT_EQ(graph_FindEdge(b, a, GRAPH_DIR_SUCC), nullptr);
    EXPECT_EQ(graph_FindEdge(a, c, GRAPH_DIR_SUCC), nullptr);
    EXPECT_EQ(graph_FindEdge(a, c, GRAPH_DIR_PRED), nullptr);
    graph_DeleteGraph(g);
}

// One node with edges in spaces 0, 2 and 3 in both directions; walks by pattern.
TEST(GraphTest, IterationByPattern)
{
    void* g = TestNewGraph(4);
    void* x = TestNode(g, 0);
    std::vector<void*> far;
    for (int i = 1; i <= 6; i++)
        far.push_back(TestNode(g, i));
    TestEdge(x, far[0], 0); // space 0: 2,1
    TestEdge(x, far[1], 0);
    TestEdge(x, far[2], 2); // space 2: 3
    TestEdge(x, far[3], 3); // space 3: 6,5,4
    TestEdge(x, far[4], 3);
    TestEdge(x, far[5], 3);
    TestEdge(far[0], x, 2);
    TestEdge(far[1], x, 3);

    auto walk = [&](graph_Dir_t dir, unsigned pattern) {
        std::string s;
        for (void* e = graph_GetFirstEdgeByPattern(x, dir, pattern); e != nullptr;
             e = graph_GetNextEdgeByPattern(e, dir, pattern))
            s = TestJoin(s, TestId(graph_GetEdgeNode(e, dir)));
        return s;
    };
    struct Case {
        graph_Dir_t dir;
        unsigned pattern;
        const char* expected;
    } cases[] = {
        {GRAPH_DIR_SUCC, GRAPH_ALL_SPACES, "2,1,3,6,5,4"},
        {GRAPH_DIR_SUCC, 1u << 0, "2,1"},
        {GRAPH_DIR_SUCC, (1u << 2) | (1u << 3), "3,6,5,4"},
        {GRAPH_DIR_SUCC, 1u << 1, ""},
        {GRAPH_DIR_SUCC, 0, ""},
        {GRAPH_DIR_PRED, GRAPH_ALL_SPACES, "1,2"},
        {GRAPH_DIR_PRED, 1u << 3, "2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(walk(c.dir, c.pattern), c.expected) << c.dir << " " << c.pattern;

    // From an edge of space 0 with a pattern that leaves space 0 out: the rest of its list, then
    // the higher spaces of the pattern.
    void* first = graph_GetNodeFirstEdgeInSpace(x, GRAPH_DIR_SUCC, 0);
    std::string s;
    for (void* e = first; e != nullptr; e = graph_GetNextEdgeByPattern(e, GRAPH_DIR_SUCC, 1u << 3))
        s = TestJoin(s, TestId(graph_GetEdgeNode(e, GRAPH_DIR_SUCC)));
    EXPECT_EQ(s, "2,1,6,5,4");

    std::string all;
    for (void* e = graph_GetFirstSucc(x); e != nullptr; e = graph_GetNextSucc(e))
        all = TestJoin(all, TestId(graph_GetEdgeNode(e, GRAPH_DIR_SUCC)));
    EXPECT_EQ(all, "2,1,3,6,5,4");
    graph_DeleteGraph(g);
}

// Whole-graph iteration: node-list order, each node space by space.
TEST(GraphTest, WholeGraphIterationAndCounts)
{
    void* g = TestNewGraph(2);
    // A diamond entry -> {l, r} -> join, with a back edge join -> entry; a dominator-like space 1.
    void* entry = TestNode(g, 1);
    void* l = TestNode(g, 2);
    void* r = TestNode(g, 3);
    void* join = TestNode(g, 4);
    void* unreachable = TestNode(g, 5);
    TestEdge(entry, l, 0, 12);
    TestEdge(entry, r, 0, 13);
    TestEdge(l, join, 0, 24);
    TestEdge(r, join, 0, 34);
    TestEdge(join, entry, 0, 41);
    TestEdge(entry, join, 1, 114);
    TestEdge(entry, l, 1, 112);
    (void)unreachable;
    // Node list 5,4,3,2,1.
    std::string s;
    for (void* e = graph_GetGraphFirstEdge(g); e != nullptr;
         e = graph_GetGraphNextEdgeByPattern(e, GRAPH_ALL_SPACES))
        s = TestJoin(s, TestTag(e));
    EXPECT_EQ(s, "41,34,24,13,12,112,114");
    s.clear();
    for (void* e = graph_GetGraphFirstEdgeInSpace(g, 1); e != nullptr;
         e = graph_GetGraphNextEdgeByPattern(e, 1u << 1))
        s = TestJoin(s, TestTag(e));
    EXPECT_EQ(s, "112,114");
    EXPECT_EQ(graph_GetGraphEdgeNumber(g), 7);
    EXPECT_EQ(graph_CountGraphEdgeNumberInSpace(g, 0), 5);
    EXPECT_EQ(graph_CountGraphEdgeNumberInSpace(g, 1), 2);
    graph_DeleteGraph(g);

    void* empty = TestNewGraph(1);
    EXPECT_EQ(graph_GetGraphFirstEdge(empty), nullptr);
    EXPECT_EQ(graph_GetGraphEdgeNumber(empty), 0);
    graph_DeleteGraph(empty);
}

// Nodes from a pool made for fewer spaces than the graph has only those spaces.
TEST(GraphTest, NodeWithFewerSpacesThanItsGraph)
{
    void* g = TestNewGraph(4);
    mem_Pool_r* small = graph_NewNodePool(sizeof(TestNode_t), 2, 0, 1, 0);
    void* a = TestNode(g, 1);
    void* b = TestNode(g, 2, small);
    EXPECT_EQ(graph_GetNodeSpacesNumber(a), 4);
    EXPECT_EQ(graph_GetNodeSpacesNumber(b), 2);
    TestEdge(a, b, 1);
    TestEdge(a, b, 0);
    TestEdge(b, a, 1);
    TestEdge(a, a, 3);
    EXPECT_EQ(graph_GetNextSucc(graph_GetFirstSucc(b)), nullptr);
    EXPECT_EQ(graph_GetGraphEdgeNumber(g), 4);
    graph_DeleteAllEdgesInSpace(g, 3);
    EXPECT_EQ(graph_CountGraphEdgeNumberInSpace(g, 3), 0);
    EXPECT_EQ(graph_GetGraphEdgeNumber(g), 3);
    EXPECT_EQ(graph_DeleteSuccs(a), 2);
    EXPECT_EQ(TestPreds(b, 0), "");
    EXPECT_EQ(TestPreds(b, 1), "");
    EXPECT_EQ(graph_GetGraphEdgeNumber(g), 1);
    TestCheckGraph(g);
    graph_DeleteGraph(g);
    mem_DeletePool(small);
}

// A client pool turned into a node pool: its units become nodes in place.
TEST(GraphTest, ClientPoolUnitsBecomeNodes)
{
    mem_InitPool_t init = {1, sizeof(TestNode_t), 16, 1, 0, 0, 0, nullptr};
    mem_Pool_r* pool = mem_NewPoolS(&init);
    void* early = mem_NewEntry(pool);
    EXPECT_EQ(graph_AllocGraphAttrs(pool, 3), pool);
    void* late = mem_NewEntry(pool);
    *(TestNode_t*)early = TestNode_t{7, {}};
    *(TestNode_t*)late = TestNode_t{8, {}};
    void* g = graph_NewGraph(nullptr, 3, 1, 0, 0, sizeof(TestEdge_t), 0, 1, 1);
    EXPECT_EQ(graph_IncludeNode(g, early), early);
    graph_IncludeNode(g, late);
    EXPECT_EQ(graph_GetNodeSpacesNumber(early), 3);
    EXPECT_EQ(TestNodes(g), "8,7");
    graph_SetGraphEdgePool(g, 2, graph_NewEdgePool(4, 0, 1, 0));
    TestEdge(early, late, 2);
    EXPECT_EQ(TestSuccs(early, 2), "8");
    EXPECT_EQ(TestId(early), 7); // the client's data is untouched
    graph_DeleteGraph(g);        // frees the nodes back into the client's pool
    EXPECT_EQ(pool->live, 0u);
    EXPECT_EQ(graph_DeleteGraphAttrs(pool), pool);
    EXPECT_EQ(pool->attr[0], nullptr);
    mem_DeletePool(pool);
}

TEST(GraphTest, PackagePools)
{
    struct Case {
        mem_Pool_r* pool;
        size_t unit, record;
        unsigned perBlock, slots;
    } cases[] = {
        {graph_NewGraphPool(2, 0, 1), 4, sizeof(graph_Graph_r), 32, 1},
        {graph_NewGraphPool(40, 0, 2), 40, sizeof(graph_Graph_r), 32, 2},
        {graph_NewNodePool(16, 3, 0, 1, 512), 16, offsetof(graph_Node_r, lists) + 48, 32, 1},
        {graph_NewNodePool(16, 8, 0, 7, 513), 16, offsetof(graph_Node_r, lists) + 128, 128, 1},
        {graph_NewEdgePool(0, 0, 2, 1000), 4, sizeof(graph_Edge_r), 128, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.pool->size, c.unit);
        EXPECT_EQ(c.pool->attr[0]->size, c.record);
        EXPECT_EQ(c.pool->layout >> MEM_LAYOUT_PER_BLOCK_SHIFT, c.perBlock);
        EXPECT_EQ(c.pool->flags >> MEM_FLAG_SLOTS_SHIFT, c.slots);
        mem_DeletePool(c.pool);
    }
}

// ---- Deleting, excluding, clearing -------------------------------------------------------------

TEST(GraphTest, DeletingEdgesKeepsTheOtherListsLinked)
{
    void* g = TestNewGraph(2);
    void* a = TestNode(g, 1);
    void* b = TestNode(g, 2);
    void* c = TestNode(g, 3);
    void* ab = TestEdge(a, b);
    void* ac = TestEdge(a, c);
    void* aa = TestEdge(a, a);
    TestEdge(c, b);
    TestEdge(b, a);
    TestEdge(a, b, 1);
    // Middle, head and tail of a's successor list 1,3,2.
    EXPECT_EQ(graph_DeleteEdge(ac), ac);
    EXPECT_EQ(TestSuccs(a), "1,2");
    EXPECT_EQ(TestPreds(c), "");
    EXPECT_EQ(graph_DeleteEdge(aa), aa);
    EXPECT_EQ(TestSuccs(a), "2");
    EXPECT_EQ(TestPreds(a), "2");
    graph_DeleteEdge(ab);
    EXPECT_EQ(TestSuccs(a), "");
    EXPECT_EQ(TestPreds(b), "3");
    TestCheckGraph(g);

    TestEdge(c, b);
    EXPECT_EQ(graph_DeletePredsInSpace(b, 0), 2);
    EXPECT_EQ(TestSuccs(c), "");
    EXPECT_EQ(graph_DeleteSuccsInSpace(b, 0), 1);
    EXPECT_EQ(TestPreds(a), "");
    EXPECT_EQ(graph_DeleteEdgesInSpace(a, GRAPH_DIR_SUCC, 1), 1);
    EXPECT_EQ(TestPreds(b, 1), "");
    EXPECT_EQ(graph_GetGraphEdgeNumber(g), 0);
    TestCheckGraph(g);
    graph_DeleteGraph(g);
}

TEST(GraphTest, ExcludeAndIncludeAgain)
{
    void* g = TestNewGraph(2);
    void* a = TestNode(g, 1);
    void* b = TestNode(g, 2);
    void* c = TestNode(g, 3);
    TestEdge(a, b);
    TestEdge(b, c);
    TestEdge(b, b);
    TestEdge(c, b, 1);
    TestEdge(a, c);
    unsigned m = graph_NewMarker(g);
    graph_MarkNode(b, m);
    graph_SetNodeNumber(b, GRAPH_NUM_CLIENT, 9);
    EXPECT_EQ(graph_ExcludeNode(b), b);
    EXPECT_EQ(TestNodes(g), "3,1");
    EXPECT_EQ(TestSuccs(a), "3");
    EXPECT_EQ(TestPreds(c), "1");
    EXPECT_EQ(TestSuccs(c, 1), "");
    EXPECT_EQ(graph_GetGraphEdgeNumber(g), 1);
    TestCheckGraph(g);
    // The unit stays the client's; including it again makes it a fresh node.
    EXPECT_EQ(TestId(b), 2);
    EXPECT_EQ(graph_IncludeNode(g, b), b);
    EXPECT_EQ(TestNodes(g), "2,3,1");
    EXPECT_EQ(graph_GetNodeNumber(b, GRAPH_NUM_NODE), 3);
    EXPECT_EQ(graph_GetNodeNumber(b, GRAPH_NUM_CLIENT), -1);
    EXPECT_FALSE(graph_IsNodeMarked(b, m));
    EXPECT_EQ(graph_GetFirstSucc(b), nullptr);
    TestCheckGraph(g);
    // The first and the last node of the list.
    graph_ExcludeNode(b);
    graph_ExcludeNode(a);
    EXPECT_EQ(TestNodes(g), "3");
    mem_FreeEntry(a);
    mem_FreeEntry(b);
    graph_FreeMarker(g, m);
    graph_DeleteGraph(g);
}

TEST(GraphTest, DeleteAllEdgesInStdSpace)
{
    void* g = TestNewGraph(3);
    mem_Pool_r* shared = graph_NewEdgePool(8, 0, 1, 0);
    graph_SetGraphEdgePool(g, 1, shared);
    graph_SetGraphEdgePool(g, 2, shared);
    void* a = TestNode(g, 1);
    void* b = TestNode(g, 2);
    TestEdge(a, b, 0);
    TestEdge(a, b, 1);
    TestEdge(b, a, 1);

    graph_DeleteAllEdgesInStdSpace(g, 1, 0); // cleared: the pool stays for new edges
    EXPECT_EQ(graph_CountGraphEdgeNumberInSpace(g, 1), 0);
    EXPECT_EQ(graph_GetGraphRec(g)->edge_pools[1], shared);
    EXPECT_EQ(shared->live, 0u);
    TestEdge(b, a, 1);
    TestEdge(a, b, 2);
    EXPECT_EQ(TestSuccs(b, 1), "1");

    // Deleted: no space may keep naming the pool, or deleting the graph would delete it again.
    graph_DeleteAllEdgesInStdSpace(g, 1, 1);
    EXPECT_EQ(graph_GetGraphRec(g)->edge_pools[1], nullptr);
    EXPECT_EQ(graph_GetGraphRec(g)->edge_pools[2], nullptr);
    EXPECT_EQ(TestSuccs(a, 0), "2");
    graph_DeleteAllEdgesInStdSpace(g, 2, 0);
    EXPECT_EQ(graph_GetGraphEdgeNumber(g), 1);
    TestCheckGraph(g);
    graph_DeleteGraph(g);

    // Deleting a graph whose spaces share a standard pool deletes that pool once.
    void* h = graph_NewGraph(nullptr, 3, 1, 1, 0, 8, 8, 1, 1);
    mem_Pool_r* both = graph_NewEdgePool(8, 0, 1, 0);
    graph_SetGraphEdgePool(h, 1, both);
    graph_SetGraphEdgePool(h, 2, both);
    void* x = graph_InitNode(h, nullptr);
    graph_MakeEdgeInStdSpace(x, x, 1);
    graph_MakeEdgeInStdSpace(x, x, 2);
    EXPECT_EQ(both->live, 2u);
    graph_DeleteGraph(h);
}

TEST(GraphTest, ClearGraph)
{
    for (int isolated = 0; isolated < 2; isolated++) {
        SCOPED_TRACE(isolated);
        void* g = TestNewGraph(2);
        for (int i = 0; i < 40; i++)
            TestNode(g, i);
        for (void* n = graph_GetFirstNode(g); graph_GetNextNode(n) != nullptr;
             n = graph_GetNextNode(n)) {
            TestEdge(n, graph_GetNextNode(n), 0);
            TestEdge(graph_GetNextNode(n), n, 1);
        }
        graph_EnableCompactNumbering(g, GRAPH_NUM_LIST_POSITION, 0);
        graph_NewMarker(g);
        graph_NewMarker(g);
        if (isolated)
            graph_ClearIsolatedGraph(g);
        else
            graph_ClearGraph(g);
        graph_Graph_r* r = graph_GetGraphRec(g);
        EXPECT_EQ(graph_GetFirstNode(g), nullptr);
        EXPECT_EQ(graph_GetNodesNumber(g), 0);
        EXPECT_EQ(graph_GetCurrentState(g), 0u);
        EXPECT_EQ(graph_IsAllMarkersFree(g), 1u);
        EXPECT_EQ(r->marker_counters[0], 0u);
        EXPECT_EQ(r->node_pool->live, 0u);
        EXPECT_EQ(r->edge_pools[0]->live, 0u);
        EXPECT_EQ(r->edge_pools[1]->live, 0u);
        // Compact numbering stays on with an empty dense table of 32 slots.
        EXPECT_TRUE(r->flags & GRAPH_FLAG_COMPACT);
        EXPECT_TRUE(r->flags & GRAPH_FLAG_DENSE);
        EXPECT_EQ(r->compact_capacity, 32);
        EXPECT_EQ(graph_GetMaxCompactNumber(g), -1);
        // Usable again from number 0.
        void* n = TestNode(g, 1);
        EXPECT_EQ(graph_GetNodeNumber(n, GRAPH_NUM_NODE), 0);
        EXPECT_EQ(graph_GetNodeNumber(n, GRAPH_NUM_COMPACT), 0);
        EXPECT_EQ(graph_GetNodeByCompactNumber(g, 0), n);
        EXPECT_EQ(graph_NewMarker(g), 32u);
        graph_DeleteGraph(g);
    }

    // Without nodes only the marker state is cleared.
    void* g = TestNewGraph(1);
    graph_SetCurrentState(g, ((graph_State_t)5 << 32) | 7);
    graph_NewMarker(g);
    graph_ClearGraph(g);
    EXPECT_EQ(graph_IsAllMarkersFree(g), 1u);
    EXPECT_EQ(graph_GetCurrentState(g), ((graph_State_t)5 << 32) | 7);
    graph_DeleteGraph(g);
}

// Edges into and out of another graph are unlinked from that graph's lists first.
TEST(GraphTest, DeleteGraphWithEdgesToAnotherGraph)
{
    void* g = TestNewGraph(2);
    void* h = TestNewGraph(2);
    void* a = TestNode(g, 1);
    void* b = TestNode(g, 2);
    void* x = TestNode(h, 10);
    void* y = TestNode(h, 11);
    TestEdge(x, y);
    TestEdge(a, x);
    TestEdge(a, b);
    TestEdge(y, b, 1);
    TestEdge(y, a);
    TestEdge(b, y, 1);
    EXPECT_EQ(TestPreds(x), "1");
    graph_DeleteGraph(g);
    EXPECT_EQ(TestPreds(x), "");
    EXPECT_EQ(TestSuccs(x), "11");
    EXPECT_EQ(TestSuccs(y), "");
    EXPECT_EQ(TestSuccs(y, 1), "");
    EXPECT_EQ(TestPreds(y, 1), "");
    TestCheckGraph(h);
    EXPECT_EQ(graph_GetGraphRec(h)->edge_pools[0]->live, 1u);
    graph_DeleteGraph(h);
}

// Nodes and edges from pools the graph does not own go back to their pools one by one.
TEST(GraphTest, DeleteGraphReturnsForeignUnits)
{
    mem_Pool_r* nodes = graph_NewNodePool(sizeof(TestNode_t), 1, 0, 1, 0);
    mem_Pool_r* edges = graph_NewEdgePool(sizeof(TestEdge_t), 0, 1, 0);
    mem_Pool_r* graphs = graph_NewGraphPool(8, 0, 1);
    for (int isolated = 0; isolated < 3; isolated++) {
        void* g = graph_NewGraph(graphs, 1, 1, 1, 0, 8, sizeof(TestNode_t), 1, 1);
        void* a = TestNode(g, 1, nodes);
        void* b = TestNode(g, 2);
        graph_MakeEdge(edges, a, b);
        graph_MakeEdge(nullptr, b, a);
        if (isolated == 0)
            graph_DeleteGraph(g);
        else
            graph_DeleteIsolatedGraph(g, isolated == 2);
        EXPECT_EQ(nodes->live, 0u);
        EXPECT_EQ(edges->live, isolated == 2 ? 1u : 0u) << isolated;
        EXPECT_EQ(graphs->live, 0u);
    }
    mem_DeletePool(nodes);
    mem_DeletePool(edges);
    mem_DeletePool(graphs);
}

// ---- Markers -----------------------------------------------------------------------------------

TEST(GraphTest, MarkerValues)
{
    void* g = TestNewGraph(1);
    void* a = TestNode(g, 1);
    EXPECT_EQ(graph_IsAllMarkersFree(g), 1u);
    unsigned m0 = graph_NewMarker(g);
    EXPECT_EQ(m0, 32u);                 // scale 0, counter 1
    EXPECT_EQ(graph_NewMarker(g), 36u); // scale 1, counter 1
    EXPECT_EQ(graph_GetGraphRec(g)->marker_last, 1u);
    graph_FreeMarker(g, m0);
    EXPECT_EQ(graph_IsAllMarkersFree(g), 0u);
    EXPECT_EQ(graph_NewMarker(g), 64u); // scale 0, counter 2

    // Deriving leaves the in-use mask alone; a node carries one marker of a scale at a time.
    void* h = TestNewGraph(1);
    void* n = TestNode(h, 1);
    unsigned m = graph_NewMarker(h);
    graph_MarkNode(n, m);
    unsigned mask = graph_GetGraphRec(h)->marker_mask;
    unsigned derived = graph_DeriveMarker(m, h);
    EXPECT_EQ(derived, 64u);
    EXPECT_EQ(graph_GetGraphRec(h)->marker_mask, mask);
    EXPECT_TRUE(graph_IsNodeMarked(n, m));
    EXPECT_FALSE(graph_IsNodeMarked(n, derived));
    graph_MarkNode(n, derived);
    EXPECT_TRUE(graph_IsNodeMarked(n, derived));
    EXPECT_FALSE(graph_IsNodeMarked(n, m));
    EXPECT_FALSE(graph_IsNodeMarked(a, GRAPH_NO_MARKER));
    graph_DeleteGraph(h);
    graph_DeleteGraph(g);
}

// Walks reuse scales without a clearing pass: marks of an earlier walk never count for a later
// one, and marks of different scales do not disturb each other.
TEST(GraphTest, MarkersNeedNoClearing)
{
    void* g = TestNewGraph(2);
    std::vector<void*> nodes;
    for (int i = 0; i < 6; i++)
        nodes.push_back(TestNode(g, i));
    void* e = TestEdge(nodes[0], nodes[1]);
    for (int round = 0; round < 50; round++) {
        unsigned outer = graph_NewMarker(g);
        unsigned inner = graph_NewMarker(g);
        for (void* n : nodes)
            ASSERT_FALSE(graph_IsNodeMarked(n, outer) || graph_IsNodeMarked(n, inner)) << round;
        ASSERT_FALSE(graph_IsEdgeMarked(e, outer));
        for (size_t i = round % 2; i < nodes.size(); i += 2)
            graph_MarkNode(nodes[i], outer);
        graph_MarkNode(nodes[3], inner);
        graph_MarkEdge(e, outer);
        EXPECT_TRUE(graph_IsEdgeMarked(e, outer));
        EXPECT_FALSE(graph_IsEdgeMarked(e, inner));
        EXPECT_EQ(graph_IsNodeMarked(nodes[3], outer), round % 2 == 1);
        EXPECT_TRUE(graph_IsNodeMarked(nodes[3], inner));
        EXPECT_FALSE(graph_IsNodeMarked(nodes[2], inner));
        graph_FreeMarker(g, inner);
        graph_FreeMarker(g, outer);
    }
    EXPECT_EQ(graph_IsAllMarkersFree(g), 1u);

    // A list of nodes is marked in one call.
    list_Unit_r* list = list_New(nullptr);
    list_InsRef(list, nodes[4]);
    list_InsRef(list, nodes[5]);
    unsigned m = graph_NewMarker(g);
    EXPECT_EQ(graph_MarkNodesList(list, m), list);
    EXPECT_TRUE(graph_IsNodeMarked(nodes[4], m));
    EXPECT_TRUE(graph_IsNodeMarked(nodes[5], m));
    EXPECT_FALSE(graph_IsNodeMarked(nodes[0], m));
    list_DeleteDir(list, 0);
    graph_DeleteGraph(g);
}

TEST(GraphTest, SeventhMarkerIsAnInternalError)
{
    void* g = TestNewGraph(1);
    std::vector<unsigned> markers;
    for (int k = 0; k < 6; k++)
        markers.push_back(graph_NewMarker(g));
    for (int k = 0; k < 6; k++)
        EXPECT_EQ(graph_GetMarkerScale(markers[k]), (unsigned)k);
    EXPECT_EXIT(graph_NewMarker(g), ::testing::ExitedWithCode(1),
                "internal compiler error: no free graph marker scale");
    // Freeing one makes its scale available again.
    graph_FreeMarker(g, markers[3]);
    EXPECT_EQ(graph_GetMarkerScale(graph_NewMarker(g)), 3u);
    graph_DeleteGraph(g);
}

// A counter about to reach its limit restarts at 1 with the free scales cleared everywhere,
// while the marks of scales in use stay valid.
TEST(GraphTest, MarkerCounterRestart)
{
    void* g = TestNewGraph(2);
    void* a = TestNode(g, 1);
    void* b = TestNode(g, 2);
    void* ab = TestEdge(a, b, 1);
    unsigned busy = graph_NewMarker(g); // scale 0, stays in use
    graph_MarkNode(a, busy);
    graph_MarkEdge(ab, busy);
    unsigned old = graph_NewMarker(g); // scale 1
    graph_MarkNode(b, old);
    graph_MarkEdge(ab, old);
    graph_FreeMarker(g, old);
    graph_Graph_r* r = graph_GetGraphRec(g);
    graph_GetNodeRec(a)->marks[2] = 5;
    r->marker_counters[2] = 5;
    r->marker_counters[1] = 0x7FFFFED;
    graph_GetNodeRec(b)->marks[1] = 0x7FFFFEE; // would match the counter reached without a reset
    unsigned m = graph_NewMarker(g);
    EXPECT_EQ(m, 32u + 4u); // scale 1, counter 1
    EXPECT_EQ(r->marker_counters[2], 0u);
    EXPECT_EQ(graph_GetNodeRec(a)->marks[2], 0u);
    EXPECT_EQ(graph_GetNodeRec(b)->marks[1], 0u);
    EXPECT_EQ(graph_GetEdgeRec(ab)->marks[1], 0u);
    EXPECT_FALSE(graph_IsNodeMarked(b, m));
    EXPECT_TRUE(graph_IsNodeMarked(a, busy));
    EXPECT_TRUE(graph_IsEdgeMarked(ab, busy));
    EXPECT_EQ(r->marker_counters[0], 1u);
    graph_DeleteGraph(g);
}

// ---- Numberings --------------------------------------------------------------------------------

TEST(GraphTest, SaveRestoreAndRenumber)
{
    void* g = TestNewGraph(1);
    std::vector<void*> n;
    for (int i = 0; i < 4; i++) {
        n.push_back(TestNode(g, i));
        graph_SetNodeNumber(n[i], GRAPH_NUM_RPO, 10 + i);
    }
    list_Unit_r* saved = graph_SaveNumbering(g, GRAPH_NUM_RPO);
    EXPECT_EQ(list_GetInt(saved), GRAPH_NUM_RPO);
    // One unit per node, in reverse node order.
    EXPECT_EQ(list_GetRef(list_First(saved)), n[0]);
    EXPECT_EQ(list_GetInt2(list_First(saved)), 10);
    for (int i = 0; i < 4; i++)
        graph_SetNodeNumber(n[i], GRAPH_NUM_RPO, -1);
    graph_SetNodeNumber(n[2], GRAPH_NUM_PREORDER, 77);
    graph_RestoreNumbering(saved);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(graph_GetNodeNumber(n[i], GRAPH_NUM_RPO), 10 + i);
    EXPECT_EQ(graph_GetNodeNumber(n[2], GRAPH_NUM_PREORDER), 77);

    // Renumbering from a list of (node or edge, number) units.
    list_Unit_r* list = list_New(nullptr);
    for (int i = 0; i < 4; i++)
        list_SetInt2(list_InsRef(list, n[i]), 100 + i);
    graph_RenumberNodes(g, list_First(list), 200);
    EXPECT_EQ(graph_GetNodeNumber(n[3], GRAPH_NUM_NODE), 103);
    EXPECT_EQ(graph_GetStateNodeNumber(graph_GetCurrentState(g)), 200);
    list_DeleteDir(list, 0);

    void* e = TestEdge(n[0], n[1]);
    list = list_New(nullptr);
    list_SetInt2(list_InsRef(list, e), 0x2000042);
    graph_RenumberEdges(g, list, 50);
    EXPECT_EQ(graph_GetEdgeNum(e), 0x42);
    EXPECT_EQ(graph_GetEdgeSpace(e), 0);
    EXPECT_EQ(graph_GetGraphCurEdgeNum(g), 50);
    list_DeleteDir(list, 0);
    graph_DeleteGraph(g);
}

// ---- Compact numbering -------------------------------------------------------------------------

TEST(GraphTest, EnableCompactNumbering)
{
    void* g = TestNewGraph(1);
    void* a = TestNode(g, 1);
    void* b = TestNode(g, 2);
    void* c = TestNode(g, 3);
    // Node-list position from 10: c, b, a.
    graph_EnableCompactNumbering(g, GRAPH_NUM_LIST_POSITION, 10);
    EXPECT_EQ(graph_GetNodeNumber(c, GRAPH_NUM_COMPACT), 10);
    EXPECT_EQ(graph_GetNodeNumber(a, GRAPH_NUM_COMPACT), 12);
    EXPECT_EQ(graph_GetMaxCompactNumber(g), 12);
    EXPECT_EQ(graph_GetGraphRec(g)->compact_capacity, 13);
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(graph_GetNodeByCompactNumber(g, i), nullptr);
    EXPECT_EQ(graph_GetNodeByCompactNumber(g, 11), b);
    EXPECT_EQ(graph_GetNodeByCompactNumber(g, 13), nullptr);
    EXPECT_EQ(graph_GetNodeByCompactNumber(g, -1), nullptr);

    // New nodes are appended, growing the table: 13 -> 32 -> 64.
    std::vector<void*> more;
    for (int i = 0; i < 40; i++)
        more.push_back(TestNode(g, 100 + i));
    EXPECT_EQ(graph_GetNodeNumber(more[0], GRAPH_NUM_COMPACT), 13);
    EXPECT_EQ(graph_GetMaxCompactNumber(g), 52);
    EXPECT_EQ(graph_GetGraphRec(g)->compact_capacity, 64);
    EXPECT_EQ(graph_GetNodeByCompactNumber(g, 52), more[39]);
    EXPECT_EQ(graph_GetNodeByCompactNumber(g, 12), a);

    // Off: nodes keep their numbers, the table goes.
    graph_DisableCompactNumbering(g);
    EXPECT_EQ(graph_GetMaxCompactNumber(g), -1);
    EXPECT_EQ(graph_GetNodeByCompactNumber(g, 12), nullptr);
    EXPECT_EQ(graph_GetNodeNumber(a, GRAPH_NUM_COMPACT), 12);
    EXPECT_EQ(graph_GetNodeNumber(TestNode(g, 9), GRAPH_NUM_COMPACT), -1);

    // From a numbering no node has: every node -1, highest 0, one empty slot.
    graph_EnableCompactNumbering(g, GRAPH_NUM_RPO, 0);
    EXPECT_EQ(graph_GetNodeNumber(a, GRAPH_NUM_COMPACT), -1);
    EXPECT_EQ(graph_GetMaxCompactNumber(g), 0);
    EXPECT_EQ(graph_GetGraphRec(g)->compact_capacity, 1);
    EXPECT_EQ(graph_GetNodeByCompactNumber(g, 0), nullptr);

    // From a numbering with gaps and a duplicate: the later node in list order takes the slot.
    graph_SetNodeNumber(a, GRAPH_NUM_CLIENT, 4);
    graph_SetNodeNumber(b, GRAPH_NUM_CLIENT, 4);
    graph_SetNodeNumber(c, GRAPH_NUM_CLIENT, 1);
    graph_EnableCompactNumbering(g, GRAPH_NUM_CLIENT, 0);
    EXPECT_EQ(graph_GetMaxCompactNumber(g), 4);
    EXPECT_EQ(graph_GetNodeByCompactNumber(g, 4), a);
    EXPECT_EQ(graph_GetNodeByCompactNumber(g, 1), c);
    EXPECT_EQ(graph_GetNodeByCompactNumber(g, 0), nullptr);
    graph_DeleteGraph(g);

    void* empty = TestNewGraph(1);
    graph_EnableCompactNumbering(empty, GRAPH_NUM_LIST_POSITION, -1);
    EXPECT_EQ(graph_GetGraphRec(empty)->compact_capacity, 32);
    EXPECT_EQ(graph_GetMaxCompactNumber(empty), -1);
    graph_DeleteGraph(empty);
}

TEST(GraphTest, ExcludingFromTheCompactTable)
{
    for (int dense = 0; dense < 2; dense++) {
        SCOPED_TRACE(dense);
        void* g = TestNewGraph(1);
        std::vector<void*> n(6);
        for (int i = 0; i < 6; i++) {
            n[i] = TestNode(g, i);
            graph_SetNodeNumber(n[i], GRAPH_NUM_COMPACT, i);
        }
        if (dense)
            graph_EnableCompactNumbering(g, GRAPH_NUM_COMPACT, 0);
        else
            graph_RenumberCompactNodes(g, 5); // a fresh graph's table is not dense
        graph_ExcludeNode(n[2]);
        if (dense) {
            EXPECT_EQ(graph_GetNodeByCompactNumber(g, 2), n[5]);
            EXPECT_EQ(graph_GetNodeNumber(n[5], GRAPH_NUM_COMPACT), 2);
            EXPECT_EQ(graph_GetMaxCompactNumber(g), 4);
            EXPECT_EQ(graph_GetNodeByCompactNumber(g, 5), nullptr);
        } else {
            EXPECT_EQ(graph_GetNodeByCompactNumber(g, 2), nullptr);
            EXPECT_EQ(graph_GetMaxCompactNumber(g), 5);
            EXPECT_EQ(graph_GetNodeByCompactNumber(g, 5), n[5]);
        }
        // Excluding the node with the highest number.
        graph_ExcludeNode(n[4]);
        EXPECT_EQ(graph_GetNodeByCompactNumber(g, 4), nullptr);
        EXPECT_EQ(graph_GetMaxCompactNumber(g), dense ? 3 : 5);
        mem_FreeEntry(n[4]);
        mem_FreeEntry(n[2]);
        graph_DeleteGraph(g);
    }
}

TEST(GraphTest, SaveAndRestoreCompactNumbering)
{
    void* g = TestNewGraph(1);
    std::vector<void*> n;
    for (int i = 0; i < 3; i++)
        n.push_back(TestNode(g, i));
    graph_EnableCompactNumbering(g, GRAPH_NUM_LIST_POSITION, 0); // capacity 3
    graph_CompactNumInfo_t info = graph_SaveCompactNumbering(g);
    EXPECT_EQ(info.graph, g);
    EXPECT_EQ(info.capacity, 3);
    EXPECT_EQ(info.highest, 2);

    // Disturb everything: other numbers and a larger table.
    graph_DisableCompactNumbering(g);
    for (int i = 0; i < 3; i++)
        graph_SetNodeNumber(n[i], GRAPH_NUM_CLIENT, 7 - i);
    graph_EnableCompactNumbering(g, GRAPH_NUM_CLIENT, 0);
    EXPECT_EQ(graph_GetGraphRec(g)->compact_capacity, 8);
    graph_RestoreCompactNumbering(info);
    EXPECT_EQ(graph_GetGraphRec(g)->compact_capacity, 3);
    EXPECT_EQ(graph_GetMaxCompactNumber(g), 2);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(graph_GetNodeNumber(n[i], GRAPH_NUM_COMPACT), 2 - i);
        EXPECT_EQ(graph_GetNodeByCompactNumber(g, 2 - i), n[i]);
    }
    // Still growing correctly from the restored table.
    void* extra = TestNode(g, 9);
    EXPECT_EQ(graph_GetNodeNumber(extra, GRAPH_NUM_COMPACT), 3);
    EXPECT_EQ(graph_GetNodeByCompactNumber(g, 0), n[2]);

    graph_CompactNumInfo_t none = {};
    graph_RestoreCompactNumbering(none); // nothing saved: nothing happens
    graph_DeleteGraph(g);
}

TEST(GraphTest, RenumberCompactNodes)
{
    void* g = TestNewGraph(1);
    void* a = TestNode(g, 1);
    void* b = TestNode(g, 2);
    void* c = TestNode(g, 3);
    graph_SetNodeNumber(a, GRAPH_NUM_COMPACT, 3);
    graph_SetNodeNumber(b, GRAPH_NUM_COMPACT, 0);
    graph_RenumberCompactNodes(g, 4);
    EXPECT_EQ(graph_GetMaxCompactNumber(g), 4);
    EXPECT_EQ(graph_GetGraphRec(g)->compact_capacity, 5);
    EXPECT_EQ(graph_GetNodeByCompactNumber(g, 3), a);
    EXPECT_EQ(graph_GetNodeByCompactNumber(g, 0), b);
    EXPECT_EQ(graph_GetNodeByCompactNumber(g, 1), nullptr);
    EXPECT_EQ(graph_GetNodeByCompactNumber(g, 4), nullptr);
    (void)c;
    EXPECT_EQ(graph_GetNodeNumber(TestNode(g, 4), GRAPH_NUM_COMPACT), 5);
    EXPECT_EQ(graph_GetGraphRec(g)->compact_capacity, 32);
    graph_DeleteGraph(g);
}

// ---- Orders ------------------------------------------------------------------------------------

TEST(GraphTest, Reorder)
{
    void* g = TestNewGraph(2);
    std::vector<void*> n;
    for (int i = 0; i < 4; i++)
        n.push_back(TestNode(g, i));
    list_Unit_r* list = list_New(nullptr);
    for (int i : {2, 0, 3, 1})
        list_InsRefDir(list, 0, n[i]);
    graph_ReorderNodes(g, list);
    EXPECT_EQ(TestNodes(g), "2,0,3,1");
    TestCheckGraph(g);
    list_DeleteDir(list, 0);
    list = list_New(nullptr);
    graph_ReorderNodes(g, list); // an empty list changes nothing
    EXPECT_EQ(TestNodes(g), "2,0,3,1");
    list_DeleteDir(list, 0);

    void* e1 = TestEdge(n[0], n[1], 1);
    void* e2 = TestEdge(n[0], n[2], 1);
    void* e3 = TestEdge(n[0], n[3], 1);
    TestEdge(n[3], n[1], 1);
    list = list_New(nullptr);
    for (void* e : {e1, e3, e2})
        list_InsRefDir(list, 0, e);
    graph_ReorderNodeEdgesInSpace(n[0], 1, GRAPH_DIR_SUCC, list_First(list));
    EXPECT_EQ(TestSuccs(n[0], 1), "1,3,2");
    EXPECT_EQ(TestPreds(n[1], 1), "3,0"); // the other ends' lists keep their order
    TestCheckGraph(g);
    list_DeleteDir(list, 0);
    graph_DeleteGraph(g);
}

} // namespace
