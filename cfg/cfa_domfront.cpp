// Iterated dominance frontiers by Sreedhar and Gao. Nodes wait in a bank, one list per tree level;
// roots are taken deepest level first, and each root walks its dominator subtree on the DJ graph
// once: a subtree visited from an earlier root is not walked again (its recorded frontier stands
// for it; on reducible graphs walked along successors, what a node receives is gathered along its
// join edges when it becomes a root instead). Walks keep explicit stacks in the recursive order,
// so a million-node chain needs no deep machine stack.
#include "cfg/cfa_domfront.h"

#include <algorithm>
#include <queue>
#include <vector>

#include "cfg/cfg_djgraph.h"
#include "cfg/cfg_loop.h"
#include "cfg/cfg_tree.h"
#include "support/bitv.h"
#include "support/fset.h"
#include "support/ice.h"
#include "support/sparseset.h"
#include "wuq/wuq_module.h"

static int Compact(const void* node)
{
    return graph_GetNodeNumber(node, GRAPH_NUM_COMPACT);
}

static int Rpo(const void* node)
{
    return graph_GetNodeNumber(node, GRAPH_NUM_RPO);
}

static void* SlotRef(arr_Array_t* a, int i)
{
    return ((void**)arr_GetElems(a))[i];
}

static void SetSlotRef(arr_Array_t* a, int i, void* v)
{
    ((void**)arr_GetElems(a))[i] = v;
}

// ---- The bank ----------------------------------------------------------------------------------

// The object-set method takes a level's nodes in ascending reverse post-order; a heap per level
// gives that order without the sorted insertion, which costs the square of a wide level. The
// sparse-set method takes the node pushed last first.
struct Bank {
    cfg_TreeType_t tree;
    bool by_rpo;
    int current;
    struct Later {
        bool operator()(void* a, void* b) const { return Rpo(a) > Rpo(b); }
    };
    std::vector<std::priority_queue<void*, std::vector<void*>, Later>> heaps;
    std::vector<std::vector<void*>> stacks;

    Bank(void* graph, cfg_TreeType_t t, bool rpo) : tree(t), by_rpo(rpo)
    {
        int levels = cfg_SetTreeLevels(graph, t);
        if (levels < 1) levels = 1;
        current = levels - 1;
        if (by_rpo)
            heaps.resize((size_t)levels);
        else
            stacks.resize((size_t)levels);
    }
    int Level(const void* node) const { return cfg_GetNodeTreeLevel(node, tree); }
    void Insert(void* node)
    {
        int l = Level(node);
        VYQ_CHECK(l >= 0 && l <= current, "frontier node below its root level");
        if (by_rpo)
            heaps[(size_t)l].push(node);
        else
            stacks[(size_t)l].push_back(node);
    }
    bool Empty(int l) const { return by_rpo ? heaps[(size_t)l].empty() : stacks[(size_t)l].empty(); }
    // The next root: the current level first, then the levels above it down to level 1; level 0
    // only when it is where the bank started.
    void* Take()
    {
        int l = current;
        if (Empty(l)) {
            for (l = current - 1; l >= 1 && Empty(l); l--) {
            }
            if (l < 1) return nullptr;
            current = l;
        }
        void* node;
        if (by_rpo) {
            node = heaps[(size_t)l].top();
            heaps[(size_t)l].pop();
        } else {
            node = stacks[(size_t)l].back();
            stacks[(size_t)l].pop_back();
        }
        return node;
    }
};

struct Frame {
    void* node;
    void* edge; // the next DJ edge to look at
};

// ---- Object sets -------------------------------------------------------------------------------

struct ObjSetWalk {
    void* graph;
    arr_Array_t* d;
    arr_Array_t* r;
    bool reducible;
    Bank* bank;
    unsigned marker;
    std::vector<char> alfa;          // nodes that start with a definition
    std::vector<char> phi;           // nodes already found to need a merge
    std::vector<fset_Set_r*> fronts; // per root: compact number + 1 of each frontier node found
    int root_level;
    void* s;
    fset_Set_r* front;
    std::vector<void*> prop_stack;
};

