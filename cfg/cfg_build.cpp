// Building and deleting a procedure's control-flow graph.  The wuq builder is complete; the irv7n
// builder is in cfg_buildv7n.cpp.
#include "cfg/cfg_build.h"

#include <cstdint>
#include <vector>

#include "cfg/cfg_content.h"
#include "cfg/cfg_corrector.h"
#include "cfg/cfg_edge.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_loopedit.h"
#include "cfg/cfg_operquery.h"
#include "cfg/cfg_ucf.h"
#include "cfg/cfg_unreach.h"
#include "ipa/ipo_omp.h"
#include "irv7n/metair_level.h"
#include "loops/lpo_rsa.h"
#include "support/pending.h"
#include "support/scr.h"
#include "support/state_register.h"
#include "wuq/wuq_block.h"
#include "wuq/wuq_blockdiv.h"
#include "wuq/wuq_lexblock.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"
#include "wuq/wuq_objname.h"
#include "wuq/wuq_oper.h"
#include "wuq/wuq_procflags.h"

// Assembly kinds of the callee of an inline-assembly call: a basic asm statement, an extended
// one with operands, an inline template.
static const unsigned kAsmSimple = 1;
static const unsigned kAsmGnu = 2;

static inline void SetProcState(void* proc, int state, unsigned v)
{
    state_SetStateValue(((wuq_Proc_r*)proc)->states, state, v);
}

static inline void* NodeOfStart(void* block_start)
{
    return wuq_GetOperCFGEdgeWithCheck(block_start);
}

// ---- Whole graphs -------------------------------------------------------------------------------

void* cfg_LinkGraphWithSource(void* graph, void* proc, void*)
{
    cfg_SetGraphProc(graph, proc);
    cfg_SetGraphIRType(graph, wuq_GetProcIRLevel(proc));
    ((wuq_Proc_r*)proc)->cfg = graph;
    return graph;
}

void* cfg_MakeProcCFG(void* proc)
{
    void* graph;
    bool omp = false;
    if (metair_IRType == VUSKO_IR_TYPE_IRV7N) {
        cfg_SetCurrentProcWUQ(0);
        graph = cfg_MakeProcCFGIRV7N(proc);
    } else {
        cfg_SetCurrentProcWUQ(1);
        graph = cfg_MakeProcCFGWUQ(proc);
        omp = scr_GetBoolOptionWithDefault("omp", 0) != 0 ||
              scr_GetBoolOptionWithDefault("omp_simd_only", 0) != 0;
        // The pragma processing drops what it keeps for the nodes that go as unreachable.
        if (omp && graph != nullptr)
            cfg_SetTransformCorrector(graph, CFG_TRANSFORM_DELETE_UNREACH_NODE,
                                      ipo_OMPPragmaProcessing);
    }
    if (graph == nullptr) return nullptr;
    cfg_CollectGarbage(graph, nullptr);
    if (omp)
        cfg_DeleteTransformCorrector(graph, CFG_TRANSFORM_DELETE_UNREACH_NODE,
                                     ipo_OMPPragmaProcessing);
    return graph;
}

// A direct CALL of a procedure object: its callee, else null.
static void* DirectCallee(wuq_Oper_r* x)
{
    if (x->name != WUQ_OPER_CALL || !wuq_IsOperArg1Obj(x) || x->arg1 == nullptr) return nullptr;
    return (((wuq_Obj_r*)x->arg1)->marks_a & WUQ_OBJA_PROC) != 0 ? x->arg1 : nullptr;
}

// A node for every block, in the order of the block chain.
static void MakeBlockNodes(void* graph, wuq_Proc_r* p)
{
    for (wuq_Oper_r* b = wuq_AsOper(p->start_oper); b != nullptr; b = b->partner->next)
        cfg_MakeNodeBySource(graph, b);
}

