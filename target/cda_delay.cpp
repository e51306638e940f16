// Dependence delays and earliest times: the delay of an edge in half-cycles, cached per variant in
// the edge, the earliest and latest times of a stretch of operations, and reachability marking.
#define VYQ_FRIMO32_PER_BUILD // the rules go by operation names, which frimo numbers differently
#include "target/cda_delay.h"

#include <algorithm>
#include <vector>

#include "irv7n/irv7n_classify.h"
#include "irv7n/irv7n_latency.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7nopt_spaces.h"
#include "support/arith/const.h"
#include "support/pending.h"
#include "support/scr.h"
#include "support/state_register.h"
#include "target/cda_edges.h"
#include "target/cda_opertests.h"
#include "target/cda_pending34.h"
#include "target/cgv7nopt_pending19.h"
#include "target/mdes_opers.h"
#include "target/mdes_reg.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_procflags.h"

static bool Is(const irv7n_Oper_r* op, irv7n_OperName_t n)
{
    return cda_OperName(op) == n;
}
static bool IsArrayLoad(const irv7n_Oper_r* op)
{
    return cda_IsOperIn(op, IRV7N_OP_LDAAB, IRV7N_OP_LDAAQP);
}
static bool IsTransfer(const irv7n_Oper_r* op)
{
    return cda_IsOperIn(op, IRV7N_OP_BRANCH, IRV7N_OP_LEAF_RETURN);
}
static bool IsClp(const irv7n_Oper_r* op)
{
    return Is(op, IRV7N_OP_CLPAND) || Is(op, IRV7N_OP_CLPLAND);
}
static bool IsFmt(const irv7n_Oper_r* op)
{
    return Is(op, IRV7N_OP_GETFMT) || Is(op, IRV7N_OP_JOINFMT) || Is(op, IRV7N_OP_EXTFMT);
}
static bool IsVolatileAccess(const irv7n_Oper_r* op)
{
    return (cda_IsOperLoad(op) || cda_IsOperStore(op)) && irv7n_IsOperVolatileAccess(op);
}
static const uint8_t* DelayDescr(const irv7n_Oper_r* op)
{
    return mdes_OperDelayDescr[mdes_sparc_OperNameAttrTable[cda_OperName(op)].delayDescr];
}
// Whether the operation's register result may carry an outgoing argument of a call.
static bool HasOutgoingParamResult(const irv7n_Oper_r* op)
{
    const mdes_OperOperandsDescr_r* d = mdes_GetOperNameOperandsDescr(cda_OperName(op));
    if (d == nullptr || (d->hasResult & 1) == 0 || op->resultsList == nullptr) return false;
    return mdes_sparc_IsRegMayBeOutgoingParam(irv7n_GetOperandReg(op->resultsList));
}
static unsigned Clamp(long d)
{
    return d < 0 ? 0 : d > (long)CDA_DELAY_MAX ? CDA_DELAY_MAX : (unsigned)d;
}

// ---- Options read once
// -------------------------------------------------------------------------------
struct DelayOptions_r {
    bool read;
    bool hasLdDelay;
    long ldDelay;
    bool erratum; // both one-time erratum flags: they have the same definition
    bool longFloatRule;
};
static DelayOptions_r g_options;

static const DelayOptions_r& Options()
{
    if (!g_options.read) {
        g_options.read = true;
        g_options.hasLdDelay = scr_IsOptionExists("lddelay");
        g_options.ldDelay = g_options.hasLdDelay ? scr_GetIntOption("lddelay") : 0;
        g_options.erratum = scr_GetBoolOptionWithDefault("bug103881", 0) == 0 &&
                            (mdes_sparc_CompileMode.mode & 0x20) != 0;
        g_options.longFloatRule = scr_GetBoolOptionWithDefault("bug74674_disable", 0) == 0;
    }
    return g_options;
}

void cda_ReadDelayOptions()
{
    g_options.read = false;
    Options();
}

