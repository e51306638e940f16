// Node deletion, empty-node removal, node joining and the clean-up sweeps.
#include "cfg/cfg_delete.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "cfg/cfg_branchv7n.h"
#include "cfg/cfg_build.h"
#include "cfg/cfg_content.h"
#include "cfg/cfg_corrector.h"
#include "cfg/cfg_djgraph.h"
#include "cfg/cfg_edge.h"
#include "cfg/cfg_fallv7n.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_region.h"
#include "cfg/cfg_joinv7n.h"
#include "cfg/cfg_loop.h"
#include "cfg/cfg_loopborder.h"
#include "cfg/cfg_looplist.h"
#include "cfg/cfg_loopnest.h"
#include "cfg/cfg_sizelimit.h"
#include "cfg/cfg_tree.h"
#include "dataflow/dfa_cfgcorrect.h"
#include "dataflow/dfa_cfgnodes.h"
#include "dataflow/pca_ppgindex.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7nopt_blocks.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/metair_predicates.h"
#include "irv7n/metair_level.h"
#include "support/arith/fpa.h"
#include "support/graph_utils.h"
#include "support/ice.h"
#include "support/list.h"
#include "support/pending.h"
#include "wuq/wuq_block.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_oper.h"
#include "wuq/wuq_xform.h"

// Procedure states read here.
#define PROC_STATE_DU_GRAPH 16
#define PROC_STATE_PPG_INDEX 17

// Packed edge information of an edge set.
#define EDGE_INFO_MOVE 1
#define EDGE_INFO_BACK_FROM_OUTSIDE 4

int cfg_IsLoopReducibilityMayChangeAfterEEN = 0;

static inline bool IsWUQ()
{
    return metair_IRType == 0;
}

static inline void* NodeProc(void* node)
{
    return cfg_GetGraphProc(cfg_GetNodeGraph(node));
}

static void ActivateEdgeDelCorrectors(void* edge)
{
    void* graph = cfg_GetNodeGraph(cfg_GetEdgeSource(edge));
    cfg_ActivateTransformCorrectors(graph, CFG_TRANSFORM_DELETE_EDGE, edge, nullptr);
}

void* cfg_ActivateNodeDelCorrectors(void* node)
{
    for (void* e = cfg_GetNodeFirstPred(node); e != nullptr; e = cfg_GetNextPred(e))
        ActivateEdgeDelCorrectors(e);
    for (void* e = cfg_GetNodeFirstSucc(node); e != nullptr; e = cfg_GetNextSucc(e))
        ActivateEdgeDelCorrectors(e);
    return node;
}

// Each irv7n operation of a deleted block goes past the graph's operation-deletion correctors.
static void DeleteOperCorrector(irv7n_Oper_r* op)
{
    if (op->block != nullptr)
        cfg_ActivateTransformCorrectors(cfg_GetNodeGraph(op->block), CFG_TRANSFORM_DELETE_OPER, op, nullptr);
}

void cfg_DeleteNode(void* node, const char*)
{
    void* graph = cfg_GetNodeGraph(node);
    void* loop = cfg_GetNodeLoop(node);
    if (cfg_IsNodeLoopHead(node) && loop != nullptr) {
        cfg_ActivateTransformCorrectors(graph, CFG_TRANSFORM_DELETE_LOOP, loop, nullptr);
        cfg_SetLoopHead(loop, nullptr);
    }
    cfg_ActivateTransformCorrectors(graph, CFG_TRANSFORM_DELETE_NODE, node, nullptr);
    cfg_ActivateNodeDelCorrectors(node);
    if (IsWUQ())
        wuq_DeleteBlock(cfg_GetNodeFirstOper(node));
    else
        irv7nopt_DeleteBlock((irv7n_Oper_r*)cfg_GetNodeFirstOper(node), DeleteOperCorrector, "cfg_DeleteNode");
    cfg_DeleteNodeExt(node);
    graph_ExcludeNode(node);
    mem_FreeEntry(node);
}

