// Read-only questions to a procedure's def-use graph.  Walks mark nodes with a graph marker of
// their own and give it back before they return; deep webs are walked with explicit stacks.
#define VYQ_FRIMO32_PER_BUILD // operation names are this build's
#include "dataflow/dfa_dugutils.h"

#include <cstdlib>

#include "cfg/cfg_graph.h"
#include "cfg/cfg_loopnest.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7n_opername.h"
#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7n_operiter.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/irv7nopt_utils.h"
#include "irv7n/metair_level.h"
#include "irv7n/metair_predicates.h"
#include "support/state_register.h"
#include "target/mdes_reg.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_oper.h"

// ---- Operation kinds ---------------------------------------------------------------------------

static bool IsV7nCall(unsigned n)
{
    return irv7n_IsOperNameIn(n, IRV7N_OP_CALL, IRV7N_OP_IINVOKEDq);
}
static bool IsV7nReturn(unsigned n)
{
    return irv7n_IsOperNameIn(n, IRV7N_OP_RETURN, IRV7N_OP_LEAF_RETURN);
}
static bool IsV7nPhi(unsigned n)
{
    return irv7n_IsOperNameIn(n, IRV7N_OP_IPHIs, IRV7N_OP_IPHIqp);
}

static int OperIdentNum(const void* oper)
{
    if (metair_IsLevelIrv7n()) return ((const irv7n_Oper_r*)oper)->identNum;
    return wuq_AsOper(oper)->ident_num;
}

bool dfa_IsDUGOper(const dfa_DUGraph_r* dug, const void* node)
{
    if (!dfa_IsOperNode(dug, node)) return false;
    return !metair_IsLevelIrv7n() || !IsV7nPhi(irv7n_GetOperName(node));
}

// ---- DUF edges ---------------------------------------------------------------------------------

void* dfa_GetFirstDUFEdge(const void* node, graph_Dir_t dir)
{
    void* e = graph_GetNodeFirstEdgeInSpace(node, dir, dfa_GetDFSpace());
    return e != nullptr ? e : graph_GetNodeFirstEdgeInSpace(node, dir, dfa_GetDUSpace());
}

void* dfa_GetNextDUFEdge(const void* edge, graph_Dir_t dir)
{
    void* e = graph_GetEdgeNextInSpace(edge, dir);
    if (e != nullptr || graph_GetEdgeSpace(edge) != dfa_GetDFSpace()) return e;
    return graph_GetNodeFirstEdgeInSpace(graph_GetEdgeNode(edge, dir ^ 1), dir, dfa_GetDUSpace());
}

static bool IsDUEdge(const void* edge)
{
    return graph_GetEdgeSpace(edge) == dfa_GetDUSpace();
}

void* dfa_GetDUFEdgeObj(void* edge)
{
    if (IsDUEdge(edge)) return dfa_GetDUEdgeRec(edge)->obj;
    if (!metair_IsLevelIrv7n()) return nullptr;
    return irv7nopt_GetOperandObj((irv7n_Operand_r*)edge);
}

bool dfa_IsArgDFEdge(const void* oper, const void* arg)
{
    if (arg == nullptr) return false;
    if (metair_IsLevelIrv7n()) return (((const irv7n_Operand_r*)arg)->descr >> 31) != 0;
    // At wuq an argument given as an edge is a unit of the operation graph's argument edges.
    return mem_GetEntryPool(arg) == graph_GetGraphRec(graph_GetNodeGraph(oper))->edge_pools[0];
}

static void* ArgObj(const void* oper, void* arg)
{
    if (!metair_IsLevelIrv7n() || dfa_IsArgDFEdge(oper, arg)) return nullptr;
    return irv7nopt_GetOperandObj((irv7n_Operand_r*)arg);
}

// ---- Walk helpers ------------------------------------------------------------------------------

// A stack of fifty entries in place, then a heap array that doubles as it fills; small webs
// allocate nothing.
template <typename T>
struct Stack_r {
    T local[50];
    T* items = local;
    unsigned count = 0;
    unsigned capacity = 50;
    Stack_r() = default;
    Stack_r(const Stack_r&) = delete;
    Stack_r& operator=(const Stack_r&) = delete;
    ~Stack_r()
    {
        if (items != local) std::free(items);
    }
    void Push(T x)
    {
        if (count == capacity) {
            T* grown = (T*)mem_Malloc(sizeof(T) * capacity * 2);
            for (unsigned i = 0; i < count; i++)
                grown[i] = items[i];
            if (items != local) std::free(items);
            items = grown;
            capacity *= 2;
        }
        items[count++] = x;
    }
    T Pop() { return items[--count]; }
    T& Top() { return items[count - 1]; }
    bool Empty() const { return count == 0; }
};

