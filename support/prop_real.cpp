// Propagation objects and the two solvers: sweeps in compact-number order and a first-in
// first-out worklist. The solvers know nothing of the problem; the client's functions compute,
// meet and compare the vectors.
#include "support/prop_real.h"

#include <cstdlib>
#include <cstring>

#include "support/ice.h"

// Objects made without a pool of the caller's; made on first use and deleted with its last
// object.
static mem_Pool_r* prop_ObjPool = nullptr;

void prop_Init() {}

prop_Obj_r* prop_CreateObj(mem_Pool_r* pool, prop_ObjType_t type, list_Unit_r* memberList,
                           int elements, int members, const char* /*name*/)
{
    VYQ_CHECK(memberList != nullptr || members > 0, "propagation object without members");
    if (pool == nullptr) {
        if (prop_ObjPool == nullptr) prop_ObjPool = mem_NewPoolFixed(sizeof(prop_Obj_r), 32);
        pool = prop_ObjPool;
    }
    bitv_Vect_r* inFlags = bitv_NewInit(elements);
    bitv_Vect_r* outFlags = bitv_NewInit(elements);

    hash_Table_r* table = nullptr;
    if (memberList != nullptr) {
        table = hash_NewTable(HASH_KEY_REF, 0, HASH_VAL_INT, nullptr);
        int number = 0;
        for (list_Unit_r* u = list_First(memberList); u != nullptr; u = u->next, number++)
            hash_SetEntryIntVal(hash_AddRef(table, list_GetRef(u), nullptr), number);
        VYQ_CHECK(number == members, "propagation member list and count differ");
    }
    VYQ_CHECK(type == PROP_OBJ_BITV, "propagation object not of bit vectors");

    prop_Obj_r* obj = (prop_Obj_r*)mem_NewEntry(pool);
    obj->type = type;
    obj->in = bitv_CreateInitArray(members, elements);
    obj->out = bitv_CreateInitArray(members, elements);
    obj->inFlags = inFlags;
    obj->outFlags = outFlags;
    obj->reserved = nullptr;
    obj->meet = bitv_Conjunct;
    obj->join = bitv_Disjunct;
    obj->members = table;
    obj->marker = GRAPH_NO_MARKER;
    return obj;
}

prop_Obj_r* prop_DeleteObj(prop_Obj_r* obj)
{
    bitv_DeleteArray(obj->in);
    bitv_DeleteArray(obj->out);
    bitv_Delete(obj->inFlags);
    bitv_Delete(obj->outFlags);
    if (obj->members != nullptr) hash_DeleteTable(obj->members);
    mem_FreeEntry(obj);
    if (prop_ObjPool != nullptr && prop_ObjPool->live == 0) {
        mem_DeletePool(prop_ObjPool);
        prop_ObjPool = nullptr;
    }
    return obj;
}

// ---- Neighbours --------------------------------------------------------------------------------

namespace {

// A walk over a node's neighbours in one direction: the client's functions when given, else the
// node's list of one space.
struct Neighbours {
    prop_FirstNeighbourFunc_t first;
    prop_NextNeighbourFunc_t next;
    graph_Dir_t dir;
    int space;
    graph_Search_t search;
    void* edge;
};

} // namespace

static inline void* FirstNeighbour(Neighbours* nb, void* node)
{
    if (nb->first != nullptr) {
        nb->search.ref = nullptr;
        nb->search.edge = nullptr;
        return nb->first(node, &nb->search, nb->dir);
    }
    nb->edge = graph_GetNodeFirstEdgeInSpace(node, nb->dir, nb->space);
    return nb->edge != nullptr ? graph_GetEdgeNode(nb->edge, nb->dir) : nullptr;
}

static inline void* NextNeighbour(Neighbours* nb)
{
    if (nb->first != nullptr) return nb->next != nullptr ? nb->next(&nb->search, nb->dir) : nullptr;
    nb->edge = graph_GetEdgeNextInSpace(nb->edge, nb->dir);
    return nb->edge != nullptr ? graph_GetEdgeNode(nb->edge, nb->dir) : nullptr;
}

// ---- Sweeps ------------------------------------------------------------------------------------

void prop_DoPropByRPONumbering(prop_GraphType_t graphType, void* start, void* /*end*/,
                               prop_NodeFunc_t nodeFunc, prop_EdgeFunc_t edgeFunc, void* data,
                               prop_Dir_t dir, prop_FirstNeighbourFunc_t first,
                               prop_NextNeighbourFunc_t next, prop_Mode_t mode)
{
    VYQ_CHECK(first != nullptr || graphType == PROP_GRAPH_STD,
              "propagation graph lacks neighbour walk");
    void* graph = graph_GetNodeGraph(start);
    const int low = graph_GetNodeNumber(start, GRAPH_NUM_COMPACT);
    const int high = graph_GetMaxCompactNumber(graph);
    const bool backward = dir == PROP_DIR_BACKWARD;
    Neighbours nb;
    nb.first = first;
    nb.next = next;
    nb.dir = backward ? GRAPH_DIR_PRED : GRAPH_DIR_SUCC;
    nb.space = 0;

    // Forward: low .. high - 1 with their successors, then high alone; backward: high .. low + 1
    // with their predecessors, then low alone.
    const int from = backward ? high : low;
    const int last = backward ? low : high;
    const int step = backward ? -1 : 1;
    bool changed;
    do {
        changed = false;
        for (int i = from; i != last; i += step) {
            void* node = graph_GetNodeByCompactNumber(graph, i);
            nodeFunc(node, data);
            for (void* m = FirstNeighbour(&nb, node); m != nullptr; m = NextNeighbour(&nb))
                if (edgeFunc(node, m, data) == 0) changed = true;
        }
        nodeFunc(graph_GetNodeByCompactNumber(graph, last), data);
    } while (changed && mode != PROP_MODE_ONE_SWEEP);
}