// ---- Control delay
// -----------------------------------------------------------------------------------
static unsigned ControlClassAsPred(const irv7n_Oper_r* p)
{
    if (IsArrayLoad(p)) return 8;
    if (cda_IsOperIn(p, IRV7N_OP_STAAB, IRV7N_OP_STAAQP)) return 9;
    if (cda_IsOperLoad(p)) return 0;
    if (cda_IsOperStore(p)) return 1;
    if (Is(p, IRV7N_OP_PREFETCH)) return 0;
    if (IsTransfer(p)) return 2;
    if (cda_IsOperIn(p, IRV7N_OP_CTPD, IRV7N_OP_CTPR)) return 3;
    if (Is(p, IRV7N_OP_SETWD)) return 5;
    if (Is(p, IRV7N_OP_ENTER) || Is(p, IRV7N_OP_BEGPROC)) return 6;
    if (Is(p, IRV7N_OP_ASM_GNU)) return 7;
    if (Is(p, IRV7N_OP_FAPB) || Is(p, IRV7N_OP_ABN) || Is(p, IRV7N_OP_ABP) || Is(p, IRV7N_OP_ALC))
        return 11;
    return 12;
}
static unsigned ControlClassAsSucc(const irv7n_Oper_r* s)
{
    if (IsArrayLoad(s)) return 8;
    if (cda_IsOperIn(s, IRV7N_OP_STAAB, IRV7N_OP_STAAQP)) return 9;
    if (cda_IsOperLoad(s)) return 0;
    if (cda_IsOperStore(s)) return 1;
#if VYQ_FRIMO32
    // A call returning its result by reference keeps the ordinary column.
    if (IsTransfer(s)) return cda_IsOperCall(s) && (s->specAttrs[5] & (1u << 21)) != 0 ? 12 : 2;
#endif
    if (cda_IsOperIn(s, IRV7N_OP_CTPD, IRV7N_OP_CTPR)) return 3;
    if (Is(s, IRV7N_OP_SETWD)) return 6;
    if (Is(s, IRV7N_OP_ASM_GNU)) return 7;
    if (Is(s, IRV7N_OP_FAPB) || Is(s, IRV7N_OP_ABN) || Is(s, IRV7N_OP_ABP) || Is(s, IRV7N_OP_ALC))
        return 11;
    return 12;
}

unsigned cda_CalcCFDelayPredSucc(const irv7n_Oper_r* p, const irv7n_Oper_r* s)
{
    auto transferOrWindow = [](const irv7n_Oper_r* o) {
        return IsTransfer(o) || Is(o, IRV7N_OP_SETBN) || Is(o, IRV7N_OP_SETWD);
    };
    if (Is(p, IRV7N_OP_INSFCHECKs) || Is(p, IRV7N_OP_INSFCHECKd))
        if (!Is(s, IRV7N_OP_RBRANCH) && !Is(s, IRV7N_OP_STOP) && !Is(s, IRV7N_OP_END)) return 1;
    if (IsVolatileAccess(p)) return IsVolatileAccess(s) || transferOrWindow(s) ? 1 : 0;
    if (IsVolatileAccess(s)) return transferOrWindow(p) ? 1 : 0;
    // VYQ_PENDING("memory-barrier mark of loads and stores"): no access carries the mark yet, so
    // the two barrier rules never apply and the pair takes the table's delay.
    if (IsTransfer(s) || Is(s, IRV7N_OP_END)) {
        if (!cda_IsOperCall(s)) return 0;
        if (HasOutgoingParamResult(p)) return 0;
    }
    if (cda_IsOperIn(p, IRV7N_OP_MOVNEs, IRV7N_OP_FMOVFOd) &&
        (cda_IsOperIn(s, IRV7N_OP_CMPOs, IRV7N_OP_CMPANDLEd) ||
         cda_IsOperIn(s, IRV7N_OP_FCMPs, IRV7N_OP_FCMPODd)))
        return 0;
    if (Is(p, IRV7N_OP_TAIL_RETURN)) return Is(s, IRV7N_OP_END) || Is(s, IRV7N_OP_STOP) ? 0 : 1;
    if (Is(p, IRV7N_OP_NOP) || Is(p, IRV7N_OP_WAIT)) return 1;
    if (Is(s, IRV7N_OP_NOP)) return Is(p, IRV7N_OP_BARRIER) ? 0 : 1;
    if (Is(s, IRV7N_OP_BARRIER)) return Is(p, IRV7N_OP_BARRIER) || Is(p, IRV7N_OP_ENTER) ? 0 : 1;
    if (Is(s, IRV7N_OP_WAIT)) return 1;
    const uint8_t* table = mdes_ArchDescr_p != nullptr ? mdes_ArchDescr_p->controlDelays : nullptr;
    if (table == nullptr) return 1; // no processor model installed: keep the pair a cycle apart
    return table[ControlClassAsPred(p) * 13 + ControlClassAsSucc(s)];
}

