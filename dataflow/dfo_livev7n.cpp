// Liveness of irv7n operations for dead-code elimination: whether an operation must be kept for
// its own sake, whatever uses its result.
#define VYQ_FRIMO32_PER_BUILD // the checks go by operation names, which frimo numbers differently
#include "dataflow/dfo_live.h"

#include "dataflow/dfa_constargs.h"
#include "dataflow/dfa_dug.h"
#include "dataflow/dfa_dugutils.h"
#include "dataflow/dfo_pending36.h"
#include "dataflow/dfa_operclass.h"
#include "irv7n/irv7n_classify.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/irv7nopt_regtbl.h"
#include "irv7n/irv7nopt_utils.h"
#include "support/mem_manager.h"
#include "target/mdes_opers.h"
#include "target/mdes_reg.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"
#include "wuq/wuq_procflags.h"

// Procedure states read here.
static const int kStateCodeGenBegun = 39;
static const int kStateCallParamsMarked = 47;

// System registers by number.
enum : unsigned { SysGSR = 1, SysCCR = 3, SysFSR = 4 };

static void* OperIR(const irv7n_Oper_r* op)
{
    return mem_GetEntryPool(op)->owner;
}

// The call operations are one run of the name list.
static bool IsCallName(unsigned n)
{
    return irv7n_IsOperNameIn(n, IRV7N_OP_CALL, IRV7N_OP_IINVOKEDq);
}

static bool IsTailCallName(unsigned n)
{
    return n == IRV7N_OP_TAIL_CALL || n == IRV7N_OP_TAIL_CALL_FP || n == IRV7N_OP_ITAIL_CALL ||
           n == IRV7N_OP_ITAIL_CALL_FP;
}

// The integer divisions whose unused result stays while the divisor is a known zero.
static bool IsIntDivName(unsigned n)
{
    return n == IRV7N_OP_SDIVs || n == IRV7N_OP_SDIV_SWPs || n == IRV7N_OP_SDIVd ||
           n == IRV7N_OP_UDIVs || n == IRV7N_OP_UDIV_SWPs || n == IRV7N_OP_UDIVd ||
           n == IRV7N_OP_UDIV_SWPd;
}

static bool IsStoreName(unsigned n)
{
    return (irv7n_OperNameAttrTable[n].flags & IRV7N_ATTR_STORE) != 0;
}

static bool IsTracked(dfa_DUGraph_r* dug, void* obj)
{
    return dug != nullptr && obj != nullptr && dfa_IsDUGraphBuildForObj(dug, obj);
}

// Names that stay whatever uses them: address-unit and speculative-test forms, frame set-up.
static bool IsAlwaysKeptName(unsigned n)
{
    return n == IRV7N_OP_ADD_0X1_d || irv7n_IsOperNameIn(n, IRV7N_OP_LDGDB_TEST, IRV7N_OP_LDAPQx_TEST) ||
           n == IRV7N_OP_AAURWs || n == IRV7N_OP_AAURWd || n == IRV7N_OP_AAURWq ||
           irv7n_IsOperNameIn(n, IRV7N_OP_MOVAUB, IRV7N_OP_MOVAQP) || n == IRV7N_OP_CTPL ||
           n == IRV7N_OP_RESET_AP || n == IRV7N_OP_MOVA_STAGE;
}

// True when the operation defines a system register whose value the graph does not follow.
static bool IsOperDefSysRegImplicit(dfa_DUGraph_r* dug, irv7n_Oper_r* op)
{
    unsigned n = irv7n_GetOperName(op);
    const mdes_ImplicitSysReg_r* units = nullptr;
    unsigned count = mdes_GetOperNameImplicitSysRegsList(n, &units);
    if (count == 0 || units == nullptr) return false;
    if (dug == nullptr) return true;
    void* ir = OperIR(op);
    // The parts of %gsr and %fsr that have variables of their own.
    struct Part {
        unsigned reg;
        uint64_t mask;
        void* (*obj)(void*);
    };
    static const Part parts[] = {
        {SysGSR, 0xF8, irv7nopt_GetGSRScaleObj},
        {SysGSR, 0xFFFFFFFF00000000ull, irv7nopt_GetGSRMaskObj},
        {SysGSR, 0x7, irv7nopt_GetGSRAlignObj},
        {SysGSR, 0x6000000, irv7nopt_GetGSRIRNDObj},
        {SysFSR, 0xC0000000, irv7nopt_GetFSRRDObj},
        {SysFSR, 0x3F00000C00ull, irv7nopt_GetFSRFCCObj},
    };
    for (unsigned i = 0; i < count; i++)
        for (const Part& p : parts)
            if (units[i].reg == p.reg && (units[i].defMask & p.mask) != 0) {
                void* obj = p.obj(ir);
                if (obj != nullptr) return !IsTracked(dug, obj);
                goto every_entry;
            }
every_entry:
    for (unsigned i = 0; i < count; i++) {
        if (units[i].defMask == 0) continue;
        if ((units[i].reg == SysCCR || units[i].reg == SysFSR) && n != IRV7N_OP_ADDfw &&
            n != IRV7N_OP_SUBfw)
            continue;
        irv7n_Reg_r reg = irv7nopt_MakeReg(IRV7N_OPND_SYSTEM, (int)units[i].reg);
        if (!dfa_IsRegFlow(ir, reg)) return true;
        irv7nopt_RegInfo_r* info = irv7nopt_GetAlignedByFormatRegInfo(ir, reg, 8);
        if (info == nullptr || info->objs[1] == nullptr || !IsTracked(dug, info->objs[1]))
            return true;
    }
    return false;
}

