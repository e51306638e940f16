// Dominator and post-dominator trees by Lengauer and Tarjan with path compression and balanced
// linking. The depth-first walk, the path compression, the reachability marking and the tree
// numbering keep explicit stacks in the order the recursive forms would visit: a straight-line
// procedure of a million blocks is a million levels deep.
#include "cfg/cfg_dom.h"

#include <cstring>
#include <vector>

#include "cfg/cfg_loop.h"
#include "cfg/cfg_set.h"
#include "support/array.h"
#include "support/graph_walk.h"
#include "support/ice.h"
#include "support/state_register.h"
#include "wuq/wuq_module.h"

// Work arrays of one build, indexed by node number (0 is the sentinel vertex).
void** cfg_Vertex_p = nullptr;
int* cfg_Ndfs_p = nullptr;
int* cfg_Pdom_p = nullptr;
int* cfg_Parent_p = nullptr;
int* cfg_Ancestor_p = nullptr;
int* cfg_Child_p = nullptr;
int* cfg_Size_p = nullptr;
int* cfg_Label_p = nullptr;
int* cfg_Semi_p = nullptr;
int cfg_N = 0;
static cfa_Hash_t* cfa_Buckets = nullptr;
static unsigned cfa_IsIgnoreBackEdges = 0;

void cfa_SetDominIgnoreBackEdges(unsigned flag)
{
    cfa_IsIgnoreBackEdges = flag;
}

static bool IsTmp(const void* node)
{
    return cfg_GetNodeType(node) == CFG_NODE_TMP;
}
static bool IsSkipped(const void* edge)
{
    return cfa_IsIgnoreBackEdges && cfg_IsEdgeBack(edge);
}
static int Num(const void* node)
{
    return graph_GetNodeNumber(node, GRAPH_NUM_CLIENT);
}

// ---- Buckets -----------------------------------------------------------------------------------

void cfa_AddIntToHybridTable(cfa_Hash_t* set, int num)
{
    if (set->table != nullptr) {
        hash_AddInt(set->table, num, nullptr);
        return;
    }
    for (int i = 0; i < set->count; i++)
        if (set->slots[i] == num) return;
    if (set->count < 5) {
        set->slots[set->count++] = num;
        return;
    }
    set->table = hash_NewTable(HASH_KEY_INT, 0, HASH_VAL_NONE, nullptr);
    for (int i = 0; i < set->count; i++)
        hash_AddInt(set->table, set->slots[i], nullptr);
    hash_AddInt(set->table, num, nullptr);
    set->count = 0;
}

// ---- Forest ------------------------------------------------------------------------------------

static void Compress(int v)
{
    int* anc = cfg_Ancestor_p;
    int* label = cfg_Label_p;
    int* semi = cfg_Semi_p;
    if (anc[anc[v]] <= 0) return;
    // The recursive form compresses the ancestor's path first: collect the path up to the last
    // vertex below a forest root, then fold it from the top down.
    static std::vector<int> path;
    path.clear();
    for (int x = v; anc[anc[x]] > 0; x = anc[x])
        path.push_back(x);
    for (size_t i = path.size(); i-- > 0;) {
        int x = path[i];
        if (semi[label[anc[x]]] < semi[label[x]]) label[x] = label[anc[x]];
        anc[x] = anc[anc[x]];
    }
}

static int Eval(int v)
{
    if (cfg_Ancestor_p[v] == 0) return cfg_Label_p[v];
    Compress(v);
    int la = cfg_Label_p[cfg_Ancestor_p[v]];
    return cfg_Semi_p[la] < cfg_Semi_p[cfg_Label_p[v]] ? la : cfg_Label_p[v];
}

static void Link(int v, int w)
{
    int* semi = cfg_Semi_p;
    int* label = cfg_Label_p;
    int* child = cfg_Child_p;
    int* size = cfg_Size_p;
    int s = w;
    while (semi[label[w]] < semi[label[child[s]]]) {
        if (size[s] + size[child[child[s]]] >= 2 * size[child[s]]) {
            cfg_Ancestor_p[child[s]] = s;
            child[s] = child[child[s]];
        } else {
            size[child[s]] = size[s];
            cfg_Ancestor_p[s] = child[s];
            s = child[s];
        }
    }
    label[s] = label[w];
    size[v] += size[w];
    if (size[v] < 2 * size[w]) {
        int t = s;
        s = child[v];
        child[v] = t;
    }
    while (s != 0) {
        cfg_Ancestor_p[s] = v;
        s = child[s];
    }
}

