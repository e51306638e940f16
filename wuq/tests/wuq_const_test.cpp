// Constants: sharing by value, zero tests, equality, aggregates, strings and typed constants.
#include <gtest/gtest.h>

#include <cstring>

#include "support/arith/const.h"
#include "wuq/tests/wuq_core_fixture.h"
#include "wuq/wuq_const.h"

class WuqConst : public WuqCoreTest {
protected:
    // A class record equal to an existing one but with a handle of its own.
    static void* CloneClass(void* cls)
    {
        void* c = mem_NewEntry(wuq_ContextInfo.class_pool);
        std::memcpy(c, cls, sizeof(wuq_Class_r));
        return c;
    }
};

TEST_F(WuqConst, IntegersAreSharedBySignednessWidthAndValue)
{
    void* u64b = CloneClass(wuq_UInt64Class);
    struct Case {
        void* cls_a;
        uint64_t a;
        void* cls_b;
        uint64_t b;
        bool same;
    } cases[] = {
        {wuq_UInt32Class, 0, wuq_UInt32Class, 0, true},
        {wuq_UInt32Class, 0, wuq_SInt32Class, 0, false}, // signedness keeps them apart
        {wuq_UInt32Class, 7, wuq_UInt32Class, 8, false},
        {wuq_UInt32Class, 1, wuq_UInt64Class, 1, false},     // widths differ
        {wuq_UInt64Class, 5, u64b, 5, true},                 // the class is no part of the key
        {wuq_SInt8Class, 0x1ff, wuq_SInt8Class, 0xff, true}, // low bits only
    };
    for (const Case& c : cases) {
        void* x = wuq_MakeConstIntHost(c.cls_a, c.a);
        void* y = wuq_MakeConstIntHost(c.cls_b, c.b);
        EXPECT_EQ(x == y, c.same) << c.a << " " << c.b;
        EXPECT_EQ(wuq_GetConstKind(x), WUQ_CONST_INT);
        EXPECT_EQ(wuq_GetConstClass(x), c.cls_a);
        if (c.same) {
            EXPECT_EQ(wuq_GetConstClass(y), c.cls_a); // the first request's class
        }
    }
    EXPECT_EQ(wuq_GetConstIntSExtValue(wuq_MakeConstIntHost(wuq_SInt8Class, 0xff)), -1);
    EXPECT_EQ(wuq_GetConstIntZExtValue(wuq_MakeConstIntHost(wuq_SInt8Class, 0xff)), 0xffu);
    EXPECT_EQ(wuq_MakeConstIntAllOnes(wuq_UInt32Class),
              wuq_MakeConstIntHost(wuq_UInt32Class, 0xffffffffu));
    EXPECT_EQ(wuq_GetConstSize(wuq_MakeConstIntHost(wuq_UInt16Class, 3)), 2u);
}

