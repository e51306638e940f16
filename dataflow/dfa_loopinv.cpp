// Loop questions through the def-use graph.  Every walk takes a marker of its own and releases it
// on every path.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "dataflow/dfa_loopinv.h"

#include <vector>

#include "cfg/cfg_edge.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_loop.h"
#include "cfg/cfg_loopnest.h"
#include "dataflow/dfa_constargs.h"
#include "dataflow/dfa_dugutils.h"
#include "dataflow/dfa_operclass.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_operiter.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/metair_level.h"
#include "loops/lpo_phases.h"
#include "support/graph.h"
#include "wuq/wuq_module.h"

// Procedure states: the data-flow graph exists; loop dependence results exist; they are
// protected.
static const int kProcStateDFGraph = 15;
static const int kProcStateLDAResults = 22;
static const int kProcStateLDAProtected = 70;

static dfa_DUGraph_r* OperDUGraph(const void* oper)
{
    void* g = graph_GetNodeGraph(oper);
    void* proc = metair_IsLevelIrv7n() ? irv7n_GetIRRec(g)->proc : ((void**)g)[0];
    return dfa_GetProcDUGraph(proc);
}

static void* OperProc(const void* oper)
{
    void* g = graph_GetNodeGraph(oper);
    return metair_IsLevelIrv7n() ? irv7n_GetIRRec(g)->proc : ((void**)g)[0];
}

static void* NodeLoop(dfa_DUGraph_r* dug, void* x)
{
    void* cfgNode = dfa_IsOperNode(dug, x) ? dfa_GetOperCFGNode(x) : dfa_GetDUNodeRec(x)->cfgNode;
    return cfgNode != nullptr ? cfg_GetNodeLoop(cfgNode) : nullptr;
}

// ---- Invariance --------------------------------------------------------------------------------

int dfa_IsDUEdgeInvUpInLoop(void* loop, void* edge, dfa_DUGraph_r* dug)
{
    void* s = edge != nullptr ? graph_GetEdgeNode(edge, GRAPH_DIR_PRED) : nullptr;
    if (s == nullptr) return 0;
    if (s == dug->entryNode) return 1;
    if (dfa_IsOperNode(dug, s)) return cfg_IsLoopContainsLoop(loop, NodeLoop(dug, s)) ? 0 : 1;
    dfa_DUNode_r* r = dfa_GetDUNodeRec(s);
    if (r->cfgNode == nullptr) return 0;
    if (!cfg_IsLoopContainsLoop(loop, r->loop)) return 1;
    // Only a head phi of the loop itself can be invariant: unchanged around every back edge.
    if (r->cfgNode != cfg_GetLoopHead(loop) || cfg_GetNodeLoop(r->cfgNode) != loop) return 0;
    for (void* e = graph_GetNodeFirstEdgeInSpace(s, GRAPH_DIR_PRED, dfa_GetDUSpace()); e != nullptr;
         e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED)) {
        void* k = dfa_GetDUEdgeRec(e)->cfgEdge;
        if (k == nullptr) return 0;
        if (cfg_IsEdgeBack(k) && graph_GetEdgeNode(e, GRAPH_DIR_PRED) != s) return 0;
    }
    return 1;
}

static bool IsFixed(const irv7n_Operand_r* a)
{
    return (a->descr >> 31) != 0;
}

// The def-use edge of a tracked argument's object at the operation, or null.
static void* ArgDUEdge(void* oper, irv7n_Operand_r* a)
{
    if (IsFixed(a)) return nullptr;
    void* obj = irv7nopt_GetOperandObj(a);
    return obj != nullptr ? dfa_FindDUEdgeByObj(oper, obj) : nullptr;
}

int dfa_IsOperArgInvUpInLoop(void* oper, void* arg, void* loop)
{
    auto* a = (irv7n_Operand_r*)arg;
    if (irv7n_IsOperandConst(a)) return 1;
    void* e = ArgDUEdge(oper, a);
    return e != nullptr && dfa_IsDUEdgeInvUpInLoop(loop, e, OperDUGraph(oper)) ? 1 : 0;
}

int dfa_IsOperInvUpInLoop(void* oper, void* loop)
{
    if (!irv7n_IsOperArith(oper)) return 0;
    irv7n_Search_t s;
    for (irv7n_Operand_r* a = irv7n_GetOperFirstArgList((irv7n_Oper_r*)oper, &s); a != nullptr;
         a = irv7n_GetOperNextArgList(&s))
        if (!irv7n_IsOperandConst(a) && !dfa_IsOperArgInvUpInLoop(oper, a, loop)) return 0;
    return 1;
}

