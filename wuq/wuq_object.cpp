// Objects of wuq: variables, parameters, temporaries and procedure symbols, their chains in modules
// and procedures, deletion, parameter editing, scope conversions and the optimiser's queries.
#include "wuq/wuq_object.h"

#include <cstdio>
#include <cstring>

#include "compiler/vusko_names.h"
#include "compiler/vusko_options.h"
#include "support/buff.h"
#include "support/ice.h"
#include "support/names.h"
#include "support/scr.h"
#include "support/vusko_message.h"
#include "target/dbgn.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_const.h"
#include "wuq/wuq_context.h"
#include "wuq/wuq_corrector.h"
#include "wuq/wuq_lexblock.h"
#include "wuq/wuq_objname.h"

int32_t wuq_ObjMaxIdentNumber = 0;

static inline wuq_ScopeType_t wuq_GetObjScopeKind(const wuq_Obj_r* o)
{
    return (wuq_ScopeType_t)((o->marks_a & WUQ_OBJA_SCOPE_MASK) >> WUQ_OBJA_SCOPE_SHIFT);
}

static char* wuq_CopyObjName(mem_Pool_r* name_mem, const char* name)
{
    if (name == nullptr) return nullptr;
    size_t len = std::strlen(name) + 1;
    char* copy = (char*)mem_NewFloatEntry(name_mem, len);
    std::memcpy(copy, name, len);
    return copy;
}

// The end of every deletion: the record goes back to its pool.
static void wuq_FreeObjRecord(void* obj)
{
    if (scr_GetBoolOptionWithDefault("bug143138_48", 0)) dbgn_RemoveWuqRef(obj);
    mem_FreeEntry(obj);
}

// ---- Chains ------------------------------------------------------------------------------------

// The three automatic chains in the order of the combined sequence.
enum { WUQ_SEQ_PARAM = 0, WUQ_SEQ_USER = 1, WUQ_SEQ_VIRT = 2, WUQ_SEQ_COUNT = 3 };

static void** wuq_SeqFirst(wuq_Proc_r* p, int i)
{
    return i == WUQ_SEQ_PARAM  ? &p->first_param
           : i == WUQ_SEQ_USER ? &p->first_user_obj
                               : &p->first_virt_obj;
}

static void** wuq_SeqLast(wuq_Proc_r* p, int i)
{
    return i == WUQ_SEQ_PARAM  ? &p->last_param
           : i == WUQ_SEQ_USER ? &p->last_user_obj
                               : &p->last_virt_obj;
}

// Appends to chain i of the combined sequence, joining the neighbouring chains.
static void wuq_SeqAppend(wuq_Proc_r* p, int i, wuq_Obj_r* obj)
{
    void** first = wuq_SeqFirst(p, i);
    void** last = wuq_SeqLast(p, i);
    wuq_Obj_r* prev = nullptr;
    wuq_Obj_r* next = nullptr;
    if (*last != nullptr) {
        prev = wuq_AsObj(*last);
        next = wuq_AsObj(prev->next);
    } else {
        for (int j = i - 1; j >= 0 && prev == nullptr; j--)
            prev = wuq_AsObj(*wuq_SeqLast(p, j));
        for (int j = i + 1; j < WUQ_SEQ_COUNT && next == nullptr; j++)
            next = wuq_AsObj(*wuq_SeqFirst(p, j));
        *first = obj;
    }
    obj->prev = prev;
    obj->next = next;
    if (prev != nullptr) prev->next = obj;
    if (next != nullptr) next->prev = obj;
    *last = obj;
}

static void wuq_PlainAppend(void** first, void** last, wuq_Obj_r* obj)
{
    obj->prev = *last;
    obj->next = nullptr;
    if (*last != nullptr)
        wuq_AsObj(*last)->next = obj;
    else
        *first = obj;
    *last = obj;
}

// Unlinks from a chain whose ends are first and last; the neighbours joined may belong to the
// neighbouring chains of the combined sequence.
static void wuq_ChainUnlink(void** first, void** last, wuq_Obj_r* obj)
{
    wuq_Obj_r* prev = wuq_AsObj(obj->prev);
    wuq_Obj_r* next = wuq_AsObj(obj->next);
    if (prev != nullptr) prev->next = next;
    if (next != nullptr) next->prev = prev;
    if (*first == obj && *last == obj) {
        *first = nullptr;
        *last = nullptr;
    } else if (*first == obj) {
        *first = next;
    } else if (*last == obj) {
        *last = prev;
    }
    obj->prev = nullptr;
    obj->next = nullptr;
}

