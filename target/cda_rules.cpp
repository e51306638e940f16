// The dependence rules of one irv7n operation against the earlier operations of its run: the
// dispatcher, register and system-register dependences, poles, memory, calls and branches.
#define VYQ_FRIMO32_PER_BUILD // the rules go by operation names, which frimo numbers differently
#include "target/cda_rules.h"

#include <initializer_list>

#include "irv7n/irv7n_classify.h"
#include "irv7n/irv7n_layout.h"
#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7n_operiter.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_makers.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/irv7nopt_spaces.h"
#include "irv7n/metair_predicates.h"
#include "support/graph.h"
#include "support/ice.h"
#include "support/state_register.h"
#include "target/cda_conflict.h"
#include "target/cda_opertests.h"
#include "target/cda_pending34.h"
#include "target/cgv7nopt_pending19.h"
#include "target/mdes_opers.h"
#include "target/mdes_reg.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"

static unsigned Class(const irv7n_Oper_r* op)
{
    return irv7n_OperNameAttrTable[cda_OperName(op)].oper_class;
}
static bool IsCall(const irv7n_Oper_r* op)
{
    return Class(op) == 33;
}
static bool IsGetSP(const irv7n_Oper_r* op)
{
    return cda_OperName(op) == IRV7N_OP_GETSP || cda_OperName(op) == IRV7N_OP_GETSAP;
}
static bool IsCTP(const irv7n_Oper_r* op)
{
    return cda_IsOperIn(op, IRV7N_OP_CTPD, IRV7N_OP_CTPR);
}
static bool HasSideEffects(const irv7n_Oper_r* op)
{
    return irv7n_IsOperWithSideEffects(op) || irv7n_IsOperVolatileAccess(op);
}

static void Edge(irv7n_Oper_r* from, irv7n_Oper_r* to, unsigned depClass, unsigned resource,
                 cda_DepConstr_t* c)
{
    if (from != to) cda_MakeDepInternal(from, to, depClass, resource, c);
}

static bool Disjoint(irv7n_Oper_r* a, irv7n_Oper_r* b, cda_DepConstr_t* c, unsigned depClass)
{
    return cda_IsOpersDisjoint(a, b, c, depClass) != 0;
}
static bool Disjoint1(irv7n_Oper_r* a, irv7n_Oper_r* b, cda_DepConstr_t* c, unsigned depClass)
{
    return cda_IsOpersDisjoint(a, b, c, depClass) == 1;
}

// ---- Register dependences
// -------------------------------------------------------------------------
static bool HasRegKey(unsigned kind)
{
    return kind >= 1 && kind <= 12 && kind != 9;
}
static bool SetsCallOrder(unsigned kind)
{
    return kind == 4 || kind == 5 || kind == 6 || kind == 8 || kind == 10;
}

// ---- Loop-generation registers
static bool HasResult(const irv7n_Oper_r* op)
{
    const mdes_OperOperandsDescr_r* d = mdes_GetOperNameOperandsDescr(cda_OperName(op));
    return d != nullptr && (d->hasResult & 1) != 0 && op->resultsList != nullptr;
}
static bool IsLoopGen(const irv7n_Operand_r* a)
{
    return irv7n_GetOperandType(a) == IRV7N_OPND_LOOP_GEN;
}
static bool SameGeneration(const irv7n_Operand_r* a, const irv7n_Operand_r* b)
{
    return IsLoopGen(a) && IsLoopGen(b) && irv7n_IsArgsEQ(a, b) &&
           irv7nopt_GetArgLoopRegGen(a) == irv7nopt_GetArgLoopRegGen(b);
}
// Whether some argument of op has the generation of r.
static bool ReadsGeneration(const irv7n_Oper_r* op, const irv7n_Operand_r* r)
{
    for (const irv7n_Operand_r* a = op->argsList; a != nullptr; a = a->next)
        if (SameGeneration(a, r)) return true;
    return false;
}

// A loop-generation register (kind 10) orders only the operations of one generation: a writer w
// of another generation gives the reader of a no flow, and a written orders only the readers and
// writers w of its own generation.
static bool IsSameGenerationPair(const irv7n_Oper_r* w, const irv7n_Operand_r* a, unsigned depClass)
{
    if (depClass == CDA_DEP_FLOW) return !HasResult(w) || !IsLoopGen(w->resultsList) || SameGeneration(a, w->resultsList);
    if (!IsLoopGen(a)) return true;
    if (depClass == CDA_DEP_ANTI) return ReadsGeneration(w, a);
    return !HasResult(w) || SameGeneration(w->resultsList, a);
}

// Edges of the class from every operation in the lists of the operand's units in the role given
// (0 writers, 1 readers), each operation once; skip is passed over.
static void EdgesFromUnitLists(irv7n_Oper_r* x, const irv7n_Operand_r* a, unsigned role,
                               unsigned depClass, irv7n_Oper_r* skip, cda_DepConstr_t* c)
{
    unsigned kind = irv7n_GetOperandType(a);
    unsigned resource = cda_GetResourceByRegKind(kind);
    int count;
    int64_t first = cda_GetOperandUnits(a, &count);
    // An operation listed under several units of a wide register gets one edge.
    if (count > 1) c->marker = graph_DeriveMarker(c->marker, c->ir);
    for (int i = 0; i < count; i++)
        for (cda_ListElem_r* e = cda_GetFirstListElem(cda_GetRegUnitKey(kind, first + i, role), c);
             e != nullptr; e = e->next) {
            irv7n_Oper_r* w = e->oper;
            if (w == x || w == skip) continue;
            if (count > 1) {
                if (graph_IsNodeMarked(w, c->marker)) continue;
                graph_MarkNode(w, c->marker);
            }
            if (Disjoint(w, x, c, depClass)) continue;
            if (!IsSameGenerationPair(w, a, depClass)) continue;
            cda_MakeDepInternal(w, x, depClass, resource, c);
        }
}

