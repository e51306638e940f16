// The dependence spaces of a procedure's operation graph: the data-flow space whose edges are
// arguments, the control space of ordering dependences, their walks and node markers.
#include "irv7n/irv7nopt_spaces.h"

#include "irv7n/irv7nopt_operands.h"
#include "support/graph.h"

enum : int { IRV7NOPT_CF_SPACE = 0, IRV7NOPT_DF_SPACE = 1 };

void irv7nopt_CreateDFDepSpace(void* ir, const char*)
{
    if (graph_GetGraphRec(ir)->edge_pools[IRV7NOPT_DF_SPACE] != nullptr) return;
    mem_Pool_r* pool = graph_NewEdgePool(sizeof(irv7n_Operand_r), 0, 1, 0);
    pool->owner = ir;
    graph_SetGraphEdgePool(ir, IRV7NOPT_DF_SPACE, pool);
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
    mem_Pool_r* pool = graph_NewEdgePool(edgeSize, 0, 1, 0);
    pool->owner = ir;
    graph_SetGraphEdgePool(ir, IRV7NOPT_CF_SPACE, pool);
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
