// The translation of one wuq procedure into irv7n: the walk over its control-flow graph node by
// node, the hand-over of each operation to its translator, the result records, the prologue and
// the translation's user messages.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "wuq2v7n/wuq2v7n_driver.h"

#include <cstdarg>
#include <cstring>

#include "cfg/cfg_asmnode.h"
#include "cfg/cfg_content.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_operquery.h"
#include "cfg/cfg_wuq2v7n.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7nopt_ir.h"
#include "support/arith/const_table.h"
#include "support/hash.h"
#include "support/ice.h"
#include "support/scr.h"
#include "support/vusko_message.h"
#include "wuq/wuq_fold.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"
#include "wuq/wuq_oper.h"
#include "wuq/wuq_procflags.h"
#include "wuq/wuq_srcfile.h"
#include "wuq2v7n/wuq2v7n_info.h"
#include "wuq2v7n/wuq2v7n_maker.h"
#include "wuq2v7n/wuq2v7n_pending38.h"
#include "wuq2v7n/wuq2v7n_phases.h"
#include "wuq2v7n/wuq2v7n_prim.h"
#include "wuq2v7n/wuq2v7n_sparc_hooks.h"
#include "wuq2v7n/wuq2v7n_translators.h"

typedef void (*Translator_t)(void* oper);

// The translator of every wuq operation name, by name.
static Translator_t TranslatorOf(unsigned name)
{
    if (name <= WUQ_OPER_SRA) return wuq2v7n_ConvOperArith;
    if (name <= WUQ_OPER_ULE_I) return wuq2v7n_ConvOperCmp;
    if (name <= WUQ_OPER_MAX_U) return wuq2v7n_ConvOperArith;
    if (name <= WUQ_OPER_B2I) return wuq2v7n_ConvOperConvers;
    if (name <= WUQ_OPER_ABS_F) return wuq2v7n_ConvOperArith;
    if (name <= WUQ_OPER_LE_F) return wuq2v7n_ConvOperCmp;
    if (name <= WUQ_OPER_MAX_F) return wuq2v7n_ConvOperArith;
    if (name <= WUQ_OPER_UI2F) return wuq2v7n_ConvOperConvers;
    if (name <= WUQ_OPER_SUB_P) return wuq2v7n_ConvOperArith;
    if (name <= WUQ_OPER_LE_P) return wuq2v7n_ConvOperCmp;
    if (name <= WUQ_OPER_I2P) return wuq2v7n_ConvOperConvers;
    if (name == WUQ_OPER_CONST) return wuq2v7n_ConvOperConst;
    if (name <= WUQ_OPER_N2ND) return wuq2v7n_ConvOperContext;
    if (name <= WUQ_OPER_INVOKE) return wuq2v7n_ConvOperCall;
    if (name <= WUQ_OPER_STOP) return wuq2v7n_ConvOperControl;
    return nullptr;
}

wuq2v7n_OperRes_r* wuq2v7n_GetOperRes(void* oper)
{
    void* e = ((wuq_Oper_r*)oper)->temp_attr[wuq2v7n_Info.attr_slot];
    VYQ_CHECK(e != nullptr, "operation without a result record");
    return (wuq2v7n_OperRes_r*)e;
}

static bool IsPhysReg(const irv7n_Operand_r* a)
{
    unsigned t = irv7n_GetOperandType(a);
    return t == IRV7N_OPND_IN_LOCAL || t == IRV7N_OPND_OUT || t == IRV7N_OPND_GLOBAL || t == IRV7N_OPND_FLOAT;
}

// A READ of a named-register variable used once keeps the register: nothing can write it
// between the read and its one use.
static bool KeepsNamedRegister(const wuq_Oper_r* o)
{
    if (o->name != WUQ_OPER_READ && o->name != WUQ_OPER_RD_FIELD) return false;
    if (o->use_count != 1 || !wuq_IsOperArg1Obj(o)) return false;
    const wuq_Obj_r* obj = (const wuq_Obj_r*)o->arg1;
    return ((obj->marks_b & WUQ_OBJB_ASM_KIND_MASK) >> WUQ_OBJB_ASM_KIND_SHIFT) == 13;
}

