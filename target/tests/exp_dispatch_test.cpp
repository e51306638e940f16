// The dispatch and its frame: a walk over a chain expands every macro operation once, also those
// an expansion creates, keeps going past removals and leaves nothing the machine cannot issue;
// address moves by code model and relocation; the queries and the refusals.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "target/tests/exp_fixture.h"

#include "dataflow/dfa_dug.h"
#include "dataflow/dfo_phases.h"
#include "irv7n/irv7n_branchcond.h"
#include "irv7n/irv7nopt_calls.h"
#include "irv7n/tests/irv7n_test_operand.h"
#include "target/tests/target_test.h"
#include "wuq/wuq_module.h"

namespace {

using ExpDispatchTest = ExpTest;

TEST_F(ExpDispatchTest, AWalkExpandsEveryMacroOnceAndComputesTheValues)
{
    if (kFrimo32) GTEST_SKIP() << "frimo moves 64-bit constants through register pairs";
    // A chain in which expansions create macro operations (the remainder's 32-bit division, the
    // extension's constant move, the 45-bit constant's upper word) and results feed later ones.
    irv7n_Operand_r x = VReg(4), big = VReg(8), q = VReg(4), e = VReg(8), m = VReg(8), s = VReg(8);
    Set(x, (uint64_t)-77);
    Op(IRV7N_OP_MOVd, {Const(2748ull * (1ull << 32) + 5, 8)}, {big});
    Op(IRV7N_OP_SMODs, {x, Const(10)}, {q});
    Op(IRV7N_OP_SXT, {Const(0), Const(0x1234F0)}, {e});
    Op(IRV7N_OP_UMODd, {big, Const(1ull << 20, 8)}, {m});
    Op(IRV7N_OP_ADDd, {m, e}, {s});
    exp_PhaseData_t pd = Phase(EXP_PHASE_FINAL);
    exp_ExpandOperChainSparcMacroOpers(enter_->next, nullptr, pd);
    EXPECT_EQ(Unissuable(), "");
    EXPECT_EQ(Unsound(), "");
    Run();
    EXPECT_EQ(evalFault_, "");
    EXPECT_EQ(Get(q), (uint32_t)(-77 % 10));
    EXPECT_EQ(Get(e), (uint64_t)(int64_t)(int8_t)0xF0);
    EXPECT_EQ(Get(s), 5 + (uint64_t)(int64_t)(int8_t)0xF0);
    // Expanding the result again changes nothing: no macro operation is left.
    std::string once = Names();
    exp_ExpandOperChainSparcMacroOpers(enter_->next, nullptr, pd);
    EXPECT_EQ(Names(), once);
}

TEST_F(ExpDispatchTest, AddressMovesByCodeModelAndRelocation)
{
    if (kFrimo32) GTEST_SKIP() << "frimo has no code model";
    struct Case {
        unsigned model; // 1 medlow, 3 medany
        bool pic;
        uint64_t offset;
        const char* names;
        unsigned parts; // the literal parts, one digit each in order of appearance
    };
    const Case cases[] = {
        {1, false, 0, "SETHI ORd", 1617},
        {1, false, 16, "SETHI ORd ADDd", 1617},
        {1, true, 0, "SETHI ORd", 1617},
        {1, true, 16, "SETHI ORd", 1617},
        {3, false, 0, "SETHI ORd SHLd SETHI ORd ADDd", 18192017},
        {3, false, 16, "SETHI ORd SHLd SETHI ORd ADDd", 18192017},
        {3, true, 16, "SETHI ORd", 1617},
    };
    uint32_t saved = mdes_sparc_CompileMode.word4;
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        mdes_sparc_CompileMode.word4 = c.model;
        void* addr = const_MakeAddrConst(64, const_MakeIntConst(32, 7), const_MakeIntConst(64, c.offset),
                                         const_ADDR_BASE_CONST);
        irv7n_Operand_r lit;
        irv7nopt_InitOperandByConst(&lit, addr, 8);
        irv7n_SetOperandLitKind(&lit, c.pic ? 4 : 0);
        irv7n_Operand_r r = VReg(8);
        irv7n_Oper_r* mov = Op(IRV7N_OP_MOVd, {lit}, {r});
        exp_ExpandOper(mov);
        EXPECT_EQ(Names(), c.names) << c.model << c.pic << c.offset;
        EXPECT_EQ(Unsound(), "");
        unsigned parts = 0;
        for (irv7n_Oper_r* o = enter_->next; o != nullptr; o = o->next) {
            for (irv7n_Operand_r* a = o->argsList; a != nullptr; a = a->next) {
                unsigned t = irv7n_GetOperandType(a);
                if (t < 16 || t > 20) continue;
                parts = parts * 100 + t;
                EXPECT_EQ(irv7n_GetOperandLitKind(a), c.pic ? 4u : 0u);
                uint64_t off = const_GetIntConstZExtValue(const_GetAddrOffset(a->value.constant));
                // The medlow absolute form adds the offset to the bare symbol.
                EXPECT_EQ(off, c.model == 1 && !c.pic ? 0 : c.offset);
            }
            if (irv7n_GetOperName(o) == IRV7N_OP_ADDd && c.model == 1) {
                EXPECT_EQ(const_GetIntConstZExtValue(irv7n_GetOperArg(o, 2)->value.constant), c.offset);
            }
        }
        EXPECT_EQ(parts, c.parts) << c.names;
    }
    mdes_sparc_CompileMode.word4 = saved;
}

