// The dependence edges and the construction of the graph: the record every maker and copy
// leaves, the marker rule of the tests, deletion and re-tying, joinability, the drivers' edge
// cases (empty runs, terminal edges, unique control edges, filters, built nodes) and deletion.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include <functional>

#include "target/tests/cda_fixture.h"

namespace {

class CdaEdgesTest : public CdaFixture {
protected:
    void Space() { irv7nopt_CreateCFDepSpace(ir_, sizeof(cda_Dep_r)); }
    static bool Fresh(void* e)
    {
        const cda_Dep_r* d = cda_GetDep(e);
        return d->reserved == 0 && d->delay[0] == CDA_DELAY_NONE && d->delay[1] == CDA_DELAY_NONE;
    }
    static void SetDelays(void* e) { cda_GetDep(e)->delay[0] = cda_GetDep(e)->delay[1] = 7; }
};

TEST_F(CdaEdgesTest, MakersWriteClassResourceAndNoDelay)
{
    Space();
    irv7n_Oper_r* a = Add(1, 2, 3);
    irv7n_Oper_r* b = Add(4, 5, 6);
    struct Case {
        std::function<void*()> make;
        const char* deps;
    };
    const Case cases[] = {
        {[&] { return cda_MakeDep(a, b, nullptr); }, "0/0"},
        {[&] { return cda_MakeDepFlow(a, b, CDA_RES_PREDCT, nullptr); }, "3/2"},
        {[&] {
             cda_MakeDepFlowReg(a, b);
             return irv7nopt_GetOperFirstCFSucc(a);
         },
         "3/1"},
        {[&] {
             cda_MakeDepFlowPredct(a, b);
             return irv7nopt_GetOperFirstCFSucc(a);
         },
         "3/2"},
        {[&] { return cda_MakeDepAnti(a, b, CDA_RES_PREDCT); }, "4/2"},
        {[&] { return cda_MakeDepAntiReg(a, b); }, "4/1"},
        {[&] { return cda_MakeDepOut(a, b, CDA_RES_REG); }, "2/1"},
        {[&] { return cda_MakeDepControl(a, b); }, "5/4"},
    };
    for (const Case& k : cases) {
        void* e = k.make();
        EXPECT_TRUE(Fresh(e));
        EXPECT_EQ(Deps(a, b), k.deps);
        cda_DeleteOpersDep(a, b);
    }
    // No maker looks for an existing edge; deleting the pair removes both.
    cda_MakeDepControl(a, b);
    cda_MakeDepControl(a, b);
    EXPECT_EQ(Deps(a, b), "5/4 5/4");
    cda_DeleteOpersDep(a, b);
    EXPECT_EQ(Deps(a, b), "");
}

TEST_F(CdaEdgesTest, TestsAndTheMarkerRule)
{
    Space();
    irv7n_Oper_r* a = Add(1, 2, 3);
    irv7n_Oper_r* b = Add(4, 5, 6);
    void* e = cda_MakeDepControl(a, b);
    cda_MakeDepAnti(a, b, CDA_RES_PREDCT);
    EXPECT_EQ(cda_IsOpersCFDepExist(a, b, 1, -32), 0u);
    EXPECT_EQ(cda_IsOpersCFDepExist(a, b, 0, -32), 1u);
    unsigned m = graph_NewMarker(ir_);
    EXPECT_EQ(cda_IsOpersCFDepExist(a, b, 1, (int)m), 0u);
    graph_MarkEdge(e, m);
    EXPECT_EQ(cda_IsOpersCFDepExist(a, b, 1, (int)m), 1u);
    EXPECT_EQ(cda_IsOpersCFDepExist(a, b, 0, (int)m), 0u);
    EXPECT_EQ(cda_IsOpersFlowDepExist(a, b, 0, -32), 0u);
    EXPECT_EQ(cda_IsOpersDepAntiPredctOrReg(a, b), 1u);
    EXPECT_EQ(cda_IsOpersDepExistByType(a, b, CDA_RES_MEMORY), 0u);
    EXPECT_EQ(cda_IsOpersDepExist(b, a), 0u);
    EXPECT_EQ(cda_IsOperAllPredsMarked(b, m), 0u);
    graph_MarkNode(a, m);
    EXPECT_EQ(cda_IsOperAllPredsMarked(b, m), 1u);
    EXPECT_EQ(cda_IsOperAllPredsMarked(a, m), 1u);
    graph_FreeMarker(ir_, m);
}

TEST_F(CdaEdgesTest, CopiesAndMovesForgetDelays)
{
    Space();
    irv7n_Oper_r* a = Add(1, 2, 3);
    irv7n_Oper_r* b = Add(4, 5, 6);
    irv7n_Oper_r* c = Add(7, 8, 9);
    irv7n_Oper_r* d = Add(10, 11, 12);
    void* flow = cda_MakeDepFlow(a, b, CDA_RES_REG, nullptr);
    void* ctl = cda_MakeDepControl(a, b);
    SetDelays(flow);
    SetDelays(ctl);
    cda_CopyOperDepPreds(b, c);
    EXPECT_EQ(Deps(a, c), "3/1 5/4");
    EXPECT_TRUE(Fresh(flow) && Fresh(ctl));
    for (void* e = irv7nopt_GetOperFirstCFPred(c); e != nullptr; e = irv7nopt_GetOperNextCFPred(e))
        EXPECT_TRUE(Fresh(e));
    SetDelays(flow);
    cda_MoveOperAllSuccsExceptFlow(a, d);
    EXPECT_EQ(Deps(a, b), "3/1");
    EXPECT_EQ(Deps(d, b), "5/4");
    cda_MoveOperDepPreds(b, c);
    EXPECT_EQ(Deps(a, c), "3/1 3/1");
    EXPECT_EQ(Deps(d, c), "5/4 5/4");
    EXPECT_EQ(CountSuccs(b), 0);
    EXPECT_TRUE(Fresh(flow));
    void* copy = cda_CopyDep(flow, b, d);
    EXPECT_EQ(Deps(b, d), "3/1");
    EXPECT_TRUE(Fresh(copy));
    cda_CopyOperControlSuccs(d, b);
    EXPECT_EQ(Deps(b, c), "5/4 5/4");
}

TEST_F(CdaEdgesTest, DeletingFlowTiesLeftOversToTheNodeEnds)
{
    irv7n_Oper_r* a = Add(1, 2, 3);
    irv7n_Oper_r* b = Add(4, 1, 6);
    void* node = Close(enter_);
    Space();
    cda_MakeDepFlowReg(a, b);
    cda_DeleteAllFlowDepsBetweenOpers(a, b);
    EXPECT_EQ(Deps(a, b), "");
    EXPECT_EQ(Deps(a, Tail(node)), "5/4");
    EXPECT_EQ(Deps(enter_, b), "5/4");
    cda_MakeDepControlForOperIfNotDeps(a);
    EXPECT_EQ(Deps(enter_, a), "5/4");
    EXPECT_EQ(Deps(a, Tail(node)), "5/4");
    // An operation outside any block has no ends to be tied to.
    irv7n_Oper_r* loose = Add(7, 8, 9);
    loose->block = nullptr;
    EXPECT_DEATH(cda_MakeDepControlForOperIfNotDeps(loose), "dependence tie outside a block");
}

TEST_F(CdaEdgesTest, JoiningSeesOnlyPathsThroughTheMiddle)
{
    irv7n_Oper_r* a = Add(1, 2, 3);
    irv7n_Oper_r* x = Add(4, 5, 6);
    irv7n_Oper_r* b = Add(7, 8, 9);
    Space();
    EXPECT_EQ(cda_CanJoinOpers(a, x, nullptr), 1u);
    cda_MakeDepFlowReg(a, b);
    EXPECT_EQ(cda_CanJoinOpers(a, b, nullptr), 1u);
    cda_MakeDepFlowReg(a, x);
    EXPECT_EQ(cda_CanJoinOpers(a, b, nullptr), 1u);
    cda_MakeDepFlowReg(x, b);
    list_Unit_r* list = list_New(nullptr);
    EXPECT_EQ(cda_CanJoinOpers(a, b, list), 0u);
    list_DeleteDir(list, 0);
}

TEST_F(CdaEdgesTest, MinimalGraphLeavesOutCallsReturnsAndSystemRegisters)
{
    irv7n_Oper_r* rdY =
        Op(IRV7N_OP_RD, {Reg(IRV7N_OPND_SYSTEM, 0, 8)}, {Reg(IRV7N_OPND_OUT, 1, 4)});
    irv7n_Oper_r* rdR = Op(IRV7N_OP_RD, {Reg(IRV7N_OPND_OUT, 2, 4)}, {Reg(IRV7N_OPND_OUT, 1, 4)});
    irv7n_Oper_r* wrR = Op(IRV7N_OP_WR, {Reg(IRV7N_OPND_OUT, 2, 4)}, {Reg(IRV7N_OPND_OUT, 1, 4)});
    EXPECT_EQ(cda_IsOperNotIncludedInMinCDA(rdY), 1u);
    EXPECT_EQ(cda_IsOperNotIncludedInMinCDA(rdR), 0u);
    EXPECT_EQ(cda_IsOperNotIncludedInMinCDA(wrR), 0u);
    EXPECT_EQ(cda_IsOperNotIncludedInMinCDA(irv7nopt_MakeOper0(ir_, IRV7N_OP_LEAF_RETURN, Last())),
              1u);
}

// ---- Construction
// ----------------------------------------------------------------------------------
class CdaConstrTest : public CdaEdgesTest {};

TEST_F(CdaConstrTest, EmptyRunGetsOneEdgeAndUnrelatedOpsTheirTerminals)
{
    void* empty = Close(enter_);
    irv7n_Oper_r* head = Begin();
    irv7n_Oper_r* a = Add(1, 2, 3);
    irv7n_Oper_r* b = Add(4, 5, 6);
    void* node = Close(head);
    cda_ConstrProcDepGraphFast(proc_, 1);
    EXPECT_EQ(Deps(enter_, Tail(empty)), "5/8");
    EXPECT_EQ(CountSuccs(enter_), 1);
    for (irv7n_Oper_r* x : {a, b}) {
        EXPECT_EQ(Deps(head, x), "5/8");
        EXPECT_EQ(Deps(x, Tail(node)), "5/8");
    }
    EXPECT_EQ(Deps(head, Tail(node)), "");
    EXPECT_EQ(CountAllEdges(), 5);
    EXPECT_EQ(state_GetStateValue(proc_->states, 13), 1u);
    // A node whose first operation has successors is built already.
    cda_ConstrProcDepGraphFast(proc_, 1);
    EXPECT_EQ(cda_ConstrNodeDepGraphFast(node), node);
    EXPECT_EQ(CountAllEdges(), 5);
    cda_DeleteProcDepGraph(proc_);
    EXPECT_EQ(CountAllEdges(), 0);
    EXPECT_EQ(state_GetStateValue(proc_->states, 13), 0u);
    cda_ConstrNodeDepGraphFast(node);
    EXPECT_EQ(CountAllEdges(), 4);
}

TEST_F(CdaConstrTest, ControlEdgesAreUniqueWithinANode)
{
    irv7n_Oper_r* a = Add(1, 2, 3);
    irv7n_Oper_r* b = Add(4, 5, 6);
    void* node = Close(enter_);
    cda_DepConstr_t c;
    cda_InitProcDepGraphConstr(proc_, &c);
    cda_InitNodeDepConstr(node, &c);
    EXPECT_NE(cda_MakeDepInternal(a, b, CDA_DEP_CONTROL, CDA_RES_STRICT, &c), nullptr);
    EXPECT_EQ(cda_MakeDepInternal(a, b, CDA_DEP_CONTROL, CDA_RES_MEMORY, &c), nullptr);
    EXPECT_NE(cda_MakeDepInternal(a, b, CDA_DEP_FLOW, CDA_RES_REG, &c), nullptr);
    EXPECT_NE(cda_MakeDepInternal(a, b, CDA_DEP_FLOW, CDA_RES_REG, &c), nullptr);
    EXPECT_EQ(Deps(a, b), "3/1 3/1 5/4");
    cda_ClearDepConstrInfo(enter_, Tail(node), &c);
    cda_CloseProcDepGraphConstr(&c);
}

TEST_F(CdaConstrTest, FilterSuppressesRuleEdgesButNotListsOrTerminals)
{
    irv7n_Oper_r* a = Add(1, 2, 3);
    irv7n_Oper_r* b = Add(4, 1, 6);
    void* node = Close(enter_);
    cda_DepConstr_t c;
    cda_InitProcDepGraphConstr(proc_, &c);
    c.filter = [](void*, void*, unsigned, void*) { return 1; };
    cda_InitNodeDepConstr(node, &c);
    cda_ConstrOpersDepGraph(enter_, Tail(node), &c);
    EXPECT_EQ(Deps(a, b), "");
    EXPECT_EQ(Deps(enter_, b), "5/8");
    EXPECT_EQ(Deps(a, Tail(node)), "5/8");
    int count;
    int64_t unit = cda_GetOperandUnits(b->resultsList, &count);
    cda_ListElem_r* e = cda_GetFirstListElem(cda_GetRegUnitKey(IRV7N_OPND_IN_LOCAL, unit, 0), &c);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->oper, b);
    // The only operation of a list takes its key with it.
    cda_RmOperFromResourceLists(b, &c);
    EXPECT_EQ(cda_GetFirstListElem(cda_GetRegUnitKey(IRV7N_OPND_IN_LOCAL, unit, 0), &c), nullptr);
    // Queries without adding leave the lists as they are.
    c.addToLists = 0;
    cda_AddOperToListsByOperands(b, &c);
    EXPECT_EQ(cda_GetFirstListElem(cda_GetRegUnitKey(IRV7N_OPND_IN_LOCAL, unit, 0), &c), nullptr);
    cda_ClearDepConstrInfo(enter_, Tail(node), &c);
    cda_CloseProcDepGraphConstr(&c);
}

