// Construction of the dependence graph of irv7n operations: the construction context with its
// resource lists, the drivers for a procedure, a node or a run, the edge gate and deletion.
#define VYQ_FRIMO32_PER_BUILD // the window operations of the control chain differ in frimo
#include "target/cda_constr.h"

#include "cfg/cfg_corrector.h"
#include "cfg/cfg_graph.h"
#include "irv7n/irv7n_layout.h"
#include "irv7n/irv7n_operiter.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_tempattr.h"
#include "irv7n/irv7nopt_makers.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/irv7nopt_spaces.h"
#include "support/graph.h"
#include "support/ice.h"
#include "support/state_register.h"
#include "target/cda_maint.h"
#include "target/cda_opertests.h"
#include "target/cda_rules.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_procflags.h"

enum : int {
    CDA_STATE_DEP_GRAPH = 13,
    CDA_STATE_PRED_PATHS = 17,
    CDA_STATE_GSH_RUNNING = 76,
};

unsigned cda_IsScrSequentialSemanticsOptionsSet = 0;
static unsigned cda_IsScrSequentialSemanticsOptionsSetOld = 0;

static unsigned char* ProcStates(void* proc)
{
    return wuq_AsProc(proc)->states;
}

int cda_GetOperCompactNum(const irv7n_Oper_r* op)
{
    return graph_GetNodeNumber(op, GRAPH_NUM_COMPACT);
}

void cda_SetOperCompactNum(irv7n_Oper_r* op, int n)
{
    graph_SetNodeNumber(op, GRAPH_NUM_COMPACT, n);
}

static void CreateDepSpace(void* ir)
{
    if (graph_GetGraphRec(ir)->edge_pools[0] == nullptr)
        irv7nopt_CreateCFDepSpace(ir, sizeof(cda_Dep_r));
}

// ---- Context
// -------------------------------------------------------------------------------------
void* cda_InitProcDepGraphConstr(void* proc, cda_DepConstr_t* c)
{
    *c = cda_DepConstr_t{};
    state_SetStateValue(ProcStates(proc), CDA_STATE_DEP_GRAPH, 1);
    void* ir = wuq_AsProc(proc)->irv7n;
    CreateDepSpace(ir);
    c->proc = proc;
    c->ir = ir;
    cda_IsScrSequentialSemanticsOptionsSet = wuq_IsProcToBeOptimized(proc) ? 0 : 1;
    cda_IsScrSequentialSemanticsOptionsSetOld = cda_IsScrSequentialSemanticsOptionsSet;
    c->tablePool = hash_NewTablePool(ir);
    c->entryPool = hash_NewEntryPool(HASH_KEY_INT64, 0, 32);
    // The global scheduler switches such a context to region mode, whose runs keep lists of
    // their own.
    if (state_GetStateValue(ProcStates(proc), CDA_STATE_GSH_RUNNING) == 0) {
        c->lists = hash_NewTableInPool(HASH_KEY_INT64, 0, HASH_VAL_PTR, c->tablePool, c->entryPool);
        c->listElemPool = mem_NewPoolFixed(sizeof(cda_ListElem_r), 32);
    }
    c->addToLists = 1;
    void* cfg = wuq_AsProc(proc)->cfg;
    c->graphData = cfg;
    c->attrSlot = (uint32_t)irv7n_AllocOperTempAttr(ir, false);
    c->marker = graph_NewMarker(ir);
    if (cfg != nullptr) {
        cfg_SetTransformCorrector(cfg, CFG_TRANSFORM_MAKE_BRANCH_DG, cda_MakeDepControlCorr);
        cfg_SetTransformCorrector(cfg, CFG_TRANSFORM_DELETE_OPER_DEPS, cda_CorrectOperDepsBeforeRm);
        cfg_SetTransformCorrector(cfg, CFG_TRANSFORM_DELETE_OPER_DG,
                                  cda_CorrectOperDepsBeforeRmSimple);
    }
    // VYQ_PENDING("pca_InitBDDInfoForProc"): no predicate paths exist, so no BDD is made.
    return proc;
}

