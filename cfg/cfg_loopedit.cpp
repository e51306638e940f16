// Loop-tree edits and reducibility. Every walk over the tree or the graph keeps an explicit
// stack, so nests thousands of loops deep need no deep machine stack.
#include "cfg/cfg_loopedit.h"

#include <algorithm>
#include <vector>

#include "cfg/cfg_corrector.h"
#include "cfg/cfg_dom.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_loop.h"
#include "cfg/cfg_loopcorrect.h"
#include "cfg/cfg_looplist.h"
#include "cfg/cfg_loopnest.h"
#include "cfg/cfg_looptree.h"
#include "cfg/cfg_nodecopy.h"
#include "cfg/cfg_set.h"
#include "support/graph.h"
#include "support/graph_utils.h"
#include "support/ice.h"
#include "support/pending.h"
#include "support/state_register.h"
#include "wuq/wuq_module.h"

static void* OuterLoop(void* loop)
{
    return cfg_GetLoopOuterLoop(loop);
}

// The loop's direct inner loops in tree-edge order, read before an edit moves their edges.
static void InnerLoops(void* loop, std::vector<void*>* out)
{
    out->clear();
    for (void* e = graph_GetNodeFirstEdgeInSpace(loop, GRAPH_DIR_SUCC, CFG_SPACE_LOOP);
         e != nullptr; e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC))
        out->push_back(graph_GetEdgeNode(e, GRAPH_DIR_SUCC));
}

// ---- Releasing loops ---------------------------------------------------------------------------

// A loop released while the tree lives is poisoned and, in debug builds, its unit stays out of
// reuse until the tree's pools go with the tree: a caller that kept a reference to it past the
// edit then fails on its next access (cfg_GetLoopRec) instead of reading the loop that took its
// storage over. Release builds return the unit at once, which the access check also sees until
// the unit is handed out again.
static void ReleaseLoop(void* loop)
{
    void* tree = graph_GetNodeGraph(loop);
    cfg_Loop_r* l = cfg_GetLoopRec(loop);
    if (l->head != nullptr)
        cfg_ActivateTransformCorrectors(cfg_GetGraphLoopTree(tree), CFG_TRANSFORM_DELETE_LOOP, loop,
                                        nullptr);
    if (l->thin_prof != nullptr) VYQ_PENDING("prof_ThinProfDestroy");
    cfa_DeleteLoopLinearCode(loop);
    if (l->rtc_info != nullptr) VYQ_PENDING("lpo_DeleteLoopRsaInfo");
    if (l->lda_info != nullptr) VYQ_PENDING("lda_FreeLoopInfo");
    if (l->lda_cinfo != nullptr) VYQ_PENDING("lda_DeleteLoopCinfo");
    if (l->owned_list != nullptr) list_DeleteDir(l->owned_list, 0);
    l->owned_list = nullptr;
    graph_ExcludeNode(loop);
#ifdef NDEBUG
    mem_FreeEntry(loop);
#else
    l->head = &cfg_ReleasedLoopHead;
#endif
}

void* cfg_DeleteLoop(void* loop, const char*)
{
    ReleaseLoop(loop);
    return loop;
}

void cfg_DeleteLoopSuccLoops(void* loop, const char*)
{
    void* tree = graph_GetNodeGraph(loop);
    unsigned marker = graph_NewMarker(tree);
    list_Unit_r* all = cfg_GetSubloopList(loop, marker, nullptr);
    graph_FreeMarker(tree, marker);
    for (list_Unit_r* u = all; u != nullptr; u = u->next)
        ReleaseLoop(list_GetRef(u));
    list_DeleteDir(all, 0);
}

