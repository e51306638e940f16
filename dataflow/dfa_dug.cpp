// The def-use graph's records and their primitive operations.
#include "dataflow/dfa_dug.h"

#include "cfg/cfg_graph.h"
#include "irv7n/irv7n_ir.h"
#include "irv7n/irv7nopt_operands.h"
#include "irv7n/irv7nopt_spaces.h"
#include "irv7n/metair_level.h"
#include "irv7n/metair_objects.h"
#include "support/graph.h"
#include "support/graph_utils.h"
#include "support/ice.h"
#include "support/state_register.h"
#include "wuq/wuq_block.h"
#include "wuq/wuq_duhandle.h"
#include "wuq/wuq_module.h"
#include "wuq/wuq_oper.h"

mem_Pool_r* dfa_InternalDUGraphPool = nullptr;
mem_Pool_r* dfa_ObjTblPool = nullptr;
void** dfa_DUGConstrFirstPlaced = nullptr;

// Object sets alive in dfa_ObjTblPool: the pool goes as soon as the last set does.
static unsigned ObjSetsAlive = 0;

int dfa_GetDFSpace()
{
    return metair_IsLevelIrv7n() ? 1 : 0;
}

int dfa_GetDUSpace()
{
    return metair_IsLevelIrv7n() ? 2 : 1;
}

// The wuq operation graph keeps its procedure and then the def-use node pool in its client data.
static mem_Pool_r* WuqDUNodePool(void* graph)
{
    return (mem_Pool_r*)((void**)graph)[1];
}

mem_Pool_r* dfa_GetDUNodePool(const dfa_DUGraph_r* dug)
{
    if (metair_IsLevelIrv7n()) return irv7nopt_GetDUGraphNodesPool(dug->graph);
    return WuqDUNodePool(dug->graph);
}

mem_Pool_r* dfa_GetDUEdgePool(const dfa_DUGraph_r* dug)
{
    if (metair_IsLevelIrv7n()) return irv7nopt_GetDUGraphEdgesPool(dug->graph);
    return graph_GetGraphRec(dug->graph)->edge_pools[1];
}

void* dfa_GetDUGraphProc(const dfa_DUGraph_r* dug)
{
    if (metair_IsLevelIrv7n()) return irv7n_GetIRRec(dug->graph)->proc;
    return ((void**)dug->graph)[0];
}

dfa_DUGraph_r* dfa_GetProcDUGraph(void* proc)
{
    return (dfa_DUGraph_r*)metair_GetProcDUGraph(proc);
}

void* dfa_GetOperCFGNode(void* oper)
{
    if (metair_IsLevelIrv7n()) return ((irv7n_Oper_r*)oper)->block;
    return wuq_AsOper(wuq_GetBlockBeg(oper))->cls;
}

// ---- Graph records -----------------------------------------------------------------------------

void dfa_InitDUGPool()
{
    if (dfa_InternalDUGraphPool == nullptr)
        dfa_InternalDUGraphPool = mem_NewPoolFixed(sizeof(dfa_DUGraph_r), 4);
}

dfa_DUGraph_r* dfa_NewDUGraph(void* proc)
{
    dfa_InitDUGPool();
    wuq_Proc_r* p = wuq_AsProc(proc);
    auto* dug = (dfa_DUGraph_r*)mem_NewEntry(dfa_InternalDUGraphPool);
    dug->objs = nullptr;
    dug->graph = metair_CreateDUGraph(proc, sizeof(dfa_DUNode_r), sizeof(dfa_DUEdge_r));
    dug->operPool = metair_IsLevelIrv7n() ? irv7n_GetIRRec(p->irv7n)->opersPool : p->oper_pool;
    dug->cfg = nullptr;
    dug->entryNode = nullptr;
    dug->readFinder = nullptr;
    dug->writeFinder = nullptr;
    dug->nodeCounter = 0;
    return dug;
}

void dfa_SetProcDUGraph(void* proc, dfa_DUGraph_r* dug)
{
    metair_SetIRDUGraph(metair_IsLevelIrv7n() ? wuq_AsProc(proc)->irv7n : proc, dug);
}

