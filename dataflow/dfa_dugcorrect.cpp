// Keeping a def-use graph's phi nodes true while control-flow transformations change the graph.
// The corrections never rebuild: they move, retarget or delete single edges and phi nodes.
#include "dataflow/dfa_dugcorrect.h"

#include "cfg/cfg_djgraph.h"
#include "cfg/cfg_dom.h"
#include "cfg/cfg_graph.h"
#include "cfg/cfg_loop.h"
#include "cfg/cfg_order.h"
#include "cfg/cfg_tree.h"
#include "dataflow/dfa_dugconstr.h"
#include "dataflow/dfa_dugcontext.h"
#include "dataflow/dfa_dugutils.h"
#include "dataflow/dfa_finders.h"
#include "dataflow/dfa_objsets.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7n_layout.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/irv7n_operand.h"
#include "irv7n/irv7n_operiter.h"
#include "irv7n/metair_level.h"
#include "support/graph.h"
#include "support/graph_utils.h"
#include "support/hash.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_object.h"
#include "wuq/wuq_oper.h"

static void* FirstPred(void* cfgNode)
{
    return cfg_GetNodeFirstPred(cfgNode);
}

static int PredCount(void* cfgNode)
{
    int n = 0;
    for (void* e = cfg_GetNodeFirstPred(cfgNode); e != nullptr; e = cfg_GetNextPred(e))
        n++;
    return n;
}

// The first input of the phi node that enters through the control-flow edge, or null.
static void* InputThrough(void* phi, void* cfgEdge)
{
    for (void* e = graph_GetNodeFirstEdgeInSpace(phi, GRAPH_DIR_PRED, dfa_GetDUSpace()); e != nullptr;
         e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED))
        if (dfa_GetDUEdgeRec(e)->cfgEdge == cfgEdge) return e;
    return nullptr;
}

// Deletes a phi node whose inputs all come from one definition, handing its uses to that
// definition, and goes on with phi nodes among those uses that become trivial in turn.
static int DeleteTrivialPhi(dfa_DUGraph_r* dug, void* x)
{
    if (x == dug->entryNode) return 0;
    int space = dfa_GetDUSpace();
    void* first = graph_GetNodeFirstEdgeInSpace(x, GRAPH_DIR_PRED, space);
    if (first == nullptr) {
        if (graph_GetNodeFirstEdgeInSpace(x, GRAPH_DIR_SUCC, space) != nullptr) return 0;
        dfa_DeleteDUNode(x);
        return 1;
    }
    void* s = graph_GetEdgeNode(first, GRAPH_DIR_PRED);
    for (void* e = first; e != nullptr; e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED))
        if (graph_GetEdgeNode(e, GRAPH_DIR_PRED) != s) return 0;
    graph_DeletePredsInSpace(x, space);
    while (void* e = graph_GetNodeFirstEdgeInSpace(x, GRAPH_DIR_SUCC, space)) {
        void* u = graph_GetEdgeNode(e, GRAPH_DIR_SUCC);
        graph_ChangeEdgeNode(e, GRAPH_DIR_PRED, s);
        if (!dfa_IsOperNode(dug, u) && u != x) DeleteTrivialPhi(dug, u);
    }
    dfa_DeleteDUNode(x);
    return 1;
}

// Repairs the dominator tree and the DJ graph around a new node N in front of B.
static void CorrectDJAfterIEN(void* b, void* n)
{
    cfg_CorrectDOMAfterIEN(n, b);
    cfa_SetNodeDJDom(n, CFG_DJ_GRAPH, cfg_GetNodeTreePred(n, CFG_TREE_DOM), nullptr);
    cfa_SetNodeDJDom(b, CFG_DJ_GRAPH, cfg_GetNodeTreePred(b, CFG_TREE_DOM), nullptr);
}