// Takes the loop out of the tree; with the flag its nodes pass to its outer loop, without it the
// caller has already moved them.
static void ExcludeLoop(void* loop, bool moveNodes)
{
    void* tree = graph_GetNodeGraph(loop);
    void* graph = cfg_GetGraphLoopTree(tree);
    void* outer = OuterLoop(loop);
    cfg_ActivateTransformCorrectors(graph, CFG_TRANSFORM_EXCLUDE_LOOP, loop, nullptr);
    void* head = cfg_GetLoopHead(loop);
    if (head != nullptr && moveNodes) {
        hash_Table_r* set = cfg_IncludeLoopNodesIntoSet(nullptr, loop);
        for (hash_Entry_r* e = hash_GetFirstEntry(set); e != nullptr; e = hash_GetNextEntry(e))
            if (cfg_GetNodeLoop(e->key.ref) == loop) cfg_SetNodeLoop(e->key.ref, outer);
        cfg_DeleteSet(set);
    }
    std::vector<void*> inner;
    InnerLoops(loop, &inner);
    for (void* k : inner) {
        if (outer != nullptr) {
            cfg_SetLoopOuterLoop(k, outer);
        } else {
            // No outer loop to take them: they lose their parent edge with the loop.
            cfg_ActivateTransformCorrectors(graph, CFG_TRANSFORM_CHANGE_OUTER_LOOP, k, nullptr);
        }
    }
    if (head != nullptr) {
        for (void* e = cfg_GetNodeFirstPred(head); e != nullptr; e = cfg_GetNextPred(e))
            cfg_SetEdgeFlag(e, CFG_EDGE_FLAG_BACK, 0);
        cfg_SetNodeFlag(head, CFG_NODE_FLAG_LOOP_HEAD, 0);
    }
    ReleaseLoop(loop);
}

void cfg_ExcludeLoop(void* loop, const char*)
{
    ExcludeLoop(loop, true);
}

void cfg_ExcludeLoopSubTree(void* loop, const char*)
{
    // Post-order over the tree edges, read before any loop moves.
    struct Frame {
        void* loop;
        void* edge;
    };
    std::vector<void*> order;
    std::vector<Frame> stack{
        {loop, graph_GetNodeFirstEdgeInSpace(loop, GRAPH_DIR_SUCC, CFG_SPACE_LOOP)}};
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.edge == nullptr) {
            order.push_back(f.loop);
            stack.pop_back();
            continue;
        }
        void* c = graph_GetEdgeNode(f.edge, GRAPH_DIR_SUCC);
        f.edge = graph_GetEdgeNextInSpace(f.edge, GRAPH_DIR_SUCC);
        stack.push_back({c, graph_GetNodeFirstEdgeInSpace(c, GRAPH_DIR_SUCC, CFG_SPACE_LOOP)});
    }
    // Each inner loop would hand its nodes to the next loop out, and that one again, walking a
    // nest's body once per level; every node of the subtree ends in the outer loop, so one walk
    // over the loop's body moves them all before the loops go innermost first.
    if (cfg_GetLoopHead(loop) != nullptr) {
        void* tree = graph_GetNodeGraph(loop);
        void* outer = OuterLoop(loop);
        hash_Table_r* set = cfg_IncludeLoopNodesIntoSet(nullptr, loop);
        unsigned inSubtree = graph_NewMarker(tree);
        cfg_MarkLoopSubTree(loop, inSubtree);
        for (hash_Entry_r* e = hash_GetFirstEntry(set); e != nullptr; e = hash_GetNextEntry(e)) {
            void* l = cfg_GetNodeLoop(e->key.ref);
            if (l != nullptr && graph_IsNodeMarked(l, inSubtree))
                cfg_SetNodeLoop(e->key.ref, outer);
        }
        graph_FreeMarker(tree, inSubtree);
        cfg_DeleteSet(set);
    }
    for (void* l : order)
        ExcludeLoop(l, false);
}

void cfg_UnlinkLoopTree(void* tree)
{
    void* graph = cfg_GetGraphLoopTree(tree);
    for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n)) {
        cfg_SetNodeLoop(n, nullptr);
        cfg_SetNodeFlag(n, CFG_NODE_FLAG_LOOP_HEAD, 0);
        for (void* e = cfg_GetNodeFirstSucc(n); e != nullptr; e = cfg_GetNextSucc(e))
            cfg_SetEdgeFlag(e, CFG_EDGE_FLAG_BACK, 0);
    }
    cfg_SetGraphLoopTree(graph, nullptr);
    if (void* proc = cfg_GetGraphProc(graph))
        state_SetStateValue(((wuq_Proc_r*)proc)->states, CFG_PROC_STATE_LOOP_TREE, 0);
}

