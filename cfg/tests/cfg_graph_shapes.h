// Graph shapes shared by the dominator, loop-tree and order tests: a graph given by its node
// count, edge list, start and stop, laid out as bare nodes so that only the edges matter.
#ifndef VYQ_CFG_TESTS_CFG_GRAPH_SHAPES_H
#define VYQ_CFG_TESTS_CFG_GRAPH_SHAPES_H

#include <random>
#include <utility>
#include <vector>

#include "cfg/cfg_dom.h"
#include "cfg/cfg_tree.h"
#include "cfg/tests/cfg_test_fixture.h"

struct Shape {
    const char* name;
    int n;
    std::vector<std::pair<int, int>> edges; // in making order
    int start, stop;
    std::vector<std::pair<int, int>> back; // edges marked back before a build that hides them
};

class CfgShapeTest : public CfgTest {
protected:
    std::vector<void*> nodes;

    // Nodes 0..n-1 made in order (the graph's node list reads them backwards), edges in order
    // (each one goes to the front of its source's successor list).
    void Lay(const Shape& s)
    {
        NewGraph();
        SetProcState(CFG_PROC_STATE_LOOP_TREE, 0);
        nodes.clear();
        for (int i = 0; i < s.n; i++) {
            cfg_NodeType_t kind = i == s.start ? CFG_NODE_START
                                  : i == s.stop ? CFG_NODE_STOP
                                                : CFG_NODE_SIMPLE;
            nodes.push_back(Bare(kind));
        }
        cfg_SetGraphStart(graph, nodes[s.start]);
        cfg_SetGraphStop(graph, s.stop >= 0 ? nodes[s.stop] : nullptr);
        for (auto [a, b] : s.edges)
            Edge(nodes[a], nodes[b], CFG_EDGE_SIMPLE);
    }
    void MarkBacks(const Shape& s)
    {
        for (auto [a, b] : s.back)
            cfg_SetEdgeFlag(EdgeTo(nodes[a], nodes[b]), CFG_EDGE_FLAG_BACK, 1);
    }
    int Index(void* node) const
    {
        for (size_t i = 0; i < nodes.size(); i++)
            if (nodes[i] == node) return (int)i;
        return -1;
    }
    // The nodes of a chain of units as indices; the chain is freed.
    std::vector<int> Take(list_Unit_r* l) const
    {
        std::vector<int> v;
        for (list_Unit_r* u = l; u != nullptr; u = u->next)
            v.push_back(Index(list_GetRef(u)));
        list_DeleteDir(l, 0);
        return v;
    }
    // Each node's tree parent as an index, -1 for none.
    std::vector<int> Parents(cfg_TreeType_t tree) const
    {
        std::vector<int> v;
        for (void* n : nodes)
            v.push_back(Index(cfg_GetNodeTreePred(n, tree)));
        return v;
    }

    // A nest k loops deep: heads 1..k, latches k+1..2k (latch of head i is 2k+1-i), stop 2k+1;
    // with exits, the innermost latch also leaves to every outer latch.
    static Shape Nest(int k, bool exits)
    {
        Shape s{"nest", 2 * k + 2, {}, 0, 2 * k + 1, {}};
        auto latch = [k](int i) { return 2 * k + 1 - i; };
        s.edges.push_back({0, 1});
        for (int i = 1; i < k; i++)
            s.edges.push_back({i, i + 1});
        s.edges.push_back({k, latch(k)});
        for (int i = k; i >= 1; i--) {
            s.edges.push_back({latch(i), i - 1 >= 1 ? latch(i - 1) : 2 * k + 1});
            s.edges.push_back({latch(i), i});
        }
        if (exits)
            for (int i = 1; i + 1 < k; i++)
                s.edges.push_back({latch(k), latch(i)});
        return s;
    }
    // A random graph whose loops are all entered through their heads: forward edges, then edges
    // back to a dominator of their source (never the start, which no block enters).
    Shape ReducibleShape(std::mt19937& rng, int n)
    {
        Shape s{"reducible", n, {}, 0, n - 1, {}};
        for (int i = 1; i < n; i++)
            s.edges.push_back({(int)(rng() % i), i});
        for (int k = 0; k < n / 2; k++) {
            int a = (int)(rng() % (n - 1));
            s.edges.push_back({a, a + 1 + (int)(rng() % (n - 1 - a))});
        }
        Lay(s);
        cfa_DominFast(graph);
        auto idom = [this](int i) {
            return Index(cfg_GetNodeTreePred(nodes[(size_t)i], CFG_TREE_DOM));
        };
        for (int k = 0; k < n / 3; k++) {
            int j = 1 + (int)(rng() % (n - 1));
            int i = j;
            for (int up = (int)(rng() % 4); up > 0 && idom(i) > 0; up--)
                i = idom(i);
            s.edges.push_back({j, i});
        }
        return s;
    }
    // A random graph whose nodes are all reachable from node 0 and all reach node n-1.
    static Shape RandomShape(std::mt19937& rng, int n, int extra)
    {
        Shape s{"random", n, {}, 0, n - 1, {}};
        for (int i = 1; i < n; i++)
            s.edges.push_back({(int)(rng() % i), i});
        for (int i = 0; i < n - 1; i++)
            s.edges.push_back({i, i + 1 + (int)(rng() % (n - 1 - i))});
        for (int k = 0; k < extra; k++) {
            int a = (int)(rng() % (n - 1));
            int b = 1 + (int)(rng() % (n - 1));
            s.edges.push_back({a, b});
        }
        return s;
    }
};

// Two shapes with loops the loop-tree edits start from: an outer loop 1-4 around an inner loop
// 2-3; and an outer loop headed by 1 (own nodes 1 and 5) holding a self-loop at 2 and a loop 3-4.
inline const Shape kNestedLoops{
    "nested loops", 6, {{0, 1}, {1, 2}, {2, 3}, {3, 2}, {3, 4}, {4, 1}, {4, 5}}, 0, 5, {}};
inline const Shape kTwoInnerLoops{
    "two inner loops",
    7,
    {{0, 1}, {1, 2}, {2, 2}, {2, 3}, {3, 4}, {4, 3}, {4, 5}, {5, 1}, {5, 6}},
    0,
    6,
    {}};

// The loop tree of the laid graph read through node indices.
class CfgLoopShapeTest : public CfgShapeTest {
protected:
    void* Tree() { return cfg_GetGraphLoopTree(graph); }
    void* LoopAt(int i) { return cfg_GetNodeLoop(nodes[i]); }
    // The index of the loop's head, -1 for the root.
    int HeadOf(void* loop)
    {
        return cfg_GetLoopOuterLoop(loop) == nullptr ? -1 : Index(cfg_GetLoopHead(loop));
    }
    std::vector<int> LoopOf()
    {
        std::vector<int> v;
        for (void* n : nodes)
            v.push_back(HeadOf(cfg_GetNodeLoop(n)));
        return v;
    }
};

#endif