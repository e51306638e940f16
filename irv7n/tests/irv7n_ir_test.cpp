// Procedures' irv7n forms: creation and deletion through the pools, operations made, linked,
// walked and compared, and the operand tests on small operations.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "irv7n/irv7n_ir.h"

#include <cstring>

#include <gtest/gtest.h>

#include "irv7n/tests/irv7n_test_operand.h"

#include "irv7n/irv7n_init.h"
#include "irv7n/irv7n_layout.h"
#include "irv7n/irv7n_vso.h"
#include "wuq/wuq_module.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_operand.h"
#include "support/arith/const.h"
#include "target/mdes_opers.h"

namespace {

class Irv7nIRTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        irv7n_Init();
        ir_ = irv7n_CreateIR(2);
    }
    void TearDown() override { irv7n_DeleteIR(ir_); }

    static irv7n_Operand_r Opnd(unsigned type, unsigned format, int num = 0, unsigned patn = 0)
    {
        return irv7n_TestOperand(type, format, num, patn);
    }
    static irv7n_Operand_r Const(unsigned format, void* c)
    {
        irv7n_Operand_r a = Opnd(IRV7N_OPND_CONST, format);
        a.value.constant = c;
        return a;
    }
    irv7n_Oper_r* Op(irv7n_OperName_t name, std::initializer_list<irv7n_Operand_r> args = {},
                     const irv7n_Operand_r* pred = nullptr,
                     std::initializer_list<irv7n_Operand_r> res = {}, irv7n_Oper_r* after = nullptr)
    {
        return irv7n_NewOperInternal(ir_, name, args.begin(), (int)args.size(), pred, res.begin(),
                                     (int)res.size(), after);
    }
    irv7n_IR_r* R() { return irv7n_GetIRRec(ir_); }
    void* ir_ = nullptr;
};

TEST_F(Irv7nIRTest, FreshIRAndFreshOperand)
{
    EXPECT_EQ(R()->firstOper, nullptr);
    EXPECT_EQ(R()->resLastReg, -1);
    EXPECT_EQ(R()->nextIdentNum, 1);
    EXPECT_EQ(R()->lastVso, -1);
    EXPECT_EQ(R()->irFlags >> 29, 2u);
    EXPECT_EQ(R()->operandsPool->owner, ir_);
    EXPECT_EQ(R()->opersPool->owner, ir_);
    void* copy = irv7n_CreateIR(3);
    EXPECT_EQ(irv7n_GetIRRec(copy)->irFlags >> 29, 3u);
    irv7n_DeleteIR(copy);

    irv7n_Operand_r a;
    irv7n_InitStrOperand(&a);
    EXPECT_EQ(a.next, nullptr);
    EXPECT_EQ(irv7n_GetOperandType(&a), 0u);
    EXPECT_EQ((a.descr >> 10) & 255, 255u); // no inline-assembly parameter
    EXPECT_EQ((a.descr >> 3) & 127, 127u);  // no call position
    EXPECT_EQ(a.lit, 0u);
    EXPECT_EQ(a.cachedObj, -1);
}

