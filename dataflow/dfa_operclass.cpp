// Questions about single operations that the def-use graph's construction and its users share.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "dataflow/dfa_operclass.h"

#include "cfg/cfg_content.h"
#include "cfg/cfg_graph.h"
#include "dataflow/dfa_dug.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/metair_level.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_oper.h"

// Whether one of the operation's control-flow successors is the exit node of its graph.
static int IsSuccExit(void* oper)
{
    // At irv7n an edge names the operation that realises it in its source block.
    if (metair_IsLevelIrv7n()) {
        void* cfgNode = dfa_GetOperCFGNode(oper);
        if (cfgNode == nullptr) return 0;
        void* stop = cfg_GetGraphStop(cfg_GetNodeGraph(cfgNode));
        for (void* e = cfg_GetNodeFirstSucc(cfgNode); e != nullptr; e = cfg_GetNextSucc(e))
            if (cfg_GetEdgeRec(e)->oper == oper && cfg_GetEdgeTarget(e) == stop) return 1;
        return 0;
    }
    // Only block ends have edges of their own; the graph comes from the edge, as finding the
    // operation's block would walk back to its start for every operation asked about.
    for (void* e = cfg_GetOperFirstCFGSucc(oper); e != nullptr; e = cfg_GetOperNextCFGSucc(oper, e))
        if (cfg_GetEdgeTarget(e) == cfg_GetGraphStop(cfg_GetNodeGraph(cfg_GetEdgeSource(e)))) return 1;
    return 0;
}

int dfa_IsOperLeaveProcIRV7N(void* oper)
{
    unsigned n = irv7n_GetOperName(oper);
    if (irv7n_IsOperNameIn(n, IRV7N_OP_CALL, IRV7N_OP_IINVOKEDq) ||
        irv7n_IsOperNameIn(n, IRV7N_OP_RETURN, IRV7N_OP_LEAF_RETURN) || n == IRV7N_OP_ASM_GNU)
        return 1;
    if (!irv7n_IsOperNameIn(n, IRV7N_OP_BRANCH, IRV7N_OP_RBRANCH) && n != IRV7N_OP_END) return 0;
    return IsSuccExit(oper);
}

int dfa_IsOperLeaveProcWUQ(void* oper)
{
    switch (wuq_GetOperName(oper)) {
    case WUQ_OPER_CALL:
    case WUQ_OPER_INVOKE:
    case WUQ_OPER_RETVAL:
    case WUQ_OPER_RET:
        return 1;
    default:
        return IsSuccExit(oper);
    }
}

int dfa_IsOperLeaveProc(void* oper)
{
    return metair_IsLevelIrv7n() ? dfa_IsOperLeaveProcIRV7N(oper) : dfa_IsOperLeaveProcWUQ(oper);
}
