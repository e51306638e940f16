// A procedure's low-level form: the IR record with its pools, the operation and operand records,
// and the making, chaining and reading of operations and their operand lists.
#define VYQ_FRIMO32_PER_BUILD // block entries are recognised by name
#include "irv7n/irv7n_ir.h"

#include <cstring>

#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_asm.h"
#include "irv7n/irv7n_label.h"
#include "irv7n/irv7n_operiter.h"
#include "irv7n/irv7n_tempattr.h"
#include "irv7n/irv7n_layout.h"
#include "irv7n/irv7n_lsda.h"
#include "irv7n/irv7n_vso.h"
#include "support/arith/const.h"
#include "support/arith/nv_real.h"
#include "support/graph.h"
#include "support/hash.h"
#include "support/list.h"
#include "support/str.h"
#include "wuq/wuq_module.h"

static mem_Pool_r* irv7n_InternalIRPool = nullptr;

// Edge spaces of the IR graph: 0 control flow and order, 1 data flow, 2 the def-use graph.
enum : int { IRV7N_IR_SPACES = 3 };

// ---- Operands ----------------------------------------------------------------------------------

enum : uint32_t {
    IRV7N_DESCR_DF = 1u << 31,
    IRV7N_DESCR_TYPE_SHIFT = 26,
    IRV7N_DESCR_FORMAT_SHIFT = 18,
    IRV7N_DESCR_ASM_SHIFT = 10,
    IRV7N_DESCR_CALLPOS_SHIFT = 3,
};

void irv7n_SetOperandType(irv7n_Operand_r* a, unsigned type)
{
    a->descr = (a->descr & ~(31u << IRV7N_DESCR_TYPE_SHIFT)) | ((type & 31) << IRV7N_DESCR_TYPE_SHIFT);
}

void irv7n_SetOperandFormat(irv7n_Operand_r* a, unsigned format)
{
    a->descr = (a->descr & ~(255u << IRV7N_DESCR_FORMAT_SHIFT)) |
               ((format & 255) << IRV7N_DESCR_FORMAT_SHIFT);
}

void irv7n_SetOperandPredctPatn(irv7n_Operand_r* a, unsigned patn)
{
    a->value.reg.regAttrs = (a->value.reg.regAttrs & ~(3u << 22)) | ((patn & 3) << 22);
}

void irv7n_InitStrOperand(irv7n_Operand_r* a)
{
    std::memset(a, 0, sizeof *a);
    a->descr = (255u << IRV7N_DESCR_ASM_SHIFT) | (127u << IRV7N_DESCR_CALLPOS_SHIFT);
    a->cachedObj = -1;
}

// A copy in `pool` with the data-flow flag clear.
static irv7n_Operand_r* irv7n_CopyOperandTo(mem_Pool_r* pool, const irv7n_Operand_r* a)
{
    irv7n_Operand_r* c = (irv7n_Operand_r*)mem_NewEntry(pool);
    *c = *a;
    c->descr &= ~IRV7N_DESCR_DF;
    return c;
}

irv7n_Operand_r* irv7n_NewOperand(void* ir, const irv7n_Operand_r* a)
{
    return irv7n_CopyOperandTo(irv7n_GetIRRec(ir)->operandsPool, a);
}

irv7n_Reg_r irv7n_GetOperandReg(const irv7n_Operand_r* a)
{
    return ((uint64_t)irv7n_GetOperandType(a) << 32) | (uint32_t)a->value.reg.regNum;
}

bool irv7n_IsFormatsEquiv(unsigned f1, unsigned f2)
{
    return (f1 == 10 ? 8 : f1) == (f2 == 10 ? 8 : f2);
}

// ---- The IR record -----------------------------------------------------------------------------

void irv7n_InitIRPool()
{
    if (irv7n_InternalIRPool == nullptr)
        irv7n_InternalIRPool = graph_NewGraphPool(sizeof(irv7n_IR_r), 0, 1);
}