// Removes what realises the edge in its source: the switch label of a SWITCH (other wuq block
// ends keep their operation).
static void DeleteEdgeOper(void* edge)
{
    void* op = cfg_GetEdgeOper(edge);
    if (op == nullptr) return;
    if (!IsWUQ()) {
        cfg_DeleteEdgeIRV7NSource(edge);
        return;
    }
    void* last = cfg_GetNodeLastOper(cfg_GetEdgeSource(edge));
    if (wuq_AsOper(last)->name == WUQ_OPER_SWITCH) wuq_DeleteOperSwitchLabel(last, op);
}

void cfg_DeleteEdge(void* edge, const char*)
{
    DeleteEdgeOper(edge);
    ActivateEdgeDelCorrectors(edge);
    dfa_CorrectDUGBeforeRemoveEdge(edge);
    graph_DeleteEdge(edge);
}

void cfg_DeleteEdgeSimple(void* edge, const char*)
{
    ActivateEdgeDelCorrectors(edge);
    graph_DeleteEdge(edge);
}

// Whether an INVOKE realises the wuq edge. The edge of a BRANCH or SWITCH holds a label-list
// element, not an operation, so only the block end tells what the edge's operation is.
static bool IsEdgeOperInvokeWUQ(void* edge)
{
    void* op = cfg_GetEdgeOper(edge);
    if (op == nullptr) return false;
    unsigned last = wuq_AsOper(cfg_GetNodeLastOper(cfg_GetEdgeSource(edge)))->name;
    if (last == WUQ_OPER_BRANCH || last == WUQ_OPER_SWITCH) return false;
    return wuq_AsOper(op)->name == WUQ_OPER_INVOKE;
}

void* cfg_IsolateNode(void* node, const char*)
{
    if (IsWUQ() && cfg_IsNodeLandingPad(node)) {
        void* own_end = cfg_GetNodeLastOper(node);
        for (void* e = cfg_GetNodeFirstPred(node); e != nullptr;) {
            void* next = cfg_GetNextPred(e);
            void* op = cfg_GetEdgeOper(e);
            if (op == nullptr || (!IsEdgeOperInvokeWUQ(e) && op != own_end))
                VYQ_ICE("landing pad reached not by an INVOKE");
            cfg_DeleteEdgeSimple(e, nullptr);
            e = next;
        }
    }
    for (void* e = cfg_GetNodeFirstPred(node); e != nullptr;) {
        void* next = cfg_GetNextPred(e);
        void* from = cfg_GetEdgeSource(e);
        if (from != node) {
            cfg_EdgeType_t kind = cfg_GetEdgeType(e);
            if (kind != CFG_EDGE_UCF && kind != CFG_EDGE_TMP && kind != CFG_EDGE_KIND8)
                cfg_ChangeEdgeSucc(e, from); // the source's transfer stays well formed
            else
                cfg_DeleteEdge(e, nullptr);
        }
        e = next;
    }
    return node;
}

// B's children in the tree move to A (but A itself).
static void MoveTreeChildren(void* b, void* a, cfg_TreeType_t tree)
{
    std::vector<void*> children;
    for (void* e = graph_GetNodeFirstEdgeInSpace(b, GRAPH_DIR_SUCC, cfg_GetTreeSpace(tree)); e != nullptr;
         e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC))
        if (graph_GetEdgeNode(e, GRAPH_DIR_SUCC) != a) children.push_back(graph_GetEdgeNode(e, GRAPH_DIR_SUCC));
    for (void* c : children)
        cfg_SetNodeTreePred(c, tree, a);
}

// B, whose only predecessor is A, is absorbed into A: what B dominated A now dominates, and A
// takes B's place in the post-dominator tree. Trees still marked valid must stay right; the DJ
// graphs are dropped (VYQ_PENDING("cfa_CorrectDJAfterJoin")), phases test their state first.
static void KeepTreesAcrossJoin(void* graph, void* a, void* b)
{
    if (cfg_GetGraphState(graph, CFG_GRAPH_STATE_DOM)) {
        MoveTreeChildren(b, a, CFG_TREE_DOM);
        cfg_SetSubTreeLevels(a, CFG_TREE_DOM);
    }
    if (cfg_GetGraphState(graph, CFG_GRAPH_STATE_PDOM)) {
        void* above = cfg_GetNodeTreePred(b, CFG_TREE_PDOM);
        bool under_b = cfg_GetNodeTreePred(a, CFG_TREE_PDOM) == b;
        MoveTreeChildren(b, a, CFG_TREE_PDOM);
        if (under_b && above != nullptr) cfg_SetNodeTreePred(a, CFG_TREE_PDOM, above);
        cfg_SetSubTreeLevels(a, CFG_TREE_PDOM);
    }
    cfg_ClearDJGraph(graph, CFG_DJ_GRAPH);
    cfg_ClearDJGraph(graph, CFG_RDJ_GRAPH);
}

