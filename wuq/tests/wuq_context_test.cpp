// The wuq context: start-up, finish, running both again, and the global name table.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "qvt2wuq/wuqlower.h"
#include "support/scr.h"
#include "wuq/tests/wuq_core_fixture.h"

TEST(WuqContext, InitAndFinishAreGuardedAndCanRunAgain)
{
    // Finish before any Init does nothing.
    wuq_Finish();
    EXPECT_EQ(wuq_ContextInfo.initialised, 0u);

    for (int round = 0; round < 3; round++) {
        wuq_Context_r* ctx = wuq_Init();
        ASSERT_EQ(ctx, &wuq_ContextInfo);
        ASSERT_EQ(ctx->initialised, 1u);
        EXPECT_EQ(list_First(ctx->module_list), nullptr);
        EXPECT_EQ(ctx->main_proc_obj, nullptr);
        EXPECT_EQ(ctx->next_global_oper_num, 1u);
        EXPECT_EQ(ctx->module_pool->live, 0u);
        EXPECT_NE(ctx->global_name_table, nullptr);

        // A second Init changes nothing.
        mem_Pool_r* class_pool = ctx->class_pool;
        ctx->next_global_oper_num = 40;
        EXPECT_EQ(wuq_Init(), ctx);
        EXPECT_EQ(ctx->class_pool, class_pool);
        EXPECT_EQ(ctx->next_global_oper_num, 40u);

        void* m = wuq_NewModule("a.c", WUQ_LANG_C);
        EXPECT_EQ(wuq_CurrentModule, m);
        EXPECT_EQ(ctx->module_pool->live, 1u);
        wuq_AddFileInfo("a.c", nullptr, 1, 10, 1, 0, 0);

        EXPECT_EQ(wuq_Finish(), ctx);
        EXPECT_EQ(ctx->initialised, 0u);
        EXPECT_EQ(ctx->module_pool, nullptr);
        EXPECT_EQ(wuq_CurrentModule, nullptr);
        wuq_Finish();
    }
}

TEST(WuqContext, LargeModeNeedsBothWuqSourceAndWhole)
{
    struct Case {
        const char* src;
        bool whole;
        unsigned class_block;
        unsigned module_block;
    };
    const Case cases[] = {
        {nullptr, false, 128, 4},
        {"in.wuq", false, 128, 4},
        {nullptr, true, 128, 4},
        {"in.wuq", true, 512, 128},
    };
    for (const Case& c : cases) {
        if (c.src != nullptr)
            scr_SetStringOption("wuq_src_file", c.src);
        else
            scr_DeleteOption("wuq_src_file");
        scr_SetBoolOption("whole", c.whole);
        wuq_Context_r* ctx = wuq_Init();
        auto per_block = [](const mem_Pool_r* p) {
            return p->layout >> MEM_LAYOUT_PER_BLOCK_SHIFT;
        };
        EXPECT_EQ(per_block(ctx->class_pool), c.class_block) << (c.src ? c.src : "-") << c.whole;
        EXPECT_EQ(per_block(ctx->module_pool), c.module_block) << (c.src ? c.src : "-") << c.whole;
        EXPECT_EQ(per_block(ctx->name_table_pool), 4u);
        wuq_Finish();
    }
    scr_DeleteOption("wuq_src_file");
    scr_DeleteOption("whole");
}

class WuqNames : public WuqCoreTest {};

