// The irv7n edge forms a two-way or hyper node needs beyond a plain fall-through: explicit
// branches for both sides, a fall-through made a guarded or plain branch of a hyper node, and an
// exit of a hyper node made the fall-through again.
#define VYQ_FRIMO32_PER_BUILD // irv7n operation names are this build's
#include "cfg/cfg_fallv7n.h"

#include "cfg/cfg_branchv7n.h"
#include "cfg/cfg_build.h"
#include "cfg/cfg_corrector.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_operquery.h"
#include "cfg/cfg_region.h"
#include "dataflow/predicates/pca_ppgindex.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7nopt_blocks.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/irv7nopt_spaces.h"
#include "irv7n/metair_construct.h"
#include "support/arith/fpa.h"
#include "support/graph.h"
#include "support/ice.h"
#include "target/cda_edges.h"
#include "wuq/wuq_module.h"

// Operations carry predicate-path index lists; in predicated form they carry them as well.
#define PROC_STATE_PPG_INDEX 17
#define PROC_STATE_PREDICATED 36

static bool IsBranchName(unsigned n)
{
    return n >= IRV7N_OP_BRANCH && n <= IRV7N_OP_RBRANCH;
}

bool cfg_IsEdgeSourceIRV7NBranch(const void* edge)
{
    const void* op = cfg_GetEdgeOper(edge);
    return op != nullptr && IsBranchName(irv7n_GetOperName((const irv7n_Oper_r*)op));
}

static void* NodeProc(void* node)
{
    return cfg_GetGraphProc(cfg_GetNodeGraph(node));
}

// A block whose first operation has ordering dependences has a dependence graph to keep whole.
static bool HasDepGraph(void* node)
{
    irv7n_Oper_r* first = (irv7n_Oper_r*)cfg_GetNodeFirstOper(node);
    return irv7nopt_GetOperFirstCFSucc(first) != nullptr || irv7nopt_GetOperFirstCFPred(first) != nullptr;
}

// The branch's guarding predicate, or null when it has none.
static irv7n_Operand_r* PredctArg(const irv7n_Oper_r* op)
{
    int pos = irv7n_GetOperPredctPos(op);
    return pos != -1 ? irv7n_GetOperArg(op, pos) : nullptr;
}

// The predicate's definer, when the predicate is a data-flow edge that names it.
static irv7n_Oper_r* PredctDef(const irv7n_Operand_r* pred)
{
    return pred != nullptr && (pred->descr >> 31) != 0 ? irv7nopt_GetEdgeDefOper(pred) : nullptr;
}

// A new branch before the node's END to the edge's target, taking the edge from the END: the
// block keeps one operation per edge. The dependence graph's correctors hear of it unless the
// caller orders the branch itself (deps clear).
static irv7n_Oper_r* MakeEdgeBranch(void* node, void* edge, const irv7n_Operand_r* pred, bool invert, bool ppg,
                                    bool deps)
{
    irv7n_Oper_r* end = (irv7n_Oper_r*)cfg_GetNodeLastOper(node);
    irv7n_Oper_r* to = (irv7n_Oper_r*)cfg_GetNodeFirstOper(cfg_GetEdgeTarget(edge));
    irv7n_Oper_r* br = pred != nullptr && invert ? metair_MakeOperBranchByInvertPredctArg(pred, end, to)
                                                 : metair_MakeOperBranch(end, to, pred);
    br->block = node;
    br->srcSeq = end->srcSeq;
    if (ppg) pca_InheriteOperPPGIndexList(end, br);
    if (cfg_GetIRV7NOperCFGRef(end) == edge) cfg_SetIRV7NOperCFGRef(end, nullptr);
    cfg_SetEdgeOper(edge, br);
    cfg_SetIRV7NOperCFGRef(br, edge);
    // VYQ_PENDING("irv7n operation dominator numbers"): optional, irv7n operations carry no
    // dominator-tree number yet, so there is none to copy from the END.
    if (deps && HasDepGraph(node))
        cfg_ActivateTransformCorrectors(cfg_GetNodeGraph(node), CFG_TRANSFORM_MAKE_BRANCH_DG, br, end);
    return br;
}

bool cfg_IRV7NIf2ExplicitBranches(void* node)
{
    irv7n_Oper_r* end = (irv7n_Oper_r*)cfg_GetNodeLastOper(node);
    if (cfg_GetIRV7NOperCFGRef(end) == nullptr) return false;
    void* fall = nullptr;
    void* taken = cfg_ParseIRV7nIfNode(node, &fall);
    VYQ_CHECK(taken != nullptr && fall != nullptr, "irv7n two-way node without its edges");
    irv7n_Oper_r* old = (irv7n_Oper_r*)cfg_GetEdgeOper(taken);
    const irv7n_Operand_r* pred = PredctArg(old);
    void* proc = NodeProc(node);
    bool ppg = wuq_GetProcState(proc, PROC_STATE_PPG_INDEX) || wuq_GetProcState(proc, PROC_STATE_PREDICATED);
    irv7n_Oper_r* br = MakeEdgeBranch(node, fall, pred, true, ppg, false);
    if (irv7n_Oper_r* def = PredctDef(pred)) irv7nopt_MakeDFEdge(def, br, PredctArg(br));
    // The new branch leaves the block under the same conditions as the old one, so it takes the
    // old one's place in the block's order: after what preceded it and before the END.
    if (HasDepGraph(node)) {
        cda_CopyOperDepPreds(old, br);
        cda_MakeDepControl(br, end);
    }
    return true;
}