TEST_F(Irv7nIRTest, OperationsAreMadeWithTheirOperandsAndNumbers)
{
    irv7n_Operand_r r1 = Opnd(IRV7N_OPND_VIRT_INT, 8, 1), r2 = Opnd(IRV7N_OPND_VIRT_INT, 8, 2);
    irv7n_Operand_r p = Opnd(IRV7N_OPND_CC, 18, 0, 0);
    r1.descr |= 1u << 31; // a data-flow flag the copy drops
    irv7n_Oper_r* begin = Op(IRV7N_OP_BEGPROC);
    begin->srcSeq = 42;
    EXPECT_EQ(R()->firstOper, begin);
    irv7n_Oper_r* add = Op(IRV7N_OP_ADDd, {r1, r2}, &p, {r1}, begin);
    EXPECT_EQ(R()->firstOper, begin);
    EXPECT_EQ(begin->next, add);
    EXPECT_EQ(add->prev, begin);
    EXPECT_EQ(add->srcSeq, 42u);
    EXPECT_EQ(add->identNum, 2);
    EXPECT_EQ(irv7n_GetOperName(add), IRV7N_OP_ADDd);
    EXPECT_EQ(irv7n_GetOperNumArgs(add), 3);
    EXPECT_TRUE(irv7n_IsOperGuarded(add));
    EXPECT_EQ(irv7n_GetOperPredctPos(add), 3);
    EXPECT_EQ(irv7n_GetOperArg(add, 0), irv7n_GetOperArg(add, 1));
    EXPECT_EQ(irv7n_GetOperArg(add, 2)->value.reg.regNum, 2);
    EXPECT_EQ(irv7n_GetOperandType(irv7n_GetOperArg(add, 3)), IRV7N_OPND_CC);
    EXPECT_EQ(add->argsList->descr >> 31, 0u);
    EXPECT_EQ(irv7n_GetEntryIR(add->argsList), ir_);
    EXPECT_EQ(irv7n_GetEntryIR(add), ir_);

    irv7n_Oper_r* plain = Op(IRV7N_OP_ADDs, {r1});
    EXPECT_EQ(plain->srcSeq, 0u);
    EXPECT_FALSE(irv7n_IsOperGuarded(plain));
    EXPECT_EQ(irv7n_GetOperPredctPos(plain), -1);

    // A predicate a result defines is taken when true.
    irv7n_Oper_r* cmp = Op(IRV7N_OP_CMPEs, {r1, r2}, nullptr, {p});
    EXPECT_EQ(irv7n_GetOperandPredctPatn(cmp->resultsList), 1u);

    irv7n_Oper_r* bare = Op(IRV7N_OP_NOP);
    irv7n_SetOperPredct(bare, &p);
    EXPECT_EQ(irv7n_GetOperNumArgs(bare), 1);
    EXPECT_EQ(irv7n_GetOperPredctPos(bare), 1);
    irv7n_SetOperPredct(plain, &p);
    EXPECT_EQ(irv7n_GetOperPredctPos(plain), 2);
    EXPECT_TRUE(irv7n_IsOperGuarded(plain));
}

TEST_F(Irv7nIRTest, LinkingInsertingAndNumbering)
{
    irv7n_Oper_r* a = Op(IRV7N_OP_NOP);
    irv7n_Oper_r* c = Op(IRV7N_OP_NOP);
    irv7n_LinkOpers(a, c);
    irv7n_Oper_r* b = Op(IRV7N_OP_NOP);
    irv7n_InsOper(b, c);
    EXPECT_EQ(a->next, b);
    EXPECT_EQ(b->prev, a);
    EXPECT_EQ(b->next, c);
    EXPECT_EQ(c->prev, b);

    R()->nextIdentNum = 10;
    EXPECT_EQ(irv7n_SetOperIdentNum(a, 100), 1);
    EXPECT_EQ(R()->nextIdentNum, 101);
    irv7n_SetOperIdentNum(b, 5);
    EXPECT_EQ(R()->nextIdentNum, 101);

    irv7n_IncIRLastTouch(ir_);
    irv7n_IncIRLastTouch(ir_);
    irv7n_TouchOper(c);
    EXPECT_EQ(irv7n_GetOperTouched(c), 2);

    EXPECT_FALSE(irv7n_IsAsmInlineOpersInIR(ir_));
    irv7n_SetOperIsFromAsmVolatile(a, 3, "");
    EXPECT_TRUE(irv7n_IsOperFromAsmVolatile(a));
    EXPECT_FALSE(irv7n_IsOperFromAsm(a));
    EXPECT_TRUE(irv7n_IsAsmInlineOpersInIR(ir_));

    irv7n_Oper_r* mova = Op(IRV7N_OP_MOVAD);
    mova->specAttrs[5] = (7ull << 49) | (33ull << 54);
    irv7n_SetOperMOVAAm(mova, 3);
    EXPECT_EQ(irv7n_GetOperMOVAAm(mova), 1u);
    EXPECT_EQ(irv7n_GetOperMOVAInd(mova), 7u);
    EXPECT_EQ(irv7n_GetOperMOVAAreaNum(mova), 33u);
    irv7n_CopyOperSpecificAttrs(mova, c, "");
    EXPECT_EQ(c->specAttrs[5], mova->specAttrs[5]);
}

