// Node numberings and orders over the shapes: reverse post-order and topological lists that
// every node follows its forward predecessors in, and numberings that can be turned on twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <unordered_map>
#include <vector>

#include "cfg/cfg_loop.h"
#include "cfg/cfg_loopborder.h"
#include "cfg/cfg_loopedit.h"
#include "cfg/cfg_loopnest.h"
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

// The numbering in its stated form, every loop's exits found by a walk over its body: the oracle
// the numbering must agree with number for number.
void StatedLoopBasedNumbering(void* graph, int base)
{
    struct Frame {
        void* node;
        void* edge;
        void* loop;
        list_Unit_r* exits;
        list_Unit_r* next;
    };
    auto entered = [](void* e) -> void* {
        void* from = cfg_GetNodeLoop(cfg_GetEdgeSource(e));
        void* to = cfg_GetNodeLoop(cfg_GetEdgeTarget(e));
        if (to == nullptr || to == from || cfg_GetLoopOuterLoop(to) == nullptr) return nullptr;
        return cfg_TestEdgeOnLoopEnter(e, nullptr);
    };
    int counter = base + graph_GetNodesNumber(graph);
    unsigned mark = graph_NewMarker(graph);
    void* stop = cfg_GetGraphStop(graph);
    graph_MarkNode(stop, mark);
    graph_SetNodeNumber(stop, GRAPH_NUM_RPO, --counter);
    std::vector<Frame> stack;
    auto visit = [&](void* n) {
        stack.push_back({n, cfg_GetNodeFirstSucc(n), nullptr, nullptr, nullptr});
    };
    auto whole = [&](void* loop) {
        graph_MarkNode(cfg_GetLoopHead(loop), mark);
        list_Unit_r* exits = cfg_FindLoopExits(loop, 1);
        stack.push_back({nullptr, nullptr, loop, exits, exits});
    };
    graph_MarkNode(cfg_GetGraphStart(graph), mark);
    visit(cfg_GetGraphStart(graph));
    while (!stack.empty()) {
        Frame& f = stack.back();
        void* e;
        if (f.node == nullptr) {
            if (f.next == nullptr) {
                void* head = cfg_GetLoopHead(f.loop);
                list_DeleteDir(f.exits, 0);
                stack.pop_back();
                visit(head);
                continue;
            }
            e = list_GetRef(f.next);
            f.next = f.next->next;
        } else {
            e = f.edge;
            if (e == nullptr) {
                graph_SetNodeNumber(f.node, GRAPH_NUM_RPO, --counter);
                stack.pop_back();
                continue;
            }
            f.edge = cfg_GetNextSucc(e);
        }
        void* t = cfg_GetEdgeTarget(e);
        if (graph_IsNodeMarked(t, mark)) continue;
        if (void* loop = entered(e)) {
            whole(loop);
        } else {
            graph_MarkNode(t, mark);
            visit(t);
        }
    }
    graph_FreeMarker(graph, mark);
}

// The loop-based numbering: numbers base..base+n-1, every forward edge from a lower to a higher
// number, and the nodes of every loop one consecutive range.
class CfgLoopNumberingTest : public CfgOrderTest {
protected:
    void Check(const Shape& s, int base)
    {
        SCOPED_TRACE(s.name);
        Lay(s);
        cfa_MakeLoopTreeHavlak(graph);
        ASSERT_EQ(cfg_LoopBasedRPOCLNumbering(graph, base, GRAPH_NUM_LIST_POSITION), s.n);
        std::vector<int> num;
        std::vector<char> seen(s.n, 0);
        for (void* n : nodes) {
            int k = graph_GetNodeNumber(n, GRAPH_NUM_RPO);
            ASSERT_GE(k, base);
            ASSERT_LT(k, base + s.n);
            EXPECT_FALSE(seen[k - base]++);
            num.push_back(k);
        }
        EXPECT_EQ(num[s.stop], base + s.n - 1);
        EXPECT_EQ(num[s.start], base);
        int bad_edges = 0;
        for (auto [a, b] : s.edges)
            if (!cfg_IsEdgeBack(EdgeTo(nodes[a], nodes[b])) && b != s.stop && num[a] >= num[b]) bad_edges++;
        EXPECT_EQ(bad_edges, 0);
        // Per loop: the lowest and highest number of its nodes span exactly its node count.
        std::unordered_map<void*, std::pair<int, int>> range;
        std::unordered_map<void*, int> size;
        for (size_t i = 0; i < nodes.size(); i++)
            for (void* l = cfg_GetNodeLoop(nodes[i]); l != nullptr && cfg_GetLoopOuterLoop(l) != nullptr;
                 l = cfg_GetLoopOuterLoop(l)) {
                auto [it, fresh] = range.try_emplace(l, num[i], num[i]);
                it->second.first = std::min(it->second.first, num[i]);
                it->second.second = std::max(it->second.second, num[i]);
                size[l]++;
            }
        int scattered = 0;
        for (auto& [l, r] : range)
            scattered += r.second - r.first + 1 != size[l];
        EXPECT_EQ(scattered, 0);
    }
};

