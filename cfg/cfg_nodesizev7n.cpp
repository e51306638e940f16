// The irv7n side of node sizes: moves that cost nothing once registers are assigned, and the
// control-flow references of switch and hyper nodes kept in step with the order of their edges.
#define VYQ_FRIMO32_PER_BUILD // irv7n operation names are this build's
#include "cfg/cfg_nodesizev7n.h"

#include "cfg/cfg_build.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_loop.h"
#include "cfg/cfg_sizelimit.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7nopt_regtbl.h"
#include "irv7n/metair_level.h"
#include "support/graph.h"
#include "wuq/wuq_duhandle.h"
#include "wuq/wuq_module.h"

#include <algorithm>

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

// A loop with an enclosing loop and no nested loop.
static bool IsInnermostLoop(void* loop)
{
    return loop != nullptr &&
           graph_GetNodeFirstEdgeInSpace(loop, GRAPH_DIR_PRED, CFG_SPACE_LOOP) != nullptr &&
           graph_GetNodeFirstEdgeInSpace(loop, GRAPH_DIR_SUCC, CFG_SPACE_LOOP) == nullptr;
}

static bool IsCall(const irv7n_Oper_r* x)
{
    unsigned n = irv7n_GetOperName(x);
    return n >= IRV7N_OP_CALL && n <= IRV7N_OP_IINVOKEDq;
}

// A node whose cut would break what the loop optimiser set up or what must keep its form.
static bool MustStayWhole(void* node)
{
    if (cfg_IsNodeLandingPad(node) || cfg_GetNodeFlag(node, CFG_NODE_FLAG_KEEP_FORM)) return true;
    for (void* e = cfg_GetNodeFirstSucc(node); e != nullptr; e = cfg_GetNextSucc(e)) {
        if (cfg_IsEdgeBack(e)) continue;
        void* loop = cfg_GetNodeLoop(cfg_GetEdgeTarget(e));
        if (loop != nullptr &&
            (cfg_IsLoopMarkedForOverlap(loop) || cfg_GetLoopTwinLoop(loop) != nullptr))
            return true;
    }
    return false;
}

void* cfg_FindNodeSizeSplitPoint(void* node, int count)
{
    if (MustStayWhole(node)) return nullptr;
    void* graph = cfg_GetNodeGraph(node);
    const cfg_Graph_r* g = cfg_GetGraphRec(graph);
    int weight = cfg_IsGraphCallWeightOn(graph) ? (int)cfg_GetCallOperJoinWeight(graph) : 1;
    int limit = 0, hard = 0;
    cfg_GetNodeSizeLimit(node, count, &limit, &hard);
    int slack = hard - limit;
    bool budget = !IsInnermostLoop(cfg_GetNodeLoop(node));
    bool skip_moves = !wuq_GetProcState(cfg_GetGraphProc(graph), WUQ_PROC_STATE_DU_GRAPH);
    const int kLoadBudget = 32;
    irv7n_Oper_r* end = (irv7n_Oper_r*)cfg_GetNodeLastOper(node);
    irv7n_Oper_r* point = nullptr;
    int size = 0, balance = 0;
    for (irv7n_Oper_r* x = ((irv7n_Oper_r*)cfg_GetNodeFirstOper(node))->next;
         x != nullptr && x != end; x = x->next) {
        if (skip_moves && cfg_IsOperSimpleMov(x)) continue;
        bool call = IsCall(x);
        size += call ? weight : 1;
        if (call && limit == g->size_limits[2]) {
            limit = g->size_limits[0];
            slack = limit / 4;
        }
        if (budget) {
            uint32_t attrs = irv7n_OperNameAttrTable[irv7n_GetOperName(x)].flags;
            if (call || irv7n_GetOperName(x) == IRV7N_OP_ASM_GNU)
                balance = 0;
            else if (attrs & IRV7N_ATTR_LOAD)
                balance++;
            else if (attrs & IRV7N_ATTR_STORE)
                balance--;
            if (balance >= kLoadBudget) {
                point = x;
                slack = 8;
                break;
            }
        }
        if (size >= limit) {
            point = x;
            break;
        }
    }
    if (point == nullptr) return nullptr;
    // A node only a little over its limit stays whole rather than leave a piece of a few
    // operations behind.
    slack = std::max(slack, 8);
    int rest = 0;
    for (irv7n_Oper_r* x = point->next; x != nullptr && x != end && rest < slack; x = x->next)
        rest += IsCall(x) ? weight : 1;
    return rest < slack ? nullptr : point->next;
}