// ---- Constructors ------------------------------------------------------------------------------

// The alignment of a non-external, non-parameter aggregate: at least its size rounded up to a
// power of two, at most 8.
static int32_t wuq_GetAggrObjAlign(const void* cls, int32_t align)
{
    wuq_ClassName_t kind = wuq_GetClassName(cls);
    if (align >= 8 || (kind != WUQ_CLASS_ARRAY && kind != WUQ_CLASS_STRUCT)) return align;
    if (kind == WUQ_CLASS_ARRAY && wuq_IsClassVLA(cls)) return 8;
    uint64_t size = wuq_GetClassDataSize(cls);
    int32_t a = 1;
    while (a < 8 && (uint64_t)a < size)
        a *= 2;
    return a;
}

void* wuq_NewObj(const char* name, void* cls, void* owner, wuq_ScopeType_t scope, int is_auto,
                 int is_extern, wuq_AutoObjType_t auto_kind)
{
    if (owner == nullptr) owner = wuq_GetModuleRef();
    mem_Pool_r* pool;
    mem_Pool_r* name_mem;
    wuq_Proc_r* proc = nullptr;
    wuq_Module_r* module = nullptr;
    if (is_auto) {
        proc = (wuq_Proc_r*)owner;
        pool = proc->auto_obj_pool;
        name_mem = proc->name_mem;
    } else if (scope == WUQ_SCOPE_PROC) {
        proc = (wuq_Proc_r*)owner;
        pool = wuq_GetProcModule(proc)->obj_pool;
        name_mem = proc->name_mem;
    } else {
        module = (wuq_Module_r*)owner;
        pool = module->obj_pool;
        name_mem = module->name_mem;
    }
    bool is_param = is_auto && auto_kind == WUQ_AUTO_OBJ_PARAM;
    bool is_virt = is_auto && auto_kind == WUQ_AUTO_OBJ_VIRT;

    wuq_Obj_r* obj = (wuq_Obj_r*)mem_NewEntry(pool);
    std::memset((void*)obj, 0, sizeof *obj);
    obj->sym_name = is_virt ? nullptr : wuq_CopyObjName(name_mem, name);
    obj->cls = cls;
    obj->owner = owner;
    obj->ident = wuq_ObjMaxIdentNumber++;
    obj->marks_a = (scope << WUQ_OBJA_SCOPE_SHIFT) & WUQ_OBJA_SCOPE_MASK;
    if (is_auto) obj->marks_a |= WUQ_OBJA_AUTO;
    if (is_param) obj->marks_a |= WUQ_OBJA_PARAM;
    if (is_extern) obj->marks_a |= WUQ_OBJA_EXTERN;
    obj->marks_b = 15u << WUQ_OBJB_ASM_LEN_SHIFT;
    obj->pack_num = -2;
    obj->align = wuq_GetClassAlign(cls);
    if (!is_extern && !is_param) obj->align = wuq_GetAggrObjAlign(cls, obj->align);

    if (is_auto) {
        if (is_virt) {
            obj->def.num = proc->next_virt_obj_num++;
            obj->marks_a |= WUQ_OBJA_VIRT;
            proc->virt_obj_count++;
            wuq_SeqAppend(proc, WUQ_SEQ_VIRT, obj);
        } else if (is_param) {
            obj->def.num = ++proc->param_count;
            wuq_SeqAppend(proc, WUQ_SEQ_PARAM, obj);
        } else {
            proc->user_obj_count++;
            wuq_SeqAppend(proc, WUQ_SEQ_USER, obj);
        }
        if (auto_kind != WUQ_AUTO_OBJ_USER) wuq_SetObjMaxLexBlock(obj);
    } else if (scope == WUQ_SCOPE_PROC) {
        wuq_PlainAppend(&proc->first_static_obj, &proc->last_static_obj, obj);
    } else {
        if (wuq_GetClassName(cls) == WUQ_CLASS_FUNC) obj->marks_a |= WUQ_OBJA_PROC;
        wuq_PlainAppend(&module->first_obj, &module->last_obj, obj);
    }
    return obj;
}