// An empty node with its one successor goes: what it dominated, its dominator now dominates, and
// what it post-dominated, its successor post-dominates.
static void KeepTreesAcrossExclude(void* graph, void* node, void* succ)
{
    if (cfg_GetGraphState(graph, CFG_GRAPH_STATE_DOM)) {
        std::vector<void*> children;
        for (void* e = graph_GetNodeFirstEdgeInSpace(node, GRAPH_DIR_SUCC, cfg_GetTreeSpace(CFG_TREE_DOM)); e != nullptr;
             e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC))
            children.push_back(graph_GetEdgeNode(e, GRAPH_DIR_SUCC));
        void* idom = cfg_GetNodeTreePred(node, CFG_TREE_DOM);
        for (void* c : children) {
            if (idom != nullptr) cfg_SetNodeTreePred(c, CFG_TREE_DOM, idom);
            cfg_SetSubTreeLevels(c, CFG_TREE_DOM);
        }
    }
    if (cfg_GetGraphState(graph, CFG_GRAPH_STATE_PDOM)) {
        std::vector<void*> children;
        for (void* e = graph_GetNodeFirstEdgeInSpace(node, GRAPH_DIR_SUCC, cfg_GetTreeSpace(CFG_TREE_PDOM)); e != nullptr;
             e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC))
            children.push_back(graph_GetEdgeNode(e, GRAPH_DIR_SUCC));
        for (void* c : children) {
            cfg_SetNodeTreePred(c, CFG_TREE_PDOM, succ);
            cfg_SetSubTreeLevels(c, CFG_TREE_PDOM);
        }
    }
    cfg_ClearDJGraph(graph, CFG_DJ_GRAPH);
    cfg_ClearDJGraph(graph, CFG_RDJ_GRAPH);
}

void* cfg_ExcludeEmptyNode(void* node, const char*)
{
    void* out = cfg_GetNodeFirstSucc(node);
    void* succ = cfg_GetEdgeTarget(out);
    double p = cfg_GetEdgeProb(out);
    // An unknown probability (-1.0) would turn counters negative and unknown ones into counts.
    if (wuq_GetProcState(NodeProc(node), CFG_PROC_STATE_PROFILE) && fpa_IsNotUnknown(p) &&
        fpa_IsLes(p, 1.0)) {
        for (void* e = cfg_GetNodeFirstPred(node); e != nullptr; e = cfg_GetNextPred(e)) {
            if (fpa_IsNotUnknown(cfg_GetEdgeProb(e)))
                cfg_SetEdgeProb(e, fpa_Mul(cfg_GetEdgeProb(e), p));
            if (fpa_IsNotUnknown(cfg_GetEdgeCounter(e)))
                cfg_SetEdgeCounter(e, fpa_Mul(cfg_GetEdgeCounter(e), p));
        }
    }
    void* succ_loop = cfg_GetNodeLoop(succ);
    if (cfg_IsEdgeBack(out)) {
        for (void* e = cfg_GetNodeFirstPred(node); e != nullptr; e = cfg_GetNextPred(e)) {
            if (cfg_IsEdgeBelongsToLoop(e, succ_loop))
                cfg_SetEdgeFlag(e, CFG_EDGE_FLAG_BACK, 1);
            else
                cfg_IsLoopReducibilityMayChangeAfterEEN = 1;
        }
    }
    if (cfg_IsNodeLoopHead(succ) && succ_loop != nullptr && !cfg_IsLoopReducible(succ_loop)) {
        for (void* e = cfg_GetNodeFirstPred(node); e != nullptr; e = cfg_GetNextPred(e))
            if (cfg_GetNodeLoop(cfg_GetEdgeSource(e)) != succ_loop)
                cfg_IsLoopReducibilityMayChangeAfterEEN = 1;
    }
    cfg_MovePreds(node, succ, nullptr);
    KeepTreesAcrossExclude(cfg_GetNodeGraph(node), node, succ);
    cfg_DeleteNode(node, nullptr);
    return succ;
}