TEST_F(Irv7nIRTest, BlockEntriesNeverReportAPredicate)
{
    irv7n_Operand_r p = Opnd(IRV7N_OPND_CC, 18);
    irv7n_Oper_r* enter = Op(IRV7N_OP_ENTER, {}, &p);
    EXPECT_FALSE(irv7n_IsOperGuarded(enter));
    EXPECT_EQ(irv7n_GetOperPredctPos(enter), -1);
}

TEST_F(Irv7nIRTest, RegisterEquality)
{
    struct {
        irv7n_Operand_r a, b;
        bool eq;
    } cases[] = {
        {Opnd(IRV7N_OPND_FLOAT, 8, 2), Opnd(IRV7N_OPND_FLOAT, 4, 3), true},
        {Opnd(IRV7N_OPND_FLOAT, 8, 2), Opnd(IRV7N_OPND_FLOAT, 4, 2), true},
        {Opnd(IRV7N_OPND_FLOAT, 8, 4), Opnd(IRV7N_OPND_FLOAT, 4, 3), false},
        {Opnd(IRV7N_OPND_FLOAT, 4, 3), Opnd(IRV7N_OPND_FLOAT, 8, 2), true},
        {Opnd(IRV7N_OPND_VIRT_INT, 8, 2), Opnd(IRV7N_OPND_VIRT_FLOAT, 8, 2), false},
        {Opnd(IRV7N_OPND_CC, 18, 1, 0), Opnd(IRV7N_OPND_CC, 4, 1, 1), true},
        {Opnd(IRV7N_OPND_EMPTY, 0), Opnd(IRV7N_OPND_EMPTY, 0), false},
    };
    for (auto& c : cases)
        EXPECT_EQ(irv7n_IsArgsEQ(&c.a, &c.b), c.eq)
            << irv7n_GetOperandType(&c.a) << " " << c.a.value.reg.regNum;
    irv7n_Operand_r p1 = Opnd(IRV7N_OPND_CC, 18, 1, 0), p2 = Opnd(IRV7N_OPND_CC, 18, 1, 1);
    EXPECT_TRUE(irv7n_IsArgsEQ(&p1, &p2));
    EXPECT_FALSE(irv7n_IsArgsIdentical(&p1, &p2));
    EXPECT_TRUE(irv7n_IsArgsIdentical(&p1, &p1));
    EXPECT_TRUE(irv7n_IsFormatsEquiv(10, 8));
    EXPECT_FALSE(irv7n_IsFormatsEquiv(10, 16));
}

TEST_F(Irv7nIRTest, ConstantEqualityAndZero)
{
    irv7n_Operand_r five4 = Const(4, const_MakeIntConst(64, 5));
    irv7n_Operand_r five8 = Const(8, const_MakeIntConst(64, 5));
    irv7n_Operand_r five8b = Const(8, const_MakeIntConst(64, 5));
    irv7n_Operand_r wide = Const(16, const_MakeIntConst(64, 5));
    irv7n_Operand_r wide2 = Const(16, const_MakeIntConst(64, 5));
    EXPECT_FALSE(irv7n_IsArgsEQ(&five4, &five8));
    EXPECT_TRUE(irv7n_IsArgsEQ(&five8, &five8b));
    EXPECT_FALSE(irv7n_IsArgsEQ(&wide, &wide2));
    EXPECT_TRUE(irv7n_IsArgsEQ(&wide, &wide));

    irv7n_Operand_r g0 = Opnd(IRV7N_OPND_GLOBAL, 8, 0);
    irv7n_Operand_r zero = Const(8, const_MakeIntConst(64, 0));
    irv7n_Operand_r fzero = Const(8, const_MakeFloatConstHost(64, 0));
    EXPECT_TRUE(irv7n_IsOperandZero(&g0));
    EXPECT_TRUE(irv7n_IsOperandZero(&zero));
    EXPECT_FALSE(irv7n_IsOperandZero(&fzero));
}

