// Graph transformations: ordered insertion, rewiring, copies, moves and imports of nodes and
// edges, with the copy links that map originals to copies.
#include "support/graph_utils.h"

#include <cstring>

#include "support/graph_list.h"

// ---- List surgery ------------------------------------------------------------------------------

// The last edge of a list, or null.
static void* graph_FindLast(void* head, int d)
{
    void* last = head;
    if (last != nullptr)
        while (void* next = graph_GetEdgeRec(last)->next[d])
            last = next;
    return last;
}

// Places the edge in the owner's list of direction d relative to ref (see graph_ListDir_t).
static void graph_LinkOrdered(void* edge, graph_Edge_r* e, void* owner, int space, int d, void* ref,
                              graph_ListDir_t listDir)
{
    if (ref == nullptr) {
        if (listDir == GRAPH_LIST_FORWARD) {
            graph_LinkFront(edge, e, graph_GetNodeRec(owner), space, d);
            return;
        }
        graph_Node_r* n = graph_GetNodeRec(owner);
        void* last = graph_FindLast(n->lists[space][d], d);
        e->next[d] = nullptr;
        e->prev[d] = last;
        if (last != nullptr)
            graph_GetEdgeRec(last)->next[d] = edge;
        else
            n->lists[space][d] = edge;
        return;
    }
    graph_Edge_r* r = graph_GetEdgeRec(ref);
    if (listDir == GRAPH_LIST_FORWARD) {
        void* next = r->next[d];
        e->prev[d] = ref;
        e->next[d] = next;
        if (next != nullptr) graph_GetEdgeRec(next)->prev[d] = edge;
        r->next[d] = edge;
    } else {
        void* prev = r->prev[d];
        e->next[d] = ref;
        e->prev[d] = prev;
        if (prev != nullptr)
            graph_GetEdgeRec(prev)->next[d] = edge;
        else
            graph_GetNodeRec(owner)->lists[space][d] = edge;
        r->prev[d] = edge;
    }
}

// A fresh edge unit numbered by the graph, without marks or copy link; not linked anywhere.
static void* graph_NewEdgeUnit(mem_Pool_r* pool, void* graph, int space)
{
    graph_Graph_r* g = graph_GetGraphRec(graph);
    void* edge = mem_NewEntry(pool);
    graph_Edge_r* e = graph_GetEdgeRec(edge);
    e->copy = nullptr;
    std::memset(e->marks, 0, sizeof e->marks);
    e->space_num =
        ((uint32_t)space << GRAPH_EDGE_SPACE_SHIFT) | (g->next_edge_num++ & GRAPH_EDGE_NUM_MASK);
    return edge;
}

// A copy of the edge from its own pool, with its data, marks and space, numbered by the graph of
// the copy's source and linked to the original; the caller sets its ends and lists.
static void* graph_NewEdgeCopy(void* edge, void* sourceGraph)
{
    graph_Edge_r* old = graph_GetEdgeRec(edge);
    void* copy = graph_NewEdgeUnit(mem_GetEntryPool(edge), sourceGraph, graph_GetSpaceOf(old));
    graph_Edge_r* c = graph_GetEdgeRec(copy);
    mem_Copy(edge, copy);
    std::memcpy(c->marks, old->marks, sizeof c->marks);
    c->copy = edge;
    old->copy = copy;
    return copy;
}

// Copies user data when the target unit can hold it; otherwise reports false.
static bool graph_CopyDataIfRoom(void* from, void* to)
{
    if (mem_GetEntryPool(to)->size < mem_GetEntryPool(from)->size) return false;
    mem_Copy(from, to);
    return true;
}

// ---- Ordered insertion and rewiring ------------------------------------------------------------

void* graph_MakeOrderedEdgeInSpace(mem_Pool_r* pool, void* from, void* to, int space, void* succRef,
                                   graph_ListDir_t succDir, void* predRef, graph_ListDir_t predDir)
{
    void* graph = graph_GetNodeGraph(from);
    if (pool == nullptr) pool = graph_GetGraphRec(graph)->edge_pools[space];
    void* edge = graph_NewEdgeUnit(pool, graph, space);
    graph_Edge_r* e = graph_GetEdgeRec(edge);
    e->ends[GRAPH_DIR_SUCC] = to;
    e->ends[GRAPH_DIR_PRED] = from;
    graph_LinkOrdered(edge, e, from, space, GRAPH_DIR_SUCC, succRef, succDir);
    graph_LinkOrdered(edge, e, to, space, GRAPH_DIR_PRED, predRef, predDir);
    return edge;
}