// ---- Build -------------------------------------------------------------------------------------

static void Enter(int v)
{
    cfg_N++;
    cfg_Semi_p[v] = cfg_N;
    cfg_Ndfs_p[cfg_N] = v;
    cfg_Label_p[v] = v;
    cfg_Child_p[v] = 0;
    cfg_Ancestor_p[v] = 0;
    cfg_Size_p[v] = 1;
}

// Depth-first numbering from the root; each frame holds a vertex and its next edge to try.
static void DepthFirst(int root, graph_Dir_t dir)
{
    struct Frame {
        int v;
        void* edge;
    };
    std::vector<Frame> stack;
    Enter(root);
    stack.push_back({root, graph_GetNodeFirstEdgeInSpace(cfg_Vertex_p[root], dir, CFG_SPACE_CONTROL)});
    while (!stack.empty()) {
        Frame& f = stack.back();
        void* e = f.edge;
        if (e == nullptr) {
            stack.pop_back();
            continue;
        }
        f.edge = graph_GetEdgeNextInSpace(e, dir);
        if (IsSkipped(e)) continue;
        void* other = graph_GetEdgeNode(e, dir);
        if (IsTmp(other)) continue;
        int w = Num(other);
        if (cfg_Semi_p[w] != 0) continue;
        cfg_Parent_p[w] = f.v;
        Enter(w);
        stack.push_back({w, graph_GetNodeFirstEdgeInSpace(other, dir, CFG_SPACE_CONTROL)});
    }
}

static void ForEachBucketMember(cfa_Hash_t* b, std::vector<int>* out)
{
    out->clear();
    if (b->table != nullptr) {
        for (hash_Entry_r* e = hash_GetFirstEntry(b->table); e != nullptr; e = hash_GetNextEntry(e))
            out->push_back(hash_GetEntryInt(e));
        hash_ClearTable(b->table);
    } else {
        out->assign(b->slots, b->slots + b->count);
        b->count = 0;
    }
}

static void cfa_BuildDom(void* graph, graph_Dir_t dir)
{
    cfg_GetTreeEdgePool(graph);
    int n = 0;
    for (void* x = graph_GetFirstNode(graph); x != nullptr; x = graph_GetNextNode(x))
        if (!IsTmp(x)) n++;
    int size = n + 1;
    std::vector<void*> vertex(size, nullptr);
    std::vector<int> ints(9 * (size_t)size, 0);
    std::vector<cfa_Hash_t> buckets(size);
    std::memset(buckets.data(), 0, sizeof(cfa_Hash_t) * size);
    cfg_Vertex_p = vertex.data();
    cfg_Ndfs_p = &ints[0];
    cfg_Pdom_p = &ints[size];
    cfg_Parent_p = &ints[2 * (size_t)size];
    cfg_Ancestor_p = &ints[3 * (size_t)size];
    cfg_Child_p = &ints[4 * (size_t)size];
    cfg_Size_p = &ints[5 * (size_t)size];
    cfg_Label_p = &ints[6 * (size_t)size];
    cfg_Semi_p = &ints[7 * (size_t)size];
    cfa_Buckets = buckets.data();
    cfg_N = 0;

    int next = 1;
    for (void* x = graph_GetFirstNode(graph); x != nullptr; x = graph_GetNextNode(x)) {
        if (IsTmp(x)) continue;
        graph_SetNodeNumber(x, GRAPH_NUM_CLIENT, next);
        cfg_Vertex_p[next] = x;
        next++;
    }

    void* rootNode = dir == GRAPH_DIR_SUCC ? cfg_GetGraphStart(graph) : cfg_GetGraphStop(graph);
    if (rootNode != nullptr && !IsTmp(rootNode)) DepthFirst(Num(rootNode), dir);

    graph_Dir_t back = dir ^ 1;
    std::vector<int> members;
    for (int i = cfg_N; i >= 2; i--) {
        int w = cfg_Ndfs_p[i];
        for (void* e = graph_GetNodeFirstEdgeInSpace(cfg_Vertex_p[w], back, CFG_SPACE_CONTROL);
             e != nullptr; e = graph_GetEdgeNextInSpace(e, back)) {
            if (IsSkipped(e)) continue;
            void* other = graph_GetEdgeNode(e, back);
            if (IsTmp(other) || cfg_Semi_p[Num(other)] == 0) continue;
            int u = Eval(Num(other));
            if (cfg_Semi_p[u] < cfg_Semi_p[w]) cfg_Semi_p[w] = cfg_Semi_p[u];
        }
        cfa_AddIntToHybridTable(&cfa_Buckets[cfg_Ndfs_p[cfg_Semi_p[w]]], w);
        int p = cfg_Parent_p[w];
        Link(p, w);
        ForEachBucketMember(&cfa_Buckets[p], &members);
        for (int v : members) {
            int u = Eval(v);
            cfg_Pdom_p[v] = cfg_Semi_p[u] < cfg_Semi_p[v] ? u : p;
        }
    }

    mem_Pool_r* pool = cfg_GetTreeEdgePool(graph);
    int space = dir == GRAPH_DIR_SUCC ? CFG_SPACE_DOM : CFG_SPACE_PDOM;
    for (int i = 2; i <= cfg_N; i++) {
        int w = cfg_Ndfs_p[i];
        if (cfg_Pdom_p[w] != cfg_Ndfs_p[cfg_Semi_p[w]]) cfg_Pdom_p[w] = cfg_Pdom_p[cfg_Pdom_p[w]];
        graph_MakeEdgeInSpace(pool, cfg_Vertex_p[cfg_Pdom_p[w]], cfg_Vertex_p[w], space);
    }

    for (cfa_Hash_t& b : buckets)
        if (b.table != nullptr) hash_DeleteTable(b.table);
    cfg_Vertex_p = nullptr;
    cfg_Ndfs_p = cfg_Pdom_p = cfg_Parent_p = cfg_Ancestor_p = nullptr;
    cfg_Child_p = cfg_Size_p = cfg_Label_p = cfg_Semi_p = nullptr;
    cfa_Buckets = nullptr;
}