static mem_Pool_r* irv7n_NewOwnedPool(void* ir, size_t size, unsigned per_block)
{
    mem_Pool_r* pool = mem_NewPoolFixed(size, per_block);
    pool->owner = ir;
    return pool;
}

void* irv7n_CreateIR(unsigned type)
{
    irv7n_InitIRPool();
    void* ir = graph_NewGraph(irv7n_InternalIRPool, IRV7N_IR_SPACES, 0, 0, 0, 0, 0, 0, 0);
    irv7n_IR_r* r = irv7n_GetIRRec(ir);
    std::memset(r, 0, sizeof *r);
    r->opersPool = graph_NewNodePool(sizeof(irv7n_Oper_r), IRV7N_IR_SPACES, 0, 1, 0);
    r->opersPool->owner = ir;
    graph_SetGraphNodePool(ir, r->opersPool);
    if (type == 2) {
        mem_Pool_r* edges = graph_NewEdgePool(sizeof(irv7n_Operand_r), 0, 1, 0);
        edges->owner = ir;
        graph_SetGraphEdgePool(ir, 1, edges);
    }
    r->operandsPool = irv7n_NewOwnedPool(ir, sizeof(irv7n_Operand_r), 64);
    r->resLastReg = -1;
    r->nextIdentNum = 1;
    r->irFlags = (type & 7u) << 29;
    r->tempOperandsPool = irv7n_NewOwnedPool(ir, sizeof(irv7n_Operand_r), 32);
    r->hashTblsPool = hash_NewTablePool(ir);
    r->listPool = list_NewPool(16);
    r->listPool->owner = ir;
    r->labelsPool = irv7n_NewOwnedPool(ir, sizeof(irv7n_Label_r), 32);
    r->strPool = str_CreatePool(ir);
    r->asmFloatPool = mem_NewPoolFloatSize(1, 512);
    r->asmFloatPool->owner = ir;
    r->asmDescrPool = irv7n_NewOwnedPool(ir, sizeof(irv7n_AsmDescr_r), 32);
    r->wiPool = irv7n_NewOwnedPool(ir, sizeof(irv7n_WI_r), 256);
    r->wiList = list_New(r->listPool);
    if (type != 3) r->layoutsPool = irv7n_NewLayoutPool();
    r->layoutProc = irv7n_NewLayoutProc("");
    r->vsoArray = irv7n_CreateVSOArray();
    r->lastVso = -1;
    r->vsoBySym = hash_NewTable(HASH_KEY_INT, 0, HASH_VAL_INT, r->hashTblsPool);
    r->lsda = irv7n_CreateLSDA();
    return ir;
}

void irv7n_DeleteIR(void* ir)
{
    irv7n_IR_r* r = irv7n_GetIRRec(ir);
    list_DeletePool(r->listPool);
    mem_DeletePool(r->labelsPool);
    str_DestroyPool(r->strPool);
    mem_DeletePool(r->asmFloatPool);
    mem_DeletePool(r->asmDescrPool);
    irv7n_DeleteLSDA((irv7n_LSDA_r*)r->lsda);
    r->lsda = nullptr;
    mem_DeletePool(r->wiPool);
    for (irv7n_TempAttrSlot_r& slot : r->tempAttrs)
        if (slot.entriesPool != nullptr) mem_DeletePool(slot.entriesPool);
    if (r->layoutsPool != nullptr) irv7n_DeleteLayoutPool(r->layoutsPool);
    hash_DeleteTablePool(r->hashTblsPool);
    mem_DeletePool(r->tempOperandsPool);
    if (r->numericTbl != nullptr) nv_DeleteTable((nv_Table_r*)r->numericTbl);
    if (r->numericTblPool != nullptr) nv_DeleteTablePool(r->numericTblPool);
    irv7n_DeleteVSOArray(r->vsoArray);
    r->lastVso = -1;
    r->vsoBySym = nullptr;
    mem_DeletePool(r->operandsPool);
    if (r->operHashPool != nullptr) mem_DeletePool(r->operHashPool);
    r->operHashPool = nullptr;
    // The graph takes its node pool and the data-flow edge pool with it.
    graph_DeleteIsolatedGraph(ir, 0);
}

