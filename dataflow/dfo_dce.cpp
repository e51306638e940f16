// Dead-code elimination at the wuq level.  The global elimination marks backwards from the live
// operations over def-use edges, data-flow edges and the operations' own argument links (wuq
// keeps an operation's producers as its arguments, whether or not data-flow edges were made).
#include "dataflow/dfo_dce.h"

#include <vector>

#include "cfg/cfg_convert.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_unreach.h"
#include "dataflow/dfa_cfgcorrect.h"
#include "dataflow/dfa_dug.h"
#include "dataflow/dfo_live.h"
#include "support/graph.h"
#include "support/mem_manager.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_oper.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/metair_level.h"
#include "target/cda_maint.h"
#include "wuq/wuq_xform.h"

// Pushes every unmarked producer of x: its def-use and data-flow inputs and, for a wuq operation,
// the operations it takes as arguments.
static void PushPreds(dfa_DUGraph_r* dug, void* x, unsigned marker, std::vector<void*>& work)
{
    for (int space : {dfa_GetDFSpace(), dfa_GetDUSpace()})
        for (void* e = graph_GetNodeFirstEdgeInSpace(x, GRAPH_DIR_PRED, space); e != nullptr;
             e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED)) {
            void* s = graph_GetEdgeNode(e, GRAPH_DIR_PRED);
            if (!graph_IsNodeMarked(s, marker)) work.push_back(s);
        }
    if (metair_IsLevelIrv7n() || !dfa_IsOperNode(dug, x)) return;
    wuq_Oper_r* o = wuq_AsOper(x);
    auto push = [&](void* a) {
        if (a != nullptr && !graph_IsNodeMarked(a, marker)) work.push_back(a);
    };
    int fixed = wuq_GetOperNameFixedArgs(wuq_GetOperName(o));
    if (fixed >= 1 && !wuq_IsOperArg1Obj(o) && wuq_IsOperArg1Oper(o)) push(o->arg1);
    if (wuq_IsOperNameHasArgList(wuq_GetOperName(o))) {
        for (auto* e = (wuq_ArgEntry_r*)o->arg2; e != nullptr; e = e->next)
            push(e->arg);
    } else if (fixed >= 2 && o->arg2 != nullptr) {
        push(o->arg2);
    }
}

// Every unmarked operation the def-use graph's operation pool holds, or def-use node of its node
// pool, in pool order.
static void CollectUnmarked(dfa_DUGraph_r* dug, unsigned marker, std::vector<void*>& dead)
{
    mem_Search_t s;
    // At wuq the def-use nodes may share their pool with the operations.
    mem_Pool_r* duPool = dfa_GetDUNodePool(dug);
    if (duPool != nullptr && duPool != dug->operPool)
        for (void* x = mem_FirstEntry(duPool, &s); x != nullptr; x = mem_NextEntry(&s))
            if (!graph_IsNodeMarked(x, marker)) dead.push_back(x);
    for (void* x = mem_FirstEntry(dug->operPool, &s); x != nullptr; x = mem_NextEntry(&s))
        if (!graph_IsNodeMarked(x, marker)) dead.push_back(x);
}

// Marks the node and everything it depends on; a node already marked is not walked again.
static void MarkDUNodePreds(dfa_DUGraph_r* dug, void* node, unsigned marker,
                            std::vector<void*>& work)
{
    work.push_back(node);
    while (!work.empty()) {
        void* x = work.back();
        work.pop_back();
        if (graph_IsNodeMarked(x, marker)) continue;
        graph_MarkNode(x, marker);
        PushPreds(dug, x, marker, work);
    }
}

// The edge the node's block end continues by: an INVOKE's normal successor.
static void* NormalEdge(void* node)
{
    void* e = wuq_GetOperCFGEdgeWithCheck(cfg_GetNodeLastOper(node));
    return e != nullptr ? e : cfg_GetNodeFirstSucc(node);
}