void* wuq_NewStaticObj(const char* name, void* cls, void* owner, wuq_ScopeType_t scope,
                       int is_extern)
{
    return wuq_NewObj(name, cls, owner, scope, 0, is_extern, WUQ_AUTO_OBJ_STATIC);
}

void* wuq_NewStaticObjUser(const char* name, void* cls, void* owner, wuq_ScopeType_t scope,
                           int is_extern)
{
    return wuq_NewStaticObj(name, cls, owner, scope, is_extern);
}

void* wuq_NewProcObjUser(const char* name, void* cls, void* owner, wuq_ScopeType_t scope,
                         int is_extern)
{
    return wuq_NewStaticObj(name, cls, owner, scope, is_extern);
}

void* wuq_NewProcObjLib(const char* name, void* cls, void* owner, wuq_ScopeType_t scope,
                        int is_extern)
{
    return wuq_NewStaticObj(name, cls, owner, scope, is_extern);
}

static void* wuq_NewStaticObjUniq(const char* base, void* cls, void* owner, wuq_ScopeType_t scope,
                                  int is_extern)
{
    buff_Buffer_t* buf = names_MakeUniqObjName(base);
    void* obj = wuq_NewStaticObj(buff_GetStrUnsafe(buf), cls, owner, scope, is_extern);
    buff_Delete(buf);
    return obj;
}

void* wuq_NewStaticObjInt(const char* name, void* cls, void* owner, wuq_ScopeType_t scope,
                          int is_extern)
{
    if (name != nullptr && name[0] == '#') name++;
    if (name == nullptr || name[0] == '\0') name = "wuq_static_obj";
    return wuq_NewStaticObjUniq(name, cls, owner, scope, is_extern);
}

void* wuq_NewProcObjInt(const char* name, void* cls, void* owner, wuq_ScopeType_t scope,
                        int is_extern)
{
    if (name == nullptr || name[0] == '\0') name = "proc_obj";
    return wuq_NewStaticObjUniq(name, cls, owner, scope, is_extern);
}

void* wuq_NewStaticVirtObj(const char* name, void* cls, void* owner, wuq_ScopeType_t scope)
{
    char text[48];
    if (name == nullptr || name[0] == '\0') {
        std::snprintf(text, sizeof text, "__wuq_static_virt_obj%d",
                      (int)wuq_ContextInfo.static_virt_obj_counter++);
        name = text;
    }
    wuq_Obj_r* obj = wuq_AsObj(wuq_NewStaticObj(name, cls, owner, scope, 0));
    obj->marks_a |= WUQ_OBJA_VIRT;
    return obj;
}

void* wuq_NewAutoObj(const char* name, void* cls, void* proc, wuq_AutoObjType_t auto_kind)
{
    void* obj = wuq_NewObj(name, cls, proc, WUQ_SCOPE_PROC, 1, 0, auto_kind);
    if (auto_kind == WUQ_AUTO_OBJ_PARAM) wuq_CorrectProcObjClassByParamsObjsClasses(proc);
    return obj;
}

void* wuq_NewUserAutoObj(const char* name, void* cls, void* proc)
{
    return wuq_NewObj(name, cls, proc, WUQ_SCOPE_PROC, 1, 0, WUQ_AUTO_OBJ_USER);
}

void* wuq_NewParamObj(const char* name, void* cls, void* proc)
{
    return wuq_NewObj(name, cls, proc, WUQ_SCOPE_PROC, 1, 0, WUQ_AUTO_OBJ_PARAM);
}

void* wuq_NewVirtObj(void* cls, void* proc)
{
    return wuq_NewObj(nullptr, cls, proc, WUQ_SCOPE_PROC, 1, 0, WUQ_AUTO_OBJ_VIRT);
}

// ---- Deletion ----------------------------------------------------------------------------------

void wuq_DeleteStaticObj(void* obj)
{
    wuq_Obj_r* o = wuq_AsObj(obj);
    if (wuq_GetObjScopeKind(o) == WUQ_SCOPE_PROC) {
        wuq_Proc_r* proc = (wuq_Proc_r*)o->owner;
        wuq_ChainUnlink(&proc->first_static_obj, &proc->last_static_obj, o);
    } else {
        wuq_Module_r* module = (wuq_Module_r*)o->owner;
        wuq_ChainUnlink(&module->first_obj, &module->last_obj, o);
    }
    wuq_FreeObjRecord(obj);
}

