// Modules and procedures of wuq: creation, deletion, procedure lists, walks and attribute slots.
#include "wuq/wuq_module.h"

#include <cstring>
#include <strings.h>

#include "profile/prof_vprof.h"
#include "support/hash.h"
#include "support/ice.h"
#include "support/scr.h"
#include "target/dbgn.h"
#include "wuq/wuq_lexblock.h"
#include "wuq/wuq_object.h"
#include "wuq/wuq_objname.h"
#include "wuq/wuq_procflags.h"
#include "wuq/wuq_procoper.h"

// Loop profile records (thin, loop, outer loop, outer-outer loop) are the profiler's; until its
// record types land the pools are sized for records of these many bytes.
static const size_t ProfRecordSizes[4] = {32, 64, 64, 64};

static inline wuq_Module_r* Module(void* m)
{
    return (wuq_Module_r*)m;
}
static inline bool IsProcObj(const wuq_Obj_r* o)
{
    return (o->marks_a & WUQ_OBJA_PROC) != 0;
}

static inline unsigned DefState(const wuq_Obj_r* o)
{
    return (o->marks_a & WUQ_OBJA_DEF_MASK) >> WUQ_OBJA_DEF_SHIFT;
}

// ---- Modules -----------------------------------------------------------------------------------

void* wuq_NewModule(const char* name, wuq_LangType_t lang)
{
    wuq_Context_r* ctx = &wuq_ContextInfo;
    char* copy = nullptr;
    if (name != nullptr && name[0] != '\0') {
        size_t len = std::strlen(name) + 1;
        copy = (char*)mem_NewFloatEntry(ctx->name_mem, len);
        std::memcpy(copy, name, len);
    }
    wuq_Module_r* m = (wuq_Module_r*)mem_NewEntry(ctx->module_pool);
    std::memset(m, 0, sizeof *m);
    m->name = copy;
    m->lang = lang;
    m->name_mem = ctx->name_mem;
    m->list_pool = ctx->list_pool;
    m->proc_list = list_New(ctx->list_pool);
    m->init_funcs = list_New(ctx->list_pool);
    m->fini_funcs = list_New(ctx->list_pool);
    m->table_pool = hash_NewTablePool(m);
    m->pack_num = -2;
    m->proc_pool = wuq_NewPoolInternal(sizeof(wuq_Proc_r), 32, 2, m);
    m->obj_pool = wuq_NewPoolInternal(sizeof(wuq_Obj_r), 256, 2, m);
    list_InsRefDir(ctx->module_list, 0, m);
    wuq_CurrentModule = m;
    return m;
}

void* wuq_GetModuleRef()
{
    list_Unit_r* modules = wuq_ContextInfo.module_list;
    list_Unit_r* first = list_First(modules);
    return first != nullptr ? list_GetRef(first) : nullptr;
}

static void* NextObjWithProcMark(void* obj, bool proc)
{
    for (wuq_Obj_r* o = wuq_AsObj(obj); o != nullptr; o = wuq_AsObj(o->next))
        if (IsProcObj(o) == proc) return o;
    return nullptr;
}

void* wuq_GetModuleFirstProcObj(void* module)
{
    return NextObjWithProcMark(Module(module)->first_obj, true);
}

void* wuq_GetModuleNextProcObj(void* obj)
{
    return NextObjWithProcMark(wuq_AsObj(obj)->next, true);
}

void* wuq_GetModuleFirstNonProcObj(void* module)
{
    return NextObjWithProcMark(Module(module)->first_obj, false);
}

void* wuq_GetModuleNextNonProcObj(void* obj)
{
    return NextObjWithProcMark(wuq_AsObj(obj)->next, false);
}

// From the module of walk->module_unit on: the first live object unit.
static void* FirstStaticObjFrom(wuq_ObjWalk_t* walk)
{
    for (; walk->module_unit != nullptr; walk->module_unit = walk->module_unit->next) {
        wuq_Module_r* m = Module(list_GetRef(walk->module_unit));
        void* obj = mem_FirstEntry(m->obj_pool, &walk->search);
        if (obj != nullptr) return obj;
    }
    return nullptr;
}

