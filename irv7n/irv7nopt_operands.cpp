// The optimiser's side of operands: use and definition counters kept exact through every change of
// an argument, result or predicate, data-flow edges made and cut, and temporary operands.
#define VYQ_FRIMO32_PER_BUILD // operation names are tested by this build's numbers
#include "irv7n/irv7nopt_operands.h"

#include <cstring>

#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7n_operiter.h"
#include "irv7n/irv7nopt_construct.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_regtbl.h"
#include "support/arith/const.h"
#include "support/graph.h"
#include "support/graph_utils.h"
#include "support/ice.h"
#include "support/list.h"
#include "support/scr.h"
#include "target/mdes_opers.h"
#include "target/cgv7nopt_pending19.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_module.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define IRV7NOPT_POISON_TEMPS 1
#endif

#define N(x) IRV7N_OP_##x

enum : uint32_t {
    IRV7NOPT_DESCR_DF = 1u << 31,
    // asmParam, callArgPos and the floating call-argument bit travel with an argument's place.
    IRV7NOPT_DESCR_PLACE = (255u << 10) | (127u << 3) | (1u << 2),
    IRV7NOPT_OPER_GUARDED = 1u << 18,
    IRV7NOPT_OPER_PREDPOS_MASK = 15u << 13,
};

static bool irv7nopt_IsDF(const irv7n_Operand_r* a) { return (a->descr & IRV7NOPT_DESCR_DF) != 0; }

static void irv7nopt_SetDF(irv7n_Operand_r* a, bool on)
{
    a->descr = on ? (a->descr | IRV7NOPT_DESCR_DF) : (a->descr & ~IRV7NOPT_DESCR_DF);
}

// ---- Counters ----------------------------------------------------------------------------------

static bool irv7nopt_IsCountedType(unsigned type)
{
    return (type >= 1 && type <= 8) || type == 10 || type == 12;
}

// The working form made by irv7nopt_CreateIR counts; a bare irv7n form or a copy form does not.
static void* irv7nopt_CountingIROf(void* ir, const irv7n_Operand_r* a)
{
    if (ir == nullptr || !irv7nopt_IsCountedType(irv7n_GetOperandType(a))) return nullptr;
    irv7n_IR_r* r = irv7n_GetIRRec(ir);
    if ((r->irFlags >> 29) != 2 || r->sigPool == nullptr) return nullptr;
    unsigned kind = irv7n_GetOperandType(a);
    VYQ_CHECK(a->value.reg.regNum >= 0 && a->value.reg.regNum < irv7nopt_GetIRRegNum(ir, kind),
              "counted register outside its table");
    return ir;
}

static void* irv7nopt_CountingIR(const irv7n_Operand_r* a)
{
    if (!irv7nopt_IsCountedType(irv7n_GetOperandType(a))) return nullptr;
    return irv7nopt_CountingIROf(irv7n_GetEntryIR(a), a);
}

// One use more or less of the register a names, in the IR given (a may be a record of the
// caller's that no pool owns).
static void irv7nopt_AddUse(void* ir, const irv7n_Operand_r* a, int delta)
{
    ir = irv7nopt_CountingIROf(ir, a);
    if (ir == nullptr) return;
    irv7n_Reg_r reg = irv7n_GetOperandReg(a);
    unsigned format = irv7n_GetOperandFormat(a);
    bool df = (a->descr >> 31) != 0;
    if (delta > 0) {
        if (df) irv7nopt_IncrRegDFUsesCount(ir, reg, format);
        else irv7nopt_IncrRegDUUsesCount(ir, reg, format);
        return;
    }
    if (df) irv7nopt_DecrRegDFUsesCount(ir, reg, format);
    else irv7nopt_DecrRegDUUsesCount(ir, reg, format);
    irv7nopt_TryFreeReg(ir, reg);
}

void irv7nopt_IncrOperandNumUse(const irv7n_Operand_r* a)
{
    void* ir = irv7nopt_CountingIR(a);
    if (ir == nullptr) return;
    if (irv7nopt_IsDF(a)) irv7nopt_IncrRegDFUsesCount(ir, irv7n_GetOperandReg(a), irv7n_GetOperandFormat(a));
    else irv7nopt_IncrRegDUUsesCount(ir, irv7n_GetOperandReg(a), irv7n_GetOperandFormat(a));
}

void irv7nopt_DecrOperandNumUse(const irv7n_Operand_r* a)
{
    void* ir = irv7nopt_CountingIR(a);
    if (ir == nullptr) return;
    irv7n_Reg_r reg = irv7n_GetOperandReg(a);
    if (irv7nopt_IsDF(a)) irv7nopt_DecrRegDFUsesCount(ir, reg, irv7n_GetOperandFormat(a));
    else irv7nopt_DecrRegDUUsesCount(ir, reg, irv7n_GetOperandFormat(a));
    irv7nopt_TryFreeReg(ir, reg);
}