void irv7n_IncIRLastTouch(void* ir) { irv7n_GetIRRec(ir)->lastTouch++; }

mem_Pool_r* irv7n_GetIrTempOperandsPool(void* ir) { return irv7n_GetIRRec(ir)->tempOperandsPool; }

enum : uint32_t { IRV7N_IR_ASM_INLINE = 1u << 24 };

bool irv7n_IsAsmInlineOpersInIR(void* ir)
{
    return (irv7n_GetIRRec(ir)->irFlags & IRV7N_IR_ASM_INLINE) != 0;
}

void irv7n_SetAsmInlineOpersInIR(void* ir, bool on)
{
    irv7n_IR_r* r = irv7n_GetIRRec(ir);
    r->irFlags = on ? (r->irFlags | IRV7N_IR_ASM_INLINE) : (r->irFlags & ~IRV7N_IR_ASM_INLINE);
}

static irv7n_IR_r* irv7n_GetProcIR(void* proc)
{
    return irv7n_GetIRRec(((wuq_Proc_r*)proc)->irv7n);
}

void* irv7n_GetProcValNumRes(void* proc) { return irv7n_GetProcIR(proc)->valNumRes; }

void irv7n_SetProcValNumRes(void* proc, void* results) { irv7n_GetProcIR(proc)->valNumRes = results; }

int irv7n_AllocProcRecovIndex(void* proc) { return irv7n_GetProcIR(proc)->nextRecovIndex++; }

void* irv7n_GetProcNumericTable(void* proc)
{
    irv7n_IR_r* r = irv7n_GetProcIR(proc);
    if (r->numericTblPool == nullptr) r->numericTblPool = nv_NewTablePool();
    if (r->numericTbl == nullptr) r->numericTbl = nv_NewTable(r->numericTblPool);
    return r->numericTbl;
}

// ---- Operations --------------------------------------------------------------------------------

enum : uint32_t {
    IRV7N_OPER_NAME_SHIFT = 21,
    IRV7N_OPER_GUARDED = 1u << 18,
    IRV7N_OPER_FROM_ASM = 1u << 17,
    IRV7N_OPER_PREDPOS_SHIFT = 13,
    IRV7N_OPER_PREDPOS_MASK = 15u << 13,
    IRV7N_OPER_FROM_ASM_VOLATILE = 1u << 3,
};

static void irv7n_SetPredctPos(irv7n_Oper_r* o, int pos)
{
    o->operFlags = (o->operFlags & ~IRV7N_OPER_PREDPOS_MASK) |
                   (((uint32_t)pos & 15u) << IRV7N_OPER_PREDPOS_SHIFT);
}

// Copies n operands into the IR's operand pool, chained in order; returns the first and the
// last through `tail`.
static irv7n_Operand_r* irv7n_CopyOperandChain(mem_Pool_r* pool, const irv7n_Operand_r* a, int n,
                                               bool results, irv7n_Operand_r** tail)
{
    irv7n_Operand_r* first = nullptr;
    irv7n_Operand_r* last = nullptr;
    for (int i = 0; i < n; i++) {
        irv7n_Operand_r* c = irv7n_CopyOperandTo(pool, &a[i]);
        c->next = nullptr;
        // A predicate a result defines is the one taken when true.
        if (results && irv7n_IsOperandPredct(c)) irv7n_SetOperandPredctPatn(c, 1);
        if (last != nullptr) last->next = c;
        else first = c;
        last = c;
    }
    *tail = last;
    return first;
}

