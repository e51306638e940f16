// Decision diagrams over related predicates: hash-consed construction that asks the client's
// range function which value combinations of two nodes can occur, memoised negation, AND, OR,
// IMPLIES and restriction, and the void diagram for everything beyond the limits.
#include "support/arith/bdd.h"

#include <cstdint>
#include <cstdlib>

#include "support/ice.h"

mem_Pool_r* bdd_GraphPool = nullptr;

#define BDD_PER_BLOCK 32
#define BDD_MAX_NODE_NUMBER 65535u
#define BDD_DEFAULT_MAX_DEPTH 30u
#define BDD_DEFAULT_MAX_NUMBER 65535u

// The unique-table key: the three words of a diagram, each pointer mixed.
struct bdd_UniqueKey_t {
    uint64_t node;
    uint64_t low;
    uint64_t high;
};
static_assert(sizeof(bdd_UniqueKey_t) == 24, "unique-table key");

static inline bool bdd_IsTerminal(const bdd_Diag_r* d)
{
    return d->high == d || d->low == d;
}

static inline uint32_t bdd_Depth(const bdd_Diag_r* d)
{
    return d->depth_flag >> 1;
}

void bdd_Init() {}

int bdd_CmpNodes(bdd_Node_r* a, bdd_Node_r* b)
{
    if (a == b) return 0;
    return a->number < b->number ? -1 : 1;
}

unsigned bdd_GetNodesRange(bdd_Node_r* a, bdd_Node_r* b)
{
    return a->number == b->number ? 9 : 15;
}

// ---- Records -----------------------------------------------------------------------------------

static bdd_Diag_r* bdd_NewDiagRecord(bdd_Graph_r* g, bdd_Node_r* node, bdd_Diag_r* low,
                                     bdd_Diag_r* high, uint32_t depth)
{
    bdd_Diag_r* d = (bdd_Diag_r*)mem_NewEntry(g->diag_pool);
    d->node = node;
    d->low = low;
    d->high = high;
    d->number = g->diag_counter++;
    d->depth_flag = depth << 1;
    d->client = nullptr;
    return d;
}

static void bdd_AddToList(bdd_Graph_r* g, bdd_Diag_r* d)
{
    list_InsRefDir(g->diags, 0, d);
}

static bdd_Diag_r* bdd_NewVoid(bdd_Graph_r* g)
{
    return bdd_NewDiagRecord(g, nullptr, nullptr, nullptr, 0);
}

static bdd_Diag_r* bdd_NewTrue(bdd_Graph_r* g)
{
    bdd_Diag_r* d = bdd_NewDiagRecord(g, nullptr, nullptr, nullptr, 0);
    d->high = d;
    bdd_AddToList(g, d);
    return d;
}

static bdd_Diag_r* bdd_NewFalse(bdd_Graph_r* g)
{
    bdd_Diag_r* d = bdd_NewDiagRecord(g, nullptr, nullptr, nullptr, 0);
    d->low = d;
    bdd_AddToList(g, d);
    return d;
}

static mem_Pool_r* bdd_NewOwnedPool(size_t size, bdd_Graph_r* g)
{
    mem_InitPool_t init = {};
    init.fixed = 1;
    init.size = size;
    init.per_block = BDD_PER_BLOCK;
    init.owner = g;
    return mem_NewPoolS(&init);
}

// The seven tables and the diagram list, empty.
static void bdd_NewTables(bdd_Graph_r* g)
{
    g->unique = hash_NewTableInPool(HASH_KEY_STRUCT, sizeof(bdd_UniqueKey_t), HASH_VAL_PTR,
                                    g->table_pool, g->rec_entry_pool);
    g->restrict_memo =
        hash_NewTableInPool(HASH_KEY_INT64, 0, HASH_VAL_PTR, g->table_pool, g->int64_entry_pool);
    g->client_table =
        hash_NewTableInPool(HASH_KEY_INT64, 0, HASH_VAL_INT, g->table_pool, g->int64_entry_pool);
    // A scalar entry is the same whatever the scalar, so negation shares the 64-bit pool.
    g->not_memo =
        hash_NewTableInPool(HASH_KEY_INT, 0, HASH_VAL_PTR, g->table_pool, g->int64_entry_pool);
    g->and_memo =
        hash_NewTableInPool(HASH_KEY_INT64, 0, HASH_VAL_PTR, g->table_pool, g->int64_entry_pool);
    g->or_memo =
        hash_NewTableInPool(HASH_KEY_INT64, 0, HASH_VAL_PTR, g->table_pool, g->int64_entry_pool);
    g->implies_memo =
        hash_NewTableInPool(HASH_KEY_INT64, 0, HASH_VAL_PTR, g->table_pool, g->int64_entry_pool);
}