static void AppendPair(list_Unit_r* list, void* ref, void* ref2)
{
    list_Unit_r* u = list_InsRefDir(list, 0, ref);
    list_SetRef2(u, ref2);
}

static void PushFrontPair(list_Unit_r* list, void* ref, void* ref2)
{
    list_Unit_r* u = list_InsRefDir(list, 1, ref);
    list_SetRef2(u, ref2);
}

// A new first unit of a chain.
static list_Unit_r* ChainPair(list_Unit_r* first, void* ref, void* ref2)
{
    list_Unit_r* u = list_InsRefDir(first, 1, ref);
    list_SetRef2(u, ref2);
    return u;
}

static list_Unit_r* ChainInt(list_Unit_r* first, void* ref, int num)
{
    list_Unit_r* u = list_InsRefDir(first, 1, ref);
    list_SetInt2(u, num);
    return u;
}

// ---- Uses and definitions ----------------------------------------------------------------------

// inNode: list only operations of that control-flow node, without edges.
static list_Unit_r* UsesWalk(dfa_DUGraph_r* dug, void* node, void* inNode, bool filtered)
{
    list_Unit_r* list = list_New(nullptr);
    unsigned m = graph_NewMarker(dug->graph);
    auto take = [&](void* oper, void* edge) {
        if (!filtered) AppendPair(list, oper, edge);
        else if (dfa_GetOperCFGNode(oper) == inNode) list_InsRefDir(list, 0, oper);
    };
    for (void* e = graph_GetNodeFirstEdgeInSpace(node, GRAPH_DIR_SUCC, dfa_GetDUSpace());
         e != nullptr; e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC)) {
        void* u = graph_GetEdgeNode(e, GRAPH_DIR_SUCC);
        if (graph_IsNodeMarked(u, m)) continue;
        graph_MarkNode(u, m);
        if (dfa_IsDUGOper(dug, u)) {
            take(u, e);
            continue;
        }
        Stack_r<void*> stack;
        stack.Push(e);
        while (!stack.Empty()) {
            void* f = stack.Pop();
            void* v = graph_GetEdgeNode(f, GRAPH_DIR_SUCC);
            if (dfa_IsDUGOper(dug, v)) {
                take(v, f);
                continue;
            }
            for (void* g = dfa_GetFirstDUFEdge(v, GRAPH_DIR_SUCC); g != nullptr;
                 g = dfa_GetNextDUFEdge(g, GRAPH_DIR_SUCC)) {
                void* w = graph_GetEdgeNode(g, GRAPH_DIR_SUCC);
                if (graph_IsNodeMarked(w, m)) continue;
                graph_MarkNode(w, m);
                stack.Push(g);
            }
        }
    }
    graph_FreeMarker(dug->graph, m);
    return list;
}

list_Unit_r* dfa_GetDUGUsesList(dfa_DUGraph_r* dug, void* node)
{
    return UsesWalk(dug, node, nullptr, false);
}

list_Unit_r* dfa_GetDUGUsesListInNode(dfa_DUGraph_r* dug, void* node, void* cfgNode)
{
    return UsesWalk(dug, node, cfgNode, true);
}

// stop: a node marked before the walk, so that nothing at or behind it is seen.
static list_Unit_r* DefinesWalk(dfa_DUGraph_r* dug, void* node, int* undef, void* stop)
{
    list_Unit_r* list = list_New(nullptr);
    if (node == dug->entryNode) {
        if (undef != nullptr) *undef = 1;
        return list;
    }
    if (undef != nullptr) *undef = 0;
    unsigned m = graph_NewMarker(dug->graph);
    if (stop != nullptr) graph_MarkNode(stop, m);
    for (void* e = graph_GetNodeFirstEdgeInSpace(node, GRAPH_DIR_PRED, dfa_GetDUSpace());
         e != nullptr; e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED)) {
        void* s = graph_GetEdgeNode(e, GRAPH_DIR_PRED);
        if (graph_IsNodeMarked(s, m)) continue;
        graph_MarkNode(s, m);
        if (dfa_IsDUGOper(dug, s)) {
            AppendPair(list, s, e);
            continue;
        }
        if (undef != nullptr && s == dug->entryNode) {
            *undef = 1;
            continue;
        }
        Stack_r<void*> stack;
        stack.Push(e);
        while (!stack.Empty()) {
            void* f = stack.Pop();
            void* t = graph_GetEdgeNode(f, GRAPH_DIR_PRED);
            if (dfa_IsDUGOper(dug, t)) {
                AppendPair(list, t, f);
                continue;
            }
            if (t == dug->entryNode) {
                if (undef != nullptr) *undef = 1;
                continue;
            }
            for (void* g = dfa_GetFirstDUFEdge(t, GRAPH_DIR_PRED); g != nullptr;
                 g = dfa_GetNextDUFEdge(g, GRAPH_DIR_PRED)) {
                void* x = graph_GetEdgeNode(g, GRAPH_DIR_PRED);
                if (graph_IsNodeMarked(x, m)) continue;
                graph_MarkNode(x, m);
                stack.Push(g);
            }
        }
    }
    graph_FreeMarker(dug->graph, m);
    return list;
}

