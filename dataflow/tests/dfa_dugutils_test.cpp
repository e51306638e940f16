// Queries of the def-use graph on hand-laid graphs over the diamond procedure: uses and
// definitions through phi nodes, the steered walk, edge, argument and phi-node lookups and the
// data-flow tests. The fixture checks that each query gave its graph markers back.
#include "dataflow/dfa_dugutils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cfg/cfg_loopnest.h"
#include "dataflow/tests/dfa_dug_fixture.h"

namespace {

class DfaDugQueries : public DfaDugTest {
protected:
    void* y = nullptr;
    wuq_Oper_r* readY = nullptr; // the join's read of y
    wuq_Oper_r* readX = nullptr; // the condition's read of x

    void SetUp() override
    {
        DfaDugTest::SetUp();
        y = d.then_write->arg1;
        readY = wuq_AsOper(d.join_ret->arg1);
        readX = wuq_AsOper(d.cmp->arg1);
    }
    // The first words of a headed list's units, the list freed.
    static std::vector<void*> Refs(list_Unit_r* list)
    {
        std::vector<void*> v;
        for (list_Unit_r* u = list_First(list); u != nullptr; u = u->next)
            v.push_back(list_GetRef(u));
        list_DeleteDir(list, 0);
        return v;
    }
    static std::vector<void*> Refs2(list_Unit_r* list)
    {
        std::vector<void*> v;
        for (list_Unit_r* u = list_First(list); u != nullptr; u = u->next)
            v.push_back(list_GetRef2(u));
        list_DeleteDir(list, 0);
        return v;
    }
};

TEST_F(DfaDugQueries, UsesPassThroughPhisAndListEachOperationOnce)
{
    void* phi = Phi(d.join, y);
    void* dead = Phi(d.then_, y);
    DU(d.then_write, dead, y);
    void* direct = DU(d.then_write, readY, y);
    DU(d.then_write, phi, y, d.e_then_join);
    DU(phi, readY, y);
    DU(phi, d.join_ret, y);
    // The newest edge leads each successor list; the phi's uses come off the stack last in.
    std::vector<void*> uses = Refs(dfa_GetDUGUsesList(dug, d.then_write));
    EXPECT_EQ(uses, (std::vector<void*>{readY, d.join_ret}));
    // readY was reached first through the phi, so the direct edge is not its witness.
    list_Unit_r* l = dfa_GetDUGUsesList(dug, d.then_write);
    for (list_Unit_r* u = list_First(l); u != nullptr; u = u->next)
        if (list_GetRef(u) == readY) {
            EXPECT_NE(list_GetRef2(u), direct);
        }
    list_DeleteDir(l, 0);
    EXPECT_TRUE(Refs(dfa_GetDUGUsesList(dug, dead)).empty());
    EXPECT_EQ(Refs(dfa_GetDUGUsesListInNode(dug, d.then_write, d.join)),
              (std::vector<void*>{readY, d.join_ret}));
    EXPECT_TRUE(Refs(dfa_GetDUGUsesListInNode(dug, d.then_write, d.then_)).empty());
}

TEST_F(DfaDugQueries, PhiLoopTerminatesBothWays)
{
    void* a = Phi(d.join, y);
    void* b = Phi(d.then_, y);
    DU(a, b, y);
    DU(b, a, y);
    DU(d.then_write, a, y);
    DU(entry, b, y);
    DU(a, readY, y);
    DU(b, d.join_ret, y);
    EXPECT_EQ(Refs(dfa_GetDUGUsesList(dug, d.then_write)).size(), 2u);
    int undef = 0;
    EXPECT_EQ(Refs(dfa_GetDUGDefinesList(dug, readY, &undef)), (std::vector<void*>{d.then_write}));
    EXPECT_EQ(undef, 1);
    EXPECT_EQ(dfa_IsDUNodeUndefPred(readY, dug), 1);
    EXPECT_EQ(dfa_IsDUNodeUndefPred(d.join_ret, dug), 1);
}

TEST_F(DfaDugQueries, DefinitionsAndTheUndefinedValue)
{
    int undef = 0;
    EXPECT_TRUE(Refs(dfa_GetDUGDefinesList(dug, entry, &undef)).empty());
    EXPECT_EQ(undef, 1);

    // Fed only through phi nodes from the entry node.
    void* a = Phi(d.then_, y);
    void* b = Phi(d.join, y);
    DU(entry, a, y);
    DU(a, b, y);
    DU(b, readY, y);
    undef = 0;
    EXPECT_TRUE(Refs(dfa_GetDUGDefinesList(dug, readY, &undef)).empty());
    EXPECT_EQ(undef, 1);
    EXPECT_EQ(dfa_IsDUNodeUndefPred(readY, dug), 1);

    // A definition on the other input: listed with or without the flag; the flag stays set.
    DU(d.then_write, b, y);
    undef = 0;
    EXPECT_EQ(Refs(dfa_GetDUGDefinesList(dug, readY, &undef)), (std::vector<void*>{d.then_write}));
    EXPECT_EQ(undef, 1);
    EXPECT_EQ(Refs(dfa_GetDUGDefinesList(dug, readY, nullptr)),
              (std::vector<void*>{d.then_write}));

    // Defined directly: the undefined value does not reach it.
    DU(d.then_write, d.join_ret, y);
    undef = 1;
    EXPECT_EQ(Refs(dfa_GetDUGDefinesList(dug, d.join_ret, &undef)),
              (std::vector<void*>{d.then_write}));
    EXPECT_EQ(undef, 0);
    EXPECT_EQ(dfa_IsDUNodeUndefPred(d.join_ret, dug), 0);

    // The stop node on every path hides everything behind it.
    EXPECT_TRUE(Refs(dfa_GetDUGDefinesListStop(dug, readY, b)).empty());
    EXPECT_EQ(Refs(dfa_GetDUGDefinesListStop(dug, readY, a)), (std::vector<void*>{d.then_write}));
}

TEST_F(DfaDugQueries, BackEdgeInputsAreLeftOutUnlessAsked)
{
    cfg_SetEdgeFlag(d.e_else_join, CFG_EDGE_FLAG_BACK, 1);
    void* phi = Phi(d.join, y);
    void* inner = Phi(d.else_, y);
    DU(d.then_write, phi, y, d.e_then_join);
    DU(inner, phi, y, d.e_else_join);
    DU(d.cmp, inner, y);
    DU(phi, readY, y);
    EXPECT_EQ(Refs(dfa_GetNodeDUOperPredsList(readY, dug, 0)), (std::vector<void*>{d.then_write}));
    std::vector<void*> all = Refs(dfa_GetNodeDUOperPredsList(readY, dug, 1));
    EXPECT_EQ(all.size(), 2u);
    void* back = graph_GetNodeFirstEdgeInSpace(phi, GRAPH_DIR_PRED, 1);
    void* forward = graph_GetEdgeNextInSpace(back, GRAPH_DIR_PRED);
    EXPECT_EQ(dfa_IsDUEdgeBack(back), 1);
    EXPECT_EQ(dfa_IsNotDUEdgeBack(forward), 1);
    EXPECT_EQ(dfa_IsDUEdgeBack(dfa_FindDUEdgeByObj(readY, y)), 0);
    EXPECT_EQ(dfa_FindDUPredByObjIfExists(readY, y), phi);
}

TEST_F(DfaDugQueries, SuccessorListsTakeDataFlowEdgesFirst)
{
    void* phi = Phi(d.join, y);
    DU(d.then_add, phi, y);
    DU(phi, readY, y);
    DU(phi, d.join_ret, y);
    // then_add feeds then_write through its argument edge (space 0).
    list_Unit_r* chain = dfa_MakeDUFSuccsList(d.then_add, 0);
    std::vector<void*> dests;
    for (list_Unit_r* u = chain; u != nullptr; u = u->next)
        dests.push_back(list_GetRef(u));
    list_DeleteDir(chain, 0);
    // Found data-flow first, so the chain ends with it.
    EXPECT_EQ(dests, (std::vector<void*>{phi, d.then_write}));
    EXPECT_EQ(dfa_IsDUNodeAmongDUFSuccs(d.then_add, d.then_write), 1);
    EXPECT_EQ(dfa_IsDUNodeAmongDUFSuccs(d.then_add, readY), 0);
    EXPECT_EQ(dfa_IsPhiNodeAmongSuccs(dug, d.then_add), 1);
    EXPECT_EQ(dfa_IsPhiNodeAmongSuccs(dug, phi), 0);
    // Every edge reaching an operation counts, units at the front.
    std::vector<void*> succs = Refs(dfa_GetNodeDUFOperSuccsList(d.then_add, dug));
    EXPECT_EQ(succs, (std::vector<void*>{readY, d.join_ret, d.then_write}));
    EXPECT_EQ(Refs(dfa_GetOperDUFOperSuccsList(d.then_add)), succs);
}

TEST_F(DfaDugQueries, DataFlowNeighboursAreSortedByIdentity)
{
    list_Unit_r* preds = dfa_GetOperDFPredsList(d.then_add);
    std::vector<int> ids;
    for (list_Unit_r* u = preds; u != nullptr; u = u->next)
        ids.push_back(wuq_AsOper(list_GetRef(u))->ident_num);
    list_DeleteDir(preds, 0);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_LT(ids[0], ids[1]);
    EXPECT_EQ(dfa_GetOperDFSuccsList(d.then_write), nullptr);
}

TEST_F(DfaDugQueries, SortedPhiInputsFollowThePredecessors)
{
    void* extra = Edge(d.start, d.join, CFG_EDGE_SIMPLE);
    void* phi = Phi(d.join, y);
    void* foreign = DU(d.cmp, phi, y, d.e_start);
    void* viaExtra = DU(entry, phi, y, extra);
    void* viaThen = DU(d.then_write, phi, y, d.e_then_join);
    std::vector<void*> order;
    for (void* k = cfg_GetNodeFirstPred(d.join); k != nullptr; k = cfg_GetNextPred(k))
        order.push_back(k);
    ASSERT_EQ(order.size(), 3u);
    list_Unit_r* chain = dfa_GetDUNodeSortedPredsList(phi);
    std::vector<void*> got;
    for (list_Unit_r* u = chain; u != nullptr; u = u->next)
        got.push_back(list_GetRef2(u));
    list_DeleteDir(chain, 0);
    // Reverse predecessor order; the input on a foreign edge and the else edge's gap left out.
    std::vector<void*> want;
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (*it == extra) want.push_back(viaExtra);
        else if (*it == d.e_then_join) want.push_back(viaThen);
    EXPECT_EQ(got, want);
    // The argument number of a phi input is its edge's place among the predecessors.
    for (size_t i = 0; i < order.size(); i++)
        if (order[i] == extra) {
            EXPECT_EQ(dfa_FindArgNumByDUEdge(dug, viaExtra), (int)i + 1);
        }
    EXPECT_EQ(dfa_FindArgNumByDUEdge(dug, foreign), -1);
}

TEST_F(DfaDugQueries, ThirdIncomingEdgeIsArgumentThree)
{
    void* e2 = Edge(d.start, d.join, CFG_EDGE_SIMPLE);
    void* e3 = Edge(d.cond, d.join, CFG_EDGE_SIMPLE);
    std::vector<void*> order;
    for (void* k = cfg_GetNodeFirstPred(d.join); k != nullptr; k = cfg_GetNextPred(k))
        order.push_back(k);
    ASSERT_EQ(order.size(), 4u);
    void* phi = Phi(d.join, y);
    void* in = DU(entry, phi, y, order[2]);
    EXPECT_EQ(dfa_FindArgNumByDUEdge(dug, in), 3);
    (void)e2;
    (void)e3;
}

TEST_F(DfaDugQueries, PhiLookups)
{
    void* x = Var("x9");
    void* a = Phi(d.join, y);
    void* b = Phi(d.join, x);
    EXPECT_EQ(dfa_FindPhiNode(d.start, x), entry);
    EXPECT_EQ(dfa_FindPhiNode(d.start, nullptr), entry);
    EXPECT_EQ(dfa_FindCFGNodeDUNodeByObj(d.start, x), nullptr);
    EXPECT_EQ(dfa_FindPhiNode(d.join, y), a);
    EXPECT_EQ(dfa_FindPhiNode(d.join, x), b);
    EXPECT_EQ(dfa_FindPhiNode(d.then_, y), nullptr);
    EXPECT_EQ(dfa_FindPhiNodeByObj(d.join, y), a);
    void* untracked = Var("z9");
    EXPECT_EQ(dfa_FindPhiNodeByObj(d.start, untracked), nullptr);
    EXPECT_EQ(dfa_IsDUGraphBuildForObj(dug, y), 1);
    EXPECT_EQ(dfa_IsDUGraphBuildForObj(dug, untracked), 0);
    EXPECT_EQ(dfa_FindDUEdgeByObj(a, nullptr), nullptr);
}

TEST_F(DfaDugQueries, ArgumentEdgesAnswerForThemselves)
{
    void* arg = graph_GetNodeFirstEdgeInSpace(d.then_write, GRAPH_DIR_PRED, 0);
    ASSERT_NE(arg, nullptr);
    EXPECT_EQ(dfa_FindDUFEdgeByArg(d.then_write, arg), arg);
    EXPECT_EQ(dfa_FindOperDUFPredByArg(d.then_write, arg), d.then_add);
    EXPECT_EQ(dfa_FindOperDUFPredOperByArg(d.then_write, arg, dug), d.then_add);
    EXPECT_EQ(dfa_FindOperDUFPredReperOperByArg(d.then_write, arg, dug), d.then_add);
    list_Unit_r* chain = dfa_FindArgsByDUFEdge(d.then_write, arg);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(list_GetRef(chain), arg);
    list_DeleteDir(chain, 0);
    // An edge of another operation feeds none of its arguments.
    EXPECT_EQ(dfa_FindArgsAddByDUFEdge(d.join_ret, arg), nullptr);
}

TEST_F(DfaDugQueries, DataFlowMustStayDefUseAcrossBlocksAndIntoReturns)
{
    void* arg = graph_GetNodeFirstEdgeInSpace(d.then_write, GRAPH_DIR_PRED, 0);
    EXPECT_EQ(dfa_IsDataFlowMustBeDU(d.then_add, d.then_write, arg), 0);
    EXPECT_EQ(dfa_IsDataFlowMustBeDU(readY, d.join_ret, nullptr), 1);
    EXPECT_EQ(dfa_IsDataFlowMustBeDU(d.then_add, readY, nullptr), 1);
}

TEST_F(DfaDugQueries, LoopMembership)
{
    void* loop = Loop(root, d.then_, {d.then_});
    void* phi = Phi(d.then_, y);
    EXPECT_EQ(dfa_IsDUNodeBelongsToLoop(phi, loop, dug), 1);
    EXPECT_EQ(dfa_IsDUNodeBelongsToLoop(d.then_add, loop, dug), 1);
    EXPECT_EQ(dfa_IsDUNodeBelongsToLoop(d.then_add, root, dug), 1);
    EXPECT_EQ(dfa_IsDUNodeBelongsToLoop(readY, loop, dug), 0);
    void* loose = dfa_NewDUNode(dug, nullptr, nullptr, y);
    EXPECT_EQ(dfa_IsDUNodeBelongsToLoop(loose, root, dug), 0);
}

// The steered walk records what it met and can be told where to go.
struct Trace_r {
    std::string seen;
    void* stopAt = nullptr;
    std::vector<void*> names;
};

static int Stop(void* ctx, void* node, dfa_DUGraph_r*, int dir)
{
    auto* t = (Trace_r*)ctx;
    for (size_t i = 0; i < t->names.size(); i++)
        if (t->names[i] == node) t->seen += std::to_string(i) + (dir ? "<" : ">") + " ";
    return node == t->stopAt;
}
static int Yes(void*, void*, dfa_DUGraph_r*, int)
{
    return 1;
}
static int No(void*, void*, dfa_DUGraph_r*, int)
{
    return 0;
}

TEST_F(DfaDugQueries, SteeredWalkFollowsOneObject)
{
    void* x = Var("x9");
    cfg_SetEdgeFlag(d.e_else_join, CFG_EDGE_FLAG_BACK, 1);
    void* phi = Phi(d.join, y);
    DU(d.then_write, phi, y, d.e_then_join);
    DU(d.cmp, phi, y, d.e_else_join);
    DU(readX, phi, x);
    DU(phi, readY, y);
    Trace_r t;
    t.names = {phi, d.then_write, d.cmp, readX, readY};
    // Backwards only: the back-edge input is not followed and x's edge is not taken.
    EXPECT_EQ(dfa_PassDUGForObj(phi, y, &t, dug, 0, Stop, Yes, No), 0);
    EXPECT_EQ(t.seen, "0> 1< ");
    t.seen.clear();
    EXPECT_EQ(dfa_PassDUGForObj(phi, y, &t, dug, 1, Stop, Yes, Yes), 0);
    EXPECT_EQ(t.seen, "0> 2< 1< 4> ");
    t.seen.clear();
    t.stopAt = d.cmp;
    EXPECT_EQ(dfa_PassDUGForObj(phi, y, &t, dug, 1, Stop, Yes, Yes), 1);
    EXPECT_EQ(t.seen, "0> 2< ");
}

void* g_rejected = nullptr;
static int NotRejected(void* node)
{
    return node != g_rejected;
}

TEST_F(DfaDugQueries, ValueWebAroundAPhi)
{
    void* phi = Phi(d.join, y);
    DU(d.then_write, phi, y);
    DU(entry, phi, y);
    DU(phi, readY, y);
    DU(phi, d.join_ret, y);
    unsigned m = graph_NewMarker(dug->graph);
    list_Unit_r* list = list_New(nullptr);
    int whole = 1;
    dfa_AddOperDUFLocComponentToList(dug, phi, list, m, nullptr, 1, 0, &whole);
    std::vector<std::pair<void*, int>> got;
    for (list_Unit_r* u = list_First(list); u != nullptr; u = u->next)
        got.push_back({list_GetRef(u), list_GetInt2(u)});
    EXPECT_EQ(whole, 1);
    EXPECT_EQ(got.size(), 4u); // the phi and the write as definitions, two uses
    int defs = 0;
    for (auto& g : got)
        defs += g.second;
    EXPECT_EQ(defs, 2);
    list_DeleteDir(list, 0);
    graph_FreeMarker(dug->graph, m);

    m = graph_NewMarker(dug->graph);
    list = list_New(nullptr);
    g_rejected = d.join_ret;
    dfa_AddOperDUFLocComponentToList(dug, phi, list, m, NotRejected, 0, 0, &whole);
    EXPECT_EQ(whole, 0);
    EXPECT_EQ(list_LengthDir(list, 0), 2); // the write and the read; the phi is not listed
    list_DeleteDir(list, 0);
    graph_FreeMarker(dug->graph, m);
}

} // namespace