irv7n_Oper_r* irv7n_NewOperInternal(void* ir, unsigned name, const irv7n_Operand_r* args,
                                    int nargs, const irv7n_Operand_r* predicate,
                                    const irv7n_Operand_r* results, int nres, irv7n_Oper_r* after)
{
    irv7n_IR_r* r = irv7n_GetIRRec(ir);
    irv7n_Oper_r* o = (irv7n_Oper_r*)graph_InitNode(ir, r->opersPool);
    std::memset(o, 0, sizeof *o);
    if (r->firstOper == nullptr) r->firstOper = o;
    irv7n_Operand_r* tail = nullptr;
    if (results != nullptr && nres > 0)
        o->resultsList = irv7n_CopyOperandChain(r->operandsPool, results, nres, true, &tail);
    tail = nullptr;
    if (args != nullptr && nargs > 0)
        o->argsList = irv7n_CopyOperandChain(r->operandsPool, args, nargs, false, &tail);
    o->operFlags = (uint32_t)name << IRV7N_OPER_NAME_SHIFT;
    if (predicate != nullptr) {
        irv7n_Operand_r* p = irv7n_CopyOperandTo(r->operandsPool, predicate);
        p->next = nullptr;
        if (tail != nullptr) tail->next = p;
        else o->argsList = p;
        o->operFlags |= IRV7N_OPER_GUARDED;
        irv7n_SetPredctPos(o, (args != nullptr ? nargs : 0) + 1);
    } else {
        irv7n_SetPredctPos(o, -1);
    }
    o->identNum = r->nextIdentNum++;
    if (after != nullptr) {
        after->next = o;
        o->prev = after;
        o->srcSeq = after->srcSeq;
    }
    return o;
}

void irv7n_LinkOpers(irv7n_Oper_r* a, irv7n_Oper_r* b)
{
    if (a != nullptr) a->next = b;
    if (b != nullptr) b->prev = a;
}

void irv7n_InsOper(irv7n_Oper_r* x, irv7n_Oper_r* y)
{
    irv7n_Oper_r* p = y->prev;
    if (p != nullptr) p->next = x;
    if (x != nullptr) {
        x->prev = p;
        x->next = y;
    }
    if (y != nullptr) y->prev = x;
}

void irv7n_SetOperArgsList(irv7n_Oper_r* oper, irv7n_Operand_r* first) { oper->argsList = first; }

void irv7n_SetOperResultsList(irv7n_Oper_r* oper, irv7n_Operand_r* first)
{
    oper->resultsList = first;
}

static irv7n_Operand_r* irv7n_GetNth(irv7n_Operand_r* a, int n)
{
    for (int i = 1; i < n; i++)
        a = a->next;
    return a;
}

irv7n_Operand_r* irv7n_GetOperArg(const irv7n_Oper_r* oper, int n)
{
    return irv7n_GetNth(oper->argsList, n);
}

irv7n_Operand_r* irv7n_GetOperRes(const irv7n_Oper_r* oper, int n)
{
    return irv7n_GetNth(oper->resultsList, n);
}

int irv7n_GetOperNumArgs(const irv7n_Oper_r* oper)
{
    int n = 0;
    for (const irv7n_Operand_r* a = oper->argsList; a != nullptr; a = a->next)
        n++;
    return n;
}

// Block entries carry no predicate, whatever their flag bits hold.
static bool irv7n_IsBlockEntry(const irv7n_Oper_r* oper)
{
    unsigned name = oper->operFlags >> IRV7N_OPER_NAME_SHIFT;
    return name == IRV7N_OP_ENTER || name == IRV7N_OP_BEGPROC;
}

bool irv7n_IsOperGuarded(const irv7n_Oper_r* oper)
{
    return !irv7n_IsBlockEntry(oper) && (oper->operFlags & IRV7N_OPER_GUARDED) != 0;
}

int irv7n_GetOperPredctPos(const irv7n_Oper_r* oper)
{
    if (irv7n_IsBlockEntry(oper)) return -1;
    int v = (int)((oper->operFlags & IRV7N_OPER_PREDPOS_MASK) >> IRV7N_OPER_PREDPOS_SHIFT);
    return v >= 8 ? v - 16 : v;
}