cda_DepConstr_t* cda_CloseProcDepGraphConstr(cda_DepConstr_t* c)
{
    if (c->lists != nullptr) hash_DeleteTable(c->lists);
    if (c->listElemPool != nullptr) mem_DeletePool(c->listElemPool);
    if (c->controlPairs != nullptr) hash_DeleteTable(c->controlPairs);
    if (c->pairPool != nullptr) mem_DeletePool(c->pairPool);
    c->lists = c->controlPairs = nullptr;
    c->listElemPool = c->pairPool = nullptr;
    hash_DeleteTablePool(c->tablePool);
    mem_DeletePool(c->entryPool);
    c->tablePool = c->entryPool = nullptr;
    irv7n_FreeOperTempAttr(c->ir, (irv7n_OperTempAttr_t)c->attrSlot);
    graph_FreeMarker(c->ir, c->marker);
    cda_IsScrSequentialSemanticsOptionsSet = cda_IsScrSequentialSemanticsOptionsSetOld;
    return c;
}

void* cda_InitNodeDepConstr(void* node, cda_DepConstr_t* c)
{
    // VYQ_PENDING("cda speculative test loads"): the options that turn test loads into plain
    // volatile loads while a node is built are not read yet; the loads keep their names.
    // VYQ_PENDING("lda loop nests"): no loop has dependence-analysis results, so none is nested.
    c->loopNest = 0;
    c->node = node;
    c->runHead = (irv7n_Oper_r*)cfg_GetNodeFirstOper(node);
    c->compactNum = 0;
    VYQ_CHECK(c->regnTable == nullptr, "cda region mode is not built");
    VYQ_CHECK(c->lists != nullptr, "cda node without resource lists");
    hash_ClearTable(c->lists);
    mem_ClearPool(c->listElemPool);
    if (c->controlPairs != nullptr) hash_DeleteTable(c->controlPairs);
    if (c->pairPool != nullptr) mem_DeletePool(c->pairPool);
    c->pairPool = hash_NewEntryPool(HASH_KEY_INT_ARRAY, 2, 32);
    c->controlPairs =
        hash_NewTableInPool(HASH_KEY_INT_ARRAY, 2, HASH_VAL_NONE, c->tablePool, c->pairPool);
    return node;
}

void cda_ClearDepConstrInfo(irv7n_Oper_r*, irv7n_Oper_r*, cda_DepConstr_t* c)
{
    if (c->controlPairs != nullptr) hash_DeleteTable(c->controlPairs);
    if (c->pairPool != nullptr) mem_DeletePool(c->pairPool);
    c->controlPairs = nullptr;
    c->pairPool = nullptr;
}

// ---- Resource lists
// -------------------------------------------------------------------------------
void cda_AddOperToResourceList(irv7n_Oper_r* op, int64_t key, cda_DepConstr_t* c)
{
    if (c->addToLists == 0) return;
    unsigned created;
    hash_Entry_r* e = hash_AddInt64(c->lists, key, &created);
    cda_ListElem_r* elem = (cda_ListElem_r*)mem_NewEntry(c->listElemPool);
    elem->oper = op;
    elem->prev = nullptr;
    elem->next = created ? nullptr : (cda_ListElem_r*)hash_GetEntryVal(e);
    if (elem->next != nullptr) elem->next->prev = elem;
    hash_SetEntryVal(e, elem);
}

cda_ListElem_r* cda_GetFirstListElem(int64_t key, cda_DepConstr_t* c)
{
    hash_Entry_r* e = hash_FindScalarInline(c->lists, hash_HashInt64(key), key);
    return e != nullptr ? (cda_ListElem_r*)hash_GetEntryVal(e) : nullptr;
}

void cda_RmOperFromResourceLists(irv7n_Oper_r* op, cda_DepConstr_t* c)
{
    for (hash_Entry_r *e = hash_GetFirstEntry(c->lists), *next; e != nullptr; e = next) {
        next = hash_GetNextEntry(e);
        for (cda_ListElem_r *x = (cda_ListElem_r*)hash_GetEntryVal(e), *older; x != nullptr;
             x = older) {
            older = x->next;
            if (x->oper != op) continue;
            if (x->prev != nullptr)
                x->prev->next = x->next;
            else
                hash_SetEntryVal(e, x->next);
            if (x->next != nullptr) x->next->prev = x->prev;
            mem_FreeEntry(x);
        }
        if (hash_GetEntryVal(e) == nullptr) hash_DeleteEntry(e);
    }
}