bdd_Graph_r* bdd_NewGraph(unsigned clientWord, unsigned slotsPerNode)
{
    if (bdd_GraphPool == nullptr) bdd_GraphPool = mem_NewPoolFixed(sizeof(bdd_Graph_r), 32);
    bdd_Graph_r* g = (bdd_Graph_r*)mem_NewEntry(bdd_GraphPool);
    g->diag_pool = bdd_NewOwnedPool(sizeof(bdd_Diag_r), g);
    g->node_pool = bdd_NewOwnedPool(sizeof(bdd_Node_r), g);
    g->list_pool = list_NewPool(0);
    g->table_pool = hash_NewTablePool(g);
    g->int64_entry_pool = hash_NewEntryPool(HASH_KEY_INT64, 0, BDD_PER_BLOCK);
    g->rec_entry_pool = hash_NewEntryPool(HASH_KEY_STRUCT, sizeof(bdd_UniqueKey_t), BDD_PER_BLOCK);
    bdd_NewTables(g);
    g->diag_counter = 0;
    g->node_counter = 0;
    g->client_word = clientWord;
    g->slots = slotsPerNode;
    g->cmp_nodes = bdd_CmpNodes;
    g->nodes_range = bdd_GetNodesRange;
    g->diags = list_New(g->list_pool);
    g->max_depth = BDD_DEFAULT_MAX_DEPTH;
    g->max_number = BDD_DEFAULT_MAX_NUMBER;
    g->node0 = nullptr;
    g->node0 = bdd_NewNodeInternal(g);
    g->void_diag = bdd_NewVoid(g);
    g->true_diag = bdd_NewTrue(g);
    g->false_diag = bdd_NewFalse(g);
    return g;
}

bdd_Node_r* bdd_NewNodeInternal(bdd_Graph_r* graph)
{
    if (graph->node_counter > BDD_MAX_NODE_NUMBER) return graph->node0;
    bdd_Node_r* n = (bdd_Node_r*)mem_NewEntry(graph->node_pool);
    n->number = graph->node_counter++;
    n->data = graph->slots != 0 ? mem_Calloc(graph->slots, 16) : nullptr;
    return n;
}

bdd_Diag_r* bdd_NewDiagInternal(bdd_Node_r* node, bdd_Diag_r* low, bdd_Diag_r* high,
                                bdd_Graph_r* graph)
{
    if (graph->diag_counter > graph->max_number) return graph->void_diag;
    uint32_t dl = bdd_Depth(low);
    uint32_t dh = bdd_Depth(high);
    uint32_t depth = 1 + (dl > dh ? dl : dh);
    if (depth > graph->max_depth) return graph->void_diag;
    bdd_Diag_r* d = bdd_NewDiagRecord(graph, node, low, high, depth);
    bdd_AddToList(graph, d);
    return d;
}

// ---- Construction ------------------------------------------------------------------------------

