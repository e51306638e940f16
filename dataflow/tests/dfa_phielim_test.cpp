// Phi-node clean-up on hand-laid graphs over the diamond procedure: dead webs, phi nodes outside
// operation-to-operation paths, redundant nodes, trivial phi nodes and equal detached ones.
#include "dataflow/dfa_phielim.h"

#include <gtest/gtest.h>

#include "dataflow/dfa_dugutils.h"
#include "dataflow/dfo_phases.h"
#include "dataflow/tests/dfa_dug_fixture.h"
#include "support/state_register.h"

namespace {

class DfaPhiElim : public DfaDugTest {
protected:
    void* y = nullptr;
    wuq_Oper_r* readY = nullptr;
    void SetUp() override
    {
        DfaDugTest::SetUp();
        y = d.then_write->arg1;
        readY = wuq_AsOper(d.join_ret->arg1);
    }
    bool Alive(void* node) const
    {
        for (void* x = graph_GetFirstNode(dug->graph); x != nullptr; x = graph_GetNextNode(x))
            if (x == node) return true;
        return false;
    }
    int DUNodes() const
    {
        int n = 0;
        for (void* x = graph_GetFirstNode(dug->graph); x != nullptr; x = graph_GetNextNode(x))
            n += !dfa_IsOperNode(dug, x);
        return n;
    }
};

TEST_F(DfaPhiElim, TrivialPhiGivesWayToItsOneDefinition)
{
    void* a = Phi(d.join, y);
    DU(d.then_write, a, y, d.e_then_join);
    DU(d.then_write, a, y, d.e_else_join);
    DU(a, readY, y);
    dfa_ElimTrivialPhiNode(dug, a);
    EXPECT_FALSE(Alive(a));
    EXPECT_EQ(FirstPred(readY), d.then_write);
}

TEST_F(DfaPhiElim, PhiWithTheReplacementsInputsLosesItsUsesToIt)
{
    // c merges the entry value and itself; a only forwards c; b, at c's node, merges a and the
    // entry value: once a reads as c, b has exactly c's inputs.
    void* c = Phi(d.join, y);
    DU(entry, c, y, d.e_then_join);
    DU(c, c, y, d.e_else_join);
    void* a = Phi(d.then_, y);
    DU(c, a, y);
    DU(c, a, y);
    void* b = Phi(d.join, y);
    DU(a, b, y, d.e_then_join);
    DU(entry, b, y, d.e_else_join);
    DU(a, readY, y);
    DU(b, d.join_ret, y);
    dfa_ElimTrivialPhiNode(dug, a);
    EXPECT_FALSE(Alive(a));
    EXPECT_EQ(FirstPred(readY), c);
    EXPECT_EQ(FirstPred(d.join_ret), c);
    EXPECT_TRUE(Alive(b));
    EXPECT_EQ(DUSuccs(b), 0);
}

TEST_F(DfaPhiElim, SelfFedPhiLeavesItsUsesUndefined)
{
    void* a = Phi(d.join, y);
    DU(a, a, y, d.e_then_join);
    DU(a, readY, y);
    dfa_ReduceDUGraphPhiNodes(dug);
    EXPECT_FALSE(Alive(a));
    EXPECT_EQ(FirstPred(readY), entry);
}

TEST_F(DfaPhiElim, ReductionCollapsesChainsAndUnitesEqualDetachedPhis)
{
    // A chain of trivial phis feeding a read collapses in one pass.
    void* a = Phi(d.then_, y);
    void* b = Phi(d.join, y);
    DU(d.cmp, a, y, d.e_then);
    DU(a, b, y, d.e_then_join);
    DU(a, b, y, d.e_else_join);
    DU(b, readY, y);
    // Two detached phis of y with the same sources unite; one with a node never unites.
    void* p = dfa_NewDUNode(dug, nullptr, root, y);
    void* q = dfa_NewDUNode(dug, nullptr, root, y);
    void* placed = Phi(d.else_, y);
    for (void* n : {p, q, placed}) {
        DU(d.then_write, n, y);
        DU(entry, n, y);
    }
    DU(p, d.join_ret, y);
    DU(q, d.then_add, y);
    DU(placed, d.branch, y);
    dfa_ReduceDUGraphPhiNodes(dug);
    EXPECT_EQ(FirstPred(readY), d.cmp);
    EXPECT_FALSE(Alive(a));
    EXPECT_FALSE(Alive(b));
    EXPECT_EQ(Alive(p) + Alive(q), 1);
    void* kept = Alive(p) ? p : q;
    EXPECT_EQ(FirstPred(d.join_ret), kept);
    EXPECT_EQ(FirstPred(d.then_add), kept);
    EXPECT_TRUE(Alive(placed));
    EXPECT_EQ(FirstPred(d.branch), placed);
}

TEST_F(DfaPhiElim, AfterCopyPropagationPhisOffEveryOperationPathGo)
{
    // Fed only by the entry node and another phi: gone although operations read it.
    void* a = Phi(d.then_, y);
    void* b = Phi(d.join, y);
    DU(entry, a, y);
    DU(a, b, y, d.e_then_join);
    DU(entry, b, y, d.e_else_join);
    DU(b, readY, y);
    // Fed by an operation and feeding one: stays.
    void* c = Phi(d.else_, y);
    DU(d.then_write, c, y);
    DU(c, d.join_ret, y);
    dfa_DeleteDeadDUNodesAfterGCP(dug, 0);
    EXPECT_FALSE(Alive(a));
    EXPECT_FALSE(Alive(b));
    EXPECT_EQ(FirstPred(readY), entry);
    EXPECT_TRUE(Alive(c));
}

TEST_F(DfaPhiElim, RedundantNodesAreThoseNoLiveOperationNeeds)
{
    void* live = Phi(d.join, y);
    DU(d.then_write, live, y);
    DU(live, readY, y);
    void* a = Phi(d.then_, y);
    void* b = Phi(d.else_, y);
    DU(a, b, y);
    DU(b, a, y);
    DU(d.then_write, a, y);
    int before = DUNodes();
    EXPECT_EQ(dfa_ElimDUGraphRednPhiNodesInProc(proc), 1);
    EXPECT_EQ(DUNodes(), before - 2);
    EXPECT_TRUE(Alive(entry));
    EXPECT_TRUE(Alive(live));
    EXPECT_EQ(dfa_ElimDUGraphRednPhiNodesInProc(proc), 0);
}

TEST_F(DfaPhiElim, DeadPhiTakesItsDeadInputsAlong)
{
    void* a = Phi(d.then_, y);
    void* b = Phi(d.join, y);
    void* shared = Phi(d.else_, y);
    DU(d.then_write, a, y);
    DU(a, b, y);
    DU(shared, b, y);
    DU(shared, readY, y);
    EXPECT_EQ(dfa_IsPhiNodeDead(dug, b), 1);
    EXPECT_EQ(dfa_IsPhiNodeDead(dug, shared), 0);
    dfa_DeleteDeadPhiNode(dug, b);
    EXPECT_FALSE(Alive(b));
    EXPECT_FALSE(Alive(a));
    EXPECT_TRUE(Alive(shared));
    EXPECT_EQ(DUSuccs(d.then_write), 0);
}

TEST_F(DfaPhiElim, PlainClearDeletesOnlyDeadPhis)
{
    // Trivial but used: the plain clean-up keeps it; a web feeding nothing goes.
    void* trivial = Phi(d.join, y);
    DU(d.then_write, trivial, y);
    DU(trivial, readY, y);
    // a feeds only b, which feeds nothing.
    void* a = Phi(d.then_, y);
    void* b = Phi(d.else_, y);
    DU(d.then_write, a, y);
    DU(a, b, y);
    dfa_ClearProcDUGraph(proc);
    EXPECT_TRUE(Alive(trivial));
    EXPECT_FALSE(Alive(a));
    EXPECT_FALSE(Alive(b));
    // With the thorough clean-up selected the trivial phi goes too.
    state_SetStateValue(proc->states, 55, 1);
    dfa_ClearProcDUGraph(proc);
    state_SetStateValue(proc->states, 55, 0);
    EXPECT_FALSE(Alive(trivial));
    EXPECT_EQ(FirstPred(readY), d.then_write);
}

TEST_F(DfaPhiElim, DeadPhisOfANodeOnly)
{
    void* used = Phi(d.join, y);
    void* unused = Phi(d.join, y);
    DU(used, readY, y);
    DU(d.then_write, unused, y);
    dfa_DeleteDeadPhiNodesForNode(d.join);
    EXPECT_TRUE(Alive(used));
    EXPECT_FALSE(Alive(unused));
}

TEST_F(DfaPhiElim, NodeReductionReplacesSingleInputNeighbours)
{
    void* a = Phi(d.then_, y);
    DU(d.cmp, a, y, d.e_then);
    DU(a, d.then_add, y);
    dfa_ReduceDUGrpahForCFGNode(proc, d.then_);
    EXPECT_FALSE(Alive(a));
    EXPECT_EQ(FirstPred(d.then_add), d.cmp);
}

} // namespace