void wuq_DeleteGlobalObj(void* obj)
{
    wuq_Module_r* module = (wuq_Module_r*)wuq_AsObj(obj)->owner;
    wuq_ChainUnlink(&module->first_obj, &module->last_obj, wuq_AsObj(obj));
    wuq_FreeObjRecord(obj);
}

void wuq_DeleteAutoVirtObj(void* obj)
{
    wuq_Proc_r* proc = (wuq_Proc_r*)wuq_GetObjProc(obj);
    wuq_ActivateTransformCorrectors(proc, WUQ_TRANSFORM_OBJ_DELETE, obj, proc);
    proc->virt_obj_count--;
    wuq_ChainUnlink(&proc->first_virt_obj, &proc->last_virt_obj, wuq_AsObj(obj));
    wuq_FreeObjRecord(obj);
}

void wuq_DeleteUserObj(void* obj)
{
    wuq_Proc_r* proc = (wuq_Proc_r*)wuq_GetObjProc(obj);
    wuq_ActivateTransformCorrectors(proc, WUQ_TRANSFORM_OBJ_DELETE, obj, proc);
    proc->user_obj_count--;
    wuq_ChainUnlink(&proc->first_user_obj, &proc->last_user_obj, wuq_AsObj(obj));
    wuq_FreeObjRecord(obj);
}

// ---- Parameters --------------------------------------------------------------------------------

void* wuq_ReplaceParamObj(void* old_obj, void* cls, void* proc, int free_old)
{
    wuq_Obj_r* old = wuq_AsObj(old_obj);
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    wuq_Obj_r* obj = (wuq_Obj_r*)mem_NewEntry(p->auto_obj_pool);
    std::memset((void*)obj, 0, sizeof *obj);
    obj->sym_name = old->sym_name;
    obj->cls = cls;
    obj->def.num = old->def.num;
    obj->ident = wuq_ObjMaxIdentNumber++;
    obj->marks_a = WUQ_OBJA_AUTO | WUQ_OBJA_PARAM | (WUQ_SCOPE_PROC << WUQ_OBJA_SCOPE_SHIFT);
    obj->align = wuq_GetClassAlign(cls);
    obj->marks_b = 15u << WUQ_OBJB_ASM_LEN_SHIFT;
    obj->pack_num = -2;
    obj->owner = proc;

    // The old record's neighbours are the parameters numbered around it (or the first user or
    // virtual object after the last parameter).
    obj->prev = old->prev;
    obj->next = old->next;
    if (obj->prev != nullptr) wuq_AsObj(obj->prev)->next = obj;
    if (obj->next != nullptr) wuq_AsObj(obj->next)->prev = obj;
    if (p->last_param == old) p->last_param = obj;
    if (p->first_param == old) p->first_param = obj;
    old->prev = nullptr;
    old->next = nullptr;

    wuq_InheritObjLexBlock(obj, old);
    if (free_old) wuq_FreeObjRecord(old);
    return obj;
}

void wuq_DeleteReplacedParamObj(void* old_obj)
{
    wuq_FreeObjRecord(old_obj);
}

void* wuq_DeleteParamObj(void* obj, void* proc, int fix_vararg)
{
    wuq_Obj_r* o = wuq_AsObj(obj);
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    wuq_Obj_r* proc_obj = wuq_AsObj(p->proc_obj);
    if (fix_vararg && p->last_param == o && wuq_IsClassFuncVararg(proc_obj->cls)) {
        wuq_FuncType_r kind = wuq_GetClassFuncType(proc_obj->cls);
        wuq_FuncType_r new_kind;
        if (kind == WUQ_FUNC_VARARG)
            new_kind = WUQ_FUNC_SIMPLE;
        else if (kind == WUQ_FUNC_KR_VARARG)
            new_kind = WUQ_FUNC_KR;
        else
            VYQ_ICE("vararg procedure class of unknown kind");
        proc_obj->cls = wuq_NewClassFunc(wuq_GetFunctionClassReturnClass(proc_obj->cls), new_kind);
    }
    for (wuq_Obj_r* q = wuq_AsObj(p->first_param); q != nullptr && (q->marks_a & WUQ_OBJA_PARAM);
         q = wuq_AsObj(q->next))
        if (q->def.num > o->def.num) q->def.num--;
    wuq_ChainUnlink(&p->first_param, &p->last_param, o);
    p->param_count--;
    wuq_FreeObjRecord(obj);
    return obj;
}