static void OrInto(arr_Array_t* r, int slot, void* s)
{
    void* v = SlotRef(r, slot);
    if (v != s) bitv_DisjunctR(v, s, v);
}

// Carries S on from z to everything in z's recorded frontier closure: in an irreducible graph an
// object may reach a merge node after that node was itself a root.
static void PropagateFrom(ObjSetWalk& w, void* z)
{
    fset_Set_r* fz = w.fronts[(size_t)Compact(z)];
    if (fz == nullptr) return;
    unsigned m2 = graph_NewMarker(w.graph);
    fset_Iter_t it;
    for (int e = fset_FirstEntryP(fz, &it); e != 0; e = fset_NextEntryP(&it))
        w.prop_stack.push_back(graph_GetNodeByCompactNumber(w.graph, e - 1));
    while (!w.prop_stack.empty()) {
        void* x = w.prop_stack.back();
        w.prop_stack.pop_back();
        if (graph_IsNodeMarked(x, m2)) continue;
        graph_MarkNode(x, m2);
        OrInto(w.r, Compact(x), w.s);
        if (fset_Set_r* fx = w.fronts[(size_t)Compact(x)]) {
            fset_Iter_t jt;
            for (int e = fset_FirstEntryP(fx, &jt); e != 0; e = fset_NextEntryP(&jt))
                w.prop_stack.push_back(graph_GetNodeByCompactNumber(w.graph, e - 1));
        }
    }
    graph_FreeMarker(w.graph, m2);
}

static void JoinAt(ObjSetWalk& w, void* z)
{
    int cz = Compact(z);
    if (w.phi[(size_t)cz]) {
        OrInto(w.r, cz, w.s);
    } else {
        w.phi[(size_t)cz] = 1;
        if (!w.alfa[(size_t)cz]) w.bank->Insert(z);
        SetSlotRef(w.r, cz, bitv_GetVectCopyR(w.s));
    }
    if (!w.reducible) PropagateFrom(w, z);
    fset_AddElemP(w.front, cz + 1);
}

// A subtree visited from an earlier root contributes the frontier it recorded there.
static void AbsorbSummary(ObjSetWalk& w, void* z)
{
    int cz = Compact(z);
    fset_Set_r* fz = w.fronts[(size_t)cz];
    if (fz == nullptr) return;
    fset_Iter_t it;
    for (int e = fset_FirstEntryP(fz, &it); e != 0; e = fset_NextEntryP(&it)) {
        void* x = graph_GetNodeByCompactNumber(w.graph, e - 1);
        if (w.bank->Level(x) > w.root_level) continue;
        OrInto(w.r, e - 1, w.s);
        if (!w.reducible) PropagateFrom(w, x);
        fset_AddElemP(w.front, e);
    }
    if (w.reducible) {
        // The summary is absorbed once; a later root above it meets the absorbing subtree's.
        fset_DeleteP(fz);
        mem_FreeEntry(fz);
        w.fronts[(size_t)cz] = nullptr;
    }
}

// Walks the root's dominator subtree on the DJ graph of the kind in the recursive order: a tree
// edge to an unmarked node enters it, a tree edge to a marked one goes to seen, a join edge to
// join. The root is marked by the caller.
template <class Join, class Seen>
static void VisitSubtree(void* root, cfg_DJGraphType_t kind, unsigned marker, Join join, Seen seen)
{
    std::vector<Frame> stack{{root, cfa_GetDJFirstEdge(root, kind, GRAPH_DIR_SUCC)}};
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.edge == nullptr) {
            stack.pop_back();
            continue;
        }
        void* e = f.edge;
        f.edge = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC);
        void* z = graph_GetEdgeNode(e, GRAPH_DIR_SUCC);
        if (cfg_GetDJEdgeKind(e) == CFG_DJ_EDGE_J) {
            join(z);
        } else if (!graph_IsNodeMarked(z, marker)) {
            graph_MarkNode(z, marker);
            stack.push_back({z, cfa_GetDJFirstEdge(z, kind, GRAPH_DIR_SUCC)});
        } else {
            seen(z);
        }
    }
}