// ---- Edge delay
// --------------------------------------------------------------------------------------
static bool IsPrefetchOfModeZeroOrTwo(const irv7n_Oper_r* op)
{
    const irv7n_Operand_r* a = op->argsList;
    if (!Is(op, IRV7N_OP_PREFETCH) || a == nullptr || !irv7n_IsOperandConst(a)) return false;
    uint64_t v = const_GetIntConstZExtValue(a->value.constant);
    return v == 0 || v == 2;
}

static unsigned ControlDelay(const irv7n_Oper_r* p, const irv7n_Oper_r* s, unsigned resource)
{
    if (Options().longFloatRule && cgv7nopt_IsOperLongFloat(cda_OperName(p)) &&
        cgv7nopt_IsOperLongFloat(cda_OperName(s)))
        // The source's name twice: the unit stays busy for its own latency.
        return 2 * irv7n_CalcDelayDstSrcByName(cda_OperName(p), cda_OperName(p),
                                               mdes_ArchDescr_p->rfDelays, 7);
    if (IsPrefetchOfModeZeroOrTwo(p) && IsPrefetchOfModeZeroOrTwo(s)) return 10;
    if (cda_IsOperStore(p) && resource == CDA_RES_STRICT && cda_IsOperLoad(s)) return 4;
    return 2 * cda_CalcCFDelayPredSucc(p, s);
}

static unsigned RegFlowDelay(const irv7n_Oper_r* p, const irv7n_Oper_r* s, unsigned variant)
{
    if (Is(p, IRV7N_OP_GETFMT)) return IsFmt(s) ? 2 : 0;
    if (cda_IsOperReturn(s) || (cda_IsOperCall(s) && HasOutgoingParamResult(p))) return 0;
    if (Is(p, IRV7N_OP_JOINFMT) || Is(p, IRV7N_OP_EXTFMT))
        return IsFmt(s) || cda_IsOperIn(s, IRV7N_OP_IPHIs, IRV7N_OP_IPHIqp) ||
                       Is(s, IRV7N_OP_CMPALTs) || Is(s, IRV7N_OP_CMPALTd)
                   ? 2
                   : 0;
    if (cda_IsOperCall(p)) return 2;
    if (cgv7nopt_IsFinalSched()) return 2 * irv7n_GetOperRFStageDelay(p);
    return 2 * irv7n_CalcRFDelayPredSucc(p, s, -1, variant);
}

// The erratum of 64-bit loads: an affected load right after a write whose value nobody reads.
static bool IsErratumLoad(const irv7n_Oper_r* s)
{
    return Options().erratum && cgv7nopt_IsOperLddFromHwBug103784(s);
}
static bool HasNoUsers(irv7n_Oper_r* p)
{
    return graph_GetNodeFirstEdgeInSpace(p, GRAPH_DIR_SUCC, 1) == nullptr;
}