list_Unit_r* dfa_GetDUGDefinesList(dfa_DUGraph_r* dug, void* node, int* undef)
{
    return DefinesWalk(dug, node, undef, nullptr);
}

list_Unit_r* dfa_GetDUGDefinesListStop(dfa_DUGraph_r* dug, void* node, void* stop)
{
    return DefinesWalk(dug, node, nullptr, stop);
}


// ---- Walks over phi-like nodes in recursion order ----------------------------------------------

struct Frame_r {
    void* node;
    void* edge; // the edge looked at next
};

static bool SkipBackInput(const void* edge, bool includeBack)
{
    return !includeBack && IsDUEdge(edge) && dfa_IsDUEdgeBack((void*)edge);
}

// Every operation met along DUF edges in direction dir is inserted at the front of the list with
// the edge that reached it; phi-like nodes are marked and walked through. The start node looks
// only at its def-use edges when startDUOnly is set.
static void OperWalk(dfa_DUGraph_r* dug, void* start, graph_Dir_t dir, bool startDUOnly,
                     bool includeBack, list_Unit_r* list)
{
    unsigned m = graph_NewMarker(dug->graph);
    Stack_r<Frame_r> stack;
    void* first = startDUOnly ? graph_GetNodeFirstEdgeInSpace(start, dir, dfa_GetDUSpace())
                              : dfa_GetFirstDUFEdge(start, dir);
    stack.Push(Frame_r{start, first});
    while (!stack.Empty()) {
        Frame_r& top = stack.Top();
        void* e = top.edge;
        if (e == nullptr) {
            stack.Pop();
            continue;
        }
        bool atStart = stack.count == 1 && startDUOnly;
        top.edge = atStart ? graph_GetEdgeNextInSpace(e, dir) : dfa_GetNextDUFEdge(e, dir);
        if (SkipBackInput(e, includeBack)) continue;
        void* x = graph_GetEdgeNode(e, dir);
        if (dfa_IsDUGOper(dug, x)) {
            PushFrontPair(list, x, e);
        } else if (!graph_IsNodeMarked(x, m)) {
            graph_MarkNode(x, m);
            stack.Push(Frame_r{x, dfa_GetFirstDUFEdge(x, dir)});
        }
    }
    graph_FreeMarker(dug->graph, m);
}

list_Unit_r* dfa_GetNodeDUFOperSuccsList(void* node, dfa_DUGraph_r* dug)
{
    list_Unit_r* list = list_New(nullptr);
    OperWalk(dug, node, GRAPH_DIR_SUCC, false, true, list);
    return list;
}

list_Unit_r* dfa_GetOperDUFOperSuccsList(void* oper)
{
    void* proc = metair_IsLevelIrv7n() ? irv7n_GetIRRec(graph_GetNodeGraph(oper))->proc
                                       : ((void**)graph_GetNodeGraph(oper))[0];
    return dfa_GetNodeDUFOperSuccsList(oper, dfa_GetProcDUGraph(proc));
}

list_Unit_r* dfa_GetNodeDUOperPredsList(void* node, dfa_DUGraph_r* dug, unsigned includeBack)
{
    list_Unit_r* list = list_New(nullptr);
    OperWalk(dug, node, GRAPH_DIR_PRED, true, includeBack != 0, list);
    // Only the operations are wanted here; the edges stay out of the units.
    for (list_Unit_r* u = list_First(list); u != nullptr; u = u->next)
        list_SetRef2(u, nullptr);
    return list;
}

list_Unit_r* dfa_GetDUNodeSortedPredsList(void* phi)
{
    void* cfgNode = dfa_GetDUNodeRec(phi)->cfgNode;
    if (cfgNode == nullptr) return nullptr;
    list_Unit_r* chain = nullptr;
    for (void* k = cfg_GetNodeFirstPred(cfgNode); k != nullptr; k = cfg_GetNextPred(k))
        for (void* e = graph_GetNodeFirstEdgeInSpace(phi, GRAPH_DIR_PRED, dfa_GetDUSpace());
             e != nullptr; e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED))
            if (dfa_GetDUEdgeRec(e)->cfgEdge == k) {
                chain = ChainPair(chain, graph_GetEdgeNode(e, GRAPH_DIR_PRED), e);
                break;
            }
    return chain;
}