void irv7nopt_IncrOperandNumDef(const irv7n_Operand_r* a)
{
    void* ir = irv7nopt_CountingIR(a);
    if (ir != nullptr) irv7nopt_IncrRegDefsCount(ir, irv7n_GetOperandReg(a), irv7n_GetOperandFormat(a));
}

void irv7nopt_DecrOperandNumDef(const irv7n_Operand_r* a)
{
    void* ir = irv7nopt_CountingIR(a);
    if (ir == nullptr) return;
    irv7nopt_DecrRegDefsCount(ir, irv7n_GetOperandReg(a), irv7n_GetOperandFormat(a));
    irv7nopt_TryFreeReg(ir, irv7n_GetOperandReg(a));
}

void irv7nopt_CorrectUsesCountAfterNewDF(const irv7n_Operand_r* a)
{
    void* ir = irv7nopt_CountingIR(a);
    if (ir == nullptr) return;
    irv7nopt_DecrRegDUUsesCount(ir, irv7n_GetOperandReg(a), irv7n_GetOperandFormat(a));
    irv7nopt_IncrRegDFUsesCount(ir, irv7n_GetOperandReg(a), irv7n_GetOperandFormat(a));
}

void irv7nopt_CorrectUsesCountAfterDelDF(const irv7n_Operand_r* a)
{
    void* ir = irv7nopt_CountingIR(a);
    if (ir == nullptr) return;
    irv7nopt_DecrRegDFUsesCount(ir, irv7n_GetOperandReg(a), irv7n_GetOperandFormat(a));
    irv7nopt_IncrRegDUUsesCount(ir, irv7n_GetOperandReg(a), irv7n_GetOperandFormat(a));
}

void irv7nopt_CorrectOperandFormatCounters(irv7n_Operand_r* a, unsigned old_format,
                                           unsigned new_format, unsigned is_def)
{
    void* ir = irv7nopt_CountingIR(a);
    if (ir == nullptr) return;
    irv7n_Reg_r reg = irv7n_GetOperandReg(a);
    if (is_def) {
        irv7nopt_DecrRegDefsCount(ir, reg, old_format);
        irv7nopt_IncrRegDefsCount(ir, reg, new_format);
    } else if (irv7nopt_IsDF(a)) {
        irv7nopt_DecrRegDFUsesCount(ir, reg, old_format);
        irv7nopt_IncrRegDFUsesCount(ir, reg, new_format);
    } else {
        irv7nopt_DecrRegDUUsesCount(ir, reg, old_format);
        irv7nopt_IncrRegDUUsesCount(ir, reg, new_format);
    }
}

// ---- Temporary operands ------------------------------------------------------------------------

irv7n_Operand_r* irv7nopt_NewTempOperand(void* ir, const irv7n_Operand_r* a)
{
    irv7n_Operand_r* t = (irv7n_Operand_r*)mem_NewEntry(irv7n_GetIrTempOperandsPool(ir));
#ifdef IRV7NOPT_POISON_TEMPS
    ASAN_UNPOISON_MEMORY_REGION(t, sizeof *t);
#endif
    *t = *a;
    t->next = nullptr;
    return t;
}

irv7n_Operand_r* irv7nopt_GetOperandCopy(const irv7n_Operand_r* a)
{
    return irv7nopt_NewTempOperand(irv7n_GetEntryIR(a), a);
}

static bool irv7nopt_IsTemp(const irv7n_Operand_r* a)
{
    mem_Pool_r* pool = mem_GetEntryPool(a);
    return pool != nullptr && pool->owner != nullptr && (pool->flags & MEM_FLAG_FIXED) &&
           irv7n_GetIrTempOperandsPool(pool->owner) == pool;
}

void irv7nopt_DeleteTempOperand(irv7n_Operand_r* a)
{
    if (a == nullptr || !irv7nopt_IsTemp(a)) return;
#ifdef IRV7NOPT_POISON_TEMPS
    // The unit stays out of the pool's free list, so a later use finds poisoned memory instead
    // of a record handed out again; the pool's blocks go when the pool is cleared or deleted.
    ASAN_POISON_MEMORY_REGION(a, sizeof *a);
#else
    mem_FreeEntry(a);
#endif
}

void irv7nopt_DeleteTempOperand2(irv7n_Operand_r* a, irv7n_Operand_r* b)
{
    irv7nopt_DeleteTempOperand(a);
    if (b != a) irv7nopt_DeleteTempOperand(b);
}

void irv7nopt_DeleteTempOperand3(irv7n_Operand_r* a, irv7n_Operand_r* b, irv7n_Operand_r* c)
{
    irv7nopt_DeleteTempOperand2(a, b);
    if (c != a && c != b) irv7nopt_DeleteTempOperand(c);
}

