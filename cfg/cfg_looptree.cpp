// The loop tree by a variant of Havlak's method, and loop membership by the natural-loop walk from
// the back edges. Every walk keeps an explicit stack in the order the recursive forms visit, so
// straight-line code a million blocks long and nests ten thousand loops deep need no deep stack.
#include "cfg/cfg_looptree.h"

#include <vector>

#include "cfg/cfg_graph.h"
#include "cfg/cfg_loop.h"
#include "cfg/cfg_loopcorrect.h"
#include "cfg/cfg_loopedit.h"
#include "loops/lpo_rsa.h"
#include "support/graph_utils.h"
#include "support/graph_walk.h"
#include "support/pending.h"
#include "support/state_register.h"
#include "wuq/wuq_lexblock.h"
#include "wuq/wuq_module.h"

unsigned cfa_CurrentLoopIsReducible = 0;

static int Rpo(const void* node)
{
    return graph_GetNodeNumber(node, GRAPH_NUM_RPO);
}

void* cfg_SetLoopOuterLoop(void* loop, void* outer)
{
    void* tree = graph_GetNodeGraph(loop);
    cfg_ActivateTransformCorrectors(cfg_GetGraphLoopTree(tree), CFG_TRANSFORM_CHANGE_OUTER_LOOP, loop,
                                    outer);
    void* e = graph_GetNodeFirstEdgeInSpace(loop, GRAPH_DIR_PRED, CFG_SPACE_LOOP);
    if (e == nullptr) {
        graph_MakeEdgeInStdSpace(outer, loop, CFG_SPACE_LOOP);
        return nullptr;
    }
    void* former = graph_GetEdgeNode(e, GRAPH_DIR_PRED);
    if (former != outer) graph_ChangeEdgeNode(e, GRAPH_DIR_PRED, outer);
    return former;
}

// ---- Build -------------------------------------------------------------------------------------

// Depth-first walk from the start node: back edges get their flag, every node its reverse
// post-order number in slot 1 (counting down from count - 1), and the nodes with an incoming
// back edge are returned in the order they finished.
static std::vector<void*> NumberForLoops(void* graph, void* start)
{
    struct Frame {
        void* node;
        void* edge;
    };
    std::vector<void*> heads;
    unsigned visited = graph_NewMarker(graph);
    // On the walk's path: visited and not yet finished.
    unsigned done = graph_NewMarker(graph);
    int counter = graph_GetNodesNumber(graph) - 1;
    // A number left from an earlier numbering on a node the walk cannot reach would let dead
    // code join a loop or count as its entry: such nodes read -1 and are passed over.
    for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n))
        graph_SetNodeNumber(n, GRAPH_NUM_RPO, -1);
    std::vector<Frame> stack;
    graph_MarkNode(start, visited);
    stack.push_back({start, cfg_GetNodeFirstSucc(start)});
    while (!stack.empty()) {
        Frame& f = stack.back();
        void* e = f.edge;
        if (e != nullptr) {
            f.edge = cfg_GetNextSucc(e);
            void* t = cfg_GetEdgeTarget(e);
            if (graph_IsNodeMarked(t, visited) && !graph_IsNodeMarked(t, done)) {
                cfg_SetEdgeFlag(e, CFG_EDGE_FLAG_BACK, 1);
            } else if (!graph_IsNodeMarked(t, visited)) {
                graph_MarkNode(t, visited);
                stack.push_back({t, cfg_GetNodeFirstSucc(t)});
            }
            continue;
        }
        void* v = f.node;
        stack.pop_back();
        for (void* p = cfg_GetNodeFirstPred(v); p != nullptr; p = cfg_GetNextPred(p))
            if (cfg_IsEdgeBack(p)) {
                heads.push_back(v);
                break;
            }
        graph_MarkNode(v, done);
        graph_SetNodeNumber(v, GRAPH_NUM_RPO, counter--);
    }
    graph_FreeMarker(graph, done);
    graph_FreeMarker(graph, visited);
    return heads;
}

