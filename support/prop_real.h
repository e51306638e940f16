// Bit-vector data-flow propagation over graphs: an "in" and an "out" vector per node, and
// solvers that run the client's transfer and meet functions until nothing changes.
#ifndef VYQ_SUPPORT_PROP_REAL_H
#define VYQ_SUPPORT_PROP_REAL_H

#include <cstddef>
#include <cstdint>

#include "support/array.h"
#include "support/bitv.h"
#include "support/graph.h"
#include "support/hash.h"
#include "support/list.h"
#include "support/mem_manager.h"

// 0, the only kind: bit vectors.
typedef uint32_t prop_ObjType_t;
enum : uint32_t {
    PROP_OBJ_BITV = 0,
};

// 0: a graph whose space-0 lists may serve as neighbours; others need neighbour functions.
typedef int prop_GraphType_t;
enum : int {
    PROP_GRAPH_STD = 0,
};

// The sweeps treat every value but 1 as forward, the worklists every value but 0 as backward.
typedef int prop_Dir_t;
enum : int {
    PROP_DIR_FORWARD = 0,
    PROP_DIR_BACKWARD = 1,
};

// 0 worklist; anything else sweeps in compact-number order.
typedef int prop_Technique_t;
enum : int {
    PROP_TECH_WORKLIST = 0,
    PROP_TECH_RPO = 1,
};

// 1 one sweep; anything else sweeps until nothing changes.
typedef int prop_Mode_t;
enum : int {
    PROP_MODE_UNTIL_STABLE = 0,
    PROP_MODE_ONE_SWEEP = 1,
};

// Accepted and ignored.
typedef int prop_Region_t;

// The position of a client's neighbour walk: the solver provides it, the client's functions fill
// it; by convention the second word holds the current edge.
struct graph_Search_t {
    void* ref;
    void* edge;
};

// result = a op b.
typedef bitv_Vect_r* (*prop_BitvOper_t)(const bitv_Vect_r* a, const bitv_Vect_r* b,
                                        bitv_Vect_r* result);
// Called once per visit of a node, before its edges (typically the transfer).
typedef void (*prop_NodeFunc_t)(void* node, void* data);
// Propagates from node to one neighbour; 0 when the neighbour's vector changed.
typedef unsigned (*prop_EdgeFunc_t)(void* node, void* neighbour, void* data);
// The first and the next neighbour in a direction, or null.
typedef void* (*prop_FirstNeighbourFunc_t)(void* node, graph_Search_t* search, graph_Dir_t dir);
typedef void* (*prop_NextNeighbourFunc_t)(graph_Search_t* search, graph_Dir_t dir);

// A propagation object. Elements are the vectors' owners (graph nodes by compact number),
// members what the bits stand for. Clients read the arrays directly.
struct prop_Obj_r {
    uint32_t type;         // prop_ObjType_t
    arr_Array_t* in;       // `elements` vectors of `members` bits
    arr_Array_t* out;      // the same
    bitv_Vect_r* inFlags;  // one bit per element
    bitv_Vect_r* outFlags; // one bit per element
    void* reserved;        // zero
    prop_BitvOper_t meet;  // AND
    prop_BitvOper_t join;  // OR
    hash_Table_r* members; // member reference -> bit number, or null
    uint32_t marker;       // the client's graph marker; GRAPH_NO_MARKER at creation
};
static_assert(offsetof(prop_Obj_r, in) == 8 && offsetof(prop_Obj_r, members) == 64 &&
                  offsetof(prop_Obj_r, marker) == 72 && sizeof(prop_Obj_r) == 80,
              "propagation object layout");

void prop_Init();

// pool null: the package's own pool. memberList (its header or first unit) numbers its units'
// references from 0 in list order and must have `members` units; without one members must be
// positive. The name is not used.
prop_Obj_r* prop_CreateObj(mem_Pool_r* pool, prop_ObjType_t type, list_Unit_r* memberList,
                           int elements, int members, const char* name);