void* cfg_IRV7NIfNodeFall2Branch(void* node, void* branch_edge, void* edge, int move)
{
    cfg_ConvNodeToHyperNode(node);
    irv7n_Oper_r* given = (irv7n_Oper_r*)cfg_GetEdgeOper(branch_edge);
    VYQ_CHECK(given != nullptr, "hyper branch edge without a branch");
    const irv7n_Operand_r* pred = PredctArg(given);
    VYQ_CHECK(pred != nullptr, "hyper branch edge not guarded");
    irv7n_Operand_r opposite = *pred;
    irv7n_SetOperandPredctPatn(&opposite, irv7n_GetOperandPredctPatn(pred) == VUSKO_PREDCT_PATN_TRUE
                                              ? (unsigned)VUSKO_PREDCT_PATN_FALSE
                                              : (unsigned)VUSKO_PREDCT_PATN_TRUE);
    bool ppg = wuq_GetProcState(NodeProc(node), PROC_STATE_PPG_INDEX) != 0;
    irv7n_Oper_r* br = MakeEdgeBranch(node, edge, &opposite, false, ppg, false);
    if (irv7n_Oper_r* def = PredctDef(pred)) {
        irv7nopt_MakeDFEdge(def, br, PredctArg(br));
    } else if (void* d = irv7nopt_GetOperFirstCFPred(given)) {
        cda_CopyDep(d, cda_GetDepSource(d), br);
    }
    if (HasDepGraph(node))
        cfg_ActivateTransformCorrectors(cfg_GetNodeGraph(node), CFG_TRANSFORM_MAKE_BRANCH_DG, br,
                                        cfg_GetNodeLastOper(node));
    if (move) irv7nopt_MoveOper(br, given);
    return br;
}

void cfg_IRV7NHyperExit2Fall(void* edge)
{
    void* node = cfg_GetEdgeSource(edge);
    void* graph = cfg_GetNodeGraph(node);
    irv7n_Oper_r* end = (irv7n_Oper_r*)cfg_GetNodeLastOper(node);
    irv7n_Oper_r* br = (irv7n_Oper_r*)cfg_GetEdgeOper(edge);
    VYQ_CHECK(br != nullptr && br != end, "hyper exit without its branch");
    void* fall = cfg_GetIRV7NOperCFGRef(end);
    // Merged into a fall-through to another node, the exit would lose its target and hand its
    // counts to an edge they never went along: that fall-through gets a branch of its own first.
    if (fall != nullptr && cfg_GetEdgeTarget(fall) != cfg_GetEdgeTarget(edge)) {
        cfg_IRV7NHyperFall2Branch(node, fall);
        fall = nullptr;
    }
    if (wuq_GetProcState(NodeProc(node), PROC_STATE_PPG_INDEX)) {
        if (fall != nullptr)
            pca_InheriteOperPPGIndexList(br, end);
        else
            pca_SetOperPPGIndex(end, pca_GetOperPPGIndex(br));
    }
    cfg_SetEdgeOper(edge, nullptr);
    cfg_DeleteBranchWithCTPOpers(br);
    if (fall == nullptr) {
        cfg_SetEdgeOper(edge, end);
        cfg_SetIRV7NOperCFGRef(end, edge);
    } else {
        double c = cfg_GetEdgeCounter(edge);
        bool known = fpa_IsNotUnknown(c) != 0;
        if (known) {
            if (!cfg_IsEdgeDead(edge)) cfg_SetEdgeFlag(fall, CFG_EDGE_FLAG_DEAD, 0);
            // An unknown share on the remaining edge would turn the sum into a count off by one.
            double fc = cfg_GetEdgeCounter(fall);
            cfg_SetEdgeCounter(fall, fpa_IsNotUnknown(fc) ? fpa_Add(fc, c) : c);
            double p = cfg_GetEdgeProb(edge);
            double fp = cfg_GetEdgeProb(fall);
            if (fpa_IsNotUnknown(p)) cfg_SetEdgeProb(fall, fpa_IsNotUnknown(fp) ? fpa_Add(fp, p) : p);
        }
        cfg_ActivateTransformCorrectors(graph, CFG_TRANSFORM_MERGE_EDGES, known ? fall : nullptr, edge);
        cfg_ActivateTransformCorrectors(graph, CFG_TRANSFORM_DELETE_EDGE, edge, nullptr);
        graph_DeleteEdge(edge);
    }
    void* first = cfg_GetNodeFirstSucc(node);
    if (first != nullptr && cfg_GetNextSucc(first) == nullptr) {
        cfg_SetNodeType(node, CFG_NODE_SIMPLE);
        cfg_SetEdgeType(first, CFG_EDGE_SIMPLE);
    }
}

void* cfg_IRV7NHyperFall2Branch(void* node, void* edge)
{
    bool ppg = wuq_GetProcState(NodeProc(node), PROC_STATE_PPG_INDEX) != 0;
    return MakeEdgeBranch(node, edge, nullptr, false, ppg, true);
}

void cfg_SetNodeCompactNum(void* node)
{
    irv7n_Oper_r* last = (irv7n_Oper_r*)cfg_GetNodeLastOper(node);
    int n = 0;
    for (irv7n_Oper_r* x = (irv7n_Oper_r*)cfg_GetNodeFirstOper(node); x != nullptr; x = x->next) {
        graph_SetNodeNumber(x, GRAPH_NUM_COMPACT, n++);
        if (x == last) break;
    }
}