static bool IsSameRegEarlier(irv7n_Oper_r* x, const irv7n_Operand_r* a)
{
    irv7n_Search_t s;
    for (irv7n_Operand_r* b = irv7n_GetOperFirstArgList(x, &s); b != a && b != nullptr;
         b = irv7n_GetOperNextArgList(&s))
        if (!irv7n_IsOperandConst(b) && irv7n_GetOperandType(b) == irv7n_GetOperandType(a) &&
            b->value.reg.regNum == a->value.reg.regNum &&
            irv7n_GetOperandFormat(b) == irv7n_GetOperandFormat(a))
            return true;
    return false;
}

// Anti and output edges into x for a register it writes.
static void ConstrOperDepsByResult(irv7n_Oper_r* x, const irv7n_Operand_r* r, cda_DepConstr_t* c)
{
    unsigned kind = irv7n_GetOperandType(r);
    if (!HasRegKey(kind)) return;
    if (SetsCallOrder(kind)) c->callOrderMark = 1;
    EdgesFromUnitLists(x, r, 1, CDA_DEP_ANTI, nullptr, c);
    EdgesFromUnitLists(x, r, 0, CDA_DEP_OUTPUT, nullptr, c);
}

static void ConstrOperDepsByOperands(irv7n_Oper_r* x, cda_DepConstr_t* c)
{
    // VYQ_PENDING("cda_AddArgsToList"): the registers reaching a tail call through the def-use
    // graph are not added; the call-order rule orders it after every call-visible register user.
    // VYQ_PENDING("dfa_FindDUEdgeByObj"): without def-use edges every earlier writer of a virtual
    // register, not only its definer, gives a flow edge.
    irv7n_Search_t s;
    for (irv7n_Operand_r* a = irv7n_GetOperFirstArgList(x, &s); a != nullptr;
         a = irv7n_GetOperNextArgList(&s)) {
        if (irv7n_IsOperandConst(a)) continue;
        unsigned kind = irv7n_GetOperandType(a);
        if (!HasRegKey(kind) || IsSameRegEarlier(x, a)) continue;
        irv7n_Oper_r* def = nullptr;
        // A definer in another node is ordered by the control flow, not by an edge of this run.
        if ((a->descr >> 31) != 0 && irv7nopt_GetEdgeDefOper(a)->block == x->block) {
            def = irv7nopt_GetEdgeDefOper(a);
            if (cda_GetResourceByRegKind(kind) == CDA_RES_REG) {
                if (kind == 4 || kind == 5 || kind == 8) c->callOrderMark = 1;
                if (Disjoint(def, x, c, CDA_DEP_FLOW)) continue;
                cda_MakeDepInternal(def, x, CDA_DEP_FLOW, CDA_RES_REG, c);
            } else {
                cda_MakeDepInternal(def, x, CDA_DEP_FLOW, CDA_RES_PREDCT, c);
                if (kind != 11) continue;
            }
        }
        if (SetsCallOrder(kind)) c->callOrderMark = 1;
        EdgesFromUnitLists(x, a, 0, CDA_DEP_FLOW, def, c);
    }
    for (irv7n_Operand_r* r = irv7n_GetOperFirstResList(x, &s); r != nullptr;
         r = irv7n_GetOperNextResList(&s))
        ConstrOperDepsByResult(x, r, c);
    // A tail call gives the frame away, and inline assembly writes what it clobbers.
    if (cda_IsOperTailCall(x)) {
        irv7n_Operand_r* fp = irv7nopt_MakeRegArg(c->ir, irv7n_GetIRLayoutFPReg(c->ir), 8);
        ConstrOperDepsByResult(x, fp, c);
        irv7nopt_DeleteTempOperand(fp);
    }
    unsigned n = 0;
    irv7n_Operand_r* const* clobbers = cda_GetAsmClobbers(x, &n);
    for (unsigned i = 0; i < n; i++)
        ConstrOperDepsByResult(x, clobbers[i], c);
}

// ---- System registers
// ----------------------------------------------------------------------------- System register 3
// is %ccr, which an inline-assembly statement clobbering "cc" defines.
enum : unsigned { SYS_CCR = 3 };

// The system registers an operation touches, by number, with whether it defines them.
struct SysRegTbl {
    enum { CAPACITY = 16 };
    unsigned count;
    bool overflow; // more than the table holds: answers as touching every register
    struct {
        unsigned reg;
        bool defined;
    } e[CAPACITY];
};

static void AddSysReg(SysRegTbl* t, unsigned reg, bool defined)
{
    for (unsigned i = 0; i < t->count; i++)
        if (t->e[i].reg == reg) {
            t->e[i].defined = t->e[i].defined || defined;
            return;
        }
    if (t->count == SysRegTbl::CAPACITY) {
        t->overflow = true;
        return;
    }
    t->e[t->count].reg = reg;
    t->e[t->count++].defined = defined;
}

