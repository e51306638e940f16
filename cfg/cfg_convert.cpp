// Conversions of a node's kind: simple to two-way, and any kind to simple.
#include "cfg/cfg_convert.h"

#include "cfg/cfg_branchv7n.h"
#include "cfg/cfg_build.h"
#include "cfg/cfg_corrector.h"
#include "cfg/cfg_delete.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_operquery.h"
#include "cfg/cfg_predset.h"
#include "dataflow/predicates/pca_ppgindex.h"
#include "dataflow/dfa_cfgcorrect.h"
#include "dataflow/dfa_dugedit.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7nopt_calls.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/metair_level.h"
#include "profile/prof_edgeprob.h"
#include "support/arith/fpa.h"
#include "support/ice.h"
#include "support/pending.h"
#include "wuq/wuq_block.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_duhandle.h"
#include "wuq/wuq_const.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_oper.h"
#include "wuq/wuq_operctor.h"

static inline bool IsWUQ()
{
    return metair_IRType == 0;
}

// The constructions read the edges a node of their kind has (one for a simple node, two for a
// two-way one); another kind would have them edit the wrong edges silently.
static void RequireKind(void* node, cfg_NodeType_t kind, const char* reason)
{
    VYQ_CHECK(cfg_GetNodeType(node) == kind, reason);
}

// The start node ends in a plain transfer like a simple node; its kind only names it the entry.
static void RequireSimple(void* node, const char* reason)
{
    cfg_NodeType_t kind = cfg_GetNodeType(node);
    VYQ_CHECK((kind == CFG_NODE_SIMPLE || kind == CFG_NODE_START) &&
                  cfg_GetNodeFirstSucc(node) != nullptr &&
                  cfg_GetNextSucc(cfg_GetNodeFirstSucc(node)) == nullptr,
              reason);
}

// Operations carry predicate-path index lists.
#define PROC_STATE_PPG_INDEX 17

// irv7n: the old edge's branch is guarded by cond so that it is taken when the new edge is not,
// and the END falls through along the new edge.
static void* Simple2IfIRV7N(void* node, void* target, void* cond, int pattern, void* cond_oper)
{
    void* old = cfg_GetNodeFirstSucc(node);
    if (cfg_IsEdgeSourceIRV7NFall(old)) cfg_IRV7NFall2Branch(node, nullptr);
    unsigned patn = pattern == VUSKO_PREDCT_PATN_ALWAYS ? (unsigned)VUSKO_PREDCT_PATN_ALWAYS
                    : pattern == VUSKO_PREDCT_PATN_TRUE ? (unsigned)VUSKO_PREDCT_PATN_FALSE
                                                         : (unsigned)VUSKO_PREDCT_PATN_TRUE;
    irv7nopt_AddOperPredctArg((irv7n_Oper_r*)cfg_GetEdgeOper(old), (irv7n_Operand_r*)cond, patn,
                              (irv7n_Oper_r*)cond_oper);
    void* edge = cfg_InitEdge(node, target, CFG_SPACE_CONTROL);
    // The start node stays the start node; its edges take the two-way kind all the same.
    if (cfg_GetNodeType(node) == CFG_NODE_SIMPLE) cfg_SetNodeType(node, CFG_NODE_IF);
    cfg_SetEdgeType(old, CFG_EDGE_IF);
    cfg_SetEdgeType(edge, CFG_EDGE_IF);
    void* end = cfg_GetNodeLastOper(node);
    cfg_SetEdgeOper(edge, end);
    cfg_SetIRV7NOperCFGRef(end, edge);
    return edge;
}

