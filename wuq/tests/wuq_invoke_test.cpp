// INVOKE handling without a control-flow graph: the whole-program pass's use of the function
// attribute table, the cannot-throw mark, and the inliner's record of an INVOKE site.
#include <gtest/gtest.h>

#include "wuq/tests/wuq_core_fixture.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_invoke.h"
#include "wuq/wuq_objname.h"
#include "wuq/wuq_operctor.h"
#include "wuq/wuq_procoper.h"

namespace {

class WuqInvoke : public WuqCoreTest {};

// The attribute table is not built yet and answers "no entry" for every name, so nothing may be
// marked as not throwing and nothing changes.
TEST_F(WuqInvoke, ModulePassMarksNothingWithoutAttributeTable)
{
    void* module = wuq_NewModule("a.cc", WUQ_LANG_CXX);
    wuq_Obj_r* objs[] = {NewModuleObj(module, "malloc", true), NewModuleObj(module, "abort", true),
                         NewModuleObj(module, "_Z1fv", true)};
    EXPECT_FALSE(wuq_RunInvokeOptForModule());
    for (wuq_Obj_r* o : objs)
        EXPECT_FALSE(wuq_IsObjNoThrow(o)) << o->sym_name;
    EXPECT_EQ(wuq_LpadMarker, -32);
}

TEST_F(WuqInvoke, ModulePassWithoutModulesDoesNothing)
{
    EXPECT_FALSE(wuq_RunInvokeOptForModule());
}

// The mark shares word B with the assembly kind and the other marks: setting and clearing it
// leaves them alone.
TEST_F(WuqInvoke, NoThrowMarkKeepsNeighbours)
{
    void* module = wuq_NewModule("a.cc", WUQ_LANG_CXX);
    wuq_Obj_r* o = NewModuleObj(module, "g", true);
    wuq_SetObjAsmKind(o, 3);
    o->marks_b |= WUQ_OBJB_COMMON;
    uint32_t before = o->marks_b;
    wuq_SetObjNoThrow(o, 1);
    EXPECT_TRUE(wuq_IsObjNoThrow(o));
    EXPECT_EQ(o->marks_b & ~WUQ_OBJB_NOTHROW, before);
    wuq_SetObjNoThrow(o, 0);
    EXPECT_FALSE(wuq_IsObjNoThrow(o));
    EXPECT_EQ(o->marks_b, before);
    EXPECT_EQ(wuq_GetObjAsmKind(o), 3u);

    // A call made to a procedure carrying the mark is itself known not to throw.
    wuq_Proc_r* proc = NewTestProc(module, "f");
    void* prev = wuq_InitProcOper(proc);
    o->cls = wuq_NewClassFunc(wuq_SInt32Class, 0);
    void* may = wuq_MakeOperCall(o, 1, prev);
    wuq_SetObjNoThrow(o, 1);
    void* cannot = wuq_MakeOperCall(o, 1, may);
    EXPECT_EQ(((wuq_Oper_r*)may)->flags & WUQ_OPER_FLAG_NOTHROW, 0u);
    EXPECT_NE(((wuq_Oper_r*)cannot)->flags & WUQ_OPER_FLAG_NOTHROW, 0u);
}

// The record of an inlined INVOKE site names its landing pad; a site outside any control-flow
// graph has no landing-pad edge.  Records go back to their pool one by one.
TEST_F(WuqInvoke, InlineInfoRecordsLandingPad)
{
    void* module = wuq_NewModule("a.cc", WUQ_LANG_CXX);
    wuq_Proc_r* proc = NewTestProc(module, "f");
    void* prev = wuq_InitProcOper(proc);
    wuq_Obj_r* fn = NewModuleObj(module, "g", true);
    fn->cls = wuq_NewClassFunc(wuq_SInt32Class, 0);
    void* lpad1 = wuq_MakeOperEnter(prev, nullptr);
    void* lpad2 = wuq_MakeOperEnter(prev, nullptr);
    void* inv1 = wuq_MakeOperInvoke(fn, 1, lpad1, prev);
    void* inv2 = wuq_MakeOperInvoke(fn, 1, lpad2, inv1);
    wuq_InlineInvokeInfo_t* a = wuq_PrepareInvokeBeforeInline(inv1);
    wuq_InlineInvokeInfo_t* b = wuq_PrepareInvokeBeforeInline(inv2);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->lpad_label, lpad1);
    EXPECT_EQ(b->lpad_label, lpad2);
    EXPECT_EQ(a->lpad_edge, nullptr);
    wuq_DeleteInvokeInfoInline(a);
    wuq_InlineInvokeInfo_t* c = wuq_PrepareInvokeBeforeInline(inv1);
    EXPECT_EQ(c->lpad_label, lpad1);
    EXPECT_EQ(b->lpad_label, lpad2) << "deleting one record must not touch another";
    wuq_DeleteInvokeInfoInline(b);
    wuq_DeleteInvokeInfoInline(c);
    wuq_DeleteInvokeInfoInline(nullptr);
}

} // namespace
