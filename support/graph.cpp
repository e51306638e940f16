// Directed graphs over pool units: the life of graphs, nodes and edges, iteration, markers,
// numberings, the compact-number table and reordering.
#include "support/graph.h"

#include <cstring>

#include "support/array.h"
#include "support/graph_list.h"
#include "support/ice.h"

static bool graph_IsInit;
// Records of graphs made without a pool of the caller's.
static mem_Pool_r* graph_InternalPool;

// A marker counter is restarted before it can reach the no-marker value's counter.
static const uint32_t GRAPH_MARKER_COUNTER_LIMIT = 0x7FFFFEE;

// ---- Small helpers -----------------------------------------------------------------------------

static inline int graph_GetSpaces(const graph_Node_r* n)
{
    return (int)(n->owner_spaces & GRAPH_NODE_SPACES_MASK);
}

static inline size_t graph_NodeRecordSize(int spaces)
{
    return offsetof(graph_Node_r, lists) + 2 * sizeof(void*) * (size_t)spaces;
}

// The number of spaces a pool's node records have room for.
static inline int graph_GetPoolSpaces(const mem_Pool_r* pool)
{
    return (int)((pool->attr[0]->size - offsetof(graph_Node_r, lists)) / (2 * sizeof(void*)));
}

static mem_Pool_r* graph_NewPackagePool(unsigned long dataSize, int attrs, unsigned perBlock,
                                        size_t recordSize)
{
    mem_InitPool_t init = {};
    init.fixed = 1;
    init.size = dataSize < 4 ? 4 : dataSize;
    init.per_block = perBlock;
    init.attr_count = attrs == 2 ? 2 : 1;
    init.attr1_size = recordSize;
    return mem_NewPoolS(&init);
}

// ---- Start-up and pools ------------------------------------------------------------------------

void graph_Init()
{
    graph_IsInit = true;
}

mem_Pool_r* graph_NewGraphPool(unsigned long dataSize, int, int attrs)
{
    return graph_NewPackagePool(dataSize, attrs, 32, sizeof(graph_Graph_r));
}

mem_Pool_r* graph_NewNodePool(unsigned long dataSize, int spaces, int, int attrs, int expected)
{
    return graph_NewPackagePool(dataSize, attrs, expected > 512 ? 128 : 32,
                                graph_NodeRecordSize(spaces));
}

mem_Pool_r* graph_NewEdgePool(unsigned long dataSize, int, int attrs, int expected)
{
    return graph_NewPackagePool(dataSize, attrs, expected > 512 ? 128 : 32, sizeof(graph_Edge_r));
}

mem_Pool_r* graph_AllocGraphAttrs(mem_Pool_r* pool, int spaces)
{
    mem_AllocAttr1(pool, graph_NodeRecordSize(spaces));
    return pool;
}

mem_Pool_r* graph_DeleteGraphAttrs(mem_Pool_r* pool)
{
    mem_DeleteAttr1(pool);
    return pool;
}

void graph_SetGraphEdgePool(void* graph, int space, mem_Pool_r* pool)
{
    graph_GetGraphRec(graph)->edge_pools[space] = pool;
}

void graph_SetGraphNodePool(void* graph, mem_Pool_r* pool)
{
    graph_GetGraphRec(graph)->node_pool = pool;
}

int graph_GetGraphCurEdgeNum(const void* graph)
{
    return (int)graph_GetGraphRec(graph)->next_edge_num;
}

void graph_SetGraphCurEdgeNum(void* graph, int num)
{
    graph_GetGraphRec(graph)->next_edge_num = (uint32_t)num;
}

// ---- Compact table -----------------------------------------------------------------------------

// The table is the one unit of a pool of its own, so releasing it is deleting that pool.
static void** graph_NewCompactTable(int capacity)
{
    mem_Pool_r* pool = mem_NewPoolFixed(sizeof(void*) * (size_t)capacity, 1);
    return (void**)mem_NewEntry(pool);
}

static void graph_ReleaseCompactTable(graph_Graph_r* g)
{
    if (g->compact_table != nullptr) mem_DeletePool(mem_GetEntryPool(g->compact_table));
    g->compact_table = nullptr;
}