static void VisitForObjSet(ObjSetWalk& w, void* x)
{
    VisitSubtree(
        x, CFG_DJ_GRAPH, w.marker,
        [&w](void* z) {
            if (w.bank->Level(z) <= w.root_level) JoinAt(w, z);
        },
        [&w](void* z) { AbsorbSummary(w, z); });
}

// The walk with recorded frontiers: every root keeps the frontier it found, and a root whose walk
// meets an earlier root's subtree takes that frontier over (with irreducible loops also carrying
// its objects on through the frontiers recorded further up).
static void CalcIDFForObjSetWithSummaries(void* graph, graph_Dir_t dir, arr_Array_t* d,
                                          arr_Array_t* r, bool reducible)
{
    int n = graph_GetMaxCompactNumber(graph) + 1;
    Bank bank(graph, dir != GRAPH_DIR_SUCC ? CFG_TREE_PDOM : CFG_TREE_DOM, true);
    ObjSetWalk w{graph, d, r, reducible, &bank, graph_NewMarker(graph), std::vector<char>((size_t)n),
                 std::vector<char>((size_t)n), std::vector<fset_Set_r*>((size_t)n), 0, nullptr,
                 nullptr, {}};
    for (int i = 0; i < n; i++) {
        if (SlotRef(d, i) == nullptr) continue;
        void* node = graph_GetNodeByCompactNumber(graph, i);
        if (node == nullptr) continue;
        bank.Insert(node);
        w.alfa[(size_t)i] = 1;
    }
    while (void* x = bank.Take()) {
        int cx = Compact(x);
        w.root_level = bank.Level(x);
        graph_MarkNode(x, w.marker);
        void* dx = SlotRef(d, cx);
        void* rx = SlotRef(r, cx);
        if (dx != nullptr && rx != nullptr) {
            bitv_DisjunctR(dx, rx, dx);
            w.s = dx;
        } else {
            w.s = rx != nullptr ? rx : dx;
        }
        w.front = fset_New();
        VisitForObjSet(w, x);
        w.fronts[(size_t)cx] = w.front;
    }
    // Only the sets made here go: other users may hold small sets of their own across the call.
    for (fset_Set_r* f : w.fronts)
        if (f != nullptr) {
            fset_DeleteP(f);
            mem_FreeEntry(f);
        }
    graph_FreeMarker(graph, w.marker);
}

// ---- Object sets on reducible graphs -----------------------------------------------------------

// In a reducible graph a root's frontier is the frontier of its whole subtree, and every root
// whose frontier holds a node is taken before that node (deeper, or earlier on the node's own
// level). So what a node receives can be gathered once, when it becomes a root: along each join
// edge into it, the sets of all roots on the tree path from the edge's source up to the node's
// level. Handing each root's frontier up level by level instead repeats a deep nest's frontier
// once per level. The paths are kept short by union-find: when the roots climb past a level, its
// nodes are linked to their tree parents, each link carrying the union of the roots' sets below.
struct LevelUnion {
    std::vector<int> link;      // compact number of the tree parent once linked, else -1
    std::vector<void*> carried; // union of the roots' sets from the node up to its link
    std::vector<char> owned;    // carried was made here (else it borrows a root's set)
    std::vector<int> path;

    explicit LevelUnion(int n) : link((size_t)n, -1), carried((size_t)n), owned((size_t)n) {}
    ~LevelUnion()
    {
        for (size_t i = 0; i < carried.size(); i++)
            if (owned[i]) bitv_DeleteR(carried[i]);
    }
    void Add(int v, void* s)
    {
        void*& c = carried[(size_t)v];
        if (s == nullptr || c == s) return;
        if (c == nullptr) {
            c = s;
            return;
        }
        if (!owned[(size_t)v]) {
            c = bitv_GetVectCopyR(c);
            owned[(size_t)v] = 1;
        }
        bitv_DisjunctR(c, s, c);
    }
    // The unlinked node above v; carried[v] then holds the union up to it.
    int Find(int v)
    {
        path.clear();
        int top = v;
        while (link[(size_t)top] >= 0) {
            path.push_back(top);
            top = link[(size_t)top];
        }
        for (size_t i = path.size(); i-- > 1;) {
            Add(path[i - 1], carried[(size_t)path[i]]);
            link[(size_t)path[i - 1]] = top;
        }
        return top;
    }
};

