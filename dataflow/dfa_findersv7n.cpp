// Which tracked objects an irv7n operation reads and writes.  Calls, inline assembly and the
// operations that leave the procedure are never read as touching less than they may: where a
// question cannot be answered precisely here, the answer is "reads and writes".
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "dataflow/dfa_finders.h"

#include "cfg/cfg_graph.h"
#include "compiler/vusko_options.h"
#include "dataflow/dfa_operclass.h"
#include "irv7n/irv7n_asm.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7n_layout.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_operiter.h"
#include "irv7n/irv7nopt_attrs.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/irv7nopt_regtbl.h"
#include "irv7n/metair_objects.h"
#include "support/graph.h"
#include "target/mdes_opers.h"
#include "wuq/wuq_object.h"

static const irv7n_Layout_r* LayoutOf(const void* obj)
{
    return obj != nullptr ? (const irv7n_Layout_r*)wuq_AsObj(obj)->llir_layout : nullptr;
}

static bool IsCall(unsigned n)
{
    return irv7n_IsOperNameIn(n, IRV7N_OP_CALL, IRV7N_OP_IINVOKEDq);
}

static bool IsReturn(unsigned n)
{
    return irv7n_IsOperNameIn(n, IRV7N_OP_RETURN, IRV7N_OP_LEAF_RETURN);
}

// ---- Calls and argument-passing registers ------------------------------------------------------

// Two register layouts of one kind overlap. The ranges are taken in 4-byte units, which can only
// make more of them overlap than do.
static bool LayoutsIntersect(const irv7n_Layout_r* a, const irv7n_Layout_r* b)
{
    if (a == nullptr || b == nullptr || a->locKind != b->locKind) return false;
    int64_t a0 = (int64_t)a->loc * 4, a1 = a0 + (a->size > 0 ? a->size : 4);
    int64_t b0 = (int64_t)b->loc * 4, b1 = b0 + (b->size > 0 ? b->size : 4);
    return a0 < b1 && b0 < a1;
}

static bool SigEntryIntersects(const irv7nopt_SigEntry_t& s, const irv7n_Layout_r* l)
{
    return LayoutsIntersect(s.layout, l) || LayoutsIntersect(s.layout2, l);
}

// Whether the call uses (mode 1) or defines (mode 0) the argument-passing register the object
// stands for. Without a signature, and for an object that is no such register, it does.
static int IsCallDefUsePhysReg(void* call, void* obj, int mode)
{
    const irv7n_Layout_r* l = LayoutOf(obj);
    if (l == nullptr || (l->locKind != IRV7N_OPND_OUT && l->locKind != IRV7N_OPND_FLOAT)) return 1;
    if ((l->locKind == IRV7N_OPND_OUT && l->loc >= 6) || (l->locKind == IRV7N_OPND_FLOAT && l->loc >= 38))
        return 0;
    void* sig = irv7nopt_GetOperCallSignature((irv7n_Oper_r*)call);
    if (sig == nullptr) return 1;
    if (mode == 1)
        for (irv7nopt_SigEntry_t s = irv7nopt_GetSignatureFirstArg(sig); s.layout != nullptr || s.obj != nullptr;
             s = irv7nopt_GetSignatureNextArg(sig))
            if (SigEntryIntersects(s, l)) return 1;
    for (irv7nopt_SigEntry_t s = irv7nopt_GetSignatureFirstRes(sig); s.layout != nullptr || s.obj != nullptr;
         s = irv7nopt_GetSignatureNextRes(sig))
        if ((mode == 0 || (s.layout != nullptr && s.layout->byRef)) && SigEntryIntersects(s, l)) return 1;
    return 0;
}

// ---- Inline assembly ---------------------------------------------------------------------------

static irv7n_AsmDescr_r* ExtendedAsm(void* oper)
{
    if (irv7n_GetOperName(oper) != IRV7N_OP_ASM_GNU) return nullptr;
    irv7n_AsmDescr_r* d = irv7n_GetOperAsmDescr((irv7n_Oper_r*)oper);
    return d != nullptr && d->kind == 2 ? d : nullptr;
}

// Extended assembly leaves a memory object alone without a memory clobber, any other object
// unless a clobbered register holds it; other assembly touches everything.
static bool IsAsmSafeForObj(void* oper, void* obj)
{
    irv7n_AsmDescr_r* d = ExtendedAsm(oper);
    if (d == nullptr) return false;
    const irv7n_Layout_r* l = LayoutOf(obj);
    if (l != nullptr && l->locKind >= 19 && l->locKind <= 21) return d->clobbersMemory == 0;
    for (uint32_t i = 0; i < d->numClobbers; i++) {
        void* held = irv7nopt_GetOperandObj(d->clobbers[i] != nullptr ? d->clobbers[i] : &d->clobberValues[i]);
        if (held != nullptr && irv7nopt_IsObjsEQ(held, obj)) return false;
    }
    return true;
}

