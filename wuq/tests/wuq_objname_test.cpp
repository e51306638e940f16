// Object names and attachments: names, unique static names, sections and comdat groups, assembly
// texts, init/fini registration, assumed alignment and printing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/scr.h"
#include "wuq/tests/wuq_core_fixture.h"
#include "wuq/wuq_objname.h"
#include "wuq/wuq_srcfile.h"

class WuqObjName : public WuqCoreTest {
protected:
    void* module = nullptr;

    void SetUp() override
    {
        WuqCoreTest::SetUp();
        module = wuq_NewModule("a.c", WUQ_LANG_C);
    }

    void* NewStatic(const char* name, wuq_ScopeType_t scope, void* owner = nullptr)
    {
        return wuq_NewStaticObj(name, wuq_SInt32Class, owner ? owner : module, scope, 0);
    }
    wuq_Proc_r* NewProc(const char* name, wuq_ScopeType_t scope)
    {
        void* obj = wuq_NewStaticObj(name, wuq_VoidFuncClass, module, scope, 0);
        return (wuq_Proc_r*)wuq_NewProc(obj, 0, 0);
    }
    static const char* Name(void* obj) { return wuq_GetObjSymbolNameString(obj); }
};

TEST_F(WuqObjName, SourceAndSymbolNames)
{
    void* o = NewStatic("sym", WUQ_SCOPE_MODULE);
    EXPECT_STREQ(wuq_GetObjUserPrintNameStr(o), "sym");
    char src[] = "src";
    wuq_SetObjSrcName(o, src);
    EXPECT_EQ(wuq_GetObjSrcName(o), src); // the pointer itself
    wuq_SetObjSrcNameStr(o, src);
    EXPECT_NE(wuq_GetObjSrcNameStr(o), src);
    EXPECT_STREQ(wuq_GetObjSrcNameStr(o), "src");
    EXPECT_STREQ(wuq_GetObjUserPrintNameStr(o), "src");
    wuq_ChangeObjName(o, "other");
    EXPECT_STREQ(Name(o), "other");
    EXPECT_STREQ(wuq_GetObjUserPrintNameStr(NewStatic(nullptr, WUQ_SCOPE_MODULE)), "");

    wuq_Proc_r* p = NewProc("f", WUQ_SCOPE_GLOBAL);
    wuq_ChangeProcName(p, "g");
    EXPECT_STREQ(wuq_GetProcNameString(p), "g");

    buff_Buffer_t* buf = buff_NewS("x");
    wuq_AddNameBuffUniqueID(buf, 12);
    EXPECT_STREQ(buff_GetStrUnsafe(buf), "x.12");
    buff_Delete(buf);
}

TEST_F(WuqObjName, StaticNamesAreMadeUnique)
{
    wuq_Proc_r* p = NewProc("f", WUQ_SCOPE_GLOBAL);
    void* v1 = NewStatic("v", WUQ_SCOPE_MODULE);
    void* vg = NewStatic("v", WUQ_SCOPE_GLOBAL);
    void* v2 = NewStatic("v", WUQ_SCOPE_MODULE);
    void* only = NewStatic("w", WUQ_SCOPE_MODULE);
    void* cnt = NewStatic("cnt", WUQ_SCOPE_PROC, p);
    void* redef = NewStatic("v", WUQ_SCOPE_MODULE);
    wuq_SetObjAsmKind(redef, WUQ_ASM_REDEFINE);
    void* v3 = NewStatic("v", WUQ_SCOPE_PROC, p);
    wuq_SupportStaticObjNamesUniqueness(module);
    EXPECT_STREQ(Name(v1), "v.1");
    EXPECT_STREQ(Name(vg), "v");
    EXPECT_STREQ(Name(v2), "v.2");
    EXPECT_STREQ(Name(only), "w");
    EXPECT_STREQ(Name(cnt), "cnt.1");
    EXPECT_STREQ(Name(redef), "v");
    EXPECT_STREQ(Name(v3), "v.3");
    EXPECT_STREQ(Name(p->proc_obj), "f");
}

