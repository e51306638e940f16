// Operation utilities: load/store pairs and names by size and form, offsets of two accesses,
// additional operands dropped and copied, data-flow uses moved, and the small predicates.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "irv7n/tests/irv7nopt_fixture.h"

#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7nopt_utils.h"

namespace {

using OptUtilsTest = OptFixture;

TEST_F(OptUtilsTest, PairsAndNamesBySizeAndForm)
{
    EXPECT_EQ(irv7nopt_GetContextOperNamePair(IRV7N_OP_LDW), (unsigned)IRV7N_OP_STW);
    EXPECT_EQ(irv7nopt_GetContextOperNamePair(IRV7N_OP_STW), (unsigned)IRV7N_OP_LDW);
    EXPECT_EQ(irv7nopt_GetContextOperNamePair(IRV7N_OP_STAPQP), (unsigned)IRV7N_OP_LDAPQP);
    EXPECT_EQ(irv7nopt_GetContextOperNamePair(IRV7N_OP_ADDs), 0u);
    struct Case {
        unsigned bits, form, isFloat, load, store;
    };
    const Case cases[] = {
        {8, 32, 0, IRV7N_OP_LDGDB, IRV7N_OP_STGDB},   {16, 64, 0, IRV7N_OP_LDH, IRV7N_OP_STH},
        {32, 64, 1, IRV7N_OP_FLDW, IRV7N_OP_FSTW},    {64, 32, 1, IRV7N_OP_FLDGDD, IRV7N_OP_FSTGDD},
        {80, 32, 0, IRV7N_OP_LDGDX, IRV7N_OP_STGDX},  {80, 64, 0, IRV7N_OP_FLDQ, IRV7N_OP_FSTQ},
        {128, 64, 0, IRV7N_OP_FLDQ, IRV7N_OP_STQ},    {128, 64, 1, IRV7N_OP_FLDQ, IRV7N_OP_FSTQ},
        {128, 128, 0, IRV7N_OP_LDAPQ, IRV7N_OP_STAPQ}, {32, 128, 1, IRV7N_OP_LDAPW, IRV7N_OP_STAPW},
    };
    for (const Case& c : cases) {
        unsigned sign = 9;
        EXPECT_EQ(irv7nopt_GetOperLoadNameBySize(c.bits, 1, &sign, c.form, c.isFloat), c.load) << c.bits << "/" << c.form;
        EXPECT_EQ(sign, c.bits <= 16 ? 1u : 0u);
        EXPECT_EQ(irv7nopt_GetOperStoreNameBySize(c.bits, c.form, c.isFloat), c.store) << c.bits << "/" << c.form;
    }
    EXPECT_EQ(irv7nopt_GetOperStoreNameBySize(24, 64, 0), 0u);
    EXPECT_DEATH(irv7nopt_GetOperStoreNameBySize(80, 128, 0), "no 80-bit store");
    EXPECT_DEATH(irv7nopt_GetOperLoadNameBySize(24, 0, nullptr, 64, 0), "no load of that size");
    EXPECT_DEATH(irv7nopt_GetOperStoreNameBySize(8, 16, 0), "address form other than");
    EXPECT_EQ(irv7nopt_GetOperArrayLoadNameBySize(64), (unsigned)IRV7N_OP_LDAAD);
    EXPECT_EQ(irv7nopt_GetOperSTAANameByFmt(16), (unsigned)IRV7N_OP_STAAQ);
    EXPECT_EQ(irv7nopt_GetOperSTAANameByFmt(10), 0u);
#ifdef VYQ_FRIMO32
    EXPECT_EQ(irv7nopt_GetLoadNameBySizeSimple(128, 10), (unsigned)IRV7N_OP_LDGDQP);
    EXPECT_EQ(irv7nopt_GetLoadNameBySizeSimple(32, 4), (unsigned)IRV7N_OP_LDGDW);
#else
    EXPECT_EQ(irv7nopt_GetLoadNameBySizeSimple(128, 10), (unsigned)IRV7N_OP_FLDQ);
    EXPECT_EQ(irv7nopt_GetLoadNameBySizeSimple(32, 4), (unsigned)IRV7N_OP_LDW);
#endif
}

TEST_F(OptUtilsTest, TheArgumentThatDiffersIsTheOffset)
{
    irv7n_Operand_r base = VReg(8), other = VReg(8);
    irv7n_Oper_r* a = Op(IRV7N_OP_LDD, {base, Const(8, 8)}, {VReg(8)});
    irv7n_Oper_r* b = Op(IRV7N_OP_LDD, {other, Const(8, 8)}, {VReg(8)});
    irv7n_Oper_r* c = Op(IRV7N_OP_LDD, {base, Const(16, 8)}, {VReg(8)});
    EXPECT_EQ(irv7nopt_GetOperOffsetArgNum(a, b), 0);
    EXPECT_EQ(irv7nopt_GetOperOffsetArgNum(a, c), 1);
    EXPECT_EQ(irv7nopt_GetOperOffsetArgNum(a, a), 0);
    EXPECT_EQ(irv7nopt_GetLdStOperNameNumAddrArgs(IRV7N_OP_LDAAD), 0);
}

TEST_F(OptUtilsTest, AdditionalOperandsDroppedAndCopiedWithTheirMarks)
{
    irv7n_Oper_r* call = irv7nopt_MakeOper0(ir_, IRV7N_OP_CALL, Last());
    irv7n_Operand_r v = VReg(8), w = VReg(8);
    irv7n_Operand_r* rw = irv7n_NewOperand(ir_, &v);
    irv7n_Operand_r* r = irv7n_NewOperand(ir_, &w);
    rw->next = r->next = nullptr;
    irv7n_AddArgResToOperAddOpnds(call, rw, 1, 1);
    irv7n_AddArgResToOperAddOpnds(call, r, 1, 0);
    irv7n_Oper_r* copy = irv7nopt_MakeOper0(ir_, IRV7N_OP_CALL, Last());
    irv7nopt_CopyOperAddOperandsList(call, copy);
    EXPECT_EQ(Uses(v), 2);
    EXPECT_EQ(Defs(v), 2);
    EXPECT_EQ(Uses(w), 2);
    EXPECT_EQ(irv7nopt_IsOperArgReadWrite(copy, irv7nopt_GetOperArg(copy, 1)), 1);
    ExpectSound();
    RecordAll();
    irv7nopt_DeleteOper(copy);
    EXPECT_EQ(Types(), "0");
    EXPECT_EQ(Uses(v), 1);
    ExpectSound();
}

TEST_F(OptUtilsTest, DataFlowUsesMoveToAnotherDefinition)
{
    irv7n_Operand_r v = VReg(4), w = VReg(4);
    irv7n_Oper_r* d1 = Op(IRV7N_OP_MOVs, {Const(1)}, {v});
    irv7n_Oper_r* d2 = Op(IRV7N_OP_MOVs, {Const(2)}, {w});
    irv7n_Oper_r* u1 = Op(IRV7N_OP_ADDs, {v, v}, {VReg(4)});
    irv7nopt_MakeDepDF(d1, u1, 1);
    irv7nopt_MakeDepDF(d1, u1, 2);
    EXPECT_EQ(irv7nopt_GetOperResUsesCount(d1, d1->resultsList), 2);
    irv7nopt_MoveOperDFSuccs(d1, d2);
    EXPECT_EQ(irv7nopt_GetOperDFSuccsNum(d1), 0);
    EXPECT_EQ(irv7nopt_GetOperDFSuccsNum(d2), 2);
    for (irv7n_Operand_r* a = u1->argsList; a != nullptr; a = a->next)
        EXPECT_EQ(irv7n_GetOperandReg(a), irv7n_GetOperandReg(&w));
    EXPECT_EQ(irv7nopt_IsRegFree(ir_, irv7n_GetOperandReg(&v)), 0); // d1 still defines it
    ExpectSound();
}

TEST_F(OptUtilsTest, PredicatesOnSingleOperations)
{
    irv7n_Operand_r v = VReg(4);
    irv7n_Oper_r* t = Op(IRV7N_OP_CMPEs, {v, v}, {VReg(4, IRV7N_OPND_VIRT_PRED)});
    irv7n_Oper_r* f = Op(IRV7N_OP_CMPEs, {v, VReg(4)}, {VReg(4, IRV7N_OPND_VIRT_PRED)});
    irv7n_Oper_r* z = Op(IRV7N_OP_CMPEQs, {Const(0), Const(1)}, {VReg(4, IRV7N_OPND_VIRT_PRED)});
    EXPECT_EQ(irv7nopt_IsOperResTruePredct(t), 1);
    EXPECT_EQ(irv7nopt_IsOperResTruePredct(f), 0);
    EXPECT_EQ(irv7nopt_IsOperResFalsePredct(z), 1);
    EXPECT_EQ(irv7nopt_IsOperResTruePredct(z), 0);
    irv7n_Oper_r* hi = Op(IRV7N_OP_SHRd, {VReg(8), Const(32, 8)}, {VReg(8)});
    irv7n_Operand_r* arg = nullptr;
    EXPECT_EQ(irv7nopt_IsOperReadRegHiPart(hi, &arg), 1);
    EXPECT_EQ(arg, hi->argsList);
    irv7n_Oper_r* join = Op(IRV7N_OP_INSFd, {VReg(8), Const(59424, 8), VReg(8)}, {VReg(8)});
    irv7n_Operand_r *j1 = nullptr, *j2 = nullptr;
    EXPECT_EQ(irv7nopt_IsOperJoinRegs(join, &j1, &j2), 1);
    EXPECT_EQ(j2, irv7n_GetOperArg(join, 3));
    EXPECT_EQ(irv7nopt_IsOperAboveOper(t, z), 1);
    EXPECT_EQ(irv7nopt_IsOperAboveOper(z, t), 0);
    EXPECT_EQ(irv7nopt_IsDataFlowOperCauseIntException(t), 0);
}

} // namespace

