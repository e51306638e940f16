// Predecessor sets against plain reachability, back edges moved to the stop node and back, and
// the small node questions, including a ring of empty nodes.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "cfg/cfg_looptree.h"
#include "cfg/cfg_predset.h"
#include "cfg/cfg_set.h"
#include "cfg/tests/cfg_graph_shapes.h"
#include "wuq/wuq_operctor.h"

namespace {

class CfgPredSetTest : public CfgShapeTest {};

TEST_F(CfgPredSetTest, PredecessorSetsAreReachabilityWithoutBackEdges)
{
    std::vector<Shape> shapes{
        {"diamond", 6, {{0, 1}, {1, 2}, {1, 3}, {2, 4}, {3, 4}, {4, 5}}, 0, 5, {}},
        {"nested loops", 6, {{0, 1}, {1, 2}, {2, 3}, {3, 2}, {3, 4}, {4, 1}, {4, 5}}, 0, 5, {}},
    };
    std::mt19937 rng(109);
    for (int i = 0; i < 30; i++)
        shapes.push_back(RandomShape(rng, 6 + i, 4 + i % 5));
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        Lay(s);
        cfa_MakeLoopTreeHavlak(graph);
        cfg_TempAttr_t sizes;
        cfg_TempAttr_t sets = cfg_MakeNodesPredSets(graph, &sizes);
        for (void* a : nodes)
            for (void* b : nodes)
                ASSERT_EQ(cfg_IsNodeInPredSet(a, b, sets, sizes),
                          cfg_IsNodeReachable(b, a, GRAPH_DIR_SUCC, 1))
                    << Index(a) << " " << Index(b);
        if (std::string(s.name) == "diamond") {
            EXPECT_EQ(cfg_GetNodeRec(nodes[4])->temp[sizes].num, 5)
                << "the join, both arms, cond, start";
            EXPECT_FALSE(cfg_IsNodeInPredSet(nodes[2], nodes[3], sets, sizes));
        }
        cfg_FreeNodesPredSets(graph, sets, sizes);
        EXPECT_NE(cfg_AllocNewTempAttr(graph), CFG_TEMP_ATTR_NONE);
        EXPECT_NE(cfg_AllocNewTempAttr(graph), CFG_TEMP_ATTR_NONE);
        cfg_FreeTempAttr(graph, CFG_TEMP_ATTR_0);
        cfg_FreeTempAttr(graph, CFG_TEMP_ATTR_1);
    }
}

TEST_F(CfgPredSetTest, BackEdgesGoToTheStopAndComeBack)
{
    Shape s{"nested loops", 6, {{0, 1}, {1, 2}, {2, 3}, {3, 2}, {3, 4}, {4, 1}, {4, 5}}, 0, 5, {}};
    Lay(s);
    cfa_MakeLoopTreeHavlak(graph);
    void* inner = EdgeTo(nodes[3], nodes[2]);
    void* outer = EdgeTo(nodes[4], nodes[1]);
    list_Unit_r* moved = cfg_MoveBackEdgesToStop(graph);
    EXPECT_EQ(cfg_GetEdgeTarget(inner), nodes[5]);
    EXPECT_EQ(cfg_GetEdgeTarget(outer), nodes[5]);
    EXPECT_EQ(cfg_RestoreBackEdges(moved), nullptr);
    EXPECT_EQ(cfg_GetEdgeTarget(inner), nodes[2]);
    EXPECT_EQ(cfg_GetEdgeTarget(outer), nodes[1]);
    Shape chain{"chain", 3, {{0, 1}, {1, 2}}, 0, 2, {}};
    Lay(chain);
    EXPECT_EQ(cfg_MoveBackEdgesToStop(graph), nullptr);
}

TEST_F(CfgPredSetTest, SmallNodeQuestions)
{
    Shape s{"twice", 4, {{0, 1}, {1, 3}, {1, 2}, {1, 2}, {2, 3}}, 0, 3, {}};
    Lay(s);
    EXPECT_TRUE(cfg_IsIfNodeRedundant(nodes[1]));
    EXPECT_FALSE(cfg_IsIfNodeRedundant(nodes[2]));
    EXPECT_FALSE(cfg_IsIfNodeRedundant(nodes[3]));
    std::vector<void*> out = Succs(nodes[1]);
    for (void* e : out)
        cfg_SetEdgeProb(e, 0.0);
    cfg_CorrectNodeOutEdgesProbs(nodes[1]);
    for (void* e : out)
        EXPECT_EQ(cfg_GetEdgeProb(e), 0.0);
    cfg_SetEdgeProb(out[0], 0.1);
    cfg_SetEdgeProb(out[1], 0.3);
    cfg_CorrectNodeOutEdgesProbs(nodes[1]);
    EXPECT_NEAR(cfg_GetEdgeProb(out[0]), 0.25, 1e-9);
    EXPECT_NEAR(cfg_GetEdgeProb(out[1]), 0.75, 1e-9);
    EXPECT_EQ(cfg_GetNodeReturnOper(nodes[3]), nullptr);
}

