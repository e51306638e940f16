// The optimiser's form of a procedure: its fields of the IR and operation records, the one road by
// which operations are created, linked and deleted, and the transform correctors told of it all.
#define VYQ_FRIMO32_PER_BUILD // operation names are tested by this build's numbers
#include "irv7n/irv7nopt_ir.h"

#include <cstring>
#include <initializer_list>

#include "dataflow/dfo_peephole.h"
#include "irv7n/irv7n_asm.h"
#include "irv7n/irv7nopt_attrs.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_operiter.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/irv7nopt_regtbl.h"
#include "irv7n/irv7nopt_spaces.h"
#include "irv7n/irv7nopt_utils.h"
#include "loops/lpo_rsadata.h"
#include "support/array.h"
#include "support/graph.h"
#include "support/hash.h"
#include "support/ice.h"
#include "support/list.h"
#include "target/mdes_opers.h"
#include "wuq/wuq_module.h"

unsigned irv7nopt_UseG0InOpers = 0;
unsigned irv7nopt_CheckRegCountersOnDelete = 0;

#define N(x) IRV7N_OP_##x

enum : uint32_t {
    IRV7NOPT_IR_TYPE_SHIFT = 29,
    IRV7NOPT_IR_FREE_VIRT = 1u << 27,
    IRV7NOPT_IR_LOOP_HEADS_REAL = 1u << 23,
    IRV7NOPT_IR_DBL = 1u << 22,
    IRV7NOPT_OPER_FLAG_BIT1 = 1u << 1,
};

static irv7n_IR_r* irv7nopt_R(void* ir) { return irv7n_GetIRRec(ir); }

static bool irv7nopt_IsCopyIR(void* ir)
{
    return (irv7nopt_R(ir)->irFlags >> IRV7NOPT_IR_TYPE_SHIFT) == 3;
}

// ---- Operation kinds of the specific area ------------------------------------------------------

static bool irv7nopt_IsCallName(unsigned n) { return n >= N(CALL) && n <= N(IINVOKEDq); }

static bool irv7nopt_IsMemAccessName(unsigned n)
{
    return (irv7n_OperNameAttrTable[n].flags & (IRV7N_ATTR_LOAD | IRV7N_ATTR_STORE)) != 0 ||
           (n >= N(LDGDB_TEST) && n <= N(LDAPQx_TEST)) || n == N(INSFCHECKs) ||
           n == N(INSFCHECKd) || (n >= N(LDCB) && n <= N(LDCHECKQ)) || n == N(RDWROBJ_OP);
}

static bool irv7nopt_IsArrayUnitName(unsigned n)
{
    return (n >= N(MOVAUB) && n <= N(MOVAQP)) || (n >= N(LDAAB) && n <= N(STAAQP));
}

static bool irv7nopt_IsLPadMoveName(unsigned n)
{
    return (n >= N(MOVs) && n <= N(FMOVq)) || (n >= N(MOVTs) && n <= N(MOVT_SWPq));
}

static uint32_t irv7nopt_Hi(uint64_t w) { return (uint32_t)(w >> 32); }
static uint32_t irv7nopt_Lo(uint64_t w) { return (uint32_t)w; }
static void irv7nopt_SetHi(uint64_t* w, uint32_t v) { *w = ((uint64_t)v << 32) | irv7nopt_Lo(*w); }
static void irv7nopt_SetLo(uint64_t* w, uint32_t v) { *w = (*w & 0xFFFFFFFF00000000ull) | v; }
static void irv7nopt_SetBit32(uint32_t* w, unsigned bit, unsigned flag)
{
    *w = (flag & 1) ? (*w | (1u << bit)) : (*w & ~(1u << bit));
}

// ---- Correctors --------------------------------------------------------------------------------

static list_Unit_r** irv7nopt_Slots(void* ir)
{
    arr_Array_t* a = irv7nopt_R(ir)->correctors;
    return a == nullptr ? nullptr : (list_Unit_r**)arr_GetElems(a);
}

static list_Unit_r* irv7nopt_FindCorrector(list_Unit_r* list, irv7nopt_Corrector_t callback)
{
    for (list_Unit_r* u = list_First(list); u != nullptr; u = u->next)
        if ((irv7nopt_Corrector_t)list_GetRef(u) == callback) return u;
    return nullptr;
}

