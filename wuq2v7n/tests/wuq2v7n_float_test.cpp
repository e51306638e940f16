// The floating primitives: operations in floating registers, libgcc calls in the no-FPU mode,
// the quad routines of each build (by reference in frimo64), compares and quiet compares.
#include "wuq2v7n/tests/wuq2v7n_fixture.h"

#include "target/symtab.h"
#include "target/symtab_syms.h"
#include "wuq/wuq_context.h"
#include "wuq2v7n/tests/wuq2v7n_eval.h"

namespace {

class FloatTest : public XlatLibTest {
protected:
    // The names made, a CALL written with the routine it calls.
    std::string Made() const
    {
        std::string s;
        for (irv7n_Oper_r* o = enter_->next; o != nullptr; o = o->next) {
            if (!s.empty()) s += ' ';
            s += irv7n_OperNameAttrTable[irv7n_GetOperName(o)].name;
            if (irv7n_GetOperName(o) == IRV7N_OP_CALL)
                s += std::string("(") + symtab_GetSymName(irv7n_GetLitAddrSymAddend(o->argsList, nullptr)) + ")";
        }
        return s;
    }
    irv7n_Operand_r F(unsigned format) { return VReg(format, IRV7N_OPND_VIRT_FLOAT); }
#ifdef VYQ_FRIMO32
    static std::string Q(const char* name) { return std::string("CALL(_Q_") + name + ")"; }
#else
    static std::string Q(const char* name) { return std::string("CALL(_Qp_") + name + ")"; }
#endif
};

TEST_F(FloatTest, ArithmeticByWidthAndMode)
{
    typedef void (*Make_t)(wuq2v7n_Src_t, wuq2v7n_Src_t, irv7n_Operand_r*, unsigned);
    struct {
        Make_t make;
        const char *s, *d, *sf, *df, *quad;
    } rows[] = {
        {wuq2v7n_MakeFADD, "FADDs", "FADDd", "__addsf3", "__adddf3", "add"},
        {wuq2v7n_MakeFSUB, "FSUBs", "FSUBd", "__subsf3", "__subdf3", "sub"},
        {wuq2v7n_MakeFMUL, "FMULs", "FMULd", "__mulsf3", "__muldf3", "mul"},
        {wuq2v7n_MakeFDIV, "FDIVs", "FDIVd", "__divsf3", "__divdf3", "div"},
    };
    for (auto& r : rows) {
        for (unsigned no_fpu : {0u, 1u}) {
            mdes_sparc_CompileMode.noFpu = no_fpu;
            for (unsigned f : {4u, 8u, 16u}) {
                irv7n_Operand_r a = F(f), b = F(f), d;
                r.make(&a, &b, &d, 0);
                std::string want = f == 16 ? Q(r.quad)
                                   : no_fpu ? std::string("CALL(") + (f == 4 ? r.sf : r.df) + ")"
                                            : (f == 4 ? r.s : r.d);
                EXPECT_EQ(Made(), want) << f << " no_fpu " << no_fpu;
                EXPECT_EQ(irv7n_GetOperandType(&d), (unsigned)IRV7N_OPND_VIRT_FLOAT);
                EXPECT_EQ(irv7n_GetOperandFormat(&d), f);
                Clear();
            }
        }
    }
}

TEST_F(FloatTest, ComparesSwapForTheGreaterForms)
{
    irv7n_Operand_r a = F(8), b = F(8), p;
    wuq2v7n_MakeFGRT(&a, &b, &p, 0);
    EXPECT_EQ(Made(), "FCMPLTdb");
    EXPECT_EQ(irv7n_GetOperandReg(enter_->next->argsList), irv7n_GetOperandReg(&b));
    Clear();
    irv7n_Operand_r qa = F(16), qb = F(16);
    wuq2v7n_MakeFGRT(&qa, &qb, &p, 0);
    EXPECT_EQ(Made(), Q("flt") + " CMPEs");
    EXPECT_EQ(irv7n_GetOperandReg(enter_->next->argsList->next), irv7n_GetOperandReg(&qb));
    EXPECT_EQ(irv7n_GetOperandPredctPatn(&p), 0u); // true when the answer is not 0
    Clear();
    irv7n_Operand_r s1 = F(4), s2 = F(4);
    wuq2v7n_MakeSilentFUO(&s1, &s2, &p, 0);
    wuq2v7n_MakeSilentFLESGRT(&s1, &s2, &p, 0);
    wuq2v7n_MakeSilentFLESEQ(&s1, &s2, &p, 0);
    EXPECT_EQ(Made(), "FCMPUODsb FCMPLG_S FCMPLEsb");
}

TEST_F(FloatTest, QuietQuadComparesReadTheOrderRoutinesAnswer)
{
    typedef void (*Make_t)(wuq2v7n_Src_t, wuq2v7n_Src_t, irv7n_Operand_r*, unsigned);
    // Answers 0 equal, 1 less, 2 greater, 3 unordered.
    struct {
        Make_t make;
        bool holds[4];
    } rows[] = {
        {wuq2v7n_MakeSilentFLES, {false, true, false, false}},
        {wuq2v7n_MakeSilentFLESEQ, {true, true, false, false}},
        {wuq2v7n_MakeSilentFGRT, {false, false, true, false}},
        {wuq2v7n_MakeSilentFGRTEQ, {true, false, true, false}},
        {wuq2v7n_MakeSilentFLESGRT, {false, true, true, false}},
        {wuq2v7n_MakeSilentFUO, {false, false, false, true}},
    };
    for (auto& r : rows) {
        irv7n_Operand_r a = F(16), b = F(16), p;
        r.make(&a, &b, &p, 0);
        EXPECT_EQ(Made().rfind(Q("cmp"), 0), 0u) << Made();
        for (unsigned answer = 0; answer < 4; answer++) {
            IrvEval e;
            e.call_result = answer;
            ASSERT_TRUE(e.Run(enter_)) << e.fault;
            EXPECT_EQ(e.Pred(p), r.holds[answer]) << Made() << " answer " << answer;
        }
        Clear();
    }
}

TEST_F(FloatTest, NegationAbsoluteValueAndSquareRoot)
{
    irv7n_Operand_r s = F(4), d = F(8), q = F(16), r1, r2, r3, r4, r5;
    wuq2v7n_MakeFNEG(&s, &r1, 0);
    wuq2v7n_MakeFNEG(&q, &r2, 0);
    wuq2v7n_MakeFABS(&d, &r3, 0);
    wuq2v7n_MakeFSQRT(&d, &r4, 0);
    wuq2v7n_MakeFSQRT(&q, &r5, 0);
    EXPECT_EQ(Made(), "FNEGs FNEGx FABSd FSQRTd CALL(sqrtl)");
    EXPECT_EQ(irv7n_GetOperandFormat(&r2), 16u);
    Clear();
    irv7n_Operand_r m1, m2, m3;
    wuq2v7n_MakeFMA(&s, &s, &s, &m1, 0);
    wuq2v7n_MakeFMA(&d, &d, &d, &m2, 0);
    wuq2v7n_MakeFMA(&q, &q, &q, &m3, 0);
    EXPECT_EQ(Made(), "CALL(fmaf) CALL(fma) CALL(fmal)");
    EXPECT_EQ(irv7n_GetOperandFormat(&m3), 16u);
}

} // namespace
