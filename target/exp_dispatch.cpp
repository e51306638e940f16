// The SPARC macro-operation dispatch: which expansion replaces an operation in which phase, the
// walk over a node's operations, the drivers of a procedure and queries about operations.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "target/exp_dispatch.h"

#include <vector>

#include "cfg/cfg_build.h"
#include "cfg/cfg_dom.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_order.h"
#include "dataflow/dfo_pending35.h"
#include "irv7n/irv7n_branchcond.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7nopt_attrs.h"
#include "irv7n/irv7nopt_blocks.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/irv7nopt_utils.h"
#include "support/arith/const.h"
#include "support/graph.h"
#include "support/ice.h"
#include "support/list.h"
#include "support/pending.h"
#include "support/scr.h"
#include "target/cgv7nopt_phases.h"
#include "target/exp_arith.h"
#include "target/exp_compare.h"
#include "target/exp_constmov.h"
#include "target/exp_quad.h"
#include "target/exp_regfile.h"
#include "target/mdes.h"
#include "target/mdes_opers.h"
#include "wuq/wuq_module.h"

#define N(x) IRV7N_OP_##x

// Every use of the operation, data-flow ones first, must be an operation named a, b or c.
static bool exp_IsOperHasOnlySuccs(irv7n_Oper_r* op, unsigned a, unsigned b, unsigned c)
{
    int uses = 0;
    for (int space = 1; space <= 2; space++) {
        if (graph_GetNodeSpacesNumber(op) <= space) break;
        for (void* e = graph_GetNodeFirstEdgeInSpace(op, GRAPH_DIR_SUCC, space); e != nullptr;
             e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC)) {
            void* user = space == 1 ? (void*)irv7nopt_GetEdgeUseOper((irv7n_Operand_r*)e)
                                    : graph_GetEdgeNode(e, GRAPH_DIR_SUCC);
            if (graph_GetNodeGraph(user) != graph_GetNodeGraph(op)) return false;
            unsigned n = irv7n_GetOperName(user);
            if (n != a && n != b && n != c) return false;
            uses++;
        }
    }
    return uses > 0;
}

bool exp_IsOperHasOnlyFGETISuccs(irv7n_Oper_r* op)
{
    return exp_IsOperHasOnlySuccs(op, N(FGETIs), N(FGETId), N(FGETIq));
}

bool exp_IsOperHasOnlyISETFSuccs(irv7n_Oper_r* op)
{
    return exp_IsOperHasOnlySuccs(op, N(ISETFs), N(ISETFd), N(ISETFq));
}

bool exp_IsOperWillBeFinalExpanded(const irv7n_Oper_r* op)
{
    unsigned n = irv7n_GetOperName(op);
#ifdef VYQ_FRIMO32
    if (n == N(UMULX) || n == N(ADDd) || n == N(SUBd)) return true;
    if (n >= N(SDIVs) && n <= N(SDIVX)) return true;
    if (n == N(SETHI)) {
        irv7n_Operand_r* a = op->argsList;
        return (a != nullptr && irv7n_IsOperandConst(a)) || !mdes_IsOperSupported(N(SETHI));
    }
    return false;
#else
    return n == N(UMULX) || n == N(SDIVs);
#endif
}

// The condition of a branch comes from the compare that defines its predicate.
static void exp_ExpandBranchOper(irv7n_Oper_r* op)
{
    int pos = irv7n_GetOperPredctPos(op);
    irv7n_Operand_r* a = pos >= 1 && pos <= irv7n_GetOperNumArgs(op) ? irv7n_GetOperArg(op, pos) : nullptr;
    if (a == nullptr) {
        irv7n_AssignConditionToBranch(op, nullptr);
        return;
    }
    // Without a data-flow edge the compare is reached through the def-use graph: the argument's
    // definition, or behind a phi node the nearest compare defining the predicate (a branch's
    // def-use edges carry its predicate alone). All of them have one condition, the expansions
    // see to that; a branch without one would be decided by nothing.
    irv7n_Oper_r* cmp = irv7nopt_GetOperBranchPredctReperOper(op, nullptr);
    VYQ_CHECK(cmp != nullptr, "branch condition without its compare");
    irv7n_AssignConditionToBranch(op, cmp);
}

