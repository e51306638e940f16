// The loop tree by Havlak's method: heads, nesting, reducible marks, back edges, reverse
// post-order numbers and node loops for a table of shapes; membership marking after an edit
// against a fresh build; and graphs deep enough to overflow any walk that recursed per level.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "cfg/cfg_dom.h"
#include "cfg/cfg_loop.h"
#include "cfg/cfg_loopborder.h"
#include "cfg/cfg_loopnest.h"
#include "cfg/cfg_looplist.h"
#include "cfg/cfg_looptree.h"
#include "cfg/cfg_set.h"
#include "cfg/tests/cfg_graph_shapes.h"
#include "support/graph_utils.h"

namespace {

struct LoopCase {
    Shape shape;
    std::vector<int> loop_of;         // head of each node's loop, -1 for the root
    std::vector<int> rpo;             // slot-1 number of each node
    std::vector<std::pair<int, int>> back;
    std::vector<std::pair<int, int>> outer; // (head, head of its outer loop or -1)
    std::vector<int> irreducible;     // heads of irreducible loops
};

const LoopCase kLoopCases[] = {
    {{"chain", 4, {{0, 1}, {1, 2}, {2, 3}}, 0, 3, {}}, {-1, -1, -1, -1}, {0, 1, 2, 3}, {}, {}, {}},
    {{"diamond", 6, {{0, 1}, {1, 2}, {1, 3}, {2, 4}, {3, 4}, {4, 5}}, 0, 5, {}},
     {-1, -1, -1, -1, -1, -1},
     {0, 1, 2, 3, 4, 5},
     {},
     {},
     {}},
    {{"nested loops", 6, {{0, 1}, {1, 2}, {2, 3}, {3, 2}, {3, 4}, {4, 1}, {4, 5}}, 0, 5, {}},
     {-1, 1, 2, 2, 1, -1},
     {0, 1, 2, 3, 4, 5},
     {{4, 1}, {3, 2}},
     {{2, 1}, {1, -1}},
     {}},
    {{"sibling loops", 6, {{0, 1}, {1, 2}, {2, 1}, {2, 3}, {3, 4}, {4, 3}, {4, 5}}, 0, 5, {}},
     {-1, 1, 1, 3, 3, -1},
     {0, 1, 2, 3, 4, 5},
     {{2, 1}, {4, 3}},
     {{1, -1}, {3, -1}},
     {}},
    {{"self-loop", 3, {{0, 1}, {1, 1}, {1, 2}}, 0, 2, {}}, {-1, 1, -1}, {0, 1, 2}, {{1, 1}}, {{1, -1}}, {}},
    {{"irreducible", 4, {{0, 1}, {0, 2}, {1, 2}, {2, 1}, {1, 3}, {2, 3}}, 0, 3, {}},
     {-1, 2, 2, -1},
     {0, 2, 1, 3},
     {{1, 2}},
     {{2, -1}},
     {2}},
    {{"two latches", 5, {{0, 1}, {1, 2}, {1, 3}, {2, 1}, {3, 1}, {1, 4}}, 0, 4, {}},
     {-1, 1, 1, 1, -1},
     {0, 1, 2, 3, 4},
     {{2, 1}, {3, 1}},
     {{1, -1}},
     {}},
};

class CfgHavlakTest : public CfgShapeTest {
protected:
    void* Tree() { return cfg_GetGraphLoopTree(graph); }
    int HeadOf(void* loop) { return loop == cfg_GetLoopTreeRoot(Tree()) ? -1 : Index(cfg_GetLoopHead(loop)); }
    static void* Outer(void* loop)
    {
        void* e = graph_GetNodeFirstEdgeInSpace(loop, GRAPH_DIR_PRED, CFG_SPACE_LOOP);
        return e != nullptr ? graph_GetEdgeNode(e, GRAPH_DIR_PRED) : nullptr;
    }
    std::vector<int> LoopOf()
    {
        std::vector<int> v;
        for (void* n : nodes)
            v.push_back(HeadOf(cfg_GetNodeLoop(n)));
        return v;
    }
    // Drops the loop tree with what the build wrote on the graph, as deleting it with unlinking
    // does, so that the next build starts from a clean graph.
    void Unbuild()
    {
        for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n)) {
            cfg_SetNodeLoop(n, nullptr);
            cfg_SetNodeFlag(n, CFG_NODE_FLAG_LOOP_HEAD, 0);
            for (void* e : Succs(n))
                cfg_SetEdgeFlag(e, CFG_EDGE_FLAG_BACK, 0);
        }
        cfg_DeleteIsolatedGraph(Tree());
        cfg_SetGraphLoopTree(graph, nullptr);
        SetProcState(CFG_PROC_STATE_LOOP_TREE, 0);
    }
};