static void InitOperTblSysReg(const irv7n_Oper_r* x, SysRegTbl* t)
{
    t->count = 0;
    t->overflow = false;
    irv7n_Search_t s;
    irv7n_Oper_r* op = const_cast<irv7n_Oper_r*>(x);
    for (irv7n_Operand_r* a = irv7n_GetOperFirstArgList(op, &s); a != nullptr;
         a = irv7n_GetOperNextArgList(&s))
        if (irv7n_GetOperandType(a) == IRV7N_OPND_SYSTEM)
            AddSysReg(t, (unsigned)a->value.reg.regNum, false);
    for (irv7n_Operand_r* r = irv7n_GetOperFirstResList(op, &s); r != nullptr;
         r = irv7n_GetOperNextResList(&s))
        if (irv7n_GetOperandType(r) == IRV7N_OPND_SYSTEM)
            AddSysReg(t, (unsigned)r->value.reg.regNum, true);
    const mdes_ImplicitSysReg_r* units;
    unsigned n = mdes_GetOperNameImplicitSysRegsList(cda_OperName(x), &units);
    for (unsigned i = 0; i < n; i++)
        AddSysReg(t, units[i].reg, units[i].defMask != 0);
    if (cda_IsOperAsm(x) && irv7n_IsOperDefSysRegImplicitly(x, SYS_CCR))
        AddSysReg(t, SYS_CCR, true);
}

static bool IsOpersIndependentBySysRegsInternal(const irv7n_Oper_r* a, const SysRegTbl* ta,
                                                const irv7n_Oper_r* b, const SysRegTbl* tb)
{
    bool aEmpty = ta->count == 0 && !ta->overflow, bEmpty = tb->count == 0 && !tb->overflow;
    if ((IsCall(a) || (cda_IsOperAsm(a) && irv7n_IsOperFromAsmVolatile(a))) && !bEmpty)
        return false;
    if ((IsCall(b) || cda_IsOperAsm(b)) && !aEmpty) return false;
    if (ta->overflow || tb->overflow) return aEmpty || bEmpty;
    for (unsigned i = 0; i < ta->count; i++)
        for (unsigned j = 0; j < tb->count; j++)
            if (ta->e[i].reg == tb->e[j].reg && (ta->e[i].defined || tb->e[j].defined))
                return false;
    return true;
}

unsigned cda_IsOpersIndependentBySysRegs(const irv7n_Oper_r* a, const irv7n_Oper_r* b)
{
    SysRegTbl ta, tb;
    InitOperTblSysReg(a, &ta);
    InitOperTblSysReg(b, &tb);
    return IsOpersIndependentBySysRegsInternal(a, &ta, b, &tb) ? 1 : 0;
}

unsigned cda_IsOperDefUseSysRegs(const irv7n_Oper_r* op)
{
    irv7n_OperName_t n = cda_OperName(op);
    if (IsCall(op) || n == IRV7N_OP_ASM_GNU || n == IRV7N_OP_RD || n == IRV7N_OP_WR) return 1;
    const mdes_ImplicitSysReg_r* units;
    if (mdes_GetOperNameImplicitSysRegsList(n, &units) != 0) return 1;
    for (const irv7n_Operand_r* a = op->argsList; a != nullptr; a = a->next)
        if (irv7n_GetOperandType(a) == IRV7N_OPND_SYSTEM) return 1;
    return 0;
}

static void ConstrOperSysRegDeps(irv7n_Oper_r* x, cda_DepConstr_t* c)
{
    SysRegTbl tx, te;
    bool txMade = false;
    for (cda_ListElem_r* e = cda_GetFirstListElem(CDA_KEY_SYS_REGS, c); e != nullptr; e = e->next) {
        if (Disjoint(e->oper, x, c, CDA_DEP_CONTROL)) continue;
        if (!txMade) InitOperTblSysReg(x, &tx);
        txMade = true;
        InitOperTblSysReg(e->oper, &te);
        if (!IsOpersIndependentBySysRegsInternal(e->oper, &te, x, &tx))
            Edge(e->oper, x, CDA_DEP_CONTROL, CDA_RES_CONSTR_ORDER, c);
    }
}

// ---- Poles and barriers
// ---------------------------------------------------------------------------
unsigned cda_IsOperPole(const irv7n_Oper_r* op)
{
    switch (cda_OperName(op)) {
    case IRV7N_OP_BARRIER:
    case IRV7N_OP_SETWD:
    case IRV7N_OP_SETBN:
    case IRV7N_OP_SETBP:
    case IRV7N_OP_WAIT:
    case IRV7N_OP_FAPB:
        return 1;
    case IRV7N_OP_ASM_GNU:
        return irv7n_IsOperFromAsmVolatile(op) ? 1 : 0;
    // VYQ_PENDING("call global-entry mark"): the translation does not mark calls that may return a
    // second time; such a call is still ordered against memory, calls and what may trap.
    default:
        return 0;
    }
}

// 1 when the barrier B leaves x free to move.
static bool IsBarrierIndependentWithOper(const irv7n_Oper_r* b, const irv7n_Oper_r* x)
{
    if (cda_OperName(b) != IRV7N_OP_BARRIER) return false;
    bool loads = irv7nopt_IsOperBarrierForLoads(b), stores = irv7nopt_IsOperBarrierForStores(b),
         other = irv7nopt_IsOperBarrierForOther(b);
    if (!loads && !stores && !other) return false;
    if (other && !cda_IsOperMemAccess(x)) return false;
    if (loads && cda_IsOperLoad(x)) return false;
    if (stores && cda_IsOperStore(x)) return false;
    return true;
}