// The edges that each block's closing operation names; the blocks are unchained on the way, the
// graph now giving their order.
static void MakeBlockEdges(wuq_Proc_r* p)
{
    wuq_Oper_r* next;
    for (wuq_Oper_r* b = wuq_AsOper(p->start_oper); b != nullptr; b = next) {
        wuq_Oper_r* end = b->partner;
        next = end->next;
        void* node = NodeOfStart(b);
        switch (end->name) {
        case WUQ_OPER_BRANCH:
        case WUQ_OPER_SWITCH:
            // A label listed twice gives two edges, so that every unit has its own.
            for (wuq_LabelEntry_r* u = wuq_GetOperLabelList(end); u != nullptr; u = u->next) {
                void* e = cfg_InitEdge(node, NodeOfStart(u->label), CFG_SPACE_CONTROL);
                cfg_LinkEdgeWithListElem(e, u);
            }
            break;
        case WUQ_OPER_RETVAL:
        case WUQ_OPER_RET:
        case WUQ_OPER_END: {
            // The landing-pad edge first, so that the normal edge ends up first in the list.
            wuq_Oper_r* x = end->prev;
            if (x != b && (x->name == WUQ_OPER_WRITE || x->name == WUQ_OPER_WR_FIELD)) x = x->prev;
            if (x != b && x->name == WUQ_OPER_INVOKE) cfg_MakeEdgeByOper(x);
            cfg_MakeEdgeByOper(end);
            break;
        }
        default:
            break;
        }
        b->prev = nullptr;
        end->next = nullptr;
    }
}

namespace {
// Simple nodes whose calls need a fix-up once the graph stands.
struct SpecialCallNodes {
    std::vector<void*> glob_calls; // call a function that induces a global entry
    std::vector<void*> asm_nodes;  // hold an asm statement
};
} // namespace

// Whether any node is a landing pad, and which simple nodes call a function that induces a
// global entry or hold an asm statement (the first such call of a node decides).
static bool ClassifyNodes(void* graph, SpecialCallNodes* special)
{
    bool lpad = false;
    for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n)) {
        if (cfg_IsNodeLandingPad(n)) lpad = true;
        if (cfg_GetNodeType(n) != CFG_NODE_SIMPLE) continue;
        cfg_Walk_t walk;
        for (void* x = cfg_FirstOper(n, GRAPH_DIR_PRED, &walk); x != nullptr;
             x = cfg_NextOper(x, &walk)) {
            void* callee = DirectCallee(wuq_AsOper(x));
            if (callee == nullptr) continue;
            unsigned kind = wuq_GetObjAsmKind(callee);
            if (wuq_IsFunctionInduceGlobalEntry(callee)) {
                special->glob_calls.push_back(n);
                cfg_TerminateNodePass(&walk);
            } else if (kind == kAsmSimple || kind == kAsmGnu || kind == WUQ_ASM_INLINE_TEMPLATE) {
                special->asm_nodes.push_back(n);
                cfg_TerminateNodePass(&walk);
            }
        }
    }
    return lpad;
}

static void FixSpecialCallNodes(const SpecialCallNodes& special)
{
    for (void* n : special.glob_calls) {
        void* entry = cfg_InsertNewNodeOnEdge(cfg_GetNodeFirstSucc(n));
        cfg_SetNodeFlag(entry, CFG_NODE_FLAG_GLOBAL_ENTRY, 1);
        cfg_SetNodeFlag(n, CFG_NODE_FLAG_CALL, 1);
    }
    // Nothing jumps to an asm statement's node when the asm holds the jumps; the UCF edge keeps it
    // from going as unreachable (the collection follows a UCF edge only to a node marked for it),
    // and its zero counter keeps it cold.
    for (void* n : special.asm_nodes) {
        if (cfg_GetNodeFirstPred(n) != nullptr) continue;
        cfg_SetNodeFlag(n, CFG_NODE_FLAG_KEEP_UCF, 1);
        void* e = cfg_MakeUCFEdge(n, nullptr);
        cfg_SetEdgeProb(e, 0.0);
        cfg_SetEdgeCounter(e, 0.0);
    }
}