// Makes room for slot `need`: 32 slots below 16, doubling below 512, then 256 more at a time.
static void graph_GrowCompactTable(graph_Graph_r* g, int need)
{
    int capacity = g->compact_capacity;
    while (need >= capacity) {
        if (capacity < 16)
            capacity = 32;
        else if (capacity < 512)
            capacity *= 2;
        else
            capacity += 256;
    }
    void** table = graph_NewCompactTable(capacity);
    int used = g->compact_highest + 1;
    if (used > 0 && g->compact_table != nullptr)
        std::memcpy(table, g->compact_table, sizeof(void*) * (size_t)used);
    std::memset(table + used, 0, sizeof(void*) * (size_t)(capacity - used));
    graph_ReleaseCompactTable(g);
    g->compact_table = table;
    g->compact_capacity = capacity;
}

// Compact numbering on with an empty table of the given capacity.
static void graph_SetEmptyCompactTable(graph_Graph_r* g, int capacity)
{
    g->compact_table = graph_NewCompactTable(capacity);
    std::memset(g->compact_table, 0, sizeof(void*) * (size_t)capacity);
    g->compact_capacity = capacity;
    g->compact_highest = -1;
}

// ---- Graphs ------------------------------------------------------------------------------------

void* graph_NewGraph(mem_Pool_r* pool, int spaces, unsigned ownEdgePool, unsigned ownNodePool, int,
                     unsigned long edgeDataSize, unsigned long nodeDataSize, int edgeAttrs,
                     int nodeAttrs)
{
    mem_Pool_r* edges = ownEdgePool ? graph_NewEdgePool(edgeDataSize, 0, edgeAttrs, 0) : nullptr;
    mem_Pool_r* nodes =
        ownNodePool ? graph_NewNodePool(nodeDataSize, spaces, 0, nodeAttrs, 0) : nullptr;
    if (pool == nullptr) {
        if (graph_InternalPool == nullptr)
            graph_InternalPool = graph_NewPackagePool(24, 1, 32, sizeof(graph_Graph_r));
        pool = graph_InternalPool;
    }
    void* graph = mem_NewEntry(pool);
    graph_Graph_r* g = graph_GetGraphRec(graph);
    std::memset(g, 0, sizeof *g);
    g->edge_pools[0] = edges;
    g->node_pool = nodes;
    g->compact_highest = -1;
    g->flags = (uint32_t)spaces << GRAPH_FLAG_SPACES_SHIFT;
    return graph;
}

static void graph_ClearMarkerState(graph_Graph_r* g)
{
    g->marker_mask = 0;
    g->marker_last = 0;
    std::memset(g->marker_counters, 0, sizeof g->marker_counters);
    g->marker_spare16 = 0;
    g->marker_spare[0] = g->marker_spare[1] = 0;
}

// Common frame of the two clearings: `freeNodes` removes the nodes and edges.
static void graph_ClearGraphWith(void* graph, void (*freeNodes)(void* graph))
{
    graph_Graph_r* g = graph_GetGraphRec(graph);
    graph_ClearMarkerState(g);
    if (g->first_node == nullptr) return;
    bool compact = (g->flags & GRAPH_FLAG_COMPACT) != 0;
    if (compact) {
        graph_ReleaseCompactTable(g);
        g->flags &= ~GRAPH_FLAG_COMPACT;
    }
    freeNodes(graph);
    g->first_node = nullptr;
    g->node_count = 0;
    g->next_node_num = 0;
    g->next_edge_num = 0;
    if (compact) {
        g->flags |= GRAPH_FLAG_COMPACT | GRAPH_FLAG_DENSE;
        graph_SetEmptyCompactTable(g, 32);
    }
}

static void graph_FreeNodesOneByOne(void* graph)
{
    graph_Graph_r* g = graph_GetGraphRec(graph);
    void* node = g->first_node;
    while (node != nullptr) {
        graph_Node_r* n = graph_GetNodeRec(node);
        int spaces = graph_GetSpaces(n);
        for (int s = 0; s < spaces; s++)
            graph_DeleteEdgesInSpace(node, GRAPH_DIR_PRED, s);
        for (int s = 0; s < spaces; s++)
            graph_DeleteEdgesInSpace(node, GRAPH_DIR_SUCC, s);
        void* next = n->next;
        g->first_node = next;
        if (next != nullptr) graph_GetNodeRec(next)->prev = nullptr;
        g->node_count--;
        mem_FreeEntry(node);
        node = next;
    }
}

