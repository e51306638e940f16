// Keeping the dependence graph true while operations change: bridging an operation that goes,
// moving, copying and deleting the edges an operation has through an argument or its result.
#define VYQ_FRIMO32_PER_BUILD // the groups of operation names differ in frimo
#include "target/cda_maint.h"

#include <vector>

#include "cfg/cfg_graph.h"
#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7n_operiter.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7nopt_spaces.h"
#include "support/graph.h"
#include "support/ice.h"
#include "support/scr.h"
#include "support/state_register.h"
#include "target/cda_edges.h"
#include "target/cda_opertests.h"
#include "target/cda_rules.h"
#include "target/mdes_opers.h"
#include "target/mdes_reg.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_procflags.h"

static bool IsBoundary(const irv7n_Oper_r* op)
{
    irv7n_OperName_t n = cda_OperName(op);
    return n == IRV7N_OP_ENTER || n == IRV7N_OP_BEGPROC || n == IRV7N_OP_STOP ||
           n == IRV7N_OP_ENDPROC || n == IRV7N_OP_END;
}
static bool IsRegResource(const void* e)
{
    return cda_GetDepResource(e) == CDA_RES_REG || cda_GetDepResource(e) == CDA_RES_PREDCT;
}
static irv7n_Oper_r* NodeFirst(const irv7n_Oper_r* op)
{
    VYQ_CHECK(op->block != nullptr, "dependence tie outside a block");
    return (irv7n_Oper_r*)cfg_GetNodeFirstOper(op->block);
}
static irv7n_Oper_r* NodeLast(const irv7n_Oper_r* op)
{
    VYQ_CHECK(op->block != nullptr, "dependence tie outside a block");
    return (irv7n_Oper_r*)cfg_GetNodeLastOper(op->block);
}
static void* OperGraph(const irv7n_Oper_r* op)
{
    return graph_GetNodeGraph(op);
}

static bool Defines(irv7n_Oper_r* op, const irv7n_Operand_r* a)
{
    irv7n_Search_t s;
    for (irv7n_Operand_r* r = irv7n_GetOperFirstResList(op, &s); r != nullptr;
         r = irv7n_GetOperNextResList(&s))
        if (irv7n_IsArgsEQ(r, a)) return true;
    return false;
}
static bool Reads(irv7n_Oper_r* op, const irv7n_Operand_r* a)
{
    irv7n_Search_t s;
    for (irv7n_Operand_r* b = irv7n_GetOperFirstArgList(op, &s); b != nullptr;
         b = irv7n_GetOperNextArgList(&s))
        if (!irv7n_IsOperandConst(b) && irv7n_IsArgsEQ(b, a)) return true;
    return false;
}

unsigned cda_IsFlowDepNeeded(irv7n_Oper_r* a, irv7n_Oper_r* b, unsigned needResult)
{
    if (needResult != 0 && mdes_GetOperNameOperandsDescr(cda_OperName(a))->hasResult == 0) return 0;
    irv7n_Search_t s;
    for (irv7n_Operand_r* r = irv7n_GetOperFirstResList(a, &s); r != nullptr;
         r = irv7n_GetOperNextResList(&s))
        if (Reads(b, r)) return 1;
    unsigned n = 0;
    irv7n_Operand_r* const* clobbers = cda_GetAsmClobbers(a, &n);
    for (unsigned i = 0; i < n; i++)
        if (Reads(b, clobbers[i])) return 1;
    return 0;
}

unsigned cda_IsControlDepNeeded(irv7n_Oper_r*, irv7n_Oper_r*)
{
    return 1;
}

static bool HasClassEdge(irv7n_Oper_r* a, irv7n_Oper_r* b, unsigned depClass)
{
    return depClass == CDA_DEP_CONTROL ? cda_IsOpersCFDepExistSimple(a, b) != 0
                                       : cda_IsOpersFlowDepExistSimple(a, b) != 0;
}

