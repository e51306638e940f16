// Edits of the def-use graph argument by argument.  Every new link is a data-flow edge when the
// definer lies in the user's block and may feed a fixed argument, else a def-use edge.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "dataflow/dfa_dugedit.h"

#include "cfg/cfg_graph.h"
#include "dataflow/dfa_dugutils.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_operiter.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/metair_construct.h"
#include "irv7n/metair_level.h"
#include "support/graph.h"
#include "support/graph_utils.h"
#include "target/mdes_reg.h"
#include "wuq/wuq_module.h"

static int DU()
{
    return dfa_GetDUSpace();
}

static bool IsFixed(const irv7n_Operand_r* a)
{
    return (a->descr >> 31) != 0;
}

// Argument n (from 0) of the argument iteration, and whether it lies in the main list.
static irv7n_Operand_r* NthArg(void* oper, int n, bool* inMain)
{
    *inMain = false;
    if (!metair_IsLevelIrv7n()) return nullptr;
    irv7n_Search_t s;
    int i = 0;
    for (irv7n_Operand_r* a = irv7n_GetOperFirstArgList((irv7n_Oper_r*)oper, &s); a != nullptr;
         a = irv7n_GetOperNextArgList(&s), i++)
        if (i == n) {
            *inMain = irv7n_IsCurrentArgFixed(&s);
            return a;
        }
    return nullptr;
}

// A definer that may feed a fixed argument: not a call, inline assembly or GOT preparation.
static bool MayFeedFixed(void* def)
{
    unsigned n = irv7n_GetOperName(def);
    return !irv7n_IsOperNameIn(n, IRV7N_OP_CALL, IRV7N_OP_IINVOKEDq) && n != IRV7N_OP_ASM_GNU &&
           n != IRV7N_OP_PREPARE_GOT;
}

void* dfa_MakeDUFEdge(dfa_DUGraph_r* dug, void* def, void* use, int n)
{
    if (def == nullptr) return nullptr;
    if (dug == nullptr) return irv7nopt_MakeDepDF((irv7n_Oper_r*)def, (irv7n_Oper_r*)use, n + 1);
    if (!dfa_IsOperNode(dug, use)) return dfa_MakeDUEdge(dug, def, use, dfa_GetDUNodeRec(use)->obj);
    bool inMain = false;
    irv7n_Operand_r* a = NthArg(use, n, &inMain);
    void* obj = a != nullptr && !IsFixed(a) ? irv7nopt_GetOperandObj(a) : nullptr;
    if (metair_IsLevelIrv7n() && dfa_IsOperNode(dug, def) && MayFeedFixed(def) && inMain &&
        dfa_GetOperCFGNode(def) == dfa_GetOperCFGNode(use)) {
        if (IsFixed(a)) return a;
        if (void* e = dfa_FindDUEdgeByObj(use, obj)) return e;
        return irv7nopt_MakeDepDF((irv7n_Oper_r*)def, (irv7n_Oper_r*)use, n + 1);
    }
    if (void* e = dfa_FindDUEdgeByObj(use, obj)) {
        if (graph_GetEdgeNode(e, GRAPH_DIR_PRED) != def) graph_ChangeEdgeNode(e, GRAPH_DIR_PRED, def);
        return e;
    }
    return dfa_MakeDUEdge(dug, def, use, obj);
}

void* dfa_DeleteDUFEdge(void* edge)
{
    if (graph_GetEdgeSpace(edge) == dfa_GetDFSpace() && metair_IsLevelIrv7n())
        return irv7nopt_DeleteDepDF((irv7n_Operand_r*)edge);
    graph_DeleteEdge(edge);
    return edge;
}

