// The two forms an irv7n edge leaves its node in, a fall-through from the block's END or an
// explicit control operation: queries on the form and retargeting of the branches.
#define VYQ_FRIMO32_PER_BUILD // irv7n operation names are this build's
#include "cfg/cfg_branchv7n.h"

#include "cfg/cfg_build.h"
#include "cfg/cfg_corrector.h"
#include "cfg/cfg_delete.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_operquery.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7n_opername.h"
#include "dataflow/predicates/pca_ppgindex.h"
#include "dataflow/predicates/pca_query.h"
#include "irv7n/irv7nopt_spaces.h"
#include "irv7n/irv7nopt_utils.h"
#include "irv7n/metair_predicates.h"
#include "support/pending.h"
#include "target/cgv7nopt_pending19.h"
#include "support/graph_utils.h"
#include "support/ice.h"
#include "wuq/wuq_module.h"

static inline bool InRange(unsigned n, irv7n_OperName_t lo, irv7n_OperName_t hi)
{
    return n >= lo && n <= hi;
}

static bool IsOperInvoke(const void* op)
{
    return op != nullptr && InRange(irv7n_GetOperName((const irv7n_Oper_r*)op), IRV7N_OP_INVOKE, IRV7N_OP_IINVOKEDq);
}

static bool IsOperBranch(const void* op)
{
    return op != nullptr && InRange(irv7n_GetOperName((const irv7n_Oper_r*)op), IRV7N_OP_BRANCH, IRV7N_OP_RBRANCH);
}

// Only plain, conditional and hyper edges are taken by a branch that names its target block.
static bool IsEdgeKindMovable(const void* edge)
{
    cfg_EdgeType_t k = cfg_GetEdgeType(edge);
    return k == CFG_EDGE_SIMPLE || k == CFG_EDGE_IF || k == CFG_EDGE_HYPER;
}

// The first successor edge from e on that is not temporary.
static void* SkipTmp(void* e)
{
    while (e != nullptr && cfg_GetEdgeType(e) == CFG_EDGE_TMP)
        e = cfg_GetNextSucc(e);
    return e;
}

bool cfg_IsEdgeSourceIRV7NFall(const void* edge)
{
    const void* op = cfg_GetEdgeOper(edge);
    return op != nullptr && irv7n_GetOperName((const irv7n_Oper_r*)op) == IRV7N_OP_END;
}

bool cfg_IsNodeIRV7NFall(const void* node)
{
    void* e = cfg_GetNodeFirstSucc(node);
    if (e != nullptr && cfg_GetEdgeType(e) == CFG_EDGE_TMP) e = cfg_GetNextSucc(e);
    return e != nullptr && cfg_IsEdgeSourceIRV7NFall(e);
}

bool cfg_IsIRV7NEdgeConvertible(const void* edge)
{
    return cfg_GetEdgeType(edge) == CFG_EDGE_SWITCH || !IsOperInvoke(cfg_GetEdgeOper(edge));
}

void* cfg_ParseIRV7nIfNode(void* node, void** fall)
{
    if (fall != nullptr) *fall = cfg_GetIRV7NOperCFGRef(cfg_GetNodeLastOper(node));
    void* e = SkipTmp(cfg_GetNodeFirstSucc(node));
    if (e == nullptr) return nullptr;
    void* op = cfg_GetEdgeOper(e);
    if (IsOperInvoke(op) || IsOperBranch(op)) return e;
    return SkipTmp(cfg_GetNextSucc(e));
}

// The branch names the block by its start operation's identifying number.
static void RetargetBranch(void* edge, void* node)
{
    void* op = cfg_GetEdgeOper(edge);
    if (!IsEdgeKindMovable(edge) || !IsOperBranch(op)) return;
    void* ir = cfg_GetGraphRec(cfg_GetNodeGraph(node))->ir_data;
    irv7nopt_SetOperBranchLabel(ir, (irv7n_Oper_r*)op, ((irv7n_Oper_r*)cfg_GetNodeFirstOper(node))->identNum);
}

