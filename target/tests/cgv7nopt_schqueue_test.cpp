// The ready and wait lists: insertion order by key, program number, frame-pointer definitions
// and END; the moves between the lists at the end of a cycle; the priority keys.
#define VYQ_FRIMO32_PER_BUILD // the tests build operations by name
#include <gtest/gtest.h>

#include "support/list.h"
#include "target/cda_delay.h"
#include "target/cgv7nopt_schoper.h"
#include "target/cgv7nopt_schqueue.h"
#include "target/cgv7nopt_sch.h"
#include "target/tests/cda_fixture.h"

namespace {

class SchQueueTest : public CdaFixture {
protected:
    void SetUp() override
    {
        CdaFixture::SetUp();
        cgv7nopt_InitSchedProcData(ir_);
        ready_ = list_New(cgv7nopt_ListsPool);
        wait_ = list_New(cgv7nopt_ListsPool);
        cgv7nopt_HeadReady = ready_;
        cgv7nopt_HeadWait = wait_;
    }
    void TearDown() override
    {
        list_DeleteDir(ready_, 0);
        list_DeleteDir(wait_, 0);
        cgv7nopt_HeadReady = cgv7nopt_HeadWait = nullptr;
        cgv7nopt_FreeSchedProcData();
        CdaFixture::TearDown();
    }
    // An operation of program number num whose key outside final scheduling is late + 1.
    irv7n_Oper_r* Make(unsigned name, int num, int late)
    {
        irv7n_Oper_r* o = Op(name, {}, {});
        cgv7nopt_NewOperAttr(o)->weight = 1.0;
        auto* s = (cgv7nopt_OperSchedAttr_t*)irv7n_NewOperTempAttrEntry(o, cgv7nopt_OperShedAttr);
        *s = {};
        graph_SetNodeNumber(o, GRAPH_NUM_COMPACT, num);
        o->lateTime = late;
        return o;
    }
    static std::vector<irv7n_Oper_r*> Units(list_Unit_r* l)
    {
        std::vector<irv7n_Oper_r*> v;
        for (list_Unit_r* u = list_First(l); u != nullptr; u = u->next)
            v.push_back((irv7n_Oper_r*)list_GetRef(u));
        return v;
    }
    list_Unit_r* ready_ = nullptr;
    list_Unit_r* wait_ = nullptr;
};

TEST_F(SchQueueTest, InsertionOrder)
{
    irv7n_Oper_r* a = Make(IRV7N_OP_ADDs, 1, 4);
    irv7n_Oper_r* b = Make(IRV7N_OP_SUBs, 2, 4);
    irv7n_Oper_r* c = Make(IRV7N_OP_ADDs, 3, 2);
    irv7n_Oper_r* end = Make(IRV7N_OP_END, 0, 0);
    irv7n_Oper_r* wd = Make(IRV7N_OP_SETWD, 9, 0);
    irv7n_Oper_r* fp = Make(IRV7N_OP_ADD_0X1_d, 8, 50);
    // Equal keys go by program number whatever the order they arrive in; END goes last although
    // its key is below none of the others; a smaller key goes first.
    for (irv7n_Oper_r* o : {end, b, a, c})
        cgv7nopt_Add2List(ready_, o);
    EXPECT_EQ(Units(ready_), (std::vector<irv7n_Oper_r*>{c, a, b, end}));
    // A frame-pointer definition goes to the front, or behind a leading SETWD.
    cgv7nopt_Add2List(ready_, fp);
    EXPECT_EQ(Units(ready_).front(), fp);
    cgv7nopt_Add2List(wait_, wd);
    cgv7nopt_Add2List(wait_, fp);
    EXPECT_EQ(Units(wait_), (std::vector<irv7n_Oper_r*>{wd, fp}));
    // A negative weight goes to the front.
    irv7n_Oper_r* neg = Make(IRV7N_OP_ADDs, 0, 100);
    cgv7nopt_GetOperAttr(neg)->weight = -1.0;
    cgv7nopt_Add2List(wait_, neg);
    EXPECT_EQ(Units(wait_).front(), neg);
}

TEST_F(SchQueueTest, EndOfCycleMoves)
{
    irv7n_Oper_r* now = Make(IRV7N_OP_ADDs, 1, 0);
    irv7n_Oper_r* later = Make(IRV7N_OP_SUBs, 2, 0);
    struct Case {
        irv7n_Oper_r* op;
        int time;
        bool ready;
    } const cases[] = {{now, 11, true}, {later, 12, false}};
    for (const Case& c : cases) {
        cgv7nopt_GetOperSchedAttr(c.op)->time = c.time;
        cgv7nopt_GetOperSchedAttr(c.op)->state = CGV7NOPT_STATE_WAITING;
        cgv7nopt_Add2List(wait_, c.op);
    }
    cgv7nopt_UpdateLists(ready_, wait_, 10); // a time exactly T + 1 is due now
    for (const Case& c : cases) {
        EXPECT_EQ(cgv7nopt_GetOperSchedAttr(c.op)->state,
                  c.ready ? CGV7NOPT_STATE_READY : CGV7NOPT_STATE_WAITING);
        EXPECT_EQ(list_FindRef(c.ready ? ready_ : wait_, c.op) != nullptr, true);
    }
    // What could not be placed in cycle 5 waits for cycle 6.
    cgv7nopt_MoveOpersFromListReadyToListWait(5);
    EXPECT_EQ(list_First(ready_), nullptr);
    EXPECT_EQ(cgv7nopt_GetOperSchedAttr(now)->time, 12);
    EXPECT_EQ(cgv7nopt_GetOperSchedAttr(now)->state, CGV7NOPT_STATE_WAITING);
    EXPECT_EQ(Units(wait_), (std::vector<irv7n_Oper_r*>{now, later}));
}

TEST_F(SchQueueTest, PriorityKeys)
{
    irv7n_Oper_r* end = Make(IRV7N_OP_END, 0, 40);
    irv7n_Oper_r* div = Make(IRV7N_OP_FDIVd, 1, 40);
    irv7n_Oper_r* add = Make(IRV7N_OP_ADDs, 2, 40);
    cgv7nopt_GetOperAttr(div)->weight = 3.7;
    cgv7nopt_GetOperAttr(add)->weight = 2.0;
    EXPECT_EQ(cgv7nopt_GetOperSchedPrior(end), 1000);
    EXPECT_EQ(cgv7nopt_GetOperSchedPrior(add), 2 * 41); // the latest time as it is
    cgv7nopt_SetFinalSched(1);
    cgv7nopt_LateTimeDelay = 0;
    cgv7nopt_CurEnterSchedTime = 3;
    cgv7nopt_CurESBTime = 5;
    EXPECT_EQ(cgv7nopt_GetOperSchedPrior(end), 1000);
    EXPECT_EQ(cgv7nopt_GetOperSchedPrior(div), 3); // the integer weight alone
    EXPECT_EQ(cgv7nopt_GetOperSchedPrior(add), 2 * (0 + 3 + 1 - 5 + 20 + 1));
    cgv7nopt_CurESBTime = 40; // behind the latest time: the slack does not go negative
    EXPECT_EQ(cgv7nopt_GetOperSchedPrior(add), 2);
    cgv7nopt_SetFinalSched(0);
}

} // namespace