bdd_Diag_r* bdd_MakeDiagInternal(bdd_Node_r* node, bdd_Diag_r* low, bdd_Diag_r* high,
                                 bdd_Graph_r* graph)
{
    bdd_Diag_r* voidDiag = graph->void_diag;
    if (low == voidDiag || high == voidDiag) return voidDiag;
    if (low == high) return low;
    bdd_UniqueKey_t key = {(uint64_t)node ^ HASH_REF_MIX, (uint64_t)low ^ HASH_REF_MIX,
                           (uint64_t)high ^ HASH_REF_MIX};
    hash_Entry_r* e = hash_FindStruct(graph->unique, &key);
    if (e != nullptr) return (bdd_Diag_r*)hash_GetEntryVal(e);
    // A branch may be implied by the rest: low when it excludes the node, high when it implies
    // it. The node's own diagram is only needed then, and making it never comes back here with
    // the same key (its children are the terminals, which neither test looks at).
    bdd_Diag_r* t = graph->true_diag;
    bdd_Diag_r* f = graph->false_diag;
    bdd_Diag_r* result = nullptr;
    if (high == f && low != t) {
        bdd_Diag_r* v = bdd_MakeDiagInternal(node, f, t, graph);
        if (bdd_ApplyBinaryRec(low, v, BDD_OPER_AND, graph) == f) result = low;
    } else if (low == f && high != t) {
        bdd_Diag_r* v = bdd_MakeDiagInternal(node, f, t, graph);
        if (bdd_ApplyBinaryRec(high, v, BDD_OPER_IMPLIES, graph) == t) result = high;
    }
    if (result == nullptr) result = bdd_NewDiagInternal(node, low, high, graph);
    // Inserted only now: the tests above may have grown the table. A key that once gave the
    // void diagram keeps giving it.
    e = hash_AddStruct(graph->unique, &key, nullptr);
    hash_SetEntryVal(e, result);
    return result;
}

bdd_Diag_r* bdd_ApplyUnaryRec(bdd_Diag_r* d, bdd_Oper_t op, bdd_Graph_r* graph)
{
    VYQ_CHECK(op == BDD_OPER_NOT, "unary diagram operation is not negation");
    if (d == graph->void_diag) return d;
    if (d == graph->true_diag) return graph->false_diag;
    if (d == graph->false_diag) return graph->true_diag;
    unsigned created;
    hash_Entry_r* e = hash_AddInt(graph->not_memo, (int)d->number, &created);
    if (created == 0) return (bdd_Diag_r*)hash_GetEntryVal(e);
    bdd_Diag_r* low = bdd_ApplyUnaryRec(d->low, op, graph);
    bdd_Diag_r* high = bdd_ApplyUnaryRec(d->high, op, graph);
    bdd_Diag_r* r = bdd_MakeDiagInternal(d->node, low, high, graph);
    hash_SetEntryVal(e, r);
    return r;
}

// d under the assumption that node n has value c.
static bdd_Diag_r* bdd_SimplifyByNodeRec(bdd_Diag_r* d, bdd_Node_r* n, unsigned c,
                                         bdd_Graph_r* graph)
{
    if (d == graph->void_diag || bdd_IsTerminal(d)) return d;
    if (d->node == n) return c != 0 ? d->high : d->low;
    long key = (long)(((uint64_t)d->number << 33) + ((uint64_t)(n->number & 0x7fffffffu) << 2) + c);
    unsigned created;
    hash_Entry_r* e = hash_AddInt64(graph->restrict_memo, key, &created);
    if (created == 0) return (bdd_Diag_r*)hash_GetEntryVal(e);
    unsigned range = graph->nodes_range(d->node, n);
    bdd_Diag_r* voidDiag = graph->void_diag;
    bdd_Diag_r* low = (range >> c) & 1 ? bdd_SimplifyByNodeRec(d->low, n, c, graph) : voidDiag;
    bdd_Diag_r* high =
        (range >> (c + 2)) & 1 ? bdd_SimplifyByNodeRec(d->high, n, c, graph) : voidDiag;
    bdd_Diag_r* r;
    if (low != voidDiag && high != voidDiag)
        r = bdd_MakeDiagInternal(d->node, low, high, graph);
    else if (low != voidDiag)
        r = low;
    else if (high != voidDiag)
        r = high;
    else
        r = graph->false_diag;
    hash_SetEntryVal(e, r);
    return r;
}