// The defining operation of an argument that always flows: a fixed argument's source or the
// source of its def-use edge, which must be an operation.
static void* FlowingDefiner(dfa_DUGraph_r* dug, void* oper, irv7n_Operand_r* a)
{
    if (!dfa_IsArgMustFlow(a)) return nullptr;
    if (IsFixed(a)) return irv7nopt_GetEdgeDefOper(a);
    void* e = ArgDUEdge(oper, a);
    void* d = e != nullptr ? graph_GetEdgeNode(e, GRAPH_DIR_PRED) : nullptr;
    return d != nullptr && dfa_IsOperNode(dug, d) ? d : nullptr;
}

// Rule R: an arithmetic operation whose arguments are invariant or defined by such operations;
// one met again in the same question counts as invariant.
static bool IsInvRec(dfa_DUGraph_r* dug, void* y, void* loop, unsigned m)
{
    if (!irv7n_IsOperArith(y)) return false;
    if (graph_IsNodeMarked(y, m)) return true;
    graph_MarkNode(y, m);
    irv7n_Search_t s;
    for (irv7n_Operand_r* a = irv7n_GetOperFirstArgList((irv7n_Oper_r*)y, &s); a != nullptr;
         a = irv7n_GetOperNextArgList(&s)) {
        if (irv7n_IsOperandConst(a)) continue;
        void* e = ArgDUEdge(y, a);
        if (e != nullptr && dfa_IsDUEdgeInvUpInLoop(loop, e, dug)) continue;
        void* d = FlowingDefiner(dug, y, a);
        if (d == nullptr || !IsInvRec(dug, d, loop, m)) return false;
    }
    return true;
}

int dfa_IsOperArgInvUpInLoopExt(void* oper, void* arg, void* loop)
{
    auto* a = (irv7n_Operand_r*)arg;
    if (irv7n_IsOperandConst(a)) return 1;
    dfa_DUGraph_r* dug = OperDUGraph(oper);
    void* e = ArgDUEdge(oper, a);
    if (e != nullptr && dfa_IsDUEdgeInvUpInLoop(loop, e, dug)) return 1;
    if (!dfa_IsArgMustFlow(a)) return 0;
    void* d = dfa_GetArgDUFPredOper(oper, arg);
    if (d == nullptr) return 0;
    unsigned m = graph_NewMarker(dug->graph);
    bool inv = IsInvRec(dug, d, loop, m);
    graph_FreeMarker(dug->graph, m);
    return inv ? 1 : 0;
}

int dfa_IsOperInvUpInLoopExt(void* oper, void* loop)
{
    if (!irv7n_IsOperArith(oper)) return 0;
    dfa_DUGraph_r* dug = OperDUGraph(oper);
    unsigned m = graph_NewMarker(dug->graph);
    bool inv = true;
    irv7n_Search_t s;
    for (irv7n_Operand_r* a = irv7n_GetOperFirstArgList((irv7n_Oper_r*)oper, &s); a != nullptr && inv;
         a = irv7n_GetOperNextArgList(&s)) {
        if (irv7n_IsOperandConst(a)) continue;
        void* e = ArgDUEdge(oper, a);
        if (e != nullptr && dfa_IsDUEdgeInvUpInLoop(loop, e, dug)) continue;
        void* d = FlowingDefiner(dug, oper, a);
        inv = d != nullptr && IsInvRec(dug, d, loop, m);
    }
    graph_FreeMarker(dug->graph, m);
    return inv ? 1 : 0;
}

void* dfa_FindOperArgInvDef(void* oper, void* arg)
{
    if (dfa_GetArgConst(oper, arg) != nullptr) return nullptr;
    dfa_DUGraph_r* dug = OperDUGraph(oper);
    void* d = dfa_GetArgDUPred(oper, arg);
    if (d == nullptr) return nullptr;
    if (dfa_IsOperNode(dug, d)) return d;
    void* loop = cfg_GetNodeLoop(dfa_GetOperCFGNode(oper));
    dfa_DUNode_r* r = dfa_GetDUNodeRec(d);
    void* dLoop = r->cfgNode != nullptr ? cfg_GetNodeLoop(r->cfgNode) : r->loop;
    if (dLoop != loop) return d;
    void* head = dfa_FindCFGNodeDUNodeByObj(cfg_GetLoopHead(loop), irv7nopt_GetOperandObj((irv7n_Operand_r*)arg));
    if (head == nullptr) return nullptr;
    for (void* e = graph_GetNodeFirstEdgeInSpace(head, GRAPH_DIR_PRED, dfa_GetDUSpace()); e != nullptr;
         e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED))
        if (!dfa_IsDUEdgeBack(e)) return graph_GetEdgeNode(e, GRAPH_DIR_PRED);
    return nullptr;
}

