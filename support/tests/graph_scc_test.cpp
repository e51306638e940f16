// Strongly connected components: contents, order inside and between components, trivial
// components, the two-space search along predecessors, the scratch numbers left in the nodes,
// agreement with a brute-force closure on random graphs, and a million-node cycle.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/graph_scc.h"
#include "support/tests/graph_test_util.h"

namespace {

// "[a,b] [c]": the components in result order, each in its own order.
std::string Components(list_Unit_r* result)
{
    std::string s;
    for (list_Unit_r* c = list_First(result); c != nullptr; c = c->next) {
        std::string comp;
        for (list_Unit_r* u = list_First((list_Unit_r*)list_GetRef(c)); u != nullptr; u = u->next)
            comp = TestJoin(comp, TestId(list_GetRef(u)));
        s += (s.empty() ? "[" : " [") + comp + "]";
    }
    return s;
}

void DeleteResult(list_Unit_r* result)
{
    list_DeleteListOfLists(result);
}

void Succs(const std::vector<void*>& n, int from, std::vector<int> to, int space = 0)
{
    for (size_t k = to.size(); k-- > 0;)
        TestEdge(n[from], n[to[k]], space);
}

TEST(SccTest, SmallCases)
{
    // Nodes made a, b, c (the node list runs c, b, a); a -> b, b -> a, b -> c.
    void* g = TestNewGraph(2);
    void* a = TestNode(g, 0);
    void* b = TestNode(g, 1);
    void* c = TestNode(g, 2);
    TestEdge(a, b);
    TestEdge(b, a);
    TestEdge(b, c);
    struct Case {
        bool pair;
        int space2;
        unsigned trivial;
        const char* components;
    } cases[] = {
        {false, 0, 0, "[1,0]"},       {false, 0, 1, "[1,0] [2]"}, {true, 0, 1, "[1,0] [2]"},
        {true, 0, 0, "[1,0]"},        {true, 1, 0, "[1,0]"}, // space 1 has no edges
        {false, 1, 1, "[0] [1] [2]"},                        // space 1 alone: no edges at all
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.components);
        list_Unit_r* r = k.pair ? graph_FindSCCInSpacePair(g, 0, k.space2, k.trivial)
                                : graph_FindSCCInSpace(g, k.space2, k.trivial);
        EXPECT_EQ(Components(r), k.components);
        DeleteResult(r);
        EXPECT_EQ(graph_IsAllMarkersFree(g), 1u);
    }
    // Numberings 1 and 3 hold discovery numbers and low links of the last search: c 1, b 2, a 3.
    list_Unit_r* r = graph_FindSCCInSpace(g, 0, 0);
    DeleteResult(r);
    EXPECT_EQ(graph_GetNodeNumber(c, GRAPH_NUM_RPO), 1);
    EXPECT_EQ(graph_GetNodeNumber(b, GRAPH_NUM_RPO), 2);
    EXPECT_EQ(graph_GetNodeNumber(a, GRAPH_NUM_RPO), 3);
    EXPECT_EQ(graph_GetNodeNumber(c, GRAPH_NUM_CLIENT), 1);
    EXPECT_EQ(graph_GetNodeNumber(b, GRAPH_NUM_CLIENT), 2);
    EXPECT_EQ(graph_GetNodeNumber(a, GRAPH_NUM_CLIENT), 2);

    // A node whose only edge goes to itself is a trivial component.
    TestEdge(c, c);
    r = graph_FindSCCInSpace(g, 0, 0);
    EXPECT_EQ(Components(r), "[1,0]");
    DeleteResult(r);
    r = graph_FindSCCInSpacePair(g, 0, 0, 1);
    EXPECT_EQ(Components(r), "[1,0] [2]");
    DeleteResult(r);
    graph_DeleteGraph(g);

    g = TestNewGraph(1);
    for (int i = 0; i < 3; i++)
        TestNode(g, i);
    r = graph_FindSCCInSpace(g, 0, 0);
    EXPECT_EQ(Components(r), "");
    DeleteResult(r);
    r = graph_FindSCCInSpace(g, 0, 1);
    EXPECT_EQ(Components(r), "[0] [1] [2]");
    DeleteResult(r);
    r = graph_FindSCCInSpacePair(g, 0, 0, 1);
    EXPECT_EQ(Components(r), "[2] [1] [0]");
    DeleteResult(r);
    graph_DeleteGraph(g);
}

