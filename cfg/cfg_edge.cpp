// Edge redirection, empty nodes in front of a node, new return nodes and nodes put on edges.
#define VYQ_FRIMO32_PER_BUILD // irv7n operation names are this build's
#include "cfg/cfg_edge.h"

#include <algorithm>

#include "cfg/cfg_branchv7n.h"
#include "cfg/cfg_build.h"
#include "cfg/cfg_corrector.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_loopnest.h"
#include "cfg/cfg_tree.h"
#include "dataflow/pca_ppgindex.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7nopt_blocks.h"
#include "irv7n/irv7nopt_calls.h"
#include "irv7n/metair_level.h"
#include "irv7n/metair_opernames.h"
#include "support/arith/fpa.h"
#include "support/graph_utils.h"
#include "support/ice.h"
#include "support/pending.h"
#include "target/cda_edges.h"
#include "wuq/wuq_block.h"
#include "wuq/wuq_lexblock.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_oper.h"

// The procedure's operations have dependence graphs.
#define PROC_STATE_DEP_GRAPH 13

// Operations carry predicate-path index lists.
#define PROC_STATE_PPG_INDEX 17

static inline bool IsWUQ()
{
    return metair_IRType == 0;
}

// The block end names the new label (as its jump target or an INVOKE's landing pad) or, for a
// BRANCH or SWITCH, the edge's label-list element does.
static void RetargetEdgeOperWUQ(void* edge, void* node)
{
    void* op = cfg_GetEdgeOper(edge);
    if (op == nullptr) return; // UCF edges have nothing in the IR
    void* label = cfg_GetNodeFirstOper(node);
    unsigned last = wuq_AsOper(cfg_GetNodeLastOper(cfg_GetEdgeSource(edge)))->name;
    if (last == WUQ_OPER_RETVAL || last == WUQ_OPER_RET || last == WUQ_OPER_END) {
        if (wuq_AsOper(op)->name == WUQ_OPER_INVOKE)
            wuq_SetOperInvokeLpadLabel(op, label);
        else
            wuq_AsOper(op)->arg2 = label;
    } else {
        ((wuq_LabelEntry_r*)op)->label = (wuq_Oper_r*)label;
    }
}

void* cfg_ChangeEdgeSucc(void* edge, void* node)
{
    if (IsWUQ()) {
        RetargetEdgeOperWUQ(edge, node);
    } else if (cfg_GetEdgeType(edge) != CFG_EDGE_KIND8) {
        cfg_ChangeEdgeIRV7NSourceSucc(edge, node, nullptr);
    }
    return graph_ChangeEdgeNode(edge, GRAPH_DIR_SUCC, node);
}

void* cfg_ChangeEdgeListSucc(list_Unit_r* list, void* node, const char*)
{
    list_Unit_r* first = list_First(list);
    if (first == nullptr) {
        if (list != nullptr) list_DeleteDir(list, 0);
        return nullptr;
    }
    void* old = cfg_GetEdgeTarget(list_GetRef(first));
    if (!IsWUQ()) {
        cfg_ChangeIRV7NEdgeListSucc(list, node, 1, nullptr);
        return old;
    }
    for (list_Unit_r* u = first; u != nullptr; u = u->next)
        cfg_ChangeEdgeSucc(list_GetRef(u), node);
    list_DeleteDir(list, 0);
    return old;
}

void* cfg_MovePreds(void* node, void* target, const char*)
{
    for (void* e = cfg_GetNodeFirstPred(node); e != nullptr; e = cfg_GetNextPred(e)) {
        if (IsWUQ())
            RetargetEdgeOperWUQ(e, target);
        else
            cfg_ChangeEdgeIRV7NSourceSucc(e, target, nullptr);
    }
    graph_MovePredsInSpace(node, target, CFG_SPACE_CONTROL);
    return node;
}

