// Building a procedure's control-flow graph straight from its irv7n form, and binding irv7n
// blocks and control transfers to nodes and edges both ways.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include <cstdint>
#include <cstdio>
#include <vector>

#include "cfg/cfg_build.h"
#include "cfg/cfg_content.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_ucf.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7n_label.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_pending23.h"
#include "irv7n/irv7nopt_blocks.h"
#include "irv7n/irv7nopt_ir.h"
#include "support/arith/const.h"
#include "support/graph.h"
#include "support/ice.h"
#include "support/scr.h"
#include "support/state_register.h"
#include "wuq/wuq_module.h"

// Label kind of a debug-statement position on an ENTER.
static const unsigned kLabelDebug = 4;

static inline bool InRange(unsigned n, irv7n_OperName_t lo, irv7n_OperName_t hi)
{
    return n >= lo && n <= hi;
}

// The delimiters keep their partner in word 0 and the calls keep barrier bits in its first half,
// so the control-flow reference has a word of its own, which no other field of an operation uses.
static bool HasCFGRef(const irv7n_Oper_r* op)
{
    unsigned n = irv7n_GetOperName(op);
    return InRange(n, IRV7N_OP_BRANCH, IRV7N_OP_RBRANCH) || InRange(n, IRV7N_OP_ENTER, IRV7N_OP_END) ||
           InRange(n, IRV7N_OP_RETURN, IRV7N_OP_LEAF_RETURN) || InRange(n, IRV7N_OP_INVOKE, IRV7N_OP_IINVOKEDq);
}

void* cfg_GetIRV7NOperCFGRef(const void* oper)
{
    const irv7n_Oper_r* op = (const irv7n_Oper_r*)oper;
    return HasCFGRef(op) ? (void*)(uintptr_t)op->specAttrs[7] : nullptr;
}

void cfg_SetIRV7NOperCFGRef(void* oper, void* ref)
{
    irv7n_Oper_r* op = (irv7n_Oper_r*)oper;
    if (HasCFGRef(op)) op->specAttrs[7] = (uint64_t)(uintptr_t)ref;
}

static void SetProcState(void* proc, int state, unsigned v)
{
    state_SetStateValue(((wuq_Proc_r*)proc)->states, state, v);
}

static irv7n_IR_r* ProcIR(void* graph)
{
    return (irv7n_IR_r*)cfg_GetGraphRec(graph)->ir_data;
}

// An internal error that names the operation: its name and identifying number.
[[noreturn]] static void OperError(const char* what, const irv7n_Oper_r* op, int line)
{
    static char text[128];
    std::snprintf(text, sizeof text, "%s: %s #%d", what, irv7n_OperNameAttrTable[irv7n_GetOperName(op)].name,
                  (int)op->identNum);
    vusko_InternalErrorRelease(text, __FILE__, line);
}

void cfg_SetNodeOpersCFGRef(void* node, void* first)
{
    irv7n_Oper_r* start = (irv7n_Oper_r*)cfg_GetNodeFirstOper(node);
    irv7n_Oper_r* end = (irv7n_Oper_r*)cfg_GetNodeLastOper(node);
    if (start == nullptr || end == nullptr) return;
    irv7nopt_SetBlockPair(start, end);
    void* form = cfg_GetGraphRec(cfg_GetNodeGraph(node))->ir_data;
    for (irv7n_Oper_r* x = first != nullptr ? (irv7n_Oper_r*)first : start;; x = x->next) {
        if (form != nullptr) irv7nopt_ActivateTransformCorrectors(form, IRV7NOPT_TRANSFORM_BLOCK, x, node);
        x->block = node;
        if (x == end || x->next == nullptr) break;
    }
}