void irv7nopt_SetTransformCorrector(void* ir, unsigned type, irv7nopt_Corrector_t callback)
{
    VYQ_CHECK(type < IRV7NOPT_TRANSFORM_TYPES, "transform type outside the table");
    irv7n_IR_r* r = irv7nopt_R(ir);
    if (r->correctors == nullptr)
        r->correctors = arr_NewArray(ARR_TYPE_REF, sizeof(void*), IRV7NOPT_TRANSFORM_TYPES, ARR_INIT_ZERO);
    list_Unit_r** slots = irv7nopt_Slots(ir);
    if (slots[type] == nullptr) slots[type] = list_New(r->listPool);
    list_Unit_r* u = irv7nopt_FindCorrector(slots[type], callback);
    if (u != nullptr) {
        list_SetInt2(u, list_GetInt2(u) + 1);
        return;
    }
    u = list_InsRefDir(slots[type], 1, (void*)callback);
    list_SetInt2(u, 1);
}

void irv7nopt_DeleteTransformCorrector(void* ir, unsigned type, irv7nopt_Corrector_t callback)
{
    list_Unit_r** slots = irv7nopt_Slots(ir);
    list_Unit_r* u = slots == nullptr || type >= IRV7NOPT_TRANSFORM_TYPES
                         ? nullptr
                         : irv7nopt_FindCorrector(slots[type], callback);
    VYQ_CHECK(u != nullptr, "corrector deleted but not registered");
    if (list_GetInt2(u) > 1) list_SetInt2(u, list_GetInt2(u) - 1);
    else list_RemoveDir(u, 0);
}

int irv7nopt_IsAnyTransformCorrectorSet(void* ir, unsigned type)
{
    list_Unit_r** slots = irv7nopt_Slots(ir);
    return slots != nullptr && type < IRV7NOPT_TRANSFORM_TYPES && slots[type] != nullptr &&
           list_First(slots[type]) != nullptr;
}

arr_Array_t* irv7nopt_GetIRCorrectorsArr(void* ir) { return irv7nopt_R(ir)->correctors; }

void irv7nopt_SetIRCorrectorsArr(void* ir, arr_Array_t* array) { irv7nopt_R(ir)->correctors = array; }

int irv7nopt_ShiftIRCurrentTouched(void* ir) { return ++irv7nopt_R(ir)->lastTouch; }

// VYQ_PENDING("irv7nopt_SetBlockChangeStamp"): optional, the block records and their change
// records come with the blocks of the procedure's form; the stamp still advances, so phases that
// compare stamps see every change.
static void irv7nopt_StampBlock(void* ir, void*)
{
    irv7nopt_ShiftIRCurrentTouched(ir);
}

int irv7nopt_ActivateTransformCorrectors(void* ir, unsigned type, void* op, void* partner)
{
    irv7n_Oper_r* o = (irv7n_Oper_r*)op;
    if (type == IRV7NOPT_TRANSFORM_OPERANDS) irv7n_TouchOper(o);
    if (type <= IRV7NOPT_TRANSFORM_CREATE) {
        unsigned name = irv7n_GetOperName(o);
        bool skip = (type == IRV7NOPT_TRANSFORM_NEW_SUCC && name == N(END)) ||
                    (type == IRV7NOPT_TRANSFORM_NEW_PRED && name == N(ENTER));
        if (!skip) {
            if (type == IRV7NOPT_TRANSFORM_BLOCK && partner != nullptr) irv7nopt_StampBlock(ir, partner);
            if (o->block != nullptr) irv7nopt_StampBlock(ir, o->block);
        }
    }
    list_Unit_r** slots = irv7nopt_Slots(ir);
    if (slots == nullptr || type >= IRV7NOPT_TRANSFORM_TYPES || slots[type] == nullptr) return 0;
    list_Unit_r* u = list_First(slots[type]);
    if (u == nullptr) return 0;
    // A call-back may delete its own registration; the next unit is taken first.
    while (u != nullptr) {
        list_Unit_r* next = u->next;
        ((irv7nopt_Corrector_t)list_GetRef(u))(op, partner);
        u = next;
    }
    return 1;
}

// ---- The IR ------------------------------------------------------------------------------------