static void graph_ClearStdPools(void* graph)
{
    graph_Graph_r* g = graph_GetGraphRec(graph);
    mem_ClearPool(g->node_pool);
    for (int s = 0; s < GRAPH_MAX_SPACES; s++) {
        mem_Pool_r* p = g->edge_pools[s];
        if (p == nullptr) continue;
        bool seen = false;
        for (int t = 0; t < s && !seen; t++)
            seen = g->edge_pools[t] == p;
        if (!seen) mem_ClearPool(p);
    }
}

void graph_ClearGraph(void* graph)
{
    graph_ClearGraphWith(graph, graph_FreeNodesOneByOne);
}

void graph_ClearIsolatedGraph(void* graph)
{
    graph_ClearGraphWith(graph, graph_ClearStdPools);
}

// Unlinks from both lists and frees every edge of the node's list of direction d in the space
// whose far end lies in another graph.
static void graph_DropForeignEdges(void* graph, graph_Node_r* n, int space, int d)
{
    void* edge = n->lists[space][d];
    while (edge != nullptr) {
        graph_Edge_r* e = graph_GetEdgeRec(edge);
        void* next = e->next[d];
        if (graph_GetNodeGraph(e->ends[d]) != graph) {
            graph_Unlink(e, d);
            graph_Unlink(e, d ^ 1);
            mem_FreeEntry(edge);
        }
        edge = next;
    }
}

static void graph_DeleteGraphWith(void* graph, bool foreign, bool freeEdges)
{
    graph_Graph_r* g = graph_GetGraphRec(graph);
    if ((g->flags >> GRAPH_FLAG_SPACES_SHIFT) > GRAPH_MAX_SPACES) return;
    graph_ReleaseCompactTable(g);
    if (foreign) {
        for (void* node = g->first_node; node != nullptr; node = graph_GetNextNode(node)) {
            graph_Node_r* n = graph_GetNodeRec(node);
            int spaces = graph_GetSpaces(n);
            for (int s = 0; s < spaces; s++) {
                graph_DropForeignEdges(graph, n, s, GRAPH_DIR_PRED);
                graph_DropForeignEdges(graph, n, s, GRAPH_DIR_SUCC);
            }
        }
    }
    void* node = g->first_node;
    while (node != nullptr) {
        graph_Node_r* n = graph_GetNodeRec(node);
        void* nextNode = n->next;
        if (freeEdges) {
            int spaces = graph_GetSpaces(n);
            for (int s = 0; s < spaces; s++) {
                void* edge = n->lists[s][GRAPH_DIR_SUCC];
                while (edge != nullptr) {
                    void* next = graph_GetEdgeRec(edge)->next[GRAPH_DIR_SUCC];
                    if (mem_GetEntryPool(edge) != g->edge_pools[s]) mem_FreeEntry(edge);
                    edge = next;
                }
            }
        }
        if (mem_GetEntryPool(node) != g->node_pool) mem_FreeEntry(node);
        node = nextNode;
    }
    if (g->node_pool != nullptr) mem_DeletePool(g->node_pool);
    for (int s = 0; s < GRAPH_MAX_SPACES; s++) {
        mem_Pool_r* p = g->edge_pools[s];
        if (p == nullptr) continue;
        bool seen = false;
        for (int t = 0; t < s && !seen; t++)
            seen = g->edge_pools[t] == p;
        if (!seen) mem_DeletePool(p);
    }
    mem_FreeEntry(graph);
}

void graph_DeleteGraph(void* graph)
{
    graph_DeleteGraphWith(graph, true, true);
}

void graph_DeleteIsolatedGraph(void* graph, unsigned edgesInStdPools)
{
    graph_DeleteGraphWith(graph, false, edgesInStdPools == 0);
}

graph_State_t graph_GetCurrentState(const void* graph)
{
    const graph_Graph_r* g = graph_GetGraphRec(graph);
    return ((graph_State_t)g->next_node_num << 32) | g->next_edge_num;
}