void* cfg_ChangeEdgeIRV7NSourceSucc(void* edge, void* node, const char*)
{
    RetargetBranch(edge, node);
    return edge;
}

void cfg_ChangeIRV7NEdgeListSucc(list_Unit_r* list, void* node, int move, const char*)
{
    if (list == nullptr) return;
    for (list_Unit_r* u = list_First(list); u != nullptr; u = u->next) {
        void* e = list_GetRef(u);
        if (move) graph_ChangeEdgeNode(e, GRAPH_DIR_SUCC, node);
        RetargetBranch(e, node);
    }
    list_DeleteDir(list, 0);
}

static bool HasDeps(irv7n_Oper_r* op)
{
    return irv7nopt_GetOperFirstCFSucc(op) != nullptr || irv7nopt_GetOperFirstCFPred(op) != nullptr;
}

void cfg_DeleteBranchWithCTPOpers(void* oper, void* cursor)
{
    irv7n_Oper_r* op = (irv7n_Oper_r*)oper;
    void* node = op->block;
    void* graph = node != nullptr ? cfg_GetNodeGraph(node) : nullptr;
    // The dependence graph hands the operation's dependences on before they go with it.
    if (HasDeps(op)) cfg_ActivateTransformCorrectors(graph, CFG_TRANSFORM_DELETE_OPER_DEPS, op, nullptr);
    if (node != nullptr && HasDeps((irv7n_Oper_r*)cfg_GetNodeFirstOper(node)))
        cfg_ActivateTransformCorrectors(graph, CFG_TRANSFORM_DELETE_OPER_DG, op, nullptr);
    if (cgv7nopt_IsFinalSched()) {
        (void)cursor;
        VYQ_PENDING("cgv7nopt_RemoveOperRefFromSchedESB");
    }
    cfg_ActivateTransformCorrectors(graph, CFG_TRANSFORM_DELETE_OPER, op, nullptr);
    metair_RmOper(op);
}

void cfg_DeleteEdgeIRV7NSource(void* edge)
{
    cfg_EdgeType_t k = cfg_GetEdgeType(edge);
    void* op = cfg_GetEdgeOper(edge);
    if ((k != CFG_EDGE_SIMPLE && k != CFG_EDGE_IF) || !IsOperBranch(op)) return;
    // The edge outlives its branch for a while (its deletion correctors still see it), so it
    // must not keep pointing at the freed operation.
    cfg_SetEdgeOper(edge, nullptr);
    cfg_DeleteBranchWithCTPOpers(op);
}

// Operations carry predicate-path index lists.
#define PROC_STATE_PPG_INDEX 17

static void MakeFallEdge(void* edge, irv7n_Oper_r* end)
{
    cfg_SetEdgeOper(edge, end);
    cfg_SetIRV7NOperCFGRef(end, edge);
}

void* cfg_IRV7NReturn2Fall(void* node, const char*)
{
    void* edge = cfg_GetNodeFirstSucc(node);
    irv7n_Oper_r* end = (irv7n_Oper_r*)cfg_GetNodeLastOper(node);
    void* ret = cfg_GetEdgeOper(edge);
    cfg_SetEdgeOper(edge, nullptr);
    if (ret != nullptr && ret != end) cfg_DeleteBranchWithCTPOpers(ret);
    MakeFallEdge(edge, end);
    return node;
}

