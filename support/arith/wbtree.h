// Weighted binary trees: user references ordered by a floating-point weight, the heaviest found
// by one walk down the tree (the inliner's queue of call-site candidates).
#ifndef VYQ_SUPPORT_ARITH_WBTREE_H
#define VYQ_SUPPORT_ARITH_WBTREE_H

#include <cstdint>

#include "support/mem_manager.h"

// Every reference lives in a leaf; an inner node routes by the average of the two weights that
// met when it was made and, between operations, has two children. Smaller weights go left.
struct btree_Node_r {
    btree_Node_r* parent;
    btree_Node_r* left;
    btree_Node_r* right;
    void* ref; // the user's reference for a leaf, null for an inner node
    double weight;
    int32_t count; // leaves in the subtree, 1 for a leaf
};

// The nodes come from the tree's own pool, whose owner word is the tree.
struct btree_Tree_r {
    btree_Node_r* root; // null when empty
    mem_Pool_r* nodes;
};

btree_Tree_r* btree_CreateEmptyTree();
// Frees every node at once.
void btree_DeleteTree(btree_Tree_r* tree);
// A new leaf for ref (not null) with weight w.
btree_Node_r* btree_AddNode(btree_Tree_r* tree, void* ref, double w);
// Removes a leaf that btree_AddNode returned, and the inner node it leaves with one child; null
// does nothing.
void btree_DeleteNode(btree_Node_r* node);
// The leaf of greatest weight; null for an empty tree.
btree_Node_r* btree_GetMaxNode(const btree_Tree_r* tree);

static inline void* btree_GetNodeUserRef(const btree_Node_r* node)
{
    return node->ref;
}
static inline double btree_GetNodeWeight(const btree_Node_r* node)
{
    return node->weight;
}

#endif