void* wuq_GetProgFirstStaticObj(wuq_ObjWalk_t* walk)
{
    walk->module_unit = list_First(wuq_ContextInfo.module_list);
    return FirstStaticObjFrom(walk);
}

void* wuq_GetProgNextStaticObj(wuq_ObjWalk_t* walk)
{
    if (walk->module_unit == nullptr) return nullptr;
    void* obj = mem_NextEntry(&walk->search);
    if (obj != nullptr) return obj;
    walk->module_unit = walk->module_unit->next;
    return FirstStaticObjFrom(walk);
}

list_Unit_r* wuq_CreateModuleProcsList(void* module, int with_bodies, list_Unit_r* list)
{
    if (list == nullptr) list = list_New(nullptr);
    for (wuq_Obj_r* o = wuq_AsObj(Module(module)->first_obj); o != nullptr;
         o = wuq_AsObj(o->next)) {
        if (!IsProcObj(o)) continue;
        if (!with_bodies) {
            list_InsRefDir(list, 0, o);
            continue;
        }
        wuq_Proc_r* p = wuq_AsProc(o->def.ref);
        if (DefState(o) == WUQ_OBJ_DEFINED_PROC && p != nullptr && p->start_oper != nullptr) {
            list_Unit_r* u = list_InsRefDir(list, 0, p);
            list_SetRef2(u, o);
        }
    }
    return list;
}

list_Unit_r* wuq_CreateProcsList(int with_bodies)
{
    list_Unit_r* modules = wuq_ContextInfo.module_list;
    if (modules == nullptr || list_First(modules) == nullptr) return nullptr;
    list_Unit_r* list = list_New(nullptr);
    for (list_Unit_r* u = list_First(modules); u != nullptr; u = u->next)
        wuq_CreateModuleProcsList(list_GetRef(u), with_bodies, list);
    return list;
}

void wuq_AllocModuleObjAttr(void* module, size_t proc_size, size_t obj_size)
{
    if (proc_size != 0) mem_AllocAttr1(Module(module)->proc_pool, proc_size);
    if (obj_size != 0) mem_AllocAttr1(Module(module)->obj_pool, obj_size);
}

void wuq_AllocModuleObjAttr2(void* module, size_t proc_size, size_t obj_size)
{
    if (proc_size != 0) mem_AllocAttr2(Module(module)->proc_pool, proc_size);
    if (obj_size != 0) mem_AllocAttr2(Module(module)->obj_pool, obj_size);
}

// Attribute record n of a pool exists with a nonzero size.
static bool HasAttr(const mem_Pool_r* pool, unsigned n)
{
    return pool != nullptr && pool->attr[n] != nullptr && pool->attr[n]->size != 0;
}

void wuq_DeleteModuleObjAttr(void* module)
{
    wuq_Module_r* m = Module(module);
    if (HasAttr(m->proc_pool, 0)) mem_DeleteAttr1(m->proc_pool);
    if (HasAttr(m->obj_pool, 0)) mem_DeleteAttr1(m->obj_pool);
}

void wuq_DeleteModuleObjAttr2(void* module)
{
    wuq_Module_r* m = Module(module);
    if (HasAttr(m->proc_pool, 1)) mem_DeleteAttr2(m->proc_pool);
    if (HasAttr(m->obj_pool, 1)) mem_DeleteAttr2(m->obj_pool);
}

void wuq_ReleaseModules()
{
    list_Unit_r* modules = wuq_ContextInfo.module_list;
    for (list_Unit_r* u = list_First(modules); u != nullptr; u = u->next) {
        wuq_Module_r* m = Module(list_GetRef(u));
        while (list_First(m->proc_list) != nullptr)
            wuq_DeleteProc(list_GetRef(list_First(m->proc_list)));
        mem_DeletePool(m->proc_pool);
        mem_DeletePool(m->obj_pool);
        hash_DeleteTablePool(m->table_pool);
        m->proc_pool = m->obj_pool = m->table_pool = nullptr;
    }
}

// ---- Procedures --------------------------------------------------------------------------------

