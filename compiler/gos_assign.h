// Gives every procedure of a module the optimisation line that its own level, the selective size
// mode, its size and loops, its cold attribute and its profile call for, before it is compiled.
#ifndef VYQ_COMPILER_GOS_ASSIGN_H
#define VYQ_COMPILER_GOS_ASSIGN_H

#include "compiler/gos_core.h"
#include "support/list.h"

// The list holds procedures in the first data words of its units.
void gos_AssignLines2Procs(list_Unit_r* procs);
void gos_ReassingLinesToProcsByUser(gos_Keeper_r* keeper, list_Unit_r* procs);

#endif
