// The def-use graph's records and their primitive operations: the graph record, def-use nodes and
// edges, object sets and the phi-node lists of control-flow nodes, at either IR level.
#ifndef VYQ_DATAFLOW_DFA_DUG_H
#define VYQ_DATAFLOW_DFA_DUG_H

#include <cstdint>

#include "support/hash.h"
#include "support/list.h"
#include "support/mem_manager.h"

// An object set: the objects a graph tracks, keyed by reference in insertion order. The value
// word of an entry belongs to the set's users.
struct dfa_DugObjs_r {
    hash_Table_r* table;
    list_Unit_r* outsideObjs; // objects that can be used outside the procedure, or null
    list_Unit_r* callRegObjs; // out-register and float-register objects (irv7n), or null
};

// Fills the process-wide object list with the objects of the set that the operation reads
// (writes).
typedef void (*dfa_ObjFinder_t)(void* oper, dfa_DugObjs_r* objs);

struct dfa_DUGraph_r {
    dfa_DugObjs_r* objs;
    void* graph; // the operation graph that carries the def-use layer
    void* cfg;
    void* entryNode;
    dfa_ObjFinder_t readFinder;
    dfa_ObjFinder_t writeFinder;
    mem_Pool_r* operPool; // a node from this pool is an operation, any other a def-use node
    int32_t nodeCounter;
};

// The user data of a def-use node (entry node, phi node or detached node).
struct dfa_DUNode_r {
    uint32_t inList : 1;   // linked into its control-flow node's phi-node list
    uint32_t isDUNode : 1; // set on every def-use node
    uint32_t number : 29;  // nodeCounter when made
    uint32_t mark : 1;     // nobody reads it; kept as the unit held it
    void* obj;             // null for the entry node
    void* cfgNode;         // null once that control-flow node is deleted
    void* loop;
    void* link; // value numbering keeps a phi node's class here
    void* next;
    void* prev;
};

// The user data of a def-use edge.
struct dfa_DUEdge_r {
    void* cfgEdge; // the entering control-flow edge of a phi node's input; null otherwise
    void* obj;
};

inline dfa_DUNode_r* dfa_GetDUNodeRec(const void* node)
{
    return (dfa_DUNode_r*)node;
}
inline dfa_DUEdge_r* dfa_GetDUEdgeRec(const void* edge)
{
    return (dfa_DUEdge_r*)edge;
}

extern mem_Pool_r* dfa_InternalDUGraphPool;
extern mem_Pool_r* dfa_ObjTblPool;
// While a construction runs: the first def-use node it placed at each control-flow node, by the
// node's compact number; null otherwise.
extern void** dfa_DUGConstrFirstPlaced;

// The edge spaces of the current IR level: data-flow then def-use (0 and 1 at wuq, 1 and 2 at
// irv7n).
int dfa_GetDFSpace();
int dfa_GetDUSpace();
// An operation node (from the graph's operation pool) rather than a def-use node.
inline bool dfa_IsOperNode(const dfa_DUGraph_r* dug, const void* node)
{
    return mem_GetEntryPool(node) == dug->operPool;
}
// The procedure whose def-use graph this is.
void* dfa_GetDUGraphProc(const dfa_DUGraph_r* dug);
// The graph of the procedure at the current level, or null.
dfa_DUGraph_r* dfa_GetProcDUGraph(void* proc);
// The pools the graph's def-use nodes and edges come from.
mem_Pool_r* dfa_GetDUNodePool(const dfa_DUGraph_r* dug);
mem_Pool_r* dfa_GetDUEdgePool(const dfa_DUGraph_r* dug);
// The control-flow node of an operation at the current level.
void* dfa_GetOperCFGNode(void* oper);

void dfa_InitDUGPool();
dfa_DUGraph_r* dfa_NewDUGraph(void* proc);
void dfa_DeleteDUGraph(dfa_DUGraph_r* dug);
void dfa_SetProcDUGraph(void* proc, dfa_DUGraph_r* dug);

void* dfa_NewDUNode(dfa_DUGraph_r* dug, void* cfgNode, void* loop, void* obj);
void* dfa_MakeDUNode(dfa_DUGraph_r* dug, void* cfgNode, void* loop, void* obj);
void* dfa_CopyDUNode(dfa_DUGraph_r* dug, void* node, unsigned withPreds, unsigned withSuccs);
void dfa_DeleteDUNode(void* node);
void dfa_MoveDUNode(void* node, void* cfgNode);
void* dfa_MakeDUEdge(dfa_DUGraph_r* dug, void* from, void* to, void* obj);
void* dfa_MakeDUEdgeWithContext(dfa_DUGraph_r* dug, void* from, void* to, void* obj,
                                void* cfgEdge);
int dfa_GetDUNodeOwnNumber(dfa_DUGraph_r* dug, void* node);
// Null for a fixed argument (a data-flow edge) and when no def-use edge carries its object.
void* dfa_GetArgDUPred(void* oper, void* arg);

dfa_DugObjs_r* dfa_NewDugObjs(mem_Pool_r* tablePool);
void dfa_DeleteDugObjs(dfa_DugObjs_r* objs);
// Enters a non-null object in the set if absent; returns its entry (null for a null object).
hash_Entry_r* dfa_EnterDugObj(dfa_DugObjs_r* objs, void* obj);

void dfa_InsertDUNodeToCFGNodeList(void* cfgNode, void* node, unsigned atEnd);
void dfa_DeleteDUNodeFromCFGNodeList(void* node);
void dfa_DeletePhiNodesListFromCFGNode(void* first);
void dfa_DeleteDUForGarbageCFGNode(void* cfgNode);

// Correctors that construction registers: object deletion (object, procedure) on the procedure,
// node deletion (control-flow node, unused) on the control-flow graph.
void dfa_DeleteObjCorrector(void* obj, void* proc);
void dfa_DeleteCFGNodeCorrector(void* cfgNode, void* unused);

#endif