void* cfg_ExcludeEmptyNodeWithIrredTest(void* node, int* changed)
{
    cfg_IsLoopReducibilityMayChangeAfterEEN = 0;
    void* succ = cfg_ExcludeEmptyNode(node, nullptr);
    if (changed != nullptr) *changed = cfg_IsLoopReducibilityMayChangeAfterEEN;
    return succ;
}

// Adds the node's weight (operations between its block start and end) to *weight; 0 when the
// limit is passed or, with stop_at_call, at a call that matters to the optimiser.
static int EstimateNodeWeight(void* node, int limit, int stop_at_call, int* weight)
{
    if (!IsWUQ()) return cfg_EstimateNodeWeightIRV7N(node, limit, stop_at_call, weight);
    if (limit < 0) limit = INT_MAX;
    int w = *weight;
    int fits = 1;
    wuq_Oper_r* end = wuq_AsOper(cfg_GetNodeLastOper(node));
    for (wuq_Oper_r* x = wuq_AsOper(cfg_GetNodeFirstOper(node))->next; x != nullptr && x != end;
         x = x->next) {
        w++;
        if (stop_at_call && (x->name == WUQ_OPER_CALL || x->name == WUQ_OPER_INVOKE) &&
            !wuq_IsOperCallAsmInnocent(x)) {
            fits = 0;
            break;
        }
        if (w > limit) {
            fits = 0;
            break;
        }
    }
    *weight = w;
    return fits;
}

int cfg_IsNodesSizeSuitableForJoin(void* a, void* b, int stop_at_call)
{
    int limit = 0;
    cfg_GetNodeSizeLimit(a, 0, &limit, nullptr);
    int weight = 0;
    return EstimateNodeWeight(a, limit, stop_at_call, &weight) &&
           EstimateNodeWeight(b, limit, 0, &weight);
}

// Operations that may not share a node (only irv7n has any).
static int IsNodesContainsNotCompOpers(void* a, void* b)
{
    return IsWUQ() ? 0 : cfg_IsNodesContainsNotCompOpersIRV7N(a, b);
}

static int GetNodePredsNumber(void* node)
{
    return graph_GetNodeEdgesNumberInSpace(node, GRAPH_DIR_PRED, CFG_SPACE_CONTROL);
}

int cfg_IsNodeJoinable(void* a, int stop_at_call)
{
    if (cfg_GetNodeType(a) != CFG_NODE_SIMPLE) return 0;
    void* x = cfg_GetNodeFirstSucc(a);
    if (x == nullptr) return 0;
    void* b = cfg_GetEdgeTarget(x);
    if (GetNodePredsNumber(b) != 1 || cfg_GetNodeLoop(a) != cfg_GetNodeLoop(b)) return 0;
    void* graph = cfg_GetNodeGraph(a);
    if (cfg_IsNodeLoopHead(b) || cfg_GetNodeJoinAttr(a) == CFG_JOIN_ATTR_NEVER ||
        cfg_GetNodeJoinAttr(b) == CFG_JOIN_ATTR_NEVER || b == cfg_GetGraphStop(graph) ||
        cfg_IsNodeGlobalEntry(b))
        return 0;
    if (cfg_IsNodeGlobalEntry(a)) {
        void* in = cfg_GetNodeFirstPred(a);
        if (in == nullptr || cfg_GetNextPred(in) != nullptr ||
            cfg_GetEdgeSource(in) != cfg_GetGraphStart(graph))
            return 0;
    }
    if (cfg_IsEdgeRegionBreak(x) || a == b) return 0;
    if (IsWUQ() ? cfg_IsOperEnterDbgLabel(cfg_GetNodeFirstOper(b)) : !cfg_IsNodeJoinableIRV7N(a, b)) return 0;
    return cfg_IsNodesSizeSuitableForJoin(a, b, stop_at_call) && !IsNodesContainsNotCompOpers(a, b);
}

