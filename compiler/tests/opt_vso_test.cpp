// The frame layout of variable stack objects: the slot rule in creation order, every address
// literal and layout that names an object rewritten, and later slots below the expanded ones.
#define VYQ_FRIMO32_PER_BUILD // the stack bias and the slot alignment cap differ by build
#include <vector>

#include <gtest/gtest.h>

#include "compiler/builtins/opt_vso.h"
#include "irv7n/irv7n_init.h"
#include "irv7n/irv7n_layout.h"
#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7n_operiter.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_vso.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/tests/irv7n_test_operand.h"
#include "support/arith/const.h"
#include "wuq/tests/wuq_core_fixture.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_module.h"

namespace {

class OptVsoTest : public WuqCoreTest {
protected:
    void SetUp() override
    {
        WuqCoreTest::SetUp();
        irv7n_Init();
        proc_ = NewTestProc(wuq_NewModule("m.c", WUQ_LANG_C), "f");
        ir_ = irv7n_CreateIR(2);
        irv7n_GetIRRec(ir_)->proc = proc_;
        proc_->irv7n = ir_;
        last_ =
            irv7n_NewOperInternal(ir_, IRV7N_OP_ENTER, nullptr, 0, nullptr, nullptr, 0, nullptr);
        irv7n_GetIRRec(ir_)->firstOper = last_;
    }
    void TearDown() override
    {
        proc_->irv7n = nullptr;
        irv7n_DeleteIR(ir_);
        WuqCoreTest::TearDown();
    }
    // The address of object n plus addend, as the translation writes it.
    irv7n_Operand_r Addr(int n, uint64_t addend)
    {
        void* base = const_MakeIntConst(64, (uint64_t)(int64_t)irv7n_GetVSOSym(ir_, n));
        void* c =
            const_MakeAddrConst(64, base, const_MakeIntConst(64, addend), const_ADDR_BASE_CONST);
        irv7n_Operand_r a;
        irv7nopt_InitOperandByConst(&a, c, 8);
        irv7n_SetOperandLitKind(&a, 5);
        return a;
    }
    static irv7n_Operand_r FP() { return irv7n_TestOperand(IRV7N_OPND_IN_LOCAL, 8, 30); }
    irv7n_Oper_r* Op(unsigned name, std::vector<irv7n_Operand_r> args,
                     std::vector<irv7n_Operand_r> res)
    {
        last_ = irv7n_NewOperInternal(ir_, name, args.data(), (int)args.size(), nullptr,
                                      res.empty() ? nullptr : res.data(), (int)res.size(), last_);
        return last_;
    }
    irv7n_Layout_r* VsoLayout(int n)
    {
        irv7n_Layout_r* l = irv7n_NewLayout(irv7n_GetIRRec(ir_)->layoutsPool, nullptr);
        l->locKind = IRV7N_LOC_VSO;
        irv7n_SetLayoutStackVSO(l, (uint32_t)n);
        l->size = -1;
        l->loc2 = -1;
        void* x = wuq_NewUserAutoObj("v", wuq_SInt_class, proc_);
        wuq_AsObj(x)->llir_layout = l;
        return l;
    }
    static int64_t Value(const irv7n_Operand_r* a)
    {
        return (int64_t)const_GetIntConstZExtValue(a->value.constant);
    }