TEST_F(CfgHavlakTest, LoopTreesOfTheShapesAreTheHandWorkedOnes)
{
    for (const LoopCase& c : kLoopCases) {
        SCOPED_TRACE(c.shape.name);
        Lay(c.shape);
        void* tree = cfa_MakeLoopTreeHavlak(graph);
        ASSERT_EQ(tree, Tree());
        EXPECT_TRUE(wuq_GetProcState(proc, CFG_PROC_STATE_LOOP_TREE));
        void* root = cfg_GetLoopTreeRoot(tree);
        EXPECT_EQ(cfg_GetLoopHead(root), nodes[c.shape.start]);
        EXPECT_TRUE(cfg_IsLoopReducible(root));
        EXPECT_EQ(LoopOf(), c.loop_of);
        std::vector<int> rpo;
        for (void* n : nodes)
            rpo.push_back(graph_GetNodeNumber(n, GRAPH_NUM_RPO));
        EXPECT_EQ(rpo, c.rpo);
        std::vector<std::pair<int, int>> back;
        for (auto [a, b] : c.shape.edges)
            if (cfg_IsEdgeBack(EdgeTo(nodes[a], nodes[b]))) back.push_back({a, b});
        std::vector<std::pair<int, int>> want = c.back;
        std::sort(back.begin(), back.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(back, want);
        EXPECT_EQ(graph_GetNodesNumber(tree), (int)c.outer.size() + 1);
        for (auto [head, outer] : c.outer) {
            void* loop = cfg_GetNodeLoop(nodes[head]);
            EXPECT_TRUE(cfg_IsNodeLoopHead(nodes[head]));
            EXPECT_EQ(cfg_GetLoopHead(loop), nodes[head]);
            EXPECT_EQ(HeadOf(Outer(loop)), outer) << head;
            bool irr = std::find(c.irreducible.begin(), c.irreducible.end(), head) != c.irreducible.end();
            EXPECT_EQ(cfg_IsLoopReducible(loop), irr ? 0u : 1u) << head;
        }
        // A second call answers the same tree.
        EXPECT_EQ(cfa_MakeLoopTreeHavlak(graph), tree);
        EXPECT_EQ(graph_GetNodesNumber(tree), (int)c.outer.size() + 1);
    }
}

TEST_F(CfgHavlakTest, SiblingsHangUnderTheRootInTheTreesNodeOrder)
{
    Lay(kLoopCases[3].shape);
    void* tree = cfa_MakeLoopTreeHavlak(graph);
    void* root = cfg_GetLoopTreeRoot(tree);
    std::vector<int> children;
    for (void* e = graph_GetNodeFirstEdgeInSpace(root, GRAPH_DIR_SUCC, CFG_SPACE_LOOP); e != nullptr;
         e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC))
        children.push_back(HeadOf(graph_GetEdgeNode(e, GRAPH_DIR_SUCC)));
    EXPECT_EQ(children, (std::vector<int>{3, 1}));
}

TEST_F(CfgHavlakTest, LoopListsRunDeepestFirst)
{
    Lay(kLoopCases[2].shape);
    void* tree = cfa_MakeLoopTreeHavlak(graph);
    void* outer = cfg_GetNodeLoop(nodes[1]);
    void* inner = cfg_GetNodeLoop(nodes[2]);
    list_Unit_r* l = cfa_MakeLoopList(cfg_GetLoopTreeRoot(tree), 0);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(list_GetRef(l), inner);
    ASSERT_NE(l->next, nullptr);
    EXPECT_EQ(list_GetRef(l->next), outer);
    EXPECT_EQ(l->next->next, nullptr);
    list_DeleteDir(l, 0);
    EXPECT_EQ(cfa_MakeLoopList(inner, 0), nullptr);
    l = cfa_MakeLoopList(inner, 1);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(list_GetRef(l), inner);
    EXPECT_EQ(l->next, nullptr);
    list_DeleteDir(l, 0);
}

TEST_F(CfgHavlakTest, MarkingAfterAnEditEqualsAFreshBuild)
{
    // nested loops; a new node goes on the edge from the inner loop's latch to the outer latch.
    Lay(kLoopCases[2].shape);
    cfa_MakeLoopTreeHavlak(graph);
    void* x = Bare();
    nodes.push_back(x);
    graph_ChangeEdgeNode(EdgeTo(nodes[3], nodes[4]), GRAPH_DIR_SUCC, x);
    Edge(x, nodes[4], CFG_EDGE_SIMPLE);
    cfa_MarkLoopTreeMembers(Tree());
    std::vector<int> marked = LoopOf();
    std::vector<unsigned> reducible;
    for (void* n : nodes)
        reducible.push_back(cfg_IsLoopReducible(cfg_GetNodeLoop(n)));
    Unbuild();
    cfa_MakeLoopTreeHavlak(graph);
    EXPECT_EQ(marked, LoopOf());
    EXPECT_EQ(marked, (std::vector<int>{-1, 1, 2, 2, 1, -1, 1}));
    for (size_t i = 0; i < nodes.size(); i++)
        EXPECT_EQ(reducible[i], cfg_IsLoopReducible(cfg_GetNodeLoop(nodes[i]))) << i;
}

