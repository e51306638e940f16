// The def-use frame inside the operation graph: its pools and state bit, the components over
// data-flow and def-use edges together, and its removal leaving the operation graph intact.
#include <set>

#include "support/graph_scc.h"
#include "wuq/tests/wuq_oper_fixture.h"
#include "wuq/wuq_duhandle.h"

namespace {

class WuqDUHandleTest : public WuqOperTest {
protected:
    void* Graph() { return proc->proc_graph; }
    mem_Pool_r* DUNodePool() { return (mem_Pool_r*)((void**)Graph())[1]; }
    mem_Pool_r* DUEdgePool() { return graph_GetGraphRec(Graph())->edge_pools[1]; }
};

std::set<void*> Members(list_Unit_r* component)
{
    std::set<void*> s;
    for (list_Unit_r* u = list_First(component); u != nullptr; u = u->next)
        s.insert(list_GetRef(u));
    return s;
}

TEST_F(WuqDUHandleTest, CreateBuildsOperGraphFirstAndIsIdempotent)
{
    wuq_Oper_r* x = Op(WUQ_OPER_CONST);
    wuq_Oper_r* y = Op(WUQ_OPER_CONST);
    wuq_Oper_r* add = Op(WUQ_OPER_ADD_I, x, y);
    ASSERT_FALSE(wuq_IsProcOperGraph(proc));
    wuq_CreateDUGraph(proc, 16, 8);
    EXPECT_TRUE(wuq_IsProcOperGraph(proc));
    EXPECT_TRUE(wuq_IsProcOperDFEdges(proc));
    EXPECT_NE(wuq_GetProcState(proc, WUQ_PROC_STATE_DU_GRAPH), 0u);
    EXPECT_EQ(graph_GetNodeEdgesNumberInSpace(add, GRAPH_DIR_PRED, 0), 2);
    void* g = Graph();
    // The graph's client data has room for the procedure and the def-use node pool.
    EXPECT_GE(mem_GetEntryPool(g)->size, 2 * sizeof(void*));
    EXPECT_EQ(((void**)g)[0], proc);
    mem_Pool_r* nodes = DUNodePool();
    mem_Pool_r* edges = DUEdgePool();
    ASSERT_NE(nodes, nullptr);
    ASSERT_NE(edges, nullptr);
    EXPECT_NE(edges, graph_GetGraphRec(g)->edge_pools[0]);
    // A def-use node has both edge spaces and the node size asked for.
    void* d = graph_InitNode(g, nodes);
    EXPECT_EQ(graph_GetNodeSpacesNumber(d), 2);
    EXPECT_GE(nodes->size, 16u);
    void* e = graph_MakeEdgeInSpace(nullptr, d, add, 1);
    EXPECT_EQ(mem_GetEntryPool(e), edges);
    // A second creation keeps the frame and what it holds.
    wuq_CreateDUGraph(proc, 64, 64);
    EXPECT_EQ(Graph(), g);
    EXPECT_EQ(DUNodePool(), nodes);
    EXPECT_EQ(DUEdgePool(), edges);
    EXPECT_EQ(graph_GetNodeGraph(d), g);
    EXPECT_EQ(graph_CountGraphEdgeNumberInSpace(g, 1), 1);
    wuq_DeleteDUGraph(g);
    wuq_DeleteProcGraph(proc);
}

TEST_F(WuqDUHandleTest, ComponentsSpanBothEdgeSpaces)
{
    wuq_Oper_r* x = Op(WUQ_OPER_CONST);
    wuq_Oper_r* y = Op(WUQ_OPER_CONST);
    wuq_Oper_r* add = Op(WUQ_OPER_ADD_I, x, y);
    wuq_CreateDUGraph(proc, 8, 8);
    void* g = Graph();
    void* d1 = graph_InitNode(g, DUNodePool());
    void* d2 = graph_InitNode(g, DUNodePool());
    void* d3 = graph_InitNode(g, DUNodePool());
    // x -> add is a data-flow edge; add -> d3 -> x closes the cycle through def-use edges.
    graph_MakeEdgeInSpace(nullptr, add, d3, 1);
    graph_MakeEdgeInSpace(nullptr, d3, x, 1);
    graph_MakeEdgeInSpace(nullptr, d1, d2, 1);
    graph_MakeEdgeInSpace(nullptr, d2, d1, 1);
    struct Case {
        int marker;
        size_t count;
    } cases[] = {{0, 2}, {1, 2 + 4}}; // with one-node components: y, START, ENTER, STOP
    for (const Case& c : cases) {
        list_Unit_r* sccs = wuq_FindDUFSCC(g, c.marker);
        std::set<std::set<void*>> got;
        for (list_Unit_r* u = list_First(sccs); u != nullptr; u = u->next) {
            list_Unit_r* comp = (list_Unit_r*)list_GetRef(u);
            got.insert(Members(comp));
        }
        list_DeleteListOfLists(sccs);
        EXPECT_EQ(got.size(), c.count) << c.marker;
        EXPECT_EQ(got.count({x, add, d3}), 1u) << c.marker;
        EXPECT_EQ(got.count({d1, d2}), 1u) << c.marker;
        EXPECT_EQ(got.count({y}), c.marker ? 1u : 0u);
    }
    wuq_DeleteDUGraph(g);
    wuq_DeleteProcGraph(proc);
}

TEST_F(WuqDUHandleTest, DeleteKeepsOperationsAndDataFlowEdges)
{
    wuq_Oper_r* x = Op(WUQ_OPER_CONST);
    wuq_Oper_r* y = Op(WUQ_OPER_CONST);
    wuq_Oper_r* add = Op(WUQ_OPER_ADD_I, x, y);
    wuq_CreateProcGraph(proc);
    void* g = Graph();
    int opers = graph_GetNodesNumber(g);
    int df_edges = graph_CountGraphEdgeNumberInSpace(g, 0);
    // Twice over: the frame can be made again after it was removed.
    for (int round = 0; round < 2; round++) {
        wuq_CreateDUGraph(proc, 8, 8);
        for (int i = 0; i < 40; i++) {
            void* d = graph_InitNode(g, DUNodePool());
            graph_MakeEdgeInSpace(nullptr, d, i % 2 ? x : add, 1);
            graph_MakeEdgeInSpace(nullptr, y, d, 1);
        }
        EXPECT_EQ(graph_GetNodesNumber(g), opers + 40);
        wuq_DeleteDUGraph(g);
        EXPECT_EQ(wuq_GetProcState(proc, WUQ_PROC_STATE_DU_GRAPH), 0u);
        EXPECT_EQ(DUNodePool(), nullptr);
        EXPECT_EQ(DUEdgePool(), nullptr);
        EXPECT_EQ(graph_GetNodesNumber(g), opers);
        EXPECT_EQ(graph_CountGraphEdgeNumberInSpace(g, 1), 0);
        EXPECT_EQ(graph_CountGraphEdgeNumberInSpace(g, 0), df_edges);
        EXPECT_EQ(graph_GetNodeEdgesNumberInSpace(add, GRAPH_DIR_PRED, 0), 2);
        mem_Search_t s;
        for (void* o = mem_FirstEntry(proc->oper_pool, &s); o != nullptr; o = mem_NextEntry(&s))
            EXPECT_EQ(graph_GetNodeGraph(o), g);
    }
    wuq_DeleteProcGraph(proc);
}

} // namespace