static bool HasOtherSucc(irv7n_Oper_r* p, irv7n_Oper_r* x)
{
    for (void* e = irv7nopt_GetOperFirstCFSucc(p); e != nullptr; e = irv7nopt_GetOperNextCFSucc(e))
        if (cda_GetDepDest(e) != x) return true;
    return false;
}
static bool HasOtherPred(irv7n_Oper_r* s, irv7n_Oper_r* x)
{
    for (void* e = irv7nopt_GetOperFirstCFPred(s); e != nullptr; e = irv7nopt_GetOperNextCFPred(e))
        if (cda_GetDepSource(e) != x) return true;
    return false;
}

void cda_CorrectOperDepsBeforeRm(void* oper, void*)
{
    irv7n_Oper_r* x = (irv7n_Oper_r*)oper;
    irv7n_OperName_t name = cda_OperName(x);
    if (name == IRV7N_OP_ENTER || name == IRV7N_OP_BEGPROC || name == IRV7N_OP_STOP ||
        name == IRV7N_OP_END)
        return;
    if (irv7nopt_GetOperFirstCFSucc(x) == nullptr) return;
    void* ir = OperGraph(x);
    void* proc = irv7n_GetIRRec(ir)->proc;
    bool sequential = proc != nullptr && !wuq_IsProcToBeOptimized(proc);
    bool barrier = name == IRV7N_OP_BARRIER;
    bool testLoad = cda_IsOperIn(x, IRV7N_OP_LDGDB_TEST, IRV7N_OP_LDAPQx_TEST);
    // Sources and destinations are collected first: the edges made below join their lists.
    std::vector<irv7n_Oper_r*> preds, succs, allSuccs;
    unsigned handled = graph_NewMarker(ir);
    for (void* e = irv7nopt_GetOperFirstCFPred(x); e != nullptr; e = irv7nopt_GetOperNextCFPred(e))
        if (!graph_IsNodeMarked(cda_GetDepSource(e), handled)) {
            graph_MarkNode(cda_GetDepSource(e), handled);
            preds.push_back(cda_GetDepSource(e));
        }
    unsigned seen = graph_DeriveMarker(handled, ir);
    for (void* e = irv7nopt_GetOperFirstCFSucc(x); e != nullptr;
         e = irv7nopt_GetOperNextCFSucc(e)) {
        irv7n_Oper_r* s = cda_GetDepDest(e);
        if (graph_IsNodeMarked(s, seen)) continue;
        graph_MarkNode(s, seen);
        allSuccs.push_back(s);
        if (testLoad && !(cda_IsOperIn(s, IRV7N_OP_BRANCH, IRV7N_OP_LEAF_RETURN) ||
                          cda_OperName(s) == IRV7N_OP_END || cda_IsOperPole(s)))
            continue;
        succs.push_back(s);
    }
    graph_FreeMarker(ir, handled);
    for (irv7n_Oper_r* p : preds) {
        bool pBoundary = IsBoundary(p);
        for (irv7n_Oper_r* s : succs) {
            if (s == p) continue;
            if (cda_IsFlowDepNeeded(p, s, 1)) {
                if (sequential && !HasClassEdge(p, s, CDA_DEP_CONTROL)) cda_MakeDepControl(p, s);
                if (!HasClassEdge(p, s, CDA_DEP_FLOW)) {
                    unsigned kind =
                        p->resultsList != nullptr ? irv7n_GetOperandType(p->resultsList) : 1;
                    bool reg = kind >= 1 && kind <= 10 && kind != 7 && kind != 9;
                    cda_MakeDepFlow(p, s, reg ? CDA_RES_REG : CDA_RES_PREDCT, nullptr);
                }
            } else if (!HasClassEdge(p, s, CDA_DEP_CONTROL)) {
                if (sequential) {
                    cda_MakeDepControl(p, s);
                    continue;
                }
                void* e = cda_MakeDep(p, s, nullptr);
                cda_GetDep(e)->depClass = CDA_DEP_CONTROL;
                if (barrier && !pBoundary && !IsBoundary(s))
                    cda_GetDep(e)->delay[0] = cda_GetDep(e)->delay[1] = 2;
            }
        }
    }
    if (x->block == nullptr) return;
    for (irv7n_Oper_r* s : allSuccs)
        if (!HasOtherPred(s, x)) cda_MakeDepControl(NodeFirst(x), s);
    for (irv7n_Oper_r* p : preds)
        if (!HasOtherSucc(p, x)) cda_MakeDepControl(p, NodeLast(x));
}

