// Test helpers of the graph modules: small graphs whose nodes carry an id, list renderings as
// id strings, and a check that every edge list is consistently linked in both directions.
#ifndef VYQ_SUPPORT_TESTS_GRAPH_TEST_UTIL_H
#define VYQ_SUPPORT_TESTS_GRAPH_TEST_UTIL_H

#include <gtest/gtest.h>

#include <string>

#include "support/graph.h"

struct TestNode_t {
    int id;
    int payload[3];
};
struct TestEdge_t {
    int tag;
    int spare;
};

// A graph with its own node pool (for `spaces` spaces) and an own edge pool for every space.
inline void* TestNewGraph(int spaces)
{
    void* g =
        graph_NewGraph(nullptr, spaces, 1, 1, 0, sizeof(TestEdge_t), sizeof(TestNode_t), 1, 1);
    for (int s = 1; s < spaces; s++)
        graph_SetGraphEdgePool(g, s, graph_NewEdgePool(sizeof(TestEdge_t), 0, 1, 0));
    return g;
}

inline void* TestNode(void* g, int id, mem_Pool_r* pool = nullptr)
{
    void* n = graph_InitNode(g, pool);
    *(TestNode_t*)n = TestNode_t{id, {id * 10, id * 100, id * 1000}};
    return n;
}

inline int TestId(const void* node)
{
    return node != nullptr ? ((const TestNode_t*)node)->id : -1;
}

inline void* TestEdge(void* from, void* to, int space = 0, int tag = 0)
{
    void* e = graph_MakeEdgeInSpace(nullptr, from, to, space);
    *(TestEdge_t*)e = TestEdge_t{tag, 0};
    return e;
}

inline int TestTag(const void* edge)
{
    return ((const TestEdge_t*)edge)->tag;
}

inline std::string TestJoin(const std::string& acc, int id)
{
    return acc.empty() ? std::to_string(id) : acc + "," + std::to_string(id);
}

// The far ends of one list of a node, in list order.
inline std::string TestList(const void* node, graph_Dir_t dir, int space = 0)
{
    std::string s;
    for (void* e = graph_GetNodeFirstEdgeInSpace(node, dir, space); e != nullptr;
         e = graph_GetEdgeNextInSpace(e, dir))
        s = TestJoin(s, TestId(graph_GetEdgeNode(e, dir)));
    return s;
}
inline std::string TestSuccs(const void* node, int space = 0)
{
    return TestList(node, GRAPH_DIR_SUCC, space);
}
inline std::string TestPreds(const void* node, int space = 0)
{
    return TestList(node, GRAPH_DIR_PRED, space);
}

inline std::string TestNodes(const void* g)
{
    std::string s;
    for (void* n = graph_GetFirstNode(g); n != nullptr; n = graph_GetNextNode(n))
        s = TestJoin(s, TestId(n));
    return s;
}

// Node list and every edge list: back links mirror forward links, every edge sits in the list of
// the right end and space, and the node count matches.
inline void TestCheckGraph(const void* g)
{
    int count = 0;
    void* prevNode = nullptr;
    for (void* n = graph_GetFirstNode(g); n != nullptr; n = graph_GetNextNode(n)) {
        ASSERT_EQ(graph_GetPrevNode(n), prevNode);
        ASSERT_EQ(graph_GetNodeGraph(n), g);
        prevNode = n;
        count++;
        for (int s = 0; s < graph_GetNodeSpacesNumber(n); s++)
            for (graph_Dir_t d = 0; d < 2; d++) {
                void* prev = nullptr;
                for (void* e = graph_GetNodeFirstEdgeInSpace(n, d, s); e != nullptr;
                     e = graph_GetEdgeNextInSpace(e, d)) {
                    ASSERT_EQ(graph_GetEdgePrevInSpace(e, d), prev);
                    ASSERT_EQ(graph_GetEdgeNode(e, d ^ 1), n);
                    ASSERT_EQ(graph_GetEdgeSpace(e), s);
                    prev = e;
                }
            }
    }
    ASSERT_EQ(graph_GetNodesNumber(g), count);
}

#endif
