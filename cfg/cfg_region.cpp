// What region and switch handling share on a control-flow graph: the exits of a scheduling
// region, hyper nodes, deleting a recovery node, and the questions on switch nodes and edges.
#include "cfg/cfg_region.h"

#include <vector>

#include "cfg/cfg_delete.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_tree.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/metair_level.h"
#include "irv7n/metair_predicates.h"
#include "support/graph.h"
#include "support/ice.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_oper.h"

static inline bool IsWUQ()
{
    return metair_IRType == VUSKO_IR_TYPE_WUQ;
}

// ---- Region exits ------------------------------------------------------------------------------

namespace {
// A node being visited: the successor edge to look at next and whether it had a break edge.
struct RegionFrame {
    void* node;
    void* edge;
    bool breaks;
};
} // namespace

list_Unit_r* cfg_FindRegionExits(void* head, int edges)
{
    void* graph = cfg_GetNodeGraph(head);
    unsigned mark = graph_NewMarker(graph);
    list_Unit_r* found = list_New(nullptr);
    // A region follows the graph's depth, so the walk keeps its own stack; the order of visits
    // and of what is found is the recursive walk's.
    std::vector<RegionFrame> stack;
    graph_MarkNode(head, mark);
    stack.push_back({head, cfg_GetNodeFirstSucc(head), false});
    while (!stack.empty()) {
        RegionFrame& f = stack.back();
        if (f.edge == nullptr) {
            if (!edges && f.breaks) list_InsRefDir(found, 1, f.node);
            stack.pop_back();
            continue;
        }
        void* e = f.edge;
        f.edge = cfg_GetNextSucc(e);
        if (cfg_IsEdgeRegionBreak(e)) {
            f.breaks = true;
            if (edges) list_InsRefDir(found, 1, e);
            continue;
        }
        void* to = cfg_GetEdgeTarget(e);
        if (graph_IsNodeMarked(to, mark)) continue;
        graph_MarkNode(to, mark);
        stack.push_back({to, cfg_GetNodeFirstSucc(to), false});
    }
    graph_FreeMarker(graph, mark);
    if (list_First(found) != nullptr) return found;
    list_DeleteDir(found, 0);
    return nullptr;
}

// ---- Hyper and recovery nodes ------------------------------------------------------------------

void* cfg_ConvNodeToHyperNode(void* node)
{
    cfg_SetNodeType(node, CFG_NODE_HYPER);
    for (void* e = cfg_GetNodeFirstSucc(node); e != nullptr; e = cfg_GetNextSucc(e)) {
        cfg_EdgeType_t k = cfg_GetEdgeType(e);
        if (k == CFG_EDGE_SIMPLE || k == CFG_EDGE_IF) cfg_SetEdgeType(e, CFG_EDGE_HYPER);
    }
    return node;
}

// The deleted node may have been the tree parent of the stop node (of the start node in the
// post-dominator tree): its new parent is the nearest common ancestor of its neighbours against
// the tree's direction. A node is never its own dominator, so the self-loops the isolation leaves
// on the deleted node's predecessors do not count (counting one would settle the start node under
// the stop node whatever else follows it).
static void ReattachTreeRoot(void* node, cfg_TreeType_t tree)
{
    void* idom = nullptr;
    if (tree == CFG_TREE_DOM) {
        for (void* e = cfg_GetNodeFirstPred(node); e != nullptr; e = cfg_GetNextPred(e))
            if (cfg_GetEdgeSource(e) != node) idom = cfg_FindCommonTreePred(idom, cfg_GetEdgeSource(e), tree);
    } else {
        for (void* e = cfg_GetNodeFirstSucc(node); e != nullptr; e = cfg_GetNextSucc(e))
            if (cfg_GetEdgeTarget(e) != node) idom = cfg_FindCommonTreePred(idom, cfg_GetEdgeTarget(e), tree);
    }
    int space = cfg_GetTreeSpace(tree);
    if (void* old = graph_GetNodeFirstEdgeInSpace(node, GRAPH_DIR_PRED, space)) cfg_DeleteTreeEdge(old);
    if (idom == nullptr) return;
    graph_MakeEdgeInStdSpace(idom, node, space);
    cfg_SetNodeTreeLevel(node, tree, cfg_GetNodeTreeLevel(idom, tree) + 1);
}

