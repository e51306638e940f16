// Splitting control-flow nodes at an operation.
#include "cfg/cfg_split.h"

#include "cfg/cfg_build.h"
#include "cfg/cfg_content.h"
#include "cfg/cfg_djgraph.h"
#include "cfg/cfg_edge.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_loopnest.h"
#include "cfg/cfg_tree.h"
#include "dataflow/dfa_dugcorrect.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7nopt_blocks.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/metair_level.h"
#include "irv7n/metair_objects.h"
#include "support/arith/fpa.h"
#include "support/graph_utils.h"
#include "support/hash.h"
#include "support/ice.h"
#include "support/pending.h"
#include "wuq/wuq_blockdiv.h"
#include "wuq/wuq_landpad.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_oper.h"

static inline bool IsWUQ()
{
    return metair_IRType == 0;
}

// The INVOKE of a wuq node found by walking back from its block end to its block start.
static void* FindBlockInvokeWUQ(void* node)
{
    wuq_Oper_r* start = wuq_AsOper(cfg_GetNodeFirstOper(node));
    for (wuq_Oper_r* x = wuq_AsOper(cfg_GetNodeLastOper(node)); x != nullptr && x != start;
         x = x->prev)
        if (x->name == WUQ_OPER_INVOKE) return x;
    return nullptr;
}

// The wuq block split shared by both forms: n keeps the operations before oper, the new node
// gets the rest with the old block end, whose recorded edge survives the new node's making.
static void* SplitBlockWUQ(void* node, void* oper, bool scratch_table)
{
    void* graph = cfg_GetNodeGraph(node);
    wuq_Oper_r* start = wuq_AsOper(cfg_GetNodeFirstOper(node));
    wuq_Oper_r* old_end = wuq_AsOper(cfg_GetNodeLastOper(node));
    hash_Table_r* table =
        scratch_table ? hash_NewTable(HASH_KEY_PTR, 0, HASH_VAL_PTR, nullptr) : nullptr;
    void* new_start = wuq_SplitBlock(start, oper, 1, table);
    if (table != nullptr) hash_DeleteTable(table);
    cfg_LinkNodeWithSource(node, start);
    void* kept = wuq_GetOperCFGEdgeWithCheck(old_end);
    void* part = cfg_MakeNodeBySource(graph, new_start);
    wuq_SetOperCFGEdgeWithCheck(old_end, kept);
    return part;
}

// The irv7n block split: node keeps the operations before oper under a new END and its kind is
// read again; the new node takes the rest under a new block start with node's former kind, its
// block end keeping the edge it recorded.
static void* SplitBlockIRV7N(void* node, void* oper, void* callback)
{
    void* graph = cfg_GetNodeGraph(node);
    auto* start = (irv7n_Oper_r*)cfg_GetNodeFirstOper(node);
    void* old_end = cfg_GetNodeLastOper(node);
    cfg_NodeType_t kind = cfg_GetNodeType(node);
    void* kept = cfg_GetIRV7NOperCFGRef(old_end);
    irv7n_Oper_r* new_start =
        irv7nopt_SplitBlock(start, (irv7n_Oper_r*)oper, (irv7nopt_SplitCallback_t)callback);
    cfg_LinkNodeWithIRSource(node, start, nullptr);
    void* part = cfg_LinkNodeWithIRSourceByType(cfg_InitNode(graph), new_start, nullptr, kind);
    cfg_SetIRV7NOperCFGRef(old_end, kept);
    return part;
}

// Moves every outgoing control edge of node to part but the one realised by keep, keeping their
// order; in wuq each moved edge's kind follows from its new source.
static void MoveSuccsExcept(void* node, void* part, void* keep)
{
    void* e = cfg_GetNodeFirstSucc(node);
    if (e == nullptr) return;
    while (cfg_GetNextSucc(e) != nullptr)
        e = cfg_GetNextSucc(e);
    // From the last edge back, each to the front of the new list, so that the order stays.
    while (e != nullptr) {
        void* prev = graph_GetEdgePrevInSpace(e, GRAPH_DIR_SUCC);
        if (keep == nullptr || cfg_GetEdgeOper(e) != keep) {
            graph_ChangeEdgeNode(e, GRAPH_DIR_PRED, part);
            if (IsWUQ()) cfg_SetEdgeType(e, cfg_DefineEdgeType(e));
        }
        e = prev;
    }
}

