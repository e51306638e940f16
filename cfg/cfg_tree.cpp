// Tree edits over spaces DOM and PDOM. Every walk here keeps an explicit stack: dominator trees
// of long straight-line code are as deep as the code is long.
#include "cfg/cfg_tree.h"

#include <vector>

#include "cfg/cfg_djgraph.h"
#include "cfg/cfg_dom.h"
#include "support/graph_utils.h"
#include "support/ice.h"

int cfg_CurrentTreeHeight = 0;

mem_Pool_r* cfg_GetTreeEdgePool(void* graph)
{
    graph_Graph_r* g = graph_GetGraphRec(graph);
    if (g->edge_pools[CFG_SPACE_DOM] == nullptr) {
        mem_Pool_r* pool = graph_NewEdgePool(0, 0, 1, graph_GetNodesNumber(graph));
        g->edge_pools[CFG_SPACE_DOM] = pool;
        g->edge_pools[CFG_SPACE_PDOM] = pool;
    }
    return g->edge_pools[CFG_SPACE_DOM];
}

void* cfg_GetNodeTreePred(const void* node, cfg_TreeType_t tree)
{
    void* e = graph_GetNodeFirstEdgeInSpace(node, GRAPH_DIR_PRED, cfg_GetTreeSpace(tree));
    return e != nullptr ? graph_GetEdgeNode(e, GRAPH_DIR_PRED) : nullptr;
}

void* cfg_GetTreeRootNode(void* graph, cfg_TreeType_t tree)
{
    return tree == CFG_TREE_PDOM ? cfg_GetGraphStop(graph) : cfg_GetGraphStart(graph);
}

void* cfg_SetNodeTreePred(void* node, cfg_TreeType_t tree, void* parent)
{
    int space = cfg_GetTreeSpace(tree);
    void* e = graph_GetNodeFirstEdgeInSpace(node, GRAPH_DIR_PRED, space);
    if (e != nullptr) return graph_ChangeEdgeNode(e, GRAPH_DIR_PRED, parent);
    if (tree == CFG_TREE_CONTROL)
        cfg_InitEdge(parent, node, CFG_SPACE_CONTROL);
    else
        graph_MakeEdgeInSpace(cfg_GetTreeEdgePool(cfg_GetNodeGraph(node)), parent, node, space);
    return nullptr;
}

void cfg_DeleteTreeEdge(void* edge)
{
    graph_DeleteEdge(edge);
}

void* cfg_FindCommonTreePred(void* a, void* b, cfg_TreeType_t tree)
{
    if (a == nullptr) return b;
    while (a != nullptr && b != nullptr && cfg_GetNodeTreeLevel(a, tree) > cfg_GetNodeTreeLevel(b, tree))
        a = cfg_GetNodeTreePred(a, tree);
    while (a != nullptr && b != nullptr && cfg_GetNodeTreeLevel(b, tree) > cfg_GetNodeTreeLevel(a, tree))
        b = cfg_GetNodeTreePred(b, tree);
    while (a != b && a != nullptr && b != nullptr) {
        a = cfg_GetNodeTreePred(a, tree);
        b = cfg_GetNodeTreePred(b, tree);
    }
    return a == b ? a : nullptr;
}

void* cfg_GetCommonDOM(void* a, void* b)
{
    return cfg_FindCommonTreePred(a, b, CFG_TREE_DOM);
}

void* cfg_FindNodeDomByPreds(void* node)
{
    void* common = nullptr;
    for (void* e = cfg_GetNodeFirstPred(node); e != nullptr; e = cfg_GetNextPred(e))
        common = cfg_FindCommonTreePred(common, cfg_GetEdgeSource(e), CFG_TREE_DOM);
    return common;
}

// Levels the subtree below the node from the node's own level. The first 50 entries of the
// stack live in place; deeper trees continue in a heap array that doubles when full.
static void LevelSubTree(void* node, cfg_TreeType_t tree)
{
    enum { kInPlace = 50 };
    void* local[kInPlace];
    std::vector<void*> more;
    int space = cfg_GetTreeSpace(tree);
    int top = 0;
    local[top++] = node;
    int height = cfg_GetNodeTreeLevel(node, tree);
    if (height > cfg_CurrentTreeHeight) cfg_CurrentTreeHeight = height;
    while (top > 0 || !more.empty()) {
        void* n;
        if (!more.empty()) {
            n = more.back();
            more.pop_back();
        } else {
            n = local[--top];
        }
        int level = cfg_GetNodeTreeLevel(n, tree) + 1;
        for (void* e = graph_GetNodeFirstEdgeInSpace(n, GRAPH_DIR_SUCC, space); e != nullptr;
             e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC)) {
            void* c = graph_GetEdgeNode(e, GRAPH_DIR_SUCC);
            cfg_SetNodeTreeLevel(c, tree, level);
            if (level > cfg_CurrentTreeHeight) cfg_CurrentTreeHeight = level;
            if (top < kInPlace && more.empty()) {
                local[top++] = c;
            } else {
                if (more.capacity() == 0) more.reserve(kInPlace);
                more.push_back(c);
            }
        }
    }
}