// A procedure with nested loops and an irreducible loop:
//   0 -> 1; 1 -> 2, 6; 2 -> 3; 3 -> 4; 4 -> 3, 5; 5 -> 2, 9; 6 -> 7, 8; 7 -> 8; 8 -> 7, 9
//   space 1: 6 -> 1
class SccCfgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g = TestNewGraph(2);
        for (int i = 0; i < 10; i++)
            n.push_back(TestNode(g, i));
        Succs(n, 0, {1});
        Succs(n, 1, {2, 6});
        Succs(n, 2, {3});
        Succs(n, 3, {4});
        Succs(n, 4, {3, 5});
        Succs(n, 5, {2, 9});
        Succs(n, 6, {7, 8});
        Succs(n, 7, {8});
        Succs(n, 8, {7, 9});
        Succs(n, 6, {1}, 1);
    }
    void TearDown() override
    {
        EXPECT_EQ(graph_IsAllMarkersFree(g), 1u);
        graph_DeleteGraph(g);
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

TEST_F(SccCfgTest, ComponentsInTopologicalOrder)
{
    struct Case {
        bool pair;
        unsigned trivial;
        const char* components;
        const char* discovery;
        const char* low;
    } cases[] = {
        {false, 0, "[5,2,3,4] [8,7]", "10,9,6,7,8,5,4,3,2,1", "10,9,5,5,5,5,4,2,2,1"},
        {false, 1, "[0] [1] [5,2,3,4] [6] [8,7] [9]", "10,9,6,7,8,5,4,3,2,1",
         "10,9,5,5,5,5,4,2,2,1"},
        // Along predecessors of both spaces 6 -> 1 closes a loop with 1 -> 6.
        {true, 0, "[6,1] [8,7] [5,4,3,2]", "6,5,10,9,8,7,4,3,2,1", "6,4,7,7,7,7,4,2,2,1"},
        {true, 1, "[0] [6,1] [8,7] [5,4,3,2] [9]", "6,5,10,9,8,7,4,3,2,1", "6,4,7,7,7,7,4,2,2,1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.components);
        list_Unit_r* r = c.pair ? graph_FindSCCInSpacePair(g, 0, 1, c.trivial)
                                : graph_FindSCCInSpace(g, 0, c.trivial);
        EXPECT_EQ(Components(r), c.components);
        EXPECT_EQ(Numbers(GRAPH_NUM_RPO), c.discovery);
        EXPECT_EQ(Numbers(GRAPH_NUM_CLIENT), c.low);
        DeleteResult(r);
    }
}

// Random graphs of two spaces: the components are exactly the classes of mutual reachability,
// and every edge between two components runs from an earlier to a later one.
TEST(SccRandomTest, AgreesWithBruteForceClosure)
{
    std::mt19937 rng(12345);
    for (int round = 0; round < 40; round++) {
        const int count = 2 + (int)(rng() % 30);
        const int edges = (int)(rng() % (3 * count));
        void* g = TestNewGraph(2);
        std::vector<void*> n;
        for (int i = 0; i < count; i++)
            n.push_back(TestNode(g, i));
        std::vector<std::vector<bool>> reach0(count, std::vector<bool>(count, false));
        std::vector<std::vector<bool>> reach01 = reach0;
        for (int k = 0; k < edges; k++) {
            int from = (int)(rng() % count), to = (int)(rng() % count), space = (int)(rng() % 2);
            TestEdge(n[from], n[to], space);
            if (space == 0) reach0[from][to] = true;
            reach01[from][to] = true;
        }
        for (auto* reach : {&reach0, &reach01}) {
            for (int i = 0; i < count; i++)
                (*reach)[i][i] = true;
            for (int k = 0; k < count; k++)
                for (int i = 0; i < count; i++)
                    for (int j = 0; j < count; j++)
                        if ((*reach)[i][k] && (*reach)[k][j]) (*reach)[i][j] = true;
        }
        for (int pair = 0; pair < 2; pair++) {
            SCOPED_TRACE(testing::Message() << "round " << round << " pair " << pair);
            const auto& reach = pair ? reach01 : reach0;
            list_Unit_r* r =
                pair ? graph_FindSCCInSpacePair(g, 0, 1, 1) : graph_FindSCCInSpace(g, 0, 1);
            std::vector<int> comp(count, -1);
            int index = 0;
            for (list_Unit_r* c = list_First(r); c != nullptr; c = c->next, index++)
                for (list_Unit_r* u = list_First((list_Unit_r*)list_GetRef(c)); u != nullptr;
                     u = u->next) {
                    int id = TestId(list_GetRef(u));
                    ASSERT_EQ(comp[id], -1);
                    comp[id] = index;
                }
            for (int i = 0; i < count; i++) {
                ASSERT_NE(comp[i], -1);
                for (int j = 0; j < count; j++) {
                    EXPECT_EQ(comp[i] == comp[j], reach[i][j] && reach[j][i]);
                    if (reach[i][j] && comp[i] != comp[j]) {
                        EXPECT_LT(comp[i], comp[j]);
                    }
                }
            }
            DeleteResult(r);
        }
        graph_DeleteGraph(g);
    }
}

TEST(SccDeepTest, MillionNodeCycle)
{
    const int count = 1000000;
    void* g = TestNewGraph(1);
    std::vector<void*> n;
    n.reserve(count);
    for (int i = 0; i < count; i++)
        n.push_back(TestNode(g, i));
    for (int i = 0; i < count; i++)
        TestEdge(n[i], n[(i + 1) % count]);

    // The node list starts at the last node made; discovery then follows the cycle.
    list_Unit_r* r = graph_FindSCCInSpace(g, 0, 0);
    ASSERT_EQ(list_LengthDir(r, 0), 1);
    list_Unit_r* comp = (list_Unit_r*)list_GetRef(list_First(r));
    int expected = count - 1;
    bool ok = true;
    for (list_Unit_r* u = list_First(comp); u != nullptr && ok; u = u->next) {
        ok = TestId(list_GetRef(u)) == expected;
        expected = (expected + 1) % count;
    }
    EXPECT_TRUE(ok);
    EXPECT_EQ(list_LengthDir(comp, 0), count);
    DeleteResult(r);

    // Along predecessors discovery runs the cycle backwards.
    r = graph_FindSCCInSpacePair(g, 0, 0, 0);
    comp = (list_Unit_r*)list_GetRef(list_First(r));
    expected = count - 1;
    ok = true;
    for (list_Unit_r* u = list_First(comp); u != nullptr && ok; u = u->next)
        ok = TestId(list_GetRef(u)) == expected--;
    EXPECT_TRUE(ok);
    EXPECT_EQ(expected, -1);
    DeleteResult(r);
    graph_DeleteGraph(g);
}

} // namespace