TEST_F(ExpDispatchTest, QueriesAndOperationsLeftAlone)
{
    irv7n_Operand_r a = VReg(8), b = VReg(8), f = VReg(8);
    irv7n_Oper_r* mov = Op(IRV7N_OP_MOVd, {a}, {b});
    irv7n_Oper_r* fabs = Op(IRV7N_OP_FABSd, {f}, {f});
    irv7n_Oper_r* add = Op(IRV7N_OP_ADDd, {a, b}, {b});
    EXPECT_EQ(exp_GetOperHalfOperName(mov), (unsigned)IRV7N_OP_MOVs);
    EXPECT_EQ(exp_GetOperHalfOperName(fabs), (unsigned)IRV7N_OP_FABSs);
    EXPECT_EQ(exp_GetOperHalfOperName(add), (unsigned)IRV7N_OP_NULL_OP);
    EXPECT_EQ(exp_IsOperWillBeFinalExpanded(add), kFrimo32);
    irv7n_Operand_r x = VReg(4), y = VReg(4), z = VReg(4);
    irv7n_Oper_r* div = Op(IRV7N_OP_SDIVs, {x, y}, {z});
    EXPECT_TRUE(exp_IsOperWillBeFinalExpanded(div));
    EXPECT_FALSE(exp_IsOperHasOnlyFGETISuccs(div)) << "no use at all";
    // A register move stays; in the middle expansion a division stays too.
    if (!kFrimo32) {
        EXPECT_EQ(exp_ExpandOper(mov), 0);
        exp_PhaseData_t pd = Phase(EXP_PHASE_MIDDLE);
        EXPECT_EQ(exp_ExpandSparcMacroOper(div, pd), 0);
        EXPECT_EQ(Names(), "MOVd FABSd ADDd SDIVs");
    }
}

TEST_F(ExpDispatchTest, FloatHalvesJoinByMergeOnlyWhereTheProcessorHasIt)
{
    struct Case {
        const char* cpu;
        unsigned format; // of the joined floating register
        const char* names;
    };
    const Case cases[] = {
        {"sorin", 4, "FMERGE32"},
        {"sorin+", 4, "FMERGE32"},
        {"sorin", 8, "JOINFMT"},
        {"ultrasparc3", 4, "JOINFMT"},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        scr_SetStringOption("cpu_internal", c.cpu);
        mdes_InitOptions();
        mdes_Init();
        irv7n_Operand_r lo, hi, r;
        irv7nopt_InitNewVirtRegArg(ir_, &lo, 4, 1);
        irv7nopt_InitNewVirtRegArg(ir_, &hi, 4, 1);
        irv7nopt_InitNewVirtRegArg(ir_, &r, c.format, 1);
        irv7n_Oper_r* j = Op(IRV7N_OP_JOINFMT, {lo, hi}, {r});
        exp_PhaseData_t pd = Phase(EXP_PHASE_FINAL);
        exp_ExpandOperChainSparcMacroOpers(j, nullptr, pd);
        EXPECT_EQ(Names(), c.names) << c.cpu << " " << c.format;
        EXPECT_EQ(Unsound(), "");
        if (std::string(c.names) == "FMERGE32") {
            // The high half first.
            irv7n_Oper_r* fm = enter_->next;
            EXPECT_EQ(irv7n_GetOperandReg(irv7n_GetOperArg(fm, 1)), irv7n_GetOperandReg(&hi));
            EXPECT_EQ(irv7n_GetOperandReg(irv7n_GetOperArg(fm, 2)), irv7n_GetOperandReg(&lo));
            EXPECT_EQ(irv7n_GetOperandReg(fm->resultsList), irv7n_GetOperandReg(&r));
        }
    }
}

