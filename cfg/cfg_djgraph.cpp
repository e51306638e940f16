// DJ graphs: dropping them; building them is not done yet.
#include "cfg/cfg_djgraph.h"

#include "support/ice.h"
#include "support/pending.h"

void cfg_ClearDJGraph(void* graph, cfg_DJGraphType_t kind)
{
    VYQ_CHECK(kind == CFG_DJ_GRAPH || kind == CFG_RDJ_GRAPH, "unknown DJ graph type");
    int state = kind == CFG_DJ_GRAPH ? CFG_GRAPH_STATE_DJ : CFG_GRAPH_STATE_RDJ;
    int space = kind == CFG_DJ_GRAPH ? CFG_SPACE_DJ : CFG_SPACE_RDJ;
    if (!cfg_GetGraphState(graph, state)) return;
    cfg_SetGraphState(graph, state, 0);
    graph_DeleteAllEdgesInSpace(graph, space);
    graph_Graph_r* g = graph_GetGraphRec(graph);
    mem_Pool_r* pool = g->edge_pools[space];
    if (pool != nullptr && pool->live == 0) {
        mem_DeletePool(pool);
        g->edge_pools[space] = nullptr;
    }
}

void cfa_BuildDJGraph(void*, cfg_DJGraphType_t)
{
    VYQ_PENDING("cfa_BuildDJGraph");
}
