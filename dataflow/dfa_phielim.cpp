// Removing the phi nodes a def-use graph no longer needs.  Walks use graph markers; the
// reduction only strips the nodes it removes and frees them at its end, so that no unit of the
// node pool it walks is freed under it.
#include "dataflow/dfa_phielim.h"

#include <vector>

#include "cfg/cfg_graph.h"
#include "dataflow/dfa_dugutils.h"
#include "dataflow/dfa_objsets.h"
#include "dataflow/dfo_phases.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7n_layout.h"
#include "irv7n/irv7nopt_ir.h"
#include "irv7n/irv7nopt_regtbl.h"
#include "irv7n/metair_level.h"
#include "support/graph.h"
#include "support/graph_utils.h"
#include "support/hash.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"

// Procedure states that select the thorough clean-up, and the root enumeration.
static const int kProcStateSimpleIfConv = 36;
static const int kProcStateThorough = 55;
static const int kProcStateRootsFromGraph = 73;
// Bit 25 of the irv7n form's flag word: dead phi nodes were deleted.
static const uint32_t kIRFlagDeadPhisGone = 1u << 25;

// The nodes a running reduction removed: stripped of their edges, freed at its end.
static hash_Table_r* DeletedDUNodes = nullptr;

static int DU()
{
    return dfa_GetDUSpace();
}

static void* FirstIn(void* x)
{
    return graph_GetNodeFirstEdgeInSpace(x, GRAPH_DIR_PRED, DU());
}

static void* FirstOut(void* x)
{
    return graph_GetNodeFirstEdgeInSpace(x, GRAPH_DIR_SUCC, DU());
}

static void* Next(void* e, graph_Dir_t dir)
{
    return graph_GetEdgeNextInSpace(e, dir);
}

static void* Src(void* e)
{
    return graph_GetEdgeNode(e, GRAPH_DIR_PRED);
}

static void* Dst(void* e)
{
    return graph_GetEdgeNode(e, GRAPH_DIR_SUCC);
}

// Every use of x now reads the value of `to`.
static void MoveUses(void* x, void* to)
{
    while (void* e = FirstOut(x))
        graph_ChangeEdgeNode(e, GRAPH_DIR_PRED, to);
}

static void DeleteOrDefer(void* x)
{
    if (DeletedDUNodes == nullptr) {
        dfa_DeleteDUNode(x);
        return;
    }
    graph_DeleteEdgesInSpace(x, GRAPH_DIR_PRED, DU());
    graph_DeleteEdgesInSpace(x, GRAPH_DIR_SUCC, DU());
    dfa_DeleteDUNodeFromCFGNodeList(x);
    hash_AddRef(DeletedDUNodes, x, nullptr);
}

static bool IsUsesListEmpty(dfa_DUGraph_r* dug, void* x)
{
    list_Unit_r* uses = dfa_GetDUGUsesList(dug, x);
    bool empty = list_First(uses) == nullptr;
    list_DeleteDir(uses, 0);
    return empty;
}

int dfa_IsPhiNodeDead(dfa_DUGraph_r* dug, void* phi)
{
    return FirstOut(phi) == nullptr || IsUsesListEmpty(dug, phi) ? 1 : 0;
}

dfa_DUGraph_r* dfa_DeleteDeadPhiNode(dfa_DUGraph_r* dug, void* phi)
{
    if (!dfa_IsPhiNodeDead(dug, phi)) return dug;
    hash_Table_r* collected = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_NONE, nullptr);
    std::vector<void*> work{phi};
    while (!work.empty()) {
        void* x = work.back();
        work.pop_back();
        unsigned created = 0;
        hash_AddRef(collected, x, &created);
        if (!created) continue;
        std::vector<void*> sources;
        while (void* e = FirstIn(x)) {
            void* s = Src(e);
            graph_DeleteEdge(e);
            if (!dfa_IsOperNode(dug, s) && s != dug->entryNode) sources.push_back(s);
        }
        for (void* y : sources)
            if (!hash_FindRef(collected, y) && (FirstOut(y) == nullptr || IsUsesListEmpty(dug, y)))
                work.push_back(y);
    }
    for (hash_Entry_r* e = hash_GetFirstEntry(collected); e != nullptr; e = hash_GetNextEntry(e))
        dfa_DeleteDUNode(hash_GetEntryRef(e));
    hash_DeleteTable(collected);
    return dug;
}