void* dfa_DeleteArgDUFEdge(void* oper, void* arg)
{
    auto* a = (irv7n_Operand_r*)arg;
    if (IsFixed(a)) return irv7nopt_DeleteDepDF(a);
    void* obj = irv7nopt_GetOperandObj(a);
    void* e = obj != nullptr ? dfa_FindDUEdgeByObj(oper, obj) : nullptr;
    if (e == nullptr) return arg;
    // Another operand still holding the object keeps the edge.
    for (irv7n_Operand_r* b = ((irv7n_Oper_r*)oper)->argsList; b != nullptr; b = b->next)
        if (b != a && !IsFixed(b) && irv7nopt_GetOperandObj(b) == obj) return arg;
    graph_DeleteEdge(e);
    return arg;
}

static dfa_DUGraph_r* OperDUGraph(const void* oper)
{
    return dfa_GetProcDUGraph(irv7n_GetIRRec(graph_GetNodeGraph(oper))->proc);
}

// The common part of copying and moving a link; drop deletes oper's own def-use link.
static void* CopyArgLink(void* oper, void* arg, int n, void* oper2, bool drop)
{
    auto* a = (irv7n_Operand_r*)arg;
    dfa_DUGraph_r* dug = OperDUGraph(oper);
    if (IsFixed(a)) {
        auto* d = irv7nopt_GetEdgeDefOper(a);
        void* obj = irv7nopt_GetOperandObj(a);
        if (dfa_GetOperCFGNode(d) == dfa_GetOperCFGNode(oper2))
            irv7nopt_MakeDepDF(d, (irv7n_Oper_r*)oper2, n + 1);
        else if (obj != nullptr && dug != nullptr && dfa_FindDUEdgeByObj(oper2, obj) == nullptr)
            dfa_MakeDUEdge(dug, d, oper2, obj);
        return oper;
    }
    void* obj = irv7nopt_GetOperandObj(a);
    void* r = obj != nullptr ? dfa_FindDUEdgeByObj(oper, obj) : nullptr;
    if (r == nullptr || dug == nullptr) return oper;
    void* d = graph_GetEdgeNode(r, GRAPH_DIR_PRED);
    void* robj = dfa_GetDUEdgeRec(r)->obj;
    if (dfa_IsOperNode(dug, d) && ((irv7n_Oper_r*)d)->resultsList != nullptr &&
        dfa_GetOperCFGNode(d) == dfa_GetOperCFGNode(oper2)) {
        irv7nopt_MakeDepDF((irv7n_Oper_r*)d, (irv7n_Oper_r*)oper2, n + 1);
    } else if (dfa_FindDUEdgeByObj(oper2, robj) == nullptr) {
        dfa_MakeDUEdge(dug, d, oper2, robj);
    }
    if (drop) graph_DeleteEdge(r);
    return oper;
}

void* dfa_CopyDUFEdgeByArg(void* oper, void* arg, int n, void* oper2)
{
    return CopyArgLink(oper, arg, n, oper2, false);
}

void dfa_MoveDUFEdgeByArg(void* oper, void* arg, int n, void* oper2)
{
    CopyArgLink(oper, arg, n, oper2, true);
}

void* dfa_CopyDUEdge(void* edge, void* source, void* dest, dfa_DUGraph_r* dug)
{
    dfa_DUEdge_r* r = dfa_GetDUEdgeRec(edge);
    if (dfa_IsOperNode(dug, dest))
        for (void* e = graph_GetNodeFirstEdgeInSpace(dest, GRAPH_DIR_PRED, DU()); e != nullptr;
             e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED))
            if (graph_GetEdgeNode(e, GRAPH_DIR_PRED) == source && dfa_GetDUEdgeRec(e)->obj == r->obj) return e;
    void* copy = dfa_MakeDUEdgeWithContext(dug, source, dest, r->obj, r->cfgEdge);
    graph_GetEdgeRec(edge)->copy = copy;
    graph_GetEdgeRec(copy)->copy = edge;
    return copy;
}

