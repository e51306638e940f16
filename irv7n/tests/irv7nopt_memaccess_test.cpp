// Memory-access constructors: loads and stores of variables in a frame slot, a virtual stack
// object and static data (directly and through the global offset table), and the thread-local
// address sequences of both models, as irv7n operations with their operands.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "irv7n/tests/irv7nopt_fixture.h"

#include <deque>

#include "irv7n/irv7n_layout.h"
#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7n_vso.h"
#include "irv7n/irv7nopt_makers.h"
#include "irv7n/irv7nopt_memaccess.h"
#include "irv7n/metair_construct.h"
#include "irv7n/metair_init.h"
#include "irv7n/metair_level.h"
#include "irv7n/metair_objects.h"
#include "support/list.h"
#include "support/scr.h"
#include "target/symtab_syms.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_context.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"

namespace {

class MemAccessTest : public OptFixture {
protected:
    void SetUp() override
    {
        OptFixture::SetUp();
        wuq_Init();
        // 11 a load and 12 a store whose address positions take constants and address literals, 13 a
        // field extraction whose descriptor is a 32-bit literal, 14 a call to an address.
        static mdes_OperOperandsDescr_r d[15];
        std::memcpy(d, mdes_OperOperandsDescr, 11 * sizeof d[0]);
        const uint32_t any = kRegs | kImm | kAddr;
        d[11] = {1, 2, 0, {kRegs, 8, 0}, {{any, 8, 13}, {any, 8, 13}, {}, {}}, kRegs};
        d[12] = {0, 3, 0, {}, {{any, 8, 13}, {any, 8, 13}, {kRegs, 8, 0}, {}}, 0};
        d[13] = {1, 2, 0, {kRegs, 4, 0}, {{kRegs, 4, 0}, {kRegs | kImm, 4, 32}, {}, {}}, kRegs};
        d[14] = {0, 0, 0, {}, {{any, 8, 13}, {kRegs, 8, 0}, {kRegs, 8, 0}, {kRegs, 8, 0}}, 0};
        mdes_OperOperandsDescr = d;
        mdes_sparc_OperNameAttrTable[IRV7N_OP_CALL].operandsDescr = 14;
        for (irv7n_OperName_t n : {IRV7N_OP_LDB, IRV7N_OP_LDH, IRV7N_OP_LDW, IRV7N_OP_LDD})
            mdes_sparc_OperNameAttrTable[n].operandsDescr = 11;
        for (irv7n_OperName_t n : {IRV7N_OP_STB, IRV7N_OP_STH, IRV7N_OP_STW, IRV7N_OP_STD})
            mdes_sparc_OperNameAttrTable[n].operandsDescr = 12;
        mdes_sparc_OperNameAttrTable[IRV7N_OP_GETFs].operandsDescr = 13;
        uint32_t summary[IRV7N_LP_WORDS] = {};
        irv7n_SetLayoutProcRegs(summary, 6, 14, 7);
        irv7n_SetIRLayoutProc(ir_, summary);
        layouts_ = irv7n_NewLayoutPool();
        scr_SetBoolOption("pic", 0);
    }
    void TearDown() override
    {
        metair_IRType = (vusko_IRType_t)4;
        scr_SetBoolOption("pic", 0);
        OptFixture::TearDown();
    }
    // A variable of the class laid out by kind: a frame slot at 2023 (offset -24 below the
    // 2047 bias), a virtual stack object, or static data of symbol 7 plus 16.
    wuq_Obj_r* Var(void* cls, unsigned kind)
    {
        objs_.push_back({});
        wuq_Obj_r* o = &objs_.back();
        o->cls = cls;
        irv7n_Layout_r* l = irv7n_NewLayout(layouts_, "test");
        l->locKind = (uint8_t)kind;
        if (kind == IRV7N_LOC_FRAME) irv7n_SetLayoutStack(l, 2023, "test");
        if (kind == IRV7N_LOC_VSO) irv7n_SetLayoutStackVSO(l, (uint32_t)irv7n_CreateVSO(ir_, 8, 8, 0));
        if (kind == IRV7N_LOC_SYM) l->loc = 7, l->loc2 = 16;
        if (kind >= 1 && kind <= 17) {
            l->loc = (uint32_t)irv7nopt_GetRegNumber(irv7nopt_AllocReg(ir_, kind, 8));
            l->size = (int32_t)wuq_GetClassDataSize(cls);
        }
        o->llir_layout = l;
        return o;
    }
    std::string Seq(irv7n_Oper_r* from)
    {
        std::string s;
        for (irv7n_Oper_r* o = from; o != nullptr; o = o->next)
            s += std::string(s.empty() ? "" : " ") + irv7n_OperNameAttrTable[irv7n_GetOperName(o)].name;
        return s;
    }
    // "r<kind>:<num>", "i<value>" (literal kind), "a<sym>+<addend>/<literal kind>".
    static std::string Opnd(const irv7n_Operand_r* a)
    {
        unsigned t = irv7n_GetOperandType(a);
        if (t == IRV7N_OPND_CONST)
            return "i" + std::to_string((int64_t)const_GetIntConstZExtValue(a->value.constant)) + "/" +
                   std::to_string(irv7n_GetOperandLitKind(a));
        if (t == IRV7N_OPND_LIT_ADDR) {
            uint64_t addend = 0;
            int sym = irv7n_GetLitAddrSymAddend(a, &addend);
            return "a" + std::to_string(sym) + "+" + std::to_string((int64_t)addend) + "/" +
                   std::to_string(irv7n_GetOperandLitKind(a));
        }
        return "r" + std::to_string(t) + ":" + std::to_string(a->value.reg.regNum);
    }
    static std::string Args(irv7n_Oper_r* op)
    {
        std::string s;
        for (irv7n_Operand_r* a = op->argsList; a != nullptr; a = a->next)
            s += std::string(s.empty() ? "" : " ") + Opnd(a);
        return s;
    }
    mem_Pool_r* layouts_ = nullptr;
    std::deque<wuq_Obj_r> objs_;
};

TEST_F(MemAccessTest, LoadsAndStoresOfEachPlaceOfAVariable)
{
    struct Case {
        const char* what;
        void* cls;
        unsigned kind;
        const char* loads;  // sequence of irv7nopt_MakeOperLoadSxt
        const char* addr;   // the address arguments of the access
        const char* stores; // sequence of a 4-byte part write of the value 5 at offset 8
        const char* stAddr;
    };
    const Case cases[] = {
        {"frame int", wuq_SInt32Class, IRV7N_LOC_FRAME, "LDW", "r3:14 i2023/11", "MOVs STW", "r3:14 i2031/11"},
        {"vso signed char", wuq_SInt8Class, IRV7N_LOC_VSO, "LDB GETFs", "r3:14 a", "MOVs STW", "r3:14 a"},
        {"static unsigned short", wuq_UInt16Class, IRV7N_LOC_SYM, "LDH", "a7+16/0 i0/11", "MOVs STW", "a7+24/0 i0/11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wuq_Obj_r* v = Var(c.cls, c.kind);
        irv7n_Operand_r addr[3];
        EXPECT_EQ(irv7nopt_InitOperandsByObjectPart(ir_, addr, v, 0), 2);
        irv7n_Oper_r* start = Last();
        irv7n_Oper_r* last = irv7nopt_MakeOperLoadSxt(addr, nullptr, v, start);
        EXPECT_EQ(Seq(start->next), c.loads);
        EXPECT_EQ(last, Last());
        irv7n_Oper_r* load = start->next;
        std::string want = c.addr;
        if (want.back() == 'a') want += std::to_string(irv7n_GetVSOSym(ir_, 0)) + "+0/5";
        EXPECT_EQ(Args(load), want);
        EXPECT_EQ(irv7nopt_GetOperObj(load), v);
        if (load != last) {
            // The sign extension reads the load's result through a data-flow edge.
            EXPECT_EQ(irv7nopt_GetEdgeDefOper(irv7n_GetOperArg(last, 1)), load);
        }
        irv7n_Oper_r* mark = Last();
        irv7n_Operand_r five = Const(5);
        irv7n_Oper_r* st = irv7nopt_MakeOperWriteToObjPart(v, 8, 4, &five, mark);
        EXPECT_EQ(Seq(mark->next), c.stores);
        want = c.stAddr;
        if (want.back() == 'a') want += std::to_string(irv7n_GetVSOSym(ir_, 0)) + "+0/5";
        irv7n_Operand_r* value = irv7n_GetOperArg(st, 3);
        EXPECT_EQ(Opnd(irv7n_GetOperArg(st, 1)) + " " + Opnd(irv7n_GetOperArg(st, 2)), want);
        EXPECT_EQ(irv7nopt_GetEdgeDefOper(value), mark->next);
        EXPECT_EQ(irv7nopt_GetOperObjOffset(st), 8);
        ExpectSound();
        while (enter_->next != nullptr)
            irv7nopt_DeleteOper(enter_->next);
    }
}

TEST_F(MemAccessTest, OperandsOfAVariableByItsLayout)
{
    struct Case {
        const char* what;
        void* cls;
        unsigned kind;
        bool reg80;
        int answer;
        const char* operands; // the register's number is appended to a lone "r<kind>:"
        unsigned format;      // of the first operand
    };
    const Case cases[] = {
        {"int register", wuq_SInt32Class, IRV7N_OPND_VIRT_INT, false, 1, "r1:", 4},
        {"short register is widened", wuq_SInt16Class, IRV7N_OPND_VIRT_INT, false, 1, "r1:", 4},
        {"long register", wuq_SInt64Class, IRV7N_OPND_VIRT_INT, false, 1, "r1:", 8},
        {"long in an 80-bit register", wuq_SInt64Class, IRV7N_OPND_VIRT_INT, true, 1, "r1:", 10},
        {"double register", wuq_Float64Class, IRV7N_OPND_VIRT_FLOAT, false, 1, "r2:", 8},
        {"predicate", wuq_BoolClass, IRV7N_OPND_VIRT_PRED, false, 1, "r7:", 18},
        {"frame slot", wuq_SInt32Class, IRV7N_LOC_FRAME, false, 2, "r3:14 i2023/11", 8},
        {"stack object", wuq_SInt32Class, IRV7N_LOC_VSO, false, 2, "r3:14 a", 8},
        {"static data", wuq_SInt32Class, IRV7N_LOC_SYM, false, 2, "a7+16/0 i0/11", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wuq_Obj_r* v = Var(c.cls, c.kind);
        const irv7n_Layout_r* l = (const irv7n_Layout_r*)v->llir_layout;
        irv7n_Reg_r reg = irv7nopt_MakeReg(c.kind, (int)l->loc);
        if (c.reg80) irv7nopt_IncrRegDefsCount(ir_, reg, 10);
        irv7n_Operand_r ops[2];
        ASSERT_EQ(irv7nopt_InitOperandsByObject(ir_, ops, v), c.answer);
        std::string want = c.operands;
        if (want.back() == ':') want += std::to_string(l->loc);
        if (want.back() == 'a') want += std::to_string(irv7n_GetVSOSym(ir_, 0)) + "+0/5";
        std::string got = Opnd(&ops[0]);
        if (c.answer == 2) got += " " + Opnd(&ops[1]);
        EXPECT_EQ(got, want);
        EXPECT_EQ(irv7n_GetOperandFormat(&ops[0]), c.format);
        if (c.kind == IRV7N_OPND_VIRT_PRED) {
            EXPECT_EQ(irv7n_GetOperandPredctPatn(&ops[0]), 1u);
        }
        if (c.reg80) irv7nopt_DecrRegDefsCount(ir_, reg, 10);
    }
}

TEST_F(MemAccessTest, SizedAccessesExtensionAndStoresOfConstants)
{
    wuq_Obj_r* v = Var(wuq_SInt16Class, IRV7N_LOC_FRAME);
    irv7n_Operand_r addr[3];
    irv7nopt_InitOperandsByObjectPart(ir_, addr, v, 0);
    irv7n_Oper_r* ld = irv7nopt_MakeOperSizeLoad(addr, nullptr, nullptr, v, 16, 0, 0, 0, enter_);
    EXPECT_EQ(Seq(enter_->next), "LDH");
    irv7n_Oper_r* ext = irv7nopt_MakeOperSizeLoad(addr, nullptr, nullptr, v, 16, 1, 0, 0, ld);
    EXPECT_EQ(Seq(enter_->next), "LDH LDH GETFs");
    // A floating constant's bits are stored from an integer register.
    irv7n_Operand_r* f = irv7nopt_MakeConstFloatArg(1.5, 8, enter_);
    irv7n_Oper_r* st = irv7nopt_MakeOperSizeStore(addr, v, 64, f, nullptr, 0, 0, ext);
    irv7nopt_DeleteTempOperand(f);
    EXPECT_EQ(irv7n_GetOperandType(irv7n_GetOperArg(st, 3)), (unsigned)IRV7N_OPND_VIRT_INT);
    irv7n_Operand_r r = VReg(8);
    irv7n_Oper_r* def = Op(IRV7N_OP_MOVd, {Const(1, 8)}, {r});
    irv7n_Oper_r* null = irv7nopt_MakeOperStoreToNULL(Temp(r), def, def);
    EXPECT_EQ(irv7n_GetOperName(null), IRV7N_OP_STD);
    EXPECT_EQ(irv7nopt_GetEdgeDefOper(irv7n_GetOperArg(null, 3)), def);
    ExpectSound();
}

TEST_F(MemAccessTest, PositionIndependentAndThreadLocalAddresses)
{
    scr_SetBoolOption("pic", 1);
    wuq_NewModule("t.c", WUQ_LANG_C);
    wuq_Obj_r* g = Var(wuq_SInt32Class, IRV7N_LOC_SYM);
    irv7n_Operand_r pair[2];
    irv7n_Oper_r* defs[2] = {};
    irv7n_Oper_r* got = irv7nopt_InitOperandsByObjPIC(g, 12, pair, defs, enter_);
    EXPECT_EQ(Seq(enter_->next), "LDD");
    EXPECT_EQ(Args(got), "r3:7 a7+16/4");
    EXPECT_EQ(Opnd(&pair[0]), "i12/0");
    EXPECT_EQ(irv7n_GetOperandReg(&pair[1]), irv7n_GetOperandReg(got->resultsList));
    EXPECT_EQ(defs[1], got);
    irv7nopt_DeleteOper(got);

    int sym = symtab_CreateSymTLS("tls_var", 0, 1, 0, 4, 4, 0);
    // General dynamic: two table loads, then the call with both as its extra arguments.
    irv7n_Operand_r* out = nullptr;
    irv7n_Oper_r* call = irv7nopt_InitAddrTLS(&out, sym, enter_);
    EXPECT_EQ(Seq(enter_->next), "LDD LDD CALL");
    // The outgoing area holds the call's argument.
    EXPECT_EQ(irv7n_GetIRRec(ir_)->layoutProc[IRV7N_LP_STACK_SIZE], 64u);
    std::string s = std::to_string(sym);
    EXPECT_EQ(Args(enter_->next), "r3:7 a" + s + "+0/6");
    EXPECT_EQ(Args(enter_->next->next), "r3:7 a" + s + "+0/7");
    EXPECT_EQ(irv7n_GetOperandType(irv7n_GetOperArg(call, 1)), (unsigned)IRV7N_OPND_LIT_ADDR);
    EXPECT_EQ(irv7nopt_GetOperRes(call, 1), out);
    EXPECT_EQ(irv7n_GetOperandType(out), (unsigned)IRV7N_OPND_VIRT_INT);
    EXPECT_EQ(irv7n_GetOperandReg(irv7nopt_GetOperArg(call, 2)), irv7n_GetOperandReg(enter_->next->resultsList));
    EXPECT_EQ(irv7n_GetOperandReg(irv7nopt_GetOperArg(call, 3)), irv7n_GetOperandReg(enter_->next->next->resultsList));
    void* callee = irv7nopt_GetOperObj(call);
    ASSERT_NE(callee, nullptr);
    EXPECT_STREQ(((wuq_Obj_r*)callee)->sym_name, "__tls_get_addr");
    // A second sequence calls the same object.
    irv7n_Oper_r* again = irv7nopt_InitAddrTLS(&out, sym, call);
    EXPECT_EQ(irv7nopt_GetOperObj(again), callee);
    ExpectSound();
    while (enter_->next != nullptr)
        irv7nopt_DeleteOper(enter_->next);
    // Initial exec: the table's address, the load of the variable's offset, the thread pointer.
    scr_SetBoolOption("pic", 0);
    irv7n_Oper_r* add = irv7nopt_InitAddrTLS(&out, sym, enter_);
    EXPECT_EQ(Seq(enter_->next), "MOVd LDD ADDd");
    EXPECT_EQ(Args(enter_->next->next).substr(Args(enter_->next->next).find(' ') + 1), "a" + s + "+0/9");
    EXPECT_EQ(Opnd(irv7n_GetOperArg(add, 1)), "r5:7");
    EXPECT_EQ(irv7nopt_GetEdgeDefOper(irv7n_GetOperArg(add, 2)), enter_->next->next);
    EXPECT_EQ(out, add->resultsList);
    EXPECT_EQ(irv7nopt_CreateProcSymbolIndex("tls_var"), sym);
    ExpectSound();
}

// The meta IR's writes and reads of variables build these accesses at the irv7n level.
TEST_F(MemAccessTest, MetaWritesAndReadsOfVariables)
{
    metair_InitGlobIRType(VUSKO_IR_TYPE_IRV7N);
    mdes_sparc_OperNameAttrTable[IRV7N_OP_MOVqp].operandsDescr = 4;
    irv7n_Operand_r v4 = VReg(4), v8 = VReg(8);
    irv7n_Oper_r* d4 = Op(IRV7N_OP_MOVs, {Const(1)}, {v4});
    irv7n_Oper_r* d8 = Op(IRV7N_OP_MOVd, {Const(1, 8)}, {v8});
    irv7n_Oper_r* base = Last();
    struct Case {
        const char* what;
        void* cls;
        unsigned kind;
        bool pair;
        const char* seq;
        const char* args;
    };
    const Case cases[] = {
        {"frame int", wuq_SInt32Class, IRV7N_LOC_FRAME, false, "STW", "r3:14 i2023/11 r1:0"},
        {"register long", wuq_SInt64Class, IRV7N_OPND_VIRT_INT, false, "MOVd", "v8"},
        {"register double", wuq_Float64Class, IRV7N_OPND_VIRT_FLOAT, false, "FMOVd", "v8"},
        {"register pair", wuq_SInt64Class, IRV7N_OPND_VIRT_INT, true, "MOVqp", "v8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wuq_Obj_r* var = Var(c.cls, c.kind);
        const irv7n_Operand_r& val = c.kind == IRV7N_LOC_FRAME ? v4 : v8;
        irv7n_Oper_r* def = c.kind == IRV7N_LOC_FRAME ? d4 : d8;
        irv7n_Oper_r* op = c.pair ? metair_MakeOperWriteToObjWithParams(var, Temp(val), def, 0, 1, base)
                                  : metair_MakeOperWriteToObj(var, Temp(val), def, base);
        EXPECT_EQ(Seq(base->next), c.seq);
        EXPECT_EQ(Args(op), std::string(c.args) == "v8" ? Opnd(&v8) : c.args);
        EXPECT_EQ(irv7nopt_GetEdgeDefOper(irv7n_GetOperArg(op, c.kind == IRV7N_LOC_FRAME ? 3 : 1)), def);
        if (c.kind != IRV7N_LOC_FRAME) {
            EXPECT_EQ(irv7n_GetOperandType(op->resultsList), c.kind);
            EXPECT_EQ(op->resultsList->value.reg.regNum, (int)((irv7n_Layout_r*)var->llir_layout)->loc);
        }
        ExpectSound();
        while (base->next != nullptr)
            irv7nopt_DeleteOper(base->next);
    }
    // A part read of a signed short at offset 2 records the offset on the load, not its GETFs.
    wuq_Obj_r* s16 = Var(wuq_SInt16Class, IRV7N_LOC_FRAME);
    irv7n_Oper_r* out = base;
    irv7n_Oper_r* rd = metair_MakeOperReadFromObjPart(s16, 2, 2, nullptr, 0, 0, base, &out);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(Seq(base->next), "LDH GETFs");
    EXPECT_EQ(irv7nopt_GetOperObjOffset(rd->prev), 2);
    EXPECT_EQ(Args(rd->prev), "r3:14 i2025/11");
    // The address of a part, and a part write of a register-held variable that writes it whole.
    irv7n_Oper_r* addr = metair_MakeOperMemObjAddr(s16, 4, rd);
    EXPECT_EQ(irv7n_GetOperName(addr), IRV7N_OP_ADDd);
    EXPECT_EQ(Args(addr), "r3:14 i2027/11");
    wuq_Obj_r* reg = Var(wuq_SInt64Class, IRV7N_OPND_VIRT_INT);
    irv7n_Oper_r* mv = metair_MakeOperWriteToObjPart(reg, 4, 2, Temp(v8), d8, 0, 0, addr, &out);
    EXPECT_EQ(irv7n_GetOperName(mv), IRV7N_OP_MOVd);
    ExpectSound();
    while (base->next != nullptr)
        irv7nopt_DeleteOper(base->next);

    // Under "pic" a static variable is written through its table load, which defines the address.
    scr_SetBoolOption("pic", 1);
    wuq_Obj_r* g = Var(wuq_SInt32Class, IRV7N_LOC_SYM);
    irv7n_Oper_r* st = metair_MakeOperWriteToObj(g, Temp(v4), d4, base);
    EXPECT_EQ(Seq(base->next), "LDD STW");
    EXPECT_EQ(irv7nopt_GetEdgeDefOper(irv7n_GetOperArg(st, 2)), base->next);
    EXPECT_EQ(Opnd(irv7n_GetOperArg(st, 1)), "i0/0");
    ExpectSound();
    scr_SetBoolOption("pic", 0);
    while (base->next != nullptr)
        irv7nopt_DeleteOper(base->next);

    // Array elements: the element offset added to the array's address, then the store.
    wuq_Obj_r* arr = Var(wuq_NewClassArray(wuq_SInt32Class, 8), IRV7N_LOC_FRAME);
    irv7n_Operand_r idx = VReg(8);
    irv7n_Oper_r* eo = Op(IRV7N_OP_MOVd, {Const(12, 8)}, {idx});
    irv7n_Oper_r* ast = metair_MakeOperWriteArrayElem(arr, eo, &v4, d4);
    // The frame offset, first argument of the add, goes into a register first; frimo adds
    // addresses in 32 bits.
#ifdef VYQ_FRIMO32
    const std::string add1 = "MOVs ADDs", add2 = "ADDs";
#else
    const std::string add1 = "MOVd ADDd", add2 = "ADDd";
#endif
    EXPECT_EQ(Seq(eo), "MOVd " + add1 + " STW");
    irv7n_Oper_r* add = ast->prev;
    EXPECT_EQ(irv7nopt_GetEdgeDefOper(irv7n_GetOperArg(add, 2)), eo);
    EXPECT_EQ(irv7nopt_GetEdgeDefOper(irv7n_GetOperArg(ast, 2)), add);
    EXPECT_EQ(Opnd(irv7n_GetOperArg(ast, 1)), "r3:14");
    irv7n_Oper_r* addOut = nullptr;
    irv7n_Oper_r* lst = metair_MakeOperWriteArrayElemInLoop(arr, eo, &v4, d4, &addOut);
    EXPECT_EQ(Seq(eo), "MOVd " + add2 + " STW " + add1 + " STW");
    EXPECT_EQ(addOut, eo->next);
    EXPECT_EQ(Args(addOut), "r3:14 i2023/11");
    EXPECT_EQ(irv7nopt_GetEdgeDefOper(irv7n_GetOperArg(lst, 1)), addOut);
    EXPECT_EQ(irv7nopt_GetEdgeDefOper(irv7n_GetOperArg(lst, 2)), eo);
    ExpectSound();
}

// The references of a list, first to last; the list is freed.
static std::vector<void*> Refs(list_Unit_r* list)
{
    std::vector<void*> v;
    for (list_Unit_r* u = list_First(list); u != nullptr; u = u->next)
        v.push_back(list_GetRef(u));
    list_DeleteDir(list, 1);
    return v;
}

TEST_F(MemAccessTest, MetaVariablesSharingARegister)
{
    metair_InitGlobIRType(VUSKO_IR_TYPE_IRV7N);
    wuq_Proc_r proc = {};
    proc.irv7n = ir_;
    int low = 0, high = 0;
    wuq_Obj_r* d = Var(wuq_Float64Class, IRV7N_OPND_VIRT_FLOAT);
    int n = (int)((irv7n_Layout_r*)d->llir_layout)->loc;
    irv7n_Reg_r r0 = irv7nopt_MakeReg(IRV7N_OPND_VIRT_FLOAT, n), r1 = r0 + 1;
    irv7nopt_GetAlignedByFormatRegInfo(ir_, r0, 4)->objs[0] = &low;
    irv7nopt_GetAlignedByFormatRegInfo(ir_, r1, 4)->objs[0] = &high;
    irv7nopt_GetAlignedByFormatRegInfo(ir_, r0, 8)->objs[1] = d;
    // Registers in order, views narrow to wide, each found put first.
    const std::vector<void*> want = {&high, d, &low};
    EXPECT_EQ(Refs(metair_GetObjObjsList(&proc, d)), want);
    irv7n_Oper_r* mov = Op(IRV7N_OP_FMOVd, {Reg(IRV7N_OPND_VIRT_FLOAT, n + 1, 4)}, {VReg(8, IRV7N_OPND_VIRT_FLOAT)});
    EXPECT_EQ(Refs(metair_GetArgObjsList(mov->argsList, mov)), want);
    wuq_Obj_r* aau = Var(wuq_SInt64Class, IRV7N_LOC_SYM);
    ((irv7n_Layout_r*)aau->llir_layout)->locKind = 14;
    EXPECT_EQ(Refs(metair_GetObjObjsList(&proc, aau)), std::vector<void*>{aau});
    EXPECT_EQ(metair_GetObjObjsList(&proc, Var(wuq_SInt32Class, IRV7N_LOC_FRAME)), nullptr);
    irv7n_Oper_r* add = Op(IRV7N_OP_ADDs, {VReg(4), Const(1)}, {VReg(4)});
    EXPECT_EQ(metair_GetArgObjsList(irv7n_GetOperArg(add, 2), add), nullptr);
    metair_InitGlobIRType(VUSKO_IR_TYPE_WUQ);
    EXPECT_EQ(metair_GetArgObjsList(mov->argsList, mov), nullptr);
    irv7nopt_GetAlignedByFormatRegInfo(ir_, r0, 4)->objs[0] = nullptr;
    irv7nopt_GetAlignedByFormatRegInfo(ir_, r1, 4)->objs[0] = nullptr;
    irv7nopt_GetAlignedByFormatRegInfo(ir_, r0, 8)->objs[1] = nullptr;
}

TEST_F(MemAccessTest, MetaVariablesAsOperands)
{
    metair_InitGlobIRType(VUSKO_IR_TYPE_IRV7N);
    wuq_Obj_r* inReg = Var(wuq_SInt64Class, IRV7N_OPND_VIRT_INT);
    int n = (int)((irv7n_Layout_r*)inReg->llir_layout)->loc;
    irv7n_Oper_r* def = Op(IRV7N_OP_MOVd, {Const(1, 8)}, {Reg(IRV7N_OPND_VIRT_INT, n, 8)});
    irv7n_Oper_r* other = Op(IRV7N_OP_MOVs, {Const(1)}, {VReg(4)});
    irv7n_Oper_r* out = other;
    irv7n_Operand_r* a = metair_MakeContextArg(ir_, inReg, other, &out);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(Opnd(a), "r1:" + std::to_string(n));
    EXPECT_EQ(irv7n_GetOperandFormat(a), 8u);
    irv7nopt_DeleteTempOperand(a);
    a = metair_MakeContextArgFindDFPred(inReg, other, &out);
    EXPECT_EQ(out, def);
    irv7nopt_DeleteTempOperand(a);
    // In memory: a load after the position, its result as the operand.
    wuq_Obj_r* mem = Var(wuq_SInt32Class, IRV7N_LOC_FRAME);
    a = metair_MakeContextArg(ir_, mem, other, &out);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(irv7n_GetOperName(out), IRV7N_OP_LDW);
    EXPECT_EQ(other->next, out);
    EXPECT_EQ(irv7n_GetOperandReg(a), irv7n_GetOperandReg(out->resultsList));
    irv7nopt_DeleteTempOperand(a);
    // Under pic the table load comes first and defines the load's address register.
    scr_SetBoolOption("pic", 1);
    wuq_Obj_r* g = Var(wuq_SInt32Class, IRV7N_LOC_SYM);
    irv7n_Oper_r* got = nullptr;
    a = metair_MakeContextArgAdvanced(g, other, &out, &got);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->next, out);
    EXPECT_EQ(irv7nopt_GetEdgeDefOper(irv7n_GetOperArg(out, 2)), got);
    EXPECT_EQ(a, out->resultsList);
    scr_SetBoolOption("pic", 0);
    ExpectSound();
    // A predicate variable is a predicate operand of pattern true.
    wuq_Obj_r* pv = Var(wuq_BoolClass, IRV7N_OPND_VIRT_PRED);
    wuq_Proc_r proc = {};
    proc.irv7n = ir_;
    irv7n_Operand_r* p = metair_ConvertObj2ResArg(pv, &proc);
    EXPECT_EQ(irv7n_GetOperandFormat(p), 18u);
    EXPECT_EQ(irv7n_GetOperandPredctPatn(p), 1u);
    irv7nopt_DeleteTempOperand(p);
    EXPECT_EQ(metair_ConvertObj2ResArg(mem, &proc), nullptr);
}

TEST_F(MemAccessTest, MetaTestLoadNamesAndInvertedBranches)
{
    metair_InitGlobIRType(VUSKO_IR_TYPE_IRV7N);
    EXPECT_EQ(metair_GetReadTestName(IRV7N_OP_LDW), (unsigned)IRV7N_OP_LDW_TEST);
    EXPECT_EQ(metair_GetReadNameByTest(IRV7N_OP_LDW_TEST), (unsigned)IRV7N_OP_LDW);
    EXPECT_EQ(metair_GetReadTestName(IRV7N_OP_LDGDQP), (unsigned)IRV7N_OP_LDGDQP_TEST);
    EXPECT_EQ(metair_GetReadNameByTest(IRV7N_OP_LDGDQP_TEST), 0u);
    EXPECT_EQ(metair_GetReadNameByTest(IRV7N_OP_LDQx_TEST), 0u);
    EXPECT_EQ(metair_GetReadTestName(IRV7N_OP_STW), 0u);
    irv7n_Oper_r* target = Op(IRV7N_OP_NULL_OP, {}, {});
    irv7n_Oper_r* here = Op(IRV7N_OP_NULL_OP, {}, {});
    irv7n_Operand_r p = VReg(4, IRV7N_OPND_VIRT_PRED);
    Op(IRV7N_OP_MOVP, {p}, {p}, enter_);
    irv7n_SetOperandPredctPatn(&p, 1);
    irv7n_Oper_r* br = metair_MakeOperBranchByInvertPredctArg(&p, here, target);
    EXPECT_EQ(br->next, here);
    EXPECT_EQ(irv7nopt_GetOperPredctPatn(br), 0u);
    metair_InitGlobIRType(VUSKO_IR_TYPE_WUQ);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(metair_MakeOperBranch(here, target, nullptr), "needs the irv7n level");
}

} // namespace
