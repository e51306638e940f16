// Keeping the dependence graph true: removing any operation of a mixed block keeps every order a
// rebuild gives, the bridges made for loads and barriers, edges moved with an argument, and
// reachability over a block far longer than a recursive walk could take.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include <set>
#include <utility>

#include "target/cda_maint.h"
#include "target/tests/cda_fixture.h"

namespace {

class CdaMaintTest : public CdaFixture {
protected:
    irv7n_Oper_r* Barrier() { return irv7nopt_MakeOper0(ir_, IRV7N_OP_BARRIER, Last()); }

    // Every ordered pair (by identifying number) of the block's body that the graph orders.
    std::set<std::pair<int, int>> Orders(void* node)
    {
        std::set<std::pair<int, int>> s;
        irv7n_Oper_r* last = Tail(node);
        for (irv7n_Oper_r* a = enter_->next; a != last; a = a->next)
            for (irv7n_Oper_r* b = a->next; b != last; b = b->next)
                if (cda_IsOpersConnected(a, b)) s.insert({a->identNum, b->identNum});
        return s;
    }
};

TEST_F(CdaMaintTest, RemovalKeepsEveryOrderOfARebuild)
{
    irv7n_GetIRRec(ir_)->proc = proc_;
    const int kOps = 9;
    for (int victim = 0; victim < kOps; victim++) {
        SCOPED_TRACE(victim);
        TearDown();
        SetUp();
        irv7n_GetIRRec(ir_)->proc = proc_;
        irv7n_Oper_r* ops[kOps] = {Load(1, 2),   Add(3, 1, 4), Store(3, 5),  Barrier(), Load(6, 5),
                                   Add(1, 6, 3), Store(1, 2),  Add(7, 1, 1), Load(3, 7)};
        void* node = Close(enter_);
        cda_ConstrProcDepGraphFast(proc_, 1);
        cda_CorrectOperDepsBeforeRm(ops[victim], nullptr);
        irv7nopt_DeleteOper(ops[victim]);
        std::set<std::pair<int, int>> kept = Orders(node);
        cda_DeleteProcDepGraph(proc_);
        cda_ConstrProcDepGraphFast(proc_, 1);
        for (const auto& p : Orders(node))
            EXPECT_TRUE(kept.count(p)) << p.first << " before " << p.second;
    }
}

TEST_F(CdaMaintTest, BridgesOfALoadUserAndOfABarrier)
{
    irv7n_Oper_r* ld = Load(1, 2);
    irv7n_Oper_r* mid = Add(3, 1, 4);
    irv7n_Oper_r* use = Add(5, 1, 3);
    irv7n_Oper_r* a = Add(8, 9, 10);
    irv7n_Oper_r* bar = Barrier();
    irv7n_Oper_r* b = Add(11, 12, 13);
    Close(enter_);
    cda_ConstrProcDepGraphFast(proc_, 1);
    cda_CorrectOperDepsBeforeRm(mid, nullptr);
    irv7nopt_DeleteOper(mid);
    EXPECT_EQ(Deps(ld, use), "3/1");
    cda_CorrectOperDepsBeforeRm(bar, nullptr);
    irv7nopt_DeleteOper(bar);
    EXPECT_EQ(Deps(a, b), "5/0");
    for (void* e = irv7nopt_GetOperFirstCFSucc(a); e != nullptr; e = irv7nopt_GetOperNextCFSucc(e))
        if (cda_GetDepDest(e) == b) EXPECT_EQ(cda_GetDep(e)->delay[0], 2);
}

TEST_F(CdaMaintTest, MovingAnOutRegisterArgumentTakesTheCallEdges)
{
    irv7n_Operand_r o0 = Reg(IRV7N_OPND_OUT, 0, 4);
    irv7n_Oper_r* call = Op(IRV7N_OP_CALL, {Reg(IRV7N_OPND_OUT, 7, 8)}, {});
    irv7n_Oper_r* old = Op(IRV7N_OP_ADDs, {o0, R(2)}, {R(3)});
    irv7n_Oper_r* neu = Op(IRV7N_OP_ADDs, {o0, R(4)}, {R(5)});
    Close(enter_);
    cda_ConstrProcDepGraphFast(proc_, 1);
    cda_DeleteOpersDep(call, neu);
    std::string before = Deps(call, old);
    ASSERT_NE(before, "");
    cda_MoveOperDepsByArg(old, old->argsList, neu);
    EXPECT_EQ(Deps(call, neu), before);
    EXPECT_EQ(Deps(call, old), "");
}

// Copying the edges of an argument: the older rule takes every edge of a call-visible register
// from its writer, the newer ("new_deps_copy_iface") only the writer's flow edge, not copied again
// when the writer already feeds the new reader; both take the call's order.
TEST_F(CdaMaintTest, TheNewerArgumentRuleTakesOnlyOrderAndFlow)
{
    for (bool newer : {false, true}) {
        SCOPED_TRACE(newer);
        TearDown();
        SetUp();
        scr_SetBoolOption("new_deps_copy_iface", newer ? 1 : 0);
        irv7n_Operand_r o0 = Reg(IRV7N_OPND_OUT, 0, 4);
        irv7n_Oper_r* call = Op(IRV7N_OP_CALL, {Reg(IRV7N_OPND_OUT, 7, 8)}, {});
        irv7n_Oper_r* writer = Op(IRV7N_OP_ADDs, {R(1), R(2)}, {o0});
        irv7n_Oper_r* old = Op(IRV7N_OP_ADDs, {o0, R(2)}, {R(3)});
        irv7n_Oper_r* neu = Op(IRV7N_OP_ADDs, {o0, R(4)}, {R(5)});
        Close(enter_);
        cda_ConstrProcDepGraphFast(proc_, 1);
        cda_DeleteOpersDep(call, neu);
        cda_DeleteOpersDep(writer, neu);
        // The writer already feeds the new reader, and orders the old one by control too.
        cda_MakeDepFlowReg(writer, neu);
        cda_MakeDepControl(writer, old);
        ASSERT_EQ(Deps(writer, old), "3/1 5/4");
        std::string fromCall = Deps(call, old);
        ASSERT_NE(fromCall, "");
        cda_CopyOperDepsByArg(old, old->argsList, neu);
        EXPECT_EQ(Deps(writer, neu), newer ? "3/1" : "3/1 3/1 5/4");
        EXPECT_EQ(Deps(call, neu), fromCall);
    }
}

TEST_F(CdaMaintTest, ResultEdgesFollowTheResultToItsNewWriter)
{
    irv7n_Oper_r* w = Add(1, 2, 3);
    irv7n_Oper_r* q = Add(4, 1, 5);
    irv7n_Oper_r* old = Add(1, 6, 7);
    irv7n_Oper_r* u = Add(8, 1, 9);
    irv7n_Oper_r* other = Add(10, 11, 12);
    void* node = Close(enter_);
    cda_ConstrProcDepGraphFast(proc_, 1);
    irv7n_Oper_r* neu = Op(IRV7N_OP_ADDs, {R(6), R(13)}, {R(1)}, Tail(node)->prev);
    cda_CopyOperDepsByRes(old, old->resultsList, neu);
    EXPECT_EQ(Deps(w, neu), "2/1");
    EXPECT_EQ(Deps(q, neu), "4/1");
    EXPECT_EQ(Deps(neu, u), "3/1");
    EXPECT_EQ(Deps(w, old), "2/1");
    cda_DeleteOpersDep(w, neu);
    cda_DeleteOpersDep(q, neu);
    cda_DeleteOpersDep(neu, u);
    cda_MoveOperDepsByRes(old, old->resultsList, neu);
    EXPECT_EQ(Deps(w, neu) + "|" + Deps(q, neu) + "|" + Deps(neu, u), "2/1|4/1|3/1");
    EXPECT_EQ(Deps(w, old) + Deps(q, old) + Deps(old, u), "");
    EXPECT_EQ(Deps(enter_, other), "5/8");
    cda_DeleteOperDepsByResAdvanced(neu, neu->resultsList);
    EXPECT_EQ(Deps(w, neu) + Deps(q, neu) + Deps(neu, u), "");
    EXPECT_EQ(cda_IsOperAntiDep(old), 0u);
    EXPECT_EQ(cda_IsOperAntiDep(Add(2, 2, 3)), 1u);
    EXPECT_EQ(cda_IsOperAntiDep(Op(IRV7N_OP_JOINFMT, {R(2), R(3)}, {R(2)})), 0u);
}

TEST_F(CdaMaintTest, DeletedResultEdgesLeaveTheFarEndsTied)
{
    irv7n_Oper_r* w = Add(1, 2, 3);
    irv7n_Oper_r* o = Add(1, 6, 7);
    irv7n_Oper_r* u = Add(4, 1, 5);
    void* node = Close(enter_);
    irv7nopt_CreateCFDepSpace(ir_, sizeof(cda_Dep_r));
    cda_MakeDepOut(w, o, CDA_RES_REG);
    cda_MakeDepFlowReg(o, u);
    cda_DeleteOperDepsByResAdvanced(o, o->resultsList);
    EXPECT_EQ(Deps(w, o) + Deps(o, u), "");
    EXPECT_EQ(Deps(w, Tail(node)), "5/4");
    EXPECT_EQ(Deps(enter_, u), "5/4");
}

TEST_F(CdaMaintTest, ReachabilityOverALongChain)
{
    irv7nopt_CreateCFDepSpace(ir_, sizeof(cda_Dep_r));
    irv7n_Oper_r* first = Add(1, 2, 3);
    irv7n_Oper_r* prev = first;
    for (int i = 0; i < 100000; i++) {
        irv7n_Oper_r* x = irv7nopt_MakeOper0(ir_, IRV7N_OP_BARRIER, prev);
        cda_MakeDepControl(prev, x);
        prev = x;
    }
    EXPECT_EQ(cda_IsOpersConnected(first, prev), 1u);
    EXPECT_EQ(cda_IsOpersConnected(prev, first), 0u);
    EXPECT_EQ(
        cda_IsDepDuplicateOfOneInOper(first, irv7nopt_GetOperFirstCFSucc(first), GRAPH_DIR_SUCC),
        1u);
}

} // namespace