void dfa_CorrectDUGAfterIEN(void* b, void*, void* n, dfa_DUGraph_r* dug, int djToo)
{
    void* cfg = cfg_GetNodeGraph(b);
    if (djToo && cfg_GetGraphState(cfg, CFG_GRAPH_STATE_DJ)) CorrectDJAfterIEN(b, n);
    void* out = cfg_GetNodeFirstSucc(n);
    for (void* r = cfg_GetNodeRec(b)->phi_list; r != nullptr;) {
        void* next = dfa_GetDUNodeRec(r)->next;
        if (r == dug->entryNode) {
            r = next;
            continue;
        }
        if (PredCount(n) <= 1) {
            if (void* in = InputThrough(r, FirstPred(n))) dfa_GetDUEdgeRec(in)->cfgEdge = out;
            r = next;
            continue;
        }
        void* obj = dfa_GetDUNodeRec(r)->obj;
        void* merged = dfa_MakeDUNode(dug, n, nullptr, obj);
        for (void* e = graph_GetNodeFirstEdgeInSpace(r, GRAPH_DIR_PRED, dfa_GetDUSpace()); e != nullptr;) {
            void* following = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED);
            void* k = dfa_GetDUEdgeRec(e)->cfgEdge;
            if (k != nullptr && cfg_GetEdgeTarget(k) == n) graph_ChangeEdgeNode(e, GRAPH_DIR_SUCC, merged);
            e = following;
        }
        dfa_MakeDUEdgeWithContext(dug, merged, r, obj, out);
        DeleteTrivialPhi(dug, PredCount(b) == 1 ? r : merged);
        r = next;
    }
}

void dfa_CorrectDUGAfterINNOE(void* edge, dfa_DUGraph_r* dug, int djToo)
{
    void* n = cfg_GetEdgeTarget(edge);
    void* b = cfg_GetEdgeTarget(cfg_GetNodeFirstSucc(n));
    dfa_CorrectDUGAfterIEN(b, nullptr, n, dug, djToo);
}

dfa_DUGraph_r* dfa_CorrectDUGAfterPreloopCreate(dfa_DUGraph_r* dug, void* preloop)
{
    void* x = cfg_GetNodeFirstSucc(preloop);
    void* h = cfg_GetEdgeTarget(x);
    void* first = cfg_GetNodeRec(h)->phi_list;
    if (first == dug->entryNode && first != nullptr) first = dfa_GetDUNodeRec(first)->next;
    if (first == nullptr) return dug;
    int space = dfa_GetDUSpace();
    int k = 0;
    for (void* e = graph_GetNodeFirstEdgeInSpace(first, GRAPH_DIR_PRED, space); e != nullptr;
         e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED))
        if (!dfa_IsDUEdgeBack(e)) k++;
    for (void* r = first; r != nullptr;) {
        void* next = dfa_GetDUNodeRec(r)->next;
        void* obj = dfa_GetDUNodeRec(r)->obj;
        void* merged = k > 1 ? dfa_MakeDUNode(dug, preloop, nullptr, obj) : nullptr;
        for (void* e = graph_GetNodeFirstEdgeInSpace(r, GRAPH_DIR_PRED, space); e != nullptr;) {
            void* following = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED);
            if (!dfa_IsDUEdgeBack(e)) {
                if (k > 1) {
                    graph_ChangeEdgeNode(e, GRAPH_DIR_SUCC, merged);
                } else {
                    dfa_GetDUEdgeRec(e)->cfgEdge = x;
                    break;
                }
            }
            e = following;
        }
        if (k > 1) dfa_MakeDUEdgeWithContext(dug, merged, r, obj, x);
        r = next;
    }
    return dug;
}

