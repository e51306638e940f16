// Structure classes, fields and bit-fields, base-class lists, the three levels of class equality,
// the nested-aggregate queries and structure decompositions.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "wuq/wuq_class.h"
#include "wuq/wuq_context.h"
#include "wuq/wuq_decomp.h"
#include "wuq/wuq_object.h"
#include "wuq/wuq_struct.h"

namespace {

class WuqStructTest : public testing::Test {
protected:
    void SetUp() override { wuq_Init(); }
    void TearDown() override { wuq_Finish(); }

    wuq_Obj_r* NewLenObj()
    {
        objs_.push_back(std::make_unique<wuq_Obj_r>());
        return objs_.back().get();
    }
    std::vector<std::unique_ptr<wuq_Obj_r>> objs_;

    // A structure with the given fields at their offsets, in that order.
    static void* MakeStruct(const char* name, uint64_t size,
                            std::initializer_list<std::pair<void*, uint64_t>> fields,
                            std::vector<void*>* out = nullptr)
    {
        void* st = wuq_NewClassStruct(name, 0, size);
        std::vector<void*> fs;
        char fname[2] = {'a', 0};
        for (auto& f : fields) {
            fs.push_back(wuq_NewField(fname, st, f.first, f.second));
            fname[0]++;
        }
        wuq_SetClassStructBody(st, fs.data(), (unsigned)fs.size());
        if (out != nullptr) *out = fs;
        return st;
    }

