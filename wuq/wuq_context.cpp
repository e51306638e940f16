// The process-wide wuq context: start-up and finish of the wuq data model.
#include "wuq/wuq_context.h"

#include <cstring>

#include "qvt2wuq/wuqlower.h"
#include "support/graph.h"
#include "support/scr.h"
#include "support/state_register.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_const.h"
#include "wuq/wuq_decomp.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_names.h"
#include "wuq/wuq_pack.h"
#include "wuq/wuq_srcfile.h"
#include "wuq/wuq_struct.h"

wuq_Context_r wuq_ContextInfo;
void* wuq_CurrentModule = nullptr;

mem_Pool_r* wuq_NewPoolInternal(size_t unit_size, unsigned per_block, unsigned attr_count,
                                void* owner)
{
    mem_InitPool_t init = {};
    init.fixed = 1;
    init.size = unit_size;
    init.per_block = per_block;
    init.attr_count = attr_count;
    init.owner = owner;
    return mem_NewPoolS(&init);
}

static mem_Pool_r* NewPoolWithSlot(size_t unit_size, unsigned per_block)
{
    return wuq_NewPoolInternal(unit_size, per_block, 1, nullptr);
}

wuq_Context_r* wuq_Init()
{
    wuq_Context_r* ctx = &wuq_ContextInfo;
    if (ctx->initialised) return ctx;
    ctx->initialised = 1;

    // A whole program read back from packed wuq makes many records: take them in big blocks.
    bool large =
        scr_GetStringOption("wuq_src_file") != nullptr && scr_GetBoolOptionWithDefault("whole", 0);

    graph_Init();
    ctx->table_pool = hash_NewTablePool(ctx);
    ctx->list_pool = list_NewPool(0);
    ctx->module_list = list_New(ctx->list_pool);
    ctx->proc_copy_correctors = list_New(ctx->list_pool);

    ctx->main_proc_obj = nullptr;
    ctx->static_virt_obj_counter = 0;
    ctx->struct_class_counter = 0;
    state_InitStateRegister(ctx->states, WUQ_CONTEXT_STATE_COUNT);

    ctx->class_pool = NewPoolWithSlot(sizeof(wuq_Class_r), large ? 512 : 128);
    ctx->struct_class_pool = NewPoolWithSlot(sizeof(wuq_Class_r), large ? 512 : 32);
    ctx->param_pool = NewPoolWithSlot(sizeof(wuq_Param_r), large ? 512 : 32);
    ctx->field_pool = NewPoolWithSlot(sizeof(wuq_Field_r), large ? 512 : 32);
    ctx->struct_body_mem = mem_NewPoolFloatSize(8, 32);
    ctx->inherit_list_pool = list_NewPool(0);

    ctx->module_pool = NewPoolWithSlot(sizeof(wuq_Module_r), large ? 128 : 4);
    ctx->name_mem = mem_NewPoolFloatSize(1, 512);

    ctx->array_class_table = hash_NewTable(HASH_KEY_STRUCT, 16, HASH_VAL_PTR, ctx->table_pool);
    wuq_InitBaseClasses();

    ctx->name_table_pool = NewPoolWithSlot(sizeof(wuq_NameTable_r), 4);
    ctx->global_name_table = wuq_NewNameTable(nullptr, 3);

    ctx->next_global_oper_num = 1;

    ctx->decomp_pool = NewPoolWithSlot(sizeof(wuq_Decomp_r), large ? 512 : 64);
    wuq_ConstInit();

    ctx->decomp_table = hash_NewTable(HASH_KEY_REF_ARRAY, 2, HASH_VAL_PTR, ctx->table_pool);
    ctx->string_obj_table = hash_NewTable(HASH_KEY_STRING, 0, HASH_VAL_PTR, ctx->table_pool);

    ctx->src_file_pool = wuq_NewPoolInternal(sizeof(wuq_SrcFile_r), 32, 0, nullptr);
    ctx->src_file_list = list_New(ctx->list_pool);
    wuq_ResetSeqNumberCache();

    wuq_PackInit();
    wuqlower_Init();
    return ctx;
}

static void DeletePoolField(mem_Pool_r** field)
{
    if (*field != nullptr) mem_DeletePool(*field);
    *field = nullptr;
}

wuq_Context_r* wuq_Finish()
{
    wuq_Context_r* ctx = &wuq_ContextInfo;
    if (!ctx->initialised) return ctx;
    ctx->initialised = 0;

    // Modules hold pools of their own; without this a second start-up would lose them.
    wuq_ReleaseModules();

    DeletePoolField(&ctx->src_file_pool);
    list_DeleteDir(ctx->src_file_list, 0);
    ctx->src_file_list = nullptr;
    // The include lists of the records just freed.
    if (wuq_DbgInfoListPool != nullptr) list_DeletePool(wuq_DbgInfoListPool);
    wuq_DbgInfoListPool = nullptr;
    wuq_ResetSeqNumberCache();

    hash_DeleteTable(ctx->string_obj_table);
    ctx->string_obj_table = nullptr;
    wuq_ConstFinish();
    wuq_DeleteNameTable(ctx->global_name_table);
    ctx->global_name_table = nullptr;
    if (ctx->inherit_list_pool != nullptr) list_DeletePool(ctx->inherit_list_pool);
    ctx->inherit_list_pool = nullptr;

    DeletePoolField(&ctx->class_pool);
    DeletePoolField(&ctx->struct_class_pool);
    DeletePoolField(&ctx->param_pool);
    DeletePoolField(&ctx->field_pool);
    DeletePoolField(&ctx->struct_body_mem);
    DeletePoolField(&ctx->module_pool);
    DeletePoolField(&ctx->name_table_pool);
    DeletePoolField(&ctx->name_mem);
    DeletePoolField(&ctx->decomp_pool);

    list_DeletePool(ctx->list_pool);
    ctx->list_pool = nullptr;
    ctx->module_list = nullptr;
    ctx->proc_copy_correctors = nullptr;

    hash_DeleteTablePool(ctx->table_pool);
    ctx->table_pool = nullptr;
    ctx->array_class_table = nullptr;
    ctx->decomp_table = nullptr;
    ctx->main_proc_obj = nullptr;
    wuq_CurrentModule = nullptr;
    return ctx;
}
