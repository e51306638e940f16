// Operations inside nodes: walks, branches and predicate patterns, dominance between operations
// of one node, the never-true comparison, graph clearing and the splitting aids.
#include <gtest/gtest.h>

#include <vector>

#include "cfg/cfg_operquery.h"
#include "cfg/tests/cfg_test_fixture.h"
#include "wuq/wuq_const.h"

namespace {

class CfgOperTest : public CfgTest {
protected:
    std::vector<void*> Walk(void* node, graph_Dir_t dir, void* stopAt = nullptr)
    {
        std::vector<void*> v;
        cfg_Walk_t walk;
        for (void* o = cfg_FirstOper(node, dir, &walk); o != nullptr; o = cfg_NextOper(o, &walk)) {
            v.push_back(o);
            if (o == stopAt) cfg_TerminateNodePass(&walk);
        }
        return v;
    }
    std::vector<void*> Chain(void* node)
    {
        std::vector<void*> v;
        for (wuq_Oper_r* o = wuq_AsOper(cfg_GetNodeFirstOper(node));; o = o->next) {
            v.push_back(o);
            if (o == cfg_GetNodeLastOper(node)) break;
        }
        return v;
    }
};

TEST_F(CfgOperTest, WalksVisitTheWholeNodeInEitherDirection)
{
    Diamond d = BuildDiamond();
    std::vector<void*> fwd = Walk(d.then_, GRAPH_DIR_SUCC);
    std::vector<void*> chain = Chain(d.then_);
    EXPECT_EQ(fwd, chain);
    EXPECT_EQ(fwd.front(), cfg_GetNodeFirstOper(d.then_));
    EXPECT_EQ(fwd.back(), cfg_GetNodeLastOper(d.then_));
    std::vector<void*> back = Walk(d.then_, GRAPH_DIR_PRED);
    EXPECT_EQ(back, std::vector<void*>(chain.rbegin(), chain.rend()));
    // Terminating ends the walk after the current operation.
    std::vector<void*> cut = Walk(d.then_, GRAPH_DIR_PRED, d.then_write);
    EXPECT_EQ(cut.back(), (void*)d.then_write);
    EXPECT_EQ(cut.size(), 2u);
    // A node of one operation each way.
    void* single = Node(proc->start_oper, proc->start_oper, CFG_NODE_NONE);
    EXPECT_EQ(Walk(single, GRAPH_DIR_SUCC).size(), 1u);
    EXPECT_EQ(Walk(single, GRAPH_DIR_PRED).size(), 1u);
}

TEST_F(CfgOperTest, PredicatePatternsOfEdges)
{
    Diamond d = BuildDiamond();
    EXPECT_EQ(cfg_GetNodeBranchOper(d.cond), (void*)d.branch);
    EXPECT_EQ(cfg_GetNodeBranchOper(d.then_), nullptr);
    EXPECT_EQ(cfg_GetEdgeCondOperWUQ(d.e_then), (void*)d.cmp);
    EXPECT_EQ(cfg_GetEdgeCondOperWUQ(d.e_start), nullptr);

    struct Case {
        void* edge;
        vusko_PredctPatn_t patn;
    };
    void* sw = Edge(d.then_, d.join, CFG_EDGE_SWITCH);
    void* ucf = Edge(d.start, d.join, CFG_EDGE_UCF);
    const Case cases[] = {
        {d.e_then, VUSKO_PREDCT_PATN_TRUE},    {d.e_else, VUSKO_PREDCT_PATN_FALSE},
        {d.e_start, VUSKO_PREDCT_PATN_ALWAYS}, {sw, VUSKO_PREDCT_PATN_ALWAYS},
        {ucf, VUSKO_PREDCT_PATN_ALWAYS},       {d.e_ret, VUSKO_PREDCT_PATN_ALWAYS},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cfg_GetEdgePredctPatn(c.edge), c.patn);

    EXPECT_EQ(cfg_FindSuccByPredctPatn(d.cond, VUSKO_PREDCT_PATN_TRUE), d.e_then);
    EXPECT_EQ(cfg_FindSuccByPredctPatn(d.cond, VUSKO_PREDCT_PATN_FALSE), d.e_else);
    EXPECT_EQ(cfg_FindSuccByPredctPatn(d.cond, VUSKO_PREDCT_PATN_ALWAYS), nullptr);
    EXPECT_EQ(cfg_FindSuccByPredctPatn(d.then_, VUSKO_PREDCT_PATN_ALWAYS), sw) << "newest first";

    // A two-way edge out of a node that is not two-way, or without its label, decides nothing.
    cfg_SetEdgeOper(d.e_else, nullptr);
    EXPECT_EQ(cfg_GetEdgePredctPatn(d.e_else), VUSKO_PREDCT_PATN_ALWAYS);
    cfg_SetNodeType(d.cond, CFG_NODE_SIMPLE);
    EXPECT_EQ(cfg_GetEdgePredctPatn(d.e_then), VUSKO_PREDCT_PATN_ALWAYS);
    EXPECT_EQ(cfg_GetEdgeCondOperWUQ(d.e_then), nullptr);
}

TEST_F(CfgOperTest, OtherEdgeOfTheSource)
{
    Diamond d = BuildDiamond();
    EXPECT_EQ(cfg_GetPredSupply(d.e_then), d.e_else);
    EXPECT_EQ(cfg_GetPredSupply(d.e_else), d.e_then);
    EXPECT_EQ(cfg_GetPredSupply(d.e_start), d.e_start) << "no other edge";
}

TEST_F(CfgOperTest, DominanceInsideOneNode)
{
    Diamond d = BuildDiamond();
    void* first = cfg_GetNodeFirstOper(d.then_);
    void* last = cfg_GetNodeLastOper(d.then_);
    void* add = d.then_add;
    void* write = d.then_write;
    struct Case {
        void* a;
        void* b;
        cfg_TreeType_t tree;
        int dom, sdom;
    };
    const Case cases[] = {
        {add, add, CFG_TREE_DOM, 1, 0},    {add, add, CFG_TREE_PDOM, 1, 0},
        {add, write, CFG_TREE_DOM, 1, 1},  {write, add, CFG_TREE_DOM, 0, 0},
        {write, add, CFG_TREE_PDOM, 1, 1}, {add, write, CFG_TREE_PDOM, 0, 0},
        {first, last, CFG_TREE_DOM, 1, 1}, {last, first, CFG_TREE_PDOM, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cfg_IsOperDom(c.a, c.b, c.tree), c.dom);
        EXPECT_EQ(cfg_IsOperSDom(c.a, c.b, c.tree), c.sdom);
        EXPECT_EQ(cfg_IsOperDomNode(c.a, d.then_, c.b, d.then_, c.tree), c.dom);
    }
}

TEST_F(CfgOperTest, OperationInAnotherPlaceThanItsNodeIsAnInternalError)
{
    Diamond d = BuildDiamond();
    // The node claims an operation that its block does not hold.
    EXPECT_EXIT(cfg_IsOperDomNode(d.then_add, d.else_, d.then_write, d.else_, CFG_TREE_DOM),
                testing::ExitedWithCode(1),
                "internal compiler error: operation not in the node given for it");
}

TEST_F(CfgOperTest, OrderInsideOneNodeStopsBeforeTheLastOperation)
{
    Diamond d = BuildDiamond();
    void* last = cfg_GetNodeLastOper(d.then_);
    EXPECT_EQ(cfg_IsOperBeforeOperInSameNode(d.then_add, d.then_write), 1);
    EXPECT_EQ(cfg_IsOperBeforeOperInSameNode(d.then_write, d.then_add), 0);
    EXPECT_EQ(cfg_IsOperBeforeOperInSameNode(d.then_add, last), 1);
    EXPECT_EQ(cfg_IsOperBeforeOperInSameNode(last, d.then_add), 0);
    EXPECT_EQ(cfg_IsOperBeforeOperInSameNode(last, last), 0);
}

TEST_F(CfgOperTest, NeverTrueComparisonStandsBeforeTheBlockEnd)
{
    Diamond d = BuildDiamond();
    std::vector<void*> before = Chain(d.then_);
    void* cmp = cfg_MakeNeverCmp(d.then_);
    std::vector<void*> after = Chain(d.then_);
    ASSERT_EQ(after.size(), before.size() + 2);
    EXPECT_EQ(after[after.size() - 2], cmp);
    EXPECT_EQ(after.back(), cfg_GetNodeLastOper(d.then_));
    wuq_Oper_r* c = wuq_AsOper(cmp);
    EXPECT_EQ(c->name, WUQ_OPER_NE_I);
    ASSERT_EQ(c->arg1, c->arg2) << "the constant compared with itself";
    wuq_Oper_r* k = wuq_AsOper(c->arg1);
    EXPECT_EQ(k->name, WUQ_OPER_CONST);
    EXPECT_EQ(wuq_IsConstIntZero(k->arg1), 1u);
    EXPECT_EQ(k->use_count, 2u);
    EXPECT_EQ(wuq_AsOper(after.back())->prev, c) << "the chain links agree both ways";
    EXPECT_EQ(CheckBlocks(), "");
}

TEST_F(CfgOperTest, ClearingRemovesDeadOperationsOfReachableNodesOnly)
{
    Diamond d = BuildDiamond();
    // A dead constant in the then-node and in the else-node; the else-node becomes unreachable.
    auto dead_in = [&](void* node) {
        wuq_Oper_r* end = wuq_AsOper(cfg_GetNodeLastOper(node));
        void* k = wuq_MakeOperConst(wuq_MakeConstIntHost(wuq_SInt32Class, 7), end->prev);
        wuq_LinkOpers(k, end);
        return k;
    };
    dead_in(d.then_);
    dead_in(d.else_);
    graph_DeleteEdge(d.e_else);
    size_t then_before = Chain(d.then_).size();
    size_t else_before = Chain(d.else_).size();
    cfg_ClearGraph(graph);
    EXPECT_EQ(Chain(d.then_).size(), then_before - 1);
    EXPECT_EQ(Chain(d.else_).size(), else_before);
}

TEST_F(CfgOperTest, SplittingAidsUnwrapSplitReads)
{
    Diamond d = BuildDiamond();
    // then_add = ADD(READ x2, CONST 3); the read carries the split mark.
    wuq_Oper_r* rd = wuq_AsOper(d.then_add->arg1);
    wuq_Oper_r* k = wuq_AsOper(d.then_add->arg2);
    ASSERT_EQ(rd->name, WUQ_OPER_READ);
    rd->flags |= 1u << 25;
    list_Unit_r* args = (list_Unit_r*)cfg_FindOperArgsAfterSplit(d.then_add, 1, nullptr);
    list_Unit_r* u = list_First(args);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(list_GetRef(u), rd->arg1);
    EXPECT_EQ(list_GetInt2(u), 0);
    u = u->next;
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(list_GetRef(u), (void*)k);
    EXPECT_EQ(list_GetInt2(u), 1);
    EXPECT_EQ(u->next, nullptr);
    list_DeleteDir(args, 0);

    int mark = -1;
    EXPECT_EQ(cfg_FindOperArgsAfterSplit(d.then_add, 0, &mark), (void*)k);
    EXPECT_EQ(mark, 1);
    EXPECT_EQ(cfg_FindOperArgsAfterSplit(d.then_write, 0, &mark), (void*)d.then_add);

    // A copy right after the place whose arguments the caller sets: no uses are taken yet.
    unsigned k_uses = k->use_count;
    void* copy = cfg_MakeOperAfterSplit(d.then_add, 1, d.then_write);
    EXPECT_EQ(wuq_AsOper(d.then_write)->next, copy);
    EXPECT_EQ(wuq_AsOper(copy)->name, WUQ_OPER_ADD_I);
    EXPECT_EQ(k->use_count, k_uses);
    EXPECT_EQ(wuq_AsOper(wuq_AsOper(copy)->next)->prev, copy);

    // Without the copy flag a READ of the value, linked in between place and its follower.
    void* ptr = wuq_MakeOperObjPtr(Var("p"), d.then_write);
    wuq_LinkOpers(ptr, copy);
    void* read = cfg_MakeOperAfterSplit(ptr, 0, ptr);
    EXPECT_EQ(wuq_AsOper(read)->name, WUQ_OPER_READ);
    EXPECT_EQ(wuq_AsOper(read)->arg1, ptr);
    EXPECT_EQ(wuq_AsOper(ptr)->use_count, 1u);
    EXPECT_EQ(wuq_AsOper(ptr)->next, read);
    EXPECT_EQ(wuq_AsOper(read)->next, copy);
    EXPECT_EQ(wuq_AsOper(copy)->prev, read);
}

} // namespace
