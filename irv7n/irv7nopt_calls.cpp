// Control transfers built by the optimiser: calls by name and through an operand, branches to an
// operation, guarded returns, always-true and always-false predicates; layout tests of variables.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "irv7n/irv7nopt_calls.h"

#include <cstring>

#include "compiler/builtins/opt_vso.h"
#include "irv7n/irv7n_label.h"
#include "irv7n/irv7n_layout.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7n_vso.h"
#include "irv7n/irv7nopt_construct.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_makers.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/irv7nopt_regtbl.h"
#include "irv7n/irv7nopt_utils.h"
#include "support/arith/const.h"
#include "support/ice.h"
#include "support/list.h"
#include "support/scr.h"
#include "support/state_register.h"
#include "target/symtab.h"
#include "target/symtab_syms.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"
#include "wuq/wuq_procflags.h"

#define N(x) IRV7N_OP_##x

void* irv7nopt_FindCallObjByName(const char* name)
{
    wuq_ObjWalk_t walk;
    for (void* o = wuq_GetProgFirstStaticObj(&walk); o != nullptr; o = wuq_GetProgNextStaticObj(&walk)) {
        const char* n = wuq_GetObjSymbolNameString(o);
        if (n != nullptr && std::strcmp(n, name) == 0) return o;
    }
    // A global object of the program's module: the objects of the procedures' modules are all
    // one program here.
    void* module = wuq_GetModuleRef();
    VYQ_CHECK(module != nullptr, "no module for a called object");
    return wuq_NewStaticObj(name, wuq_NewClassFunc(wuq_VoidClass, 0), module, (wuq_ScopeType_t)0, 1);
}

// The third word of the procedure layout summary: the outgoing-argument area in bytes.
static void irv7nopt_RaiseOutArea(void* ir, uint32_t bytes)
{
    uint32_t* lp = irv7n_GetIRRec(ir)->layoutProc;
    if (lp != nullptr && lp[IRV7N_LP_STACK_SIZE] < bytes) lp[IRV7N_LP_STACK_SIZE] = bytes;
}

void irv7nopt_CorrectProcStackAfterCreateCall(void* proc, unsigned words)
{
    irv7nopt_RaiseOutArea(((wuq_Proc_r*)proc)->irv7n, 8 * words);
}

void irv7nopt_CorrectStackForCallArgs(irv7n_Oper_r* call)
{
    list_Unit_r* args = irv7nopt_GetOperArgsList(call);
    uint32_t n = 0;
    for (list_Unit_r* u = list_First(args); u != nullptr; u = u->next)
        n++;
    list_DeleteDir(args, 0);
    irv7nopt_RaiseOutArea(irv7n_GetEntryIR(call), 64 * n);
}

// The call of a named procedure: its object, and the outgoing area for its arguments. The
// call's global-entry and library-call attribute bits wait for the translation's call words.
static irv7n_Oper_r* irv7nopt_FinishNamedCall(irv7n_Oper_r* call, const char* name)
{
    irv7nopt_SetOperObj(call, irv7nopt_FindCallObjByName(name));
    irv7nopt_CorrectStackForCallArgs(call);
    return call;
}

irv7n_Oper_r* irv7nopt_MakeOperCall(const char* name, irv7n_Operand_r* callee, irv7n_Oper_r* def,
                                    irv7n_Oper_r* after)
{
    irv7n_Operand_r* args[1] = {callee};
    irv7n_Oper_r* defs[1] = {def};
    return irv7nopt_FinishNamedCall(irv7nopt_MakeOperByName(N(CALL), args, 1, defs, nullptr, after), name);
}

irv7n_Oper_r* irv7nopt_MakePartitionedCall(const char* name, int sym, irv7n_Oper_r* after, unsigned words)
{
    void* ir = irv7n_GetEntryIR(after);
    if (sym == 0) sym = symtab_FindSymByName(name);
    if (sym == 0) sym = symtab_CreateSymFunc(name, symtab_SecUNDEF, 1, 0);
    irv7n_Operand_r* target = irv7nopt_MakeConstArg(ir, irv7n_MakeAddrConst(sym, 0));
    irv7n_SetOperandFormat(target, 8);
    irv7n_Operand_r* args[1] = {target};
    irv7n_Oper_r* defs[1] = {nullptr};
    irv7n_Oper_r* call = irv7nopt_FinishNamedCall(irv7nopt_MakeOperByName(N(CALL), args, 1, defs, nullptr, after), name);
    irv7nopt_RaiseOutArea(ir, 8 * words);
    return call;
}