static void irv7nopt_MakeSignatureData(void* ir)
{
    irv7n_IR_r* r = irv7nopt_R(ir);
    r->sigLayoutPool = mem_NewPoolFixed(32, 32);
    r->sigEntryPool = mem_NewPoolFixed(24, 32);
    r->sigListPool = list_NewPool(16);
    r->sigPool = mem_NewPoolFixed(sizeof(irv7nopt_Signature_r), 32);
    for (mem_Pool_r* p : {r->sigLayoutPool, r->sigEntryPool, r->sigListPool, r->sigPool})
        p->owner = ir;
    r->signature = irv7nopt_NewSignature(ir, nullptr);
}

void* irv7nopt_CreateIR(unsigned allocPhysRegs, void* proc)
{
    void* ir = irv7n_CreateIR(2);
    irv7n_IR_r* r = irv7nopt_R(ir);
    r->irFlags |= IRV7NOPT_IR_FREE_VIRT;
    r->deadObjs = hash_NewTable(HASH_KEY_PTR, 0, HASH_VAL_NONE, r->hashTblsPool);
    r->peepholeInfo = dfo_NewPeepholeInfo(proc);
    r->rsaData = lpo_NewRsaData();
    r->irFlags |= IRV7NOPT_IR_LOOP_HEADS_REAL;
    irv7nopt_MakeSignatureData(ir);
    for (int32_t& head : r->freeRegLists)
        head = -1;
    r->opersPool->owner = ir;
    if (allocPhysRegs != 0) irv7nopt_AllocAllPhysRegs(ir);
    r->proc = proc;
    r->rsaPool = lpo_NewRsaPool();
    r->rsaConditionPool = lpo_NewRsaConditionPool();
    return ir;
}

static void irv7nopt_DeletePool(mem_Pool_r** pool, bool list)
{
    if (*pool == nullptr) return;
    if (list) list_DeletePool(*pool);
    else mem_DeletePool(*pool);
    *pool = nullptr;
}

void irv7nopt_DeleteIR(void* ir)
{
    irv7n_IR_r* r = irv7nopt_R(ir);
    if (irv7nopt_CheckRegCountersOnDelete && (r->irFlags >> IRV7NOPT_IR_TYPE_SHIFT) == 2)
        VYQ_CHECK(irv7nopt_CheckRegCounters(ir, 1) == 0, "register counters differ from a rescan");
    if (r->correctors != nullptr) {
        list_Unit_r** slots = irv7nopt_Slots(ir);
        for (unsigned t = 0; t < IRV7NOPT_TRANSFORM_TYPES; t++)
            if (slots[t] != nullptr) list_DeleteDir(slots[t], 0);
        arr_DeleteArray(r->correctors);
        r->correctors = nullptr;
    }
    irv7nopt_CloseIRRegs(ir);
    // A def-use graph left by its builder goes with the form.
    irv7nopt_DeleteDUGraph(ir);
    r->peepholeInfo = dfo_DeletePeepholeInfo(r->peepholeInfo);
    r->rsaData = lpo_DeleteRsaData(r->rsaData);
    if (r->ldaInfo != nullptr) {
        lda_DeleteProcInfo(r->ldaInfo);
        r->ldaInfo = nullptr;
    }
    irv7nopt_DeletePool(&r->sigPool, false);
    irv7nopt_DeletePool(&r->sigListPool, true);
    irv7nopt_DeletePool(&r->sigEntryPool, false);
    irv7nopt_DeletePool(&r->sigLayoutPool, false);
    irv7nopt_DeletePool(&r->rsaConditionPool, false);
    irv7nopt_DeletePool(&r->rsaPool, false);
    r->signature = nullptr;
    irv7n_DeleteIR(ir);
}

void* irv7nopt_CreateIRCopy()
{
    void* ir = irv7n_CreateIR(3);
    irv7nopt_MakeSignatureData(ir);
    irv7n_Oper_r* enter = irv7n_NewOperInternal(ir, N(ENTER), nullptr, 0, nullptr, nullptr, 0, nullptr);
    enter->block = nullptr;
    irv7nopt_ActivateTransformCorrectors(ir, IRV7NOPT_TRANSFORM_CREATE, enter, nullptr);
    return ir;
}

void irv7nopt_DeleteIRCopy(void* ir) { irv7nopt_DeleteIR(ir); }

