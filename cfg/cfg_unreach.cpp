// Unreachable nodes and loop bodies.
#include "cfg/cfg_unreach.h"

#include <vector>

#include "cfg/cfg_corrector.h"
#include "cfg/cfg_delete.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_loop.h"
#include "cfg/cfg_loopedit.h"
#include "cfg/cfg_looplist.h"
#include "dataflow/dfa_cfgcorrect.h"
#include "dataflow/pca_paths.h"
#include "support/graph.h"
#include "support/graph_utils.h"
#include "support/list.h"
#include "support/state_register.h"
#include "wuq/wuq_module.h"

int cfg_NonGarbageNodeNumber = 0;

// Procedure state: the predicate-path indexes are in use.
static const int kProcStatePredPaths = 17;

static bool IsEdgeKindRemovable(void* e)
{
    cfg_EdgeType_t k = cfg_GetEdgeType(e);
    return k == CFG_EDGE_UCF || k == CFG_EDGE_TMP || k == CFG_EDGE_KIND8;
}

// Depth first with a stack of its own: a long chain of blocks must not exhaust the host stack.
static void cfg_MarkNonGarbageNodesRec(void* node, unsigned marker)
{
    std::vector<void*> stack{node};
    while (!stack.empty()) {
        void* n = stack.back();
        stack.pop_back();
        if (graph_IsNodeMarked(n, marker)) continue;
        graph_MarkNode(n, marker);
        cfg_NonGarbageNodeNumber++;
        for (void* e = cfg_GetNodeFirstSucc(n); e != nullptr; e = cfg_GetNextSucc(e)) {
            void* d = cfg_GetEdgeTarget(e);
            if (cfg_GetEdgeType(e) == CFG_EDGE_UCF &&
                !cfg_GetNodeFlag(d, CFG_NODE_FLAG_KEEP_FORM | CFG_NODE_FLAG_KEEP_UCF))
                continue;
            if (!graph_IsNodeMarked(d, marker)) stack.push_back(d);
        }
    }
}

// Deletes the nodes not carrying the marker; 1 when there were any.
static int DeleteGarbageNodes(void* graph, unsigned marker)
{
    void* proc = cfg_GetGraphProc(graph);
    unsigned t0 = cfg_TestTransformCorrectors(graph, CFG_TRANSFORM_DELETE_UNREACH_EDGE);
    unsigned t1 = cfg_TestTransformCorrectors(graph, CFG_TRANSFORM_DELETE_UNREACH_NODE);
    bool live_glob = false;
    bool live_lpad = false;
    void* next;
    for (void* n = graph_GetFirstNode(graph); n != nullptr; n = next) {
        next = graph_GetNextNode(n);
        if (graph_IsNodeMarked(n, marker)) {
            live_glob = live_glob || cfg_IsNodeGlobalEntry(n);
            live_lpad = live_lpad || cfg_IsNodeLandingPad(n);
            continue;
        }
        void* e_next;
        if (t0) {
            for (void* e = cfg_GetNodeFirstSucc(n); e != nullptr; e = e_next) {
                e_next = cfg_GetNextSucc(e);
                if (!graph_IsNodeMarked(cfg_GetEdgeTarget(e), marker)) continue;
                cfg_ActivateTransformCorrectors(graph, CFG_TRANSFORM_DELETE_UNREACH_EDGE, e,
                                                nullptr);
                cfg_ActivateTransformCorrectors(graph, CFG_TRANSFORM_DELETE_EDGE, e, nullptr);
                graph_DeleteEdge(e);
            }
        }
        if (t1)
            cfg_ActivateTransformCorrectors(graph, CFG_TRANSFORM_DELETE_UNREACH_NODE, n, nullptr);
        for (void* e = cfg_GetNodeFirstPred(n); e != nullptr; e = e_next) {
            e_next = cfg_GetNextPred(e);
            void* src = cfg_GetEdgeSource(e);
            if (src == n) continue;
            if (IsEdgeKindRemovable(e)) {
                dfa_CorrectDUGBeforeRemoveEdge(e);
                cfg_DeleteEdge(e, nullptr);
            } else {
                // Its source is garbage too: the edge goes with that node.
                graph_ChangeEdgeNode(e, GRAPH_DIR_SUCC, src);
            }
        }
        for (void* e = cfg_GetNodeFirstSucc(n); e != nullptr; e = e_next) {
            e_next = cfg_GetNextSucc(e);
            dfa_CorrectDUGBeforeRemoveEdge(e);
            if (IsEdgeKindRemovable(e)) cfg_DeleteEdge(e, nullptr);
        }
        cfg_DeleteNode(n, nullptr);
    }
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    if (wuq_GetProcState(p, CFG_PROC_STATE_GLOBAL_ENTRIES))
        state_SetStateValue(p->states, CFG_PROC_STATE_GLOBAL_ENTRIES, live_glob);
    if (wuq_GetProcState(p, CFG_PROC_STATE_LANDING_PADS))
        state_SetStateValue(p->states, CFG_PROC_STATE_LANDING_PADS, live_lpad);
    return 1;
}

