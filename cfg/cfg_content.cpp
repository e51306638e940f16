// Node and loop content questions. The irv7n walks that test operation names live in
// cfg_contentv7n.
#include "cfg/cfg_content.h"

#include "cfg/cfg_build.h"
#include "cfg/cfg_contentv7n.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_loop.h"
#include "cfg/cfg_loopborder.h"
#include "cfg/cfg_looplist.h"
#include "irv7n/metair_level.h"
#include "support/list.h"
#include "wuq/wuq_oper.h"

static inline bool IsWUQ()
{
    return metair_IRType == 0;
}

// The operation before the block end, or the one before that when the first stores a call's
// result; null when the block has nothing before its end.
static wuq_Oper_r* FindEndCallWUQ(void* node)
{
    wuq_Oper_r* start = wuq_AsOper(cfg_GetNodeFirstOper(node));
    wuq_Oper_r* end = wuq_AsOper(cfg_GetNodeLastOper(node));
    if (end == nullptr || end == start) return nullptr;
    wuq_Oper_r* x = end->prev;
    if (x != nullptr && x != start && (x->name == WUQ_OPER_WRITE || x->name == WUQ_OPER_WR_FIELD))
        x = x->prev;
    return x;
}

void* cfg_FindNodeCall(void* node)
{
    wuq_Oper_r* x = FindEndCallWUQ(node);
    if (x != nullptr && (x->name == WUQ_OPER_CALL || x->name == WUQ_OPER_INVOKE)) return x;
    return nullptr;
}

void* cfg_FindNodeInvokeWUQ(void* node)
{
    wuq_Oper_r* x = FindEndCallWUQ(node);
    return (x != nullptr && x->name == WUQ_OPER_INVOKE) ? x : nullptr;
}

void* cfg_FindNodeInvoke(void* node)
{
    return IsWUQ() ? cfg_FindNodeInvokeWUQ(node) : cfg_FindNodeInvokeIRV7N(node);
}

int cfg_IsNodeContainsCall(void* node)
{
    if (!IsWUQ()) return cfg_IsNodeContainsCallIRV7N(node);
    wuq_Oper_r* start = wuq_AsOper(cfg_GetNodeFirstOper(node));
    for (wuq_Oper_r* x = wuq_AsOper(cfg_GetNodeLastOper(node)); x != nullptr && x != start;
         x = x->prev)
        if ((x->name == WUQ_OPER_CALL || x->name == WUQ_OPER_INVOKE) &&
            !wuq_IsOperCallAsmInnocent(x))
            return 1;
    return 0;
}

int cfg_IsNodeIREmpty(void* node)
{
    if (!IsWUQ()) return cfg_IsNodeIREmptyIRV7N(node);
    wuq_Oper_r* start = wuq_AsOper(cfg_GetNodeFirstOper(node));
    wuq_Oper_r* end = wuq_AsOper(cfg_GetNodeLastOper(node));
    if (start == nullptr || end == nullptr) return 0;
    if (start->name != WUQ_OPER_ENTER || end->name != WUQ_OPER_END || start->next != end) return 0;
    // A block that only jumps to itself is an endless loop, not a node to bypass.
    void* succ = cfg_GetNodeFirstSucc(node);
    return (succ != nullptr && cfg_GetEdgeTarget(succ) != node) ? 1 : 0;
}

int cfg_IsOperEnterDbgLabel(void* oper)
{
    if (!IsWUQ()) return cfg_IsOperEnterDbgLabelIRV7N(oper);
    return (oper != nullptr && wuq_GetOperName(oper) == WUQ_OPER_ENTER &&
            wuq_GetOperLabelAttr(oper) == WUQ_LABEL_DEBUG_STOP)
               ? 1
               : 0;
}

int cfg_DoesNodeContainDbgInfo(void* node)
{
    if (cfg_IsOperEnterDbgLabel(cfg_GetNodeFirstOper(node))) return 1;
    void* succ = cfg_GetNodeFirstSucc(node);
    if (succ == nullptr || cfg_GetNextSucc(succ) != nullptr) return 0;
    if (!cfg_IsOperEnterDbgLabel(cfg_GetNodeFirstOper(cfg_GetEdgeTarget(succ)))) return 0;
    // A case label of a switch needs a place of its own for its statement's position.
    for (void* e = cfg_GetNodeFirstPred(node); e != nullptr; e = cfg_GetNextPred(e))
        if (cfg_GetNodeType(cfg_GetEdgeSource(e)) == CFG_NODE_SWITCH) return 1;
    return 0;
}