static void CalcIDFForObjSetByLevels(void* graph, arr_Array_t* d, arr_Array_t* r)
{
    int n = graph_GetMaxCompactNumber(graph) + 1;
    Bank bank(graph, CFG_TREE_DOM, true);
    std::vector<char> alfa((size_t)n), phi((size_t)n), taken((size_t)n);
    std::vector<void*> set((size_t)n); // the set each root handed on
    std::vector<std::vector<int>> byLevel(bank.heaps.size());
    for (int i = 0; i < n; i++) {
        void* node = graph_GetNodeByCompactNumber(graph, i);
        if (node == nullptr) continue;
        int l = bank.Level(node);
        if (l >= 0 && l < (int)byLevel.size()) byLevel[(size_t)l].push_back(i);
        if (SlotRef(d, i) == nullptr) continue;
        bank.Insert(node);
        alfa[(size_t)i] = 1;
    }
    LevelUnion u(n);
    int unlinked = (int)byLevel.size() - 1; // the deepest level whose nodes are not linked yet
    auto linkBelow = [&](int level) {
        for (; unlinked > level; unlinked--)
            for (int c : byLevel[(size_t)unlinked]) {
                void* p = cfg_GetNodeTreePred(graph_GetNodeByCompactNumber(graph, c), CFG_TREE_DOM);
                if (p == nullptr) continue;
                u.link[(size_t)c] = Compact(p);
                u.Add(c, set[(size_t)c]);
            }
    };
    // The union of the sets that reach the node along its join edges; *self tells whether one of
    // them comes from the node's own subtree.
    auto gather = [&](void* x, bool* self) -> void* {
        int cx = Compact(x);
        linkBelow(bank.Level(x));
        void* acc = nullptr;
        auto add = [&acc](void* s) {
            if (s == nullptr) return;
            if (acc == nullptr)
                acc = bitv_GetVectCopyR(s);
            else
                bitv_DisjunctR(acc, s, acc);
        };
        *self = false;
        for (void* e = cfa_GetDJFirstEdge(x, CFG_DJ_GRAPH, GRAPH_DIR_PRED); e != nullptr;
             e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED)) {
            if (cfg_GetDJEdgeKind(e) != CFG_DJ_EDGE_J) continue;
            void* y = graph_GetEdgeNode(e, GRAPH_DIR_PRED);
            int cy = Compact(y);
            if (cy < 0 || bank.Level(y) < bank.Level(x)) continue;
            int top = u.Find(cy);
            if (cy != top) add(u.carried[(size_t)cy]);
            if (top == cx)
                *self = true;
            else
                add(set[(size_t)top]);
        }
        return acc;
    };
    unsigned marker = graph_NewMarker(graph);
    while (void* x = bank.Take()) {
        int cx = Compact(x);
        int level = bank.Level(x);
        taken[(size_t)cx] = 1;
        bool self;
        void* got = gather(x, &self);
        if (phi[(size_t)cx])
            SetSlotRef(r, cx, got);
        else if (got != nullptr)
            bitv_DeleteR(got);
        graph_MarkNode(x, marker);
        void* dx = SlotRef(d, cx);
        void* rx = SlotRef(r, cx);
        void* s;
        if (dx != nullptr && rx != nullptr) {
            bitv_DisjunctR(dx, rx, dx);
            s = dx;
        } else {
            s = rx != nullptr ? rx : dx;
        }
        set[(size_t)cx] = s;
        // The walk only finds the nodes that need a merge; what they receive is gathered when
        // they are taken.
        VisitSubtree(
            x, CFG_DJ_GRAPH, marker,
            [&](void* z) {
                int cz = Compact(z);
                if (bank.Level(z) > level || phi[(size_t)cz]) return;
                phi[(size_t)cz] = 1;
                if (!alfa[(size_t)cz]) bank.Insert(z);
            },
            [](void*) {});
        if (self) {
            if (SlotRef(r, cx) == nullptr)
                SetSlotRef(r, cx, bitv_GetVectCopyR(s));
            else
                OrInto(r, cx, s);
        }
    }
    graph_FreeMarker(graph, marker);
    // A node that needs a merge on a level the bank never takes roots from still receives.
    std::vector<int> left;
    for (int i = 0; i < n; i++)
        if (phi[(size_t)i] && !taken[(size_t)i]) left.push_back(i);
    std::sort(left.begin(), left.end(), [&](int a, int b) {
        return bank.Level(graph_GetNodeByCompactNumber(graph, a)) >
               bank.Level(graph_GetNodeByCompactNumber(graph, b));
    });
    for (int c : left) {
        bool self;
        SetSlotRef(r, c, gather(graph_GetNodeByCompactNumber(graph, c), &self));
    }
}