// What the new part takes over from the node: switch alternatives and table, marks 3 and 4 and
// the black-hole bit; then the call mark when the call went with it.
static void MoveNodeMarks(void* node, void* part, void* proc)
{
    cfg_SetNodeSwitchAltsNum(part, cfg_GetNodeSwitchAltsNum(node));
    cfg_SetNodeSwitchAltsNum(node, 0);
    if (wuq_GetProcState(proc, CFG_PROC_STATE_IRV7N)) {
        cfg_NodeExt_r* from = cfg_GetNodeExt(node);
        cfg_NodeExt_r* to = cfg_GetNodeExt(part);
        if (from != nullptr && to != nullptr) {
            to->switch_table = from->switch_table;
            from->switch_table = nullptr;
        }
    }
    const uint32_t taken = CFG_NODE_FLAG_MARK3 | CFG_NODE_FLAG_MARK4 | CFG_NODE_FLAG_BLACK_HOLE;
    cfg_GetNodeRec(part)->flags |= cfg_GetNodeRec(node)->flags & taken;
    if (cfg_IsNodeCallMark(node) && cfg_IsNodeContainsCall(part)) {
        cfg_SetNodeFlag(part, CFG_NODE_FLAG_CALL, 1);
        cfg_SetNodeFlag(node, CFG_NODE_FLAG_CALL, 0);
    }
}

// Counters after a split with the node's former counter v; exit is the edge the moved block end
// realises (null to leave it out of the reckoning).
static void SetSplitCounters(void* node, void* part, void* edge, double v, void* exit)
{
    cfg_SetNodeCounter(node, fpa_IsUnknown(v) ? -1.0 : v);
    if (fpa_IsUnknown(v)) {
        cfg_SetNodeCounter(part, -1.0);
        cfg_SetEdgeCounter(edge, -1.0);
        cfg_SetEdgeProb(edge, -1.0);
        return;
    }
    void* first = cfg_GetNodeFirstSucc(node);
    bool several = first != nullptr && cfg_GetNextSucc(first) != nullptr;
    if (exit != nullptr && several) {
        // The node keeps an exception edge: only the normal edge's share passes into the part.
        cfg_SetNodeCounter(part, cfg_GetEdgeCounter(exit));
        cfg_SetEdgeCounter(edge, cfg_GetEdgeCounter(exit));
        cfg_SetEdgeProb(edge, cfg_GetEdgeProb(exit));
        cfg_SetEdgeProb(exit, 1.0);
    } else {
        cfg_SetNodeCounter(part, v);
        cfg_SetEdgeCounter(edge, v);
        cfg_SetEdgeProb(edge, 1.0);
    }
}

static void* SplitNode(void* node, void* oper, bool wuq_form, void* callback)
{
    VYQ_CHECK(!cfg_IsNodeLandingPad(node), "landing pad split");
    void* proc = cfg_GetGraphProc(cfg_GetNodeGraph(node));
    double v = cfg_GetNodeCounter(node);
    void* exit = nullptr;
    bool wuq = IsWUQ();
    VYQ_CHECK(wuq || !wuq_form, "wuq node split on irv7n");
    if (!wuq_form)
        exit = wuq ? wuq_GetOperCFGEdgeWithCheck(cfg_GetNodeLastOper(node))
                   : cfg_GetIRV7NOperCFGRef(cfg_GetNodeLastOper(node));
    void* part = wuq ? SplitBlockWUQ(node, oper, wuq_form) : SplitBlockIRV7N(node, oper, callback);

    void* invoke = wuq_form ? FindBlockInvokeWUQ(node) : cfg_FindNodeInvoke(node);
    MoveSuccsExcept(node, part, invoke);
    void* edge = wuq ? cfg_MakeEdgeByOper(cfg_GetNodeLastOper(node))
                     : cfg_MakeEdgeByIRSource(node, part, cfg_GetNodeLastOper(node), nullptr);
    cfg_SetEdgeFlag(edge, CFG_EDGE_FLAG_BACK, 0);

    MoveNodeMarks(node, part, proc);
    void* loop = cfg_GetNodeLoop(node);
    if (!wuq_form && invoke != nullptr && cfg_GetNodeType(part) == CFG_NODE_SIMPLE) {
        void* succ = cfg_GetNodeFirstSucc(part);
        void* succ_loop = succ != nullptr ? cfg_GetNodeLoop(cfg_GetEdgeTarget(succ)) : nullptr;
        if (succ != nullptr && cfg_IsLoopContainsLoop(succ_loop, loop)) loop = succ_loop;
    }
    cfg_SetNodeLoop(part, loop);
    SetSplitCounters(node, part, edge, v, exit);
    cfg_SetNodeTemperature(part, cfg_GetNodeTemperature(node));
    cfg_CorrectTreesAfterSplit(node, part);
    return part;
}