// Whether every use of x goes to x itself or into the work set.
static bool UsesStayInside(void* x, hash_Table_r* w)
{
    for (void* e = FirstOut(x); e != nullptr; e = Next(e, GRAPH_DIR_SUCC))
        if (Dst(e) != x && !hash_FindRef(w, Dst(e))) return false;
    return true;
}

// Deletes the web of phi nodes around x that feeds nothing outside itself; returns the node the
// caller's walk goes on with.
static void* DeleteDeadWeb(dfa_DUGraph_r* dug, void* x, void* next, hash_Table_r* objs)
{
    hash_Table_r* w = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_NONE, nullptr);
    hash_AddRef(w, x, nullptr);
    while (hash_Entry_r* first = hash_GetFirstEntry(w)) {
        void* y = hash_GetEntryRef(first);
        for (void* e = FirstIn(y); e != nullptr; e = Next(e, GRAPH_DIR_PRED)) {
            void* s = Src(e);
            if (dfa_IsOperNode(dug, s) || s == dug->entryNode || hash_FindRef(w, s)) continue;
            bool inside = true;
            for (void* f = FirstOut(s); f != nullptr && inside; f = Next(f, GRAPH_DIR_SUCC))
                inside = Dst(f) == y || Dst(f) == s || hash_FindRef(w, Dst(f)) != nullptr;
            if (inside) hash_AddRef(w, s, nullptr);
        }
        hash_DeleteEntry(first);
        if (UsesStayInside(y, w) || FirstIn(y) == nullptr) {
            if (y == next) next = graph_GetNextNode(next);
            MoveUses(y, dug->entryNode);
            void* obj = dfa_GetDUNodeRec(y)->obj;
            unsigned created = 0;
            if (obj != nullptr) {
                hash_Entry_r* t = hash_AddRef(objs, obj, &created);
                if (created) hash_SetEntryIntVal(t, 1);
            }
            // Later members may still name y; it leaves the set before it goes.
            if (hash_Entry_r* again = hash_FindRef(w, y)) hash_DeleteEntry(again);
            dfa_DeleteDUNode(y);
        }
    }
    hash_DeleteTable(w);
    return next;
}

dfa_DUGraph_r* dfa_DeleteDeadPhiNodes(dfa_DUGraph_r* dug)
{
    bool low = metair_IsLevelIrv7n();
    if (low) irv7n_GetIRRec(dug->graph)->irFlags |= kIRFlagDeadPhisGone;
    hash_Table_r* objs = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_INT, nullptr);
    for (void* x = graph_GetFirstNode(dug->graph); x != nullptr;) {
        void* next = graph_GetNextNode(x);
        if (x == dug->entryNode) {
            x = next;
            continue;
        }
        if (dfa_IsOperNode(dug, x)) {
            void* obj = low ? irv7nopt_GetOperObj((irv7n_Oper_r*)x) : nullptr;
            if (obj != nullptr) hash_SetEntryIntVal(hash_AddRef(objs, obj, nullptr), 0);
            x = next;
            continue;
        }
        bool usedElsewhere = false;
        for (void* e = FirstOut(x); e != nullptr && !usedElsewhere; e = Next(e, GRAPH_DIR_SUCC))
            usedElsewhere = Dst(e) != x;
        if (usedElsewhere && FirstIn(x) != nullptr) {
            if (void* obj = dfa_GetDUNodeRec(x)->obj) hash_SetEntryIntVal(hash_AddRef(objs, obj, nullptr), 0);
            x = next;
            continue;
        }
        x = DeleteDeadWeb(dug, x, next, objs);
    }
    // Only the low level hands objects left with no node and no access to the irv7n form, which
    // deletes its own temporaries; at wuq the objects stay tracked.
    if (low) {
        for (hash_Entry_r* e = hash_GetFirstEntry(objs); e != nullptr; e = hash_GetNextEntry(e)) {
            if (hash_GetEntryIntVal(e) != 1) continue;
            void* obj = hash_GetEntryRef(e);
            if (hash_Entry_r* g = hash_FindRef(dug->objs->table, obj)) hash_DeleteEntry(g);
            irv7nopt_DeleteDeadObj(obj, dug->graph);
        }
        irv7nopt_ShiftIRCurrentTouched(dug->graph);
    }
    hash_DeleteTable(objs);
    return dug;
}

