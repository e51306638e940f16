// Dominator and post-dominator trees: hand-worked trees for a table of shapes, agreement with a
// plain iterative computation on random graphs, the dominance tests, the reachability numbering
// and the tree edits that repair a tree in place.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "cfg/cfg_dom.h"
#include "cfg/cfg_djgraph.h"
#include "cfg/tests/cfg_graph_shapes.h"
#include "support/array.h"
#include "support/graph_utils.h"

namespace {

struct DomCase {
    Shape shape;
    std::vector<int> idom;  // -1: root or unreached
    std::vector<int> ipdom;
};

const DomCase kDomCases[] = {
    {{"chain", 4, {{0, 1}, {1, 2}, {2, 3}}, 0, 3, {}}, {-1, 0, 1, 2}, {1, 2, 3, -1}},
    {{"diamond", 6, {{0, 1}, {1, 2}, {1, 3}, {2, 4}, {3, 4}, {4, 5}}, 0, 5, {}},
     {-1, 0, 1, 1, 1, 4},
     {1, 4, 4, 4, 5, -1}},
    {{"nested loops", 6, {{0, 1}, {1, 2}, {2, 3}, {3, 2}, {3, 4}, {4, 1}, {4, 5}}, 0, 5, {}},
     {-1, 0, 1, 2, 3, 4},
     {1, 2, 3, 4, 5, -1}},
    {{"sibling loops", 6, {{0, 1}, {1, 2}, {2, 1}, {2, 3}, {3, 4}, {4, 3}, {4, 5}}, 0, 5, {}},
     {-1, 0, 1, 2, 3, 4},
     {1, 2, 3, 4, 5, -1}},
    {{"self-loop", 3, {{0, 1}, {1, 1}, {1, 2}}, 0, 2, {}}, {-1, 0, 1}, {1, 2, -1}},
    {{"irreducible", 4, {{0, 1}, {0, 2}, {1, 2}, {2, 1}, {1, 3}, {2, 3}}, 0, 3, {}},
     {-1, 0, 0, 0},
     {3, 3, 3, -1}},
    {{"unreachable", 4, {{0, 1}, {1, 3}, {2, 1}}, 0, 3, {}}, {-1, 0, -1, 1}, {1, 3, 1, -1}},
    {{"several returns", 5, {{0, 1}, {1, 2}, {1, 3}, {2, 4}, {3, 4}}, 0, 4, {}},
     {-1, 0, 1, 1, 1},
     {1, 4, 4, 4, -1}},
    {{"start is stop", 1, {}, 0, 0, {}}, {-1}, {-1}},
    // The start reaches every a_i directly and along a_1 -> ... -> a_7: six nodes wait in the
    // start's bucket at once.
    {{"wide fan",
      9,
      {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8},
       {0, 7}, {0, 6}, {0, 5}, {0, 4}, {0, 3}, {0, 2}, {0, 1}},
      0,
      8,
      {}},
     {-1, 0, 0, 0, 0, 0, 0, 0, 7},
     {7, 2, 3, 4, 5, 6, 7, 8, -1}},
    // With back edges hidden, the latch's way out is the stop node and the body is the loop.
    {{"latch hidden", 4, {{0, 1}, {1, 2}, {2, 1}, {1, 3}}, 0, 3, {{2, 1}}},
     {-1, 0, 1, 1},
     {1, 3, 3, -1}},
    {{"nested loops hidden", 6, {{0, 1}, {1, 2}, {2, 3}, {3, 2}, {3, 4}, {4, 1}, {4, 5}}, 0, 5,
      {{3, 2}, {4, 1}}},
     {-1, 0, 1, 2, 3, 4},
     {1, 2, 3, 4, 5, -1}},
};

