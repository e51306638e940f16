// The frame of the macro-operation expansion: the settings of one run, the bookkeeping of the
// operations an expansion creates and removes, attribute inheritance and small operand helpers.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "target/exp_frame.h"

#include <vector>

#include "cfg/cfg_graph.h"
#include "dataflow/predicates/pca_ppgindex.h"
#include "irv7n/irv7n_layout.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_makers.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/irv7nopt_pending35.h"
#include "irv7n/irv7nopt_utils.h"
#include "support/arith/const.h"
#include "support/graph.h"
#include "support/graph_utils.h"
#include "support/ice.h"
#include "support/scr.h"
#include "target/exp_dispatch.h"
#include "target/exp_regfile.h"
#include "target/mdes_opers.h"
#include "wuq/wuq_module.h"

irv7n_Oper_r* exp_GlobPrevOper = nullptr;
irv7n_Oper_r* exp_Next2Process = nullptr;
unsigned exp_NeedCorrectProfile = 0;

// One list of created operations per open frame; frames nest when a created operation is itself
// expanded. The lists keep their capacity, so a run allocates only while it nests deeper.
static std::vector<std::vector<irv7n_Oper_r*>> exp_SubstOpersStack;
// The floating-constant moves a run collects; they keep their capacity between runs.
static exp_FConstList_t exp_FConsts32, exp_FConsts64;
static int exp_FrameDepth = 0;

exp_PhaseData_t exp_PreparePhase(exp_PhaseNums_t phase, unsigned is_opt, unsigned is_opt_line,
                                 void* graph, void* ir)
{
    exp_PhaseData_t pd{};
    pd.phase_num = phase;
    pd.is_opt = is_opt;
    pd.is_opt_line = is_opt_line;
    pd.cfg = graph;
    pd.proc = graph != nullptr ? cfg_GetGraphProc(graph) : nullptr;
    if (pd.proc == nullptr && ir != nullptr) pd.proc = irv7n_GetIRRec(ir)->proc;
    pd.ir = ir != nullptr ? ir : pd.proc != nullptr ? wuq_AsProc(pd.proc)->irv7n : nullptr;
    if (pd.proc != nullptr) {
        auto bit = [&](unsigned n) { return wuq_GetProcState(pd.proc, (wuq_ProcStateType_t)n); };
        pd.is_scheduled = bit(61);
        pd.is_dug = bit(15) && bit(16) && !pd.is_scheduled;
        pd.is_dep_graph = bit(13);
        pd.is_regs_allocated = bit(23);
        pd.is_ppg = bit(17);
        pd.is_cfg_relink = bit(18);
        pd.is_profile = bit(9);
        pd.du_graph = wuq_AsProc(pd.proc)->dug;
    }
    // The expansions do not repair dependence edges yet: the flows expand before they build the
    // dependence graph, and a procedure that has one cannot be expanded exactly.
    VYQ_CHECK(!pd.is_dep_graph, "expansion with a dependence graph");
    pd.is_collect_fconsts = !is_opt && phase != EXP_PHASE_OPER;
    if (pd.is_collect_fconsts) {
        // One collecting run at a time: the lists are the module's, emptied for each run.
        exp_FConsts32.clear();
        exp_FConsts64.clear();
        pd.fconsts32 = &exp_FConsts32;
        pd.fconsts64 = &exp_FConsts64;
    }
    exp_NeedCorrectProfile = 0;
    // A run, and so a single operation expanded on its own, shares no stack slot with the node
    // or the procedure expanded before it.
    exp_ResetNodeStackSlots();
    return pd;
}

void exp_DonePhase(exp_PhaseData_t pd)
{
    exp_ResetNodeStackSlots();
    if (pd.fconsts32 != nullptr) ((exp_FConstList_t*)pd.fconsts32)->clear();
    if (pd.fconsts64 != nullptr) ((exp_FConstList_t*)pd.fconsts64)->clear();
    // VYQ_PENDING("prof_CorrectProcProfile"): optional, the expansions built so far change no
    // control flow, so the profile stays as it was.
    (void)pd;
}

static void exp_ProcessCreatedOper(void* op, void*)
{
    if (exp_FrameDepth == 0) return;
    exp_SubstOpersStack[exp_FrameDepth - 1].push_back((irv7n_Oper_r*)op);
    exp_GlobPrevOper = (irv7n_Oper_r*)op;
}