// B's (item, value) pairs go to the end of A's list, or B's whole list to A when A has none.
static void MergeExtLists(void* a, void* b)
{
    if (!cfg_GetNodeFlag(b, CFG_NODE_FLAG_EXT_LIST)) return;
    cfg_NodeExt_r* ea = cfg_GetNodeExt(a);
    cfg_NodeExt_r* eb = cfg_GetNodeExt(b);
    if (ea == nullptr || eb == nullptr) return;
    if (!cfg_GetNodeFlag(a, CFG_NODE_FLAG_EXT_LIST)) {
        cfg_SetNodeFlag(a, CFG_NODE_FLAG_EXT_LIST, 1);
        ea->items = eb->items;
        eb->items = nullptr;
        return;
    }
    if (ea->items == nullptr) ea->items = list_New(nullptr);
    for (list_Unit_r* u = list_First(eb->items); u != nullptr; u = u->next)
        list_InsRefs(ea->items, list_GetRef(u), list_GetRef2(u));
}

namespace {
// Where A's and B's blocks stand in the operation chain before the join.
struct JoinedChain {
    void* a_end;
    void* b_start;
    void* b_end;
    void* a_end_next;
    void* b_start_prev;
    void* b_end_next;
    bool laid_after; // B's block follows A's directly
};
} // namespace

static void* NextOper(void* op)
{
    return IsWUQ() ? (void*)wuq_AsOper(op)->next : (void*)((irv7n_Oper_r*)op)->next;
}
static void* PrevOper(void* op)
{
    return IsWUQ() ? (void*)wuq_AsOper(op)->prev : (void*)((irv7n_Oper_r*)op)->prev;
}

// Read before the correctors run, which may see the blocks as they were.
static JoinedChain ReadJoinedChain(void* a, void* b)
{
    JoinedChain c;
    c.a_end = cfg_GetNodeLastOper(a);
    c.b_start = cfg_GetNodeFirstOper(b);
    c.b_end = cfg_GetNodeLastOper(b);
    c.a_end_next = NextOper(c.a_end);
    c.laid_after = c.a_end_next == c.b_start;
    c.b_start_prev = PrevOper(c.b_start);
    c.b_end_next = NextOper(c.b_end);
    return c;
}

// irv7n: A's END and B's block start go; A's work runs on into B's, and A's block start and B's
// END become partners.
static void JoinBlocksIRV7N(void* a, const JoinedChain& c)
{
    auto* a_end = (irv7n_Oper_r*)c.a_end;
    auto* b_start = (irv7n_Oper_r*)c.b_start;
    irv7n_Oper_r* before = a_end->prev;
    irv7n_Oper_r* after = b_start->next;
    // Each deletion closes the chain around its operation; the blocks are chained afterwards.
    irv7nopt_DeleteOper(a_end);
    irv7nopt_DeleteOper(b_start);
    irv7nopt_LinkOpers(before, after);
    irv7nopt_SetBlockPair((irv7n_Oper_r*)cfg_GetNodeFirstOper(a), (irv7n_Oper_r*)c.b_end);
}

// B's block joins A's; unless B was laid right after A, the chain closes where B's block was and
// the merged block goes on where A's did.
static void JoinNodeOpers(void* a, const JoinedChain& c)
{
    if (IsWUQ())
        wuq_JoinBlocks(cfg_GetNodeFirstOper(a), c.b_start);
    else
        JoinBlocksIRV7N(a, c);
    if (!c.laid_after) {
        // Blocks kept apart (irv7n once its graph is built) have no neighbours to close up.
        if (c.b_start_prev != nullptr || c.b_end_next != nullptr) metair_LinkOpers(c.b_start_prev, c.b_end_next);
        metair_LinkOpers(c.b_end, c.a_end_next);
    }
}