void dfa_DeleteDUGraph(dfa_DUGraph_r* dug)
{
    wuq_Proc_r* p = wuq_AsProc(dfa_GetDUGraphProc(dug));
    if (dug->objs != nullptr) dfa_DeleteDugObjs(dug->objs);
    // Phi-node lists would otherwise point at freed nodes once the layer is gone.
    if (dug->cfg != nullptr)
        for (void* n = graph_GetFirstNode(dug->cfg); n != nullptr; n = graph_GetNextNode(n))
            cfg_GetNodeRec(n)->phi_list = nullptr;
    metair_DeleteDUGraph(dug->graph);
    mem_FreeEntry(dug);
    state_SetStateValue(p->states, WUQ_PROC_STATE_DU_GRAPH, 0);
    dfa_SetProcDUGraph(p, nullptr);
}

// ---- Object sets -------------------------------------------------------------------------------

dfa_DugObjs_r* dfa_NewDugObjs(mem_Pool_r* tablePool)
{
    if (dfa_ObjTblPool == nullptr) dfa_ObjTblPool = mem_NewPoolFixed(sizeof(dfa_DugObjs_r), 32);
    auto* objs = (dfa_DugObjs_r*)mem_NewEntry(dfa_ObjTblPool);
    ObjSetsAlive++;
    objs->table = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_NONE, tablePool);
    objs->outsideObjs = nullptr;
    objs->callRegObjs = nullptr;
    return objs;
}

void dfa_DeleteDugObjs(dfa_DugObjs_r* objs)
{
    hash_DeleteTable(objs->table);
    if (objs->outsideObjs != nullptr) list_DeleteDir(objs->outsideObjs, 0);
    if (objs->callRegObjs != nullptr) list_DeleteDir(objs->callRegObjs, 0);
    mem_FreeEntry(objs);
    if (--ObjSetsAlive == 0) {
        mem_DeletePool(dfa_ObjTblPool);
        dfa_ObjTblPool = nullptr;
    }
}

hash_Entry_r* dfa_EnterDugObj(dfa_DugObjs_r* objs, void* obj)
{
    if (obj == nullptr || objs == nullptr) return nullptr;
    return hash_AddRef(objs->table, obj, nullptr);
}

// ---- Nodes -------------------------------------------------------------------------------------

static void* NewNodeUnit(dfa_DUGraph_r* dug)
{
    if (metair_IsLevelIrv7n()) return irv7nopt_NewDUNode(dug->graph);
    return graph_InitNode(dug->graph, WuqDUNodePool(dug->graph));
}

void* dfa_NewDUNode(dfa_DUGraph_r* dug, void* cfgNode, void* loop, void* obj)
{
    void* node = NewNodeUnit(dug);
    dfa_DUNode_r* r = dfa_GetDUNodeRec(node);
    r->inList = 0;
    r->isDUNode = 1;
    r->number = (uint32_t)dug->nodeCounter++;
    r->obj = obj;
    r->cfgNode = cfgNode;
    r->loop = loop;
    r->link = nullptr;
    r->next = nullptr;
    r->prev = nullptr;
    dfa_EnterDugObj(dug->objs, obj);
    return node;
}

void* dfa_MakeDUNode(dfa_DUGraph_r* dug, void* cfgNode, void* loop, void* obj)
{
    if (cfgNode != nullptr) loop = cfg_GetNodeLoop(cfgNode);
    void* node = dfa_NewDUNode(dug, cfgNode, loop, obj);
    if (cfgNode != nullptr) dfa_InsertDUNodeToCFGNodeList(cfgNode, node, 0);
    return node;
}

void* dfa_CopyDUNode(dfa_DUGraph_r* dug, void* node, unsigned withPreds, unsigned withSuccs)
{
    void* copy = graph_CopyNode(node, withPreds, withSuccs);
    dfa_DUNode_r* r = dfa_GetDUNodeRec(copy);
    r->number = (uint32_t)dug->nodeCounter++;
    r->inList = 0;
    r->link = nullptr;
    r->next = nullptr;
    r->prev = nullptr;
    return copy;
}

