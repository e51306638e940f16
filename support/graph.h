// Directed graphs over pool units: nodes, edges in up to eight edge spaces, cheap visit markers,
// node numberings and the compact-number table that lets bit-vector analyses index by node.
#ifndef VYQ_SUPPORT_GRAPH_H
#define VYQ_SUPPORT_GRAPH_H

#include <cstddef>
#include <cstdint>

#include "support/list.h"
#include "support/mem_manager.h"

struct arr_Array_t;

// Graphs, nodes and edges are handled as untyped references: the address of the client's data
// inside a pool unit. The package's own record hangs off the unit as its first attribute.

// Which way along edges: 0 successors (the edge's destination), 1 predecessors (its source).
// The other direction of d is d ^ 1.
typedef int graph_Dir_t;
enum : int {
    GRAPH_DIR_SUCC = 0,
    GRAPH_DIR_PRED = 1,
};

// Where an edge goes in a list relative to a reference edge: 0 after it (at the front without
// one), 1 before it (at the back without one).
typedef int graph_ListDir_t;
enum : int {
    GRAPH_LIST_FORWARD = 0,
    GRAPH_LIST_BACKWARD = 1,
};

// Numbering slots of a node; 5 is no slot but the node-list position, only as a source of
// compact numbers.
typedef int graph_Numbering_t;
enum : int {
    GRAPH_NUM_NODE = 0,
    GRAPH_NUM_RPO = 1,
    GRAPH_NUM_PREORDER = 2,
    GRAPH_NUM_CLIENT = 3,
    GRAPH_NUM_COMPACT = 4,
    GRAPH_NUM_LIST_POSITION = 5,
};

// Next node number in the upper half, next edge number in the lower.
typedef uint64_t graph_State_t;

#define GRAPH_MAX_SPACES 8
#define GRAPH_MARKER_SCALES 6
#define GRAPH_NUMBERINGS 5
// Every space of a node.
#define GRAPH_ALL_SPACES 0xFFFFFFFFu
// Taken by walks to mean "make a marker of your own"; no node or edge ever carries it.
#define GRAPH_NO_MARKER 0xFFFFFFE0u

// Graph flags word: space count in the top four bits, compact numbering on, dense table.
#define GRAPH_FLAG_SPACES_SHIFT 28
#define GRAPH_FLAG_COMPACT (1u << 27)
#define GRAPH_FLAG_DENSE (1u << 26)

// Edge space-and-number word.
#define GRAPH_EDGE_SPACE_SHIFT 24
#define GRAPH_EDGE_NUM_MASK 0xFFFFFFu

// Node owner word: owner bits above, space count in the low byte.
#define GRAPH_NODE_SPACES_MASK 0xFFu

// ---- Records -----------------------------------------------------------------------------------

struct graph_Graph_r {
    mem_Pool_r* edge_pools[GRAPH_MAX_SPACES]; // standard edge pool of each space, or null
    mem_Pool_r* node_pool;                    // standard node pool
    void* first_node;
    void** compact_table; // node of each compact number; null while compact numbering is off
    uint16_t marker_mask; // bit k while marker scale k is taken
    uint16_t marker_last; // scale of the last marker made
    uint32_t marker_counters[GRAPH_MARKER_SCALES];
    uint16_t marker_spare16; // cleared with the marker state, never read
    uint32_t marker_spare[2];
    uint32_t node_count;
    uint32_t next_node_num;
    uint32_t next_edge_num;
    int32_t compact_capacity;
    int32_t compact_highest; // -1 when none
    uint32_t flags;
    uint32_t reserved;
};
static_assert(offsetof(graph_Graph_r, node_pool) == 64 &&
                  offsetof(graph_Graph_r, first_node) == 72 &&
                  offsetof(graph_Graph_r, compact_table) == 80 &&
                  offsetof(graph_Graph_r, marker_mask) == 88 &&
                  offsetof(graph_Graph_r, marker_counters) == 92 &&
                  offsetof(graph_Graph_r, node_count) == 128 &&
                  offsetof(graph_Graph_r, flags) == 148 && sizeof(graph_Graph_r) == 160,
              "graph record layout");

