// Building a procedure's def-use graph in SSA form.  All objects of a set are placed in one
// pass: definitions and upward-exposed uses per control-flow node, liveness by a backward
// worklist, iterated dominance frontiers for all objects at once, phi nodes only where the
// object is live, then one renaming walk over the dominator tree.
#include "dataflow/dfa_dugconstr.h"

#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "cfg/cfa_domfront.h"
#include "cfg/cfg_corrector.h"
#include "cfg/cfg_dom.h"
#include "cfg/cfg_djgraph.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_order.h"
#include "cfg/cfg_tree.h"
#include "dataflow/dfa_dugcheck.h"
#include "dataflow/dfa_dugcontext.h"
#include "dataflow/dfa_dugraph.h"
#include "dataflow/dfa_duglocal.h"
#include "dataflow/dfa_finders.h"
#include "dataflow/dfa_objsets.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7nopt_calls.h"
#include "irv7n/irv7nopt_utils.h"
#include "irv7n/metair_level.h"
#include "support/array.h"
#include "support/bitv.h"
#include "support/graph.h"
#include "support/sparseset.h"
#include "support/state_register.h"
#include "wuq/wuq_corrector.h"
#include "wuq/wuq_duhandle.h"
#include "wuq/wuq_fold.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"
#include "wuq/wuq_oper.h"

dfa_DUGConstrInfo_r dfa_DUGConstrInfo = {};

// An object of the running construction: its bit number is its index in the table of these.
struct ObjInfo_r {
    void* obj;
    list_Unit_r* stack; // current definitions, newest first
};

static ObjInfo_r* InfoOf(void* obj)
{
    hash_Entry_r* e = hash_FindRef(dfa_DUGConstrInfo.stacks, obj);
    return e == nullptr ? nullptr : (ObjInfo_r*)hash_GetEntryVal(e);
}

static int CompactOf(void* cfgNode)
{
    return graph_GetNodeNumber(cfgNode, GRAPH_NUM_COMPACT);
}

// Nodes the entry does not reach may carry no compact number of this numbering.
static bool IsNumbered(void* cfgNode, int n)
{
    int c = CompactOf(cfgNode);
    return c >= 0 && c < n && graph_GetNodeByCompactNumber(cfg_GetNodeGraph(cfgNode), c) == cfgNode;
}

static bool IsStopNode(void* cfgNode)
{
    return cfg_GetNodeType(cfgNode) == CFG_NODE_STOP;
}

// ---- Making and attaching the record -----------------------------------------------------------

static dfa_DUGraph_r* MakeDUGraph(void* proc, dfa_DugObjs_r* objs, dfa_ObjFinder_t read,
                                  dfa_ObjFinder_t write)
{
    wuq_Proc_r* p = wuq_AsProc(proc);
    dfa_DUGraph_r* dug = dfa_NewDUGraph(proc);
    dfa_SetProcDUGraph(proc, dug);
    dug->objs = objs;
    dug->cfg = p->cfg;
    dug->readFinder = read;
    dug->writeFinder = write;
    void* start = cfg_GetGraphStart(p->cfg);
    dug->entryNode = dfa_NewDUNode(dug, start, cfg_GetNodeLoop(start), nullptr);
    dfa_InsertDUNodeToCFGNodeList(start, dug->entryNode, 0);
    wuq_SetTransformCorrector(proc, WUQ_TRANSFORM_OBJ_DELETE, dfa_DeleteObjCorrector);
    cfg_SetTransformCorrector(p->cfg, CFG_TRANSFORM_DELETE_NODE, dfa_DeleteCFGNodeCorrector);
    return dug;
}

// Whether an object of a merged set can be used outside the procedure.
static bool IsObjOutside(void* obj, void* proc)
{
    if (metair_IsLevelIrv7n()) return irv7nopt_IsObjCanBeUsedOutsideProc(obj, proc) != 0;
    return !(wuq_AsObj(obj)->marks_a & WUQ_OBJA_AUTO);
}