void irv7nopt_DeleteTempOperand4(irv7n_Operand_r* a, irv7n_Operand_r* b, irv7n_Operand_r* c,
                                 irv7n_Operand_r* d)
{
    irv7nopt_DeleteTempOperand3(a, b, c);
    if (d != a && d != b && d != c) irv7nopt_DeleteTempOperand(d);
}

void irv7nopt_ClearTempOperandsPool(void* proc)
{
    void* ir = ((wuq_Proc_r*)proc)->irv7n;
    if (ir == nullptr) return;
    irv7n_IR_r* r = irv7n_GetIRRec(ir);
#ifdef IRV7NOPT_POISON_TEMPS
    // Poisoned units cannot be threaded into a free list again: the pool is made anew.
    mem_DeletePool(r->tempOperandsPool);
    r->tempOperandsPool = mem_NewPoolFixed(sizeof(irv7n_Operand_r), 32);
    r->tempOperandsPool->owner = ir;
#else
    mem_ClearPool(r->tempOperandsPool);
#endif
}

void irv7nopt_InitOperandByConst(irv7n_Operand_r* a, void* constant, unsigned format)
{
    irv7n_InitStrOperand(a);
    a->value.constant = constant;
    bool addr = const_GetType(constant) == 2;
    irv7n_SetOperandType(a, addr ? IRV7N_OPND_LIT_ADDR : IRV7N_OPND_CONST);
    irv7n_SetOperandFormat(a, format);
    irv7n_SetOperandLitKind(a, addr && scr_GetBoolOptionWithDefault("pic", 0) ? 4 : 0);
}

irv7n_Operand_r* irv7nopt_MakeOperandByConst(void* ir, void* constant)
{
    unsigned bits = const_GetSize(constant);
    irv7n_Operand_r a;
    irv7nopt_InitOperandByConst(&a, constant, bits == 64 ? 8 : bits == 128 ? 16 : 4);
    return irv7nopt_NewTempOperand(ir, &a);
}

int irv7nopt_GetArgLoopRegGen(const irv7n_Operand_r* a) { return (int)(a->value.reg.regAttrs >> 24); }

void irv7nopt_SetArgLoopRegGen(irv7n_Operand_r* a, unsigned gen)
{
    a->value.reg.regAttrs = (a->value.reg.regAttrs & 0x00FFFFFFu) | ((gen & 255u) << 24);
}

irv7n_Reg_r irv7nopt_GetRenamedReg(void* ir, irv7n_Reg_r oldBase, irv7n_Reg_r newBase, irv7n_Reg_r reg)
{
    unsigned span = (irv7nopt_GetAlignedRegInfo(ir, reg)->flags >> 16) & 255;
    uint32_t mask = span == 0 ? 0 : (1u << (span - 1)) - 1;
    uint32_t offset = (uint32_t)(irv7nopt_GetRegNumber(newBase) - irv7nopt_GetRegNumber(oldBase)) & mask;
    return irv7nopt_MakeReg(irv7nopt_GetRegKind(reg), irv7nopt_GetRegNumber(reg) + (int)offset);
}

unsigned irv7nopt_GetOperandFormByClass(const void* cls)
{
    uint64_t bits = wuq_GetClassDataBitSize(cls);
    return bits <= 32 ? 4 : bits <= 64 ? 8 : bits <= 80 ? 10 : 16;
}

unsigned irv7nopt_GetRelTypeBySym(const void*)
{
    return scr_GetBoolOptionWithDefault("pic", 0) ? 4 : 0;
}

// ---- Objects of register operands --------------------------------------------------------------

void* irv7nopt_CalcOperandObj(const irv7n_Operand_r* a)
{
    unsigned t = irv7n_GetOperandType(a);
    if (t >= 13 || !(irv7n_RegProp[t].flags & IRV7N_REGPROP_REGVARS)) return nullptr;
    void* ir = irv7n_GetEntryIR(a);
    if (ir == nullptr || a->value.reg.regNum < 0 || a->value.reg.regNum >= irv7nopt_GetIRRegNum(ir, t)) return nullptr;
    irv7n_Reg_r reg = irv7n_GetOperandReg(a);
    if (irv7n_IsOperandPredct(a)) return irv7nopt_GetAlignedByFormatRegInfo(ir, reg, 4)->objs[0];
    unsigned f = irv7n_GetOperandFormat(a);
    int slot = f <= 4 || f > 16 ? 0 : f == 16 ? 2 : 1;
    return irv7nopt_GetAlignedByFormatRegInfo(ir, reg, f)->objs[slot];
}

void* irv7nopt_GetOperandObj(irv7n_Operand_r* a)
{
    if (cgv7nopt_IsFinalSched()) {
        a->cachedObj = -1;
        return irv7nopt_CalcOperandObj(a);
    }
    if (a->cachedObj != -1 && a->cachedObj != 0) return (void*)(intptr_t)a->cachedObj;
    void* obj = irv7nopt_CalcOperandObj(a);
    a->cachedObj = obj != nullptr ? (int64_t)(intptr_t)obj : -1;
    return obj;
}