    wuq_Proc_r* proc_ = nullptr;
    void* ir_ = nullptr;
    irv7n_Oper_r* last_ = nullptr;
};

struct SlotCase {
    uint32_t size, align;
    int32_t offset64, offset32; // below the frame's lowest used byte, before the bias
};
// From an empty frame, in this order; the 32-bit build aligns to 8 at most.
const SlotCase kSlots[] = {
    {1, 1, -1, -1},     {4, 4, -8, -8},    {8, 8, -16, -16},
    {16, 16, -32, -32}, {24, 8, -56, -56}, {5000, 16, -5072, -5056},
};
#ifdef VYQ_FRIMO32
int32_t Expected(const SlotCase& c)
{
    return c.offset32;
}
#else
int32_t Expected(const SlotCase& c)
{
    return c.offset64;
}
#endif

TEST_F(OptVsoTest, ObjectsTakeSlotsInCreationOrderAndEveryReferenceFollows)
{
    std::vector<int> objs;
    std::vector<irv7n_Layout_r*> layouts;
    for (const SlotCase& c : kSlots) {
        objs.push_back(irv7n_CreateVSO(ir_, c.size, c.align, 0));
        layouts.push_back(VsoLayout(objs.back()));
    }
    // References in arguments and in results, with and without an offset into the object.
    std::vector<irv7n_Oper_r*> ops;
    for (size_t i = 0; i < objs.size(); i++)
        ops.push_back(Op(IRV7N_OP_ADDd, {FP(), Addr(objs[i], i)},
                         {irv7n_TestOperand(IRV7N_OPND_VIRT_INT, 8, 1)}));
    irv7n_Oper_r* call = Op(IRV7N_OP_CALL, {}, {});
    irv7n_Operand_r extra = Addr(objs[2], 1);
    irv7n_Operand_r* added = irv7n_AddArgToOperAddOpnds(irv7n_NewOperand(ir_, &extra), call);
    irv7n_UpdateOperAddOperand(call, added, 1, 1);
    irv7n_Oper_r* store = Op(IRV7N_OP_STW, {irv7n_TestOperand(IRV7N_OPND_VIRT_INT, 4, 2), FP()},
                             {Addr(objs[5], 4000)});

    EXPECT_FALSE(opt_IsVSOExpanded(proc_));
    opt_ExpandVSO(proc_);
    EXPECT_TRUE(opt_IsVSOExpanded(proc_));

    for (size_t i = 0; i < objs.size(); i++) {
        SCOPED_TRACE(kSlots[i].size);
        int32_t pos = Expected(kSlots[i]) + OPT_STACK_BIAS;
        EXPECT_EQ((int32_t)irv7n_GetVSOOffset(ir_, objs[i]), pos);
        irv7n_Operand_r* fp = ops[i]->argsList;
        EXPECT_EQ(irv7n_GetOperandType(fp), (unsigned)IRV7N_OPND_IN_LOCAL) << "the base stays %fp";
        irv7n_Operand_r* off = fp->next;
        EXPECT_EQ(irv7n_GetOperandType(off), (unsigned)IRV7N_OPND_CONST);
        EXPECT_EQ(irv7n_GetOperandFormat(off), 8u);
        EXPECT_EQ(irv7n_GetOperandLitKind(off), 11u);
        EXPECT_EQ(const_GetSize(off->value.constant), 64u);
        EXPECT_EQ(Value(off), (int64_t)pos + (int64_t)i);
        EXPECT_EQ(layouts[i]->locKind, IRV7N_LOC_FRAME);
        EXPECT_EQ(irv7n_GetLayoutStack(layouts[i]), pos);
        EXPECT_EQ(layouts[i]->size, (int32_t)kSlots[i].size);
    }
    EXPECT_EQ(Value(store->resultsList), (int64_t)Expected(kSlots[5]) + OPT_STACK_BIAS + 4000);
    EXPECT_EQ(Value(added), (int64_t)Expected(kSlots[2]) + OPT_STACK_BIAS + 1)
        << "additional operand";
    for (irv7n_Oper_r* o = irv7n_GetIRRec(ir_)->firstOper; o != nullptr; o = o->next) {
        for (irv7n_Operand_r* lists[] = {o->argsList, o->resultsList}; irv7n_Operand_r * a : lists)
            for (; a != nullptr; a = a->next)
                EXPECT_FALSE(irv7n_IsOperandLitAddrVSO(a)) << "a reference left unrewritten";
    }
    int32_t low = Expected(kSlots[5]);
    EXPECT_EQ(irv7n_GetProcLocalStackSize(proc_, true), -(int64_t)low);

    // A slot taken afterwards goes below every expanded object.
    int32_t frame = (int32_t)irv7n_GetIRRec(ir_)->layoutProc[IRV7N_LP_LOCALS_LOW];
    EXPECT_EQ(opt_TakeFrameSlot(&frame, 8, 8), low - 8 + OPT_STACK_BIAS);
    EXPECT_EQ(frame, low - 8);

    // A second expansion changes nothing.
    opt_ExpandVSO(proc_);
    EXPECT_EQ(Value(store->resultsList), (int64_t)Expected(kSlots[5]) + OPT_STACK_BIAS + 4000);
}

TEST_F(OptVsoTest, SlotsStartBelowTheUsedFrameAndSkipDeletedObjects)
{
    irv7n_GetIRRec(ir_)->layoutProc[IRV7N_LP_LOCALS_LOW] = (uint32_t)-12;
    int dead = irv7n_CreateVSO(ir_, 64, 8, 0);
    int live = irv7n_CreateVSO(ir_, 8, 8, 0);
    irv7n_DeleteVSO(ir_, dead);
    opt_ExpandVSO(proc_);
    EXPECT_EQ(irv7n_GetVSOOffset(ir_, dead), 0u) << "a deleted object takes no room";
    EXPECT_EQ((int32_t)irv7n_GetVSOOffset(ir_, live), -24 + OPT_STACK_BIAS);
    EXPECT_EQ((int32_t)irv7n_GetIRRec(ir_)->layoutProc[IRV7N_LP_LOCALS_LOW], -24);
}

using OptVsoDeathTest = OptVsoTest;

TEST_F(OptVsoDeathTest, FaultsStopTheCompilation)
{
    int n = irv7n_CreateVSO(ir_, 64, 32, 0);
    EXPECT_DEATH(opt_ExpandVSO(proc_), "stack object aligned above 16");
    irv7n_SetVSOAlign(ir_, n, 8);
    irv7n_DeleteVSO(ir_, n);
    Op(IRV7N_OP_ADDd, {FP(), Addr(n, 0)}, {irv7n_TestOperand(IRV7N_OPND_VIRT_INT, 8, 1)});
    EXPECT_DEATH(opt_ExpandVSO(proc_), "operand names a deleted stack object");
}

} // namespace