static unsigned ComputeDelay(void* e, unsigned variant)
{
    irv7n_Oper_r* p = cda_GetDepSource(e);
    irv7n_Oper_r* s = cda_GetDepDest(e);
    unsigned cls = cda_GetDepClass(e), res = cda_GetDepResource(e);
    void* proc = irv7n_GetIRRec(graph_GetNodeGraph(p))->proc;
    if (proc != nullptr && !wuq_IsProcToBeOptimized(proc) && cls == CDA_DEP_CONTROL)
        return IsErratumLoad(s) ? 4 : 2;
    const DelayOptions_r& o = Options();
    if (o.hasLdDelay && cda_IsOperLoad(p) && !IsArrayLoad(p) && cls == CDA_DEP_FLOW)
        return Clamp(2 * o.ldDelay + (variant == 0 ? 2 : 0));
    if (IsErratumLoad(s) && HasNoUsers(p)) return 4;
    if (Is(p, IRV7N_OP_ASM_GNU) || Is(p, IRV7N_OP_CONTROL_BARRIER) ||
        Is(s, IRV7N_OP_CONTROL_BARRIER))
        return 2;
    if (cls == CDA_DEP_CONTROL) return ControlDelay(p, s, res);
    if (cls == CDA_DEP_FLOW && res == CDA_RES_REG) return RegFlowDelay(p, s, variant);
    if (cls == CDA_DEP_FLOW && res == CDA_RES_PREDCT) {
        if (IsClp(p) && IsClp(s)) return 1;
        if (Is(s, IRV7N_OP_ASM_GNU))
            return cda_IsOperIn(p, IRV7N_OP_FCMPs, IRV7N_OP_FCMPODd) ? 10 : 8;
        return 2 * irv7n_CalcPFFlowDelayPredSucc(p, s);
    }
    if (cls == CDA_DEP_OUTPUT && res == CDA_RES_REG) return IsErratumLoad(s) ? 4 : 2;
    if (cls == CDA_DEP_OUTPUT && res == CDA_RES_PREDCT)
        return 2 * mdes_GetOutputDelay(DelayDescr(p)[0], DelayDescr(s)[0]);
    if (cls == CDA_DEP_ANTI && (res == CDA_RES_REG || res == CDA_RES_PREDCT)) return 2;
    return 0;
}

unsigned cda_CalcDepDelayClust(void* edge, unsigned variant)
{
    if (scr_IsOptionExists("override_latency"))
        return Clamp(2 * scr_GetIntOption("override_latency"));
    uint8_t* cache = &cda_GetDep(edge)->delay[variant == 0 ? 0 : 1];
    if (*cache != CDA_DELAY_NONE) return *cache;
    // Clamped below the "not computed" mark so that a long delay neither wraps to a short one nor
    // is computed again at every call.
    unsigned d = Clamp(ComputeDelay(edge, variant));
    *cache = (uint8_t)d;
    return d;
}

unsigned cda_CalcDepDelayClustFast(void* edge, unsigned variant)
{
    return cda_GetDep(edge)->delay[variant == 0 ? 0 : 1];
}

// ---- Data delay without an edge
// ----------------------------------------------------------------------
static void* FirstRegFlow(irv7n_Oper_r* op, graph_Dir_t dir)
{
    for (void* e = dir == GRAPH_DIR_SUCC ? irv7nopt_GetOperFirstCFSucc(op)
                                         : irv7nopt_GetOperFirstCFPred(op);
         e != nullptr;
         e = dir == GRAPH_DIR_SUCC ? irv7nopt_GetOperNextCFSucc(e) : irv7nopt_GetOperNextCFPred(e))
        if (cda_GetDepClass(e) == CDA_DEP_FLOW && cda_GetDepResource(e) == CDA_RES_REG) return e;
    return nullptr;
}

