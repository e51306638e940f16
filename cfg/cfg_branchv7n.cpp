// The two forms an irv7n edge leaves its node in, a fall-through from the block's END or an
// explicit control operation: queries on the form and retargeting of the branches.
#define VYQ_FRIMO32_PER_BUILD // irv7n operation names are this build's
#include "cfg/cfg_branchv7n.h"

#include "cfg/cfg_build.h"
#include "cfg/cfg_corrector.h"
#include "cfg/cfg_delete.h"
#include "cfg/cfg_edge.h"
#include "cfg/cfg_fallv7n.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_operquery.h"
#include "cfg/cfg_region.h"
#include "cfg/cfg_switchv7n.h"
#include "dataflow/dfa_dugedit.h"
#include "dataflow/predicates/pca_ppgindex.h"
#include "dataflow/predicates/pca_query.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/irv7nopt_spaces.h"
#include "irv7n/irv7nopt_utils.h"
#include "irv7n/metair_construct.h"
#include "irv7n/metair_objects.h"
#include "irv7n/metair_predicates.h"
#include "support/graph_utils.h"
#include "support/ice.h"
#include "support/pending.h"
#include "target/cda_edges.h"
#include "target/cgv7nopt_pending19.h"
#include "wuq/wuq_module.h"

#include <algorithm>
#include <vector>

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

// A switch or hyper node keeps one exit, which falls through from the END; the branches of the
// others go (a table's indirect branch once, however many cases took it).
static void* MultiExit2Fall(void* node, void* keep)
{
    irv7n_Oper_r* end = (irv7n_Oper_r*)cfg_GetNodeLastOper(node);
    VYQ_CHECK(!IsOperInvoke(cfg_GetEdgeOper(keep)), "an invoke's exit cannot fall through");
    std::vector<void*> others;
    std::vector<irv7n_Oper_r*> gone;
    for (void* e = cfg_GetNodeFirstSucc(node); e != nullptr; e = cfg_GetNextSucc(e)) {
        irv7n_Oper_r* op = (irv7n_Oper_r*)cfg_GetEdgeOper(e);
        if (e != keep) others.push_back(e);
        if (op != nullptr && op != end && !IsOperInvoke(op) &&
            std::find(gone.begin(), gone.end(), op) == gone.end())
            gone.push_back(op);
        if (op != nullptr && !IsOperInvoke(op)) cfg_SetEdgeOper(e, nullptr);
    }
    cfg_SetIRV7NOperCFGRef(end, nullptr);
    for (irv7n_Oper_r* op : gone)
        cfg_DeleteBranchWithCTPOpers(op);
    for (void* e : others)
        cfg_DeleteEdge(e, nullptr);
    if (cfg_GetNodeType(node) == CFG_NODE_SWITCH) cfg_DropNodeSwitchTable(node);
    MakeFallEdge(keep, end);
    cfg_SetEdgeProb(keep, cfg_IsEdgeAlwaysZero(keep) ? 0.0 : 1.0);
    cfg_SetEdgeType(keep, CFG_EDGE_SIMPLE);
    cfg_SetNodeType(node, CFG_NODE_SIMPLE);
    return node;
}

