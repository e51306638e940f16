// Weighted binary trees: adding by weight with ties sent to the smaller subtree, deleting a leaf
// with the inner node above it, and the walk to the heaviest leaf.
#include "support/arith/wbtree.h"

#include "support/arith/fpa.h"

// Made with the first tree and deleted with the last.
static mem_Pool_r* btree_TreesPool = nullptr;

btree_Tree_r* btree_CreateEmptyTree()
{
    if (btree_TreesPool == nullptr) btree_TreesPool = mem_NewPoolFixed(sizeof(btree_Tree_r), 4);
    btree_Tree_r* tree = (btree_Tree_r*)mem_NewEntry(btree_TreesPool);
    tree->root = nullptr;
    mem_InitPool_t init = {};
    init.fixed = 1;
    init.size = sizeof(btree_Node_r);
    init.per_block = 512;
    init.owner = tree;
    tree->nodes = mem_NewPoolS(&init);
    return tree;
}

void btree_DeleteTree(btree_Tree_r* tree)
{
    mem_DeletePool(tree->nodes);
    mem_FreeEntry(tree);
    if (btree_TreesPool->live == 0) {
        mem_DeletePool(btree_TreesPool);
        btree_TreesPool = nullptr;
    }
}

static btree_Node_r* btree_NewNode(btree_Tree_r* tree, void* ref, double w, int32_t count)
{
    btree_Node_r* node = (btree_Node_r*)mem_NewEntry(tree->nodes);
    node->parent = nullptr;
    node->left = nullptr;
    node->right = nullptr;
    node->ref = ref;
    node->weight = w;
    node->count = count;
    return node;
}

// Puts repl where child hangs: under child's parent, or at the root.
static void btree_ReplaceChild(btree_Tree_r* tree, btree_Node_r* child, btree_Node_r* repl)
{
    btree_Node_r* parent = child->parent;
    if (parent == nullptr)
        tree->root = repl;
    else if (parent->left == child)
        parent->left = repl;
    else
        parent->right = repl;
    if (repl != nullptr) repl->parent = parent;
}

btree_Node_r* btree_AddNode(btree_Tree_r* tree, void* ref, double w)
{
    btree_Node_r* n = btree_NewNode(tree, ref, w, 1);
    btree_Node_r* q = tree->root;
    if (q == nullptr) {
        tree->root = n;
        return n;
    }
    bool toLeft;
    for (;;) {
        q->count++;
        if (fpa_IsLes(w, q->weight)) {
            if (q->left == nullptr) {
                toLeft = true;
                break;
            }
            q = q->left;
        } else if (fpa_IsGrt(w, q->weight)) {
            if (q->right == nullptr) {
                toLeft = false;
                break;
            }
            q = q->right;
        } else if (q->left == nullptr) {
            toLeft = true;
            break;
        } else if (q->right == nullptr) {
            toLeft = false;
            break;
        } else {
            q = q->right->count < q->left->count ? q->right : q->left;
        }
    }
    if (q->ref == nullptr) {
        (toLeft ? q->left : q->right) = n;
        n->parent = q;
        return n;
    }
    // q is a leaf: an inner node takes its place with q and n below it.
    btree_Node_r* s = btree_NewNode(tree, nullptr, fpa_Mul(fpa_Add(w, q->weight), 0.5), 2);
    btree_ReplaceChild(tree, q, s);
    s->left = toLeft ? n : q;
    s->right = toLeft ? q : n;
    n->parent = s;
    q->parent = s;
    q->count = 1;
    return n;
}

void btree_DeleteNode(btree_Node_r* node)
{
    if (node == nullptr) return;
    btree_Tree_r* tree = (btree_Tree_r*)mem_GetEntryPool(node)->owner;
    btree_Node_r* p = node;
    // Every node on the way up loses one leaf; a node left with fewer than two children goes,
    // its one child (if any) taking its place.
    while (p->parent != nullptr) {
        btree_Node_r* parent = p->parent;
        parent->count--;
        if (p->left == nullptr || p->right == nullptr) {
            btree_ReplaceChild(tree, p, p->left != nullptr ? p->left : p->right);
            mem_FreeEntry(p);
        }
        p = parent;
    }
    if (p->left == nullptr || p->right == nullptr) {
        btree_ReplaceChild(tree, p, p->left != nullptr ? p->left : p->right);
        mem_FreeEntry(p);
    }
}

btree_Node_r* btree_GetMaxNode(const btree_Tree_r* tree)
{
    btree_Node_r* n = tree->root;
    if (n == nullptr) return nullptr;
    while (n->left != nullptr || n->right != nullptr)
        n = n->right != nullptr ? n->right : n->left;
    return n;
}
