// DJ graphs and iterated dominance frontiers: the DJ and reverse DJ graphs against the edges the
// trees predict, node repairs against a fresh build, and the three frontier entry points against a
// frontier iterated by brute force from the dominator tree, on reducible and irreducible graphs.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include "cfg/cfa_domfront.h"
#include "cfg/cfg_djgraph.h"
#include "cfg/cfg_dom.h"
#include "cfg/cfg_loopedit.h"
#include "cfg/cfg_looptree.h"
#include "cfg/cfg_order.h"
#include "cfg/tests/cfg_graph_shapes.h"
#include "support/bitv.h"
#include "support/fset.h"
#include "support/sparseset.h"

namespace {

typedef std::tuple<int, int, int> DJEdge; // from, to, kind

class CfgDomFrontTest : public CfgShapeTest {
protected:
    // Trees, loop tree, compact numbers (the reverse post-order) and the DJ graphs of the shape.
    void Prepare(const Shape& s, bool rdj = false)
    {
        Lay(s);
        cfa_DominFast(graph);
        if (rdj) cfa_PDominFast(graph);
        cfa_MakeLoopTreeHavlak(graph);
        cfg_EnableRPONumbering(graph, GRAPH_DIR_SUCC, 0);
        cfa_BuildDJGraph(graph, CFG_DJ_GRAPH);
        if (rdj) cfa_BuildDJGraph(graph, CFG_RDJ_GRAPH);
    }
    int Idom(int i, cfg_TreeType_t tree = CFG_TREE_DOM) const
    {
        return Index(cfg_GetNodeTreePred(nodes[(size_t)i], tree));
    }
    int Compact(int i) const { return graph_GetNodeNumber(nodes[(size_t)i], GRAPH_NUM_COMPACT); }
    std::multiset<DJEdge> DJEdges(cfg_DJGraphType_t kind, int only_to = -1) const
    {
        std::multiset<DJEdge> v;
        for (void* n : nodes)
            for (void* e = cfa_GetDJFirstEdge(n, kind, GRAPH_DIR_SUCC); e != nullptr;
                 e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC)) {
                int to = Index(graph_GetEdgeNode(e, GRAPH_DIR_SUCC));
                if (only_to < 0 || to == only_to) v.insert({Index(n), to, (int)cfg_GetDJEdgeKind(e)});
            }
        return v;
    }
    // What the trees predict: a tree edge from every parent, a join edge for every control edge
    // whose source does not strictly (post-)dominate its target.
    std::multiset<DJEdge> ExpectedDJ(const Shape& s, cfg_DJGraphType_t kind) const
    {
        cfg_TreeType_t tree = kind == CFG_DJ_GRAPH ? CFG_TREE_DOM : CFG_TREE_PDOM;
        std::multiset<DJEdge> v;
        for (int i = 0; i < s.n; i++)
            if (Idom(i, tree) >= 0) v.insert({Idom(i, tree), i, CFG_DJ_EDGE_D});
        for (auto [a, b] : s.edges) {
            int from = kind == CFG_DJ_GRAPH ? a : b, to = kind == CFG_DJ_GRAPH ? b : a;
            if (from == to || Idom(to, tree) != from) v.insert({from, to, CFG_DJ_EDGE_J});
        }
        return v;
    }
    // Dominance frontiers walked up the dominator tree from each edge's source, then iterated.
    std::vector<std::set<int>> BruteDF(const Shape& s) const
    {
        std::vector<std::set<int>> df((size_t)s.n);
        for (auto [a, b] : s.edges) {
            if (Compact(a) < 0) continue;
            for (int x = a; x != -1 && x != Idom(b); x = Idom(x))
                df[(size_t)x].insert(b);
        }
        return df;
    }
    static std::set<int> Iterate(const std::vector<std::set<int>>& df, const std::set<int>& init)
    {
        std::set<int> result, seen(init);
        std::vector<int> work(init.begin(), init.end());
        while (!work.empty()) {
            int x = work.back();
            work.pop_back();
            for (int y : df[(size_t)x]) {
                result.insert(y);
                if (seen.insert(y).second) work.push_back(y);
            }
        }
        return result;
    }
    std::set<int> BySparseSet(const std::set<int>& init)
    {
        int n = graph_GetMaxCompactNumber(graph) + 1;
        void* a = sparseset_Create((unsigned)n, nullptr, "a");
        for (int x : init)
            sparseset_AddMember(a, (unsigned)Compact(x));
        sparseset_Set_r* p =
            (sparseset_Set_r*)cfa_CalcIterDomFrontOnSparseset(graph, CFG_DJ_GRAPH, a, nullptr);
        std::set<int> v;
        for (unsigned i = 0; i < p->count; i++)
            v.insert(Index(graph_GetNodeByCompactNumber(graph, (int)p->dense[i])));
        sparseset_Delete(a, "a");
        sparseset_Delete(p, "p");
        return v;
    }
    // Object k is defined in the nodes of sets[k]; returns, per object, the nodes needing a merge.
    std::vector<std::set<int>> ByObjectSets(const std::vector<std::set<int>>& sets)
    {
        int n = graph_GetMaxCompactNumber(graph) + 1;
        int k = (int)sets.size();
        arr_Array_t* d = arr_NewArray(ARR_TYPE_BITV, 0, n, ARR_INIT_ZERO);
        arr_Array_t* r = arr_NewArray(ARR_TYPE_BITV, 0, n, ARR_INIT_ZERO);
        mem_Pool_r* pool = bitv_NewPool(k);
        void** ds = (void**)arr_GetElems(d);
        void** rs = (void**)arr_GetElems(r);
        for (int o = 0; o < k; o++)
            for (int x : sets[(size_t)o]) {
                int c = Compact(x);
                if (ds[c] == nullptr) ds[c] = bitv_NewInitInPool(k, pool);
                bitv_SetBit_1(ds[c], o);
            }
        std::vector<void*> before((size_t)n);
        for (int c = 0; c < n; c++)
            if (ds[c] != nullptr) before[(size_t)c] = bitv_GetVectCopyR(ds[c]);
        cfa_CalcIterDomFrontForObjSet(graph, GRAPH_DIR_SUCC, d, r, nullptr, 0);
        // On a reducible graph a node is taken as a root with everything it receives, so a node
        // that defines objects ends widened by exactly what it receives.
        void* tree = cfg_GetGraphLoopTree(graph);
        bool reducible = tree != nullptr && !cfg_IsLoopTreeContainsIrreducibleLoop(tree);
        for (int c = 0; c < n; c++) {
            if (before[(size_t)c] == nullptr) continue;
            if (reducible && rs[c] != nullptr)
                bitv_DisjunctR(before[(size_t)c], rs[c], before[(size_t)c]);
            if (reducible) {
                EXPECT_TRUE(bitv_IsEqualR(before[(size_t)c], ds[c])) << "widened D, node " << c;
            }
            bitv_DeleteR(before[(size_t)c]);
        }
        std::vector<std::set<int>> v((size_t)k);
        for (int c = 0; c < n; c++)
            if (rs[c] != nullptr) {
                for (int o = 0; o < k; o++)
                    if (bitv_GetBit(rs[c], o)) v[(size_t)o].insert(Index(graph_GetNodeByCompactNumber(graph, c)));
                bitv_DeleteR(rs[c]);
            }
        arr_DeleteArray(d);
        arr_DeleteArray(r);
        bitv_DeletePool(pool);
        return v;
    }
    std::set<int> ByTable(arr_Array_t* table, int x) const
    {
        std::set<int> v;
        cfg_NodeFIDFSearch_t at = nullptr;
        for (void* y = cfa_GetNodeFirstIDFNodeFast(nodes[(size_t)x], table, &at); y != nullptr;
             y = cfa_GetNodeNextIDFNodeFast(&at))
            v.insert(Index(y));
        return v;
    }
};

