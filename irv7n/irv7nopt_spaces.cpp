// The dependence spaces of a procedure's operation graph: the data-flow space whose edges are
// arguments, the control space of ordering dependences, their walks and node markers.
#include "irv7n/irv7nopt_spaces.h"

#include "irv7n/irv7nopt_operands.h"
#include "support/graph.h"
#include "support/graph_scc.h"
#include "support/ice.h"
#include "support/state_register.h"
#include "wuq/wuq_duhandle.h"
#include "wuq/wuq_module.h"

enum : int { IRV7NOPT_CF_SPACE = 0, IRV7NOPT_DF_SPACE = 1, IRV7NOPT_DU_SPACE = 2 };

void irv7nopt_CreateDepSpace(void* ir, int space, unsigned edgeSize, int count)
{
    // Data-flow edges are argument operands, so their records have an operand's size.
    unsigned size = space == IRV7NOPT_DF_SPACE ? (unsigned)sizeof(irv7n_Operand_r) : edgeSize;
    mem_Pool_r* pool = graph_NewEdgePool(size, 0, 1, count);
    pool->owner = ir;
    graph_SetGraphEdgePool(ir, space, pool);
}

void irv7nopt_DeleteDepSpace(void* ir, int space)
{
    // No edge may outlive its pool: data-flow edges become plain arguments again, the others go.
    if (space == IRV7NOPT_DF_SPACE) {
        irv7nopt_DeleteDFSpace(ir);
        return;
    }
    mem_Pool_r* pool = graph_GetGraphRec(ir)->edge_pools[space];
    if (pool == nullptr) return;
    graph_DeleteAllEdgesInSpace(ir, space);
    graph_SetGraphEdgePool(ir, space, nullptr);
    mem_DeletePool(pool);
}

mem_Pool_r* irv7nopt_GetIRDerivedGraphNodePool(void* ir, int space)
{
    VYQ_CHECK(space == IRV7NOPT_DU_SPACE, "derived pools of another space");
    return irv7n_GetIRRec(ir)->duNodePool;
}

mem_Pool_r* irv7nopt_GetIRDerivedGraphEdgePool(void* ir, int space)
{
    VYQ_CHECK(space == IRV7NOPT_DU_SPACE, "derived pools of another space");
    return irv7n_GetIRRec(ir)->duEdgePool;
}

void irv7nopt_SetIRDerivedGraphNodePool(void* ir, mem_Pool_r* pool, int space)
{
    VYQ_CHECK(space == IRV7NOPT_DU_SPACE, "derived pools of another space");
    irv7n_GetIRRec(ir)->duNodePool = pool;
}

void irv7nopt_SetIRDerivedGraphEdgePool(void* ir, mem_Pool_r* pool, int space)
{
    VYQ_CHECK(space == IRV7NOPT_DU_SPACE, "derived pools of another space");
    irv7n_GetIRRec(ir)->duEdgePool = pool;
}

void irv7nopt_CreateDFDepSpace(void* ir, const char*)
{
    if (graph_GetGraphRec(ir)->edge_pools[IRV7NOPT_DF_SPACE] != nullptr) return;
    irv7nopt_CreateDepSpace(ir, IRV7NOPT_DF_SPACE, 0, 0);
}

void irv7nopt_DeleteDFSpace(void* ir)
{
    if (graph_GetGraphRec(ir)->edge_pools[IRV7NOPT_DF_SPACE] == nullptr) return;
    // Every operation of the graph, also those outside the chain.
    for (void* node = graph_GetFirstNode(ir); node != nullptr; node = graph_GetNextNode(node))
        for (irv7n_Operand_r* a = ((irv7n_Oper_r*)node)->argsList; a != nullptr; a = a->next)
            if (a->descr >> 31) a = irv7nopt_DeleteDepDF(a);
    graph_DeleteAllEdgesInStdSpace(ir, IRV7NOPT_DF_SPACE, 1);
}

void irv7nopt_CreateCFDepSpace(void* ir, unsigned edgeSize)
{
    irv7nopt_CreateDepSpace(ir, IRV7NOPT_CF_SPACE, edgeSize, 0);
}

void* irv7nopt_GetOperFirstCFSucc(irv7n_Oper_r* op)
{
    return graph_GetNodeFirstEdgeInSpace(op, GRAPH_DIR_SUCC, IRV7NOPT_CF_SPACE);
}

void* irv7nopt_GetOperNextCFSucc(void* edge) { return graph_GetEdgeNextInSpace(edge, GRAPH_DIR_SUCC); }