TEST_F(CfgHavlakTest, MarkingFindsALoopEnteredPastItsHead)
{
    // sibling loops; then an edge from the second loop's latch into the first loop's latch
    // marked back, so the walk from it meets the head of a loop not nested in the first.
    Lay(kLoopCases[3].shape);
    cfa_MakeLoopTreeHavlak(graph);
    void* first = cfg_GetNodeLoop(nodes[1]);
    EXPECT_TRUE(cfg_IsLoopReducible(first));
    cfg_SetEdgeFlag(Edge(nodes[3], nodes[1], CFG_EDGE_SIMPLE), CFG_EDGE_FLAG_BACK, 1);
    EXPECT_EQ(cfa_MarkLoopMembers(first), first);
    EXPECT_FALSE(cfg_IsLoopReducible(first));
}

TEST_F(CfgHavlakTest, UnreachableCodeJoinsNoLoop)
{
    // 4 cannot be reached; it leads into the loop's latch and carries a stale number.
    Shape s{"dead pred", 5, {{0, 1}, {1, 2}, {2, 1}, {2, 3}, {4, 2}}, 0, 3, {}};
    Lay(s);
    graph_SetNodeNumber(nodes[4], GRAPH_NUM_RPO, 7);
    cfa_MakeLoopTreeHavlak(graph);
    EXPECT_EQ(LoopOf(), (std::vector<int>{-1, 1, 1, -1, -1}));
    EXPECT_TRUE(cfg_IsLoopReducible(cfg_GetNodeLoop(nodes[1])));
    EXPECT_EQ(graph_GetNodeNumber(nodes[4], GRAPH_NUM_RPO), -1);
}

TEST_F(CfgHavlakTest, DeepNestsNeedNoDeepStack)
{
    const int k = 10000;
    for (bool exits : {false, true}) {
        SCOPED_TRACE(exits);
        Shape s = Nest(k, exits);
        Lay(s);
        void* tree = cfa_MakeLoopTreeHavlak(graph);
        EXPECT_EQ(graph_GetNodesNumber(tree), k + 1);
        void* inner = cfg_GetNodeLoop(nodes[k]);
        EXPECT_EQ(cfg_GetLoopLevel(inner), k);
        EXPECT_EQ(cfg_GetNodeLoop(nodes[k + 1]), inner);
        EXPECT_EQ(cfg_GetNodeLoop(nodes[2 * k]), cfg_GetNodeLoop(nodes[1]));
        EXPECT_EQ(Outer(cfg_GetNodeLoop(nodes[2])), cfg_GetNodeLoop(nodes[1]));
        list_Unit_r* l = cfa_MakeLoopList(cfg_GetLoopTreeRoot(tree), 0);
        EXPECT_EQ(list_GetRef(l), inner);
        list_DeleteDir(l, 0);
        cfa_DominFast(graph);
        cfa_PDominFast(graph);
        EXPECT_EQ(cfg_GetNodeTreeLevel(nodes[k], CFG_TREE_DOM), k);
        EXPECT_TRUE(cfg_IsDom(nodes[1], nodes[2 * k], CFG_TREE_DOM));
    }
}

// Marking walks every loop's body, nested loops included, so a nest costs the square of its
// depth: a shallower nest shows the same walks.
TEST_F(CfgHavlakTest, MarkingADeepNestKeepsEveryNodeInItsLoop)
{
    const int k = 2000;
    Lay(Nest(k, true));
    void* tree = cfa_MakeLoopTreeHavlak(graph);
    std::vector<void*> loops;
    for (void* n : nodes)
        loops.push_back(cfg_GetNodeLoop(n));
    cfa_MarkLoopTreeMembers(tree);
    for (size_t i = 0; i < nodes.size(); i++)
        ASSERT_EQ(cfg_GetNodeLoop(nodes[i]), loops[i]) << i;
    EXPECT_TRUE(cfg_IsLoopReducible(cfg_GetNodeLoop(nodes[k])));
}

TEST_F(CfgHavlakTest, AMillionBlockChainNeedsNoDeepStack)
{
    const int n = 1000000;
    Shape s{"chain", n, {}, 0, n - 1, {}};
    for (int i = 0; i + 1 < n; i++)
        s.edges.push_back({i, i + 1});
    Lay(s);
    cfa_DominFast(graph);
    cfa_PDominFast(graph);
    EXPECT_EQ(cfg_GetNodeTreeLevel(nodes[n - 1], CFG_TREE_DOM), n - 1);
    EXPECT_EQ(cfg_GetNodeTreeLevel(nodes[0], CFG_TREE_PDOM), n - 1);
    EXPECT_EQ(cfa_IsDomTreeCanBeBuild(graph), 1);
    cfa_BuildDomTreeReachability(graph);
    EXPECT_EQ(graph_GetNodeNumber(nodes[n - 1], GRAPH_NUM_CLIENT), n - 1);
    cfa_DeleteDomTreeReachability(graph);
    unsigned m = graph_NewMarker(graph);
    cfg_MarkSubTreeRec(nodes[0], CFG_TREE_DOM, m);
    EXPECT_TRUE(graph_IsNodeMarked(nodes[n - 1], m));
    graph_FreeMarker(graph, m);
    void* tree = cfa_MakeLoopTreeHavlak(graph);
    EXPECT_EQ(graph_GetNodesNumber(tree), 1);
    EXPECT_EQ(graph_GetNodeNumber(nodes[n - 1], GRAPH_NUM_RPO), n - 1);
    cfa_MarkLoopTreeMembers(tree);
    EXPECT_EQ(cfg_GetNodeLoop(nodes[n / 2]), cfg_GetLoopTreeRoot(tree));
}

} // namespace

