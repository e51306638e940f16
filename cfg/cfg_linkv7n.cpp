// Relinking an irv7n procedure from its graph: the blocks chained in link order, and each node's
// exits given the form that order asks for, a fall-through into the next block or a branch.
#define VYQ_FRIMO32_PER_BUILD // irv7n operation names are this build's
#include <vector>

#include "cfg/cfg_branchv7n.h"
#include "cfg/cfg_build.h"
#include "cfg/cfg_fallv7n.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_link.h"
#include "cfg/cfg_linkprof.h"
#include "cfg/cfg_switchv7n.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7nopt_ir.h"
#include "support/arith/fpa.h"
#include "support/graph.h"
#include "support/ice.h"
#include "support/pending.h"
#include "support/scr.h"
#include "support/state_register.h"
#include "wuq/wuq_module.h"

// The irv7n sequence has been linked from the graph.
static const int PROC_STATE_IRV7N_LINKED = 89;
// Above this many nodes the profile-driven order costs more than it gains.
static const int PROFILE_LINK_NODES_LIMIT = 1200;

bool cfg_IsIRV7NEdgeConvertibleToFallLink(const void* edge)
{
    // VYQ_PENDING("cfg_IsEdgeFalse"): optional, no edge is known never to be taken, so such an
    // edge may still become a fall-through; the code stays right, only its layout is not the best.
    return cfg_IsIRV7NEdgeConvertibleToFall(edge) && !cfg_IsEdgeBack(edge);
}

static irv7n_Oper_r* Start(void* node)
{
    return (irv7n_Oper_r*)cfg_GetNodeFirstOper(node);
}

static irv7n_Oper_r* End(void* node)
{
    return (irv7n_Oper_r*)cfg_GetNodeLastOper(node);
}

static void* Target(void* edge)
{
    return edge != nullptr ? cfg_GetEdgeTarget(edge) : nullptr;
}

// The start node's fall-through, when the next block is not its successor, goes through a new
// node with a branch; returns the node whose END is linked to the next block.
static void* FixStart(void* node, void* next)
{
    void* f = cfg_GetFirstSuccExUCF(node);
    while (f != nullptr && cfg_GetEdgeType(f) == CFG_EDGE_TMP)
        f = cfg_GetNextSuccExUCF(f);
    if (f == nullptr || !cfg_IsEdgeSourceIRV7NFall(f) || Target(f) == next) return node;
    void* x = cfg_IRV7NFall2Node(f, nullptr);
    irv7nopt_LinkOpers(End(node), Start(x));
    return x;
}

static void* FixIf(void* node, void* next, bool invert_fall)
{
    void* fall = nullptr;
    void* branch = cfg_ParseIRV7nIfNode(node, &fall);
    // Both exits explicit already: any order will do.
    if (fall == nullptr || branch == nullptr) return node;
    int more = fpa_IsGrt(cfg_GetEdgeProb(fall), cfg_GetEdgeProb(branch)) ? 1 : 0;
    void* in_hand = node;
    if (Target(fall) == next) {
        if (!cfg_IsIRV7NEdgeConvertibleToFallLink(fall))
            cfg_IRV7NIfNodeFall2Branch(node, branch, fall, more);
    } else if (!cfg_IsIRV7NEdgeConvertible(branch)) {
        // An invoke keeps its landing-pad edge; the fall-through goes round through a new node.
        void* x = cfg_IRV7NFall2Node(fall, nullptr);
        if (cfg_IsNodeBlackHole(node)) cfg_SetNodeFlag(x, CFG_NODE_FLAG_BLACK_HOLE, 1);
        irv7nopt_LinkOpers(End(node), Start(x));
        in_hand = x;
    } else if (Target(branch) == next && cfg_IsIRV7NEdgeConvertibleToFallLink(branch)) {
        cfg_InterchangeIRV7NCond(node, nullptr);
    } else {
        cfg_IRV7NIfNodeFall2Branch(node, branch, fall, more);
    }
    if (invert_fall && cfg_GetNodeType(in_hand) == CFG_NODE_IF) {
        branch = cfg_ParseIRV7nIfNode(in_hand, &fall);
        if (fall != nullptr && branch != nullptr &&
            fpa_IsGrt(cfg_GetEdgeProb(fall), cfg_GetEdgeProb(branch)))
            cfg_IRV7NIfNodeFall2Branch(in_hand, branch, fall, 1);
    }
    return in_hand;
}

static bool IsOperBranch(const irv7n_Oper_r* op)
{
    unsigned n = op != nullptr ? irv7n_GetOperName(op) : 0;
    return n >= IRV7N_OP_BRANCH && n <= IRV7N_OP_RBRANCH;
}

static void FixSimple(void* node, void* next)
{
    if (cfg_GetNodeFlag(node, CFG_NODE_FLAG_KEEP_BRANCH)) return;
    void* s = cfg_GetNodeFirstSucc(node);
    if (s != nullptr && cfg_GetEdgeType(s) == CFG_EDGE_TMP) s = cfg_GetNextSucc(s);
    if (s == nullptr) return;
    if (cfg_IsEdgeSourceIRV7NFall(s)) {
        if (Target(s) != next || !cfg_IsIRV7NEdgeConvertibleToFallLink(s))
            cfg_IRV7NFall2Branch(node, nullptr);
    } else if (IsOperBranch((irv7n_Oper_r*)cfg_GetEdgeOper(s)) && Target(s) == next &&
               cfg_IsIRV7NEdgeConvertible(s) && cfg_IsIRV7NEdgeConvertibleToFallLink(s)) {
        cfg_IRV7NBranch2Fall(node, nullptr);
    }
}