void wuq2v7n_ConvOper(void* oper)
{
    wuq2v7n_Info_r& I = wuq2v7n_Info;
    wuq_Oper_r* o = (wuq_Oper_r*)oper;
    I.res_num = 0;
    I.res_align = 0;
    I.res_obj = I.res_oper = I.res_fict_obj = nullptr;
    I.res_offset = I.res_fict_offset = -1;
    wuq2v7n_ClearMemFacts();
    I.volatile_known = 0;
    I.layout_obj = nullptr;
    wuq2v7n_SetCurSrcSeq(o->src_pos);

    Translator_t t = TranslatorOf(o->name);
    VYQ_CHECK(t != nullptr, "wuq operation name out of range");
    t(oper);

    bool has_value = wuq_GetOperNameAttrs((wuq_OperName_t)o->name)[WUQ_OPER_ATTR_HAS_VALUE] != 0;
    if (!has_value) return;
    irv7n_Operand_r* r = &I.res[0];
    if (I.res_num == 1 && (IsPhysReg(r) || wuq2v7n_IsVirtRegObj(r)) && !wuq2v7n_IsOperandHome(r) &&
        !KeepsNamedRegister(o)) {
        // Later writes of that register must not change the value.
        irv7n_Operand_r src = *r;
        wuq2v7n_MakeMOVE(&src, o->cls, r, 0);
    }
    wuq2v7n_OperRes_r* rec = wuq2v7n_GetOperRes(oper);
    for (unsigned i = 0; i < I.res_num && i < 2; i++)
        rec->res[i] = I.res[i];
    rec->word = I.res_num == 2 ? WUQ2V7N_RES_IN_MEMORY : 0;
    rec->align = (int32_t)I.res_align;
    rec->oper = I.res_oper;
    rec->obj = I.res_obj;
    rec->fict_obj = I.res_fict_obj;
    rec->offset = I.res_offset;
    rec->fict_offset = I.res_fict_offset;
    bool inherits = o->name == WUQ_OPER_ADD_P || o->name == WUQ_OPER_SUB_P || o->name == WUQ_OPER_P2P ||
                    o->name == WUQ_OPER_N2NS || o->name == WUQ_OPER_N2ND;
    if (inherits && wuq_IsOperArg1Oper(o) && rec->align == 0) rec->align = wuq2v7n_GetOperRes(o->arg1)->align;
}

void* wuq2v7n_ConvCFGNode(void* node, irv7n_Oper_r* first, irv7n_Oper_r* last, irv7n_Oper_r* branch, void* succ)
{
    switch (cfg_GetNodeType(node)) {
    case CFG_NODE_START: cfg_ConvertStartWUQNode2IRV7N(node, first, last); break;
    case CFG_NODE_STOP: cfg_ConvertStopWUQNode2IRV7N(node, first, last); break;
    case CFG_NODE_IF: cfg_ConvertIfWUQNode2IRV7N(node, first, last, branch, succ); break;
    case CFG_NODE_SIMPLE: cfg_ConvertSimpleWUQNode2IRV7N(node, first, last, nullptr); break;
    case CFG_NODE_RETURN: cfg_ConvertReturnWUQNode2IRV7N(node, first, last); break;
    default: break;
    }
    return node;
}

static bool IsInvokeName(unsigned n)
{
    return n == IRV7N_OP_INVOKE || n == IRV7N_OP_IINVOKE || n == IRV7N_OP_IINVOKEDd || n == IRV7N_OP_IINVOKEDq;
}