static void ConstrOperPoleDeps(irv7n_Oper_r* x, bool isPole, cda_DepConstr_t* c)
{
    if (!isPole)
        for (cda_ListElem_r* e = cda_GetFirstListElem(CDA_KEY_POLE, c); e != nullptr; e = e->next) {
            irv7n_Oper_r* p = e->oper;
            if (IsBarrierIndependentWithOper(p, x)) continue;
            bool window = cda_OperName(p) == IRV7N_OP_SETBN || cda_OperName(p) == IRV7N_OP_SETBP;
            if (!window && Disjoint(p, x, c, CDA_DEP_CONTROL)) continue;
            Edge(p, x, CDA_DEP_CONTROL, CDA_RES_CONSTR_ORDER, c);
        }
    // VYQ_PENDING("branch control-flow edges"): a branch inside a run is taken to transfer control.
    for (cda_ListElem_r* e = cda_GetFirstListElem(CDA_KEY_BRANCH, c); e != nullptr; e = e->next)
        if (e->oper != x && cda_OperName(e->oper) == IRV7N_OP_BRANCH) {
            Edge(e->oper, x, CDA_DEP_CONTROL, CDA_RES_CONSTR_ORDER, c);
            break;
        }
    if (IsCTP(x)) {
        const irv7n_Operand_r* a = x->argsList;
        unsigned kind = a != nullptr ? irv7n_GetOperandType(a) : 0;
        if (a == nullptr || !(kind >= 1 && kind <= 10 && kind != 7 && kind != 9)) return;
    }
    // A call that may not return keeps after it whatever could fault or be seen.
    for (cda_ListElem_r* e = cda_GetFirstListElem(CDA_KEY_CALL, c); e != nullptr; e = e->next) {
        irv7n_Oper_r* k = e->oper;
        if (k == x || Disjoint1(k, x, c, CDA_DEP_CONTROL)) continue;
        if (cda_IsOperIn(k, IRV7N_OP_CALL, IRV7N_OP_ITAIL_CALL_FP) && ipa_IsOperCallAlwaysReturn(k))
            continue;
        Edge(k, x, CDA_DEP_CONTROL, CDA_RES_CONSTR_ORDER, c);
    }
}

// Every earlier operation of the run comes before the pole.
static void ConstrOperAbsPoleDeps(irv7n_Oper_r* p, cda_DepConstr_t* c)
{
    bool strict = IsCall(p) || cda_OperName(p) == IRV7N_OP_SETBN ||
                  cda_OperName(p) == IRV7N_OP_SETBP || cda_OperName(p) == IRV7N_OP_SETWD;
    for (irv7n_Oper_r* e = p->prev; e != nullptr && e != c->runHead; e = e->prev) {
        if (!strict && Disjoint(e, p, c, CDA_DEP_CONTROL)) continue;
        if (IsBarrierIndependentWithOper(p, e)) continue;
        Edge(e, p, CDA_DEP_CONTROL, CDA_RES_CONSTR_ORDER, c);
    }
}

static void ConstrControlBarrierDeps(irv7n_Oper_r* x, cda_DepConstr_t* c)
{
    irv7n_Oper_r* q = nullptr;
    for (cda_ListElem_r* e = cda_GetFirstListElem(CDA_KEY_CONTROL_BARRIER, c);
         e != nullptr && q == nullptr; e = e->next)
        if (e->oper->block == x->block && cda_GetOperCompactNum(e->oper) < cda_GetOperCompactNum(x))
            q = e->oper;
    if (q != nullptr) Edge(q, x, CDA_DEP_CONTROL, CDA_RES_CONSTR_ORDER, c);
    for (irv7n_Oper_r* e = x->prev; e != nullptr && e != c->runHead && e != q; e = e->prev) {
        if (q != nullptr && cda_GetOperCompactNum(e) < cda_GetOperCompactNum(q)) break;
        if (cda_GetOperCompactNum(e) <= cda_GetOperCompactNum(x))
            Edge(e, x, CDA_DEP_CONTROL, CDA_RES_CONSTR_ORDER, c);
    }
}

// ---- Memory
// ---------------------------------------------------------------------------------------
// The loop-dependence part: nothing proves a pair apart until the loop dependence analysis exists.
static int IsOpersConflByLda(irv7n_Oper_r* a, irv7n_Oper_r* b, unsigned* kind, cda_DepConstr_t* c)
{
    if (kind != nullptr) *kind = 0;
    if (c != nullptr && c->compactNum > 900) return 1;
    if (HasSideEffects(a) || HasSideEffects(b)) {
        if (kind != nullptr) *kind = 1;
        return 1;
    }
    // VYQ_PENDING("lda_IsOpersIndependentInternal"): without loop dependence analysis the pair is
    // dependent.
    return 1;
}

int cda_IsOpersMemDepInternal(irv7n_Oper_r* a, irv7n_Oper_r* b, unsigned* kind, unsigned oneIter,
                              cda_DepConstr_t* c)
{
    if (kind != nullptr) *kind = 0;
    if (c != nullptr && c->filter != nullptr && c->filter(a, b, CDA_DEP_PLAIN, c->filterData) != 0)
        return 0;
    unsigned k = 0;
    unsigned simple = c != nullptr && c->compactNum > 600 ? 0 : 1;
    if (cda_IsOpersConflictInternal(a, b, &k, 0, 1, oneIter, simple, nullptr) == 0) return 0;
    if (!cda_IsOperMemAccess(a) || !cda_IsOperMemAccess(b)) return 1;
    if (k == 1) {
        if (kind != nullptr) *kind = 1;
        return 1;
    }
    if (c != nullptr && c->memory != nullptr) return c->memory(a, b, c->memoryData);
    return IsOpersConflByLda(a, b, kind, c);
}

unsigned cda_ConstrOpersMemDep(irv7n_Oper_r* a, irv7n_Oper_r* b)
{
    unsigned kind = 0;
    if (cda_IsOpersMemDepInternal(a, b, &kind, 1, nullptr) != 1) return 0;
    void* e = cda_MakeDep(a, b, nullptr);
    cda_GetDep(e)->depClass = CDA_DEP_CONTROL;
    cda_GetDep(e)->resource = kind == 1 ? CDA_RES_STRICT : CDA_RES_MEMORY;
    return 1;
}