static void MergeIntoGraph(wuq_Proc_r* p, dfa_DUGraph_r* dug, dfa_DugObjs_r* objs)
{
    if (objs->outsideObjs != nullptr) list_DeleteDir(objs->outsideObjs, 0);
    objs->outsideObjs = list_New(wuq_GetProcDUGListPool(p));
    for (hash_Entry_r* e = hash_GetFirstEntry(objs->table); e != nullptr; e = hash_GetNextEntry(e)) {
        void* obj = hash_GetEntryRef(e);
        unsigned created = 0;
        hash_AddRef(dug->objs->table, obj, &created);
        if (!IsObjOutside(obj, p)) continue;
        list_InsRefDir(objs->outsideObjs, 1, obj);
        if (!created) continue;
        if (dug->objs->outsideObjs == nullptr)
            dug->objs->outsideObjs = list_New(wuq_GetProcDUGListPool(p));
        list_InsRefDir(dug->objs->outsideObjs, 1, obj);
    }
}

// ---- Walking a node's operations ---------------------------------------------------------------

// Every operation of the node from its start to its end, both included: the end operation may
// leave the procedure, and what it reads there is a use.
template <typename F>
static void ForEachOper(void* cfgNode, F f)
{
    void* end = cfg_GetNodeLastOper(cfgNode);
    for (void* x = cfg_GetNodeFirstOper(cfgNode); x != nullptr; x = dfa_GetNextOper(x)) {
        f(x);
        if (x == end) break;
    }
}

template <typename F>
static void ForEachOperBackwards(void* cfgNode, F f)
{
    void* first = cfg_GetNodeFirstOper(cfgNode);
    for (void* x = cfg_GetNodeLastOper(cfgNode); x != nullptr; x = dfa_GetPrevOper(x)) {
        f(x);
        if (x == first) break;
    }
}

// ---- Phi placement -----------------------------------------------------------------------------

static void PlacePhi(dfa_DUGraph_r* dug, void* cfgNode, void* obj)
{
    void* phi = dfa_NewDUNode(dug, cfgNode, cfg_GetNodeLoop(cfgNode), obj);
    dfa_InsertDUNodeToCFGNodeList(cfgNode, phi, 1);
}

// A max-heap of compact numbers, each at most once: the liveness worklist, highest number first.
struct Worklist_r {
    int* heap;
    bool* queued;
    int count = 0;
    explicit Worklist_r(int n)
    {
        heap = (int*)mem_Malloc(sizeof(int) * (size_t)(n + 1));
        queued = (bool*)mem_Calloc((size_t)n + 1, sizeof(bool));
    }
    ~Worklist_r()
    {
        std::free(heap);
        std::free(queued);
    }
    void Add(int c)
    {
        if (queued[c]) return;
        queued[c] = true;
        int i = count++;
        heap[i] = c;
        while (i > 0 && heap[(i - 1) / 2] < heap[i]) {
            int t = heap[i];
            heap[i] = heap[(i - 1) / 2];
            heap[(i - 1) / 2] = t;
            i = (i - 1) / 2;
        }
    }
    int Take()
    {
        int top = heap[0];
        queued[top] = false;
        heap[0] = heap[--count];
        for (int i = 0;;) {
            int l = 2 * i + 1, r = l + 1, m = i;
            if (l < count && heap[l] > heap[m]) m = l;
            if (r < count && heap[r] > heap[m]) m = r;
            if (m == i) break;
            int t = heap[i];
            heap[i] = heap[m];
            heap[m] = t;
            i = m;
        }
        return top;
    }
};

// Live-in vectors from the upward-exposed uses: a node is looked at again only when the live-in
// of one of its successors grew. Every node starts on the worklist, so that nodes from which
// the exit cannot be reached (an infinite loop without its fictitious exit edge) are not left
// with their upward-exposed uses alone.
static void PropUseVectors(void* cfg, int n, void** defs, void** live, mem_Pool_r* pool)
{
    unsigned m = graph_NewMarker(cfg);
    unsigned clear = graph_DeriveMarker(m, cfg);
    void* start = cfg_GetGraphStart(cfg);
    void* stop = cfg_GetGraphStop(cfg);
    graph_MarkNode(start, m);
    if (stop != nullptr) graph_MarkNode(stop, m);
    Worklist_r work(n);
    for (int c = n - 1; c >= 0; c--)
        if (graph_GetNodeByCompactNumber(cfg, c) != nullptr) work.Add(c);
    void* t = bitv_NewInitInPool(bitv_GetVectNumBitsR(live[0]), pool);
    while (work.count > 0) {
        void* v = graph_GetNodeByCompactNumber(cfg, work.Take());
        if (graph_IsNodeMarked(v, m)) continue;
        int cv = CompactOf(v);
        bitv_Init(bitv_GetVectR(t));
        for (void* e = cfg_GetNodeFirstSucc(v); e != nullptr; e = cfg_GetNextSucc(e))
            bitv_DisjunctR(t, live[CompactOf(cfg_GetEdgeTarget(e))], t);
        bitv_SubR(t, defs[cv], t);
        bitv_DisjunctR(t, live[cv], t);
        bool same = bitv_IsEqualR(t, live[cv]);
        if (!same) bitv_CopyR(t, live[cv]);
        for (void* e = cfg_GetNodeFirstPred(v); e != nullptr; e = cfg_GetNextPred(e)) {
            void* p = cfg_GetEdgeSource(e);
            if (p == v || !IsNumbered(p, n)) continue;
            if (!same) {
                if (p != start && p != stop) graph_MarkNode(p, clear);
                work.Add(CompactOf(p));
            } else if (!graph_IsNodeMarked(p, m)) {
                work.Add(CompactOf(p));
            }
        }
        graph_MarkNode(v, m);
    }
    bitv_DeleteR(t);
    graph_FreeMarker(cfg, m);
}