void cfg_DeleteLoopTree(void* tree, int unlink)
{
    cfa_DeleteLoopTreeLinearCoding(tree);
    void* next;
    for (void* l = graph_GetFirstNode(tree); l != nullptr; l = next) {
        next = graph_GetNextNode(l);
        ReleaseLoop(l);
    }
    if (unlink) cfg_UnlinkLoopTree(tree);
    cfg_DeleteIsolatedGraph(tree);
}

// ---- Heads after copies and insertions ---------------------------------------------------------

// The lowest loop whose subtree holds every loop marked with the marker: a marked loop answers for
// itself, a loop with marks under two or more children answers, else the search goes down into
// the one child that has them. Subtree counts come from one post-order pass, so the descent needs
// no walk per level.
static void* FindMarkedSubTree(void* root, unsigned marker)
{
    std::vector<void*> order{root}; // pre-order: parents ahead of their children
    std::vector<void*> inner;
    for (size_t i = 0; i < order.size(); i++) {
        InnerLoops(order[i], &inner);
        order.insert(order.end(), inner.begin(), inner.end());
    }
    auto slot = [](void* l) { return (size_t)graph_GetNodeNumber(l, GRAPH_NUM_NODE); };
    size_t size = 0;
    for (void* l : order)
        size = std::max(size, slot(l) + 1);
    std::vector<int> count(size, 0);
    for (size_t i = order.size(); i-- > 0;) {
        void* l = order[i];
        count[slot(l)] += graph_IsNodeMarked(l, marker) ? 1 : 0;
        if (void* outer = OuterLoop(l); i > 0 && outer != nullptr)
            count[slot(outer)] += count[slot(l)];
    }
    void* at = root;
    for (;;) {
        if (graph_IsNodeMarked(at, marker)) return at;
        InnerLoops(at, &inner);
        void* next = nullptr;
        int holders = 0;
        for (void* c : inner)
            if (count[slot(c)] > 0) {
                holders++;
                next = c;
            }
        if (holders != 1) return at;
        at = next;
    }
}

void* cfg_CorrectLoopHeadsCNS(void* graph, hash_Table_r* set, int subtree)
{
    void* tree = cfg_GetGraphLoopTree(graph);
    unsigned marker = subtree ? graph_NewMarker(tree) : 0;
    int marked = 0;
    auto mark = [&](void* loop) {
        if (loop == nullptr || graph_IsNodeMarked(loop, marker)) return;
        graph_MarkNode(loop, marker);
        marked++;
    };
    auto markPredLoops = [&](void* node) {
        for (void* e = cfg_GetNodeFirstPred(node); e != nullptr; e = cfg_GetNextPred(e))
            mark(cfg_GetNodeLoop(cfg_GetEdgeSource(e)));
    };
    for (hash_Entry_r* u = hash_GetFirstEntry(set); u != nullptr; u = hash_GetNextEntry(u)) {
        void* x = u->key.ref;
        void* y = graph_GetNodeCopy(x);
        VYQ_CHECK(y != nullptr, "copied node without its copy");
        // An outer head left out of the set may still carry the copy link of an earlier copy;
        // the loop copy would hang under that copy's loop instead of the outer loop itself.
        void* loop = cfg_GetNodeLoop(x);
        void* outer = loop != nullptr ? OuterLoop(loop) : nullptr;
        void* outerHead = outer != nullptr ? cfg_GetLoopHead(outer) : nullptr;
        if (outerHead != nullptr && hash_FindRef(set, outerHead) == nullptr)
            graph_GetNodeRec(outerHead)->copy = nullptr;
        void* made = cfg_CorrectLoopHead(x, y, 1, 0);
        if (!subtree) continue;
        mark(made);
        mark(cfg_GetNodeLoop(x));
        markPredLoops(x);
        markPredLoops(y);
    }
    void* result = nullptr;
    if (subtree) {
        if (marked >= 2) result = FindMarkedSubTree(cfg_GetLoopTreeRoot(tree), marker);
        graph_FreeMarker(tree, marker);
    }
    return result;
}