void graph_SetCurrentState(void* graph, graph_State_t state)
{
    graph_Graph_r* g = graph_GetGraphRec(graph);
    g->next_node_num = (uint32_t)(state >> 32);
    g->next_edge_num = (uint32_t)state;
}

// ---- Nodes -------------------------------------------------------------------------------------

void* graph_InitNode(void* graph, mem_Pool_r* pool)
{
    void* unit = mem_NewEntry(pool != nullptr ? pool : graph_GetGraphRec(graph)->node_pool);
    return graph_IncludeNode(graph, unit);
}

void* graph_IncludeNode(void* graph, void* unit)
{
    graph_Graph_r* g = graph_GetGraphRec(graph);
    graph_Node_r* n = graph_GetNodeRec(unit);
    int spaces = graph_GetPoolSpaces(mem_GetEntryPool(unit));
    n->graph = graph;
    n->copy = nullptr;
    std::memset(n->marks, 0, sizeof n->marks);
    n->nums[GRAPH_NUM_NODE] = (int32_t)g->next_node_num++;
    for (int i = 1; i < GRAPH_NUMBERINGS; i++)
        n->nums[i] = -1;
    n->owner_spaces = (uint32_t)spaces;
    std::memset(n->lists, 0, 2 * sizeof(void*) * (size_t)spaces);
    g->node_count++;
    void* first = g->first_node;
    n->next = first;
    n->prev = nullptr;
    if (first != nullptr) graph_GetNodeRec(first)->prev = unit;
    g->first_node = unit;
    if (g->flags & GRAPH_FLAG_COMPACT) {
        int c = g->compact_highest + 1;
        if (c >= g->compact_capacity) graph_GrowCompactTable(g, c);
        g->compact_table[c] = unit;
        g->compact_highest = c;
        n->nums[GRAPH_NUM_COMPACT] = c;
    }
    return unit;
}

void* graph_ExcludeNode(void* node)
{
    graph_Node_r* n = graph_GetNodeRec(node);
    int spaces = graph_GetSpaces(n);
    for (int s = 0; s < spaces; s++)
        graph_DeleteEdgesInSpace(node, GRAPH_DIR_PRED, s);
    for (int s = 0; s < spaces; s++)
        graph_DeleteEdgesInSpace(node, GRAPH_DIR_SUCC, s);
    graph_Graph_r* g = graph_GetGraphRec(n->graph);
    if (n->prev != nullptr)
        graph_GetNodeRec(n->prev)->next = n->next;
    else
        g->first_node = n->next;
    if (n->next != nullptr) graph_GetNodeRec(n->next)->prev = n->prev;
    g->node_count--;
    int c = n->nums[GRAPH_NUM_COMPACT];
    if ((g->flags & GRAPH_FLAG_COMPACT) && c >= 0 && c <= g->compact_highest &&
        g->compact_table[c] == node) {
        if (g->flags & GRAPH_FLAG_DENSE) {
            int h = g->compact_highest;
            void* last = g->compact_table[h];
            g->compact_table[c] = last;
            if (last != nullptr) graph_GetNodeRec(last)->nums[GRAPH_NUM_COMPACT] = c;
            g->compact_table[h] = nullptr;
            g->compact_highest = h - 1;
        } else {
            g->compact_table[c] = nullptr;
        }
    }
    return node;
}

// ---- Edges -------------------------------------------------------------------------------------

void* graph_MakeEdgeInSpace(mem_Pool_r* pool, void* from, void* to, int space)
{
    graph_Node_r* f = graph_GetNodeRec(from);
    graph_Graph_r* g = graph_GetGraphRec(f->graph);
    void* edge = mem_NewEntry(pool != nullptr ? pool : g->edge_pools[space]);
    graph_Edge_r* e = graph_GetEdgeRec(edge);
    e->ends[GRAPH_DIR_SUCC] = to;
    e->ends[GRAPH_DIR_PRED] = from;
    e->copy = nullptr;
    std::memset(e->marks, 0, sizeof e->marks);
    e->space_num =
        ((uint32_t)space << GRAPH_EDGE_SPACE_SHIFT) | (g->next_edge_num++ & GRAPH_EDGE_NUM_MASK);
    graph_LinkFront(edge, e, f, space, GRAPH_DIR_SUCC);
    graph_LinkFront(edge, e, graph_GetNodeRec(to), space, GRAPH_DIR_PRED);
    return edge;
}

