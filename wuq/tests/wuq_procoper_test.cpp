// Procedure operations: START and the exit block, the operation graph with its ordered
// data-flow edges, use counts through moves and edge changes, copies and closing.
#include "wuq/tests/wuq_oper_fixture.h"
#include "wuq/wuq_operctor.h"
#include "wuq/wuq_xform.h"

namespace {

using PredList = std::vector<std::pair<void*, int>>;

int hook_calls = 0;
void CountHook(void*)
{
    hook_calls++;
}

TEST_F(WuqCoreTest, InitProcOperGivesStartAndExitBlockNumberedInOrder)
{
    void* m = wuq_NewModule("m.c", WUQ_LANG_C);
    wuq_Proc_r* p = NewTestProc(m, "g");
    wuq_CloseProcOper(p); // never given operations: nothing happens
    EXPECT_EQ(p->oper_pool, nullptr);
    hook_calls = 0;
    wuq_SetMakeOperHook(CountHook);
    wuq_Oper_r* start = (wuq_Oper_r*)wuq_InitProcOper(p);
    wuq_SetMakeOperHook(nullptr);
    EXPECT_EQ(hook_calls, 3);
    wuq_Oper_r* enter = (wuq_Oper_r*)p->exit_enter;
    wuq_Oper_r* stop = (wuq_Oper_r*)p->stop_oper;
    EXPECT_EQ(start, p->start_oper);
    EXPECT_EQ(start->name, WUQ_OPER_START);
    EXPECT_EQ(start->next, nullptr);
    EXPECT_EQ(enter->name, WUQ_OPER_ENTER);
    EXPECT_EQ(enter->next, stop);
    EXPECT_EQ(stop->prev, enter);
    EXPECT_EQ(stop->name, WUQ_OPER_STOP);
    EXPECT_EQ(start->ident_num, 0);
    EXPECT_EQ(enter->ident_num, 1);
    EXPECT_EQ(stop->ident_num, 2);
    EXPECT_EQ(p->next_local_oper_num, 3u);
    EXPECT_EQ(wuq_GetOperProc(stop), p);
    // A fresh record.
    EXPECT_EQ(start->align, 1);
    EXPECT_EQ(start->use_count, 0);
    EXPECT_EQ(start->flags, 0u);
    EXPECT_EQ(start->arg1, nullptr);
    EXPECT_EQ(start->cls, nullptr);
    EXPECT_EQ(start->spare0, 0u);
    EXPECT_EQ(start->spare1, -1);
    EXPECT_EQ(start->spare2, -2);
    wuq_CloseProcOper(p);
    EXPECT_EQ(p->start_oper, nullptr);
    EXPECT_EQ(p->oper_pool, nullptr);
    EXPECT_EQ(p->arg_list_pool, nullptr);
}

class WuqProcOperTest : public WuqOperTest {};

TEST_F(WuqProcOperTest, EdgesStandInArgumentOrder)
{
    wuq_Oper_r* x = Op(WUQ_OPER_CONST);
    wuq_Oper_r* y = Op(WUQ_OPER_CONST);
    wuq_Oper_r* fp = Op(WUQ_OPER_CONST);
    wuq_Oper_r* add = Op(WUQ_OPER_ADD_I, x, y);
    wuq_Oper_r* call = ListOp(WUQ_OPER_CALL, fp, false, {x, y});
    wuq_Obj_r* obj = NewModuleObj(module, "v", false);
    wuq_Oper_r* wr = Op(WUQ_OPER_WRITE, obj, add, nullptr, true);
    wuq_Oper_r* callo = ListOp(WUQ_OPER_CALL, obj, true, {y, x});
    wuq_Oper_r* ent = Op(WUQ_OPER_ENTER);
    wuq_CreateProcGraph(proc);
    EXPECT_TRUE(wuq_IsProcOperGraph(proc));
    EXPECT_TRUE(wuq_IsProcOperDFEdges(proc));
    // Operations made while the graph exists are nodes with edges too.
    wuq_Oper_r* late = Op(WUQ_OPER_SUB_I, add, x);
    wuq_Oper_r* late_call = ListOp(WUQ_OPER_CALL, fp, false, {late});
    struct Case {
        wuq_Oper_r* oper;
        PredList preds;
    } cases[] = {
        {add, {{x, 1}, {y, 2}}},
        {call, {{fp, 1}, {x, 0}, {y, 0}}},
        {wr, {{add, 2}}},
        {callo, {{y, 0}, {x, 0}}},
        {ent, {}},
        {late, {{add, 1}, {x, 2}}},
        {late_call, {{fp, 1}, {late, 0}}},
    };
    int edges = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(wuq_GetOperNameText(wuq_GetOperName(c.oper)));
        EXPECT_EQ(Preds(c.oper), c.preds);
        edges += (int)c.preds.size();
    }
    void* g = proc->proc_graph;
    EXPECT_EQ(*(void**)g, proc);
    EXPECT_EQ(graph_CountGraphEdgeNumberInSpace(g, 0), edges);
    wuq_CreateProcGraph(proc); // twice: nothing more
    EXPECT_EQ(proc->proc_graph, g);
    EXPECT_EQ(graph_CountGraphEdgeNumberInSpace(g, 0), edges);
    EXPECT_EQ(graph_GetNodesNumber(g), 3 + 10);
    wuq_DeleteProcGraph(proc);
    EXPECT_FALSE(wuq_IsProcOperGraph(proc));
    EXPECT_FALSE(wuq_IsProcOperDFEdges(proc));
    for (wuq_Oper_r* c : {call, callo, late_call})
        for (wuq_ArgEntry_r* e = (wuq_ArgEntry_r*)c->arg2; e != nullptr; e = e->next)
            EXPECT_EQ(e->df_edge, nullptr);
    // The pool serves plain operations again, and a new graph sees them all.
    Op(WUQ_OPER_NEG_F, x);
    wuq_CreateProcGraph(proc);
    EXPECT_EQ(graph_GetNodesNumber(proc->proc_graph), 3 + 11);
    EXPECT_EQ(Preds(call), (PredList{{fp, 1}, {x, 0}, {y, 0}}));
    // Closing with a graph releases it with the pool.
    wuq_CloseProcOper(proc);
    EXPECT_FALSE(wuq_IsProcOperGraph(proc));
}