void* wuq_NewProc(void* proc_obj, unsigned objs_hint, unsigned params_hint)
{
    wuq_Obj_r* obj = wuq_AsObj(proc_obj);
    // A procedure object is global: its pool's owner is its module.
    wuq_Module_r* m = Module(mem_GetEntryPool(obj)->owner);
    wuq_Proc_r* p = (wuq_Proc_r*)mem_NewEntry(m->proc_pool);
    std::memset(p, 0, sizeof *p);
    p->name = wuq_GetObjSymbolName(obj);
    p->src_module_name = m->name;
    p->proc_obj = obj;
    p->name_mem = wuq_ContextInfo.name_mem;
    p->flags1 = m->lang << WUQ_PROC_LANG_SHIFT;

    mem_InitPool_t init = {};
    init.fixed = 1;
    init.size = sizeof(wuq_Obj_r);
    init.per_block = 16;
    init.attr_count = 2;
    init.initial = objs_hint + params_hint;
    init.owner = p;
    p->auto_obj_pool = mem_NewPoolS(&init);

    state_InitStateRegister(p->states, WUQ_PROC_STATE_COUNT);
    p->pack_num = -2;
    wuq_SetProcIRLevel(p, 0);
    wuq_SetProcToBeOptimized(p, 1);
    wuq_SetProcOptimizeLevel(p, 7);

    // A procedure split off by automatic parallelisation goes right after the one being split.
    list_Unit_r* first = list_First(m->proc_list);
    if (first != nullptr && wuq_GetProcState(list_GetRef(first), WUQ_PROC_STATE_AUTOPAR_SPLIT))
        p->module_unit = list_InsRefDir(first, 0, p);
    else
        p->module_unit = list_InsRefDir(m->proc_list, 0, p);

    obj->marks_a =
        (obj->marks_a & ~WUQ_OBJA_DEF_MASK) | (WUQ_OBJ_DEFINED_PROC << WUQ_OBJA_DEF_SHIFT);
    obj->def.ref = p;
    if (obj->marks_d & WUQ_OBJD_MAIN) wuq_ContextInfo.main_proc_obj = obj;
    return p;
}

void wuq_InheritProcProp(void* proc, void* from_proc)
{
    wuq_AsProc(proc)->src_module_name = wuq_AsProc(from_proc)->src_module_name;
    wuq_InheritProcObjLexBlock(proc, from_proc);
    wuq_InheritProcFlags(proc, from_proc);
}

static void ClearAutoChains(wuq_Proc_r* p)
{
    p->first_virt_obj = p->last_virt_obj = nullptr;
    p->first_user_obj = p->last_user_obj = nullptr;
    p->first_param = p->last_param = nullptr;
    p->next_virt_obj_num = 0;
    p->virt_obj_count = 0;
    p->param_count = 0;
    p->user_obj_count = 0;
}

void wuq_DeleteProcStaticObjs(void* proc)
{
    wuq_Proc_r* p = wuq_AsProc(proc);
    wuq_Obj_r* o = wuq_AsObj(p->first_static_obj);
    while (o != nullptr) {
        wuq_Obj_r* next = o == p->last_static_obj ? nullptr : wuq_AsObj(o->next);
        mem_FreeEntry(o);
        o = next;
    }
    p->first_static_obj = p->last_static_obj = nullptr;
}

void wuq_DeleteProcAutoObjs(void* proc, int keep_pool)
{
    wuq_Proc_r* p = wuq_AsProc(proc);
    if (p->auto_obj_pool == nullptr) return;
    if (keep_pool) {
        mem_ClearPool(p->auto_obj_pool);
    } else {
        mem_DeletePool(p->auto_obj_pool);
        p->auto_obj_pool = nullptr;
    }
    ClearAutoChains(p);
}

void wuq_DeleteProcDUGPools(void* proc)
{
    wuq_Proc_r* p = wuq_AsProc(proc);
    if (p->dug_list_pool != nullptr) list_DeletePool(p->dug_list_pool);
    if (p->dug_hash_pool != nullptr) hash_DeleteTablePool(p->dug_hash_pool);
    p->dug_list_pool = nullptr;
    p->dug_hash_pool = nullptr;
}