// ---- Edges from a resource list
// ---------------------------------------------------------------------
irv7n_Oper_r* cda_ConstrOperDepsByListNum(irv7n_Oper_r* o, int64_t n, cda_DepConstr_t* c,
                                          unsigned depClass, unsigned resource)
{
    if (depClass != CDA_DEP_OUTPUT && depClass != CDA_DEP_FLOW && depClass != CDA_DEP_ANTI)
        VYQ_ICE("list edge of a class not 2, 3 or 4");
    for (cda_ListElem_r* e = cda_GetFirstListElem(n, c); e != nullptr; e = e->next) {
        irv7n_Oper_r* p = e->oper;
        if (p == o) continue;
        if (cda_IsOpersDisjoint(p, o, c, depClass) != 0) {
            // A guarded writer's predicate or a preparation keeps its anti edge.
            bool keep = false;
            if (depClass == CDA_DEP_ANTI) {
                int pos = irv7n_GetOperPredctPos(p);
                const irv7n_Operand_r* g = pos >= 0 ? irv7n_GetOperArg(p, pos) : nullptr;
                keep = (g != nullptr && HasResult(o) && irv7n_IsArgsEQ(o->resultsList, g)) ||
                       IsCTP(o);
            }
            if (!keep) continue;
        }
        if (depClass == CDA_DEP_FLOW) {
            if (HasResult(p) && IsLoopGen(p->resultsList) && !ReadsGeneration(o, p->resultsList))
                continue;
            cda_MakeDepInternal(p, o, CDA_DEP_FLOW, resource, c);
        } else if (depClass == CDA_DEP_ANTI) {
            if (HasResult(o) && IsLoopGen(o->resultsList) && !ReadsGeneration(p, o->resultsList))
                continue;
            cda_MakeDepInternal(p, o, CDA_DEP_ANTI, resource, c);
        } else {
            if (HasResult(o) && HasResult(p) && IsLoopGen(o->resultsList) &&
                !SameGeneration(p->resultsList, o->resultsList))
                continue;
            if (!cgv7nopt_IsFinalSched() && IsCTP(p) && IsCTP(o) &&
                graph_GetNodeFirstEdgeInSpace(p, GRAPH_DIR_SUCC, 1) != nullptr)
                continue;
            if (HasResult(p))
                cda_MakeDepInternal(p, o, CDA_DEP_OUTPUT, resource, c);
            else
                cda_MakeDepInternal(p, o, CDA_DEP_CONTROL, CDA_RES_STRICT, c);
        }
    }
    return o;
}

// Whether an access may reach the stack area that a GETSP frees: one without an object or on a
// variable-length array.
// VYQ_PENDING("GETSP deallocation mark"): the translation does not mark the reads that free an
// area, so every GETSP is taken to free one.
static bool MayReachFreedArea(const irv7n_Oper_r* op)
{
    void* obj = irv7nopt_GetOperObj(op);
    return obj == nullptr || wuq_IsClassVLA(wuq_AsObj(obj)->cls) != 0;
}

// The earlier operations of the keys' lists, each key walked newest first.
static void EdgesFromMemLists(irv7n_Oper_r* x, std::initializer_list<unsigned> keys,
                              unsigned oneIter, cda_DepConstr_t* c)
{
    bool write = !cda_IsOperLoad(x);
    // VYQ_PENDING("cda_DeleteAllDUEdgesBetweenOpers"): no def-use graph is kept at this level, so
    // an independent pair has no def-use edges to drop.
    for (unsigned key : keys)
        for (cda_ListElem_r* e = cda_GetFirstListElem(key, c); e != nullptr; e = e->next) {
            irv7n_Oper_r* n = e->oper;
            if (n == x || Disjoint(n, x, c, CDA_DEP_CONTROL)) continue;
            if (cda_IsOperMemAccess(n)) {
                unsigned kind;
                if (cda_IsOpersMemDepInternal(n, x, &kind, oneIter, c) != 0)
                    Edge(n, x, CDA_DEP_CONTROL, kind == 1 ? CDA_RES_STRICT : CDA_RES_MEMORY, c);
            } else if (IsCall(n) || cda_IsOperAsm(n) ||
                       (write && cda_IsOperIn(n, IRV7N_OP_MOVAUB, IRV7N_OP_MOVAQP))) {
                if (cda_IsOpersConflictLocal(n, x, 1) != 0)
                    Edge(n, x, CDA_DEP_CONTROL, write ? CDA_RES_CONSTR_ORDER : CDA_RES_MEMORY, c);
            } else if (!IsGetSP(n) || MayReachFreedArea(x)) {
                Edge(n, x, CDA_DEP_CONTROL, CDA_RES_CONSTR_ORDER, c);
            }
        }
}

static void ConstrOperReadDeps(irv7n_Oper_r* x, unsigned oneIter, cda_DepConstr_t* c)
{
    EdgesFromMemLists(x,
                      {CDA_KEY_SP_WRITE, CDA_KEY_GETSP, CDA_KEY_LOAD, CDA_KEY_STORE, CDA_KEY_CALL},
                      oneIter, c);
    if (HasSideEffects(x)) EdgesFromMemLists(x, {CDA_KEY_CALL_ORDER}, oneIter, c);
}

static void ConstrOperWriteDeps(irv7n_Oper_r* x, unsigned oneIter, cda_DepConstr_t* c)
{
    EdgesFromMemLists(x,
                      {CDA_KEY_SP_WRITE, CDA_KEY_GETSP, CDA_KEY_MOVA, CDA_KEY_MEMORY, CDA_KEY_CALL},
                      oneIter, c);
    if (cda_IsOperMemAccess(x) && HasSideEffects(x))
        EdgesFromMemLists(x, {CDA_KEY_CALL_ORDER}, oneIter, c);
}

