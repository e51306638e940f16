// Access attributes and context objects: what each kind of use gives an object, the refusals
// that keep an escaping address visible, and the module-wide rules.
#include <gtest/gtest.h>

#include <functional>

#include "ipa/ipo_dlt.h"
#include "ipa/ipo_obj.h"
#include "support/scr.h"
#include "wuq/tests/wuq_oper_fixture.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_const.h"
#include "wuq/wuq_decomp.h"
#include "wuq/wuq_objname.h"
#include "wuq/wuq_operctor.h"
#include "wuq/wuq_struct.h"

namespace {

constexpr uint32_t A = WUQ_OBJD_ADDR_TAKEN;
constexpr uint32_t F = WUQ_OBJD_FAKE_ADDR;
constexpr uint32_t R = WUQ_OBJD_READ;
constexpr uint32_t W = WUQ_OBJD_WRITTEN;

class IpoObjTest : public WuqOperTest {
protected:
    void SetUp() override
    {
        WuqOperTest::SetUp();
        last = proc->start_oper;
    }
    void TearDown() override
    {
        ipo_SetObjAttrsWarningsMode(0);
        scr_SetBoolOption("whole_program", 0);
        WuqOperTest::TearDown();
    }

    static uint32_t Attrs(void* obj) { return wuq_AsObj(obj)->marks_d & (A | F | R | W); }

    void* Put(void* o) { return last = o; }
    void* Int(int64_t v)
    {
        return Put(wuq_MakeOperConst(wuq_MakeConstIntHost(wuq_SInt32Class, (uint64_t)v), last));
    }
    void* Elem(void* obj)
    {
        void* idx = Int(1);
        void* e = Put(wuq_MakeOperArrDecomp(obj, 1, nullptr, last));
        wuq_AddOperArrDecompIndex(e, nullptr, idx);
        return e;
    }
    void* ReadVia(void* addr) { return Put(wuq_MakeOperRead(addr, 0, last)); }
    void* Array(const char* name)
    {
        return wuq_NewUserAutoObj(name, wuq_NewClassArray(wuq_SInt32Class, 4), proc);
    }

    void Compute(unsigned fake_as_write = 0)
    {
        ipo_SetProcContextOpersObj(proc);
        ipo_SetProcObjsAccessAttrs(proc, fake_as_write);
    }

