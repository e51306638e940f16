// INVOKE handling: calls that cannot throw lose their landing pads, dead INVOKEs go, result stores
// move onto the normal successor, loop heads are split for profiling, and inlining an INVOKE site
// keeps the exception edges of the inlined body right.
#include "wuq/wuq_invoke.h"

#include <cstring>
#include <unordered_map>
#include <vector>

#include "cfg/cfg_build.h"
#include "cfg/cfg_content.h"
#include "cfg/cfg_convert.h"
#include "cfg/cfg_corrector.h"
#include "cfg/cfg_delete.h"
#include "cfg/cfg_djgraph.h"
#include "cfg/cfg_dom.h"
#include "cfg/cfg_edge.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_looptree.h"
#include "cfg/cfg_split.h"
#include "cfg/cfg_unreach.h"
#include "cfg/cfo_infloop.h"
#include "cfg/cfo_phases.h"
#include "dataflow/dfo_live.h"
#include "ipa/ipa_funcattr.h"
#include "ipa/ipo_callgraph.h"
#include "profile/prof_correct.h"
#include "support/graph.h"
#include "support/hash.h"
#include "support/ice.h"
#include "support/list.h"
#include "support/mem_manager.h"
#include "support/state_register.h"
#include "wuq/wuq_landpad.h"
#include "wuq/wuq_lexblock.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"
#include "wuq/wuq_objname.h"
#include "wuq/wuq_oper.h"
#include "wuq/wuq_operctor.h"
#include "wuq/wuq_xform.h"

int wuq_LpadMarker = -32;
int wuq_LpadCnt = 0;
void* wuq_InlNodesSet = nullptr;

static void* __AutoPool__wuq_InlineInvokeInfo_r = nullptr;

// Procedure states read or written here.
enum : int {
    INVOKE_PROC_STATE_LANDING_PADS = 3,
    INVOKE_PROC_STATE_CFG = 6,
    INVOKE_PROC_STATE_LOOP_TREE = 8,
    INVOKE_PROC_STATE_PROFILE = 9,
    INVOKE_PROC_STATE_INVOKE_OPT = 100,
};

typedef void (*wuq_NodeAction_t)(void* node, void* data);
typedef unsigned int (*wuq_EdgeFilter_t)(void* edge, void* data);

static void SetProcState(void* proc, int state, unsigned v)
{
    state_SetStateValue(((wuq_Proc_r*)proc)->states, state, v);
}

static bool IsCountKnown(double c)
{
    return c >= 0.0;
}

// The control-flow node of a block start (START or ENTER records it).
static void* NodeOfBlockStart(void* start)
{
    return wuq_GetOperCFGEdgeWithCheck(start);
}

static void* LpadNode(void* invoke)
{
    return NodeOfBlockStart(wuq_GetOperInvokeLpadLabel(invoke));
}

// The edge realised by the node's block end: the normal continuation of an INVOKE node.
static void* NormalEdge(void* node)
{
    void* e = wuq_GetOperCFGEdgeWithCheck(cfg_GetNodeLastOper(node));
    return e != nullptr ? e : cfg_GetNodeFirstSucc(node);
}

static int CountPreds(void* node)
{
    int n = 0;
    for (void* e = cfg_GetNodeFirstPred(node); e != nullptr; e = cfg_GetNextPred(e))
        n++;
    return n;
}

// The store of the call's result when it directly follows the call.
static wuq_Oper_r* ResultStore(wuq_Oper_r* call)
{
    wuq_Oper_r* s = call->next;
    if (s == nullptr || (s->name != WUQ_OPER_WRITE && s->name != WUQ_OPER_WR_FIELD)) return nullptr;
    return s->arg2 == call ? s : nullptr;
}

// The constructors append after their prev without linking onward; this restores the link.
static wuq_Oper_r* Relink(void* made, wuq_Oper_r* saved_next)
{
    wuq_LinkOpers(made, saved_next);
    return wuq_AsOper(made);
}