// ---- Calls, branches and the rest
// -----------------------------------------------------------------
static void EdgesFromList(irv7n_Oper_r* x, unsigned key, cda_DepConstr_t* c, bool exactlyOne)
{
    for (cda_ListElem_r* e = cda_GetFirstListElem(key, c); e != nullptr; e = e->next) {
        if (e->oper == x) continue;
        if (exactlyOne ? Disjoint1(e->oper, x, c, CDA_DEP_CONTROL)
                       : Disjoint(e->oper, x, c, CDA_DEP_CONTROL))
            continue;
        Edge(e->oper, x, CDA_DEP_CONTROL, CDA_RES_CONSTR_ORDER, c);
    }
}

static void ConstrOperCallDeps(irv7n_Oper_r* x, cda_DepConstr_t* c)
{
    for (cda_ListElem_r* e = cda_GetFirstListElem(CDA_KEY_CALL_ORDER, c); e != nullptr; e = e->next)
        if (e->oper != x && !IsCTP(e->oper) && !Disjoint1(e->oper, x, c, CDA_DEP_CONTROL))
            Edge(e->oper, x, CDA_DEP_CONTROL, CDA_RES_CONSTR_ORDER, c);
    EdgesFromList(x, CDA_KEY_GLOBAL, c, true);
    EdgesFromList(x, CDA_KEY_ABG, c, true);
    for (cda_ListElem_r* e = cda_GetFirstListElem(CDA_KEY_BRANCH, c); e != nullptr; e = e->next)
        if (cda_IsOperReturn(e->oper) && cda_IsOpersDisjoint(x, e->oper, c, CDA_DEP_CONTROL) == 0)
            Edge(e->oper, x, CDA_DEP_CONTROL, CDA_RES_CONSTR_ORDER, c);
    for (cda_ListElem_r* e = cda_GetFirstListElem(CDA_KEY_MEMORY, c); e != nullptr; e = e->next)
        if (!Disjoint1(e->oper, x, c, CDA_DEP_CONTROL) && cda_IsOpersConflictLocal(e->oper, x, 1))
            Edge(e->oper, x, CDA_DEP_CONTROL, CDA_RES_CONSTR_ORDER, c);
    // VYQ_PENDING("function classes of called objects"): two earlier calls are always ordered.
    EdgesFromList(x, CDA_KEY_CALL, c, true);
    EdgesFromList(x, CDA_KEY_GETSP, c, true);
    void* proc = irv7n_GetIRRec(graph_GetNodeGraph(x))->proc;
    if (cda_IsOperTailCall(x) ||
        (proc != nullptr && state_GetStateValue(wuq_AsProc(proc)->states, 2) != 0))
        EdgesFromList(x, CDA_KEY_OUT_RESULT, c, true);
}

// A stack-pointer read follows the calls, and the accesses that may reach the area it frees.
static void ConstrOperGETSPDeps(irv7n_Oper_r* x, cda_DepConstr_t* c)
{
    EdgesFromList(x, CDA_KEY_CALL, c, false);
    for (cda_ListElem_r* e = cda_GetFirstListElem(CDA_KEY_MEMORY, c); e != nullptr; e = e->next)
        if (e->oper != x && !Disjoint(e->oper, x, c, CDA_DEP_CONTROL) && MayReachFreedArea(e->oper))
            Edge(e->oper, x, CDA_DEP_CONTROL, CDA_RES_CONSTR_ORDER, c);
}

// Whether a register write may define the register a read names; only two registers of one
// kind with different numbers are told apart.
static bool MayNameSameReg(const irv7n_Operand_r* w, const irv7n_Operand_r* r)
{
    if (w == nullptr || r == nullptr || irv7n_IsOperandConst(w) || irv7n_IsOperandConst(r) ||
        irv7n_GetOperandType(w) != irv7n_GetOperandType(r))
        return true;
    return w->value.reg.regNum == r->value.reg.regNum;
}

// A register read follows the calls, the operations with side effects and the writes of the
// register it reads.
static void ConstrOperRRDeps(irv7n_Oper_r* x, cda_DepConstr_t* c)
{
    for (cda_ListElem_r* e = cda_GetFirstListElem(CDA_KEY_CALL, c); e != nullptr; e = e->next)
        if (e->oper != x && !Disjoint(e->oper, x, c, CDA_DEP_FLOW))
            Edge(e->oper, x, CDA_DEP_FLOW, CDA_RES_REG, c);
    EdgesFromList(x, CDA_KEY_SIDE_EFFECTS, c, false);
    for (cda_ListElem_r* e = cda_GetFirstListElem(CDA_KEY_REG_WRITE, c); e != nullptr; e = e->next)
        if (e->oper != x && !Disjoint(e->oper, x, c, CDA_DEP_FLOW) &&
            MayNameSameReg(e->oper->resultsList, x->argsList))
            Edge(e->oper, x, CDA_DEP_FLOW, CDA_RES_REG, c);
}

// Every earlier operation of the run comes before a branch, a return or an invoke.
static void ConstrOperBranchDeps(irv7n_Oper_r* x, cda_DepConstr_t* c)
{
    // VYQ_PENDING("dfo_IsOperLive"): every operation is live, so none is passed over for a hyper
    // node; control-transfer preparations without def-use successors cannot be told either.
    bool barrierSeen = false;
    for (irv7n_Oper_r* e = x->prev; e != nullptr && e != c->runHead; e = e->prev) {
        if (cda_OperName(e) == IRV7N_OP_CONTROL_BARRIER) {
            if (barrierSeen) continue;
            barrierSeen = true;
        }
        Edge(e, x, CDA_DEP_CONTROL, CDA_RES_CONSTR_ORDER, c);
    }
}