int cfg_SetTreeLevels(void* graph, cfg_TreeType_t tree)
{
    return cfg_SetTreeLevelsForRec(graph, tree);
}

int cfg_SetTreeLevelsForRec(void* graph, cfg_TreeType_t tree)
{
    cfg_CurrentTreeHeight = 0;
    void* root = cfg_GetTreeRootNode(graph, tree);
    if (root == nullptr) return 0;
    cfg_SetNodeTreeLevel(root, tree, 0);
    LevelSubTree(root, tree);
    return cfg_CurrentTreeHeight + 1;
}

void cfg_SetSubTreeLevels(void* node, cfg_TreeType_t tree)
{
    void* parent = cfg_GetNodeTreePred(node, tree);
    cfg_SetNodeTreeLevel(node, tree, parent != nullptr ? cfg_GetNodeTreeLevel(parent, tree) + 1 : 0);
    LevelSubTree(node, tree);
}

void cfg_PropagateDomTreeLevel(void* node)
{
    LevelSubTree(node, CFG_TREE_DOM);
}

void cfg_PropagatePDomTreeLevel(void* node)
{
    LevelSubTree(node, CFG_TREE_PDOM);
}

void cfg_ClearTree(void* graph, cfg_TreeType_t tree)
{
    int state = tree == CFG_TREE_PDOM ? CFG_GRAPH_STATE_PDOM : CFG_GRAPH_STATE_DOM;
    if (!cfg_GetGraphState(graph, state)) return;
    cfg_SetGraphState(graph, state, 0);
    graph_DeleteAllEdgesInSpace(graph, cfg_GetTreeSpace(tree));
    graph_Graph_r* g = graph_GetGraphRec(graph);
    mem_Pool_r* pool = g->edge_pools[cfg_GetTreeSpace(tree)];
    // The two trees share the pool: it goes only when neither holds an edge.
    if (pool != nullptr && pool->live == 0) {
        mem_DeletePool(pool);
        g->edge_pools[CFG_SPACE_DOM] = nullptr;
        g->edge_pools[CFG_SPACE_PDOM] = nullptr;
    }
}

void cfg_CheckTreeLevels(void*, cfg_TreeType_t) {}

void cfg_MarkSubTreeRec(void* node, cfg_TreeType_t tree, unsigned marker)
{
    int space = cfg_GetTreeSpace(tree);
    std::vector<void*> stack{node};
    while (!stack.empty()) {
        void* n = stack.back();
        stack.pop_back();
        for (void* e = graph_GetNodeFirstEdgeInSpace(n, GRAPH_DIR_SUCC, space); e != nullptr;
             e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC)) {
            void* c = graph_GetEdgeNode(e, GRAPH_DIR_SUCC);
            if (graph_IsNodeMarked(c, marker)) continue;
            graph_MarkNode(c, marker);
            stack.push_back(c);
        }
    }
}

void cfg_AttachNodeToDom(void* node)
{
    void* parent = cfg_FindNodeDomByPreds(node);
    if (parent == nullptr) return;
    cfg_SetNodeTreePred(node, CFG_TREE_DOM, parent);
    cfg_SetNodeTreeLevel(node, CFG_TREE_DOM, cfg_GetNodeTreeLevel(parent, CFG_TREE_DOM) + 1);
}

// Whether x lies in the dominator subtree of node; the levels must be those of the valid tree.
static bool IsInDomSubTree(void* x, void* node)
{
    int level = cfg_GetNodeTreeLevel(node, CFG_TREE_DOM);
    while (x != nullptr && cfg_GetNodeTreeLevel(x, CFG_TREE_DOM) > level)
        x = cfg_GetNodeTreePred(x, CFG_TREE_DOM);
    return x == node;
}

void cfg_CorrectDOMAfterIEN(void* newNode, void* node)
{
    // The new node hangs where its predecessors meet. The node it was put in front of then
    // hangs where the new node and its remaining predecessors meet, leaving out the edges from
    // its own subtree: a loop head keeps its back edges, whose sources it dominates, and taking
    // them in would hoist the head above the new pre-loop node. The node's subtree keeps its
    // shape and is levelled again.
    cfg_AttachNodeToDom(newNode);
    void* common = nullptr;
    for (void* e = cfg_GetNodeFirstPred(node); e != nullptr; e = cfg_GetNextPred(e)) {
        void* s = cfg_GetEdgeSource(e);
        if (s != newNode && IsInDomSubTree(s, node)) continue;
        common = cfg_FindCommonTreePred(common, s, CFG_TREE_DOM);
    }
    if (common == nullptr) return;
    cfg_SetNodeTreePred(node, CFG_TREE_DOM, common);
    cfg_SetNodeTreeLevel(node, CFG_TREE_DOM, cfg_GetNodeTreeLevel(common, CFG_TREE_DOM) + 1);
    cfg_PropagateDomTreeLevel(node);
}