TEST_F(CfgLoopNumberingTest, LoopsGetConsecutiveNumbers)
{
    Check({"chain", 4, {{0, 1}, {1, 2}, {2, 3}}, 0, 3, {}}, 5);
    Check({"diamond", 6, {{0, 1}, {1, 2}, {1, 3}, {2, 4}, {3, 4}, {4, 5}}, 0, 5, {}}, 0);
    // A plain reverse post-order would put the exit 4 between the body nodes 2 and 3: 2's
    // successor list reads the latch 3 first, which finishes before the exit.
    Check({"exit between", 6, {{0, 1}, {1, 2}, {2, 4}, {2, 3}, {3, 1}, {4, 5}}, 0, 5, {}}, 0);
    Check({"nested", 8, {{0, 1}, {1, 2}, {2, 3}, {2, 4}, {3, 5}, {4, 5}, {5, 2}, {5, 6}, {6, 1}, {6, 7}},
           0, 7, {}},
          1);
    Check({"siblings", 6, {{0, 1}, {1, 2}, {2, 1}, {2, 3}, {3, 4}, {4, 3}, {4, 5}}, 0, 5, {}}, 0);
    // 2,000 levels keep the explicit stack honest; the check's own walks up the nest keep the
    // depth there.
    Check(Nest(2000, true), 0);
}

// Number for number what the stated form gives, on random reducible graphs (one pass over the
// graph) and on irreducible ones (where a loop entered beside its head makes it fall back).
TEST_F(CfgLoopNumberingTest, EqualsTheStatedFormOnRandomGraphs)
{
    std::mt19937 rng(108);
    std::vector<Shape> shapes{Nest(40, true), Nest(7, false), kNestedLoops, kTwoInnerLoops};
    for (int round = 0; round < 160; round++) {
        int n = 6 + (int)(rng() % 120);
        shapes.push_back(round % 4 != 3 ? ReducibleShape(rng, n) : RandomShape(rng, n, n / 3));
    }
    int reducible = 0;
    for (const Shape& s : shapes) {
        SCOPED_TRACE(testing::Message() << s.name << " " << s.n);
        Lay(s);
        void* tree = cfa_MakeLoopTreeHavlak(graph);
        reducible += !cfg_IsLoopTreeContainsIrreducibleLoop(tree) && graph_GetNodesNumber(tree) > 2;
        StatedLoopBasedNumbering(graph, 3);
        std::vector<int> want;
        for (void* n : nodes)
            want.push_back(graph_GetNodeNumber(n, GRAPH_NUM_RPO));
        ASSERT_EQ(cfg_LoopBasedRPOCLNumbering(graph, 3, GRAPH_NUM_LIST_POSITION), s.n);
        std::vector<int> got;
        for (void* n : nodes)
            got.push_back(graph_GetNodeNumber(n, GRAPH_NUM_RPO));
        EXPECT_EQ(got, want);
    }
    EXPECT_GT(reducible, 60);
}

} // namespace