void* irv7nopt_GetMaxSizeOperandObj(const irv7n_Operand_r* a)
{
    unsigned t = irv7n_GetOperandType(a);
    if (t < IRV7N_OPND_VIRT_INT || t > IRV7N_OPND_CC) return nullptr;
    void* ir = irv7n_GetEntryIR(a);
    if (ir == nullptr) return nullptr;
    return irv7nopt_GetMaxSizeRegObj(ir, irv7n_GetOperandReg(a));
}

// ---- Arguments and results ---------------------------------------------------------------------

static irv7n_Operand_r* irv7nopt_NthOf(irv7n_Operand_r* a, irv7n_Search_t* s, bool args, int n)
{
    for (int i = 1; a != nullptr && i < n; i++)
        a = args ? irv7n_GetOperNextArgList(s) : irv7n_GetOperNextResList(s);
    return a;
}

irv7n_Operand_r* irv7nopt_GetOperArg(irv7n_Oper_r* op, int n)
{
    irv7n_Search_t s;
    return irv7nopt_NthOf(irv7n_GetOperFirstArgList(op, &s), &s, true, n);
}

irv7n_Operand_r* irv7nopt_GetOperRes(irv7n_Oper_r* op, int n)
{
    irv7n_Search_t s;
    return irv7nopt_NthOf(irv7n_GetOperFirstResList(op, &s), &s, false, n);
}

int irv7nopt_IsOperArgReadWrite(irv7n_Oper_r* op, const irv7n_Operand_r* a)
{
    irv7n_Search_t s;
    for (irv7n_Operand_r* x = irv7n_GetOperFirstArgRes(op, &s); x != nullptr; x = irv7n_GetOperNextArgRes(&s))
        if (x == a && !irv7n_IsCurrentArgFixed(&s)) return irv7n_IsCurrentArgRead(&s) && irv7n_IsCurrentArgWrite(&s);
    return 0;
}

static irv7n_Operand_r* irv7nopt_PredctArg(const irv7n_Oper_r* op)
{
    if (!irv7n_IsOperGuarded(op)) return nullptr;
    return irv7n_GetOperArg(op, irv7n_GetOperPredctPos(op));
}

unsigned irv7nopt_GetOperPredctPatn(const irv7n_Oper_r* op)
{
    irv7n_Operand_r* p = irv7nopt_PredctArg(op);
    return p == nullptr ? 2 : irv7n_GetOperandPredctPatn(p);
}

int irv7nopt_GetOperPredctAddr(const irv7n_Oper_r* op)
{
    irv7n_Operand_r* p = irv7nopt_PredctArg(op);
    return p == nullptr ? -1 : p->value.reg.regNum;
}

static bool irv7nopt_IsShiftName(unsigned n)
{
    switch (n) {
    case N(SHLs): case N(SHLd): case N(SHRs): case N(SHRd): case N(SARs): case N(SARxts):
    case N(SHRxts): case N(SARd): case N(SCRs): case N(SCRd): case N(SCLs): case N(SCLd):
        return true;
    default:
        return false;
    }
}

int irv7nopt_ReduceShiftCount(unsigned name, irv7n_Operand_r* count)
{
    if (!irv7nopt_IsShiftName(name) || !irv7n_IsOperandConst(count)) return 0;
    void* c = count->value.constant;
    if (c == nullptr || const_GetType(c) != 0) return 0;
    unsigned width = 8u * mdes_GetOperNameOperandsDescr(name)->args[1].format;
    if (width == 0) return 0;
    uint64_t v = const_GetIntConstZExtValue(c);
    if (v < width) return 0;
    count->value.constant = const_MakeIntConst(width, v % width);
    return 1;
}

// ---- Replacing a record in an argument list ----------------------------------------------------

static void irv7nopt_ReleaseRecord(irv7n_Operand_r* a)
{
    if (irv7nopt_IsDF(a)) graph_DeleteEdge(a);
    else mem_FreeEntry(a);
}

// Puts a new record with nr's contents in place of argument a; an edge (nr's data-flow flag set)
// starts as an edge from op to op. Counters and correctors are the caller's.
static irv7n_Operand_r* irv7nopt_ReplaceRecord(irv7n_Oper_r* op, irv7n_Operand_r* a, const irv7n_Operand_r* nr)
{
    irv7n_Operand_r* prev = nullptr;
    for (irv7n_Operand_r* x = op->argsList; x != a; x = x->next) {
        VYQ_CHECK(x != nullptr, "replaced record is no argument");
        prev = x;
    }
    irv7n_Operand_r* next = a->next;
    irv7n_Operand_r copy = *nr;
    irv7nopt_ReleaseRecord(a);
    void* ir = irv7n_GetEntryIR(op);
    irv7n_Operand_r* fresh = irv7nopt_IsDF(&copy)
                                 ? (irv7n_Operand_r*)graph_MakeEdgeInSpace(nullptr, op, op, 1)
                                 : (irv7n_Operand_r*)mem_NewEntry(irv7n_GetIRRec(ir)->operandsPool);
    *fresh = copy;
    fresh->next = next;
    if (prev != nullptr) prev->next = fresh;
    else op->argsList = fresh;
    return fresh;
}