void dfa_DeleteDeadPhiNodesForNode(void* cfgNode)
{
    std::vector<void*> dead;
    for (void* n = cfg_GetNodeRec(cfgNode)->phi_list; n != nullptr; n = dfa_GetDUNodeRec(n)->next)
        if (FirstOut(n) == nullptr) dead.push_back(n);
    for (void* n : dead)
        dfa_DeleteDUNode(n);
}

// Marks, from x, every node that is not an operation node reached along def-use edges in the
// direction.
static void MarkThroughPhis(dfa_DUGraph_r* dug, void* x, graph_Dir_t dir, unsigned m)
{
    std::vector<void*> work{x};
    graph_MarkNode(x, m);
    while (!work.empty()) {
        void* y = work.back();
        work.pop_back();
        for (void* e = graph_GetNodeFirstEdgeInSpace(y, dir, DU()); e != nullptr; e = Next(e, dir)) {
            void* z = graph_GetEdgeNode(e, dir);
            if (dfa_IsOperNode(dug, z) || graph_IsNodeMarked(z, m)) continue;
            graph_MarkNode(z, m);
            work.push_back(z);
        }
    }
}

static unsigned ObjLayoutKind(void* obj)
{
    const void* l = obj != nullptr ? wuq_AsObj(obj)->llir_layout : nullptr;
    return l == nullptr ? 0 : ((const irv7n_Layout_r*)l)->locKind;
}

dfa_DUGraph_r* dfa_DeleteDeadDUNodesAfterGCP(dfa_DUGraph_r* dug, int flag)
{
    unsigned used = graph_NewMarker(dug->graph);
    unsigned defined = graph_NewMarker(dug->graph);
    for (void* x = graph_GetFirstNode(dug->graph); x != nullptr; x = graph_GetNextNode(x)) {
        if (!dfa_IsOperNode(dug, x)) continue;
        MarkThroughPhis(dug, x, GRAPH_DIR_PRED, used);
        MarkThroughPhis(dug, x, GRAPH_DIR_SUCC, defined);
    }
    graph_MarkNode(dug->entryNode, used);
    graph_MarkNode(dug->entryNode, defined);
    for (void* x = graph_GetFirstNode(dug->graph); x != nullptr;) {
        void* next = graph_GetNextNode(x);
        if (dfa_IsOperNode(dug, x)) {
            x = next;
            continue;
        }
        bool u = graph_IsNodeMarked(x, used), d = graph_IsNodeMarked(x, defined);
        bool stays = u && d;
        if (!stays && metair_IsLevelIrv7n()) {
            void* obj = dfa_GetDUNodeRec(x)->obj;
            if (obj == nullptr && FirstOut(x) != nullptr) obj = dfa_GetDUEdgeRec(FirstOut(x))->obj;
            unsigned kind = ObjLayoutKind(obj);
            stays = (kind == 7 && flag == 0) || (kind == 5 && (u || d));
        }
        if (!stays) {
            MoveUses(x, dug->entryNode);
            dfa_DeleteDUNode(x);
        }
        x = next;
    }
    graph_FreeMarker(dug->graph, used);
    graph_FreeMarker(dug->graph, defined);
    return dug;
}