static void CalcIDFForObjSetByGao(void* graph, graph_Dir_t dir, arr_Array_t* d, arr_Array_t* r,
                                  bool reducible)
{
    int n = graph_GetMaxCompactNumber(graph) + 1;
    VYQ_CHECK(d->count >= n && r->count >= n, "frontier arrays shorter than the graph");
    if (reducible && dir == GRAPH_DIR_SUCC)
        CalcIDFForObjSetByLevels(graph, d, r);
    else
        CalcIDFForObjSetWithSummaries(graph, dir, d, r, reducible);
}

// Whether some loop other than the root lacks the reducible mark; without a loop tree nothing
// vouches for the graph, so it counts as irreducible.
static bool HasIrreducibleLoop(void* graph)
{
    void* tree = cfg_GetGraphLoopTree(graph);
    if (tree == nullptr) return true;
    void* root = cfg_GetLoopTreeRoot(tree);
    for (void* l = graph_GetFirstNode(tree); l != nullptr; l = graph_GetNextNode(l))
        if (l != root && !cfg_IsLoopReducible(l)) return true;
    return false;
}

void cfa_CalcIterDomFrontForObjSet(void* graph, graph_Dir_t dir, arr_Array_t* d, arr_Array_t* r,
                                   void*, int)
{
    CalcIDFForObjSetByGao(graph, dir, d, r, !HasIrreducibleLoop(graph));
}

// ---- One node set ------------------------------------------------------------------------------

static bool IsMember(const sparseset_Set_r* s, unsigned x)
{
    return x < s->capacity && s->sparse[x] < s->count && s->dense[s->sparse[x]] == x;
}

void* cfa_CalcIterDomFrontOnSparseset(void* graph, cfg_DJGraphType_t kind, void* initial,
                                      void* result)
{
    VYQ_CHECK(kind == CFG_DJ_GRAPH || kind == CFG_RDJ_GRAPH, "unknown DJ graph type");
    sparseset_Set_r* a = (sparseset_Set_r*)initial;
    if (result == nullptr) result = sparseset_Create(a->capacity, nullptr, "cfg_PhiSparseSet");
    sparseset_Set_r* p = (sparseset_Set_r*)result;
    Bank bank(graph, kind == CFG_DJ_GRAPH ? CFG_TREE_DOM : CFG_TREE_PDOM, false);
    for (unsigned i = 0; i < a->count; i++)
        bank.Insert(graph_GetNodeByCompactNumber(graph, (int)a->dense[i]));
    unsigned marker = graph_NewMarker(graph);
    while (void* x = bank.Take()) {
        int root_level = bank.Level(x);
        graph_MarkNode(x, marker);
        VisitSubtree(
            x, kind, marker,
            [&](void* z) {
                unsigned cz = (unsigned)Compact(z);
                if (bank.Level(z) > root_level || IsMember(p, cz)) return;
                sparseset_AddMember(p, cz);
                if (!IsMember(a, cz)) bank.Insert(z);
            },
            [](void*) {});
    }
    graph_FreeMarker(graph, marker);
    return result;
}