// An unconditional BRANCH among the node's exits.
static bool HasPlainBranch(void* node)
{
    for (void* e = cfg_GetNodeFirstSucc(node); e != nullptr; e = cfg_GetNextSucc(e)) {
        irv7n_Oper_r* op = (irv7n_Oper_r*)cfg_GetEdgeOper(e);
        if (op != nullptr && irv7n_GetOperName(op) == IRV7N_OP_BRANCH &&
            irv7n_GetOperPredctPos(op) == -1)
            return true;
    }
    return false;
}

static void* FixHyper(void* node, void* next)
{
    void* in_hand = node;
    void* r = cfg_GetIRV7NOperCFGRef(End(node));
    if (r != nullptr) {
        bool convertible = cfg_IsIRV7NEdgeConvertible(r);
        if (Target(r) == next && convertible) {
            if (!cfg_IsIRV7NEdgeConvertibleToFallLink(r)) cfg_IRV7NHyperFall2Branch(node, r);
        } else if (HasPlainBranch(node)) {
            void* x = cfg_IRV7NFall2Node(r, nullptr);
            irv7nopt_LinkOpers(End(node), Start(x));
            in_hand = x;
        } else {
            cfg_IRV7NHyperFall2Branch(node, r);
        }
    }
    if (cfg_GetNodeSwitchAltsNum(in_hand) != 0) cfg_SetUpIRV7NSwitchTable(in_hand);
    return in_hand;
}

void cfg_LinkIRV7NGraph(void* graph, void*)
{
    wuq_Proc_r* proc = (wuq_Proc_r*)cfg_GetGraphProc(graph);
    bool invert_fall = scr_GetBoolOptionWithDefault("invert_fall", 0) != 0;
    int n;
    if (wuq_GetProcState(proc, CFG_PROC_STATE_PROFILE) &&
        !wuq_GetProcState(proc, CFG_PROC_STATE_ZERO_PROFILE) &&
        graph_GetNodesNumber(graph) < PROFILE_LINK_NODES_LIMIT)
        n = cfg_MakeLinkProfileNumbering(graph);
    else
        n = cfg_MakeLinkNumbering(graph);

    // The order is taken before any edit: nodes put on edges below have no link number. The stop
    // block closes the sequence whatever its number, as the builder left it.
    void* stop = cfg_GetGraphStop(graph);
    std::vector<void*> order;
    order.reserve((size_t)n);
    // A procedure that never ends (its loops not yet given exits) leaves the stop node unreached
    // and so unnumbered; it still closes the sequence.
    int numbered = n;
    if (stop != nullptr && graph_GetNodeNumber(stop, GRAPH_NUM_RPO) < 0) numbered--;
    graph_EnableCompactNumbering(graph, GRAPH_NUM_RPO, 0);
    for (int i = 0; i < numbered; i++) {
        void* node = graph_GetNodeByCompactNumber(graph, i);
        VYQ_CHECK(node != nullptr, "relinking a node without link number");
        if (node != stop) order.push_back(node);
    }
    graph_DisableCompactNumbering(graph);
    if (stop != nullptr) order.push_back(stop);

    for (size_t i = 0; i < order.size(); i++) {
        void* node = order[i];
        void* next = i + 1 < order.size() ? order[i + 1] : nullptr;
        void* in_hand = node;
        if (!cfg_GetNodeFlag(node, CFG_NODE_FLAG_KEEP_FORM)) {
            switch (cfg_GetNodeType(node)) {
            case CFG_NODE_START:
                in_hand = FixStart(node, next);
                break;
            case CFG_NODE_IF:
                in_hand = FixIf(node, next, invert_fall);
                break;
            case CFG_NODE_SIMPLE:
                FixSimple(node, next);
                break;
            case CFG_NODE_SWITCH:
                cfg_SetUpIRV7NSwitchTable(node);
                break;
            case CFG_NODE_HYPER:
                in_hand = FixHyper(node, next);
                break;
            case CFG_NODE_TMP:
                VYQ_ICE("temporary node in irv7n relinking");
            default:
                break;
            }
        }
        if (i == 0) {
            irv7nopt_LinkOpers(nullptr, Start(node));
            irv7n_GetIRRec(cfg_GetGraphRec(graph)->ir_data)->firstOper = Start(node);
        }
        irv7nopt_LinkOpers(End(in_hand), next != nullptr ? Start(next) : nullptr);
    }

    // A fall-through the layout could not avoid joins the two blocks into one section.
    for (void* node = graph_GetFirstNode(graph); node != nullptr; node = graph_GetNextNode(node))
        for (void* e = cfg_GetNodeFirstSucc(node); e != nullptr; e = cfg_GetNextSucc(e)) {
            if (!cfg_IsEdgeSourceIRV7NFall(e) || cfg_IsIRV7NEdgeConvertibleToFallLink(e)) continue;
            void* to = cfg_GetEdgeTarget(e);
            if (cfg_GetNodeFlag(node, CFG_NODE_FLAG_KEEP_FORM) &&
                cfg_GetNodeFlag(to, CFG_NODE_FLAG_KEEP_FORM))
                continue;
            cfg_SetNodeFlag(to, CFG_NODE_FLAG_SECTION,
                            cfg_GetNodeFlag(node, CFG_NODE_FLAG_SECTION));
        }
    state_SetStateValue(proc->states, CFG_PROC_STATE_RELINK, 0);
    state_SetStateValue(proc->states, PROC_STATE_IRV7N_LINKED, 1);
}