static list_CmpRes_t CmpOpersByIdentNum(list_Unit_r* a, list_Unit_r* b)
{
    int x = OperIdentNum(list_GetRef(a));
    int y = OperIdentNum(list_GetRef(b));
    return x > y ? 1 : (x < y ? -1 : 0);
}

static list_Unit_r* DFNeighbours(void* oper, graph_Dir_t dir)
{
    list_Unit_r* chain = nullptr;
    for (void* e = graph_GetNodeFirstEdgeInSpace(oper, dir, dfa_GetDFSpace()); e != nullptr;
         e = graph_GetEdgeNextInSpace(e, dir))
        chain = list_InsRefDir(chain, 1, graph_GetEdgeNode(e, dir));
    if (chain == nullptr) return nullptr;
    return list_SortInternal(chain, 0, CmpOpersByIdentNum, "dfa_CmpOpersByIdentNum");
}

list_Unit_r* dfa_GetOperDFPredsList(void* oper)
{
    return DFNeighbours(oper, GRAPH_DIR_PRED);
}

list_Unit_r* dfa_GetOperDFSuccsList(void* oper)
{
    return DFNeighbours(oper, GRAPH_DIR_SUCC);
}

list_Unit_r* dfa_MakeDUFSuccsList(void* node, unsigned edges)
{
    list_Unit_r* chain = nullptr;
    for (void* e = dfa_GetFirstDUFEdge(node, GRAPH_DIR_SUCC); e != nullptr;
         e = dfa_GetNextDUFEdge(e, GRAPH_DIR_SUCC))
        chain = list_InsRefDir(chain, 1, edges ? e : graph_GetEdgeNode(e, GRAPH_DIR_SUCC));
    return chain;
}

// ---- Steered walk along one object -------------------------------------------------------------

struct PassFrame_r {
    void* node;
    void* edge;
    int dir;   // how the node was reached
    int stage; // 0 entered, 1 its inputs, 2 ask for outputs, 3 its outputs
};

int dfa_PassDUGForObj(void* start, void* obj, void* ctx, dfa_DUGraph_r* dug,
                      unsigned followBack, dfa_PassFunc_t stop, dfa_PassFunc_t pred,
                      dfa_PassFunc_t succ)
{
    unsigned m = graph_NewMarker(dug->graph);
    int result = 0;
    Stack_r<PassFrame_r> stack;
    stack.Push(PassFrame_r{start, nullptr, 0, 0});
    while (!stack.Empty() && result == 0) {
        PassFrame_r& f = stack.Top();
        void* x = f.node;
        if (f.stage == 0) {
            if (graph_IsNodeMarked(x, m)) {
                stack.Pop();
                continue;
            }
            graph_MarkNode(x, m);
            if (stop(ctx, x, dug, f.dir)) {
                result = 1;
                break;
            }
            f.stage = pred(ctx, x, dug, f.dir) ? 1 : 2;
            f.edge = f.stage == 1 ? dfa_GetFirstDUFEdge(x, GRAPH_DIR_PRED) : nullptr;
            continue;
        }
        if (f.stage == 2) {
            f.stage = succ(ctx, x, dug, f.dir) ? 3 : 4;
            f.edge = f.stage == 3 ? dfa_GetFirstDUFEdge(x, GRAPH_DIR_SUCC) : nullptr;
            if (f.stage == 4) stack.Pop();
            continue;
        }
        graph_Dir_t dir = f.stage == 1 ? GRAPH_DIR_PRED : GRAPH_DIR_SUCC;
        void* e = f.edge;
        if (e == nullptr) {
            if (f.stage == 1) f.stage = 2;
            else stack.Pop();
            continue;
        }
        f.edge = dfa_GetNextDUFEdge(e, dir);
        if (dfa_GetDUFEdgeObj(e) != obj) continue;
        if (dir == GRAPH_DIR_PRED && SkipBackInput(e, followBack != 0)) continue;
        if (dir == GRAPH_DIR_SUCC && !followBack && IsDUEdge(e) && dfa_IsDUEdgeBack(e)) continue;
        stack.Push(PassFrame_r{graph_GetEdgeNode(e, dir), nullptr, dir == GRAPH_DIR_PRED ? 1 : 0, 0});
    }
    graph_FreeMarker(dug->graph, m);
    return result;
}

