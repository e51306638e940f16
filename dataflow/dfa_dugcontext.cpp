// The control-flow analyses of a procedure's def-use graph work, and the conversions between
// def-use and data-flow edges.
#include "dataflow/dfa_dugcontext.h"

#include <vector>

#include "cfg/cfg_djgraph.h"
#include "cfg/cfg_dom.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_order.h"
#include "cfg/cfg_tree.h"
#include "dataflow/dfa_dug.h"
#include "dataflow/dfa_dugcorrect.h"
#include "dataflow/dfa_dugutils.h"
#include "dataflow/dfo_phases.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7nopt_operands.h"
#include "support/graph.h"
#include "support/hash.h"
#include "wuq/wuq_module.h"

static void EnableCompact(void* cfg)
{
    cfg_BaseNumbering(cfg, GRAPH_DIR_SUCC, 0);
    graph_EnableCompactNumbering(cfg, GRAPH_NUM_RPO, 0);
}

static bool IsCompactOn(void* cfg)
{
    return (graph_GetGraphRec(cfg)->flags & GRAPH_FLAG_COMPACT) != 0;
}

void dfa_PrepareProcDUGraphContext(void* proc)
{
    void* cfg = wuq_AsProc(proc)->cfg;
    // Rebuilt from nothing: the DJ graph lies over the tree, so it goes first.
    if (cfg_GetGraphState(cfg, CFG_GRAPH_STATE_DJ)) cfg_ClearDJGraph(cfg, CFG_DJ_GRAPH);
    if (cfg_GetGraphState(cfg, CFG_GRAPH_STATE_DOM)) cfg_ClearTree(cfg, CFG_TREE_DOM);
    cfa_DominFast(cfg);
    cfa_BuildDJGraph(cfg, CFG_DJ_GRAPH);
    if (IsCompactOn(cfg)) graph_DisableCompactNumbering(cfg);
    EnableCompact(cfg);
}

void dfa_PrepareProcDUGraphContextWithChecks(void* proc, int* compact, int* dom, int* dj)
{
    void* cfg = wuq_AsProc(proc)->cfg;
    *compact = IsCompactOn(cfg) ? 1 : 0;
    *dom = cfg_GetGraphState(cfg, CFG_GRAPH_STATE_DOM) ? 1 : 0;
    *dj = cfg_GetGraphState(cfg, CFG_GRAPH_STATE_DJ) ? 1 : 0;
    if (!*dom || !*dj) {
        if (*dj) cfg_ClearDJGraph(cfg, CFG_DJ_GRAPH);
        if (!*dom) {
            cfa_DominFast(cfg);
            cfg_BaseNumbering(cfg, GRAPH_DIR_SUCC, 0);
        }
        cfa_BuildDJGraph(cfg, CFG_DJ_GRAPH);
    }
    if (!*compact) EnableCompact(cfg);
}

void dfa_DeleteProcDUGraphContext(void* proc)
{
    void* cfg = wuq_AsProc(proc)->cfg;
    cfg_ClearDJGraph(cfg, CFG_DJ_GRAPH);
    cfg_ClearTree(cfg, CFG_TREE_DOM);
    if (IsCompactOn(cfg)) graph_DisableCompactNumbering(cfg);
}

void dfa_UndoProcDUGraphContext(void* proc, int compact, int dom, int dj)
{
    void* cfg = wuq_AsProc(proc)->cfg;
    // The DJ graph lies over the tree: it goes first.
    if (!dj || !dom) cfg_ClearDJGraph(cfg, CFG_DJ_GRAPH);
    if (!dom) cfg_ClearTree(cfg, CFG_TREE_DOM);
    if (!compact) graph_DisableCompactNumbering(cfg);
}

// ---- Conversions (irv7n) -----------------------------------------------------------------------