// irv7n: the edge to the joined node must leave by falling through, as the merged block runs on
// into it. Returns that edge (the first one not into the stop node for a hyper node).
static void* JoinEdgeToFallIRV7N(void* a)
{
    if (cfg_GetNodeType(a) != CFG_NODE_HYPER) {
        if (!cfg_IsNodeIRV7NFall(a)) cfg_IRV7NBranch2Fall(a, nullptr);
        return cfg_GetNodeFirstSucc(a);
    }
    void* stop = cfg_GetGraphStop(cfg_GetNodeGraph(a));
    void* x = cfg_GetNodeFirstSucc(a);
    while (x != nullptr && cfg_GetEdgeTarget(x) == stop)
        x = cfg_GetNextSucc(x);
    VYQ_CHECK(x != nullptr, "hyper node joined with no successor");
    // B has A as its only predecessor, so no other edge falls through to it and x is not merged.
    if (!cfg_IsEdgeSourceIRV7NFall(x)) cfg_IRV7NHyperExit2Fall(x);
    return x;
}

// B's successor edges move to A, their probabilities scaled by that of the edge A took to B
// (x_prob) when A had other successors too.
static void MoveJoinedSuccs(void* a, void* b, double x_prob, bool several)
{
    for (void* e = cfg_GetNodeFirstSucc(b); e != nullptr; e = cfg_GetNextSucc(e)) {
        if (several && fpa_IsNotUnknown(x_prob)) {
            if (fpa_IsNotUnknown(cfg_GetEdgeProb(e)))
                cfg_SetEdgeProb(e, fpa_Mul(cfg_GetEdgeProb(e), x_prob));
        } else if (!several && fpa_IsZero(x_prob)) {
            cfg_SetEdgeProb(e, 0.0);
        }
    }
    graph_MoveEdgesByPattern(b, a, 1u << CFG_SPACE_CONTROL, GRAPH_DIR_SUCC);
}

// What B knew of its code that A now holds: calls, switch, marks, extension lists, temperature;
// B's phi nodes go with it.
static void MergeJoinedNodeFacts(void* proc, void* a, void* b)
{
    if (cfg_IsNodeCallMark(b)) cfg_SetNodeFlag(a, CFG_NODE_FLAG_CALL, 1);
    cfg_SetNodeSwitchAltsNum(a, cfg_GetNodeSwitchAltsNum(b));
    if (wuq_GetProcState(proc, CFG_PROC_STATE_IRV7N)) {
        cfg_NodeExt_r* ea = cfg_GetNodeExt(a);
        cfg_NodeExt_r* eb = cfg_GetNodeExt(b);
        if (ea != nullptr && eb != nullptr) {
            ea->switch_table = eb->switch_table;
            eb->switch_table = nullptr;
        }
    }
    cfg_GetNodeRec(a)->flags |=
        cfg_GetNodeRec(b)->flags & (CFG_NODE_FLAG_MARK3 | CFG_NODE_FLAG_MARK4);
    MergeExtLists(a, b);
    cfg_SetNodeTemperature(a, std::max(cfg_GetNodeTemperature(a), cfg_GetNodeTemperature(b)));
    if (wuq_GetProcState(proc, PROC_STATE_DU_GRAPH)) {
        while (cfg_GetNodeRec(b)->phi_list != nullptr)
            dfa_UnlinkPhiNode(cfg_GetNodeRec(b)->phi_list);
    }
}

// A's count becomes the larger of the two, and its edges' counts follow from A's former count
// (an edge counted zero stays so).
static void FixJoinedCounters(void* a, double a_counter, double b_counter)
{
    if (!fpa_IsNotUnknown(a_counter) || !fpa_IsNeq(a_counter, b_counter)) return;
    if (fpa_IsLes(a_counter, b_counter)) cfg_SetNodeCounter(a, b_counter);
    for (void* e = cfg_GetNodeFirstSucc(a); e != nullptr; e = cfg_GetNextSucc(e)) {
        if (fpa_IsZero(cfg_GetEdgeCounter(e))) continue;
        double p = cfg_GetEdgeProb(e);
        cfg_SetEdgeCounter(e, fpa_IsUnknown(p) ? -1.0 : fpa_Mul(a_counter, p));
    }
}