void* irv7nopt_GetIRSignature(void* ir) { return irv7nopt_R(ir)->signature; }

static void irv7nopt_SetIRBit(void* ir, uint32_t bit, unsigned flag)
{
    irv7nopt_SetBit32(&irv7nopt_R(ir)->irFlags, __builtin_ctz(bit), flag);
}

int irv7nopt_IsIRDblFlag(void* ir) { return (irv7nopt_R(ir)->irFlags & IRV7NOPT_IR_DBL) != 0; }
void irv7nopt_SetIRDblFlag(void* ir, unsigned flag) { irv7nopt_SetIRBit(ir, IRV7NOPT_IR_DBL, flag); }
int irv7nopt_GetIRLoopHeadsRealFlag(void* ir)
{
    return (irv7nopt_R(ir)->irFlags & IRV7NOPT_IR_LOOP_HEADS_REAL) != 0;
}
void irv7nopt_SetIRLoopHeadsRealFlag(void* ir, unsigned flag)
{
    irv7nopt_SetIRBit(ir, IRV7NOPT_IR_LOOP_HEADS_REAL, flag);
}

int irv7nopt_GetProcOpersNum(void* proc)
{
    void* ir = ((wuq_Proc_r*)proc)->irv7n;
    return ir == nullptr ? 0 : (int)irv7nopt_R(ir)->opersPool->live;
}

mem_Pool_r* irv7nopt_GetIrRsaPool(void* ir) { return irv7nopt_R(ir)->rsaPool; }
void irv7nopt_SetIrRsaPool(void* ir, mem_Pool_r* pool) { irv7nopt_R(ir)->rsaPool = pool; }
mem_Pool_r* irv7nopt_GetIrRsaConditionPool(void* ir) { return irv7nopt_R(ir)->rsaConditionPool; }
void irv7nopt_SetIrRsaConditionPool(void* ir, mem_Pool_r* pool) { irv7nopt_R(ir)->rsaConditionPool = pool; }
void* irv7nopt_GetIRLoopCounterVersioningInfo(void* ir) { return irv7nopt_R(ir)->loopCounterVersioningInfo; }
void irv7nopt_SetIRLoopCounterVersioningInfo(void* ir, void* info) { irv7nopt_R(ir)->loopCounterVersioningInfo = info; }
void* irv7nopt_GetGSRAlignObj(void* ir) { return irv7nopt_R(ir)->gsrAlignObj; }
void* irv7nopt_GetGSRScaleObj(void* ir) { return irv7nopt_R(ir)->gsrScaleObj; }
void* irv7nopt_GetGSRMaskObj(void* ir) { return irv7nopt_R(ir)->gsrMaskObj; }
void* irv7nopt_GetGSRIRNDObj(void* ir) { return irv7nopt_R(ir)->gsrIrndObj; }
void* irv7nopt_GetFSRRDObj(void* ir) { return irv7nopt_R(ir)->fsrRdObj; }
void* irv7nopt_GetFSRFCCObj(void* ir) { return irv7nopt_R(ir)->fsrFccObj; }
void irv7nopt_SetGSRAlignObj(void* ir, void* obj) { irv7nopt_R(ir)->gsrAlignObj = obj; }
void irv7nopt_SetGSRScaleObj(void* ir, void* obj) { irv7nopt_R(ir)->gsrScaleObj = obj; }
void irv7nopt_SetGSRMaskObj(void* ir, void* obj) { irv7nopt_R(ir)->gsrMaskObj = obj; }
void irv7nopt_SetGSRIRNDObj(void* ir, void* obj) { irv7nopt_R(ir)->gsrIrndObj = obj; }
void irv7nopt_SetFSRRDObj(void* ir, void* obj) { irv7nopt_R(ir)->fsrRdObj = obj; }
void irv7nopt_SetFSRFCCObj(void* ir, void* obj) { irv7nopt_R(ir)->fsrFccObj = obj; }

// ---- Operations --------------------------------------------------------------------------------