static void* ResultObj(void* oper)
{
    irv7n_Operand_r* r = ((irv7n_Oper_r*)oper)->resultsList;
    return r == nullptr ? nullptr : irv7nopt_GetOperandObj(r);
}

void dfa_ConvDU2DF(void* edge)
{
    void* d = graph_GetEdgeNode(edge, GRAPH_DIR_PRED);
    auto* u = (irv7n_Oper_r*)graph_GetEdgeNode(edge, GRAPH_DIR_SUCC);
    if (ResultObj(d) == nullptr) return;
    void* obj = dfa_GetDUEdgeRec(edge)->obj;
    // Positions first: making an edge replaces the operand record in the list.
    std::vector<int> at;
    int i = 1;
    for (irv7n_Operand_r* a = u->argsList; a != nullptr; a = a->next, i++)
        if ((a->descr >> 31) == 0 && irv7nopt_GetOperandObj(a) == obj) at.push_back(i);
    for (int n : at)
        irv7nopt_MakeDepDF((irv7n_Oper_r*)d, u, n);
    if (!at.empty()) graph_DeleteEdge(edge);
}

void* dfa_ConvertDFEdge2DUEdge(void* edge)
{
    auto* d = irv7nopt_GetEdgeDefOper((irv7n_Operand_r*)edge);
    auto* u = irv7nopt_GetEdgeUseOper((irv7n_Operand_r*)edge);
    void* obj = ResultObj(d);
    irv7nopt_DeleteDepDF((irv7n_Operand_r*)edge);
    if (obj == nullptr) return nullptr;
    dfa_DUGraph_r* dug = dfa_GetProcDUGraph(irv7n_GetIRRec(graph_GetNodeGraph(d))->proc);
    if (dug == nullptr) return nullptr;
    return dfa_MakeDUEdgeByDFEdge(dug, d, u, obj);
}

void* dfa_ConvertOperDUEdgesToDFEdges(void* oper)
{
    auto* u = (irv7n_Oper_r*)oper;
    void* cfgNode = dfa_GetOperCFGNode(u);
    dfa_DUGraph_r* dug = dfa_GetProcDUGraph(irv7n_GetIRRec(graph_GetNodeGraph(u))->proc);
    if (dug == nullptr) return nullptr;
    struct Record_r {
        void* edge;
        int position;
    };
    std::vector<Record_r> records;
    std::vector<void*> dropped;
    std::vector<irv7n_Operand_r*> taken;
    for (irv7n_Operand_r* a = u->argsList; a != nullptr; a = a->next)
        if ((a->descr >> 31) != 0) taken.push_back(a);
    auto isTaken = [&](irv7n_Operand_r* a) {
        for (irv7n_Operand_r* t : taken)
            if (t == a) return true;
        return false;
    };
    for (void* e = graph_GetNodeFirstEdgeInSpace(u, GRAPH_DIR_PRED, dfa_GetDUSpace()); e != nullptr;
         e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED)) {
        void* d = graph_GetEdgeNode(e, GRAPH_DIR_PRED);
        void* obj = dfa_GetDUEdgeRec(e)->obj;
        if (!dfa_IsOperNode(dug, d) || dfa_GetOperCFGNode(d) != cfgNode || ResultObj(d) != obj) continue;
        bool held = false;
        int i = 1;
        for (irv7n_Operand_r* a = u->argsList; a != nullptr; a = a->next, i++) {
            if (irv7nopt_GetOperandObj(a) != obj) continue;
            held = true;
            if (isTaken(a)) continue;
            records.push_back(Record_r{e, i});
            taken.push_back(a);
        }
        if (held) dropped.push_back(e);
    }
    for (const Record_r& r : records)
        irv7nopt_MakeDepDF((irv7n_Oper_r*)graph_GetEdgeNode(r.edge, GRAPH_DIR_PRED), u, r.position);
    for (void* e : dropped)
        graph_DeleteEdge(e);
    return dropped.empty() ? nullptr : oper;
}
