// The optimisation-line manager's core: keeper, points, the argument protocol and line runs.
#include "compiler/gos_core.h"

#include <cstring>
#include <vector>

#include "compiler/gos_info.h"
#include "compiler/gos_line.h"
#include "compiler/gos_points.h"
#include "support/ice.h"
#include "support/scr.h"
#include "support/vusko_message.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"

gos_Keeper_r* gos_Keeper = nullptr;
mem_Pool_r* gos_KeeperPool = nullptr;

const char* const gos_VarTypeStr[4] = {"bool", "int", "double", ""};

// Every fixed pool of the manager takes blocks of this many units.
static const unsigned GOS_UNITS_PER_BLOCK = 32;

// ---- Life of the manager -----------------------------------------------------------------------

void gos_Init()
{
    if (gos_KeeperPool == nullptr)
        gos_KeeperPool = mem_NewPoolFixed(sizeof(gos_Keeper_r), GOS_UNITS_PER_BLOCK);
    gos_Keeper_r* keeper = (gos_Keeper_r*)mem_NewEntry(gos_KeeperPool);
    std::memset((void*)keeper, 0, sizeof *keeper);
    keeper->table_pool = hash_NewTablePool(keeper);
    keeper->list_pool = list_NewPool(0);
    keeper->point_pool = mem_NewPoolFixed(sizeof(gos_Point_r), GOS_UNITS_PER_BLOCK);
    keeper->line_pool = mem_NewPoolFixed(sizeof(gos_Line_r), GOS_UNITS_PER_BLOCK);
    keeper->bag_pool = mem_NewPoolFixed(sizeof(gos_ParamsBag_r), GOS_UNITS_PER_BLOCK);
    keeper->var_pool = mem_NewPoolFixed(sizeof(gos_Var_r), GOS_UNITS_PER_BLOCK);
    keeper->line_point_pool = mem_NewPoolFixed(sizeof(gos_LinePoint_r), GOS_UNITS_PER_BLOCK);
    keeper->points = hash_NewTable(HASH_KEY_STRING, 0, HASH_VAL_PTR, keeper->table_pool);
    keeper->lines = hash_NewTable(HASH_KEY_STRING, 0, HASH_VAL_PTR, keeper->table_pool);
    gos_Keeper = keeper;
    gos_OpenPointRegistration(keeper);
}

void gos_Done()
{
    if (gos_Keeper != nullptr) {
        gos_DeleteKeeper(gos_Keeper);
        gos_Keeper = nullptr;
    }
    if (gos_KeeperPool != nullptr) {
        mem_DeletePool(gos_KeeperPool);
        gos_KeeperPool = nullptr;
    }
}

// The live units of a fixed pool, gathered first so that they can be freed during the walk.
static std::vector<void*> gos_GetPoolUnits(mem_Pool_r* pool)
{
    std::vector<void*> units;
    mem_Search_t search;
    for (void* u = mem_FirstEntry(pool, &search); u != nullptr; u = mem_NextEntry(&search))
        units.push_back(u);
    return units;
}

void gos_DeleteKeeper(gos_Keeper_r* keeper)
{
    // Lines and points are found through their pools, not their tables: a line or point that a
    // later registration hid, or a line that an edit built and dropped, still owns heap buffers
    // that deleting the pools would not return.
    for (void* line : gos_GetPoolUnits(keeper->line_pool))
        gos_DeleteLine((gos_Line_r*)line);
    hash_DeleteTable(keeper->lines);
    for (void* point : gos_GetPoolUnits(keeper->point_pool)) {
        gos_DeleteParamsBag(((gos_Point_r*)point)->bag);
        mem_FreeEntry(point);
    }
    hash_DeleteTable(keeper->points);
    mem_DeletePool(keeper->line_point_pool);
    mem_DeletePool(keeper->line_pool);
    mem_DeletePool(keeper->point_pool);
    mem_DeletePool(keeper->bag_pool);
    mem_DeletePool(keeper->var_pool);
    list_DeletePool(keeper->list_pool);
    hash_DeleteTablePool(keeper->table_pool);
    mem_FreeEntry(keeper);
}

// ---- Variables ---------------------------------------------------------------------------------

static gos_Var_r* gos_NewVarInPool(mem_Pool_r* pool, int32_t kind)
{
    gos_Var_r* var = (gos_Var_r*)mem_NewEntry(pool);
    std::memset((void*)var, 0, sizeof *var);
    var->kind = kind;
    return var;
}

gos_Var_r* gos_NewVarBool(gos_Keeper_r* keeper, unsigned int value)
{
    gos_Var_r* var = gos_NewVarInPool(keeper->var_pool, GOS_VAR_BOOL);
    var->val.num = (int32_t)value;
    return var;
}

gos_Var_r* gos_NewVarInt(gos_Keeper_r* keeper, int value)
{
    gos_Var_r* var = gos_NewVarInPool(keeper->var_pool, GOS_VAR_INT);
    var->val.num = value;
    return var;
}