#ifdef VYQ_FRIMO32
// frimo's own expansions of 64-bit operations on register pairs; -1 when the name is not one.
static int exp_ExpandFinalV8(irv7n_Oper_r* op, exp_PhaseData_t pd)
{
    unsigned n = irv7n_GetOperName(op);
    switch (n) {
    case N(ADDd):
    case N(SUBd):
        if (pd.is_opt) return 0;
        VYQ_PENDING("exp_ExpandAddSubD");
        return 1;
    case N(MULd): VYQ_PENDING("exp_ExpandMULD"); return 1;
    case N(SMULX): VYQ_ICE("64-bit product in the 32-bit build");
    case N(UMULHs):
    case N(SMULHs): VYQ_PENDING("exp_ExpandMulh"); return 0;
    case N(ANDd):
    case N(ORd): VYQ_PENDING("exp_ExpandANDORdBySparcMdes"); return 1;
    case N(SHLd):
    case N(SHRd):
    case N(SARd): {
        irv7n_Operand_r* count = irv7n_GetOperArg(op, 2);
        if (count == nullptr || !irv7n_IsOperandConst(count)) return 0;
        VYQ_PENDING("exp_ExpandSparcV8ShiftsConst");
        return 0;
    }
    case N(GETFd): VYQ_PENDING("exp_ExpandSparcV8GETFD"); return 0;
    case N(INSFIELDd): VYQ_PENDING("exp_ExpandV8InsfieldD"); return 1;
    case N(MOVd):
        if (scr_GetBoolOptionWithDefault("sparc_performance", 0)) return -1;
        VYQ_PENDING("exp_ExpandSparcV8SimpleMacroOpers");
        return 1;
    case N(LDGDD):
    case N(STGDD):
        if (!mdes_sparc_IsNoIntegerLddStd()) return 0;
        VYQ_PENDING("exp_ExpandSparcV8LDDSTD");
        return 1;
    default: return -1;
    }
}
#endif

static int exp_ExpandFinal(irv7n_Oper_r* op, exp_PhaseData_t pd)
{
    unsigned n = irv7n_GetOperName(op);
#ifdef VYQ_FRIMO32
    int v8 = exp_ExpandFinalV8(op, pd);
    if (v8 >= 0) return v8;
#endif
    switch (n) {
    case N(SXT): return exp_ExpandSXT(op, pd);
    case N(MERGEs):
    case N(MERGEd):
    case N(MERGEq):
        return exp_ExpandSparcMerge(op, pd);
    case N(SDIVs):
    case N(UDIVs):
#ifdef VYQ_FRIMO32
        VYQ_PENDING("exp_ExpandSparcV8DivS");
#endif
        exp_ExpandV9DivS(op, pd);
        return 1;
    case N(SMODs):
    case N(SMODd):
    case N(SMODX):
    case N(UMODs):
    case N(UMODd):
    case N(UMODX): exp_ExpandModOper(op, pd); return 1;
    case N(GETFs):
    case N(GETFd): return exp_ExpandGETFBySparcMDes(op, pd);
    case N(INSFIELDs):
    case N(INSFIELDd): exp_ExpandInsfield(op, pd); return 1;
    case N(FGETIs):
    case N(FGETId):
    case N(FGETIq):
        if (!pd.is_opt && exp_IsOperHasOnlyISETFSuccs(op) && exp_OptimizeFGETIISETF(op, pd)) return 1;
        return exp_ExpandFGETIBySparcMDes(op, pd);
    case N(ISETFs):
    case N(ISETFd):
    case N(ISETFq):
        if (!pd.is_opt && exp_IsOperHasOnlyFGETISuccs(op) && exp_OptimizeFGETIISETF(op, pd)) return 1;
        return exp_ExpandISETFBySparcMDes(op, pd);
    case N(MOVs): return exp_ExpandMovS(op, pd);
    case N(MOVd): {
        irv7n_Operand_r* a = op->argsList;
        if (a == nullptr || !irv7n_IsOperandConst(a)) return 0;
        unsigned t = irv7n_GetOperandType(a);
        if (t == IRV7N_OPND_LIT_ADDR) return exp_ExpandV9AddrLitMovD(op, pd);
        VYQ_CHECK(t == IRV7N_OPND_CONST, "64-bit move of a literal part");
        return exp_ExpandV9ConstMovD(op, pd);
    }
    case N(FMOVs):
    case N(FMOVd): {
        irv7n_Operand_r* a = op->argsList;
        bool lit = a != nullptr && irv7n_GetOperandType(a) == IRV7N_OPND_CONST &&
                   const_GetType(a->value.constant) == const_TYPE_INT;
        if (!lit || !scr_GetBoolOptionWithDefault("reduce_got_overhead", 0)) return exp_ExpandFMOVBySparcMdes(op, pd);
        if (pd.is_collect_fconsts) {
            ((exp_FConstList_t*)(irv7n_GetOperandFormat(a) == 4 ? pd.fconsts32 : pd.fconsts64))->push_back(op);
            return 0;
        }
        // One the final expansion hands back, in a node its entry does not dominate, is loaded on
        // its own like a single operation's, so none survives; the middle expansion leaves it.
        return pd.phase_num == EXP_PHASE_MIDDLE ? 0 : exp_ExpandFMOVBySparcMdes(op, pd);
    }
    case N(BRANCH): {
        exp_ExpandBranchOper(op);
        irv7n_Operand_r* a = op->argsList;
        if (a == nullptr || !irv7n_IsOperandConst(a)) return 0;
        irv7nopt_ChangeOperandToConst(op, a, a->value.constant);
        return 1;
    }
    case N(JOINFMT):
        // Only sorin and sorin+ have the direct merge of floating halves.
        return (mdes_sparc_CompileMode.mode & ~0x60u) == 0 ? exp_ExpandJoinFmt(op, pd) : 0;
    case N(BSWAP16):
    case N(BSWAP32):
    case N(BSWAP64): return exp_ExpandV9BSWAP(op, pd);
    case N(MAKE_GOTs):
    case N(MAKE_GOTd):
    case N(MAKE_GOTq): VYQ_ICE("global offset table made by a macro");
    default:
        if ((irv7nopt_IsOperResTruePredct(op) || irv7nopt_IsOperResFalsePredct(op)) &&
            !mdes_IsOperSupported(n))
            return exp_ExpandConstPredctByMDes(op, pd);
        return 0;
    }
}

