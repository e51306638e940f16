// The one road by which the translation makes irv7n operations: operands completed, the target's
// own sequences offered, constant offsets folded into global addresses, marks from the wuq level.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "wuq2v7n/wuq2v7n_maker.h"

#include "irv7n/irv7n_label.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7n_srcpos.h"
#include "irv7n/irv7n_classify.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/irv7nopt_regtbl.h"
#include "support/arith/const.h"
#include "support/ice.h"
#include "target/mdes_opers.h"
#include "support/arith/int.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_const.h"
#include "wuq/wuq_object.h"
#include "wuq2v7n/wuq2v7n_info.h"
#include "wuq2v7n/wuq2v7n_operand.h"
#include "wuq2v7n/wuq2v7n_pending38.h"
#include "wuq2v7n/wuq2v7n_prim.h"
#include "wuq2v7n/wuq2v7n_sparc_hooks.h"

#define N(x) IRV7N_OP_##x

uint32_t wuq2v7n_IsInsideCall = 0;
uint32_t wuq2v7n_IsInsideReturn = 0;
uint32_t wuq2v7n_IsLocalOptNeed = 1;

// The names the target hook is making, innermost last; a name on it is not offered again.
static constexpr int OPER_NAMES_DEPTH = 5;
static unsigned wuq2v7n_OperNames[OPER_NAMES_DEPTH];
static int wuq2v7n_SP = 0;

static wuq2v7n_OperHook_t wuq2v7n_OperHook = wuq2v7n_sparc_MakeOper;

wuq2v7n_OperHook_t wuq2v7n_SetOperHook(wuq2v7n_OperHook_t hook)
{
    wuq2v7n_OperHook_t old = wuq2v7n_OperHook;
    wuq2v7n_OperHook = hook;
    return old;
}

// The widest source list a description gives.
static constexpr int MAX_SOURCES = 4;

// The machine description leaves the rows of macro operations empty; the translation knows
// their operands itself.
static bool IsRowEmpty(const mdes_OperOperandsDescr_r* d) { return !(d->hasResult & 1) && d->fixedArgs == 0; }

static const mdes_OperOperandsDescr_r* Descr(unsigned name)
{
    const mdes_OperOperandsDescr_r* d = mdes_GetOperNameOperandsDescr(name);
    if (!IsRowEmpty(d)) return d;
    const mdes_OperOperandsDescr_r* m = wuq2v7n_GetMacroOperDescr(name);
    return m != nullptr ? m : d;
}

unsigned wuq2v7n_GetOperNameNumSources(unsigned name) { return Descr(name)->fixedArgs; }

bool wuq2v7n_IsOperNameWithResult(unsigned name) { return Descr(name)->hasResult & 1; }

static bool IsResultPredicate(unsigned name) { return (Descr(name)->res.flags & (1u << 7)) != 0; }

static bool IsResultFloat(unsigned name) { return (Descr(name)->floatMask & 0x10) != 0; }

// The optimiser's maker drops the results of a name whose row has none; a macro operation's
// result is kept by making it the way the code generator's expanders do.
static irv7n_Oper_r* NewOper(void* ir, unsigned name, irv7n_Operand_r* src, int n, const irv7n_Operand_r* predicate,
                             const irv7n_Operand_r* result, int nres, irv7n_Oper_r* after)
{
    if (nres == 0 || !IsRowEmpty(mdes_GetOperNameOperandsDescr(name)))
        return irv7nopt_NewOper(ir, name, src, n, predicate, result, nres, after);
    irv7n_Oper_r* next = after != nullptr ? after->next : nullptr;
    irv7n_Oper_r* op = irv7n_NewOperInternal(ir, name, src, n, predicate, result, nres, after);
    if (next != nullptr) irv7n_LinkOpers(op, next);
    irv7nopt_InitOperOptFields(op, after);
    irv7nopt_CorrectOperandNumUseAfterOperCreate(op);
    return op;
}

static bool IsLoad(unsigned name) { return (irv7n_OperNameAttrTable[name].flags & IRV7N_ATTR_LOAD) != 0; }
static bool IsStore(unsigned name) { return (irv7n_OperNameAttrTable[name].flags & IRV7N_ATTR_STORE) != 0; }

static bool IsRegOperand(const irv7n_Operand_r* a)
{
    unsigned t = irv7n_GetOperandType(a);
    return t == IRV7N_OPND_VIRT_INT || t == IRV7N_OPND_VIRT_FLOAT || t == IRV7N_OPND_IN_LOCAL ||
           t == IRV7N_OPND_OUT || t == IRV7N_OPND_GLOBAL || t == IRV7N_OPND_FLOAT;
}

