// The creation-time peephole of the primitive layer: what is folded, what the algebraic rules
// deliver, and that registers tied to array objects are never rewritten.
#include "wuq2v7n/tests/wuq2v7n_fixture.h"
#include "wuq2v7n/tests/wuq2v7n_eval.h"

namespace {

class PeepholeTest : public XlatTest {};

// An AND of 8 bytes: one operation, or one on each 32-bit half in frimo.
std::string AndOf8()
{
#ifdef VYQ_FRIMO32
    return "ANDs ANDs";
#else
    return "ANDd";
#endif
}

// The 64-bit names of a list of 32-bit ones: every s suffix becomes d.
std::string To64(std::string names)
{
    for (size_t i = 0; i < names.size(); i++)
        if (names[i] == 's' && (i + 1 == names.size() || names[i + 1] == ' ')) names[i] = 'd';
    size_t p = names.find("ANDd");
    if (p != std::string::npos) names.replace(p, 4, AndOf8());
    return names;
}

TEST_F(PeepholeTest, LiteralSumsFoldWithoutAnOperationOrIntoTheGivenRegister)
{
    for (unsigned f : {4u, 8u}) {
        irv7n_Operand_r a = Lit(5, f), b = Lit(7, f), dst;
        wuq2v7n_MakeIADD(&a, &b, &dst, 0);
        EXPECT_TRUE(IsLitValue(dst, 12, f)) << f;
        EXPECT_EQ(Count(), 0) << f;

        irv7n_Operand_r r = VReg(f);
        wuq2v7n_MakeIADD(&a, &b, &r, 1);
        EXPECT_EQ(Names(), f == 4 ? "MOVs" : "MOVd");
        irv7n_Oper_r* mov = enter_->next;
        EXPECT_EQ(irv7n_GetOperandReg(mov->resultsList), irv7n_GetOperandReg(&r));
        EXPECT_TRUE(IsLitValue(*mov->argsList, 12, f));
        Clear();
    }
}

// One row per rule: the primitive on (register x, literal) and what is made.
struct RuleCase {
    const char* what;
    void (*make)(wuq2v7n_Src_t, wuq2v7n_Src_t, irv7n_Operand_r*, unsigned);
    uint64_t lit;
    bool lit_first;
    const char* names32; // the names made for 4 bytes; "x" delivers x itself, "0" the literal 0
};

TEST_F(PeepholeTest, AlgebraicRulesByPrimitive)
{
    const RuleCase cases[] = {
        {"x*8 is a shift", wuq2v7n_MakeIMUL, 8, false, "SHLs"},
        {"8*x is a shift", wuq2v7n_MakeIMUL, 8, true, "SHLs"},
        {"x*1", wuq2v7n_MakeIMUL, 1, false, "x"},
        {"1*x", wuq2v7n_MakeIMUL, 1, true, "x"},
        {"x*0", wuq2v7n_MakeIMUL, 0, false, "0"},
        {"0*x", wuq2v7n_MakeIMUL, 0, true, "0"},
        {"x*3", wuq2v7n_MakeIMUL, 3, false, "MULs"},
        {"x+0", wuq2v7n_MakeIADD, 0, false, "x"},
        {"0+x", wuq2v7n_MakeIADD, 0, true, "x"},
        {"x-0", wuq2v7n_MakeISUB, 0, false, "x"},
        {"0-x", wuq2v7n_MakeISUB, 0, true, "SUBs"},
        {"x/1", wuq2v7n_MakeSDIV, 1, false, "x"},
        {"x/1 unsigned", wuq2v7n_MakeUDIV, 1, false, "x"},
        {"x/8 stays a division", wuq2v7n_MakeSDIV, 8, false, "SDIVs"},
        {"x%1", wuq2v7n_MakeSMOD, 1, false, "0"},
        {"x%8", wuq2v7n_MakeSMOD, 8, false, "SARs SHRs ADDs ANDs SUBs"},
        {"x%8 unsigned", wuq2v7n_MakeUMOD, 8, false, "ANDs"},
        {"x%7", wuq2v7n_MakeSMOD, 7, false, "SDIVs MULs SUBs"},
        {"x%7 unsigned", wuq2v7n_MakeUMOD, 7, false, "UDIVs MULs SUBs"},
        {"x&0 is not a rule", wuq2v7n_MakeAND, 0, false, "ANDs"},
    };
    for (unsigned f : {4u, 8u}) {
        for (const RuleCase& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (f == 4 ? " 32" : " 64"));
            irv7n_Operand_r x = VReg(f), l = Lit(c.lit, f), dst;
            if (c.lit_first) c.make(&l, &x, &dst, 0);
            else c.make(&x, &l, &dst, 0);
            std::string want = c.names32;
            if (want == "x") {
                EXPECT_EQ(Count(), 0);
                EXPECT_EQ(irv7n_GetOperandReg(&dst), irv7n_GetOperandReg(&x));
            } else if (want == "0") {
                EXPECT_EQ(Count(), 0);
                EXPECT_TRUE(IsLitValue(dst, 0, f));
            } else {
                EXPECT_EQ(Names(), f == 4 ? want : To64(want));
            }
            Clear();
        }
    }
}