TEST_F(Irv7nIRTest, HashTableByOperand)
{
    void* tables[23];
    for (int i = 0; i < 23; i++)
        tables[i] = &tables[i];
    EXPECT_EQ(irv7n_GetHashTblByOperand(tables, 10, IRV7N_OPND_SYSTEM), nullptr);
    EXPECT_EQ(irv7n_GetHashTblByOperand(tables, 8, IRV7N_OPND_SYSTEM), tables[10]);
    EXPECT_EQ(irv7n_GetHashTblByOperand(tables, 1, IRV7N_OPND_VIRT_PRED), tables[15]);
    EXPECT_EQ(irv7n_GetHashTblByOperand(tables, 10, IRV7N_OPND_VIRT_FLOAT), tables[18]);
    EXPECT_EQ(irv7n_GetHashTblByOperand(tables, 16, IRV7N_OPND_FLOAT), tables[22]);
    EXPECT_EQ(irv7n_GetHashTblByOperand(tables, 2, IRV7N_OPND_VIRT_INT), nullptr);
    EXPECT_EQ(irv7n_GetHashTblByOperand(tables, 4, IRV7N_OPND_CC), nullptr);
}

TEST_F(Irv7nIRTest, MachineDescriptionQuestions)
{
    // CALL: one fixed argument; ADDs: a 13-bit immediate second argument, floating nothing;
    // FADDd: floating arguments and result.
    const mdes_OperOperandsDescr_r descrs[] = {
        {},
        {0, 1, 0, {}, {{0, 4, 0}}},
        {1, 2, 0, {0, 4, 0}, {{0, 4, 0}, {1u << 14, 4, 13}}},
        {1, 2, 0x16, {0, 8, 0}, {{0, 8, 0}, {0, 8, 0}}},
        {1, 1, 0, {0, 8, 0}, {{(1u << 14) | (1u << 16), 10, 0}}},
    };
    const mdes_OperOperandsDescr_r* saved = mdes_OperOperandsDescr;
    mdes_OperOperandsDescr = descrs;
    mdes_sparc_OperNameAttrTable[IRV7N_OP_CALL].operandsDescr = 1;
    mdes_sparc_OperNameAttrTable[IRV7N_OP_ADDs].operandsDescr = 2;
    mdes_sparc_OperNameAttrTable[IRV7N_OP_FADDd].operandsDescr = 3;
    mdes_sparc_OperNameAttrTable[IRV7N_OP_MOVx].operandsDescr = 4;

    irv7n_Operand_r r = Opnd(IRV7N_OPND_VIRT_INT, 4, 1), f = Opnd(IRV7N_OPND_VIRT_FLOAT, 8, 2);
    irv7n_Operand_r p = Opnd(IRV7N_OPND_CC, 18);
    irv7n_Oper_r* call = Op(IRV7N_OP_CALL, {r, r, r});
    irv7n_Oper_r* add = Op(IRV7N_OP_ADDs, {r, r}, &p, {r});
    irv7n_Oper_r* fadd = Op(IRV7N_OP_FADDd, {f, f}, nullptr, {f});
    EXPECT_EQ(irv7n_GetOperArgFormatByDescr(call, 1), 4u);
    EXPECT_EQ(irv7n_GetOperArgFormatByDescr(call, 3), 19u);
    EXPECT_EQ(irv7n_GetOperArgFormatByDescr(add, 3), 18u);
    EXPECT_EQ(irv7n_GetOperResFmt(fadd), 8u);
    EXPECT_TRUE(irv7n_IsOperArgFloat(fadd, fadd->resultsList));
    EXPECT_TRUE(irv7n_IsOperArgFloat(fadd, irv7n_GetOperArg(fadd, 2)));
    EXPECT_FALSE(irv7n_IsOperArgFloat(add, irv7n_GetOperArg(add, 1)));

    void* small = const_MakeIntConst(32, 4095);
    void* big = const_MakeIntConst(32, 4096);
    void* addr = const_MakeAddrConst(64, const_MakeIntConst(32, 7), const_MakeIntConst(64, 0),
                                     const_ADDR_BASE_CONST);
    EXPECT_TRUE(irv7n_IsOperandCanContainConstByName(IRV7N_OP_ADDs, 2, small));
    EXPECT_FALSE(irv7n_IsOperandCanContainConstByName(IRV7N_OP_ADDs, 2, big));
    EXPECT_FALSE(irv7n_IsOperandCanContainConstByName(IRV7N_OP_ADDs, 1, small));
    // Immediates but none of the address forms.
    EXPECT_FALSE(irv7n_IsOperandCanContainConstByName(IRV7N_OP_ADDs, 2, addr));
    EXPECT_FALSE(irv7n_IsOperandCanContainConstByName(IRV7N_OP_CALL, 2, small));
    EXPECT_FALSE(irv7n_IsOperandCanContainConstByName(IRV7N_OP_MOVx, 1, small)); // 80-bit
    EXPECT_TRUE(irv7n_IsOperandCanContainConst(add, irv7n_GetOperArg(add, 2), small));

    mdes_sparc_OperNameAttrTable[IRV7N_OP_CALL].operandsDescr = 0;
    mdes_sparc_OperNameAttrTable[IRV7N_OP_ADDs].operandsDescr = 0;
    mdes_sparc_OperNameAttrTable[IRV7N_OP_FADDd].operandsDescr = 0;
    mdes_sparc_OperNameAttrTable[IRV7N_OP_MOVx].operandsDescr = 0;
    mdes_OperOperandsDescr = saved;
}