int dfa_IsDUNodeUndefPred(void* node, dfa_DUGraph_r* dug)
{
    unsigned m = graph_NewMarker(dug->graph);
    int space = dfa_GetDUSpace();
    int answer = 0;
    Stack_r<void*> stack;
    stack.Push(node);
    while (!stack.Empty() && answer == 0) {
        void* y = stack.Pop();
        for (void* e = graph_GetNodeFirstEdgeInSpace(y, GRAPH_DIR_PRED, space); e != nullptr;
             e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED)) {
            void* x = graph_GetEdgeNode(e, GRAPH_DIR_PRED);
            if (graph_IsNodeMarked(x, m)) continue;
            graph_MarkNode(x, m);
            if (dfa_IsDUGOper(dug, x)) continue;
            if (x == dug->entryNode) {
                answer = 1;
                break;
            }
            stack.Push(x);
        }
    }
    graph_FreeMarker(dug->graph, m);
    return answer;
}

static void AppendInt(list_Unit_r* list, void* ref, int num)
{
    list_Unit_r* u = list_InsRefDir(list, 0, ref);
    list_SetInt2(u, num);
}

void dfa_AddOperDUFLocComponentToList(dfa_DUGraph_r* dug, void* node, list_Unit_r* list,
                                      unsigned marker, dfa_NodeFilter_t filter,
                                      unsigned addPhis, unsigned addDFUses, int* whole)
{
    int space = dfa_GetDUSpace();
    Stack_r<void*> stack;
    stack.Push(node);
    while (!stack.Empty()) {
        void* x = stack.Pop();
        if (filter != nullptr && !filter(x)) {
            if (whole != nullptr) *whole = 0;
            continue;
        }
        if (x == dug->entryNode || graph_IsNodeMarked(x, marker)) continue;
        bool oper = dfa_IsOperNode(dug, x);
        if (addPhis || oper) AppendInt(list, x, 1);
        graph_MarkNode(x, marker);
        if (!oper) {
            for (void* e = graph_GetNodeFirstEdgeInSpace(x, GRAPH_DIR_PRED, space); e != nullptr;
                 e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED))
                stack.Push(graph_GetEdgeNode(e, GRAPH_DIR_PRED));
        } else if (addDFUses) {
            for (void* e = graph_GetNodeFirstEdgeInSpace(x, GRAPH_DIR_SUCC, dfa_GetDFSpace());
                 e != nullptr; e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC))
                AppendInt(list, graph_GetEdgeNode(e, GRAPH_DIR_SUCC), 0);
        }
        for (void* e = graph_GetNodeFirstEdgeInSpace(x, GRAPH_DIR_SUCC, space); e != nullptr;
             e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC)) {
            void* y = graph_GetEdgeNode(e, GRAPH_DIR_SUCC);
            if (filter != nullptr && !filter(y)) {
                if (whole != nullptr) *whole = 0;
                continue;
            }
            if (dfa_IsOperNode(dug, y)) AppendInt(list, y, 0);
            else stack.Push(y);
        }
    }
}

// The load-lock and load-check merge it would look for is never reported; walking the definers
// first would change nothing.
int dfa_IsPhiMergeLDlockAndLDCheck(void*, dfa_DUGraph_r*)
{
    return 0;
}

// ---- Lookups -----------------------------------------------------------------------------------

void* dfa_FindDUEdgeByObj(void* node, void* obj)
{
    if (obj == nullptr) return nullptr;
    for (void* e = graph_GetNodeFirstEdgeInSpace(node, GRAPH_DIR_PRED, dfa_GetDUSpace());
         e != nullptr; e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED))
        if (dfa_GetDUEdgeRec(e)->obj == obj) return e;
    return nullptr;
}

void* dfa_FindDUPredByObjIfExists(void* node, void* obj)
{
    void* e = dfa_FindDUEdgeByObj(node, obj);
    return e == nullptr ? nullptr : graph_GetEdgeNode(e, GRAPH_DIR_PRED);
}

void* dfa_FindDUFEdgeByArg(void* oper, void* arg)
{
    if (dfa_IsArgDFEdge(oper, arg)) return arg;
    if (!metair_IsLevelIrv7n() || arg == nullptr) return nullptr;
    return dfa_FindDUEdgeByObj(oper, ArgObj(oper, arg));
}

void* dfa_FindArgByDUEdge(void* oper, void* edge)
{
    if (!metair_IsLevelIrv7n()) return nullptr;
    void* obj = dfa_GetDUEdgeRec(edge)->obj;
    irv7n_Search_t s;
    for (irv7n_Operand_r* a = irv7n_GetOperFirstArgList((irv7n_Oper_r*)oper, &s); a != nullptr;
         a = irv7n_GetOperNextArgList(&s))
        if (!dfa_IsArgDFEdge(oper, a) && irv7nopt_GetOperandObj(a) == obj) return a;
    return nullptr;
}