int64_t cda_GetRegUnitKey(unsigned kind, int64_t unit, unsigned isArg)
{
    return CDA_KEY_REGS + ((unit * 32 + kind) * 2 + isArg);
}

static bool HasRegKey(unsigned kind)
{
    return kind >= 1 && kind <= 12 && kind != 9;
}

int64_t cda_GetOperandUnits(const irv7n_Operand_r* a, int* count)
{
    unsigned kind = irv7n_GetOperandType(a);
    unsigned format = irv7n_GetOperandFormat(a);
    int64_t first = (uint32_t)a->value.reg.regNum;
    // A virtual register's number names the register, not a place in a register file, so its
    // halves and formats share one unit.
    int span = 1;
    if ((irv7n_RegProp[kind].flags & IRV7N_REGPROP_VIRTUAL) == 0 && format <= 18 &&
        irv7n_RegProp[kind].format_span[format] > 1)
        span = irv7n_RegProp[kind].format_span[format];
    *count = span;
    return first;
}

static void AddOperandToLists(irv7n_Oper_r* op, const irv7n_Operand_r* a, unsigned isArg,
                              cda_DepConstr_t* c)
{
    unsigned kind = irv7n_GetOperandType(a);
    if (!HasRegKey(kind)) return;
    int count;
    int64_t first = cda_GetOperandUnits(a, &count);
    for (int i = 0; i < count; i++) {
        int64_t key = cda_GetRegUnitKey(kind, first + i, isArg);
        cda_ListElem_r* newest = cda_GetFirstListElem(key, c);
        if (newest == nullptr || newest->oper != op) cda_AddOperToResourceList(op, key, c);
    }
}

// A written register in the result lists.
static void AddResultToLists(irv7n_Oper_r* op, const irv7n_Operand_r* r, cda_DepConstr_t* c)
{
    unsigned kind = irv7n_GetOperandType(r);
    if (kind == 2 || kind == 4 || kind == 5 || kind == 8 || kind == 10) c->callOrderMark = 1;
    AddOperandToLists(op, r, 0, c);
}

void cda_AddOperToListsByOperands(irv7n_Oper_r* op, cda_DepConstr_t* c)
{
    irv7n_Search_t s;
    for (irv7n_Operand_r* r = irv7n_GetOperFirstResList(op, &s); r != nullptr;
         r = irv7n_GetOperNextResList(&s))
        AddResultToLists(op, r, c);
    // Inline assembly writes what it clobbers; a tail call that gives up the frame, the frame
    // pointer.
    unsigned n = 0;
    irv7n_Operand_r* const* clobbers = cda_GetAsmClobbers(op, &n);
    for (unsigned i = 0; i < n; i++)
        AddResultToLists(op, clobbers[i], c);
    unsigned name = irv7n_GetOperName(op);
    if (name == IRV7N_OP_TAIL_CALL_FP || name == IRV7N_OP_ITAIL_CALL_FP) {
        irv7n_Operand_r* fp = irv7nopt_MakeRegArg(c->ir, irv7n_GetIRLayoutFPReg(c->ir), 8);
        AddOperandToLists(op, fp, 0, c);
        irv7nopt_DeleteTempOperand(fp);
    }
    for (irv7n_Operand_r* a = irv7n_GetOperFirstArgList(op, &s); a != nullptr;
         a = irv7n_GetOperNextArgList(&s)) {
        if (irv7n_IsOperandConst(a)) continue;
        unsigned kind = irv7n_GetOperandType(a);
        if (kind == 4 || kind == 5 || kind == 10) c->callOrderMark = 1;
        AddOperandToLists(op, a, 1, c);
    }
    if (c->callOrderMark != 0) cda_AddOperToResourceList(op, CDA_KEY_CALL_ORDER, c);
    if (c->globalMark != 0) cda_AddOperToResourceList(op, CDA_KEY_GLOBAL, c);
}

