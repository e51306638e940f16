// The IR level that the phases now work on, process-wide: the meta operations and the
// control-flow graph answer by it at either level.
#ifndef VYQ_IRV7N_METAIR_LEVEL_H
#define VYQ_IRV7N_METAIR_LEVEL_H

#include "compiler/vusko_irtype.h"

// 0 wuq, 2 irv7n.  It starts at 4, neither level, so that any use before the main flow has
// chosen a level goes wrong visibly.
extern vusko_IRType_t metair_IRType;

#endif
