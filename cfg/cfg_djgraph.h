// DJ graphs of a control-flow graph: the dominator tree with the join edges (DJ) and the same
// over the post-dominator tree (reverse DJ), kept in spaces DJ and RDJ.
#ifndef VYQ_CFG_CFG_DJGRAPH_H
#define VYQ_CFG_CFG_DJGRAPH_H

#include "cfg/cfg_graph.h"

// Drops the DJ graph (CFG_DJ_GRAPH) or the reverse DJ graph (CFG_RDJ_GRAPH).
void cfg_ClearDJGraph(void* graph, cfg_DJGraphType_t kind);
// Builds the DJ graph or the reverse DJ graph again.
void cfa_BuildDJGraph(void* graph, cfg_DJGraphType_t kind);

#endif