void* irv7nopt_GetOperFirstCFPred(irv7n_Oper_r* op)
{
    return graph_GetNodeFirstEdgeInSpace(op, GRAPH_DIR_PRED, IRV7NOPT_CF_SPACE);
}

void* irv7nopt_GetOperNextCFPred(void* edge) { return graph_GetEdgeNextInSpace(edge, GRAPH_DIR_PRED); }

void irv7nopt_DeleteNodeAllCFDeps(irv7n_Oper_r* op)
{
    graph_DeleteEdgesInSpace(op, GRAPH_DIR_PRED, IRV7NOPT_CF_SPACE);
    graph_DeleteEdgesInSpace(op, GRAPH_DIR_SUCC, IRV7NOPT_CF_SPACE);
}

unsigned irv7nopt_NewMarker(void* ir) { return graph_NewMarker(ir); }

void irv7nopt_FreeMarker(unsigned marker, void* ir) { graph_FreeMarker(ir, marker); }

// ---- The def-use graph -------------------------------------------------------------------------

void* irv7nopt_CreateDUGraph(void* ir, unsigned nodeSize, unsigned edgeSize)
{
    irv7n_IR_r* r = irv7n_GetIRRec(ir);
    if (r->duGraph != nullptr) return r->duGraph;
    int n = (int)r->opersPool->live;
    r->duNodePool = graph_NewNodePool(nodeSize, 3, 0, 1, n > 0 ? n : 1);
    r->duEdgePool = graph_NewEdgePool(edgeSize, 0, 1, n > 0 ? n : 1);
    r->duNodePool->owner = ir;
    r->duEdgePool->owner = ir;
    if (r->proc != nullptr) state_SetStateValue(((wuq_Proc_r*)r->proc)->states, WUQ_PROC_STATE_DU_GRAPH, 1);
    r->duGraph = ir;
    return ir;
}

void irv7nopt_DeleteDUGraph(void* ir)
{
    irv7n_IR_r* r = irv7n_GetIRRec(ir);
    if (r->duNodePool == nullptr) return;
    mem_Pool_r* before = graph_GetGraphRec(ir)->edge_pools[IRV7NOPT_DU_SPACE];
    graph_SetGraphEdgePool(ir, IRV7NOPT_DU_SPACE, r->duEdgePool);
    graph_DeleteAllEdgesInSpace(ir, IRV7NOPT_DU_SPACE);
    graph_SetGraphEdgePool(ir, IRV7NOPT_DU_SPACE, before != r->duEdgePool ? before : nullptr);
    // Excluding unlinks the node, so its successor in the node list is taken first.
    for (void* x = graph_GetFirstNode(ir); x != nullptr;) {
        void* next = graph_GetNextNode(x);
        if (mem_GetEntryPool(x) == r->duNodePool) graph_ExcludeNode(x);
        x = next;
    }
    mem_DeletePool(r->duNodePool);
    // The edges went back to their pool above; the pool itself would otherwise outlive them.
    mem_DeletePool(r->duEdgePool);
    r->duNodePool = nullptr;
    r->duEdgePool = nullptr;
}

mem_Pool_r* irv7nopt_GetDUGraphNodesPool(void* ir) { return irv7n_GetIRRec(ir)->duNodePool; }
mem_Pool_r* irv7nopt_GetDUGraphEdgesPool(void* ir) { return irv7n_GetIRRec(ir)->duEdgePool; }

void* irv7nopt_NewDUNode(void* ir) { return graph_InitNode(ir, irv7n_GetIRRec(ir)->duNodePool); }

void* irv7nopt_MakeDUEdge(void* ir, void* from, void* to)
{
    return graph_MakeEdgeInSpace(irv7n_GetIRRec(ir)->duEdgePool, from, to, IRV7NOPT_DU_SPACE);
}

int irv7nopt_IsDUGNodeMarked(const void* node, unsigned marker) { return graph_IsNodeMarked(node, marker); }

void irv7nopt_SetDUGNodeMarker(void* node, unsigned marker)
{
    if (!graph_IsNodeMarked(node, marker)) graph_MarkNode(node, marker);
}

list_Unit_r* irv7nopt_FindDUFSCC(void* ir, int marker)
{
    // The graph library searches the pair of spaces without a marker of its own; the marker
    // goes in its last argument, which selects whether one-node components are listed.
    return graph_FindSCCInSpacePair(ir, IRV7NOPT_DF_SPACE, IRV7NOPT_DU_SPACE, (unsigned)marker);
}

int irv7nopt_IsEdgeDF(const void* edge) { return graph_GetEdgeSpace(edge) == IRV7NOPT_DF_SPACE; }
