// Moves between the register files: sorin and sorin+ move bits directly, the other processors
// wait for the stack slots of the moves through memory.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "target/tests/exp_fixture.h"

#include "target/tests/target_test.h"

namespace {

class ExpRegFileTest : public ExpTest {
protected:
    void Cpu(const char* cpu)
    {
        TearDown();
        SetUp();
        regs_.clear();
        evalFault_.clear();
        scr_SetStringOption("cpu_internal", cpu);
        mdes_InitOptions();
        mdes_Init();
    }
    irv7n_Operand_r Reg(unsigned format, bool isFloat)
    {
        irv7n_Operand_r a;
        irv7nopt_InitNewVirtRegArg(ir_, &a, format, isFloat ? 1 : 0);
        return a;
    }
};

TEST_F(ExpRegFileTest, DirectMovesCarryTheBitsOnSorin)
{
    struct Case {
        unsigned name, format;
        const char* names; // empty: through memory, not made yet
    };
    const Case cases[] = {
        {IRV7N_OP_FGETIs, 4, kFrimo32 ? "FS2UIS" : "FS2UID MOVd GETFMT"},
        {IRV7N_OP_FGETId, 8, kFrimo32 ? "" : "FD2ID"},
        {IRV7N_OP_ISETFs, 4, kFrimo32 ? "" : "IS2FS"},
        {IRV7N_OP_ISETFd, 8, kFrimo32 ? "" : "ID2FD"},
    };
    const uint64_t bits[] = {0x3FC00000ull, 0x80000000ull, 0xFFFFFFFFull, 0x7FF0000000000001ull, 0};
    for (const char* cpu : {"sorin", "sorin+"}) {
        for (const Case& c : cases) {
            bool toInt = c.name == IRV7N_OP_FGETIs || c.name == IRV7N_OP_FGETId;
            for (uint64_t v : bits) {
                Cpu(cpu);
                irv7n_Operand_r x = Reg(c.format, toInt), r = Reg(c.format, !toInt);
                irv7n_Oper_r* op = Op(c.name, {x}, {r});
                irv7n_Operand_r s = Reg(c.format, !toInt);
                irv7n_Oper_r* use = Op(c.format == 8 ? IRV7N_OP_MOVd : IRV7N_OP_MOVs, {r}, {s});
                irv7nopt_MakeDFEdge(op, use, use->argsList);
                if (*c.names == 0) {
                    EXPECT_DEATH(exp_ExpandOperChainSparcMacroOpers(op, use, Phase(EXP_PHASE_FINAL)),
                                 "metair_MakeOperWriteToObjPart");
                    break;
                }
                exp_ExpandOperChainSparcMacroOpers(op, use, Phase(EXP_PHASE_FINAL));
                EXPECT_EQ(Names(), std::string(c.names) + (c.format == 8 ? " MOVd" : " MOVs")) << cpu;
                EXPECT_EQ(Unissuable(), "") << Names();
                EXPECT_EQ(Unsound(), "") << Names();
                ASSERT_TRUE(use->argsList->descr >> 31);
                EXPECT_EQ(irv7nopt_GetEdgeDefOper(use->argsList), use->prev);
                uint64_t in = c.format == 8 ? v : v & 0xFFFFFFFFull;
                regs_[irv7n_GetOperandReg(&x)] = in;
                Run();
                EXPECT_EQ(evalFault_, "") << Names();
                EXPECT_EQ(Get(s), in) << Names() << std::hex << " " << v;
            }
        }
    }
}

using ExpRegFileDeathTest = ExpRegFileTest;

TEST_F(ExpRegFileDeathTest, OtherProcessorsWaitForTheStackSlots)
{
    for (unsigned name : {IRV7N_OP_FGETIs, IRV7N_OP_ISETFd}) {
        Cpu("ultrasparc3");
        bool toInt = name == IRV7N_OP_FGETIs;
        unsigned f = toInt ? 4 : 8;
        irv7n_Operand_r x = Reg(f, toInt), r = Reg(f, !toInt);
        irv7n_Oper_r* op = Op(name, {x}, {r});
        EXPECT_DEATH(exp_ExpandOper(op), "metair_MakeOperWriteToObjPart");
    }
    // A 128-bit value goes through memory everywhere.
    Cpu("sorin");
    irv7n_Operand_r x = Reg(16, false), r = Reg(16, true);
    irv7n_Oper_r* op = Op(IRV7N_OP_ISETFq, {x}, {r});
    EXPECT_DEATH(exp_ExpandOper(op), "metair_MakeOperWriteToObjPart");
}

} // namespace
