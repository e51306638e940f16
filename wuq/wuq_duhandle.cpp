// The def-use graph frame and the loops over LPasp array elements.
#include "wuq/wuq_duhandle.h"

#include "cfg/cfg_convert.h"
#include "cfg/cfg_edge.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_loop.h"
#include "cfg/cfg_loopcorrect.h"
#include "cfg/cfg_looptree.h"
#include "support/graph.h"
#include "support/graph_scc.h"
#include "support/mem_manager.h"
#include "support/state_register.h"
#include "wuq/wuq_class.h"
#include "wuq/wuq_const.h"
#include "wuq/wuq_decomp.h"
#include "wuq/wuq_lexblock.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"
#include "wuq/wuq_operctor.h"
#include "wuq/wuq_procoper.h"
#include "wuq/wuq_struct.h"

// The operation graph's client data: the owning procedure, then the def-use node pool while the
// frame exists.
static void* GraphProc(void* graph)
{
    return ((void**)graph)[0];
}

static mem_Pool_r* GetDUNodePool(void* graph)
{
    return (mem_Pool_r*)((void**)graph)[1];
}

static void SetDUNodePool(void* graph, mem_Pool_r* pool)
{
    ((void**)graph)[1] = pool;
}

void wuq_CreateDUGraph(void* proc, size_t node_size, size_t edge_size)
{
    wuq_Proc_r* p = (wuq_Proc_r*)proc;
    if (wuq_GetProcState(p, WUQ_PROC_STATE_DU_GRAPH)) return;
    wuq_CreateProcGraph(p);
    int n = (int)p->oper_pool->live;
    void* g = p->proc_graph;
    SetDUNodePool(g, graph_NewNodePool(node_size, 2, 0, 1, n));
    graph_SetGraphEdgePool(g, 1, graph_NewEdgePool(edge_size, 0, 1, n));
    state_SetStateValue(p->states, WUQ_PROC_STATE_DU_GRAPH, 1);
}

mem_Pool_r* wuq_GetDUGraphNodesPool(void* graph)
{
    return GetDUNodePool(graph);
}

mem_Pool_r* wuq_GetDUGraphEdgesPool(void* graph)
{
    return graph_GetGraphRec(graph)->edge_pools[1];
}

void wuq_DeleteDUGraph(void* graph)
{
    wuq_Proc_r* p = (wuq_Proc_r*)GraphProc(graph);
    if (!wuq_GetProcState(p, WUQ_PROC_STATE_DU_GRAPH)) return;
    mem_Pool_r* nodes = GetDUNodePool(graph);
    graph_DeleteAllEdgesInSpace(graph, 1);
    // Excluding unlinks the node, so its successor in the node list is taken first.
    for (void* x = graph_GetFirstNode(graph); x != nullptr;) {
        void* next = graph_GetNextNode(x);
        if (mem_GetEntryPool(x) == nodes) graph_ExcludeNode(x);
        x = next;
    }
    mem_DeletePool(nodes);
    SetDUNodePool(graph, nullptr);
    // Drops the now empty space together with its standard pool and clears the pool slot.
    graph_DeleteAllEdgesInStdSpace(graph, 1, 1);
    graph_SetGraphEdgePool(graph, 1, nullptr);
    state_SetStateValue(p->states, WUQ_PROC_STATE_DU_GRAPH, 0);
}

list_Unit_r* wuq_FindDUFSCC(void* graph, int marker)
{
    // The graph library searches the pair of spaces without a marker of its own; the marker
    // goes in its last argument, which selects whether one-node components are listed.
    return graph_FindSCCInSpacePair(graph, 0, 1, (unsigned)marker);
}

// ---- Loops over LPasp array elements -----------------------------------------------------------

// Fields of an LPasp descriptor and of its dimension records, by number.
enum : unsigned {
    LPASP_FIELD_BASE = 0,
    LPASP_FIELD_OFFSET = 1,
    LPASP_FIELD_DIMS = 4,
    LPASP_DIM_STRIDE = 0,
    LPASP_DIM_LOWER = 1,
    LPASP_DIM_UPPER = 2,
};

struct LPasp_r {
    void* desc;     // the descriptor object
    bool via_ptr;   // the object points to the descriptor: every access reads it afresh
    void* st;       // the descriptor's structure class
    void* dims_cls; // the array class of field 4
    void* dim_st;   // the dimension record's structure class
};