void cfg_DeleteRecovNode(void* node)
{
    void* graph = cfg_GetNodeGraph(node);
    if (wuq_GetProcState(cfg_GetGraphProc(graph), CFG_PROC_STATE_RELINK)) {
        void* first = cfg_GetNodeFirstOper(node);
        void* last = cfg_GetNodeLastOper(node);
        void* before = IsWUQ() ? (void*)wuq_AsOper(first)->prev : (void*)((irv7n_Oper_r*)first)->prev;
        void* after = IsWUQ() ? (void*)wuq_AsOper(last)->next : (void*)((irv7n_Oper_r*)last)->next;
        metair_LinkOpers(before, after);
    }
    cfg_IsolateNode(node, nullptr);
    cfg_DeleteNode(node, nullptr);
    if (cfg_GetGraphState(graph, CFG_GRAPH_STATE_DOM)) ReattachTreeRoot(cfg_GetGraphStop(graph), CFG_TREE_DOM);
    if (cfg_GetGraphState(graph, CFG_GRAPH_STATE_PDOM)) ReattachTreeRoot(cfg_GetGraphStart(graph), CFG_TREE_PDOM);
}

// ---- Switches ----------------------------------------------------------------------------------

void* cfg_GetEdgeSwitchConst(void* edge)
{
    // An irv7n case edge holds its case number in its own flag word, not in a label entry.
    VYQ_CHECK(IsWUQ(), "cfg_GetEdgeSwitchConst: wuq only");
    wuq_LabelEntry_r* entry = (wuq_LabelEntry_r*)cfg_GetEdgeOper(edge);
    return entry != nullptr ? entry->case_value : nullptr;
}

int cfg_IsEdgeSwitchDefault(void* edge)
{
    if (!IsWUQ()) return cfg_GetEdgeSwitchNum(edge) == CFG_EDGE_SWITCH_DEFAULT;
    wuq_LabelEntry_r* entry = (wuq_LabelEntry_r*)cfg_GetEdgeOper(edge);
    return entry != nullptr && entry->case_value == nullptr;
}

void* cfg_GetSwitchDeafultEdge(void* node)
{
    for (void* e = cfg_GetNodeFirstSucc(node); e != nullptr; e = cfg_GetNextSucc(e))
        if (cfg_IsEdgeSwitchDefault(e)) return e;
    return nullptr;
}

int cfg_GetSwitchAlterNumber(void* node)
{
    void* graph = cfg_GetNodeGraph(node);
    unsigned mark = graph_NewMarker(graph);
    int n = 0;
    for (void* e = cfg_GetNodeFirstSucc(node); e != nullptr; e = cfg_GetNextSucc(e)) {
        void* to = cfg_GetEdgeTarget(e);
        if (graph_IsNodeMarked(to, mark)) continue;
        graph_MarkNode(to, mark);
        n++;
    }
    graph_FreeMarker(graph, mark);
    return n;
}

int cfg_IsNodeContainsSwitch(void* node)
{
    cfg_NodeType_t k = cfg_GetNodeType(node);
    return k == CFG_NODE_SWITCH || (k == CFG_NODE_HYPER && cfg_GetNodeSwitchAltsNum(node) != 0);
}

int cfg_IsNodeSwitchAlt(void* node)
{
    for (void* e = cfg_GetNodeFirstPred(node); e != nullptr; e = cfg_GetNextPred(e))
        if (cfg_GetEdgeType(e) == CFG_EDGE_SWITCH) return 1;
    return 0;
}
