// The code generator's per-procedure scheduling data: the two per-operation records every
// scheduler and the allocator read, their attribute slots and pool, and the final-schedule flag.
#define VYQ_FRIMO32_PER_BUILD // the operation name indexes the machine description
#include "target/cgv7nopt_sch.h"

#include <cstring>

#include "cfg/cfg_graph.h"
#include "irv7n/irv7n_opername.h"
#include "support/graph.h"
#include "support/hash.h"
#include "support/list.h"
#include "target/cda_delay.h"
#include "target/cgv7nopt_init.h"
#include "target/cgv7nopt_phases.h"
#include "target/cgv7nopt_schblock.h"
#include "target/cgv7nopt_schoper.h"
#include "support/state_register.h"
#include "target/cgv7nopt_wi.h"
#include "wuq/wuq_module.h"
#include "support/ice.h"
#include "support/mem_manager.h"
#include "target/mdes_opers.h"

irv7n_OperTempAttr_t cgv7nopt_SchedTempAttr = CGV7NOPT_NO_SLOT;
irv7n_OperTempAttr_t cgv7nopt_OperShedAttr = CGV7NOPT_NO_SLOT;
mem_Pool_r* cgv7nopt_SchedAttrPool = nullptr;
mem_Pool_r* cgv7nopt_TablesPool = nullptr;
mem_Pool_r* cgv7nopt_ListsPool = nullptr;
hash_Table_r* cgv7nopt_SchedESBTable = nullptr;
list_Unit_r* cgv7nopt_SchedESBList = nullptr;
hash_Table_r* cgv7nopt_RecurOpersRefsTable = nullptr;
hash_Table_r* cgv7nopt_DUDelayTable = nullptr;
hash_Table_r* cgv7nopt_BRegDelayTable = nullptr;
cgv7nopt_WI_t* cgv7nopt_CurWIRef = nullptr;
void* cgv7nopt_IR = nullptr;
int cgv7nopt_CheckDUPreds = 0;
int cgv7nopt_CheckHWBugs = 0;

static int isFinalSched = 0;

void cgv7nopt_SetFinalSched(int on)
{
    isFinalSched = on;
}

int cgv7nopt_IsFinalSched()
{
    return isFinalSched;
}

cgv7nopt_OperAttr_t* cgv7nopt_GetOperAttr(const irv7n_Oper_r* oper)
{
    if (cgv7nopt_SchedTempAttr == CGV7NOPT_NO_SLOT) return nullptr;
    return (cgv7nopt_OperAttr_t*)irv7n_GetOperTempAttrEntry(oper, cgv7nopt_SchedTempAttr);
}

cgv7nopt_OperSchedAttr_t* cgv7nopt_GetOperSchedAttr(const irv7n_Oper_r* oper)
{
    if (cgv7nopt_OperShedAttr == CGV7NOPT_NO_SLOT) return nullptr;
    return (cgv7nopt_OperSchedAttr_t*)irv7n_GetOperTempAttrEntry(oper, cgv7nopt_OperShedAttr);
}

cgv7nopt_OperAttr_t* cgv7nopt_NewOperAttr(irv7n_Oper_r* oper)
{
    VYQ_CHECK(cgv7nopt_SchedTempAttr != CGV7NOPT_NO_SLOT, "no scheduling attribute slot");
    cgv7nopt_OperAttr_t* a = (cgv7nopt_OperAttr_t*)mem_NewEntry(cgv7nopt_SchedAttrPool);
    std::memset((void*)a, 0, sizeof *a);
    oper->tempAttrEntries[cgv7nopt_SchedTempAttr] = a;
    return a;
}

// Register kinds 1, 2, 10 and 11: the virtual registers the allocator assigns.
static int VirtRegNum(const irv7n_Operand_r* a)
{
    if (a == nullptr) return 0;
    unsigned t = irv7n_GetOperandType(a);
    bool virt = t == IRV7N_OPND_VIRT_INT || t == IRV7N_OPND_VIRT_FLOAT ||
                t == IRV7N_OPND_LOOP_GEN || t == IRV7N_OPND_PRED2;
    return virt ? a->value.reg.regNum : 0;
}

void cgv7nopt_InitOperOpndsSchedAttr(irv7n_Oper_r* oper)
{
    cgv7nopt_OperAttr_t* attr = cgv7nopt_GetOperAttr(oper);
    VYQ_CHECK(attr != nullptr, "operation without scheduling record");
    // Only the first three arguments have room; the rest stay unrecorded rather than spill
    // into the neighbouring fields.
    int i = 0;
    for (const irv7n_Operand_r* a = oper->argsList; a != nullptr && i < 3; a = a->next, i++)
        attr->argreg[i] = VirtRegNum(a);
    const mdes_OperOperandsDescr_r* d = mdes_GetOperNameOperandsDescr(irv7n_GetOperName(oper));
    if (d != nullptr && d->hasResult) attr->resreg = VirtRegNum(oper->resultsList);
    int pos = irv7n_GetOperPredctPos(oper);
    const irv7n_Operand_r* p = oper->argsList;
    for (int k = 0; pos >= 0 && p != nullptr && k < pos; k++)
        p = p->next;
    if (pos >= 0) attr->predreg = VirtRegNum(p);
}

