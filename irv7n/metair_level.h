// The IR level that the phases now work on, process-wide: the meta operations and the
// control-flow graph answer by it at either level.
#ifndef VYQ_IRV7N_METAIR_LEVEL_H
#define VYQ_IRV7N_METAIR_LEVEL_H

#include "compiler/vusko_irtype.h"

// 0 wuq, 2 irv7n.  It starts at 4, neither level, so that any use before the main flow has
// chosen a level goes wrong visibly.
extern vusko_IRType_t metair_IRType;

// For operations that act at both levels: 0 at wuq, 1 at irv7n; any other level is an internal
// error.
int metair_IsLevelIrv7n();
// For operations limited to irv7n: level 0 and any other level are internal errors.
void metair_CheckLevelIrv7n();
// Whether the level agrees with the form the procedure is in: irv7n once its irv7n form exists,
// wuq before. A level left over from the previous procedure is an internal error; the flows ask
// this at their phase boundaries in checking builds.
void metair_CheckLevelForProc(const void* proc);

#endif