// ---- The edge gate and disjointness
// ----------------------------------------------------------------
void* cda_MakeDepInternal(irv7n_Oper_r* from, irv7n_Oper_r* to, unsigned depClass,
                          unsigned resource, cda_DepConstr_t* c)
{
    if (c != nullptr && c->filter != nullptr && c->filter(from, to, depClass, c->filterData) != 0)
        return nullptr;
    if (depClass == CDA_DEP_CONTROL && c != nullptr && c->regnTable == nullptr &&
        c->controlPairs != nullptr) {
        int key[2] = {from->identNum, to->identNum};
        unsigned created;
        hash_AddIntArray(c->controlPairs, key, &created);
        if (!created) return nullptr;
    }
    void* edge = cda_MakeDep(from, to, nullptr);
    cda_GetDep(edge)->depClass = (uint8_t)depClass;
    return cda_SetDepResourceType(edge, resource, nullptr);
}

int cda_IsOpersDisjoint(irv7n_Oper_r* a, irv7n_Oper_r* b, cda_DepConstr_t* c, unsigned depClass)
{
    if (c == nullptr || c->proc == nullptr) return 0;
    if (state_GetStateValue(ProcStates(c->proc), CDA_STATE_PRED_PATHS) == 0) return 0;
    if (c->disjoint != nullptr) return c->disjoint(a, b, depClass, c->disjointData);
    // VYQ_PENDING("pca_IsDisjointOpers"): predicate paths are never disjoint and never
    // reorderable until predicate analysis exists, so every edge stays.
    return 0;
}

// ---- Runs
// -----------------------------------------------------------------------------------------
void cda_InitOperDepConstr(irv7n_Oper_r* op, cda_DepConstr_t* c)
{
    cda_SetOperCompactNum(op, c->compactNum++);
}

irv7n_Oper_r* cda_ConstrOperDeps(irv7n_Oper_r* op, cda_DepConstr_t* c)
{
    cda_ConstrOperDepsInternal(op, 1, c);
    return op;
}

irv7n_Oper_r* cda_ConstrOperDepsGT1Iters(irv7n_Oper_r* op, cda_DepConstr_t* c)
{
    cda_ConstrOperDepsInternal(op, 0, c);
    return op;
}

// Without a context no filter is asked and nothing is de-duplicated.
void cda_ConstrOpersTerminalDeps(irv7n_Oper_r* head, irv7n_Oper_r* tail)
{
    for (irv7n_Oper_r* x = head->next; x != nullptr && x != tail; x = x->next) {
        if (irv7nopt_GetOperFirstCFSucc(x) == nullptr)
            cda_MakeDepInternal(x, tail, CDA_DEP_CONTROL, CDA_RES_CONSTR_ORDER, nullptr);
        if (irv7nopt_GetOperFirstCFPred(x) == nullptr)
            cda_MakeDepInternal(head, x, CDA_DEP_CONTROL, CDA_RES_CONSTR_ORDER, nullptr);
    }
    if (irv7nopt_GetOperFirstCFSucc(head) == nullptr)
        cda_MakeDepInternal(head, tail, CDA_DEP_CONTROL, CDA_RES_CONSTR_ORDER, nullptr);
}

static bool IsWindowSetup(const irv7n_Oper_r* op)
{
    irv7n_OperName_t n = irv7n_GetOperName(op);
    return n == IRV7N_OP_SETBN || n == IRV7N_OP_SETBP || n == IRV7N_OP_SETWD;
}

void cda_LinkNodeOpersByControlDeps(void* node, list_Unit_r* cell)
{
    irv7n_Oper_r* last = (irv7n_Oper_r*)cfg_GetNodeLastOper(node);
    irv7n_Oper_r* prev = (irv7n_Oper_r*)cfg_GetNodeFirstOper(node);
    if (prev == nullptr || prev == last) return;
    for (irv7n_Oper_r* cur = prev->next; cur != nullptr; prev = cur, cur = cur->next) {
        irv7n_Oper_r* target = cur;
        while (target != last && IsWindowSetup(target))
            target = target->next;
        void* e = cda_MakeDepControl(prev, target);
        if (cell != nullptr) list_InsRef(cell, e);
        if (target != cur) {
            e = cda_MakeDepControl(prev, cur);
            if (cell != nullptr) list_InsRef(cell, e);
        }
        if (cur == last) break;
    }
}