TEST_F(WuqObjName, ProceduresOfOneNameAreNumbered)
{
    struct Case {
        std::vector<wuq_ScopeType_t> scopes;
        std::vector<int> ids;
        std::vector<const char*> names;
    } cases[] = {
        {{WUQ_SCOPE_GLOBAL, WUQ_SCOPE_MODULE, WUQ_SCOPE_MODULE}, {0, 1, 2}, {"f", "f.1", "f.2"}},
        {{WUQ_SCOPE_MODULE, WUQ_SCOPE_GLOBAL, WUQ_SCOPE_MODULE}, {1, 0, 2}, {"f.1", "f", "f.2"}},
        {{WUQ_SCOPE_MODULE, WUQ_SCOPE_MODULE}, {1, 2}, {"f.1", "f.2"}},
        {{WUQ_SCOPE_GLOBAL}, {0}, {"f"}},
    };
    for (const Case& c : cases) {
        module = wuq_NewModule("m.c", WUQ_LANG_C);
        std::vector<wuq_Proc_r*> procs;
        for (wuq_ScopeType_t s : c.scopes)
            procs.push_back(NewProc("f", s));
        wuq_SetModuleProcsUniqueNameId(module);
        for (size_t i = 0; i < procs.size(); i++)
            EXPECT_EQ(wuq_GetProcUniqueNameId(procs[i]), c.ids[i]) << i;
        wuq_SupportStaticObjNamesUniqueness(module);
        for (size_t i = 0; i < procs.size(); i++) {
            EXPECT_STREQ(Name(procs[i]->proc_obj), c.names[i]) << i;
            EXPECT_STREQ(wuq_GetProcNameString(procs[i]), c.names[i]) << i;
            EXPECT_EQ(wuq_GetProcUniqueNameId(procs[i]), 0) << i;
        }
    }
}

// The option is read once per process, so the renamed form is checked in a fresh process.
TEST_F(WuqObjName, RenameStaticsUsesTheMainFileName)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            scr_SetBoolOption("rename_statics", 1);
            wuq_AddFileInfo("dir/a-b.c", nullptr, 1, 100, 1, 0, 0);
            void* v = NewStatic("v", WUQ_SCOPE_MODULE);
            NewStatic("v", WUQ_SCOPE_MODULE);
            wuq_SupportStaticObjNamesUniqueness(module);
            std::exit(std::string(Name(v)) == "v_dir_a_b.c_1" ? 0 : 2);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(WuqObjName, SectionsAndComdatGroupsShareOneField)
{
    void* o = NewStatic("o", WUQ_SCOPE_GLOBAL);
    wuq_SetObjSectionNameString(o, ".mysec");
    EXPECT_STREQ(wuq_GetObjSectionNameString(o), ".mysec");
    EXPECT_EQ(wuq_GetObjComdatGroupString(o), nullptr);

    void* g = NewStatic("g", WUQ_SCOPE_GLOBAL);
    wuq_SetObjComdatGroupString(g, "grp");
    ((wuq_Obj_r*)g)->marks_b |= WUQ_OBJB_COMDAT;
    EXPECT_EQ(wuq_GetObjSectionNameString(g), nullptr);
    EXPECT_STREQ(wuq_GetObjComdatGroupString(g), "grp");

    void* h = NewStatic("h", WUQ_SCOPE_GLOBAL);
    wuq_InheritComdatGroup(h, o); // no group: nothing changes
    EXPECT_EQ(wuq_GetObjComdatGroupString(h), nullptr);
    EXPECT_EQ(wuq_GetObjSectionNameString(h), nullptr);
    wuq_InheritComdatGroup(h, g);
    EXPECT_EQ(wuq_GetObjComdatGroupString(h), wuq_GetObjComdatGroupString(g));
}

TEST_F(WuqObjName, AssemblyTexts)
{
    void* o = NewStatic("o", WUQ_SCOPE_GLOBAL);
    wuq_SetObjAsmKind(o, WUQ_ASM_ALIAS_REDEFINE);
    wuq_SetObjAsmTextString(o, "a,b");
    EXPECT_EQ(wuq_GetObjAsmKind(o), WUQ_ASM_ALIAS_REDEFINE);
    EXPECT_STREQ(wuq_GetObjAsmTextString(o), "a,b");
    char* alias = wuq_GetObjAsmAliasName(o);
    char* redef = wuq_GetObjRedefineName(o);
    EXPECT_STREQ(alias, "a");
    EXPECT_STREQ(redef, "b");
    std::free(alias);
    std::free(redef);

    wuq_SetObjAsmKind(o, WUQ_ASM_ALIAS);
    EXPECT_EQ(wuq_GetObjAsmAliasName(o), wuq_GetObjAsmTextString(o));
    wuq_SetObjAsmKind(o, WUQ_ASM_REDEFINE);
    EXPECT_EQ(wuq_GetObjRedefineName(o), wuq_GetObjAsmTextString(o));
    EXPECT_EXIT(wuq_GetObjAsmAliasName(o), testing::ExitedWithCode(1),
                "internal compiler error: alias name of an object without one");
    wuq_SetObjAsmKind(o, WUQ_ASM_NONE);
    EXPECT_EXIT(wuq_GetObjRedefineName(o), testing::ExitedWithCode(1),
                "internal compiler error: redefinition of an object without one");

    wuq_SetObjAsmLength(o, 3);
    EXPECT_EQ((((wuq_Obj_r*)o)->marks_b & WUQ_OBJB_ASM_LEN_MASK) >> WUQ_OBJB_ASM_LEN_SHIFT, 3u);
    EXPECT_EQ(wuq_GetObjAsmKind(o), WUQ_ASM_NONE);

    EXPECT_FALSE(wuq_GetObjAsmIsVolatile(o));
    wuq_SetObjAsmIsVolatile(o, 1);
    EXPECT_TRUE(((wuq_Obj_r*)o)->marks_a & WUQ_OBJA_VOLATILE);
    wuq_SetObjAsmIsVolatile(o, 0);
    EXPECT_FALSE(wuq_GetObjAsmIsVolatile(o));

    EXPECT_FALSE(wuq_GetObjAsmIsInline(o));
    wuq_SetObjAsmIsInline(o, 1);
    EXPECT_TRUE(wuq_GetObjAsmIsInline(o));
    wuq_SetObjAsmIsInline(o, 0);
    EXPECT_EQ((((wuq_Obj_r*)o)->marks_b & WUQ_OBJB_INLINE_MASK) >> WUQ_OBJB_INLINE_SHIFT, 2u);
}