    static void SetKind(void* cls, unsigned kind)
    {
        wuq_Class_r* c = (wuq_Class_r*)cls;
        c->marks = (c->marks & ~WUQ_CLASS_KIND_MASK) | (kind << WUQ_CLASS_KIND_SHIFT);
    }
};

using WuqStructDeathTest = WuqStructTest;

#define EXPECT_INTERNAL_ERROR(stmt, reason)                                                        \
    EXPECT_EXIT(stmt, testing::ExitedWithCode(1), "internal compiler error: " reason)

// ---- Structures and fields ---------------------------------------------------------------------

TEST_F(WuqStructTest, NewStructureRecordsNameSizeMarksAndNumber)
{
    char name[] = "point";
    size_t structs = wuq_ContextInfo.struct_class_pool->live;
    uint32_t counter = wuq_ContextInfo.struct_class_counter;
    void* s = wuq_NewClassStruct(name, 0, 12);
    void* u = wuq_NewClassStruct(nullptr, 1, 8);
    name[0] = 'X'; // the class keeps its own copy
    EXPECT_STREQ(wuq_GetClassSymbolName(s), "point");
    EXPECT_STREQ(wuq_GetClassSymbolNameString(s), "point");
    EXPECT_EQ(wuq_GetClassSymbolName(u), nullptr);
    EXPECT_STREQ(wuq_GetClassSymbolNameString(u), "");
    EXPECT_EQ(wuq_ContextInfo.struct_class_pool->live, structs + 2);
    EXPECT_EQ(mem_GetEntryPool(s), wuq_ContextInfo.struct_class_pool);

    const wuq_Class_r* r = (const wuq_Class_r*)s;
    EXPECT_EQ(wuq_GetClassName(s), WUQ_CLASS_STRUCT);
    EXPECT_STREQ(wuq_GetClassNameString(s), "struct");
    EXPECT_EQ(wuq_GetClassDataSize(s), 12u);
    EXPECT_EQ(wuq_GetClassAlign(s), 1);
    EXPECT_EQ(r->struct_num, (int32_t)counter);
    EXPECT_EQ(((const wuq_Class_r*)u)->struct_num, (int32_t)counter + 1);
    EXPECT_EQ(r->pack_num, -2);
    EXPECT_EQ(r->shape, 0u);
    EXPECT_EQ(wuq_GetClassStructNumFields(s), 0u);
    EXPECT_FALSE(wuq_IsClassStructUnion(s));
    EXPECT_TRUE(wuq_IsClassStructUnion(u));
    EXPECT_EQ(wuq_InhGetBaseClasses(s), nullptr);
}

TEST_F(WuqStructTest, StructureMarksSetAndClearOneBitEach)
{
    void* s = wuq_NewClassStruct("S", 1, 4);
    struct {
        unsigned (*is)(const void*);
        void (*set)(void*, unsigned);
    } marks[] = {
        {wuq_IsClassStructUndefined, wuq_SetClassStructUndefined},
        {wuq_IsClassStructUnnamed, wuq_SetClassStructUnnamed},
#ifndef VYQ_FRIMO32
        {wuq_IsClassStructPacked, wuq_SetClassStructPacked},
#endif
    };
    for (auto& m : marks) {
        EXPECT_FALSE(m.is(s));
        m.set(s, 1);
        EXPECT_TRUE(m.is(s));
    }
    EXPECT_TRUE(wuq_IsClassStructUnion(s));
    for (auto& m : marks) {
        m.set(s, 0);
        EXPECT_FALSE(m.is(s));
    }
    EXPECT_TRUE(wuq_IsClassStructUnion(s));
}

TEST_F(WuqStructTest, FieldsCountBeforeTheBodyAndKeepTheBodyOrder)
{
    void* s = wuq_NewClassStruct("S", 0, 16);
    size_t fields = wuq_ContextInfo.field_pool->live;
    void* a = wuq_NewField("a", s, wuq_SInt32Class, 0);
    EXPECT_EQ(wuq_GetClassStructNumFields(s), 1u);
    void* b = wuq_NewField("b", s, wuq_Float64Class, 8);
    EXPECT_EQ(wuq_GetClassStructNumFields(s), 2u);
    EXPECT_EQ(wuq_ContextInfo.field_pool->live, fields + 2);
    EXPECT_FALSE(wuq_IsStructClassWithNoRealFields(s)); // counted, but no body to look at

    void* body[2] = {b, a};
    wuq_SetClassStructBody(s, body, 2);
    body[0] = nullptr; // the class keeps its own array
    EXPECT_EQ(wuq_GetClassStructNumFields(s), 2u);
    EXPECT_EQ(wuq_GetClassStructNthField(s, 0), b);
    EXPECT_EQ(wuq_GetClassStructNthField(s, 1), a);

    EXPECT_STREQ(wuq_GetFieldName(a), "a");
    EXPECT_STREQ(wuq_GetFieldNameString(b), "b");
    EXPECT_EQ(wuq_GetFieldClass(b), wuq_Float64Class);
    EXPECT_EQ(wuq_GetFieldStructClass(b), s);
    EXPECT_EQ(wuq_GetFieldSize(b), 8u);
    EXPECT_EQ(wuq_GetFieldAlign(b), 8);
    EXPECT_EQ(wuq_GetFieldOffset(b), 8u);
    EXPECT_FALSE(wuq_IsFieldBitField(a));
    EXPECT_EQ(wuq_GetFieldTotalNumber(a), 0u);
    EXPECT_EQ(((wuq_Field_r*)a)->ref, nullptr);

    wuq_SetFieldClass(a, wuq_UInt16Class);
    wuq_SetFieldAlign(a, 1);
    wuq_SetFieldTotalNumber(a, 77);
    EXPECT_EQ(wuq_GetFieldSize(a), 2u);
    EXPECT_EQ(wuq_GetFieldAlign(a), 1);
    EXPECT_EQ(wuq_GetFieldTotalNumber(a), 77u);

    // A field without a name reads as "".
    void* anon = wuq_NewField(nullptr, s, wuq_SInt8Class, 15);
    EXPECT_EQ(wuq_GetFieldName(anon), nullptr);
    EXPECT_STREQ(wuq_GetFieldNameString(anon), "");

    // A later body replaces the count.
    void* one[1] = {a};
    wuq_SetClassStructBody(s, one, 1);
    EXPECT_EQ(wuq_GetClassStructNumFields(s), 1u);
    EXPECT_FALSE(wuq_IsClassStructUnion(s));
}

TEST_F(WuqStructTest, BitFieldsKeepWidthOffsetAndSignedness)
{
    void* s = wuq_NewClassStruct("B", 0, 8);
    struct {
        void* cls;
        uint64_t offset;
        unsigned width, bit_offset, is_signed;
    } cases[] = {
        {wuq_SInt32Class, 0, 3, 0, 1},      {wuq_UInt32Class, 0, 5, 3, 0},
        {wuq_SInt8Class, 4, 1, 7, 1},       {wuq_UInt64Class, 0, 64, 0, 0},
        {wuq_SInt128Class, 0, 128, 255, 1}, {wuq_UInt16Class, 6, 16, 0, 0},
    };
    for (auto& c : cases) {
        void* f = wuq_NewBitField("bf", s, c.cls, c.offset, c.width, c.bit_offset);
        EXPECT_TRUE(wuq_IsFieldBitField(f));
        EXPECT_EQ(wuq_GetFieldOffset(f), c.offset);
        EXPECT_EQ(wuq_GetBitFieldBitSize(f), c.width);
        EXPECT_EQ(wuq_GetBitFieldBitOffset(f), c.bit_offset);
        EXPECT_EQ(wuq_IsBitFieldSigned(f), c.is_signed);
        EXPECT_EQ(wuq_GetFieldClass(f), c.cls);
#ifndef VYQ_FRIMO32
        EXPECT_FALSE(wuq_IsFieldPacked(f));
#endif
        wuq_SetBitFieldSigned(f, !c.is_signed);
        EXPECT_EQ(wuq_IsBitFieldSigned(f), !c.is_signed);
        EXPECT_EQ(wuq_GetBitFieldBitSize(f), c.width);
        EXPECT_EQ(wuq_GetBitFieldBitOffset(f), c.bit_offset);
    }
    EXPECT_EQ(wuq_GetClassStructNumFields(s), 6u);
#ifndef VYQ_FRIMO32
    void* p = wuq_NewField("p", s, wuq_SInt32Class, 1);
    wuq_SetFieldPacked(p, 1);
    EXPECT_TRUE(wuq_IsFieldPacked(p));
    EXPECT_FALSE(wuq_IsBitFieldSigned(p)); // neighbouring marks stay apart
    wuq_SetFieldPacked(p, 0);
    EXPECT_FALSE(wuq_IsFieldPacked(p));
#endif
}

// The mark word of a field: bit offset, width and the bit-field mark above bit 14; frimo has no
// packed mark and keeps the signed mark in bit 14, where frimo64 keeps the packed one.
TEST_F(WuqStructTest, FieldMarksKeepTheirBitsInEachCompiler)
{
#ifdef VYQ_FRIMO32
    const uint32_t signed_mark = 1u << 14;
#else
    const uint32_t signed_mark = 1u << 13;
    const uint32_t packed_mark = 1u << 14;
#endif
    const uint32_t layout = (3u << 24) | (5u << 16) | (1u << 15); // offset 3, width 5, bit-field
    void* s = wuq_NewClassStruct("M", 0, 8);
    auto* u = (const wuq_Field_r*)wuq_NewBitField("u", s, wuq_UInt32Class, 0, 5, 3);
    auto* i = (const wuq_Field_r*)wuq_NewBitField("i", s, wuq_SInt32Class, 0, 5, 3);
    EXPECT_EQ(u->marks, layout);
    EXPECT_EQ(i->marks, layout | signed_mark);
    wuq_SetBitFieldSigned((void*)u, 1);
    EXPECT_EQ(u->marks, layout | signed_mark);
#ifndef VYQ_FRIMO32
    wuq_SetFieldPacked((void*)u, 1);
    EXPECT_EQ(u->marks, layout | signed_mark | packed_mark);
    wuq_SetBitFieldSigned((void*)u, 0);
    EXPECT_EQ(u->marks, layout | packed_mark);
    EXPECT_TRUE(wuq_IsFieldPacked(u));
    wuq_SetFieldPacked((void*)u, 0);
#endif
    wuq_SetBitFieldSigned((void*)u, 0);
    EXPECT_EQ(u->marks, layout);
}

// ---- Inheritance lists -------------------------------------------------------------------------

TEST_F(WuqStructTest, BaseClassesReadBackNewestFirst)
{
    void* d = wuq_NewClassStruct("D", 0, 24);
    void* b1 = wuq_NewClassStruct("B1", 0, 8);
    void* b2 = wuq_NewClassStruct("B2", 0, 8);
    void* b3 = wuq_NewClassStruct("B3", 0, 8);
    EXPECT_EQ(wuq_InhGetFirstBaseUnit(nullptr), nullptr);
    EXPECT_EQ(wuq_InhGetInfoListLength(nullptr), 0);
    mem_Pool_r* pool = wuq_ContextInfo.inherit_list_pool;
    size_t live = pool->live;
    wuq_InhAddBaseClass(d, b1, 1);
    wuq_InhAddBaseClass(d, b2, 1);
    wuq_InhAddBaseClass(d, b3, 5);
    EXPECT_EQ(pool->live, live + 3);

    list_Unit_r* list = wuq_InhGetBaseClasses(d);
    EXPECT_EQ(wuq_InhGetInfoListLength(list), 3);
    list_Unit_r* u = wuq_InhGetFirstBaseUnit(list);
    EXPECT_EQ(u, list); // the list is its first unit
    void* expect[3] = {b3, b2, b1};
    unsigned info[3] = {5, 1, 1};
    for (unsigned i = 0; i < 3; i++, u = wuq_InhGetNextBaseUnit(u)) {
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(wuq_InhGetUnitClass(u), expect[i]);
        EXPECT_EQ(wuq_InhGetUnitInfo(u), info[i]);
    }
    EXPECT_EQ(u, nullptr);

    // A list header also leads to its first unit.
    list_Unit_r* header = list_New(nullptr);
    list_Unit_r* inner = list_InsRef(header, b1);
    EXPECT_EQ(wuq_InhGetFirstBaseUnit(header), inner);
    EXPECT_EQ(wuq_InhGetInfoListLength(header), 1);
    list_DeleteDir(header, 0);

    wuq_InhSetUnitClass(list, b1);
    EXPECT_EQ(wuq_InhGetUnitClass(list), b1);

    // Deleting returns the units to the pool.
    wuq_InhDeleteBaseClasses(d);
    EXPECT_EQ(wuq_InhGetBaseClasses(d), nullptr);
    EXPECT_EQ(pool->live, live);
    wuq_InhDeleteBaseClasses(d); // nothing left: nothing happens
    EXPECT_EQ(pool->live, live);

    // Dropping the reference frees nothing.
    wuq_InhAddBaseClass(d, b1, 1);
    wuq_InhNullBaseClassListRef(d);
    EXPECT_EQ(wuq_InhGetBaseClasses(d), nullptr);
    EXPECT_EQ(pool->live, live + 1);
}

TEST_F(WuqStructTest, DeleteInhInfoDropsEveryListAtOnce)
{
    void* d1 = wuq_NewClassStruct("D1", 0, 8);
    void* d2 = wuq_NewClassStruct("D2", 0, 8);
    void* b = wuq_NewClassStruct("B", 0, 4);
    wuq_InhAddBaseClass(d1, b, 1);
    wuq_InhAddBaseClass(d2, b, 1);
    wuq_InhAddBaseClass(d2, d1, 1);
    wuq_DeleteInhInfo();
    EXPECT_EQ(wuq_ContextInfo.inherit_list_pool, nullptr);
    EXPECT_EQ(wuq_InhGetBaseClasses(d1), nullptr);
    EXPECT_EQ(wuq_InhGetBaseClasses(d2), nullptr);
    wuq_DeleteInhInfo(); // twice is harmless

    // A structure made later can still get base classes.
    void* late = wuq_NewClassStruct("L", 0, 8);
    wuq_InhAddBaseClass(late, b, 1);
    wuq_InhAddBaseClass(late, d1, 1);
    EXPECT_EQ(wuq_InhGetInfoListLength(wuq_InhGetBaseClasses(late)), 2);
    EXPECT_EQ(wuq_InhGetUnitClass(wuq_InhGetBaseClasses(late)), d1);
}

// ---- Equality ----------------------------------------------------------------------------------

TEST_F(WuqStructTest, ClassEqualityAtTheThreeLevels)
{
    void* s1 = MakeStruct("S1", 8, {{wuq_SInt32Class, 0}, {wuq_SInt32Class, 4}});
    void* s2 = MakeStruct("S2", 8, {{wuq_Float64Class, 0}});
    void* s3 = MakeStruct("S3", 4, {{wuq_SInt32Class, 0}});
    void* e1 = wuq_NewClassStruct("E1", 0, 0);
    void* e2 = wuq_NewClassStruct("E2", 0, 0);
    wuq_Obj_r* n = NewLenObj();
    wuq_Obj_r* m = NewLenObj();
    void* vla_n1 = wuq_NewClassVLA(wuq_SInt32Class, n);
    void* vla_n2 = wuq_NewClassVLA(wuq_SInt32Class, n);
    void* vla_m = wuq_NewClassVLA(wuq_SInt32Class, m);
    void* vla_n_u = wuq_NewClassVLA(wuq_UInt32Class, n);
    void* vla_n_f = wuq_NewClassVLA(wuq_Float32Class, n);
    void* int3 = wuq_NewClassArray(wuq_SInt32Class, 3);
    void* uint3 = wuq_NewClassArray(wuq_UInt32Class, 3);
    void* float3 = wuq_NewClassArray(wuq_Float32Class, 3);
    void* int3_copy = wuq_NewKnownLengthArrayClassUnsafe(wuq_SInt32Class, 3);
    void* int4 = wuq_NewClassArray(wuq_SInt32Class, 4);
    void* short6 = wuq_NewClassArray(wuq_SInt16Class, 6);
    void* int_u = wuq_GetArrayClass(wuq_SInt32Class);
    void* int_u2 = wuq_NewUnknownLengthArrayClassUnsafe(wuq_SInt32Class);
    void* float_u = wuq_GetArrayClass(wuq_Float32Class);
    void* int0 = wuq_NewClassArray(wuq_SInt32Class, 0);
    void* int3_of_vla = wuq_NewClassArray(vla_n1, 3);
    void* int3_of_vla2 = wuq_NewClassArray(vla_n2, 3);
    void* int4_of_vla = wuq_NewClassArray(vla_n1, 4);
    void* ptr_int = wuq_GetPointerClass(wuq_SInt32Class);
    void* ptr_int2 = wuq_NewPointerClass(wuq_SInt32Class);
    void* ptr_uint = wuq_GetPointerClass(wuq_UInt32Class);
    void* ptr_float = wuq_GetPointerClass(wuq_Float32Class);
    void* ptr_s1 = wuq_GetPointerClass(s1);
    void* ptr_s2 = wuq_GetPointerClass(s2);
    void* pp_int = wuq_GetPointerClass(ptr_int);
    void* pp_int2 = wuq_GetPointerClass(ptr_int2);

    auto func = [](void* ret, wuq_FuncType_r kind, std::initializer_list<void*> params) {
        void* f = wuq_NewClassFunc(ret, kind);
        void* after = nullptr;
        for (void* p : params)
            after = wuq_NewParam(f, p, after);
        return f;
    };
    void* f_ii = func(wuq_SInt32Class, WUQ_FUNC_SIMPLE, {wuq_SInt32Class});
    void* f_ii2 = func(wuq_SInt32Class, WUQ_FUNC_SIMPLE, {wuq_SInt32Class});
    void* f_ii_va = func(wuq_SInt32Class, WUQ_FUNC_VARARG, {wuq_SInt32Class});
    void* f_iu = func(wuq_SInt32Class, WUQ_FUNC_SIMPLE, {wuq_UInt32Class});
    void* f_if = func(wuq_SInt32Class, WUQ_FUNC_SIMPLE, {wuq_Float32Class});
    void* f_ui = func(wuq_UInt32Class, WUQ_FUNC_SIMPLE, {wuq_SInt32Class});
    void* f_iii = func(wuq_SInt32Class, WUQ_FUNC_SIMPLE, {wuq_SInt32Class, wuq_SInt32Class});
    void* f_v = func(wuq_VoidClass, WUQ_FUNC_SIMPLE, {});
    void* f_v_kr = func(wuq_VoidClass, WUQ_FUNC_KR, {});
    void* f_is1 = func(wuq_SInt32Class, WUQ_FUNC_SIMPLE, {s1});
    void* f_is2 = func(wuq_SInt32Class, WUQ_FUNC_SIMPLE, {s2});

    struct {
        const char* what;
        void* a;
        void* b;
        unsigned eq1, eq2, eq3;
    } cases[] = {
        {"same handle", s1, s1, 1, 1, 1},
        {"void, void", wuq_VoidClass, wuq_VoidClass, 1, 1, 1},
        {"void, bool", wuq_VoidClass, wuq_BoolClass, 0, 0, 0},
        {"int32, float32", wuq_SInt32Class, wuq_Float32Class, 1, 0, 0},
        {"int32, uint32", wuq_SInt32Class, wuq_UInt32Class, 1, 1, 0},
        {"int32, int64", wuq_SInt32Class, wuq_SInt64Class, 0, 0, 0},
        {"float64, float80", wuq_Float64Class, wuq_Float80Class, 0, 0, 0},
#ifdef VYQ_FRIMO32
        {"int32, pointer", wuq_SInt32Class, ptr_int, 1, 0, 0},
        {"int64, pointer", wuq_SInt64Class, ptr_int, 0, 0, 0},
#else
        {"int64, pointer", wuq_SInt64Class, ptr_int, 1, 0, 0},
#endif
        {"structs of one size", s1, s2, 1, 1, 0},
        {"structs of two sizes", s1, s3, 0, 0, 0},
        {"struct, int64", s1, wuq_SInt64Class, 1, 0, 0},
        {"empty structs", e1, e2, 1, 1, 0},
        {"pointers to int, float", ptr_int, ptr_float, 1, 1, 0},
        {"pointers to int, uint", ptr_int, ptr_uint, 1, 1, 0},
        {"two pointers to int", ptr_int, ptr_int2, 1, 1, 1},
        {"pointers to two structs", ptr_s1, ptr_s2, 1, 1, 0},
        {"pointers to pointers to int", pp_int, pp_int2, 1, 1, 1},
        {"int[3], unsafe int[3]", int3, int3_copy, 1, 1, 1},
        {"int[3], uint[3]", int3, uint3, 1, 1, 0},
        {"int[3], float[3]", int3, float3, 1, 0, 0},
        {"int[3], int[4]", int3, int4, 0, 0, 0},
        {"int[3], short[6]", int3, short6, 1, 0, 0},
        {"int[], unsafe int[]", int_u, int_u2, 1, 1, 1},
        {"int[], float[]", int_u, float_u, 1, 0, 0},
        {"int[], int[0]", int_u, int0, 1, 0, 0},
        {"int[], int[3]", int_u, int3, 0, 0, 0},
        {"int[n], int[n]", vla_n1, vla_n2, 1, 1, 1},
        {"int[n], int[m]", vla_n1, vla_m, 0, 0, 0},
        {"int[n], uint[n]", vla_n1, vla_n_u, 1, 1, 0},
        {"int[n], float[n]", vla_n1, vla_n_f, 1, 0, 0},
        {"int[n], int[]", vla_n1, int_u, 1, 0, 0},
        {"int[n], int[0]", vla_n1, int0, 1, 0, 0},
        {"int[3][n], int[3][n]", int3_of_vla, int3_of_vla2, 1, 1, 1},
        {"int[3][n], int[4][n]", int3_of_vla, int4_of_vla, 0, 0, 0},
        {"int[3][n], int[n]", int3_of_vla, vla_n1, 0, 0, 0},
        {"int(int) twice", f_ii, f_ii2, 1, 1, 1},
        {"simple, vararg", f_ii, f_ii_va, 1, 0, 0},
        {"void(), void() K&R", f_v, f_v_kr, 1, 0, 0},
        {"int(int), int(uint)", f_ii, f_iu, 1, 1, 0},
        {"int(int), int(float)", f_ii, f_if, 1, 0, 0},
        {"int(int), uint(int)", f_ii, f_ui, 1, 1, 0},
        {"one, two parameters", f_ii, f_iii, 1, 0, 0},
        {"int(S1), int(S2)", f_is1, f_is2, 1, 1, 0},
        {"function, pointer", f_v, ptr_int, 0, 0, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(wuq_IsClassesEQ1(c.a, c.b), c.eq1);
        EXPECT_EQ(wuq_IsClassesEQ2(c.a, c.b), c.eq2);
        EXPECT_EQ(wuq_IsClassesEQ3(c.a, c.b), c.eq3);
        // Every level is symmetric.
        EXPECT_EQ(wuq_IsClassesEQ1(c.b, c.a), c.eq1);
        EXPECT_EQ(wuq_IsClassesEQ2(c.b, c.a), c.eq2);
        EXPECT_EQ(wuq_IsClassesEQ3(c.b, c.a), c.eq3);
    }
}

TEST_F(WuqStructDeathTest, InvalidKindsInEqualityAreInternalErrors)
{
    void* bad = wuq_NewPointerClass(wuq_SInt32Class);
    void* bad2 = wuq_NewPointerClass(wuq_SInt32Class);
    SetKind(bad, WUQ_CLASS_UNUSED);
    SetKind(bad2, WUQ_CLASS_UNUSED);
    EXPECT_EQ(wuq_IsClassesEQ2(bad, bad), 1u); // identity is decided first
    EXPECT_EQ(wuq_IsClassesEQ2(bad, wuq_SInt32Class), 0u);
    EXPECT_INTERNAL_ERROR(wuq_IsClassesEQ2(bad, bad2), "class comparison of an unknown kind");
    EXPECT_INTERNAL_ERROR(wuq_IsClassesEQ3(bad, bad2), "class comparison of an unknown kind");
    SetKind(bad, 12);
    SetKind(bad2, 12);
    EXPECT_INTERNAL_ERROR(wuq_IsClassesEQ3(bad, bad2), "class comparison of an unknown kind");
    EXPECT_INTERNAL_ERROR(wuq_IsClassContainsVector(wuq_VoidClass),
                          "vector search in a class without data");
    EXPECT_INTERNAL_ERROR(wuq_IsClassContainsVector(wuq_VoidFuncClass),
                          "vector search in a class without data");
    EXPECT_INTERNAL_ERROR(wuq_IsClassContainsArrayWithBug91538(wuq_VoidClass),
                          "array search in a class without data");
}

// ---- Nested aggregates -------------------------------------------------------------------------

TEST_F(WuqStructTest, VectorsAndArraysWhoseSizeIsTheirAlignment)
{
    void* vec = MakeStruct(nullptr, 16, {{wuq_NewClassArray(wuq_Float32Class, 4), 0}});
    wuq_SetClassVector(vec, 1);
    void* holds_vec = MakeStruct("HV", 32, {{wuq_SInt32Class, 0}, {vec, 16}});
    void* vec_arr = wuq_NewClassArray(wuq_NewClassArray(vec, 2), 3);
    void* char4 = wuq_NewClassArray(wuq_SInt8Class, 4);
    void* char4_al4 = wuq_NewKnownLengthArrayClassUnsafe(wuq_SInt8Class, 4);
    wuq_SetClassAlign(char4_al4, 4);
    void* holds_char4_al4 = MakeStruct("C4", 8, {{wuq_SInt32Class, 0}, {char4_al4, 4}});
    void* holds_char4 = MakeStruct("C", 8, {{wuq_SInt32Class, 0}, {char4, 4}});
    void* int1 = wuq_NewClassArray(wuq_SInt32Class, 1); // 4 bytes, alignment 4
    void* int1x3 = wuq_NewClassArray(int1, 3);          // the last level decides
    void* nested = MakeStruct("N", 16, {{holds_char4, 0}, {holds_char4_al4, 8}});
    struct {
        const char* what;
        void* cls;
        unsigned vector, bug;
    } cases[] = {
        {"int", wuq_SInt32Class, 0, 0},
        {"bool", wuq_BoolClass, 0, 0},
        {"float80", wuq_Float80Class, 0, 0},
        {"pointer", wuq_VoidPtrClass, 0, 0},
        {"vector", vec, 1, 0},
        {"struct holding a vector", holds_vec, 1, 0},
        {"array of arrays of vectors", vec_arr, 1, 0},
        {"char[4]", char4, 0, 0},
        {"char[4] aligned to 4", char4_al4, 0, 1},
        {"struct holding char[4] aligned to 4", holds_char4_al4, 0, 1},
        {"struct holding char[4]", holds_char4, 0, 0},
        {"int[1]", int1, 0, 1},
        {"int[3][1]", int1x3, 0, 1},
        {"nested structs", nested, 0, 1},
        {"empty struct", wuq_NewClassStruct("E", 0, 0), 0, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(wuq_IsClassContainsVector(c.cls), c.vector);
        EXPECT_EQ(wuq_IsClassContainsArrayWithBug91538(c.cls), c.bug);
    }
    EXPECT_TRUE(wuq_IsClassVector(vec));
    wuq_SetClassVector(vec, 0);
    EXPECT_FALSE(wuq_IsClassVector(vec));
    EXPECT_EQ(wuq_GetClassName(vec), WUQ_CLASS_STRUCT);
}

// ---- Decompositions ----------------------------------------------------------------------------

// S { int a; T t; } and T { char c; short d; }, laid out as on the target.
class WuqDecompTest : public WuqStructTest {
protected:
    void SetUp() override
    {
        WuqStructTest::SetUp();
        std::vector<void*> tf, sf, uf;
        t = MakeStruct("T", 4, {{wuq_SInt8Class, 0}, {wuq_SInt16Class, 2}}, &tf);
        c = tf[0];
        d = tf[1];
        s = MakeStruct("S", 8, {{wuq_SInt32Class, 0}, {t, 4}}, &sf);
        a = sf[0];
        tt = sf[1];
        // U { long x; S s; unsigned bf : 5 (bit 3 of the word at 24); }
        u = wuq_NewClassStruct("U", 0, 32);
        x = wuq_NewField("x", u, wuq_SInt64Class, 0);
        us = wuq_NewField("s", u, s, 8);
        bf = wuq_NewBitField("bf", u, wuq_UInt32Class, 24, 5, 3);
        void* body[3] = {x, us, bf};
        wuq_SetClassStructBody(u, body, 3);
    }
    void *t, *c, *d, *s, *a, *tt, *u, *x, *us, *bf;
};

TEST_F(WuqDecompTest, OneFieldPathsLiveInTheField)
{
    size_t live = wuq_ContextInfo.decomp_pool->live;
    void* p = wuq_NewStrDecomp1(d);
    EXPECT_EQ(wuq_NewStrDecomp1(d), p);
    EXPECT_EQ(wuq_NewStrDecomp(nullptr, d), p);
    EXPECT_EQ(wuq_ContextInfo.decomp_pool->live, live + 1);
    EXPECT_EQ(wuq_GetStrDecompNext(p), nullptr);
    EXPECT_EQ(wuq_GetStrDecompField(p), d);
    EXPECT_EQ(wuq_GetStrDecompLastField(p), d);
    EXPECT_EQ(wuq_GetStrDecompUpClass(p), t);
    EXPECT_EQ(wuq_GetStrDecompOffset(p), 2);
    EXPECT_EQ(wuq_GetStrDecompBitOffset(p), 16);
    EXPECT_EQ(wuq_GetStrDecompSize(p), 2u);
    EXPECT_EQ(wuq_GetStrDecompNumStep(p), 1u);
    EXPECT_EQ(wuq_GetStrDecompTotalNumber(p), -2);
    EXPECT_FALSE(wuq_IsStrDecompBitField(p));
    wuq_SetStrDecompTotalNumber(p, 41);
    EXPECT_EQ(wuq_GetStrDecompTotalNumber(wuq_NewStrDecomp1(d)), 41);
}

TEST_F(WuqDecompTest, LongerPathsAreSharedHoweverTheyAreBuilt)
{
    void* td = wuq_NewStrDecomp(wuq_NewStrDecomp1(d), tt);
    EXPECT_EQ(wuq_GetStrDecompField(td), tt);
    EXPECT_EQ(wuq_GetStrDecompLastField(td), d);
    EXPECT_EQ(wuq_GetStrDecompNext(td), wuq_NewStrDecomp1(d));
    EXPECT_EQ(wuq_GetStrDecompNumStep(td), 2u);
    EXPECT_EQ(wuq_GetStrDecompOffset(td), 4 + 2);
    EXPECT_EQ(wuq_GetStrDecompUpClass(td), s);
    EXPECT_EQ(wuq_GetStrDecompSize(td), 2u);
    EXPECT_EQ(wuq_GetStrDecompTotalNumber(td), -2);

    EXPECT_EQ(wuq_NewStrDecomp(wuq_NewStrDecomp1(d), tt), td);
    EXPECT_EQ(wuq_ExtendDecomp(wuq_NewStrDecomp1(tt), d), td);
    EXPECT_TRUE(wuq_IsDecompsMayBeCombined(wuq_NewStrDecomp1(tt), wuq_NewStrDecomp1(d)));
    EXPECT_EQ(wuq_CombineStrDecomps(wuq_NewStrDecomp1(tt), wuq_NewStrDecomp1(d)), td);
    EXPECT_NE(wuq_NewStrDecomp(wuq_NewStrDecomp1(c), tt), td);

    // Three levels: u.s.t.d, built four ways.
    void* std_ = wuq_NewStrDecomp(td, us);
    EXPECT_EQ(wuq_GetStrDecompNumStep(std_), 3u);
    EXPECT_EQ(wuq_GetStrDecompOffset(std_), 8 + 4 + 2);
    EXPECT_EQ(wuq_GetStrDecompUpClass(std_), u);
    EXPECT_EQ(wuq_GetStrDecompLastField(std_), d);
    EXPECT_EQ(wuq_GetStrDecompNext(std_), td);
    void* s_t = wuq_NewStrDecomp(wuq_NewStrDecomp1(tt), us);
    EXPECT_EQ(wuq_ExtendDecomp(s_t, d), std_);
    EXPECT_EQ(wuq_CombineStrDecomps(s_t, wuq_NewStrDecomp1(d)), std_);
    EXPECT_EQ(wuq_CombineStrDecomps(wuq_NewStrDecomp1(us), td), std_);
    // Every intermediate path was shared on the way.
    EXPECT_EQ(wuq_GetStrDecompNext(wuq_ExtendDecomp(s_t, c)),
              wuq_NewStrDecomp(wuq_NewStrDecomp1(c), tt));

    EXPECT_TRUE(wuq_IsDecompsMayBeCombined(s_t, wuq_NewStrDecomp1(c)));
    EXPECT_FALSE(wuq_IsDecompsMayBeCombined(s_t, wuq_NewStrDecomp1(a)));
    EXPECT_FALSE(wuq_IsDecompsMayBeCombined(wuq_NewStrDecomp1(x), wuq_NewStrDecomp1(a)));
    EXPECT_TRUE(wuq_IsDecompsMayBeCombined(wuq_NewStrDecomp1(us), wuq_NewStrDecomp1(a)));
}

TEST_F(WuqDecompTest, BitFieldPaths)
{
    void* p = wuq_NewStrDecomp1(bf);
    EXPECT_TRUE(wuq_IsStrDecompBitField(p));
    EXPECT_EQ(wuq_GetStrDecompOffset(p), 24);
    EXPECT_EQ(wuq_GetStrDecompBitFieldOffset(p), 3u);
    EXPECT_EQ(wuq_GetStrDecompBitFieldSize(p), 5u);
    EXPECT_EQ(wuq_GetStrDecompBitFieldFullOffset(p), 24 * 8 + 3);
    EXPECT_EQ(wuq_GetStrDecompSize(p), 4u);

    // The same bit-field reached through an outer structure.
    void* w = wuq_NewClassStruct("W", 0, 48);
    void* wu = wuq_NewField("u", w, u, 16);
    wuq_SetClassStructBody(w, &wu, 1);
    void* q = wuq_ExtendDecomp(wuq_NewStrDecomp1(wu), bf);
    EXPECT_TRUE(wuq_IsStrDecompBitField(q));
    EXPECT_EQ(wuq_GetStrDecompOffset(q), 40);
    EXPECT_EQ(wuq_GetStrDecompBitFieldFullOffset(q), 40 * 8 + 3);
    EXPECT_EQ(wuq_GetStrDecompNext(q), p);
}

TEST_F(WuqStructTest, FieldAlignmentInsideAnAlignedObject)
{
    struct {
        uint32_t align, offset, expect;
    } cases[] = {{8, 12, 4}, {8, 0, 8}, {1, 6, 1},    {16, 24, 8},
                 {4, 3, 1},  {2, 2, 2}, {64, 64, 64}, {0x80000000u, 0, 0x80000000u}};
    for (auto& c : cases)
        EXPECT_EQ(wuq_CalcStructFieldAlign(c.align, c.offset), c.expect)
            << c.align << ", " << c.offset;
}

TEST_F(WuqStructDeathTest, ZeroAlignmentIsAnInternalError)
{
    EXPECT_INTERNAL_ERROR(wuq_CalcStructFieldAlign(0, 0), "field alignment of zero");
    EXPECT_INTERNAL_ERROR(wuq_CalcStructFieldAlign(0, 12), "field alignment of zero");
}

} // namespace