void irv7n_SetOperPredct(irv7n_Oper_r* oper, const irv7n_Operand_r* predicate)
{
    irv7n_Operand_r* p = irv7n_CopyOperandTo(irv7n_GetIRRec(irv7n_GetEntryIR(oper))->operandsPool,
                                             predicate);
    p->next = nullptr;
    int count = 1;
    if (oper->argsList == nullptr) {
        oper->argsList = p;
    } else {
        irv7n_Operand_r* a = oper->argsList;
        for (; a->next != nullptr; a = a->next)
            count++;
        a->next = p;
        count++;
    }
    irv7n_SetPredctPos(oper, count);
    oper->operFlags |= IRV7N_OPER_GUARDED;
}

void irv7n_SetOperModeSpec(irv7n_Oper_r*) {}

int irv7n_GetOperTouched(const irv7n_Oper_r* oper) { return oper->touched; }

void irv7n_TouchOper(irv7n_Oper_r* oper)
{
    oper->touched = irv7n_GetIRRec(irv7n_GetEntryIR(oper))->lastTouch;
}

int irv7n_SetOperIdentNum(irv7n_Oper_r* oper, int n)
{
    int old = oper->identNum;
    oper->identNum = n;
    irv7n_IR_r* r = irv7n_GetIRRec(irv7n_GetEntryIR(oper));
    if (n >= r->nextIdentNum) r->nextIdentNum = n + 1;
    return old;
}

static void irv7n_SetAsmBit(irv7n_Oper_r* oper, uint32_t bit, unsigned flag)
{
    if (flag & 1) oper->operFlags |= bit;
    else oper->operFlags &= ~bit;
    if (flag != 0) irv7n_SetAsmInlineOpersInIR(irv7n_GetEntryIR(oper), true);
}

void irv7n_SetOperIsFromAsm(irv7n_Oper_r* oper, unsigned flag, const char*)
{
    irv7n_SetAsmBit(oper, IRV7N_OPER_FROM_ASM, flag);
}

void irv7n_SetOperIsFromAsmVolatile(irv7n_Oper_r* oper, unsigned flag, const char*)
{
    irv7n_SetAsmBit(oper, IRV7N_OPER_FROM_ASM_VOLATILE, flag);
}

irv7n_AsmDescr_r* irv7n_GetOperAsmDescr(const irv7n_Oper_r* oper)
{
    return (irv7n_AsmDescr_r*)(uintptr_t)oper->specAttrs[1];
}

// The register an operand names, as the key that finds the operand made for it.
struct irv7n_RegKey_r {
    uint32_t type;
    uint32_t format;
    int32_t num;
};