namespace {

// The body checker's graph checks, each shown a graph broken in one way.
TEST_F(CfgHavlakTest, BodyCheckerFindsGraphsThatDisagreeWithTheirBody)
{
    Diamond d = BuildDiamond();
    cfa_DominFast(graph);
    cfa_PDominFast(graph);
    cfa_MakeLoopTreeHavlak(graph);
    ASSERT_EQ(irck_CheckBody(proc, graph), "");

    cfg_SetNodeType(d.then_, CFG_NODE_IF);
    EXPECT_EQ(irck_CheckBody(proc, graph), "node kind disagrees with its block end");
    cfg_SetNodeType(d.then_, CFG_NODE_SIMPLE);

    cfg_SetEdgeOper(d.e_then_join, nullptr);
    EXPECT_EQ(irck_CheckBody(proc, graph), "block end without its edge");
    cfg_SetEdgeOper(d.e_then_join, d.join_ret);
    EXPECT_EQ(irck_CheckBody(proc, graph), "edge bound to no transfer of its source");
    cfg_SetEdgeOper(d.e_then_join, cfg_GetNodeLastOper(d.then_));

    void* old = cfg_SetNodeTreePred(d.join, CFG_TREE_DOM, d.then_);
    EXPECT_EQ(irck_CheckBody(proc, graph), "dominator tree differs from a fresh build");
    cfg_SetNodeTreePred(d.join, CFG_TREE_DOM, old);
    old = cfg_SetNodeTreePred(d.cond, CFG_TREE_PDOM, d.then_);
    EXPECT_EQ(irck_CheckBody(proc, graph), "post-dominator tree differs from a fresh build");
    cfg_SetNodeTreePred(d.cond, CFG_TREE_PDOM, old);

    cfg_SetEdgeFlag(d.e_then, CFG_EDGE_FLAG_BACK, 1);
    EXPECT_EQ(irck_CheckBody(proc, graph), "back edges differ from a fresh build");
    cfg_SetEdgeFlag(d.e_then, CFG_EDGE_FLAG_BACK, 0);
    EXPECT_EQ(irck_CheckBody(proc, graph), "");
}

} // namespace

namespace {

std::vector<std::pair<void*, void*>> g_outer_told;
void RecordOuter(void* loop, void* outer)
{
    g_outer_told.push_back({loop, outer});
}

// Node tests, levels and the outer-loop and head edits over the nested loops: outer loop B
// headed by 1 with latch 4, inner loop A headed by 2 with latch 3.
TEST_F(CfgHavlakTest, NodeTestsLevelsAndNestingEdits)
{
    Lay(kLoopCases[2].shape);
    void* tree = cfa_MakeLoopTreeHavlak(graph);
    void* root = cfg_GetLoopTreeRoot(tree);
    void* b = cfg_GetNodeLoop(nodes[1]);
    void* a = cfg_GetNodeLoop(nodes[2]);
    EXPECT_EQ(cfg_IsNodeLoopExit(b, nodes[1]), 0); // only into the head of an inner loop
    EXPECT_EQ(cfg_IsNodeLoopExit(b, nodes[4]), 1);
    EXPECT_EQ(cfg_IsNodeLoopExit(a, nodes[3]), 1); // into the outer loop
    EXPECT_EQ(cfg_IsNodeLoopExit(a, nodes[5]), 0); // no successors
    EXPECT_EQ(cfg_IsNodeLoopBack(a, nodes[3]), 1);
    EXPECT_EQ(cfg_IsNodeLoopBack(b, nodes[3]), 0); // a latch of the inner loop only
    EXPECT_EQ(cfg_IsNodeLoopBack(b, nodes[4]), 1);
    EXPECT_EQ(cfg_GetLoopLevel(root), 0);
    EXPECT_EQ(cfg_GetLoopLevel(a), 2);
    EXPECT_EQ(cfg_GetLoopLevel(nullptr), -1);
    EXPECT_EQ(cfg_GetMaxLoopLevel(graph), 2);
    EXPECT_EQ(cfg_GetLoopMaxInnerLoopLevel(b), 2);
    EXPECT_EQ(cfg_GetLoopMaxInnerLoopLevel(a), 1);
    EXPECT_EQ(cfg_GetLoopMaxInnerLoopLevel(root), 3);

    g_outer_told.clear();
    cfg_SetTransformCorrector(graph, CFG_TRANSFORM_CHANGE_OUTER_LOOP, RecordOuter);
    EXPECT_EQ(cfg_SetLoopOuterLoop(a, root), b);
    EXPECT_EQ(cfg_GetLoopOuterLoop(a), root);
    EXPECT_EQ(graph_GetNodeEdgesNumberInSpace(a, GRAPH_DIR_PRED, CFG_SPACE_LOOP), 1);
    EXPECT_EQ(graph_GetNodeEdgesNumberInSpace(b, GRAPH_DIR_SUCC, CFG_SPACE_LOOP), 0);
    void* fresh = cfg_NewLoop(tree);
    EXPECT_EQ(cfg_SetLoopOuterLoop(fresh, b), nullptr);
    EXPECT_EQ(cfg_GetLoopOuterLoop(fresh), b);
    ASSERT_EQ(g_outer_told.size(), 2u);
    EXPECT_EQ(g_outer_told[0], std::make_pair(a, root));
    EXPECT_EQ(g_outer_told[1], std::make_pair(fresh, b));
    cfg_DeleteTransformCorrector(graph, CFG_TRANSFORM_CHANGE_OUTER_LOOP, RecordOuter);

    EXPECT_EQ(cfg_ChangeLoopHead(a, nodes[3]), a);
    EXPECT_EQ(cfg_GetLoopHead(a), nodes[3]);
    EXPECT_TRUE(cfg_IsNodeLoopHead(nodes[3]));
    EXPECT_FALSE(cfg_IsNodeLoopHead(nodes[2]));
    EXPECT_EQ(cfg_GetNodeLoop(nodes[2]), a);
}

} // namespace