void* dfa_CorrectDUGAfterJoinBackEdges(void* latch)
{
    if (latch == nullptr) return nullptr;
    void* cfg = cfg_GetNodeGraph(latch);
    dfa_DUGraph_r* dug = dfa_GetProcDUGraph(cfg_GetGraphProc(cfg));
    void* common = nullptr;
    int count = 0;
    for (void* e = cfg_GetNodeFirstPred(latch); e != nullptr; e = cfg_GetNextPred(e), count++)
        common = cfg_GetCommonDOM(common, cfg_GetEdgeSource(e));
    if (common != nullptr) {
        cfg_SetNodeTreePred(latch, CFG_TREE_DOM, common);
        cfg_SetNodeTreeLevel(latch, CFG_TREE_DOM, cfg_GetNodeTreeLevel(common, CFG_TREE_DOM) + 1);
    }
    void* loop = cfg_GetNodeLoop(latch);
    void* head = loop != nullptr ? cfg_GetLoopHead(loop) : nullptr;
    void* back = nullptr;
    for (void* e = head != nullptr ? cfg_GetNodeFirstPred(head) : nullptr; e != nullptr && back == nullptr;
         e = cfg_GetNextPred(e))
        if (cfg_IsEdgeBack(e)) back = e;
    if (dug == nullptr || head == nullptr) return cfg_GetNodeFirstPred(latch);
    auto isJoined = [&](void* k) { return k != nullptr && cfg_GetEdgeTarget(k) == latch; };
    for (void* r = cfg_GetNodeRec(head)->phi_list; r != nullptr;) {
        void* next = dfa_GetDUNodeRec(r)->next;
        if (r == dug->entryNode) {
            r = next;
            continue;
        }
        void* obj = dfa_GetDUNodeRec(r)->obj;
        if (count > 1) {
            void* merged = dfa_MakeDUNode(dug, latch, nullptr, obj);
            for (void* e = graph_GetNodeFirstEdgeInSpace(r, GRAPH_DIR_PRED, dfa_GetDUSpace()); e != nullptr;) {
                void* following = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED);
                if (isJoined(dfa_GetDUEdgeRec(e)->cfgEdge)) graph_ChangeEdgeNode(e, GRAPH_DIR_SUCC, merged);
                e = following;
            }
            dfa_MakeDUEdgeWithContext(dug, merged, r, obj, back);
        } else {
            for (void* e = graph_GetNodeFirstEdgeInSpace(r, GRAPH_DIR_PRED, dfa_GetDUSpace()); e != nullptr;
                 e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED))
                if (isJoined(dfa_GetDUEdgeRec(e)->cfgEdge)) {
                    dfa_GetDUEdgeRec(e)->cfgEdge = back;
                    break;
                }
        }
        r = next;
    }
    return cfg_GetNodeFirstPred(latch);
}

void dfa_CorrectDUGAfterSplitNode(void* node, void*)
{
    // At wuq the data-flow edges are the argument operations of an expression, which carry no
    // object and stay with their users.
    if (!metair_IsLevelIrv7n()) return;
    dfa_DUGraph_r* dug = dfa_GetProcDUGraph(cfg_GetGraphProc(cfg_GetNodeGraph(node)));
    if (dug == nullptr) return;
    void* first = cfg_GetNodeFirstOper(node);
    void* last = cfg_GetNodeLastOper(node);
    unsigned m = graph_NewMarker(dug->graph);
    for (void* x = first; x != nullptr; x = dfa_GetNextOper(x)) {
        graph_MarkNode(x, m);
        if (x == last) break;
    }
    int df = dfa_GetDFSpace();
    for (void* o = dfa_GetNextOper(first); o != nullptr && o != last; o = dfa_GetNextOper(o)) {
        auto* op = (irv7n_Oper_r*)o;
        hash_Table_r* users = hash_NewTable(HASH_KEY_PTR, 0, HASH_VAL_NONE, nullptr);
        for (void* e = graph_GetNodeFirstEdgeInSpace(o, GRAPH_DIR_SUCC, df); e != nullptr;) {
            void* following = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC);
            void* u = graph_GetEdgeNode(e, GRAPH_DIR_SUCC);
            auto* arg = (irv7n_Operand_r*)e;
            if (graph_IsNodeMarked(u, m) || op->resultsList == nullptr) {
                e = following;
                continue;
            }
            irv7n_Search_t s;
            bool cut = false;
            for (irv7n_Operand_r* r = irv7n_GetOperFirstResList(op, &s); r != nullptr;
                 r = irv7n_GetOperNextResList(&s)) {
                void* obj = irv7nopt_GetOperandObj(r);
                if (obj != nullptr && irv7n_IsArgsEQ(arg, r)) {
                    unsigned created = 0;
                    hash_AddPtr(users, u, &created);
                    if (created && dfa_FindDUEdgeByObj(u, irv7nopt_GetOperandObj(arg)) == nullptr)
                        dfa_MakeDUEdge(dug, o, u, obj);
                    cut = true;
                    break;
                }
                unsigned t = irv7n_GetOperandType(r);
                if (t == IRV7N_OPND_OUT || t == IRV7N_OPND_LOOP_GEN || t == IRV7N_OPND_PRED2) {
                    cut = true;
                    break;
                }
            }
            if (cut) irv7nopt_DeleteDepDF(arg);
            e = following;
        }
        hash_DeleteTable(users);
    }
    graph_FreeMarker(dug->graph, m);
}

