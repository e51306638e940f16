// The block list scheduler over hand-built blocks: every operation placed once, at most two
// machine operations a cycle, every dependence delay held, the next free cycle returned.
#define VYQ_FRIMO32_PER_BUILD // the tests build operations by name
#include <gtest/gtest.h>

#include <map>

#include "support/hash.h"
#include "target/cda_delay.h"
#include "target/cgv7nopt_init.h"
#include "target/cgv7nopt_phases.h"
#include "target/cgv7nopt_sch.h"
#include "target/cgv7nopt_schblock.h"
#include "target/cgv7nopt_wi.h"
#include "target/tests/cda_fixture.h"

namespace {

class SchBlockTest : public CdaFixture {
protected:
    // The schedule of the node against the block's operations and the dependence graph; "" when
    // it holds, else the first broken rule.
    static std::string Check(void* node, unsigned next)
    {
        auto* e = hash_FindRef(cgv7nopt_SchedESBTable, node);
        if (e == nullptr) return "node has no schedule";
        std::map<irv7n_Oper_r*, int> cycle;
        int last = -1;
        for (auto* wi = (cgv7nopt_WI_t*)hash_GetEntryVal(e); wi != nullptr; wi = wi->next) {
            if (wi->cycle <= last) return "cycles do not increase";
            last = wi->cycle;
            int machine = 0;
            for (list_Unit_r* u = list_First(wi->opers); u != nullptr; u = u->next) {
                auto* o = (irv7n_Oper_r*)list_GetRef(u);
                if (!cycle.emplace(o, wi->cycle).second) return "operation placed twice";
                unsigned n = irv7n_GetOperName(o);
                machine += n != IRV7N_OP_ENTER && n != IRV7N_OP_END && mdes_IsOperSupported(n);
            }
            if (machine > 2) return "more than two machine operations a cycle";
        }
        if ((int)next != last + 1) return "next cycle is not after the last";
        auto* first = (irv7n_Oper_r*)cfg_GetNodeFirstOper(node);
        auto* end = (irv7n_Oper_r*)cfg_GetNodeLastOper(node);
        for (irv7n_Oper_r* o = first;; o = o->next) {
            if (!cycle.count(o)) return "operation not placed";
            for (void* d = irv7nopt_GetOperFirstCFSucc(o); d != nullptr; d = irv7nopt_GetOperNextCFSucc(d)) {
                irv7n_Oper_r* q = cda_GetDepDest(d);
                // Times are half-cycles; an operation due in the second half of a cycle issues in it.
                if (2 * cycle[q] + 1 < 2 * cycle[o] + (int)cda_CalcDepDelayClust(d, 1))
                    return "dependence delay not held";
            }
            if (o == end) break;
        }
        return "";
    }
};

TEST_F(SchBlockTest, StraightLineBlocksHoldTheRules)
{
    irv7n_GetIRRec(ir_)->proc = proc_;
    // A chain through a load and a store, and independent additions that can pair up.
    Add(1, 2, 3);
    Load(4, 1);
    Add(5, 4, 4);
    Store(5, 1);
    for (int i = 0; i < 5; i++)
        Add(6 + i, 2, 3);
    void* node1 = Close(enter_);
    irv7n_Oper_r* second = Begin();
    void* node2 = Close(second);
    cda_ReadDelayOptions();
    cda_ConstrProcDepGraphFast(proc_, 1);
    cgv7nopt_InitBackEnd(ir_);
    irv7n_Oper_r* cursor = nullptr;
    unsigned next = cgv7nopt_ScheduleESB(enter_, &cursor, -32, 3);
    EXPECT_EQ(cursor, Tail(node1));
    EXPECT_EQ(Check(node1, next), "");
    // Nine machine operations need at least five cycles after the start at 3.
    EXPECT_GE(next, 3u + 5u);
    // A block of only its start and end fits one cycle.
    unsigned after = cgv7nopt_ScheduleESB(second, &cursor, -32, next);
    EXPECT_EQ(after, next + 1);
    EXPECT_EQ(Check(node2, after), "");
    EXPECT_EQ(list_LengthDir(cgv7nopt_SchedESBList, 0), 2);
    cgv7nopt_CloseBackEnd(ir_);
    cda_DeleteProcDepGraph(proc_);
}

// An operation that never becomes ready (here it waits on an operation of another block) is a
// broken invariant, never code silently left out of the schedule.
TEST_F(SchBlockTest, OperationLeftOutIsAnInternalError)
{
    irv7n_GetIRRec(ir_)->proc = proc_;
    irv7n_Oper_r* a = Add(1, 2, 3);
    Close(enter_);
    irv7n_Oper_r* second = Begin();
    irv7n_Oper_r* b = Add(4, 5, 6);
    Close(second);
    cda_ReadDelayOptions();
    cda_ConstrProcDepGraphFast(proc_, 1);
    cda_MakeDepFlow(b, a, CDA_RES_REG, "");
    cgv7nopt_InitBackEnd(ir_);
    irv7n_Oper_r* cursor = nullptr;
    EXPECT_DEATH(cgv7nopt_ScheduleESB(enter_, &cursor, -32, 0), "block operation left unscheduled");
    cgv7nopt_CloseBackEnd(ir_);
    cda_DeleteProcDepGraph(proc_);
}

// Under "no_schedule" every operation takes a cycle of its own in program order.
TEST_F(SchBlockTest, NoScheduleKeepsProgramOrderOneACycle)
{
    irv7n_GetIRRec(ir_)->proc = proc_;
    Add(6, 2, 3);
    Add(1, 2, 3);
    Load(4, 1);
    void* node = Close(enter_);
    cda_ReadDelayOptions();
    cda_ConstrProcDepGraphFast(proc_, 1);
    cgv7nopt_InitBackEnd(ir_);
    scr_SetBoolOption("no_schedule", 1);
    irv7n_Oper_r* cursor = nullptr;
    unsigned next = cgv7nopt_ScheduleESB(enter_, &cursor, -32, 0);
    scr_SetBoolOption("no_schedule", 0);
    EXPECT_EQ(Check(node, next), "");
    auto* wi = (cgv7nopt_WI_t*)hash_GetEntryVal(hash_FindRef(cgv7nopt_SchedESBTable, node));
    for (irv7n_Oper_r* o = enter_; o != nullptr; o = o->next, wi = wi->next) {
        ASSERT_NE(wi, nullptr);
        EXPECT_EQ(list_LengthDir(wi->opers, 0), 1);
        EXPECT_TRUE(cgv7nopt_IsOperSchedInWI(o, wi));
        EXPECT_EQ(cgv7nopt_GetOperSchedAttr(o)->pending, 0);
    }
    EXPECT_EQ(wi, nullptr);
    EXPECT_EQ(next, 5u);
    cgv7nopt_CloseBackEnd(ir_);
    cda_DeleteProcDepGraph(proc_);
}

// Global scheduling and its kin borrow the block scheduler, twice on one procedure: each round
// leaves every operation knowing its group and cycle, and nothing behind after the release.
TEST_F(SchBlockTest, BorrowedSchedulerTwice)
{
    irv7n_GetIRRec(ir_)->proc = proc_;
    Add(1, 2, 3);
    Load(4, 1);
    Add(5, 4, 4);
    void* node = Close(enter_);
    cda_ReadDelayOptions();
    cda_ConstrProcDepGraphFast(proc_, 1);
    for (int round = 0; round < 2; round++) {
        cgv7nopt_InitSchedProcData(ir_);
        cgv7nopt_SchedESB(enter_, nullptr, -32, 10, 1);
        EXPECT_EQ(cgv7nopt_IsFinalSched(), 0);
        EXPECT_TRUE(cfg_GetNodeRec(node)->flags & CGV7NOPT_NODE_SCHEDULED);
        for (irv7n_Oper_r* o = enter_; o != nullptr; o = o->next) {
            const cgv7nopt_OperAttr_t* a = cgv7nopt_GetOperAttr(o);
            ASSERT_NE(a->wi, nullptr) << irv7n_OperNameAttrTable[irv7n_GetOperName(o)].name << round;
            EXPECT_TRUE(cgv7nopt_IsOperSchedInWI(o, a->wi));
            EXPECT_EQ(a->cycle, a->wi->cycle);
            EXPECT_GE(a->cycle, 10);
        }
        cgv7nopt_FreeSchedProcData();
        EXPECT_FALSE(cfg_GetNodeRec(node)->flags & CGV7NOPT_NODE_SCHEDULED);
        EXPECT_EQ(cgv7nopt_SchedAttrPool, nullptr);
        EXPECT_EQ(cgv7nopt_SchedESBTable, nullptr);
        EXPECT_EQ(cgv7nopt_WIsPool, nullptr);
        EXPECT_EQ(cgv7nopt_ListsPool, nullptr);
        EXPECT_EQ(cgv7nopt_SchedTempAttr, CGV7NOPT_NO_SLOT);
        EXPECT_EQ(cgv7nopt_OperShedAttr, CGV7NOPT_NO_SLOT);
    }
    cda_DeleteProcDepGraph(proc_);
}

// The phase over a procedure of three blocks, one of them scheduled beforehand by another phase:
// every block is listed once in program order and cycles run on across the blocks.
TEST_F(SchBlockTest, PhaseSchedulesEveryBlockInProgramOrder)
{
    irv7n_GetIRRec(ir_)->proc = proc_;
    Add(1, 2, 3);
    Load(4, 1);
    void* node1 = Close(enter_);
    irv7n_Oper_r* second = Begin();
    Add(5, 4, 4);
    Store(5, 1);
    Add(6, 2, 3);
    void* node2 = Close(second);
    irv7n_Oper_r* third = Begin();
    Add(7, 6, 6);
    void* node3 = Close(third);
    cda_ReadDelayOptions();
    cda_ConstrProcDepGraphFast(proc_, 1);
    cgv7nopt_InitBackEnd(ir_);
    irv7n_Oper_r* cursor = nullptr;
    cgv7nopt_ScheduleESB(second, &cursor, -32, 100); // what global scheduling would leave
    cgv7nopt_ScheduleESB4IR(ir_);
    std::vector<void*> firsts;
    for (list_Unit_r* u = list_First(cgv7nopt_SchedESBList); u != nullptr; u = u->next)
        firsts.push_back(list_GetRef(u));
    std::vector<void*> want;
    for (void* n : {node1, node2, node3})
        want.push_back(hash_GetEntryVal(hash_FindRef(cgv7nopt_SchedESBTable, n)));
    EXPECT_EQ(firsts, want);
    auto* w1 = (cgv7nopt_WI_t*)want[0];
    auto* w3 = (cgv7nopt_WI_t*)want[2];
    EXPECT_EQ(w1->cycle, 0);
    EXPECT_GT(w3->cycle, w1->cycle);
    int last3 = w3->cycle;
    for (cgv7nopt_WI_t* w = w3; w != nullptr; w = w->next)
        last3 = w->cycle;
    EXPECT_EQ(Check(node3, (unsigned)last3 + 1), "");
    EXPECT_EQ(wuq_GetProcState(proc_, (wuq_ProcStateType_t)61), 1u);
    EXPECT_EQ(cgv7nopt_IsLastFinalSched, 0);
    cgv7nopt_CloseBackEnd(ir_);
    cda_DeleteProcDepGraph(proc_);
}

} // namespace
