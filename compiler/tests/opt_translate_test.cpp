// The passes around the translation into irv7n: before it, the lexical tree unlinked, the wuq
// sequence relinked from the graph without unreachable blocks, and the access marks final;
// after it, the flow's steps in their order up to the services still to come.
#include <gtest/gtest.h>

#include "cfg/cfg_graph.h"
#include "compiler/builtins/opt_translate.h"
#include "irv7n/irv7n_init.h"
#include "irv7n/irv7n_ir.h"
#include "support/state_register.h"
#include "wuq/tests/wuq_cfg_fixture.h"
#include "wuq/wuq_lexblock.h"
#include "wuq/wuq_object.h"

namespace {

class OptTranslateTest : public WuqCfgTest {
protected:
    // x = 7; a block no edge reaches writes y (the graph drops it); x is read and returned.
    void Build()
    {
        x = Var("x");
        y = Var("y");
        Write(x, Const(7));
        wuq_Oper_r* join = Label();
        Pair(wuq_AsOper(proc->start_oper), End(join));
        wuq_Oper_r* lost = Place(Label());
        Write(y, Const(9));
        Pair(lost, End(join));
        Place(join);
        Pair(join, Ret(Read(x)));
        ASSERT_EQ(CheckBlocks(), "");
        ASSERT_NE(cfg_MakeProcCFG(proc), nullptr);
    }
    static void Pair(wuq_Oper_r* start, wuq_Oper_r* end)
    {
        start->partner = end;
        end->partner = start;
    }
    static uint32_t Marks(void* obj)
    {
        return wuq_AsObj(obj)->marks_d & (WUQ_OBJD_READ | WUQ_OBJD_WRITTEN);
    }

    void* x = nullptr;
    void* y = nullptr;
};

TEST_F(OptTranslateTest, PreparationLeavesTheGraphsSequenceWithFinalMarks)
{
    Build();
    Run_r before = Exec();
    static int block;
    wuq_AsObj(x)->lex_block = &block;
    state_SetStateValue(proc->states, WUQ_PROC_STATE_LEX_BLOCKS, 1);
    wuq_AsObj(x)->marks_d |= WUQ_OBJD_READ | WUQ_OBJD_WRITTEN;
    wuq_AsObj(y)->marks_d |= WUQ_OBJD_READ | WUQ_OBJD_WRITTEN;
    ASSERT_TRUE(wuq_GetProcState(proc, CFG_PROC_STATE_RELINK));
    ASSERT_EQ(cfg_GetGraphLoopTree(proc->cfg), nullptr);

    opt_PrepareBeforeWUQ2V7N(proc);

    EXPECT_EQ(CheckBlocks(), "");
    EXPECT_EQ(Exec(), before);
    EXPECT_NE(cfg_GetGraphLoopTree(proc->cfg), nullptr);
    EXPECT_TRUE(wuq_GetProcState(proc, CFG_PROC_STATE_RELINK)) << "irv7n is relinked later";
    EXPECT_EQ(wuq_AsObj(x)->lex_block, nullptr);
    EXPECT_TRUE(wuq_GetProcState(proc, WUQ_PROC_STATE_LEX_UNLINKED));
    EXPECT_EQ(Marks(x), WUQ_OBJD_READ | WUQ_OBJD_WRITTEN);
    EXPECT_EQ(Marks(y), 0u) << "marks come from the operations that remain";
}

using OptTranslateDeathTest = OptTranslateTest;

TEST_F(OptTranslateDeathTest, EachSideRefusesAProcedureItCannotWorkOn)
{
    EXPECT_DEATH(opt_PrepareBeforeWUQ2V7N(proc), "translating a procedure without graph");
    EXPECT_DEATH(opt_FinishAfterWUQ2V7N(proc, OPT_FLOW_NON_OPT), "translation left no irv7n form");
}

TEST_F(OptTranslateTest, AfterTheTranslationTheProcedureIsIrv7nWithItsTablesCorrected)
{
    Build();
    irv7n_Init();
    proc->irv7n = irv7n_CreateIR(2);
    opt_FinishAfterWUQ2V7N(proc, OPT_FLOW_NON_OPT);
    EXPECT_EQ(wuq_GetProcIRLevel(proc), (unsigned)VUSKO_IR_TYPE_IRV7N);
    irv7n_DeleteIR(proc->irv7n);
    proc->irv7n = nullptr;
}

} // namespace