TEST_F(PeepholeTest, SignedRemainderByEightKeepsTheDividendsSign)
{
    for (unsigned f : {4u, 8u}) {
        irv7n_Operand_r x = VReg(f), eight = Lit(8, f), dst;
        wuq2v7n_MakeSMOD(&x, &eight, &dst, 0);
        for (int64_t v : {-9, 9, -8, 8, 0, -1, 7, -7, INT32_MIN, INT32_MAX}) {
            IrvEval e(f);
            e.Set(x, (uint64_t)v);
            ASSERT_TRUE(e.Run(enter_->next, nullptr)) << e.fault;
            EXPECT_EQ(e.SGet(dst), v % 8) << v << " at " << f;
        }
        Clear();
    }
}

TEST_F(PeepholeTest, RemaindersOfLiteralsAreNotFoldedButTheirStepsAre)
{
    irv7n_Operand_r a = Lit((uint64_t)-9, 4), b = Lit(8, 4), dst;
    wuq2v7n_MakeSMOD(&a, &b, &dst, 0);
    EXPECT_TRUE(IsLitValue(dst, 0xFFFFFFFFu, 4));
    EXPECT_EQ(Count(), 0);
    irv7n_Operand_r c = Lit(7, 4), dst2;
    wuq2v7n_MakeSMOD(&a, &c, &dst2, 0);
    EXPECT_TRUE(IsLitValue(dst2, (uint32_t)-2, 4));
    EXPECT_EQ(Count(), 0);
}

TEST_F(PeepholeTest, AddressLiteralPlusOffsetIsOneAddressLiteral)
{
    irv7n_Operand_r g;
    wuq2v7n_InitLitAddr(&g, wuq2v7n_MakeAddrConst(17, 4));
    irv7n_Operand_r sixteen = Lit(16, 8), dst;
    wuq2v7n_MakePADD(&g, &sixteen, &dst, 0);
    EXPECT_EQ(Count(), 0);
    ASSERT_TRUE(irv7n_IsOperandLitAddrAbs(&dst));
    uint64_t addend = 0;
    EXPECT_EQ(irv7n_GetLitAddrSymAddend(&dst, &addend), 17);
    EXPECT_EQ(addend, 20u);
    // A register base is a real addition.
    irv7n_Operand_r p = VReg(8), dst2;
    wuq2v7n_MakePADD(&p, &sixteen, &dst2, 0);
#ifdef VYQ_FRIMO32
    EXPECT_EQ(Names(), "ADDs");
#else
    EXPECT_EQ(Names(), "ADDd");
#endif
}

TEST_F(PeepholeTest, ArrayRegistersAreNeverFoldedOrRewritten)
{
    int array_obj = 0;
    irv7n_Operand_r x = VReg(4), zero = Lit(0, 4), eight = Lit(8, 4), d1, d2;
    irv7nopt_SetVirtRegArrObj(ir_, irv7n_GetOperandReg(&x), &array_obj);
    wuq2v7n_MakeIADD(&x, &zero, &d1, 0);
    wuq2v7n_MakeIMUL(&x, &eight, &d2, 0);
    EXPECT_EQ(Names(), "ADDs MULs");
    // Nor is a given array destination written by a fold.
    irv7n_Operand_r five = Lit(5, 4);
    wuq2v7n_MakeIADD(&five, &five, &x, 1);
    EXPECT_EQ(Names(), "ADDs MULs ADDs");
}

TEST_F(PeepholeTest, ShiftCountsAreReducedByTheWidth)
{
    irv7n_Operand_r x = VReg(8), c70 = Lit(70, 4), d;
    wuq2v7n_MakeSLL(&x, &c70, &d, 0);
    irv7n_Operand_r y = VReg(4), c33 = Lit(33, 4), e;
    wuq2v7n_MakeSRA(&y, &c33, &e, 0);
    EXPECT_EQ(Names(), "SHLd SARs");
    EXPECT_TRUE(IsLitValue(*enter_->next->argsList->next, 6, 8));
    EXPECT_TRUE(IsLitValue(*enter_->next->next->argsList->next, 1, 4));
}