static int exp_ExpandMiddle(irv7n_Oper_r* op, exp_PhaseData_t pd)
{
    (void)pd;
    unsigned n = irv7n_GetOperName(op);
    switch (n) {
    case N(MERGEs):
    case N(MERGEd):
        if (exp_ExpandSparcMergeSameConst(op, pd)) return 1;
#ifdef VYQ_FRIMO32
        VYQ_PENDING("exp_ExpandSparcV8MergeWithBinaryArgs");
#endif
        // The conditional-move forms wait for the final expansion.
        return 0;
#ifdef VYQ_FRIMO32
    case N(GETFd): VYQ_PENDING("exp_ExpandSparcV8GETFD"); return 0;
#else
    case N(GETFd):
#endif
    case N(GETFs): return exp_ExpandGETFBySparcMDes(op, pd);
#ifdef VYQ_FRIMO32
    case N(SHLd):
    case N(SHRd):
    case N(SARd): {
        irv7n_Operand_r* count = irv7n_GetOperArg(op, 2);
        if (count != nullptr && !irv7n_IsOperandConst(count)) VYQ_PENDING("exp_ExpandSparcV8Shifts");
        return 0;
    }
#endif
    case N(CMPBd):
    case N(CMPEd):
    case N(CMPBEd):
    case N(CMPLd):
    case N(CMPLEd):
        return mdes_IsOperSupported(n) ? 0 : exp_ExpandSparcCMPd(op, pd);
    default: return 0;
    }
}

int exp_ExpandSparcMacroOper(irv7n_Oper_r* op, exp_PhaseData_t pd)
{
    unsigned n = irv7n_GetOperName(op);
    // Move coalescing (exp_ProcessMovOper) needs the dependence graph to order the rewritten
    // definition; without one, which is all the compiler builds yet, every move stays.
    exp_BeforeExpand(op, pd);
    int res = 0;
    // VYQ_PENDING("exp_ProcessGetFmtOper"): optional, format reads stay for the removal of
    // multi-format operations.
    if (pd.phase_num == EXP_PHASE_FINAL || pd.phase_num == EXP_PHASE_OPER) res = exp_ExpandFinal(op, pd);
    else if (pd.phase_num == EXP_PHASE_MIDDLE) res = exp_ExpandMiddle(op, pd);
    // A branch is rewritten in place, never removed.
    exp_AfterExpand(op, pd, n == N(BRANCH) ? 0 : res);
    return res;
}

void exp_ExpandOperChainSparcMacroOpers(irv7n_Oper_r* first, irv7n_Oper_r* stop, exp_PhaseData_t pd)
{
    // The walk's successor follows removals (exp_ProcessRemovedOper), so nothing is rescanned and
    // what an expansion places in front of its successor has been expanded by its frame already.
    irv7n_Oper_r* saved = exp_Next2Process;
    for (irv7n_Oper_r* op = first; op != nullptr && op != stop; op = exp_Next2Process) {
        exp_Next2Process = op->next;
        exp_ExpandSparcMacroOper(op, pd);
    }
    exp_Next2Process = saved;
}

int exp_ExpandNodeSparcMacroOpers(void* node, exp_PhaseData_t pd)
{
    exp_ResetNodeStackSlots();
    irv7n_Oper_r* first = (irv7n_Oper_r*)cfg_GetNodeFirstOper(node);
    irv7n_Oper_r* last = (irv7n_Oper_r*)cfg_GetNodeLastOper(node);
    if (first == nullptr) return 1;
    exp_ExpandOperChainSparcMacroOpers(first, last != nullptr ? last->next : nullptr, pd);
    return 1;
}