void cfa_DominFast(void* graph)
{
    // A second build would hang a second set of tree edges under every node.
    VYQ_CHECK(!cfg_GetGraphState(graph, CFG_GRAPH_STATE_DOM), "dominator tree built twice");
    graph_BeginTraceEvent(graph, "Create dominator tree");
    cfa_BuildDom(graph, GRAPH_DIR_SUCC);
    cfg_SetGraphState(graph, CFG_GRAPH_STATE_DOM, 1);
    cfg_SetTreeLevels(graph, CFG_TREE_DOM);
    graph_EndTraceEvent(graph);
}

void cfa_PDominFast(void* graph)
{
    if (cfg_GetGraphState(graph, CFG_GRAPH_STATE_PDOM)) return;
    graph_BeginTraceEvent(graph, "Create postdominator tree");
    // A latch whose every way out is a back edge would reach no exit while back edges are
    // hidden: a temporary edge to the stop node stands for them during the build.
    std::vector<void*> added;
    int edgeNum = cfg_SaveCurEdgeNum(graph);
    void* stop = cfg_GetGraphStop(graph);
    if (cfa_IsIgnoreBackEdges && stop != nullptr) {
        for (void* x = graph_GetFirstNode(graph); x != nullptr; x = graph_GetNextNode(x)) {
            void* e = cfg_GetNodeFirstSucc(x);
            if (e == nullptr) continue;
            bool allBack = true;
            for (; e != nullptr && allBack; e = cfg_GetNextSucc(e))
                allBack = cfg_IsEdgeBack(e);
            if (allBack) added.push_back(cfg_InitEdge(x, stop, CFG_SPACE_CONTROL));
        }
    }
    cfa_BuildDom(graph, GRAPH_DIR_PRED);
    for (void* e : added)
        graph_DeleteEdge(e);
    if (!added.empty()) cfg_RestoreCurEdgeNum(graph, edgeNum);
    cfg_SetGraphState(graph, CFG_GRAPH_STATE_PDOM, 1);
    cfg_SetTreeLevels(graph, CFG_TREE_PDOM);
    graph_EndTraceEvent(graph);
}

void cfa_MarkReachNodes(void* node, graph_Dir_t dir, unsigned marker)
{
    cfg_MarkReachableFrom(node, dir, marker, !cfa_IsIgnoreBackEdges);
}

int cfa_IsDomTreeCanBeBuild(void* graph)
{
    unsigned marker = graph_NewMarker(graph);
    void* start = cfg_GetGraphStart(graph);
    unsigned saved = cfa_IsIgnoreBackEdges;
    cfa_IsIgnoreBackEdges = 0;
    if (start != nullptr) {
        graph_MarkNode(start, marker);
        cfa_MarkReachNodes(start, GRAPH_DIR_SUCC, marker);
    }
    cfa_IsIgnoreBackEdges = saved;
    int ok = 1;
    for (void* x = graph_GetFirstNode(graph); x != nullptr && ok; x = graph_GetNextNode(x))
        if (!IsTmp(x) && !graph_IsNodeMarked(x, marker)) ok = 0;
    graph_FreeMarker(graph, marker);
    return ok;
}