// The conversion without counters: N's block end becomes a BRANCH on cond whose side for the
// pattern leads to target and whose other side to the old successor.
static void* Simple2IfInternal(void* node, void* target, void* cond, int pattern, void* cond_oper)
{
    void* old = cfg_GetNodeFirstSucc(node);
    void* succ = cfg_GetEdgeTarget(old);
    if (target == nullptr) target = succ;
    if (!IsWUQ()) return Simple2IfIRV7N(node, target, cond, pattern, cond_oper);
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

void* cfg_Simple2IfUnsafe(void* node, void* target, void* cond, int pattern, void* cond_oper)
{
    RequireSimple(node, "cfg_Simple2IfUnsafe: node not simple");
    return Simple2IfInternal(node, target, cond, pattern, cond_oper);
}

void* cfg_Simple2IfProb(void* node, void* target, void* cond, int pattern, void* cond_oper,
                        double prob)
{
    RequireSimple(node, "cfg_Simple2IfProb: node not simple");
    void* old = cfg_GetNodeFirstSucc(node);
    void* edge = Simple2IfInternal(node, target, cond, pattern, cond_oper);
    if (!wuq_GetProcState(cfg_GetGraphProc(cfg_GetNodeGraph(node)), CFG_PROC_STATE_PROFILE))
        return edge;
    if (fpa_IsZero(prob)) {
        cfg_SetEdgeCounter(edge, 0.0);
        cfg_SetEdgeProb(edge, 0.0);
        return edge;
    }
    double n = cfg_GetNodeCounter(node);
    double rest = fpa_Sub(1.0, prob);
    cfg_SetEdgeCounter(old, fpa_Mul(n, rest));
    cfg_SetEdgeProb(old, rest);
    cfg_SetEdgeCounter(edge, fpa_Mul(n, prob));
    cfg_SetEdgeProb(edge, prob);
    return edge;
}

void* cfg_Simple2If(void* node, void* target, void* cond, int pattern, void* cond_oper,
                    double count)
{
    RequireSimple(node, "cfg_Simple2If: node not simple");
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
    RequireSimple(node, "cfg_Simple2IfWithNeverCmp: not simple");
    void* cmp = cfg_MakeNeverCmp(node);
    double n = cfg_GetNodeCounter(node);
    double count = fpa_IsNotUnknown(n) ? 0.0 : n;
    if (IsWUQ()) return cfg_Simple2If(node, target, cmp, VUSKO_PREDCT_PATN_TRUE, cmp, count);
    // VYQ_PENDING("irv7n operation dominator numbers"): optional, the compare gets none.
    auto* c = (irv7n_Oper_r*)cmp;
    if (wuq_GetProcState(cfg_GetGraphProc(cfg_GetNodeGraph(node)), PROC_STATE_PPG_INDEX))
        pca_InheriteOperPPGIndexList(cfg_GetNodeLastOper(node), c);
    irv7n_Operand_r cond = *c->resultsList;
    cond.next = nullptr;
    return cfg_Simple2If(node, target, &cond, VUSKO_PREDCT_PATN_TRUE, c, count);
}

// The edge a node made simple keeps takes all of the node's count, or none when it is never taken.
static void SetKeptEdgeCount(void* node, void* keep)
{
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
}

void* cfg_ConvertNode2Simple(void* node, void* keep, int rm_cond, const char* text)
{
    void* graph = cfg_GetNodeGraph(node);
    void* proc = cfg_GetGraphProc(graph);
    if (!IsWUQ()) {
        cfg_IRV7NIf2Fall(node, keep, rm_cond, text);
        SetKeptEdgeCount(node, keep);
        return node;
    }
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
    SetKeptEdgeCount(node, keep);
    return node;
}

void* cfg_ConvertReturnNode2Simple(void* node, const char*)
{
    void* edge = cfg_GetNodeFirstSucc(node);
    if (IsWUQ()) {
        void* end = wuq_ReplaceBlockEndToOperEnd(cfg_GetNodeLastOper(node),
                                                 cfg_GetNodeFirstOper(cfg_GetEdgeTarget(edge)));
        cfg_LinkNodeWithSource(node, cfg_GetNodeFirstOper(node));
        cfg_LinkEdgeWithOperWUQ(edge, end);
    } else {
        cfg_IRV7NReturn2Fall(node, nullptr);
    }
    cfg_SetNodeType(node, CFG_NODE_SIMPLE);
    cfg_SetEdgeType(edge, CFG_EDGE_SIMPLE);
    double n = cfg_GetNodeCounter(node);
    cfg_SetEdgeCounter(edge, n);
    if (fpa_IsNotUnknown(n)) cfg_SetEdgeProb(edge, 1.0);
    return node;
}

// ---- Switches
// ------------------------------------------------------------------------------------

// An irv7n switch is an indirect branch through a jump table that the relinking fills from the
// case edges; these constructions build a wuq SWITCH's label list and have no irv7n form.
void cfg_Simple2Switch(void* node, void* value, const char* text)
{
    VYQ_CHECK(IsWUQ(), "cfg_Simple2Switch: wuq only");
    if (void* e = cfg_GetNodeFirstSucc(node)) cfg_DeleteEdge(e, text);
    wuq_ReplaceBlockEndToSwitch(cfg_GetNodeLastOper(node), value);
    cfg_LinkNodeWithSource(node, cfg_GetNodeFirstOper(node));
}

void* cfg_AddSwEdge(void* node, void* target, void* after, void* value, double count, const char*)
{
    RequireKind(node, CFG_NODE_SWITCH, "cfg_AddSwEdge: node not a switch");
    VYQ_CHECK(IsWUQ(), "cfg_AddSwEdge: wuq only");
    void* edge = cfg_InitEdge(node, target, CFG_SPACE_CONTROL);
    void* entry = wuq_AddOperSwitchLabel(cfg_GetNodeLastOper(node), value,
                                         cfg_GetNodeFirstOper(target), after);
    cfg_LinkEdgeWithListElem(edge, entry);
    if (fpa_IsNotUnknown(count)) {
        cfg_SetEdgeCounter(edge, count);
        // A node that never ran gives its alternatives no share rather than a quotient by zero.
        double n = cfg_GetNodeCounter(node);
        double p = fpa_IsGrt(n, 0.0) ? fpa_Div(count, n) : 0.0;
        cfg_SetEdgeProb(edge, fpa_IsZero(p) ? 0.0 : p);
    }
    return edge;
}

void cfg_DeleteSwitchEdge(void* edge, const char* text)
{
    cfg_DeleteEdge(edge, text);
}

// ---- Two-way nodes
// -------------------------------------------------------------------------------

void* cfg_GetIfNodeComplementEdge(void* node, void* edge)
{
    RequireKind(node, CFG_NODE_IF, "cfg_GetIfNodeComplementEdge: not two-way");
    void* first = cfg_GetNodeFirstSucc(node);
    return edge == first ? cfg_GetNextSucc(first) : first;
}

// irv7n: the branch is guarded by a compare of two zeros made after the node's work, taken
// always (pattern 1) unless the edge to keep is the fall-through (pattern 0: never taken).
static void RealizeIfEdgeIRV7N(void* node, void* edge)
{
    irv7n_Oper_r* branch = (irv7n_Oper_r*)cfg_GetEdgeOper(cfg_ParseIRV7nIfNode(node, nullptr));
    VYQ_CHECK(branch != nullptr, "irv7n two-way node without a branch");
    irv7n_Oper_r* at = (irv7n_Oper_r*)cfg_FindLastActionPointPrev(node);
    irv7n_Oper_r* cmp = irv7nopt_MakeTrueOper(at->next, nullptr);
    cmp->block = node;
    void* proc = cfg_GetGraphProc(cfg_GetNodeGraph(node));
    if (wuq_GetProcState(proc, PROC_STATE_PPG_INDEX)) pca_InheriteOperPPGIndexList(cfg_GetNodeFirstOper(node), cmp);
    int pos = irv7n_GetOperPredctPos(branch);
    if (irv7n_Operand_r* p = pos != -1 ? irv7n_GetOperArg(branch, pos) : nullptr) {
        // Through the def-use graph a guard fed from another block loses its def-use edge too.
        if (wuq_GetProcState(proc, WUQ_PROC_STATE_DU_GRAPH))
            p = (irv7n_Operand_r*)dfa_DeleteArgDUFEdge(branch, p);
        if ((p->descr >> 31) != 0) irv7nopt_DeleteDepDF(p);
        irv7nopt_DeleteOperPredct(branch);
    }
    unsigned patn = cfg_IsEdgeSourceIRV7NFall(edge) ? (unsigned)VUSKO_PREDCT_PATN_FALSE : (unsigned)VUSKO_PREDCT_PATN_TRUE;
    irv7nopt_AddOperPredctArg(branch, cmp->resultsList, patn, cmp);
}

void cfg_RealizeIfEdgeByConstCmp(void* node, void* edge)
{
    RequireKind(node, CFG_NODE_IF, "cfg_RealizeIfEdgeByConstCmp: not two-way");
    if (!IsWUQ()) {
        RealizeIfEdgeIRV7N(node, edge);
        return;
    }
    wuq_Oper_r* branch = wuq_AsOper(cfg_GetNodeBranchOper(node));
    void* a = wuq_MakeOperConst(wuq_MakeConstIntHost(wuq_SInt32Class, 0), branch->prev);
    void* b = wuq_MakeOperConst(wuq_MakeConstIntHost(wuq_SInt32Class, 0), a);
    wuq_OperName_t name =
        cfg_GetEdgePredctPatn(edge) == VUSKO_PREDCT_PATN_TRUE ? WUQ_OPER_EQ_I : WUQ_OPER_NE_I;
    void* cmp = wuq_MakeOperCmp(name, a, b, b);
    wuq_LinkOpers(cmp, branch);
    wuq_SetOperArg1(branch, cmp);
}

void cfg_InterchangeCond(void* node, const char* text)
{
    // A wuq BRANCH names both of its labels, so there is no fall-through role to exchange.
    if (!IsWUQ()) cfg_InterchangeIRV7NCond(node, text);
}
