// Moves of constants: the sequences by name for the edge values of each row, the value every
// sequence computes, the low bits folded into the users' immediates, and addresses by code model.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "target/tests/exp_fixture.h"

#include "irv7n/irv7n_classify.h"
#include "support/arith/float.h"
#include "support/state_register.h"
#include "target/exp_constmov.h"
#include "target/symtab_syms.h"
#include "target/tests/target_test.h"

namespace {

TEST_F(ExpTest, ConstMovDSequencesComputeTheirValue)
{
    if (kFrimo32) GTEST_SKIP() << "frimo moves 64-bit constants through register pairs";
    struct Case {
        uint64_t v;
        const char* names;
    };
    const Case cases[] = {
        {2047, "MOVd"},
        {(uint64_t)-2048, "MOVd"},
        {4095, "MOVd"},
        {(uint64_t)-1, "MOVd"},
        {2048, "MOVd"}, // fits 13 bits
        {4096, "SETHI"},
        {(1ull << 31) - 1, "SETHI ORd"},
        {(1ull << 31) + 1, "SETHI ORd"},
        {(1ull << 32) - 1, "SETHI ORd"},
        {(uint64_t)-4097, "SETHI XORd"},
        {(uint64_t)INT32_MIN, "SETHI XORd"},
        {(1ull << 32) + 1, "MOVd SHLd SETHI ORd ORd"},
        {1ull << 40, "MOVd SHLd ORd"},
        {2748ull * (1ull << 32) + 5, "MOVd SHLd SETHI ORd ORd"},
        // The upper word of a negative value is a 32-bit unsigned move of its own.
        {(uint64_t)-(1ll << 40) + 3, "SETHI ORd SHLd SETHI ORd ORd"},
        {1ull << 45, "SETHI SHLd ORd"},
        {(1ull << 45) + (5ull << 32) + 0x12345, "SETHI ORd SHLd SETHI ORd ORd"},
        {(uint64_t)INT64_MIN, "SETHI SHLd ORd"},
        {0x8000000000000001ull, "SETHI SHLd SETHI ORd ORd"},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        regs_.clear();
        evalFault_.clear();
        irv7n_Operand_r r = VReg(8);
        irv7n_Oper_r* mov = Op(IRV7N_OP_MOVd, {Const(c.v, 8)}, {r});
        exp_ExpandOper(mov);
        EXPECT_EQ(Names(), c.names) << c.v;
        EXPECT_EQ(Unissuable(), "") << c.v;
        EXPECT_EQ(Unsound(), "") << c.v;
        Run();
        EXPECT_EQ(evalFault_, "") << c.v;
        EXPECT_EQ(Get(r), c.v) << std::hex << c.v;
    }
}

TEST_F(ExpTest, ConstMovSSequencesByDefinitionsAndSchedule)
{
    if (kFrimo32) GTEST_SKIP() << "frimo writes the result without a format read";
    struct Case {
        uint32_t v;
        bool twoDefs, scheduled;
        const char* names;
    };
    const Case cases[] = {
        {2047, false, false, "MOVs"},
        {(uint32_t)-2048, false, false, "MOVs"},
        {2048, false, false, "SETHI GETFMT"},
        {4095, false, false, "SETHI ORd GETFMT"},
        {0xFFFFEFFFu, false, false, "SETHI ORd GETFMT"},
        {2048, false, true, "SETHI"},
        {4095, true, false, "SETHI ORd GETFMT MOVs MOVs"},
        // Scheduled with a second definition: the result register itself is written, since
        // nothing would copy a register of its own into it.
        {4095, true, true, "SETHI ORd MOVs"},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        regs_.clear();
        evalFault_.clear();
        irv7n_Operand_r r = VReg(4);
        irv7n_Oper_r* mov = Op(IRV7N_OP_MOVs, {Const(c.v)}, {r});
        if (c.twoDefs) Op(IRV7N_OP_MOVs, {Const(5)}, {r});
        exp_PhaseData_t pd = Phase();
        pd.is_scheduled = c.scheduled;
        exp_ExpandSparcMacroOper(mov, pd);
        EXPECT_EQ(Names(), c.names) << c.v;
        EXPECT_EQ(Unissuable(), "") << c.v;
        EXPECT_EQ(Unsound(), "") << c.v;
        if (c.twoDefs) continue; // the second move overwrites the value
        Run();
        EXPECT_EQ(evalFault_, "");
        EXPECT_EQ(Get(r), c.v) << c.v;
    }
}

TEST_F(ExpTest, ConstMovSWritesItsResultDirectlyInFrimo)
{
    if (!kFrimo32) GTEST_SKIP() << "frimo64 reads the 32-bit value out of a 64-bit register";
    struct Case {
        uint32_t v;
        const char* names;
    };
    const Case cases[] = {{2047, "MOVs"}, {2048, "SETHI"}, {0x12345, "SETHI ORs"}, {0xFFFFEFFFu, "SETHI ORs"}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        regs_.clear();
        irv7n_Operand_r r = VReg(4);
        Op(IRV7N_OP_MOVs, {Const(5)}, {r}); // a second definition changes nothing here
        irv7n_Oper_r* mov = Op(IRV7N_OP_MOVs, {Const(c.v)}, {r});
        exp_ExpandOper(mov);
        EXPECT_EQ(Names(), std::string("MOVs ") + c.names) << c.v;
        EXPECT_EQ(Unissuable(), "");
        EXPECT_EQ(Unsound(), "");
        Run();
        EXPECT_EQ(Get(r), c.v);
    }
}

TEST_F(ExpTest, LowBitsGoIntoImmediatesOnlyWhenEveryUseTakesThem)
{
    if (kFrimo32) GTEST_SKIP() << "frimo writes the result without a format read";
    struct Case {
        uint32_t v;
        unsigned user;  // LDW, STW or ADDs
        int64_t offset; // the user's immediate
        bool asStored;  // the move's result is the stored value
        int64_t want;   // the user's immediate afterwards
        const char* names;
    };
    const Case cases[] = {
        {0x12345BF8u, IRV7N_OP_LDW, 8, false, 1024, "SETHI GETFMT LDW"},
        {0x12345BFFu, IRV7N_OP_LDW, 3073, false, 3073, "SETHI ORd GETFMT LDW"},
        {0x12345BFFu, IRV7N_OP_ADDs, -1000, false, 23, "SETHI GETFMT ADDs"},
        {0x12345BF8u, IRV7N_OP_STW, 8, false, 1024, "SETHI GETFMT STW"},
        {0x12345BF8u, IRV7N_OP_STW, 8, true, 8, "SETHI ORd GETFMT STW"},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        irv7n_Operand_r r = VReg(4), out = VReg(4), base = VReg(8);
        irv7n_Oper_r* mov = Op(IRV7N_OP_MOVs, {Const(c.v)}, {r});
        irv7n_Operand_r view = r;
        irv7n_SetOperandFormat(&view, c.user == IRV7N_OP_ADDs ? 4 : 8);
        irv7n_Oper_r* use;
        if (c.user == IRV7N_OP_STW)
            use = c.asStored ? Op(IRV7N_OP_STW, {base, Const(c.offset, 8), r}, {})
                             : Op(IRV7N_OP_STW, {view, Const(c.offset, 8), out}, {});
        else
            use = Op(c.user, {view, Const(c.offset, c.user == IRV7N_OP_ADDs ? 4 : 8)}, {out});
        irv7nopt_MakeDepDF(mov, use, c.asStored ? 3 : 1);
        exp_PhaseData_t pd = Phase();
        pd.is_dug = 1;
        exp_ExpandSparcMacroOper(mov, pd);
        EXPECT_EQ(Names(), c.names) << c.v;
        EXPECT_EQ(const_GetIntConstSExtValue(irv7n_GetOperArg(use, 2)->value.constant), c.want);
        EXPECT_EQ(Unsound(), "");
        // The user now reads the sequence's value: base plus immediate is the constant.
        if (!c.asStored && c.user != IRV7N_OP_STW) {
            EXPECT_TRUE(irv7n_GetOperArg(use, 1)->descr >> 31) << "the use keeps its data-flow link";
        }
    }
}

// A floating constant is loaded from a read-only ".LCO.<n>" symbol of its own holding the
// target's image: the bytes below are the cross gcc's .rodata for the same values (1.5, -0.0, a
// NaN with payload 0x12345, the least denormal and the largest finite number), recorded once.
TEST_F(ExpProcTest, FloatConstantsAreLoadedFromReadOnlyData)
{
    struct Case {
        unsigned format;
        uint64_t bits;
        bool asFloat; // a floating constant, else an integer literal of the image
    };
    const Case cases[] = {
        {4, 1069547520u, true},          {4, (uint32_t)-2147483648, true}, {4, 2143363909u, false},
        {4, 1u, true},                   {4, 2139095039u, false},
        {8, 0x3FF8000000000000ull, true}, {8, 0x8000000000000000ull, false},
        {8, (2146959360ull << 32) | 74565, true}, {8, 1, true}, {8, (2146435071ull << 32) | 0xFFFFFFFFull, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.format) + " " + std::to_string(c.bits));
        void* k;
        if (c.asFloat) {
            float_Float_t f;
            float_MakeFromInt(c.format * 8, (int64_t)c.bits, &f);
            k = const_MakeFloatConst(c.format * 8, &f);
        } else {
            k = const_MakeIntConst(c.format * 8, c.bits);
        }
        irv7n_Operand_r a;
        irv7n_InitStrOperand(&a);
        irv7nopt_InitOperandByConst(&a, k, c.format);
        irv7n_Operand_r r = Reg(c.format, true), s = Reg(c.format, true);
        irv7n_Oper_r* mov = Op(c.format == 4 ? IRV7N_OP_FMOVs : IRV7N_OP_FMOVd, {a}, {r});
        irv7n_Oper_r* use = Op(c.format == 4 ? IRV7N_OP_FMOVs : IRV7N_OP_FMOVd, {r}, {s});
        irv7nopt_MakeDFEdge(mov, use, use->argsList);
        irv7n_Oper_r* before = mov->prev;
        EXPECT_EQ(exp_ExpandOper(mov), 1);
        irv7n_Oper_r* ld = use->prev;
        EXPECT_EQ(irv7n_GetOperName(ld), c.format == 4 ? IRV7N_OP_FLDW : IRV7N_OP_FLDD);
        EXPECT_EQ(irv7nopt_GetEdgeDefOper(use->argsList), ld);
        EXPECT_TRUE(irv7n_IsOperConstLoad(ld));
        // The address comes from the symbol's high and low parts.
        std::string seq;
        for (irv7n_Oper_r* o = before->next; o != use; o = o->next)
            seq += std::string(seq.empty() ? "" : " ") + irv7n_OperNameAttrTable[irv7n_GetOperName(o)].name;
        std::string addr = kFrimo32 ? "SETHI ORs" : "SETHI ORd";
        EXPECT_EQ(seq, addr + (c.format == 4 ? " FLDW" : " FLDD"));
        // frimo issues memory accesses in its own forms, which its expansions still to come make.
        if (!kFrimo32) EXPECT_EQ(Unissuable(), "") << Names();
        EXPECT_EQ(Unsound(), "") << Names();
        void* obj = irv7nopt_GetOperObj(ld);
        ASSERT_NE(obj, nullptr);
        const irv7n_Layout_r* l = (const irv7n_Layout_r*)wuq_AsObj(obj)->llir_layout;
        ASSERT_EQ(l->locKind, IRV7N_LOC_SYM);
        int sym = (int)l->loc;
        // One object per move, numbered from 1.
        EXPECT_EQ(std::string(symtab_GetSymName(sym)), ".LCO." + std::to_string(++n));
        EXPECT_EQ(std::string(wuq_AsObj(obj)->sym_name), symtab_GetSymName(sym));
        EXPECT_EQ(symtab_GetSymSection(sym), symtab_GetBaseSectionByCat(SYMTAB_SEC_RODATA));
        EXPECT_EQ(symtab_GetSymSize(sym), (int64_t)c.format);
        EXPECT_EQ(symtab_GetSymAlign(sym), c.format);
        unsigned char bytes[8] = {};
        symtab_GetSymScalarValue(sym, 0, bytes, c.format);
        uint64_t image = 0;
        for (unsigned i = 0; i < c.format; i++)
            image = image << 8 | bytes[i];
        EXPECT_EQ(image, c.bits) << std::hex << image;
    }
}

