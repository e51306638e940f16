// The frame's 128-bit register move: the halves are read, written and joined again.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "target/tests/exp_fixture.h"

#include "irv7n/irv7n_layout.h"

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

} // namespace
