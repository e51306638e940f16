// The optimiser's form: operations created and deleted through one road, the corrector events in
// their order, the starting values of the optimiser fields, and counters that follow it all.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "irv7n/tests/irv7nopt_fixture.h"

#include "irv7n/irv7n_cgfields.h"
#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7nopt_operands.h"

namespace {

using OptIRTest = OptFixture;

TEST_F(OptIRTest, ConstantShiftCountsAreReducedModuloTheWidth)
{
    struct Case {
        irv7n_OperName_t name;
        irv7n_Operand_r count;
        uint64_t want; // the constant afterwards; ~0 when the operand must stay as it was
    };
    void* addr = const_MakeAddrConst(64, const_MakeIntConst(32, 7), const_MakeIntConst(64, 40),
                                     const_ADDR_BASE_CONST);
    irv7n_Operand_r addrOpnd;
    irv7nopt_InitOperandByConst(&addrOpnd, addr, 8);
    const Case cases[] = {
        {IRV7N_OP_SHLs, Const(32), 0},
        {IRV7N_OP_SHLs, Const(33), 1},
        {IRV7N_OP_SHLs, Const(31), ~0ull},
        {IRV7N_OP_SHLd, Const(70, 8), 6},
        {IRV7N_OP_SHLd, Const(64, 8), 0},
        {IRV7N_OP_SHLs, Reg(IRV7N_OPND_IN_LOCAL, 40, 4), ~0ull},
        {IRV7N_OP_SHLd, addrOpnd, ~0ull},
        {IRV7N_OP_ADDs, Const(40), ~0ull},
    };
    for (const Case& c : cases) {
        irv7n_Operand_r args[2] = {Reg(IRV7N_OPND_IN_LOCAL, 1, 4), c.count};
        if (irv7n_GetOperandType(&c.count) == IRV7N_OPND_IN_LOCAL) args[1].value.reg.regNum = 2;
        irv7n_Operand_r res = Reg(IRV7N_OPND_IN_LOCAL, 3, 4);
        irv7n_Oper_r* op = irv7nopt_NewOper(ir_, c.name, args, 2, nullptr, &res, 1, Last());
        irv7n_Operand_r* a2 = irv7n_GetOperArg(op, 2);
        if (c.want == ~0ull) {
            EXPECT_TRUE(irv7n_IsArgsIdentical(a2, &c.count) || irv7n_GetOperandType(a2) == IRV7N_OPND_IN_LOCAL)
                << irv7n_OperNameAttrTable[c.name].name;
            continue;
        }
        unsigned width = c.name == IRV7N_OP_SHLs ? 32 : 64;
        EXPECT_EQ(const_GetIntConstZExtValue(a2->value.constant), c.want);
        EXPECT_EQ(const_GetSize(a2->value.constant), width);
        // The caller's array holds the new constant too.
        EXPECT_EQ(args[1].value.constant, a2->value.constant);
    }
    // A copy form keeps every count.
    void* copy = irv7nopt_CreateIRCopy();
    irv7n_Operand_r args[2] = {Reg(IRV7N_OPND_IN_LOCAL, 1, 4), Const(32)};
    irv7n_Oper_r* op = irv7nopt_NewOper(copy, IRV7N_OP_SHLs, args, 2, nullptr, nullptr, 0,
                                        irv7n_GetIRRec(copy)->firstOper);
    EXPECT_EQ(const_GetIntConstZExtValue(irv7n_GetOperArg(op, 2)->value.constant), 32u);
    irv7nopt_DeleteIRCopy(copy);
}

TEST_F(OptIRTest, ResultsOfANameWithoutResultAreIgnored)
{
    irv7n_Operand_r v = VReg(4);
    irv7n_Operand_r a = VReg(4), b = VReg(8);
    irv7n_Oper_r* st = Op(IRV7N_OP_STW, {a, b, Const(8, 8)}, {v});
    EXPECT_EQ(st->resultsList, nullptr);
    EXPECT_EQ(Defs(v), 0);
    EXPECT_EQ(Uses(a), 1);
    EXPECT_EQ(Uses(b), 1);
    ExpectSound();
}

TEST_F(OptIRTest, CreationInTheMiddleFiresSuccessorThenPredecessorThenBlockThenCreate)
{
    irv7n_Oper_r* first = Op(IRV7N_OP_MOVs, {Const(1)}, {VReg(4)});
    irv7n_Oper_r* second = Op(IRV7N_OP_MOVs, {Const(2)}, {VReg(4)});
    int block = 0;
    first->block = &block;
    RecordAll();
    irv7n_Oper_r* mid = Op(IRV7N_OP_MOVs, {Const(3)}, {VReg(4)}, first);
    EXPECT_EQ(Types(), "4326");
    EXPECT_EQ(g_optEvents[0].op, mid);
    EXPECT_EQ(g_optEvents[0].partner, second);
    EXPECT_EQ(g_optEvents[1].op, second);
    EXPECT_EQ(g_optEvents[1].partner, mid);
    EXPECT_EQ(g_optEvents[2].partner, &block);
    EXPECT_EQ(mid->block, &block);
    EXPECT_EQ(first->next, mid);
    EXPECT_EQ(mid->next, second);
    EXPECT_EQ(second->prev, mid);
    // No place, no block and no block event.
    g_optEvents.clear();
    irv7n_Oper_r* loose = irv7nopt_MakeOper0(ir_, IRV7N_OP_NOP, nullptr);
    EXPECT_EQ(Types(), "6");
    EXPECT_EQ(loose->block, nullptr);
    irv7nopt_DeleteOper(loose);
    first->block = nullptr;
    mid->block = nullptr;
}

TEST_F(OptIRTest, NewOperationsStartWithTheOptimiserFieldsAtTheirInitialValues)
{
    for (irv7n_OperName_t name : {IRV7N_OP_LDD, IRV7N_OP_ADDs}) {
        irv7n_Oper_r* op = Op(name, {VReg(8), Const(8, 8)}, {VReg(8)});
        EXPECT_EQ(op->counter, -1.0);
        EXPECT_EQ(op->ppgIndex, -2);
        EXPECT_EQ(op->ppgAuxIndex, -2);
        EXPECT_EQ(op->recovIndex, -1);
        EXPECT_EQ(op->numTests, 0);
        EXPECT_EQ(op->block, nullptr);
        if (name == IRV7N_OP_LDD) {
            EXPECT_EQ(irv7nopt_GetOperObjOffset(op), -1);
            EXPECT_EQ(irv7nopt_GetOperFictObjOffset(op), -1);
            EXPECT_EQ(irv7nopt_GetOperObj(op), nullptr);
        } else {
            for (uint64_t w : op->specAttrs)
                EXPECT_EQ(w, 0u);
        }
    }
}

void CountA(void*, void*);
void CountB(void*, void*);
std::string g_order;
void CountA(void*, void*) { g_order += 'A'; }
void CountB(void*, void*) { g_order += 'B'; }

TEST_F(OptIRTest, CorrectorsAreCountedPerCallBackAndRunNewestFirst)
{
    g_order.clear();
    irv7nopt_SetTransformCorrector(ir_, IRV7NOPT_TRANSFORM_CREATE, CountA);
    irv7nopt_SetTransformCorrector(ir_, IRV7NOPT_TRANSFORM_CREATE, CountA);
    irv7nopt_SetTransformCorrector(ir_, IRV7NOPT_TRANSFORM_CREATE, CountB);
    irv7nopt_DeleteTransformCorrector(ir_, IRV7NOPT_TRANSFORM_CREATE, CountA);
    Op(IRV7N_OP_MOVs, {Const(1)}, {VReg(4)});
    Op(IRV7N_OP_MOVs, {Const(1)}, {VReg(4)});
    EXPECT_EQ(g_order, "BABA");
    irv7nopt_DeleteTransformCorrector(ir_, IRV7NOPT_TRANSFORM_CREATE, CountA);
    EXPECT_EQ(irv7nopt_IsAnyTransformCorrectorSet(ir_, IRV7NOPT_TRANSFORM_CREATE), 1);
    irv7nopt_DeleteTransformCorrector(ir_, IRV7NOPT_TRANSFORM_CREATE, CountB);
    EXPECT_EQ(irv7nopt_IsAnyTransformCorrectorSet(ir_, IRV7NOPT_TRANSFORM_CREATE), 0);
    EXPECT_EQ(irv7nopt_ActivateTransformCorrectors(ir_, IRV7NOPT_TRANSFORM_CREATE, enter_, nullptr), 0);
    EXPECT_DEATH(irv7nopt_DeleteTransformCorrector(ir_, IRV7NOPT_TRANSFORM_CREATE, CountB),
                 "corrector deleted but not registered");
}

TEST_F(OptIRTest, SequenceEventsAtTheEndsStampNoBlockButStillRun)
{
    irv7n_Oper_r* end = irv7nopt_MakeOper0(ir_, IRV7N_OP_END, Last());
    int block = 0;
    end->block = &block;
    enter_->block = &block;
    RecordAll();
    int stamp = irv7n_GetIRRec(ir_)->lastTouch;
    EXPECT_EQ(irv7nopt_ActivateTransformCorrectors(ir_, IRV7NOPT_TRANSFORM_NEW_SUCC, end, nullptr), 1);
    EXPECT_EQ(irv7nopt_ActivateTransformCorrectors(ir_, IRV7NOPT_TRANSFORM_NEW_PRED, enter_, nullptr), 1);
    EXPECT_EQ(irv7n_GetIRRec(ir_)->lastTouch, stamp);
    EXPECT_EQ(Types(), "43");
    irv7nopt_ActivateTransformCorrectors(ir_, IRV7NOPT_TRANSFORM_NEW_PRED, end, nullptr);
    EXPECT_EQ(irv7n_GetIRRec(ir_)->lastTouch, stamp + 1);
    irv7nopt_ActivateTransformCorrectors(ir_, IRV7NOPT_TRANSFORM_NEW_DF, end, nullptr);
    EXPECT_EQ(irv7n_GetIRRec(ir_)->lastTouch, stamp + 1);
    end->block = enter_->block = nullptr;
}

TEST_F(OptIRTest, ObjectsOfCallsAndMemoryAccesses)
{
    int callee = 0, var = 0;
    irv7n_Oper_r* call = irv7nopt_MakeOper0(ir_, IRV7N_OP_CALL, Last());
    irv7nopt_SetOperObj(call, &callee);
    EXPECT_EQ(irv7nopt_GetOperObj(call), &callee);
    EXPECT_EQ(irv7nopt_IsPosFictObjForOper(call), 0);
    irv7n_Oper_r* ld = Op(IRV7N_OP_LDD, {VReg(8), Const(0, 8)}, {VReg(8)});
    irv7nopt_SetOperObj(ld, &var);
    irv7nopt_SetOperObjOffset(ld, 12);
    irv7nopt_SetOperIsInRunTimeChecks(ld, 1);
    irv7nopt_SetOperSRTMDBreakId(ld, 0x7FFFFFFF);
    EXPECT_EQ(irv7nopt_GetOperObj(ld), &var);
    EXPECT_EQ(irv7nopt_GetOperObjOffset(ld), 12);
    EXPECT_EQ(irv7nopt_IsOperInRunTimeChecks(ld), 1);
    EXPECT_EQ(irv7nopt_GetOperSRTMDBreakId(ld), 0x7FFFFFFFu);
    irv7nopt_SetOperSRTMDGroupId(ld, 5);
    irv7nopt_SetOperPeeled(ld, 1);
    EXPECT_EQ(irv7nopt_GetOperSRTMDGroupId(ld), 5u);
    irv7n_Oper_r* add = Op(IRV7N_OP_ADDs, {VReg(4), Const(1)}, {VReg(4)});
    EXPECT_EQ(irv7nopt_GetOperObj(add), nullptr);
    irv7n_Oper_r* ret = irv7nopt_MakeOper0(ir_, IRV7N_OP_RETURN, Last());
    EXPECT_DEATH(irv7nopt_SetOperObj(ret, &var), "object given to a transfer of control");
}

TEST_F(OptIRTest, DeletingADefinitionGivesItsUsersPlainArguments)
{
    irv7n_Operand_r v = VReg(4), w = VReg(4), x = VReg(4);
    irv7n_Oper_r* def = Op(IRV7N_OP_MOVs, {Const(5)}, {v});
    irv7n_Oper_r* use1 = Op(IRV7N_OP_ADDs, {v, v}, {w});
    irv7n_Oper_r* use2 = Op(IRV7N_OP_SUBs, {v, Const(1)}, {x});
    irv7nopt_MakeDepDF(def, use1, 1);
    irv7nopt_MakeDepDF(def, use1, 2);
    irv7nopt_MakeDepDF(def, use2, 1);
    EXPECT_EQ(irv7nopt_GetOperDFSuccsNum(def), 3);
    EXPECT_EQ(DUUses(v), 0);
    ExpectSound();
    RecordAll();
    irv7nopt_DeleteOper(def);
    EXPECT_EQ(Types().substr(0, 4), "0999");
    EXPECT_EQ(irv7n_GetOperNumArgs(use1), 2);
    EXPECT_EQ(irv7n_GetOperNumArgs(use2), 2);
    for (irv7n_Operand_r* a = use1->argsList; a != nullptr; a = a->next) {
        EXPECT_EQ(a->descr >> 31, 0u);
        EXPECT_EQ(irv7n_GetOperandReg(a), irv7n_GetOperandReg(&v));
    }
    EXPECT_EQ(DUUses(v), 3);
    EXPECT_EQ(Defs(v), 0);
    ExpectSound();
}

TEST_F(OptIRTest, DeletionAndLinkingKeepTheChainAndTheLiveCount)
{
    irv7n_Operand_r v = VReg(4);
    irv7n_Oper_r* a = Op(IRV7N_OP_MOVs, {Const(1)}, {v});
    irv7n_Oper_r* b = Op(IRV7N_OP_ADDs, {v, Const(2)}, {VReg(4)});
    size_t live = irv7n_GetIRRec(ir_)->opersPool->live;
    irv7nopt_DeleteOper(a);
    EXPECT_EQ(irv7n_GetIRRec(ir_)->opersPool->live, live - 1);
    EXPECT_EQ(enter_->next, b);
    EXPECT_EQ(b->prev, enter_);
    // The move's result register lives on in b's argument.
    EXPECT_EQ(Defs(v), 0);
    EXPECT_EQ(Uses(v), 1);
    irv7nopt_DeleteOper(b);
    EXPECT_EQ(irv7nopt_IsRegFree(ir_, irv7n_GetOperandReg(&v)), 1);
    RecordAll();
    irv7n_Oper_r* c = irv7nopt_MakeOper0(ir_, IRV7N_OP_NOP, nullptr);
    g_optEvents.clear();
    irv7nopt_LinkOpers(enter_, c);
    EXPECT_EQ(Types(), "43");
    ExpectSound();
}

} // namespace

namespace {

// The flags of a form are separate bits: an optimiser's form, whose loop heads are real from the
// start, is no thunk (a thunk with a frame is warned about when printed), and each flag changes
// alone.
TEST_F(OptIRTest, AFormsFlagsAreSeparateBits)
{
    EXPECT_FALSE(irv7n_IsIRThunk(ir_));
    EXPECT_EQ(irv7nopt_GetIRLoopHeadsRealFlag(ir_), 1);
    irv7n_SetIRThunk(ir_, true);
    EXPECT_EQ(irv7nopt_GetIRLoopHeadsRealFlag(ir_), 1);
    irv7nopt_SetIRLoopHeadsRealFlag(ir_, 0);
    EXPECT_TRUE(irv7n_IsIRThunk(ir_));
    irv7n_SetIRThunk(ir_, false);
    EXPECT_EQ(irv7nopt_GetIRLoopHeadsRealFlag(ir_), 0);
    EXPECT_FALSE(irv7n_IsIRThunk(ir_));
}

} // namespace