TEST_F(WuqConst, IntegerTests)
{
    struct Case {
        void* cls;
        uint64_t v;
        unsigned zero, one, positive, all_ones;
    } cases[] = {
        {wuq_SInt32Class, 0, 1, 0, 0, 0},
        {wuq_SInt32Class, 1, 0, 1, 1, 0},
        {wuq_SInt32Class, 0xffffffffu, 0, 0, 0, 1},
        {wuq_UInt8Class, 0x7f, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        void* k = wuq_MakeConstIntHost(c.cls, c.v);
        EXPECT_EQ(wuq_IsConstIntZero(k), c.zero);
        EXPECT_EQ(wuq_IsConstIntOne(k), c.one);
        EXPECT_EQ(wuq_IsConstIntPositive(k), c.positive);
        EXPECT_EQ(wuq_IsConstIntAllOnes(k), c.all_ones);
    }
}

TEST_F(WuqConst, FloatZerosOfBothSigns)
{
    void* plus = wuq_MakeConstFloatHost(wuq_Float64Class, 0.0);
    void* minus = wuq_MakeConstFloatHost(wuq_Float64Class, -(qp_LongDouble_t)0.0);
    EXPECT_NE(plus, minus);
    EXPECT_EQ(plus, wuq_MakeConstFloatHost(wuq_Float64Class, 0.0));
    EXPECT_TRUE(wuq_IsConstFloatZero(plus));
    EXPECT_TRUE(wuq_IsConstFloatZero(minus));
    EXPECT_TRUE(wuq_IsConstPureZero(plus));
    EXPECT_FALSE(wuq_IsConstPureZero(minus));
    EXPECT_TRUE(wuq_IsConstZero(minus));
    EXPECT_FALSE(wuq_IsConstsEQ(plus, minus));
    EXPECT_TRUE(wuq_IsConstsEQ(plus, plus));
    // Widths are part of the key.
    EXPECT_NE(plus, wuq_MakeConstFloatHost(wuq_Float32Class, 0.0));
    EXPECT_EQ(wuq_GetConstFloatValHost(wuq_MakeConstFloatHost(wuq_Float64Class, 2.5)), 2.5);
    EXPECT_EQ(wuq_MakeConstZero(wuq_Float64Class), plus);
}

TEST_F(WuqConst, BooleansAreTheTwoSharedRecords)
{
    void* t = wuq_MakeConstBool(7);
    EXPECT_EQ(t, wuq_MakeConstBool(1));
    EXPECT_EQ(t, wuq_ConstBoolTrue);
    EXPECT_EQ(wuq_GetConstBoolValue(t), 1u);
    void* f = wuq_MakeConstBool(0);
    EXPECT_EQ(f, wuq_ConstBoolFalse);
    EXPECT_EQ(wuq_MakeConstZero(wuq_BoolClass), f);
    EXPECT_EQ(wuq_GetConstClass(f), wuq_BoolClass);
    EXPECT_EQ(wuq_GetConstSize(f), 0u);
    EXPECT_FALSE(wuq_IsConstZero(f)); // a boolean is never a zero value
    EXPECT_TRUE(wuq_IsConstPureZero(f));
    EXPECT_FALSE(wuq_IsConstsEQ(t, f));
}

TEST_F(WuqConst, AddressesAreNewAndCompareByBaseAndOffset)
{
    void* m = wuq_NewModule("a.c", WUQ_LANG_C);
    void* x = wuq_NewStaticObj("x", wuq_SInt32Class, m, WUQ_SCOPE_GLOBAL, 0);
    void* y = wuq_NewStaticObj("y", wuq_SInt32Class, m, WUQ_SCOPE_GLOBAL, 0);
    void* p = wuq_GetPointerClass(wuq_SInt32Class);

    void* n1 = wuq_MakeConstZero(p);
    void* n2 = wuq_MakeConstZero(p);
    EXPECT_NE(n1, n2);
    EXPECT_TRUE(wuq_IsConstAddrNull(n1));
    EXPECT_TRUE(wuq_IsConstZero(n1));
    EXPECT_TRUE(wuq_IsConstPureZero(n1));
    EXPECT_EQ(wuq_GetConstAddrKind(n1), WUQ_CONST_ADDR_CONST);
    EXPECT_EQ(wuq_GetConstAddrBase(n1), wuq_MakeConstIntHost(wuq_SizeClass, 0));
    EXPECT_EQ(wuq_GetConstAddrOffset(n1), wuq_MakeConstIntHost(wuq_PtrOffsetClass, 0));

    void* ax = wuq_MakeConstAddrObj(x, p);
    EXPECT_EQ(wuq_GetConstAddrKind(ax), WUQ_CONST_ADDR_OBJ);
    EXPECT_EQ(wuq_GetConstAddrBase(ax), x);
    EXPECT_FALSE(wuq_IsConstAddrNull(ax));
    EXPECT_EQ(((wuq_Const_r*)ax)->kind_word, WUQ_CONST_ADDR << 29);
    EXPECT_EQ(((wuq_Const_r*)n1)->kind_word, (WUQ_CONST_ADDR << 29) | (1u << 28));

    void* ax4 =
        wuq_MakeConstAddr(p, WUQ_CONST_ADDR_OBJ, x, wuq_MakeConstIntHost(wuq_PtrOffsetClass, 4));
    struct Case {
        void* a;
        void* b;
        unsigned eq;
    } cases[] = {
        {n1, n2, 1},
        {ax, wuq_MakeConstAddrObj(x, p), 1},
        {ax, ax4, 0},
        {ax, wuq_MakeConstAddrObj(y, p), 0},
        {ax, n1, 0},
        {ax, wuq_MakeConstAddrObj(x, wuq_GetPointerClass(wuq_SInt8Class)), 1}, // level-2 classes
        {n1, wuq_MakeConstIntHost(wuq_SizeClass, 0), 0},                       // kinds differ
    };
    for (const Case& c : cases)
        EXPECT_EQ(wuq_IsConstsEQ(c.a, c.b), c.eq);

    void* s = wuq_MakeConstString(wuq_NewClassArray(wuq_SInt8Class, 2), "a");
    void* as = wuq_MakeConstAddrConst(s, p);
    EXPECT_EQ(wuq_GetConstAddrBase(as), s);
    EXPECT_FALSE(wuq_IsConstAddrNull(as));
    wuq_MutateConstAddrBase(as, wuq_MakeConstIntHost(wuq_SizeClass, 0));
    EXPECT_TRUE(wuq_IsConstAddrNull(as));
}

TEST_F(WuqConst, AggregatesKeepTheirInitialisedElements)
{
    void* arr4 = wuq_NewClassArray(wuq_SInt32Class, 4);
    void* zero = wuq_MakeConstIntHost(wuq_SInt32Class, 0);
    void* two[] = {zero, zero};
    void* four[] = {zero, zero, zero, zero};
    void* a2 = wuq_MakeConstAggr(arr4, two, 2);
    void* a4 = wuq_MakeConstAggr(arr4, four, 4);
    EXPECT_EQ(wuq_GetConstAggrNumInits(a2), 2u);
    EXPECT_EQ(wuq_GetConstAggrNumElems(a2), 4u);
    EXPECT_EQ(wuq_GetConstAggrNthElem(a2, 1), zero);
    EXPECT_EQ(wuq_GetConstAggrNthElem(a2, 2), nullptr);
    EXPECT_TRUE(wuq_IsConstPureZero(a2));
    EXPECT_FALSE(wuq_IsConstZero(a2));
    EXPECT_FALSE(wuq_IsConstsEQ(a2, a4));
    EXPECT_TRUE(wuq_IsConstsEQ(a4, wuq_MakeConstAggr(arr4, four, 4)));
    EXPECT_EQ(wuq_GetConstSize(a2), 16u);

    void* one[] = {zero, wuq_MakeConstIntHost(wuq_SInt32Class, 1)};
    EXPECT_FALSE(wuq_IsConstPureZero(wuq_MakeConstAggr(arr4, one, 2)));

    void* z = wuq_MakeConstAggrZero(arr4);
    EXPECT_EQ(wuq_MakeConstZero(arr4) == z, false);
    EXPECT_TRUE(wuq_IsConstZero(z));
    EXPECT_TRUE(wuq_IsConstPureZero(z));
    EXPECT_EQ(wuq_GetConstAggrNthElem(z, 0), nullptr);

    // Nested: an aggregate of aggregates is pure zero only when every level is.
    void* outer_cls = wuq_NewClassArray(arr4, 2);
    void* inner[] = {a2, z};
    EXPECT_TRUE(wuq_IsConstPureZero(wuq_MakeConstAggr(outer_cls, inner, 2)));
    void* inner_nz[] = {a2, wuq_MakeConstAggr(arr4, one, 2)};
    EXPECT_FALSE(wuq_IsConstPureZero(wuq_MakeConstAggr(outer_cls, inner_nz, 2)));

    // Element counts come from the class: fields of a structure, one for a union.
    void* st = wuq_NewClassStruct("s", 0, 8);
    wuq_NewField("a", st, wuq_SInt32Class, 0);
    wuq_NewField("b", st, wuq_SInt32Class, 4);
    void* un = wuq_NewClassStruct("u", 1, 4);
    wuq_NewField("a", un, wuq_SInt32Class, 0);
    wuq_NewField("b", un, wuq_Float32Class, 0);
    EXPECT_EQ(wuq_GetConstAggrNumElems(wuq_MakeConstAggrZero(st)), 2u);
    EXPECT_EQ(wuq_GetConstAggrNumElems(wuq_MakeConstAggrZero(un)), 1u);

    // A copy shares the elements but takes the count of its new class.
    void* arr8 = wuq_NewClassArray(wuq_SInt32Class, 8);
    void* copy = wuq_CopyConstAggr(a2, arr8);
    EXPECT_NE(copy, a2);
    EXPECT_EQ(wuq_GetConstAggrNumElems(copy), 8u);
    EXPECT_EQ(wuq_GetConstAggrNumInits(copy), 2u);
    EXPECT_EQ(wuq_GetConstAggrNthElem(copy, 0), zero);
    EXPECT_NE(((wuq_Const_r*)copy)->u.aggr.elems, ((wuq_Const_r*)a2)->u.aggr.elems);
}

TEST_F(WuqConst, AggregateEqualityNeedsStructuralClassEquality)
{
    void* s1 = wuq_NewClassStruct("s1", 0, 4);
    void* s2 = wuq_NewClassStruct("s2", 0, 4);
    EXPECT_FALSE(wuq_IsConstsEQ(wuq_MakeConstAggrZero(s1), wuq_MakeConstAggrZero(s2)));
    EXPECT_TRUE(wuq_IsConstsEQ(wuq_MakeConstAggrZero(s1), wuq_MakeConstAggrZero(s1)));
}

TEST_F(WuqConst, StringsCopyTheClassMemoryAndReadBytesSigned)
{
    void* cls = wuq_NewClassArray(wuq_SInt8Class, 4);
    const char bytes[] = {'a', 'b', (char)0xff, 0, 'X'};
    void* s = wuq_MakeConstString(cls, bytes);
    EXPECT_NE((const void*)wuq_GetConstStringData(s), (const void*)bytes);
    EXPECT_EQ(std::memcmp(wuq_GetConstStringData(s), bytes, 4), 0);
    EXPECT_EQ(wuq_GetConstStringNthElem(s, 2), wuq_MakeConstIntHost(wuq_SInt8Class, (uint64_t)-1));
    EXPECT_EQ(wuq_GetConstIntSExtValue(wuq_GetConstStringNthElem(s, 2)), -1);
    EXPECT_EQ(wuq_GetConstStringNthElem(s, 0), wuq_MakeConstIntHost(wuq_SInt8Class, 'a'));
    EXPECT_EQ(wuq_GetConstStringNthElem(s, 4), nullptr);
    EXPECT_FALSE(wuq_IsConstZero(s));
    EXPECT_FALSE(wuq_IsConstPureZero(s));
    EXPECT_TRUE(wuq_IsConstsEQ(s, wuq_MakeConstString(cls, "ab\xff")));
    EXPECT_FALSE(wuq_IsConstsEQ(s, wuq_MakeConstString(cls, "ab\xfe")));
    EXPECT_TRUE(wuq_IsConstPureZero(wuq_MakeConstString(cls, "\0\0\0")));

    void* wide_cls = wuq_NewClassArray(wuq_SInt8Class, 8);
    void* w = wuq_MakeConstStringWide(s, wide_cls);
    EXPECT_EQ(wuq_GetConstClass(w), wide_cls);
    const unsigned char expect[] = {'a', 'b', 0xff, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(wuq_GetConstStringData(w), expect, 8), 0);

    // Wide elements give no element constants, and do not compare bytewise.
    void* wcls = wuq_NewClassArray(wuq_SInt32Class, 2);
    void* ws = wuq_MakeConstString(wcls, "abcdefgh");
    EXPECT_EQ(wuq_GetConstStringNthElem(ws, 0), nullptr);
    EXPECT_FALSE(wuq_IsConstsEQ(ws, wuq_MakeConstString(wcls, "abcdefgh")));
}

TEST_F(WuqConst, TypedConstantsRoundTrip)
{
    const_Init();
    void* c = wuq_ConvConstET(wuq_MakeConstIntHost(wuq_SInt32Class, (uint64_t)-1));
    EXPECT_EQ(const_GetType(c), const_TYPE_INT);
    EXPECT_EQ(const_GetSize(c), 32u);
    EXPECT_EQ(const_GetIntVal(c), 0xffffffffu);
    EXPECT_EQ(wuq_DefineConstClass(c), wuq_UInt32Class);

    void* f = wuq_ConvConstET(wuq_MakeConstFloatHost(wuq_Float64Class, 1.5));
    EXPECT_EQ(const_GetType(f), const_TYPE_FLOAT);
    EXPECT_EQ(wuq_DefineConstClass(f), wuq_Float64Class);

    void* b = wuq_ConvConstET(wuq_MakeConstBool(1));
    EXPECT_EQ(b, const_MakeBoolConst(1));
    EXPECT_EQ(wuq_DefineConstClass(b), wuq_BoolClass);

    void* m = wuq_NewModule("a.c", WUQ_LANG_C);
    void* x = wuq_NewStaticObj("x", wuq_Float32Class, m, WUQ_SCOPE_GLOBAL, 0);
    void* p = wuq_GetPointerClass(wuq_Float32Class);
    void* a = wuq_ConvConstET(wuq_MakeConstAddrObj(x, p));
    EXPECT_EQ(const_GetType(a), const_TYPE_ADDR);
    EXPECT_EQ(const_GetAddrBaseType(a), const_ADDR_BASE_OBJ);
    EXPECT_EQ(const_GetAddrBase(a), x);
    void* n = wuq_ConvConstET(wuq_MakeConstAddrNull(p));
    EXPECT_EQ(const_GetAddrBaseType(n), const_ADDR_BASE_CONST);
    EXPECT_EQ(const_GetType(const_GetAddrBase(n)), const_TYPE_INT);
    // Only an object's address of 8 bytes is typed as a pointer; others as unsigned integers.
#ifdef VYQ_FRIMO32
    EXPECT_EQ(const_GetSize(a), 32u);
    EXPECT_EQ(wuq_DefineConstClass(a), wuq_UInt32Class);
    EXPECT_EQ(wuq_DefineConstClass(n), wuq_UInt32Class);
#else
    EXPECT_EQ(wuq_DefineConstClass(a), p);
    EXPECT_EQ(wuq_DefineConstClass(n), wuq_UInt64Class);
#endif
}

TEST_F(WuqConst, ImpossibleKindsAreInternalErrors)
{
    void* s = wuq_MakeConstString(wuq_NewClassArray(wuq_SInt8Class, 1), "");
    EXPECT_EXIT(wuq_MakeConstAggr(wuq_SInt32Class, nullptr, 0), testing::ExitedWithCode(1),
                "internal compiler error: aggregate of a non-aggregate class");
    EXPECT_EXIT(wuq_ConvConstET(s), testing::ExitedWithCode(1),
                "internal compiler error: constant kind without a typed form");
    EXPECT_EXIT(wuq_MakeConstZero(wuq_VoidClass), testing::ExitedWithCode(1),
                "internal compiler error: zero constant of a valueless class");
    wuq_Const_r bad;
    std::memcpy(&bad, s, sizeof bad);
    bad.kind_word = 6u << 29;
    EXPECT_EXIT(wuq_GetConstSize(&bad), testing::ExitedWithCode(1),
                "internal compiler error: unknown constant kind");
    EXPECT_EXIT(wuq_IsConstZero(&bad), testing::ExitedWithCode(1),
                "internal compiler error: unknown constant kind");
}
