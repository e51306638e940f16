// Operations of a procedure: their pools, START and the exit block, the operation graph with its
// data-flow edges, and the copying of single operations.
#include "wuq/wuq_procoper.h"

#include <cstring>

#include "support/graph.h"
#include "support/graph_utils.h"
#include "support/state_register.h"
#include "wuq/wuq_landpad.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_procflags.h"

bool wuq_IsProcOperGraph(void* proc)
{
    return wuq_GetProcState(proc, WUQ_PROC_STATE_OPER_GRAPH) != 0;
}

bool wuq_IsProcOperDFEdges(void* proc)
{
    return wuq_GetProcState(proc, WUQ_PROC_STATE_OPER_EDGES) != 0;
}

static mem_Pool_r* NewOwnedPool(size_t unit_size, unsigned attrs, void* owner)
{
    mem_InitPool_t init = {};
    init.fixed = 1;
    init.size = unit_size;
    init.per_block = 32;
    init.attr_count = attrs;
    init.owner = owner;
    return mem_NewPoolS(&init);
}

void* wuq_InitProcOper(void* proc)
{
    wuq_Proc_r* p = wuq_AsProc(proc);
    p->next_local_oper_num = 0;
    p->arg_list_pool = NewOwnedPool(sizeof(wuq_ArgEntry_r), 0, p);
    // The attribute slot carries the graph-node header while the procedure keeps a graph.
    p->oper_pool = NewOwnedPool(sizeof(wuq_Oper_r), 1, p);
    wuq_Oper_r* start = wuq_InitOper(p->oper_pool);
    start->name = WUQ_OPER_START;
    p->start_oper = wuq_CallMakeOperHook(start);
    wuq_Oper_r* enter = wuq_InitOper(p->oper_pool);
    enter->name = WUQ_OPER_ENTER;
    p->exit_enter = wuq_CallMakeOperHook(enter);
    wuq_Oper_r* stop = wuq_InitOper(p->oper_pool);
    stop->name = WUQ_OPER_STOP;
    stop->src_pos = enter->src_pos;
    wuq_LinkOpers(enter, stop);
    p->stop_oper = wuq_CallMakeOperHook(stop);
    for (wuq_ProcTempAttr_r& slot : p->temp_attr)
        slot.flags &= ~1u;
    wuq_SetProcIRLevel(p, 0);
    return start;
}

void wuq_CloseProcOper(void* proc)
{
    wuq_Proc_r* p = wuq_AsProc(proc);
    if (p->start_oper == nullptr) return;
    for (wuq_ProcTempAttr_r& slot : p->temp_attr) {
        if ((slot.flags & 1u) == 0) continue;
        mem_DeletePool(slot.pool);
        slot.pool = nullptr;
        slot.flags &= ~1u;
    }
    // The graph uses the operation pool as its node pool and deletes it with itself.
    if (wuq_IsProcOperGraph(p) && p->proc_graph != nullptr)
        graph_DeleteGraph(p->proc_graph);
    else if (p->oper_pool != nullptr)
        mem_DeletePool(p->oper_pool);
    if (p->arg_list_pool != nullptr) mem_DeletePool(p->arg_list_pool);
    p->start_oper = nullptr;
    p->stop_oper = nullptr;
    p->exit_enter = nullptr;
    p->oper_pool = nullptr;
    p->arg_list_pool = nullptr;
    p->proc_graph = nullptr;
    state_SetStateValue(p->states, WUQ_PROC_STATE_OPER_GRAPH, 0);
    state_SetStateValue(p->states, WUQ_PROC_STATE_OPER_EDGES, 0);
}

// ---- Data-flow edges ---------------------------------------------------------------------------

wuq_DFEdgeData_r* wuq_GetDFEdgeData(void* edge)
{
    return (wuq_DFEdgeData_r*)edge;
}

static bool IsArg1Oper(const wuq_Oper_r* o)
{
    return o->arg1 != nullptr && !wuq_IsOperArg1Obj(o);
}

static void* MakeEdge(void* from, void* to, void* after, int32_t kind, int32_t num,
                      wuq_ArgEntry_r* entry)
{
    void* e = graph_MakeOrderedEdgeInSpace(nullptr, from, to, 0, nullptr, GRAPH_LIST_FORWARD, after,
                                           GRAPH_LIST_FORWARD);
    wuq_DFEdgeData_r* d = wuq_GetDFEdgeData(e);
    d->kind = kind;
    d->arg_num = num;
    d->entry = entry;
    return e;
}

