// A procedure's loop lists in their orders, sub-loop lists under a marker, and the walk over the
// innermost loops while the called function removes loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "cfg/cfg_loop.h"
#include "cfg/cfg_loopedit.h"
#include "cfg/cfg_looplist.h"
#include "cfg/cfg_looptree.h"
#include "cfg/tests/cfg_graph_shapes.h"

namespace {

std::vector<void*> gSeen;
void Remember(void* loop, void*, unsigned)
{
    gSeen.push_back(loop);
}
void RememberAndExclude(void* loop, void*, unsigned)
{
    gSeen.push_back(loop);
    cfg_ExcludeLoop(loop, nullptr);
}

class CfgProcLoopsTest : public CfgLoopShapeTest {
protected:
    // The heads of a chain's loops; the list is freed (from its header when it has one).
    std::vector<int> Heads(list_Unit_r* list)
    {
        std::vector<int> v;
        list_Unit_r* first = list != nullptr && list->header == list ? list->next : list;
        for (list_Unit_r* u = first; u != nullptr; u = u->next)
            v.push_back(Index(cfg_GetLoopHead(list_GetRef(u))));
        list_DeleteDir(list, 0);
        return v;
    }
};

TEST_F(CfgProcLoopsTest, ProcedureLoopListsInTheirOrders)
{
    Lay(kTwoInnerLoops);
    void* tree = cfa_MakeLoopTreeHavlak(graph);
    std::vector<int> nodeOrder;
    for (void* l = graph_GetFirstNode(tree); l != nullptr; l = graph_GetNextNode(l))
        if (cfg_GetLoopOuterLoop(l) != nullptr)
            nodeOrder.insert(nodeOrder.begin(), Index(cfg_GetLoopHead(l)));
    EXPECT_EQ(Heads(cfg_GetProcLoopList(proc)), nodeOrder);
    std::vector<int> inner = Heads(cfg_GetProcInnermostLoopList(proc));
    std::sort(inner.begin(), inner.end());
    EXPECT_EQ(inner, (std::vector<int>{2, 3}));
    EXPECT_EQ(Heads(cfg_GetProcLoopListSorted(proc)), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Heads(cfg_GetProcInnermostLoopListSorted(proc)), (std::vector<int>{3, 2}));

    // A loop without nested loops is a one-unit order list either way.
    for (int flag : {0, 1})
        EXPECT_EQ(Heads(cfg_GetLoopOrderList(LoopAt(2), flag)), (std::vector<int>{2}));
    EXPECT_EQ(Heads(cfg_GetLoopOrderList(LoopAt(1), 1)).back(), 1);
    EXPECT_EQ(Heads(cfg_GetLoopOrderList(LoopAt(1), 0)).front(), 1);

    // Loops already marked, and what lies below them, are left out.
    unsigned m = graph_NewMarker(tree);
    graph_MarkNode(LoopAt(3), m);
    std::vector<int> sub = Heads(cfg_GetSubloopList(LoopAt(1), m, nullptr));
    EXPECT_EQ(sub, (std::vector<int>{2, 1}));
    EXPECT_TRUE(graph_IsNodeMarked(LoopAt(2), m));
    EXPECT_TRUE(Heads(cfg_GetSubloopList(LoopAt(1), m, nullptr)).empty());
    graph_FreeMarker(tree, m);
}

TEST_F(CfgProcLoopsTest, InnermostLoopsEachOnceWhileTheFunctionEditsTheTree)
{
    Shape chain{"chain", 3, {{0, 1}, {1, 2}}, 0, 2, {}};
    Lay(chain);
    cfa_MakeLoopTreeHavlak(graph);
    gSeen.clear();
    cfg_ApplyForEachInnermostLoop(proc, Remember);
    EXPECT_TRUE(gSeen.empty());

    Lay(kTwoInnerLoops);
    cfa_MakeLoopTreeHavlak(graph);
    std::vector<void*> want{LoopAt(2), LoopAt(3)};
    std::sort(want.begin(), want.end());
    gSeen.clear();
    cfg_ApplyForEachInnermostLoop(proc, Remember);
    std::sort(gSeen.begin(), gSeen.end());
    EXPECT_EQ(gSeen, want);
    gSeen.clear();
    cfg_ApplyForEachInnermostLoop(proc, RememberAndExclude);
    EXPECT_EQ(gSeen.size(), 2u);
    EXPECT_EQ(graph_GetNodesNumber(Tree()), 2) << "the outer loop stays, marked but never called";
}

TEST_F(CfgProcLoopsTest, OrderListsOfADeepNestNeedNoDeepStack)
{
    const int k = 20000;
    Lay(Nest(k, false));
    void* tree = cfa_MakeLoopTreeHavlak(graph);
    for (int flag : {0, 1}) {
        list_Unit_r* l = cfg_GetLoopOrderList(cfg_GetLoopTreeRoot(tree), flag);
        int n = 0;
        for (list_Unit_r* u = l; u != nullptr; u = u->next)
            n++;
        EXPECT_EQ(n, k + 1);
        EXPECT_EQ(list_GetRef(l), flag ? LoopAt(k) : cfg_GetLoopTreeRoot(tree));
        list_DeleteDir(l, 0);
    }
    gSeen.clear();
    cfg_ApplyForEachInnermostLoop(proc, Remember);
    EXPECT_EQ(gSeen, std::vector<void*>{LoopAt(k)});
}

} // namespace
