// The irv7n operation set in both builds: numbering, attribute rows, class counts, the property
// and register-kind tables, and the name predicates on small operations.
#define VYQ_FRIMO32_PER_BUILD // the numbers are this build's
#include "irv7n/irv7n_opername.h"

#include <cstring>
#include <map>

#include <gtest/gtest.h>

#include "irv7n/tests/irv7n_test_operand.h"

#include "irv7n/irv7n_init.h"

namespace {

TEST(Irv7nOperNameTest, NumberingDiffersOnlyWhereFrimoDiffers)
{
#ifdef VYQ_FRIMO32
    EXPECT_EQ(IRV7N_OP_SDIVd, 31u);
    EXPECT_EQ(IRV7N_OP_PDISTN, 1427u);
    EXPECT_EQ(IRV7N_OP_SDIVys, IRV7N_OP_SDIV_SWPs + 1);
    EXPECT_EQ(IRV7N_OP_UDIVys, IRV7N_OP_UDIV_SWPs + 1);
#else
    EXPECT_EQ(IRV7N_OP_SDIVd, 30u);
    EXPECT_EQ(IRV7N_OP_PDISTN, 1425u);
    EXPECT_EQ(IRV7N_OP_XMULX, 1426u);
    EXPECT_EQ(IRV7N_OP_XMULXHI, 1427u);
#endif
    EXPECT_EQ(IRV7N_OP_FPADD64, 1428u);
    EXPECT_EQ(IRV7N_OP_ENTER + 1, IRV7N_OP_BEGPROC);
    int ys = 0, xmulx = 0;
    for (unsigned n = 0; n < IRV7N_OP_COUNT; n++) {
        const char* t = irv7n_OperNameAttrTable[n].name;
        ys += std::strcmp(t, "SDIVys") == 0 || std::strcmp(t, "UDIVys") == 0;
        xmulx += std::strncmp(t, "XMULX", 5) == 0;
    }
#ifdef VYQ_FRIMO32
    EXPECT_EQ(ys, 2);
    EXPECT_EQ(xmulx, 0);
#else
    EXPECT_EQ(ys, 0);
    EXPECT_EQ(xmulx, 2);
#endif
}

TEST(Irv7nOperNameTest, RepeatedTextsKeepTheirTextUnderDistinctNames)
{
    EXPECT_EQ(IRV7N_OP_MOVFEs_2, IRV7N_OP_MOVFEd + 1);
    EXPECT_STREQ(irv7n_OperNameAttrTable[IRV7N_OP_MOVFEs_2].name, "MOVFEs");
    EXPECT_STREQ(irv7n_OperNameAttrTable[IRV7N_OP_FMOVFEd_2].name, "FMOVFEd");
    EXPECT_STREQ(irv7n_OperNameAttrTable[IRV7N_OP_CId_2].name, "CId");
    for (irv7n_OperName_t n : {IRV7N_OP_DASH_1, IRV7N_OP_DASH_2, IRV7N_OP_DASH_3})
        EXPECT_STREQ(irv7n_OperNameAttrTable[n].name, "-");
    EXPECT_EQ(IRV7N_OP_DASH_3 + 1, IRV7N_OP_ENTER);
    // Both rows of CIs carry the integer-group and arithmetic bits.
    EXPECT_EQ(irv7n_OperNameAttrTable[IRV7N_OP_CIs].flags,
              irv7n_OperNameAttrTable[IRV7N_OP_CIs_2].flags);
    EXPECT_NE(irv7n_OperNameAttrTable[IRV7N_OP_CIs_2].flags & IRV7N_ATTR_ARITH, 0u);
}

// Rows by name: class, folding code, attribute word, combination classes.
struct Row {
    irv7n_OperName_t name;
    int cls, fold;
    uint32_t flags;
    int comb1, comb2;
};
constexpr uint32_t CO = IRV7N_ATTR_COMMUTATIVE, LD = IRV7N_ATTR_LOAD, ST = IRV7N_ATTR_STORE,
                   IG = IRV7N_ATTR_INT_GROUP, AR = IRV7N_ATTR_ARITH;
constexpr uint32_t Sz(uint32_t bytes) { return bytes << IRV7N_ATTR_SIZE_SHIFT; }
const Row kRows[] = {
    {IRV7N_OP_NULL_OP, 23, 60, 0, 0, 0},
    {IRV7N_OP_OP_LAST, 0, 60, 0, 0, 0},
    {IRV7N_OP_ADDs, 1, 0, CO | IG | AR, 1, 1},
    {IRV7N_OP_RSUBd, 1, 1, IG | AR, 0, 2},
    {IRV7N_OP_SDIVd, 1, 4, IG | AR, 0, 0},
    {IRV7N_OP_NANDs, 1, 60, CO | IG, 1, 1},
    {IRV7N_OP_SARxts, 4, 20, 0, 0, 0},
    {IRV7N_OP_MERGEs, 3, 60, IG | AR, 5, 0},
    {IRV7N_OP_FMULd, 11, 9, CO | AR, 10, 10},
    {IRV7N_OP_FSTOIFS, 12, 60, AR, 0, 0},
    {IRV7N_OP_CMPEs, 9, 30, CO, 0, 0},
    {IRV7N_OP_LDGDX, 20, 60, CO | LD | Sz(10), 0, 0},
    {IRV7N_OP_LDAPX, 20, 60, LD | Sz(10), 0, 0},
    {IRV7N_OP_LDCHECKX, 20, 60, CO | LD | Sz(8), 0, 0},
    {IRV7N_OP_LDQx, 20, 60, CO | LD | Sz(16), 0, 0},
    {IRV7N_OP_LDSHAA, 20, 60, LD | Sz(2), 0, 0},
    {IRV7N_OP_STAWA, 21, 60, ST | Sz(4), 0, 0},
    {IRV7N_OP_STAPMQP, 21, 60, ST | Sz(16), 0, 0},
    {IRV7N_OP_SLDGDW_TEST, 20, 60, CO | LD | Sz(4), 0, 0},
    {IRV7N_OP_LDGDW_TEST, 47, 60, 0, 0, 0},
    {IRV7N_OP_ADDfd, 8, 60, CO | IG | Sz(4), 0, 0},
    {IRV7N_OP_MOVAUH, 38, 60, Sz(2), 0, 0},
    {IRV7N_OP_PADDB, 45, 42, CO | AR, 0, 0},
    {IRV7N_OP_BSWAP16, 45, 51, 0, 0, 0},
    {IRV7N_OP_PFRADDS, 11, 60, AR, 0, 11},
    {IRV7N_OP_PFCMPODD, 46, 60, 0, 0, 0},
    {IRV7N_OP_PDISTN, 1, 60, AR, 0, 0},
    {IRV7N_OP_FPADD64, 45, 60, AR, 0, 0},
    {IRV7N_OP_QPFADDSUBD, 46, 60, AR, 23, 23},
    {IRV7N_OP_PLs, 10, 58, 0, 0, 0},
#ifdef VYQ_FRIMO32
    {IRV7N_OP_SDIVys, 1, 4, IG | AR, 0, 0},
    {IRV7N_OP_UDIVys, 1, 5, IG | AR, 0, 0},
#else
    {IRV7N_OP_XMULXHI, 1, 60, AR, 0, 0},
#endif
};

TEST(Irv7nOperNameTest, AttributeRowsByName)
{
    for (const Row& r : kRows) {
        const irv7n_OperNameAttr_r& a = irv7n_OperNameAttrTable[r.name];
        SCOPED_TRACE(a.name);
        EXPECT_EQ(a.oper_class, r.cls);
        EXPECT_EQ(a.const_oper, r.fold);
        EXPECT_EQ(a.flags, r.flags);
        EXPECT_EQ(a.comb_first, r.comb1);
        EXPECT_EQ(a.comb_second, r.comb2);
    }
}

TEST(Irv7nOperNameTest, ClassCountsAndMemoryBits)
{
    const std::map<int, int> expected = {
        {0, 28},  {1, 184}, {2, 1},   {3, 3},   {4, 12},  {5, 10},  {6, 122}, {7, 4},  {8, 68},
        {9, 36},  {10, 2},  {11, 88}, {12, 12}, {13, 12}, {14, 6},  {15, 5},  {16, 8}, {17, 3},
        {18, 80}, {19, 5},  {20, 142}, {21, 114}, {22, 1}, {23, 12}, {24, 7}, {25, 8}, {26, 3},
        {27, 6},  {28, 3},  {29, 3},  {30, 3},  {31, 11}, {32, 7},  {33, 12}, {34, 4}, {35, 2},
        {36, 4},  {37, 3},  {38, 6},  {39, 1},  {44, 27}, {45, 285}, {46, 116}, {47, 32},
        {48, 2},  {49, 3},  {50, 1},  {53, 1},  {54, 3},  {55, 2},  {56, 3},  {57, 3}, {58, 10}};
    std::map<int, int> counted;
    for (unsigned n = 0; n < IRV7N_OP_COUNT; n++) {
        const irv7n_OperNameAttr_r& a = irv7n_OperNameAttrTable[n];
        counted[a.oper_class]++;
        // Loads and stores are exactly classes 20 and 21, and only they and a few families
        // have an access size.
        EXPECT_EQ((a.flags & IRV7N_ATTR_LOAD) != 0, a.oper_class == 20) << a.name;
        EXPECT_EQ((a.flags & IRV7N_ATTR_STORE) != 0, a.oper_class == 21) << a.name;
        if (a.oper_class == 20 || a.oper_class == 21) {
            EXPECT_NE(irv7n_GetOperNameAccessSize((irv7n_OperName_t)n), 0u) << a.name;
        }
        EXPECT_EQ(a.flags & 0x7FFFFu, 0u) << a.name;
    }
    EXPECT_EQ(counted, expected);
}

TEST(Irv7nOperNameTest, PropertyTableAfterInit)
{
    irv7n_Init();
    struct {
        irv7n_OperName_t name;
        uint32_t mem, effects;
    } cases[] = {{IRV7N_OP_CALL, 1, 1},    {IRV7N_OP_IINVOKEDq, 1, 1}, {IRV7N_OP_LDB, 1, 1},
                 {IRV7N_OP_FSTDAA, 1, 1},  {IRV7N_OP_BARRIER, 0, 1},   {IRV7N_OP_ASM_GNU, 0, 1},
                 {IRV7N_OP_ADDs, 0, 0},    {IRV7N_OP_RETURN, 0, 0},    {IRV7N_OP_MAKE_GOTq, 0, 0}};
    for (auto c : cases) {
        SCOPED_TRACE(irv7n_OperNameAttrTable[c.name].name);
        EXPECT_EQ(irv7n_OperPropValue[c.name].mem_or_call, c.mem);
        EXPECT_EQ(irv7n_OperPropValue[c.name].effects, c.effects);
    }
}

TEST(Irv7nOperNameTest, RegisterKindSpansPerBuild)
{
    // Floating kinds and predicates are the same in both builds.
    EXPECT_EQ(irv7n_RegProp[8].format_span[8], 2);
    EXPECT_EQ(irv7n_RegProp[2].format_span[16], 4);
    EXPECT_EQ(irv7n_RegProp[12].format_span[18], 1);
    EXPECT_EQ(irv7n_RegProp[12].phys_count, 7);
    EXPECT_NE(irv7n_RegProp[7].flags & IRV7N_REGPROP_VIRTUAL, 0u);
    EXPECT_EQ(irv7n_RegProp[13].flags, 0u);
#ifdef VYQ_FRIMO32
    EXPECT_EQ(irv7n_RegProp[1].format_span[8], 2);
    EXPECT_EQ(irv7n_RegProp[4].format_span[16], 4);
    EXPECT_EQ(irv7n_RegProp[3].max_format, 8);
#else
    EXPECT_EQ(irv7n_RegProp[1].format_span[8], 1);
    EXPECT_EQ(irv7n_RegProp[4].format_span[16], 2);
    EXPECT_EQ(irv7n_RegProp[3].max_format, 16);
#endif
    EXPECT_EQ(irv7n_UndefReg >> 32, 0u);
    EXPECT_EQ((uint32_t)irv7n_UndefReg, 0xFFFFFFFFu);
}

// A procedure with a few operations for the predicates.
class Irv7nPredicateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        irv7n_Init();
        ir_ = irv7n_CreateIR(2);
    }
    void TearDown() override { irv7n_DeleteIR(ir_); }

    static irv7n_Operand_r Reg(unsigned type, int num, unsigned format, unsigned patn = 0)
    {
        return irv7n_TestOperand(type, format, num, patn);
    }
    irv7n_Oper_r* Op(irv7n_OperName_t name, std::initializer_list<irv7n_Operand_r> args = {},
                     std::initializer_list<irv7n_Operand_r> res = {},
                     irv7n_Oper_r* after = nullptr)
    {
        return irv7n_NewOperInternal(ir_, name, args.begin(), (int)args.size(), nullptr,
                                     res.begin(), (int)res.size(), after);
    }
    void* ir_ = nullptr;
};