TEST_F(WuqProcOperTest, MoveSuccsMovesEveryUseAndEdge)
{
    wuq_Oper_r* x = Op(WUQ_OPER_CONST);
    wuq_Oper_r* y = Op(WUQ_OPER_CONST);
    wuq_Oper_r* sq = Op(WUQ_OPER_MUL_I, x, x);
    wuq_Oper_r* call = ListOp(WUQ_OPER_CALL, y, false, {x});
    EXPECT_EQ(x->use_count, 3);
    wuq_CreateProcGraph(proc);
    EXPECT_EQ(wuq_MoveOperDFSuccs(x, y), x);
    EXPECT_EQ(x->use_count, 0);
    EXPECT_EQ(y->use_count, 4);
    EXPECT_EQ(sq->arg1, y);
    EXPECT_EQ(sq->arg2, y);
    EXPECT_EQ(((wuq_ArgEntry_r*)call->arg2)->arg, y);
    EXPECT_EQ(Preds(sq), (PredList{{y, 1}, {y, 2}}));
    EXPECT_EQ(Preds(call), (PredList{{y, 1}, {y, 0}}));
    EXPECT_EQ(graph_GetFirstSucc(x), nullptr);
    EXPECT_EQ(graph_GetNodeEdgesNumberInSpace(y, GRAPH_DIR_SUCC, 0), 4);
}

TEST_F(WuqProcOperTest, ChangePredMovesOneSlot)
{
    wuq_Oper_r* x = Op(WUQ_OPER_CONST);
    wuq_Oper_r* y = Op(WUQ_OPER_CONST);
    wuq_Oper_r* z = Op(WUQ_OPER_CONST);
    wuq_Oper_r* sub = Op(WUQ_OPER_SUB_I, x, y);
    wuq_Oper_r* call = ListOp(WUQ_OPER_CALL, x, false, {y, x});
    wuq_CreateProcGraph(proc);
    // The second fixed argument, then the second list entry.
    void* e2 = graph_GetNextPred(graph_GetFirstPred(sub));
    EXPECT_EQ(wuq_ChangeOperDFPred(e2, z), e2);
    wuq_ArgEntry_r* second = ((wuq_ArgEntry_r*)call->arg2)->next;
    wuq_ChangeOperDFPred(second->df_edge, z);
    EXPECT_EQ(sub->arg2, z);
    EXPECT_EQ(second->arg, z);
    EXPECT_EQ(Preds(sub), (PredList{{x, 1}, {z, 2}}));
    EXPECT_EQ(Preds(call), (PredList{{x, 1}, {y, 0}, {z, 0}}));
    EXPECT_EQ(x->use_count, 2);
    EXPECT_EQ(y->use_count, 1);
    EXPECT_EQ(z->use_count, 2);
}