// ---- Worklist ----------------------------------------------------------------------------------

namespace {

// A first-in first-out ring of nodes that grows by doubling; a node may stand in it more than
// once.
struct Queue {
    void** slots;
    unsigned head;
    unsigned count;
    unsigned capacity; // a power of two
};

} // namespace

static void QueuePush(Queue* q, void* node)
{
    if (q->count == q->capacity) {
        unsigned capacity = q->capacity * 2;
        void** slots = (void**)mem_Malloc((size_t)capacity * sizeof(void*));
        for (unsigned k = 0; k < q->count; k++)
            slots[k] = q->slots[(q->head + k) & (q->capacity - 1)];
        std::free(q->slots);
        q->slots = slots;
        q->head = 0;
        q->capacity = capacity;
    }
    q->slots[(q->head + q->count) & (q->capacity - 1)] = node;
    q->count++;
}

static void* QueuePop(Queue* q)
{
    void* node = q->slots[q->head];
    q->head = (q->head + 1) & (q->capacity - 1);
    q->count--;
    return node;
}

static void RunWorklist(void* s, prop_NodeFunc_t nodeFunc, prop_EdgeFunc_t edgeFunc, void* data,
                        Neighbours* nb)
{
    void* graph = graph_GetNodeGraph(s);
    unsigned marker = graph_NewMarker(graph);
    Queue q;
    q.capacity = 64;
    q.slots = (void**)mem_Malloc(q.capacity * sizeof(void*));
    q.head = 0;
    q.count = 0;

    // The start's neighbours are queued whatever their edge function says: they have not been
    // visited yet.
    nodeFunc(s, data);
    graph_MarkNode(s, marker);
    for (void* m = FirstNeighbour(nb, s); m != nullptr; m = NextNeighbour(nb)) {
        graph_MarkNode(m, marker);
        edgeFunc(s, m, data);
        QueuePush(&q, m);
    }
    while (q.count > 0) {
        void* n = QueuePop(&q);
        nodeFunc(n, data);
        for (void* m = FirstNeighbour(nb, n); m != nullptr; m = NextNeighbour(nb)) {
            unsigned unchanged = edgeFunc(n, m, data);
            if (unchanged == 0 || !graph_IsNodeMarked(m, marker)) {
                QueuePush(&q, m);
                graph_MarkNode(m, marker);
            }
        }
    }
    graph_FreeMarker(graph, marker);
    std::free(q.slots);
}

void prop_DoPropByWorklist(prop_GraphType_t /*graphType*/, void* start, void* end,
                           prop_NodeFunc_t nodeFunc, prop_EdgeFunc_t edgeFunc, void* data,
                           prop_Dir_t dir, prop_FirstNeighbourFunc_t first,
                           prop_NextNeighbourFunc_t next, prop_Mode_t /*mode*/)
{
    const bool forward = dir == PROP_DIR_FORWARD;
    Neighbours nb;
    nb.first = first;
    nb.next = next;
    nb.dir = forward ? GRAPH_DIR_SUCC : GRAPH_DIR_PRED;
    nb.space = 0;
    RunWorklist(forward ? start : end, nodeFunc, edgeFunc, data, &nb);
}

void prop_DoPropOnGraphByWorklist(void* start, prop_NodeFunc_t nodeFunc, prop_EdgeFunc_t edgeFunc,
                                  void* data, prop_Dir_t dir, int space)
{
    Neighbours nb;
    nb.first = nullptr;
    nb.next = nullptr;
    nb.dir = dir == PROP_DIR_FORWARD ? GRAPH_DIR_SUCC : GRAPH_DIR_PRED;
    nb.space = space;
    RunWorklist(start, nodeFunc, edgeFunc, data, &nb);
}

void prop_DoProp(prop_GraphType_t graphType, void* start, void* end, prop_NodeFunc_t nodeFunc,
                 prop_EdgeFunc_t edgeFunc, void* data, prop_Dir_t dir,
                 prop_FirstNeighbourFunc_t first, prop_NextNeighbourFunc_t next,
                 prop_Technique_t technique, prop_Mode_t mode, prop_Region_t /*region*/)
{
    if (technique == PROP_TECH_WORKLIST)
        prop_DoPropByWorklist(graphType, start, end, nodeFunc, edgeFunc, data, dir, first, next,
                              mode);
    else
        prop_DoPropByRPONumbering(graphType, start, end, nodeFunc, edgeFunc, data, dir, first, next,
                                  mode);
}
