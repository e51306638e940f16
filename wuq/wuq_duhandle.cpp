// The def-use graph frame and the loops over LPasp array elements. The loops rest on the
// control-flow graph's loop tree, which is not built yet.
#include "wuq/wuq_duhandle.h"

#include "support/graph.h"
#include "support/graph_scc.h"
#include "support/mem_manager.h"
#include "support/pending.h"
#include "support/state_register.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_procoper.h"

// The operation graph's client data: the owning procedure, then the def-use node pool while the
// frame exists.
static void* GraphProc(void* graph)
{
    return ((void**)graph)[0];
}

static mem_Pool_r* GetDUNodePool(void* graph)
{
    return (mem_Pool_r*)((void**)graph)[1];
}

static void SetDUNodePool(void* graph, mem_Pool_r* pool)
{
    ((void**)graph)[1] = pool;
}

void wuq_CreateDUGraph(void* proc, size_t node_size, size_t edge_size)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    if (wuq_GetProcState(p, WUQ_PROC_STATE_DU_GRAPH)) return;
    wuq_CreateProcGraph(p);
    int n = (int)p->oper_pool->live;
    void* g = p->proc_graph;
    SetDUNodePool(g, graph_NewNodePool(node_size, 2, 0, 1, n));
    graph_SetGraphEdgePool(g, 1, graph_NewEdgePool(edge_size, 0, 1, n));
    state_SetStateValue(p->states, WUQ_PROC_STATE_DU_GRAPH, 1);
}

void wuq_DeleteDUGraph(void* graph)
{
    wuq_Proc_r* p = (wuq_Proc_r*)GraphProc(graph);
    if (!wuq_GetProcState(p, WUQ_PROC_STATE_DU_GRAPH)) return;
    mem_Pool_r* nodes = GetDUNodePool(graph);
    graph_DeleteAllEdgesInSpace(graph, 1);
    // Excluding unlinks the node, so its successor in the node list is taken first.
    for (void* x = graph_GetFirstNode(graph); x != nullptr;) {
        void* next = graph_GetNextNode(x);
        if (mem_GetEntryPool(x) == nodes) graph_ExcludeNode(x);
        x = next;
    }
    mem_DeletePool(nodes);
    SetDUNodePool(graph, nullptr);
    // Drops the now empty space together with its standard pool and clears the pool slot.
    graph_DeleteAllEdgesInStdSpace(graph, 1, 1);
    graph_SetGraphEdgePool(graph, 1, nullptr);
    state_SetStateValue(p->states, WUQ_PROC_STATE_DU_GRAPH, 0);
}

list_Unit_r* wuq_FindDUFSCC(void* graph, int marker)
{
    // The graph library searches the pair of spaces without a marker of its own; the marker
    // goes in its last argument, which selects whether one-node components are listed.
    return graph_FindSCCInSpacePair(graph, 0, 1, (unsigned)marker);
}

void* wuq_MakeLoopForLPaspArrayElemsAccess(void*, void*, hash_Table_r*, hash_Table_r*)
{
    VYQ_PENDING("wuq_MakeLoopForLPaspArrayElemsAccess");
    return nullptr;
}

void* wuq_GetLPaspArrayElem(void*, hash_Table_r*, void*)
{
    VYQ_PENDING("wuq_GetLPaspArrayElem");
    return nullptr;
}
