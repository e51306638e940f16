// The code generator's per-procedure set-up and close, and the borrowed scheduler's set-up and
// release: what each leaves on the operations, the procedure flags and the globals.
#define VYQ_FRIMO32_PER_BUILD // the fixture builds operations by name
#include <gtest/gtest.h>

#include "target/cgv7nopt_init.h"
#include "target/cgv7nopt_phases.h"
#include "target/cgv7nopt_sch.h"
#include "target/cgv7nopt_wi.h"
#include "target/tests/cda_fixture.h"

namespace {

class CgSetUpTest : public CdaFixture {
protected:
    // Two blocks of two operations between their start and end: eight operations in all.
    void Build()
    {
        irv7n_GetIRRec(ir_)->proc = proc_;
        irv7n_Oper_r* first = enter_;
        Add(1, 2, 3);
        Load(4, 1);
        node1_ = Close(first);
        irv7n_Oper_r* second = Begin();
        Add(5, 4, 4);
        Store(5, 1);
        node2_ = Close(second);
    }
    std::vector<irv7n_Oper_r*> Opers()
    {
        std::vector<irv7n_Oper_r*> v;
        for (irv7n_Oper_r* o = irv7n_GetIRRec(ir_)->firstOper; o != nullptr; o = o->next)
            v.push_back(o);
        return v;
    }
    int SlotsInUse()
    {
        int n = 0;
        for (const irv7n_TempAttrSlot_r& s : irv7n_GetIRRec(ir_)->tempAttrs)
            n += (s.word & 1) != 0;
        return n;
    }
    void ExpectNothingLeft()
    {
        EXPECT_EQ(SlotsInUse(), 0);
        EXPECT_EQ(cgv7nopt_SchedTempAttr, CGV7NOPT_NO_SLOT);
        EXPECT_EQ(cgv7nopt_OperShedAttr, CGV7NOPT_NO_SLOT);
        EXPECT_EQ(cgv7nopt_SchedAttrPool, nullptr);
        EXPECT_EQ(cgv7nopt_TablesPool, nullptr);
        EXPECT_EQ(cgv7nopt_ListsPool, nullptr);
        EXPECT_EQ(cgv7nopt_SchedESBTable, nullptr);
        EXPECT_EQ(cgv7nopt_SchedESBList, nullptr);
        EXPECT_EQ(cgv7nopt_WIsPool, nullptr);
        EXPECT_EQ(cgv7nopt_WIListsPool, nullptr);
        EXPECT_EQ(cgv7nopt_CurWIRef, nullptr);
        EXPECT_EQ(cgv7nopt_IsFinalSched(), 0);
        EXPECT_EQ(cfg_GetNodeRec(node1_)->flags & CGV7NOPT_NODE_SCHEDULED, 0u);
        EXPECT_EQ(cfg_GetNodeRec(node2_)->flags & CGV7NOPT_NODE_SCHEDULED, 0u);
    }
    void* node1_ = nullptr;
    void* node2_ = nullptr;
};

// A borrowing phase may set up and release the scheduler more than once on one procedure.
TEST_F(CgSetUpTest, BorrowingTwiceLeavesNothingBehind)
{
    Build();
    for (int round = 0; round < 2; round++) {
        cgv7nopt_InitSchedProcData(ir_);
        EXPECT_EQ(cgv7nopt_IsFinalSched(), 0);
        for (irv7n_Oper_r* o : Opers()) {
            EXPECT_EQ(cgv7nopt_GetOperAttr(o), nullptr); // made on request only
            const cgv7nopt_OperSchedAttr_t* s = cgv7nopt_GetOperSchedAttr(o);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->time | s->pending | s->unit | s->state, 0);
        }
        // What a borrowed block schedule leaves: a scheduled node, its groups and records.
        unsigned created = 0;
        cgv7nopt_WI_t* wi = cgv7nopt_NewWI(0);
        hash_SetEntryVal(hash_AddRef(cgv7nopt_SchedESBTable, node1_, &created), wi);
        cfg_GetNodeRec(node1_)->flags |= CGV7NOPT_NODE_SCHEDULED;
        list_InsRef(cgv7nopt_SchedESBList, wi);
        for (irv7n_Oper_r* o : Opers()) {
            cgv7nopt_NewOperAttr(o);
            cgv7nopt_InsertOperRef2WI(wi, o);
        }
        cgv7nopt_CurWIRef = wi;
        cgv7nopt_FreeSchedProcData();
        ExpectNothingLeft();
    }
}