TEST_F(CfgDomFrontTest, DJGraphsHoldTreeEdgesAndJoins)
{
    const Shape shapes[] = {
        {"diamond", 6, {{0, 1}, {1, 2}, {1, 3}, {2, 4}, {3, 4}, {4, 5}}, 0, 5, {}},
        {"nested loops", 6, {{0, 1}, {1, 2}, {2, 3}, {3, 2}, {3, 4}, {4, 1}, {4, 5}}, 0, 5, {}},
        {"self-loop", 3, {{0, 1}, {1, 1}, {1, 2}}, 0, 2, {}},
        {"irreducible", 4, {{0, 1}, {0, 2}, {1, 2}, {2, 1}, {1, 3}, {2, 3}}, 0, 3, {}},
        {"twice", 3, {{0, 1}, {0, 1}, {1, 2}}, 0, 2, {}},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        Prepare(s, true);
        EXPECT_EQ(DJEdges(CFG_DJ_GRAPH), ExpectedDJ(s, CFG_DJ_GRAPH));
        EXPECT_EQ(DJEdges(CFG_RDJ_GRAPH), ExpectedDJ(s, CFG_RDJ_GRAPH));
        EXPECT_TRUE(cfg_GetGraphState(graph, CFG_GRAPH_STATE_DJ));
        EXPECT_TRUE(cfg_GetGraphState(graph, CFG_GRAPH_STATE_RDJ));
        for (int i = 0; i < s.n; i++) {
            if (Idom(i) < 0) continue;
            EXPECT_EQ(cfg_GetNodeTreeLevel(nodes[(size_t)i], CFG_TREE_DOM),
                      cfg_GetNodeTreeLevel(nodes[(size_t)Idom(i)], CFG_TREE_DOM) + 1);
        }
        cfg_ClearDJGraph(graph, CFG_DJ_GRAPH);
        EXPECT_TRUE(DJEdges(CFG_DJ_GRAPH).empty());
    }
    // The self-loop's node lies in its own frontier.
    Prepare(shapes[2]);
    EXPECT_EQ(BySparseSet({1}), std::set<int>{1});
}

