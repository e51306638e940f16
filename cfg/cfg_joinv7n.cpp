// The irv7n side of node joining: the weight of a node's operations, operations that may not
// share a node, and the joinability conditions only irv7n blocks have.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "cfg/cfg_joinv7n.h"

#include <climits>

#include "cfg/cfg_build.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_loop.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7n_label.h"
#include "irv7n/irv7n_opername.h"

// Label kind of a debug-statement position on an ENTER.
static const unsigned kLabelDebug = 4;
// Calls made per node before a node at the largest limit falls back to the smallest.
static const int kCallsBeforeSmallLimit = 8;

static bool IsCallName(unsigned n)
{
    return n >= IRV7N_OP_CALL && n <= IRV7N_OP_IINVOKEDq;
}

int cfg_EstimateNodeWeightIRV7N(void* node, int limit, int stop_at_call, int* weight)
{
    void* graph = cfg_GetNodeGraph(node);
    cfg_Graph_r* g = cfg_GetGraphRec(graph);
    void* loop = cfg_GetNodeLoop(node);
    if (limit < 0 || (loop != nullptr && cfg_IsLoopMarkedForOverlap(loop))) limit = INT_MAX;
    int call_weight = cfg_IsGraphCallWeightOn(graph) ? (int)cfg_GetCallOperJoinWeight(graph) : 1;
    // VYQ_PENDING("irv7nopt_IsOperDefineDimNum"), VYQ_PENDING("cfg_IsOperSimpleMov"): optional,
    // dimension definitions and simple moves weigh 1 like other operations until those questions
    // exist, so a node only ever looks heavier and fewer nodes join.
    int w = *weight;
    int calls = 0;
    int fits = 1;
    irv7n_Oper_r* end = (irv7n_Oper_r*)cfg_GetNodeLastOper(node);
    for (irv7n_Oper_r* x = ((irv7n_Oper_r*)cfg_GetNodeFirstOper(node))->next; x != nullptr && x != end; x = x->next) {
        if (IsCallName(irv7n_GetOperName(x))) {
            w += call_weight;
            if (stop_at_call) {
                fits = 0;
                break;
            }
            if (++calls == kCallsBeforeSmallLimit && limit == (int)g->size_limits[2] && g->size_limits[0] < limit)
                limit = g->size_limits[0];
        } else {
            w++;
        }
        if (w > limit) {
            fits = 0;
            break;
        }
    }
    *weight = w;
    return fits;
}

namespace {
// What the walk over both nodes has seen.
struct NotCompScan {
    bool call = false;
    bool asm_ = false;
    bool setwd = false;
};
} // namespace

// Scans the node's operations; true when a call and inline assembly meet (in either order).
static bool ScanNotComp(void* node, NotCompScan* s)
{
    s->setwd = false;
    irv7n_Oper_r* end = (irv7n_Oper_r*)cfg_GetNodeLastOper(node);
    for (irv7n_Oper_r* x = ((irv7n_Oper_r*)cfg_GetNodeFirstOper(node))->next; x != nullptr && x != end; x = x->next) {
        unsigned n = irv7n_GetOperName(x);
        if (IsCallName(n)) {
            if (s->asm_) return true;
            s->call = true;
        } else if (n == IRV7N_OP_ASM_GNU) {
            if (s->call) return true;
            s->asm_ = true;
        } else if (n == IRV7N_OP_SETWD) {
            s->setwd = true;
        }
    }
    return false;
}

int cfg_IsNodesContainsNotCompOpersIRV7N(void* a, void* b)
{
    const uint32_t bit12 = 1u << 12;
    NotCompScan s;
    if (ScanNotComp(a, &s)) return 1;
    if (s.setwd && cfg_GetNodeFlag(b, bit12)) return 1;
    if (!s.call && !s.asm_) return 0;
    if (ScanNotComp(b, &s)) return 1;
    return s.setwd && cfg_GetNodeFlag(a, bit12) ? 1 : 0;
}

// Whether an edge into or out of the node keeps a loop's pre-loop and post-loop nodes apart.
static bool IsKeptLoopHead(void* node)
{
    if (!cfg_IsNodeLoopHead(node)) return false;
    void* loop = cfg_GetNodeLoop(node);
    return loop != nullptr && cfg_IsLoopSavePrePostLoops(loop);
}

int cfg_IsNodeJoinableIRV7N(void* a, void* b)
{
    irv7n_Oper_r* a_end = (irv7n_Oper_r*)cfg_GetNodeLastOper(a);
    irv7n_Oper_r* b_start = (irv7n_Oper_r*)cfg_GetNodeFirstOper(b);
    // B's fall-throughs fall from where B lies now; laid elsewhere they would fall wrong.
    if (a_end->next != nullptr && a_end->next != b_start) {
        for (void* e = cfg_GetNodeFirstSucc(b); e != nullptr; e = cfg_GetNextSucc(e)) {
            void* op = cfg_GetEdgeOper(e);
            if (cfg_GetEdgeType(e) != CFG_EDGE_TMP && op != nullptr &&
                irv7n_GetOperName((irv7n_Oper_r*)op) == IRV7N_OP_END)
                return 0;
        }
    }
    if (cfg_IsNodeNeverExecuted(b)) return 0;
    for (void* e = cfg_GetNodeFirstSucc(b); e != nullptr; e = cfg_GetNextSucc(e))
        if (!cfg_IsEdgeBack(e) && IsKeptLoopHead(cfg_GetEdgeTarget(e))) return 0;
    for (void* e = cfg_GetNodeFirstPred(a); e != nullptr; e = cfg_GetNextPred(e)) {
        if (cfg_IsEdgeBack(e)) continue;
        void* from_loop = cfg_GetNodeLoop(cfg_GetEdgeSource(e));
        if (from_loop != nullptr && from_loop != cfg_GetNodeLoop(a) && cfg_IsLoopSavePrePostLoops(from_loop))
            return 0;
    }
    if (irv7n_GetOperName(b_start) == IRV7N_OP_ENTER && irv7n_IsSomeSymbolsInOper(b_start)) return 0;
    if (cfg_GetNodeFlag(a, CFG_NODE_FLAG_SECTION) != cfg_GetNodeFlag(b, CFG_NODE_FLAG_SECTION)) return 0;
    if (irv7n_HasOperLabelOfKind(b_start, kLabelDebug)) return 0;
    return 1;
}
