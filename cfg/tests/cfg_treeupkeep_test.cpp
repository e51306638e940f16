// Dominator and post-dominator trees kept valid through node insertion on every edge and node
// splitting of every node of small procedures (diamond, loop with a pre-loop node, switch), each
// compared with a fresh build by the body checker; valid DJ graphs are dropped, not left stale.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "cfg/cfg_djgraph.h"
#include "cfg/cfg_dom.h"
#include "cfg/cfg_edge.h"
#include "cfg/cfg_split.h"
#include "cfg/tests/cfg_test_fixture.h"

namespace {

class CfgTreeUpkeepTest : public CfgTest {
protected:
    void SetUp() override
    {
        CfgTest::SetUp();
        cfg_SetCurrentProcWUQ(1);
    }
    void BuildDiamondBody()
    {
        void* y = Var("y");
        auto* l1 = Label();
        auto* l2 = Label();
        auto* l3 = Label();
        auto* l4 = Label();
        End(l1);
        Place(l1);
        Branch(Cmp(Read(Var("x")), Const(3)), l2, l3);
        Place(l2);
        Write(y, Const(1));
        End(l4);
        Place(l3);
        End(l4);
        Place(l4);
        Ret(Read(y));
    }
    // pre -> head (i < 4 ? body : out); body -> head.
    void BuildLoopBody()
    {
        void* i = Var("i");
        auto* pre = Label();
        auto* head = Label();
        auto* body = Label();
        auto* out = Label();
        End(pre);
        Place(pre);
        Write(i, Const(0));
        End(head);
        Place(head);
        Branch(Cmp(Read(i), Const(4)), body, out);
        Place(body);
        Write(i, Arith(WUQ_OPER_ADD_I, Read(i), Const(1)));
        End(head);
        Place(out);
        Ret(Read(i));
    }
    void BuildSwitchBody()
    {
        auto* sw = Label();
        auto* a = Label();
        auto* b = Label();
        auto* out = Label();
        End(sw);
        Place(sw);
        Switch({{1, a}, {2, b}}, out);
        Place(a);
        End(out);
        Place(b);
        End(out);
        Place(out);
        Ret(nullptr);
    }
    void BuildShape(int shape)
    {
        if (shape == 0) BuildDiamondBody();
        if (shape == 1) BuildLoopBody();
        if (shape == 2) BuildSwitchBody();
        ASSERT_NE(Build(), nullptr);
        cfa_DominFast(graph);
        cfa_PDominFast(graph);
        cfa_BuildDJGraph(graph, CFG_DJ_GRAPH);
        ASSERT_TRUE(cfg_GetGraphState(graph, CFG_GRAPH_STATE_DJ));
        ASSERT_EQ(irck_CheckBody(proc, graph), "");
    }
    void ExpectTreesStillValidAndFresh()
    {
        EXPECT_TRUE(cfg_GetGraphState(graph, CFG_GRAPH_STATE_DOM));
        EXPECT_TRUE(cfg_GetGraphState(graph, CFG_GRAPH_STATE_PDOM));
        EXPECT_FALSE(cfg_GetGraphState(graph, CFG_GRAPH_STATE_DJ)) << "dropped, not left stale";
        EXPECT_EQ(irck_CheckBody(proc, graph), "");
    }
    // Runs the edit on the k-th item of a fresh build of the shape until the items run out.
    void ForEachItem(int shape, const std::function<bool(int)>& edit)
    {
        for (int k = 0;; k++) {
            SCOPED_TRACE(testing::Message() << "shape " << shape << " item " << k);
            TearDown();
            SetUp();
            BuildShape(shape);
            if (!edit(k)) break;
        }
    }
    std::vector<void*> Edges()
    {
        std::vector<void*> v;
        for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n))
            for (void* e = cfg_GetNodeFirstSucc(n); e != nullptr; e = cfg_GetNextSucc(e))
                if (cfg_GetEdgeOper(e) != nullptr &&
                    cfg_GetEdgeTarget(e) != cfg_GetGraphStop(graph))
                    v.push_back(e);
        return v;
    }
};

TEST_F(CfgTreeUpkeepTest, InsertingANodeOnAnyEdgeKeepsTheTreesFresh)
{
    for (int shape : {0, 1, 2})
        ForEachItem(shape, [&](int k) {
            std::vector<void*> edges = Edges();
            if (k >= (int)edges.size()) return false;
            cfg_InsertNewNodeOnEdge(edges[k]);
            ExpectTreesStillValidAndFresh();
            return true;
        });
}

TEST_F(CfgTreeUpkeepTest, SplittingAnyNodeKeepsTheTreesFresh)
{
    for (int shape : {0, 1, 2})
        ForEachItem(shape, [&](int k) {
            std::vector<void*> split;
            for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n))
                if (n != cfg_GetGraphStart(graph) && n != cfg_GetGraphStop(graph))
                    split.push_back(n);
            if (k >= (int)split.size()) return false;
            void* n = split[k];
            cfg_SplitNodeByOper(n, cfg_GetNodeLastOper(n), nullptr, nullptr);
            ExpectTreesStillValidAndFresh();
            return true;
        });
}

} // namespace