void cgv7nopt_CreateOperSchedAttr(irv7n_Oper_r* oper)
{
    VYQ_CHECK(cgv7nopt_GetOperAttr(oper) == nullptr, "operation has a scheduling record");
    cgv7nopt_OperAttr_t* a = cgv7nopt_NewOperAttr(oper);
    auto* s = (cgv7nopt_OperSchedAttr_t*)irv7n_NewOperTempAttrEntry(oper, cgv7nopt_OperShedAttr);
    std::memset((void*)s, 0, sizeof *s);
    s->unit = CGV7NOPT_NO_UNIT;
    a->weight = 1.0;
    cgv7nopt_InitOperOpndsSchedAttr(oper);
}

void cgv7nopt_SetOperShedAttrNull(irv7n_Oper_r* oper)
{
    std::memset((void*)cgv7nopt_GetOperSchedAttr(oper), 0, sizeof(cgv7nopt_OperSchedAttr_t));
}

static void* ProcCfg(void* ir)
{
    void* proc = irv7n_GetIRRec(ir)->proc;
    return proc != nullptr ? ((wuq_Proc_r*)proc)->cfg : nullptr;
}

static hash_Table_r* NewRefTable()
{
    return hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_PTR, cgv7nopt_TablesPool);
}

static void NewTablesAndListsPools()
{
    if (cgv7nopt_TablesPool == nullptr) cgv7nopt_TablesPool = hash_NewTablePool(nullptr);
    if (cgv7nopt_ListsPool == nullptr) cgv7nopt_ListsPool = list_NewPool(0);
}

int cgv7nopt_InitScheduling(void* ir)
{
    cgv7nopt_SchedAttrPool = mem_NewPoolFixed(sizeof(cgv7nopt_OperAttr_t), 128);
    // Cleared, so that an operation outside every node never shows a stale record.
    cgv7nopt_SchedTempAttr = irv7n_AllocOperTempAttr(ir, true);
    if (void* cfg = ProcCfg(ir))
        for (void* node = graph_GetFirstNode(cfg); node != nullptr; node = graph_GetNextNode(node)) {
            irv7n_Oper_r* last = (irv7n_Oper_r*)cfg_GetNodeLastOper(node);
            for (auto* o = (irv7n_Oper_r*)cfg_GetNodeFirstOper(node); o != nullptr; o = o->next) {
                cgv7nopt_NewOperAttr(o);
                if (o == last) break;
            }
        }
    cgv7nopt_InitWIs();
    NewTablesAndListsPools();
    cgv7nopt_SchedESBTable = NewRefTable();
    cgv7nopt_RecurOpersRefsTable = NewRefTable();
    cgv7nopt_SchedESBList = list_New(cgv7nopt_ListsPool);
    cgv7nopt_DUDelayTable = NewRefTable();
    cgv7nopt_BRegDelayTable = NewRefTable();
    cgv7nopt_CheckDUPreds = 1;
    cgv7nopt_CheckHWBugs = 1;
    return 1;
}

void cgv7nopt_DeleteSchedulingTemps()
{
    if (cgv7nopt_DUDelayTable != nullptr) hash_DeleteTable(cgv7nopt_DUDelayTable);
    cgv7nopt_DUDelayTable = nullptr;
    cgv7nopt_CheckDUPreds = 0;
}

static void DeleteTable(hash_Table_r** table)
{
    if (*table != nullptr) hash_DeleteTable(*table);
    *table = nullptr;
}

// What both releases share: the block list, the tables, both pools and all wide instructions.
static void DeleteListsTablesAndWIs()
{
    if (cgv7nopt_SchedESBList != nullptr) list_DeleteDir(cgv7nopt_SchedESBList, 0);
    cgv7nopt_SchedESBList = nullptr;
    DeleteTable(&cgv7nopt_SchedESBTable);
    DeleteTable(&cgv7nopt_RecurOpersRefsTable);
    DeleteTable(&cgv7nopt_BRegDelayTable);
    if (cgv7nopt_TablesPool != nullptr) hash_DeleteTablePool(cgv7nopt_TablesPool);
    if (cgv7nopt_ListsPool != nullptr) list_DeletePool(cgv7nopt_ListsPool);
    cgv7nopt_TablesPool = nullptr;
    cgv7nopt_ListsPool = nullptr;
    cgv7nopt_DeleteAllWIs();
}

