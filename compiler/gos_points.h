// The optimisation-line manager's registered points: every phase that a line can run, each
// with its wrapper and the typed arguments that the wrapper declares.
#ifndef VYQ_COMPILER_GOS_POINTS_H
#define VYQ_COMPILER_GOS_POINTS_H

#include "compiler/gos_core.h"

// How many points one registration makes ("erps" and "erps_wuq" share a position).
#define GOS_POINTS_NUM 175

// Registers every point in its fixed order; called once by gos_Init.  The point at position 55
// is "erps_wuq" when the store boolean "new_erps_wuq" is set, else "erps".
void gos_OpenPointRegistration(gos_Keeper_r* keeper);

#endif
