// Conditional paths made by splitting a node after an operation: a guarded empty block or a
// guarded branch to a given node, then- and else-nodes under a condition, and a simple node
// forked into two paths that meet again.
#define VYQ_FRIMO32_PER_BUILD // irv7n operation names are this build's
#include "cfg/cfg_ifsplit.h"

#include <initializer_list>
#include <vector>

#include "cfg/cfg_branchv7n.h"
#include "cfg/cfg_build.h"
#include "cfg/cfg_convert.h"
#include "cfg/cfg_djgraph.h"
#include "cfg/cfg_edge.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_operquery.h"
#include "cfg/cfg_loop.h"
#include "cfg/cfg_split.h"
#include "cfg/cfg_tree.h"
#include "dataflow/dfa_dug.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_operiter.h"
#include "irv7n/irv7nopt_blocks.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/metair_level.h"
#include "irv7n/metair_objects.h"
#include "support/arith/fpa.h"
#include "support/ice.h"
#include "support/pending.h"
#include "wuq/wuq_module.h"

static void RequireIRV7N(const char* reason)
{
    VYQ_CHECK(metair_IRType == VUSKO_IR_TYPE_IRV7N, reason);
}

static void* NodeProc(void* node)
{
    return cfg_GetGraphProc(cfg_GetNodeGraph(node));
}

// The node of the operation split right after it; the second half is returned.
static void* SplitAfter(irv7n_Oper_r* op, void* callback)
{
    void* node = op->block;
    VYQ_CHECK(node != nullptr && op != cfg_GetNodeLastOper(node), "split after no node's operation");
    // Data-flow edges cut by the split must become def-use edges where the procedure keeps them.
    if (callback == nullptr && metair_GetProcDUGraph(NodeProc(node)) != nullptr)
        callback = (void*)cfg_SplitDUCallback;
    return cfg_SplitNodeByOper(node, op->next, callback, nullptr);
}

// The operation's result as a condition record of its own (the conversion marks what it is
// given).
static irv7n_Operand_r ResultCond(const irv7n_Oper_r* op)
{
    VYQ_CHECK(op->resultsList != nullptr, "condition operation without result");
    irv7n_Operand_r c = *op->resultsList;
    c.next = nullptr;
    c.descr &= ~(1u << 31);
    return c;
}

// The trees and DJ graphs are not kept across edges added to a node that has no tree place yet;
// they are dropped, and phases test their state before reading them.
static void DropTrees(void* graph)
{
    cfg_ClearTree(graph, CFG_TREE_DOM);
    cfg_ClearTree(graph, CFG_TREE_PDOM);
    cfg_ClearDJGraph(graph, CFG_DJ_GRAPH);
    cfg_ClearDJGraph(graph, CFG_RDJ_GRAPH);
}

// After the node was made two-way towards `taken_to` with the new fall edge: the branch edge y
// takes the pattern's side (probability 0) to taken_to, the fall edge (probability 1) the second
// half.
static void BranchUnderPattern(void* node, void* fall, void* taken_to, void* second, double count)
{
    void* y = cfg_ParseIRV7nIfNode(node, nullptr);
    VYQ_CHECK(y != nullptr && y != fall, "two-way node without its branch");
    cfg_SetEdgeProb(y, 0.0);
    cfg_SetEdgeProb(fall, 1.0);
    if (fpa_IsNotUnknown(count)) {
        cfg_SetEdgeCounter(y, 0.0);
        cfg_SetEdgeCounter(fall, count);
    }
    irv7n_InvertOperPredctPatn((irv7n_Oper_r*)cfg_GetEdgeOper(y));
    cfg_ChangeEdgeSucc(y, taken_to);
    cfg_ChangeEdgeSucc(fall, second);
}

static void CopyJoinAttr(void* from, void* to)
{
    cfg_SetNodeJoinAttr(to, cfg_GetNodeJoinAttr(from) == CFG_JOIN_ATTR_NEVER ? CFG_JOIN_ATTR_NEVER : CFG_JOIN_ATTR_NONE);
}