static void PlaceForObjSet(dfa_DUGraph_r* dug, dfa_DugObjs_r* objs, ObjInfo_r* infos, int count,
                           int n)
{
    void* cfg = dug->cfg;
    mem_Pool_r* pool = bitv_NewPool(count);
    arr_Array_t* d = arr_NewArray(ARR_TYPE_BITV, 0, n, ARR_INIT_ZERO);
    arr_Array_t* r = arr_NewArray(ARR_TYPE_BITV, 0, n, ARR_INIT_ZERO);
    void** defs = (void**)arr_GetElems(d);
    void** phis = (void**)arr_GetElems(r);
    void** live = (void**)mem_Calloc((size_t)n, sizeof(void*));
    for (int c = 0; c < n; c++) {
        defs[c] = bitv_NewInitInPool(count, pool);
        live[c] = bitv_NewInitInPool(count, pool);
    }
    for (void* v = graph_GetFirstNode(cfg); v != nullptr; v = graph_GetNextNode(v)) {
        if (!IsNumbered(v, n)) continue;
        int c = CompactOf(v);
        ForEachOperBackwards(v, [&](void* x) {
            dug->writeFinder(x, objs);
            for (uint32_t i = 0; i < dfa_ObjList_s.count; i++) {
                int b = (int)(InfoOf(dfa_ObjList_s.items[i]) - infos);
                bitv_SetBit_1(defs[c], b);
                bitv_SetBit_0(live[c], b);
            }
            dug->readFinder(x, objs);
            for (uint32_t i = 0; i < dfa_ObjList_s.count; i++)
                bitv_SetBit_1(live[c], (int)(InfoOf(dfa_ObjList_s.items[i]) - infos));
        });
    }
    PropUseVectors(cfg, n, defs, live, pool);
    cfa_CalcIterDomFrontForObjSet(cfg, GRAPH_DIR_SUCC, d, r, nullptr, 0);
    for (int c = 0; c < n; c++) {
        void* v = graph_GetNodeByCompactNumber(cfg, c);
        if (v == nullptr || phis[c] == nullptr || IsStopNode(v)) continue;
        bitv_ConjunctR(phis[c], live[c], phis[c]);
        for (int b = bitv_FindFirstNonZeroBitNumR(phis[c]); b >= 0;
             b = bitv_FindNextNonZeroBitNumR(phis[c], b))
            PlacePhi(dug, v, infos[b].obj);
    }
    std::free(live);
    arr_DeleteArray(d);
    arr_DeleteArray(r);
    bitv_DeletePool(pool);
}

static void PlaceForOneObj(dfa_DUGraph_r* dug, dfa_DugObjs_r* objs, void* obj, int n)
{
    void* cfg = dug->cfg;
    void* defining = sparseset_Create((unsigned)n, nullptr, "dfa_DefNodes");
    for (void* v = graph_GetFirstNode(cfg); v != nullptr; v = graph_GetNextNode(v)) {
        if (!IsNumbered(v, n)) continue;
        bool writes = false;
        ForEachOper(v, [&](void* x) {
            if (writes) return;
            dug->writeFinder(x, objs);
            writes = dfa_ObjList_s.count > 0;
        });
        if (writes) sparseset_AddMember(defining, (unsigned)CompactOf(v));
    }
    auto* frontier = (sparseset_Set_r*)cfa_CalcIterDomFrontOnSparseset(cfg, CFG_DJ_GRAPH, defining, nullptr);
    for (unsigned i = 0; i < frontier->count; i++) {
        void* v = graph_GetNodeByCompactNumber(cfg, (int)frontier->dense[i]);
        if (!IsStopNode(v)) PlacePhi(dug, v, obj);
    }
    sparseset_Delete(frontier, "dfa_PhiNodes");
    sparseset_Delete(defining, "dfa_DefNodes");
}

