// Conversions of a node's kind: simple to two-way, and any kind to simple.
#include "cfg/cfg_convert.h"

#include "cfg/cfg_build.h"
#include "cfg/cfg_corrector.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_operquery.h"
#include "dataflow/dfa_cfgcorrect.h"
#include "irv7n/metair_level.h"
#include "profile/prof_edgeprob.h"
#include "support/arith/fpa.h"
#include "support/pending.h"
#include "wuq/wuq_block.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_oper.h"

static inline bool IsWUQ()
{
    return metair_IRType == 0;
}

// The conversion without counters: N's block end becomes a BRANCH on cond whose side for the
// pattern leads to target and whose other side to the old successor.
static void* Simple2IfInternal(void* node, void* target, void* cond, int pattern, void*)
{
    void* old = cfg_GetNodeFirstSucc(node);
    void* succ = cfg_GetEdgeTarget(old);
    if (target == nullptr) target = succ;
    if (!IsWUQ()) VYQ_PENDING("cfg_IRV7NFall2Branch");
    void* start = cfg_GetNodeFirstOper(node);
    void* to_target = cfg_GetNodeFirstOper(target);
    void* to_succ = cfg_GetNodeFirstOper(succ);
    void* branch = pattern == 1
                       ? wuq_ReplaceBlockEndToBranch(cfg_GetNodeLastOper(node), cond, to_target, to_succ)
                       : wuq_ReplaceBlockEndToBranch(cfg_GetNodeLastOper(node), cond, to_succ, to_target);
    void* edge = cfg_InitEdge(node, target, CFG_SPACE_CONTROL);
    cfg_LinkNodeWithSource(node, start);
    wuq_LabelEntry_r* on_true = wuq_GetOperLabelList(branch);
    wuq_LabelEntry_r* on_false = on_true->next;
    cfg_LinkEdgeWithListElem(edge, pattern == 1 ? on_true : on_false);
    cfg_LinkEdgeWithListElem(old, pattern == 1 ? on_false : on_true);
    return edge;
}

void* cfg_Simple2If(void* node, void* target, void* cond, int pattern, void* cond_oper,
                    double count)
{
    void* old = cfg_GetNodeFirstSucc(node);
    double before = cfg_GetEdgeCounter(old);
    void* edge = Simple2IfInternal(node, target, cond, pattern, cond_oper);
    if (!wuq_GetProcState(cfg_GetGraphProc(cfg_GetNodeGraph(node)), CFG_PROC_STATE_PROFILE))
        return edge;
    if (fpa_IsUnknown(count) && fpa_IsNotUnknown(before)) count = 0.0;
    if (fpa_IsUnknown(count)) return edge;
    if (fpa_IsZero(count)) {
        cfg_SetEdgeCounter(edge, 0.0);
        cfg_SetEdgeProb(edge, 0.0);
        return edge;
    }
    // An unknown old counter stays unknown rather than turning into a negative count.
    cfg_SetEdgeCounter(old, fpa_IsUnknown(before) ? -1.0 : fpa_Sub(before, count));
    // Unless settling the old edge gave the new one its counter (a probability of 0 or 1 does),
    // the new edge takes the count: a known count is never dropped.
    prof_UpdateEdgeProbabilityAndCounter(old);
    if (fpa_IsUnknown(cfg_GetEdgeCounter(edge))) {
        cfg_SetEdgeCounter(edge, count);
        prof_UpdateEdgeProbabilityAndCounter(edge);
    }
    return edge;
}

void* cfg_Simple2IfWithNeverCmp(void* node, void* target, const char*)
{
    void* cmp = cfg_MakeNeverCmp(node);
    if (!IsWUQ()) VYQ_PENDING("pca_InheriteOperPPGIndexList");
    double n = cfg_GetNodeCounter(node);
    return cfg_Simple2If(node, target, cmp, VUSKO_PREDCT_PATN_TRUE, cmp,
                         fpa_IsNotUnknown(n) ? 0.0 : n);
}

void* cfg_ConvertNode2Simple(void* node, void* keep, int, const char*)
{
    void* graph = cfg_GetNodeGraph(node);
    void* proc = cfg_GetGraphProc(graph);
    if (!IsWUQ()) VYQ_PENDING("cfg_IRV7NIf2Fall");
    void* end = wuq_ReplaceBlockEndToOperEnd(cfg_GetNodeLastOper(node),
                                             cfg_GetNodeFirstOper(cfg_GetEdgeTarget(keep)));
    for (void* e = cfg_GetNodeFirstSucc(node); e != nullptr;) {
        void* next = cfg_GetNextSucc(e);
        if (e != keep) {
            cfg_SetEdgeOper(e, nullptr);
            cfg_ActivateTransformCorrectors(graph, CFG_TRANSFORM_DELETE_EDGE, e, nullptr);
            dfa_CorrectDUGBeforeRemoveEdge(e);
            graph_DeleteEdge(e);
        }
        e = next;
    }
    cfg_LinkNodeWithSource(node, cfg_GetNodeFirstOper(node));
    cfg_LinkEdgeWithOperWUQ(keep, end);
    if (wuq_GetProcState(proc, CFG_PROC_STATE_IRV7N)) {
        cfg_NodeExt_r* ext = cfg_GetNodeExt(node);
        if (ext != nullptr) ext->switch_table = nullptr;
        cfg_SetNodeSwitchAltsNum(node, 0);
    }
    double n = cfg_GetNodeCounter(node);
    if (fpa_IsNotUnknown(n)) {
        if (cfg_IsEdgeAlwaysZero(keep)) {
            cfg_SetEdgeCounter(keep, 0.0);
            cfg_SetEdgeProb(keep, 0.0);
        } else {
            cfg_SetEdgeProb(keep, 1.0);
            cfg_SetEdgeCounter(keep, n);
        }
    }
    return node;
}
