// Context-argument tests, address starts, string literal objects, unused automatic objects,
// inline-assembly pointer operands and operation order.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "wuq/tests/wuq_oper_fixture.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_const.h"
#include "wuq/wuq_objname.h"
#include "wuq/wuq_operutil.h"

namespace {

class WuqOperUtilTest : public WuqOperTest {
protected:
    wuq_Obj_r* Global(const char* name, void* cls, uint32_t marks = 0)
    {
        wuq_Obj_r* o = (wuq_Obj_r*)wuq_NewStaticObj(name, cls, module, WUQ_SCOPE_GLOBAL, 0);
        o->marks_a |= marks;
        return o;
    }
    wuq_Oper_r* Val(void* cls)
    {
        wuq_Oper_r* o = Op(WUQ_OPER_CONST, wuq_MakeConstIntHost(cls, 1));
        o->cls = cls;
        return o;
    }
};

// ---- Context arguments -------------------------------------------------------------------------

TEST_F(WuqOperUtilTest, ReadsAndWritesByClassAndQualifiers)
{
    void* arr = wuq_NewClassArray(wuq_SInt32Class, 4);
    wuq_Obj_r* plain = Global("p", wuq_SInt32Class);
    wuq_Obj_r* vol = Global("v", wuq_SInt32Class, WUQ_OBJA_VOLATILE);
    wuq_Obj_r* gconst = Global("c", wuq_SInt32Class, WUQ_OBJA_CONST);
    wuq_Obj_r* aconst = (wuq_Obj_r*)wuq_NewUserAutoObj("ac", wuq_SInt32Class, proc);
    aconst->marks_a |= WUQ_OBJA_CONST;
    wuq_Obj_r* array = Global("a", arr);
    wuq_Oper_r* addr = Op(WUQ_OPER_OBJ_PTR, plain);

    auto Read = [&](void* cls, bool is_volatile) {
        wuq_Oper_r* o = Op(WUQ_OPER_READ, addr);
        o->cls = cls;
        if (is_volatile) o->flags |= WUQ_OPER_FLAG_VOLATILE;
        return o;
    };
    auto Write = [&](void* cls, bool is_volatile) {
        wuq_Oper_r* o = Op(WUQ_OPER_WRITE, addr, Val(cls));
        if (is_volatile) o->flags |= WUQ_OPER_FLAG_VOLATILE;
        return o;
    };
    struct {
        const char* what;
        void* obj;
        wuq_Oper_r* oper;
        unsigned loose, strict, ext;
    } cases[] = {
        {"read of its class", plain, Read(wuq_SInt32Class, false), 1, 1, 1},
        {"read of another size", plain, Read(wuq_SInt64Class, false), 0, 0, 1},
        {"volatile read of a plain object", plain, Read(wuq_SInt32Class, true), 0, 0, 0},
        {"volatile read of a volatile object", vol, Read(wuq_SInt32Class, true), 1, 1, 1},
        {"write of a volatile access, plain object", plain, Write(wuq_SInt32Class, true), 0, 0, 0},
        {"write to a global const", gconst, Write(wuq_SInt32Class, false), 0, 0, 0},
        {"write to an automatic const", aconst, Write(wuq_SInt32Class, false), 1, 1, 1},
        {"read of a const", gconst, Read(wuq_SInt32Class, false), 1, 1, 1},
        {"array read as its element", array, Read(wuq_SInt32Class, false), 0, 0, 1},
        {"OBJ_PTR of the object", plain, addr, 1, 1, 1},
        {"OBJ_PTR of another", vol, addr, 0, 0, 1},
        {"a name with no test", plain,
         Op(WUQ_OPER_ADD_I, Val(wuq_SInt32Class), Val(wuq_SInt32Class)), 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(wuq_IsObjCanBeUsedAsContextArg(c.obj, c.oper), c.loose);
        EXPECT_EQ(wuq_IsObjStrictlyCanBeUsedAsContextArg(c.obj, c.oper), c.strict);
        EXPECT_EQ(wuq_IsObjCanBeUsedAsContextArgExt(c.obj, c.oper), c.ext);
    }
}

TEST_F(WuqOperUtilTest, CallsNeedAProcedureOfAFittingReturn)
{
    wuq_FuncType_r kind{};
    void* f_int = wuq_NewClassFunc(wuq_SInt32Class, kind);
    void* f_uint = wuq_NewClassFunc(wuq_UInt32Class, kind);
    void* f_void = wuq_NewClassFunc(wuq_VoidClass, kind);
    wuq_Obj_r* p_int = NewModuleObj(module, "fi", true);
    p_int->cls = f_int;
    wuq_Obj_r* p_uint = NewModuleObj(module, "fu", true);
    p_uint->cls = f_uint;
    wuq_Obj_r* p_void = NewModuleObj(module, "fv", true);
    p_void->cls = f_void;
    wuq_Obj_r* data = Global("d", wuq_SInt32Class);
    wuq_Oper_r* fp = Op(WUQ_OPER_OBJ_PTR, p_int);
    wuq_Oper_r* with_value = Op(WUQ_OPER_CALL, fp);
    with_value->cls = wuq_SInt32Class;
    wuq_Oper_r* without = Op(WUQ_OPER_CALL, fp);
    struct {
        const char* what;
        void* obj;
        wuq_Oper_r* call;
        unsigned loose, strict;
    } cases[] = {
        {"same return", p_int, with_value, 1, 1},
        {"same size, other signedness", p_uint, with_value, 1, 0},
        {"void procedure for a value", p_void, with_value, 0, 0},
        {"no value wanted", p_void, without, 1, 1},
        {"not a procedure", data, without, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(wuq_IsObjCanBeUsedAsContextArg(c.obj, c.call), c.loose);
        EXPECT_EQ(wuq_IsObjStrictlyCanBeUsedAsContextArg(c.obj, c.call), c.strict);
    }
}

TEST_F(WuqOperUtilTest, ArrayDecompositionsStepDownTogether)
{
    void* row = wuq_NewClassArray(wuq_SInt32Class, 4);
    void* matrix = wuq_NewClassArray(row, 3);
    wuq_Obj_r* m = Global("m", matrix);
    wuq_Obj_r* v = Global("v", row);
    wuq_Obj_r* s = Global("s", wuq_SInt32Class);
    wuq_Oper_r* base = Op(WUQ_OPER_OBJ_PTR, m);
    wuq_Oper_r* i = Val(wuq_SInt64Class);
    wuq_Oper_r* one = ListOp(WUQ_OPER_N2ND, base, false, {i});
    one->arg3 = matrix;
    wuq_Oper_r* two = ListOp(WUQ_OPER_N2ND, base, false, {i, i});
    two->arg3 = matrix;
    struct {
        const char* what;
        void* obj;
        wuq_Oper_r* oper;
        unsigned loose, strict;
    } cases[] = {
        {"matrix, one index", m, one, 1, 1},
        {"matrix, two indices", m, two, 1, 1},
        {"row for a matrix, one index", v, one, 0, 0},
        {"row for a matrix, two indices: steps into a non-array", v, two, 0, 0},
        {"not an array", s, one, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(wuq_IsObjCanBeUsedAsContextArg(c.obj, c.oper), c.loose);
        EXPECT_EQ(wuq_IsObjStrictlyCanBeUsedAsContextArg(c.obj, c.oper), c.strict);
    }
}

// ---- Address starts ----------------------------------------------------------------------------

TEST_F(WuqOperUtilTest, FindArrDecompReadObj)
{
    wuq_Obj_r* g = Global("g", wuq_NewClassArray(wuq_SInt32Class, 8));
    wuq_Obj_r* virt = (wuq_Obj_r*)wuq_NewVirtObj(wuq_BytePtrClass, proc);
    wuq_Oper_r* caddr = Op(WUQ_OPER_CONST, wuq_MakeConstAddrObj(g, wuq_BytePtrClass));
    wuq_Oper_r* marked = Op(WUQ_OPER_READ, virt, nullptr, nullptr, true);
    marked->flags |= 1u << 15;
    wuq_Oper_r* unmarked = Op(WUQ_OPER_READ, virt, nullptr, nullptr, true);
    wuq_Oper_r* k = Val(wuq_SInt64Class);
    wuq_Oper_r* n2nd_obj = ListOp(WUQ_OPER_N2ND, g, true, {k});
    wuq_Oper_r* n2nd_op = ListOp(WUQ_OPER_N2ND, caddr, false, {k});
    struct {
        const char* what;
        wuq_Oper_r* oper;
        void* want;
    } cases[] = {
        {"address constant", caddr, g},
        {"through ADD_P and P2P", Op(WUQ_OPER_P2P, Op(WUQ_OPER_ADD_P, caddr, k)), g},
        {"through SUB_P", Op(WUQ_OPER_SUB_P, caddr, k), g},
        {"marked read of a virtual", Op(WUQ_OPER_ADD_P, marked, k), virt},
        {"unmarked read", unmarked, nullptr},
        {"N2ND on an object", n2nd_obj, nullptr},
        {"N2ND on an operation", n2nd_op, g},
        {"OBJ_PTR", Op(WUQ_OPER_OBJ_PTR, g), nullptr},
        {"integer constant", k, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(wuq_FindArrDecompReadObj(c.oper), c.want);
    }
}

// ---- Unused automatic objects ------------------------------------------------------------------

TEST_F(WuqOperUtilTest, RemoveRedundantProcObjsKeepsUsedOnes)
{
    wuq_Obj_r* read = (wuq_Obj_r*)wuq_NewUserAutoObj("r", wuq_SInt32Class, proc);
    read->marks_d |= WUQ_OBJD_READ;
    wuq_Obj_r* unused = (wuq_Obj_r*)wuq_NewUserAutoObj("u", wuq_SInt32Class, proc);
    wuq_Obj_r* addr = (wuq_Obj_r*)wuq_NewUserAutoObj("a", wuq_SInt32Class, proc);
    addr->marks_d |= WUQ_OBJD_ADDR_TAKEN;
    wuq_Obj_r* v_unused = (wuq_Obj_r*)wuq_NewVirtObj(wuq_SInt32Class, proc);
    wuq_Obj_r* v_written = (wuq_Obj_r*)wuq_NewVirtObj(wuq_SInt32Class, proc);
    v_written->marks_d |= WUQ_OBJD_WRITTEN;
    wuq_Obj_r* param = (wuq_Obj_r*)wuq_NewParamObj("p", wuq_SInt32Class, proc);
    (void)unused;
    (void)v_unused;

    wuq_RemoveRedundantProcObjs(proc);

    auto Chain = [](void* first) {
        std::vector<void*> r;
        for (void* o = first; o != nullptr; o = ((wuq_Obj_r*)o)->next)
            r.push_back(o);
        return r;
    };
    // Parameters, user objects and virtual objects share one chain in that order.
    EXPECT_EQ(Chain(proc->first_param), (std::vector<void*>{param, read, addr, v_written}));
    EXPECT_EQ(proc->first_virt_obj, v_written);
}

// ---- String literals ---------------------------------------------------------------------------

TEST_F(WuqOperUtilTest, StringObjects)
{
    wuq_Obj_r* a = (wuq_Obj_r*)wuq_CreateStringObj(module, WUQ_SCOPE_MODULE, "hi", 2, 1);
    wuq_Obj_r* b = (wuq_Obj_r*)wuq_CreateStringObj(module, WUQ_SCOPE_MODULE, "hi", 2, 1);
    EXPECT_EQ(a, b);
    EXPECT_EQ(wuq_GetClassName(a->cls), WUQ_CLASS_ARRAY);
    EXPECT_EQ(wuq_GetArrayClassLength(a->cls), 3u);
    EXPECT_EQ(wuq_GetArrayClassElemClass(a->cls), wuq_SInt8Class);
    EXPECT_EQ((a->marks_a & WUQ_OBJA_DEF_MASK) >> WUQ_OBJA_DEF_SHIFT, 2u);
    EXPECT_TRUE(a->marks_a & WUQ_OBJA_CONST);
    EXPECT_TRUE(a->marks_a & WUQ_OBJA_STRING_LITERAL);
    ASSERT_NE(a->def.ref, nullptr);
    EXPECT_EQ(std::memcmp(wuq_GetConstStringData(a->def.ref), "hi", 3), 0);

    // Unshared: two objects whose names differ only in their counter; the text need not be
    // terminated where its length ends.
    const char buf[] = {'o', 'k', 'X'};
    wuq_Obj_r* c = (wuq_Obj_r*)wuq_CreateStringObj(module, WUQ_SCOPE_MODULE, buf, 2, 0);
    wuq_Obj_r* d = (wuq_Obj_r*)wuq_CreateStringObj(module, WUQ_SCOPE_MODULE, buf, 2, 0);
    EXPECT_NE(c, d);
    EXPECT_EQ(std::memcmp(wuq_GetConstStringData(c->def.ref), "ok", 3), 0);
    std::string nc = wuq_GetObjSymbolNameString(c), nd = wuq_GetObjSymbolNameString(d);
    EXPECT_EQ(nc.rfind(".LC.", 0), 0u);
    EXPECT_NE(nc, nd);
    size_t digits = nc.find_first_of("0123456789");
    EXPECT_EQ(nc.substr(0, digits), nd.substr(0, digits));

    // A literal with an inner NUL is never taken for its prefix.
    wuq_Obj_r* e = (wuq_Obj_r*)wuq_CreateStringObj(module, WUQ_SCOPE_MODULE, "hi\0x", 4, 1);
    EXPECT_NE(e, a);
    EXPECT_EQ(wuq_GetArrayClassLength(e->cls), 5u);

    wuq_Obj_r* plain = Global("g", wuq_SInt8Class);
    wuq_Oper_r* ptr = Op(WUQ_OPER_OBJ_PTR, a);
    struct {
        const char* what;
        wuq_Oper_r* oper;
        void* want;
    } cases[] = {
        {"OBJ_PTR", ptr, a},
        {"through P2P", Op(WUQ_OPER_P2P, Op(WUQ_OPER_P2P, ptr)), a},
        {"address constant", Op(WUQ_OPER_CONST, wuq_MakeConstAddrObj(a, wuq_BytePtrClass)), a},
        {"address constant at an offset",
         Op(WUQ_OPER_CONST, wuq_MakeConstAddr(wuq_BytePtrClass, WUQ_CONST_ADDR_OBJ, a,
                                              wuq_MakeConstIntHost(wuq_PtrOffsetClass, 1))),
         nullptr},
        {"other object", Op(WUQ_OPER_OBJ_PTR, plain), nullptr},
        {"offset from it", Op(WUQ_OPER_ADD_P, ptr, Val(wuq_SInt64Class)), nullptr},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(wuq_GetStringObj(k.oper), k.want);
    }
}

// ---- Inline assembly ---------------------------------------------------------------------------

TEST_F(WuqOperUtilTest, AsmPointerOperands)
{
    wuq_Obj_r* asm_obj = Global("asm", wuq_VoidClass);
    wuq_SetObjAsmTextString(asm_obj, "op %0, %1, %2 ! x ! `=m`a`+r`b`r`c`=+m`d`");
    wuq_Oper_r* args[4] = {Val(wuq_SInt64Class), Val(wuq_SInt64Class), Val(wuq_SInt64Class),
                           Val(wuq_SInt64Class)};
    wuq_Oper_r* call = ListOp(WUQ_OPER_CALL, asm_obj, true, {args[0], args[1], args[2], args[3]});
    struct {
        const char* what;
        wuq_Oper_r* arg;
        unsigned read, written, escapes;
    } cases[] = {
        {"=m: written memory", args[0], 0, 1, 0},
        {"+r: read and written", args[1], 1, 1, 0},
        {"r: unknown use", args[2], 1, 1, 1},
        {"=+m: last mark wins", args[3], 1, 1, 0},
        {"not an argument: text after the mark", Val(wuq_SInt64Class), 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        unsigned r = 9, w = 9, e = 9;
        wuq_GetAsmPtrInfo(call, c.arg, &r, &w, &e);
        EXPECT_EQ(r, c.read);
        EXPECT_EQ(w, c.written);
        EXPECT_EQ(e, c.escapes);
    }

    // Too few constraints: nothing is known.
    wuq_Obj_r* short_asm = Global("asm2", wuq_VoidClass);
    wuq_SetObjAsmTextString(short_asm, "nop !`=m`");
    wuq_Oper_r* c2 = ListOp(WUQ_OPER_CALL, short_asm, true, {args[0], args[1]});
    unsigned r = 0, w = 0, e = 0;
    wuq_GetAsmPtrInfo(c2, args[1], &r, &w, &e);
    EXPECT_EQ(r + w + e, 3u);
}

// ---- Order -------------------------------------------------------------------------------------

TEST_F(WuqOperUtilTest, OperAboveOper)
{
    wuq_Oper_r* a = Val(wuq_SInt32Class);
    wuq_Oper_r* b = Op(WUQ_OPER_CONST, nullptr, nullptr, a);
    wuq_Oper_r* c = Op(WUQ_OPER_CONST, nullptr, nullptr, b);
    wuq_Oper_r* loose = Val(wuq_SInt32Class);
    EXPECT_EQ(wuq_IsOperAboveOper(a, c), 1u);
    EXPECT_EQ(wuq_IsOperAboveOper(a, b), 1u);
    EXPECT_EQ(wuq_IsOperAboveOper(c, a), 0u);
    EXPECT_EQ(wuq_IsOperAboveOper(a, a), 0u);
    EXPECT_EQ(wuq_IsOperAboveOper(a, loose), 0u);
}

} // namespace
