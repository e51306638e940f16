// Compares without a SPARC instruction of their own: a compare of known outcome becomes a
// supported compare of %g0 with itself, and frimo's 64-bit sign test reads the high half.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "target/tests/exp_fixture.h"

#include "irv7n/irv7n_layout.h"
#include "target/exp_compare.h"
#include "target/tests/target_test.h"

namespace {

class ExpCompareTest : public ExpTest {
protected:
    // The outcome of the compare by its name over the values its arguments hold.
    bool Outcome(irv7n_Oper_r* cmp)
    {
        uint64_t a = Read(cmp->argsList), b = Read(cmp->argsList->next);
        switch (irv7n_GetOperName(cmp)) {
        case IRV7N_OP_CMPEs: return (uint32_t)a == (uint32_t)b;
        case IRV7N_OP_CMPLs: return (int32_t)a < (int32_t)b;
        case IRV7N_OP_CMPEd: return a == b;
        case IRV7N_OP_CMPLd: return (int64_t)a < (int64_t)b;
        default: ADD_FAILURE() << "no outcome for " << Names(); return false;
        }
    }
    // The use of the predicate reads it through a data-flow edge from its compare.
    irv7n_Oper_r* UseOf(irv7n_Oper_r* cmp, const irv7n_Operand_r& p, const irv7n_Operand_r& r)
    {
        irv7n_Oper_r* m = Op(IRV7N_OP_MERGEs, {Const(5), Const(6), p}, {r});
        irv7nopt_MakeDFEdge(cmp, m, irv7n_GetOperArg(m, 3));
        return m;
    }
};

TEST_F(ExpCompareTest, KnownOutcomesBecomeZeroRegisterCompares)
{
    struct Case {
        uint64_t a, b;
        unsigned format;
        const char* names;
        bool outcome;
    };
    const Case cases[] = {
        {0, 0, 4, "CMPEs MERGEs", true},
        {0, 1, 4, "CMPLs MERGEs", false},
        // frimo cannot issue the 64-bit compare; the 32-bit one has the same outcome.
        {0, 1, 8, kFrimo32 ? "CMPLs MERGEs" : "CMPLd MERGEs", false},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        regs_.clear();
        irv7n_Operand_r p = VReg(4), r = VReg(4);
        irv7n_Oper_r* cmp = Op(IRV7N_OP_CMPEQs, {Const(c.a, c.format), Const(c.b, c.format)}, {p});
        cmp->srcSeq = 77;
        irv7n_Oper_r* use = UseOf(cmp, p, r);
        ASSERT_FALSE(mdes_IsOperSupported(IRV7N_OP_CMPEQs));
        EXPECT_EQ(exp_ExpandOper(cmp), 1);
        EXPECT_EQ(Names(), c.names) << c.a << " " << c.b;
        EXPECT_EQ(Unsound(), "");
        irv7n_Oper_r* now = enter_->next;
        EXPECT_TRUE(mdes_IsOperSupported(irv7n_GetOperName(now))) << Names();
        for (irv7n_Operand_r* a = now->argsList; a != nullptr; a = a->next) {
            EXPECT_EQ(irv7n_GetOperandType(a), IRV7N_OPND_GLOBAL);
            EXPECT_EQ(a->value.reg.regNum, 0);
            EXPECT_EQ(irv7n_GetOperandFormat(a), kFrimo32 ? 4u : c.format);
        }
        EXPECT_EQ(irv7n_GetOperandReg(now->resultsList), irv7n_GetOperandReg(&p));
        EXPECT_EQ(now->srcSeq, 77u);
        // The merge now reads the new compare's predicate.
        ASSERT_TRUE(irv7n_GetOperArg(use, 3)->descr >> 31);
        EXPECT_EQ(irv7nopt_GetEdgeDefOper(irv7n_GetOperArg(use, 3)), now);
        EXPECT_EQ(Outcome(now), c.outcome);
        EXPECT_EQ(evalFault_, "");
    }
}

TEST_F(ExpCompareTest, SignTestOfA64BitValueReadsItsHighHalf)
{
    irv7n_Operand_r x = VReg(8), p = VReg(4), r = VReg(4);
    irv7n_Oper_r* def = Op(IRV7N_OP_MOVd, {Const(0, 8)}, {x});
    irv7n_Oper_r* cmp = Op(IRV7N_OP_CMPLd, {x, Const(0, 8)}, {p});
    irv7nopt_MakeDFEdge(def, cmp, cmp->argsList);
    irv7n_Oper_r* use = UseOf(cmp, p, r);
    exp_ExpandOperChainSparcMacroOpers(cmp, use, Phase(EXP_PHASE_MIDDLE));
    if (!kFrimo32) {
        // frimo64 compares 64 bits directly.
        EXPECT_EQ(Names(), "MOVd CMPLd MERGEs");
        return;
    }
    EXPECT_EQ(Names(), "MOVd GETFMT CMPLs MERGEs");
    EXPECT_EQ(Unsound(), "");
    irv7n_Oper_r* g = def->next;
    irv7n_Oper_r* lt = g->next;
    EXPECT_EQ(irv7n_GetOperandReg(g->argsList), irv7n_GetRegHighPart(irv7n_GetOperandReg(&x), 8));
    EXPECT_EQ(irv7n_GetOperandFormat(g->argsList), 4u);
    EXPECT_EQ(irv7nopt_GetEdgeDefOper(g->argsList), def);
    EXPECT_EQ(irv7nopt_GetEdgeDefOper(lt->argsList), g);
    EXPECT_EQ(irv7n_GetOperandType(irv7n_GetOperArg(lt, 2)), IRV7N_OPND_GLOBAL);
    EXPECT_EQ(irv7nopt_GetEdgeDefOper(irv7n_GetOperArg(use, 3)), lt);
    EXPECT_EQ(exp_NeedCorrectProfile, 1u);
    // The high half's sign decides: a negative high word is less than zero, any low word not.
    const struct {
        uint32_t high;
        bool less;
    } values[] = {{0x80000000u, true}, {0xFFFFFFFFu, true}, {0, false}, {0x7FFFFFFFu, false}};
    for (const auto& v : values) {
        regs_[irv7n_GetOperandReg(&g->resultsList[0])] = (0xA5A5A5A5ull << 32) | v.high;
        EXPECT_EQ(Outcome(lt), v.less) << v.high;
    }
}

using ExpCompareDeathTest = ExpCompareTest;

TEST_F(ExpCompareDeathTest, OtherFormsWaitForNodeSplitting)
{
    if (!kFrimo32) GTEST_SKIP() << "frimo64 has every 64-bit compare";
    irv7n_Operand_r x = VReg(8), y = VReg(8), p = VReg(4);
    irv7n_Oper_r* cmp = Op(IRV7N_OP_CMPLd, {x, y}, {p});
    EXPECT_DEATH(exp_ExpandOperChainSparcMacroOpers(cmp, nullptr, Phase(EXP_PHASE_MIDDLE)),
                 "cfg_SplitNodeByCondNodes");
    irv7n_Operand_r q = VReg(4);
    irv7n_Oper_r* ge = Op(IRV7N_OP_CMPLEd, {x, Const(0, 8)}, {q});
    EXPECT_DEATH(exp_ExpandOperChainSparcMacroOpers(ge, nullptr, Phase(EXP_PHASE_MIDDLE)),
                 "cfg_SplitNodeByCondNodes");
    irv7n_Operand_r s = VReg(4);
    irv7n_Oper_r* other = Op(IRV7N_OP_CMPLs, {x, y}, {s});
    EXPECT_DEATH(exp_ExpandSparcCMPd(other, Phase(EXP_PHASE_MIDDLE)), "64-bit compare of unknown name");
}

} // namespace
