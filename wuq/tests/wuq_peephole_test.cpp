// The one-level peephole rules, the argument relation and the evaluation of operation trees.
#include <gtest/gtest.h>

#include <cstring>

#include "wuq/tests/wuq_oper_fixture.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_const.h"
#include "wuq/wuq_peephole.h"

namespace {

enum Val { V_NONE, V_ZERO, V_ONE, V_ONES, V_FIVE, V_64, V_NULLP };
enum Rel { R_NONE, R_SAME, R_DIFFER, R_COMPL };
enum ObjRef { O_NONE, O_A, O_B, O_EXT };

struct RuleCase {
    wuq_OperName_t name;
    Val x;
    Val y;
    Rel rel;
    ObjRef o1;
    int64_t off1;
    ObjRef o2;
    int64_t off2;
    wuq_PHResult_t code;
    Val result; // for WUQ_PH_CONST: the constant expected
};

class WuqPeepholeTest : public WuqOperTest {
protected:
    void SetUp() override
    {
        WuqOperTest::SetUp();
        obj_a = wuq_NewStaticObj("a", wuq_NewClassArray(wuq_SInt64Class, 4), module,
                                 WUQ_SCOPE_GLOBAL, 0);
        obj_b = wuq_NewStaticObj("b", wuq_SInt64Class, module, WUQ_SCOPE_GLOBAL, 0);
        obj_ext = wuq_NewStaticObj("e", wuq_SInt64Class, module, WUQ_SCOPE_GLOBAL, 1);
    }

    void* Const(Val v, bool ptr = false)
    {
        switch (v) {
        case V_ZERO:
            return ptr ? wuq_MakeConstAddrNull(wuq_BytePtrClass)
                       : wuq_MakeConstIntHost(wuq_SInt64Class, 0);
        case V_ONE:
            return wuq_MakeConstIntHost(wuq_SInt64Class, 1);
        case V_ONES:
            return wuq_MakeConstIntAllOnes(wuq_SInt64Class);
        case V_FIVE:
            return wuq_MakeConstIntHost(wuq_SInt64Class, 5);
        case V_64:
            return wuq_MakeConstIntHost(wuq_SInt64Class, 64);
        case V_NULLP:
            return wuq_MakeConstAddrNull(wuq_BytePtrClass);
        default:
            return nullptr;
        }
    }
    void* Obj(ObjRef r)
    {
        return r == O_A ? obj_a : r == O_B ? obj_b : r == O_EXT ? obj_ext : nullptr;
    }