void dfa_MarkProcLivePhiNodes(void* proc, unsigned marker)
{
    wuq_Proc_r* p = wuq_AsProc(proc);
    dfa_DUGraph_r* dug = dfa_GetProcDUGraph(proc);
    graph_MarkNode(dug->entryNode, marker);
    std::vector<void*> work;
    auto root = [&](void* r) {
        if (dfa_IsOperEnterWithDUConstr(r)) return;
        work.push_back(r);
    };
    if (!wuq_GetProcState(p, kProcStateRootsFromGraph)) {
        mem_Search_t s;
        for (void* r = mem_FirstEntry(dug->operPool, &s); r != nullptr; r = mem_NextEntry(&s))
            root(r);
    } else {
        for (void* x = graph_GetFirstNode(dug->graph); x != nullptr; x = graph_GetNextNode(x))
            if (dfa_IsOperNode(dug, x)) root(x);
    }
    // Everything from which a root is reached backwards is live.
    while (!work.empty()) {
        void* x = work.back();
        work.pop_back();
        if (graph_IsNodeMarked(x, marker) && x != dug->entryNode) {
            // A root already reached from another root has had its inputs walked.
            continue;
        }
        graph_MarkNode(x, marker);
        for (void* e = FirstIn(x); e != nullptr; e = Next(e, GRAPH_DIR_PRED))
            if (!graph_IsNodeMarked(Src(e), marker)) work.push_back(Src(e));
    }
}

int dfa_ElimDUGraphRednPhiNodesInProc(void* proc)
{
    dfa_DUGraph_r* dug = dfa_GetProcDUGraph(proc);
    if (dug == nullptr) return 0;
    unsigned m = graph_NewMarker(dug->graph);
    dfa_MarkProcLivePhiNodes(proc, m);
    std::vector<void*> dead;
    mem_Search_t s;
    for (void* x = mem_FirstEntry(dfa_GetDUNodePool(dug), &s); x != nullptr; x = mem_NextEntry(&s))
        if (!graph_IsNodeMarked(x, m)) dead.push_back(x);
    for (void* x : dead)
        dfa_DeleteDUNode(x);
    graph_FreeMarker(dug->graph, m);
    mem_FreePoolUnits(dfa_GetDUNodePool(dug));
    mem_FreePoolUnits(dfa_GetDUEdgePool(dug));
    return dead.empty() ? 0 : 1;
}

void dfa_ElimDUGraphRednPhiNodes(void* proc)
{
    dfa_ElimDUGraphRednPhiNodesInProc(proc);
}

// ---- Reduction ---------------------------------------------------------------------------------

// The distinct sources of x's inputs other than x itself; duplicate inputs of a detached x go.
static std::vector<void*> DistinctSources(dfa_DUGraph_r* dug, void* x)
{
    std::vector<void*> v;
    unsigned m = graph_NewMarker(dug->graph);
    bool detached = dfa_GetDUNodeRec(x)->cfgNode == nullptr;
    for (void* e = FirstIn(x); e != nullptr;) {
        void* following = Next(e, GRAPH_DIR_PRED);
        void* s = Src(e);
        if (!graph_IsNodeMarked(s, m)) {
            graph_MarkNode(s, m);
            if (s != x) v.push_back(s);
        } else if (detached) {
            graph_DeleteEdge(e);
        }
        e = following;
    }
    graph_FreeMarker(dug->graph, m);
    return v;
}

static void* NodeCFG(dfa_DUGraph_r* dug, void* x)
{
    return dfa_IsOperNode(dug, x) ? dfa_GetOperCFGNode(x) : dfa_GetDUNodeRec(x)->cfgNode;
}

// A phi node among x's uses whose inputs are exactly r's own, at r's node, loses its uses to r.
static void CanonSuccs(dfa_DUGraph_r* dug, void* x, void* r)
{
    std::vector<void*> p;
    for (void* e = FirstIn(r); e != nullptr; e = Next(e, GRAPH_DIR_PRED))
        p.push_back(Src(e));
    auto inP = [&](void* s) {
        for (void* q : p)
            if (q == s) return true;
        return false;
    };
    std::vector<void*> candidates;
    for (void* e = FirstOut(x); e != nullptr; e = Next(e, GRAPH_DIR_SUCC))
        if (!dfa_IsOperNode(dug, Dst(e)) && Dst(e) != r) candidates.push_back(Dst(e));
    void* rNode = NodeCFG(dug, r);
    for (void* q : candidates) {
        size_t count = 0;
        bool all = true;
        for (void* e = FirstIn(q); e != nullptr && all; e = Next(e, GRAPH_DIR_PRED)) {
            void* s = Src(e) == x ? r : Src(e);
            if (inP(s)) count++;
            else all = false;
        }
        if (all && count == p.size() && (rNode == nullptr || rNode == dfa_GetDUNodeRec(q)->cfgNode))
            MoveUses(q, r);
    }
}