void* graph_ChangeEdgeNode(void* edge, graph_Dir_t dir, void* node)
{
    graph_Edge_r* e = graph_GetEdgeRec(edge);
    void* old = e->ends[dir];
    graph_Unlink(e, dir ^ 1);
    e->ends[dir] = node;
    graph_LinkFront(edge, e, graph_GetNodeRec(node), graph_GetSpaceOf(e), dir ^ 1);
    return old;
}

void* graph_ChangeEdgePredOrdered(void* edge, void* source, void* ref, graph_ListDir_t listDir)
{
    graph_Edge_r* e = graph_GetEdgeRec(edge);
    void* old = e->ends[GRAPH_DIR_PRED];
    graph_Unlink(e, GRAPH_DIR_SUCC);
    e->ends[GRAPH_DIR_PRED] = source;
    graph_LinkOrdered(edge, e, source, graph_GetSpaceOf(e), GRAPH_DIR_SUCC, ref, listDir);
    return old;
}

// ---- Copying the edges of a node ---------------------------------------------------------------

// Copies every edge of the node's lists of direction d in the pattern's spaces so that it joins
// the new node instead. Walking each list backwards and inserting at the front keeps its order.
static int graph_CopyEdgesByPattern(void* node, void* newNode, unsigned pattern, int d)
{
    graph_Node_r* n = graph_GetNodeRec(node);
    int spaces = (int)(n->owner_spaces & GRAPH_NODE_SPACES_MASK);
    int count = 0;
    for (int s = 0; s < spaces; s++) {
        if (!((pattern >> s) & 1u)) continue;
        for (void* edge = graph_FindLast(n->lists[s][d], d); edge != nullptr;
             edge = graph_GetEdgeRec(edge)->prev[d]) {
            void* far = graph_GetEdgeRec(edge)->ends[d];
            void* source = d == GRAPH_DIR_SUCC ? newNode : far;
            void* copy = graph_NewEdgeCopy(edge, graph_GetNodeGraph(source));
            graph_Edge_r* c = graph_GetEdgeRec(copy);
            c->ends[d] = far;
            c->ends[d ^ 1] = newNode;
            graph_LinkFront(copy, c, graph_GetNodeRec(newNode), s, d);
            graph_LinkFront(copy, c, graph_GetNodeRec(far), s, d ^ 1);
            count++;
        }
    }
    return count;
}

int graph_CopyPredsInSpace(void* node, void* newNode, int space)
{
    return graph_CopyEdgesByPattern(node, newNode, 1u << space, GRAPH_DIR_PRED);
}

int graph_CopySuccsInSpace(void* node, void* newNode, int space)
{
    return graph_CopyEdgesByPattern(node, newNode, 1u << space, GRAPH_DIR_SUCC);
}

int graph_MoveEdgesByPattern(void* node, void* newNode, unsigned pattern, graph_Dir_t dir)
{
    graph_Node_r* n = graph_GetNodeRec(node);
    int spaces = (int)(n->owner_spaces & GRAPH_NODE_SPACES_MASK);
    int count = 0;
    for (int s = 0; s < spaces; s++) {
        if (!((pattern >> s) & 1u)) continue;
        void* edge = graph_FindLast(n->lists[s][dir], dir);
        while (edge != nullptr) {
            graph_Edge_r* e = graph_GetEdgeRec(edge);
            void* prev = e->prev[dir];
            graph_Unlink(e, dir);
            e->ends[dir ^ 1] = newNode;
            graph_LinkFront(edge, e, graph_GetNodeRec(newNode), s, dir);
            edge = prev;
            count++;
        }
    }
    return count;
}

int graph_MovePredsInSpace(void* node, void* newNode, int space)
{
    return graph_MoveEdgesByPattern(node, newNode, 1u << space, GRAPH_DIR_PRED);
}

// ---- Node copies and imports -------------------------------------------------------------------

