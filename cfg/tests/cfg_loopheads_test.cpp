// Loop heads settled after node sets are copied and after empty nodes are put in front of a node:
// tables of shapes whose loop tree, once the returned subtree is corrected, equals a rebuild from
// scratch; and on a procedure's own body the body checker before and after each insertion.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include "cfg/cfg_delete.h"
#include "cfg/cfg_edge.h"
#include "cfg/cfg_loop.h"
#include "cfg/cfg_loopcorrect.h"
#include "cfg/cfg_loopedit.h"
#include "cfg/cfg_loopnest.h"
#include "cfg/cfg_looptree.h"
#include "cfg/cfg_set.h"
#include "cfg/tests/cfg_graph_shapes.h"
#include "support/graph_utils.h"

namespace {

using Pairs = std::vector<std::pair<int, int>>;

class CfgLoopHeadsTest : public CfgLoopShapeTest {
protected:
    // What a fresh build decides: each node's loop (by head), head flags, back edges, the nesting
    // of the loops and their reducible marks.
    using Sig = std::tuple<std::vector<int>, std::vector<int>, Pairs, Pairs, Pairs>;
    Sig Signature()
    {
        std::vector<int> heads;
        Pairs backs, nest, reducible;
        for (size_t i = 0; i < nodes.size(); i++) {
            heads.push_back(cfg_IsNodeLoopHead(nodes[i]) ? 1 : 0);
            for (void* e : Succs(nodes[i]))
                if (cfg_IsEdgeBack(e)) backs.push_back({(int)i, Index(cfg_GetEdgeTarget(e))});
        }
        for (void* l = graph_GetFirstNode(Tree()); l != nullptr; l = graph_GetNextNode(l)) {
            if (cfg_GetLoopOuterLoop(l) == nullptr) continue;
            nest.push_back({HeadOf(l), HeadOf(cfg_GetLoopOuterLoop(l))});
            reducible.push_back({HeadOf(l), (int)cfg_IsLoopReducible(l)});
        }
        std::sort(backs.begin(), backs.end());
        std::sort(nest.begin(), nest.end());
        std::sort(reducible.begin(), reducible.end());
        return {LoopOf(), heads, backs, nest, reducible};
    }
    // The tree as it stands must be the one a rebuild makes (the rebuild replaces it).
    void ExpectEqualToRebuild()
    {
        Sig now = Signature();
        cfg_RebuildLoopTree(graph);
        Sig fresh = Signature();
        EXPECT_EQ(std::get<0>(now), std::get<0>(fresh)) << "node loops";
        EXPECT_EQ(std::get<1>(now), std::get<1>(fresh)) << "head flags";
        EXPECT_EQ(std::get<2>(now), std::get<2>(fresh)) << "back edges";
        EXPECT_EQ(std::get<3>(now), std::get<3>(fresh)) << "nesting";
        EXPECT_EQ(std::get<4>(now), std::get<4>(fresh)) << "reducible marks";
    }
    void* AddNode()
    {
        nodes.push_back(Bare());
        return nodes.back();
    }
};

// ---- Copied node sets ---------------------------------------------------------------------------

struct CopyCase {
    const char* name;
    Shape shape;
    std::vector<int> set; // copied in this order
    Pairs added;          // (a, b): a new edge from a to the copy of b
    Pairs moved;          // (a, b): the edge a -> b now enters the copy of b
    Pairs to_original;    // (x, z): the copy of x -> z leads to z itself, not to z's copy
    int stale;            // a node whose copy link names another node before the repair, or -1
    int result_head;      // the head of the loop to correct (-1 the root, -2 none)
};

// 0 -> 1 -> {2, 5}, 5 -> 2; loop 2-3 (latch 3); 3 -> 4 (stop).
const Shape kLoopBehindABranch{
    "loop behind a branch", 6, {{0, 1}, {1, 2}, {1, 5}, {5, 2}, {2, 3}, {3, 2}, {3, 4}}, 0, 4, {}};

const CopyCase kCopyCases[] = {
    // A second version of the loop, entered from 5: two sibling loops in the root.
    {"versioned loop", kLoopBehindABranch, {2, 3}, {}, {{5, 2}}, {}, -1, -1},
    // The first iteration peeled in front: the copy falls into the loop and heads nothing.
    {"peeled iteration", kLoopBehindABranch, {2, 3}, {}, {{1, 2}}, {{3, 2}}, -1, -1},
    // The inner loop of a nest copied inside the outer loop, whose head still carries the copy
    // link of some earlier copy: the copy hangs under the outer loop nonetheless.
    {"inner loop copied", kNestedLoops, {2, 3}, {{1, 2}}, {}, {}, 1, 1},
    // The whole nest copied: a nest of copies beside it.
    {"nest copied", kNestedLoops, {1, 2, 3, 4}, {{0, 1}}, {}, {}, -1, -1},
    // A node outside any loop: one loop marked, nothing to correct.
    {"plain node", {"chain", 4, {{0, 1}, {1, 2}, {2, 3}}, 0, 3, {}}, {1}, {{0, 1}}, {}, {}, -1, -2},
};

class CfgCopyHeadsTest : public CfgLoopHeadsTest {
protected:
    hash_Table_r* set = nullptr;
    void TearDown() override
    {
        if (set != nullptr) cfg_DeleteSet(set);
        set = nullptr;
        CfgLoopHeadsTest::TearDown();
    }
    // Copies the case's nodes as a node copy leaves them: each copy in its original's loop with
    // its flags, the edges among copies mirrored with their back marks, the edges leaving the set
    // leaving from the copies too (not back).
    void CopySet(const CopyCase& c)
    {
        Lay(c.shape);
        cfa_MakeLoopTreeHavlak(graph);
        set = cfg_NewSet();
        std::vector<int> copy(nodes.size(), -1);
        for (int x : c.set) {
            void* y = AddNode();
            copy[(size_t)x] = (int)nodes.size() - 1;
            graph_GetNodeRec(nodes[(size_t)x])->copy = y;
            cfg_SetNodeLoop(y, cfg_GetNodeLoop(nodes[(size_t)x]));
            cfg_SetNodeFlag(y, CFG_NODE_FLAG_LOOP_HEAD, cfg_IsNodeLoopHead(nodes[(size_t)x]));
            hash_AddRef(set, nodes[(size_t)x], nullptr);
        }
        for (int x : c.set)
            for (void* e : Succs(nodes[(size_t)x])) {
                int z = Index(cfg_GetEdgeTarget(e));
                bool keep = std::find(c.to_original.begin(), c.to_original.end(),
                                      std::make_pair(x, z)) != c.to_original.end();
                int to = copy[(size_t)z] >= 0 && !keep ? copy[(size_t)z] : z;
                void* f = Edge(nodes[(size_t)copy[(size_t)x]], nodes[(size_t)to], CFG_EDGE_SIMPLE);
                cfg_SetEdgeFlag(f, CFG_EDGE_FLAG_BACK, to != z && cfg_IsEdgeBack(e));
            }
        for (auto [a, b] : c.added)
            Edge(nodes[(size_t)a], nodes[(size_t)copy[(size_t)b]], CFG_EDGE_SIMPLE);
        for (auto [a, b] : c.moved)
            cfg_ChangeEdgeSucc(EdgeTo(nodes[(size_t)a], nodes[(size_t)b]),
                               nodes[(size_t)copy[(size_t)b]]);
        if (c.stale >= 0) graph_GetNodeRec(nodes[(size_t)c.stale])->copy = nodes[0];
    }
};

TEST_F(CfgCopyHeadsTest, CorrectedSubtreeEqualsARebuild)
{
    for (const CopyCase& c : kCopyCases)
        for (int subtree : {1, 0}) {
            SCOPED_TRACE(testing::Message() << c.name << " subtree flag " << subtree);
            CopySet(c);
            int loops = graph_GetNodesNumber(Tree());
            void* t = cfg_CorrectLoopHeadsCNS(graph, set, subtree);
            if (!subtree) {
                EXPECT_EQ(t, nullptr);
                t = cfg_GetLoopTreeRoot(Tree());
            } else if (c.result_head == -2) {
                EXPECT_EQ(t, nullptr);
                t = cfg_GetLoopTreeRoot(Tree());
            } else {
                ASSERT_NE(t, nullptr);
                EXPECT_EQ(HeadOf(t), c.result_head);
            }
            if (c.stale >= 0) {
                EXPECT_EQ(graph_GetNodeCopy(nodes[(size_t)c.stale]), nullptr);
            }
            // Copies of heads that still close a loop head new loops at once; the others none.
            int closing = 0;
            for (int x : c.set) {
                void* y = graph_GetNodeCopy(nodes[(size_t)x]);
                if (y == nullptr || !cfg_IsNodeLoopHead(y)) continue;
                closing++;
                EXPECT_EQ(cfg_GetLoopHead(cfg_GetNodeLoop(y)), y);
            }
            EXPECT_EQ(graph_GetNodesNumber(Tree()), loops + closing);
            cfa_CorrectLoopSubTree(t);
            cfa_MarkLoopMembers(t);
            ExpectEqualToRebuild();
            cfg_DeleteSet(set);
            set = nullptr;
        }
}

TEST_F(CfgCopyHeadsTest, NestCopiedTogetherBecomesANestOfCopies)
{
    CopySet(kCopyCases[3]);
    cfg_CorrectLoopHeadsCNS(graph, set, 0);
    void* outerCopy = cfg_GetNodeLoop(graph_GetNodeCopy(nodes[1]));
    void* innerCopy = cfg_GetNodeLoop(graph_GetNodeCopy(nodes[2]));
    EXPECT_NE(outerCopy, LoopAt(1));
    EXPECT_EQ(cfg_GetLoopOuterLoop(innerCopy), outerCopy);
    EXPECT_EQ(cfg_GetLoopOuterLoop(outerCopy), cfg_GetLoopTreeRoot(Tree()));
}

// A copy that took over every back edge of its original takes the loop over; the original
// heads nothing.
TEST_F(CfgCopyHeadsTest, ACopyTakingTheBackEdgesTakesTheLoopOver)
{
    Lay({"loop", 4, {{0, 1}, {1, 2}, {2, 1}, {2, 3}}, 0, 3, {}});
    cfa_MakeLoopTreeHavlak(graph);
    void* loop = LoopAt(1);
    void* y = AddNode();
    graph_GetNodeRec(nodes[1])->copy = y;
    cfg_SetNodeLoop(y, loop);
    Edge(y, nodes[2], CFG_EDGE_SIMPLE);
    cfg_ChangeEdgeSucc(EdgeTo(nodes[2], nodes[1]), y);
    set = cfg_NewSet();
    hash_AddRef(set, nodes[1], nullptr);
    cfg_CorrectLoopHeadsCNS(graph, set, 1);
    EXPECT_EQ(cfg_GetLoopHead(loop), y);
    EXPECT_TRUE(cfg_IsNodeLoopHead(y));
    EXPECT_FALSE(cfg_IsNodeLoopHead(nodes[1]));
    EXPECT_EQ(graph_GetNodesNumber(Tree()), 2);
}

// ---- Empty nodes in front of a node
// ---------------------------------------------------------------

struct InsertCase {
    const char* name;
    Shape shape;
    int node;        // the new node goes in front of it
    Pairs moved;     // edges into the node that the new node takes
    Pairs stay_back; // of those, the back edges that stay back edges
    int result_head; // head of the loop returned with the flag (-1 root, -2 none)
    int new_loop;    // head of the new node's loop (the new node: its index)
};

// Loop 1 with two latches 2 and 3; 1 -> 4 (stop).
const Shape kTwoLatches{
    "two latches", 5, {{0, 1}, {1, 2}, {1, 3}, {2, 1}, {3, 1}, {1, 4}}, 0, 4, {}};

const InsertCase kInsertCases[] = {
    // The entries of the loop moved to a pre-loop node: it lies outside the loop.
    {"pre-loop", kLoopBehindABranch, 2, {{1, 2}, {5, 2}}, {}, -2, -1},
    // Entries and one latch moved, the latch staying a back edge: the new node heads an outer
    // loop around the old head's.
    {"nesting", kTwoLatches, 1, {{0, 1}, {3, 1}}, {{3, 1}}, 5, 5},
    // Both latches joined in the new node: it closes the loop from inside.
    {"joined latches", kTwoLatches, 1, {{2, 1}, {3, 1}}, {}, 1, 1},
    // Everything moved, back edges staying back edges: the new node takes the loop over.
    {"head taken over", kTwoLatches, 1, {{0, 1}, {2, 1}, {3, 1}}, {{2, 1}, {3, 1}}, 5, 5},
    // In front of the outer latch, entered from the inner loop: in the outer loop.
    {"after an inner loop", kNestedLoops, 4, {{3, 4}}, {}, -2, 1},
    // In front of the inner head from the outer loop: the head's outer loop.
    {"inner pre-loop", kNestedLoops, 2, {{1, 2}}, {}, -2, 1},
    // In front of the inner latch from inside the inner loop: the inner loop itself.
    {"inside the inner loop", kNestedLoops, 3, {{2, 3}}, {}, -2, 2},
    // Outside every loop.
    {"chain", {"chain", 3, {{0, 1}, {1, 2}}, 0, 2, {}}, 1, {{0, 1}}, {}, -2, -1},
};

// The new node is put in front of the case's node as the empty-node insertion does it: moved
// edges keep their back mark only when listed, and the new edge is a back edge when a moved edge
// lost its mark.
TEST_F(CfgLoopHeadsTest, InsertedNodeSettlesAsARebuildDoes)
{
    for (const InsertCase& c : kInsertCases)
        for (int result : {1, 0}) {
            SCOPED_TRACE(testing::Message() << c.name << " result flag " << result);
            Lay(c.shape);
            cfa_MakeLoopTreeHavlak(graph);
            void* h = nodes[(size_t)c.node];
            void* n = AddNode();
            void* out = Edge(n, h, CFG_EDGE_SIMPLE);
            bool lost = false;
            for (auto [a, b] : c.moved) {
                void* e = EdgeTo(nodes[(size_t)a], h);
                bool stays = std::find(c.stay_back.begin(), c.stay_back.end(),
                                       std::make_pair(a, b)) != c.stay_back.end();
                lost |= cfg_IsEdgeBack(e) && !stays;
                cfg_SetEdgeFlag(e, CFG_EDGE_FLAG_BACK, stays);
                cfg_ChangeEdgeSucc(e, n);
            }
            cfg_SetEdgeFlag(out, CFG_EDGE_FLAG_BACK, lost);
            void* got = cfg_CorrectLoopTreeAfterIEN(n, result, nullptr);
            // Settled at once, before any correction: the new node's loop, which holds the loop
            // of the node it stands in front of.
            EXPECT_EQ(HeadOf(cfg_GetNodeLoop(n)), c.new_loop);
            EXPECT_TRUE(cfg_IsLoopContainsLoop(cfg_GetNodeLoop(n), cfg_GetNodeLoop(h)));
            if (!result || c.result_head == -2) {
                EXPECT_EQ(got, nullptr);
                got = cfg_GetLoopTreeRoot(Tree());
            } else {
                ASSERT_NE(got, nullptr);
                EXPECT_EQ(HeadOf(got), c.result_head);
            }
            cfa_CorrectLoopSubTree(got);
            cfa_MarkLoopMembers(got);
            ExpectEqualToRebuild();
        }
}

} // namespace