TEST_F(ExpDispatchTest, AMergeOfOneConstantTwiceIsAMoveInBothExpansions)
{
    if (kFrimo32) GTEST_SKIP() << "frimo moves 64-bit constants through register pairs";
    struct Case {
        exp_PhaseNums_t phase;
        uint64_t a, b;
        unsigned format;
        const char* names;
    };
    const Case cases[] = {
        {EXP_PHASE_MIDDLE, 5, 5, 4, "MOVs"},
        {EXP_PHASE_FINAL, 5, 5, 4, "MOVs"},
        {EXP_PHASE_FINAL, 1ull << 40, 1ull << 40, 8, "MOVd SHLd ORd"},
        // Two values: the middle expansion leaves the merge to the final one.
        {EXP_PHASE_MIDDLE, 5, 6, 4, "MERGEs"},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        regs_.clear();
        irv7n_Operand_r p = VReg(4), r = VReg(c.format);
        irv7n_Oper_r* m = Op(c.format == 8 ? IRV7N_OP_MERGEd : IRV7N_OP_MERGEs,
                             {Const(c.a, c.format), Const(c.b, c.format), p}, {r});
        exp_ExpandOperChainSparcMacroOpers(m, nullptr, Phase(c.phase));
        EXPECT_EQ(Names(), c.names) << c.a;
        if (c.a != c.b) continue;
        EXPECT_EQ(Unissuable(), "");
        Run();
        EXPECT_EQ(Get(r), c.a);
    }
}

using ExpDispatchDeathTest = ExpTest;

TEST_F(ExpDispatchDeathTest, RefusalsEndTheCompilation)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    irv7n_Operand_r r = VReg(8);
    irv7n_Oper_r* got = Op(IRV7N_OP_MAKE_GOTd, {}, {r});
    EXPECT_DEATH(exp_ExpandOper(got), "global offset table made by a macro");
    irv7n_Operand_r a = VReg(4), b = VReg(4), p = VReg(4);
    irv7n_Oper_r* sxt = Op(IRV7N_OP_SXT, {Const(3), a}, {r});
    EXPECT_DEATH(exp_ExpandOper(sxt), "extension of an unknown kind");
    // An operation whose expansion is still to come stops the compilation rather than survive.
    irv7n_Oper_r* merge = Op(IRV7N_OP_MERGEs, {a, b, p}, {b});
    EXPECT_DEATH(exp_ExpandOper(merge), "dfa_GetArgDUFPred");
    irv7n_Operand_r q1 = VReg(16), q2 = VReg(16), q3 = VReg(16);
    irv7n_Oper_r* mergeq = Op(IRV7N_OP_MERGEq, {q1, q2, p}, {q3});
    EXPECT_DEATH(exp_ExpandOper(mergeq), "128-bit merge");
    (void)p;
    if (!kFrimo32) {
        // A 64-bit constant that needs temporaries once the procedure is scheduled.
        irv7n_Oper_r* mov = Op(IRV7N_OP_MOVd, {Const(1ull << 40, 8)}, {r});
        exp_PhaseData_t pd = Phase();
        pd.is_scheduled = 1;
        EXPECT_DEATH(exp_ExpandSparcMacroOper(mov, pd), "");
    }
}