class CfgDomTest : public CfgShapeTest {
protected:
    void TearDown() override
    {
        cfa_SetDominIgnoreBackEdges(0);
        CfgShapeTest::TearDown();
    }
    void Build(const Shape& s)
    {
        Lay(s);
        MarkBacks(s);
        cfa_SetDominIgnoreBackEdges(!s.back.empty());
        cfa_DominFast(graph);
        cfa_PDominFast(graph);
        cfa_SetDominIgnoreBackEdges(0);
    }
    // Every tree edge leads from the parent, and levels follow the parents.
    void ExpectLevelsFollowParents(cfg_TreeType_t tree)
    {
        for (void* n : nodes) {
            void* p = cfg_GetNodeTreePred(n, tree);
            if (p != nullptr)
                EXPECT_EQ(cfg_GetNodeTreeLevel(n, tree), cfg_GetNodeTreeLevel(p, tree) + 1);
            EXPECT_LE(graph_GetNodeEdgesNumberInSpace(n, GRAPH_DIR_PRED, cfg_GetTreeSpace(tree)), 1);
        }
    }

    // Dominator sets by the plain fixed point over the nodes reachable from the root.
    std::vector<std::vector<bool>> IterativeDom(const Shape& s, bool post)
    {
        int n = s.n;
        int root = post ? s.stop : s.start;
        std::vector<std::vector<int>> preds(n);
        for (auto [a, b] : s.edges) {
            if (post)
                preds[a].push_back(b);
            else
                preds[b].push_back(a);
        }
        std::vector<std::vector<bool>> dom(n, std::vector<bool>(n, true));
        dom[root].assign(n, false);
        dom[root][root] = true;
        for (bool changed = true; changed;) {
            changed = false;
            for (int v = 0; v < n; v++) {
                if (v == root) continue;
                std::vector<bool> d(n, true);
                for (int p : preds[v])
                    for (int k = 0; k < n; k++)
                        d[k] = d[k] && dom[p][k];
                d[v] = true;
                if (d != dom[v]) {
                    dom[v] = d;
                    changed = true;
                }
            }
        }
        return dom;
    }
};

TEST_F(CfgDomTest, TreesOfTheShapesAreTheHandWorkedOnes)
{
    for (const DomCase& c : kDomCases) {
        SCOPED_TRACE(c.shape.name);
        Build(c.shape);
        EXPECT_EQ(Parents(CFG_TREE_DOM), c.idom);
        EXPECT_EQ(Parents(CFG_TREE_PDOM), c.ipdom);
        EXPECT_TRUE(cfg_GetGraphState(graph, CFG_GRAPH_STATE_DOM));
        EXPECT_TRUE(cfg_GetGraphState(graph, CFG_GRAPH_STATE_PDOM));
        ExpectLevelsFollowParents(CFG_TREE_DOM);
        ExpectLevelsFollowParents(CFG_TREE_PDOM);
    }
}

TEST_F(CfgDomTest, HidingBackEdgesLeavesTheControlEdgesAsTheyWere)
{
    const Shape& s = kDomCases[10].shape;
    Lay(s);
    MarkBacks(s);
    int edges = graph_CountGraphEdgeNumberInSpace(graph, CFG_SPACE_CONTROL);
    int next = cfg_SaveCurEdgeNum(graph);
    cfa_SetDominIgnoreBackEdges(1);
    cfa_PDominFast(graph);
    cfa_SetDominIgnoreBackEdges(0);
    EXPECT_EQ(graph_CountGraphEdgeNumberInSpace(graph, CFG_SPACE_CONTROL), edges);
    EXPECT_EQ(cfg_SaveCurEdgeNum(graph), next);
    EXPECT_EQ(Succs(nodes[2]).size(), 1u);
    // A node reached only through a back edge gets no dominator while back edges are hidden.
    Shape only{"only back", 3, {{0, 2}, {2, 1}, {1, 2}}, 0, 2, {{2, 1}}};
    Lay(only);
    MarkBacks(only);
    cfa_SetDominIgnoreBackEdges(1);
    cfa_DominFast(graph);
    cfa_SetDominIgnoreBackEdges(0);
    EXPECT_EQ(cfg_GetNodeTreePred(nodes[1], CFG_TREE_DOM), nullptr);
    EXPECT_EQ(cfg_GetNodeTreePred(nodes[2], CFG_TREE_DOM), nodes[0]);
}