void wuq_DeleteProc(void* proc)
{
    wuq_Proc_r* p = wuq_AsProc(proc);
    if (scr_GetBoolOptionWithDefault("bug143138_48", 0)) dbgn_RemoveWuqRef(p);
    if (p->module_unit != nullptr) list_RemoveDir(p->module_unit, 0);
    p->module_unit = nullptr;
    wuq_CloseProcOper(p);
    if (p->auto_obj_pool != nullptr) {
        mem_DeletePool(p->auto_obj_pool);
        p->auto_obj_pool = nullptr;
        ClearAutoChains(p);
    }
    wuq_DeleteProcStaticObjs(p);
    wuq_DeleteProcDUGPools(p);
    if (p->prof_pools[0] != nullptr) {
        for (mem_Pool_r*& pool : p->prof_pools) {
            mem_DeletePool(pool);
            pool = nullptr;
        }
    }
    if (p->lex_block_pool != nullptr) mem_DeletePool(p->lex_block_pool);
    p->lex_block_pool = nullptr;
    if (p->landing_pad_list_pool != nullptr) list_DeletePool(p->landing_pad_list_pool);
    p->landing_pad_list_pool = nullptr;
    prof_VProfDestroyTable(p->vprof_table);
    p->vprof_table = nullptr;
    mem_FreeEntry(p);
}

void wuq_AllocProcObjAttr(void* proc, size_t size)
{
    if (size != 0) mem_AllocAttr1(wuq_AsProc(proc)->auto_obj_pool, size);
}

void wuq_AllocProcObjAttr2(void* proc, size_t size)
{
    if (size != 0) mem_AllocAttr2(wuq_AsProc(proc)->auto_obj_pool, size);
}

void wuq_DeleteProcObjAttr(void* proc)
{
    if (HasAttr(wuq_AsProc(proc)->auto_obj_pool, 0))
        mem_DeleteAttr1(wuq_AsProc(proc)->auto_obj_pool);
}

void wuq_DeleteProcObjAttr2(void* proc)
{
    if (HasAttr(wuq_AsProc(proc)->auto_obj_pool, 1))
        mem_DeleteAttr2(wuq_AsProc(proc)->auto_obj_pool);
}

void wuq_AllocClassesAttr(size_t size)
{
    if (size == 0) return;
    wuq_Context_r* ctx = &wuq_ContextInfo;
    mem_AllocAttr1(ctx->class_pool, size);
    mem_AllocAttr1(ctx->struct_class_pool, size);
    mem_AllocAttr1(ctx->param_pool, size);
    mem_AllocAttr1(ctx->field_pool, size);
}

void wuq_DeleteClassesAttr()
{
    wuq_Context_r* ctx = &wuq_ContextInfo;
    if (!HasAttr(ctx->class_pool, 0)) return;
    mem_DeleteAttr1(ctx->class_pool);
    mem_DeleteAttr1(ctx->struct_class_pool);
    mem_DeleteAttr1(ctx->param_pool);
    mem_DeleteAttr1(ctx->field_pool);
}

void* wuq_GetProcMain()
{
    wuq_Obj_r* o = wuq_AsObj(wuq_ContextInfo.main_proc_obj);
    return o != nullptr && DefState(o) == WUQ_OBJ_DEFINED_PROC ? o->def.ref : nullptr;
}

const char* wuq_GetProcNameString(void* proc)
{
    const char* n = wuq_AsProc(proc)->name;
    return n != nullptr ? n : "";
}

const char* wuq_GetProcSrcShortModuleNameString(void* proc)
{
    const char* n = wuq_AsProc(proc)->src_module_name;
    if (n == nullptr) return "";
    const char* slash = std::strrchr(n, '/');
    return slash != nullptr ? slash + 1 : n;
}

void* wuq_GetProcFormalParam(void* proc, int n)
{
    wuq_Obj_r* o = wuq_AsObj(wuq_AsProc(proc)->first_param);
    for (int i = 1; o != nullptr && i < n; i++) {
        o = wuq_AsObj(o->next);
        if (o != nullptr && !(o->marks_a & WUQ_OBJA_PARAM)) return nullptr;
    }
    return o;
}