// Whether the DUF edge feeds the operand of the operation.
static bool IsArgFedBy(void* oper, irv7n_Operand_r* a, void* edge)
{
    if ((void*)a == edge) return true;
    if (dfa_IsArgDFEdge(oper, a)) return false;
    void* obj = irv7nopt_GetOperandObj(a);
    return obj != nullptr && dfa_FindDUEdgeByObj(oper, obj) == edge;
}

// At wuq an argument is an argument edge: the chain names the edge when it is one of the
// operation's, with its place among them.
static list_Unit_r* WuqArgsByEdge(void* oper, void* edge)
{
    int i = 0;
    for (void* e = graph_GetNodeFirstEdgeInSpace(oper, GRAPH_DIR_PRED, 0); e != nullptr;
         e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED), i++)
        if (e == edge) return ChainInt(nullptr, e, i);
    return nullptr;
}

list_Unit_r* dfa_FindArgsByDUFEdge(void* oper, void* edge)
{
    if (!metair_IsLevelIrv7n()) return WuqArgsByEdge(oper, edge);
    list_Unit_r* chain = nullptr;
    int i = 0;
    for (irv7n_Operand_r* a = ((irv7n_Oper_r*)oper)->argsList; a != nullptr; a = a->next, i++)
        if (IsArgFedBy(oper, a, edge)) chain = ChainInt(chain, a, i);
    return chain;
}

list_Unit_r* dfa_FindArgsAddByDUFEdge(void* oper, void* edge)
{
    if (!metair_IsLevelIrv7n()) return WuqArgsByEdge(oper, edge);
    list_Unit_r* chain = nullptr;
    int i = 0;
    irv7n_Search_t s;
    for (irv7n_Operand_r* a = irv7n_GetOperFirstArgList((irv7n_Oper_r*)oper, &s); a != nullptr;
         a = irv7n_GetOperNextArgList(&s), i++)
        if (IsArgFedBy(oper, a, edge)) chain = ChainInt(chain, a, i);
    return chain;
}

int dfa_FindArgNumByDUEdge(dfa_DUGraph_r* dug, void* edge)
{
    void* u = graph_GetEdgeNode(edge, GRAPH_DIR_SUCC);
    dfa_DUEdge_r* d = dfa_GetDUEdgeRec(edge);
    if (!dfa_IsOperNode(dug, u)) {
        void* cfgNode = dfa_GetDUNodeRec(u)->cfgNode;
        if (cfgNode == nullptr || d->cfgEdge == nullptr) return -1;
        int i = 1;
        for (void* k = cfg_GetNodeFirstPred(cfgNode); k != nullptr; k = cfg_GetNextPred(k), i++)
            if (k == d->cfgEdge) return i;
        return -1;
    }
    if (!metair_IsLevelIrv7n() || d->obj == nullptr) return -1;
    auto* op = (irv7n_Oper_r*)u;
    unsigned n = irv7n_GetOperName(op);
    if (!IsV7nCall(n) && !IsV7nReturn(n) && n != IRV7N_OP_ASM_GNU) {
        int k = irv7nopt_FindArgNumByObj(op, d->obj);
        return k < 0 ? -1 : k + 1;
    }
    int i = 1;
    irv7n_Search_t s;
    for (irv7n_Operand_r* a = irv7n_GetOperFirstArgList(op, &s); a != nullptr;
         a = irv7n_GetOperNextArgList(&s), i++)
        if (!dfa_IsArgDFEdge(op, a) && irv7nopt_GetOperandObj(a) == d->obj) return i;
    return -1;
}

void* dfa_FindOperDUFPredByArg(void* oper, void* arg)
{
    if (dfa_IsArgDFEdge(oper, arg)) return graph_GetEdgeNode(arg, GRAPH_DIR_PRED);
    if (arg == nullptr) return nullptr;
    return dfa_FindDUPredByObjIfExists(oper, ArgObj(oper, arg));
}

void* dfa_FindOperDUFPredOperByArg(void* oper, void* arg, dfa_DUGraph_r* dug)
{
    void* def = dfa_FindOperDUFPredByArg(oper, arg);
    if (def == nullptr || dfa_IsArgDFEdge(oper, arg)) return def;
    return dfa_IsOperNode(dug, def) ? def : nullptr;
}

