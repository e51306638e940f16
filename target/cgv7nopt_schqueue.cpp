// The block scheduler's ready and wait lists: their priority order, the moves between them at
// the end of a cycle, and the priority key of an operation.
#define VYQ_FRIMO32_PER_BUILD // the rules go by operation names, which frimo numbers differently
#include "target/cgv7nopt_schqueue.h"

#include <algorithm>

#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7nopt_utils.h"
#include "support/arith/fpa.h"
#include "support/graph.h"
#include "support/list.h"
#include "target/cda_edges.h"
#include "target/cgv7nopt_init.h"
#include "target/cgv7nopt_sch.h"
#include "target/cgv7nopt_schoper.h"
#include "irv7n/irv7nopt_spaces.h"

list_Unit_r* cgv7nopt_HeadReady = nullptr;
list_Unit_r* cgv7nopt_HeadWait = nullptr;
int cgv7nopt_LateTimeDelay = 0;
int cgv7nopt_CurEnterSchedTime = 0;
int cgv7nopt_CurESBTime = 0;
int cgv7nopt_IsSchedRalEnabled = 0;
int cgv7nopt_SpillFillMarker = -32;

static irv7n_Oper_r* UnitOper(const list_Unit_r* u)
{
    return (irv7n_Oper_r*)list_GetRef(u);
}

static bool ReadyHoldsLoad()
{
    for (list_Unit_r* u = list_First(cgv7nopt_HeadReady); u != nullptr; u = u->next)
        if (irv7n_OperNameAttrTable[irv7n_GetOperName(UnitOper(u))].flags & IRV7N_ATTR_LOAD)
            return true;
    return false;
}

int cgv7nopt_GetOperSchedPrior(const irv7n_Oper_r* oper)
{
    unsigned n = irv7n_GetOperName(oper);
    if (n == IRV7N_OP_END) return 1000;
    int slack = oper->lateTime;
    if (cgv7nopt_IsFinalSched()) {
        slack = cgv7nopt_LateTimeDelay + cgv7nopt_CurEnterSchedTime + 1 - cgv7nopt_CurESBTime +
                oper->lateTime / 2;
        if (n == IRV7N_OP_AAURWs || n == IRV7N_OP_AAURWd) {
            slack = 0;
        } else if (n == IRV7N_OP_AAURWq) {
            bool keep = cgv7nopt_IsLastFinalSched &&
                        cgv7nopt_CurESBTime == cgv7nopt_CurEnterSchedTime && ReadyHoldsLoad();
            if (!keep) slack = 0;
        } else {
            slack = std::max(slack, 0);
        }
        if (n == IRV7N_OP_FDIVs || n == IRV7N_OP_FDIVd || n == IRV7N_OP_FSQRTs ||
            n == IRV7N_OP_FSQRTd)
            slack = 0;
    }
    const cgv7nopt_OperAttr_t* a = cgv7nopt_GetOperAttr(oper);
    int weight = a != nullptr ? fpa_ConvToIntVal(a->weight) : 1;
    return (int)((unsigned)weight * (unsigned)(slack + 1)); // a 32-bit product, as the key is
}

static int OperNumber(const irv7n_Oper_r* oper)
{
    return graph_GetNodeNumber(oper, GRAPH_NUM_COMPACT);
}

// A new unit for X in front of U (at the end when U is null).
static list_Unit_r* InsertBefore(list_Unit_r* list, list_Unit_r* u, irv7n_Oper_r* x)
{
    list_Unit_r* n = u != nullptr ? list_InsRefDir(u, 1, x) : list_InsRefDir(list, 0, x);
    n->data[1].num = 0;
    return n;
}

// After a leading SETWD, else at the front.
static list_Unit_r* InsertAtFront(list_Unit_r* list, irv7n_Oper_r* x)
{
    list_Unit_r* first = list_First(list);
    if (first != nullptr && irv7n_GetOperName(UnitOper(first)) == IRV7N_OP_SETWD)
        return InsertBefore(list, first->next, x);
    return InsertBefore(list, first, x);
}

list_Unit_r* cgv7nopt_Add2List(list_Unit_r* list, irv7n_Oper_r* x)
{
    const cgv7nopt_OperAttr_t* a = cgv7nopt_GetOperAttr(x);
    list_Unit_r* first = list_First(list);
    if (a != nullptr && a->weight < 0) return InsertBefore(list, first, x);
    if (cgv7nopt_SpillFillMarker != -32 && graph_IsNodeMarked(x, cgv7nopt_SpillFillMarker))
        return InsertBefore(list, first, x);
    if (irv7nopt_IsOperDefFP(x)) return InsertAtFront(list, x);
    if (irv7n_GetOperName(x) == IRV7N_OP_END) return InsertBefore(list, nullptr, x);
    // VYQ_PENDING("cgv7nopt_GetNodeOpersNum"): the unordered insertion of huge blocks and the
    // polynomial tie-break apply only while allocation runs with scheduling, which is not built.
    int k = cgv7nopt_GetOperSchedPrior(x);
    for (list_Unit_r* u = first; u != nullptr; u = u->next) {
        int k2 = cgv7nopt_GetOperSchedPrior(UnitOper(u));
        if (k < k2 || (k == k2 && OperNumber(x) < OperNumber(UnitOper(u))))
            return InsertBefore(list, u, x);
    }
    return InsertBefore(list, nullptr, x);
}