void cda_ConstrOpersDepGraphFull(irv7n_Oper_r* head, irv7n_Oper_r* tail, cda_DepConstr_t* c)
{
    c->runHead = head;
    for (irv7n_Oper_r *x = head->next, *next; x != nullptr && x != tail; x = next) {
        next = x->next;
        cda_SetOperCompactNum(x, c->compactNum++);
        cda_ConstrOperDepsInternal(x, 1, c);
    }
    cda_ConstrOpersTerminalDeps(head, tail);
}

irv7n_Oper_r* cda_ConstrOpersDepGraph(irv7n_Oper_r* head, irv7n_Oper_r* tail, cda_DepConstr_t* c)
{
    c->runHead = head;
    for (irv7n_Oper_r *x = head->next, *next; x != nullptr && x != tail; x = next) {
        next = x->next;
        cda_SetOperCompactNum(x, c->compactNum++);
        cda_ConstrOperDepsInternal(x, 1, c);
    }
    cda_CopySetbnSetbpDeps(head, tail);
    if (cda_IsScrSequentialSemanticsOptionsSet != 0 && head->block != nullptr)
        cda_LinkNodeOpersByControlDeps(head->block, nullptr);
    cda_ConstrOpersTerminalDeps(head, tail);
    // VYQ_PENDING("pca_ClearBDDInfoForProc"): no BDD tables exist to clear.
    return head;
}

// ---- Drivers
// -------------------------------------------------------------------------------------- A node is
// built only while its first operation has no successors and it has a body.
static void BuildNode(void* node, cda_DepConstr_t* c)
{
    irv7n_Oper_r* first = (irv7n_Oper_r*)cfg_GetNodeFirstOper(node);
    irv7n_Oper_r* last = (irv7n_Oper_r*)cfg_GetNodeLastOper(node);
    if (first == nullptr || last == nullptr || first == last) return;
    if (irv7nopt_GetOperFirstCFSucc(first) != nullptr) return;
    cda_InitNodeDepConstr(node, c);
    cda_ConstrOpersDepGraph(first, last, c);
    cda_ClearDepConstrInfo(first, last, c);
}

void cda_ConstrProcDepGraphFast(void* proc, unsigned)
{
    cda_DepConstr_t c;
    cda_InitProcDepGraphConstr(proc, &c);
    for (void* node = graph_GetFirstNode(wuq_AsProc(proc)->cfg); node != nullptr;
         node = graph_GetNextNode(node))
        BuildNode(node, &c);
    cda_CloseProcDepGraphConstr(&c);
}

void* cda_ConstrNodeDepGraphFast(void* node)
{
    void* proc = cfg_GetGraphProc(cfg_GetNodeGraph(node));
    CreateDepSpace(wuq_AsProc(proc)->irv7n);
    irv7n_Oper_r* first = (irv7n_Oper_r*)cfg_GetNodeFirstOper(node);
    if (first == nullptr || irv7nopt_GetOperFirstCFSucc(first) != nullptr) return node;
    cda_DepConstr_t c;
    cda_InitProcDepGraphConstr(proc, &c);
    BuildNode(node, &c);
    cda_CloseProcDepGraphConstr(&c);
    return node;
}

void cda_DeleteProcDepGraph(void* proc)
{
    void* ir = wuq_AsProc(proc)->irv7n;
    if (ir != nullptr && graph_GetGraphRec(ir)->edge_pools[0] != nullptr)
        graph_DeleteAllEdgesInStdSpace(ir, 0, 0);
    state_SetStateValue(ProcStates(proc), CDA_STATE_DEP_GRAPH, 0);
}

void cda_DeleteOpersDepGraph(irv7n_Oper_r* first, irv7n_Oper_r* end)
{
    for (irv7n_Oper_r* x = first; x != nullptr && x != end; x = x->next)
        graph_DeleteEdgesInSpace(x, GRAPH_DIR_SUCC, 0);
}