// A store of value of the old store's kind, into the same target (an object, or the same address
// operation), after prev.
static wuq_Oper_r* RemakeStore(wuq_Oper_r* old, void* value, wuq_Oper_r* prev)
{
    wuq_Oper_r* saved = prev->next;
    unsigned is_obj = wuq_IsOperArg1Obj(old) ? 1u : 0u;
    void* s = old->name == WUQ_OPER_WR_FIELD
                  ? wuq_MakeOperWriteField(old->arg1, is_obj, value, old->arg3, prev)
                  : wuq_MakeOperWrite(old->arg1, is_obj, value, prev);
    return Relink(s, saved);
}

// A call of name (CALL or INVOKE) of the callee of from, with from's arguments in order, linked in
// before from.
static wuq_Oper_r* RemakeCallBefore(wuq_OperName_t name, wuq_Oper_r* from, void* lpad_label)
{
    wuq_Oper_r* prev = from->prev;
    unsigned is_obj = wuq_IsOperArg1Obj(from) ? 1u : 0u;
    void* made = name == WUQ_OPER_CALL ? wuq_MakeOperCall(from->arg1, is_obj, prev)
                                       : wuq_MakeOperInvoke(from->arg1, is_obj, lpad_label, prev);
    wuq_Oper_r* c = Relink(made, from);
    void* last = nullptr;
    for (wuq_ArgEntry_r* e = (wuq_ArgEntry_r*)from->arg2; e != nullptr; e = e->next)
        last = wuq_AddOperCallArg(c, last, e->arg);
    wuq_InheritOperLexBlock(c, from);
    return c;
}

// ---- Region walks ------------------------------------------------------------------------------

// Whether a predecessor edge of node leaves the region question open no matter where its source
// lies: a back edge (its loop is judged by the header's other edges), a node's edge to itself, or
// an edge the filter takes.
static bool IsEdgeExempt(void* e, void* node, wuq_EdgeFilter_t filter, void* filter_data)
{
    return cfg_IsEdgeBack(e) || cfg_GetEdgeSource(e) == node ||
           (filter != nullptr && filter(e, filter_data));
}

// The region of start: start itself and every node reached from it whose predecessor edges all
// come from the region or pass the filter; the action is taken on each, in an order in which a
// node follows its region predecessors (back edges aside).  The exit node never belongs to a
// region: acting on it (deleting it, above all) would take the graph's exit away.
//
// A node joins once its last predecessor outside the back edges has joined, so a region costs
// its own size and its border, not the rest of the procedure it leads to.  A node whose back edge
// comes from outside, or whose predecessors could not all join because they form a cycle that no
// back edge marks, is taken out again with everything that joined through it: every node acted on
// then has all its predecessors in the region, so a region that deletes what only the landing pad
// reached never takes code that is still reachable.  A cycle without a back-edge mark stays, as
// unreachable nodes for the next collection.
static void wuq_DoActionOnSubgraphFromStartNode(void* start, wuq_NodeAction_t action,
                                                void* action_data, wuq_EdgeFilter_t filter,
                                                void* filter_data)
{
    void* graph = cfg_GetNodeGraph(start);
    void* stop = cfg_GetGraphStop(graph);
    unsigned marker = graph_NewMarker(graph);
    // A node of the same scale marked with this one has left the region again.
    unsigned outside = graph_DeriveMarker(marker, graph);
    marker = graph_DeriveMarker(outside, graph);
    std::unordered_map<void*, unsigned> waiting; // predecessors that have not joined yet
    std::vector<void*> order{start};
    graph_MarkNode(start, marker);
    for (size_t i = 0; i < order.size(); i++) {
        for (void* e = cfg_GetNodeFirstSucc(order[i]); e != nullptr; e = cfg_GetNextSucc(e)) {
            void* next = cfg_GetEdgeTarget(e);
            if (next == stop || graph_IsNodeMarked(next, marker) ||
                IsEdgeExempt(e, next, filter, filter_data))
                continue;
            auto [it, first] = waiting.try_emplace(next, 0u);
            if (first)
                for (void* p = cfg_GetNodeFirstPred(next); p != nullptr; p = cfg_GetNextPred(p))
                    if (!IsEdgeExempt(p, next, filter, filter_data)) it->second++;
            if (--it->second == 0) {
                graph_MarkNode(next, marker);
                order.push_back(next);
            }
        }
    }
    // Back edges were taken on trust: a node with a predecessor outside leaves, and its region
    // successors are asked again.
    std::vector<void*> ask(order.begin() + 1, order.end());
    while (!ask.empty()) {
        void* node = ask.back();
        ask.pop_back();
        if (!graph_IsNodeMarked(node, marker)) continue;
        bool inside = true;
        for (void* e = cfg_GetNodeFirstPred(node); e != nullptr && inside; e = cfg_GetNextPred(e))
            inside = graph_IsNodeMarked(cfg_GetEdgeSource(e), marker) ||
                     cfg_GetEdgeSource(e) == node ||
                     (filter != nullptr && filter(e, filter_data));
        if (inside) continue;
        graph_MarkNode(node, outside);
        for (void* e = cfg_GetNodeFirstSucc(node); e != nullptr; e = cfg_GetNextSucc(e)) {
            void* next = cfg_GetEdgeTarget(e);
            if (next != start && graph_IsNodeMarked(next, marker)) ask.push_back(next);
        }
    }
    for (void* node : order)
        if (graph_IsNodeMarked(node, marker)) action(node, action_data);
    graph_FreeMarker(graph, marker);
}

