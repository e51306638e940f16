// Traversals shared by the phases: depth-first and topological walks with callbacks, marking of
// reachable nodes, depth-first numbering, sorting by a numbering, and reachability bit vectors.
#ifndef VYQ_SUPPORT_GRAPH_WALK_H
#define VYQ_SUPPORT_GRAPH_WALK_H

#include <cstddef>
#include <cstdint>

#include "support/array.h"
#include "support/bitv.h"
#include "support/graph.h"

// 1 enters a node only after all its accepted incoming edges have been walked; any other value
// is the plain depth-first walk.
enum graph_WalkType_t : int {
    GRAPH_WALK_DEPTH_FIRST = 0,
    GRAPH_WALK_TOPOLOGICAL = 1,
};

struct graph_WalkInfo_t;

// Pre-visit and post-visit: setting info->stop ends the walk; the value returned becomes the
// walk's result.
typedef void* (*graph_VisitFunc_t)(void* node, graph_WalkInfo_t* info);
// Nonzero: the edge may be followed.
typedef unsigned (*graph_EdgeFilter_t)(void* edge);

// The walk record lives on the walking function's stack; callbacks get its address.
struct graph_WalkInfo_t {
    uint32_t stop;      // set by a callback to end the walk
    void* result;       // value of the last pre-visit or post-visit call
    void* start;        // start node of the topological walk
    int32_t dir;        // graph_Dir_t of the walk
    int32_t reverseDir; // dir ^ 1 (topological walk)
    uint32_t pattern;   // spaces whose edges are walked
    int32_t space;      // the space of a one-space walk without a filter
    uint32_t marker;    // marks the visited nodes and followed edges
    graph_VisitFunc_t pre;
    graph_VisitFunc_t post;
    graph_EdgeFilter_t filter;
};
static_assert(offsetof(graph_WalkInfo_t, stop) == 0, "callbacks may take the record as its flag");

// The position of a walk over one node's reachable nodes.
struct graph_ReachableSearch_t {
    int32_t bit;
    bitv_Vect_r* vect;
    void* graph;
};

// ---- Walks -------------------------------------------------------------------------------------
// marker is the caller's (nodes and followed edges stay marked) or GRAPH_NO_MARKER (a marker of
// the walk's own, freed at the end). Returns the walk record's result.
void* graph_Walk(void* start, graph_Dir_t dir, unsigned marker, graph_WalkType_t type,
                 graph_VisitFunc_t pre, graph_VisitFunc_t post, graph_EdgeFilter_t filter);
void* graph_WalkInSpace(void* start, graph_Dir_t dir, int space, unsigned marker,
                        graph_WalkType_t type, graph_VisitFunc_t pre, graph_VisitFunc_t post,
                        graph_EdgeFilter_t filter);
// Marks the reached nodes and the walked edges with the caller's marker; returns start.
void* graph_MarkReachableNodesByPattern(void* start, graph_Dir_t dir, unsigned pattern,
                                        unsigned marker, graph_EdgeFilter_t filter);

// ---- Numberings --------------------------------------------------------------------------------
// Pre-order (numbering 2) and reverse post-order (numbering 1) numbers from base for the nodes
// reachable from start; the others get -1. Returns base + the number of reachable nodes.
int graph_BaseNumberingInSpace(void* graph, void* start, graph_Dir_t dir, int space, int base);
// Ascending along `next` for list direction 0, descending for 1; numbers compare unsigned, so
// unnumbered nodes (-1) count as the highest.
void* graph_SortNodesByNumber(void* graph, graph_Numbering_t numbering, graph_ListDir_t listDir);

// ---- Reachability ------------------------------------------------------------------------------
// An array of bit vectors indexed by compact number: node i's vector holds the nodes reachable
// from it, itself included. size 0 takes the highest compact number + 1. single 1 makes one
// pass (exact on acyclic spaces); otherwise passes run until nothing changes.
arr_Array_t* graph_MakeReachabilityAnalysisInSpace(void* start, int space, int size,
                                                   graph_Dir_t dir, unsigned single);
// Along successors, not following edges that carry edgeMarker.
arr_Array_t* graph_MakeReachabilityAnalysisInSpaceMarked(void* start, int space,
                                                         unsigned edgeMarker, unsigned single);
arr_Array_t* graph_DeleteReachabilityInfo(arr_Array_t* info);
// 1 also when either node has no compact number.
inline unsigned graph_IsNodesReachable(arr_Array_t* info, void* from, void* to)
{
    int f = graph_GetNodeNumber(from, GRAPH_NUM_COMPACT);
    int t = graph_GetNodeNumber(to, GRAPH_NUM_COMPACT);
    if (f == -1 || t == -1) return 1;
    return (unsigned)bitv_GetBit(((bitv_Vect_r**)arr_GetElems(info))[f], t);
}
// Ascending compact numbers, the node itself among them; null at the end.
void* graph_GetNodeFirstReachableNode(void* node, arr_Array_t* info,
                                      graph_ReachableSearch_t* search);
void* graph_GetNodeNextReachableNode(graph_ReachableSearch_t* search);

// ---- Tracing hooks: callers name the graph changes they make; this build records nothing -------
inline void graph_EnableTrace(void* /*graph*/, void* /*ref*/, const char* /*name*/) {}
inline void graph_DisableTrace(void* /*graph*/) {}
inline void graph_BeginTraceEvent(void* /*graph*/, const char* /*event*/) {}
inline void graph_EndTraceEvent(void* /*graph*/) {}
inline void graph_SetGraphSpaceNames(void* /*graph*/, const char* const* /*names*/) {}

#endif
