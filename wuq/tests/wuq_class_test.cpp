// Classes: the base classes, the size and naming queries, and the sharing of pointer, array and
// function classes.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "support/scr.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_context.h"
#include "wuq/wuq_object.h"
#include "wuq/wuq_struct.h"

namespace {

class WuqClassTest : public testing::Test {
protected:
    void SetUp() override { wuq_Init(); }
    void TearDown() override { wuq_Finish(); }

    // A length object for variable-length arrays: linking touches only the record's fields.
    wuq_Obj_r* NewLenObj()
    {
        objs_.push_back(std::make_unique<wuq_Obj_r>());
        return objs_.back().get();
    }
    std::vector<std::unique_ptr<wuq_Obj_r>> objs_;

    static void SetKind(void* cls, unsigned kind)
    {
        wuq_Class_r* c = (wuq_Class_r*)cls;
        c->marks = (c->marks & ~WUQ_CLASS_KIND_MASK) | (kind << WUQ_CLASS_KIND_SHIFT);
    }
};

using WuqClassDeathTest = WuqClassTest;

#define EXPECT_INTERNAL_ERROR(stmt, reason)                                                        \
    EXPECT_EXIT(stmt, testing::ExitedWithCode(1), "internal compiler error: " reason)

struct BaseCase {
    void** global;
    const char* name;
    wuq_ClassName_t kind;
    uint64_t size;
    uint64_t mem_size;
    int32_t align;
    unsigned is_signed;
    uintptr_t number;
};

TEST_F(WuqClassTest, BaseClassesHaveTheirKindsSizesAndNumbers)
{
    const BaseCase cases[] = {
        {&wuq_VoidClass, "void", WUQ_CLASS_VOID, 0, 0, 0, 0, 0},
        {&wuq_BoolClass, "bool", WUQ_CLASS_BOOL, 0, 0, 0, 0, 1},
        {&wuq_SInt8Class, "integer", WUQ_CLASS_INT, 1, 1, 1, 1, 2},
        {&wuq_UInt8Class, "integer", WUQ_CLASS_INT, 1, 1, 1, 0, 3},
        {&wuq_SInt16Class, "integer", WUQ_CLASS_INT, 2, 2, 2, 1, 4},
        {&wuq_UInt16Class, "integer", WUQ_CLASS_INT, 2, 2, 2, 0, 5},
        {&wuq_SInt32Class, "integer", WUQ_CLASS_INT, 4, 4, 4, 1, 6},
        {&wuq_UInt32Class, "integer", WUQ_CLASS_INT, 4, 4, 4, 0, 7},
        {&wuq_SInt64Class, "integer", WUQ_CLASS_INT, 8, 8, 8, 1, 8},
        {&wuq_UInt64Class, "integer", WUQ_CLASS_INT, 8, 8, 8, 0, 9},
        {&wuq_SInt128Class, "integer", WUQ_CLASS_INT, 16, 16, 16, 1, 10},
        {&wuq_UInt128Class, "integer", WUQ_CLASS_INT, 16, 16, 16, 0, 11},
        {&wuq_Float32Class, "float", WUQ_CLASS_FLOAT, 4, 4, 4, 0, 12},
        {&wuq_Float64Class, "float", WUQ_CLASS_FLOAT, 8, 8, 8, 0, 13},
        {&wuq_Float80Class, "float", WUQ_CLASS_FLOAT, 10, 16, 16, 0, 14},
#ifdef VYQ_FRIMO32
        // The 32-bit ABI aligns the 128-bit floating type to 8 bytes only.
        {&wuq_Float128Class, "float", WUQ_CLASS_FLOAT, 16, 16, 8, 0, 15},
#else
        {&wuq_Float128Class, "float", WUQ_CLASS_FLOAT, 16, 16, 16, 0, 15},
#endif
    };
    for (const BaseCase& c : cases) {
        SCOPED_TRACE(c.number);
        const wuq_Class_r* r = (const wuq_Class_r*)*c.global;
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(wuq_GetClassName(r), c.kind);
        EXPECT_STREQ(wuq_GetClassNameString(r), c.name);
        EXPECT_EQ(wuq_GetClassDataSize(r), c.size);
        EXPECT_EQ(wuq_GetClassDataBitSize(r), c.size * 8);
        EXPECT_EQ(wuq_GetClassMemSize(r), c.mem_size);
        EXPECT_EQ(wuq_GetClassAlign(r), c.align);
        EXPECT_EQ(wuq_IsClassSigned(r), c.is_signed);
        EXPECT_EQ((uintptr_t)r->ref1, c.number);
        EXPECT_EQ(r->ref2, nullptr);
        EXPECT_EQ(r->shape, 0u);
        EXPECT_EQ(r->module, nullptr);
        EXPECT_EQ(wuq_GetClassSymbolName(r), nullptr);
        EXPECT_STREQ(wuq_GetClassSymbolNameString(r), "");
    }
}

TEST_F(WuqClassTest, DerivedBaseClassesAreSharedWithTheBaseOnes)
{
    EXPECT_EQ(wuq_ByteClass, wuq_UInt8Class);
    EXPECT_EQ(wuq_VoidPtrClass, wuq_GetPointerClass(wuq_VoidClass));
    EXPECT_EQ(wuq_BytePtrClass, wuq_GetPointerClass(wuq_UInt8Class));
    EXPECT_EQ(wuq_VoidFuncPtrClass, wuq_GetPointerClass(wuq_VoidFuncClass));
    EXPECT_EQ(wuq_SChar_class, wuq_SInt8Class);
    EXPECT_EQ(wuq_UChar_class, wuq_UInt8Class);
    EXPECT_EQ(wuq_SShort_class, wuq_SInt16Class);
    EXPECT_EQ(wuq_UShort_class, wuq_UInt16Class);
    EXPECT_EQ(wuq_SInt_class, wuq_SInt32Class);
    EXPECT_EQ(wuq_UInt_class, wuq_UInt32Class);
    EXPECT_EQ(wuq_SLonglong_class, wuq_SInt64Class);
    EXPECT_EQ(wuq_ULonglong_class, wuq_UInt64Class);
    EXPECT_EQ(wuq_Float_class, wuq_Float32Class);
    EXPECT_EQ(wuq_Double_class, wuq_Float64Class);
    EXPECT_EQ(wuq_Longdouble_class, wuq_Float128Class);
#ifdef VYQ_FRIMO32
    EXPECT_EQ(wuq_SizeClass, wuq_UInt32Class);
    EXPECT_EQ(wuq_SSizeClass, wuq_SInt32Class);
    EXPECT_EQ(wuq_SLong_class, wuq_SInt32Class);
    EXPECT_EQ(wuq_GetClassDataSize(wuq_VoidPtrClass), 4u);
#else
    EXPECT_EQ(wuq_SizeClass, wuq_UInt64Class);
    EXPECT_EQ(wuq_SSizeClass, wuq_SInt64Class);
    EXPECT_EQ(wuq_PtrDiffClass, wuq_SInt64Class);
    EXPECT_EQ(wuq_PtrOffsetClass, wuq_SInt64Class);
    EXPECT_EQ(wuq_SLong_class, wuq_SInt64Class);
    EXPECT_EQ(wuq_ULong_class, wuq_UInt64Class);
    EXPECT_EQ(wuq_GetClassDataSize(wuq_VoidPtrClass), 8u);
    EXPECT_EQ(wuq_GetClassAlign(wuq_VoidPtrClass), 8);
#endif
    // The void function class: simple, no parameters, alignment 4.
    EXPECT_EQ(wuq_GetClassName(wuq_VoidFuncClass), WUQ_CLASS_FUNC);
    EXPECT_EQ(wuq_GetFunctionClassReturnClass(wuq_VoidFuncClass), wuq_VoidClass);
    EXPECT_TRUE(wuq_IsClassFuncSimple(wuq_VoidFuncClass));
    EXPECT_EQ(wuq_GetClassFuncNumParams(wuq_VoidFuncClass), 0u);
    EXPECT_EQ(wuq_GetClassFuncFirstParam(wuq_VoidFuncClass), nullptr);
    EXPECT_EQ(wuq_GetClassAlign(wuq_VoidFuncClass), 4);
    EXPECT_EQ(wuq_GetClassDataSize(wuq_VoidFuncClass), 0u);
    // Plain char is signed unless the options say otherwise.
    EXPECT_EQ(wuq_GetPointerClassBaseClass(wuq_VaListClass), wuq_SChar_class);
}

TEST_F(WuqClassTest, VaListFollowsUnsignedPlainChar)
{
    wuq_Finish();
    scr_SetBoolOption("fe.tune.unsigned_chars", 1);
    wuq_Init();
    void* base = wuq_GetPointerClassBaseClass(wuq_VaListClass);
    scr_SetBoolOption("fe.tune.unsigned_chars", 0);
    EXPECT_EQ(base, wuq_UChar_class);
}

TEST_F(WuqClassTest, FindClassIntAndFloatGiveTheBaseClasses)
{
    struct IntCase {
        unsigned size;
        int is_signed;
        void** expect;
    } ints[] = {
        {1, 1, &wuq_SInt8Class},    {1, 0, &wuq_UInt8Class},  {2, 1, &wuq_SInt16Class},
        {2, 0, &wuq_UInt16Class},   {4, 1, &wuq_SInt32Class}, {4, 0, &wuq_UInt32Class},
        {8, 1, &wuq_SInt64Class},   {8, 0, &wuq_UInt64Class}, {16, 1, &wuq_SInt128Class},
        {16, 0, &wuq_UInt128Class}, {4, 7, &wuq_SInt32Class},
    };
    for (const IntCase& c : ints)
        EXPECT_EQ(wuq_FindClassInt(c.size, c.is_signed), *c.expect);
    struct FloatCase {
        unsigned size;
        void** expect;
    } floats[] = {{4, &wuq_Float32Class},
                  {8, &wuq_Float64Class},
                  {10, &wuq_Float80Class},
                  {16, &wuq_Float128Class}};
    for (const FloatCase& c : floats)
        EXPECT_EQ(wuq_FindClassFloat(c.size), *c.expect);
}

TEST_F(WuqClassDeathTest, InvalidSizesAndKindsAreInternalErrors)
{
    EXPECT_INTERNAL_ERROR(wuq_FindClassInt(3, 1), "no integer class of that size");
    EXPECT_INTERNAL_ERROR(wuq_FindClassInt(0, 0), "no integer class of that size");
    EXPECT_INTERNAL_ERROR(wuq_FindClassFloat(12), "no floating class of that size");
    void* c = wuq_NewPointerClass(wuq_SInt32Class);
    SetKind(c, WUQ_CLASS_UNUSED);
    EXPECT_INTERNAL_ERROR(wuq_GetClassBaseClass(c), "base class of a kind without one");
    EXPECT_INTERNAL_ERROR(wuq_SetClassBaseClass(wuq_SInt32Class, wuq_UInt32Class),
                          "base class set on a kind without one");
    // A tail padding beyond five bits, or below the data size, would corrupt the kind.
    EXPECT_INTERNAL_ERROR(wuq_SetClassMemSize(wuq_SInt32Class, 4 + 32),
                          "class padding outside 0 to 31 bytes");
    EXPECT_INTERNAL_ERROR(wuq_SetClassMemSize(wuq_SInt32Class, 2),
                          "class padding outside 0 to 31 bytes");
}

TEST_F(WuqClassTest, KindNamesCoverEveryValue)
{
    const char* expect[16] = {"void",    "bool",    "integer",  "float",   "pointer", "array",
                              "unknown", "struct",  "function", "unknown", "unknown", "unknown",
                              "unknown", "unknown", "unknown",  "unknown"};
    void* c = wuq_NewPointerClass(wuq_SInt32Class);
    for (unsigned k = 0; k < 16; k++) {
        SetKind(c, k);
        EXPECT_STREQ(wuq_GetClassNameString(c), expect[k]) << k;
    }
}

TEST_F(WuqClassTest, MemorySizeIsDataSizePlusTailPadding)
{
    void* a = wuq_NewClassArray(wuq_SInt16Class, 5);
    wuq_SetClassMemSize(a, 16);
    EXPECT_EQ(wuq_GetClassDataSize(a), 10u);
    EXPECT_EQ(wuq_GetClassMemSize(a), 16u);
    EXPECT_EQ(wuq_GetClassName(a), WUQ_CLASS_ARRAY); // the kind bits are untouched
    wuq_SetClassMemSize(a, 10 + 31);
    EXPECT_EQ(wuq_GetClassMemSize(a), 41u);
    wuq_SetClassMemSize(a, 10);
    EXPECT_EQ(wuq_GetClassMemSize(a), 10u);
    wuq_SetClassAlign(a, 32);
    EXPECT_EQ(wuq_GetClassAlign(a), 32);
    EXPECT_EQ(wuq_GetClassMemSize(a), 10u);
}

TEST_F(WuqClassTest, BaseClassOfEveryKind)
{
    void* ptr = wuq_NewPointerClass(wuq_Float64Class);
    void* arr = wuq_NewClassArray(wuq_SInt8Class, 3);
    void* fn = wuq_NewClassFunc(wuq_UInt16Class, WUQ_FUNC_SIMPLE);
    void* st = wuq_NewClassStruct("S", 0, 4);
    struct {
        void* cls;
        void* base;
    } cases[] = {{wuq_VoidClass, wuq_VoidClass},
                 {wuq_BoolClass, wuq_BoolClass},
                 {wuq_SInt32Class, wuq_SInt32Class},
                 {wuq_Float80Class, wuq_Float80Class},
                 {st, st},
                 {ptr, wuq_Float64Class},
                 {arr, wuq_SInt8Class},
                 {fn, wuq_UInt16Class}};
    for (auto& c : cases)
        EXPECT_EQ(wuq_GetClassBaseClass(c.cls), c.base);

    // Replacing the base touches no cache.
    void* shared = wuq_GetPointerClass(wuq_SInt32Class);
    wuq_SetClassBaseClass(shared, wuq_SInt64Class);
    EXPECT_EQ(wuq_GetPointerClassBaseClass(shared), wuq_SInt64Class);
    EXPECT_EQ(wuq_GetPointerClassRef(wuq_SInt32Class), shared);
    EXPECT_EQ(wuq_GetPointerClassRef(wuq_SInt64Class), nullptr);
}

TEST_F(WuqClassTest, PointerClassesAreSharedThroughTheCache)
{
    EXPECT_EQ(wuq_GetPointerClassRef(wuq_Float32Class), nullptr);
    void* p = wuq_GetPointerClass(wuq_Float32Class);
    EXPECT_EQ(wuq_GetPointerClass(wuq_Float32Class), p);
    EXPECT_EQ(wuq_GetPointerClassRef(wuq_Float32Class), p);
    EXPECT_EQ(wuq_GetPointerClassBaseClass(p), wuq_Float32Class);
    EXPECT_EQ(wuq_GetDataPointerClassBaseClass(p), wuq_Float32Class);
    EXPECT_EQ(wuq_GetClassName(p), WUQ_CLASS_PTR);

    void* q = wuq_NewPointerClass(wuq_Float32Class);
    EXPECT_NE(q, p);
    EXPECT_NE(wuq_NewPointerClass(wuq_Float32Class), q);
    EXPECT_EQ(wuq_GetPointerClassRef(wuq_Float32Class), p);

    // Pointer to pointer is shared too.
    void* pp = wuq_GetPointerClass(p);
    EXPECT_EQ(wuq_GetPointerClass(p), pp);
    EXPECT_NE(pp, p);
}

TEST_F(WuqClassTest, SetPointerClassBaseClassMovesTheCache)
{
    void* p = wuq_GetPointerClass(wuq_SInt16Class);
    void* other = wuq_GetPointerClass(wuq_UInt16Class);
    EXPECT_EQ(wuq_SetPointerClassBaseClass(p, wuq_UInt16Class), p);
    EXPECT_EQ(wuq_GetPointerClassBaseClass(p), wuq_UInt16Class);
    EXPECT_EQ(wuq_GetPointerClass(wuq_UInt16Class), p); // whatever it held before
    EXPECT_NE(wuq_GetPointerClass(wuq_UInt16Class), other);
    EXPECT_EQ(wuq_GetPointerClassRef(wuq_SInt16Class), nullptr);
    // The old base keeps a cache that names another class.
    void* fresh = wuq_GetPointerClass(wuq_SInt16Class);
    void* loose = wuq_NewPointerClass(wuq_SInt16Class);
    wuq_SetPointerClassBaseClass(loose, wuq_SInt32Class);
    EXPECT_EQ(wuq_GetPointerClassRef(wuq_SInt16Class), fresh);
    EXPECT_EQ(wuq_GetPointerClassRef(wuq_SInt32Class), loose);
    // Setting the same base changes nothing.
    void* ref_before = wuq_GetPointerClassRef(wuq_SInt16Class);
    wuq_SetPointerClassBaseClass(fresh, wuq_SInt16Class);
    EXPECT_EQ(wuq_GetPointerClassRef(wuq_SInt16Class), ref_before);
}

TEST_F(WuqClassTest, KnownLengthArraysAreSharedByElementAndLength)
{
    void* a = wuq_NewClassArray(wuq_Float80Class, 3);
    EXPECT_EQ(wuq_GetClassDataSize(a), 48u); // memory size 16 per element
    EXPECT_EQ(wuq_GetClassAlign(a), 16);
    EXPECT_EQ(wuq_NewClassArray(wuq_Float80Class, 3), a);
    EXPECT_NE(wuq_NewClassArray(wuq_Float80Class, 4), a);
    EXPECT_NE(wuq_NewClassArray(wuq_Float64Class, 3), a);
    EXPECT_TRUE(wuq_IsArrayClassLengthKnown(a));
    EXPECT_EQ(wuq_GetArrayClassLength(a), 3u);
    EXPECT_EQ(((wuq_Class_r*)a)->shape, 7u);
    EXPECT_EQ(wuq_GetArrayClassElemClass(a), wuq_Float80Class);

    // Length 0 is a known length, not the unknown-length class.
    void* zero = wuq_NewClassArray(wuq_SInt32Class, 0);
    void* unknown = wuq_GetArrayClass(wuq_SInt32Class);
    EXPECT_NE(zero, unknown);
    EXPECT_EQ(wuq_GetClassDataSize(zero), 0u);
    EXPECT_TRUE(wuq_IsArrayClassLengthKnown(zero));
    EXPECT_FALSE(wuq_IsArrayClassLengthKnown(unknown));
    EXPECT_EQ(wuq_GetArrayClass(wuq_SInt32Class), unknown);
    EXPECT_EQ(wuq_GetClassAlign(unknown), 4);
    EXPECT_EQ(wuq_GetClassDataSize(unknown), 0u);

    // The unsafe constructors bypass the sharing until registered.
    void* u3 = wuq_NewKnownLengthArrayClassUnsafe(wuq_UInt8Class, 9);
    EXPECT_EQ(wuq_GetClassDataSize(u3), 9u);
    void* s3 = wuq_NewClassArray(wuq_UInt8Class, 9);
    EXPECT_NE(u3, s3);
    wuq_AddArrayClassRefIntoArrayElemClass(u3);
    EXPECT_EQ(wuq_NewClassArray(wuq_UInt8Class, 9), u3);

    void* uu = wuq_NewUnknownLengthArrayClassUnsafe(wuq_UInt8Class);
    EXPECT_NE(wuq_GetArrayClass(wuq_UInt8Class), uu);
    wuq_AddArrayClassRefIntoArrayElemClass(uu);
    EXPECT_EQ(wuq_GetArrayClass(wuq_UInt8Class), uu);

    // A variable-length array is never registered.
    void* vla = wuq_NewClassVLA(wuq_UInt8Class, NewLenObj());
    wuq_AddArrayClassRefIntoArrayElemClass(vla);
    EXPECT_EQ(wuq_GetArrayClass(wuq_UInt8Class), uu);
}

TEST_F(WuqClassTest, VariableLengthArraysAreNewAndMarkTheirLengthObject)
{
    wuq_Obj_r* n = NewLenObj();
    void* v1 = wuq_NewClassVLA(wuq_SInt32Class, n);
    void* v2 = wuq_NewClassVLA(wuq_SInt32Class, n);
    EXPECT_NE(v1, v2);
    EXPECT_EQ(wuq_GetArrayClassLengthObj(v1), n);
    EXPECT_EQ(n->vla_class, v2); // the last link wins
    EXPECT_NE(n->marks_c & WUQ_OBJC_VLA_LENGTH, 0u);
    EXPECT_NE(n->marks_d & WUQ_OBJD_READ, 0u);
    EXPECT_EQ(wuq_GetClassDataSize(v1), 0u);
    EXPECT_EQ(((wuq_Class_r*)v1)->shape, 0u);
    EXPECT_EQ(wuq_GetClassAlign(v1), 4);

    void* v0 = wuq_NewClassVLA(wuq_SInt32Class, nullptr);
    EXPECT_EQ(wuq_GetArrayClassLengthObj(v0), nullptr);
    wuq_Obj_r* m = NewLenObj();
    wuq_SetVLAClassDimensionObj(v0, m);
    EXPECT_EQ(wuq_GetArrayClassLengthObj(v0), m);
    EXPECT_EQ(m->vla_class, v0);
    EXPECT_NE(m->marks_c & WUQ_OBJC_VLA_LENGTH, 0u);
}

TEST_F(WuqClassTest, ArrayChainQueries)
{
    void* row = wuq_NewClassArray(wuq_SInt32Class, 4);
    void* m = wuq_NewClassArray(row, 3); // int[3][4]
    void* vla = wuq_NewClassVLA(wuq_SInt32Class, NewLenObj());
    void* of_vla = wuq_NewClassArray(vla, 5); // int[5][n]
    void* unknown_of_row = wuq_GetArrayClass(row);
    unsigned dims = 99;

    EXPECT_EQ(wuq_GetClassDataSize(m), 48u);
    EXPECT_EQ(wuq_FindClassArrayElemNumber(m), 12u);
    EXPECT_EQ(wuq_FindClassArrayDimNumber(m), 2u);
    EXPECT_EQ(wuq_FindClassArrayBaseClass(m), wuq_SInt32Class);
    EXPECT_EQ(wuq_GetArrayClassBaseElemClass(m, &dims), wuq_SInt32Class);
    EXPECT_EQ(dims, 2u);
    EXPECT_EQ(wuq_GetArrayClassBaseElemClass(row, nullptr), wuq_SInt32Class);

    EXPECT_EQ(wuq_GetClassDataSize(of_vla), 0u);
    EXPECT_TRUE(wuq_IsClassVLA(of_vla));
    EXPECT_FALSE(wuq_IsClassArraySizeKnown(of_vla));
    EXPECT_EQ(wuq_FindClassArrayElemNumber(of_vla), 0u);
    EXPECT_EQ(wuq_FindClassArrayElemNumber(unknown_of_row), 0u);

    struct {
        void* cls;
        unsigned vla, size_known;
    } cases[] = {{wuq_SInt32Class, 0, 1}, {row, 0, 1},           {m, 0, 1}, {vla, 1, 0},
                 {of_vla, 1, 0},          {unknown_of_row, 0, 0}};
    for (auto& c : cases) {
        EXPECT_EQ(wuq_IsClassVLA(c.cls), c.vla);
        EXPECT_EQ(wuq_IsClassArraySizeKnown(c.cls), c.size_known);
    }
}

TEST_F(WuqClassTest, ChangeArrayClassElemClassRecomputesButKeepsTheSharing)
{
    void* a = wuq_NewClassArray(wuq_SInt16Class, 6);
    wuq_ChangeArrayClassElemClass(a, wuq_Float80Class);
    EXPECT_EQ(wuq_GetArrayClassElemClass(a), wuq_Float80Class);
    EXPECT_EQ(wuq_GetClassDataSize(a), 96u);
    EXPECT_EQ(wuq_GetClassAlign(a), 16);
    EXPECT_EQ(wuq_NewClassArray(wuq_SInt16Class, 6), a); // the table still has the old key
    wuq_ChangeArrayClassElemClass(a, wuq_NewClassVLA(wuq_SInt8Class, NewLenObj()));
    EXPECT_EQ(wuq_GetClassDataSize(a), 0u);
    void* u = wuq_GetArrayClass(wuq_SInt8Class);
    wuq_ChangeArrayClassElemClass(u, wuq_SInt64Class);
    EXPECT_EQ(wuq_GetClassDataSize(u), 0u);
    EXPECT_EQ(wuq_GetArrayClass(wuq_SInt8Class), u);
}

TEST_F(WuqClassTest, SizeDefinedAndSizeKnownAtRunTime)
{
    void* empty = wuq_NewClassStruct("E", 0, 0);
    void* holds_empty = wuq_NewClassStruct("H", 0, 0);
    void* f = wuq_NewField("e", holds_empty, empty, 0);
    wuq_SetClassStructBody(holds_empty, &f, 1);
    void* zero_real = wuq_NewClassStruct("Z", 0, 0);
    void* g = wuq_NewField("i", zero_real, wuq_SInt32Class, 0);
    wuq_SetClassStructBody(zero_real, &g, 1);
    void* vla = wuq_NewClassVLA(wuq_SInt32Class, NewLenObj());
    struct {
        const char* what;
        void* cls;
        unsigned defined, dynamic;
    } cases[] = {
        {"int", wuq_SInt32Class, 1, 1},
        {"void", wuq_VoidClass, 0, 0},
        {"bool", wuq_BoolClass, 0, 0},
        {"function", wuq_VoidFuncClass, 0, 0},
        {"pointer", wuq_VoidPtrClass, 1, 1},
        {"empty struct", empty, 1, 1},
        {"struct holding an empty struct", holds_empty, 1, 1},
        {"size-0 struct with a real field", zero_real, 0, 0},
        {"int[]", wuq_GetArrayClass(wuq_SInt32Class), 0, 0},
        {"int[n]", vla, 0, 1},
        {"int[3][n]", wuq_NewClassArray(vla, 3), 0, 1},
        {"int[n][]", wuq_NewClassVLA(wuq_GetArrayClass(wuq_SInt32Class), NewLenObj()), 0, 0},
        {"int[0]", wuq_NewClassArray(wuq_SInt32Class, 0), 0, 1},
        {"int[2]", wuq_NewClassArray(wuq_SInt32Class, 2), 1, 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(wuq_IsClassSizeDefined(c.cls), c.defined);
        EXPECT_EQ(wuq_IsClassSizeKnownDynamic(c.cls), c.dynamic);
    }
    EXPECT_TRUE(wuq_IsClassEmptyStruct(empty));
    EXPECT_FALSE(wuq_IsClassEmptyStruct(holds_empty));
    EXPECT_FALSE(wuq_IsClassEmptyStruct(wuq_SInt32Class));
    EXPECT_TRUE(wuq_IsStructClassWithNoRealFields(empty));
    EXPECT_TRUE(wuq_IsStructClassWithNoRealFields(holds_empty));
    EXPECT_FALSE(wuq_IsStructClassWithNoRealFields(zero_real));
    EXPECT_FALSE(wuq_IsStructClassWithNoRealFields(wuq_VoidClass));
}

TEST_F(WuqClassTest, FunctionClassesAndTheirParameters)
{
    void* f = wuq_NewClassFunc(wuq_SInt32Class, WUQ_FUNC_SIMPLE);
    EXPECT_NE(wuq_NewClassFunc(wuq_SInt32Class, WUQ_FUNC_SIMPLE), f); // never shared
    void* p1 = wuq_NewParam(f, wuq_Float64Class, nullptr);
    void* p2 = wuq_NewParam(f, wuq_VoidPtrClass, p1);
    void* p3 = wuq_NewParam(f, wuq_UInt8Class, p2);
    EXPECT_EQ(wuq_GetClassFuncNumParams(f), 3u);
    EXPECT_EQ(wuq_GetClassFuncType(f), WUQ_FUNC_SIMPLE); // the count leaves the kind alone
    void* expect[3] = {wuq_Float64Class, wuq_VoidPtrClass, wuq_UInt8Class};
    unsigned i = 0;
    for (void* p = wuq_GetClassFuncFirstParam(f); p != nullptr; p = wuq_GetClassFuncNextParam(p))
        EXPECT_EQ(wuq_GetParamClass(p), expect[i++]);
    EXPECT_EQ(i, 3u);
    EXPECT_EQ(wuq_GetClassFuncNextParam(p3), nullptr);
    wuq_SetParamClass(p2, wuq_SInt8Class);
    EXPECT_EQ(wuq_GetParamClass(p2), wuq_SInt8Class);
    EXPECT_EQ(wuq_GetFunctionClassReturnClass(f), wuq_SInt32Class);
    EXPECT_EQ(wuq_GetClassAlign(f), 4);
    EXPECT_EQ(wuq_GetClassDataSize(f), 0u);

    struct {
        wuq_FuncType_r kind;
        unsigned simple, vararg, kr;
    } kinds[] = {{WUQ_FUNC_SIMPLE, 1, 0, 0},
                 {WUQ_FUNC_VARARG, 0, 1, 0},
                 {WUQ_FUNC_KR, 0, 0, 1},
                 {WUQ_FUNC_KR_VARARG, 0, 1, 1}};
    for (auto& k : kinds) {
        void* g = wuq_NewClassFunc(wuq_VoidClass, k.kind);
        wuq_NewParam(g, wuq_SInt32Class, nullptr);
        EXPECT_EQ(wuq_GetClassFuncType(g), k.kind);
        EXPECT_EQ(wuq_IsClassFuncSimple(g), k.simple);
        EXPECT_EQ(wuq_IsClassFuncVararg(g), k.vararg);
        EXPECT_EQ(wuq_IsClassFuncKR(g), k.kr);
    }
}

TEST_F(WuqClassTest, ValidityQueriesByKind)
{
    void* st = wuq_NewClassStruct("S", 0, 4);
    struct {
        void* cls;
        unsigned ptr_base, elem, ret, param, field;
    } cases[] = {
        {wuq_VoidClass, 1, 0, 1, 0, 0},
        {wuq_BoolClass, 0, 0, 0, 0, 0},
        {wuq_SInt32Class, 1, 1, 1, 1, 1},
        {wuq_Float64Class, 1, 1, 1, 1, 1},
        {wuq_VoidPtrClass, 1, 1, 1, 1, 1},
        {wuq_GetArrayClass(wuq_SInt8Class), 1, 1, 1, 1, 1},
        {st, 1, 1, 1, 1, 1},
        {wuq_VoidFuncClass, 1, 0, 0, 0, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(wuq_GetClassNameString(c.cls));
        EXPECT_EQ(wuq_IsValidPointerBaseClass(c.cls), c.ptr_base);
        EXPECT_EQ(wuq_IsValidArrayElemClass(c.cls), c.elem);
        EXPECT_EQ(wuq_IsValidReturnClass(c.cls), c.ret);
        EXPECT_EQ(wuq_IsValidParamClass(c.cls), c.param);
        EXPECT_EQ(wuq_IsValidFieldClass(c.cls), c.field);
    }
}

TEST_F(WuqClassTest, ClassesComeFromTheContextPoolsAndRecordTheModule)
{
    size_t classes = wuq_ContextInfo.class_pool->live;
    size_t params = wuq_ContextInfo.param_pool->live;
    void* f = wuq_NewClassFunc(wuq_VoidClass, WUQ_FUNC_SIMPLE);
    wuq_NewParam(f, wuq_SInt32Class, nullptr);
    wuq_GetPointerClass(f);
    wuq_GetPointerClass(f);
    EXPECT_EQ(wuq_ContextInfo.class_pool->live, classes + 2);
    EXPECT_EQ(wuq_ContextInfo.param_pool->live, params + 1);
    EXPECT_EQ(mem_GetEntryPool(f), wuq_ContextInfo.class_pool);

    void* saved = wuq_CurrentModule;
    int fake_module;
    wuq_CurrentModule = &fake_module;
    void* p = wuq_NewPointerClass(wuq_SInt8Class);
    wuq_CurrentModule = saved;
    EXPECT_EQ(((wuq_Class_r*)p)->module, &fake_module);
}

} // namespace