static LPasp_r LPaspOf(void* desc)
{
    LPasp_r d{};
    d.desc = desc;
    void* cls = ((wuq_Obj_r*)desc)->cls;
    d.via_ptr = wuq_GetClassName(cls) == WUQ_CLASS_PTR;
    d.st = d.via_ptr ? wuq_GetPointerClassBaseClass(cls) : cls;
    d.dims_cls = wuq_GetFieldClass(wuq_GetClassStructNthField(d.st, LPASP_FIELD_DIMS));
    d.dim_st = wuq_GetArrayClassElemClass(d.dims_cls);
    return d;
}

static void* FieldDecomp(void* st, unsigned n)
{
    return wuq_NewStrDecomp1(wuq_GetClassStructNthField(st, n));
}

// Appends operations after a cursor; the chain is closed onto the saved successor at the end.
struct Emit_r {
    void* first; // the first operation made, or null
    void* last;  // the cursor
    void* next;  // what followed the cursor when the run began
};

static Emit_r EmitAfter(void* oper)
{
    return Emit_r{nullptr, oper, ((wuq_Oper_r*)oper)->next};
}

static void* Put(Emit_r& em, void* made)
{
    if (em.first == nullptr) em.first = made;
    em.last = made;
    return made;
}

// Closes the run and gives its operations their lexical blocks.
static void EndEmit(Emit_r& em)
{
    wuq_LinkOpers(em.last, em.next);
    if (em.first != nullptr) wuq_CorrectNewOperChainLexBlock(em.first, em.last);
    em.first = nullptr;
}

static void* EmitConst(Emit_r& em, void* cls, uint64_t v)
{
    return Put(em, wuq_MakeOperConst(wuq_MakeConstIntHost(cls, v), em.last));
}

// The descriptor as a field-access base: the object, or a fresh read of the pointer to it.
static void* EmitDescBase(Emit_r& em, const LPasp_r& d, unsigned* is_obj)
{
    *is_obj = d.via_ptr ? 0u : 1u;
    if (!d.via_ptr) return d.desc;
    return Put(em, wuq_MakeOperRead(d.desc, 1, em.last));
}

static void* EmitDescField(Emit_r& em, const LPasp_r& d, unsigned n)
{
    unsigned is_obj;
    void* base = EmitDescBase(em, d, &is_obj);
    return Put(em, wuq_MakeOperReadField(base, is_obj, FieldDecomp(d.st, n), em.last));
}

// Field n of the dimension record whose number the operation index yields.
static void* EmitDimField(Emit_r& em, const LPasp_r& d, void* index, unsigned n)
{
    unsigned is_obj;
    void* base = EmitDescBase(em, d, &is_obj);
    void* dims =
        Put(em, wuq_MakeOperStrDecomp(base, is_obj, FieldDecomp(d.st, LPASP_FIELD_DIMS), em.last));
    void* elem = Put(em, wuq_MakeOperArrDecomp(dims, 0, d.dims_cls, em.last));
    wuq_AddOperArrDecompIndex(elem, nullptr, index);
    return Put(em, wuq_MakeOperReadField(elem, 0, FieldDecomp(d.dim_st, n), em.last));
}

static void* NodeEnter(void* node)
{
    return cfg_GetNodeFirstOper(node);
}

static void* SuccEdgeTo(void* node, void* target)
{
    for (void* e = cfg_GetNodeFirstSucc(node); e != nullptr; e = cfg_GetNextSucc(e))
        if (cfg_GetEdgeTarget(e) == target) return e;
    return nullptr;
}

static void AddNode(hash_Table_r* nodes, void* node)
{
    unsigned created;
    if (nodes != nullptr) hash_AddRef(nodes, node, &created);
}