// The node record; its pool's attribute is sized for the pool's spaces, so only that many pairs
// of list heads follow the fixed part.
struct graph_Node_r {
    void* next;
    void* prev;
    void* graph;
    void* copy;
    uint32_t marks[GRAPH_MARKER_SCALES];
    int32_t nums[GRAPH_NUMBERINGS];
    uint32_t owner_spaces; // owner bits 8-31, space count 0-7
    void* lists[][2];      // per space: successor list head, predecessor list head
};
static_assert(offsetof(graph_Node_r, marks) == 32 && offsetof(graph_Node_r, nums) == 56 &&
                  offsetof(graph_Node_r, owner_spaces) == 76 && offsetof(graph_Node_r, lists) == 80,
              "node record layout");

struct graph_Edge_r {
    void* ends[2]; // 0 destination, 1 source
    void* next[2]; // 0 in the source's successor list, 1 in the destination's predecessor list
    void* prev[2];
    void* copy;
    uint32_t marks[GRAPH_MARKER_SCALES];
    uint32_t space_num; // space 24-31, number 0-23
};
static_assert(offsetof(graph_Edge_r, copy) == 48 && offsetof(graph_Edge_r, marks) == 56 &&
                  offsetof(graph_Edge_r, space_num) == 80 && sizeof(graph_Edge_r) == 88,
              "edge record layout");

// A saved compact numbering. `table` holds slots 0..highest; `nodes` has one unit per node with
// the node in its first data word and its compact number in the second.
struct graph_CompactNumInfo_t {
    void* graph; // null: nothing saved
    int32_t capacity;
    int32_t highest;
    arr_Array_t* table;
    list_Unit_r* nodes;
};

// Lists exchanged with this package (saved numberings, renumbering, reordering, marking) hold a
// node or edge in each unit's first data word and the unit's integer in its second.

// ---- Records of handles ------------------------------------------------------------------------
inline graph_Graph_r* graph_GetGraphRec(const void* graph)
{
    return (graph_Graph_r*)mem_GetAttr1(graph);
}
inline graph_Node_r* graph_GetNodeRec(const void* node)
{
    return (graph_Node_r*)mem_GetAttr1(node);
}
inline graph_Edge_r* graph_GetEdgeRec(const void* edge)
{
    return (graph_Edge_r*)mem_GetAttr1(edge);
}

// ---- Inline field access -----------------------------------------------------------------------
inline void* graph_GetFirstNode(const void* graph)
{
    return graph_GetGraphRec(graph)->first_node;
}
inline void* graph_GetNextNode(const void* node)
{
    return graph_GetNodeRec(node)->next;
}
inline void* graph_GetPrevNode(const void* node)
{
    return graph_GetNodeRec(node)->prev;
}
inline void* graph_GetNodeGraph(const void* node)
{
    return graph_GetNodeRec(node)->graph;
}
inline int graph_GetNodesNumber(const void* graph)
{
    return (int)graph_GetGraphRec(graph)->node_count;
}
inline int graph_GetNodeSpacesNumber(const void* node)
{
    return (int)(graph_GetNodeRec(node)->owner_spaces & GRAPH_NODE_SPACES_MASK);
}
inline void* graph_GetNodeFirstEdgeInSpace(const void* node, graph_Dir_t dir, int space)
{
    return graph_GetNodeRec(node)->lists[space][dir];
}
inline void* graph_GetEdgeNextInSpace(const void* edge, graph_Dir_t dir)
{
    return graph_GetEdgeRec(edge)->next[dir];
}
inline void* graph_GetEdgePrevInSpace(const void* edge, graph_Dir_t dir)
{
    return graph_GetEdgeRec(edge)->prev[dir];
}
inline void* graph_GetEdgeNode(const void* edge, graph_Dir_t dir)
{
    return graph_GetEdgeRec(edge)->ends[dir];
}
inline int graph_GetEdgeSpace(const void* edge)
{
    return (int)(graph_GetEdgeRec(edge)->space_num >> GRAPH_EDGE_SPACE_SHIFT);
}
inline int graph_GetEdgeNum(const void* edge)
{
    return (int)(graph_GetEdgeRec(edge)->space_num & GRAPH_EDGE_NUM_MASK);
}
inline int graph_GetNodeNumber(const void* node, graph_Numbering_t numbering)
{
    return graph_GetNodeRec(node)->nums[numbering];
}
inline void graph_SetNodeNumber(void* node, graph_Numbering_t numbering, int value)
{
    graph_GetNodeRec(node)->nums[numbering] = value;
}
inline void* graph_GetNodeCopy(const void* node)
{
    return graph_GetNodeRec(node)->copy;
}
inline void* graph_GetEdgeCopy(const void* edge)
{
    return graph_GetEdgeRec(edge)->copy;
}