static bool MayTrap(const irv7n_Oper_r* x)
{
    switch (cda_OperName(x)) {
    case IRV7N_OP_SDIVs:
    case IRV7N_OP_SDIV_SWPs:
    case IRV7N_OP_SDIVd:
    case IRV7N_OP_UDIVs:
    case IRV7N_OP_UDIV_SWPs:
    case IRV7N_OP_UDIVd:
    case IRV7N_OP_UDIV_SWPd:
    case IRV7N_OP_UDIVX:
    case IRV7N_OP_SDIVX:
    case IRV7N_OP_FDIVs:
    case IRV7N_OP_FDIVd:
    case IRV7N_OP_FDIVx:
        return true;
    default:
        return false;
    }
}

static unsigned LongFloatRuleOn()
{
    // VYQ_PENDING("option bug74674_disable"): the options store does not hold it; the default
    // keeps the rule on.
    return 1;
}

static void ConstrArithDeps(irv7n_Oper_r* x, cda_DepConstr_t* c)
{
    if (cda_OperName(x) == IRV7N_OP_PREFETCH) {
        // Every prefetch counts, not only function codes 0 and 2: more edges, never fewer.
        EdgesFromList(x, CDA_KEY_PREFETCH, c, false);
        cda_AddOperToResourceList(x, CDA_KEY_PREFETCH, c);
    }
    if (LongFloatRuleOn() && cgv7nopt_IsOperLongFloat(cda_OperName(x))) {
        EdgesFromList(x, CDA_KEY_LONG_FLOAT, c, true);
        cda_AddOperToResourceList(x, CDA_KEY_LONG_FLOAT, c);
    }
    if (MayTrap(x))
        for (cda_ListElem_r* e = cda_GetFirstListElem(CDA_KEY_CALL, c); e != nullptr; e = e->next)
            if (!Disjoint(e->oper, x, c, CDA_DEP_CONTROL) &&
                ipa_IsOperCallAlwaysReturn(e->oper) == 0)
                Edge(e->oper, x, CDA_DEP_CONTROL, CDA_RES_CONSTR_ORDER, c);
}

static bool IsArithClass(unsigned cls)
{
    return cls == 1 || (cls >= 11 && cls <= 14) || cls == 18 || cls == 35 ||
           (cls >= 44 && cls <= 46);
}