uint32_t wuq_GetProcObjNumber(void* proc, int auto_kind)
{
    switch (auto_kind) {
    case WUQ_AUTO_OBJ_VIRT:
        return wuq_AsProc(proc)->virt_obj_count;
    case WUQ_AUTO_OBJ_USER:
        return wuq_AsProc(proc)->user_obj_count;
    case WUQ_AUTO_OBJ_PARAM:
        return wuq_AsProc(proc)->param_count;
    default:
        VYQ_ICE("unknown automatic object kind");
    }
}

void* wuq_GetProcGosLine(void* proc)
{
    return wuq_AsProc(proc)->gos_line;
}
void wuq_SetProcGosLine(void* proc, void* line)
{
    wuq_AsProc(proc)->gos_line = line;
}
list_Unit_r* wuq_GetProcModuleUnit(void* proc)
{
    return wuq_AsProc(proc)->module_unit;
}
void wuq_SetProcModuleUnit(void* proc, list_Unit_r* unit)
{
    wuq_AsProc(proc)->module_unit = unit;
}
int32_t wuq_GetProcUniqueNameId(void* proc)
{
    return wuq_AsProc(proc)->unique_name_id;
}
void wuq_SetProcUniqueNameId(void* proc, int32_t id)
{
    wuq_AsProc(proc)->unique_name_id = id;
}

static mem_Pool_r* ProfPool(void* proc, int i)
{
    wuq_Proc_r* p = wuq_AsProc(proc);
    if (p->prof_pools[0] == nullptr)
        for (int k = 0; k < 4; k++)
            p->prof_pools[k] = mem_NewPoolFixed(ProfRecordSizes[k], 32);
    return p->prof_pools[i];
}

mem_Pool_r* wuq_GetProcThinProfPool(void* proc)
{
    return ProfPool(proc, 0);
}
mem_Pool_r* wuq_GetProcLoopProfPool(void* proc)
{
    return ProfPool(proc, 1);
}
mem_Pool_r* wuq_GetProcOuterLoopProfPool(void* proc)
{
    return ProfPool(proc, 2);
}
mem_Pool_r* wuq_GetProcOuterOuterLoopProfPool(void* proc)
{
    return ProfPool(proc, 3);
}

mem_Pool_r* wuq_GetProcDUGListPool(void* proc)
{
    wuq_Proc_r* p = wuq_AsProc(proc);
    if (p->dug_list_pool == nullptr) p->dug_list_pool = list_NewPool(0);
    return p->dug_list_pool;
}

mem_Pool_r* wuq_GetProcDUGHashPool(void* proc)
{
    wuq_Proc_r* p = wuq_AsProc(proc);
    if (p->dug_hash_pool == nullptr) p->dug_hash_pool = hash_NewTablePool(p);
    return p->dug_hash_pool;
}

mem_Pool_r* wuq_GetProcLandingPadListPool(void* proc)
{
    wuq_Proc_r* p = wuq_AsProc(proc);
    if (p->landing_pad_list_pool == nullptr) p->landing_pad_list_pool = list_NewPool(0);
    return p->landing_pad_list_pool;
}

unsigned int wuq_IsProcInOption(void* proc, const char* option, unsigned int dflt)
{
    list_Unit_r* u = scr_GetFirstListUnit(option);
    if (u == nullptr) return dflt;
    wuq_Proc_r* p = wuq_AsProc(proc);
    const char* sym = p->name != nullptr ? p->name : "";
    const char* src = wuq_GetObjSrcNameStr(p->proc_obj);
    bool fortran = wuq_GetProcLang(p) == WUQ_LANG_FORTRAN;
    // Oldest entry first: the store's lists run along prev.
    for (; u != nullptr; u = u->prev) {
        const char* s = scr_GetListUnitString(u);
        if (s == nullptr) continue;
        if (std::strcmp(sym, s) == 0) return 1;
        if (src != nullptr && (fortran ? strcasecmp(src, s) : std::strcmp(src, s)) == 0) return 1;
    }
    return 0;
}