namespace {

// start 0 -> pre 1 -> head 2 -> latch 3 -> 2; 3 -> after 4 -> stop 5.
TEST_F(CfgHavlakTest, PreloopsPostloopsAndExitEdges)
{
    Shape s{"pre and post", 6, {{0, 1}, {1, 2}, {2, 3}, {3, 2}, {3, 4}, {4, 5}}, 0, 5, {}};
    Lay(s);
    void* tree = cfa_MakeLoopTreeHavlak(graph);
    void* root = cfg_GetLoopTreeRoot(tree);
    void* loop = cfg_GetNodeLoop(nodes[2]);
    void* exit = EdgeTo(nodes[3], nodes[4]);
    EXPECT_EQ(cfg_FindLoopPreloop(loop, 0), nodes[1]);
    EXPECT_EQ(cfg_IsEdgeLoopExit(exit, loop), 1);
    EXPECT_EQ(cfg_IsEdgeLoopExit(EdgeTo(nodes[2], nodes[3]), loop), 0);
    EXPECT_EQ(cfg_IsEdgeLoopExit(EdgeTo(nodes[1], nodes[2]), loop), 0);
    for (auto [a, b] : s.edges)
        EXPECT_EQ(cfg_IsEdgeLoopExit(EdgeTo(nodes[a], nodes[b]), root), 0);
    EXPECT_EQ(cfg_IsNodePostloop(nodes[4], nullptr, 0), 1);
    EXPECT_EQ(cfg_IsNodePostloop(nodes[4], loop, 0), 1);
    EXPECT_EQ(cfg_IsNodePostloop(nodes[5], nullptr, 0), 0); // behind the root only
    EXPECT_EQ(cfg_IsNodePostloop(nodes[3], loop, 0), 0);    // inside the loop
    list_Unit_r* posts = list_New(nullptr);
    EXPECT_EQ(cfg_FindLoopPostloops(loop, 0, posts), 1);
    ASSERT_NE(list_First(posts), nullptr);
    EXPECT_EQ(list_GetRef(list_First(posts)), nodes[4]);
    EXPECT_EQ(list_GetRef2(list_First(posts)), exit);
    list_DeleteDir(posts, 0);

    // A second exit into the same node: still a post-loop node by its predecessors, but no
    // longer the single-entry node behind each exit.
    Edge(nodes[2], nodes[4], CFG_EDGE_SIMPLE);
    EXPECT_EQ(cfg_IsNodePostloop(nodes[4], nullptr, 0), 1);
    EXPECT_EQ(cfg_FindLoopPostloops(loop, 0, nullptr), 0);
    // A second entry: no pre-loop node.
    Edge(nodes[0], nodes[2], CFG_EDGE_SIMPLE);
    EXPECT_EQ(cfg_FindLoopPreloop(loop, 0), nullptr);
}

// The borders of the nested loops, outer loop B headed by 1 (latch 4), inner loop A headed by 2
// (latch 3); 4 leaves to the stop 5 only after its back edge, so A's exit leads on to B's head.
TEST_F(CfgHavlakTest, EntersExitsBackEdgesAndTailsOfANest)
{
    Lay({"nest", 6, {{0, 1}, {1, 2}, {2, 3}, {3, 2}, {3, 4}, {4, 5}, {4, 1}}, 0, 5, {}});
    void* tree = cfa_MakeLoopTreeHavlak(graph);
    cfg_SetNodeType(nodes[4], CFG_NODE_TMP); // empty, without operations
    void* root = cfg_GetLoopTreeRoot(tree);
    void* b = cfg_GetNodeLoop(nodes[1]);
    void* a = cfg_GetNodeLoop(nodes[2]);
    ASSERT_NE(a, b);
    EXPECT_EQ(Take(cfg_FindLoopEnters(b, 0)), (std::vector<int>{1}));
    list_Unit_r* enters = cfg_FindLoopEnters(a, 1);
    ASSERT_NE(enters, nullptr);
    EXPECT_EQ(list_GetRef(enters), EdgeTo(nodes[1], nodes[2]));
    EXPECT_EQ(enters->next, nullptr);
    list_DeleteDir(enters, 0);
    EXPECT_EQ(cfg_FindLoopSingleEnter(b), EdgeTo(nodes[0], nodes[1]));
    EXPECT_EQ(cfg_GetLoopSingleEnter(a), EdgeTo(nodes[1], nodes[2]));
    EXPECT_EQ(cfg_FindLoopEnters(root, 1), nullptr);
    EXPECT_EQ(cfg_FindLoopSingleEnter(root), nullptr);
    EXPECT_EQ(cfg_FindLoopSingleExit(root), nullptr);

    EXPECT_EQ(cfg_GetLoopNumExits(a), 1);
    EXPECT_EQ(cfg_FindLoopSingleExit(a), EdgeTo(nodes[3], nodes[4]));
    EXPECT_EQ(cfg_FindLoopSingleExit(b), EdgeTo(nodes[4], nodes[5]));
    EXPECT_EQ(cfg_FindLoopPostloop(b), nodes[5]);
    int back = -1;
    EXPECT_EQ(cfg_FindLoopUniqueSucc(a, &back), nodes[1]); // across the empty latch 4
    EXPECT_EQ(back, 1);
    EXPECT_EQ(cfg_FindLoopUniqueSucc(b, &back), nodes[5]);
    EXPECT_EQ(back, 0);

    EXPECT_EQ(cfg_GetLoopNumBackEdges(b), 1);
    EXPECT_EQ(cfg_FindLoopSingleBackEdge(b), EdgeTo(nodes[4], nodes[1]));
    EXPECT_EQ(cfg_FindLoopTail(b), nodes[4]);
    EXPECT_EQ(cfg_FindLoopTail(a), nodes[3]);
    EXPECT_EQ(cfg_GetLoopNumBackEdges(root), 0);
    EXPECT_EQ(cfg_FindLoopBackEdge(root), nullptr);

    struct EdgeCase {
        int from, to;
        int enters_a, exits_a;
        void* entered; int entered_count;
        void* left; int left_count;
    };
    const EdgeCase cases[] = {
        {0, 1, 0, 0, b, 1, nullptr, 0}, {1, 2, 1, 0, a, 1, nullptr, 0},
        {2, 3, 0, 0, nullptr, 0, nullptr, 0}, {3, 2, 0, 0, nullptr, 0, nullptr, 0},
        {3, 4, 0, 1, nullptr, 0, a, 1}, {4, 1, 0, 0, nullptr, 0, nullptr, 0},
        {4, 5, 0, 0, nullptr, 0, b, 1},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << "->" << c.to);
        void* e = EdgeTo(nodes[c.from], nodes[c.to]);
        int n = -1;
        EXPECT_EQ(cfg_IsEdgeLoopEnter(e, a), c.enters_a);
        EXPECT_EQ(cfg_IsEdgeLoopExit(e, a), c.exits_a);
        EXPECT_EQ(cfg_TestEdgeOnLoopEnter(e, &n), c.entered);
        EXPECT_EQ(n, c.entered_count);
        EXPECT_EQ(cfg_TestEdgeOnLoopExit(e, &n), c.left);
        EXPECT_EQ(n, c.left_count);
    }
    EXPECT_EQ(cfg_TestNodeOnInnerLoop(nodes[3], b), a);
    EXPECT_EQ(cfg_TestNodeOnInnerLoop(nodes[3], root), b);
    EXPECT_EQ(cfg_TestNodeOnInnerLoop(nodes[4], b), nullptr);
    EXPECT_EQ(cfg_TestNodeOnInnerLoop(nodes[5], b), nullptr);
    EXPECT_EQ(cfg_TestNodeOnInnerLoop(nodes[1], a), nullptr);
}