namespace {

TEST_F(OptUtilsTest, TranslatedOperationsTakeTheDescribedFormats)
{
    irv7n_Operand_r v = VReg(8), r = VReg(8);
    irv7n_Operand_r narrow = v;
    irv7n_SetOperandFormat(&narrow, 4);
    irv7n_SetOperandFormat(&r, 4);
    irv7n_Oper_r* add = Op(IRV7N_OP_ADDd, {narrow, Const(0xFFFFFFFFu)}, {r});
    irv7nopt_PrepareIRV7NOperForIRV7NOPT(add);
    EXPECT_EQ(irv7n_GetOperandFormat(add->argsList), 8u);
    irv7n_Operand_r* k = irv7n_GetOperArg(add, 2);
    EXPECT_EQ(irv7n_GetOperandFormat(k), 8u);
    EXPECT_EQ(const_GetSize(k->value.constant), 64u);
    EXPECT_EQ(const_GetIntConstSExtValue(k->value.constant), -1); // a plain constant is sign-extended
    EXPECT_EQ(irv7n_GetOperandFormat(add->resultsList), 8u);
    ExpectSound();
}

TEST_F(OptUtilsTest, ArgumentListsPositionsAndBranchLabels)
{
    irv7n_Oper_r* call = irv7nopt_MakeOper0(ir_, IRV7N_OP_CALL, Last());
    irv7n_Operand_r v = VReg(8);
    irv7n_Operand_r* add = irv7n_NewOperand(ir_, &v);
    add->next = nullptr;
    irv7n_AddArgResToOperAddOpnds(call, add, 1, 0);
    EXPECT_EQ(irv7nopt_GetOperArgNum(call, add), 1);
    list_Unit_r* args = irv7nopt_GetOperArgsList(call);
    EXPECT_EQ(list_GetRef(list_First(args)), add);
    list_DeleteDir(args, 0);
    irv7n_Oper_r* br = Op(IRV7N_OP_BRANCH, {Const(0, 8)}, {});
    irv7nopt_SetOperBranchLabel(ir_, br, 77);
    EXPECT_EQ(irv7n_GetOperandType(br->argsList), (unsigned)IRV7N_OPND_LIT_ADDR);
    EXPECT_EQ(irv7n_GetOperandLitKind(br->argsList), 2u);
    EXPECT_EQ(const_GetIntConstZExtValue(br->argsList->value.constant), 77u);
    irv7n_Oper_r* ld = Op(IRV7N_OP_LDD, {VReg(8), Const(0, 8)}, {VReg(8)});
    int var = 0, known = 9, offset = 0;
    irv7nopt_SetOperObj(ld, &var);
    EXPECT_EQ(irv7nopt_FindOperIndirAccessObj(ld, &known, &offset), &var);
    EXPECT_EQ(known, 0);
    irv7nopt_SetOperObjOffset(ld, 24);
    irv7nopt_FindOperIndirAccessObj(ld, &known, &offset);
    EXPECT_EQ(known, 1);
    EXPECT_EQ(offset, 24);
    EXPECT_EQ(irv7nopt_IsOperCallNoReturn(call), 0);
    ExpectSound();
}

} // namespace