TEST_F(WuqNames, ObjectKindsFollowStorageOrScope)
{
    void* m = wuq_NewModule("n.c", WUQ_LANG_C);
    wuq_Obj_r* global = NewModuleObj(m, "g", false);
    wuq_Obj_r param = {};
    param.marks_a = (WUQ_SCOPE_PROC << WUQ_OBJA_SCOPE_SHIFT) | WUQ_OBJA_AUTO | WUQ_OBJA_PARAM;
    wuq_Obj_r user = {};
    user.marks_a = (WUQ_SCOPE_PROC << WUQ_OBJA_SCOPE_SHIFT) | WUQ_OBJA_AUTO;
    wuq_Obj_r proc_static = {};
    proc_static.marks_a = WUQ_SCOPE_PROC << WUQ_OBJA_SCOPE_SHIFT;

    struct Case {
        const char* what;
        void* obj;
        unsigned by_obj;
        unsigned by_scope;
    };
    const Case cases[] = {
        {"global", global, WUQ_NAME_BLOCK_GLOBAL, WUQ_NAME_BLOCK_GLOBAL},
        {"parameter", &param, WUQ_NAME_BLOCK_PARAM, WUQ_NAME_BLOCK_PARAM},
        {"user automatic", &user, WUQ_NAME_BLOCK_LOCAL, WUQ_NAME_BLOCK_LOCAL},
        {"procedure static", &proc_static, WUQ_NAME_BLOCK_GLOBAL, WUQ_NAME_BLOCK_LOCAL},
    };
    locset_LocSet_r loc = {8, -1};
    for (const Case& c : cases) {
        wuq_Name_r* n = wuq_CreateNameByObj(nullptr, c.obj, &loc);
        EXPECT_EQ(n->block->kind, c.by_obj) << c.what;
        EXPECT_EQ(n->block->obj, c.obj) << c.what;
        EXPECT_EQ(n->loc->offset, 8) << c.what;
        EXPECT_EQ(n->loc->stride, -1) << c.what;
        EXPECT_EQ(wuq_CreateNameByObjScope(nullptr, c.obj, &loc)->block->kind, c.by_scope)
            << c.what;
        EXPECT_EQ(wuq_CreateNameBlockByObjScope(nullptr, c.obj)->kind, c.by_scope) << c.what;
    }
    wuq_NameBlock_r* fresh = wuq_NewNameBlock(nullptr);
    EXPECT_EQ(fresh->kind, WUQ_NAME_BLOCK_NEW);
    EXPECT_EQ(fresh->obj, nullptr);
}

TEST_F(WuqNames, ClearingTheGlobalTableLeavesOtherTables)
{
    wuq_NameTable_r* global = wuq_ContextInfo.global_name_table;
    wuq_NameTable_r* own = wuq_NewNameTable(nullptr, 0);
    locset_LocSet_r loc = {0, 0};
    wuq_NameBlock_r key = {WUQ_NAME_BLOCK_GLOBAL, 0, nullptr};
    wuq_Name_r* in_own = wuq_CreateName(own, &key, &loc);
    wuq_CreateName(nullptr, &key, &loc);
    wuq_CreateName(nullptr, &key, &loc);
    EXPECT_EQ(global->name_pool->live, 2u);
    EXPECT_EQ(global->block_pool->live, 2u);
    EXPECT_EQ(in_own->block->kind, WUQ_NAME_BLOCK_GLOBAL);
    EXPECT_NE(in_own->block, &key);

    wuq_ClearNameTable(nullptr);
    EXPECT_EQ(global->name_pool->live, 0u);
    EXPECT_EQ(global->block_pool->live, 0u);
    EXPECT_EQ(own->name_pool->live, 1u);
    EXPECT_EQ(own->block_pool->live, 1u);

    mem_Pool_r* table_pool = wuq_ContextInfo.name_table_pool;
    EXPECT_EQ(table_pool->live, 2u);
    wuq_DeleteNameTable(own);
    EXPECT_EQ(table_pool->live, 1u);
}

TEST_F(WuqNames, PrintLocSetShowsTheSecondNumberUnsigned)
{
    locset_LocSet_r loc = {3, -1};
    testing::internal::CaptureStdout();
    wuq_PrintLocSet(&loc);
    std::fflush(stdout);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "lockset <3," + std::to_string((unsigned long)-1L) + ">");
}

TEST(WuqContext, PlainCharFollowsTheUnsignedCharsSetting)
{
    wuq_Init();
    ASSERT_NE(wuq_UChar_class, wuq_SChar_class);
    scr_SetBoolOption("fe.tune.unsigned_chars", 1);
    EXPECT_EQ(wuqlower_GetCharClass(), wuq_UChar_class);
    scr_SetBoolOption("fe.tune.unsigned_chars", 0);
    EXPECT_EQ(wuqlower_GetCharClass(), wuq_SChar_class);
    scr_DeleteOption("fe.tune.unsigned_chars");
    EXPECT_EQ(wuqlower_GetCharClass(), wuq_SChar_class);
    wuq_Finish();
}
