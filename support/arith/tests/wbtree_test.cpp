// Weighted binary trees: the shape that adding builds, ties, deleting leaves with the inner node
// above them, the heaviest leaf first, and the tree-record pool's lifetime.
#include "support/arith/wbtree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

void* Ref(intptr_t i)
{
    return (void*)(i + 1);
}

// Checks the invariants below node and returns its leaf count.
int32_t Check(const btree_Node_r* n)
{
    if (n->left == nullptr && n->right == nullptr) {
        EXPECT_NE(nullptr, n->ref);
        EXPECT_EQ(1, n->count);
        return 1;
    }
    EXPECT_EQ(nullptr, n->ref);
    EXPECT_NE(nullptr, n->left);
    EXPECT_NE(nullptr, n->right);
    if (n->left == nullptr || n->right == nullptr) return 0;
    EXPECT_EQ(n, n->left->parent);
    EXPECT_EQ(n, n->right->parent);
    int32_t count = Check(n->left) + Check(n->right);
    EXPECT_EQ(count, n->count);
    return count;
}

TEST(WbTreeTest, TwoLeavesMakeAnInnerNodeOfTheirAverage)
{
    btree_Tree_r* t = btree_CreateEmptyTree();
    EXPECT_EQ(nullptr, btree_GetMaxNode(t));
    btree_Node_r* five = btree_AddNode(t, Ref(5), 5.0);
    EXPECT_EQ(five, t->root);
    EXPECT_EQ(five, btree_GetMaxNode(t));
    btree_Node_r* three = btree_AddNode(t, Ref(3), 3.0);
    btree_Node_r* root = t->root;
    EXPECT_EQ(nullptr, btree_GetNodeUserRef(root));
    EXPECT_EQ(4.0, btree_GetNodeWeight(root));
    EXPECT_EQ(2, root->count);
    EXPECT_EQ(three, root->left);
    EXPECT_EQ(five, root->right);
    EXPECT_EQ(Ref(3), btree_GetNodeUserRef(three));
    EXPECT_EQ(3.0, btree_GetNodeWeight(three));
    EXPECT_EQ(1, five->count);
    EXPECT_EQ(five, btree_GetMaxNode(t));
    btree_DeleteTree(t);
}