// An address literal holding the identity number of the target (0 for none), format 17.
static irv7n_Operand_r irv7nopt_TargetLiteral(const irv7n_Oper_r* target)
{
    irv7n_Operand_r a;
    irv7nopt_InitOperandByConst(&a, const_MakeIntConst(32, (uint64_t)(target != nullptr ? target->identNum : 0)), 17);
    irv7n_SetOperandType(&a, IRV7N_OPND_LIT_ADDR);
    irv7n_SetOperandLitKind(&a, 2);
    return a;
}

irv7n_Oper_r* irv7nopt_MakeOperICall(irv7n_Operand_r* target, irv7n_Oper_r* call)
{
    unsigned n = irv7n_GetOperName(call);
    unsigned name = n == N(CALL) ? N(ICALL)
                    : n == N(TAIL_CALL) || n == N(ITAIL_CALL) ? N(ITAIL_CALL)
                    : n == N(TAIL_CALL_FP) || n == N(ITAIL_CALL_FP) ? N(ITAIL_CALL_FP)
                    : n == N(INVOKE) ? N(IINVOKE)
                                     : 0u;
    VYQ_CHECK(name != 0, "no indirect form of this call");
    irv7n_Operand_r lit = irv7nopt_TargetLiteral(nullptr);
    irv7n_Oper_r* op = irv7nopt_NewOper(irv7n_GetEntryIR(call), name, &lit, 1, nullptr, nullptr, 0, call);
    irv7nopt_ChangeOperArg(op, op->argsList, target, 0);
    irv7nopt_CopyOperAddOperandsList(call, op);
    return op;
}

irv7n_Oper_r* irv7nopt_MakeOperICalld(const irv7n_Operand_r* target, irv7n_Oper_r* call)
{
    unsigned n = irv7n_GetOperName(call);
    bool wide = irv7n_GetOperandFormat(target) == 16;
    unsigned name;
    if (n == N(INVOKE) || n == N(IINVOKE) || n == N(IINVOKEDd) || n == N(IINVOKEDq)) name = wide ? N(IINVOKEDq) : N(IINVOKEDd);
    else if (n == N(TAIL_CALL) || n == N(ITAIL_CALL)) name = N(ITAIL_CALL);
    else if (n == N(TAIL_CALL_FP) || n == N(ITAIL_CALL_FP)) name = N(ITAIL_CALL_FP);
    else name = wide ? N(ICALLDq) : N(ICALLDd);
    irv7n_Operand_r a = *target;
    a.next = nullptr;
    a.descr &= ~(1u << 31);
    a.cachedObj = -1;
    return irv7nopt_NewOper(irv7n_GetEntryIR(call), name, &a, 1, nullptr, nullptr, 0, call);
}

irv7n_Oper_r* irv7nopt_MakeOperIret(irv7n_Oper_r* after)
{
    return irv7nopt_MakeOper0(irv7n_GetEntryIR(after), N(IRET), after);
}

irv7n_Oper_r* irv7nopt_MakeOperBranch(irv7n_Oper_r* before, irv7n_Oper_r* target, const irv7n_Operand_r* predicate)
{
    irv7n_Operand_r a;
    irv7nopt_InitOperandByConst(&a, const_MakeIntConst(64, (uint64_t)(int64_t)target->identNum), 8);
    return irv7nopt_NewOper(irv7n_GetEntryIR(before), N(BRANCH), &a, 1, predicate, nullptr, 0, before->prev);
}

irv7n_Oper_r* irv7nopt_MakeOperReturn(void* ir, irv7n_Oper_r* before, const irv7n_Operand_r* predicate)
{
    return irv7nopt_NewOper(ir, N(RETURN), nullptr, 0, predicate, nullptr, 0, before->prev);
}

irv7n_Oper_r* irv7nopt_MakeOperIBranch(void* ir, irv7n_Oper_r* before, irv7n_Oper_r* target, unsigned kind)
{
    irv7n_Operand_r a = irv7nopt_TargetLiteral(target);
    irv7n_Oper_r* prev = before != nullptr ? before->prev : nullptr;
    irv7n_Oper_r* op = irv7nopt_NewOper(ir, kind == 1 ? N(RBRANCH) : N(IBRANCH), &a, 1, nullptr, nullptr, 0, prev);
    if (before != nullptr) irv7n_LinkOpers(op, before);
    return op;
}