TEST_F(CfgDomTest, RandomGraphsAgreeWithTheIterativeComputation)
{
    std::mt19937 rng(22);
    for (int round = 0; round < 40; round++) {
        Shape s = RandomShape(rng, 5 + (int)(rng() % 60), (int)(rng() % 80));
        Lay(s);
        cfa_DominFast(graph);
        cfa_PDominFast(graph);
        for (bool post : {false, true}) {
            cfg_TreeType_t tree = post ? CFG_TREE_PDOM : CFG_TREE_DOM;
            auto dom = IterativeDom(s, post);
            for (int a = 0; a < s.n; a++)
                for (int b = 0; b < s.n; b++)
                    ASSERT_EQ(cfg_IsDom(nodes[a], nodes[b], tree), (int)dom[b][a])
                        << "round " << round << (post ? " post " : " ") << a << " " << b;
        }
    }
}

TEST_F(CfgDomTest, BucketsMoveToATableAtTheSixthMember)
{
    cfa_Hash_t set{};
    for (int v : {4, 9, 2, 7, 5, 9, 4})
        cfa_AddIntToHybridTable(&set, v);
    EXPECT_EQ(set.table, nullptr);
    EXPECT_EQ(set.count, 5);
    cfa_AddIntToHybridTable(&set, 11);
    ASSERT_NE(set.table, nullptr);
    EXPECT_EQ(hash_GetTableCount(set.table), 6u);
    cfa_AddIntToHybridTable(&set, 2);
    EXPECT_EQ(hash_GetTableCount(set.table), 6u);
    for (int v : {4, 9, 2, 7, 5, 11})
        EXPECT_NE(hash_FindInt(set.table, v), nullptr) << v;
    hash_DeleteTable(set.table);
}

TEST_F(CfgDomTest, DominanceTestsWalkLevelsAndStopWhereAsked)
{
    Shape chain{"chain", 200, {}, 0, 199, {}};
    for (int i = 0; i + 1 < 200; i++)
        chain.edges.push_back({i, i + 1});
    Lay(chain);
    cfa_DominFast(graph);
    cfa_PDominFast(graph);
    EXPECT_EQ(cfg_IsDomFast(nodes[10], nodes[138], CFG_TREE_DOM, 0), 1);
    EXPECT_EQ(cfg_IsDomFast(nodes[10], nodes[139], CFG_TREE_DOM, 0), 0);
    EXPECT_EQ(cfg_IsDomFast(nodes[10], nodes[139], CFG_TREE_DOM, 1), 1);
    EXPECT_EQ(cfg_IsDomFast(nodes[139], nodes[10], CFG_TREE_PDOM, 0), 0);
    EXPECT_EQ(cfg_IsDomFast(nodes[138], nodes[10], CFG_TREE_PDOM, 0), 1);
    EXPECT_TRUE(cfg_IsDom(nodes[5], nodes[5], CFG_TREE_DOM));
    EXPECT_FALSE(cfg_IsSDom(nodes[5], nodes[5], CFG_TREE_DOM));
    EXPECT_TRUE(cfg_IsSDom(nodes[5], nodes[6], CFG_TREE_DOM));
    EXPECT_FALSE(cfg_IsDom(nodes[6], nodes[5], CFG_TREE_DOM));
    int broken = -1;
    EXPECT_TRUE(cfg_IsDomCautious(nodes[3], nodes[9], CFG_TREE_DOM, &broken));
    EXPECT_EQ(broken, 0);
    // Cut the chain's tree above node 9: the walk from 9 cannot reach node 3's level.
    graph_DeleteEdge(graph_GetNodeFirstEdgeInSpace(nodes[7], GRAPH_DIR_PRED, CFG_SPACE_DOM));
    EXPECT_FALSE(cfg_IsDomCautious(nodes[3], nodes[9], CFG_TREE_DOM, &broken));
    EXPECT_EQ(broken, 1);
    EXPECT_FALSE(cfg_IsDom(nodes[3], nodes[9], CFG_TREE_DOM));
}

