// Control transfers: calls by name find one object per name and raise the outgoing area, the
// indirect and register forms of calls take their names from the call, branches carry their
// target's number, constant predicates, and the layout tests of variables.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "irv7n/tests/irv7nopt_fixture.h"

#include <deque>

#include "irv7n/irv7n_layout.h"
#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7nopt_calls.h"
#include "irv7n/irv7nopt_makers.h"
#include "support/scr.h"
#include "target/symtab.h"
#include "target/symtab_syms.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_context.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"

namespace {

class OptCallsTest : public OptFixture {
protected:
    void SetUp() override
    {
        OptFixture::SetUp();
        wuq_Init();
        wuq_NewModule("t.c", WUQ_LANG_C);
        // 11 a call whose first argument may be an address; 12 a compare of two immediates.
        static mdes_OperOperandsDescr_r d[13];
        std::memcpy(d, mdes_OperOperandsDescr, 11 * sizeof d[0]);
        d[11] = {0, 0, 0, {}, {{kRegs | kImm | kAddr, 8, 13}, {kRegs, 8, 0}, {kRegs, 8, 0}, {kRegs, 8, 0}}, 0};
        d[12] = {1, 2, 0, {kPred, 18, 0}, {{kRegs | kImm, 4, 13}, {kRegs | kImm, 4, 13}, {}, {}}, kPred};
        mdes_OperOperandsDescr = d;
        mdes_sparc_OperNameAttrTable[IRV7N_OP_CALL].operandsDescr = 11;
        mdes_sparc_OperNameAttrTable[IRV7N_OP_CMPEQs].operandsDescr = 12;
        uint32_t summary[IRV7N_LP_WORDS] = {};
        irv7n_SetIRLayoutProc(ir_, summary);
        layouts_ = irv7n_NewLayoutPool();
    }
    uint32_t OutArea() { return irv7n_GetIRRec(ir_)->layoutProc[IRV7N_LP_STACK_SIZE]; }
    wuq_Obj_r* Var(bool local, unsigned kind, uint32_t reg)
    {
        objs_.push_back({});
        wuq_Obj_r* o = &objs_.back();
        o->cls = wuq_SInt32Class;
        if (local) o->marks_a |= WUQ_OBJA_AUTO;
        irv7n_Layout_r* l = irv7n_NewLayout(layouts_, "test");
        l->locKind = (uint8_t)kind;
        l->loc = reg;
        o->llir_layout = l;
        return o;
    }
    mem_Pool_r* layouts_ = nullptr;
    std::deque<wuq_Obj_r> objs_;
};

TEST_F(OptCallsTest, CallsByNameShareTheirObjectAndRaiseTheOutgoingArea)
{
    irv7n_Oper_r* c1 = irv7nopt_MakePartitionedCall("memcpy", 0, enter_, 0);
    EXPECT_EQ(OutArea(), 64u);
    irv7n_GetIRRec(ir_)->layoutProc[IRV7N_LP_STACK_SIZE] = 200;
    irv7n_Oper_r* c2 = irv7nopt_MakeOperCall("memcpy", Temp(VReg(8)), nullptr, c1);
    EXPECT_EQ(OutArea(), 200u);
    EXPECT_NE(irv7nopt_GetOperObj(c1), nullptr);
    EXPECT_EQ(irv7nopt_GetOperObj(c1), irv7nopt_GetOperObj(c2));
    EXPECT_STREQ(wuq_GetObjSymbolNameString(irv7nopt_GetOperObj(c1)), "memcpy");
    irv7n_Oper_r* c3 = irv7nopt_MakePartitionedCall("memset", 0, c2, 40);
    EXPECT_NE(irv7nopt_GetOperObj(c3), irv7nopt_GetOperObj(c1));
    EXPECT_EQ(OutArea(), 320u);
    EXPECT_EQ(irv7n_GetOperandType(irv7n_GetOperArg(c3, 1)), (unsigned)IRV7N_OPND_LIT_ADDR);
    EXPECT_EQ(irv7n_GetOperandFormat(irv7n_GetOperArg(c3, 1)), 8u);
    wuq_Proc_r proc = {};
    proc.irv7n = ir_;
    irv7nopt_CorrectProcStackAfterCreateCall(&proc, 50);
    EXPECT_EQ(OutArea(), 400u);
    ExpectSound();
}

TEST_F(OptCallsTest, IndirectFormsTakeTheirNamesFromTheCall)
{
    irv7n_Operand_r t8 = VReg(8), t16 = VReg(16);
    irv7n_Oper_r* def = Op(IRV7N_OP_MOVd, {Const(1, 8)}, {t8});
    struct Case {
        irv7n_OperName_t call;
        const irv7n_Operand_r* target;
        irv7n_OperName_t regForm;
    };
    const Case cases[] = {
        {IRV7N_OP_CALL, &t8, IRV7N_OP_ICALLDd},       {IRV7N_OP_CALL, &t16, IRV7N_OP_ICALLDq},
        {IRV7N_OP_ITAIL_CALL, &t16, IRV7N_OP_ITAIL_CALL}, {IRV7N_OP_TAIL_CALL_FP, &t8, IRV7N_OP_ITAIL_CALL_FP},
        {IRV7N_OP_INVOKE, &t16, IRV7N_OP_IINVOKEDq},  {IRV7N_OP_IINVOKE, &t8, IRV7N_OP_IINVOKEDd},
    };
    for (const Case& c : cases) {
        irv7n_Oper_r* call = irv7nopt_MakeOper0(ir_, c.call, Last());
        irv7n_Oper_r* r = irv7nopt_MakeOperICalld(c.target, call);
        EXPECT_EQ(irv7n_GetOperName(r), c.regForm) << irv7n_OperNameAttrTable[c.call].name;
        EXPECT_EQ(irv7n_GetOperandReg(r->argsList), irv7n_GetOperandReg(c.target));
        EXPECT_EQ(call->next, r);
    }
    irv7n_Oper_r* call = irv7nopt_MakeOper0(ir_, IRV7N_OP_CALL, def);
    irv7n_Oper_r* ic = irv7nopt_MakeOperICall(Temp(t8), call);
    EXPECT_EQ(irv7n_GetOperName(ic), IRV7N_OP_ICALL);
    EXPECT_EQ(irv7n_GetOperandReg(ic->argsList), irv7n_GetOperandReg(&t8));
    irv7n_Oper_r* tail = irv7nopt_MakeOper0(ir_, IRV7N_OP_TAIL_CALL, ic);
    EXPECT_EQ(irv7n_GetOperName(irv7nopt_MakeOperICall(Temp(t8), tail)), IRV7N_OP_ITAIL_CALL);
    ExpectSound();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    irv7n_Oper_r* iret = irv7nopt_MakeOperIret(Last());
    EXPECT_DEATH(irv7nopt_MakeOperICall(Temp(t8), iret), "no indirect form of this call");
}

TEST_F(OptCallsTest, BranchesReturnsAndConstantPredicates)
{
    irv7n_Oper_r* target = Op(IRV7N_OP_NULL_OP, {}, {});
    irv7n_Oper_r* here = Op(IRV7N_OP_NULL_OP, {}, {});
    here->ppgAuxIndex = 5;
    here->ppgIndex = 3;
    irv7n_Operand_r p = VReg(4, IRV7N_OPND_VIRT_PRED);
    Op(IRV7N_OP_MOVP, {p}, {p}, enter_);
    irv7n_Oper_r* br = irv7nopt_MakeOperBranch(here, target, &p);
    EXPECT_EQ(br->next, here);
    EXPECT_EQ(const_GetIntConstZExtValue(br->argsList->value.constant), (uint64_t)target->identNum);
    EXPECT_EQ(irv7n_GetOperandFormat(br->argsList), 8u);
    EXPECT_TRUE(irv7n_IsOperGuarded(br));
    irv7n_Oper_r* ret = irv7nopt_MakeOperReturn(ir_, here, nullptr);
    EXPECT_EQ(ret->next, here);
    EXPECT_FALSE(irv7n_IsOperGuarded(ret));
    irv7n_Oper_r* rb = irv7nopt_MakeOperIBranch(ir_, here, target, 1);
    EXPECT_EQ(irv7n_GetOperName(rb), IRV7N_OP_RBRANCH);
    EXPECT_EQ(rb->next, here);
    EXPECT_EQ(irv7n_GetOperandLitKind(rb->argsList), 2u);
    EXPECT_EQ(irv7n_GetOperandFormat(rb->argsList), 17u);
    EXPECT_EQ(const_GetIntConstZExtValue(rb->argsList->value.constant), (uint64_t)target->identNum);
    EXPECT_EQ(irv7n_GetOperName(irv7nopt_MakeOperIBranch(ir_, here, nullptr, 0)), IRV7N_OP_IBRANCH);
    irv7n_Oper_r* t = irv7nopt_MakeTrueOper(here, nullptr);
    irv7n_Oper_r* f = irv7nopt_MakeFalseOper(here, nullptr);
    EXPECT_EQ(irv7n_GetOperName(t), IRV7N_OP_CMPEQs);
    EXPECT_EQ(const_GetIntConstZExtValue(irv7n_GetOperArg(t, 2)->value.constant), 0u);
    EXPECT_EQ(const_GetIntConstZExtValue(irv7n_GetOperArg(f, 2)->value.constant), 1u);
    EXPECT_EQ(irv7n_GetOperandType(t->resultsList), (unsigned)IRV7N_OPND_VIRT_PRED);
    EXPECT_EQ(t->ppgAuxIndex, 5);
    EXPECT_EQ(t->ppgIndex, here->ppgIndex);
    EXPECT_EQ(f->next, here);
    ExpectSound();
}

TEST_F(OptCallsTest, LayoutTestsOfVariables)
{
    struct Case {
        bool local;
        unsigned kind;
        uint32_t reg;
        int reg_, arith, outside;
    };
    const Case cases[] = {
        {false, IRV7N_LOC_SYM, 0, 0, 0, 1},      {true, IRV7N_LOC_FRAME, 0, 0, 0, 0},
        {true, IRV7N_OPND_GLOBAL, 2, 1, 1, 1},   {true, IRV7N_OPND_SYSTEM, 0, 1, 0, 0},
        {true, IRV7N_OPND_SYSTEM, 3, 1, 0, 0},   {true, IRV7N_OPND_SYSTEM, 1, 1, 0, 1},
        {true, IRV7N_OPND_VIRT_INT, 4, 1, 1, 0}, {true, IRV7N_OPND_VIRT_PRED, 4, 1, 0, 0},
    };
    for (const Case& c : cases) {
        wuq_Obj_r* v = Var(c.local, c.kind, c.reg);
        EXPECT_EQ(irv7nopt_IsObjLayoutReg(v), c.reg_) << c.kind;
        EXPECT_EQ(irv7nopt_IsObjLayoutArithReg(v), c.arith) << c.kind;
        EXPECT_EQ(irv7nopt_IsObjCanBeUsedOutsideProc(v, nullptr), c.outside) << c.kind << ":" << c.reg;
    }
    wuq_Obj_r* g = Var(false, IRV7N_LOC_SYM, 0);
    scr_SetBoolOption("pic", 1);
    EXPECT_EQ(irv7nopt_IsObjPIC(g), 1);
    EXPECT_EQ(irv7nopt_IsObjPIC(Var(true, IRV7N_LOC_FRAME, 0)), 0);
    scr_SetBoolOption("pic", 0);
    EXPECT_EQ(irv7nopt_IsObjPIC(g), 0);
    wuq_Obj_r none = {};
    EXPECT_EQ(irv7nopt_IsObjLayoutReg(&none), 0);
}

TEST_F(OptCallsTest, InitialValuesOfStaticVariables)
{
    int data = symtab_CreateSymObj("data", symtab_SecDATA, 1, 0, 16, 8);
    const uint8_t bytes[8] = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0};
    symtab_PutSymArrayValue(data, 0, bytes, 8);
    int target = symtab_CreateSymObj("target", symtab_SecDATA, 1, 0, 4, 4);
    symtab_PutSymReloc(data, 8, target, 0, 2);
    int bss = symtab_CreateSymObj("zeros", symtab_SecBSS, 1, 0, 8, 8);
    struct Case {
        const char* what;
        int sym;
        int offset;
        unsigned format;
        bool known;
        uint64_t value;
    };
    const Case cases[] = {
        {"a word", data, 0, 4, true, 0x12345678u},
        {"a half inside", data, 2, 2, true, 0x5678u},
        {"a double word", data, 0, 8, true, 0x123456789ABCDEF0ull},
        {"zero-initialised", bss, 4, 4, true, 0},
        {"an address", data, 8, 8, false, 0},
        {"beyond the data", data, 12, 8, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wuq_Obj_r* v = Var(false, IRV7N_LOC_SYM, (uint32_t)c.sym);
        void* k = irv7nopt_GetObjInitialConst(nullptr, v, c.offset, c.format);
        ASSERT_EQ(k != nullptr, c.known);
        if (k == nullptr) continue;
        EXPECT_EQ(const_GetSize(k), 8 * c.format);
        EXPECT_EQ(const_GetIntVal(k), c.value);
    }
    EXPECT_EQ(irv7nopt_GetObjInitialConst(nullptr, Var(true, IRV7N_LOC_FRAME, 0), 0, 4), nullptr);
}

} // namespace
