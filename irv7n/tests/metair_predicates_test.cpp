// The meta IR's operation predicates give one answer for equivalent wuq and irv7n operations;
// where the levels differ on purpose, the differences are the documented ones.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "irv7n/tests/irv7nopt_fixture.h"

#include "irv7n/irv7n_classify.h"
#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7nopt_spaces.h"
#include "irv7n/metair_init.h"
#include "irv7n/metair_level.h"
#include "irv7n/metair_predicates.h"
#include "support/arith/const.h"
#include "support/arith/nv_real.h"
#include "support/list.h"
#include "wuq/wuq_oper.h"

namespace {

class MetaPredicatesTest : public OptFixture {
protected:
    void TearDown() override
    {
        metair_IRType = (vusko_IRType_t)4;
        OptFixture::TearDown();
    }
    // The answers of every predicate, as a string of digits, at the level current.
    static std::string Answers(const void* op)
    {
        std::string s;
        for (int (*f)(const void*) : {metair_IsOperFloatDiv, metair_IsOperControl, metair_IsOperIBranch,
                                      metair_IsOperStart, metair_IsOperCmpUnsigned, metair_IsOperDivModI,
                                      metair_IsOperDivIU})
            s += (char)('0' + f(op));
        return s;
    }
};

TEST_F(MetaPredicatesTest, EquivalentOperationsAnswerAlikeAtBothLevels)
{
    struct Case {
        wuq_OperName_t w;
        irv7n_OperName_t i;
        const char* answers; // float div, control, ibranch, start, unsigned cmp, div/mod, unsigned div
    };
    const Case cases[] = {
        {WUQ_OPER_ADD_I, IRV7N_OP_ADDs, "0000000"},   {WUQ_OPER_DIV_I, IRV7N_OP_SDIVs, "0000010"},
        {WUQ_OPER_DIV_U, IRV7N_OP_UDIVd, "0000011"},  {WUQ_OPER_MOD_U, IRV7N_OP_UMODX, "0000010"},
        {WUQ_OPER_ULT_I, IRV7N_OP_CMPBs, "0000100"},  {WUQ_OPER_ULE_I, IRV7N_OP_CMPBEd, "0000100"},
        {WUQ_OPER_START, IRV7N_OP_BEGPROC, "0101000"}, {WUQ_OPER_BRANCH, IRV7N_OP_BRANCH, "0100000"},
        {WUQ_OPER_STOP, IRV7N_OP_STOP, "0100000"},    {WUQ_OPER_END, IRV7N_OP_END, "0100000"},
    };
    for (const Case& c : cases) {
        wuq_Oper_r w = {};
        w.name = (uint8_t)c.w;
        irv7n_Oper_r* i = irv7nopt_MakeOper0(ir_, c.i, Last());
        metair_InitGlobIRType(VUSKO_IR_TYPE_WUQ);
        EXPECT_EQ(Answers(&w), c.answers) << wuq_GetOperNameText(c.w);
        metair_InitGlobIRType(VUSKO_IR_TYPE_IRV7N);
        EXPECT_EQ(Answers(i), c.answers) << irv7n_OperNameAttrTable[c.i].name;
    }
    // The levels differ where the IRs do: a float division counts as a division only at wuq,
    // a call as control only at irv7n, and only irv7n has a float division or IBRANCH.
    wuq_Oper_r divf = {}, call = {};
    divf.name = WUQ_OPER_DIV_F;
    call.name = WUQ_OPER_CALL;
    metair_InitGlobIRType(VUSKO_IR_TYPE_WUQ);
    EXPECT_EQ(Answers(&divf), "0000010");
    EXPECT_EQ(Answers(&call), "0000000");
    metair_InitGlobIRType(VUSKO_IR_TYPE_IRV7N);
    EXPECT_EQ(Answers(irv7nopt_MakeOper0(ir_, IRV7N_OP_FDIVd, Last())), "1000000");
    EXPECT_EQ(Answers(irv7nopt_MakeOper0(ir_, IRV7N_OP_CALL, Last())), "0100000");
    EXPECT_EQ(Answers(irv7nopt_MakeOper0(ir_, IRV7N_OP_IBRANCH, Last())), "0110000");
}

TEST_F(MetaPredicatesTest, ResultsDistancesAndPartnerArguments)
{
    metair_InitGlobIRType(VUSKO_IR_TYPE_IRV7N);
    irv7n_Oper_r* ld = Op(IRV7N_OP_LDD, {VReg(8), Const(0, 8)}, {Reg(IRV7N_OPND_OUT, 1, 8)});
    EXPECT_EQ(metair_GetUniDistance(ld, 24), 3);
    EXPECT_EQ(metair_IsOperDefBReg(ld), 1);
    EXPECT_EQ(metair_IsOperDefGlobReg(ld), 0);
    EXPECT_EQ(metair_IsOperResExt(ld), 1);
    EXPECT_EQ(metair_IsOperResSizeConst(ld), 1);
    irv7n_Oper_r* par = Op(IRV7N_OP_MOVs, {Const(1)}, {Reg(IRV7N_OPND_IN_LOCAL, 5, 4)});
    EXPECT_EQ(metair_IsOperDefPhysRegPar(par), 1);
    EXPECT_EQ(metair_GetCoArg(ld, ld->argsList), ld->argsList->next);
    EXPECT_EQ(metair_GetCoArg(ld, ld->argsList->next), ld->argsList);
    EXPECT_EQ(metair_GetCoArg(par, par->argsList), nullptr);
    EXPECT_EQ(metair_IsOperCanBeRmPredct(irv7nopt_MakeOper0(ir_, IRV7N_OP_FDTOIDtr, Last())), 0);
    EXPECT_EQ(metair_IsOperCanBeRmPredct(irv7nopt_MakeOper0(ir_, IRV7N_OP_LDW_TEST, Last())), 0);
    EXPECT_EQ(metair_IsOperCanBeRmPredct(ld), 1);
    metair_InitGlobIRType(VUSKO_IR_TYPE_WUQ);
    EXPECT_EQ(metair_GetUniDistance(ld, 24), 24);
    // An element distance of an operation that accesses nothing would divide by zero.
    metair_InitGlobIRType(VUSKO_IR_TYPE_IRV7N);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(metair_GetUniDistance(par, 8), "element distance of a non-memory op");
    EXPECT_DEATH(metair_IsOperConstIntegral(par), "class of an operation asked off wuq");
    metair_InitGlobIRType(VUSKO_IR_TYPE_WUQ);
    EXPECT_DEATH(metair_IsOperResExt(par), "needs the irv7n level");
}

TEST_F(MetaPredicatesTest, UtilitiesOverOperations)
{
    metair_InitGlobIRType(VUSKO_IR_TYPE_IRV7N);
    mdes_sparc_OperNameAttrTable[IRV7N_OP_PUTTAGd].operandsDescr = 2;
    irv7n_Operand_r r = VReg(8);
    irv7n_Oper_r* def = Op(IRV7N_OP_MOVd, {Const(1, 8)}, {r});
    irv7n_Oper_r* st = Op(IRV7N_OP_STW, {VReg(4), VReg(8), Const(0, 8)}, {});
    EXPECT_EQ(metair_GetOperResSize(st), 4u);
    EXPECT_EQ(metair_GetOperResSize(def), 8u);
    EXPECT_EQ(metair_GetOperResultExt(def), def->resultsList);
    EXPECT_EQ(metair_GetArgRegNumDefs(ir_, &r), 1);
    // The defect suppression copies the value through PUTTAGd, linked to its definition.
    irv7n_Oper_r* tag = (irv7n_Oper_r*)metair_SuppressResDefect(def, def);
    EXPECT_EQ(irv7n_GetOperName(tag), IRV7N_OP_PUTTAGd);
    EXPECT_EQ(irv7nopt_GetEdgeDefOper(irv7n_GetOperArg(tag, 1)), def);
    EXPECT_EQ(const_GetIntConstZExtValue(irv7n_GetOperArg(tag, 2)->value.constant), 0u);
    // A 64-bit floating result widens to 80 bits, with its counters.
    irv7n_Oper_r* fm = Op(IRV7N_OP_FMOVd, {Reg(IRV7N_OPND_FLOAT, 2, 8)}, {Reg(IRV7N_OPND_FLOAT, 4, 8)});
    EXPECT_EQ(metair_ExpandOperFPRes(fm), 1);
    EXPECT_EQ(irv7n_GetOperandFormat(fm->resultsList), 10u);
    EXPECT_EQ(metair_ExpandOperFPRes(fm), 0);
    // Moving after a position, and an argument replaced with its definition linked.
    metair_MoveOper(fm, def);
    EXPECT_EQ(def->next, fm);
    irv7n_Oper_r* add = Op(IRV7N_OP_ADDd, {VReg(8), Const(1, 8)}, {VReg(8)});
    metair_ChangeOperandToOperand(add, add->argsList, Temp(r), def);
    EXPECT_EQ(irv7nopt_GetEdgeDefOper(add->argsList), def);
    add->operFlags |= 1u << 18;
    irv7n_ResetOperModeCond(add);
    EXPECT_EQ(add->operFlags & (1u << 18), 0u);
    metair_RmOper(add);
    ExpectSound();
    metair_InitGlobIRType(VUSKO_IR_TYPE_WUQ);
    EXPECT_EQ(metair_SuppressResDefect(def, def), nullptr);
    EXPECT_EQ(metair_GetArgRegNumDefs(ir_, &r), -1);
    EXPECT_EQ(metair_ExpandOperFPRes(fm), 0);
}

TEST_F(MetaPredicatesTest, BlockEndsSystemRegistersAndOperandsReadOrWritten)
{
    metair_InitGlobIRType(VUSKO_IR_TYPE_IRV7N);
    irv7n_Oper_r* ret = irv7nopt_MakeOper0(ir_, IRV7N_OP_RETURN, Last());
    irv7n_Oper_r* end = irv7nopt_MakeOper0(ir_, IRV7N_OP_END, ret);
    irv7n_Oper_r* enter = irv7nopt_MakeOper0(ir_, IRV7N_OP_ENTER, end);
    irv7n_Oper_r* br = irv7nopt_MakeOper0(ir_, IRV7N_OP_BRANCH, enter);
    irv7n_Oper_r* end2 = irv7nopt_MakeOper0(ir_, IRV7N_OP_END, br);
    EXPECT_EQ(metair_IsOperUncondBranchUpgr(end), 1);
    EXPECT_EQ(metair_IsOperUncondBranchUpgr(enter), 0);
    EXPECT_EQ(metair_IsOperUncondBranchUpgr(end2), 0);
    irv7n_Operand_r v = VReg(4);
    irv7n_Oper_r* mov = Op(IRV7N_OP_MOVs, {Reg(IRV7N_OPND_IN_LOCAL, 2, 4)}, {v});
    EXPECT_EQ(metair_IsOperDefineArg(mov, &v), 1);
    EXPECT_EQ(metair_IsOperReadArg(mov, &v), 0);
    irv7n_Operand_r l2 = Reg(IRV7N_OPND_IN_LOCAL, 2, 4);
    EXPECT_EQ(metair_IsOperReadArg(mov, &l2), 1);
    irv7n_Operand_r fsr = Reg(IRV7N_OPND_SYSTEM, 4, 4), y = Reg(IRV7N_OPND_SYSTEM, 0, 4);
    EXPECT_EQ(irv7n_IsOperandSysFloat(&fsr), 1);
    EXPECT_EQ(irv7n_IsOperandSysFloat(&y), 0);
    metair_SetOperRecovIndex(mov, 7);
    EXPECT_EQ(metair_GetOperRecovIndex(mov), 7);
    metair_SetOperAsmInlineFlag(mov, 1);
    EXPECT_EQ(metair_GetOperAsmInlineFlag(mov), 1);
    metair_InitGlobIRType(VUSKO_IR_TYPE_WUQ);
    EXPECT_EQ(metair_GetOperRecovIndex(mov), -1);
    EXPECT_EQ(metair_GetOperAsmInlineFlag(mov), 0);
    wuq_Oper_r w = {};
    w.name = WUQ_OPER_RET;
    EXPECT_EQ(metair_IsOperUncondBranchUpgr(&w), 1);
    ExpectSound();
}

TEST_F(MetaPredicatesTest, UsersInOtherFormatsSingleDefinitionsAndArrayUnitRegisters)
{
    metair_InitGlobIRType(VUSKO_IR_TYPE_IRV7N);
    irv7n_Operand_r r = VReg(8), q = VReg(8);
    irv7n_Oper_r* def = Op(IRV7N_OP_MOVd, {Const(1, 8)}, {r});
    irv7n_Oper_r* add = Op(IRV7N_OP_ADDd, {r, Const(1, 8)}, {VReg(8)});
    irv7nopt_MakeDepDF(def, add, 1);
    EXPECT_EQ(metair_IsOperResMultiFmtUse(def), 0);
    EXPECT_EQ(metair_IsOperResRegHasOneDef(def), 1);
    irv7n_Oper_r* getf = Op(IRV7N_OP_GETFMT, {r}, {VReg(4)});
    irv7nopt_MakeDepDF(def, getf, 1);
    EXPECT_EQ(metair_IsOperResMultiFmtUse(def), 1);
    // A second definition: one only counts when the result's first user is GETFMT.
    irv7n_Operand_r p = VReg(8);
    irv7n_Oper_r* pdef = Op(IRV7N_OP_MOVd, {Const(1, 8)}, {p});
    Op(IRV7N_OP_MOVd, {Const(2, 8)}, {p});
    irv7nopt_MakeDepDF(pdef, Op(IRV7N_OP_ADDd, {p, Const(1, 8)}, {VReg(8)}), 1);
    EXPECT_EQ(metair_IsOperResRegHasOneDef(pdef), 0);
    irv7n_Oper_r* qdef = Op(IRV7N_OP_MOVd, {Const(1, 8)}, {q});
    Op(IRV7N_OP_MOVd, {Const(2, 8)}, {q});
    EXPECT_EQ(metair_IsOperResRegHasOneDef(qdef), 0);
    irv7nopt_MakeDepDF(qdef, Op(IRV7N_OP_GETFMT, {q}, {VReg(4)}), 1);
    EXPECT_EQ(metair_IsOperResRegHasOneDef(qdef), 1);
    // The array-unit register's type sits in bits 18 to 22 of the encoded constant.
    EXPECT_EQ(metair_IsAAURWOperBFDef(Op(IRV7N_OP_MOVs, {Const(12u << 18)}, {VReg(4)})), 1);
    EXPECT_EQ(metair_IsAAURWOperBFDef(Op(IRV7N_OP_MOVs, {Const(5u << 18)}, {VReg(4)})), 0);
    EXPECT_EQ(metair_IsAAURWOperBFDef(add), 0);
    // Floating arithmetic as the description marks it (the float move's description marks it).
    EXPECT_EQ(metair_IsOperUseFPFRArith(add), 0);
    irv7n_Oper_r* fmov = Op(IRV7N_OP_FMOVd, {VReg(8, IRV7N_OPND_VIRT_FLOAT)}, {VReg(8, IRV7N_OPND_VIRT_FLOAT)});
    EXPECT_EQ(metair_IsOperUseFPFRArith(fmov), 1);
    ExpectSound();
    metair_InitGlobIRType(VUSKO_IR_TYPE_WUQ);
    wuq_Oper_r w = {};
    EXPECT_EQ(metair_IsOperResMultiFmtUse(&w), 0);
    EXPECT_EQ(metair_IsOperResRegHasOneDef(&w), 0);
    EXPECT_EQ(metair_IsAAURWOperBFDef(&w), 0);
    EXPECT_EQ(metair_IsOperUseFPFRArith(&w), 0);
}

} // namespace