// A virtual integer register that the array translation tied to an array object is never
// rewritten: the loop optimisations read its form.
static bool IsArrayReg(const irv7n_Operand_r* a)
{
    if (irv7n_GetOperandType(a) != IRV7N_OPND_VIRT_INT) return false;
    irv7nopt_RegInfo_r* info = irv7nopt_GetAlignedRegInfo(wuq2v7n_Info.ir, irv7n_GetOperandReg(a));
    return info != nullptr && info->arr_obj != nullptr;
}

// Memory that can be read at compile time: a read-only object that is not a local.
static bool IsObjConstMem(const void* obj)
{
    uint32_t a = ((const wuq_Obj_r*)obj)->marks_a;
    return (a & WUQ_OBJA_CONST) != 0 && (a & WUQ_OBJA_AUTO) == 0;
}

static bool IsFoldableAccess(unsigned n)
{
    static const irv7n_OperName_t names[] = {
        N(LDGDB), N(LDGDH), N(LDGDW), N(LDGDD), N(LDGDQ), N(LDGDX), N(LDGDQP),
        N(STGDB), N(STGDH), N(STGDW), N(STGDD), N(STGDQ), N(STGDX), N(STGDQP),
        N(LDB),   N(LDH),   N(LDW),   N(LDD),   N(LDQ),   N(LDX),   N(LDQP),
        N(STB),   N(STH),   N(STW),   N(STD),   N(STQ),   N(STX),   N(STQP),
    };
    for (irv7n_OperName_t x : names)
        if (n == x) return true;
    return false;
}

void* wuq2v7n_MakeAddrConst(int64_t sym, int64_t offset)
{
    return const_MakeAddrConst(64, const_MakeIntConst(64, (uint64_t)sym), const_MakeIntConst(64, (uint64_t)offset),
                               const_ADDR_BASE_CONST);
}

void wuq2v7n_InitLitAddr(irv7n_Operand_r* a, void* addr_const)
{
    irv7n_InitStrOperand(a);
    a->value.constant = addr_const;
    irv7n_SetOperandType(a, IRV7N_OPND_LIT_ADDR);
#ifdef VYQ_FRIMO32
    irv7n_SetOperandFormat(a, 4);
#else
    irv7n_SetOperandFormat(a, 8);
#endif
    irv7n_SetOperandLitKind(a, 0);
}

// A global's literal offset goes into its address, so that the access names the global at the
// right place and the offset register is free.
static int wuq2v7n_MakeOperOptLocal(unsigned name, irv7n_Operand_r* src)
{
    if (!IsFoldableAccess(name)) return 0;
    irv7n_Operand_r* base = &src[0];
    irv7n_Operand_r* off = &src[1];
    if (!irv7n_IsOperandLitAddrAbs(base) || irv7n_GetOperandType(off) != IRV7N_OPND_CONST) return 0;
    void* oc = off->value.constant;
    if (const_GetType(oc) != const_TYPE_INT || const_IsIntConstZero(oc)) return 0;
    uint64_t addend = 0;
    int sym = irv7n_GetLitAddrSymAddend(base, &addend);
    unsigned format = irv7n_GetOperandFormat(base);
    wuq2v7n_InitLitAddr(base, wuq2v7n_MakeAddrConst(sym, (int64_t)(addend + (uint64_t)const_GetIntConstSExtValue(oc))));
    irv7n_SetOperandFormat(base, format);
    irv7nopt_InitOperandByConst(off, const_MakeIntConst(64, 0), 8);
    return 0;
}

static void SetTransitInfo(irv7n_Oper_r* oper, const void* wuq_oper, unsigned split, int part)
{
    if (wuq_oper == nullptr) return;
    // Both answers are no until the analyses can hand their results down; the split correction
    // then has nothing to correct.
    (void)ipa_CanIPAResultBeInherited(oper, wuq_oper);
    (void)dfa_CanDFAResultBeInherited(oper, wuq_oper);
    (void)split;
    (void)part;
}