static void exp_ProcessRemovedOper(void* op, void*)
{
    // Outer frames still walk their lists after an inner frame closes: their entries go too.
    for (int d = exp_FrameDepth - 1; d >= 0; d--) {
        std::vector<irv7n_Oper_r*>& list = exp_SubstOpersStack[d];
        for (size_t i = list.size(); i-- > 0;) {
            if (list[i] != op) continue;
            if (d == exp_FrameDepth - 1 && i + 1 == list.size()) {
                list.pop_back();
                exp_GlobPrevOper = ((irv7n_Oper_r*)op)->prev;
            } else {
                list[i] = nullptr;
            }
            break;
        }
    }
    if (op == exp_Next2Process) exp_Next2Process = ((irv7n_Oper_r*)op)->next;
}

void exp_BeforeExpand(irv7n_Oper_r* macro, exp_PhaseData_t pd)
{
    void* ir = irv7n_GetEntryIR(macro);
    irv7nopt_SetTransformCorrector(ir, IRV7NOPT_TRANSFORM_CREATE, exp_ProcessCreatedOper);
    irv7nopt_SetTransformCorrector(ir, IRV7NOPT_TRANSFORM_DELETE, exp_ProcessRemovedOper);
    (void)pd;
    if ((int)exp_SubstOpersStack.size() <= exp_FrameDepth) exp_SubstOpersStack.emplace_back();
    exp_SubstOpersStack[exp_FrameDepth].clear();
    exp_FrameDepth++;
    exp_GlobPrevOper = macro->prev;
}

void exp_AfterExpand(irv7n_Oper_r* macro, exp_PhaseData_t pd, unsigned remove)
{
    VYQ_CHECK(exp_FrameDepth > 0, "expansion frame closed twice");
    void* ir = irv7n_GetEntryIR(macro);
    std::vector<irv7n_Oper_r*>& list = exp_SubstOpersStack[exp_FrameDepth - 1];
    for (irv7n_Oper_r* op : list) {
        if (op != nullptr) op->srcSeq = macro->srcSeq;
    }
    if (remove) irv7nopt_DeleteOper(macro);
    irv7nopt_DeleteTransformCorrector(ir, IRV7NOPT_TRANSFORM_CREATE, exp_ProcessCreatedOper);
    irv7nopt_DeleteTransformCorrector(ir, IRV7NOPT_TRANSFORM_DELETE, exp_ProcessRemovedOper);
    if (pd.phase_num == EXP_PHASE_FINAL || pd.phase_num == EXP_PHASE_MIDDLE ||
        pd.phase_num == EXP_PHASE_OPER) {
        // The list stays registered while it is walked, so removals by the nested expansions
        // blank its later entries; a nested frame uses the next list of the stack.
        irv7nopt_SetTransformCorrector(ir, IRV7NOPT_TRANSFORM_DELETE, exp_ProcessRemovedOper);
        for (size_t i = 0; i < exp_SubstOpersStack[exp_FrameDepth - 1].size(); i++) {
            irv7n_Oper_r* op = exp_SubstOpersStack[exp_FrameDepth - 1][i];
            if (op == nullptr || (!remove && op == macro)) continue;
            exp_ExpandSparcMacroOper(op, pd);
        }
        irv7nopt_DeleteTransformCorrector(ir, IRV7NOPT_TRANSFORM_DELETE, exp_ProcessRemovedOper);
    }
    exp_SubstOpersStack[exp_FrameDepth - 1].clear();
    exp_FrameDepth--;
}

void exp_InheriteOperAttrAfterExpand(irv7n_Oper_r* old_op, irv7n_Oper_r* new_op)
{
    void* ir = irv7n_GetEntryIR(old_op);
    void* proc = irv7n_GetIRRec(ir)->proc;
    // A new operation lies on the paths of the one it replaces.
    if (proc != nullptr && wuq_GetProcState(proc, (wuq_ProcStateType_t)17)) pca_InheriteOperPPGIndexList(old_op, new_op);
    // VYQ_PENDING("lda_InheritOperLDAInfo"), VYQ_PENDING("lpo_CorrectRsaInfo"): optional, no
    // loop dependence or run-time disambiguation data is kept for the accesses made here.
    new_op->operFlags |= old_op->operFlags & 1u;
}