// A node's incoming DJ edges rebuilt from its tree parent equal the fresh build's; the former
// parent comes back.
TEST_F(CfgDomFrontTest, NodeRepairEqualsAFreshBuild)
{
    Shape s{"nested loops", 6, {{0, 1}, {1, 2}, {2, 3}, {3, 2}, {3, 4}, {4, 1}, {4, 5}}, 0, 5, {}};
    Prepare(s, true);
    for (cfg_DJGraphType_t kind : {CFG_DJ_GRAPH, CFG_RDJ_GRAPH}) {
        cfg_TreeType_t tree = kind == CFG_DJ_GRAPH ? CFG_TREE_DOM : CFG_TREE_PDOM;
        for (int i = 0; i < s.n; i++) {
            if (Idom(i, tree) < 0) continue;
            auto before = DJEdges(kind, i);
            EXPECT_EQ(cfa_SetNodeDJDom(nodes[(size_t)i], kind, nodes[(size_t)Idom(i, tree)], nullptr),
                      nodes[(size_t)Idom(i, tree)]);
            EXPECT_EQ(DJEdges(kind, i), before) << kind << " " << i;
        }
    }
    EXPECT_DEATH(cfa_GetDJFirstEdge(nodes[0], (cfg_DJGraphType_t)2, GRAPH_DIR_SUCC),
                 "unknown DJ graph type");
}

TEST_F(CfgDomFrontTest, EmptyAndSingleNodeInputs)
{
    Prepare({"diamond", 6, {{0, 1}, {1, 2}, {1, 3}, {2, 4}, {3, 4}, {4, 5}}, 0, 5, {}});
    int n = graph_GetMaxCompactNumber(graph) + 1;
    arr_Array_t* d = arr_NewArray(ARR_TYPE_BITV, 0, n, ARR_INIT_ZERO);
    arr_Array_t* r = arr_NewArray(ARR_TYPE_BITV, 0, n, ARR_INIT_ZERO);
    cfa_CalcIterDomFrontForObjSet(graph, GRAPH_DIR_SUCC, d, r, nullptr, 0);
    for (int i = 0; i < n; i++)
        EXPECT_EQ(((void**)arr_GetElems(r))[i], nullptr);
    arr_DeleteArray(d);
    arr_DeleteArray(r);
    // The table's empty list leaves the walk state as it was.
    arr_Array_t* table = cfa_InitIDFNodesTableForProc(proc);
    cfg_NodeFIDFSearch_t at = (cfg_NodeFIDFSearch_t)&at;
    EXPECT_EQ(cfa_GetNodeFirstIDFNodeFast(nodes[1], table, &at), nullptr);
    EXPECT_EQ(at, (cfg_NodeFIDFSearch_t)&at);
    EXPECT_EQ(ByTable(table, 2), std::set<int>{4});
    cfa_DeleteIDFNodesTable(table);

    // One node: its deepest level is 0, so it is taken as a root, and has no frontier.
    Prepare({"one", 1, {}, 0, 0, {}});
    EXPECT_TRUE(BySparseSet({0}).empty());
    EXPECT_TRUE(ByObjectSets({{0}})[0].empty());
}

