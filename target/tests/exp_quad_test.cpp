// The split of 128-bit operations into 64-bit halves: the sequences by name, the offsets of the
// halves of an access (high at the offset, low 8 above), the links between halves, and the values
// the split sequences compute over big-endian memory.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "target/tests/exp_fixture.h"

#include "irv7n/irv7n_layout.h"
#include "support/arith/float.h"
#include "target/cgv7nopt_phases.h"
#include "target/exp_quad.h"
#include "target/tests/target_test.h"

namespace {

class ExpQuadTest : public ExpGraphTest {
protected:
    // The body goes into the block between the start and the stop; then the split runs.
    void Split(irv7n_Oper_r* body)
    {
        irv7n_Oper_r* b2 = CloseBlock(body);
        CloseBlock(b2, true);
        Graph({enter_, body, b2});
        exp_PhaseData_t pd = exp_PreparePhase(EXP_PHASE_FINAL, 0, 0, graph_, nullptr);
        exp_ExpandSparcV8QuadroOpers(graph_, pd);
        exp_DonePhase(pd);
    }
    irv7n_Oper_r* Body() { return CloseBlock(enter_); }
    static irv7n_Operand_r Half(const irv7n_Operand_r& q, bool high) { return exp_RegHalf(&q, 16, high); }
    void SetMem(uint64_t addr, uint64_t hi, uint64_t lo)
    {
        MemStore(addr, hi, 8);
        MemStore(addr + 8, lo, 8);
    }
};

// A value loaded, moved twice and stored: two loads, four moves, two stores; each half's move
// reads the half its loader wrote, and the pair arrives whole at the store's address. An offset
// the access cannot hold 8 above goes into one add that both halves read with 0 and 8.
TEST_F(ExpQuadTest, LoadMovesAndStoreGoInHalves)
{
    struct Case {
        int64_t from, to;
        const char* names;
    };
    const Case cases[] = {
        {16, 32, "FLDD FLDD FMOVd FMOVd FMOVd FMOVd FSTD FSTD"},
        {4090, 4095, "ADDd FLDD FLDD FMOVd FMOVd FMOVd FMOVd ADDd FSTD FSTD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names);
        Cpu("ultrasparc3");
        irv7n_Oper_r* body = Body();
        irv7n_Operand_r base = Reg(8, false), q1 = Reg(16, true), q2 = Reg(16, true), q3 = Reg(16, true);
        irv7n_Oper_r* ld = Op(IRV7N_OP_FLDQ, {base, Const((uint64_t)c.from, 8)}, {q1});
        irv7nopt_SetOperObjOffset(ld, 16);
        irv7n_Oper_r* m1 = Op(IRV7N_OP_FMOVq, {q1}, {q2});
        irv7nopt_MakeDFEdge(ld, m1, m1->argsList);
        irv7n_Oper_r* m2 = Op(IRV7N_OP_FMOVq, {q2}, {q3});
        irv7nopt_MakeDFEdge(m1, m2, m2->argsList);
        irv7n_Oper_r* st = Op(IRV7N_OP_FSTQ, {base, Const((uint64_t)c.to, 8), q3}, {});
        irv7nopt_MakeDFEdge(m2, st, irv7n_GetOperArg(st, 3));
        Split(body);
        ASSERT_EQ(BlockNames(body), c.names);
        EXPECT_EQ(Unsound(), "");
        // frimo issues memory accesses and 64-bit adds in its own forms, still to come.
        if (!kFrimo32) EXPECT_EQ(Unissuable(), "");
        // Every half reads the half of its own side.
        for (irv7n_Oper_r* o = body->next; o != irv7nopt_GetBlockPair(body); o = o->next) {
            unsigned n = irv7n_GetOperName(o);
            if (n == IRV7N_OP_FMOVd || n == IRV7N_OP_FSTD) {
                irv7n_Operand_r* v = n == IRV7N_OP_FMOVd ? o->argsList : irv7n_GetOperArg(o, 3);
                ASSERT_TRUE(v->descr >> 31) << irv7n_OperNameAttrTable[n].name;
                EXPECT_EQ(irv7n_GetOperandReg(irv7nopt_GetEdgeDefOper(v)->resultsList), irv7n_GetOperandReg(v));
            }
        }
        // The object offsets follow the halves.
        irv7n_Oper_r* first = irv7n_GetOperName(body->next) == IRV7N_OP_ADDd ? body->next->next : body->next;
        EXPECT_EQ(irv7nopt_GetOperObjOffset(first), 16);
        EXPECT_EQ(irv7nopt_GetOperObjOffset(first->next), 24);
        regs_[irv7n_GetOperandReg(&base)] = 0x100000;
        SetMem(0x100000 + c.from, 0x3FFF800000000000ull, 0x0123456789ABCDEFull);
        Run();
        EXPECT_EQ(evalFault_, "");
        EXPECT_EQ(MemLoad(0x100000 + c.to, 8, false), 0x3FFF800000000000ull);
        EXPECT_EQ(MemLoad(0x100000 + c.to + 8, 8, false), 0x0123456789ABCDEFull);
    }
}

// Negation flips the sign in the high half and copies the low one; a literal's halves are moved
// as 64-bit constants; a join of halves feeding a move is replaced by its writers; a format read
// of a half is read from the half's writer.
TEST_F(ExpQuadTest, NegationLiteralsJoinsAndFormatReads)
{
    irv7n_Oper_r* body = Body();
    irv7n_Operand_r x = Reg(16, true), n = Reg(16, true), l = Reg(16, false), j = Reg(16, true), y = Reg(16, true);
    irv7n_Operand_r t = Reg(8, true), s = Reg(8, true);
    irv7n_Oper_r* neg = Op(IRV7N_OP_FNEGx, {x}, {n});
    // The read of the negation's high half by a format read.
    irv7n_Operand_r nh = Half(n, true);
    irv7n_Oper_r* g = Op(IRV7N_OP_GETFMT, {nh}, {t});
    irv7nopt_MakeDFEdge(neg, g, g->argsList);
    irv7n_Oper_r* use = Op(IRV7N_OP_FMOVd, {t}, {s});
    irv7nopt_MakeDFEdge(g, use, use->argsList);
    unsigned char image[16];
    for (int i = 0; i < 16; i++)
        image[i] = (unsigned char)(0xF0 - i);
    float_Float_t f;
    float_MakeInternal(128, image, &f);
    irv7n_Operand_r lit;
    irv7n_InitStrOperand(&lit);
    irv7nopt_InitOperandByConst(&lit, const_MakeFloatConst(128, &f), 16);
    Op(IRV7N_OP_MOVq, {lit}, {l});
    // Halves written into the pair's own halves and joined, then moved whole.
    irv7n_Operand_r jlo = Half(j, false), jhi = Half(j, true);
    irv7n_Oper_r* wlo = Op(IRV7N_OP_FMOVd, {Half(x, false)}, {jlo});
    irv7n_Oper_r* whi = Op(IRV7N_OP_FMOVd, {Half(x, true)}, {jhi});
    irv7n_Oper_r* join = Op(IRV7N_OP_JOINFMT, {jlo, jhi}, {j});
    irv7nopt_MakeDFEdge(wlo, join, irv7n_GetOperArg(join, 1));
    irv7nopt_MakeDFEdge(whi, join, irv7n_GetOperArg(join, 2));
    irv7n_Oper_r* mv = Op(IRV7N_OP_FMOVq, {j}, {y});
    irv7nopt_MakeDFEdge(join, mv, mv->argsList);
    Split(body);
    EXPECT_EQ(BlockNames(body), "FNEGd FMOVd FMOVd MOVd MOVd FMOVd FMOVd FMOVd FMOVd");
    EXPECT_EQ(Unsound(), "");
    // The format read is gone: its use reads the high negation.
    EXPECT_EQ(irv7nopt_GetEdgeDefOper(use->argsList), body->next);
    EXPECT_EQ(irv7n_GetOperandReg(use->argsList), irv7n_GetOperandReg(&nh));
    // The literal's halves, high first.
    irv7n_Oper_r* hiMov = use->next;
    EXPECT_EQ(const_GetIntConstZExtValue(hiMov->argsList->value.constant), 0xF0EFEEEDECEBEAE9ull);
    EXPECT_EQ(const_GetIntConstZExtValue(hiMov->next->argsList->value.constant), 0xE8E7E6E5E4E3E2E1ull);
    EXPECT_EQ(irv7n_GetOperandReg(hiMov->resultsList), irv7n_GetRegHighPart(irv7n_GetOperandReg(&l), 16));
    // The whole move's halves read the join's writers.
    irv7n_Oper_r* mHi = irv7nopt_GetBlockPair(body)->prev->prev;
    EXPECT_EQ(irv7nopt_GetEdgeDefOper(mHi->argsList), whi);
    EXPECT_EQ(irv7nopt_GetEdgeDefOper(mHi->next->argsList), wlo);
    // Values: -x in the high half only.
    regs_[irv7n_GetRegHighPart(irv7n_GetOperandReg(&x), 16)] = 0x3FFF000000000000ull;
    regs_[irv7n_GetRegLowPart(irv7n_GetOperandReg(&x), 16)] = 0x5555;
    Run();
    EXPECT_EQ(evalFault_, "");
    EXPECT_EQ(Get(s), 0xBFFF000000000000ull);
    EXPECT_EQ(regs_[irv7n_GetRegLowPart(irv7n_GetOperandReg(&n), 16)], 0x5555u);
    EXPECT_EQ(regs_[irv7n_GetRegHighPart(irv7n_GetOperandReg(&y), 16)], 0x3FFF000000000000ull);
}

// In the final expansion a 128-bit register-file move is split first; its 64-bit halves then go
// through the node's slot (ultrasparc3), the high half's load before the low half's store.
TEST_F(ExpQuadTest, TheFinalExpansionSplitsBeforeItExpands)
{
    if (kFrimo32) GTEST_SKIP() << "frimo's final expansion of 64-bit moves is still to come";
    irv7n_Oper_r* body = Body();
    irv7n_Operand_r x = Reg(16, true), i = Reg(16, false), s = Reg(8, false);
    irv7n_Oper_r* mv = Op(IRV7N_OP_FGETIq, {x}, {i});
    irv7n_Operand_r lo = Half(i, false);
    irv7n_Oper_r* use = Op(IRV7N_OP_MOVd, {lo}, {s});
    irv7nopt_MakeDFEdge(mv, use, use->argsList);
    irv7n_Oper_r* b2 = CloseBlock(body);
    CloseBlock(b2, true);
    Graph({enter_, body, b2});
    exp_ExpandMacroOpers(graph_, 0);
    EXPECT_EQ(BlockNames(body), "FSTD LDD FSTD LDD MOVd");
    EXPECT_EQ(Unsound(), "");
    EXPECT_EQ(Unissuable(), "");
    regs_[irv7n_GetRegHighPart(irv7n_GetOperandReg(&x), 16)] = 0x4000000000000001ull;
    regs_[irv7n_GetRegLowPart(irv7n_GetOperandReg(&x), 16)] = 0x8000000000000002ull;
    RunFromFrame();
    EXPECT_EQ(evalFault_, "");
    EXPECT_EQ(Get(s), 0x8000000000000002ull);
    EXPECT_EQ(regs_[irv7n_GetRegHighPart(irv7n_GetOperandReg(&i), 16)], 0x4000000000000001ull);
}

} // namespace
