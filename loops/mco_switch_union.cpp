// Union of equal switch targets: case targets that compute the same thing and go on to the same
// places become one node before the switch is expanded, so its ranges grow longer.
#include <algorithm>
#include <map>
#include <vector>

#include "cfg/cfg_delete.h"
#include "cfg/cfg_edge.h"
#include "cfg/cfg_graph.h"
#include "loops/mco_switch_int.h"
#include "support/arith/fpa.h"
#include "support/scr.h"
#include "wuq/wuq_const.h"
#include "wuq/wuq_oper.h"

typedef std::vector<uint64_t> Signature;

// Tagged words of a signature, so that a position never equals a reference.
enum : uint64_t { SIG_NAME = 1, SIG_POS = 2, SIG_REF = 3, SIG_CONST = 4, SIG_CLASS = 5 };

static bool IsUnmergeable(const wuq_Oper_r* x)
{
    switch (x->name) {
    case WUQ_OPER_MIN_I:
    case WUQ_OPER_MIN_U:
    case WUQ_OPER_MAX_I:
    case WUQ_OPER_MAX_U:
    case WUQ_OPER_ABS_I:
    case WUQ_OPER_MIN_F:
    case WUQ_OPER_MAX_F:
    case WUQ_OPER_N2NS:
    case WUQ_OPER_RD_FIELD:
    case WUQ_OPER_WR_FIELD:
    case WUQ_OPER_N2ND:
    case WUQ_OPER_CALL:
    case WUQ_OPER_INVOKE:
    case WUQ_OPER_BRANCH:
    case WUQ_OPER_SWITCH:
    case WUQ_OPER_START:
        return true;
    case WUQ_OPER_CONST: {
        unsigned k = (unsigned)wuq_GetConstKind(x->arg1);
        return k == 4 || k == 5;
    }
    default:
        return x->name >= WUQ_OPER_LAST;
    }
}

static void PackArg(Signature& v, const std::map<const void*, uint64_t>& pos, const void* a)
{
    auto it = pos.find(a);
    if (it != pos.end()) {
        v.push_back(SIG_POS);
        v.push_back(it->second);
    } else {
        v.push_back(SIG_REF);
        v.push_back((uint64_t)(uintptr_t)a);
    }
}

// The node's operations after its start, with their objects, constants and classes and their
// data flow inside the node; false when one of them may not be merged.
static bool CalcFirstCriterion(void* node, Signature& v)
{
    std::map<const void*, uint64_t> pos;
    wuq_Oper_r* last = wuq_AsOper(cfg_GetNodeLastOper(node));
    uint64_t k = 0;
    for (wuq_Oper_r* x = wuq_AsOper(cfg_GetNodeFirstOper(node))->next;; x = x->next, k++) {
        if (IsUnmergeable(x)) return false;
        v.push_back(SIG_NAME);
        v.push_back(x->name);
        int fixed = wuq_GetOperNameFixedArgs((wuq_OperName_t)x->name);
        if (fixed >= 1) {
            if ((x->flags & WUQ_OPER_FLAG_OBJ_ARG) != 0) {
                v.push_back(SIG_REF);
                v.push_back((uint64_t)(uintptr_t)x->arg1);
            } else {
                PackArg(v, pos, x->arg1);
            }
        }
        if (fixed >= 2) PackArg(v, pos, x->arg2);
        if ((x->flags & WUQ_OPER_FLAG_VALUE) != 0) {
            if (x->name == WUQ_OPER_CONST) {
                v.push_back(SIG_CONST);
                v.push_back((uint64_t)(uintptr_t)x->arg1);
            }
            v.push_back(SIG_CLASS);
            v.push_back((uint64_t)(uintptr_t)x->cls);
        }
        pos[x] = k;
        if (x == last) break;
    }
    return true;
}

static void CorrectProfileAfterSwitchTargetsUnion(void* kept)
{
    if (!mco_IsProfile) return;
    double n = cfg_GetNodeCounter(kept);
    for (void* e = cfg_GetNodeFirstSucc(kept); e != nullptr; e = cfg_GetNextSucc(e))
        cfg_SetEdgeCounter(e, fpa_Mul(cfg_GetEdgeProb(e), n));
}

void mco_SwitchTargetsUnion(void* s)
{
    if (scr_GetBoolOptionWithDefault("expsw_disable_targ_union", 0)) return;
    void* loop = cfg_GetNodeLoop(s);
    // Candidates in order of first appearance among the switch's edges. A loop head is left
    // alone: deleting it would leave its loop without a head.
    std::vector<void*> cands;
    for (void* e = cfg_GetNodeFirstSucc(s); e != nullptr; e = cfg_GetNextSucc(e)) {
        void* t = cfg_GetEdgeTarget(e);
        if (cfg_GetNodeLoop(t) != loop || cfg_GetNodeType(t) == CFG_NODE_SWITCH ||
            cfg_IsNodeLoopHead(t) || t == s)
            continue;
        if (std::find(cands.begin(), cands.end(), t) == cands.end()) cands.push_back(t);
    }
    // Both criteria together: the node's own signature, then its successors with their back-edge
    // bits. Groups keep the candidates' order, so each group's first node is kept.
    std::map<Signature, std::vector<void*>> groups;
    std::vector<const Signature*> order;
    for (void* t : cands) {
        Signature v;
        if (!CalcFirstCriterion(t, v)) continue;
        v.push_back(0);
        for (void* e = cfg_GetNodeFirstSucc(t); e != nullptr; e = cfg_GetNextSucc(e)) {
            v.push_back((uint64_t)(uintptr_t)cfg_GetEdgeTarget(e));
            v.push_back(cfg_IsEdgeBack(e));
        }
        auto [it, created] = groups.try_emplace(std::move(v));
        if (created) order.push_back(&it->first);
        it->second.push_back(t);
    }
    for (const Signature* key : order) {
        std::vector<void*>& g = groups[*key];
        if (g.size() < 2) continue;
        void* kept = g.front();
        for (size_t i = 1; i < g.size(); i++) {
            void* other = g[i];
            while (void* e = cfg_GetNodeFirstPred(other)) {
                if (mco_IsProfile)
                    cfg_SetNodeCounter(kept,
                                       fpa_Add(cfg_GetNodeCounter(kept), cfg_GetEdgeCounter(e)));
                cfg_ChangeEdgeSucc(e, kept);
            }
            cfg_DeleteNode(other, nullptr);
        }
        CorrectProfileAfterSwitchTargetsUnion(kept);
    }
}
