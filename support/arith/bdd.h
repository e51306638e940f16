// Binary decision diagrams over the client's related elementary predicates, hash-consed and
// memoised per graph, with depth and size limits that give a void diagram instead of blowing up.
#ifndef VYQ_SUPPORT_ARITH_BDD_H
#define VYQ_SUPPORT_ARITH_BDD_H

#include <cstddef>
#include <cstdint>

#include "support/hash.h"
#include "support/list.h"
#include "support/mem_manager.h"

// A decision node: one of the client's elementary predicates.
struct bdd_Node_r {
    uint32_t number; // creation order from 0; 0 is the graph's reserved node
    void* data;      // zeroed 16-byte client slots, null when the graph has none
};
static_assert(offsetof(bdd_Node_r, data) == 8, "node layout");

// A diagram: if node then high else low. The TRUE terminal is its own high child, the FALSE
// terminal its own low child, and the void diagram (an impossible branch or a result beyond the
// limits) has every field null.
struct bdd_Diag_r {
    bdd_Node_r* node;
    bdd_Diag_r* low;
    bdd_Diag_r* high;
    uint32_t number;     // creation order; the void diagram is 0
    uint32_t depth_flag; // depth << 1 | client flag
    void* client;
};
static_assert(offsetof(bdd_Diag_r, number) == 24 && offsetof(bdd_Diag_r, depth_flag) == 28 &&
                  offsetof(bdd_Diag_r, client) == 32,
              "diagram layout");

typedef int bdd_Oper_t;
enum : int {
    BDD_OPER_NOT = 0,
    BDD_OPER_AND = 1,
    BDD_OPER_OR = 2,
    BDD_OPER_IMPLIES = 3,
};

typedef int bdd_Child_t;
enum : int {
    BDD_CHILD_LOW = 0,  // the node is false
    BDD_CHILD_HIGH = 1, // the node is true
};

// Node order: negative when a comes first, 0 for the same place.
typedef int (*bdd_CmpNodesFunc_t)(bdd_Node_r* a, bdd_Node_r* b);
// The value combinations that can occur: bit 2*va + vb is set when a can be va while b is vb.
typedef unsigned (*bdd_NodesRangeFunc_t)(bdd_Node_r* a, bdd_Node_r* b);

struct bdd_Graph_r {
    mem_Pool_r* diag_pool; // owner: the graph
    mem_Pool_r* node_pool; // owner: the graph
    mem_Pool_r* list_pool;
    mem_Pool_r* table_pool;
    mem_Pool_r* int64_entry_pool;
    mem_Pool_r* rec_entry_pool; // 24-byte record keys
    hash_Table_r* unique;       // (node, low, high) -> diagram
    hash_Table_r* restrict_memo;
    hash_Table_r* client_table; // the client's; cleared with the others
    hash_Table_r* not_memo;
    hash_Table_r* and_memo;
    hash_Table_r* or_memo;
    hash_Table_r* implies_memo;
    uint32_t diag_counter;
    uint32_t node_counter;
    uint32_t client_word;
    uint32_t slots; // 16-byte client slots per node
    bdd_CmpNodesFunc_t cmp_nodes;
    bdd_NodesRangeFunc_t nodes_range;
    bdd_Diag_r* void_diag;
    bdd_Node_r* node0;
    bdd_Diag_r* true_diag;
    bdd_Diag_r* false_diag;
    list_Unit_r* diags; // every diagram but the void one, in creation order
    uint32_t max_depth;
    uint32_t max_number;
};
static_assert(offsetof(bdd_Graph_r, unique) == 48 && offsetof(bdd_Graph_r, diag_counter) == 104 &&
                  offsetof(bdd_Graph_r, cmp_nodes) == 120 &&
                  offsetof(bdd_Graph_r, void_diag) == 136 && offsetof(bdd_Graph_r, diags) == 168 &&
                  offsetof(bdd_Graph_r, max_depth) == 176,
              "graph layout");

// The process-wide pool of graph records, made on first use.
extern mem_Pool_r* bdd_GraphPool;

void bdd_Init();

// By number: 0 for the same node, -1 when a's is smaller, else 1.
int bdd_CmpNodes(bdd_Node_r* a, bdd_Node_r* b);
// 9 (only equal values) for the same number, else 15 (independent).
unsigned bdd_GetNodesRange(bdd_Node_r* a, bdd_Node_r* b);

bdd_Graph_r* bdd_NewGraph(unsigned clientWord, unsigned slotsPerNode);
// Past 65535 nodes the reserved node 0.
bdd_Node_r* bdd_NewNodeInternal(bdd_Graph_r* graph);
// A new record, not looked up; the void diagram beyond the limits.
bdd_Diag_r* bdd_NewDiagInternal(bdd_Node_r* node, bdd_Diag_r* low, bdd_Diag_r* high,
                                bdd_Graph_r* graph);
// The reduced, unique diagram of: if node then high else low.
bdd_Diag_r* bdd_MakeDiagInternal(bdd_Node_r* node, bdd_Diag_r* low, bdd_Diag_r* high,
                                 bdd_Graph_r* graph);
// NOT (op 0).
bdd_Diag_r* bdd_ApplyUnaryRec(bdd_Diag_r* d, bdd_Oper_t op, bdd_Graph_r* graph);
// AND, OR, IMPLIES (op 1 to 3); any other op is an internal error.
bdd_Diag_r* bdd_ApplyBinaryRec(bdd_Diag_r* a, bdd_Diag_r* b, bdd_Oper_t op, bdd_Graph_r* graph);

// Every diagram and memo goes; numbers start again (void 0, FALSE 1, TRUE 2).
void bdd_ClearDiagsInternal(bdd_Graph_r* graph);
void bdd_ClearNodesInternal(bdd_Graph_r* graph);
void bdd_ClearGraphInternal(bdd_Graph_r* graph);
// The graph record itself stays in bdd_GraphPool.
void bdd_DeleteGraphInternal(bdd_Graph_r* graph);

// The graph a diagram belongs to, through its pool's user word.
inline bdd_Graph_r* bdd_GetDiagGraph(const bdd_Diag_r* d)
{
    return (bdd_Graph_r*)mem_GetEntryPool(d)->owner;
}

#endif