// Copies with and without the graph: fresh use count, own lists, a use of every argument.
TEST_F(WuqProcOperTest, CopyOperCountsUsesAndOwnsItsLists)
{
    for (bool graph : {false, true}) {
        SCOPED_TRACE(graph ? "graph" : "no graph");
        if (graph) wuq_CreateProcGraph(proc);
        wuq_Oper_r* x = Op(WUQ_OPER_CONST);
        wuq_Oper_r* y = Op(WUQ_OPER_CONST);
        wuq_Oper_r* add = Op(WUQ_OPER_ADD_I, x, y);
        wuq_Oper_r* call = ListOp(WUQ_OPER_CALL, add, false, {x, y});
        Op(WUQ_OPER_NEG_F, call); // a user of the call: the copy starts unused
        wuq_Oper_r* a = Op(WUQ_OPER_ENTER);
        wuq_Oper_r* b = Op(WUQ_OPER_ENTER);
        wuq_Oper_r* br = Op(WUQ_OPER_BRANCH, x, Label(a, nullptr, Label(b, nullptr)));
        br->prev = a;
        int before = (int)proc->next_local_oper_num;
        wuq_Oper_r* c = (wuq_Oper_r*)wuq_CopyOper(call);
        EXPECT_EQ(c->ident_num, before);
        EXPECT_EQ(c->use_count, 0);
        EXPECT_EQ(add->use_count, 2);
        EXPECT_EQ(x->use_count, 4); // add, call, branch, copy
        EXPECT_EQ(y->use_count, 3);
        wuq_ArgEntry_r* ce = (wuq_ArgEntry_r*)c->arg2;
        ASSERT_NE(ce, nullptr);
        EXPECT_NE(ce, call->arg2);
        EXPECT_EQ(ce->arg, x);
        EXPECT_EQ(ce->next->arg, y);
        if (graph) {
            EXPECT_EQ(Preds(c), (PredList{{add, 1}, {x, 0}, {y, 0}}));
        } else {
            EXPECT_EQ(ce->df_edge, nullptr);
        }
        wuq_Oper_r* c2 = (wuq_Oper_r*)wuq_CopyOper(add);
        EXPECT_EQ(x->use_count, 5);
        EXPECT_EQ(y->use_count, 4);
        if (graph) {
            EXPECT_EQ(Preds(c2), (PredList{{x, 1}, {y, 2}}));
        }
        wuq_Oper_r* cb = (wuq_Oper_r*)wuq_CopyOper(br);
        EXPECT_EQ(cb->prev, nullptr);
        EXPECT_EQ(x->use_count, 6);
        wuq_LabelEntry_r* l = wuq_GetOperLabelList(cb);
        EXPECT_NE(l, wuq_GetOperLabelList(br));
        EXPECT_EQ(l->label, a);
        EXPECT_EQ(l->next->label, b);
        EXPECT_EQ(l->next->next, nullptr);
        // Editing the copy's lists leaves the original alone.
        wuq_SwapOperBranchSuccessors(cb);
        EXPECT_EQ(wuq_GetOperLabelList(br)->label, a);
        EXPECT_EQ(wuq_GetOperLabelList(cb)->label, b);
    }
}

TEST_F(WuqProcOperTest, CopyOper0GivesALandingPadItsOwnClauses)
{
    wuq_Obj_r* t1 = NewModuleObj(module, "t1", false);
    wuq_Oper_r* lp = Op(WUQ_OPER_ENTER);
    wuq_SetOperLabelLandingPad(lp, 1);
    wuq_SetLandingPadCleanup(lp, 1);
    wuq_AddLandingPadCatchClause(lp, t1);
    wuq_Oper_r* c = (wuq_Oper_r*)wuq_CopyOper0(lp);
    EXPECT_NE(c->arg1, lp->arg1);
    EXPECT_TRUE(wuq_IsLandingPadCleanup(c));
    EXPECT_EQ(wuq_GetOperLabelAttr(c), WUQ_LABEL_LANDING_PAD);
    list_Unit_r* cl = wuq_GetLandingPadFirstClause(c);
    ASSERT_NE(cl, nullptr);
    EXPECT_EQ(wuq_GetLandingPadCatchClauseObj(cl), t1);
    wuq_AddLandingPadTerminateClause(c);
    EXPECT_EQ(wuq_GetLandingPadNextClause(wuq_GetLandingPadFirstClause(lp)), nullptr);
    EXPECT_EQ(c->use_count, 0);
}