TEST_F(Irv7nIRTest, MembershipAndFormatChanges)
{
    irv7n_Operand_r r = Opnd(IRV7N_OPND_VIRT_INT, 4, 1);
    irv7n_Oper_r* add = Op(IRV7N_OP_ADDs, {r, r}, nullptr, {r});
    EXPECT_TRUE(irv7n_IsArgOperArg(add, irv7n_GetOperArg(add, 2)));
    EXPECT_FALSE(irv7n_IsArgOperArg(add, add->resultsList));
    EXPECT_TRUE(irv7n_IsArgOperRes(add, add->resultsList));
    EXPECT_FALSE(irv7n_IsArgOperArg(add, &r)); // an equal operand is not a member

    irv7n_Operand_r* temp = (irv7n_Operand_r*)mem_NewEntry(irv7n_GetIrTempOperandsPool(ir_));
    *temp = r;
    irv7n_ChangeOperandFormat(temp, 8, 0);
    EXPECT_EQ(irv7n_GetOperandFormat(temp), 8u);
    irv7n_ChangeOperandFormat(add->resultsList, 16, 1);
    EXPECT_EQ(irv7n_GetOperandFormat(add->resultsList), 16u);
    irv7n_Operand_r* copy = irv7n_NewOperand(ir_, add->resultsList);
    EXPECT_EQ(copy->next, add->resultsList->next);
    EXPECT_EQ(irv7n_GetOperandReg(copy), (1ull << 32) | 1u);
}

} // namespace