// Unlinks main argument a from op's list and releases it.
static void irv7nopt_RemoveArgRecord(irv7n_Oper_r* op, irv7n_Operand_r* a)
{
    irv7n_Operand_r* prev = nullptr;
    for (irv7n_Operand_r* x = op->argsList; x != a; x = x->next)
        prev = x;
    if (prev != nullptr) prev->next = a->next;
    else op->argsList = a->next;
    irv7nopt_ReleaseRecord(a);
}

static void irv7nopt_Changed(irv7n_Oper_r* op)
{
    irv7nopt_ActivateTransformCorrectors(irv7n_GetEntryIR(op), IRV7NOPT_TRANSFORM_OPERANDS, op, nullptr);
}

static bool irv7nopt_IsMainArg(const irv7n_Oper_r* op, const irv7n_Operand_r* a)
{
    for (const irv7n_Operand_r* x = op->argsList; x != nullptr; x = x->next)
        if (x == a) return true;
    return false;
}

// Changing an argument: a (a main argument of op) gives way to a record with nr's contents.
static irv7n_Operand_r* irv7nopt_ChangeArgRecord(irv7n_Oper_r* op, irv7n_Operand_r* a,
                                                 irv7n_Operand_r nr, bool isDF)
{
    uint32_t place = a->descr & IRV7NOPT_DESCR_PLACE;
    bool second = op->argsList != nullptr && op->argsList->next == a;
    irv7nopt_SetDF(&nr, isDF);
    if (second) irv7nopt_ReduceShiftCount(irv7n_GetOperName(op), &nr);
    // The new use is counted before the old one goes, so a register that stays (the same
    // register given again) is never released in between.
    void* ir = irv7n_GetEntryIR(op);
    irv7nopt_AddUse(ir, &nr, 1);
    irv7nopt_AddUse(ir, a, -1);
    irv7n_Operand_r* fresh = irv7nopt_ReplaceRecord(op, a, &nr);
    fresh->cachedObj = -1;
    fresh->descr = (fresh->descr & ~IRV7NOPT_DESCR_PLACE) | place;
    irv7nopt_Changed(op);
    return fresh;
}

// ---- Data-flow edges ---------------------------------------------------------------------------

irv7n_Oper_r* irv7nopt_GetEdgeDefOper(const irv7n_Operand_r* edge)
{
    return (irv7n_Oper_r*)graph_GetEdgeNode(edge, GRAPH_DIR_PRED);
}

irv7n_Oper_r* irv7nopt_GetEdgeUseOper(const irv7n_Operand_r* edge)
{
    return (irv7n_Oper_r*)graph_GetEdgeNode(edge, GRAPH_DIR_SUCC);
}

static void irv7nopt_SetEdgeDef(irv7n_Operand_r* edge, irv7n_Oper_r* def)
{
    if (irv7nopt_GetEdgeDefOper(edge) != def) graph_ChangeEdgeNode(edge, GRAPH_DIR_PRED, def);
}

irv7n_Operand_r* irv7nopt_MakeDepDF(irv7n_Oper_r* def, irv7n_Oper_r* use, int n)
{
    irv7n_Operand_r* a = irv7n_GetOperArg(use, n < 1 ? 1 : n);
    VYQ_CHECK(a != nullptr && !irv7nopt_IsDF(a), "data-flow edge made twice");
    irv7n_Operand_r copy = *a;
    irv7nopt_SetDF(&copy, true);
    copy.cachedObj = -1;
    irv7n_Operand_r* edge = irv7nopt_ReplaceRecord(use, a, &copy);
    irv7nopt_SetEdgeDef(edge, def);
    irv7nopt_CorrectUsesCountAfterNewDF(edge);
    irv7nopt_ActivateTransformCorrectors(irv7n_GetEntryIR(use), IRV7NOPT_TRANSFORM_NEW_DF, def, use);
    return edge;
}

irv7n_Operand_r* irv7nopt_MakeDFEdge(irv7n_Oper_r* def, irv7n_Oper_r* use, irv7n_Operand_r* a)
{
    if (irv7nopt_IsDF(a)) {
        irv7nopt_SetEdgeDef(a, def);
        return a;
    }
    int n = 1;
    for (irv7n_Operand_r* x = use->argsList; x != a; x = x->next) {
        VYQ_CHECK(x != nullptr, "data-flow edge to no argument");
        n++;
    }
    return irv7nopt_MakeDepDF(def, use, n);
}