unsigned cda_CalcDFDepDelay(irv7n_Oper_r* d, irv7n_Oper_r* u)
{
    const mdes_OperOperandsDescr_r* od = mdes_GetOperNameOperandsDescr(cda_OperName(d));
    if (od != nullptr && (od->firstKindsMask & 0x80) != 0) return irv7n_CalcPFFlowDelayPredSucc(d, u);
    if (Is(d, IRV7N_OP_GETFMT)) {
        if (IsFmt(u)) return 1;
        void* e = FirstRegFlow(d, GRAPH_DIR_PRED);
        return e == nullptr ? 0 : irv7n_CalcRFDelayPredSucc(cda_GetDepSource(e), u, -1, 1);
    }
    if (Is(d, IRV7N_OP_JOINFMT) || Is(d, IRV7N_OP_EXTFMT)) return IsFmt(u) ? 1 : 0;
    if (Is(u, IRV7N_OP_GETFMT)) return 0;
    if (Is(u, IRV7N_OP_JOINFMT) || Is(u, IRV7N_OP_EXTFMT)) {
        unsigned m = 0;
        for (void* e = irv7nopt_GetOperFirstCFSucc(u); e != nullptr;
             e = irv7nopt_GetOperNextCFSucc(e))
            if (cda_GetDepClass(e) == CDA_DEP_FLOW && cda_GetDepResource(e) == CDA_RES_REG)
                m = std::max(m, irv7n_CalcRFDelayPredSucc(d, cda_GetDepDest(e), -1, 1));
        return m;
    }
    return irv7n_CalcRFDelayPredSucc(d, u, -1, 1);
}

// ---- Times
// -------------------------------------------------------------------------------------------
unsigned cda_CalcOperDelayForBackEdges(irv7n_Oper_r* op)
{
    void* proc = irv7n_GetIRRec(graph_GetNodeGraph(op))->proc;
    if (proc == nullptr || state_GetStateValue(wuq_AsProc(proc)->states, 17) == 0) return 0;
    // The uses inside the node include those reached round the back edge, which only the def-use
    // graph lists; no procedure has a predicate-path graph before it exists.
    VYQ_PENDING("dfa_GetDUGUsesListInNode");
    return 0;
}

static bool Skipped(void* e, int marker)
{
    return marker != -32 && graph_IsEdgeMarked(e, (unsigned)marker);
}

static void ForwardPass(irv7n_Oper_r* first, irv7n_Oper_r* last, int marker,
                        cda_DelayFunc_t delay, bool alwaysCorrect)
{
    first->earlyTime = 0;
    for (irv7n_Oper_r* x = first->next; x != nullptr; x = x->next) {
        int32_t m = 0;
        for (void* e = irv7nopt_GetOperFirstCFPred(x); e != nullptr;
             e = irv7nopt_GetOperNextCFPred(e)) {
            if (Skipped(e, marker)) continue;
            irv7n_Oper_r* y = cda_GetDepSource(e);
            int d = delay(e, 1);
            int32_t t = y->earlyTime + d;
            if (!IsClp(x) && (alwaysCorrect || d > 0) && cda_GetDepClass(e) == CDA_DEP_FLOW &&
                cda_GetDepResource(e) == CDA_RES_PREDCT && IsClp(y))
                t--;
            m = std::max(m, t);
        }
        if ((m & 1) != 0 && !IsClp(x)) m++;
        x->earlyTime = m;
        if (x == last) break;
    }
}

static bool KeepsItsEarliestTime(const irv7n_Oper_r* x)
{
    return Is(x, IRV7N_OP_BRANCH) || Is(x, IRV7N_OP_LBRANCH) || Is(x, IRV7N_OP_ILBRANCH) ||
           Is(x, IRV7N_OP_IBRANCH) || Is(x, IRV7N_OP_IBRANCHDd) || Is(x, IRV7N_OP_IBRANCHDq) ||
           cda_IsOperReturn(x);
}