bdd_Diag_r* bdd_ApplyBinaryRec(bdd_Diag_r* a, bdd_Diag_r* b, bdd_Oper_t op, bdd_Graph_r* graph)
{
    bdd_Diag_r* voidDiag = graph->void_diag;
    if (a == voidDiag || b == voidDiag) return voidDiag;
    bdd_Diag_r* t = graph->true_diag;
    bdd_Diag_r* f = graph->false_diag;
    hash_Table_r* memo;
    switch (op) {
    case BDD_OPER_AND:
        if (a == b || b == t) return a;
        if (a == t) return b;
        if (bdd_IsTerminal(a) || bdd_IsTerminal(b)) return f;
        memo = graph->and_memo;
        break;
    case BDD_OPER_OR:
        if (a == b || b == f) return a;
        if (a == f) return b;
        if (bdd_IsTerminal(a) || bdd_IsTerminal(b)) return t;
        memo = graph->or_memo;
        break;
    case BDD_OPER_IMPLIES:
        if (a == b || a == f || b == t) return t;
        if (b == f) return bdd_ApplyUnaryRec(a, BDD_OPER_NOT, graph);
        if (a == t) return b;
        memo = graph->implies_memo;
        break;
    default:
        VYQ_ICE("unknown binary diagram operation");
    }
    long key = (long)(((uint64_t)a->number << 32) | b->number);
    unsigned created;
    hash_Entry_r* e = hash_AddInt64(memo, key, &created);
    if (created == 0) return (bdd_Diag_r*)hash_GetEntryVal(e);
    bdd_Node_r* top = graph->cmp_nodes(a->node, b->node) <= 0 ? a->node : b->node;
    bdd_Diag_r* part[2];
    for (unsigned c = 0; c < 2; c++) {
        bdd_Diag_r* ca =
            a->node == top ? (c != 0 ? a->high : a->low) : bdd_SimplifyByNodeRec(a, top, c, graph);
        bdd_Diag_r* cb =
            b->node == top ? (c != 0 ? b->high : b->low) : bdd_SimplifyByNodeRec(b, top, c, graph);
        part[c] = bdd_ApplyBinaryRec(ca, cb, op, graph);
    }
    bdd_Diag_r* r = bdd_MakeDiagInternal(top, part[0], part[1], graph);
    hash_SetEntryVal(e, r);
    return r;
}

// ---- Clearing and deleting ---------------------------------------------------------------------

void bdd_ClearDiagsInternal(bdd_Graph_r* graph)
{
    mem_ClearPool(graph->diag_pool);
    hash_ClearTable(graph->unique);
    hash_ClearTable(graph->restrict_memo);
    hash_ClearTable(graph->client_table);
    hash_ClearTable(graph->not_memo);
    hash_ClearTable(graph->and_memo);
    hash_ClearTable(graph->or_memo);
    hash_ClearTable(graph->implies_memo);
    list_DeleteDir(graph->diags, 0);
    graph->diags = list_New(graph->list_pool);
    graph->diag_counter = 0;
    graph->void_diag = bdd_NewVoid(graph);
    graph->false_diag = bdd_NewFalse(graph);
    graph->true_diag = bdd_NewTrue(graph);
}

static void bdd_FreeNodeSlots(bdd_Graph_r* graph)
{
    if (graph->slots == 0) return;
    mem_Search_t search;
    for (void* u = mem_FirstEntry(graph->node_pool, &search); u != nullptr;
         u = mem_NextEntry(&search))
        std::free(((bdd_Node_r*)u)->data);
}

void bdd_ClearNodesInternal(bdd_Graph_r* graph)
{
    bdd_FreeNodeSlots(graph);
    mem_ClearPool(graph->node_pool);
    graph->node_counter = 0;
    graph->node0 = bdd_NewNodeInternal(graph);
}

void bdd_ClearGraphInternal(bdd_Graph_r* graph)
{
    bdd_ClearDiagsInternal(graph);
    bdd_ClearNodesInternal(graph);
}

void bdd_DeleteGraphInternal(bdd_Graph_r* graph)
{
    bdd_FreeNodeSlots(graph);
    mem_DeletePool(graph->diag_pool);
    mem_DeletePool(graph->node_pool);
    list_DeletePool(graph->list_pool);
    hash_DeleteTablePool(graph->table_pool);
    mem_DeletePool(graph->int64_entry_pool);
    mem_DeletePool(graph->rec_entry_pool);
}
