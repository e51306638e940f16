// Switching a procedure's graph from wuq to irv7n as the translation goes: each node is rebound
// to the irv7n block made for it, its exits to the operations that now take them.
#include "cfg/cfg_wuq2v7n.h"

#include <cstdio>

#include "cfg/cfg_build.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_loop.h"
#include "cfg/cfg_loopnest.h"
#include "cfg/cfg_switchv7n.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7nopt_blocks.h"
#include "support/arith/fpa.h"
#include "support/graph.h"
#include "support/ice.h"
#include "support/state_register.h"
#include "wuq/wuq_const.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_oper.h"

static void Bind(void* node, void* enter, void* end)
{
    irv7n_Oper_r* s = (irv7n_Oper_r*)enter;
    irv7n_Oper_r* e = (irv7n_Oper_r*)end;
    irv7nopt_SetBlockPair(s, e);
    cfg_SetIRV7NOperCFGRef(s, node);
    cfg_Node_r* r = cfg_GetNodeRec(node);
    r->first_oper = s;
    r->last_oper = e;
    for (irv7n_Oper_r* x = s;; x = x->next) {
        VYQ_CHECK(x != nullptr, "irv7n block chain ends before its end");
        x->block = node;
        if (x == e) break;
    }
}

static void Take(void* oper, void* edge)
{
    cfg_SetEdgeOper(edge, oper);
    cfg_SetIRV7NOperCFGRef(oper, edge);
}

void cfg_ConvertStartWUQNode2IRV7N(void* node, void* enter, void* end)
{
    Bind(node, enter, end);
    cfg_SetIRV7NOperCFGRef(end, nullptr);
    if (void* e = cfg_GetFirstSuccExUCF(node)) Take(end, e);
}

void cfg_ConvertSimpleWUQNode2IRV7N(void* node, void* enter, void* end, void* branch)
{
    Bind(node, enter, end);
    cfg_SetIRV7NOperCFGRef(end, nullptr);
    void* e = cfg_GetNodeFirstSucc(node);
    if (e != nullptr) Take(branch != nullptr ? branch : end, e);
}

void cfg_ConvertIfWUQNode2IRV7N(void* node, void* enter, void* end, void* transfer, void* edge)
{
    Bind(node, enter, end);
    cfg_SetIRV7NOperCFGRef(end, nullptr);
    Take(transfer, edge);
    for (void* e = cfg_GetNodeFirstSucc(node); e != nullptr; e = cfg_GetNextSucc(e))
        if (e != edge) {
            Take(end, e);
            break;
        }
}

void cfg_ConvertReturnWUQNode2IRV7N(void* node, void* enter, void* end)
{
    Bind(node, enter, end);
    cfg_SetIRV7NOperCFGRef(end, nullptr);
    if (void* e = cfg_GetNodeFirstSucc(node)) Take(((irv7n_Oper_r*)end)->prev, e);
}

void cfg_ConvertStopWUQNode2IRV7N(void* node, void* enter, void* stop)
{
    Bind(node, enter, stop);
}

// A case value or table size the node's 11-bit fields cannot hold would alias the default
// marker or another entry.
[[noreturn]] static void CaseError(const char* what, void* node, uint64_t value, int line)
{
    static char text[160];
    void* proc = cfg_GetGraphProc(cfg_GetNodeGraph(node));
    std::snprintf(text, sizeof text, "%s: %llu in %s", what, (unsigned long long)value,
                  wuq_GetProcNameString(proc));
    vusko_InternalErrorRelease(text, __FILE__, line);
}

// Without the default edge the node stays in its loop when another exit stays in it (or in a
// loop inside it); otherwise it goes to the innermost loop holding its loop and another exit's.
static void RelocateWithoutDefault(void* node, void* dflt, void* root)
{
    void* loop = cfg_GetNodeLoop(node);
    void* best = nullptr;
    for (void* e = cfg_GetNodeFirstSucc(node); e != nullptr; e = cfg_GetNextSucc(e)) {
        if (e == dflt) continue;
        void* other = cfg_GetNodeLoop(cfg_GetEdgeTarget(e));
        if (cfg_IsLoopContainsLoop(loop, other)) return;
        void* common = cfg_FindCommonOuterLoop(loop, other);
        if (best == nullptr || cfg_IsLoopContainsLoop(best, common)) best = common;
    }
    cfg_SetNodeLoop(node, best != nullptr ? best : root);
}