// Working state of the loop under construction and the tables shared by all loops of a build.
struct cfa_LoopInfoForMLT_t {
    void* loop;
    int head_num;
    unsigned reducible;
    std::vector<void*> entries; // the last is the front of the entry list
    std::vector<void*> found;   // outermost inner loops met, the last found last
    unsigned found_mark;        // on the loops of `found`
    // Per loop of the tree, by its node number: its entry edges and, as a side table with path
    // compression over the outer-loop links, the outermost loop it is known to lie in.
    std::vector<std::vector<void*>>* entry_table;
    std::vector<void*>* outermost;
};

static std::vector<void*>& LoopSlot(std::vector<std::vector<void*>>& table, void* loop)
{
    size_t i = (size_t)graph_GetNodeNumber(loop, GRAPH_NUM_NODE);
    if (table.size() <= i) table.resize(i + 1);
    return table[i];
}

// Follows outer-loop links to the loop that has none yet. Outer links are set once, when the
// enclosing loop is complete, so compressing the side table gives the same loop the links give,
// without walking a deep nest again for every exit into it.
static void* FindOutermost(std::vector<void*>& up, void* loop)
{
    auto at = [&up](void* l) -> void*& {
        size_t i = (size_t)graph_GetNodeNumber(l, GRAPH_NUM_NODE);
        if (up.size() <= i) up.resize(i + 1, nullptr);
        return up[i];
    };
    void* top = loop;
    while (at(top) != nullptr)
        top = at(top);
    while (loop != top) {
        void* next = at(loop);
        at(loop) = top;
        loop = next;
    }
    return top;
}

// Marks the members reached backwards from the node: the recursion of the method, unrolled.
// Each frame walks either a node's incoming edges or an absorbed loop's entry edges.
static void MarkMembers(void* node, cfa_LoopInfoForMLT_t* w)
{
    struct Frame {
        void* edge;                      // next incoming control edge, or null
        const std::vector<void*>* list; // entry edges of an absorbed loop, or null
        size_t pos;                      // entries left in list (read from its back)
    };
    std::vector<Frame> stack;
    auto visit = [&](void* n) {
        void* m = cfg_GetNodeLoop(n);
        if (m == w->loop) return;
        if (m != nullptr) {
            void* t = FindOutermost(*w->outermost, m);
            if (graph_IsNodeMarked(t, w->found_mark)) return;
            graph_MarkNode(t, w->found_mark);
            w->found.push_back(t);
            const std::vector<void*>& entries = LoopSlot(*w->entry_table, t);
            stack.push_back({nullptr, &entries, entries.size()});
            return;
        }
        cfg_SetNodeLoop(n, w->loop);
        stack.push_back({cfg_GetNodeFirstPred(n), nullptr, 0});
    };
    visit(node);
    while (!stack.empty()) {
        Frame& f = stack.back();
        void* e;
        if (f.list != nullptr) {
            if (f.pos == 0) {
                stack.pop_back();
                continue;
            }
            e = (*f.list)[--f.pos];
        } else {
            if (f.edge == nullptr) {
                stack.pop_back();
                continue;
            }
            e = f.edge;
            f.edge = cfg_GetNextPred(e);
        }
        void* src = cfg_GetEdgeSource(e);
        if (Rpo(src) < 0) continue;
        if (Rpo(src) < w->head_num) {
            w->reducible = 0;
            w->entries.push_back(e);
        } else {
            visit(src);
        }
    }
}