void cda_CorrectOperDepsBeforeRmSimple(void* oper, void* list)
{
    irv7n_Oper_r* x = (irv7n_Oper_r*)oper;
    list_Unit_r* first = nullptr;
    if (list != nullptr) {
        list_Unit_r* u = (list_Unit_r*)list;
        first = u->header == u ? u->next : u;
    }
    auto going = [&](irv7n_Oper_r* op) {
        if (op == x) return true;
        for (list_Unit_r* u = first; u != nullptr; u = u->next)
            if (u->data[0].ref == op) return true;
        return false;
    };
    for (void* e = irv7nopt_GetOperFirstCFPred(x); e != nullptr;
         e = irv7nopt_GetOperNextCFPred(e)) {
        irv7n_Oper_r* p = cda_GetDepSource(e);
        bool allGoing = true;
        for (void* f = irv7nopt_GetOperFirstCFSucc(p); f != nullptr && allGoing;
             f = irv7nopt_GetOperNextCFSucc(f))
            allGoing = going(cda_GetDepDest(f));
        if (allGoing) cda_GetDep(cda_MakeDep(p, NodeLast(x), nullptr))->depClass = CDA_DEP_CONTROL;
    }
}

// ---- By argument
// ---------------------------------------------------------------------------------
static void ByArg(irv7n_Oper_r* o, irv7n_Operand_r* a, irv7n_Oper_r* n, bool move)
{
    unsigned k = irv7n_GetOperandType(a);
    bool wide = k == 4 || k == 5;
    // The newer rule takes only the order calls and inline assembly impose and the flow from the
    // argument's writers, and copies no flow a predecessor already has to the new operation.
    bool newer = scr_GetBoolOptionWithDefault("new_deps_copy_iface", 0) != 0;
    std::vector<void*> taken;
    auto byOrder = [&](irv7n_Oper_r* other) {
        return (cda_IsOperCall(other) && wide) || (cda_OperName(other) == IRV7N_OP_ASM_GNU && k == 5);
    };
    auto takes = [&](irv7n_Oper_r* other) { return byOrder(other) || Defines(other, a); };
    for (void* e = irv7nopt_GetOperFirstCFPred(o); e != nullptr;
         e = irv7nopt_GetOperNextCFPred(e)) {
        irv7n_Oper_r* src = cda_GetDepSource(e);
        unsigned cls = cda_GetDepClass(e);
        if (newer) {
            bool take = (cls == CDA_DEP_CONTROL && byOrder(src)) ||
                        (cls == CDA_DEP_FLOW && IsRegResource(e) && Defines(src, a));
            if (!take) continue;
            if (cda_IsOpersFlowDepExistSimple(src, n) == 0) cda_CopyDep(e, src, n);
            taken.push_back(e);
            continue;
        }
        bool candidate = wide || (cls == CDA_DEP_FLOW && IsRegResource(e));
        if (!candidate || !takes(src)) continue;
        cda_CopyDep(e, src, n);
        taken.push_back(e);
    }
    for (void* e = irv7nopt_GetOperFirstCFSucc(o); e != nullptr;
         e = irv7nopt_GetOperNextCFSucc(e)) {
        if (cda_GetDepClass(e) == CDA_DEP_FLOW && cda_GetDepResource(e) == CDA_RES_REG) continue;
        bool candidate = wide || (cda_GetDepClass(e) == CDA_DEP_ANTI && IsRegResource(e));
        irv7n_Oper_r* d = cda_GetDepDest(e);
        if (!candidate || !takes(d)) continue;
        if (d != n &&
            graph_GetNodeNumber(n, GRAPH_NUM_COMPACT) <= graph_GetNodeNumber(d, GRAPH_NUM_COMPACT))
            cda_CopyDep(e, n, d);
        taken.push_back(e);
    }
    if (move)
        for (void* e : taken)
            graph_DeleteEdge(e);
}