TEST_F(PeepholeTest, ComparesDeliverPredicatesFlippedForTheGreaterForms)
{
    struct {
        void (*make)(wuq2v7n_Src_t, wuq2v7n_Src_t, irv7n_Operand_r*, unsigned);
        const char* name;
        unsigned patn;
    } rows[] = {
        {wuq2v7n_MakeIEQ, "CMPEs", 1},   {wuq2v7n_MakeINEQ, "CMPEs", 0},   {wuq2v7n_MakeSLES, "CMPLs", 1},
        {wuq2v7n_MakeULES, "CMPBs", 1},  {wuq2v7n_MakeSLESEQ, "CMPLEs", 1}, {wuq2v7n_MakeULESEQ, "CMPBEs", 1},
        {wuq2v7n_MakeSGRT, "CMPLEs", 0}, {wuq2v7n_MakeUGRT, "CMPBEs", 0},  {wuq2v7n_MakeSGRTEQ, "CMPLs", 0},
        {wuq2v7n_MakeUGRTEQ, "CMPBs", 0},
    };
    for (auto& r : rows) {
        irv7n_Operand_r a = VReg(4), b = VReg(4), p;
        r.make(&a, &b, &p, 0);
        EXPECT_EQ(Names(), r.name);
        EXPECT_EQ(irv7n_GetOperandType(&p), (unsigned)IRV7N_OPND_VIRT_PRED) << r.name;
        EXPECT_EQ(irv7n_GetOperandFormat(&p), 18u);
        EXPECT_EQ(irv7n_GetOperandPredctPatn(&p), r.patn) << r.name;
        Clear();
    }
}

TEST_F(PeepholeTest, ComparesOfTheEvaluatorAgreeWithTheHost)
{
    for (unsigned f : {4u, 8u}) {
        irv7n_Operand_r a = VReg(f), b = VReg(f), p[10];
        void (*makers[10])(wuq2v7n_Src_t, wuq2v7n_Src_t, irv7n_Operand_r*, unsigned) = {
            wuq2v7n_MakeIEQ,    wuq2v7n_MakeINEQ, wuq2v7n_MakeSLES, wuq2v7n_MakeULES,   wuq2v7n_MakeSLESEQ,
            wuq2v7n_MakeULESEQ, wuq2v7n_MakeSGRT, wuq2v7n_MakeUGRT, wuq2v7n_MakeSGRTEQ, wuq2v7n_MakeUGRTEQ};
        for (int i = 0; i < 10; i++)
            makers[i](&a, &b, &p[i], 0);
        const int64_t vals[] = {0, 1, -1, INT64_MIN, INT64_MAX, INT32_MIN, 5};
        for (int64_t x : vals) {
            for (int64_t y : vals) {
                IrvEval e(f);
                e.Set(a, (uint64_t)x);
                e.Set(b, (uint64_t)y);
                ASSERT_TRUE(e.Run(enter_->next, nullptr)) << e.fault;
                int64_t sx = f == 4 ? (int32_t)x : x, sy = f == 4 ? (int32_t)y : y;
                uint64_t ux = f == 4 ? (uint32_t)x : (uint64_t)x, uy = f == 4 ? (uint32_t)y : (uint64_t)y;
                const bool want[10] = {sx == sy, sx != sy, sx < sy, ux < uy, sx <= sy,
                                       ux <= uy, sx > sy,  ux > uy, sx >= sy, ux >= uy};
                for (int i = 0; i < 10; i++)
                    EXPECT_EQ(e.Pred(p[i]), want[i]) << i << " " << x << " " << y << " at " << f;
            }
        }
        Clear();
    }
}

TEST_F(PeepholeTest, Arith2MakesNandAsAndThenNot)
{
    irv7n_Operand_r a = VReg(8), b = VReg(8), d;
    wuq2v7n_MakeARITH2(WUQ2V7N_AOP_NAND, &a, &b, &d, 0);
#ifdef VYQ_FRIMO32
    EXPECT_EQ(Names(), "ANDs ANDs XORs XORs"); // NOT is an XOR with all ones
#else
    EXPECT_EQ(Names(), "ANDd XORd"); // NOT is an XOR with all ones
#endif
    IrvEval e(8);
    e.Set(a, 0xF0F0);
    e.Set(b, 0xFF00);
    ASSERT_TRUE(e.Run(enter_->next, nullptr)) << e.fault;
    EXPECT_EQ(e.Get(d), ~uint64_t(0xF000));
}

TEST_F(PeepholeTest, AbsoluteValueSequence)
{
    for (unsigned f : {4u, 8u}) {
        irv7n_Operand_r a = VReg(f), d;
        wuq2v7n_MakeIABS(&a, &d, 0);
        for (int64_t v : {0ll, 1ll, -1ll, -5ll, 7ll, (long long)INT32_MIN + 1, (long long)INT32_MAX}) {
            IrvEval e(f);
            e.Set(a, (uint64_t)v);
            ASSERT_TRUE(e.Run(enter_->next, nullptr)) << e.fault;
            EXPECT_EQ(e.SGet(d), v < 0 ? -v : v) << v;
        }
        Clear();
    }
}

using PeepholeDeathTest = PeepholeTest;

TEST_F(PeepholeDeathTest, AbstractNamesWithoutAnOperationAreInternalErrors)
{
    irv7n_Operand_r a = VReg(4), b = VReg(4), d;
    EXPECT_DEATH(wuq2v7n_MakeARITH2(WUQ2V7N_AOP_IMUL, &a, &b, &d, 0), "abstract operation out of range");
    EXPECT_DEATH(wuq2v7n_MakeARITH2(16, &a, &b, &d, 0), "abstract operation out of range");
}

} // namespace