static void DeleteRegionNode(void* node, void*)
{
    if (cfg_IsNodeLandingPad(node) && wuq_LpadMarker != -32 &&
        graph_IsNodeMarked(node, (unsigned)wuq_LpadMarker))
        wuq_LpadCnt--;
    cfg_IsolateNode(node, nullptr);
    cfg_DeleteNode(node, nullptr);
}

// The node keeps only its normal edge; a landing pad that nothing reaches any more goes with the
// code that only it reaches.
static void wuq_DeleteInvokeLpad(void* node, void* lpad)
{
    cfg_ConvertNode2Simple(node, NormalEdge(node), 0, nullptr);
    if (cfg_GetNodeFirstPred(lpad) != nullptr) return;
    wuq_DoActionOnSubgraphFromStartNode(lpad, DeleteRegionNode, nullptr, nullptr, nullptr);
}

// ---- Simplification ----------------------------------------------------------------------------

// The node walk of one run goes on from here; a node that the run deletes hands it on.
static void* RunNextNode = nullptr;

static void SkipDeletedNode(void* node, void*)
{
    if (node == RunNextNode) RunNextNode = graph_GetNextNode(node);
}

// The INVOKE becomes a CALL with the same callee and arguments; its result store follows it.
static void ConvertInvokeToCall(wuq_Oper_r* invoke)
{
    wuq_Oper_r* call = RemakeCallBefore(WUQ_OPER_CALL, invoke, nullptr);
    call->flags |= invoke->flags & WUQ_OPER_FLAG_NOTHROW;
    wuq_Oper_r* store = ResultStore(invoke);
    if (store != nullptr) {
        wuq_Oper_r* s = RemakeStore(store, call, call);
        wuq_InheritOperLexBlock(s, call);
        wuq_RmOper(store);
    }
    wuq_RmOper(invoke);
    ipo_MakeCGEdgeForNewCall(call);
}

static void RebuildAfterChange(void* proc, void* graph)
{
    bool dom = cfg_GetGraphState(graph, CFG_GRAPH_STATE_DOM) != 0;
    bool pdom = cfg_GetGraphState(graph, CFG_GRAPH_STATE_PDOM) != 0;
    bool dj = cfg_GetGraphState(graph, CFG_GRAPH_STATE_DJ) != 0;
    bool rdj = cfg_GetGraphState(graph, CFG_GRAPH_STATE_RDJ) != 0;
    if (dom) {
        cfg_ClearTree(graph, CFG_TREE_DOM);
        cfa_DominFast(graph);
    }
    if (pdom) {
        cfg_ClearTree(graph, CFG_TREE_PDOM);
        cfa_PDominFast(graph);
    }
    if (wuq_GetProcState(proc, INVOKE_PROC_STATE_LOOP_TREE)) cfg_RebuildLoopTree(graph);
    cfo_EliminateInfiniteLoops(graph);
    if (dj) {
        cfg_ClearDJGraph(graph, CFG_DJ_GRAPH);
        cfa_BuildDJGraph(graph, CFG_DJ_GRAPH);
    }
    if (rdj) {
        cfg_ClearDJGraph(graph, CFG_RDJ_GRAPH);
        cfa_BuildDJGraph(graph, CFG_RDJ_GRAPH);
    }
    if (wuq_GetProcState(proc, INVOKE_PROC_STATE_PROFILE)) prof_CorrectProcProfile(proc);
}