void cda_CopyOperDepsByArg(irv7n_Oper_r* old, irv7n_Operand_r* arg, irv7n_Oper_r* neu)
{
    ByArg(old, arg, neu, false);
}
void cda_MoveOperDepsByArg(irv7n_Oper_r* old, irv7n_Operand_r* arg, irv7n_Oper_r* neu)
{
    ByArg(old, arg, neu, true);
}

void cda_DeleteOperDepsByArg(irv7n_Oper_r* o, irv7n_Operand_r* a)
{
    for (void *e = irv7nopt_GetOperFirstCFPred(o), *next; e != nullptr; e = next) {
        next = irv7nopt_GetOperNextCFPred(e);
        irv7n_Oper_r* s = cda_GetDepSource(e);
        if (cda_GetDepClass(e) != CDA_DEP_FLOW || !IsRegResource(e) || !Defines(s, a)) continue;
        graph_DeleteEdge(e);
        if (irv7nopt_GetOperFirstCFSucc(s) == nullptr) cda_MakeDepControl(s, NodeLast(o));
    }
    for (void *e = irv7nopt_GetOperFirstCFSucc(o), *next; e != nullptr; e = next) {
        next = irv7nopt_GetOperNextCFSucc(e);
        irv7n_Oper_r* d = cda_GetDepDest(e);
        if (cda_GetDepClass(e) != CDA_DEP_ANTI || !IsRegResource(e) || !Defines(d, a)) continue;
        graph_DeleteEdge(e);
        if (irv7nopt_GetOperFirstCFPred(d) == nullptr) cda_MakeDepControl(NodeFirst(o), d);
    }
    if (irv7nopt_GetOperFirstCFPred(o) == nullptr) cda_MakeDepControl(NodeFirst(o), o);
    if (irv7nopt_GetOperFirstCFSucc(o) == nullptr) cda_MakeDepControl(o, NodeLast(o));
}

// ---- By result
// -----------------------------------------------------------------------------------
static bool CallRule(irv7n_Oper_r* x, const irv7n_Operand_r* r, bool globalCase)
{
    bool global = globalCase && irv7n_GetOperandType(r) == IRV7N_OPND_GLOBAL;
    mdes_Reg_t reg = irv7n_GetOperandReg(r);
    if (cda_IsOperCall(x)) {
        void* proc = irv7n_GetIRRec(OperGraph(x))->proc;
        bool state2 = proc != nullptr && state_GetStateValue(wuq_AsProc(proc)->states, 2) != 0;
        return global || mdes_sparc_IsRegMayBeOutgoingParam(reg) ||
               mdes_sparc_IsRegMayBeIncomingResult(reg) ||
               (mdes_sparc_IsRegMayBeOutgoingResult(reg) && (state2 || cda_IsOperTailCall(x)));
    }
    if (cda_IsOperReturn(x)) return global || mdes_sparc_IsRegMayBeOutgoingResult(reg);
    return false;
}

static bool MatchesPred(void* e, irv7n_Oper_r* s, const irv7n_Operand_r* r)
{
    unsigned cls = cda_GetDepClass(e);
    if (cls == CDA_DEP_OUTPUT && IsRegResource(e)) return Defines(s, r);
    if (cls == CDA_DEP_ANTI && IsRegResource(e)) return Reads(s, r);
    return cls == CDA_DEP_CONTROL && CallRule(s, r, true);
}

static bool MatchesSucc(void* e, irv7n_Oper_r* d, const irv7n_Operand_r* r, bool globalCase)
{
    unsigned cls = cda_GetDepClass(e);
    if (cls == CDA_DEP_OUTPUT && IsRegResource(e)) return Defines(d, r);
    if (cls == CDA_DEP_FLOW && IsRegResource(e)) return Reads(d, r);
    return cls == CDA_DEP_CONTROL && CallRule(d, r, globalCase);
}

