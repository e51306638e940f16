// The line solver: per-procedure features and the eight built-in rules that map them to lines.
#include "compiler/gos_solver.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "cfg/cfg_graph.h"
#include "cfg/cfg_loop.h"
#include "cfg/cfg_looplist.h"
#include "compiler/builtins/opt_looppragma.h"
#include "profile/prof_loopcount.h"
#include "support/arith/fpa.h"
#include "support/graph.h"
#include "support/scr.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_objname.h"
#include "wuq/wuq_oper.h"

// ---- The rules ---------------------------------------------------------------------------------

namespace {

// The features that the built-in rules test, in the column order of the table below.
constexpr int gos_RuleFeatures[8] = {0, 1, 2, 4, 9, 10, 12, 16};

struct gos_RuleRow_r {
    const char* line;
    double bounds[8][2]; // [low, high] per feature of gos_RuleFeatures
};

constexpr gos_RuleRow_r gos_RuleRows[GOS_SOLVER_RULES_NUM] = {
    {"floopLine",
     {{318.451, 32296},
      {0, 5189120},
      {1.91239, 151.632},
      {2.84766, 7.187},
      {0, 0.9},
      {0, 712.539},
      {0, 521.514},
      {0, 1783}}},
    {"O2Line",
     {{1164.45, 12458.3},
      {0, 864310},
      {1.87072, 512.954},
      {0.76, 6.12576},
      {0, 0.9},
      {0, 347.103},
      {134.319, 702},
      {0.7, 1783}}},
    {"O2Line",
     {{379.9, 32296},
      {0, 459321},
      {0, 628.889},
      {1.95396, 3.35895},
      {0, 0.9},
      {0, 501.203},
      {9.7, 140.433},
      {37.5892, 1783}}},
    {"O2Line",
     {{87.3506, 2554.29},
      {0, 459322},
      {0, 628.889},
      {0.937118, 2.43074},
      {0, 0.9},
      {0, 279.168},
      {9.37118, 74.4007},
      {0.92821, 622.345}}},
    {"acyclicLine",
     {{132.79, 3027.05},
      {60230.8, 2034490},
      {2.02392, 71.5344},
      {2.78463, 3.35895},
      {0, 0.9},
      {0, 500.633},
      {0, 631.8},
      {3.71284, 1783}}},
    {"O2Line",
     {{191.211, 2509.73},
      {0, 459323},
      {2.06, 511.46},
      {1.85642, 2.43074},
      {0, 0.9},
      {0, 83.4915},
      {0, 79.76},
      {5.56926, 625.602}}},
    {"floopLine",
     {{184.714, 2503.24},
      {231.143, 459551},
      {2.56805, 64.3744},
      {2.78463, 7.05},
      {0, 0.9},
      {1.85642, 85.348},
      {1.87424, 632.24},
      {0, 297.354}}},
    {"acyclicLine",
     {{328.343, 2816.04},
      {0.293839, 459321},
      {2.10516, 68.9343},
      {1.85642, 2.43074},
      {0, 0.9},
      {0.8, 164.023},
      {0, 637.5},
      {8.34725, 1783}}},
};

} // namespace

void gos_InitSolver(gos_Solver_r* solver)
{
    std::memset((void*)solver, 0, sizeof *solver);
    for (int r = 0; r < GOS_SOLVER_RULES_NUM; r++) {
        gos_SolverRule_r* rule = &solver->rules[r];
        rule->line = gos_RuleRows[r].line;
        for (int c = 0; c < 8; c++) {
            gos_SolverCond_r* cond = &rule->conds[gos_RuleFeatures[c]];
            cond->kind = GOS_SOLVER_COND_RANGE;
            cond->low = gos_RuleRows[r].bounds[c][0];
            cond->high = gos_RuleRows[r].bounds[c][1];
        }
    }
    solver->feature_pool = mem_NewPoolFixed(GOS_SOLVER_FEATURES_NUM * sizeof(double), 32);
}

int gos_SolverFindRule(const gos_Solver_r* solver, const double* features)
{
    int found = -1;
    for (int r = 0; r < GOS_SOLVER_RULES_NUM; r++) {
        bool holds = true;
        for (int f = 0; f < GOS_SOLVER_FEATURES_NUM && holds; f++) {
            const gos_SolverCond_r* cond = &solver->rules[r].conds[f];
            if (cond->kind != GOS_SOLVER_COND_RANGE) continue;
            holds = !fpa_IsLes(features[f], cond->low) && !fpa_IsLes(cond->high, features[f]);
        }
        if (holds) found = r;
    }
    return found;
}