// A small set the caller holds survives the object-set method.
TEST_F(CfgDomFrontTest, CallersSmallSetsSurvive)
{
    fset_Set_r* mine = fset_New();
    fset_AddElemP(mine, 42);
    Prepare({"nested loops", 6, {{0, 1}, {1, 2}, {2, 3}, {3, 2}, {3, 4}, {4, 1}, {4, 5}}, 0, 5, {}});
    EXPECT_EQ(ByObjectSets({{3}, {2, 4}})[0], (std::set<int>{1, 2}));
    EXPECT_EQ(fset_IsElemInSetP(mine, 42), 1);
    fset_DeleteP(mine);
    mem_FreeEntry(mine);
}

// All three entry points against the brute-force iterated frontier, for random node sets on random
// reducible and irreducible graphs of 10 to 2,000 nodes.
TEST_F(CfgDomFrontTest, RandomGraphsAgreeWithBruteForce)
{
    std::mt19937 rng(219);
    int irreducible = 0;
    for (int round = 0; round < 24; round++) {
        int n = round % 6 == 5 ? 2000 : 10 + (int)(rng() % 300);
        Shape s = round % 2 == 0 ? ReducibleShape(rng, n) : RandomShape(rng, n, n / 2);
        Prepare(s);
        bool irr = false;
        void* tree = cfg_GetGraphLoopTree(graph);
        for (void* l = graph_GetFirstNode(tree); l != nullptr; l = graph_GetNextNode(l))
            if (l != cfg_GetLoopTreeRoot(tree) && !cfg_IsLoopReducible(l)) irr = true;
        if (round % 2 == 0) {
            ASSERT_FALSE(irr) << round;
        }
        irreducible += irr;
        auto df = BruteDF(s);
        std::vector<std::set<int>> sets;
        for (int k = 0; k < 8; k++) {
            std::set<int> init;
            for (int m = 1 + (int)(rng() % 6); m > 0; m--)
                init.insert((int)(rng() % n));
            sets.push_back(init);
        }
        auto objs = ByObjectSets(sets);
        for (size_t k = 0; k < sets.size(); k++) {
            auto want = Iterate(df, sets[k]);
            ASSERT_EQ(BySparseSet(sets[k]), want) << "sparse, round " << round << " set " << k;
            ASSERT_EQ(objs[k], want) << "objects, round " << round << " set " << k;
        }
        // Every node's frontier in one table: quadratic in size on dense random graphs.
        if (n > 400) continue;
        arr_Array_t* table = cfa_InitIDFNodesTableForProc(proc);
        for (int x = 0; x < n; x++)
            ASSERT_EQ(ByTable(table, x), Iterate(df, {x})) << "table, round " << round << " node " << x;
        cfa_DeleteIDFNodesTable(table);
    }
    EXPECT_GT(irreducible, 3);
}

// A long chain and a deep nest keep to the default stack.
TEST_F(CfgDomFrontTest, DeepGraphsNeedNoDeepStack)
{
    const int n = 1000000;
    Shape chain{"chain", n, {}, 0, n - 1, {}};
    for (int i = 0; i + 1 < n; i++)
        chain.edges.push_back({i, i + 1});
    chain.edges.push_back({n - 2, 1});
    Prepare(chain);
    EXPECT_EQ(BySparseSet({n - 2}), std::set<int>{1});
    EXPECT_EQ(ByObjectSets({{n - 2}})[0], std::set<int>{1});
    Shape nest = Nest(10000, true);
    Prepare(nest);
    std::set<int> all = BySparseSet({10000 + 1});
    EXPECT_FALSE(all.empty());
}

} // namespace