static irv7n_Oper_r* wuq2v7n_MakeOperFinal(unsigned name, irv7n_Operand_r* src, int n,
                                           const irv7n_Operand_r* predicate, const irv7n_Operand_r* result,
                                           unsigned given, unsigned guard)
{
    wuq2v7n_Info_r& I = wuq2v7n_Info;
    int nres = given && result != nullptr && irv7n_GetOperandType(result) != IRV7N_OPND_EMPTY ? 1 : 0;
    irv7n_Oper_r* op = NewOper(I.ir, name, src, n, predicate, nres ? result : nullptr, nres, I.last_oper);
    I.last_oper = op;
    const wuq2v7n_MemFacts_r* f = nullptr;
    if (IsLoad(name)) f = &I.ld;
    else if (IsStore(name)) f = &I.st;
    if (f != nullptr) {
        irv7n_SetOperVolatileAccess(op, f->is_volatile & 1);
        irv7n_SetOperMemBarrierAccess(op, f->barrier & 1);
    }
    if (guard != WUQ2V7N_GUARD_KEEP) op->operFlags = (op->operFlags & ~(7u << 18)) | ((guard & 7u) << 18);
    op->srcSeq = wuq2v7n_GetCurSrcSeqForIRV7N();
    if (f != nullptr) {
        irv7nopt_SetOperObj(op, f->obj);
        irv7nopt_SetOperObjOffset(op, f->offset);
        irv7nopt_SetOperFictObj(op, f->fict_obj);
        irv7nopt_SetOperFictObjOffset(op, f->fict_offset);
        SetTransitInfo(op, f->oper, f->split, f->split_part);
        if (f == &I.ld && f->obj != nullptr && IsObjConstMem(f->obj))
            irv7n_SetOperConstMemAccess(op, true);
    } else if (name == N(ASM_GNU)) {
        SetTransitInfo(op, I.cur_oper, 0, -1);
    }
    return op;
}

irv7n_Oper_r* wuq2v7n_MakeOper(unsigned name, const irv7n_Operand_r* sources,
                               const irv7n_Operand_r* predicate, irv7n_Operand_r* result,
                               unsigned given, unsigned guard)
{
    int n = (int)wuq2v7n_GetOperNameNumSources(name);
    VYQ_CHECK(n <= MAX_SOURCES, "too many sources for an operation");
    irv7n_Operand_r src[MAX_SOURCES];
    for (int i = 0; i < n; i++)
        src[i] = sources[i];

    if (name == N(FAKE_CALL_START)) wuq2v7n_IsInsideCall = 1;
    else if (name == N(FAKE_CALL_FINISH)) wuq2v7n_IsInsideCall = 0;
    else if (name == N(FAKE_RETURN_START)) wuq2v7n_IsInsideReturn = 1;
    else if (name == N(RETURN)) wuq2v7n_IsInsideReturn = 0;
    if (wuq2v7n_IsInsideCall || wuq2v7n_IsInsideReturn) {
        for (int i = 0; i < n; i++)
            VYQ_CHECK(!(IsRegOperand(&src[i]) && wuq2v7n_IsOperandHome(&src[i])),
                      "home register used in a call sequence");
    }

    bool may_fold = !(given && result != nullptr && IsArrayReg(result));
    for (int i = 0; i < n && may_fold; i++)
        may_fold = !IsArrayReg(&src[i]);
    if (may_fold && wuq2v7n_IsLocalOptNeed == 1) {
        wuq2v7n_IsLocalOptNeed = 0;
        wuq2v7n_MakeOperOptLocal(name, src);
        wuq2v7n_IsLocalOptNeed = 1;
    }

    bool on_stack = false;
    for (int i = 0; i < wuq2v7n_SP; i++)
        on_stack |= wuq2v7n_OperNames[i] == name;
    if (!on_stack) {
        // The hooks nest only a few names deep; one more would write past the stack.
        VYQ_CHECK(wuq2v7n_SP < OPER_NAMES_DEPTH, "operation hook nested too deep");
        wuq2v7n_OperNames[wuq2v7n_SP++] = name;
        unsigned made = wuq2v7n_OperHook(name, src, predicate, result, given, guard);
        wuq2v7n_SP--;
        if (made == 1) return wuq2v7n_Info.last_oper;
    }

    if (!given && result != nullptr && wuq2v7n_IsOperNameWithResult(name)) {
        given = 1;
        unsigned format = Descr(name)->res.format;
        irv7n_InitStrOperand(result);
        if (IsResultPredicate(name)) {
            irv7n_Reg_r r = irv7nopt_AllocReg(wuq2v7n_Info.ir, IRV7N_OPND_VIRT_PRED, 4);
            irv7n_SetOperandType(result, irv7nopt_GetRegKind(r));
            irv7n_SetOperandFormat(result, 18);
            result->value.reg.regNum = irv7nopt_GetRegNumber(r);
            irv7n_SetOperandPredctPatn(result, 1);
        } else {
            unsigned kind = IsResultFloat(name) ? IRV7N_OPND_VIRT_FLOAT : IRV7N_OPND_VIRT_INT;
            irv7n_Reg_r r = irv7nopt_AllocReg(wuq2v7n_Info.ir, kind, format);
            irv7n_SetOperandType(result, kind);
            irv7n_SetOperandFormat(result, format);
            result->value.reg.regNum = irv7nopt_GetRegNumber(r);
        }
    }
    wuq2v7n_sparc_PrepareMakeOper(name, src, result);
    return wuq2v7n_MakeOperFinal(name, src, n, predicate, result, given, guard);
}