// An edge from the start into the inner head 2 enters both loops, and makes the outer loop
// irreducible: its enters come from the backward walk over its body. An extra latch 3 -> 1 in the
// inner loop leaves the outer loop's tail alone.
TEST_F(CfgHavlakTest, EntersOfAnIrreducibleLoopAndLatchesOfInnerLoops)
{
    Lay({"two deep", 6, {{0, 2}, {0, 1}, {1, 2}, {2, 3}, {3, 2}, {3, 4}, {4, 1}, {4, 5}, {3, 1}},
         0, 5, {}});
    cfa_MakeLoopTreeHavlak(graph);
    void* b = cfg_GetNodeLoop(nodes[1]);
    void* a = cfg_GetNodeLoop(nodes[2]);
    ASSERT_EQ(cfg_GetLoopOuterLoop(a), b);
    ASSERT_FALSE(cfg_IsLoopReducible(b));
    int n = -1;
    void* deep = EdgeTo(nodes[0], nodes[2]);
    EXPECT_EQ(cfg_TestEdgeOnLoopEnter(deep, &n), b);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(Take(cfg_FindLoopEnters(b, 0)), (std::vector<int>{1, 2}));
    list_Unit_r* edges = cfg_FindLoopEnters(b, 1);
    std::vector<void*> got;
    for (list_Unit_r* u = edges; u != nullptr; u = u->next)
        got.push_back(list_GetRef(u));
    list_DeleteDir(edges, 0);
    EXPECT_EQ(got.size(), 2u);
    EXPECT_NE(std::find(got.begin(), got.end(), deep), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), EdgeTo(nodes[0], nodes[1])), got.end());
    EXPECT_EQ(cfg_FindLoopSingleEnter(b), nullptr);
    EXPECT_EQ(cfg_GetLoopNumBackEdges(b), 2);
    EXPECT_EQ(cfg_FindLoopSingleBackEdge(b), nullptr);
    EXPECT_EQ(cfg_FindLoopTail(b), nodes[4]);

    // Two latches of the loop itself leave it without a tail.
    Lay(kLoopCases[6].shape);
    cfa_MakeLoopTreeHavlak(graph);
    void* l = cfg_GetNodeLoop(nodes[1]);
    EXPECT_EQ(cfg_FindLoopTail(l), nullptr);
    list_Unit_r* backs = list_New(nullptr);
    EXPECT_EQ(cfg_GetLoopBackEdgesList(l, backs), l);
    std::vector<void*> in_list;
    for (list_Unit_r* u = list_First(backs); u != nullptr; u = u->next)
        in_list.push_back(list_GetRef(u));
    list_DeleteDir(backs, 0);
    EXPECT_EQ(in_list.size(), 2u);
    // Inserted in front: the head's first back edge comes last.
    ASSERT_FALSE(in_list.empty());
    EXPECT_EQ(in_list.back(), cfg_FindLoopBackEdge(l));
}

