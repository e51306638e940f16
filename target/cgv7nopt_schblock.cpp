// The block list scheduler: one extended scheduling block, cycle by cycle, into wide
// instructions of at most two machine operations.
#define VYQ_FRIMO32_PER_BUILD // the rules go by operation names, which frimo numbers differently
#include "target/cgv7nopt_schblock.h"

#include <algorithm>

#include "cfg/cfg_graph.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_srcpos.h"
#include "irv7n/irv7nopt_spaces.h"
#include "support/graph.h"
#include "support/hash.h"
#include "support/ice.h"
#include "support/koi8.h"
#include "support/list.h"
#include "support/scr.h"
#include "support/ui_message.h"
#include "target/cda_delay.h"
#include "target/cda_edges.h"
#include "target/cgv7nopt_init.h"
#include "target/cgv7nopt_pending41.h"
#include "target/cgv7nopt_sch.h"
#include "target/cgv7nopt_schoper.h"
#include "target/cgv7nopt_schqueue.h"
#include "target/cgv7nopt_wi.h"
#include "target/mdes_opers.h"
#include "wuq/wuq_module.h"

int cgv7nopt_ESBOpersNum = 0;
int cgv7nopt_DepCheckEnableFlag = 0;
int cgv7nopt_IsCompactNum = 0;
char cgv7nopt_RejectionCode[3] = "--";

// The node flag of an array-prefetch node.
static constexpr uint32_t kNodeArrayPrefetch = 0x10000;
// Cycles without a placement after which a block is given up.
static constexpr int kMaxStall = 1000;

static bool IsBlockStart(unsigned n)
{
    return n == IRV7N_OP_ENTER || n == IRV7N_OP_BEGPROC;
}
static bool IsBlockEnd(unsigned n)
{
    return n == IRV7N_OP_END || n == IRV7N_OP_STOP;
}
static bool IsTransfer(unsigned n)
{
    return irv7n_IsOperNameIn(n, IRV7N_OP_BRANCH, IRV7N_OP_LEAF_RETURN);
}

// Operations that take an issue slot: block starts and ends and pseudo operations take none.
static bool IsMachineOper(unsigned n)
{
    return !IsBlockStart(n) && !IsBlockEnd(n) && !irv7n_IsOperNamePseudo((irv7n_OperName_t)n) &&
           mdes_IsOperSupported(n);
}

static void ResetRecords(irv7n_Oper_r* o)
{
    cgv7nopt_OperAttr_t* a = cgv7nopt_GetOperAttr(o);
    if (a == nullptr) a = cgv7nopt_NewOperAttr(o);
    *a = {};
    a->weight = 1.0;
    cgv7nopt_OperSchedAttr_t* s = cgv7nopt_GetOperSchedAttr(o);
    if (s == nullptr)
        s = (cgv7nopt_OperSchedAttr_t*)irv7n_NewOperTempAttrEntry(o, cgv7nopt_OperShedAttr);
    *s = {};
    s->unit = CGV7NOPT_NO_UNIT;
    cgv7nopt_InitOperOpndsSchedAttr(o);
}

static int PredEdges(irv7n_Oper_r* o, int marker)
{
    int n = 0;
    for (void* e = irv7nopt_GetOperFirstCFPred(o); e != nullptr; e = irv7nopt_GetOperNextCFPred(e))
        n += marker == CGV7NOPT_NO_MARKER || !graph_IsEdgeMarked(e, (unsigned)marker);
    return n;
}

int cgv7nopt_DepDelayClust(void* edge, unsigned variant)
{
    return (int)cda_CalcDepDelayClust(edge, variant);
}

void cgv7nopt_MarkOpersTimesFast(irv7n_Oper_r* s, irv7n_Oper_r* e, int marker)
{
    cda_MarkOpersTimesFastInternal(s, e, marker, 0, cgv7nopt_DepDelayClust);
    // VYQ_PENDING("cgv7nopt_MarkOpersTimesFast"): optional, the spreading of independent chains
    // over a resource-bound block keeps the dependence times as they are.
}

static void NewCycleWI(void* node, int t, cgv7nopt_WI_t** first)
{
    cgv7nopt_WI_t* wi = cgv7nopt_NewWI(t);
    if (cgv7nopt_CurWIRef == nullptr) {
        unsigned created = 0;
        hash_SetEntryVal(hash_AddRef(cgv7nopt_SchedESBTable, node, &created), wi);
        list_InsRefDir(cgv7nopt_SchedESBList, 0, wi);
        *first = wi;
    } else {
        cgv7nopt_InsertWIAfter(cgv7nopt_CurWIRef, wi);
    }
    cgv7nopt_CurWIRef = wi;
}

static void FreeLists()
{
    list_DeleteDir(cgv7nopt_HeadReady, 0);
    list_DeleteDir(cgv7nopt_HeadWait, 0);
    cgv7nopt_HeadReady = nullptr;
    cgv7nopt_HeadWait = nullptr;
}