irv7n_Oper_r* irv7nopt_MakeOperIBranchd(const irv7n_Operand_r* target, irv7n_Oper_r* after)
{
    irv7n_Operand_r a = *target;
    a.next = nullptr;
    a.descr &= ~(1u << 31);
    a.cachedObj = -1;
    unsigned name = irv7n_GetOperandFormat(target) == 16 ? N(IBRANCHDq) : N(IBRANCHDd);
    return irv7nopt_NewOper(irv7n_GetEntryIR(after), name, &a, 1, nullptr, nullptr, 0, after);
}

static irv7n_Oper_r* irv7nopt_MakeConstPredct(irv7n_Oper_r* before, irv7n_Operand_r* res, uint64_t second)
{
    void* ir = irv7n_GetEntryIR(before);
    irv7n_Operand_r* a = irv7nopt_MakeOperandByConst(ir, const_MakeIntConst(32, 0));
    irv7n_Operand_r* b = irv7nopt_MakeOperandByConst(ir, const_MakeIntConst(32, second));
    irv7n_Oper_r* cmp = irv7nopt_MakeOperCmp(N(CMPEQs), a, nullptr, b, nullptr, res, before->prev);
    // The compare lies on the paths of the operation it stands before: the new operation takes
    // its indexes.
    cmp->ppgIndex = before->ppgIndex;
    cmp->ppgAuxIndex = before->ppgAuxIndex;
    return cmp;
}

irv7n_Oper_r* irv7nopt_MakeTrueOper(irv7n_Oper_r* before, irv7n_Operand_r* res)
{
    return irv7nopt_MakeConstPredct(before, res, 0);
}

irv7n_Oper_r* irv7nopt_MakeFalseOper(irv7n_Oper_r* before, irv7n_Operand_r* res)
{
    return irv7nopt_MakeConstPredct(before, res, 1);
}

irv7n_Oper_r* irv7nopt_CorrectContextAfterOperCreate(irv7n_Oper_r* op) { return op; }

void irv7nopt_SetIRLayoutCurProc(void* ir, const uint32_t* summary)
{
    std::memcpy(irv7n_GetIRRec(ir)->layoutProc, summary, IRV7N_LP_WORDS * sizeof(uint32_t));
}

void* irv7nopt_InitProcCopyIR(void* orig, void* copy)
{
    wuq_Proc_r* c = wuq_AsProc(copy);
    void* from = wuq_AsProc(orig)->irv7n;
    VYQ_CHECK(from != nullptr, "copy of an untranslated procedure");
    void* ir = irv7nopt_CreateIR(0, copy);
    c->irv7n = ir;
    wuq_SetProcIRLevel(copy, 2);
    for (int bit : {0, 6, 8})
        state_SetStateValue(c->states, bit, 0);
    // The form is the graph its operations are nodes of.
    c->proc_graph = ir;
    irv7n_CopyVSOArrayForIR(ir, from);
    irv7n_CopyVSOTableForIR(ir, from);
    irv7n_Oper_r* beg = irv7nopt_MakeOper0(ir, IRV7N_OP_BEGPROC, nullptr);
    irv7n_SetOperLabelReferenced(beg, true);
    irv7nopt_MakeOper0(ir, IRV7N_OP_RETURN, beg);
    irv7n_GetIRRec(ir)->firstOper = beg;
    return ir;
}

// ---- Layout tests ------------------------------------------------------------------------------

static unsigned irv7nopt_LayoutKind(const void* obj)
{
    const irv7n_Layout_r* l = obj != nullptr ? (const irv7n_Layout_r*)((const wuq_Obj_r*)obj)->llir_layout : nullptr;
    return l != nullptr ? l->locKind : 0;
}

static int irv7nopt_LayoutRegNum(const void* obj)
{
    return (int)((const irv7n_Layout_r*)((const wuq_Obj_r*)obj)->llir_layout)->loc;
}

int irv7nopt_IsObjLayoutReg(const void* obj)
{
    unsigned k = irv7nopt_LayoutKind(obj);
    return k >= 1 && k <= 17;
}

int irv7nopt_IsObjLayoutArithReg(const void* obj)
{
    unsigned k = irv7nopt_LayoutKind(obj);
    return k == 1 || k == 2 || k == 3 || k == 4 || k == 5 || k == 8;
}

int irv7nopt_IsObjPIC(const void* obj)
{
    return scr_GetBoolOptionWithDefault("pic", 0) && irv7nopt_LayoutKind(obj) == IRV7N_LOC_SYM;
}