namespace {

// A new reader n of o's result takes the result's edges: an earlier writer feeds n, a later
// writer follows n, readers' edges and unrelated registers are not carried, o keeps its own.
TEST_F(CdaMaintTest, ResultEdgesBecomeArgumentEdgesOfTheNewReader)
{
    irv7nopt_CreateCFDepSpace(ir_, sizeof(cda_Dep_r));
    irv7n_Oper_r* w0 = Add(1, 2, 3);
    irv7n_Oper_r* r0 = Add(4, 1, 1);
    irv7n_Oper_r* call = Op(IRV7N_OP_CALL, {}, {});
    irv7n_Oper_r* o = Add(1, 5, 6);
    irv7n_Oper_r* n = Add(7, 1, 1);
    irv7n_Oper_r* w2 = Add(1, 8, 9);
    irv7n_Oper_r* other = Add(10, 11, 12);
    cda_MakeDepOut(w0, o, CDA_RES_REG);
    cda_MakeDepAntiReg(r0, o);
    cda_MakeDepControl(call, o);
    cda_MakeDepOut(o, w2, CDA_RES_REG);
    cda_MakeDepOut(other, o, CDA_RES_REG); // names another register
    cda_CopyOperResDepsToArgDeps(o, o->resultsList, n);
    EXPECT_EQ(Deps(w0, n), "3/1");
    EXPECT_EQ(Deps(n, w2), "4/1");
    EXPECT_EQ(Deps(r0, n), "");
    EXPECT_EQ(Deps(call, n), "") << "an in/local register is not a call's";
    EXPECT_EQ(Deps(other, n), "");
    EXPECT_EQ(Deps(w0, o), "2/1");
    EXPECT_EQ(Deps(o, w2), "2/1");

    irv7n_Oper_r* o2 = Op(IRV7N_OP_ADDs, {R(5), R(6)}, {Reg(IRV7N_OPND_GLOBAL, 1, 8)});
    irv7n_Oper_r* n2 = Add(13, 14, 15);
    cda_MakeDepControl(call, o2);
    cda_CopyOperResDepsToArgDeps(o2, o2->resultsList, n2);
    EXPECT_EQ(Deps(call, n2), "5/4") << "a global register may be the call's";
}

} // namespace
