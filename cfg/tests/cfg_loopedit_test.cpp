// Loop-tree edits: excluding and deleting loops and whole trees (with the correctors they tell),
// references kept to released loops, rebuilding a tree with the old loops' information carried
// over, reducibility against Havlak's marks, and the loop questions of the same edits.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>
#include <vector>

#include "cfg/cfg_corrector.h"
#include "cfg/cfg_dom.h"
#include "cfg/cfg_loop.h"
#include "cfg/cfg_loopedit.h"
#include "cfg/cfg_looplist.h"
#include "cfg/cfg_looptree.h"
#include "cfg/cfg_set.h"
#include "cfg/tests/cfg_graph_shapes.h"
#include "support/graph_utils.h"
#include "wuq/wuq_lexblock.h"

namespace {

using Told = std::tuple<int, void*, void*>;
std::vector<Told> gCalls;
template <int K>
void Record(void* a, void* b)
{
    gCalls.emplace_back(K, a, b);
}

class CfgLoopEditTest : public CfgLoopShapeTest {
protected:
    // (head, head of the outer loop) of every loop but the root, sorted.
    std::vector<std::pair<int, int>> Nesting()
    {
        std::vector<std::pair<int, int>> v;
        for (void* l = graph_GetFirstNode(Tree()); l != nullptr; l = graph_GetNextNode(l))
            if (cfg_GetLoopOuterLoop(l) != nullptr)
                v.push_back({HeadOf(l), HeadOf(cfg_GetLoopOuterLoop(l))});
        std::sort(v.begin(), v.end());
        return v;
    }
    void Listen()
    {
        gCalls.clear();
        cfg_SetTransformCorrector(graph, CFG_TRANSFORM_DELETE_LOOP,
                                  Record<CFG_TRANSFORM_DELETE_LOOP>);
        cfg_SetTransformCorrector(graph, CFG_TRANSFORM_EXCLUDE_LOOP,
                                  Record<CFG_TRANSFORM_EXCLUDE_LOOP>);
        cfg_SetTransformCorrector(graph, CFG_TRANSFORM_CHANGE_OUTER_LOOP,
                                  Record<CFG_TRANSFORM_CHANGE_OUTER_LOOP>);
    }
    void TearDown() override
    {
        if (graph != nullptr) {
            cfg_Graph_r* g = cfg_GetGraphRec(graph);
            for (int k = 0; k < CFG_TRANSFORM_COUNT; k++) {
                if (g->correctors[k] != nullptr) list_DeleteDir(g->correctors[k], 0);
                g->correctors[k] = nullptr;
            }
        }
        CfgShapeTest::TearDown();
    }
};

TEST_F(CfgLoopEditTest, ExcludingALoopHandsItsNodesAndInnerLoopsToItsOuterLoop)
{
    Lay(kTwoInnerLoops);
    cfa_MakeLoopTreeHavlak(graph);
    ASSERT_EQ(LoopOf(), (std::vector<int>{-1, 1, 2, 3, 3, 1, -1}));
    void* outer = LoopAt(1);
    void* a = LoopAt(2);
    void* b = LoopAt(3);
    void* root = cfg_GetLoopTreeRoot(Tree());
    Listen();
    cfg_ExcludeLoop(outer, nullptr);
    EXPECT_EQ(LoopOf(), (std::vector<int>{-1, -1, 2, 3, 3, -1, -1}));
    EXPECT_EQ(Nesting(), (std::vector<std::pair<int, int>>{{2, -1}, {3, -1}}));
    EXPECT_FALSE(cfg_IsNodeLoopHead(nodes[1]));
    EXPECT_FALSE(cfg_IsEdgeBack(EdgeTo(nodes[5], nodes[1])));
    EXPECT_TRUE(cfg_IsEdgeBack(EdgeTo(nodes[4], nodes[3])));
    EXPECT_EQ(graph_GetNodesNumber(Tree()), 3);
    // Told first of the exclusion, then of each inner loop's move, and last of the release.
    ASSERT_EQ(gCalls.size(), 4u);
    EXPECT_EQ(gCalls[0], Told(CFG_TRANSFORM_EXCLUDE_LOOP, outer, nullptr));
    std::vector<Told> moves(gCalls.begin() + 1, gCalls.begin() + 3);
    std::sort(moves.begin(), moves.end());
    std::vector<Told> want{{CFG_TRANSFORM_CHANGE_OUTER_LOOP, a, root},
                           {CFG_TRANSFORM_CHANGE_OUTER_LOOP, b, root}};
    std::sort(want.begin(), want.end());
    EXPECT_EQ(moves, want);
    EXPECT_EQ(gCalls[3], Told(CFG_TRANSFORM_DELETE_LOOP, outer, nullptr));
}

TEST_F(CfgLoopEditTest, ExcludingASubtreeGoesInnermostFirstAndLeavesTheRoot)
{
    Lay(kTwoInnerLoops);
    cfa_MakeLoopTreeHavlak(graph);
    void* outer = LoopAt(1);
    Listen();
    cfg_ExcludeLoopSubTree(outer, nullptr);
    EXPECT_EQ(LoopOf(), std::vector<int>(7, -1));
    EXPECT_EQ(graph_GetNodesNumber(Tree()), 1);
    for (size_t i = 1; i < nodes.size(); i++)
        EXPECT_FALSE(cfg_IsNodeLoopHead(nodes[i])) << i;
    std::vector<void*> excluded;
    for (auto [k, a, b] : gCalls)
        if (k == CFG_TRANSFORM_EXCLUDE_LOOP) excluded.push_back(a);
    ASSERT_EQ(excluded.size(), 3u);
    EXPECT_EQ(excluded.back(), outer);
}

TEST_F(CfgLoopEditTest, AReferenceToAReleasedLoopIsCaught)
{
    Lay(kNestedLoops);
    cfa_MakeLoopTreeHavlak(graph);
    void* inner = LoopAt(2);
    cfg_ExcludeLoop(inner, nullptr);
    EXPECT_DEATH(cfg_GetLoopHead(inner), "stale loop reference");
    EXPECT_DEATH(cfg_SetLoopReducible(inner, 1), "stale loop reference");
#ifndef NDEBUG
    // Debug builds keep the storage out of reuse, so a new loop does not hide the stale one.
    void* fresh = cfg_NewLoop(Tree());
    EXPECT_NE(fresh, inner);
    EXPECT_DEATH(cfg_GetLoopMinItersNum(inner), "stale loop reference");
#endif
}

TEST_F(CfgLoopEditTest, DeletingLoopsAndTrees)
{
    Lay(kNestedLoops);
    cfa_MakeLoopTreeHavlak(graph);
    void* outer = LoopAt(1);
    void* inner = LoopAt(2);
    cfg_DeleteLoopSuccLoops(outer, nullptr);
    EXPECT_EQ(graph_GetNodesNumber(Tree()), 1);
    EXPECT_DEATH(cfg_GetLoopHead(inner), "stale loop reference");
    EXPECT_DEATH(cfg_GetLoopHead(outer), "stale loop reference");

    Lay(kNestedLoops);
    cfa_MakeLoopTreeHavlak(graph);
    inner = LoopAt(2);
    EXPECT_EQ(cfg_DeleteLoop(inner, nullptr), inner);
    EXPECT_EQ(graph_GetNodesNumber(Tree()), 2);

    Lay(kTwoInnerLoops);
    cfa_MakeLoopTreeHavlak(graph);
    Listen();
    cfg_DeleteLoopTree(Tree(), 1);
    EXPECT_EQ(Tree(), nullptr);
    EXPECT_FALSE(wuq_GetProcState(proc, CFG_PROC_STATE_LOOP_TREE));
    for (void* n : nodes) {
        EXPECT_EQ(cfg_GetNodeLoop(n), nullptr);
        EXPECT_FALSE(cfg_IsNodeLoopHead(n));
        for (void* e : Succs(n))
            EXPECT_FALSE(cfg_IsEdgeBack(e));
    }
    // The root has the start node for its head, so it is announced with the three loops.
    EXPECT_EQ(gCalls.size(), 4u);
    for (auto [k, a, b] : gCalls)
        EXPECT_EQ(k, CFG_TRANSFORM_DELETE_LOOP);
}

TEST_F(CfgLoopEditTest, RebuildingCarriesTheOldLoopsInformationOver)
{
    Lay(kTwoInnerLoops);
    cfa_MakeLoopTreeHavlak(graph);
    void* old = Tree();
    void* outer = LoopAt(1);
    void* block = wuq_NewLexicalBlock(nullptr, proc);
    cfg_SetLoopLexBlock(outer, block);
    cfg_GetLoopRec(outer)->unroll = 4;
    cfg_SetLoopMinItersNum(outer, 7);
    cfg_SetLoopPredictedII(outer, 9);
    cfg_SetLoopFusionPossible(outer, 0);    // carried
    cfg_SetLoopCommonVarsCreated(outer, 1); // cleared
    cfg_SetLoopIterExactCalc(outer, 1);     // the new loop's own
    cfg_SetLoopTwinLoop(outer, LoopAt(3));
    std::vector<int> shape = LoopOf();
    void* tree = cfg_RebuildLoopTree(graph);
    EXPECT_NE(tree, old);
    EXPECT_EQ(Tree(), tree);
    EXPECT_EQ(LoopOf(), shape);
    void* now = LoopAt(1);
    EXPECT_EQ(cfg_GetLoopLexBlock(now), block);
    EXPECT_EQ(cfg_GetLoopRec(now)->unroll, 4);
    EXPECT_EQ(cfg_GetLoopMinItersNum(now), 7u);
    EXPECT_EQ(cfg_GetLoopPredictedII(now), 9u);
    EXPECT_FALSE(cfg_IsLoopFusionPossible(now));
    EXPECT_FALSE(cfg_IsLoopCommonVarsCreated(now));
    EXPECT_FALSE(cfg_IsLoopIterExactCalc(now));
    EXPECT_TRUE(cfg_IsLoopReducible(now));
    EXPECT_EQ(cfg_GetLoopTwinLoop(now), LoopAt(3)) << "the twin is the new loop of its head";
    EXPECT_TRUE(cfg_IsLoopUnrollPossible(LoopAt(2)))
        << "loops without old information start afresh";
    EXPECT_EQ(cfg_GetLoopRec(LoopAt(2))->unroll, 1);
}

TEST_F(CfgLoopEditTest, TwoNewLoopsFromOneOldLoopShareItsInformationOnce)
{
    // A loop 1-2; then a self-loop at 2 makes 2 the head of a second loop made from the first.
    Shape s{"loop", 4, {{0, 1}, {1, 2}, {2, 1}, {2, 3}}, 0, 3, {}};
    Lay(s);
    cfa_MakeLoopTreeHavlak(graph);
    void* block = wuq_NewLexicalBlock(nullptr, proc);
    cfg_SetLoopLexBlock(LoopAt(1), block);
    cfg_SetLoopMinItersNum(LoopAt(1), 5);
    Edge(nodes[2], nodes[2], CFG_EDGE_SIMPLE);
    cfg_RebuildLoopTree(graph);
    ASSERT_EQ(LoopOf(), (std::vector<int>{-1, 1, 2, -1}));
    void* a = LoopAt(1);
    void* b = LoopAt(2);
    EXPECT_EQ(cfg_GetLoopMinItersNum(a), 5u);
    EXPECT_EQ(cfg_GetLoopMinItersNum(b), 5u);
    // The first in the tree's node order shares the block, the other gets a child of it.
    void* first = a;
    for (void* l = graph_GetFirstNode(Tree()); l != nullptr; l = graph_GetNextNode(l))
        if (l == a || l == b) {
            first = l;
            break;
        }
    void* second = first == a ? b : a;
    EXPECT_EQ(cfg_GetLoopLexBlock(first), block);
    ASSERT_NE(cfg_GetLoopLexBlock(second), nullptr);
    EXPECT_NE(cfg_GetLoopLexBlock(second), block);
    EXPECT_EQ(wuq_GetLexBlockParent(cfg_GetLoopLexBlock(second)), block);
}

TEST_F(CfgLoopEditTest, ReducibilityInOnePassEqualsHavlaksMarks)
{
    std::vector<Shape> shapes{
        kNestedLoops,
        kTwoInnerLoops,
        {"irreducible", 4, {{0, 1}, {0, 2}, {1, 2}, {2, 1}, {1, 3}, {2, 3}}, 0, 3, {}},
        {"irreducible inside a loop",
         6,
         {{0, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 2}, {3, 4}, {4, 1}, {4, 5}},
         0,
         5,
         {}},
        {"three entries", 5, {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {2, 3}, {3, 1}, {3, 4}}, 0, 4, {}},
    };
    std::mt19937 rng(27);
    for (int i = 0; i < 60; i++)
        shapes.push_back(RandomShape(rng, 6 + i % 20, 3 + i % 7));
    int irreducibleSeen = 0;
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        Lay(s);
        cfa_MakeLoopTreeHavlak(graph);
        std::vector<void*> loops;
        std::vector<unsigned> havlak;
        for (void* l = graph_GetFirstNode(Tree()); l != nullptr; l = graph_GetNextNode(l)) {
            loops.push_back(l);
            havlak.push_back(cfg_IsLoopReducible(l));
            if (cfg_GetLoopOuterLoop(l) != nullptr)
                EXPECT_EQ((unsigned)cfg_DefineLoopReducibility(l), havlak.back());
        }
        EXPECT_EQ(cfg_DefineLoopReducibility(cfg_GetLoopTreeRoot(Tree())), 0);
        irreducibleSeen += cfg_IsLoopTreeContainsIrreducibleLoop(Tree());
        EXPECT_EQ(cfg_IsLoopTreeReducible(Tree()), !cfg_IsLoopTreeContainsIrreducibleLoop(Tree()));
        // Without the clear flag nothing loses its mark.
        for (void* l : loops)
            cfg_SetLoopReducible(l, 1);
        cfg_CorrectLoopsReducibility(graph, 0);
        for (void* l : loops)
            EXPECT_TRUE(cfg_IsLoopReducible(l));
        for (size_t i = 0; i < loops.size(); i++)
            cfg_SetLoopReducible(loops[i], !havlak[i]);
        cfg_CorrectLoopsReducibility(graph, 1);
        for (size_t i = 0; i < loops.size(); i++)
            EXPECT_EQ(cfg_IsLoopReducible(loops[i]), havlak[i]) << HeadOf(loops[i]);
    }
    EXPECT_GT(irreducibleSeen, 3);
}

