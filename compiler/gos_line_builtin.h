// The built-in optimisation lines: the phases the optimiser runs, in order, at -O1 ("minimalLine"),
// -O2 ("O2Line"), -O3/-O4 ("defaultLine") and on procedures cut out of loops ("prlLine").
#ifndef VYQ_COMPILER_GOS_LINE_BUILTIN_H
#define VYQ_COMPILER_GOS_LINE_BUILTIN_H

#include "compiler/gos_line.h"

// Each appends its line's command texts to `line`; the store keys new_erps_wuq,
// exclude_nesting2 and apply_autopar are read while the line is built.
void gos_LineSparcMinimal(gos_Keeper_r* keeper, gos_Line_r* line);
void gos_LineSparcO2(gos_Keeper_r* keeper, gos_Line_r* line);
void gos_LineSparcBase(gos_Keeper_r* keeper, gos_Line_r* line);
void gos_LineSparcPrl(gos_Keeper_r* keeper, gos_Line_r* line);

#endif