gos_Var_r* gos_NewVarFloat(gos_Keeper_r* keeper, double value)
{
    gos_Var_r* var = gos_NewVarInPool(keeper->var_pool, GOS_VAR_FLOAT);
    var->val.dbl = value;
    return var;
}

unsigned int gos_GetVarBool(const gos_Var_r* var)
{
    return (unsigned int)var->val.num;
}

int gos_GetVarInt(const gos_Var_r* var)
{
    return var->val.num;
}

double gos_GetVarFloat(const gos_Var_r* var)
{
    return var->val.dbl;
}

// A variable of the same kind and value from the pool the original came from.
static gos_Var_r* gos_CopyVar(const gos_Var_r* var)
{
    gos_Var_r* copy = (gos_Var_r*)mem_NewEntry(mem_GetEntryPool(var));
    *copy = *var;
    return copy;
}

// ---- Params bags -------------------------------------------------------------------------------

gos_ParamsBag_r* gos_NewParamsBag(gos_Keeper_r* keeper, gos_Point_r* point)
{
    gos_ParamsBag_r* bag = (gos_ParamsBag_r*)mem_NewEntry(keeper->bag_pool);
    std::memset((void*)bag, 0, sizeof *bag);
    bag->point = point;
    return bag;
}

// A copy of an argument list: fresh variables and name buffers, units from the same pool.
static list_Unit_r* gos_CopyArgList(list_Unit_r* args)
{
    if (args == nullptr) return nullptr;
    list_Unit_r* copy = list_New(mem_GetEntryPool(args));
    for (list_Unit_r* u = list_First(args); u != nullptr; u = u->next) {
        list_Unit_r* c = list_InsRefDir(copy, 0, gos_CopyVar((gos_Var_r*)list_GetRef(u)));
        list_SetRef2(c, buff_Copy((buff_Buffer_t*)list_GetRef2(u)));
    }
    return copy;
}

static void gos_DeleteArgList(list_Unit_r* args)
{
    if (args == nullptr) return;
    for (list_Unit_r* u = list_First(args); u != nullptr; u = u->next) {
        mem_FreeEntry(list_GetRef(u));
        buff_Delete((buff_Buffer_t*)list_GetRef2(u));
    }
    list_DeleteDir(args, 0);
}

gos_ParamsBag_r* gos_CloneParamsBag(gos_ParamsBag_r* bag)
{
    gos_ParamsBag_r* copy = (gos_ParamsBag_r*)mem_NewEntry(mem_GetEntryPool(bag));
    copy->point = bag->point;
    copy->args = gos_CopyArgList(bag->args);
    copy->cursor = nullptr;
    copy->args2 = gos_CopyArgList(bag->args2);
    copy->cursor2 = nullptr;
    return copy;
}

void gos_DeleteParamsBag(gos_ParamsBag_r* bag)
{
    gos_DeleteArgList(bag->args);
    gos_DeleteArgList(bag->args2);
    mem_FreeEntry(bag);
}

gos_Var_r* gos_GetParamsBagArgVar(gos_ParamsBag_r* bag, const char* name)
{
    for (list_Unit_r* u = list_First(bag->args); u != nullptr; u = u->next)
        if (std::strcmp(buff_GetStrUnsafe((buff_Buffer_t*)list_GetRef2(u)), name) == 0)
            return (gos_Var_r*)list_GetRef(u);
    return nullptr;
}

// ---- Points and arguments ----------------------------------------------------------------------

void gos_RegisterPoint(gos_Keeper_r* keeper, const char* name, gos_PointFunc_t func,
                       const char* contact)
{
    (void)contact;
    gos_Point_r* point = (gos_Point_r*)mem_NewEntry(keeper->point_pool);
    point->keeper = keeper;
    point->func = func;
    point->bag = gos_NewParamsBag(keeper, point);
    unsigned int created = 0;
    hash_SetEntryVal(hash_AddString(keeper->points, name, &created), point);
    func(keeper, GOS_EXEC_POINT_REGISTER, point->bag, nullptr);
}

gos_Point_r* gos_FindPoint(gos_Keeper_r* keeper, const char* name)
{
    hash_Entry_r* e = hash_FindString(keeper->points, name);
    return e != nullptr ? (gos_Point_r*)hash_GetEntryVal(e) : nullptr;
}

// Appends an argument to the bag's argument list.
static void gos_AddBagArg(gos_Keeper_r* keeper, gos_ParamsBag_r* bag, const char* name,
                          gos_Var_r* var)
{
    if (bag->args == nullptr) bag->args = list_New(keeper->list_pool);
    list_Unit_r* u = list_InsRefDir(bag->args, 0, var);
    list_SetRef2(u, buff_NewS(name));
}