void exp_MoveUses(irv7n_Oper_r* from, irv7n_Oper_r* to, exp_PhaseData_t pd)
{
    irv7nopt_MoveOperDFSuccs(from, to);
    if (!pd.is_dug) return;
    std::vector<void*> edges;
    for (void* e = graph_GetNodeFirstEdgeInSpace(from, GRAPH_DIR_SUCC, 2); e != nullptr;
         e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC))
        edges.push_back(e);
    for (void* e : edges)
        graph_ChangeEdgeNode(e, GRAPH_DIR_PRED, to);
}

irv7n_Oper_r* exp_NewOper(unsigned name, const irv7n_Operand_r* args, irv7n_Oper_r* const* defs,
                          int nargs, const irv7n_Operand_r* res)
{
    VYQ_CHECK(exp_GlobPrevOper != nullptr, "expansion without its place");
    if (name == IRV7N_OP_GETFMT || name == IRV7N_OP_JOINFMT) {
        VYQ_CHECK(nargs == (name == IRV7N_OP_GETFMT ? 1 : 2) && res != nullptr, "format read of other shape");
        irv7n_Oper_r* g = irv7nopt_MakeOperFmtArgs(name, args, defs, nargs, res, exp_GlobPrevOper);
        exp_GlobPrevOper = g;
        return g;
    }
    void* ir = irv7n_GetEntryIR(exp_GlobPrevOper);
    irv7n_Oper_r* after = exp_GlobPrevOper;
    irv7n_Oper_r* next = after->next;
    irv7n_Operand_r local[5];
    for (int i = 0; i < nargs; i++) {
        local[i] = args[i];
        local[i].cachedObj = -1;
        local[i].descr &= ~(1u << 31);
    }
    irv7n_Operand_r r;
    if (res != nullptr) {
        r = *res;
        r.cachedObj = -1;
    }
    irv7n_Oper_r* op;
    if (res != nullptr && !mdes_GetOperNameOperandsDescr(name)->hasResult) {
        // A macro operation (a half of a split one) has no row that would keep its result: it is
        // made as the translation makes macro operations.
        op = irv7n_NewOperInternal(ir, name, local, nargs, nullptr, &r, 1, after);
        irv7nopt_InitOperOptFields(op, after);
        irv7nopt_CorrectOperandNumUseAfterOperCreate(op);
        irv7nopt_ActivateTransformCorrectors(ir, IRV7NOPT_TRANSFORM_CREATE, op, nullptr);
    } else {
        op = irv7nopt_NewOper(ir, name, local, nargs, nullptr, res != nullptr ? &r : nullptr, res != nullptr ? 1 : 0,
                              after);
    }
    if (op->next != next) irv7nopt_LinkOpers(op, next);
    // Outside a frame nothing records the new operation: the caller's place moves on here.
    exp_GlobPrevOper = op;
    for (int i = 0; defs != nullptr && i < nargs; i++) {
        if (defs[i] != nullptr) irv7nopt_MakeDepDF(defs[i], op, i + 1);
    }
    return op;
}

irv7n_Operand_r exp_MakeConstArg(uint64_t value, unsigned format)
{
    irv7n_Operand_r a;
    irv7n_InitStrOperand(&a);
    irv7nopt_InitOperandByConst(&a, const_MakeIntConst(format == 8 ? 64 : 32, value), format);
    return a;
}

irv7n_Operand_r exp_RegInFormat(const irv7n_Operand_r* a, unsigned format)
{
    irv7n_Operand_r r = *a;
    r.next = nullptr;
    r.cachedObj = -1;
    r.descr &= ~(1u << 31);
    irv7n_SetOperandFormat(&r, format);
    return r;
}

irv7n_Operand_r exp_NewVReg(void* ir, unsigned format)
{
    irv7n_Operand_r a;
    irv7nopt_InitNewVirtRegArg(ir, &a, format, 0);
    return a;
}

irv7n_Operand_r exp_ZeroReg(void* ir, unsigned format)
{
    irv7n_Operand_r* t = irv7nopt_MakeZeroRegArg(ir, format);
    irv7n_Operand_r a = *t;
    irv7nopt_DeleteTempOperand(t);
    a.next = nullptr;
    return a;
}

unsigned exp_GetOperHalfOperName(const irv7n_Oper_r* op)
{
    switch (irv7n_GetOperName(op)) {
    case IRV7N_OP_MOVd: return IRV7N_OP_MOVs;
    case IRV7N_OP_FMOVd: return IRV7N_OP_FMOVs;
    case IRV7N_OP_FABSd: return IRV7N_OP_FABSs;
    case IRV7N_OP_FNEGd: return IRV7N_OP_FNEGs;
    default: return IRV7N_OP_NULL_OP;
    }
}