// Every operation of the node's block, from its start to its end, inherits the predicate-path
// index list of the given operation.
static void InheritNodePPGIndex(void* from, void* node)
{
    wuq_Oper_r* end = wuq_AsOper(cfg_GetNodeLastOper(node));
    for (wuq_Oper_r* x = wuq_AsOper(cfg_GetNodeFirstOper(node)); x != nullptr; x = x->next) {
        pca_InheriteOperPPGIndexList(from, x);
        if (x == end) break;
    }
}

// A new empty node ending with end_name whose single edge leads to the node; no loop.
static void* AppendEmptyNode(void* node, unsigned end_name)
{
    VYQ_CHECK(!cfg_IsNodeLandingPad(node), "empty node put before a landing pad");
    void* graph = cfg_GetNodeGraph(node);
    void* proc = cfg_GetGraphProc(graph);
    void* edge;
    void* empty;
    if (cfg_IsCurrentProcWUQ) {
        wuq_Oper_r* label = wuq_AsOper(cfg_GetNodeFirstOper(node));
        wuq_Oper_r* start = wuq_AsOper(wuq_NewBlock((wuq_OperName_t)end_name, label, nullptr));
        wuq_Oper_r* end = start->partner;
        start->src_pos = label->src_pos;
        end->src_pos = label->src_pos;
        empty = cfg_MakeNodeBySource(graph, start);
        edge = cfg_MakeEdgeByOper(end);
        wuq_SetOperMaxLexBlock(end);
    } else {
        // VYQ_PENDING("irv7n operation dominator numbers"): optional, the new operations get no
        // dominator-tree numbers yet.
        irv7n_Oper_r* label = (irv7n_Oper_r*)cfg_GetNodeFirstOper(node);
        void* form = cfg_GetGraphRec(graph)->ir_data;
        bool ret = end_name == IRV7N_OP_RETURN;
        irv7n_Oper_r* start = irv7nopt_NewBlock(form, ret ? (unsigned)IRV7N_OP_END : end_name, "empty node");
        irv7n_Oper_r* end = irv7nopt_GetBlockPair(start);
        irv7n_Oper_r* source = ret ? irv7nopt_MakeOperReturn(form, end, nullptr) : end;
        for (irv7n_Oper_r* x = start; x != nullptr; x = x == end ? nullptr : x->next)
            x->srcSeq = label->srcSeq;
        empty = cfg_MakeNodeByIRSource(graph, start, nullptr);
        edge = cfg_MakeEdgeByIRSource(empty, node, source, nullptr);
        // With dependence graphs in place the new block's operations stay in their order.
        if (wuq_GetProcState(proc, PROC_STATE_DEP_GRAPH)) {
            cda_MakeDepControl(start, start->next);
            if (ret) cda_MakeDepControl(source, end);
        }
    }
    cfg_SetEdgeProb(edge, 1.0);
    if (wuq_GetProcState(proc, CFG_PROC_STATE_PROFILE)) {
        if (fpa_IsUnknown(cfg_GetNodeCounter(node))) {
            cfg_SetNodeCounter(empty, -1.0);
            cfg_SetEdgeCounter(edge, -1.0);
            cfg_SetEdgeProb(edge, -1.0);
        } else {
            cfg_SetNodeCounter(empty, 0.0);
            cfg_SetEdgeCounter(edge, 0.0);
        }
    }
    cfg_SetNodeTemperature(empty, cfg_GetNodeTemperature(node));
    cfg_SetNodeLoop(empty, nullptr);
    return empty;
}

void* cfg_AppendEmptyNodeWithEdge(void* node, const char*)
{
    return AppendEmptyNode(node, metair_GetEndOperName());
}

void* cfg_NewReturnNode(void* graph, const char*)
{
    void* stop = cfg_GetGraphStop(graph);
    void* ret = AppendEmptyNode(stop, metair_GetReturnOperName());
    if (wuq_GetProcState(cfg_GetGraphProc(graph), PROC_STATE_PPG_INDEX))
        InheritNodePPGIndex(cfg_GetNodeFirstOper(stop), ret);
    void* tree = cfg_GetGraphLoopTree(graph);
    cfg_SetNodeLoop(ret, tree != nullptr ? cfg_GetGraphStart(tree) : nullptr);
    void* edge = cfg_GetNodeFirstSucc(ret);
    cfg_SetEdgeProb(edge, 0.0);
    cfg_SetEdgeFlag(edge, CFG_EDGE_FLAG_BACK, 0);
    return ret;
}