void irv7n_SetOperAsmDescr(irv7n_Oper_r* oper, irv7n_AsmDescr_r* descr)
{
    oper->specAttrs[1] = (uint64_t)(uintptr_t)descr;
    void* ir = irv7n_GetEntryIR(oper);
    if (descr->numOperands > 0 && irv7n_GetOperandType(&descr->operands[0].operand) != 0) {
        hash_Table_r* regs = hash_NewTable(HASH_KEY_STRUCT, sizeof(irv7n_RegKey_r), HASH_VAL_PTR, nullptr);
        for (uint32_t i = 0; i < descr->numOperands; i++) {
            irv7n_AsmOperandDescr_t* d = &descr->operands[i];
            unsigned type = irv7n_GetOperandType(&d->operand);
            bool is_arg = (d->flags & IRV7N_ASM_OPND_ARG) != 0;
            bool is_res = (d->flags & IRV7N_ASM_OPND_RES) != 0;
            hash_Entry_r* e = nullptr;
            unsigned param = i;
            if ((type >= 1 && type <= 6) || type == 8 || type == 10) {
                irv7n_RegKey_r key = {type, irv7n_GetOperandFormat(&d->operand), d->operand.value.reg.regNum};
                unsigned created = 0;
                e = hash_AddStruct(regs, &key, &created);
                if (!created) {
                    irv7n_Operand_r* earlier = (irv7n_Operand_r*)e->val.ref;
                    irv7n_UpdateOperAddOperand(oper, earlier, is_arg, is_res);
                    param = (earlier->descr >> 10) & 255;
                    e = nullptr;
                    std::memset(&d->operand, 0, sizeof d->operand);
                    irv7n_SetAsmOperandParamNum(d, param);
                    continue;
                }
            }
            irv7n_Operand_r copy = d->operand;
            copy.descr = (copy.descr & ~(255u << 10)) | ((param & 255u) << 10);
            irv7n_Operand_r* a = irv7n_NewOperand(ir, &copy);
            a->next = nullptr;
            irv7n_AddArgResToOperAddOpnds(oper, a, is_arg, is_res);
            if (e != nullptr) e->val.ref = a;
            std::memset(&d->operand, 0, sizeof d->operand);
            irv7n_SetAsmOperandParamNum(d, param);
        }
        hash_DeleteTable(regs);
    }
    oper->operFlags |= IRV7N_OPER_FROM_ASM;
    irv7n_SetAsmInlineOpersInIR(ir, true);
    irv7n_SetAsmBit(oper, IRV7N_OPER_FROM_ASM_VOLATILE, descr->volatileWord & 1);
    if (descr->volatileWord != 0) irv7n_SetAsmInlineOpersInIR(ir, true);
}

bool irv7n_IsOperFromAsm(const irv7n_Oper_r* oper)
{
    return (oper->operFlags & IRV7N_OPER_FROM_ASM) != 0;
}

bool irv7n_IsOperFromAsmVolatile(const irv7n_Oper_r* oper)
{
    return (oper->operFlags & IRV7N_OPER_FROM_ASM_VOLATILE) != 0;
}

void irv7n_CopyOperSpecificAttrs(const irv7n_Oper_r* src, irv7n_Oper_r* dst, const char*)
{
    std::memcpy(dst->specAttrs, src->specAttrs, sizeof dst->specAttrs);
    // The copy gets labels of its own, so that moving or deleting one entry's labels leaves the
    // other's alone.
    if (irv7n_IsBlockEntry(src)) irv7n_CopyOperLabelsList(src, dst);
}

// MOVA fields of specAttrs word 5.
enum : unsigned { IRV7N_MOVA_AM = 48, IRV7N_MOVA_IND = 49, IRV7N_MOVA_AREA = 54 };

void irv7n_SetOperMOVAAm(irv7n_Oper_r* oper, unsigned v)
{
    oper->specAttrs[5] = (oper->specAttrs[5] & ~(1ull << IRV7N_MOVA_AM)) |
                         ((uint64_t)(v & 1) << IRV7N_MOVA_AM);
}

unsigned irv7n_GetOperMOVAAm(const irv7n_Oper_r* oper)
{
    return (unsigned)(oper->specAttrs[5] >> IRV7N_MOVA_AM) & 1;
}

unsigned irv7n_GetOperMOVAInd(const irv7n_Oper_r* oper)
{
    return (unsigned)(oper->specAttrs[5] >> IRV7N_MOVA_IND) & 31;
}

unsigned irv7n_GetOperMOVAAreaNum(const irv7n_Oper_r* oper)
{
    return (unsigned)(oper->specAttrs[5] >> IRV7N_MOVA_AREA) & 63;
}

void irv7n_GetOperAAUReg(const irv7n_Oper_r* oper, unsigned* kind, unsigned* number)
{
    uint32_t v = (uint32_t)const_GetBinaryLow32(oper->argsList->value.constant);
    unsigned k = (v >> 18) & 31;
    unsigned n = k == 0 || k == 4 || k == 5 || k == 16 ? (v >> 27) & 31 : (v >> 23) & 15;
    if (kind != nullptr) *kind = k;
    if (number != nullptr) *number = n;
}