static void ReleaseAttrSlotAndPool(void* ir)
{
    if (cgv7nopt_SchedTempAttr != CGV7NOPT_NO_SLOT) irv7n_FreeOperTempAttr(ir, cgv7nopt_SchedTempAttr);
    cgv7nopt_SchedTempAttr = CGV7NOPT_NO_SLOT;
    if (cgv7nopt_SchedAttrPool != nullptr) mem_DeletePool(cgv7nopt_SchedAttrPool);
    cgv7nopt_SchedAttrPool = nullptr;
}

void cgv7nopt_DoneScheduling(void* ir)
{
    cgv7nopt_CheckDUPreds = 0;
    DeleteTable(&cgv7nopt_DUDelayTable);
    DeleteListsTablesAndWIs();
    ReleaseAttrSlotAndPool(ir);
}

void cgv7nopt_InitSchedProcData(void* ir)
{
    cgv7nopt_IR = ir;
    cgv7nopt_InitData(ir);
    cgv7nopt_SchedTempAttr = irv7n_AllocOperTempAttr(ir, true);
    cgv7nopt_SchedAttrPool = mem_NewPoolFixed(sizeof(cgv7nopt_OperAttr_t), 32);
    cgv7nopt_InitWIs();
    NewTablesAndListsPools();
    cgv7nopt_SchedESBTable = NewRefTable();
    if (void* cfg = ProcCfg(ir))
        for (void* node = graph_GetFirstNode(cfg); node != nullptr; node = graph_GetNextNode(node))
            cfg_GetNodeRec(node)->flags &= ~CGV7NOPT_NODE_SCHEDULED;
    cgv7nopt_SchedESBList = list_New(cgv7nopt_ListsPool);
}

void cgv7nopt_FreeSchedProcData()
{
    ReleaseAttrSlotAndPool(cgv7nopt_IR);
    if (cgv7nopt_SchedESBTable != nullptr)
        for (hash_Entry_r* e = cgv7nopt_SchedESBTable->first; e != nullptr; e = e->next)
            cfg_GetNodeRec(hash_GetEntryRef(e))->flags &= ~CGV7NOPT_NODE_SCHEDULED;
    DeleteListsTablesAndWIs();
    cgv7nopt_FreeData();
    cgv7nopt_CurWIRef = nullptr;
}

static bool IsBlockStartOper(const irv7n_Oper_r* o)
{
    unsigned n = irv7n_GetOperName(o);
    return n == IRV7N_OP_ENTER || n == IRV7N_OP_BEGPROC;
}

// The procedure state flag set when the phase has run.
static constexpr int kProcScheduled = 61;

void cgv7nopt_ScheduleESB4IR(void* ir)
{
    auto* proc = (wuq_Proc_r*)irv7n_GetIRRec(ir)->proc;
    void* cfg = proc->cfg;
    // VYQ_PENDING("cgv7nopt_ScheduleESB4IR"): the program-order fixing of huge nodes and of
    // "sc_no_instructions_shuffle" is optional (such nodes are scheduled freely); allocation with
    // scheduling, the loop-dependence space and the predicate clean-up of delay slots wait for
    // their own work.
    list_DeleteDir(list_First(cgv7nopt_SchedESBList), 0);
    cgv7nopt_IsLastFinalSched = 1;
    for (void* node = graph_GetFirstNode(cfg); node != nullptr; node = graph_GetNextNode(node))
        cda_MarkOpersTimesFastInternal((irv7n_Oper_r*)cfg_GetNodeFirstOper(node),
                                       (irv7n_Oper_r*)cfg_GetNodeLastOper(node), CGV7NOPT_NO_MARKER,
                                       1, cgv7nopt_DepDelayClust);
    unsigned t = 0;
    for (irv7n_Oper_r* o = irv7n_GetIRRec(ir)->firstOper; o != nullptr;) {
        if (!IsBlockStartOper(o)) {
            o = o->next;
            continue;
        }
        void* node = o->block;
        irv7n_Oper_r* cursor = o;
        if (cgv7nopt_IsNodeScheduled(node)) {
            // Scheduled by another phase: keep its schedule and count its cycles.
            auto* first = (cgv7nopt_WI_t*)hash_GetEntryVal(hash_FindRef(cgv7nopt_SchedESBTable, node));
            list_InsRefDir(cgv7nopt_SchedESBList, 0, first);
            cgv7nopt_WI_t* last = first;
            while (last->next != nullptr)
                last = last->next;
            t += (unsigned)(last->cycle - first->cycle);
            cursor = (irv7n_Oper_r*)cfg_GetNodeLastOper(node);
        } else {
            t = cgv7nopt_ScheduleESB(o, &cursor, CGV7NOPT_NO_MARKER, t);
        }
        o = cursor->next;
    }
    cgv7nopt_IsLastFinalSched = 0;
    state_SetStateValue(proc->states, kProcScheduled, 1);
}