    void* obj_a = nullptr;
    void* obj_b = nullptr;
    void* obj_ext = nullptr;
};

// Every row: the rules of one name on one shape of arguments.
const RuleCase kRuleCases[] = {
    // ADD_I: 0 + y is y; a constant x other than 0 stops; x + 0 is x.
    {WUQ_OPER_ADD_I, V_ZERO, V_NONE, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_ARG2, V_NONE},
    {WUQ_OPER_ADD_I, V_FIVE, V_NONE, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_NONE, V_NONE},
    // Constant arguments fold before any algebraic rule.
    {WUQ_OPER_ADD_I, V_FIVE, V_ZERO, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_CONST, V_FIVE},
    {WUQ_OPER_SUB_I, V_FIVE, V_FIVE, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_CONST, V_ZERO},
    {WUQ_OPER_XOR, V_ZERO, V_ONES, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_CONST, V_ONES},
    {WUQ_OPER_ADD_I, V_NONE, V_ZERO, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_ARG1, V_NONE},
    {WUQ_OPER_ADD_I, V_NONE, V_NONE, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_NONE, V_NONE},
    {WUQ_OPER_SUB_I, V_NONE, V_NONE, R_SAME, O_NONE, 0, O_NONE, 0, WUQ_PH_CONST, V_ZERO},
    {WUQ_OPER_SUB_I, V_NONE, V_ZERO, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_ARG1, V_NONE},
    {WUQ_OPER_SUB_I, V_ZERO, V_NONE, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_NONE, V_NONE},
    {WUQ_OPER_MUL_I, V_ZERO, V_NONE, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_ARG1, V_NONE},
    {WUQ_OPER_MUL_I, V_ONE, V_NONE, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_ARG2, V_NONE},
    {WUQ_OPER_MUL_I, V_FIVE, V_NONE, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_NONE, V_NONE},
    {WUQ_OPER_MUL_I, V_NONE, V_ZERO, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_ARG2, V_NONE},
    {WUQ_OPER_MUL_I, V_NONE, V_ONE, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_ARG1, V_NONE},
    {WUQ_OPER_DIV_I, V_NONE, V_ONE, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_ARG1, V_NONE},
    {WUQ_OPER_DIV_U, V_ONE, V_NONE, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_NONE, V_NONE},
    {WUQ_OPER_MOD_I, V_ZERO, V_NONE, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_ARG1, V_NONE},
    {WUQ_OPER_MOD_U, V_NONE, V_ONE, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_CONST, V_ZERO},
    // OR, AND, XOR with identities, absorbing values, same and complementary arguments.
    {WUQ_OPER_OR, V_ZERO, V_NONE, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_ARG2, V_NONE},
    {WUQ_OPER_OR, V_ONES, V_NONE, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_ARG1, V_NONE},
    {WUQ_OPER_OR, V_NONE, V_ZERO, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_ARG1, V_NONE},
    {WUQ_OPER_OR, V_NONE, V_ONES, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_ARG2, V_NONE},
    {WUQ_OPER_OR, V_NONE, V_NONE, R_SAME, O_NONE, 0, O_NONE, 0, WUQ_PH_ARG1, V_NONE},
    {WUQ_OPER_OR, V_NONE, V_NONE, R_COMPL, O_NONE, 0, O_NONE, 0, WUQ_PH_CONST, V_ONES},
    {WUQ_OPER_OR, V_NONE, V_NONE, R_DIFFER, O_NONE, 0, O_NONE, 0, WUQ_PH_NONE, V_NONE},
    {WUQ_OPER_AND, V_ZERO, V_NONE, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_ARG1, V_NONE},
    {WUQ_OPER_AND, V_ONES, V_NONE, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_ARG2, V_NONE},
    {WUQ_OPER_AND, V_NONE, V_ZERO, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_ARG2, V_NONE},
    {WUQ_OPER_AND, V_NONE, V_ONES, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_ARG1, V_NONE},
    {WUQ_OPER_AND, V_NONE, V_NONE, R_SAME, O_NONE, 0, O_NONE, 0, WUQ_PH_ARG1, V_NONE},
    {WUQ_OPER_AND, V_NONE, V_NONE, R_COMPL, O_NONE, 0, O_NONE, 0, WUQ_PH_CONST, V_ZERO},
    {WUQ_OPER_XOR, V_ZERO, V_NONE, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_ARG2, V_NONE},
    {WUQ_OPER_XOR, V_NONE, V_ZERO, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_ARG1, V_NONE},
    {WUQ_OPER_XOR, V_NONE, V_NONE, R_SAME, O_NONE, 0, O_NONE, 0, WUQ_PH_CONST, V_ZERO},
    {WUQ_OPER_XOR, V_NONE, V_NONE, R_COMPL, O_NONE, 0, O_NONE, 0, WUQ_PH_CONST, V_ONES},
    {WUQ_OPER_XOR, V_ONES, V_NONE, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_NONE, V_NONE},
    // Shifts: counts are taken modulo the width.
    {WUQ_OPER_SLL, V_NONE, V_64, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_ARG1, V_NONE},
    {WUQ_OPER_SLL, V_NONE, V_ZERO, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_ARG1, V_NONE},
    {WUQ_OPER_SLL, V_NONE, V_FIVE, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_NONE, V_NONE},
    {WUQ_OPER_SRL, V_ZERO, V_NONE, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_ARG1, V_NONE},
    {WUQ_OPER_SRL, V_ONES, V_NONE, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_NONE, V_NONE},
    {WUQ_OPER_SRA, V_ONES, V_NONE, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_ARG1, V_NONE},
    {WUQ_OPER_SRA, V_ZERO, V_NONE, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_ARG1, V_NONE},
    // Integer comparisons by the argument relation.
    {WUQ_OPER_EQ_I, V_NONE, V_NONE, R_SAME, O_NONE, 0, O_NONE, 0, WUQ_PH_TRUE, V_NONE},
    {WUQ_OPER_EQ_I, V_NONE, V_NONE, R_DIFFER, O_NONE, 0, O_NONE, 0, WUQ_PH_FALSE, V_NONE},
    {WUQ_OPER_EQ_I, V_NONE, V_NONE, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_NONE, V_NONE},
    {WUQ_OPER_NE_I, V_NONE, V_NONE, R_SAME, O_NONE, 0, O_NONE, 0, WUQ_PH_FALSE, V_NONE},
    {WUQ_OPER_NE_I, V_NONE, V_NONE, R_DIFFER, O_NONE, 0, O_NONE, 0, WUQ_PH_TRUE, V_NONE},
    {WUQ_OPER_SGT_I, V_NONE, V_NONE, R_SAME, O_NONE, 0, O_NONE, 0, WUQ_PH_FALSE, V_NONE},
    {WUQ_OPER_SLT_I, V_NONE, V_NONE, R_DIFFER, O_NONE, 0, O_NONE, 0, WUQ_PH_NONE, V_NONE},
    {WUQ_OPER_SGE_I, V_NONE, V_NONE, R_SAME, O_NONE, 0, O_NONE, 0, WUQ_PH_TRUE, V_NONE},
    {WUQ_OPER_SLE_I, V_NONE, V_NONE, R_SAME, O_NONE, 0, O_NONE, 0, WUQ_PH_TRUE, V_NONE},
    // Unsigned comparisons against 0.
    {WUQ_OPER_UGT_I, V_ZERO, V_NONE, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_FALSE, V_NONE},
    {WUQ_OPER_UGT_I, V_NONE, V_ZERO, R_DIFFER, O_NONE, 0, O_NONE, 0, WUQ_PH_TRUE, V_NONE},
    {WUQ_OPER_UGT_I, V_NONE, V_ZERO, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_NONE, V_NONE},
    {WUQ_OPER_UGT_I, V_NONE, V_NONE, R_SAME, O_NONE, 0, O_NONE, 0, WUQ_PH_FALSE, V_NONE},
    {WUQ_OPER_ULT_I, V_NONE, V_ZERO, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_FALSE, V_NONE},
    {WUQ_OPER_ULT_I, V_ZERO, V_NONE, R_DIFFER, O_NONE, 0, O_NONE, 0, WUQ_PH_TRUE, V_NONE},
    {WUQ_OPER_UGE_I, V_NONE, V_ZERO, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_TRUE, V_NONE},
    {WUQ_OPER_UGE_I, V_ZERO, V_NONE, R_SAME, O_NONE, 0, O_NONE, 0, WUQ_PH_TRUE, V_NONE},
    {WUQ_OPER_UGE_I, V_ZERO, V_NONE, R_DIFFER, O_NONE, 0, O_NONE, 0, WUQ_PH_FALSE, V_NONE},
    {WUQ_OPER_UGE_I, V_ZERO, V_NONE, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_NONE, V_NONE},
    {WUQ_OPER_ULE_I, V_ZERO, V_NONE, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_TRUE, V_NONE},
    {WUQ_OPER_ULE_I, V_NONE, V_ZERO, R_DIFFER, O_NONE, 0, O_NONE, 0, WUQ_PH_FALSE, V_NONE},
    // Pointers: objects at known offsets and the null address.
    {WUQ_OPER_ADD_P, V_NONE, V_ZERO, R_NONE, O_A, 0, O_NONE, 0, WUQ_PH_ARG1, V_NONE},
    {WUQ_OPER_SUB_P, V_NONE, V_FIVE, R_NONE, O_A, 0, O_NONE, 0, WUQ_PH_NONE, V_NONE},
    {WUQ_OPER_EQ_P, V_NONE, V_NULLP, R_NONE, O_A, 0, O_NONE, 0, WUQ_PH_FALSE, V_NONE},
    {WUQ_OPER_EQ_P, V_NONE, V_NULLP, R_NONE, O_A, 8, O_NONE, 0, WUQ_PH_NONE, V_NONE},
    {WUQ_OPER_EQ_P, V_NONE, V_NULLP, R_NONE, O_EXT, 0, O_NONE, 0, WUQ_PH_NONE, V_NONE},
    {WUQ_OPER_NE_P, V_NULLP, V_NONE, R_NONE, O_NONE, 0, O_A, 0, WUQ_PH_TRUE, V_NONE},
    {WUQ_OPER_EQ_P, V_NONE, V_NONE, R_NONE, O_A, 8, O_A, 8, WUQ_PH_TRUE, V_NONE},
    {WUQ_OPER_EQ_P, V_NONE, V_NONE, R_NONE, O_A, 8, O_A, 16, WUQ_PH_FALSE, V_NONE},
    {WUQ_OPER_EQ_P, V_NONE, V_NONE, R_NONE, O_A, 0, O_B, 0, WUQ_PH_FALSE, V_NONE},
    {WUQ_OPER_EQ_P, V_NONE, V_NONE, R_NONE, O_A, 32, O_B, 0, WUQ_PH_NONE, V_NONE},
    {WUQ_OPER_EQ_P, V_NONE, V_NONE, R_NONE, O_A, 0, O_EXT, 0, WUQ_PH_NONE, V_NONE},
    {WUQ_OPER_GT_P, V_NONE, V_NONE, R_NONE, O_A, 16, O_A, 8, WUQ_PH_TRUE, V_NONE},
    {WUQ_OPER_GT_P, V_NONE, V_NONE, R_NONE, O_A, 8, O_A, 16, WUQ_PH_FALSE, V_NONE},
    {WUQ_OPER_GT_P, V_NULLP, V_NONE, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_FALSE, V_NONE},
    {WUQ_OPER_GT_P, V_NONE, V_NULLP, R_NONE, O_A, 0, O_NONE, 0, WUQ_PH_TRUE, V_NONE},
    {WUQ_OPER_LT_P, V_NULLP, V_NONE, R_NONE, O_NONE, 0, O_A, 0, WUQ_PH_NONE, V_NONE},
    {WUQ_OPER_LT_P, V_NONE, V_NULLP, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_FALSE, V_NONE},
    {WUQ_OPER_LT_P, V_NONE, V_NONE, R_NONE, O_A, 8, O_A, 16, WUQ_PH_TRUE, V_NONE},
    {WUQ_OPER_GE_P, V_NONE, V_NULLP, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_TRUE, V_NONE},
    {WUQ_OPER_GE_P, V_NULLP, V_NONE, R_NONE, O_NONE, 0, O_A, 0, WUQ_PH_FALSE, V_NONE},
    {WUQ_OPER_GE_P, V_NONE, V_NONE, R_NONE, O_A, 8, O_A, 8, WUQ_PH_TRUE, V_NONE},
    {WUQ_OPER_LE_P, V_NULLP, V_NONE, R_NONE, O_NONE, 0, O_NONE, 0, WUQ_PH_TRUE, V_NONE},
    {WUQ_OPER_LE_P, V_NONE, V_NONE, R_NONE, O_A, 16, O_A, 8, WUQ_PH_FALSE, V_NONE},
    // Floating names and names past CONST have no rules.
    {WUQ_OPER_ADD_F, V_NONE, V_NONE, R_SAME, O_NONE, 0, O_NONE, 0, WUQ_PH_NONE, V_NONE},
    {WUQ_OPER_EQ_F, V_NONE, V_NONE, R_SAME, O_NONE, 0, O_NONE, 0, WUQ_PH_NONE, V_NONE},
    {WUQ_OPER_READ, V_NONE, V_NONE, R_SAME, O_NONE, 0, O_NONE, 0, WUQ_PH_NONE, V_NONE},
};

TEST_F(WuqPeepholeTest, RulesByName)
{
    for (const RuleCase& c : kRuleCases) {
        SCOPED_TRACE(testing::Message() << wuq_GetOperNameText(c.name) << " x=" << c.x
                                        << " y=" << c.y << " rel=" << c.rel << " o1=" << c.o1 << "+"
                                        << c.off1 << " o2=" << c.o2 << "+" << c.off2);
        bool ptr = c.name >= WUQ_OPER_EQ_P && c.name <= WUQ_OPER_LE_P;
        wuq_PHInfo_t info;
        std::memset(&info, 0, sizeof info);
        info.proc = proc;
        info.result_cls = ptr ? wuq_BoolClass : wuq_SInt64Class;
        info.arg1_cls = wuq_SInt64Class;
        info.arg[0] = {Const(c.x, ptr), Obj(c.o1), c.o1 != O_NONE, c.off1};
        info.arg[1] = {Const(c.y, ptr), Obj(c.o2), c.o2 != O_NONE, c.off2};
        info.same = c.rel == R_SAME;
        info.differ = c.rel == R_DIFFER || c.rel == R_COMPL;
        info.complement = c.rel == R_COMPL;
        EXPECT_EQ(wuq_OneLevelPeephole(c.name, &info), c.code);
        EXPECT_EQ(info.result_code, c.code);
        if (c.code == WUQ_PH_CONST) {
            ASSERT_NE(info.result_const, nullptr);
            EXPECT_EQ(wuq_GetConstClass(info.result_const), wuq_SInt64Class);
            if (c.result == V_ZERO) {
                EXPECT_TRUE(wuq_IsConstIntZero(info.result_const));
            } else if (c.result == V_FIVE) {
                EXPECT_EQ(wuq_GetConstIntSExtValue(info.result_const), 5);
            } else {
                EXPECT_TRUE(wuq_IsConstIntAllOnes(info.result_const));
            }
        }
    }
}

TEST_F(WuqPeepholeTest, ConversionsOfEqualSizeGiveTheirArgument)
{
    struct {
        wuq_OperName_t name;
        void* from;
        void* to;
        wuq_PHResult_t code;
    } cases[] = {
        {WUQ_OPER_SEXT, wuq_SInt32Class, wuq_SInt64Class, WUQ_PH_NONE},
        {WUQ_OPER_ZEXT, wuq_UInt64Class, wuq_SInt64Class, WUQ_PH_ARG1},
        {WUQ_OPER_TRUNC, wuq_SInt64Class, wuq_SInt32Class, WUQ_PH_NONE},
        {WUQ_OPER_P2P, wuq_BytePtrClass, wuq_VoidPtrClass, WUQ_PH_ARG1},
        {WUQ_OPER_P2I, wuq_BytePtrClass, wuq_UInt64Class, WUQ_PH_NONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(wuq_GetOperNameText(c.name));
        wuq_PHInfo_t info;
        std::memset(&info, 0, sizeof info);
        info.arg1_cls = c.from;
        info.result_cls = c.to;
        EXPECT_EQ(wuq_OneLevelPeephole(c.name, &info), c.code);
    }
}

TEST_F(WuqPeepholeTest, MinMaxNamesAreInternalErrors)
{
    wuq_PHInfo_t info;
    std::memset(&info, 0, sizeof info);
    EXPECT_DEATH(wuq_OneLevelPeephole(WUQ_OPER_MAX_U, &info),
                 "internal compiler error: peephole folding of min, max or ABS_I");
}

// ---- Argument relation -------------------------------------------------------------------------

TEST_F(WuqPeepholeTest, ArgumentRelation)
{
    wuq_Oper_r* x = Op(WUQ_OPER_READ, obj_b, nullptr, nullptr, true);
    x->cls = wuq_SInt64Class;
    auto K = [&](Val v) { return Op(WUQ_OPER_CONST, Const(v)); };
    wuq_Oper_r* zero = K(V_ZERO);
    struct {
        wuq_Oper_r* a;
        wuq_Oper_r* b;
        uint32_t same, differ, complement;
    } cases[] = {
        {x, x, 1, 0, 0},
        {Op(WUQ_OPER_ADD_I, x, K(V_FIVE)), x, 0, 1, 0},
        {x, Op(WUQ_OPER_ADD_I, K(V_FIVE), x), 0, 1, 0},
        {Op(WUQ_OPER_ADD_I, x, zero), x, 0, 0, 0},
        {Op(WUQ_OPER_SUB_I, x, K(V_FIVE)), x, 0, 1, 0},
        {Op(WUQ_OPER_SUB_I, K(V_FIVE), x), x, 0, 0, 0},
        {x, Op(WUQ_OPER_XOR, x, K(V_ONES)), 0, 1, 1},
        {Op(WUQ_OPER_XOR, K(V_ONES), x), x, 0, 1, 1},
        {Op(WUQ_OPER_XOR, x, K(V_FIVE)), x, 0, 0, 0},
        {Op(WUQ_OPER_MUL_I, x, K(V_FIVE)), x, 0, 0, 0},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(i++);
        wuq_PHInfo_t info;
        std::memset(&info, 0xff, sizeof info);
        wuq_SetPHInfoArgsRelation(&info, c.a, c.b);
        EXPECT_EQ(info.same, c.same);
        EXPECT_EQ(info.differ, c.differ);
        EXPECT_EQ(info.complement, c.complement);
    }
}

// ---- Trees -------------------------------------------------------------------------------------

TEST_F(WuqPeepholeTest, TreesAreDecided)
{
    wuq_Oper_r* x = Op(WUQ_OPER_READ, obj_b, nullptr, nullptr, true);
    x->cls = wuq_SInt64Class;
    auto K = [&](Val v) {
        wuq_Oper_r* o = Op(WUQ_OPER_CONST, Const(v));
        o->cls = wuq_SInt64Class;
        return o;
    };
    auto B = [&](wuq_OperName_t n, wuq_Oper_r* a, wuq_Oper_r* b) {
        wuq_Oper_r* o = Op(n, a, b);
        o->cls = (n >= WUQ_OPER_EQ_I && n <= WUQ_OPER_ULE_I) ? wuq_BoolClass : wuq_SInt64Class;
        return o;
    };
    wuq_Oper_r* ptr_a = Op(WUQ_OPER_OBJ_PTR, obj_a);
    ptr_a->cls = wuq_BytePtrClass;
    wuq_Oper_r* null_p = Op(WUQ_OPER_CONST, Const(V_NULLP));
    null_p->cls = wuq_BytePtrClass;
    auto P = [&](wuq_OperName_t n, wuq_Oper_r* a, wuq_Oper_r* b) {
        wuq_Oper_r* o = Op(n, a, b);
        o->cls = wuq_BoolClass;
        return o;
    };
    enum Want { W_UNDECIDED, W_TRUE, W_FALSE, W_ZERO, W_ONES };
    struct {
        const char* what;
        wuq_Oper_r* tree;
        Want want;
    } cases[] = {
        {"x - x", B(WUQ_OPER_SUB_I, x, x), W_ZERO},
        {"x ^ x", B(WUQ_OPER_XOR, x, x), W_ZERO},
        {"x | (x ^ -1)", B(WUQ_OPER_OR, x, B(WUQ_OPER_XOR, x, K(V_ONES))), W_ONES},
        {"x & (x ^ -1)", B(WUQ_OPER_AND, x, B(WUQ_OPER_XOR, x, K(V_ONES))), W_ZERO},
        {"(x + 5) == x", B(WUQ_OPER_EQ_I, B(WUQ_OPER_ADD_I, x, K(V_FIVE)), x), W_FALSE},
        {"(x - 5) != x", B(WUQ_OPER_NE_I, B(WUQ_OPER_SUB_I, x, K(V_FIVE)), x), W_TRUE},
        {"(5 - x) == x", B(WUQ_OPER_EQ_I, B(WUQ_OPER_SUB_I, K(V_FIVE), x), x), W_UNDECIDED},
        {"x == x", B(WUQ_OPER_EQ_I, x, x), W_TRUE},
        {"(x - x) + 0", B(WUQ_OPER_ADD_I, B(WUQ_OPER_SUB_I, x, x), K(V_ZERO)), W_ZERO},
        {"0 + (x - x)", B(WUQ_OPER_ADD_I, K(V_ZERO), B(WUQ_OPER_SUB_I, x, x)), W_ZERO},
        {"x + 0", B(WUQ_OPER_ADD_I, x, K(V_ZERO)), W_UNDECIDED},
        {"&a == null", P(WUQ_OPER_EQ_P, ptr_a, null_p), W_FALSE},
        {"null != &a", P(WUQ_OPER_NE_P, null_p, ptr_a), W_TRUE},
        {"&a == &a", P(WUQ_OPER_EQ_P, ptr_a, Op(WUQ_OPER_OBJ_PTR, obj_a)), W_TRUE},
        {"&a <u &a + 0 via ADD_P", P(WUQ_OPER_LT_P, ptr_a, Op(WUQ_OPER_ADD_P, ptr_a, K(V_ZERO))),
         W_FALSE},
        {"&a >u 0", B(WUQ_OPER_UGT_I, Op(WUQ_OPER_P2I, ptr_a), K(V_ZERO)), W_UNDECIDED},
        {"x (no rule)", x, W_UNDECIDED},
        {"0 >=u 0 folds", B(WUQ_OPER_UGE_I, K(V_ZERO), K(V_ZERO)), W_TRUE},
        {"0 >=u x", B(WUQ_OPER_UGE_I, K(V_ZERO), x), W_UNDECIDED},
        {"x >=u 0", B(WUQ_OPER_UGE_I, x, K(V_ZERO)), W_TRUE},
        {"0 >u x", B(WUQ_OPER_UGT_I, K(V_ZERO), x), W_FALSE},
        {"(5 + 0) - 5 folds", B(WUQ_OPER_SUB_I, B(WUQ_OPER_ADD_I, K(V_FIVE), K(V_ZERO)), K(V_FIVE)),
         W_ZERO},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        void* r = wuq_ComputeBoolOperConst(c.tree);
        switch (c.want) {
        case W_UNDECIDED:
            EXPECT_EQ(r, nullptr);
            break;
        case W_TRUE:
        case W_FALSE:
            ASSERT_NE(r, nullptr);
            ASSERT_EQ(wuq_GetConstKind(r), WUQ_CONST_BOOL);
            EXPECT_EQ(wuq_GetConstBoolValue(r), c.want == W_TRUE ? 1u : 0u);
            break;
        case W_ZERO:
            ASSERT_NE(r, nullptr);
            EXPECT_TRUE(wuq_IsConstIntZero(r));
            break;
        case W_ONES:
            ASSERT_NE(r, nullptr);
            EXPECT_TRUE(wuq_IsConstIntAllOnes(r));
            break;
        }
    }
}

// Four levels are looked at, no more: the fifth level's x - x stays unseen.
TEST_F(WuqPeepholeTest, DepthIsBounded)
{
    wuq_Oper_r* x = Op(WUQ_OPER_READ, obj_b, nullptr, nullptr, true);
    x->cls = wuq_SInt64Class;
    wuq_Oper_r* zero = Op(WUQ_OPER_CONST, Const(V_ZERO));
    auto Wrap = [&](wuq_Oper_r* inner, int levels) {
        for (int i = 0; i < levels; i++) {
            inner = Op(WUQ_OPER_ADD_I, inner, zero);
            inner->cls = wuq_SInt64Class;
        }
        return inner;
    };
    wuq_Oper_r* diff = Op(WUQ_OPER_SUB_I, x, x);
    diff->cls = wuq_SInt64Class;
    void* r = wuq_ComputeBoolOperConst(Wrap(diff, 3)); // SUB_I at the fourth level
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(wuq_IsConstIntZero(r));
    EXPECT_EQ(wuq_ComputeBoolOperConst(Wrap(diff, 4)), nullptr); // at the fifth
}

} // namespace