void* cfg_MakeProcCFGWUQ(void* proc)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    if (wuq_GetProcState(p, CFG_PROC_STATE_CFG_BUILT)) return p->cfg;
    wuq_SetProcOpersLexBlockRef(proc);
    if (!wuq_GetProcState(p, CFG_PROC_STATE_BLOCKS)) wuq_CreateProcBlocks(proc);

    unsigned kept = (uint16_t)scr_GetIntOptionWithDefault("block_size_limit", 0);
    void* graph = cfg_InitGraph(CFG_GRAPH_CONTROL, kept);
    cfg_LinkGraphWithSource(graph, proc, nullptr);
    MakeBlockNodes(graph, p);
    MakeBlockEdges(p);

    cfg_SetGraphStart(graph, NodeOfStart(p->start_oper));
    cfg_SetGraphStop(graph, NodeOfStart(wuq_AsOper(p->stop_oper)->partner));
    SetProcState(p, CFG_PROC_STATE_CFG_BUILT, 1);
    SetProcState(p, CFG_PROC_STATE_RELINK, 1);

    SpecialCallNodes special;
    SetProcState(p, CFG_PROC_STATE_LANDING_PADS, ClassifyNodes(graph, &special));
    SetProcState(p, CFG_PROC_STATE_GLOBAL_ENTRIES, !special.glob_calls.empty());
    FixSpecialCallNodes(special);
    return graph;
}

void cfg_AddGlobEntersForCalls(void* graph)
{
    void* proc = cfg_GetGraphProc(graph);
    if (!wuq_GetProcState(proc, CFG_PROC_STATE_GLOBAL_ENTRIES)) return;
    void* start = cfg_GetGraphStart(graph);
    void* stop = cfg_GetGraphStop(graph);
    for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n)) {
        if (n == start || !cfg_IsNodeContainsCall(n)) continue;
        for (void* e = cfg_GetNodeFirstSucc(n); e != nullptr; e = cfg_GetNextSucc(e)) {
            void* s = cfg_GetEdgeTarget(e);
            if (s == stop || cfg_IsNodeGlobalEntry(s)) continue;
            cfg_SetNodeFlag(s, CFG_NODE_FLAG_GLOBAL_ENTRY, 1);
            cfg_MakeUCFEdge(s, nullptr);
        }
    }
}

void cfg_DeleteProcCFG(void* proc)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    void* graph = p->cfg;
    if (graph == nullptr) return;
    if (lpo_RSACorrectorControlDelOper) {
        cfg_DeleteTransformCorrector(graph, CFG_TRANSFORM_DELETE_OPER, lpo_DeleteOperRSACorrector);
        if (p->irv7n != nullptr) VYQ_PENDING("irv7nopt_DeleteTransformCorrector");
        lpo_RSACorrectorControlDelOper = 0;
    }
    if (void* tree = cfg_GetGraphLoopTree(graph)) cfg_DeleteLoopTree(tree, 1);
    cfg_Graph_r* g = cfg_GetGraphRec(graph);
    for (int k = 0; k < CFG_TRANSFORM_COUNT; k++) {
        if (g->correctors[k] != nullptr) list_DeleteDir(g->correctors[k], 0);
        g->correctors[k] = nullptr;
    }
    cfg_DeleteIsolatedGraph(graph);
    p->cfg = nullptr;
    SetProcState(p, CFG_PROC_STATE_CFG_BUILT, 0);
}

// ---- wuq nodes and edges ------------------------------------------------------------------------

void* cfg_MakeNodeBySource(void* graph, void* block_start)
{
    return cfg_LinkNodeWithSource(cfg_InitNode(graph), block_start);
}

void* cfg_LinkNodeWithSource(void* node, void* block_start)
{
    wuq_Oper_r* start = wuq_AsOper(block_start);
    wuq_Oper_r* end = start->partner;
    wuq_SetOperCFGNode(start, node);
    cfg_Node_r* r = cfg_GetNodeRec(node);
    r->first_oper = start;
    r->last_oper = end;
    if (end->name == WUQ_OPER_END || end->name == WUQ_OPER_RET || end->name == WUQ_OPER_RETVAL)
        wuq_SetOperCFGEdgeWithCheck(end, nullptr);
    cfg_DefineNodeType(node);
    // A statement's debug position needs its own node.
    if (start->name == WUQ_OPER_ENTER && wuq_GetOperLabelAttr(start) == WUQ_LABEL_DEBUG_STOP)
        cfg_SetNodeJoinAttr(node, CFG_JOIN_ATTR_NEVER);
    return node;
}