static void wuq2v7n_PassCFGNodeConv(void* node)
{
    wuq2v7n_Info_r& I = wuq2v7n_Info;
    bool ends_in_invoke = cfg_FindNodeInvoke(node) != nullptr;
    wuq_Oper_r* first = (wuq_Oper_r*)cfg_GetNodeFirstOper(node);
    wuq_Oper_r* last = (wuq_Oper_r*)cfg_GetNodeLastOper(node);
    I.last_oper = nullptr;
    I.cur_oper = first;
    I.node_loop_count = -1;
    I.cur_node = node;
    I.node_has_control = 0;
    wuq2v7n_ConvOper(first);
    I.node_first_oper = *(irv7n_Oper_r**)wuq2v7n_GetOperRes(first)->res;
    for (wuq_Oper_r* o = first; o != last;) {
        o = o->next;
        I.cur_oper = o;
        wuq2v7n_ConvOper(o);
    }
    if (last->name == WUQ_OPER_BRANCH) {
        wuq_LabelEntry_r* labels = wuq_GetOperLabelList(last);
        void* succ = cfg_FindSuccByPredctPatn(node, VUSKO_PREDCT_PATN_TRUE);
        irv7n_Operand_r cond;
        wuq2v7n_GetOperResSingleOperand(last->arg1, &cond);
        irv7n_Oper_r* br = wuq2v7n_MakeBranchToWUQLabel(labels->label, &cond);
        wuq2v7n_MakeOper(IRV7N_OP_END, nullptr, nullptr, nullptr, 1, WUQ2V7N_GUARD_KEEP);
        wuq2v7n_ConvCFGNode(node, I.node_first_oper, I.last_oper, br, succ);
    } else if (ends_in_invoke) {
        irv7n_Oper_r* inv = I.last_oper;
        while (inv != nullptr && !IsInvokeName(irv7n_GetOperName(inv)))
            inv = inv->prev;
        VYQ_CHECK(inv != nullptr, "invoke node without an invoke");
        wuq2v7n_ConvCFGNode(node, I.node_first_oper, I.last_oper, inv, last->arg3);
    } else if (last->name == WUQ_OPER_SWITCH) {
        wuq2v7n_ConvOperSwitchTable(last, wuq_FindOperSwitchDefaultLabel(last));
    } else {
        wuq2v7n_ConvCFGNode(node, I.node_first_oper, I.last_oper, nullptr, nullptr);
    }
    if (I.node_has_control == 1) {
        // The graph finds the copy loops' trip counts in the operations themselves.
        cfg_ProcessNodeWithControl(node, nullptr);
        I.node_has_control = 0;
    }
}

// The nodes in the order of the operation sequence: the start node, then the node of the
// operation after each node's last one.
static void* NextNode(void* node)
{
    wuq_Oper_r* last = (wuq_Oper_r*)cfg_GetNodeLastOper(node);
    return last->next != nullptr ? last->next->cls : nullptr;
}