void cda_MarkOpersTimesFastInternal(irv7n_Oper_r* first, irv7n_Oper_r* last, int marker,
                                    unsigned backEdges, cda_DelayFunc_t delay)
{
    // VYQ_PENDING("scheduled-procedure times"): no procedure is scheduled before the code
    // generator's scheduler exists, so the times always come from the edges.
    ForwardPass(first, last, marker, delay, false);
    last->lateTime = last->earlyTime;
    if (last == first) return;
    for (irv7n_Oper_r* x = last->prev; x != nullptr; x = x->prev) {
        if (KeepsItsEarliestTime(x)) {
            x->lateTime = x->earlyTime;
        } else {
            int32_t m = 0x7FFFFFFF;
            for (void* e = irv7nopt_GetOperFirstCFSucc(x); e != nullptr;
                 e = irv7nopt_GetOperNextCFSucc(e)) {
                if (Skipped(e, marker)) continue;
                irv7n_Oper_r* z = cda_GetDepDest(e);
                int d = delay(e, 1);
                int32_t t = z->lateTime - d;
                if (IsClp(x) && d > 0 && cda_GetDepClass(e) == CDA_DEP_FLOW &&
                    cda_GetDepResource(e) == CDA_RES_PREDCT && !IsClp(z))
                    t++;
                m = std::min(m, t);
            }
            if ((m & 1) != 0 && !IsClp(x)) m--;
            if (backEdges != 0 && m > x->earlyTime)
                m = std::max(m - (int32_t)cda_CalcOperDelayForBackEdges(x), x->earlyTime);
            x->lateTime = m;
        }
        if (x == first) break;
    }
}

void cda_MarkOpersTimesFastWithUserFunc(irv7n_Oper_r* first, irv7n_Oper_r* last, int marker,
                                        cda_DelayFunc_t delay)
{
    cda_MarkOpersTimesFastInternal(first, last, marker, 0, delay);
}

static int EdgeDelay(void* e, unsigned variant)
{
    return (int)cda_CalcDepDelayClust(e, variant);
}

void cda_MarkOpersEarlyTimesFast(irv7n_Oper_r* first, irv7n_Oper_r* last, void*)
{
    ForwardPass(first, last, -32, EdgeDelay, true);
}

// ---- Reachability
// ------------------------------------------------------------------------------------
// An explicit stack in place of one call per operation, so that a block of any length is walked;
// an operation is marked when the walk below it is done, in the order the recursion would give.
void cda_MarkReachableOpers(irv7n_Oper_r* op, irv7n_Oper_r* stop, int edgeMarker,
                            unsigned succMarker, unsigned predMarker, graph_Dir_t dir)
{
    unsigned walk = dir == GRAPH_DIR_SUCC ? succMarker : predMarker;
    auto firstEdge = [dir](irv7n_Oper_r* o) {
        return dir == GRAPH_DIR_SUCC ? irv7nopt_GetOperFirstCFSucc(o) : irv7nopt_GetOperFirstCFPred(o);
    };
    auto nextEdge = [dir](void* e) {
        return dir == GRAPH_DIR_SUCC ? irv7nopt_GetOperNextCFSucc(e) : irv7nopt_GetOperNextCFPred(e);
    };
    auto far = [dir](void* e) {
        return dir == GRAPH_DIR_SUCC ? cda_GetDepDest(e) : cda_GetDepSource(e);
    };
    if (graph_IsNodeMarked(op, walk)) return;
    struct Frame {
        irv7n_Oper_r* oper;
        void* edge; // the edge being walked; its far end is marked when the frame resumes
    };
    std::vector<Frame> stack;
    stack.push_back({op, nullptr});
    while (!stack.empty()) {
        Frame& f = stack.back();
        void* e;
        if (f.edge == nullptr) {
            e = firstEdge(f.oper);
        } else {
            irv7n_Oper_r* o = far(f.edge);
            if (!graph_IsNodeMarked(o, walk)) graph_MarkNode(o, walk);
            e = nextEdge(f.edge);
        }
        while (e != nullptr && Skipped(e, edgeMarker))
            e = nextEdge(e);
        f.edge = e;
        if (e == nullptr) {
            stack.pop_back();
            continue;
        }
        irv7n_Oper_r* o = far(e);
        if (o != stop && !graph_IsNodeMarked(o, walk)) stack.push_back({o, nullptr});
    }
}
