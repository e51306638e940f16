// Moves between the register files and byte swaps: sorin and sorin+ move bits directly, the
// other processors go through the stack slots a node shares; byte swaps read their slot through
// the little-endian primary address space.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "target/tests/exp_fixture.h"

#include "target/exp_regfile.h"
#include "target/tests/target_test.h"

namespace {

class ExpRegFileTest : public ExpProcTest {
protected:
    static void* Slot(const irv7n_Oper_r* access) { return irv7nopt_GetOperObj(access); }
};

// Each move, by processor: sorin and sorin+ move directly (frimo only a 32-bit float into an
// integer register), the others store to the node's slot and load from it. The bits arrive
// unchanged, followed by a use that reads them.
TEST_F(ExpRegFileTest, RegisterFileMovesCarryTheBits)
{
    struct Case {
        const char* cpu;
        unsigned name, format;
        const char* names;
    };
    const Case cases[] = {
        {"sorin", IRV7N_OP_FGETIs, 4, kFrimo32 ? "FS2UIS" : "FS2UID MOVd GETFMT"},
        {"sorin+", IRV7N_OP_FGETIs, 4, kFrimo32 ? "FS2UIS" : "FS2UID MOVd GETFMT"},
        {"sorin", IRV7N_OP_FGETId, 8, kFrimo32 ? "FSTD LDD" : "FD2ID"},
        {"sorin+", IRV7N_OP_ISETFs, 4, kFrimo32 ? "STW FLDW" : "IS2FS"},
        {"sorin", IRV7N_OP_ISETFd, 8, kFrimo32 ? "STD FLDD" : "ID2FD"},
        {"ultrasparc3", IRV7N_OP_FGETIs, 4, "FSTW LDW"},
        {"ultrasparc3", IRV7N_OP_FGETId, 8, "FSTD LDD"},
        {"ultrasparc3", IRV7N_OP_ISETFs, 4, "STW FLDW"},
        {"tavel", IRV7N_OP_ISETFd, 8, "STD FLDD"},
    };
    const uint64_t bits[] = {0x3FC00000ull, 0x80000000ull, 0xFFFFFFFFull, 0x7FF0000000000001ull, 0};
    for (const Case& c : cases) {
        bool toInt = c.name == IRV7N_OP_FGETIs || c.name == IRV7N_OP_FGETId;
        for (uint64_t v : bits) {
            SCOPED_TRACE(std::string(c.cpu) + " " + irv7n_OperNameAttrTable[c.name].name);
            Cpu(c.cpu);
            irv7n_Operand_r x = Reg(c.format, toInt), r = Reg(c.format, !toInt);
            irv7n_Oper_r* op = Op(c.name, {x}, {r});
            irv7n_Operand_r s = Reg(c.format, !toInt);
            irv7n_Oper_r* use = Op(c.format == 8 ? IRV7N_OP_MOVd : IRV7N_OP_MOVs, {r}, {s});
            irv7nopt_MakeDFEdge(op, use, use->argsList);
            exp_ExpandOperChainSparcMacroOpers(op, use, Phase(EXP_PHASE_FINAL));
            EXPECT_EQ(Names(), std::string(c.names) + (c.format == 8 ? " MOVd" : " MOVs"));
            // frimo issues memory accesses in its own forms, which its expansions still to come make.
            bool viaMemory = std::string(c.names).find("LD") != std::string::npos;
            if (!kFrimo32 || !viaMemory) EXPECT_EQ(Unissuable(), "") << Names();
            EXPECT_EQ(Unsound(), "") << Names();
            ASSERT_TRUE(use->argsList->descr >> 31);
            EXPECT_EQ(irv7nopt_GetEdgeDefOper(use->argsList), use->prev);
            uint64_t in = c.format == 8 ? v : v & 0xFFFFFFFFull;
            regs_[irv7n_GetOperandReg(&x)] = in;
            RunFromFrame();
            EXPECT_EQ(evalFault_, "") << Names();
            EXPECT_EQ(Get(s), in) << Names() << std::hex << " " << v;
        }
    }
}

// In one node the 32-bit moves of both directions share one slot and the 64-bit ones another; a
// single operation expanded later starts with slots of its own. The slots are frame slots of
// their format's size.
TEST_F(ExpRegFileTest, MovesOfANodeShareASlotPerFormat)
{
    Cpu("ultrasparc3");
    irv7n_Operand_r f1 = Reg(4, true), i1 = Reg(4, false), i2 = Reg(4, false), f2 = Reg(4, true);
    irv7n_Operand_r d1 = Reg(8, true), l1 = Reg(8, false);
    irv7n_Operand_r l2 = Reg(8, false), d2 = Reg(8, true);
    irv7n_Oper_r* first = Op(IRV7N_OP_FGETIs, {f1}, {i1});
    Op(IRV7N_OP_ISETFs, {i2}, {f2});
    Op(IRV7N_OP_FGETId, {d1}, {l1});
    Op(IRV7N_OP_ISETFd, {l2}, {d2});
    exp_ExpandOperChainSparcMacroOpers(first, nullptr, Phase(EXP_PHASE_FINAL));
    ASSERT_EQ(Names(), "FSTW LDW STW FLDW FSTD LDD STD FLDD");
    std::vector<irv7n_Oper_r*> acc;
    for (irv7n_Oper_r* o = enter_->next; o != nullptr; o = o->next)
        acc.push_back(o);
    for (int i = 1; i < 4; i++)
        EXPECT_EQ(Slot(acc[i]), Slot(acc[0])) << i;
    for (int i = 5; i < 8; i++)
        EXPECT_EQ(Slot(acc[i]), Slot(acc[4])) << i;
    EXPECT_NE(Slot(acc[0]), Slot(acc[4]));
    const irv7n_Layout_r* l32 = (const irv7n_Layout_r*)wuq_AsObj(Slot(acc[0]))->llir_layout;
    const irv7n_Layout_r* l64 = (const irv7n_Layout_r*)wuq_AsObj(Slot(acc[4]))->llir_layout;
    EXPECT_EQ(l32->locKind, IRV7N_LOC_FRAME);
    EXPECT_EQ(l32->size, 4);
    EXPECT_EQ(l64->size, 8);
    EXPECT_NE(irv7n_GetLayoutStack(l32), irv7n_GetLayoutStack(l64));
    // Each value survives although the slot is reused.
    regs_[irv7n_GetOperandReg(&f1)] = 0x11223344;
    regs_[irv7n_GetOperandReg(&i2)] = 0x55667788;
    regs_[irv7n_GetOperandReg(&d1)] = 0x0102030405060708ull;
    regs_[irv7n_GetOperandReg(&l2)] = 0xF0E0D0C0B0A09080ull;
    RunFromFrame();
    EXPECT_EQ(evalFault_, "");
    EXPECT_EQ(Get(i1), 0x11223344u);
    EXPECT_EQ(Get(f2), 0x55667788u);
    EXPECT_EQ(Get(l1), 0x0102030405060708ull);
    EXPECT_EQ(Get(d2), 0xF0E0D0C0B0A09080ull);

    irv7n_Operand_r f3 = Reg(4, true), i3 = Reg(4, false);
    irv7n_Oper_r* single = Op(IRV7N_OP_FGETIs, {f3}, {i3});
    irv7n_Oper_r* before = single->prev;
    exp_ExpandOper(single);
    EXPECT_NE(Slot(before->next), Slot(acc[0]));
}

// A byte swap stores its value in the node's slot and loads it back through ASI 0x88; the result
// is the value with its bytes reversed, zero-extended from the swapped width.
TEST_F(ExpRegFileTest, ByteSwapsReadTheSlotLittleEndian)
{
    struct Case {
        unsigned name, format;
        const char* names;
        uint64_t in, out;
    };
    const Case cases[] = {
        {IRV7N_OP_BSWAP16, 4, kFrimo32 ? "STH MOVs LDUHA" : "STH MOVd LDUHA", 0xA5A51234ull, 0x3412},
        {IRV7N_OP_BSWAP16, 4, kFrimo32 ? "STH MOVs LDUHA" : "STH MOVd LDUHA", 0xFF80, 0x80FF},
        {IRV7N_OP_BSWAP32, 4, kFrimo32 ? "STW MOVs LDUWA" : "STW MOVd LDUWA", 0x12345678, 0x78563412},
        {IRV7N_OP_BSWAP32, 4, kFrimo32 ? "STW MOVs LDUWA" : "STW MOVd LDUWA", 0x80000001, 0x01000080},
        {IRV7N_OP_BSWAP64, 8, "STD MOVd LDXA", 0x0123456789ABCDEFull, 0xEFCDAB8967452301ull},
        {IRV7N_OP_BSWAP64, 8, "STD MOVd LDXA", 0x80, 0x8000000000000000ull},
    };
    for (const Case& c : cases) {
        if (kFrimo32 && c.name == IRV7N_OP_BSWAP64) continue; // in words, below
        SCOPED_TRACE(irv7n_OperNameAttrTable[c.name].name);
        Cpu("ultrasparc3");
        irv7n_Operand_r x = Reg(c.format, false), r = Reg(c.format, false), s = Reg(c.format, false);
        irv7n_Oper_r* op = Op(c.name, {x}, {r});
        irv7n_Oper_r* use = Op(c.format == 8 ? IRV7N_OP_MOVd : IRV7N_OP_MOVs, {r}, {s});
        irv7nopt_MakeDFEdge(op, use, use->argsList);
        exp_ExpandOperChainSparcMacroOpers(op, use, Phase(EXP_PHASE_FINAL));
        EXPECT_EQ(Names(), std::string(c.names) + (c.format == 8 ? " MOVd" : " MOVs"));
        if (!kFrimo32) EXPECT_EQ(Unissuable(), "") << Names();
        EXPECT_EQ(Unsound(), "") << Names();
        EXPECT_EQ(irv7nopt_GetEdgeDefOper(use->argsList), use->prev);
        EXPECT_EQ(Slot(use->prev), Slot(enter_->next));
        Set(x, c.in);
        RunFromFrame();
        EXPECT_EQ(evalFault_, "") << Names();
        EXPECT_EQ(Get(s), c.out) << std::hex << c.in;
    }
}

// A value carried to the other register file and straight back stays where it is: a copy of it
// and a copy into the returning move's result, with no memory access. A use of the other kind
// keeps the moves through memory.
TEST_F(ExpRegFileTest, ThereAndBackIsACopyInTheSameFile)
{
    struct Case {
        unsigned there, back, format;
        bool otherUse;
        const char* names;
    };
    const Case cases[] = {
        {IRV7N_OP_ISETFs, IRV7N_OP_FGETIs, 4, false, "MOVs MOVs MOVs"},
        {IRV7N_OP_ISETFd, IRV7N_OP_FGETId, 8, false, "MOVd MOVd MOVd"},
        {IRV7N_OP_FGETIs, IRV7N_OP_ISETFs, 4, false, "FMOVs FMOVs MOVs"},
        {IRV7N_OP_FGETId, IRV7N_OP_ISETFd, 8, false, "FMOVd FMOVd MOVd"},
        {IRV7N_OP_ISETFs, IRV7N_OP_FGETIs, 4, true, "STW FLDW FSTW LDW MOVs MOVs"},
    };
    for (const Case& c : cases) {
        // frimo's own expansion of 64-bit register moves is still to come.
        if (kFrimo32 && c.format == 8) continue;
        SCOPED_TRACE(c.names);
        Cpu("ultrasparc3");
        bool fromInt = c.there == IRV7N_OP_ISETFs || c.there == IRV7N_OP_ISETFd;
        irv7n_Operand_r x = Reg(c.format, !fromInt), m = Reg(c.format, fromInt), y = Reg(c.format, !fromInt);
        irv7n_Operand_r s = Reg(c.format, !fromInt), o = Reg(c.format, !fromInt);
        irv7n_Oper_r* there = Op(c.there, {x}, {m});
        irv7n_Oper_r* back = Op(c.back, {m}, {y});
        irv7nopt_MakeDFEdge(there, back, back->argsList);
        unsigned mov = c.format == 8 ? IRV7N_OP_MOVd : IRV7N_OP_MOVs;
        irv7n_Oper_r* use = Op(mov, {y}, {s});
        irv7nopt_MakeDFEdge(back, use, use->argsList);
        if (c.otherUse) {
            // The value read in the other file as an integer of the same bits.
            irv7n_Oper_r* other = Op(mov, {m}, {o});
            irv7nopt_MakeDFEdge(there, other, other->argsList);
        }
        exp_ExpandOperChainSparcMacroOpers(there, nullptr, Phase(EXP_PHASE_FINAL));
        EXPECT_EQ(Names(), c.names);
        EXPECT_EQ(Unsound(), "") << Names();
        if (!kFrimo32) EXPECT_EQ(Unissuable(), "") << Names();
        EXPECT_EQ(irv7nopt_GetEdgeDefOper(use->argsList), use->prev);
        uint64_t in = c.format == 8 ? 0x8000000000000001ull : 0x80000001ull;
        regs_[irv7n_GetOperandReg(&x)] = in;
        RunFromFrame();
        EXPECT_EQ(evalFault_, "") << Names();
        EXPECT_EQ(Get(s), in);
    }
}

// frimo swaps a 64-bit value as two words that change places, each byte-swapped through the slot;
// a value swapped into its own register keeps its high word until it has been read.
TEST_F(ExpRegFileTest, FrimoSwapsTheWordsOfA64BitValue)
{
    if (!kFrimo32) GTEST_SKIP() << "frimo64 swaps 64 bits in one load";
    for (bool same : {false, true}) {
        SCOPED_TRACE(same);
        Cpu("ultrasparc3");
        irv7n_Operand_r x = Reg(8, false), r = same ? x : Reg(8, false), s = Reg(8, false);
        irv7n_Oper_r* op = Op(IRV7N_OP_BSWAP64, {x}, {r});
        irv7n_Oper_r* use = Op(IRV7N_OP_MOVd, {r}, {s});
        irv7nopt_MakeDFEdge(op, use, use->argsList);
        exp_GlobPrevOper = op->prev;
        exp_PhaseData_t pd = Phase(EXP_PHASE_FINAL);
        exp_BeforeExpand(op, pd);
        EXPECT_EQ(exp_ExpandV9BSWAP(op, pd), 1);
        exp_AfterExpand(op, pd, 1);
        const char* want = same ? "GETFMT GETFMT STW MOVs LDUWA STW MOVs LDUWA MOVs JOINFMT MOVd"
                                : "GETFMT GETFMT STW MOVs LDUWA STW MOVs LDUWA JOINFMT MOVd";
        EXPECT_EQ(Names(), want);
        EXPECT_EQ(Unsound(), "") << Names();
        EXPECT_EQ(irv7nopt_GetEdgeDefOper(use->argsList), use->prev);
        irv7n_Reg_r xr = irv7n_GetOperandReg(&x);
        regs_[irv7n_GetRegLowPart(xr, 8)] = 0x89ABCDEF;
        regs_[irv7n_GetRegHighPart(xr, 8)] = 0x01234567;
        RunFromFrame();
        EXPECT_EQ(evalFault_, "") << Names();
        EXPECT_EQ(regs_[irv7n_GetOperandReg(&s)], 0xEFCDAB8967452301ull);
    }
}

using ExpRegFileDeathTest = ExpRegFileTest;

// 128-bit values are split into halves before the final expansion walks the nodes; one expanded
// on its own whole is an internal error rather than a 16-byte access the machine has not.
TEST_F(ExpRegFileDeathTest, QuadValuesWaitForTheSplitInHalves)
{
    Cpu("ultrasparc3");
    irv7n_Operand_r x = Reg(16, false), r = Reg(16, true);
    irv7n_Oper_r* op = Op(IRV7N_OP_ISETFq, {x}, {r});
    EXPECT_DEATH(exp_ExpandOper(op), "128-bit register-file move unsplit");
}

} // namespace
