// Iterated dominance frontiers by Sreedhar and Gao. Nodes wait in a bank, one list per tree level;
// roots are taken deepest level first, and each root walks its dominator subtree on the DJ graph
// once: a subtree visited from an earlier root is not walked again, its recorded frontier stands
// for it. Walks keep explicit stacks in the recursive order, so a million-node chain needs no deep
// machine stack.
#include "cfg/cfa_domfront.h"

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

static void CalcIDFForObjSetByGao(void* graph, graph_Dir_t dir, arr_Array_t* d, arr_Array_t* r,
                                  bool reducible)
{
    int n = graph_GetMaxCompactNumber(graph) + 1;
    VYQ_CHECK(d->count >= n && r->count >= n,
              "frontier arrays shorter than the graph");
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