// ---- Tables ------------------------------------------------------------------------------------

void cfa_InitCFGNodesDFTbl(void* graph, cfg_DJGraphType_t kind)
{
    int n = graph_GetMaxCompactNumber(graph) + 1;
    cfg_SetGraphNodesDomFrontTbl(graph, arr_NewArray(ARR_TYPE_BITV, 0, n, ARR_INIT_ZERO), kind);
}

void cfa_DeleteCFGNodesDFTbl(void* graph, cfg_DJGraphType_t kind)
{
    cfg_Graph_r* g = cfg_GetGraphRec(graph);
    arr_Array_t* table = kind == CFG_DJ_GRAPH ? g->dj_df_table : g->rdj_df_table;
    if (table == nullptr) return;
    for (int i = 0; i < table->count; i++)
        if (void* v = SlotRef(table, i)) bitv_DeleteR(v);
    arr_DeleteArray(table);
    cfg_SetGraphNodesDomFrontTbl(graph, nullptr, kind);
}

arr_Array_t* cfa_InitIDFNodesTableForProc(void* proc)
{
    void* graph = ((wuq_Proc_r*)proc)->cfg;
    int n = graph_GetMaxCompactNumber(graph) + 1;
    arr_Array_t* d = arr_NewArray(ARR_TYPE_BITV, 0, n, ARR_INIT_ZERO);
    arr_Array_t* r = arr_NewArray(ARR_TYPE_BITV, 0, n, ARR_INIT_ZERO);
    mem_Pool_r* pool = bitv_NewPool(n);
    // Every node is its own object; nodes the numbering did not reach have no slot.
    for (void* b = graph_GetFirstNode(graph); b != nullptr; b = graph_GetNextNode(b)) {
        int cb = Compact(b);
        if (cb < 0) continue;
        void* v = bitv_NewInitInPool(n, pool);
        bitv_SetBit_1(v, cb);
        SetSlotRef(d, cb, v);
    }
    CalcIDFForObjSetByGao(graph, GRAPH_DIR_SUCC, d, r, !HasIrreducibleLoop(graph));
    arr_Array_t* table = arr_NewArray(ARR_TYPE_REF, 0, n, ARR_INIT_ZERO);
    for (void* node = graph_GetFirstNode(graph); node != nullptr; node = graph_GetNextNode(node)) {
        int c = Compact(node);
        if (c < 0) continue;
        void* v = SlotRef(r, c);
        if (v == nullptr) continue;
        for (int b = bitv_FindFirstNonZeroBitNumR(v); b >= 0; b = bitv_FindNextNonZeroBitNumR(v, b))
            SetSlotRef(table, b, list_InsRef((list_Unit_r*)SlotRef(table, b), node));
    }
    arr_DeleteArray(d);
    arr_DeleteArray(r);
    bitv_DeletePool(pool);
    return table;
}

void cfa_DeleteIDFNodesTable(arr_Array_t* table)
{
    for (int i = 0; i < table->count; i++)
        list_DeleteDir((list_Unit_r*)SlotRef(table, i), 0);
    arr_DeleteArray(table);
}

void* cfa_GetNodeFirstIDFNodeFast(void* node, arr_Array_t* table, cfg_NodeFIDFSearch_t* search)
{
    list_Unit_r* u = (list_Unit_r*)SlotRef(table, Compact(node));
    if (u == nullptr) return nullptr;
    *search = u->next;
    return list_GetRef(u);
}

void* cfa_GetNodeNextIDFNodeFast(cfg_NodeFIDFSearch_t* search)
{
    list_Unit_r* u = *search;
    if (u == nullptr) return nullptr;
    *search = u->next;
    return list_GetRef(u);
}