TEST_F(CdaConstrTest, DisjointnessNeedsPredicatePaths)
{
    irv7n_Oper_r* a = Add(1, 2, 3);
    irv7n_Oper_r* b = Add(4, 1, 6);
    void* node = Close(enter_);
    cda_DepConstr_t c;
    cda_InitProcDepGraphConstr(proc_, &c);
    c.disjoint = [](void*, void*, unsigned, void*) { return 1; };
    EXPECT_EQ(cda_IsOpersDisjoint(a, b, &c, CDA_DEP_FLOW), 0);
    SetState(17, 1);
    EXPECT_EQ(cda_IsOpersDisjoint(a, b, &c, CDA_DEP_FLOW), 1);
    cda_InitNodeDepConstr(node, &c);
    cda_ConstrOpersDepGraph(enter_, Tail(node), &c);
    EXPECT_EQ(Deps(a, b), "");
    cda_ClearDepConstrInfo(enter_, Tail(node), &c);
    cda_CloseProcDepGraphConstr(&c);
}

TEST_F(CdaConstrTest, DeletingARunKeepsEdgesFromOutside)
{
    irv7n_Oper_r* a = Add(1, 2, 3);
    irv7n_Oper_r* b = Add(4, 1, 6);
    irv7n_Oper_r* c = Add(7, 4, 6);
    void* node = Close(enter_);
    cda_ConstrProcDepGraphFast(proc_, 0);
    EXPECT_EQ(Deps(a, b), "3/1");
    cda_DeleteOpersDepGraph(b, Tail(node));
    EXPECT_EQ(CountSuccs(b), 0);
    EXPECT_EQ(CountSuccs(c), 0);
    EXPECT_EQ(Deps(a, b), "3/1");
}

} // namespace