void irv7nopt_InitOperOptFields(irv7n_Oper_r* op, irv7n_Oper_r* model)
{
    if (irv7nopt_IsMemAccessName(irv7n_GetOperName(op))) {
        std::memset(op->specAttrs, 0, sizeof op->specAttrs);
        irv7nopt_SetHi(&op->specAttrs[1], (uint32_t)-1);
        irv7nopt_SetHi(&op->specAttrs[3], (uint32_t)-1);
    }
    op->block = nullptr;
    op->indexExpr = op->ipaRes = op->dfaRes = op->conClass = nullptr;
    op->ldLockList = op->ldCheckList = nullptr;
    op->counter = -1.0;
    op->earlyTime = op->lateTime = 0;
    op->ppgIndex = -2;
    op->numTests = 0;
    op->ppgAuxIndex = -2;
    op->recovIndex = -1;
    op->operFlags &= ~IRV7NOPT_OPER_FLAG_BIT1;
    if (model != nullptr) {
        irv7nopt_ActivateTransformCorrectors(irv7n_GetEntryIR(op), IRV7NOPT_TRANSFORM_BLOCK, op,
                                             model->block);
        op->block = model->block;
    }
}

static void irv7nopt_CountOperands(irv7n_Oper_r* op, int delta)
{
    irv7n_Search_t s;
    for (irv7n_Operand_r* a = irv7n_GetOperFirstArgList(op, &s); a != nullptr; a = irv7n_GetOperNextArgList(&s))
        delta > 0 ? irv7nopt_IncrOperandNumUse(a) : irv7nopt_DecrOperandNumUse(a);
    for (irv7n_Operand_r* a = irv7n_GetOperFirstResList(op, &s); a != nullptr; a = irv7n_GetOperNextResList(&s))
        delta > 0 ? irv7nopt_IncrOperandNumDef(a) : irv7nopt_DecrOperandNumDef(a);
}

void irv7nopt_CorrectOperandNumUseAfterOperCreate(irv7n_Oper_r* op) { irv7nopt_CountOperands(op, 1); }

// Steps shared by the operation makers once the record exists.
static irv7n_Oper_r* irv7nopt_FinishNewOper(void* ir, irv7n_Oper_r* op, irv7n_Oper_r* after,
                                            irv7n_Oper_r* next)
{
    op->block = nullptr;
    if (next != nullptr) {
        irv7nopt_ActivateTransformCorrectors(ir, IRV7NOPT_TRANSFORM_NEW_SUCC, op, next);
        irv7nopt_ActivateTransformCorrectors(ir, IRV7NOPT_TRANSFORM_NEW_PRED, next, op);
        irv7n_LinkOpers(op, next);
    }
    if (!irv7nopt_IsCopyIR(ir)) {
        irv7nopt_InitOperOptFields(op, after);
        irv7nopt_CountOperands(op, 1);
    }
    irv7nopt_ActivateTransformCorrectors(ir, IRV7NOPT_TRANSFORM_CREATE, op, nullptr);
    return op;
}

irv7n_Oper_r* irv7nopt_NewOper(void* ir, unsigned name, irv7n_Operand_r* args, int nargs,
                               const irv7n_Operand_r* predicate, const irv7n_Operand_r* results,
                               int nres, irv7n_Oper_r* after)
{
    irv7n_Oper_r* next = after != nullptr ? after->next : nullptr;
    if (!irv7nopt_IsCopyIR(ir) && nargs >= 2 && args != nullptr)
        irv7nopt_ReduceShiftCount(name, &args[1]);
    int n = mdes_GetOperNameOperandsDescr(name)->hasResult ? nres : 0;
    irv7n_Oper_r* op = irv7n_NewOperInternal(ir, name, args, nargs, predicate, results, n, after);
    return irv7nopt_FinishNewOper(ir, op, after, next);
}

irv7n_Oper_r* irv7nopt_MakeOper0(void* ir, unsigned name, irv7n_Oper_r* after)
{
    irv7n_Oper_r* next = after != nullptr ? after->next : nullptr;
    irv7n_Oper_r* op = irv7n_NewOperInternal(ir, name, nullptr, 0, nullptr, nullptr, 0, after);
    return irv7nopt_FinishNewOper(ir, op, after, next);
}