// The edge's other end lies in another loop that wants its pre- and post-loop nodes kept.
static bool IsOtherLoopKept(void* node, void* other)
{
    void* loop = cfg_GetNodeLoop(other);
    return loop != nullptr && loop != cfg_GetNodeLoop(node) && cfg_IsLoopSavePrePostLoops(loop);
}

int cfg_IsNodeEmpty(void* node)
{
    if (cfg_GetNodeFlag(node, CFG_NODE_FLAG_GLOBAL_ENTRY | CFG_NODE_FLAG_LANDING_PAD |
                                  CFG_NODE_FLAG_LOOP_HEAD))
        return 0;
    if (cfg_GetNodeType(node) == CFG_NODE_TMP) return 1;
    void* pred = cfg_GetNodeFirstPred(node);
    void* succ = cfg_GetNodeFirstSucc(node);
    if (pred != nullptr && IsOtherLoopKept(node, cfg_GetEdgeSource(pred))) return 0;
    if (succ != nullptr && IsOtherLoopKept(node, cfg_GetEdgeTarget(succ))) return 0;
    void* loop = cfg_GetNodeLoop(node);
    if (loop != nullptr && cfg_IsLoopMarkedForOverlap(loop) && succ != nullptr &&
        cfg_IsEdgeBack(succ) && pred != nullptr && cfg_GetNextPred(pred) != nullptr)
        return 0;
    if (cfg_DoesNodeContainDbgInfo(node)) return 0;
    return cfg_IsNodeIREmpty(node);
}

int cfg_IsNodeEmptyPreloop(void* node)
{
    void* succ = cfg_GetNodeFirstSucc(node);
    if (succ == nullptr || cfg_GetNextSucc(succ) != nullptr) return 0;
    void* succ_loop = cfg_GetNodeLoop(cfg_GetEdgeTarget(succ));
    if (cfg_GetLoopLevel(cfg_GetNodeLoop(node)) >= cfg_GetLoopLevel(succ_loop)) return 0;
    return cfg_FindLoopPreloop(succ_loop, 1) == node ? 1 : 0;
}

int cfg_IsNodeEmptyPostloop(void* node)
{
    void* pred = cfg_GetNodeFirstPred(node);
    if (pred == nullptr || cfg_GetNextPred(pred) != nullptr) return 0;
    void* pred_loop = cfg_GetNodeLoop(cfg_GetEdgeSource(pred));
    if (cfg_GetLoopLevel(cfg_GetNodeLoop(node)) >= cfg_GetLoopLevel(pred_loop)) return 0;
    list_Unit_r* posts = list_New(nullptr);
    cfg_FindLoopPostloops(pred_loop, 1, posts);
    int found = list_FindRef(list_First(posts), node) != nullptr ? 1 : 0;
    list_DeleteDir(posts, 0);
    return found;
}

int cfg_IsLoopContainsCall(void* loop)
{
    if (!IsWUQ()) return cfg_IsLoopContainsCallIRV7N(loop);
    list_Unit_r* nodes = cfg_MakeLoopNodeList(loop);
    int found = 0;
    for (list_Unit_r* u = nodes; u != nullptr && !found; u = u->next) {
        void* call = cfg_FindNodeCall(list_GetRef(u));
        found = call != nullptr && !wuq_IsOperCallAsmInnocent(call);
    }
    list_DeleteDir(nodes, 0);
    return found;
}

void* cfg_GetOperFirstCFGSucc(void* oper)
{
    // An irv7n operation refers to the edge it takes (a table's branch to its first case).
    if (!IsWUQ()) return cfg_GetIRV7NOperCFGRef(oper);
    wuq_Oper_r* x = wuq_AsOper(oper);
    switch (x->name) {
    case WUQ_OPER_RETVAL:
    case WUQ_OPER_RET:
    case WUQ_OPER_END:
        return x->arg3;
    case WUQ_OPER_BRANCH:
    case WUQ_OPER_SWITCH: {
        wuq_LabelEntry_r* first = wuq_GetOperLabelList(x);
        return first != nullptr ? first->cfg_edge : nullptr;
    }
    default:
        return nullptr;
    }
}

void* cfg_GetOperNextCFGSucc(void* oper, void* edge)
{
    void* next = cfg_GetNextSucc(edge);
    // At irv7n only the edges that leave through the same operation, side by side.
    if (!IsWUQ() && next != nullptr && cfg_GetEdgeOper(next) != oper) return nullptr;
    return next;
}

int cfg_IsOperRegionExit(void*)
{
    return 0;
}
