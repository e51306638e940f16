// The operation maker: marks from the translation state, the fold of a global's literal offset,
// fresh results, the home-register rule and the nesting limit of the target hook.
#include "irv7n/irv7n_classify.h"
#include "wuq/wuq_object.h"
#include "wuq2v7n/tests/wuq2v7n_fixture.h"
#include "wuq2v7n/wuq2v7n_pending38.h"

namespace {

class MakerTest : public XlatTest {
protected:
    irv7n_Oper_r* Load(irv7n_Operand_r base, irv7n_Operand_r off, irv7n_Operand_r* res, unsigned given = 0)
    {
        irv7n_Operand_r src[2] = {base, off};
        return wuq2v7n_MakeOper(IRV7N_OP_LDW, src, nullptr, res, given, WUQ2V7N_GUARD_KEEP);
    }
    irv7n_Oper_r* Move(irv7n_Operand_r src, irv7n_Operand_r* res)
    {
        return wuq2v7n_MakeOper(IRV7N_OP_MOVs, &src, nullptr, res, 0, WUQ2V7N_GUARD_KEEP);
    }
    static irv7n_Operand_r Global(int sym, int64_t offset)
    {
        irv7n_Operand_r g;
        wuq2v7n_InitLitAddr(&g, wuq2v7n_MakeAddrConst(sym, offset));
        return g;
    }
};

TEST_F(MakerTest, VolatileAndBarrierMarksGoOnlyOnAccesses)
{
    wuq2v7n_Info.ld.is_volatile = 1;
    wuq2v7n_Info.ld.barrier = 1;
    irv7n_Operand_r r1, r2;
    irv7n_Oper_r* ld = Load(VReg(8), Lit(0, 8), &r1);
    irv7n_Oper_r* mov = Move(Lit(3), &r2);
    EXPECT_TRUE(irv7n_IsOperVolatileAccess(ld));
    EXPECT_TRUE(irv7n_IsOperMemBarrierAccess(ld));
    EXPECT_FALSE(irv7n_IsOperVolatileAccess(mov));
    EXPECT_FALSE(irv7n_IsOperMemBarrierAccess(mov));
    wuq2v7n_SetOperVolatile(mov, 1);
    EXPECT_FALSE(irv7n_IsOperVolatileAccess(mov));
    // Store facts do not leak onto loads.
    wuq2v7n_ClearMemFacts();
    wuq2v7n_Info.st.is_volatile = 1;
    irv7n_Operand_r r3;
    EXPECT_FALSE(irv7n_IsOperVolatileAccess(Load(VReg(8), Lit(0, 8), &r3)));
}

TEST_F(MakerTest, MemoryFactsSourcePositionAndGuard)
{
    wuq_Obj_r constant_global{}, constant_local{};
    constant_global.marks_a = WUQ_OBJA_CONST;
    constant_local.marks_a = WUQ_OBJA_CONST | WUQ_OBJA_AUTO;
    wuq2v7n_SetCurSrcSeq(42);
    wuq2v7n_Info.ld.obj = &constant_global;
    wuq2v7n_Info.ld.offset = 12;
    irv7n_Operand_r r1, r2, r3;
    irv7n_Oper_r* ld = Load(VReg(8), Lit(0, 8), &r1);
    EXPECT_EQ(irv7nopt_GetOperObj(ld), &constant_global);
    EXPECT_EQ(irv7nopt_GetOperObjOffset(ld), 12);
    EXPECT_TRUE(irv7n_IsOperConstMemAccess(ld));
    EXPECT_EQ(ld->srcSeq, 42u);
    wuq2v7n_Info.ld.obj = &constant_local;
    EXPECT_FALSE(irv7n_IsOperConstMemAccess(Load(VReg(8), Lit(0, 8), &r2)));
    // A position 0 is stamped as it is; messages keep the last known one.
    wuq2v7n_SetCurSrcSeq(0);
    irv7n_Operand_r src = Lit(1);
    irv7n_Oper_r* guarded = wuq2v7n_MakeOper(IRV7N_OP_MOVs, &src, nullptr, &r3, 0, 1);
    EXPECT_EQ(guarded->srcSeq, 0u);
    EXPECT_EQ(wuq2v7n_GetCurSrcSeqForMessages(), 42u);
    EXPECT_EQ((guarded->operFlags >> 18) & 7, 1u);
}

TEST_F(MakerTest, FreshResultsByTheDescription)
{
    irv7n_Operand_r a = VReg(4), b = VReg(4), r;
    irv7n_Operand_r src[2] = {a, b};
    wuq2v7n_MakeOper(IRV7N_OP_ADDs, src, nullptr, &r, 0, WUQ2V7N_GUARD_KEEP);
    EXPECT_EQ(irv7n_GetOperandType(&r), (unsigned)IRV7N_OPND_VIRT_INT);
    EXPECT_EQ(irv7n_GetOperandFormat(&r), 4u);
    irv7n_Operand_r f[2] = {VReg(8, IRV7N_OPND_VIRT_FLOAT), VReg(8, IRV7N_OPND_VIRT_FLOAT)}, fr;
    wuq2v7n_MakeOper(IRV7N_OP_FADDd, f, nullptr, &fr, 0, WUQ2V7N_GUARD_KEEP);
    EXPECT_EQ(irv7n_GetOperandType(&fr), (unsigned)IRV7N_OPND_VIRT_FLOAT);
    EXPECT_EQ(irv7n_GetOperandFormat(&fr), 8u);
    irv7n_Operand_r p;
    wuq2v7n_MakeOper(IRV7N_OP_CMPEs, src, nullptr, &p, 0, WUQ2V7N_GUARD_KEEP);
    EXPECT_EQ(irv7n_GetOperandType(&p), (unsigned)IRV7N_OPND_VIRT_PRED);
    EXPECT_EQ(irv7n_GetOperandPredctPatn(&p), 1u);
    // A given register is written as it is.
    irv7n_Operand_r given = VReg(4);
    irv7n_Oper_r* op = wuq2v7n_MakeOper(IRV7N_OP_ADDs, src, nullptr, &given, 1, WUQ2V7N_GUARD_KEEP);
    EXPECT_EQ(irv7n_GetOperandReg(op->resultsList), irv7n_GetOperandReg(&given));
    // Macro operations keep their results too.
    irv7n_Operand_r q = VReg(16, IRV7N_OPND_VIRT_FLOAT), n;
    irv7n_Oper_r* neg = wuq2v7n_MakeOper(IRV7N_OP_FNEGx, &q, nullptr, &n, 0, WUQ2V7N_GUARD_KEEP);
    ASSERT_NE(neg->resultsList, nullptr);
    EXPECT_EQ(irv7n_GetOperandFormat(neg->resultsList), 16u);
    EXPECT_EQ(irv7n_GetOperandType(neg->resultsList), (unsigned)IRV7N_OPND_VIRT_FLOAT);
}

TEST_F(MakerTest, AGlobalsLiteralOffsetIsFoldedIntoItsAddress)
{
    irv7n_Operand_r r1, r2;
    irv7n_Oper_r* ld = Load(Global(9, 4), Lit(8, 8), &r1);
    uint64_t addend = 0;
    EXPECT_EQ(irv7n_GetLitAddrSymAddend(ld->argsList, &addend), 9);
    EXPECT_EQ(addend, 12u);
    EXPECT_TRUE(IsLitValue(*ld->argsList->next, 0, 8));
    irv7n_Oper_r* same = Load(Global(9, 4), Lit(0, 8), &r2);
    EXPECT_EQ((irv7n_GetLitAddrSymAddend(same->argsList, &addend), addend), 4u);
    // Not when the result is a register tied to an array object.
    int array_obj = 0;
    irv7n_Operand_r idx = VReg(4);
    irv7nopt_SetVirtRegArrObj(ir_, irv7n_GetOperandReg(&idx), &array_obj);
    irv7n_Oper_r* kept = Load(Global(9, 4), Lit(8, 8), &idx, 1);
    EXPECT_TRUE(IsLitValue(*kept->argsList->next, 8, 8));
}

// A hook that offers a new name from inside itself, as a builtin's sequence does.
unsigned g_depth = 0;
unsigned NestingHook(unsigned name, const irv7n_Operand_r*, const irv7n_Operand_r*, irv7n_Operand_r*, unsigned,
                     unsigned)
{
    if (g_depth == 0) return 0;
    g_depth--;
    irv7n_Operand_r one;
    irv7nopt_InitOperandByConst(&one, const_MakeIntConst(32, 1), 4);
    irv7n_Operand_r src[4] = {one, one, one, one}, r;
    wuq2v7n_MakeOper(name + 1, src, nullptr, &r, 0, WUQ2V7N_GUARD_KEEP);
    return 1;
}

using MakerDeathTest = MakerTest;

TEST_F(MakerDeathTest, TheHookNestsFiveNamesAndNoMore)
{
    wuq2v7n_OperHook_t old = wuq2v7n_SetOperHook(NestingHook);
    irv7n_Operand_r src = Lit(1), r;
    g_depth = 4; // five names on the stack at the innermost offer
    wuq2v7n_MakeOper(IRV7N_OP_NOP, &src, nullptr, &r, 0, WUQ2V7N_GUARD_KEEP);
    g_depth = 5;
    EXPECT_DEATH(wuq2v7n_MakeOper(IRV7N_OP_NOP, &src, nullptr, &r, 0, WUQ2V7N_GUARD_KEEP),
                 "operation hook nested too deep");
    wuq2v7n_SetOperHook(old);
}

TEST_F(MakerDeathTest, AHomeRegisterInsideACallSequenceIsAnInternalError)
{
    irv7n_Operand_r home = VReg(4), r;
    wuq2v7n_SetOperandHome(&home, true);
    Move(home, &r); // outside a sequence it is an ordinary source
    EXPECT_EQ(Names(), "MOVs");
    wuq2v7n_MakeOper(IRV7N_OP_FAKE_CALL_START, nullptr, nullptr, nullptr, 1, WUQ2V7N_GUARD_KEEP);
    EXPECT_DEATH(Move(home, &r), "home register used in a call sequence");
    wuq2v7n_MakeOper(IRV7N_OP_FAKE_CALL_FINISH, nullptr, nullptr, nullptr, 1, WUQ2V7N_GUARD_KEEP);
    Move(home, &r);
    EXPECT_EQ(Names(), "MOVs FAKE_CALL_START FAKE_CALL_FINISH MOVs");
}

} // namespace