irv7n_Operand_r* irv7nopt_DeleteDepDF(irv7n_Operand_r* edge)
{
    irv7n_Oper_r* use = irv7nopt_GetEdgeUseOper(edge);
    irv7n_Oper_r* def = irv7nopt_GetEdgeDefOper(edge);
    irv7nopt_ActivateTransformCorrectors(irv7n_GetEntryIR(use), IRV7NOPT_TRANSFORM_DEL_DF, use, def);
    irv7n_Operand_r copy = *edge;
    irv7nopt_SetDF(&copy, false);
    copy.cachedObj = -1;
    irv7n_Operand_r* plain = irv7nopt_ReplaceRecord(use, edge, &copy);
    irv7nopt_CorrectUsesCountAfterDelDF(plain);
    return plain;
}

int irv7nopt_GetOperDFSuccsNum(irv7n_Oper_r* op)
{
    if (!mdes_GetOperNameOperandsDescr(irv7n_GetOperName(op))->hasResult) return 0;
    return graph_GetNodeEdgesNumberInSpace(op, GRAPH_DIR_SUCC, 1);
}

// ---- Predicates --------------------------------------------------------------------------------

irv7n_Operand_r irv7nopt_InitPredctOperand(irv7n_Reg_r reg, unsigned patn)
{
    irv7n_Operand_r p;
    irv7n_InitStrOperand(&p);
    irv7n_SetOperandType(&p, irv7nopt_GetRegKind(reg));
    irv7n_SetOperandFormat(&p, 18);
    p.value.reg.regNum = irv7nopt_GetRegNumber(reg);
    irv7n_SetOperandPredctPatn(&p, patn);
    return p;
}

// The guarding predicate appended and counted.
static irv7n_Operand_r* irv7nopt_AppendPredct(irv7n_Oper_r* op, const irv7n_Operand_r* p)
{
    irv7n_SetOperPredct(op, p);
    irv7n_Operand_r* arg = irv7nopt_PredctArg(op);
    irv7nopt_IncrOperandNumUse(arg);
    return arg;
}

void irv7nopt_SetOperPredct(irv7n_Oper_r* op, irv7n_Reg_r reg, unsigned patn)
{
    irv7n_Operand_r* arg = irv7nopt_PredctArg(op);
    if (arg != nullptr) {
        irv7nopt_ChangeOperandToReg(op, arg, reg, 0);
        irv7n_SetOperandPredctPatn(arg, patn);
        return;
    }
    irv7n_Operand_r p = irv7nopt_InitPredctOperand(reg, patn);
    irv7nopt_AppendPredct(op, &p);
}

void irv7nopt_SetOperPredctArg(irv7n_Oper_r* op, irv7n_Operand_r* temp)
{
    irv7n_Reg_r reg = irv7n_GetOperandReg(temp);
    unsigned patn = irv7n_GetOperandPredctPatn(temp);
    irv7nopt_DeleteTempOperand(temp);
    irv7nopt_SetOperPredct(op, reg, patn);
}

void irv7nopt_AddOperPredctArg(irv7n_Oper_r* op, irv7n_Operand_r* a, unsigned patn, irv7n_Oper_r* def)
{
    a->cachedObj = -1;
    irv7n_Operand_r p = *a;
    irv7nopt_SetDF(&p, false);
    irv7n_SetOperandPredctPatn(&p, patn);
    irv7n_Operand_r* arg = irv7nopt_AppendPredct(op, &p);
    if (def != nullptr) irv7nopt_MakeDFEdge(def, op, arg);
}

void irv7nopt_DeleteOperPredct(irv7n_Oper_r* op)
{
    irv7n_Operand_r* p = irv7nopt_PredctArg(op);
    if (p == nullptr) return;
    irv7nopt_ActivateTransformCorrectors(irv7n_GetEntryIR(op), IRV7NOPT_TRANSFORM_DEL_PREDCT, op, nullptr);
    irv7nopt_DecrOperandNumUse(p);
    irv7nopt_RemoveArgRecord(op, p);
    op->operFlags = (op->operFlags & ~(IRV7NOPT_OPER_GUARDED | IRV7NOPT_OPER_PREDPOS_MASK)) |
                    IRV7NOPT_OPER_PREDPOS_MASK; // position -1
    irv7n_TouchOper(op);
}

// ---- Changing operands -------------------------------------------------------------------------

static bool irv7nopt_IsReadWriteName(unsigned n)
{
    return (n >= N(CALL) && n <= N(IINVOKEDq)) || (n >= N(RETURN) && n <= N(LEAF_RETURN)) ||
           n == N(ASM_GNU) || n == N(PREPARE_GOT);
}