static void AddAsmClobbers(void* oper, dfa_DugObjs_r* objs)
{
    if (irv7n_GetOperName(oper) != IRV7N_OP_ASM_GNU) return;
    irv7n_AsmDescr_r* d = irv7n_GetOperAsmDescr((irv7n_Oper_r*)oper);
    if (d == nullptr) return;
    for (uint32_t i = 0; i < d->numClobbers; i++)
        dfa_AddObjToList(irv7nopt_GetOperandObj(d->clobbers[i] != nullptr ? d->clobbers[i] : &d->clobberValues[i]),
                         objs);
}

// ---- Conflicts ---------------------------------------------------------------------------------

// Whether a leaving operation may read (mode 1) or write (mode 0) an object: a register may be
// touched by any call except %g7, which only a non-standard register convention lets it change;
// a memory object always may, as no conflict table is made at this level.
int dfa_IsOperConflictObjIRV7N(void* obj, void*, int)
{
    const irv7n_Layout_r* l = LayoutOf(obj);
    if (l != nullptr && l->locKind >= 1 && l->locKind <= 17) {
        if (l->locKind == IRV7N_OPND_GLOBAL && l->loc == 7)
            return vusko_BoolOptions[VUSKO_BOOL_OPTION_NONSTD_GREGS_API] ? 1 : 0;
        return 1;
    }
    return 1;
}

// ---- Implicit system registers -----------------------------------------------------------------

static void AddImplicitSysRegs(void* oper, dfa_DugObjs_r* objs, bool use)
{
    const mdes_ImplicitSysReg_r* units = nullptr;
    unsigned count = mdes_GetOperNameImplicitSysRegsList(irv7n_GetOperName(oper), &units);
    void* ir = graph_GetNodeGraph(oper);
    for (unsigned i = 0; i < count; i++) {
        if ((use ? units[i].useMask : units[i].defMask) == 0 || units[i].reg == 1 || units[i].reg == 4) continue;
        irv7n_Reg_r reg = irv7nopt_MakeReg(IRV7N_OPND_SYSTEM, (int)units[i].reg);
        if (!dfa_IsRegFlow(ir, reg)) continue;
        if (irv7nopt_RegInfo_r* info = irv7nopt_GetAlignedByFormatRegInfo(ir, reg, 8))
            dfa_AddObjToList(info->objs[1], objs);
    }
}

// ---- Landing-pad parameters of an invoke -------------------------------------------------------

// Format, induction phi and alternative-compare operations pass a landing-pad parameter on.
static bool IsPassingOper(unsigned n)
{
    return irv7n_IsOperNameIn(n, IRV7N_OP_GETFMT, IRV7N_OP_EXTFMT) || irv7n_IsOperNameIn(n, IRV7N_OP_IPHIs, IRV7N_OP_IPHIqp) ||
           n == IRV7N_OP_CMPALTs || n == IRV7N_OP_CMPALTd;
}

// Whether a data-flow successor, or a passing successor's own successor, moves a landing-pad
// parameter.
static bool FeedsLPadMove(irv7n_Oper_r* op, int depth)
{
    for (void* e = graph_GetNodeFirstEdgeInSpace(op, GRAPH_DIR_SUCC, 1); e != nullptr;
         e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC)) {
        auto* u = (irv7n_Oper_r*)graph_GetEdgeNode(e, GRAPH_DIR_SUCC);
        if (irv7nopt_IsOperMovLPadParam(u)) return true;
        if (depth > 0 && IsPassingOper(irv7n_GetOperName(u)) && FeedsLPadMove(u, depth - 1)) return true;
    }
    return false;
}

// The registers the unwinder writes for the invoke's landing pad: scanned from the landing pad's
// first operation on, past its block's end, until two parameters were found.
static void AddInvokeLpadObjs(irv7n_Oper_r* invoke, dfa_DugObjs_r* objs)
{
    void* node = invoke->block;
    void* pad = nullptr;
    for (void* e = node != nullptr ? cfg_GetNodeFirstSucc(node) : nullptr; e != nullptr; e = cfg_GetNextSucc(e))
        if (cfg_GetEdgeRec(e)->oper == invoke) pad = cfg_GetEdgeTarget(e);
    if (pad == nullptr) return;
    void* ir = graph_GetNodeGraph(invoke);
    int found = 0;
    for (auto* x = (irv7n_Oper_r*)cfg_GetNodeFirstOper(pad); x != nullptr && found < 2; x = x->next) {
        if (irv7nopt_IsOperMovLPadParam(x)) {
            irv7n_Operand_r* a = irv7n_GetOperArg(x, 1);
            if (a == nullptr || irv7n_GetOperandType(a) != IRV7N_OPND_IN_LOCAL || (a->value.reg.regNum != 0 && a->value.reg.regNum != 1))
                continue;
            unsigned fmt = irv7n_GetOperandFormat(a);
            if (irv7nopt_RegInfo_r* info = irv7nopt_GetAlignedByFormatRegInfo(ir, irv7n_GetOperandReg(a), fmt))
                dfa_AddObjToList(info->objs[fmt <= 4 || fmt > 16 ? 0 : fmt == 16 ? 2 : 1], objs);
            found++;
        } else if (IsPassingOper(irv7n_GetOperName(x)) && FeedsLPadMove(x, 1)) {
            irv7n_Search_t s;
            for (irv7n_Operand_r* a = irv7n_GetOperFirstArgList(x, &s); a != nullptr; a = irv7n_GetOperNextArgList(&s))
                dfa_AddObjToList(irv7nopt_GetOperandObj(a), objs);
        }
    }
}

