// The frame's 128-bit moves: register halves are read, written and joined again; a literal's
// halves are moved and joined.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "target/tests/exp_fixture.h"

#include "irv7n/irv7n_layout.h"
#include "support/arith/float.h"

namespace {

using ExpFrameTest = ExpTest;

TEST_F(ExpFrameTest, A128BitMoveGoesInHalvesAndIsJoinedForItsUses)
{
    irv7n_Operand_r x = VReg(16), r = VReg(16), s = VReg(16);
    irv7n_Oper_r* def = Op(IRV7N_OP_MOVq, {VReg(16)}, {x});
    irv7n_Oper_r* mv = Op(IRV7N_OP_MOVq, {x}, {r});
    irv7nopt_MakeDFEdge(def, mv, mv->argsList);
    irv7n_Oper_r* use = Op(IRV7N_OP_MOVq, {r}, {s});
    irv7nopt_MakeDFEdge(mv, use, use->argsList);
    // The middle expansion leaves the ADDd, which frimo's final one splits once more.
    exp_PhaseData_t pd = Phase(EXP_PHASE_MIDDLE);
    exp_BeforeExpand(mv, pd);
    EXPECT_EQ(exp_ExpandMovq(mv, pd), 1);
    exp_AfterExpand(mv, pd, 1);
    EXPECT_EQ(Names(), "MOVq GETFMT GETFMT ADDd ADDd JOINFMT MOVq");
    EXPECT_EQ(Unsound(), "");
    irv7n_Oper_r* g = def->next;
    irv7n_Reg_r xr = irv7n_GetOperandReg(&x), rr = irv7n_GetOperandReg(&r);
    // Low half first, then high; both read the source through its definition.
    for (int h = 0; h < 2; h++, g = g->next) {
        EXPECT_EQ(irv7n_GetOperandReg(g->argsList), h ? irv7n_GetRegHighPart(xr, 16) : irv7n_GetRegLowPart(xr, 16));
        EXPECT_EQ(irv7n_GetOperandFormat(g->argsList), 8u);
        EXPECT_EQ(irv7nopt_GetEdgeDefOper(g->argsList), def);
    }
    irv7n_Oper_r* add = g;
    for (int h = 0; h < 2; h++, add = add->next) {
        EXPECT_EQ(irv7n_GetOperandReg(add->resultsList),
                  h ? irv7n_GetRegHighPart(rr, 16) : irv7n_GetRegLowPart(rr, 16));
        EXPECT_EQ(irv7nopt_GetEdgeDefOper(add->argsList), h ? def->next->next : def->next);
    }
    irv7n_Oper_r* j = add;
    EXPECT_EQ(irv7n_GetOperandReg(j->resultsList), rr);
    EXPECT_EQ(irv7n_GetOperandFormat(j->resultsList), 16u);
    EXPECT_EQ(irv7nopt_GetEdgeDefOper(irv7n_GetOperArg(j, 1)), j->prev->prev);
    EXPECT_EQ(irv7nopt_GetEdgeDefOper(irv7n_GetOperArg(j, 2)), j->prev);
    EXPECT_EQ(irv7nopt_GetEdgeDefOper(use->argsList), j);
}

// A 128-bit literal: its big-endian image 0x0011..FF gives the high half 0x0011223344556677 and the
// low half 0x8899AABBCCDDEEFF, each moved into its half of the result pair, which a join reads.
TEST_F(ExpFrameTest, A128BitLiteralIsMovedInHalves)
{
    unsigned char image[16];
    for (int i = 0; i < 16; i++)
        image[i] = (unsigned char)(i * 0x11);
    float_Float_t f;
    float_MakeInternal(128, image, &f);
    irv7n_Operand_r lit;
    irv7n_InitStrOperand(&lit);
    irv7nopt_InitOperandByConst(&lit, const_MakeFloatConst(128, &f), 16);
    irv7n_Operand_r r = VReg(16), s = VReg(16);
    irv7n_Oper_r* mv = Op(IRV7N_OP_MOVq, {lit}, {r});
    irv7n_Oper_r* use = Op(IRV7N_OP_MOVq, {r}, {s});
    irv7nopt_MakeDFEdge(mv, use, use->argsList);
    exp_PhaseData_t pd = Phase();
    exp_GlobPrevOper = mv->prev;
    EXPECT_EQ(exp_ExpandLitMovq(mv, pd), 1);
    // The move stays for its caller to remove.
    ASSERT_EQ(Names(), "MOVq MOVd MOVd JOINFMT MOVq");
    irv7n_Reg_r rr = irv7n_GetOperandReg(&r);
    const uint64_t want[2] = {0x8899AABBCCDDEEFFull, 0x0011223344556677ull};
    irv7n_Oper_r* half = mv->next;
    for (int h = 0; h < 2; h++, half = half->next) {
        EXPECT_EQ(const_GetIntConstZExtValue(half->argsList->value.constant), want[h]) << h;
        EXPECT_EQ(irv7n_GetOperandReg(half->resultsList), h ? irv7n_GetRegHighPart(rr, 16) : irv7n_GetRegLowPart(rr, 16));
        EXPECT_EQ(irv7n_GetOperandFormat(half->resultsList), 8u);
    }
    irv7n_Oper_r* j = half;
    EXPECT_EQ(irv7nopt_GetEdgeDefOper(irv7n_GetOperArg(j, 1)), mv->next);
    EXPECT_EQ(irv7nopt_GetEdgeDefOper(irv7n_GetOperArg(j, 2)), mv->next->next);
    EXPECT_EQ(irv7nopt_GetEdgeDefOper(use->argsList), j);
    irv7nopt_DeleteOper(mv);
    EXPECT_EQ(Unsound(), "");
}

using ExpFrameDeathTest = ExpFrameTest;

TEST_F(ExpFrameDeathTest, FindLitMovqStopsAtTheFirstLiteralMove)
{
    scr_SetBoolOption("find_lit_movq", 1);
    irv7n_Operand_r r = VReg(16);
    irv7n_Operand_r lit = Const(5, 8);
    irv7n_SetOperandFormat(&lit, 16);
    irv7n_Oper_r* mv = Op(IRV7N_OP_MOVq, {lit}, {r});
    exp_GlobPrevOper = mv->prev;
    EXPECT_DEATH(exp_ExpandLitMovq(mv, Phase()), "128-bit literal move met");
}

} // namespace
