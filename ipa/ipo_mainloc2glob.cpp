// Locals of the program's main whose address is used made static objects of its module in
// whole-program compilation, and the table that remembers the objects made this way.
#include "ipa/ipo_mainloc2glob.h"

#include <string>

#include "support/hash.h"
#include "support/scr.h"
#include "wuq/wuq_context.h"
#include "wuq/wuq_import.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"
#include "wuq/wuq_oper.h"
#include "wuq/wuq_operctor.h"

static hash_Table_r* ipo_MainGlobalsFromLocals = nullptr;

int ipo_IsObjFromML2G(const void* obj)
{
    return ipo_MainGlobalsFromLocals != nullptr &&
                   hash_FindRef(ipo_MainGlobalsFromLocals, (void*)obj) != nullptr
               ? 1
               : 0;
}

void ipo_DeleteMl2GTable()
{
    if (ipo_MainGlobalsFromLocals == nullptr) return;
    hash_DeleteTable(ipo_MainGlobalsFromLocals);
    ipo_MainGlobalsFromLocals = nullptr;
}

// C lets a program call main again (or reach it through its address); each activation then needs
// its own locals, so they cannot become one static copy.
static bool IsMainReentered(const wuq_Obj_r* main_obj)
{
    if ((main_obj->marks_d & WUQ_OBJD_ADDR_TAKEN) != 0) return true;
    list_Unit_r* procs = wuq_CreateProcsList(1);
    bool found = false;
    for (list_Unit_r* u = procs != nullptr ? list_First(procs) : nullptr; u != nullptr && !found;
         u = u->next) {
        wuq_Proc_r* p = wuq_AsProc(list_GetRef(u));
        if (p->oper_pool == nullptr) continue;
        mem_Search_t search;
        for (void* v = mem_FirstEntry(p->oper_pool, &search); v != nullptr && !found;
             v = mem_NextEntry(&search)) {
            const wuq_Oper_r* o = wuq_AsOper(v);
            found = wuq_IsOperArg1Obj(o) && o->arg1 == main_obj &&
                    (o->name == WUQ_OPER_CALL || o->name == WUQ_OPER_INVOKE ||
                     o->name == WUQ_OPER_OBJ_PTR);
        }
    }
    if (procs != nullptr) list_DeleteDir(procs, 0);
    return found;
}

static wuq_Obj_r* NewGlobalFor(const wuq_Obj_r* local, void* module)
{
    std::string name = std::string(wuq_GetObjSymbolNameString(local)) + "_was_main_local";
    wuq_Obj_r* g =
        wuq_AsObj(wuq_NewStaticObjInt(name.c_str(), local->cls, module, WUQ_SCOPE_MODULE, 0));
    g->marks_a = (g->marks_a & ~WUQ_OBJA_DEF_MASK) | (WUQ_OBJ_DEFINED << WUQ_OBJA_DEF_SHIFT);
    g->def.ref = nullptr;
    wuq_InheritObjUsageInfo((void*)local, g);
    g->marks_a = (g->marks_a & ~WUQ_OBJA_VOLATILE) | (local->marks_a & WUQ_OBJA_VOLATILE);
    return g;
}

void ipo_ConvMainLocals2Globals()
{
    if (scr_GetBoolOptionWithDefault("whole_program", 0) == 0) return;
    wuq_Proc_r* main = wuq_AsProc(wuq_GetProcMain());
    if (main == nullptr || IsMainReentered(wuq_AsObj(main->proc_obj))) return;
    ipo_DeleteMl2GTable();
    ipo_MainGlobalsFromLocals =
        hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_NONE, wuq_ContextInfo.table_pool);
    void* module = wuq_GetProcModule(main);
    // Local to its replacement; one walk over main's operations then redirects all of them.
    hash_Table_r* replaced = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_PTR, nullptr);
    for (wuq_Obj_r* o = wuq_AsObj(main->first_user_obj);
         o != nullptr && (o->marks_a & WUQ_OBJA_VIRT) == 0; o = wuq_AsObj(o->next)) {
        if ((o->marks_a & WUQ_OBJA_PARAM) != 0) continue;
        if ((o->marks_d & WUQ_OBJD_ADDR_TAKEN) == 0) continue;
        wuq_Obj_r* g = NewGlobalFor(o, module);
        hash_AddRef(ipo_MainGlobalsFromLocals, g, nullptr);
        hash_AddRef(replaced, o, nullptr)->val.ref = g;
    }
    if (replaced->count != 0 && main->oper_pool != nullptr) {
        mem_Search_t search;
        for (void* v = mem_FirstEntry(main->oper_pool, &search); v != nullptr;
             v = mem_NextEntry(&search)) {
            if (!wuq_IsOperArg1Obj(v)) continue;
            hash_Entry_r* e = hash_FindRef(replaced, wuq_AsOper(v)->arg1);
            if (e != nullptr) wuq_SetOperContextArg(v, e->val.ref);
        }
    }
    for (hash_Entry_r* e = replaced->first; e != nullptr; e = e->next)
        wuq_DeleteUserObj(e->key.ref);
    hash_DeleteTable(replaced);
}