void wuq_MakeOperDFEdges(void* oper)
{
    wuq_Oper_r* o = (wuq_Oper_r*)oper;
    int fixed = wuq_GetOperNameFixedArgs(wuq_GetOperName(o));
    void* last = nullptr;
    if (fixed == 2) {
        if (o->arg2 != nullptr) MakeEdge(o->arg2, o, nullptr, WUQ_DF_EDGE_FIXED, 2, nullptr);
        if (IsArg1Oper(o)) MakeEdge(o->arg1, o, nullptr, WUQ_DF_EDGE_FIXED, 1, nullptr);
        return;
    }
    if (fixed == 1 && IsArg1Oper(o))
        last = MakeEdge(o->arg1, o, nullptr, WUQ_DF_EDGE_FIXED, 1, nullptr);
    if (!wuq_IsOperNameHasArgList(wuq_GetOperName(o))) return;
    for (wuq_ArgEntry_r* e = (wuq_ArgEntry_r*)o->arg2; e != nullptr; e = e->next) {
        last = MakeEdge(e->arg, o, last, WUQ_DF_EDGE_LIST, 0, e);
        e->df_edge = last;
    }
}

void wuq_CreateProcGraph(void* proc)
{
    wuq_Proc_r* p = wuq_AsProc(proc);
    mem_Search_t s;
    if (!wuq_IsProcOperGraph(p)) {
        void* g = graph_NewGraph(nullptr, 2, 1, 0, 0, sizeof(wuq_DFEdgeData_r), 0, 0, 0);
        *(void**)g = p;
        p->proc_graph = g;
        graph_AllocGraphAttrs(p->oper_pool, 2);
        graph_SetGraphNodePool(g, p->oper_pool);
        for (void* x = mem_FirstEntry(p->oper_pool, &s); x != nullptr; x = mem_NextEntry(&s))
            graph_IncludeNode(g, x);
        state_SetStateValue(p->states, WUQ_PROC_STATE_OPER_GRAPH, 1);
    }
    if (!wuq_IsProcOperDFEdges(p)) {
        for (void* x = mem_FirstEntry(p->oper_pool, &s); x != nullptr; x = mem_NextEntry(&s))
            wuq_MakeOperDFEdges(x);
        state_SetStateValue(p->states, WUQ_PROC_STATE_OPER_EDGES, 1);
    }
}

void wuq_DeleteProcGraph(void* proc)
{
    wuq_Proc_r* p = wuq_AsProc(proc);
    if (!wuq_IsProcOperGraph(p)) return;
    mem_Search_t s;
    bool edges = wuq_IsProcOperDFEdges(p);
    for (void* x = mem_FirstEntry(p->oper_pool, &s); x != nullptr; x = mem_NextEntry(&s)) {
        wuq_Oper_r* o = (wuq_Oper_r*)x;
        if (edges && wuq_IsOperNameHasArgList(wuq_GetOperName(o)))
            for (wuq_ArgEntry_r* e = (wuq_ArgEntry_r*)o->arg2; e != nullptr; e = e->next)
                e->df_edge = nullptr;
        graph_ExcludeNode(x);
    }
    state_SetStateValue(p->states, WUQ_PROC_STATE_OPER_EDGES, 0);
    void* g = p->proc_graph;
    p->proc_graph = nullptr;
    state_SetStateValue(p->states, WUQ_PROC_STATE_OPER_GRAPH, 0);
    graph_SetGraphNodePool(g, nullptr);
    graph_DeleteGraphAttrs(p->oper_pool);
    graph_DeleteGraph(g);
}

// Stores arg in the slot the edge stands for.
static void StoreInEdgeSlot(void* edge, void* arg)
{
    wuq_DFEdgeData_r* d = wuq_GetDFEdgeData(edge);
    if (d->kind == WUQ_DF_EDGE_LIST) {
        d->entry->arg = (wuq_Oper_r*)arg;
        return;
    }
    wuq_Oper_r* user = (wuq_Oper_r*)graph_GetEdgeNode(edge, GRAPH_DIR_SUCC);
    if (d->arg_num == 1)
        user->arg1 = arg;
    else
        user->arg2 = arg;
}

void* wuq_MoveOperDFSuccs(void* old_oper, void* new_oper)
{
    int k = 0;
    for (void* e = graph_GetFirstSucc(old_oper); e != nullptr; e = graph_GetNextSucc(e)) {
        if (graph_GetEdgeSpace(e) != 0) continue;
        StoreInEdgeSlot(e, new_oper);
        k++;
    }
    wuq_AddOperUses(new_oper, k);
    wuq_AddOperUses(old_oper, -k);
    graph_MoveEdgesByPattern(old_oper, new_oper, 1u, GRAPH_DIR_SUCC);
    return old_oper;
}

void* wuq_ChangeOperDFPred(void* edge, void* new_arg)
{
    StoreInEdgeSlot(edge, new_arg);
    wuq_DecOperUse(graph_GetEdgeNode(edge, GRAPH_DIR_PRED));
    wuq_IncOperUse(new_arg);
    graph_ChangeEdgeNode(edge, GRAPH_DIR_PRED, new_arg);
    return edge;
}

// ---- Copies ------------------------------------------------------------------------------------

static wuq_ArgEntry_r* wuq_CopyOperArgList(wuq_ArgEntry_r* list, mem_Pool_r* pool)
{
    wuq_ArgEntry_r* head = nullptr;
    wuq_ArgEntry_r** tail = &head;
    for (wuq_ArgEntry_r* e = list; e != nullptr; e = e->next) {
        wuq_ArgEntry_r* c = (wuq_ArgEntry_r*)mem_NewEntry(pool);
        *c = *e;
        c->next = nullptr;
        c->df_edge = nullptr;
        if (c->arg != nullptr) wuq_IncOperUse(c->arg);
        *tail = c;
        tail = &c->next;
    }
    return head;
}