static void* OuterLoop(void* loop)
{
    void* e = graph_GetNodeFirstEdgeInSpace(loop, GRAPH_DIR_PRED, CFG_SPACE_LOOP);
    return e != nullptr ? graph_GetEdgeNode(e, GRAPH_DIR_PRED) : nullptr;
}

// Whether the loop lost its cycle.  An irreducible loop keeps only the back edges whose sources
// its head still reaches inside it; the others lose their mark here.
static bool IsLoopToDissolve(void* graph, void* loop)
{
    void* head = cfg_GetLoopHead(loop);
    if (head == nullptr) return true;
    bool has_back = false;
    for (void* e = cfg_GetNodeFirstPred(head); e != nullptr && !has_back; e = cfg_GetNextPred(e))
        has_back = cfg_IsEdgeBack(e) != 0;
    if (!has_back) return true;
    if (cfg_IsLoopReducible(loop)) return false;
    void* proc = cfg_GetGraphProc(graph);
    unsigned body = graph_NewMarker(graph);
    cfg_MarkLoopBody(loop, body);
    bool kept = false;
    for (void* e = cfg_GetNodeFirstPred(head); e != nullptr; e = cfg_GetNextPred(e)) {
        if (!cfg_IsEdgeBack(e)) continue;
        void* src = cfg_GetEdgeSource(e);
        if (graph_IsNodeMarked(src, body)) {
            kept = true;
            continue;
        }
        cfg_SetEdgeFlag(e, CFG_EDGE_FLAG_BACK, 0);
        if (wuq_GetProcState(proc, kProcStatePredPaths) && src != head)
            pca_CorrectPPGAfterNodesBecomeReachable(src, head);
    }
    graph_FreeMarker(graph, body);
    return !kept;
}

// Dissolves the loops of the list: their nodes pass to the nearest enclosing loop that stays.
static void DissolveLoops(void* graph, void* tree, const std::vector<void*>& loops)
{
    void* root = cfg_GetLoopTreeRoot(tree);
    unsigned doomed = graph_NewMarker(tree);
    for (void* l : loops)
        graph_MarkNode(l, doomed);
    mem_Pool_r* pool = list_NewPool(0);
    hash_Table_r* table = cfg_MakeProcLoopNodesTable(graph, root, pool);
    for (void* l : loops) {
        if (void* head = cfg_GetLoopHead(l)) {
            cfg_ActivateTransformCorrectors(graph, CFG_TRANSFORM_DELETE_LOOP, l, nullptr);
            for (void* e = cfg_GetNodeFirstPred(head); e != nullptr; e = cfg_GetNextPred(e))
                cfg_SetEdgeFlag(e, CFG_EDGE_FLAG_BACK, 0);
            cfg_SetNodeFlag(head, CFG_NODE_FLAG_LOOP_HEAD, 0);
        }
        void* outer = OuterLoop(l);
        while (outer != nullptr && outer != root && graph_IsNodeMarked(outer, doomed))
            outer = OuterLoop(outer);
        if (hash_Entry_r* entry = hash_FindRef(table, l))
            for (list_Unit_r* u = list_First((list_Unit_r*)entry->val.ref); u != nullptr;
                 u = u->next)
                cfg_SetNodeLoop(list_GetRef(u), outer);
        cfg_SetLoopHead(l, nullptr);
    }
    graph_FreeMarker(tree, doomed);
    for (void* l : loops)
        cfg_ExcludeLoop(l, nullptr);
    hash_DeleteTable(table);
    list_DeletePool(pool);
}