TEST_F(CfgLoopEditTest, HeightsIterationsAndBodiesFromANode)
{
    Lay(Nest(3, false));
    void* tree = cfa_MakeLoopTreeHavlak(graph);
    EXPECT_EQ(cfg_GetLoopSubtreeMaxHeight(cfg_GetLoopTreeRoot(tree)), 3);
    EXPECT_EQ(cfg_GetLoopSubtreeMaxHeight(LoopAt(2)), 1);
    EXPECT_EQ(cfg_GetLoopSubtreeMaxHeight(LoopAt(3)), 0);

    Shape latches{"two latches", 5, {{0, 1}, {1, 2}, {1, 3}, {2, 1}, {3, 1}, {1, 4}}, 0, 4, {}};
    Lay(latches);
    cfa_MakeLoopTreeHavlak(graph);
    cfa_DominFast(graph);
    EXPECT_EQ(cfg_IsLoopNodeExecutesOnEachIteration(LoopAt(1), nodes[1]), 1);
    EXPECT_EQ(cfg_IsLoopNodeExecutesOnEachIteration(LoopAt(1), nodes[2]), 0);

    // From the inner latch of the nested loops over the outer loop: the outer head is reached
    // but not entered; the exit edge is marked only with the flag.
    for (int exits : {0, 1}) {
        Lay(kNestedLoops);
        cfa_MakeLoopTreeHavlak(graph);
        hash_Table_r* set = cfg_NewSet();
        unsigned m = graph_NewMarker(graph);
        cfg_MarkLoopBodyFromNode(LoopAt(1), nodes[3], m, exits, set);
        std::vector<int> marked, inSet;
        for (size_t i = 0; i < nodes.size(); i++) {
            if (graph_IsNodeMarked(nodes[i], m)) marked.push_back((int)i);
            if (hash_FindRef(set, nodes[i]) != nullptr) inSet.push_back((int)i);
        }
        EXPECT_EQ(marked, (std::vector<int>{2, 3, 4}));
        EXPECT_EQ(inSet, marked);
        EXPECT_TRUE(graph_IsEdgeMarked(EdgeTo(nodes[4], nodes[1]), m));
        EXPECT_EQ(graph_IsEdgeMarked(EdgeTo(nodes[4], nodes[5]), m), exits == 1);
        graph_FreeMarker(graph, m);
        cfg_DeleteSet(set);
    }
}