    void* last = nullptr;
};

struct AttrCase {
    const char* tag;
    std::function<void*()> build; // returns the object to check
    uint32_t normal;              // attributes in normal mode
    uint32_t warnings;            // and in warnings mode
};

TEST_F(IpoObjTest, AttributesByUse)
{
    const AttrCase cases[] = {
        {"element addresses feeding reads",
         [this]() {
             void* x = Array("x");
             ReadVia(Elem(x));
             ReadVia(Elem(x));
             return x;
         },
         R, R},
        {"an element address also passed to a call",
         [this]() {
             void* x = Array("x");
             void* e = Elem(x);
             ReadVia(e);
             wuq_Oper_r* call =
                 ListOp(WUQ_OPER_CALL, NewModuleObj(module, "g", true), true, {wuq_AsOper(e)});
             wuq_LinkOpers(last, call);
             Put(call);
             return x;
         },
         A | R | W, A | R | W},
        {"element address stored as a value",
         [this]() {
             void* x = Array("x");
             void* p = wuq_NewUserAutoObj("p", wuq_GetPointerClass(wuq_SInt32Class), proc);
             void* e = Elem(x);
             Put(wuq_MakeOperWrite(p, 1, e, last));
             return x;
         },
         A | R | W, A | R | W},
        {"element address with no use",
         [this]() {
             void* x = Array("x");
             Elem(x);
             return x;
         },
         A, A},
        {"element address through a pointer addition",
         [this]() {
             void* x = Array("x");
             void* e = Elem(x);
             void* add = Put(wuq_MakeOperAdd(e, Int(0), last));
             ReadVia(add);
             return x;
         },
         A | R | W, R},
        {"field address feeding a read",
         [this]() {
             void* st = wuq_NewClassStruct("S", 0, 8);
             void* f[] = {wuq_NewField("a", st, wuq_SInt32Class, 0),
                          wuq_NewField("b", st, wuq_SInt32Class, 4)};
             wuq_SetClassStructBody(st, f, 2);
             void* s = wuq_NewUserAutoObj("s", st, proc);
             void* addr = Put(wuq_MakeOperStrDecomp(s, 1, wuq_NewStrDecomp1(f[1]), last));
             ReadVia(addr);
             return s;
         },
         A | R | W, R},
        {"element address with a use outside the sequence",
         [this]() {
             void* x = Array("x");
             void* e = Elem(x);
             ReadVia(e);
             // An unlinked read: the walk never meets it, so the address must count as escaping.
             wuq_Oper_r* r = Op(WUQ_OPER_READ, e);
             r->cls = wuq_SInt32Class;
             return x;
         },
         A | R | W, A | R | W},
        {"plain address of the object",
         [this]() {
             void* x = wuq_NewUserAutoObj("x", wuq_SInt32Class, proc);
             ReadVia(Put(wuq_MakeOperObjPtr(x, last)));
             return x;
         },
         A | R | W, A | R | W},
        {"volatile read",
         [this]() {
             void* x = wuq_NewUserAutoObj("x", wuq_SInt32Class, proc);
             wuq_Oper_r* r = wuq_AsOper(Put(wuq_MakeOperRead(x, 1, last)));
             r->flags |= WUQ_OPER_FLAG_VOLATILE;
             return x;
         },
         R | W, R | W},
        {"length of a variable-length array read through its pointer",
         [this]() {
             void* n = wuq_NewUserAutoObj("n", wuq_SInt32Class, proc);
             void* vla = wuq_NewClassVLA(wuq_SInt32Class, n);
             void* p = wuq_NewUserAutoObj("p", wuq_GetPointerClass(vla), proc);
             Put(wuq_MakeOperRead(p, 1, last));
             return n;
         },
         R, R},
    };
    for (const AttrCase& c : cases) {
        for (unsigned mode = 0; mode < 2; mode++) {
            SCOPED_TRACE(testing::Message() << c.tag << ", warnings mode " << mode);
            TearDown();
            SetUp();
            void* x = c.build();
            ipo_SetObjAttrsWarningsMode(mode);
            Compute();
            ipo_SetObjAttrsWarningsMode(0);
            EXPECT_EQ(Attrs(x), mode ? c.warnings : c.normal);
        }
    }
}

TEST_F(IpoObjTest, ClearedContextRefusesAndWarningsProtocolEndsConservative)
{
    void* st = wuq_NewClassStruct("S", 0, 8);
    void* f[] = {wuq_NewField("a", st, wuq_SInt32Class, 0)};
    wuq_SetClassStructBody(st, f, 1);
    void* s = wuq_NewUserAutoObj("s", st, proc);
    ReadVia(Put(wuq_MakeOperStrDecomp(s, 1, wuq_NewStrDecomp1(f[0]), last)));
    void* x = Array("x");
    ReadVia(Elem(x));

    ipo_SetObjAttrsWarningsMode(1);
    Compute();
    ipo_SetObjAttrsWarningsMode(0);
    EXPECT_EQ(Attrs(s), R);
    EXPECT_EQ(Attrs(x), R);
    ipo_ClearProcContextOpersObj(proc);
    ipo_SetProcObjsAccessAttrs(proc, 0);
    EXPECT_EQ(Attrs(s), A | R | W);
    EXPECT_EQ(Attrs(x), A | R | W);
}

TEST_F(IpoObjTest, FakeAddressCountsAsWriteOnlyWhenAsked)
{
    const struct {
        bool named_register;
        unsigned fake_as_write;
        uint32_t expect;
    } cases[] = {
        {false, 1, W | F},
        {false, 0, A | R | W | F},
        {true, 0, W | F},
        {true, 1, W | F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.named_register << c.fake_as_write);
        TearDown();
        SetUp();
        void* x = wuq_NewUserAutoObj("x", wuq_SInt32Class, proc);
        if (c.named_register) wuq_SetObjAsmKind(x, WUQ_ASM_NAMED_REGISTER);
        Put(wuq_MakeOperObjPtrFake(x, last));
        Compute(c.fake_as_write);
        EXPECT_EQ(Attrs(x), c.expect);
    }
}

TEST_F(IpoObjTest, ScalarContextOnlyForAccessesInside)
{
    void* x = wuq_NewUserAutoObj("x", wuq_SInt32Class, proc);
    void* inside = ReadVia(Put(wuq_MakeOperObjPtr(x, last)));
    void* wide_ptr = Put(wuq_MakeOperConv(Put(wuq_MakeOperObjPtr(x, last)),
                                          wuq_GetPointerClass(wuq_SInt64Class), last));
    void* wider = ReadVia(wide_ptr);
    void* below = ReadVia(Put(wuq_MakeOperSub(Put(wuq_MakeOperObjPtr(x, last)), Int(1), last)));
    void* y = wuq_NewUserAutoObj("y", wuq_SInt32Class, proc);
    void* unknown_idx = Put(wuq_MakeOperRead(y, 1, last));
    void* unknown =
        ReadVia(Put(wuq_MakeOperAdd(Put(wuq_MakeOperObjPtr(x, last)), unknown_idx, last)));
    void* on_obj = Put(wuq_MakeOperRead(x, 1, last));
    ipo_SetProcContextOpersObj(proc);
    EXPECT_EQ(ipo_GetOperContextObj(inside), x);
    EXPECT_EQ(ipo_GetOperContextOffset(inside), 0);
    EXPECT_EQ(ipo_GetOperContextObj(wider), nullptr);
    EXPECT_EQ(ipo_GetOperContextObj(below), nullptr);
    EXPECT_EQ(ipo_GetOperContextOffset(below), -4);
    EXPECT_EQ(ipo_GetOperContextObj(unknown), nullptr);
    EXPECT_EQ(ipo_GetOperContextOffset(unknown), -1);
    EXPECT_EQ(ipo_GetOperContextObj(on_obj), x);
    ipo_ClearProcContextOpersObj(proc);
    EXPECT_EQ(ipo_GetOperContextObj(on_obj), nullptr);
    EXPECT_EQ(ipo_GetOperContextOffset(on_obj), -1);
}

TEST_F(IpoObjTest, ModuleRulesForGlobalsAndInitialisers)
{
    auto global = [&](const char* name, wuq_ScopeType_t scope) {
        wuq_Obj_r* o = NewModuleObj(module, name, false);
        o->cls = wuq_SInt32Class;
        o->marks_a = (o->marks_a & ~WUQ_OBJA_SCOPE_MASK) | (scope << WUQ_OBJA_SCOPE_SHIFT);
        return o;
    };
    wuq_Obj_r* ext = global("ext", WUQ_SCOPE_GLOBAL);
    wuq_Obj_r* stat = global("stat", WUQ_SCOPE_MODULE);
    wuq_Obj_r* reg = global("reg", WUQ_SCOPE_GLOBAL);
    wuq_SetObjAsmKind(reg, WUQ_ASM_NAMED_REGISTER);
    wuq_Obj_r* comdat = global("comdat", WUQ_SCOPE_GLOBAL);
    comdat->marks_b |= WUQ_OBJB_COMDAT;
    wuq_Obj_r* named = global("named", WUQ_SCOPE_MODULE);
    wuq_Obj_r* table = global("table", WUQ_SCOPE_MODULE);
    void* pc = wuq_GetPointerClass(wuq_SInt32Class);
    void* inner[] = {wuq_MakeConstAddrObj(named, pc),
                     wuq_MakeConstAddrConst(wuq_MakeConstIntHost(wuq_SizeClass, 64), pc)};
    void* inner_cls = wuq_NewClassArray(pc, 2);
    void* outer[] = {wuq_MakeConstAggr(inner_cls, inner, 2)};
    table->cls = wuq_NewClassArray(inner_cls, 1);
    table->def.ref = wuq_MakeConstAggr(table->cls, outer, 1);
    table->marks_a |= WUQ_OBJ_DEFINED_INIT << WUQ_OBJA_DEF_SHIFT;
    Put(wuq_MakeOperRead(stat, 1, last));

    for (int whole = 0; whole < 2; whole++) {
        SCOPED_TRACE(whole);
        scr_SetBoolOption("whole_program", (unsigned)whole);
        ipo_SetObjsAddrUsed();
        EXPECT_EQ(Attrs(ext) & A, whole ? 0u : A);
        EXPECT_EQ(Attrs(stat), R);
        EXPECT_EQ(Attrs(reg) & A, 0u);
        EXPECT_EQ(Attrs(comdat) & A, 0u);
        EXPECT_EQ(Attrs(named) & A, A);
        EXPECT_EQ(Attrs(table) & A, 0u);
    }
}

TEST_F(IpoObjTest, UnexpectedKindOnObjectIsInternalError)
{
    void* x = wuq_NewUserAutoObj("x", wuq_SInt32Class, proc);
    wuq_Oper_r* bad = Op(WUQ_OPER_ADD_I, x, nullptr, nullptr, true);
    (void)bad;
    EXPECT_DEATH(ipo_SetProcObjsAccessAttrs(proc, 0), "object argument on an unexpected kind");
}

} // namespace