void* cfg_CorrectLoopTreeAfterIEN(void* node, int result, const char*)
{
    void* out = cfg_GetNodeFirstSucc(node);
    VYQ_CHECK(out != nullptr, "inserted node without its successor");
    void* head = cfg_GetEdgeTarget(out);
    void* headLoop = cfg_GetNodeLoop(head);
    if (void* made = cfg_CorrectLoopHead(head, node, 0, 0)) {
        // Both close a loop: the new node heads the outer one, the old head stays inside it.
        cfg_SetLoopOuterLoop(headLoop, made);
        return result ? made : nullptr;
    }
    if (cfg_IsNodeLoopHead(node)) return result ? cfg_GetNodeLoop(node) : nullptr;
    if (cfg_IsNodeLoopHead(head) && cfg_IsEdgeBack(out)) {
        // The node took over latches: it closes the head's loop from inside.
        cfg_SetNodeLoop(node, headLoop);
        return result ? headLoop : nullptr;
    }
    if (headLoop == nullptr || OuterLoop(headLoop) == nullptr) {
        cfg_SetNodeLoop(node, headLoop);
        return nullptr;
    }
    void* tree = graph_GetNodeGraph(headLoop);
    unsigned inLoop = graph_NewMarker(tree);
    cfg_MarkLoopSubTree(headLoop, inLoop);
    bool fromInside = false;
    for (void* e = cfg_GetNodeFirstPred(node); e != nullptr && !fromInside;
         e = cfg_GetNextPred(e)) {
        void* l = cfg_GetNodeLoop(cfg_GetEdgeSource(e));
        fromInside = l != nullptr && graph_IsNodeMarked(l, inLoop);
    }
    graph_FreeMarker(tree, inLoop);
    void* loop = headLoop;
    if (!fromInside)
        for (void* e = cfg_GetNodeFirstPred(node); e != nullptr; e = cfg_GetNextPred(e))
            if (void* l = cfg_GetNodeLoop(cfg_GetEdgeSource(e)))
                loop = cfg_FindCommonOuterLoop(loop, l);
    cfg_SetNodeLoop(node, loop);
    return nullptr;
}

// ---- Loop questions ----------------------------------------------------------------------------

int cfg_IsLoopNodeExecutesOnEachIteration(void* loop, void* node)
{
    void* head = cfg_GetLoopHead(loop);
    if (head == nullptr) return 1;
    for (void* e = cfg_GetNodeFirstPred(head); e != nullptr; e = cfg_GetNextPred(e))
        if (cfg_IsEdgeBack(e) && !cfg_IsDom(node, cfg_GetEdgeSource(e), CFG_TREE_DOM)) return 0;
    return 1;
}

int cfg_IsLoopCanBeCopied(void* loop, int flag)
{
    // A loop without a head has no nodes to copy.
    if (cfg_GetLoopHead(loop) == nullptr) return 1;
    void* graph = cfg_GetGraphLoopTree(graph_GetNodeGraph(loop));
    unsigned mark = graph_NewMarker(graph);
    list_Unit_r* nodes = cfg_MakeLoopNodeList(loop);
    for (list_Unit_r* u = nodes; u != nullptr; u = u->next)
        graph_MarkNode(list_GetRef(u), mark);
    int ok = 1;
    for (list_Unit_r* u = nodes; ok && u != nullptr; u = u->next)
        ok = cfg_IsNodeCanBeCopied(list_GetRef(u), mark, flag);
    list_DeleteDir(nodes, 0);
    graph_FreeMarker(graph, mark);
    return ok;
}