TEST_F(CfgDomTest, BuildingTheDominatorTreeTwiceIsAnInternalError)
{
    Lay(kDomCases[1].shape);
    cfa_DominFast(graph);
    EXPECT_DEATH(cfa_DominFast(graph), "dominator tree built twice");
    // The post-dominator build answers at once while its tree is valid.
    cfa_PDominFast(graph);
    int edges = graph_CountGraphEdgeNumberInSpace(graph, CFG_SPACE_PDOM);
    cfa_PDominFast(graph);
    EXPECT_EQ(graph_CountGraphEdgeNumberInSpace(graph, CFG_SPACE_PDOM), edges);
}

TEST_F(CfgDomTest, ReachabilityNumberingAnswersDominanceByTwoComparisons)
{
    Lay(kDomCases[2].shape); // nested loops: a chain of dominators
    cfa_BuildDomTreeReachability(graph);
    EXPECT_FALSE(cfg_GetGraphState(graph, CFG_GRAPH_STATE_DOM));
    EXPECT_EQ(graph_CountGraphEdgeNumberInSpace(graph, CFG_SPACE_DOM), 0);
    arr_Array_t* last = cfg_GetGraphRec(graph)->dom_reach;
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(wuq_GetProcState(proc, CFG_PROC_STATE_DOM_REACH));
    const int* lastOf = (const int*)arr_GetElems(last);
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(graph_GetNodeNumber(nodes[i], GRAPH_NUM_CLIENT), i);
    EXPECT_EQ(lastOf[0], 5);
    EXPECT_EQ(lastOf[5], 5);
    cfa_DeleteDomTreeReachability(graph);
    EXPECT_EQ(cfg_GetGraphRec(graph)->dom_reach, nullptr);
    EXPECT_FALSE(wuq_GetProcState(proc, CFG_PROC_STATE_DOM_REACH));

    // On a valid tree the numbering agrees with the tree's own answers, and the tree stays.
    Lay(kDomCases[1].shape);
    cfa_DominFast(graph);
    cfa_BuildDomTreeReachability(graph);
    EXPECT_TRUE(cfg_GetGraphState(graph, CFG_GRAPH_STATE_DOM));
    lastOf = (const int*)arr_GetElems(cfg_GetGraphRec(graph)->dom_reach);
    for (void* a : nodes)
        for (void* b : nodes) {
            int na = graph_GetNodeNumber(a, GRAPH_NUM_CLIENT);
            int nb = graph_GetNodeNumber(b, GRAPH_NUM_CLIENT);
            EXPECT_EQ(na <= nb && nb <= lastOf[na], (bool)cfg_IsDom(a, b, CFG_TREE_DOM));
        }
    cfa_DeleteDomTreeReachability(graph);
}

TEST_F(CfgDomTest, TreeCanBeBuiltOnlyWhenEveryRealNodeIsReachable)
{
    Lay(kDomCases[1].shape);
    EXPECT_EQ(cfa_IsDomTreeCanBeBuild(graph), 1);
    void* tmp = Bare(CFG_NODE_TMP);
    EXPECT_EQ(cfa_IsDomTreeCanBeBuild(graph), 1);
    // A temporary node takes no part in a build either.
    Edge(tmp, nodes[4], CFG_EDGE_TMP);
    cfa_DominFast(graph);
    EXPECT_EQ(cfg_GetNodeTreePred(nodes[4], CFG_TREE_DOM), nodes[1]);
    EXPECT_EQ(cfg_GetNodeTreePred(tmp, CFG_TREE_DOM), nullptr);
    Lay(kDomCases[6].shape);
    EXPECT_EQ(cfa_IsDomTreeCanBeBuild(graph), 0);
    // Hidden back edges do not count against reachability here.
    Lay(kDomCases[10].shape);
    MarkBacks(kDomCases[10].shape);
    cfa_SetDominIgnoreBackEdges(1);
    EXPECT_EQ(cfa_IsDomTreeCanBeBuild(graph), 1);
}

// ---- Tree edits --------------------------------------------------------------------------------