namespace {

// A successor joins a list only once all its predecessors are placed, at the time the largest
// delay allows; it is ready when due by T + 1, else it waits.
TEST_F(SchQueueTest, SuccessorsEnterWhenAllPredecessorsArePlaced)
{
    cda_ReadDelayOptions();
    irv7nopt_CreateCFDepSpace(ir_, sizeof(cda_Dep_r));
    for (int final : {1, 0}) {
        cgv7nopt_SetFinalSched(final);
        irv7n_Oper_r* a = Make(IRV7N_OP_ADDs, 1, 0);
        irv7n_Oper_r* b = Make(IRV7N_OP_LDX, 2, 0);
        irv7n_Oper_r* c = Make(IRV7N_OP_SUBs, 3, 0);
        void* ea = cda_MakeDepFlow(a, c, CDA_RES_REG, "");
        void* eb = cda_MakeDepFlow(b, c, CDA_RES_REG, "");
        cgv7nopt_GetOperSchedAttr(c)->pending = 2;
        // Nothing before it: placeable at once.
        EXPECT_EQ(cgv7nopt_CheckPredsScheduled(a, nullptr, CGV7NOPT_NO_MARKER), 1);
        EXPECT_EQ(cgv7nopt_GetOperSchedAttr(a)->time, 0);
        auto place = [&](irv7n_Oper_r* o, int time) {
            cgv7nopt_GetOperSchedAttr(o)->state = CGV7NOPT_STATE_SCHEDULED;
            cgv7nopt_GetOperSchedAttr(o)->time = time;
            cgv7nopt_GetOperSchedAttr(c)->pending--;
        };
        place(a, 4);
        EXPECT_EQ(cgv7nopt_UpdateReady(ready_, wait_, a, nullptr, 4, CGV7NOPT_NO_MARKER, 0), 0);
        EXPECT_EQ(cgv7nopt_GetOperSchedAttr(c)->state, CGV7NOPT_STATE_UNSEEN);
        place(b, 6);
        int due = std::max(4 + (int)cda_CalcDepDelayClust(ea, 1), 6 + (int)cda_CalcDepDelayClust(eb, 1));
        int grew = cgv7nopt_UpdateReady(ready_, wait_, b, nullptr, 6, CGV7NOPT_NO_MARKER, 0);
        EXPECT_EQ(cgv7nopt_GetOperSchedAttr(c)->time, due);
        EXPECT_EQ(grew, due <= 7 ? 1 : 0);
        EXPECT_EQ(cgv7nopt_GetOperSchedAttr(c)->state,
                  due <= 7 ? CGV7NOPT_STATE_READY : CGV7NOPT_STATE_WAITING);
        // Already in a list: never added twice.
        EXPECT_EQ(cgv7nopt_UpdateReady(ready_, wait_, b, nullptr, 6, CGV7NOPT_NO_MARKER, 1), 0);
        EXPECT_EQ(list_LengthDir(ready_, 0) + list_LengthDir(wait_, 0), 1);
        list_DeleteDir(list_First(ready_), 0);
        list_DeleteDir(list_First(wait_), 0);
    }
    cgv7nopt_SetFinalSched(0);
}

// Two conjunctions of equal key that feed one operation through a predicate are put side by
// side when the wait list releases operations, and only then.
TEST_F(SchQueueTest, ConjunctionsFeedingOneOperationArePaired)
{
    irv7nopt_CreateCFDepSpace(ir_, sizeof(cda_Dep_r));
    irv7n_Oper_r* y = Make(IRV7N_OP_ADDs, 1, 2);
    irv7n_Oper_r* a = Make(IRV7N_OP_CLPAND, 2, 6);
    irv7n_Oper_r* m = Make(IRV7N_OP_SUBs, 3, 6);
    irv7n_Oper_r* b = Make(IRV7N_OP_CLPLAND, 4, 6);
    irv7n_Oper_r* z = Make(IRV7N_OP_ADDs, 5, 9);
    irv7n_Oper_r* user = Make(IRV7N_OP_BRANCH, 6, 20);
    cda_MakeDepFlow(a, user, CDA_RES_PREDCT, "");
    cda_MakeDepFlow(b, user, CDA_RES_PREDCT, "");
    for (irv7n_Oper_r* o : {y, a, m, b, z})
        cgv7nopt_Add2List(ready_, o);
    cgv7nopt_UpdateLists(ready_, wait_, 0); // nothing released: the order stays
    EXPECT_EQ(Units(ready_), (std::vector<irv7n_Oper_r*>{y, a, m, b, z}));
    cgv7nopt_GetOperSchedAttr(user)->time = 0;
    cgv7nopt_Add2List(wait_, user);
    cgv7nopt_UpdateLists(ready_, wait_, 0);
    EXPECT_EQ(Units(ready_), (std::vector<irv7n_Oper_r*>{y, a, b, m, z, user}));
}

} // namespace
