// Construction of the dependence graph of irv7n operations: the construction context with its
// resource lists, the drivers for a procedure, a node or a run, the edge gate and deletion.
#ifndef VYQ_TARGET_CDA_CONSTR_H
#define VYQ_TARGET_CDA_CONSTR_H

#include <cstdint>

#include "irv7n/irv7n_ir.h"
#include "support/hash.h"
#include "support/list.h"
#include "target/cda_edges.h"

// Non-zero suppresses the edge from -> to of the class.
typedef int (*cda_FilterFunc_t)(void* from, void* to, unsigned depClass, void* data);
// Non-zero: the edge a -> b of the class may be omitted.
typedef int (*cda_DisjointFunc_t)(void* a, void* b, unsigned depClass, void* data);
// Non-zero: the memory accesses a and b may conflict.
typedef int (*cda_MemoryFunc_t)(void* a, void* b, void* data);

// An element of a resource list: newest first.
struct cda_ListElem_r {
    irv7n_Oper_r* oper;
    cda_ListElem_r* next; // older
    cda_ListElem_r* prev; // newer
};

// The construction context, owned by its caller.
struct cda_DepConstr_t {
    void* proc;
    void* ir;
    irv7n_Oper_r* runHead;
    void* node;
    cda_FilterFunc_t filter;
    void* filterData;
    cda_DisjointFunc_t disjoint;
    void* disjointData;
    cda_MemoryFunc_t memory;
    void* memoryData;
    mem_Pool_r* regnInfoPool;
    mem_Pool_r* listElemPool;
    mem_Pool_r* tablePool;
    mem_Pool_r* entryPool;
    mem_Pool_r* pairPool;
    hash_Table_r* lists;
    hash_Table_r* regnTable;
    hash_Table_r* controlPairs;
    list_Unit_r* testLoads;
    void* graphData;
    uint32_t attrSlot;
    uint32_t predCount;
    uint32_t intCount;
    uint32_t floatCount;
    int32_t compactNum;
    int32_t contextOperNum;
    uint32_t addToLists;
    uint32_t callOrderMark;
    uint32_t globalMark;
    uint32_t loopNest;
    uint32_t marker; // a node marker of the operation graph, derived anew for each walk
};

// Fixed resource keys; keys from CDA_KEY_REGS upward name register units.
enum cda_ResourceKey_t : unsigned {
    CDA_KEY_BRANCH = 0,
    CDA_KEY_CALL = 1,
    CDA_KEY_ABG = 3,
    CDA_KEY_POLE = 4,
    CDA_KEY_FRAME = 5,
    CDA_KEY_SETBP = 6,
    CDA_KEY_LOAD = 7,
    CDA_KEY_STORE = 8,
    CDA_KEY_MEMORY = 9,
    CDA_KEY_ARRAY_LOAD = 10,
    CDA_KEY_ARRAY_STORE = 11,
    CDA_KEY_REG_WRITE = 12,
    CDA_KEY_REG_READ = 13,
    CDA_KEY_MOVA = 14,
    CDA_KEY_CONTROL_BARRIER = 15,
    CDA_KEY_LONG_FLOAT = 16,
    CDA_KEY_SYS_REGS = 17,
    CDA_KEY_CALL_ORDER = 18,
    CDA_KEY_GLOBAL = 19,
    CDA_KEY_SP_WRITE = 20,
    CDA_KEY_SIDE_EFFECTS = 23,
    CDA_KEY_OUT_RESULT = 25,
    CDA_KEY_AAU_WRITE = 26,
    CDA_KEY_GETSP = 28,
    CDA_KEY_PREFETCH = 29,
    CDA_KEY_REGS = 32,
};

// The process-wide switch of sequential semantics: 1 while a procedure that is not to be
// optimised is built.
extern unsigned cda_IsScrSequentialSemanticsOptionsSet;

// Whole procedure, one node. The flag word is not read. The phase entries return nothing, as the
// flow's services table declares them.
void cda_ConstrProcDepGraphFast(void* proc, unsigned flag);
void* cda_ConstrNodeDepGraphFast(void* node);
void cda_DeleteProcDepGraph(void* proc);
// The outgoing edges of first up to, not including, end.
void cda_DeleteOpersDepGraph(irv7n_Oper_r* first, irv7n_Oper_r* end);

// A context's life and its nodes.
void* cda_InitProcDepGraphConstr(void* proc, cda_DepConstr_t* c);
cda_DepConstr_t* cda_CloseProcDepGraphConstr(cda_DepConstr_t* c);
void* cda_InitNodeDepConstr(void* node, cda_DepConstr_t* c);
void cda_ClearDepConstrInfo(irv7n_Oper_r* head, irv7n_Oper_r* tail, cda_DepConstr_t* c);

// Runs: the body strictly between head and tail in list order.
irv7n_Oper_r* cda_ConstrOpersDepGraph(irv7n_Oper_r* head, irv7n_Oper_r* tail, cda_DepConstr_t* c);
void cda_ConstrOpersDepGraphFull(irv7n_Oper_r* head, irv7n_Oper_r* tail, cda_DepConstr_t* c);
void cda_ConstrOpersTerminalDeps(irv7n_Oper_r* head, irv7n_Oper_r* tail);
// Each edge made goes to the front of the list in the cell when one is given.
void cda_LinkNodeOpersByControlDeps(void* node, list_Unit_r* cell);
irv7n_Oper_r* cda_ConstrOperDeps(irv7n_Oper_r* op, cda_DepConstr_t* c);
irv7n_Oper_r* cda_ConstrOperDepsGT1Iters(irv7n_Oper_r* op, cda_DepConstr_t* c);
void cda_InitOperDepConstr(irv7n_Oper_r* op, cda_DepConstr_t* c);
// The operation's number in its run.
int cda_GetOperCompactNum(const irv7n_Oper_r* op);
void cda_SetOperCompactNum(irv7n_Oper_r* op, int n);

// Resource lists.
void cda_AddOperToResourceList(irv7n_Oper_r* op, int64_t key, cda_DepConstr_t* c);
cda_ListElem_r* cda_GetFirstListElem(int64_t key, cda_DepConstr_t* c);
void cda_RmOperFromResourceLists(irv7n_Oper_r* op, cda_DepConstr_t* c);
void cda_AddOperToListsByOperands(irv7n_Oper_r* op, cda_DepConstr_t* c);
// The key of one unit of a register in the role given (0 result, 1 argument).
int64_t cda_GetRegUnitKey(unsigned kind, int64_t unit, unsigned isArg);
// The units a register operand covers: the first returned, the count through count.
int64_t cda_GetOperandUnits(const irv7n_Operand_r* a, int* count);

// The gate of every rule edge: the filter, then control edges kept unique within a node.
void* cda_MakeDepInternal(irv7n_Oper_r* from, irv7n_Oper_r* to, unsigned depClass,
                          unsigned resource, cda_DepConstr_t* c);
// Non-zero: the edge a -> b of the class may be omitted.
int cda_IsOpersDisjoint(irv7n_Oper_r* a, irv7n_Oper_r* b, cda_DepConstr_t* c, unsigned depClass);

#endif