// The block cannot be scheduled: a delayed user error at the first ready operation (the block's
// start when none is ready); the caller frees the lists and goes on with the next block.
static void ReportUnschedulable(irv7n_Oper_r* start)
{
    list_Unit_r* u = list_First(cgv7nopt_HeadReady);
    const irv7n_Oper_r* at = u != nullptr ? (const irv7n_Oper_r*)list_GetRef(u) : start;
    void* proc = irv7n_GetIRRec(irv7n_GetEntryIR(start))->proc;
    const char* name = proc != nullptr ? wuq_GetProcNameString(proc) : "";
    irv7n_UserErrorNoExitBySrcSeq(
        at->srcSeq,
        ui_Text("cannot schedule the code and allocate registers for function %s",
                "не удается спланировать код и распределить регистры для функции %s"_koi8),
        name);
}

static bool Refused(irv7n_Oper_r* x, unsigned n, list_Unit_r* u, bool asm_seen)
{
    cgv7nopt_WI_t* wi = cgv7nopt_CurWIRef;
    if (!irv7n_IsOperNamePseudo((irv7n_OperName_t)n) && !cgv7nopt_IsOperSchedAllowedByUnit(x, wi))
        return true;
    if (cgv7nopt_IsFinalSched()) {
        if (cgv7nopt_IsOperToPostponeByTypeForCurWI(x, wi)) return true;
        if (u->next != nullptr && cgv7nopt_CheckDUPreds && !cgv7nopt_IsBackDelayCorrect(x))
            return true;
    }
    if (irv7n_IsOperNameIn(n, IRV7N_OP_FCMPs, IRV7N_OP_FCMPODd) && cgv7nopt_IsWIContainsCT(wi))
        return true;
    bool factor = IsBlockStart(n) || IsBlockEnd(n);
    if (n == IRV7N_OP_ASM_GNU && cgv7nopt_IsWIContainsOperWhichIsNotFactorOper(wi)) return true;
    if (!factor && cgv7nopt_IsWIContainsOperName(wi, IRV7N_OP_ASM_GNU)) return true;
    if (asm_seen && !IsBlockEnd(n)) return true;
    return !cgv7nopt_PrepareOperArgs(x) || !cgv7nopt_SchedOper(x, x->block);
}