// Counts a as a definition and/or a use (delta +1 or -1).
static void irv7nopt_CountAs(const irv7n_Operand_r* a, bool def, bool use, int delta)
{
    if (def) delta > 0 ? irv7nopt_IncrOperandNumDef(a) : irv7nopt_DecrOperandNumDef(a);
    if (use) delta > 0 ? irv7nopt_IncrOperandNumUse(a) : irv7nopt_DecrOperandNumUse(a);
}

static int irv7nopt_ChangeToReg(irv7n_Oper_r* op, irv7n_Operand_r* a, irv7n_Reg_r reg, unsigned isRes,
                                bool predct)
{
    unsigned kind = irv7nopt_GetRegKind(reg);
    if (irv7n_GetOperandType(a) == kind && a->value.reg.regNum == irv7nopt_GetRegNumber(reg)) return 0;
    void* ir = irv7n_GetEntryIR(op);
    if (!predct && (kind == 3 || kind == 4 || kind == 5 || kind == 8))
        irv7nopt_AllocFixedReg(ir, kind, irv7nopt_GetRegNumber(reg),
                               irv7nopt_GetFormatSpan(kind, irv7n_GetOperandFormat(a)));
    bool def = isRes != 0, use = isRes == 0;
    if (!predct && irv7nopt_IsReadWriteName(irv7n_GetOperName(op)) && irv7nopt_IsOperArgReadWrite(op, a))
        def = use = true;
    irv7nopt_CountAs(a, def, use, -1);
    a->value.reg.regNum = irv7nopt_GetRegNumber(reg);
    irv7n_SetOperandType(a, kind);
    a->cachedObj = -1;
    if (predct) irv7n_SetOperandFormat(a, 18);
    irv7nopt_CountAs(a, def, use, 1);
    a->cachedObj = -1;
    irv7n_TouchOper(op);
    irv7nopt_Changed(op);
    return 1;
}

int irv7nopt_ChangeOperandToReg(irv7n_Oper_r* op, irv7n_Operand_r* a, irv7n_Reg_r reg, unsigned isRes)
{
    return irv7nopt_ChangeToReg(op, a, reg, isRes, false);
}

int irv7nopt_ChangeOperandToPredct(irv7n_Oper_r* op, irv7n_Operand_r* a, irv7n_Reg_r reg, unsigned isRes)
{
    return irv7nopt_ChangeToReg(op, a, reg, isRes, true);
}

irv7n_Operand_r* irv7nopt_ChangeOperArg(irv7n_Oper_r* op, irv7n_Operand_r* a, irv7n_Operand_r* temp,
                                        unsigned isDF)
{
    irv7n_Operand_r* result = a;
    if (!irv7nopt_IsMainArg(op, a)) {
        irv7nopt_ChangeOperandToReg(op, a, irv7n_GetOperandReg(temp), 0);
    } else {
        irv7n_Operand_r copy = *temp;
        copy.cachedObj = -1;
        result = irv7nopt_ChangeArgRecord(op, a, copy, isDF != 0);
    }
    irv7nopt_DeleteTempOperand(temp);
    return result;
}

irv7n_Operand_r* irv7nopt_ChangeOperArgFmt(irv7n_Oper_r* op, irv7n_Operand_r* a,
                                           irv7n_Operand_r* temp, unsigned isDF)
{
    if (irv7n_GetOperandFormat(temp) != irv7n_GetOperandFormat(a)) {
        irv7n_Operand_r* t = irv7nopt_NewTempOperand(irv7n_GetEntryIR(op), temp);
        irv7n_SetOperandFormat(t, irv7n_GetOperandFormat(a));
        irv7nopt_DeleteTempOperand(temp);
        temp = t;
    }
    return irv7nopt_ChangeOperArg(op, a, temp, isDF);
}

irv7n_Operand_r* irv7nopt_ChangeOperandToConst(irv7n_Oper_r* op, irv7n_Operand_r* a, void* constant)
{
    irv7n_Operand_r c;
    irv7nopt_InitOperandByConst(&c, constant, irv7n_GetOperandFormat(a));
    return irv7nopt_ChangeOperArg(op, a, irv7nopt_NewTempOperand(irv7n_GetEntryIR(op), &c), 0);
}

void irv7nopt_ChangeOperRes(irv7n_Oper_r* op, irv7n_Operand_r* temp)
{
    irv7n_Operand_r* r = op->resultsList;
    irv7n_Reg_r reg = irv7n_GetOperandReg(temp);
    if (irv7n_IsOperandPredct(temp) && irv7n_GetOperandReg(r) != reg) irv7nopt_ChangeOperandToPredct(op, r, reg, 1);
    else irv7nopt_ChangeOperandToReg(op, r, reg, 1);
    if (irv7n_GetOperandType(temp) == IRV7N_OPND_LOOP_GEN)
        irv7nopt_SetArgLoopRegGen(r, (unsigned)irv7nopt_GetArgLoopRegGen(temp));
    irv7nopt_DeleteTempOperand(temp);
}