// The INVOKE's node keeps only its normal continuation; the def-use inputs along the landing-pad
// edge go with that edge.
static void DropInvokeLpadEdge(void* node)
{
    void* keep = NormalEdge(node);
    for (void* e = cfg_GetNodeFirstSucc(node); e != nullptr; e = cfg_GetNextSucc(e))
        if (e != keep) dfa_CorrectDUGBeforeRemoveEdge(e);
    cfg_ConvertNode2Simple(node, keep, 0, nullptr);
}

static unsigned ElimProcDeadCodeGlobalWUQ(wuq_Proc_r* p, dfa_DUGraph_r* dug)
{
    unsigned marker = graph_NewMarker(dug->graph);
    std::vector<void*> work;
    mem_Search_t s;
    for (void* x = mem_FirstEntry(dug->operPool, &s); x != nullptr; x = mem_NextEntry(&s))
        if (!graph_IsNodeMarked(x, marker) && dfo_IsOperLiveWUQ(dug, x))
            MarkDUNodePreds(dug, x, marker, work);
    graph_MarkNode(dug->entryNode, marker);
    std::vector<void*> dead;
    CollectUnmarked(dug, marker, dead);
    graph_FreeMarker(dug->graph, marker);
    if (dead.empty()) return 0;

    // Users are mostly made after their producers: sweeping from the end removes a dead chain in
    // one pass, an operation still used waits for the next.
    std::vector<void*> invokeNodes;
    std::vector<void*> waiting;
    for (bool removed = true; removed && !dead.empty();) {
        removed = false;
        waiting.clear();
        for (size_t i = dead.size(); i-- > 0;) {
            void* x = dead[i];
            if (!dfa_IsOperNode(dug, x)) {
                dfa_DeleteDUNode(x);
                removed = true;
                continue;
            }
            wuq_Oper_r* o = wuq_AsOper(x);
            if (o->use_count != 0) {
                waiting.push_back(x);
                continue;
            }
            if (o->name == WUQ_OPER_INVOKE) invokeNodes.push_back(dfa_GetOperCFGNode(o));
            wuq_RmOper(o);
            removed = true;
        }
        // The waiting ones were gathered backwards: the next pass again starts from the end.
        dead.assign(waiting.rbegin(), waiting.rend());
    }
    for (void* node : invokeNodes)
        DropInvokeLpadEdge(node);
    if (!invokeNodes.empty()) cfg_CollectGarbage(p->cfg, nullptr);
    return 1;
}

unsigned dfo_ElimNodeDeadCodeSimpleWUQ(void* cfgNode)
{
    void* begin = cfg_GetNodeFirstOper(cfgNode);
    void* end = cfg_GetNodeLastOper(cfgNode);
    if (begin == nullptr || end == nullptr || begin == end) return 0;
    unsigned removed = 0;
    for (wuq_Oper_r* o = wuq_AsOper(end)->prev; o != nullptr && o != begin;) {
        wuq_Oper_r* prev = o->prev;
        if (o->use_count == 0 && o->name != WUQ_OPER_INVOKE && dfo_IsOperRemovableWUQ(o) &&
            !dfo_IsOperLiveWUQ(nullptr, o)) {
            wuq_RmOper(o);
            removed = 1;
        }
        o = prev;
    }
    return removed;
}

unsigned dfo_ElimNodesListDeadCodeSimpleWUQ(list_Unit_r* nodes)
{
    unsigned removed = 0;
    for (list_Unit_r* u = nodes != nullptr ? list_First(nodes) : nullptr; u != nullptr; u = u->next)
        removed |= dfo_ElimNodeDeadCodeSimpleWUQ(list_GetRef(u));
    return removed;
}

unsigned dfo_ElimProcDeadCodeSimpleWUQ(void* proc)
{
    void* graph = wuq_AsProc(proc)->cfg;
    if (graph == nullptr) return 0;
    unsigned removed = 0;
    for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n))
        removed |= dfo_ElimNodeDeadCodeSimpleWUQ(n);
    return removed;
}

unsigned dfo_ElimProcDeadCodeWUQ(void* proc)
{
    dfa_DUGraph_r* dug = dfa_GetProcDUGraph(proc);
    if (dug == nullptr) return dfo_ElimProcDeadCodeSimpleWUQ(proc);
    return ElimProcDeadCodeGlobalWUQ(wuq_AsProc(proc), dug);
}