TEST_F(CfgLoopEditTest, ImportingLoopsForImportedNodes)
{
    Lay(kTwoInnerLoops);
    cfa_MakeLoopTreeHavlak(graph);
    cfg_SetLoopMinItersNum(LoopAt(3), 9);
    cfg_GetLoopRec(LoopAt(3))->owned_list = list_InsRef(nullptr, nodes[3]);
    // The nodes imported into a second graph with a tree of its own.
    void* other = cfg_InitGraph(CFG_GRAPH_CONTROL, 0);
    hash_Table_r* set = cfg_NewSet();
    std::vector<void*> copies;
    for (void* n : nodes) {
        copies.push_back(graph_ImportNode(n, other, nullptr));
        hash_AddRef(set, n, nullptr);
    }
    void* tree = cfg_InitLoopTree(other);
    void* dflt = cfg_NewLoop(tree);
    cfg_SetLoopTreeRoot(tree, dflt);
    cfg_ImportLoopTree(tree, set, dflt, cfg_GetLoopTreeRoot(Tree()));
    EXPECT_EQ(graph_GetNodesNumber(tree), 4);
    std::vector<int> heads;
    for (void* c : copies) {
        void* l = cfg_GetNodeLoop(c);
        heads.push_back(l == dflt ? -1 : Index(graph_GetNodeCopy(cfg_GetLoopHead(l))));
    }
    EXPECT_EQ(heads, LoopOf());
    void* b = cfg_GetNodeLoop(copies[3]);
    EXPECT_EQ(cfg_GetLoopHead(b), copies[3]);
    EXPECT_EQ(cfg_GetLoopMinItersNum(b), 9u) << "the record is copied";
    EXPECT_EQ(cfg_GetLoopRec(b)->owned_list, nullptr) << "the owned list stays with its owner";
    EXPECT_EQ(cfg_GetLoopOuterLoop(b), cfg_GetNodeLoop(copies[1]));
    EXPECT_EQ(cfg_GetLoopOuterLoop(cfg_GetNodeLoop(copies[1])), dflt);
    cfg_DeleteSet(set);
    cfg_DeleteLoopTree(tree, 0);
    cfg_DeleteIsolatedGraph(other);
}