void* dfa_FindOperDUFPredReperOperByArg(void* oper, void* arg, dfa_DUGraph_r* dug)
{
    void* def = dfa_FindOperDUFPredByArg(oper, arg);
    if (def == nullptr || dfa_IsArgDFEdge(oper, arg) || dfa_IsDUGOper(dug, def)) return def;
    unsigned m = graph_NewMarker(dug->graph);
    void* found = nullptr;
    Stack_r<Frame_r> stack;
    int space = dfa_GetDUSpace();
    graph_MarkNode(def, m);
    stack.Push(Frame_r{def, graph_GetNodeFirstEdgeInSpace(def, GRAPH_DIR_PRED, space)});
    while (!stack.Empty() && found == nullptr) {
        Frame_r& top = stack.Top();
        void* e = top.edge;
        if (e == nullptr) {
            stack.Pop();
            continue;
        }
        top.edge = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED);
        if (dfa_IsDUEdgeBack(e)) continue;
        void* s = graph_GetEdgeNode(e, GRAPH_DIR_PRED);
        if (dfa_IsOperNode(dug, s)) {
            found = s;
        } else if (!graph_IsNodeMarked(s, m)) {
            graph_MarkNode(s, m);
            stack.Push(Frame_r{s, graph_GetNodeFirstEdgeInSpace(s, GRAPH_DIR_PRED, space)});
        }
    }
    graph_FreeMarker(dug->graph, m);
    return found;
}

void* dfa_FindCFGNodeDUNodeByObj(void* cfgNode, void* obj)
{
    for (void* n = cfg_GetNodeRec(cfgNode)->phi_list; n != nullptr; n = dfa_GetDUNodeRec(n)->next)
        if (dfa_GetDUNodeRec(n)->obj == obj) return n;
    return nullptr;
}

void* dfa_FindPhiNode(void* cfgNode, void* obj)
{
    // The entry node heads the start node's list and stands for every object there.
    if (cfg_GetGraphStart(cfg_GetNodeGraph(cfgNode)) == cfgNode)
        return cfg_GetNodeRec(cfgNode)->phi_list;
    return dfa_FindCFGNodeDUNodeByObj(cfgNode, obj);
}

void* dfa_FindPhiNodeByObj(void* cfgNode, void* obj)
{
    dfa_DUGraph_r* dug = dfa_GetProcDUGraph(cfg_GetGraphProc(cfg_GetNodeGraph(cfgNode)));
    if (dug == nullptr || !dfa_IsDUGraphBuildForObj(dug, obj)) return nullptr;
    return dfa_FindPhiNode(cfgNode, obj);
}

int dfa_IsDUGraphBuildForObj(dfa_DUGraph_r* dug, void* obj)
{
    return obj != nullptr && dug->objs != nullptr && hash_FindRef(dug->objs->table, obj) != nullptr;
}

int dfa_IsDUNodeAmongDUFSuccs(void* node, void* succ)
{
    for (void* e = dfa_GetFirstDUFEdge(node, GRAPH_DIR_SUCC); e != nullptr;
         e = dfa_GetNextDUFEdge(e, GRAPH_DIR_SUCC))
        if (graph_GetEdgeNode(e, GRAPH_DIR_SUCC) == succ) return 1;
    return 0;
}

int dfa_IsPhiNodeAmongSuccs(dfa_DUGraph_r* dug, void* node)
{
    for (void* e = graph_GetNodeFirstEdgeInSpace(node, GRAPH_DIR_SUCC, dfa_GetDUSpace());
         e != nullptr; e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC))
        if (!dfa_IsOperNode(dug, graph_GetEdgeNode(e, GRAPH_DIR_SUCC))) return 1;
    return 0;
}

int dfa_IsDUEdgeBack(void* edge)
{
    void* k = dfa_GetDUEdgeRec(edge)->cfgEdge;
    return k != nullptr && cfg_IsEdgeBack(k) ? 1 : 0;
}

int dfa_IsNotDUEdgeBack(void* edge)
{
    return !dfa_IsDUEdgeBack(edge);
}

int dfa_IsDUNodeBelongsToLoop(void* node, void* loop, dfa_DUGraph_r* dug)
{
    void* cfgNode = dfa_IsOperNode(dug, node) ? dfa_GetOperCFGNode(node)
                                               : dfa_GetDUNodeRec(node)->cfgNode;
    if (cfgNode == nullptr) return 0;
    return cfg_IsLoopContainsLoop(loop, cfg_GetNodeLoop(cfgNode)) ? 1 : 0;
}

// ---- Operation tests ---------------------------------------------------------------------------