// ---- Markers (inline) --------------------------------------------------------------------------
// A marker is counter * 32 + 4 * scale; a node or edge carries it while its slot of that scale
// holds the counter, so a fresh marker needs no clearing pass.
inline unsigned graph_GetMarkerScale(unsigned marker)
{
    return (marker >> 2) & 7;
}
inline void graph_MarkNode(void* node, unsigned marker)
{
    uint32_t* slot = &graph_GetNodeRec(node)->marks[graph_GetMarkerScale(marker)];
    if (*slot != marker >> 5) *slot = marker >> 5;
}
inline bool graph_IsNodeMarked(const void* node, unsigned marker)
{
    return graph_GetNodeRec(node)->marks[graph_GetMarkerScale(marker)] == marker >> 5;
}
inline void graph_MarkEdge(void* edge, unsigned marker)
{
    uint32_t* slot = &graph_GetEdgeRec(edge)->marks[graph_GetMarkerScale(marker)];
    if (*slot != marker >> 5) *slot = marker >> 5;
}
inline bool graph_IsEdgeMarked(const void* edge, unsigned marker)
{
    return graph_GetEdgeRec(edge)->marks[graph_GetMarkerScale(marker)] == marker >> 5;
}
// Marks already made stay and stop matching once the scale's counter moves on.
inline void graph_FreeMarker(void* graph, unsigned marker)
{
    graph_GetGraphRec(graph)->marker_mask &= (uint16_t) ~(1u << graph_GetMarkerScale(marker));
}

// ---- Compact table (inline) --------------------------------------------------------------------
inline void* graph_GetNodeByCompactNumber(const void* graph, int n)
{
    const graph_Graph_r* g = graph_GetGraphRec(graph);
    return (n >= 0 && n <= g->compact_highest) ? g->compact_table[n] : nullptr;
}
inline int graph_GetMaxCompactNumber(const void* graph)
{
    return graph_GetGraphRec(graph)->compact_highest;
}