TEST_F(Irv7nPredicateTest, PredicateMoves)
{
    irv7n_Operand_r p = Reg(IRV7N_OPND_VIRT_PRED, 3, 18, 1);
    irv7n_Operand_r notp = Reg(IRV7N_OPND_VIRT_PRED, 3, 18, 0);
    EXPECT_EQ(irv7n_IsOperMovPredct(Op(IRV7N_OP_CLPAND, {p, p})), 1);
    EXPECT_EQ(irv7n_IsOperMovPredct(Op(IRV7N_OP_CLPLAND, {p, notp})), 0);
    EXPECT_EQ(irv7n_IsOperMovPredct(Op(IRV7N_OP_MOVP, {p})), 1);
    EXPECT_EQ(irv7n_IsOperMovPredct(Op(IRV7N_OP_MLP, {p, p})), 0);
}

TEST_F(Irv7nPredicateTest, ConversionsLiteralMovesAndArguments)
{
    irv7n_Operand_r r = Reg(IRV7N_OPND_VIRT_INT, 1, 8);
    irv7n_Operand_r c;
    irv7n_InitStrOperand(&c);
    irv7n_SetOperandType(&c, IRV7N_OPND_CONST);
    EXPECT_EQ(irv7n_IsOperConv(Op(IRV7N_OP_FSTOIFS)), 0);
    EXPECT_EQ(irv7n_IsOperConv(Op(IRV7N_OP_FSTOIS)), 1);
    EXPECT_EQ(irv7n_IsOperConv(Op(IRV7N_OP_FXTOFD)), 1);
    EXPECT_EQ(irv7n_IsOperLitMov(Op(IRV7N_OP_MOVd, {r}, {r})), 0);
    EXPECT_EQ(irv7n_IsOperLitMov(Op(IRV7N_OP_MOVd, {c}, {r})), 1);
    EXPECT_EQ(irv7n_IsOperLitMov(Op(IRV7N_OP_SETHI, {c}, {r})), 0);

    irv7n_Operand_r o0 = Reg(IRV7N_OPND_OUT, 0, 8);
    irv7n_Oper_r* writes = Op(IRV7N_OP_ADDd, {r, r}, {o0});
    EXPECT_EQ(irv7n_IsOperUseCallRes(writes), 0);
    EXPECT_EQ(irv7n_GetOperArgNum(writes, writes->resultsList), -1);
    EXPECT_EQ(irv7n_GetOperArgNum(writes, irv7n_GetOperArg(writes, 2)), 2);
    EXPECT_EQ(irv7n_IsOperUseCallRes(Op(IRV7N_OP_ADDd, {r, o0}, {r})), 1);
}