// ---- Features ----------------------------------------------------------------------------------

// Object kinds (the 4-bit assembly kind) of inline-assembly objects.
static bool gos_IsAsmObj(const void* obj)
{
    unsigned kind = wuq_GetObjAsmKind(obj);
    return kind == 1 || kind == 2 || kind == 12;
}

// The running sums over a procedure's operations.
struct gos_OperSums_r {
    double opers;    // feature 0
    double weighted; // operations times node counts
    double nodes;
    double float_opers, float_counts;
    double field_reads, field_counts;
    double ptr_adds, ptr_counts;
    double calls, call_counts;
};

static void gos_CountNodeOpers(void* node, bool skip_cold_calls, gos_OperSums_r* sums)
{
    double count = cfg_GetNodeCounter(node);
    double opers = 0;
    void* last = cfg_GetNodeLastOper(node);
    for (wuq_Oper_r* op = (wuq_Oper_r*)cfg_GetNodeFirstOper(node); op != nullptr; op = op->next) {
        wuq_OperName_t name = wuq_GetOperName(op);
        double weight = 1;
        if (name == WUQ_OPER_CALL || name == WUQ_OPER_INVOKE) {
            void* callee = wuq_IsOperArg1Obj(op) ? op->arg1 : nullptr;
            bool builtin =
                callee != nullptr && wuq_IsCallBuiltin(op) && wuq_IsBuiltinExpandWithoutCalls(op);
            bool asm_obj = callee != nullptr && gos_IsAsmObj(callee);
            if (builtin || (asm_obj && wuq_GetObjAsmIsVolatile(callee))) weight = 4;
            bool timer = name == WUQ_OPER_CALL && callee != nullptr &&
                         std::strcmp(wuq_GetObjSymbolNameString(callee), "gettimeofday") == 0;
            if (!builtin && !asm_obj && !timer && !(skip_cold_calls && fpa_IsZero(count))) {
                sums->calls = fpa_Add(sums->calls, 1);
                sums->call_counts = fpa_Add(sums->call_counts, count);
            }
        }
        if (name < WUQ_OPER_LAST && wuq_GetOperNameAttrs(name)[WUQ_OPER_ATTR_FLOAT]) {
            sums->float_opers = fpa_Add(sums->float_opers, 1);
            sums->float_counts = fpa_Add(sums->float_counts, count);
        } else if (name == WUQ_OPER_RD_FIELD) {
            sums->field_reads = fpa_Add(sums->field_reads, 1);
            sums->field_counts = fpa_Add(sums->field_counts, count);
        } else if (name == WUQ_OPER_ADD_P) {
            sums->ptr_adds = fpa_Add(sums->ptr_adds, 1);
            sums->ptr_counts = fpa_Add(sums->ptr_counts, count);
        }
        opers = fpa_Add(opers, weight);
        // A node's operations end at its last one even when that is no END or STOP.
        if (name == WUQ_OPER_END || name == WUQ_OPER_STOP || op == last) break;
    }
    sums->opers = fpa_Add(sums->opers, opers);
    sums->weighted = fpa_Add(sums->weighted, fpa_Mul(opers, count));
    sums->nodes = fpa_Add(sums->nodes, 1);
}

static bool gos_IsLoopInnermost(void* loop)
{
    return graph_GetNodeFirstEdgeInSpace(loop, GRAPH_DIR_SUCC, CFG_SPACE_LOOP) == nullptr;
}

static bool gos_IsLoopPragmaMarked(void* loop)
{
    if (opt_IsPragmaSetForLoop(loop, OPT_PRAGMA_UNROLL))
        return opt_GetLoopPragmaUnrollNum(loop) > 1;
    for (int kind : {OPT_PRAGMA_COMB_OPER, OPT_PRAGMA_IVDEP, OPT_PRAGMA_LOOP_COUNT, OPT_PRAGMA_SPMV,
                     OPT_PRAGMA_VECTOR})
        if (opt_IsPragmaSetForLoop(loop, kind)) return true;
    return false;
}