// As wuq_CopyOperArgList, tying each copied entry to the matching copied edge, from `edge` on.
static wuq_ArgEntry_r* wuq_CopyOperArgListDF(wuq_ArgEntry_r* list, mem_Pool_r* pool, void* edge)
{
    wuq_ArgEntry_r* head = nullptr;
    wuq_ArgEntry_r** tail = &head;
    for (wuq_ArgEntry_r* e = list; e != nullptr; e = e->next) {
        wuq_ArgEntry_r* c = (wuq_ArgEntry_r*)mem_NewEntry(pool);
        *c = *e;
        c->next = nullptr;
        c->df_edge = edge;
        if (edge != nullptr) {
            wuq_GetDFEdgeData(edge)->entry = c;
            edge = graph_GetNextPred(edge);
        }
        if (c->arg != nullptr) wuq_IncOperUse(c->arg);
        *tail = c;
        tail = &c->next;
    }
    return head;
}

wuq_LabelEntry_r* wuq_CopyOperLabelList(wuq_LabelEntry_r* list, mem_Pool_r* pool)
{
    wuq_LabelEntry_r* head = nullptr;
    wuq_LabelEntry_r** tail = &head;
    for (wuq_LabelEntry_r* e = list; e != nullptr; e = e->next) {
        wuq_LabelEntry_r* c = (wuq_LabelEntry_r*)mem_NewEntry(pool);
        *c = *e;
        c->next = nullptr;
        *tail = c;
        tail = &c->next;
    }
    return head;
}

// A node or pool copy of the record with use count 0; with_preds copies incoming data-flow edges.
static wuq_Oper_r* CopyRecord(wuq_Oper_r* o, bool with_preds)
{
    wuq_Proc_r* p = (wuq_Proc_r*)wuq_GetOperProc(o);
    wuq_Oper_r* c;
    if (wuq_IsProcOperGraph(p)) {
        c = (wuq_Oper_r*)(with_preds && wuq_IsProcOperDFEdges(p)
                              ? graph_CopyNodeWithPredsInSpace(o, 0)
                              : graph_MakeNodeCopy(o));
    } else {
        c = (wuq_Oper_r*)mem_NewEntry(p->oper_pool);
        *c = *o;
    }
    c->use_count = 0;
    return c;
}

static void* FinishCopy(wuq_Oper_r* c)
{
    c->prev = nullptr;
    c->next = nullptr;
    wuq_SetOperNewIdentNum(c);
    return wuq_CallMakeOperHook(c);
}

void* wuq_CopyOper(void* oper)
{
    wuq_Oper_r* o = (wuq_Oper_r*)oper;
    wuq_Proc_r* p = (wuq_Proc_r*)wuq_GetOperProc(o);
    wuq_Oper_r* c = CopyRecord(o, true);
    if (wuq_IsOperNameHasArgList(wuq_GetOperName(o)) && o->arg2 != nullptr) {
        void* edge = nullptr;
        if (wuq_IsProcOperGraph(p)) {
            edge = graph_GetFirstEdgeByPattern(c, GRAPH_DIR_PRED, 1u);
            if (edge != nullptr && wuq_GetDFEdgeData(edge)->kind == WUQ_DF_EDGE_FIXED)
                edge = graph_GetNextPred(edge);
        }
        c->arg2 = edge != nullptr
                      ? wuq_CopyOperArgListDF((wuq_ArgEntry_r*)o->arg2, p->arg_list_pool, edge)
                      : wuq_CopyOperArgList((wuq_ArgEntry_r*)o->arg2, p->arg_list_pool);
    }
    if ((o->name == WUQ_OPER_BRANCH || o->name == WUQ_OPER_SWITCH) && o->arg2 != nullptr)
        c->arg2 = wuq_CopyOperLabelList((wuq_LabelEntry_r*)o->arg2, p->arg_list_pool);
    if (wuq_GetOperNameFixedArgs(wuq_GetOperName(o)) >= 1 && IsArg1Oper(o)) wuq_IncOperUse(c->arg1);
    if (wuq_GetOperNameFixedArgs(wuq_GetOperName(o)) == 2 && c->arg2 != nullptr)
        wuq_IncOperUse(c->arg2);
    return FinishCopy(c);
}

void* wuq_CopyOper0(void* oper)
{
    wuq_Oper_r* o = (wuq_Oper_r*)oper;
    wuq_Oper_r* c = CopyRecord(o, false);
    if (o->name == WUQ_OPER_ENTER && wuq_GetOperLabelAttr(o) == WUQ_LABEL_LANDING_PAD) {
        c->arg1 = nullptr;
        wuq_InheritOperLabelLandingPad(c, o);
    }
    return FinishCopy(c);
}