// ---- Iteration by space pattern (inline) -------------------------------------------------------
// The head of the first non-empty list of the direction among the node's spaces in the pattern,
// lowest space first.
inline void* graph_GetFirstEdgeByPattern(const void* node, graph_Dir_t dir, unsigned pattern)
{
    const graph_Node_r* n = graph_GetNodeRec(node);
    int spaces = (int)(n->owner_spaces & GRAPH_NODE_SPACES_MASK);
    for (int s = 0; s < spaces; s++)
        if ((pattern >> s) & 1u)
            if (void* e = n->lists[s][dir]) return e;
    return nullptr;
}
// The next edge of the same list; at its end the head of the next non-empty list of a higher
// space in the pattern of the node that owns the list.
inline void* graph_GetNextEdgeByPattern(const void* edge, graph_Dir_t dir, unsigned pattern)
{
    const graph_Edge_r* e = graph_GetEdgeRec(edge);
    if (void* next = e->next[dir]) return next;
    const graph_Node_r* n = graph_GetNodeRec(e->ends[dir ^ 1]);
    int spaces = (int)(n->owner_spaces & GRAPH_NODE_SPACES_MASK);
    for (int s = (int)(e->space_num >> GRAPH_EDGE_SPACE_SHIFT) + 1; s < spaces; s++)
        if ((pattern >> s) & 1u)
            if (void* h = n->lists[s][dir]) return h;
    return nullptr;
}
inline void* graph_GetFirstSucc(const void* node)
{
    return graph_GetFirstEdgeByPattern(node, GRAPH_DIR_SUCC, GRAPH_ALL_SPACES);
}
inline void* graph_GetFirstPred(const void* node)
{
    return graph_GetFirstEdgeByPattern(node, GRAPH_DIR_PRED, GRAPH_ALL_SPACES);
}
inline void* graph_GetNextSucc(const void* edge)
{
    return graph_GetNextEdgeByPattern(edge, GRAPH_DIR_SUCC, GRAPH_ALL_SPACES);
}
inline void* graph_GetNextPred(const void* edge)
{
    return graph_GetNextEdgeByPattern(edge, GRAPH_DIR_PRED, GRAPH_ALL_SPACES);
}

// ---- Start-up and pools ------------------------------------------------------------------------
void graph_Init();
// Units of max(dataSize, 4) bytes, 32 a block; a second client attribute slot when attrs is 2.
mem_Pool_r* graph_NewGraphPool(unsigned long dataSize, int ignored, int attrs);
// Blocks of 128 units when expected exceeds 512, else 32.
mem_Pool_r* graph_NewNodePool(unsigned long dataSize, int spaces, int ignored, int attrs,
                              int expected);
mem_Pool_r* graph_NewEdgePool(unsigned long dataSize, int ignored, int attrs, int expected);
// Lets the units of an existing fixed-unit pool (made with an attribute slot) become nodes.
mem_Pool_r* graph_AllocGraphAttrs(mem_Pool_r* pool, int spaces);
mem_Pool_r* graph_DeleteGraphAttrs(mem_Pool_r* pool);
void graph_SetGraphEdgePool(void* graph, int space, mem_Pool_r* pool);
void graph_SetGraphNodePool(void* graph, mem_Pool_r* pool);
int graph_GetGraphCurEdgeNum(const void* graph);
void graph_SetGraphCurEdgeNum(void* graph, int num);

// ---- Graphs ------------------------------------------------------------------------------------
// A null pool takes the record from the package's own graph pool. Own pools: an edge pool for
// space 0 and a node pool for `spaces` spaces, deleted with the graph.
void* graph_NewGraph(mem_Pool_r* pool, int spaces, unsigned ownEdgePool, unsigned ownNodePool,
                     int ignored, unsigned long edgeDataSize, unsigned long nodeDataSize,
                     int edgeAttrs, int nodeAttrs);
void graph_ClearGraph(void* graph);
// Only when every node and edge lives in the standard pools and no edge joins another graph.
void graph_ClearIsolatedGraph(void* graph);
void graph_DeleteGraph(void* graph);
void graph_DeleteIsolatedGraph(void* graph, unsigned edgesInStdPools);
graph_State_t graph_GetCurrentState(const void* graph);
void graph_SetCurrentState(void* graph, graph_State_t state);
inline int graph_GetStateNodeNumber(graph_State_t state)
{
    return (int)(uint32_t)(state >> 32);
}
inline int graph_GetStateEdgeNumber(graph_State_t state)
{
    return (int)(uint32_t)state;
}

