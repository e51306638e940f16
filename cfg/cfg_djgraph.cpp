// DJ graphs: the tree edges of the dominator (or post-dominator) tree together with the join
// edges, the control-flow edges that do not leave a node for a node it dominates.
#include "cfg/cfg_djgraph.h"

#include "cfg/cfg_dom.h"
#include "cfg/cfg_tree.h"
#include "support/graph_walk.h"
#include "support/ice.h"

static int SpaceOf(cfg_DJGraphType_t kind)
{
    VYQ_CHECK(kind == CFG_DJ_GRAPH || kind == CFG_RDJ_GRAPH, "unknown DJ graph type");
    return kind == CFG_DJ_GRAPH ? CFG_SPACE_DJ : CFG_SPACE_RDJ;
}

void cfg_ClearDJGraph(void* graph, cfg_DJGraphType_t kind)
{
    int space = SpaceOf(kind);
    int state = kind == CFG_DJ_GRAPH ? CFG_GRAPH_STATE_DJ : CFG_GRAPH_STATE_RDJ;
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

void* cfa_GetDJFirstEdge(void* node, cfg_DJGraphType_t kind, graph_Dir_t dir)
{
    return graph_GetNodeFirstEdgeInSpace(node, dir, SpaceOf(kind));
}

static void MakeDJEdge(void* from, void* to, int space, cfg_DJEdgeKind_t kind)
{
    void* e = graph_MakeEdgeInStdSpace(from, to, space);
    *(uint32_t*)e = kind;
}

void* cfa_BuildDJGraph(void* graph, cfg_DJGraphType_t kind)
{
    int space = SpaceOf(kind);
    cfg_TreeType_t tree = kind == CFG_DJ_GRAPH ? CFG_TREE_DOM : CFG_TREE_PDOM;
    graph_BeginTraceEvent(graph, kind == CFG_DJ_GRAPH ? "Create dj graph" : "Create rdj graph");
    graph_Graph_r* g = graph_GetGraphRec(graph);
    if (g->edge_pools[space] == nullptr)
        g->edge_pools[space] =
            graph_NewEdgePool(sizeof(uint32_t), 0, 1, graph_GetNodesNumber(graph));
    cfg_SetTreeLevels(graph, tree);
    graph_Dir_t dir = kind == CFG_DJ_GRAPH ? GRAPH_DIR_SUCC : GRAPH_DIR_PRED;
    for (void* r = graph_GetFirstNode(graph); r != nullptr; r = graph_GetNextNode(r)) {
        for (void* e = graph_GetNodeFirstEdgeInSpace(r, dir, CFG_SPACE_CONTROL); e != nullptr;
             e = graph_GetEdgeNextInSpace(e, dir)) {
            void* x = graph_GetEdgeNode(e, dir);
            // A self-loop is always a join: the node lies in its own frontier.
            if (r == x || !cfg_IsDom(r, x, tree)) MakeDJEdge(r, x, space, CFG_DJ_EDGE_J);
        }
        if (void* p = cfg_GetNodeTreePred(r, tree)) MakeDJEdge(p, r, space, CFG_DJ_EDGE_D);
    }
    cfg_SetGraphState(graph, kind == CFG_DJ_GRAPH ? CFG_GRAPH_STATE_DJ : CFG_GRAPH_STATE_RDJ, 1);
    graph_EndTraceEvent(graph);
    return graph;
}

void* cfa_SetNodeDJDom(void* node, cfg_DJGraphType_t kind, void* parent, void*)
{
    int space = SpaceOf(kind);
    void* former = nullptr;
    while (void* e = graph_GetNodeFirstEdgeInSpace(node, GRAPH_DIR_PRED, space)) {
        if (cfg_GetDJEdgeKind(e) == CFG_DJ_EDGE_D) former = graph_GetEdgeNode(e, GRAPH_DIR_PRED);
        graph_DeleteEdge(e);
    }
    MakeDJEdge(parent, node, space, CFG_DJ_EDGE_D);
    graph_Dir_t dir = kind == CFG_DJ_GRAPH ? GRAPH_DIR_PRED : GRAPH_DIR_SUCC;
    for (void* e = graph_GetNodeFirstEdgeInSpace(node, dir, CFG_SPACE_CONTROL); e != nullptr;
         e = graph_GetEdgeNextInSpace(e, dir)) {
        void* n = graph_GetEdgeNode(e, dir);
        if (n != parent) MakeDJEdge(n, node, space, CFG_DJ_EDGE_J);
    }
    return former;
}

void cfa_RebuildDJGraph(void* graph, cfg_DJGraphType_t kind)
{
    cfg_TreeType_t tree = kind == CFG_DJ_GRAPH ? CFG_TREE_DOM : CFG_TREE_PDOM;
    bool tree_valid = cfg_GetGraphState(graph, kind == CFG_DJ_GRAPH ? CFG_GRAPH_STATE_DOM : CFG_GRAPH_STATE_PDOM) != 0;
    cfg_ClearDJGraph(graph, kind);
    if (!tree_valid) {
        if (kind == CFG_DJ_GRAPH)
            cfa_DominFast(graph);
        else
            cfa_PDominFast(graph);
    }
    cfa_BuildDJGraph(graph, kind);
    if (!tree_valid) cfg_ClearTree(graph, tree);
}