namespace {

// On a procedure's own body: a loop headed by lh with latches la (a branch) and lb, an empty
// node put in front of lh by the real insertion taking a table of edge choices, then the loop
// tree settled and the body checker, which compares the tree with a fresh build, run.
class CfgLoopHeadsBodyTest : public CfgTest {};

TEST_F(CfgLoopHeadsBodyTest, InsertionInFrontOfAHeadKeepsTheBodyChecks)
{
    enum Move { kEntry = 1, kLatchA = 2, kLatchB = 4 };
    struct Case {
        const char* name;
        int move;      // edges the new node takes
        int keep_back; // of those, the latches that stay back edges
    };
    const Case cases[] = {
        {"pre-loop", kEntry, 0},
        {"nesting", kEntry | kLatchB, kLatchB},
        {"joined latches", kLatchA | kLatchB, 0},
        {"head taken over", kEntry | kLatchA | kLatchB, kLatchA | kLatchB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        void* i = Var("i");
        auto* lh = Label();
        auto* la = Label();
        auto* lb = Label();
        auto* lo = Label();
        End(lh);
        Place(lh);
        Branch(Cmp(Read(i), Const(4)), la, lo);
        Place(la);
        Branch(Cmp(Read(i), Const(2)), lh, lb);
        Place(lb);
        End(lh);
        Place(lo);
        Ret(nullptr);
        ASSERT_NE(Build(), nullptr);
        SetProcState(CFG_PROC_STATE_LOOP_TREE, 0);
        cfa_MakeLoopTreeHavlak(graph);
        ASSERT_EQ(irck_CheckBody(proc, graph), "");
        void* h = NodeOf(lh);
        hash_Table_r* set = cfg_NewSet();
        for (void* e : Preds(h)) {
            void* from = cfg_GetEdgeSource(e);
            int which = from == NodeOf(la) ? kLatchA : from == NodeOf(lb) ? kLatchB : kEntry;
            if (!(c.move & which)) continue;
            cfg_EdgeInfo_t info;
            cfg_InitEdgeInfo(&info, (c.keep_back & which) != 0);
            info.move = 1;
            cfg_IncludeEdgeIntoSet(set, e, &info);
        }
        void* n = cfg_IncludeEmptyNode(h, set, 0, nullptr);
        cfg_DeleteSet(set);
        void* t = cfg_CorrectLoopTreeAfterIEN(n, 1, nullptr);
        if (t == nullptr) t = cfg_GetLoopTreeRoot(cfg_GetGraphLoopTree(graph));
        cfa_CorrectLoopSubTree(t);
        cfa_MarkLoopMembers(t);
        EXPECT_EQ(irck_CheckBody(proc, graph), "");
    }
}

} // namespace