TEST_F(CfgDomTest, CommonAncestorsAndParents)
{
    Lay(kDomCases[1].shape); // diamond
    cfa_DominFast(graph);
    EXPECT_EQ(cfg_FindCommonTreePred(nullptr, nodes[3], CFG_TREE_DOM), nodes[3]);
    EXPECT_EQ(cfg_FindCommonTreePred(nodes[2], nodes[3], CFG_TREE_DOM), nodes[1]);
    EXPECT_EQ(cfg_FindCommonTreePred(nodes[5], nodes[1], CFG_TREE_DOM), nodes[1]);
    EXPECT_EQ(cfg_GetCommonDOM(nodes[2], nodes[5]), nodes[1]);
    EXPECT_EQ(cfg_FindNodeDomByPreds(nodes[4]), nodes[1]);
    EXPECT_EQ(cfg_FindNodeDomByPreds(nodes[0]), nullptr);
    EXPECT_EQ(cfg_GetTreeRootNode(graph, CFG_TREE_DOM), nodes[0]);
    EXPECT_EQ(cfg_GetTreeRootNode(graph, CFG_TREE_PDOM), nodes[5]);

    EXPECT_EQ(cfg_SetNodeTreePred(nodes[5], CFG_TREE_DOM, nodes[2]), nodes[4]);
    EXPECT_EQ(graph_GetNodeEdgesNumberInSpace(nodes[5], GRAPH_DIR_PRED, CFG_SPACE_DOM), 1);
    EXPECT_EQ(cfg_GetNodeTreePred(nodes[5], CFG_TREE_DOM), nodes[2]);
    void* extra = Bare();
    EXPECT_EQ(cfg_SetNodeTreePred(extra, CFG_TREE_DOM, nodes[5]), nullptr);
    EXPECT_EQ(cfg_GetNodeTreePred(extra, CFG_TREE_DOM), nodes[5]);
    // The control edges themselves: a new control edge.
    EXPECT_EQ(cfg_SetNodeTreePred(extra, CFG_TREE_CONTROL, nodes[3]), nullptr);
    EXPECT_NE(EdgeTo(nodes[3], extra), nullptr);
}

TEST_F(CfgDomTest, LevelsOfChainsPastTheInPlaceStack)
{
    for (int k : {1, 50, 51, 100, 101, 1000}) {
        SCOPED_TRACE(k);
        Shape chain{"chain", k, {}, 0, k - 1, {}};
        for (int i = 0; i + 1 < k; i++)
            chain.edges.push_back({i, i + 1});
        Lay(chain);
        cfa_DominFast(graph);
        cfa_PDominFast(graph);
        EXPECT_EQ(cfg_SetTreeLevels(graph, CFG_TREE_DOM), k);
        EXPECT_EQ(cfg_SetTreeLevelsForRec(graph, CFG_TREE_PDOM), k);
        EXPECT_EQ(cfg_GetNodeTreeLevel(nodes[k - 1], CFG_TREE_DOM), k - 1);
        EXPECT_EQ(cfg_GetNodeTreeLevel(nodes[0], CFG_TREE_PDOM), k - 1);
    }
}

TEST_F(CfgDomTest, ClearingOneTreeKeepsThePoolTheOtherUses)
{
    Lay(kDomCases[1].shape);
    cfa_DominFast(graph);
    cfa_PDominFast(graph);
    mem_Pool_r* pool = graph_GetGraphRec(graph)->edge_pools[CFG_SPACE_DOM];
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(graph_GetGraphRec(graph)->edge_pools[CFG_SPACE_PDOM], pool);
    cfg_ClearTree(graph, CFG_TREE_DOM);
    EXPECT_FALSE(cfg_GetGraphState(graph, CFG_GRAPH_STATE_DOM));
    EXPECT_EQ(graph_CountGraphEdgeNumberInSpace(graph, CFG_SPACE_DOM), 0);
    EXPECT_EQ(graph_GetGraphRec(graph)->edge_pools[CFG_SPACE_PDOM], pool);
    EXPECT_EQ(graph_CountGraphEdgeNumberInSpace(graph, CFG_SPACE_PDOM), 5);
    cfg_ClearTree(graph, CFG_TREE_DOM);
    EXPECT_EQ(graph_CountGraphEdgeNumberInSpace(graph, CFG_SPACE_PDOM), 5);
    cfg_ClearTree(graph, CFG_TREE_PDOM);
    EXPECT_EQ(graph_GetGraphRec(graph)->edge_pools[CFG_SPACE_DOM], nullptr);
    EXPECT_EQ(graph_GetGraphRec(graph)->edge_pools[CFG_SPACE_PDOM], nullptr);
    // A tree built again after both were dropped gets a pool anew.
    cfa_DominFast(graph);
    EXPECT_EQ(Parents(CFG_TREE_DOM), kDomCases[1].idom);
}

