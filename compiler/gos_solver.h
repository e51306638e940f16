// The line solver: chooses each procedure's line from a vector of measured features (sizes,
// loop shape, profile counts, calls) by eight built-in range rules.
#ifndef VYQ_COMPILER_GOS_SOLVER_H
#define VYQ_COMPILER_GOS_SOLVER_H

#include <cstdint>

#include "support/hash.h"
#include "support/list.h"
#include "support/mem_manager.h"

enum : int {
    GOS_SOLVER_FEATURES_NUM = 20,
    GOS_SOLVER_RULES_NUM = 8,
};

// The kind of one condition of a rule.
typedef int32_t gos_SolverCondKind_t;
enum : int32_t {
    GOS_SOLVER_COND_NONE = 0,
    GOS_SOLVER_COND_RANGE = 1, // the feature lies within [low, high]
    GOS_SOLVER_COND_NONE2 = 2, // no condition either
};

struct gos_SolverCond_r {
    gos_SolverCondKind_t kind;
    double low;
    double high;
};

struct gos_SolverRule_r {
    const char* line; // the name of the line the rule chooses
    char* text;       // owned by the rule; null in every built-in rule
    gos_SolverCond_r conds[GOS_SOLVER_FEATURES_NUM];
};

struct gos_Solver_r {
    gos_SolverRule_r rules[GOS_SOLVER_RULES_NUM];
    mem_Pool_r* feature_pool; // vectors of GOS_SOLVER_FEATURES_NUM doubles
};

// For every unit of the list (a procedure in its first data word) puts the chosen line of the
// lines table into the unit's second data word.
void gos_RunSolver(list_Unit_r* procs, hash_Table_r* lines);
// Clears the record and writes the eight rules and the feature pool.
void gos_InitSolver(gos_Solver_r* solver);
// A new feature vector of the procedure, from the pool.
double* gos_SolverCountProcSelfParams(void* proc, mem_Pool_r* pool);
// The last rule that holds for the features, or -1 when none does.
int gos_SolverFindRule(const gos_Solver_r* solver, const double* features);

#endif