void* graph_MakeEdgeInStdSpace(void* from, void* to, int space)
{
    return graph_MakeEdgeInSpace(nullptr, from, to, space);
}

void* graph_MakeEdge(mem_Pool_r* pool, void* from, void* to)
{
    return graph_MakeEdgeInSpace(pool, from, to, 0);
}

void* graph_DeleteEdge(void* edge)
{
    graph_Edge_r* e = graph_GetEdgeRec(edge);
    graph_Unlink(e, GRAPH_DIR_PRED);
    graph_Unlink(e, GRAPH_DIR_SUCC);
    mem_FreeEntry(edge);
    return edge;
}

int graph_DeleteEdgesInSpace(void* node, graph_Dir_t dir, int space)
{
    graph_Node_r* n = graph_GetNodeRec(node);
    int count = 0;
    void* edge = n->lists[space][dir];
    while (edge != nullptr) {
        graph_Edge_r* e = graph_GetEdgeRec(edge);
        void* next = e->next[dir];
        graph_Unlink(e, dir ^ 1);
        mem_FreeEntry(edge);
        edge = next;
        count++;
    }
    n->lists[space][dir] = nullptr;
    return count;
}

int graph_DeletePredsInSpace(void* node, int space)
{
    return graph_DeleteEdgesInSpace(node, GRAPH_DIR_PRED, space);
}

int graph_DeleteSuccsInSpace(void* node, int space)
{
    return graph_DeleteEdgesInSpace(node, GRAPH_DIR_SUCC, space);
}

int graph_DeleteSuccs(void* node)
{
    int spaces = graph_GetNodeSpacesNumber(node);
    int count = 0;
    for (int s = 0; s < spaces; s++)
        count += graph_DeleteEdgesInSpace(node, GRAPH_DIR_SUCC, s);
    return count;
}

void graph_DeleteAllEdgesInSpace(void* graph, int space)
{
    for (void* node = graph_GetFirstNode(graph); node != nullptr; node = graph_GetNextNode(node)) {
        graph_Node_r* n = graph_GetNodeRec(node);
        if (space >= graph_GetSpaces(n)) continue;
        void* edge = n->lists[space][GRAPH_DIR_SUCC];
        while (edge != nullptr) {
            void* next = graph_GetEdgeRec(edge)->next[GRAPH_DIR_SUCC];
            mem_FreeEntry(edge);
            edge = next;
        }
        n->lists[space][GRAPH_DIR_SUCC] = nullptr;
        n->lists[space][GRAPH_DIR_PRED] = nullptr;
    }
}

void graph_DeleteAllEdgesInStdSpace(void* graph, int space, unsigned deletePool)
{
    graph_Graph_r* g = graph_GetGraphRec(graph);
    for (void* node = g->first_node; node != nullptr; node = graph_GetNextNode(node)) {
        graph_Node_r* n = graph_GetNodeRec(node);
        if (space >= graph_GetSpaces(n)) continue;
        n->lists[space][GRAPH_DIR_SUCC] = nullptr;
        n->lists[space][GRAPH_DIR_PRED] = nullptr;
    }
    mem_Pool_r* pool = g->edge_pools[space];
    if (pool == nullptr) return;
    if (!deletePool) {
        mem_ClearPool(pool);
        return;
    }
    // Another space sharing the pool must not keep a reference to the deleted pool.
    for (int s = 0; s < GRAPH_MAX_SPACES; s++)
        if (g->edge_pools[s] == pool) g->edge_pools[s] = nullptr;
    mem_DeletePool(pool);
}

// ---- Whole-graph iteration and queries ---------------------------------------------------------

static void* graph_FirstEdgeFromNode(const void* node, unsigned pattern)
{
    for (; node != nullptr; node = graph_GetNextNode(node))
        if (void* e = graph_GetFirstEdgeByPattern(node, GRAPH_DIR_SUCC, pattern)) return e;
    return nullptr;
}