void* cfg_IRV7NIf2Fall(void* node, void* keep, int, const char*)
{
    cfg_NodeType_t kind = cfg_GetNodeType(node);
    if (kind == CFG_NODE_SWITCH || kind == CFG_NODE_HYPER) return MultiExit2Fall(node, keep);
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
            if (x != r && pca_IsDisjoint(x, r)) {
                cfg_ConvNodeToHyperNode(node);
                break;
            }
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

// The first successor edge, passing over one temporary edge.
static void* FirstRealSucc(const void* node)
{
    void* e = cfg_GetNodeFirstSucc(node);
    if (e != nullptr && cfg_GetEdgeType(e) == CFG_EDGE_TMP) e = cfg_GetNextSucc(e);
    return e;
}

void* cfg_IRV7NFall2Branch(void* node, const char*)
{
    void* edge = FirstRealSucc(node);
    VYQ_CHECK(edge != nullptr && cfg_IsEdgeSourceIRV7NFall(edge), "irv7n node without a fall edge");
    // The plain branch a hyper node's fall edge gets, with the path index and the dependence
    // graph's correctors seen to alike.
    cfg_IRV7NHyperFall2Branch(node, edge);
    return node;
}

void* cfg_IRV7NBranch2Fall(void* node, const char*)
{
    void* edge = FirstRealSucc(node);
    VYQ_CHECK(edge != nullptr, "irv7n node without a successor");
    irv7n_Oper_r* end = (irv7n_Oper_r*)cfg_GetNodeLastOper(node);
    void* op = cfg_GetEdgeOper(edge);
    if (op == end) return node;
    // The END now stands where the branch left the block: it takes the branch's path index.
    if (op != nullptr && wuq_GetProcState(cfg_GetGraphProc(cfg_GetNodeGraph(node)), PROC_STATE_PPG_INDEX))
        pca_SetOperPPGIndex(end, pca_GetOperPPGIndex(op));
    cfg_SetEdgeOper(edge, nullptr);
    if (op != nullptr) cfg_DeleteBranchWithCTPOpers(op);
    MakeFallEdge(edge, end);
    return node;
}

bool cfg_IsIRV7NEdgeConvertibleToFall(const void* edge)
{
    if (cfg_GetEdgeType(edge) == CFG_EDGE_SWITCH || cfg_GetEdgeFlag(edge, CFG_EDGE_FLAG_NO_FALL)) return false;
    irv7n_Oper_r* op = (irv7n_Oper_r*)cfg_GetEdgeOper(edge);
    if (op != nullptr && (IsOperInvoke(op) || irv7n_GetOperName(op) == IRV7N_OP_TAIL_RETURN)) return false;
    if (cfg_GetNodeFlag(cfg_GetEdgeSource(edge), CFG_NODE_FLAG_SECTION) !=
        cfg_GetNodeFlag(cfg_GetEdgeTarget(edge), CFG_NODE_FLAG_SECTION))
        return false;
    if (op == nullptr) return true;
    for (void* d = irv7nopt_GetOperFirstCFSucc(op); d != nullptr; d = irv7nopt_GetOperNextCFSucc(d))
        if (irv7n_GetOperName((irv7n_Oper_r*)graph_GetEdgeNode(d, GRAPH_DIR_SUCC)) != IRV7N_OP_END) return false;
    return true;
}

bool cfg_ConvertNodeOutEdgesToExplicitForm(void* node)
{
    cfg_NodeType_t kind = cfg_GetNodeType(node);
    if (kind == CFG_NODE_IF) return cfg_IRV7NIf2ExplicitBranches(node);
    if (kind != CFG_NODE_SIMPLE) return false;
    void* edge = FirstRealSucc(node);
    if (edge == nullptr || !cfg_IsEdgeSourceIRV7NFall(edge)) return false;
    cfg_IRV7NFall2Branch(node, nullptr);
    return true;
}

bool cfg_ConvertNodeOutEdgesToNormalForm(void* node)
{
    cfg_NodeType_t kind = cfg_GetNodeType(node);
    irv7n_Oper_r* end = (irv7n_Oper_r*)cfg_GetNodeLastOper(node);
    if (kind == CFG_NODE_IF) {
        if (cfg_GetIRV7NOperCFGRef(end) != nullptr) return false;
        irv7n_Oper_r* second = end->prev;
        void* edge = cfg_GetIRV7NOperCFGRef(second);
        VYQ_CHECK(edge != nullptr && IsOperBranch(second), "irv7n two-way node ends in no branch");
        cfg_SetEdgeOper(edge, nullptr);
        cfg_DeleteBranchWithCTPOpers(second);
        MakeFallEdge(edge, end);
        return true;
    }
    if (kind != CFG_NODE_SIMPLE) return false;
    void* edge = FirstRealSucc(node);
    if (edge == nullptr || cfg_IsEdgeSourceIRV7NFall(edge)) return false;
    if (cfg_GetEdgeType(edge) != CFG_EDGE_SWITCH && IsOperInvoke(cfg_GetEdgeOper(edge))) return false;
    if (!cfg_IsIRV7NEdgeConvertibleToFall(edge)) return false;
    cfg_IRV7NBranch2Fall(node, nullptr);
    return true;
}

void* cfg_IRV7NFall2IBranch(void* node, const char*)
{
    irv7n_Oper_r* end = (irv7n_Oper_r*)cfg_GetNodeLastOper(node);
    void* edge = cfg_GetIRV7NOperCFGRef(end);
    VYQ_CHECK(edge != nullptr, "irv7n node without a fall edge");
    void* graph = cfg_GetNodeGraph(node);
    void* ir = cfg_GetGraphRec(graph)->ir_data;
    irv7n_Oper_r* to = (irv7n_Oper_r*)cfg_GetNodeFirstOper(cfg_GetEdgeTarget(edge));
    // Before the END: the END closes the block, nothing of the block may follow it.
    irv7n_Oper_r* branch = metair_MakeOperIBranch(ir, end, to, 0);
    branch->block = node;
    branch->srcSeq = end->srcSeq;
    cfg_SetIRV7NOperCFGRef(end, nullptr);
    cfg_SetEdgeOper(edge, branch);
    cfg_SetIRV7NOperCFGRef(branch, edge);
    if (wuq_GetProcState(cfg_GetGraphProc(graph), PROC_STATE_PPG_INDEX))
        pca_InheriteOperPPGIndexList(end, branch);
    if (HasDeps((irv7n_Oper_r*)cfg_GetNodeFirstOper(node))) {
        cda_MoveOperDepPreds(end, branch);
        cfg_ActivateTransformCorrectors(graph, CFG_TRANSFORM_MAKE_BRANCH_DG, branch, end);
    }
    return node;
}

void* cfg_IRV7NFall2Node(void* edge, const char*)
{
    void* node = cfg_InsertNewNodeOnEdge(edge);
    if (cfg_IsNodeIRV7NFall(node)) cfg_IRV7NFall2Branch(node, nullptr);
    return node;
}

// Whether the operation's guard is defined in a def-use graph that would have to follow an edit.
static bool GuardHasDUDef(irv7n_Oper_r* op)
{
    int pos = irv7n_GetOperPredctPos(op);
    if (pos == -1 || irv7n_GetOperArg(op, pos) == nullptr) return false;
    return metair_GetProcDUGraph(cfg_GetGraphProc(cfg_GetNodeGraph(op->block))) != nullptr;
}

void* cfg_DeleteHyperExit(void* edge, list_Unit_r*, int, const char*)
{
    void* node = cfg_GetEdgeSource(edge);
    irv7n_Oper_r* end = (irv7n_Oper_r*)cfg_GetNodeLastOper(node);
    irv7n_Oper_r* s = (irv7n_Oper_r*)cfg_GetEdgeOper(edge);
    cfg_EdgeType_t kind = cfg_GetEdgeType(edge);
    bool table = kind == CFG_EDGE_SWITCH || kind == CFG_EDGE_KIND8;
    // Every exit of the table leaves through the one indirect branch; none may keep pointing
    // at it once it is gone.
    std::vector<void*> exits;
    if (table)
        for (void* e = cfg_GetNodeFirstSucc(node); e != nullptr; e = cfg_GetNextSucc(e))
            if (e == edge || (s != nullptr && cfg_GetEdgeOper(e) == s)) {
                cfg_SetEdgeOper(e, nullptr);
                exits.push_back(e);
            }
    if (s == end) {
        cfg_SetIRV7NOperCFGRef(end, nullptr);
    } else if (s != nullptr && !IsOperInvoke(s)) {
        // VYQ_PENDING("metair_GetRmOperArgsTree"): optional, the guard's definition is neither
        // handed to the caller's list nor removed; the dead-code phases take it.
        cfg_SetEdgeOper(edge, nullptr);
        cfg_DeleteBranchWithCTPOpers(s);
    }
    if (!table) {
        cfg_DeleteEdge(edge, nullptr);
        return edge;
    }
    if (kind == CFG_EDGE_SWITCH) cfg_DropNodeSwitchTable(node);
    for (void* e : exits)
        cfg_DeleteEdgeSimple(e, nullptr);
    return edge;
}

void cfg_DeleteHyperExitCond(void* edge, const char*)
{
    irv7n_Oper_r* s = (irv7n_Oper_r*)cfg_GetEdgeOper(edge);
    if (s == nullptr || HasDeps(s)) return;
    // The edge feeding the guard goes with it: left behind, it would name a use that is gone.
    if (GuardHasDUDef(s)) dfa_DeleteArgDUFEdge(s, irv7n_GetOperArg(s, irv7n_GetOperPredctPos(s)));
    irv7nopt_DeleteOperPredct(s);
}