void cfg_MarkLoopBodyFromNode(void* loop, void* node, unsigned marker, int exits, hash_Table_r* set)
{
    void* tree = graph_GetNodeGraph(loop);
    unsigned inLoop = graph_NewMarker(tree);
    cfg_MarkLoopSubTree(loop, inLoop);
    void* head = cfg_GetLoopHead(loop);
    if (head == node) head = nullptr;
    std::vector<void*> queue{node};
    graph_MarkNode(node, marker);
    for (size_t i = 0; i < queue.size(); i++) {
        void* n = queue[i];
        if (set != nullptr) hash_AddRef(set, n, nullptr);
        for (void* e = cfg_GetNodeFirstSucc(n); e != nullptr; e = cfg_GetNextSucc(e)) {
            void* t = cfg_GetEdgeTarget(e);
            void* tl = cfg_GetNodeLoop(t);
            if (tl == nullptr || !graph_IsNodeMarked(tl, inLoop)) {
                if (exits) graph_MarkEdge(e, marker);
                continue;
            }
            graph_MarkEdge(e, marker);
            if (t == head || graph_IsNodeMarked(t, marker)) continue;
            graph_MarkNode(t, marker);
            queue.push_back(t);
        }
    }
    graph_FreeMarker(tree, inLoop);
}

int cfg_GetLoopSubtreeMaxHeight(void* loop)
{
    struct Frame {
        void* loop;
        int depth;
    };
    int best = 0;
    std::vector<Frame> stack{{loop, 0}};
    while (!stack.empty()) {
        Frame f = stack.back();
        stack.pop_back();
        if (f.depth > best) best = f.depth;
        for (void* e = graph_GetNodeFirstEdgeInSpace(f.loop, GRAPH_DIR_SUCC, CFG_SPACE_LOOP);
             e != nullptr; e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC))
            stack.push_back({graph_GetEdgeNode(e, GRAPH_DIR_SUCC), f.depth + 1});
    }
    return best;
}

// ---- Reducibility ------------------------------------------------------------------------------

int cfg_IsLoopTreeContainsIrreducibleLoop(void* tree)
{
    void* root = cfg_GetLoopTreeRoot(tree);
    std::vector<void*> stack{root};
    std::vector<void*> inner;
    while (!stack.empty()) {
        void* l = stack.back();
        stack.pop_back();
        if (l != root && !cfg_IsLoopReducible(l)) return 1;
        InnerLoops(l, &inner);
        stack.insert(stack.end(), inner.rbegin(), inner.rend());
    }
    return 0;
}

int cfg_IsLoopTreeReducible(void* tree)
{
    for (void* l = graph_GetFirstNode(tree); l != nullptr; l = graph_GetNextNode(l))
        if (!cfg_IsLoopReducible(l)) return 0;
    return 1;
}

int cfg_DefineLoopReducibility(void* loop)
{
    void* head = cfg_GetLoopHead(loop);
    if (OuterLoop(loop) == nullptr || head == nullptr) return 0;
    void* tree = graph_GetNodeGraph(loop);
    void* graph = cfg_GetGraphLoopTree(tree);
    cfg_TakeLoopWalkInfo();
    unsigned inLoop = graph_NewMarker(tree);
    unsigned seen = graph_NewMarker(graph);
    cfg_MarkLoopSubTree(loop, inLoop);
    graph_MarkNode(head, seen);
    int reducible = 1;
    std::vector<void*> stack;
    for (void* b = cfg_GetNodeFirstPred(head); b != nullptr && reducible; b = cfg_GetNextPred(b)) {
        if (!cfg_IsEdgeBack(b)) continue;
        stack.assign(1, cfg_GetEdgeSource(b));
        while (!stack.empty() && reducible) {
            void* n = stack.back();
            stack.pop_back();
            if (graph_IsNodeMarked(n, seen)) continue;
            graph_MarkNode(n, seen);
            for (void* e = cfg_GetNodeFirstPred(n); e != nullptr; e = cfg_GetNextPred(e)) {
                void* p = cfg_GetEdgeSource(e);
                void* pl = cfg_GetNodeLoop(p);
                if (pl == nullptr || !graph_IsNodeMarked(pl, inLoop)) {
                    reducible = 0;
                    break;
                }
                stack.push_back(p);
            }
        }
    }
    graph_FreeMarker(graph, seen);
    graph_FreeMarker(tree, inLoop);
    cfg_ReleaseLoopWalkInfo();
    return reducible;
}