// With predicate paths kept, what an expansion makes lies on the paths of the macro operation,
// and nothing else of the new operations is touched.
TEST_F(ExpProcTest, MadeOperationsTakeThePathsOfTheMacro)
{
    state_SetStateValue(proc_->states, 17, 1);
    irv7n_Operand_r r = Reg(4, false), s = Reg(4, false);
    irv7n_Oper_r* mov = Op(IRV7N_OP_MOVs, {Const(0x12345678)}, {r});
    irv7n_Oper_r* use = Op(IRV7N_OP_MOVs, {r}, {s});
    irv7nopt_MakeDFEdge(mov, use, use->argsList);
    mov->ppgIndex = 4;
    // A field of the macro the new operations have no business taking.
    int expr = 0;
    mov->indexExpr = &expr;
    exp_ExpandOper(mov);
    int made = 0;
    for (irv7n_Oper_r* o = enter_->next; o != use; o = o->next, made++) {
        EXPECT_EQ(o->ppgIndex, 4) << irv7n_OperNameAttrTable[irv7n_GetOperName(o)].name;
        EXPECT_EQ(o->indexExpr, nullptr);
    }
    EXPECT_GE(made, 2);
    state_SetStateValue(proc_->states, 17, 0);
}

// A double move of registers that the machine description could not issue goes in 32-bit halves
// joined again; one it issues stays.
TEST_F(ExpProcTest, RegisterFloatMovesStayOrGoInHalves)
{
    irv7n_Operand_r x = Reg(8, true), r = Reg(8, true);
    irv7n_Oper_r* mov = Op(IRV7N_OP_FMOVd, {x}, {r});
    EXPECT_EQ(exp_ExpandOper(mov), 0);
    EXPECT_EQ(Names(), "FMOVd");
    mdes_sparc_OperNameAttrTable[IRV7N_OP_FMOVd].notSupported = 1;
    ASSERT_FALSE(mdes_IsOperSupported(IRV7N_OP_FMOVd));
    irv7n_Operand_r s = Reg(8, true);
    irv7n_Oper_r* use = Op(IRV7N_OP_FMOVd, {r}, {s});
    irv7nopt_MakeDFEdge(mov, use, use->argsList);
    EXPECT_EQ(exp_ExpandOper(mov), 1);
    EXPECT_EQ(Names(), "GETFMT FMOVs GETFMT FMOVs JOINFMT FMOVd");
    EXPECT_EQ(Unsound(), "") << Names();
    EXPECT_EQ(irv7nopt_GetEdgeDefOper(use->argsList), use->prev);
    mdes_Init();
}

} // namespace