void* wuq_MakeLoopForLPaspArrayElemsAccess(void* edge, void* desc, hash_Table_r* nodes,
                                           hash_Table_r* counters)
{
    LPasp_r d = LPaspOf(desc);
    void* k = wuq_GetFieldClass(wuq_GetClassStructNthField(d.st, LPASP_FIELD_OFFSET));
    uint64_t rank = wuq_GetArrayClassLength(d.dims_cls);
    if (rank < 1) return nullptr;
    void* graph = cfg_GetNodeGraph(cfg_GetEdgeSource(edge));
    void* proc = cfg_GetGraphProc(graph);
    void* e = edge;
    void* g = nullptr;
    for (uint64_t i = 0; i < rank; i++) {
        void* outer = cfg_GetNodeLoop(cfg_GetEdgeSource(e));
        void* s = cfg_InsertNewNodeOnEdge(e);
        void* counter = wuq_NewVirtObj(k, proc);
        void* bound = wuq_NewVirtObj(k, proc);
        unsigned created;
        hash_AddRef(counters, counter, &created)->val.num = (long)i;

        Emit_r em = EmitAfter(NodeEnter(s));
        void* upper = EmitDimField(em, d, EmitConst(em, k, i), LPASP_DIM_UPPER);
        void* lower = EmitDimField(em, d, EmitConst(em, k, i), LPASP_DIM_LOWER);
        void* diff = Put(em, wuq_MakeOperSub(upper, lower, em.last));
        Put(em, wuq_MakeOperWrite(bound, 1, diff, em.last));
        void* zero = EmitConst(em, k, 0);
        Put(em, wuq_MakeOperWrite(counter, 1, zero, em.last));
        EndEmit(em);

        void* t = cfg_InsertNewNodeOnEdge(cfg_GetNodeFirstSucc(s));
        em = EmitAfter(NodeEnter(t));
        void* cur = Put(em, wuq_MakeOperRead(counter, 1, em.last));
        void* lim = Put(em, wuq_MakeOperRead(bound, 1, em.last));
        void* cmp = Put(em, wuq_MakeOperLeq(cur, lim, em.last));
        EndEmit(em);

        g = cfg_InsertNewNodeOnEdge(cfg_GetNodeFirstSucc(t));
        em = EmitAfter(NodeEnter(g));
        void* old = Put(em, wuq_MakeOperRead(counter, 1, em.last));
        void* one = EmitConst(em, k, 1);
        void* inc = Put(em, wuq_MakeOperAdd(old, one, em.last));
        Put(em, wuq_MakeOperWrite(counter, 1, inc, em.last));
        EndEmit(em);

        void* after = cfg_GetEdgeTarget(cfg_GetNodeFirstSucc(g));
        cfg_Simple2If(t, after, cmp, 0, cmp, -1.0);
        for (void* x = cfg_GetNodeFirstSucc(t); x != nullptr; x = cfg_GetNextSucc(x))
            cfg_SetEdgeProb(x, 0.5);
        void* latch = cfg_GetNodeFirstSucc(g);
        cfg_ChangeEdgeSucc(latch, t);
        cfg_SetEdgeFlag(latch, CFG_EDGE_FLAG_BACK, 1);

        // Without a loop tree there is nothing to keep in step.
        if (outer != nullptr) {
            void* loop = cfg_NewLoop(graph_GetNodeGraph(outer));
            cfg_LinkLoopWithSource(loop, t);
            cfg_SetLoopOuterLoop(loop, outer);
            cfa_CorrectLoopSubTree(outer);
            cfa_MarkLoopMembers(outer);
        }
        AddNode(nodes, s);
        AddNode(nodes, t);
        AddNode(nodes, g);
        e = SuccEdgeTo(t, g);
    }
    return g;
}

void* wuq_GetLPaspArrayElem(void* desc, hash_Table_r* counters, void* oper)
{
    LPasp_r d = LPaspOf(desc);
    hash_Entry_r* first = hash_GetFirstEntry(counters);
    void* k = ((wuq_Obj_r*)first->key.ref)->cls;
    Emit_r em = EmitAfter(oper);
    void* acc = EmitDescField(em, d, LPASP_FIELD_OFFSET);
    wuq_CorrectNewOperChainLexBlock(em.first, em.last);
    em.first = nullptr;
    for (hash_Entry_r* x = first; x != nullptr; x = hash_GetNextEntry(x)) {
        void* v = Put(em, wuq_MakeOperRead(x->key.ref, 1, em.last));
        void* lower = EmitDimField(em, d, EmitConst(em, k, (uint64_t)x->val.num), LPASP_DIM_LOWER);
        void* w = Put(em, wuq_MakeOperAdd(v, lower, em.last));
        void* stride =
            EmitDimField(em, d, EmitConst(em, k, (uint64_t)x->val.num), LPASP_DIM_STRIDE);
        void* m = Put(em, wuq_MakeOperMul(w, stride, em.last));
        acc = Put(em, wuq_MakeOperAdd(acc, m, em.last));
        wuq_CorrectNewOperChainLexBlock(em.first, em.last);
        em.first = nullptr;
    }
    void* base = EmitDescField(em, d, LPASP_FIELD_BASE);
    void* addr = Put(em, wuq_MakeOperAdd(base, acc, em.last));
    EndEmit(em);
    return addr;
}