TEST_F(WuqObjName, InitAndFiniFunctionsKeepRegistrationOrder)
{
    wuq_Module_r* m = (wuq_Module_r*)module;
    void* a = NewProc("a", WUQ_SCOPE_MODULE)->proc_obj;
    void* b = NewProc("b", WUQ_SCOPE_MODULE)->proc_obj;
    wuq_RegistrateObjProcInitFunction(a);
    wuq_RegistrateObjProcInitFunction(b);
    wuq_SetObjProcInitFiniPriority(b, 101);
    wuq_RegistrateObjProcFiniFunction(b);
    std::vector<void*> inits;
    for (list_Unit_r* u = list_First(m->init_funcs); u != nullptr; u = u->next)
        inits.push_back(list_GetRef(u));
    EXPECT_EQ(inits, (std::vector<void*>{a, b}));
    EXPECT_EQ(list_GetRef(list_First(m->fini_funcs)), b);
    EXPECT_EQ(((wuq_Obj_r*)a)->asm_.priority, 0);
    EXPECT_EQ(((wuq_Obj_r*)b)->asm_.priority, 101); // fini registration keeps it
    EXPECT_TRUE(((wuq_Obj_r*)a)->marks_a & WUQ_OBJA_INIT_FUNC);
    EXPECT_TRUE(((wuq_Obj_r*)b)->marks_a & WUQ_OBJA_FINI_FUNC);
}

TEST_F(WuqObjName, AssumedAlignment)
{
    struct Case {
        unsigned align, offset, read_align, read_offset;
    } cases[] = {{64, 20, 16, 4}, {12, 0, 8, 0}, {1, 3, 1, 3}, {16, 15, 16, 15}, {2, 17, 2, 1}};
    void* o = NewProc("f", WUQ_SCOPE_GLOBAL)->proc_obj;
    for (const Case& c : cases) {
        wuq_SetObjProcAssumeAligned(o, c.align, c.offset);
        EXPECT_TRUE(wuq_IsObjProcAssumeAligned(o));
        EXPECT_EQ(wuq_GetObjProcAssumeAlignedAlign(o), c.read_align) << c.align;
        EXPECT_EQ(wuq_GetObjProcAssumeAlignedOffset(o), c.read_offset) << c.align;
    }
    wuq_SetObjProcAssumeAligned(o, 0, 0);
    EXPECT_FALSE(wuq_IsObjProcAssumeAligned(o));
}

TEST_F(WuqObjName, Printing)
{
    wuq_Proc_r* p = NewProc("f", WUQ_SCOPE_GLOBAL);
    wuq_Obj_r* both = (wuq_Obj_r*)wuq_NewVirtObj(wuq_SInt32Class, p);
    both->marks_a |= WUQ_OBJA_PARAM;
    wuq_NewVirtObj(wuq_SInt32Class, p);
    struct Case {
        void* obj;
        const char* text;
    } cases[] = {
        {p->last_virt_obj, "virt #1"},
        {wuq_NewUserAutoObj("u", wuq_SInt32Class, p), "auto u"},
        {wuq_NewParamObj("q", wuq_SInt32Class, p), "param q"},
        {wuq_NewStaticVirtObj("t", wuq_SInt32Class, module, WUQ_SCOPE_MODULE), "virt t"},
        {NewStatic("g", WUQ_SCOPE_GLOBAL), "g"},
        {NewStatic(nullptr, WUQ_SCOPE_GLOBAL), ""},
        {both, ""},
    };
    for (const Case& c : cases) {
        buff_Buffer_t* buf = buff_NewS("[");
        wuq_PrintObjInBuff(buf, c.obj);
        EXPECT_EQ(std::string(buff_GetStrUnsafe(buf)), std::string("[") + c.text);
        buff_Delete(buf);
    }
}