cfg_NodeType_t cfg_DefineNodeType(void* node)
{
    wuq_Oper_r* start = wuq_AsOper(cfg_GetNodeFirstOper(node));
    wuq_Oper_r* end = wuq_AsOper(cfg_GetNodeLastOper(node));
    cfg_NodeType_t kind = CFG_NODE_NONE;
    if (cfg_FindNodeInvokeWUQ(node) != nullptr) {
        kind = CFG_NODE_IF;
    } else {
        switch (end->name) {
        case WUQ_OPER_END:
            kind = start->name == WUQ_OPER_START ? CFG_NODE_START : CFG_NODE_SIMPLE;
            break;
        case WUQ_OPER_STOP:
            kind = CFG_NODE_STOP;
            break;
        case WUQ_OPER_BRANCH:
            kind = CFG_NODE_IF;
            break;
        case WUQ_OPER_RETVAL:
        case WUQ_OPER_RET:
            kind = CFG_NODE_RETURN;
            break;
        case WUQ_OPER_SWITCH:
            kind = CFG_NODE_SWITCH;
            break;
        default:
            break;
        }
    }
    cfg_SetNodeType(node, kind);
    return kind;
}

void* cfg_MakeEdgeByOper(void* oper)
{
    wuq_Oper_r* x = wuq_AsOper(oper);
    void* from;
    void* to;
    if (x->name == WUQ_OPER_INVOKE) {
        if (metair_IRType == VUSKO_IR_TYPE_IRV7N) VYQ_PENDING("cfg_MakeEdgeByOper");
        from = NodeOfStart(wuq_GetBlockBeg(x));
        to = NodeOfStart(wuq_GetOperInvokeLpadLabel(x));
    } else {
        from = NodeOfStart(x->partner);
        to = NodeOfStart(x->arg2);
    }
    return cfg_LinkEdgeWithOperWUQ(cfg_InitEdge(from, to, CFG_SPACE_CONTROL), x);
}

cfg_EdgeType_t cfg_DefineEdgeType(void* edge)
{
    void* src = cfg_GetEdgeSource(edge);
    cfg_EdgeType_t kind = CFG_EDGE_NONE;
    if (cfg_FindNodeInvokeWUQ(src) != nullptr) {
        kind = CFG_EDGE_IF;
    } else {
        switch (wuq_GetOperName(cfg_GetNodeLastOper(src))) {
        case WUQ_OPER_RETVAL:
        case WUQ_OPER_RET:
            kind = CFG_EDGE_RETURN;
            break;
        case WUQ_OPER_END:
            kind = cfg_GetEdgeOper(edge) != nullptr ? CFG_EDGE_SIMPLE : CFG_EDGE_UCF;
            break;
        case WUQ_OPER_BRANCH:
            kind = CFG_EDGE_IF;
            break;
        case WUQ_OPER_SWITCH:
            kind = CFG_EDGE_SWITCH;
            break;
        default:
            break;
        }
    }
    cfg_SetEdgeType(edge, kind);
    return kind;
}

void* cfg_LinkEdgeWithOperWUQ(void* edge, void* oper)
{
    cfg_SetEdgeOper(edge, oper);
    wuq_SetOperCFGEdge(oper, edge);
    cfg_DefineEdgeType(edge);
    return edge;
}

void* cfg_LinkEdgeWithListElem(void* edge, void* unit)
{
    cfg_SetEdgeOper(edge, unit);
    ((wuq_LabelEntry_r*)unit)->cfg_edge = edge;
    cfg_DefineEdgeType(edge);
    return edge;
}