irv7n_Oper_r* irv7nopt_MakeOper1(unsigned name, irv7n_Operand_r* arg, irv7n_Operand_r* res,
                                 irv7n_Oper_r* after)
{
    VYQ_CHECK(after != nullptr, "MakeOper1 needs the operation before");
    void* ir = irv7n_GetEntryIR(after);
    irv7n_Operand_r a = *arg;
    a.cachedObj = -1;
    irv7n_Operand_r r = {};
    if (res != nullptr) {
        r = *res;
        r.cachedObj = -1;
    }
    irv7nopt_DeleteTempOperand(arg);
    if (res != arg) irv7nopt_DeleteTempOperand(res);
    irv7n_Oper_r* next = after->next;
    int n = res != nullptr && mdes_GetOperNameOperandsDescr(name)->hasResult ? 1 : 0;
    irv7n_Oper_r* op = irv7n_NewOperInternal(ir, name, &a, 1, nullptr, &r, n, after);
    return irv7nopt_FinishNewOper(ir, op, after, next);
}

// Returns an argument or result record to where it came from: the graph for a data-flow edge,
// its pool otherwise.
static void irv7nopt_ReleaseOperandChain(irv7n_Operand_r* a)
{
    while (a != nullptr) {
        irv7n_Operand_r* next = a->next;
        if (a->descr >> 31) graph_DeleteEdge(a);
        else mem_FreeEntry(a);
        a = next;
    }
}

// Users of op's results through data-flow edges get their arguments back as plain operands.
static void irv7nopt_UndoResultEdges(irv7n_Oper_r* op)
{
    void* e = graph_GetNodeFirstEdgeInSpace(op, GRAPH_DIR_SUCC, 1);
    while (e != nullptr) {
        void* next = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC);
        irv7nopt_DeleteDepDF((irv7n_Operand_r*)e);
        e = next;
    }
}

void irv7nopt_DeleteOperCopy(irv7n_Oper_r* op)
{
    irv7n_IR_r* r = irv7nopt_R(irv7n_GetEntryIR(op));
    if (r->firstOper == op) r->firstOper = op->next;
    irv7n_LinkOpers(op->prev, op->next);
    irv7nopt_ReleaseOperandChain(op->argsList);
    irv7nopt_ReleaseOperandChain(op->resultsList);
    op->argsList = op->resultsList = nullptr;
    graph_ExcludeNode(op);
    mem_FreeEntry(op);
}

void irv7nopt_DeleteOper(irv7n_Oper_r* op)
{
    void* ir = irv7n_GetEntryIR(op);
    irv7nopt_ActivateTransformCorrectors(ir, IRV7NOPT_TRANSFORM_DELETE, op, nullptr);
    if (graph_GetNodeSpacesNumber(op) > 1) irv7nopt_UndoResultEdges(op);
    irv7nopt_CountOperands(op, -1);
    irv7nopt_DeleteOperAddOperands(op, 0);
    if (irv7n_GetOperName(op) == N(ASM_GNU) && irv7n_GetOperAsmDescr(op) != nullptr)
        irv7n_DeleteAsmDescr(irv7n_GetOperAsmDescr(op));
    irv7nopt_DeleteOperCopy(op);
}

void irv7nopt_LinkOpers(irv7n_Oper_r* first, irv7n_Oper_r* second)
{
    void* ir = irv7n_GetEntryIR(first != nullptr ? first : second);
    if (first != nullptr) irv7nopt_ActivateTransformCorrectors(ir, IRV7NOPT_TRANSFORM_NEW_SUCC, first, second);
    if (second != nullptr) irv7nopt_ActivateTransformCorrectors(ir, IRV7NOPT_TRANSFORM_NEW_PRED, second, first);
    irv7n_LinkOpers(first, second);
}

// ---- Field accessors ---------------------------------------------------------------------------

void* irv7nopt_GetOperObj(const irv7n_Oper_r* op)
{
    unsigned n = irv7n_GetOperName(op);
    if (irv7nopt_IsCallName(n)) return (void*)(uintptr_t)op->specAttrs[1];
    if (irv7nopt_IsMemAccessName(n) || irv7nopt_IsArrayUnitName(n))
        return (void*)(uintptr_t)op->specAttrs[0];
    return nullptr;
}

void irv7nopt_SetOperObj(irv7n_Oper_r* op, void* obj)
{
    unsigned n = irv7n_GetOperName(op);
    if (irv7nopt_IsCallName(n)) {
        op->specAttrs[1] = (uint64_t)(uintptr_t)obj;
        return;
    }
    if ((n >= N(CTPD) && n <= N(CTPR)) || n == N(PREF) || n == N(PREFN) ||
        (n >= N(BRANCH) && n <= N(RBRANCH)) || (n >= N(RETURN) && n <= N(LEAF_RETURN)))
        VYQ_ICE("object given to a transfer of control");
    op->specAttrs[0] = (uint64_t)(uintptr_t)obj;
}