// A use count that would leave 16 bits stops the compiler naming the operation.
TEST_F(WuqProcOperTest, UseCountOverflowIsAnInternalError)
{
    wuq_Oper_r* x = Op(WUQ_OPER_CONST);
    wuq_Oper_r* neg = Op(WUQ_OPER_NEG_F, x);
    wuq_AddOperUses(x, 65533);
    wuq_IncOperUse(x);
    EXPECT_EQ(x->use_count, 65535);
    EXPECT_EXIT(wuq_IncOperUse(x), testing::ExitedWithCode(1),
                "internal compiler error: use count of operation CONST #3 overflows");
    EXPECT_EXIT(wuq_CopyOper(neg), testing::ExitedWithCode(1), "CONST #3 overflows");
    wuq_Oper_r* y = Op(WUQ_OPER_CONST);
    EXPECT_EXIT(wuq_DecOperUse(y), testing::ExitedWithCode(1), "CONST #5 falls");
    EXPECT_EXIT(wuq_AddOperUses(y, 65536), testing::ExitedWithCode(1), "overflows");
}

// The constructors' argument edits and removal keep use counts and the edge order.
TEST_F(WuqProcOperTest, ArgumentEditsAndRemovalKeepCountsAndEdgeOrder)
{
    wuq_Oper_r* fp = Op(WUQ_OPER_CONST);
    wuq_Oper_r* x = Op(WUQ_OPER_CONST);
    wuq_Oper_r* y = Op(WUQ_OPER_CONST);
    wuq_Oper_r* z = Op(WUQ_OPER_CONST);
    wuq_CreateProcGraph(proc);
    wuq_Oper_r* call = ListOp(WUQ_OPER_CALL, fp, false, {x, y});
    wuq_ArgEntry_r* first = (wuq_ArgEntry_r*)call->arg2;
    wuq_AddOperCallArg(call, first->next, z);
    EXPECT_EQ(Preds(call), (PredList{{fp, 1}, {x, 0}, {y, 0}, {z, 0}}));
    wuq_ReplaceOperCallArg(first, z);
    EXPECT_EQ(Preds(call), (PredList{{fp, 1}, {z, 0}, {y, 0}, {z, 0}}));
    EXPECT_EQ(x->use_count, 0);
    EXPECT_EQ(z->use_count, 2);
    wuq_DeleteOperCallNextArg(call, first); // drops y's entry
    EXPECT_EQ(Preds(call), (PredList{{fp, 1}, {z, 0}, {z, 0}}));
    EXPECT_EQ(y->use_count, 0);
    wuq_SetOperArg1Oper(call, x);
    EXPECT_EQ(Preds(call), (PredList{{x, 1}, {z, 0}, {z, 0}}));
    EXPECT_EQ(fp->use_count, 0);
    EXPECT_EQ(x->use_count, 1);
    wuq_Oper_r* sum = Op(WUQ_OPER_ADD_I, x, y);
    wuq_SetOperArg2(sum, z);
    EXPECT_EQ(Preds(sum), (PredList{{x, 1}, {z, 2}}));
    EXPECT_EQ(z->use_count, 3);
    EXPECT_EQ(y->use_count, 0);
    // A copy of the call, then its removal, leaves the original's counts as they were.
    wuq_Oper_r* c = (wuq_Oper_r*)wuq_CopyOper(call);
    EXPECT_EQ(z->use_count, 5);
    EXPECT_EQ(x->use_count, 3);
    wuq_RmOper(c);
    EXPECT_EQ(z->use_count, 3);
    EXPECT_EQ(x->use_count, 2);
    EXPECT_EQ(graph_GetNodeEdgesNumberInSpace(z, GRAPH_DIR_SUCC, 0), 3);
}

} // namespace