bool wuq_RunInvokeOptForModule()
{
    list_Unit_r* procs = wuq_CreateProcsList(0);
    if (procs == nullptr) return false;
    for (list_Unit_r* u = list_First(procs); u != nullptr; u = u->next) {
        void* obj = list_GetRef(u);
        const char* name = wuq_GetObjSymbolNameString(obj);
        if (ipa_IsFunctionExist(name) && ipa_IsFunctionNoThrow(name)) wuq_SetObjNoThrow(obj, 1);
    }
    bool changed = false;
    for (list_Unit_r* u = list_First(procs); u != nullptr; u = u->next) {
        void* obj = list_GetRef(u);
        if (((((wuq_Obj_r*)obj)->marks_a & WUQ_OBJA_DEF_MASK) >> WUQ_OBJA_DEF_SHIFT) !=
            WUQ_OBJ_DEFINED_PROC)
            continue;
        // A defined procedure object holds its procedure record.
        void* proc = ((wuq_Obj_r*)obj)->def.ref;
        if (proc != nullptr && wuq_RunInvokeOpt(proc)) changed = true;
    }
    list_DeleteDir(procs, 0);
    return changed;
}

bool wuq_RunInvokeOpt(void* proc)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    void* graph = p->cfg;
    if (graph == nullptr || !wuq_GetProcState(p, INVOKE_PROC_STATE_CFG))
        VYQ_ICE("INVOKE pass without a flow graph");
    bool changed = false;
    wuq_LpadCnt = 0;
    wuq_LpadMarker = (int)graph_NewMarker(graph);
    unsigned lpad_marker = (unsigned)wuq_LpadMarker;
    // Deleting a landing-pad region may take away the node the walk would visit next.
    cfg_SetTransformCorrector(graph, CFG_TRANSFORM_DELETE_NODE, SkipDeletedNode);
    for (void* node = graph_GetFirstNode(graph); node != nullptr; node = RunNextNode) {
        RunNextNode = graph_GetNextNode(node);
        wuq_Oper_r* call = wuq_AsOper(cfg_FindNodeCall(node));
        if (call == nullptr) continue;
        if (wuq_IsOperArg1Obj(call) && wuq_IsObjNoThrow(call->arg1))
            call->flags |= WUQ_OPER_FLAG_NOTHROW;
        if (call->name != WUQ_OPER_INVOKE) continue;
        void* lpad = LpadNode(call);
        if (!graph_IsNodeMarked(lpad, lpad_marker)) {
            graph_MarkNode(lpad, lpad_marker);
            wuq_LpadCnt++;
        }
        if (call->use_count == 0 && !dfo_IsOperLiveWUQ(nullptr, call)) {
            wuq_RmOper(call);
        } else if ((call->flags & WUQ_OPER_FLAG_NOTHROW) != 0) {
            ConvertInvokeToCall(call);
        } else {
            continue;
        }
        wuq_DeleteInvokeLpad(node, lpad);
        changed = true;
    }
    cfg_DeleteTransformCorrector(graph, CFG_TRANSFORM_DELETE_NODE, SkipDeletedNode);
    RunNextNode = nullptr;
    graph_FreeMarker(graph, lpad_marker);
    wuq_LpadMarker = -32;
    if (wuq_LpadCnt == 0) SetProcState(p, INVOKE_PROC_STATE_LANDING_PADS, 0);
    if (changed) RebuildAfterChange(p, graph);
    SetProcState(p, INVOKE_PROC_STATE_INVOKE_OPT, 1);
    return changed;
}

// ---- Result stores -----------------------------------------------------------------------------

// Stores into an object only: a store through an address would need the address on the
// successor too.
static wuq_Oper_r* SplittableStore(wuq_Oper_r* invoke)
{
    wuq_Oper_r* s = ResultStore(invoke);
    return s != nullptr && wuq_IsOperArg1Obj(s) ? s : nullptr;
}