// The kind an irv7n block takes from how it ends.
static cfg_NodeType_t IRV7NBlockKind(const irv7n_Oper_r* start, const irv7n_Oper_r* end)
{
    unsigned n = irv7n_GetOperName(end);
    if (n == IRV7N_OP_STOP) return CFG_NODE_STOP;
    if (n != IRV7N_OP_END) OperError("unexpected irv7n block end", end, __LINE__);
    if (irv7n_GetOperName(start) == IRV7N_OP_BEGPROC) return CFG_NODE_START;
    const irv7n_Oper_r* x = end->prev;
    unsigned xn = irv7n_GetOperName(x);
    if (xn == IRV7N_OP_BRANCH) {
        int pos = irv7n_GetOperPredctPos(x);
        return pos != -1 && irv7n_GetOperArg(x, pos) != nullptr ? CFG_NODE_IF : CFG_NODE_SIMPLE;
    }
    if (xn == IRV7N_OP_RETURN) return CFG_NODE_RETURN;
    if (xn == IRV7N_OP_BEGPROC) return CFG_NODE_SIMPLE;
    for (; x != nullptr; x = x->prev) {
        unsigned k = irv7n_GetOperName(x);
        if (InRange(k, IRV7N_OP_INVOKE, IRV7N_OP_IINVOKEDq)) return CFG_NODE_IF;
        if (k == IRV7N_OP_ENTER || k == IRV7N_OP_BEGPROC) break;
    }
    return CFG_NODE_SIMPLE;
}

static void BindNode(void* node, irv7n_Oper_r* start)
{
    cfg_SetIRV7NOperCFGRef(start, node);
    irv7n_Oper_r* end = irv7nopt_GetBlockPair(start);
    cfg_Node_r* r = cfg_GetNodeRec(node);
    r->first_oper = start;
    r->last_oper = end;
    if (end != nullptr) cfg_SetIRV7NOperCFGRef(end, nullptr);
}

void* cfg_MakeNodeByIRSource(void* graph, void* block_start, void* data)
{
    return cfg_LinkNodeWithIRSource(cfg_InitNode(graph), block_start, data);
}

void* cfg_LinkNodeWithIRSource(void* node, void* block_start, void*)
{
    irv7n_Oper_r* start = (irv7n_Oper_r*)block_start;
    BindNode(node, start);
    irv7n_Oper_r* end = (irv7n_Oper_r*)cfg_GetNodeLastOper(node);
    VYQ_CHECK(end != nullptr, "irv7n node bound to no block start");
    cfg_SetNodeType(node, IRV7NBlockKind(start, end));
    for (irv7n_Oper_r* x = start;; x = x->next) {
        x->block = node;
        if (x == end) break;
        VYQ_CHECK(x->next != nullptr, "irv7n block chain ends before its end");
    }
    // A statement's debug position needs its own node.
    if (irv7n_GetOperName(start) == IRV7N_OP_ENTER && irv7n_HasOperLabelOfKind(start, kLabelDebug))
        cfg_SetNodeJoinAttr(node, CFG_JOIN_ATTR_NEVER);
    return node;
}

void* cfg_LinkNodeWithIRSourceByType(void* node, void* block_start, void*, cfg_NodeType_t kind)
{
    BindNode(node, (irv7n_Oper_r*)block_start);
    cfg_SetNodeType(node, kind);
    cfg_SetNodeOpersCFGRef(node, nullptr);
    return node;
}

// The edge kind an irv7n edge takes from its source node's kind.
static cfg_EdgeType_t IRV7NEdgeKind(void* edge)
{
    switch (cfg_GetNodeType(cfg_GetEdgeSource(edge))) {
    case CFG_NODE_RETURN:
        return CFG_EDGE_RETURN;
    case CFG_NODE_SIMPLE:
        return CFG_EDGE_SIMPLE;
    case CFG_NODE_START:
        return cfg_GetEdgeOper(edge) != nullptr ? CFG_EDGE_SIMPLE : CFG_EDGE_UCF;
    case CFG_NODE_SWITCH:
        return CFG_EDGE_SWITCH;
    case CFG_NODE_IF:
        return CFG_EDGE_IF;
    case CFG_NODE_HYPER:
        return CFG_EDGE_HYPER;
    case CFG_NODE_KIND9:
        return CFG_EDGE_KIND8;
    default:
        VYQ_ICE("irv7n edge from a node of no edge kind");
    }
}

void* cfg_LinkEdgeWithIRSource(void* edge, void* oper, void*)
{
    cfg_SetEdgeOper(edge, oper);
    if (oper != nullptr) cfg_SetIRV7NOperCFGRef(oper, edge);
    cfg_SetEdgeType(edge, IRV7NEdgeKind(edge));
    return edge;
}

void* cfg_MakeEdgeByIRSource(void* from, void* to, void* oper, void* data)
{
    return cfg_LinkEdgeWithIRSource(cfg_InitEdge(from, to, CFG_SPACE_CONTROL), oper, data);
}