int dfa_IsDataFlowMustBeDU(void* def, void* use, void* arg)
{
    if (dfa_GetOperCFGNode(def) != dfa_GetOperCFGNode(use)) return 1;
    if (!metair_IsLevelIrv7n()) {
        unsigned d = wuq_GetOperName(def), u = wuq_GetOperName(use);
        bool defCall = d == WUQ_OPER_CALL || d == WUQ_OPER_INVOKE;
        bool useCall = u == WUQ_OPER_CALL || u == WUQ_OPER_INVOKE;
        return defCall || useCall || u == WUQ_OPER_RET || u == WUQ_OPER_RETVAL ? 1 : 0;
    }
    unsigned d = irv7n_GetOperName(def), u = irv7n_GetOperName(use);
    if (d == IRV7N_OP_ASM_GNU || u == IRV7N_OP_ASM_GNU || IsV7nCall(d) || IsV7nReturn(u)) return 1;
    if (IsV7nCall(u)) {
        auto* a = (irv7n_Operand_r*)arg;
        unsigned t = irv7n_GetOperandType(a);
        bool kept = t == IRV7N_OPND_VIRT_PRED || t == IRV7N_OPND_PRED2 || t == IRV7N_OPND_CC;
        irv7n_Operand_r* first = irv7n_GetOperArg((irv7n_Oper_r*)use, 1);
        if (!kept && (first == nullptr || !irv7n_IsArgsIdentical(a, first))) return 1;
    }
    return 0;
}

int dfa_IsOperEnterWithDUConstr(void* oper)
{
    void* cfgNode;
    if (metair_IsLevelIrv7n()) {
        unsigned n = irv7n_GetOperName(oper);
        if (n != IRV7N_OP_ENTER && n != IRV7N_OP_BEGPROC) return 0;
        cfgNode = ((irv7n_Oper_r*)oper)->block;
    } else {
        unsigned n = wuq_GetOperName(oper);
        if (n != WUQ_OPER_ENTER && n != WUQ_OPER_START) return 0;
        cfgNode = wuq_AsOper(oper)->cls;
    }
    // Inline-assembly entries carry no entry word in this IR, so only the global entry counts.
    return cfgNode != nullptr && cfg_GetNodeLabelType(cfgNode) == 2 ? 1 : 0;
}

// Registers a call or inline assembly may read or write without naming them.
static bool IsCallClobberedReg(const irv7n_Operand_r* r)
{
    unsigned t = irv7n_GetOperandType(r);
    if (t == IRV7N_OPND_GLOBAL || t == IRV7N_OPND_FLOAT) return true;
    if (irv7n_IsOperandConst(r) || t == IRV7N_OPND_EMPTY) return false;
    mdes_Reg_t reg = irv7n_GetOperandReg(r);
    return mdes_sparc_IsRegMayBeIncomingResult(reg) || mdes_sparc_IsRegMayBeOutgoingParam(reg);
}

static bool IsCallOrAsm(unsigned n)
{
    return IsV7nCall(n) || n == IRV7N_OP_ASM_GNU;
}

int dfa_IsOperDefArg(void* oper, void* operand)
{
    auto* op = (irv7n_Oper_r*)oper;
    auto* r = (irv7n_Operand_r*)operand;
    irv7n_Search_t s;
    for (irv7n_Operand_r* a = irv7n_GetOperFirstResList(op, &s); a != nullptr;
         a = irv7n_GetOperNextResList(&s))
        if (irv7n_IsArgsEQ(a, r)) return 1;
    if (!IsCallOrAsm(irv7n_GetOperName(op))) return 0;
    if (IsCallClobberedReg(r)) return 1;
    irv7n_Operand_r* guard =
        irv7n_IsOperGuarded(op) ? irv7nopt_GetOperArg(op, irv7n_GetOperPredctPos(op)) : nullptr;
    for (irv7n_Operand_r* a = irv7n_GetOperFirstArgList(op, &s); a != nullptr;
         a = irv7n_GetOperNextArgList(&s))
        if (a != guard && irv7n_IsArgsEQ(a, r)) return 1;
    return 0;
}

int dfa_IsOperUseArg(void* oper, void* operand)
{
    auto* op = (irv7n_Oper_r*)oper;
    auto* r = (irv7n_Operand_r*)operand;
    irv7n_Search_t s;
    for (irv7n_Operand_r* a = irv7n_GetOperFirstArgList(op, &s); a != nullptr;
         a = irv7n_GetOperNextArgList(&s))
        if (irv7n_IsArgsEQ(a, r)) return 1;
    if (!IsCallOrAsm(irv7n_GetOperName(op))) return 0;
    void* proc = irv7n_GetIRRec(graph_GetNodeGraph(op))->proc;
    if (proc != nullptr && wuq_GetProcState(proc, 2)) return 1;
    return IsCallClobberedReg(r) ? 1 : 0;
}