void cfg_CorrectLoopsReducibility(void* graph, int clear)
{
    void* tree = cfg_GetGraphLoopTree(graph);
    cfg_LoopIntervals_r nest;
    nest.Build(cfg_GetLoopTreeRoot(tree));
    // Only whether a loop is entered at more than one node matters, and a node is counted once
    // per loop, so a count stands for the list of entered nodes.
    std::vector<int> entered(nest.first.size(), 0);
    for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n)) {
        for (void* a = cfg_GetNodeLoop(n); a != nullptr; a = OuterLoop(a)) {
            bool fromOutside = false;
            for (void* e = cfg_GetNodeFirstPred(n); e != nullptr && !fromOutside;
                 e = cfg_GetNextPred(e))
                fromOutside = !nest.Contains(a, cfg_GetNodeLoop(cfg_GetEdgeSource(e)));
            if (!fromOutside) break;
            entered[(size_t)graph_GetNodeNumber(a, GRAPH_NUM_NODE)]++;
        }
    }
    for (void* l = graph_GetFirstNode(tree); l != nullptr; l = graph_GetNextNode(l)) {
        if (entered[(size_t)graph_GetNodeNumber(l, GRAPH_NUM_NODE)] <= 1)
            cfg_SetLoopReducible(l, 1);
        else if (clear)
            cfg_SetLoopReducible(l, 0);
    }
}

// ---- Importing
// -----------------------------------------------------------------------------------

void cfg_ImportLoopTree(void* tree, hash_Table_r* set, void* dflt, void* boundary)
{
    // Source loops already imported, each to its copy (graph_ImportNode links them both ways, but
    // a later import of the same loop elsewhere would overwrite that link).
    hash_Table_r* imported = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_PTR, nullptr);
    for (hash_Entry_r* u = hash_GetFirstEntry(set); u != nullptr; u = hash_GetNextEntry(u)) {
        void* x = u->key.ref;
        void* from = cfg_GetNodeRealLoop(x);
        if (!cfg_IsNodeLoopHead(x) || from == nullptr) continue;
        void* n = graph_ImportNode(from, tree, nullptr);
        hash_AddRef(imported, from, nullptr)->val.ref = n;
        cfg_Loop_r* l = cfg_GetLoopRec(n);
        if (l->thin_prof != nullptr) VYQ_PENDING("prof_ThinProfCopy");
        if (l->pragma_info != nullptr) VYQ_PENDING("opt_CopyLoopPragmaInfo");
        // The owned list goes with the loop that owns it: sharing it would free it twice.
        l->owned_list = nullptr;
        l->lda_cinfo = nullptr;
        cfg_LinkLoopWithSource(n, graph_GetNodeCopy(x));
    }
    auto copyOf = [imported](void* loop) -> void* {
        hash_Entry_r* e = loop != nullptr ? hash_FindRef(imported, loop) : nullptr;
        return e != nullptr ? e->val.ref : nullptr;
    };
    for (hash_Entry_r* u = hash_GetFirstEntry(set); u != nullptr; u = hash_GetNextEntry(u)) {
        void* x = u->key.ref;
        void* y = graph_GetNodeCopy(x);
        void* from = cfg_GetNodeRealLoop(x);
        void* k = copyOf(from);
        cfg_SetNodeLoop(y, k != nullptr ? k : dflt);
        if (!cfg_IsNodeLoopHead(x) || k == nullptr) continue;
        void* outer = cfg_GetLoopOuterLoop(from);
        void* to = outer == boundary ? dflt : copyOf(outer);
        if (to == nullptr) to = cfg_GetLoopTreeRoot(tree);
        cfg_SetLoopOuterLoop(k, to);
    }
    hash_DeleteTable(imported);
}