int irv7nopt_IsObjCanBeUsedOutsideProc(const void* obj, void* proc)
{
    if (!(((const wuq_Obj_r*)obj)->marks_a & WUQ_OBJA_AUTO)) return 1;
    unsigned k = irv7nopt_LayoutKind(obj);
    if (k == IRV7N_OPND_GLOBAL || k == IRV7N_OPND_FLOAT) return 1;
    if (k != IRV7N_OPND_SYSTEM) return 0;
    int n = irv7nopt_LayoutRegNum(obj);
    if (n == 0 || n == 3) return 0;
    if (n == 4 && proc != nullptr && obj == irv7nopt_GetFSRFCCObj(((wuq_Proc_r*)proc)->irv7n)) return 0;
    return 1;
}

void* irv7nopt_GetObjInitialConst(void*, const void* obj, int offset, unsigned format)
{
    const irv7n_Layout_r* l = (const irv7n_Layout_r*)((const wuq_Obj_r*)obj)->llir_layout;
    if (l == nullptr || l->locKind != IRV7N_LOC_SYM || format == 0 || format > 16) return nullptr;
    int sym = (int)l->loc;
    if (!symtab_IsCorrectParamsForGetSymData(sym, offset, format)) return nullptr;
    switch (symtab_GetSymDataKind(sym, (uint64_t)offset, format)) {
    case 0:
        return const_MakeIntConst(8 * format, 0);
    case 1: {
        unsigned char bytes[16];
        symtab_GetSymScalarValue(sym, (uint64_t)offset, bytes, format);
        return const_MakeIntFromBinVal(8 * format, bytes);
    }
    default:
        return nullptr; // a relocation: an address, not a number
    }
}

// ---- New variables -----------------------------------------------------------------------------

irv7n_Layout_r* irv7nopt_NewStackLayout(void* proc, uint32_t size, uint32_t align)
{
    irv7n_IR_r* r = irv7n_GetIRRec(wuq_AsProc(proc)->irv7n);
    VYQ_CHECK(r != nullptr, "stack variable of untranslated proc");
    uint32_t a = align < OPT_MAX_SLOT_ALIGN ? (align == 0 ? 1 : align) : OPT_MAX_SLOT_ALIGN;
    irv7n_Layout_r* l = irv7n_NewLayout(r->layoutsPool, "stack variable");
    if (opt_IsVSOExpanded(proc)) {
        // The same slot rule as the expansion of the stack objects, so later slots never overlap.
        int32_t low = (int32_t)r->layoutProc[IRV7N_LP_LOCALS_LOW];
        int32_t pos = opt_TakeFrameSlot(&low, size, a);
        r->layoutProc[IRV7N_LP_LOCALS_LOW] = (uint32_t)low;
        l->locKind = IRV7N_LOC_FRAME;
        l->size = (int32_t)size;
        irv7n_SetLayoutStack(l, pos, "stack variable");
        return l;
    }
    int n = irv7n_CreateVSO(r, size, a, 0);
    irv7n_InitLayoutStrP(l, "stack variable");
    l->locKind = IRV7N_LOC_VSO;
    irv7n_SetLayoutStackVSO(l, (uint32_t)n);
    l->size = -1;
    l->align = -1;
    return l;
}

void* irv7nopt_NewVirtObj(void* cls, void* proc)
{
    void* ir = wuq_AsProc(proc)->irv7n;
    VYQ_CHECK(ir != nullptr, "variable of untranslated proc");
    wuq_ClassName_t name = wuq_GetClassName(cls);
    if (name == WUQ_CLASS_BOOL || name == WUQ_CLASS_INT || name == WUQ_CLASS_PTR || name == WUQ_CLASS_FLOAT) {
        unsigned kind = name == WUQ_CLASS_BOOL    ? IRV7N_OPND_VIRT_PRED
                        : name == WUQ_CLASS_FLOAT ? IRV7N_OPND_VIRT_FLOAT
                                                  : IRV7N_OPND_VIRT_INT;
        unsigned f = name == WUQ_CLASS_BOOL ? 4 : irv7nopt_GetOperandFormByClass(cls);
        irv7n_Reg_r reg = irv7nopt_AllocReg(ir, kind, f);
        // A new register has no variables yet; its views are made here, on demand.
        irv7nopt_AllocRegObjs(ir, reg);
        return irv7nopt_GetAlignedByFormatRegInfo(ir, reg, f)->objs[f <= 4 ? 0 : f == 16 ? 2 : 1];
    }
    uint32_t size = (uint32_t)wuq_GetClassDataSize(cls);
    irv7n_Layout_r* l = irv7nopt_NewStackLayout(proc, size, 16);
    wuq_Obj_r* obj = wuq_AsObj(wuq_NewVirtObj(cls, proc));
    obj->llir_layout = l;
    return obj;
}