static void SetState(irv7n_Oper_r* o, unsigned state)
{
    cgv7nopt_GetOperSchedAttr(o)->state = (uint8_t)state;
}

static bool IsCLP(unsigned n)
{
    return n == IRV7N_OP_CLPAND || n == IRV7N_OP_CLPLAND;
}

// The operation a conjunction feeds through a predicate, or null.
static irv7n_Oper_r* PredicateUser(irv7n_Oper_r* o)
{
    void* e = graph_GetNodeFirstEdgeInSpace(o, GRAPH_DIR_SUCC, 0);
    if (e == nullptr || cda_GetDepClass(e) != CDA_DEP_FLOW ||
        cda_GetDepResource(e) != CDA_RES_PREDCT)
        return nullptr;
    return cda_GetDepDest(e);
}

static void PairConjunctions(list_Unit_r* ready)
{
    for (list_Unit_r* ua = list_First(ready); ua != nullptr; ua = ua->next) {
        irv7n_Oper_r* a = UnitOper(ua);
        if (!IsCLP(irv7n_GetOperName(a))) continue;
        irv7n_Oper_r* user = PredicateUser(a);
        int key = cgv7nopt_GetOperSchedPrior(a);
        for (list_Unit_r* ub = ua->next; ub != nullptr && user != nullptr; ub = ub->next) {
            irv7n_Oper_r* b = UnitOper(ub);
            if (!IsCLP(irv7n_GetOperName(b)) || cgv7nopt_GetOperSchedPrior(b) != key ||
                PredicateUser(b) != user)
                continue;
            list_RemoveDir(ua, 0);
            list_RemoveDir(ub, 0);
            list_Unit_r* at = list_First(ready);
            while (at != nullptr && cgv7nopt_GetOperSchedPrior(UnitOper(at)) < key)
                at = at->next;
            InsertBefore(ready, at, a);
            InsertBefore(ready, at, b);
            return;
        }
        return; // only the first conjunction that has a partner is paired
    }
}

int cgv7nopt_UpdateReady(list_Unit_r* ready, list_Unit_r* wait, irv7n_Oper_r* p, void* node, int t,
                         int marker, int forced)
{
    int grew = 0;
    for (void* e = irv7nopt_GetOperFirstCFSucc(p); e != nullptr; e = irv7nopt_GetOperNextCFSucc(e)) {
        if (marker != CGV7NOPT_NO_MARKER && graph_IsEdgeMarked(e, (unsigned)marker)) continue;
        irv7n_Oper_r* q = cda_GetDepDest(e);
        cgv7nopt_OperSchedAttr_t* s = cgv7nopt_GetOperSchedAttr(q);
        if (s->state >= CGV7NOPT_STATE_WAITING) continue;
        if (!cgv7nopt_CheckPredsScheduled(q, node, marker)) continue;
        bool due = s->time <= t + 1 ||
                   (irv7n_GetOperName(q) == IRV7N_OP_END && irv7n_GetOperName(p) == IRV7N_OP_BAP);
        if (!due && forced) s->time--;
        if (due || forced) {
            cgv7nopt_Add2List(ready, q);
            s->state = CGV7NOPT_STATE_READY;
            grew = 1;
        } else {
            cgv7nopt_Add2List(wait, q);
            s->state = CGV7NOPT_STATE_WAITING;
        }
    }
    return grew;
}

void cgv7nopt_UpdateLists(list_Unit_r* ready, list_Unit_r* wait, int t)
{
    bool moved = false;
    for (list_Unit_r* u = list_First(wait); u != nullptr;) {
        irv7n_Oper_r* o = UnitOper(u);
        if (cgv7nopt_GetOperSchedAttr(o)->time > t + 1) {
            u = u->next;
            continue;
        }
        u = list_RemoveDir(u, 0);
        cgv7nopt_Add2List(ready, o);
        SetState(o, CGV7NOPT_STATE_READY);
        moved = true;
    }
    if (moved) PairConjunctions(ready);
}

void cgv7nopt_MoveOpersFromListReadyToListWait(int t)
{
    for (list_Unit_r* u = list_First(cgv7nopt_HeadReady); u != nullptr;) {
        irv7n_Oper_r* o = UnitOper(u);
        cgv7nopt_GetOperSchedAttr(o)->time = 2 * t + 2;
        cgv7nopt_Add2List(cgv7nopt_HeadWait, o);
        SetState(o, CGV7NOPT_STATE_WAITING);
        u = list_RemoveDir(u, 0);
    }
}