// Two exits of one loop into one node: both edges, the target once, no single exit.
TEST_F(CfgHavlakTest, TwoExitsIntoOneNode)
{
    Lay({"two exits", 6, {{0, 1}, {1, 2}, {2, 3}, {3, 2}, {3, 4}, {2, 4}, {4, 5}}, 0, 5, {}});
    cfa_MakeLoopTreeHavlak(graph);
    void* loop = cfg_GetNodeLoop(nodes[2]);
    EXPECT_EQ(cfg_GetLoopNumExits(loop), 2);
    EXPECT_EQ(Take(cfg_FindLoopExits(loop, 0)), (std::vector<int>{4}));
    EXPECT_EQ(cfg_FindLoopPostloop(loop), nodes[4]);
    EXPECT_EQ(cfg_FindLoopSingleExit(loop), nullptr);
    EXPECT_EQ(cfg_IsNodeSimplePostloop(nodes[4], 0), 0); // two incoming edges
    EXPECT_EQ(cfg_IsNodeSimplePostloop(nodes[1], 0), 0); // the start's loop holds it

    Lay({"one exit", 5, {{0, 1}, {1, 2}, {2, 1}, {2, 3}, {3, 4}}, 0, 4, {}});
    cfa_MakeLoopTreeHavlak(graph);
    loop = cfg_GetNodeLoop(nodes[1]);
    cfg_SetNodeType(nodes[3], CFG_NODE_TMP);
    EXPECT_EQ(cfg_IsNodeSimplePostloop(nodes[3], 0), 0); // no longer a simple node
    cfg_SetNodeType(nodes[3], CFG_NODE_SIMPLE);
    EXPECT_EQ(cfg_IsNodeSimplePostloop(nodes[3], 0), 1);
    cfg_SetNodeType(nodes[3], CFG_NODE_TMP);
    EXPECT_EQ(cfg_IsNodeSimplePostloop(nodes[2], 0), 0); // inside
    int back = -1;
    EXPECT_EQ(cfg_FindLoopUniqueSucc(loop, &back), nodes[4]); // across the empty node 3
    EXPECT_EQ(back, 0);
}

} // namespace