static void ByRes(irv7n_Oper_r* o, irv7n_Operand_r* r, irv7n_Oper_r* n, bool move)
{
    std::vector<void*> matched;
    for (void* e = irv7nopt_GetOperFirstCFPred(o); e != nullptr;
         e = irv7nopt_GetOperNextCFPred(e)) {
        irv7n_Oper_r* s = cda_GetDepSource(e);
        if (!MatchesPred(e, s, r)) continue;
        if (s != n) cda_CopyDep(e, s, n);
        matched.push_back(e);
    }
    for (void* e = irv7nopt_GetOperFirstCFSucc(o); e != nullptr;
         e = irv7nopt_GetOperNextCFSucc(e)) {
        irv7n_Oper_r* d = cda_GetDepDest(e);
        if (!MatchesSucc(e, d, r, true)) continue;
        if (d != n) cda_CopyDep(e, n, d);
        matched.push_back(e);
    }
    if (move)
        for (void* e : matched)
            graph_DeleteEdge(e);
}

void cda_CopyOperDepsByRes(irv7n_Oper_r* old, irv7n_Operand_r* res, irv7n_Oper_r* neu)
{
    ByRes(old, res, neu, false);
}
void cda_MoveOperDepsByRes(irv7n_Oper_r* old, irv7n_Operand_r* res, irv7n_Oper_r* neu)
{
    ByRes(old, res, neu, true);
}

static void DeleteByRes(irv7n_Oper_r* o, irv7n_Operand_r* r, bool tie)
{
    for (void *e = irv7nopt_GetOperFirstCFPred(o), *next; e != nullptr; e = next) {
        next = irv7nopt_GetOperNextCFPred(e);
        irv7n_Oper_r* s = cda_GetDepSource(e);
        if (!MatchesPred(e, s, r)) continue;
        graph_DeleteEdge(e);
        if (tie && irv7nopt_GetOperFirstCFSucc(s) == nullptr) cda_MakeDepControl(s, NodeLast(o));
    }
    // A following call matches a global register only through the calling convention.
    for (void *e = irv7nopt_GetOperFirstCFSucc(o), *next; e != nullptr; e = next) {
        next = irv7nopt_GetOperNextCFSucc(e);
        irv7n_Oper_r* d = cda_GetDepDest(e);
        if (!MatchesSucc(e, d, r, false)) continue;
        graph_DeleteEdge(e);
        if (tie && irv7nopt_GetOperFirstCFPred(d) == nullptr) cda_MakeDepControl(NodeFirst(o), d);
    }
}

void cda_DeleteOperDepsByRes(irv7n_Oper_r* o, irv7n_Operand_r* r)
{
    DeleteByRes(o, r, false);
}
void cda_DeleteOperDepsByResAdvanced(irv7n_Oper_r* o, irv7n_Operand_r* r)
{
    DeleteByRes(o, r, true);
}

// ---- Queries
// -------------------------------------------------------------------------------------
// ---- Result edges to argument edges
// -----------------------------------------------------------------
// Whether an ordering edge between x (a call or inline assembly) and o's result r also binds n.
static bool ControlBindsResult(irv7n_Oper_r* x, const irv7n_Operand_r* r)
{
    unsigned kind = irv7n_GetOperandType(r);
    if (cda_IsOperCall(x)) {
        if (kind == IRV7N_OPND_OUT || kind == IRV7N_OPND_GLOBAL) return true;
        void* proc = irv7n_GetIRRec(OperGraph(x))->proc;
        return proc != nullptr && state_GetStateValue(wuq_AsProc(proc)->states, 2) != 0 &&
               mdes_sparc_IsRegMayBeOutgoingResult(irv7n_GetOperandReg(r));
    }
    return irv7n_GetOperName(x) == IRV7N_OP_ASM_GNU && kind == IRV7N_OPND_GLOBAL;
}

