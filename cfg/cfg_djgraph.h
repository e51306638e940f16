// DJ graphs of a control-flow graph: the dominator tree with the join edges (DJ) and the same
// over the post-dominator tree (reverse DJ), kept in spaces DJ and RDJ.
#ifndef VYQ_CFG_CFG_DJGRAPH_H
#define VYQ_CFG_CFG_DJGRAPH_H

#include <cstdint>

#include "cfg/cfg_graph.h"

// The word of a DJ edge: a tree edge from the (post-)dominator, or a join edge.
enum cfg_DJEdgeKind_t : uint32_t {
    CFG_DJ_EDGE_D = 0,
    CFG_DJ_EDGE_J = 1,
};
inline cfg_DJEdgeKind_t cfg_GetDJEdgeKind(const void* edge)
{
    return (cfg_DJEdgeKind_t) * (const uint32_t*)edge;
}

// Drops the DJ graph (CFG_DJ_GRAPH) or the reverse DJ graph (CFG_RDJ_GRAPH).
void cfg_ClearDJGraph(void* graph, cfg_DJGraphType_t kind);
// The node's first edge of the kind's space in the direction, or null.
void* cfa_GetDJFirstEdge(void* node, cfg_DJGraphType_t kind, graph_Dir_t dir);
// Builds the DJ graph or the reverse DJ graph over the valid matching tree (the kind's space
// empty), levels that tree and marks the DJ graph valid; returns the graph.
void* cfa_BuildDJGraph(void* graph, cfg_DJGraphType_t kind);
// Drops the DJ graph or the reverse DJ graph and builds it afresh over its tree; a tree not valid
// is built for it and dropped again afterwards.
void cfa_RebuildDJGraph(void* graph, cfg_DJGraphType_t kind);
// The node's incoming DJ edges become a tree edge from the parent and join edges from its other
// control-flow neighbours; returns the former parent or null. The last argument is not read.
void* cfa_SetNodeDJDom(void* node, cfg_DJGraphType_t kind, void* parent, void* unused);

#endif