// Frees the vectors, the member table and the unit; returns the freed handle.
prop_Obj_r* prop_DeleteObj(prop_Obj_r* obj);

inline hash_Table_r* prop_GetObjTbl(const prop_Obj_r* obj)
{
    return obj->members;
}
inline void prop_SetObjTbl(prop_Obj_r* obj, hash_Table_r* table, const char* /*name*/)
{
    obj->members = table;
}
inline void prop_SetObjMarker(prop_Obj_r* obj, unsigned marker, const char* /*name*/)
{
    obj->marker = marker;
}
inline bitv_Vect_r* prop_GetObjOutArrayFlags(const prop_Obj_r* obj)
{
    return obj->outFlags;
}
inline prop_BitvOper_t prop_GetObjMeetOper(const prop_Obj_r* obj)
{
    return obj->meet;
}
inline prop_BitvOper_t prop_GetObjJoinOper(const prop_Obj_r* obj)
{
    return obj->join;
}
inline void prop_SetObjInElemFlag_0(prop_Obj_r* obj, int n)
{
    bitv_SetBit_0(obj->inFlags, n);
}
inline void prop_SetObjInElemFlag_1(prop_Obj_r* obj, int n)
{
    bitv_SetBit_1(obj->inFlags, n);
}
inline void prop_SetObjOutElemFlag_0(prop_Obj_r* obj, int n)
{
    bitv_SetBit_0(obj->outFlags, n);
}
inline void prop_SetObjOutElemFlag_1(prop_Obj_r* obj, int n)
{
    bitv_SetBit_1(obj->outFlags, n);
}
inline unsigned prop_IsObjOutElemFlag_1(const prop_Obj_r* obj, int n)
{
    return (unsigned)bitv_GetBit(obj->outFlags, n);
}
inline int prop_GetObjElemsNum(const prop_Obj_r* obj)
{
    return obj->in->count;
}
// The vectors of element n.
inline bitv_Vect_r* prop_GetObjInVect(const prop_Obj_r* obj, int n)
{
    return ((bitv_Vect_r**)arr_GetElems(obj->in))[n];
}
inline bitv_Vect_r* prop_GetObjOutVect(const prop_Obj_r* obj, int n)
{
    return ((bitv_Vect_r**)arr_GetElems(obj->out))[n];
}

// ---- Solvers -----------------------------------------------------------------------------------
// Technique 0: prop_DoPropByWorklist; otherwise prop_DoPropByRPONumbering.
void prop_DoProp(prop_GraphType_t graphType, void* start, void* end, prop_NodeFunc_t nodeFunc,
                 prop_EdgeFunc_t edgeFunc, void* data, prop_Dir_t dir,
                 prop_FirstNeighbourFunc_t first, prop_NextNeighbourFunc_t next,
                 prop_Technique_t technique, prop_Mode_t mode, prop_Region_t region);
// Sweeps over the compact numbers from start's to the highest, which the client has made a
// reverse post-order; end is not used. Without neighbour functions the neighbours are the
// space-0 lists, and the graph type must be 0.
void prop_DoPropByRPONumbering(prop_GraphType_t graphType, void* start, void* end,
                               prop_NodeFunc_t nodeFunc, prop_EdgeFunc_t edgeFunc, void* data,
                               prop_Dir_t dir, prop_FirstNeighbourFunc_t first,
                               prop_NextNeighbourFunc_t next, prop_Mode_t mode);
// First-in first-out from start (forward) or end (backward).
void prop_DoPropByWorklist(prop_GraphType_t graphType, void* start, void* end,
                           prop_NodeFunc_t nodeFunc, prop_EdgeFunc_t edgeFunc, void* data,
                           prop_Dir_t dir, prop_FirstNeighbourFunc_t first,
                           prop_NextNeighbourFunc_t next, prop_Mode_t mode);
// The worklist with the neighbours of one space's lists.
void prop_DoPropOnGraphByWorklist(void* start, prop_NodeFunc_t nodeFunc, prop_EdgeFunc_t edgeFunc,
                                  void* data, prop_Dir_t dir, int space);

#endif