irv7n_Operand_r exp_RegHalf(const irv7n_Operand_r* a, unsigned format, bool high)
{
    irv7n_Operand_r h = exp_RegInFormat(a, format / 2);
    irv7n_Reg_r reg = irv7n_GetOperandReg(a);
    h.value.reg.regNum =
        (int32_t)(uint32_t)(high ? irv7n_GetRegHighPart(reg, format) : irv7n_GetRegLowPart(reg, format));
    return h;
}

int exp_ExpandMovq(irv7n_Oper_r* op, exp_PhaseData_t pd)
{
    irv7n_Operand_r* s = op->argsList;
    irv7n_Operand_r* res = op->resultsList;
    VYQ_CHECK(s != nullptr && res != nullptr && !irv7n_IsOperandConst(s), "128-bit move of other shape");
    void* ir = pd.ir != nullptr ? pd.ir : irv7n_GetEntryIR(op);
    irv7n_Oper_r* ds = (s->descr >> 31) ? irv7nopt_GetEdgeDefOper(s) : nullptr;
    irv7n_Oper_r* g[2];
    irv7n_Operand_r t[2];
    for (int h = 0; h < 2; h++) {
        irv7n_Operand_r half = exp_RegHalf(s, 16, h == 1);
        t[h] = exp_NewVReg(ir, 8);
        g[h] = exp_NewOper(IRV7N_OP_GETFMT, &half, &ds, 1, &t[h]);
        exp_InheriteOperAttrAfterExpand(op, g[h]);
    }
    irv7n_Oper_r* w[2];
    irv7n_Operand_r out[2];
    for (int h = 0; h < 2; h++) {
        out[h] = exp_RegHalf(res, 16, h == 1);
        irv7n_Operand_r args[2] = {t[h], exp_MakeConstArg(0, 8)};
        irv7n_Oper_r* defs[2] = {g[h], nullptr};
        w[h] = exp_NewOper(IRV7N_OP_ADDd, args, defs, 2, &out[h]);
        exp_InheriteOperAttrAfterExpand(op, w[h]);
    }
    irv7n_Operand_r r = exp_RegInFormat(res, 16);
    irv7n_Oper_r* j = exp_NewOper(IRV7N_OP_JOINFMT, out, w, 2, &r);
    exp_InheriteOperAttrAfterExpand(op, j);
    exp_MoveUses(op, j, pd);
    return 1;
}

int exp_ExpandLitMovq(irv7n_Oper_r* op, exp_PhaseData_t pd)
{
    VYQ_CHECK(!scr_GetBoolOptionWithDefault("find_lit_movq", 0), "128-bit literal move met");
    irv7n_Operand_r* s = op->argsList;
    irv7n_Operand_r* res = op->resultsList;
    VYQ_CHECK(s != nullptr && res != nullptr && irv7n_GetOperandType(s) == IRV7N_OPND_CONST,
              "128-bit literal move of other shape");
    const void* c = s->value.constant;
    uint64_t half[2] = {const_GetBinaryHi32(c) << 32 | const_GetBinaryLow32(c),
                        const_GetBinaryHiHi32(c) << 32 | const_GetBinaryHiLow32(c)};
    // The halves and their join follow the move, which the caller removes.
    irv7n_Oper_r* saved = exp_GlobPrevOper;
    exp_GlobPrevOper = op;
    irv7n_Oper_r* w[2];
    irv7n_Operand_r out[2];
    for (int h = 0; h < 2; h++) {
        out[h] = exp_RegHalf(res, 16, h == 1);
        irv7n_Operand_r k = exp_MakeConstArg(half[h], 8);
        w[h] = exp_NewOper(IRV7N_OP_MOVd, &k, nullptr, 1, &out[h]);
        exp_InheriteOperAttrAfterExpand(op, w[h]);
    }
    irv7n_Operand_r r = exp_RegInFormat(res, 16);
    irv7n_Oper_r* j = exp_NewOper(IRV7N_OP_JOINFMT, out, w, 2, &r);
    exp_InheriteOperAttrAfterExpand(op, j);
    exp_MoveUses(op, j, pd);
    exp_GlobPrevOper = saved;
    return 1;
}
