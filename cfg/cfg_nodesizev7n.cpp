// The irv7n side of node sizes: moves that cost nothing once registers are assigned, and the
// control-flow references of switch and hyper nodes kept in step with the order of their edges.
#define VYQ_FRIMO32_PER_BUILD // irv7n operation names are this build's
#include "cfg/cfg_nodesizev7n.h"

#include "cfg/cfg_build.h"
#include "cfg/cfg_graph.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7nopt_regtbl.h"
#include "irv7n/metair_level.h"
#include "support/graph.h"

static bool IsVirtReg(const irv7n_Operand_r* a)
{
    unsigned t = a != nullptr ? irv7n_GetOperandType(a) : 0;
    return t == IRV7N_OPND_VIRT_INT || t == IRV7N_OPND_VIRT_FLOAT;
}

bool cfg_IsOperSimpleMov(const void* oper)
{
    const irv7n_Oper_r* op = (const irv7n_Oper_r*)oper;
    unsigned n = irv7n_GetOperName(op);
    if (n < IRV7N_OP_MOVs || n > IRV7N_OP_FMOVq) return false;
    const irv7n_Operand_r* res = op->resultsList;
    const irv7n_Operand_r* src = op->argsList;
    if (!IsVirtReg(res) || src == nullptr) return false;
    void* ir = irv7n_GetEntryIR(op);
    irv7n_Reg_r r = irv7n_GetOperandReg(res);
    if (irv7nopt_GetRegDefsCount(ir, r) != 1) return false;
    if (irv7n_IsOperandConst(src)) return true;
    if (!IsVirtReg(src)) return false;
    irv7n_Reg_r s = irv7n_GetOperandReg(src);
    return irv7nopt_GetRegDefsCount(ir, s) == 1 && irv7nopt_GetRegUsesCount(ir, s) == 1 &&
           irv7nopt_GetRegUsesCount(ir, r) == 1;
}

void* cfg_SortNodeSuccs(void* node)
{
    if (metair_IRType == VUSKO_IR_TYPE_WUQ) return node;
    cfg_NodeType_t kind = cfg_GetNodeType(node);
    if (kind == CFG_NODE_SWITCH || kind == CFG_NODE_KIND9) {
        for (void* e = cfg_GetNodeFirstSucc(node); e != nullptr; e = cfg_GetNextSucc(e))
            if (cfg_GetEdgeType(e) != CFG_EDGE_TMP) {
                if (void* op = cfg_GetEdgeOper(e)) cfg_SetIRV7NOperCFGRef(op, e);
                break;
            }
        return node;
    }
    if (kind < CFG_NODE_HYPER) return node;
    void* prev = nullptr;
    bool first = true;
    for (void* e = cfg_GetNodeFirstSucc(node); e != nullptr; e = cfg_GetNextSucc(e)) {
        if (cfg_GetEdgeType(e) == CFG_EDGE_TMP) continue;
        void* op = cfg_GetEdgeOper(e);
        if ((first || op != prev) && op != nullptr) cfg_SetIRV7NOperCFGRef(op, e);
        prev = op;
        first = false;
    }
    return node;
}

void cfg_SortGraphNodesSuccs(void* graph)
{
    if (metair_IRType == VUSKO_IR_TYPE_WUQ) return;
    for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n))
        cfg_SortNodeSuccs(n);
}