// ---- Reachability numbering --------------------------------------------------------------------

static void NumberDomTree(void* root, int* last)
{
    struct Frame {
        void* node;
        void* edge;
    };
    int counter = 0;
    std::vector<Frame> stack;
    graph_SetNodeNumber(root, GRAPH_NUM_CLIENT, counter);
    stack.push_back({root, graph_GetNodeFirstEdgeInSpace(root, GRAPH_DIR_SUCC, CFG_SPACE_DOM)});
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.edge == nullptr) {
            last[Num(f.node)] = counter;
            stack.pop_back();
            continue;
        }
        void* c = graph_GetEdgeNode(f.edge, GRAPH_DIR_SUCC);
        f.edge = graph_GetEdgeNextInSpace(f.edge, GRAPH_DIR_SUCC);
        counter++;
        graph_SetNodeNumber(c, GRAPH_NUM_CLIENT, counter);
        stack.push_back({c, graph_GetNodeFirstEdgeInSpace(c, GRAPH_DIR_SUCC, CFG_SPACE_DOM)});
    }
}

void cfa_BuildDomTreeReachability(void* graph)
{
    arr_Array_t* arr = arr_NewArray(ARR_TYPE_INT, 0, graph_GetNodesNumber(graph), ARR_INIT_ZERO);
    bool built = !cfg_GetGraphState(graph, CFG_GRAPH_STATE_DOM);
    if (built) cfa_DominFast(graph);
    void* start = cfg_GetGraphStart(graph);
    if (start != nullptr) NumberDomTree(start, (int*)arr_GetElems(arr));
    if (built) cfg_ClearTree(graph, CFG_TREE_DOM);
    // VYQ_PENDING("irv7n operation dominator numbers"): optional, the operations' dominator-tree
    // numbers live in irv7n operation records, and nothing reads them before the irv7n side of
    // the graph is built; wuq operations carry no such field.
    if (cfg_GetGraphRec(graph)->dom_reach != nullptr) arr_DeleteArray(cfg_GetGraphRec(graph)->dom_reach);
    cfg_GetGraphRec(graph)->dom_reach = arr;
    if (void* proc = cfg_GetGraphProc(graph))
        state_SetStateValue(((wuq_Proc_r*)proc)->states, CFG_PROC_STATE_DOM_REACH, 1);
}

void cfa_DeleteDomTreeReachability(void* graph)
{
    cfg_Graph_r* g = cfg_GetGraphRec(graph);
    if (g->dom_reach != nullptr) arr_DeleteArray(g->dom_reach);
    g->dom_reach = nullptr;
    if (void* proc = cfg_GetGraphProc(graph))
        state_SetStateValue(((wuq_Proc_r*)proc)->states, CFG_PROC_STATE_DOM_REACH, 0);
}

// ---- Dominance tests ---------------------------------------------------------------------------

// Walks from b up to a's level; 1 dominates, 0 not, -1 the chain broke, -2 beyond the bound.
static int DomWalk(void* a, void* b, cfg_TreeType_t tree, int bound)
{
    int la = cfg_GetNodeTreeLevel(a, tree);
    int lb = cfg_GetNodeTreeLevel(b, tree);
    if (lb < la) return 0;
    int d = lb - la;
    if (d <= 0) return a == b;
    if (bound > 0 && d > bound) return -2;
    void* x = b;
    for (int i = 0; i < d; i++) {
        x = cfg_GetNodeTreePred(x, tree);
        if (x == nullptr) return -1;
    }
    return x == a;
}

int cfg_IsDom(void* a, void* b, cfg_TreeType_t tree)
{
    return DomWalk(a, b, tree, 0) == 1;
}

int cfg_IsDomFast(void* a, void* b, cfg_TreeType_t tree, int dflt)
{
    int r = DomWalk(a, b, tree, 128);
    return r == -2 ? dflt : r == 1;
}

int cfg_IsDomCautious(void* a, void* b, cfg_TreeType_t tree, int* broken)
{
    int r = DomWalk(a, b, tree, 0);
    *broken = r == -1;
    return r == 1;
}

int cfg_IsSDom(void* a, void* b, cfg_TreeType_t tree)
{
    return a != b && cfg_IsDom(a, b, tree);
}