int irv7nopt_GetOperObjOffset(const irv7n_Oper_r* op) { return (int)irv7nopt_Hi(op->specAttrs[1]); }
void irv7nopt_SetOperObjOffset(irv7n_Oper_r* op, int offset)
{
    irv7nopt_SetHi(&op->specAttrs[1], (uint32_t)offset);
}
void* irv7nopt_GetOperFictObj(const irv7n_Oper_r* op) { return (void*)(uintptr_t)op->specAttrs[2]; }
void irv7nopt_SetOperFictObj(irv7n_Oper_r* op, void* obj) { op->specAttrs[2] = (uint64_t)(uintptr_t)obj; }
int irv7nopt_GetOperFictObjOffset(const irv7n_Oper_r* op) { return (int)irv7nopt_Hi(op->specAttrs[3]); }
void irv7nopt_SetOperFictObjOffset(irv7n_Oper_r* op, int offset)
{
    irv7nopt_SetHi(&op->specAttrs[3], (uint32_t)offset);
}
int irv7nopt_IsPosFictObjForOper(const irv7n_Oper_r* op) { return !irv7nopt_IsCallName(irv7n_GetOperName(op)); }

void irv7nopt_SetOperCallList(irv7n_Oper_r* op, void* list) { op->specAttrs[2] = (uint64_t)(uintptr_t)list; }
void* irv7nopt_GetOperCallList(const irv7n_Oper_r* op) { return (void*)(uintptr_t)op->specAttrs[2]; }
void irv7nopt_SetOperCallSignature(irv7n_Oper_r* op, void* sig) { op->specAttrs[3] = (uint64_t)(uintptr_t)sig; }
void* irv7nopt_GetOperCallSignature(const irv7n_Oper_r* op) { return (void*)(uintptr_t)op->specAttrs[3]; }

// A bit of the first half of word 0.
static int irv7nopt_GetW0Bit(const irv7n_Oper_r* op, unsigned bit) { return (irv7nopt_Hi(op->specAttrs[0]) >> bit) & 1; }
static void irv7nopt_SetW0Bit(irv7n_Oper_r* op, unsigned bit, unsigned flag)
{
    uint32_t w = irv7nopt_Hi(op->specAttrs[0]);
    irv7nopt_SetBit32(&w, bit, flag);
    irv7nopt_SetHi(&op->specAttrs[0], w);
}

void* irv7nopt_GetOperRecovNode(const irv7n_Oper_r* op)
{
    return irv7nopt_IsMemAccessName(irv7n_GetOperName(op)) ? (void*)(uintptr_t)op->specAttrs[7] : nullptr;
}

void irv7nopt_SetOperRecovNode(irv7n_Oper_r* op, void* node)
{
    // Word 7 of other operations is the control-flow graph's.
    VYQ_CHECK(irv7nopt_IsMemAccessName(irv7n_GetOperName(op)), "recovery node of no access");
    op->specAttrs[7] = (uint64_t)(uintptr_t)node;
}

// A memory access's word 6 is spare to the optimiser base; its top bit marks a load of the
// address of a constant variable from the global offset table.
int irv7nopt_IsOperConstAddrLoad(const irv7n_Oper_r* op) { return (int)(op->specAttrs[6] >> 63); }
void irv7nopt_SetOperConstAddrLoad(irv7n_Oper_r* op, unsigned flag)
{
    VYQ_CHECK(irv7nopt_IsMemAccessName(irv7n_GetOperName(op)), "address-load mark on no access");
    op->specAttrs[6] = (op->specAttrs[6] & ~(1ull << 63)) | ((uint64_t)(flag & 1) << 63);
}