TEST_F(CfgLoopEditTest, DeepNestsNeedNoDeepStack)
{
    const int k = 10000;
    Lay(Nest(k, false));
    void* tree = cfa_MakeLoopTreeHavlak(graph);
    EXPECT_EQ(cfg_GetLoopSubtreeMaxHeight(cfg_GetLoopTreeRoot(tree)), k);
    cfg_CorrectLoopsReducibility(graph, 1);
    EXPECT_EQ(cfg_IsLoopTreeReducible(tree), 1);
    tree = cfg_RebuildLoopTree(graph);
    EXPECT_EQ(cfg_GetLoopLevel(LoopAt(k)), k);
    cfg_ExcludeLoopSubTree(LoopAt(1), nullptr);
    EXPECT_EQ(graph_GetNodesNumber(Tree()), 1);
}

} // namespace

namespace {

class CfgLoopEditBodyTest : public CfgTest {};

// On a procedure's own graph the body checker, which compares the tree with a fresh build,
// agrees before and after each edit.
TEST_F(CfgLoopEditBodyTest, RebuildAndExclusionKeepTheBodyChecks)
{
    auto* lh = Label();
    auto* la = Label();
    auto* lo = Label();
    End(lh);
    Place(lh);
    Branch(Cmp(Read(Var("i")), Const(4)), la, lo);
    Place(la);
    End(lh);
    Place(lo);
    Ret(nullptr);
    ASSERT_NE(Build(), nullptr);
    void* t = cfa_MakeLoopTreeHavlak(graph);
    ASSERT_EQ(irck_CheckBody(proc, graph), "");
    void* h = NodeOf(lh);
    cfg_SetLoopMinItersNum(cfg_GetNodeLoop(h), 3);
    void* t2 = cfg_RebuildLoopTree(graph);
    EXPECT_NE(t2, t);
    EXPECT_EQ(irck_CheckBody(proc, graph), "");
    EXPECT_EQ(cfg_GetLoopMinItersNum(cfg_GetNodeLoop(h)), 3u);
    cfg_CorrectLoopsReducibility(graph, 1);
    EXPECT_EQ(irck_CheckBody(proc, graph), "");
    cfg_ExcludeLoop(cfg_GetNodeLoop(h), nullptr);
    EXPECT_EQ(cfg_GetNodeLoop(h), cfg_GetLoopTreeRoot(t2));
    EXPECT_EQ(cfg_GetNodeLoop(NodeOf(la)), cfg_GetLoopTreeRoot(t2));
    cfg_DeleteLoopTree(t2, 1);
    EXPECT_EQ(irck_CheckBody(proc, graph), "");
}

} // namespace