namespace {

std::string Order(irv7n_Oper_r* from, irv7n_Oper_r* to, const std::vector<irv7n_Oper_r*>& names)
{
    std::string s;
    for (irv7n_Oper_r* x = from; x != nullptr; x = x->next) {
        for (size_t i = 0; i < names.size(); i++)
            if (names[i] == x) s += (char)('a' + i);
        if (x == to) break;
    }
    return s;
}

// One step down lands right before the earliest successor, one step up right after the latest
// predecessor, and the compact numbers follow the new order.
TEST_F(CdaEdgesTest, MoveOneStepAlongTheDependences)
{
    Space();
    irv7n_Oper_r* a = Add(1, 2, 3);
    irv7n_Oper_r* b = Add(4, 5, 6);
    irv7n_Oper_r* c = Add(7, 8, 9);
    irv7n_Oper_r* d = Add(10, 11, 12);
    void* node = Close(a);
    const std::vector<irv7n_Oper_r*> ops = {a, b, c, d};
    cda_MakeDepControl(a, d);
    cda_MakeDepControl(a, c);
    cda_MakeDepControl(b, d);
    cda_MoveUpOrDownOper(a, GRAPH_DIR_SUCC, 0);
    EXPECT_EQ(Order(enter_, Tail(node), ops), "bacd");
    EXPECT_EQ(cfg_GetNodeFirstOper(node), b);
    EXPECT_EQ(cda_GetOperCompactNum(a), 1);
    EXPECT_EQ(cda_GetOperCompactNum(c), 2);
    cda_MoveUpOrDownOper(d, GRAPH_DIR_PRED, 1);
    EXPECT_EQ(Order(enter_, Tail(node), ops), "badc") << "d right after a, its latest predecessor";
    EXPECT_EQ(cda_GetOperCompactNum(d), 2);
    cda_MoveUpOrDownOper(c, GRAPH_DIR_SUCC, 0);
    EXPECT_EQ(Order(enter_, Tail(node), ops), "badc") << "without successors c stays";
}

} // namespace