int irv7nopt_IsOperBarrierForLoads(const irv7n_Oper_r* op) { return irv7nopt_GetW0Bit(op, 31); }
int irv7nopt_IsOperBarrierForStores(const irv7n_Oper_r* op) { return irv7nopt_GetW0Bit(op, 30); }
int irv7nopt_IsOperBarrierForOther(const irv7n_Oper_r* op) { return irv7nopt_GetW0Bit(op, 29); }
void irv7nopt_SetOperBarrierForLoads(irv7n_Oper_r* op, unsigned flag) { irv7nopt_SetW0Bit(op, 31, flag); }
void irv7nopt_SetOperBarrierForStores(irv7n_Oper_r* op, unsigned flag) { irv7nopt_SetW0Bit(op, 30, flag); }
void irv7nopt_SetOperBarrierForOther(irv7n_Oper_r* op, unsigned flag) { irv7nopt_SetW0Bit(op, 29, flag); }

void irv7nopt_SetOperMovLPadParam(irv7n_Oper_r* op, unsigned flag) { irv7nopt_SetW0Bit(op, 31, flag); }
int irv7nopt_IsOperMovLPadParam(const irv7n_Oper_r* op)
{
    return irv7nopt_IsLPadMoveName(irv7n_GetOperName(op)) && irv7nopt_GetW0Bit(op, 31);
}

// Word 3's second half: inRunTimeChecks 31, srtmdBreakId 0-30. Word 4's first half:
// srtmdGroupId 1-31, peeled 0; its second half: softpiped 31, ovlPeeled 30, prefetched 29.
void irv7nopt_SetOperIsInRunTimeChecks(irv7n_Oper_r* op, unsigned flag)
{
    uint32_t w = irv7nopt_Lo(op->specAttrs[3]);
    irv7nopt_SetBit32(&w, 31, flag);
    irv7nopt_SetLo(&op->specAttrs[3], w);
}

int irv7nopt_IsOperInRunTimeChecks(const irv7n_Oper_r* op)
{
    unsigned n = irv7n_GetOperName(op);
    bool named = (irv7n_OperNameAttrTable[n].flags & (IRV7N_ATTR_LOAD | IRV7N_ATTR_STORE)) != 0 ||
                 (n >= N(MOVAUB) && n <= N(MOVAQP));
    return named && (irv7nopt_Lo(op->specAttrs[3]) >> 31) != 0;
}

void irv7nopt_SetOperSRTMDBreakId(irv7n_Oper_r* op, unsigned id)
{
    uint32_t w = irv7nopt_Lo(op->specAttrs[3]);
    irv7nopt_SetLo(&op->specAttrs[3], (w & 0x80000000u) | (id & 0x7FFFFFFFu));
}

unsigned irv7nopt_GetOperSRTMDBreakId(const irv7n_Oper_r* op) { return irv7nopt_Lo(op->specAttrs[3]) & 0x7FFFFFFFu; }

void irv7nopt_SetOperSRTMDGroupId(irv7n_Oper_r* op, unsigned id)
{
    uint32_t w = irv7nopt_Hi(op->specAttrs[4]);
    irv7nopt_SetHi(&op->specAttrs[4], (w & 1u) | ((id & 0x7FFFFFFFu) << 1));
}

unsigned irv7nopt_GetOperSRTMDGroupId(const irv7n_Oper_r* op) { return irv7nopt_Hi(op->specAttrs[4]) >> 1; }

static void irv7nopt_SetW4Bit(irv7n_Oper_r* op, bool first_half, unsigned bit, unsigned flag)
{
    uint32_t w = first_half ? irv7nopt_Hi(op->specAttrs[4]) : irv7nopt_Lo(op->specAttrs[4]);
    irv7nopt_SetBit32(&w, bit, flag);
    if (first_half) irv7nopt_SetHi(&op->specAttrs[4], w);
    else irv7nopt_SetLo(&op->specAttrs[4], w);
}

void irv7nopt_SetOperPeeled(irv7n_Oper_r* op, unsigned flag) { irv7nopt_SetW4Bit(op, true, 0, flag); }
void irv7nopt_SetOperSoftpiped(irv7n_Oper_r* op, unsigned flag) { irv7nopt_SetW4Bit(op, false, 31, flag); }
void irv7nopt_SetOperOvlPeeled(irv7n_Oper_r* op, unsigned flag) { irv7nopt_SetW4Bit(op, false, 30, flag); }
void irv7nopt_SetOperPrefetched(irv7n_Oper_r* op, unsigned flag) { irv7nopt_SetW4Bit(op, false, 29, flag); }