void dfa_DeleteDUNode(void* node)
{
    dfa_DeleteDUNodeFromCFGNodeList(node);
    graph_ExcludeNode(node);
    mem_FreeEntry(node);
}

void dfa_MoveDUNode(void* node, void* cfgNode)
{
    dfa_DeleteDUNodeFromCFGNodeList(node);
    dfa_DUNode_r* r = dfa_GetDUNodeRec(node);
    r->cfgNode = cfgNode;
    if (void* loop = cfg_GetNodeLoop(cfgNode)) r->loop = loop;
    dfa_InsertDUNodeToCFGNodeList(cfgNode, node, 0);
}

int dfa_GetDUNodeOwnNumber(dfa_DUGraph_r* dug, void* node)
{
    int n = graph_GetNodeNumber(node, GRAPH_NUM_NODE);
    if (dfa_IsOperNode(dug, node)) n += graph_GetNodesNumber(dug->graph);
    return n;
}

// ---- Edges -------------------------------------------------------------------------------------

void* dfa_MakeDUEdgeWithContext(dfa_DUGraph_r* dug, void* from, void* to, void* obj,
                                void* cfgEdge)
{
    void* edge = metair_IsLevelIrv7n() ? irv7nopt_MakeDUEdge(dug->graph, from, to)
                                       : graph_MakeEdgeInSpace(nullptr, from, to, 1);
    dfa_DUEdge_r* r = dfa_GetDUEdgeRec(edge);
    r->cfgEdge = cfgEdge;
    r->obj = obj;
    dfa_EnterDugObj(dug->objs, obj);
    return edge;
}

void* dfa_MakeDUEdge(dfa_DUGraph_r* dug, void* from, void* to, void* obj)
{
    return dfa_MakeDUEdgeWithContext(dug, from, to, obj, nullptr);
}

void* dfa_GetArgDUPred(void* oper, void* arg)
{
    auto* a = (irv7n_Operand_r*)arg;
    // A fixed argument is itself a data-flow edge: its definer is not reached through the layer.
    if ((a->descr >> 31) != 0) return nullptr;
    void* obj = irv7nopt_GetOperandObj(a);
    if (obj == nullptr) return nullptr;
    for (void* e = graph_GetNodeFirstEdgeInSpace(oper, GRAPH_DIR_PRED, 2); e != nullptr;
         e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED))
        if (dfa_GetDUEdgeRec(e)->obj == obj) return graph_GetEdgeNode(e, GRAPH_DIR_PRED);
    return nullptr;
}

// ---- Phi-node lists ----------------------------------------------------------------------------

static void LinkAfter(void* prev, void* node)
{
    dfa_DUNode_r* r = dfa_GetDUNodeRec(node);
    dfa_DUNode_r* p = dfa_GetDUNodeRec(prev);
    r->prev = prev;
    r->next = p->next;
    if (p->next != nullptr) dfa_GetDUNodeRec(p->next)->prev = node;
    p->next = node;
}

void dfa_InsertDUNodeToCFGNodeList(void* cfgNode, void* node, unsigned atEnd)
{
    cfg_Node_r* c = cfg_GetNodeRec(cfgNode);
    dfa_DUNode_r* r = dfa_GetDUNodeRec(node);
    void** placed = nullptr;
    if (atEnd) {
        VYQ_CHECK(dfa_DUGConstrFirstPlaced != nullptr, "phi appended outside construction");
        placed = &dfa_DUGConstrFirstPlaced[graph_GetNodeNumber(cfgNode, GRAPH_NUM_COMPACT)];
    }
    if (c->phi_list == nullptr) {
        r->next = r->prev = nullptr;
        c->phi_list = node;
        if (atEnd) *placed = node;
    } else if (atEnd && *placed != nullptr) {
        LinkAfter(*placed, node);
    } else if (atEnd) {
        void* tail = c->phi_list;
        while (dfa_GetDUNodeRec(tail)->next != nullptr)
            tail = dfa_GetDUNodeRec(tail)->next;
        LinkAfter(tail, node);
        *placed = node;
    } else {
        r->prev = nullptr;
        r->next = c->phi_list;
        dfa_GetDUNodeRec(c->phi_list)->prev = node;
        c->phi_list = node;
    }
    r->inList = 1;
}

