// Making UCF edges.
#include "cfg/cfg_ucf.h"

#include "cfg/cfg_graph.h"
#include "support/graph_utils.h"

void* cfg_MakeUCFEdge(void* node, void*)
{
    void* start = cfg_GetGraphStart(cfg_GetNodeGraph(node));
    void* first = cfg_GetNodeFirstSucc(start);
    void* e = cfg_InitEdge(start, node, CFG_SPACE_CONTROL);
    cfg_SetEdgeType(e, CFG_EDGE_UCF);
    // The real successor keeps its place in front of the UCF edges.
    if (first != nullptr) graph_ChangeEdgeNode(first, GRAPH_DIR_PRED, start);
    return e;
}