int cfg_CollectGarbage(void* graph, void*)
{
    unsigned marker = graph_NewMarker(graph);
    graph_MarkNode(cfg_GetGraphStop(graph), marker);
    cfg_NonGarbageNodeNumber = 1;
    cfg_MarkNonGarbageNodesRec(cfg_GetGraphStart(graph), marker);
    int changed = 0;
    if (cfg_NonGarbageNodeNumber < graph_GetNodesNumber(graph))
        changed = DeleteGarbageNodes(graph, marker);
    graph_FreeMarker(graph, marker);

    void* tree = cfg_GetGraphLoopTree(graph);
    if (tree == nullptr) return changed;
    void* root = cfg_GetLoopTreeRoot(tree);
    std::vector<void*> doomed;
    for (void* l = graph_GetFirstNode(tree); l != nullptr; l = graph_GetNextNode(l))
        if (l != root && IsLoopToDissolve(graph, l)) doomed.push_back(l);
    if (doomed.empty()) return changed;
    DissolveLoops(graph, tree, doomed);
    return 1;
}

void cfg_MarkLoopBody(void* loop, unsigned marker)
{
    void* tree = graph_GetNodeGraph(loop);
    unsigned in_loop = graph_NewMarker(tree);
    cfg_MarkLoopSubTree(loop, in_loop);
    // cfg_MarkLoopBodyRec, with a stack of its own.
    void* head = cfg_GetLoopHead(loop);
    std::vector<void*> stack;
    void* head_loop = head != nullptr ? cfg_GetNodeLoop(head) : nullptr;
    if (head_loop != nullptr && graph_IsNodeMarked(head_loop, in_loop) &&
        !graph_IsNodeMarked(head, marker)) {
        graph_MarkNode(head, marker);
        stack.push_back(head);
    }
    while (!stack.empty()) {
        void* n = stack.back();
        stack.pop_back();
        for (void* e = cfg_GetNodeFirstSucc(n); e != nullptr; e = cfg_GetNextSucc(e)) {
            void* d = cfg_GetEdgeTarget(e);
            void* dl = cfg_GetNodeLoop(d);
            if (dl == nullptr || !graph_IsNodeMarked(dl, in_loop) || graph_IsNodeMarked(d, marker))
                continue;
            graph_MarkNode(d, marker);
            stack.push_back(d);
        }
    }
    graph_FreeMarker(tree, in_loop);
}

hash_Table_r* cfg_MakeProcLoopNodesTable(void* graph, void* root, mem_Pool_r* list_pool)
{
    hash_Table_r* table = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_PTR, nullptr);
    for (void* n = graph_GetFirstNode(graph); n != nullptr; n = graph_GetNextNode(n)) {
        void* loop = cfg_GetNodeLoop(n);
        if (loop == nullptr || loop == root) continue;
        unsigned created = 0;
        hash_Entry_r* entry = hash_AddRef(table, loop, &created);
        if (created) entry->val.ref = list_New(list_pool);
        list_Unit_r* list = (list_Unit_r*)entry->val.ref;
        list_InsRefDir(list, cfg_IsNodeLoopHead(n) ? 1 : 0, n);
    }
    return table;
}