unsigned dfo_ElimDeadCodeSimpleWUQ()
{
    list_Unit_r* procs = wuq_CreateProcsList(1);
    if (procs == nullptr) return 0;
    unsigned removed = 0;
    for (list_Unit_r* u = list_First(procs); u != nullptr; u = u->next)
        removed |= dfo_ElimProcDeadCodeSimpleWUQ(list_GetRef(u));
    list_DeleteDir(procs, 0);
    return removed;
}

// ---- irv7n ---------------------------------------------------------------------------------------

// Dependences between the neighbours of a removed operation survive it.
static void CorrectOperAttrBeforeRm(void* oper, void*)
{
    // VYQ_PENDING: the final scheduler's block records and the loop dependence notices are not
    // built; there is nothing of theirs to correct.
    cda_CorrectOperDepsBeforeRm(oper, nullptr);
}

unsigned dfo_ElimProcDeadCodeSimple(void* proc)
{
    dfa_DUGraph_r* dug = dfa_GetProcDUGraph(proc);
    if (dug == nullptr) return 0;
    unsigned marker = graph_NewMarker(dug->graph);
    std::vector<void*> work;
    graph_MarkNode(dug->entryNode, marker);
    mem_Search_t s;
    // No phase sets a control-flow node's keep-all mark yet; the procedure state that adds the
    // DAM hook's phi nodes as roots finds none (the hook marks nothing).
    for (void* x = mem_FirstEntry(dug->operPool, &s); x != nullptr; x = mem_NextEntry(&s))
        if (!graph_IsNodeMarked(x, marker) && dfo_IsOperLive(x)) MarkDUNodePreds(dug, x, marker, work);
    std::vector<void*> dead;
    CollectUnmarked(dug, marker, dead);
    graph_FreeMarker(dug->graph, marker);
    if (dead.empty()) return 0;
    void* ir = dug->graph;
    irv7nopt_SetTransformCorrector(ir, IRV7NOPT_TRANSFORM_DELETE, CorrectOperAttrBeforeRm);
    for (void* x : dead) {
        if (dfa_IsOperNode(dug, x)) irv7nopt_DeleteOper((irv7n_Oper_r*)x);
        else dfa_DeleteDUNode(x);
    }
    irv7nopt_DeleteTransformCorrector(ir, IRV7NOPT_TRANSFORM_DELETE, CorrectOperAttrBeforeRm);
    return 1;
}

void* dfo_ElimNodeDeadCodeSimple(void* cfgNode)
{
    void* begin = cfg_GetNodeFirstOper(cfgNode);
    void* end = cfg_GetNodeLastOper(cfgNode);
    if (begin == nullptr || end == nullptr || begin == end) return cfgNode;
    for (irv7n_Oper_r* op = ((irv7n_Oper_r*)end)->prev; op != nullptr && op != begin;) {
        irv7n_Oper_r* prev = op->prev;
        if (irv7n_GetOperRes(op, 1) != nullptr &&
            graph_GetNodeFirstEdgeInSpace(op, GRAPH_DIR_SUCC, dfa_GetDUSpace()) == nullptr &&
            graph_GetNodeFirstEdgeInSpace(op, GRAPH_DIR_SUCC, dfa_GetDFSpace()) == nullptr &&
            !dfo_IsOperLive(op))
            irv7nopt_DeleteOper(op);
        op = prev;
    }
    return cfgNode;
}

list_Unit_r* dfo_IncludeOperObjsToList(void* oper, list_Unit_r* list)
{
    auto* op = (irv7n_Oper_r*)oper;
    list_Unit_r* first = list;
    auto include = [&](irv7n_Operand_r* a) {
        if (irv7n_IsOperandConst(a)) return;
        if (void* obj = irv7nopt_GetOperandObj(a)) first = list_InsRefDir(first, 1, obj);
    };
    for (irv7n_Operand_r* a = op->argsList; a != nullptr; a = a->next)
        include(a);
    if (op->resultsList != nullptr) include(op->resultsList);
    return first != nullptr && first->header == first ? first->next : first;
}
