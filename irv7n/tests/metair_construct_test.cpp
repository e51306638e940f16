// The meta IR's level and constructors: each request builds the operations of the optimiser's
// constructor it wraps, names chosen by class and format; wrong levels and kinds end the run.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "irv7n/tests/irv7nopt_fixture.h"

#include <functional>

#include "irv7n/metair_construct.h"
#include "irv7n/metair_init.h"
#include "irv7n/metair_level.h"
#include "irv7n/metair_opernames.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_context.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_oper.h"

namespace {

class MetaConstructTest : public OptFixture {
protected:
    void SetUp() override
    {
        OptFixture::SetUp();
        // The fixture's descriptions and, for the names the requests build, one of them: 1 binary
        // 32-bit, 2 binary 64-bit, 3 and 4 one argument, 5 compare, 7 no result, 10 predicate
        // move, 11 a three-argument select.
        static mdes_OperOperandsDescr_r d[12];
        std::memcpy(d, mdes_OperOperandsDescr, 11 * sizeof d[0]);
        d[11] = {1, 3, 0, {kRegs, 8, 0}, {{kRegs, 8, 0}, {kRegs, 8, 0}, {kPred, 18, 0}, {}}, kRegs};
        mdes_OperOperandsDescr = d;
        auto set = [](unsigned descr, std::initializer_list<irv7n_OperName_t> names) {
            for (irv7n_OperName_t n : names)
                mdes_sparc_OperNameAttrTable[n].operandsDescr = descr;
        };
        using enum irv7n_OperName_t;
        set(1, {IRV7N_OP_SDIVs, IRV7N_OP_UDIVs, IRV7N_OP_SHRs, IRV7N_OP_ORs, IRV7N_OP_ANDs, IRV7N_OP_FSUBs,
                IRV7N_OP_FMINs, IRV7N_OP_INSFCHECKs});
        set(2, {IRV7N_OP_MULd, IRV7N_OP_SDIVd, IRV7N_OP_UDIVd, IRV7N_OP_SARd, IRV7N_OP_ORd, IRV7N_OP_FADDd,
                IRV7N_OP_FDIVd, IRV7N_OP_FMAXd, IRV7N_OP_SXT});
        set(3, {IRV7N_OP_RRs, IRV7N_OP_ISETFs, IRV7N_OP_FDTOIStr});
        set(4, {IRV7N_OP_RWd, IRV7N_OP_ISETFd, IRV7N_OP_IDTOFD, IRV7N_OP_ISTOFD});
        set(5, {IRV7N_OP_CMPLd, IRV7N_OP_CMPLEs, IRV7N_OP_CMPBEd, IRV7N_OP_FCMPLEdb, IRV7N_OP_CMPBs,
                IRV7N_OP_FCMPLTsb, IRV7N_OP_CLPAND, IRV7N_OP_CMPEQs});
        set(7, {IRV7N_OP_SETWD});
        set(10, {IRV7N_OP_MLP});
        set(11, {IRV7N_OP_MERGEd});
        wuq_Init();
        metair_InitGlobIRType(VUSKO_IR_TYPE_IRV7N);
    }
    void TearDown() override
    {
        metair_IRType = (vusko_IRType_t)4;
        OptFixture::TearDown();
    }
    // The names of the operations after base_, in chain order.
    std::string Names()
    {
        std::string s;
        for (irv7n_Oper_r* o = base_->next; o != nullptr; o = o->next)
            s += std::string(s.empty() ? "" : " ") + irv7n_OperNameAttrTable[irv7n_GetOperName(o)].name;
        return s;
    }
    void Clear()
    {
        while (base_->next != nullptr)
            irv7nopt_DeleteOper(base_->next);
    }
    // Defines the virtual registers of the operands so that they stay in use between requests.
    void Anchor(std::initializer_list<irv7n_Operand_r> regs)
    {
        for (const irv7n_Operand_r& r : regs) {
            if (irv7n_GetOperandType(&r) == IRV7N_OPND_VIRT_PRED) Op(IRV7N_OP_MOVP, {r}, {r});
            else if (irv7n_GetOperandFormat(&r) == 8) Op(IRV7N_OP_MOVd, {Const(0, 8)}, {r});
            else Op(IRV7N_OP_MOVs, {Const(0)}, {r});
        }
        base_ = Last();
    }
    irv7n_Oper_r* base_ = nullptr;
};

TEST_F(MetaConstructTest, RequestsBuildTheWrappedOperations)
{
    irv7n_Operand_r i4 = VReg(4), j4 = VReg(4), i8 = VReg(8), j8 = VReg(8), c1 = VReg(4);
    c1.descr = (c1.descr & ~(255u << 18)) | (2u << 18); // a 16-bit value: "at most 4" is narrow
    irv7n_Operand_r f4 = Reg(IRV7N_OPND_FLOAT, 2, 4), g4 = Reg(IRV7N_OPND_FLOAT, 3, 4);
    irv7n_Operand_r f8 = Reg(IRV7N_OPND_FLOAT, 4, 8), g8 = Reg(IRV7N_OPND_FLOAT, 6, 8);
    irv7n_Operand_r p = VReg(4, IRV7N_OPND_VIRT_PRED), q = VReg(4, IRV7N_OPND_VIRT_PRED);
    Anchor({i4, j4, i8, j8, c1, p, q});
    auto T = [this](const irv7n_Operand_r& a) { return Temp(a); };
    struct Case {
        const char* what;
        std::function<irv7n_Oper_r*()> make;
        const char* names;
    };
    const Case cases[] = {
        {"add int 4", [&] { return metair_MakeOperAdd(T(i4), nullptr, T(j4), nullptr, wuq_SInt32Class, nullptr, base_); }, "ADDs"},
        {"add ptr 8", [&] { return metair_MakeOperAdd(T(i8), nullptr, T(j8), nullptr, wuq_VoidPtrClass, nullptr, base_); }, "ADDd"},
        {"add int 2", [&] { return metair_MakeOperAdd(T(c1), nullptr, T(j4), nullptr, wuq_SInt16Class, nullptr, base_); }, "ADDs"},
        {"add float 8", [&] { return metair_MakeOperAdd(T(f8), nullptr, T(g8), nullptr, wuq_Float64Class, nullptr, base_); }, "FADDd"},
        {"sub int 2", [&] { return metair_MakeOperSub(T(c1), nullptr, T(j4), nullptr, wuq_SInt16Class, nullptr, base_); }, "SUBd"},
        {"sub float 4", [&] { return metair_MakeOperSub(T(f4), nullptr, T(g4), nullptr, wuq_Float32Class, nullptr, base_); }, "FSUBs"},
        {"mul int 8", [&] { return metair_MakeOperMul(T(i8), nullptr, T(j8), nullptr, wuq_SInt64Class, nullptr, base_); }, "MULd"},
        {"div signed", [&] { return metair_MakeOperDiv(T(i4), nullptr, T(j4), nullptr, wuq_SInt32Class, nullptr, base_); }, "SDIVs"},
        {"div unsigned", [&] { return metair_MakeOperDiv(T(i8), nullptr, T(j8), nullptr, wuq_UInt64Class, nullptr, base_); }, "UDIVd"},
        {"div float", [&] { return metair_MakeOperDiv(T(f8), nullptr, T(g8), nullptr, wuq_Float64Class, nullptr, base_); }, "FDIVd"},
        {"udiv", [&] { return metair_MakeOperUDiv(T(i4), nullptr, T(j4), nullptr, nullptr, base_); }, "UDIVs"},
        {"shl", [&] { return irv7nopt_MakeOperSHL(T(i8), nullptr, T(j8), nullptr, nullptr, base_); }, "SHLd"},
        {"shr", [&] { return irv7nopt_MakeOperSHR(T(i4), nullptr, T(j4), nullptr, nullptr, base_); }, "SHRs"},
        {"sar", [&] { return irv7nopt_MakeOperSAR(T(i8), nullptr, T(j8), nullptr, nullptr, base_); }, "SARd"},
        {"or 2", [&] { return irv7nopt_MakeOperOr(T(c1), nullptr, T(j4), nullptr, nullptr, base_); }, "ORs"},
        {"or 8", [&] { return irv7nopt_MakeOperOr(T(i8), nullptr, T(j8), nullptr, nullptr, base_); }, "ORd"},
        {"and 8", [&] { return irv7nopt_MakeOperAnd(T(i8), nullptr, T(j8), nullptr, nullptr, base_); }, "ANDd"},
        {"min float", [&] { return metair_MakeOperMin(T(f4), nullptr, T(g4), nullptr, nullptr, base_); }, "FMINs"},
        {"max float", [&] { return metair_MakeOperMax(T(f8), nullptr, T(g8), nullptr, nullptr, base_); }, "FMAXd"},
        {"min int", [&] { return metair_MakeOperMin(T(i8), nullptr, T(j8), nullptr, T(i4), base_); }, "CMPLd MERGEd"},
        {"leq signed", [&] { return metair_MakeOperLeq(T(i4), nullptr, T(j4), nullptr, wuq_SInt32Class, base_); }, "CMPLEs"},
        {"leq unsigned", [&] { return metair_MakeOperLeq(T(i8), nullptr, T(j8), nullptr, wuq_UInt64Class, base_); }, "CMPBEd"},
        {"leq float", [&] { return metair_MakeOperLeq(T(f8), nullptr, T(g8), nullptr, wuq_Float64Class, base_); }, "FCMPLEdb"},
        {"grt unsigned", [&] { return metair_MakeOperGrt(T(i4), nullptr, T(j4), nullptr, wuq_UInt32Class, base_); }, "CMPBs"},
        {"les float", [&] { return metair_MakeOperLes(T(f4), nullptr, T(g4), nullptr, wuq_Float32Class, base_); }, "FCMPLTsb"},
        {"cmpe 8", [&] { return irv7nopt_MakeOperCMPE(T(i8), nullptr, T(j8), nullptr, nullptr, base_); }, "CMPEd"},
        {"conv s8 to s64", [&] { return metair_MakeOperConv(T(i4), nullptr, wuq_SInt8Class, wuq_SInt64Class, nullptr, base_); }, "SXT"},
        {"conv s32 to f64", [&] { return metair_MakeOperConv(T(i4), nullptr, wuq_SInt32Class, wuq_Float64Class, T(f8), base_); }, "ISETFs ISTOFD"},
        {"conv s64 to f64", [&] { return metair_MakeOperConv(T(i8), nullptr, wuq_SInt64Class, wuq_Float64Class, nullptr, base_); }, "ISETFd IDTOFD"},
        {"conv f64 to s32", [&] { return metair_MakeOperConv(T(f8), nullptr, wuq_Float64Class, wuq_SInt32Class, nullptr, base_); }, "FDTOIStr"},
        {"clpand", [&] { return metair_MakeOperCLPAND(T(p), nullptr, T(q), nullptr, nullptr, base_); }, "CLPAND"},
        {"mlp", [&] { return metair_MakeOperMLP(T(p), nullptr, T(q), nullptr, T(p), base_); }, "MLP"},
        {"true predicate", [&] { return metair_InitPredctByTrueValue(ir_, irv7nopt_GetRegNumber(irv7n_GetOperandReg(&p)), base_); }, "CMPEQs"},
        {"setwd", [&] { return metair_MakeOperSETWD(T(Const(3)), Op(IRV7N_OP_NULL_OP, {}, {})); }, "SETWD NULL_OP"},
        {"write sysreg", [&] { return metair_MakeOperWriteToSysReg(T(i8), nullptr, 2, 8, base_); }, "RWd"},
        {"read sysreg", [&] { return metair_MakeOperReadFromSysReg(2, 4, nullptr, base_); }, "RRs"},
        {"null", [&] { return metair_MakeOperNull(ir_, base_); }, "NULL_OP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        irv7n_Oper_r* op = c.make();
        ASSERT_NE(op, nullptr);
        EXPECT_EQ(Names(), c.names);
        // The constructor returns its last operation (the select, the conversion, the move).
        std::string last = c.names;
        last = last.substr(last.rfind(' ') + 1);
        if (std::string(c.what) != "setwd") EXPECT_EQ(irv7n_OperNameAttrTable[irv7n_GetOperName(op)].name, last);
        else EXPECT_EQ(op->next, Last());
        ExpectSound();
        Clear();
    }
}

TEST_F(MetaConstructTest, OperandsAndLinksOfTheBuiltOperations)
{
    irv7n_Operand_r a = VReg(8), b = VReg(8);
    irv7n_Oper_r* da = Op(IRV7N_OP_MOVd, {Const(1, 8)}, {a});
    irv7n_Oper_r* db = Op(IRV7N_OP_MOVd, {Const(2, 8)}, {b});
    // max over integers: a select of (a, b) under a < b, b where the compare holds.
    irv7n_Oper_r* sel = metair_MakeOperMax(Temp(a), da, Temp(b), db, nullptr, db);
    irv7n_Oper_r* cmp = sel->prev;
    EXPECT_EQ(irv7n_GetOperName(cmp), IRV7N_OP_CMPLd);
    EXPECT_EQ(irv7n_GetOperandReg(irv7n_GetOperArg(cmp, 1)), irv7n_GetOperandReg(&a));
    EXPECT_EQ(irv7n_GetOperandReg(irv7n_GetOperArg(sel, 1)), irv7n_GetOperandReg(&a));
    EXPECT_EQ(irv7n_GetOperandReg(irv7n_GetOperArg(sel, 2)), irv7n_GetOperandReg(&b));
    EXPECT_EQ(irv7n_GetOperandReg(irv7n_GetOperArg(sel, 3)), irv7n_GetOperandReg(cmp->resultsList));
    EXPECT_EQ(irv7nopt_GetEdgeDefOper(irv7n_GetOperArg(sel, 3)), cmp);
    EXPECT_EQ(irv7nopt_GetEdgeDefOper(irv7n_GetOperArg(cmp, 2)), db);
    // min swaps the two values of the select.
    irv7n_Oper_r* mn = metair_MakeOperMin(Temp(a), da, Temp(b), db, nullptr, sel);
    EXPECT_EQ(irv7n_GetOperandReg(irv7n_GetOperArg(mn, 1)), irv7n_GetOperandReg(&b));
    EXPECT_EQ(irv7n_GetOperandReg(irv7n_GetOperArg(mn, 2)), irv7n_GetOperandReg(&a));
    // Greater-than compares the other way round; the SXT mode says size and signedness.
    irv7n_Oper_r* gt = metair_MakeOperGrt(Temp(a), nullptr, Temp(b), nullptr, wuq_SInt64Class, mn);
    EXPECT_EQ(irv7n_GetOperName(gt), IRV7N_OP_CMPLd);
    EXPECT_EQ(irv7n_GetOperandReg(irv7n_GetOperArg(gt, 1)), irv7n_GetOperandReg(&b));
    irv7n_Oper_r* sxt = metair_MakeOperConv(Temp(a), da, wuq_UInt16Class, wuq_SInt64Class, nullptr, gt);
    EXPECT_EQ(const_GetIntConstZExtValue(irv7n_GetOperArg(sxt, 2)->value.constant), 5u);
    // The true predicate writes the register asked for, pattern true, from two literal zeros.
    irv7n_Oper_r* t = metair_InitPredctByTrueValue(ir_, 7, sxt);
    EXPECT_EQ(irv7n_GetOperandReg(t->resultsList), irv7nopt_MakeReg(IRV7N_OPND_VIRT_PRED, 7));
    EXPECT_EQ(irv7n_GetOperandPredctPatn(t->resultsList), 1u);
    EXPECT_EQ(irv7n_GetOperandType(irv7n_GetOperArg(t, 2)), (unsigned)IRV7N_OPND_CONST);
    irv7nopt_DeleteOper(t);
    // A narrowing conversion builds nothing.
    Op(IRV7N_OP_NULL_OP, {}, {});
    irv7n_Oper_r* last = Last();
    EXPECT_EQ(metair_MakeOperConv(Temp(a), da, wuq_SInt32Class, wuq_SInt16Class, Temp(b), last), nullptr);
    EXPECT_EQ(Last(), last);
    ExpectSound();
}

TEST_F(MetaConstructTest, LevelsAndNamesByLevel)
{
    EXPECT_EQ(metair_GetEndOperName(), (unsigned)IRV7N_OP_END);
    EXPECT_EQ(metair_GetReturnOperName(), (unsigned)IRV7N_OP_RETURN);
    EXPECT_EQ(metair_GetOperAddNameByFormat(4), (unsigned)IRV7N_OP_ADDs);
    EXPECT_EQ(metair_GetOperAddNameByFormat(2), (unsigned)IRV7N_OP_ADDd);
    metair_InitGlobIRType(VUSKO_IR_TYPE_WUQ);
    EXPECT_EQ(metair_GetEndOperName(), (unsigned)WUQ_OPER_END);
    EXPECT_EQ(metair_GetReturnOperName(), (unsigned)WUQ_OPER_RET);
    EXPECT_EQ(metair_MakeOperNull(ir_, enter_), nullptr);
    EXPECT_EQ(metair_InitPredctByTrueValue(ir_, 1, enter_), nullptr);
    EXPECT_EQ(enter_->next, nullptr);
}

using MetaConstructDeathTest = MetaConstructTest;

TEST_F(MetaConstructDeathTest, WrongLevelsKindsAndFormatsEndTheRun)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    irv7n_Operand_r i4 = VReg(4), f4 = Reg(IRV7N_OPND_FLOAT, 2, 4);
    irv7n_Operand_r x10 = Reg(IRV7N_OPND_FLOAT, 4, 10);
    // Before the flow sets a level nothing that checks it may run.
    metair_IRType = (vusko_IRType_t)4;
    EXPECT_DEATH(metair_GetEndOperName(), "neither wuq nor irv7n");
    EXPECT_DEATH(metair_MakeOperNull(ir_, enter_), "neither wuq nor irv7n");
    metair_InitGlobIRType(VUSKO_IR_TYPE_WUQ);
    EXPECT_DEATH(metair_GetOperAddNameByFormat(4), "needs the irv7n level");
    EXPECT_DEATH(metair_MakeOperMin(Temp(i4), nullptr, Temp(i4), nullptr, nullptr, enter_), "needs the irv7n level");
    metair_InitGlobIRType(VUSKO_IR_TYPE_IRV7N);
    EXPECT_DEATH(metair_MakeOperSub(Temp(i4), nullptr, Temp(i4), nullptr, wuq_VoidPtrClass, nullptr, enter_),
                 "subtract of a class not numeric");
    EXPECT_DEATH(metair_MakeOperLeq(Temp(i4), nullptr, Temp(i4), nullptr, wuq_VoidPtrClass, enter_),
                 "compare of a class not numeric");
    EXPECT_DEATH(metair_MakeOperMax(Temp(i4), nullptr, Temp(f4), nullptr, nullptr, enter_), "mixed operand kinds");
    EXPECT_DEATH(irv7nopt_MakeOperOr(Temp(x10), nullptr, Temp(x10), nullptr, nullptr, enter_), "on a wide format");
    EXPECT_DEATH(irv7nopt_MakeOperCMPE(Temp(Const(1, 2)), nullptr, Temp(i4), nullptr, nullptr, enter_),
                 "compare of an odd format");
    EXPECT_DEATH(metair_MakeOperConv(Temp(f4), nullptr, wuq_Float32Class, wuq_Float64Class, nullptr, enter_),
                 "conversion between these classes");
    EXPECT_DEATH(metair_MakeOperConv(Temp(i4), nullptr, wuq_SInt64Class, wuq_SInt64Class, nullptr, enter_),
                 "conversion from an odd size");
    // A level left over from the previous procedure does not match this one's form.
    wuq_Proc_r proc = {};
    EXPECT_DEATH(metair_CheckLevelForProc(&proc), "not the procedure's");
    proc.irv7n = ir_;
    metair_CheckLevelForProc(&proc);
}

} // namespace