static void SplitInvokeWrite(wuq_Proc_r* proc, void* node, wuq_Oper_r* invoke, wuq_Oper_r* store)
{
    void* tmp = wuq_NewVirtObj(invoke->cls, proc);
    wuq_Oper_r* end = store->next;
    // The old store leaves the chain; the temporary's store takes its place before the end.
    wuq_LinkOpers(invoke, end);
    store->prev = store->next = nullptr;
    wuq_Oper_r* w = Relink(wuq_MakeOperWrite(tmp, 1, invoke, invoke), end);
    wuq_InheritOperLexBlock(w, store);

    void* edge = NormalEdge(node);
    void* succ = cfg_GetEdgeTarget(edge);
    if (CountPreds(succ) > 1) succ = cfg_InsertNewNodeOnEdge(edge);
    wuq_Oper_r* enter = wuq_AsOper(cfg_GetNodeFirstOper(succ));
    wuq_Oper_r* after = enter->next;
    wuq_Oper_r* r = Relink(wuq_MakeOperRead(tmp, 1, enter), after);
    wuq_InheritOperLexBlock(r, store);
    wuq_Oper_r* s = RemakeStore(store, r, r);
    wuq_InheritOperLexBlock(s, store);
    wuq_RmOperUnsafe(store);
}

void wuq_SplitInvokeWrites(void* proc)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    void* graph = p->cfg;
    if (graph == nullptr || !wuq_GetProcState(p, INVOKE_PROC_STATE_CFG))
        VYQ_ICE("write split without a flow graph");
    // New nodes go to the front of the node list, so the walk never meets them.
    for (void* node = graph_GetFirstNode(graph); node != nullptr; node = graph_GetNextNode(node)) {
        wuq_Oper_r* invoke = wuq_AsOper(cfg_FindNodeInvoke(node));
        if (invoke == nullptr) continue;
        wuq_Oper_r* store = SplittableStore(invoke);
        if (store != nullptr) SplitInvokeWrite(p, node, invoke, store);
    }
}

void wuq_SplitInvokesNodesForProfile(void* proc)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    void* graph = p->cfg;
    if (graph == nullptr || !wuq_GetProcState(p, INVOKE_PROC_STATE_CFG)) return;
    std::vector<std::pair<void*, void*>> splits;
    for (void* node = graph_GetFirstNode(graph); node != nullptr; node = graph_GetNextNode(node)) {
        if (!cfg_IsNodeLoopHead(node) && !cfg_IsNodeGlobalEntry(node)) continue;
        if (void* invoke = cfg_FindNodeInvoke(node)) splits.emplace_back(node, invoke);
    }
    for (auto& [node, invoke] : splits)
        cfg_SplitWUQNodeByOper(node, invoke, nullptr);
}

// ---- Inlining an INVOKE site -------------------------------------------------------------------

wuq_InlineInvokeInfo_t* wuq_PrepareInvokeBeforeInline(void* invoke)
{
    wuq_InlineInvokeInfo_t* info = MEM_NEW_AUTO_ENTRY(wuq_InlineInvokeInfo_r);
    info->lpad_label = wuq_GetOperInvokeLpadLabel(invoke);
    info->lpad_edge = wuq_GetOperCFGEdgeWithCheck(invoke);
    return info;
}

void wuq_DeleteInvokeInfoInline(wuq_InlineInvokeInfo_t* info)
{
    // Automatic pools are fixed-size pools, which keep a free list.
    if (info != nullptr) mem_FreeEntry(info);
}

static void wuq_AddNodeToNodesSet(void* node, void* set)
{
    unsigned created;
    hash_AddRef((hash_Table_r*)set, node, &created);
}

static unsigned int wuq_IsEdgePredInInlSet(void* edge, void* set)
{
    return hash_FindRef((hash_Table_r*)set, cfg_GetEdgeSource(edge)) != nullptr;
}

static void wuq_DelNodeFromInlSet(void* node, void*)
{
    if (wuq_InlNodesSet == nullptr) return;
    if (hash_Entry_r* e = hash_FindRef((hash_Table_r*)wuq_InlNodesSet, node)) hash_DeleteEntry(e);
}

