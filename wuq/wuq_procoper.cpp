// Operations of a procedure: what the operation model holds for a procedure, and its release.
#include "wuq/wuq_procoper.h"

#include "support/graph.h"
#include "support/state_register.h"
#include "wuq/wuq_module.h"

// Procedure state bits of the operation model.
enum : int {
    WUQ_PROC_STATE_OPER_GRAPH = 14, // the procedure keeps an operation graph
    WUQ_PROC_STATE_OPER_EDGES = 15, // the operation graph holds data-flow edges
};

void wuq_CloseProcOper(void* proc)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    if (p->start_oper == nullptr) return;
    for (wuq_ProcTempAttr_r& slot : p->temp_attr) {
        if ((slot.flags & 1u) == 0) continue;
        mem_DeletePool(slot.pool);
        slot.pool = nullptr;
        slot.flags &= ~1u;
    }
    // The operation graph's nodes are the operation pool's units: the graph is made over that
    // pool without owning it, so the pool goes after the graph in either case.
    if (wuq_GetProcState(p, WUQ_PROC_STATE_OPER_GRAPH) && p->proc_graph != nullptr)
        graph_DeleteGraph(p->proc_graph);
    if (p->oper_pool != nullptr) mem_DeletePool(p->oper_pool);
    if (p->arg_list_pool != nullptr) mem_DeletePool(p->arg_list_pool);
    p->start_oper = nullptr;
    p->stop_oper = nullptr;
    p->exit_enter = nullptr;
    p->oper_pool = nullptr;
    p->arg_list_pool = nullptr;
    p->proc_graph = nullptr;
    state_SetStateValue(p->states, WUQ_PROC_STATE_OPER_GRAPH, 0);
    state_SetStateValue(p->states, WUQ_PROC_STATE_OPER_EDGES, 0);
}