namespace {
// Nodes by the identifying number of their block start, least number first.
struct StartTable {
    int32_t least = 0;
    std::vector<void*> nodes;
};
} // namespace

// The node whose block a BRANCH names: its first argument holds the target start's identifying
// number. The number comes from the operation, so it is checked against the table.
static void* BranchTarget(const StartTable& t, const irv7n_Oper_r* branch)
{
    const irv7n_Operand_r* a = irv7n_GetOperArg(branch, 0);
    if (a == nullptr || !irv7n_IsOperandConst(a)) OperError("irv7n branch target not a block", branch, __LINE__);
    int64_t num = (int32_t)const_GetBinaryLow32(a->value.constant);
    int64_t k = num - t.least;
    if (k < 0 || k >= (int64_t)t.nodes.size() || t.nodes[(size_t)k] == nullptr)
        OperError("irv7n branch to no block", branch, __LINE__);
    return t.nodes[(size_t)k];
}

static void MakeNodeEdges(void* graph, void* node, const StartTable& t, void* stop)
{
    irv7n_IR_r* form = ProcIR(graph);
    irv7n_Oper_r* start = (irv7n_Oper_r*)cfg_GetNodeFirstOper(node);
    irv7n_Oper_r* end = (irv7n_Oper_r*)cfg_GetNodeLastOper(node);
    for (irv7n_Oper_r* x = start;; x = x->next) {
        irv7nopt_ActivateTransformCorrectors(form, IRV7NOPT_TRANSFORM_BLOCK, x, node);
        x->block = node;
        if (x == end) break;
    }
    cfg_NodeType_t kind = cfg_GetNodeType(node);
    if (kind == CFG_NODE_START) {
        cfg_SetGraphStart(graph, node);
        kind = CFG_NODE_SIMPLE;
    }
    switch (kind) {
    case CFG_NODE_SIMPLE: {
        irv7n_Oper_r* x = end->prev;
        if (x != nullptr && irv7n_GetOperName(x) == IRV7N_OP_BRANCH) {
            const irv7n_Operand_r* a = irv7n_GetOperArg(x, 0);
            void* to = a != nullptr && irv7n_GetOperandType(a) == IRV7N_OPND_IN_LOCAL ? stop : BranchTarget(t, x);
            cfg_MakeEdgeByIRSource(node, to, x, nullptr);
            cfg_SetIRV7NOperCFGRef(end, nullptr);
        } else {
            irv7n_Oper_r* after = end->next;
            void* to = after != nullptr ? after->block : stop;
            cfg_MakeEdgeByIRSource(node, to, end, nullptr);
        }
        break;
    }
    case CFG_NODE_RETURN:
        cfg_MakeEdgeByIRSource(node, stop, end->prev, nullptr);
        break;
    case CFG_NODE_STOP:
        break;
    default:
        OperError("irv7n block of an unbuildable kind", end, __LINE__);
    }
    irv7n_Oper_r* after = end->next;
    irv7nopt_LinkOpers(end, nullptr);
    if (after != nullptr) irv7nopt_LinkOpers(nullptr, after);
}

// Whether a call or invoke lies in the node between its start (excluded) and its end.
static bool HoldsCall(void* node)
{
    irv7n_Oper_r* start = (irv7n_Oper_r*)cfg_GetNodeFirstOper(node);
    for (irv7n_Oper_r* x = (irv7n_Oper_r*)cfg_GetNodeLastOper(node); x != nullptr && x != start;
         x = x->prev)
        if (InRange(irv7n_GetOperName(x), IRV7N_OP_CALL, IRV7N_OP_IINVOKEDq)) return true;
    return false;
}

