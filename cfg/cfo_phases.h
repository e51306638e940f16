// The control-flow phases that the optimisation lines run on a procedure: node sizes, linking, regions, hot nodes and the control-flow optimisations.
#ifndef VYQ_CFG_CFO_PHASES_H
#define VYQ_CFG_CFO_PHASES_H

#include <cstdint>

#include "cfg/cfg_graph.h"

// Node sizes.
unsigned cfg_CorrectGraphNodesSize(void* proc);
unsigned cfg_JoinNodesInProc(void* proc);
void cfg_SetNodeSizeLimits(void* graph, unsigned no_limits, unsigned use_block_limit);

// Parameters of one forming of regions, in this order.
struct cfo_RegionsPars_t {
    double heur1;        // least share of the head's counter a node must receive in the region
    double heur2;        // the same for a node that also has a side entry
    double heur3;        // least share of such a node's own counter arriving in the region
    uint32_t bound_size; // keep regions small
};
// Control-flow optimisations.
void cfo_AddUCFEdges(void* graph, char* name);
void cfo_BlackHole(void* graph, unsigned mode);
void cfo_ChangeProcExitNodeSuccToReturn(void* proc);
void cfo_ClearRegionsForProc(void* proc);
void cfo_LinkGraph(void* graph, const char* name);
void cfo_MakeDCSForProc(void* proc, unsigned level, unsigned kill);
void* cfo_MakeRegionsForProc(void* proc, cfo_RegionsPars_t*);
void cfo_MarkhotLocal(void* graph);

#endif