TEST_F(CgSetUpTest, PipelineGivesEveryOperationRecordsUntilTheClose)
{
    Build();
    cgv7nopt_Options = 0xC0000001u;
    cgv7nopt_ResetProcDumpPrintOptions(proc_);
    EXPECT_EQ(cgv7nopt_Options, 1u);
    cgv7nopt_InitBackEnd(ir_);
    EXPECT_EQ(cgv7nopt_IsFinalSched(), 1);
    EXPECT_EQ(wuq_GetProcState(proc_, (wuq_ProcStateType_t)CGV7NOPT_PROC_SCHED_ATTRS), 1u);
    EXPECT_EQ(cgv7nopt_MaxRegsNumUsedInProlog, -1);
    EXPECT_EQ(cgv7nopt_IsSchedRalWillBeEnabled, 0);
    for (irv7n_Oper_r* o : Opers()) {
        ASSERT_NE(cgv7nopt_GetOperAttr(o), nullptr);
        EXPECT_EQ(cgv7nopt_GetOperAttr(o)->weight, 0.0);
        EXPECT_EQ(cgv7nopt_GetOperSchedAttr(o)->state, 0);
    }
    // A spill or move made during scheduling has both records at once.
    irv7n_Operand_r v = VReg(4);
    irv7n_Oper_r* late = Op(IRV7N_OP_ADDs, {v, R(2)}, {R(3)}, enter_);
    ASSERT_NE(cgv7nopt_GetOperAttr(late), nullptr);
    EXPECT_EQ(cgv7nopt_GetOperAttr(late)->weight, 1.0);
    EXPECT_EQ(cgv7nopt_GetOperAttr(late)->argreg[0], v.value.reg.regNum);
    EXPECT_EQ(cgv7nopt_GetOperSchedAttr(late)->unit, CGV7NOPT_NO_UNIT);
    // A record made twice is a broken invariant, never a silent second record.
    EXPECT_DEATH(cgv7nopt_CreateOperSchedAttr(late), "operation has a scheduling record");

    cgv7nopt_CloseBackEnd(ir_);
    EXPECT_EQ(wuq_GetProcState(proc_, (wuq_ProcStateType_t)CGV7NOPT_PROC_CLOSED), 1u);
    EXPECT_EQ(cgv7nopt_CFGNodeIrv7nWITable, nullptr);
    ExpectNothingLeft();
    // After the close the corrector is gone: a new operation gets no record in any slot.
    irv7n_Oper_r* after = Op(IRV7N_OP_ADDs, {R(1), R(2)}, {R(3)}, enter_);
    for (void* e : after->tempAttrEntries)
        EXPECT_EQ(e, nullptr);
}

// The large-procedure flag: factor 20 times 4 bytes for each of the eight operations is 640.
TEST_F(CgSetUpTest, LargeProcedureFlagAtTheThreshold)
{
    Build();
    struct Case {
        long threshold;
        unsigned large;
    } const cases[] = {{639, 1}, {640, 1}, {641, 0}, {0x100000, 0}};
    for (const Case& c : cases) {
        SetState(CGV7NOPT_PROC_LARGE, 0);
        scr_SetIntOption("long_branch_threshold", c.threshold);
        cgv7nopt_InitBackEnd(ir_);
        EXPECT_EQ(wuq_GetProcState(proc_, (wuq_ProcStateType_t)CGV7NOPT_PROC_LARGE), c.large)
            << c.threshold;
        cgv7nopt_CloseBackEnd(ir_);
    }
}

} // namespace
