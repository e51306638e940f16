// Loop-tree correction against a fresh Havlak build, placing a loop inside another, loop
// properties, and linear-coding containment against the tree's own containment.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "cfg/cfg_loop.h"
#include "cfg/cfg_loopcorrect.h"
#include "cfg/cfg_loopedit.h"
#include "cfg/cfg_looplist.h"
#include "cfg/cfg_loopnest.h"
#include "cfg/cfg_looptree.h"
#include "cfg/tests/cfg_graph_shapes.h"

namespace {

class CfgLoopCorrectTest : public CfgLoopShapeTest {
protected:
    // (head, outer head, reducible) of every loop but the root, sorted.
    std::vector<std::tuple<int, int, int>> Nesting()
    {
        std::vector<std::tuple<int, int, int>> v;
        for (void* l = graph_GetFirstNode(Tree()); l != nullptr; l = graph_GetNextNode(l))
            if (cfg_GetLoopOuterLoop(l) != nullptr)
                v.push_back(
                    {HeadOf(l), HeadOf(cfg_GetLoopOuterLoop(l)), (int)cfg_IsLoopReducible(l)});
        std::sort(v.begin(), v.end());
        return v;
    }
    std::vector<Shape> Shapes(int randoms)
    {
        std::vector<Shape> shapes{
            kNestedLoops,
            kTwoInnerLoops,
            Nest(4, true),
            {"irreducible", 4, {{0, 1}, {0, 2}, {1, 2}, {2, 1}, {1, 3}, {2, 3}}, 0, 3, {}}};
        std::mt19937 rng(113);
        for (int i = 0; i < randoms; i++)
            shapes.push_back(RandomShape(rng, 8 + i % 30, 4 + i % 9));
        return shapes;
    }
};

TEST_F(CfgLoopCorrectTest, CorrectionRestoresHavlaksNestingFromAFlatTree)
{
    for (const Shape& s : Shapes(80)) {
        SCOPED_TRACE(s.name);
        Lay(s);
        cfa_MakeLoopTreeHavlak(graph);
        auto want = Nesting();
        std::vector<int> loops = LoopOf();
        // A correct tree stays as it is.
        cfa_CorrectLoopTree(Tree());
        ASSERT_EQ(Nesting(), want);
        // Every loop hung under the root with the wrong mark, then corrected.
        void* root = cfg_GetLoopTreeRoot(Tree());
        std::vector<void*> all;
        for (void* l = graph_GetFirstNode(Tree()); l != nullptr; l = graph_GetNextNode(l))
            if (l != root) all.push_back(l);
        for (void* l : all) {
            cfg_SetLoopOuterLoop(l, root);
            cfg_SetLoopReducible(l, !cfg_IsLoopReducible(l));
        }
        cfa_CorrectLoopTree(Tree());
        EXPECT_EQ(Nesting(), want);
        cfa_MarkLoopTreeMembers(Tree());
        EXPECT_EQ(LoopOf(), loops);
    }
}

TEST_F(CfgLoopCorrectTest, ALatchReachedFromTheStartPastTheHeadMakesTheLoopIrreducible)
{
    Lay(kNestedLoops);
    cfa_MakeLoopTreeHavlak(graph);
    void* inner = LoopAt(2);
    EXPECT_TRUE(cfg_IsLoopReducible(inner));
    Edge(nodes[0], nodes[3], CFG_EDGE_SIMPLE);
    cfa_CorrectLoopSubTree(LoopAt(1));
    EXPECT_FALSE(cfg_IsLoopReducible(inner));
    EXPECT_FALSE(cfg_IsLoopReducible(LoopAt(1)));
}

TEST_F(CfgLoopCorrectTest, PlacingALoopInsideAnotherTakesItsBody)
{
    Lay(kTwoInnerLoops);
    cfa_MakeLoopTreeHavlak(graph);
    std::vector<int> loops = LoopOf();
    auto want = Nesting();
    void* outer = LoopAt(1);
    cfg_ExcludeLoop(LoopAt(3), nullptr);
    ASSERT_EQ(LoopOf(), (std::vector<int>{-1, 1, 2, 1, 1, 1, -1}));
    cfg_SetEdgeFlag(EdgeTo(nodes[4], nodes[3]), CFG_EDGE_FLAG_BACK, 1);
    for (unsigned flag : {0u, 1u}) {
        void* l = cfg_NewLoop(Tree());
        cfg_LinkLoopWithSource(l, nodes[3]);
        cfg_SetNodeLoop(nodes[3], outer);
        cfa_DefineInnerLoopBody(l, outer, flag);
        EXPECT_EQ(LoopOf(), loops);
        EXPECT_EQ(Nesting(), want);
        if (flag == 0) {
            cfg_ExcludeLoop(l, nullptr);
            cfg_SetEdgeFlag(EdgeTo(nodes[4], nodes[3]), CFG_EDGE_FLAG_BACK, 1);
        }
    }
    // With the flag a loop that lost part of its body gives the part back: 4 leaves the loop
    // headed by 3 when its back edge now comes from 3 itself.
    void* b = LoopAt(3);
    cfg_SetEdgeFlag(EdgeTo(nodes[4], nodes[3]), CFG_EDGE_FLAG_BACK, 0);
    cfg_SetEdgeFlag(Edge(nodes[3], nodes[3], CFG_EDGE_SIMPLE), CFG_EDGE_FLAG_BACK, 1);
    cfa_DefineInnerLoopBody(b, outer, 1);
    EXPECT_EQ(LoopAt(3), b);
    EXPECT_EQ(LoopAt(4), outer);
}

TEST_F(CfgLoopCorrectTest, LoopProperties)
{
    Lay(kTwoInnerLoops);
    cfa_MakeLoopTreeHavlak(graph);
    void* root = cfg_GetLoopTreeRoot(Tree());
    void* outer = LoopAt(1);
    EXPECT_EQ(cfa_DefineLoopProperties(root, 0x1f), 0u);
    EXPECT_EQ(cfa_DefineLoopProperties(outer, 0), 0u);
    EXPECT_EQ(cfa_DefineLoopProperties(outer, 0x2), 0u);
    EXPECT_EQ(cfa_DefineLoopProperties(outer, 0x1f), 0x1u);
    EXPECT_EQ(cfa_DefineLoopProperties(LoopAt(2), 0x1f), 0u);
    cfg_SetNodeType(nodes[4], CFG_NODE_SWITCH);
    EXPECT_EQ(cfa_DefineLoopProperties(outer, 0x1f), 0x11u);
    EXPECT_EQ(cfa_DefineLoopProperties(LoopAt(3), 0x10), 0x10u);
    // Global entries and kind-8 edges count only while the procedure records global entries.
    cfg_SetNodeFlag(nodes[5], CFG_NODE_FLAG_GLOBAL_ENTRY, 1);
    cfg_SetEdgeType(EdgeTo(nodes[5], nodes[6]), CFG_EDGE_KIND8);
    EXPECT_EQ(cfa_DefineLoopProperties(outer, 0xf), 0x1u);
    SetProcState(CFG_PROC_STATE_GLOBAL_ENTRIES, 1);
    EXPECT_EQ(cfa_DefineLoopProperties(outer, 0xf), 0xfu);
    EXPECT_EQ(cfa_DefineLoopProperties(outer, 0x4), 0x4u);
    EXPECT_EQ(cfa_DefineLoopProperties(LoopAt(2), 0xf), 0u);

    EXPECT_FALSE(cfa_IsLoopContainsSimpleLoopsLine(outer));
    EXPECT_TRUE(cfa_IsLoopContainsSimpleLoopsLine(LoopAt(2)));
    Lay(Nest(4, false));
    cfa_MakeLoopTreeHavlak(graph);
    EXPECT_TRUE(cfa_IsLoopContainsSimpleLoopsLine(cfg_GetLoopTreeRoot(Tree())));
}

TEST_F(CfgLoopCorrectTest, LinearCodingAnswersContainmentAsTheTreeDoes)
{
    for (const Shape& s : Shapes(40)) {
        SCOPED_TRACE(s.name);
        Lay(s);
        void* tree = cfa_MakeLoopTreeHavlak(graph);
        EXPECT_EQ(cfa_GetLoopLinearCode(cfg_GetLoopTreeRoot(tree)), -1);
        cfa_MakeLoopTreeLinearCoding(tree);
        std::vector<void*> loops;
        for (void* l = graph_GetFirstNode(tree); l != nullptr; l = graph_GetNextNode(l))
            loops.push_back(l);
        EXPECT_EQ(cfa_GetLoopLinearCode(cfg_GetLoopTreeRoot(tree)), 0);
        for (void* a : loops)
            for (void* b : loops)
                ASSERT_EQ(cfa_IsLoopContainsLoopEncoded(cfa_GetLoopLinearCode(a),
                                                        cfa_GetLoopLinearCode(b), tree),
                          cfg_IsLoopContainsLoop(a, b));
    }
    // Later loops have no code; a released loop's code goes; a rebuild codes the new tree.
    Lay(kNestedLoops);
    void* tree = cfa_MakeLoopTreeHavlak(graph);
    cfa_MakeLoopTreeLinearCoding(tree);
    void* inner = LoopAt(2);
    int code = cfa_GetLoopLinearCode(inner);
    EXPECT_EQ(cfa_GetLoopLinearCode(cfg_NewLoop(tree)), -1);
    cfg_DeleteLoop(inner, nullptr);
    EXPECT_EQ(hash_FindRef(cfg_GetGraphRec(tree)->llc_table, inner), nullptr);
    EXPECT_GE(code, 0);
    cfg_SetNodeLoop(nodes[2], nullptr);
    cfg_SetNodeLoop(nodes[3], nullptr);
    void* rebuilt = cfg_RebuildLoopTree(graph);
    EXPECT_TRUE(cfg_IsLLCEnabled(rebuilt));
    EXPECT_TRUE(cfa_IsLoopContainsLoopEncoded(cfa_GetLoopLinearCode(LoopAt(1)),
                                              cfa_GetLoopLinearCode(LoopAt(2)), rebuilt));
    EXPECT_DEATH(cfa_IsLoopContainsLoopEncoded(-1, 0, rebuilt), "loop without a linear code");
    cfg_DeleteLoopTree(rebuilt, 1);
}

TEST_F(CfgLoopCorrectTest, DeepNestsNeedNoDeepStack)
{
    const int k = 3000;
    Lay(Nest(k, false));
    void* tree = cfa_MakeLoopTreeHavlak(graph);
    void* root = cfg_GetLoopTreeRoot(tree);
    for (void* l = graph_GetFirstNode(tree); l != nullptr; l = graph_GetNextNode(l))
        if (l != root) cfg_SetLoopOuterLoop(l, root);
    cfa_CorrectLoopTree(tree);
    EXPECT_EQ(cfg_GetLoopLevel(LoopAt(k)), k);
    cfa_MakeLoopTreeLinearCoding(tree);
    EXPECT_TRUE(cfa_IsLoopContainsLoopEncoded(cfa_GetLoopLinearCode(LoopAt(1)),
                                              cfa_GetLoopLinearCode(LoopAt(k)), tree));
}

} // namespace