void* cfg_ConvertSwitchWUQNode2IRV7N(void* node, void* enter, void* end, unsigned entries,
                                     int table)
{
    irv7n_Oper_r* branch = ((irv7n_Oper_r*)end)->prev;
    cfg_SetIRV7NOperCFGRef(branch, nullptr);
    Bind(node, enter, end);
    cfg_SetIRV7NOperCFGRef(end, nullptr);
    if (entries > (CFG_NODE_SWITCH_ALTS_MASK >> CFG_NODE_SWITCH_ALTS_SHIFT))
        CaseError("switch table too large", node, entries, __LINE__);
    cfg_SetNodeSwitchAltsNum(node, entries);
    void* proc = cfg_GetGraphProc(cfg_GetNodeGraph(node));
    bool profile = wuq_GetProcState(proc, CFG_PROC_STATE_PROFILE) != 0;
    unsigned cases = 0;
    void* dflt = nullptr;
    void* likeliest = nullptr;
    for (void* e = cfg_GetNodeFirstSucc(node); e != nullptr; e = cfg_GetNextSucc(e)) {
        wuq_LabelEntry_r* unit = (wuq_LabelEntry_r*)cfg_GetEdgeOper(e);
        VYQ_CHECK(unit != nullptr, "switch exit without its case");
        if (unit->case_value != nullptr) {
            cases++;
            uint64_t v = wuq_GetConstIntZExtValue(unit->case_value);
            if (v >= CFG_EDGE_SWITCH_DEFAULT) CaseError("switch case too large", node, v, __LINE__);
            cfg_SetEdgeSwitchNum(e, (unsigned)v);
            if (cfg_GetIRV7NOperCFGRef(branch) == nullptr) cfg_SetIRV7NOperCFGRef(branch, e);
            if (profile &&
                (likeliest == nullptr || fpa_IsLes(cfg_GetEdgeProb(likeliest), cfg_GetEdgeProb(e))))
                likeliest = e;
        } else {
            cfg_SetEdgeSwitchNum(e, CFG_EDGE_SWITCH_DEFAULT);
            dflt = e;
        }
        cfg_SetEdgeOper(e, branch);
    }
    if (cases == entries && dflt != nullptr) {
        if (wuq_GetProcState(proc, CFG_PROC_STATE_LOOP_TREE)) {
            void* tree = cfg_GetGraphLoopTree(cfg_GetNodeGraph(node));
            RelocateWithoutDefault(node, dflt,
                                   tree != nullptr ? cfg_GetLoopTreeRoot(tree) : nullptr);
        }
        // Every table entry is a case, so the default can never be taken.
        if (profile && likeliest != nullptr) {
            cfg_SetEdgeProb(likeliest, fpa_Add(cfg_GetEdgeProb(likeliest), cfg_GetEdgeProb(dflt)));
            cfg_SetEdgeCounter(likeliest,
                               fpa_Mul(cfg_GetEdgeProb(likeliest), cfg_GetNodeCounter(node)));
        }
        graph_DeleteEdge(dflt);
    }
    cfg_SetNodeSwitchTable(node, table);
    return node;
}

void cfg_ConvertWUQGraph2IRV7N(void* graph, unsigned ir_type, void* form)
{
    cfg_GetGraphRec(graph)->ir_data = form;
    cfg_SetGraphIRType(graph, ir_type);
    cfg_SetCurrentProcWUQ(0);
    state_SetStateValue(((wuq_Proc_r*)cfg_GetGraphProc(graph))->states, CFG_PROC_STATE_IRV7N_BOUND,
                        1);
}