void cda_CopyOperResDepsToArgDeps(irv7n_Oper_r* o, irv7n_Operand_r* r, irv7n_Oper_r* n)
{
    for (void* e = irv7nopt_GetOperFirstCFPred(o); e != nullptr; e = irv7nopt_GetOperNextCFPred(e)) {
        irv7n_Oper_r* s = cda_GetDepSource(e);
        if (s == n) continue;
        unsigned cls = cda_GetDepClass(e);
        if (cls == CDA_DEP_OUTPUT && IsRegResource(e) && Defines(s, r))
            cda_MakeDepFlowReg(s, n);
        else if (cls == CDA_DEP_CONTROL && ControlBindsResult(s, r))
            cda_CopyDep(e, s, n);
    }
    for (void* e = irv7nopt_GetOperFirstCFSucc(o); e != nullptr; e = irv7nopt_GetOperNextCFSucc(e)) {
        irv7n_Oper_r* d = cda_GetDepDest(e);
        if (d == n) continue;
        unsigned cls = cda_GetDepClass(e);
        if (cls == CDA_DEP_OUTPUT && IsRegResource(e) && Defines(d, r))
            cda_MakeDepAntiReg(n, d);
        else if (cls == CDA_DEP_CONTROL && ControlBindsResult(d, r))
            cda_CopyDep(e, n, d);
    }
}

unsigned cda_IsDepDuplicateOfOneInOper(irv7n_Oper_r* op, void* e, int dir)
{
    irv7n_Oper_r* other = dir == GRAPH_DIR_SUCC ? cda_GetDepDest(e) : cda_GetDepSource(e);
    for (void* f = graph_GetNodeFirstEdgeInSpace(op, dir, 0); f != nullptr;
         f = graph_GetEdgeNextInSpace(f, dir)) {
        irv7n_Oper_r* end = dir == GRAPH_DIR_SUCC ? cda_GetDepDest(f) : cda_GetDepSource(f);
        if (end == other && cda_GetDepClass(f) == cda_GetDepClass(e) &&
            cda_GetDepResource(f) == cda_GetDepResource(e))
            return 1;
    }
    return 0;
}

unsigned cda_IsOperAntiDep(irv7n_Oper_r* op)
{
    irv7n_OperName_t n = cda_OperName(op);
    if (n == IRV7N_OP_GETFMT || n == IRV7N_OP_JOINFMT || n == IRV7N_OP_EXTFMT ||
        n == IRV7N_OP_CMPALTs || n == IRV7N_OP_CMPALTd ||
        cda_IsOperIn(op, IRV7N_OP_IPHIs, IRV7N_OP_IPHIqp))
        return 0;
    if (mdes_GetOperNameOperandsDescr(n)->hasResult == 0 || op->resultsList == nullptr) return 0;
    for (const irv7n_Operand_r* a = op->argsList; a != nullptr; a = a->next)
        if (!irv7n_IsOperandConst(a) && irv7n_IsArgsEQ(a, op->resultsList)) return 1;
    return 0;
}

unsigned cda_IsOpersConnected(irv7n_Oper_r* a, irv7n_Oper_r* b)
{
    // An explicit stack: a block of many thousand operations would overflow a recursive walk.
    void* ir = OperGraph(a);
    unsigned m = graph_NewMarker(ir);
    std::vector<irv7n_Oper_r*> stack{a};
    unsigned found = 0;
    while (!stack.empty() && found == 0) {
        irv7n_Oper_r* x = stack.back();
        stack.pop_back();
        for (void* e = irv7nopt_GetOperFirstCFSucc(x); e != nullptr;
             e = irv7nopt_GetOperNextCFSucc(e)) {
            irv7n_Oper_r* d = cda_GetDepDest(e);
            if (d == b) {
                found = 1;
                break;
            }
            if (!graph_IsNodeMarked(d, m)) {
                graph_MarkNode(d, m);
                stack.push_back(d);
            }
        }
    }
    graph_FreeMarker(ir, m);
    return found;
}