void* graph_GetGraphFirstEdge(const void* graph)
{
    return graph_FirstEdgeFromNode(graph_GetFirstNode(graph), GRAPH_ALL_SPACES);
}

void* graph_GetGraphFirstEdgeInSpace(const void* graph, int space)
{
    return graph_FirstEdgeFromNode(graph_GetFirstNode(graph), 1u << space);
}

void* graph_GetGraphNextEdgeByPattern(const void* edge, unsigned pattern)
{
    if (void* e = graph_GetNextEdgeByPattern(edge, GRAPH_DIR_SUCC, pattern)) return e;
    return graph_FirstEdgeFromNode(graph_GetNextNode(graph_GetEdgeNode(edge, GRAPH_DIR_PRED)),
                                   pattern);
}

static int graph_CountByPattern(const void* graph, unsigned pattern)
{
    int count = 0;
    for (void* e = graph_FirstEdgeFromNode(graph_GetFirstNode(graph), pattern); e != nullptr;
         e = graph_GetGraphNextEdgeByPattern(e, pattern))
        count++;
    return count;
}

int graph_GetGraphEdgeNumber(const void* graph)
{
    return graph_CountByPattern(graph, GRAPH_ALL_SPACES);
}

int graph_CountGraphEdgeNumberInSpace(const void* graph, int space)
{
    return graph_CountByPattern(graph, 1u << space);
}

int graph_GetNodeEdgesNumberInSpace(const void* node, graph_Dir_t dir, int space)
{
    int count = 0;
    for (void* e = graph_GetNodeFirstEdgeInSpace(node, dir, space); e != nullptr;
         e = graph_GetEdgeNextInSpace(e, dir))
        count++;
    return count;
}

void* graph_FindEdge(const void* node, const void* other, graph_Dir_t dir)
{
    for (void* e = graph_GetNodeFirstEdgeInSpace(node, dir, 0); e != nullptr;
         e = graph_GetEdgeNextInSpace(e, dir))
        if (graph_GetEdgeNode(e, dir) == other) return e;
    return nullptr;
}

// ---- Markers -----------------------------------------------------------------------------------

// Restarts every scale of `scales`: counters and the slots of every node and of every edge on
// the nodes' successor lists go back to zero.
static void graph_ResetMarkerScales(graph_Graph_r* g, unsigned scales)
{
    for (int k = 0; k < GRAPH_MARKER_SCALES; k++)
        if ((scales >> k) & 1u) g->marker_counters[k] = 0;
    for (void* node = g->first_node; node != nullptr; node = graph_GetNextNode(node)) {
        graph_Node_r* n = graph_GetNodeRec(node);
        for (int k = 0; k < GRAPH_MARKER_SCALES; k++)
            if ((scales >> k) & 1u) n->marks[k] = 0;
        int spaces = graph_GetSpaces(n);
        for (int s = 0; s < spaces; s++)
            for (void* edge = n->lists[s][GRAPH_DIR_SUCC]; edge != nullptr;) {
                graph_Edge_r* e = graph_GetEdgeRec(edge);
                for (int k = 0; k < GRAPH_MARKER_SCALES; k++)
                    if ((scales >> k) & 1u) e->marks[k] = 0;
                edge = e->next[GRAPH_DIR_SUCC];
            }
    }
}

unsigned graph_NewMarker(void* graph)
{
    graph_Graph_r* g = graph_GetGraphRec(graph);
    unsigned mask = g->marker_mask;
    unsigned k = 0;
    while (k < GRAPH_MARKER_SCALES && ((mask >> k) & 1u))
        k++;
    VYQ_CHECK(k < GRAPH_MARKER_SCALES, "no free graph marker scale");
    if (++g->marker_counters[k] >= GRAPH_MARKER_COUNTER_LIMIT) {
        graph_ResetMarkerScales(g, ~mask & ((1u << GRAPH_MARKER_SCALES) - 1));
        g->marker_counters[k] = 1;
    }
    g->marker_mask = (uint16_t)(mask | (1u << k));
    g->marker_last = (uint16_t)k;
    return g->marker_counters[k] * 32 + 4 * k;
}