void dfa_CorrectDUGForObjSet(dfa_DUGraph_r* dug, dfa_DugObjs_r* objs, int destroyFirst)
{
    if (hash_GetTableCount(objs->table) == 0) return;
    bool low = metair_IsLevelIrv7n();
    if (low) {
        // Out registers of the set are call registers: calls read and write them implicitly.
        if (objs->callRegObjs == nullptr)
            objs->callRegObjs = list_New(wuq_GetProcDUGListPool(cfg_GetGraphProc(dug->cfg)));
        for (hash_Entry_r* e = hash_GetFirstEntry(objs->table); e != nullptr; e = hash_GetNextEntry(e)) {
            void* obj = hash_GetEntryRef(e);
            const auto* l = (const irv7n_Layout_r*)wuq_AsObj(obj)->llir_layout;
            if (l != nullptr && l->locKind == IRV7N_OPND_OUT && list_FindRef(objs->callRegObjs, obj) == nullptr)
                list_InsRefDir(objs->callRegObjs, 0, obj);
        }
    }
    void* proc = cfg_GetGraphProc(dug->cfg);
    int compact, dom, dj;
    dfa_PrepareProcDUGraphContextWithChecks(proc, &compact, &dom, &dj);
    if (destroyFirst) dfa_DestroyDUGraphForObjSet(dug, objs);
    // The level's own finders: the low level's would read wuq operations as irv7n ones.
    dfa_ConstrDUGraphForObjSet(proc, objs, low ? dfa_FindOperReadObjInObjSetIRV7N : dfa_FindOperReadObjInObjSetWUQ,
                               low ? dfa_FindOperWriteObjInObjSetIRV7N : dfa_FindOperWriteObjInObjSetWUQ);
    dfa_UndoProcDUGraphContext(proc, compact, dom, dj);
}

void* dfa_CanonDUNodePreds(void* node)
{
    int space = dfa_GetDUSpace();
    for (void* e = graph_GetNodeFirstEdgeInSpace(node, GRAPH_DIR_PRED, space); e != nullptr;
         e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED)) {
        void* obj = dfa_GetDUEdgeRec(e)->obj;
        if (obj == nullptr) continue;
        for (void* f = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED); f != nullptr;) {
            void* following = graph_GetEdgeNextInSpace(f, GRAPH_DIR_PRED);
            if (dfa_GetDUEdgeRec(f)->obj == obj) graph_DeleteEdge(f);
            f = following;
        }
    }
    return node;
}

int dfa_IsDUEdgeExists(void* def, void* use, void* obj)
{
    for (void* e = graph_GetNodeFirstEdgeInSpace(use, GRAPH_DIR_PRED, dfa_GetDUSpace()); e != nullptr;
         e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED))
        if (graph_GetEdgeNode(e, GRAPH_DIR_PRED) == def && dfa_GetDUEdgeRec(e)->obj == obj) return 1;
    return 0;
}

int dfa_GetNodeDUPredsNum(void* node)
{
    return graph_GetNodeEdgesNumberInSpace(node, GRAPH_DIR_PRED, dfa_GetDUSpace());
}

void* dfa_MakeDUEdgeByDFEdge(dfa_DUGraph_r* dug, void* def, void* use, void* obj)
{
    for (void* e = graph_GetNodeFirstEdgeInSpace(use, GRAPH_DIR_PRED, dfa_GetDUSpace()); e != nullptr;
         e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED))
        if (graph_GetEdgeNode(e, GRAPH_DIR_PRED) == def && dfa_GetDUEdgeRec(e)->obj == obj) return e;
    return dfa_MakeDUEdge(dug, def, use, obj);
}