void* cfa_MakeLoopTreeHavlak(void* graph)
{
    void* proc = cfg_GetGraphProc(graph);
    if (proc != nullptr && wuq_GetProcState(proc, CFG_PROC_STATE_LOOP_TREE))
        return cfg_GetGraphLoopTree(graph);
    void* tree = cfg_InitLoopTree(graph);
    if (cfg_Options) graph_EnableTrace(tree, nullptr, "loop tree");
    graph_BeginTraceEvent(graph, "Create loop tree");
    void* start = cfg_GetGraphStart(graph);
    void* root = cfg_NewLoop(tree);
    cfg_LinkLoopWithSource(root, start);
    cfg_SetLoopReducible(root, 1);
    cfg_SetLoopTreeRoot(tree, root);

    std::vector<void*> heads = NumberForLoops(graph, start);
    std::vector<std::vector<void*>> entryTable;
    std::vector<void*> outermost;
    unsigned foundMark = graph_NewMarker(tree);
    for (void* h : heads) {
        void* loop = cfg_NewLoop(tree);
        cfg_LinkLoopWithSource(loop, h);
        cfa_LoopInfoForMLT_t w{};
        w.loop = loop;
        w.head_num = Rpo(h);
        w.reducible = 1;
        w.found_mark = graph_DeriveMarker(foundMark, tree);
        w.entry_table = &entryTable;
        w.outermost = &outermost;
        for (void* e = cfg_GetNodeFirstPred(h); e != nullptr; e = cfg_GetNextPred(e)) {
            if (cfg_IsEdgeBack(e))
                MarkMembers(cfg_GetEdgeSource(e), &w);
            else
                w.entries.push_back(e);
        }
        LoopSlot(entryTable, loop) = std::move(w.entries);
        cfg_SetLoopReducible(loop, w.reducible);
        // Most recently found first: each new tree edge goes to the front of the loop's children.
        for (size_t i = w.found.size(); i-- > 0;) {
            cfg_SetLoopOuterLoop(w.found[i], loop);
            size_t k = (size_t)graph_GetNodeNumber(w.found[i], GRAPH_NUM_NODE);
            if (outermost.size() <= k) outermost.resize(k + 1, nullptr);
            outermost[k] = loop;
        }
    }
    graph_FreeMarker(tree, foundMark);

    for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n))
        if (cfg_GetNodeLoop(n) == nullptr) cfg_SetNodeLoop(n, root);
    for (void* l = graph_GetFirstNode(tree); l != nullptr; l = graph_GetNextNode(l))
        if (l != root && cfg_GetLoopOuterLoop(l) == nullptr) cfg_SetLoopOuterLoop(l, root);
    if (proc != nullptr) state_SetStateValue(((wuq_Proc_r*)proc)->states, CFG_PROC_STATE_LOOP_TREE, 1);
    graph_EndTraceEvent(graph);
    return tree;
}

// ---- Membership of an existing tree ------------------------------------------------------------

static void MarkBodyBackwards(void* from, unsigned body, void* loop,
                              const cfg_LoopIntervals_r& nest)
{
    std::vector<void*> stack{from};
    while (!stack.empty()) {
        void* n = stack.back();
        stack.pop_back();
        if (cfg_IsNodeLoopHead(n) && !nest.Contains(loop, cfg_GetNodeLoop(n))) {
            cfa_CurrentLoopIsReducible = 0;
            continue;
        }
        if (graph_IsNodeMarked(n, body)) continue;
        graph_MarkNode(n, body);
        for (void* e = cfg_GetNodeFirstPred(n); e != nullptr; e = cfg_GetNextPred(e))
            stack.push_back(cfg_GetEdgeSource(e));
    }
}

static void MarkOneLoop(void* loop, const cfg_LoopIntervals_r& nest)
{
    void* graph = cfg_GetGraphLoopTree(graph_GetNodeGraph(loop));
    if (cfg_GetLoopOuterLoop(loop) == nullptr) {
        for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n))
            if (!cfg_IsNodeLoopHead(n)) cfg_SetNodeLoop(n, loop);
        return;
    }
    void* head = cfg_GetLoopHead(loop);
    unsigned body = graph_NewMarker(graph);
    unsigned done = graph_NewMarker(graph);
    graph_MarkNode(head, body);
    cfa_CurrentLoopIsReducible = 1;
    for (void* e = cfg_GetNodeFirstPred(head); e != nullptr; e = cfg_GetNextPred(e))
        if (cfg_IsEdgeBack(e)) MarkBodyBackwards(cfg_GetEdgeSource(e), body, loop, nest);
    cfg_SetLoopReducible(loop, cfa_CurrentLoopIsReducible);
    std::vector<void*> stack{head};
    graph_MarkNode(head, done);
    while (!stack.empty()) {
        void* n = stack.back();
        stack.pop_back();
        if (!cfg_IsNodeLoopHead(n)) cfg_SetNodeLoop(n, loop);
        for (void* e = cfg_GetNodeFirstSucc(n); e != nullptr; e = cfg_GetNextSucc(e)) {
            void* t = cfg_GetEdgeTarget(e);
            if (!graph_IsNodeMarked(t, body) || graph_IsNodeMarked(t, done)) continue;
            graph_MarkNode(t, done);
            stack.push_back(t);
        }
    }
    graph_FreeMarker(graph, done);
    graph_FreeMarker(graph, body);
}