namespace {

class MetaReproducibleTest : public OptFixture {
protected:
    void TearDown() override
    {
        metair_IRType = (vusko_IRType_t)4;
        OptFixture::TearDown();
    }
};

// Which operations may be executed again with the same effect, and the setters and list
// utilities of the meta level.
TEST_F(MetaReproducibleTest, RepeatableOperationsSettersAndLists)
{
    metair_InitGlobIRType(VUSKO_IR_TYPE_IRV7N);
    struct Case {
        irv7n_OperName_t name;
        bool isVolatile;
        int want;
    };
    const Case cases[] = {
        {IRV7N_OP_ADDs, false, 1}, {IRV7N_OP_BRANCH, false, 1}, {IRV7N_OP_CTPD, false, 1},
        {IRV7N_OP_LDW, false, 1},  {IRV7N_OP_LDW, true, 0},     {IRV7N_OP_LDRD, false, 0},
        {IRV7N_OP_STW, false, 1},  {IRV7N_OP_STW, true, 0},     {IRV7N_OP_STRQP, false, 0},
        {IRV7N_OP_CALL, false, 0},
    };
    for (const Case& c : cases) {
        irv7n_Oper_r* op = irv7nopt_MakeOper0(ir_, c.name, Last());
        if (c.isVolatile) irv7n_SetOperVolatileAccess(op, true);
        EXPECT_EQ(metair_IsOperReproducible(op), c.want) << irv7n_OperNameAttrTable[c.name].name << c.isVolatile;
    }
    // The recovery node lives with the access; analysis records with the operation of the level.
    irv7n_Oper_r* ld = irv7nopt_MakeOper0(ir_, IRV7N_OP_LDW, Last());
    int node, ipa, dfa;
    EXPECT_EQ(metair_GetOperRecovNode(ld), nullptr);
    metair_SetOperRecovNode(ld, &node);
    EXPECT_EQ(metair_GetOperRecovNode(ld), &node);
    EXPECT_EQ(irv7nopt_GetOperObj(ld), nullptr);
    metair_SetOperIPARes(ld, &ipa);
    metair_SetOperDFARes(ld, &dfa);
    EXPECT_EQ(ld->ipaRes, &ipa);
    EXPECT_EQ(ld->dfaRes, &dfa);
    wuq_Oper_r w = {};
    metair_InitGlobIRType(VUSKO_IR_TYPE_WUQ);
    EXPECT_EQ(metair_GetOperRecovNode(&w), nullptr);
    metair_SetOperIPARes(&w, &ipa);
    metair_SetOperDFARes(&w, &dfa);
    EXPECT_EQ(w.analysis_result, &ipa);
    EXPECT_EQ(w.dataflow_result, &dfa);
    metair_InitGlobIRType(VUSKO_IR_TYPE_IRV7N);

    // A list loses the units of marked operations, the first included.
    irv7n_Oper_r* x[4];
    for (irv7n_Oper_r*& o : x)
        o = irv7nopt_MakeOper0(ir_, IRV7N_OP_NOP, Last());
    list_Unit_r* marked = nullptr;
    for (int i : {0, 2})
        marked = list_InsRef(marked, x[i]);
    list_Unit_r* all = nullptr;
    for (int i = 3; i >= 0; i--)
        all = list_InsRef(all, x[i]);
    unsigned m = irv7nopt_NewMarker(ir_);
    metair_MarkOpersList(marked, m);
    all = metair_DeleteMarkedOpersFromList(all, m);
    std::string left;
    for (list_Unit_r* u = list_First(all); u != nullptr; u = u->next)
        left += std::to_string(list_GetRef(u) == x[1] ? 1 : list_GetRef(u) == x[3] ? 3 : 9);
    EXPECT_EQ(left, "13");
    irv7nopt_FreeMarker(m, ir_);
    list_DeleteDir(list_First(all), 0);
    list_DeleteDir(list_First(marked), 0);
}

// A transfer retargeted names the target by its identifying number in a literal of kind 2 of the
// old constant's size.
TEST_F(MetaReproducibleTest, TransfersTakeTheirTargetsNumber)
{
    metair_InitGlobIRType(VUSKO_IR_TYPE_IRV7N);
    irv7n_Oper_r* target = irv7nopt_MakeOper0(ir_, IRV7N_OP_ENTER, Last());
    irv7n_Oper_r* ctp = Op(IRV7N_OP_CTPD, {Const(5)}, {});
    metair_ChangeCTOperTargetOper(ctp, target);
    irv7n_Operand_r* a = ctp->argsList;
    EXPECT_EQ(irv7n_GetOperandType(a), IRV7N_OPND_LIT_ADDR);
    EXPECT_EQ(irv7n_GetOperandLitKind(a), 2u);
    EXPECT_EQ(const_GetSize(a->value.constant), 32u);
    EXPECT_EQ(const_GetIntConstSExtValue(a->value.constant), target->identNum);
    // At wuq the number is the wuq operation's.
    metair_InitGlobIRType(VUSKO_IR_TYPE_WUQ);
    wuq_Oper_r w = {};
    w.ident_num = 77;
    metair_ChangeCTOperTargetOper(ctp, &w);
    EXPECT_EQ(const_GetIntConstSExtValue(ctp->argsList->value.constant), 77);
}

// Integer constants as value records: their own size, zero-extended to a wider argument; other
// constants give none.
TEST_F(MetaReproducibleTest, ConstantArgumentsAsValues)
{
    metair_InitGlobIRType(VUSKO_IR_TYPE_IRV7N);
    mem_Pool_r* tables = nv_NewTablePool();
    nv_Table_r* pool = nv_NewTable(tables);
    struct Case {
        unsigned bits, format;
        uint64_t v;
        int len;
    };
    const Case cases[] = {{32, 4, 0xFFFFFFFFu, 4}, {32, 8, 0xFFFFFFFFu, 8}, {64, 8, 1ull << 40, 8}};
    for (const Case& c : cases) {
        irv7n_Operand_r a = Const(c.v, c.format);
        a.value.constant = const_MakeIntConst(c.bits, c.v);
        void* value = metair_GetArgNumericValue(pool, &a);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(nv_GetLen(value), c.len);
    }
    irv7n_Operand_r reg = VReg(4);
    EXPECT_EQ(metair_GetArgNumericValue(pool, &reg), nullptr);
    nv_DeleteTable(pool);
    nv_DeleteTablePool(tables);
}

} // namespace