void dfa_DeleteDUNodeFromCFGNodeList(void* node)
{
    dfa_DUNode_r* r = dfa_GetDUNodeRec(node);
    if (r->cfgNode == nullptr || !r->inList) return;
    if (r->prev != nullptr) dfa_GetDUNodeRec(r->prev)->next = r->next;
    else cfg_GetNodeRec(r->cfgNode)->phi_list = r->next;
    if (r->next != nullptr) dfa_GetDUNodeRec(r->next)->prev = r->prev;
    r->next = r->prev = nullptr;
    r->inList = 0;
}

void dfa_DeletePhiNodesListFromCFGNode(void* first)
{
    if (first == nullptr) return;
    dfa_DUNode_r* r = dfa_GetDUNodeRec(first);
    if (r->prev != nullptr) dfa_GetDUNodeRec(r->prev)->next = nullptr;
    else if (r->cfgNode != nullptr && cfg_GetNodeRec(r->cfgNode)->phi_list == first)
        cfg_GetNodeRec(r->cfgNode)->phi_list = nullptr;
    // Cut off, the run is deleted node by node without relinking the part that stays.
    for (void* n = first; n != nullptr;) {
        void* next = dfa_GetDUNodeRec(n)->next;
        dfa_DUNode_r* x = dfa_GetDUNodeRec(n);
        x->inList = 0;
        x->next = x->prev = nullptr;
        dfa_DeleteDUNode(n);
        n = next;
    }
}

void dfa_DeleteDUForGarbageCFGNode(void* cfgNode)
{
    void* first = cfg_GetNodeRec(cfgNode)->phi_list;
    if (first == nullptr) return;
    dfa_DUGraph_r* dug = dfa_GetProcDUGraph(cfg_GetGraphProc(cfg_GetNodeGraph(cfgNode)));
    int space = dfa_GetDUSpace();
    for (void* n = first; n != nullptr; n = dfa_GetDUNodeRec(n)->next) {
        for (void* e = graph_GetNodeFirstEdgeInSpace(n, GRAPH_DIR_SUCC, space); e != nullptr;) {
            void* next = graph_GetEdgeNextInSpace(e, GRAPH_DIR_SUCC);
            void* to = graph_GetEdgeNode(e, GRAPH_DIR_SUCC);
            // A use that still stands somewhere now sees no definition.
            if (dfa_IsOperNode(dug, to) || dfa_GetDUNodeRec(to)->cfgNode != nullptr)
                graph_ChangeEdgeNode(e, GRAPH_DIR_PRED, dug->entryNode);
            else
                graph_DeleteEdge(e);
            e = next;
        }
    }
    dfa_DeletePhiNodesListFromCFGNode(first);
    cfg_GetNodeRec(cfgNode)->phi_list = nullptr;
}

// ---- Correctors --------------------------------------------------------------------------------

void dfa_DeleteCFGNodeCorrector(void* cfgNode, void*)
{
    int space = dfa_GetDUSpace();
    for (void* n = cfg_GetNodeRec(cfgNode)->phi_list; n != nullptr;) {
        dfa_DUNode_r* r = dfa_GetDUNodeRec(n);
        void* next = r->next;
        r->cfgNode = nullptr;
        for (void* e = graph_GetNodeFirstEdgeInSpace(n, GRAPH_DIR_PRED, space); e != nullptr;
             e = graph_GetEdgeNextInSpace(e, GRAPH_DIR_PRED))
            dfa_GetDUEdgeRec(e)->cfgEdge = nullptr;
        r->next = r->prev = nullptr;
        r->inList = 0;
        n = next;
    }
    cfg_GetNodeRec(cfgNode)->phi_list = nullptr;
}