void* cfg_JoinNode(void* a)
{
    void* graph = cfg_GetNodeGraph(a);
    void* proc = cfg_GetGraphProc(graph);
    void* x = IsWUQ() ? cfg_GetNodeFirstSucc(a) : JoinEdgeToFallIRV7N(a);
    void* b = cfg_GetEdgeTarget(x);
    double x_prob = cfg_GetEdgeProb(x);
    double a_counter = cfg_GetNodeCounter(a);
    double b_counter = cfg_GetNodeCounter(b);
    bool several = cfg_GetNodeFirstSucc(a) != x || cfg_GetNextSucc(x) != nullptr;
    JoinedChain chain = ReadJoinedChain(a, b);
    cfg_NodeType_t kind = cfg_GetNodeType(b);
    if (!IsWUQ() && cfg_GetNodeType(a) == CFG_NODE_HYPER && several && kind != CFG_NODE_HYPER) {
        cfg_ConvNodeToHyperNode(b);
        kind = CFG_NODE_HYPER;
    }

    cfg_ActivateTransformCorrectors(graph, CFG_TRANSFORM_JOIN_NODE, a, b);
    // The END that realised the edge goes with the merge; the edge's deletion correctors must
    // not find it still named.
    if (!IsWUQ()) cfg_SetEdgeOper(x, nullptr);
    JoinNodeOpers(a, chain);
    MoveJoinedSuccs(a, b, x_prob, several);
    MergeJoinedNodeFacts(proc, a, b);

    KeepTreesAcrossJoin(graph, a, b);
    cfg_ActivateNodeDelCorrectors(b);
    graph_ExcludeNode(b);
    mem_FreeEntry(b);

    // Relinking A with its code must not lose the edge that B's last operation names.
    if (IsWUQ()) {
        void* kept = wuq_GetOperCFGEdgeWithCheck(chain.b_end);
        cfg_LinkNodeWithSource(a, cfg_GetNodeFirstOper(a));
        wuq_SetOperCFGEdgeWithCheck(chain.b_end, kept);
    } else {
        void* kept = cfg_GetIRV7NOperCFGRef(chain.b_end);
        cfg_LinkNodeWithIRSourceByType(a, cfg_GetNodeFirstOper(a), nullptr, kind);
        cfg_SetIRV7NOperCFGRef(chain.b_end, kept);
    }

    FixJoinedCounters(a, a_counter, b_counter);
    if (wuq_GetProcState(proc, PROC_STATE_DU_GRAPH)) VYQ_PENDING("irv7nopt_MakeDepDF");
    return a;
}

int cfg_JoinNodeWithTest(void* node, int stop_at_call)
{
    int ok = cfg_IsNodeJoinable(node, stop_at_call);
    if (ok) cfg_JoinNode(node);
    return ok;
}

void cfg_ExcludeAllEmptyNodes(void* graph, const char*)
{
    for (void* n = graph_GetFirstNode(graph); n != nullptr;) {
        void* next = graph_GetNextNode(n);
        if (cfg_IsNodeEmpty(n)) cfg_ExcludeEmptyNode(n, nullptr);
        n = next;
    }
}

int cfg_ExcludeLoopAllRedundantNodes(void* loop)
{
    list_Unit_r* list = cfg_MakeLoopNodeList(loop);
    int changed = 0;
    for (list_Unit_r* u = list_First(list); u != nullptr; u = u->next) {
        void* n = list_GetRef(u);
        if (n == nullptr) continue; // joined into an earlier node
        if (cfg_IsNodeEmpty(n)) {
            dfa_PrepareEmptyCFGNodeForDelete(n);
            cfg_ExcludeEmptyNode(n, nullptr);
            changed = 1;
            continue;
        }
        while (cfg_IsNodeJoinable(n, 1)) {
            void* succ = cfg_GetEdgeTarget(cfg_GetNodeFirstSucc(n));
            for (list_Unit_r* v = u->next; v != nullptr; v = v->next)
                if (list_GetRef(v) == succ) list_SetRef(v, nullptr);
            cfg_JoinNode(n);
            changed = 1;
        }
    }
    list_DeleteDir(list, 0);
    return changed;
}