// ---- Renaming ----------------------------------------------------------------------------------

static void* Top(ObjInfo_r* info)
{
    return list_GetRef(list_First(info->stack));
}

static void Push(ObjInfo_r* info, void* def, list_Unit_r* pushes)
{
    list_InsRefDir(info->stack, 1, def);
    list_InsRefDir(pushes, 0, info);
}

// Whether the definition already feeds the operation directly (an argument edge at wuq).
static bool FeedsDirectly(void* def, void* oper, void* obj)
{
    if (metair_IsLevelIrv7n()) {
        irv7n_Operand_r* a = irv7nopt_FindFixedArgByObj((irv7n_Oper_r*)oper, obj);
        return a != nullptr && (a->descr >> 31) != 0;
    }
    return graph_FindEdge(def, oper, GRAPH_DIR_SUCC) != nullptr;
}

static list_Unit_r* PropDUNodesOnCFGNode(void* cfgNode, dfa_DugObjs_r* objs)
{
    dfa_DUGConstrInfo_r& ci = dfa_DUGConstrInfo;
    list_Unit_r* pushes = list_New(ci.listPool);
    for (void* phi = ci.firstPlaced[CompactOf(cfgNode)]; phi != nullptr;
         phi = dfa_GetDUNodeRec(phi)->next)
        Push(InfoOf(dfa_GetDUNodeRec(phi)->obj), phi, pushes);
    ForEachOper(cfgNode, [&](void* x) {
        ci.readFinder(x, objs);
        for (uint32_t i = 0; i < dfa_ObjList_s.count; i++) {
            void* obj = dfa_ObjList_s.items[i];
            void* d = Top(InfoOf(obj));
            if (!FeedsDirectly(d, x, obj)) dfa_MakeDUEdge(ci.dug, d, x, obj);
        }
        ci.writeFinder(x, objs);
        for (uint32_t i = 0; i < dfa_ObjList_s.count; i++)
            Push(InfoOf(dfa_ObjList_s.items[i]), x, pushes);
    });
    return pushes;
}

// The phi inputs of the successor along the edge; def null takes each object's current one.
static void PropDUNodesFromNodeToNode(void* succ, void* edge, void* def)
{
    dfa_DUGConstrInfo_r& ci = dfa_DUGConstrInfo;
    for (void* phi = ci.firstPlaced[CompactOf(succ)]; phi != nullptr;
         phi = dfa_GetDUNodeRec(phi)->next) {
        void* obj = dfa_GetDUNodeRec(phi)->obj;
        dfa_MakeDUEdgeWithContext(ci.dug, def != nullptr ? def : Top(InfoOf(obj)), phi, obj, edge);
    }
}

struct RenameFrame_r {
    void* node;
    void* child; // the next dominator-tree edge to descend
    list_Unit_r* pushes;
};

// Over the dominator tree without recursion: a frame per node on the path from the entry.
static void DoPropOnTree(void* start, dfa_DugObjs_r* objs, unsigned visited)
{
    int treeSpace = cfg_GetTreeSpace(CFG_TREE_DOM);
    RenameFrame_r* frames = (RenameFrame_r*)mem_Malloc(sizeof(RenameFrame_r) * 64);
    int cap = 64, depth = 0;
    auto enter = [&](void* v) {
        graph_MarkNode(v, visited);
        list_Unit_r* pushes = PropDUNodesOnCFGNode(v, objs);
        for (void* e = cfg_GetNodeFirstSucc(v); e != nullptr; e = cfg_GetNextSucc(e))
            PropDUNodesFromNodeToNode(cfg_GetEdgeTarget(e), e, nullptr);
        if (depth == cap) {
            cap *= 2;
            frames = (RenameFrame_r*)mem_Realloc(frames, sizeof(RenameFrame_r) * (size_t)cap);
        }
        frames[depth++] = RenameFrame_r{v, graph_GetNodeFirstEdgeInSpace(v, GRAPH_DIR_SUCC, treeSpace), pushes};
    };
    enter(start);
    while (depth > 0) {
        RenameFrame_r& f = frames[depth - 1];
        if (f.child != nullptr) {
            void* child = graph_GetEdgeNode(f.child, GRAPH_DIR_SUCC);
            f.child = graph_GetEdgeNextInSpace(f.child, GRAPH_DIR_SUCC);
            enter(child);
            continue;
        }
        for (list_Unit_r* u = list_First(f.pushes); u != nullptr; u = u->next) {
            auto* info = (ObjInfo_r*)list_GetRef(u);
            list_RemoveDir(list_First(info->stack), 0);
        }
        list_DeleteDir(f.pushes, 0);
        depth--;
    }
    std::free(frames);
}