unsigned graph_DeriveMarker(unsigned marker, void* graph)
{
    graph_Graph_r* g = graph_GetGraphRec(graph);
    uint32_t counter = ++g->marker_counters[graph_GetMarkerScale(marker)];
    return (marker & 31) + 32 * counter;
}

unsigned graph_IsAllMarkersFree(const void* graph)
{
    return graph_GetGraphRec(graph)->marker_mask == 0 ? 1 : 0;
}

list_Unit_r* graph_MarkNodesList(list_Unit_r* list, unsigned marker)
{
    for (list_Unit_r* u = list_First(list); u != nullptr; u = u->next)
        graph_MarkNode(list_GetRef(u), marker);
    return list;
}

// ---- Numberings --------------------------------------------------------------------------------

list_Unit_r* graph_SaveNumbering(void* graph, graph_Numbering_t numbering)
{
    list_Unit_r* header = list_New(nullptr);
    list_SetInt(header, numbering);
    for (void* node = graph_GetFirstNode(graph); node != nullptr; node = graph_GetNextNode(node)) {
        list_Unit_r* u = list_InsRef(header, node);
        list_SetInt2(u, graph_GetNodeNumber(node, numbering));
    }
    return header;
}

void graph_RestoreNumbering(list_Unit_r* saved)
{
    graph_Numbering_t numbering = list_GetInt(saved);
    for (list_Unit_r* u = list_First(saved); u != nullptr; u = u->next)
        graph_SetNodeNumber(list_GetRef(u), numbering, list_GetInt2(u));
    list_DeleteDir(saved, 0);
}

void graph_RenumberNodes(void* graph, list_Unit_r* first, int next)
{
    for (list_Unit_r* u = list_First(first); u != nullptr; u = u->next)
        graph_SetNodeNumber(list_GetRef(u), GRAPH_NUM_NODE, list_GetInt2(u));
    graph_GetGraphRec(graph)->next_node_num = (uint32_t)next;
}

void graph_RenumberEdges(void* graph, list_Unit_r* first, int next)
{
    for (list_Unit_r* u = list_First(first); u != nullptr; u = u->next) {
        graph_Edge_r* e = graph_GetEdgeRec(list_GetRef(u));
        e->space_num = (e->space_num & ~GRAPH_EDGE_NUM_MASK) |
                       ((uint32_t)list_GetInt2(u) & GRAPH_EDGE_NUM_MASK);
    }
    graph_GetGraphRec(graph)->next_edge_num = (uint32_t)next;
}

// ---- Compact numbering -------------------------------------------------------------------------

// Enters every node whose compact number is not -1, in node-list order.
static void graph_FillCompactTable(graph_Graph_r* g)
{
    for (void* node = g->first_node; node != nullptr; node = graph_GetNextNode(node)) {
        int c = graph_GetNodeNumber(node, GRAPH_NUM_COMPACT);
        if (c != -1) g->compact_table[c] = node;
    }
}

void* graph_EnableCompactNumbering(void* graph, graph_Numbering_t numbering, int start)
{
    graph_Graph_r* g = graph_GetGraphRec(graph);
    g->flags |= GRAPH_FLAG_COMPACT | GRAPH_FLAG_DENSE;
    // A table left from an earlier enabling is not reused, but its pool must not leak.
    graph_ReleaseCompactTable(g);
    g->compact_capacity = 0;
    g->compact_highest = -1;
    if (g->first_node == nullptr) {
        graph_SetEmptyCompactTable(g, 32);
        return graph;
    }
    int highest;
    if (numbering == GRAPH_NUM_LIST_POSITION) {
        int c = start == -1 ? 0 : start;
        for (void* node = g->first_node; node != nullptr; node = graph_GetNextNode(node))
            graph_SetNodeNumber(node, GRAPH_NUM_COMPACT, c++);
        highest = c - 1;
    } else {
        highest = -1;
        for (void* node = g->first_node; node != nullptr; node = graph_GetNextNode(node)) {
            int c = graph_GetNodeNumber(node, numbering);
            graph_SetNodeNumber(node, GRAPH_NUM_COMPACT, c);
            if (c != -1 && c > highest) highest = c;
        }
        if (highest == -1) highest = 0;
    }
    int capacity = highest + 1;
    g->compact_table = graph_NewCompactTable(capacity);
    std::memset(g->compact_table, 0, sizeof(void*) * (size_t)capacity);
    g->compact_capacity = capacity;
    g->compact_highest = highest;
    graph_FillCompactTable(g);
    return graph;
}