void* dfa_MakeDUNodeWithPreds(dfa_DUGraph_r* dug, void* cfgNode, void* loop, void* obj,
                              list_Unit_r* inputs, unsigned alwaysNew)
{
    auto given = [&](void* s) {
        for (list_Unit_r* u = list_First(inputs); u != nullptr; u = u->next)
            if (list_GetRef(u) == s) return true;
        return false;
    };
    if (!alwaysNew)
        for (void* p = cfg_GetNodeRec(cfgNode)->phi_list; p != nullptr; p = dfa_GetDUNodeRec(p)->next) {
            if (dfa_GetDUNodeRec(p)->obj != obj) continue;
            bool all = true;
            for (void* e = graph_GetNodeFirstEdgeInSpace(p, GRAPH_DIR_PRED, DU()); e != nullptr && all;
                 e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED))
                all = given(graph_GetEdgeNode(e, GRAPH_DIR_PRED));
            if (all) return p;
        }
    void* phi = dfa_MakeDUNode(dug, cfgNode, loop, nullptr);
    dfa_EnterDugObj(dug->objs, obj);
    dfa_GetDUNodeRec(phi)->obj = obj;
    for (list_Unit_r* u = list_First(inputs); u != nullptr; u = u->next)
        dfa_MakeDUEdgeWithContext(dug, list_GetRef(u), phi, obj, list_GetRef2(u));
    return phi;
}

void* dfa_DeleteDUNodeAllDUEdges(void* node)
{
    graph_DeleteEdgesInSpace(node, GRAPH_DIR_PRED, DU());
    graph_DeleteEdgesInSpace(node, GRAPH_DIR_SUCC, DU());
    return node;
}

void* dfa_DeleteDUNodeSuccs(void* node)
{
    graph_DeleteEdgesInSpace(node, GRAPH_DIR_SUCC, DU());
    return node;
}

void* dfa_DeleteDUNodePreds(void* node)
{
    graph_DeleteEdgesInSpace(node, GRAPH_DIR_PRED, DU());
    return node;
}

// ---- Changing the definer ----------------------------------------------------------------------

// The sense a rewritten predicate argument takes: kept, or inverted (anything but 1 and 0
// becomes "always").
static unsigned DerivedSense(unsigned old, int keep)
{
    if (keep) return old;
    return old == 1 ? 0 : old == 0 ? 1 : 2;
}

// A copy of the new operand shaped like the argument it replaces.
static irv7n_Operand_r* ShapedLike(void* ir, const irv7n_Operand_r* model, const irv7n_Operand_r* old, int keep)
{
    irv7n_Operand_r* t = irv7nopt_NewTempOperand(ir, model);
    irv7n_SetOperandFormat(t, irv7n_GetOperandFormat(old));
    if (irv7n_IsOperandPredct(t) && irv7n_IsOperandPredct(old))
        irv7n_SetOperandPredctPatn(t, DerivedSense(irv7n_GetOperandPredctPatn(old), keep));
    return t;
}

static bool IsCallName(unsigned n)
{
    return irv7n_IsOperNameIn(n, IRV7N_OP_CALL, IRV7N_OP_IINVOKEDq);
}

