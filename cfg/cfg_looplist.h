// Lists of a procedure's loops and of a loop's nodes, loop levels and the marking of a loop
// subtree: the walks over the loop tree that the graph's clean-up and its content questions need.
#ifndef VYQ_CFG_CFG_LOOPLIST_H
#define VYQ_CFG_CFG_LOOPLIST_H

#include <vector>

#include "support/hash.h"
#include "support/list.h"

// A breadth-first walk over a loop's body from its head, which the walker drives: it takes
// queue[i] in turn, marks with mark what it has met and queues what it enters.
struct cfg_LoopWalk_r {
    void* graph;              // the control-flow graph
    void* tree;               // the loop tree
    unsigned mark;            // on control-flow nodes met; the head carries it from the start
    unsigned loop_mark;       // on the loop and every loop nested in it
    std::vector<void*> queue; // the head first
};
// Sets the walk up over the loop; false, with nothing to end, when the loop has no head.
bool cfg_BeginLoopWalk(cfg_LoopWalk_r* walk, void* loop);
// Whether the node belongs to the walked loop or to a loop nested in it.
bool cfg_IsNodeInLoopWalk(const cfg_LoopWalk_r* walk, void* node);
// Frees the walk's markers.
void cfg_EndLoopWalk(cfg_LoopWalk_r* walk);

// Outer-loop links up to the root: 0 for the root, -1 for null.
int cfg_GetLoopLevel(void* loop);
// The greatest level of any loop of the graph's loop tree; 0 when it holds only the root.
int cfg_GetMaxLoopLevel(void* graph);
// 1 plus the height of the loop's subtree: 1 for a loop without inner loops.
int cfg_GetLoopMaxInnerLoopLevel(void* loop);
// Marks the loop and every loop nested in it with the loop-tree marker; returns the loop.
void* cfg_MarkLoopSubTree(void* loop, unsigned marker);
// The nodes of the loop (nested loops included) in reverse breadth-first order from the head,
// the head last; a chain of units that the caller frees with list_DeleteDir.
list_Unit_r* cfg_MakeLoopNodeList(void* loop);
// The loop and every loop nested in it, built by insertion in front (the first unit is returned):
// with the flag every loop stands before the loops that enclose it and the loop comes last;
// without it every loop stands after them and the loop comes first.
list_Unit_r* cfg_GetLoopOrderList(void* loop, int flag);
// The same for every loop of the procedure's loop tree but the root; null without a tree.
list_Unit_r* cfg_GetProcLoopOrderList(void* proc, int flag);
// The loop's nodes in reverse post-order from its head (head first); with all clear only the
// nodes whose own loop is this loop. The caller frees the list.
list_Unit_r* cfg_MakeLoopRPONodeList(void* loop, int all);
// The loop's nodes in reverse topological order of its body without back edges: every node
// before the nodes that precede it, the head last.
list_Unit_r* cfg_MakeLoopNodeOrderList(void* loop);
// A new headed list of every loop of the procedure's tree but the root, each put at the front
// (so in the reverse of the tree's node order); the second only those without nested loops.
list_Unit_r* cfg_GetProcLoopList(void* proc);
list_Unit_r* cfg_GetProcInnermostLoopList(void* proc);
// The same sorted by the depth-first numbers of the heads: all loops ascending, the innermost
// ones descending.
list_Unit_r* cfg_GetProcLoopListSorted(void* proc);
list_Unit_r* cfg_GetProcInnermostLoopListSorted(void* proc);
// Units holding loops by the numbers (slot 1) of their heads: -1, 0 or 1 (0 for one loop);
// the second is the opposite of the first.
list_CmpRes_t cfg_CompareLoopOrderRPO(list_Unit_r* first, list_Unit_r* second);
list_CmpRes_t cfg_CompareLoopOrderPO(list_Unit_r* first, list_Unit_r* second);
// Marks the loop and every loop below it not yet marked, in pre-order, each put in front of the
// list; returns the newest unit.
list_Unit_r* cfg_GetSubloopList(void* loop, unsigned marker, list_Unit_r* list);
// Called once for every innermost loop with (loop, procedure, marker); it may add or remove loops.
typedef void (*cfg_InnermostLoopFunc_t)(void* loop, void* proc, unsigned marker);
void cfg_ApplyForEachInnermostLoop(void* proc, cfg_InnermostLoopFunc_t func);
// Every loop nested in the loop at any depth in the reverse of a stack walk, and with the flag
// the loop itself as the last unit; null when empty.
list_Unit_r* cfg_MakeLoopSubloopsList(void* loop, int self);
// The number of loops nested directly in the loop.
int cfg_GetLoopSuccsNumber(void* loop);
// The number of nodes of cfg_MakeLoopNodeList.
int cfg_GetLoopNumNodes(void* loop);
// 1 when no edge of the head but a back edge stays in the loop.
int cfg_IsLoopSingleNode(void* loop);

// Adds every node of the loop reachable from its head inside the loop to the node set (a new
// set when null); returns the set.
hash_Table_r* cfg_IncludeLoopNodesIntoSet(hash_Table_r* set, void* loop);
// A new list header holding every loop nested in the loop at any depth, in the reverse of a
// pre-order over the tree edges.
list_Unit_r* cfg_FindLoopInnerLoops(void* loop);
// The node's operations strictly between its block start and end in program order, or null.
list_Unit_r* cfg_MakeNodeOpersList(void* node);
// Inserts the node's operations, block start and end included, in program order in front of
// the chain; returns its new first unit.
list_Unit_r* cfg_AddNodeOpersToList(void* node, list_Unit_r* first);
// The operations of the loop's nodes, head first and node by node in topological order, each
// node's in program order with its block start and end.
list_Unit_r* cfg_MakeLoopOpersList(void* loop);
// The operations strictly between block start and end, plus 2 with the flag.
int cfg_GetNodeOpersCount(void* node, int bounds);
// The sum of cfg_GetNodeOpersCount over the loop's nodes.
int cfg_GetLoopOpersCount(void* loop, int bounds);
// 1 when a node of the loop ends in a switch.
int cfg_IsLoopContainsSwitch(void* loop);
// 1 when the node of the operation's block belongs to the loop.
int cfg_IsOperBelongsToLoop(void* oper, void* loop);

// The walks that keep their state in cfg_LoopWalkInfo take it for their whole run: a walk that
// started inside another would overwrite the outer walk's state, so that is an internal error.
void cfg_TakeLoopWalkInfo();
void cfg_ReleaseLoopWalkInfo();

#endif
