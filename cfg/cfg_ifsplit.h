// Conditional paths made by splitting a node after an operation: a guarded empty block or a
// guarded branch to a given node, then- and else-nodes under a condition, and a simple node
// forked into two paths that meet again.
#ifndef VYQ_CFG_CFG_IFSPLIT_H
#define VYQ_CFG_CFG_IFSPLIT_H

// irv7n: splits the node after the operation and puts in an empty block that the node branches
// to when the operation's predicate matches the pattern (probability 0); the node otherwise falls
// into the second half, which the empty block leads to as well. Returns the empty node.
void* cfg_SplitNodeAndInsertIfThen(void* oper, int pattern);
// irv7n: splits the node after the operation and branches to target under the operation's
// predicate and pattern (probability 0), falling into the second half. Returns the second half.
void* cfg_SplitNodeAndTransformToIf(void* oper, int pattern, void* target);
// Splits the node after the operation; the node then leads to the second half through a then-node
// taken under cond and pattern and, with else_node, through an else-node otherwise. With profile,
// prob is the then-path's share of the split's counter. *second, *then_node and *else_out (null
// without else_node) receive the nodes; callback goes to the block split. Returns the operation.
void* cfg_SplitNodeByCondNodes(void* oper, void* cond, int pattern, int else_node, int profile, double prob,
                               void** second, void** then_node, void** else_out, void* callback);
// irv7n: the simple node forks under the operation's result (the new path taken when it is
// false, with prob of the node's counter) into two new nodes, *p_out on the new path and *q_out
// on the old, that meet in a new node in front of the old successor. Returns the meeting node.
void* cfg_ForkSimpleNode(void* node, void* oper, double prob, void** p_out, void** q_out, int du);

#endif