void* graph_MakeNodeCopy(void* node)
{
    void* copy = graph_InitNode(graph_GetNodeGraph(node), mem_GetEntryPool(node));
    graph_Node_r* old = graph_GetNodeRec(node);
    graph_Node_r* c = graph_GetNodeRec(copy);
    mem_Copy(node, copy);
    std::memcpy(c->marks, old->marks, sizeof c->marks);
    c->nums[GRAPH_NUM_CLIENT] = old->nums[GRAPH_NUM_CLIENT];
    c->owner_spaces =
        (old->owner_spaces & ~GRAPH_NODE_SPACES_MASK) | (c->owner_spaces & GRAPH_NODE_SPACES_MASK);
    c->copy = node;
    old->copy = copy;
    return copy;
}

void* graph_CopyNode(void* node, unsigned withPreds, unsigned withSuccs)
{
    void* copy = graph_MakeNodeCopy(node);
    if (withPreds) graph_CopyEdgesByPattern(node, copy, GRAPH_ALL_SPACES, GRAPH_DIR_PRED);
    if (withSuccs) graph_CopyEdgesByPattern(node, copy, GRAPH_ALL_SPACES, GRAPH_DIR_SUCC);
    return copy;
}

void* graph_CopyNodeWithPredsInSpace(void* node, int space)
{
    void* copy = graph_MakeNodeCopy(node);
    graph_CopyEdgesByPattern(node, copy, 1u << space, GRAPH_DIR_PRED);
    return copy;
}

void* graph_CopyNodeWithSuccsInSpace(void* node, int space)
{
    void* copy = graph_MakeNodeCopy(node);
    graph_CopyEdgesByPattern(node, copy, 1u << space, GRAPH_DIR_SUCC);
    return copy;
}

void* graph_ImportNode(void* node, void* graph, mem_Pool_r* pool)
{
    void* copy = graph_InitNode(graph, pool);
    if (!graph_CopyDataIfRoom(node, copy)) std::memset(copy, 0, mem_GetEntryPool(copy)->size);
    graph_Node_r* old = graph_GetNodeRec(node);
    graph_Node_r* c = graph_GetNodeRec(copy);
    c->nums[GRAPH_NUM_CLIENT] = old->nums[GRAPH_NUM_CLIENT];
    c->copy = node;
    old->copy = copy;
    return copy;
}

// ---- Edge copies and imports -------------------------------------------------------------------

void* graph_CopyEdge(void* edge)
{
    graph_Edge_r* old = graph_GetEdgeRec(edge);
    void* from = old->ends[GRAPH_DIR_PRED];
    void* to = old->ends[GRAPH_DIR_SUCC];
    void* copy = graph_NewEdgeCopy(edge, graph_GetNodeGraph(from));
    graph_Edge_r* c = graph_GetEdgeRec(copy);
    int space = graph_GetSpaceOf(c);
    c->ends[GRAPH_DIR_SUCC] = to;
    c->ends[GRAPH_DIR_PRED] = from;
    graph_LinkFront(copy, c, graph_GetNodeRec(from), space, GRAPH_DIR_SUCC);
    graph_LinkFront(copy, c, graph_GetNodeRec(to), space, GRAPH_DIR_PRED);
    return copy;
}

void* graph_CopyEdgeAndChangeNode(void* edge, graph_Dir_t dir, void* node)
{
    void* other = graph_GetEdgeRec(edge)->ends[dir ^ 1];
    void* source = dir == GRAPH_DIR_PRED ? node : other;
    void* copy = graph_NewEdgeCopy(edge, graph_GetNodeGraph(source));
    graph_Edge_r* c = graph_GetEdgeRec(copy);
    int space = graph_GetSpaceOf(c);
    c->ends[dir] = node;
    c->ends[dir ^ 1] = other;
    graph_LinkFront(copy, c, graph_GetNodeRec(node), space, dir ^ 1);
    graph_LinkFront(copy, c, graph_GetNodeRec(other), space, dir);
    return copy;
}