void* cfg_IRV7NIf2Fall(void* node, void* keep, int, const char*)
{
    void* fall = nullptr;
    void* taken = cfg_ParseIRV7nIfNode(node, &fall);
    VYQ_CHECK(taken != nullptr && fall != nullptr && (keep == taken || keep == fall),
              "irv7n two-way node without its edges");
    irv7n_Oper_r* end = (irv7n_Oper_r*)cfg_GetNodeLastOper(node);
    void* branch = cfg_GetEdgeOper(taken);
    void* proc = cfg_GetGraphProc(cfg_GetNodeGraph(node));
    pca_OperPpg_t index = pca_GetOperPPGIndex(branch);
    // VYQ_PENDING("metair_GetRmOperArgsTree"): optional, the guarding predicate's definition
    // stays for the dead-code phases to take whatever the remove-condition flag says.
    cfg_SetEdgeOper(taken, nullptr);
    cfg_DeleteBranchWithCTPOpers(branch);
    if (keep == fall) {
        cfg_DeleteEdge(taken, nullptr);
        cfg_SetEdgeProb(fall, cfg_IsEdgeAlwaysZero(fall) ? 0.0 : 1.0);
    } else {
        if (wuq_GetProcState(proc, PROC_STATE_PPG_INDEX)) pca_SetOperPPGIndex(end, index);
        cfg_SetEdgeOper(fall, nullptr);
        MakeFallEdge(taken, end);
        cfg_DeleteEdge(fall, nullptr);
    }
    cfg_SetEdgeType(keep, CFG_EDGE_SIMPLE);
    cfg_SetNodeType(node, CFG_NODE_SIMPLE);
    return node;
}

// 0 and 1 exchange; an always-taken pattern stays always taken.
static unsigned InvertPatn(unsigned p)
{
    return p == VUSKO_PREDCT_PATN_TRUE    ? (unsigned)VUSKO_PREDCT_PATN_FALSE
           : p == VUSKO_PREDCT_PATN_FALSE ? (unsigned)VUSKO_PREDCT_PATN_TRUE
                                          : (unsigned)VUSKO_PREDCT_PATN_ALWAYS;
}

void cfg_InterchangeIRV7NCond(void* node, const char*)
{
    void* fall = nullptr;
    void* taken = cfg_ParseIRV7nIfNode(node, &fall);
    VYQ_CHECK(taken != nullptr && fall != nullptr, "irv7n two-way node without its edges");
    irv7n_Oper_r* r = (irv7n_Oper_r*)cfg_GetEdgeOper(taken);
    irv7n_Oper_r* end = (irv7n_Oper_r*)cfg_GetNodeLastOper(node);
    cfg_SetEdgeOper(taken, end);
    cfg_SetIRV7NOperCFGRef(end, taken);
    cfg_SetEdgeOper(fall, r);
    cfg_SetIRV7NOperCFGRef(r, fall);
    int pos = irv7n_GetOperPredctPos(r);
    if (irv7n_Operand_r* p = pos != -1 ? irv7n_GetOperArg(r, pos) : nullptr)
        irv7n_SetOperandPredctPatn(p, InvertPatn(irv7n_GetOperandPredctPatn(p)));
    RetargetBranch(fall, cfg_GetEdgeTarget(fall));

    void* proc = cfg_GetGraphProc(cfg_GetNodeGraph(node));
    if (wuq_GetProcState(proc, PROC_STATE_PPG_INDEX)) {
        pca_OperPpg_t ri = pca_GetOperPPGIndex(r);
        pca_SetOperPPGIndex(r, pca_GetOperPPGIndex(end));
        pca_SetOperPPGIndex(end, ri);
        for (irv7n_Oper_r* x = (irv7n_Oper_r*)cfg_GetNodeFirstOper(node); x != nullptr && x != end; x = x->next)
            if (x != r && pca_IsDisjoint(x, r)) VYQ_PENDING("cfg_ConvNodeToHyperNode");
    }
    // Control dependences that ordered operations before the END now order them before the
    // branch, which ends the node's work on the branch's side.
    if (HasDeps((irv7n_Oper_r*)cfg_GetNodeFirstOper(node))) {
        for (void* e = irv7nopt_GetOperFirstCFPred(end); e != nullptr;) {
            void* next = irv7nopt_GetOperNextCFPred(e);
            if (graph_GetEdgeNode(e, GRAPH_DIR_PRED) != r) graph_ChangeEdgeNode(e, GRAPH_DIR_SUCC, r);
            e = next;
        }
    }
}

bool cfg_IsItPossToMoveEdgesList(list_Unit_r* list)
{
    for (list_Unit_r* u = list_First(list); u != nullptr; u = u->next)
        if (!IsEdgeKindMovable(list_GetRef(u))) return false;
    return true;
}