void dfa_ChangeDUFPred(void* proc, void* edge, void* newDef, int keepSense)
{
    void* ir = wuq_AsProc(proc)->irv7n;
    dfa_DUGraph_r* dug = dfa_GetProcDUGraph(proc);
    auto* u = (irv7n_Oper_r*)graph_GetEdgeNode(edge, GRAPH_DIR_SUCC);
    void* n = newDef;
    irv7n_Operand_r* fresh = nullptr;
    if (dug == nullptr) {
        fresh = irv7nopt_NewTempOperand(ir, ((irv7n_Oper_r*)n)->resultsList);
    } else {
        void* x;
        if (dfa_IsOperNode(dug, n) && ((irv7n_Oper_r*)n)->resultsList != nullptr)
            x = irv7nopt_GetOperandObj(((irv7n_Oper_r*)n)->resultsList);
        else if (!dfa_IsOperNode(dug, n) && dfa_GetDUNodeRec(n)->obj != nullptr)
            x = dfa_GetDUNodeRec(n)->obj;
        else
            x = dfa_GetDUFEdgeObj(edge);
        if (!dfa_IsOperNode(dug, u)) {
            graph_ChangeEdgeNode(edge, GRAPH_DIR_PRED, n);
            return;
        }
        irv7n_Oper_r* load = nullptr;
        fresh = metair_MakeContextArg(ir, x, u, &load);
        if (load != nullptr) n = load;
    }
    if (graph_GetEdgeSpace(edge) == dfa_GetDFSpace()) {
        auto* old = (irv7n_Operand_r*)edge;
        int pos = 0, i = 0;
        irv7n_Search_t s;
        for (irv7n_Operand_r* a = irv7n_GetOperFirstArgList(u, &s); a != nullptr; a = irv7n_GetOperNextArgList(&s), i++)
            if (a == old) pos = i;
        irv7nopt_ChangeOperArg(u, old, ShapedLike(ir, fresh, old, keepSense), 0);
        dfa_MakeDUFEdge(dug, n, u, pos);
        irv7nopt_DeleteTempOperand(fresh);
        return;
    }
    void* s = dfa_GetDUEdgeRec(edge)->obj;
    graph_DeleteEdge(edge);
    unsigned name = irv7n_GetOperName(u);
    unsigned t = irv7n_GetOperandType(fresh);
    bool passes = t == IRV7N_OPND_OUT || t == IRV7N_OPND_GLOBAL || t == IRV7N_OPND_FLOAT;
    bool tail = irv7n_IsOperNameIn(name, IRV7N_OP_TAIL_CALL, IRV7N_OP_ITAIL_CALL_FP);
    if (((IsCallName(name) || irv7n_IsOperNameIn(name, IRV7N_OP_RETURN, IRV7N_OP_LEAF_RETURN)) && passes) ||
        (tail && mdes_sparc_IsRegMayBeIncomingParam(irv7n_GetOperandReg(fresh)))) {
        dfa_MakeDUEdge(dug, n, u, s);
        irv7nopt_DeleteTempOperand(fresh);
        return;
    }
    bool linked = false;
    for (int pos = 0;; pos++) {
        bool inMain = false;
        irv7n_Operand_r* a = NthArg(u, pos, &inMain);
        if (a == nullptr) break;
        if (IsFixed(a) || irv7nopt_GetOperandObj(a) != s) continue;
        if (name == IRV7N_OP_ASM_GNU) {
            dfa_MakeDUEdge(dug, n, u, s);
            break;
        }
        irv7nopt_ChangeOperArg(u, a, ShapedLike(ir, fresh, a, keepSense), 0);
        if (!linked) {
            void* e = dfa_MakeDUFEdge(dug, n, u, pos);
            linked = e != nullptr && graph_GetEdgeSpace(e) == DU();
        }
    }
    irv7nopt_DeleteTempOperand(fresh);
}

void* dfa_MoveDUFSuccs(void* proc, void* def, void* newDef, int keepSense)
{
    dfa_DUGraph_r* dug = dfa_GetProcDUGraph(proc);
    for (void* e = dfa_GetFirstDUFEdge(def, GRAPH_DIR_SUCC); e != nullptr;) {
        void* next = dfa_GetNextDUFEdge(e, GRAPH_DIR_SUCC);
        void* u = graph_GetEdgeNode(e, GRAPH_DIR_SUCC);
        if (dug != nullptr && dfa_IsOperNode(dug, u) && irv7n_GetOperName(u) == IRV7N_OP_ENTER)
            graph_ChangeEdgeNode(e, GRAPH_DIR_PRED, newDef);
        else
            dfa_ChangeDUFPred(proc, e, newDef, keepSense);
        e = next;
    }
    return proc;
}