TEST_F(CfgPredSetTest, WalkingBackThroughEmptyNodes)
{
    // 1 is not empty; 2 and 3 are empty with one predecessor each; 4 has two.
    Shape s{"line", 6, {{0, 1}, {1, 2}, {2, 3}, {3, 5}, {0, 4}, {1, 4}, {4, 5}}, 0, 5, {}};
    Lay(s);
    cfg_SetNodeFlag(nodes[1], CFG_NODE_FLAG_GLOBAL_ENTRY, 1);
    for (int i : {2, 3, 4})
        cfg_SetNodeType(nodes[i], CFG_NODE_TMP);
    EXPECT_EQ(cfg_SkipEdgeEmptyPreds(EdgeTo(nodes[3], nodes[5])), EdgeTo(nodes[1], nodes[2]));
    EXPECT_EQ(cfg_SkipEdgeEmptyPreds(EdgeTo(nodes[4], nodes[5])), nullptr);
    EXPECT_EQ(cfg_SkipEdgeEmptyPreds(nullptr), nullptr);
    // A ring of empty nodes each entered once ends the walk instead of going round for ever.
    Shape ring{"ring", 5, {{0, 4}, {1, 2}, {2, 3}, {3, 1}, {3, 4}}, 0, 4, {}};
    Lay(ring);
    for (int i : {1, 2, 3})
        cfg_SetNodeType(nodes[i], CFG_NODE_TMP);
    EXPECT_EQ(cfg_SkipEdgeEmptyPreds(EdgeTo(nodes[3], nodes[4])), nullptr);
}

// The run of control operations that ends each block of a small body, and where the scan stops:
// block ends, INVOKE inside the run, a plain CALL or any other operation ending it, and the
// block's first operation as the stop of a block that holds nothing else.
class CfgActionPointTest : public CfgTest {};

TEST_F(CfgActionPointTest, LastActionPointsOfEachBlockEnd)
{
    void* y = Var("y");
    auto* l1 = Label();
    auto* l2 = Label();
    auto* l3 = Label();
    auto* l4 = Label();
    auto* l5 = Label();
    auto* lpad = Label();
    wuq_SetOperLabelLandingPad(lpad, 1);
    auto* start_end = End(l1);
    Place(l1);
    auto* cmp = Cmp(Read(y), Const(3));
    auto* br = Branch(cmp, l2, l3);
    Place(l2);
    auto* inv = Add(wuq_MakeOperInvoke(callee, 1, lpad, last));
    End(l4);
    Place(l3);
    auto* call = Add(wuq_MakeOperCall(callee, 1, last));
    auto* call_end = End(l4);
    Place(lpad);
    auto* pad_end = End(l4);
    Place(l4);
    auto* write = Write(y, Const(1));
    auto* l4_end = End(l5);
    Place(l5);
    auto* rd = Read(y);
    auto* ret = Ret(rd);
    ASSERT_NE(Build(), nullptr);
    struct Case {
        const char* name;
        void* node;
        void* run;  // cfg_FindLastActionPoint
        void* prev; // cfg_FindLastActionPointPrev
    };
    const Case cases[] = {
        {"start", cfg_GetGraphStart(graph), start_end, proc->start_oper},
        {"branch", NodeOf(l1), br, cmp},
        {"invoke then end", NodeOf(l2), inv, l2},
        {"call then end", NodeOf(l3), call_end, call},
        {"empty", NodeOf(lpad), pad_end, lpad},
        {"write then end", NodeOf(l4), l4_end, write},
        {"return", NodeOf(l5), ret, rd},
        {"stop", cfg_GetGraphStop(graph), proc->stop_oper, proc->exit_enter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cfg_FindLastActionPoint(c.node), c.run);
        EXPECT_EQ(cfg_FindLastActionPointPrev(c.node), c.prev);
    }
}

} // namespace