// ---- Nodes -------------------------------------------------------------------------------------
void* graph_InitNode(void* graph, mem_Pool_r* pool);
void* graph_IncludeNode(void* graph, void* unit);
// Deletes every edge of the node and takes it out of the graph; the unit is kept.
void* graph_ExcludeNode(void* node);

// ---- Edges -------------------------------------------------------------------------------------
// New edges go to the front of the source's successor list and the destination's predecessor
// list. A null pool takes the space's standard pool of the source's graph.
void* graph_MakeEdgeInSpace(mem_Pool_r* pool, void* from, void* to, int space);
void* graph_MakeEdgeInStdSpace(void* from, void* to, int space);
void* graph_MakeEdge(mem_Pool_r* pool, void* from, void* to);
// Returns the freed handle.
void* graph_DeleteEdge(void* edge);
int graph_DeleteEdgesInSpace(void* node, graph_Dir_t dir, int space);
int graph_DeletePredsInSpace(void* node, int space);
int graph_DeleteSuccsInSpace(void* node, int space);
int graph_DeleteSuccs(void* node);
void graph_DeleteAllEdgesInSpace(void* graph, int space);
// Drops the space's edges with its standard pool: cleared (deletePool 0) or deleted.
void graph_DeleteAllEdgesInStdSpace(void* graph, int space, unsigned deletePool);

// ---- Whole-graph iteration and queries ---------------------------------------------------------
// Successor edges only, node-list order, each node space by space.
void* graph_GetGraphFirstEdge(const void* graph);
void* graph_GetGraphFirstEdgeInSpace(const void* graph, int space);
void* graph_GetGraphNextEdgeByPattern(const void* edge, unsigned pattern);
int graph_GetGraphEdgeNumber(const void* graph);
int graph_CountGraphEdgeNumberInSpace(const void* graph, int space);
int graph_GetNodeEdgesNumberInSpace(const void* node, graph_Dir_t dir, int space);
// Space 0 only: dir 0 an edge node->other, dir 1 an edge other->node.
void* graph_FindEdge(const void* node, const void* other, graph_Dir_t dir);

// ---- Markers -----------------------------------------------------------------------------------
// At most six at a time; a seventh is an internal compiler error.
unsigned graph_NewMarker(void* graph);
// A further marker of the same scale; the scale stays taken or free as it was.
unsigned graph_DeriveMarker(unsigned marker, void* graph);
unsigned graph_IsAllMarkersFree(const void* graph);
// The list is given by its header or its first unit.
list_Unit_r* graph_MarkNodesList(list_Unit_r* list, unsigned marker);

// ---- Numberings --------------------------------------------------------------------------------
// A list header whose first data word holds the numbering, a unit per node in reverse node order.
list_Unit_r* graph_SaveNumbering(void* graph, graph_Numbering_t numbering);
// Writes the numbers back and deletes the list.
void graph_RestoreNumbering(list_Unit_r* saved);
void graph_RenumberNodes(void* graph, list_Unit_r* first, int next);
void graph_RenumberEdges(void* graph, list_Unit_r* first, int next);

// ---- Compact numbering -------------------------------------------------------------------------
void* graph_EnableCompactNumbering(void* graph, graph_Numbering_t numbering, int start);
void* graph_DisableCompactNumbering(void* graph);
graph_CompactNumInfo_t graph_SaveCompactNumbering(void* graph);
void graph_RestoreCompactNumbering(graph_CompactNumInfo_t info);
// Rebuilds the table from compact numbers already written into the nodes, all in 0..highest.
void graph_RenumberCompactNodes(void* graph, int highest);

// ---- Orders ------------------------------------------------------------------------------------
// The list must name every node of the graph once.
void graph_ReorderNodes(void* graph, list_Unit_r* list);
// Only this list is relinked; the edges keep their places in the lists of their other ends.
void graph_ReorderNodeEdgesInSpace(void* node, int space, graph_Dir_t dir, list_Unit_r* list);

#endif