TEST_F(CfgDomTest, DroppingADJGraphOfAnUnknownKindIsAnInternalError)
{
    Lay(kDomCases[0].shape);
    cfg_ClearDJGraph(graph, CFG_DJ_GRAPH);
    cfg_ClearDJGraph(graph, CFG_RDJ_GRAPH);
    EXPECT_DEATH(cfg_ClearDJGraph(graph, (cfg_DJGraphType_t)2), "unknown DJ graph type");
}

TEST_F(CfgDomTest, SubtreeMarkingAndLevelPropagation)
{
    Lay(kDomCases[1].shape);
    cfa_DominFast(graph);
    unsigned m = graph_NewMarker(graph);
    cfg_MarkSubTreeRec(nodes[1], CFG_TREE_DOM, m);
    std::vector<bool> marked;
    for (void* n : nodes)
        marked.push_back(graph_IsNodeMarked(n, m));
    EXPECT_EQ(marked, (std::vector<bool>{false, false, true, true, true, true}));
    graph_FreeMarker(graph, m);
    cfg_SetNodeTreeLevel(nodes[1], CFG_TREE_DOM, 10);
    cfg_PropagateDomTreeLevel(nodes[1]);
    EXPECT_EQ(cfg_GetNodeTreeLevel(nodes[5], CFG_TREE_DOM), 12);
    cfg_SetSubTreeLevels(nodes[1], CFG_TREE_DOM);
    EXPECT_EQ(cfg_GetNodeTreeLevel(nodes[1], CFG_TREE_DOM), 1);
    EXPECT_EQ(cfg_GetNodeTreeLevel(nodes[5], CFG_TREE_DOM), 3);
}

TEST_F(CfgDomTest, InsertedEmptyNodeIsHungWhereAFreshBuildPutsIt)
{
    // diamond: the empty node goes in front of the join, taking both of its edges.
    Lay(kDomCases[1].shape);
    cfa_DominFast(graph);
    void* n = Bare();
    for (void* e : Preds(nodes[4]))
        graph_ChangeEdgeNode(e, GRAPH_DIR_SUCC, n);
    Edge(n, nodes[4], CFG_EDGE_SIMPLE);
    cfg_CorrectDOMAfterIEN(n, nodes[4]);
    std::vector<int> fixed = Parents(CFG_TREE_DOM);
    std::vector<int> levels;
    for (void* x : nodes)
        levels.push_back(cfg_GetNodeTreeLevel(x, CFG_TREE_DOM));
    void* fixedParent = cfg_GetNodeTreePred(n, CFG_TREE_DOM);
    int fixedLevel = cfg_GetNodeTreeLevel(n, CFG_TREE_DOM);
    cfg_ClearTree(graph, CFG_TREE_DOM);
    cfa_DominFast(graph);
    EXPECT_EQ(fixed, Parents(CFG_TREE_DOM));
    EXPECT_EQ(fixedParent, cfg_GetNodeTreePred(n, CFG_TREE_DOM));
    EXPECT_EQ(fixedLevel, cfg_GetNodeTreeLevel(n, CFG_TREE_DOM));
    for (size_t i = 0; i < nodes.size(); i++)
        EXPECT_EQ(levels[i], cfg_GetNodeTreeLevel(nodes[i], CFG_TREE_DOM)) << i;
}

} // namespace