namespace {

TEST_F(Irv7nIRTest, FrameRegistersStackObjectsAndProcedureValues)
{
    uint32_t summary[IRV7N_LP_WORDS] = {};
    irv7n_SetLayoutProcRegs(summary, 6, 6, 15);
    irv7n_SetIRLayoutProc(ir_, summary);
    irv7n_Operand_r fp = Opnd(IRV7N_OPND_IN_LOCAL, 8, 6), sp = Opnd(IRV7N_OPND_OUT, 8, 6);
    irv7n_Operand_r l7 = Opnd(IRV7N_OPND_IN_LOCAL, 8, 15), o6cc = Opnd(IRV7N_OPND_CC, 18, 6);
    irv7n_Oper_r* o = Op(IRV7N_OP_ADDd, {fp, sp, l7, o6cc});
    EXPECT_TRUE(irv7n_IsArgFPReg(irv7n_GetOperArg(o, 1)));
    EXPECT_FALSE(irv7n_IsArgSPReg(irv7n_GetOperArg(o, 1)));
    EXPECT_TRUE(irv7n_IsArgSPReg(irv7n_GetOperArg(o, 2)));
    EXPECT_TRUE(irv7n_IsArgFSPReg(irv7n_GetOperArg(o, 2)));
    EXPECT_TRUE(irv7n_IsArgGOTReg(irv7n_GetOperArg(o, 3)));
    EXPECT_FALSE(irv7n_IsArgFSPReg(irv7n_GetOperArg(o, 4))); // not a register type
    EXPECT_TRUE(irv7n_IsRegAddrFP(ir_, 6));

    int n = irv7n_CreateVSO(ir_, 8, 8, 0);
    irv7n_Operand_r lit = Opnd(IRV7N_OPND_LIT_ADDR, 17);
    irv7n_SetOperandLitKind(&lit, 5);
    lit.value.constant = const_MakeAddrConst(64, const_MakeIntConst(32, (uint64_t)irv7n_GetVSOSym(ir_, n)),
                                             const_MakeIntConst(64, 4), const_ADDR_BASE_CONST);
    irv7n_Oper_r* mov = Op(IRV7N_OP_MOVd, {lit});
    EXPECT_EQ(irv7n_GetOperandVSO(mov->argsList), n);
    EXPECT_TRUE(irv7n_IsOperandLitAddrVSO(mov->argsList));
    uint64_t addend = 0;
    EXPECT_EQ(irv7n_GetLitAddrSymAddend(mov->argsList, &addend), irv7n_GetVSOSym(ir_, n));
    EXPECT_EQ(addend, 4u);
    EXPECT_EQ(irv7n_GetConstAddrVSO(ir_, lit.value.constant, 0), -1);
    void* stray = const_MakeAddrConst(64, const_MakeIntConst(32, 999999), const_MakeIntConst(64, 0),
                                      const_ADDR_BASE_CONST);
    EXPECT_DEATH(irv7n_GetConstAddrVSO(ir_, stray, 5), "stack-object symbol not in its procedure");

    wuq_Proc_r proc;
    std::memset(&proc, 0, sizeof proc);
    proc.irv7n = ir_;
    EXPECT_EQ(irv7n_AllocProcRecovIndex(&proc), 0);
    EXPECT_EQ(irv7n_AllocProcRecovIndex(&proc), 1);
    irv7n_SetProcValNumRes(&proc, &proc);
    EXPECT_EQ(irv7n_GetProcValNumRes(&proc), &proc);
    void* table = irv7n_GetProcNumericTable(&proc);
    EXPECT_NE(table, nullptr);
    EXPECT_EQ(irv7n_GetProcNumericTable(&proc), table);

    irv7n_Operand_r code = Const(4, const_MakeIntConst(32, (4u << 18) | (21u << 27)));
    unsigned kind = 99, number = 99;
    irv7n_GetOperAAUReg(Op(IRV7N_OP_AAURRd, {code}), &kind, &number);
    EXPECT_EQ(kind, 4u);
    EXPECT_EQ(number, 21u);
    code = Const(4, const_MakeIntConst(32, (3u << 18) | (9u << 23)));
    irv7n_GetOperAAUReg(Op(IRV7N_OP_AAURRd, {code}), &kind, nullptr);
    EXPECT_EQ(kind, 3u);
    irv7n_GetOperAAUReg(Op(IRV7N_OP_AAURRd, {code}), nullptr, &number);
    EXPECT_EQ(number, 9u);
}

} // namespace