static void* wuq2v7n_ConvProcOpt(void* proc)
{
    wuq2v7n_Info_r& I = wuq2v7n_Info;
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    wuq2v7n_sparc_InitProc();
    I.proc = proc;
    I.proc_obj = p->proc_obj;
    I.ir = irv7nopt_CreateIR(1, proc);
    I.lsda = irv7n_GetIRRec(I.ir)->lsda;
    p->irv7n = I.ir;
    wuq_SetProcIRLevel(proc, 2);
    I.attr_slot = (unsigned)wuq_NewProcTempAttr(proc, (int)sizeof(wuq2v7n_OperRes_r), 1);
    void* graph = p->cfg;
    for (void* n = cfg_GetGraphStart(graph); n != nullptr; n = NextNode(n))
        std::memset(wuq2v7n_GetOperRes(cfg_GetNodeFirstOper(n))->res, 0, 2 * sizeof(void*));
    I.fict_objs = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_PTR, nullptr);
    I.result_by_ref = 0;
    wuq2v7n_LayoutProcedureObjs(proc);
    I.last_oper = nullptr;
    I.cur_oper = nullptr;
    I.cur_node = nullptr;
    I.consts = const_CreateConstHash(1);
    for (void* n = cfg_GetGraphStart(graph); n != nullptr; n = NextNode(n))
        wuq2v7n_PassCFGNodeConv(n);
    const_DeleteConstHash((const_ConstHash_r*)I.consts);
    hash_DeleteTable((hash_Table_r*)I.fict_objs);
    I.consts = I.fict_objs = nullptr;
    cfg_ConvertWUQGraph2IRV7N(graph, 2, I.ir);
    wuq_DeleteModuleObjAttr(wuq_GetObjModule(p->proc_obj));
    wuq_FreeProcTempAttr(proc, (wuq_OperTempAttr_t)I.attr_slot);
    wuq2v7n_FinishLayoutProcedureObjs(proc);
    wuq2v7n_sparc_FinishProc();
    vusko_FatalExitIfDelayedErrors();
    return I.ir;
}

// The pass manager's service returns nothing: the new form is the procedure's irv7n field.
void wuq2v7n_ConvertProcOpt(void* proc) { wuq2v7n_ConvProcOpt(proc); }

void wuq2v7n_GetOperResSingleOperand(void* oper, irv7n_Operand_r* out) { *out = wuq2v7n_GetOperRes(oper)->res[0]; }

void wuq2v7n_GetOperResSingleOperandV2(void* oper, irv7n_Operand_r* out)
{
    wuq2v7n_OperRes_r* rec = wuq2v7n_GetOperRes(oper);
    if (!(rec->word & WUQ2V7N_RES_IN_MEMORY)) {
        *out = rec->res[0];
        return;
    }
    wuq2v7n_Info.ld.obj = rec->obj;
    wuq2v7n_Info.ld.offset = rec->offset;
    wuq2v7n_Info.ld.oper = rec->oper;
    wuq2v7n_Info.ld.split = 0;
    wuq2v7n_Info.ld.split_part = -1;
    wuq2v7n_MakeLoadRaw(&rec->res[0], &rec->res[1], ((wuq_Oper_r*)oper)->cls, (unsigned)rec->align, out);
}

void wuq2v7n_MakePrologue()
{
    wuq2v7n_SpillFormalParams();
    if (scr_GetBoolOptionWithDefault("gnu_profile", 0)) wuq2v7n_sparc_GenCallMcount();
    wuq2v7n_Info.node_has_control = 1;
}

void wuq2v7n_MakeEpilogue() {}

// The file and line of the last known position, and whether the file is a system header.
static unsigned MessageLine(const char** file, unsigned* sys)
{
    *file = nullptr;
    *sys = 0;
    return wuq_ConvSeqNumber(wuq2v7n_GetCurSrcSeqForMessages(), file, sys);
}

void wuq2v7n_UserError(const char* fmt, ...)
{
    const char* file;
    unsigned sys;
    unsigned line = MessageLine(&file, &sys);
    va_list ap;
    va_start(ap, fmt);
    ui_UserErrorWithFileLineVarargs(file, line, fmt, ap);
}

void wuq2v7n_UserWarning(const char* fmt, ...)
{
    const char* file;
    unsigned sys;
    unsigned line = MessageLine(&file, &sys);
    va_list ap;
    va_start(ap, fmt);
    ui_UserWarningWithFileLineVarargs(file, line, sys != 0, fmt, ap);
    va_end(ap);
}

void wuq2v7n_UserWarningByOptions(const char* tag, const char* fmt, ...)
{
    const char* file;
    unsigned sys;
    unsigned line = MessageLine(&file, &sys);
    va_list ap;
    va_start(ap, fmt);
    ui_UserWarningWithFileLineByOptionVarargs(file, line, sys != 0, tag, fmt, ap);
    va_end(ap);
}