// ---- The construction --------------------------------------------------------------------------

// The def-use edges of the objects the local shortcut took out of the set.
static void MakeLocalEdges(dfa_DUGraph_r* dug, const std::vector<dfa_LocalEdge_r>& local)
{
    for (const dfa_LocalEdge_r& e : local)
        dfa_MakeDUEdge(dug, e.def, e.use, e.obj);
}

static int CountObjs(const dfa_DugObjs_r* objs)
{
    return (int)hash_GetTableCount(objs->table);
}

dfa_DUGraph_r* dfa_ConstrDUGraphForObjSet(void* proc, dfa_DugObjs_r* objs,
                                          dfa_ObjFinder_t readFinder,
                                          dfa_ObjFinder_t writeFinder)
{
    wuq_Proc_r* p = wuq_AsProc(proc);
    dfa_DUGraph_r* dug = dfa_GetProcDUGraph(proc);
    int n = CountObjs(objs);
    bool ownSet = dug == nullptr || dug->objs == objs;
    if (dug == nullptr) dug = MakeDUGraph(proc, objs, readFinder, writeFinder);
    else if (n > 0) MergeIntoGraph(p, dug, objs);
    if (n == 0) return dug;
    void* cfg = p->cfg;
    int nodes = graph_GetMaxCompactNumber(cfg) + 1;
    std::vector<dfa_LocalEdge_r> local;
    if (n > 1) {
        local = dfa_FindLocalDUGObjs(proc, objs, nodes, readFinder, writeFinder, ownSet);
        n = CountObjs(objs);
    }
    if (n == 0) {
        MakeLocalEdges(dug, local);
        return dug;
    }

    // Call attributes live in a temporary slot for the construction only.
    dfa_CallAttr = metair_IsLevelIrv7n() ? 7 : wuq_NewProcTempAttr(proc, 0, 1);
    hash_Table_r* conflicts = nullptr;
    if (!metair_IsLevelIrv7n()) dfa_PrepareProcIPARes(proc, objs, &conflicts);
    dfa_ConflictTable = conflicts;

    dfa_NewObjList(objs->table);
    dfa_DUGConstrInfo_r& ci = dfa_DUGConstrInfo;
    ci = dfa_DUGConstrInfo_r{};
    ci.dug = dug;
    ci.readFinder = readFinder;
    ci.writeFinder = writeFinder;
    ci.firstPlaced = (void**)mem_Calloc((size_t)nodes, sizeof(void*));
    dfa_DUGConstrFirstPlaced = ci.firstPlaced;
    ci.listPool = list_NewPool(16);
    ci.stacks = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_PTR, nullptr);
    ci.conflicts = conflicts;

    ObjInfo_r* infos = (ObjInfo_r*)mem_Malloc(sizeof(ObjInfo_r) * (size_t)n);
    int b = 0;
    for (hash_Entry_r* e = hash_GetFirstEntry(objs->table); e != nullptr; e = hash_GetNextEntry(e), b++) {
        infos[b].obj = hash_GetEntryRef(e);
        infos[b].stack = nullptr;
        hash_SetEntryVal(hash_AddRef(ci.stacks, infos[b].obj, nullptr), &infos[b]);
    }
    if (n == 1) PlaceForOneObj(dug, objs, infos[0].obj, nodes);
    else PlaceForObjSet(dug, objs, infos, n, nodes);
    for (int i = 0; i < n; i++) {
        infos[i].stack = list_New(ci.listPool);
        list_InsRefDir(infos[i].stack, 1, dug->entryNode);
    }
    unsigned visited = graph_NewMarker(cfg);
    DoPropOnTree(cfg_GetGraphStart(cfg), objs, visited);
    // A node the entry does not reach was never renamed: the phi inputs along its edges carry
    // the undefined value, so that every phi has an input per incoming edge.
    for (void* v = graph_GetFirstNode(cfg); v != nullptr; v = graph_GetNextNode(v)) {
        if (graph_IsNodeMarked(v, visited)) continue;
        for (void* e = cfg_GetNodeFirstSucc(v); e != nullptr; e = cfg_GetNextSucc(e))
            PropDUNodesFromNodeToNode(cfg_GetEdgeTarget(e), e, dug->entryNode);
    }
    graph_FreeMarker(cfg, visited);

    for (int i = 0; i < n; i++)
        list_DeleteDir(infos[i].stack, 0);
    std::free(infos);
    hash_DeleteTable(ci.stacks);
    list_DeletePool(ci.listPool);
    std::free(ci.firstPlaced);
    if (ci.conflicts != nullptr) hash_DeleteTable(ci.conflicts);
    ci = dfa_DUGConstrInfo_r{};
    dfa_DUGConstrFirstPlaced = nullptr;
    dfa_ConflictTable = nullptr;
    dfa_DeleteObjList();
    if (dfa_CallAttr != 7) wuq_FreeProcTempAttr(proc, dfa_CallAttr);
    dfa_CallAttr = 7;
    MakeLocalEdges(dug, local);
    return dug;
}