// Pre-loop and post-loop nodes exist only where the graph has a loop tree.
static bool IsNodePrePostloop(void* graph, void* node)
{
    if (cfg_GetGraphLoopTree(graph) == nullptr) return false;
    return cfg_IsNodePreloop(node, 0) || cfg_IsNodePostloop(node, nullptr, 0);
}

int cfg_ExcludeAllRedundantNodes(void* graph, const char*)
{
    int changed = 0;
    for (void* n = graph_GetFirstNode(graph); n != nullptr;) {
        void* next = graph_GetNextNode(n);
        if (IsNodePrePostloop(graph, n)) {
            n = next;
            continue;
        }
        void* in = cfg_GetNodeFirstPred(n);
        void* out = cfg_GetNodeFirstSucc(n);
        if (cfg_IsNodeEmpty(n) && in != nullptr && cfg_GetNextPred(in) == nullptr &&
            out != nullptr && cfg_GetNextSucc(out) == nullptr &&
            cfg_GetNodeLoop(cfg_GetEdgeSource(in)) == cfg_GetNodeLoop(n)) {
            cfg_ExcludeEmptyNode(n, nullptr);
            changed = 1;
        } else {
            while (cfg_GetNodeType(n) == CFG_NODE_SIMPLE && cfg_IsNodeJoinable(n, 1)) {
                cfg_JoinNode(n);
                changed = 1;
            }
            // A join may have taken the node that came next.
            next = graph_GetNextNode(n);
        }
        n = next;
    }
    return changed;
}

void* cfg_IncludeEmptyNode(void* node, hash_Table_r* edges, int count_flag, const char*)
{
    void* empty = cfg_AppendEmptyNodeWithEdge(node, nullptr);
    if (cfg_IsNodeBlackHole(node)) cfg_SetNodeFlag(empty, CFG_NODE_FLAG_BLACK_HOLE, 1);
    void* new_edge = cfg_GetNodeFirstSucc(empty);
    if (edges != nullptr) {
        std::vector<void*> moved;
        unsigned back = 0;
        for (void* e = cfg_GetNodeFirstPred(node); e != nullptr; e = cfg_GetNextPred(e)) {
            if (e == new_edge) continue;
            hash_Entry_r* entry = hash_FindRef(edges, e);
            if (entry == nullptr) continue;
            long info = entry->val.num;
            unsigned was_back = cfg_IsEdgeBack(e);
            unsigned now_back = (info & EDGE_INFO_BACK_FROM_OUTSIDE) != 0;
            cfg_SetEdgeFlag(e, CFG_EDGE_FLAG_BACK, now_back);
            if (info & EDGE_INFO_MOVE) {
                moved.push_back(e);
                if (was_back && !now_back) back = 1;
            }
        }
        for (void* e : moved)
            cfg_ChangeEdgeSucc(e, empty);
        cfg_SetEdgeFlag(new_edge, CFG_EDGE_FLAG_BACK, back);
        if (count_flag && fpa_IsNotUnknown(cfg_GetNodeCounter(node))) {
            double sum = 0.0;
            bool known = true;
            for (void* e = cfg_GetNodeFirstPred(empty); e != nullptr; e = cfg_GetNextPred(e)) {
                if (fpa_IsUnknown(cfg_GetEdgeCounter(e))) known = false;
                sum = fpa_Add(sum, cfg_GetEdgeCounter(e));
            }
            if (known) {
                cfg_SetNodeCounter(empty, sum);
                cfg_SetEdgeCounter(new_edge, sum);
            }
        }
    }
    if (wuq_GetProcState(NodeProc(node), PROC_STATE_PPG_INDEX)) {
        void* from = cfg_GetNodeFirstOper(node);
        void* end = cfg_GetNodeLastOper(empty);
        for (void* x = cfg_GetNodeFirstOper(empty); x != nullptr; x = NextOper(x)) {
            pca_InheriteOperPPGIndexList(from, x);
            if (x == end) break;
        }
    }
    cfg_SetNodeLoop(empty, nullptr);
    return empty;
}