void* wuq_CorrectProcObjClassByParamsObjsClasses(void* proc)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    wuq_Obj_r* proc_obj = wuq_AsObj(p->proc_obj);
    void* old_cls = proc_obj->cls;
    if (wuq_IsClassFuncKR(old_cls)) return nullptr;
    void* func =
        wuq_NewClassFunc(wuq_GetFunctionClassReturnClass(old_cls), wuq_GetClassFuncType(old_cls));
    void* after = nullptr;
    for (wuq_Obj_r* q = wuq_AsObj(p->first_param); q != nullptr && (q->marks_a & WUQ_OBJA_PARAM);
         q = wuq_AsObj(q->next))
        after = wuq_NewParam(func, q->cls, after);
    proc_obj->cls = func;
    return func;
}

void* wuq_NewObjForAdjustedParamObj(void* param, void* cls)
{
    wuq_Obj_r* prm = wuq_AsObj(param);
    void* proc = wuq_GetObjProc(param);
    buff_Buffer_t* name = buff_Newf("%s.adj", wuq_GetObjSymbolNameString(param));
    wuq_Obj_r* obj = wuq_AsObj(wuq_NewUserAutoObj(buff_GetStrUnsafe(name), cls, proc));
    buff_Delete(name);

    char* param_name = prm->sym_name;
    prm->sym_name = obj->sym_name;
    obj->sym_name = param_name;
    obj->cls = prm->cls;
    prm->cls = cls;
    int32_t align = obj->align;
    obj->align = prm->align;
    prm->align = align;

    obj->marks_d |= prm->marks_d & (WUQ_OBJD_READ | WUQ_OBJD_ADDR_TAKEN);
    obj->marks_a |= prm->marks_a & WUQ_OBJA_SRC_NAME;
    prm->marks_d |= WUQ_OBJD_READ;
    prm->marks_d &= ~WUQ_OBJD_ADDR_TAKEN;
    prm->marks_a &= ~WUQ_OBJA_SRC_NAME;
    obj->marks_d |= WUQ_OBJD_WRITTEN;
    prm->marks_d &= ~WUQ_OBJD_WRITTEN;
    obj->seq = prm->seq;
    prm->seq = 0;
    obj->lex_block = prm->lex_block;
    obj->marks_b |= 1u << 14;
    return obj;
}

unsigned int wuq_IsObjParamBeforeEllipsis(const void* obj)
{
    const wuq_Obj_r* o = wuq_AsObj(obj);
    if (!(o->marks_a & WUQ_OBJA_PARAM)) return 0;
    wuq_Proc_r* p = (wuq_Proc_r*)wuq_GetObjProc(obj);
    return wuq_IsClassFuncVararg(wuq_AsObj(p->proc_obj)->cls) && o->def.num == p->param_count;
}

uint32_t wuq_GetProcNumArgs(const void* proc)
{
    return ((const wuq_Proc_r*)proc)->param_count;
}

// ---- Scope conversions -------------------------------------------------------------------------

static void wuq_SetObjScopeKind(void* obj, wuq_ScopeType_t scope)
{
    wuq_AsObj(obj)->marks_a =
        (wuq_AsObj(obj)->marks_a & ~WUQ_OBJA_SCOPE_MASK) | (scope << WUQ_OBJA_SCOPE_SHIFT);
}

void wuq_ExpandObjBindStaticProcToStatic(void* obj)
{
    wuq_SetObjScopeKind(obj, WUQ_SCOPE_MODULE);
}

void wuq_ReduceObjBindWholeToStatic(void* obj)
{
    wuq_SetObjScopeKind(obj, WUQ_SCOPE_MODULE);
}

void wuq_ConvertObjStaticToExtern(void* obj)
{
    wuq_SetObjScopeKind(obj, WUQ_SCOPE_GLOBAL);
    wuq_AsObj(obj)->marks_a |= WUQ_OBJA_EXTERN;
}

void wuq_ConvertObjGlobalToExtern(void* obj)
{
    wuq_AsObj(obj)->marks_a |= WUQ_OBJA_EXTERN;
}

void wuq_ConvertObjExternToGlobal(void* obj)
{
    wuq_AsObj(obj)->marks_a &= ~WUQ_OBJA_EXTERN;
}