void* cfg_SplitNodeAndInsertIfThen(void* oper, int pattern)
{
    RequireIRV7N("cfg_SplitNodeAndInsertIfThen: irv7n only");
    auto* o = (irv7n_Oper_r*)oper;
    void* node = o->block;
    void* graph = cfg_GetNodeGraph(node);
    double m = cfg_GetNodeCounter(node);
    void* r = SplitAfter(o, nullptr);
    void* s = cfg_AppendEmptyNodeWithEdge(r, nullptr);
    void* loop = cfg_GetNodeLoop(r);
    void* tree = cfg_GetGraphLoopTree(graph);
    cfg_SetNodeLoop(s, loop != nullptr ? loop : tree != nullptr ? cfg_GetGraphStart(tree) : nullptr);
    cfg_SetEdgeFlag(cfg_GetNodeFirstSucc(s), CFG_EDGE_FLAG_BACK, 0);
    irv7n_Operand_r cond = ResultCond(o);
    void* fall = cfg_Simple2If(node, s, &cond, pattern, o, m);
    unsigned hole = cfg_IsNodeBlackHole(node);
    cfg_SetNodeFlag(s, CFG_NODE_FLAG_BLACK_HOLE, hole);
    cfg_SetNodeFlag(r, CFG_NODE_FLAG_BLACK_HOLE, hole);
    CopyJoinAttr(node, s);
    CopyJoinAttr(node, r);
    BranchUnderPattern(node, fall, s, r, m);
    DropTrees(graph);
    return s;
}

void* cfg_SplitNodeAndTransformToIf(void* oper, int pattern, void* target)
{
    RequireIRV7N("cfg_SplitNodeAndTransformToIf: irv7n only");
    auto* o = (irv7n_Oper_r*)oper;
    void* node = o->block;
    double m = cfg_GetNodeCounter(node);
    void* r = SplitAfter(o, nullptr);
    CopyJoinAttr(node, r);
    irv7n_Operand_r cond = ResultCond(o);
    void* fall = cfg_Simple2If(node, target, &cond, pattern, o, m);
    BranchUnderPattern(node, fall, target, r, m);
    DropTrees(cfg_GetNodeGraph(node));
    return r;
}

void* cfg_SplitNodeByCondNodes(void* oper, void* cond, int pattern, int else_node, int profile, double prob,
                               void** second, void** then_node, void** else_out, void* callback)
{
    RequireIRV7N("cfg_SplitNodeByCondNodes: irv7n only");
    auto* o = (irv7n_Oper_r*)oper;
    void* node = o->block;
    void* s = SplitAfter(o, callback);
    void* x = cfg_GetNodeFirstSucc(node);
    double b = cfg_GetEdgeCounter(x);
    void* v = profile ? cfg_Simple2If(node, s, cond, pattern, nullptr, -1.0)
                      : cfg_Simple2IfUnsafe(node, s, cond, pattern, nullptr);
    void* t = cfg_InsertNewNodeOnEdge(v);
    void* z = cfg_GetNodeFirstSucc(t);
    if (profile) {
        // A share too small to count on the split's counter is none at all (or all of it).
        double share = fpa_IsLeq(prob, 0.5) ? prob : fpa_Sub(1.0, prob);
        if (fpa_IsNotZero(b) && fpa_IsZero(fpa_Mul(b, share))) prob = fpa_IsLeq(prob, 0.5) ? 0.0 : 1.0;
        double rest = fpa_Sub(1.0, prob);
        cfg_SetEdgeProb(x, rest);
        cfg_SetEdgeCounter(x, fpa_Mul(b, rest));
        cfg_SetEdgeProb(v, prob);
        cfg_SetEdgeProb(z, 1.0);
        double c = fpa_Mul(b, prob);
        cfg_SetEdgeCounter(v, c);
        cfg_SetNodeCounter(t, c);
        cfg_SetEdgeCounter(z, c);
    }
    void* e = else_node ? cfg_InsertNewNodeOnEdge(x) : nullptr;
    // VYQ_PENDING("cfa_CorrectDomTreeAfterSplitNodeByCondNodes"): optional, the split and each node
    // put on an edge keep the trees themselves, and the edge added between the split halves runs
    // parallel to one already there, which changes no dominance.
    if (cond == o->resultsList) {
        irv7n_Oper_r* end = (irv7n_Oper_r*)cfg_GetNodeLastOper(node);
        irv7n_Oper_r* start = (irv7n_Oper_r*)cfg_GetNodeFirstOper(node);
        for (irv7n_Oper_r* y = end->prev; y != nullptr && y != start; y = y->prev) {
            if (irv7n_GetOperName(y) != IRV7N_OP_BRANCH) continue;
            int pos = irv7n_GetOperPredctPos(y);
            irv7n_Operand_r* p = pos != -1 ? irv7n_GetOperArg(y, pos) : nullptr;
            if (p != nullptr && (p->descr >> 31) == 0) irv7nopt_MakeDFEdge(o, y, p);
            break;
        }
    }
    if (second != nullptr) *second = s;
    if (then_node != nullptr) *then_node = t;
    if (else_out != nullptr) *else_out = e;
    return oper;
}

