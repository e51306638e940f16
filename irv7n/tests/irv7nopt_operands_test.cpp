// Changes of arguments, results and predicates, data-flow edges made and cut, swaps, temporaries
// and the constructors, each checked against a rescan of the counters and the edges.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "irv7n/tests/irv7nopt_fixture.h"

#include "irv7n/irv7n_asm.h"
#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7nopt_construct.h"
#include "irv7n/irv7nopt_makers.h"

namespace {

using OptOperandsTest = OptFixture;

TEST_F(OptOperandsTest, ChangingToTheSameRegisterDoesNothing)
{
    irv7n_Operand_r v = VReg(4);
    irv7n_Oper_r* op = Op(IRV7N_OP_ADDs, {v, Const(1)}, {VReg(4)});
    RecordAll();
    int touched = op->touched;
    EXPECT_EQ(irv7nopt_ChangeOperandToReg(op, op->argsList, irv7n_GetOperandReg(&v), 0), 0);
    EXPECT_EQ(Types(), "");
    EXPECT_EQ(op->touched, touched);
    irv7n_Operand_r w = VReg(4);
    EXPECT_EQ(irv7nopt_ChangeOperandToReg(op, op->argsList, irv7n_GetOperandReg(&w), 0), 1);
    EXPECT_EQ(Types(), "1");
    EXPECT_EQ(irv7nopt_IsRegFree(ir_, irv7n_GetOperandReg(&v)), 1);
    EXPECT_EQ(Uses(w), 1);
    ExpectSound();
}

TEST_F(OptOperandsTest, ReadWrittenAsmOperandMovesOneDefinitionAndOneUse)
{
    irv7n_Oper_r* asmop = irv7nopt_MakeOper0(ir_, IRV7N_OP_ASM_GNU, Last());
    irv7n_Operand_r v = VReg(8), w = VReg(8);
    irv7n_Operand_r* rw = irv7n_NewOperand(ir_, &v);
    rw->next = nullptr;
    irv7n_AddArgResToOperAddOpnds(asmop, rw, 1, 1);
    EXPECT_EQ(Defs(v), 1);
    EXPECT_EQ(Uses(v), 1);
    EXPECT_EQ(irv7nopt_IsOperArgReadWrite(asmop, rw), 1);
    irv7nopt_ChangeOperArg(asmop, rw, Temp(w), 0);
    EXPECT_EQ(Defs(w), 1);
    EXPECT_EQ(Uses(w), 1);
    EXPECT_EQ(irv7nopt_IsRegFree(ir_, irv7n_GetOperandReg(&v)), 1);
    ExpectSound();
    irv7nopt_DeleteOper(asmop);
    EXPECT_EQ(irv7nopt_IsRegFree(ir_, irv7n_GetOperandReg(&w)), 1);
    ExpectSound();
}

TEST_F(OptOperandsTest, EdgesMoveUsesBetweenTheCountersAndBack)
{
    irv7n_Operand_r v = VReg(4);
    irv7n_Oper_r* def = Op(IRV7N_OP_MOVs, {Const(5)}, {v});
    irv7n_Oper_r* def2 = Op(IRV7N_OP_MOVs, {Const(6)}, {v});
    irv7n_Oper_r* use = Op(IRV7N_OP_ADDs, {v, Const(1)}, {VReg(4)});
    RecordAll();
    irv7n_Operand_r* e = irv7nopt_MakeDepDF(def, use, 0);
    EXPECT_EQ(e, use->argsList);
    EXPECT_EQ(irv7nopt_GetEdgeDefOper(e), def);
    EXPECT_EQ(DUUses(v), 0);
    EXPECT_EQ(Uses(v), 1);
    EXPECT_EQ(Types(), "8");
    EXPECT_EQ(g_optEvents[0].op, def);
    EXPECT_EQ(g_optEvents[0].partner, use);
    ExpectSound();
    // An edge already there only changes its source.
    EXPECT_EQ(irv7nopt_MakeDFEdge(def2, use, e), e);
    EXPECT_EQ(irv7nopt_GetEdgeDefOper(e), def2);
    EXPECT_EQ(DUUses(v), 0);
    g_optEvents.clear();
    irv7n_Operand_r* plain = irv7nopt_DeleteDepDF(e);
    EXPECT_EQ(Types(), "9");
    EXPECT_EQ(g_optEvents[0].op, use);
    EXPECT_EQ(g_optEvents[0].partner, def2);
    EXPECT_EQ(plain->descr >> 31, 0u);
    EXPECT_EQ(DUUses(v), 1);
    EXPECT_EQ(irv7nopt_GetOperDFSuccsNum(def2), 0);
    EXPECT_DEATH({ irv7nopt_MakeDepDF(def, use, 1); irv7nopt_MakeDepDF(def, use, 1); },
                 "data-flow edge made twice");
    ExpectSound();
}

TEST_F(OptOperandsTest, SwappingMovesAConstantThatTheFirstPositionCannotHold)
{
    irv7n_Operand_r v = VReg(4);
    irv7n_Oper_r* def = Op(IRV7N_OP_MOVs, {Const(5)}, {v});
    irv7n_Oper_r* add = Op(IRV7N_OP_ADDs, {v, Const(1000)}, {VReg(4)});
    irv7nopt_MakeDepDF(def, add, 1);
    irv7nopt_SwapOperArgs(add);
    irv7n_Oper_r* mov = add->prev;
    ASSERT_NE(mov, def);
    EXPECT_EQ(irv7n_GetOperName(mov), IRV7N_OP_MOVs);
    EXPECT_EQ(const_GetIntConstZExtValue(mov->argsList->value.constant), 1000u);
    irv7n_Operand_r* a1 = irv7n_GetOperArg(add, 1);
    irv7n_Operand_r* a2 = irv7n_GetOperArg(add, 2);
    EXPECT_EQ(a1->descr >> 31, 1u);
    EXPECT_EQ(irv7nopt_GetEdgeDefOper(a1), mov);
    // The former first argument keeps its edge from its definition in its new place.
    EXPECT_EQ(a2->descr >> 31, 1u);
    EXPECT_EQ(irv7nopt_GetEdgeDefOper(a2), def);
    EXPECT_EQ(irv7n_GetOperName(add), IRV7N_OP_ADDs);
    ExpectSound();
}

TEST_F(OptOperandsTest, ShiftCountSetByAChangeIsReduced)
{
    irv7n_Oper_r* shl = Op(IRV7N_OP_SHLd, {VReg(8), VReg(8)}, {VReg(8)});
    irv7n_Operand_r* a = irv7nopt_ChangeOperandToConst(shl, irv7n_GetOperArg(shl, 2), const_MakeIntConst(64, 70));
    EXPECT_EQ(const_GetIntConstZExtValue(a->value.constant), 6u);
    irv7n_Operand_r* b = irv7nopt_ChangeOperArg(shl, irv7n_GetOperArg(shl, 1), Temp(Const(70, 8)), 0);
    EXPECT_EQ(const_GetIntConstZExtValue(b->value.constant), 70u); // only the count is reduced
    ExpectSound();
}

TEST_F(OptOperandsTest, PredicatesSetRenamedAndRemoved)
{
    irv7n_Operand_r p = VReg(4, IRV7N_OPND_VIRT_PRED), q = VReg(4, IRV7N_OPND_VIRT_PRED);
    irv7n_Oper_r* op = Op(IRV7N_OP_ADDs, {VReg(4), Const(1)}, {VReg(4)});
    EXPECT_EQ(irv7nopt_GetOperPredctPatn(op), 2u);
    irv7nopt_SetOperPredct(op, irv7n_GetOperandReg(&p), 1);
    EXPECT_EQ(irv7nopt_GetOperPredctAddr(op), p.value.reg.regNum);
    EXPECT_EQ(irv7nopt_GetOperPredctPatn(op), 1u);
    EXPECT_EQ(Uses(p), 1);
    irv7nopt_SetOperPredct(op, irv7n_GetOperandReg(&q), 0);
    EXPECT_EQ(irv7nopt_GetOperPredctAddr(op), q.value.reg.regNum);
    EXPECT_EQ(irv7nopt_GetOperPredctPatn(op), 0u);
    EXPECT_EQ(irv7nopt_IsRegFree(ir_, irv7n_GetOperandReg(&p)), 1);
    EXPECT_DEATH(irv7nopt_DeleteOperArg(op, irv7n_GetOperArg(op, 3)), "guarding predicate deleted");
    RecordAll();
    irv7nopt_DeleteOperPredct(op);
    EXPECT_EQ(Types(), "5");
    EXPECT_EQ(irv7nopt_GetOperPredctPatn(op), 2u);
    EXPECT_EQ(irv7nopt_GetOperPredctAddr(op), -1);
    EXPECT_EQ(irv7n_GetOperNumArgs(op), 2);
    EXPECT_EQ(irv7nopt_IsRegFree(ir_, irv7n_GetOperandReg(&q)), 1);
    // A predicate added as an edge from its compare.
    irv7n_Oper_r* cmp = irv7nopt_MakeOperCmp(IRV7N_OP_CMPEs, Temp(VReg(4)), nullptr, Temp(Const(0)), nullptr,
                                             nullptr, enter_);
    irv7nopt_AddOperPredctArg(op, cmp->resultsList, 1, cmp);
    EXPECT_EQ(irv7nopt_GetEdgeDefOper(irv7n_GetOperArg(op, 3)), cmp);
    ExpectSound();
    // Deleting an argument before the predicate moves the predicate's position down.
    irv7nopt_DeleteOperArg(op, irv7n_GetOperArg(op, 2));
    EXPECT_EQ(irv7n_GetOperPredctPos(op), 2);
    EXPECT_EQ(irv7nopt_GetOperPredctPatn(op), 1u);
    ExpectSound();
}

TEST_F(OptOperandsTest, TemporariesAreFreedOnceAndOthersNever)
{
    irv7n_Operand_r* t = Temp(Const(1));
    mem_Pool_r* pool = irv7n_GetIrTempOperandsPool(ir_);
    size_t live = pool->live;
    irv7nopt_DeleteTempOperand3(t, t, nullptr);
#ifndef __SANITIZE_ADDRESS__
    EXPECT_EQ(pool->live, live - 1);
#endif
    irv7n_Oper_r* op = Op(IRV7N_OP_MOVs, {Const(1)}, {VReg(4)});
    size_t opnds = irv7n_GetIRRec(ir_)->operandsPool->live;
    irv7nopt_DeleteTempOperand(op->resultsList);
    irv7nopt_DeleteTempOperand(op->argsList);
    EXPECT_EQ(irv7n_GetIRRec(ir_)->operandsPool->live, opnds);
    (void)live;
}

#ifdef __SANITIZE_ADDRESS__
TEST_F(OptOperandsTest, AFreedTemporaryIsPoisoned)
{
    irv7n_Operand_r* t = Temp(Const(1));
    irv7nopt_DeleteTempOperand(t);
    EXPECT_DEATH({ volatile uint32_t d = t->descr; (void)d; }, "use-after-poison");
}
#endif

// Constants around the limits of a 13-bit signed immediate, in the second position of a 32-bit
// add (which takes immediates) and in the first (which does not).
TEST_F(OptOperandsTest, ConstructorsMoveConstantsAPositionCannotHold)
{
    struct Case {
        int64_t value;
        int pos;
        unsigned g0;
        int moves; // moves made before the add
        bool zeroReg;
    };
    const Case cases[] = {
        {4095, 2, 0, 0, false}, {4096, 2, 0, 1, false}, {-4096, 2, 0, 0, false},
        {-4097, 2, 0, 1, false}, {4095, 1, 0, 1, false}, {0, 1, 0, 1, false},
        {0, 1, 1, 0, true},      {4096, 2, 1, 1, false}, {0, 2, 1, 0, false},
    };
    for (const Case& c : cases) {
        irv7nopt_UseG0InOpers = c.g0;
        irv7n_Oper_r* before = Last();
        irv7n_Operand_r k = Const((uint64_t)c.value);
        irv7n_Operand_r v = VReg(4);
        irv7n_Oper_r* add = c.pos == 2 ? irv7nopt_MakeOperAddI(Temp(v), nullptr, Temp(k), nullptr, nullptr, before)
                                       : irv7nopt_MakeOperAddI(Temp(k), nullptr, Temp(v), nullptr, nullptr, before);
        int moves = 0;
        for (irv7n_Oper_r* o = before->next; o != add; o = o->next)
            moves++;
        EXPECT_EQ(moves, c.moves) << c.value << " at " << c.pos << " g0 " << c.g0;
        irv7n_Operand_r* a = irv7n_GetOperArg(add, c.pos);
        if (c.moves == 1) {
            EXPECT_EQ(a->descr >> 31, 1u);
            EXPECT_EQ(irv7nopt_GetEdgeDefOper(a), add->prev);
            EXPECT_EQ(irv7n_GetOperName(add->prev), IRV7N_OP_MOVs);
        } else if (c.zeroReg) {
            EXPECT_EQ(irv7n_GetOperandReg(a), irv7nopt_MakeReg(IRV7N_OPND_GLOBAL, 0));
        } else {
            EXPECT_TRUE(irv7n_IsOperandConst(a));
        }
        EXPECT_EQ(irv7n_GetOperandType(add->resultsList), IRV7N_OPND_VIRT_INT);
    }
    irv7nopt_UseG0InOpers = 0;
    ExpectSound();
}

TEST_F(OptOperandsTest, QuadConstantPacksTheSecondValueFirst)
{
    mdes_sparc_OperNameAttrTable[IRV7N_OP_QPPACKDL].operandsDescr = 2;
    irv7n_Oper_r* context = Op(IRV7N_OP_MOVs, {Const(3)}, {VReg(4)});
    irv7n_Oper_r* after = context->next;
    irv7n_Oper_r* qp = irv7nopt_MakeConstQP(5, 0x123456789ull, context);
    EXPECT_EQ(irv7n_GetOperName(qp), IRV7N_OP_QPPACKDL);
    // The first position holds registers only: b's constant is moved in, tied by an edge.
    irv7n_Operand_r* first = irv7n_GetOperArg(qp, 1);
    ASSERT_EQ(first->descr >> 31, 1u);
    irv7n_Oper_r* mov = irv7nopt_GetEdgeDefOper(first);
    EXPECT_EQ(context->next, mov);
    EXPECT_EQ(mov->next, qp);
    EXPECT_EQ(qp->next, after);
    EXPECT_EQ(const_GetIntVal(mov->argsList->value.constant), 0x123456789ull);
    irv7n_Operand_r* second = irv7n_GetOperArg(qp, 2);
    ASSERT_TRUE(irv7n_IsOperandConst(second));
    EXPECT_EQ(irv7n_GetOperandFormat(second), 8u);
    EXPECT_EQ(const_GetIntVal(second->value.constant), 5u);
    ASSERT_NE(qp->resultsList, nullptr);
    EXPECT_EQ(irv7n_GetOperandType(qp->resultsList), IRV7N_OPND_VIRT_INT);
    ExpectSound();
}

TEST_F(OptOperandsTest, ConstructorsByRequest)
{
    irv7n_Operand_r v = VReg(4), w = VReg(8);
    irv7n_Oper_r* def = Op(IRV7N_OP_MOVs, {Const(3)}, {v});
    struct Case {
        const char* what;
        irv7n_Oper_r* op;
        irv7n_OperName_t name;
        unsigned resType;
        unsigned resFormat;
    };
    irv7n_Operand_r* shared = Temp(v);
    Case cases[] = {
        {"add 32", irv7nopt_MakeOperAddI(Temp(v), def, Temp(Const(1)), nullptr, nullptr, Last()), IRV7N_OP_ADDs,
         IRV7N_OPND_VIRT_INT, 4},
        {"sub 64", irv7nopt_MakeOperSubI(Temp(w), nullptr, Temp(w), nullptr, nullptr, Last()), IRV7N_OP_SUBd,
         IRV7N_OPND_VIRT_INT, 8},
        {"same temporary twice", irv7nopt_MakeOperMulI(shared, def, shared, def, nullptr, Last()), IRV7N_OP_MULs,
         IRV7N_OPND_VIRT_INT, 4},
        {"compare", irv7nopt_MakeOperCmp(IRV7N_OP_CMPEs, Temp(v), def, Temp(Const(0)), nullptr, nullptr, Last()),
         IRV7N_OP_CMPEs, IRV7N_OPND_VIRT_PRED, 18},
        {"move of a register", irv7nopt_MakeOperMov(Temp(w), nullptr, nullptr, Last()), IRV7N_OP_MOVd,
         IRV7N_OPND_VIRT_INT, 8},
        {"move of a predicate", irv7nopt_MakeOperMov(Temp(VReg(4, IRV7N_OPND_VIRT_PRED)), nullptr, nullptr, Last()),
         IRV7N_OP_MOVP, IRV7N_OPND_VIRT_PRED, 18},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(irv7n_GetOperName(c.op), c.name) << c.what;
        ASSERT_NE(c.op->resultsList, nullptr) << c.what;
        EXPECT_EQ(irv7n_GetOperandType(c.op->resultsList), c.resType) << c.what;
        EXPECT_EQ(irv7n_GetOperandFormat(c.op->resultsList), c.resFormat) << c.what;
    }
    // Arguments with a definition are edges from it.
    EXPECT_EQ(irv7nopt_GetEdgeDefOper(cases[0].op->argsList), def);
    EXPECT_EQ(irv7nopt_GetEdgeDefOper(irv7n_GetOperArg(cases[2].op, 2)), def);
    EXPECT_EQ(irv7n_GetOperandPredctPatn(cases[3].op->resultsList), 1u);
    EXPECT_EQ(irv7nopt_GetOperDFSuccsNum(def), 4);
    ExpectSound();
}

TEST_F(OptOperandsTest, NamedConstructorsChooseTheirNames)
{
    constexpr unsigned kF = IRV7N_OPND_VIRT_FLOAT;
    struct Case {
        const char* what;
        irv7n_Oper_r* op;
        irv7n_OperName_t name;
    };
    Case cases[] = {
        {"add 80-bit", irv7nopt_MakeOperAddF(Temp(VReg(10, kF)), nullptr, Temp(VReg(10, kF)), nullptr, nullptr, Last()), IRV7N_OP_FADDx},
        {"sub 80-bit", irv7nopt_MakeOperSubF(Temp(VReg(10, kF)), nullptr, Temp(VReg(10, kF)), nullptr, nullptr, Last()), IRV7N_OP_FSUBd},
        {"mul 80-bit", irv7nopt_MakeOperMulF(Temp(VReg(10, kF)), nullptr, Temp(VReg(10, kF)), nullptr, nullptr, Last()), IRV7N_OP_FMULd},
        {"add by flag", irv7nopt_MakeOperAdd(Temp(VReg(4, kF)), nullptr, Temp(VReg(4, kF)), nullptr, nullptr, 1, Last()), IRV7N_OP_FADDs},
        {"xor 64", irv7nopt_MakeOperXor(Temp(VReg(8)), nullptr, Temp(VReg(8)), nullptr, nullptr, Last()), IRV7N_OP_XORd},
        {"shr 32", irv7nopt_MakeOperShr(Temp(VReg(4)), nullptr, Temp(Const(3)), nullptr, nullptr, Last()), IRV7N_OP_SHRs},
        {"less 64", irv7nopt_MakeOperLesIS(Temp(VReg(8)), nullptr, Temp(VReg(8)), nullptr, nullptr, Last()), IRV7N_OP_CMPLd},
        {"merge 80-bit", irv7nopt_MakeOperMerge(Temp(VReg(10, kF)), nullptr, Temp(VReg(10, kF)), nullptr,
                                                Temp(VReg(4, IRV7N_OPND_VIRT_PRED)), nullptr, nullptr, Last()), IRV7N_OP_MERGEd},
        {"int to float", irv7nopt_MakeOperITOF(Temp(VReg(4)), nullptr, nullptr, 8, Last()), IRV7N_OP_ISTOFD},
        {"negation of 128", irv7nopt_MakeOperFNEG(Temp(VReg(16, kF)), nullptr, nullptr, Last()), IRV7N_OP_NULL_OP},
        {"minus", irv7nopt_MakeOperUnaryMinus(IRV7N_OP_FADDs, Temp(VReg(4, kF)), nullptr, nullptr, Last()), IRV7N_OP_FSUBs},
        {"and compare", irv7nopt_MakeOperCMPANDE(Temp(VReg(4)), nullptr, Temp(VReg(4)), nullptr, nullptr, Last()), IRV7N_OP_CMPANDEs},
    };
    for (const Case& c : cases)
        EXPECT_EQ(irv7n_GetOperName(c.op), c.name) << c.what;
    irv7n_Operand_r* zero = cases[10].op->argsList;
    EXPECT_TRUE(const_IsConstEQ(zero->value.constant, const_MakeFloatConstHost(32, 0.0)));
    // Without CMPANDE the target gets an AND and a compare of its result with zero.
    mdes_sparc_OperNameAttrTable[IRV7N_OP_CMPANDEd].notSupported = 1;
    irv7n_Oper_r* cmp = irv7nopt_MakeOperCMPANDE(Temp(VReg(8)), nullptr, Temp(VReg(8)), nullptr, nullptr, Last());
    EXPECT_EQ(irv7n_GetOperName(cmp), IRV7N_OP_CMPEd);
    EXPECT_EQ(irv7n_GetOperName(cmp->prev), IRV7N_OP_ANDd);
    EXPECT_EQ(irv7nopt_GetEdgeDefOper(cmp->argsList), cmp->prev);
    EXPECT_DEATH(irv7nopt_MakeOperXor(Temp(VReg(16)), nullptr, Temp(VReg(16)), nullptr, nullptr, Last()),
                 "exclusive or of an unknown format");
    EXPECT_DEATH(irv7nopt_MakeOperUnaryMinus(IRV7N_OP_PADDD, Temp(VReg(8)), nullptr, nullptr, Last()),
                 "no unary minus");
    irv7n_Operand_r* one = irv7nopt_MakeConstFloatArgByInt(0x3F800000, 4, enter_);
    EXPECT_TRUE(const_IsConstEQ(one->value.constant, const_MakeFloatConstHost(32, 1.0)));
    irv7n_Operand_r* oned = irv7nopt_MakeConstFloatArgByInt(0x3FF0000000000000ull, 8, enter_);
    EXPECT_TRUE(const_IsConstEQ(oned->value.constant, const_MakeFloatConstHost(64, 1.0)));
    irv7nopt_DeleteTempOperand2(one, oned);
    ExpectSound();
}

TEST_F(OptOperandsTest, PredicateAndArrayUnitConstructors)
{
    irv7n_Reg_r p1 = irv7nopt_AllocReg(ir_, IRV7N_OPND_VIRT_PRED, 4);
    irv7n_Reg_r cc = irv7nopt_MakeReg(IRV7N_OPND_CC, 2);
    irv7n_Oper_r* tail = Op(IRV7N_OP_MOVs, {Const(1)}, {VReg(4)});
    irv7n_Oper_r* a = irv7nopt_MakeOperCLPAND(ir_, p1, 0, cc, 1, irv7nopt_MakeReg(IRV7N_OPND_VIRT_PRED, -1), enter_);
    EXPECT_EQ(a->next, tail);
    EXPECT_EQ(irv7n_GetOperName(a), IRV7N_OP_CLPAND);
    EXPECT_EQ(irv7n_GetOperandPredctPatn(a->argsList), 0u);
    EXPECT_EQ(irv7n_GetOperandType(a->argsList->next), (unsigned)IRV7N_OPND_CC);
    EXPECT_EQ(irv7n_GetOperandPredctPatn(a->argsList->next), 1u);
    irv7n_Operand_r guard = Reg(IRV7N_OPND_CC, 3, 4);
    irv7n_SetOperandPredctPatn(&guard, 0);
    irv7n_Oper_r* m = irv7nopt_MakeOperMLP(p1, 1, p1, &guard, a);
    EXPECT_EQ(irv7nopt_GetOperPredctAddr(m), 3);
    EXPECT_EQ(irv7nopt_GetOperPredctPatn(m), 0u);
    EXPECT_EQ(irv7n_GetOperandFormat(irv7n_GetOperArg(m, 2)), 18u);

    irv7n_Oper_r* mova = irv7nopt_MakeOperMOVA(45, 17, 1, 8, 1, Temp(VReg(8)), Last());
    EXPECT_EQ(irv7n_GetOperName(mova), IRV7N_OP_MOVAD);
    EXPECT_EQ(irv7n_GetOperMOVAAreaNum(mova), 45u);
    EXPECT_EQ(irv7n_GetOperMOVAInd(mova), 17u);
    EXPECT_EQ(irv7n_GetOperMOVAAm(mova), 1u);
    EXPECT_EQ(mova->specAttrs[5] >> 63, 1u);
    EXPECT_DEATH(irv7nopt_MakeOperMOVA(1, 1, 0, 3, 0, Temp(VReg(4)), Last()), "array-unit move of an unknown");
    irv7n_Oper_r* fapb = irv7nopt_MakeOperFAPB(1, 0, 9, 5, 6, 30, 3, 21, 17, 1234, 2, 45, Last());
    EXPECT_EQ(const_GetIntConstZExtValue(fapb->argsList->value.constant), 1234u);
    uint32_t w1 = (uint32_t)(fapb->specAttrs[0] >> 32), w2 = (uint32_t)fapb->specAttrs[0];
    EXPECT_EQ(w1 >> 31, 1u);
    EXPECT_EQ((w1 >> 27) & 3, 2u);
    EXPECT_EQ((w1 >> 19) & 31, 30u);
    EXPECT_EQ((w1 >> 7) & 15, 9u);
    EXPECT_EQ(w1 & 15, 0u);
    EXPECT_EQ(w2 >> 27, 21u);
    EXPECT_EQ((w2 >> 21) & 63, 45u); // the area a MOVA of the same prefetch is matched by
    irv7n_Operand_r keep = VReg(4, IRV7N_OPND_VIRT_PRED);
    irv7n_Oper_r* sp = irv7nopt_MakeOperSPREDELP(Temp(VReg(4)), nullptr, &keep, Last());
    EXPECT_EQ(irv7n_GetOperName(sp), IRV7N_OP_SPRED_ELP);
    ExpectSound();
}

TEST_F(OptOperandsTest, RenamingAndResultChangesKeepTheCounters)
{
    // Floating registers have the same spans in both builds: format 8 takes two, format 4 one.
    constexpr unsigned kF = IRV7N_OPND_VIRT_FLOAT;
    irv7n_Reg_r group = irv7nopt_AllocReg(ir_, kF, 8);
    irv7n_Operand_r hi = Reg(kF, irv7nopt_GetRegNumber(group) + 1, 4);
    irv7n_Oper_r* op = Op(IRV7N_OP_FMOVd, {hi}, {hi});
    irv7n_Reg_r single = irv7nopt_AllocReg(ir_, kF, 4);
    EXPECT_EQ(irv7nopt_RenameVirtRegInOperArg(op, op->argsList, group, single), 1);
    EXPECT_EQ(irv7n_GetOperandReg(op->argsList), single);
    irv7n_Reg_r pair = irv7nopt_AllocReg(ir_, kF, 8);
    EXPECT_EQ(irv7nopt_RenameVirtRegInOperRes(op, group, pair), 1);
    EXPECT_EQ(irv7nopt_GetRegNumber(irv7n_GetOperandReg(op->resultsList)), irv7nopt_GetRegNumber(pair) + 1);
    EXPECT_EQ(irv7nopt_IsRegFree(ir_, group), 1);
    ExpectSound();
    // Renaming to the register already there changes nothing.
    EXPECT_EQ(irv7nopt_RenameVirtRegInOperRes(op, pair, pair), 1);
    irv7n_Operand_r nv = VReg(4, kF);
    irv7nopt_ChangeOperRes(op, Temp(nv));
    EXPECT_EQ(Defs(nv), 1);
    EXPECT_EQ(irv7nopt_IsRegFree(ir_, pair), 1);
    ExpectSound();
}

} // namespace