void dfa_ElimTrivialPhiNode(dfa_DUGraph_r* dug, void* phi)
{
    if (dfa_IsOperNode(dug, phi) || !dfa_GetDUNodeRec(phi)->isDUNode) return;
    void* r = nullptr;
    for (void* e = FirstIn(phi); e != nullptr && r == nullptr; e = Next(e, GRAPH_DIR_PRED))
        if (Src(e) != phi) r = Src(e);
    if (r == nullptr) r = dug->entryNode;
    CanonSuccs(dug, phi, r);
    MoveUses(phi, r);
    DeleteOrDefer(phi);
}

static void ReducePhi(dfa_DUGraph_r* dug, void* x, unsigned a)
{
    if (FirstOut(x) == nullptr || dfa_GetDUNodeRec(x)->obj == nullptr) return;
    std::vector<void*> sources;
    for (void* e = FirstIn(x); e != nullptr; e = Next(e, GRAPH_DIR_PRED))
        sources.push_back(Src(e));
    for (void* s : sources) {
        if (graph_IsNodeMarked(s, a)) continue;
        graph_MarkNode(s, a);
        if (!dfa_IsOperNode(dug, s) && dfa_GetDUNodeRec(x)->isDUNode) ReducePhi(dug, s, a);
    }
    if (DeletedDUNodes != nullptr && hash_FindRef(DeletedDUNodes, x)) return;
    std::vector<void*> distinct = DistinctSources(dug, x);
    if (distinct.empty()) {
        MoveUses(x, dug->entryNode);
        DeleteOrDefer(x);
    } else if (distinct.size() == 1) {
        dfa_ElimTrivialPhiNode(dug, x);
    }
}

static void UniteEquals(dfa_DUGraph_r* dug, void* x, unsigned b)
{
    std::vector<void*> distinct = DistinctSources(dug, x);
    if (distinct.empty()) {
        MoveUses(x, dug->entryNode);
        DeleteOrDefer(x);
        return;
    }
    if (distinct.size() == 1) {
        dfa_ElimTrivialPhiNode(dug, x);
        return;
    }
    void* f = nullptr;
    for (void* e = FirstIn(x); e != nullptr && f == nullptr; e = Next(e, GRAPH_DIR_PRED))
        if (Src(e) != dug->entryNode) f = Src(e);
    if (f == nullptr) return;
    dfa_DUNode_r* xr = dfa_GetDUNodeRec(x);
    std::vector<void*> candidates;
    for (void* e = FirstOut(f); e != nullptr; e = Next(e, GRAPH_DIR_SUCC)) {
        void* q = Dst(e);
        if (q == x || graph_IsNodeMarked(q, b) || dfa_IsOperNode(dug, q)) continue;
        dfa_DUNode_r* qr = dfa_GetDUNodeRec(q);
        if (qr->cfgNode != nullptr || qr->obj != xr->obj || qr->loop != xr->loop) continue;
        if ((size_t)graph_GetNodeEdgesNumberInSpace(q, GRAPH_DIR_PRED, DU()) != distinct.size()) continue;
        candidates.push_back(q);
    }
    if (candidates.empty()) return;
    unsigned k = graph_NewMarker(dug->graph);
    for (void* q : candidates) {
        if (graph_IsNodeMarked(q, b)) continue;
        for (void* s : distinct)
            graph_MarkNode(s, k);
        bool all = true;
        // A matched source is marked with another marker of the same scale, which takes k's
        // mark off it: each source of x matches one input of q.
        unsigned cleared = graph_DeriveMarker(k, dug->graph);
        for (void* e = FirstIn(q); e != nullptr && all; e = Next(e, GRAPH_DIR_PRED)) {
            void* s = Src(e);
            if (!graph_IsNodeMarked(s, k)) all = false;
            else graph_MarkNode(s, cleared);
        }
        if (!all) continue;
        graph_MarkNode(q, b);
        MoveUses(q, x);
        DeleteOrDefer(q);
    }
    graph_FreeMarker(dug->graph, k);
}