static void exp_WalkNodes(void* graph, exp_PhaseData_t pd, bool final)
{
    cfg_EnableRPONumbering(graph, GRAPH_DIR_SUCC, 0);
    list_Unit_r* rpo = cfg_MakeGraphNodesRPOList(graph);
    std::vector<void*> aside;
    for (list_Unit_r* u = rpo; u != nullptr; u = u->next) {
        void* node = list_GetRef(u);
        // The mark that keeps the extended peephole optimiser out of a node also puts it last.
        if (final && cfg_GetNodeFlag(node, 1u << 13)) {
            aside.push_back(node);
            continue;
        }
        exp_ExpandNodeSparcMacroOpers(node, pd);
        if (final) dfo_ElimRedundantConstMovesForNode(node);
    }
    list_DeleteDir(rpo, (list_Dir_t)0);
    for (size_t i = aside.size(); i-- > 0;) {
        exp_ExpandNodeSparcMacroOpers(aside[i], pd);
        dfo_ElimRedundantConstMovesForNode(aside[i]);
    }
}

// The node the start leads to first, leaving temporary edges aside; null when there is none.
static void* exp_GetEntryNode(void* graph)
{
    for (void* e = cfg_GetNodeFirstSucc(cfg_GetGraphStart(graph)); e != nullptr; e = cfg_GetNextSucc(e))
        if (cfg_GetEdgeType(e) != CFG_EDGE_TMP) return cfg_GetEdgeTarget(e);
    return nullptr;
}

// The collected floating-constant moves whose nodes the entry dominates read arrays of constants
// addressed in the entry; every other one is loaded on its own.
static void exp_PlaceCollectedFConsts(void* graph, exp_PhaseData_t pd)
{
    exp_FConstList_t* lists[2] = {(exp_FConstList_t*)pd.fconsts32, (exp_FConstList_t*)pd.fconsts64};
    if (!pd.is_collect_fconsts || lists[0] == nullptr || (lists[0]->empty() && lists[1]->empty())) return;
    bool hadDom = cfg_GetGraphState(graph, CFG_GRAPH_STATE_DOM) != 0;
    if (!hadDom) cfa_DominFast(graph);
    exp_PhaseData_t local = pd;
    local.is_collect_fconsts = 0;
    void* entry = exp_GetEntryNode(graph);
    for (exp_FConstList_t* l : lists) {
        size_t kept = 0;
        for (irv7n_Oper_r* op : *l) {
            void* node = cfg_GetIRV7NOperCFGRef(irv7nopt_GetBlockBeg(op));
            if (entry != nullptr && cfg_IsDom(entry, node, CFG_TREE_DOM)) (*l)[kept++] = op;
            else exp_ExpandSparcMacroOper(op, local);
        }
        l->resize(kept);
    }
    if (!lists[0]->empty() || !lists[1]->empty())
        exp_OptimizeFloatConstsUsage(local, (irv7n_Oper_r*)cfg_GetNodeFirstOper(entry));
    if (!hadDom) cfg_ClearTree(graph, CFG_TREE_DOM);
}

void exp_ExpandMacroOpers(void* graph, unsigned is_opt)
{
    exp_PhaseData_t pd = exp_PreparePhase(EXP_PHASE_FINAL, is_opt, 0, graph, nullptr);
    exp_ExpandSparcV8QuadroOpers(graph, pd);
    exp_WalkNodes(graph, pd, true);
    exp_PlaceCollectedFConsts(graph, pd);
    exp_DonePhase(pd);
    if (pd.proc != nullptr) state_SetStateValue(wuq_AsProc(pd.proc)->states, 38, 1);
}

void exp_ExpandMacroOpersMiddle(void* graph, unsigned is_opt_line)
{
    exp_PhaseData_t pd = exp_PreparePhase(EXP_PHASE_MIDDLE, 0, is_opt_line, graph, nullptr);
    pd.is_collect_fconsts = 1;
    // Only frimo's 64-bit compares add nodes here, and each of their edits keeps the trees itself
    // (a split, nodes put on edges, an edge beside one already there).
    exp_WalkNodes(graph, pd, false);
    exp_DonePhase(pd);
}

int exp_ExpandOper(irv7n_Oper_r* op)
{
    void* ir = irv7n_GetEntryIR(op);
    void* proc = irv7n_GetIRRec(ir)->proc;
    void* graph = proc != nullptr ? wuq_AsProc(proc)->cfg : nullptr;
    exp_PhaseData_t pd = exp_PreparePhase(EXP_PHASE_OPER, 0, 1, graph, ir);
    pd.is_collect_fconsts = 0;
    int res = exp_ExpandSparcMacroOper(op, pd);
    exp_DonePhase(pd);
    return res;
}