void* cfg_ForkSimpleNode(void* node, void* oper, double prob, void** p_out, void** q_out, int du)
{
    RequireIRV7N("cfg_ForkSimpleNode: irv7n only");
    VYQ_CHECK(cfg_GetNodeType(node) == CFG_NODE_SIMPLE, "cfg_ForkSimpleNode: node not simple");
    void* graph = cfg_GetNodeGraph(node);
    auto* o = (irv7n_Oper_r*)oper;
    void* x = cfg_GetNodeFirstSucc(node);
    // The phi inputs at the successor that came through x come through F's edge once F is on x.
    std::vector<void*> through_x;
    unsigned region_break = cfg_GetEdgeFlag(x, CFG_EDGE_FLAG_REGION_BREAK);
    if (du) {
        int space = dfa_GetDUSpace();
        for (void* phi = cfg_GetNodeRec(cfg_GetEdgeTarget(x))->phi_list; phi != nullptr;
             phi = dfa_GetDUNodeRec(phi)->next)
            for (void* e = graph_GetNodeFirstEdgeInSpace(phi, GRAPH_DIR_PRED, space); e != nullptr;
                 e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED))
                if (dfa_GetDUEdgeRec(e)->cfgEdge == x) {
                    dfa_GetDUEdgeRec(e)->cfgEdge = nullptr;
                    through_x.push_back(e);
                }
    }
    void* after_node = ((irv7n_Oper_r*)cfg_GetNodeLastOper(node))->next;
    void* f = cfg_InsertNewNodeOnEdge(x);
    irv7n_Operand_r cond = ResultCond(o);
    double n = cfg_GetNodeCounter(node);
    void* v = cfg_Simple2If(node, f, &cond, VUSKO_PREDCT_PATN_FALSE, o,
                            fpa_IsNotUnknown(n) ? fpa_Mul(prob, n) : -1.0);
    void* p = cfg_InsertNewNodeOnEdge(v);
    void* q = cfg_InsertNewNodeOnEdge(x);
    for (void* m : {p, q}) {
        cfg_SetEdgeFlag(cfg_GetNodeFirstPred(m), CFG_EDGE_FLAG_REGION_BREAK, 0);
        cfg_SetEdgeFlag(cfg_GetNodeFirstSucc(m), CFG_EDGE_FLAG_REGION_BREAK, 0);
    }
    if (du) {
        void* fd = cfg_GetNodeFirstSucc(f);
        cfg_SetEdgeFlag(fd, CFG_EDGE_FLAG_REGION_BREAK, region_break);
        for (void* e : through_x)
            dfa_GetDUEdgeRec(e)->cfgEdge = fd;
    }
    if (!wuq_GetProcState(cfg_GetGraphProc(graph), CFG_PROC_STATE_RELINK)) {
        irv7n_Oper_r* chain[] = {(irv7n_Oper_r*)cfg_GetNodeFirstOper(node), (irv7n_Oper_r*)cfg_GetNodeFirstOper(q),
                                 (irv7n_Oper_r*)cfg_GetNodeFirstOper(p), (irv7n_Oper_r*)cfg_GetNodeFirstOper(f)};
        for (int i = 0; i + 1 < 4; i++)
            irv7nopt_LinkOpers(irv7nopt_GetBlockPair(chain[i]), chain[i + 1]);
        irv7nopt_LinkOpers(irv7nopt_GetBlockPair(chain[3]), (irv7n_Oper_r*)after_node);
    }
    if (p_out != nullptr) *p_out = p;
    if (q_out != nullptr) *q_out = q;
    return f;
}