TEST_F(ExpDispatchDeathTest, AFormatReadLeftForTheRemovalStopsIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (kFrimo32) GTEST_SKIP() << "frimo moves 64-bit constants through register pairs";
    wuq_Proc_r proc{};
    proc.irv7n = ir_;
    irv7n_Operand_r r = VReg(8);
    Op(IRV7N_OP_MOVd, {Const(7, 8)}, {r});
    dfo_RemoveProcMultiFmtOpers(&proc); // nothing multi-format yet
    irv7n_Operand_r s = VReg(4);
    irv7n_Oper_r* mov = Op(IRV7N_OP_MOVs, {Const(0x12345)}, {s});
    exp_ExpandOper(mov);
    ASSERT_EQ(Names(), "MOVd SETHI ORd GETFMT");
    EXPECT_DEATH(dfo_RemoveProcMultiFmtOpers(&proc), "multi-format operation not removed");
}

// A procedure with a def-use graph, where a branch's predicate may be reached through it alone.
class ExpDispatchDUGTest : public ExpProcTest {
protected:
    void SetUp() override
    {
        ExpProcTest::SetUp();
        dug_ = dfa_NewDUGraph(proc_);
        dug_->objs = dfa_NewDugObjs(nullptr);
        dfa_SetProcDUGraph(proc_, dug_);
        dug_->entryNode = dfa_NewDUNode(dug_, nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        dfa_DeleteDUGraph(dug_);
        ExpProcTest::TearDown();
    }
    irv7n_Operand_r Pred()
    {
        irv7n_Reg_r r = irv7nopt_AllocReg(ir_, IRV7N_OPND_VIRT_PRED, 4);
        irv7n_Operand_r p = irv7n_TestOperand(IRV7N_OPND_VIRT_PRED, 18, irv7nopt_GetRegNumber(r));
        irv7nopt_AllocRegObjs(ir_, r);
        return p;
    }
    irv7n_Oper_r* Branch(const irv7n_Operand_r& p)
    {
        irv7n_Oper_r* br = irv7nopt_NewOper(ir_, IRV7N_OP_BRANCH, nullptr, 0, &p, nullptr, 0, Last());
        irv7nopt_InitOperOptFields(br, br->prev);
        return br;
    }
    dfa_DUGraph_r* dug_ = nullptr;
};

using ExpDispatchDUGDeathTest = ExpDispatchDUGTest;

// The compares behind a phi node give the branch their condition, as a data-flow edge does; with
// neither, the branch has no condition to take.
TEST_F(ExpDispatchDUGDeathTest, BranchConditionThroughTheDefUseGraph)
{
    irv7n_Operand_r p = Pred();
    irv7n_Oper_r* c1 = Op(IRV7N_OP_CMPLs, {VReg(4), VReg(4)}, {p});
    irv7n_Oper_r* c2 = Op(IRV7N_OP_CMPLs, {VReg(4), Const(3)}, {p});
    irv7n_Oper_r* br = Branch(p);
    irv7n_Operand_r* guard = irv7n_GetOperArg(br, irv7n_GetOperPredctPos(br));
    void* obj = irv7nopt_GetOperandObj(guard);
    ASSERT_NE(obj, nullptr);
    void* phi = dfa_NewDUNode(dug_, nullptr, nullptr, obj);
    dfa_MakeDUEdge(dug_, c1, phi, obj);
    dfa_MakeDUEdge(dug_, c2, phi, obj);
    dfa_MakeDUEdge(dug_, phi, br, obj);
    // The same compare reached by a data-flow edge, and another kind, for reference.
    irv7n_Oper_r* linked = Branch(p);
    irv7nopt_MakeDFEdge(c2, linked, irv7n_GetOperArg(linked, irv7n_GetOperPredctPos(linked)));
    irv7n_Operand_r q = Pred();
    irv7n_Oper_r* eq = Op(IRV7N_OP_CMPEs, {VReg(4), VReg(4)}, {q});
    irv7n_Oper_r* other = Branch(q);
    irv7nopt_MakeDFEdge(eq, other, irv7n_GetOperArg(other, irv7n_GetOperPredctPos(other)));
    irv7n_Oper_r* none = Branch(Pred());
    exp_ExpandOper(br);
    exp_ExpandOper(linked);
    exp_ExpandOper(other);
    EXPECT_EQ(irv7n_GetBranchCond(br), irv7n_GetBranchCond(linked));
    EXPECT_NE(irv7n_GetBranchCond(br), irv7n_GetBranchCond(other));
    EXPECT_DEATH(exp_ExpandOper(none), "branch condition without its compare");
}

}