// Features 4 to 9 from the loops of the procedure's loop tree (the root excluded).
static void gos_CountLoopFeatures(void* proc, double* f)
{
    // Every loop but the root; the features below do not depend on the order.
    list_Unit_r* loops = cfg_GetProcLoopOrderList(proc, 1);
    double nloops = 0, aver_sum = 0, weighted_aver = 0, entry_sum = 0, ifs = 0;
    for (list_Unit_r* u = list_First(loops); u != nullptr; u = u->next) {
        void* loop = list_GetRef(u);
        nloops = fpa_Add(nloops, 1);
        double level = fpa_ConvIntVal(cfg_GetLoopLevel(loop));
        if (fpa_IsLes(f[4], level)) f[4] = level;
        double aver = prof_GetLoopAverCounter(loop);
        if (fpa_IsNotUnknown(aver) && fpa_IsLes(f[5], aver)) f[5] = aver;
        aver_sum = fpa_Add(aver_sum, aver);
        double entry = 0;
        for (void* e = cfg_GetNodeFirstPred(cfg_GetLoopHead(loop)); e != nullptr;
             e = cfg_GetNextPred(e))
            if (!cfg_IsEdgeBack(e)) entry = fpa_Add(entry, cfg_GetEdgeCounter(e));
        weighted_aver = fpa_Add(weighted_aver, fpa_Mul(entry, aver));
        entry_sum = fpa_Add(entry_sum, entry);
        if (gos_IsLoopInnermost(loop)) {
            list_Unit_r* nodes = cfg_MakeLoopNodeList(loop);
            for (list_Unit_r* n = nodes; n != nullptr; n = n->next)
                if (cfg_GetNodeType(list_GetRef(n)) == CFG_NODE_IF) ifs = fpa_Add(ifs, 1);
            list_DeleteDir(nodes, 0);
        }
        if (gos_IsLoopPragmaMarked(loop)) f[9] = fpa_Add(f[9], 1);
    }
    list_DeleteDir(loops, 0);
    if (nloops == 0) return;
    f[6] = fpa_Div(aver_sum, nloops);
    f[7] = fpa_Div(weighted_aver, entry_sum);
    f[8] = fpa_Div(ifs, nloops);
}

double* gos_SolverCountProcSelfParams(void* proc, mem_Pool_r* pool)
{
    double* f = (double*)mem_NewEntry(pool);
    for (int i = 0; i < GOS_SOLVER_FEATURES_NUM; i++)
        f[i] = 0;
    void* graph = ((wuq_Proc_r*)proc)->cfg;
    // Without a graph there is nothing to measure, and no rule holds for all zeros.
    if (graph == nullptr) return f;
    gos_OperSums_r sums{};
    void* start = cfg_GetGraphStart(graph);
    bool skip_cold_calls = start != nullptr && fpa_IsGrt(cfg_GetNodeCounter(start), 0.1);
    for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n))
        gos_CountNodeOpers(n, skip_cold_calls, &sums);
    f[0] = sums.opers;
    f[1] = fpa_Div(sums.weighted, sums.opers);
    f[2] = fpa_Div(sums.opers, sums.nodes);
    f[3] = fpa_Div(sums.weighted, sums.nodes);
    gos_CountLoopFeatures(proc, f);
    f[10] = sums.float_opers;
    f[11] = sums.float_counts;
    f[12] = sums.field_reads;
    f[13] = sums.field_counts;
    f[14] = sums.ptr_adds;
    f[15] = sums.ptr_counts;
    f[16] = sums.calls;
    f[17] = sums.call_counts;
    return f;
}

// ---- The run ------------------------------------------------------------------------------------

void gos_RunSolver(list_Unit_r* procs, hash_Table_r* lines)
{
    mem_Pool_r* record_pool = mem_NewPoolFixed(sizeof(gos_Solver_r), 32);
    gos_Solver_r* solver = (gos_Solver_r*)mem_NewEntry(record_pool);
    gos_InitSolver(solver);
    for (list_Unit_r* u = list_First(procs); u != nullptr; u = u->next)
        list_SetRef2(u, gos_SolverCountProcSelfParams(list_GetRef(u), solver->feature_pool));
    for (list_Unit_r* u = list_First(procs); u != nullptr; u = u->next) {
        int rule = gos_SolverFindRule(solver, (const double*)list_GetRef2(u));
        const char* name = rule >= 0 ? solver->rules[rule].line : "defaultLine";
        // "floopLine" and "acyclicLine" are registered by no built-in line: such a procedure
        // gets no line from the solver.
        hash_Entry_r* e = hash_FindString(lines, name);
        list_SetRef2(u, e != nullptr ? hash_GetEntryVal(e) : nullptr);
    }
    if (scr_GetBoolOptionWithDefault("slvr_file", 0))
        for (gos_SolverRule_r& rule : solver->rules) {
            free(rule.text);
            rule.text = nullptr;
        }
    mem_DeletePool(solver->feature_pool);
    mem_FreeEntry(solver);
    mem_DeletePool(record_pool);
}