static bool IsOperStoreLive(dfa_DUGraph_r* dug, irv7n_Oper_r* op)
{
    void* obj = irv7nopt_GetOperObj(op);
    if (obj == nullptr) return true;
    const wuq_Obj_r* o = wuq_AsObj(obj);
    // Nothing in the object model marks stores to be kept besides an address taken.
    if ((o->marks_d & WUQ_OBJD_ADDR_TAKEN) != 0) return true;
    return !IsTracked(dug, obj);
}

// irv7n calls: the results are not looked at yet, so once call parameters are marked a call with
// a signature still stays unless the function table lets it go.
static bool IsOperCallLive(wuq_Proc_r* proc, irv7n_Oper_r* op, void* callee)
{
    if (IsTailCallName(irv7n_GetOperName(op))) return true;
    if (!wuq_GetProcState(proc, kStateCallParamsMarked)) return true;
    if (irv7nopt_GetOperCallSignature(op) != nullptr) return true;
    return !dfo_IsCallRemovableByAttrs(callee);
}

unsigned int dfo_IsOperLive(void* oper)
{
    irv7n_Oper_r* op = (irv7n_Oper_r*)oper;
    unsigned n = irv7n_GetOperName(op);
    void* ir = OperIR(op);
    wuq_Proc_r* proc = wuq_AsProc(irv7n_GetIRRec(ir)->proc);
    dfa_DUGraph_r* dug = dfa_GetProcDUGraph(proc);
    irv7n_Operand_r* res = irv7n_GetOperRes(op, 1);
    if (res != nullptr) {
        if (!dfa_IsArgMustFlow(res)) return 1;
        unsigned t = irv7n_GetOperandType(res);
        if (t == IRV7N_OPND_GLOBAL || t == IRV7N_OPND_SYSTEM) return 1;
        if (irv7nopt_GetOperandObj(res) == nullptr) return 1;
        if (dfo_IsProcNoWindow(proc) &&
            mdes_sparc_IsRegMayBeIncomingParam(irv7n_GetOperandReg(res)))
            return 1;
    } else if (!IsStoreName(n) && !IsCallName(n)) {
        return 1;
    }
    if (IsAlwaysKeptName(n) || irv7n_IsOperWithSideEffects(op)) return 1;
    if (irv7n_IsOperNameIn(n, IRV7N_OP_STAAB, IRV7N_OP_STAAQP) || irv7nopt_IsOperDefFP(op) ||
        n == IRV7N_OP_MEMSHL || n == IRV7N_OP_PREPARE_GOT)
        return 1;
    if (n != IRV7N_OP_GETSP && n != IRV7N_OP_GETSAP && IsOperDefSysRegImplicit(dug, op)) {
        bool isFloat = mdes_GetOperNameOperandsDescr(n) != nullptr &&
                       mdes_GetOperNameOperandsDescr(n)->floatMask != 0;
        if (!isFloat || !wuq_IsProcFPDCEFlagSet(proc)) return 1;
    }
    if (irv7nopt_IsOperPrepareProcRes(op) && n != IRV7N_OP_GETFMT && n != IRV7N_OP_EXTFMT &&
        n != IRV7N_OP_JOINFMT && !irv7n_IsOperNameIn(n, IRV7N_OP_IPHIs, IRV7N_OP_IPHIqp) &&
        n != IRV7N_OP_CMPALTs && n != IRV7N_OP_CMPALTd)
        return 1;
    if (irv7nopt_IsOperMovLPadParam(op)) return 1;
    if (IsStoreName(n)) return IsOperStoreLive(dug, op) ? 1 : 0;
    if (IsCallName(n)) {
        void* callee = irv7nopt_GetOperObj(op);
        if (callee == nullptr) return 1;
        return IsOperCallLive(proc, op, callee) ? 1 : 0;
    }
    if (IsIntDivName(n))
        return dfa_IsArgConstSpecified(op, irv7n_GetOperArg(op, 2), 0) &&
                       !wuq_IsProcDIViOptFlagSet(proc)
                   ? 1
                   : 0;
    if (n == IRV7N_OP_GETSP || n == IRV7N_OP_GETSAP) {
        irv7n_Operand_r* a = irv7n_GetOperArg(op, 1);
        if (a == nullptr || !irv7n_IsOperandZero(a)) return 1;
        return wuq_GetProcState(proc, kStateCodeGenBegun) ? 1 : 0;
    }
    return 0;
}