namespace {

class CfgLoopListTest : public CfgHavlakTest {};

// Outer loop B headed by 1 with latch 4, inner loop A headed by 2 with latch 3.
TEST_F(CfgLoopListTest, NodeListsOfANestAndOfASingleNodeLoop)
{
    Lay(kLoopCases[2].shape);
    void* tree = cfa_MakeLoopTreeHavlak(graph);
    void* root = cfg_GetLoopTreeRoot(tree);
    void* b = cfg_GetNodeLoop(nodes[1]);
    void* a = cfg_GetNodeLoop(nodes[2]);
    EXPECT_EQ(Take(cfg_MakeLoopRPONodeList(b, 1)), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Take(cfg_MakeLoopRPONodeList(b, 0)), (std::vector<int>{1, 4}));
    EXPECT_EQ(Take(cfg_MakeLoopNodeOrderList(b)), (std::vector<int>{4, 3, 2, 1}));
    EXPECT_EQ(Take(cfg_MakeLoopNodeOrderList(root)), (std::vector<int>{5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(cfg_GetLoopNumNodes(b), 4);
    EXPECT_EQ(cfg_IsLoopSingleNode(b), 0);
    EXPECT_EQ(cfg_IsLoopSingleNode(root), 0);
    EXPECT_EQ(cfg_GetLoopSuccsNumber(b), 1);
    EXPECT_EQ(cfg_GetLoopSuccsNumber(a), 0);
    list_Unit_r* subs = cfg_MakeLoopSubloopsList(root, 1);
    ASSERT_NE(subs, nullptr);
    EXPECT_EQ(list_GetRef(subs), a);
    EXPECT_EQ(list_GetRef(subs->next), b);
    EXPECT_EQ(list_GetRef(subs->next->next), root);
    list_DeleteDir(subs, 0);
    EXPECT_EQ(cfg_MakeLoopSubloopsList(a, 0), nullptr);
    subs = cfg_MakeLoopSubloopsList(a, 1);
    EXPECT_EQ(list_GetRef(subs), a);
    EXPECT_EQ(subs->next, nullptr);
    list_DeleteDir(subs, 0);

    // A walk over the shared walk record inside another is an internal error.
    cfg_TakeLoopWalkInfo();
    EXPECT_DEATH(cfg_MakeLoopRPONodeList(b, 1), "nested loop walks");
    cfg_ReleaseLoopWalkInfo();

    Lay(kLoopCases[4].shape); // self-loop at 1
    cfa_MakeLoopTreeHavlak(graph);
    void* self = cfg_GetNodeLoop(nodes[1]);
    EXPECT_EQ(Take(cfg_MakeLoopRPONodeList(self, 1)), (std::vector<int>{1}));
    EXPECT_EQ(Take(cfg_MakeLoopNodeOrderList(self)), (std::vector<int>{1}));
    EXPECT_EQ(Take(cfg_MakeLoopNodeList(self)), (std::vector<int>{1}));
    EXPECT_EQ(cfg_IsLoopSingleNode(self), 1);
    EXPECT_EQ(cfg_GetLoopNumNodes(self), 1);
}

} // namespace

namespace {

// The nested loops again: outer loop B headed by 1, inner loop A headed by 2.
TEST_F(CfgLoopListTest, NodeSetsInnerLoopsAndSwitches)
{
    Lay(kLoopCases[2].shape);
    void* tree = cfa_MakeLoopTreeHavlak(graph);
    void* root = cfg_GetLoopTreeRoot(tree);
    void* b = cfg_GetNodeLoop(nodes[1]);
    void* a = cfg_GetNodeLoop(nodes[2]);
    hash_Table_r* set = cfg_IncludeLoopNodesIntoSet(nullptr, a);
    EXPECT_EQ(hash_GetTableCount(set), 2u);
    EXPECT_EQ(cfg_IncludeLoopNodesIntoSet(set, b), set);
    EXPECT_EQ(hash_GetTableCount(set), 4u);
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(hash_FindRef(set, nodes[i]) != nullptr, i >= 1 && i <= 4) << i;
    cfg_DeleteSet(set);
    cfg_TakeLoopWalkInfo();
    EXPECT_DEATH(cfg_IncludeLoopNodesIntoSet(nullptr, b), "nested loop walks");
    cfg_ReleaseLoopWalkInfo();

    list_Unit_r* inner = cfg_FindLoopInnerLoops(root);
    ASSERT_NE(list_First(inner), nullptr);
    EXPECT_EQ(list_GetRef(list_First(inner)), a); // the reverse of the pre-order B, A
    ASSERT_NE(list_First(inner)->next, nullptr);
    EXPECT_EQ(list_GetRef(list_First(inner)->next), b);
    EXPECT_EQ(list_First(inner)->next->next, nullptr);
    list_DeleteDir(inner, 0);
    inner = cfg_FindLoopInnerLoops(a);
    EXPECT_EQ(list_First(inner), nullptr);
    list_DeleteDir(inner, 0);

    EXPECT_EQ(cfg_IsLoopContainsSwitch(b), 0);
    cfg_SetNodeType(nodes[3], CFG_NODE_SWITCH);
    EXPECT_EQ(cfg_IsLoopContainsSwitch(a), 1);
    EXPECT_EQ(cfg_IsLoopContainsSwitch(b), 1);
    cfg_SetNodeType(nodes[5], CFG_NODE_SWITCH); // outside both
    cfg_SetNodeType(nodes[3], CFG_NODE_SIMPLE);
    EXPECT_EQ(cfg_IsLoopContainsSwitch(b), 0);
}

// Sibling loops under a 10,000-deep nest are listed without a deep stack, in the reverse of the
// pre-order: the innermost loop first, the outermost last.
TEST_F(CfgLoopListTest, InnerLoopsOfADeepNest)
{
    const int k = 10000;
    Lay(Nest(k, false));
    void* tree = cfa_MakeLoopTreeHavlak(graph);
    list_Unit_r* inner = cfg_FindLoopInnerLoops(cfg_GetLoopTreeRoot(tree));
    int n = 0;
    void* last = nullptr;
    for (list_Unit_r* u = list_First(inner); u != nullptr; u = u->next) {
        if (n == 0) EXPECT_EQ(list_GetRef(u), cfg_GetNodeLoop(nodes[k]));
        last = list_GetRef(u);
        n++;
    }
    list_DeleteDir(inner, 0);
    EXPECT_EQ(n, k);
    EXPECT_EQ(last, cfg_GetNodeLoop(nodes[1]));
    hash_Table_r* set = cfg_IncludeLoopNodesIntoSet(nullptr, cfg_GetNodeLoop(nodes[1]));
    EXPECT_EQ(hash_GetTableCount(set), 2u * k);
    cfg_DeleteSet(set);
}

} // namespace