// ---- The finders -------------------------------------------------------------------------------

static bool IsMemAccess(unsigned n, uint32_t bit)
{
    return (irv7n_OperNameAttrTable[n].flags & bit) != 0;
}

// RDWROBJ_OP reads and writes its memory object and nothing more; the finders start alike.
static bool StartFinder(irv7n_Oper_r* op, unsigned n, dfa_DugObjs_r* objs)
{
    dfa_InitObjList();
    if (n != IRV7N_OP_RDWROBJ_OP) return false;
    dfa_AddObjToList(irv7nopt_GetOperObj(op), objs);
    return true;
}

void dfa_FindOperReadObjInObjSetIRV7N(void* oper, dfa_DugObjs_r* objs)
{
    auto* op = (irv7n_Oper_r*)oper;
    unsigned n = irv7n_GetOperName(op);
    if (StartFinder(op, n, objs)) return;
    if (IsMemAccess(n, IRV7N_ATTR_LOAD) || irv7n_IsOperNameIn(n, IRV7N_OP_MOVAUB, IRV7N_OP_MOVAQP))
        dfa_AddObjToList(irv7nopt_GetOperObj(op), objs);
    irv7n_Search_t s;
    for (irv7n_Operand_r* a = irv7n_GetOperFirstArgList(op, &s); a != nullptr; a = irv7n_GetOperNextArgList(&s))
        dfa_AddObjToList(irv7nopt_GetOperandObj(a), objs);
    AddImplicitSysRegs(oper, objs, true);
    if (IsCall(n) && objs->callRegObjs != nullptr)
        for (list_Unit_r* u = list_First(objs->callRegObjs); u != nullptr; u = u->next)
            if (IsCallDefUsePhysReg(oper, list_GetRef(u), 1)) dfa_AddObjToList(list_GetRef(u), objs);
    if (objs->outsideObjs != nullptr && dfa_IsOperLeaveProcIRV7N(oper))
        for (list_Unit_r* u = list_First(objs->outsideObjs); u != nullptr; u = u->next) {
            void* obj = list_GetRef(u);
            if (IsCall(n) && ((!dfa_IsOperConflictObjIRV7N(obj, oper, 1) && !dfa_IsOperConflictObjIRV7N(obj, oper, 0)) ||
                              !IsCallDefUsePhysReg(oper, obj, 1)))
                continue;
            const irv7n_Layout_r* l = LayoutOf(obj);
            if (IsReturn(n) && l != nullptr && l->locKind == IRV7N_OPND_FLOAT && l->loc >= 8) continue;
            if (IsAsmSafeForObj(oper, obj)) continue;
            dfa_AddObjToList(obj, objs);
        }
    AddAsmClobbers(oper, objs);
}

void dfa_FindOperWriteObjInObjSetIRV7N(void* oper, dfa_DugObjs_r* objs)
{
    auto* op = (irv7n_Oper_r*)oper;
    unsigned n = irv7n_GetOperName(op);
    if (StartFinder(op, n, objs)) return;
    if (n == IRV7N_OP_INVOKE || irv7n_IsOperNameIn(n, IRV7N_OP_IINVOKE, IRV7N_OP_IINVOKEDq)) AddInvokeLpadObjs(op, objs);
    if (IsMemAccess(n, IRV7N_ATTR_STORE)) dfa_AddObjToList(irv7nopt_GetOperObj(op), objs);
    irv7n_Search_t s;
    for (irv7n_Operand_r* r = irv7n_GetOperFirstResList(op, &s); r != nullptr; r = irv7n_GetOperNextResList(&s))
        dfa_AddObjToList(irv7nopt_GetOperandObj(r), objs);
    AddImplicitSysRegs(oper, objs, false);
    bool asmOp = n == IRV7N_OP_ASM_GNU;
    if (IsCall(n) || asmOp) {
        if (objs->outsideObjs != nullptr)
            for (list_Unit_r* u = list_First(objs->outsideObjs); u != nullptr; u = u->next) {
                void* obj = list_GetRef(u);
                if (wuq_AsObj(obj)->marks_a & WUQ_OBJA_CONST) continue;
                if (IsCall(n) && (!IsCallDefUsePhysReg(oper, obj, 0) || !dfa_IsOperConflictObjIRV7N(obj, oper, 0)))
                    continue;
                if (!IsAsmSafeForObj(oper, obj)) dfa_AddObjToList(obj, objs);
            }
        if (objs->callRegObjs != nullptr)
            for (list_Unit_r* u = list_First(objs->callRegObjs); u != nullptr; u = u->next) {
                void* obj = list_GetRef(u);
                if ((IsCall(n) && !IsCallDefUsePhysReg(oper, obj, 0)) || IsAsmSafeForObj(oper, obj)) continue;
                dfa_AddObjToList(obj, objs);
            }
    }
    AddAsmClobbers(oper, objs);
}