void* graph_DisableCompactNumbering(void* graph)
{
    graph_Graph_r* g = graph_GetGraphRec(graph);
    if (g->flags & GRAPH_FLAG_COMPACT) {
        graph_ReleaseCompactTable(g);
        g->flags &= ~GRAPH_FLAG_COMPACT;
        g->compact_highest = -1;
        g->compact_capacity = 0;
    }
    return graph;
}

graph_CompactNumInfo_t graph_SaveCompactNumbering(void* graph)
{
    graph_Graph_r* g = graph_GetGraphRec(graph);
    graph_CompactNumInfo_t info;
    info.graph = graph;
    info.capacity = g->compact_capacity;
    info.highest = g->compact_highest;
    int used = g->compact_highest + 1;
    info.table = arr_NewArray(ARR_TYPE_REF, (int)sizeof(void*), used, ARR_INIT_NONE);
    if (used > 0) std::memcpy(arr_GetElems(info.table), g->compact_table, sizeof(void*) * used);
    info.nodes = list_New(nullptr);
    for (void* node = g->first_node; node != nullptr; node = graph_GetNextNode(node)) {
        list_Unit_r* u = list_InsRefDir(info.nodes, 0, node);
        list_SetInt2(u, graph_GetNodeNumber(node, GRAPH_NUM_COMPACT));
    }
    return info;
}

void graph_RestoreCompactNumbering(graph_CompactNumInfo_t info)
{
    if (info.graph == nullptr) return;
    graph_Graph_r* g = graph_GetGraphRec(info.graph);
    if (g->compact_capacity != info.capacity || g->compact_table == nullptr) {
        graph_ReleaseCompactTable(g);
        graph_SetEmptyCompactTable(g, info.capacity);
    }
    int used = info.highest + 1;
    if (used > 0) std::memcpy(g->compact_table, arr_GetElems(info.table), sizeof(void*) * used);
    g->compact_highest = info.highest;
    for (list_Unit_r* u = list_First(info.nodes); u != nullptr; u = u->next)
        graph_SetNodeNumber(list_GetRef(u), GRAPH_NUM_COMPACT, list_GetInt2(u));
    arr_DeleteArray(info.table);
    list_DeleteDir(info.nodes, 0);
}

void graph_RenumberCompactNodes(void* graph, int highest)
{
    graph_Graph_r* g = graph_GetGraphRec(graph);
    g->flags |= GRAPH_FLAG_COMPACT;
    graph_ReleaseCompactTable(g);
    graph_SetEmptyCompactTable(g, highest + 1);
    g->compact_highest = highest;
    graph_FillCompactTable(g);
}

// ---- Orders ------------------------------------------------------------------------------------

void graph_ReorderNodes(void* graph, list_Unit_r* list)
{
    list_Unit_r* u = list_First(list);
    if (u == nullptr) return;
    void* prev = nullptr;
    for (; u != nullptr; u = u->next) {
        void* node = list_GetRef(u);
        graph_Node_r* n = graph_GetNodeRec(node);
        n->prev = prev;
        if (prev != nullptr)
            graph_GetNodeRec(prev)->next = node;
        else
            graph_GetGraphRec(graph)->first_node = node;
        prev = node;
    }
    graph_GetNodeRec(prev)->next = nullptr;
}

void graph_ReorderNodeEdgesInSpace(void* node, int space, graph_Dir_t dir, list_Unit_r* list)
{
    list_Unit_r* u = list_First(list);
    if (u == nullptr) return;
    void* prev = nullptr;
    for (; u != nullptr; u = u->next) {
        void* edge = list_GetRef(u);
        graph_Edge_r* e = graph_GetEdgeRec(edge);
        e->prev[dir] = prev;
        if (prev != nullptr)
            graph_GetEdgeRec(prev)->next[dir] = edge;
        else
            graph_GetNodeRec(node)->lists[space][dir] = edge;
        prev = edge;
    }
    graph_GetEdgeRec(prev)->next[dir] = nullptr;
}