TEST(WbTreeTest, TiesGoToTheSmallerSubtree)
{
    struct Case {
        const char* what;
        std::vector<double> weights; // added in order; the last one is the tie
        bool tieLeftOfRoot;
    };
    const Case cases[] = {
        // Root 4 over leaves 3 and 5: equal counts, so the left.
        {"equal counts", {5, 3, 4}, true},
        // Root 4 over (3) and (5, 6): the left has fewer leaves.
        {"smaller left", {5, 3, 6, 4}, true},
        // Root 4 over (2, 3) and (5): the right has fewer leaves.
        {"smaller right", {5, 3, 2, 4}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        btree_Tree_r* t = btree_CreateEmptyTree();
        btree_Node_r* last = nullptr;
        for (size_t i = 0; i < c.weights.size(); i++)
            last = btree_AddNode(t, Ref(i), c.weights[i]);
        ASSERT_EQ(4.0, btree_GetNodeWeight(t->root));
        const btree_Node_r* n = last;
        while (n->parent != t->root)
            n = n->parent;
        EXPECT_EQ(c.tieLeftOfRoot, n == t->root->left);
        Check(t->root);
        btree_DeleteTree(t);
    }
    // A tie with a leaf puts the new leaf on the left.
    btree_Tree_r* t = btree_CreateEmptyTree();
    btree_Node_r* a = btree_AddNode(t, Ref(1), 2.0);
    btree_Node_r* b = btree_AddNode(t, Ref(2), 2.0);
    EXPECT_EQ(b, t->root->left);
    EXPECT_EQ(a, t->root->right);
    btree_DeleteTree(t);
}

TEST(WbTreeTest, DeletingLeaves)
{
    btree_Tree_r* t = btree_CreateEmptyTree();
    btree_DeleteNode(nullptr);
    btree_Node_r* only = btree_AddNode(t, Ref(1), 1.0);
    btree_DeleteNode(only);
    EXPECT_EQ(nullptr, t->root);
    EXPECT_EQ(nullptr, btree_GetMaxNode(t));
    EXPECT_EQ(0u, t->nodes->live);

    btree_Node_r* x = btree_AddNode(t, Ref(1), 1.0);
    btree_Node_r* y = btree_AddNode(t, Ref(2), 2.0);
    btree_DeleteNode(y);
    EXPECT_EQ(x, t->root);
    EXPECT_EQ(nullptr, x->parent);
    EXPECT_EQ(1u, t->nodes->live);

    // Deep inside: the inner node above goes and every ancestor loses one leaf.
    btree_Node_r* leaves[6];
    const double w[6] = {10, 20, 30, 40, 50, 60};
    btree_DeleteNode(x);
    for (int i = 0; i < 6; i++)
        leaves[i] = btree_AddNode(t, Ref(i), w[i]);
    EXPECT_EQ(11u, t->nodes->live);
    btree_DeleteNode(leaves[2]);
    EXPECT_EQ(9u, t->nodes->live);
    EXPECT_EQ(5, t->root->count);
    EXPECT_EQ(5, Check(t->root));
    btree_DeleteTree(t);
}

TEST(WbTreeTest, TheHeaviestLeafComesFirst)
{
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> pick(0, 40);
    btree_Tree_r* t = btree_CreateEmptyTree();
    struct Item {
        btree_Node_r* node;
        double w;
    };
    std::vector<Item> live;
    for (int round = 0; round < 400; round++) {
        // Mostly adds, with ties, and deletions of arbitrary leaves in between.
        if (live.empty() || rng() % 3 != 0) {
            double w = pick(rng) * 0.25;
            live.push_back({btree_AddNode(t, Ref(round), w), w});
        } else {
            size_t i = rng() % live.size();
            btree_DeleteNode(live[i].node);
            live.erase(live.begin() + (long)i);
        }
        if (live.empty()) {
            EXPECT_EQ(nullptr, t->root);
            continue;
        }
        ASSERT_EQ((int32_t)live.size(), Check(t->root));
        double best = 0;
        for (const Item& it : live)
            best = std::max(best, it.w);
        ASSERT_EQ(best, btree_GetNodeWeight(btree_GetMaxNode(t))) << "round " << round;
    }
    // Taking the best one after the other gives the weights in descending order.
    double previous = 1e9;
    while (btree_Node_r* m = btree_GetMaxNode(t)) {
        EXPECT_LE(btree_GetNodeWeight(m), previous);
        previous = btree_GetNodeWeight(m);
        btree_DeleteNode(m);
        live.pop_back();
    }
    EXPECT_TRUE(live.empty());
    EXPECT_EQ(0u, t->nodes->live);
    btree_DeleteTree(t);
}

TEST(WbTreeTest, NodesFindTheirTreeAndTheLastTreeTakesTheRecordPool)
{
    btree_Tree_r* a = btree_CreateEmptyTree();
    btree_Tree_r* b = btree_CreateEmptyTree();
    btree_Node_r* n = btree_AddNode(b, Ref(1), 1.0);
    EXPECT_EQ((void*)b, mem_GetEntryPool(n)->owner);
    mem_Pool_r* records = mem_GetEntryPool(a);
    EXPECT_EQ(records, mem_GetEntryPool(b));
    EXPECT_EQ(2u, records->live);
    btree_DeleteTree(a);
    EXPECT_EQ(1u, records->live);
    btree_DeleteTree(b);
    // The record pool went with the last tree; a new tree makes another one.
    btree_Tree_r* c = btree_CreateEmptyTree();
    EXPECT_EQ(1u, mem_GetEntryPool(c)->live);
    btree_AddNode(c, Ref(2), 2.0);
    EXPECT_EQ(Ref(2), btree_GetNodeUserRef(btree_GetMaxNode(c)));
    btree_DeleteTree(c);
}

} // namespace