// ---- Accessors and queries ---------------------------------------------------------------------

void* wuq_GetObjModule(const void* obj)
{
    const wuq_Obj_r* o = wuq_AsObj(obj);
    if (wuq_GetObjScopeKind(o) != WUQ_SCOPE_PROC) return o->owner;
    wuq_Proc_r* proc = (wuq_Proc_r*)wuq_GetObjProc(obj);
    return wuq_AsObj(proc->proc_obj)->owner;
}

void* wuq_GetObjProc(const void* obj)
{
    const wuq_Obj_r* o = wuq_AsObj(obj);
    if (o->marks_a & WUQ_OBJA_AUTO) return mem_GetEntryPool(obj)->owner;
    if (wuq_GetObjScopeKind(o) == WUQ_SCOPE_PROC) return o->owner;
    return nullptr;
}

unsigned int wuq_IsObjClassLongDouble(const void* obj)
{
    const void* cls = wuq_AsObj(obj)->cls;
    return wuq_GetClassName(cls) == WUQ_CLASS_FLOAT && wuq_GetClassDataSize(cls) > 8;
}

void wuq_SetInduceGlobalEntry(void* obj, unsigned int flag)
{
    if (flag)
        wuq_AsObj(obj)->marks_a |= WUQ_OBJA_GLOBAL_ENTRY;
    else
        wuq_AsObj(obj)->marks_a &= ~WUQ_OBJA_GLOBAL_ENTRY;
}

unsigned int wuq_IsFunctionInduceGlobalEntry(const void* obj)
{
    if (wuq_AsObj(obj)->marks_a & WUQ_OBJA_GLOBAL_ENTRY) return 1;
    return vusko_IsStdFuncInduceGlobalEntry(wuq_GetObjSymbolNameString(obj)) != 0;
}

unsigned int wuq_IsFunctionUseStdin(const char* name)
{
    return vusko_IsStdFuncUseStdin(name) != 0;
}

unsigned int wuq_IsFunctionUseStdout(const char* name)
{
    return vusko_IsStdFuncUseStdout(name) != 0;
}

uint64_t wuq_GetConstFlexArraySize(const void* c)
{
    uint64_t size = wuq_GetConstSize(c);
    uint64_t n = wuq_GetConstAggrNumInits(c);
    const void* last = n != 0 ? wuq_GetConstAggrNthElem(c, n - 1) : nullptr;
    return last != nullptr ? size + wuq_GetConstSize(last) : size;
}

uint64_t wuq_GetObjSize(const void* obj)
{
    const wuq_Obj_r* o = wuq_AsObj(obj);
    if (!(o->marks_b & WUQ_OBJB_FLEX_INIT)) return wuq_GetClassMemSize(o->cls);
    if ((o->marks_a >> WUQ_OBJA_DEF_SHIFT) < WUQ_OBJ_DEFINED_INIT)
        return wuq_GetClassDataSize(o->cls);
    return wuq_GetConstFlexArraySize(o->def.ref);
}

void* wuq_FindObjInModuleByStringName(const char* name, void* module, int data, int procs)
{
    wuq_Module_r* m = (wuq_Module_r*)module;
    for (int want_proc = 0; want_proc < 2; want_proc++) {
        if (!(want_proc ? procs : data)) continue;
        for (wuq_Obj_r* o = wuq_AsObj(m->first_obj); o != nullptr; o = wuq_AsObj(o->next)) {
            if (((o->marks_a & WUQ_OBJA_PROC) != 0) != (want_proc != 0)) continue;
            if (std::strcmp(wuq_GetObjSymbolNameString(o), name) == 0) return o;
        }
    }
    return nullptr;
}

void* wuq_FindObjByStringName(const char* name, int data, int procs)
{
    for (list_Unit_r* u = list_First(wuq_ContextInfo.module_list); u != nullptr; u = u->next) {
        if (u == wuq_ContextInfo.module_list) break;
        void* obj = wuq_FindObjInModuleByStringName(name, list_GetRef(u), data, procs);
        if (obj != nullptr) return obj;
    }
    return nullptr;
}

unsigned int wuq_IsFuncMain(const char* name)
{
    return name != nullptr && std::strcmp(name, "main") == 0;
}

