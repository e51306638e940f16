// The profile-driven link order's working storage: the temporary slot and the pool that hold each
// edge's link counter while the linking phase runs.
#ifndef VYQ_CFG_CFG_LINKPROF_H
#define VYQ_CFG_CFG_LINKPROF_H

#include "cfg/cfg_graph.h"
#include "support/mem_manager.h"

// The slot taken by cfg_AllocNewTempAttrProf and the pool of link counters.
extern cfg_TempAttr_t cfg_ProfAttr;
extern mem_Pool_r* cfg_ProfAttrPool;

// Takes a free temporary slot of the graph for the link counters (none free is an internal
// error); returns the graph.
void* cfg_AllocNewTempAttrProf(void* graph);
void cfg_InitProfPool();
void cfg_ClearProfPool();
// Link numbers that follow the hot paths of the profile, loop by loop; returns the node count.
int cfg_MakeLinkProfileNumbering(void* graph);

#endif