irv7n_Operand_r* irv7nopt_ReplaceOperArg(irv7n_Operand_r* edge, irv7n_Oper_r* def)
{
    irv7n_Oper_r* op = irv7nopt_GetEdgeUseOper(edge);
    irv7n_Operand_r* s = def->resultsList;
    irv7n_Operand_r* result;
    if (irv7n_IsOperandPredct(edge)) {
        unsigned patn = irv7n_GetOperandPredctPatn(edge);
        if (!irv7nopt_IsMainArg(op, edge)) {
            irv7nopt_ChangeOperandToReg(op, edge, irv7n_GetOperandReg(s), 0);
            result = edge;
        } else {
            irv7n_Operand_r copy = *s;
            copy.cachedObj = -1;
            result = irv7nopt_ChangeArgRecord(op, edge, copy, true);
        }
        irv7n_SetOperandPredctPatn(result, patn);
    } else {
        irv7n_Operand_r copy = *s;
        copy.cachedObj = -1;
        if (irv7n_GetOperandFormat(&copy) != irv7n_GetOperandFormat(edge))
            irv7n_SetOperandFormat(&copy, irv7n_GetOperandFormat(edge));
        result = irv7nopt_ChangeArgRecord(op, edge, copy, true);
    }
    if (irv7nopt_IsDF(result)) irv7nopt_SetEdgeDef(result, def);
    return result;
}

void irv7nopt_SwapOperArgs(irv7n_Oper_r* op)
{
    irv7n_Operand_r* a1 = op->argsList;
    VYQ_CHECK(a1 != nullptr && a1->next != nullptr, "swap of fewer than two arguments");
    irv7n_Operand_r* a2 = a1->next;
    bool df1 = irv7nopt_IsDF(a1), df2 = irv7nopt_IsDF(a2);
    irv7n_Oper_r* def1 = df1 ? irv7nopt_GetEdgeDefOper(a1) : nullptr;
    irv7n_Oper_r* def2 = df2 ? irv7nopt_GetEdgeDefOper(a2) : nullptr;
    irv7n_Operand_r c1 = *a2, c2 = *a1;
    c1.cachedObj = c2.cachedObj = -1;
    // Between the two replacements a register named only by the first argument has lost its use
    // and not yet got it back; it must not be released meanwhile.
    void* ir = irv7n_GetEntryIR(op);
    unsigned freeing = (irv7n_GetIRRec(ir)->irFlags >> 27) & 1;
    irv7nopt_SetIRFreeVirtRegFlag(ir, 0);
    irv7n_Operand_r* n1 = irv7nopt_ChangeArgRecord(op, a1, c1, df2);
    irv7n_Operand_r* n2 = irv7nopt_ChangeArgRecord(op, n1->next, c2, df1);
    irv7nopt_SetIRFreeVirtRegFlag(ir, freeing);
    if (df2) irv7nopt_SetEdgeDef(n1, def2);
    if (df1) irv7nopt_SetEdgeDef(n2, def1);
    for (int pos = 1; pos <= 2; pos++) {
        irv7n_Operand_r* a = irv7n_GetOperArg(op, pos);
        unsigned type = irv7n_GetOperandType(a);
        if ((type != IRV7N_OPND_CONST && type != IRV7N_OPND_LIT_ADDR) ||
            irv7n_IsOperandCanContainConst(op, a, a->value.constant))
            continue;
        irv7n_Operand_r* src = irv7nopt_NewTempOperand(irv7n_GetEntryIR(op), a);
        irv7n_Oper_r* mov = irv7nopt_MakeOperMov(src, nullptr, nullptr, op->prev);
        irv7n_Operand_r res = *mov->resultsList;
        res.cachedObj = -1;
        irv7n_Operand_r* e = irv7nopt_ChangeArgRecord(op, a, res, true);
        irv7nopt_SetEdgeDef(e, mov);
    }
}

void irv7nopt_DeleteOperArg(irv7n_Oper_r* op, irv7n_Operand_r* a)
{
    VYQ_CHECK(a != irv7nopt_PredctArg(op), "guarding predicate deleted as argument");
    irv7nopt_DecrOperandNumUse(a);
    if (!irv7nopt_IsMainArg(op, a)) {
        irv7n_DeleteOperAddOperand(op, a);
    } else {
        if (irv7nopt_PredctArg(op) != nullptr) {
            int pos = irv7n_GetOperPredctPos(op) - 1;
            op->operFlags = (op->operFlags & ~IRV7NOPT_OPER_PREDPOS_MASK) | (((uint32_t)pos & 15u) << 13);
        }
        irv7nopt_RemoveArgRecord(op, a);
    }
    irv7n_TouchOper(op);
    irv7nopt_Changed(op);
}