void* graph_ImportEdge(void* edge, void* graph, mem_Pool_r* pool, int space, void* from, void* to)
{
    graph_Edge_r* old = graph_GetEdgeRec(edge);
    if (from == nullptr) from = graph_GetNodeCopy(old->ends[GRAPH_DIR_PRED]);
    if (to == nullptr) to = graph_GetNodeCopy(old->ends[GRAPH_DIR_SUCC]);
    if (pool == nullptr) pool = graph_GetGraphRec(graph)->edge_pools[space];
    void* copy = graph_NewEdgeUnit(pool, graph, space);
    graph_CopyDataIfRoom(edge, copy);
    graph_Edge_r* c = graph_GetEdgeRec(copy);
    c->copy = edge;
    old->copy = copy;
    c->ends[GRAPH_DIR_SUCC] = to;
    c->ends[GRAPH_DIR_PRED] = from;
    graph_LinkFront(copy, c, graph_GetNodeRec(from), space, GRAPH_DIR_SUCC);
    graph_LinkFront(copy, c, graph_GetNodeRec(to), space, GRAPH_DIR_PRED);
    return copy;
}

// ---- Whole graphs ------------------------------------------------------------------------------

// The map's pool for a source pool, or null when the map has none.
static mem_Pool_r* graph_FindMappedPool(hash_Table_r* map, mem_Pool_r* pool)
{
    if (map == nullptr) return nullptr;
    hash_Entry_r* found = nullptr;
    if (hash_GetTableKeyKind(map) == HASH_KEY_PTR) {
        found = hash_FindPtr(map, pool);
    } else {
        unsigned long hash = hash_HashRef(pool);
        for (hash_Entry_r* e = *hash_GetBucket(map, hash); e != nullptr; e = e->chain)
            if (e->hash == hash && e->key.ref == pool) {
                found = e;
                break;
            }
    }
    return found != nullptr ? (mem_Pool_r*)hash_GetEntryVal(found) : nullptr;
}

void graph_ImportGraphInSpace(void* src, void* dst, int space, hash_Table_r* poolMap)
{
    graph_Graph_r* s = graph_GetGraphRec(src);
    graph_Graph_r* d = graph_GetGraphRec(dst);
    for (void* node = s->first_node; node != nullptr; node = graph_GetNextNode(node)) {
        mem_Pool_r* own = mem_GetEntryPool(node);
        mem_Pool_r* pool = graph_FindMappedPool(poolMap, own);
        if (pool == nullptr) pool = own == s->node_pool ? d->node_pool : own;
        graph_ImportNode(node, dst, pool);
    }
    for (void* node = s->first_node; node != nullptr; node = graph_GetNextNode(node)) {
        if (space >= graph_GetNodeSpacesNumber(node)) continue;
        for (void* edge = graph_GetNodeFirstEdgeInSpace(node, GRAPH_DIR_SUCC, space);
             edge != nullptr; edge = graph_GetEdgeNextInSpace(edge, GRAPH_DIR_SUCC)) {
            mem_Pool_r* own = mem_GetEntryPool(edge);
            mem_Pool_r* pool = graph_FindMappedPool(poolMap, own);
            if (pool == nullptr) pool = own == s->edge_pools[space] ? d->edge_pools[space] : own;
            graph_ImportEdge(edge, dst, pool, space, nullptr, nullptr);
        }
    }
}

void graph_ImportGraphOwnNumbers(void* src, void* dst)
{
    graph_Graph_r* s = graph_GetGraphRec(src);
    for (void* node = s->first_node; node != nullptr; node = graph_GetNextNode(node)) {
        void* copy = graph_GetNodeCopy(node);
        graph_SetNodeNumber(copy, GRAPH_NUM_NODE, graph_GetNodeNumber(node, GRAPH_NUM_NODE));
        for (void* edge = graph_GetFirstSucc(copy); edge != nullptr;
             edge = graph_GetNextSucc(edge)) {
            graph_Edge_r* e = graph_GetEdgeRec(edge);
            e->space_num = (e->space_num & ~GRAPH_EDGE_NUM_MASK) |
                           (graph_GetEdgeRec(e->copy)->space_num & GRAPH_EDGE_NUM_MASK);
        }
    }
    graph_Graph_r* d = graph_GetGraphRec(dst);
    d->next_node_num = s->next_node_num;
    d->next_edge_num = s->next_edge_num;
}
