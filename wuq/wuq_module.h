// Modules (translation units) and procedures (procedure bodies) of wuq: their records, creation
// and deletion, procedure lists and walks, and the attribute slots phases attach data through.
#ifndef VYQ_WUQ_WUQ_MODULE_H
#define VYQ_WUQ_WUQ_MODULE_H

#include <cstddef>
#include <cstdint>

#include "support/list.h"
#include "support/mem_manager.h"
#include "support/state_register.h"
#include "wuq/wuq_context.h"

enum wuq_LangType_t : unsigned int {
    WUQ_LANG_C = 1,
    WUQ_LANG_CXX = 2,
    WUQ_LANG_FORTRAN = 3,
};

// One bit each in a procedure's state register; phases own the numbering.
typedef int wuq_ProcStateType_t;
#define WUQ_PROC_STATE_COUNT 101
// Set by automatic parallelisation on the procedure it is splitting: new procedures go after it.
#define WUQ_PROC_STATE_AUTOPAR_SPLIT 59

struct wuq_Module_r {
    char* name;            // in the context's name memory; null for a null or empty name
    uint32_t lang;         // wuq_LangType_t
    mem_Pool_r* name_mem;  // texts of the module's objects
    mem_Pool_r* list_pool; // the context's
    mem_Pool_r* proc_pool; // procedure records; two attribute slots; owner the module
    mem_Pool_r* obj_pool; // global objects and procedure-scope statics; two slots; owner the module
    mem_Pool_r* table_pool; // the module's own
    list_Unit_r* proc_list;
    list_Unit_r* init_funcs; // procedure objects registered as initialisation functions
    list_Unit_r* fini_funcs; // and as finalisation functions
    void* first_obj;         // the module's object chain
    void* last_obj;
    int32_t pack_num; // -2 until packed
};
static_assert(offsetof(wuq_Module_r, lang) == 8 && offsetof(wuq_Module_r, name_mem) == 16 &&
                  offsetof(wuq_Module_r, proc_list) == 56 &&
                  offsetof(wuq_Module_r, first_obj) == 80 && offsetof(wuq_Module_r, pack_num) == 96,
              "module fields in their fixed order");

// A temporary per-operation attribute slot.
struct wuq_ProcTempAttr_r {
    mem_Pool_r* pool;
    uint32_t flags; // bit 0: in use
};

struct wuq_Proc_r {
    const char* name; // the procedure object's symbol name; null reads as ""
    const char* src_module_name;
    void* proc_obj;
    void* start_oper;
    void* stop_oper;
    void* exit_enter;          // the block start before STOP
    void* irv7n;               // low-level IR once translated
    mem_Pool_r* auto_obj_pool; // virtual, user and parameter objects; owner the procedure
    mem_Pool_r* name_mem;
    mem_Pool_r* oper_pool;
    mem_Pool_r* arg_list_pool;
    mem_Pool_r* dug_list_pool; // made on first request
    mem_Pool_r* dug_hash_pool; // made on first request
    mem_Pool_r* prof_pools[4]; // thin, loop, outer-loop, outer-outer-loop records; all four at once
    mem_Pool_r* lex_block_pool;
    mem_Pool_r* landing_pad_list_pool; // made on first request
    void* first_virt_obj;
    void* last_virt_obj;
    void* first_static_obj;
    void* last_static_obj;
    void* first_user_obj;
    void* last_user_obj;
    void* first_param;
    void* last_param;
    unsigned char states[(WUQ_PROC_STATE_COUNT + 7) / 8];
    wuq_ProcTempAttr_r temp_attr[2];
    void* proc_graph;       // the graph over the operations
    void* dug;              // def-use graph
    void* cfg;              // control-flow graph
    void* analysis_results; // data-flow analysis results
    void* vprof_table;      // value-profile table
    void* gos_line;         // optimisation line
    list_Unit_r* obj_deletion_correctors;
    list_Unit_r* module_unit; // the unit of the module's procedure list holding this procedure
    uint32_t next_local_oper_num;
    uint32_t next_virt_obj_num; // never decreases while the procedure lives
    uint32_t virt_obj_count;
    uint32_t param_count;
    uint32_t user_obj_count;
    uint32_t next_compact_num;
    int32_t unique_name_id;
    int32_t pack_num; // -2 until packed
    uint32_t flags1;  // option flags (wuq_procflags.h)
    uint32_t flags2;
};
static_assert(offsetof(wuq_Proc_r, auto_obj_pool) == 56 &&
                  offsetof(wuq_Proc_r, prof_pools) == 104 &&
                  offsetof(wuq_Proc_r, lex_block_pool) == 136 &&
                  offsetof(wuq_Proc_r, first_virt_obj) == 152 &&
                  offsetof(wuq_Proc_r, first_param) == 200 && offsetof(wuq_Proc_r, states) == 216 &&
                  offsetof(wuq_Proc_r, temp_attr) == 232 &&
                  offsetof(wuq_Proc_r, proc_graph) == 264 &&
                  offsetof(wuq_Proc_r, module_unit) == 320 &&
                  offsetof(wuq_Proc_r, next_local_oper_num) == 328 &&
                  offsetof(wuq_Proc_r, flags1) == 360 && offsetof(wuq_Proc_r, flags2) == 364,
              "procedure fields in their fixed order");
