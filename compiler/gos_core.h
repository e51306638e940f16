// The optimisation-line manager's core: the process-wide keeper, the registry of points (named
// phases with typed arguments), the argument protocol of the point wrappers and the line runs.
#ifndef VYQ_COMPILER_GOS_CORE_H
#define VYQ_COMPILER_GOS_CORE_H

#include <cstddef>
#include <cstdint>

#include "support/buff.h"
#include "support/hash.h"
#include "support/list.h"
#include "support/mem_manager.h"

// Lines and their points belong to the lines' module (gos_line.h); the core only walks them.
struct gos_Line_r;
struct gos_LinePoint_r;

struct gos_Keeper_r;
struct gos_Point_r;
struct gos_ParamsBag_r;
struct gos_Var_r;

// Why a wrapper is called.
typedef int gos_ExecPointType_t;
enum : int {
    GOS_EXEC_POINT_REGISTER = 0, // declare the arguments; the manager builds the template bag
    GOS_EXEC_POINT_DESCRIBE = 1, // declare the arguments; the manager prints each of them
    GOS_EXEC_POINT_RUN = 2,      // fetch the argument values and run the phase on the procedure
    GOS_EXEC_POINT_WALK = 3,     // a line walk that calls no wrapper
};

// The kind of an argument value.
enum gos_VarType_t : int {
    GOS_VAR_BOOL = 0,
    GOS_VAR_INT = 1,
    GOS_VAR_FLOAT = 2,
};
// "bool", "int", "double" and an empty fourth entry.
extern const char* const gos_VarTypeStr[4];

// A point's wrapper: called with the keeper, the reason, a params bag and the procedure (null
// unless the reason is GOS_EXEC_POINT_RUN).
typedef void (*gos_PointFunc_t)(gos_Keeper_r* keeper, gos_ExecPointType_t type,
                                gos_ParamsBag_r* bag, void* proc);

// The manager's single process-wide record.
struct gos_Keeper_r {
    void* cur_proc;              // the procedure whose line runs; null between runs
    list_Unit_r* new_procs_objs; // objects of procedures made while a line runs, or null
    hash_Table_r* points;        // point name -> gos_Point_r*
    hash_Table_r* lines;         // line name -> gos_Line_r*
    gos_Line_r* gos_line;        // the line that the option gos_line names
    gos_Line_r* o2_line;         // "O2Line"
    gos_Line_r* prl_line;        // "prlLine"
    mem_Pool_r* table_pool;      // both tables above and the manager's temporary tables
    mem_Pool_r* list_pool;       // every list the manager makes
    mem_Pool_r* point_pool;      // gos_Point_r
    mem_Pool_r* line_pool;       // gos_Line_r (eight words)
    mem_Pool_r* bag_pool;        // gos_ParamsBag_r
    mem_Pool_r* var_pool;        // gos_Var_r
    mem_Pool_r* line_point_pool; // gos_LinePoint_r (three words)
};

// A registered point; its name is only its key in the keeper's points table.
struct gos_Point_r {
    gos_Keeper_r* keeper;
    gos_PointFunc_t func;
    gos_ParamsBag_r* bag; // the template: the arguments with their default values
};
static_assert(sizeof(gos_Point_r) == 24, "a point is three words");

// The arguments of one point occurrence. Each unit of an argument list holds a variable in its
// first data word and a buffer with the argument's name in its second, in declaration order.
struct gos_ParamsBag_r {
    gos_Point_r* point;
    list_Unit_r* args;   // or null while empty
    list_Unit_r* cursor; // the next argument handed out during execution
    list_Unit_r* args2;  // never filled by the manager; copied and freed with the bag
    list_Unit_r* cursor2;
};
static_assert(sizeof(gos_ParamsBag_r) == 40, "a params bag is five words");

// A typed argument value.
struct gos_Var_r {
    int32_t kind; // gos_VarType_t
    union {
        int32_t num; // booleans (0 or 1) and integers
        double dbl;
    } val;
};
static_assert(sizeof(gos_Var_r) == 16, "a variable is two words");

// The keeper while the manager lives (between gos_Init and gos_Done), else null.
extern gos_Keeper_r* gos_Keeper;
// The pool the keeper record came from.
extern mem_Pool_r* gos_KeeperPool;

// ---- Life of the manager -----------------------------------------------------------------------
// Makes the keeper and registers every point.
void gos_Init();
void gos_Done();
void gos_DeleteKeeper(gos_Keeper_r* keeper);

// ---- Points and arguments ----------------------------------------------------------------------
// A later registration under the same name hides the earlier point; the contact text is not kept.
void gos_RegisterPoint(gos_Keeper_r* keeper, const char* name, gos_PointFunc_t func,
                       const char* contact);
// Declares (types 0, 1) or fetches by position (type 2) one argument of a wrapper; null for any
// other type. The default variable is released in every case.
gos_Var_r* gos_GetArg(gos_Keeper_r* keeper, gos_ExecPointType_t type, gos_ParamsBag_r* bag,
                      const char* arg_name, const char* option_name, const char* override_text,
                      gos_Var_r* dflt);
gos_Var_r* gos_NewVarBool(gos_Keeper_r* keeper, unsigned int value);
gos_Var_r* gos_NewVarInt(gos_Keeper_r* keeper, int value);
gos_Var_r* gos_NewVarFloat(gos_Keeper_r* keeper, double value);
// None of the readers looks at the kind.
unsigned int gos_GetVarBool(const gos_Var_r* var);
int gos_GetVarInt(const gos_Var_r* var);
double gos_GetVarFloat(const gos_Var_r* var);
// A copy with fresh variables and name buffers; its cursors are not set.
gos_ParamsBag_r* gos_CloneParamsBag(gos_ParamsBag_r* bag);
void gos_DeleteParamsBag(gos_ParamsBag_r* bag);
// The variable of the first argument named `name`, or null.
gos_Var_r* gos_GetParamsBagArgVar(gos_ParamsBag_r* bag, const char* name);
// A new empty bag of the point (from the keeper's bag pool).
gos_ParamsBag_r* gos_NewParamsBag(gos_Keeper_r* keeper, gos_Point_r* point);
// The point registered under `name`, or null.
gos_Point_r* gos_FindPoint(gos_Keeper_r* keeper, const char* name);

// ---- Running lines -----------------------------------------------------------------------------
// Runs the procedure's line with a phase boundary after every point.
void gos_CompileProc(void* proc);
// The general walk: type 3 calls no wrapper, and only type 2 takes phase boundaries.
void gos_ExecLine(gos_Keeper_r* keeper, gos_Line_r* line, void* proc, gos_ExecPointType_t type);

// ---- Keeper services ---------------------------------------------------------------------------
list_Unit_r* gos_GetKeeperNewProcsObjs();
void gos_SetKeeperNewProcsObjs(list_Unit_r* list);
// Gives a procedure made during a line run its line (unless null) and remembers its object.
void gos_AddKeeperNewProc(gos_Keeper_r* keeper, void* obj, gos_Line_r* line);
gos_Line_r* gos_GetKeeperPrlLine(gos_Keeper_r* keeper);
// The line registered under `name` in gos_Keeper, or null.
gos_Line_r* gos_GetKeeperLine(const char* name);
const char* gos_GetLineName(gos_Line_r* line);
int gos_GetLineOptLevel(gos_Line_r* line);
unsigned int gos_IsSolverEnabledByOptions();

#endif