// ---- The dispatcher
// -------------------------------------------------------------------------------
void cda_ConstrOperDepsInternal(irv7n_Oper_r* x, unsigned oneIter, cda_DepConstr_t* c)
{
    irv7n_OperName_t name = cda_OperName(x);
    c->callOrderMark = cda_IsOperIn(x, IRV7N_OP_AAURWs, IRV7N_OP_AAURWq) ? 1 : 0;
    c->globalMark = 0;
    ConstrOperDepsByOperands(x, c);
    cda_AddOperToListsByOperands(x, c);
    if (cda_IsScrSequentialSemanticsOptionsSet != 0) return;
    bool pole = cda_IsOperPole(x) != 0;
    // Any system register: a read of %y, %gsr, %fsr or %asi counts as much as one of %ccr.
    if (mdes_IsOperDefUseSysRegImplicitly(name, -1, ~0ull, ~0ull) || IsCall(x) ||
        cda_IsOperDefUseSysRegs(x)) {
        ConstrOperSysRegDeps(x, c);
        cda_AddOperToResourceList(x, CDA_KEY_SYS_REGS, c);
    }
    if (x->resultsList != nullptr && irv7n_IsArgSPReg(x->resultsList)) {
        EdgesFromList(x, CDA_KEY_MEMORY, c, false);
        cda_AddOperToResourceList(x, CDA_KEY_SP_WRITE, c);
    }
    // A writer of the procedure's own result register stays after earlier calls, and later tail
    // calls (and, with state bit 2, every call) stay after it.
    if (HasResult(x) && mdes_sparc_IsRegMayBeOutgoingResult(irv7n_GetOperandReg(x->resultsList))) {
        cda_AddOperToResourceList(x, CDA_KEY_OUT_RESULT, c);
        EdgesFromList(x, CDA_KEY_CALL, c, true);
    }
    if (c->callOrderMark != 0) {
        EdgesFromList(x, CDA_KEY_CALL, c, false);
        if (!cda_IsOperMemAccess(x)) EdgesFromList(x, CDA_KEY_SIDE_EFFECTS, c, false);
    }
    ConstrOperPoleDeps(x, pole, c);
    if (cda_IsAsmClobberingMemory(x)) {
        ConstrOperWriteDeps(x, oneIter, c);
        cda_AddOperToResourceList(x, CDA_KEY_STORE, c);
        cda_AddOperToResourceList(x, CDA_KEY_MEMORY, c);
    }
    if (pole) {
        ConstrOperAbsPoleDeps(x, c);
        cda_AddOperToResourceList(x, CDA_KEY_POLE, c);
        return;
    }
    if (name == IRV7N_OP_CONTROL_BARRIER) {
        ConstrControlBarrierDeps(x, c);
        cda_AddOperToResourceList(x, CDA_KEY_CONTROL_BARRIER, c);
        return;
    }
    unsigned cls = Class(x);
    if (IsArithClass(cls)) {
        ConstrArithDeps(x, c);
        return;
    }
    switch (cls) {
    case 20:
        ConstrOperReadDeps(x, oneIter, c);
        cda_AddOperToResourceList(x, CDA_KEY_LOAD, c);
        cda_AddOperToResourceList(x, CDA_KEY_MEMORY, c);
        if (HasSideEffects(x)) cda_AddOperToResourceList(x, CDA_KEY_SIDE_EFFECTS, c);
        // VYQ_PENDING("cda_ConstrOperArrayAccessDeps"): array-unit loads are ordered as loads.
        if (cda_IsOperIn(x, IRV7N_OP_LDAAB, IRV7N_OP_LDAAQP))
            cda_AddOperToResourceList(x, CDA_KEY_ARRAY_LOAD, c);
        break;
    case 21:
        ConstrOperWriteDeps(x, oneIter, c);
        cda_AddOperToResourceList(x, CDA_KEY_STORE, c);
        cda_AddOperToResourceList(x, CDA_KEY_MEMORY, c);
        if (cda_IsOperIn(x, IRV7N_OP_STAAB, IRV7N_OP_STAAQP)) {
            for (cda_ListElem_r* e = cda_GetFirstListElem(CDA_KEY_AAU_WRITE, c); e != nullptr;
                 e = e->next)
                Edge(e->oper, x, CDA_DEP_CONTROL, CDA_RES_CONSTR_ORDER, c);
            cda_AddOperToResourceList(x, CDA_KEY_ARRAY_STORE, c);
        }
        if (HasSideEffects(x)) cda_AddOperToResourceList(x, CDA_KEY_SIDE_EFFECTS, c);
        break;
    case 23:
        if (IsGetSP(x)) {
            ConstrOperGETSPDeps(x, c);
            cda_AddOperToResourceList(x, CDA_KEY_GETSP, c);
        }
        break;
    case 26:
        if (metair_IsOperReadWriteSysReg(x) == 0) ConstrOperRRDeps(x, c);
        cda_AddOperToResourceList(x, CDA_KEY_REG_READ, c);
        break;
    case 27:
        cda_AddOperToResourceList(x, CDA_KEY_REG_WRITE, c);
        break;
    case 28:
    case 39:
        // VYQ_PENDING("cda_ConstrOperRegFileConflDeps"): the window operations are poles, ordered
        // against every operation; the others here are ordered after every earlier operation.
        ConstrOperAbsPoleDeps(x, c);
        cda_AddOperToResourceList(x, CDA_KEY_FRAME, c);
        break;
    case 30:
        // VYQ_PENDING("cda_ConstrOperAAURWDeps"): after every array-unit access.
        EdgesFromList(x, CDA_KEY_AAU_WRITE, c, false);
        EdgesFromList(x, CDA_KEY_ARRAY_STORE, c, false);
        EdgesFromList(x, CDA_KEY_ARRAY_LOAD, c, false);
        cda_AddOperToResourceList(x, CDA_KEY_AAU_WRITE, c);
        break;
    case 33:
        ConstrOperCallDeps(x, c);
        cda_AddOperToResourceList(x, CDA_KEY_CALL, c);
        if (cda_IsOperIn(x, IRV7N_OP_INVOKE, IRV7N_OP_IINVOKEDq)) {
            ConstrOperBranchDeps(x, c);
            cda_AddOperToResourceList(x, CDA_KEY_BRANCH, c);
        }
        break;
    case 32:
    case 34:
        ConstrOperBranchDeps(x, c);
        cda_AddOperToResourceList(x, CDA_KEY_BRANCH, c);
        break;
    case 36:
        if (name == IRV7N_OP_ABG || name == IRV7N_OP_ABN) {
            // VYQ_PENDING("cda_ConstrOperABGDeps"): no loop is overlapped; after every call and
            // every earlier ABN or ABG.
            EdgesFromList(x, CDA_KEY_ABG, c, false);
            EdgesFromList(x, CDA_KEY_CALL, c, false);
            EdgesFromList(x, CDA_KEY_GLOBAL, c, false);
            cda_AddOperToResourceList(x, CDA_KEY_ABG, c);
        }
        break;
    case 38:
        cda_AddOperToResourceList(x, CDA_KEY_MOVA, c);
        break;
    case 40:
        VYQ_ICE("operation of class 40 in dependences");
    default:
        break;
    }
}

void cda_CopySetbnSetbpDeps(irv7n_Oper_r* head, irv7n_Oper_r* tail)
{
    int n = 0;
    for (irv7n_Oper_r* x = head; x != nullptr; x = x->next) {
        cda_SetOperCompactNum(x, n++);
        if (x == tail) break;
    }
    for (irv7n_Oper_r* s = head; s != nullptr && s != tail; s = s->next) {
        if (cda_OperName(s) != IRV7N_OP_SETBN && cda_OperName(s) != IRV7N_OP_SETBP) continue;
        irv7n_Oper_r* w = nullptr;
        for (void* e = irv7nopt_GetOperFirstCFPred(s); e != nullptr;
             e = irv7nopt_GetOperNextCFPred(e)) {
            irv7n_Oper_r* p = cda_GetDepSource(e);
            if (cda_OperName(p) == IRV7N_OP_SETWD &&
                (w == nullptr || cda_GetOperCompactNum(p) > cda_GetOperCompactNum(w)))
                w = p;
        }
        if (w == nullptr) continue;
        for (void* e = irv7nopt_GetOperFirstCFPred(s); e != nullptr;
             e = irv7nopt_GetOperNextCFPred(e)) {
            irv7n_Oper_r* p = cda_GetDepSource(e);
            if (p != w && cda_GetOperCompactNum(p) < cda_GetOperCompactNum(w) &&
                !cda_IsOpersDepExist(p, w))
                cda_CopyDep(e, p, w);
        }
    }
}