// The template value of an argument: the options-store key when it is set, else the default.
static gos_Var_r* gos_MakeRegisteredVar(gos_Keeper_r* keeper, const char* option_name,
                                        const gos_Var_r* dflt)
{
    if (option_name != nullptr && scr_IsOptionExists(option_name)) {
        switch (dflt->kind) {
        case GOS_VAR_BOOL:
            return gos_NewVarBool(keeper, scr_GetBoolOptionWithDefault(option_name, 0));
        case GOS_VAR_INT:
            return gos_NewVarInt(keeper, (int)scr_GetIntOption(option_name));
        case GOS_VAR_FLOAT:
            return gos_NewVarFloat(keeper, scr_GetFloatOption(option_name));
        default:
            break;
        }
    }
    return gos_CopyVar(dflt);
}

gos_Var_r* gos_GetArg(gos_Keeper_r* keeper, gos_ExecPointType_t type, gos_ParamsBag_r* bag,
                      const char* arg_name, const char* option_name, const char* override_text,
                      gos_Var_r* dflt)
{
    gos_Var_r* result = nullptr;
    switch (type) {
    case GOS_EXEC_POINT_REGISTER:
        result = gos_MakeRegisteredVar(keeper, option_name, dflt);
        gos_AddBagArg(keeper, bag, arg_name, result);
        break;
    case GOS_EXEC_POINT_DESCRIBE:
        result = gos_CopyVar(dflt);
        gos_AddBagArg(keeper, bag, arg_name, result);
        gos_PrintArgDescription(arg_name, option_name, override_text, result);
        break;
    case GOS_EXEC_POINT_RUN:
        // Arguments are matched by position: the wrapper asks for them in declaration order.
        if (bag->cursor != nullptr) {
            result = (gos_Var_r*)list_GetRef(bag->cursor);
            bag->cursor = bag->cursor->next;
        }
        break;
    default:
        break;
    }
    mem_FreeEntry(dflt);
    return result;
}

// ---- Running lines -----------------------------------------------------------------------------

// One point of a line walk: a fresh copy of the line point's bag, so that nothing the wrapper
// does to the values reaches the line.
static void gos_ExecLinePoint(gos_Keeper_r* keeper, gos_LinePoint_r* lp, void* proc,
                              gos_ExecPointType_t type)
{
    gos_ParamsBag_r* copy = gos_CloneParamsBag(lp->bag);
    copy->cursor = list_First(copy->args);
    copy->cursor2 = list_First(copy->args2);
    if (type != GOS_EXEC_POINT_WALK) lp->point->func(keeper, type, copy, proc);
    if (type == GOS_EXEC_POINT_RUN) vusko_DonePhaseInternal(1, nullptr);
    gos_DeleteParamsBag(copy);
}

void gos_ExecLine(gos_Keeper_r* keeper, gos_Line_r* line, void* proc, gos_ExecPointType_t type)
{
    keeper->cur_proc = proc;
    for (list_Unit_r* u = list_First(line->points); u != nullptr; u = u->next)
        gos_ExecLinePoint(keeper, (gos_LinePoint_r*)list_GetRef(u), proc, type);
    keeper->cur_proc = nullptr;
}

void gos_CompileProc(void* proc)
{
    gos_Line_r* line = (gos_Line_r*)wuq_GetProcGosLine(proc);
    // The optimising flow hands over only procedures that the assignment gave a line.
    VYQ_CHECK(line != nullptr, "procedure without an optimisation line");
    gos_ExecLine(gos_Keeper, line, proc, GOS_EXEC_POINT_RUN);
}

// ---- Keeper services ---------------------------------------------------------------------------

list_Unit_r* gos_GetKeeperNewProcsObjs()
{
    return gos_Keeper->new_procs_objs;
}

void gos_SetKeeperNewProcsObjs(list_Unit_r* list)
{
    gos_Keeper->new_procs_objs = list;
}

void gos_AddKeeperNewProc(gos_Keeper_r* keeper, void* obj, gos_Line_r* line)
{
    if (line != nullptr) wuq_SetProcGosLine(wuq_GetObjInitData(obj), line);
    if (keeper->new_procs_objs == nullptr) keeper->new_procs_objs = list_New(keeper->list_pool);
    list_InsRef(keeper->new_procs_objs, obj);
}

gos_Line_r* gos_GetKeeperPrlLine(gos_Keeper_r* keeper)
{
    return keeper->prl_line;
}

gos_Line_r* gos_GetKeeperLine(const char* name)
{
    hash_Entry_r* e = hash_FindString(gos_Keeper->lines, name);
    return e != nullptr ? (gos_Line_r*)hash_GetEntryVal(e) : nullptr;
}

const char* gos_GetLineName(gos_Line_r* line)
{
    return line->name != nullptr ? buff_GetStrUnsafe(line->name) : "";
}

int gos_GetLineOptLevel(gos_Line_r* line)
{
    return line->opt_level;
}

unsigned int gos_IsSolverEnabledByOptions()
{
    return 0;
}