// Outer loops before inner ones, children in the order of their tree edges.
static void MarkSubTree(void* loop)
{
    cfg_LoopIntervals_r nest;
    nest.Build(loop);
    std::vector<void*> stack{loop};
    std::vector<void*> children;
    while (!stack.empty()) {
        void* l = stack.back();
        stack.pop_back();
        MarkOneLoop(l, nest);
        children.clear();
        for (void* e = graph_GetNodeFirstEdgeInSpace(l, GRAPH_DIR_SUCC, CFG_SPACE_LOOP); e != nullptr;
             e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC))
            children.push_back(graph_GetEdgeNode(e, GRAPH_DIR_SUCC));
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
}

void* cfa_MarkLoopMembers(void* loop)
{
    MarkSubTree(loop);
    lpo_CorrectRsaNodes(loop);
    return loop;
}

void* cfa_MarkLoopTreeMembers(void* tree)
{
    return cfa_MarkLoopMembers(cfg_GetLoopTreeRoot(tree));
}

list_Unit_r* cfa_MakeLoopList(void* loop, int flag)
{
    list_Unit_r* list = nullptr;
    std::vector<void*> stack;
    std::vector<void*> children;
    auto pushChildren = [&](void* l) {
        children.clear();
        for (void* e = graph_GetNodeFirstEdgeInSpace(l, GRAPH_DIR_SUCC, CFG_SPACE_LOOP); e != nullptr;
             e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC))
            children.push_back(graph_GetEdgeNode(e, GRAPH_DIR_SUCC));
        stack.insert(stack.end(), children.rbegin(), children.rend());
    };
    pushChildren(loop);
    while (!stack.empty()) {
        void* l = stack.back();
        stack.pop_back();
        list = list_InsRef(list, l);
        pushChildren(l);
    }
    if (flag) list = list_InsRef(list, loop);
    return list;
}

// ---- Rebuilding ---------------------------------------------------------------------------------

void* cfg_RebuildLoopTree(void* graph)
{
    void* old = cfg_GetGraphLoopTree(graph);
    bool coded = old != nullptr && cfg_IsLLCEnabled(old);
    if (coded) cfa_DeleteLoopTreeLinearCoding(old);
    std::vector<void*> oldLoopOf;
    for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n)) {
        size_t i = (size_t)graph_GetNodeNumber(n, GRAPH_NUM_NODE);
        if (oldLoopOf.size() <= i) oldLoopOf.resize(i + 1, nullptr);
        oldLoopOf[i] = cfg_GetNodeLoop(n);
    }
    if (old != nullptr) cfg_UnlinkLoopTree(old);
    void* tree = cfa_MakeLoopTreeHavlak(graph);
    std::vector<char> used;
    for (void* x = graph_GetFirstNode(tree); x != nullptr; x = graph_GetNextNode(x)) {
        void* head = cfg_GetLoopHead(x);
        // Procedures do not allow black-hole heads to inherit yet.
        if (head == nullptr || cfg_IsNodeBlackHole(head)) continue;
        size_t i = (size_t)graph_GetNodeNumber(head, GRAPH_NUM_NODE);
        void* f = i < oldLoopOf.size() ? oldLoopOf[i] : nullptr;
        if (f == nullptr) continue;
        size_t k = (size_t)graph_GetNodeNumber(f, GRAPH_NUM_NODE);
        if (used.size() <= k) used.resize(k + 1, 0);
        int firstUse = !used[k];
        used[k] = 1;
        cfg_CopyLoopInfo(f, x, firstUse);
        void* twin = cfg_GetLoopTwinLoop(f);
        if (twin != nullptr && cfg_GetLoopHead(twin) != nullptr)
            cfg_SetLoopTwinLoop(x, cfg_GetNodeLoop(cfg_GetLoopHead(twin)));
    }
    if (old != nullptr) cfg_DeleteLoopTree(old, 0);
    if (coded) cfa_MakeLoopTreeLinearCoding(tree);
    return tree;
}