// ---- Upkeep after node insertion and splitting -------------------------------------------------

// The DJ graphs are dropped rather than corrected (VYQ_PENDING("cfa_CorrectDJAfterINNOE")): the
// phases that read them test their state first, so a dropped graph is only rebuilt.
static void DropDJGraphs(void* graph)
{
    cfg_ClearDJGraph(graph, CFG_DJ_GRAPH);
    cfg_ClearDJGraph(graph, CFG_RDJ_GRAPH);
}

// Whether every edge of the node in the direction other than the one with the new node comes
// from (goes to) a node that the node dominates (post-dominates): a back edge from its own body
// cannot reach it before the new node does.
static bool OnlyOwnBodyBesides(void* node, void* newNode, graph_Dir_t dir, cfg_TreeType_t tree)
{
    for (void* e = graph_GetFirstEdgeByPattern(node, dir, 1u << CFG_SPACE_CONTROL); e != nullptr;
         e = graph_GetNextEdgeByPattern(e, dir, 1u << CFG_SPACE_CONTROL)) {
        void* other = graph_GetEdgeNode(e, dir);
        if (other != newNode && !cfg_IsDom(node, other, tree)) return false;
    }
    return true;
}

// Hangs the node under the parent one level below it.
static void HangUnder(void* node, cfg_TreeType_t tree, void* parent)
{
    cfg_SetNodeTreePred(node, tree, parent);
    cfg_SetNodeTreeLevel(node, tree, cfg_GetNodeTreeLevel(parent, tree) + 1);
}

void cfg_CorrectTreesAfterINNOE(void* node, void* from, void* to)
{
    void* graph = cfg_GetNodeGraph(node);
    // The new node is entered only from the source and left only to the target: it is
    // dominated by the source and post-dominated by the target. It takes over from them where
    // the edge was the target's only way in (or the source's only way out) apart from edges of
    // their own bodies, such as the back edges into a loop head.
    if (cfg_GetGraphState(graph, CFG_GRAPH_STATE_DOM)) {
        HangUnder(node, CFG_TREE_DOM, from);
        if (OnlyOwnBodyBesides(to, node, GRAPH_DIR_PRED, CFG_TREE_DOM)) {
            HangUnder(to, CFG_TREE_DOM, node);
            cfg_PropagateDomTreeLevel(to);
        }
    }
    if (cfg_GetGraphState(graph, CFG_GRAPH_STATE_PDOM)) {
        HangUnder(node, CFG_TREE_PDOM, to);
        if (OnlyOwnBodyBesides(from, node, GRAPH_DIR_SUCC, CFG_TREE_PDOM)) {
            HangUnder(from, CFG_TREE_PDOM, node);
            cfg_PropagatePDomTreeLevel(from);
        }
    }
    DropDJGraphs(graph);
}

void cfg_CorrectTreesAfterSplit(void* node, void* part)
{
    void* graph = cfg_GetNodeGraph(node);
    void* only = cfg_GetNodeFirstSucc(node);
    if (only == nullptr || cfg_GetNextSucc(only) != nullptr || cfg_GetEdgeTarget(only) != part) {
        // An exception edge kept on the node divides its dominated nodes between the two halves
        // by paths the split does not look at: the trees are dropped and built again on demand.
        cfg_ClearTree(graph, CFG_TREE_DOM);
        cfg_ClearTree(graph, CFG_TREE_PDOM);
        DropDJGraphs(graph);
        return;
    }
    // Everything the node dominated is reached through the part now; everything that reached
    // the stop through the node passes the part after it.
    if (cfg_GetGraphState(graph, CFG_GRAPH_STATE_DOM)) {
        std::vector<void*> children;
        for (void* e = graph_GetNodeFirstEdgeInSpace(node, GRAPH_DIR_SUCC,
                                                     cfg_GetTreeSpace(CFG_TREE_DOM));
             e != nullptr; e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC))
            children.push_back(graph_GetEdgeNode(e, GRAPH_DIR_SUCC));
        HangUnder(part, CFG_TREE_DOM, node);
        for (void* c : children)
            cfg_SetNodeTreePred(c, CFG_TREE_DOM, part);
        cfg_PropagateDomTreeLevel(part);
    }
    if (cfg_GetGraphState(graph, CFG_GRAPH_STATE_PDOM)) {
        void* parent = cfg_GetNodeTreePred(node, CFG_TREE_PDOM);
        if (parent != nullptr) {
            HangUnder(part, CFG_TREE_PDOM, parent);
        } else {
            cfg_SetNodeTreeLevel(part, CFG_TREE_PDOM, cfg_GetNodeTreeLevel(node, CFG_TREE_PDOM));
        }
        cfg_SetNodeTreePred(node, CFG_TREE_PDOM, part);
        cfg_PropagatePDomTreeLevel(part);
    }
    DropDJGraphs(graph);
}