void wuq_DetectObjProcMain(void* obj)
{
    wuq_Obj_r* o = wuq_AsObj(obj);
    if (!wuq_IsFuncMain(o->sym_name) || (o->marks_a & WUQ_OBJA_EXTERN)) return;
    if (wuq_GetObjScopeKind(o) != WUQ_SCOPE_GLOBAL && !(o->marks_a & WUQ_OBJA_AUTO)) return;
    o->marks_d |= WUQ_OBJD_MAIN;
    wuq_ContextInfo.main_proc_obj = obj;
}

unsigned int wuq_IsObjRegister(const void* obj)
{
    const wuq_Obj_r* o = wuq_AsObj(obj);
    if (!(o->marks_a & WUQ_OBJA_AUTO)) return 0;
    wuq_ClassName_t kind = wuq_GetClassName(o->cls);
    if (kind != WUQ_CLASS_BOOL && kind != WUQ_CLASS_INT && kind != WUQ_CLASS_FLOAT &&
        kind != WUQ_CLASS_PTR)
        return 0;
    if (o->marks_b & (WUQ_OBJB_EXT_REFERENCED | WUQ_OBJB_COMDAT)) return 0;
    if (o->marks_a & WUQ_OBJA_VOLATILE) return 0;
    if (wuq_GetObjAsmKind(o) == WUQ_ASM_REDEFINE) return 0;
    if ((o->marks_a & WUQ_OBJA_PROC) && wuq_GetObjSectionNameString(o) != nullptr) return 0;
    return !(o->marks_d & WUQ_OBJD_ADDR_TAKEN);
}

unsigned int wuq_IsObjAddrComparable(const void* obj)
{
    const wuq_Obj_r* o = wuq_AsObj(obj);
    if (o->marks_a & (WUQ_OBJA_EXTERN | WUQ_OBJA_WEAK)) return 0;
    switch (wuq_GetObjAsmKind(o)) {
    case WUQ_ASM_ALIAS:
    case WUQ_ASM_ALIAS2:
    case WUQ_ASM_ALIAS_LIKE:
    case WUQ_ASM_REDEFINE:
    case WUQ_ASM_ALIAS_REDEFINE:
    case WUQ_ASM_ALIAS_LIKE2:
        return 0;
    default:
        break;
    }
    if (o->marks_b & WUQ_OBJB_FLEX_INIT) return 1;
    if (wuq_IsClassVLA(o->cls)) return 1;
    return wuq_GetClassDataSize(o->cls) != 0;
}

// Position-independent code for a shared object (not an executable).
static bool wuq_IsPicNotPie()
{
    return vusko_BoolOptions[VUSKO_BOOL_OPTION_PIC] && !scr_GetBoolOptionWithDefault("pie", 0);
}

unsigned int wuq_IsObjProcRedefinable(const void* obj)
{
    const wuq_Obj_r* o = wuq_AsObj(obj);
    if ((o->marks_a & WUQ_OBJA_WEAK) && !(o->marks_b & WUQ_OBJB_COMDAT)) return 1;
    if (!wuq_IsPicNotPie()) return 0;
    if (!(o->marks_a & WUQ_OBJA_AUTO) && wuq_GetObjScopeKind(o) != WUQ_SCOPE_GLOBAL) return 0;
    unsigned vis = (o->marks_b & WUQ_OBJB_VIS_MASK) >> WUQ_OBJB_VIS_SHIFT;
    if (vis == 2 || vis == 3) return 0;
    if (o->marks_b & (WUQ_OBJB_FE_NOREDEF1 | WUQ_OBJB_FE_NOREDEF2)) return 0;
    unsigned inl = (o->marks_b & WUQ_OBJB_INLINE_MASK) >> WUQ_OBJB_INLINE_SHIFT;
    if (inl == 1 || inl == 3) return 0;
    return !scr_GetBoolOptionWithDefault("no_semantic_interposition", 0);
}

unsigned int wuq_IsObjTlsGD(const void* obj)
{
    const wuq_Obj_r* o = wuq_AsObj(obj);
    if (!(o->marks_c & WUQ_OBJC_TLS)) return 0;
    unsigned model = (o->marks_c & WUQ_OBJC_TLS_MODEL_MASK) >> WUQ_OBJC_TLS_MODEL_SHIFT;
    if (model == WUQ_TLS_GLOBAL_DYNAMIC || model == WUQ_TLS_LOCAL_DYNAMIC) return 1;
    return wuq_IsPicNotPie();
}
