// Division, remainders, field insertion and extensions: the sequences by name and the values they
// compute over tables of inputs with both signs, against the same computation in C.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "target/tests/exp_fixture.h"

#include "irv7n/irv7n_operiter.h"
#include "target/tests/target_test.h"

namespace {

class ExpArithTest : public ExpTest {
protected:
    // Expands op (made by the caller last) and evaluates the procedure with x and y set.
    uint64_t Eval(irv7n_Oper_r* op, const irv7n_Operand_r& r)
    {
        exp_ExpandOper(op);
        EXPECT_EQ(Unissuable(), "") << Names();
        EXPECT_EQ(Unsound(), "") << Names();
        Run();
        EXPECT_EQ(evalFault_, "") << Names();
        return Get(r);
    }
    void Fresh()
    {
        TearDown();
        SetUp();
        regs_.clear();
        evalFault_.clear();
    }
};

TEST_F(ExpArithTest, DivisionsAndRemaindersEqualC)
{
    if (kFrimo32) GTEST_SKIP() << "frimo divides through its own sequences";
    const int64_t xs[] = {7, -7, 100, -100, 0, 1, -1, INT32_MAX, INT32_MIN, 123456789, -987654321,
                          (int64_t)1 << 40, -((int64_t)1 << 40) - 5, INT64_MIN, INT64_MAX};
    // Divisors: powers of two for k = 1, 3, 31 and 63, others, negatives.
    const int64_t ys[] = {2, 8, (int64_t)1 << 31, (int64_t)1 << 63, 3, 10, -4, -1, 7, 100000, -9999};
    const unsigned names[] = {IRV7N_OP_SDIVs, IRV7N_OP_UDIVs, IRV7N_OP_SMODs, IRV7N_OP_UMODs,
                              IRV7N_OP_SMODd, IRV7N_OP_UMODd, IRV7N_OP_SMODX, IRV7N_OP_UMODX};
    for (unsigned name : names) {
        bool wide = name == IRV7N_OP_SMODd || name == IRV7N_OP_UMODd || name == IRV7N_OP_SMODX ||
                    name == IRV7N_OP_UMODX;
        unsigned f = wide ? 8 : 4;
        for (int64_t x : xs) {
            for (int64_t y : ys) {
                for (bool constY : {false, true}) {
                    int64_t want;
                    if (wide) {
                        if (y == -1 && x == INT64_MIN) continue;
                        bool s = name == IRV7N_OP_SMODd || name == IRV7N_OP_SMODX;
                        want = s ? x % y : (int64_t)((uint64_t)x % (uint64_t)y);
                    } else {
                        int32_t x32 = (int32_t)x, y32 = (int32_t)y;
                        if (y32 == 0 || (y32 == -1 && x32 == INT32_MIN)) continue;
                        uint32_t ux = (uint32_t)x32, uy = (uint32_t)y32;
                        switch (name) {
                        case IRV7N_OP_SDIVs: want = (uint32_t)(x32 / y32); break;
                        case IRV7N_OP_UDIVs: want = ux / uy; break;
                        case IRV7N_OP_SMODs: want = (uint32_t)(x32 % y32); break;
                        default: want = ux % uy; break;
                        }
                    }
                    Fresh();
                    irv7n_Operand_r rx = VReg(f), ry = VReg(f), r = VReg(f);
                    Set(rx, (uint64_t)x);
                    Set(ry, (uint64_t)y);
                    irv7n_Operand_r yArg = constY ? Const((uint64_t)y, f) : ry;
                    irv7n_Oper_r* op = Op(name, {rx, yArg}, {r});
                    uint64_t got = Eval(op, r);
                    uint64_t w = wide ? (uint64_t)want : (uint64_t)want & 0xFFFFFFFFull;
                    EXPECT_EQ(got, w) << irv7n_OperNameAttrTable[name].name << " " << x << ", " << y
                                      << (constY ? " (constant)" : "") << ": " << Names();
                }
            }
        }
    }
}

TEST_F(ExpArithTest, RemainderSequencesByDivisor)
{
    if (kFrimo32) GTEST_SKIP() << "frimo divides through its own sequences";
    struct Case {
        unsigned name;
        uint64_t y;
        const char* names;
    };
    const Case cases[] = {
        {IRV7N_OP_UMODs, 8, "SHRs SHLs SUBs"},
        {IRV7N_OP_UMODd, 10, "UDIVd MULd SUBd"},
        // A signed remainder by 2^k divides: shifts would round a negative quotient downwards.
        {IRV7N_OP_SMODs, 4, "SARxts MOVd SDIVd GETFMT MULs SUBs"},
        {IRV7N_OP_SMODd, 8, "SDIVd MULd SUBd"},
        {IRV7N_OP_SMODX, 2, "SDIVd MULd SUBd GETFMT"},
        {IRV7N_OP_SDIVs, (uint64_t)-1, "SARxts MOVd SDIVd GETFMT"},
        {IRV7N_OP_UDIVs, 0xFFFFFFFFull, "SHRxts SETHI ORd UDIVd GETFMT"},
    };
    for (const Case& c : cases) {
        Fresh();
        bool wide = c.name == IRV7N_OP_UMODd || c.name == IRV7N_OP_SMODd || c.name == IRV7N_OP_SMODX;
        unsigned f = wide ? 8 : 4;
        irv7n_Operand_r rx = VReg(f), r = VReg(f);
        irv7n_Oper_r* op = Op(c.name, {rx, Const(c.y, f)}, {r});
        exp_ExpandOper(op);
        EXPECT_EQ(Names(), c.names) << irv7n_OperNameAttrTable[c.name].name;
        EXPECT_EQ(Unissuable(), "");
        EXPECT_EQ(Unsound(), "");
    }
}

TEST_F(ExpArithTest, FieldInsertionEqualsC)
{
    struct Case {
        unsigned name;
        unsigned len, pos;
        const char* names;
    };
    const Case cases[] = {
        // pos + len = 32: no masking; the mask of x is a constant move of its own.
        {IRV7N_OP_INSFIELDs, 8, 24, "SHLs SETHI ORd GETFMT ANDs ORs"},
        {IRV7N_OP_INSFIELDs, 8, 8, "ANDs SHLs SETHI ORd GETFMT ANDs ORs"},
        {IRV7N_OP_INSFIELDs, 1, 0, "ANDs SHLs ANDs ORs"},
        {IRV7N_OP_INSFIELDd, 12, 40, "ANDd SHLd SETHI ORd SHLd SETHI ORd ORd ANDd ORd"},
        {IRV7N_OP_INSFIELDd, 4, 60, "SHLd SETHI ORd SHLd SETHI ORd ORd ANDd ORd"},
    };
    const uint64_t xs[] = {0, ~0ull, 0x0123456789ABCDEFull};
    const uint64_t ys[] = {0, ~0ull, 0x5A5A5A5A5A5A5A5Aull};
    for (const Case& c : cases) {
        bool wide = c.name == IRV7N_OP_INSFIELDd;
        if (kFrimo32 && wide) continue; // frimo inserts into register pairs
        unsigned f = wide ? 8 : 4;
        for (uint64_t x : xs) {
            for (uint64_t y : ys) {
                Fresh();
                irv7n_Operand_r rx = VReg(f), ry = VReg(f), r = VReg(f);
                Set(rx, x);
                Set(ry, y);
                uint64_t d = irv7n_GetINSFDescrByParams(f, c.len, c.pos);
                irv7n_Oper_r* op = Op(c.name, {rx, Const(d, f), ry}, {r});
                uint64_t got = Eval(op, r);
                if (!kFrimo32) EXPECT_EQ(Names(), c.names);
                uint64_t mask = ((c.len == 64 ? 0 : 1ull << c.len) - 1) << c.pos;
                uint64_t want = (x & ~mask) | ((y << c.pos) & mask);
                if (!wide) want &= 0xFFFFFFFFull;
                EXPECT_EQ(got, want) << c.len << "@" << c.pos << " " << std::hex << x << " " << y;
            }
        }
    }
}

TEST_F(ExpArithTest, ExtensionsOfRegistersAndConstantsEqualC)
{
    if (kFrimo32) GTEST_SKIP() << "frimo extends into register pairs";
    const uint64_t vs[] = {0, 0x7F, 0x80, 0xFF, 0x7FFF, 0x8000, 0xFFFF, 0x7FFFFFFF, 0x80000000u,
                           0xFFFFFFFFu, 0x12345678u, 0xDEADBEEFu};
    for (unsigned kind : {0u, 1u, 2u, 4u, 5u, 6u}) {
        unsigned bits = (kind & 3) == 0 ? 8 : (kind & 3) == 1 ? 16 : 32;
        for (uint64_t v : vs) {
            uint64_t low = bits == 32 ? v & 0xFFFFFFFFull : v & ((1ull << bits) - 1);
            uint64_t want = kind <= 2 && ((low >> (bits - 1)) & 1) ? low | ~((bits == 32 ? 0xFFFFFFFFull : (1ull << bits) - 1)) : low;
            for (bool constant : {false, true}) {
                Fresh();
                irv7n_Operand_r rv = VReg(4), r = VReg(8);
                Set(rv, v);
                irv7n_Oper_r* op = Op(IRV7N_OP_SXT, {Const(kind), constant ? Const(v) : rv}, {r});
                EXPECT_EQ(Eval(op, r), want) << "kind " << kind << " " << std::hex << v
                                             << (constant ? " constant" : "") << ": " << Names();
            }
        }
    }
    struct Case {
        unsigned kind;
        bool constant;
        uint64_t v;
        const char* names;
    };
    const Case cases[] = {
        {0, false, 0, "SHLs SARxts"},
        {5, false, 0, "SHLs SHRxts"},
        {2, false, 0, "SARxts"},
        {6, false, 0, "SHRxts"},
        {0, true, 0x80, "MOVs SARxts"}, // a move of -128
        {4, true, 0x80, "MOVs SHRxts"}, // a move of 128
    };
    for (const Case& c : cases) {
        Fresh();
        irv7n_Operand_r rv = VReg(4), r = VReg(8);
        irv7n_Oper_r* op = Op(IRV7N_OP_SXT, {Const(c.kind), c.constant ? Const(c.v) : rv}, {r});
        exp_ExpandOper(op);
        EXPECT_EQ(Names(), c.names) << c.kind;
        if (c.constant)
            EXPECT_EQ(const_GetIntConstSExtValue(enter_->next->argsList->value.constant),
                      c.kind == 0 ? -128 : 128);
    }
}

TEST_F(ExpArithTest, FieldExtractionEqualsC)
{
    struct Case {
        unsigned format, len, pos, sgn;
        const char* names;
    };
    const Case cases[] = {
        {4, 8, 0, 0, "SHLs SHRs"},
        {4, 8, 24, 1, "SHLs SARs"},
        {4, 1, 31, 1, "SHLs SARs"},
        {4, 13, 7, 0, "SHLs SHRs"},
        {8, 5, 3, 1, "SHLd SARd"},
        {8, 40, 20, 0, "SHLd SHRd"},
        {8, 63, 1, 1, "SHLd SARd"},
    };
    const uint64_t vs[] = {0, ~0ull, 0x0123456789ABCDEFull, 0xFEDCBA9876543210ull, 0x80000000ull};
    for (const Case& c : cases) {
        if (kFrimo32 && c.format == 8) continue; // frimo extracts from register pairs
        for (uint64_t v : vs) {
            Fresh();
            irv7n_Operand_r rv = VReg(c.format), r = VReg(c.format);
            Set(rv, v);
            uint64_t d = irv7n_GetGETFDescrByParams(c.format, c.len, c.pos, c.sgn);
            irv7n_Oper_r* op = Op(c.format == 8 ? IRV7N_OP_GETFd : IRV7N_OP_GETFs, {rv, Const(d, c.format)}, {r});
            uint64_t got = Eval(op, r);
            EXPECT_EQ(Names(), c.names);
            unsigned W = c.format * 8;
            uint64_t field = (v >> c.pos) & (c.len == 64 ? ~0ull : (1ull << c.len) - 1);
            if (c.sgn && c.len < 64 && ((field >> (c.len - 1)) & 1)) field |= ~0ull << c.len;
            if (W == 32) field &= 0xFFFFFFFFull;
            EXPECT_EQ(got, field) << c.len << "@" << c.pos << (c.sgn ? " signed " : " ") << std::hex << v;
        }
    }
}


// MERGE(a, b, p) is b when p holds under its pattern, else a.
TEST_F(ExpArithTest, AMergeOnACompareWithZeroIsAMoveAndMovrz)
{
    if (kFrimo32) GTEST_SKIP() << "frimo has no zero-compare merge";
    struct Case {
        bool wide, zeroFirst, onTrue, constA;
        const char* names;
    };
    const Case cases[] = {
        {false, false, true, false, "SARxts CMPEs MOVs MOVRs"},
        {false, true, true, false, "SARxts CMPEs MOVs MOVRs"},
        {false, false, false, false, "SARxts CMPEs MOVs MOVRs"},
        {false, false, true, true, "SARxts CMPEs MOVs MOVRs"},
        // Under pattern 0 the constant is the conditional value, which movrz holds in 10 bits.
        {false, false, false, true, "SARxts CMPEs MOVs MOVRs"},
        {true, false, true, false, "MOVd CMPEd MOVd MOVRd"},
        {true, true, false, false, "MOVd CMPEd MOVd MOVRd"},
    };
    const uint64_t xs[] = {0, 5, 1ull << 32, 0xFFFFFFFFull, 1ull << 63};
    for (const Case& c : cases) {
        for (uint64_t xv : xs) {
            Fresh();
            unsigned f = c.wide ? 8 : 4;
            irv7n_Operand_r x0 = VReg(f), x = VReg(f), a = VReg(f), b = VReg(f), p = VReg(4), r = VReg(f);
            irv7n_Oper_r* w = c.wide ? Op(IRV7N_OP_MOVd, {x0}, {x}) : Op(IRV7N_OP_SARxts, {x0, Const(0)}, {x});
            irv7n_Oper_r* k = c.zeroFirst ? Op(c.wide ? IRV7N_OP_CMPEd : IRV7N_OP_CMPEs, {Const(0, f), x}, {p})
                                          : Op(c.wide ? IRV7N_OP_CMPEd : IRV7N_OP_CMPEs, {x, Const(0, f)}, {p});
            irv7nopt_MakeDFEdge(w, k, irv7n_GetOperArg(k, c.zeroFirst ? 2 : 1));
            irv7n_Operand_r pp = p;
            irv7n_SetOperandPredctPatn(&pp, c.onTrue ? 1 : 0);
            irv7n_Operand_r av = c.constA ? Const(300, f) : a;
            irv7n_Oper_r* m = Op(c.wide ? IRV7N_OP_MERGEd : IRV7N_OP_MERGEs, {av, b, pp}, {r});
            irv7nopt_MakeDFEdge(k, m, irv7n_GetOperArg(m, 3));
            irv7n_Operand_r s = VReg(f);
            irv7n_Oper_r* use = Op(c.wide ? IRV7N_OP_ADDd : IRV7N_OP_ADDs, {r, Const(1, f)}, {s});
            irv7nopt_MakeDFEdge(m, use, use->argsList);
            Set(x0, xv);
            Set(a, 0x1111);
            Set(b, 0x2222);
            exp_ExpandOperChainSparcMacroOpers(m, use, Phase(EXP_PHASE_FINAL));
            EXPECT_EQ(Names(), std::string(c.names) + (c.wide ? " ADDd" : " ADDs"));
            // A compare with the constant first is the test's input, not the expansion's output.
            EXPECT_EQ(Unissuable(), c.zeroFirst ? std::string(c.wide ? "CMPEd" : "CMPEs") + " constant" : "")
                << Names();
            EXPECT_EQ(Unsound(), "") << Names();
            ASSERT_TRUE(use->argsList->descr >> 31) << Names();
            EXPECT_EQ(irv7nopt_GetEdgeDefOper(use->argsList), use->prev);
            Run();
            EXPECT_EQ(evalFault_, "") << Names();
            bool zero = c.wide ? xv == 0 : (uint32_t)xv == 0;
            uint64_t want = zero == c.onTrue ? 0x2222 : (c.constA ? 300 : 0x1111);
            EXPECT_EQ(Get(r), want) << c.names << std::hex << " x " << xv;
        }
    }
}

TEST_F(ExpArithTest, OtherMergesAreAMoveAndTheConditionCodeMoveOfTheirCompare)
{
    struct Case {
        unsigned cmp, format;
        const char* cmov;
    };
    const Case cases[] = {
        {IRV7N_OP_CMPEs, 4, "MOVEs"},   {IRV7N_OP_CMPLs, 4, "MOVLs"},   {IRV7N_OP_CMPLEs, 4, "MOVLEs"},
        {IRV7N_OP_CMPBs, 4, "MOVCSs"},  {IRV7N_OP_CMPBEs, 4, "MOVLEUs"}, {IRV7N_OP_CMPEd, 8, "MOVEd"},
        {IRV7N_OP_CMPLd, 8, "MOVLd"},   {IRV7N_OP_CMPLEd, 8, "MOVLEd"}, {IRV7N_OP_CMPBd, 8, "MOVCSd"},
        {IRV7N_OP_CMPBEd, 8, "MOVLEUd"},
    };
    const int64_t vals[] = {0, 1, -1, 7, -7, INT32_MIN, (int64_t)1 << 40, INT64_MIN};
    for (const Case& c : cases) {
        if (kFrimo32 && c.format == 8) continue;
        for (int onTrue = 0; onTrue <= 1; onTrue++) {
            for (int64_t xv : vals) {
                for (int64_t yv : {(int64_t)-1, (int64_t)7, (int64_t)1 << 40}) {
                    Fresh();
                    unsigned f = c.format;
                    irv7n_Operand_r x = VReg(f), y = VReg(f), a = VReg(f), b = VReg(f), p = VReg(4),
                                    r = VReg(f), s = VReg(f);
                    irv7n_Oper_r* k = Op(c.cmp, {x, y}, {p});
                    irv7n_Operand_r pp = p;
                    irv7n_SetOperandPredctPatn(&pp, (unsigned)onTrue);
                    irv7n_Oper_r* m = Op(f == 8 ? IRV7N_OP_MERGEd : IRV7N_OP_MERGEs, {a, b, pp}, {r});
                    irv7nopt_MakeDFEdge(k, m, irv7n_GetOperArg(m, 3));
                    irv7n_Oper_r* use = Op(f == 8 ? IRV7N_OP_ADDd : IRV7N_OP_ADDs, {r, Const(0, f)}, {s});
                    irv7nopt_MakeDFEdge(m, use, use->argsList);
                    Set(x, (uint64_t)xv);
                    Set(y, (uint64_t)yv);
                    Set(a, 0x1111);
                    Set(b, 0x2222);
                    exp_ExpandOperChainSparcMacroOpers(m, use, Phase(EXP_PHASE_FINAL));
                    std::string mov = f == 8 ? "MOVd" : "MOVs";
                    std::string add = f == 8 ? " ADDd" : " ADDs";
                    ASSERT_EQ(Names(), std::string(irv7n_OperNameAttrTable[c.cmp].name) + " " + mov + " " +
                                           c.cmov + add);
                    EXPECT_EQ(Unissuable(), "") << Names();
                    EXPECT_EQ(Unsound(), "") << Names();
                    ASSERT_TRUE(use->argsList->descr >> 31);
                    EXPECT_EQ(irv7nopt_GetEdgeDefOper(use->argsList), use->prev);
                    Run();
                    EXPECT_EQ(evalFault_, "") << Names();
                    bool holds = Get(p) != 0;
                    EXPECT_EQ(Get(r), holds == (onTrue != 0) ? 0x2222u : 0x1111u)
                        << c.cmov << " " << xv << " " << yv << " pattern " << onTrue;
                }
            }
        }
    }
}

TEST_F(ExpArithTest, AZeroCompareOfAnUnknownUpperHalfTakesTheGeneralForm)
{
    if (kFrimo32) GTEST_SKIP() << "frimo has no zero-compare merge and splits merges in the middle";
    // 0xFFFFFFFF + 1 is zero in 32 bits and 2^32 in the register movrz would test.
    irv7n_Operand_r y = VReg(4), x = VReg(4), a = VReg(4), b = VReg(4), p = VReg(4), r = VReg(4);
    irv7n_Oper_r* add = Op(IRV7N_OP_ADDs, {y, Const(1)}, {x});
    irv7n_Oper_r* k = Op(IRV7N_OP_CMPEs, {x, Const(0)}, {p});
    irv7nopt_MakeDFEdge(add, k, k->argsList);
    irv7n_Operand_r pp = p;
    irv7n_SetOperandPredctPatn(&pp, 1);
    irv7n_Oper_r* m = Op(IRV7N_OP_MERGEs, {a, b, pp}, {r});
    irv7nopt_MakeDFEdge(k, m, irv7n_GetOperArg(m, 3));
    // The middle expansion leaves the merge to the final one.
    exp_ExpandOperChainSparcMacroOpers(m, nullptr, Phase(EXP_PHASE_MIDDLE));
    EXPECT_EQ(Names(), "ADDs CMPEs MERGEs");
    exp_ExpandOperChainSparcMacroOpers(m, nullptr, Phase(EXP_PHASE_FINAL));
    EXPECT_EQ(Names(), "ADDs CMPEs MOVs MOVEs");
    Set(y, 0xFFFFFFFFull);
    regs_[irv7n_GetOperandReg(&y)] = 0xFFFFFFFFull;
    Set(a, 0x1111);
    Set(b, 0x2222);
    Run();
    EXPECT_EQ(evalFault_, "");
    EXPECT_EQ(Get(r), 0x2222u);
}
}
