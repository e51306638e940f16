// Lexical blocks of objects and procedure objects: taking the outermost block, inheriting a
// block from another object or procedure, and doing nothing while references are not valid.
#include <gtest/gtest.h>

#include "support/state_register.h"
#include "wuq/tests/wuq_core_fixture.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_lexblock.h"

// Blocks are only compared by identity here, so any distinct addresses serve.
static int g_outer_block, g_inner_block, g_other_block;
static void* const kOuter = &g_outer_block;
static void* const kInner = &g_inner_block;
static void* const kOther = &g_other_block;

class WuqLexBlock : public WuqCoreTest {
public:
    void* module = nullptr;
    wuq_Proc_r* proc = nullptr;

    void SetUp() override
    {
        WuqCoreTest::SetUp();
        module = wuq_NewModule("a.c", WUQ_LANG_C);
        proc = NewProc("f");
    }

protected:
    wuq_Proc_r* NewProc(const char* name)
    {
        void* func = wuq_NewClassFunc(wuq_VoidClass, WUQ_FUNC_SIMPLE);
        void* obj = wuq_NewStaticObj(name, func, module, WUQ_SCOPE_GLOBAL, 0);
        return (wuq_Proc_r*)wuq_NewProc(obj, 0, 0);
    }
    static void SetRefsValid(wuq_Proc_r* p, bool on)
    {
        state_SetStateValue(p->states, WUQ_PROC_STATE_LEX_BLOCKS, on ? 1 : 0);
    }
    static wuq_Obj_r* wuq_AsOper(void* obj) { return (wuq_Obj_r*)obj; }
    static void* ProcBlock(wuq_Proc_r* p) { return wuq_AsOper(p->proc_obj)->lex_block; }
};

enum ObjKind { VIRT, PARAM, USER, PROC_STATIC, GLOBAL };

static void* NewObjOfKind(ObjKind kind, void* module, wuq_Proc_r* proc)
{
    switch (kind) {
    case VIRT:
        return wuq_NewVirtObj(wuq_SInt32Class, proc);
    case PARAM:
        return wuq_NewParamObj("p", wuq_SInt32Class, proc);
    case USER:
        return wuq_NewUserAutoObj("u", wuq_SInt32Class, proc);
    case PROC_STATIC:
        return wuq_NewStaticObj("s", wuq_SInt32Class, proc, WUQ_SCOPE_PROC, 0);
    case GLOBAL:
        return wuq_NewStaticObj("g", wuq_SInt32Class, module, WUQ_SCOPE_GLOBAL, 0);
    }
    return nullptr;
}

TEST_F(WuqLexBlock, ObjectsTakeTheOutermostBlockOnlyWhileReferencesAreValid)
{
    struct Case {
        const char* what;
        ObjKind kind;
        bool valid;
        bool at_creation; // the constructor gave it the outermost block
        bool after_set;   // wuq_SetObjMaxLexBlock gave it the outermost block
    } cases[] = {
        {"virtual", VIRT, true, true, true},
        {"parameter", PARAM, true, true, true},
        {"user object: its block comes from its scope", USER, true, false, true},
        {"procedure static", PROC_STATIC, true, false, true},
        {"global: no procedure", GLOBAL, true, false, false},
        {"virtual, references not valid", VIRT, false, false, false},
        {"user object, references not valid", USER, false, false, false},
        {"procedure static, references not valid", PROC_STATIC, false, false, false},
    };
    wuq_AsOper(proc->proc_obj)->lex_block = kOuter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetRefsValid(proc, c.valid);
        wuq_Obj_r* o = wuq_AsOper(NewObjOfKind(c.kind, module, proc));
        EXPECT_EQ(o->lex_block, c.at_creation ? kOuter : nullptr);
        wuq_SetObjMaxLexBlock(o);
        EXPECT_EQ(o->lex_block, c.after_set ? kOuter : nullptr);
    }
}

TEST_F(WuqLexBlock, ObjectsInheritBlocksOfProcedureScope)
{
    struct Case {
        const char* what;
        ObjKind obj_kind;
        ObjKind from_kind;
        bool valid;
        void* expect;
    } cases[] = {
        {"from an automatic object", USER, VIRT, true, kInner},
        {"from a procedure static", VIRT, PROC_STATIC, true, kInner},
        {"into a procedure static", PROC_STATIC, USER, true, kInner},
        {"from a global: the outermost block", USER, GLOBAL, true, kOuter},
        {"into a global: unchanged", GLOBAL, USER, true, kOther},
        {"references not valid: unchanged", USER, VIRT, false, kOther},
    };
    wuq_AsOper(proc->proc_obj)->lex_block = kOuter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetRefsValid(proc, c.valid);
        wuq_Obj_r* obj = wuq_AsOper(NewObjOfKind(c.obj_kind, module, proc));
        wuq_Obj_r* from = wuq_AsOper(NewObjOfKind(c.from_kind, module, proc));
        obj->lex_block = kOther;
        from->lex_block = kInner; // a global's block, should it carry one, is not read
        wuq_InheritObjLexBlock(obj, from);
        EXPECT_EQ(obj->lex_block, c.expect);
    }
}

TEST_F(WuqLexBlock, ReplacedParameterKeepsItsBlock)
{
    SetRefsValid(proc, true);
    wuq_AsOper(proc->proc_obj)->lex_block = kOuter;
    void* old = wuq_NewParamObj("p", wuq_SInt32Class, proc);
    wuq_AsOper(old)->lex_block = kInner;
    void* repl = wuq_ReplaceParamObj(old, wuq_Float64Class, proc, 1);
    EXPECT_EQ(wuq_AsOper(repl)->lex_block, kInner);
}

TEST_F(WuqLexBlock, ProcedureInheritsValidityAndTheOutermostBlock)
{
    struct Case {
        const char* what;
        bool source_valid;
        bool target_valid;
        void* target_block;
        bool expect_valid;
        void* expect_block;
    } cases[] = {
        {"target without a block takes the source's", true, false, nullptr, true, kOuter},
        {"target keeps its own block", true, false, kInner, true, kInner},
        {"source not valid: nothing changes", false, false, nullptr, false, nullptr},
        {"source not valid: a valid target stays valid", false, true, kInner, true, kInner},
    };
    wuq_Proc_r* source = NewProc("src");
    wuq_AsOper(source->proc_obj)->lex_block = kOuter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetRefsValid(source, c.source_valid);
        wuq_Proc_r* target = NewProc("dst");
        SetRefsValid(target, c.target_valid);
        wuq_AsOper(target->proc_obj)->lex_block = c.target_block;
        wuq_InheritProcProp(target, source);
        EXPECT_EQ(wuq_GetProcState(target, WUQ_PROC_STATE_LEX_BLOCKS), c.expect_valid ? 1u : 0u);
        EXPECT_EQ(ProcBlock(target), c.expect_block);
        EXPECT_EQ(ProcBlock(source), kOuter);
    }
}