unsigned cgv7nopt_ScheduleESB(irv7n_Oper_r* start, irv7n_Oper_r** cursor, int marker, unsigned t0)
{
    int noSchedule = (int)scr_GetBoolOptionWithDefault("no_schedule", 0);
    cgv7nopt_DepCheckEnableFlag = 1;
    cgv7nopt_HeadReady = list_New(cgv7nopt_ListsPool);
    cgv7nopt_HeadWait = list_New(cgv7nopt_ListsPool);
    void* node = start->block;

    ResetRecords(start);
    int count = 0, number = 0;
    if (!cgv7nopt_IsCompactNum) graph_SetNodeNumber(start, GRAPH_NUM_COMPACT, number++);
    irv7n_Oper_r* end = start;
    for (irv7n_Oper_r* o = start->next; o != nullptr; o = o->next) {
        count++;
        if (!cgv7nopt_IsCompactNum) graph_SetNodeNumber(o, GRAPH_NUM_COMPACT, number++);
        ResetRecords(o);
        cgv7nopt_GetOperSchedAttr(o)->pending = noSchedule ? 0 : PredEdges(o, marker);
        end = o;
        if (IsBlockEnd(irv7n_GetOperName(o))) break;
    }
    cgv7nopt_ESBOpersNum = count - 1;
    if (cursor != nullptr) *cursor = end;
    cgv7nopt_MarkOpersTimesFast(start, end, marker);

    int t = (int)t0;
    cgv7nopt_LateTimeDelay = 0;
    cgv7nopt_CurEnterSchedTime = cgv7nopt_CurESBTime = t;
    cgv7nopt_CurWIRef = nullptr;
    cfg_GetNodeRec(node)->flags |= CGV7NOPT_NODE_SCHEDULED;
    cgv7nopt_Add2List(cgv7nopt_HeadReady, start);
    cgv7nopt_GetOperSchedAttr(start)->state = CGV7NOPT_STATE_READY;
    cgv7nopt_RejectionCode[0] = cgv7nopt_RejectionCode[1] = '-';

    cgv7nopt_WI_t* first = nullptr;
    int stall = 0;
    bool prefetch = (cfg_GetNodeRec(node)->flags & kNodeArrayPrefetch) != 0;
    for (;;) {
        if (noSchedule) {
            // One operation a cycle, in program order, whatever the dependences allow.
            if (first != nullptr) t++;
            NewCycleWI(node, t, &first);
            list_Unit_r* u = list_First(cgv7nopt_HeadReady);
            if (u == nullptr) break;
            irv7n_Oper_r* x = (irv7n_Oper_r*)list_GetRef(u);
            list_RemoveDir(u, 0);
            cgv7nopt_SchedOper(x, node);
            cgv7nopt_InsertOperRef2WI(cgv7nopt_CurWIRef, x);
            cgv7nopt_GetOperSchedAttr(x)->state = CGV7NOPT_STATE_SCHEDULED;
            cgv7nopt_GetOperSchedAttr(x)->time = 2 * t;
            if (x == end) {
                t++;
                break;
            }
            cgv7nopt_Add2List(cgv7nopt_HeadReady, x->next);
            cgv7nopt_GetOperSchedAttr(x->next)->state = CGV7NOPT_STATE_READY;
            continue;
        }
        NewCycleWI(node, t, &first);
        int placed = 0;
        bool asmSeen = false, something = false;
        for (list_Unit_r* u = list_First(cgv7nopt_HeadReady); u != nullptr;) {
            irv7n_Oper_r* x = (irv7n_Oper_r*)list_GetRef(u);
            unsigned n = irv7n_GetOperName(x);
            int ready = (x->lateTime >> 1) + cgv7nopt_CurEnterSchedTime;
            bool forced = prefetch && !IsBlockStart(n) && !IsBlockEnd(n) && n != IRV7N_OP_FAPB;
            if (!forced && Refused(x, n, u, asmSeen)) {
                if (t > ready) cgv7nopt_LateTimeDelay = std::max(cgv7nopt_LateTimeDelay, t - ready);
                u = u->next;
                continue;
            }
            int c = t = cgv7nopt_CurESBTime = cgv7nopt_CurWIRef->cycle;
            if (n == IRV7N_OP_ASM_GNU) asmSeen = true;
            if (!forced) cgv7nopt_InsertOperRef2WI(cgv7nopt_CurWIRef, x);
            cgv7nopt_GetOperSchedAttr(x)->state = CGV7NOPT_STATE_SCHEDULED;
            cgv7nopt_GetOperSchedAttr(x)->time = 2 * c;
            if (IsTransfer(n) || n == IRV7N_OP_END) cgv7nopt_FindOperForDelaySlot(node);
            if (t > ready) cgv7nopt_LateTimeDelay = std::max(cgv7nopt_LateTimeDelay, t - ready);
            list_Unit_r* next = u->next;
            list_RemoveDir(u, 0);
            bool changed = cgv7nopt_UpdateReady(cgv7nopt_HeadReady, cgv7nopt_HeadWait, x, node, 2 * t,
                                                marker, forced) != 0;
            something = true;
            if (IsMachineOper(n)) placed++;
            if (placed == 2 && x != cgv7nopt_DelaySlotOp) {
                cgv7nopt_MoveOpersFromListReadyToListWait(t);
                break;
            }
            u = changed ? list_First(cgv7nopt_HeadReady) : next;
        }
        t++;
        cgv7nopt_CurESBTime = t;
        stall = something ? 0 : stall + 1;
        if (stall > kMaxStall) {
            ReportUnschedulable(start);
            break;
        }
        cgv7nopt_UpdateLists(cgv7nopt_HeadReady, cgv7nopt_HeadWait, 2 * t);
        if (list_First(cgv7nopt_HeadReady) == nullptr && list_First(cgv7nopt_HeadWait) == nullptr) {
            // Empty lists with an operation still unplaced would drop its code without a word.
            for (irv7n_Oper_r* o = start;; o = o->next) {
                VYQ_CHECK(cgv7nopt_GetOperSchedAttr(o)->state == CGV7NOPT_STATE_SCHEDULED,
                          "block operation left unscheduled");
                if (o == end) break;
            }
            break;
        }
    }
    FreeLists();
    return (unsigned)t;
}

void cgv7nopt_SchedESB(irv7n_Oper_r* start, void*, int marker, unsigned t, int create)
{
    irv7n_Oper_r* last = start;
    if (create) {
        for (irv7n_Oper_r* o = start; o != nullptr; o = o->next) {
            if (cgv7nopt_GetOperSchedAttr(o) == nullptr) {
                auto* s = (cgv7nopt_OperSchedAttr_t*)irv7n_NewOperTempAttrEntry(o, cgv7nopt_OperShedAttr);
                *s = {};
            }
            if (cgv7nopt_GetOperAttr(o) == nullptr) cgv7nopt_NewOperAttr(o);
            last = o;
            if (o != start && IsBlockEnd(irv7n_GetOperName(o))) break;
        }
    }
    irv7n_Oper_r* cursor = nullptr;
    cgv7nopt_ScheduleESB(start, &cursor, marker, t);
    cgv7nopt_GetOperAttr(last)->cycle = 0;
    auto* wi = (cgv7nopt_WI_t*)hash_GetEntryVal(hash_FindRef(cgv7nopt_SchedESBTable, start->block));
    while (wi->next != nullptr)
        wi = wi->next;
    for (int k = 0; wi != nullptr && k < 30000; wi = wi->prev, k++)
        for (list_Unit_r* u = list_First(wi->opers); u != nullptr; u = u->next) {
            cgv7nopt_OperAttr_t* a = cgv7nopt_GetOperAttr((irv7n_Oper_r*)list_GetRef(u));
            a->wi = wi;
            a->cycle = wi->cycle;
        }
}