namespace {

// Edges from a resource list: the class decides the edge, and loop-register generations must
// match for register edges through kind-10 operands.
TEST_F(CdaEdgesTest, EdgesFromAResourceListFollowClassAndGeneration)
{
    const irv7n_Operand_r lg = VReg(4, IRV7N_OPND_LOOP_GEN);
    auto gen = [&](int, unsigned g) {
        irv7n_Operand_r a = lg;
        irv7nopt_SetArgLoopRegGen(&a, g);
        return a;
    };
    mdes_sparc_OperNameAttrTable[IRV7N_OP_ADDs].operandsDescr = 1;
    irv7n_Oper_r* w1 = Op(IRV7N_OP_ADDs, {R(1), R(2)}, {gen(3, 1)});
    irv7n_Oper_r* w2 = Op(IRV7N_OP_ADDs, {R(1), R(2)}, {gen(3, 2)});
    irv7n_Oper_r* plain = Add(4, 5, 6);
    irv7n_Oper_r* use = Op(IRV7N_OP_ADDs, {gen(3, 2), R(7)}, {R(8)});
    irv7n_Oper_r* st = Store(9, 10);
    void* node = Close(enter_);
    cda_DepConstr_t c;
    cda_InitProcDepGraphConstr(proc_, &c);
    cda_InitNodeDepConstr(node, &c);
    const int64_t key = 12345;
    for (irv7n_Oper_r* x : {w1, w2, plain})
        cda_AddOperToResourceList(x, key, &c);
    EXPECT_EQ(cda_ConstrOperDepsByListNum(use, key, &c, CDA_DEP_FLOW, CDA_RES_REG), use);
    EXPECT_EQ(Deps(w1, use), "") << "another generation";
    EXPECT_EQ(Deps(w2, use), "3/1");
    EXPECT_EQ(Deps(plain, use), "3/1");
    cda_ConstrOperDepsByListNum(st, key, &c, CDA_DEP_OUTPUT, CDA_RES_REG);
    EXPECT_EQ(Deps(plain, st), "2/1") << "a writer with a result gives an output edge";
    cda_AddOperToResourceList(st, key + 1, &c);
    irv7n_Oper_r* later = Add(11, 12, 13);
    cda_ConstrOperDepsByListNum(later, key + 1, &c, CDA_DEP_OUTPUT, CDA_RES_REG);
    EXPECT_EQ(Deps(st, later), "5/4") << "without a result the order is strict";
    EXPECT_DEATH(cda_ConstrOperDepsByListNum(later, key, &c, CDA_DEP_CONTROL, CDA_RES_REG),
                 "list edge of a class not 2, 3 or 4");
    cda_ClearDepConstrInfo(enter_, Tail(node), &c);
    cda_CloseProcDepGraphConstr(&c);
}

} // namespace
