// Node size limits by the node count of the graph and the node's loop.
#include "cfg/cfg_sizelimit.h"

#include <algorithm>

#include "cfg/cfg_graph.h"
#include "cfg/cfo_phases.h"
#include "irv7n/metair_level.h"
#include "support/graph.h"
#include "support/scr.h"

int cfg_IsLongBlocks = 0;

// A loop with an enclosing loop and no nested loop.
static bool IsInnermostLoop(void* loop)
{
    return loop != nullptr &&
           graph_GetNodeFirstEdgeInSpace(loop, GRAPH_DIR_PRED, CFG_SPACE_LOOP) != nullptr &&
           graph_GetNodeFirstEdgeInSpace(loop, GRAPH_DIR_SUCC, CFG_SPACE_LOOP) == nullptr;
}

void cfg_GetNodeSizeLimit(void* node, int count, int* limit, int* hard_limit)
{
    void* graph = cfg_GetNodeGraph(node);
    const cfg_Graph_r* g = cfg_GetGraphRec(graph);
    if (count == 0) count = graph_GetNodesNumber(graph);
    int first = g->size_limits[0];
    int second = g->size_limits[1];
    int third = g->size_limits[2];
    bool inner = IsInnermostLoop(cfg_GetNodeLoop(node));
    int l;
    if (first == second)
        l = first;
    else if (count <= 3)
        l = third;
    else if (cfg_IsLongBlocks)
        l = inner ? third : first;
    else
        l = (count <= 5 && inner) ? second : first;
    if (limit != nullptr) *limit = l;
    if (hard_limit != nullptr) *hard_limit = l + std::max(l / 4, 8);
}

void cfg_SetNodeSizeLimits(void* graph, unsigned no_limits, unsigned use_block_limit)
{
    cfg_Graph_r* g = cfg_GetGraphRec(graph);
    bool long_blocks = scr_GetBoolOptionWithDefault("long_blocks", 0) != 0;
    uint16_t n, m, l;
    if (use_block_limit && g->kept_block_size_limit != 0) {
        n = m = l = std::max<uint16_t>(g->kept_block_size_limit, 8);
    } else if (no_limits) {
        n = m = l = 65535;
    } else if (metair_IRType != VUSKO_IR_TYPE_WUQ && long_blocks) {
        n = 290, m = 1024, l = 4096;
    } else {
        n = 290, m = 1000, l = 2000;
    }
    g->size_limits[0] = n;
    g->size_limits[1] = m;
    g->size_limits[2] = l;
    cfg_IsLongBlocks = long_blocks;
    if (cfg_GetCallOperJoinWeight(graph) == 0) cfg_SetCallOperJoinWeight(graph, 30);
}