int dfa_IsOperSingleDFSucc(void* oper)
{
    if (graph_GetNodeFirstEdgeInSpace(oper, GRAPH_DIR_SUCC, dfa_GetDUSpace()) != nullptr) return 0;
    return graph_GetNodeEdgesNumberInSpace(oper, GRAPH_DIR_SUCC, dfa_GetDFSpace()) == 1 ? 1 : 0;
}

// ---- Connection --------------------------------------------------------------------------------

// Backwards from e: data-flow edges, then (with du) def-use edges not arriving along a back
// edge; `inside` decides whether the walk goes on from a source.
template <typename Inside>
static int Connected(void* b, void* e, bool du, Inside inside)
{
    dfa_DUGraph_r* dug = OperDUGraph(e);
    void* g = graph_GetNodeGraph(e);
    unsigned m = graph_NewMarker(g);
    std::vector<void*> work{e};
    int found = 0;
    while (!work.empty() && !found) {
        void* x = work.back();
        work.pop_back();
        for (void* f = du ? dfa_GetFirstDUFEdge(x, GRAPH_DIR_PRED)
                          : graph_GetNodeFirstEdgeInSpace(x, GRAPH_DIR_PRED, dfa_GetDFSpace());
             f != nullptr;
             f = du ? dfa_GetNextDUFEdge(f, GRAPH_DIR_PRED) : graph_GetEdgeNextInSpace(f, GRAPH_DIR_PRED)) {
            if (graph_GetEdgeSpace(f) == dfa_GetDUSpace() && dfa_IsDUEdgeBack(f)) continue;
            void* s = graph_GetEdgeNode(f, GRAPH_DIR_PRED);
            if (s == b) {
                found = 1;
                break;
            }
            if (graph_IsNodeMarked(s, m) || (dug != nullptr && !inside(dug, s))) continue;
            graph_MarkNode(s, m);
            work.push_back(s);
        }
    }
    graph_FreeMarker(g, m);
    return found;
}

int dfa_IsOpersConnectedDF(void* b, void* e)
{
    if (!wuq_GetProcState(OperProc(e), kProcStateDFGraph)) return 1;
    return Connected(b, e, false, [](dfa_DUGraph_r*, void*) { return true; });
}

int dfa_IsOpersConnectedDUF(void* b, void* e)
{
    return Connected(b, e, true, [](dfa_DUGraph_r*, void*) { return true; });
}

int dfa_IsOpersConnectedDUFInLoop(void* b, void* e)
{
    void* k = cfg_FindCommonOuterLoop(cfg_GetNodeLoop(dfa_GetOperCFGNode(b)),
                                      cfg_GetNodeLoop(dfa_GetOperCFGNode(e)));
    return Connected(b, e, true, [k](dfa_DUGraph_r* dug, void* s) {
        void* cfgNode = dfa_IsOperNode(dug, s) ? dfa_GetOperCFGNode(s) : dfa_GetDUNodeRec(s)->cfgNode;
        return cfgNode == nullptr || cfg_IsLoopContainsLoop(k, cfg_GetNodeLoop(cfgNode));
    });
}

// ---- Control-flow edits and analysis results ---------------------------------------------------

void* dfa_InsertNewNodeOnEdge(void* edge)
{
    void* target = cfg_GetEdgeTarget(edge);
    void* n = cfg_InsertNewNodeOnEdge(edge);
    if (n == edge) return n;
    void* out = cfg_GetNodeFirstSucc(n);
    int space = dfa_GetDUSpace();
    for (void* r = cfg_GetNodeRec(target)->phi_list; r != nullptr; r = dfa_GetDUNodeRec(r)->next)
        for (void* e = graph_GetNodeFirstEdgeInSpace(r, GRAPH_DIR_PRED, space); e != nullptr;
             e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED))
            if (dfa_GetDUEdgeRec(e)->cfgEdge == edge) dfa_GetDUEdgeRec(e)->cfgEdge = out;
    return n;
}

void dfa_CorrectProcAnaliticalInfos(void* proc)
{
    if (wuq_GetProcState(proc, kProcStateLDAResults) && !wuq_GetProcState(proc, kProcStateLDAProtected))
        lda_DeleteProcAnalysisInfo(proc);
}