irv7n_Oper_r* wuq2v7n_MakeIRV7NLabelEmpty()
{
    irv7n_Oper_r* saved = wuq2v7n_Info.last_oper;
    wuq2v7n_Info.last_oper = nullptr;
    irv7n_Oper_r* enter = wuq2v7n_MakeOper(N(ENTER), nullptr, nullptr, nullptr, 1, WUQ2V7N_GUARD_KEEP);
    wuq2v7n_Info.last_oper = saved;
    return enter;
}

void wuq2v7n_LinkOperToIR(irv7n_Oper_r* oper)
{
    irv7n_Oper_r* last = wuq2v7n_Info.last_oper;
    if (last != nullptr) irv7n_LinkOpers(last, oper);
    irv7n_TouchOper(oper);
    if (last != nullptr) irv7n_TouchOper(last);
    oper->srcSeq = wuq2v7n_GetCurSrcSeqForIRV7N();
    wuq2v7n_Info.last_oper = oper;
}

void wuq2v7n_LinkOperListToIR(irv7n_Oper_r* first, irv7n_Oper_r* last)
{
    if (first == nullptr) return;
    if (wuq2v7n_Info.last_oper != nullptr) irv7n_LinkOpers(wuq2v7n_Info.last_oper, first);
    wuq2v7n_Info.last_oper = last;
    wuq2v7n_Info.node_has_control = 1;
}

void wuq2v7n_SetOperVolatile(irv7n_Oper_r* oper, unsigned flag)
{
    unsigned n = irv7n_GetOperName(oper);
    if (IsLoad(n) || IsStore(n)) irv7n_SetOperVolatileAccess(oper, flag & 1);
}

void wuq2v7n_SetOperMemBarrier(irv7n_Oper_r* oper, unsigned flag)
{
    unsigned n = irv7n_GetOperName(oper);
    if (IsLoad(n) || IsStore(n)) irv7n_SetOperMemBarrierAccess(oper, flag & 1);
}

void wuq2v7n_SetSymForEnter(irv7n_Oper_r* enter, unsigned kind, int sym)
{
    irv7n_SetOperEnterSymbolEntry(enter, kind, sym);
}

void wuq2v7n_SetOperCallAttrError(irv7n_Oper_r* call, const char* function, const char* text)
{
    irv7n_SetOperCallAttrError(call, function, text);
}

void wuq2v7n_InitLitByTConst(irv7n_Operand_r* a, void* constant)
{
    const_Type_t t = const_GetType(constant);
    VYQ_CHECK(t == const_TYPE_INT || t == const_TYPE_FLOAT, "literal of a non-numeric constant");
    unsigned bytes = const_GetSize(constant) / 8;
    const void* cls = t == const_TYPE_INT ? wuq_FindClassInt(bytes, 0) : wuq_FindClassFloat(bytes);
    wuq2v7n_MakeNumericCONST(a, constant, cls);
}

void wuq2v7n_InitLitByEConst(irv7n_Operand_r* a, const void* wuq_const)
{
#ifndef VYQ_FRIMO32
    const void* cls = wuq_GetConstClass(wuq_const);
    if (wuq_GetClassName(cls) == WUQ_CLASS_INT && wuq_GetClassDataSize(cls) == 16) {
        const int_Int_t* v = wuq_GetConstIntValue(wuq_const);
        wuq2v7n_InitLitHostInt128(a, int_GetHostValue(v, 8), int_GetHostValue(v, 0));
        return;
    }
#endif
    wuq2v7n_InitLitByTConst(a, wuq_ConvConstET(wuq_const));
}

void wuq2v7n_SetOperCallEHType(irv7n_Oper_r* call, unsigned type)
{
    if (irv7n_GetOperName(call) == N(CALL) || irv7n_GetOperName(call) == N(INVOKE)) irv7n_SetOperCallEHTypeField(call, type & 3);
}

void wuq2v7n_SetOperGETSPIsAlloc(irv7n_Oper_r* getsp, unsigned flag)
{
    if (irv7n_GetOperName(getsp) == N(GETSP)) irv7n_SetOperGETSPMarks(getsp, 0, flag & 1);
}

void wuq2v7n_SetOperGETSPIsDealloc(irv7n_Oper_r* getsp, unsigned flag)
{
    if (irv7n_GetOperName(getsp) == N(GETSP)) irv7n_SetOperGETSPMarks(getsp, 1, flag & 1);
}