// Whether an edge into the stop node can be realised through an empty node in front of it.
static bool IsEdgeToStopConvertible(void* edge)
{
    if (!IsWUQ()) return cfg_IsIRV7NEdgeConvertible(edge);
    cfg_EdgeType_t kind = cfg_GetEdgeType(edge);
    return kind == CFG_EDGE_RETURN || kind == CFG_EDGE_SIMPLE || kind == CFG_EDGE_SWITCH ||
           kind == CFG_EDGE_IF;
}

void* cfg_InsertNewNodeOnEdge(void* edge)
{
    void* from = cfg_GetEdgeSource(edge);
    void* to = cfg_GetEdgeTarget(edge);
    void* graph = cfg_GetNodeGraph(from);
    void* loop = cfg_FindEdgeLoop(edge);
    if (to == cfg_GetGraphStop(graph) && !IsEdgeToStopConvertible(edge)) {
        VYQ_ICE("edge into stop cannot take a new node");
    }
    void* node = AppendEmptyNode(to, metair_GetEndOperName());
    void* proc = cfg_GetGraphProc(graph);
    if (wuq_GetProcState(proc, PROC_STATE_PPG_INDEX))
        InheritNodePPGIndex(cfg_GetNodeFirstOper(from), node);
    cfg_ChangeEdgeSucc(edge, node);
    if (cfg_IsNodeBlackHole(from)) cfg_SetNodeFlag(node, CFG_NODE_FLAG_BLACK_HOLE, 1);
    // Falling into the new node keeps the source's section with it.
    if (!IsWUQ() && cfg_IsEdgeSourceIRV7NFall(edge) && cfg_GetNodeFlag(from, CFG_NODE_FLAG_SECTION))
        cfg_SetNodeFlag(node, CFG_NODE_FLAG_SECTION, 1);

    void* out = cfg_GetNodeFirstSucc(node);
    cfg_SetEdgeFlag(out, CFG_EDGE_FLAG_BACK, cfg_IsEdgeBack(edge));
    cfg_SetEdgeFlag(edge, CFG_EDGE_FLAG_BACK, 0);
    cfg_SetNodeLoop(node, loop);
    if (cfg_IsEdgeRegionBreak(edge)) cfg_SetEdgeFlag(out, CFG_EDGE_FLAG_REGION_BREAK, 1);
    if (cfg_IsEdgeFict(edge)) cfg_SetEdgeFlag(out, CFG_EDGE_FLAG_FICT, 1);

    double counter = cfg_GetEdgeCounter(edge);
    if (fpa_IsNotUnknown(counter)) {
        cfg_SetEdgeCounter(out, counter);
        cfg_SetNodeCounter(node, counter);
        cfg_SetEdgeProb(out, 1.0);
    }

    cfg_NodeT_t t = CFG_NODE_T_NONE;
    for (void* e = cfg_GetNodeFirstPred(node); e != nullptr; e = cfg_GetNextPred(e))
        t = std::max(t, cfg_GetNodeTemperature(cfg_GetEdgeSource(e)));
    for (void* e = cfg_GetNodeFirstSucc(node); e != nullptr; e = cfg_GetNextSucc(e))
        t = std::max(t, cfg_GetNodeTemperature(cfg_GetEdgeTarget(e)));
    cfg_SetNodeTemperature(node, t);

    cfg_CorrectTreesAfterINNOE(node, from, to);
    cfg_ActivateTransformCorrectors(graph, CFG_TRANSFORM_INSERT_NODE_ON_EDGE, edge, nullptr);
    return node;
}
