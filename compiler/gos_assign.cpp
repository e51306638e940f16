// Line assignment: each procedure's line from its own level, or from the -O line refined by the
// selective size mode, its size, loops, cold attribute and profile.
#include "compiler/gos_assign.h"

#include "cfg/cfg_graph.h"
#include "cfg/cfg_loop.h"
#include "compiler/gos_line.h"
#include "compiler/gos_solver.h"
#include "support/graph.h"
#include "support/koi8.h"
#include "support/scr.h"
#include "support/ui_message.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"
#include "wuq/wuq_procflags.h"

// A procedure's own optimisation level when it has none.
static const unsigned GOS_PROC_NO_OWN_LEVEL = 7;

// Procedure state flags that the assignment reads.
static const wuq_ProcStateType_t GOS_PROC_STATE_CRITICAL = 64;   // selective size mode
static const wuq_ProcStateType_t GOS_PROC_STATE_NEVER_RUN = 94;  // profile share at most 0
static const wuq_ProcStateType_t GOS_PROC_STATE_RARELY_RUN = 95; // profile share at most 0.002
static const wuq_ProcStateType_t GOS_PROC_STATE_COLD_CALLS = 96; // profile correction

// Sizes above which the default line costs more than it gains.
static const unsigned long GOS_HUGE_PROC_OPERS = 65535;
static const unsigned long GOS_BIG_LOOPLESS_PROC_OPERS = 32767;

static gos_Line_r* gos_FindLine(gos_Keeper_r* keeper, const char* name)
{
    hash_Entry_r* e = hash_FindString(keeper->lines, name);
    return e != nullptr ? (gos_Line_r*)hash_GetEntryVal(e) : nullptr;
}

// The line a procedure's own level asks for (levels 1-6).
static const char* gos_GetOwnLevelLineName(unsigned level)
{
    switch (level) {
    case 1:
        return "minimalLine";
    case 3:
    case 4:
        return "defaultLine";
    default: // 2, 5, 6
        return "O2Line";
    }
}

static bool gos_IsProcObjCold(void* proc)
{
    void* obj = ((wuq_Proc_r*)proc)->proc_obj;
    return obj != nullptr && wuq_IsObjCold(obj);
}

// The number of operations kept with the procedure's operation store.
static unsigned long gos_GetProcOpersNum(void* proc)
{
    mem_Pool_r* pool = ((wuq_Proc_r*)proc)->oper_pool;
    return pool != nullptr ? pool->live : 0;
}

// Whether the root of the procedure's loop tree has a successor; a procedure without a graph or
// loop tree counts as having none.
static bool gos_IsProcHasLoops(void* proc)
{
    void* tree = cfg_GetProcLoopTree(proc);
    if (tree == nullptr) return false;
    void* root = cfg_GetLoopTreeRoot(tree);
    return root != nullptr && graph_GetFirstSucc(root) != nullptr;
}

// Whether a procedure without a level of its own is better served by the O2 line than by a line
// above level 2.
static bool gos_IsProcForO2Line(void* proc)
{
    if (gos_IsProcObjCold(proc)) return true;
    if (wuq_GetProcState(proc, GOS_PROC_STATE_COLD_CALLS)) return true;
    unsigned long opers = gos_GetProcOpersNum(proc);
    if (opers > GOS_HUGE_PROC_OPERS) return true;
    if (opers > GOS_BIG_LOOPLESS_PROC_OPERS && !gos_IsProcHasLoops(proc)) return true;
    return wuq_GetProcState(proc, GOS_PROC_STATE_RARELY_RUN) != 0;
}

// The line of a procedure without a level of its own.
static gos_Line_r* gos_GetRefinedLine(gos_Keeper_r* keeper, void* proc)
{
    gos_Line_r* line = keeper->gos_line;
    if (scr_GetBoolOptionWithDefault("procs_selective", 0) &&
        !wuq_GetProcState(proc, GOS_PROC_STATE_CRITICAL))
        line = keeper->o2_line;
    if (line != nullptr && line->opt_level > 2 && gos_IsProcForO2Line(proc))
        line = gos_FindLine(keeper, "O2Line");
    if (line != nullptr && line->opt_level > 1 && wuq_GetProcState(proc, GOS_PROC_STATE_NEVER_RUN))
        line = gos_FindLine(keeper, "minimalLine");
    return line;
}

void gos_ReassingLinesToProcsByUser(gos_Keeper_r* keeper, list_Unit_r* procs)
{
    // Every procedure without a level of its own gets the size and profile refinements, wherever
    // it stands in the list: a procedure's line never depends on its neighbours.
    for (list_Unit_r* u = list_First(procs); u != nullptr; u = u->next) {
        void* proc = list_GetRef(u);
        unsigned level = wuq_GetProcOptimizeLevel(proc);
        if (level == 0) {
            // No line either, so that a line the solver chose does not outlive the exclusion.
            wuq_SetProcGosLine(proc, nullptr);
            wuq_SetProcToBeOptimized(proc, 0);
        } else if (level == GOS_PROC_NO_OWN_LEVEL) {
            wuq_SetProcGosLine(proc, gos_GetRefinedLine(keeper, proc));
        } else {
            wuq_SetProcGosLine(proc, gos_FindLine(keeper, gos_GetOwnLevelLineName(level)));
        }
    }
}

void gos_AssignLines2Procs(list_Unit_r* procs)
{
    gos_Keeper_r* keeper = gos_Keeper;
    if (scr_GetBoolOptionWithDefault("solver_extern", 0)) ui_UserError("Внутренняя ошибка\n"_koi8);
    if (!scr_GetBoolOptionWithDefault("gos_solver_force", 0)) {
        for (list_Unit_r* u = list_First(procs); u != nullptr; u = u->next)
            wuq_SetProcGosLine(list_GetRef(u), nullptr);
    } else {
        list_Unit_r* copy = list_CopyInPool(procs, keeper->list_pool);
        gos_RunSolver(copy, keeper->lines);
        for (list_Unit_r* u = list_First(copy); u != nullptr; u = u->next)
            wuq_SetProcGosLine(list_GetRef(u), list_GetRef2(u));
        list_DeleteDir(copy, 0);
    }
    gos_ReassingLinesToProcsByUser(keeper, procs);
}