void dfa_ConstrDUGraphForProc(void* proc)
{
    wuq_Proc_r* p = wuq_AsProc(proc);
    if (wuq_GetProcState(p, WUQ_PROC_STATE_DU_GRAPH)) return;
    // What construction needs of the control-flow graph is made here when missing and taken
    // down again afterwards.
    int compact, dom, dj;
    dfa_PrepareProcDUGraphContextWithChecks(proc, &compact, &dom, &dj);
    dfa_DugObjs_r* objs = dfa_ComputeDUGraphObjSetForProc(proc);
    bool low = metair_IsLevelIrv7n();
    dfa_ConstrDUGraphForObjSet(proc, objs,
                               low ? dfa_FindOperReadObjInObjSetIRV7N : dfa_FindOperReadObjInObjSetWUQ,
                               low ? dfa_FindOperWriteObjInObjSetIRV7N : dfa_FindOperWriteObjInObjSetWUQ);
    state_SetStateValue(p->states, WUQ_PROC_STATE_DU_GRAPH, 1);
    dfa_CheckDUGraphIfAsked(dfa_GetProcDUGraph(proc));
    dfa_UndoProcDUGraphContext(proc, compact, dom, dj);
}

void dfa_DestroyDUGraphForObjSet(dfa_DUGraph_r* dug, dfa_DugObjs_r* objs)
{
    if (CountObjs(objs) == 0) return;
    int space = dfa_GetDUSpace();
    for (void* x = graph_GetFirstNode(dug->graph); x != nullptr; x = graph_GetNextNode(x))
        for (void* e = graph_GetNodeFirstEdgeInSpace(x, GRAPH_DIR_SUCC, space); e != nullptr;) {
            void* next = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC);
            if (hash_FindRef(objs->table, dfa_GetDUEdgeRec(e)->obj)) graph_DeleteEdge(e);
            e = next;
        }
    for (void* x = graph_GetFirstNode(dug->graph); x != nullptr;) {
        void* next = graph_GetNextNode(x);
        if (!dfa_IsOperNode(dug, x) && x != dug->entryNode &&
            hash_FindRef(objs->table, dfa_GetDUNodeRec(x)->obj))
            dfa_DeleteDUNode(x);
        x = next;
    }
    for (hash_Entry_r* e = hash_GetFirstEntry(objs->table); e != nullptr;) {
        // The set may be the graph's own: the walk moves on before the entry can go.
        hash_Entry_r* following = hash_GetNextEntry(e);
        void* obj = hash_GetEntryRef(e);
        for (list_Unit_r* l : {dug->objs->outsideObjs, dug->objs->callRegObjs}) {
            if (l == nullptr) continue;
            for (list_Unit_r* u = list_First(l); u != nullptr;) {
                list_Unit_r* next = u->next;
                if (list_GetRef(u) == obj) list_RemoveDir(u, 0);
                u = next;
            }
        }
        if (hash_Entry_r* g = hash_FindRef(dug->objs->table, obj)) hash_DeleteEntry(g);
        e = following;
    }
}