// A new edge goes to the front of its source's successors; the normal edge of an INVOKE node
// leads them, as the graph build leaves it.
static void KeepNormalEdgeFirst(void* node)
{
    void* normal = NormalEdge(node);
    if (cfg_GetNodeFirstSucc(node) == normal) return;
    list_Unit_r* order = list_New(nullptr);
    list_InsRefDir(order, 0, normal);
    for (void* e = cfg_GetNodeFirstSucc(node); e != nullptr; e = cfg_GetNextSucc(e))
        if (e != normal) list_InsRefDir(order, 0, e);
    graph_ReorderNodeEdgesInSpace(node, CFG_SPACE_CONTROL, GRAPH_DIR_SUCC, order);
    list_DeleteDir(order, 0);
}

static bool IsCallOfProcNamed(const wuq_Oper_r* call, const char* name)
{
    return call != nullptr && call->name == WUQ_OPER_CALL && wuq_IsOperArg1Obj(call) &&
           std::strcmp(wuq_GetObjSymbolNameString(call->arg1), name) == 0;
}

static void* wuq_TransformThrowCallToInvoke(void* call_v, wuq_InlineInvokeInfo_t* info)
{
    wuq_Oper_r* call = wuq_AsOper(call_v);
    wuq_Oper_r* invoke = RemakeCallBefore(WUQ_OPER_INVOKE, call, info->lpad_label);
    wuq_Oper_r* store = ResultStore(call);
    if (store != nullptr) {
        wuq_Oper_r* s = RemakeStore(store, invoke, invoke);
        wuq_InheritOperLexBlock(s, invoke);
    }
    void* proc = wuq_GetOperProc(call);
    if (wuq_GetProcState(proc, INVOKE_PROC_STATE_CFG)) {
        void* lpad_edge = cfg_MakeEdgeByOper(invoke);
        void* node = cfg_GetEdgeSource(lpad_edge);
        KeepNormalEdgeFirst(node);
        cfg_SetNodeType(node, CFG_NODE_IF);
        for (void* e = cfg_GetNodeFirstSucc(node); e != nullptr; e = cfg_GetNextSucc(e))
            cfg_SetEdgeType(e, CFG_EDGE_IF);
        double count = cfg_GetNodeCounter(node);
        if (IsCountKnown(count)) {
            cfg_SetEdgeCounter(lpad_edge, 0.0);
            cfg_SetEdgeProb(lpad_edge, 0.0);
            void* normal = NormalEdge(node);
            cfg_SetEdgeCounter(normal, count);
            cfg_SetEdgeProb(normal, 1.0);
        }
    }
    if (store != nullptr) wuq_RmOper(store);
    wuq_RmOperArgsTree(call);
    return invoke;
}

// The inlined body rethrows into the site's landing pad: the exception value goes where the
// landing-pad call would have stored it, and control continues after that call.
static void InlineResume(wuq_Oper_r* resume, void* node, void* lpad, hash_Table_r* set)
{
    wuq_Oper_r* lp_call = wuq_AsOper(cfg_FindNodeCall(lpad));
    VYQ_CHECK(IsCallOfProcNamed(lp_call, "#__builtin_eh_landing_pad"),
              "landing pad without its call");
    if (lp_call->use_count != 0) {
        wuq_Oper_r* w = lp_call->next;
        VYQ_CHECK(w != nullptr && w->name == WUQ_OPER_WRITE,
                  "landing-pad value not stored after it");
        wuq_ArgEntry_r* first = (wuq_ArgEntry_r*)resume->arg2;
        VYQ_CHECK(first != nullptr, "RESUME without its exception value");
        wuq_Oper_r* prev = resume->prev;
        unsigned is_obj = wuq_IsOperArg1Obj(w) ? 1u : 0u;
        wuq_Oper_r* s = Relink(wuq_MakeOperWrite(w->arg1, is_obj, first->arg, prev), resume);
        wuq_InheritOperLexBlock(s, resume);
    }
    wuq_RmOper(resume);
    void* edge = cfg_GetNodeFirstSucc(node);
    void* lpad_edge = cfg_GetNodeFirstSucc(lpad);
    VYQ_CHECK(edge != nullptr && lpad_edge != nullptr, "RESUME or pad without a successor");
    void* old = cfg_ChangeEdgeSucc(edge, cfg_GetEdgeTarget(lpad_edge));
    if (cfg_GetNodeFirstPred(old) != nullptr) return;
    hash_Entry_r* entry = hash_FindRef(set, old);
    void* old_succ = cfg_GetNodeFirstSucc(old);
    if (entry == nullptr || !cfg_IsNodeIREmpty(old) || old_succ == nullptr ||
        CountPreds(cfg_GetEdgeTarget(old_succ)) <= 1)
        VYQ_ICE("inlined RESUME bypassed a busy node");
    hash_DeleteEntry(entry);
    cfg_DeleteNode(old, nullptr);
}