TEST_F(Irv7nPredicateTest, DataFlowAndPseudoNames)
{
    EXPECT_EQ(irv7n_IsOperNameDataFlow(IRV7N_OP_CMPEs), 1); // no arithmetic bit, but a compare
    EXPECT_EQ(irv7n_IsOperNameDataFlow(IRV7N_OP_BEGPROC), 1);
    EXPECT_EQ(irv7n_IsOperNameDataFlow(IRV7N_OP_ADDs), 1);
    EXPECT_EQ(irv7n_IsOperNameDataFlow(IRV7N_OP_BRANCH), 0);
    EXPECT_EQ(irv7n_IsOperNameDataFlow(IRV7N_OP_LDW), 0);
    EXPECT_EQ(irv7n_IsOperNamePseudo(IRV7N_OP_CMPLZd), 1);
    EXPECT_EQ(irv7n_IsOperNamePseudo(IRV7N_OP_LDAPQx_TEST), 1);
    EXPECT_EQ(irv7n_IsOperNamePseudo(IRV7N_OP_SLDGDB_TEST), 1);
    EXPECT_EQ(irv7n_IsOperNamePseudo(IRV7N_OP_LDW), 0);
    EXPECT_EQ(irv7n_IsOperArith(Op(IRV7N_OP_FADDs)), 1);
    EXPECT_EQ(irv7n_IsOperArith(Op(IRV7N_OP_NANDd)), 0);
}

TEST_F(Irv7nPredicateTest, BranchFindsItsPreparationAndStopsAtTheChainStart)
{
    irv7n_Oper_r* begin = Op(IRV7N_OP_BEGPROC);
    irv7n_Oper_r* ctp = Op(IRV7N_OP_CTPD, {}, {}, begin);
    irv7n_Oper_r* add = Op(IRV7N_OP_ADDs, {}, {}, ctp);
    irv7n_Oper_r* br = Op(IRV7N_OP_BRANCH, {}, {}, add);
    EXPECT_EQ(irv7n_GetOperBranchCTP(br), ctp);
    EXPECT_EQ(irv7n_GetOperBranchCTP(ctp), ctp);
    irv7n_Oper_r* lone = Op(IRV7N_OP_BRANCH);
    EXPECT_DEATH(irv7n_GetOperBranchCTP(lone), "branch without its transfer preparation");
}

} // namespace