void cfg_SplitDUCallback(void* dug, irv7n_Oper_r* def, irv7n_Oper_r* use, void* obj)
{
    if (dug != nullptr && obj != nullptr) dfa_MakeDUEdgeByDFEdge((dfa_DUGraph_r*)dug, def, use, obj);
}

void* cfg_SplitNodeByOper(void* node, void* oper, void* callback, const char*)
{
    return SplitNode(node, oper, false, callback);
}

void* cfg_SplitWUQNodeByOper(void* node, void* oper, const char*)
{
    return SplitNode(node, oper, true, nullptr);
}

void* cfg_SplitNodeByBeg(void* node, int move_marks)
{
    wuq_Oper_r* first = wuq_AsOper(cfg_GetNodeFirstOper(node));
    void* second = IsWUQ() ? (void*)first->next : (void*)((irv7n_Oper_r*)cfg_GetNodeFirstOper(node))->next;
    void* part = cfg_SplitNodeByOper(node, second, nullptr, nullptr);
    if (move_marks) {
        const uint32_t marks = CFG_NODE_FLAG_GLOBAL_ENTRY | CFG_NODE_FLAG_LANDING_PAD;
        cfg_GetNodeRec(part)->flags |= cfg_GetNodeRec(node)->flags & marks;
        cfg_GetNodeRec(node)->flags &= ~marks;
        if (IsWUQ() && first->name == WUQ_OPER_ENTER &&
            wuq_GetOperLabelAttr(first) == WUQ_LABEL_LANDING_PAD) {
            void* part_first = cfg_GetNodeFirstOper(part);
            wuq_SetOperLabelLandingPad(part_first, 1);
            wuq_InheritOperLabelLandingPad(part_first, first);
            wuq_SetOperLabelLandingPad(first, 0);
        }
    }
    return part;
}

void* cfg_SplitNodeByIRV7NInvoke(void* call)
{
    auto* k = (irv7n_Oper_r*)call;
    void* node = k->block;
    auto* s = (irv7n_Oper_r*)cfg_GetNodeLastOper(node);
    if (k->next == s) return nullptr;
    // The operations after the call move to the new node on the normal edge, so that edge must
    // fall through from the END: a branch among them would leave from the wrong node.
    void* normal = cfg_GetIRV7NOperCFGRef(s);
    VYQ_CHECK(normal != nullptr, "invoke node without a fall edge");
    void* graph = cfg_GetNodeGraph(node);
    void* d = cfg_GetEdgeTarget(normal);
    void* p = cfg_InsertNewNodeOnEdge(normal);
    auto* p_start = (irv7n_Oper_r*)cfg_GetNodeFirstOper(p);
    auto* p_end = (irv7n_Oper_r*)cfg_GetNodeLastOper(p);
    irv7n_Oper_r* first = k->next;
    irv7n_Oper_r* last = s->prev;
    void* form = cfg_GetGraphRec(graph)->ir_data;
    for (irv7n_Oper_r* x = first;; x = x->next) {
        if (form != nullptr) irv7nopt_ActivateTransformCorrectors(form, IRV7NOPT_TRANSFORM_BLOCK, x, p);
        x->block = p;
        if (x == last) break;
    }
    irv7nopt_LinkOpers(k, s);
    irv7nopt_LinkOpers(p_start, first);
    irv7nopt_LinkOpers(last, p_end);
    if (!wuq_GetProcState(cfg_GetGraphProc(graph), CFG_PROC_STATE_RELINK)) {
        irv7nopt_LinkOpers(s, p_start);
        irv7nopt_LinkOpers(p_end, (irv7n_Oper_r*)cfg_GetNodeFirstOper(d));
    }
    // VYQ_PENDING("cfa_CorrectDJAfterINNOE"): a DJ graph the def-use correction does not keep is
    // dropped rather than corrected; phases test its state before reading it.
    auto* dug = (dfa_DUGraph_r*)metair_GetProcDUGraph(cfg_GetGraphProc(graph));
    bool dj = cfg_GetGraphState(graph, CFG_GRAPH_STATE_DJ) != 0;
    if (dug != nullptr) dfa_CorrectDUGAfterINNOE(normal, dug, dj ? 1 : 0);
    if (dug == nullptr || !dj) cfg_ClearDJGraph(graph, CFG_DJ_GRAPH);
    cfg_ClearDJGraph(graph, CFG_RDJ_GRAPH);
    return p;
}