// Procedures travel as untyped handles; this is the one way back to the record.
inline wuq_Proc_r* wuq_AsProc(const void* proc)
{
    return (wuq_Proc_r*)proc;
}

// A walk over the static objects of every module.
struct wuq_ObjWalk_t {
    mem_Search_t search;
    list_Unit_r* module_unit; // current entry of the context's module list
};

// ---- Modules -----------------------------------------------------------------------------------
void* wuq_NewModule(const char* name, wuq_LangType_t lang);
void* wuq_GetModuleRef();
void* wuq_GetModuleFirstProcObj(void* module);
void* wuq_GetModuleNextProcObj(void* obj);
void* wuq_GetModuleFirstNonProcObj(void* module);
void* wuq_GetModuleNextNonProcObj(void* obj);
void* wuq_GetProgFirstStaticObj(wuq_ObjWalk_t* walk);
void* wuq_GetProgNextStaticObj(wuq_ObjWalk_t* walk);
// Procedure objects (with_bodies 0) or procedures with a START operation (with_bodies 1, the
// object in the unit's second data word) of every module; null when there is no module.
list_Unit_r* wuq_CreateProcsList(int with_bodies);
list_Unit_r* wuq_CreateModuleProcsList(void* module, int with_bodies, list_Unit_r* list);
void wuq_AllocModuleObjAttr(void* module, size_t proc_size, size_t obj_size);
void wuq_AllocModuleObjAttr2(void* module, size_t proc_size, size_t obj_size);
void wuq_DeleteModuleObjAttr(void* module);
void wuq_DeleteModuleObjAttr2(void* module);

// Deletes every module's procedures and pools; part of wuq_Finish.
void wuq_ReleaseModules();

// ---- Procedures --------------------------------------------------------------------------------
void* wuq_NewProc(void* proc_obj, unsigned objs_hint, unsigned params_hint);
void wuq_InheritProcProp(void* proc, void* from_proc);
void wuq_DeleteProc(void* proc);
void wuq_DeleteProcStaticObjs(void* proc);
void wuq_DeleteProcAutoObjs(void* proc, int keep_pool);
void wuq_AllocProcObjAttr(void* proc, size_t size);
void wuq_AllocProcObjAttr2(void* proc, size_t size);
void wuq_DeleteProcObjAttr(void* proc);
void wuq_DeleteProcObjAttr2(void* proc);
void wuq_AllocClassesAttr(size_t size);
void wuq_DeleteClassesAttr();
void* wuq_GetProcMain();
const char* wuq_GetProcNameString(void* proc);
const char* wuq_GetProcSrcShortModuleNameString(void* proc);
void* wuq_GetProcFormalParam(void* proc, int n);
uint32_t wuq_GetProcObjNumber(void* proc, int auto_kind);
void* wuq_GetProcGosLine(void* proc);
void wuq_SetProcGosLine(void* proc, void* line);
list_Unit_r* wuq_GetProcModuleUnit(void* proc);
void wuq_SetProcModuleUnit(void* proc, list_Unit_r* unit);
int32_t wuq_GetProcUniqueNameId(void* proc);
void wuq_SetProcUniqueNameId(void* proc, int32_t id);
mem_Pool_r* wuq_GetProcThinProfPool(void* proc);
mem_Pool_r* wuq_GetProcLoopProfPool(void* proc);
mem_Pool_r* wuq_GetProcOuterLoopProfPool(void* proc);
mem_Pool_r* wuq_GetProcOuterOuterLoopProfPool(void* proc);
mem_Pool_r* wuq_GetProcDUGListPool(void* proc);
mem_Pool_r* wuq_GetProcDUGHashPool(void* proc);
mem_Pool_r* wuq_GetProcLandingPadListPool(void* proc);
void wuq_DeleteProcDUGPools(void* proc);
// Whether the list option names the procedure (symbol name, or source name; Fortran source names
// ignore case); dflt when the option is absent.
unsigned int wuq_IsProcInOption(void* proc, const char* option, unsigned int dflt);

// The module whose pool a procedure record came from.
inline wuq_Module_r* wuq_GetProcModule(const void* proc)
{
    return (wuq_Module_r*)mem_GetEntryPool(proc)->owner;
}

inline unsigned wuq_GetProcState(const void* proc, wuq_ProcStateType_t state)
{
    return state_GetStateValue(((const wuq_Proc_r*)proc)->states, state);
}

#endif
