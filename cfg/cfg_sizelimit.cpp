// Node size limits by the node count of the graph and the node's loop.
#include "cfg/cfg_sizelimit.h"

#include <algorithm>

#include "cfg/cfg_graph.h"
#include "support/graph.h"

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