dfa_DUGraph_r* dfa_ReduceDUGraphPhiNodes(dfa_DUGraph_r* dug)
{
    DeletedDUNodes = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_NONE, nullptr);
    mem_Pool_r* pool = dfa_GetDUNodePool(dug);
    unsigned a = graph_NewMarker(dug->graph);
    graph_MarkNode(dug->entryNode, a);
    mem_Search_t s;
    for (void* x = mem_FirstEntry(pool, &s); x != nullptr; x = mem_NextEntry(&s)) {
        if (graph_IsNodeMarked(x, a)) continue;
        graph_MarkNode(x, a);
        if (dfa_GetDUNodeRec(x)->isDUNode && !hash_FindRef(DeletedDUNodes, x)) ReducePhi(dug, x, a);
    }
    graph_FreeMarker(dug->graph, a);
    unsigned b = graph_NewMarker(dug->graph);
    graph_MarkNode(dug->entryNode, b);
    for (void* x = mem_FirstEntry(pool, &s); x != nullptr; x = mem_NextEntry(&s)) {
        if (graph_IsNodeMarked(x, b)) continue;
        graph_MarkNode(x, b);
        dfa_DUNode_r* r = dfa_GetDUNodeRec(x);
        if (r->cfgNode == nullptr && r->obj != nullptr && FirstOut(x) != nullptr && r->isDUNode &&
            !hash_FindRef(DeletedDUNodes, x))
            UniteEquals(dug, x, b);
    }
    graph_FreeMarker(dug->graph, b);
    for (hash_Entry_r* e = hash_GetFirstEntry(DeletedDUNodes); e != nullptr; e = hash_GetNextEntry(e))
        dfa_DeleteDUNode(hash_GetEntryRef(e));
    hash_DeleteTable(DeletedDUNodes);
    DeletedDUNodes = nullptr;
    return dug;
}

void* dfa_ReduceDUGrpahForCFGNode(void* proc, void* cfgNode)
{
    dfa_DUGraph_r* dug = dfa_GetProcDUGraph(proc);
    if (dug == nullptr) return proc;
    void* last = cfg_GetNodeLastOper(cfgNode);
    std::vector<void*> trivial;
    auto consider = [&](void* y) {
        if (dfa_IsOperNode(dug, y) || y == dug->entryNode) return;
        dfa_DUNode_r* r = dfa_GetDUNodeRec(y);
        if ((r->cfgNode != nullptr || r->obj != nullptr) &&
            graph_GetNodeEdgesNumberInSpace(y, GRAPH_DIR_PRED, DU()) == 1)
            trivial.push_back(y);
    };
    for (void* o = dfa_GetNextOper(cfg_GetNodeFirstOper(cfgNode)); o != nullptr && o != last;
         o = dfa_GetNextOper(o)) {
        for (void* e = FirstOut(o); e != nullptr; e = Next(e, GRAPH_DIR_SUCC))
            consider(Dst(e));
        for (void* e = FirstIn(o); e != nullptr; e = Next(e, GRAPH_DIR_PRED))
            consider(Src(e));
    }
    hash_Table_r* done = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_NONE, nullptr);
    for (void* y : trivial) {
        unsigned created = 0;
        hash_AddRef(done, y, &created);
        if (created) dfa_ElimTrivialPhiNode(dug, y);
    }
    hash_DeleteTable(done);
    return proc;
}

void dfa_MarkDAMPhiNodes(void*, int, int, int) {}

void dfa_ClearProcDUGraph(void* proc)
{
    dfa_DUGraph_r* dug = dfa_GetProcDUGraph(proc);
    if (dug == nullptr) return;
    wuq_Proc_r* p = wuq_AsProc(proc);
    if (wuq_GetProcState(p, kProcStateSimpleIfConv) || wuq_GetProcState(p, kProcStateThorough)) {
        dfa_DeleteDeadDUNodesAfterGCP(dug, 1);
        dfa_ReduceDUGraphPhiNodes(dug);
        dfo_ReduceProcIphiNodes(proc);
    } else {
        dfa_DeleteDeadPhiNodes(dug);
    }
}