void* wuq_CorrectInvokeInline(void* proc, wuq_InlineInvokeInfo_t* info, void* set_v)
{
    hash_Table_r* set = (hash_Table_r*)set_v;
    void* graph = ((wuq_Proc_r*)proc)->cfg;
    void* lpad = NodeOfBlockStart(info->lpad_label);
    if (info->lpad_edge != nullptr) {
        void* src = cfg_GetEdgeSource(info->lpad_edge);
        cfg_DeleteEdgeSimple(info->lpad_edge, nullptr);
        info->lpad_edge = nullptr;
        cfg_SetNodeType(src, CFG_NODE_SIMPLE);
        if (void* rest = cfg_GetNodeFirstSucc(src)) {
            cfg_SetEdgeType(rest, CFG_EDGE_SIMPLE);
            double count = cfg_GetNodeCounter(src);
            if (IsCountKnown(count)) {
                cfg_SetEdgeCounter(rest, count);
                cfg_SetEdgeProb(rest, 1.0);
            }
        }
    }
    bool all_inside = false;
    if (set != nullptr) {
        int outside = 0;
        for (void* e = cfg_GetNodeFirstPred(lpad); e != nullptr; e = cfg_GetNextPred(e))
            if (hash_FindRef(set, cfg_GetEdgeSource(e)) == nullptr) outside++;
        all_inside = outside == 0;
        hash_Entry_r* next = nullptr;
        for (hash_Entry_r* entry = hash_GetFirstEntry(set); entry != nullptr; entry = next) {
            next = hash_GetNextEntry(entry);
            void* node = entry->key.ref;
            wuq_Oper_r* first = wuq_AsOper(cfg_GetNodeFirstOper(node));
            if (first->name == WUQ_OPER_ENTER &&
                wuq_GetOperLabelAttr(first) == WUQ_LABEL_LANDING_PAD)
                wuq_InheritOperLabelLandingPad(first, info->lpad_label);
            wuq_Oper_r* call = wuq_AsOper(cfg_FindNodeCall(node));
            if (call == nullptr || call->name == WUQ_OPER_INVOKE) continue;
            if (IsCallOfProcNamed(call, "#__builtin_eh_resume")) {
                // The node the redirection frees may be the next one of the walk.
                void* old = cfg_GetEdgeTarget(cfg_GetNodeFirstSucc(node));
                if (next != nullptr && next->key.ref == old) next = hash_GetNextEntry(next);
                InlineResume(call, node, lpad, set);
                continue;
            }
            if ((call->flags & WUQ_OPER_FLAG_NOTHROW) != 0) continue;
            if (!wuq_IsOperArg1Obj(call) || wuq_GetObjAsmKind(call->arg1) == 0)
                wuq_TransformThrowCallToInvoke(call, info);
        }
    }
    if (cfg_GetNodeFirstPred(lpad) == nullptr) {
        if (set != nullptr) {
            wuq_InlNodesSet = set;
            cfg_SetTransformCorrector(graph, CFG_TRANSFORM_DELETE_NODE, wuq_DelNodeFromInlSet);
        }
        cfg_CollectGarbage(graph, nullptr);
        cfo_EliminateInfiniteLoops(graph);
        if (set != nullptr) {
            cfg_DeleteTransformCorrector(graph, CFG_TRANSFORM_DELETE_NODE, wuq_DelNodeFromInlSet);
            wuq_InlNodesSet = nullptr;
        }
        return nullptr;
    }
    if (!all_inside) return nullptr;
    hash_Table_r* region = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_NONE, nullptr);
    wuq_DoActionOnSubgraphFromStartNode(lpad, wuq_AddNodeToNodesSet, region, wuq_IsEdgePredInInlSet,
                                        set);
    return region;
}