// Each global entry gets a UCF edge from the start node; the call control comes back from (found
// up the first predecessors) marks its node. Then the successors of every call become entries.
static void MarkGlobalEntries(void* graph, const std::vector<void*>& entries)
{
    if (entries.empty()) return;
    void* start = cfg_GetGraphStart(graph);
    for (void* n : entries) {
        if (cfg_GetNodeLabelType(n) == 2 && cfg_GetNodeFirstPred(n) != nullptr) {
            // A cycle of first predecessors must not hold the walk: each node is passed once, and
            // a walk that comes round again found no call.
            unsigned marker = graph_NewMarker(graph);
            void* x = n;
            while (x != start && cfg_GetNodeFirstPred(x) != nullptr && !HoldsCall(x) &&
                   !graph_IsNodeMarked(x, marker)) {
                graph_MarkNode(x, marker);
                x = cfg_GetEdgeSource(cfg_GetNodeFirstPred(x));
            }
            if (x != start && !graph_IsNodeMarked(x, marker))
                cfg_SetNodeFlag(x, CFG_NODE_FLAG_CALL, 1);
            graph_FreeMarker(graph, marker);
        }
        if (n != start) cfg_MakeUCFEdge(n, nullptr);
    }
    cfg_AddGlobEntersForCalls(graph);
}

void* cfg_MakeProcCFGIRV7N(void* proc)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    if (wuq_GetProcState(p, CFG_PROC_STATE_CFG_BUILT)) return p->cfg;
    irv7n_IR_r* form = (irv7n_IR_r*)p->irv7n;
    if (form == nullptr || form->firstOper == nullptr) return nullptr;
    if (!wuq_GetProcState(p, CFG_PROC_STATE_BLOCKS)) {
        irv7nopt_CreateBlocks(form, form->firstOper, nullptr);
        SetProcState(p, CFG_PROC_STATE_BLOCKS, 1);
    }
    SetProcState(p, CFG_PROC_STATE_IRV7N_BOUND, 1);

    unsigned kept = (uint16_t)scr_GetIntOptionWithDefault("block_size_limit", 0);
    void* graph = cfg_InitGraph(CFG_GRAPH_CONTROL, kept);
    cfg_LinkGraphWithSource(graph, proc, nullptr);
    cfg_GetGraphRec(graph)->ir_data = form;
    cfg_CreateNodesExtPool(graph);

    // Nodes in block order; the blocks still lie in one chain here.
    StartTable t;
    int32_t most = 0;
    bool any = false;
    irv7n_Oper_r* last = nullptr;
    for (irv7n_Oper_r* b = form->firstOper; b != nullptr;) {
        irv7n_Oper_r* end = irv7nopt_GetBlockPair(b);
        if (end == nullptr) OperError("irv7n operation outside a block", b, __LINE__);
        cfg_MakeNodeByIRSource(graph, b, nullptr);
        if (!any || b->identNum < t.least) t.least = b->identNum;
        if (!any || b->identNum > most) most = b->identNum;
        any = true;
        last = end;
        b = end->next;
    }
    SetProcState(p, CFG_PROC_STATE_GLOBAL_ENTRIES, 0);
    t.nodes.assign((size_t)((int64_t)most - t.least + 1), nullptr);
    bool lpad = false;
    std::vector<void*> entries;
    for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n)) {
        irv7n_Oper_r* start = (irv7n_Oper_r*)cfg_GetNodeFirstOper(n);
        t.nodes[(size_t)(start->identNum - t.least)] = n;
        lpad = lpad || cfg_IsNodeLandingPad(n) != 0;
        if (cfg_GetNodeType(n) != CFG_NODE_START && irv7n_IsOperGlobalEntry(start)) {
            entries.push_back(n);
            cfg_SetNodeFlag(n, CFG_NODE_FLAG_GLOBAL_ENTRY, 1);
            SetProcState(p, CFG_PROC_STATE_GLOBAL_ENTRIES, 1);
        }
    }
    SetProcState(p, CFG_PROC_STATE_LANDING_PADS, lpad);

    // The stop block closes the chain; the procedure's last operation is its STOP.
    irv7n_Oper_r* stop_enter = irv7nopt_NewBlock(form, IRV7N_OP_STOP, "cfg stop block");
    irv7nopt_LinkOpers(last, stop_enter);
    irv7nopt_LinkOpers(stop_enter, irv7nopt_GetBlockPair(stop_enter));
    void* stop = cfg_MakeNodeByIRSource(graph, stop_enter, nullptr);
    cfg_SetGraphStop(graph, stop);

    for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n))
        MakeNodeEdges(graph, n, t, stop);
    SetProcState(p, CFG_PROC_STATE_CFG_BUILT, 1);
    SetProcState(p, CFG_PROC_STATE_RELINK, 1);
    MarkGlobalEntries(graph, entries);
    SetProcState(p, CFG_PROC_STATE_UCF_EDGES, 1);
    return graph;
}
